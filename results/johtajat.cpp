/*
 * Ranks a class's competitors at the finish or at a timing point, and gathers pair competitors
 * into ordered rows. The two rankings share Taulu: Aloita sets it up, Lisaa takes one value at a
 * time and Lopeta writes the end mark and the results. Pairs are built in one scan that keeps each
 * row's members in order; then the deciding member of each row is chosen and the rows are sorted.
 * All of them read the shared competitor and class tables directly.
 */
#include "results/johtajat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "racedata/asetukset.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "racedata/sarja.h"

namespace {

constexpr std::int32_t EI_MATKAA = 999999;

// The board being filled; the arrays hold n + 1 entries.
struct Taulu {
  // Values up to and including this bound are only counted; the arrays take those behind it.
  std::int32_t raja;
  std::int16_t* karsinat;
  std::int32_t* arvot;
  int n;
  int maara = 0;
  int edella = 0;  // at or ahead of the bound
  std::int16_t johtaja = JOHTAJAT_LOPPU;
  std::int32_t johtajan_arvo = EI_AIKAA;
  HWND lista;

  // The leader is settled before the bound is looked at, so it may be someone the arrays leave
  // out. The strict comparison keeps the first one met among equals.
  void Lisaa(int karsina, std::int32_t v) {
    if (v < johtajan_arvo) {
      johtaja = static_cast<std::int16_t>(karsina);
      johtajan_arvo = v;
    }
    if (lista != nullptr) Lisaa_Rivi(karsina, v);
    if (v <= raja) {
      ++edella;
      return;
    }
    // Equal values move down too, so the newest of them stands first. With
    // n entries the last one moves into the spare entry n, where the end
    // mark goes over it.
    if (n == 0) return;
    // With n = 3 and 100, 200, 300 stored, a new 200 moves 300 to entry 3 and the old 200 to entry
    // 2, and goes into entry 1. The count stays 3, so the end mark later replaces the 300.
    int i = maara - 1;
    for (; i >= 0 && arvot[i] >= v; --i) {
      karsinat[i + 1] = karsinat[i];
      arvot[i + 1] = arvot[i];
    }
    karsinat[i + 1] = static_cast<std::int16_t>(karsina);
    arvot[i + 1] = v;
    if (maara < n) ++maara;
  }

  void Lisaa_Rivi(int karsina, std::int32_t v) const {
    const Kilpailija& k = *kilpailijat[karsina];
    char nimi[sizeof k.Name + 1];
    Kentta_Tekstiksi(nimi, k.Name, static_cast<int>(sizeof k.Name));
    // Ends the name even when it fills the whole field; the buffer has one byte more for this.
    nimi[sizeof k.Name] = '\0';
    char numero[16];
    std::snprintf(numero, sizeof numero, "  %3d ", static_cast<int>(k.Bib));
    const std::string rivi = Aika_Tekstiksi(v, Seurantatarkkuus) + numero + nimi;
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    // The competitor's slot is tied to the row at the index the list box returned, because a
    // sorting list may put the row anywhere.
    if (i != LB_ERR && i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), karsina);
  }

  // The place is the one the bound itself would take: four values at or ahead of it give 5. The
  // end mark is written even when n is 0, so a given karsinat needs room for at least one entry.
  int Lopeta(std::int16_t* johtaja_ulos, std::int32_t* arvo_ulos, int* sija) const {
    if (karsinat != nullptr) karsinat[maara] = JOHTAJAT_LOPPU;
    if (johtaja_ulos != nullptr) *johtaja_ulos = johtaja;
    if (arvo_ulos != nullptr) *arvo_ulos = johtajan_arvo;
    if (sija != nullptr) *sija = 1 + edella;
    return maara;
  }
};

Taulu Aloita(std::int32_t raja, std::int16_t* karsinat, std::int32_t* arvot, int n, HWND lista) {
  // Without both arrays only the leader and the place are given.
  if (karsinat == nullptr || arvot == nullptr || n < 0) n = 0;
  return Taulu{raja, karsinat, arvot, n, 0, 0, JOHTAJAT_LOPPU, EI_AIKAA, lista};
}

// The elapsed time of the competitor at the point, below 1 when none.
long long Aika_Pisteella(const Sarja& s, int sarja, int karsina, const Kilpailija& k, int piste) {
  std::int32_t a = 0, b = 0;
  // The kind of sport is tested before the laps and the split table, so a Hyrox or backyard class
  // never reaches those, whatever its other settings.
  if (s.Sporttype_Family == LAJI_HYROX) return Anna_Hyrox_Asemaaika(karsina, piste, &a, &b);
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) return Anna_Sektoriaika(karsina, piste, &a, &b);
  if ((s.LiputA & SARJA_A_KIERROSLASKENTA) && s.TotalLaps >= 2) {
    const std::int32_t ohitus = Kierroksen_Ohitusaika(karsina, piste);
    if (ohitus < 1) return 0;
    // The passing time is a clock reading, so the start is taken off: passing at 5000 after a
    // start at 2000 gives 3000. The wider type keeps the subtraction from overflowing.
    return static_cast<long long>(ohitus) - k.Starttime;
  }
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  if (piste < 1 || piste > s.Intermedpoints) return 0;
  std::int16_t ohi = 0;
  // Points are numbered from 1 and the table from 0, so point 1 reads entry 0; the range was
  // checked above.
  return Anna_Valiaika(karsina, sarja, s.IntermedTable[piste - 1].Matka, &a, &ohi);
}

struct Jarjestysarvo {
  int tila;
  int matka;
  std::int32_t aika;
};

// Competitors from the outside class upwards get no result looked up and keep the "none" values
// for distance and time.
Jarjestysarvo Arvo_Jarjestykseen(int karsina) {
  Jarjestysarvo a{Anna_Tilaluokka(karsina), EI_MATKAA, EI_AIKAA};
  if (a.tila < TILALUOKKA_ULKOPUOLINEN) a.aika = Anna_Tulos_Ja_Matka(karsina, &a.matka);
  return a;
}

// True when the newcomer j goes in front of member m.
bool Ennen(const Jarjestysarvo& j, const Jarjestysarvo& m) {
  // The status class decides first. Above the "not yet" class nothing more is compared and the
  // newcomer goes in front; otherwise the longer distance wins, then the shorter time, and a tie
  // also favours the newcomer.
  if (j.tila != m.tila) return j.tila < m.tila;
  if (j.tila > TILALUOKKA_EI_VIELA) return true;
  if (j.matka != m.matka) return j.matka > m.matka;
  return j.aika <= m.aika;
}

// Puts j into the row at its place among the members; false when all 20 are ahead.
bool Lisaa_Riviin(Paririvi& rivi, int karsina, const Jarjestysarvo& j) {
  // A free place, marked by a negative slot, is taken as it is. Otherwise the members from p on
  // move back by one, starting from the end so that none is overwritten, and in a full row the
  // last one drops out.
  for (int p = 0; p < PARIRIVIN_JASENIA; ++p) {
    const int m = rivi.Jasenet[p];
    if (m >= 0 && !Ennen(j, Arvo_Jarjestykseen(m))) continue;
    for (int q = PARIRIVIN_JASENIA - 1; q > p; --q) rivi.Jasenet[q] = rivi.Jasenet[q - 1];
    rivi.Jasenet[p] = static_cast<std::int16_t>(karsina);
    return true;
  }
  return false;
}

}  // namespace

int Jarjesta_Maalissa(std::int32_t raja, int sarja, std::int16_t* karsinat, std::int32_t* arvot,
                      std::int16_t* johtaja, std::int32_t* johtajan_arvo, int* sija, int n, HWND lista) {
  Taulu t = Aloita(raja, karsinat, arvot, n, lista);
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi && kilpailijat != nullptr; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0 || k->ClassID != sarja) continue;
    // Without a rank of at least 1 a competitor is not counted at all, neither as leader nor as
    // one ahead of the bound.
    if (Odottaa_Tulosta(i) || (k->Flags & TILA_EI_LOPPUTULOSTA) || k->Rank < 1) continue;
    t.Lisaa(i, k->Totaltime);
  }
  return t.Lopeta(johtaja, johtajan_arvo, sija);
}

int Jarjesta_Valiaikapisteella(std::int32_t raja, int sarja, std::int16_t* karsinat, std::int32_t* arvot,
                               std::int16_t* johtaja, std::int32_t* johtajan_arvo, int* sija, int piste, int n,
                               HWND lista) {
  Taulu t = Aloita(raja, karsinat, arvot, n, lista);
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    const Sarja& s = sarjat[sarja];
    const char tarkkuus = s.Precision != 0 ? static_cast<char>(s.Precision) : Tarkkuus;
    for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi && kilpailijat != nullptr; ++i) {
      const Kilpailija* k = kilpailijat[i];
      if (k == nullptr || k->ClassID == 0 || k->ClassID != sarja) continue;
      const long long aika = Aika_Pisteella(s, sarja, i, *k, piste);
      // The range is checked in the wider type, before the value is narrowed.
      if (aika < 1 || aika > INT32_MAX) continue;
      // The time is cut to the class's precision first, so times that look the same at that
      // precision count as equal, also against the bound.
      t.Lisaa(i, Katkaise_Tarkkuuteen(static_cast<std::int32_t>(aika), tarkkuus));
    }
  }
  return t.Lopeta(johtaja, johtajan_arvo, sija);
}

// Returns -1 for an unusable class and 0 when there is nothing to list. An end mark is written
// after the newest row, so rivit needs room for enintaan + 1 rows.
int Jarjesta_Parit(int sarja, Paririvi* rivit, int enintaan) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return -1;
  if (rivit == nullptr || enintaan < 1 || kilpailijat == nullptr) return 0;
  const Sarja& s = sarjat[sarja];
  const bool yhdistelma = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi && maara < enintaan; ++i) {
    const Kilpailija* k = kilpailijat[i];
    if (k == nullptr || k->ClassID == 0 || k->Pair < 1) continue;
    if (k->ClassID != sarja && !(yhdistelma && Kuuluu_Virtuaalisarjaan(sarja, i))) continue;
    Odottaa_Tulosta(i);  // marks a finished competitor out of the results
    const Jarjestysarvo j = Arvo_Jarjestykseen(i);
    bool sijoitettu = false;
    for (int r = 0; r < maara; ++r) {
      // The pair number is stored signed, so it is read back as unsigned: 40000 is held as -25536
      // and still matches.
      if (static_cast<std::uint16_t>(rivit[r].Pari) != k->Pair) continue;
      if (Lisaa_Riviin(rivit[r], i, j)) sijoitettu = true;
    }
    // If all 20 members of the pair's row are ahead of the newcomer, it was not placed, and a
    // further row is opened with the same pair number.
    if (sijoitettu) continue;
    Paririvi& uusi = rivit[maara];
    int matka = 0;
    uusi.Aika = static_cast<std::uint32_t>(Anna_Tulos_Ja_Matka(i, &matka));
    uusi.Matka = static_cast<std::uint32_t>(matka);
    uusi.Ratkaiseva = -1;
    uusi.Tila = static_cast<std::int16_t>(j.tila);
    uusi.Pari = static_cast<std::int16_t>(k->Pair);
    uusi.Jasenet[0] = static_cast<std::int16_t>(i);
    for (int p = 1; p < PARIRIVIN_JASENIA; ++p) uusi.Jasenet[p] = -1;
    rivit[++maara].Pari = JOHTAJAT_LOPPU;
  }
  if (maara == 0) return 0;

  // The class stores the deciding place counted from 1, so 3 becomes index 2. Without the
  // one-result flag the index is 0, the loop below does not run, and the row keeps its first
  // values.
  const int ratkaiseva = (s.LiputB & SARJA_B_YHDEN_TULOS)
                             ? static_cast<int>((s.LiputC & SARJA_C_MAARAAVA_SIJA_MASKI) >> SARJA_C_MAARAAVA_SIJA_SIIRTO) - 1
                             : 0;
  for (int r = 0; r < maara; ++r) {
    Paririvi& rivi = rivit[r];
    rivi.Ratkaiseva = -1;
    // The first member (place 0) is never the deciding one.
    for (int p = ratkaiseva; p >= 1; --p) {
      const Kilpailija* m = Kilpailija_Paikassa(rivi.Jasenet[p]);
      if (m == nullptr || (m->Flags & (TILA_ULKOPUOLINEN | TILA_EI_LOPPUTULOSTA))) continue;
      rivi.Ratkaiseva = rivi.Jasenet[p];
      rivi.Tila = m->Totaltime < 1 ? 1 : 0;
      int matka = 0;
      rivi.Aika = static_cast<std::uint32_t>(Anna_Tulos_Ja_Matka(rivi.Jasenet[p], &matka));
      break;
    }
  }
  // Done last, when the status and time of each row are settled. The end mark lies outside the
  // sorted rows and stays behind them.
  std::qsort(rivit, static_cast<std::size_t>(maara), sizeof *rivit, Vertaa_Paririvit);
  return maara;
}
