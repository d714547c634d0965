// Version texts of the program and the system.
#pragma once

// Copies the program's product version; -1 when it has none (output untouched).
int Anna_Tuoteversio(char* tuloste);
// The whole part of the system's version number; the number itself goes to windows_versio.
int Anna_Windowsin_Versionumero();
