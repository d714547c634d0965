// Templates of the settings pages STT_TULOKSET and ASETUS_PISTEET.
#include <iterator>

#include "frame/asetussivut.h"
#include "frame/asetussivut_pisteet.h"

namespace {

// Captions and group boxes share this id, so GetDlgItem cannot tell one of them from another. A
// label whose text or state has to change at run time needs an id of its own instead.
constexpr int STAATTINEN = -1;
// A child window has no caption bar, so the title in the template is not drawn by the page itself.
// WS_VISIBLE is not set either: this style alone does not show the page.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// ES_AUTOHSCROLL lets the text run past the visible width; without it typing stops at the edge of
// the box. DWORD{...} makes the whole expression unsigned and would refuse a negative constant.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// ES_NUMBER takes digits only as they are typed, so a minus sign or a decimal comma cannot be
// entered from the keyboard. It sets no range.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
// The AUTO form flips its own check mark on a click, so no handler has to do it.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// WS_GROUP opens a new radio group, which lasts until the next control with WS_GROUP. An automatic
// radio button clears the others of its group, so without this flag a choice in one box would
// clear the choice in the box before it.
constexpr DWORD RYHMAN_EKA = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// The later buttons of a group: no WS_GROUP, or each would become a group of one and stay selected
// beside the others. The arrow keys move within the group, so these need no tab stop.
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
// CBS_SORT puts added strings in alphabetical order, so an item's index is not the order of
// adding. Tie a choice to its text or item data, not to a fixed index.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
// Five digits: the settings are 16-bit numbers; a longer number would not read as one.
constexpr int LUVUN_PITUUS = 5;

// A row gives id, kind, text, x, y, width, height and style, then for some edit fields the
// greatest text length. Row order is also the tab order and decides which radio buttons belong
// together; there are three radio groups here. The height of the combo box, 120, includes its
// dropped list: it starts at 70 and reaches 190, though its frame ends at 56 + 38 = 94.
const DlgControl stt_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Tulostuksen tarkkuus", 4, 2, 164, 50, 0},
    {STTSIVU_SEKUNTI, Ctl::Radio, "1/1 sek.", 10, 15, 74, 10, RYHMAN_EKA},
    {STTSIVU_KYMMENYS, Ctl::Radio, "1/10 sek.", 88, 15, 74, 10, RADIO},
    {STTSIVU_SADASOSA, Ctl::Radio, "1/100 sek.", 10, 31, 74, 10, RADIO},
    {STTSIVU_TUHANNESOSA, Ctl::Radio, "1/1000 sek.", 88, 31, 74, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Seuran nimi tulostetaan", 172, 2, 164, 50, 0},
    {STTSIVU_SEURA_NORMAALI, Ctl::Radio, "Normaalina", 178, 13, 154, 10, RYHMAN_EKA},
    {STTSIVU_SEURA_LYHENNETTY, Ctl::Radio, "Lyhennettynä STT:n säännöillä", 178, 25, 154, 10, RADIO},
    {STTSIVU_SEURA_POIS, Ctl::Radio, "ei tulosteta, jätetään pois", 178, 37, 154, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Tulostietona tulostetaan", 4, 56, 164, 38, 0},
    {STTSIVU_HAVIO, Ctl::Radio, "Häviö sarjan voittajalle", 10, 67, 154, 10, RYHMAN_EKA},
    {STTSIVU_OMA_TULOS, Ctl::Radio, "urheilijan oma tulos", 10, 79, 154, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Tuloksiin mukaan myös allaoleva tieto", 172, 56, 164, 38, 0},
    {STTSIVU_LISATIETO, Ctl::ComboBox, "", 178, 70, 152, 120, LISTA},

    {STTSIVU_SAKKOERITTELY, Ctl::CheckBox, "Ammunnan sakkoerittely mukaan", 10, 99, 322, 10, VALINTA},
    {STTSIVU_ULKOPUOLISET, Ctl::CheckBox, "Mukaan myös kilpailun ulkopuoliset osanottajat", 10, 111, 322, 10,
     VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Viestijoukkueeesta tulostetaan", 4, 125, 332, 56, 0},
    {STTSIVU_JOUKKUENIMI, Ctl::CheckBox, "Joukkueen nimi", 10, 137, 100, 10, VALINTA},
    {STTSIVU_JOUKKUESEURA, Ctl::CheckBox, "Seura", 116, 137, 100, 10, VALINTA},
    {STTSIVU_KOKOONPANO, Ctl::CheckBox, "Kokoonpano", 222, 137, 100, 10, VALINTA},
    {STTSIVU_OSUUSAIKA, Ctl::CheckBox, "Viejien osuusaika", 10, 151, 150, 10, VALINTA},
    {STTSIVU_OSUUSSIJA, Ctl::CheckBox, "Viejien osuussijoitus", 170, 151, 150, 10, VALINTA},
    {STTSIVU_UUSIRIVI, Ctl::CheckBox, "Joukkue alkaa omalta rivillään, kun kokoonpano on mukana.", 10, 165, 322, 10,
     VALINTA},

    {STAATTINEN, Ctl::Static, "Tulostuksen leveys on", 10, 191, 90, 8, 0},
    {STTSIVU_LEVEYS, Ctl::Edit, "", 102, 189, 36, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "merkkiä, kun se tulostuu paperille", 142, 191, 190, 8, 0},
    {STAATTINEN, Ctl::Static, "Sarjasta tulostetaan", 10, 207, 90, 8, 0},
    {STTSIVU_PARHAAT, Ctl::Edit, "", 102, 205, 36, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "kilpailijaa", 142, 207, 100, 8, 0},
};

// The five radio buttons come first and unbroken; the check box that sits beside one of them at y
// 26 is listed after them. The point fields use PISTESIVU_JAKO_1, the three ids after it and
// PISTESIVU_JAKO_5, so no other control may take the ids between. Offset n holds places 10n + 1 to
// 10n + 10: offset 2 is places 21 to 30, at y 71 + 2 * 13 = 97.
const DlgControl pistekentat[] = {
    {PISTESIVU_OMA_KAAVA, Ctl::Radio, "Oma kaava", 10, 4, 200, 10, RYHMAN_EKA},
    {PISTESIVU_SIJALUKU, Ctl::Radio, "Sijaluku on suoraan pistemäärä (maastojuoksu)", 10, 15, 200, 10, RADIO},
    {PISTESIVU_MC, Ctl::Radio, "FIS:n hiihdon MC", 10, 26, 100, 10, RADIO},
    {PISTESIVU_SEURALUOKITTELU, Ctl::Radio, "Seuraluokittelun pisteet", 10, 37, 200, 10, RADIO},
    {PISTESIVU_HOPEASOMPA, Ctl::Radio, "Hopeasomman pistejakautuma", 10, 48, 200, 10, RADIO},
    {PISTESIVU_MC_UUSI, Ctl::CheckBox, "Uusi, 2022 kesäkuusta alkaen", 116, 26, 160, 10, VALINTA},

    {STAATTINEN, Ctl::Static, "Pisteet annetaan pilkuilla erotettuina, 10 per rivi", 10, 61, 322, 8, 0},
    {STAATTINEN, Ctl::Static, "Sijat 1.-- 10.", 10, 73, 56, 8, 0},
    {PISTESIVU_JAKO_1, Ctl::Edit, "", 68, 71, 264, 12, TEKSTIKENTTA, PISTESIVU_JAKOKENTAN_PITUUS},
    {STAATTINEN, Ctl::Static, " 11.-- 20.", 10, 86, 56, 8, 0},
    {PISTESIVU_JAKO_1 + 1, Ctl::Edit, "", 68, 84, 264, 12, TEKSTIKENTTA, PISTESIVU_JAKOKENTAN_PITUUS},
    {STAATTINEN, Ctl::Static, " 21.-- 30.", 10, 99, 56, 8, 0},
    {PISTESIVU_JAKO_1 + 2, Ctl::Edit, "", 68, 97, 264, 12, TEKSTIKENTTA, PISTESIVU_JAKOKENTAN_PITUUS},
    {STAATTINEN, Ctl::Static, " 31.-- 40.", 10, 112, 56, 8, 0},
    {PISTESIVU_JAKO_1 + 3, Ctl::Edit, "", 68, 110, 264, 12, TEKSTIKENTTA, PISTESIVU_JAKOKENTAN_PITUUS},
    {STAATTINEN, Ctl::Static, " 41.-- 50.", 10, 125, 56, 8, 0},
    {PISTESIVU_JAKO_5, Ctl::Edit, "", 68, 123, 264, 12, TEKSTIKENTTA, PISTESIVU_JAKOKENTAN_PITUUS},

    {STAATTINEN, Ctl::GroupBox, "Seuraluokittelu", 4, 138, 332, 54, 0},
    {PISTESIVU_PROSENTTI_PARAS, Ctl::Edit, "", 10, 149, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "parhaan joukossa antaa pisteitä", 44, 151, 120, 8, 0},
    {PISTESIVU_PISTEET_PARAS, Ctl::Edit, "", 166, 149, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {PISTESIVU_PROSENTTI_KESKI, Ctl::Edit, "", 10, 163, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {PISTESIVU_PISTEET_KESKI, Ctl::Edit, "", 166, 163, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {PISTESIVU_PROSENTTI_LOPUT, Ctl::Edit, "", 10, 177, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {PISTESIVU_PISTEET_LOPUT, Ctl::Edit, "", 166, 177, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {PISTESIVU_PROSENTIT, Ctl::CheckBox, "Sijoitus on prosentteja(%)", 206, 150, 126, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Pisteiden jakamisen yleisiä asetuksia", 4, 195, 332, 65, 0},
    {PISTESIVU_KPL, Ctl::Edit, "", 10, 206, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "saman seuran edustajaa saa sarjasta joukkueelleen pisteitä.", 44, 208, 288, 8, 0},
    {PISTESIVU_OSANOTTO, Ctl::Edit, "", 10, 220, 30, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "osanottopistettä annetaan jokaisesta suorituksesta.", 44, 222, 288, 8, 0},
    {PISTESIVU_JAETAAN, Ctl::CheckBox, "Tasasijoituksissa pisteiden summa jaetaan urheilijoiden kesken", 10, 235, 322,
     10, VALINTA},
    {PISTESIVU_SIJALUKU_SAILYY, Ctl::CheckBox, "Sijaluku säilyy, vaikka on määrärajoituksia", 10, 247, 322, 10,
     VALINTA},
};

// std::size counts the rows from the array itself, so a row can be added or removed without
// touching a number here. It has to be the array, since a plain pointer carries no length.
const DlgTemplate sivu_stt = {"STT_TULOKSET",
                              "STT:n tulosten asetukset",
                              0,
                              0,
                              ASETUSSIVUN_LEVEYS,
                              ASETUSSIVUN_KORKEUS,
                              SIVUN_TYYLI,
                              stt_kentat,
                              static_cast<int>(std::size(stt_kentat))};
// This is the taller of the two pages: its last group box ends at 195 + 65 = 260, and its right
// edge is at 4 + 332 = 336. The shared page size must not go below these.
const DlgTemplate sivu_pisteet = {"ASETUS_PISTEET",
                                  "Pistekisat",
                                  0,
                                  0,
                                  ASETUSSIVUN_LEVEYS,
                                  ASETUSSIVUN_KORKEUS,
                                  SIVUN_TYYLI,
                                  pistekentat,
                                  static_cast<int>(std::size(pistekentat))};

}  // namespace

// The templates live in an unnamed namespace, so this function is their only way out of the file.
// It passes addresses, not copies; the objects have static storage and stay valid until the
// program ends.
void Rekisteroi_Pisteasetussivut() {
  RegisterDialogTemplate(&sivu_stt);
  RegisterDialogTemplate(&sivu_pisteet);
}
