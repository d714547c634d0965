// Dialog templates RACERESULT and RACERESULTUSB: the monitors of the
// race|result decoder and USB Timing Box.
#include <iterator>

#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "transponders/raceresult_monitori.h"

namespace {

// Labels in both monitors carry this id, so they cannot be looked up singly. A label that has to
// change at run time needs its own id.
constexpr int STAATTINEN = -1;
// Used by both monitors, so they keep the same frame. The minimize box lets a monitor be put aside
// while it stays open, and the lack of a sizing border keeps the fixed layout valid.
constexpr DWORD TYYLI = DWORD{WS_POPUP} | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// For values that the program writes. The text can be selected and copied, and long values can be
// scrolled, but the user cannot edit them and Tab goes past them to the fields that take input.
constexpr DWORD NAYTTO = DWORD{ES_AUTOHSCROLL} | ES_READONLY | WS_BORDER;
// For free input such as the command line, where any character may be needed.
constexpr DWORD KENTTA = DWORD{ES_AUTOHSCROLL} | WS_BORDER | WS_TABSTOP;
// Built on KENTTA, so a change there reaches the number boxes as well. Only digits can be typed,
// which rules out negative numbers, but an empty box remains possible and needs handling where the
// number is read.
constexpr DWORD NUMERO = KENTTA | ES_NUMBER;
// BS_PUSHBUTTON is zero, so WS_TABSTOP is the one bit set here; the name is there for the reader.
// None of the buttons in the two tables has the default style.
constexpr DWORD NAPPI = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// The box flips its own tick on a click, so handlers read the state and do not set it.
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
// Unsorted, so added lines stay in the order they came, which a traffic log depends on. LBS_NOTIFY
// reports selections to the dialog, for handlers that act on the chosen line. The horizontal bar
// becomes useful only when the program sets an extent wider than the list.
constexpr DWORD LISTA = DWORD{WS_VSCROLL} | WS_HSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;

// The MONITORI_ ids for the device, state, dump and list controls recur in the USB table, so code
// written against them can work on either window; the RR_ ids belong to this one. Keep the two
// kinds apart when adding rows. The captions number the start sequence: protocol, active sending,
// start, then stop, and one button covers steps 1 to 3 with the time setting. The value boxes
// below the list stand 17 units apart, at 280, 297, 314, 331 and 348, with each label 2 units
// lower than its box.
const DlgControl raceresult_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kellolaite", 7, 9, 40, 10, 0},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 50, 7, 130, 13, NAYTTO},
    {MONITORI_INDEKSI, Ctl::Edit, "", 184, 7, 16, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kytkentä", 7, 26, 40, 10, 0},
    {MONITORI_TILA, Ctl::Edit, "", 50, 24, 150, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 204, 24, 90, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Laitteen lähettämä viimeinen kelloaika", 7, 45, 130, 10, 0},
    {MONITORI_AIKALEIMA, Ctl::Edit, "", 140, 43, 70, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normal) Dump", 310, 7, 110, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 310, 20, 110, 10, VALINTA},
    {RR_PROTOKOLLA, Ctl::Button, "1. Protocolla 1.9", 7, 62, 90, 14, NAPPI},
    {RR_ASETA_AIKA, Ctl::Button, "Aseta laite PC:n aikaan", 101, 62, 100, 14, NAPPI},
    {RR_AKTIIVI, Ctl::Button, "2. Aktiivilähetys", 205, 62, 80, 14, NAPPI},
    {RR_KAIKKI, Ctl::CheckBox, "Kaikki", 289, 64, 40, 10, VALINTA},
    {RR_ALOITA, Ctl::Button, "3. Aloita", 333, 62, 44, 14, NAPPI},
    {RR_LOPETA, Ctl::Button, "4. Lopeta", 381, 62, 44, 14, NAPPI},
    {RR_KAIKKI_KOMENNOT, Ctl::Button, "1.-3. Protocolla + Ajan asetus + Aktiivilähetys + Aloita", 7, 80, 220, 14,
     NAPPI},
    {RR_KYSY_MAARA, Ctl::Button, "Kysy tapahtumamäärä", 231, 80, 94, 14, NAPPI},
    {RR_KYSY_TILA, Ctl::Button, "Kysy tilatiedot", 329, 80, 96, 14, NAPPI},
    {RR_KYSY_AIKA, Ctl::Button, "Kysy aika", 7, 98, 60, 14, NAPPI},
    {RR_PINGAA, Ctl::Button, "Pingaa laitetta", 71, 98, 70, 14, NAPPI},
    {RR_VALILTA, Ctl::Button, "Tapahtumat väliltä", 145, 98, 84, 14, NAPPI},
    {RR_ALKU, Ctl::Edit, "", 233, 99, 40, 13, NUMERO, 9},
    {STAATTINEN, Ctl::Static, "-", 277, 101, 6, 10, 0},
    {RR_LOPPU, Ctl::Edit, "", 285, 99, 40, 13, NUMERO, 9},
    {STAATTINEN, Ctl::Static, "Komento", 7, 119, 34, 10, 0},
    {RR_KOMENTO, Ctl::Edit, "", 44, 117, 300, 13, KENTTA, 80},
    {RR_LAHETA, Ctl::Button, "Lähetä", 348, 116, 77, 14, NAPPI},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 136, 418, 120, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää yläpuolen lista", 7, 260, 100, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 375, 260, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Tapahtuman numero", 7, 282, 70, 10, 0},
    {RR_NUMERO, Ctl::Edit, "", 80, 280, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Token", 146, 282, 30, 10, 0},
    {RR_TOKEN, Ctl::Edit, "", 178, 280, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Laitenimi", 264, 282, 40, 10, 0},
    {RR_LAITENIMI, Ctl::Edit, "", 306, 280, 119, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Päivämäärä", 7, 299, 70, 10, 0},
    {RR_PAIVAMAARA, Ctl::Edit, "", 80, 297, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kelloaika", 146, 299, 30, 10, 0},
    {RR_KELLOAIKA, Ctl::Edit, "", 178, 297, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Luennat", 264, 299, 40, 10, 0},
    {RR_LUENNAT, Ctl::Edit, "", 306, 297, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Voltit", 350, 299, 30, 10, 0},
    {RR_VOLTIT, Ctl::Edit, "", 385, 297, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Channel", 7, 316, 70, 10, 0},
    {RR_KANAVA, Ctl::Edit, "", 80, 314, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "LoopID", 146, 316, 30, 10, 0},
    {RR_LOOPID, Ctl::Edit, "", 178, 314, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Virta", 264, 316, 40, 10, 0},
    {RR_VIRTA, Ctl::Edit, "", 306, 314, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Antennit", 350, 316, 32, 10, 0},
    {RR_ANTENNIT, Ctl::Edit, "", 385, 314, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tiedostonro", 7, 333, 70, 10, 0},
    {RR_TIEDOSTONRO, Ctl::Edit, "", 80, 331, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Status", 146, 333, 30, 10, 0},
    {RR_STATUS, Ctl::Edit, "", 178, 331, 80, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lataus", 264, 333, 40, 10, 0},
    {RR_LATAUS, Ctl::Edit, "", 306, 331, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lämpötila", 350, 333, 34, 10, 0},
    {RR_LAMPOTILA, Ctl::Edit, "", 385, 331, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Protokolla", 7, 350, 70, 10, 0},
    {RR_PROTOKOLLA_ARVO, Ctl::Edit, "", 80, 348, 60, 13, NAYTTO},
};
// The last value row ends at 348 + 13 = 361 and the right column at 385 + 40 = 425, so 432 by 368
// leaves a margin of 7. Another value row needs 17 more units of height. The row count comes from
// the array and needs no care.
const DlgTemplate raceresult = {"RACERESULT", "(126) race|result monitor", 0, 0, 432, 368, TYYLI,
                                raceresult_kentat, static_cast<int>(std::size(raceresult_kentat))};

// No box for the last reader time: the box keeps its tick reference there.
const DlgControl usb_kentat[] = {
    {STAATTINEN, Ctl::Static, "Kellolaite", 7, 9, 40, 10, 0},
    {MONITORI_KELLOLAITE, Ctl::Edit, "", 50, 7, 130, 13, NAYTTO},
    {MONITORI_INDEKSI, Ctl::Edit, "", 184, 7, 16, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kytkentä", 7, 26, 40, 10, 0},
    {MONITORI_TILA, Ctl::Edit, "", 50, 24, 150, 13, NAYTTO},
    {MONITORI_SARJAPORTTI, Ctl::Edit, "", 204, 24, 90, 13, NAYTTO},
    {MONITORI_ASCII, Ctl::CheckBox, "Ascii(normal) Dump", 310, 7, 110, 10, VALINTA},
    {MONITORI_HEKSA, Ctl::CheckBox, "Hexdump", 310, 20, 110, 10, VALINTA},
    {RRU_EI_POLLAUSTA, Ctl::CheckBox, "Älä näytä pollausta", 310, 33, 110, 10, VALINTA},
    {RRU_SYNKRONOI, Ctl::Button, "Synkronoi Timing Box ja Vantra", 7, 62, 130, 14, NAPPI},
    {RRU_UUDISTA, Ctl::Button, "Uudista synkronointi", 141, 62, 90, 14, NAPPI},
    {RRU_TARKISTA, Ctl::Button, "Tarkista sykronointi", 235, 62, 90, 14, NAPPI},
    {RRU_TILATIEDOT, Ctl::Button, "Kysy tilatiedot", 329, 62, 96, 14, NAPPI},
    {RRU_PYYDA, Ctl::Button, "Pyydä tagiluennat", 7, 80, 80, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "alkaen", 91, 82, 26, 10, 0},
    {RRU_ALKAEN, Ctl::Edit, "", 119, 81, 50, 13, NUMERO, 9},
    {RRU_TILANNE, Ctl::Button, "Näytä luettujen\ntilanne", 173, 78, 70, 20, NAPPI},
    {RRU_TEHO, Ctl::Button, "Set Loop Power", 247, 80, 70, 14, NAPPI},
    {RRU_PROSENTTI, Ctl::Edit, "", 321, 81, 30, 13, NUMERO, 3},
    {STAATTINEN, Ctl::Static, "%", 355, 83, 10, 10, 0},
    {RRU_RESET, Ctl::Button, "Resetoi USB Timing Box", 7, 100, 100, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Komento", 7, 121, 34, 10, 0},
    {RRU_KOMENTO, Ctl::Edit, "", 44, 119, 300, 13, KENTTA, 80},
    {RRU_LAHETA, Ctl::Button, "Lähetä", 348, 118, 77, 14, NAPPI},
    {MONITORI_LISTA, Ctl::ListBox, "", 7, 138, 418, 110, LISTA},
    {MONITORI_TYHJAA, Ctl::Button, "Tyhjää yläpuolen lista", 7, 252, 100, 14, NAPPI},
    {MONITORI_EXIT, Ctl::Button, "Exit", 375, 252, 50, 14, NAPPI},
    {STAATTINEN, Ctl::Static, "Päivämäärä", 7, 274, 50, 10, 0},
    {RRU_PAIVAMAARA, Ctl::Edit, "", 60, 272, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Vantra-aika", 126, 274, 44, 10, 0},
    {RRU_VANTRA_AIKA, Ctl::Edit, "", 172, 272, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Laiteaika", 248, 274, 36, 10, 0},
    {RRU_LAITEAIKA, Ctl::Edit, "", 286, 272, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Laitenumero", 7, 291, 50, 10, 0},
    {RRU_LAITENUMERO, Ctl::Edit, "", 60, 289, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Status", 126, 291, 44, 10, 0},
    {RRU_STATUS, Ctl::Edit, "", 172, 289, 30, 13, NAYTTO},
    {RRU_STATUS_TEKSTI, Ctl::Edit, "", 206, 289, 36, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lataus", 248, 291, 36, 10, 0},
    {RRU_LATAUS, Ctl::Edit, "", 286, 289, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Channel", 7, 308, 50, 10, 0},
    {RRU_KANAVA, Ctl::Edit, "", 60, 306, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "LoopID", 126, 308, 44, 10, 0},
    {RRU_LOOPID, Ctl::Edit, "", 172, 306, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Kesto/V", 248, 308, 36, 10, 0},
    {RRU_KESTO, Ctl::Edit, "", 286, 306, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Tilatietuenro", 7, 325, 50, 10, 0},
    {RRU_TILATIETUE, Ctl::Edit, "", 60, 323, 60, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Token", 126, 325, 44, 10, 0},
    {RRU_TOKEN, Ctl::Edit, "", 172, 323, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Hits", 248, 325, 36, 10, 0},
    {RRU_HITS, Ctl::Edit, "", 286, 323, 34, 13, NAYTTO},
    {RRU_HITS2, Ctl::Edit, "", 322, 323, 34, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Signaali", 7, 342, 50, 10, 0},
    {RRU_SIGNAALI, Ctl::Edit, "", 60, 340, 110, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Lämpötila", 176, 342, 40, 10, 0},
    {RRU_LAMPOTILA, Ctl::Edit, "", 218, 340, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Ohituksia", 7, 359, 50, 10, 0},
    {RRU_OHITUKSIA, Ctl::Edit, "", 60, 357, 40, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Ensimmäinen", 106, 359, 46, 10, 0},
    {RRU_ENSIMMAINEN, Ctl::Edit, "", 154, 357, 40, 13, NAYTTO},
    {RRU_ENSIMMAINEN_AIKA, Ctl::Edit, "", 198, 357, 70, 13, NAYTTO},
    {STAATTINEN, Ctl::Static, "Viimeinen", 274, 359, 40, 10, 0},
    {RRU_VIIMEINEN, Ctl::Edit, "", 316, 357, 40, 13, NAYTTO},
    {RRU_VIIMEINEN_AIKA, Ctl::Edit, "", 360, 357, 65, 13, NAYTTO},
};
// Ten units taller than the other monitor, because it has six value rows instead of five; its list
// is also 10 units shorter. Where two boxes share one place they fill the width of a single one:
// RRU_STATUS and RRU_STATUS_TEKSTI run from 172 to 242, just like the 70-wide box above them, and
// the two hit boxes run from 286 to 356. MONITORI_AIKALEIMA is missing from this table, so shared
// code must not count on finding that control in this window.
const DlgTemplate raceresult_usb = {"RACERESULTUSB", "(144) race|result monitor for USB Timinx Box", 0, 0, 432, 378,
                                    TYYLI, usb_kentat, static_cast<int>(std::size(usb_kentat))};

}  // namespace

// Both templates are private to this file, so this function is the way for the rest of the program
// to get at them. They have static storage, and the addresses handed over stay valid until the
// program ends.
void Rekisteroi_RaceResult_Dialogit() {
  RegisterDialogTemplate(&raceresult);
  // Neither template refers to the other, so the order of the two calls does not matter to them. A
  // further monitor in this file needs a call of its own here.
  RegisterDialogTemplate(&raceresult_usb);
}
