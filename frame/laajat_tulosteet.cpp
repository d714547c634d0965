/*
 * Runs the dialog that prints results for several classes in one go. A print button copies the
 * controls into the shared print settings, walks the class numbers in valitut, fetches the result
 * order of each class and hands it to the printing function that the button stands for; the buffer
 * is sent once at the end. valitut is shared by the selection dialogs and the run, and Luo_Valinta
 * has to give it its size before it is read or filled. The finish-order list goes its own way, by
 * a time window instead of classes.
 */
#include "frame/laajat_tulosteet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "federation/kisatiedot.h"
#include "frame/asetussivut_listat.h"
#include "frame/komennot.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/viestilistat.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/listatekstit.h"
#include "results/osuustilanne.h"
#include "results/seuratilanne.h"
#include "results/sivuotsikot.h"
#include "results/tuloslistat.h"
#include "results/tulosteet.h"

namespace {

// The lower column row is shown and hidden by the settings page's helper.
static_assert(LT_SARAKE_4 == TULOSTESIVU_SARAKE_4);

constexpr int TULOSTIN = -1;
constexpr int KAKSIRIVINEN = 22;  // "Kaksirivinen": a second row of columns
// After these two layouts Lopeta_Tuloste leaves out the Tulosta_Mainos call that ends the other
// printouts.
constexpr int LAJI_TILASTOPAJA = 39;
constexpr int LAJI_PYORAILYUNIONI = 40;
constexpr int SARAKKEITA = 6;
// The fallback when a column box gives no code; it fits the one-byte entries of Sarake.
constexpr std::uint8_t EI_SARAKETTA = 255;
constexpr int HISTORIA_JOUKKUEET = 8;
constexpr int HISTORIA_KOKOONPANOT = 9;
constexpr const char* TULOSTUS = "Tulostus";

// The chosen classes ended by the first entry <= 0; empty while none is made.
// Lives while the dialog is open.
std::vector<std::int16_t> valitut;

bool Rastittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Rastita(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

// The messages of a run are kept one under another.
void Ilmoita(HWND d, const char* teksti) {
  // The field itself holds the earlier messages: its text is read back, up to 2047 characters, and
  // the new line is added below.
  char vanha[2048] = "";
  GetDlgItemText(d, LT_VIESTIT, vanha, sizeof vanha);
  std::string uusi = vanha;
  if (!uusi.empty()) uusi += "\r\n";
  uusi += teksti;
  SetDlgItemText(d, LT_VIESTIT, uusi.c_str());
}
// muoto goes to snprintf as the format, so it must hold exactly one %d and no other conversion.
void Ilmoita_Luku(HWND d, const char* muoto, int luku) {
  char teksti[200];
  std::snprintf(teksti, sizeof teksti, muoto, luku);
  Ilmoita(d, teksti);
}

// Indexes sarjat without a range check; Tulosta lets a number through only after Sarja_Kelpaa has
// accepted it.
bool Viestisarja(int sarja) { return Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIESTIJOUKKUE; }

// Fills the controls from the shared settings and the current competitor. With no current
// competitor the leg shows 0 and the start time "0".
void Alusta(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  Tayta_Rivimallivalinta(GetDlgItem(d, LT_RIVIMALLI), tulostuksen_rivimalli);
  Nayta_Toinen_Sarakerivi(d, tulostuksen_rivimalli);
  Tayta_Lisarivivalinta(GetDlgItem(d, LT_HISTORIA), tulostuksen_historia);
  for (int i = 0; i < SARAKKEITA; ++i) Tayta_Sarakevalinta(GetDlgItem(d, LT_SARAKE_1 + i), Sarake[i]);
  const Kilpailija* nykyinen = Kilpailija_Paikassa(nykyinen_kilpailija);
  SetDlgItemInt(d, LT_OSUUS, nykyinen != nullptr ? nykyinen->Legno : 0, FALSE);
  // The field is written as unsigned, so a negative Sivu is raised to 0; -1 would otherwise show
  // as 4294967295.
  SetDlgItemInt(d, LT_SIVU, static_cast<UINT>(std::max(Sivu, 0)), FALSE);
  Rastita(d, LT_SAKOLLISET, sakolliset_ajat);
  Rastita(d, LT_SIVUNVAIHTO, false);
  Rastita(d, LT_KAIKKI, Tulostus_Vaintulos != 0);
  Rastita(d, LT_VAIHTOTILANTEET, SPVIESTIJOUKKUE != 0);
  Rastita(d, LT_OSUUSAJAT, SPVIESTIVIEJA != 0);
  char aika[24] = "0";
  if (nykyinen != nullptr) Aika_Tekstiksi_Tiivis(static_cast<std::int32_t>(nykyinen->Finishtime), aika, '=');
  SetDlgItemText(d, LT_ALKU, aika);
  SetDlgItemText(d, LT_KESTO, "10.00 ");
}

// Makes one slot for each class and one for the end mark, all -1: 30 classes give 31 entries. A
// list that already exists is kept, so earlier choices survive.
void Luo_Valinta() {
  if (valitut.empty()) valitut.assign(static_cast<std::size_t>(std::max(Sarjojen_Maara(), 0)) + 1, -1);
}

// The selection dialog gets a bare pointer to the array and no length. The vector must therefore
// have its full size beforehand and must not be resized while that dialog is open.
void Valitse_Sarjat(HWND d, bool listaan) {
  Luo_Valinta();
  const INT_PTR n = DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", d,
                                   listaan ? DlgValintaListaan : DlgValintaBoxit,
                                   reinterpret_cast<LPARAM>(valitut.data()));
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "valittuna %d sarjaa, ei vielä tulostettu", static_cast<int>(n));
  SetDlgItemText(d, LT_VIESTIT, teksti);
}

// Makes the dialog's choices the defaults, both in memory and in the settings file. The writes
// belong between Aloita_Asetusten_Kirjoitus and Paata_Asetusten_Kirjoitus, whose result tells
// whether the save succeeded.
void Muuta_Oletus(HWND d) {
  Aloita_Asetusten_Kirjoitus();
  tulostuksen_rivimalli = Valittu_Koodi(d, LT_RIVIMALLI, tulostuksen_rivimalli);
  Kirjoita_Teksti_Tai_Nimi(TULOSTUS, "Rivimalli", Tulosrivien_Mallit, tulostuksen_rivimalli);
  // All six columns are stored whatever the layout, unlike in Ota_Asetukset. The keys count from 1
  // and the array from 0, so Sarake[0] goes under "Sarake_1".
  for (int i = 0; i < SARAKKEITA; ++i) {
    char avain[16];
    std::snprintf(avain, sizeof avain, "Sarake_%d", i + 1);
    Sarake[i] = static_cast<std::uint8_t>(Valittu_Koodi(d, LT_SARAKE_1 + i, EI_SARAKETTA));
    Kirjoita_Teksti_Tai_Nimi(TULOSTUS, avain, Tulosliuskan_Sarakkeet, Sarake[i]);
  }
  Tulostus_Vaintulos = Rastittu(d, LT_KAIKKI) ? 1 : 0;
  Kirjoita_Asetuslippu(TULOSTUS, "Vaintulos", Tulostus_Vaintulos);
  tulostuksen_historia = Valittu_Koodi(d, LT_HISTORIA, tulostuksen_historia);
  Kirjoita_Asetusluku(TULOSTUS, "HISTORIA", tulostuksen_historia);
  // After a failed save the new values still hold in memory; only the success message is left out.
  if (!Paata_Asetusten_Kirjoitus()) {
    Ilmoita_Asetusten_Tallennusvirhe(d);
    return;
  }
  char teksti[400];
  std::snprintf(teksti, sizeof teksti, "%s päivitetty", ini_polku);
  SetDlgItemText(d, LT_VIESTIT, teksti);
}

// Clears the mark of printed results from the classes in use. Only those for which
// Poista_Sarjan_Lippu returns true are counted in the message.
void Unohda_Tulostetut(HWND d) {
  int unohdettu = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (Sarja_Kaytossa(s) && Poista_Sarjan_Lippu(s, SARJA_A_TULOKSET_TEHTY)) ++unohdettu;
  }
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Tulostettuina oli %d sarjaa, nyt ei yhtään", unohdettu);
  SetDlgItemText(d, LT_VIESTIT, teksti);
}

// Finishes a printout. With no lines nothing is sent, so an empty run leaves the printer alone;
// otherwise Tulosta_Mainos has to come before the buffer is sent, to be part of it.
void Lopeta_Tuloste(int riveja) {
  if (riveja < 1) return;
  if (tulostuksen_rivimalli != LAJI_TILASTOPAJA && tulostuksen_rivimalli != LAJI_PYORAILYUNIONI) Tulosta_Mainos(0);
  Tulosta_Puskuri(8, nullptr, 0);
}

// Prints the finishers of a time window given as a start and a duration. Both are read as seconds
// and turned into milliseconds: a start of 3600 and a duration of 600 give 3600000 to 4200000. The
// sums are made in 64 bits and then clamped to -1 and INT32_MAX, as large inputs would overflow 32
// bits.
void Maaliin_Saapumiset(HWND d) {
  char teksti[64] = "";
  GetDlgItemText(d, LT_ALKU, teksti, sizeof teksti);
  const std::int64_t alku = std::int64_t{Lue_Sekunnit_Tekstista(teksti)} * 1000;
  GetDlgItemText(d, LT_KESTO, teksti, sizeof teksti);
  const std::int64_t loppu = alku + std::int64_t{Lue_Sekunnit_Tekstista(teksti)} * 1000;
  const auto aikana = [](std::int64_t t) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(t, -1, INT32_MAX)); };
  const int riveja = Tulosta_Maalitulojarjestys(TULOSTIN, aikana(alku), aikana(loppu));
  SetDlgItemText(d, LT_VIESTIT, "");
  Ilmoita_Luku(d, "Tehty rivejä %d kpl", riveja);
  Lopeta_Tuloste(riveja);
}

// The settings of the run from the dialog into memory.
void Ota_Asetukset(HWND d) {
  BOOL luettu = FALSE;
  const UINT sivu = GetDlgItemInt(d, LT_SIVU, &luettu, FALSE);
  // An unreadable number, or one outside 1 to 32767, leaves Sivu as it was.
  if (luettu && sivu >= 1 && sivu <= 32767) Sivu = static_cast<int>(sivu);
  sakolliset_ajat = Rastittu(d, LT_SAKOLLISET);
  tulostuksen_rivimalli = Valittu_Koodi(d, LT_RIVIMALLI, tulostuksen_rivimalli);
  // Only the two-row layout uses all six boxes. With the others, columns 4 to 6 keep their stored
  // values.
  const int sarakkeita = tulostuksen_rivimalli == KAKSIRIVINEN ? SARAKKEITA : 3;
  for (int i = 0; i < sarakkeita; ++i)
    Sarake[i] = static_cast<std::uint8_t>(Valittu_Koodi(d, LT_SARAKE_1 + i, EI_SARAKETTA));
  tulostuksen_historia = Valittu_Koodi(d, LT_HISTORIA, tulostuksen_historia);
}

// Every complete class that is not restricted, in class order.
void Valitse_Valmiit() {
  // Needs a list sized by Luo_Valinta: the bound of size less one keeps a slot for the end mark,
  // and an empty vector would have none to write to.
  int n = 0;
  for (int s = 1; s <= Sarjojen_Maara() && n < static_cast<int>(valitut.size()) - 1; ++s) {
    const Sarja& sarja = sarjat[s];
    if (Sarja_Kaytossa(s) && (sarja.LiputA & SARJA_A_VALMIS) && !Sarja_Rajattu(sarja))
      valitut[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(s);
  }
  valitut[static_cast<std::size_t>(n)] = -1;
  // Sorts only the n class numbers, so the -1 behind them stays last.
  if (n > 1) std::qsort(valitut.data(), static_cast<std::size_t>(n), sizeof(std::int16_t), Vertaa_Sarjajarjestys);
}

// Looks the entry up by its item data, as the position in the box need not equal the code. With no
// match the selection stays.
void Valitse_Historia(HWND d, int laji) {
  HWND yhdistelma = GetDlgItem(d, LT_HISTORIA);
  const int n = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == laji)
      SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// The class by the button; the lines printed.
int Tulosta_Sarja(HWND d, int nappi, int sarja, std::int16_t* lista, int n) {
  switch (nappi) {
    case LT_TULOSTA:
      return Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja), lista, n,
                                     static_cast<std::uint8_t>(tulostuksen_rivimalli),
                                     static_cast<std::uint8_t>(tulostuksen_historia));
    case LT_JOUKKUEET: {
      if (Viestisarja(sarja)) {
        Ilmoita(d, "Tarkoitat varmaan viestin kokonaistuloksia");
        return 0;
      }
      if (Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_JOUKKUE) {
        Ilmoita(d, "Ei joukkuekilpailu");
        return 0;
      }
      // The team list is printed with its own history setting, borrowed through the shared
      // variable and put back straight after the call. The refusals above return before the
      // change, so they have nothing to restore.
      const int historia = tulostuksen_historia;
      tulostuksen_historia = HISTORIA_JOUKKUEET;
      char rivi[PISIN_LISTARIVI + 1] = {};
      const int joukkueita = Tulosta_Joukkuetulokset(rivi, static_cast<std::uint16_t>(sarja), lista);
      tulostuksen_historia = historia;
      Ilmoita_Luku(d, "Tulostettu %d joukkueen rivit", joukkueita);
      // A negative result counts as 0, so that it can't reduce the line total of the run.
      return std::max(joukkueita, 0);
    }
    case LT_VAIHTOTILANNE: {
      if (!Viestisarja(sarja)) return 0;
      BOOL luettu = FALSE;
      const UINT osuus = GetDlgItemInt(d, LT_OSUUS, &luettu, FALSE);
      // The leg must exist in this class: with 4 legs, 1 to 4 are printed, while 0, 5 or an
      // unreadable field skips the class without a message.
      if (!luettu || osuus < 1 || osuus > UINT{sarjat[sarja].Legs}) return 0;
      const int joukkueita =
          Tulosta_Osuustilanne(static_cast<std::uint16_t>(sarja), lista, static_cast<std::int16_t>(osuus));
      Ilmoita_Luku(d, "Tulostettu %d osuustulosta", joukkueita);
      return std::max(joukkueita, 0);
    }
    // Serves both LT_VIESTI and LT_PARISPRINTTI, which differ only in the settings Tulosta makes
    // beforehand.
    default: {
      if (!Viestisarja(sarja)) {
        Ilmoita(d, "Ei viestisarja");
        return 0;
      }
      // A yes changes the shared setting and the box, so the question isn't repeated for later
      // classes or on the next run. After a no it comes again at the next relay class.
      if (tulostuksen_historia != HISTORIA_KOKOONPANOT &&
          MessageBox(d, "Haluatko viestikokoonpanon, ei nyt valittuna", "Varmista", MB_YESNO) == IDYES) {
        tulostuksen_historia = HISTORIA_KOKOONPANOT;
        Valitse_Historia(d, HISTORIA_KOKOONPANOT);
      }
      const int joukkueita = Tulosta_Viestisarjan_Tulokset(sarja, lista);
      Ilmoita_Luku(d, "Tulostettu %d joukkueen rivit", joukkueita);
      return std::max(joukkueita, 0);
    }
  }
}

void Tulosta(HWND d, int nappi) {
  SetDlgItemText(d, LT_VIESTIT, "");
  Ota_Asetukset(d);
  // Only this button takes the two relay boxes into use before printing; the others print with the
  // values already in memory.
  if (nappi == LT_PARISPRINTTI) {
    SPVIESTIJOUKKUE = Rastittu(d, LT_VAIHTOTILANTEET) ? 1 : 0;
    SPVIESTIVIEJA = Rastittu(d, LT_OSUUSAJAT) ? 1 : 0;
  }
  Luo_Valinta();
  // With nothing chosen, the complete classes are printed. The list made here stays in valitut, so
  // later runs in the same dialog use it like a chosen one.
  if (valitut[0] <= 0) Valitse_Valmiit();
  Tulostus_Vaintulos = Rastittu(d, LT_KAIKKI) ? 1 : 0;
  if (TulosRatatiedot) Kirjoita_Tuomaristo_Teksti(1, 1);
  // Room for every member the class lists can append, and the end mark.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  int riveja = 0;
  // Stops at the first entry <= 0, which Luo_Valinta and Valitse_Valmiit provide as -1. Classes
  // that don't qualify or have no result order are passed over and get no page break either.
  for (const std::int16_t* p = valitut.data(); *p > 0; ++p) {
    if (!Sarja_Kelpaa(*p)) continue;
    const int n = Hae_Sarjan_Tulosjarjestys(*p, lista.data());
    if (n < 1) continue;
    riveja += Tulosta_Sarja(d, nappi, *p, lista.data(), n);
    if (Rastittu(d, LT_SIVUNVAIHTO)) Tulosta_Mainos(0);
  }
  if (Tilastot) Tulosta_Osallistujat(valitut.data());
  Ilmoita_Luku(d, "Tehty rivejä %d kpl", riveja);
  Lopeta_Tuloste(riveja);
  // Moves on to the next leg for the following press: after leg 2 the field shows 3, and an
  // unreadable field becomes 1. This happens even when no lines were printed.
  if (nappi == LT_VAIHTOTILANNE) {
    BOOL luettu = FALSE;
    const UINT osuus = GetDlgItemInt(d, LT_OSUUS, &luettu, FALSE);
    SetDlgItemInt(d, LT_OSUUS, luettu ? osuus + 1 : 1, FALSE);
  }
}

// Closing stores the two relay boxes even if nothing was printed. The other controls have effect
// only if a print button or LT_OLETUS has read them.
void Sulje(HWND d) {
  valitut.clear();
  valitut.shrink_to_fit();
  SPVIESTIJOUKKUE = Rastittu(d, LT_VAIHTOTILANTEET) ? 1 : 0;
  SPVIESTIVIEJA = Rastittu(d, LT_OSUUSAJAT) ? 1 : 0;
  EndDialog(d, 0);
}

}  // namespace

INT_PTR DlgLaajatTulosteet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      valitut.clear();
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      // The layout box is handled before the BN_CLICKED test, because its selection notices carry
      // other codes and would be turned away there.
      if (id == LT_RIVIMALLI) {
        if (ilmoitus == CBN_SELCHANGE || ilmoitus == CBN_DBLCLK)
          Nayta_Toinen_Sarakerivi(dialogi, Valittu_Koodi(dialogi, LT_RIVIMALLI, -1));
        return TRUE;
      }
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (id) {
        case LT_BOXIT: Valitse_Sarjat(dialogi, false); return TRUE;
        case LT_LISTA: Valitse_Sarjat(dialogi, true); return TRUE;
        case LT_OLETUS: Muuta_Oletus(dialogi); return TRUE;
        case LT_UUSI_ARKKI:
          Tulosta_Mainos(0);
          SetDlgItemText(dialogi, LT_VIESTIT, "Uusi tulosliuska aloitettu");
          return TRUE;
        case LT_UNOHDA: Unohda_Tulostetut(dialogi); return TRUE;
        case LT_MAALIIN: Maaliin_Saapumiset(dialogi); return TRUE;
        case LT_TULOSTA:
        case LT_JOUKKUEET:
        case LT_VAIHTOTILANNE:
        case LT_VIESTI:
        case LT_PARISPRINTTI: Tulosta(dialogi, id); return TRUE;
        case LT_PALUU:
        // Posts WM_CLOSE instead of ending the dialog here, so that the buttons, Esc and the
        // window's own close all pass through Sulje.
        case IDCANCEL: PostMessage(dialogi, WM_CLOSE, 0, 0); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
