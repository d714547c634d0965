/*
 * Shows the program's network links in a small window and appends lines to three log files.
 * DlgYhteysmonitori takes a one-second timer, the posted YHTEYSMONITORI_PAIVITA command and the
 * menu commands, and redraws through Piirra, which fetches its rows from Yhteysmonitorin_Rivit.
 * Look and place live in the shared yhteysmonitorin_asetukset: Alusta fills them from the ini file
 * first, because the font and the row size are derived from them. Other threads reach the window
 * by reading its handle atomically and posting a message, so drawing stays with the window's own
 * thread. The logs stand apart from the window and share one mutex.
 */
#include "network/yhteysmonitori.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "network/lohkot.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "network/osoitteet.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/kirjasimet.h"
#include "timing/ajanotto.h"
#include "timing/kisakello.h"

HWND yhteysmonitori = nullptr;
Yhteysmonitorin_Asetukset yhteysmonitorin_asetukset;

namespace {

constexpr const char* VERKKO = "Network";
constexpr const char* OTSIKKO = "YhteysMonitori";
// The widest line the monitor can show, for the first size.
constexpr const char* MALLIRIVI = "--xMinun nimi[182:168:22:256:1440] (12000)  ";
constexpr const char* EI_YHTEYKSIA = "Ei yhteyksiä muualle";
// The log replay reads the lines back as the original platform wrote them.
constexpr const char* RIVINLOPPU = "\r\n";

constexpr const char* PINNAN_LUOKKA = "YhteysMonitoriPinta";

HFONT kirjasin = nullptr;

// Dialogs of the window layer keep no picture of their own: the lines are
// drawn on a child window that covers the dialog and hands it the mouse.
LRESULT Pinnan_Viestit(HWND pinta, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    // The message goes on unchanged, with coordinates relative to the child; the dialog takes the
    // position from GetCursorPos instead.
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return SendMessage(GetParent(pinta), viesti, wParam, lParam);
    // BeginPaint and EndPaint only mark the area as painted, since WM_PAINT would otherwise keep
    // coming. The rows come from Piirra, which draws through GetDC.
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      BeginPaint(pinta, &ps);
      EndPaint(pinta, &ps);
      return 0;
    }
    // Claims the background as erased, so that nothing wipes the rows between two drawings.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(pinta, viesti, wParam, lParam);
  }
}

// The class is registered once per process and the outcome is remembered, so a failed registration
// is not tried again. The identifier passed in the menu argument is what lets GetDlgItem find the
// child later; the size here is replaced by the first MoveWindow.
HWND Luo_Pinta(HWND dialogi) {
  static const bool rekisteroity = [] {
    WNDCLASSEX luokka{};
    luokka.cbSize = sizeof luokka;
    luokka.lpfnWndProc = Pinnan_Viestit;
    luokka.hInstance = GetModuleHandle(nullptr);
    luokka.lpszClassName = PINNAN_LUOKKA;
    return RegisterClassEx(&luokka) != 0;
  }();
  if (!rekisteroity) return nullptr;
  return CreateWindowEx(0, PINNAN_LUOKKA, "", WS_CHILD | WS_VISIBLE, 0, 0, 120, 16, dialogi,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(YHTEYSMONITORIN_PINTA)), GetModuleHandle(nullptr),
                        nullptr);
}

// Worker threads ask for a redraw while the user-interface thread opens and
// closes the window.
HWND Monitori() { return std::atomic_ref<HWND>(yhteysmonitori).load(); }
void Aseta_Monitori(HWND ikkuna) { std::atomic_ref<HWND>(yhteysmonitori).store(ikkuna); }

// Base 16 accepts the value with or without 0x. The default stands in for a missing key only: text
// that is no hex number reads as 0, black. The lowest byte is red, so 0x0000FF is pure red.
COLORREF Lue_Heksavari(const char* avain, const char* oletus) {
  char arvo[32];
  GetPrivateProfileString(VERKKO, avain, oletus, arvo, sizeof arvo, ini_polku);
  return static_cast<COLORREF>(std::strtoul(arvo, nullptr, 16));
}

// Point sizes the monitor accepts; the height in pixels is formed from it.
constexpr int MERKKI_ENINTAAN = 144;
// A size out of range is replaced, not clamped: 0 and 200 both become 9.
int Kelpaava_Merkkikoko(int koko) { return koko >= 1 && koko <= MERKKI_ENINTAAN ? koko : 9; }

// No screen reaches this far; a place beyond it is a damaged setting.
constexpr long PAIKKA_ENINTAAN = 32767;

// The digits are not padded, so 0x0000FF is stored as 0xFF, which Lue_Heksavari reads back as the
// same colour.
void Kirjoita_Heksavari(const char* avain, COLORREF vari) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "0x%X", static_cast<unsigned>(vari));
  Kirjoita_Asetus(VERKKO, avain, teksti);
}

// A peer's name as its thread left it: never read past the field.
void Kopioi_Nimi(char (&kohde)[64], const char (&nimi)[64]) {
  // At most 63 bytes are taken, which leaves the last place of kohde for the zero even when the
  // name has no terminator.
  const std::size_t n = strnlen(nimi, sizeof nimi - 1);
  std::memcpy(kohde, nimi, n);
  kohde[n] = '\0';
}

// ---- Lines and drawing ----------------------------------------------------------------------

void Mittaa_Rivit(HWND dialogi) {
  HDC dc = GetDC(dialogi);
  if (!dc) return;
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  SIZE koko{};
  // When measuring fails or gives no height, the previous width and row height stay, so a zero row
  // height cannot collapse the window.
  if (GetTextExtentPoint32(dc, MALLIRIVI, static_cast<int>(std::strlen(MALLIRIVI)), &koko) && koko.cy > 0) {
    yhteysmonitorin_asetukset.leveys = koko.cx;
    yhteysmonitorin_asetukset.rivikorkeus = koko.cy;
  }
  // The old font goes back before the release: a font still selected into a device context must
  // not be deleted, and kirjasin is deleted whenever it is replaced.
  SelectObject(dc, vanha);
  ReleaseDC(dialogi, dc);
}

void Luo_Monitorin_Kirjasin(HWND dialogi) {
  HDC dc = GetDC(dialogi);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(dialogi, dc);
  // A negative height asks for the character height without internal leading. 9 points at 96 dpi
  // give 9 * 96 / 72 = 12, passed as -12.
  const int korkeus = -(yhteysmonitorin_asetukset.koko * dpi / 72);
  int saatu = 0;
  HFONT uusi = Luo_Kirjasin(korkeus, &saatu, nullptr, yhteysmonitorin_asetukset.kirjasin);
  // The old font goes only when the new one exists, so a failed creation leaves the monitor
  // drawing with what it had. The rows are measured again either way.
  if (uusi) {
    if (kirjasin) DeleteObject(kirjasin);
    kirjasin = uusi;
  }
  Mittaa_Rivit(dialogi);
}

void Piirra(HWND dialogi) {
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  // The rows are copied once, so that measuring and drawing work on the same texts even if the
  // connections change in between.
  const int n = Yhteysmonitorin_Rivit(rivit);
  const Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  HDC dc = GetDC(dialogi);
  if (!dc) return;
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  int leveys = 0;
  for (int i = 0; i < n; ++i) {
    SIZE koko{};
    GetTextExtentPoint32(dc, rivit[i].teksti, static_cast<int>(std::strlen(rivit[i].teksti)), &koko);
    leveys = std::max(leveys, static_cast<int>(koko.cx));
  }
  SelectObject(dc, vanha);
  ReleaseDC(dialogi, dc);
  // Sized first: the rows are drawn into the window as it will be.
  const int korkeus = a.rivikorkeus * n;
  // The place comes from the settings, not from the window, so whatever moves the window must also
  // update vasen and yla. The 4 extra pixels are a margin of 2 on each side of the widest row,
  // matching the x of TextOut.
  MoveWindow(dialogi, a.vasen, a.yla, leveys + 4, korkeus, TRUE);
  HWND pinta = GetDlgItem(dialogi, YHTEYSMONITORIN_PINTA);
  MoveWindow(pinta, 0, 0, leveys + 4, korkeus, TRUE);
  // The surface's context is taken after the resize, so that its drawing area has the new size.
  dc = GetDC(pinta);
  if (!dc) return;
  vanha = SelectObject(dc, kirjasin);
  RECT alue{0, 0, leveys + 4, korkeus};
  HBRUSH sivellin = CreateSolidBrush(a.tausta);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  SetBkColor(dc, a.tausta);
  SetBkMode(dc, OPAQUE);
  for (int i = 0; i < n; ++i) {
    SetTextColor(dc, rivit[i].vari);
    TextOut(dc, 2, i * a.rivikorkeus, rivit[i].teksti, static_cast<int>(std::strlen(rivit[i].teksti)));
  }
  SelectObject(dc, vanha);
  ReleaseDC(pinta, dc);
}

// ---- Opening and closing --------------------------------------------------------------------

void Aseta_Alkupaikka() {
  Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  char paikka[64] = {};
  GetPrivateProfileString(VERKKO, "window", "", paikka, sizeof paikka, ini_polku);
  // A value under eleven characters counts as no saved place; "100,50, 220,98" has fourteen. The
  // window then starts 120 pixels left of the toolbar's right edge, level with its top, or at
  // 1000,200 when there is no toolbar.
  if (std::strlen(paikka) < 11) {
    RECT palkki{};
    if (IsWindow(tyokalurivi) && GetWindowRect(tyokalurivi, &palkki)) {
      a.vasen = palkki.right - 120;
      a.yla = palkki.top;
    } else {
      a.vasen = 1000;
      a.yla = 200;
    }
    a.leveys = 120;
    return;
  }
  // Numbers that sscanf cannot read stay 0. A blank in the format matches any run of blanks or
  // none, so it does not matter whether the leading one survived in the ini file.
  long luvut[4] = {};
  std::sscanf(paikka, " %ld,%ld, %ld,%ld ", &luvut[0], &luvut[1], &luvut[2], &luvut[3]);
  const auto kaukana = [](long v) { return v < -PAIKKA_ENINTAAN || v > PAIKKA_ENINTAAN; };
  // Tested while still long, before the narrowing to int; one number out of range discards all
  // four.
  if (std::any_of(std::begin(luvut), std::end(luvut), kaukana)) {
    a.vasen = 1000;
    a.yla = 200;
    return;
  }
  int vasen = static_cast<int>(luvut[0]), yla = static_cast<int>(luvut[1]);
  int oikea = static_cast<int>(luvut[2]), ala = static_cast<int>(luvut[3]);
  // The right and bottom edges serve this check only. The window's size is worked out from its
  // rows, so they are not kept.
  if (Tarkista_Toinen_Monitori(vasen, yla, oikea, ala) == 1) {
    vasen = 1000;
    yla = 200;
  }
  a.vasen = vasen;
  a.yla = yla;
}

void Tallenna_Paikka(HWND dialogi) {
  RECT r{};
  // Without a rectangle nothing is written, and the place saved earlier remains.
  if (!GetWindowRect(dialogi, &r)) return;
  // Negative edges are replaced before saving: a window whose left edge is at -30 is stored with 0
  // and reopens at the screen's edge. The text has the layout that Aseta_Alkupaikka scans.
  int vasen = std::max(0, static_cast<int>(r.left));
  int yla = std::max(0, static_cast<int>(r.top));
  int oikea = r.right < 0 ? 180 : static_cast<int>(r.right);
  int ala = r.bottom < 0 ? 60 : static_cast<int>(r.bottom);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", vasen, yla, oikea, ala);
  Kirjoita_Asetus(VERKKO, "window", teksti);
}

void Alusta(HWND dialogi) {
  // Stored already here, because CreateDialogParam returns the handle only after WM_INITDIALOG has
  // been handled, and redraw requests may come before that.
  Aseta_Monitori(dialogi);
  SetWindowText(dialogi, OTSIKKO);
  Luo_Pinta(dialogi);
  // The order matters from here on: the font needs the face and size just read, and the window's
  // size needs the row height measured with that font.
  Lue_Yhteysmonitorin_Asetukset();
  Aseta_Alkupaikka();
  Luo_Monitorin_Kirjasin(dialogi);
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  const int n = Yhteysmonitorin_Rivit(rivit);
  const Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  MoveWindow(dialogi, a.vasen, a.yla, a.leveys, a.rivikorkeus * n, TRUE);
  MoveWindow(GetDlgItem(dialogi, YHTEYSMONITORIN_PINTA), 0, 0, a.leveys, a.rivikorkeus * n, TRUE);
  // Message counts grow without any redraw request, so the timer brings them up to date once a
  // second.
  SetTimer(dialogi, YHTEYSMONITORIN_AJASTIN, 1000, nullptr);
  // The monitor is only looked at; the keyboard goes back to the main window.
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
}

// Runs on WM_DESTROY, while the window still has a rectangle to save.
void Lopeta(HWND dialogi) {
  KillTimer(dialogi, YHTEYSMONITORIN_AJASTIN);
  if (kirjasin) DeleteObject(kirjasin);
  // Cleared so that the next opening does not delete the same font again.
  kirjasin = nullptr;
  Tallenna_Paikka(dialogi);
  // The handle is cleared only if it still names this window, so a monitor opened since keeps its
  // own.
  if (Monitori() == dialogi) Aseta_Monitori(nullptr);
}

void Valitse_Kirjasin_Valikosta(HWND dialogi) {
  Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  char laji[LF_FACESIZE] = {};
  // The chooser's buffer holds LF_FACESIZE characters and the setting 64, so a longer face name is
  // cut. The zero at the end comes from the initialiser.
  std::memcpy(laji, a.kirjasin, strnlen(a.kirjasin, sizeof laji - 1));
  int koko = a.koko;
  HFONT uusi = Valitse_Kirjasin(nullptr, &koko, nullptr, laji);
  // Without a new font nothing has been changed yet: font, face and size all stay.
  if (!uusi) return;
  if (kirjasin) DeleteObject(kirjasin);
  kirjasin = uusi;
  std::snprintf(a.kirjasin, sizeof a.kirjasin, "%s", laji);
  // The chooser gives the height in pixels; the setting keeps points.
  HDC dc = GetDC(dialogi);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(dialogi, dc);
  // Adding half the dpi rounds to the nearest point: 13 pixels at 96 dpi give (936 + 48) / 96 =
  // 10. A height of 0 gives 0 points, and the old size is kept.
  const int pisteet = (std::abs(koko) * 72 + dpi / 2) / dpi;
  if (pisteet > 0) a.koko = pisteet;
  Mittaa_Rivit(dialogi);
  Piirra(dialogi);
}

void Valitse_Vari_Valikosta(HWND dialogi, COLORREF& vari) {
  // Changes the setting itself through the reference, in memory only; the ini file gets it from
  // NETLOG_MUISTA or NETLOG_SULJE.
  vari = Valitse_Vari(dialogi, vari);
  Piirra(dialogi);
}

// ---- Logs -----------------------------------------------------------------------------------

// One line of any thread goes out whole: one lock for the three logs, and
// the line is formed before the file is opened.
std::mutex lokilukko;

bool Lisaa_Riviksi(const char* polku, const std::string& rivi) {
  std::lock_guard<std::mutex> lukko(lokilukko);
  // Binary mode keeps the line ending as it is on every platform; append mode creates a missing
  // file and writes at its end.
  FILE* f = std::fopen(polku, "ab");
  if (!f) return false;
  std::fwrite(rivi.data(), 1, rivi.size(), f);
  std::fclose(f);
  return true;
}

// The PC's local time now, through the competition clock (whose reading
// tests can replace).
SYSTEMTIME Paikallisaika_Nyt() {
  Lue_Kisakello('@');
  return Kisakellon_Paikallisaika();
}

int Kirjaa_Tapahtumalokiin(const char* nimi, const char* teksti) {
  const SYSTEMTIME t = Paikallisaika_Nyt();
  char alku[64];
  std::snprintf(alku, sizeof alku, "%04d-%02d-%02d %02d:%02d:%02d,%03d  ", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds);
  std::string rivi = alku;
  rivi += teksti ? teksti : "";
  rivi += RIVINLOPPU;
  // Nothing is put between the folder and the name, so kansio has to end with its own separator.
  const std::string polku = std::string(kansio) + nimi;
  return Lisaa_Riviksi(polku.c_str(), rivi) ? 1 : 0;
}

// Each label is five characters wide, which keeps the text after it in one column. Kinds without a
// case of their own, such as 2, 3 and 8, are labelled Jatko.
const char* Dumppilaji(int laji) {
  switch (laji) {
    case 0: return "Tila ";
    case 1: return "Query";
    case 4: case 7: return "Uusi ";
    case 5: case 6: return "Vanha";
    case 9: return "Gate ";
    case 10: return "Luku ";
    default: return "Jatko";
  }
}

}  // namespace

// ---- Settings -------------------------------------------------------------------------------

void Lue_Yhteysmonitorin_Asetukset() {
  Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  // Only the look is read here; the place comes from Aseta_Alkupaikka and the row size from
  // Mittaa_Rivit.
  GetPrivateProfileString(VERKKO, "FONT", "MS Shell Dlg", a.kirjasin, sizeof a.kirjasin, ini_polku);
  a.koko = Kelpaava_Merkkikoko(Lue_Asetusluku(VERKKO, "Merkki", 9));
  a.teksti = Lue_Heksavari("Teksti", "0x000000");
  a.tausta = Lue_Heksavari("Tausta", "0xF0F0F0");
  a.kteksti = Lue_Heksavari("KTeksti", "0x909090");
  a.hteksti = Lue_Heksavari("HTeksti", "0x0000FF");
}

void Tallenna_Yhteysmonitorin_Ulkoasu() {
  const Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  Kirjoita_Asetus(VERKKO, "FONT", a.kirjasin);
  // Stored in points, so the size carries over to a screen with another dpi.
  Kirjoita_Asetusluku(VERKKO, "Merkki", a.koko);
  Kirjoita_Heksavari("Teksti", a.teksti);
  Kirjoita_Heksavari("Tausta", a.tausta);
  Kirjoita_Heksavari("KTeksti", a.kteksti);
  Kirjoita_Heksavari("HTeksti", a.hteksti);
}

// ---- Lines ----------------------------------------------------------------------------------

int Yhteysmonitorin_Rivit(Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA]) {
  const Yhteysmonitorin_Asetukset& a = yhteysmonitorin_asetukset;
  int n = 0;
  char nimi[64];
  char osoite[INET_ADDRSTRLEN];
  // Display only: the entries are read without their locks.
  for (Lahetysyhteys& y : lahetysyhteydet) {
    if (y.soketti.load() == INVALID_SOCKET) continue;
    Kopioi_Nimi(nimi, y.nimi);
    Pisteosoitteeksi(y.osoite, osoite);
    const int lohkoja = std::atomic_ref<std::int32_t>(y.lohkolaskuri).load(std::memory_order_relaxed);
    // Both formats take the same four arguments, so a change to one must be made to the other.
    std::snprintf(rivit[n].teksti, sizeof rivit[n].teksti, y.vain_omat ? "--> %s[%s:%d] (%d)" : "==> %s[%s:%d] (%d)",
                  nimi, osoite, y.portti, lohkoja);
    rivit[n++].vari = a.teksti;
  }
  for (Vastaanottoyhteys& y : vastaanottoyhteydet) {
    if (y.soketti.load() == INVALID_SOCKET) continue;
    Kopioi_Nimi(nimi, y.nimi);
    Pisteosoitteeksi(y.osoite.load(), osoite);
    std::snprintf(rivit[n].teksti, sizeof rivit[n].teksti, "<-- %s[%s] (%u)", nimi, osoite,
                  static_cast<unsigned>(y.sanomia.load()));
    rivit[n++].vari = y.valvontoja.load() >= 1 ? a.hteksti : a.kteksti;
  }
  // Tested before the key row is added, so the note depends on links alone and may be followed by
  // the key row. It also guarantees at least one row, which keeps the window from having no
  // height.
  if (n == 0) {
    std::snprintf(rivit[0].teksti, sizeof rivit[0].teksti, "%s", EI_YHTEYKSIA);
    rivit[n++].vari = a.hteksti;
  }
  // Whether blocks are keyed: always while a key is set, and while the
  // listener runs either way.
  const bool kuunnellaan = kuuntelija.saie.load() != INVALID_HANDLE_VALUE;
  if ((Verkkoavain_Kaytossa() || kuunnellaan) && n < YHTEYSMONITORIN_RIVEJA) {
    std::snprintf(rivit[n].teksti, sizeof rivit[n].teksti, "Verkkoavain: %s",
                  Verkkoavain_Kaytossa() ? "käytössä" : "ei käytössä");
    // No key shows in the warning colour, and this happens only while the listener runs; with
    // neither key nor listener the row is left out.
    rivit[n++].vari = Verkkoavain_Kaytossa() ? a.teksti : a.hteksti;
  }
  // Said plainly: without a Sallitut key anyone on these networks gets in.
  if (kuunnellaan && n < YHTEYSMONITORIN_RIVEJA) {
    const std::string avoimet = Avoimet_Aliverkot();
    if (!avoimet.empty()) {
      std::snprintf(rivit[n].teksti, sizeof rivit[n].teksti, "Kuuntelu avoin koko aliverkolle %s", avoimet.c_str());
      rivit[n++].vari = a.hteksti;
    }
  }
  return n;
}

// ---- The window -----------------------------------------------------------------------------

void Paivita_Yhteysmonitori() {
  // Read once, so that the test and the post use the same handle even if the window is closed in
  // between. Posting does not wait for the drawing.
  HWND ikkuna = Monitori();
  // A null handle would post to the thread, not to a window.
  if (ikkuna != nullptr && IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, YHTEYSMONITORI_PAIVITA, 0);
}

LRESULT CmdYhteydetTyoasemiin(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  HWND auki = Monitori();
  // Works as a switch: an open monitor is closed, a closed one is opened. A nonzero lParam can
  // only close.
  if (auki != nullptr && IsWindow(auki)) {
    // Destroying sends WM_DESTROY, so Lopeta has saved the place before this call returns.
    DestroyWindow(auki);
    Aseta_Monitori(nullptr);
  } else if (lParam == 0) {
    HWND uusi = CreateDialogParam(GetModuleHandle(nullptr), "KELLO", ikkuna, DlgYhteysmonitori, 0);
    Aseta_Monitori(uusi);
  }
  return 0;
}

INT_PTR DlgYhteysmonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      // Drawn once more when the window is on screen.
      Piirra(dialogi);
      PostMessage(dialogi, WM_COMMAND, YHTEYSMONITORI_PAIVITA, 0);
      // FALSE stops the dialog manager from moving the focus to the dialog after Alusta gave it to
      // the main window.
      return FALSE;
    case WM_TIMER:
      if (wParam == YHTEYSMONITORIN_AJASTIN) Piirra(dialogi);
      return TRUE;
    case WM_LBUTTONDOWN:
      // The window is small and the pointer easily leaves it during a drag; capture keeps the
      // moves and the button release coming here.
      SetCapture(dialogi);
      return TRUE;
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) {
        POINT p{};
        GetCursorPos(&p);
        // Kept in the settings because Piirra moves the window to them; otherwise the next timer
        // tick would throw it back to where the drag began.
        yhteysmonitorin_asetukset.vasen = p.x;
        yhteysmonitorin_asetukset.yla = p.y;
        RECT r{};
        GetWindowRect(dialogi, &r);
        MoveWindow(dialogi, p.x, p.y, r.right - r.left, r.bottom - r.top, TRUE);
      }
      return TRUE;
    case WM_LBUTTONUP:
      ReleaseCapture();
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      return TRUE;
    case WM_RBUTTONUP: {
      POINT p{};
      GetCursorPos(&p);
      // A command lies between 40066, the smallest menu identifier, and 0xFFFF, the most that
      // LOWORD leaves of wParam.
      const int komento = Nayta_Verkkolokivalikko(dialogi, p);
      // Nothing chosen gives the last error, which must not pass for a command.
      if (komento >= NETLOG_FONTTI && komento <= 0xFFFF)
        SendMessage(dialogi, WM_COMMAND, static_cast<WPARAM>(komento), 0);
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    // The ways of closing all end here, so the clean-up is written once.
    case WM_DESTROY:
      Lopeta(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case YHTEYSMONITORI_PAIVITA: Piirra(dialogi); return TRUE;
        case YHTEYSMONITORI_KIRJASIN:
          Luo_Monitorin_Kirjasin(dialogi);
          Piirra(dialogi);
          return TRUE;
        case NETLOG_FONTTI: Valitse_Kirjasin_Valikosta(dialogi); return TRUE;
        case NETLOG_TAUSTA: Valitse_Vari_Valikosta(dialogi, yhteysmonitorin_asetukset.tausta); return TRUE;
        case NETLOG_LAHTEVAT: Valitse_Vari_Valikosta(dialogi, yhteysmonitorin_asetukset.teksti); return TRUE;
        case NETLOG_NORMITEKSTI: Valitse_Vari_Valikosta(dialogi, yhteysmonitorin_asetukset.kteksti); return TRUE;
        case NETLOG_ODOTUSTEKSTI: Valitse_Vari_Valikosta(dialogi, yhteysmonitorin_asetukset.hteksti); return TRUE;
        case NETLOG_MUISTA:
          // Keeps the look and the place without closing.
          Tallenna_Yhteysmonitorin_Ulkoasu();
          Tallenna_Paikka(dialogi);
          return TRUE;
        // The look is saved here, the place by Lopeta.
        case NETLOG_SULJE:
          Tallenna_Yhteysmonitorin_Ulkoasu();
          DestroyWindow(dialogi);
          return TRUE;
        // Closes without saving the look: colours and font chosen since the last save are lost, as
        // the next opening reads the ini file again. The place is still saved.
        case IDOK:
        case IDCANCEL: DestroyWindow(dialogi); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int Nayta_Verkkolokivalikko(HWND omistaja, POINT piste) {
  HMENU valikko = LoadMenu(GetModuleHandle(nullptr), "NETLOGMENU");
  if (!valikko) return static_cast<int>(GetLastError());
  HMENU valinnat = GetSubMenu(valikko, 0);
  // TPM_RETURNCMD makes the call return the chosen identifier instead of sending it to the owner,
  // so the caller decides what to do with it.
  const int komento = valinnat ? TrackPopupMenu(valinnat, TPM_RIGHTBUTTON | TPM_RETURNCMD, piste.x, piste.y, 0,
                                                omistaja, nullptr)
                               : 0;
  DestroyMenu(valikko);
  return komento > 0 ? komento : static_cast<int>(GetLastError());
}

HFONT Luo_Kirjasin(int korkeus, int* saatu_korkeus, const int* paksuus, const char* kirjasinlaji) {
  int p = FW_NORMAL;
  if (paksuus && (*paksuus == 1 || *paksuus == FW_BOLD)) p = FW_BOLD;
  HFONT uusi = Luo_Tasavali_Kirjasin(korkeus, 0, p, kirjasinlaji ? kirjasinlaji : "");
  // The system may pick a font of another height than the one asked for, so the real height is
  // measured. If that fails, saatu_korkeus keeps its old value.
  if (uusi && saatu_korkeus) {
    HDC dc = GetDC(nullptr);
    TEXTMETRIC tm{};
    if (dc) {
      HGDIOBJ vanha = SelectObject(dc, uusi);
      if (GetTextMetrics(dc, &tm)) *saatu_korkeus = tm.tmHeight;
      SelectObject(dc, vanha);
      ReleaseDC(nullptr, dc);
    }
  }
  return uusi;
}

// ---- Logs -----------------------------------------------------------------------------------

int Kirjaa_Verkkotapahtuma(const char* teksti) { return Kirjaa_Tapahtumalokiin("Verkkotapahtumat.log", teksti); }

int Kirjaa_Saatu_Tapahtuma(const char* teksti) { return Kirjaa_Tapahtumalokiin("Saaduttapahtumat.log", teksti); }

int Kirjaa_Dumppiloki(std::int16_t portti, const char* teksti, int laji) {
  const SYSTEMTIME nyt = Paikallisaika_Nyt();
  char polku[MAX_PATH + 40];
  if (Laitelokin_Polku(polku, sizeof polku, "dump_loki", nyt) < 0) return -1;
  // The port is used as an index only when it is inside the table; any other port is logged with a
  // count of 0.
  const unsigned sanomia = portti >= 0 && portti < KELLOLAITTEITA
                               ? kellolaitteet[portti].sanomia.load()
                               : 0u;
  char alku[96];
  // Kind 1 on port 2 after 12 messages gives "09:05:03,007 1: Query(12/2):" and then the text.
  std::snprintf(alku, sizeof alku, "%02d:%02d:%02d,%03d %d: %s(%u/%d):", nyt.wHour, nyt.wMinute, nyt.wSecond,
                nyt.wMilliseconds, laji, Dumppilaji(laji), sanomia, static_cast<int>(portti));
  std::string rivi = alku;
  rivi += teksti ? teksti : "";
  rivi += RIVINLOPPU;
  // Success is 0 here, unlike the two event logs, where it is 1.
  return Lisaa_Riviksi(polku, rivi) ? 0 : -1;
}
