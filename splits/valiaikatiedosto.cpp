#include "splits/valiaikatiedosto.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/loki.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "timing/ikkunarutiinit.h"
#include "racedata/tunnistelista.h"

namespace {

// Lines are read with room for any line we write and for the three blanks
// that a version-8 competitor line gets; a longer line was not written by us.
constexpr int PISIN_RIVI = 255;
constexpr int VERSIO8_SIIRTO = 3;
constexpr int RIVIN_TILA = PISIN_RIVI + VERSIO8_SIIRTO + 1;
constexpr int LYHIN_RIVI = 11;  // with its line end

// The columns of the lines.
constexpr int SARAKE_KOODI = 1;
constexpr int KOODIN_LEVEYS = 8;
constexpr int SARAKE_NUMERO = 9;
constexpr int SARAKE_ARVO = 14;
constexpr int SARAKE_AVAIN = 28;
constexpr int AVAIMEN_LOPPU = 36;
// A relay leg's number, so that the line finds the leg's own record among
// records of the class with the same bib; written only for legs.
constexpr int SARAKE_OSUUS = 40;
constexpr int SARAKE_SEKTORI = 10;
constexpr int SARAKE_PIILOSSA = 11;
constexpr int SARAKE_NOPEIN = 12;
constexpr int SARAKE_MATKA = 23;
constexpr int SARAKE_VAIHTO = 33;
constexpr int SARAKE_HITAIN = 34;
constexpr int SARAKE_KANAVAT = 46;
constexpr int SARAKE_PISTENUMERO = 52;
constexpr int SARAKE_PAIKAN_KOODI = 42;
constexpr int SARAKE_SULKU = 31;  // older split-point lines: the channels follow a '('
constexpr int KIRJOITETTU_LEVEYS = 64;

// ---- Writing -------------------------------------------------------------------------

// One line built at fixed columns on blanks; trailing blanks are not written.
class Rivi {
 public:
  explicit Rivi(char tyyppi) {
    std::memset(t_, ' ', sizeof t_);
    t_[0] = tyyppi;
  }
  // The text from the column on; a later field may overwrite its end.
  void Aseta(int sarake, const char* teksti) {
    for (int i = 0; teksti[i] != '\0' && sarake + i < KIRJOITETTU_LEVEYS; ++i) t_[sarake + i] = teksti[i];
  }
  void Aseta(int sarake, char merkki) { t_[sarake] = merkki; }
  void Aseta_Koodi(const Sarja& s) {
    for (int i = 0; i < KOODIN_LEVEYS; ++i) {
      const unsigned char m = static_cast<unsigned char>(s.Class[i]);
      t_[SARAKE_KOODI + i] = m < 32 ? ' ' : static_cast<char>(m);
    }
  }
  void Lisaa(std::string& sisalto) const {
    int n = KIRJOITETTU_LEVEYS;
    while (n > 1 && t_[n - 1] == ' ') --n;
    sisalto.append(t_, static_cast<std::size_t>(n));
    sisalto += '\n';
  }

 private:
  char t_[KIRJOITETTU_LEVEYS];
};

std::string Aikateksti(std::uint32_t aika, char tarkkuus) {
  return Aika_Tekstiksi(static_cast<std::int32_t>(aika), tarkkuus);
}

template <typename... Arvot>
std::string Muotoile(const char* muoto, Arvot... arvot) {
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, muoto, arvot...);
  return teksti;
}

int Kirjoita_Pisteet(std::string& sisalto) {
  int rivit = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || sarjat[s].IntermedTable == nullptr) continue;
    const Sarja& sarja = sarjat[s];
    for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
      const Valiaikapiste& p = sarja.IntermedTable[i];
      if (p.Matka == MAALIMATKA) break;
      Rivi rivi('T');
      rivi.Aseta_Koodi(sarja);
      rivi.Aseta(SARAKE_SEKTORI, static_cast<unsigned char>(p.Sektori) > ' ' ? p.Sektori : '*');
      rivi.Aseta(SARAKE_PIILOSSA, (p.Liput & VALIAIKAPISTE_PIILOSSA) ? '-' : '+');
      rivi.Aseta(SARAKE_NOPEIN, Aikateksti(p.Nopein, '@').c_str());
      rivi.Aseta(SARAKE_MATKA, Muotoile(" %3d.%03d ", p.Matka / 1000, p.Matka % 1000).c_str());
      if (p.Liput & VALIAIKAPISTE_VAIHTO) rivi.Aseta(SARAKE_VAIHTO, '*');
      rivi.Aseta(SARAKE_HITAIN, Aikateksti(p.Hitain, '@').c_str());
      for (int k = 0; k < 4 && p.Kanavat[k] != 0; ++k) rivi.Aseta(SARAKE_KANAVAT + k, static_cast<char>(p.Kanavat[k]));
      rivi.Aseta(SARAKE_PISTENUMERO, Muotoile("%02d,", p.Numero).c_str());
      rivi.Lisaa(sisalto);
      ++rivit;
    }
  }
  return rivit;
}

int Kirjoita_Ammuntapaikat(std::string& sisalto) {
  int rivit = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s)) continue;
    const Sarja& sarja = sarjat[s];
    if (sarja.Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT || sarja.Ammuntapaikat == nullptr) continue;
    for (int i = 0; i < AMMUNTAPAIKKARIVEJA; ++i) {
      const Ammuntapaikka& p = sarja.Ammuntapaikat[i];
      if (p.Matka == MAALIMATKA) break;
      Rivi rivi('b');
      rivi.Aseta_Koodi(sarja);
      rivi.Aseta(SARAKE_NOPEIN, Aikateksti(p.Sakko * 1000u, '=').c_str());
      rivi.Aseta(SARAKE_MATKA, Muotoile(" %3d.%02d %s", p.Matka / 1000, p.Matka % 1000 / 10, "km").c_str());
      rivi.Aseta(SARAKE_PAIKAN_KOODI, p.Koodi);
      rivi.Lisaa(sisalto);
      ++rivit;
    }
  }
  return rivit;
}

void Kirjoita_Aikatietue(std::string& sisalto, const Sarja& sarja, const Kilpailija& k, const Aikatietue& t) {
  const char tyyppi = Isoksi(static_cast<char>(t.Tyyppi));
  Rivi rivi(tyyppi);
  rivi.Aseta_Koodi(sarja);
  rivi.Aseta(SARAKE_NUMERO, Muotoile("%d ", k.Bib).c_str());
  if (tyyppi >= 'B' && tyyppi <= 'V') {
    std::string arvo;
    if (tyyppi == AT_OHILAUKAUKSET) {
      // Counts are 16 bits wherever they are read; more would not fit the time column.
      arvo = Aikateksti((t.Arvo & 0xFFFFu) * 1000u, '?');
    } else {
      arvo = Aikateksti(t.Arvo, tyyppi == AT_SAKKOKIERROS ? '=' : '@');
    }
    rivi.Aseta(SARAKE_ARVO, arvo.c_str());
    switch (tyyppi) {
      case AT_OHILAUKAUKSET:
      case AT_SAKKOKIERROS:
      case AT_VALIAIKA:
        rivi.Aseta(SARAKE_AVAIN, Muotoile(" %3d.%03d", t.Avain / 1000, t.Avain % 1000).c_str());
        break;
      case AT_KIERROS:
      case AT_ASEMASAKKO:
      case AT_ASEMALLE:
      case AT_SEKTORIN_ALKU:
      case AT_SEKTORIN_LOPPU:
      case AT_ASEMALTA:
        rivi.Aseta(SARAKE_AVAIN, Muotoile(" %4d", t.Avain).c_str());
        break;
      case AT_RASTI:
        rivi.Aseta(SARAKE_AVAIN, Muotoile(" %3d.", t.Avain).c_str());
        break;
      default:
        break;
    }
    if (k.Legno > 0) rivi.Aseta(SARAKE_OSUUS, Muotoile("%d", k.Legno).c_str());
  }
  rivi.Lisaa(sisalto);
}

int Kirjoita_Kilpailijat(std::string& sisalto) {
  int rivit = 0;
  const int n = Sarjojen_Maara();
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr) break;
    if (k->ClassID < 1 || k->ClassID > n || !Sarja_Kelpaa(k->ClassID)) continue;
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
      Kirjoita_Aikatietue(sisalto, sarjat[k->ClassID], *k, *t);
      ++rivit;
    }
  }
  return rivit;
}

// ---- Reading -------------------------------------------------------------------------

// A line copied onto blanks: a field past the end of a short line reads as
// blank, never as what a longer line before it left there.
struct Luettu_Rivi {
  char t[RIVIN_TILA];
  int pituus;
};

void Tayta(Luettu_Rivi& rivi, const char* teksti, int pituus) {
  std::memset(rivi.t, ' ', sizeof rivi.t - 1);
  rivi.t[sizeof rivi.t - 1] = '\0';
  if (pituus < 0) pituus = 0;
  if (pituus > RIVIN_TILA - 1) pituus = RIVIN_TILA - 1;
  if (teksti != nullptr) {
    for (int i = 0; i < pituus && teksti[i] != '\0'; ++i) rivi.t[i] = teksti[i];
  }
  rivi.pituus = pituus;
}

// The next line into the buffer without its line end; false at the end of
// the file. A line longer than any we write is read to its end and given
// empty. A NUL byte ends the text, not the line: the next line stays whole.
bool Lue_Rivi(std::FILE* tiedosto, char (&puskuri)[PISIN_RIVI + 2], int* pituus) {
  int merkki = std::fgetc(tiedosto);
  if (merkki == EOF) return false;
  int n = 0;
  bool liian_pitka = false;
  for (; merkki != EOF && merkki != '\n'; merkki = std::fgetc(tiedosto)) {
    if (n <= PISIN_RIVI)
      puskuri[n++] = static_cast<char>(merkki);
    else
      liian_pitka = true;
  }
  while (n > 0 && puskuri[n - 1] == '\r') --n;
  if (liian_pitka || n > PISIN_RIVI) n = 0;
  puskuri[n] = '\0';
  *pituus = n;
  return true;
}

// Columns eka..loppu-1 as a text.
std::string Sarakkeet(const char* rivi, int eka, int loppu) { return std::string(rivi + eka, rivi + loppu); }

std::int32_t Aika_Sarakkeista(const char* rivi, int eka, int loppu, char tarkkuus) {
  return Lue_Aika_Tekstista(Sarakkeet(rivi, eka, loppu).c_str(), tarkkuus);
}

// Kilometres with decimals as rounded metres.
std::int32_t Kilometrit_Metreina(const char* rivi, int eka, int loppu) {
  std::string teksti = Sarakkeet(rivi, eka, loppu);
  const double km = Lue_Desimaaliluku(teksti.data());
  if (!(km > -2000000.0 && km < 2000000.0)) return 0;
  return static_cast<std::int32_t>(std::lround(km * 1000.0));
}

int Sarja_Rivilta(const char* rivi) {
  char koodi[KOODIN_LEVEYS + 1];
  std::memcpy(koodi, rivi + SARAKE_KOODI, KOODIN_LEVEYS);
  koodi[KOODIN_LEVEYS] = '\0';
  return Etsi_Sarja_Koodilla(koodi);
}

bool Valiaikakanava(unsigned char merkki) {
  return merkki > ' ' && merkki != ',' && merkki != '.';
}

// A channel not yet among the split-time channels goes to the first free
// place of the list, and the settings are saved with it.
void Lisaa_Valiaikakanavaksi(char kanava) {
  constexpr int pituus = static_cast<int>(sizeof Valiaikakohta_Portti);
  if (Kanava_Listassa(Valiaikakohta_Portti, kanava, pituus)) return;
  for (int i = 0; i < pituus; ++i) {
    if (static_cast<unsigned char>(Valiaikakohta_Portti[i]) < 33) {
      Valiaikakohta_Portti[i] = kanava;
      asetukset_tallessa = 0;
      return;
    }
  }
}

// Up to four channels from the text into the point; the rest of its
// channel bytes are cleared. The number read.
int Lue_Pisteen_Kanavat(Valiaikapiste& piste, const char* teksti) {
  int n = 0;
  for (; n < 4 && Valiaikakanava(static_cast<unsigned char>(teksti[n])); ++n) {
    piste.Kanavat[n] = static_cast<unsigned char>(teksti[n]);
    Lisaa_Valiaikakanavaksi(teksti[n]);
  }
  for (int i = n; i < 4; ++i) piste.Kanavat[i] = 0;
  return n;
}

void Nosta_Pisteiden_Maara(Sarja& s, int indeksi) {
  if (s.Intermedpoints < indeksi + 1) s.Intermedpoints = static_cast<std::uint8_t>(indeksi + 1);
  if (s.Intermedpoints >= VALIAIKAPISTERIVEJA) s.Intermedpoints = 0;
}

// Shooting misses and penalty loops are kept in classes of record type 2;
// another type's tail at the same bytes would be read as their table.
void Aika_Ja_Sakot_Sarjaksi(Sarja& s) {
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) return;
  std::memset(s.Lajiosa, 0, sizeof s.Lajiosa);
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
}

// 'a' and 'v': a bound and the channels of a split point of an older file.
// 1 applied, 0 not, or VALIAIKARIVI_MATKA_EI_KELPAA.
int Lue_Vanha_Pisterivi(int sarja, const char* rivi, bool nopein) {
  if (sarja < 1) return 0;
  const std::int32_t matka = Kilometrit_Metreina(rivi, SARAKE_MATKA, SARAKE_SULKU);
  if (matka < 0 || matka >= MAALIMATKA) return VALIAIKARIVI_MATKA_EI_KELPAA;
  const int i = Lisaa_Valiaikapiste(sarja, matka, 1);
  if (i < 0 || i >= VALIAIKAPISTERIVEJA) return 0;
  Sarja& s = sarjat[sarja];
  Valiaikapiste& p = s.IntermedTable[i];
  const std::int32_t aika = Aika_Sarakkeista(rivi, SARAKE_NOPEIN, SARAKE_MATKA + 1, '?');
  (nopein ? p.Nopein : p.Hitain) = static_cast<std::uint32_t>(aika);
  if (const char* sulku = std::strchr(rivi + SARAKE_SULKU, '(')) Lue_Pisteen_Kanavat(p, sulku + 1);
  Nosta_Pisteiden_Maara(s, i);
  return 1;
}

// 'b': a shooting place.
bool Lue_Ammuntarivi(int sarja, const char* rivi, int versio) {
  if (sarja < 1) return false;
  Sarja& s = sarjat[sarja];
  Aika_Ja_Sakot_Sarjaksi(s);
  s.Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  const int i = Lisaa_Ammuntapaikka(sarja, Kilometrit_Metreina(rivi, SARAKE_MATKA, SARAKE_MATKA + 10), 1);
  if (i < 0 || i >= AMMUNTAPAIKKARIVEJA) return false;
  Ammuntapaikka& p = s.Ammuntapaikat[i];
  std::int32_t sakko = 0;
  char koodi = 'P';
  bool perusarvoksi = true;
  if (versio >= 1 && versio <= 8) {
    sakko = Aika_Sarakkeista(rivi, SARAKE_NOPEIN, SARAKE_MATKA + 1, '?') / 1000;
  } else {
    sakko = Lue_Sekunnit_Tekstista(Sarakkeet(rivi, SARAKE_NOPEIN, SARAKE_MATKA + 1).c_str());
    perusarvoksi = (s.LiputD & SARJA_D_SAKON_ARVO_VAIHTELEE) == 0;
    if (static_cast<unsigned char>(rivi[SARAKE_PAIKAN_KOODI]) > ' ') koodi = rivi[SARAKE_PAIKAN_KOODI];
  }
  if (sakko < 0) sakko = 0;
  if (sakko > 255) sakko = 255;
  p.Sakko = static_cast<std::uint8_t>(sakko);
  p.Koodi = koodi;
  if (perusarvoksi && s.PenaltyBaseValue < sakko) s.PenaltyBaseValue = static_cast<std::uint16_t>(sakko);
  if (s.ClassPenaltyPoints < i + 1) s.ClassPenaltyPoints = static_cast<std::int16_t>(i + 1);
  return true;
}

// 'c' and 'i': the class's slowest and fastest accepted lap times.
bool Lue_Kierrosraja(int sarja, const char* rivi, bool hitain) {
  if (sarja < 1) return false;
  const auto aika = static_cast<std::uint32_t>(Aika_Sarakkeista(rivi, SARAKE_NOPEIN, SARAKE_MATKA + 1, '?'));
  (hitain ? sarjat[sarja].SlowestLap : sarjat[sarja].FastestLap) = aika;
  return true;
}

bool Kilpailijarivi(char tyyppi) { return std::strchr("BCDGILMORV", tyyppi) != nullptr && tyyppi != '\0'; }

// What the lines of a file may reach: everything when the race is opened;
// only the records and classes a merge just brought in when another race's
// file is read into this one.
struct Rivien_Kohteet {
  const std::vector<std::int16_t>* karsinat = nullptr;  // null: any competitor
  const std::vector<char>* sarjat = nullptr;            // null: any class; else non-zero by class index
};

bool Sarja_Kohteena(const Rivien_Kohteet& kohteet, int sarja) {
  if (kohteet.sarjat == nullptr) return true;
  return sarja >= 0 && static_cast<std::size_t>(sarja) < kohteet.sarjat->size() && (*kohteet.sarjat)[sarja] != 0;
}

// Among the given slots, as Etsi_Osuus_Sarjasta_Numerolla among all: the
// record of the class and bib with the leg, else the first of the class and bib.
int Etsi_Kohteista(const std::vector<std::int16_t>& karsinat, int sarja, int numero, int osuus) {
  int ensimmainen = -1;
  for (const std::int16_t karsina : karsinat) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID != sarja || k->Bib != numero) continue;
    if (k->Legno == osuus) return karsina;
    if (ensimmainen < 0) ensimmainen = karsina;
  }
  return ensimmainen;
}

int Kayta_Kilpailijarivi(int karsina, int sarja, Luettu_Rivi& rivi);

// One line of the file: 1 when it named something that was applied, 0 when
// not, VALIAIKARIVI_MATKA_EI_KELPAA when its distance is no distance.
int Kayta_Rivi(Luettu_Rivi& rivi, int versio, const Rivien_Kohteet& kohteet) {
  char* t = rivi.t;
  const char tyyppi = t[0];
  if (Kilpailijarivi(tyyppi)) {
    // Version 8 had three columns less before the bib.
    if (versio == 8) {
      std::memmove(t + 7 + VERSIO8_SIIRTO, t + 7, static_cast<std::size_t>(RIVIN_TILA - 1 - 7 - VERSIO8_SIIRTO));
      std::memset(t + 7, ' ', VERSIO8_SIIRTO);
      rivi.pituus += VERSIO8_SIIRTO;
    }
    const int sarja = Sarja_Rivilta(t);
    if (sarja < 1) return 0;
    int tulos = -1;
    if (kohteet.karsinat == nullptr) {
      tulos = Lue_Valiaikarivi(sarja, t, rivi.pituus);
    } else {
      // Misses and penalty loops would turn a class of this race that keeps
      // none into one that does, over its own sport settings.
      const bool sakkorivi = tyyppi == AT_OHILAUKAUKSET || tyyppi == AT_SAKKOKIERROS;
      if (sakkorivi && !Sarja_Kohteena(kohteet, sarja) &&
          sarjat[sarja].Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT)
        return 0;
      const int karsina =
          Etsi_Kohteista(*kohteet.karsinat, sarja, std::atoi(t + SARAKE_NUMERO), std::atoi(t + SARAKE_OSUUS));
      if (karsina >= 0) tulos = Kayta_Kilpailijarivi(karsina, sarja, rivi);
    }
    if (tulos == VALIAIKARIVI_MATKA_EI_KELPAA) return tulos;
    return tulos >= 0 ? 1 : 0;
  }
  const int sarja = Sarja_Rivilta(t);
  if (!Sarja_Kohteena(kohteet, sarja)) return 0;
  switch (tyyppi) {
    case 'T': {
      if (sarja < 1) return 0;
      if (Lue_Pisterivi(sarja, t, rivi.pituus) == VALIAIKARIVI_MATKA_EI_KELPAA) return VALIAIKARIVI_MATKA_EI_KELPAA;
      return 1;
    }
    case 'a':
    case 'v':
      return Lue_Vanha_Pisterivi(sarja, t, tyyppi == 'a');
    case 'b':
      return Lue_Ammuntarivi(sarja, t, versio) ? 1 : 0;
    case 'c':
    case 'i':
      return Lue_Kierrosraja(sarja, t, tyyppi == 'c') ? 1 : 0;
    default:
      return 0;
  }
}

// A line whose distance is no distance is left out, and the log tells which
// line it was, with its text as the file has it, so that nothing the operator
// wrote is lost unseen.
void Kirjaa_Hylatty_Rivi(int rivinumero, const char* teksti, int pituus) {
  char rivi[PISIN_RIVI + 64];
  std::snprintf(rivi, sizeof rivi, "rivi %d: matka ei kelpaa, rivi ohitettu: %.*s", rivinumero, pituus, teksti);
  Kirjoita_Lokiin("Väliaikatiedosto:", rivi);
}

}  // namespace

int Kirjoita_Valiaikatiedosto(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!Valiaikatiedoston_Polku(kisatiedosto, polku)) return VALIAIKATIEDOSTO_EI_ONNISTUNUT;
  if (sarjat == nullptr || kilpailijat == nullptr) return -1;
  std::string sisalto;
  int rivit = Kirjoita_Pisteet(sisalto);
  rivit += Kirjoita_Ammuntapaikat(sisalto);
  rivit += Kirjoita_Kilpailijat(sisalto);
  // A race without split data has no file: an old one would come back at the next opening.
  if (rivit == 0) {
    DeleteFile(polku);
    return -1;
  }
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return VALIAIKATIEDOSTO_EI_ONNISTUNUT;
  tiedosto.Kirjoita(sisalto.data(), sisalto.size());
  return tiedosto.Valmis() ? rivit : VALIAIKATIEDOSTO_EI_ONNISTUNUT;
}

namespace {

int Lue_Valiaikarivit(std::FILE* tiedosto, int versio, const Rivien_Kohteet& kohteet) {
  int kaytetty = 0;
  char puskuri[PISIN_RIVI + 2];
  int pituus = 0;
  Luettu_Rivi rivi;
  int rivinumero = 0;
  while (Lue_Rivi(tiedosto, puskuri, &pituus)) {
    ++rivinumero;
    if (pituus + 1 < LYHIN_RIVI) continue;
    Tayta(rivi, puskuri, pituus);
    const int tulos = Kayta_Rivi(rivi, versio, kohteet);
    if (tulos == VALIAIKARIVI_MATKA_EI_KELPAA) Kirjaa_Hylatty_Rivi(rivinumero, puskuri, pituus);
    if (tulos > 0) ++kaytetty;
  }
  return kaytetty;
}

using Tiedosto = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Tiedosto Avaa_Valiaikatiedosto(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!Valiaikatiedoston_Polku(kisatiedosto, polku) || sarjat == nullptr || kilpailijat == nullptr)
    return Tiedosto(nullptr, &std::fclose);
  return Tiedosto(std::fopen(polku, "r"), &std::fclose);
}

}  // namespace

int Lue_Valiaikatiedosto(const char* kisatiedosto, int versio) {
  Tiedosto tiedosto = Avaa_Valiaikatiedosto(kisatiedosto);
  if (!tiedosto) return 0;
  Vapauta_Valiaikamuisti(1);
  Tyhjenna_Tunnistelista();
  return Lue_Valiaikarivit(tiedosto.get(), versio, Rivien_Kohteet{});
}

int Lue_Yhdistetyn_Kisan_Valiajat(const char* kisatiedosto, const std::vector<std::int16_t>& karsinat,
                                  const std::vector<char>& uudet_sarjat) {
  Tiedosto tiedosto = Avaa_Valiaikatiedosto(kisatiedosto);
  if (!tiedosto) return 0;
  return Lue_Valiaikarivit(tiedosto.get(), KISAVERSIO_NYKYINEN, Rivien_Kohteet{&karsinat, &uudet_sarjat});
}

int Lue_Valiaikarivi(int sarja, char* teksti, int pituus) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || teksti == nullptr) return -1;
  Luettu_Rivi rivi;
  Tayta(rivi, teksti, pituus);
  const char* t = rivi.t;
  const int karsina = Etsi_Osuus_Sarjasta_Numerolla(sarja, std::atoi(t + SARAKE_NUMERO), std::atoi(t + SARAKE_OSUUS));
  if (karsina < 0) return -1;
  return Kayta_Kilpailijarivi(karsina, sarja, rivi);
}

namespace {

// The line's value applied to the competitor of the slot; the slot, or
// VALIAIKARIVI_MATKA_EI_KELPAA.
int Kayta_Kilpailijarivi(int karsina, int sarja, Luettu_Rivi& rivi) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || Kilpailija_Paikassa(karsina) == nullptr) return -1;
  const char* t = rivi.t;
  Kilpailija& k = *kilpailijat[karsina];

  // The value ends where the key begins; a '+' before a miss count adds it.
  std::string arvo = Sarakkeet(t, SARAKE_ARVO, SARAKE_AVAIN);
  const std::size_t plus = arvo.find('+');
  if (plus != std::string::npos) arvo[plus] = ' ';
  const std::int32_t matka = Lue_Matka_Metreina(t, SARAKE_AVAIN, AVAIMEN_LOPPU);
  const int luku = std::atoi(t + SARAKE_AVAIN);
  const char tyyppi = t[0];
  if (matka == MATKA_VIRHEELLINEN && tyyppi != '\0' && std::strchr("BDGIOV", tyyppi) != nullptr) {
    return VALIAIKARIVI_MATKA_EI_KELPAA;
  }
  switch (tyyppi) {
    case AT_OHILAUKAUKSET: {
      Aika_Ja_Sakot_Sarjaksi(sarjat[sarja]);
      const std::int32_t aika = Lue_Aika_Tekstista(arvo.c_str(), '@');
      if (aika >= 0) {
        const int summa = Aseta_Sakkotietue(karsina, matka, static_cast<std::uint32_t>(aika / 1000),
                                            plus != std::string::npos);
        if (summa >= 0) k.Penalties_got = static_cast<std::uint8_t>(summa);
      } else {
        if (matka != 0) Poista_Aikatietueet(karsina, matka, AT_OHILAUKAUKSET);
        k.Penalties_got = static_cast<std::uint8_t>(Sakkojen_Summa(karsina));
      }
      break;
    }
    case AT_KIERROS: {
      const std::int32_t aika = Lue_Aika_Tekstista(arvo.c_str(), '@');
      if (aika != 0) {
        if (Aseta_Aikatietue(karsina, luku, static_cast<std::uint32_t>(aika), AT_KIERROS) >= 0 && k.Rounds < luku) {
          k.Rounds = static_cast<std::uint16_t>(luku);
        }
      } else if (luku != 0) {
        Poista_Aikatietueet(karsina, luku, AT_KIERROS);
        if (k.Rounds == luku) --k.Rounds;
      }
      break;
    }
    case AT_ASEMASAKKO:
    case AT_ASEMALLE:
    case AT_ASEMALTA:
    case AT_VALIAIKA: {
      const std::int32_t aika = Lue_Aika_Tekstista(arvo.c_str(), '@');
      if (aika != 0) {
        Aseta_Aikatietue(karsina, matka, static_cast<std::uint32_t>(aika), tyyppi);
      } else if (matka != 0) {
        Poista_Aikatietueet(karsina, matka, tyyppi);
      }
      break;
    }
    case AT_SAKKOKIERROS: {
      Aika_Ja_Sakot_Sarjaksi(sarjat[sarja]);
      const std::int32_t aika = Lue_Aika_Tekstista(arvo.c_str(), '=');
      if (aika != 0) {
        if (Aseta_Sakkokierros(karsina, matka, static_cast<std::uint32_t>(aika)) >= 0) {
          k.Penalties_done = static_cast<std::uint8_t>(Kierretyt_Sakkokierrokset(karsina, 0));
        }
      } else if (matka != 0) {
        Poista_Aikatietueet(karsina, matka, AT_SAKKOKIERROS);
      }
      break;
    }
    case AT_SEKTORIN_ALKU:
    case AT_SEKTORIN_LOPPU:
    case AT_RASTI: {
      const std::int32_t aika = Lue_Aika_Tekstista(arvo.c_str(), '@');
      if (aika != 0) {
        if (Aseta_Aikatietue(karsina, luku, static_cast<std::uint32_t>(aika), tyyppi) >= 0 &&
            tyyppi == AT_SEKTORIN_LOPPU && k.Parts < luku) {
          k.Parts = static_cast<std::uint16_t>(luku);
        }
      } else if (luku != 0) {
        Poista_Aikatietueet(karsina, luku, tyyppi);
      }
      break;
    }
    default:
      break;
  }
  ++muutoslaskuri;
  return karsina;
}

}  // namespace

int Lue_Pisterivi(int sarja, char* teksti, int pituus) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || teksti == nullptr) return -1;
  Luettu_Rivi rivi;
  Tayta(rivi, teksti, pituus);
  const char* t = rivi.t;
  // The finish and beyond are no split points; anything below fits the
  // distance columns when written again.
  const std::int32_t matka = Lue_Matka_Metreina(t, SARAKE_MATKA, SARAKE_MATKA + 9);
  if (matka < 0 || matka >= MAALIMATKA) return VALIAIKARIVI_MATKA_EI_KELPAA;
  const int i = Lisaa_Valiaikapiste(sarja, matka, 1);
  if (i < 0 || i >= VALIAIKAPISTERIVEJA) return -1;
  Sarja& s = sarjat[sarja];
  Valiaikapiste& p = s.IntermedTable[i];
  p.Sektori = static_cast<unsigned char>(t[SARAKE_SEKTORI]) > ' ' ? t[SARAKE_SEKTORI] : '*';
  p.Liput = 0;
  if (t[SARAKE_PIILOSSA] == '-') p.Liput |= VALIAIKAPISTE_PIILOSSA;
  if (t[SARAKE_VAIHTO] == '*') p.Liput |= VALIAIKAPISTE_VAIHTO;
  p.Nopein = static_cast<std::uint32_t>(Aika_Sarakkeista(t, SARAKE_NOPEIN, SARAKE_MATKA, '?'));
  p.Hitain = static_cast<std::uint32_t>(Aika_Sarakkeista(t, SARAKE_HITAIN, SARAKE_KANAVAT - 1, '?'));
  if (Lue_Pisteen_Kanavat(p, t + SARAKE_KANAVAT) == 0) return -1;
  p.Numero = 0;
  if (rivi.pituus > SARAKE_PISTENUMERO + 1 && (s.LiputA & SARJA_A_ON_FIS_SARJA)) {
    p.Numero = static_cast<std::uint8_t>(std::atoi(t + SARAKE_PISTENUMERO));
  }
  Nosta_Pisteiden_Maara(s, i);
  return 0;
}
