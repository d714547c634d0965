/*
 * Runs the display window of one race class, from its opening to its closing. The window procedure
 * reads the class index from the window's user data and passes the message to a helper, which
 * changes the class record, record 0 or the class's Seurantanaytto and, where the picture changes,
 * repaints. Painting sorts the class anew and stores the length of the list, from which the scroll
 * range and later scrolling are worked out. WM_INITDIALOG has to store the index first, as the
 * procedure does nothing but close a window without a usable class. Choices of interval and font
 * go to record 0 too, where the next display finds them.
 */
#include "timing/maalitex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "timing/kisakello.h"
#include "timing/maaliseuranta.h"
#include "timing/seurantaikkunat.h"
#include "timing/seurantanaytto.h"

namespace {

// The largest 32-bit value, so that a real time compares as smaller; a best time equal to it means
// the class has no result yet.
constexpr std::int32_t EI_AIKAA_RADALLA = 0x7FFFFFFF;
// Start value of the position asked from the course; if it is still there after the search, no one
// on the course leads.
constexpr int EI_KETAAN = 65535;
// An interval beyond a day is no interval a display runs at (a value of an
// old race file, or "Harvenna" pressed without end).
constexpr int PISIN_VALIAIKA = 86400;
constexpr int VIIDES_TIKITYS = 5;

// The face of the displays' font, shared by all of them.
char seurannan_kirjasinlaji[LF_FACESIZE + 1] = "System";
// The place of the last display closed, taken by the next one that opens.
bool paikka_muistissa = false;
// In screen coordinates, and meaningful only while paikka_muistissa is true.
RECT muistettu_paikka{};
// One tick counter for all displays: with a forecast only every fifth repaints.
int tikitykset = 0;
// The class in time order, made anew at each painting (UI thread only).
std::vector<Aikajarjestyksen_Kilpailija> jarjestys;

// Gate for the indexing of sarjat in the window's code. Index 0 is refused because that record
// holds defaults, and the pointer and range are tested before Sarja_Kelpaa is asked.
bool Sarja_Ok(int sarja) { return sarjat != nullptr && sarja >= 1 && sarja <= Sarjojen_Maara() && Sarja_Kelpaa(sarja); }

// 0 until Aloita has stored the index, which Sarja_Ok then refuses.
int Luokka(HWND dialogi) { return static_cast<int>(GetWindowLongPtr(dialogi, GWLP_USERDATA)); }

// The lines to scroll over: the competitors the display lists, which leaves
// out those not yet started; the class's count until it has painted.
int Listattavia(int sarja, const Seurantanaytto& t) {
  // Aloita sets listattuja to -1, and a painting replaces it with the real length; a painted list
  // of 0 is therefore told apart from one not painted.
  return t.listattuja >= 0 ? t.listattuja : static_cast<int>(sarjat[sarja].Athletes);
}

// Split points or laps give something to forecast a result by.
bool Voi_Ennustaa(int sarja) {
  // A split point count outside 1 to 47 counts as none, and then laps alone decide.
  return Sarja_Ok(sarja) && ((sarjat[sarja].Intermedpoints >= 1 && sarjat[sarja].Intermedpoints <= 47) ||
                             On_Kierroskisa(sarja) != 0);
}

bool Valiaika_Kelpaa(std::int64_t valiaika) { return valiaika >= 1 && valiaika <= PISIN_VALIAIKA; }

// The limit is applied while the value is still unsigned: a stored 0xFFFFFFFF becomes 86401
// instead of -1. One past the longest interval is enough for Valiaika_Kelpaa to refuse it.
int Luettu_Valiaika(std::uint32_t tallessa) {
  return static_cast<int>(std::min<std::uint32_t>(tallessa, PISIN_VALIAIKA + 1));
}

int Valiaika(int sarja) { return Sarja_Ok(sarja) ? Luettu_Valiaika(sarjat[sarja].FollowState) : 0; }

void Aseta_Valiaika(int sarja, int valiaika) {
  if (Sarja_Ok(sarja)) sarjat[sarja].FollowState = static_cast<std::uint32_t>(std::max(valiaika, 0));
}

void Aseta_Oletusvaliaika(int valiaika) {
  if (sarjat != nullptr) sarjat[0].FollowState = static_cast<std::uint32_t>(std::max(valiaika, 0));
}

// The caller gives at least one second. Starting a timer whose id is already running in the window
// replaces it, and the cap keeps the product at 86,400,000 milliseconds, well within a UINT.
void Kaynnista_Ajastin(HWND dialogi, int sarja, int valiaika) {
  const int sekunnit = std::min(valiaika, PISIN_VALIAIKA);
  SetTimer(dialogi, MAALITEX_AJASTIN + static_cast<UINT_PTR>(sarja), static_cast<UINT>(sekunnit) * 1000u, nullptr);
}

void Pysayta_Ajastin(HWND dialogi, int sarja) { KillTimer(dialogi, MAALITEX_AJASTIN + static_cast<UINT_PTR>(sarja)); }

void Piirra_Uudelleen(HWND dialogi) {
  InvalidateRect(dialogi, nullptr, TRUE);
  // Sends WM_PAINT at once instead of leaving it until the message queue is empty.
  UpdateWindow(dialogi);
}

// The class's own font goes before record 0's. Null means neither has one, and the painting then
// keeps the device context's own font.
HFONT Kirjasin(int sarja) {
  if (sarjat == nullptr) return nullptr;
  if (Sarja_Ok(sarja) && sarjat[sarja].FollowFont != nullptr) return sarjat[sarja].FollowFont;
  return sarjat[0].FollowFont;
}

// Text height and external leading of the font.
int Mittaa_Rivikorkeus(HWND ikkuna, HFONT kirjasin) {
  HDC dc = GetDC(ikkuna);
  if (dc == nullptr) return 0;
  // The metrics are those of the selected font, so it is selected first; the old one goes back
  // before the context is released.
  HGDIOBJ vanha = SelectObject(dc, kirjasin);
  TEXTMETRIC tm{};
  const int korkeus = GetTextMetrics(dc, &tm) ? static_cast<int>(tm.tmHeight + tm.tmExternalLeading) : 0;
  SelectObject(dc, vanha);
  ReleaseDC(ikkuna, dc);
  return korkeus;
}

// A failed measurement gives 0 and leaves the old height in force. Record 0 gets the height too,
// so that a class without one can take it from there.
void Aseta_Rivikorkeus(int sarja, int korkeus) {
  if (korkeus <= 0) return;
  if (Seurantanaytto* t = Sarjan_Seurantanaytto(sarja)) t->rivikorkeus = korkeus;
  if (Seurantanaytto* t = Sarjan_Seurantanaytto(0)) t->rivikorkeus = korkeus;
}

// The class's line height; without one of its own, record 0's.
int Rivikorkeus(int sarja) {
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (t == nullptr) return 0;
  // The height taken from record 0 is stored in the class's state, so later changes of record 0 no
  // longer reach this class.
  if (t->rivikorkeus <= 0)
    if (const Seurantanaytto* oletus = Sarjan_Seurantanaytto(0)) t->rivikorkeus = oletus->rivikorkeus;
  return t->rivikorkeus;
}

// A font no class record holds any longer is deleted.
void Vapauta_Jos_Kayttamaton(HFONT kirjasin) {
  // Call this after the records have got their new font; while one of them still holds the old
  // handle, nothing is deleted. The search includes record 0.
  if (kirjasin == nullptr || sarjat == nullptr) return;
  const int n = std::min(Sarjojen_Maara(), MaximiSarjat - 1);
  for (int i = 0; i <= n; ++i)
    if (sarjat[i].FollowFont == kirjasin) return;
  DeleteObject(kirjasin);
}

// A handle of -1 counts as missing just like null, so it is neither painted with nor deleted.
bool Sivellin_Puuttuu(HBRUSH sivellin) {
  return sivellin == nullptr || sivellin == reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(-1));
}

// The class's background brush, made from its background colour when missing.
HBRUSH Sivellin(int sarja) {
  // The record owns the brush and keeps it between paintings. A new background colour does not
  // show until Poista_Sivellin has dropped the old brush.
  Sarja& s = sarjat[sarja];
  if (Sivellin_Puuttuu(s.FollowBrush)) s.FollowBrush = CreateSolidBrush(s.Seurantatausta);
  return s.FollowBrush;
}

void Poista_Sivellin(int sarja) {
  Sarja& s = sarjat[sarja];
  if (!Sivellin_Puuttuu(s.FollowBrush)) DeleteObject(s.FollowBrush);
  s.FollowBrush = nullptr;
}

void Muista_Paikka(HWND dialogi) {
  RECT r{};
  if (!GetWindowRect(dialogi, &r)) return;
  muistettu_paikka = r;
  paikka_muistissa = true;
}

void Merkitse(HWND dialogi, WORD ensimmainen, WORD viimeinen, WORD valittu) {
  HMENU valikko = GetMenu(dialogi);
  if (valikko == nullptr) return;
  // Steps through consecutive ids, here 61 to 63. The forecast items 40554, 40556 and 40557 have a
  // gap, which is why Merkitse_Ennuste lists them one by one.
  for (WORD id = ensimmainen; id <= viimeinen; ++id)
    CheckMenuItem(valikko, id, MF_BYCOMMAND | (id == valittu ? MF_CHECKED : MF_UNCHECKED));
}

void Merkitse_Ennuste(HWND dialogi, WORD valittu) {
  HMENU valikko = GetMenu(dialogi);
  if (valikko == nullptr) return;
  for (WORD id : {MAALITEX_EI_ENNUSTETTA, MAALITEX_VAUHTI, MAALITEX_KESKINOPEUS})
    CheckMenuItem(valikko, id, MF_BYCOMMAND | (id == valittu ? MF_CHECKED : MF_UNCHECKED));
}

// A class without split points or laps has nothing to forecast by, whatever the setting.
WORD Ennusteen_Kohta(int sarja) {
  if (ennuste == 0 || !Voi_Ennustaa(sarja)) return MAALITEX_EI_ENNUSTETTA;
  // A setting of 2 ticks MAALITEX_VAUHTI and another non-zero one MAALITEX_KESKINOPEUS, the same
  // values Valikkokomento stores.
  return ennuste == 2 ? MAALITEX_VAUHTI : MAALITEX_KESKINOPEUS;
}

void Aseta_Otsikko(HWND dialogi, int sarja) {
  char otsikko[128] = {};
  const int n = Sarjan_Listateksti(sarja, otsikko);
  // The suffix starts at offset n, right after the class's text, and is cut to the room left in
  // the buffer.
  std::snprintf(otsikko + n, sizeof otsikko - static_cast<std::size_t>(n), "%s",
                Voi_Ennustaa(sarja) ? "; tulos voidaan ennustaa" : "; vain juokseva aika");
  SetWindowText(dialogi, otsikko);
}

// Record 0's shared font, made once, as the system's font.
void Varmista_Oletuskirjasin(HWND dialogi, int sarja) {
  if (sarjat[0].FollowFont != nullptr) return;
  HFONT kirjasin = CreateFont(14, 9, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "System");
  if (kirjasin == nullptr) return;
  sarjat[0].FollowFont = kirjasin;
  std::snprintf(seurannan_kirjasinlaji, sizeof seurannan_kirjasinlaji, "%s", "System");
  // Measured here because the scroll range cannot be set without a line height. A later display
  // finds the font made and gets its height through Rivikorkeus.
  Aseta_Rivikorkeus(sarja, Mittaa_Rivikorkeus(dialogi, kirjasin));
}

void Aloita(HWND dialogi, int sarja) {
  // Stored before the class is checked, so that a window with a bad index is still recognised as
  // such by the messages that follow.
  SetWindowLongPtr(dialogi, GWLP_USERDATA, sarja);
  if (!Sarja_Ok(sarja)) return;
  Aseta_Otsikko(dialogi, sarja);
  // Seurantatarkkuus holds the menu id itself, 61 to 63, so it needs no translation to tick the
  // item.
  Merkitse(dialogi, MAALITEX_SEKUNNIT, MAALITEX_SADASOSAT, static_cast<WORD>(Seurantatarkkuus));
  Merkitse_Ennuste(dialogi, Ennusteen_Kohta(sarja));
  Varmista_Oletuskirjasin(dialogi, sarja);
  if (Seurantanaytto* t = Sarjan_Seurantanaytto(sarja)) {
    // Starts with no newest finisher, at the top, and with the list marked as not yet painted.
    t->uusin = -1;
    t->ensimmainen_rivi = 0;
    t->listattuja = -1;
  }
  const int oletus = Luettu_Valiaika(sarjat[0].FollowState);
  // Record 0's interval is used if it lies between 1 and 86400, otherwise Maali_Seuranta. The menu
  // function turns a value below 1 into 0, and then no timer is started.
  const int valiaika = Paivitysvalikko(dialogi, Valiaika_Kelpaa(oletus) ? oletus : Maali_Seuranta);
  Aseta_Oletusvaliaika(valiaika);
  Aseta_Valiaika(sarja, valiaika);
  if (valiaika > 0) Kaynnista_Ajastin(dialogi, sarja, valiaika);
  if (paikka_muistissa) {
    const RECT& r = muistettu_paikka;
    MoveWindow(dialogi, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    // The place is used once; the next display gets it only after another one has closed.
    paikka_muistissa = false;
  } else {
    Sijoita_Vasempaan_Alakulmaan(dialogi, sarja);
  }
  Piirra_Uudelleen(dialogi);
  // Gives the keyboard back to the main window, so that opening a display does not interrupt work
  // there.
  if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
}

// "Tihennä": one second less; from one second the timer stops and the item
// offers to start again at three.
void Tihenna(HWND dialogi, int sarja) {
  int valiaika = Valiaika(sarja);
  if (valiaika > 0) {
    // The running timer goes first. From five seconds the interval becomes 4, a timer of 4 seconds
    // starts, and 4 is stored for the class and for record 0.
    Pysayta_Ajastin(dialogi, sarja);
    --valiaika;
  } else {
    // With an interval of 0, as when the display opened without a timer, the command starts one at
    // three seconds.
    valiaika = 3;
  }
  if (valiaika >= 1)
    Kaynnista_Ajastin(dialogi, sarja, valiaika);
  else
    valiaika = 3;
  Aseta_Valiaika(sarja, valiaika);
  Aseta_Oletusvaliaika(Paivitysvalikko(dialogi, valiaika));
}

void Harvenna(HWND dialogi, int sarja) {
  Pysayta_Ajastin(dialogi, sarja);
  // Limited before the addition, so repeated presses cannot grow the number without end: 86400
  // becomes 86402, and the next press gives 86402 again. The timer itself is capped at 86400
  // seconds.
  int valiaika = std::min(Valiaika(sarja), PISIN_VALIAIKA) + 2;
  if (valiaika <= 0) valiaika = 2;
  Kaynnista_Ajastin(dialogi, sarja, valiaika);
  Aseta_Valiaika(sarja, valiaika);
  Aseta_Oletusvaliaika(Paivitysvalikko(dialogi, valiaika));
}

void Valitse_Kirjasin_Naytolle(HWND dialogi, int sarja) {
  LOGFONT lf{};
  lf.lfHeight = 12;
  lf.lfWidth = 9;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the ending null. The
  // chooser thus opens with the face last chosen but with a fixed starting size.
  std::memcpy(lf.lfFaceName, seurannan_kirjasinlaji,
              std::min(std::strlen(seurannan_kirjasinlaji), sizeof lf.lfFaceName - 1));
  char laji[LF_FACESIZE + 1] = {};
  HFONT valittu = Valitse_Kirjasin(&lf, nullptr, nullptr, laji);
  // Without a chosen font the records, the face name and the line height stay as they were.
  if (valittu == nullptr) return;
  HFONT luokan = sarjat[sarja].FollowFont;
  HFONT oletus = sarjat[0].FollowFont;
  // Both records take the new font before the old ones are examined, otherwise the search would
  // still find them in use. Other classes may share an old font, and their records keep it alive.
  sarjat[sarja].FollowFont = valittu;
  sarjat[0].FollowFont = valittu;
  Vapauta_Jos_Kayttamaton(luokan);
  // When the class and record 0 shared one font, the call above has dealt with it; a second call
  // could delete the same handle twice.
  if (oletus != luokan) Vapauta_Jos_Kayttamaton(oletus);
  if (laji[0] != '\0') std::snprintf(seurannan_kirjasinlaji, sizeof seurannan_kirjasinlaji, "%s", laji);
  // The height has to be stored before the scroll range is set, since the number of visible lines
  // is divided by it.
  Aseta_Rivikorkeus(sarja, Mittaa_Rivikorkeus(dialogi, valittu));
  Aseta_Vierityslaajuus(dialogi, sarja);
}

void Tallenna_Varit() {
  // Record 0 holds the colours chosen last, whichever class they were chosen for, because
  // Valitse_Luokan_Vari writes both records.
  const Sarja& s = sarjat[0];
  const struct {
    const char* avain;
    std::uint32_t vari;
  } varit[] = {{"Seurantatausta", s.Seurantatausta},
               {"Seurantateksti", s.Seurantateksti},
               {"Seurantaennuste", s.Seurantaennuste},
               {"Seurantauusin", s.Seurantauusin}};
  for (const auto& v : varit) {
    char arvo[16];
    // Six hexadecimal digits in COLORREF order, blue, green, red: pure red is written as 0x0000FF.
    std::snprintf(arvo, sizeof arvo, "0x%06X", static_cast<unsigned>(v.vari));
    WritePrivateProfileString("Ruutu", v.avain, arvo, ini_polku);
  }
}

// A colour of the class and of record 0 from the colour chooser.
void Valitse_Luokan_Vari(HWND dialogi, int sarja, std::uint32_t Sarja::*vari) {
  // The member pointer says which of the colour fields is meant, so one function serves all four
  // menu items.
  const COLORREF uusi = Valitse_Vari(dialogi, sarjat[sarja].*vari);
  sarjat[sarja].*vari = uusi;
  sarjat[0].*vari = uusi;
}

// Another class's display in this one's place: this one closes, the other
// opens, both through the main window's toggle.
void Siirry(int sarja, int toinen) {
  if (!Sarja_Ok(toinen) || toinen == sarja) return;
  // Posted before the opening command and so handled before it. Lopeta has then remembered this
  // window's place by the time the other display's Aloita looks for it.
  PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(MAALITEX_AVAA_TAI_SULJE, MAALITEX_VAIN_SULKEMINEN), sarja);
  // The toggle would close the other one when it is already open.
  if (!IsWindow(sarjat[toinen].FollowWindow))
    PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(MAALITEX_AVAA_TAI_SULJE, 0), toinen);
}

void Valikkokomento(HWND dialogi, int sarja, WORD komento) {
  // A case that ends in break goes on to the repaint at the end; one that returns changes nothing
  // in the picture of this window.
  switch (komento) {
    case MAALITEX_POHJAVARI:
      Valitse_Luokan_Vari(dialogi, sarja, &Sarja::Seurantatausta);
      // The stored brush still has the old colour, so it is deleted and made again.
      Poista_Sivellin(sarja);
      Sivellin(sarja);
      break;
    case MAALITEX_ENNUSTEVARI:
      Valitse_Luokan_Vari(dialogi, sarja, &Sarja::Seurantaennuste);
      break;
    case MAALITEX_VALMIIDEN_VARI:
      Valitse_Luokan_Vari(dialogi, sarja, &Sarja::Seurantateksti);
      break;
    case MAALITEX_UUSIMMAN_VARI:
      Valitse_Luokan_Vari(dialogi, sarja, &Sarja::Seurantauusin);
      break;
    case MAALITEX_TALLENNA_VARIT:
      Tallenna_Varit();
      break;
    case MAALITEX_KIRJASIN:
      Valitse_Kirjasin_Naytolle(dialogi, sarja);
      break;
    case MAALITEX_TIHENNA:
      Tihenna(dialogi, sarja);
      return;
    case MAALITEX_HARVENNA:
      Harvenna(dialogi, sarja);
      return;
    case MAALITEX_EI_ENNUSTETTA:
    case MAALITEX_VAUHTI:
    case MAALITEX_KESKINOPEUS:
      // The setting is shared by all displays, so the others follow it at their next painting.
      ennuste = komento == MAALITEX_EI_ENNUSTETTA ? 0 : komento == MAALITEX_VAUHTI ? 2 : 1;
      Merkitse_Ennuste(dialogi, komento);
      break;
    case MAALITEX_SEKUNNIT:
    case MAALITEX_KYMMENYKSET:
    case MAALITEX_SADASOSAT:
      Seurantatarkkuus = static_cast<char>(komento);
      Merkitse(dialogi, MAALITEX_SEKUNNIT, MAALITEX_SADASOSAT, komento);
      break;
    case MAALITEX_SEURAAVA:
      Siirry(sarja, Anna_Seuraava_Sarja(sarja));
      return;
    case MAALITEX_EDELLINEN:
      Siirry(sarja, Anna_Edellinen_Sarja(sarja));
      return;
    default:
      return;
  }
  Piirra_Uudelleen(dialogi);
}

void Vierita(HWND dialogi, int sarja, WORD pyynto, int paikka) {
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (t == nullptr) return;
  const int kilpailijoita = Listattavia(sarja, *t);
  const int alin = std::max(kilpailijoita - t->nakyvia_riveja, 0);
  int siirto = 0;
  switch (pyynto) {
    case SB_LINEUP: siirto = -1; break;
    case SB_LINEDOWN: siirto = 1; break;
    case SB_PAGEUP: siirto = -std::max(t->nakyvia_riveja, 1); break;
    case SB_PAGEDOWN: siirto = t->nakyvia_riveja; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: siirto = paikka - t->ensimmainen_rivi; break;
    case SB_TOP: siirto = -t->ensimmainen_rivi; break;
    case SB_BOTTOM: siirto = alin - t->ensimmainen_rivi; break;
    default: return;
  }
  if (siirto == 0) return;
  // The clamp needs an upper limit of at least 0, which the max above guarantees even when the
  // whole list fits.
  t->ensimmainen_rivi = std::clamp(t->ensimmainen_rivi + siirto, 0, alin);
  SetScrollPos(dialogi, SB_VERT, t->ensimmainen_rivi, TRUE);
  Piirra_Uudelleen(dialogi);
}

void Nappain(HWND dialogi, WPARAM wParam, LPARAM lParam) {
  // 0xFFFF marks a key that does not scroll. The others are sent on as WM_VSCROLL, so keys and
  // scroll bar share the limits in Vierita.
  WORD pyynto = 0xFFFF;
  switch (wParam) {
    case VK_END: pyynto = SB_BOTTOM; break;
    case VK_PRIOR: pyynto = SB_PAGEUP; break;
    case VK_NEXT: pyynto = SB_PAGEDOWN; break;
    case VK_UP: pyynto = SB_LINEUP; break;
    case VK_DOWN: pyynto = SB_LINEDOWN; break;
    default: break;  // Left and Right page sideways, which this window does not do
  }
  if (pyynto != 0xFFFF) SendMessage(dialogi, WM_VSCROLL, pyynto, 0);
  // The timing screen takes the key too.
  if (IsWindow(paaikkuna) && paaikkuna != dialogi) SendMessage(paaikkuna, WM_KEYDOWN, wParam, lParam);
}

void Uusin(HWND dialogi, int sarja, WPARAM wParam, LPARAM lParam) {
  if (lParam < 1 || lParam > Sarjojen_Maara()) return;
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (t == nullptr) return;
  // The high word is a competitor's position in the race data, or 0xFFFF to clear the mark.
  const WORD kilpailija = HIWORD(wParam);
  if (kilpailija == MAALITEX_EI_KILPAILIJAA) {
    t->uusin = -1;
  } else {
    // The notice comes after any change of the record too (a status, a record
    // from another PC): only one with a result is a new finisher.
    const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    if (k != nullptr && k->Totaltime >= 1 && !(k->Flags & TILA_EI_LOPPUTULOSTA)) t->uusin = kilpailija;
  }
  // Repaints even when the mark did not change, so that a changed status shows without waiting for
  // the timer.
  Piirra_Uudelleen(dialogi);
}

void Koko_Muuttui(HWND dialogi, int sarja, WPARAM laji, LPARAM koko) {
  // A minimized window keeps its former height and scroll state; a client height of 0 would leave
  // no visible lines.
  if (laji == SIZE_MINIMIZED) {
    if (IsWindow(paaikkuna)) SetFocus(paaikkuna);
    return;
  }
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (t == nullptr) return;
  t->asiakaskorkeus = HIWORD(koko);
  // Called for its side effect: it fills in a missing line height, without which the next call
  // would do nothing.
  Rivikorkeus(sarja);
  Aseta_Vierityslaajuus(dialogi, sarja);
}

void Sulje(HWND dialogi, int sarja) {
  // Read while the window still exists.
  Muista_Paikka(dialogi);
  // The main window's toggle destroys it and forgets the handle.
  if (IsWindow(paaikkuna) && Sarja_Ok(sarja) && sarjat[sarja].FollowWindow == dialogi)
    PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(MAALITEX_AVAA_TAI_SULJE, MAALITEX_VAIN_SULKEMINEN), sarja);
  else
    DestroyWindow(dialogi);
}

void Lopeta(HWND dialogi, int sarja) {
  // During WM_DESTROY the window still has its rectangle, so the place is also caught when the
  // window is destroyed without passing through Sulje.
  Muista_Paikka(dialogi);
  if (!Sarja_Ok(sarja)) return;
  Poista_Sivellin(sarja);
  if (Valiaika(sarja) >= 1) Pysayta_Ajastin(dialogi, sarja);
  // Cleared only if the record still points to this window, so that the handle of another display
  // of the class is not lost.
  if (sarjat[sarja].FollowWindow == dialogi) sarjat[sarja].FollowWindow = nullptr;
}

// Clock time for the class: a class over several days counts the days begun since its date.
std::int32_t Kello(int sarja) {
  std::int32_t nyt = Lue_Kisakello('=');
  if (sarjat[sarja].LiputC & SARJA_C_YLI_VUOROKAUDEN) {
    // A blank competitor is passed because the time wanted is the class's and not one person's;
    // nyt goes in as the clock time and comes back converted.
    Kilpailija lahto{};
    Kulunut_Aika_Monipaivainen(sarja, lahto, nyt, &nyt);
  }
  return nyt;
}

void Piirra_Rivi(HDC dc, int rivi, int korkeus, int laji, int kilpailija, std::int32_t aika, std::int32_t ero,
                 int sija, int ammuntapaikkoja, const Sarja& s, const Seurantanaytto& t) {
  char teksti[MAALIN_SEURANTARIVI_KOKO];
  const int n = Maalinayton_Rivi(laji, kilpailija, teksti, aika, ero, sija, ammuntapaikkoja > 0);
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  // The newest finisher's colour goes before the others. After it a competitor without a result
  // gets the forecast colour, also when only running time is shown, and the rest keep the
  // finishers' colour.
  COLORREF vari = s.Seurantateksti;
  if (kilpailija == t.uusin)
    vari = s.Seurantauusin;
  else if (k != nullptr && k->Totaltime < 1)
    vari = s.Seurantaennuste;
  SetTextColor(dc, vari);
  // Row 3 with a height of 20 starts at pixel 60; the text begins one pixel from the left edge.
  TextOut(dc, 1, rivi * korkeus, teksti, n);
}

}  // namespace

void Maalitex_Piirra(HWND ikkuna, int sarja) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(ikkuna, &ps);
  if (dc == nullptr) return;
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (!Sarja_Ok(sarja) || t == nullptr) {
    // BeginPaint has to be paired with EndPaint on this way out too.
    EndPaint(ikkuna, &ps);
    return;
  }
  const Sarja& s = sarjat[sarja];
  HGDIOBJ vanha = nullptr;
  if (HFONT kirjasin = Kirjasin(sarja)) vanha = SelectObject(dc, kirjasin);
  RECT alue{};
  GetClientRect(ikkuna, &alue);
  // Every line is drawn anew, transparent: the old ones go first.
  FillRect(dc, &alue, Sivellin(sarja));

  const std::int32_t nyt = Kello(sarja);
  // As the title and menu say: a class without split points or laps shows running times.
  const bool ennusteella = ennuste != 0 && Voi_Ennustaa(sarja);
  std::uint16_t radalla = EI_KETAAN;
  std::int32_t lyhin = Seurannan_Lyhin_Juoksuaika(static_cast<std::uint16_t>(sarja), &radalla, nyt, ennusteella);
  std::int16_t parhaan = -1;
  const std::int32_t paras = Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), &parhaan);
  int johtaja = radalla == EI_KETAAN ? -1 : radalla;
  // A finisher takes the lead only with a strictly shorter time; on a tie the one on the course
  // stays leader.
  if (paras < lyhin) {
    johtaja = parhaan;
    lyhin = paras;
  }
  // Gaps are measured from the best finisher if there is one. With a best result of 36000 and
  // 35000 on the course, the leader's line shows a gap of 1000; with no results the gap is 0.
  const std::int32_t vertailu = paras != EI_AIKAA_RADALLA ? paras : lyhin;
  // At least 1, because the client height is divided by it.
  const int korkeus = std::max(Rivikorkeus(sarja), 1);
  int ammuntapaikkoja = 0;
  SetTextColor(dc, s.Seurantateksti);
  SetBkColor(dc, s.Seurantatausta);
  SetBkMode(dc, TRANSPARENT);
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) ammuntapaikkoja = std::max<int>(s.ClassPenaltyPoints, 0);

  // Refills the vector shared by all displays, so its contents hold for this painting only.
  Sarja_Aikajarjestyksessa(lyhin, static_cast<std::uint16_t>(sarja), nyt, ennusteella, jarjestys);
  // Competitors come on the course as they start: the scroll range follows.
  if (t->listattuja != static_cast<std::int32_t>(jarjestys.size())) {
    // Stored before the call, which counts by it. If the list has shrunk, the call also pulls the
    // first line back before the rows below are drawn.
    t->listattuja = static_cast<std::int32_t>(jarjestys.size());
    Aseta_Vierityslaajuus(ikkuna, sarja);
  }
  int rivi = 0;
  // One extra row for a line cut by the bottom edge: a height of 610 with lines of 20 gives 31
  // rows.
  const int rivien_loppu = alue.bottom / korkeus + 1;
  // The leader's own line takes row 0 only at the top of the list, and the list then begins on row
  // 1. Scrolled down, the list begins on row 0.
  if (johtaja >= 0 && t->ensimmainen_rivi == 0) {
    const Kilpailija* k = Kilpailija_Paikassa(johtaja);
    if (k != nullptr && k->Totaltime >= 1)
      Piirra_Rivi(dc, rivi, korkeus, MAALINAYTTO_MAALISSA, johtaja, k->Totaltime, vertailu - lyhin, k->Rank,
                  ammuntapaikkoja, s, *t);
    else
      Piirra_Rivi(dc, rivi, korkeus, MAALINAYTTO_RADALLA, johtaja, lyhin, vertailu - lyhin, 0, ammuntapaikkoja, s,
                  *t);
    ++rivi;
  }
  for (std::size_t i = static_cast<std::size_t>(std::max(t->ensimmainen_rivi, 0));
       i < jarjestys.size() && rivi < rivien_loppu; ++i, ++rivi) {
    const Aikajarjestyksen_Kilpailija& a = jarjestys[i];
    const auto aika = static_cast<std::int32_t>(a.aika);
    // The gap is shown without a sign: 35000 against 36000 gives 1000, the same as 37000. The
    // subtraction is done in 64 bits so that it cannot overflow.
    const auto ero = static_cast<std::int32_t>(std::llabs(static_cast<long long>(aika) - vertailu));
    Piirra_Rivi(dc, rivi, korkeus, a.sija == 0 ? MAALINAYTTO_RADALLA : MAALINAYTTO_MAALISSA, a.karsina, aika, ero,
                static_cast<int>(a.sija), ammuntapaikkoja, s, *t);
  }
  // The font goes out of the context before EndPaint, as a font still selected should not be
  // deleted, and the font command may delete it later.
  if (vanha != nullptr) SelectObject(dc, vanha);
  EndPaint(ikkuna, &ps);
}

// The labels tell what the next press gives: an interval of 5 shows 4 and 7, an interval of 0
// shows a start at 3 and a slowdown to 2. The items keep their ids, so their commands work as
// before.
int Paivitysvalikko(HWND ikkuna, int valiaika) {
  HMENU valikko = GetMenu(ikkuna);
  char teksti[40];
  if (valiaika < 1)
    std::snprintf(teksti, sizeof teksti, "Aloita (3) päivitys");
  else
    std::snprintf(teksti, sizeof teksti, "Tihennä (%d) päivitystä", valiaika - 1);
  if (valikko != nullptr) ModifyMenu(valikko, MAALITEX_TIHENNA, MF_BYCOMMAND | MF_STRING, MAALITEX_TIHENNA, teksti);
  std::snprintf(teksti, sizeof teksti, "Harvenna (%d) päivitystä", valiaika + 2);
  if (valikko != nullptr) ModifyMenu(valikko, MAALITEX_HARVENNA, MF_BYCOMMAND | MF_STRING, MAALITEX_HARVENNA, teksti);
  return valiaika < 1 ? 0 : valiaika;
}

void Aseta_Vierityslaajuus(HWND ikkuna, int sarja) {
  Seurantanaytto* t = Sarjan_Seurantanaytto(sarja);
  if (t == nullptr || !Sarja_Ok(sarja) || t->rivikorkeus <= 0) return;
  const int kilpailijoita = Listattavia(sarja, *t);
  // A client height of 600 with lines of 20 shows 30 lines; of 40 competitors the first line can
  // then be at most 10, and a first line of 15 is pulled back to 10.
  t->nakyvia_riveja = std::min(kilpailijoita, t->asiakaskorkeus / t->rivikorkeus);
  const int alin = std::max(0, kilpailijoita - t->nakyvia_riveja);
  t->ensimmainen_rivi = std::min(alin, t->ensimmainen_rivi);
  // Not redrawn here, since setting the position redraws the bar once for both. A range of 0 to 0
  // hides the bar.
  SetScrollRange(ikkuna, SB_VERT, 0, alin, FALSE);
  SetScrollPos(ikkuna, SB_VERT, t->ensimmainen_rivi, TRUE);
}

INT_PTR DlgMaalitex(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Aloita(dialogi, static_cast<int>(lParam));
    // FALSE stops the dialog manager from setting the focus itself, which would undo the choice
    // made in Aloita.
    return FALSE;
  }
  const int sarja = Luokka(dialogi);
  // True also for messages that come before WM_INITDIALOG. Such a window can still be closed, but
  // directly, as no class record belongs to it.
  if (!Sarja_Ok(sarja)) {
    if (viesti == WM_CLOSE || (viesti == WM_COMMAND && LOWORD(wParam) == IDCANCEL)) {
      DestroyWindow(dialogi);
      return TRUE;
    }
    return FALSE;
  }
  switch (viesti) {
    case WM_PAINT:
      Maalitex_Piirra(dialogi, sarja);
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;  // the painting fills the whole area
    case WM_TIMER:
      if (wParam != MAALITEX_AJASTIN + static_cast<UINT_PTR>(sarja)) return FALSE;
      // With a forecast, a single display on a 3-second timer repaints every 15 seconds. Without
      // one the counter stands still and every tick repaints.
      if (ennuste != 0 && ++tikitykset % VIIDES_TIKITYS != 0) return TRUE;
      Piirra_Uudelleen(dialogi);
      return TRUE;
    case WM_VSCROLL:
      Vierita(dialogi, sarja, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_KEYDOWN:
      Nappain(dialogi, wParam, lParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      // A click clears the newest mark: the message comes back to this procedure and ends in
      // Uusin.
      PostMessage(dialogi, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, MAALITEX_EI_KILPAILIJAA), sarja);
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      SetTextColor(reinterpret_cast<HDC>(wParam), sarjat[sarja].Seurantateksti);
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // For these messages a dialog procedure returns the brush itself as its result. The class
      // record goes on owning it.
      return reinterpret_cast<INT_PTR>(Sivellin(sarja));
    case WM_SIZE:
      Koko_Muuttui(dialogi, sarja, wParam, lParam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          PostMessage(dialogi, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, MAALITEX_EI_KILPAILIJAA), sarja);
          return TRUE;
        case IDCANCEL:
          SendMessage(dialogi, WM_CLOSE, 0, 0);
          return TRUE;
        case MAALI_NAYTOT_TULI:
          Uusin(dialogi, sarja, wParam, lParam);
          return TRUE;
        default:
          Valikkokomento(dialogi, sarja, LOWORD(wParam));
          return TRUE;
      }
    case WM_CLOSE:
      Sulje(dialogi, sarja);
      return TRUE;
    case WM_DESTROY:
      Lopeta(dialogi, sarja);
      return TRUE;
    default:
      return FALSE;
  }
}
