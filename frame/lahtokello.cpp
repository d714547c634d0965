/*
 * Counts down to the next competitor's start in a display window and, at set moments before it,
 * plays sounds and opens start gates through a serial port. Lahtokellon_Sekunti takes the
 * competition time, chooses the starter and posts the second to be shown; the display stores it,
 * starts what falls due and redraws. A settings dialog edits the same shared settings, which are
 * kept in the ini file. The display reports its moves and its closing to that dialog by WM_COMMAND
 * messages. Settings must be loaded before a display is opened, because its creation uses them at
 * once.
 */
#include "frame/lahtokello.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "devices/lukijat.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/ajanotto.h"
#include "timing/kisakello.h"

// One set of settings shared by the display, the dialog and the per-second step. A dragged window
// or a chosen font changes it at once, while new colours and typed positions wait in the dialog
// until Ota_Kayttoon.
Lahtokelloasetukset lahtokelloasetukset;
HWND lahtokelloasetusikkuna = nullptr;
// Slot of the starter being counted to, or -1 for none. The slot may be emptied while it is shown,
// so the code looks it up again through Lahtija instead of keeping a pointer.
int lahtokellon_lahtija = -1;
// The time last shown, in milliseconds of the day, not the running clock. After opening it moves
// when the display handles LAHTOKELLO_AIKA, so the previous value is there to detect a skipped
// second.
std::int32_t lahtokellon_aika = 0;

namespace {

const char* const OSIO = "Lähtökello";
// Gate numbers run from 0 to 31, one bit each in the settings; larger numbers are dropped wherever
// a gate text is read.
constexpr int PORTTEJA = 32;
constexpr int KOMENTO_START = 40080;
constexpr std::int32_t EI_LAHTIJAA = 120000;  // shown as 02:00

// A voice or a gate command goes once for a starter; a repaint or a second
// 370 in the same second must not repeat it.
struct Tehty {
  // No competitor has slot -1, so a fresh mark matches nobody.
  int karsina = -1;
  std::uint32_t lahto = 0;
  // Both slot and start time must match: if the start time of the shown starter is corrected, the
  // mark no longer holds and the voices and gates work again for the new time.
  bool On(int k, std::uint32_t l) const { return karsina == k && lahto == l; }
  void Aseta(int k, std::uint32_t l) {
    karsina = k;
    lahto = l;
  }
};
// Three separate marks, because the ready voice, the go voice and the gate timer fall due at
// different moments of the same countdown.
Tehty valmius_soitettu, nyt_soitettu, portit_ajastettu;

// Which position button of the dialog waits for a click.
enum class Paikanotto { Ei, Numero, Nimi, Kello };
Paikanotto paikanotto = Paikanotto::Ei;
// Working copies of the three colours. The pickers and the samples of the dialog use these, and
// the display keeps its old colours until Ota_Kayttoon copies them over.
COLORREF tyo_lahtovari = 0, tyo_taustavari = 0, tyo_tekstivari = 0;
bool taytetaan = false;  // the dialog fills its fields: no edit counts as a change
bool siirretaan = false;  // the display follows the mouse

Lahtokelloasetukset& A() { return lahtokelloasetukset; }

// Fonts of absurd sizes are not asked of the system; the product of two
// settings may not fit 32 bits.
int Rajaa_Korkeus(long long korkeus) { return static_cast<int>(std::clamp(korkeus, -4000LL, 4000LL)); }

// A place typed or read from the file is kept to what a screen can show: a
// window of absurd size takes more memory than there is to draw it, and
// coordinates near the ends of an int overflow when the text is placed.
constexpr int KOORDINAATTI_ENINTAAN = 16000;
// Largest distance between opposite edges, in either direction, so an edge given in the wrong
// order is limited too.
constexpr int IKKUNA_ENINTAAN = 8000;
constexpr int TEKSTIPAIKKA_ENINTAAN = 4000;
// The left and top edges are limited first, since the right and bottom are limited relative to
// them and the sums must not overflow. With left 0 and right 20000 the right edge becomes 8000;
// with left 20000 the left becomes 16000 and the right may lie from 8000 to 24000.
void Rajaa_Paikat(Lahtokelloasetukset& a) {
  for (int* k : {&a.vasen, &a.yla}) *k = std::clamp(*k, -KOORDINAATTI_ENINTAAN, KOORDINAATTI_ENINTAAN);
  a.oikea = std::clamp(a.oikea, a.vasen - IKKUNA_ENINTAAN, a.vasen + IKKUNA_ENINTAAN);
  a.ala = std::clamp(a.ala, a.yla - IKKUNA_ENINTAAN, a.yla + IKKUNA_ENINTAAN);
  for (int* k : {&a.kello_x, &a.kello_y, &a.numero_x, &a.numero_y, &a.nimi_x, &a.nimi_y})
    *k = std::clamp(*k, -TEKSTIPAIKKA_ENINTAAN, TEKSTIPAIKKA_ENINTAAN);
}

// Gate numbers separated by commas, full stops and blanks, in text order.
void Lue_Porttinumerot(const char* teksti, const std::function<void(int)>& kullekin) {
  const char* p = teksti;
  while (p && *p) {
    // Whatever is not a digit only separates, so a minus sign is passed over and "-3" gives 3. A
    // null or empty text calls nothing.
    if (*p >= '0' && *p <= '9') {
      long luku = 0;
      while (*p >= '0' && *p <= '9') {
        // Digits are still consumed once the number is large, but no longer added: the value stays
        // at 999999 at most and cannot wrap round into a valid gate number.
        if (luku < 100000) luku = luku * 10 + (*p - '0');
        ++p;
      }
      kullekin(static_cast<int>(luku));
    } else {
      ++p;
    }
  }
}

// Replaces the whole set: the old bits are cleared first, so an empty text leaves no gates.
// Repeated numbers set the same bit, and the text written back is in ascending order whatever the
// order typed.
void Lue_Porttijoukko(const char* teksti) {
  std::memset(A().portit, 0, sizeof A().portit);
  Lue_Porttinumerot(teksti, [](int portti) {
    if (portti < PORTTEJA) Aseta_Bitti(A().portit, portti);
  });
}

// "5,12" from the bitset; with pilkku_loppuun a comma after each ("5,12,").
void Portit_Tekstiksi(char* teksti, std::size_t koko, bool pilkku_loppuun) {
  std::size_t n = 0;
  teksti[0] = 0;
  for (int i = 0; i < PORTTEJA; ++i) {
    if (!Testaa_Bitti(A().portit, i)) continue;
    const int k = std::snprintf(teksti + n, koko - n, "%d,", i);
    // Stops when the next number does not fit. All 32 gates take 10 * 2 + 22 * 3 = 86 characters
    // with their commas, so the callers' buffers of 97 and 300 hold the full set.
    if (k < 0 || static_cast<std::size_t>(k) >= koko - n) break;
    n += static_cast<std::size_t>(k);
  }
  // Overwrites the last comma; with no gates there is none, and n - 1 would point before the
  // buffer.
  if (!pilkku_loppuun && n > 0) teksti[n - 1] = 0;
}

// x and y of a position key: parts split at commas, semicolons and blanks; a
// missing part keeps the old value, a missing key gives the default.
void Lue_Paikka(const char* avain, const char* oletus, int& x, int& y) {
  char teksti[64];
  GetPrivateProfileString(OSIO, avain, oletus, teksti, sizeof teksti, ini_polku);
  char* sanat[2] = {nullptr, nullptr};
  const int n = Pilko_Teksti(sanat, teksti, ",; ", 2);
  if (n >= 1 && sanat[0]) x = std::atoi(sanat[0]);
  if (n >= 2 && sanat[1]) y = std::atoi(sanat[1]);
}

// Base 0 lets strtoul accept the "0x" form that Kirjoita_Vari writes. A COLORREF has red in its
// lowest byte, so 0x00FFFF is red and green together, that is yellow.
COLORREF Lue_Vari(const char* avain, const char* oletus) {
  char teksti[32];
  GetPrivateProfileString(OSIO, avain, oletus, teksti, sizeof teksti, ini_polku);
  return static_cast<COLORREF>(std::strtoul(teksti, nullptr, 0));
}

BOOL Kirjoita(const char* avain, const char* arvo) { return WritePrivateProfileString(OSIO, avain, arvo, ini_polku); }
BOOL Kirjoita_Luku(const char* avain, int arvo) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", arvo);
  return Kirjoita(avain, t);
}
// Written as "10, 500", a form that Lue_Paikka splits back into the two numbers.
BOOL Kirjoita_Paikka(const char* avain, int x, int y) {
  char t[32];
  std::snprintf(t, sizeof t, "%d, %d", x, y);
  return Kirjoita(avain, t);
}
BOOL Kirjoita_Vari(const char* avain, COLORREF vari) {
  char t[16];
  std::snprintf(t, sizeof t, "0x%06X", static_cast<unsigned>(vari));
  return Kirjoita(avain, t);
}

// The one gate to the competitor data here: a negative slot, a slot without a record and a record
// with a class below 1 all give null, so callers test one thing. The pointer is used at once and
// not stored.
Kilpailija* Lahtija(int karsina) {
  Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  return k && k->ClassID >= 1 ? k : nullptr;
}

// The class number is checked before it indexes sarjat. For a pursuit start the ready voice and
// the colour of the permitted start are left out.
bool Takaa_Ajo(const Kilpailija& k) {
  return Sarja_Kelpaa(k.ClassID) && sarjat[k.ClassID].Sporttype_Discipline == ALALAJI_TAKAA_AJO;
}

// An empty path, or one starting with a blank or control character, means silence. The cast keeps
// letters above 127 from turning negative and being taken for blanks. SND_ASYNC returns at once,
// so the countdown does not wait for the sound.
void Soita(const char* polku) {
  if (static_cast<unsigned char>(polku[0]) > ' ') PlaySoundA(polku, nullptr, SND_ASYNC | SND_FILENAME);
}

// Writes one character per set gate to the first running port of the model.
void Kirjoita_Porteille(int malli, bool avaa) {
  for (int i = 0; i < PORTTEJA; ++i) {
    if (!Testaa_Bitti(A().portit, i)) continue;
    char numero[16];
    std::snprintf(numero, sizeof numero, "%d", i);
    Kirjoita_Mallin_Porttiin(avaa ? numero : "0", 1, malli);
  }
}

// The display also calls this while being destroyed, when the main window may already be gone;
// hence the check. The command number stays the same, so the one menu item both starts and stops.
void Nimea_Valikko(const char* teksti) {
  HMENU valikko = IsWindow(paaikkuna) ? GetMenu(paaikkuna) : nullptr;
  if (valikko) ModifyMenu(valikko, KOMENTO_START, MF_BYCOMMAND | MF_STRING, KOMENTO_START, teksti);
}

// Reads the window's screen rectangle into the settings. If the call fails, the old place stays.
void Ota_Paikka(HWND naytto) {
  RECT r{};
  if (!GetWindowRect(naytto, &r)) return;
  A().vasen = r.left;
  A().yla = r.top;
  A().oikea = r.right;
  A().ala = r.bottom;
}

// SendMessage returns after the dialog has handled the message, and the dialog then reads the
// shared settings; the caller must therefore store a new place before telling of it.
void Kerro_Dialogille(WORD viesti) {
  if (IsWindow(lahtokelloasetusikkuna)) SendMessage(lahtokelloasetusikkuna, WM_COMMAND, viesti, 0);
}

// A start of a later day is kept above one day, while the competition clock
// begins again from 0 at midnight: a start lies at its time of day nearest
// the clock, so that over midnight the countdown goes on and a starter of
// the evening before is not taken again.
constexpr long long VUOROKAUSI = 86400000;
// Milliseconds to the start, negative after it, from -43200000 up to but not including 43200000.
// Start 86405000 (five seconds past midnight on the next day) with clock 86395000 gives 10000;
// when the clock has gone over to 2000, the difference 86403000 leaves 3000. A start more than
// half a day ahead therefore counts as passed.
long long Ennen_Lahtoa(std::uint32_t lahto, long long aika) {
  long long d = (static_cast<long long>(lahto) - aika) % VUOROKAUSI;
  if (d < -VUOROKAUSI / 2) d += VUOROKAUSI;
  if (d >= VUOROKAUSI / 2) d -= VUOROKAUSI;
  return d;
}

// The one-second timer may come a little early or late and skip a second;
// what the skipped second would have started happens in the next one. A
// longer jump (the clock set) starts nothing it passed over.
constexpr std::int32_t OHITUS_ENINTAAN = 2000;

// Whether the shown time reached the moment the given time before the start:
// told exactly, or passed over since the time shown before.
bool Kohdalla(std::uint32_t lahto, long long ennen, std::int32_t edellinen, std::int32_t nyt) {
  const long long d_nyt = Ennen_Lahtoa(lahto, nyt);
  const long long d_ennen = Ennen_Lahtoa(lahto, edellinen);
  if (d_nyt == ennen) return true;
  return d_ennen - d_nyt <= OHITUS_ENINTAAN && d_nyt < ennen && ennen < d_ennen;
}

// What the shown second starts: the voices and the gate timer, once per
// starter; edellinen is the time shown before.
void Sekunnin_Tapahtumat(HWND naytto, std::int32_t edellinen) {
  const Kilpailija* k = Lahtija(lahtokellon_lahtija);
  if (!k) return;
  const std::uint32_t lahto = k->Starttime;
  const std::int32_t nyt = lahtokellon_aika;
  const bool takaa_ajo = Takaa_Ajo(*k);
  // The mark is set before the sound starts, and the second is then spent for this starter even
  // when the sound path is empty.
  if (Kohdalla(lahto, 5000, edellinen, nyt) && !takaa_ajo && !valmius_soitettu.On(lahtokellon_lahtija, k->Starttime)) {
    valmius_soitettu.Aseta(lahtokellon_lahtija, k->Starttime);
    Soita(A().valmius);
  }
  if (Kohdalla(lahto, 0, edellinen, nyt) && !nyt_soitettu.On(lahtokellon_lahtija, k->Starttime)) {
    nyt_soitettu.Aseta(lahtokellon_lahtija, k->Starttime);
    Soita(A().nyt);
  }
  // The gates are timed from one second before the start, because the display moves by whole
  // seconds while the delay is in milliseconds. A delay of 825 told exactly at 1000 opens them 175
  // ms before the start.
  if (Kohdalla(lahto, 1000, edellinen, nyt) && A().porttiohjaus &&
      !portit_ajastettu.On(lahtokellon_lahtija, k->Starttime)) {
    portit_ajastettu.Aseta(lahtokellon_lahtija, k->Starttime);
    // Late by the skipped second: the gates open the sooner, at once at the start.
    const long long myohassa = 1000 - Ennen_Lahtoa(lahto, nyt);
    // If the second at 1000 was skipped and the display is already at 0, the lateness is 1000 and
    // 825 - 1000 is negative; the lower limit of 1 below turns that into the shortest wait.
    const long long viive = A().viive - (myohassa > 0 ? myohassa : 0);
    SetTimer(naytto, LAHTOKELLON_PORTTIAJASTIN, static_cast<UINT>(std::max(viive, 1LL)), nullptr);
  }
}

// Time to the current starter's start, or two minutes without one.
long long Jaljella() {
  const Kilpailija* k = Lahtija(lahtokellon_lahtija);
  return k ? Ennen_Lahtoa(k->Starttime, lahtokellon_aika) : EI_LAHTIJAA;
}

// The time left is limited to 32 bits before the cast. Painting and Lahtokellon_Laskuri both use
// this, so the window and other users of the text agree.
void Laskurin_Teksti(char* teksti, std::size_t koko) {
  Kesto_Tekstiksi(teksti, koko, static_cast<std::int32_t>(std::clamp(Jaljella(), -2147483647LL, 2147483647LL)));
}

// Makes the font, draws and deletes it on each call. The old font must be selected back first,
// since a font still selected into a device context is not to be deleted.
void Piirra_Teksti(HDC dc, long long korkeus, int x, int y, const char* teksti) {
  HFONT kirjasin = Luo_Vaihtuvavali_Kirjasin(Rajaa_Korkeus(korkeus), 0, A().paksuus, A().kirjasinlaji);
  if (!kirjasin || kirjasin == KIRJASIN_VIRHE) return;
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  TextOut(dc, x, y, teksti, static_cast<int>(std::strlen(teksti)));
  SelectObject(dc, vanha);
  DeleteObject(kirjasin);
}

// Paints the whole client area from the shared state, so it can be called at any time. The record
// is looked up again here: without a starter the counter shows two minutes and the number and name
// lines are left out.
void Piirra_Naytto(HWND naytto, HDC dc) {
  const Kilpailija* k = Lahtija(lahtokellon_lahtija);
  const long long d = Jaljella();
  const bool takaa_ajo = k && Takaa_Ajo(*k);
  char laskuri[20];
  Laskurin_Teksti(laskuri, sizeof laskuri);
  RECT alue{};
  GetClientRect(naytto, &alue);
  // Fisraja is the limit in milliseconds from which the start is permitted. The colour stays after
  // the start as well, because the time left is then negative, until the next starter is taken.
  HBRUSH sivellin = CreateSolidBrush(d <= Fisraja && !takaa_ajo ? A().lahtovari : A().taustavari);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, A().tekstivari);
  // The counter is drawn suhde times as high as the other texts: 72 * 5 = 360. The product is
  // formed in 64 bits and limited in Piirra_Teksti.
  Piirra_Teksti(dc, static_cast<long long>(A().korkeus) * A().suhde, A().kello_x, A().kello_y, laskuri);
  if (k) {
    char rivi[80];
    const int n = std::snprintf(rivi, sizeof rivi, "%3d   ", static_cast<int>(k->Bib));
    char lahto[20], nyt[20];
    Aika_Tekstiksi_Kaksoispistein(lahto, static_cast<std::int32_t>(k->Starttime), '=');
    Aika_Tekstiksi(nyt, lahtokellon_aika, '=');
    std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), "%s    %s", lahto, nyt);
    Piirra_Teksti(dc, A().korkeus, A().numero_x, A().numero_y, rivi);
    // One character longer than the record field, so that a name filling the whole field still has
    // room for the terminator set below.
    char nimi[sizeof k->Name + 1];
    const int pituus = Kentta_Tekstiksi(nimi, k->Name, static_cast<int>(sizeof k->Name));
    nimi[std::clamp(pituus, 0, static_cast<int>(sizeof k->Name))] = 0;
    Piirra_Teksti(dc, A().korkeus, A().nimi_x, A().nimi_y, nimi);
  }
}

// For WM_PAINT: BeginPaint and EndPaint mark the area as drawn; without them Windows would go on
// sending the message.
void Piirra_Naytto(HWND naytto) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(naytto, &ps);
  if (!dc) return;
  Piirra_Naytto(naytto, dc);
  EndPaint(naytto, &ps);
}

// Drawn at once, not left for a paint message that a dialog's surface may not get.
void Piirra_Heti(HWND naytto) {
  HDC dc = GetDC(naytto);
  if (!dc) return;
  Piirra_Naytto(naytto, dc);
  ReleaseDC(naytto, dc);
}

// WM_INITDIALOG runs inside CreateDialogParam, so by the time this shows the window its place, the
// time and the starter are already set. The window is modeless and stays after the return.
HWND Avaa_Naytto() {
  HWND naytto = CreateDialogParam(GetModuleHandle(nullptr), "LAHTOKELLONAYTTO", paaikkuna, DlgLahtokellonaytto, 0);
  if (!naytto) return nullptr;
  ShowWindow(naytto, SW_SHOW);
  Piirra_Heti(naytto);
  return naytto;
}

// ---- The settings dialog ----------------------------------------------------------------------

int Kentta_Lukuna(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, TRUE)); }

void Nayta_Porttiohjaus(HWND d, bool nakyy) {
  for (int id : {LK_PORTIT, LK_VIIVE, LK_AVAA, LK_SULJE}) ShowWindow(GetDlgItem(d, id), nakyy ? SW_SHOW : SW_HIDE);
}

// An enabled OK button is the dialog's mark for unsaved changes, and Nayta_Tai_Sulje reads it as
// such. Setting a field's text sends EN_CHANGE at once, so taytetaan must be true while the
// program itself fills the fields.
void Muuttui(HWND d) {
  if (!taytetaan) EnableWindow(GetDlgItem(d, IDOK), TRUE);
}

void Nayta_Paikka(HWND d) {
  SetDlgItemInt(d, LK_VASEN, static_cast<UINT>(A().vasen), TRUE);
  SetDlgItemInt(d, LK_YLA, static_cast<UINT>(A().yla), TRUE);
  SetDlgItemInt(d, LK_OIKEA, static_cast<UINT>(A().oikea), TRUE);
  SetDlgItemInt(d, LK_ALA, static_cast<UINT>(A().ala), TRUE);
}

// Copies the shared settings into the fields and the working colours. taytetaan stays true through
// all of it, or the fill itself would enable OK.
void Tayta(HWND d) {
  taytetaan = true;
  Nayta_Paikka(d);
  SetDlgItemText(d, LK_KIRJASINLAJI, A().kirjasinlaji);
  SetDlgItemInt(d, LK_KOKO, static_cast<UINT>(A().korkeus), TRUE);
  SetDlgItemInt(d, LK_SUHDE, static_cast<UINT>(A().suhde), TRUE);
  SetDlgItemInt(d, LK_NUMERO_X, static_cast<UINT>(A().numero_x), TRUE);
  SetDlgItemInt(d, LK_NUMERO_Y, static_cast<UINT>(A().numero_y), TRUE);
  SetDlgItemInt(d, LK_NIMI_X, static_cast<UINT>(A().nimi_x), TRUE);
  SetDlgItemInt(d, LK_NIMI_Y, static_cast<UINT>(A().nimi_y), TRUE);
  SetDlgItemInt(d, LK_KELLO_X, static_cast<UINT>(A().kello_x), TRUE);
  SetDlgItemInt(d, LK_KELLO_Y, static_cast<UINT>(A().kello_y), TRUE);
  SetDlgItemInt(d, LK_PORTTI, static_cast<UINT>(A().portti), TRUE);
  SetDlgItemText(d, LK_VALMIUS, A().valmius);
  SetDlgItemText(d, LK_NYT, A().nyt);
  char portit[PORTTEJA * 3 + 1];
  Portit_Tekstiksi(portit, sizeof portit, false);
  SetDlgItemText(d, LK_PORTIT, portit);
  SetDlgItemInt(d, LK_VIIVE, static_cast<UINT>(A().viive), TRUE);
  CheckDlgButton(d, LK_OHJAUS, A().porttiohjaus ? BST_CHECKED : BST_UNCHECKED);
  Nayta_Porttiohjaus(d, A().porttiohjaus);
  tyo_lahtovari = A().lahtovari;
  tyo_taustavari = A().taustavari;
  tyo_tekstivari = A().tekstivari;
  taytetaan = false;
}

// Takes the fields into the shared settings, saves them and redraws an open display. With a
// display open, the save reads the place from the window itself, so its actual rectangle replaces
// the typed edges.
void Ota_Kayttoon(HWND d) {
  A().vasen = Kentta_Lukuna(d, LK_VASEN);
  A().yla = Kentta_Lukuna(d, LK_YLA);
  A().oikea = Kentta_Lukuna(d, LK_OIKEA);
  A().ala = Kentta_Lukuna(d, LK_ALA);
  GetDlgItemText(d, LK_KIRJASINLAJI, A().kirjasinlaji, sizeof A().kirjasinlaji);
  A().korkeus = Kentta_Lukuna(d, LK_KOKO);
  A().suhde = Kentta_Lukuna(d, LK_SUHDE);
  A().numero_x = Kentta_Lukuna(d, LK_NUMERO_X);
  A().numero_y = Kentta_Lukuna(d, LK_NUMERO_Y);
  A().nimi_x = Kentta_Lukuna(d, LK_NIMI_X);
  A().nimi_y = Kentta_Lukuna(d, LK_NIMI_Y);
  A().kello_x = Kentta_Lukuna(d, LK_KELLO_X);
  A().kello_y = Kentta_Lukuna(d, LK_KELLO_Y);
  // After all the positions are read and before they are saved, since the right and bottom limits
  // depend on the left and top.
  Rajaa_Paikat(A());
  // Lanes are numbered from 1; a negative gate would show no starter at all.
  A().portti = std::clamp(Kentta_Lukuna(d, LK_PORTTI), 0, 16);
  GetDlgItemText(d, LK_VALMIUS, A().valmius, sizeof A().valmius);
  GetDlgItemText(d, LK_NYT, A().nyt, sizeof A().nyt);
  A().lahtovari = tyo_lahtovari;
  A().taustavari = tyo_taustavari;
  A().tekstivari = tyo_tekstivari;
  if (IsDlgButtonChecked(d, LK_OHJAUS) == BST_CHECKED) {
    A().porttiohjaus = true;
    char portit[256];
    GetDlgItemText(d, LK_PORTIT, portit, sizeof portit);
    Lue_Porttijoukko(portit);
    A().viive = std::clamp(Kentta_Lukuna(d, LK_VIIVE), 0, 1000);
  } else {
    // The gate set and the delay are left as they were, so turning the control on again later
    // finds them.
    A().porttiohjaus = false;
  }
  Tallenna_Lahtokelloasetukset(lahtokellonaytto);
  EnableWindow(GetDlgItem(d, IDOK), FALSE);
  if (IsWindow(lahtokellonaytto)) Piirra_Heti(lahtokellonaytto);
}

// One button does both. Destroying the display also makes it send LAHTOKELLO_SULJETTU here, which
// sets the same button text when the display is closed in some other way.
void Nayta_Tai_Sulje(HWND d) {
  if (IsWindow(lahtokellonaytto)) {
    DestroyWindow(lahtokellonaytto);
    SetDlgItemText(d, LK_NAYTA, "&Näytä");
    return;
  }
  // Asked before opening, because the new display is built from the shared settings and would not
  // see fields not yet taken into use.
  if (IsWindowEnabled(GetDlgItem(d, IDOK)) &&
      MessageBox(d, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES)
    Ota_Kayttoon(d);
  Avaa_Naytto();
  SetDlgItemText(d, LK_NAYTA, "&Sulje");
  EnableWindow(GetDlgItem(d, IDOK), FALSE);
}

// Changes a working copy, passed by reference. Both samples are redrawn because the text colour
// shows in each of them.
void Valitse_Tyovari(HWND d, COLORREF& vari) {
  vari = Valitse_Vari(IsWindow(lahtokellonaytto) ? lahtokellonaytto : d, vari);
  InvalidateRect(GetDlgItem(d, LK_LAHTONAYTE), nullptr, TRUE);
  InvalidateRect(GetDlgItem(d, LK_ODOTUSNAYTE), nullptr, TRUE);
  Muuttui(d);
}

// Unlike the colours, the chosen font goes straight into the shared settings and an open display
// shows it at once; the ini file gets it with OK. The size in the field is taken over before the
// picker opens and stays even if the picker is cancelled.
void Valitse_Nayton_Kirjasin(HWND d) {
  A().korkeus = Kentta_Lukuna(d, LK_KOKO);
  LOGFONT lf{};
  // A negative height asks for the height of the characters without the internal leading. Points
  // are turned into pixels at 96 per inch: size 72 gives -96.
  lf.lfHeight = Rajaa_Korkeus(-(static_cast<long long>(A().korkeus) * 96 / 72));
  lf.lfWeight = A().paksuus;
  lf.lfCharSet = ANSI_CHARSET;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", A().kirjasinlaji);
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = d;
  cf.lpLogFont = &lf;
  // The picker counts in tenths of a point: 72 goes in as 720, and the chosen value is divided by
  // 10 on the way back.
  cf.iPointSize = static_cast<int>(std::clamp(static_cast<long long>(A().korkeus) * 10, 0LL, 40000LL));
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFont(&cf)) return;
  std::snprintf(A().kirjasinlaji, sizeof A().kirjasinlaji, "%s", lf.lfFaceName);
  A().korkeus = cf.iPointSize / 10;
  // Bold is tested first. A type that is neither bold nor regular leaves the weight as it was.
  if (cf.nFontType & BOLD_FONTTYPE)
    A().paksuus = 700;
  else if (cf.nFontType & REGULAR_FONTTYPE)
    A().paksuus = 400;
  SetDlgItemText(d, LK_KIRJASINLAJI, A().kirjasinlaji);
  SetDlgItemInt(d, LK_KOKO, static_cast<UINT>(A().korkeus), TRUE);
  Muuttui(d);
  if (IsWindow(lahtokellonaytto)) Piirra_Heti(lahtokellonaytto);
}

// Result 0 means a file was chosen: it is played as a sample and its path put in the field. Other
// results empty the field, and with an empty path Soita stays silent.
void Selaa_Aanta(HWND d, int kentta) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(d, kentta, polku, sizeof polku);
  if (Kysy_Avattava_Tiedosto(d, "wav", "Mikä WAV-tiedosto toistetaan", polku, "Voice-files\0*.wav\0") == 0) {
    PlaySoundA(polku, nullptr, SND_ASYNC | SND_FILENAME);
    SetDlgItemText(d, kentta, polku);
  } else {
    SetDlgItemText(d, kentta, "");
  }
  Muuttui(d);
}

// The test buttons: every gate of the field below 32 to the Arduino Box.
void Testaa_Portit(HWND d, bool avaa) {
  char portit[256];
  // Read from the field and not from the saved set, so a typed gate can be tried before OK.
  GetDlgItemText(d, LK_PORTIT, portit, sizeof portit);
  Lue_Porttinumerot(portit, [d, avaa](int portti) {
    if (portti >= PORTTEJA) return;
    char numero[16];
    std::snprintf(numero, sizeof numero, "%d", portti);
    if (Kirjoita_Mallin_Porttiin(avaa ? numero : "0", 1, MALLI_ARDUINO_BOX) != 1)
      MessageBox(d, "Problems in serial port", "No Arduino found", MB_OK | MB_ICONERROR);
  });
}

// The place is pointed at in the display, so one is opened if needed. The capture brings the next
// mouse release to the dialog even when it happens over the other window.
void Aloita_Paikanotto(HWND d, Paikanotto mika) {
  if (!IsWindow(lahtokellonaytto)) {
    Avaa_Naytto();
    SetDlgItemText(d, LK_NAYTA, "&Sulje");
  }
  paikanotto = mika;
  SetCapture(d);
}

void Lopeta_Paikanotto(HWND d, LPARAM lParam) {
  const Paikanotto mika = paikanotto;
  // The state is cleared and the capture released before anything else, so the pointing ends even
  // if the display was closed in the meantime.
  paikanotto = Paikanotto::Ei;
  ReleaseCapture();
  if (!IsWindow(lahtokellonaytto)) return;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The click comes in the dialog's own coordinates, possibly negative as the pointer is outside
  // it. It goes through screen coordinates to those of the display, where the texts are drawn.
  ClientToScreen(d, &p);
  ScreenToClient(lahtokellonaytto, &p);
  const int x = std::clamp(static_cast<int>(p.x), 0, 4000);
  const int y = std::clamp(static_cast<int>(p.y), 0, 4000);
  const int kx = mika == Paikanotto::Numero ? LK_NUMERO_X : mika == Paikanotto::Nimi ? LK_NIMI_X : LK_KELLO_X;
  SetDlgItemInt(d, kx, static_cast<UINT>(x), TRUE);
  // Relies on the identifier of each y field being one above that of its x field; renumbering the
  // controls must keep the pairs together.
  SetDlgItemInt(d, kx + 1, static_cast<UINT>(y), TRUE);
  Muuttui(d);
}

// Drawn with the working colours, so the samples show a choice before it is taken into use.
void Piirra_Nayte(const DRAWITEMSTRUCT& di) {
  const bool lahto = di.CtlID == LK_LAHTONAYTE;
  HBRUSH sivellin = CreateSolidBrush(lahto ? tyo_lahtovari : tyo_taustavari);
  FillRect(di.hDC, &di.rcItem, sivellin);
  DeleteObject(sivellin);
  char teksti[64] = "";
  GetWindowText(di.hwndItem, teksti, sizeof teksti);
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, tyo_tekstivari);
  TextOut(di.hDC, di.rcItem.left + 2, di.rcItem.top + 2, teksti, static_cast<int>(std::strlen(teksti)));
}

}  // namespace

std::string Lahtokellon_Laskuri() {
  char teksti[20];
  Laskurin_Teksti(teksti, sizeof teksti);
  return teksti;
}

// ---- Settings ---------------------------------------------------------------------------------

int Lue_Lahtokelloasetukset() {
  Lahtokelloasetukset& a = A();
  char teksti[260];
  if (IsWindow(lahtokellonaytto)) {
    Ota_Paikka(lahtokellonaytto);
  } else {
    GetPrivateProfileString(OSIO, "Ikkuna", "0, 0, 800, 600", teksti, sizeof teksti, ini_polku);
    // Numbers that cannot be read leave the old edges in place, from the first bad one onwards.
    std::sscanf(teksti, " %d,%d, %d,%d ", &a.vasen, &a.yla, &a.oikea, &a.ala);
  }
  GetPrivateProfileString(OSIO, "Kirjasinlaji", "Trebuchet MS", a.kirjasinlaji, sizeof a.kirjasinlaji, ini_polku);
  a.portti = static_cast<int>(GetPrivateProfileInt(OSIO, "Portti", 0, ini_polku));
  a.korkeus = static_cast<int>(GetPrivateProfileInt(OSIO, "Korkeus", 72, ini_polku));
  a.suhde = static_cast<int>(GetPrivateProfileInt(OSIO, "Suhde", 5, ini_polku));
  Lue_Paikka("Digit", "10, 10", a.kello_x, a.kello_y);
  Lue_Paikka("Numero", "10, 500", a.numero_x, a.numero_y);
  Lue_Paikka("Nimi", "10, 600", a.nimi_x, a.nimi_y);
  Rajaa_Paikat(a);
  a.lahtovari = Lue_Vari("oklahto", "0x00FFFF");
  a.taustavari = Lue_Vari("tausta", "0xFFFFFF");
  a.tekstivari = Lue_Vari("teksti", "0xFFFF00");
  GetPrivateProfileString(OSIO, "VALMIUS", "c:\\vantra\\lahtokello\\paikoillenne.wav", a.valmius, sizeof a.valmius,
                          ini_polku);
  GetPrivateProfileString(OSIO, "NYT", "c:\\vantra\\lahtokello\\nyt.wav", a.nyt, sizeof a.nyt, ini_polku);
  GetPrivateProfileString(OSIO, "ARDUINO", "NO", teksti, sizeof teksti, ini_polku);
  // The first letter decides, in either case; saving writes YES or NO.
  a.porttiohjaus = teksti[0] == 'Y' || teksti[0] == 'y';
  GetPrivateProfileString(OSIO, "ARDUINOGATES", "5,", teksti, sizeof teksti, ini_polku);
  Lue_Porttijoukko(teksti);
  a.viive = std::clamp(static_cast<int>(GetPrivateProfileInt(OSIO, "ARDUINOFIX", 825, ini_polku)), 0, 1000);
  return a.viive;
}

BOOL Tallenna_Lahtokelloasetukset(HWND naytto) {
  Lahtokelloasetukset& a = A();
  if (IsWindow(naytto)) Ota_Paikka(naytto);
  char teksti[300];
  std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", a.vasen, a.yla, a.oikea, a.ala);
  Kirjoita("Ikkuna", teksti);
  Kirjoita_Paikka("Numero", a.numero_x, a.numero_y);
  Kirjoita_Paikka("Nimi", a.nimi_x, a.nimi_y);
  Kirjoita_Luku("Portti", a.portti);
  Kirjoita_Paikka("Digit", a.kello_x, a.kello_y);
  // Reading from an ini file strips one surrounding pair of quotation marks, so the name comes
  // back without them.
  std::snprintf(teksti, sizeof teksti, "\"%s\"", a.kirjasinlaji);
  Kirjoita("Kirjasinlaji", teksti);
  Kirjoita_Luku("Suhde", a.suhde);
  Kirjoita_Luku("Korkeus", a.korkeus);
  Kirjoita_Vari("oklahto", a.lahtovari);
  Kirjoita_Vari("tausta", a.taustavari);
  Kirjoita_Vari("teksti", a.tekstivari);
  Kirjoita("VALMIUS", a.valmius);
  Kirjoita("NYT", a.nyt);
  // With the control off, the key ARDUINOGATES is not touched and the earlier gates remain in the
  // file.
  if (a.porttiohjaus) {
    Kirjoita("ARDUINO", "YES");
    Portit_Tekstiksi(teksti, sizeof teksti, true);
    Kirjoita("ARDUINOGATES", teksti);
  } else {
    Kirjoita("ARDUINO", "NO");
  }
  return Kirjoita_Luku("ARDUINOFIX", a.viive);
}

// Goes through all slots and keeps the one with the least time left, 0 included, so a starter due
// this very moment is still found. Finished competitors, those with the flag and those without a
// start time are passed over. Gate 0 accepts all lanes. Returns -1 if nobody is left; -2 as
// ohitettava skips no slot.
int Hae_Seuraava_Lahtija(std::int32_t aika, int portti, int ohitettava) {
  int paras = -1;
  long long paras_ennen = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Lahtija(i);
    if (!k || k->Totaltime > 0 || (k->Flags & TILA_EI_LOPPUTULOSTA)) continue;
    if (k->Starttime < 1) continue;  // no start time
    const long long ennen = Ennen_Lahtoa(k->Starttime, aika);
    if (ennen < 0) continue;
    if (portti != 0 && k->Lane != portti) continue;
    if (i == ohitettava) continue;
    // The strict comparison lets the lowest slot win when several start at the same time.
    if (paras < 0 || ennen < paras_ennen) {
      paras = i;
      paras_ennen = ennen;
    }
  }
  return paras;
}

// ---- The per-second step ----------------------------------------------------------------------

int Lahtokellon_Sekunti(HWND naytto, std::int32_t aika) {
  // A starter deleted while shown is passed as one already started.
  if (lahtokellon_lahtija >= 0 && !Lahtija(lahtokellon_lahtija)) {
    lahtokellon_lahtija = Hae_Seuraava_Lahtija(aika, A().portti, -2);
  } else if (lahtokellon_lahtija >= 0) {
    // A start put before the one shown while the display counts (a late
    // entry on a vacant start, a start time corrected) is counted to first.
    const int aiempi = Hae_Seuraava_Lahtija(aika, A().portti, -2);
    const Kilpailija* a = Lahtija(aiempi);
    // The search returns starts not yet passed, so a current starter whose time is already
    // negative is never replaced here; that case is left to the step below.
    if (a && Ennen_Lahtoa(a->Starttime, aika) < Ennen_Lahtoa(Lahtija(lahtokellon_lahtija)->Starttime, aika))
      lahtokellon_lahtija = aiempi;
  }
  const Kilpailija* k = Lahtija(lahtokellon_lahtija);
  if (!k) {
    PostMessage(naytto, WM_COMMAND, LAHTOKELLO_SULJETTU, 0);
    return -1;
  }
  // A starter stays for half a second past the start, so that zero can be shown before the next
  // one is taken.
  if (Ennen_Lahtoa(k->Starttime, aika) < -500) {
    // The start's own second skipped: it is shown, with its go voice, before the next starter.
    const long long ennen = Ennen_Lahtoa(k->Starttime, lahtokellon_aika);
    // Example: last shown 1000 before the start, the clock now 1000 after it. The exact start time
    // is sent, so the go voice and the zero come out. It must be sent and not posted: a posted
    // message would be handled after the starter below has changed.
    if (ennen > 0 && ennen < OHITUS_ENINTAAN)
      SendMessage(naytto, WM_COMMAND, LAHTOKELLO_AIKA,
                  static_cast<LPARAM>((lahtokellon_aika + ennen) % VUOROKAUSI));
    if (A().porttiohjaus) Kirjoita_Porteille(MALLI_ARDUINO_BOX, false);
    lahtokellon_lahtija = Hae_Seuraava_Lahtija(aika, A().portti, -2);
    if (lahtokellon_lahtija < 0) {
      PostMessage(naytto, WM_COMMAND, LAHTOKELLO_SULJETTU, 0);
      return -1;
    }
  }
  const std::int32_t osa = aika % 1000;
  // A timer slightly early counts as the coming second: 34567850 becomes 34568000, while 34567800
  // becomes 34567000. Without this an early tick would show the old second twice and then skip
  // one.
  const std::int32_t sekunti = osa <= 800 ? aika - osa : aika - osa + 1000;
  PostMessage(naytto, WM_COMMAND, LAHTOKELLO_AIKA, static_cast<LPARAM>(sekunti));
  return lahtokellon_lahtija;
}

// ---- The display ------------------------------------------------------------------------------

INT_PTR DlgLahtokellonaytto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      lahtokellonaytto = dialogi;
      siirretaan = false;
      // What an earlier display did is not this one's: another race may hold the same slot.
      valmius_soitettu = nyt_soitettu = portit_ajastettu = Tehty{};
      Nimea_Valikko("Stoppaa lähtökello");
      SetWindowText(dialogi, "Startwatch");
      const Lahtokelloasetukset& a = A();
      int vasen = a.vasen, yla = a.yla, leveys = a.oikea, korkeus = a.ala;
      // A place on a monitor no longer there.
      if (Tarkista_Toinen_Monitori(vasen, yla, leveys, korkeus) == 1) vasen = yla = 0;
      MoveWindow(dialogi, vasen, yla, leveys, korkeus, FALSE);
      lahtokellon_aika = Lue_Kisakello('=');
      lahtokellon_lahtija = Hae_Seuraava_Lahtija(lahtokellon_aika, a.portti, -2);
      // The time before is given as the present one, so an event happens here if its moment is
      // exactly now; nothing earlier counts as passed over.
      Sekunnin_Tapahtumat(dialogi, lahtokellon_aika);
      if (IsWindow(lahtokelloasetusikkuna)) EnableWindow(GetDlgItem(lahtokelloasetusikkuna, IDOK), FALSE);
      // The focus goes back to the main window so that typing there continues; returning FALSE
      // keeps the dialog manager from setting a focus of its own.
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LAHTOKELLO_AIKA: {
          // Saved before the new time is stored, since the events compare the two. They come
          // before the drawing, so the sound does not wait for it.
          const std::int32_t edellinen = lahtokellon_aika;
          lahtokellon_aika = static_cast<std::int32_t>(lParam);
          Sekunnin_Tapahtumat(dialogi, edellinen);
          Piirra_Heti(dialogi);
          return TRUE;
        }
        case LAHTOKELLO_SULJETTU:
        case IDCANCEL:
          DestroyWindow(dialogi);
          return TRUE;
        case IDOK: {
          Ota_Paikka(dialogi);
          char teksti[64];
          std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d ", A().vasen, A().yla, A().oikea, A().ala);
          WritePrivateProfileString(OSIO, "Ikkuna", teksti, ini_polku);
          Kerro_Dialogille(LAHTOKELLO_PAIKKA);
          DestroyWindow(dialogi);
          return TRUE;
        }
        default:
          return TRUE;
      }
    case WM_TIMER:
      if (wParam == LAHTOKELLON_PORTTIAJASTIN) {
        // A Windows timer repeats until it is killed; the gates are to be opened once per start.
        KillTimer(dialogi, LAHTOKELLON_PORTTIAJASTIN);
        Kirjoita_Porteille(MALLI_ARDUINO_SPRINTBOX, true);
      }
      return TRUE;
    case WM_PAINT:
      Piirra_Naytto(dialogi);
      return TRUE;
    // The background is not erased separately, as the painting fills the whole area; erasing first
    // would make the display flicker every second.
    case WM_ERASEBKGND:
      return TRUE;
    case WM_LBUTTONDOWN:
      siirretaan = true;
      SetCapture(dialogi);
      return TRUE;
    case WM_MOUSEMOVE:
      if (siirretaan && (wParam & MK_LBUTTON)) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(dialogi, &p);
        // The window's top left corner is put at the pointer. The size does not change, so no
        // WM_SIZE comes during the drag and the new place is stored when the button is released.
        SetWindowPos(dialogi, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      return TRUE;
    case WM_LBUTTONUP:
      if (!siirretaan) return TRUE;
      siirretaan = false;
      Ota_Paikka(dialogi);
      ReleaseCapture();
      Kerro_Dialogille(LAHTOKELLO_PAIKKA);
      if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
      return TRUE;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) {
        // A minimised display is closed instead, and its place is not read: the rectangle of a
        // minimised window is not where the user had put it.
        DestroyWindow(dialogi);
      } else {
        Ota_Paikka(dialogi);
        Kerro_Dialogille(LAHTOKELLO_PAIKKA);
        Piirra_Heti(dialogi);
      }
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      // A gate opening still waiting is cancelled with the display.
      KillTimer(dialogi, LAHTOKELLON_PORTTIAJASTIN);
      if (lahtokellonaytto == dialogi) {
        // Cleared before the menu and the dialog are told, so code they run no longer finds a
        // display.
        lahtokellonaytto = nullptr;
        Nimea_Valikko("Starttaa lähtökello");
        Kerro_Dialogille(LAHTOKELLO_SULJETTU);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- The settings dialog ----------------------------------------------------------------------

INT_PTR DlgLahtis(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      lahtokelloasetusikkuna = dialogi;
      paikanotto = Paikanotto::Ei;
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      // With a display open, the settings in memory are the ones in use and are kept; reading the
      // file now would undo a font chosen but not saved.
      if (IsWindow(lahtokellonaytto))
        SetDlgItemText(dialogi, LK_NAYTA, "&Sulje");
      else
        Lue_Lahtokelloasetukset();
      Tayta(dialogi);
      SendMessage(dialogi, WM_COMMAND, LAHTOKELLO_NAYTTEET, 0);
      // Last, after the fields and samples are filled, so the dialog begins with no unsaved
      // changes.
      EnableWindow(GetDlgItem(dialogi, IDOK), FALSE);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (di && di->CtlType == ODT_STATIC && (di->CtlID == LK_LAHTONAYTE || di->CtlID == LK_ODOTUSNAYTE)) {
        Piirra_Nayte(*di);
        return TRUE;
      }
      return FALSE;
    }
    case WM_LBUTTONUP:
      if (paikanotto == Paikanotto::Ei) return FALSE;
      Lopeta_Paikanotto(dialogi, lParam);
      return TRUE;
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      // Tested before the identifiers, as an edit field's change is handled alike for all fields.
      // Messages from the display carry 0 in the upper half and go on to the switch.
      if (HIWORD(wParam) == EN_CHANGE) {
        Muuttui(dialogi);
        return TRUE;
      }
      switch (id) {
        case IDOK:
          Ota_Kayttoon(dialogi);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        case LK_NAYTA:
          Nayta_Tai_Sulje(dialogi);
          return TRUE;
        case LK_OHJAUS:
          Nayta_Porttiohjaus(dialogi, IsDlgButtonChecked(dialogi, LK_OHJAUS) == BST_CHECKED);
          Muuttui(dialogi);
          return TRUE;
        case LK_TEKSTIVARI:
          Valitse_Tyovari(dialogi, tyo_tekstivari);
          return TRUE;
        case LK_LAHTOVARI:
          Valitse_Tyovari(dialogi, tyo_lahtovari);
          return TRUE;
        case LK_TAUSTAVARI:
          Valitse_Tyovari(dialogi, tyo_taustavari);
          return TRUE;
        case LK_FONTTI:
          Valitse_Nayton_Kirjasin(dialogi);
          return TRUE;
        case LK_NUMERON_PAIKKA:
          Aloita_Paikanotto(dialogi, Paikanotto::Numero);
          return TRUE;
        case LK_NIMEN_PAIKKA:
          Aloita_Paikanotto(dialogi, Paikanotto::Nimi);
          return TRUE;
        case LK_KELLON_PAIKKA:
          Aloita_Paikanotto(dialogi, Paikanotto::Kello);
          return TRUE;
        case LK_SELAA_VALMIUS:
          Selaa_Aanta(dialogi, LK_VALMIUS);
          return TRUE;
        case LK_SELAA_NYT:
          Selaa_Aanta(dialogi, LK_NYT);
          return TRUE;
        case LK_AVAA:
          Testaa_Portit(dialogi, true);
          return TRUE;
        case LK_SULJE:
          Testaa_Portit(dialogi, false);
          return TRUE;
        case LAHTOKELLO_NAYTTEET:
          SetDlgItemText(dialogi, LK_LAHTONAYTE, " Lähtö luvallinen");
          SetDlgItemText(dialogi, LK_ODOTUSNAYTE, " Odota merkkiä");
          return TRUE;
        case LAHTOKELLO_SULJETTU:
          SetDlgItemText(dialogi, LK_NAYTA, "&Näytä");
          return TRUE;
        case LAHTOKELLO_PAIKKA: {
          // The old value is put back instead of false, so a place message arriving during Tayta
          // does not end its protection early.
          const bool oli = taytetaan;
          taytetaan = true;
          Nayta_Paikka(dialogi);
          taytetaan = oli;
          return TRUE;
        }
        default:
          return FALSE;
      }
    }
    case WM_DESTROY:
      // A dialog closed while waiting for a click must give the mouse back.
      if (paikanotto != Paikanotto::Ei) ReleaseCapture();
      paikanotto = Paikanotto::Ei;
      if (lahtokelloasetusikkuna == dialogi) lahtokelloasetusikkuna = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- Commands ---------------------------------------------------------------------------------

LRESULT CmdLahtokelloasetukset(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "LAHTIS", ikkuna, DlgLahtis, 0);
  return 0;
}

// Starts the display or, if one is open, closes it. The settings are read from the file on each
// start, so the question names the gate that will be used.
LRESULT CmdStarttaaLahtokello(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (IsWindow(lahtokellonaytto)) {
    DestroyWindow(lahtokellonaytto);
    return 0;
  }
  Lue_Lahtokelloasetukset();
  char kysymys[80];
  if (A().portti != 0)
    std::snprintf(kysymys, sizeof kysymys, "Vain lähtöportin %d lähtijät näytetään", A().portti);
  else
    std::snprintf(kysymys, sizeof kysymys, "Lähtöportti on 0, kaikki lähtijät näytetään");
  if (MessageBox(ikkuna, kysymys, "Lähtökello", MB_YESNO) != IDYES) return 0;
  // Checked before opening, because a display without a starter would be closed again by the next
  // Lahtokellon_Sekunti.
  if (Hae_Seuraava_Lahtija(Lue_Kisakello('='), A().portti, -2) < 0) {
    MessageBox(ikkuna, kysymys, "Lähtijää ei löydy", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  Avaa_Naytto();
  return 0;
}
