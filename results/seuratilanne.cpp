/*
 * Sums a class's ranked competitors into groups by a shared field and prints the groups in order;
 * separately, it prints the team records of a team class. Laske_Seuratilanne walks the ranked
 * list, lets Lisaa_Seuratilanteeseen gather the accepted entries into a table, drops incomplete
 * groups and sorts the rest. Seuratilanteen_Sijat needs that sorted table, so Tulosta_Seuratilanne
 * runs the two in this order before it writes. All three take their codes from
 * Seuratilanteen_Asetukset_Sarjalle and so agree on the summing. Tulosta_Joukkuetulokset uses no
 * such table: it sorts and prints the slots that Laske_Sarjan_Joukkuetulokset leaves in its list.
 */
#include "results/seuratilanne.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/jasenrivit.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sijapisteet.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "results/joukkuetulokset.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"

namespace {

constexpr std::uint8_t LAJI_TULOSRIVI = 21;
// The standings' lines are 80 columns.
constexpr int SEURARIVIN_LEVEYS = 80;
// Group values end at column 66 and member values at 78, which keeps the two apart. The headings
// use the same constants, so a change moves heading and values together.
constexpr int ARVON_LOPPU = 66;
constexpr int JASENEN_ARVON_LOPPU = 78;

// A known grouping code; any other makes every member a group of its own.
bool Ryhmittava(int kohdistus) {
  return kohdistus == SAMA_INFO || kohdistus == SAMA_JOUKKUE || kohdistus == SAMA_NIMI || kohdistus == SAMA_MAA ||
         kohdistus == SAMA_SEURA;
}

// Club fields are compared on trimmed copies: the records are never cut.
bool Samassa_Ryhmassa(const Kilpailija& a, const Kilpailija& b, int kohdistus) {
  return Ryhmittava(kohdistus) && Sama_Kentta(a, b, kohdistus);
}

// Ascending order of the groups by the class's own flags and scale.
bool Nouseva(const Sarja& s, int summaus) {
  switch (summaus) {
    case SUMMAUS_TULOKSET:
    case SUMMAUS_OSATULOKSET:
    case SUMMAUS_PISTEET: return Sarja_Ajan_Mukaan(s);
    // A class without a formula of its own takes the general one. The own scale shows its
    // direction by its first two entries: 10 and 8 give a descending order, 1 and 2 an ascending
    // one, equal ones a descending one.
    case SUMMAUS_SIJAPISTEET: {
      const int kaava = Sarjan_Pistekaava(s) != 0 ? Sarjan_Pistekaava(s) : pisteasetukset.Pistejako;
      if (kaava == KAAVA_OMA) return pisteasetukset.Jako[0] < pisteasetukset.Jako[1];
      return kaava == KAAVA_SIJALUKU;
    }
    case SUMMAUS_TULOSPISTEET: return s.Sporttype_Family != LAJI_YLEISURHEILU;
    default: return true;
  }
}

// Points by the whole part of their difference: sums less than a point apart are equal.
int Vertaa_Ryhmat(const Seuratilannerivi& a, const Seuratilannerivi& b, int summaus) {
  if (Seuratilanne_Aikoina(summaus)) return a.Aikasumma < b.Aikasumma ? -1 : a.Aikasumma > b.Aikasumma ? 1 : 0;
  const double ero = std::trunc(a.Pistesumma - b.Pistesumma);
  return ero < 0 ? -1 : ero > 0 ? 1 : 0;
}

// The group's name from its first member.
const char* Ryhman_Nimi(const Kilpailija& k, int kohdistus, char* puskuri, std::size_t koko) {
  const char* kentta = nullptr;
  std::size_t pituus = 0;
  switch (kohdistus) {
    case SAMA_INFO: kentta = k.Info; pituus = sizeof k.Info; break;
    case SAMA_NIMI: kentta = k.Name; pituus = sizeof k.Name; break;
    case SAMA_MAA: kentta = k.Nation; pituus = sizeof k.Nation; break;
    default: kentta = k.Clubname; pituus = sizeof k.Clubname; break;
  }
  // The scan is bounded by the field's size, so a field filled to its last byte needs no end mark.
  // The copy is cut to koko - 1 characters: the 40-byte buffer of Tulosta_Seuratilanne holds 39 at
  // most.
  const std::size_t n = std::min(koko - 1, static_cast<std::size_t>(strnlen(kentta, pituus)));
  std::memcpy(puskuri, kentta, n);
  puskuri[n] = '\0';
  return puskuri;
}

void Kirjoita_Seurarivi(int tuloste, const char* rivi) { Tulosta_Listarivi(tuloste, rivi, SEURARIVIN_LEVEYS); }

// The extra-row kind of the team breakdown: member rows under each team.
constexpr int LISARIVI_JASENET = 8;
// The team printout's lines: "Joukkue" as the class heading's extra text.
bool Aloita_Joukkuesarja(char* rivi, std::uint16_t sarja, bool uusi_sivu) {
  const std::string otsikko = Lue_Otsikko("Joukkue", "Joukkue");
  // A page length that cannot fit makes the heading start a new page.
  return Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, LAJI_TULOSRIVI, static_cast<std::int16_t>(sarja), otsikko.c_str(),
                                uusi_sivu ? Sivu + 1 : 10, 2);
}

// A team's line, its comment and with the breakdown its member rows; 1 when
// its comment waits for the warnings block.
int Tulosta_Joukkueen_Rivit(char* rivi, std::uint16_t sarja, std::int16_t joukkue, int sija) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr) return 0;
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Tulosta_Kilpailijan_Tulosrivi(TULOSTIN, rivi, LAJI_TULOSRIVI, static_cast<std::int16_t>(sarja), joukkue,
                                static_cast<std::uint32_t>(k->Totaltime), static_cast<std::uint16_t>(sija));
  int odottaa = 0;
  // The answer is passed back by every return below, for Tulosta_Joukkuetulokset to decide at the
  // end whether the warnings block is written.
  if (k->Flags & TILA_KOMMENTTI) odottaa = Kirjoita_Kilpailijan_Kommentti(TULOSTIN, joukkue);
  if (tulostuksen_historia != LISARIVI_JASENET) return odottaa;
  const int jasenia = Kirjoita_Joukkueen_Jasenet(TULOSTIN, sarja, joukkue);
  if (jasenia < 1) return odottaa;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti,
                (sarjat[sarja].LiputB & SARJA_B_YHDEN_TULOS) ? "   Joukkueessa %d jäsentä" : "   Joukkueessa %d tulosta",
                jasenia);
  Tulosta_Listarivi(TULOSTIN, teksti, static_cast<int>(std::strlen(teksti)));
  Tulosta_Tyhja_Rivi(TULOSTIN);
  return odottaa;
}

// " label count" over a group of the printout.
void Tulosta_Ryhman_Otsikko(const char* avain, const char* oletus, int maara) {
  const std::string otsikko = Lue_Otsikko(avain, oletus);
  char rivi[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(rivi, sizeof rivi, " %s %3d", otsikko.c_str(), maara);
  Tulosta_Listarivi(TULOSTIN, rivi, std::clamp(n, 0, LISTARIVIN_LEVEYS));
}

}  // namespace

bool Seuratilanne_Aikoina(int summaus) { return summaus == SUMMAUS_TULOKSET || summaus == SUMMAUS_OSATULOKSET; }

std::string Seuratilanteen_Aika(std::int64_t aika, const Sarja& asetus, const Sarja& oma) {
  if (Sarja_Ajan_Mukaan(asetus)) return Aika_Tekstiksi(Rajaa_Aikaan(aika), Sarjan_Tulostustarkkuus(oma));
  char t[32];
  // Hundredths become a decimal number: 12345 is printed as 123.45.
  std::snprintf(t, sizeof t, "%.2f", static_cast<double>(aika) / 100.0);
  return t;
}

std::string Seuratilanteen_Pisteet(double pisteet, bool kokonaisina) {
  char t[48];
  std::snprintf(t, sizeof t, kokonaisina ? "%6.0f" : "%6.2f", pisteet);
  return t;
}

// A valid sum class replaces both codes and the team size together, and its own SumClass is not
// followed further. The number sarja is not checked here: the callers in this file test it with
// Sarja_Kelpaa first.
Seuratilanteen_Asetukset Seuratilanteen_Asetukset_Sarjalle(int sarja) {
  const Sarja& s = sarjat[sarja];
  if (s.SumClass >= 1 && Sarja_Kelpaa(s.SumClass)) {
    const Sarja& a = sarjat[s.SumClass];
    return {s.SumClass, Sarjan_Joukkueen_Kohdistus(a), Sarjan_Summauskoodi(a), a.Teamsize};
  }
  return {sarja, static_cast<int>((s.LiputC & SARJA_C_SEURAN_KOHDISTUS_MASKI) >> SARJA_C_SEURAN_KOHDISTUS_SIIRTO),
          static_cast<int>((s.LiputC & SARJA_C_SEURAN_AIKASUMMAUS_MASKI) >> SARJA_C_SEURAN_AIKASUMMAUS_SIIRTO),
          s.Teamsize};
}

int Lisaa_Seuratilanteeseen(int karsina, int kohdistus, Seuratilannerivi* taulu, float pisteet, std::uint32_t aika,
                            std::int16_t ryhmia, std::int16_t jasenia) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || taulu == nullptr || ryhmia < 0) return ryhmia;
  for (int r = 0; r < ryhmia; ++r) {
    Seuratilannerivi& rivi = taulu[r];
    const Kilpailija* eka = Kilpailija_Paikassa(rivi.Ensimmainen);
    if (eka == nullptr || !Samassa_Ryhmassa(*eka, *k, kohdistus)) continue;
    // A full group swallows its further competitors without opening a new row. As the list is in
    // ranking order, the best ones count: with jasenia 3 a club's fourth accepted entry changes
    // nothing.
    if (jasenia > 0 && rivi.Maara >= static_cast<std::uint32_t>(jasenia)) return ryhmia;
    if (pisteasetukset.kpl >= 1 && rivi.Maara >= static_cast<std::uint32_t>(pisteasetukset.kpl)) return ryhmia;
    // A big club's times could pass the sum's range: held at its top rather than wrapped to a small sum.
    rivi.Aikasumma = aika > UINT32_MAX - rivi.Aikasumma ? UINT32_MAX : rivi.Aikasumma + aika;
    rivi.Pistesumma += pisteet;
    ++rivi.Maara;
    return ryhmia;
  }
  taulu[ryhmia] = {aika, pisteet, karsina, 1};
  // The end mark goes one row past the new group. With koko 5 Laske_Seuratilanne stops adding at
  // four groups, so the mark lands on taulu[4] at the latest.
  taulu[ryhmia + 1].Ensimmainen = -1;
  return ryhmia + 1;
}

int Laske_Seuratilanne(std::int16_t sarja, const std::int16_t* lista, Seuratilannerivi* taulu, int koko) {
  if (taulu == nullptr || koko < 1) return 0;
  // The clearing comes before the checks of list and class, so a caller with a bad class still
  // gets a table that ends at its first row.
  for (int r = 0; r < koko; ++r) taulu[r] = {0, 0.0, -1, 0};
  if (lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Seuratilanteen_Asetukset a = Seuratilanteen_Asetukset_Sarjalle(sarja);
  const auto jasenia = static_cast<std::int16_t>(a.jasenia);

  int ryhmia = 0;
  // A new group takes a row and the end row after it.
  for (int p = 0; lista[p] >= 0 && ryhmia + 1 < koko; ++p) {
    const int karsina = lista[p];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    // Points and Rankpoints are accepted on a value above 0 alone; Timepoints and times ask for a
    // final outcome as well. Points go in with time 0 and times with points 0, so a row's other
    // sum stays 0.
    switch (a.summaus) {
      case SUMMAUS_PISTEET:
        if (k->Points > 0) ryhmia = Lisaa_Seuratilanteeseen(karsina, a.kohdistus, taulu, k->Points, 0,
                                                           static_cast<std::int16_t>(ryhmia), jasenia);
        break;
      case SUMMAUS_SIJAPISTEET:
        if (k->Rankpoints > 0) ryhmia = Lisaa_Seuratilanteeseen(karsina, a.kohdistus, taulu, k->Rankpoints, 0,
                                                               static_cast<std::int16_t>(ryhmia), jasenia);
        break;
      case SUMMAUS_TULOSPISTEET:
        if (On_Lopputulos(karsina) && k->Timepoints > 0)
          ryhmia = Lisaa_Seuratilanteeseen(karsina, a.kohdistus, taulu, k->Timepoints, 0,
                                           static_cast<std::int16_t>(ryhmia), jasenia);
        break;
      case SUMMAUS_TULOKSET:
      case SUMMAUS_OSATULOKSET:
        if (On_Lopputulos(karsina) && k->Totaltime >= 1)
          ryhmia = Lisaa_Seuratilanteeseen(karsina, a.kohdistus, taulu, 0.0f,
                                           static_cast<std::uint32_t>(k->Totaltime),
                                           static_cast<std::int16_t>(ryhmia), jasenia);
        break;
      default: break;
    }
  }

  // With a team size set, only full groups stay. Equality is enough, as Lisaa_Seuratilanteeseen
  // never counts past jasenia. Rows are copied down in place and in order: counts 3, 2, 3 with
  // jasenia 3 move row 2 to row 1 and leave two groups.
  if (jasenia > 0) {
    int pidetty = 0;
    for (int r = 0; r < ryhmia; ++r)
      if (taulu[r].Maara == static_cast<std::uint32_t>(jasenia)) taulu[pidetty++] = taulu[r];
    ryhmia = pidetty;
  }
  // The packing leaves old rows after the kept ones, so the end mark is written anew; without it a
  // reader that walks to -1 would go on into them.
  if (ryhmia < koko) taulu[ryhmia] = {0, 0.0, -1, 0};

  if (a.summaus >= SUMMAUS_TULOKSET && a.summaus <= SUMMAUS_OSATULOKSET) {
    const bool nouseva = Nouseva(sarjat[sarja], a.summaus);
    const int summaus = a.summaus;
    // The sort is stable, so groups with the same time sum stay in the order in which the ranked
    // list brought up their first members.
    std::stable_sort(taulu, taulu + ryhmia, [&](const Seuratilannerivi& x, const Seuratilannerivi& y) {
      const int v = Vertaa_Ryhmat(x, y, summaus);
      return nouseva ? v < 0 : v > 0;
    });
  }
  return ryhmia;
}

// Each row is compared only with the one before it, so the table must come sorted by
// Laske_Seuratilanne for the same class. The array sijat needs room for ryhmia numbers and is left
// untouched when the class is not valid.
void Seuratilanteen_Sijat(std::int16_t sarja, const Seuratilannerivi* taulu, int ryhmia, int* sijat) {
  if (taulu == nullptr || sijat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  const int summaus = Seuratilanteen_Asetukset_Sarjalle(sarja).summaus;
  for (int r = 0; r < ryhmia; ++r)
    sijat[r] = r > 0 && Vertaa_Ryhmat(taulu[r], taulu[r - 1], summaus) == 0 ? sijat[r - 1] : r + 1;
}

std::vector<std::vector<int>> Seuratilanteen_Jasenet(const Seuratilannerivi* taulu, int ryhmia, int kohdistus,
                                                     const std::int16_t* lista, int enintaan) {
  std::vector<std::vector<int>> jasenet(static_cast<std::size_t>(std::max(ryhmia, 0)));
  if (taulu == nullptr || lista == nullptr || enintaan < 1) return jasenet;
  // Every member its own group: the first member is the whole group.
  if (!Ryhmittava(kohdistus)) {
    for (int r = 0; r < ryhmia; ++r)
      if (Kilpailija_Paikassa(taulu[r].Ensimmainen) != nullptr && On_Lopputulos(taulu[r].Ensimmainen))
        jasenet[static_cast<std::size_t>(r)].push_back(taulu[r].Ensimmainen);
    return jasenet;
  }
  // The groups by their key, so that the list is walked once and not once per group.
  std::unordered_map<std::string, std::vector<int>> ryhmat;
  // A key keeps a list of rows, so if two rows share a key both get the members. A row whose first
  // slot has no competitor gets no key, and its member list stays empty.
  for (int r = 0; r < ryhmia; ++r) {
    const Kilpailija* eka = Kilpailija_Paikassa(taulu[r].Ensimmainen);
    if (eka != nullptr) ryhmat[Kentan_Avain(*eka, kohdistus)].push_back(r);
  }
  for (int p = 0; lista[p] >= 0; ++p) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[p]);
    if (k == nullptr) continue;
    const auto loytyi = ryhmat.find(Kentan_Avain(*k, kohdistus));
    // An entry whose key has no row is passed over, such as one from a group dropped for too few
    // members.
    if (loytyi == ryhmat.end() || !On_Lopputulos(lista[p])) continue;
    for (const int r : loytyi->second) {
      std::vector<int>& omat = jasenet[static_cast<std::size_t>(r)];
      if (static_cast<int>(omat.size()) < enintaan) omat.push_back(lista[p]);
    }
  }
  return jasenet;
}

void Tulosta_Seuratilanne(int tuloste, std::uint16_t sarja, const std::int16_t* lista) {
  if (lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  int pituus = 0;
  while (lista[pituus] >= 0) ++pituus;
  const Sarja& oma = sarjat[sarja];
  // A list entry opens at most one group, so the list's length and two more rows hold all groups
  // and the end row, and the loop in Laske_Seuratilanne never stops early for lack of rows.
  const int koko = std::max<int>(oma.Athletes, pituus) + 2;
  auto* taulu = static_cast<Seuratilannerivi*>(Varaa_Muisti(nullptr, koko * sizeof(Seuratilannerivi)));
  if (taulu == nullptr) return;
  const int ryhmia = Laske_Seuratilanne(static_cast<std::int16_t>(sarja), lista, taulu, koko);
  if (ryhmia < 1) {
    Vapauta_Muisti(nullptr, taulu);
    return;
  }
  const Seuratilanteen_Asetukset a = Seuratilanteen_Asetukset_Sarjalle(sarja);
  const Sarja& asetus = sarjat[a.asetussarja];
  std::vector<int> sijat(static_cast<std::size_t>(ryhmia));
  Seuratilanteen_Sijat(static_cast<std::int16_t>(sarja), taulu, ryhmia, sijat.data());

  char rivi[LISTARIVIN_LEVEYS + 1];
  // Only the print sink is paged. With Sivu 60, from row 57 on the column headings are printed
  // first, and a nonzero answer from them ends the standings before any line.
  if (tuloste == TULOSTIN && tulostusrivi >= Sivu - 3 && Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, LAJI_TULOSRIVI)) {
    Vapauta_Muisti(nullptr, taulu);
    return;
  }
  Tulosta_Tyhja_Rivi(tuloste);

  Tyhjenna_Listarivi(rivi);
  // An unknown grouping code leaves the name column without a heading. SAMA_JOUKKUE shares the
  // heading Seura, as Ryhman_Nimi falls back to the club name for it.
  switch (a.kohdistus) {
    case SAMA_INFO: Listarivin_Otsikko(rivi, 5, "Info", "Info"); break;
    case SAMA_JOUKKUE:
    case SAMA_SEURA: Listarivin_Otsikko(rivi, 5, "Seura", "Seura"); break;
    case SAMA_NIMI: Listarivin_Otsikko(rivi, 5, "Nimi", "Nimi"); break;
    case SAMA_MAA: Listarivin_Otsikko(rivi, 5, "Piiri", "Maa/Piiri"); break;
    default: break;
  }
  Listarivin_Otsikko_Loppuun(rivi, ARVON_LOPPU, "Joukkue", "Joukkue");
  Listarivin_Otsikko_Loppuun(rivi, JASENEN_ARVON_LOPPU, "JASEN", "Jäsenet");
  Kirjoita_Seurarivi(tuloste, rivi);

  const std::vector<std::vector<int>> jasenet =
      Seurakisaerittely ? Seuratilanteen_Jasenet(taulu, ryhmia, a.kohdistus, lista, a.jasenia > 0 ? a.jasenia : pituus)
                        : std::vector<std::vector<int>>();
  const bool kokonaisina = (asetus.LiputA & SARJA_A_KOKONAISLUVUT) || Pisteetkokonaislukuina;
  const bool aikana = Seuratilanne_Aikoina(a.summaus);
  for (int r = 0; r < ryhmia; ++r) {
    const Kilpailija* eka = Kilpailija_Paikassa(taulu[r].Ensimmainen);
    if (eka == nullptr) continue;
    Tyhjenna_Listarivi(rivi);
    char teksti[48];
    std::snprintf(teksti, sizeof teksti, "%3d.", sijat[static_cast<std::size_t>(r)]);
    Sijoita_Listariville(rivi, 0, teksti);
    char nimi[40];
    Sijoita_Listariville(rivi, 5, Ryhman_Nimi(*eka, a.kohdistus, nimi, sizeof nimi));
    const std::string arvo =
        aikana ? Seuratilanteen_Aika(taulu[r].Aikasumma, asetus, oma) : Seuratilanteen_Pisteet(taulu[r].Pistesumma, kokonaisina);
    Sijoita_Listariville_Loppuun(rivi, ARVON_LOPPU, arvo.c_str());
    Kirjoita_Seurarivi(tuloste, rivi);

    // Without the breakdown jasenet has no elements, so this test must come before it is indexed.
    if (!Seurakisaerittely) continue;
    for (const int karsina : jasenet[static_cast<std::size_t>(r)]) {
      const Kilpailija* k = Kilpailija_Paikassa(karsina);
      if (k == nullptr) continue;
      Tyhjenna_Listarivi(rivi);
      Sijoita_Listariville(rivi, 8, k->Name, static_cast<int>(strnlen(k->Name, sizeof k->Name)));
      std::string jarvo;
      switch (a.summaus) {
        case SUMMAUS_PISTEET: jarvo = Seuratilanteen_Pisteet(k->Points, asetus.LiputA & SARJA_A_KOKONAISLUVUT); break;
        case SUMMAUS_TULOSPISTEET: jarvo = Seuratilanteen_Pisteet(k->Timepoints, asetus.LiputA & SARJA_A_KOKONAISLUVUT); break;
        case SUMMAUS_SIJAPISTEET: jarvo = Seuratilanteen_Pisteet(k->Rankpoints, kokonaisina); break;
        default: jarvo = Seuratilanteen_Aika(std::max(k->Totaltime, 0), asetus, oma); break;
      }
      Sijoita_Listariville_Loppuun(rivi, JASENEN_ARVON_LOPPU, jarvo.c_str());
      Kirjoita_Seurarivi(tuloste, rivi);
    }
  }
  Vapauta_Muisti(nullptr, taulu);
}

int Tulosta_Joukkuetulokset(char* rivi, std::uint16_t sarja, std::int16_t* lista) {
  if (rivi == nullptr || lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  // The heading goes out before the teams are counted, so a class without teams returns 0 with its
  // heading already begun.
  if (Aloita_Joukkuesarja(rivi, sarja, false)) return 0;
  int suurin = 0;
  const int n = Laske_Sarjan_Joukkuetulokset(sarja, lista, &suurin);
  if (n < 1) return 0;
  std::stable_sort(lista, lista + n,
                   [](const std::int16_t& a, const std::int16_t& b) { return Vertaa_Sija(&a, &b) < 0; });

  int tulostettu = 0;
  int ulkona = 0;
  int kesken = 0;
  bool kommentteja = false;
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    // Being outside the competition is tested first, so an unfinished team of that kind is counted
    // in ulkona alone. The ryhma lambda divides the teams the same way, which keeps the number in
    // each heading equal to the teams under it.
    if (k->Flags & TILA_ULKOPUOLINEN) {
      ++ulkona;
      continue;
    }
    if (!On_Lopputulos(lista[i])) {
      ++kesken;
      continue;
    }
    // With Sivu 60, a team reached when tulostusrivi is 55 or more gets the class heading on a new
    // page first. If that fails, the count so far is returned and neither groups nor warnings
    // follow.
    if (tulostusrivi > Sivu - 6 && Aloita_Joukkuesarja(rivi, sarja, true)) return tulostettu;
    if (Tulosta_Joukkueen_Rivit(rivi, sarja, lista[i], k->Rank) > 0) kommentteja = true;
    ++tulostettu;
  }
  const auto ryhma = [&](int maara, const char* avain, const char* oletus, bool ulkopuoliset) {
    if (maara < 1) return;
    Tulosta_Tyhja_Rivi(TULOSTIN);
    Tulosta_Ryhman_Otsikko(avain, oletus, maara);
    for (int i = 0; i < n; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (k == nullptr) continue;
      const bool ulkona_tama = (k->Flags & TILA_ULKOPUOLINEN) != 0;
      if (ulkona_tama != ulkopuoliset || (!ulkopuoliset && On_Lopputulos(lista[i]))) continue;
      if (Tulosta_Joukkueen_Rivit(rivi, sarja, lista[i], 0) > 0) kommentteja = true;
      ++tulostettu;
    }
  };
  ryhma(ulkona, "ULKOP", "Kilpailun ulkopuolella", true);
  ryhma(kesken, "KESKEN", "Sarja on kesken, puuttuu", false);
  // The flag may be set by the ranked teams or by either group, so this must come after all three.
  // The copy turns the slots into the int list that Kirjoita_Varoitukset is given, and what it
  // returns is added to the count.
  if (kommentteja) {
    std::vector<int> listatut(lista, lista + n);
    tulostettu += Kirjoita_Varoitukset(TULOSTIN, n, listatut.data());
  }
  return tulostettu;
}
