// Template of the settings page ASETUS_MAALIKAMERA.
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivu_maalikamera.h"
#include "frame/asetussivut.h"

namespace {

// Describes the finish camera page as a table of controls and a header, and registers it as
// ASETUS_MAALIKAMERA. The top holds the LIF columns and three sets of choices, the middle a list
// for a sample file, and the lower part the reading options, the start and stop buttons and the
// data folder. The template sets the input rules of the fields; reading files and running the
// background work is left to the code behind the ids.
constexpr int STAATTINEN = -1;
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD LUKUKENTTA_VAIN = DWORD{ES_READONLY} | ES_AUTOHSCROLL;
// A column is given as one character, and ES_UPPERCASE turns a typed c into C, so code that reads
// the field meets a single letter case.
constexpr DWORD SARAKE = DWORD{ES_AUTOHSCROLL} | ES_UPPERCASE | WS_TABSTOP;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
constexpr DWORD ENSIMMAINEN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Without LBS_NOTIFY the list reports no selections, so it serves for display alone, and without
// LBS_SORT the lines of the sample stay in the order they are added.
constexpr DWORD MALLILISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_TABSTOP;
// CBS_SIMPLE keeps the list open under the edit field at all times. Its height is therefore really
// occupied on the page, from 209 to 209 + 49 = 258, and nothing may be placed there.
constexpr DWORD KANSIOLISTA = DWORD{CBS_SIMPLE} | WS_VSCROLL | WS_TABSTOP;

// A group box is just a frame and does not separate radio buttons; WS_GROUP does.
// ENSIMMAINEN_RADIO on the first button of Kohdistus, Merkistö and Lähtölistat makes sets of two,
// three and two, and WS_GROUP on MAALIKAMERASIVU_AVAA_MALLI ends the last. With the flag missing
// from MAALIKAMERASIVU_ANSI, choosing a character set would clear the matching by lane or number.
// The time channel is one character of any kind, while the reading interval takes up to five
// digits, at most 99999 seconds. The time stamp fields are read-only, so their values come from
// code.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "LIF-tiedoston sarakkeet", 7, 3, 152, 58, 0},
    {STAATTINEN, Ctl::Static, "Sijoitus", 13, 17, 40, 8, 0},
    {MAALIKAMERASIVU_SIJA, Ctl::Edit, "", 55, 15, 14, 12, SARAKE, 1},
    {STAATTINEN, Ctl::Static, "Numero", 13, 31, 40, 8, 0},
    {MAALIKAMERASIVU_NRO, Ctl::Edit, "", 55, 29, 14, 12, SARAKE, 1},
    {STAATTINEN, Ctl::Static, "Rata", 13, 45, 40, 8, 0},
    {MAALIKAMERASIVU_RATA, Ctl::Edit, "", 55, 43, 14, 12, SARAKE, 1},
    {STAATTINEN, Ctl::Static, "Sukunimi", 82, 17, 45, 8, 0},
    {MAALIKAMERASIVU_SNIMI, Ctl::Edit, "", 135, 15, 14, 12, SARAKE, 1},
    {STAATTINEN, Ctl::Static, "Tulos", 82, 31, 45, 8, 0},
    {MAALIKAMERASIVU_AIKA, Ctl::Edit, "", 135, 29, 14, 12, SARAKE, 1},
    {STAATTINEN, Ctl::Static, "Lähtöaika", 82, 45, 45, 8, 0},
    {MAALIKAMERASIVU_START, Ctl::Edit, "", 135, 43, 14, 12, SARAKE, 1},

    {STAATTINEN, Ctl::GroupBox, "Kohdistus", 164, 3, 50, 58, 0},
    {MAALIKAMERASIVU_RADOITTAIN, Ctl::Radio, "Rata", 170, 17, 40, 10, ENSIMMAINEN_RADIO},
    {MAALIKAMERASIVU_NUMEROITTAIN, Ctl::Radio, "Numero", 170, 31, 40, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Merkistö", 219, 3, 46, 58, 0},
    {MAALIKAMERASIVU_ANSI, Ctl::Radio, "ANSI", 225, 17, 36, 10, ENSIMMAINEN_RADIO},
    {MAALIKAMERASIVU_UTF8, Ctl::Radio, "UTF-8", 225, 31, 36, 10, RADIO},
    {MAALIKAMERASIVU_BOM, Ctl::Radio, "BOM", 225, 45, 36, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Lähtölistat", 270, 3, 63, 58, 0},
    {MAALIKAMERASIVU_EVT, Ctl::Radio, "Evt/Lif", 275, 17, 55, 10, ENSIMMAINEN_RADIO},
    {MAALIKAMERASIVU_XML, Ctl::Radio, "XML (Opti)", 275, 31, 55, 10, RADIO},

    {MAALIKAMERASIVU_AVAA_MALLI, Ctl::Button, "Avaa tuohon ylös mallitiedosto", 7, 65, 130, 14,
     PAINIKE | WS_GROUP},
    {MAALIKAMERASIVU_MALLI, Ctl::ListBox, "", 7, 81, 326, 50, MALLILISTA},

    {MAALIKAMERASIVU_AJANOTTO, Ctl::CheckBox, "&Ajat ajanottonäytön kautta", 7, 135, 200, 10, VALINTA},
    {MAALIKAMERASIVU_JUOKSEVA, Ctl::CheckBox, "&Urheilijan lähtöaika muuttuu", 7, 146, 200, 10, VALINTA},
    {MAALIKAMERASIVU_SARJA, Ctl::CheckBox, "&LIF-tiedosto sarjaa käytetään", 7, 157, 200, 10, VALINTA},
    {MAALIKAMERASIVU_EI_MERKITA, Ctl::CheckBox, "&Ei kätketä luettua LIF-tiedostoa (testeissä)", 7, 168, 200, 10,
     VALINTA},
    {MAALIKAMERASIVU_AUTOFF, Ctl::CheckBox, "&Kuittaa FF:t automaattisesti", 7, 179, 200, 10, VALINTA},

    {STAATTINEN, Ctl::Static, "Maalikameran aikakanava", 212, 137, 95, 8, 0},
    {MAALIKAMERASIVU_AIKAKANAVA, Ctl::Edit, "", 311, 135, 14, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lukujen väli (sek)", 212, 151, 95, 8, 0},
    {MAALIKAMERASIVU_ODOTUS, Ctl::Edit, "", 311, 149, 22, 12, LUKUKENTTA, 5},
    {STAATTINEN, Ctl::Static, "Viimeksi käsitellyn LIF-tiedoston aikaleima", 212, 163, 121, 16, 0},
    {MAALIKAMERASIVU_LEIMAN_AIKA, Ctl::Edit, "", 212, 177, 50, 12, LUKUKENTTA_VAIN},
    {MAALIKAMERASIVU_LEIMAN_PAIVA, Ctl::Edit, "", 266, 177, 67, 12, LUKUKENTTA_VAIN},

    {MAALIKAMERASIVU_KAYNNISTA, Ctl::Button, "&Käynnistä luku taustalle", 7, 192, 95, 14, PAINIKE},
    {MAALIKAMERASIVU_PYSAYTA, Ctl::Button, "&Pysäytä taustaluku", 105, 192, 80, 14, PAINIKE},
    {MAALIKAMERASIVU_SELAA, Ctl::Button, "&Selaa kameran datakansio tuohon alle", 188, 192, 145, 14, PAINIKE},
    {MAALIKAMERASIVU_KANSIO, Ctl::ComboBox, "", 7, 209, 326, 49, KANSIOLISTA},
};

// The sheet's shared size constants apply here too, so a taller folder list or an added row has to
// fit the height common to the pages.
const DlgTemplate sivu = {"ASETUS_MAALIKAMERA", "Maalikamera", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                          SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

void Rekisteroi_Maalikamera_asetussivu() { RegisterDialogTemplate(&sivu); }
