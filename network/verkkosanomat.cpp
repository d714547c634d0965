#include "network/verkkosanomat.h"

#include <cstring>

#include "network/pilvi.h"
#include "splits/valiaikasanomat.h"

// Record messages come with the PC network; until then nothing is sent.
void Laheta_Kilpailija_Poisto(int /*karsina*/) {}
void Laheta_Sarja_Poisto(int /*sarja*/) {}
int Sarjan_Kentta_Muuttui(int /*sarja*/, int /*kentta*/) { return 0; }
int Kilpailijan_Kentta_Muuttui(int /*kilpailija*/, int /*kentta*/) { return 0; }



int Laheta_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja) {
  std::string rivi = "muutos " + std::to_string(karsina) + " " + std::to_string(numero) + " " + std::to_string(sarja) + ":";
  int maara = 0;
  for (; kentat != nullptr && kentat[maara] != 0xFFFF; ++maara) rivi += " " + std::to_string(kentat[maara]);
  {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.push_back(rivi);
  }
  if (kilpailijamuutos_jonotettu) kilpailijamuutos_jonotettu(rivi);
  return maara;
}

std::function<void(const std::string&)> kilpailijamuutos_jonotettu;

void Laheta_Kilpailija_Lisays(int karsina) {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.push_back("lisays " + std::to_string(karsina));
}

void Laheta_Sarja_Lisays(int sarja) {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.push_back("sarja lisays " + std::to_string(sarja));
}

int Laheta_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi) {
  // The code as the receiving PC knows it: at most 8 characters, trailing blanks dropped.
  std::string tunnus = koodi != nullptr ? std::string(koodi, strnlen(koodi, 8)) : std::string();
  while (!tunnus.empty() && tunnus.back() == ' ') tunnus.pop_back();
  std::string rivi = "sarja muutos " + std::to_string(sarja) + " " + tunnus + ":";
  int maara = 0;
  for (; kentat != nullptr && kentat[maara] != 0xFFFF; ++maara) rivi += " " + std::to_string(kentat[maara]);
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.push_back(rivi);
  return maara;
}

// Not built yet.
bool Onko_Sarjan_Poisto(const char*, int) { return false; }
