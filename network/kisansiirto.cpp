/*
 * Cuts a peer's race file path down to a local .dat name, and answers the opening message of a
 * race transfer by only recording it and returning -1.
 */
#include "network/kisansiirto.h"

#include <cstring>
#include <string>

#include "devices/lukijat.h"
#include "racedata/koodit.h"

std::atomic<bool> kisan_haku_kaynnissa{false};
bool kisa_on_uusi = false;
bool pilvi_oli_paalla = false;

int Aloita_Kisan_Vastaanotto(HWND, const char* avaus, char*) {
  Kirjaa_Rakentamaton_Sanoma("Aloita_Kisan_Vastaanotto", -1, avaus,
                             avaus ? static_cast<int>(std::strlen(avaus)) : 0);
  return -1;
}

int Kisatiedoston_Nimi(const char* nimi, char* ulos, std::size_t koko) {
  if (ulos == nullptr || koko == 0) return 0;
  if (nimi == nullptr) nimi = "";
  // The peer's path is of its own system: either separator, and a drive.
  const char* alku = nimi;
  for (const char* p = nimi; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') alku = p + 1;
  const char* loppu = alku + std::strlen(alku);
  // Searched from alku, so a dot in a folder name does not count; only the last extension goes,
  // and ".dat" alone leaves an empty name.
  if (const char* piste = std::strrchr(alku, '.')) loppu = piste;
  std::string perus(alku, loppu);
  Tiedostonimeksi(perus.data());
  // Blanks at either end would make a name the file system trims.
  const auto eka = perus.find_first_not_of(' ');
  perus = eka == std::string::npos ? std::string() : perus.substr(eka, perus.find_last_not_of(' ') - eka + 1);
  // Holds for an empty name as well as for one of underscores only.
  if (perus.find_first_not_of('_') == std::string::npos) perus = "kisa";
  perus += ".dat";
  // The cut can take the extension too: "kilpailu.dat" with koko 8 becomes "kilpail" and 7 is
  // returned.
  const std::size_t n = perus.size() < koko ? perus.size() : koko - 1;
  std::memcpy(ulos, perus.data(), n);
  ulos[n] = '\0';
  return static_cast<int>(n);
}
