// Settings pages of the tag register and of the licence register.
#include "frame/asetussivut_rekisteri.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "competitors/lisenssirekisteri.h"
#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/yhteiset.h"
#include "transponders/hienosaato.h"
#include "transponders/tunnistekoodit.h"
#include "transponders/tunnisteet.h"

namespace {

bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }

void Nayta(HWND sivu, int id, bool nakyy) { ShowWindow(GetDlgItem(sivu, id), nakyy ? SW_SHOW : SW_HIDE); }

// ---- Tunnistimet ------------------------------------------------------------------------------

// A check box and the device-default flag it stands for.
struct Tunnistinlippu {
  int id;
  // Member pointer that picks the flag byte, LiputA or LiputB, in which the bit of this row lives.
  std::uint8_t Laiteasetukset::*liput;
  // Mask inside that byte; the neighbouring bits of the same byte belong to other rows or other
  // settings.
  std::uint8_t bitti;
};
// Both Tayta_Tunnistin and Kayta_Tunnistin walk this table, so a row added here is shown and
// stored without further code. LAITE_B_SOPIMATTOMAT is not here, because a pair of radios edits it
// instead of a check box.
constexpr Tunnistinlippu TUNNISTINLIPUT[] = {
    {TSIVU_ID_KAYTOSSA, &Laiteasetukset::LiputA, LAITE_A_NRONKAYTTO},
    {TSIVU_AUTOMAATTI, &Laiteasetukset::LiputA, LAITE_A_TUNNISTEAUTOMAATTI},
    {TSIVU_LUKUAIKA, &Laiteasetukset::LiputA, LAITE_A_LUKUAJANKAYTTO},
    {TSIVU_PC_AIKA, &Laiteasetukset::LiputB, LAITE_B_TUNNISTEAIKAPC},
    {TSIVU_AUTOMAALI, &Laiteasetukset::LiputA, LAITE_A_AUTOMAALINAYTTO},
    {TSIVU_AUTOVALI, &Laiteasetukset::LiputA, LAITE_A_AUTOVALINAYTTO},
    {TSIVU_VAKIOKANAVA, &Laiteasetukset::LiputA, LAITE_A_KAYTAVAKIOAIKAKANAVAA},
    {TSIVU_VIESTIKAPULA, &Laiteasetukset::LiputB, LAITE_B_VIESTIKAPULA},
    {TSIVU_KIERTO, &Laiteasetukset::LiputB, LAITE_B_VIESTINTUNNISTEKIERTO},
};

// Goes by the box on the page and not by the stored flag, so it must run after the box has been
// set. Hiding does not empty the field: Kayta_Tunnistin reads its number whether it shows or not.
void Nayta_Kierto(HWND sivu) {
  const bool kierto = Valittu(sivu, TSIVU_KIERTO);
  Nayta(sivu, TSIVU_KIERTO_OSUUS, kierto);
  Nayta(sivu, TSIVU_KIERTO_OTSIKKO, kierto);
}

// The order matters: the table loop sets the boxes first, and the enabling and hiding further down
// read their state back from the page.
void Tayta_Tunnistin(HWND sivu) {
  const Laiteasetukset& laite = oletuslaite;
  for (const Tunnistinlippu& l : TUNNISTINLIPUT) Aseta_Sivun_Lippu(sivu, l.id, (laite.*l.liput & l.bitti) != 0);
  EnableWindow(GetDlgItem(sivu, TSIVU_AUTOMAATTI), Valittu(sivu, TSIVU_ID_KAYTOSSA));
  // The field is unsigned, so a negative interval is shown as 0; cast directly, -1 would appear as
  // 4294967295.
  SetDlgItemInt(sivu, TSIVU_KYSELYVALI, static_cast<UINT>(std::max(laite.Polling, 0)), FALSE);
  SetDlgItemInt(sivu, TSIVU_KIERTO_OSUUS, laite.Viestintunnisteosuus, FALSE);
  Nayta_Kierto(sivu);
  Aseta_Sivun_Lippu(sivu, TSIVU_STARTANNEET, Haku_Startanneista != 0);
  Aseta_Sivun_Lippu(sivu, TSIVU_LISTAVALINTA, tunnisteiden_listavalinta != 0);
  // The file field is filled only when the list is in use. If the ini file has no Kansio key, the
  // value of the variable kansio is shown instead.
  if (tunnisteiden_listavalinta != 0) {
    char polku[MAX_PATH];
    GetPrivateProfileString("Tunnisteet", "Kansio", kansio, polku, sizeof polku, ini_polku);
    SetDlgItemText(sivu, TSIVU_TIEDOSTO, polku);
  }
  const bool sopimattomat = (laite.LiputB & LAITE_B_SOPIMATTOMAT) != 0;
  CheckRadioButton(sivu, TSIVU_SOPIMATTOMAT, TSIVU_EI_SOPIMATTOMIA,
                   sopimattomat ? TSIVU_SOPIMATTOMAT : TSIVU_EI_SOPIMATTOMIA);
  EnableWindow(GetDlgItem(sivu, TSIVU_HIENOSAATO), sopimattomat);
}

// Copies the page into the default device settings. The list choice differs from the rest in that
// it also goes to the ini file at once.
void Kayta_Tunnistin(HWND sivu) {
  Laiteasetukset& laite = oletuslaite;
  asetukset_tallessa = 0;
  // The fields take digits only and no more than fit.
  laite.Polling = static_cast<std::int32_t>(std::min<unsigned>(Lue_Sivun_Luku(sivu, TSIVU_KYSELYVALI), INT32_MAX));
  for (const Tunnistinlippu& l : TUNNISTINLIPUT) Aseta_Laitelippu(laite.*l.liput, l.bitti, Valittu(sivu, l.id));
  // Limited before the cast to eight bits: a typed 300 is stored as 255, where a bare cast would
  // have made it 44.
  laite.Viestintunnisteosuus =
      static_cast<std::uint8_t>(std::min<unsigned>(Lue_Sivun_Luku(sivu, TSIVU_KIERTO_OSUUS), UINT8_MAX));
  Haku_Startanneista = Lue_Sivun_Lippu(sivu, TSIVU_STARTANNEET);
  // Looking tags up in the list needs a list: without one the choice is undone.
  int listasta = Valittu(sivu, TSIVU_LISTAVALINTA) ? 1 : 0;
  // The box is cleared along with the value, so that the page agrees with what is stored below.
  if (listasta != 0 && Tunnisteita_Taulussa() < 1) {
    listasta = 0;
    CheckDlgButton(sivu, TSIVU_LISTAVALINTA, BST_UNCHECKED);
  }
  tunnisteiden_listavalinta = listasta;
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "%d", listasta);
  WritePrivateProfileString("Tunnisteet", "Listavalinta", arvo, ini_polku);
  // Asks for the "not at all" radio and inverts it, so the flag is also set when neither radio is
  // checked.
  Aseta_Laitelippu(laite.LiputB, LAITE_B_SOPIMATTOMAT, !Valittu(sivu, TSIVU_EI_SOPIMATTOMIA));
}

// Keeps the dependent controls in step with the boxes between fill and apply, and opens the helper
// dialogs. The check boxes and radios themselves are stored only by Kayta_Tunnistin.
void Komento_Tunnistin(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus != BN_CLICKED) return;
  switch (id) {
    case TSIVU_ID_KAYTOSSA:
      EnableWindow(GetDlgItem(sivu, TSIVU_AUTOMAATTI), Valittu(sivu, TSIVU_ID_KAYTOSSA));
      break;
    case TSIVU_KIERTO: Nayta_Kierto(sivu); break;
    case TSIVU_SOPIMATTOMAT:
    case TSIVU_EI_SOPIMATTOMIA:
      EnableWindow(GetDlgItem(sivu, TSIVU_HIENOSAATO), Valittu(sivu, TSIVU_SOPIMATTOMAT));
      break;
    case TSIVU_KOODAUS:
      DialogBoxParam(GetModuleHandle(nullptr), "TRANSPONDER_SETUP", sivu, DlgTransponderSetup, -1);
      break;
    case TSIVU_HIENOSAATO: DialogBoxParam(GetModuleHandle(nullptr), "HIENOSAATO", sivu, DlgHienosaato, 0); break;
    case TSIVU_CSV:
      // A result below 1 clears the box even if it was checked before the button was pressed.
      CheckDlgButton(sivu, TSIVU_LISTAVALINTA, Valitse_Tunnistetiedosto(sivu) >= 1 ? BST_CHECKED : BST_UNCHECKED);
      break;
    default: break;
  }
}

// ---- Lisenssitiedosto ---------------------------------------------------------------------------

constexpr const char* LISENSSIT = "Lisenssit";

// A column-letter field and the column of the layout it edits.
struct Sarakekentta {
  int id;
  // Column number counted from 1, so 1 is A and 26 is Z.
  int Rekisteriasettelu::*sarake;
};
// Read by Tayta_Lise and written by Kayta_Lise, so a new column needs only a row here, its control
// and its member.
constexpr Sarakekentta SARAKEKENTAT[] = {
    {LISE_LAJITTELU, &Rekisteriasettelu::Sort},   {LISE_NIMI, &Rekisteriasettelu::Surname},
    {LISE_ETUNIMI, &Rekisteriasettelu::Forename}, {LISE_VUOSI, &Rekisteriasettelu::Birthdate},
    {LISE_SUKUPUOLI, &Rekisteriasettelu::Sex},    {LISE_SEURA, &Rekisteriasettelu::Club},
    {LISE_FISKOODI, &Rekisteriasettelu::FIScode}, {LISE_TULOS, &Rekisteriasettelu::FISPoints},
    {LISE_MAA, &Rekisteriasettelu::Country},      {LISE_SARJA, &Rekisteriasettelu::Class},
    {LISE_LISENSSI, &Rekisteriasettelu::SportID}, {LISE_TAGI, &Rekisteriasettelu::Tagi},
};
// An emptied column field: no column, written back as an empty value.
constexpr int EI_SARAKETTA = -64;

void Nayta_Erotin(HWND sivu) { Nayta(sivu, LISE_EROTIN, Valittu(sivu, LISE_MUU_MERKKI)); }

// Loads the layout again at every fill, before any control is set, so that the page starts from
// the stored settings and not from what was left in memory.
void Tayta_Lise(HWND sivu) {
  Lue_Lisenssirekisterin_Asetukset(LISENSSIT);
  Rekisteriasettelu& a = lisenssiasetukset;
  CheckRadioButton(sivu, LISE_SUKUNIMI, LISE_KOKO_NIMI, a.Seq);
  for (const Sarakekentta& k : SARAKEKENTAT) {
    const int sarake = a.*k.sarake;
    // Adding 64 turns the number into its letter: 3 gives 67, which is 'C'. EI_SARAKETTA and other
    // numbers outside the alphabet leave the field empty.
    if (sarake >= 1 && sarake <= 26)
      Aseta_Sivun_Merkki(sivu, k.id, static_cast<char>(sarake + 64));
    else
      SetDlgItemText(sivu, k.id, "");
  }
  // Compared as unsigned, since a letter such as 'ä' can be negative as a plain char and would
  // then be taken for a control character and dropped.
  if (static_cast<unsigned char>(a.tietuetunnus) <= ' ') a.tietuetunnus = '\0';
  if (a.tietuetunnus != '\0')
    Aseta_Sivun_Merkki(sivu, LISE_TIETUETUNNUS, a.tietuetunnus);
  else
    SetDlgItemText(sivu, LISE_TIETUETUNNUS, "");
  Aseta_Sivun_Lippu(sivu, LISE_MAKSAMATTOMAT, a.Active != 0);
  SetDlgItemText(sivu, LISE_TIEDOSTO, a.Kilpailijat);
  // A tab cannot be seen in an edit field, so it has a radio of its own and the character field is
  // left empty.
  const bool tab = a.erotin == '\t';
  CheckRadioButton(sivu, LISE_TAB, LISE_MUU_MERKKI, tab ? LISE_TAB : LISE_MUU_MERKKI);
  if (tab)
    SetDlgItemText(sivu, LISE_EROTIN, "");
  else
    Aseta_Sivun_Merkki(sivu, LISE_EROTIN, a.erotin);
  // Must follow CheckRadioButton above, because it reads the radio to decide whether the character
  // field shows.
  Nayta_Erotin(sivu);
  if (a.lainaus != '\0')
    Aseta_Sivun_Merkki(sivu, LISE_LAINAUS, a.lainaus);
  else
    SetDlgItemText(sivu, LISE_LAINAUS, "");
}

// Takes the whole page into lisenssiasetukset, writes the columns out and only then closes the
// register, so that the next opening meets the complete new layout.
void Kayta_Lise(HWND sivu) {
  Rekisteriasettelu& a = lisenssiasetukset;
  for (const Sarakekentta& k : SARAKEKENTAT) {
    char kirjain[8] = {};
    GetDlgItemText(sivu, k.id, kirjain, sizeof kirjain);
    // An empty field is caught here, so Sarakkeen_Numero is called only with some text.
    a.*k.sarake = kirjain[0] == '\0' ? EI_SARAKETTA : Sarakkeen_Numero(kirjain);
  }
  if (Valittu(sivu, LISE_TAB)) {
    a.erotin = '\t';
  } else {
    // Without a character the lines would have no fields: the default stays.
    const char erotin = Lue_Sivun_Merkki(sivu, LISE_EROTIN);
    a.erotin = erotin != '\0' ? erotin : ';';
  }
  a.lainaus = Lue_Sivun_Merkki(sivu, LISE_LAINAUS);
  const char tunnus = Lue_Sivun_Merkki(sivu, LISE_TIETUETUNNUS);
  // The limit matches Tayta_Lise: 32, the space, and everything below it mean no record mark, and
  // '!' (33) is the first character accepted.
  a.tietuetunnus = static_cast<unsigned char>(tunnus) < 33 ? '\0' : tunnus;
  // Two separate tests, so Seq keeps its earlier value if neither radio is checked.
  if (Valittu(sivu, LISE_SUKUNIMI)) a.Seq = LISE_SUKUNIMI;
  if (Valittu(sivu, LISE_KOKO_NIMI)) a.Seq = LISE_KOKO_NIMI;
  a.Active = Lue_Sivun_Lippu(sivu, LISE_MAKSAMATTOMAT);
  GetDlgItemText(sivu, LISE_TIEDOSTO, a.Kilpailijat, sizeof a.Kilpailijat);
  Kirjoita_Lisenssisarakkeet(LISENSSIT);
  // The register is opened again by its new name and layout when next searched.
  Sulje_Lisenssikanta();
}

void Selaa_Lisenssitiedosto(HWND sivu) {
  // As large as the setting itself, so a path that fits here also fits when Kayta_Lise stores it.
  char polku[sizeof lisenssiasetukset.Kilpailijat] = {};
  GetDlgItemText(sivu, LISE_TIEDOSTO, polku, sizeof polku);
  // Pairs of description and pattern, each ended by a zero. The literal's own final zero gives the
  // double zero that closes the list.
  static const char suodatin[] = "Dat-files\0*.dat\0All files\0*.*\0";
  // Only the result 0 changes the field; the setting follows at apply.
  if (Kysy_Avattava_Tiedosto(sivu, "dat", "Missä käytössä oleva Lisenssitiedosto", polku, suodatin) == 0)
    SetDlgItemText(sivu, LISE_TIEDOSTO, polku);
}

void Komento_Lise(HWND sivu, int id, WORD ilmoitus) {
  if (ilmoitus != BN_CLICKED) return;
  if (id == LISE_TAB || id == LISE_MUU_MERKKI) Nayta_Erotin(sivu);
  if (id == LISE_SELAA) Selaa_Lisenssitiedosto(sivu);
}

}  // namespace

// The two nullptr entries are the leave check and the release step: this page refuses no input and
// holds no resources of its own between fill and apply.
INT_PTR DlgAsetusTunnistin(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_TUNNISTIN, Tayta_Tunnistin, nullptr, Kayta_Tunnistin, nullptr,
                                 Komento_Tunnistin});
}

INT_PTR DlgAsetusLise(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam,
                                {ASETUSSIVU_LISE, Tayta_Lise, nullptr, Kayta_Lise, nullptr, Komento_Lise});
}
