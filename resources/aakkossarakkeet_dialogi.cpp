// Race data read from a file by column letters.
#include <array>
#include <cstddef>

#include "competitors/aakkossarakkeet.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// The labels share this id, so they cannot be told apart by it; texts meant to change, AAKK_TILA
// and the AAKK_NIMI row texts, have ids of their own.
constexpr int STAATTINEN = -1;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;

// The row buttons keep pointers to these literals, which live as long as the program. There must
// be one letter for each column: a missing one would leave a null caption.
constexpr const char* KIRJAIMET[AAKKOSSARAKKEITA] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                     "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                     "S", "T", "U", "V", "W", "X", "Y", "Z"};

// The controls that exist once. They frame the column rows that Ruudut adds between x 165 and 368:
// the list and file fields stay left of 165, the help text and buttons start at 372, and the check
// boxes start at 312, below the last row, which ends at 303.
constexpr DlgControl KIINTEAT[] = {
    {STAATTINEN, Ctl::Static, "Kilpailijasta valittavissa olevat tiedot", 7, 7, 150, 10, 0},
    {AAKK_TIEDOT, Ctl::ListBox, "", 7, 18, 150, 168, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Tiedosto", 7, 190, 40, 10, 0},
    {AAKK_POLKU, Ctl::Edit, "", 7, 200, 150, 13, KENTTA, 259},
    {STAATTINEN, Ctl::Static, "Erotin (sarkain aina)", 7, 219, 100, 10, 0},
    {AAKK_EROTIN, Ctl::Edit, "", 130, 217, 20, 13, KENTTA, 1},
    {STAATTINEN, Ctl::Static, "Jos joukketietoja, anna myös joukkueen koko", 7, 236, 120, 18, 0},
    {AAKK_KOKO, Ctl::Edit, "", 130, 237, 20, 13, KENTTA | ES_NUMBER, 2},
    {STAATTINEN, Ctl::Static, "Sarake   Osuus     Askel  Tieto", 165, 7, 200, 10, 0},
    {STAATTINEN, Ctl::Static,
     "Valitse ensin tieto listasta ja napsauta sitten sen sarakkeen kirjainta. Joukkueen juoksijan tiedolle "
     "merkitse Osuus ja anna askel: 1, kun seuraavan osuuden juoksija on heti seuraavassa sarakkeessa, muuten "
     "välissä olevien sarakkeiden määrä + 1. Tyhjä sarake poistaa sarakkeen tiedon.",
     372, 18, 110, 120, 0},
    {AAKK_LUE, Ctl::Button, "Lue tiedosto", 372, 150, 80, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {IDCANCEL, Ctl::Button, "Poistu", 372, 170, 80, 14, PAINIKE},
    {AAKK_TILA, Ctl::Static, "", 372, 192, 110, 30, 0},
    {AAKK_TARKISTA, Ctl::CheckBox, "Älä lisää, jos samalla numerolla on jo joukkue tai kilpailija.", 7, 312, 300, 10,
     RUUTU},
    {AAKK_UTF8, Ctl::CheckBox, "Tiedoston koodaus on UTF8", 7, 324, 300, 10, RUUTU},
    {AAKK_OTSIKKO, Ctl::CheckBox, "Tiedoston alussa on otsikkorivi", 7, 336, 300, 10, RUUTU},
    {AAKK_SARJAT, Ctl::CheckBox, "Puuttuvat sarjat saa lisätä sarjatietoihin.", 7, 348, 300, 10, RUUTU},
};
// Taken from the table itself, so a control added to KIINTEAT also enlarges the array that Ruudut
// fills.
constexpr std::size_t KIINTEITA = std::size(KIINTEAT);

// Builds the whole control table at compile time: first the fixed controls, then four for each
// column. With 17 fixed controls and 26 columns that makes 121. A write past the array would stop
// the compilation.
constexpr std::array<DlgControl, KIINTEITA + 4 * AAKKOSSARAKKEITA> Ruudut() {
  std::array<DlgControl, KIINTEITA + 4 * AAKKOSSARAKKEITA> r{};
  std::size_t n = 0;
  for (const DlgControl& c : KIINTEAT) r[n++] = c;
  for (int i = 0; i < AAKKOSSARAKKEITA; ++i) {
    // Rows are 11 units apart and 10 high: A is at 18, B at 29 and Z at 18 + 11 * 25 = 293. The
    // cast is needed because an int may not narrow inside the braces below.
    const auto y = static_cast<short>(18 + 11 * i);
    // A control's id is its base plus the column index, so C's button is AAKK_KIRJAIN + 2. The
    // four id ranges must each have room for every column without overlapping.
    r[n++] = {AAKK_KIRJAIN + i, Ctl::Button, KIRJAIMET[i], 165, y, 16, 10, PAINIKE};
    r[n++] = {AAKK_OSUUS + i, Ctl::CheckBox, "Osuus", 185, y, 34, 10, RUUTU};
    r[n++] = {AAKK_ASKEL + i, Ctl::Edit, "", 221, y, 18, 10, KENTTA | ES_NUMBER, 2};
    r[n++] = {AAKK_NIMI + i, Ctl::Static, "", 243, y, 125, 10, 0};
  }
  return r;
}

// The template below keeps a pointer into this array, so it has to outlive the call that built it.
constexpr auto RUUDUT = Ruudut();

}  // namespace

// Stands outside the unnamed namespace for use from other files. A const object is local to its
// file by default, so an included header must declare it extern.
const DlgTemplate aakkossarakkeet_pohja = {"AAKKOSSARAKKEET",
                                           "(177) Kisatiedon luku CSV:stä, joukkueen tiedot yhdellä rivillä",
                                           0,
                                           0,
                                           490,
                                           364,
                                           TUONTIDIALOGIN_TYYLI,
                                           RUUDUT.data(),
                                           static_cast<int>(RUUDUT.size())};
