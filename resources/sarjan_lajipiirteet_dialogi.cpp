// The template of the class sheet's page "Lajipiirteet".
#include <iterator>

#include "classes/sarjan_lajipiirteet.h"
#include "platform/dialog.h"
#include "resources/sarjan_sivupohjat.h"

namespace {

// Describes the class sheet's page that fine-tunes how a class is decided: what ranks it, what
// breaks a tie, what type it is, and how its heats feed the next ones. The upper rows are mostly
// drop-down lists with a check box that qualifies the choice, and the frames below hold the heat,
// chart type and FIS/Visma settings. It is a table without logic, and Rekisteroi_Ominaisuussivut
// registers the template at the end. The ids are the link to the page's code, and some of them are
// calculated in the table.
constexpr int STAATTINEN = -1;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// CBS_DROPDOWNLIST allows a choice from the list but no typed text. The items stay in the order in
// which they are added.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;
// With CBS_SORT an item's position depends on its text and not on when it was added, so the choice
// has to be recognised by something other than a fixed index.
constexpr DWORD LAJITELTU = LISTA | CBS_SORT;
// Only the first radio of the chart type group adds WS_GROUP and the Tab stop.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// Shared by the boxes under the first and the second deciding factor, which ask the same question
// about different lists.
constexpr char SUUREMPI_PAREMPI[] = "Rasti, jos suurempi luku on parempi tulos";

// Four chart type radios have ids counted from LAJIPIIRRE_KAAVIO_30: "24" is + 1, "18" is + 2,
// "16" is + 3 and "HS" is + 4. Those four values must stay free of other controls, and code that
// maps an id back to a type depends on this order. The group is closed by WS_GROUP on the label
// after LAJIPIIRRE_KAAVIO_MUU. The two fields there complete a sentence: 3 and 2 mean that the
// three best go on from the heat, and two more on time. The heading of the points formula has its
// own id, so the program can reach it, unlike the other labels.
const DlgControl lajipiirresivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Sarjan parhaan ratkaisee", 7, 6, 90, 8, 0},
    {LAJIPIIRRE_ENSIMMAINEN, Ctl::ComboBox, "", 100, 4, 196, 160, LAJITELTU},
    {LAJIPIIRRE_SUUREMPI_PAREMPI, Ctl::CheckBox, SUUREMPI_PAREMPI, 100, 18, 196, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Tasatilanteessa ratkaisee", 7, 32, 90, 8, 0},
    {LAJIPIIRRE_TOINEN, Ctl::ComboBox, "", 100, 30, 196, 160, LAJITELTU},
    {LAJIPIIRRE_LASKEVA_TASATILANNE, Ctl::CheckBox, SUUREMPI_PAREMPI, 100, 44, 196, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Sarjan tyyppi on ", 7, 58, 90, 8, 0},
    {LAJIPIIRRE_TYYPPI, Ctl::ComboBox, "", 100, 56, 196, 160, LISTA},
    {LAJIPIIRRE_SUMMATAAN, Ctl::CheckBox, "Sarjasta lasketaan dataa sarjaan", 7, 72, 136, 10, VALINTA},
    {LAJIPIIRRE_SUMMASARJA, Ctl::ComboBox, "", 146, 70, 70, 160, LISTA},
    {LAJIPIIRRE_PISTEKAAVAN_OTSIKKO, Ctl::Static, "Pisteiden kaava", 7, 88, 90, 8, 0},
    {LAJIPIIRRE_PISTEKAAVA, Ctl::ComboBox, "", 100, 86, 196, 160, LISTA},
    {LAJIPIIRRE_AJAN_MUKAAN, Ctl::CheckBox, "Urheilijan lopputuloskentässä on aika", 7, 100, 196, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Jäseniä", 212, 101, 32, 8, 0},
    {LAJIPIIRRE_JASENIA, Ctl::Edit, "", 246, 99, 30, 12, LUKUKENTTA, 3},
    {LAJIPIIRRE_KOKOONPANO, Ctl::CheckBox,
     "Kilpailijaan liittyy kokoonpanotietoa (viesti ilman osuusaikoja,kuljettaja/kartturi, "
     "pariairokaksikko/venekunta, valjakko/ohjastaja)",
     7, 113, 292, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Onko sarjassa erillisiä alku/välieriä", 2, 126, 184, 58, 0},
    {LAJIPIIRRE_ERAMUOTOINEN, Ctl::CheckBox, "On", 8, 138, 26, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Erän taso", 36, 139, 36, 8, 0},
    {LAJIPIIRRE_ERAN_TASO, Ctl::ComboBox, "", 74, 137, 106, 120, LISTA},
    {LAJIPIIRRE_EI_AIKAA, Ctl::CheckBox, "Ei ajanottoa, vain sija", 8, 153, 100, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Järj.nro", 112, 154, 34, 8, 0},
    {LAJIPIIRRE_ERA, Ctl::Edit, "", 148, 152, 30, 12, LUKUKENTTA, 3},
    {LAJIPIIRRE_PARIVAIHE, Ctl::CheckBox, "Supersprintin parivoittoerä, ei jatkoa.", 8, 168, 174, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Sarjan kaaviotyyppi", 190, 126, 108, 70, 0},
    {LAJIPIIRRE_KAAVIO_30, Ctl::Radio, "30", 196, 138, 30, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {LAJIPIIRRE_KAAVIO_30 + 1, Ctl::Radio, "24", 228, 138, 30, 10, RADIO},
    {LAJIPIIRRE_KAAVIO_30 + 2, Ctl::Radio, "18", 260, 138, 30, 10, RADIO},
    {LAJIPIIRRE_KAAVIO_30 + 3, Ctl::Radio, "16", 196, 150, 30, 10, RADIO},
    {LAJIPIIRRE_KAAVIO_30 + 4, Ctl::Radio, "HS", 228, 150, 30, 10, RADIO},
    {LAJIPIIRRE_KAAVIO_MUU, Ctl::Radio, "Muu", 260, 150, 34, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Erästä jatkaa", 196, 165, 48, 8, WS_GROUP},
    {LAJIPIIRRE_JATKOON_SIJOILTA, Ctl::Edit, "", 246, 163, 22, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "parasta, lisäksi", 196, 181, 54, 8, 0},
    {LAJIPIIRRE_JATKOON_AJOILTA, Ctl::Edit, "", 250, 179, 20, 12, LUKUKENTTA, 3},
    {STAATTINEN, Ctl::Static, "ajalla", 272, 181, 24, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "FIS/Visma", 2, 198, 296, 30, 0},
    {LAJIPIIRRE_FIS, Ctl::CheckBox, "FIS", 8, 211, 36, 10, VALINTA},
    {LAJIPIIRRE_VISMA, Ctl::CheckBox, "Visma", 50, 211, 40, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "FIS codex#", 100, 212, 44, 8, 0},
    {LAJIPIIRRE_CODEX, Ctl::Edit, "", 146, 210, 40, 12, LUKUKENTTA, 5},
};

}  // namespace

// The rows reach x 190 + 108 = 298 and y 198 + 30 = 228, so the shared page size has to be at
// least that large.
const DlgTemplate sarjan_lajipiirresivu{LAJIPIIRRESIVUN_POHJA, "(127) Sarjan lajin hienosäätö", 0, 0, SARJAN_SIVUN_LEVEYS,
                                        SARJAN_SIVUN_KORKEUS, SARJAN_SIVUN_TYYLI, lajipiirresivun_kentat,
                                        static_cast<int>(std::size(lajipiirresivun_kentat))};
