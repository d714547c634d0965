// Templates of the settings pages ASETUS_TUNNISTIN, ASETUS_LISE, and of the
// fine-tuning dialog HIENOSAATO that the first one opens.
#include <iterator>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "frame/asetussivut_rekisteri.h"
#include "platform/prompt.h"
#include "transponders/hienosaato.h"

namespace {

// Not unique on purpose: the captions need no lookup. TSIVU_KIERTO_OTSIKKO is a caption too, but
// it has an id of its own and so can be reached from code.
constexpr int STAATTINEN = -1;
// Used by the two settings pages only; the fine-tuning dialog is a window of its own and spells
// out another style.
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
// No WS_GROUP here. A field that follows a radio group has to add it in its own row, as
// LISE_EROTIN and LISE_NIMI do.
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// Digits only, with the length set per row. The polling interval takes nine digits: 999999999
// still fits a signed 32-bit number, whose limit is 2147483647, while ten digits could pass it.
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
// Like the text fields, a check box does not end a radio group by itself; rows that must do so add
// WS_GROUP.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// BS_PUSHBUTTON is zero, so it only names the kind of button; the tab stop is the one bit set
// here.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// For the second and later buttons of a group. They must follow their ENSIMMAINEN_RADIO row
// directly or with only captions between, so that they fall in the same group.
constexpr DWORD RADIO = BS_AUTORADIOBUTTON;
// The group start also carries the tab stop, so Tab enters the group once and the arrow keys
// choose within it.
constexpr DWORD ENSIMMAINEN_RADIO = DWORD{BS_AUTORADIOBUTTON} | WS_GROUP | WS_TABSTOP;
// Short names for the page size keep the rows of sivut on one line. The type is short because
// Windows dialog templates store sizes in 16 bits.
constexpr short L = ASETUSSIVUN_LEVEYS;
// Must stay at least 257 for the first page, whose last group box ends at 225 + 32.
constexpr short K = ASETUSSIVUN_KORKEUS;

// An indent marks a check box whose text continues the one above it: x 19 under x 7, as with
// TSIVU_AUTOMAATTI below TSIVU_ID_KAYTOSSA. TSIVU_TIEDOSTO is read-only and has no tab stop, so
// the path cannot be typed there; it has to be set by code. The two radio buttons at the end form
// one group, which WS_GROUP on TSIVU_HIENOSAATO closes.
const DlgControl tunnistin_kentat[] = {
    {TSIVU_ID_KAYTOSSA, Ctl::CheckBox, "Laitteelta saatavaa kilpailijan ID-tietoa käytetään", 7, 5, 240, 10, VALINTA},
    {TSIVU_AUTOMAATTI, Ctl::CheckBox, "ja tämän aika hyväksytään automaattisesti (AUTOMATCH)", 19, 17, 240, 10,
     VALINTA},
    {TSIVU_KOODAUS, Ctl::Button, "Lukijalta saatavan transponderin numeron koodauksen määrittely", 7, 30, 250, 14,
     NAPPI},
    {TSIVU_LUKUAIKA, Ctl::CheckBox, "Tunnistimenluvun aikaa käytetään", 7, 49, 240, 10, VALINTA},
    {TSIVU_PC_AIKA, Ctl::CheckBox, "ja se aika on PC:n lukuhetki, ei lukulaitteen kellon", 19, 61, 240, 10, VALINTA},
    {STAATTINEN, Ctl::Static, "Tunnistinlaitteen/webpalvelun kyselyväli (pollaus ms.)", 7, 77, 200, 8, 0},
    {TSIVU_KYSELYVALI, Ctl::Edit, "", 210, 75, 44, 12, LUKUKENTTA, 9},
    {TSIVU_AUTOMAALI, Ctl::CheckBox, "Automerkatut loppuajat näytetään ajanottonäytössä", 7, 91, 240, 10, VALINTA},
    {TSIVU_AUTOVALI, Ctl::CheckBox, "Automerkatut väli- ja kierrosajat näytetään ajanottonäytössä", 7, 103, 260, 10,
     VALINTA},
    {TSIVU_VAKIOKANAVA, Ctl::CheckBox, "Käytä annettua aika-kanavaa, ei POST-CODEa", 7, 115, 240, 10, VALINTA},
    {TSIVU_VIESTIKAPULA, Ctl::CheckBox, "Tunnistin on viestikapula (Karhu-viesti)", 7, 127, 240, 10, VALINTA},

    {STAATTINEN, Ctl::GroupBox, "Tunnistimien kierrättäminen viestissä", 7, 140, 326, 36, 0},
    {TSIVU_KIERTO, Ctl::CheckBox, "Joukkueella on samoja tunnistimia, yleensä yksi tunnistin per osuus", 13, 150, 300,
     10, VALINTA},
    {TSIVU_KIERTO_OTSIKKO, Ctl::Static, "Avausosuuden tunnistin menee osuuden", 25, 163, 150, 8, 0},
    {TSIVU_KIERTO_OSUUS, Ctl::Edit, "", 178, 161, 24, 12, LUKUKENTTA, 3},

    {TSIVU_STARTANNEET, Ctl::CheckBox, "Käsitellään vain startanneiden urheilijoiden tunnistintapahtumat", 7, 180, 300,
     10, VALINTA | WS_GROUP},
    {TSIVU_LISTAVALINTA, Ctl::CheckBox, "Tunnisteet haetaan CSV-listasta tarranumerolla", 7, 195, 210, 10, VALINTA},
    {TSIVU_CSV, Ctl::Button, "CSV-tiedoston valinta", 232, 193, 100, 14, NAPPI},
    {TSIVU_TIEDOSTO, Ctl::Edit, "", 7, 209, 326, 12, DWORD{ES_AUTOHSCROLL} | ES_READONLY},

    {STAATTINEN, Ctl::GroupBox, "Hylätyt ja oudot tagitapahtumat", 7, 225, 326, 32, 0},
    {TSIVU_SOPIMATTOMAT, Ctl::Radio, "Käsitellään tapahtumalajin mukaan", 13, 235, 150, 10, ENSIMMAINEN_RADIO},
    {TSIVU_EI_SOPIMATTOMIA, Ctl::Radio, "Ei käsitellä", 13, 246, 150, 10, RADIO},
    {TSIVU_HIENOSAATO, Ctl::Button, "Hienosäätö", 232, 236, 80, 14, NAPPI | WS_GROUP},
};

// The same style as a text field: what limits it to one character is the last value of each row,
// 1. ES_NUMBER is left out, so letters and punctuation can be typed too.
constexpr DWORD MERKKI = TEKSTIKENTTA;

// Two radio groups, the separator and the name order, are closed by the WS_GROUP on LISE_EROTIN
// and LISE_NIMI. The column fields stand in two stacks, x 120 and x 282, 14 apart: the sixth on
// the left is at 148 + 5 * 14 = 218. Rows are listed stack by stack, so Tab goes down the left one
// before the right one. The & in the button text makes Alt+S press it.
const DlgControl lise_kentat[] = {
    {STAATTINEN, Ctl::Static, "Käytettävän lisenssitiedoston polku ja nimi", 7, 6, 250, 8, 0},
    {LISE_TIEDOSTO, Ctl::Edit, "", 7, 16, 270, 12, TEKSTIKENTTA, 259},
    {LISE_SELAA, Ctl::Button, "&Selaa", 282, 15, 50, 14, NAPPI},

    {STAATTINEN, Ctl::GroupBox, "Kenttien erotin", 7, 34, 150, 40, 0},
    {LISE_TAB, Ctl::Radio, "TAB (0x09)", 13, 45, 80, 10, ENSIMMAINEN_RADIO},
    {LISE_MUU_MERKKI, Ctl::Radio, "Muu  merkki", 13, 58, 60, 10, RADIO},
    {LISE_EROTIN, Ctl::Edit, "", 76, 57, 16, 12, MERKKI | WS_GROUP, 1},
    {STAATTINEN, Ctl::Static, "Tekstikenttien alku- ja loppumerkki", 165, 38, 140, 8, 0},
    {LISE_LAINAUS, Ctl::Edit, "", 312, 36, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Näyttörivin alkuun monistettava kenttä", 165, 52, 140, 8, 0},
    {LISE_LAJITTELU, Ctl::Edit, "", 312, 50, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "SporttiID:tä edeltää tietuetunnus", 165, 66, 140, 8, 0},
    {LISE_TIETUETUNNUS, Ctl::Edit, "", 312, 64, 16, 12, MERKKI, 1},

    {LISE_MAKSAMATTOMAT, Ctl::CheckBox, "Maksamattomia ei näytetä (*)", 7, 80, 150, 10, VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Nimen näyttöjärjestys", 7, 94, 150, 36, 0},
    {LISE_SUKUNIMI, Ctl::Radio, "Sukunimi", 13, 105, 100, 10, ENSIMMAINEN_RADIO},
    {LISE_KOKO_NIMI, Ctl::Radio, "Koko nimi", 13, 117, 100, 10, RADIO},

    {STAATTINEN, Ctl::GroupBox, "Kenttien sarakkeet", 7, 136, 326, 100, 0},
    {STAATTINEN, Ctl::Static, "Nimi (molemmat)", 13, 150, 100, 8, 0},
    {LISE_NIMI, Ctl::Edit, "", 120, 148, 16, 12, MERKKI | WS_GROUP, 1},
    {STAATTINEN, Ctl::Static, "Etunimi (erikseen)", 13, 164, 100, 8, 0},
    {LISE_ETUNIMI, Ctl::Edit, "", 120, 162, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Syntymävuosi", 13, 178, 100, 8, 0},
    {LISE_VUOSI, Ctl::Edit, "", 120, 176, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Sukupuoli", 13, 192, 100, 8, 0},
    {LISE_SUKUPUOLI, Ctl::Edit, "", 120, 190, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Seura", 13, 206, 100, 8, 0},
    {LISE_SEURA, Ctl::Edit, "", 120, 204, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "FIS-code", 13, 220, 100, 8, 0},
    {LISE_FISKOODI, Ctl::Edit, "", 120, 218, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Tulos (jos on)", 175, 150, 100, 8, 0},
    {LISE_TULOS, Ctl::Edit, "", 282, 148, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Maa/Piiri", 175, 164, 100, 8, 0},
    {LISE_MAA, Ctl::Edit, "", 282, 162, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Sarjatunnus", 175, 178, 100, 8, 0},
    {LISE_SARJA, Ctl::Edit, "", 282, 176, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Sportti ID", 175, 192, 100, 8, 0},
    {LISE_LISENSSI, Ctl::Edit, "", 282, 190, 16, 12, MERKKI, 1},
    {STAATTINEN, Ctl::Static, "Tagin sarake", 175, 206, 100, 8, 0},
    {LISE_TAGI, Ctl::Edit, "", 282, 204, 16, 12, MERKKI, 1},
};

// A new page is added here and is then registered by the loop below. The name must be unique among
// the templates, and the count follows from the array.
const DlgTemplate sivut[] = {
    {"ASETUS_TUNNISTIN", "Tunnistimet", 0, 0, L, K, SIVUN_TYYLI, tunnistin_kentat,
     static_cast<int>(std::size(tunnistin_kentat))},
    {"ASETUS_LISE", "Lisenssitiedosto", 0, 0, L, K, SIVUN_TYYLI, lise_kentat, static_cast<int>(std::size(lise_kentat))},
};

// The list is owner-drawn, so the dialog must answer WM_DRAWITEM or the rows stay blank;
// LBS_HASSTRINGS still keeps the texts in the list, where LB_GETTEXT can read them. LBS_NOTIFY
// reports a changed selection to the dialog. The four colours are one radio group, ended by the
// WS_GROUP on the caption after them. The last button uses IDCANCEL, the id that Esc and the close
// box also send, so all three take the same path.
const DlgControl hienosaato_kentat[] = {
    {HIENO_LISTA, Ctl::ListBox, "", 7, 7, 200, 226,
     DWORD{LBS_NOTIFY} | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {STAATTINEN, Ctl::GroupBox, "Tapahtumalaji", 214, 4, 150, 60, 0},
    {HIENO_VIRHE, Ctl::CheckBox, "On virhe tapahtuma (!)", 220, 15, 138, 10, VALINTA | WS_GROUP},
    {HIENO_LISTAAN, Ctl::CheckBox, "Listaan (+)", 220, 27, 138, 10, VALINTA},
    {HIENO_AJANOTTOON, Ctl::CheckBox, "Ajanottoon (=)", 220, 39, 138, 10, VALINTA},
    {HIENO_AANIMERKKI, Ctl::CheckBox, "Äänimerkki (B)", 220, 51, 138, 10, VALINTA},
    {STAATTINEN, Ctl::GroupBox, "Väri", 214, 68, 150, 60, 0},
    {HIENO_PUNAINEN, Ctl::Radio, "Punainen", 220, 79, 138, 10, ENSIMMAINEN_RADIO},
    {HIENO_KELTAINEN, Ctl::Radio, "Keltainen", 220, 91, 138, 10, RADIO},
    {HIENO_VIHREA, Ctl::Radio, "Vihreä", 220, 103, 138, 10, RADIO},
    {HIENO_HARMAA, Ctl::Radio, "Harmaa", 220, 115, 138, 10, RADIO},
    {STAATTINEN, Ctl::Static, "Tapahtumia", 214, 136, 60, 8, WS_GROUP},
    {HIENO_TAPAHTUMIA, Ctl::Edit, "", 278, 134, 50, 12, DWORD{ES_READONLY} | WS_BORDER},
    {HIENO_KUITTAA, Ctl::Button, "Kuittaa tämän tapahtumalajin muutos", 214, 160, 150, 14, NAPPI},
    {HIENO_TALLETA, Ctl::Button, "Talleta muutokset", 214, 180, 150, 14, NAPPI},
    {IDCANCEL, Ctl::Button, "Poistu", 214, 219, 150, 14, NAPPI},
};
// A popup with a caption and a close box, unlike the child pages, so it stays out of sivut and has
// its own size. The 371 by 240 leaves a margin of 7: the right column ends at 214 + 150 = 364 and
// the list at 7 + 226 = 233.
const DlgTemplate hienosaato = {"HIENOSAATO", "(164) Outojen tapahtumien käsittelyn hienosäätö", 0, 0, 371, 240,
                                DWORD{DS_MODALFRAME} | WS_POPUP | WS_CAPTION | WS_SYSMENU, hienosaato_kentat,
                                static_cast<int>(std::size(hienosaato_kentat))};

}  // namespace

// Registers the dialog together with the pages, since a button on one of them leads to it.
void Rekisteroi_Rekisteri_asetussivut() {
  // The reference matters: &sivu is then the address of the array element. With a copy, it would
  // point to a loop variable that is gone after each round.
  for (const DlgTemplate& sivu : sivut) RegisterDialogTemplate(&sivu);
  // Needs its own call because it is not an element of sivut.
  RegisterDialogTemplate(&hienosaato);
}
