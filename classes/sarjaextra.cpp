/*
 * Moves the competitors of one real class into and out of combined classes through a dialog with
 * two lists and a grid of check boxes. Each list row carries a competitor's slot as its item data,
 * and each box has the id SARJAEXTRA_RUUDUT plus a class index, so the handlers get from a control
 * to the data without tables of their own. Moving in the competitor list loads the boxes from the
 * class member sets; the change command writes the boxes back for every selected competitor and
 * refills the member list. Opening has to choose a class and create the boxes first, because only
 * classes with a box are read or changed. Changes take effect at once, so closing has nothing to
 * save or undo.
 */
#include "classes/sarjaextra.h"

#include <cstdio>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"

namespace {

// The virtual-class combo also offers other classes that are neither
// individual nor team classes (a relay, a total of part classes).
constexpr int VIRTUAALIVALINNAN_SUODATIN = SUODATIN_EI_NORMAALEJA | SUODATIN_EI_JOUKKUEITA;

// Callers take a value under 1 as no class chosen.
int Valittu_Sarja(HWND dialogi, int tunnus) { return Valitun_Kohteen_Data(GetDlgItem(dialogi, tunnus)); }

// Combined classes in use that have a box in the dialog: only these are
// changed, so a class beyond the grid keeps its members.
std::vector<int> Ruudulliset_Sarjat(HWND dialogi) {
  // Asks the dialog itself for each box, so the result follows what was really created. Before
  // Avaus has made the boxes it is empty and the functions using it change nothing.
  std::vector<int> tulos;
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s) {
    if (Sarja_Kaytossa(s) && Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_VIRTUAALI &&
        GetDlgItem(dialogi, SARJAEXTRA_RUUDUT + s) != nullptr)
      tulos.push_back(s);
  }
  return tulos;
}

// False when the list box refuses the row; the callers then stop filling, so their counts match
// the rows shown.
bool Lisaa_Rivi(HWND dialogi, int lista, int karsina) {
  char rivi[160];
  Virtuaalisarjan_Listarivi(rivi, karsina);
  const LRESULT indeksi = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (indeksi < 0) return false;
  // The index comes from the list's own answer, which stays right even if the list sorts its rows.
  SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(indeksi), karsina);
  return true;
}

// The real class: title, competitor count and competitor list.
void Nayta_Sarja(HWND dialogi) {
  // Also run when the class combo changes. The list is emptied before the class is checked, so
  // rows of the previous class never remain.
  const int sarja = Valittu_Sarja(dialogi, SARJAEXTRA_SARJA);
  SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_RESETCONTENT, 0, 0);
  if (sarja < 1) return;
  char otsikko[160];
  Sarjan_Listateksti(sarja, otsikko);
  SetWindowText(dialogi, otsikko);
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    if (!Lisaa_Rivi(dialogi, SARJAEXTRA_KILPAILIJAT, i)) break;
    ++maara;
  }
  SetDlgItemInt(dialogi, SARJAEXTRA_MAARA, static_cast<UINT>(maara), FALSE);
}

// The members of the chosen virtual class and their count.
void Tayta_Jasenet(HWND dialogi) {
  SendDlgItemMessage(dialogi, SARJAEXTRA_JASENET, LB_RESETCONTENT, 0, 0);
  const int sarja = Valittu_Sarja(dialogi, SARJAEXTRA_VIRTUAALI);
  // No class, an invalid one or one without a member set all give null, which skips the loop and
  // shows a count of 0.
  const unsigned char* jasenet = sarja > 0 && Sarja_Kelpaa(sarja) ? sarjat[sarja].MemberSet : nullptr;
  int maara = 0;
  for (int i = 0; jasenet != nullptr && i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    // A bit may be set for a slot that holds no competitor; such a slot is neither listed nor
    // counted.
    if (!Testaa_Bitti(jasenet, i) || Kilpailija_Paikassa(i) == nullptr) continue;
    if (!Lisaa_Rivi(dialogi, SARJAEXTRA_JASENET, i)) break;
    ++maara;
  }
  SetDlgItemInt(dialogi, SARJAEXTRA_JASENMAARA, static_cast<UINT>(maara), FALSE);
}

// The boxes show the memberships of the competitor at the list's caret.
void Nayta_Jasenyydet(HWND dialogi) {
  // The list allows several selected rows, so the caret tells which one was touched last. The
  // boxes show that one competitor's memberships even when others are selected too.
  const LRESULT rivi = SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_GETCARETINDEX, 0, 0);
  if (rivi < 0) return;
  const LRESULT karsina =
      SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (karsina < 0) return;
  for (const int s : Ruudulliset_Sarjat(dialogi)) {
    // Boxes are cleared as well as checked, so nothing remains from the competitor shown before.
    const bool jasen = Kuuluu_Virtuaalisarjaan(s, static_cast<int>(karsina)) != 0;
    CheckDlgButton(dialogi, SARJAEXTRA_RUUDUT + s, jasen ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Touches only the boxes; memberships change when Muuta_Virtuaalisarjat is run.
void Rastita_Kaikki(HWND dialogi, UINT tila) {
  for (const int s : Ruudulliset_Sarjat(dialogi)) CheckDlgButton(dialogi, SARJAEXTRA_RUUDUT + s, tila);
}

// Every selected competitor into the checked classes and out of the others.
void Muuta_Virtuaalisarjat(HWND dialogi) {
  // The boxes give the final state, not an addition. If a selected competitor is in combined
  // classes 12 and 14 and the boxes of 12 and 15 are checked, the result is 12 and 15, provided 14
  // has a box. The same boxes apply to the whole selection.
  const LRESULT valittuja = SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_GETSELCOUNT, 0, 0);
  if (valittuja == 0) {
    SetDlgItemText(dialogi, SARJAEXTRA_VIESTI, "Urheilija pitää olla valittuna");
    return;
  }
  // The buffer is sized by the count just asked, and the list is told that size, so it cannot
  // write past the end.
  std::vector<int> rivit(valittuja > 0 ? static_cast<std::size_t>(valittuja) : 0);
  const LRESULT saatu =
      valittuja > 0 ? SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_GETSELITEMS,
                                         static_cast<WPARAM>(valittuja), reinterpret_cast<LPARAM>(rivit.data()))
                    : -1;
  // A list that cannot tell its selection answers -1 to both.
  if (valittuja < 0 || saatu != valittuja) {
    SetDlgItemText(dialogi, SARJAEXTRA_VIESTI, "Ongelma valinnassa");
    return;
  }
  SetDlgItemText(dialogi, SARJAEXTRA_VIESTI, "");
  // Collected once before the loop, as the boxes are the same for every competitor.
  const std::vector<int> virtuaaliset = Ruudulliset_Sarjat(dialogi);
  for (const int rivi : rivit) {
    const LRESULT data =
        SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
    const int karsina = static_cast<int>(data);
    // A row whose slot no longer holds a competitor is skipped without stopping the others.
    if (data < 0 || Kilpailija_Paikassa(karsina) == nullptr) continue;
    for (const int s : virtuaaliset) {
      // Adding is tried even for a class without a member set, while removing is not, since such a
      // class has no members to take out.
      if (IsDlgButtonChecked(dialogi, SARJAEXTRA_RUUDUT + s) == BST_CHECKED)
        Lisaa_Virtuaalisarjaan(s, karsina);
      else if (sarjat[s].MemberSet != nullptr)
        Poista_Lisasarjasta(s, karsina);
    }
    // One notice per competitor, sent after all the classes are done, so it covers the finished
    // set of memberships.
    if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(karsina, KENTTA_EXTRACLASSES);
  }
  // The chosen virtual class may have gained or lost members.
  Tayta_Jasenet(dialogi);
}

// The card opened here can change the competitor's memberships, so the member list is filled again
// when it closes.
void Korjaa_Jasen(HWND dialogi) {
  const LRESULT rivi = SendDlgItemMessage(dialogi, SARJAEXTRA_JASENET, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const LRESULT karsina = SendDlgItemMessage(dialogi, SARJAEXTRA_JASENET, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (karsina < 0) return;
  Avaa_Urheilijakortti(dialogi, static_cast<int>(karsina), KORTTI_EXTRAT, 0);
  Tayta_Jasenet(dialogi);
}

// Every close by the user comes through here, so the class table is checked before the dialog
// ends.
void Lopeta(HWND dialogi, INT_PTR tulos) {
  Tarkista_Sarjataulukko();
  EndDialog(dialogi, tulos);
}

BOOL Avaus(HWND dialogi) {
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  // Class member listings elsewhere go by bib from here on.
  listausjarjestys = 26;
  // With no class chosen yet the first class is shown: "(ei)" would leave the
  // dialog without its virtual classes.
  Tayta_Sarjavalinta(GetDlgItem(dialogi, SARJAEXTRA_SARJA), viimeisin_sarja > 0 ? viimeisin_sarja : 1,
                     SUODATIN_EI_VIRTUAALISIA, nullptr);
  // Without a class the dialog stays open, but with no boxes and no competitors.
  if (Valittu_Sarja(dialogi, SARJAEXTRA_SARJA) < 1) return TRUE;
  Nayta_Sarja(dialogi);
  // With no class to offer in the second combo the dialog has no use and closes at once. Lopeta is
  // not needed, as no membership has been changed yet.
  if (Tayta_Sarjavalinta(GetDlgItem(dialogi, SARJAEXTRA_VIRTUAALI), -1, VIRTUAALIVALINNAN_SUODATIN, nullptr) < 1) {
    EndDialog(dialogi, IDCANCEL);
    return TRUE;
  }
  Luo_Sarjojen_Valintaruudut(dialogi, SARJAEXTRA_RUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  // Creates the boxes that Ruudulliset_Sarjat looks for; a class left out by the limit on boxes
  // cannot be changed here.
  Luo_Sarjojen_Valintaruudut(dialogi, SARJAEXTRA_RUUDUT, SUODATIN_VAIN_VIRTUAALISET, SARJAEXTRA_SARAKKEITA,
                             SARJAEXTRA_RUUTUJA_ENINTAAN, 0, nullptr);
  Tayta_Jasenet(dialogi);
  return TRUE;
}

}  // namespace

// Writes one list row and returns its length without the NUL. An empty slot or a competitor
// without a class gives an empty row and 0.
int Virtuaalisarjan_Listarivi(char* rivi, std::size_t koko, int karsina) {
  if (rivi == nullptr || koko == 0) return 0;
  rivi[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return 0;
  char aika[32];
  Aika_Tekstiksi_Kaksoispistein(aika, k->Totaltime, Tarkkuus);
  // Bib 7 starts the row as "  7. ". The texts from Kentan_Teksti are temporaries that live until
  // the end of this statement, long enough for snprintf to copy them.
  const int pituus = std::snprintf(rivi, koko, "%3d. %s; %s; %s", static_cast<int>(k->Bib),
                                   Kentan_Teksti(k->Name, sizeof k->Name).c_str(),
                                   Kentan_Teksti(k->Clubname, sizeof k->Clubname).c_str(), aika);
  if (pituus < 0) return 0;
  // snprintf returns the length the whole text would have needed. When 170 characters are wanted
  // in a buffer of 160, the row is cut and 159 is returned, the length really stored.
  return static_cast<std::size_t>(pituus) < koko ? pituus : static_cast<int>(koko - 1);
}

INT_PTR DlgSarjaextra(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      return Avaus(dialogi);
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      const int ilmoitus = HIWORD(wParam);
      switch (tunnus) {
        case SARJAEXTRA_SARJA:
          if (ilmoitus == CBN_SELCHANGE) Nayta_Sarja(dialogi);
          return TRUE;
        case SARJAEXTRA_VIRTUAALI:
          if (ilmoitus == CBN_SELCHANGE) Tayta_Jasenet(dialogi);
          return TRUE;
        case SARJAEXTRA_KILPAILIJAT:
          // Checks set by hand are replaced when the selection moves, so the rows are to be
          // selected first and the boxes set after that.
          if (ilmoitus == LBN_SELCHANGE) Nayta_Jasenyydet(dialogi);
          if (ilmoitus == LBN_DBLCLK) Muuta_Virtuaalisarjat(dialogi);
          return TRUE;
        case SARJAEXTRA_MUUTA:
          Muuta_Virtuaalisarjat(dialogi);
          return TRUE;
        case SARJAEXTRA_RASTI_KAIKKI:
          Rastita_Kaikki(dialogi, BST_CHECKED);
          return TRUE;
        case SARJAEXTRA_POISTA_KAIKKI:
          Rastita_Kaikki(dialogi, BST_UNCHECKED);
          return TRUE;
        case SARJAEXTRA_VALINTA_POIS:
          // Index -1 means every row. The list sends no LBN_SELCHANGE for this, so the boxes keep
          // their state.
          SendDlgItemMessage(dialogi, SARJAEXTRA_KILPAILIJAT, LB_SETSEL, FALSE, -1);
          return TRUE;
        case SARJAEXTRA_KORJAA:
          Korjaa_Jasen(dialogi);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          // The dialog's result is the id of the button. IDCANCEL does not take back changes
          // already made.
          Lopeta(dialogi, tunnus);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Lopeta(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
