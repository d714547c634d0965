// Template of the settings page PDFLAYOUTSETUP.
#include <iterator>

#include "frame/asetussivu_pdf.h"
#include "frame/asetussivut.h"

namespace {

// Labels share -1, so GetDlgItem cannot tell them apart; a control that code must reach needs an
// id of its own, as the frame PDF_MALLI has.
constexpr int STAATTINEN = -1;
constexpr DWORD SIVUN_TYYLI = WS_CHILD;
constexpr DWORD TEKSTIKENTTA = DWORD{ES_AUTOHSCROLL} | WS_TABSTOP;
// ES_NUMBER turns away a typed minus sign or decimal point, so the margin and the top row are
// whole units of 1/256 inch: 128 is half an inch.
constexpr DWORD LUKUKENTTA = TEKSTIKENTTA | ES_NUMBER;
constexpr DWORD VALINTA = DWORD{BS_AUTOCHECKBOX} | WS_TABSTOP;
constexpr DWORD PAINIKE = DWORD{BS_PUSHBUTTON} | WS_TABSTOP;
// LBS_NOTIFY reports a changed selection to the page. Without LBS_SORT the printers stay in the
// order they are added.
constexpr DWORD LISTA = DWORD{LBS_NOTIFY} | WS_VSCROLL | WS_TABSTOP;

// Table order is meant as tab order too. PDF_KIRJASIN is read-only and no tab stop, so Tab goes
// from the printer list on to PDF_KOKO.
const DlgControl kentat[] = {
    {STAATTINEN, Ctl::Static, "PDF-tiedostot tekevä tulostin", 7, 5, 200, 8, 0},
    {PDF_TULOSTIMET, Ctl::ListBox, "", 7, 15, 326, 48, LISTA},

    {STAATTINEN, Ctl::GroupBox, "Kirjasin", 7, 68, 326, 32, 0},
    {PDF_KIRJASIN, Ctl::Edit, "", 13, 81, 150, 12, DWORD{ES_READONLY} | ES_AUTOHSCROLL, 31},
    {STAATTINEN, Ctl::Static, "Koko", 170, 83, 20, 8, 0},
    {PDF_KOKO, Ctl::Edit, "", 192, 81, 30, 12, TEKSTIKENTTA, 4},
    {PDF_VAIHDA, Ctl::Button, "Vaihda", 268, 80, 58, 14, PAINIKE},

    {PDF_PARILLINEN, Ctl::Button, "Parillisen rivin taustan värin vaihto", 7, 106, 160, 14, PAINIKE},
    {PDF_PARITON, Ctl::Button, "Parittoman rivin taustan värin vaihto", 173, 106, 160, 14, PAINIKE},

    {STAATTINEN, Ctl::Static, "Vasen marginaali (1/256 tuumaa)", 7, 130, 130, 8, 0},
    {PDF_MARGINAALI, Ctl::Edit, "", 140, 128, 40, 12, LUKUKENTTA, 6},
    {STAATTINEN, Ctl::Static, "Ylin rivi (1/256 tuumaa)", 190, 130, 100, 8, 0},
    {PDF_YLARIVI, Ctl::Edit, "", 293, 128, 40, 12, LUKUKENTTA, 6},

    {STAATTINEN, Ctl::Static, "PDF-tiedostojen kansio", 7, 150, 200, 8, 0},
    {PDF_KANSIO, Ctl::Edit, "", 7, 160, 262, 12, TEKSTIKENTTA, 260},
    {PDF_SELAA, Ctl::Button, "Selaa", 275, 159, 58, 14, PAINIKE},

    {PDF_SEURA, Ctl::CheckBox, "Seura mukana lähtölistassa", 7, 182, 200, 10, VALINTA},
    {PDF_MALLI, Ctl::GroupBox, "Tulostemalli", 7, 198, 326, 58, 0},
};

const DlgTemplate sivu = {"PDFLAYOUTSETUP", "PDF tulostus", 0, 0, ASETUSSIVUN_LEVEYS, ASETUSSIVUN_KORKEUS,
                          SIVUN_TYYLI, kentat, static_cast<int>(std::size(kentat))};

}  // namespace

// The template has internal linkage, so this call is the only way out for it and must run before
// the page is opened by its name.
void Rekisteroi_Pdf_asetussivu() {
  RegisterDialogTemplate(&sivu);
}
