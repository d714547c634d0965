#include "boards/videoseinat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/tekstikentat.h"

Videoseina videoseinat[VIDEOSEINIA];
Kehys* kehykset[KEHYKSIA_ENINTAAN];
int kehyksia = 0;
Boxi* boxit[BOKSEJA_ENINTAAN];
int bokseja = 0;
Boxi* boximalli = nullptr;
Kehys* kehysmalli = nullptr;
int muokattava_seina = -1;

const Seinaalgoritmi seinaalgoritmit[] = {
    {1, "Lähtijän seuranta"}, {2, "Urheilijan esittely"}, {3, "Lähestyvän odotus"},
    {4, "Lopputulokset"},     {5, "Sarjan lähtijät"},     {6, "Paikan tapahtumat"},
    {7, "Kaikki tapahtumat"}, {8, "Ammunnan seuranta"},   {0, nullptr},
};

namespace {

// Values from the file are kept within what a screen can hold, so that sums
// of them never overflow.
constexpr long SUURIN_LUKU = 1000000;
// Start of the smallest-value search over boxes.
constexpr int ALUEEN_ALKU = 3920;
constexpr char OLETUSRIVI[] = "99; 0; 0; T; 96; 100;";
// A box line of field 0: the frame's box list ends before it.
constexpr char LISTAN_LOPPURIVI[] = "0; 0; 0;";
constexpr int RIVIN_PITUUS = 258;
// A written box line holds at most this much before its fixed text (every
// number at its widest), and a fixed text is kept to RIVIN_PITUUS characters:
// box lines are read that far, so a line written reads back whole.
constexpr int BOKSIRIVIN_ALKU_ENINTAAN = 90;
constexpr int LUETTAVA_RIVI = RIVIN_PITUUS + BOKSIRIVIN_ALKU_ENINTAAN;
constexpr int KENTTIA_ENINTAAN = 13;

bool Kehys_Kaytossa(int k) { return k >= 0 && k < kehyksia && kehykset[k] != nullptr && kehykset[k]->seina >= 0; }
bool Boksi_Kaytossa(int b) { return b >= 0 && b < bokseja && boxit[b] != nullptr && boxit[b]->kehys >= 0; }
bool Seina_Kelpaa(int s) { return s >= 0 && s < VIDEOSEINIA; }

long Rajaa(long luku, long pienin, long suurin) { return luku < pienin ? pienin : luku > suurin ? suurin : luku; }
std::int16_t Lyhyeksi(long luku) { return static_cast<std::int16_t>(Rajaa(luku, -32768, 32767)); }

// A decimal number after leading blanks, with an optional sign; reading stops
// at the first other character and a text without digits reads as 0.
long Desimaaliluku(const char* teksti) {
  while (*teksti == ' ' || *teksti == '\t') ++teksti;
  bool miinus = false;
  if (*teksti == '+' || *teksti == '-') miinus = *teksti++ == '-';
  long luku = 0;
  for (; *teksti >= '0' && *teksti <= '9'; ++teksti) {
    luku = luku * 10 + (*teksti - '0');
    if (luku > SUURIN_LUKU) luku = SUURIN_LUKU;
  }
  return miinus ? -luku : luku;
}

// A colour of six hexadecimal digits, "0x" allowed.
std::uint32_t Varin_Arvo(const char* teksti) {
  while (*teksti == ' ' || *teksti == '\t') ++teksti;
  if (teksti[0] == '0' && (teksti[1] == 'x' || teksti[1] == 'X')) teksti += 2;
  std::uint32_t arvo = 0;
  for (;; ++teksti) {
    const char c = *teksti;
    int numero;
    if (c >= '0' && c <= '9') {
      numero = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      numero = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      numero = c - 'A' + 10;
    } else {
      break;
    }
    arvo = ((arvo << 4) | static_cast<std::uint32_t>(numero)) & 0xFFFFFFu;
  }
  return arvo;
}

long Luku(const char* osio, const char* avain, int oletus, const char* polku) {
  const long luku = static_cast<int>(GetPrivateProfileInt(osio, avain, oletus, polku));
  return Rajaa(luku, -SUURIN_LUKU, SUURIN_LUKU);
}

// The value cut to the field's size.
void Teksti(const char* osio, const char* avain, const char* oletus, char* kohde, DWORD koko, const char* polku) {
  GetPrivateProfileString(osio, avain, oletus, kohde, koko, polku);
  kohde[koko - 1] = '\0';
}

void Vapauta_Boksi(int b) {
  Boxi* boksi = boxit[b];
  std::free(boksi->oma_teksti);
  boksi->oma_teksti = nullptr;
  boksi->kehys = -1;
  boksi->seuraava = -1;
}

// The frame's boxes become free slots.
void Vapauta_Kehyksen_Boksit(int k) {
  for (int b = 0; b < bokseja; ++b) {
    if (boxit[b] != nullptr && boxit[b]->kehys == k) Vapauta_Boksi(b);
  }
  if (kehykset[k] != nullptr) kehykset[k]->ensimmainen_boksi = -1;
}

// The frame's font goes, its boxes become free and its slot waits for the
// next new frame.
void Vapauta_Kehys(int k) {
  Kehys* kehys = kehykset[k];
  if (kehys->fontti != nullptr) DeleteObject(kehys->fontti);
  kehys->fontti = nullptr;
  Vapauta_Kehyksen_Boksit(k);
  kehys->seina = -1;
  kehys->seuraava = -1;
}

// Every frame the wall has, linked or not: a wall read again starts empty.
void Vapauta_Seinan_Kehykset(int seina) {
  for (int k = 0; k < kehyksia; ++k) {
    if (kehykset[k] != nullptr && kehykset[k]->seina == seina) Vapauta_Kehys(k);
  }
  videoseinat[seina].ensimmainen_kehys = -1;
  videoseinat[seina].kehyslaskuri = 0;
}

// The extent of the frame's boxes; false with no boxes.
bool Boksien_Ala(int k, RECT* ala) {
  RECT r{ALUEEN_ALKU, ALUEEN_ALKU, 0, 0};
  bool loytyi = false;
  int askeleet = 0;
  for (int b = Seuraava_Boksi(kehykset[k]->ensimmainen_boksi, k, askeleet); b >= 0;
       b = Seuraava_Boksi(boxit[b]->seuraava, k, askeleet)) {
    const Boxi* boksi = boxit[b];
    loytyi = true;
    if (boksi->x < r.left) r.left = boksi->x;
    if (boksi->y < r.top) r.top = boksi->y;
    if (boksi->oikea > r.right) r.right = boksi->oikea;
    if (boksi->ala > r.bottom) r.bottom = boksi->ala;
  }
  *ala = loytyi ? r : RECT{0, 0, 0, 0};
  return loytyi;
}

long Kokonaiskorkeus(const Kehys* kehys, long korkeus) {
  if (kehys->Toistot >= 2) return korkeus + (kehys->Rivivali + korkeus) * (kehys->Toistot - 1);
  return korkeus;
}

char Tarkkuus_Tiedostosta(long luku) {
  switch (luku) {
    case 1: return '=';
    case 10: return '>';
    case 100: return '?';
    case 1000: return '@';
    default: return Seurantatarkkuus;
  }
}

int Tarkkuus_Tiedostoon(std::uint8_t koodi) {
  switch (koodi) {
    case '=': return 1;
    case '>': return 10;
    case '?': return 100;
    default: return 1000;
  }
}

// "10001000" = 128 + 8; the three lowest bits mean nothing and are dropped.
std::uint8_t Liput_Tekstista(const char* teksti) {
  unsigned liput = 0;
  for (int i = 0; i < 8 && (teksti[i] == '0' || teksti[i] == '1'); ++i) liput = (liput << 1) | (teksti[i] == '1');
  return static_cast<std::uint8_t>(liput & 0xF8u);
}

// The fields of a box line, each ended in place and without its leading
// blanks; the line ends at its first empty or blank field. The number of fields.
int Jaa_Kentiksi(char* rivi, char* kentat[KENTTIA_ENINTAAN]) {
  const int maara = Pilko_Kentiksi(rivi, ", ", ';', LUETTAVA_RIVI + 1, kentat, KENTTIA_ENINTAAN);
  for (int i = 0; i < maara; ++i) {
    if (kentat[i] == nullptr) return i;
    kentat[i] += std::strspn(kentat[i], " ");
    if (*kentat[i] == '\0') return i;
  }
  return maara;
}

// File options 1, 2, 4, 8 and the box's option bits.
std::uint8_t Optiot_Tiedostosta(long luku) {
  std::uint8_t optiot = 0;
  if (luku & 1) optiot |= BOKSI_OHITUSHETKI;
  if (luku & 2) optiot |= BOKSI_ETAPIN_AIKANA;
  if (luku & 4) optiot |= BOKSI_SIJA;
  if (luku & 8) optiot |= BOKSI_ERO;
  return optiot;
}

int Optiot_Tiedostoon(std::uint8_t optiot) {
  return ((optiot & BOKSI_OHITUSHETKI) ? 1 : 0) | ((optiot & BOKSI_ETAPIN_AIKANA) ? 2 : 0) |
         ((optiot & BOKSI_SIJA) ? 4 : 0) | ((optiot & BOKSI_ERO) ? 8 : 0);
}

char* Kopioi_Teksti(const char* teksti) {
  const std::size_t pituus = strnlen(teksti, RIVIN_PITUUS);
  char* kopio = static_cast<char*>(Varaa_Muisti(paaikkuna, pituus + 1));
  if (kopio != nullptr) {
    std::memcpy(kopio, teksti, pituus);
    kopio[pituus] = '\0';
  }
  return kopio;
}

// One box line into a new box of the frame: 1 read, 0 skipped, -1 ends the
// list (a field number below 1, or no room for the box).
int Lue_Boksirivi(int k, char* rivi) {
  // The comment is cut off; the line ends in ';' after its last field.
  const char* kommentti = nullptr;
  if (char* viiva = std::strstr(rivi, "//")) {
    *viiva = '\0';
    kommentti = viiva + 2;
  }
  std::size_t pituus = std::strlen(rivi);
  while (pituus > 0 && (rivi[pituus - 1] == ' ' || rivi[pituus - 1] == '\t')) rivi[--pituus] = '\0';
  if (pituus == 0 || rivi[pituus - 1] != ';') {
    rivi[pituus] = ';';
    rivi[pituus + 1] = '\0';
  }

  char* kentat[KENTTIA_ENINTAAN];
  const int maara = Jaa_Kentiksi(rivi, kentat);
  if (maara < 3) return 0;
  const long kentta = Desimaaliluku(kentat[0]);
  if (kentta < 1) return -1;
  if (kentta > 32767) return 0;

  const long x = Desimaaliluku(kentat[1]);
  const long y = Desimaaliluku(kentat[2]);
  boximalli->kehys = static_cast<std::int16_t>(k);
  boximalli->kentta = static_cast<std::int16_t>(kentta);
  boximalli->x = x;
  boximalli->y = y;
  boximalli->tasaus = 'L';
  boximalli->optiot = 0;
  boximalli->oikea = x + 200;
  boximalli->ala = y + 40;
  boximalli->tausta = 0;
  boximalli->teksti = 0;
  const int b = Uusi_Boxi(k);
  if (b < 0) return -1;
  Boxi* boksi = boxit[b];
  // A fixed text keeps its words even on a line of three fields.
  if (kentta == VAKIOTEKSTI_KENTTA && kommentti != nullptr) boksi->oma_teksti = Kopioi_Teksti(kommentti);
  if (maara > 3) boksi->tasaus = kentat[3][0];
  if (maara > 4) boksi->oikea = x + Desimaaliluku(kentat[4]);
  if (maara > 5) boksi->ala = y + Desimaaliluku(kentat[5]);
  if (maara > 6) boksi->tausta = Varin_Arvo(kentat[6]);
  if (maara > 7) boksi->teksti = Varin_Arvo(kentat[7]);
  if (maara > 8) boksi->optiot = Optiot_Tiedostosta(Desimaaliluku(kentat[8]));
  return 1;
}

bool Samat_Nimet(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (Isoksi(*a) != Isoksi(*b)) return false;
  }
  return *a == *b;
}

// A frame written into a wall's own section or into [Oletus] would wipe that
// section first: such a name is refused, never written.
bool Varattu_Osio(const char* osio) {
  if (Samat_Nimet(osio, "Oletus")) return true;
  for (int s = 0; s < VIDEOSEINIA; ++s) {
    char nimi[16];
    std::snprintf(nimi, sizeof nimi, "wall_%d", s + 1);
    if (Samat_Nimet(osio, nimi)) return true;
  }
  return false;
}

bool Kirjoita(const char* osio, const char* avain, const char* arvo, const char* polku) {
  return WritePrivateProfileString(osio, avain, arvo, polku) != FALSE;
}

bool Kirjoita_Luku(const char* osio, const char* avain, long luku, const char* polku) {
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%ld", luku);
  return Kirjoita(osio, avain, teksti, polku);
}

void Boksirivi(const Boxi* boksi, char* rivi, std::size_t koko) {
  const char* kommentti;
  if (boksi->kentta == VAKIOTEKSTI_KENTTA) {
    kommentti = boksi->oma_teksti != nullptr ? boksi->oma_teksti : "Vakioteksti";
  } else {
    kommentti = Tietokentan_Kuvaus(boksi->kentta);
  }
  // A box made from an empty template has no letter yet: it is left aligned.
  const char tasaus = static_cast<unsigned char>(boksi->tasaus) > ' ' ? boksi->tasaus : 'L';
  std::snprintf(rivi, koko, "%d; %ld; %ld; %c; %ld; %ld; 0x%06X; 0x%06X; %d; %c //%s", boksi->kentta,
                static_cast<long>(boksi->x), static_cast<long>(boksi->y), tasaus,
                static_cast<long>(boksi->oikea - boksi->x), static_cast<long>(boksi->ala - boksi->y),
                static_cast<unsigned>(boksi->tausta & 0xFFFFFFu), static_cast<unsigned>(boksi->teksti & 0xFFFFFFu),
                Optiot_Tiedostoon(boksi->optiot), '\t', kommentti);
}

}  // namespace

int Seuraava_Kehys(int k, int seina, int& askeleet) {
  if (!Kehys_Kaytossa(k) || kehykset[k]->seina != seina || ++askeleet > KEHYKSIA_ENINTAAN) return -1;
  return k;
}

int Seuraava_Boksi(int b, int kehys, int& askeleet) {
  if (!Boksi_Kaytossa(b) || boxit[b]->kehys != kehys || ++askeleet > BOKSEJA_ENINTAAN) return -1;
  return b;
}

int Alusta_Videoseinat() {
  // Called again (tests), it starts from empty tables without leaking.
  if (boximalli != nullptr || kehysmalli != nullptr || kehyksia > 0 || bokseja > 0) Vapauta_Videoseinat();
  boximalli = static_cast<Boxi*>(Varaa_Muisti(paaikkuna, sizeof(Boxi)));
  kehysmalli = static_cast<Kehys*>(Varaa_Muisti(paaikkuna, sizeof(Kehys)));
  muokattava_seina = -1;
  kehyksia = 0;
  bokseja = 0;
  for (Videoseina& seina : videoseinat) {
    seina.ensimmainen_kehys = -1;
    seina.kehyslaskuri = 0;
    seina.aikamerkki = 0;
    seina.muutoslaskuri = 0;
  }
  return boximalli != nullptr && kehysmalli != nullptr ? 0 : -1;
}

int Vapauta_Videoseinat() {
  for (int b = bokseja - 1; b >= 0; --b) {
    if (boxit[b] != nullptr) std::free(boxit[b]->oma_teksti);
    std::free(boxit[b]);
    boxit[b] = nullptr;
  }
  bokseja = 0;
  std::free(boximalli);
  boximalli = nullptr;
  for (int k = kehyksia - 1; k >= 0; --k) {
    if (kehykset[k] != nullptr && kehykset[k]->fontti != nullptr) DeleteObject(kehykset[k]->fontti);
    std::free(kehykset[k]);
    kehykset[k] = nullptr;
  }
  kehyksia = 0;
  std::free(kehysmalli);
  kehysmalli = nullptr;
  for (Videoseina& seina : videoseinat) {
    seina.ensimmainen_kehys = -1;
    seina.kehyslaskuri = 0;
  }
  return 0;
}

int Uusi_Kehys(int seina, int lahde) {
  if (!Seina_Kelpaa(seina)) return -1;
  // A slot given up by a wall read again (or a deleted frame) comes first.
  int k = -1;
  for (int i = 0; i < kehyksia; ++i) {
    if (kehykset[i] != nullptr && kehykset[i]->seina < 0) {
      k = i;
      break;
    }
  }
  if (k >= 0) {
    if (kehykset[k]->fontti != nullptr) DeleteObject(kehykset[k]->fontti);
    Vapauta_Kehyksen_Boksit(k);
    std::memset(kehykset[k], 0, sizeof(Kehys));
  } else {
    if (kehyksia >= KEHYKSIA_ENINTAAN) return -1;
    auto* uusi = static_cast<Kehys*>(Varaa_Muisti(paaikkuna, sizeof(Kehys)));
    if (uusi == nullptr) return -1;
    k = kehyksia++;
    kehykset[k] = uusi;
  }
  Kehys* kehys = kehykset[k];
  if (lahde != k && Kehys_Kaytossa(lahde)) *kehys = *kehykset[lahde];
  kehys->seina = static_cast<std::int16_t>(seina);
  kehys->seuraava = -1;
  kehys->ensimmainen_boksi = -1;
  kehys->fontti = nullptr;
  Videoseina& s = videoseinat[seina];
  kehys->numero = ++s.kehyslaskuri;

  // At the end of the wall's list.
  int viimeinen = -1;
  int askeleet = 0;
  for (int i = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); i >= 0 && i != k;
       i = Seuraava_Kehys(kehykset[i]->seuraava, seina, askeleet)) {
    viimeinen = i;
  }
  if (viimeinen < 0) {
    s.ensimmainen_kehys = static_cast<std::int16_t>(k);
  } else {
    kehykset[viimeinen]->seuraava = static_cast<std::int16_t>(k);
  }
  return k;
}

int Uusi_Boxi(int kehys) {
  if (!Kehys_Kaytossa(kehys) || boximalli == nullptr) return -1;
  int b = -1;
  for (int i = 0; i < bokseja; ++i) {
    if (boxit[i] != nullptr && boxit[i]->kehys < 0) {
      b = i;
      break;
    }
  }
  if (b < 0) {
    if (bokseja >= BOKSEJA_ENINTAAN) return -1;
    auto* uusi = static_cast<Boxi*>(Varaa_Muisti(paaikkuna, sizeof(Boxi)));
    if (uusi == nullptr) return -1;
    b = bokseja++;
    boxit[b] = uusi;
  }
  Boxi* boksi = boxit[b];
  *boksi = *boximalli;
  boksi->kehys = static_cast<std::int16_t>(kehys);
  boksi->seuraava = -1;
  boksi->oma_teksti = nullptr;

  int viimeinen = -1;
  int askeleet = 0;
  for (int i = Seuraava_Boksi(kehykset[kehys]->ensimmainen_boksi, kehys, askeleet); i >= 0 && i != b;
       i = Seuraava_Boksi(boxit[i]->seuraava, kehys, askeleet)) {
    viimeinen = i;
  }
  if (viimeinen < 0) {
    kehykset[kehys]->ensimmainen_boksi = static_cast<std::int16_t>(b);
  } else {
    boxit[viimeinen]->seuraava = static_cast<std::int16_t>(b);
  }
  return b;
}

int Kehyksen_Korkeus(int kehys, RECT* alue) {
  RECT ala{0, 0, 0, 0};
  long korkeus = 0;
  if (Kehys_Kaytossa(kehys) && Boksien_Ala(kehys, &ala)) korkeus = Kokonaiskorkeus(kehykset[kehys], ala.bottom - ala.top);
  if (alue != nullptr) *alue = ala;
  return static_cast<int>(korkeus);
}

int Laske_Seinan_Koko(int seina) {
  if (!Seina_Kelpaa(seina)) return 0;
  Videoseina& s = videoseinat[seina];
  long pienin_x = ALUEEN_ALKU, pienin_y = ALUEEN_ALKU, suurin_oikea = 0, suurin_ala = 0;
  int toistot = 0;
  bool boksit = false;
  int askeleet = 0;
  for (int k = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); k >= 0;
       k = Seuraava_Kehys(kehykset[k]->seuraava, seina, askeleet)) {
    const Kehys* kehys = kehykset[k];
    if (kehys->Toistot > toistot) toistot = kehys->Toistot;
    RECT ala;
    // A frame without boxes has no extent to fit to.
    if (!Boksien_Ala(k, &ala)) continue;
    boksit = true;
    if (ala.left < pienin_x) pienin_x = ala.left;
    if (ala.top < pienin_y) pienin_y = ala.top;
    if (kehys->vasen + ala.right > suurin_oikea) suurin_oikea = kehys->vasen + ala.right;
    const long ala_reuna = kehys->yla + Kokonaiskorkeus(kehys, ala.bottom - ala.top);
    if (ala_reuna > suurin_ala) suurin_ala = ala_reuna;
  }
  if (boksit) {
    if (suurin_ala - pienin_y != s.ala - s.yla) s.ala = s.yla + (suurin_ala - pienin_y);
    if (suurin_oikea - pienin_x != s.oikea - s.vasen) s.oikea = s.vasen + (suurin_oikea - pienin_x);
  }
  return toistot;
}

int Lue_Kehys(int /*seina*/, int kehys, const char* polku) {
  if (!Kehys_Kaytossa(kehys) || boximalli == nullptr) return -1;
  Kehys* f = kehykset[kehys];
  const char* osio = f->osio;
  char nimi[sizeof f->Nimi];
  Teksti(osio, "Nimi", "", nimi, sizeof nimi, polku);
  if (std::strlen(nimi) < 3) return -1;
  std::memcpy(f->Nimi, nimi, sizeof nimi);
  Teksti(osio, "Font", "Courier New", f->Font, sizeof f->Font, polku);
  f->Merkki = Lyhyeksi(Luku(osio, "Merkki", 20, polku));
  f->Toistot = Lyhyeksi(Luku(osio, "Toistot", 1, polku));
  f->Rivivali = Lyhyeksi(Luku(osio, "Rivivali", 3, polku));
  f->Osuus = Lyhyeksi(Luku(osio, "Osuus", 0, polku));
  f->tarkkuus = static_cast<std::uint8_t>(Tarkkuus_Tiedostosta(Luku(osio, "Precision", 0, polku)));
  f->vasen = Luku(osio, "Left", 0, polku);
  f->yla = Luku(osio, "Top", 0, polku);
  long bold = Luku(osio, "Bold", 0, polku);
  // A weight of 700 is 7; so that the value written reads back as itself,
  // what is still above 99 is divided again.
  while (bold > 99) bold /= 100;
  f->Bold = Lyhyeksi(bold);
  char liput[16];
  Teksti(osio, "Flags", "0", liput, sizeof liput, polku);
  f->Flags = Liput_Tekstista(liput);
  // The boxes of an earlier reading are given up, not left behind.
  Vapauta_Kehyksen_Boksit(kehys);

  int k = 1;
  for (;; ++k) {
    char avain[32];
    std::snprintf(avain, sizeof avain, "Box_%d", k);
    // Room for the ';' that ends the last field.
    char rivi[LUETTAVA_RIVI + 2];
    GetPrivateProfileString(osio, avain, "", rivi, LUETTAVA_RIVI + 1, polku);
    if (std::strlen(rivi) < 5) {
      if (k != 1) break;
      Teksti("Oletus", "Graffa", OLETUSRIVI, rivi, LUETTAVA_RIVI + 1, polku);
    }
    if (Lue_Boksirivi(kehys, rivi) < 0) break;
  }

  // The frame takes the size of its boxes.
  const long leveys = Luku(osio, "Width", 0, polku);
  const long korkeus = Luku(osio, "Height", 0, polku);
  f->oikea = f->vasen + leveys;
  f->ala = f->yla + korkeus;
  RECT ala;
  if (Boksien_Ala(kehys, &ala)) {
    if (ala.right - ala.left != leveys) f->oikea = f->vasen + (ala.right - ala.left) + (f->Toistot > 1 ? f->Rivivali : 0);
    if (ala.bottom - ala.top != korkeus) f->ala = f->yla + (ala.bottom - ala.top);
  }
  return k;
}

int Lue_Videoseina(int seina, const char* polku) {
  if (!Seina_Kelpaa(seina)) return 0;
  Videoseina& s = videoseinat[seina];
  char osio[32];
  std::snprintf(osio, sizeof osio, "wall_%d", seina + 1);
  // What the wall had before is given up first, so reading it again and again
  // never fills the tables.
  Vapauta_Seinan_Kehykset(seina);
  s.liput &= static_cast<std::uint8_t>(~(SEINA_AIKAKEHYS | SEINA_KAANTYVA));
  s.rivit = 0;
  char nimi[sizeof s.Nimi];
  Teksti(osio, "Nimi", "", nimi, sizeof nimi, polku);
  if (nimi[0] == '\0') {
    s.Nimi[0] = '\0';
    return 0;
  }
  std::memcpy(s.Nimi, nimi, sizeof nimi);
  s.Algoritmi = Lyhyeksi(Luku(osio, "Algoritmi", 0, polku));
  s.Parametri = Lyhyeksi(Luku(osio, "Parametri", 0, polku));
  s.Paikka = Lyhyeksi(Luku(osio, "Paikka", 4000, polku));
  s.Timer = Lyhyeksi(Luku(osio, "Timer", 30, polku));
  s.vasen = Luku(osio, "Left", 0, polku);
  s.yla = Luku(osio, "Top", 0, polku);
  s.oikea = s.vasen + Luku(osio, "Width", 0, polku);
  s.ala = s.yla + Luku(osio, "Height", 0, polku);

  for (int n = 1;; ++n) {
    char avain[32];
    std::snprintf(avain, sizeof avain, "frame_%d", n);
    char kehysosio[sizeof(Kehys::osio)];
    Teksti(osio, avain, "", kehysosio, sizeof kehysosio, polku);
    if (kehysosio[0] == '\0') break;
    const int k = Uusi_Kehys(seina, -1);
    if (k < 0) break;
    std::memcpy(kehykset[k]->osio, kehysosio, sizeof kehysosio);
    Lue_Kehys(seina, k, polku);
    s.liput |= kehykset[k]->Flags & (KEHYS_LASKEE_AIKAA | KEHYS_KAANTYVA);
  }
  const int toistot = Laske_Seinan_Koko(seina);
  // The wall's lists hold no more rows than this.
  s.rivit = static_cast<std::int16_t>(toistot > SEINAN_RIVEJA ? SEINAN_RIVEJA : toistot);
  return s.kehyslaskuri;
}

int Kirjoita_Kehys(int /*seina*/, int kehys, const char* polku, const char* osio) {
  if (!Kehys_Kaytossa(kehys) || osio == nullptr || osio[0] == '\0') return -1;
  if (Varattu_Osio(osio)) {
    SetLastError(EINVAL);
    return -1;
  }
  const Kehys* f = kehykset[kehys];
  char liput[9];
  for (int i = 0; i < 5; ++i) liput[i] = (f->Flags & (0x80 >> i)) ? '1' : '0';
  std::memcpy(liput + 5, "000", 4);
  bool kunnossa = Kirjoita(osio, nullptr, nullptr, polku) && Kirjoita(osio, "Nimi", f->Nimi, polku) &&
                  Kirjoita(osio, "Font", f->Font, polku) && Kirjoita_Luku(osio, "Toistot", f->Toistot, polku) &&
                  Kirjoita_Luku(osio, "Osuus", f->Osuus, polku) && Kirjoita(osio, "Flags", liput, polku) &&
                  Kirjoita_Luku(osio, "Precision", Tarkkuus_Tiedostoon(f->tarkkuus), polku) &&
                  Kirjoita_Luku(osio, "Rivivali", f->Rivivali, polku) &&
                  Kirjoita_Luku(osio, "Merkki", f->Merkki, polku) && Kirjoita_Luku(osio, "Bold", f->Bold, polku) &&
                  Kirjoita_Luku(osio, "Left", f->vasen, polku) && Kirjoita_Luku(osio, "Top", f->yla, polku) &&
                  Kirjoita_Luku(osio, "Width", f->oikea - f->vasen, polku) &&
                  Kirjoita_Luku(osio, "Height", f->ala - f->yla, polku);
  if (!kunnossa) return -1;
  int kirjoitettu = 0;
  int askeleet = 0;
  for (int b = Seuraava_Boksi(f->ensimmainen_boksi, kehys, askeleet); b >= 0;
       b = Seuraava_Boksi(boxit[b]->seuraava, kehys, askeleet)) {
    if (boxit[b]->kentta < 0) break;
    char avain[32];
    std::snprintf(avain, sizeof avain, "box_%d", kirjoitettu + 1);
    char rivi[RIVIN_PITUUS + 64 + 1024];
    Boksirivi(boxit[b], rivi, sizeof rivi);
    if (!Kirjoita(osio, avain, rivi, polku)) return -1;
    ++kirjoitettu;
  }
  // Without a first box line the reader would give the frame the default box
  // of [Oletus]: a frame without boxes says so with a line that ends the list.
  if (kirjoitettu == 0 && !Kirjoita(osio, "box_1", LISTAN_LOPPURIVI, polku)) return -1;
  return kirjoitettu;
}

int Kirjoita_Videoseina(int seina, const char* polku) {
  if (!Seina_Kelpaa(seina)) return -1;
  const Videoseina& s = videoseinat[seina];
  // A frame whose section is a wall's or the defaults' is refused before
  // anything is written, so a refused save leaves the file as it was.
  int askeleet = 0;
  for (int k = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); k >= 0;
       k = Seuraava_Kehys(kehykset[k]->seuraava, seina, askeleet)) {
    if (kehykset[k]->osio[0] != '\0' && Varattu_Osio(kehykset[k]->osio)) {
      SetLastError(EINVAL);
      return -1;
    }
  }
  char osio[32];
  std::snprintf(osio, sizeof osio, "wall_%d", seina + 1);
  const bool kunnossa =
      Kirjoita(osio, nullptr, nullptr, polku) && Kirjoita(osio, "Nimi", s.Nimi, polku) &&
      Kirjoita_Luku(osio, "Algoritmi", s.Algoritmi, polku) && Kirjoita_Luku(osio, "Parametri", s.Parametri, polku) &&
      Kirjoita_Luku(osio, "Paikka", s.Paikka, polku) && Kirjoita_Luku(osio, "Timer", s.Timer, polku) &&
      Kirjoita_Luku(osio, "Left", s.vasen, polku) && Kirjoita_Luku(osio, "Top", s.yla, polku) &&
      Kirjoita_Luku(osio, "Width", s.oikea - s.vasen, polku) && Kirjoita_Luku(osio, "Height", s.ala - s.yla, polku);
  if (!kunnossa) return -1;
  int kirjoitettu = 0;
  askeleet = 0;
  for (int k = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); k >= 0;
       k = Seuraava_Kehys(kehykset[k]->seuraava, seina, askeleet)) {
    // A frame without a section name could not be read back; the frames after
    // it still can.
    if (kehykset[k]->osio[0] == '\0') continue;
    char avain[32];
    std::snprintf(avain, sizeof avain, "frame_%d", kirjoitettu + 1);
    if (!Kirjoita(osio, avain, kehykset[k]->osio, polku)) return -1;
    if (Kirjoita_Kehys(seina, k, polku, kehykset[k]->osio) < 0) return -1;
    ++kirjoitettu;
  }
  return kirjoitettu;
}
