/*
 * Turns a column code into its heading through three tables, one for each kind of column. A lookup
 * finds the row by binary search, then asks Lue_Otsikko for the label with the row's key and
 * default, or takes the fixed text of a row without a key. The public functions differ in the
 * table they search, in what they give for an unknown code and in whether they copy the text. A
 * number can mean different columns in different tables, as 48 does, so a code is good only for
 * its own table.
 */
#include "results/tulostesarakkeet.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "racedata/otsikot.h"

namespace {

// A heading: the label key and its default; a row without a key shows the
// default as such (a fixed heading that no label section renames).
struct Otsikkorivi {
  // Must ascend without repeats within a table, because Otsikko_Taulusta searches by halving: a
  // row out of order could be missed although it is there.
  std::int16_t koodi;
  const char* avain;
  const char* oletus;
};

// Rows with one text use it both as the key and as the default.
#define SAMA(koodi, teksti) {koodi, teksti, teksti}
// Numbers may be left out, and such a code has no heading. Rows that share a key read the same
// label but keep their own defaults: 210 and 239 both ask for Mtkeritt, yet fall back to
// Matkaerittely and Hyrox-erittely.
constexpr Otsikkorivi sarakkeet[] = {
    {1, "Piiri", "Maa/Piiri"},
    {2, "1Arviorasti", "Hh:n arviorasti"},
    {3, "Arvio1", "Hh:n 1. arvio"},
    {4, "Arvio2", "Hh:n 2. arvio"},
    {5, "Ammunta", "Hh:n ammuntatulos"},
    {6, "2Arviorasti", "THH:n 2. arviorasti"},
    {7, "2Arvio1", "THH:n 2/1. arvio"},
    {8, "2Arvio2", "THH:n 2/2. arvio"},
    {9, "2Ammunta", "THH:n 2. ammuntatulos"},
    {12, "FISKoodi", "Fis-koodi"},
    {13, "FISPiste", "Fis-Pisteet"},
    {14, "Saika", "Synt.aika"},
    {15, "SEX", "Sukup."},
    {16, "2tagi", "Token 2"},
    {17, "TPIST", "Tulos pisteinä"},
    {18, "1Arviopisteet", "Hh:n arviopisteet"},
    {19, "2Arviopisteet", "THH:n arviopisteet"},
    {20, "FIStulos", "Fis-tulospisteet"},
    {21, "SB", "Tilastotulos"},
    {22, "Sijapiste", "Sijapisteet"},
    SAMA(23, "Sakkoja"),
    {24, "SKRRS", "S_kierr"},
    {27, "Osatuloksia", "Osatulosmäärä"},
    // The competitor's own course; the class's course (80) has the key "Rata".
    {28, "Tarkenne", "Rata"},
    SAMA(29, "Haj"),
    SAMA(30, "Info"),
    {31, "PB", "Ennätys"},
    {32, "Kisapäivät", "Kisapäiviä"},
    SAMA(33, "Laskuri"),
    SAMA(47, "Hyrox"),
    {48, "Parasaika", "Paras aika"},
    {49, "SarjaID", "SID"},
    {50, "KPVM", "Kisapäiväys"},
    SAMA(51, "Paremmuus"),
    SAMA(52, "Tarkkuus"),
    SAMA(53, "Msekt"),
    {54, "PRY", "Pisteryhmä"},
    {55, "VRY", "Viestiryhmä"},
    SAMA(56, "Codex"),
    {57, "ERA", "Erä"},
    SAMA(58, "Summasarja"),
    {59, "Ktrtie", "Kontrollitietoa"},
    {60, "JANIA", "Jäseniä"},
    SAMA(61, "Kaavio"),
    {65, "KISAJ", "Kjärj"},
    SAMA(66, "Kisa"),
    SAMA(67, "Osuus"),
    {68, "KIKPL", "k.kpl"},
    SAMA(69, "Sarjanimi"),
    {70, "HTAPA", "Hiihtotapa"},
    SAMA(71, "Matka"),
    {72, "SLAIKA", "Slähtöaika"},
    {73, "EKANR", "Ens.nro"},
    {74, "LVALI", "Lähtöväli"},
    SAMA(75, "Yaika"),
    {76, "Ilmaksu", "Maksu"},
    {77, "Jilmak", "J-lisät"},
    {78, "LAHTO", "Lähtö"},
    SAMA(79, "SarTiedot"),
    SAMA(80, "Rata"),
    SAMA(81, "Maxpisteet"),
    {82, "AMMPAI", "Ammuntapaikat"},
    {83, "Smin", "Sakkomin."},
    {84, "NAIKA", "Nopeinaika"},
    {85, "HAIKA", "Hitainaika"},
    {86, "VAIPAI", "Väliaikapaikat"},
    {87, "SRY", "Sarjaryhmä"},
    {88, "SKRA", "Raja-aika"},
    {89, "EKAKRR", "Ens.kierr"},
    SAMA(90, "Kierrosp"),
    SAMA(91, "V.kierr"),
    SAMA(92, "Kierroksia"),
    {93, "ULAJI", "Urheilulaji"},
    {94, "Huomiot", "Sarjan selitykset"},
    SAMA(95, "Osuus"),
    SAMA(97, "Nro"),
    SAMA(98, "Sarja"),
    SAMA(99, "Nimi"),
    SAMA(100, "Osuus"),
    {101, "LISE", "Lisenssi"},
    SAMA(102, "Seura"),
    {103, "LAIKA", "Lähtöaika"},
    {104, "MAIKA", "Maaliaika"},
    SAMA(105, "Tulos"),
    {106, "Hyvitys", "Aikahyvitys"},
    SAMA(107, "Joukkue"),
    {108, "ARY", "Arvontaryhma"},
    {109, "Tiedot", "Tilatiedot"},
    SAMA(110, "Sija"),
    {111, "PISTE", "Pisteet"},
    // Keys are read without regard to case: one entry renames 112 and 209.
    {112, "NETTO", "Nettoaika"},
    {113, "TAGI", "Tunniste"},
    SAMA(114, "Kierros"),
    {116, "Tark", "Tark."},
    {117, "LRata", "Lähtörata"},
    SAMA(118, "Pari"),
    SAMA(200, "Ero"),
    SAMA(201, "Nopeus"),
    {202, "EDE", "Ed. kisa"},
    {203, "Tulosero", "Tulos/Ero"},
    {204, "VAJAT", "Väliajat"},
    SAMA(205, "Kierrokset"),
    SAMA(207, "Sakkoero"),
    {208, "BRAIKA", "Maraton brutto"},
    {209, "Netto", "Nettoaika"},
    {210, "Mtkeritt", "Matkaerittely"},
    SAMA(211, "Vaihtoajat"),
    SAMA(212, "Sektoriajat"),
    SAMA(213, "Kohta"),
    {214, "KMAIKA", "Kilometriaika"},
    {215, "Sakkoaika", "Sakot aikana"},
    SAMA(216, "Tulossarja"),
    SAMA(217, "Tuuli"),
    {218, "LoppuNP", "Loppunopeus"},
    SAMA(219, "Ohitushetki"),
    SAMA(220, "Etappiajat"),
    {223, "Eitulosta", "Ei tulosta kpl"},
    SAMA(224, "Tuloksia"),
    {226, nullptr, "Logo"},
    SAMA(227, "Sarja"),
    SAMA(228, "Sija"),
    SAMA(234, "Rastivälit"),
    {235, "SKYHT", "Sakkoerittely"},
    {236, "Tyhja", "Tyhjä sarake"},
    {237, nullptr, "Peruskierros"},
    {238, nullptr, "Sprinttikierros"},
    {239, "Mtkeritt", "Hyrox-erittely"},
};
// Stops the build when a row is added or lost without this count being changed. The order of the
// codes is not tested here.
static_assert(std::size(sarakkeet) == 127);

// These codes are selectors of their own: the licence is 3 here but 101 in the table above.
constexpr Otsikkorivi lisasarakkeet[] = {
    {0, "TAGI", "Tunniste"}, SAMA(1, "Matka"),          SAMA(2, "Sarja"),           {3, "LISE", "Lisenssi"},
    {4, "FISKoodi", "FIS-code"}, {5, "Piiri", "Maa/Piiri"}, SAMA(6, "Rata"), SAMA(7, "Pari"),
};

constexpr Otsikkorivi tulossarakkeet[] = {
    SAMA(47, "Tulos"),
    {48, "Tulosero", "Tulos/Ero"},
    SAMA(49, "Loppuaika"),
    {50, "LISE", "Lisenssi"},
    SAMA(51, "Ero"),
    {52, "LNRO", "Lähtönro"},
    {53, "KMT", "km/t"},
    {54, "Hyvitys", "Aikahyvitys"},
    {55, "NETTO", "Nettoaika"},
    {56, "EDE", "Ed. kisa"},
    SAMA(57, "FIS"),
    {58, "PISTE", "Pisteet"},
    {59, "RANKI", "Rankipisteet"},
    {61, "PIIRI", "Maa/Piiri"},
    {62, "SAKKOERI", "Sakkoeritt."},
    {63, "LAIKA", "Lähtöaika"},
    {64, "MAIKA", "Maaliaika"},
    {67, "Vauhti", "Kilometriaika"},
    {68, "Sakkoaika", "Sakot aikana"},
    {70, "LoppuNP", "Loppunopeus"},
    {71, "FISKoodi", "FIS-code"},
};
#undef SAMA

// The row's heading, or null when the table has no row for the code.
template <std::size_t N>
const char* Otsikko_Taulusta(const Otsikkorivi (&taulu)[N], int koodi) {
  // Finds the first row whose code is not below the wanted one, which need not be a match: in
  // tulossarakkeet code 60 stops at the row of 61.
  const auto* rivi = std::lower_bound(std::begin(taulu), std::end(taulu), koodi,
                                      [](const Otsikkorivi& r, int k) { return r.koodi < k; });
  // The end is tested first, since a code above the last row, such as 72 in tulossarakkeet, leaves
  // no row to read.
  if (rivi == std::end(taulu) || rivi->koodi != koodi) return nullptr;
  // The label comes back in the thread's own buffer: nothing shared to guard.
  return rivi->avain != nullptr ? Lue_Otsikko(rivi->avain, rivi->oletus) : rivi->oletus;
}

// Copies at most 127 characters and ends the text; the length.
int Kopioi_Otsikko(char* teksti, const char* otsikko) {
  // A null heading counts as an empty text, so the result of a table search can be passed in
  // untested. The limit leaves the last of 128 bytes for the end mark.
  const std::size_t n = otsikko != nullptr ? std::min<std::size_t>(std::strlen(otsikko), 127) : 0;
  // memcpy must not be given a null pointer even for zero bytes, so an empty heading skips it.
  if (n > 0) std::memcpy(teksti, otsikko, n);
  teksti[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

// The result is never null: a code without a row gives the empty text, which callers can print or
// measure directly.
const char* Sarakkeen_Otsikkoteksti(std::int16_t koodi) {
  const char* otsikko = Otsikko_Taulusta(sarakkeet, koodi);
  return otsikko != nullptr ? otsikko : "";
}

// The copy stays valid through later label lookups, unlike the pointer that
// Sarakkeen_Otsikkoteksti returns.
int Sarakkeen_Otsikko(std::int16_t koodi, char* teksti) {
  return Kopioi_Otsikko(teksti, Sarakkeen_Otsikkoteksti(koodi));
}

// An unknown selector gives blanks and not an empty text, so it still takes up ten positions.
void Lahtolistan_Lisasarakkeen_Otsikko(int valitsin, char* teksti) {
  const char* otsikko = Otsikko_Taulusta(lisasarakkeet, valitsin);
  Kopioi_Otsikko(teksti, otsikko != nullptr ? otsikko : "          ");
}

// The cut comes after the copy, so teksti needs its full 128 bytes although at most 12 characters
// remain. The default of code 67, Kilometriaika, has 13 letters and comes out as Kilometriaik;
// Rankipisteet has exactly 12 and stays whole.
int Tulossarakkeen_Otsikko(char* teksti, int koodi) {
  const int pituus = Kopioi_Otsikko(teksti, Otsikko_Taulusta(tulossarakkeet, koodi));
  if (pituus <= 12) return pituus;
  teksti[12] = '\0';
  return 12;
}
