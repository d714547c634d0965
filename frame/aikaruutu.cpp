/*
 * Lays out and paints the page of time rows. A resize passes the new size to the two bars,
 * measures what is left between them, and stores the row area, row height and rows per page in
 * shared variables. Painting reads those variables, walks the linked list to the first visible row
 * and draws one page from there, so its geometry is that of the last resize. Tidying the list
 * moves the page and the selection back to the top and repaints at once.
 */
#include "frame/aikaruutu.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"
#include "timing/sarjan_tila.h"

RECT rivialue{};
int rivi_y = 0;
int rivin_korkeus = 0;
HFONT rivikirjasin = nullptr;
bool sarakenumerot = false;

namespace {

// Gives 0 for a window that does not exist, so a missing bar takes no space from the rows.
int Ikkunan_Korkeus(HWND ikkuna) {
  RECT r{};
  if (!IsWindow(ikkuna) || !GetClientRect(ikkuna, &r)) return 0;
  return r.bottom - r.top;
}

HFONT Luo_Rivikirjasin() {
  char kirjasinlaji[33] = "";
  GetPrivateProfileString("Aikarivi", "Kirjasinlaji", "Courier New", kirjasinlaji, sizeof kirjasinlaji, ini_polku);
  // The first resize calls this before any row has been measured, so rivin_korkeus is still 0 and
  // the height is read from the settings. Width 0 then lets Windows choose a width that suits the
  // height.
  const int korkeus = rivin_korkeus > 0 ? rivin_korkeus : Lue_Asetusluku("Aikarivi", "Rivikorkeus", 21);
  const int leveys = rivin_korkeus > 0 ? merkkileveys : 0;
  HFONT kirjasin = CreateFont(korkeus, leveys, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, 0, FIXED_PITCH | FF_MODERN, kirjasinlaji);
  if (kirjasin == nullptr) kirjasin = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  return kirjasin;
}

}  // namespace

LRESULT MsgKokoMuuttui(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // The bars must take their new size first, because their heights are measured below.
  if (IsWindow(tilarivi)) SendMessage(tilarivi, viesti, wParam, lParam);
  if (IsWindow(tyokalurivi)) SendMessage(tyokalurivi, viesti, wParam, lParam);
  // The lights' places follow the bar's width.
  Piirra_Merkkivalot();
  Asettele_Tilarivi(ikkuna);
  GetClientRect(ikkuna, &aikaruutu);
  const int ylin = Ikkunan_Korkeus(tyokalurivi) + 4;
  const int alin = aikaruutu.bottom - Ikkunan_Korkeus(tilarivi);
  rivialue = RECT{aikaruutu.left, ylin, aikaruutu.right, alin};
  aikaruutu.bottom = alin;
  rivi_y = ylin;
  // With a 28 pixel toolbar and alin at 500, ylin is 32 and the area 468; rows of 20 pixels give
  // 23 whole rows, and the last 8 pixels stay unused.
  const int alueen_korkeus = alin - ylin;
  if (rivikirjasin == nullptr) rivikirjasin = Luo_Rivikirjasin();
  HDC dc = GetDC(ikkuna);
  // The metrics describe the font selected into the dc, so the selection has to come before the
  // measuring.
  HGDIOBJ vanha = SelectObject(dc, rivikirjasin);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  merkkileveys = tm.tmAveCharWidth + (tm.tmWeight <= FW_NORMAL ? 1 : 0);
  rivin_korkeus = tm.tmHeight + tm.tmExternalLeading;
  valitun_rivin_sivupaikka = 0;
  // A short window still gives a sane page: no rows rather than a division by zero.
  nakyvat_aikarivit = rivin_korkeus > 0 && alueen_korkeus > 0 ? alueen_korkeus / rivin_korkeus : 0;
  Lue_Aikarivin_Asetukset(dc);
  SelectObject(dc, vanha);
  ReleaseDC(ikkuna, dc);
  return 0;
}

LRESULT MsgPiirraAikaruutu(HWND ikkuna, UINT, WPARAM, LPARAM) {
  ++aikalistan_piirrot;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(ikkuna, &ps);
  HGDIOBJ vanha = SelectObject(dc, rivikirjasin != nullptr ? rivikirjasin : GetStockObject(ANSI_FIXED_FONT));
  SetBkColor(dc, taustavari);
  const Ruutuaika* rivi = aikarivit;
  // A first row beyond the end of the list leaves rivi null, and no row is drawn.
  for (int i = 0; rivi != nullptr && i < ensimmainen_nakyva_rivi; ++i) rivi = rivi->seuraava;
  int valitun_kilpailija = -1;
  for (int k = 0; rivi != nullptr && k < nakyvat_aikarivit; ++k, rivi = rivi->seuraava) {
    char teksti[AIKARIVIN_TEKSTI] = "";
    const int vari = Muotoile_Aikarivin_Alku(rivi, teksti);
    SetTextColor(dc, kanavan_tekstivari[vari]);
    RECT kaista{ps.rcPaint.left, rivi_y + k * rivin_korkeus, ps.rcPaint.right, rivi_y + (k + 1) * rivin_korkeus};
    if (k == valitun_rivin_sivupaikka) {
      HBRUSH sivellin = CreateSolidBrush(palkin_vari);
      FillRect(dc, &kaista, sivellin);
      DeleteObject(sivellin);
      SetBkColor(dc, palkin_vari);
      if (sarakenumerot) {
        Piirra_Aikarivin_Sarakenumerot(dc, kaista.top, teksti);
      } else {
        if (rivi->rekisterointiaika > 0) {
          char aika[20];
          Aika_Tekstiksi_Kaksoispistein(aika, static_cast<std::int32_t>(rivi->rekisterointiaika), '@');
          Aseta_Tilarivin_Teksti_Varilla(aika, 4, 0, palkin_vari);
        }
        Piirra_Aikarivi(dc, rivi, kaista.top, teksti);
      }
      valitun_kilpailija = rivi->kilpailija;
    } else {
      HBRUSH sivellin = CreateSolidBrush(kanavan_taustavari[vari]);
      FillRect(dc, &kaista, sivellin);
      DeleteObject(sivellin);
      SetBkColor(dc, kanavan_taustavari[vari]);
      Piirra_Aikarivi(dc, rivi, kaista.top, teksti);
    }
    // A row whose competitor is gone (Piirra_Aikarivi -1) shows its left part
    // only; the rows below it are still drawn, so no later time is hidden.
  }
  SelectObject(dc, vanha);
  EndPaint(ikkuna, &ps);
  // The column numbers last for one paint; the next one draws the ordinary row again.
  sarakenumerot = false;
  if (valitun_kilpailija >= 0)
    PostMessage(ikkuna, WM_COMMAND,
                MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, aikalistan_kellon_piirto ? SARJATILA_TAPAHTUMISTA : 0),
                static_cast<LPARAM>(valitun_kilpailija));
  return 0;
}

int Tiivista_Ja_Paivita_Aikalista(HWND ikkuna, int tapa) {
  // Tidying may remove rows, so the page position is reset only after it and before the repaint.
  Siivoa_Aikarivit(tapa != 0);
  Tee_Aikalistan_Odottava_Tyo(ikkuna);
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  InvalidateRect(ikkuna, &aikaruutu, TRUE);
  UpdateWindow(ikkuna);
  SetScrollPos(ikkuna, SB_VERT, 0, TRUE);
  return 0;
}
