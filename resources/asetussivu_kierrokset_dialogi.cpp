// Template of the settings page ASETUS_KIERROSLASKENTA.
#include <iterator>

#include "frame/asetussivu_kierrokset.h"
#include "frame/asetussivut.h"

namespace {

// Describes the lap counting page as a table of controls and a header, and registers it as
// ASETUS_KIERROSLASKENTA. The rows cover the course and lap lengths, the accepted lap times, the
// form in which speed is shown, the lap display and the HYROX channels. Two radio sets share the
// table, so the order of the rows and the WS_GROUP flags decide which choices exclude each other.
constexpr int STAATTINEN = -1;
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Lengths and counts are whole numbers: neither a decimal point nor a minus sign can be typed, so
// a lap of 400.5 metres cannot be entered as such.
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// The later buttons of a set have neither WS_GROUP nor WS_TABSTOP: Tab enters the set once and the
// arrow keys move inside it.
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
// Use this style for the first button of each set. Its WS_GROUP ends the group before it, and its
// WS_TABSTOP lets the keyboard reach the set.
constexpr DWORD ENSIMMAINEN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// Nine digits always fit the settings' numbers.
constexpr int LUVUN_PITUUS = 9;
// Limits the characters in the three channel fields. The text Max 4 beside KIERROS_KANAVAT is
// written out separately and has to be changed along with this number.
constexpr int KANAVIA = 4;

// The length fields stand beside their radio buttons on screen but come after all five of them
// here: KIERROS_EKAN_PITUUS at height 65 belongs to the button at 66. Its WS_GROUP closes the lap
// length set, and WS_GROUP on KIERROS_LOPPUAIKA closes the speed set. The two lap time limits use
// the plain text style because ES_NUMBER would refuse the dots in [hh.]mm.ss; 01.02.30 takes 8 of
// the 12 characters allowed. The speeds under them are read-only and have to be filled in by code.
const DlgControl kentat[] = {
    {KIERROS_KAYTOSSA, Ctl::CheckBox, "Kierroslaskenta on käytössä", 7, 5, 160, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Yleisin kokonaismatkan pituus, metreinä, HYROX = length of one run", 7, 21, 250, 8, 0},
    {KIERROS_MATKA, Ctl::Edit, "", 262, 19, 50, 12, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Kisassa käytettävän kierroksen pituus metreinä", 7, 36, 250, 8, 0},
    {KIERROS_PITUUS, Ctl::Edit, "", 262, 34, 50, 12, LUKUKENTTA, LUVUN_PITUUS},

    {KIERROS_TASAPITKAT, Ctl::Radio, "Kaikki kierrokset ovat yhtä pitkiä", 7, 52, 200, 10, ENSIMMAINEN_RADIO},
    {KIERROS_EKA_POIKKEAA, Ctl::Radio, "Ensimmäisen kierroksen pituus poikkeaa, sen pituus on", 7, 66, 212, 10, RADIO},
    {KIERROS_VIKA_POIKKEAA, Ctl::Radio, "Viimeinen kierros on eripitkä, sen pituus on", 7, 80, 212, 10, RADIO},
    {KIERROS_MOLEMMAT_POIKKEAVAT, Ctl::Radio, "Eka ja vika kierros molemmat eripitkiä", 7, 94, 200, 10, RADIO},
    {KIERROS_KAKSI_MITTAA, Ctl::Radio, "Kaksi eri mittaa.  aloittavan", 7, 108, 110, 10, RADIO},
    {KIERROS_EKAN_PITUUS, Ctl::Edit, "", 221, 65, 36, 12, LUKUKENTTA | WS_GROUP, LUVUN_PITUUS},
    {KIERROS_VIKAN_PITUUS, Ctl::Edit, "", 221, 79, 36, 12, LUKUKENTTA, LUVUN_PITUUS},
    {KIERROS_ALOITTAVA, Ctl::Edit, "", 120, 107, 40, 12, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "ja lopettavan pituudet", 164, 109, 80, 8, 0},
    {KIERROS_LOPETTAVA, Ctl::Edit, "", 246, 107, 40, 12, LUKUKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Kierrosmäärä", 262, 54, 60, 8, 0},
    {KIERROS_LUKUMAARA, Ctl::Edit, "", 262, 65, 50, 12, LUKUKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Normaalikierrosten aikarajat ja nopeudet", 7, 124, 210, 62, 0},
    {STAATTINEN, Ctl::Static,
     "Nopein ja hitain automaattisesti hyväksyttävä kierrosaika täysinä sekunteina [hh.]mm.ss", 13, 135, 198, 16,
     0},
    {KIERROS_NOPEIN, Ctl::Edit, "", 13, 153, 50, 12, TEKSTIKENTTA, 12},
    {KIERROS_HITAIN, Ctl::Edit, "", 68, 153, 50, 12, TEKSTIKENTTA, 12},
    {STAATTINEN, Ctl::Static, "Vastaavat nopeudet", 13, 171, 70, 8, 0},
    {KIERROS_NOPEIN_NOPEUS, Ctl::Edit, "", 84, 169, 62, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},
    {KIERROS_HITAIN_NOPEUS, Ctl::Edit, "", 150, 169, 62, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL},

    {STAATTINEN, Ctl::GroupBox, "Nopeuden esitysmuoto", 222, 124, 110, 62, 0},
    {KIERROS_KMH, Ctl::Radio, "Nopeus km/t", 228, 135, 96, 10, ENSIMMAINEN_RADIO},
    {KIERROS_MS, Ctl::Radio, "Nopeus m/sek", 228, 147, 96, 10, RADIO},
    {KIERROS_VAUHTI, Ctl::Radio, "Vauhti min/km", 228, 159, 96, 10, RADIO},
    {KIERROS_EI_NOPEUTTA, Ctl::Radio, "Ei näytetä", 228, 171, 96, 10, RADIO},

    {KIERROS_LOPPUAIKA, Ctl::CheckBox,
     "Laita viimeisen kierroksen aika maaliajaksi myös silloin, kun kierrosmäärä ei tule täyteen.", 7, 190, 326, 10,
     VALINTA | WS_GROUP},

    {STAATTINEN, Ctl::GroupBox, "Kierroslaskenta näyttö", 7, 203, 160, 56, 0},
    {STAATTINEN, Ctl::Static, "Näytettävä sarakemäärä", 13, 215, 90, 8, 0},
    {KIERROS_SARAKKEET, Ctl::Edit, "", 105, 213, 24, 12, LUKUKENTTA, 2},
    {KIERROS_YKSIKKO, Ctl::CheckBox, "Yksikkö näkyy tulosteissa", 13, 229, 140, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Kierrosaikakanavat:", 13, 245, 70, 8, 0},
    {KIERROS_KANAVAT, Ctl::Edit, "", 85, 243, 30, 12, TEKSTIKENTTA, KANAVIA},
    {STAATTINEN, Ctl::Static, "Max 4", 120, 245, 30, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "HYROX", 172, 203, 160, 56, 0},
    {STAATTINEN, Ctl::Static, "Workout In and Out channels:", 178, 215, 104, 8, 0},
    {KIERROS_HYROX_ALKU, Ctl::Edit, "", 284, 213, 20, 12, TEKSTIKENTTA, KANAVIA},
    {KIERROS_HYROX_LOPPU, Ctl::Edit, "", 306, 213, 20, 12, TEKSTIKENTTA, KANAVIA},
    {KIERROS_HYROX_KIERROKSISTA, Ctl::CheckBox, "Lap-count => Workout In", 178, 229, 148, 10, VALINTA},
    {KIERROS_HYROX_MAALIKSI, Ctl::CheckBox, "Last workout Out => Finish Time", 178, 243, 148, 10, VALINTA},
};

// The size comes from constants shared by the settings pages, so rows must fit the common area;
// the widest row here ends at 7 + 326 = 333.
const DlgTemplate kierrossivu = {"ASETUS_KIERROSLASKENTA", "Kierrokset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                                 SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Kierrosasetussivu() { RegisterDialogTemplate(&kierrossivu); }
