// Settings pages of the video results board ([TTAULU]) and of the shooting
// lanes ([AMMUNTA], [Sakot] and the board's lane items).
#include "frame/asetussivut_taulu.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "boards/taulut.h"
#include "boards/videotaulu.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/types.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/yhteiset.h"

namespace {

// ---- ASETUS_VIDEOTAULU ----------------------------------------------------------------

constexpr const char* TTAULU = "TTAULU";
constexpr const char* TAULU_EI_AUKI = "Taulun pitää olla näkyvissä";

// Ties an edit control to the setting it edits, so that Tayta_Videotaulu and Kayta_Videotaulu walk
// the same table in opposite directions. The pointer leads into the global videotaulu, and writing
// through it changes the board's settings at once.
struct Sivun_Luku {
  int id;
  std::int32_t* arvo;
};
// Taken as typed; Rivit and Kellorivi have rules of their own.
const Sivun_Luku taulun_luvut[] = {
    {TAULUSIVU_MERKKI, &videotaulu.Merkki},
    {TAULUSIVU_RIVIKORKEUS, &videotaulu.Rivikorkeus},
    {TAULUSIVU_VASEN, &videotaulu.window[0]},
    {TAULUSIVU_YLA, &videotaulu.window[1]},
    {TAULUSIVU_LEVEYS, &videotaulu.window[2]},
    {TAULUSIVU_KORKEUS, &videotaulu.window[3]},
    {TAULUSIVU_ENSIMMAINEN_RIVI, &videotaulu.Luistelun1rivi},
    {TAULUSIVU_KELLOSARA, &videotaulu.Kellosara},
};

// Ties a check box to one bit of videotaulu.optiotB. Bits without a row in the table below keep
// their value when the page is applied.
struct Sivun_Bitti {
  int id;
  std::uint8_t bitti;
};
const Sivun_Bitti taulun_liput[] = {
    {TAULUSIVU_ULKOPUOLISET, TAULU_B_ULKOPUOLISET},
    {TAULUSIVU_POISSAOLIJAT, TAULU_B_POISSAOLIJAT},
    {TAULUSIVU_KESKEYTYKSET, TAULU_B_KESKEYTYKSET},
    {TAULUSIVU_VAINTULOS, TAULU_B_VAINTULOS},
};

// A signed number of the edit; text that is not a number reads as 0.
std::int32_t Luku(HWND sivu, int id) {
  // Success comes back in ok, not in the number. The call returns an unsigned value even for
  // signed text, so "-5" arrives as 4294967291 and the cast turns it back into -5.
  BOOL ok = FALSE;
  const UINT luku = GetDlgItemInt(sivu, id, &ok, TRUE);
  return ok ? static_cast<std::int32_t>(luku) : 0;
}

// The last TRUE makes the control show the value as signed: -1 appears as "-1" and not as
// 4294967295.
void Aseta_Luku(HWND sivu, int id, std::int32_t luku) { SetDlgItemInt(sivu, id, static_cast<UINT>(luku), TRUE); }

// The page's own status text: not a change of a setting.
void Tila(HWND sivu, const char* teksti) { SetDlgItemText(sivu, TAULUSIVU_TILA, teksti); }

// IsWindow is false for a null handle as well as for a destroyed window, so a board that was never
// opened and one already closed give the same answer.
bool Taulu_Auki() { return IsWindow(videotaulu.ikkuna) != FALSE; }

// Writes the font's name, size and row height to the page. Vaihda_Fontti calls this alone after
// the board's font command, which is why the two numbers are set here although they are also in
// taulun_luvut.
void Nayta_Fontti(HWND sivu) {
  const Tulostaulu& t = videotaulu;
  char fontti[TAULUSIVUN_FONTIN_PITUUS + 1];
  // The precision cuts the name to the length the page handles, and keeps the read of FONT within
  // that many bytes.
  std::snprintf(fontti, sizeof fontti, "%.*s", TAULUSIVUN_FONTIN_PITUUS, t.FONT);
  SetDlgItemText(sivu, TAULUSIVU_FONTTI, fontti);
  Aseta_Luku(sivu, TAULUSIVU_MERKKI, t.Merkki);
  Aseta_Luku(sivu, TAULUSIVU_RIVIKORKEUS, t.Rivikorkeus);
}

// Moves the typed font name and size straight into videotaulu. Vaihda_Fontti relies on this to
// hand the typed values to the board, so they take effect there without the page being applied.
void Lue_Fontti(HWND sivu) {
  Tulostaulu& t = videotaulu;
  char fontti[TAULUSIVUN_FONTIN_PITUUS + 1] = {};
  GetDlgItemText(sivu, TAULUSIVU_FONTTI, fontti, sizeof fontti);
  std::snprintf(t.FONT, sizeof t.FONT, "%s", fontti);
  t.Merkki = Luku(sivu, TAULUSIVU_MERKKI);
}

// Releases a click on the board still awaited.
void Lopeta_Klikkaus(HWND sivu) {
  // The capture is given up only if this page holds it, so another window's capture is left alone.
  // Enabling the button also ends the waiting state, because DlgAsetusVideotaulu reads a disabled
  // button as "a click is awaited".
  if (GetCapture() == sivu) ReleaseCapture();
  EnableWindow(GetDlgItem(sivu, TAULUSIVU_KLIKKAA), TRUE);
}

void Tayta_Videotaulu(HWND sivu) {
  const Tulostaulu& t = videotaulu;
  videotaulu.asetussivu = sivu;
  SetDlgItemText(sivu, TAULUSIVU_AVAA, Taulu_Auki() ? "Sulje taulu" : "&Avaa taulu ");
  Nayta_Fontti(sivu);
  for (const Sivun_Luku& l : taulun_luvut) Aseta_Luku(sivu, l.id, *l.arvo);
  Aseta_Luku(sivu, TAULUSIVU_RIVIT, t.Rivit);
  Aseta_Luku(sivu, TAULUSIVU_KELLORIVI, t.Kellorivi);
  for (const Sivun_Bitti& l : taulun_liput) Aseta_Sivun_Lippu(sivu, l.id, (t.optiotB & l.bitti) != 0);
  char polku[TAULUSIVUN_KANSION_PITUUS + 1] = {};
  // The folder is read from the profile file each time, with kansio as the default when the key is
  // absent.
  GetPrivateProfileString(TTAULU, "Kansio", kansio, polku, sizeof polku, ini_polku);
  SetDlgItemText(sivu, TAULUSIVU_KANSIO, polku);
  Tila(sivu, "");
}

// Reached both through the page's table of actions and from WM_DESTROY, so it must bear being run
// twice. The comparison keeps it from clearing the handle of another page that has registered
// itself since.
void Vapauta_Videotaulu(HWND sivu) {
  Lopeta_Klikkaus(sivu);
  if (videotaulu.asetussivu == sivu) videotaulu.asetussivu = nullptr;
}

// The order matters: the table's numbers are stored first, because the row limit and the clock's
// place below are computed from the new height and row height. The folder goes directly to the
// profile file, the rest to memory.
void Kayta_Videotaulu(HWND sivu) {
  Tulostaulu& t = videotaulu;
  char polku[TAULUSIVUN_KANSION_PITUUS + 1] = {};
  GetDlgItemText(sivu, TAULUSIVU_KANSIO, polku, sizeof polku);
  WritePrivateProfileString(TTAULU, "Kansio", polku, ini_polku);
  Lue_Fontti(sivu);
  for (const Sivun_Luku& l : taulun_luvut) *l.arvo = Luku(sivu, l.id);

  t.Rivit = std::min(Luku(sivu, TAULUSIVU_RIVIT), TAULUN_RIVEJA_ENINTAAN);
  const std::int32_t korkeus = t.window[3];
  // The test for a positive row height also guards the division. With a height of 400 and rows of
  // 30, 13 rows fit, so 15 brings up the message. It is only a notice: the 15 rows are kept.
  if (t.Rivikorkeus > 0 && t.Rivit > korkeus / t.Rivikorkeus) {
    char viesti[80];
    std::snprintf(viesti, sizeof viesti, "Taululle sopii vain %d riviä, halutaan %d", korkeus / t.Rivikorkeus,
                  t.Rivit);
    MessageBox(sivu, viesti, "Tarkista", MB_OK);
  }
  t.tulosrivit = t.Rivit;

  // The clock's row stays on the board, and not above its top.
  t.Kellorivi = Luku(sivu, TAULUSIVU_KELLORIVI);
  // The lowest place at which a whole row still fits. With a height of 400 and rows of 30 it is
  // 370, so a typed 395 becomes 370. If a row is taller than the board, the limit is 0 and not
  // negative.
  const std::int32_t alin = std::max(korkeus - t.Rivikorkeus, 0);
  if (t.Kellorivi >= alin) t.Kellorivi = alin;

  for (const Sivun_Bitti& l : taulun_liput) {
    if (Lue_Sivun_Lippu(sivu, l.id))
      t.optiotB |= l.bitti;
    else
      t.optiotB &= static_cast<std::uint8_t>(~l.bitti);
  }
  asetukset_tallessa = 0;
}

void Avaa_Tai_Sulje(HWND sivu) {
  Tila(sivu, "");
  if (Taulu_Auki()) {
    // A click awaited on the board ends with it.
    Lopeta_Klikkaus(sivu);
    Sulje_Videotaulu();
  } else if (Avaa_Videotaulu(paaikkuna) < 0) {
    Tila(sivu, "Taulun avauksessa sattui virhe");
  }
}

// Opens the board first if needed and then tests again, since the opening can fail. The kind, 0 to
// 4 counted from the first of the five buttons, reaches the dialog as its initialisation
// parameter.
void Taulun_Kentat(HWND sivu, int laji) {
  Tila(sivu, "");
  if (!Taulu_Auki()) Avaa_Tai_Sulje(sivu);
  if (!Taulu_Auki()) {
    Tila(sivu, TAULU_EI_AUKI);
    return;
  }
  DialogBoxParam(GetModuleHandle(nullptr), "TAULUN_SAATAMINEN", sivu, DlgTaulunSaataminen, laji);
}

void Vaihda_Fontti(HWND sivu) {
  Tila(sivu, "");
  Lue_Fontti(sivu);
  if (!Taulu_Auki()) {
    Tila(sivu, TAULU_EI_AUKI);
    return;
  }
  // SendMessage returns only after the board has handled the command, so the line below shows the
  // values as the board left them. A posted message would let the page show the old ones.
  SendMessage(videotaulu.ikkuna, WM_COMMAND, TAULU_FONTTI, 0);
  Nayta_Fontti(sivu);
}

void Klikkaa_Taulua(HWND sivu) {
  Tila(sivu, "");
  if (!Taulu_Auki()) {
    Tila(sivu, TAULU_EI_AUKI);
    return;
  }
  // With the capture the page receives the button's release even when the pointer is over the
  // board. The disabled button records that the release is awaited and prevents a second request
  // meanwhile.
  SetCapture(sivu);
  EnableWindow(GetDlgItem(sivu, TAULUSIVU_KLIKKAA), FALSE);
  Tila(sivu, "Klikkaa kysyttävää saraketta tulostaulun alueella");
}

// The release that ends a click asked for: the point in the board's own coordinates.
void Hiiri_Ylos(HWND sivu, LPARAM lParam) {
  Lopeta_Klikkaus(sivu);
  if (!Taulu_Auki()) {
    Tila(sivu, TAULU_EI_AUKI);
    return;
  }
  // The point is relative to the page and may be negative, which these macros preserve. It goes
  // through screen coordinates: with the page at (600, 300) and the board at (20, 40), a release
  // at (-500, -200) is (100, 100) on the screen and (80, 60) on the board.
  POINT kohta{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(sivu, &kohta);
  ScreenToClient(videotaulu.ikkuna, &kohta);
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Kursorin paikka taululla: x = %d, y = %d", static_cast<int>(kohta.x),
                static_cast<int>(kohta.y));
  Tila(sivu, teksti);
}

// The buttons that act on the board; false for every other control.
bool Taulun_Toiminto(HWND sivu, int id, WORD ilmoitus) {
  // The range test needs the five field buttons to have consecutive identifiers. Other notices
  // from these buttons also return true, so that they are not passed on as changes of a setting.
  const bool oma = id == TAULUSIVU_AVAA || id == TAULUSIVU_VAIHDA_FONTTI || id == TAULUSIVU_KLIKKAA ||
                   (id >= TAULUSIVU_KENTAT_1 && id <= TAULUSIVU_KENTAT_5);
  if (!oma) return false;
  if (ilmoitus != BN_CLICKED) return true;
  if (id == TAULUSIVU_AVAA)
    Avaa_Tai_Sulje(sivu);
  else if (id == TAULUSIVU_VAIHDA_FONTTI)
    Vaihda_Fontti(sivu);
  else if (id == TAULUSIVU_KLIKKAA)
    Klikkaa_Taulua(sivu);
  else
    Taulun_Kentat(sivu, id - TAULUSIVU_KENTAT_1);
  return true;
}

// ---- ASETUS_AMMUNTA -------------------------------------------------------------------

constexpr int RATARUUTUJA = 4;
constexpr std::int32_t SUURIN_16 = 32767;

// The 16-bit counterpart of Sivun_Luku. The width must match the target, as a 32-bit write through
// the pointer would also overwrite the neighbouring field.
struct Sivun_Luku16 {
  int id;
  std::int16_t* arvo;
};
const Sivun_Luku16 ammunnan_luvut[] = {
    {AMMUNTASIVU_SAKKOKIERROS, &ammuntaasetukset.Sakkokierros},
    {AMMUNTASIVU_SAKKO_MAX, &ammuntaasetukset.Sakko_max},
    {AMMUNTASIVU_LAUKAUS_MAX, &ammuntaasetukset.Laukaus_max},
    {AMMUNTASIVU_SAKKOPAIKAT, &ammuntaasetukset.Sakko_paikat},
};

std::int32_t Sakon_Sekunnit(HWND sivu) {
  char teksti[40] = {};
  GetDlgItemText(sivu, AMMUNTASIVU_SAKKO, teksti, sizeof teksti);
  return Lue_Sekunnit_Tekstista(teksti);
}

void Tayta_Ammunta(HWND sivu) {
  const Ammuntaasetukset& a = ammuntaasetukset;
  char sakko[32] = {};
  // The penalty is held in seconds while the formatter takes milliseconds: 60 is passed as 60000.
  Aika_Tekstiksi_Kaksoispistein(sakko, a.Sakko * 1000, '=');
  SetDlgItemText(sivu, AMMUNTASIVU_SAKKO, sakko);
  for (const Sivun_Luku16& l : ammunnan_luvut) Aseta_Luku(sivu, l.id, *l.arvo);
  Aseta_Sivun_Kanavat(sivu, AMMUNTASIVU_KANAVAT, Sakot_Portti, sizeof Sakot_Portti);
  Aseta_Sivun_Lippu(sivu, AMMUNTASIVU_SAKKOLOKI, Sakkoloki);
  Aseta_Sivun_Merkki(sivu, AMMUNTASIVU_VALIMERKKI, sakkojen_valimerkki[0]);
  for (int i = 0; i < RATARUUTUJA; ++i)
    Tayta_Ammuntanayton_Valinnat(GetDlgItem(sivu, AMMUNTASIVU_RATARUUTU_1 + i), videotaulu.Rataruutu[i]);
  Aseta_Sivun_Sekunnit(sivu, AMMUNTASIVU_VIIVE, a.Viive);
}

// Numbers held in 16 bits, and the time the display keeps an athlete in 32-bit ms.
bool Ammunta_Saa_Poistua(HWND sivu) {
  // Only the upper limit is tested here. A negative number passes, and Kayta_Ammunta stores it as
  // 0.
  for (const Sivun_Luku16& l : ammunnan_luvut)
    if (Luku(sivu, l.id) > SUURIN_16) return Ilmoita_Liian_Suuri(sivu, l.id);
  const std::int32_t sakko = Sakon_Sekunnit(sivu);
  if (sakko < 0 || sakko > SUURIN_16) return Ilmoita_Liian_Suuri(sivu, AMMUNTASIVU_SAKKO);
  std::int32_t viive = 0;
  // The value read is dropped; the call only tells whether the text fits. Kayta_Ammunta reads it
  // again into the settings.
  if (!Lue_Sivun_Sekunnit(sivu, AMMUNTASIVU_VIIVE, &viive)) return Ilmoita_Liian_Suuri(sivu, AMMUNTASIVU_VIIVE);
  return true;
}

void Kayta_Ammunta(HWND sivu) {
  Ammuntaasetukset& a = ammuntaasetukset;
  a.Sakko = static_cast<std::int16_t>(std::clamp(Sakon_Sekunnit(sivu), 0, SUURIN_16));
  // Clamping comes before the narrowing: 40000 would otherwise turn into -25536 in 16 bits, and
  // now becomes 32767.
  for (const Sivun_Luku16& l : ammunnan_luvut)
    *l.arvo = static_cast<std::int16_t>(std::clamp(Luku(sivu, l.id), 0, SUURIN_16));
  Lue_Sivun_Sekunnit(sivu, AMMUNTASIVU_VIIVE, &a.Viive);
  Lue_Sivun_Kanavat(sivu, AMMUNTASIVU_KANAVAT, Sakot_Portti, sizeof Sakot_Portti);
  Sakkoloki = Lue_Sivun_Lippu(sivu, AMMUNTASIVU_SAKKOLOKI);
  sakkojen_valimerkki[0] = Lue_Sivun_Merkki(sivu, AMMUNTASIVU_VALIMERKKI);
  for (int i = 0; i < RATARUUTUJA; ++i) {
    // Nothing chosen is "Ei käytetä": the 16-bit item would keep -1 as 65535.
    const LRESULT koodi = Yhdistelman_Valinnan_Data(GetDlgItem(sivu, AMMUNTASIVU_RATARUUTU_1 + i));
    videotaulu.Rataruutu[i] = static_cast<std::uint16_t>(koodi > 0 && koodi <= UINT16_MAX ? koodi : 0);
  }
  asetukset_tallessa = 0;
}

}  // namespace

INT_PTR DlgAsetusVideotaulu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  static const Asetussivun_Toimet toimet = {ASETUSSIVU_VIDEOTAULU, Tayta_Videotaulu, nullptr, Kayta_Videotaulu,
                                            Vapauta_Videotaulu};
  switch (viesti) {
    case WM_LBUTTONUP:
      // An enabled button means that no click was asked for, so an ordinary release over the page
      // is left to the default handling.
      if (IsWindowEnabled(GetDlgItem(sivu, TAULUSIVU_KLIKKAA))) return FALSE;
      Hiiri_Ylos(sivu, lParam);
      return TRUE;
    case WM_COMMAND:
      // The status line and the buttons that act on the board change no setting.
      if (LOWORD(wParam) == TAULUSIVU_TILA || Taulun_Toiminto(sivu, LOWORD(wParam), HIWORD(wParam))) return FALSE;
      break;
    case WM_DESTROY:
      Vapauta_Videotaulu(sivu);
      return FALSE;
    default:
      break;
  }
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
}

INT_PTR DlgAsetusAmmunta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  static const Asetussivun_Toimet toimet = {ASETUSSIVU_AMMUNTA, Tayta_Ammunta, Ammunta_Saa_Poistua, Kayta_Ammunta,
                                            nullptr};
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
}
