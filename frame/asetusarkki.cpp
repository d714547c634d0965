/*
 * Runs the modal settings sheet, the message protocol its pages share, and the conversions between
 * page controls and stored values. Nayta_Asetusarvot builds the sheet from a table; a page's
 * dialog procedure then hands its messages to Asetussivun_Proseduuri, which sends the sheet's
 * notices on to the page's own callbacks. Two globals tie this together: asetussivu follows the
 * activated page, so the next opening starts there, and asetussivu_taytetty mutes change reports
 * while a page is filled. Values are checked when a page is left, because applying cannot refuse.
 */
#include "frame/asetusarkki.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "frame/asetukset.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

std::int16_t asetussivu = 0;
bool asetussivu_taytetty = true;

namespace {

struct Sivu {
  const char* pohja;
  const char* otsikko;
  DLGPROC proseduuri;
};
// The row number is the page number: rows must stay in the order of the ASETUSSIVU_ constants,
// since asetussivu picks the start page by row and each page stores its own constant there.
const Sivu sivut[ASETUSSIVUJA] = {
    {"ASETUS_PERUS", "Perusasetukset", DlgAsetusPerus},
    {"ASETUS_AUTO", "Ajanoton automaattisuus", DlgAsetusAuto},
    {"ASETUS_LAHTO", "Lähtöportti, numerosyöttö", DlgAsetusLahto},
    {"ASETUS_LAHTOLISTA", "Lähtölistat", DlgAsetusLahtolista},
    {"ASETUS_TULOSTE", "Tulosliuskat", DlgAsetusTuloste},
    {"ASETUS_SEURANTA", "Seuranta", DlgAsetusSeuranta},
    {"STT_TULOKSET", "STT:n tulosten asetukset", DlgSttTulokset},
    {"ASETUS_PISTEET", "Pistekisat", DlgAsetusPisteet},
    {"ASETUS_SPRINTTI", "Eräkaaviot", DlgAsetusSprintti},
    {"ASETUS_LOKISEURANTA", "Loki-ikkuna", DlgAsetusLokiseuranta},
    {"ASETUS_TUNNISTIN", "Tunnistimet", DlgAsetusTunnistin},
    {"ASETUS_LISE", "Lisenssitiedosto", DlgAsetusLise},
    {"ASETUS_MAALIKAMERA", "Maalikamera", DlgAsetusMaalikamera},
    {"ASETUS_AMMUNTA", "Ammuntapaikkatiedot", DlgAsetusAmmunta},
    {"ASETUS_TAPUTTELU", "Aikojen näppäily", DlgAsetusTaputtelu},
    {"ASETUS_FRAASIT", "Käännökset", DlgAsetusFraasit},
    {"ASETUS_KIERROSLASKENTA", "Kierrokset", DlgAsetusKierroslaskenta},
    {"PDFLAYOUTSETUP", "PDF tulostus", DlgPdfLayoutSetup},
    {"ASETUS_VIDEOTAULU", "Videotulostaulu", DlgAsetusVideotaulu},
};

// The result goes back to the sheet through DWLP_MSGRESULT, and its meaning depends on the notice:
// TRUE for PSN_KILLACTIVE keeps the page, while FALSE lets it go.
LONG_PTR Sivun_Vastaus(HWND sivu, UINT koodi, const Asetussivun_Toimet& toimet) {
  switch (koodi) {
    case PSN_SETACTIVE:
      asetussivu = toimet.indeksi;
      // Must precede the fill: setting an edit's text sends EN_CHANGE before the call returns,
      // which would otherwise enable Apply.
      asetussivu_taytetty = false;
      if (toimet.tayta != nullptr) toimet.tayta(sivu);
      PropSheet_UnChanged(GetParent(sivu), sivu);
      asetussivu_taytetty = true;
      return 0;
    case PSN_KILLACTIVE: {
      // Resources go only once leaving is granted, as a page that stays still uses them. The sheet
      // also sends this notice before PSN_APPLY, so kayta must not rely on anything vapauta frees.
      const bool saa = toimet.saa_poistua == nullptr || toimet.saa_poistua(sivu);
      if (saa && toimet.vapauta != nullptr) toimet.vapauta(sivu);
      return saa ? FALSE : TRUE;
    }
    case PSN_APPLY:
      // kayta has no way to report failure, so a value that must be refused has to be caught in
      // saa_poistua.
      if (toimet.kayta != nullptr) toimet.kayta(sivu);
      return PSNRET_NOERROR;
    case PSN_RESET:
      // A page left earlier has already been through vapauta, so that callback must tolerate a
      // second call.
      if (toimet.vapauta != nullptr) toimet.vapauta(sivu);
      return 0;
    default:  // query-cancel: the sheet may close
      return FALSE;
  }
}

}  // namespace

INT_PTR Asetussivun_Ilmoitus(HWND sivu, LPARAM lParam, const Asetussivun_Toimet& toimet) {
  const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
  if (ilmoitus == nullptr) return FALSE;
  // A dialog procedure's own return value only says that the message was handled; the answer
  // itself has to travel in DWLP_MSGRESULT.
  SetWindowLongPtr(sivu, DWLP_MSGRESULT, Sivun_Vastaus(sivu, ilmoitus->code, toimet));
  return TRUE;
}

void Asetussivu_Muuttui(HWND sivu) {
  if (asetussivu_taytetty) PropSheet_Changed(GetParent(sivu), sivu);
}

// Codes overlap between control classes: CBN_SELCHANGE and LBN_SELCHANGE are both 1, and
// BN_CLICKED is 0, so a WM_COMMAND posted with a zero high word counts as a click too.
bool Asetussivun_Muutosilmoitus(WORD ilmoitus) {
  return ilmoitus == EN_CHANGE || ilmoitus == CBN_SELCHANGE || ilmoitus == LBN_SELCHANGE ||
         ilmoitus == BN_CLICKED;
}

INT_PTR Asetussivun_Proseduuri(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam,
                               const Asetussivun_Toimet& toimet) {
  switch (viesti) {
    case WM_INITDIALOG:
      // Nothing is filled here; PSN_SETACTIVE does that at each activation, so the controls show
      // the settings as they are then.
      return TRUE;
    case WM_COMMAND:
      if (toimet.komento != nullptr) toimet.komento(sivu, LOWORD(wParam), HIWORD(wParam));
      if (Asetussivun_Muutosilmoitus(HIWORD(wParam))) Asetussivu_Muuttui(sivu);
      return FALSE;
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(sivu, lParam, toimet);
    default:
      return FALSE;
  }
}

int Nayta_Asetusarvot(HWND ikkuna) {
  PROPSHEETPAGE sivutaulu[ASETUSSIVUJA] = {};
  for (int i = 0; i < ASETUSSIVUJA; ++i) {
    sivutaulu[i].dwSize = sizeof(PROPSHEETPAGE);
    sivutaulu[i].dwFlags = PSP_USETITLE;
    sivutaulu[i].pszTemplate = sivut[i].pohja;
    sivutaulu[i].pszTitle = sivut[i].otsikko;
    sivutaulu[i].pfnDlgProc = sivut[i].proseduuri;
  }
  PROPSHEETHEADER otsake = {};
  otsake.dwSize = sizeof otsake;
  otsake.dwFlags = PSH_PROPSHEETPAGE;
  otsake.hwndParent = ikkuna;
  otsake.pszCaption = ini_polku;
  otsake.nPages = ASETUSSIVUJA;
  // An index outside the table, such as -1 or 19, opens the first page.
  otsake.nStartPage = asetussivu >= 0 && asetussivu < ASETUSSIVUJA ? static_cast<UINT>(asetussivu) : 0;
  otsake.ppsp = sivutaulu;
  asetussivu_taytetty = true;
  const INT_PTR tulos = PropertySheet(&otsake);
  asetussivu_taytetty = true;
  // PropertySheet gives a positive value when changes were saved, 0 when not and -1 on failure;
  // the last two write nothing.
  if (tulos >= 1) Tallenna_Asetukset();
  return 1;
}

// ---- Value forms ---------------------------------------------------------------------

unsigned Lue_Sivun_Luku(HWND sivu, int id) {
  BOOL ok = FALSE;
  // Text with a minus sign or a number past 32 bits fails the conversion as well and reads as 0.
  const UINT luku = GetDlgItemInt(sivu, id, &ok, FALSE);
  return ok ? luku : 0;
}

unsigned char Lue_Sivun_Lippu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED ? 1 : 0; }

void Aseta_Sivun_Lippu(HWND sivu, int id, unsigned char lippu) {
  CheckDlgButton(sivu, id, lippu ? BST_CHECKED : BST_UNCHECKED);
}

void Aseta_Sivun_Kanavat(HWND sivu, int id, const char* kentta, int n) {
  char teksti[64] = {};
  // At most 63 characters, which leaves room for the terminator in the local buffer.
  if (n < 1 || n >= static_cast<int>(sizeof teksti)) return;
  teksti[Kentta_Tekstiksi(teksti, kentta, n)] = 0;
  SendDlgItemMessage(sivu, id, EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
  SetDlgItemText(sivu, id, teksti);
}

void Lue_Sivun_Kanavat(HWND sivu, int id, char* kentta, int n) {
  char teksti[64] = {};
  char uusi[64] = {};
  if (n < 1 || n >= static_cast<int>(sizeof teksti)) return;
  // The count includes the terminator, hence n + 1.
  GetDlgItemText(sivu, id, teksti, n + 1);
  const int pituus = Kentta_Tekstiksi(uusi, teksti, n);
  // A full field carries no terminator: with n = 4, "12" is stored with zeros after it, "1234" as
  // four bare characters.
  if (pituus < n) uusi[pituus] = 0;
  Julkaise_Asetusteksti(kentta, uusi, n);
}

char Lue_Sivun_Merkki(HWND sivu, int id) {
  char teksti[8] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return teksti[0];
}

void Aseta_Sivun_Merkki(HWND sivu, int id, char merkki) {
  // A zero character makes an empty string and so clears the edit, matching what the reader
  // returns for an empty one.
  const char teksti[2] = {merkki, 0};
  SetDlgItemText(sivu, id, teksti);
}

void Aseta_Sivun_Sekunnit(HWND sivu, int id, std::int32_t ms) {
  // The part under a second is dropped: 1999 ms shows as 1.
  SetDlgItemInt(sivu, id, static_cast<UINT>(ms / 1000), TRUE);
}

bool Lue_Sivun_Sekunnit(HWND sivu, int id, std::int32_t* ms) {
  char teksti[40] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  // The digits are read past 32 bits too: a number too big for the edit's
  // own reading would otherwise pass as 0 seconds.
  const char* p = teksti;
  while (*p == ' ' || *p == '\t') ++p;
  const bool numero = *p >= '0' && *p <= '9';
  unsigned long long sekunnit = 0;
  // Capping at 2^32 keeps both the next step and the later multiplication by 1000 within 64 bits,
  // however many digits are typed.
  for (; *p >= '0' && *p <= '9'; ++p)
    sekunnit = std::min(sekunnit * 10ULL + static_cast<unsigned>(*p - '0'), 0x100000000ULL);
  while (*p == ' ' || *p == '\t') ++p;
  if (!numero || *p != 0) sekunnit = 0;  // not a number: 0
  // The largest accepted value is 2147483 s; 2147484 s would be 2147484000 ms, past the 32-bit
  // limit.
  if (sekunnit * 1000ULL > 0x7FFFFFFFULL) return false;
  *ms = static_cast<std::int32_t>(sekunnit * 1000ULL);
  return true;
}

bool Lue_Sivun_Desimaalisekunnit(HWND sivu, int id, std::int32_t* ms) {
  char teksti[40] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  // In double precision, and a product within rounding of a whole ms is that
  // ms: 0.251 falls just short of 251 in binary and would be cut to 250, so a
  // shown value would drift each time the page is applied.
  const double arvo = Lue_Desimaaliluku(teksti) * 1000.0;
  const double lahin = std::round(arvo);
  // The tolerance is relative, about 0.002 ms at the top of the range, so real fractions are still
  // cut: 0.2519 s gives 251 ms.
  const double kokonaiset = std::fabs(arvo - lahin) <= std::fabs(arvo) * 1e-12 ? lahin : std::trunc(arvo);
  // Tested before the cast, because converting a NaN or an out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(kokonaiset) || kokonaiset > 2147483647.0 || kokonaiset < -2147483648.0) return false;
  *ms = static_cast<std::int32_t>(kokonaiset);
  return true;
}

void Aseta_Sivun_Aika(HWND sivu, int id, std::int32_t ms, char tarkkuus) {
  char teksti[20];
  Aika_Tekstiksi(teksti, ms, tarkkuus);
  SetDlgItemText(sivu, id, teksti);
}

bool Lue_Sivun_Aika(HWND sivu, int id, std::int32_t* ms) {
  char teksti[40] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  // Widened before multiplying, so the range test sees the true product: "1:30" gives 90000, while
  // 3000000 s gives 3000000000 and is refused.
  const long long arvo = static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * 1000LL;
  if (arvo > INT32_MAX || arvo < INT32_MIN) return false;
  *ms = static_cast<std::int32_t>(arvo);
  return true;
}

bool Ilmoita_Liian_Suuri(HWND sivu, int id) {
  MessageBox(sivu, "Luku on liian suuri tähän asetukseen.", "Virhe", MB_OK | MB_ICONEXCLAMATION);
  // Comes after the message box, which takes the focus while it is open.
  SetFocus(GetDlgItem(sivu, id));
  return false;
}
