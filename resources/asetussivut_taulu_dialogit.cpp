// Templates of the settings pages ASETUS_VIDEOTAULU and ASETUS_AMMUNTA.
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "frame/asetussivut_taulu.h"

namespace {

// Belongs to labels and frames only. TAULUSIVU_TILA shows text as well, but as an edit field with
// its own id, so that code can write to it.
constexpr int STAATTINEN = -1;
// The style has no scroll bars, so anything placed outside the page's size is simply cut off.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// Also used for numbers that may have a minus sign and for the mm:ss penalty, since ES_NUMBER
// would refuse both the sign and the colon.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP | WS_GROUP;
// For values that cannot be negative: width, height, rows, counts and the place of the clock. The
// left and top edges of the board use the plain text style instead.
constexpr DWORD NUMEROKENTTA = TEKSTIKENTTA | ES_NUMBER;
// The text can be selected and copied but not edited. Without WS_TABSTOP, Tab does not stop at the
// line.
constexpr DWORD TILARIVI = DWORD{ES_AUTOHSCROLL} | ES_READONLY;
// The two pages have no radio buttons; here WS_GROUP keeps the arrow keys from moving the focus
// between neighbouring check boxes.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP;
// A group for each button, so the arrow keys do not walk along the column of five field buttons;
// Tab does.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP | WS_GROUP;
// A fixed choice without typing. The items are not sorted, so their order is the one in which they
// are added.
constexpr DWORD LISTA = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
// Pixels and sizes may be negative (a screen left of the first one, a font in pixels).
constexpr int PIKSELIN_PITUUS = 6;
// Up to 99999. This is one shorter than the pixel fields, which need a place for the sign: -12345
// is six characters.
constexpr int LUVUN_PITUUS = 5;
// Seconds held in 32-bit ms: seven digits, the largest refused on leaving.
constexpr int SEKUNTIEN_PITUUS = 7;

// The five buttons for the field definitions take TAULUSIVU_KENTAT_1, the three ids after it and
// TAULUSIVU_KENTAT_5, so no other control may use the ids between. They stand 13 apart from y 72,
// which puts the fourth at 72 + 3 * 13 = 111. The row count is limited to three digits, at most
// 999. The lengths of the font name and the folder come from constants outside this table, and a
// change to them applies here at once. The status line is last, below the frames.
const DlgControl taulun_kentat[] = {
    // Left: the font, the column editors, what start lists show.
    {STAATTINEN, Ctl::Static, "Kirjasinlaji", 6, 6, 62, 8, 0},
    {TAULUSIVU_FONTTI, Ctl::Edit, "", 70, 4, 96, 12, TEKSTIKENTTA, TAULUSIVUN_FONTIN_PITUUS},
    {STAATTINEN, Ctl::Static, "Merkin korkeus", 6, 20, 62, 8, 0},
    {TAULUSIVU_MERKKI, Ctl::Edit, "", 70, 18, 34, 12, TEKSTIKENTTA, PIKSELIN_PITUUS},
    {STAATTINEN, Ctl::Static, "Rivin korkeus", 6, 34, 62, 8, 0},
    {TAULUSIVU_RIVIKORKEUS, Ctl::Edit, "", 70, 32, 34, 12, TEKSTIKENTTA, PIKSELIN_PITUUS},
    {TAULUSIVU_VAIHDA_FONTTI, Ctl::Button, "&Vaihda fontti ja koko", 6, 46, 160, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Taulujen tietokenttien määritykset", 4, 62, 164, 76, 0},
    {TAULUSIVU_KENTAT_1, Ctl::Button, "Sarjan tulosten näyttö", 10, 72, 152, 12, NAPPI},
    {TAULUSIVU_KENTAT_1 + 1, Ctl::Button, "Lähtölistanäyttö", 10, 85, 152, 12, NAPPI},
    {TAULUSIVU_KENTAT_1 + 2, Ctl::Button, "Viimeisten tapahtumien näyttö", 10, 98, 152, 12, NAPPI},
    {TAULUSIVU_KENTAT_1 + 3, Ctl::Button, "Sarjojen johtajien näyttö", 10, 111, 152, 12, NAPPI},
    {TAULUSIVU_KENTAT_5, Ctl::Button, "Ammunnan livenäyttö", 10, 124, 152, 12, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Näytetään (lähtölistoissa)", 4, 140, 164, 52, 0},
    {TAULUSIVU_ULKOPUOLISET, Ctl::CheckBox, "Ulkopuoliset", 10, 151, 152, 10, VALINTA},
    {TAULUSIVU_POISSAOLIJAT, Ctl::CheckBox, "DNS", 10, 161, 152, 10, VALINTA},
    {TAULUSIVU_KESKEYTYKSET, Ctl::CheckBox, "DNF, DSQ, LAP, CSP", 10, 171, 152, 10, VALINTA},
    {TAULUSIVU_VAINTULOS, Ctl::CheckBox, "Ilman tulosta", 10, 181, 152, 10, VALINTA},

    // Right: where the board is, its rows, the board itself, the clock.
    {STAATTINEN, Ctl::GroupBox, "Taulun paikka ja koko näytön pixeleinä", 172, 2, 164, 66, 0},
    {STAATTINEN, Ctl::Static, "Vasen reuna (X)", 178, 15, 100, 8, 0},
    {TAULUSIVU_VASEN, Ctl::Edit, "", 286, 13, 44, 12, TEKSTIKENTTA, PIKSELIN_PITUUS},
    {STAATTINEN, Ctl::Static, "Ylin rivi (Y)", 178, 28, 100, 8, 0},
    {TAULUSIVU_YLA, Ctl::Edit, "", 286, 26, 44, 12, TEKSTIKENTTA, PIKSELIN_PITUUS},
    {STAATTINEN, Ctl::Static, "Taulun leveys", 178, 41, 100, 8, 0},
    {TAULUSIVU_LEVEYS, Ctl::Edit, "", 286, 39, 44, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Taulun korkeus", 178, 54, 100, 8, 0},
    {TAULUSIVU_KORKEUS, Ctl::Edit, "", 286, 52, 44, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Tulosten ylin rivi", 178, 74, 100, 8, 0},
    {TAULUSIVU_ENSIMMAINEN_RIVI, Ctl::Edit, "", 286, 72, 44, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Taulun rivimäärä", 178, 88, 100, 8, 0},
    {TAULUSIVU_RIVIT, Ctl::Edit, "", 286, 86, 44, 12, NUMEROKENTTA, 3},
    {TAULUSIVU_KLIKKAA, Ctl::Button, "Klikkaa taulua (TAB)", 178, 104, 152, 14, NAPPI},
    {TAULUSIVU_AVAA, Ctl::Button, "&Avaa taulu ", 178, 122, 152, 14, NAPPI},
    {STAATTINEN, Ctl::GroupBox, "Kellon paikka pixeleinä", 172, 140, 164, 30, 0},
    {STAATTINEN, Ctl::Static, "Vasen(X)", 178, 153, 36, 8, 0},
    {TAULUSIVU_KELLOSARA, Ctl::Edit, "", 214, 151, 36, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Ylin rivi (Y)", 254, 153, 44, 8, 0},
    {TAULUSIVU_KELLORIVI, Ctl::Edit, "", 296, 151, 34, 12, NUMEROKENTTA, LUVUN_PITUUS},

    // Below: the folder of the files shown, and the page's status line.
    {STAATTINEN, Ctl::GroupBox, "Taululla näytettävien tiedostojen oletuskansio", 4, 196, 332, 28, 0},
    {TAULUSIVU_KANSIO, Ctl::Edit, "", 10, 207, 320, 12, TEKSTIKENTTA, TAULUSIVUN_KANSION_PITUUS},
    {TAULUSIVU_TILA, Ctl::Edit, "", 4, 230, 332, 12, TILARIVI},
};

// The four lane boxes have consecutive ids from AMMUNTASIVU_RATARUUTU_1, so offset 0 is shown
// first and offset 3 fourth; keep those ids free. Their height of 100 covers the dropped list, not
// the closed box, which is why rows only 14 apart do not collide. The channel field takes four
// characters, one for each of the four channels its label allows. The delay field's seven digits
// do not bound it alone: 9999999 s would be 9999999000 ms, more than the 4294967295 that 32 bits
// can hold.
const DlgControl ammunnan_kentat[] = {
    {STAATTINEN, Ctl::GroupBox, "Ampumahiihdon/-juoksun muutama oletusarvo", 4, 2, 332, 124, 0},
    {STAATTINEN, Ctl::Static, "Yleisin sakkomäärä (mm:ss) ohilaukausesta", 10, 15, 262, 8, 0},
    {AMMUNTASIVU_SAKKO, Ctl::Edit, "", 278, 13, 50, 12, TEKSTIKENTTA, 8},
    {STAATTINEN, Ctl::Static, "Käytettävän sakkokierroksen pituus metreinä", 10, 29, 262, 8, 0},
    {AMMUNTASIVU_SAKKOKIERROS, Ctl::Edit, "", 278, 27, 50, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Suurin mahdollinen sakkomäärä yhdestä paikasta", 10, 43, 262, 8, 0},
    {AMMUNTASIVU_SAKKO_MAX, Ctl::Edit, "", 278, 41, 50, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Kudit + varapatruunat yhteensä/ampumapaikka", 10, 57, 262, 8, 0},
    {AMMUNTASIVU_LAUKAUS_MAX, Ctl::Edit, "", 278, 55, 50, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {STAATTINEN, Ctl::Static, "Sakkoringin tagilukijan aikakanavat ( max 4 )", 10, 71, 262, 8, 0},
    {AMMUNTASIVU_KANAVAT, Ctl::Edit, "", 278, 69, 50, 12, TEKSTIKENTTA, 4},
    {STAATTINEN, Ctl::Static, "Suurin sakkopaikkojen määrä yhdessä sarjassa", 10, 85, 262, 8, 0},
    {AMMUNTASIVU_SAKKOPAIKAT, Ctl::Edit, "", 278, 83, 50, 12, NUMEROKENTTA, LUVUN_PITUUS},
    {AMMUNTASIVU_SAKKOLOKI, Ctl::CheckBox, "Sakkoringin lukijan tapahtumista tehdään loki (sakko.log)", 10, 97, 318, 10,
     VALINTA},
    {STAATTINEN, Ctl::Static, "Sakkoerittelyssä käytettävä erotinmerkki", 10, 111, 262, 8, 0},
    {AMMUNTASIVU_VALIMERKKI, Ctl::Edit, "", 278, 109, 16, 12, TEKSTIKENTTA, 1},

    {STAATTINEN, Ctl::GroupBox, "Näytettävät tiedot, kun kaikki radat ovat näkyvissä", 4, 130, 332, 68, 0},
    {STAATTINEN, Ctl::Static, "Ensimmäisenä", 10, 143, 64, 8, 0},
    {AMMUNTASIVU_RATARUUTU_1, Ctl::ComboBox, "", 78, 141, 160, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Toisena", 10, 157, 64, 8, 0},
    {AMMUNTASIVU_RATARUUTU_1 + 1, Ctl::ComboBox, "", 78, 155, 160, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Kolmantena", 10, 171, 64, 8, 0},
    {AMMUNTASIVU_RATARUUTU_1 + 2, Ctl::ComboBox, "", 78, 169, 160, 100, LISTA},
    {STAATTINEN, Ctl::Static, "Neljäntenä", 10, 185, 64, 8, 0},
    {AMMUNTASIVU_RATARUUTU_1 + 3, Ctl::ComboBox, "", 78, 183, 160, 100, LISTA},

    {STAATTINEN, Ctl::Static, "Urheilijan tiedot näkyvät radalta poistumisen jälkeen vielä (sek)", 10, 208, 262, 8,
     0},
    {AMMUNTASIVU_VIIVE, Ctl::Edit, "", 278, 206, 50, 12, NUMEROKENTTA, SEKUNTIEN_PITUUS},
};

// Pairs each page name with its control table and row count. Keep the table and the std::size of
// the same row together: the count of another table would read past the end or drop the last
// controls.
const DlgTemplate sivut[] = {
    {"ASETUS_VIDEOTAULU", "Videotulostaulu", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI,
     taulun_kentat, static_cast<int>(std::size(taulun_kentat))},
    {"ASETUS_AMMUNTA", "Ammuntapaikkatiedot", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS, SIVUN_TYYLI,
     ammunnan_kentat, static_cast<int>(std::size(ammunnan_kentat))},
};

}  // namespace

// Covers the pages in sivut and nothing else; a page added to that array needs no change here.
void Rekisteroi_Taulu_asetussivut() {
  // Each call gets the address of an element that lives as long as the program, so the receiver
  // may keep the pointer. Its control table has the same lifetime.
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
}
