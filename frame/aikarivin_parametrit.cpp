/*
 * Runs the dialog that lays out the timing screen's rows. Typed values wait in the edit fields
 * until Muuta checks them and puts them in the live table aikarivin_sarakkeet; Talleta writes that
 * table to the settings file and reads it back. The enabled state of two buttons serves as the
 * dialog's memory: AIP_MUUTA tells that the fields hold an edit not yet taken over, AIP_TALLETA
 * that something is unsaved, which makes Sulje ask. Font and order changes also act on shared
 * variables at once, so they are in use before any save.
 */
#include "frame/aikarivin_parametrit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/tietokentat.h"
#include "racedata/yhteiset.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_piirto.h"

namespace {

constexpr const char* OSIO = "Aikarivi";
constexpr const char* OLETUSKIRJASIN = "Courier New";
constexpr const char* VALITSE_ENSIN = "Valitse ensin lisättävä/muutettava/poistettava tieto";
// The sample the recomputed places are measured on: its 27 characters and the NUL.
constexpr const char* MALLITEKSTI = " 1 Tavro Yqyfgjh RUS 36.230";
constexpr int MALLIN_MERKIT = 28;
constexpr int PISIN_LEVEYS = 31;
constexpr int PIENIN_NAKYVA_PAIKKA = 19;
constexpr int SUURIN_PAIKKA = 32767;
constexpr int KUVAUKSEN_PITUUS = 32;

// Ties each radio button to the precision code kept in Vasensaraketarkkuus; Alusta reads the table
// one way and Valittu_Tarkkuus the other.
struct Tarkkuusnappi {
  int nappi;
  char tarkkuus;
};
constexpr Tarkkuusnappi tarkkuusnapit[] = {
    {AIP_SEKUNNIT, '='}, {AIP_KYMMENYKSET, '>'}, {AIP_SADASOSAT, '?'}, {AIP_TUHANNESOSAT, '@'}};

// Filling the fields from a column is not an edit of the operator's.
bool taytetaan = false;

// The field number is the column's character code. The unsigned cast keeps codes above 127
// positive, as the field table lookup and the settings key need.
int Kentan_Numero(int sarake) { return static_cast<unsigned char>(AIKARIVIN_KIRJAIMET[sarake]); }

void Salli(HWND dialogi, int id, bool sallittu) { EnableWindow(GetDlgItem(dialogi, id), sallittu ? TRUE : FALSE); }

bool Sallittu(HWND dialogi, int id) { return IsWindowEnabled(GetDlgItem(dialogi, id)) != FALSE; }

// A device context of the main window with the rows' font in it; give it
// back with Palauta_DC.
struct Paaikkunan_DC {
  HWND ikkuna = nullptr;
  HDC dc = nullptr;
  HGDIOBJ vanha = nullptr;
  // Without a main window GetDC gets null and gives the screen's context, so text can still be
  // measured. The window is remembered because the release must name the same one.
  Paaikkunan_DC() {
    ikkuna = IsWindow(paaikkuna) ? paaikkuna : nullptr;
    dc = GetDC(ikkuna);
    if (dc && rivikirjasin) vanha = SelectObject(dc, rivikirjasin);
  }
  // The earlier font goes back before the release, so the rows' font is not left selected in a
  // context and can be deleted later.
  ~Paaikkunan_DC() {
    if (!dc) return;
    if (vanha) SelectObject(dc, vanha);
    ReleaseDC(ikkuna, dc);
  }
  // A copy would release the same context twice.
  Paaikkunan_DC(const Paaikkunan_DC&) = delete;
  Paaikkunan_DC& operator=(const Paaikkunan_DC&) = delete;
};

void Paivita_Aikaruutu() {
  if (IsWindow(paaikkuna)) InvalidateRect(paaikkuna, &aikaruutu, TRUE);
}

// The list is sorted by its text, so a row's position says nothing of the column; the index comes
// from the item data. Both no selection and data out of range give -1.
int Valittu_Sarake(HWND dialogi) {
  const LRESULT rivi = SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return -1;
  const LRESULT sarake = SendDlgItemMessage(dialogi, AIP_SARAKKEET, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  return sarake >= 0 && sarake < AIKARIVIN_SARAKKEITA ? static_cast<int>(sarake) : -1;
}

// SetDlgItemInt sends EN_CHANGE before it returns, so the flag must be up around the calls;
// otherwise merely selecting a column would enable AIP_MUUTA. A place below zero is shown as 0.
// With no selection the fields keep their contents and only the button is disabled.
void Nayta_Sarake(HWND dialogi) {
  const int sarake = Valittu_Sarake(dialogi);
  if (sarake >= 0) {
    const Aikarivisarake& s = aikarivin_sarakkeet[sarake];
    taytetaan = true;
    SetDlgItemInt(dialogi, AIP_ALKUKOHTA, static_cast<UINT>(std::max<int>(s.paikka, 0)), FALSE);
    SetDlgItemInt(dialogi, AIP_PITUUS, s.leveys, FALSE);
    CheckDlgButton(dialogi, AIP_NAKYY, s.piilossa ? BST_UNCHECKED : BST_CHECKED);
    taytetaan = false;
  }
  Salli(dialogi, AIP_MUUTA, false);
}

// The nine columns, the given one selected afterwards.
void Tayta_Sarakkeet(HWND dialogi, int valittava) {
  HWND lista = GetDlgItem(dialogi, AIP_SARAKKEET);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) {
    const Aikarivisarake& s = aikarivin_sarakkeet[i];
    char kuvaus[KUVAUKSEN_PITUUS + 1] = {};
    // The buffer is zeroed and one longer than the copy, so a description of 32 characters or more
    // is cut and still terminated.
    std::strncpy(kuvaus, Tietokentan_Kuvaus(Kentan_Numero(i)), KUVAUKSEN_PITUUS);
    char rivi[80];
    if (s.piilossa)
      std::snprintf(rivi, sizeof rivi, "  \t[%d]\t   \t%s", s.leveys, kuvaus);
    else
      std::snprintf(rivi, sizeof rivi, "%4d\t[%d]\tXX   \t%s", s.paikka, s.leveys, kuvaus);
    // The sorted list decides where the row lands, so the index it returns is needed for attaching
    // the column. Places are padded to four characters so that the text order can follow the
    // numbers: 85 comes before 120.
    const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), i);
  }
  const int riveja = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  // The rebuild may have moved the column to another row, so the selection is found again by its
  // item data.
  for (int rivi = 0; rivi < riveja; ++rivi)
    if (SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0) == valittava) {
      SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
      break;
    }
  Nayta_Sarake(dialogi);
}

bool Vaadi_Valinta(HWND dialogi, int sarake) {
  if (sarake >= 0) return true;
  MessageBox(dialogi, VALITSE_ENSIN, "Info", MB_OK);
  return false;
}

// A number typed into a field, within its limits; otherwise the operator is
// told, the field gets the focus and nothing is stored.
bool Lue_Rajattu(HWND dialogi, int kentta, const char* nimi, int pienin, int suurin, int* arvo) {
  // The unsigned read refuses a minus sign and an empty field through the flag, so a zero result
  // is not mistaken for a typed 0. For the width the limits are 1 and 31: typing 32 brings the
  // message and leaves the caller's value alone.
  BOOL luettu = FALSE;
  const UINT luku = GetDlgItemInt(dialogi, kentta, &luettu, FALSE);
  if (luettu && luku >= static_cast<UINT>(pienin) && luku <= static_cast<UINT>(suurin)) {
    *arvo = static_cast<int>(luku);
    return true;
  }
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "%s pitää olla %d - %d", nimi, pienin, suurin);
  MessageBox(dialogi, teksti, "Virheellinen arvo", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialogi, kentta));
  return false;
}

// Both fields are read before the table is touched, so a bad width does not leave a new place
// behind. The limits also make the narrowing casts exact: 32767 fits the 16-bit place and 31 the
// 8-bit width. Rebuilding the list disables AIP_MUUTA again, as the edit has now been taken over.
void Muuta(HWND dialogi) {
  const int sarake = Valittu_Sarake(dialogi);
  if (!Vaadi_Valinta(dialogi, sarake)) return;
  const bool nakyy = IsDlgButtonChecked(dialogi, AIP_NAKYY) == BST_CHECKED;
  int paikka = 0;
  int leveys = 0;
  // A hidden column keeps whatever place it is given, down to 0; a shown one
  // starts right of the line's left part.
  if (!Lue_Rajattu(dialogi, AIP_ALKUKOHTA, "Alkukohdan", nakyy ? PIENIN_NAKYVA_PAIKKA : 0, SUURIN_PAIKKA, &paikka))
    return;
  if (!Lue_Rajattu(dialogi, AIP_PITUUS, "Pituuden", 1, PISIN_LEVEYS, &leveys)) return;
  Aikarivisarake& s = aikarivin_sarakkeet[sarake];
  s.paikka = static_cast<std::int16_t>(paikka);
  s.leveys = static_cast<std::uint8_t>(leveys);
  s.piilossa = !nakyy;
  Tayta_Sarakkeet(dialogi, sarake);
  Salli(dialogi, AIP_TALLETA, true);
}

void Osoita_Hiirella(HWND dialogi) {
  // The capture brings the next button release to the dialog although the pointer is over the main
  // window. The button stays disabled until Hiiri_Ylos has the point.
  SetCapture(dialogi);
  Salli(dialogi, AIP_OSOITA, false);
  SetDlgItemText(dialogi, AIP_OHJE, "Klikkaa paikkaa ruudussa");
}

void Hiiri_Ylos(HWND dialogi, LPARAM lParam) {
  ReleaseCapture();
  POINT kohta{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The point arrives relative to the dialog and is moved by way of screen coordinates to the main
  // window, where column places are counted.
  ClientToScreen(dialogi, &kohta);
  if (IsWindow(paaikkuna)) ScreenToClient(paaikkuna, &kohta);
  // The filling flag is down here, so the change counts as an edit and enables AIP_MUUTA; the
  // table gets the place only when that is pressed. Left of the window the field gets 0, while the
  // text below shows the negative x.
  SetDlgItemInt(dialogi, AIP_ALKUKOHTA, static_cast<UINT>(std::max<LONG>(kohta.x, 0)), FALSE);
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "x = %d ", static_cast<int>(kohta.x));
  SetDlgItemText(dialogi, AIP_OHJE, teksti);
  Salli(dialogi, AIP_OSOITA, true);
}

void Lopeta_Osoitus(HWND dialogi) {
  if (GetCapture() == dialogi) ReleaseCapture();
}

// The shown columns, in the list's order, one after another: the first keeps
// its place, each later one starts 5 pixels past the widths so far.
void Laske_Alkupaikat(HWND dialogi) {
  const int valittu = Valittu_Sarake(dialogi);
  if (!Vaadi_Valinta(dialogi, valittu)) return;
  SIZE koko{};
  {
    // The inner block gives the context back as soon as the sample is measured.
    Paaikkunan_DC dc;
    GetTextExtentPoint32(dc.dc, MALLITEKSTI, MALLIN_MERKIT, &koko);
  }
  HWND lista = GetDlgItem(dialogi, AIP_SARAKKEET);
  const int riveja = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  bool ensimmainen = true;
  long summa = 0;
  // Going by the list takes the columns in the order they are shown, not in table order. The list
  // is rebuilt only after the loop, so that its order holds still while places change.
  for (int rivi = 0; rivi < riveja; ++rivi) {
    const LRESULT sarake = SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
    if (sarake < 0 || sarake >= AIKARIVIN_SARAKKEITA) continue;
    Aikarivisarake& s = aikarivin_sarakkeet[sarake];
    if (s.piilossa) continue;
    if (ensimmainen) {
      summa = s.paikka;
      ensimmainen = false;
    } else {
      // A place past what the setting holds stays at its largest value.
      s.paikka = static_cast<std::int16_t>(std::min<long>(summa + 5, SUURIN_PAIKKA));
    }
    // The sample's width divided by its count gives pixels per character. At 224 pixels that is 8:
    // a first column at 160 with width 20 brings the sum to 320 and the next starts at 325; with
    // width 10 that one brings the sum to 400, and the third starts at 405. The 5 is not carried
    // into the sum.
    summa = std::min<long>(summa + static_cast<long>(s.leveys) * koko.cx / MALLIN_MERKIT, SUURIN_PAIKKA);
  }
  Tayta_Sarakkeet(dialogi, valittu);
  // Must come after the rebuild, which disables the button. Pressing it then enables saving.
  Salli(dialogi, AIP_MUUTA, true);
}

void Nayta_Merkkileveys(HWND dialogi) { SetDlgItemInt(dialogi, AIP_MERKKILEVEYS, static_cast<UINT>(merkkileveys), FALSE); }

void Muuta_Kirjasin(HWND dialogi) {
  char kirjasinlaji[LF_FACESIZE] = {};
  GetDlgItemText(dialogi, AIP_KIRJASIN, kirjasinlaji, AIP_KIRJASIMEN_PITUUS + 1);
  LOGFONT tietue{};
  // At most one byte less than the field is copied, so the zeroed record keeps its terminator.
  std::memcpy(tietue.lfFaceName, kirjasinlaji, std::min(std::strlen(kirjasinlaji), sizeof tietue.lfFaceName - 1));
  // Pixels to points at 96 per inch: a row height of 16 gives 12. The picker starts from this size
  // and from the face shown in the dialog.
  int koko = MulDiv(rivin_korkeus, 72, 96);
  tietue.lfHeight = rivin_korkeus;
  tietue.lfWidth = merkkileveys;
  tietue.lfWeight = FW_NORMAL;
  tietue.lfPitchAndFamily = FIXED_PITCH;
  HFONT uusi = Valitse_Kirjasin(&tietue, &koko, nullptr, kirjasinlaji);
  // No font chosen leaves everything as it was, and nothing has been changed yet.
  if (uusi == nullptr) return;
  HFONT vanha = rivikirjasin;
  rivikirjasin = uusi;
  // The new font is already in place, so no later context selects the old one. A stock font
  // belongs to the system and is not deleted.
  if (vanha && vanha != static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT))) DeleteObject(vanha);
  SetDlgItemText(dialogi, AIP_KIRJASIN, kirjasinlaji);
  Paaikkunan_DC dc;
  TEXTMETRIC tm{};
  GetTextMetrics(dc.dc, &tm);
  // Measured as the main window measures its font at a resize, so that the
  // columns stay where they are when the window is next resized.
  merkkileveys = tm.tmAveCharWidth + (tm.tmWeight <= FW_NORMAL ? 1 : 0);
  rivin_korkeus = tm.tmHeight + tm.tmExternalLeading;
  const int alueen_korkeus = rivialue.bottom - rivialue.top;
  // Only whole rows count: an area of 490 pixels with rows of 16 shows 30. The tests keep a zero
  // height out of the division and an empty area from giving a negative count.
  nakyvat_aikarivit = rivin_korkeus > 0 && alueen_korkeus > 0 ? alueen_korkeus / rivin_korkeus : 0;
  Nayta_Merkkileveys(dialogi);
  Laske_Aikarivin_Sarakejarjestys(dc.dc);
  Paivita_Aikaruutu();
  Salli(dialogi, AIP_TALLETA, true);
}

// The order can change only while the list is empty. Otherwise the click has already altered the
// box, so it is set back to match the order in use.
void Vaihda_Jarjestys(HWND dialogi) {
  const bool ruksattu = IsDlgButtonChecked(dialogi, AIP_UUSIN) == BST_CHECKED;
  if (Aikarivien_Maara() < 1) {
    uusin_ylimpana = ruksattu;
    Salli(dialogi, AIP_TALLETA, true);
    return;
  }
  MessageBox(dialogi, "Ruudun pitää olla tyhjä", "Vaihto ei onnistu", MB_OK);
  CheckDlgButton(dialogi, AIP_UUSIN, uusin_ylimpana ? BST_CHECKED : BST_UNCHECKED);
}

void Nayta_Rivi() {
  {
    Paaikkunan_DC dc;
    Laske_Aikarivin_Sarakejarjestys(dc.dc);
  }
  sarakenumerot = true;
  Paivita_Aikaruutu();
}

// With no button ticked the precision in use is kept.
char Valittu_Tarkkuus(HWND dialogi) {
  for (const Tarkkuusnappi& t : tarkkuusnapit)
    if (IsDlgButtonChecked(dialogi, t.nappi) == BST_CHECKED) return t.tarkkuus;
  return Vasensaraketarkkuus;
}

// The whole section anew, and the precision of the time column; false when
// the file does not hold them.
bool Talleta(HWND dialogi) {
  Vasensaraketarkkuus = Valittu_Tarkkuus(dialogi);
  Aloita_Asetusten_Kirjoitus();
  // The old section goes first, so a column that is now hidden does not keep its earlier line. The
  // call with only null names below asks Windows to flush its cached copy of the file.
  Kirjoita_Asetus(OSIO, nullptr, nullptr);
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  Kirjoita_Asetus(OSIO, "Uusin", uusin_ylimpana ? "9" : "0");
  // A section whose places are all at most 200 is read as characters: such a
  // layout is written in characters, or it would come back multiplied.
  bool merkkeina = true;
  // Hidden columns are not written and so have no say. One shown column at 201 is enough to have
  // all places written in pixels.
  for (const Aikarivisarake& s : aikarivin_sarakkeet)
    if (!s.piilossa && s.paikka > 200) merkkeina = false;
  // Keeps the division below from failing when no character width has been measured.
  const int leveys = merkkileveys > 0 ? merkkileveys : 1;
  for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) {
    const Aikarivisarake& s = aikarivin_sarakkeet[i];
    if (s.piilossa) continue;
    char avain[8];
    char arvo[80];
    // Rounds to the nearest character and not below 19: with 8-pixel characters 190 becomes 24, as
    // (190 + 4) / 8, while 100 would give 13 and is written as 19.
    const int paikka = merkkeina ? std::max((s.paikka + leveys / 2) / leveys, 19) : s.paikka;
    std::snprintf(avain, sizeof avain, "%d", Kentan_Numero(i));
    std::snprintf(arvo, sizeof arvo, "%d,%d\t// %s", paikka, s.leveys, Tietokentan_Kuvaus(Kentan_Numero(i)));
    Kirjoita_Asetus(OSIO, avain, arvo);
  }
  Kirjoita_Asetusluku(OSIO, "Rivikorkeus", rivin_korkeus);
  char kirjasinlaji[AIP_KIRJASIMEN_PITUUS + 1] = {};
  GetDlgItemText(dialogi, AIP_KIRJASIN, kirjasinlaji, sizeof kirjasinlaji);
  Kirjoita_Asetus(OSIO, "Kirjasinlaji", kirjasinlaji);
  Kirjoita_Asetusluku("Maali", "Vasensaraketarkkuus", Tarkkuuden_Luku(Vasensaraketarkkuus));
  if (!Paata_Asetusten_Kirjoitus()) {
    // The file does not hold the layout: the changes stay unsaved, and
    // what is in use is not replaced by what the file has.
    Ilmoita_Asetusten_Tallennusvirhe(dialogi);
    return false;
  }
  // Reached only after a successful write. Disabling the button is what tells Sulje that nothing
  // is left to ask about; the layout in use is then taken from the file just written.
  Salli(dialogi, AIP_TALLETA, false);
  Paaikkunan_DC dc;
  Lue_Aikarivin_Asetukset(dc.dc);
  return true;
}

void Sulje(HWND dialogi, int tulos) {
  // A save asked for that did not go through keeps the dialog open, so that
  // the operator can try again or leave without saving.
  if (Sallittu(dialogi, AIP_TALLETA) &&
      MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES &&
      !Talleta(dialogi))
    return;
  // A pointing still under way would otherwise leave the mouse captured by a closing dialog.
  Lopeta_Osoitus(dialogi);
  EndDialog(dialogi, tulos);
}

void Alusta(HWND dialogi) {
  Nayta_Merkkileveys(dialogi);
  for (const Tarkkuusnappi& t : tarkkuusnapit)
    CheckDlgButton(dialogi, t.nappi, t.tarkkuus == Vasensaraketarkkuus ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, AIP_UUSIN, uusin_ylimpana ? BST_CHECKED : BST_UNCHECKED);
  char kirjasinlaji[AIP_KIRJASIMEN_PITUUS + 1] = {};
  GetPrivateProfileString(OSIO, "Kirjasinlaji", OLETUSKIRJASIN, kirjasinlaji, sizeof kirjasinlaji, ini_polku);
  SetDlgItemText(dialogi, AIP_KIRJASIN, kirjasinlaji);
  // Filling the controls is no change, so the dialog opens with nothing to save.
  Salli(dialogi, AIP_TALLETA, false);
  SetDlgItemText(dialogi, AIP_OHJE, "");
  // The name column first.
  Tayta_Sarakkeet(dialogi, 4);
}

// The list and the edit fields are handled first because their own notifications count, not
// clicks. After them anything but BN_CLICKED is dropped, so other button notifications cannot
// start a command.
void Komento(HWND dialogi, int id, WORD ilmoitus) {
  switch (id) {
    case AIP_SARAKKEET:
      if (ilmoitus == LBN_SELCHANGE) Nayta_Sarake(dialogi);
      return;
    case AIP_ALKUKOHTA:
    case AIP_PITUUS:
      if (ilmoitus == EN_CHANGE && !taytetaan) Salli(dialogi, AIP_MUUTA, true);
      return;
    default:
      break;
  }
  if (ilmoitus != BN_CLICKED) return;
  switch (id) {
    case AIP_NAKYY:
      if (!taytetaan) Salli(dialogi, AIP_MUUTA, true);
      return;
    case AIP_MUUTA: Muuta(dialogi); return;
    case AIP_OSOITA: Osoita_Hiirella(dialogi); return;
    case AIP_LASKE: Laske_Alkupaikat(dialogi); return;
    case AIP_FONTTI: Muuta_Kirjasin(dialogi); return;
    case AIP_UUSIN: Vaihda_Jarjestys(dialogi); return;
    case AIP_SEKUNNIT:
    case AIP_KYMMENYKSET:
    case AIP_SADASOSAT:
    // The new precision is not stored yet; Talleta reads the buttons when it saves.
    case AIP_TUHANNESOSAT: Salli(dialogi, AIP_TALLETA, true); return;
    case AIP_NAYTA: Nayta_Rivi(); return;
    case AIP_TALLETA: Talleta(dialogi); return;
    case IDOK:
    case IDCANCEL: Sulje(dialogi, id); return;
    // Leaves without the question of Sulje and without writing the file.
    case AIP_UNOHDA:
      Salli(dialogi, AIP_TALLETA, false);
      Lopeta_Osoitus(dialogi);
      EndDialog(dialogi, IDCANCEL);
      return;
    default: return;
  }
}

}  // namespace

INT_PTR DlgAikarivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_LBUTTONUP:
      // Without the capture the release is an ordinary click in the dialog and is left to the
      // default handling.
      if (GetCapture() != dialogi) return FALSE;
      Hiiri_Ylos(dialogi, lParam);
      return TRUE;
    case WM_COMMAND:
      Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // Goes through Sulje so that unsaved changes are asked about here too.
      Sulje(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
