// Template of the athlete card's identity page "Nimi".
#include <iterator>

#include "competitors/kortin_nimisivu.h"
#include "competitors/kortin_sivut.h"
#include "resources/kortin_sivupohjat.h"

namespace {

// Lays out the card page with the athlete's basic data: club, name, class, numbers, identifiers,
// birth date, sex, draw data and team data. Fields are grouped in bands from top to bottom, with
// each label placed just above or beside its field. The page holds no data itself; code fills and
// reads it through the NIMISIVU ids. The order of the rows matters as well, because Windows
// derives the Tab order and the radio button groups from the order in which controls are created.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// An editable field for digits. In the line-up dialog the same name stands for a read-only style,
// so rows cannot be copied between the two tables unchecked.
constexpr DWORD LUKU = KENTTA | ES_NUMBER;
// A group box only draws a frame and a title. The fields inside are its siblings, placed by
// coordinates, so moving a box does not move them.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// Mies carries WS_GROUP and Nainen does not, which makes them one group where choosing one clears
// the other. The WS_GROUP on the Arvontaryhmä box ends that group, so it must stay on the first
// control after the radio buttons. Lähtönumero and pp.kk. use KENTTA instead of LUKU and so accept
// more than digits; the date needs its points. The figures in the labels (36, 32, 36 and 20)
// belong with the length figures 37, 33, 37 and 21 and should be changed in pairs.
const DlgControl nimisivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Seura (max 36 merkkiä)", 6, 4, 150, 8, 0},
    {NIMISIVU_SEURA, Ctl::Edit, "", 6, 13, 150, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "Sarja", 162, 4, 50, 8, 0},
    {NIMISIVU_SARJA, Ctl::ComboBox, "", 162, 13, 50, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {STAATTINEN, Ctl::Static, "Lisenssinumero", 218, 4, 60, 8, 0},
    {NIMISIVU_LISENSSI, Ctl::Edit, "", 218, 13, 52, 12, KENTTA, 16},
    {NIMISIVU_JALKI, Ctl::CheckBox, "Jälki-ilm.", 274, 14, 44, 10, RUUTU},

    {STAATTINEN, Ctl::Static, "Nimi (32)", 6, 29, 150, 8, 0},
    {NIMISIVU_NIMI, Ctl::Edit, "", 6, 38, 150, 12, KENTTA, 33},
    {STAATTINEN, Ctl::Static, "Lähtönumero", 162, 29, 50, 8, 0},
    {NIMISIVU_NUMERO, Ctl::Edit, "", 162, 38, 50, 12, KENTTA, 6},
    {STAATTINEN, Ctl::Static, "FIS-Koodi", 218, 29, 60, 8, 0},
    {NIMISIVU_FISKOODI, Ctl::Edit, "", 218, 38, 52, 12, KENTTA, 11},
    {NIMISIVU_AKTIIVI, Ctl::CheckBox, "Active", 274, 39, 44, 10, RUUTU},

    {NIMISIVU_TRIM, Ctl::Button, "&Trim", 6, 53, 36, 13, NAPPI},
    {NIMISIVU_FIS_ASU, Ctl::Button, "&FIS asu", 45, 53, 40, 13, NAPPI},
    {NIMISIVU_SWAP, Ctl::Button, "&Swap", 88, 53, 36, 13, NAPPI},
    {STAATTINEN, Ctl::Static, "Maa/Piiri/luokitus", 162, 55, 70, 8, 0},
    {NIMISIVU_MAA, Ctl::Edit, "", 232, 53, 46, 12, KENTTA, 8},

    {STAATTINEN, Ctl::Static, "Lisäinfo (36)", 6, 70, 150, 8, 0},
    {NIMISIVU_LISAINFO, Ctl::Edit, "", 6, 79, 150, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "Lisätarkenne, talli, väline, reitti.. (20)", 162, 70, 156, 8, 0},
    {NIMISIVU_TARKENNE, Ctl::Edit, "", 162, 79, 116, 12, KENTTA, 21},

    {STAATTINEN, Ctl::Static, "Tunniste 1", 6, 95, 72, 8, 0},
    {NIMISIVU_TUNNISTE1, Ctl::Edit, "", 6, 104, 72, 12, KENTTA, 16},
    {STAATTINEN, Ctl::Static, "Tunniste 2", 84, 95, 72, 8, 0},
    {NIMISIVU_TUNNISTE2, Ctl::Edit, "", 84, 104, 72, 12, KENTTA, 16},
    {NIMISIVU_SIRULUKIJA, Ctl::CheckBox, "Käytä sirulukijaa", 162, 105, 80, 10, RUUTU},

    {STAATTINEN, Ctl::Static, "Syntymävuosi", 6, 120, 50, 8, 0},
    {NIMISIVU_VUOSI, Ctl::Edit, "", 6, 129, 50, 12, LUKU, 4},
    {STAATTINEN, Ctl::Static, "pp.kk.", 62, 120, 40, 8, 0},
    {NIMISIVU_PAIVA, Ctl::Edit, "", 62, 129, 40, 12, KENTTA, 6},
    {NIMISIVU_MIES, Ctl::Radio, "Mies", 110, 130, 34, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {NIMISIVU_NAINEN, Ctl::Radio, "Nainen", 146, 130, 40, 10, DWORD{BS_AUTORADIOBUTTON}},

    {STAATTINEN, Ctl::GroupBox, "Arvontaryhmä", 6, 146, 60, 30, RYHMA | WS_GROUP},
    {NIMISIVU_ARVONTARYHMA, Ctl::Edit, "", 12, 158, 40, 12, LUKU, 3},
    {STAATTINEN, Ctl::GroupBox, "Lähtörata", 72, 146, 60, 30, RYHMA},
    {NIMISIVU_RATA, Ctl::Edit, "", 78, 158, 40, 12, LUKU, 3},
    {STAATTINEN, Ctl::GroupBox, "Parinumero", 138, 146, 60, 30, RYHMA},
    {NIMISIVU_PARI, Ctl::Edit, "", 144, 158, 40, 12, LUKU, 5},
    {STAATTINEN, Ctl::GroupBox, "Joukkuetiedot", 204, 146, 110, 42, RYHMA},
    {STAATTINEN, Ctl::Static, "Osuus", 210, 157, 40, 8, 0},
    {NIMISIVU_OSUUS, Ctl::Edit, "", 210, 167, 36, 12, LUKU, 3},
    {STAATTINEN, Ctl::Static, "Joukkue- tunniste", 252, 157, 60, 8, 0},
    {NIMISIVU_JOUKKUE, Ctl::Edit, "", 252, 167, 50, 12, LUKU, 5},

    {NIMISIVU_TULOSTA, Ctl::Button, "Tulosta väliaika/kierroshistoria", 6, 196, 130, 14, NAPPI},
};

}  // namespace

// The lowest control, the print button, ends at 196 + 14 = 210, so 20 of the 230 units remain
// below it. The Joukkuetiedot frame reaches 146 + 42 = 188 and is the one that limits how far the
// button can move up.
const DlgTemplate kortin_nimisivun_pohja{URHEILIJAN_ID_TIEDOT,
                                         "Nimi",
                                         0,
                                         0,
                                         320,
                                         230,
                                         KORTIN_SIVUN_TYYLI,
                                         nimisivun_kentat,
                                         static_cast<int>(std::size(nimisivun_kentat))};
