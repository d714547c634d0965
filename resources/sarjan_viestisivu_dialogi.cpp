// The class sheet's page "Viesti".
#include <iterator>

#include "classes/sarjan_viestisivu.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Lays out the page that tells whether a class is individual, one leg of a relay or a whole relay
// team, and how relay numbers are built. Two independent sets of radio buttons carry these
// choices, with the fields that belong to a choice placed on the same line as its button. The rows
// feed sarjan_viestisivu.
constexpr int STAATTINEN = -1;
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
constexpr DWORD RYHMA = DWORD{WS_GROUP} | WS_TABSTOP;
// Includes ES_NUMBER, unlike the constants of the same name in the neighbouring page files. The
// style stops other characters from being typed, but they can still be pasted in, so the reader of
// the field must check the value.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;

// RYHMA opens each radio set, and the next WS_GROUP closes it: VIESTI_OSUUSNUMERO ends the three
// class kinds and VIESTI_AIKOJEN_SUMMA the five numbering styles. Dropping one of these flags
// would let a click in one set clear the other or leave the set running into later rows.
const DlgControl viestisivun_kentat[] = {
    {VIESTI_YKSILO, Ctl::Radio, "Yksilökilpailu", 7, 8, 120, 10, RADIO | RYHMA},
    {VIESTI_OSUUS, Ctl::Radio, "Osuuden sarja, osuusnumero:", 7, 24, 120, 10, RADIO},
    {VIESTI_JOUKKUE, Ctl::Radio, "Joukkueen sarja, osuuksia:", 7, 40, 120, 10, RADIO},
    {VIESTI_OSUUSNUMERO, Ctl::Edit, "", 130, 23, 24, 12, TEKSTIKENTTA | WS_GROUP, 3},
    {VIESTI_VIESTISARJA, Ctl::ComboBox, "", 158, 22, 64, 120, DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP},
    {VIESTI_OSUUKSIA, Ctl::Edit, "", 130, 39, 24, 12, TEKSTIKENTTA, 5},
    {VIESTI_OSUUSSARJAT, Ctl::Button, "Osuussarjat", 158, 38, 64, 14, DWORD{BS_PUSHBUTTON} | WS_TABSTOP},
    {VIESTI_PARIN_OTSIKKO, Ctl::Static, "Parisprintti, urheilijoiden määrä", 19, 58, 110, 8, 0},
    {VIESTI_PARIN_JASENET, Ctl::Edit, "", 130, 56, 24, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Osuuksien sarjat", 228, 8, 68, 8, 0},
    {VIESTI_OSUUSLISTA, Ctl::ListBox, "", 228, 18, 68, 110, DWORD{WS_VSCROLL} | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Viestikilpailun numerointi", 7, 74, 215, 76, 0},
    {VIESTI_NRO_OSUUS_ENSIN, Ctl::Radio, "Osuus ensimmäisenä 1xx, 2xx", 14, 86, 200, 10, RADIO | RYHMA},
    {VIESTI_NRO_OSUUS_VIIMEISENA, Ctl::Radio, "Osuus viimeisenä xx1, xx2", 14, 98, 200, 10, RADIO},
    {VIESTI_NRO_SAMA, Ctl::Radio, "Sama numero joka osuudella", 14, 110, 200, 10, RADIO},
    {VIESTI_NRO_SEKALAISET, Ctl::Radio, "Sekalaiset numerot", 14, 122, 200, 10, RADIO},
    {VIESTI_NRO_ANKKURI, Ctl::Radio, "Ankkurilla pienin nro (10x, 20x, X)", 14, 134, 200, 10, RADIO},
    {VIESTI_AIKOJEN_SUMMA, Ctl::CheckBox, "Joukkueen aika on jäsenten erikseen otettujen aikojen summa", 7, 158, 289, 10,
     VALINTA | WS_GROUP},
    {VIESTI_KAPULA, Ctl::CheckBox, "Sarjassa joukkueella on yhteinen tunnistin viestikapulana.", 7, 172, 289, 10,
     VALINTA},
    {VIESTI_YHTEISLAHDOT, Ctl::CheckBox, "Aloitusosuuden lisäksi myös muilla osuuksilla voi olla yhteislähtöjä", 7,
     186, 289, 10, VALINTA},
};

}  // namespace

// The count comes from the array itself, so adding a row needs no other change here.
const DlgTemplate sarjan_viestisivu{"SARJAN_VIESTI_TIEDOT", "Viesti", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS,
                                    SARJAN_SIVUN_TYYLI, viestisivun_kentat,
                                    static_cast<int>(std::size(viestisivun_kentat))};
