// Templates of the settings pages ASETUS_TULOSTE and ASETUS_LAHTOLISTA.
#include <iterator>

#include "frame/asetussivut.h"
#include "frame/asetussivut_listat.h"

namespace {

// Several controls of one page have this id at once, which Windows allows. A lookup by it would
// give just one of them, so a text that code must change needs a real id.
constexpr int STAATTINEN = -1;
// The page is placed inside a parent window, and its position 0, 0 is counted from the corner of
// the parent's client area.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// Every control but a radio button ends the radio group before it.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP | WS_GROUP;
// Inherits WS_GROUP through TEKSTIKENTTA, so a number field also closes a radio group that stands
// before it.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
// With WS_GROUP each check box is a group of its own. The arrow keys therefore do not wander from
// one box to the next; Tab moves between them.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP;
// A combo box with this style takes no typed text. Its height in the tables is that of the opened
// list, so 100 to 150 units may reach over the controls below while the closed box stays one line
// high.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
// For the first button of a radio group only. Given to a later button it would split the group in
// two, and one button could then stay chosen in each part.
constexpr DWORD RYHMAN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// Carries no WS_GROUP, so the button joins the group opened before it. The buttons of one group
// must therefore stand one after another, with no text field, list or check box between them.
constexpr DWORD RADIO = DWORD{BS_AUTORADIOBUTTON};
// The numbers held in 16 bits have five digits.
constexpr int LUVUN_PITUUS = 5;

// Some ids are counted from a base: TULOSTESIVU_TARKKUUS_1 + 1 is 1/10 s, and TULOSTESIVU_SARAKE_4
// + 2 is the rightmost list of the lower column row. Those numbers must stay reserved, and the
// order kept. TULOSTESIVU_KISA_AIKA closes the precision group and TULOSTESIVU_VAIHTOTILANTEET the
// pair sprint group. The list options stand 10 units apart; the last ends at 246 and the frame at
// 258, so one more row fits. The caption of TULOSTESIVU_VIESTIMAALI goes on in the two static
// texts below it, so reword them together.
const DlgControl tulostesivun_kentat[] = {
    // Left: precision, and what the lists print.
    {STAATTINEN, Ctl::GroupBox, "Tulostuksen tarkkuus sekunnin osina", 4, 2, 172, 24, 0},
    {TULOSTESIVU_TARKKUUS_1, Ctl::Radio, "1/1 sek.", 8, 12, 40, 10, RYHMAN_RADIO},
    {TULOSTESIVU_TARKKUUS_1 + 1, Ctl::Radio, "1/10 ", 50, 12, 38, 10, RADIO},
    {TULOSTESIVU_TARKKUUS_1 + 2, Ctl::Radio, "1/100 ", 90, 12, 40, 10, RADIO},
    {TULOSTESIVU_TARKKUUS_1000, Ctl::Radio, "1/1000", 132, 12, 42, 10, RADIO},
    {TULOSTESIVU_KISA_AIKA, Ctl::CheckBox, "Listojen aikaleima on kisa-aika, ei PC:n", 6, 29, 170, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Erosarakkeen etumerkki", 6, 43, 120, 8, 0},
    {TULOSTESIVU_PLUSSAERO, Ctl::Edit, "", 130, 41, 16, 12, TEKSTIKENTTA, 1},
    {STAATTINEN, Ctl::GroupBox, "Tulostetaan listoille", 4, 56, 172, 202, 0},
    {TULOSTESIVU_ULKOPUOLISET, Ctl::CheckBox, "Ulkopuoliset", 10, 66, 164, 10, VALINTA},
    {TULOSTESIVU_VAINTULOS, Ctl::CheckBox, "Ilman tulosta (vielä)", 10, 76, 164, 10, VALINTA},
    {TULOSTESIVU_POISSAOLIJAT, Ctl::CheckBox, "DNS", 10, 86, 164, 10, VALINTA},
    {TULOSTESIVU_KESKEYTYKSET, Ctl::CheckBox, "DNF, DSQ, LAP, CSP", 10, 96, 164, 10, VALINTA},
    {TULOSTESIVU_BONUSVAJAT, Ctl::CheckBox, "Väliajoissa mukana ed. kisa", 10, 106, 164, 10, VALINTA},
    {TULOSTESIVU_SEURAKISA, Ctl::CheckBox, "Seuratilanne sarjan loppuun", 10, 116, 164, 10, VALINTA},
    {TULOSTESIVU_SEURAKISAERITTELY, Ctl::CheckBox, "Myös urheilijat", 22, 126, 152, 10, VALINTA},
    {TULOSTESIVU_TARKKASYNTAIKA, Ctl::CheckBox, "Myös syntymä-pp ja -kk", 10, 136, 164, 10, VALINTA},
    {TULOSTESIVU_SARJAOTSIKKOVIIVAT, Ctl::CheckBox, "Käytetään erotinviivaa sarjojen välissä", 10, 146, 164, 10,
     VALINTA},
    {TULOSTESIVU_TILASTOT, Ctl::CheckBox, "Tulosta osallistujatilastot", 10, 156, 164, 10, VALINTA},
    {TULOSTESIVU_RATATIEDOT, Ctl::CheckBox, "Tulosta rata- ja jyrytiedot", 10, 166, 164, 10, VALINTA},
    {TULOSTESIVU_SARJATILASTO, Ctl::CheckBox, "Myös sarjakohtaisesti", 10, 176, 164, 10, VALINTA},
    {TULOSTESIVU_VAROITUKSET, Ctl::CheckBox, "Varoitukset/kommentit sarjan loppuun", 10, 186, 164, 10, VALINTA},
    {TULOSTESIVU_MAAKOODI, Ctl::CheckBox, "Maakoodi sprintin yhteenvetoon", 10, 196, 164, 10, VALINTA},
    {TULOSTESIVU_LISEPOIS, Ctl::CheckBox, "Jätä lisenssi/Fiskoodi pois yhteistuloksista", 10, 206, 164, 10,
     VALINTA},
    {TULOSTESIVU_PISTEET_KOKONAISLUKUINA, Ctl::CheckBox, "Sijoituspisteet kokonaislukuina", 10, 216, 164, 10,
     VALINTA},
    {TULOSTESIVU_LYCKYTPOIS, Ctl::CheckBox, "Jätä Lucky looserit pois listalta", 10, 226, 164, 10, VALINTA},
    {TULOSTESIVU_PHOTO, Ctl::CheckBox, "Photo-teksti, jos maalikameraa tarvitaan", 10, 236, 164, 10, VALINTA},

    // Right: the result line, relays and the sheet.
    {STAATTINEN, Ctl::GroupBox, "Tulosliuskan rakenne", 180, 2, 156, 106, 0},
    {STAATTINEN, Ctl::Static, "Seuran nimen maksimipituus listalla", 184, 11, 116, 16, 0},
    {TULOSTESIVU_SEURANIMIPITUUS, Ctl::Edit, "", 304, 12, 28, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Tulosrivin malli", 184, 30, 64, 8, 0},
    {TULOSTESIVU_RIVIMALLI, Ctl::ComboBox, "", 250, 28, 82, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Historia/erittely", 184, 44, 64, 8, 0},
    {TULOSTESIVU_HISTORIA, Ctl::ComboBox, "", 250, 42, 82, 120, LISTA},
    {STAATTINEN, Ctl::Static, "Tulosliuskan sarakkeet A", 184, 58, 50, 16, 0},
    {STAATTINEN, Ctl::Static, "Keskimmäinen B", 236, 58, 48, 16, 0},
    {STAATTINEN, Ctl::Static, " ja C alla", 286, 58, 46, 16, 0},
    {TULOSTESIVU_SARAKE_1, Ctl::ComboBox, "", 184, 76, 50, 120, LISTA},
    {TULOSTESIVU_SARAKE_1 + 1, Ctl::ComboBox, "", 236, 76, 48, 120, LISTA},
    {TULOSTESIVU_SARAKE_1 + 2, Ctl::ComboBox, "", 286, 76, 48, 120, LISTA},
    {TULOSTESIVU_SARAKE_4, Ctl::ComboBox, "", 184, 92, 50, 120, LISTA},
    {TULOSTESIVU_SARAKE_4 + 1, Ctl::ComboBox, "", 236, 92, 48, 120, LISTA},
    {TULOSTESIVU_SARAKE_4 + 2, Ctl::ComboBox, "", 286, 92, 48, 120, LISTA},

    {STAATTINEN, Ctl::GroupBox, "Parisprintin osuuksien tulostus", 180, 110, 156, 32, 0},
    {TULOSTESIVU_PARISPRINTTI_OMAT, Ctl::Radio, "Parisprintin omat, oikealla", 186, 120, 146, 10, RYHMAN_RADIO},
    {TULOSTESIVU_PARISPRINTTI_VIESTINA, Ctl::Radio, "Normaalina viestinä", 186, 130, 146, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Viestiosuudet", 180, 144, 156, 44, 0},
    {TULOSTESIVU_VAIHTOTILANTEET, Ctl::CheckBox, "Vaihtotilanteet", 186, 154, 70, 10, VALINTA},
    {TULOSTESIVU_OSUUSAJAT, Ctl::CheckBox, "Osuusajat", 186, 164, 70, 10, VALINTA},
    {TULOSTESIVU_VIESTIMAALI, Ctl::CheckBox, "Vaihtoaikoihin", 258, 154, 76, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "näkyviin", 270, 164, 62, 8, 0},
    {STAATTINEN, Ctl::Static, "myös maaliaika", 270, 173, 62, 8, 0},

    {STAATTINEN, Ctl::GroupBox, "Tulostusarkin tietoja", 180, 190, 156, 68, 0},
    {STAATTINEN, Ctl::Static, "Arkin rivimäärä", 186, 202, 110, 8, 0},
    {TULOSTESIVU_SIVU, Ctl::Edit, "", 304, 200, 28, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Kopiot", 186, 216, 110, 8, 0},
    {TULOSTESIVU_KOPIOT, Ctl::Edit, "", 304, 214, 28, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Automaattinen tulostusmäärä kun sarja on valmis", 186, 230, 114, 24, 0},
    {TULOSTESIVU_AUTOKOPIOT, Ctl::Edit, "", 304, 232, 28, 12, NUMEROKENTTA, LUVUN_PITUUS},
};

// One column choice of the paper start list, in both groups.
const char* const sarakkeiden_nimet[] = {"Matka",           "Sarjatunnus",        "Lisenssinro", "FIS-code",
                                         "Maa/Piiri",       "Lähtörata/paikka",   "Pari-/jaardinumero", "Tyhjä"};

// Expands to the nine radio buttons of one column choice: the button with id ensimmainen + n shows
// sarakkeiden_nimet[n - 1], and n = 0 shows the text given. With x = 10, n = 6 gives
// Lähtörata/paikka at 88, 202. The names and the id offsets must keep the same order, and the nine
// ids from the base must be free. The arguments are not put in parentheses, so pass plain
// constants. There is no comma after the last row; the place of use adds it.
#define SARAKERYHMA(ensimmainen, x, tunnistin)                                                                 \
  {ensimmainen, Ctl::Radio, tunnistin, x, 192, 76, 10, RYHMAN_RADIO},                                           \
      {ensimmainen + 1, Ctl::Radio, sarakkeiden_nimet[0], x, 202, 76, 10, RADIO},                               \
      {ensimmainen + 2, Ctl::Radio, sarakkeiden_nimet[1], x, 212, 76, 10, RADIO},                               \
      {ensimmainen + 3, Ctl::Radio, sarakkeiden_nimet[2], x, 222, 76, 10, RADIO},                               \
      {ensimmainen + 4, Ctl::Radio, sarakkeiden_nimet[3], x, 232, 76, 10, RADIO},                               \
      {ensimmainen + 5, Ctl::Radio, sarakkeiden_nimet[4], x + 78, 192, 78, 10, RADIO},                          \
      {ensimmainen + 6, Ctl::Radio, sarakkeiden_nimet[5], x + 78, 202, 78, 10, RADIO},                          \
      {ensimmainen + 7, Ctl::Radio, sarakkeiden_nimet[6], x + 78, 212, 78, 10, RADIO},                          \
      {ensimmainen + 8, Ctl::Radio, sarakkeiden_nimet[7], x + 78, 222, 78, 10, RADIO}

// Sort row n, from 0, uses LAHTOLISTASIVU_AVAIN_1 + n, LAHTOLISTASIVU_LASKEVA_1 + n and
// LAHTOLISTASIVU_VARI_1 + n, and lies 16 n units below the first: the second list is at 117 + 16 =
// 133. The colour buttons come after all three rows because a list or check box between them would
// split their group, and more than one row could then have the colour. LAHTOLISTASIVU_OMA_LISTA
// closes that group. Only a frame stands between the two column choices, so the WS_GROUP on the
// first button of the second keeps a choice there from clearing the one on the left.
const DlgControl lahtolistasivun_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Lähtölistojen yleisiä asetuksia", 4, 2, 332, 102, 0},
    {LAHTOLISTASIVU_SIVUNVAIHTO, Ctl::CheckBox, "Tee sivunvaihto, kun sarja vaihtuu", 10, 12, 322, 10, VALINTA},
    {LAHTOLISTASIVU_DNS, Ctl::CheckBox, "Älä tulosta kisasta poisjääneitä listalle", 10, 22, 322, 10, VALINTA},
    {LAHTOLISTASIVU_RIVIKATKO, Ctl::CheckBox, "Tyhjä rivi, kun arvontaryhmä tai parinumero vaihtuu", 10, 32, 322, 10,
     VALINTA},
    {LAHTOLISTASIVU_ILMAN_AIKALEIMAA, Ctl::CheckBox, "Jätä sivun yläreunasta tulostuksen aikaleima pois", 10, 42,
     322, 10, VALINTA},
    {LAHTOLISTASIVU_RATATIEDOT, Ctl::CheckBox, "Tulosta rata- ja Jyrytiedot (FIS)", 10, 52, 322, 10, VALINTA},
    {LAHTOLISTASIVU_KOKOONPANON_SEURAT, Ctl::CheckBox, "Joukkueissa oma seura näkyviin", 10, 62, 322, 10, VALINTA},
    {LAHTOLISTASIVU_KARSINATULOSTUS, Ctl::CheckBox, "Takaa-ajon lähtölistoissa karsinat tulostetaan rinnan", 10, 72,
     322, 10, VALINTA},
    {LAHTOLISTASIVU_YHTEEN, Ctl::CheckBox, "Valitut sarjat yhtenä sarjana", 10, 82, 322, 10, VALINTA},
    {LAHTOLISTASIVU_SEQUENCE, Ctl::CheckBox, "Nimi sukunimen mukaan aakkosiin", 10, 92, 322, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Listan järjestyksen määräytyminen", 4, 106, 332, 62, 0},
    {STAATTINEN, Ctl::Static, "Määräävin tieto", 10, 119, 70, 8, 0},
    {LAHTOLISTASIVU_AVAIN_1, Ctl::ComboBox, "", 82, 117, 150, 150, LISTA},
    {LAHTOLISTASIVU_LASKEVA_1, Ctl::CheckBox, "Laskeva", 238, 118, 44, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Toinen tieto", 10, 135, 70, 8, 0},
    {LAHTOLISTASIVU_AVAIN_1 + 1, Ctl::ComboBox, "", 82, 133, 150, 150, LISTA},
    {LAHTOLISTASIVU_LASKEVA_1 + 1, Ctl::CheckBox, "Laskeva", 238, 134, 44, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Kolmas tieto", 10, 151, 70, 8, 0},
    {LAHTOLISTASIVU_AVAIN_1 + 2, Ctl::ComboBox, "", 82, 149, 150, 150, LISTA},
    {LAHTOLISTASIVU_LASKEVA_1 + 2, Ctl::CheckBox, "Laskeva", 238, 150, 44, 10, VALINTA},
    // The colour radios of the three rows are one group.
    {LAHTOLISTASIVU_VARI_1, Ctl::Radio, "Väri", 288, 118, 40, 10, RYHMAN_RADIO},
    {LAHTOLISTASIVU_VARI_1 + 1, Ctl::Radio, "Väri", 288, 134, 40, 10, RADIO},
    {LAHTOLISTASIVU_VARI_1 + 2, Ctl::Radio, "Väri", 288, 150, 40, 10, RADIO},

    {LAHTOLISTASIVU_OMA_LISTA, Ctl::CheckBox, "Paperilähtölistana on oma lista (Tarvan lista)", 10, 171, 322, 10,
     VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Paperilähtölistan vasen sarake", 4, 182, 164, 62, 0},
    SARAKERYHMA(LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN, 10, "Tunnistin 1"),
    {STAATTINEN, Ctl::GroupBox, "ja toinen sarake", 172, 182, 164, 62, 0},
    SARAKERYHMA(LAHTOLISTASIVU_SARAKE2_ENSIMMAINEN, 178, "Tunnistin 2"),
};

#undef SARAKERYHMA

// The count covers the eighteen rows that SARAKERYHMA adds in its two uses, because std::size sees
// the finished array.
const DlgTemplate sivu_lahtolista = {"ASETUS_LAHTOLISTA",
                                     "Lähtölistat",
                                     0,
                                     0,
                                     ASETUSSIVUN_LEVEYS,
                                     ASETUSSIVUN_KORKEUS,
                                     SIVUN_TYYLI,
                                     lahtolistasivun_kentat,
                                     static_cast<int>(std::size(lahtolistasivun_kentat))};
// Shares the page size with the start list page. The right-hand frames of its table end at x = 180
// + 156 = 336, so the common width has to hold at least that.
const DlgTemplate sivu_tuloste = {"ASETUS_TULOSTE",
                                  "Tulosliuskat",
                                  0,
                                  0,
                                  ASETUSSIVUN_LEVEYS,
                                  ASETUSSIVUN_KORKEUS,
                                  SIVUN_TYYLI,
                                  tulostesivun_kentat,
                                  static_cast<int>(std::size(tulostesivun_kentat))};

}  // namespace

// Needs to be called once at start-up, before either page is opened: nothing in this file runs it
// by itself. The two calls do not depend on each other.
void Rekisteroi_Lista_asetussivut() {
  RegisterDialogTemplate(&sivu_lahtolista);
  RegisterDialogTemplate(&sivu_tuloste);
}
