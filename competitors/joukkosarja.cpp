// Team forming: club teams made from the members of source classes. A team
// is a record of the team class; its members are tied to it by club or by
// team id, as the team class's team key says.
#include "competitors/joukkosarja.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjakoodilistat.h"
#include "classes/sarjataulukko.h"
#include "classes/valintadialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/seurat.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "results/joukkuetulokset.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tietokentat.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"

namespace {

// The two team keys that Aseta_Kohdistus stores in the class. Rakenna picks the first and writes a
// team id to the members it gathers; Seuroittain picks the second and leaves the members' ids
// alone, since the club name already ties them.
constexpr int KOHDISTUS_TUNNUKSELLA = 7;
constexpr int KOHDISTUS_SEURALLA = 10;
constexpr int JARJESTYS_TULOS = 7;
constexpr int JARJESTYS_NUMERO = 26;
// Row colours of both owner-drawn lists. Piirra looks at the team id alone, so a competitor tied
// to a team just by club, with id 0, is painted as free.
constexpr COLORREF JOUKKUEESSA = RGB(144, 238, 144);
constexpr COLORREF VAPAA = RGB(255, 250, 250);
// Team classes: not normal, relay team or combined classes.
constexpr int JOUKKUESARJAT =
    SUODATIN_EI_NORMAALEJA | SUODATIN_EI_VIESTIJOUKKUEITA | SUODATIN_EI_VIRTUAALISIA;

// State shared by all the helpers below while the dialog is open. Avaa and Valitse_Sarja set the
// team class, and the helpers index the class table with it unchecked, so it must be 1 or more
// before any of them runs. The row mode is set by Listaa_Joukkueet and reused by Listaa_Jasenet.
struct Tila {
  int sarja = 0;
  int tapa = 0;  // row mode of the team list
};
Tila tila;
Pisteasetusten_Avaaja pisteasetukset = nullptr;

// Returns the new total length, not the length added, so callers assign the result to their
// counter, while they add the result of sprintf to it. Mixing the two up would leave a gap or
// overwrite text.
int Lisaa_Kentta(char* teksti, int pituus, const char* kentta, int n) {
  return pituus + Kentta_Tekstiksi(teksti + pituus, kentta, n);
}

void Tila_Rivi(HWND d, const char* teksti) { SetDlgItemText(d, JS_TILA, teksti); }

// The field is read as unsigned with no error report: an empty field, letters or a minus sign all
// give 0, which callers take as "nothing typed".
int Luku(HWND d, int id) { return static_cast<int>(GetDlgItemInt(d, id, nullptr, FALSE)); }
// The control is written as unsigned, so -1 would show as 4294967295; negative values are raised
// to 0 first.
void Aseta_Luku(HWND d, int id, int luku) { SetDlgItemInt(d, id, static_cast<UINT>(std::max(luku, 0)), FALSE); }
// A team id is 16 bits: a larger one typed would land on some other team.
int Tunnuskentta(HWND d) {
  const int tunnus = Luku(d, JS_TUNNUS);
  return tunnus <= 0xFFFF ? tunnus : 0;
}
bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// With no selection the list box answers LB_ERR, -1, which goes on unchanged to Rivin_Kilpailija.
int Valittu_Rivi(HWND d, int lista) {
  return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0));
}
// Gives the number stored with the row: a competitor slot, or a class number when the list is
// JS_LAHDESARJAT. Slot 0 is a real slot, so "no row" has to be -1; callers hand that to
// Kaytossa_Oleva_Kilpailija and test for null.
int Rivin_Kilpailija(HWND d, int lista, int rivi) {
  if (rivi < 0) return -1;
  return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

// Looks through the records of every class, because a team and its members share the id while
// being in different classes. Id 0 would match any record without a team, so the caller rules it
// out first.
bool Tunnus_Kaytossa(int tunnus) {
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu; ++i)
    if (const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i); k != nullptr && k->TeamID == tunnus) return true;
  return false;
}

// Team ties go to the other PCs: the member's team id, the new team whole.
void Aseta_Tunnus(int karsina, int tunnus) {
  Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return;
  k->TeamID = static_cast<std::uint16_t>(tunnus);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(karsina, 107);
}
// Call this last, when the new record has its team id, club and any result: the record is sent as
// it stands at that moment, and a field filled in afterwards would need a message of its own.
void Uusi_Tietue_Valmis(int karsina) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
}

// A free bib of the team class from the wanted one on.
int Vapaa_Numero(int numero) {
  // Bibs are 16 bits signed: a larger one would wrap to a negative bib.
  if (numero < 1 || numero > 0x7FFF || Loytyyko_Numero(tila.sarja, numero))
    numero = Anna_Suurin_Numero(tila.sarja) + 1;
  // A wanted bib that is free is kept even when it is below the largest in use. If the largest is
  // 57, an empty field, a taken 12 and a typed 40000 all give 58.
  return numero;
}
// Steps upwards from the given bib and so fills gaps: with 5 and 6 taken and 7 free, 5 gives 7.
// The record that got the previous bib must already be in the class, or the same bib could be
// offered twice.
int Seuraava_Vapaa_Numero(int numero) {
  while (Loytyyko_Numero(tila.sarja, numero)) ++numero;
  return numero;
}

// One bit per class, set for the classes linked to the team class. The size rounds up with some
// spare: 100 classes would give 116 / 8 + 1 = 15 bytes, or 120 bits. The map is a snapshot, so
// take it after the links have been set.
std::vector<unsigned char> Lahdesarjat() {
  std::vector<unsigned char> bitit(static_cast<std::size_t>(MaximiSarjat + 16) / 8 + 1, 0);
  Hae_Liitetyt_Sarjat(tila.sarja, bitit.data());
  return bitit;
}

// The slot is stored at the index the list box reports, not at a running count, so it stays with
// its text wherever the box puts the row. A negative result means the row was not added; the
// listing loops stop there.
int Lisaa_Rivi(HWND d, int lista, const char* teksti, int karsina) {
  const LRESULT r = SendDlgItemMessage(d, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (r >= 0) SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(r), karsina);
  return static_cast<int>(r);
}

// Works for whichever row is selected, a team record or a member. Without a selection both fields
// keep what they had.
void Nayta_Valittu_Joukkue(HWND d) {
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(Rivin_Kilpailija(d, JS_JOUKKUEET, Valittu_Rivi(d, JS_JOUKKUEET)));
  if (k == nullptr) return;
  Aseta_Luku(d, JS_TUNNUS, k->TeamID);
  SetDlgItemText(d, JS_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
}

// The classes come from the rows of JS_LAHDESARJAT, not from the links in the class table, so that
// list has to be filled before this is called. Competitors are added class by class, in slot order
// within a class.
void Listaa_Kilpailijat(HWND d) {
  SendDlgItemMessage(d, JS_KILPAILIJAT, LB_RESETCONTENT, 0, 0);
  const int sarjoja = static_cast<int>(SendDlgItemMessage(d, JS_LAHDESARJAT, LB_GETCOUNT, 0, 0));
  const int varattu = Kilpailijoita_Varattu();
  for (int r = 0; r < sarjoja; ++r) {
    const int s = Rivin_Kilpailija(d, JS_LAHDESARJAT, r);
    for (int i = 0; i < varattu; ++i) {
      const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
      if (k == nullptr || k->ClassID != s) continue;
      char rivi[200];
      int n = Joukkuejasen_Rivi_Seuroittain(rivi, i, 1);
      // The row text takes at most 160 characters and the largest id adds 8, as in " (65535)", so
      // 200 is enough.
      if (k->TeamID != 0) std::snprintf(rivi + n, sizeof rivi - static_cast<std::size_t>(n), " (%d)", k->TeamID);
      if (Lisaa_Rivi(d, JS_KILPAILIJAT, rivi, i) < 0) return;
    }
  }
}

// The order matters here: the source classes are filled first because Listaa_Kilpailijat at the
// end reads them from the list, and the row mode is settled before the first team row is written.
void Listaa_Joukkueet(HWND d) {
  Tayta_Joukkueen_Lahdesarjat(static_cast<std::int16_t>(tila.sarja), d, JS_LAHDESARJAT);
  const bool yhteisaika = sarjat[tila.sarja].BestSeqFields_First == 105;
  CheckDlgButton(d, JS_YHTEISAIKA, yhteisaika ? BST_CHECKED : BST_UNCHECKED);
  tila.tapa = yhteisaika ? JOUKKUERIVI_TULOS : 0;
  SendDlgItemMessage(d, JS_JOUKKUEET, LB_RESETCONTENT, 0, 0);
  const int varattu = Kilpailijoita_Varattu();
  int joukkueita = 0;
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->ClassID != tila.sarja) continue;
    char rivi[200];
    Joukkuejasen_Rivi(rivi, i, tila.tapa);
    if (Lisaa_Rivi(d, JS_JOUKKUEET, rivi, i) < 0) break;
    ++joukkueita;
  }
  // Selecting a row from code sends no LBN_SELCHANGE, so the id and name fields have to be filled
  // by a direct call. With no teams or several, nothing is selected and the name is emptied, but
  // the id field is left as it was.
  if (joukkueita == 1) {
    SendDlgItemMessage(d, JS_JOUKKUEET, LB_SETCURSEL, 0, 0);
    Nayta_Valittu_Joukkue(d);
  } else {
    SetDlgItemText(d, JS_NIMI, "");
  }
  Listaa_Kilpailijat(d);
}

// Matches by team id over all classes, so the team's own record is listed among its members. That
// record is recognised by being in the team class; it gets the selection and its name goes to the
// name field. Id 0 lists every record without a team.
void Listaa_Jasenet(HWND d, int tunnus) {
  Aseta_Luku(d, JS_TUNNUS, tunnus);
  SendDlgItemMessage(d, JS_JOUKKUEET, LB_RESETCONTENT, 0, 0);
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || k->TeamID != tunnus) continue;
    char rivi[200];
    Joukkuejasen_Rivi(rivi, i, tila.tapa);
    const int r = Lisaa_Rivi(d, JS_JOUKKUEET, rivi, i);
    if (r < 0) break;
    if (k->ClassID == tila.sarja) {
      SendDlgItemMessage(d, JS_JOUKKUEET, LB_SETCURSEL, static_cast<WPARAM>(r), 0);
      SetDlgItemText(d, JS_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
    }
  }
}

void Nayta_Jasenet(HWND d) {
  int rivi = Valittu_Rivi(d, JS_JOUKKUEET);
  // A list with a single row needs no selection: that row is taken.
  if (rivi < 0 && SendDlgItemMessage(d, JS_JOUKKUEET, LB_GETCOUNT, 0, 0) == 1) rivi = 0;
  if (rivi < 0) {
    Tila_Rivi(d, "Valitse jokin joukkue");
    return;
  }
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(Rivin_Kilpailija(d, JS_JOUKKUEET, rivi));
  const int tunnus = k != nullptr ? k->TeamID : 0;
  // Id 0 would bring up everyone without a team, which can be a very long list, so the operator is
  // asked first.
  if (tunnus == 0 && MessageBox(d, "JoukkueID puuttuu", "Listataanko kaikki", MB_YESNO) != IDYES) return;
  Listaa_Jasenet(d, tunnus);
  Tila_Rivi(d, "Joukkue listattu.");
}

// A competitor already in another team moves only when the operator says so.
bool Saako_Vaihtaa(HWND d, const Kilpailija& k) {
  return k.TeamID == 0 || MessageBox(d, "Vaihdetaanko", "JoukkueID on jo", MB_YESNO) == IDYES;
}

// Puts the selected competitor into the team of the selected row. That row may be the team record
// or one of its members, since just its team id is used. All checks and the question come before
// the first change, so leaving early changes no record.
void Lisaa_Valittu(HWND d) {
  const int kr = Valittu_Rivi(d, JS_KILPAILIJAT);
  const int karsina = Rivin_Kilpailija(d, JS_KILPAILIJAT, kr);
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    Tila_Rivi(d, "Valitse ensin kilpailija");
    return;
  }
  const int jr = Valittu_Rivi(d, JS_JOUKKUEET);
  if (jr < 0) {
    Tila_Rivi(d, "Valitse joukkue, johon lisätään");
    return;
  }
  const Kilpailija* joukkue = Kaytossa_Oleva_Kilpailija(Rivin_Kilpailija(d, JS_JOUKKUEET, jr));
  // Team id 0 would tie the competitor to every record without a team.
  if (joukkue == nullptr || joukkue->TeamID == 0) {
    Tila_Rivi(d, "Joukkuenumero nollaa !");
    return;
  }
  const int tunnus = joukkue->TeamID;
  Aseta_Luku(d, JS_TUNNUS, tunnus);
  if (k->TeamID == tunnus) {
    Tila_Rivi(d, "Kuuluu jo tähän joukkueeseen");
    return;
  }
  if (!Saako_Vaihtaa(d, *k)) return;
  // The row leaves the free list at once, but the team list is not refilled; the new member shows
  // there after the next listing. Listaa_Kilpailijat would bring the competitor back with the team
  // id in brackets.
  SendDlgItemMessage(d, JS_KILPAILIJAT, LB_DELETESTRING, static_cast<WPARAM>(kr), 0);
  Aseta_Tunnus(karsina, tunnus);
  Tila_Rivi(d, "Lisätty.");
}

void Aloita_Uusi(HWND d) {
  const int kr = Valittu_Rivi(d, JS_KILPAILIJAT);
  const int karsina = Rivin_Kilpailija(d, JS_KILPAILIJAT, kr);
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    MessageBox(d, "Valitse ensin kilpailija", "Info", MB_OK);
    return;
  }
  if (!Saako_Vaihtaa(d, *k)) return;
  const int numero = Vapaa_Numero(Luku(d, JS_NUMERO));
  // The bib is at least 1 here, so taking one off cannot wrap: bib 12 starts the id search from
  // 11. An answer of 0 means no id could be given, and the operation stops before a record is
  // created.
  const int tunnus = Seuraava_Joukkuetunnus(static_cast<std::uint16_t>(numero - 1), Kilpailijoita_Varattu());
  if (tunnus == 0) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    return;
  }
  std::string nimi = Ruudun_Teksti(d, JS_NIMI).substr(0, 36);
  // A name shorter than two characters counts as not given, so an empty field or a lone "A" names
  // the team after the competitor's club.
  if (nimi.size() < 2) nimi = Kentan_Teksti(k->Clubname, sizeof k->Clubname);
  const int t = Lisaa_Kilpailija(tila.sarja, numero, nimi.c_str(), 0);
  if (t < 0) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    return;
  }
  Kilpailija* uusi = kilpailijat[t];
  // The competitor is looked up again by slot, so nothing here depends on the old pointer still
  // being good after a record was added.
  k = Kaytossa_Oleva_Kilpailija(karsina);
  uusi->TeamID = static_cast<std::uint16_t>(tunnus);
  std::memcpy(uusi->Clubname, k->Clubname, sizeof uusi->Clubname);
  Uusi_Tietue_Valmis(t);
  Aseta_Tunnus(karsina, tunnus);
  Listaa_Jasenet(d, tunnus);
  // Listaa_Jasenet refills the team list and leaves this one alone, so the row index taken at the
  // start still points at the same competitor.
  SendDlgItemMessage(d, JS_KILPAILIJAT, LB_DELETESTRING, static_cast<WPARAM>(kr), 0);
  Aseta_Luku(d, JS_NUMERO, Seuraava_Vapaa_Numero(numero + 1));
}

void Korjaa_Valittua(HWND d) {
  const int karsina = Rivin_Kilpailija(d, JS_JOUKKUEET, Valittu_Rivi(d, JS_JOUKKUEET));
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    MessageBox(d, "Valitse joukkue, jota korjataan", "Info", MB_OK);
    return;
  }
  // Only the team's own record is given an id here; a member row stays as it is.
  if (k->TeamID == 0 && k->ClassID == tila.sarja) {
    // The typed id comes first; an empty field or one above 65535 gives 0 and a new id is fetched
    // instead. The id is stored before the card opens, so the card shows a record that already has
    // it.
    int tunnus = Tunnuskentta(d);
    if (tunnus == 0) tunnus = Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu());
    if (tunnus == 0) {
      MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
      return;
    }
    Aseta_Tunnus(karsina, tunnus);
  }
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  Listaa_Joukkueet(d);
}

void Poista_Jasenyys(HWND d) {
  const int karsina = Rivin_Kilpailija(d, JS_JOUKKUEET, Valittu_Rivi(d, JS_JOUKKUEET));
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) {
    MessageBox(d, "Valitse ensin kilpailija", "Info", MB_OK);
    return;
  }
  // A record of a team class is refused here; the operator has to pick a member's row.
  if (Sarjan_Tyyppi(sarjat[k->ClassID]) == SARJATYYPPI_JOUKKUE) {
    Tila_Rivi(d, "Joukkuetta ei poisteta, vain jäsenyys");
    return;
  }
  // The id is copied because the loop also zeroes the id of the selected record: comparing against
  // k->TeamID would start matching records without a team halfway through.
  const int tunnus = k->TeamID;
  if (tunnus == 0) return;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu; ++i)
    if (const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i); j != nullptr && j->TeamID == tunnus) Aseta_Tunnus(i, 0);
  Listaa_Jasenet(d, tunnus);
  Tila_Rivi(d, "Jäsenyys poistettu.");
  Listaa_Kilpailijat(d);
}

// A source-class link the other PCs must know too.
void Summasarja_Muuttui(int sarja) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_SUMCLASS);
}

// The slot list and the number handed back are dropped. The listings read the points and times
// from the competitor records afterwards, so call this before listing.
void Laske_Tulokset() {
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi) + 2);
  int suurin = 0;
  Laske_Sarjan_Joukkuetulokset(tila.sarja, lista.data(), &suurin);
}

void Joukkuetulos(HWND d) {
  Laske_Tulokset();
  const int tunnus = Luku(d, JS_TUNNUS);
  if (tunnus >= 1)
    Listaa_Jasenet(d, tunnus);
  else
    Listaa_Joukkueet(d);
}

// The link is held as the team class's Cluniqid, not its class number; the two must not be mixed
// when comparing or setting SumClass. The team class is never its own source.
bool Lahdesarja(int s) {
  return s != tila.sarja && !Sarja_Rajattu(sarjat[s]) && sarjat[s].SumClass == sarjat[tila.sarja].Cluniqid;
}

void Maarita_Yksitellen(HWND d) {
  const int n = Sarjojen_Maara();
  // The list goes into the dialog with the current source classes and comes back with the chosen
  // ones. It starts as zeros and has two places more than there are classes, so an end mark
  // remains even if all are chosen.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(n) + 2, 0);
  std::size_t m = 0;
  for (int s = 1; s <= n; ++s)
    if (Sarja_Kaytossa(s) && Lahdesarja(s)) valitut[m++] = static_cast<std::int16_t>(s);
  // From 100 classes on the choice is made in a list instead of tick boxes: 99 still uses the
  // boxes.
  const bool listaan = n >= 100;
  const INT_PTR r = DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", d,
                                   listaan ? DlgValintaListaan : DlgValintaBoxit,
                                   reinterpret_cast<LPARAM>(valitut.data()));
  // Accepting with nothing ticked gives 0 too, like the close box: only an
  // accept writes the end mark first.
  if (r < 0 || (r == 0 && valitut[0] != SVALINTA_LOPPU)) return;
  const std::uint16_t id = sarjat[tila.sarja].Cluniqid;
  // The links are remembered because all of them are cleared and then set again. A class that
  // stays chosen goes from the id to 0 and back, and comparing with the old value keeps it from
  // being reported as changed.
  std::vector<std::uint16_t> ennen(static_cast<std::size_t>(n) + 1, 0);
  for (int s = 1; s <= n; ++s) {
    if (!Sarja_Kelpaa(s)) continue;
    ennen[static_cast<std::size_t>(s)] = sarjat[s].SumClass;
    if (!Sarja_Rajattu(sarjat[s]) && sarjat[s].SumClass == id) sarjat[s].SumClass = 0;
  }
  // Reading stops at the first entry that is 0 or negative. The team class is skipped even if
  // chosen, so that it cannot be linked to itself.
  for (std::size_t i = 0; i < valitut.size() && valitut[i] > 0; ++i)
    if (valitut[i] != tila.sarja && Sarja_Kelpaa(valitut[i])) sarjat[valitut[i]].SumClass = id;
  for (int s = 1; s <= n; ++s)
    if (Sarja_Kelpaa(s) && sarjat[s].SumClass != ennen[static_cast<std::size_t>(s)]) Summasarja_Muuttui(s);
  ++muutoslaskuri;
  Tayta_Joukkueen_Lahdesarjat(static_cast<std::int16_t>(tila.sarja), d, JS_LAHDESARJAT);
  Listaa_Kilpailijat(d);
}

// Compares at most the first three characters, ignoring case, and stops early when both texts end:
// "F" equals "f", but "F" and "Fr" differ at the second character. The unsigned casts are needed
// because tolower is undefined for negative characters.
bool Sama_Tapa(const Sarja& a, const Sarja& b) {
  for (int i = 0; i < 3; ++i) {
    const auto x = static_cast<unsigned char>(a.Technique[i]);
    const auto y = static_cast<unsigned char>(b.Technique[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
    if (x == 0) break;
  }
  return true;
}

void Maarita_Rajauksilla(HWND d) {
  SendDlgItemMessage(d, JS_LAHDESARJAT, LB_RESETCONTENT, 0, 0);
  const Sarja& j = sarjat[tila.sarja];
  const std::uint32_t sukupuoli = SARJA_A_MIEHET | SARJA_A_NAISET;
  const int n = Sarjojen_Maara();
  for (int s = 1; s <= n; ++s) {
    if (s == tila.sarja || !Sarja_Kaytossa(s)) continue;
    Sarja& l = sarjat[s];
    if (Sarja_Rajattu(l) || Sarjan_Tyyppi(l) == SARJATYYPPI_KOKONAISTULOS) continue;
    // Each ticked limit narrows the choice and an unticked one is ignored; with none ticked, all
    // classes that got this far are linked. The two sex flags are compared together, so a class
    // with both set does not match one with just one of them.
    if (Valittu(d, JS_SAMA_MATKA) && l.Distance != j.Distance) continue;
    if (Valittu(d, JS_SAMA_SUKUPUOLI) && (l.LiputA & sukupuoli) != (j.LiputA & sukupuoli)) continue;
    if (Valittu(d, JS_SAMA_TAPA) && !Sama_Tapa(l, j)) continue;
    // A class already linked is listed but not reported again, so repeating the command sends
    // nothing new.
    if (l.SumClass != j.Cluniqid) {
      l.SumClass = j.Cluniqid;
      Summasarja_Muuttui(s);
    }
    Lisaa_Rivi(d, JS_LAHDESARJAT, Kentan_Teksti(l.Class, sizeof l.Class).c_str(), s);
  }
  ++muutoslaskuri;
  Listaa_Kilpailijat(d);
}

// Old teams go unless the operator says No; their removal asks again.
void Poista_Vanhat_Joukkueet(HWND d) {
  const int varattu = Kilpailijoita_Varattu();
  bool on = false;
  for (int i = 0; i < varattu && !on; ++i)
    if (const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i); k != nullptr && k->ClassID == tila.sarja) on = true;
  if (on && MessageBox(d, "Poistetaanko vanhat joukkueet", "Sarjassa on jo joukkueita", MB_YESNO) != IDNO)
    Poista_Sarjan_Kilpailijat(tila.sarja, 1, tietueiden_jako ? 1u : 0u);
}

// The key travels in the class's flag words; the other PCs tie members the same way.
void Aseta_Kohdistus(int kohdistus) {
  Sarja& s = sarjat[tila.sarja];
  const std::uint32_t ennen = s.LiputB;
  // The other bits of the word are kept. The key is not masked after the shift, so it has to fit
  // the field: 10 is binary 1010 and needs four bits.
  s.LiputB = (s.LiputB & ~SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI) |
             (static_cast<std::uint32_t>(kohdistus) << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO);
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, tila.sarja);
  if (s.LiputB != ennen)
    Sarjan_Kentta_Muuttui(tila.sarja, SARJAKENTTA_STATUS);
  else
    ++muutoslaskuri;
}

// Slot lists of the club runs, with room for every competitor and the end mark.
std::vector<std::int16_t> Karsinalista() { return std::vector<std::int16_t>(static_cast<std::size_t>(Maximi) + 2, -1); }

// Gives one competitor slot to stand for each club found in the source classes, and their number.
// Callers use the slot just to read the club name; the three tick boxes decide who may count.
int Ehdokkaat(HWND d, const std::vector<unsigned char>& bitit, std::vector<std::int16_t>& ehdokkaat) {
  ehdokkaat = Karsinalista();
  return Seurojen_Edustajat_Sarjoista(ehdokkaat.data(), bitit.data(), Valittu(d, JS_ILMAN_TULOSTA),
                                      Valittu(d, JS_YKSIOSAISET), Valittu(d, JS_SEURA_PAKOLLINEN));
}

// A team record of the class named after the club; -1 after "Ei enää tilaa".
int Lisaa_Seuran_Joukkue(HWND d, int numero, const char* seura, const char* nimi) {
  const int t = Lisaa_Kilpailija(tila.sarja, numero, nimi, 0);
  if (t < 0) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    return -1;
  }
  // The whole fixed-size field is copied, so the club passed in must be a buffer of that full
  // size, not a shorter string.
  std::memcpy(kilpailijat[t]->Clubname, seura, sizeof kilpailijat[t]->Clubname);
  return t;
}

// Makes one team for each club. Old teams go first, so that their bibs are free when the first bib
// is chosen, and the key is set before any result is calculated. If room runs out the loop ends,
// and the teams made so far stay and are listed.
void Seuroittain(HWND d) {
  Poista_Vanhat_Joukkueet(d);
  Aseta_Kohdistus(KOHDISTUS_SEURALLA);
  int numero = Vapaa_Numero(Luku(d, JS_NUMERO));
  const std::vector<unsigned char> bitit = Lahdesarjat();
  std::vector<std::int16_t> ehdokkaat;
  const int n = Ehdokkaat(d, bitit, ehdokkaat);
  std::vector<std::int16_t> jasenet = Karsinalista();
  for (int e = 0; e < n; ++e) {
    char seura[sizeof Kilpailija::Clubname];
    std::memcpy(seura, kilpailijat[ehdokkaat[static_cast<std::size_t>(e)]]->Clubname, sizeof seura);
    const std::string nimi = Kentan_Teksti(seura, sizeof seura);
    const int t = Lisaa_Seuran_Joukkue(d, numero, seura, nimi.c_str());
    if (t < 0) break;
    numero = Seuraava_Vapaa_Numero(numero + 1);
    Aseta_Luku(d, JS_NUMERO, numero);
    // The result is calculated before the record is reported as ready, so the other PCs get it
    // with the result in place. The member list is needed just as working space.
    Laske_Joukkueen_Tulos(t, jasenet.data());
    Uusi_Tietue_Valmis(t);
  }
  Listaa_Joukkueet(d);
}

// Splits each club's competitors into teams tied by team id. Everything read from the dialog, the
// source classes and the candidates is settled before the first team is made; a bib and an id are
// then drawn for each team in turn.
void Rakenna(HWND d) {
  Poista_Vanhat_Joukkueet(d);
  Aseta_Kohdistus(KOHDISTUS_TUNNUKSELLA);
  int numero = Vapaa_Numero(Luku(d, JS_NUMERO));
  const int koko = Luku(d, JS_KOKO);
  const bool yksi = Valittu(d, JS_YKSI_PER_SEURA);
  const std::vector<unsigned char> bitit = Lahdesarjat();
  std::vector<std::int16_t> ehdokkaat;
  const int n = Ehdokkaat(d, bitit, ehdokkaat);
  // A team id some record already has would merge the new team into it.
  int tunnus = Tunnuskentta(d);
  if (tunnus == 0 || Tunnus_Kaytossa(tunnus)) tunnus = Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu());
  std::vector<std::int16_t> jasenet = Karsinalista();
  bool taynna = false;
  for (int e = 0; e < n && !taynna; ++e) {
    char seura[sizeof Kilpailija::Clubname];
    std::memcpy(seura, kilpailijat[ehdokkaat[static_cast<std::size_t>(e)]]->Clubname, sizeof seura);
    const int jasenia = Keraa_Seuran_Kilpailijat_Sarjoista(jasenet.data(), seura, bitit.data(), JARJESTYS_TULOS,
                                                           Valittu(d, JS_ILMAN_TULOSTA));
    // Size 0 means the whole club makes one team. A club with fewer members than the size is
    // passed over, and the check for less than 1 also stops an empty club from looping forever
    // with a step of 0.
    const int koko_nyt = koko > 0 ? koko : jasenia;
    if (koko_nyt < 1 || jasenia < koko_nyt) continue;
    const std::string kerho = Kentan_Teksti(seura, sizeof seura);
    // Takes consecutive slices of the gathered list. Seven members and size 3 give slices from 0
    // and 3; at 6 just one is left, so the loop ends and that competitor gets no team here. The
    // teams are named with the club and 1, 2 and so on.
    for (int alku = 0, jarjestys = 1; jasenia - alku >= koko_nyt; alku += koko_nyt, ++jarjestys) {
      std::string nimi = kerho;
      if (!yksi) nimi += " " + std::to_string(jarjestys);
      nimi = nimi.substr(0, sizeof Kilpailija::Name);
      // Checked before the record is added, so running out of ids leaves no team record without
      // one.
      if (tunnus == 0) {
        MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
        taynna = true;
        break;
      }
      const int t = Lisaa_Seuran_Joukkue(d, numero, seura, nimi.c_str());
      if (t < 0) {
        taynna = true;
        break;
      }
      kilpailijat[t]->TeamID = static_cast<std::uint16_t>(tunnus);
      Uusi_Tietue_Valmis(t);
      // Ids from an earlier team are overwritten without a question, unlike when a single
      // competitor is added by hand.
      for (int j = alku; j < alku + koko_nyt; ++j) Aseta_Tunnus(jasenet[static_cast<std::size_t>(j)], tunnus);
      numero = Seuraava_Vapaa_Numero(numero + 1);
      Aseta_Luku(d, JS_NUMERO, numero);
      // The search goes on from the id just used, after the team and its members have been given
      // it. A 0 here is caught at the start of the next team.
      tunnus = Seuraava_Joukkuetunnus(static_cast<std::uint16_t>(tunnus), Kilpailijoita_Varattu());
      if (yksi) break;
    }
  }
  // Calculated once at the end, when all members have their ids.
  Laske_Tulokset();
  Listaa_Joukkueet(d);
}

void Valitse_Sarja(HWND d) {
  const int s = Valitun_Kohteen_Data(GetDlgItem(d, JS_SARJA));
  if (s < 1) return;
  tila.sarja = s;
  Listaa_Joukkueet(d);
}

// Fills the dialog and returns false when there is no team class to choose, in which case the
// dialog procedure closes it at once.
bool Avaa(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  listausjarjestys = JARJESTYS_NUMERO;
  CheckDlgButton(d, JS_SEURA_PAKOLLINEN, BST_CHECKED);
  // The class last used is proposed only if it passes the team class filter; otherwise -1 goes in
  // as the choice.
  const int nykyinen = Sarja_Suodattimessa(viimeisin_sarja, JOUKKUESARJAT, nullptr) ? viimeisin_sarja : -1;
  if (Tayta_Sarjavalinta(GetDlgItem(d, JS_SARJA), nykyinen, JOUKKUESARJAT, nullptr) < 1) return false;
  tila = Tila{};
  tila.sarja = Valitun_Kohteen_Data(GetDlgItem(d, JS_SARJA));
  if (tila.sarja < 1) return false;
  const Sarja& s = sarjat[tila.sarja];
  Tayta_Joukkueen_Lahdesarjat(static_cast<std::int16_t>(tila.sarja), d, JS_LAHDESARJAT);
  // The class's own team size comes first. A class with 0 uses the size saved by the last accepted
  // dialog, or 2 if none has been saved.
  const int koko = s.Teamsize != 0 ? s.Teamsize : static_cast<int>(GetPrivateProfileInt("Pisteet", "Joukkue", 2, ini_polku));
  Aseta_Luku(d, JS_KOKO, koko);
  Aseta_Luku(d, JS_NUMERO, Anna_Suurin_Numero(tila.sarja) + 1);
  // One finished class anywhere in the competition is enough to tick the box, apart from the two
  // class types left out below; it need not be a source of this team class.
  bool valmis = false;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i)) continue;
    const int tyyppi = Sarjan_Tyyppi(sarjat[i]);
    if (tyyppi != SARJATYYPPI_MIEHISTO && tyyppi != SARJATYYPPI_VIRTUAALI && (sarjat[i].LiputA & SARJA_A_VALMIS))
      valmis = true;
  }
  CheckDlgButton(d, JS_ILMAN_TULOSTA, valmis ? BST_CHECKED : BST_UNCHECKED);
  Listaa_Joukkueet(d);
  return true;
}

// All ways of closing the dialog come through here, so the class table is checked before the
// window ends, also on cancel and when opening fails.
void Sulje(HWND d, int tulos) {
  Tarkista_Sarjataulukko();
  EndDialog(d, tulos);
}

void Piirra(const DRAWITEMSTRUCT& p) {
  // An empty list box sends this index just to have its focus drawn; there is no row and no usable
  // item data.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(static_cast<int>(p.itemData));
  COLORREF tausta = k != nullptr && k->TeamID != 0 ? JOUKKUEESSA : VAPAA;
  COLORREF vari = RGB(0, 0, 0);
  if (p.itemState & ODS_SELECTED) {
    tausta = valintavari;
    vari = RGB(255, 255, 255);
  }
  Piirra_Listaruudun_Rivi(p, tausta, vari, nullptr, 0, nullptr);
}

// List boxes and the combo also report focus changes and the like with the same id, so the
// notification is checked for them and the rest is swallowed. The buttons act on any notification.
INT_PTR Komento(HWND d, int id, int ilmoitus) {
  switch (id) {
    case JS_SARJA:
      if (ilmoitus == CBN_SELCHANGE) Valitse_Sarja(d);
      return TRUE;
    case JS_JOUKKUEET:
      if (ilmoitus == LBN_SELCHANGE) {
        Nayta_Valittu_Joukkue(d);
      } else if (ilmoitus == LBN_DBLCLK) {
        const int k = Rivin_Kilpailija(d, JS_JOUKKUEET, Valittu_Rivi(d, JS_JOUKKUEET));
        if (Kaytossa_Oleva_Kilpailija(k) != nullptr) {
          Avaa_Urheilijakortti(d, k, 0, 0);
          Listaa_Joukkueet(d);
        }
      }
      return TRUE;
    case JS_KILPAILIJAT:
      if (ilmoitus == LBN_DBLCLK) Lisaa_Valittu(d);
      return TRUE;
    case JS_LISTAA_JOUKKUEET: Listaa_Joukkueet(d); return TRUE;
    case JS_LISTAA_KILPAILIJAT: Listaa_Kilpailijat(d); return TRUE;
    case JS_NAYTA_JASENET: Nayta_Jasenet(d); return TRUE;
    case JS_LISAA: Lisaa_Valittu(d); return TRUE;
    case JS_UUSI: Aloita_Uusi(d); return TRUE;
    case JS_KORJAA: Korjaa_Valittua(d); return TRUE;
    case JS_POISTA_JASENYYS: Poista_Jasenyys(d); return TRUE;
    case JS_JOUKKUETULOS: Joukkuetulos(d); return TRUE;
    case JS_YKSITELLEN: Maarita_Yksitellen(d); return TRUE;
    case JS_RAJAUKSILLA: Maarita_Rajauksilla(d); return TRUE;
    case JS_SEUROITTAIN: Seuroittain(d); return TRUE;
    case JS_RAKENNA: Rakenna(d); return TRUE;
    case JS_PISTEET:
      if (pisteasetukset != nullptr) pisteasetukset(d);
      return TRUE;
    // Accepting saves just the team size as the default for later; the team changes were made when
    // their buttons were pressed, so cancelling does not undo them.
    case IDOK: {
      char koko[16];
      std::snprintf(koko, sizeof koko, "%d", Luku(d, JS_KOKO));
      WritePrivateProfileString("Pisteet", "Joukkue", koko, ini_polku);
      Sulje(d, IDOK);
      return TRUE;
    }
    case IDCANCEL: Sulje(d, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void Rekisteroi_Pisteasetusten_Avaaja(Pisteasetusten_Avaaja avaaja) { pisteasetukset = avaaja; }

int Joukkuejasen_Rivi(char* teksti, int karsina, int tapa) {
  teksti[0] = '\0';
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return 0;
  const Sarja& s = sarjat[k->ClassID];
  int n = Lisaa_Kentta(teksti, 0, s.Class, sizeof s.Class);
  n += std::sprintf(teksti + n, " %3d ", k->Bib);
  n = Lisaa_Kentta(teksti, n, k->Name, sizeof k->Name);
  n += std::sprintf(teksti + n, "; ");
  n = Lisaa_Kentta(teksti, n, k->Clubname, sizeof k->Clubname);
  n += std::sprintf(teksti + n, "; ");
  // The time mode comes before the points. Otherwise a team record shows Points, whole or not by
  // its class's flag, while a member shows Rankpoints by the common setting. Whole numbers are
  // cut, not rounded: 12.75 becomes 12.
  if (tapa == JOUKKUERIVI_TULOS) {
    char aika[40];
    Aika_Tekstiksi_Kaksoispistein(aika, k->Totaltime, Tarkkuus);
    n += std::sprintf(teksti + n, "%s", aika);
  } else if (Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE) {
    if (s.LiputA & SARJA_A_KOKONAISLUVUT)
      n += std::sprintf(teksti + n, "%d", static_cast<int>(k->Points));
    else
      n += std::sprintf(teksti + n, "%.2f", static_cast<double>(k->Points));
  } else if (Pisteetkokonaislukuina) {
    n += std::sprintf(teksti + n, "%d", static_cast<int>(k->Rankpoints));
  } else {
    n += std::sprintf(teksti + n, "%.2f", static_cast<double>(k->Rankpoints));
  }
  return n;
}

int Joukkuejasen_Rivi_Seuroittain(char* teksti, int karsina, int tulos) {
  teksti[0] = '\0';
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return 0;
  const Sarja& s = sarjat[k->ClassID];
  int n = Lisaa_Kentta(teksti, 0, k->Clubname, sizeof k->Clubname);
  n += std::sprintf(teksti + n, "; ");
  // With `tulos` 0 the column is left out together with its separator. Otherwise a record flagged
  // as having no final result shows its status text, a time below 1 shows dashes, and the rest
  // show the time.
  if (tulos) {
    if (!(k->Flags & TILA_EI_LOPPUTULOSTA)) {
      if (k->Totaltime < 1) {
        n += std::sprintf(teksti + n, "  ---  ");
      } else {
        char aika[40];
        Aika_Tekstiksi_Kaksoispistein(aika, k->Totaltime, Tarkkuus);
        n += std::sprintf(teksti + n, "%s", aika);
      }
    } else {
      char tila_teksti[8];
      Tila_Tekstiksi(karsina, tila_teksti);
      n += std::sprintf(teksti + n, "%s", tila_teksti);
    }
    n += std::sprintf(teksti + n, "; ");
  }
  n = Lisaa_Kentta(teksti, n, k->Name, sizeof k->Name);
  n += std::sprintf(teksti + n, "; ");
  n = Lisaa_Kentta(teksti, n, s.Class, sizeof s.Class);
  n += std::sprintf(teksti + n, "; %3d ", k->Bib);
  return n;
}

INT_PTR DlgJoukkosarja(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      if (!Avaa(dialogi)) Sulje(dialogi, IDCANCEL);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the two lists whose item data is a competitor slot are drawn here; Piirra would
      // misread the data of any other control.
      if (p == nullptr || p->CtlType != ODT_LISTBOX || (p->CtlID != JS_KILPAILIJAT && p->CtlID != JS_JOUKKUEET))
        return FALSE;
      Piirra(*p);
      return TRUE;
    }
    case WM_COMMAND:
      return Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
    case WM_CLOSE:
      Sulje(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
