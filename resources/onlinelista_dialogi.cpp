// Dialog template of the online list settings ON_LINE.
#include <iterator>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "publish/onlinelista_dialogi.h"

namespace {

// Used for the labels and the group box, which the program does not address one by one.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Ticks itself on a click. ONL_FTP_AUKI deliberately differs by using plain BS_CHECKBOX without a
// tab stop: a click there does not change the tick, so the box shows a state that the program
// sets.
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Picking one button clears the others in the same WS_GROUP run. The flag is left out here and
// added in the row of the first button of each set.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;
// Draws a frame and a title only. It does not bind the controls inside it together; WS_GROUP and
// row order do that.
constexpr DWORD RYHMA = DWORD{BS_GROUPBOX};
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// One value for the four path boxes (list file, command file, HEAD and BODY), so that they cannot
// drift apart. Code that reads the paths needs a buffer with room for the terminating null as
// well.
constexpr int POLUN_PITUUS = 499;

// The six S buttons use consecutive ids, from ONL_S1 for S 1 to ONL_S1 + 5 for S 6, so a handler
// can get the index as id - ONL_S1, and those five following ids must stay unused by other
// controls. WS_GROUP on ONL_VAKIONIMI ends this set; the pair ONL_KAYTOSSA and ONL_EI_KAYTOSSA is
// ended by the label after it. Without these marks a choice in one set could clear the other.
const DlgControl on_line_kentat[] = {
    {ONL_S1, Ctl::Radio, "S 1", 7, 6, 30, 12, RADIO | WS_GROUP},
    {ONL_S1 + 1, Ctl::Radio, "S 2", 40, 6, 30, 12, RADIO},
    {ONL_S1 + 2, Ctl::Radio, "S 3", 73, 6, 30, 12, RADIO},
    {ONL_S1 + 3, Ctl::Radio, "S 4", 106, 6, 30, 12, RADIO},
    {ONL_S1 + 4, Ctl::Radio, "S 5", 139, 6, 30, 12, RADIO},
    {ONL_S1 + 5, Ctl::Radio, "S 6", 172, 6, 30, 12, RADIO},
    {ONL_VAKIONIMI, Ctl::CheckBox, "Vakionimi = polku\\vvvv_kisa_sarja.htm", 7, 22, 200, 10, RUUTU | WS_GROUP},
    {STAATTINEN, Ctl::Static, "Syntyvän HTML-tiedoston polku ja nimi", 7, 36, 180, 9, 0},
    {ONL_TIEDOSTO, Ctl::Edit, "", 7, 46, 180, 13, KENTTA, POLUN_PITUUS},
    {ONL_TIEDOSTO_SELAA, Ctl::Button, "&Selaa..", 192, 45, 62, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Ajettavan komentotiedoston polku ja nimi", 7, 63, 180, 9, 0},
    {ONL_KOMENTO, Ctl::Edit, "", 7, 73, 180, 13, KENTTA, POLUN_PITUUS},
    {ONL_KOMENTO_SELAA, Ctl::Button, "&Selaa..", 192, 72, 62, 14, NAPPI},
    {ONL_HEAD, Ctl::Edit, "", 7, 93, 180, 13, KENTTA, POLUN_PITUUS},
    {ONL_HEAD_SELAA, Ctl::Button, "&HEAD-määritys", 192, 92, 62, 14, NAPPI},
    {ONL_BODY, Ctl::Edit, "", 7, 110, 180, 13, KENTTA, POLUN_PITUUS},
    {ONL_BODY_SELAA, Ctl::Button, "&BODY-määritys", 192, 109, 62, 14, NAPPI},
    {ONL_AINA, Ctl::CheckBox, "Head-määre mukaan myös valmiina oleville sarjoille", 7, 127, 247, 10, RUUTU},
    {ONL_FTP_AUKI, Ctl::CheckBox, "Vantran oma FTP-siirto on auki", 7, 140, 150, 10, DWORD{BS_CHECKBOX}},
    {ONL_MUOTO, Ctl::Button, "&Listauksen muodon määritys", 7, 154, 120, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Tulostetaan listoille", 7, 172, 150, 62, RYHMA},
    {ONL_ULKOP, Ctl::CheckBox, "Ulkopuoliset", 13, 183, 140, 10, RUUTU},
    {ONL_NOTREADY, Ctl::CheckBox, "Ilman tulosta (vielä)", 13, 195, 140, 10, RUUTU},
    {ONL_DNS, Ctl::CheckBox, "DNS", 13, 207, 140, 10, RUUTU},
    {ONL_ALL, Ctl::CheckBox, "DNF, DSQ, LAP, CSP", 13, 219, 140, 10, RUUTU},
    {ONL_RYHMA, Ctl::CheckBox, "Ryhmä/Paritulokset", 165, 176, 95, 10, RUUTU},
    {ONL_VAIHTO, Ctl::CheckBox, "Vaihtotilanteet", 165, 190, 95, 10, RUUTU},
    {STAATTINEN, Ctl::Static, "Osuudet (1,3, tai 1-4)", 165, 204, 95, 9, 0},
    {ONL_OSUUDET, Ctl::Edit, "", 165, 214, 80, 13, KENTTA, 60},
    {ONL_KAYTOSSA, Ctl::Radio, "Seuranta käytössä", 7, 242, 80, 10, RADIO | WS_GROUP},
    {ONL_EI_KAYTOSSA, Ctl::Radio, "Ei nyt käytössä", 90, 242, 75, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Toistoväli sek.", 170, 243, 55, 9, DWORD{WS_GROUP}},
    {ONL_VALI, Ctl::Edit, "", 225, 241, 30, 13, KENTTA | ES_NUMBER, 6},
    {STAATTINEN, Ctl::Static, "Seurattavat sarjat tulostusjärjestyksessä", 265, 5, 160, 9, 0},
    {ONL_SARJAT, Ctl::ListBox, "", 265, 16, 120, 150, DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {ONL_YLOS, Ctl::Button, "Ylös", 390, 16, 34, 14, NAPPI},
    {ONL_ALAS, Ctl::Button, "Alas", 390, 32, 34, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Nuolilla vaihdetaan sarjojen järjestystä seuranta-\nlistassa", 390, 50, 62, 50, 0},
    {STAATTINEN, Ctl::Static, "Kilpailun sarjat", 265, 172, 70, 9, 0},
    {ONL_KILPAILUN_SARJAT, Ctl::ComboBox, "", 265, 182, 70, 150, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {ONL_MUKAAN, Ctl::Button, "<< Ota &Mukaan", 340, 181, 62, 14, NAPPI},
    {ONL_POISTA, Ctl::Button, "&Poista >>", 340, 198, 62, 14, NAPPI},
    {ONL_HYVAKSY, Ctl::Button, "Hyväksy tehdyt muutokset", 265, 222, 105, 14, NAPPI},
    {ONL_WWW, Ctl::Button, "WWW-palvelu", 375, 222, 62, 14, NAPPI},
    {IDOK, Ctl::Button, "&Valmis", 375, 240, 62, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
};

// DS_MODALFRAME gives a fixed dialog border, and there is no minimize box. The lowest controls end
// at 254 (240 + 14) and the widest label at 452 (390 + 62), so 460 by 262 leaves 8 units free. The
// table has no cancel button, but Escape and the close box still produce IDCANCEL, which the
// dialog code has to handle.
const DlgTemplate on_line = {"ON_LINE", "(72) OnLine seurannan määritykset", 0, 0, 460, 262,
                             DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, on_line_kentat,
                             static_cast<int>(std::size(on_line_kentat))};

}  // namespace

// Hands out the address of a template that has internal linkage, so other files reach it through
// this call and not by name.
void Rekisteroi_Onlinelistadialogi() { RegisterDialogTemplate(&on_line); }
