// Templates of the settings pages ASETUS_LAHTO and ASETUS_TAPUTTELU.
#include <iterator>

#include "frame/asetussivut.h"
#include "frame/asetussivut_lahto.h"

namespace {

// Used for captions and frames that code does not address. The status lines of the second page are
// static texts too, but they have ids of their own because their text is filled in later.
constexpr int STAATTINEN = -1;
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Blocks typed characters other than digits, but pasted text can still hold them, so the code that
// reads the field cannot take a number for granted. LAHTOSIVU_FISRAJA stays a plain text field
// because its value has a decimal point, as in the default 3.0.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
// BS_AUTOCHECKBOX flips its own mark on a click, so the page needs no handler for that and only
// sets and reads the state.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// A count of lanes below 256 has three digits; a longer number would not
// even read as a number, and would pass as 0 lanes instead of the most.
constexpr int LUKUMAARAN_PITUUS = 3;
// The user can only pick from the list, not type. Without CBS_SORT the entries keep the order in
// which they are added, so an index can stand for a fixed choice. The template holds no entries;
// code has to add them.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP;

// Channel fields take one character, and it may be a letter since they lack ES_NUMBER. The two
// lane counts take three digits, which still lets 256 to 999 through, so the length alone does not
// keep them below 256. The height 120 of LAHTOSIVU_AUTOLISAYS is that of the opened list: 193 +
// 120 goes past the frame's lower edge at 260, but the closed box is one line high.
const DlgControl lahtosivun_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Lähtöportin käyttäminen", 4, 2, 332, 148, 0},
    {STAATTINEN, Ctl::Static, "Lähtöajaksi tulkittavan ajan tunnus (aikakanava, 1 kpl)", 10, 15, 254, 8, 0},
    {LAHTOSIVU_LAHTOKANAVA, Ctl::Edit, "", 272, 13, 16, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Automaattisesti hyväksyttävän lähdön raja kymmenysosina, oletus on 3.0 eli 3 sekuntia",
     10, 30, 254, 16, 0},
    {LAHTOSIVU_FISRAJA, Ctl::Edit, "", 272, 30, 36, 12, TEKSTIKENTTA, 12},
    {STAATTINEN, Ctl::Static, "Erillinen kuittaus vaaditaan, jos lähtöaika poikkeaa taulukkoajasta  enemmän kuin sek.",
     10, 50, 254, 16, 0},
    {LAHTOSIVU_TARKISTUSRAJA, Ctl::Edit, "", 272, 50, 36, 12, NUMEROKENTTA, 10},
    {LAHTOSIVU_AUTOKUITTAUS, Ctl::CheckBox,
     "Kun lähtösignaali on annetussa aika-ikkunassa, lähtö rekisteröidään automaattisesti", 10, 69, 322, 10, VALINTA},
    {LAHTOSIVU_PIILOKUITTAUS, Ctl::CheckBox, "Automaattisesti rekisteröityä lähtöä ei näytetä ", 10, 81, 322, 10,
     VALINTA},
    {LAHTOSIVU_AUTOPOIS, Ctl::CheckBox, "Jos lähtösignaalia ei tule aika-ikkunassa, merkataan oletuspoisjäänti", 10, 93,
     322, 10, VALINTA},
    {LAHTOSIVU_PORTTI_KIINNI, Ctl::CheckBox, "Lähtöportti on normaalisti kiinni (ECB:n F-0 tai F-1, closed=1)", 10, 105,
     322, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Lähtöratojen ja/tai takaa-ajon lähtökarsinoiden määrä", 10, 121, 254, 8, 0},
    {LAHTOSIVU_KARSINAT, Ctl::Edit, "", 272, 119, 36, 12, NUMEROKENTTA, LUKUMAARAN_PITUUS},
    {STAATTINEN, Ctl::Static, "Maksimi ratamäärä, keskiradat käytössä (YU)", 10, 136, 254, 8, 0},
    {LAHTOSIVU_RATOJA, Ctl::Edit, "", 272, 134, 36, 12, NUMEROKENTTA, LUKUMAARAN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Oletukset aikakanavien arvoiksi (EMIT, Elite)", 4, 152, 332, 28, 0},
    {STAATTINEN, Ctl::Static, "Normaali aikakanava", 10, 166, 76, 8, 0},
    {LAHTOSIVU_VAKIOKANAVA, Ctl::Edit, "", 88, 164, 16, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Lähtöportin aikakanava", 116, 166, 84, 8, 0},
    {LAHTOSIVU_LAHTOAIKAKANAVA, Ctl::Edit, "", 202, 164, 16, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Maalin aikakanava", 230, 166, 68, 8, 0},
    {LAHTOSIVU_MAALIAIKAKANAVA, Ctl::Edit, "", 300, 164, 16, 12, TEKSTIKENTTA, 1},

    {STAATTINEN, Ctl::GroupBox, "Kilpailijoiden numeroiden antaminen näppäimistältä", 4, 182, 332, 78, 0},
    {STAATTINEN, Ctl::Static, "Puuttuvat kilpailijanumerot lisätään kilpailijoiksi sarjaan ", 10, 195, 210, 8, 0},
    {LAHTOSIVU_AUTOLISAYS, Ctl::ComboBox, "", 222, 193, 86, 120, LISTA},
    {LAHTOSIVU_NUMEROAIKA, Ctl::CheckBox, "Ota aika, kun numero syötetään ajanottonäytössä (CR = F10)", 10, 209, 322,
     10, VALINTA},
    {STAATTINEN, Ctl::Static,
     "Oikealla olevan numeronäppäimistön merkki, joka toimii samalla tavoin kuin F1-näppäin ( / * - + )", 10, 223, 254,
     16, 0},
    {LAHTOSIVU_APU_F1, Ctl::Edit, "", 272, 223, 16, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::Static, "Vastaava merkki F4-näppäimelle ( / * - + )", 10, 243, 254, 8, 0},
    {LAHTOSIVU_APU_F4, Ctl::Edit, "", 272, 241, 16, 12, TEKSTIKENTTA, 1},
};

// The five static texts with ids start empty and are one line high, so what is written to them
// must fit in 322 units. TAPUTTELUSIVU_VALIAJAT has neither LBS_NOTIFY nor a tab stop: it shows
// rows and does not report selections. The two radio buttons stand last, and nothing closes their
// group; a control added after them needs WS_GROUP, or the arrow keys will reach it from the
// radios.
const DlgControl taputtelusivun_kentat[] = {
    {STAATTINEN, Ctl::Static, "Numerotaputtelun (malli webscorer) aika näkyy näytössä kanavatunnuksena", 10, 10, 254,
     16, 0},
    {TAPUTTELUSIVU_KANAVA, Ctl::Edit, "", 272, 10, 16, 12, TEKSTIKENTTA, 1},
    {TAPUTTELUSIVU_KANAVAN_TILA, Ctl::Static, "", 10, 30, 322, 8, 0},
    {TAPUTTELUSIVU_LAHTOKAYTTO, Ctl::Static, "", 10, 44, 322, 8, 0},
    {TAPUTTELUSIVU_MAALIKAYTTO, Ctl::Static, "", 10, 56, 322, 8, 0},
    {TAPUTTELUSIVU_KIERROSKAYTTO, Ctl::Static, "", 10, 68, 322, 8, 0},
    {TAPUTTELUSIVU_HYROXKAYTTO, Ctl::Static, "", 10, 80, 322, 8, 0},
    {TAPUTTELUSIVU_VALIAJAT, Ctl::ListBox, "", 10, 94, 200, 50, WS_VSCROLL | WS_BORDER},
    {TAPUTTELUSIVU_AUTOMAATTI, Ctl::CheckBox, "Aika hyväksytään automaattisesti (AUTOMATCH)", 10, 152, 322, 10,
     VALINTA},
    {TAPUTTELUSIVU_AIKA, Ctl::CheckBox, "Käytä näppäily aikaa, jos rastittu, niin valittua (keltaista) aika", 10, 166,
     322, 10, VALINTA},
    {TAPUTTELUSIVU_MAALINAYTTO, Ctl::CheckBox, "Loppuaika näytetään ajanottonäytössä", 10, 180, 322, 10, VALINTA},
    {TAPUTTELUSIVU_VALINAYTTO, Ctl::CheckBox, "Väli- ja kierrosajat näytetään ajanottonäytössä", 10, 194, 322, 10,
     VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Hylätyt ja oudot täpyttelyt", 4, 208, 200, 44, 0},
    {TAPUTTELUSIVU_VIRHEET_AJANOTTOON, Ctl::Radio, "Ajanottoon kelloaikana", 10, 222, 180, 10,
     DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP},
    {TAPUTTELUSIVU_VIRHEET_ROSKIIN, Ctl::Radio, "Roskiin, ei käsitellä", 10, 236, 180, 10, DWORD{BS_AUTORADIOBUTTON}},
};

// The first string is the name the page is registered under, the second its title. Each template
// must be paired with the size of its own table: a count taken from the other one would drop
// controls or read past the end.
const DlgTemplate sivu_lahto = {"ASETUS_LAHTO",
                                "Lähtöportti, numerosyöttö",
                                0,
                                0,
                                ASETUSSIVUN_LEVEYS,
                                ASETUSSIVUN_KORKEUS,
                                SIVUN_TYYLI,
                                lahtosivun_kentat,
                                static_cast<int>(std::size(lahtosivun_kentat))};
// Same size and style as the start gate page, so either can fill the same area of the host window.
const DlgTemplate sivu_taputtelu = {"ASETUS_TAPUTTELU",
                                    "Aikojen näppäily",
                                    0,
                                    0,
                                    ASETUSSIVUN_LEVEYS,
                                    ASETUSSIVUN_KORKEUS,
                                    SIVUN_TYYLI,
                                    taputtelusivun_kentat,
                                    static_cast<int>(std::size(taputtelusivun_kentat))};

}  // namespace

// Both templates are private to this file, so neither page can be found by name until this has
// run. A new page in this file needs its own call here.
void Rekisteroi_Lahtoasetussivut() {
  RegisterDialogTemplate(&sivu_lahto);
  RegisterDialogTemplate(&sivu_taputtelu);
}
