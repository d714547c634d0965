/*
 * Runs the results board window: opening, moving and closing it, its font and row height, its
 * clock timer, and the drawing of pictures and text files. The functions share the one videotaulu
 * record, so a change of font, position or timer flag in one is seen by the others.
 * Avaa_Videotaulu creates the dialog; WM_INITDIALOG sizes it, makes the font and sets the clock,
 * and a TAULU_TAUSTA command then paints the page. Later commands to the window repaint it, change
 * the font or set the clock anew, and timer ticks redraw the clock. Closing ends in WM_DESTROY,
 * which clears the stored handle and the timer flag.
 */
#include "boards/videotaulu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "boards/taulusivut.h"
#include "boards/taulut.h"
#include "competitors/valittu_kilpailija.h"
#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/print.h"  // DeleteDC
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/tekstikentat.h"
#include "sports/sakkolaskenta.h"
#include "timing/kisakello.h"
#include "timing/ryhmalahto.h"

namespace {

// Measured for the height of a row in the board's font.
constexpr const char* NAYTETEKSTI = " 1 Tavro Yqyfgjh RUS 36.230";
// The font chooser works in pixels of a 96 ppi screen.
constexpr int VALITSIMEN_PPI = 96;

// Measures in pixels with the font selected into the window's own context; 0 when there is no
// context. The old font goes back before the release, so the caller may delete the measured one.
int Naytteen_Korkeus(HWND ikkuna, HFONT fontti) {
  HDC dc = GetDC(ikkuna);
  if (!dc) return 0;
  HGDIOBJ vanha = SelectObject(dc, fontti);
  SIZE koko{};
  GetTextExtentPoint32(dc, NAYTETEKSTI, static_cast<int>(std::strlen(NAYTETEKSTI)), &koko);
  if (vanha) SelectObject(dc, vanha);
  ReleaseDC(ikkuna, dc);
  return koko.cy;
}

// A size in pixels (negative) back in points; points stay as they are.
int Pisteiksi(int koko) { return koko < 0 ? -MulDiv(koko, 72, VALITSIMEN_PPI) : koko; }

void Valitse_Taulun_Fontti(HWND ikkuna) {
  Tulostaulu& t = videotaulu;
  if (t.fontti) DeleteObject(t.fontti);
  t.fontti = nullptr;
  // The chooser gets a negative pixel height: 24 points become -32, and Pisteiksi turns -32 back
  // into 24 afterwards. A Merkki already held as -32 first becomes 24, so both forms give the same
  // size.
  int koko = -MulDiv(Pisteiksi(t.Merkki), VALITSIMEN_PPI, 72);
  int paksuus = t.BOLD;
  if (HFONT uusi = Valitse_Kirjasin(nullptr, &koko, &paksuus, t.FONT)) t.fontti = uusi;
  t.BOLD = paksuus;
  t.Merkki = Pisteiksi(koko);
  // Without a font the next background paint makes one from the settings.
  if (t.fontti) t.Rivikorkeus = Naytteen_Korkeus(ikkuna, t.fontti);
}

void Tayta(HDC dc, const RECT& alue, COLORREF vari) {
  HBRUSH sivellin = CreateSolidBrush(vari);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
}

void Piirra_Taulun_Tausta(HWND ikkuna) {
  Tulostaulu& t = videotaulu;
  const Sivumalli& malli = Sivun_Malli(t);
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  if (HDC dc = GetDC(ikkuna)) {
    // The length is bounded by the array, because a name that fills the whole field has no
    // terminator.
    const std::string kuva(malli.taustakuva, strnlen(malli.taustakuva, sizeof malli.taustakuva));
    // A picture that cannot be drawn must not leave the previous page under the new one.
    if (!(malli.optiot & SIVU_TAUSTAKUVA) || kuva.empty() || Piirra_BMP_Kuva(dc, kuva.c_str(), &alue) != 1)
      Tayta(dc, alue, malli.tausta);
    ReleaseDC(ikkuna, dc);
  }
  if (!t.fontti) Luo_Taulun_Fontti(ikkuna);
}

// The flag TAULU_A_KELLO_KAYNNISSA mirrors the timer. Keep the two changing together, since
// Kaynnista_Taulun_Kello trusts the flag alone and starts nothing while it is set.
void Pysayta_Kello(HWND ikkuna) {
  if (!(videotaulu.optiotA & TAULU_A_KELLO_KAYNNISSA)) return;
  KillTimer(ikkuna, TAULUN_KELLO);
  videotaulu.optiotA &= static_cast<std::uint8_t>(~TAULU_A_KELLO_KAYNNISSA);
}

void Kaynnista_Kello(HWND ikkuna) {
  SetTimer(ikkuna, TAULUN_KELLO, TAULUN_KELLON_VALI, nullptr);
  videotaulu.optiotA |= TAULU_A_KELLO_KAYNNISSA;
}

// Stops first, so that settings which no longer ask for a clock leave it stopped. It restarts only
// for the race time or a group start; the countdown to the leader's time is started through
// Kaynnista_Taulun_Kello, which does not test for these.
void Kello_Asetusten_Mukaan(HWND ikkuna) {
  const Tulostaulu& t = videotaulu;
  Pysayta_Kello(ikkuna);
  if (!(t.optiotA & TAULU_A_KELLO)) return;
  const bool ryhmalahto = ryhmalahdon_aika > 0 && ryhman_lahtijat != nullptr && ryhman_koko > 0;
  if (!(t.optiotB & TAULU_B_AIKA) && !ryhmalahto) return;
  Kaynnista_Kello(ikkuna);
}

// The same timer serves two purposes: on the leaders' page a tick redraws the leaders, on other
// pages it writes the clock at Kellosara, Kellorivi.
void Kellon_Tikitys(HWND ikkuna) {
  const Tulostaulu& t = videotaulu;
  if (t.tila == TAULU_SIVU_JOHTAJAT) {
    Piirra_Sarjojen_Johtajat();
    return;
  }
  char teksti[32];
  // One byte is held back so that the space added below still leaves room for the terminator.
  // Drawn on an opaque background, that space covers the last character left over when the text
  // becomes one shorter.
  int pituus = Taulun_Kellon_Teksti(teksti, sizeof teksti - 1);
  if (pituus <= 0) return;
  teksti[pituus++] = ' ';
  teksti[pituus] = '\0';
  HDC dc = GetDC(ikkuna);
  if (!dc) return;
  const Sivumalli& malli = Sivun_Malli(t);
  HGDIOBJ vanha = t.fontti ? SelectObject(dc, t.fontti) : nullptr;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, malli.tausta);
  SetTextColor(dc, malli.teksti);
  TextOut(dc, t.Kellosara, t.Kellorivi, teksti, pituus);
  if (vanha) SelectObject(dc, vanha);
  ReleaseDC(ikkuna, dc);
}

// DestroyWindow delivers WM_DESTROY before it returns, so videotaulu.ikkuna is already cleared
// when this ends.
void Sulje_Taulu(HWND ikkuna) {
  Pysayta_Kello(ikkuna);
  if (videotaulu.fontti) DeleteObject(videotaulu.fontti);
  videotaulu.fontti = nullptr;
  DestroyWindow(ikkuna);
}

// Runs inside CreateDialog, before Avaa_Videotaulu has stored the handle, so everything here must
// use the parameter and not videotaulu.ikkuna. In window, elements 0 and 1 are the position, 2 and
// 3 the size.
void Avaa_Taulu(HWND ikkuna) {
  const Tulostaulu& t = videotaulu;
  // A size never set keeps the template's, so the board does not vanish.
  RECT nyt{};
  GetWindowRect(ikkuna, &nyt);
  const int leveys = t.window[2] >= 1 ? t.window[2] : nyt.right - nyt.left;
  const int korkeus = t.window[3] >= 1 ? t.window[3] : nyt.bottom - nyt.top;
  MoveWindow(ikkuna, t.window[0], t.window[1], leveys, korkeus, TRUE);
  SetWindowText(ikkuna, "Tulostaulu");
  Luo_Taulun_Fontti(ikkuna);
  Kello_Asetusten_Mukaan(ikkuna);
}

// Puts the window's top left corner at the pointer and keeps its size. The position is stored as
// well, so the next opening uses it.
void Siirra_Taulu(HWND ikkuna, LPARAM hiiri) {
  POINT kohta{GET_X_LPARAM(hiiri), GET_Y_LPARAM(hiiri)};
  ClientToScreen(ikkuna, &kohta);
  RECT alue{};
  GetWindowRect(ikkuna, &alue);
  MoveWindow(ikkuna, kohta.x, kohta.y, alue.right - alue.left, alue.bottom - alue.top, TRUE);
  videotaulu.window[0] = kohta.x;
  videotaulu.window[1] = kohta.y;
}

// Reads little-endian bytes whatever the alignment: 36 04 00 00 in hex gives 0x436, or 1078. The
// casts come before the shifts so that a high byte of 128 or more does not run into the sign bit
// of an int.
std::uint32_t Luku32(const unsigned char* p) {
  return p[0] | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
         static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint32_t Luku16(const unsigned char* p) { return p[0] | static_cast<std::uint32_t>(p[1]) << 8; }

// Larger pictures than this are taken for broken headers.
constexpr long long KUVAN_SIVU_ENINTAAN = 32767;

// The open-or-close buttons of the settings page and of the control window.
void Aseta_Avausnapit(const char* teksti) {
  for (HWND ikkuna : {videotaulu.asetussivu, videotaulu.ohjausikkuna})
    if (IsWindow(ikkuna)) SetDlgItemText(ikkuna, TAULU_AVAA, teksti);
}

// Rows stand in display order, which is not the order of the codes; the code travels with each row
// as its item data.
const struct {
  int koodi;
  const char* teksti;
} ammuntanayton_valinnat[] = {
    {1, "Etu-Sukunimi-lyhenne, ESu"},   {2, "Ampumapaikan numero"},     {4, "Kilpailunumero, Bib"},
    {3, "Jäljellä oleva laukausmäärä"}, {5, "Ammuntaan käytetty aika"}, {0, "Ei käytetä"},
};

}  // namespace

// A negative Merkki is already a pixel height and passes through. Points are converted with the
// screen's resolution: 24 points give -32 at 96 ppi and -40 at 120 ppi.
int Taulun_Fontin_Korkeus(HWND ikkuna) {
  const Tulostaulu& t = videotaulu;
  if (t.Merkki < 0) return t.Merkki;
  HDC dc = GetDC(ikkuna);
  const int ppi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : VALITSIMEN_PPI;
  if (dc) ReleaseDC(ikkuna, dc);
  return -MulDiv(t.Merkki, ppi, 72);
}

// The new font is made before the old one is deleted, so on failure (0) the board keeps the font
// it had.
int Luo_Taulun_Fontti(HWND ikkuna) {
  Tulostaulu& t = videotaulu;
  const int korkeus = Taulun_Fontin_Korkeus(ikkuna);
  // Both 1 and FW_BOLD mean bold; any other weight the chooser may have stored falls back to
  // normal.
  t.BOLD = t.BOLD == 1 ? FW_BOLD : t.BOLD == FW_BOLD ? FW_BOLD : FW_NORMAL;
  char laji[sizeof t.FONT];
  std::snprintf(laji, sizeof laji, "%.*s", static_cast<int>(sizeof t.FONT - 1), t.FONT);
  HFONT uusi = Luo_Tasavali_Kirjasin(korkeus, 0, t.BOLD, laji);
  if (!uusi) return 0;
  if (t.fontti) DeleteObject(t.fontti);
  t.fontti = uusi;
  const int rivi = Naytteen_Korkeus(ikkuna, uusi);
  // The row height only grows here, so a larger value already set is kept.
  if (rivi > t.Rivikorkeus) t.Rivikorkeus = rivi;
  return 1;
}

// Whole hours are dropped: 3725400 ms is formatted as " 2.05,4" before the shortening. A buffer
// too small gives an empty text and 0, not a cut-off time.
int Taulun_Kelloaika_Tekstiksi(char* teksti, std::size_t koko, std::int32_t aika) {
  if (koko == 0) return 0;
  const int n = std::snprintf(teksti, koko, "%2d.%02d,%d", aika / 60000 % 60, aika / 1000 % 60, aika / 100 % 10);
  if (n < 0 || static_cast<std::size_t>(n) >= koko) {
    teksti[0] = '\0';
    return 0;
  }
  const int pituus = Poista_Etunollat_Ja_Pisteet(teksti, n);
  teksti[pituus] = '\0';
  return pituus;
}

// The sources are tried in order: race time, time since the group start, then the countdown. A
// result of 0 means that there is nothing to show, and Kellon_Tikitys then draws nothing.
int Taulun_Kellon_Teksti(char* teksti, std::size_t koko) {
  const Tulostaulu& t = videotaulu;
  if (koko == 0) return 0;
  teksti[0] = '\0';
  if (t.optiotB & TAULU_B_AIKA) return Aika_Tekstiksi(teksti, koko, sekunnin_kisaaika, '=');
  long long arvo = 0;
  if (ryhmalahdon_aika > 0) {
    arvo = static_cast<long long>(Lue_Kisakello('>')) - ryhmalahdon_aika;
  } else {
    // A countdown to the class's best time for the competitor on the course.
    const Kilpailija* k = Kilpailija_Paikassa(valittu_kilpailija.kilpailija);
    // The competitor must belong to the class on the board, and the class is checked before it is
    // used as an index to sarjat below.
    if (!k || valittu_kilpailija.sarja != t.sarja || !Sarja_Kelpaa(t.sarja)) return 0;
    // A competitor with a finish time has no countdown; EI_AIKAA counts as not finished.
    if (k->Finishtime > 0 && static_cast<std::int32_t>(k->Finishtime) != EI_AIKAA) return 0;
    long long juoksu = static_cast<long long>(Lue_Kisakello('>')) - k->Starttime + k->Penalty;
    if (sarjat[t.sarja].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT)
      juoksu += Laske_Sakkoaika(valittu_kilpailija.kilpailija, nullptr);
    // With a leader's time of 1500000 ms, a start at 600000, the clock at 2000000 and a penalty of
    // 60000, juoksu is 1460000 and 40000 ms remain. Once the leader's time is reached the value
    // drops below 1 and the text stays empty.
    arvo = static_cast<long long>(sarjat[t.sarja].Leader) - juoksu;
  }
  if (arvo < 1) return 0;
  return Taulun_Kelloaika_Tekstiksi(teksti, koko, Rajaa_Aikaan(arvo));
}

// A clock placed at 0,0 counts as having no place, and the setting itself is switched off, so
// Kello_Asetusten_Mukaan will not start it either.
void Kaynnista_Taulun_Kello() {
  Tulostaulu& t = videotaulu;
  if (t.optiotA & TAULU_A_KELLO_KAYNNISSA) return;
  if (t.Kellosara == 0 && t.Kellorivi == 0) {
    t.optiotA &= static_cast<std::uint8_t>(~TAULU_A_KELLO);
    return;
  }
  if ((t.optiotA & TAULU_A_KELLO) && IsWindow(t.ikkuna)) Kaynnista_Kello(t.ikkuna);
}

INT_PTR DlgVideotaulu(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa_Taulu(ikkuna); return TRUE;
    case WM_TIMER:
      if (wParam != TAULUN_KELLO) return FALSE;
      Kellon_Tikitys(ikkuna);
      return TRUE;
    // Capture keeps the mouse messages coming while the pointer is outside the board during a
    // drag.
    case WM_LBUTTONDOWN: SetCapture(ikkuna); return TRUE;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON) || GetCapture() != ikkuna) return FALSE;
      Siirra_Taulu(ikkuna, lParam);
      return TRUE;
    case WM_LBUTTONUP:
      if (GetCapture() == ikkuna) ReleaseCapture();
      // A click moves the focus to the board; it is handed back so that typing goes on in the
      // owner window.
      if (HWND omistaja = GetParent(ikkuna)) SetFocus(omistaja);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case TAULU_TAUSTA: Piirra_Taulun_Tausta(ikkuna); return TRUE;
        case TAULU_FONTTI: Valitse_Taulun_Fontti(ikkuna); return TRUE;
        case TAULU_KELLO: Kello_Asetusten_Mukaan(ikkuna); return TRUE;
        case TAULU_LUO_FONTTI: Luo_Taulun_Fontti(ikkuna); return TRUE;
        case IDOK:
        case IDCANCEL: Sulje_Taulu(ikkuna); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE: Sulje_Taulu(ikkuna); return TRUE;
    case WM_DESTROY:
      // The timer ends with the window; a handle kept elsewhere must not outlive it.
      if (GetCapture() == ikkuna) ReleaseCapture();
      videotaulu.optiotA &= static_cast<std::uint8_t>(~TAULU_A_KELLO_KAYNNISSA);
      if (videotaulu.ikkuna == ikkuna) {
        videotaulu.ikkuna = nullptr;
        // Closed by the operator too (Escape): the open buttons must not say it is open.
        Aseta_Avausnapit("Avaa taulu");
      }
      return FALSE;
    default: return FALSE;
  }
}

// The result of the dialog is the id of the button pressed; closing the window counts as IDCANCEL.
INT_PTR DlgTaulunSaataminen(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);  // the board kind
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(dialogi, LOWORD(wParam));
      return TRUE;
    case WM_CLOSE: EndDialog(dialogi, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

// Returns 1 when opened, 0 when a board is already open and -1 when the window could not be
// created.
int Avaa_Videotaulu(HWND omistaja) {
  Tulostaulu& t = videotaulu;
  if (IsWindow(t.ikkuna)) return 0;
  t.ikkuna = CreateDialog(GetModuleHandle(nullptr), "VIDEOTAULU", omistaja, DlgVideotaulu);
  if (!t.ikkuna) return -1;
  ShowWindow(t.ikkuna, SW_SHOW);
  // The background is drawn straight to the window and not in WM_PAINT, so the window has to be
  // shown first or the drawing would be lost.
  SendMessage(t.ikkuna, WM_COMMAND, TAULU_TAUSTA, 0);
  Aseta_Avausnapit("Sulje taulu");
  if (IsWindow(t.ohjausikkuna)) SendMessage(t.ohjausikkuna, WM_COMMAND, OHJAUS_NAYTA_VALINTA, 0);
  return 1;
}

// May be called with no board open. SendMessage returns only after the window has handled the
// close; the lines after it also clear a handle whose window is already gone.
void Sulje_Videotaulu() {
  Tulostaulu& t = videotaulu;
  if (IsWindow(t.ikkuna)) SendMessage(t.ikkuna, WM_CLOSE, 0, 0);
  t.ikkuna = nullptr;
  Aseta_Avausnapit("Avaa taulu");
}

// Returns the number of rows. A code missing from the table selects the first row.
int Tayta_Ammuntanayton_Valinnat(HWND lista, int koodi) {
  SendMessage(lista, CB_RESETCONTENT, 0, 0);
  WPARAM valittu = 0;
  int maara = 0;
  for (const auto& v : ammuntanayton_valinnat) {
    const LRESULT kohta = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.teksti));
    if (kohta >= 0) SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(kohta), v.koodi);
    if (v.koodi == koodi) valittu = static_cast<WPARAM>(maara);
    ++maara;
  }
  SendMessage(lista, CB_SETCURSEL, valittu, 0);
  return maara;
}

// Returns 1 when drawn, 0 when the file passed the checks but was not drawn, -1 when it cannot be
// opened and -2 when its header is not accepted. With a null dc or alue it only checks the file.
int Piirra_BMP_Kuva(HDC dc, const char* polku, const RECT* alue) {
  std::FILE* tiedosto = polku ? std::fopen(polku, "rb") : nullptr;
  if (!tiedosto) return -1;
  unsigned char otsake[14];
  unsigned char tiedot[40];
  const bool bm = std::fread(otsake, 1, sizeof otsake, tiedosto) == sizeof otsake && otsake[0] == 'B' &&
                  otsake[1] == 'M';
  const std::size_t luettu = bm ? std::fread(tiedot, 1, sizeof tiedot, tiedosto) : 0;
  long koko = -1;
  // If the length cannot be found, koko stays -1 and the offset check below rejects the file.
  if (bm && std::fseek(tiedosto, 0, SEEK_END) == 0) koko = std::ftell(tiedosto);
  std::fclose(tiedosto);
  if (!bm) return -2;
  // The header's lengths are checked before the picture is trusted.
  const std::uint32_t tietojen_koko = luettu >= 4 ? Luku32(tiedot) : 0;
  long long leveys = 0, korkeus = 0;
  // The 12-byte header has 16-bit dimensions; headers of 40 bytes or more have signed 32-bit ones.
  // The long long variables let even the smallest negative height be negated.
  if (tietojen_koko == 12 && luettu >= 12) {
    leveys = Luku16(tiedot + 4);
    korkeus = Luku16(tiedot + 6);
  } else if (tietojen_koko >= 40 && luettu == sizeof tiedot) {
    leveys = static_cast<std::int32_t>(Luku32(tiedot + 4));
    korkeus = static_cast<std::int32_t>(Luku32(tiedot + 8));
    if (korkeus < 0) korkeus = -korkeus;  // rows stored top-down
  } else {
    return -2;
  }
  const long long kuvan_alku = Luku32(otsake + 10);
  // The pixels must start after both headers and not past the end of the file: with a 40-byte
  // header the offset is at least 14 + 40 = 54.
  if (leveys < 1 || korkeus < 1 || leveys > KUVAN_SIVU_ENINTAAN || korkeus > KUVAN_SIVU_ENINTAAN ||
      kuvan_alku < 14 + static_cast<long long>(tietojen_koko) || kuvan_alku > koko)
    return -2;
  if (!dc || !alue) return 0;

  HBITMAP kuva = static_cast<HBITMAP>(LoadImage(nullptr, polku, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!kuva) return 0;
  HDC muisti = CreateCompatibleDC(dc);
  if (!muisti) {
    DeleteObject(kuva);
    return 0;
  }
  HGDIOBJ vanha = SelectObject(muisti, kuva);
  // The rectangle's own size: a band lower on the page is not stretched past it.
  StretchBlt(dc, alue->left, alue->top, alue->right - alue->left, alue->bottom - alue->top, muisti, 0, 0,
             static_cast<int>(leveys), static_cast<int>(korkeus), SRCCOPY);
  // The bitmap has to leave the memory context before it is deleted, since GDI does not delete one
  // that is still selected.
  SelectObject(muisti, vanha);
  DeleteDC(muisti);
  DeleteObject(kuva);
  return 1;
}

// The board is cleared even when the file cannot be opened; the result is then 0 rows.
int Piirra_Tekstitiedosto(HDC dc, const char* polku, COLORREF tausta, COLORREF teksti) {
  const Tulostaulu& t = videotaulu;
  RECT alue{};
  if (GetClientRect(t.ikkuna, &alue)) Tayta(dc, alue, tausta);
  HGDIOBJ vanha = t.fontti ? SelectObject(dc, t.fontti) : nullptr;
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, tausta);
  SetTextColor(dc, teksti);
  int rivit = 0;
  if (std::FILE* tiedosto = polku ? std::fopen(polku, "r") : nullptr) {
    char rivi[260];
    // Reading stops at tulosrivit rows. A line longer than 259 characters continues on the next
    // row, so one of 300 takes two rows, 259 and 41 characters.
    while (rivit < t.tulosrivit && std::fgets(rivi, sizeof rivi, tiedosto)) {
      int pituus = static_cast<int>(std::strlen(rivi));
      while (pituus > 0 && static_cast<unsigned char>(rivi[pituus - 1]) < 32) --pituus;
      // Rows are spaced by Rivikorkeus: with a height of 40 the third row is drawn at y = 80. A
      // blank line draws nothing but still takes its row.
      TextOut(dc, 0, rivit * t.Rivikorkeus, rivi, pituus);
      ++rivit;
    }
    std::fclose(tiedosto);
  }
  if (vanha) SelectObject(dc, vanha);
  return rivit;
}
