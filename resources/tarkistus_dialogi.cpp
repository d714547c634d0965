// Dialog template of the register check TARKISTUS.
#include <iterator>

#include "competitors/tarkistus.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Captions and group boxes all carry this id; TAR_TILA is a static too, but has an id of its own
// because its empty text is there to be filled in.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Used for the birth year of the register's competitor, which can be selected and copied but not
// typed over. It has no tab stop, so Tab goes on to the next field that can be changed.
constexpr DWORD NAYTTO = DWORD{ES_READONLY} | ES_AUTOHSCROLL | WS_BORDER;
// No sorting here, so TAR_REKISTERI keeps its rows in the order they are added. TAR_KISA adds
// LBS_SORT in its own row, and there the index of a new row depends on its text; code that ties
// rows to competitors has to use the index the list returns.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};

// WS_GROUP on TAR_MIES opens the radio group and WS_GROUP on the caption "Syntymävuosi" ends it.
// An automatic radio button clears the others of its group, so a row moved in between, or a lost
// flag, changes what the pair covers. ES_NUMBER on TAR_SUURIN_VUOSI stops typed letters but not
// pasted ones, so its text still has to be checked when read.
const DlgControl kentat[] = {
    // The register.
    {STAATTINEN, Ctl::GroupBox, "Lisenssikannan kilpailijat", 5, 4, 260, 246, RYHMA},
    {TAR_HAKUNIMI, Ctl::Edit, "", 11, 16, 150, 12, KENTTA, 33},
    {TAR_NIMIHAKU, Ctl::Button, "Nimihaku", 166, 15, 50, 14, NAPPI},
    {TAR_REKISTERI, Ctl::ListBox, "", 11, 33, 248, 90, LISTA},
    {STAATTINEN, Ctl::Static, "Nimi", 11, 130, 30, 8, 0},
    {TAR_R_NIMI, Ctl::Edit, "", 50, 128, 150, 12, KENTTA, 33},
    {STAATTINEN, Ctl::Static, "Seura", 11, 146, 30, 8, 0},
    {TAR_R_SEURA, Ctl::Edit, "", 50, 144, 150, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "Lisenssi", 11, 162, 35, 8, 0},
    {TAR_R_LISENSSI, Ctl::Edit, "", 50, 160, 60, 12, KENTTA, 9},
    {TAR_HAE_LISENSSI, Ctl::Button, "Hae &Lis.nroa", 115, 159, 60, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "FIS", 180, 162, 15, 8, 0},
    {TAR_R_FIS, Ctl::Edit, "", 198, 160, 60, 12, KENTTA, 10},
    {TAR_MIES, Ctl::Radio, "Mies", 11, 178, 36, 10, DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {TAR_NAINEN, Ctl::Radio, "Nainen", 50, 178, 40, 10, DWORD{BS_AUTORADIOBUTTON}},
    {STAATTINEN, Ctl::Static, "Syntymävuosi", 115, 179, 50, 8, WS_GROUP},
    {TAR_R_VUOSI, Ctl::Edit, "", 170, 176, 35, 12, NAYTTO},
    {TAR_KAIKKI, Ctl::CheckBox, "Kaikki verrataan", 11, 194, 90, 10, RUUTU},
    {TAR_TULOSTA, Ctl::CheckBox, "Tulosta erot myös tiedostoon", 110, 194, 140, 10, RUUTU},
    {TAR_VAIN_LOYTYNEET, Ctl::CheckBox, "Listaa vain löytyneet", 11, 206, 90, 10, RUUTU},
    {TAR_OHITA_VANHAT, Ctl::CheckBox, "Ohita vanhat lisenssit (*)", 110, 206, 140, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Suurin syntymävuosi", 11, 220, 75, 8, 0},
    {TAR_SUURIN_VUOSI, Ctl::Edit, "", 90, 218, 35, 12, KENTTA | ES_NUMBER, 4},
    {TAR_VERTAA_NIMET, Ctl::Button, "Vertaa kisan nimet kantaan", 135, 217, 120, 14, NAPPI},

    // This race.
    {STAATTINEN, Ctl::GroupBox, "Tämän kilpailun tiedot", 272, 4, 260, 246, RYHMA},
    {TAR_HAE_NIMELLA, Ctl::Button, "Hae &Nimellä", 278, 15, 55, 14, NAPPI},
    {TAR_K_HAKU, Ctl::Edit, "", 338, 16, 150, 12, KENTTA, 33},
    {TAR_KISA, Ctl::ListBox, "", 278, 33, 248, 90, LISTA | LBS_SORT},
    {STAATTINEN, Ctl::Static, "Nimi", 278, 130, 30, 8, 0},
    {TAR_K_NIMI, Ctl::Edit, "", 318, 128, 150, 12, KENTTA, 33},
    {STAATTINEN, Ctl::Static, "Seura", 278, 146, 30, 8, 0},
    {TAR_K_SEURA, Ctl::Edit, "", 318, 144, 150, 12, KENTTA, 37},
    {STAATTINEN, Ctl::Static, "FIS", 278, 162, 30, 8, 0},
    {TAR_K_FIS, Ctl::Edit, "", 318, 160, 60, 12, KENTTA, 10},
    {STAATTINEN, Ctl::Static, "Sportti ID", 278, 178, 38, 8, 0},
    {TAR_K_LISENSSI, Ctl::Edit, "", 318, 176, 60, 12, KENTTA, 9},
    {STAATTINEN, Ctl::Static, "Sarja", 385, 178, 20, 8, 0},
    {TAR_K_SARJA, Ctl::Edit, "", 408, 176, 40, 12, KENTTA, 6},
    {TAR_FIS_HAKU, Ctl::Button, "&FIS:stä haku", 278, 194, 60, 14, NAPPI},
    {TAR_TEE_FIS_NIMI, Ctl::Button, "&Tee FIS nimi", 343, 194, 60, 14, NAPPI},
    {TAR_SAMA, Ctl::Button, "Sama on", 408, 194, 50, 14, NAPPI},
    {TAR_URHEILIJA, Ctl::Button, "&Urheilijan tiedot", 278, 212, 80, 14, NAPPI},

    // The differences.
    {STAATTINEN, Ctl::GroupBox, "Erot Hiihtoliiton lisenssitietoihin", 5, 254, 527, 30, RYHMA},
    {TAR_VERTAA, Ctl::Button, "Vertaa", 11, 266, 50, 14, NAPPI},
    {TAR_PAIVITA_SV, Ctl::CheckBox, "Päivitä svuosi ja sp, kun sama", 70, 268, 130, 10, RUUTU},
    {TAR_PAIVITA_SEURA, Ctl::CheckBox, "Päivitä myös seuran nimi", 210, 268, 120, 10, RUUTU},

    {TAR_TILA, Ctl::Static, "", 5, 292, 400, 10, 0},
    {IDOK, Ctl::Button, "&Valmis", 470, 290, 60, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

}  // namespace

// This constant sits outside the unnamed namespace, but a const object is local to its file unless
// an extern declaration comes first, so an included header has to declare it for other files to
// use it. The race group ends at 272 + 260 = 532 and "&Valmis" at 290 + 14 = 304, 6 units inside
// 538 by 310. Esc and the close box arrive as IDCANCEL although no button has that id.
const DlgTemplate tarkistus_pohja = {"TARKISTUS", "(8) Tarkistukset", 0, 0, 538, 310, TUONTIDIALOGIN_TYYLI, kentat,
                                   static_cast<int>(std::size(kentat))};
