/*
 * Turns distances in metres, and speeds worked out from them, into text, and builds a dialog's row
 * of distance buttons. The text functions compose in a local buffer, copy the finished text to the
 * caller and return its length; they get no buffer size, so the caller must provide enough room.
 * The button builder labels its buttons with the same distance text.
 */
#include "racedata/matkat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

namespace {

constexpr std::uint32_t MATKAT_METREINA = 1u << 22;  // class flag word A
constexpr int PIENIN_MATKA = 6;                       // a smaller value ends a button list


int Kopioi(char* teksti, const char* lahde) {
  const std::size_t pituus = std::strlen(lahde);
  std::memcpy(teksti, lahde, pituus + 1);
  return static_cast<int>(pituus);
}

// The number a class name starts with (blanks before it skipped); false when
// the name does not start with one.
bool Nimen_Alun_Luku(const char* nimi, int leveys, long long* luku) {
  int i = 0;
  while (i < leveys && nimi[i] == ' ') ++i;
  if (i >= leveys || nimi[i] < '0' || nimi[i] > '9') return false;
  long long arvo = 0;
  for (; i < leveys && nimi[i] >= '0' && nimi[i] <= '9'; ++i) {
    // Digits beyond this limit are skipped, not added, which prevents overflow. The value is by
    // then far above any 32-bit distance, so it cannot match one by accident.
    if (arvo < 1000000000000LL) arvo = arvo * 10 + (nimi[i] - '0');
  }
  *luku = arvo;
  return true;
}

}  // namespace

int Matka_Tekstiksi(char* teksti, int metreina, std::int32_t matka) {
  char tyo[32];
  if (metreina) {
    std::snprintf(tyo, sizeof tyo, "%d m", matka);
    return Kopioi(teksti, tyo);
  }
  // The decimals are worked out on the size; a negative distance keeps its sign in front.
  const long long koko = std::llabs(static_cast<long long>(matka));
  // The sign is kept apart because whole kilometres can be 0: -500 has to become "-0.5 km", and a
  // zero carries no sign.
  const char* etumerkki = matka < 0 ? "-" : "";
  const long long k = koko / 1000;
  const long long r = koko - 1000 * k;
  // The fewest decimals that lose nothing, but at least one: 5255 gives "5.255 km", 5250 "5.25
  // km", 12500 "12.5 km" and 10000 "10.0 km".
  if (r % 10 != 0) {
    std::snprintf(tyo, sizeof tyo, "%s%lld.%03lld km", etumerkki, k, r);
  } else if (r % 100 == 0) {
    std::snprintf(tyo, sizeof tyo, "%s%lld.%lld km", etumerkki, k, r / 100);
  } else {
    std::snprintf(tyo, sizeof tyo, "%s%lld.%02lld km", etumerkki, k, r / 10);
  }
  return Kopioi(teksti, tyo);
}

int Sarjan_Matka_Tekstiksi(char* teksti, std::int32_t matka, int leveys, int sarja, int ohita) {
  // Class 0 or a number out of range is allowed: the distance is then written in kilometres and
  // ohita has no effect.
  const Sarja* s = (sarjat != nullptr && sarja > 0 && sarja < MaximiSarjat) ? &sarjat[sarja] : nullptr;
  if (ohita && s != nullptr) {
    long long nimen_luku = 0;
    // Compared in metres: a name starting with 5000 hides a distance of 5000, but "5 km" does not.
    // When hidden, teksti is not touched, so the caller must go by the returned 0.
    if (Nimen_Alun_Luku(s->Classname, static_cast<int>(sizeof s->Classname), &nimen_luku) && nimen_luku == matka) {
      return 0;  // the name already tells the distance
    }
  }
  char tyo[40];
  if (s != nullptr && (s->LiputA & MATKAT_METREINA) != 0) {
    std::snprintf(tyo, sizeof tyo, "%d", matka);
    return Kopioi(teksti, tyo);
  }
  // 7500 gives "   7.500" and ends as "7.5". The decimal point stops the removal of zeros, so
  // 10000 becomes "10" and not "1", and 0 stays "0".
  std::snprintf(tyo, sizeof tyo, "%8.3f", matka / 1000.0);
  int pituus = static_cast<int>(std::strlen(tyo));
  while (pituus > 0 && (tyo[pituus - 1] == ' ' || tyo[pituus - 1] == '0')) --pituus;
  if (pituus > 0 && tyo[pituus - 1] == '.') --pituus;
  tyo[pituus] = 0;
  int alku = 0;
  while (tyo[alku] == ' ') ++alku;
  pituus -= alku;
  std::memmove(tyo, tyo + alku, static_cast<std::size_t>(pituus) + 1);
  // The width decides only about the unit; a number wider than leveys is still written whole.
  if (pituus + 3 <= leveys) {
    std::strcat(tyo, " km");
    pituus += 3;
  }
  return Kopioi(teksti, tyo);
}

int Nopeus_Tekstiksi(int tapa, char* teksti, std::int32_t matka, std::int32_t aika, int yksikko) {
  // Also keeps the divisions below from meeting a zero distance or time.
  if (matka < 2 || aika < 1) return Kopioi(teksti, " N/A ");
  const double km = matka / 1000.0;
  const double sekunnit = aika / 1000.0;
  char tyo[64];
  switch (tapa) {
    case NOPEUS_KMH:
    case 53:
      // The time is in milliseconds: 10000 m in 1800000 is 10 km in half an hour, "20.000"
      // right-aligned to seven characters.
      std::snprintf(tyo, sizeof tyo, "%7.3f%s", km / (sekunnit / 3600.0), yksikko ? " km/t" : "");
      break;
    case NOPEUS_MS:
    case 69:
      std::snprintf(tyo, sizeof tyo, "%7.3f%s", 1000.0 * km / sekunnit, yksikko ? " m/s" : "");
      break;
    case NOPEUS_VAUHTI:
    case 67: {
      // A long time over a short distance could pass the largest time there is.
      const double vauhti = std::floor(aika / km);
      // Milliseconds per kilometre: 10000 m in 2400000 gives 240000, four minutes. The limit is
      // tested on the double, since converting a larger value to 32 bits would be undefined.
      const std::int32_t kilometriaika = vauhti >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(vauhti);
      const int pituus = Aika_Tekstiksi(tyo, sizeof tyo, kilometriaika, '>');
      if (yksikko) std::snprintf(tyo + pituus, sizeof tyo - static_cast<std::size_t>(pituus), " min/km");
      break;
    }
    default:
      return Kopioi(teksti, "  ");
  }
  return Kopioi(teksti, tyo);
}

int Luo_Matkapainikkeet(HWND dialogi, int paikka_id, int per_rivi, int enintaan, const std::int32_t* matkat,
                        DWORD lisatyyli, int maali) {
  HWND paikka = GetDlgItem(dialogi, paikka_id);
  if (paikka == nullptr) return 0;
  RECT alue{};
  GetWindowRect(paikka, &alue);
  POINT kulma{alue.left, alue.top};
  ScreenToClient(dialogi, &kulma);
  const int leveys = alue.right - alue.left;
  const int korkeus = alue.bottom - alue.top;
  // Place, style and font are taken from the placeholder control, so all must be read before it is
  // destroyed. It goes even when there are no distances, and its id becomes free for the first
  // button.
  DWORD tyyli = static_cast<DWORD>(GetWindowLongPtr(paikka, GWL_STYLE));
  const LRESULT fontti = SendMessage(paikka, WM_GETFONT, 0, 0);
  DestroyWindow(paikka);

  if (matkat == nullptr || matkat[0] < PIENIN_MATKA) return 0;

  int x = kulma.x, y = kulma.y;
  int sarakkeessa = 0;
  auto Luo = [&](const char* teksti, int id) -> bool {
    HWND painike = CreateWindowEx(0, "BUTTON", teksti, tyyli, x, y, leveys, korkeus, dialogi,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandle(nullptr),
                                  nullptr);
    if (painike == nullptr) return false;
    if (fontti != 0) SendMessage(painike, WM_SETFONT, static_cast<WPARAM>(fontti), TRUE);
    // The buttons after the first one belong to its group.
    tyyli = (tyyli | lisatyyli) & ~WS_GROUP;
    x += leveys + 2;
    // With per_rivi 3 the fourth button starts a new row at the left edge; 0 or less keeps all in
    // one row.
    if (per_rivi > 0 && ++sarakkeessa >= per_rivi) {
      sarakkeessa = 0;
      x = kulma.x;
      y += korkeus + 2;
    }
    return true;
  };

  int maara = 0;
  bool maaliin = false;
  for (int i = 0; i < enintaan; ++i) {
    const std::int32_t matka = matkat[i];
    if (matka == MAALIMATKA) {
      maaliin = true;
      break;
    }
    if (matka < PIENIN_MATKA) break;
    char teksti[32];
    Matka_Tekstiksi(teksti, 0, matka);
    // On failure the buttons already made remain in the dialog.
    if (!Luo(teksti, paikka_id + i)) return -1;
    ++maara;
  }
  // The finish button takes the next free id but is not counted: three distances use paikka_id to
  // paikka_id + 2, the finish gets + 3, and 3 is returned.
  if (maaliin && maali) {
    if (!Luo("Maali", paikka_id + maara)) return -1;
  }
  return maara;
}
