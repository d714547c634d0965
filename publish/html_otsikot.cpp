/*
 * Builds the heading row of a result table and counts the table columns that a layout gives for a
 * class. Kirjoita_Sarakeotsikot_HTML walks the layout's columns, gathers markup in one string and
 * hands multi-valued fields to helpers that add a group of cells per time point.
 * Laske_Sarakkeen_Solut does the same arithmetic without writing, so both sides share the range
 * helpers and Ryhman_Koko; a change to one side must be made to the other or colspans stop
 * matching. The stage and Hyrox writers put their text straight into the file, so text gathered
 * earlier has to be written before they are called. The last two functions count time points and
 * records from the same class table.
 */
#include "publish/html_otsikot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "platform/profile.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_solut.h"
#include "racedata/rivimallit.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tulostila.h"
#include "racedata/viestijoukkueet.h"
#include "results/tulostesarakkeet.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "sports/hyrox.h"
#include "transponders/radat.h"

namespace {

// A field number listed here needs a case both in Kirjoita_Sarakeotsikot_HTML and in
// Laske_Sarakkeen_Solut. The default branch of either one treats the column as a single plain
// cell.
constexpr int KENTTA_VALIAJAT = 204;
constexpr int KENTTA_KIERROSAJAT = 205;
constexpr int KENTTA_ERATULOKSET = 210;
constexpr int KENTTA_VAIHDOT = 211;
constexpr int KENTTA_SEKTORIAJAT = 212;
constexpr int KENTTA_TULOSSARJA = 216;
constexpr int KENTTA_KIERROSVALIT = 220;
constexpr int KENTTA_RASTIAJAT = 234;
constexpr int KENTTA_HYROX = 239;

// The heading writer and the cell counter pass this same limit to Hae_Ryhman_Sarjat, so both stop
// at the same part class.
constexpr int ERATULOKSIA_ENINTAAN = 30;
// The row writer shows at most this many bar heights.
constexpr int KORKEUKSIA_ENINTAAN = 29;
// Stage and sector names of a layout section.
constexpr int NIMEN_PITUUS = 32;

// Class 0 or below stands for a table of several classes, so this test has to come before sarjat
// is indexed with the number.
bool On_Sarja(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja); }

// Cutting the stored count to the array size keeps the column loops inside malli->sarake. A null
// layout gives 0, which also serves the callers as their null test.
int Sarakkeita(const Rivimalli* malli) {
  if (malli == nullptr) return 0;
  return std::clamp(malli->sarakkeita, 0, RIVIMALLIN_SARAKKEITA);
}

bool Bitti(const Rivimalli::Sarake& s, std::uint8_t bitti) { return (s.optiot & bitti) != 0; }

// The place beside the value, the gap beside it: how many cells one time
// point of the column takes.
int Ryhman_Koko(const Rivimalli::Sarake& s) {
  // The value has a cell of its own. Place and gap both beside it give 3, a place that shares its
  // cell with the gap gives 2, and a place below the value leaves 1.
  int g = 1;
  if (Bitti(s, SARAKEOPTIO_SIJA) && !Bitti(s, SARAKEOPTIO_SIJA_ALLE)) ++g;
  if (Bitti(s, SARAKEOPTIO_ERO) && !Bitti(s, SARAKEOPTIO_SIJA_JA_ERO) && !Bitti(s, SARAKEOPTIO_ERO_ALLE)) ++g;
  return g;
}

// Split points in use; 0 without a table or with a count outside 1-47.
int Pisteita(const Sarja& s) {
  // The loops over IntermedTable in these functions take their bound from here, so the null test
  // covers them as well.
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > VALIAIKAPISTEITA_ENINTAAN) return 0;
  return s.Intermedpoints;
}

bool Naytetaan(const Valiaikapiste& p) { return (p.Liput & VALIAIKAPISTE_PIILOSSA) == 0; }

// Counts the points that get cells. Pisteita includes the hidden ones too, so a class with its
// points all hidden has a table but gives 0 here.
int Naytettavia_Pisteita(const Sarja& s) {
  int n = 0;
  for (int i = 0; i < Pisteita(s); ++i) n += Naytetaan(s.IntermedTable[i]) ? 1 : 0;
  return n;
}

// Such a class has its part results headed by multiples of the stage distance instead of by part
// classes.
bool Vaiheluokka(const Sarja& s) { return s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA; }
bool Hyrox_Sarja(const Sarja& s) { return s.Sporttype_Family == LAJI_HYROX; }

// Headings of more laps than a lap count holds come only from a broken file.
constexpr int KIERROKSIA_ENINTAAN = 65535;

// The distance from the start to the end of lap `kierros` (1-based over the
// whole race): in each phase the first lap, further laps and its last lap.
long long Kierroksen_Kokonaismatka(const Sarja& s, int kierros) {
  // TotalLaps is the lap count of one phase. With a first lap of 500, further laps of 400, a last
  // lap of 300 and 4 laps, a phase is 500 + 2 * 400 + 300 = 1600.
  const int vaiheessa = s.TotalLaps;
  if (vaiheessa < 1 || kierros < 1) return 0;
  int vaihe = 0, j = kierros;
  // Only a Hyrox class repeats its phases. With 4 laps to a phase, lap 6 becomes phase index 1 and
  // lap 2 within it.
  if (Hyrox_Sarja(s)) vaihe = (kierros - 1) / vaiheessa, j = (kierros - 1) % vaiheessa + 1;
  const long long vaiheen_matka =
      s.FirstLapLen + (vaiheessa > 1 ? static_cast<long long>(vaiheessa - 2) * s.LapLength + s.LastLapLen : 0);
  long long matka = vaihe * vaiheen_matka + s.FirstLapLen;
  // The first lap is already in the sum, so laps 2 to j - 1 add the common length and lap j adds
  // its own. With the lengths above, lap 3 ends at 500 + 400 + 400 = 1300, lap 4 at 1600, and
  // Hyrox lap 6 at 1600 + 500 + 400 = 2500.
  if (j >= 2) matka += static_cast<long long>(j - 2) * s.LapLength + (j == vaiheessa ? s.LastLapLen : s.LapLength);
  return matka;
}

// The limits are applied while the value is still 64 bits wide, so an overlong distance stops at
// the upper limit instead of wrapping to a negative one.
std::int32_t Matkaksi(long long matka) { return static_cast<std::int32_t>(std::clamp<long long>(matka, 0, 99999999)); }

// A key of the layout's section (NIMEN_PITUUS characters at most).
void Lue_Mallin_Avain(const Rivimalli* malli, const char* avain, const char* oletus, char* teksti) {
  // The small buffer cuts a longer name to 32 characters, which fits the OTSIKON_KOKO bytes that
  // the caller must provide in teksti.
  char arvo[NIMEN_PITUUS + 1];
  GetPrivateProfileString(malli != nullptr ? malli->osio : "", avain, oletus, arvo, sizeof arvo, ini_polku);
  std::snprintf(teksti, OTSIKON_KOKO, "%s", arvo);
}

// The labels of one heading row: the label routine has one buffer.
struct Nimiot {
  std::string sija, ero;
  Nimiot() : sija(Lue_Otsikko("Sija", "Sija")), ero(Lue_Otsikko("Ero", "Ero")) {}
};

// The sign is made a string because adding a single character to a text literal would move a
// pointer instead of joining text.
std::string Plussa() { return std::string(1, Plussaero); }

// One time point of an expanded column: the value heading, and the place and
// gap headings as the part bits place them. Split columns (204) put a blank
// before "(" and after the sign.
std::string Ryhma(const Rivimalli* malli, int sarake, const char* otsikko, const Nimiot& n, bool valiaika) {
  // The bits that put a part below the value are not tested here: the place and gap headings are
  // written either way, each with its part number 2 or 3. Callers therefore add Ryhman_Koko to
  // their count, not the number of parts written.
  const Rivimalli::Sarake& s = malli->sarake[sarake];
  char tagi[HTML_SOLUN_KOKO];
  std::string r;
  Avaa_Osasolu_HTML(tagi, sarake, 1, malli, 0, 1);
  r += tagi;
  r += Html_Teksti(otsikko);
  Sulje_Osasolu_HTML(tagi, sarake, 1, malli, 1);
  r += tagi;
  if (Bitti(s, SARAKEOPTIO_SIJA)) {
    std::string teksti = n.sija;
    // With the sign + and the labels Ero and Sija the shared heading reads " + Ero(Sija)", and " +
    // Ero (Sija)" in a split column.
    if (Bitti(s, SARAKEOPTIO_SIJA_JA_ERO))
      teksti = " " + Plussa() + " " + n.ero + (valiaika ? " (" : "(") + n.sija + ")";
    Avaa_Osasolu_HTML(tagi, sarake, 2, malli, 0, 1);
    r += tagi;
    r += Html_Teksti(teksti.c_str());
    Sulje_Osasolu_HTML(tagi, sarake, 2, malli, 1);
    r += tagi;
  }
  // When place and gap share a cell, the gap label is already in the place heading, so a third
  // part would show it twice.
  if (Bitti(s, SARAKEOPTIO_ERO) && !Bitti(s, SARAKEOPTIO_SIJA_JA_ERO)) {
    const std::string teksti = " " + Plussa() + (valiaika ? " " : "") + n.ero;
    Avaa_Osasolu_HTML(tagi, sarake, 3, malli, 0, 1);
    r += tagi;
    r += Html_Teksti(teksti.c_str());
    Sulje_Osasolu_HTML(tagi, sarake, 3, malli, 1);
    r += tagi;
  }
  return r + "\r\n";
}

// A heading cell in the column's own tags.
std::string Tavallinen_Solu(const Rivimalli* malli, int sarake, const char* teksti, const char* loppu = "\r\n") {
  // The layout is used without a null test. The calls come from the column loop of
  // Kirjoita_Sarakeotsikot_HTML, which runs only when the layout has columns.
  char tagi[HTML_SOLUN_KOKO];
  std::string r;
  Avaa_HTML_solu(tagi, sarake, malli, malli->sarake[sarake].lihavoitu == 'B', 1);
  r += tagi;
  r += Html_Teksti(teksti);
  Sulje_HTML_solu(tagi, sarake, malli, 1);
  r += tagi;
  return r + loppu;
}

// The first of the last n items, counted from 1: 10 items with n 3 start at 8. An n above the item
// count starts at 1, and n 0 means no limit.
int Rastien_Alku(int rasteja, int n) { return n > 0 ? std::max(1, rasteja - n + 1) : 1; }

// The laps a lap column shows (none for other classes): every lap, or the
// last N of the most laps run, as the row writers show them.
void Kierrosvali(int sarja, const Rivimalli::Sarake& sar, int* ensimmainen, int* viimeinen) {
  *ensimmainen = 1, *viimeinen = 0;
  // Leaving here keeps the range 1 to 0, which is empty: the heading loop makes no round and the
  // cell count comes to 0.
  if (!On_Kierroskisa(sarja)) return;
  *viimeinen = std::min(Kierroksia_Kaikkiaan(sarjat[sarja]), KIERROKSIA_ENINTAAN);
  // With a limit the range ends at the most laps run, not at the planned number. If that is 12 and
  // the column shows 5, the laps are 8 to 12; if no lap has been run, the range is empty.
  if (sar.kierroksia > 0) {
    *viimeinen = Sarjan_Suurin_Kierrosmaara(sarja, -1, nullptr);
    *ensimmainen = Rastien_Alku(*viimeinen, sar.kierroksia);
  }
}

// The controls of a control column: the last N of the course, the finish
// after them with bit 5.
void Rastivali(int sarja, const Rivimalli::Sarake& sar, int* ensimmainen, int* viimeinen) {
  // With 20 controls, a limit of 4 and the finish included, the range is 17 to 21. The finish
  // comes on top of the limit, so five groups result.
  const int rasteja = Radan_Rastimaara(sarja);
  *ensimmainen = Rastien_Alku(rasteja, sar.kierroksia);
  *viimeinen = rasteja + (Bitti(sar, SARAKEOPTIO_EDELLISESTA) ? 1 : 0);
}

// The stages of a stage race's column: the last N of the most stages run.
int Etappeja(int sarja, const Rivimalli::Sarake& sar, int* ensimmainen) {
  // Returns the last stage to show. With none run it is 0 while the first stays 1, so loops from
  // first to last do nothing.
  const int vaiheita = Sarjan_Suurin_Osatulosmaara(sarja, -1, nullptr);
  *ensimmainen = Rastien_Alku(vaiheita, sar.kierroksia);
  return vaiheita;
}

// Hyrox stations: only records of type 6 keep the count in their sport area.
int Hyrox_Asemia(const Sarja& s) {
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_HYROX) return 0;
  return std::min<int>(s.HyroxPhase, HYROX_ASEMIA_ENINTAAN);
}

// Cells of one station: the run unless bit 7, the station and the penalty
// beside it.
int Hyrox_Soluja(const Rivimalli::Sarake& sar) {
  // Ryhman_Koko includes a value cell, which the - 1 takes away again so that the run can be
  // counted by its own bit. Run, station and penalty side by side give 1 + 3 - 1 = 3, and 2
  // without the run.
  return (Bitti(sar, SARAKEOPTIO_EI_AIKAA) ? 0 : 1) + Ryhman_Koko(sar) - 1;
}

// Serves both lap fields. A heading is the distance covered by the end of the lap, not a lap
// number, so a column limited to the last laps still shows distances from the start.
int Kierrosotsikot(std::string& r, int sarja, const Rivimalli* malli, int sarake, const Nimiot& n) {
  const Sarja& s = sarjat[sarja];
  const Rivimalli::Sarake& sar = malli->sarake[sarake];
  // The interval column shows N laps too: one heading per cell of the rows.
  int ensimmainen = 1, viimeinen = 0;
  Kierrosvali(sarja, sar, &ensimmainen, &viimeinen);
  int maara = 0;
  for (int kierros = ensimmainen; kierros <= viimeinen; ++kierros) {
    char teksti[OTSIKON_KOKO];
    Sarjan_Matka_Tekstiksi(teksti, Matkaksi(Kierroksen_Kokonaismatka(s, kierros)), 12, sarja, 0);
    r += Ryhma(malli, sarake, teksti, n, false);
    maara += Ryhman_Koko(sar);
  }
  return maara;
}

int Eratulosotsikot(std::string& r, int tiedosto, int sarja, const Rivimalli* malli, int sarake, const Nimiot& n) {
  const Sarja& s = sarjat[sarja];
  // A stage race has to be picked out before the part classes are fetched, because its headings
  // come from its own stages.
  if (Vaiheluokka(s)) {
    char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
    Avaa_HTML_solu(avaus, sarake, malli, malli->sarake[sarake].lihavoitu == 'B', 1);
    Sulje_HTML_solu(sulku, sarake, malli, 1);
    // What is gathered so far goes first: the stage writer writes to the file.
    Kirjoita_Teksti_Utf8(tiedosto, r);
    // Without this the caller would later write the same markup to the file a second time.
    r.clear();
    return Kirjoita_Etappiotsikot_HTML(tiedosto, sarja, malli, sarake, avaus, sulku);
  }
  std::int16_t osat[ERATULOKSIA_ENINTAAN];
  const int osia = Hae_Ryhman_Sarjat(sarja, osat, ERATULOKSIA_ENINTAAN);
  const int summaus = Sarjan_Summauskoodi(s);
  // In a class summed by points each part counts one cell more. Laske_Sarakkeen_Solut adds the
  // same cell as lisa.
  const bool pisteet = summaus >= SUMMAUS_PISTEET && summaus <= SUMMAUS_TULOSPISTEET;
  int maara = 0;
  for (int k = 0; k < osia; ++k) {
    char teksti[OTSIKON_KOKO];
    Anna_Osan_Otsikko(k + 1, sarake, osat[k], malli, teksti);
    r += Ryhma(malli, sarake, teksti, n, false);
    maara += Ryhman_Koko(malli->sarake[sarake]) + (pisteet ? 1 : 0);
  }
  return maara;
}

int Vaihto_Otsikot(std::string& r, int sarja, const Rivimalli* malli, int sarake, const Nimiot& n) {
  const Sarja& s = sarjat[sarja];
  const Rivimalli::Sarake& sar = malli->sarake[sarake];
  int vaihto = 0, maara = 0;
  // Shown exchange points are numbered in order and other points of a relay get "va ". A relay
  // with split, exchange, split, exchange gives the prefixes "va ", "1: ", "va ", "2: ". Hidden
  // points are passed over before the number grows.
  for (int i = 0; i < Pisteita(s); ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    if (!Naytetaan(p)) continue;
    char etuliite[16] = "";
    if (p.Liput & VALIAIKAPISTE_VAIHTO)
      std::snprintf(etuliite, sizeof etuliite, "%d: ", ++vaihto);
    else if (Sarja_On_Viestin_Sarja(s))
      std::snprintf(etuliite, sizeof etuliite, "va ");
    char teksti[OTSIKON_KOKO];
    const int pituus = static_cast<int>(std::strlen(etuliite));
    std::memcpy(teksti, etuliite, static_cast<std::size_t>(pituus));
    // The distance is written right behind the prefix, and its width argument shrinks by the same
    // amount: "1: " takes 3 characters and leaves 9 of the 12.
    Sarjan_Matka_Tekstiksi(teksti + pituus, p.Matka, 12 - pituus, sarja, 0);
    r += Ryhma(malli, sarake, teksti, n, false);
    maara += Ryhman_Koko(sar);
  }
  // The finish of the last leg has no point in the table, so it is added here with the number
  // after the last exchange. Laske_Sarakkeen_Solut tests the same two conditions.
  if (Bitti(sar, SARAKEOPTIO_EDELLISESTA) || Viestimaali) {
    char teksti[OTSIKON_KOKO];
    Anna_Etapin_Otsikko(vaihto + 1, MAALIMATKA, malli, sarake, teksti, sarja);
    r += Ryhma(malli, sarake, teksti, n, false);
    maara += Ryhman_Koko(sar);
  }
  return maara;
}

int Sektoriotsikot(std::string& r, int sarja, const Rivimalli* malli, int sarake, const Nimiot& n) {
  char lajit[8];
  const int maara = Sarjan_Valiaikapistelajit(sarja, lajit, sizeof lajit);
  int solut = 0;
  // Each point kind of the class gives one group. P, K and V have their own layout key and default
  // name, and another letter keeps the grey pair set before the switch.
  for (int i = 0; i < maara; ++i) {
    const char* avain = "SEKTORI_HAR";
    const char* oletus = "Harmaa";
    switch (lajit[i]) {
      case 'P': avain = "SEKTORI_PUN", oletus = "Punainen"; break;
      case 'K': avain = "SEKTORI_KEL", oletus = "Keltainen"; break;
      case 'V': avain = "SEKTORI_VIH", oletus = "Vihreä"; break;
      default: break;
    }
    char teksti[OTSIKON_KOKO];
    Lue_Mallin_Avain(malli, avain, oletus, teksti);
    r += Ryhma(malli, sarake, teksti, n, false);
    solut += Ryhman_Koko(malli->sarake[sarake]);
  }
  return solut;
}

// These disciplines are headed by attempt numbers and those of Korkeuslaji by bar heights. An
// athletics class in neither group gets no cells in this column.
bool Yrityslaji(int alalaji) {
  return alalaji == 21 || alalaji == 23 || (alalaji >= 25 && alalaji <= 28);
}
bool Korkeuslaji(int alalaji) { return alalaji == 22 || alalaji == 24; }

// The attempts or bar heights of an athletics class; -1 for a class of
// another family (one cell).
int Tulossarjan_Arvot(int sarja, int* arvot) {
  // The callers tell -1 from 0: -1 makes one plain cell with a fixed heading, while 0 makes no
  // cell. The array passed in must have room for TULOSSARJAN_ARVOJA values.
  if (!On_Sarja(sarja) || sarjat[sarja].Sporttype_Family != LAJI_YLEISURHEILU) return -1;
  const Sarja& s = sarjat[sarja];
  if (Yrityslaji(s.Sporttype_Discipline)) {
    const int yrityksia = Tulosyrityksia(s);
    for (int i = 0; i < yrityksia; ++i) arvot[i] = i + 1;
    return yrityksia;
  }
  if (Korkeuslaji(s.Sporttype_Discipline)) {
    int maarat[KORKEUKSIA_ENINTAAN];
    return Keraa_Sarjan_Korkeudet(sarja, arvot, maarat, KORKEUKSIA_ENINTAAN, nullptr);
  }
  return 0;
}

// Room for every attempt count of a class (u8) and every height.
constexpr int TULOSSARJAN_ARVOJA = 256;


}  // namespace

int Anna_Etapin_Otsikko(int k, std::int32_t matka, const Rivimalli* malli, int /*sarake*/, char* teksti, int sarja) {
  teksti[0] = '\0';
  // With stage names on, the distance is ignored and the heading depends on k alone. Point 3 reads
  // the key Etappi_3 and falls back to "Etappi 3 ".
  if (malli != nullptr && malli->enimet) {
    char avain[24];
    std::snprintf(avain, sizeof avain, "Etappi_%d", k);
    // The profile reader drops the default's trailing blank: the default is ours.
    Lue_Mallin_Avain(malli, avain, "", teksti);
    if (teksti[0] == '\0') std::snprintf(teksti, OTSIKON_KOKO, "Etappi %d ", k);
    return static_cast<int>(std::strlen(teksti));
  }
  // The finish marker is not a real distance, so it is replaced by the class's own before the text
  // is made.
  if (matka == MAALIMATKA && On_Sarja(sarja)) matka = static_cast<std::int32_t>(sarjat[sarja].Distance);
  return Sarjan_Matka_Tekstiksi(teksti, matka, 12, sarja, 0);
}

int Anna_Osan_Otsikko(int k, int /*sarake*/, int osasarja, const Rivimalli* malli, char* teksti) {
  teksti[0] = '\0';
  if (!On_Sarja(osasarja)) return 0;
  const Sarja& s = sarjat[osasarja];
  // A speed-skating class returns with its distance inside this branch, before the layout's stage
  // names are looked at. A distance of 1500 gives "1500 m" with the metre flag and "  1.500 km"
  // without it.
  if (s.Sporttype_Family == LAJI_PIKALUISTELU) {
    if (s.LiputA & SARJA_A_MATKAT_METREINA)
      return std::snprintf(teksti, OTSIKON_KOKO, "%u m", s.Distance);
    return std::snprintf(teksti, OTSIKON_KOKO, "%7.3f km", s.Distance / 1000.0);
  }
  const char* taso = nullptr;
  // A level outside 1 to 6, or a class without the heat flag, leaves taso null, and the class code
  // becomes the heading.
  if (s.LiputA & SARJA_A_ERAMUOTOINEN) {
    switch (Sarjan_Eran_Taso(s)) {
      case 1: taso = Lue_Otsikko("Karsinta", "Karsinta"); break;
      case 2: taso = Lue_Otsikko("AERA", "Alkuerä"); break;
      case 3: taso = Lue_Otsikko("Jatkoerä", "(Jatkoerä)"); break;
      case 4: taso = Lue_Otsikko("Neljänneserä", "Neljänneserä"); break;
      case 5: taso = Lue_Otsikko("VERA", "Välierä"); break;
      case 6: taso = Lue_Otsikko("FERA", "Finaali"); break;
      default: break;
    }
  }
  if (taso != nullptr)
    std::snprintf(teksti, OTSIKON_KOKO, "%s", taso);
  else
    Sarjakoodin_Teksti(teksti, s.Class);
  if (malli != nullptr && malli->enimet) {
    char avain[24];
    std::snprintf(avain, sizeof avain, "Etappi_%d", k);
    char nimi[OTSIKON_KOKO];
    Lue_Mallin_Avain(malli, avain, "", nimi);
    // An empty key keeps the heading built above. The copy moves the whole OTSIKON_KOKO bytes, so
    // a smaller teksti would be overrun.
    if (nimi[0] != '\0') std::memcpy(teksti, nimi, sizeof nimi);
  }
  return static_cast<int>(std::strlen(teksti));
}

int Kirjoita_Etappiotsikot_HTML(int tiedosto, int sarja, const Rivimalli* malli, int sarake, const char* avaus,
                                const char* sulku) {
  // The column is checked against the layout here because the function can also be called from
  // outside the column loop.
  if (!On_Sarja(sarja) || malli == nullptr || sarake < 0 || sarake >= Sarakkeita(malli)) return 0;
  const Rivimalli::Sarake& sar = malli->sarake[sarake];
  int ensimmainen = 1;
  const int vaiheita = Etappeja(sarja, sar, &ensimmainen);
  if (vaiheita < 1) return 0;
  const Sarja& s = sarjat[sarja];
  const Nimiot n;
  std::string r;
  int solut = 0;
  // k stays the true stage number when only the last stages are shown, so the distance is still
  // right. At 5000 a stage, stage 3 gives 15000, shown as "15000 m" or " 15.000 km".
  for (int k = ensimmainen; k <= vaiheita; ++k) {
    const double matka = static_cast<double>(k) * s.Distance;
    char teksti[OTSIKON_KOKO];
    if (s.LiputA & SARJA_A_MATKAT_METREINA)
      std::snprintf(teksti, sizeof teksti, "%.0f m", matka);
    else
      std::snprintf(teksti, sizeof teksti, "%7.3f km", matka / 1000.0);
    // Value, place and gap all use the caller's one pair of tags, unlike Ryhma, which opens a
    // numbered part for each.
    r += std::string(avaus) + teksti + sulku;
    ++solut;
    // A place or gap below the value is no cell of the rows: no heading either.
    if (Bitti(sar, SARAKEOPTIO_SIJA) && !Bitti(sar, SARAKEOPTIO_SIJA_ALLE)) {
      const std::string sija =
          Bitti(sar, SARAKEOPTIO_SIJA_JA_ERO) ? " " + Plussa() + " " + n.ero + "(" + n.sija + ")" : n.sija;
      r += avaus + Html_Teksti(sija.c_str()) + sulku;
      ++solut;
    }
    if (Bitti(sar, SARAKEOPTIO_ERO) && !Bitti(sar, SARAKEOPTIO_SIJA_JA_ERO) && !Bitti(sar, SARAKEOPTIO_ERO_ALLE)) {
      const std::string ero = " " + Plussa() + " " + n.ero;
      r += avaus + Html_Teksti(ero.c_str()) + sulku;
      ++solut;
    }
    r += "\r\n";
  }
  Kirjoita_Teksti_Utf8(tiedosto, r);
  return solut;
}

int Kirjoita_Hyrox_Otsikot(int tiedosto, int sarja, const Rivimalli* malli, int sarake) {
  if (!On_Sarja(sarja) || malli == nullptr || sarake < 0 || sarake >= Sarakkeita(malli)) return 0;
  const Sarja& s = sarjat[sarja];
  const int asemia = Hyrox_Asemia(s);
  const Rivimalli::Sarake& sar = malli->sarake[sarake];
  const int lihavoitu = sar.lihavoitu == 'B';
  // Both labels are copied into strings before the loop, since the label routine would overwrite
  // the first with the second.
  const std::string juoksu = Lue_Otsikko("Run", "Run");
  const std::string sakko = Lue_Otsikko("Penalty", "Penalty");
  char tagi[HTML_SOLUN_KOKO];
  std::string r;
  int maara = 0;
  for (int k = 1; k <= asemia; ++k) {
    // A layout can leave out the run. The station and penalty keep their part numbers 2 and 3 even
    // then.
    if (!Bitti(sar, SARAKEOPTIO_EI_AIKAA)) {
      Avaa_Osasolu_HTML(tagi, sarake, 1, malli, lihavoitu, 1);
      r += tagi + Html_Teksti(juoksu.c_str());
      Sulje_Osasolu_HTML(tagi, sarake, 1, malli, 1);
      r += tagi;
      ++maara;
    }
    if (Bitti(sar, SARAKEOPTIO_SIJA)) {
      char avain[24], nimi[64];
      std::snprintf(avain, sizeof avain, "WorkoutSta_%d", k);
      // The key serves as its own default, so station 3 without a configured name is headed
      // "WorkoutSta_3".
      GetPrivateProfileString("HYROX", avain, avain, nimi, sizeof nimi, ini_polku);
      std::string teksti = nimi;
      if (Bitti(sar, SARAKEOPTIO_SIJA_JA_ERO)) teksti += "(" + sakko + ")";
      Avaa_Osasolu_HTML(tagi, sarake, 2, malli, lihavoitu, 1);
      r += tagi + Html_Teksti(teksti.c_str());
      Sulje_Osasolu_HTML(tagi, sarake, 2, malli, 1);
      r += tagi;
      // Below the run (bit 2) the station is a line of its cell.
      if (!Bitti(sar, SARAKEOPTIO_SIJA_ALLE)) ++maara;
    }
    if (Bitti(sar, SARAKEOPTIO_ERO) && !Bitti(sar, SARAKEOPTIO_SIJA_JA_ERO)) {
      // Below the station (bit 4) the penalty is a line of its cell, which it
      // also closes; it is not a heading of its own.
      Avaa_Osasolu_HTML(tagi, sarake, 3, malli, lihavoitu, 1);
      r += tagi + Html_Teksti(sakko.c_str());
      Sulje_Osasolu_HTML(tagi, sarake, 3, malli, 1);
      r += tagi;
      if (!Bitti(sar, SARAKEOPTIO_ERO_ALLE)) ++maara;
    }
    r += "\r\n";
  }
  Kirjoita_Teksti_Utf8(tiedosto, r);
  return maara;
}

int Kirjoita_Sarakeotsikot_HTML(int tiedosto, int sarja, const Rivimalli* malli) {
  const Nimiot n;
  const int sarakkeita = Sarakkeita(malli);
  std::string r = "<tr class='SARJA'>";
  // A layout without columns still gets an empty row, and returning here keeps the code below from
  // touching a null layout.
  if (sarakkeita < 1) {
    Kirjoita_Teksti_Utf8(tiedosto, r + "</tr>\r\n");
    return 0;
  }
  const bool luokka = On_Sarja(sarja);
  int maara = 0;
  // A field number below 1 ends the layout before its stored column count does.
  // Laske_Rivimallin_Sarakkeet stops at the same place.
  for (int i = 0; i < sarakkeita && malli->sarake[i].kentta >= 1; ++i) {
    const Rivimalli::Sarake& sar = malli->sarake[i];
    const int g = Ryhman_Koko(sar);
    switch (sar.kentta) {
      case KENTTA_VALIAJAT: {
        // A table of several classes has no split points of its own to head, so the field gets one
        // cell with a fixed heading.
        if (!luokka) {
          r += Tavallinen_Solu(malli, i, "Väliajat");
          ++maara;
          break;
        }
        const Sarja& s = sarjat[sarja];
        for (int j = 0; j < Pisteita(s); ++j) {
          const Valiaikapiste& p = s.IntermedTable[j];
          if (!Naytetaan(p)) continue;
          char teksti[OTSIKON_KOKO];
          // The number follows the position in the table, hidden points included. With the second
          // of three points hidden, the keys are Etappi_1 and Etappi_3, and the finish uses
          // Etappi_4.
          Anna_Etapin_Otsikko(j + 1, p.Matka, malli, i, teksti, sarja);
          r += Ryhma(malli, i, teksti, n, true);
          maara += g;
        }
        // The finish leg follows split points; a class without them has no cells.
        if (Bitti(sar, SARAKEOPTIO_EDELLISESTA) && Pisteita(s) > 0) {
          char teksti[OTSIKON_KOKO];
          Anna_Etapin_Otsikko(Pisteita(s) + 1, MAALIMATKA, malli, i, teksti, sarja);
          r += Ryhma(malli, i, teksti, n, true);
          maara += g;
        }
        break;
      }
      case KENTTA_KIERROSAJAT:
      case KENTTA_KIERROSVALIT:
        if (luokka) maara += Kierrosotsikot(r, sarja, malli, i, n);
        break;
      case KENTTA_ERATULOKSET:
        if (!luokka) {
          r += Tavallinen_Solu(malli, i, "Matkat");
          ++maara;
        } else {
          maara += Eratulosotsikot(r, tiedosto, sarja, malli, i, n);
        }
        break;
      case KENTTA_VAIHDOT:
        // A class without split points has no exchanges to head and falls back to a single cell,
        // as Laske_Sarakkeen_Solut does.
        if (!luokka || Pisteita(sarjat[sarja]) == 0) {
          r += Tavallinen_Solu(malli, i, "Osuudet");
          ++maara;
        } else {
          maara += Vaihto_Otsikot(r, sarja, malli, i, n);
        }
        break;
      case KENTTA_SEKTORIAJAT:
        if (!luokka) {
          r += Tavallinen_Solu(malli, i, "Sektoriajat");
          ++maara;
        } else {
          maara += Sektoriotsikot(r, sarja, malli, i, n);
        }
        break;
      case KENTTA_TULOSSARJA: {
        int arvot[TULOSSARJAN_ARVOJA];
        const int arvoja = Tulossarjan_Arvot(sarja, arvot);
        if (arvoja < 0) {
          r += Tavallinen_Solu(malli, i, "Tulossarja");
          ++maara;
        }
        for (int j = 0; j < arvoja; ++j) {
          char teksti[16];
          std::snprintf(teksti, sizeof teksti, " %d ", arvot[j]);
          r += Tavallinen_Solu(malli, i, teksti);
          ++maara;
        }
        break;
      }
      case KENTTA_RASTIAJAT: {
        int ensimmainen = 1, viimeinen = 0;
        // Class 0 is passed for a table of several classes, so an invalid number never reaches the
        // course lookup. When the finish is included it is headed with the number after the last
        // control, such as RC 21 after 20.
        Rastivali(luokka ? sarja : 0, sar, &ensimmainen, &viimeinen);
        for (int rasti = ensimmainen; rasti <= viimeinen; ++rasti) {
          char teksti[16];
          std::snprintf(teksti, sizeof teksti, "RC %d", rasti);
          r += Ryhma(malli, i, teksti, n, false);
          maara += g;
        }
        break;
      }
      case KENTTA_HYROX:
        // The Hyrox writer writes to the file itself, so the cells gathered so far must go out
        // first to keep the column order. It also checks the class number, which is why no test is
        // made here.
        Kirjoita_Teksti_Utf8(tiedosto, r);
        r.clear();
        maara += Kirjoita_Hyrox_Otsikot(tiedosto, sarja, malli, i);
        break;
      default: {
        char teksti[128];
        // A heading set in the layout goes before the field's standard one and is cut to 31
        // characters. If both are empty, the column gets no heading cell and is not counted.
        if (sar.otsikko[0] != '\0')
          std::snprintf(teksti, sizeof teksti, "%.31s", sar.otsikko);
        else
          Sarakkeen_Otsikko(sar.kentta, teksti);
        if (teksti[0] != '\0') {
          r += Tavallinen_Solu(malli, i, teksti, "\n");
          // An appended column is a line of the previous cell.
          if (sar.tasaus != 'A') ++maara;
        }
        break;
      }
    }
  }
  // Only the text gathered since the last flush is left in r, so this completes the row rather
  // than writing it again.
  Kirjoita_Teksti_Utf8(tiedosto, r + "</tr>\r\n");
  return maara;
}

int Laske_Sarakkeen_Solut(int sarja, const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= Sarakkeita(malli)) return 0;
  const Rivimalli::Sarake& sar = malli->sarake[sarake];
  switch (sar.kentta) {
    case KENTTA_VALIAJAT:
    case KENTTA_KIERROSAJAT:
    case KENTTA_ERATULOKSET:
    case KENTTA_VAIHDOT:
    case KENTTA_SEKTORIAJAT:
    case KENTTA_TULOSSARJA:
    case KENTTA_KIERROSVALIT:
    case KENTTA_RASTIAJAT:
    case KENTTA_HYROX:
      // Without a single class the number of time points is unknown, and one cell is counted. Past
      // this test sarjat can be indexed.
      if (!On_Sarja(sarja)) return 1;
      break;
    default: return sar.tasaus == 'A' ? 0 : 1;
  }
  // The items counted are those the heading row heads and the row writers
  // write, so that a colspan of this count spans the table.
  const Sarja& s = sarjat[sarja];
  const int g = Ryhman_Koko(sar);
  const int loppu = Bitti(sar, SARAKEOPTIO_EDELLISESTA) ? g : 0;
  int ensimmainen = 1, viimeinen = 0;
  switch (sar.kentta) {
    // Five points with one hidden, a place beside the value and the finish included give 4 * 2 + 2
    // = 10. The finish is counted even when the points are all hidden, as long as the class has a
    // table.
    case KENTTA_VALIAJAT: return Pisteita(s) > 0 ? Naytettavia_Pisteita(s) * g + loppu : 0;
    case KENTTA_KIERROSAJAT:
    case KENTTA_KIERROSVALIT:
      Kierrosvali(sarja, sar, &ensimmainen, &viimeinen);
      // An empty range runs from 1 to 0 and gives 0. Laps 8 to 12 with three cells each give 15.
      return std::max(0, viimeinen - ensimmainen + 1) * g;
    case KENTTA_RASTIAJAT:
      Rastivali(sarja, sar, &ensimmainen, &viimeinen);
      return std::max(0, viimeinen - ensimmainen + 1) * g;
    case KENTTA_ERATULOKSET: {
      if (Vaiheluokka(s)) {
        const int vaiheita = Etappeja(sarja, sar, &ensimmainen);
        return std::max(0, vaiheita - ensimmainen + 1) * g;
      }
      const int summaus = Sarjan_Summauskoodi(s);
      const int lisa = summaus >= SUMMAUS_PISTEET && summaus <= SUMMAUS_TULOSPISTEET ? 1 : 0;
      std::int16_t osat[ERATULOKSIA_ENINTAAN];
      // Three parts with a place beside the value, in a class summed by points, give 3 * (2 + 1) =
      // 9.
      return Hae_Ryhman_Sarjat(sarja, osat, ERATULOKSIA_ENINTAAN) * (g + lisa);
    }
    case KENTTA_VAIHDOT:
      // The class's own points, as the heading and the row writer take them.
      if (Pisteita(s) == 0) return 1;
      return Naytettavia_Pisteita(s) * g + ((Bitti(sar, SARAKEOPTIO_EDELLISESTA) || Viestimaali) ? g : 0);
    case KENTTA_SEKTORIAJAT: {
      char lajit[8];
      return Sarjan_Valiaikapistelajit(sarja, lajit, sizeof lajit) * g;
    }
    case KENTTA_TULOSSARJA: {
      int arvot[TULOSSARJAN_ARVOJA];
      const int arvoja = Tulossarjan_Arvot(sarja, arvot);
      // The -1 for a class of another family becomes the one plain cell that the heading row
      // writes for it.
      return arvoja < 0 ? 1 : arvoja;
    }
    case KENTTA_HYROX: return Hyrox_Asemia(s) * Hyrox_Soluja(sar);
    default: return 0;
  }
}

int Sarakkeen_Ryhman_Solut(const Rivimalli* malli, int sarake) {
  if (malli == nullptr || sarake < 0 || sarake >= Sarakkeita(malli)) return 0;
  // Gives other code the same group size the headings use, after the range checks that Ryhman_Koko
  // itself does not make.
  return Ryhman_Koko(malli->sarake[sarake]);
}

int Laske_Rivimallin_Sarakkeet(int sarja, const Rivimalli* malli) {
  const int sarakkeita = Sarakkeita(malli);
  int maara = 0;
  for (int i = 0; i < sarakkeita && malli->sarake[i].kentta >= 1; ++i) maara += Laske_Sarakkeen_Solut(sarja, malli, i);
  return maara;
}

int Laske_Sarjan_Aikapisteet(int sarja, const std::int32_t* matkat, int n) {
  if (!On_Sarja(sarja)) return 0;
  // A missing list counts as an empty one, so the negative-entry check and the searches below need
  // no null test.
  if (matkat == nullptr || n < 0) n = 0;
  for (int i = 0; i < n; ++i)
    if (matkat[i] < 0) return 0;
  // The searched distance stays 64 bits wide, so a large product cannot wrap round and match an
  // entry by accident.
  const auto listassa = [&](long long matka) { return std::find(matkat, matkat + n, matka) != matkat + n; };
  const Sarja& s = sarjat[sarja];
  // A stage race is also counted by laps: its stages go first.
  if (Vaiheluokka(s)) {
    if (n == 0 || s.Teamsize < 2) return 0;
    int maara = 0;
    // The last stage is left out. With Teamsize 4 and a distance of 5000, the list is searched for
    // 5000, 10000 and 15000.
    for (int k = 1; k < s.Teamsize; ++k) maara += listassa(static_cast<long long>(k) * s.Distance) ? 1 : 0;
    return maara;
  }
  if (On_Kierroskisa(sarja)) {
    if (n == 0) return s.TotalLaps;
    int maara = 0;
    long long matka = s.FirstLapLen;
    // The distance grows by one common lap each round, and the end of the last lap is not searched
    // for. A first lap of 500, further laps of 400 and 4 laps give 500, 900 and 1300.
    for (int kierros = 1; kierros < s.TotalLaps; ++kierros, matka += s.LapLength) maara += listassa(matka) ? 1 : 0;
    return maara;
  }
  const int pisteita = Pisteita(s);
  if (n == 0) return pisteita;
  int maara = 0;
  // Hidden points are counted here too, unlike in the heading row.
  for (int i = 0; i < pisteita; ++i) maara += listassa(s.IntermedTable[i].Matka) ? 1 : 0;
  return maara;
}

int Laske_Kisan_Tietuemaarat() {
  int maara = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i)) continue;
    const Sarja& s = sarjat[i];
    // These three are taken from the class data alone, so they are counted even when the
    // competitor list is absent.
    maara += s.Athletes + Ammuntapaikkoja(s) + Pisteita(s);
  }
  // In a series competition the record list holds part results instead.
  if (osakisojen_maara > 0 || kilpailijat == nullptr) return maara;
  // The index must stay below both the allocated count and Maximi. Slots within those limits can
  // still be empty and are passed over.
  for (int karsina = 0; karsina < Kilpailijoita_Varattu() && karsina < Maximi; ++karsina) {
    const Kilpailija* k = kilpailijat[karsina];
    if (k == nullptr) continue;
    // The time records form a linked list without a stored length, so they are counted by walking
    // to its end.
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) ++maara;
  }
  return maara;
}
