/*
 * Fills and draws the finish-follow dialog of one class, and formats its rows and the lines of the
 * second-monitor finish display. The dialog keeps its class index in GWLP_USERDATA; font, tab
 * stops and latest finishers live in the class's Seurantanaytto record, and the code copes when
 * there is none. Opening posts the font command and then the title command, which in turn posts a
 * refresh, so the rows are filled after the font has been measured. A refresh gathers the slots
 * that have a final result, sorts them and stores formatted rows whose item data later picks the
 * background when a row is drawn. Destroying the window releases the font and has the class
 * selection window rebuild.
 */
#include "timing/maaliseuranta.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "splits/korkeushypyt.h"
#include "splits/sakot.h"
#include "splits/yleisurheilurivit.h"
#include "timing/ikkunarutiinit.h"
#include "timing/rivipuskuri.h"
#include "timing/seurantanaytto.h"

namespace {

constexpr const char* MAALI_OSIO = "Maali";
// One less than LF_FACESIZE, which counts the terminating NUL.
constexpr int KIRJASINLAJI_ENINTAAN = 31;

// A row of MAALIN_SEURANTARIVI_KOKO bytes.
class Rivi : public Rivipuskuri {
 public:
  explicit Rivi(char* puskuri) : Rivipuskuri(puskuri, MAALIN_SEURANTARIVI_KOKO) {}
};

// A fixed-width field of the record, trimmed.
void Lisaa_Kentta(Rivi& r, const char* kentta, int n) {
  char t[64];
  // The returned length, not a NUL, marks the end of the text for the row; a field longer than t
  // is read only up to t's size.
  const int pituus = Kentta_Tekstiksi(t, kentta, std::min(n, static_cast<int>(sizeof t)));
  r.Teksti(t, pituus);
}

// Index 0 is refused because sarjat[0] serves the windows in common: it holds the selection
// window's handle and the default highlight colour.
bool Sarja_Ok(int sarja) { return sarjat != nullptr && sarja >= 1 && Sarja_Kelpaa(sarja); }

// The competitor's class; null for a record outside the class table.
const Sarja* Oma_Sarja(const Kilpailija& k) { return Sarja_Ok(k.ClassID) ? &sarjat[k.ClassID] : nullptr; }

std::int32_t Seurannan_Tarkkuuteen(std::int32_t aika) { return Katkaise_Tarkkuuteen(aika, Seurantatarkkuus); }

std::string Seurannan_Aika(std::int32_t aika) {
  return Aika_Tekstiksi(Seurannan_Tarkkuuteen(aika), Seurantatarkkuus);
}

// The penalty breakdown up to the key limit; empty for other classes.
int Sakkoteksti(const Kilpailija& k, const Sarja& s, std::int32_t avainraja, char* t) {
  // Emptied before any test, so that every early return leaves a valid empty string along with the
  // length 0.
  t[0] = '\0';
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT || s.Ammuntapaikat == nullptr) return 0;
  const int paikka = Viimeinen_Ampumapaikka(s, avainraja);
  if (paikka < 0) return 0;
  const int n = Sakkoerittely(&k, t, paikka, 1);
  return n > 0 ? n : 0;
}

// The breakdown column: penalties, or the attempts of an athletics class.
int Erittely(int kilpailija, const Kilpailija& k, const Sarja& s, std::int32_t avainraja, char* t) {
  // The formatters called below get no buffer size, so the caller must give room for the longest
  // text any of them makes. A negative result becomes 0, which the caller takes as "no column".
  t[0] = '\0';
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) return Sakkoteksti(k, s, avainraja, t);
  if (s.Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU) return 0;
  if (Tuloslaji(s.Sporttype_Discipline)) return std::max(0, Yritykset_Sarakkeina(kilpailija, t));
  if (Rimalaji(s.Sporttype_Discipline)) return std::max(0, Hyppyhistoria_Tekstiksi(kilpailija, t));
  return 0;
}

// The index is stored in WM_INITDIALOG. Until then the value is 0, which Sarja_Ok turns down.
int Luokka(HWND dialogi) { return static_cast<int>(GetWindowLongPtr(dialogi, GWLP_USERDATA)); }

// A virtual class takes in competitors whose own ClassID is another class, so comparing ClassID
// would miss them. The class must have passed Sarja_Ok already, since the table is indexed without
// a test.
bool Kuuluu(int sarja, int karsina, const Kilpailija& k) {
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI) return Kuuluu_Virtuaalisarjaan(sarja, karsina) != 0;
  return k.ClassID == sarja;
}

// Item height and tab stops of the list from its font.
void Mittaa_Lista(HWND dialogi, Seurantanaytto* n, HFONT kirjasin, const char* nayte) {
  HWND lista = GetDlgItem(dialogi, MAALI_LISTA);
  HDC dc = GetDC(lista);
  if (dc == nullptr) return;
  // Text is measured in the font selected into the DC. The former font is selected back before the
  // release, because a font still selected into a DC must not be deleted.
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  SIZE koko{};
  GetTextExtentPoint32(dc, nayte, static_cast<int>(std::strlen(nayte)), &koko);
  if (koko.cy > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, koko.cy);
  if (n != nullptr) Maalin_Seurannan_Sarakkeet(dc, n->sarkaimet);
  SelectObject(dc, vanha);
  ReleaseDC(lista, dc);
}

// Takes over ownership of the font: with a record it is kept there and the one it replaces is
// deleted; without a record it is deleted before returning. Callers must not use or delete the
// handle afterwards.
void Ota_Kirjasin(HWND dialogi, Seurantanaytto* n, HFONT kirjasin, const char* nayte) {
  if (kirjasin == nullptr) return;
  if (n != nullptr) {
    if (n->kirjasin != nullptr && n->kirjasin != kirjasin) DeleteObject(n->kirjasin);
    n->kirjasin = kirjasin;
  }
  SendDlgItemMessage(dialogi, MAALI_LISTA, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), TRUE);
  Mittaa_Lista(dialogi, n, kirjasin, nayte);
  // Without a record to keep it the window has no one to delete it later.
  if (n == nullptr) {
    SendDlgItemMessage(dialogi, MAALI_LISTA, WM_SETFONT, 0, TRUE);
    DeleteObject(kirjasin);
  }
}

// [Maali] Korkeus is a size in points, as the font chooser shows it.
void Lue_Kirjasinasetus(char* laji, int* pisteet) {
  GetPrivateProfileString(MAALI_OSIO, "Kirjasinlaji", "Courier New", laji, KIRJASINLAJI_ENINTAAN + 1, ini_polku);
  *pisteet = static_cast<int>(GetPrivateProfileInt(MAALI_OSIO, "Korkeus", 16, ini_polku));
  // A size outside 1 to 500, such as 0 or 900, falls back to the default of 16 points.
  if (*pisteet < 1 || *pisteet > 500) *pisteet = 16;
}

// The result is never 0, as it is also the divisor when pixels are turned back into points. At 96
// per inch, 16 points give 16 * 96 / 72 = 21 pixels, and 21 * 72 / 96 = 15.75 is rounded by MulDiv
// to 16 again.
int Naytton_Tarkkuus(HWND ikkuna) {
  HDC dc = GetDC(ikkuna);
  const int ppi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc != nullptr) ReleaseDC(ikkuna, dc);
  return ppi > 0 ? ppi : 96;
}

void Tee_Kirjasin(HWND dialogi, int sarja) {
  char laji[KIRJASINLAJI_ENINTAAN + 1] = {};
  int pisteet = 16;
  Lue_Kirjasinasetus(laji, &pisteet);
  // A negative height asks for that character height, the size the points give.
  HFONT kirjasin = Luo_Tasavali_Kirjasin(-MulDiv(pisteet, Naytton_Tarkkuus(dialogi), 72), 0, FW_NORMAL, laji);
  if (kirjasin == nullptr) return;
  Ota_Kirjasin(dialogi, Sarjan_Seurantanaytto(sarja), kirjasin, "88j8");
}

void Valitse_Seurannan_Kirjasin(HWND dialogi, int sarja) {
  char laji[LF_FACESIZE + 1] = {};
  int korkeus = 16;
  Lue_Kirjasinasetus(laji, &korkeus);
  HFONT kirjasin = Valitse_Kirjasin(nullptr, &korkeus, nullptr, laji);
  if (kirjasin == nullptr) return;
  Ota_Kirjasin(dialogi, Sarjan_Seurantanaytto(sarja), kirjasin, "Tyyh");
  // The chooser gives the character height in pixels; the key keeps points.
  const int pisteet = korkeus < 0 ? MulDiv(-korkeus, 72, Naytton_Tarkkuus(dialogi)) : korkeus;
  // Cuts the name to the length that Lue_Kirjasinasetus has room to read back.
  laji[KIRJASINLAJI_ENINTAAN] = '\0';
  WritePrivateProfileString(MAALI_OSIO, "Kirjasinlaji", laji, ini_polku);
  // A size that comes out below 1 is not stored, so the former Korkeus entry stays in force.
  if (pisteet >= 1) {
    char teksti[16];
    std::snprintf(teksti, sizeof teksti, "%d", pisteet);
    WritePrivateProfileString(MAALI_OSIO, "Korkeus", teksti, ini_polku);
  }
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
  PostMessage(dialogi, WM_COMMAND, MAALI_PAIVITA, 0);
}

void Aseta_Otsikko(HWND dialogi, int sarja) {
  char otsikko[80] = {};
  if (Sarja_Ok(sarja)) {
    const int n = Sarjan_Listateksti(sarja, otsikko);
    // The returned length is forced inside the buffer before it is used as an index, so a negative
    // or too large one still ends the title within it.
    otsikko[std::clamp(n, 0, static_cast<int>(sizeof otsikko) - 1)] = '\0';
    SetWindowText(dialogi, otsikko);
  }
  PostMessage(dialogi, WM_COMMAND, MAALI_PAIVITA, 0);
}

// Puts the newest finisher first and drops the oldest: with three places, 4, 9, -1 becomes 7, 4, 9
// when slot 7 finishes. Only a competitor whose own ClassID is this class is added, so one that a
// virtual class draws from another class is not highlighted there.
void Lisaa_Viimeisimpiin(int sarja, int karsina) {
  Seurantanaytto* n = Sarjan_Seurantanaytto(sarja);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (n == nullptr || k == nullptr || k->ClassID != sarja) return;
  std::int32_t* v = n->viimeisimmat;
  // Runs from the end towards the start, so that each value is copied before it is overwritten.
  for (int i = VIIMEISIMPIA_MAALIINTULIJOITA - 1; i > 0; --i) v[i] = v[i - 1];
  v[0] = karsina;
}

// Unused places hold -1, which matches no slot number. Without a record no row is highlighted.
bool Viimeisimpia(const Seurantanaytto* n, int karsina) {
  if (n == nullptr) return false;
  return std::find(n->viimeisimmat, n->viimeisimmat + VIIMEISIMPIA_MAALIINTULIJOITA, karsina) !=
         n->viimeisimmat + VIIMEISIMPIA_MAALIINTULIJOITA;
}

void Paivita(HWND dialogi, int sarja, int maaliin_tullut) {
  if (!Sarja_Ok(sarja)) return;
  // Recorded before the rows are built, so that the new finisher is highlighted in this same pass.
  if (maaliin_tullut >= 0) Lisaa_Viimeisimpiin(sarja, maaliin_tullut);
  const int paikkoja = Kilpailijoita_Varattu();
  // One element more than there are slots, so that the closing -1 fits even when every slot
  // qualifies.
  auto* lista = static_cast<std::int16_t*>(
      Varaa_Muisti(dialogi, (static_cast<std::size_t>(paikkoja) + 1) * sizeof(std::int16_t)));
  if (lista == nullptr) {
    // The list box has not been emptied yet at this point, so the earlier rows stay on view when
    // memory runs out.
    if (IsWindow(paaikkuna))
      PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_MAALISEURANTA, MAALISEURANTA_MUISTI_LOPPUI), 0);
    return;
  }
  int maara = 0;
  for (int i = 0; i < paikkoja; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Leaves out empty slots, competitors outside the class, those flagged as having no final
    // result and those still waiting for one.
    if (k == nullptr || !Kuuluu(sarja, i, *k) || (k->Flags & TILA_EI_LOPPUTULOSTA) || Odottaa_Tulosta(i)) continue;
    lista[maara++] = static_cast<std::int16_t>(i);
  }
  lista[maara] = -1;
  HWND rivit = GetDlgItem(dialogi, MAALI_LISTA);
  SendMessage(rivit, LB_RESETCONTENT, 0, 0);
  std::int32_t vertailu = 0;
  if (maara >= 1) {
    Jarjesta_Sarja(sarja, lista, maara);
    // The first slot after sorting is the leader, whose result the difference column is counted
    // from; this must therefore follow the sort. The slot is known to hold a competitor, as empty
    // ones were passed over above.
    vertailu = Kilpailija_Paikassa(lista[0])->Totaltime;
  }
  // Both choices are shared by all these windows: a window opened later starts with the check
  // marks of the one refreshed last.
  maaliseura = IsDlgButtonChecked(dialogi, MAALI_SEURA) == BST_CHECKED ? 1 : 0;
  maalierittely = IsDlgButtonChecked(dialogi, MAALI_ERITTELY) == BST_CHECKED ? 1 : 0;
  const Seurantanaytto* n = Sarjan_Seurantanaytto(sarja);
  const int nakyvia = std::min(maara, Maali_Parhaat);
  for (int i = 0; i < nakyvia; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    char rivi[MAALIN_SEURANTARIVI_KOKO];
    Maalin_Seurantarivi(lista[i], rivi, k->Totaltime, k->Rank, vertailu, MAALIMATKA, maaliseura != 0,
                        maalierittely != 0);
    const LRESULT kohta = SendMessage(rivit, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    // Leaves the loop rather than the function, so that the slot list is still freed below.
    if (kohta < 0) break;
    SendMessage(rivit, LB_SETITEMDATA, static_cast<WPARAM>(kohta),
                Viimeisimpia(n, lista[i]) ? MAALI_KOROSTETTU : MAALI_TAVALLINEN);
  }
  Vapauta_Muisti(dialogi, lista);
}

void Piirra(int sarja, const DRAWITEMSTRUCT& d) {
  // An empty list box sends itemID -1. Changes of selection or focus alone are passed over, so a
  // selected row looks like the others.
  if (d.itemID == static_cast<UINT>(-1) || !(d.itemAction & ODA_DRAWENTIRE)) return;
  char teksti[MAALIN_SEURANTARIVI_KOKO] = {};
  const LRESULT pituus = SendMessage(d.hwndItem, LB_GETTEXTLEN, d.itemID, 0);
  if (pituus < 0 || pituus >= static_cast<LRESULT>(sizeof teksti)) return;
  SendMessage(d.hwndItem, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(teksti));
  // The class is checked before its colour is read, because the class index may lie outside the
  // table.
  const COLORREF tausta =
      d.itemData == MAALI_KOROSTETTU && Sarja_Ok(sarja) ? sarjat[sarja].Seurantauusin : MAALI_TAUSTA;
  HBRUSH sivellin = CreateSolidBrush(tausta);
  FillRect(d.hDC, &d.rcItem, sivellin);
  DeleteObject(sivellin);
  SetBkMode(d.hDC, OPAQUE);
  SetBkColor(d.hDC, tausta);
  SetTextColor(d.hDC, 0x000000);
  const Seurantanaytto* n = Sarjan_Seurantanaytto(sarja);
  int sarkaimet[SEURANNAN_SARKAIMIA] = {};
  // With no record the tab count passed below is 0, and TabbedTextOut then uses its default stops.
  // The row's left edge is given as the origin, so the stops count from there.
  if (n != nullptr) std::copy(n->sarkaimet, n->sarkaimet + SEURANNAN_SARKAIMIA, sarkaimet);
  TabbedTextOut(d.hDC, d.rcItem.left, d.rcItem.top, teksti, static_cast<int>(pituus),
                n != nullptr ? SEURANNAN_SARKAIMIA : 0, sarkaimet, d.rcItem.left);
}

void Lopeta(HWND dialogi, int sarja) {
  // Cleared only while it still names this dialog, so that the handle of another window stored for
  // the class is left alone.
  if (Sarja_Ok(sarja) && sarjat[sarja].FinishWindow == dialogi) sarjat[sarja].FinishWindow = nullptr;
  if (sarjat != nullptr && IsWindow(sarjat[0].FinishWindow))
    PostMessage(sarjat[0].FinishWindow, WM_COMMAND, MAALIVALINTA_RAKENNA, 0);
  if (Seurantanaytto* n = Sarjan_Seurantanaytto(sarja); n != nullptr && n->kirjasin != nullptr) {
    // The list lets go of the font before it is deleted. The record's handle is then cleared, or
    // the next window of the class would delete it a second time in Ota_Kirjasin.
    SendDlgItemMessage(dialogi, MAALI_LISTA, WM_SETFONT, 0, FALSE);
    DeleteObject(n->kirjasin);
    n->kirjasin = nullptr;
  }
}

// A finish notice names the window's class in lParam; the click of "Nyt" (or
// Enter) carries the button, so it is never taken for a finish of slot 0.
int Maaliin_Tullut(int sarja, WPARAM wParam, LPARAM lParam) {
  // In the window of class 5, lParam 5 with 12 in the high word means slot 12. A button click has
  // the button's handle in lParam and 0 in the high word, and gives -1, a plain refresh.
  return lParam == static_cast<LPARAM>(sarja) ? HIWORD(wParam) : -1;
}

}  // namespace

INT_PTR DlgMaali(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      const int sarja = static_cast<int>(lParam);
      // Must be stored before any command is handled, since every later message finds its class
      // through Luokka.
      SetWindowLongPtr(dialogi, GWLP_USERDATA, sarja);
      if (Sarja_Ok(sarja)) sarjat[sarja].Seurantauusin = sarjat[0].Seurantauusin;
      // Starts each window without highlights: the record belongs to the class and may still hold
      // the finishers of an earlier window.
      if (Seurantanaytto* n = Sarjan_Seurantanaytto(sarja))
        std::fill(n->viimeisimmat, n->viimeisimmat + VIIMEISIMPIA_MAALIINTULIJOITA, -1);
      CheckDlgButton(dialogi, MAALI_SEURA, maaliseura ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialogi, MAALI_ERITTELY, maalierittely ? BST_CHECKED : BST_UNCHECKED);
      PostMessage(dialogi, WM_COMMAND, MAALI_KIRJASIN, 0);
      PostMessage(dialogi, WM_COMMAND, MAALI_OTSIKKO, sarja);
      if (sarjat != nullptr && IsWindow(sarjat[0].FinishWindow)) {
        SetFocus(sarjat[0].FinishWindow);
        // FALSE tells the dialog manager that the focus has been set here; TRUE would let it move
        // the focus to a control of this dialog.
        return FALSE;
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int sarja = Luokka(dialogi);
      switch (LOWORD(wParam)) {
        case MAALI_KIRJASIN:
          Tee_Kirjasin(dialogi, sarja);
          return TRUE;
        case MAALI_OTSIKKO:
          Aseta_Otsikko(dialogi, sarja);
          return TRUE;
        case MAALI_FONTTI:
          Valitse_Seurannan_Kirjasin(dialogi, sarja);
          return TRUE;
        case MAALI_TULI:
        case MAALI_NAYTOT_TULI:
          Paivita(dialogi, sarja, Maaliin_Tullut(sarja, wParam, lParam));
          return TRUE;
        case MAALI_PAIVITA:
          Paivita(dialogi, sarja, -1);
          return TRUE;
        case MAALI_SEURA:
        case MAALI_ERITTELY:
          if (HIWORD(wParam) == BN_CLICKED) PostMessage(dialogi, WM_COMMAND, MAALI_PAIVITA, 0);
          return TRUE;
        case IDCANCEL:
          DestroyWindow(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (d == nullptr || d->CtlType != ODT_LISTBOX) return FALSE;
      Piirra(Luokka(dialogi), *d);
      return TRUE;
    }
    case WM_SIZE:
      Sovita_Kontrolli_Ikkunaan(dialogi, MAALI_LISTA, MAALI_FONTTI);
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    // Both IDCANCEL and WM_CLOSE lead here through DestroyWindow, so the cleanup is done in one
    // place.
    case WM_DESTROY:
      Lopeta(dialogi, Luokka(dialogi));
      return TRUE;
    default:
      return FALSE;
  }
}

int Maalin_Seurannan_Sarakkeet(HDC dc, std::int32_t sarkaimet[7]) {
  int korkeus = 0;
  const int kentat[6] = {110, 105, 105, 97, 99, 102};
  std::int32_t reuna = 0;
  for (int i = 0; i < 6; ++i) {
    // Each stop is the sum of the widths so far, the place where the next column starts: widths of
    // 40, 80 and 60 pixels give stops at 40, 120 and 180.
    reuna += Mittaa_Sarakkeen_Leveys(dc, &korkeus, kentat[i]);
    sarkaimet[i] = reuna;
  }
  sarkaimet[6] = 0;
  return 6;
}

int Maalin_Seurantarivi(int kilpailija, char* puskuri, std::int32_t tulos, int sija, std::int32_t vertailu,
                        std::int32_t avainraja, bool seura, bool erittely) {
  Rivi r(puskuri);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* luokka = k != nullptr ? Oma_Sarja(*k) : nullptr;
  if (luokka == nullptr) return 0;
  const Sarja& s = *luokka;
  if (sija != 0) {
    // The order of the tests matters: a competitor outside the competition keeps the place in
    // parentheses, "( 12)", even when also waiting for the finish camera.
    if (k->Flags & TILA_ULKOPUOLINEN) r.Lisaa("(%3d)", sija);
    else if (k->Flags & TILA_ODOTTAA_MAALIKAMERAA) r.Lisaa("FF");
    else r.Lisaa("%3d.", sija);
  } else {
    char tila[8] = {};
    Tila_Tekstiksi(kilpailija, tila);
    r.Lisaa("%s", tila);
  }
  r.Lisaa("\t");
  const bool ajat = (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) != 0;
  // Classes not ranked by time hold their result in hundredths: 1234 is shown as 12.34.
  if (ajat) r.Lisaa("%s", Seurannan_Aika(tulos).c_str());
  else r.Lisaa("%7.2f", tulos / 100.0);
  r.Lisaa("\t");
  // With no reference the field stays empty, but the tabs on both sides are still written, so the
  // bib keeps its column.
  if (vertailu != 0) {
    if (ajat) {
      // Both times are cut to the shown precision before subtracting, so that the difference
      // agrees with the times on view. In whole seconds, 62.1 and 60.9 show as 62 and 60 with a
      // difference of 2, where cutting 1.2 afterwards would give 1.
      const std::int32_t ero = Seurannan_Tarkkuuteen(tulos) - Seurannan_Tarkkuuteen(vertailu);
      r.Lisaa("%c%s", Plussaero, Aika_Tekstiksi_Kaksoispistein(ero, Seurantatarkkuus).c_str());
    } else {
      // The order of subtraction is turned round, as a larger result is better here: 765 behind a
      // leader's 800 gives 0.35, not a negative number.
      r.Lisaa("%7.2f", (vertailu - tulos) / 100.0);
    }
  }
  r.Lisaa("\t%d\t", k->Bib);
  Lisaa_Kentta(r, k->Name, sizeof k->Name);
  if (seura) {
    r.Lisaa("\t");
    Lisaa_Kentta(r, k->Clubname, sizeof k->Clubname);
  }
  // When the club column is off, the breakdown follows the name directly and so starts at the stop
  // the club would have used.
  if (erittely) {
    // Sized for the longest of the three kinds of text that Erittely can write, since it is not
    // told the size.
    char t[std::max({SAKKOERITTELY_ENINTAAN + 1, YRITYSTEKSTIN_PITUUS, HYPPYHISTORIA_PITUUS}) + 1] = {};
    const int n = Erittely(kilpailija, *k, s, avainraja, t);
    if (n > 0) {
      r.Lisaa("\t");
      r.Teksti(t, std::min(n, static_cast<int>(std::strlen(t))));
    }
  }
  return r.Pituus();
}

int Maalinayton_Rivi(int laji, int kilpailija, char* puskuri, std::int32_t aika, std::int32_t toinen, int sija,
                     bool erittely) {
  Rivi r(puskuri);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  const Sarja* s = k != nullptr ? Oma_Sarja(*k) : nullptr;
  if (s == nullptr) return 0;
  r.Lisaa("%s; ", Seurannan_Aika(aika).c_str());
  // A short time gets one blank more, so that the columns stay in line.
  const auto Toinen = [&]() {
    std::string t = Seurannan_Aika(toinen);
    if (t.size() < 7) t.insert(0, 1, ' ');
    return t;
  };
  // Any other kind adds neither a second time nor a place, and the line goes straight on to the
  // bib.
  if (laji == MAALINAYTTO_MAALISSA) {
    if (k->Flags & TILA_ULKOPUOLINEN) r.Lisaa("%s (%3d)", Toinen().c_str(), sija);
    else r.Lisaa("%s %4d", Toinen().c_str(), sija);
  } else if (laji == MAALINAYTTO_RADALLA) {
    r.Lisaa("%s ----", toinen >= 0 ? Toinen().c_str() : "Viim.");
  }
  r.Lisaa(" ");
  r.Lisaa(" %4d ", k->Bib);
  Lisaa_Kentta(r, k->Name, sizeof k->Name);
  r.Lisaa(", ");
  Lisaa_Kentta(r, k->Clubname, sizeof k->Clubname);
  if (erittely) {
    char t[SAKKOERITTELY_ENINTAAN + 2] = {};
    // Only penalties are shown here, counted with MAALIMATKA as the limit. Athletics attempts do
    // not appear, and an empty breakdown adds no comma.
    if (Sakkoteksti(*k, *s, MAALIMATKA, t) > 0) r.Lisaa(", %s", t);
  }
  return r.Pituus();
}
