// Settings page of the PDF start lists ([pdf_line]).
#include "frame/asetussivu_pdf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/print.h"
#include "platform/win.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/pdf_lahtolistat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/yhteiset.h"

namespace {

// Shows the PDF section's settings in the page's controls, previews them as two sample rows and
// writes them back. Tayta and Kayta are reached through WM_NOTIFY, while Komento takes the
// buttons, the edits and the posted redraw. The two colours have no control to hold them, so they
// live in the variables below from Tayta until Kayta stores them. The preview reads the font name
// and size from the fields, so it shows values that are not yet written.
constexpr const char* OSIO = "pdf_line";
// The chooser and the page measure sizes on a screen of 96 pixels per inch.
constexpr int NAYTON_DPI = 96;

// The colours chosen on the page, written at apply.
COLORREF parillinen = 0;
COLORREF pariton = 0;

// A COLORREF has red in its low byte, so the digits run blue, green, red: RGB(255, 0, 0) is
// written as 0x0000FF.
void Kirjoita_Vari(const char* avain, COLORREF vari) {
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "0x%06X", static_cast<unsigned>(vari));
  Kirjoita_Asetus(OSIO, avain, arvo);
}

// Drawn once the page shows, after the values are in their fields.
void Piirra_Myohemmin(HWND sivu) { PostMessage(sivu, WM_COMMAND, PDF_PIIRRA_MALLI, 0); }

// Colours are read first because the drawing posted at the end uses them, and Kayta writes them
// back even when untouched.
void Tayta(HWND sivu) {
  parillinen = Lue_Pdf_Vari("pdf_color_even", "0xFFFFE0");
  pariton = Lue_Pdf_Vari("pdf_color_odd", "0xD3D3D3");
  SetDlgItemInt(sivu, PDF_MARGINAALI, static_cast<UINT>(Lue_Asetusluku(OSIO, "pdf_margin", 20)), FALSE);
  SetDlgItemInt(sivu, PDF_YLARIVI, static_cast<UINT>(Lue_Asetusluku(OSIO, "pdf_start", 0)), FALSE);
  char teksti[MAX_PATH];
  // 32 equals LF_FACESIZE: a face name has at most 31 characters and its NUL.
  GetPrivateProfileString(OSIO, "pdf_font", "Courier New", teksti, 32, ini_polku);
  SetDlgItemText(sivu, PDF_KIRJASIN, teksti);
  SetDlgItemInt(sivu, PDF_KOKO, static_cast<UINT>(Lue_Asetusluku(OSIO, "pdf_size", 10)), TRUE);
  GetPrivateProfileString(OSIO, "pdf_kansio", kansio, teksti, sizeof teksti, ini_polku);
  SetDlgItemText(sivu, PDF_KANSIO, teksti);
  Aseta_Sivun_Lippu(sivu, PDF_SEURA, Lue_Asetusluku(OSIO, "pdf_seuramukana", 1) != 0);

  GetPrivateProfileString(OSIO, "pdf_laite", "Microsoft Print to PDF", teksti, sizeof teksti, ini_polku);
  const std::string laite = FindPrinter(teksti);
  SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_RESETCONTENT, 0, 0);
  for (const std::string& nimi : ListPrinters()) {
    // The index comes from the list itself, since a sorted list box need not add at the end. If no
    // name equals the printer found, nothing is selected and Kayta leaves the stored one alone.
    const LRESULT i =
        SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi.c_str()));
    if (nimi == laite) SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  Piirra_Myohemmin(sivu);
  SetFocus(GetDlgItem(sivu, PDF_MARGINAALI));
  SendDlgItemMessage(sivu, PDF_MARGINAALI, EM_SETSEL, 0, -1);
}

// Two made-up rows in the page's font and colours inside the frame.
void Piirra_Malli(HWND sivu) {
  // The frame's rectangle comes in screen coordinates, but the page's DC draws in client ones, so
  // both corners are converted.
  RECT alue{};
  GetWindowRect(GetDlgItem(sivu, PDF_MALLI), &alue);
  POINT kulmat[2] = {{alue.left, alue.top}, {alue.right, alue.bottom}};
  ScreenToClient(sivu, &kulmat[0]);
  ScreenToClient(sivu, &kulmat[1]);
  // The inset keeps the fill off the frame's border and caption: a 200 by 100 frame leaves 184 by
  // 70.
  alue = RECT{kulmat[0].x + 8, kulmat[0].y + 15, kulmat[1].x - 8, kulmat[1].y - 15};
  char laji[LF_FACESIZE] = {};
  GetDlgItemText(sivu, PDF_KIRJASIN, laji, sizeof laji);
  BOOL luku = FALSE;
  const int koko = static_cast<int>(GetDlgItemInt(sivu, PDF_KOKO, &luku, TRUE));
  HDC dc = GetDC(sivu);
  if (!dc) return;
  HBRUSH valkoinen = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &alue, valkoinen);
  DeleteObject(valkoinen);
  // Points to pixels, cut down: size 10 gives 10 * 96 / 72 = 13.
  HFONT kirjasin = CreateFont(koko * NAYTON_DPI / 72, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, laji);
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  TEXTMETRIC mitat{};
  GetTextMetrics(dc, &mitat);
  const char* rivit[] = {"1  007 Ville Virtanen", "2    8 Kalle Korhonen"};
  // Rows count from one, so the first sample row is the odd one.
  const COLORREF taustat[] = {pariton, parillinen};
  for (int i = 0; i < 2; ++i) {
    SetBkColor(dc, taustat[i]);
    TextOut(dc, alue.left, alue.top + i * (mitat.tmHeight + 2), rivit[i], static_cast<int>(std::strlen(rivit[i])));
  }
  // The font must leave the DC before it can be deleted.
  SelectObject(dc, vanha);
  DeleteObject(kirjasin);
  ReleaseDC(sivu, dc);
}

// Takes every value from the controls except the colours. With no printer selected, pdf_laite is
// not written.
void Kayta(HWND sivu) {
  asetukset_tallessa = 0;
  char teksti[MAX_PATH];
  GetDlgItemText(sivu, PDF_KIRJASIN, teksti, 32);
  Kirjoita_Asetus(OSIO, "pdf_font", teksti);
  BOOL luku = FALSE;
  const int koko = static_cast<int>(GetDlgItemInt(sivu, PDF_KOKO, &luku, TRUE));
  Kirjoita_Asetusluku(OSIO, "pdf_size", koko);
  Kirjoita_Vari("pdf_color_even", parillinen);
  Kirjoita_Vari("pdf_color_odd", pariton);
  Kirjoita_Asetusluku(OSIO, "pdf_margin", static_cast<long>(Lue_Sivun_Luku(sivu, PDF_MARGINAALI)));
  Kirjoita_Asetusluku(OSIO, "pdf_start", static_cast<long>(Lue_Sivun_Luku(sivu, PDF_YLARIVI)));
  GetDlgItemText(sivu, PDF_KANSIO, teksti, sizeof teksti);
  Kirjoita_Asetus(OSIO, "pdf_kansio", teksti);
  const LRESULT valittu = SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_GETCURSEL, 0, 0);
  if (valittu != LB_ERR) {
    SendDlgItemMessage(sivu, PDF_TULOSTIMET, LB_GETTEXT, static_cast<WPARAM>(valittu),
                       reinterpret_cast<LPARAM>(teksti));
    Kirjoita_Asetus(OSIO, "pdf_laite", teksti);
  }
  Kirjoita_Asetuslippu(OSIO, "pdf_seuramukana", Lue_Sivun_Lippu(sivu, PDF_SEURA));
}

void Vaihda_Kirjasin(HWND sivu) {
  char laji[LF_FACESIZE] = {};
  GetDlgItemText(sivu, PDF_KIRJASIN, laji, sizeof laji);
  BOOL luku = FALSE;
  int koko = static_cast<int>(GetDlgItemInt(sivu, PDF_KOKO, &luku, TRUE));
  LOGFONT kirjasin{};
  static_assert(sizeof kirjasin.lfFaceName == sizeof laji);
  std::memcpy(kirjasin.lfFaceName, laji, sizeof laji);  // ends in NUL: read with its size
  // A negative height asks for the character height without internal leading; 10 points become
  // -13.
  kirjasin.lfHeight = -MulDiv(koko, NAYTON_DPI, 72);
  kirjasin.lfWeight = FW_NORMAL;
  HFONT valittu = Valitse_Kirjasin(&kirjasin, &koko, nullptr, laji);
  if (!valittu) return;
  // Only the name and size are kept, so the font handle is released at once.
  DeleteObject(valittu);
  SetDlgItemText(sivu, PDF_KIRJASIN, laji);
  // MulDiv rounds, so the size survives the way back: 13 * 72 / 96 = 9.75 gives 10, where plain
  // division would give 9.
  SetDlgItemInt(sivu, PDF_KOKO, static_cast<UINT>(MulDiv(std::abs(kirjasin.lfHeight), 72, NAYTON_DPI)), TRUE);
  Piirra_Myohemmin(sivu);
  Asetussivu_Muuttui(sivu);
}

// Picks a folder through a save dialog: the file name is dropped, so "/a/b/x.pdf" gives "/a/b/".
void Selaa(HWND sivu) {
  char alku[MAX_PATH] = {};
  // One byte is held back so that the slash below still fits a full buffer.
  GetDlgItemText(sivu, PDF_KANSIO, alku, sizeof alku - 1);
  const std::size_t n = std::strlen(alku);
  if (n > 0 && alku[n - 1] != '/') std::strcat(alku, "/");
  char tiedosto[MAX_PATH] = {};
  if (Kysy_Tallennustiedosto(sivu, alku, "pdf", "Mihin HTML-tiedosto kirjoitetaan", tiedosto,
                             "pdf-files(*.pdf)\0*.pdf\0") != 0)
    return;
  std::string valittu = tiedosto;
  const std::size_t loppu = valittu.rfind('/');
  if (loppu == std::string::npos) return;
  SetDlgItemText(sivu, PDF_KANSIO, valittu.substr(0, loppu + 1).c_str());
  Asetussivu_Muuttui(sivu);
}

// The redraw is tested first: it is posted with notice code 0, which is also BN_CLICKED, and it
// must not mark the page changed. Clicks without a case of their own fall through to the change
// test. That test only marks the page; typing does not redraw the sample.
void Komento(HWND sivu, int id, WORD ilmoitus) {
  if (id == PDF_PIIRRA_MALLI) {
    Piirra_Malli(sivu);
    return;
  }
  if (ilmoitus == BN_CLICKED) {
    switch (id) {
      case PDF_VAIHDA: Vaihda_Kirjasin(sivu); return;
      case PDF_PARILLINEN:
        parillinen = Valitse_Vari(sivu, parillinen);
        Piirra_Myohemmin(sivu);
        Asetussivu_Muuttui(sivu);
        return;
      case PDF_PARITON:
        pariton = Valitse_Vari(sivu, pariton);
        Piirra_Myohemmin(sivu);
        Asetussivu_Muuttui(sivu);
        return;
      case PDF_SELAA: Selaa(sivu); return;
      default: break;
    }
  }
  if (Asetussivun_Muutosilmoitus(ilmoitus)) Asetussivu_Muuttui(sivu);
}

}  // namespace

// WM_INITDIALOG leaves the fields empty, as filling them waits for a notice.
INT_PTR DlgPdfLayoutSetup(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_PDF, Tayta, nullptr, Kayta, nullptr});
    default:
      return FALSE;
  }
}
