// The live-timing monitor window.
#include <iterator>

#include "federation/fis_monitori.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "resources/tuontipohjat.h"

namespace {

// Lays out a live-timing monitor with two matching panels, left and right, each with a class
// choice, a codex, a sequence number and a queue list. One radio pair spans both panels and marks
// which is active. Below them stand the shared heat and run fields, the status line and the
// command buttons. The template is a constant used directly by other code, without registration.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// CBS_DROPDOWNLIST allows only listed entries, so no typed class name has to be checked.
constexpr DWORD SARJARUUTU = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;
// LBS_SORT places added strings in text order, not in order of arrival, so code must use the index
// the list returns. Unpadded numbers sort as text, with 10 before 9.
constexpr DWORD JONO = DWORD{LBS_SORT} | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// The left button adds WS_GROUP and the right one does not. The rows between them must not carry
// WS_GROUP either, or the pair would split and both could be marked.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_TABSTOP;

// A right-panel control stands 250 units to the right of its left twin, for example the class
// combos at 36 and 286, so move both together. Command buttons stand in columns 80 units apart;
// the special commands button spans two of them, 78 + 2 + 78 = 158. Auto is BS_OWNERDRAW, so its
// parent must paint it, caption included, on WM_DRAWITEM. The Connected box is disabled, so only
// the program can change its mark.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Left", 4, 2, 230, 206, 0},
    {STAATTINEN, Ctl::Static, "Class", 10, 14, 24, 10, 0},
    {FISM_VASEN_SARJA, Ctl::ComboBox, "", 36, 12, 70, 150, SARJARUUTU},
    {STAATTINEN, Ctl::Static, "Codex", 112, 14, 24, 10, 0},
    {FISM_VASEN_CODEX, Ctl::Edit, "", 138, 12, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sequence", 10, 30, 36, 10, 0},
    {FISM_VASEN_SEKVENSSI, Ctl::Edit, "", 48, 28, 40, 12, NAYTTO},
    {FISM_VASEN_AKTIIVINEN, Ctl::Radio, "Left is active", 112, 29, 100, 10, RADIO | WS_GROUP},
    {FISM_VASEN_JONO, Ctl::ListBox, "", 10, 44, 218, 158, JONO},

    {STAATTINEN, Ctl::GroupBox, "Right", 254, 2, 230, 206, 0},
    {STAATTINEN, Ctl::Static, "Class", 260, 14, 24, 10, 0},
    {FISM_OIKEA_SARJA, Ctl::ComboBox, "", 286, 12, 70, 150, SARJARUUTU},
    {STAATTINEN, Ctl::Static, "Codex", 362, 14, 24, 10, 0},
    {FISM_OIKEA_CODEX, Ctl::Edit, "", 388, 12, 40, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Sequence", 260, 30, 36, 10, 0},
    {FISM_OIKEA_SEKVENSSI, Ctl::Edit, "", 298, 28, 40, 12, NAYTTO},
    {FISM_OIKEA_AKTIIVINEN, Ctl::Radio, "Right is active", 362, 29, 100, 10, RADIO},
    {FISM_OIKEA_JONO, Ctl::ListBox, "", 260, 44, 218, 158, JONO},

    {STAATTINEN, Ctl::Static, "Level", 6, 216, 22, 10, 0},
    {FISM_TASO, Ctl::Edit, "", 30, 214, 24, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Heat", 60, 216, 20, 10, 0},
    {FISM_ERA, Ctl::Edit, "", 82, 214, 24, 12, KENTTA | ES_NUMBER, 3},
    {STAATTINEN, Ctl::Static, "Run", 112, 216, 18, 10, 0},
    {FISM_AJO, Ctl::Edit, "", 132, 214, 30, 12, KENTTA, 7},
    {FISM_SARJAN_NIMI, Ctl::Edit, "", 168, 214, 160, 12, NAYTTO},
    {FISM_YHDISTETTY, Ctl::CheckBox, "Connected", 336, 216, 60, 10, DWORD{BS_AUTOCHECKBOX} | WS_DISABLED},
    {FISM_VISMA, Ctl::CheckBox, "Visma", 400, 216, 50, 10, VALINTA},
    {FISM_TILA, Ctl::Edit, "", 6, 230, 478, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Frequence, sec", 6, 248, 54, 10, 0},
    {FISM_TAAJUUS, Ctl::Edit, "", 62, 246, 30, 12, KENTTA | ES_NUMBER, 4},
    {STAATTINEN, Ctl::Static, "Updating values", 100, 248, 58, 10, 0},
    {FISM_LASKURI, Ctl::Edit, "", 160, 246, 30, 12, NAYTTO},

    {FISM_KIRJAUDU, Ctl::Button, "&Login to FIS-live", 6, 264, 78, 14, NAPPI},
    {FISM_KISATIEDOT, Ctl::Button, "&Write raceinfo XML", 86, 264, 78, 14, NAPPI},
    {FISM_LAHTOLISTA, Ctl::Button, "&Write startlist XML", 166, 264, 78, 14, NAPPI},
    {FISM_AKTIVOI, Ctl::Button, "&Activate this class", 246, 264, 78, 14, NAPPI},
    {FISM_LOPETA, Ctl::Button, "&End this race (Class)", 326, 264, 78, 14, NAPPI},
    {FISM_TYHJENNA, Ctl::Button, "&Clear this race (Class)", 406, 264, 78, 14, NAPPI},
    {FISM_VALMIS, Ctl::Button, "&Ready to start", 6, 282, 78, 14, NAPPI},
    {FISM_LUCKY, Ctl::Button, "&Lucky loosers update", 86, 282, 78, 14, NAPPI},
    {FISM_UUSINTA, Ctl::Button, "&Resend times", 166, 282, 78, 14, NAPPI},
    {FISM_KOMENNOT, Ctl::Button, "&Special commands / raceevents", 246, 282, 158, 14, NAPPI},
    {FISM_AUTO, Ctl::Button, "&Auto", 406, 282, 38, 14, DWORD{BS_OWNERDRAW} | WS_TABSTOP},
    {FISM_MANUAALI, Ctl::Button, "&Manual", 446, 282, 38, 14, NAPPI},
    {FISM_TYHJENNA_VASEN, Ctl::Button, "&Clear left list", 6, 300, 78, 14, NAPPI},
    {FISM_TYHJENNA_OIKEA, Ctl::Button, "&Clear right list", 86, 300, 78, 14, NAPPI},
    {FISM_PAIVITA, Ctl::Button, "&Refresh Classes", 166, 300, 78, 14, NAPPI},
    {FISM_POISTU, Ctl::Button, "&Exit", 406, 300, 78, 14, NAPPI},
};

}  // namespace

// Writes its window style out in full, so a change to TUONTIDIALOGIN_TYYLI does not reach this
// window.
const DlgTemplate fis_monitori_pohja = {"FIS_MONITOR", "(132) FIS-Live Monitor", 0, 0, 490, 320,
                                        DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, kentat,
                                        static_cast<int>(std::size(kentat))};
