/*
 * Reads version texts from the version data stored in a program file. The data is loaded whole
 * into a byte vector, an entry is looked up by its string block and name, and the text found is
 * copied, cut to fit, into the caller's buffer. The program's own file serves the product texts
 * and kernel32.dll the system's name and version. Anna_Windowsin_Versionumero also stores the
 * number it reads in the shared windows_versio.
 */
#include "racedata/versiotiedot.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/system.h"
#include "platform/version.h"
#include "racedata/yhteiset.h"

namespace {

// The system library's strings are Finnish and Unicode.
constexpr const char* JARJESTELMAN_LOHKO = "040B04B0";
constexpr const char* JARJESTELMAKIRJASTO = "kernel32.dll";

// Copies at most koko - 1 characters; the copied length.
int Kopioi(const std::string& teksti, char* tuloste, int koko) {
  // koko must be at least 1, for the terminator. With koko 64 a text of 70 characters is cut to 63
  // and the terminator lands at index 63.
  const int n = std::min(static_cast<int>(teksti.size()), koko - 1);
  std::memcpy(tuloste, teksti.data(), static_cast<std::size_t>(n));
  tuloste[n] = '\0';
  return n;
}

// The leading number of a version text: "10.0.19041" gives 10.0, "24.04.1 LTS" 24.04;
// no number, or one too big for the whole part to be returned, gives false.
// Read by hand, the locale's decimal point is not the text's.
bool Alun_Luku(const char* teksti, double& luku) {
  if (!teksti || *teksti < '0' || *teksti > '9') return false;
  double arvo = 0;
  for (; *teksti >= '0' && *teksti <= '9'; ++teksti) {
    arvo = arvo * 10 + (*teksti - '0');
    // The bound keeps the value within int, to which the caller casts it. luku is untouched on
    // false.
    if (arvo >= 1e9) return false;
  }
  if (*teksti == '.') {
    // In "24.04.1" the digits add 0 * 0.1 and 4 * 0.01, and the second point ends the number.
    double paino = 0.1;
    for (++teksti; *teksti >= '0' && *teksti <= '9'; ++teksti, paino /= 10) arvo += (*teksti - '0') * paino;
  }
  luku = arvo;
  return true;
}

}  // namespace

bool Lue_Versiotiedot(const char* tiedosto, std::vector<char>& tiedot) {
  DWORD kahva = 0;
  const DWORD koko = GetFileVersionInfoSize(tiedosto, &kahva);
  if (koko == 0) return false;
  tiedot.assign(koko, '\0');
  return GetFileVersionInfo(tiedosto, kahva, koko, tiedot.data()) != FALSE;
}

bool Lue_Ohjelman_Versiotiedot(std::vector<char>& tiedot) {
  char polku[4096];
  const DWORD n = GetModuleFileName(nullptr, polku, sizeof polku);
  // A length equal to the buffer size means the path was cut, and a cut path would name another
  // file.
  if (n == 0 || n >= sizeof polku) return false;
  return Lue_Versiotiedot(polku, tiedot);
}

const char* Versiotiedon_Teksti(const std::vector<char>& tiedot, const char* lohko, const char* nimi) {
  if (tiedot.empty()) return nullptr;
  const std::string kysely = std::string("\\StringFileInfo\\") + lohko + "\\" + nimi;
  void* arvo = nullptr;
  UINT pituus = 0;
  // The result points into tiedot, so it holds just as long as the vector lives unchanged.
  if (!VerQueryValue(tiedot.data(), kysely.c_str(), &arvo, &pituus) || !arvo) return nullptr;
  return static_cast<const char*>(arvo);
}

int Anna_Tuoteversio(char* tuloste) {
  std::vector<char> tiedot;
  if (!Lue_Ohjelman_Versiotiedot(tiedot)) return -1;
  const char* versio = Versiotiedon_Teksti(tiedot, OHJELMAN_VERSIOLOHKO, "ProductVersion");
  if (!versio) return -1;
  return Kopioi(versio, tuloste, VERSIOTEKSTIN_KOKO);
}

int Anna_Versiotieto(const char* nimi, char* tuloste, int koko) {
  std::vector<char> tiedot;
  if (!Lue_Ohjelman_Versiotiedot(tiedot)) return 0;
  // Without an output buffer the call still tells whether the program has version data.
  if (!tuloste || koko <= 0) return 1;
  const char* teksti = Versiotiedon_Teksti(tiedot, OHJELMAN_VERSIOLOHKO, nimi ? nimi : "");
  // Output files always get a value.
  Kopioi(teksti && *teksti ? teksti : "??", tuloste, koko);
  return 1;
}

int Anna_Windows_Versio(char* tuloste, int koko) {
  if (!tuloste || koko <= 0) return 0;
  // The system library names the system and its version.
  std::string teksti;
  std::vector<char> tiedot;
  if (Lue_Versiotiedot(JARJESTELMAKIRJASTO, tiedot)) {
    // The version is required and the product name is not: without a version the text stays empty
    // and the length is 0.
    if (const char* versio = Versiotiedon_Teksti(tiedot, JARJESTELMAN_LOHKO, "ProductVersion")) {
      if (const char* nimi = Versiotiedon_Teksti(tiedot, JARJESTELMAN_LOHKO, "ProductName")) teksti = nimi;
      teksti += ", Version ";
      teksti += versio;
    }
  }
  return Kopioi(teksti, tuloste, koko);
}

int Anna_Windowsin_Versionumero() {
  std::vector<char> tiedot;
  if (Lue_Versiotiedot(JARJESTELMAKIRJASTO, tiedot)) {
    double luku = 0;
    // When the text is missing or has no leading number, windows_versio keeps its earlier value,
    // and that is what is returned.
    if (Alun_Luku(Versiotiedon_Teksti(tiedot, JARJESTELMAN_LOHKO, "ProductVersion"), luku)) windows_versio = luku;
  }
  return static_cast<int>(windows_versio);
}
