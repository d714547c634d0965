// Template of the settings page ASETUS_SPRINTTI.
#include <iterator>

#include "frame/asetussivu_sprintti.h"
#include "frame/asetussivut.h"

namespace {

constexpr int STAATTINEN = -1;
// A WS_CHILD window cannot be created without a parent, so the page needs a host window. There is
// no WS_VISIBLE here, so this style alone does not show the page.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// The braces make the first operand a DWORD, so the whole OR is done unsigned; the Windows style
// macros are signed long constants.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// For whole counts only. The level marks, the placing diagrams and the heat interval use
// TEKSTIKENTTA instead, because they need letters, commas or a decimal point.
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Follows a button with ENSIMMAINEN_RADIO. It has no tab stop of its own: Tab enters the group
// once and the arrow keys move inside it.
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
// WS_GROUP opens a new radio group, which runs to the next control with WS_GROUP. Windows clears
// the other automatic radio buttons of the group when one is chosen.
constexpr DWORD ENSIMMAINEN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// Four digits always fit the 16-bit counts.
constexpr int LUVUN_PITUUS = 4;
// Six places of two digits and their commas.
constexpr int KAAVION_PITUUS = 24;

// Two radio groups live here, and each is closed by an edit field that adds WS_GROUP:
// SPRINTTI_JATKOON and SPRINTTI_ALKUERAT_TUNNUS. Keep the flag on whichever control follows the
// radios, or the arrow keys run on into it. The ids SPRINTTI_KAAVIO_1 + 1 to + 3 belong to
// diagrams II to IV and must stay free for them. The long text of SPRINTTI_TUNNISTIMET stands
// twice, so reword both copies. A level mark is one character, which helps a heat name stay within
// 8: M16, _, Q and 1 make M16_Q1, 6 characters.
const DlgControl kentat[] = {
    {SPRINTTI_FIS, Ctl::Radio, "FIS-sprintti", 7, 3, 70, 10, ENSIMMAINEN_RADIO},
    {SPRINTTI_HS, Ctl::Radio, "HS-sprintti, vanha", 80, 3, 90, 10, RADIO},
    {SPRINTTI_VIRITELMA, Ctl::Radio, "Viritelmä", 173, 3, 70, 10, RADIO},

    {SPRINTTI_JATKOON, Ctl::Edit, "", 7, 14, 22, 11, LUKUKENTTA | WS_GROUP, 3},
    {STAATTINEN, Ctl::Static, "kilpailijaa pääsee karsinnasta jatkoon.", 32, 16, 200, 8, 0},
    {SPRINTTI_UUDET_NUMEROT, Ctl::CheckBox, "karsinnan jälkeen käytetään uusia numeroita", 7, 27, 260, 10, VALINTA},
    {SPRINTTI_YHDISTELLAAN, Ctl::CheckBox, "Karsinnoissa yhdistellään eri ikäluokkia/sukupuolia", 7, 38, 260, 10,
     VALINTA},
    {SPRINTTI_EI_ALKUERIA, Ctl::CheckBox, "Alkueriä ei ole, karsinnasta siirrytään suoraan välieriin", 7, 49, 260, 10,
     VALINTA},
    // The text is too long for one line of a check box: the box and its words apart.
    {SPRINTTI_TUNNISTIMET, Ctl::CheckBox,
     "Nollaa tunnistintiedot vanhasta erästä, kun uusi erä on tehty. Sama tunnistin esiintyy vain yhdellä "
     "kilpailijalla.",
     7, 60, 10, 10, VALINTA},
    {STAATTINEN, Ctl::Static,
     "Nollaa tunnistintiedot vanhasta erästä, kun uusi erä on tehty. Sama tunnistin esiintyy vain yhdellä "
     "kilpailijalla.",
     19, 61, 316, 16, 0},

    {STAATTINEN, Ctl::GroupBox, "Sarjan tunnuksen ja erätunnuksen välissä on", 4, 78, 156, 48, 0},
    {SPRINTTI_ALAVIIVA, Ctl::Radio, "Ala_viiva", 10, 89, 100, 10, ENSIMMAINEN_RADIO},
    {SPRINTTI_VALIVIIVA, Ctl::Radio, "Väli-viiva", 10, 101, 100, 10, RADIO},
    {SPRINTTI_EI_EROTINTA, Ctl::Radio, "Ei mitään", 10, 113, 100, 10, RADIO},

    {STAATTINEN, Ctl::Static, "Erän sarjatunnus on enintään 8 merkkiä:", 166, 81, 170, 8, 0},
    {STAATTINEN, Ctl::Static, "-Sukupuoli/ikätunnus (M16)", 170, 90, 166, 8, 0},
    {STAATTINEN, Ctl::Static, "-erotin(_)", 170, 99, 166, 8, 0},
    {STAATTINEN, Ctl::Static, "-Erän tason tunnus(QSF)", 170, 108, 166, 8, 0},
    {STAATTINEN, Ctl::Static, "-Erän numero(1)", 170, 117, 166, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "Erän tason tunnukset ovat", 4, 128, 200, 26, 0},
    {STAATTINEN, Ctl::Static, "Alkuerät", 10, 141, 32, 8, 0},
    {SPRINTTI_ALKUERAT_TUNNUS, Ctl::Edit, "", 42, 139, 12, 11, TEKSTIKENTTA | WS_GROUP, 1},
    {STAATTINEN, Ctl::Static, "Välierät", 58, 141, 32, 8, 0},
    {SPRINTTI_VALIERAT_TUNNUS, Ctl::Edit, "", 90, 139, 12, 11, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Finaalit", 106, 141, 32, 8, 0},
    {SPRINTTI_FINAALIT_TUNNUS, Ctl::Edit, "", 138, 139, 12, 11, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Karsinta", 154, 141, 32, 8, 0},
    {SPRINTTI_KARSINTA, Ctl::Edit, "", 186, 139, 12, 11, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Erien väli, minuuttia", 210, 141, 80, 8, 0},
    {SPRINTTI_ERAKESTO, Ctl::Edit, "", 292, 139, 40, 11, TEKSTIKENTTA, 12},

    {SPRINTTI_ALKUERAT, Ctl::Edit, "", 7, 158, 22, 11, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "alkuerää tai HS:n finaalierää käytössä", 32, 160, 134, 8, 0},
    {SPRINTTI_VALIERAT, Ctl::Edit, "", 170, 158, 22, 11, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Välierien määrä", 195, 160, 140, 8, 0},
    {SPRINTTI_PS_FINAALIIN, Ctl::Edit, "", 7, 171, 22, 11, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Parisprintin finaaliin jatkaa joukkueita", 32, 173, 134, 8, 0},
    {SPRINTTI_EI_B_FINAALIA, Ctl::CheckBox, "Ei B-finaalia", 170, 172, 100, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Alku-/välierien sijoituskaaviot", 4, 184, 160, 76, 0},
    {STAATTINEN, Ctl::Static, "I", 10, 197, 14, 8, 0},
    {SPRINTTI_KAAVIO_1, Ctl::Edit, "", 26, 195, 130, 11, TEKSTIKENTTA, KAAVION_PITUUS},
    {STAATTINEN, Ctl::Static, "II", 10, 210, 14, 8, 0},
    {SPRINTTI_KAAVIO_1 + 1, Ctl::Edit, "", 26, 208, 130, 11, TEKSTIKENTTA, KAAVION_PITUUS},
    {STAATTINEN, Ctl::Static, "III", 10, 223, 14, 8, 0},
    {SPRINTTI_KAAVIO_1 + 2, Ctl::Edit, "", 26, 221, 130, 11, TEKSTIKENTTA, KAAVION_PITUUS},
    {STAATTINEN, Ctl::Static, "IV", 10, 236, 14, 8, 0},
    {SPRINTTI_KAAVIO_1 + 3, Ctl::Edit, "", 26, 234, 130, 11, TEKSTIKENTTA, KAAVION_PITUUS},
    {STAATTINEN, Ctl::Static, "V", 10, 249, 14, 8, 0},
    {SPRINTTI_KAAVIO_5, Ctl::Edit, "", 26, 247, 130, 11, TEKSTIKENTTA, KAAVION_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Eristä pääsee jatkoon", 168, 184, 168, 58, 0},
    {STAATTINEN, Ctl::Static, "Sijan perusteella", 216, 193, 52, 16, 0},
    {STAATTINEN, Ctl::Static, "lisäksi aikojen perusteella", 272, 193, 60, 16, 0},
    {STAATTINEN, Ctl::Static, "Välieriin", 174, 213, 40, 8, 0},
    {SPRINTTI_PARASTA, Ctl::Edit, "", 216, 211, 24, 11, LUKUKENTTA, LUVUN_PITUUS},
    {SPRINTTI_AJALLA, Ctl::Edit, "", 272, 211, 24, 11, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Finaaliin", 174, 227, 40, 8, 0},
    {SPRINTTI_FIN_PARASTA, Ctl::Edit, "", 216, 225, 24, 11, LUKUKENTTA, LUVUN_PITUUS},
    {SPRINTTI_FIN_AJALLA, Ctl::Edit, "", 272, 225, 24, 11, LUKUKENTTA, LUVUN_PITUUS},
};

// std::size takes the count from the table, so a row can be added or removed without touching this
// line. The new control must still fit inside the common page size.
const DlgTemplate sprinttisivu = {"ASETUS_SPRINTTI", "Eräkaaviot", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                                  SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

// Only the address is handed over. That is sound because the template and its table have static
// storage and last as long as the program.
void Rekisteroi_Sprinttiasetussivu() { RegisterDialogTemplate(&sprinttisivu); }
