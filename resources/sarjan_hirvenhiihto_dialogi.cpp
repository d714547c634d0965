// The class sheet's page "Hirvenhiihto".
#include <iterator>

#include "classes/sarjan_hirvenhiihto.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page for the moose skiing and running events: the kind of
// competition, the correct estimates, and the best time with its rounded value. The table feeds
// the template at the end, which Rekisteroi_Ominaisuussivut registers with the other pages. The
// control order sets the Tab order, so the estimates are visited row by row, two to a row.
constexpr int STAATTINEN = -1;
// Despite the name it has no ES_NUMBER, so separators can be typed and the text may be something
// other than a number.
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTORADIOBUTTON};

// The four radios form one group, which ends at HH_ARVIO1_KISA1 because that row carries WS_GROUP.
// HH_SARJAN_PARAS is a plain BS_CHECKBOX: a click does not change its mark, so the program must
// set it.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Normaali, tupla, kävely", 7, 4, 144, 70, 0},
    {HH_NORMAALIKISA, Ctl::Radio, "Normaalikisa", 13, 17, 134, 10, VALINTA | WS_GROUP | WS_TABSTOP},
    {HH_TUPLAKISA, Ctl::Radio, "Tuplakisa", 13, 30, 134, 10, VALINTA},
    {HH_HIRVIKAVELY, Ctl::Radio, "Hirvikävely", 13, 43, 134, 10, VALINTA},
    {HH_EI_HIRVIKISA, Ctl::Radio, "Ei hirvenhiihto- tai -juoksukisa", 13, 56, 134, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Arvioinnin oikeat tulokset", 158, 4, 137, 70, 0},
    {STAATTINEN, Ctl::Static, "Arvio 1", 186, 18, 44, 8, 0},
    {STAATTINEN, Ctl::Static, "Arvio 2", 238, 18, 44, 8, 0},
    {STAATTINEN, Ctl::Static, "1.=", 164, 32, 18, 8, 0},
    {HH_ARVIO1_KISA1, Ctl::Edit, "", 186, 30, 44, 12, LUKUKENTTA | WS_GROUP, 6},
    {HH_ARVIO2_KISA1, Ctl::Edit, "", 238, 30, 44, 12, LUKUKENTTA, 6},
    {STAATTINEN, Ctl::Static, "2.=", 164, 50, 18, 8, 0},
    {HH_ARVIO1_KISA2, Ctl::Edit, "", 186, 48, 44, 12, LUKUKENTTA, 6},
    {HH_ARVIO2_KISA2, Ctl::Edit, "", 238, 48, 44, 12, LUKUKENTTA, 6},

    {STAATTINEN, Ctl::GroupBox, "Sarjan paras hiihto-/juoksutulos", 7, 80, 288, 40, 0},
    {HH_PARAS_AIKA, Ctl::Edit, "", 13, 96, 64, 12, LUKUKENTTA, 14},
    // Shows where the time comes from; it is not a setting of its own.
    {HH_SARJAN_PARAS, Ctl::CheckBox, "On sarjan paras aika", 84, 97, 100, 10, DWORD{BS_CHECKBOX}},
    {STAATTINEN, Ctl::Static, "Pyöristetty", 192, 98, 46, 8, 0},
    {HH_PYORISTETTY, Ctl::Edit, "", 240, 96, 44, 12, DWORD{ES_READONLY} | WS_BORDER},

    {STAATTINEN, Ctl::Static, "Parhaat aikapisteet", 13, 132, 80, 8, 0},
    {HH_AIKAPISTEET, Ctl::Edit, "", 96, 130, 44, 12, LUKUKENTTA, 6},
};

}  // namespace

// The table's name recurs in other page files without a clash, as it sits in an unnamed namespace.
const DlgTemplate sarjan_hirvenhiihtosivu{"SARJAN_HH", "Hirvenhiihto", 0, 0, SARJAN_SIVUN_LEVEYS,
                                          SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, kentat,
                                          static_cast<int>(std::size(kentat))};
