// Templates of the settings pages ASETUS_PERUS and ASETUS_AUTO.
#include <iterator>

#include "frame/asetussivut.h"
#include "frame/asetussivut_perus.h"

namespace {

// Not for the two headings AUTO_IKKUNAN_OTSIKKO and AUTO_VALOKENNOJEN_OTSIKKO: these have their
// own ids, so code can reach them together with the fields they name.
constexpr int STAATTINEN = -1;
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// ES_AUTOHSCROLL lets the text scroll when it is longer than the box. Without it, typing would
// stop at the box's width, even below the length given in the table.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Suits whole, non-negative values only. The time window limits and the constant added to device
// time use TEKSTIKENTTA, which also lets a sign, a decimal point or a colon be typed.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Has neither WS_GROUP nor WS_TABSTOP; the first button of each group adds both in the table.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// BS_PUSHBUTTON is zero, so the value equals WS_TABSTOP alone; the name is there to show the kind.
// The test buttons do nothing until the page handles their click.
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// Nine digits always read as a number (ten could pass 32 bits and read as 0);
// whether the number fits its setting is checked when the page is left.
constexpr int LUVUN_PITUUS = 9;
// Five digits let through up to 99999 for a frequency or a duration, so a narrower range must be
// checked when the field is read.
constexpr int AANEN_PITUUS = 5;

// The precision buttons stand in two columns, but the arrow keys follow the table: 1/1, 1/10,
// 1/100, 1 ms. PERUS_SAMA_KAIKKIALLE closes that group and PERUS_FOTOFINISH the one for the
// decimal mark, so both must keep WS_GROUP. PERUS_KAUSI takes two digits, that is 0 to 99, so its
// length does not ensure a month from 1 to 12. PERUS_HALYT takes 8 characters, one for each of the
// 8 channels its label allows.
const DlgControl perussivun_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Ajanoton tarkkuus", 7, 3, 160, 52, 0},
    {PERUS_SEKUNTI, Ctl::Radio, "1/1 sek.", 14, 14, 60, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {PERUS_KYMMENYS, Ctl::Radio, "1/10 sek.", 14, 26, 60, 10, RADIO},
    {PERUS_SADASOSA, Ctl::Radio, "1/100 sek.", 86, 14, 60, 10, RADIO},
    {PERUS_TUHANNESOSA, Ctl::Radio, "1 ms", 86, 26, 60, 10, RADIO},
    {PERUS_SAMA_KAIKKIALLE, Ctl::CheckBox, "Sama kaikkialle", 14, 40, 100, 10, VALINTA | WS_GROUP},
    {STAATTINEN, Ctl::GroupBox, "Sekunti/osat", 174, 3, 159, 52, 0},
    {PERUS_PISTE, Ctl::Radio, "Piste (.)", 182, 14, 70, 10, RADIO | WS_GROUP | WS_TABSTOP},
    {PERUS_PILKKU, Ctl::Radio, "Pilkku (,)", 182, 26, 70, 10, RADIO},

    {STAATTINEN, Ctl::Static, "Maalikamera ratkaisee, kun maaliaikojen ero on alle", 7, 62, 214, 8, 0},
    {PERUS_FOTOFINISH, Ctl::Edit, "", 224, 60, 44, 12, NUMEROKENTTA | WS_GROUP, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "ms.", 272, 62, 20, 8, 0},
    {STAATTINEN, Ctl::Static, "Automaattitallennus, kun tapahtumia on yli", 7, 76, 214, 8, 0},
    {PERUS_TALLETUS, Ctl::Edit, "", 224, 74, 44, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Kauden aloituskuukausi", 7, 90, 214, 8, 0},
    {PERUS_KAUSI, Ctl::Edit, "", 224, 88, 44, 12, NUMEROKENTTA, 2},
    {STAATTINEN, Ctl::Static, "Hälyääni annetaan aikakanavista (max 8)", 7, 104, 214, 8, 0},
    {PERUS_HALYT, Ctl::Edit, "", 224, 102, 60, 12, TEKSTIKENTTA, 8},

    {PERUS_YHTEYSMUUTOKSET, Ctl::CheckBox, "Näytä yhteysmuutokset", 7, 119, 320, 10, VALINTA},
    {PERUS_AJOKIELTO, Ctl::CheckBox, "Laitteissa on päällä ajokielto", 7, 131, 320, 10, VALINTA},
    {PERUS_PARHAAT_AJAT, Ctl::CheckBox, "Laske valmiiseen sarjaan paras ja huonoin aika", 7, 143, 320, 10, VALINTA},
    {PERUS_JUOKSEVA_LASKURI, Ctl::CheckBox, "Juokseva kelloaikanumerointi (Lempäälän laskuri)", 7, 155, 320, 10,
     VALINTA},
    {PERUS_VEKKIEN_SIIVOUS, Ctl::CheckBox, "Siivotut ajat myös kellolokiin (Pietarsaaren siivous)", 7, 167, 320, 10,
     VALINTA},
    {PERUS_KELLOLOKI, Ctl::CheckBox, "Aikatapahtumista kirjoitetaan lokia", 7, 179, 320, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Äänimerkit", 7, 194, 326, 62, 0},
    {STAATTINEN, Ctl::Static, "Taajuus (Hz)", 124, 205, 56, 8, 0},
    {STAATTINEN, Ctl::Static, "Kesto (ms)", 184, 205, 56, 8, 0},
    {STAATTINEN, Ctl::Static, "Saadusta aikatapahtumasta", 14, 219, 106, 8, 0},
    {PERUS_PIIP, Ctl::Edit, "", 124, 217, 50, 12, NUMEROKENTTA, AANEN_PITUUS},
    {PERUS_PIIP_KESTO, Ctl::Edit, "", 184, 217, 50, 12, NUMEROKENTTA, AANEN_PITUUS},
    {PERUS_TESTAA_PIIP, Ctl::Button, "Testaa ajan äänimerkki", 242, 216, 86, 14, PAINIKE},
    {STAATTINEN, Ctl::Static, "Sarja valmis / muu hälytys", 14, 237, 106, 8, 0},
    {PERUS_BEEP, Ctl::Edit, "", 124, 235, 50, 12, NUMEROKENTTA, AANEN_PITUUS},
    {PERUS_BEEP_KESTO, Ctl::Edit, "", 184, 235, 50, 12, NUMEROKENTTA, AANEN_PITUUS},
    {PERUS_TESTAA_BEEP, Ctl::Button, "Testaa muu hälyääni", 242, 234, 86, 14, PAINIKE},
};

// Where a label gives a maximum of 10 or 4 channels, the field takes as many characters, one for
// each channel. AUTO_VALIAIKAKANAVAT differs: the label says 32 and the field takes 48, so its
// length does not hold the count. Fields with no last number, such as AUTO_ENNEN and AUTO_OFFSET,
// set no length here. Options set further right belong to the check box above them, but nothing in
// the table ties their states together. AUTO_AIKAISEMMAT and AUTO_MYOHEMMAT stand on either side
// of their label, so the left one is the lower limit.
const DlgControl autosivun_kentat[] = {
    {AUTO_NRONKAYTTO, Ctl::CheckBox, "Laitteelta saadaan kilpailijan ID-tieto (numero, ei koske tunnistimia)", 7, 3,
     326, 10, VALINTA},
    {AUTO_NROAUTOMAATTI, Ctl::CheckBox, "Aika kirjataan tälle urheilijalle automaattisesti (AUTOMATCH)", 17, 14,
     316, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Aikaraja, jossa aika tulkitaan saman pisteen ajaksi (sek)", 7, 28, 226, 8, 0},
    {AUTO_ERIAJAT, Ctl::Edit, "", 236, 26, 44, 12, NUMEROKENTTA, LUVUN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Varatut aikakanavat", 7, 40, 326, 103, 0},
    {STAATTINEN, Ctl::Static, "Maaliajoiksi hyväksytään aikakanavat (max 10)", 14, 52, 200, 8, 0},
    {AUTO_MAALIKANAVAT, Ctl::Edit, "", 218, 50, 70, 12, TEKSTIKENTTA, 10},
    {AUTO_AUTOSOVITUS, Ctl::CheckBox, "Autosovitus valokennoajalle sallitaan", 14, 64, 200, 10, VALINTA},
    {AUTO_IKKUNAN_OTSIKKO, Ctl::Static, "Aikaikkunan alku- ja loppuraja (sek)", 24, 77, 190, 8, 0},
    {AUTO_ENNEN, Ctl::Edit, "", 218, 75, 48, 12, TEKSTIKENTTA},
    {AUTO_JALKEEN, Ctl::Edit, "", 270, 75, 48, 12, TEKSTIKENTTA},
    {AUTO_VALOKENNOJEN_OTSIKKO, Ctl::Static, "Valokennojen aikakanavat (max 4)", 24, 90, 190, 8, 0},
    {AUTO_VALOKENNOKANAVAT, Ctl::Edit, "", 218, 88, 40, 12, TEKSTIKENTTA, 4},
    {STAATTINEN, Ctl::Static, "Väliajoiksi hyväksytään (max 32)", 14, 103, 120, 8, 0},
    {AUTO_VALIAIKAKANAVAT, Ctl::Edit, "", 136, 101, 190, 12, TEKSTIKENTTA, 48},
    {STAATTINEN, Ctl::Static, "Nämä aikakanavat välitetään eteenpäin (max 10)", 14, 116, 200, 8, 0},
    {AUTO_PILVEEN, Ctl::Edit, "", 218, 114, 70, 12, TEKSTIKENTTA, 10},
    {STAATTINEN, Ctl::Static, "Näitä aikakanavia ei käsitellä tässä PC:ssä (max 10)", 14, 129, 200, 8, 0},
    {AUTO_SUODATUS, Ctl::Edit, "", 218, 127, 70, 12, TEKSTIKENTTA, 10},

    {STAATTINEN, Ctl::GroupBox, "Laitteen aikatarkkailu", 7, 146, 326, 112, 0},
    {STAATTINEN, Ctl::Static, "Laitteelta tulevaan aikaan lisätään vakioaika", 14, 158, 200, 8, 0},
    {AUTO_OFFSET, Ctl::Edit, "", 218, 156, 70, 12, TEKSTIKENTTA},
    {STAATTINEN, Ctl::Static, "Laittteen ja tietokoneen sallittu aikaero (sekunteina)", 14, 171, 200, 8, 0},
    {AUTO_LIMIT, Ctl::Edit, "", 218, 169, 48, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Valokennon/lähtöviiksen tupla-aikasuodatus (ms)", 14, 184, 200, 8, 0},
    {AUTO_TUPLAESTO, Ctl::Edit, "", 218, 182, 48, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Yhden sanoman odotusaika (timeout) (ms)", 14, 197, 200, 8, 0},
    {AUTO_TIMEOUT, Ctl::Edit, "", 218, 195, 48, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {AUTO_AIKAISEMMAT, Ctl::Edit, "", 14, 208, 60, 12, TEKSTIKENTTA},
    {STAATTINEN, Ctl::Static, "<= Käsiteltävä aikaikkuna <=", 80, 210, 110, 8, 0},
    {AUTO_MYOHEMMAT, Ctl::Edit, "", 194, 208, 60, 12, TEKSTIKENTTA},
    {AUTO_JUOKSEVA_AIKA, Ctl::CheckBox, "Näytetäänkö laitteen juoksevaa aikaa (Timy, ECB)", 14, 222, 314, 10, VALINTA},
    {AUTO_ASETA_AIKA, Ctl::CheckBox, "Ulkoiset laitteet asetetaan kisa-aikaan (riippuu laitteesta, onko tuki)", 14,
     233, 314, 10, VALINTA},
    {AUTO_SANOMATARKISTUKSET, Ctl::CheckBox, "Sanoman CRC tarkistetaan (EMIT-250, Regnly-RTR, Ipigo, Mylaps)", 14,
     244, 314, 10, VALINTA},
};

// The order of the values matters: name, title, position, size, style, table, count. Position and
// size are plain numbers, and swapping two of them would still compile.
const DlgTemplate sivu_perus = {"ASETUS_PERUS", "Perusasetukset", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                                SIVUN_TYYLI, perussivun_kentat, static_cast<int>(std::size(perussivun_kentat))};
// The lowest frame of its table ends at 146 + 112 = 258, so the common page height must not go
// below that.
const DlgTemplate sivu_auto = {"ASETUS_AUTO", "Ajanoton automaattisuus", 0, 0, ASETUSSIVUN_LEVEYS,
                               ASETUSSIVUN_KORKEUS, SIVUN_TYYLI, autosivun_kentat,
                               static_cast<int>(std::size(autosivun_kentat))};

}  // namespace

// Keeps the templates themselves hidden from other files, which need only this function. Without
// the call both tables exist in memory, but no page can be made from them by name.
void Rekisteroi_Perusasetussivut() {
  RegisterDialogTemplate(&sivu_perus);
  RegisterDialogTemplate(&sivu_auto);
}
