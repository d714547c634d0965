// The template of the class sheet's page "Kierrokset".
#include <iterator>

#include "classes/sarjan_kierrokset.h"
#include "platform/dialog.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page for distance and laps. The user gives the total distance, the
// lap length and how the laps differ, plus the fastest and slowest accepted finish times; speeds
// and lap times derived from these appear in read-only fields. The label on the last row says that
// the new values are calculated on Apply, so they may lag behind what has just been typed. The
// table feeds the template at the end, which Rekisteroi_Ominaisuussivut registers.
constexpr int STAATTINEN = -1;
// Metres and counts are whole numbers, so a decimal separator cannot be typed.
constexpr DWORD LUKUKENTTA = DWORD{ES_AUTOHSCROLL} | ES_NUMBER | WS_TABSTOP;
// Times are written with dots, as in [hh.]mm.ss, which ES_NUMBER would not let the user type.
constexpr DWORD AIKAKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// ES_READONLY stops the user's typing but not text set by the program, and without a Tab stop the
// keyboard goes straight from one input to the next.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};

// The five lap radios come first and their length fields after them, although the fields stand
// beside the radios on screen. This lets the arrow keys step from radio to radio, and WS_GROUP on
// KIERROS_EKAN_PITUUS closes the group. The captions just fit: the widest radios end at 7 + 226 =
// 233 and their fields start at 236, while KIERROS_KAKSI_MITTAA ends at 111 and its field starts
// at 112. The speed radios form a second group, which WS_GROUP on KIERROS_LASKENTA closes.
const DlgControl kierrossivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarjan kokonaismatkan pituus metreinä", 7, 6, 170, 8, 0},
    {KIERROS_MATKA, Ctl::Edit, "", 180, 4, 50, 12, LUKUKENTTA, 7},
    {STAATTINEN, Ctl::Static, "Sarjassa käytettävän kierroksen pituus metreinä", 7, 20, 170, 8, 0},
    {KIERROS_PITUUS, Ctl::Edit, "", 180, 18, 50, 12, LUKUKENTTA, 6},

    {KIERROS_TASAPITKAT, Ctl::Radio, "Kaikki kierrokset ovat yhtä pitkiä", 7, 34, 200, 10,
     RADIO | WS_GROUP | WS_TABSTOP},
    {KIERROS_EKA_POIKKEAA, Ctl::Radio, "Ensimmäisen kierroksen pituus poikkeaa, sen pituus on", 7, 47, 226, 10, RADIO},
    {KIERROS_VIKA_POIKKEAA, Ctl::Radio, "Viimeinen kierros on eripitkä, sen pituus on", 7, 61, 226, 10, RADIO},
    {KIERROS_MOLEMMAT, Ctl::Radio, "Eka ja vika kierros molemmat eripitkiä", 7, 75, 196, 10, RADIO},
    {KIERROS_KAKSI_MITTAA, Ctl::Radio, "Kaksi eri mittaa. aloittava", 7, 89, 104, 10, RADIO},
    {KIERROS_EKAN_PITUUS, Ctl::Edit, "", 236, 45, 40, 12, LUKUKENTTA | WS_GROUP, 6},
    {KIERROS_VIKAN_PITUUS, Ctl::Edit, "", 236, 59, 40, 12, LUKUKENTTA, 6},
    {KIERROS_ALOITTAVA, Ctl::Edit, "", 112, 87, 36, 12, LUKUKENTTA, 6},
    {STAATTINEN, Ctl::Static, "ja lopettava:", 152, 89, 48, 8, 0},
    {KIERROS_LOPETTAVA, Ctl::Edit, "", 206, 87, 40, 12, LUKUKENTTA, 6},
    {STAATTINEN, Ctl::Static, "Pituuden raja-aika\nsarjan lähtöajasta", 7, 102, 90, 18, 0},
    {KIERROS_RAJA_AIKA, Ctl::Edit, "", 100, 104, 50, 12, AIKAKENTTA, 12},
    {STAATTINEN, Ctl::Static, "Kierrokset ja maali", 162, 106, 70, 8, 0},
    {KIERROS_MAARA, Ctl::Edit, "", 236, 104, 30, 12, LUKUKENTTA, 5},

    {STAATTINEN, Ctl::GroupBox, "Lopputuloksen aikarajat ja nopeudet", 2, 122, 180, 60, 0},
    {STAATTINEN, Ctl::Static, "Nopein ja hitain hyväksyttävä loppuaika sekunteina [hh.]mm.ss", 8, 132, 170, 16, 0},
    {KIERROS_NOPEIN_LOPPUAIKA, Ctl::Edit, "", 8, 150, 56, 12, AIKAKENTTA, 12},
    {KIERROS_HITAIN_LOPPUAIKA, Ctl::Edit, "", 68, 150, 56, 12, AIKAKENTTA, 12},
    {STAATTINEN, Ctl::Static, "Vastaavat nopeudet ", 8, 163, 68, 16, 0},
    {KIERROS_NOPEIN_NOPEUS, Ctl::Edit, "", 78, 166, 50, 12, NAYTTO},
    {KIERROS_HITAIN_NOPEUS, Ctl::Edit, "", 130, 166, 50, 12, NAYTTO},

    {STAATTINEN, Ctl::GroupBox, "Loppuajasta lasketut kierrosajat", 186, 122, 112, 42, 0},
    {STAATTINEN, Ctl::Static, "Nopein", 192, 134, 30, 8, 0},
    {KIERROS_NOPEIN_KIERROS, Ctl::Edit, "", 226, 132, 64, 12, NAYTTO},
    {STAATTINEN, Ctl::Static, "Hitain", 192, 148, 30, 8, 0},
    {KIERROS_HITAIN_KIERROS, Ctl::Edit, "", 226, 146, 64, 12, NAYTTO},

    {STAATTINEN, Ctl::GroupBox, "Tulosteisiin lasketaan", 186, 166, 112, 54, 0},
    {KIERROS_KMH, Ctl::Radio, "Nopeus km/t", 192, 176, 100, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {KIERROS_MS, Ctl::Radio, "Nopeus m/sek", 192, 186, 100, 10, RADIO},
    {KIERROS_VAUHTI, Ctl::Radio, "Vauhti min/km", 192, 196, 100, 10, RADIO},
    {KIERROS_EI_NOPEUTTA, Ctl::Radio, "Ei lasketa", 192, 206, 100, 10, RADIO},

    {KIERROS_LASKENTA, Ctl::CheckBox, "Sarjassa käytetään kierroslaskentaa", 7, 186, 176, 10, VALINTA | WS_GROUP},
    {KIERROS_YKSIKKO, Ctl::CheckBox, "Yksikkö näkyy tulosteissa", 7, 198, 176, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Jos HYROX-sarja, vaihemäärä", 7, 212, 100, 8, 0},
    {KIERROS_HYROX_VAIHEET, Ctl::Edit, "", 110, 210, 24, 12, LUKUKENTTA, 2},
    {STAATTINEN, Ctl::Static, "Paina Käytä/Apply, niin Vantra laskee uudet ajat ja nopeudet.", 7, 222, 290, 9, 0},
};

}  // namespace

// The template's name is a constant and not a literal, so code that uses the same constant cannot
// drift from it.
const DlgTemplate sarjan_kierrossivu{KIERROSSIVUN_POHJA, "Kierrokset", 0, 0, SARJAN_SIVUN_LEVEYS, SARJAN_SIVUN_KORKEUS,
                                     SARJAN_SIVUN_TYYLI, kierrossivun_kentat,
                                     static_cast<int>(std::size(kierrossivun_kentat))};
