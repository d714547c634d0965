// Dialog template of the athletes' times AIKA_IKKUNA.
#include <iterator>

#include "frame/urheilijoiden_ajat.h"
#include "platform/dialog.h"

namespace {

// Describes the window for collecting athletes' times and registers it by name; the search and the
// CSV writing are done elsewhere. The user narrows the times by a range of numbers or of times and
// by the check boxes, the matches go to the list, and the buttons at the right act on it. The
// style constants feed the control table, the template points to the table, and the registering
// function passes the template on.
constexpr int STAATTINEN = -1;
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
constexpr DWORD RUUTU = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Serves both the number and the time fields, so it has no ES_NUMBER, which would refuse the
// separators of a time. Letters can therefore be typed in the number fields as well. The time
// fields start empty, so an empty limit is ordinary input.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Sorting is by text, so "10" comes before "9" unless the numbers are padded. An added row may
// land anywhere, and its index is the one LB_ADDSTRING returns. Several rows can be selected; when
// they are deleted by index, going from the last to the first keeps the remaining indexes right.
constexpr DWORD LISTA =
    DWORD{LBS_NOTIFY} | LBS_SORT | LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
constexpr DWORD DIALOGI = DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The split-point boxes take the place of AI_PISTEET, eight a row.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "Numerot", 7, 8, 40, 9, 0},
    {AI_EKA_NUMERO, Ctl::Edit, "1", 50, 6, 36, 12, KENTTA, 5},
    {AI_VIIM_NUMERO, Ctl::Edit, "9999", 90, 6, 36, 12, KENTTA, 5},
    {AI_NUMEROVALI, Ctl::Button, "&Nrovälin mukaan", 132, 5, 80, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Ajat", 7, 26, 40, 9, 0},
    {AI_EKA_AIKA, Ctl::Edit, "", 50, 24, 36, 12, KENTTA, 12},
    {AI_VIIM_AIKA, Ctl::Edit, "", 90, 24, 36, 12, KENTTA, 12},
    {AI_AIKAVALI, Ctl::Button, "&Poimi ajan mukaan", 132, 23, 80, 14, NAPPI},
    {AI_TOTEUTUNEET, Ctl::CheckBox, "Toteutuneet lähtöajat", 222, 6, 100, 10, RUUTU},
    {AI_KAIKKI_LAHDOT, Ctl::CheckBox, "Kaikki lähtöajat", 222, 18, 100, 10, RUUTU},
    {AI_VALIAJAT, Ctl::CheckBox, "Väliajat", 222, 30, 100, 10, RUUTU},
    {AI_KIERROKSET, Ctl::CheckBox, "Kierrosajat", 326, 6, 90, 10, RUUTU},
    {AI_MAALIT, Ctl::CheckBox, "Maaliintuloajat", 326, 18, 90, 10, RUUTU},
    {AI_EI_POISJAANEITA, Ctl::CheckBox, "Poisjääneitä ei mukaan", 326, 30, 100, 10, RUUTU},
    {STAATTINEN, Ctl::GroupBox, "Väliaikapaikat", 7, 42, 420, 56, DWORD{BS_GROUPBOX}},
    {AI_PISTEET, Ctl::CheckBox, "", 12, 54, 48, 10, RUUTU},
    {AI_KAIKKI_PAIKAT, Ctl::Button, "&Kaikki väliaikapaikat", 432, 46, 100, 14, NAPPI},
    {AI_LISTA, Ctl::ListBox, "", 7, 102, 420, 150, LISTA},
    {AI_CSV, Ctl::Button, "Kirjoita lista &CSV:ksi", 432, 102, 100, 14, NAPPI},
    {AI_UUDELLEEN, Ctl::Button, "Käytä &uudelleen", 432, 120, 100, 14, NAPPI},
    {AI_MUILLE, Ctl::Button, "&Lähetä muille", 432, 138, 100, 14, NAPPI},
    {AI_POISTA_AIKA, Ctl::Button, "Poista aika urheilijalta", 432, 156, 100, 14, NAPPI},
    {AI_SIIRRA, Ctl::CheckBox, "Siirrä poistettavat ajat ajanottoon", 432, 172, 130, 10, RUUTU},
    {AI_ARVOTTU, Ctl::CheckBox, "Arvottu lähtöaika takaisin", 432, 184, 130, 10, RUUTU},
    {AI_TIEDOT, Ctl::Button, "&Urheilijan tiedot", 432, 198, 100, 14, NAPPI},
    {AI_VALITSE_KAIKKI, Ctl::Button, "Valitse kaikki", 432, 216, 100, 14, NAPPI},
    {AI_POISTA_LISTALTA, Ctl::Button, "&Poista valitut listalta", 432, 234, 100, 14, NAPPI},
    {AI_TILA, Ctl::Static, "", 7, 256, 420, 10, 0},
    {AI_VALMIS, Ctl::Button, "&Valmis", 432, 254, 48, 14, DWORD{BS_DEFPUSHBUTTON} | WS_TABSTOP},
    {AI_PERUUTA, Ctl::Button, "Cancel", 484, 254, 48, 14, NAPPI},
};

// The widest controls end at 432 + 130 = 562 and the lowest buttons at 254 + 14 = 268, which
// leaves 6 units of 568 and of 274.
const DlgTemplate aika_ikkuna = {"AIKA_IKKUNA", "(90) Urheilijoiden aikojen keräily CSV-tiedostoon", 0, 0, 568, 274,
                                 DIALOGI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Ajankeruudialogi() { RegisterDialogTemplate(&aika_ikkuna); }
