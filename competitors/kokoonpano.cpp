// The members of a team of a class with a separate line-up.
#include "competitors/kokoonpano.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_nimisivu.h"
#include "competitors/leikepoydan_nimet.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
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

// Ends the field list that Laheta_Kentta hands over.
constexpr std::uint16_t LOPPU = 0xFFFF;
// Field numbers given to Laheta_Kentta when a bib, a name or a team id has changed.
constexpr int KENTTA_NUMERO = 97;
constexpr int KENTTA_NIMI = 99;
constexpr int KENTTA_JOUKKUE = 107;

// Set while the dialog fills its own fields: their change notices are not edits.
bool taytetaan = false;

// The class is checked first, so that an unusable number never indexes the class table.
bool Erillinen(int sarja) { return Sarja_Kaytossa(sarja) && (sarjat[sarja].LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0; }

// An empty or non-numeric field gives -1, the same value the dialog writes into its slot fields
// for "none".
int Luku(HWND d, int id) {
  BOOL ok = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(d, id, &ok, TRUE));
  return ok ? n : -1;
}

// The dialog's state lives in its own controls: KOKOONPANO_INDEKSI holds the slot of the team
// shown. The slot is checked at each call, since the record may have gone out of use after it was
// written there.
int Nayttetty_Joukkue(HWND d) {
  const int t = Luku(d, KOKOONPANO_INDEKSI);
  return Kaytossa_Oleva_Kilpailija(t) != nullptr ? t : -1;
}
// The member whose data the edit fields hold, from KOKOONPANO_INDE. This is the target of a save,
// whatever row the member list has selected.
int Muokattu_Jasen(HWND d) {
  const int j = Luku(d, KOKOONPANO_INDE);
  return Kaytossa_Oleva_Kilpailija(j) != nullptr ? j : -1;
}
// The class last listed by Listaa_Sarja; 0 until the first one.
int Nayttetty_Sarja(HWND d) { return static_cast<int>(GetWindowLongPtr(d, GWLP_USERDATA)); }

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, KOKOONPANO_TILA, teksti); }
// A limit of 0 means none is checked. With 5 members and a limit of 4 the line warns of too many;
// with 5 and 0 it only gives the count.
void Tila_Jasenista(HWND d, int maara, int enintaan) {
  char teksti[80];
  if (enintaan > 0 && maara > enintaan)
    std::snprintf(teksti, sizeof teksti, "Joukkueessa liikaa jäseniä (%d), sallitaan %d", maara, enintaan);
  else
    std::snprintf(teksti, sizeof teksti, "Joukkueessa %d jäsentä", maara);
  Tila(d, teksti);
}

void Salli(HWND d, int id, bool paalla) { EnableWindow(GetDlgItem(d, id), paalla ? TRUE : FALSE); }
// The enabled state of the two save buttons doubles as the "unsaved edits" mark: KOKOONPANO_MUUTOS
// for the member, KOKOONPANO_TALLETA for the team. Enabling or disabling them anywhere therefore
// also decides whether a save is offered later.
bool Sallittu(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// "%3d Name<erotin>Club" of a team or member row.
std::string Rivi(const Kilpailija& k, const char* erotin) {
  // Bib 7 with the separator "; " gives "  7 Name; Club".
  char numero[16];
  std::snprintf(numero, sizeof numero, "%3d ", k.Bib);
  return numero + Kentan_Teksti(k.Name, sizeof k.Name) + erotin + Kentan_Teksti(k.Clubname, sizeof k.Clubname);
}

// The data goes to the row number the list box returned, which need not be the last row. A
// negative result means the row was not added, and nothing is attached.
void Lisaa_Rivi(HWND d, int lista, const std::string& teksti, int data) {
  const LRESULT rivi = SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti.c_str()));
  if (rivi >= 0) SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(rivi), data);
}
int Rivin_Data(HWND d, int lista, int rivi) {
  return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}
// With no row selected the list box answers a negative number, passed on as -1 rather than used as
// a row.
int Valitun_Rivin_Data(HWND d, int lista) {
  const int rivi = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0));
  return rivi >= 0 ? Rivin_Data(d, lista, rivi) : -1;
}

// The field's text into the record field of width n, blank-padded.
void Ruudusta_Kenttaan(HWND d, int id, char* kentta, int n) {
  Kopioi_Teksti_Kenttaan(kentta, Ruudun_Teksti(d, id).c_str(), n);
}

// Tells the other PCs of one changed field. The bib and class given identify the record there, so
// after a change of bib the caller must pass the old one. Does nothing when records are not
// shared.
void Laheta_Kentta(int karsina, int kentta, int numero, int sarja) {
  if (!tietueiden_jako) return;
  const std::uint16_t kentat[] = {static_cast<std::uint16_t>(kentta), LOPPU};
  Laheta_Kilpailija_Muutos(karsina, kentat, numero, sarja);
}

// A team met without an id gets the next free one.
void Anna_Joukkuetunnus(int t) {
  // Id 0 means "in no team", so a team must have its own before members are tied to it by copying
  // the id. A team that already has one is left alone; a new one is marked as changed and sent.
  Kilpailija* k = Kaytossa_Oleva_Kilpailija(t);
  if (k == nullptr || k->TeamID != 0) return;
  k->TeamID = static_cast<std::uint16_t>(Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu()));
  Merkitse_Kilpailija_Muutetuksi(t);
  Laheta_Kentta(t, KENTTA_JOUKKUE, k->Bib, k->ClassID);
}

// The team size set for the class of the team; 0 for a slot not in use, which Tila_Jasenista takes
// as no limit.
int Joukkueen_Koko(int t) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(t);
  return k != nullptr ? sarjat[k->ClassID].Teamsize : 0;
}

// Offers the crew classes in use, each row carrying its class number. With none, a single "New.."
// row carries -1, which Jasensarja_Lisaykseen takes as the order to create one. The first row ends
// up selected either way.
void Tayta_Jasensarjat(HWND d) {
  HWND lista = GetDlgItem(d, KOKOONPANO_JASENSARJA);
  SendMessage(lista, CB_RESETCONTENT, 0, 0);
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || Sarjan_Tyyppi(sarjat[s]) != SARJATYYPPI_MIEHISTO) continue;
    const std::string koodi = Kentan_Teksti(sarjat[s].Class, sizeof sarjat[s].Class);
    const LRESULT i = SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi.c_str()));
    if (i >= 0) SendMessage(lista, CB_SETITEMDATA, static_cast<WPARAM>(i), s);
  }
  if (SendMessage(lista, CB_GETCOUNT, 0, 0) == 0) {
    SendMessage(lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("New.."));
    SendMessage(lista, CB_SETITEMDATA, 0, -1);
  }
  SendMessage(lista, CB_SETCURSEL, 0, 0);
}

// Gives 0 when nothing is selected and -1 for "New..", so callers must test for at least 1 before
// using the result as a class.
int Valittu_Jasensarja(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, KOKOONPANO_JASENSARJA, CB_GETCURSEL, 0, 0);
  if (i < 0) return 0;
  return static_cast<int>(SendDlgItemMessage(d, KOKOONPANO_JASENSARJA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

void Tyhjenna_Jasenkentat(HWND d) {
  for (int id : {KOKOONPANO_LISENSSI, KOKOONPANO_JNUMERO, KOKOONPANO_JNIMI, KOKOONPANO_JSEURA})
    SetDlgItemText(d, id, "");
  // With -1 here Muokattu_Jasen finds no member, and a save cannot write the emptied fields into a
  // record.
  SetDlgItemText(d, KOKOONPANO_INDE, "-1");
}

// Declared ahead because the saves and the offers to save use each other: Tallenna_Joukkue first
// offers the member's save.
void Tallenna_Jasen(HWND d);
void Tallenna_Joukkue(HWND d);

// Must run while KOKOONPANO_INDE still names the edited member, since the save finds its record
// there. The button is disabled after either answer, so the same edits are not asked about twice.
void Tarjoa_Jasenen_Tallennus(HWND d) {
  if (Sallittu(d, KOKOONPANO_MUUTOS) &&
      MessageBox(d, "Talletanko jäsenen muutokset", "Varmistus", MB_YESNO | MB_ICONQUESTION) == IDYES)
    Tallenna_Jasen(d);
  Salli(d, KOKOONPANO_MUUTOS, false);
}
// The same for the team, which the save finds through KOKOONPANO_INDEKSI: call this before another
// team's slot is written there.
void Tarjoa_Joukkueen_Tallennus(HWND d) {
  if (Sallittu(d, KOKOONPANO_TALLETA) &&
      MessageBox(d, "Talletanko joukkueen muutokset", "Varmistus", MB_YESNO | MB_ICONQUESTION) == IDYES)
    Tallenna_Joukkue(d);
  Salli(d, KOKOONPANO_TALLETA, false);
}
void Tarjoa_Tallennukset(HWND d) {
  Tarjoa_Jasenen_Tallennus(d);
  Tarjoa_Joukkueen_Tallennus(d);
}

// The class into the team list; false for a class without a separate line-up.
bool Listaa_Sarja(HWND d, int sarja) {
  SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_RESETCONTENT, 0, 0);
  Valitse_Sarja_Listasta(GetDlgItem(d, KOKOONPANO_SARJA), sarja);
  if (!Erillinen(sarja)) return false;
  // Pending edits belong to the team still in the fields, so they are offered for saving before
  // the title and the class kept in the window change.
  Tarjoa_Tallennukset(d);
  char otsikko[120] = "";
  Sarjan_Listateksti(sarja, otsikko);
  SetWindowText(d, otsikko);
  SetWindowLongPtr(d, GWLP_USERDATA, sarja);
  // One pass over the slots picks the teams of the class. Each row carries its slot, from which
  // the rest of the dialog finds the record.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    const LRESULT rivi = SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(Rivi(*k, ";").c_str()));
    if (rivi < 0) break;
    SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_SETITEMDATA, static_cast<WPARAM>(rivi), i);
  }
  // The new list starts with nothing to save.
  Salli(d, KOKOONPANO_TALLETA, false);
  Salli(d, KOKOONPANO_MUUTOS, false);
  return true;
}

// No team shown: the commands must not reach the previous class's team.
void Tyhjenna_Joukkue(HWND d) {
  // Clearing the fields sends change notices at once; without the flag they would enable the save
  // buttons.
  taytetaan = true;
  SetDlgItemText(d, KOKOONPANO_INDEKSI, "-1");
  for (int id : {KOKOONPANO_TUNNISTE, KOKOONPANO_NIMI, KOKOONPANO_SEURA, KOKOONPANO_NUMERO, KOKOONPANO_LOPPUAIKA})
    SetDlgItemText(d, id, "");
  CheckDlgButton(d, KOKOONPANO_POIS, BST_UNCHECKED);
  CheckDlgButton(d, KOKOONPANO_ULKOPUOLINEN, BST_UNCHECKED);
  SendDlgItemMessage(d, KOKOONPANO_JASENET, LB_RESETCONTENT, 0, 0);
  Tyhjenna_Jasenkentat(d);
  taytetaan = false;
}

void Nayta_Joukkue(HWND d, int t) {
  // First of all, since the fields and the slot of the previous team are overwritten below.
  Tarjoa_Tallennukset(d);
  taytetaan = true;
  SendDlgItemMessage(d, KOKOONPANO_JASENET, LB_RESETCONTENT, 0, 0);
  SetDlgItemInt(d, KOKOONPANO_INDEKSI, static_cast<UINT>(t), TRUE);
  Tyhjenna_Jasenkentat(d);
  // Showing a team can thus change its record. The id has to be there before it is displayed and
  // before the members are collected.
  Anna_Joukkuetunnus(t);
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(t);
  if (k != nullptr) {
    SetDlgItemInt(d, KOKOONPANO_TUNNISTE, k->TeamID, FALSE);
    SetDlgItemText(d, KOKOONPANO_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
    CheckDlgButton(d, KOKOONPANO_POIS, (k->Flags & TILA_DNS) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d, KOKOONPANO_ULKOPUOLINEN, (k->Flags & TILA_ULKOPUOLINEN) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(d, KOKOONPANO_SEURA, Kentan_Teksti(k->Clubname, sizeof k->Clubname).c_str());
    SetDlgItemInt(d, KOKOONPANO_NUMERO, static_cast<UINT>(k->Bib), TRUE);
    SetDlgItemText(d, KOKOONPANO_LOPPUAIKA, Aika_Tekstiksi_Kaksoispistein(k->Totaltime, Tarkkuus).c_str());
    // Last of the fills, because Listaa_Kokoonpanon_Jasenet clears taytetaan on its way out; a
    // field set after it would count as an edit. The limit 0 leaves the team size unchecked here.
    Tila_Jasenista(d, Listaa_Kokoonpanon_Jasenet(d, t, -1), 0);
  }
  taytetaan = false;
  Salli(d, KOKOONPANO_TALLETA, false);
  Salli(d, KOKOONPANO_MUUTOS, false);
}

// The class listed, its first team shown, then the given competitor's team
// when it is in the list.
void Nayta_Sarja(HWND d, int sarja, int kilpailija) {
  if (!Listaa_Sarja(d, sarja)) return;
  const int rivit = static_cast<int>(SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_GETCOUNT, 0, 0));
  if (rivit < 1) return;
  SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_SETCURSEL, 0, 0);
  Nayta_Joukkue(d, Rivin_Data(d, KOKOONPANO_JOUKKUEET, 0));
  // The first row is skipped, being on show already. A competitor that is not among the rows, such
  // as -1, leaves the first team shown.
  for (int r = 0; r < rivit; ++r) {
    if (Rivin_Data(d, KOKOONPANO_JOUKKUEET, r) != kilpailija || r == 0) continue;
    SendDlgItemMessage(d, KOKOONPANO_JOUKKUEET, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
    Nayta_Joukkue(d, kilpailija);
    break;
  }
}

// Steps over classes without a separate line-up until one with it is found. The number of steps is
// bounded by the class count, so the loop ends even when there is no such class.
void Askella_Sarjoja(HWND d, bool eteen) {
  int s = Nayttetty_Sarja(d);
  for (int askel = 0; askel <= Sarjojen_Maara(); ++askel) {
    s = eteen ? Anna_Seuraava_Sarja(s) : Anna_Edellinen_Sarja(s);
    if (Erillinen(s)) {
      Nayta_Sarja(d, s, -1);
      return;
    }
  }
}

void Toiseen_Sarjaan(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  if (t < 0) return;
  // Members are records of their own classes: they stay where they are.
  const int vanha = Siirra_Joukkue_Valittuun_Sarjaan(d, t, 0, 0);
  // A class number of at least 1 has its list built again, so that the rows match the move; any
  // other result leaves the dialog as it is.
  if (vanha >= 1) Nayta_Sarja(d, vanha, -1);
}

void Uusi_Numero(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  if (t < 0) return;
  Kilpailija& k = *kilpailijat[t];
  const int numero = Luku(d, KOKOONPANO_NUMERO);
  // A bib past the record's range would be stored cut short.
  if (numero < 1 || numero > INT16_MAX || numero == k.Bib) return;
  // Two teams of a class under one bib would mix their results.
  const int toinen = Numeron_Haltija(k.ClassID, numero, t);
  // The team's own slot was given to the search as the one to pass over, so a hit is another
  // holder of the bib. Nothing has been changed yet at this point.
  if (toinen >= 0) {
    Ilmoita_Varattu_Numero(d, k.ClassID, numero, toinen);
    return;
  }
  // The other PCs still know the team by its old bib. Going from 12 to 15, the record holds 15
  // while the message is addressed to 12.
  const int vanha = k.Bib;
  k.Bib = static_cast<std::int16_t>(numero);
  Merkitse_Kilpailija_Muutetuksi(t);
  Laheta_Kentta(t, KENTTA_NUMERO, vanha, k.ClassID);
  // The rows contain the bib, so the class is listed again and the same team picked from it.
  Nayta_Sarja(d, k.ClassID, t);
}

// The leading number of the licence field (13 characters read).
unsigned Lisenssin_Numero(HWND d) {
  // Reading stops at the first character that is not a digit: "12345 X" gives 12345, and an empty
  // field or one starting with a letter gives 0, taken by the callers as no licence.
  const std::string teksti = Ruudun_Teksti(d, KOKOONPANO_LISENSSI).substr(0, 13);
  return static_cast<unsigned>(std::strtoul(teksti.c_str(), nullptr, 10));
}

// The member class chosen; "New.." creates it. -1 when it could not be made.
int Jasensarja_Lisaykseen(HWND d) {
  const int valittu = Valittu_Jasensarja(d);
  if (valittu >= 1) return valittu;
  const int s = Perusta_Sarja(0, "JJASEN", 0);
  if (s < 1) return -1;
  Kopioi_Teksti_Kenttaan(sarjat[s].Classname, "Sarja joukkueiden kokoonpanoille", sizeof sarjat[s].Classname);
  // The type bits are cleared before the crew type is put in, as an OR alone would mix two types.
  // The separate line-up bit goes too, or Erillinen would accept this class of members as a class
  // of teams.
  sarjat[s].LiputB = (sarjat[s].LiputB & ~(SARJA_B_TYYPPI_MASKI | SARJA_B_ERILLINEN_KOKOONPANO)) |
                     static_cast<std::uint32_t>(SARJATYYPPI_MIEHISTO);
  ++muutoslaskuri;
  if (tietueiden_jako) Laheta_Sarja_Lisays(s);
  // The list is built again so that the new class can be chosen in place of "New..", and the next
  // member goes into it instead of creating another.
  Tayta_Jasensarjat(d);
  return s;
}

// The team shown, to add members to; -1, with the reason shown, when none can be added.
int Lisaysten_Joukkue(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  if (t < 0) {
    Tila(d, "Valitse joukkue, johon lisätään");
    return -1;
  }
  if (Sarjojen_Maara() < 1) {
    Tila(d, "Kilpailusarjat puuttuvat vielä");
    return -1;
  }
  return t;
}

// Adds a member from the edit fields to the team shown. A licence number already held by a
// competitor stops the addition before any class or record is created; without a number that check
// is skipped.
void Lisaa_Jasen(HWND d) {
  const int t = Lisaysten_Joukkue(d);
  if (t < 0) return;
  const unsigned lisenssi = Lisenssin_Numero(d);
  if (lisenssi >= 1) {
    if (Etsi_Kilpailija_Lisenssilla(lisenssi, 0) >= 0) {
      Tila(d, "Sama lisenssi löytyy jo");
      return;
    }
    taytetaan = true;
    // Written back as a bare number, so "12345 X" becomes "12345"; the same field is read again
    // below when the licence is packed into the record.
    SetDlgItemInt(d, KOKOONPANO_LISENSSI, lisenssi, FALSE);
    taytetaan = false;
  }
  const int sarja = Jasensarja_Lisaykseen(d);
  if (sarja < 1) {
    Tila(d, "Ei enää tilaa");
    return;
  }
  // Cut to the 32 characters that the dialog also allows in the name field.
  const std::string nimi = Ruudun_Teksti(d, KOKOONPANO_JNIMI).substr(0, 32);
  const int seuraava = Anna_Suurin_Numero(sarja) + 1;
  const int j = Lisaa_Kilpailija(sarja, 0, nimi.c_str(), 1);
  if (j < 0) {
    Tila(d, "Ei enää tilaa");
    return;
  }
  // Before the id is copied: a team with id 0 would leave the new member in no team.
  Anna_Joukkuetunnus(t);
  Kilpailija& jasen = *kilpailijat[j];
  jasen.TeamID = kilpailijat[t]->TeamID;
  Ruudusta_Kenttaan(d, KOKOONPANO_JSEURA, jasen.Clubname, sizeof jasen.Clubname);
  const std::string lisenssiteksti = Ruudun_Teksti(d, KOKOONPANO_LISENSSI);
  Pakkaa_Lisenssi(jasen.Lisence, lisenssiteksti.c_str(), static_cast<int>(lisenssiteksti.size()));
  jasen.Flags &= ~static_cast<std::uint32_t>(TILA_EI_SPORTTIID);
  Merkitse_Kilpailija_Muutetuksi(j);
  // Sent only now, when the team, club and licence are in the record along with the name.
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(j);
  taytetaan = true;
  SetDlgItemInt(d, KOKOONPANO_JNUMERO, static_cast<UINT>(seuraava), TRUE);
  taytetaan = false;
  // The new member is selected and its data shown. A team over its size gets a warning on the
  // status line, but the addition stands.
  Tila_Jasenista(d, Listaa_Kokoonpanon_Jasenet(d, t, j), Joukkueen_Koko(t));
  Salli(d, KOKOONPANO_MUUTOS, false);
}

// Writes the edit fields into the member last shown. Everything that can refuse the save is
// checked first, so a bib already taken leaves the record untouched and the fields as typed.
void Tallenna_Jasen(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  const int j = Muokattu_Jasen(d);
  if (t < 0 || j < 0) return;
  Kilpailija& k = *kilpailijat[j];
  const int numero = Luku(d, KOKOONPANO_JNUMERO);
  // A bib outside 1 to 32767 is ignored and the old one kept: typing 0 or 40000 saves the other
  // fields only.
  const int uusi_numero = numero >= 1 && numero <= INT16_MAX ? numero : k.Bib;
  const int valittu = Valittu_Jasensarja(d);
  // With "New.." or nothing selected the member stays in its class; a save does not create one.
  const int sarja = valittu >= 1 ? valittu : k.ClassID;
  // Members are found by class and bib on the other PCs: no two alike.
  if (uusi_numero != k.Bib || sarja != k.ClassID) {
    const int toinen = Numeron_Haltija(sarja, uusi_numero, j);
    if (toinen >= 0) {
      Ilmoita_Varattu_Numero(d, sarja, uusi_numero, toinen);
      return;
    }
  }
  // A copy from before the changes, against which the changes to send are worked out. It must be
  // taken before the first field is written.
  const Kilpailija vanha = k;
  Ruudusta_Kenttaan(d, KOKOONPANO_JNIMI, k.Name, sizeof k.Name);
  Ruudusta_Kenttaan(d, KOKOONPANO_JSEURA, k.Clubname, sizeof k.Clubname);
  const std::string lisenssi = Ruudun_Teksti(d, KOKOONPANO_LISENSSI);
  Pakkaa_Lisenssi(k.Lisence, lisenssi.c_str(), static_cast<int>(lisenssi.size()));
  k.Flags &= ~static_cast<std::uint32_t>(TILA_EI_SPORTTIID);
  k.Bib = static_cast<std::int16_t>(uusi_numero);
  if (sarja != k.ClassID) {
    k.ClassID = static_cast<std::int16_t>(sarja);
    Tarkista_Sarjataulukko();  // the class counts follow the move
  }
  // Only after the record is complete, because listing fills the edit fields from the record
  // again. Passing j keeps the same member selected.
  Tila_Jasenista(d, Listaa_Kokoonpanon_Jasenet(d, t, j), 0);
  Merkitse_Kilpailija_Muutetuksi(j);
  if (tietueiden_jako) Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(j));
  Salli(d, KOKOONPANO_MUUTOS, false);
}

void Tallenna_Joukkue(HWND d) {
  // The member's edits are offered first, so that saving the team does not leave them behind.
  Tarjoa_Jasenen_Tallennus(d);
  const int t = Nayttetty_Joukkue(d);
  if (t < 0) return;
  Kilpailija& k = *kilpailijat[t];
  const bool pois = Valittu(d, KOKOONPANO_POIS);
  // The team is touched only when the box differs from the record, so saving a name does not set
  // the status again. The same goes for the box below.
  if (pois != ((k.Flags & TILA_DNS) != 0)) Aseta_Joukkueen_DNS(t, pois ? 1 : 0);
  const bool ulko = Valittu(d, KOKOONPANO_ULKOPUOLINEN);
  if (ulko != ((k.Flags & TILA_ULKOPUOLINEN) != 0)) Aseta_Joukkueen_Ulkopuolisuus(t, ulko ? 1 : 0);
  taytetaan = true;
  // Shown again from the record after the two status changes, so that the field agrees with what
  // the team now holds.
  SetDlgItemText(d, KOKOONPANO_LOPPUAIKA, Aika_Tekstiksi_Kaksoispistein(k.Totaltime, Tarkkuus).c_str());
  taytetaan = false;
  // Taken after the status changes, so that the difference sent below covers the name and the club
  // alone.
  const Kilpailija vanha = k;
  Ruudusta_Kenttaan(d, KOKOONPANO_NIMI, k.Name, sizeof k.Name);
  Ruudusta_Kenttaan(d, KOKOONPANO_SEURA, k.Clubname, sizeof k.Clubname);
  // A renamed team reaches the other PCs as well as a new club does.
  if (std::memcmp(vanha.Name, k.Name, sizeof k.Name) != 0 ||
      std::memcmp(vanha.Clubname, k.Clubname, sizeof k.Clubname) != 0) {
    Merkitse_Kilpailija_Muutetuksi(t);
    if (tietueiden_jako) Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(t));
  }
  Salli(d, KOKOONPANO_TALLETA, false);
}

// Counts the other records with the team's id. The slot must be in use and the team must have an
// id: with 0 every competitor outside the teams would be counted.
int Jasenia_Joukkueessa(int t) {
  const Kilpailija* joukkue = Kaytossa_Oleva_Kilpailija(t);
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (i != t && k != nullptr && k->TeamID == joukkue->TeamID) ++n;
  }
  return n;
}

// Fills the team up to its size with members named "U", who get the team's id and club. With size
// 4, two members and 17 as the largest bib of the class, bibs 18 and 19 are added. Here "New.." is
// refused, not turned into a new class.
void Uudet_Jasenet(HWND d) {
  const int t = Lisaysten_Joukkue(d);
  if (t < 0) return;
  Anna_Joukkuetunnus(t);
  int jasenia = Jasenia_Joukkueessa(t);
  const int sarja = Valittu_Jasensarja(d);
  if (sarja < 1) {
    Tila(d, "Sarjatunnus ei kelpaa");
    return;
  }
  int numero = Anna_Suurin_Numero(sarja) + 1;
  for (; jasenia < Joukkueen_Koko(t); ++jasenia, ++numero) {
    const int j = Lisaa_Kilpailija(sarja, numero, "U", 0);
    // The count and the bib move on even after a failed addition, so the loop ends when the slots
    // run out.
    if (j < 0) continue;
    kilpailijat[j]->TeamID = kilpailijat[t]->TeamID;
    std::memcpy(kilpailijat[j]->Clubname, kilpailijat[t]->Clubname, sizeof kilpailijat[j]->Clubname);
    Merkitse_Kilpailija_Muutetuksi(j);
    if (tietueiden_jako) Laheta_Kilpailija_Lisays(j);
  }
  // Reads the members afresh, so that the new ones appear in the list.
  Nayta_Joukkue(d, t);
}

// The pasted names go to the team's members in bib order, one each.
void Nimet_Leikepoydalta(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  if (t < 0) return;
  char nimet[261] = "";
  // A result below 5 ends the paste before any name is changed.
  if (Lue_Leikepoydan_Nimet(d, nimet, static_cast<int>(sizeof nimet)) < 5) return;
  const int koko = Joukkueen_Koko(t);
  if (koko > 0) {
    std::vector<std::int16_t> jasenet(static_cast<std::size_t>(koko) + 3);
    const int n = Hae_Joukkueen_Jasenet(t, jasenet.data(), koko + 2, 26, false);
    const char* nimi = nimet;
    // Stops at whichever runs out first. With "A;B" and three members, the first two get A and B
    // and the third keeps its name; with more names than members the rest are not used.
    for (int i = 0; i < n && nimi != nullptr; ++i) {
      const int j = static_cast<std::uint16_t>(jasenet[static_cast<std::size_t>(i)]);
      Kilpailija& k = *kilpailijat[j];
      Kopioi_Kentta(k.Name, nimi, ';', sizeof k.Name, ' ');
      Merkitse_Kilpailija_Muutetuksi(j);
      // Only the name changed, so the current bib and class still identify the member on the other
      // PCs.
      Laheta_Kentta(j, KENTTA_NIMI, k.Bib, k.ClassID);
      nimi = std::strchr(nimi, ';');
      if (nimi != nullptr) ++nimi;
    }
  }
  Nayta_Joukkue(d, t);
}

// Acts on the row selected in the list. With KOKOONPANO_KOKONAAN checked the whole competitor is
// deleted; otherwise only the tie to the team is cut, by setting the id to 0, and the record stays
// in its class.
void Poista_Jasen(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  const int j = Valitun_Rivin_Data(d, KOKOONPANO_JASENET);
  if (t < 0 || Kaytossa_Oleva_Kilpailija(j) == nullptr) return;
  if (Valittu(d, KOKOONPANO_KOKONAAN)) {
    Poista_Kilpailija(j, 1, tietueiden_jako ? 1 : 0);
  } else {
    Kilpailija& k = *kilpailijat[j];
    k.TeamID = 0;
    Merkitse_Kilpailija_Muutetuksi(j);
    Laheta_Kentta(j, KENTTA_JOUKKUE, k.Bib, k.ClassID);
  }
  // With -1 as the one to select, the first remaining member comes into the fields, or empty
  // fields when none is left.
  Tila_Jasenista(d, Listaa_Kokoonpanon_Jasenet(d, t, -1), 0);
  Salli(d, KOKOONPANO_MUUTOS, false);
}

void Nimifixaus(HWND d) {
  // One byte longer than the 32 handled, and zeroed, so the text stays terminated when all 32 are
  // filled.
  char nimi[33] = {};
  Ruudusta_Kenttaan(d, KOKOONPANO_JNIMI, nimi, 32);
  Poista_Keskinimet(nimi, 32);
  Isot_Alkukirjaimet(nimi, 32);
  SetDlgItemText(d, KOKOONPANO_JNIMI, Kentan_Teksti(nimi, 32).c_str());
  // Only the edit field has changed; the name reaches the record when the member is saved.
  Salli(d, KOKOONPANO_MUUTOS, true);
}

// Looks the typed licence up in the licence register and puts the name found into the edit field,
// to be saved like a typed one. Without a leading number nothing is searched.
void Hae_Sportti_Id(HWND d) {
  const unsigned lisenssi = Lisenssin_Numero(d);
  if (lisenssi < 1) return;
  Lisenssitieto tieto{};
  if (Hae_Lisenssikannasta(lisenssi, &tieto) == 0) {
    SetDlgItemText(d, KOKOONPANO_JNIMI, Kentan_Teksti(tieto.Nimi, sizeof tieto.Nimi - 1).c_str());
    Salli(d, KOKOONPANO_MUUTOS, true);
  } else {
    Tila(d, "Uusi haku, tällä ei löytynyt");
  }
}

void Valitse_Jasen(HWND d) {
  // Read before the offer to save: a save lists the members again with the edited one selected,
  // and the row just clicked would be lost.
  const int j = Valitun_Rivin_Data(d, KOKOONPANO_JASENET);
  Tarjoa_Jasenen_Tallennus(d);
  const int t = Nayttetty_Joukkue(d);
  if (t < 0 || Kaytossa_Oleva_Kilpailija(j) == nullptr) {
    Salli(d, KOKOONPANO_MUUTOS, false);
    return;
  }
  Listaa_Kokoonpanon_Jasenet(d, t, j);
}

void Nayta_Tietoruudut(HWND d) {
  const int t = Nayttetty_Joukkue(d);
  const int j = Valitun_Rivin_Data(d, KOKOONPANO_JASENET);
  if (t < 0 || Kaytossa_Oleva_Kilpailija(j) == nullptr) return;
  Avaa_Urheilijakortti(d, j, 0, 0);
  // Listing comes between the card and the save because Tallenna_Jasen writes what the fields
  // hold. They are first loaded from the record of j, or texts from before the card would be put
  // back over it.
  Listaa_Kokoonpanon_Jasenet(d, t, j);
  Tallenna_Jasen(d);
}

// Prepares the controls and shows the class of the given competitor. Both slot fields start at -1,
// so the commands find no team or member until one is shown.
void Alusta(HWND d, int kilpailija) {
  taytetaan = true;
  // Removing a member deletes the whole competitor unless the operator clears this box.
  CheckDlgButton(d, KOKOONPANO_KOKONAAN, BST_CHECKED);
  SetDlgItemText(d, KOKOONPANO_INDEKSI, "-1");
  SetDlgItemText(d, KOKOONPANO_INDE, "-1");
  SendDlgItemMessage(d, KOKOONPANO_JNIMI, EM_LIMITTEXT, 32, 0);
  SendDlgItemMessage(d, KOKOONPANO_NIMI, EM_LIMITTEXT, 32, 0);
  SendDlgItemMessage(d, KOKOONPANO_SEURA, EM_LIMITTEXT, 36, 0);
  Tayta_Jasensarjat(d);
  taytetaan = false;
  // Before the first class is listed, since Listaa_Sarja would ask about saving if either button
  // were enabled.
  Salli(d, KOKOONPANO_TALLETA, false);
  Salli(d, KOKOONPANO_MUUTOS, false);
  SetWindowLongPtr(d, GWLP_USERDATA, 0);
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(kilpailija);
  int sarja = k != nullptr ? k->ClassID : -1;
  // Without a class to offer there is nothing to show, and the dialog stays empty.
  if (Tayta_Sarjavalinta(GetDlgItem(d, KOKOONPANO_SARJA), sarja, SUODATIN_ERILLINEN_KOKOONPANO, nullptr) < 1) return;
  // No competitor, or one whose class has no separate line-up: the class selected in the list is
  // used instead.
  if (!Erillinen(sarja)) sarja = Valitun_Kohteen_Data(GetDlgItem(d, KOKOONPANO_SARJA));
  Nayta_Sarja(d, sarja, kilpailija);
  Sijoita_Oikealle_Tilarivin_Ylle(d, GetParent(d));
}

// True for each id handled here, even when the notice itself is of no interest. The save buttons
// are enabled from here whenever the operator edits a field.
bool Komento(HWND d, int id, int ilmoitus) {
  switch (id) {
    case KOKOONPANO_SARJA:
      // Choosing a class from the list shows its teams but selects none, so the old team is
      // cleared from the fields. The step buttons go through Nayta_Sarja, which shows the first
      // team.
      if (ilmoitus == CBN_SELCHANGE && Listaa_Sarja(d, Valitun_Kohteen_Data(GetDlgItem(d, KOKOONPANO_SARJA))))
        Tyhjenna_Joukkue(d);
      return true;
    case KOKOONPANO_EDELLINEN: Askella_Sarjoja(d, false); return true;
    case KOKOONPANO_SEURAAVA: Askella_Sarjoja(d, true); return true;
    case KOKOONPANO_JOUKKUEET:
      if (ilmoitus == LBN_SELCHANGE) {
        const int t = Valitun_Rivin_Data(d, KOKOONPANO_JOUKKUEET);
        if (Kaytossa_Oleva_Kilpailija(t) != nullptr) Nayta_Joukkue(d, t);
      }
      return true;
    case KOKOONPANO_JASENET:
      if (ilmoitus == LBN_SELCHANGE) Valitse_Jasen(d);
      return true;
    case KOKOONPANO_TOISEEN: Toiseen_Sarjaan(d); return true;
    case KOKOONPANO_UUSI_NRO: Uusi_Numero(d); return true;
    case KOKOONPANO_LISAA: Lisaa_Jasen(d); return true;
    case KOKOONPANO_MUUTOS: Tallenna_Jasen(d); return true;
    case KOKOONPANO_TALLETA: Tallenna_Joukkue(d); return true;
    case KOKOONPANO_UUDET: Uudet_Jasenet(d); return true;
    case KOKOONPANO_LEIKEPOYTA: Nimet_Leikepoydalta(d); return true;
    case KOKOONPANO_POISTA: Poista_Jasen(d); return true;
    case KOKOONPANO_NIMIFIX: Nimifixaus(d); return true;
    case KOKOONPANO_HAE: Hae_Sportti_Id(d); return true;
    case KOKOONPANO_KORTTI: Nayta_Tietoruudut(d); return true;
    case KOKOONPANO_NIMI:
    case KOKOONPANO_SEURA:
      // SetDlgItemText causes the same notice as typing; taytetaan tells the two apart.
      if (ilmoitus == EN_CHANGE && !taytetaan) Salli(d, KOKOONPANO_TALLETA, true);
      return true;
    case KOKOONPANO_POIS:
    case KOKOONPANO_ULKOPUOLINEN:
      // No flag is needed here: setting a box from the program with CheckDlgButton sends no click
      // notice.
      if (ilmoitus == BN_CLICKED) Salli(d, KOKOONPANO_TALLETA, true);
      return true;
    case KOKOONPANO_LISENSSI:
    case KOKOONPANO_JNUMERO:
    case KOKOONPANO_JNIMI:
    case KOKOONPANO_JSEURA:
      if (ilmoitus == EN_CHANGE && !taytetaan) Salli(d, KOKOONPANO_MUUTOS, true);
      return true;
    case KOKOONPANO_JASENSARJA:
      if (ilmoitus == CBN_SELCHANGE && !taytetaan) Salli(d, KOKOONPANO_MUUTOS, true);
      return true;
    case IDOK:
      // Enter in the licence field searches the register.
      if (GetFocus() == GetDlgItem(d, KOKOONPANO_LISENSSI)) {
        Hae_Sportti_Id(d);
        return true;
      }
      // Asked before EndDialog, while the controls that hold the edits and the slots still exist.
      Tarjoa_Joukkueen_Tallennus(d);
      EndDialog(d, IDOK);
      return true;
    // Cancelling also asks about unsaved team changes instead of dropping them.
    case IDCANCEL:
      Tarjoa_Joukkueen_Tallennus(d);
      EndDialog(d, IDCANCEL);
      return true;
  }
  return false;
}

}  // namespace

// Rebuilds the member list and loads one member into the edit fields: the one asked for, or the
// first when it is not in the team. Returns the number of members. Unsaved texts in the member
// fields are overwritten, so a save has to be offered before the call.
int Listaa_Kokoonpanon_Jasenet(HWND d, int joukkue, int valittava) {
  SendDlgItemMessage(d, KOKOONPANO_JASENET, LB_RESETCONTENT, 0, 0);
  // One extra element keeps the buffer non-empty even when no slot is taken.
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1);
  const int n = Kaytossa_Oleva_Kilpailija(joukkue) != nullptr
                    ? Hae_Joukkueen_Jasenet(joukkue, jasenet.data(), Kilpailijoita_Varattu(), 26, false)
                    : 0;
  int valittu = 0;
  for (int i = 0; i < n; ++i) {
    // Slots are held in 16 bits and read as unsigned: slot 40000 is stored as -25536 and comes
    // back as 40000, where a plain conversion would give a negative index.
    const int j = static_cast<std::uint16_t>(jasenet[static_cast<std::size_t>(i)]);
    Lisaa_Rivi(d, KOKOONPANO_JASENET, Rivi(*kilpailijat[j], "; "), j);
    if (j == valittava) valittu = i;
  }
  // The fields below send change notices as they are filled; the flag keeps them from enabling the
  // member's save button.
  taytetaan = true;
  if (n > 0) {
    SendDlgItemMessage(d, KOKOONPANO_JASENET, LB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
    // The slot is read back from the selected row, so the fields show the member that is
    // highlighted even if the list box placed the rows in another order.
    const int j = Rivin_Data(d, KOKOONPANO_JASENET, valittu);
    const Kilpailija& k = *kilpailijat[j];
    SetDlgItemInt(d, KOKOONPANO_INDE, static_cast<UINT>(j), TRUE);
    SetDlgItemText(d, KOKOONPANO_JNIMI, Kentan_Teksti(k.Name, sizeof k.Name).c_str());
    SetDlgItemText(d, KOKOONPANO_JSEURA, Kentan_Teksti(k.Clubname, sizeof k.Clubname).c_str());
    char lisenssi[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(lisenssi, k.Lisence, LISENSSIN_PITUUS);
    SetDlgItemText(d, KOKOONPANO_LISENSSI, lisenssi);
    HWND sarjat_ruutu = GetDlgItem(d, KOKOONPANO_JASENSARJA);
    const int rivit = static_cast<int>(SendMessage(sarjat_ruutu, CB_GETCOUNT, 0, 0));
    // Selects the member's class by its number. When the list does not contain it, the earlier
    // selection stays.
    for (int r = 0; r < rivit; ++r) {
      if (SendMessage(sarjat_ruutu, CB_GETITEMDATA, static_cast<WPARAM>(r), 0) == k.ClassID)
        SendMessage(sarjat_ruutu, CB_SETCURSEL, static_cast<WPARAM>(r), 0);
    }
    SetDlgItemInt(d, KOKOONPANO_JNUMERO, static_cast<UINT>(k.Bib), TRUE);
  } else {
    // No member left to show: a save must not write these fields into the last one.
    Tyhjenna_Jasenkentat(d);
  }
  // Cleared whatever it was on entry, so a caller that is itself filling fields must do so before
  // this call or set the flag again.
  taytetaan = false;
  Salli(d, KOKOONPANO_MUUTOS, false);
  return n;
}

// The creation parameter is the slot of the competitor whose class and team are shown first, -1
// for none.
INT_PTR DlgKokoonpano(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, static_cast<int>(lParam));
      return TRUE;
    case WM_COMMAND:
      return Komento(dialogi, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
  }
  return FALSE;
}

// Opened without a competitor, so Alusta takes the class selected in the class list. The call
// returns when the dialog is closed.
void Avaa_Kokoonpano(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "KOKOONPANO", omistaja, DlgKokoonpano, static_cast<LPARAM>(-1));
}
