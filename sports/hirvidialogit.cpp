// Moose-skiing estimate stations (HIRVIARVIOT) and the entry desk of
// estimates and shooting results (HIRVET).
#include "sports/hirvidialogit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "sports/hirvenhiihto.h"
#include "sports/lajit.h"
#include "sports/lukuparit.h"

// The three ticks of HIRVET live here between openings of the dialog: Alusta_Hirvet puts them into
// the boxes, Aseta_Kytkimet stores the first two at each click, and closing the dialog stores the
// third.
bool hirvet_arviot = true;
bool hirvet_ammunta = true;
bool hirvet_erotuksena = true;

namespace {

constexpr int SUURIN_ARVIO = 300;
constexpr int SUURIN_AMMUNTA = 100;

// A text over 127 characters is cut, and a control that does not exist reads as an empty string
// because the buffer starts empty.
std::string Teksti(HWND dialogi, int id) {
  char teksti[128] = "";
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}

bool Rasti_Kelpaa(int rasti) { return rasti >= 1 && rasti <= ARVIORASTEJA; }

// Selects the whole text along with the focus, so the next typed figure replaces the old value
// instead of joining it.
void Kohdista(HWND dialogi, int id) {
  HWND kentta = GetDlgItem(dialogi, id);
  if (kentta == nullptr) return;
  SetFocus(kentta);
  SendMessage(kentta, EM_SETSEL, 0, -1);
}

// The station of the list's chosen line; 0 without one.
int Valittu_Rasti(HWND dialogi, int lista) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, lista, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return 0;
  // The station is taken from the line's data, not from its position: undefined stations have no
  // line, so with only 1 and 3 defined the second line stands for 3.
  const LRESULT rasti = SendDlgItemMessage(dialogi, lista, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0);
  return rasti > 0 && rasti <= ARVIORASTEJA ? static_cast<int>(rasti) : 0;
}

// Every record in use in a class.
template <typename Teko>
void Kilpailijoille(Teko teko) {
  const int n = Kilpailijoita_Varattu();
  for (int i = 0; i < n; ++i) {
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k != nullptr) teko(i, *k);
  }
}

// ---- HIRVIARVIOT ----------------------------------------------------------------------------

void Tilat(HWND dialogi, const std::string& eka, const std::string& toka = "") {
  // The second line is emptied when only one text is given, so half of an older message cannot
  // stay beside a new one.
  SetDlgItemText(dialogi, HA_TILA1, eka.c_str());
  SetDlgItemText(dialogi, HA_TILA2, toka.c_str());
}

// The enabled state of the Save button is itself the mark of unsaved changes; On_Muutoksia reads
// it back when the dialog closes.
void Muuttunut(HWND dialogi, bool muuttunut) { EnableWindow(GetDlgItem(dialogi, HA_TALLETA), muuttunut ? TRUE : FALSE); }
bool On_Muutoksia(HWND dialogi) { return IsWindowEnabled(GetDlgItem(dialogi, HA_TALLETA)) != FALSE; }

void Nayta_Rastin_Kaytto(HWND dialogi, int rasti) {
  if (rasti < 1) {
    Tilat(dialogi, "Arvioita voi olla 1 - 49 kpl");
    return;
  }
  // The lowest bib and the earliest start are sought separately, so the two shown on one line may
  // belong to different competitors. The first match sets all four limits: bibs 12, 5 and 20 end
  // as lowest 5, highest 20, count 3.
  int maara = 0, pienin = 0, suurin = 0;
  std::uint32_t aikaisin = 0, viimeisin = 0;
  Kilpailijoille([&](int, const Kilpailija& k) {
    if (k.FirControl != rasti && k.SecControl != rasti) return;
    if (maara == 0 || k.Bib < pienin) pienin = k.Bib;
    if (maara == 0 || k.Bib > suurin) suurin = k.Bib;
    if (maara == 0 || k.Starttime < aikaisin) aikaisin = k.Starttime;
    if (maara == 0 || k.Starttime > viimeisin) viimeisin = k.Starttime;
    ++maara;
  });
  char eka[96], toka[96];
  if (maara == 0) {
    std::snprintf(eka, sizeof eka, "Rasti %d ei ole käytössä", rasti);
    Tilat(dialogi, eka);
    return;
  }
  std::snprintf(eka, sizeof eka, "Rastin %d käyttö alkaa nro:%d, aika:%s", rasti, pienin,
                Aika_Tekstiksi(static_cast<std::int32_t>(aikaisin), '=').c_str());
  std::snprintf(toka, sizeof toka, "päättyen nro:%d, lähtöaika:%s, %d kpl", suurin,
                Aika_Tekstiksi(static_cast<std::int32_t>(viimeisin), '=').c_str(), maara);
  Tilat(dialogi, eka, toka);
}

void Nayta_Valittu_Rasti(HWND dialogi) {
  const int rasti = Valittu_Rasti(dialogi, HA_RASTIT);
  if (rasti < 1) return;
  char matkat[32];
  std::snprintf(matkat, sizeof matkat, "%d, %d", arviorastit[rasti].ensimmainen, arviorastit[rasti].toinen);
  SetDlgItemText(dialogi, HA_ETAISYYDET, matkat);
  Nayta_Rastin_Kaytto(dialogi, rasti);
}

// The two typed distances; false (and the status told) when they are missing
// or outside what a station may have: such a station would be dropped when
// the stations are read again.
bool Lue_Matkat(HWND dialogi, int* eka, int* toka) {
  if (Lue_Lukupari(Teksti(dialogi, HA_ETAISYYDET).c_str(), eka, toka) != 2) {
    Tilat(dialogi, "Oikeat arviot puuttuvat");
    return false;
  }
  if (!Oikea_Matka_Kelpaa(*eka) || !Oikea_Matka_Kelpaa(*toka)) {
    Tilat(dialogi, "Oikeat etäisyydet väärin, po 50--300");
    return false;
  }
  return true;
}

// The station's distances kept and shown selected in the list.
void Aseta_Rasti(HWND dialogi, int rasti, int eka, int toka, const char* tila) {
  // Lue_Matkat has checked both distances before this, so the casts keep their values. The table
  // that scoring reads changes at once, while the file changes only in Talleta_Rastit.
  arviorastit[rasti] = {static_cast<std::uint16_t>(eka), static_cast<std::uint16_t>(toka)};
  Tayta_Arviorastilista(GetDlgItem(dialogi, HA_RASTIT), rasti);
  Tilat(dialogi, tila);
  Muuttunut(dialogi, true);
}

// Takes the distances first, then the station: a typed number from 1 to 49 is used as it is,
// replacing that station if it exists, and otherwise the number after the list's last line is
// taken.
void Lisaa_Rasti(HWND dialogi) {
  int eka = 0, toka = 0;
  if (!Lue_Matkat(dialogi, &eka, &toka)) return;
  BOOL luku = FALSE;
  int rasti = static_cast<int>(GetDlgItemInt(dialogi, HA_NUMERO, &luku, TRUE));
  if (!luku || !Rasti_Kelpaa(rasti)) {
    const LRESULT maara = SendDlgItemMessage(dialogi, HA_RASTIT, LB_GETCOUNT, 0, 0);
    if (maara < 0) {
      Tilat(dialogi, "Ongelma valinnassa");
      return;
    }
    if (maara == 0) return;
    // Relies on the rising station order in which Tayta_Arviorastilista adds the lines, so that
    // the last one holds the highest number: after 7 comes 8, and after 49 comes 50, which the
    // check below refuses.
    const LRESULT viimeinen = SendDlgItemMessage(dialogi, HA_RASTIT, LB_GETITEMDATA, static_cast<WPARAM>(maara - 1), 0);
    if (viimeinen < 0) {
      Tilat(dialogi, "Ongelma valinnassa");
      return;
    }
    rasti = static_cast<int>(viimeinen) + 1;
  }
  if (!Rasti_Kelpaa(rasti)) {
    Tilat(dialogi, "Arvioita voi olla 1 - 49 kpl");
    return;
  }
  Aseta_Rasti(dialogi, rasti, eka, toka, "Arvio lisätty");
  SetDlgItemInt(dialogi, HA_NUMERO, static_cast<UINT>(rasti + 1), FALSE);
}

// Works on the line chosen in the list and does not look at the number field. The station keeps
// its number, so competitors fixed to it follow the new distances.
void Vaihda_Rasti(HWND dialogi) {
  const int rasti = Valittu_Rasti(dialogi, HA_RASTIT);
  if (rasti < 1) {
    Tilat(dialogi, "Arviopaikkaa ei ole valittuna");
    return;
  }
  int eka = 0, toka = 0;
  if (!Lue_Matkat(dialogi, &eka, &toka)) return;
  Aseta_Rasti(dialogi, rasti, eka, toka, "Arvio vaihdettu");
}

void Poista_Rasti(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, HA_RASTIT, LB_GETCURSEL, 0, 0);
  const int rasti = Valittu_Rasti(dialogi, HA_RASTIT);
  if (rasti < 1) {
    Tilat(dialogi, "Arviopaikkaa ei ole valittuna");
    return;
  }
  // Zero distances mean undefined, and both the list filling and the saving skip such an entry.
  // Competitors still fixed to the station are then measured against 0, not against their class's
  // own distances.
  arviorastit[rasti] = {};
  SendDlgItemMessage(dialogi, HA_RASTIT, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Tilat(dialogi, "Arvio poistettu");
  Muuttunut(dialogi, true);
}

// The station numbers of the ticked boxes (0 for an unticked one); false
// when neither is ticked.
bool Rastitut(HWND dialogi, int* eka, int* toka) {
  const bool ensimm = IsDlgButtonChecked(dialogi, HA_ENSIMM) == BST_CHECKED;
  const bool toinen = IsDlgButtonChecked(dialogi, HA_TOINEN) == BST_CHECKED;
  if (!ensimm && !toinen) {
    Tilat(dialogi, "Ei rastittu kumpaakaan");
    return false;
  }
  *eka = ensimm ? static_cast<int>(GetDlgItemInt(dialogi, HA_RASTI1, nullptr, TRUE)) : 0;
  *toka = toinen ? static_cast<int>(GetDlgItemInt(dialogi, HA_RASTI2, nullptr, TRUE)) : 0;
  return true;
}

void Kiinnita_Rastit(HWND dialogi) {
  int eka = 0, toka = 0;
  if (!Rastitut(dialogi, &eka, &toka)) return;
  const bool ensimm = IsDlgButtonChecked(dialogi, HA_ENSIMM) == BST_CHECKED;
  const bool toinen = IsDlgButtonChecked(dialogi, HA_TOINEN) == BST_CHECKED;
  int alku = 0, loppu = 0;
  if (Lue_Lukupari(Teksti(dialogi, HA_NUMEROVALI).c_str(), &alku, &loppu) != 2) {
    Tilat(dialogi, "Kilpailijoiden numeroväli väärin", "Anna alkunro, loppunro");
    return;
  }
  if (alku > loppu) {
    Tilat(dialogi, "Pienempi numero ensin");
    return;
  }
  // The stations go to the other PCs too: their estimate points depend on them.
  std::uint16_t kentat[3] = {KENTAT_LOPPU, KENTAT_LOPPU, KENTAT_LOPPU};
  // The array starts full of end marks, so the list is closed whichever boxes are ticked: with
  // only the second one it reads second station, end, end.
  int n = 0;
  if (ensimm) kentat[n++] = KENTTA_FIR_CONTROL;
  if (toinen) kentat[n++] = KENTTA_SEC_CONTROL;
  int maara = 0;
  Kilpailijoille([&](int karsina, Kilpailija& k) {
    if (k.Bib < alku || k.Bib > loppu) return;
    // Station 0 takes the fixing away: Oikea_Ensimmainen_Arvio and Oikea_Toinen_Arvio then use the
    // class's own distances.
    if (ensimm) k.FirControl = static_cast<std::int16_t>(eka);
    if (toinen) k.SecControl = static_cast<std::int16_t>(toka);
    Merkitse_Kilpailija_Muutetuksi(karsina);
    if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, k.Bib, k.ClassID);
    ++maara;
  });
  char teksti[48];
  std::snprintf(teksti, sizeof teksti, "Rastit %d kilpailijalla", maara);
  Tilat(dialogi, teksti,
        ensimm && toinen ? "Molemmat arviorastit" : ensimm ? "Ensimmäinen arviorasti" : "Toinen arviorasti");
}

void Nayta_Kaytto(HWND dialogi) {
  int eka = 0, toka = 0;
  if (!Rastitut(dialogi, &eka, &toka)) return;
  Nayta_Rastin_Kaytto(dialogi, IsDlgButtonChecked(dialogi, HA_ENSIMM) == BST_CHECKED ? eka : toka);
}

// Declared here because saving the stations rescores the competitors, while the body stands with
// the HIRVET helpers it calls.
void Laske_Rastien_Arviopisteet();

// False when the race has no file to keep the stations with.
bool Talleta_Rastit(HWND dialogi) {
  if (Asetustiedosto_Otsikosta() != 0) {
    MessageBox(dialogi, "Kisalla ei ole tiedoston nimeä, \nkisa on tallettamatta", "Palaa kisatiedoston talletukseen",
               MB_OK | MB_ICONERROR);
    return false;
  }
  // A null key deletes the whole section; without this a removed station would stay in the file
  // and come back at the next reading.
  WritePrivateProfileString("HHARVIOT", nullptr, nullptr, asetustiedosto);
  // With section, key and value all null, Windows writes out its cached copy of the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  for (int rasti = 1; rasti <= ARVIORASTEJA; ++rasti) {
    const Arviorasti& r = arviorastit[rasti];
    if (r.ensimmainen < 1 || r.toinen < 1) continue;
    char avain[8], arvo[32];
    std::snprintf(avain, sizeof avain, "%d", rasti);
    std::snprintf(arvo, sizeof arvo, "%d, %d", r.ensimmainen, r.toinen);
    WritePrivateProfileString("HHARVIOT", avain, arvo, asetustiedosto);
  }
  // Until this runs, the points kept with the competitors still rest on the earlier distances.
  Laske_Rastien_Arviopisteet();
  Tilat(dialogi, "Arviot talletettu");
  Muuttunut(dialogi, false);
  return true;
}

// The stations as the dialog found them: changes not saved are taken back,
// so that the scoring never uses stations the file does not have.
Arviorasti avattaessa[ARVIORASTEJA + 1];

// Both the window's close box and IDCANCEL come here, so neither can skip the question about
// unsaved changes.
void Sulje_Arviot(HWND dialogi) {
  if (On_Muutoksia(dialogi)) {
    if (MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      if (!Talleta_Rastit(dialogi)) return;  // kept open: nothing was saved
    } else {
      std::copy(std::begin(avattaessa), std::end(avattaessa), std::begin(arviorastit));
    }
  }
  EndDialog(dialogi, IDCANCEL);
}

// ---- HIRVET --------------------------------------------------------------------------------------

int Karsina(HWND dialogi) { return static_cast<int>(GetWindowLongPtr(dialogi, DWLP_USER)); }
// The dialog's own window data holds the slot of the athlete on the desk, -1 for nobody; the
// saving functions refuse to write while it is negative.
void Aseta_Karsina(HWND dialogi, int karsina) { SetWindowLongPtr(dialogi, DWLP_USER, karsina); }

void Tila(HWND dialogi, const char* teksti) { SetDlgItemText(dialogi, HV_TILA, teksti); }

int Laji(const Kilpailija& k) {
  const Sarja* s = Kilpailijan_Sarja(k);
  return s != nullptr ? s->Sporttype_Discipline : 0;
}

void Nayta(HWND dialogi, int id, bool nakyy) { ShowWindow(GetDlgItem(dialogi, id), nakyy ? SW_SHOW : SW_HIDE); }

// A set's two estimates as "l1, l2"; empty (and false) when none is given.
bool Nayta_Arviot(HWND dialogi, int id, int eka, int toka) {
  // Zero stands for not given, so the field is blank only when the pair is 0 and 0; the pair 0 and
  // 40 is still shown.
  if (eka + toka == 0) {
    SetDlgItemText(dialogi, id, "");
    return false;
  }
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%d, %d", eka, toka);
  SetDlgItemText(dialogi, id, teksti);
  return true;
}

// Stores the two boxes as the remembered choices and disables the fields of an unticked kind, in
// both sets.
void Aseta_Kytkimet(HWND dialogi) {
  hirvet_arviot = IsDlgButtonChecked(dialogi, HV_ARVIOT) == BST_CHECKED;
  hirvet_ammunta = IsDlgButtonChecked(dialogi, HV_AMMUNNAT) == BST_CHECKED;
  for (int id : {HV_ARVIO1, HV_ARVIO2}) EnableWindow(GetDlgItem(dialogi, id), hirvet_arviot ? TRUE : FALSE);
  for (int id : {HV_AMMUNTA1, HV_AMMUNTA2}) EnableWindow(GetDlgItem(dialogi, id), hirvet_ammunta ? TRUE : FALSE);
}

// Selects the station of the set (0 or 1) of the competitor in the station list.
void Valitse_Joukon_Rasti(HWND dialogi, const Kilpailija& k, int joukko) {
  // Valitse_Arviorasti gives -1 both for a competitor without a station and for a station missing
  // from the list; the status line is the same for both.
  if (Valitse_Arviorasti(dialogi, HV_RASTIT, joukko == 0 ? k.FirControl : k.SecControl) < 0)
    Tila(dialogi, "Arviopaikkaa ei ole valittuna");
}

void Alusta_Hirvet(HWND dialogi) {
  Aseta_Karsina(dialogi, -1);
  // The stations are read first, because the list below is filled from the table they go into. The
  // 0 given there matches no station, so nothing is selected.
  if (Lue_Oikeat_Arviot(nullptr, false) < 1) Tila(dialogi, "Oikeat arviot puuttuvat");
  Tayta_Arviorastilista(GetDlgItem(dialogi, HV_RASTIT), 0);
  CheckDlgButton(dialogi, HV_ARVIOT, hirvet_arviot ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, HV_AMMUNNAT, hirvet_ammunta ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, HV_EROTUKSENA, hirvet_erotuksena ? BST_CHECKED : BST_UNCHECKED);
  // Has to follow the ticks set above, since it reads the boxes back into the globals: called
  // earlier, it would overwrite the remembered choices with empty boxes.
  Aseta_Kytkimet(dialogi);
  Kohdista(dialogi, HV_NUMERO);
}

// A failed lookup forgets the athlete shown before, so that what is typed
// next cannot land on the wrong record.
void Unohda_Urheilija(HWND dialogi) {
  Aseta_Karsina(dialogi, -1);
  SetDlgItemText(dialogi, HV_NIMI, "");
  SetDlgItemText(dialogi, HV_SEURA, "");
}

void Hae_Urheilija(HWND dialogi) {
  // Done before the checks, so that each failed one below leaves the desk without an athlete.
  Unohda_Urheilija(dialogi);
  BOOL luku = FALSE;
  const int numero = static_cast<int>(GetDlgItemInt(dialogi, HV_NUMERO, &luku, TRUE));
  if (!luku || numero < 1) {
    Tila(dialogi, "Anna urheilijan lähtönumero");
    Kohdista(dialogi, HV_NUMERO);
    return;
  }
  const int karsina = Etsi_Kilpailija_Numerolla(numero, 0);
  Kilpailija* k = karsina >= 0 ? Kaytossa_Oleva_Kilpailija(karsina) : nullptr;
  if (k == nullptr) {
    Tila(dialogi, "Urheilijaa ei löydy aktiivista sarjoista");
    Kohdista(dialogi, HV_NUMERO);
    return;
  }
  const Sarja* s = Kilpailijan_Sarja(*k);
  if (s == nullptr || s->Lajin_Tietuetyyppi != TIETUETYYPPI_HIRVENHIIHTO) {
    Tila(dialogi, "Urheilija ei ole HH-sarjassa");
    Kohdista(dialogi, HV_NUMERO);
    return;
  }
  Tila(dialogi, "");
  Aseta_Karsina(dialogi, karsina);
  SetDlgItemText(dialogi, HV_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
  SetDlgItemText(dialogi, HV_SEURA, Kentan_Teksti(k->Clubname, sizeof k->Clubname).c_str());
  const int laji = Laji(*k);
  // Where the focus goes when the first set has nothing left to type; Nayta_Hirvisyotteet may
  // choose an earlier field.
  int oletus = HV_AMMUNTA1;
  switch (laji) {
    case ALALAJI_HIRVENHIIHTO:
      Nayta(dialogi, HV_ARVIO2, false);
      Nayta(dialogi, HV_AMMUNTA2, false);
      break;
    case ALALAJI_TUPLAHIRVENHIIHTO:
      Nayta(dialogi, HV_ARVIO2, true);
      Nayta(dialogi, HV_AMMUNTA2, true);
      // A result of 0 shows as an empty field, the same as one not entered.
      if (k->SecShooting != 0) SetDlgItemInt(dialogi, HV_AMMUNTA2, static_cast<UINT>(k->SecShooting), TRUE);
      else SetDlgItemText(dialogi, HV_AMMUNTA2, "");
      oletus = HV_AMMUNTA2;
      // Nayta_Arviot fills the field in either case and returns false when the pair is missing;
      // only then, with estimates ticked, does the focus go there rather than to the second
      // shooting.
      if (!Nayta_Arviot(dialogi, HV_ARVIO2, k->SecEstimate1, k->SecEstimate2) && hirvet_arviot) oletus = HV_ARVIO2;
      break;
    case ALALAJI_HIRVIKAVELY:
      Nayta(dialogi, HV_ARVIO2, true);
      Nayta(dialogi, HV_AMMUNTA2, false);
      Nayta_Arviot(dialogi, HV_ARVIO2, k->SecEstimate1, k->SecEstimate2);
      oletus = HV_ARVIO2;
      break;
    default:
      // Another discipline gets the name and club only; the entry fields keep what they showed
      // before.
      Kohdista(dialogi, HV_AMMUNTA1);
      return;
  }
  // In the double discipline with first estimates 140 and 150, first shooting 90 and no second
  // estimates, the default is HV_ARVIO2; the first set is complete, so the focus lands there.
  Kohdista(dialogi, Nayta_Hirvisyotteet(dialogi, karsina, oletus, hirvet_arviot, hirvet_ammunta));
}

// "%4d " bib and the name in 32 characters and a blank: the start of an entry line.
std::string Rivin_Alku(const Kilpailija& k) {
  char alku[48];
  std::snprintf(alku, sizeof alku, "%4d %-32.32s ", k.Bib, Kentan_Teksti(k.Name, sizeof k.Name).c_str());
  return alku;
}

void Lisaa_Syote(HWND dialogi, const std::string& rivi, int karsina) {
  const LRESULT kohta =
      SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (kohta < 0) return;
  // The slot behind the line lets Syotteen_Urheilija find the athlete again when the line is
  // clicked.
  SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_SETITEMDATA, static_cast<WPARAM>(kohta), karsina);
  SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_SETTOPINDEX, static_cast<WPARAM>(kohta), 0);
}

// The fields (ended by KENTAT_LOPPU) to the other PCs in one message.
void Laheta_Kentat(int karsina, const std::uint16_t* kentat) {
  // Marked changed whether or not sharing is on. The send call gets only field ids, so the new
  // values must be on the record before this runs.
  Merkitse_Kilpailija_Muutetuksi(karsina);
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (tietueiden_jako && k != nullptr) Laheta_Kilpailija_Muutos(karsina, kentat, k->Bib, k->ClassID);
}

// A station's distances corrected and saved: whoever estimated at it is
// scored again, as the points are kept with the competitor.
void Laske_Rastien_Arviopisteet() {
  static constexpr std::uint16_t kentat[] = {KENTTA_FIR_ESTPOINTS, KENTTA_SEC_ESTPOINTS, KENTTA_TIMEPOINTS,
                                             KENTTA_POINTS, KENTAT_LOPPU};
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
    if (s == nullptr || s->Lajin_Tietuetyyppi != TIETUETYYPPI_HIRVENHIIHTO) continue;
    const bool toinen = s->Sporttype_Discipline == ALALAJI_TUPLAHIRVENHIIHTO || s->Sporttype_Discipline == ALALAJI_HIRVIKAVELY;
    // An athlete whose stored estimate points already match is left alone, which saves a message.
    // The second set is compared only where it counts: with estimates and correct distances all 0
    // it would compute to 300, while a single-set class stores 0, and the athlete would be sent at
    // every save.
    if (Laske_Arviopisteet(i, 0) == k->FirEstPoints && (!toinen || Laske_Arviopisteet(i, 1) == k->SecEstPoints))
      continue;
    // Writes the new estimate points to the record as well, so the message after it carries them.
    k->Points = Laske_Hirvenhiihtajan_Pisteet(i);
    Laheta_Kentat(i, kentat);
  }
}

void Talleta_Arviot(HWND dialogi, int joukko) {
  const int karsina = Karsina(dialogi);
  Kilpailija* k = karsina >= 0 ? Kaytossa_Oleva_Kilpailija(karsina) : nullptr;
  if (k == nullptr) {
    Tila(dialogi, "Anna urheilijan lähtönumero");
    Kohdista(dialogi, HV_NUMERO);
    return;
  }
  int eka = 0, toka = 0;
  if (Lue_Lukupari(Teksti(dialogi, joukko == 0 ? HV_ARVIO1 : HV_ARVIO2).c_str(), &eka, &toka) != 2) {
    Tila(dialogi, "Arviolukuja pitää antaa kaksi l1, l2");
    return;
  }
  // Each estimate is kept or refused by itself.
  std::int16_t& arvio1 = joukko == 0 ? k->FirEstimate1 : k->SecEstimate1;
  std::int16_t& arvio2 = joukko == 0 ? k->FirEstimate2 : k->SecEstimate2;
  const char* virhe = "";
  // A value outside 0 to 300 leaves the old estimate in place while the other one is still stored:
  // typing 400, 150 keeps the old first estimate and takes 150 as the second.
  if (eka >= 0 && eka <= SUURIN_ARVIO) arvio1 = static_cast<std::int16_t>(eka);
  else virhe = "Arvio 1 väärin, po 0--300";
  if (toka >= 0 && toka <= SUURIN_ARVIO) arvio2 = static_cast<std::int16_t>(toka);
  else if (*virhe == '\0') virhe = "Arvio 2 väärin, po 0--300";
  Tila(dialogi, "");
  Valitse_Joukon_Rasti(dialogi, *k, joukko);
  // Told last, since choosing the station may put its own text on the status line.
  if (*virhe != '\0') Tila(dialogi, virhe);
  // Computed from the record, so an estimate that was refused counts with its old value.
  const int pisteet = Laske_Arviopisteet(karsina, joukko);
  (joukko == 0 ? k->FirEstPoints : k->SecEstPoints) = static_cast<std::int16_t>(pisteet);

  const int rasti = joukko == 0 ? k->FirControl : k->SecControl;
  char osa[64];
  if (IsDlgButtonChecked(dialogi, HV_EROTUKSENA) == BST_CHECKED) {
    // A positive difference means the estimate was too long. With correct distances 145 and 150,
    // estimates 150 and 147 give 5 m and -3 m, and the line ends with 284 points.
    const int ero1 = arvio1 - Oikea_Ensimmainen_Arvio(rasti, k->ClassID, joukko);
    const int ero2 = arvio2 - Oikea_Toinen_Arvio(rasti, k->ClassID, joukko);
    std::snprintf(osa, sizeof osa, "%d = %d m/%d m ", joukko + 1, ero1, ero2);
  } else {
    std::snprintf(osa, sizeof osa, "%d = %d & %d", joukko + 1, arvio1, arvio2);
  }
  char loppu[32];
  std::snprintf(loppu, sizeof loppu, " => %d pist.", pisteet);
  Lisaa_Syote(dialogi, Rivin_Alku(*k) + "arvio" + osa + loppu, karsina);
  // Stores the new total on the record besides showing it, which is why it comes before the fields
  // are sent.
  Nayta_Hirvipisteet(dialogi, karsina);
  // Both estimates of the set and their points, and the total they make: the
  // other PCs rank by it and do not score an estimate themselves.
  static constexpr std::uint16_t ensimmaiset[] = {KENTTA_FIR_ESTIMATE1, KENTTA_FIR_ESTIMATE2, KENTTA_FIR_ESTPOINTS,
                                                  KENTTA_TIMEPOINTS,    KENTTA_POINTS,        KENTAT_LOPPU};
  static constexpr std::uint16_t toiset[] = {KENTTA_SEC_ESTIMATE1, KENTTA_SEC_ESTIMATE2, KENTTA_SEC_ESTPOINTS,
                                             KENTTA_TIMEPOINTS,    KENTTA_POINTS,        KENTAT_LOPPU};
  Laheta_Kentat(karsina, joukko == 0 ? ensimmaiset : toiset);

  const int laji = Laji(*k);
  // Moves on to the next thing to type: the first shooting if it is ticked, otherwise the second
  // set or, in a single-set class, the next bib.
  if (joukko == 0) {
    if (hirvet_ammunta) Kohdista(dialogi, HV_AMMUNTA1);
    else if (laji == ALALAJI_HIRVIKAVELY) Kohdista(dialogi, HV_ARVIO2);
    else if (laji == ALALAJI_TUPLAHIRVENHIIHTO) Kohdista(dialogi, HV_AMMUNTA2);
    else Kohdista(dialogi, HV_NUMERO);
  } else {
    Kohdista(dialogi, laji == ALALAJI_HIRVIKAVELY ? HV_NUMERO : HV_AMMUNTA2);
  }
}

void Talleta_Ammunta(HWND dialogi, int ammunta) {
  const int karsina = Karsina(dialogi);
  Kilpailija* k = karsina >= 0 ? Kaytossa_Oleva_Kilpailija(karsina) : nullptr;
  if (k == nullptr) {
    Tila(dialogi, "Anna urheilijan lähtönumero");
    Kohdista(dialogi, HV_NUMERO);
    return;
  }
  const std::string teksti = Teksti(dialogi, ammunta == 0 ? HV_AMMUNTA1 : HV_AMMUNTA2);
  const char* alku = teksti.c_str();
  while (*alku == ' ') ++alku;
  // An empty field is refused rather than read as 0, so a saved 0 has been typed on purpose.
  if (*alku == '\0') {
    Tila(dialogi, "Nollatulos annettava 00, ei tyhjänä");
    return;
  }
  char* loppu = nullptr;
  const long tulos = std::strtol(alku, &loppu, 10);
  while (loppu != nullptr && *loppu == ' ') ++loppu;
  // The whole field must be one number: 90 with blanks around it passes, 90x and 101 do not. A
  // number too big for long comes back as the largest long and fails the upper limit too.
  if (loppu == alku || *loppu != '\0' || tulos < 0 || tulos > SUURIN_AMMUNTA) {
    Tila(dialogi, "Ammuntatulos väärin, liian iso");
    return;
  }
  Tila(dialogi, "");
  (ammunta == 0 ? k->FirShooting : k->SecShooting) = static_cast<std::int16_t>(tulos);
  char osa[48];
  std::snprintf(osa, sizeof osa, "%d = %ld => %ld pist.", ammunta + 1, tulos, tulos * 6);
  Lisaa_Syote(dialogi, Rivin_Alku(*k) + "ammunta" + osa, karsina);
  Nayta_Hirvipisteet(dialogi, karsina);
  // With the total it makes, as the estimates.
  static constexpr std::uint16_t ammunta1[] = {KENTTA_FIR_SHOOTING, KENTTA_TIMEPOINTS, KENTTA_POINTS, KENTAT_LOPPU};
  static constexpr std::uint16_t ammunta2[] = {KENTTA_SEC_SHOOTING, KENTTA_TIMEPOINTS, KENTTA_POINTS, KENTAT_LOPPU};
  Laheta_Kentat(karsina, ammunta == 0 ? ammunta1 : ammunta2);
  // The second shooting, or the only one of a single-set class, ends the athlete's entry.
  // Otherwise the second estimates follow, with their station already chosen in the list.
  if (ammunta == 1 || Laji(*k) == ALALAJI_HIRVENHIIHTO) {
    Kohdista(dialogi, HV_NUMERO);
  } else {
    Valitse_Joukon_Rasti(dialogi, *k, 1);
    Kohdista(dialogi, HV_ARVIO2);
  }
}

// The default button: what Enter means depends on where the focus is.
void Enter(HWND dialogi) {
  HWND kohde = GetFocus();
  // The id is 0 when the focus is not on a direct child of the dialog, and Enter then falls to the
  // last branch, which empties the entry list. Only the lines go; the saved results stay on the
  // records.
  const int id = kohde != nullptr && GetParent(kohde) == dialogi ? GetDlgCtrlID(kohde) : 0;
  const bool arviot = IsDlgButtonChecked(dialogi, HV_ARVIOT) == BST_CHECKED;
  const bool ammunta = IsDlgButtonChecked(dialogi, HV_AMMUNNAT) == BST_CHECKED;
  if (id == HV_NUMERO) Hae_Urheilija(dialogi);
  else if (arviot && (id == HV_ARVIO1 || id == HV_ARVIO2)) Talleta_Arviot(dialogi, id == HV_ARVIO1 ? 0 : 1);
  else if (ammunta && (id == HV_AMMUNTA1 || id == HV_AMMUNTA2)) Talleta_Ammunta(dialogi, id == HV_AMMUNTA1 ? 0 : 1);
  else SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_RESETCONTENT, 0, 0);
}

void Syotteen_Urheilija(HWND dialogi, bool kortti) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const auto karsina =
      static_cast<int>(SendDlgItemMessage(dialogi, HV_SYOTTEET, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0));
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return;
  if (kortti) {
    Avaa_Urheilijakortti(dialogi, karsina, 3, 0);
    return;
  }
  // Takes the same path as a typed bib: the number goes into the field and the normal lookup runs.
  SetDlgItemInt(dialogi, HV_NUMERO, static_cast<UINT>(k->Bib), TRUE);
  Hae_Urheilija(dialogi);
}

}  // namespace

int Tayta_Arviorastilista(HWND lista, int valittava) {
  if (lista == nullptr) return 0;
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  int maara = 0;
  for (int rasti = 1; rasti <= ARVIORASTEJA; ++rasti) {
    const Arviorasti& r = arviorastit[rasti];
    if (r.ensimmainen == 0 && r.toinen == 0) continue;
    char rivi[40];
    // The number is padded to two places and followed by an equals sign. Valitse_Arviorasti
    // searches for exactly this beginning, so the two formats must change together.
    std::snprintf(rivi, sizeof rivi, "%2d = %d & %d ", rasti, r.ensimmainen, r.toinen);
    const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta < 0) continue;
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), rasti);
    if (rasti == valittava) SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
    ++maara;
  }
  return maara;
}

int Valitse_Arviorasti(HWND dialogi, int lista, int rasti) {
  if (rasti == 0 || !Rasti_Kelpaa(rasti)) {
    SendDlgItemMessage(dialogi, lista, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return -1;
  }
  char alku[16];
  std::snprintf(alku, sizeof alku, "%2d = ", rasti);
  // LB_FINDSTRING compares from the start of a line, and -1 begins the search at the top. The
  // padding keeps stations apart: 5 is sought as a blank and 5, which cannot match the line of 15.
  const LRESULT kohta =
      SendDlgItemMessage(dialogi, lista, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(alku));
  // A station not in the list clears the selection, so the previous athlete's station does not
  // stay chosen.
  SendDlgItemMessage(dialogi, lista, LB_SETCURSEL, static_cast<WPARAM>(kohta < 0 ? -1 : kohta), 0);
  return kohta < 0 ? -1 : rasti;
}

// More than a display: it scores the athlete afresh and stores the total, and a time better than
// the class's best rescores the class through Laske_Aikapisteet. Marking and sending this
// athlete's entry is left to Talleta_Arviot and Talleta_Ammunta, which call Laheta_Kentat
// afterwards.
void Nayta_Hirvipisteet(HWND dialogi, int karsina) {
  Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return;
  const float yhteensa = Laske_Hirvenhiihtajan_Pisteet(karsina);
  k->Points = yhteensa;
  char teksti[32];
  // Rounded down before printing, because the format alone would turn 1690.6 into 1691.
  std::snprintf(teksti, sizeof teksti, "%.0f", std::floor(yhteensa));
  SetDlgItemText(dialogi, HV_KOKONAIS, teksti);
  const Sarja* s = Kilpailijan_Sarja(*k);
  // ALALAJI_HIRVIKAVELY is scored without time, so its time fields are dashes; an athlete without
  // a class gets the same.
  if (s == nullptr || s->Sporttype_Discipline == ALALAJI_HIRVIKAVELY) {
    for (int id : {HV_YKSIKOT, HV_PARAS, HV_PERUSPISTEET, HV_AIKAPISTEET}) SetDlgItemText(dialogi, id, "--");
    SetDlgItemText(dialogi, HV_LOPPUAIKA, "ei ajanottoa");
    return;
  }
  std::string aika;
  if (k->Totaltime > 0) {
    aika = Aika_Tekstiksi(k->Totaltime, Sarjan_Tarkkuus(s));
    aika.erase(0, aika.find_first_not_of(' '));
  }
  SetDlgItemText(dialogi, HV_LOPPUAIKA, aika.c_str());
  SetDlgItemInt(dialogi, HV_PARAS, static_cast<UINT>(s->Paras_Hiihtoaika), TRUE);
  SetDlgItemInt(dialogi, HV_PERUSPISTEET, static_cast<UINT>(s->Basepoints), TRUE);
  // Worked out from the time here, because Laske_Aikapisteet refreshes the stored units only for a
  // final result.
  SetDlgItemInt(dialogi, HV_YKSIKOT, static_cast<UINT>(k->Totaltime > 0 ? Ajan_Kymmensekunnit(k->Totaltime) : 0), TRUE);
  std::snprintf(teksti, sizeof teksti, "%.0f", std::isnan(k->Timepoints) ? 0.0f : k->Timepoints);
  SetDlgItemText(dialogi, HV_AIKAPISTEET, teksti);
}

// Shows the first set and returns the field to focus, leaving the focusing to the caller. An empty
// first pair goes before an empty first shooting, and both before oletus, each only when its flag
// is on; a shooting result of 0 counts as empty.
int Nayta_Hirvisyotteet(HWND dialogi, int karsina, int oletus, bool arviot, bool ammunta) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return oletus;
  if (k->FirShooting != 0) SetDlgItemInt(dialogi, HV_AMMUNTA1, static_cast<UINT>(k->FirShooting), TRUE);
  else SetDlgItemText(dialogi, HV_AMMUNTA1, "");
  Nayta_Arviot(dialogi, HV_ARVIO1, k->FirEstimate1, k->FirEstimate2);
  int kohde = oletus;
  if (arviot && Teksti(dialogi, HV_ARVIO1).empty()) kohde = HV_ARVIO1;
  else if (ammunta && Teksti(dialogi, HV_AMMUNTA1).empty()) kohde = HV_AMMUNTA1;
  // The station list follows the set of the field to be typed into, so the distances shown as
  // chosen belong to it.
  Valitse_Joukon_Rasti(dialogi, *k, kohde == HV_ARVIO2 || kohde == HV_AMMUNTA2 ? 1 : 0);
  Nayta_Hirvipisteet(dialogi, karsina);
  return kohde;
}

INT_PTR DlgHirviarviot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    // Read into the list too, the lowest station selected.
    Lue_Oikeat_Arviot(GetDlgItem(dialogi, HA_RASTIT), true);
    // Copied after the reading, so the snapshot has the stations as read and not those in memory
    // before.
    std::copy(std::begin(arviorastit), std::end(arviorastit), std::begin(avattaessa));
    CheckDlgButton(dialogi, HA_ENSIMM, BST_CHECKED);
    CheckDlgButton(dialogi, HA_TOINEN, BST_CHECKED);
    Muuttunut(dialogi, false);
    return TRUE;
  }
  if (viesti == WM_CLOSE) {
    Sulje_Arviot(dialogi);
    return TRUE;
  }
  if (viesti != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == HA_RASTIT) {
    if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) Nayta_Valittu_Rasti(dialogi);
    return TRUE;
  }
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (id) {
    case HA_LISAA: Lisaa_Rasti(dialogi); return TRUE;
    case HA_VAIHDA: Vaihda_Rasti(dialogi); return TRUE;
    case HA_POISTA: Poista_Rasti(dialogi); return TRUE;
    case HA_KIINNITA: Kiinnita_Rastit(dialogi); return TRUE;
    case HA_KAYTTO: Nayta_Kaytto(dialogi); return TRUE;
    case HA_TALLETA: Talleta_Rastit(dialogi); return TRUE;
    case IDCANCEL: Sulje_Arviot(dialogi); return TRUE;
    default: return FALSE;
  }
}

INT_PTR DlgHirvet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  if (viesti == WM_INITDIALOG) {
    Alusta_Hirvet(dialogi);
    return FALSE;  // the focus is on the bib
  }
  if (viesti == WM_CLOSE) {
    // Read while the dialog still exists. The other two ticks are stored at each click, so this
    // one alone is taken at closing, here and at IDCANCEL.
    hirvet_erotuksena = IsDlgButtonChecked(dialogi, HV_EROTUKSENA) == BST_CHECKED;
    EndDialog(dialogi, IDCANCEL);
    return TRUE;
  }
  if (viesti != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  if (id == HV_SYOTTEET) {
    if (ilmoitus == LBN_SELCHANGE) Syotteen_Urheilija(dialogi, false);
    if (ilmoitus == LBN_DBLCLK) Syotteen_Urheilija(dialogi, true);
    return TRUE;
  }
  if (ilmoitus != BN_CLICKED) return FALSE;
  switch (id) {
    // The Enter key arrives as IDOK, and the dialog stays open for the next entry.
    case IDOK:
      Enter(dialogi);
      return TRUE;
    case HV_ARVIOT:
    case HV_AMMUNNAT:
      Aseta_Kytkimet(dialogi);
      return TRUE;
    case IDCANCEL:
      hirvet_erotuksena = IsDlgButtonChecked(dialogi, HV_EROTUKSENA) == BST_CHECKED;
      EndDialog(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

// Modal: the call returns only when the desk is closed.
LRESULT Avaa_Hirvet(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "HIRVET", ikkuna, DlgHirvet, 0);
  return 0;
}

LRESULT Avaa_Hirviarviot(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "HIRVIARVIOT", ikkuna, DlgHirviarviot, 0);
  return 0;
}
