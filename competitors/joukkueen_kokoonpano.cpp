// The relay team's runners leg by leg.
#include "competitors/joukkueen_kokoonpano.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classes/sarjataulukko.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_nimisivu.h"
#include "competitors/leikepoydan_nimet.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

// The class picker, the check on the opening class and the move to another class share this
// filter, so a class that cannot be picked in the list is not opened either.
constexpr int SARJASUODATIN = SUODATIN_EI_VIRTUAALISIA | SUODATIN_EI_YKSILOSARJOJA;
// Ends the field number lists given to Laheta_Kilpailija_Muutos, which get no length of their own.
constexpr std::uint16_t KENTTA_LOPPU = 0xFFFF;

// The editor is modal: one at a time.
struct Tila {
  // 0 means no class has been shown yet.
  int sarja = 0;
  int joukkue = -1;   // the team record's slot
  int juoksija = -1;  // the runner shown
  // Leg count of the shown team, clamped to OSUUKSIA_ENINTAAN. Clearing the team sets it to 0,
  // which makes Vaihda_Osuutta refuse any row even though the slots below keep their old values.
  int osuuksia = 0;
  // Indexed by leg number: entry 0 is the team's own record and 1 upward are the runners, hence
  // the extra element. EI_OSUUTTA marks a leg without a runner.
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1] = {};
  Lisenssitieto haettu = {};  // the last register line found
  int taytetaan = 0;          // set while the dialog fills its own fields
  bool fis_tulokset = false;  // the search results are FIS-list lines
};
Tila tila;

// May give null, so loops over the slots test the result before using it.
Kilpailija* K(int karsina) { return Kilpailija_Paikassa(karsina); }

void Viesti(HWND d, const char* teksti) { SetDlgItemText(d, JK_VIESTI, teksti); }

// Record fields have a fixed width and need not end in NUL, so the width n travels with the
// pointer.
void Aseta_Kentta(HWND d, int id, const char* kentta, int n) {
  SetDlgItemText(d, id, Kentan_Teksti(kentta, n).c_str());
}

void Aseta_Luku(HWND d, int id, int luku) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%d", luku);
  SetDlgItemText(d, id, teksti);
}

// An empty or non-numeric field reads as 0. Uusi_Numero and Ota_Muutos_OK rely on this when they
// refuse values below 1.
int Luku(HWND d, int id) { return std::atoi(Ruudun_Teksti(d, id).c_str()); }

bool Paalla(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// The number of members whose turns repeat in a team sprint. Callers take 0 as an ordinary relay,
// which is also the answer when no valid class is shown.
int Jakso() { return Sarja_Kelpaa(tila.sarja) ? Parisprintin_Jasenia(sarjat[tila.sarja]) : 0; }

// The order of the tests matters: the class table is indexed only after the number has been found
// positive and in use.
bool Viestisarja(int sarja) {
  return sarja > 0 && Sarja_Kaytossa(sarja) && (sarjat[sarja].LiputC & SARJA_C_VIESTIN_SARJA) != 0 &&
         Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIESTIJOUKKUE;
}

// Setting a field's text sends EN_CHANGE at once, so the fill counter is raised around the loop.
// Otherwise emptying the fields would look like typing and enable the OK button.
void Tyhjenna_Juoksija(HWND d) {
  ++tila.taytetaan;
  for (int id : {JK_JUOKSIJAN_NIMI, JK_OSUUSSARJA, JK_JUOKSIJAN_NUMERO, JK_FISKOODI, JK_LISENSSI, JK_SYNTYMAVUOSI,
                 JK_TAGI, JK_TAGI2, JK_JUOKSIJAN_INDEKSI})
    SetDlgItemText(d, id, "");
  --tila.taytetaan;
  tila.juoksija = -1;
}

// Empties the fields first and drops the slot last. With joukkue at -1 and osuuksia at 0, the
// saving and swapping methods find nothing to work on.
void Tyhjenna_Joukkue(HWND d) {
  ++tila.taytetaan;
  for (int id : {JK_SEURA, JK_NIMI, JK_NUMERO, JK_TUNNUS, JK_INDEKSI}) SetDlgItemText(d, id, "");
  CheckDlgButton(d, JK_POIS, BST_UNCHECKED);
  CheckDlgButton(d, JK_ULKOPUOLINEN, BST_UNCHECKED);
  SendDlgItemMessage(d, JK_JUOKSIJAT, LB_RESETCONTENT, 0, 0);
  --tila.taytetaan;
  Tyhjenna_Juoksija(d);
  tila.joukkue = -1;
  tila.osuuksia = 0;
}

// "%3d " bib and name.
void Juoksijan_Rivi(char* rivi, std::size_t koko, const Kilpailija& k) {
  std::snprintf(rivi, koko, "%3d %s", k.Bib, Kentan_Teksti(k.Name, sizeof k.Name).c_str());
}

// The data is attached at the index the list box returned, which is right wherever the box placed
// the row. A negative return means the row was not added, and then no data is set.
int Lisaa_Riville(HWND d, int lista, const char* rivi, int data) {
  const LRESULT i = SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (i >= 0) SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return static_cast<int>(i);
}

// Gives -1 when no row is selected. Team and runner rows carry a record slot as their data, so the
// result can go straight to the display methods.
int Valittu_Data(HWND d, int lista) {
  const LRESULT i = SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return -1;
  return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

// Finds a row by its record slot, since row numbers may shift when a list is refilled.
// LB_SETCURSEL sends no LBN_SELCHANGE, so this does not start a new round of questions. Without a
// match the selection stays as it was.
void Valitse_Datalla(HWND d, int lista, int data) {
  const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

// Team list: "%3d " bib, name, ";" and club.
void Tayta_Joukkuelista(HWND d, int sarja) {
  SendDlgItemMessage(d, JK_JOUKKUEET, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = K(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    char rivi[96];
    std::snprintf(rivi, sizeof rivi, "%3d %s;%s", k->Bib, Kentan_Teksti(k->Name, sizeof k->Name).c_str(),
                  Kentan_Teksti(k->Clubname, sizeof k->Clubname).c_str());
    Lisaa_Riville(d, JK_JOUKKUEET, rivi, i);
  }
}

void Ota_Muutos_OK(HWND d);
void Talleta_Joukkue(HWND d);
void Korjaa_Joukkue(HWND d);

// The enabled state of the OK button is the record of unsaved leg edits; there is no separate
// flag. The button is disabled after either answer, so a refused edit is not asked about again.
void Kysy_Osuusmuutokset(HWND d) {
  if (IsWindowEnabled(GetDlgItem(d, JK_MUUTOS_OK)) &&
      MessageBox(d, "Talletanko osuusmuutokset", "Varmistus", MB_YESNO) == IDYES)
    Ota_Muutos_OK(d);
  EnableWindow(GetDlgItem(d, JK_MUUTOS_OK), FALSE);
}

// Legs are asked about before the team because accepting a leg in Ota_Muutos_OK enables the team's
// save button. In the opposite order that newly raised state would be left without a question.
void Kysy_Muutokset(HWND d) {
  Kysy_Osuusmuutokset(d);
  if (IsWindowEnabled(GetDlgItem(d, JK_TALLETA)) &&
      MessageBox(d, "Talletanko joukkueen muutokset", "Varmistus", MB_YESNO) == IDYES)
    Talleta_Joukkue(d);
  EnableWindow(GetDlgItem(d, JK_TALLETA), FALSE);
}

// Loads the fields from the records, so unsaved edits must be settled or set aside by the caller
// first. A slot without a record in use empties the view instead.
void Nayta_Joukkue(HWND d, int karsina) {
  SendDlgItemMessage(d, JK_JUOKSIJAT, LB_RESETCONTENT, 0, 0);
  Tyhjenna_Juoksija(d);
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(karsina);
  if (t == nullptr) {
    Tyhjenna_Joukkue(d);
    return;
  }
  tila.joukkue = karsina;
  const int sarja = t->ClassID;
  // The slot table holds OSUUKSIA_ENINTAAN legs plus the team, so a larger leg count in the class
  // must not reach the loops below.
  const int n = std::clamp<int>(sarjat[sarja].Legs, 0, OSUUKSIA_ENINTAAN);
  tila.osuuksia = n;
  ++tila.taytetaan;
  const int koottu = Kokoa_Viestijoukkue(karsina, tila.osuudet, n, d);
  Aseta_Luku(d, JK_TUNNUS, t->TeamID);
  Aseta_Luku(d, JK_INDEKSI, karsina);
  Aseta_Kentta(d, JK_NIMI, t->Name, sizeof t->Name);
  Aseta_Kentta(d, JK_SEURA, t->Clubname, sizeof t->Clubname);
  Aseta_Luku(d, JK_NUMERO, t->Bib);
  CheckDlgButton(d, JK_POIS, (t->Flags & TILA_DNS) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, JK_ULKOPUOLINEN, (t->Flags & TILA_ULKOPUOLINEN) ? BST_CHECKED : BST_UNCHECKED);
  --tila.taytetaan;
  if (koottu < 0 || t->TeamID == 0) {
    // A team that cannot be assembled is repaired at once.
    ++tila.taytetaan;
    SetDlgItemText(d, JK_SEURA, "");
    SetDlgItemText(d, JK_NIMI, "");
    --tila.taytetaan;
    EnableWindow(GetDlgItem(d, JK_JASENET), TRUE);
    // Korjaa_Joukkue shows the team again itself when the repair succeeds, so this call has
    // nothing left to do after it.
    Korjaa_Joukkue(d);
    return;
  }
  const int p = Parisprintin_Jasenia(sarjat[sarja]);
  // Rows are added in leg order and the loop stops at the first gap, so row 0 is leg 1, row 1 is
  // leg 2 and so on. The selection below and Vaihda_Osuutta both count on that.
  for (int osuus = 1; osuus <= n; ++osuus) {
    if (tila.osuudet[osuus] == EI_OSUUTTA) {
      bool virhe = true;
      if (p > 0) {
        std::uint16_t osuussarjat[OSUUKSIA_ENINTAAN + 1];
        const int m = Keraa_Osuussarjat(sarja, osuussarjat, OSUUKSIA_ENINTAAN + 1);
        // In a team sprint a missing leg may be a repeated turn not yet created. The call gets the
        // same slot table, so the leg is tested again afterwards, and only a leg still missing
        // counts as an error.
        virhe = Luo_Toistuvat_Osuudet(n, tila.osuudet, p, osuussarjat, m) < 0 || tila.osuudet[osuus] == EI_OSUUTTA;
      }
      if (virhe) {
        Viesti(d, "Kokoonpanossa virhe");
        break;
      }
    }
    const Kilpailija* j = K(tila.osuudet[osuus]);
    if (j == nullptr) break;
    char rivi[64];
    Juoksijan_Rivi(rivi, sizeof rivi, *j);
    Lisaa_Riville(d, JK_JUOKSIJAT, rivi, tila.osuudet[osuus]);
  }
  // Keeps the leg the user was on, within this team: with 4 legs a field showing 7 gives 4, and an
  // empty one gives 1. The inner max keeps the upper bound from falling below the lower one when
  // the class has no legs.
  const int osuus = std::clamp(Luku(d, JK_OSUUS), 1, std::max(n, 1));
  if (osuus <= n && tila.osuudet[osuus] != EI_OSUUTTA) {
    Nayta_Osuuden_Juoksija(d, tila.osuudet[osuus]);
    SendDlgItemMessage(d, JK_JUOKSIJAT, LB_SETCURSEL, static_cast<WPARAM>(osuus - 1), 0);
  }
  // The fields now match the records, so both buttons go back to meaning nothing unsaved.
  EnableWindow(GetDlgItem(d, JK_MUUTOS_OK), FALSE);
  EnableWindow(GetDlgItem(d, JK_TALLETA), FALSE);
}

// Shows a class and one of its teams. A class number out of range falls back to the first class,
// and a slot that is negative, empty or of another class falls back to the first team in the list.
void Nayta_Sarja(HWND d, int sarja, int karsina) {
  // Must come before tila.sarja changes: saving refills the team list from tila.sarja and writes
  // to the team still on screen.
  Kysy_Muutokset(d);
  SendDlgItemMessage(d, JK_JOUKKUEET, LB_RESETCONTENT, 0, 0);
  if (sarja < 1 || sarja > Sarjojen_Maara()) sarja = Anna_Ensimmainen_Sarja();
  Valitse_Sarja_Listasta(GetDlgItem(d, JK_SARJA), sarja);
  tila.sarja = sarja;
  viimeisin_sarja = sarja;
  SetWindowLongPtr(d, GWLP_USERDATA, sarja);
  if (!Viestisarja(sarja)) return;
  char otsikko[120];
  Sarjan_Listateksti(sarja, otsikko);
  SetWindowText(d, otsikko);
  ++tila.taytetaan;
  // Nayta_Joukkue picks the runner from this field, so setting it to 1 makes a new class open on
  // its first leg.
  SetDlgItemText(d, JK_OSUUS, "1");
  --tila.taytetaan;
  Tayta_Joukkuelista(d, sarja);
  const int rivit = static_cast<int>(SendDlgItemMessage(d, JK_JOUKKUEET, LB_GETCOUNT, 0, 0));
  if (rivit < 1) {
    Tyhjenna_Joukkue(d);
    return;
  }
  if (karsina < 0 || K(karsina) == nullptr || K(karsina)->ClassID != sarja)
    karsina = static_cast<int>(SendDlgItemMessage(d, JK_JOUKKUEET, LB_GETITEMDATA, 0, 0));
  Valitse_Datalla(d, JK_JOUKKUEET, karsina);
  Nayta_Joukkue(d, karsina);
}

// The next or previous relay class in class order, stopping when back at the current one.
void Vaihda_Sarjaa(HWND d, bool eteen) {
  int s = tila.sarja;
  // The bound ends the search even if the class order never leads back to the starting class.
  for (int i = 0; i < Sarjojen_Maara() + 1; ++i) {
    s = eteen ? Anna_Seuraava_Sarja(s) : Anna_Edellinen_Sarja(s);
    if (s == tila.sarja) return;
    if (Viestisarja(s)) break;
  }
  if (!Viestisarja(s)) return;
  Nayta_Sarja(d, s, -1);
}

void Valitse_Nimikentta(HWND d) {
  SetFocus(GetDlgItem(d, JK_JUOKSIJAN_NIMI));
  SendDlgItemMessage(d, JK_JUOKSIJAN_NIMI, EM_SETSEL, 0, -1);
}

// Writes the runner fields into the record of the leg shown in JK_OSUUS, then redraws the team,
// moving on to the next leg if JK_AUTO is checked. The slots are assembled anew first, so the
// target comes from the records as they are now and not from an older view.
void Ota_Muutos_OK(HWND d) {
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(tila.joukkue);
  if (t == nullptr) return;
  const int n = std::clamp<int>(sarjat[t->ClassID].Legs, 0, OSUUKSIA_ENINTAAN);
  if (Kokoa_Viestijoukkue(tila.joukkue, tila.osuudet, n, nullptr) < 0) return;
  const int naytetty = Luku(d, JK_OSUUS);
  if (naytetty < 1 || naytetty > n) return;
  const int p = Parisprintin_Jasenia(sarjat[t->ClassID]);
  // In a team sprint the repeated turns lead back to the member who runs them. With 2 members, leg
  // 3 gives (3-1)%2+1 = 1 and leg 6 gives (6-1)%2+1 = 2.
  const int osuus = p > 0 ? (naytetty - 1) % p + 1 : naytetty;
  const int karsina = tila.osuudet[osuus];
  Kilpailija* k = K(karsina);
  if (k == nullptr) return;
  // Taken before the first write: it decides below whether the record changed and is passed on as
  // the old state when the changes are sent.
  const Kilpailija vanha = *k;

  // A repeated leg of a team sprint has a bib of its own: it does not go to the member.
  if (osuus == naytetty) {
    const int numero = Luku(d, JK_JUOKSIJAN_NUMERO);
    if (numero != k->Bib) k->Bib = static_cast<std::int16_t>(numero);
  }
  char teksti[64];
  // The limits given to GetDlgItemText include the closing NUL, so 21 here lets through at most 20
  // characters.
  GetDlgItemText(d, JK_TAGI2, teksti, 21);
  Pakkaa_Tunnistin(k->Transponder2, teksti, static_cast<int>(std::strlen(teksti)));
  GetDlgItemText(d, JK_TAGI, teksti, 21);
  Pakkaa_Tunnistin(k->Tag, teksti, static_cast<int>(std::strlen(teksti)));
  GetDlgItemText(d, JK_LISENSSI, teksti, 17);
  Pakkaa_Lisenssi(k->Lisence, teksti, static_cast<int>(std::strlen(teksti)));
  k->Flags &= ~TILA_EI_SPORTTIID;
  GetDlgItemText(d, JK_FISKOODI, teksti, 11);
  // In ski events the points belong to the FIS code. A new code drops the earlier check mark and
  // puts 999 as the points, so that the former code's points do not stay with the runner.
  if (sarjat[k->ClassID].Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO &&
      Kentan_Teksti(k->Fiscode, sizeof k->Fiscode) != Kentan_Teksti(teksti, 10)) {
    k->Flags &= ~TILA_FIS_TARKISTUS;
    k->Fispoints = 999.0f;
    Viesti(d, "FIS-pisteet nollattu");
  }
  Kopioi_Teksti_Kenttaan(k->Fiscode, teksti, sizeof k->Fiscode);
  k->Yearofbirth = static_cast<std::uint16_t>(Luku(d, JK_SYNTYMAVUOSI));
  const bool oma_seura = Paalla(d, JK_OMA_SEURA);
  // Without the own-club choice the runner gets the club in the team's field, even one not yet
  // saved for the team. With it, the runner's club changes only through the register line below.
  if (!oma_seura) {
    GetDlgItemText(d, JK_SEURA, teksti, 37);
    Kopioi_Teksti_Kenttaan(k->Clubname, teksti, sizeof k->Clubname);
  }
  GetDlgItemText(d, JK_LISENSSI, teksti, 17);
  const unsigned long lisenssi = std::strtoul(teksti, nullptr, 10);
  // The last register line is used only if its licence number is still the one in the field, so an
  // earlier search for somebody else gives no gender or club here. Zero is ruled out because an
  // untouched tila.haettu also holds 0.
  if (lisenssi != 0 && lisenssi == tila.haettu.Lisenssi) {
    k->Gender = tila.haettu.Sukupuoli;
    if (oma_seura) Kopioi_Teksti_Kenttaan(k->Clubname, tila.haettu.Seura, sizeof k->Clubname);
  }
  GetDlgItemText(d, JK_JUOKSIJAN_NIMI, teksti, 33);
  Kopioi_Teksti_Kenttaan(k->Name, teksti, sizeof k->Name);

  // Comes after the member's fields are complete, so that the repeated turns are made from the new
  // data.
  if (p > 0) Toista_Jasenet_Osuuksille(n, tila.joukkue, p, 1);
  if (std::memcmp(&vanha, k, sizeof vanha) != 0) Merkitse_Kilpailija_Muutetuksi(karsina);
  Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(karsina));

  int seuraava = naytetty;
  // After the last leg the turn goes back to the first: with 4 legs, 2 is followed by 3 and 4 by
  // 1.
  if (Paalla(d, JK_AUTO)) seuraava = naytetty >= n ? 1 : naytetty + 1;
  // Showing the team again refills its fields: unsaved team edits are kept.
  const bool joukkuemuutos = IsWindowEnabled(GetDlgItem(d, JK_TALLETA));
  const std::string joukkueen_seura = Ruudun_Teksti(d, JK_SEURA);
  const std::string joukkueen_nimi = Ruudun_Teksti(d, JK_NIMI);
  const UINT pois = IsDlgButtonChecked(d, JK_POIS);
  const UINT ulkona = IsDlgButtonChecked(d, JK_ULKOPUOLINEN);
  ++tila.taytetaan;
  Aseta_Luku(d, JK_OSUUS, seuraava);
  --tila.taytetaan;
  Nayta_Joukkue(d, tila.joukkue);
  if (joukkuemuutos) {
    ++tila.taytetaan;
    SetDlgItemText(d, JK_SEURA, joukkueen_seura.c_str());
    SetDlgItemText(d, JK_NIMI, joukkueen_nimi.c_str());
    CheckDlgButton(d, JK_POIS, pois);
    CheckDlgButton(d, JK_ULKOPUOLINEN, ulkona);
    --tila.taytetaan;
  }
  // The whole name is selected, so typing replaces it and the legs can be entered one after
  // another without the mouse.
  Valitse_Nimikentta(d);
  EnableWindow(GetDlgItem(d, JK_MUUTOS_OK), FALSE);
  // Enabled after each accepted leg, even if no team field was touched. Leaving the team therefore
  // brings up the team question as well.
  EnableWindow(GetDlgItem(d, JK_TALLETA), TRUE);
}

// Writes the team fields to the team's record and passes a changed club or changed marks on to the
// legs. The records are then listed and shown afresh.
void Talleta_Joukkue(HWND d) {
  // Accepting the leg redraws the team, but Ota_Muutos_OK puts unsaved team edits back into their
  // fields, so they can still be read below.
  Kysy_Osuusmuutokset(d);
  Kilpailija* t = Kaytossa_Oleva_Kilpailija(tila.joukkue);
  if (t == nullptr) return;
  const int n = std::clamp<int>(sarjat[t->ClassID].Legs, 0, OSUUKSIA_ENINTAAN);
  const Kilpailija vanha = *t;
  const bool pois = Paalla(d, JK_POIS);
  // The legs are touched only when the box differs from the team's stored mark. A save made for
  // some other reason, such as a new name, leaves the runners' own marks alone.
  if (pois != ((t->Flags & TILA_DNS) != 0)) Aseta_Osuuksien_DNS(tila.joukkue, n, pois);
  const bool ulkona = Paalla(d, JK_ULKOPUOLINEN);
  if (ulkona != ((t->Flags & TILA_ULKOPUOLINEN) != 0)) Aseta_Osuuksien_Ulkopuolisuus(tila.joukkue, n, ulkona);
  char teksti[40];
  GetDlgItemText(d, JK_NIMI, teksti, 33);
  Kopioi_Teksti_Kenttaan(t->Name, teksti, sizeof t->Name);
  GetDlgItemText(d, JK_SEURA, teksti, 37);
  // Must be as long as the record's Clubname, because it is copied there whole with memcpy.
  char seura[36];
  Kopioi_Teksti_Kenttaan(seura, teksti, sizeof seura);
  // Text against text: a stored field padded with NULs is not a new club.
  if (Kentan_Teksti(seura, sizeof seura) != Kentan_Teksti(t->Clubname, sizeof t->Clubname)) {
    std::memcpy(t->Clubname, seura, sizeof seura);
    // The new club goes to the runners unless they keep their own. Each runner is marked and
    // reported separately, since the comparison further down covers only the team's record.
    if (!Paalla(d, JK_OMA_SEURA) && Kokoa_Viestijoukkue(tila.joukkue, tila.osuudet, n, nullptr) >= 0) {
      for (int osuus = 1; osuus <= n; ++osuus) {
        if (tila.osuudet[osuus] == EI_OSUUTTA) continue;
        std::memcpy(K(tila.osuudet[osuus])->Clubname, seura, sizeof seura);
        Kilpailijan_Kentta_Muuttui(tila.osuudet[osuus], 102);
        Merkitse_Kilpailija_Muutetuksi(tila.osuudet[osuus]);
      }
    }
  }
  const int p = Parisprintin_Jasenia(sarjat[t->ClassID]);
  if (p > 0) Toista_Jasenet_Osuuksille(n, tila.joukkue, p, 1);
  if (std::memcmp(&vanha, t, sizeof vanha) != 0) Merkitse_Kilpailija_Muutetuksi(tila.joukkue);
  Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(tila.joukkue));
  EnableWindow(GetDlgItem(d, JK_TALLETA), FALSE);
  Tayta_Joukkuelista(d, tila.sarja);
  Valitse_Datalla(d, JK_JOUKKUEET, tila.joukkue);
  Nayta_Joukkue(d, tila.joukkue);
}

// The bib has its own button: typing in JK_NUMERO does not enable the save button, and
// Talleta_Joukkue does not read the field. The number is written to the records here at once, if
// it is positive and no other holder is found.
void Uusi_Numero(HWND d) {
  const int numero = Luku(d, JK_NUMERO);
  if (numero < 1) {
    MessageBox(d, "Nollanumero ei kelpaa", "Varmistus", MB_OK);
    return;
  }
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(tila.joukkue);
  if (t == nullptr) {
    MessageBox(d, "Joukkueen haku ei onnistunut", "Varmistus", MB_OK);
    return;
  }
  const int haltija = Numeron_Haltija(t->ClassID, numero, tila.joukkue);
  if (haltija >= 0) {
    Ilmoita_Varattu_Numero(d, t->ClassID, numero, haltija);
    return;
  }
  const int n = sarjat[t->ClassID].Legs;
  if (n < 1) {
    MessageBox(d, "Tämä ei ole joukkue, koko nollaa", "Varmistus", MB_OK);
    return;
  }
  Numeroi_Joukkueen_Osuudet(n, tila.joukkue, numero, 1);
  Tayta_Joukkuelista(d, tila.sarja);
  Valitse_Datalla(d, JK_JOUKKUEET, tila.joukkue);
  Nayta_Joukkue(d, tila.joukkue);
}

// A result below 1 leaves the view as it is. Otherwise the returned class is shown from its first
// team.
void Toiseen_Sarjaan(HWND d) {
  const int vanha = Siirra_Joukkue_Valittuun_Sarjaan(d, tila.joukkue, SARJASUODATIN, 1);
  if (vanha >= 1) Nayta_Sarja(d, vanha, -1);
}

// The spin: the selected runner changes person data with the next or previous leg.
void Vaihda_Osuutta(HWND d, int askel) {
  const LRESULT valittu = SendDlgItemMessage(d, JK_JUOKSIJAT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) {
    Viesti(d, "Valitse vaihdettava urheilija");
    return;
  }
  const int osuus = static_cast<int>(valittu) + 1;
  const int n = tila.osuuksia;
  if (osuus > n || tila.osuudet[osuus] == EI_OSUUTTA) {
    Viesti(d, "Valitse oikea vaihdettava urheilija");
    return;
  }
  const int p = Jakso();
  // Later turns in a team sprint only repeat the members, so a swap is made among the first p legs
  // and the repeats are rebuilt from them afterwards.
  if (p > 0 && osuus > p) {
    Viesti(d, "Parisprintissä vaihto vain alkuosuuksilla");
    return;
  }
  // Members beyond the legs have no places in the list: turn within the legs.
  const int kierto = p > 0 ? std::min(p, n) : n;
  // Steps round in a circle. With 4 legs, up from 4 gives 4%4+1 = 1, and down from 1 gives
  // (1+4-2)%4+1 = 4. Adding kierto before subtracting keeps the remainder from going negative.
  const int kohde = askel > 0 ? osuus % kierto + 1 : (osuus + kierto - 2) % kierto + 1;
  if (kohde == osuus || kohde > n || tila.osuudet[kohde] == EI_OSUUTTA) return;
  Vaihda_Jasenten_Tiedot(tila.osuudet[osuus], tila.osuudet[kohde]);
  ++tila.taytetaan;
  // The leg field moves to the target so that Nayta_Joukkue selects the same person in the new
  // place. Repeated clicks thus carry one runner through the team.
  Aseta_Luku(d, JK_OSUUS, kohde);
  --tila.taytetaan;
  Viesti(d, "Osuusnumerot vaihdettu");
  if (p > 0) Toista_Jasenet_Osuuksille(n, tila.joukkue, p, 1);
  Nayta_Joukkue(d, tila.joukkue);
}

// Lists every register line matching the name; the count, the last one in *tieto.
int Hae_Rekisterista(HWND d, const char* nimi, Lisenssitieto* tieto) {
  int osumia = 0;
  long kohta = 0;
  for (;;) {
    Lisenssitieto rivi = {};
    kohta = Etsi_Lisenssi_Nimella(nimi, &rivi, kohta, 0, 1, lisenssiasetukset.Active);
    if (kohta < 0) break;
    char teksti[128];
    std::snprintf(teksti, sizeof teksti, "%u; %s; %s", static_cast<unsigned>(rivi.Lisenssi), rivi.Nimi, rivi.Seura);
    // The row begins with the licence number and carries 0 as its data; Hakutulos_Valittu reads
    // both to recognise a register row and look it up.
    Lisaa_Riville(d, JK_HAKUTULOKSET, teksti, 0);
    *tieto = rivi;
    ++osumia;
  }
  return osumia;
}

// Deals names separated by semicolons from the clipboard to the legs in order, writing straight to
// the records without the OK button. Names beyond the last leg are dropped, and legs beyond the
// last name keep their runners.
void Kaikki_Nimet(HWND d) {
  char nimet[261];
  if (Lue_Leikepoydan_Nimet(d, nimet, sizeof nimet) < 5) return;
  // Emptied once for the whole batch, so the list ends up with the hits of all the names.
  SendDlgItemMessage(d, JK_HAKUTULOKSET, LB_RESETCONTENT, 0, 0);
  tila.fis_tulokset = false;
  const Kilpailija* t = Kaytossa_Oleva_Kilpailija(tila.joukkue);
  if (t == nullptr) return;
  const int n = std::clamp<int>(sarjat[t->ClassID].Legs, 0, OSUUKSIA_ENINTAAN);
  if (Kokoa_Viestijoukkue(tila.joukkue, tila.osuudet, n, nullptr) < 0) return;
  char* nimi = nimet;
  for (int osuus = 1; osuus <= n && nimi != nullptr; ++osuus) {
    char* erotin = std::strchr(nimi, ';');
    if (erotin != nullptr) *erotin = '\0';
    // A cell of blanks is no name: it would blank the runner and list the whole register.
    if (nimi[std::strspn(nimi, " ")] == '\0') {
      nimi = erotin != nullptr ? erotin + 1 : nullptr;
      // Cancels the loop's own increment, so a blank cell uses up no leg: from "A;;B", A goes to
      // leg 1 and B to leg 2.
      --osuus;
      continue;
    }
    Kilpailija* k = K(tila.osuudet[osuus]);
    if (k != nullptr) {
      Lisenssitieto tieto = {};
      // Only a single hit identifies the person. With none or several, the name alone is stored
      // and sent, and the user can pick from the list afterwards.
      const bool rekisterista = Hae_Rekisterista(d, nimi, &tieto) == 1;
      if (rekisterista) {
        char luku[16];
        std::snprintf(luku, sizeof luku, "%u", static_cast<unsigned>(tieto.Lisenssi));
        Pakkaa_Lisenssi(k->Lisence, luku, static_cast<int>(std::strlen(luku)));
        Kopioi_Teksti_Kenttaan(k->Fiscode, tieto.Fiskoodi, sizeof k->Fiscode);
        k->Yearofbirth = static_cast<std::uint16_t>(tieto.Syntymavuosi);
      }
      Kopioi_Teksti_Kenttaan(k->Name, nimi, sizeof k->Name);
      Merkitse_Kilpailija_Muutetuksi(tila.osuudet[osuus]);
      static const std::uint16_t kaikki[] = {101, 12, 14, 99, KENTTA_LOPPU};
      static const std::uint16_t vain_nimi[] = {99, KENTTA_LOPPU};
      Laheta_Kilpailija_Muutos(tila.osuudet[osuus], rekisterista ? kaikki : vain_nimi, k->Bib, k->ClassID);
    }
    nimi = erotin != nullptr ? erotin + 1 : nullptr;
  }
  Tayta_Joukkuelista(d, tila.sarja);
  Valitse_Datalla(d, JK_JOUKKUEET, tila.joukkue);
  Nayta_Joukkue(d, tila.joukkue);
}

// The fill counter is not raised here, on purpose different from the display methods: these texts
// are new data for the runner, and their change messages enable the OK button.
void Nayta_Rekisterin_Tiedot(HWND d, const Lisenssitieto& tieto, bool nimi) {
  if (nimi) SetDlgItemText(d, JK_JUOKSIJAN_NIMI, tieto.Nimi);
  SetDlgItemText(d, JK_FISKOODI, tieto.Fiskoodi);
  Aseta_Luku(d, JK_SYNTYMAVUOSI, tieto.Syntymavuosi);
}

void Nimihaku(HWND d) {
  const std::string nimi = Ruudun_Teksti(d, JK_JUOKSIJAN_NIMI);
  if (nimi.size() < 3) {
    Viesti(d, "Liian lyhyt nimi");
    return;
  }
  SendDlgItemMessage(d, JK_HAKUTULOKSET, LB_RESETCONTENT, 0, 0);
  tila.fis_tulokset = false;
  Lisenssitieto tieto = {};
  const int osumia = Hae_Rekisterista(d, nimi.c_str(), &tieto);
  if (osumia == 0) {
    Viesti(d, "Uusi haku, tällä ei löytynyt");
  } else if (osumia > 1) {
    Viesti(d, "Valitse alapuolen listasta oikea");
  } else {
    // Remembered so that Ota_Muutos_OK can take the gender and club, which have no runner fields
    // of their own in this dialog.
    tila.haettu = tieto;
    Nayta_Rekisterin_Tiedot(d, tieto, true);
    Aseta_Luku(d, JK_LISENSSI, static_cast<int>(tieto.Lisenssi));
  }
}

void Nimihaku_Fis(HWND d) {
  std::string nimi = Ruudun_Teksti(d, JK_JUOKSIJAN_NIMI);
  if (nimi.size() < 3) {
    Viesti(d, "Liian lyhyt nimi");
    return;
  }
  char haku[64];
  std::snprintf(haku, sizeof haku, "%s", nimi.c_str());
  Muotoile_Fis_Nimi(haku, 1);
  // Only the part before the first space is searched for, and it is shown in the message field so
  // the user sees the word used.
  if (char* vali = std::strchr(haku, ' ')) *vali = '\0';
  Viesti(d, haku);
  HWND lista = GetDlgItem(d, JK_HAKUTULOKSET);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  tila.fis_tulokset = true;
  const Fis_Nimihaku fis_nimihaku = Rekisteroitu_Fis_Nimihaku();
  // The registered search fills the list itself and returns the number of hits. When none is
  // registered, -1 leads to the same message as an empty result.
  const int osumia = fis_nimihaku != nullptr ? fis_nimihaku(haku, lista) : -1;
  if (osumia < 1) {
    Viesti(d, "Uusi haku, tällä ei löytynyt");
  } else if (osumia > 1) {
    Viesti(d, "Valitse alapuolen listasta oikea");
  } else {
    std::string rivi = Listaruudun_Teksti(d, JK_HAKUTULOKSET, 0);
    // The code is the text before the first semicolon; a row without one is taken whole.
    SetDlgItemText(d, JK_FISKOODI, rivi.substr(0, rivi.find(';')).c_str());
  }
}

// A return of 0 from the licence lookup means found. An empty or non-numeric field gives 0 and is
// turned away before the lookup, leaving the fields and the last register line unchanged.
void Hae_Lisenssi(HWND d) {
  const unsigned long numero = std::strtoul(Ruudun_Teksti(d, JK_LISENSSI).c_str(), nullptr, 10);
  Lisenssitieto tieto = {};
  if (numero == 0 || Hae_Lisenssikannasta(static_cast<std::uint32_t>(numero), &tieto) != 0) {
    Viesti(d, "Uusi haku, tällä ei löytynyt");
    return;
  }
  tila.haettu = tieto;
  Nayta_Rekisterin_Tiedot(d, tieto, true);
}

void Hakutulos_Valittu(HWND d) {
  HWND lista = GetDlgItem(d, JK_HAKUTULOKSET);
  const LRESULT i = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const std::string rivi = Listaruudun_Teksti(d, JK_HAKUTULOKSET, static_cast<int>(i));
  const std::string alku = rivi.substr(0, rivi.find(';'));
  // A FIS line's data is its offset in the list file, 0 for the first line.
  if (tila.fis_tulokset || SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) != 0) {
    SetDlgItemText(d, JK_FISKOODI, alku.c_str());
  } else {
    // The number is put in its field first because Hae_Lisenssi reads it from there, then fills
    // the other fields and remembers the line.
    SetDlgItemText(d, JK_LISENSSI, alku.c_str());
    Hae_Lisenssi(d);
  }
}

// Works on a fixed-width copy, as the name helpers take a field and its length. Only the dialog
// field changes; the record follows when the leg is accepted.
void Nimifixaus(HWND d) {
  char nimi[33] = {};
  GetDlgItemText(d, JK_JUOKSIJAN_NIMI, nimi, sizeof nimi);
  char kentta[32];
  Kopioi_Teksti_Kenttaan(kentta, nimi, sizeof kentta);
  Poista_Keskinimet(kentta, sizeof kentta);
  Isot_Alkukirjaimet(kentta, sizeof kentta);
  SetDlgItemText(d, JK_JUOKSIJAN_NIMI, Kentan_Teksti(kentta, sizeof kentta).c_str());
}

// Restores the members, then a sprint's repeated turns, and then the bibs. This order lets the
// numbering reach the records the first two steps created.
void Korjaa_Joukkue(HWND d) {
  Kilpailija* t = Kaytossa_Oleva_Kilpailija(tila.joukkue);
  if (t == nullptr) return;
  const int sarja = t->ClassID;
  // The record's club: the field is empty while a broken team is shown.
  const std::string seura = Kentan_Teksti(t->Clubname, sizeof t->Clubname);
  const int n = Korjaa_Joukkueen_Jasenet(tila.joukkue, sarja, tila.osuudet, sarjat[sarja].Legs, t->Bib, seura.c_str());
  if (n < 0) {
    MessageBox(d, "Korjaus ei onnistunut", "Varmistus", MB_OK);
    return;
  }
  const int p = Parisprintin_Jasenia(sarjat[sarja]);
  if (p > 0) Toista_Jasenet_Osuuksille(n, tila.joukkue, p, 1);
  Numeroi_Joukkueen_Osuudet(sarjat[sarja].Legs, tila.joukkue, t->Bib, 1);
  EnableWindow(GetDlgItem(d, JK_JASENET), FALSE);
  Tayta_Joukkuelista(d, tila.sarja);
  Valitse_Datalla(d, JK_JOUKKUEET, tila.joukkue);
  // Nayta_Joukkue calls this method when a team cannot be assembled, so showing the team without
  // this test could make the two call each other endlessly.
  if (Kokoa_Viestijoukkue(tila.joukkue, tila.osuudet, std::min(n, OSUUKSIA_ENINTAAN), nullptr) >= 0)
    Nayta_Joukkue(d, tila.joukkue);
}

void Avaus(HWND d, int karsina) {
  // The state outlives the dialog, so slots and search results from the previous opening are
  // dropped here.
  tila = Tila{};
  Lue_Urheilijalistan_Asetukset("FISLIST");
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  CheckDlgButton(d, JK_MAKSAMATTOMAT, lisenssiasetukset.Active ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, JK_AUTO, BST_CHECKED);
  CheckDlgButton(d, JK_OMA_SEURA, BST_UNCHECKED);
  // The position stays in the middle so that both arrows have room to move; the range's direction
  // decides the sign of the step read in WM_NOTIFY.
  SendDlgItemMessage(d, JK_NUOLET, UDM_SETRANGE32, 0, 100);
  SendDlgItemMessage(d, JK_NUOLET, UDM_SETPOS32, 0, 50);
  if (paaikkuna != nullptr) Sijoita_Oikealle_Tilarivin_Ylle(d, GetParent(d) != nullptr ? GetParent(d) : paaikkuna);
  int sarja = viimeisin_sarja;
  if (const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina)) {
    // The slot may belong to a single runner, whose class is not a relay team class. The team's
    // record is then looked up by the team id, and its class is opened.
    if (Viestisarja(k->ClassID)) {
      sarja = k->ClassID;
    } else {
      karsina = Hae_Joukkueen_Tietue(k->TeamID);
      if (K(karsina) != nullptr) sarja = K(karsina)->ClassID;
    }
  } else {
    karsina = -1;
  }
  // No class yet: the first listed one, not "(ei)".
  if (Tayta_Sarjavalinta(GetDlgItem(d, JK_SARJA), sarja > 0 ? sarja : -1, SARJASUODATIN, nullptr) < 1) {
    EndDialog(d, 0);
    return;
  }
  // A remembered class may be missing from the filtered list; then the one the picker has selected
  // is used.
  if (!Sarja_Suodattimessa(sarja, SARJASUODATIN, nullptr)) sarja = Valitun_Kohteen_Data(GetDlgItem(d, JK_SARJA));
  Nayta_Sarja(d, sarja, karsina);
}

// Turns changes made by the user into enabled save buttons, one for the team's fields and one for
// the runner's. Changes made while the dialog fills itself are ignored.
void Kentta_Muuttui(HWND d, int id) {
  if (tila.taytetaan > 0) return;
  switch (id) {
    case JK_SEURA:
    case JK_NIMI:
    case JK_POIS:
    case JK_ULKOPUOLINEN:
      EnableWindow(GetDlgItem(d, JK_TALLETA), TRUE);
      break;
    case JK_JUOKSIJAN_NIMI:
    case JK_JUOKSIJAN_NUMERO:
    case JK_FISKOODI:
    case JK_LISENSSI:
    case JK_SYNTYMAVUOSI:
    case JK_TAGI:
    case JK_TAGI2:
    // Counts as a runner edit, since it decides which club Ota_Muutos_OK writes.
    case JK_OMA_SEURA:
      // Without a shown runner there is no record the edit could go to.
      if (tila.juoksija >= 0) EnableWindow(GetDlgItem(d, JK_MUUTOS_OK), TRUE);
      break;
    default:
      break;
  }
}

}  // namespace


// Loads one runner into the fields; a slot not in use leaves the view as it was. JK_OSUUS gets the
// record's own leg number, and Ota_Muutos_OK later finds its target through that field, so the two
// must stay in step.
void Nayta_Osuuden_Juoksija(HWND ikkuna, int karsina) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return;
  ++tila.taytetaan;
  tila.juoksija = karsina;
  Aseta_Kentta(ikkuna, JK_JUOKSIJAN_NIMI, k->Name, sizeof k->Name);
  Aseta_Kentta(ikkuna, JK_OSUUSSARJA, sarjat[k->ClassID].Class, sizeof sarjat[k->ClassID].Class);
  Aseta_Luku(ikkuna, JK_OSUUS, k->Legno);
  Aseta_Luku(ikkuna, JK_JUOKSIJAN_NUMERO, k->Bib);
  Aseta_Kentta(ikkuna, JK_FISKOODI, k->Fiscode, sizeof k->Fiscode);
  // One buffer serves the licence and both tags, so it has to hold the longest of them unpacked.
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(teksti, k->Lisence, LISENSSIN_PITUUS);
  SetDlgItemText(ikkuna, JK_LISENSSI, teksti);
  Pura_Pakattu_Tunnus(teksti, k->Tag, TUNNISTEEN_PITUUS);
  SetDlgItemText(ikkuna, JK_TAGI, teksti);
  Pura_Pakattu_Tunnus(teksti, k->Transponder2, TUNNISTEEN_PITUUS);
  SetDlgItemText(ikkuna, JK_TAGI2, teksti);
  Aseta_Luku(ikkuna, JK_SYNTYMAVUOSI, k->Yearofbirth);
  Aseta_Luku(ikkuna, JK_JUOKSIJAN_INDEKSI, karsina);
  --tila.taytetaan;
}

// Rebuilds the slot table of a team from the records sharing its id, adding records for missing
// legs. Returns the leg count settled on, or -1 on failure. The table needs OSUUKSIA_ENINTAAN + 1
// entries whatever n is, because all of them are reset.
int Korjaa_Joukkueen_Jasenet(int karsina, int sarja, std::uint16_t* osuudet, int n, int numero, const char* seura) {
  Kilpailija* t = K(karsina);
  if (t == nullptr || osuudet == nullptr) return -1;
  n = std::clamp(n, 0, OSUUKSIA_ENINTAAN);
  const int varattu = Kilpailijoita_Varattu();
  if (t->TeamID == 0) {
    // The larger of the bib and the next id is taken: bib 15 with next id 9 gives 15.
    t->TeamID = static_cast<std::uint16_t>(std::max<int>(t->Bib, Seuraava_Joukkuetunnus(0, varattu)));
    Merkitse_Kilpailija_Muutetuksi(karsina);
    Kilpailijan_Kentta_Muuttui(karsina, 107);
  }
  const std::uint16_t joukkue = t->TeamID;
  for (int i = 0; i <= OSUUKSIA_ENINTAAN; ++i) osuudet[i] = EI_OSUUTTA;
  // A surplus record is not deleted but given a team id of its own, so it no longer belongs to
  // this team.
  auto Oma_Tunnus = [&](int i) {
    K(i)->TeamID = static_cast<std::uint16_t>(Seuraava_Joukkuetunnus(0, varattu));
    Merkitse_Kilpailija_Muutetuksi(i);
    Kilpailijan_Kentta_Muuttui(i, 107);
  };
  auto Joukkueen_Tietue = [&](const Kilpailija* k) {
    return k->Legno == 0 && Sarjan_Tyyppi(sarjat[k->ClassID]) == SARJATYYPPI_VIESTIJOUKKUE;
  };
  // The team records first: the leg count they settle decides where the runners fit.
  bool joukkue_loytyi = false;
  for (int i = 0; i < varattu; ++i) {
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->TeamID != joukkue || !Joukkueen_Tietue(k)) continue;
    // Only OSUUKSIA_ENINTAAN legs fit the list, whatever a record claims.
    const int legs = std::min<int>(sarjat[k->ClassID].Legs, OSUUKSIA_ENINTAAN);
    // The first team record found is taken and sets n. A later one replaces it only with more
    // legs: after one with 3 legs, one with 4 wins and the former gets its own id. With equal
    // counts the earlier one stays.
    if (!joukkue_loytyi || legs > n) {
      if (joukkue_loytyi) Oma_Tunnus(osuudet[0]);
      joukkue_loytyi = true;
      osuudet[0] = static_cast<std::uint16_t>(i);
      n = legs;
    } else {
      Oma_Tunnus(i);
    }
  }
  for (int i = 0; i < varattu; ++i) {
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->TeamID != joukkue || Joukkueen_Tietue(k)) continue;
    // A runner keeps a leg number that fits and is free, so in a clash the earlier slot wins. With
    // legs 1 and 2 of 4 taken, a second runner claiming leg 2 moves to leg 3. When nothing is free
    // the runner gets an id of its own.
    if (k->Legno <= n && osuudet[k->Legno] == EI_OSUUTTA) {
      osuudet[k->Legno] = static_cast<std::uint16_t>(i);
      continue;
    }
    int vapaa = 0;
    while (vapaa <= n && osuudet[vapaa] != EI_OSUUTTA) ++vapaa;
    if (vapaa <= n) {
      k->Legno = static_cast<std::uint8_t>(vapaa);
      osuudet[vapaa] = static_cast<std::uint16_t>(i);
      Merkitse_Kilpailija_Muutetuksi(i);
      Kilpailijan_Kentta_Muuttui(i, 100);
    } else {
      Oma_Tunnus(i);
    }
  }
  for (int osuus = 0; osuus <= n; ++osuus) {
    if (osuudet[osuus] != EI_OSUUTTA) continue;
    int luokka = osuus == 0 ? (Sarja_Kaytossa(sarja) && Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIESTIJOUKKUE
                                   ? sarja
                                   : -1)
                            : Hae_Osuuden_Sarja(sarja, osuus);
    // Without a usable class for the leg, the first normal class in use serves, and failing that
    // the last class in use. Only when no class is in use does the repair give up.
    if (luokka < 1 || !Sarja_Kaytossa(luokka)) {
      luokka = -1;
      int viimeinen = -1;
      for (int s = 1; s <= Sarjojen_Maara(); ++s) {
        if (!Sarja_Kaytossa(s)) continue;
        viimeinen = s;
        if (luokka < 0 && Sarjan_Tyyppi(sarjat[s]) == SARJATYYPPI_NORMAALI) luokka = s;
      }
      if (luokka < 0) luokka = viimeinen;
    }
    if (luokka < 1) return -1;
    const int uusi = Lisaa_Kilpailija(luokka, numero, "U", 0);
    if (uusi < 0) return -1;
    Kilpailija* k = K(uusi);
    k->TeamID = joukkue;
    k->Legno = static_cast<std::uint8_t>(osuus);
    Kopioi_Teksti_Kenttaan(k->Clubname, seura != nullptr ? seura : "", sizeof k->Clubname);
    osuudet[osuus] = static_cast<std::uint16_t>(uusi);
    Merkitse_Kilpailija_Muutetuksi(uusi);
    // Sent last, when the new record already has its team id, leg and club.
    Laheta_Kilpailija_Lisays(uusi);
  }
  Tarkista_Sarjataulukko();
  return n;
}

// Sums the runners' points into each team record of the class and returns how many records were
// handled. A missing leg adds nothing, and a team that cannot be assembled gets 1998 in both
// fields.
int Summaa_Joukkueen_Pisteet(int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  const Sarja& s = sarjat[sarja];
  const int n = std::min<int>(s.Legs, OSUUKSIA_ENINTAAN);
  if (n < 1) return 0;
  // A sprint member is counted once however many turns there are: with 2 members and 6 legs, only
  // legs 1 and 2 are summed.
  const int jasenia = s.Sporttype_Discipline == ALALAJI_PARISPRINTTI ? std::min(Parisprintin_Jasenia(s), n) : n;
  int summattu = 0;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* t = K(i);
    if (t == nullptr || t->ClassID != sarja) continue;
    if (Kokoa_Viestijoukkue(i, osuudet, n, nullptr) < 1) {
      t->Fispoints = 1998.0f;
      t->Points = 1998.0f;
    } else {
      float fis = 0.0f, pisteet = 0.0f;
      for (int osuus = 1; osuus <= jasenia; ++osuus) {
        const Kilpailija* j = osuudet[osuus] != EI_OSUUTTA ? K(osuudet[osuus]) : nullptr;
        if (j == nullptr) continue;
        fis += j->Fispoints;
        pisteet += j->Points;
      }
      t->Fispoints = fis;
      // If the runners have no other points, the FIS sum stands in: FIS points 30.5 and 41.5 with
      // zero Points give 72 in both fields.
      t->Points = pisteet == 0.0f ? fis : pisteet;
    }
    Merkitse_Kilpailija_Muutetuksi(i);
    ++summattu;
  }
  return summattu;
}

INT_PTR DlgJoukkueenkokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaus(dialogi, static_cast<int>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* ilmoitus = reinterpret_cast<const NMHDR*>(lParam);
      if (ilmoitus->idFrom == JK_NUOLET && ilmoitus->code == UDN_DELTAPOS) {
        const int askel = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        // The range runs upward (set at opening): the up arrow takes the runner to the next leg.
        Vaihda_Osuutta(dialogi, askel > 0 ? 1 : -1);
        // A dialog procedure returns its answer to a notification through this slot. A nonzero
        // answer to UDN_DELTAPOS refuses the move, so the control stays at its middle position and
        // never runs into an end.
        SetWindowLongPtr(dialogi, DWLP_MSGRESULT, 1);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int koodi = HIWORD(wParam);
      switch (id) {
        case JK_SARJA:
          if (koodi == CBN_SELCHANGE) Nayta_Sarja(dialogi, Valitun_Kohteen_Data(GetDlgItem(dialogi, JK_SARJA)), -1);
          return TRUE;
        case JK_EDELLINEN:
        case JK_SEURAAVA:
          Vaihda_Sarjaa(dialogi, id == JK_SEURAAVA);
          return TRUE;
        case JK_JOUKKUEET:
          if (koodi == LBN_SELCHANGE) {
            // Read before the questions, because saving refills the list and selects the old team
            // again. The save still goes to that old team, as tila.joukkue changes only in
            // Nayta_Joukkue; the clicked team is then selected anew.
            const int t = Valittu_Data(dialogi, JK_JOUKKUEET);
            Kysy_Muutokset(dialogi);
            ++tila.taytetaan;
            SetDlgItemText(dialogi, JK_OSUUS, "1");
            --tila.taytetaan;
            Valitse_Datalla(dialogi, JK_JOUKKUEET, t);
            Nayta_Joukkue(dialogi, t);
          }
          return TRUE;
        case JK_JUOKSIJAT:
          if (koodi == LBN_SELCHANGE) {
            // Slot and row are both kept over the question, since accepting the leg rebuilds this
            // list and moves the selection. The fields still show the previous runner at that
            // point, so the save goes to the right leg.
            const int j = Valittu_Data(dialogi, JK_JUOKSIJAT);
            const LRESULT rivi = SendDlgItemMessage(dialogi, JK_JUOKSIJAT, LB_GETCURSEL, 0, 0);
            Kysy_Osuusmuutokset(dialogi);
            SendDlgItemMessage(dialogi, JK_JUOKSIJAT, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
            Nayta_Osuuden_Juoksija(dialogi, j);
            EnableWindow(GetDlgItem(dialogi, JK_MUUTOS_OK), FALSE);
          } else if (koodi == LBN_DBLCLK) {
            Valitse_Nimikentta(dialogi);
          }
          return TRUE;
        case JK_HAKUTULOKSET:
          if (koodi == LBN_SELCHANGE) Hakutulos_Valittu(dialogi);
          return TRUE;
        case JK_UUSI_NUMERO:
          Uusi_Numero(dialogi);
          return TRUE;
        case JK_TOISEEN_SARJAAN:
          Toiseen_Sarjaan(dialogi);
          return TRUE;
        case JK_TALLETA:
          Talleta_Joukkue(dialogi);
          return TRUE;
        case JK_MUUTOS_OK:
          Ota_Muutos_OK(dialogi);
          return TRUE;
        case JK_LEIKEPOYTA:
          Kaikki_Nimet(dialogi);
          return TRUE;
        case JK_MAKSAMATTOMAT:
          // Takes effect in the next register search and is written to the ini file at once,
          // independent of the save buttons.
          lisenssiasetukset.Active = Paalla(dialogi, JK_MAKSAMATTOMAT) ? 1 : 0;
          WritePrivateProfileString("Lisenssit", "Active", lisenssiasetukset.Active ? "1" : "0", ini_polku);
          return TRUE;
        case JK_NIMIHAKU:
          Nimihaku(dialogi);
          return TRUE;
        case JK_NIMIHAKU_FIS:
          Nimihaku_Fis(dialogi);
          return TRUE;
        case JK_HAE_LISENSSI:
          Hae_Lisenssi(dialogi);
          return TRUE;
        case JK_NIMIFIXAUS:
          Nimifixaus(dialogi);
          return TRUE;
        case JK_TIETORUUDUT:
          if (tila.juoksija >= 0) {
            const int j = tila.juoksija;
            Avaa_Urheilijakortti(dialogi, j, KORTTI_TULOS, 0);
            // The fields are reloaded after the card closes and before they are accepted.
            // Otherwise Ota_Muutos_OK would write the old texts over what was changed on the card.
            Nayta_Osuuden_Juoksija(dialogi, j);
            Ota_Muutos_OK(dialogi);
          }
          return TRUE;
        case JK_PISTESUMMAT:
          // The sums are read from the records, so edits still in the fields have to be settled
          // first.
          Kysy_Muutokset(dialogi);
          if (Sarja_Kelpaa(tila.sarja) && sarjat[tila.sarja].Legs > 0) Summaa_Joukkueen_Pisteet(tila.sarja);
          return TRUE;
        case JK_JASENET:
          Korjaa_Joukkue(dialogi);
          return TRUE;
        case JK_VALMIS:
        case IDCANCEL:
          // Asked while the fields still exist. Cancelling takes this path too, so unsaved edits
          // are discarded only by answering no.
          Kysy_Muutokset(dialogi);
          EndDialog(dialogi, id);
          return TRUE;
        default:
          if (koodi == EN_CHANGE || koodi == BN_CLICKED) Kentta_Muuttui(dialogi, id);
          return TRUE;
      }
    }
    default:
      return FALSE;
  }
}

// Returns only when the dialog closes. The slot reaches Avaus through WM_INITDIALOG and may be
// that of a team or of one of its runners.
void Avaa_Joukkueenkokoonpano(HWND omistaja, int karsina) {
  DialogBoxParam(GetModuleHandle(nullptr), "JOUKKUEENKOKOONPANO", omistaja, DlgJoukkueenkokoonpano,
                 static_cast<LPARAM>(karsina));
}

// With -1 the dialog opens on the class shown last and its first team.
void Avaa_Joukkueenkokoonpano(HWND omistaja) { Avaa_Joukkueenkokoonpano(omistaja, -1); }
