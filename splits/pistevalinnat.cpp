/*
 * Fills combo boxes with a class's timing points and list boxes with those points or a
 * competitor's times. A combo entry carries its point number and distance packed in its item data,
 * so a selection can be read back without parsing its text. Which kind of points a class gets
 * depends on whether it is a lap race and on its sport family. The competitor's lists are built
 * from the chain of time records hanging on the competitor, completed with the start and finish
 * times. A negative answer from the control means that it took no more entries, and the filling
 * loops stop there.
 */
#include "splits/pistevalinnat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "sports/hyrox.h"

namespace {

// Bounds the lap table to 65536 slots of four bytes, slot 0 being the start.
constexpr int KIERROKSIA_ENINTAAN = 65535;

constexpr char LAHTO_TEKSTI[] = "Lähtö";
constexpr char MAALI_TEKSTI[] = "Maali";
// A day in milliseconds: 24 x 3600 x 1000.
constexpr std::int32_t VUOROKAUSI = 86400000;

// Class 0 and negative numbers give null even if Sarja_Kelpaa would accept them, so callers have a
// single test to make.
Sarja* Luokka(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

bool Metreina(const Sarja& s) { return (s.LiputA & SARJA_A_MATKAT_METREINA) != 0; }

std::string Matkateksti(int metreina, std::int32_t matka) {
  char t[32] = "";
  Matka_Tekstiksi(t, metreina, matka);
  return t;
}

// Adds an entry with its data; its index, negative when the box refused it.
int Lisaa_Valinta(HWND combo, const char* teksti, LPARAM data) {
  const auto i = static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti)));
  if (i >= 0) SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return i;
}

int Lisaa_Rivi(HWND lista, const std::string& teksti, LPARAM data) {
  const auto i = static_cast<int>(SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str())));
  if (i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return i;
}

// The buffer cuts the result at 63 characters, so only short pieces go through here and longer
// lines are joined from several.
std::string Muotoile(const char* muoto, auto... arvot) {
  char t[64] = "";
  std::snprintf(t, sizeof t, muoto, arvot...);
  return t;
}

// Lap k's end distance: the first lap, then LapLength (or the first lap's
// length again with lap pattern 5); in Backyard Ultra every lap is Distance.
std::int64_t Kierroksen_Loppu(const Sarja& s, int k) {
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) return static_cast<std::int64_t>(k) * s.Distance;
  const bool sama_pituus = ((s.LiputD & SARJA_D_KIERROSKISATYYPPI_MASKI) >> SARJA_D_KIERROSKISATYYPPI_SIIRTO) == 5;
  const std::int64_t muut = sama_pituus ? s.FirstLapLen : s.LapLength;
  // With a first lap of 1200 m and LapLength 1000, lap 3 ends at 1200 + 2 x 1000 = 3200 m; with
  // pattern 5 it ends at 3600 m. The product is taken in 64 bits, as many long laps can pass the
  // 32-bit range.
  return s.FirstLapLen + static_cast<std::int64_t>(k - 1) * muut;
}

// Backyard Ultra takes its lap count from Teamsize; the other disciplines use TotalLaps.
int Kierrosmaara(const Sarja& s) {
  return s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA ? s.Teamsize : s.TotalLaps;
}

// Point data keeps 20 bits of the distance.
std::int32_t Matka_Dataksi(std::int64_t matka) {
  // Clamping stops a long distance from wrapping: 1100000 is kept as 1048575, where a plain mask
  // would leave 51424.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(matka, 0, 0xFFFFF));
}

std::string Aika(std::int32_t aika, char tarkkuus) { return Aika_Tekstiksi(aika, tarkkuus); }

// "%-4s" of the channel characters, blanks for control characters and NUL.
std::string Kanavat(const unsigned char* c, std::size_t n) {
  std::string t(4, ' ');
  for (std::size_t i = 0; i < 4 && i < n; ++i)
    if (c[i] >= 33) t[i] = static_cast<char>(c[i]);
  return t;
}

std::string Pistelistan_Matka(const Sarja& s, std::int32_t matka) {
  if (matka < 1) return " -.---";
  if (Metreina(s)) return Muotoile("%d m", matka);
  return Muotoile("%7.3f km", matka / 1000.0);
}

std::string Alaraja(std::uint32_t aika) {
  if (aika < 1) return " -- ";
  return Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(aika), '=');
}

// Both 0 and a limit of 24 hours or more are shown as "==", so the two cannot be told apart in the
// list.
std::string Ylaraja(std::uint32_t aika) {
  if (aika == 0 || aika >= static_cast<std::uint32_t>(VUOROKAUSI)) return " == ";
  return Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(aika), '=');
}

}  // namespace

int Tayta_Pistevalinta(HWND combo, int sarja, int valinta) {
  const Sarja* s = Luokka(sarja);
  // A bad class leaves the box as it was here, while the fillers called below empty it before they
  // look at the class.
  if (s == nullptr) return 0;
  if (!On_Kierroskisa(sarja)) return Tayta_Valiaikapistevalinta(combo, sarja, valinta, true);
  if (s->Sporttype_Family == LAJI_HYROX) return Tayta_Asemavalinta(combo, sarja, valinta, true);
  // The lap filler has no use for `valinta`; it selects its first entry.
  return Tayta_Kierrosvalinta(combo, sarja, true);
}

int Tayta_Valiaikapistevalinta(HWND combo, int sarja, int valinta, bool lahto) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  // With -1 the final CB_SETCURSEL clears the selection, which happens when there is no start
  // entry and nothing matched.
  int valittava = -1;
  if (lahto && Lisaa_Valinta(combo, LAHTO_TEKSTI, 0) >= 0) valittava = 0;
  int pisteita = 0;
  if (s->IntermedTable != nullptr) {
    for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
      const std::int32_t matka = s->IntermedTable[i].Matka;
      // The first row at or beyond MATKA_MAALI ends the table; rows after it are not read.
      if (matka >= MATKA_MAALI) break;
      // Row 0 is stored as 4095, which Pisteen_Numero turns into 4096 - 4095 = 1, the same
      // one-based number that `valinta` uses. The finish's 4000 lies below the 4010 limit there
      // and comes back unchanged.
      const int j = Lisaa_Valinta(combo, Matkateksti(Metreina(*s), matka).c_str(),
                                  Pisteen_Data(4095 - i, Matka_Dataksi(matka)));
      if (j < 0) break;
      ++pisteita;
      if (valinta == i + 1) valittava = j;
    }
  }
  const int maali = Lisaa_Valinta(combo, MAALI_TEKSTI, Pisteen_Data(PISTE_MAALI, Matka_Dataksi(s->Distance)));
  if (valinta == PISTE_MAALI && maali >= 0) valittava = maali;
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(valittava), 0);
  return pisteita;
}

int Tayta_Kierrosvalinta(HWND combo, int sarja, bool lahto) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  if (lahto) Lisaa_Valinta(combo, LAHTO_TEKSTI, 0);
  const LPARAM maali = Pisteen_Data(PISTE_MAALI, Matka_Dataksi(s->Distance));
  if (!On_Kierroskisa(sarja)) {
    const int i = Lisaa_Valinta(combo, MAALI_TEKSTI, maali);
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    return 0;
  }
  const int kierroksia = Kierrosmaara(*s);
  // The last lap ends at the finish, so "Maali" takes its place: four laps give entries for laps 1
  // to 3 and then "Maali".
  for (int k = 1; k < kierroksia; ++k) {
    const std::int64_t matka = Kierroksen_Loppu(*s, k);
    // The text is limited to MATKA_MAALI before narrowing to 32 bits; the item data has its own
    // limit in Matka_Dataksi.
    const auto m = static_cast<std::int32_t>(std::min<std::int64_t>(matka, MATKA_MAALI));
    if (Lisaa_Valinta(combo, Matkateksti(Metreina(*s), m).c_str(), Pisteen_Data(k, Matka_Dataksi(matka))) < 0) break;
  }
  Lisaa_Valinta(combo, MAALI_TEKSTI, maali);
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  return kierroksia;
}

int Tayta_Asemavalinta(HWND combo, int sarja, int valinta, bool lahto) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  int lisatty = 0;
  if (lahto && Lisaa_Valinta(combo, LAHTO_TEKSTI, 0) >= 0) ++lisatty;
  // Without the Hyrox record type HyroxPhase is not read and the count is 0, which leaves only the
  // start and finish entries.
  const int asemia = s->Lajin_Tietuetyyppi == TIETUETYYPPI_HYROX ? Hyrox_Asemia(s->HyroxPhase) : 0;
  bool tilaa = true;
  for (int k = 1; k < asemia && tilaa; ++k) {
    const std::int64_t matka = static_cast<std::int64_t>(k) * s->Distance;
    for (int ulos = 0; ulos < 2 && tilaa; ++ulos) {
      const std::string t = Muotoile("%d %s", k, ulos ? "Out" : "In");
      // Both entries of a station share the number k and differ in distance only: with Distance
      // 1000, "2 In" holds 2000 and "2 Out" holds 2002. Code that reads the number alone cannot
      // tell arrival from departure.
      tilaa = Lisaa_Valinta(combo, t.c_str(), Pisteen_Data(k, Matka_Dataksi(matka + 2 * ulos))) >= 0;
      if (tilaa) ++lisatty;
    }
  }
  if (Lisaa_Valinta(combo, MAALI_TEKSTI, Pisteen_Data(PISTE_MAALI, Matka_Dataksi(s->Distance))) >= 0) ++lisatty;
  // `valinta` is a position in the box, so the start entry shifts it by one: with it "1 In" is
  // entry 1, without it entry 0.
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(valinta), 0);
  return lisatty;
}

int Tayta_Matkavalinta(HWND combo, const std::int32_t* matkat, int alku, int loppu, std::int32_t valittava) {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  if (matkat == nullptr) return 0;
  int valittu = -1;
  // A negative `alku` is raised to 0; `loppu` is trusted, so the array must hold at least that
  // many distances.
  for (int i = std::max(alku, 0); i < loppu; ++i) {
    const std::int32_t m = matkat[i];
    int j = -1;
    if (m < 1)
      j = Lisaa_Valinta(combo, LAHTO_TEKSTI, 0);
    else if (m >= MATKA_MAALI)
      j = Lisaa_Valinta(combo, MAALI_TEKSTI, Pisteen_Data(PISTE_MAALI, MATKA_MAALI));
    else
      j = Lisaa_Valinta(combo, Matkateksti(0, m).c_str(), Pisteen_Data(4095 - i, Matka_Dataksi(m)));
    if (j < 0) break;
    // The distance is compared as it stands in the array, not as stored in the entry, and of equal
    // distances the first is selected.
    if (valittu < 0 && m == valittava) valittu = j;
  }
  // The count is checked so that an empty box keeps -1 instead of being asked for entry 0.
  if (valittu < 0 && SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) valittu = 0;
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
  return 0;
}

LPARAM Valitun_Alkion_Data(HWND combo) {
  const LRESULT i = SendMessage(combo, CB_GETCURSEL, 0, 0);
  // The start entry's data is 0, so callers must test for a negative value to find out that
  // nothing is selected.
  if (i < 0) return -1;
  return SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
}

int Valitse_Piste_Yhdistelmaan(HWND combo, std::int32_t numero_tai_matka, bool metrit) {
  std::string teksti;
  if (numero_tai_matka == PISTE_MAALI)
    teksti = MAALI_TEKSTI;
  else if (numero_tai_matka == 0)
    teksti = LAHTO_TEKSTI;
  else
    teksti = Matkateksti(metrit ? 1 : 0, numero_tai_matka);
  // Starting at -1 searches the whole box. The text must come from the same formatting as the
  // entries, so `metrit` has to agree with the units the box was filled with.
  const LRESULT i =
      SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(teksti.c_str()));
  if (i < 0) return -1;
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  const LRESULT data = SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  if (data < 0) return -1;
  // These bits belong to the distance, not to the point number, which starts at bit 20: the entry
  // for 1200 m gives 1200.
  return static_cast<int>(data & 0xFFFF);
}

int Tayta_Kierrosajat_Listaan(HWND sivu, int kilpailija, int valinta, int lista_id) {
  HWND lista = GetDlgItem(sivu, lista_id);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  if (s == nullptr) return 0;
  // As many laps as passings can be keyed: a count from a damaged file or a
  // peer must not ask for gigabytes.
  const int n = std::clamp(Kierroksia_Kaikkiaan(*s), 0, KIERROKSIA_ENINTAAN);
  // The table is indexed by lap and zeroed, so 0 means that no passing is known. The extra slot
  // holds the start, which lets lap 1 be timed like the others.
  auto* ajat = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(n) + 1]();
  if (ajat == nullptr) return -1;
  ajat[0] = k->Starttime;
  // Keys outside 0 to n are skipped to stay within the table; if a lap has two records, the later
  // one in the chain stands.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava)
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_KIERROS) && t->Avain >= 0 && t->Avain <= n) ajat[t->Avain] = t->Arvo;
  // The finish time stands in for a missing last passing, so the last lap still gets its lap time
  // and speed.
  if (n > 0 && ajat[n] == 0) ajat[n] = k->Finishtime;

  const char tarkkuus = Sarjan_Tarkkuus(s);
  int suurin = 0;
  int viimeinen_rivi = -1;
  bool viimeinen_listattu = false;
  for (int kierros = 1; kierros <= n; ++kierros) {
    const std::uint32_t aika = ajat[kierros];
    if (aika < 1) continue;
    // A single-lap race uses FirstLapLen, as the first lap is tested before the last. A lap
    // without a length falls back to the common setting, and with none there either it gets no
    // line.
    std::int64_t pituus = kierros == 1 ? s->FirstLapLen : kierros == n ? s->LastLapLen : s->LapLength;
    if (pituus < 1) pituus = kierrosasetukset.Kierrospituus;
    if (pituus < 1) continue;
    // A lap whose start passing is missing has no lap time of its own.
    const std::uint32_t edellinen = ajat[kierros - 1];
    const std::int32_t kierrosaika = edellinen >= 1 ? Kulunut_Kelloon(aika, edellinen) : 0;
    std::string rivi = Muotoile(kierros == n ? "%3d(M)" : "%3d", kierros);
    rivi += '\t' + Aika(static_cast<std::int32_t>(aika), '@');
    rivi += '\t' + Aika(Kulunut_Kelloon(aika, k->Starttime), tarkkuus);
    rivi += '\t' + Muotoile("%d", Sija_Kierroksella(k->ClassID, static_cast<std::int32_t>(aika), kierros, nullptr, 1));
    rivi += '\t' + (kierrosaika > 0 ? Aika(kierrosaika, tarkkuus) : std::string());
    // The length is in metres and the time in milliseconds: 400 m in 80000 ms gives 5.00 m/s. The
    // test for a positive lap time also prevents division by zero.
    rivi += '\t' + (kierrosaika > 0 ? Muotoile("%6.2f m/s", static_cast<double>(pituus) / kierrosaika * 1000.0)
                                    : std::string(" ---.-- m/s"));
    const int i = Lisaa_Rivi(lista, rivi, kierros);
    // Leaving by break rather than return lets the table be freed below.
    if (i < 0) break;
    viimeinen_rivi = i;
    suurin = kierros;
    if (kierros == n) viimeinen_listattu = true;
  }
  delete[] ajat;

  // Reached when lap n got no line, for example because it has no length; the small "m" sets this
  // line apart from a full last lap.
  if (k->Finishtime >= 1 && !viimeinen_listattu) {
    std::string rivi = Muotoile("%3d(m)", n) + '\t';
    rivi += Aika(static_cast<std::int32_t>(k->Finishtime), '@');
    rivi += '\t' + Aika(k->Totaltime, tarkkuus);
    rivi += '\t' + Muotoile("%d", k->Rank);
    Lisaa_Rivi(lista, rivi, PISTE_MAALI);
  }
  // A negative `valinta` picks the last lap line, not the "(m)" line added above. If no lap was
  // listed, -1 clears the selection.
  SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(valinta < 0 ? viimeinen_rivi : valinta), 0);
  return suurin;
}

namespace {

// A line waiting to be sorted: the lines come from three sources and reach the list box only after
// they are ordered by `matka`.
struct Valiaikarivi {
  std::int32_t matka;
  std::string teksti;
  LPARAM data;
};

// The letter goes above bit 16 and the index below: 'V' with index 2 gives 86 x 65536 + 2 =
// 5636098. An index of -1 is stored as 65535 and does not disturb the letter.
LPARAM Rivin_Data(char laji, int indeksi) {
  return static_cast<LPARAM>(laji) * 65536 + (indeksi & 0xFFFF);
}

}  // namespace

int Tayta_Valiajat_Listaan(HWND sivu, int lista_id, int kilpailija, int valinta, int sakkosekunnit) {
  HWND lista = GetDlgItem(sivu, lista_id);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  Sarja* s = k != nullptr && k->ClassID > 0 && Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
  if (s == nullptr) return 0;
  // Filling the list changes the class itself: a point count without a table is set to 0, which is
  // why `s` is not const.
  if (s->IntermedTable == nullptr) s->Intermedpoints = 0;
  const char tarkkuus = Sarjan_Tarkkuus(s);
  const std::int64_t sakko_ms = static_cast<std::int64_t>(sakkosekunnit) * 1000;

  // Misses summed from the first shooting place up to each.
  int summat[AMMUNTAPAIKKARIVEJA] = {};
  // In other sport families the count stays 0, which makes the miss sums 0, so gross times equal
  // net times there.
  const int paikkoja =
      s->Sporttype_Family == LAJI_AIKA_JA_SAKOT ? std::min(Ammuntapaikkoja(*s), AMMUNTAPAIKKARIVEJA) : 0;
  if (paikkoja > 0) {
    int ohi[AMMUNTAPAIKKARIVEJA] = {};
    Sakot_Ja_Kierrokset_Paikoittain(k, ohi, nullptr);
    int summa = 0;
    for (int p = 0; p < paikkoja; ++p) {
      summa += std::max(ohi[p], 0);
      // Misses of 1, 0 and 2 give sums of 1, 1 and 3; a negative count adds nothing.
      summat[p] = summa;
    }
  }
  // The misses that weigh on a split are those up to the last shooting place at its distance;
  // before the first place the sum is 0.
  const auto summa_matkalle = [&](std::int32_t matka) {
    if (paikkoja < 1) return 0;
    const int p = Viimeinen_Ampumapaikka(*s, matka);
    return p < 0 ? 0 : summat[std::min(p, paikkoja - 1)];
  };

  std::vector<Valiaikarivi> rivit;
  int sakkokierroksia = 0;
  // The loops are counted beforehand because their lines are numbered downwards: of three, the
  // first in the chain shows +3 and the last +1.
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava)
    if (t->Tyyppi == static_cast<std::uint8_t>(AT_SAKKOKIERROS)) ++sakkokierroksia;

  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    const std::string km = Muotoile("%8.3f", t->Avain / 1000.0);
    switch (t->Tyyppi) {
      case AT_VALIAIKA: {
        const std::int32_t netto = Kulunut_Kelloon(t->Arvo, k->Starttime);
        // The 64-bit sum is brought back into range by Rajaa_Aikaan. A net time of 600000 ms with
        // two misses at 30 s becomes 660000 ms, and the place on the split is looked up with this
        // gross time.
        const std::int32_t brutto = Rajaa_Aikaan(netto + summa_matkalle(t->Avain) * sakko_ms);
        std::string r = km + '\t' + Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(t->Arvo), '@');
        r += '\t' + Aika(netto, tarkkuus) + '\t' + Aika(brutto, tarkkuus);
        r += Muotoile("\t%d", Sija_Valiajalla(kilpailija, k->ClassID, brutto, t->Avain, nullptr));
        rivit.push_back({t->Avain, r, Rivin_Data('V', Valiaikapisteen_Indeksi(k->ClassID, t->Avain))});
        break;
      }
      case AT_OHILAUKAUKSET: {
        const int p = paikkoja > 0 ? Viimeinen_Ampumapaikka(*s, t->Avain) : -1;
        rivit.push_back({t->Avain, km + Muotoile("\t-\t%d\t%d", t->Arvo & 0xFFFF, summa_matkalle(t->Avain)),
                         Rivin_Data('B', p)});
        break;
      }
      case AT_SAKKOKIERROS: {
        const int p = paikkoja > 0 ? Viimeinen_Ampumapaikka(*s, t->Avain) : -1;
        const std::string kello = Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(t->Arvo), '=');
        rivit.push_back({t->Avain, km + '\t' + kello + Muotoile("\t+sk\t+%d", sakkokierroksia--), Rivin_Data('G', p)});
        break;
      }
      case AT_ASEMALLE:
      case AT_ASEMALTA: {
        // Whole division finds the station for arrivals and departures alike, as the 2 m added to
        // a departure drop out: 2002 / 1000 = 2. A class without a distance gets station 0.
        const int asema = s->Distance > 0 ? static_cast<int>(t->Avain / static_cast<std::int64_t>(s->Distance)) : 0;
        std::int32_t kello = 0, sakot = 0;
        const std::int32_t kulunut =
            Anna_Asemaan_Kulunut_Aika(kilpailija, k->ClassID, asema, &kello, &sakot, static_cast<char>(t->Tyyppi));
        std::string r = km + Muotoile(":%c\t", t->Tyyppi) + Aika(static_cast<std::int32_t>(t->Arvo), '@');
        r += '\t' + Aika(kulunut, tarkkuus);
        if (t->Tyyppi == static_cast<std::uint8_t>(AT_ASEMALTA))
          r += '\t' + Aika(Rajaa_Aikaan(static_cast<std::int64_t>(kulunut) + sakot), tarkkuus);
        rivit.push_back({t->Avain, r, Rivin_Data(static_cast<char>(t->Tyyppi), asema)});
        break;
      }
      default:
        break;
    }
  }

  // Points the competitor has not passed keep their line.
  int jaljella = 0;
  if (s->IntermedTable != nullptr) {
    for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
      const std::int32_t matka = s->IntermedTable[i].Matka;
      if (matka >= MATKA_MAALI) break;
      std::uint32_t arvo = 0;
      // A point with a split record already has its line from the loop above.
      if (Hae_Aikatietue(k, matka, AT_VALIAIKA, &arvo) >= 0) continue;
      ++jaljella;
      rivit.push_back({matka, Muotoile("%8.3f", matka / 1000.0), Rivin_Data('V', i)});
    }
  }
  // Shooting places without a miss record get a line too, but they do not count towards the
  // result.
  for (int p = 0; p < paikkoja; ++p) {
    const std::int32_t matka = s->Ammuntapaikat[p].Matka;
    std::uint32_t arvo = 0;
    if (Hae_Aikatietue(k, matka, AT_OHILAUKAUKSET, &arvo) >= 0) continue;
    rivit.push_back({matka, Muotoile("%8.3f\t-\t-\t%d", matka / 1000.0, summat[p]), Rivin_Data('B', p)});
  }
  // A stable sort keeps lines of equal distance, such as a split and the misses recorded there, in
  // the order they were collected.
  std::stable_sort(rivit.begin(), rivit.end(), [](const Valiaikarivi& a, const Valiaikarivi& b) { return a.matka > b.matka; });

  // This line is added after the sort and so stays last, although its distance would put it first.
  if (s->IntermedTable != nullptr && s->Intermedpoints > 0 && On_Lopputulos(kilpailija)) {
    const double km = s->Distance < 2 ? 999.999 : s->Distance / 1000.0;
    const std::int32_t netto = Kulunut_Kelloon(k->Finishtime, k->Starttime);
    const std::int32_t brutto = Rajaa_Aikaan(netto + summa_matkalle(MATKA_MAALI) * sakko_ms);
    std::string r = Muotoile("%8.3f", km) + '\t' + Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(k->Finishtime), '@');
    r += '\t' + Aika(netto, tarkkuus) + '\t' + Aika(brutto, tarkkuus) + Muotoile("\t%d", k->Rank);
    rivit.push_back({MATKA_MAALI, r, Rivin_Data('F', PISTE_MAALI)});
  }

  for (const Valiaikarivi& r : rivit)
    if (Lisaa_Rivi(lista, r.teksti, r.data) < 0) break;
  SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(valinta), 0);
  return jaljella;
}

int Tayta_Valiaikapistelista(HWND sivu, int sarja, int lista_id) {
  HWND lista = GetDlgItem(sivu, lista_id);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const Sarja* s = Luokka(sarja);
  if (s == nullptr) return 0;
  const bool fis = (s->LiputA & SARJA_A_ON_FIS_SARJA) != 0;
  int pisteita = 0;
  if (s->IntermedTable != nullptr) {
    for (int i = 0; i < VALIAIKAPISTERIVEJA; ++i) {
      const Valiaikapiste& p = s->IntermedTable[i];
      if (p.Matka >= MATKA_MAALI) break;
      // A hidden point keeps its line and loses only the X, so line numbers still match the
      // table's indexes.
      const bool naytetaan = (p.Liput & VALIAIKAPISTE_PIILOSSA) == 0;
      std::string r = Pistelistan_Matka(*s, p.Matka) + '\t' + (naytetaan ? 'X' : ' ') + '\t';
      r += Kanavat(p.Kanavat, sizeof p.Kanavat) + '\t' + Alaraja(p.Nopein) + '\t' + Ylaraja(p.Hitain);
      if (fis && naytetaan && p.Numero != 0) r += Muotoile("\t%d", p.Numero);
      // A refused line ends the filling at once, without trying the finish line.
      if (Lisaa_Rivi(lista, r, i) < 0) return pisteita;
      ++pisteita;
    }
  }
  // A finish distance below 2 m or from MATKA_MAALI on counts as unknown, and the word "MAALI" is
  // shown in its place.
  const bool maali_tuntematon = s->Distance < 2 || s->Distance >= static_cast<std::uint32_t>(MATKA_MAALI);
  std::string r = maali_tuntematon ? std::string("MAALI") : Pistelistan_Matka(*s, static_cast<std::int32_t>(s->Distance));
  // A full channel list has no terminating NUL.
  char portti[sizeof Maali_Portti];
  Kopioi_Asetusteksti(portti, Maali_Portti, sizeof portti);
  r += "\tX\t" + Kanavat(reinterpret_cast<const unsigned char*>(portti), strnlen(portti, sizeof portti));
  r += '\t' + Alaraja(s->ClassFastetsTime) + '\t' + Ylaraja(s->ClassSlowestTime);
  Lisaa_Rivi(lista, r, PISTE_MAALI);
  return pisteita;
}
