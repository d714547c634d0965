/*
 * Starts a program with posix_spawn, giving the child its folder, output file and environment
 * through file actions and a separate variable list, so this process keeps its own unchanged. The
 * caller owns the returned id and has to wait for the child.
 */
#include "support/lapsiprosessi.h"

#include <fcntl.h>
#include <spawn.h>

#include <vector>

extern char** environ;

pid_t Kaynnista_Lapsena(const std::string& ohjelma, const std::string& kansio, const std::string& argumentti,
                        const std::string& tuloste, bool jatka) {
  posix_spawn_file_actions_t toimet;
  if (posix_spawn_file_actions_init(&toimet) != 0) return -1;
  if (posix_spawn_file_actions_addchdir_np(&toimet, kansio.c_str()) != 0) {
    posix_spawn_file_actions_destroy(&toimet);
    return -1;
  }
  posix_spawn_file_actions_addopen(&toimet, 1, tuloste.c_str(), O_WRONLY | O_CREAT | (jatka ? O_APPEND : O_TRUNC),
                                   0600);
  // Must come after the open: descriptor 2 then shares the file and its offset with 1, so neither
  // overwrites the other.
  posix_spawn_file_actions_adddup2(&toimet, 1, 2);
  std::vector<std::string> ymparisto = {"QT_QPA_PLATFORM=offscreen"};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) ymparisto.emplace_back(*e);
  // Holds pointers into the strings of ymparisto, so it is filled only once that vector has
  // stopped growing.
  std::vector<char*> env;
  for (std::string& e : ymparisto) env.push_back(e.data());
  env.push_back(nullptr);
  std::string polku = ohjelma;
  std::string arg = argumentti;
  char* argv[] = {polku.data(), arg.data(), nullptr};
  pid_t lapsi = -1;
  const int tulos = posix_spawn(&lapsi, polku.c_str(), &toimet, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&toimet);
  return tulos == 0 ? lapsi : -1;
}
