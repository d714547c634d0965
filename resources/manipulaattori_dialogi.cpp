// Dialog template of the bulk search and edit of competitors, MANIPULAATTORI.
#include <iterator>

#include "frame/manipulaattori.h"
#include "platform/dialog.h"
#include "platform/prompt.h"

namespace {

// Lays out the window where competitors are searched with up to five conditions and a chosen piece
// of data is then changed for those found. Two macros build the condition rows, the table adds the
// remaining controls, the template wraps the table with a title and size, and the function at the
// end registers the result. Controls that the program reads or fills have their own MANIP_ id,
// while plain labels share STAATTINEN and so cannot be told apart by id.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Read-only and without WS_TABSTOP, so Tab passes over these fields and their text comes from the
// program.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// WS_GROUP starts a new radio group at each "Tai"; JA lacks it and so joins the group just opened.
// Without it all the pairs would form one group and choosing one button would clear the others.
constexpr DWORD TAI = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
constexpr DWORD JA = DWORD{BS_AUTORADIOBUTTON};

// Row r takes the id base + r from four ranges, so each base needs five consecutive free ids for
// rows 0 to 4. The macro ends without a comma; the table supplies it.
#define EHTORIVI(r, y)                                                                          \
  {MANIP_EHTONAPPI + (r), Ctl::Button, "Valittu tieto tähän", 132, (y), 72, 12, NAPPI},         \
      {MANIP_EHTOKENTTA + (r), Ctl::Edit, "", 208, (y), 100, 12, NAYTTO},                       \
      {MANIP_ALARAJA + (r), Ctl::Edit, "", 312, (y), 90, 12, KENTTA, MANIP_RAJAN_PITUUS},       \
      {MANIP_YLARAJA + (r), Ctl::Edit, "", 406, (y), 90, 12, KENTTA, MANIP_RAJAN_PITUUS}
// Each pair takes two ids: r = 3 gives MANIP_TAI + 6 for "Tai" and MANIP_TAI + 7 for "Ja", so an
// even offset means "Tai".
#define LIITOS(r, y)                                                               \
  {MANIP_TAI + 2 * (r), Ctl::Radio, "Tai", 500, (y), 26, 10, TAI},                 \
      {MANIP_TAI + 2 * (r) + 1, Ctl::Radio, "Ja", 528, (y), 24, 10, JA}

// Condition rows are 22 units apart and each link sits 11 below its row, so five rows need four
// links. The bottom list is owner-drawn, which obliges the dialog's code to paint its rows;
// LBS_HASSTRINGS still lets it read the row texts back.
const DlgControl manipulaattori_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kilpailijan tiedot", 5, 4, 120, 9, 0},
    {MANIP_KENTAT, Ctl::ListBox, "", 5, 15, 122, 196, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Tieto", 208, 4, 100, 9, 0},
    {STAATTINEN, Ctl::Static, "Alaraja", 312, 4, 90, 9, 0},
    {STAATTINEN, Ctl::Static, "Yläraja", 406, 4, 90, 9, 0},
    EHTORIVI(0, 15),
    LIITOS(0, 26),
    EHTORIVI(1, 37),
    LIITOS(1, 48),
    EHTORIVI(2, 59),
    LIITOS(2, 70),
    EHTORIVI(3, 81),
    LIITOS(3, 92),
    EHTORIVI(4, 103),
    {MANIP_TYHJAA, Ctl::Button, "Tyhjää tietovalinnat", 132, 122, 90, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Järjestys", 228, 125, 34, 9, 0},
    {MANIP_JARJESTYS, Ctl::ComboBox, "", 264, 122, 130, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {MANIP_LASKEVA, Ctl::CheckBox, "Laskeva järjestys", 400, 124, 90, 10, RUUTU},
    {MANIP_HAE, Ctl::Button,
     "&Hae alaosan listaan ehdot täyttävät kilpailijat muuttamista tai poistamista varten", 132, 140, 330, 14,
     NAPPI},
    {MANIP_LOYDETYT, Ctl::Edit, "", 466, 141, 26, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "täsmää hakuehtoihin", 496, 142, 64, 17, 0},
    {MANIP_MUUTETTAVA_NAPPI, Ctl::Button, "Muutettava tieto", 132, 170, 72, 14, NAPPI},
    {MANIP_MUUTETTAVA, Ctl::Edit, "", 208, 171, 100, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Arvo", 312, 160, 90, 9, 0},
    {MANIP_ARVO, Ctl::Edit, "", 312, 171, 184, 12, KENTTA, MANIP_ARVON_PITUUS},
    {MANIP_KOPIOITAVA_NAPPI, Ctl::Button, "Ota kopiotava tieto", 132, 188, 72, 14, NAPPI},
    {MANIP_KOPIOINTI, Ctl::CheckBox, "Kopiointi", 208, 190, 50, 10, RUUTU},
    {MANIP_LISAYS, Ctl::CheckBox, "Luku/aika lisätään", 262, 190, 84, 10, RUUTU},
    {MANIP_ASETA, Ctl::Button, "&Aseta tieto annetuksi", 404, 188, 92, 14, NAPPI},
    {MANIP_LISTAMALLI, Ctl::Button, "Listamalli", 5, 214, 60, 14, NAPPI},
    {MANIP_KORTIT, Ctl::Button, "Korjaa listan urheilijoita", 132, 206, 110, 14, NAPPI},
    {MANIP_POISTA, Ctl::Button, "Poista alalistan urheilijat", 248, 206, 110, 14, NAPPI},
    {MANIP_VALMIS, Ctl::Button, "&Valmis", 500, 206, 56, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {MANIP_LISTA, Ctl::ListBox, "", 5, 232, 551, 128,
     DWORD{LBS_NOTIFY} | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER |
         WS_TABSTOP},
};

#undef EHTORIVI
#undef LIITOS

// The count follows the table through std::size, so adding a control needs no other edit unless it
// falls outside 562 x 366 units.
const DlgTemplate manipulaattori = {"MANIPULAATTORI", "(87) Kilpailijatietojen haku ja muutos", 0, 0, 562, 366,
                                    DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    manipulaattori_kentat, static_cast<int>(std::size(manipulaattori_kentat))};

}  // namespace

void Rekisteroi_Manipulaattoridialogi() { RegisterDialogTemplate(&manipulaattori); }
