#include "splits/yleisurheilurivit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classes/kommentit.h"
#include "racedata/asetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/nimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "results/sivuotsikot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "splits/korkeushypyt.h"
#include "sports/yritykset.h"

namespace {

constexpr int KORKEUS_MASKI = 0x3FF;
constexpr int NOUSU_ENINTAAN = 63;  // six bits above the height
// The bar heights of a line: 28 columns of four from column 8 fit in 150.
constexpr int KORKEUKSIA_RIVILLA = 28;
// Team members looked up for a relay-running line.
constexpr int JASENIA_ENINTAAN = 16;


// Columns of the athletics line.
constexpr int NIMEN_SARAKE = 5;
constexpr int VIESTIAJAN_SARAKE = 29;
constexpr int JASENTEN_SARAKE = 44;
constexpr int JASENTEN_VALI = 20;
constexpr int MAAN_SARAKE = 45;
constexpr int AJAN_SARAKE = 57;
constexpr int TULOKSEN_SARAKE = 63;
constexpr int KORKEUDEN_SARAKE = 64;
constexpr int TILAN_SARAKE = 65;
constexpr int TUULEN_SARAKE = 71;
constexpr int KORKEUKSIEN_SARAKE = 8;
constexpr int YRITYSTEN_SARAKE = 10;
constexpr int HYPYN_KENTTA = 6;
constexpr int HEITON_KENTTA = 7;

int Korkeus(std::uint16_t pari) { return pari & KORKEUS_MASKI; }
int Nousu(std::uint16_t pari) { return pari >> 10; }
std::uint16_t Pari(int korkeus, int nousu) { return static_cast<std::uint16_t>(korkeus | nousu << 10); }

// The class of the line: the list's class, else the competitor's own.
int Rivin_Luokka(int sarja, const Kilpailija& k) {
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) return sarja;
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? k.ClassID : 0;
}

const Kilpailija* Kaytossa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID > 0 ? k : nullptr;
}

// The attempt count of the competitor's class.
int Yrityksia(const Kilpailija& k) {
  if (k.ClassID < 1 || !Sarja_Kelpaa(k.ClassID)) return 0;
  return Tulosyrityksia(sarjat[k.ClassID]);
}

void Tyhjenna(char* rivi) { std::memset(rivi, ' ', LISTARIVIN_LEVEYS); }

void Sijoita(char* rivi, int sarake, const char* teksti) {
  Sijoita_Listariville(rivi, sarake, teksti, static_cast<int>(std::strlen(teksti)));
}

// A record field as text at the column (the field's width, blanks after the text).
void Sijoita_Kentta(char* rivi, int sarake, const char* kentta, int koko) {
  char teksti[40];
  // Only the returned length is text: skipped leading blanks leave the end unwritten.
  const int n = Kentta_Tekstiksi(teksti, kentta, std::min<int>(koko, sizeof teksti));
  Sijoita_Listariville(rivi, sarake, teksti, n);
}

// Writes the line out and leaves it blank for the next.
void Kirjoita(int tuloste, char* rivi) {
  Tulosta_Listarivi(tuloste, rivi);
  Tyhjenna(rivi);
}

// The printed statistics lines' "+1,2" or "-0,3".
int Tuuli_Pilkulla(char* teksti, std::size_t koko, int tuuli, const char* loppu) {
  const int arvo = std::abs(tuuli);
  return std::snprintf(teksti, koko, "%c%d,%1d%s", tuuli < 0 ? '-' : '+', arvo / 10, arvo % 10, loppu);
}

// Metres and centimetres "%4d,%02d" of a result in cm.
void Sijoita_Metrit(char* rivi, int sarake, std::int32_t tulos) {
  const int cm = std::max<std::int32_t>(tulos, 0);
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%4d,%02d", cm / 100, cm % 100);
  Sijoita(rivi, sarake, teksti);
}

// The attempts in fields from column 10: a pass '-' and a foul 'X' three
// places before the field's end, a result "m,cm" and two blanks. The metres
// of a throw get two places, so its fields are one wider.
void Sijoita_Yritykset(char* rivi, const Kilpailija& k, int leveys) {
  const int yrityksia = Yrityksia(k);
  for (int n = 1; n <= yrityksia; ++n) {
    const Yritys y = Anna_Yritys(k, n);
    char teksti[24];
    std::memset(teksti, ' ', static_cast<std::size_t>(leveys));
    teksti[leveys] = '\0';
    if (y.merkki == MERKKI_OHITETTU) teksti[leveys - 3] = '-';
    if (y.merkki == MERKKI_RIKKO) teksti[leveys - 3] = 'X';
    if (y.merkki == MERKKI_ONNISTUI)
      std::snprintf(teksti, sizeof teksti, "%*d,%02d  ", leveys - 5, y.tulos / 100, y.tulos % 100);
    Sijoita(rivi, YRITYSTEN_SARAKE + leveys * (n - 1), teksti);
  }
}

// Horizontal jumps: the result, the wind of the attempt that gave it, then
// lines of the attempts and of their winds.
void Hyppyrivit(char* rivi, const Kilpailija& k, int tuloste) {
  const int yrityksia = Yrityksia(k);
  Sijoita_Metrit(rivi, TULOKSEN_SARAKE, k.Totaltime);
  for (int n = 1; n <= yrityksia; ++n) {
    const Yritys y = Anna_Yritys(k, n);
    if (y.merkki == MERKKI_ONNISTUI && y.tulos == k.Totaltime) {
      char tuuli[24];
      Tuuli_Pilkulla(tuuli, sizeof tuuli, y.tuuli, "");
      Sijoita(rivi, TUULEN_SARAKE, tuuli);
      break;
    }
  }
  Kirjoita(tuloste, rivi);
  Sijoita_Yritykset(rivi, k, HYPYN_KENTTA);
  Kirjoita(tuloste, rivi);
  for (int n = 1; n <= yrityksia; ++n) {
    const Yritys y = Anna_Yritys(k, n);
    if (y.merkki != MERKKI_ONNISTUI) continue;
    char tuuli[24];
    Tuuli_Pilkulla(tuuli, sizeof tuuli, y.tuuli, "     ");
    Sijoita(rivi, YRITYSTEN_SARAKE + HYPYN_KENTTA * (n - 1), tuuli);
  }
}

// Throws: the result, then a line of the attempts.
void Heittorivit(char* rivi, const Kilpailija& k, int tuloste) {
  Sijoita_Metrit(rivi, TULOKSEN_SARAKE, k.Totaltime);
  Kirjoita(tuloste, rivi);
  Sijoita_Yritykset(rivi, k, HEITON_KENTTA);
}

// Vertical jumps: the height, a line of the class's heights, then the
// competitor's marks under them.
void Rimarivit(char* rivi, int luokka, int karsina, const Kilpailija& k, int tuloste) {
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%6d", static_cast<int>(k.Totaltime));
  Sijoita(rivi, KORKEUDEN_SARAKE, teksti);
  Kirjoita(tuloste, rivi);
  int korkeudet[KORKEUKSIA_RIVILLA], maarat[KORKEUKSIA_RIVILLA];
  const int maara = Keraa_Sarjan_Korkeudet(luokka, korkeudet, maarat, KORKEUKSIA_RIVILLA, nullptr);
  for (int j = 0; j < maara; ++j) {
    std::snprintf(teksti, sizeof teksti, " %03d", korkeudet[j]);
    Sijoita(rivi, KORKEUKSIEN_SARAKE + 4 * j, teksti);
  }
  Kirjoita(tuloste, rivi);
  static constexpr char MERKIT[] = {' ', '-', 'X', 'O'};
  for (int j = 0; j < maara; ++j) {
    char merkit[4] = {' ', ' ', ' ', '\0'};
    bool yritti = false;
    for (int y = 1; y <= 3; ++y) {
      const int merkki = Yritysmerkki(karsina, korkeudet[j], y);
      if (merkki < 0) continue;
      yritti = true;
      merkit[y - 1] = MERKIT[merkki & 3];
    }
    std::snprintf(teksti, sizeof teksti, " %s", yritti ? merkit : "   ");
    Sijoita(rivi, KORKEUKSIEN_SARAKE + 4 * j, teksti);
  }
}

// Relay running: the time and the names of the other members of the team.
void Viestirivi(char* rivi, int karsina, const Kilpailija& k) {
  char aika[24];
  Aika_Pistemuotoon(aika, k.Totaltime, '?');
  Sijoita(rivi, VIESTIAJAN_SARAKE, aika);
  std::int16_t jasenet[JASENIA_ENINTAAN + 1];
  const int maara = std::clamp(Hae_Joukkueen_Jasenet(karsina, jasenet, JASENIA_ENINTAAN, 0, false), 0,
                               JASENIA_ENINTAAN);
  int sarake = JASENTEN_SARAKE;
  for (int j = 0; j < maara && sarake < LISTARIVIN_LEVEYS; ++j) {
    if (jasenet[j] == karsina) continue;
    const Kilpailija* jasen = Kaytossa(jasenet[j]);
    if (jasen == nullptr) continue;
    char nimi[sizeof jasen->Name + 1];
    Sijoita_Listariville(rivi, sarake, nimi, Kentta_Tekstiksi(nimi, jasen->Name, sizeof jasen->Name));
    sarake += JASENTEN_VALI;
  }
}

// An attempt of the tab and column texts: 0 none, 1 pass, 2 foul, 3 result.
template <typename Teksti>
int Yritykset_Tekstiksi(int karsina, char* teksti, Teksti&& muotoile) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return 0;
  int pituus = 0;
  const int yrityksia = Yrityksia(*k);
  for (int n = 1; n <= yrityksia; ++n) {
    const Yritys y = Anna_Yritys(*k, n);
    const int kirjoitettu = muotoile(teksti + pituus, static_cast<std::size_t>(YRITYSTEKSTIN_PITUUS - pituus), y);
    pituus = std::min(pituus + std::max(kirjoitettu, 0), YRITYSTEKSTIN_PITUUS - 1);
  }
  return pituus;
}

}  // namespace

int Aseta_Nostoraja(int sarja, int korkeus, int nousu) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return -1;
  if (korkeus < 1 || korkeus > KORKEUS_MASKI || nousu < 0 || nousu > NOUSU_ENINTAAN) return -1;
  std::uint16_t* suunnitelma = sarjat[sarja].Nostosuunnitelma;
  int i = 0;
  while (i < NOSTORAJOJA && Korkeus(suunnitelma[i]) != 0 && Korkeus(suunnitelma[i]) < korkeus) ++i;
  // All eight pairs lie below the height: a ninth has no place in the plan.
  if (i == NOSTORAJOJA) return -1;
  if (i > 0 && Korkeus(suunnitelma[i]) != korkeus) {
    const int edellinen = Korkeus(suunnitelma[i - 1]);
    const int askel = Nousu(suunnitelma[i - 1]);
    // A pair without a step gives no raise sequence to align to.
    if (askel > 0) korkeus -= (korkeus - edellinen) % askel;
    // Aligned onto the pair before: that pair's step changes, no second pair of one height.
    if (korkeus == edellinen) --i;
  }
  if (Korkeus(suunnitelma[i]) != korkeus) {
    for (int j = NOSTORAJOJA - 1; j > i; --j) suunnitelma[j] = suunnitelma[j - 1];
  }
  suunnitelma[i] = Pari(korkeus, nousu);
  ++muutoslaskuri;
  return i;
}

int Tee_Tulosrivi_Puolipisteilla(int sarja, int kilpailija, char* rivi, int sija) {
  if (rivi == nullptr) return 0;
  Tyhjenna(rivi);
  const Kilpailija* k = Kaytossa(kilpailija);
  if (k == nullptr) return 0;
  const bool ei_lopputulosta = (k->Flags & TILA_EI_LOPPUTULOSTA) != 0;
  char teksti[48];
  std::string tulos;
  if (ei_lopputulosta) {
    Tila_Tekstiksi(kilpailija, teksti);
    tulos = teksti;
  } else {
    tulos = std::to_string(sija);
  }
  tulos += ';';

  char nimi[sizeof k->Name];
  std::memcpy(nimi, k->Name, sizeof nimi);
  Poista_Keskinimet(nimi, sizeof nimi);
  Kaanna_Nimen_Jarjestys(nimi, sizeof nimi, 1);
  const int nimen_pituus = Kentta_Tekstiksi(teksti, nimi, sizeof nimi);
  std::replace(teksti, teksti + nimen_pituus, ' ', ';');
  tulos.append(teksti, static_cast<std::size_t>(nimen_pituus));
  tulos += ';';

  int n = Kentta_Tekstiksi(teksti, k->Nation, sizeof k->Nation);
  if (n == 0) n = Kentta_Tekstiksi(teksti, k->Clubname, sizeof k->Clubname);
  tulos.append(teksti, static_cast<std::size_t>(n));

  if (!ei_lopputulosta && k->Totaltime >= 1) {
    tulos += ';';
    tulos += Aika_Tekstiksi_Taysi(k->Totaltime, Maali_Tulostustarkkuus);
    const int luokka = Rivin_Luokka(sarja, *k);
    const int kierroksia = sarjat[luokka].TotalLaps;
    if (luokka >= 1 && On_Kierroskisa(luokka) && k->Rounds < kierroksia)
      tulos += ';' + std::to_string(static_cast<int>(k->Rounds) - kierroksia);
  }
  const int pituus = std::min<int>(static_cast<int>(tulos.size()), LISTARIVIN_LEVEYS);
  Sijoita_Listariville(rivi, 0, tulos.data(), pituus);
  return pituus;
}

int Tee_Yleisurheilun_Tulosrivi(int sarja, int kilpailija, int tuloste, char* rivi, int sija) {
  if (rivi == nullptr) return 0;
  Tyhjenna(rivi);
  const Kilpailija* k = Kaytossa(kilpailija);
  if (k == nullptr) return 0;
  const bool ei_lopputulosta = (k->Flags & TILA_EI_LOPPUTULOSTA) != 0;
  char teksti[48];
  if (ei_lopputulosta)
    std::strcpy(teksti, "\t");
  else
    std::snprintf(teksti, sizeof teksti, "%3d.", sija);
  Sijoita(rivi, 0, teksti);
  Sijoita_Kentta(rivi, NIMEN_SARAKE, k->Name, sizeof k->Name);
  Sijoita_Kentta(rivi, MAAN_SARAKE, k->Nation, sizeof k->Nation);
  if (ei_lopputulosta) {
    Tila_Tekstiksi(kilpailija, teksti);
    Sijoita(rivi, TILAN_SARAKE, teksti);
    return Pituus_Ilman_Loppuvalit(rivi, LISTARIVIN_LEVEYS);
  }
  const int luokka = Rivin_Luokka(sarja, *k);
  const int alalaji = luokka >= 1 ? sarjat[luokka].Sporttype_Discipline : 0;
  switch (alalaji) {
    case ALALAJI_VIESTIJUOKSU:
      Viestirivi(rivi, kilpailija, *k);
      break;
    case ALALAJI_AITAJUOKSU:
    case ALALAJI_RATAJUOKSU:
      Aika_Pistemuotoon(teksti, k->Totaltime, '?');
      Sijoita(rivi, AJAN_SARAKE, teksti);
      break;
    case ALALAJI_KOLMILOIKKA:
    case ALALAJI_PITUUSHYPPY:
      Hyppyrivit(rivi, *k, tuloste);
      break;
    case ALALAJI_KORKEUSHYPPY:
    case ALALAJI_SEIVASHYPPY:
      Rimarivit(rivi, luokka, kilpailija, *k, tuloste);
      break;
    case ALALAJI_KEIHAS:
    case ALALAJI_KUULA:
    case ALALAJI_KIEKKO:
    case ALALAJI_MOUKARI:
      Heittorivit(rivi, *k, tuloste);
      break;
    default:
      Aika_Pistemuotoon(teksti, k->Totaltime, '>');
      Sijoita(rivi, AJAN_SARAKE, teksti);
      break;
  }
  return Pituus_Ilman_Loppuvalit(rivi, LISTARIVIN_LEVEYS);
}

int Yritykset_Sarkaimin(int kilpailija, char* teksti) {
  return Yritykset_Tekstiksi(kilpailija, teksti, [](char* t, std::size_t koko, const Yritys& y) {
    switch (y.merkki) {
      case MERKKI_OHITETTU: return std::snprintf(t, koko, "-\t");
      case MERKKI_RIKKO: return std::snprintf(t, koko, "x\t");
      case MERKKI_ONNISTUI: return std::snprintf(t, koko, "%d.%02d\t", y.tulos / 100, y.tulos % 100);
      default: return std::snprintf(t, koko, "\t");
    }
  });
}

int Yritykset_Sarakkeina(int kilpailija, char* teksti) {
  return Yritykset_Tekstiksi(kilpailija, teksti, [](char* t, std::size_t koko, const Yritys& y) {
    switch (y.merkki) {
      case MERKKI_OHITETTU: return std::snprintf(t, koko, "       -");
      case MERKKI_RIKKO: return std::snprintf(t, koko, "       x");
      case MERKKI_ONNISTUI: return std::snprintf(t, koko, " %4d.%02d", y.tulos / 100, y.tulos % 100);
      default: return std::snprintf(t, koko, "        ");
    }
  });
}

Yritys Anna_Yritys(const Kilpailija& k, int n) {
  const std::uint16_t merkkisana = Yrityssana(k, 2 * n - 1);
  // The wind is the signed value above the two mark bits.
  return {Yrityssana(k, 2 * n - 2), merkkisana & 3, static_cast<std::int16_t>(merkkisana) >> 2};
}

int Tuuli_Tekstiksi(char* teksti, int kilpailija, int sarja) {
  const Kilpailija* k = Kaytossa(kilpailija);
  if (teksti == nullptr || k == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  if (s.Sporttype_Family != LAJI_YLEISURHEILU) return 0;
  int tuuli = 0;
  if (s.Sporttype_Discipline == ALALAJI_RATAJUOKSU) {
    tuuli = s.Tuuli;
    // A heat's wind may be kept by the combined class the heat's runners are in.
    for (int i = 1; tuuli == 0 && i <= MaximiSarjat; ++i) {
      if (!Sarja_Kelpaa(i)) continue;
      const Sarja& y = sarjat[i];
      if (Sarjan_Tyyppi(y) != SARJATYYPPI_VIRTUAALI || y.Sporttype_Family != LAJI_YLEISURHEILU ||
          y.Sporttype_Discipline != ALALAJI_RATAJUOKSU || !Kuuluu_Virtuaalisarjaan(i, kilpailija))
        continue;
      tuuli = y.Tuuli;
    }
    if (tuuli == 0) return 0;
  } else if (s.Sporttype_Discipline == ALALAJI_KOLMILOIKKA || s.Sporttype_Discipline == ALALAJI_PITUUSHYPPY) {
    // The wind of the best jump: the first valid attempt of the result.
    bool loytyi = false;
    for (int n = 1; n <= Yrityksia(*k) && !loytyi; ++n) {
      const Yritys y = Anna_Yritys(*k, n);
      if (y.merkki == MERKKI_ONNISTUI && y.tulos == k->Totaltime) tuuli = y.tuuli, loytyi = true;
    }
    if (!loytyi) return 0;
  } else {
    return 0;
  }
  return std::snprintf(teksti, TUULITEKSTIN_KOKO, " %.1f", tuuli / 10.0);
}

namespace {

// One line with its item data; false when the list refused it.
bool Lisaa_Rivi(HWND lista, const char* rivi, int data) {
  const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (i < 0) return false;
  SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data));
  return true;
}

int Tayta_Tuloslista(HWND lista, int karsina, bool tuuli) {
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return 0;
  int viimeinen = 0;
  for (int n = 1; n <= Yrityksia(*k); ++n) {
    const Yritys y = Anna_Yritys(*k, n);
    char rivi[64];
    int p = std::snprintf(rivi, sizeof rivi, " %d\t", n);
    switch (y.merkki) {
      case MERKKI_ONNISTUI:
        if (tuuli)
          std::snprintf(rivi + p, sizeof rivi - p, "%d\t%d\t%.1f", y.tulos, Tuloksen_Pisteet(karsina, k->ClassID, y.tulos),
                        y.tuuli / 10.0);
        else
          std::snprintf(rivi + p, sizeof rivi - p, "%.2f\t%d\t", y.tulos / 100.0,
                        Tuloksen_Pisteet(karsina, k->ClassID, y.tulos));
        break;
      case MERKKI_RIKKO: std::snprintf(rivi + p, sizeof rivi - p, "x\t"); break;
      case MERKKI_OHITETTU: std::snprintf(rivi + p, sizeof rivi - p, "-\t"); break;
      default: std::snprintf(rivi + p, sizeof rivi - p, "\t"); break;
    }
    if (y.merkki != MERKKI_EI_YRITYSTA) viimeinen = n - 1;
    if (!Lisaa_Rivi(lista, rivi, n - 1)) break;
  }
  return viimeinen;
}

// The filled bar words: the first word without a height ends them.
int Korkeussanoja(const Kilpailija& k) {
  int sanoja = 0;
  while (sanoja < YRITYSSANOJA && (Yrityssana(k, sanoja) & KORKEUS_MASKI) != 0) ++sanoja;
  return sanoja;
}

// Whole pieces into the caller's buffer: a piece that does not fit with the
// terminating NUL is left out, and so is all after it, so a column is never
// cut in half. The text is always terminated when there is room for a NUL.
class Rajattu_Teksti {
 public:
  Rajattu_Teksti(char* teksti, int koko) : teksti_(teksti), koko_(teksti != nullptr ? koko : 0) {
    if (koko_ > 0) teksti_[0] = '\0';
  }
  bool Lisaa(const char* osa, int n) {
    if (taynna_ || n < 0 || n >= koko_ - pituus_) {
      taynna_ = true;
      return false;
    }
    std::memcpy(teksti_ + pituus_, osa, static_cast<std::size_t>(n));
    pituus_ += n;
    teksti_[pituus_] = '\0';
    return true;
  }
  bool Lisaa(const char* osa) { return Lisaa(osa, static_cast<int>(std::strlen(osa))); }
  int Pituus() const { return pituus_; }

 private:
  char* teksti_;
  int koko_;
  int pituus_ = 0;
  bool taynna_ = false;
};

// The athlete's bar words from the oldest and the class's heights from the
// lowest, walked together: a column per step, the three marks where the
// heights meet, else "-" once the athlete has jumped and " " before that.
void Korkeussarakkeet(Rajattu_Teksti& teksti, const Kilpailija& k, const int* korkeudet) {
  bool aloittanut = false;
  int j = 0;
  for (int i = Korkeussanoja(k) - 1; i >= 0 && korkeudet[j] >= 1;) {
    const std::uint16_t sana = Yrityssana(k, i);
    const int korkeus = sana & KORKEUS_MASKI;
    const int luokan = korkeudet[j];
    char sarake[4] = {'\t', aloittanut ? '-' : ' ', '\0', '\0'};
    int pituus = 2;
    if (korkeus == luokan) {
      for (int y = 1; y <= 3; ++y) {
        const int merkki = Riman_Merkki(sana, y);
        sarake[y] = Merkkimerkki(merkki);
        aloittanut = aloittanut || merkki >= MERKKI_RIKKO;
      }
      pituus = 4;
    }
    if (!teksti.Lisaa(sarake, pituus)) return;
    if (korkeus >= luokan) ++j;
    if (korkeus <= luokan) --i;
  }
}

}  // namespace

int Korkeusyritykset_Tekstiksi(int karsina, char* teksti, int koko, const int* korkeudet) {
  Rajattu_Teksti t(teksti, koko);
  const Kilpailija* k = Kaytossa(karsina);
  if (k != nullptr && korkeudet != nullptr) Korkeussarakkeet(t, *k, korkeudet);
  return t.Pituus();
}

int Muotoile_Yritysrivi(char* rivi, int koko, int karsina, int alalaji, const int* korkeudet) {
  Rajattu_Teksti t(rivi, koko);
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return 0;
  char teksti[64];
  if (k->Totaltime > 0)
    std::snprintf(teksti, sizeof teksti, "%3d.\t%7.2f\t%3d\t", k->Rank, k->Totaltime / 100.0, k->Bib);
  else
    std::snprintf(teksti, sizeof teksti, "---\t---.--\t%3d\t", k->Bib);
  t.Lisaa(teksti);
  char nimi[sizeof k->Name];
  t.Lisaa(nimi, Kentta_Tekstiksi(nimi, k->Name, sizeof nimi));
  if (Rimalaji(alalaji)) {
    if (korkeudet != nullptr) Korkeussarakkeet(t, *k, korkeudet);
  } else {
    t.Lisaa("\t");
    char yritykset[YRITYSTEKSTIN_PITUUS];
    t.Lisaa(yritykset, Yritykset_Sarkaimin(karsina, yritykset));
  }
  return t.Pituus();
}

int Korkeuden_Yritysmerkit(int karsina, int korkeus, char* merkit) {
  static const char merkkeja[] = " -XO";
  if (merkit == nullptr) return -1;
  std::memcpy(merkit, "   ", 4);
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr) return -1;
  for (int i = 0; i < YRITYSSANOJA; ++i) {
    const std::uint16_t sana = Yrityssana(*k, i);
    if ((sana & KORKEUS_MASKI) == 0) return -1;
    if ((sana & KORKEUS_MASKI) != korkeus) continue;
    for (int y = 1; y <= 3; ++y) merkit[y - 1] = merkkeja[Riman_Merkki(sana, y)];
    return 3;
  }
  return -2;
}

int Tayta_Yritysten_Listaruutu(HWND lista, int karsina) { return Tayta_Tuloslista(lista, karsina, false); }

int Tayta_Hyppylista(HWND lista, int karsina) { return Tayta_Tuloslista(lista, karsina, true); }

int Tayta_Korkeuslista(HWND lista, int karsina) {
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kaytossa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return -1;
  int riveja = 0;
  for (int i = Korkeussanoja(*k) - 1; i >= 0; --i) {
    const std::uint16_t sana = Yrityssana(*k, i);
    const int korkeus = sana & KORKEUS_MASKI;
    char rivi[48];
    int p = std::snprintf(rivi, sizeof rivi, " %d\t %d\t", riveja + 1, korkeus);
    bool ylitetty = false;
    for (int y = 1; y <= 3; ++y) {
      const int merkki = Riman_Merkki(sana, y);
      rivi[p++] = Merkkimerkki(merkki);
      ylitetty = ylitetty || merkki == MERKKI_ONNISTUI;
    }
    rivi[p] = '\0';
    const int pisteet = ylitetty ? Tuloksen_Pisteet(karsina, k->ClassID, korkeus) : 0;
    if (pisteet > 0) std::snprintf(rivi + p, sizeof rivi - p, "\t%d", pisteet);
    if (!Lisaa_Rivi(lista, rivi, korkeus)) break;
    ++riveja;
  }
  return riveja - 1;
}

int Tayta_Yrityslista(HWND lista, int karsina, int alalaji) {
  switch (alalaji) {
    case ALALAJI_KOLMILOIKKA:
    case ALALAJI_PITUUSHYPPY: return Tayta_Hyppylista(lista, karsina);
    case ALALAJI_KORKEUSHYPPY:
    case ALALAJI_SEIVASHYPPY: return Tayta_Korkeuslista(lista, karsina);
    case ALALAJI_KEIHAS:
    case ALALAJI_KUULA:
    case ALALAJI_KIEKKO:
    case ALALAJI_MOUKARI: return Tayta_Yritysten_Listaruutu(lista, karsina);
    default: return 0;
  }
}
