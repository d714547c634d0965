// The program itself in a child process, for the tests that run it for real.
#pragma once
#include <sys/types.h>

#include <string>

// Starts the program in the folder with the arguments after its path, with
// QT_QPA_PLATFORM=offscreen and the rest of this process's environment;
// standard output and errors go to the file (appended when jatka is true,
// else written anew). The child's id, or -1 when it could not be started.
pid_t Kaynnista_Lapsena(const std::string& ohjelma, const std::string& kansio, const std::string& argumentti,
                        const std::string& tuloste, bool jatka = false);
