#include "sports/yleisurheilupisteet.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "splits/korkeushypyt.h"

namespace {

constexpr const char* SUL_LAJIT = "SUL_LAJIT";
constexpr int AVAINLISTAN_KOKO = 6300;
constexpr int ARVON_KOKO = 260;
// A shorter value cannot hold five fields with their decimals.
constexpr int ARVON_VAHIMMAISPITUUS = 16;

// The coefficients of the key last read, kept for the program run.
struct Kertoimet {
  // The event name the key was found by: only the same name may reuse the
  // values, or "100" would take the coefficients found for "1000".
  std::string laji;
  bool luettu;
  double b, c, a, d;
  char laatu;
};
Kertoimet kertoimet{};

// The event name of the class: ClassTrack, trimmed at both ends, cut at the
// first control character.
std::string Sarjan_Laji(int sarja) { return Kentan_Teksti(sarjat[sarja].ClassTrack, sizeof sarjat[sarja].ClassTrack); }

// A value computed from the user's coefficients as whole points; false when
// it is no number of the i32 range.
bool Kokonaisluvuksi(double arvo, std::int32_t& tulos) {
  if (!std::isfinite(arvo) || arvo <= static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0 ||
      arvo >= static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0)
    return false;
  tulos = static_cast<std::int32_t>(arvo);  // toward zero
  return true;
}

struct Pistetaulun_Rivi {
  char sukupuoli;
  const char* laji;
  double a, b, c;
  char laatu;  // 'R' seconds, 'J' centimetres, 'T' metres
};

// clang-format off
constexpr Pistetaulun_Rivi IAAF_Pistetaulu[] = {
    {'M', "60", 58.01, 11.5, 1.81, 'R'},
    {'M', "100", 25.4347, 18.0, 1.81, 'R'},
    {'M', "200", 5.84, 38.0, 1.81, 'R'},
    {'M', "400", 1.53775, 82.0, 1.81, 'R'},
    {'M', "1000", 0.08, 305.5, 1.85, 'R'},
    {'M', "1500", 0.03768, 480.0, 1.85, 'R'},
    {'M', "110H", 5.74352, 28.5, 1.92, 'R'},
    {'M', "110H100", 5.74352, 28.5, 1.92, 'R'},
    {'M', "110H91.4", 5.74352, 28.5, 1.92, 'R'},
    {'M', "60H", 20.51, 15.5, 1.92, 'R'},
    {'M', "60H100", 20.51, 15.5, 1.92, 'R'},
    {'M', "60H91.4", 20.51, 15.5, 1.92, 'R'},
    {'M', "DT", 12.91, 4.0, 1.1, 'T'},
    {'M', "DT1.5", 12.91, 4.0, 1.1, 'T'},
    {'M', "DT1.75", 12.91, 4.0, 1.1, 'T'},
    {'M', "HJ", 0.8465, 75.0, 1.42, 'J'},
    {'M', "JT", 10.14, 7.0, 1.08, 'T'},
    {'M', "JT700", 10.14, 7.0, 1.08, 'T'},
    {'M', "LJ", 0.14354, 220.0, 1.4, 'J'},
    {'M', "PV", 0.2797, 100.0, 1.35, 'J'},
    {'M', "SP", 51.39, 1.5, 1.05, 'T'},
    {'M', "SP5", 51.39, 1.5, 1.05, 'T'},
    {'L', "100", 17.85, 21.0, 1.81, 'R'},
    {'L', "200", 4.99, 42.5, 1.81, 'R'},
    {'L', "400", 1.34, 91.7, 1.81, 'R'},
    {'L', "800", 0.11, 254.0, 1.88, 'R'},
    {'L', "1500", 0.02, 535.0, 1.88, 'R'},
    {'L', "100H", 9.23, 26.7, 1.83, 'R'},
    {'L', "100H76.2", 9.23, 26.7, 1.83, 'R'},
    {'L', "60H", 20.04, 17.0, 1.83, 'R'},
    {'L', "60H76.2", 20.04, 17.0, 1.83, 'R'},
    {'L', "DT", 12.33, 3.0, 1.1, 'T'},
    {'L', "HJ", 1.84, 75.0, 1.34, 'J'},
    {'L', "JT", 15.98, 3.8, 1.04, 'T'},
    {'L', "JT500", 15.98, 3.8, 1.04, 'T'},
    {'L', "LJ", 0.18, 210.0, 1.41, 'J'},
    {'L', "PV", 0.44, 100.0, 1.35, 'J'},
    {'L', "SP", 56.02, 1.5, 1.05, 'T'},
    {'L', "SP3", 56.02, 1.5, 1.05, 'T'},
};
// clang-format on
static_assert(std::size(IAAF_Pistetaulu) == 39);

// The table's event name of a class without one, by its discipline.
std::string Lajin_Nimi_Alalajista(const Sarja& s) {
  switch (s.Sporttype_Discipline) {
    case ALALAJI_RATAJUOKSU: return std::to_string(s.Distance);
    case ALALAJI_KOLMILOIKKA: return "TJ";
    case ALALAJI_KORKEUSHYPPY: return "HJ";
    case ALALAJI_PITUUSHYPPY: return "LJ";
    case ALALAJI_SEIVASHYPPY: return "PV";
    case ALALAJI_KEIHAS: return "JT";
    case ALALAJI_KUULA: return "SP";
    case ALALAJI_KIEKKO: return "DT";
    case ALALAJI_MOUKARI: return "HT";
    default: return {};
  }
}

// The table's sex letter of a competitor's (or a class code's) letter.
char Taulukon_Sukupuoli(char kirjain) {
  switch (Isoksi(kirjain)) {
    case 'D': case 'F': case 'K': case 'L': case 'N': case 'T': case 'W': return 'L';
    case 'H': case 'M': case 'P': return 'M';
    default: return Isoksi(kirjain);
  }
}

}  // namespace

int Lue_SUL_Kertoimet(const char* avaimet, const char* laji, int pituus) {
  if (avaimet == nullptr || laji == nullptr || pituus < 0) return -1;
  const std::size_t n = static_cast<std::size_t>(pituus);
  // A key equal to the name first; only then one that merely begins with it.
  const char* loytynyt = nullptr;
  for (const char* a = avaimet; *a != '\0' && loytynyt == nullptr; a += std::strlen(a) + 1)
    if (std::strlen(a) == n && Samat_Isoina(a, laji, static_cast<int>(n))) loytynyt = a;
  for (const char* a = avaimet; *a != '\0' && loytynyt == nullptr; a += std::strlen(a) + 1)
    if (std::strlen(a) >= n && Samat_Isoina(a, laji, static_cast<int>(n))) loytynyt = a;
  if (loytynyt == nullptr) return -1;

  char arvo[ARVON_KOKO + 1] = {};
  const DWORD l = GetPrivateProfileString(SUL_LAJIT, loytynyt, "", arvo, sizeof arvo, ini_polku);
  if (l < static_cast<DWORD>(ARVON_VAHIMMAISPITUUS)) return 0;
  char* kentat[6];
  if (Pilko_Teksti(kentat, arvo, "=;", 6) < 5) return 0;

  kertoimet.laji.assign(laji, n);
  kertoimet.luettu = true;
  kertoimet.b = Lue_Desimaaliluku(kentat[0]);
  kertoimet.c = Lue_Desimaaliluku(kentat[1]);
  kertoimet.a = Lue_Desimaaliluku(kentat[2]);
  kertoimet.d = Lue_Desimaaliluku(kentat[3]);
  kertoimet.laatu = Isoksi(kentat[4][0]);
  return 1;
}

std::int32_t Laske_SUL_Pisteet(int sarja, std::int32_t tulos) {
  if (sarjat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return -1;
  const std::string laji = Sarjan_Laji(sarja);
  // A class without an event has no coefficients of its own.
  if (laji.empty()) return -1;
  const bool sama = kertoimet.luettu && kertoimet.laji.size() == laji.size() &&
                    Samat_Isoina(kertoimet.laji.c_str(), laji.c_str(), static_cast<int>(laji.size()));
  if (!sama) {
    char avaimet[AVAINLISTAN_KOKO + 2] = {};
    const DWORD l = GetPrivateProfileString(SUL_LAJIT, nullptr, "", avaimet, AVAINLISTAN_KOKO, ini_polku);
    if (l < 2) return -1;
    if (Lue_SUL_Kertoimet(avaimet, laji.c_str(), static_cast<int>(laji.size())) != 1) return -1;
  }
  const Kertoimet& k = kertoimet;
  if (k.c == 0.0 || k.b == 0.0) return -1;
  // No result earns no points (a zero jump would divide by zero).
  if (tulos < 1) return -1;
  double x;
  switch (k.laatu) {
    case 'R': x = tulos / 1000.0 / k.b; break;
    case 'T': x = k.b / (tulos / 100.0); break;
    default: x = k.b / tulos; break;
  }
  if (!(x > 0.0)) return -1;
  const double p = std::pow(x, k.c);
  if (!(p > 0.0)) return 0;
  std::int32_t pisteet = 0;
  if (!Kokonaisluvuksi(k.a / p - k.d, pisteet)) return -1;
  return pisteet;
}

std::int32_t Laske_IAAF_Pisteet(int karsina, int sarja, std::int32_t tulos) {
  if (sarjat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return -11;
  const Sarja& s = sarjat[sarja];
  std::string laji = Sarjan_Laji(sarja);
  // A name made from the distance is a flat run: "60" must not take the row
  // of "60H", nor "80" the row of "800".
  const bool koko_nimi = laji.empty();
  if (laji.empty()) laji = Lajin_Nimi_Alalajista(s);
  // An empty name would match the first row of any event.
  if (laji.empty()) return -11;

  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const char kirjain = k != nullptr && k->Gender != 0 ? static_cast<char>(k->Gender) : s.Class[0];
  const char sukupuoli = Taulukon_Sukupuoli(kirjain);

  const Pistetaulun_Rivi* rivi = nullptr;
  for (const Pistetaulun_Rivi& r : IAAF_Pistetaulu) {
    const std::size_t pituus = std::strlen(r.laji);
    if (r.sukupuoli == sukupuoli && (koko_nimi ? pituus == laji.size() : pituus >= laji.size()) &&
        Samat_Isoina(r.laji, laji.c_str(), static_cast<int>(laji.size()))) {
      rivi = &r;
      break;
    }
  }
  if (rivi == nullptr) return -11;
  if (rivi->a == 0.0) return -1;
  if (rivi->c == 0.0) return -2;
  // Without a result a run would score as if run in no time at all.
  if (tulos < 1) return -3;
  double x;
  switch (rivi->laatu) {
    case 'R': x = rivi->b - tulos / 1000.0; break;
    case 'T': x = tulos / 100.0 - rivi->b; break;
    default: x = tulos - rivi->b; break;
  }
  if (!(x > 0.0)) return -3;
  std::int32_t pisteet = 0;
  if (!Kokonaisluvuksi(rivi->a * std::pow(x, rivi->c), pisteet)) return -3;
  return pisteet;
}
