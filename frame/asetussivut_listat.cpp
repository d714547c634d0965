// Settings pages TULOSTE (what result lists print and how a result line is
// built) and LAHTOLISTA (start-list options, ordering keys, the columns of
// the paper start list).
#include "frame/asetussivut_listat.h"

#include <cstdint>
#include <cstdlib>

#include "competitors/kenttavalitsin.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/types.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"

namespace {

// ---- TULOSTE --------------------------------------------------------------------------

constexpr int KAKSIRIVINEN = 22;
// The selects have consecutive ids from TULOSTESIVU_SARAKE_1, so both loops reach them as id + i.
// Indexes 3 to 5, from TULOSTESIVU_SARAKE_4 on, are the ones Nayta_Toinen_Sarakerivi enables or
// greys.
constexpr int SARAKKEITA = 6;

// Ties a check box to the global byte behind it. Filling and applying a page walk the same table,
// so a row added there is both shown and stored, and the pointer must stay valid as long as the
// program runs.
struct Sivun_Lippu {
  int id;
  unsigned char* arvo;
};
// Flags that need no handling beyond copying. varoitukset and SPOMAERITTELY are dealt with by hand
// in Tayta_Tuloste and Kayta_Tuloste.
const Sivun_Lippu tulosteen_liput[] = {
    {TULOSTESIVU_KISA_AIKA, &Kisa_aika},
    {TULOSTESIVU_ULKOPUOLISET, &Tulostus_Ulkopuoliset},
    {TULOSTESIVU_VAINTULOS, &Tulostus_Vaintulos},
    {TULOSTESIVU_POISSAOLIJAT, &Tulostus_Poissaolijat},
    {TULOSTESIVU_KESKEYTYKSET, &Tulostus_Keskeytykset},
    {TULOSTESIVU_BONUSVAJAT, &Bonusvajat},
    {TULOSTESIVU_SEURAKISA, &Seurakisa},
    {TULOSTESIVU_SEURAKISAERITTELY, &Seurakisaerittely},
    {TULOSTESIVU_TARKKASYNTAIKA, &Tarkkasyntaika},
    {TULOSTESIVU_SARJAOTSIKKOVIIVAT, &Sarjaotsikkoviivat},
    {TULOSTESIVU_TILASTOT, &Tilastot},
    {TULOSTESIVU_RATATIEDOT, &TulosRatatiedot},
    {TULOSTESIVU_SARJATILASTO, &Sarjatilasto},
    {TULOSTESIVU_MAAKOODI, &Tulosmaakoodi},
    {TULOSTESIVU_LISEPOIS, &Lisepois},
    {TULOSTESIVU_PISTEET_KOKONAISLUKUINA, &Pisteetkokonaislukuina},
    {TULOSTESIVU_LYCKYTPOIS, &Lyckytpois},
    {TULOSTESIVU_PHOTO, &TulostaFF},
    {TULOSTESIVU_VAIHTOTILANTEET, &SPVIESTIJOUKKUE},
    {TULOSTESIVU_OSUUSAJAT, &SPVIESTIVIEJA},
    {TULOSTESIVU_VIESTIMAALI, &Viestimaali},
};

// The numbers and the largest each setting holds: a larger one would be
// stored as another number.
struct Sivun_Luku {
  // suurin is inclusive: Tuloste_Saa_Poistua refuses only what is above it.
  int id;
  unsigned suurin;
};
// The limits follow the casts in Kayta_Tuloste: 65535 for the two std::uint16_t settings, 32767
// for autokopiot. Sivu is cast to int but is held to 32767 as well. A changed cast needs its limit
// changed here.
const Sivun_Luku tulosteen_luvut[] = {
    {TULOSTESIVU_SEURANIMIPITUUS, 65535},
    {TULOSTESIVU_SIVU, 32767},
    {TULOSTESIVU_KOPIOT, 65535},
    {TULOSTESIVU_AUTOKOPIOT, 32767},
};

// The itemising box can be used only while the SEURAKISA box is ticked. It is greyed, not cleared,
// so Kayta_Tuloste still stores the tick it holds.
void Nayta_Seurakisaerittely(HWND sivu) {
  EnableWindow(GetDlgItem(sivu, TULOSTESIVU_SEURAKISAERITTELY), Lue_Sivun_Lippu(sivu, TULOSTESIVU_SEURAKISA));
}

// Shows the stored settings. The two Nayta calls come last because the second depends on the
// SEURAKISA box, which the flag loop has to set first.
void Tayta_Tuloste(HWND sivu) {
  // The setting holds the id of the chosen radio button itself. A stored value outside the button
  // range selects the first button, so the group is never shown without a choice.
  const int tarkkuus = Maali_Tulostustarkkuus;
  CheckRadioButton(sivu, TULOSTESIVU_TARKKUUS_1, TULOSTESIVU_TARKKUUS_1000,
                   tarkkuus >= TULOSTESIVU_TARKKUUS_1 && tarkkuus <= TULOSTESIVU_TARKKUUS_1000
                       ? tarkkuus
                       : TULOSTESIVU_TARKKUUS_1);
  for (const Sivun_Lippu& l : tulosteen_liput) Aseta_Sivun_Lippu(sivu, l.id, *l.arvo);
  Aseta_Sivun_Lippu(sivu, TULOSTESIVU_VAROITUKSET, varoitukset != 0);
  // A blank is shown as nothing typed.
  Aseta_Sivun_Merkki(sivu, TULOSTESIVU_PLUSSAERO, Plussaero == ' ' ? 0 : Plussaero);
  CheckRadioButton(sivu, TULOSTESIVU_PARISPRINTTI_OMAT, TULOSTESIVU_PARISPRINTTI_VIESTINA,
                   SPOMAERITTELY ? TULOSTESIVU_PARISPRINTTI_OMAT : TULOSTESIVU_PARISPRINTTI_VIESTINA);
  SetDlgItemInt(sivu, TULOSTESIVU_SEURANIMIPITUUS, Seuranimipituus, FALSE);
  SetDlgItemInt(sivu, TULOSTESIVU_SIVU, static_cast<UINT>(Sivu), TRUE);
  SetDlgItemInt(sivu, TULOSTESIVU_KOPIOT, kopiot, FALSE);
  SetDlgItemInt(sivu, TULOSTESIVU_AUTOKOPIOT, static_cast<UINT>(autokopiot), TRUE);

  Tayta_Rivimallivalinta(GetDlgItem(sivu, TULOSTESIVU_RIVIMALLI), tulostuksen_rivimalli);
  Tayta_Lisarivivalinta(GetDlgItem(sivu, TULOSTESIVU_HISTORIA), tulostuksen_historia);
  for (int i = 0; i < SARAKKEITA; ++i) Tayta_Sarakevalinta(GetDlgItem(sivu, TULOSTESIVU_SARAKE_1 + i), Sarake[i]);
  Nayta_Toinen_Sarakerivi(sivu, tulostuksen_rivimalli);
  Nayta_Seurakisaerittely(sivu);
}

// Tests the numbers before anything is stored, as the casts in Kayta_Tuloste would wrap: 70000
// copies would become 70000 - 65536 = 4464. The first number that is too large ends the check.
bool Tuloste_Saa_Poistua(HWND sivu) {
  for (const Sivun_Luku& l : tulosteen_luvut)
    if (Lue_Sivun_Luku(sivu, l.id) > l.suurin) return Ilmoita_Liian_Suuri(sivu, l.id);
  return true;
}

void Kayta_Tuloste(HWND sivu) {
  // '=' remains only if no button of the group is checked. The loop needs the button ids to be
  // consecutive and small enough for a char.
  Maali_Tulostustarkkuus = '=';
  for (int id = TULOSTESIVU_TARKKUUS_1; id <= TULOSTESIVU_TARKKUUS_1000; ++id)
    if (IsDlgButtonChecked(sivu, id) == BST_CHECKED) Maali_Tulostustarkkuus = static_cast<char>(id);
  for (const Sivun_Lippu& l : tulosteen_liput) *l.arvo = Lue_Sivun_Lippu(sivu, l.id);
  varoitukset = Lue_Sivun_Lippu(sivu, TULOSTESIVU_VAROITUKSET);
  const char ero = Lue_Sivun_Merkki(sivu, TULOSTESIVU_PLUSSAERO);
  // The cast to unsigned char keeps letters above 127: 0xE4 counts as 228, where a signed char
  // would be -28 and end up as a blank. An empty edit is stored as a blank, which Tayta_Tuloste
  // shows as nothing typed again.
  Plussaero = static_cast<unsigned char>(ero) < 32 ? ' ' : ero;
  SPOMAERITTELY = Lue_Sivun_Lippu(sivu, TULOSTESIVU_PARISPRINTTI_OMAT);
  // Leaving the page has refused the numbers that do not fit.
  Seuranimipituus = static_cast<std::uint16_t>(Lue_Sivun_Luku(sivu, TULOSTESIVU_SEURANIMIPITUUS));
  Sivu = static_cast<int>(Lue_Sivun_Luku(sivu, TULOSTESIVU_SIVU));
  kopiot = static_cast<std::uint16_t>(Lue_Sivun_Luku(sivu, TULOSTESIVU_KOPIOT));
  autokopiot = static_cast<std::int16_t>(Lue_Sivun_Luku(sivu, TULOSTESIVU_AUTOKOPIOT));

  // For these selects the present setting is passed as the fallback, so a list without a selection
  // leaves it as it was.
  tulostuksen_rivimalli = Valittu_Koodi(sivu, TULOSTESIVU_RIVIMALLI, tulostuksen_rivimalli);
  tulostuksen_historia = Valittu_Koodi(sivu, TULOSTESIVU_HISTORIA, tulostuksen_historia);
  // All six columns are stored, also the last three while they are greyed, so their choices
  // survive a spell with a one-row line model.
  for (int i = 0; i < SARAKKEITA; ++i)
    Sarake[i] = static_cast<std::uint8_t>(Valittu_Koodi(sivu, TULOSTESIVU_SARAKE_1 + i, Sarake[i]));
  asetukset_tallessa = 0;
}

// ---- LAHTOLISTA -----------------------------------------------------------------------

constexpr int AVAIMIA = 3;
// Also the number of radio buttons in each column group: their ids must run from the group's first
// to first + 8.
constexpr int SARAKEVAIHTOEHTOJA = 9;  // the last, 8, is "Tyhjä"

const Sivun_Lippu lahtolistan_liput[] = {
    {LAHTOLISTASIVU_SIVUNVAIHTO, &Sivunvaihto},
    {LAHTOLISTASIVU_DNS, &DNS},
    {LAHTOLISTASIVU_RIVIKATKO, &Rivikatko},
    {LAHTOLISTASIVU_RATATIEDOT, &Ratatiedot},
    {LAHTOLISTASIVU_KOKOONPANON_SEURAT, &Kokoonpanonseuranimet},
    {LAHTOLISTASIVU_KARSINATULOSTUS, &Karsinatulostus},
    {LAHTOLISTASIVU_YHTEEN, &Yhteen},
    {LAHTOLISTASIVU_SEQUENCE, &Sequence},
};

// A stored column outside 0 to 8 is shown as the last choice: 12 becomes 8, and the button first +
// 8 is checked. Applying the page then stores 8 in its place.
void Valitse_Sarake(HWND sivu, int ensimmainen, int sarake) {
  if (sarake < 0 || sarake >= SARAKEVAIHTOEHTOJA) sarake = SARAKEVAIHTOEHTOJA - 1;
  CheckRadioButton(sivu, ensimmainen, ensimmainen + SARAKEVAIHTOEHTOJA - 1, ensimmainen + sarake);
}

// The reverse of Valitse_Sarake: the offset of the checked button is the column number. With no
// button checked the answer is 8, the same fallback as there.
std::int16_t Valittu_Sarake(HWND sivu, int ensimmainen) {
  for (int i = 0; i < SARAKEVAIHTOEHTOJA; ++i)
    if (IsDlgButtonChecked(sivu, ensimmainen + i) == BST_CHECKED) return static_cast<std::int16_t>(i);
  return SARAKEVAIHTOEHTOJA - 1;
}

// Runs once, when the page window is created. Tayta_Lahtolista sets only check boxes and radio
// buttons, so the key lists get their contents here.
void Luo_Lahtolista(HWND sivu) {
  for (int i = 0; i < AVAIMIA; ++i)
    Tayta_Kenttavalitsin(sivu, LAHTOLISTASIVU_AVAIN_1 + i, SequenceInfo[i], false, false, false);
}

void Tayta_Lahtolista(HWND sivu) {
  for (const Sivun_Lippu& l : lahtolistan_liput) Aseta_Sivun_Lippu(sivu, l.id, *l.arvo);
  Aseta_Sivun_Lippu(sivu, LAHTOLISTASIVU_ILMAN_AIKALEIMAA, ei_sivun_aikaleimaa);
  // The sign of a key carries its LASKEVA box and the absolute value its field: -5 is field 5 with
  // the box ticked.
  for (int i = 0; i < AVAIMIA; ++i) Aseta_Sivun_Lippu(sivu, LAHTOLISTASIVU_LASKEVA_1 + i, SequenceInfo[i] < 0);
  // ColorInfo names a field, not a position, so the position is found by comparing it with the
  // keys, signs dropped. The first button is the answer both when key 1 matches and when none
  // does; if keys 2 and 3 are equal, key 2 wins.
  int vari = LAHTOLISTASIVU_VARI_1;
  if (std::abs(SequenceInfo[1]) == ColorInfo)
    vari = LAHTOLISTASIVU_VARI_1 + 1;
  else if (std::abs(SequenceInfo[2]) == ColorInfo)
    vari = LAHTOLISTASIVU_VARI_1 + 2;
  CheckRadioButton(sivu, LAHTOLISTASIVU_VARI_1, LAHTOLISTASIVU_VARI_1 + AVAIMIA - 1, vari);
  Aseta_Sivun_Lippu(sivu, LAHTOLISTASIVU_OMA_LISTA, Startlistmodel == OMA_LAHTOLISTAMALLI);
  Valitse_Sarake(sivu, LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN, Startlistcol1);
  Valitse_Sarake(sivu, LAHTOLISTASIVU_SARAKE2_ENSIMMAINEN, Startlistcol2);
}

void Kayta_Lahtolista(HWND sivu) {
  // Unticking the box stores model 1, whichever other model was set before.
  Startlistmodel = Lue_Sivun_Lippu(sivu, LAHTOLISTASIVU_OMA_LISTA) ? OMA_LAHTOLISTAMALLI : 1;
  std::int16_t avaimet[AVAIMIA];
  for (int i = 0; i < AVAIMIA; ++i) {
    const LRESULT kentta = Yhdistelman_Valinnan_Data(GetDlgItem(sivu, LAHTOLISTASIVU_AVAIN_1 + i));
    // No selection is no key rather than a field numbered -1.
    avaimet[i] = static_cast<std::int16_t>(kentta > 0 ? kentta : 0);
    // An empty key stays 0 when negated, so a ticked box beside it is not remembered.
    if (Lue_Sivun_Lippu(sivu, LAHTOLISTASIVU_LASKEVA_1 + i)) avaimet[i] = static_cast<std::int16_t>(-avaimet[i]);
  }
  // Position 0 is the default, so only the other two buttons are tested. With keys 3, -7 and 0 and
  // the second button checked, varillinen is 1 and ColorInfo becomes 7.
  int varillinen = 0;
  for (int i = 1; i < AVAIMIA; ++i)
    if (IsDlgButtonChecked(sivu, LAHTOLISTASIVU_VARI_1 + i) == BST_CHECKED) varillinen = i;
  for (int i = 0; i < AVAIMIA; ++i) SequenceInfo[i] = avaimet[i];
  ColorInfo = static_cast<std::int16_t>(std::abs(avaimet[varillinen]));
  for (const Sivun_Lippu& l : lahtolistan_liput) *l.arvo = Lue_Sivun_Lippu(sivu, l.id);
  ei_sivun_aikaleimaa = Lue_Sivun_Lippu(sivu, LAHTOLISTASIVU_ILMAN_AIKALEIMAA) != 0;
  Startlistcol1 = Valittu_Sarake(sivu, LAHTOLISTASIVU_SARAKE1_ENSIMMAINEN);
  Startlistcol2 = Valittu_Sarake(sivu, LAHTOLISTASIVU_SARAKE2_ENSIMMAINEN);
  // Must follow the flag loop, which gives Kokoonpanonseuranimet the value passed on here.
  Merkitse_Seuranakyvyys(paaikkuna, Kokoonpanonseuranimet != 0);
  asetukset_tallessa = 0;
}

}  // namespace

// The second row is open only for line model 22. Tayta_Tuloste passes the stored model and
// DlgAsetusTuloste the one just picked; a pick without a selection gives a negative code, which
// greys the row.
void Nayta_Toinen_Sarakerivi(HWND sivu, int malli) {
  for (int i = 0; i < 3; ++i) EnableWindow(GetDlgItem(sivu, TULOSTESIVU_SARAKE_4 + i), malli == KAKSIRIVINEN);
}

// A combo box without a selection answers CB_ERR, which is -1, so any negative data means that
// nothing was chosen and entinen is returned. Code 0 is a valid choice.
int Valittu_Koodi(HWND sivu, int id, int entinen) {
  const LRESULT koodi = Yhdistelman_Valinnan_Data(GetDlgItem(sivu, id));
  return koodi >= 0 ? static_cast<int>(koodi) : entinen;
}

INT_PTR DlgAsetusLahtolista(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Luo_Lahtolista(sivu);
      return TRUE;
    case WM_COMMAND:
      if (Asetussivun_Muutosilmoitus(HIWORD(wParam))) Asetussivu_Muuttui(sivu);
      return FALSE;
    case WM_NOTIFY:
      // No check on leaving: the page has no typed numbers, and an absent choice has a fallback in
      // Kayta_Lahtolista.
      return Asetussivun_Ilmoitus(sivu, lParam,
                                  {ASETUSSIVU_LAHTOLISTA, Tayta_Lahtolista, nullptr, Kayta_Lahtolista, nullptr});
    default:
      return FALSE;
  }
}

INT_PTR DlgAsetusTuloste(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND: {
      const WORD ilmoitus = HIWORD(wParam);
      // The column row follows the list at once, before anything is applied. The id is tested
      // together with the notification because notification codes have a meaning only for their
      // own kind of control: BN_CLICKED is 0.
      if (LOWORD(wParam) == TULOSTESIVU_RIVIMALLI && (ilmoitus == CBN_SELCHANGE || ilmoitus == CBN_DBLCLK))
        Nayta_Toinen_Sarakerivi(
            sivu, static_cast<int>(Yhdistelman_Valinnan_Data(GetDlgItem(sivu, TULOSTESIVU_RIVIMALLI))));
      if (LOWORD(wParam) == TULOSTESIVU_SEURAKISA && ilmoitus == BN_CLICKED) Nayta_Seurakisaerittely(sivu);
      if (Asetussivun_Muutosilmoitus(ilmoitus)) Asetussivu_Muuttui(sivu);
      return FALSE;
    }
    case WM_NOTIFY:
      return Asetussivun_Ilmoitus(sivu, lParam,
                                  {ASETUSSIVU_TULOSTE, Tayta_Tuloste, Tuloste_Saa_Poistua, Kayta_Tuloste, nullptr});
    default:
      return FALSE;
  }
}
