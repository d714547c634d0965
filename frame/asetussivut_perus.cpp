// Settings pages PERUS (precision, saving, sounds, decimal mark, timing
// switches) and AUTO (reserved channels and the device defaults).
#include "frame/asetussivut_perus.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

namespace {

// The latest time of day a time window may end at when it is reset.
constexpr std::int32_t KOKO_VUOROKAUSI_LOPPU = 86399801;

// A number of the edit held at most at the setting's largest value, so a
// huge number does not turn negative.
int Luku_Enintaan(HWND sivu, int id, unsigned yla) {
  // The comparison is made on unsigned values, before the cast: 3000000000 with the limit INT_MAX
  // gives 2147483647. The user is not told of the change.
  return static_cast<int>(std::min(Lue_Sivun_Luku(sivu, id), yla));
}

void Nayta_Luku(HWND sivu, int id, int luku) { SetDlgItemInt(sivu, id, static_cast<UINT>(luku), TRUE); }

// ---- ASETUS_PERUS ---------------------------------------------------------------------

void Tayta_Perus(HWND sivu) {
  // The setting holds a radio button id. A value outside the group, such as one left by an apply
  // with no button checked, is shown as PERUS_SEKUNTI. The braces give both branches the type int.
  const int tarkkuus = Tarkkuus >= PERUS_SEKUNTI && Tarkkuus <= PERUS_TUHANNESOSA ? int{Tarkkuus} : int{PERUS_SEKUNTI};
  CheckRadioButton(sivu, PERUS_SEKUNTI, PERUS_TUHANNESOSA, tarkkuus);
  Nayta_Luku(sivu, PERUS_FOTOFINISH, FotoFinish);
  Nayta_Luku(sivu, PERUS_TALLETUS, Talletus);
  Aseta_Sivun_Lippu(sivu, PERUS_YHTEYSMUUTOKSET, oletuslaite.LiputA & LAITE_A_NAYTAKAIKKI);
  Aseta_Sivun_Lippu(sivu, PERUS_AJOKIELTO, kehyksen_optiot & TAPAHTUMAKIELTO_BITTI);
  Nayta_Luku(sivu, PERUS_KAUSI, Seuraavakausikk);
  Aseta_Sivun_Lippu(sivu, PERUS_PARHAAT_AJAT, Parhaat_ajat);
  Aseta_Sivun_Lippu(sivu, PERUS_JUOKSEVA_LASKURI, Juokseva_laskuri);
  Aseta_Sivun_Lippu(sivu, PERUS_VEKKIEN_SIIVOUS, Vekkien_siivous);
  Aseta_Sivun_Lippu(sivu, PERUS_KELLOLOKI, oletuslaite.LiputC & LAITE_C_KELLOLOKI);
  // Any mark other than '.' is shown as the comma, and Kayta_Perus likewise stores one of these
  // two only.
  CheckRadioButton(sivu, PERUS_PISTE, PERUS_PILKKU, aikamerkki == '.' ? PERUS_PISTE : PERUS_PILKKU);
  Aseta_Sivun_Kanavat(sivu, PERUS_HALYT, HALYT, sizeof HALYT);
  Nayta_Luku(sivu, PERUS_PIIP, Piip);
  Nayta_Luku(sivu, PERUS_PIIP_KESTO, Piip_kesto);
  Nayta_Luku(sivu, PERUS_BEEP, Beep_taajuus);
  Nayta_Luku(sivu, PERUS_BEEP_KESTO, Beep_kesto);
}

// Applies the page. There is no check on leaving it: numbers that are too large are lowered to the
// setting's limit by Luku_Enintaan instead of being refused.
void Kayta_Perus(HWND sivu) {
  // '=' is stored when no button is checked. The ids from PERUS_SEKUNTI to PERUS_TUHANNESOSA must
  // be consecutive and fit in a char.
  char tarkkuus = '=';
  for (int id = PERUS_SEKUNTI; id <= PERUS_TUHANNESOSA; ++id)
    if (IsDlgButtonChecked(sivu, id) == BST_CHECKED) tarkkuus = static_cast<char>(id);
  Tarkkuus = tarkkuus;
  // A request for this apply, not a setting: Tayta_Perus does not fill the box. It copies the
  // precision over four others, of which Maali_Tulostustarkkuus is also set by page TULOSTE.
  if (Lue_Sivun_Lippu(sivu, PERUS_SAMA_KAIKKIALLE)) {
    Seurantatarkkuus = tarkkuus;
    Maali_Tulostustarkkuus = tarkkuus;
    Vasensaraketarkkuus = tarkkuus;
    Seurat_Tulostustarkkuus = tarkkuus;
  }

  // The ban has consequences beyond its bit (toolbar, devices): its own command switches it.
  const bool kielto = Lue_Sivun_Lippu(sivu, PERUS_AJOKIELTO) != 0;
  // The command is sent only when the box and the bit differ, because it switches the ban over:
  // sent without a difference it would turn the ban the wrong way. SendMessage returns after the
  // main window has handled it, so the ban is settled before the rest is stored. Without a main
  // window the bit stays as it is.
  if (kielto != ((kehyksen_optiot & TAPAHTUMAKIELTO_BITTI) != 0) && IsWindow(paaikkuna))
    SendMessage(paaikkuna, WM_COMMAND, KOMENTO_TAPAHTUMAKIELTO, 0);

  FotoFinish = Luku_Enintaan(sivu, PERUS_FOTOFINISH, INT_MAX);
  Talletus = Luku_Enintaan(sivu, PERUS_TALLETUS, INT_MAX);
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_NAYTAKAIKKI, Lue_Sivun_Lippu(sivu, PERUS_YHTEYSMUUTOKSET));
  Seuraavakausikk = Luku_Enintaan(sivu, PERUS_KAUSI, INT_MAX);
  Parhaat_ajat = Lue_Sivun_Lippu(sivu, PERUS_PARHAAT_AJAT);
  Juokseva_laskuri = Lue_Sivun_Lippu(sivu, PERUS_JUOKSEVA_LASKURI);
  Vekkien_siivous = Lue_Sivun_Lippu(sivu, PERUS_VEKKIEN_SIIVOUS);
  Aseta_Laitelippu(oletuslaite.LiputC, LAITE_C_KELLOLOKI, Lue_Sivun_Lippu(sivu, PERUS_KELLOLOKI));
  aikamerkki = IsDlgButtonChecked(sivu, PERUS_PISTE) == BST_CHECKED ? '.' : ',';
  Lue_Sivun_Kanavat(sivu, PERUS_HALYT, HALYT, sizeof HALYT);
  // Each limit matches the type of its setting. 40000 typed for Piip is stored as 32767, where the
  // bare cast would give -25536; Beep_taajuus is unsigned and takes values up to 65535.
  Piip = static_cast<std::int16_t>(Luku_Enintaan(sivu, PERUS_PIIP, INT16_MAX));
  Piip_kesto = static_cast<std::int16_t>(Luku_Enintaan(sivu, PERUS_PIIP_KESTO, INT16_MAX));
  Beep_taajuus = static_cast<std::uint16_t>(Luku_Enintaan(sivu, PERUS_BEEP, UINT16_MAX));
  Beep_kesto = static_cast<std::int16_t>(Luku_Enintaan(sivu, PERUS_BEEP_KESTO, INT16_MAX));
  asetukset_tallessa = 0;
}

// The sound as typed, not yet applied.
void Testaa_Aani(HWND sivu, int taajuus, int kesto) {
  // Reads the edits directly, without the limits Kayta_Perus applies. Beep returns only when the
  // sound has ended, so the sheet does not respond during a long one.
  Beep(Lue_Sivun_Luku(sivu, taajuus), Lue_Sivun_Luku(sivu, kesto));
}

// ---- ASETUS_AUTO ----------------------------------------------------------------------

void Nayta_Valokennokentat(HWND sivu, bool nakyvissa) {
  // The two times, the channels and their captions go together. Hidden edits keep their text, and
  // Auto_Saa_Poistua and Kayta_Auto read them all the same, so a hidden number that is too large
  // still stops the page from being left.
  for (int id : {AUTO_ENNEN, AUTO_JALKEEN, AUTO_VALOKENNOKANAVAT, AUTO_IKKUNAN_OTSIKKO, AUTO_VALOKENNOJEN_OTSIKKO})
    ShowWindow(GetDlgItem(sivu, id), nakyvissa ? SW_SHOW : SW_HIDE);
}

void Nayta_Sekunnit_Desimaalein(HWND sivu, int id, int ms) {
  char teksti[32];
  // Three decimals keep every millisecond: 1500 is shown as 1.500, padded with blanks to eight
  // characters.
  std::snprintf(teksti, sizeof teksti, "%8.3f", ms / 1000.0);
  SetDlgItemText(sivu, id, teksti);
}

// A time of day typed in whole seconds, in ms (held at the largest time rather than wrapping).
std::int32_t Lue_Kellonaika(HWND sivu, int id) {
  char teksti[64] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  // The LL makes the product 64 bits wide before it is limited: 3000000 seconds are 3000000000 ms,
  // more than a std::int32_t holds.
  return Rajaa_Aikaan(Lue_Sekunnit_Tekstista(teksti) * 1000LL);
}

void Tayta_Auto(HWND sivu) {
  const Laiteasetukset& laite = oletuslaite;
  Aseta_Sivun_Lippu(sivu, AUTO_NRONKAYTTO, nronkaytto);
  Aseta_Sivun_Lippu(sivu, AUTO_NROAUTOMAATTI, laite.LiputA & LAITE_A_NROAUTOMAATTI);
  // The automatic choice depends on nronkaytto, so its box is greyed without it; Auto_Komento
  // repeats this when the box is clicked.
  EnableWindow(GetDlgItem(sivu, AUTO_NROAUTOMAATTI), nronkaytto ? TRUE : FALSE);
  Aseta_Sivun_Sekunnit(sivu, AUTO_ERIAJAT, laite.Eriajat);
  Aseta_Sivun_Kanavat(sivu, AUTO_MAALIKANAVAT, Maali_Portti, sizeof Maali_Portti);
  Aseta_Sivun_Lippu(sivu, AUTO_AUTOSOVITUS, Autosovitus);
  Nayta_Valokennokentat(sivu, Autosovitus != 0);
  Nayta_Sekunnit_Desimaalein(sivu, AUTO_ENNEN, Ennen);
  Nayta_Sekunnit_Desimaalein(sivu, AUTO_JALKEEN, Jalkeen);
  Aseta_Sivun_Kanavat(sivu, AUTO_VALOKENNOKANAVAT, Valokenno_Portti, sizeof Valokenno_Portti);
  Aseta_Sivun_Kanavat(sivu, AUTO_VALIAIKAKANAVAT, Valiaikakohta_Portti, sizeof Valiaikakohta_Portti);
  Aseta_Sivun_Kanavat(sivu, AUTO_PILVEEN, Pilveen, sizeof Pilveen);
  Aseta_Sivun_Kanavat(sivu, AUTO_SUODATUS, Suodatus, sizeof Suodatus);
  // The mark '@' must be the same one that Kayta_Auto gives Lue_Aika_Tekstista when it reads this
  // edit back.
  Aseta_Sivun_Aika(sivu, AUTO_OFFSET, laite.Offset, '@');
  Aseta_Sivun_Sekunnit(sivu, AUTO_LIMIT, laite.Limit);
  Nayta_Luku(sivu, AUTO_TUPLAESTO, laite.Tuplaesto);
  Nayta_Luku(sivu, AUTO_TIMEOUT, laite.TimeOut);
  Aseta_Sivun_Aika(sivu, AUTO_AIKAISEMMAT, laite.Suodata_aikaisemmat, '=');
  Aseta_Sivun_Aika(sivu, AUTO_MYOHEMMAT, laite.Suodata_myohemmat, '=');
  Aseta_Sivun_Lippu(sivu, AUTO_JUOKSEVA_AIKA, laite.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA);
  Aseta_Sivun_Lippu(sivu, AUTO_ASETA_AIKA, laite.LiputB & LAITE_B_ASETAAIKA);
  Aseta_Sivun_Lippu(sivu, AUTO_SANOMATARKISTUKSET, laite.LiputB & LAITE_B_SANOMATARKISTUKSET);
}

// The start channel may not also be a finish channel. The list is tested as
// it will be stored, so a leading blank cannot hide the channel.
bool Lahto_Maalikanavissa(HWND sivu) {
  // Both sides come from the open sheet where their pages exist, so a channel just changed on page
  // LAHTO counts before it is applied. Lahto_Saa_Poistua makes the same test from the other side,
  // so the clash is found whichever of the two pages is left.
  char kanavat[sizeof Maali_Portti] = {};
  Maalikanavat_Arkista(GetParent(sivu), kanavat, sizeof kanavat);
  const char lahto = Lahtokanava_Arkista(GetParent(sivu));
  if (!Kanava_Listassa(kanavat, lahto, sizeof kanavat)) return false;
  char viesti[80];
  std::snprintf(viesti, sizeof viesti, "Aikakanavatunnus (%c) sekä lähdössä ja maalissa", lahto);
  MessageBox(sivu, viesti, "Virhe", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(sivu, AUTO_MAALIKANAVAT));
  return true;
}

// Only tests: ms is a scratch variable, and Kayta_Auto reads the edits again. The channel clash is
// reported first, and one fault at a time.
bool Auto_Saa_Poistua(HWND sivu) {
  if (Lahto_Maalikanavissa(sivu)) return false;
  std::int32_t ms = 0;
  for (int id : {AUTO_ERIAJAT, AUTO_LIMIT})
    if (!Lue_Sivun_Sekunnit(sivu, id, &ms)) return Ilmoita_Liian_Suuri(sivu, id);
  for (int id : {AUTO_ENNEN, AUTO_JALKEEN})
    if (!Lue_Sivun_Desimaalisekunnit(sivu, id, &ms)) return Ilmoita_Liian_Suuri(sivu, id);
  return true;
}

// Stores the page into the globals and the device defaults. The settings are written one by one
// while others may be reading them; the time window is the one pair whose order matters.
void Kayta_Auto(HWND sivu) {
  Laiteasetukset& laite = oletuslaite;
  nronkaytto = Lue_Sivun_Lippu(sivu, AUTO_NRONKAYTTO);
  // The automatic flag is stored only together with nronkaytto. A tick left in the greyed box
  // therefore counts as off.
  Aseta_Laitelippu(laite.LiputA, LAITE_A_NROAUTOMAATTI, nronkaytto && Lue_Sivun_Lippu(sivu, AUTO_NROAUTOMAATTI));
  // Numbers that do not fit were refused when the page was left; these keep their value then.
  Lue_Sivun_Sekunnit(sivu, AUTO_ERIAJAT, &laite.Eriajat);
  // Replaces the whole finish-channel list. Page TAPUTTELU may append a channel to it in its own
  // apply, so this page has to be applied first or the addition would be lost.
  Lue_Sivun_Kanavat(sivu, AUTO_MAALIKANAVAT, Maali_Portti, sizeof Maali_Portti);
  Autosovitus = Lue_Sivun_Lippu(sivu, AUTO_AUTOSOVITUS);
  Lue_Sivun_Desimaalisekunnit(sivu, AUTO_ENNEN, &Ennen);
  Lue_Sivun_Desimaalisekunnit(sivu, AUTO_JALKEEN, &Jalkeen);
  Lue_Sivun_Kanavat(sivu, AUTO_VALOKENNOKANAVAT, Valokenno_Portti, sizeof Valokenno_Portti);
  Lue_Sivun_Kanavat(sivu, AUTO_VALIAIKAKANAVAT, Valiaikakohta_Portti, sizeof Valiaikakohta_Portti);
  Lue_Sivun_Kanavat(sivu, AUTO_PILVEEN, Pilveen, sizeof Pilveen);
  Lue_Sivun_Kanavat(sivu, AUTO_SUODATUS, Suodatus, sizeof Suodatus);
  char teksti[64] = {};
  GetDlgItemText(sivu, AUTO_OFFSET, teksti, sizeof teksti);
  laite.Offset = Lue_Aika_Tekstista(teksti, '@');
  Lue_Sivun_Sekunnit(sivu, AUTO_LIMIT, &laite.Limit);
  laite.Tuplaesto = Luku_Enintaan(sivu, AUTO_TUPLAESTO, INT_MAX);
  laite.TimeOut = Luku_Enintaan(sivu, AUTO_TIMEOUT, INT_MAX);
  // Both ends go into locals first, so that the check and the reset below are finished before a
  // reader can see either value.
  std::int32_t aikaisemmat = Lue_Kellonaika(sivu, AUTO_AIKAISEMMAT);
  std::int32_t myohemmat = Lue_Kellonaika(sivu, AUTO_MYOHEMMAT);
  // An empty or reversed window would let no time through, so it becomes the whole day: a start of
  // 50400000 and an end of 36000000 are stored as 0 and 86399801. Equal ends are reset too. After
  // this the start is before the end, which the order of writes below relies on.
  if (aikaisemmat >= myohemmat) {
    aikaisemmat = 0;
    myohemmat = KOKO_VUOROKAUSI_LOPPU;
  }
  // Readers test the window between the two writes: moving it later, the end goes first,
  // so they never see a start after the end and drop a time.
  if (aikaisemmat > laite.Suodata_myohemmat) {
    laite.Suodata_myohemmat = myohemmat;
    // The release fence keeps the write above it from being seen after the one below; without it
    // the compiler or the processor could swap them.
    std::atomic_thread_fence(std::memory_order_release);
    laite.Suodata_aikaisemmat = aikaisemmat;
  } else {
    // Here the new start is not past the old end, so it can go first. Moving the window above to
    // 7200000 to 10800000 passes through 7200000 to 39600000; writing the end first would leave
    // 36000000 to 10800000 for a moment.
    laite.Suodata_aikaisemmat = aikaisemmat;
    std::atomic_thread_fence(std::memory_order_release);
    laite.Suodata_myohemmat = myohemmat;
  }
  Aseta_Laitelippu(laite.LiputB, LAITE_B_NAYTAJUOKSEVAAIKA, Lue_Sivun_Lippu(sivu, AUTO_JUOKSEVA_AIKA));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_ASETAAIKA, Lue_Sivun_Lippu(sivu, AUTO_ASETA_AIKA));
  Aseta_Laitelippu(laite.LiputB, LAITE_B_SANOMATARKISTUKSET, Lue_Sivun_Lippu(sivu, AUTO_SANOMATARKISTUKSET));
  asetukset_tallessa = 0;
}

// Keeps dependent controls in step with the two boxes as they are clicked. It changes only what is
// shown; the settings wait for Kayta_Auto.
void Auto_Komento(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus != BN_CLICKED) return;
  if (id == AUTO_AUTOSOVITUS) Nayta_Valokennokentat(sivu, Lue_Sivun_Lippu(sivu, AUTO_AUTOSOVITUS) != 0);
  if (id == AUTO_NRONKAYTTO)
    EnableWindow(GetDlgItem(sivu, AUTO_NROAUTOMAATTI), Lue_Sivun_Lippu(sivu, AUTO_NRONKAYTTO) ? TRUE : FALSE);
}

}  // namespace

void Maalikanavat_Arkista(HWND arkki, char* kanavat, int n) {
  const HWND autosivu = PropSheet_IndexToHwnd(arkki, ASETUSSIVU_AUTO);
  // The page has no window until it is first opened, and then the stored list is what will stay in
  // force. A buffer of another size than Maali_Portti is also served from the stored list.
  if (autosivu == nullptr || n != static_cast<int>(sizeof Maali_Portti)) {
    Kopioi_Asetusteksti(kanavat, Maali_Portti, n);
    return;
  }
  // GetDlgItemText counts the closing null in the size, so the extra byte lets a list that fills
  // every position be read without losing its last channel.
  char teksti[sizeof Maali_Portti + 1] = {};
  GetDlgItemText(autosivu, AUTO_MAALIKANAVAT, teksti, sizeof teksti);
  // Brings the typed text to the form of a channel list, so that callers compare positions the way
  // they will be stored.
  Kentta_Tekstiksi(kanavat, teksti, n);
}

INT_PTR DlgAsetusPerus(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      // The test buttons come before the general change test, so trying a sound does not mark the
      // page as changed.
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == PERUS_TESTAA_PIIP) {
        Testaa_Aani(sivu, PERUS_PIIP, PERUS_PIIP_KESTO);
      } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == PERUS_TESTAA_BEEP) {
        Testaa_Aani(sivu, PERUS_BEEP, PERUS_BEEP_KESTO);
      } else if (Asetussivun_Muutosilmoitus(HIWORD(wParam))) {
        Asetussivu_Muuttui(sivu);
      }
      return TRUE;
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(sivu, lParam, {ASETUSSIVU_PERUS, Tayta_Perus, nullptr, Kayta_Perus, nullptr});
    default:
      return FALSE;
  }
}

INT_PTR DlgAsetusAuto(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_AUTO, Tayta_Auto, Auto_Saa_Poistua, Kayta_Auto, nullptr, Auto_Komento});
}
