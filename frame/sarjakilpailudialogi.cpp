/*
 * Runs a modal dialog that keeps series of races in the settings file and computes their combined
 * results into the race in memory. An identifier names a settings section: Lataa_Sarja fills the
 * part-race list and the counting rules from it, and list edits are written back at once through
 * Tallenna_Osakisat. Laske reads the listed files, clears the competitors' own times and stores
 * totals, after which the print and HTML buttons open. Positions in the list number the part
 * results, so an edit of the list discards a computation through Unohda_Laskenta.
 */
#include "frame/sarjakilpailudialogi.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/asetusarkki.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/sarjakisa_html.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lajiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "timing/aikalista.h"

namespace {

constexpr char KISA_VAIHTUI[] = "Kisa vaihtui, tarkista laskentasäännöt";
// The destination argument that Tulosta gives Tulosta_Listarivi for the lines it prints itself.
constexpr int TULOSTE_KIRJOITTIMELLE = -1;
// Laske sets this on the classes in use when the minimum equals the number of part races.
constexpr std::uint32_t SARJA_C_BITTI_23 = 1u << 23;
// Status bits a computed total starts from: no result, and the four above it.
constexpr std::uint32_t NOLLATTAVAT_TILAT = (1u << 0) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7);

// While the dialog lives.
bool laskettu = false;                 // totals computed: part results exist
bool suljettu = false;                 // ended: what the controls report while they go is not acted on
std::vector<std::int16_t> valitut;     // class choice of the outputs, ended by -1
int otettavien_minimi = 1;             // the minimum last used with "Tuloksiin otetaan"

// Reads at most 511 characters, since one byte is kept for the end mark; a longer text comes back
// cut.
std::string Teksti(HWND d, int id) {
  char t[512] = {};
  GetDlgItemText(d, id, t, sizeof t);
  return t;
}

std::string Tunniste(HWND d) { return Teksti(d, SK_TUNNISTE); }

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, SK_TILA, teksti); }

void Loki(HWND d, const std::string& rivi) {
  SendDlgItemMessage(d, SARJAKISAN_VIESTILISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
}

// The identifier when long enough; else the operator is told why not.
bool Tunniste_Kelpaa(HWND d, std::string& tunniste) {
  // Filled in before the check, so the caller has the typed text even when the answer is false.
  tunniste = Tunniste(d);
  return Sarjakisan_Tunniste_Kelpaa(d, tunniste.c_str());
}

int Osakisoja(HWND d) { return static_cast<int>(SendDlgItemMessage(d, SK_OSAKISAT, LB_GETCOUNT, 0, 0)); }

// The path of a list item: the text before "; (".
std::string Osakisan_Polku(HWND d, int i) {
  std::string polku = Listaruudun_Teksti(d, SK_OSAKISAT, i);
  // The first "; (" ends the path: "a.dat; (120/14) Viesti" gives "a.dat". The relay mark stands
  // after the counts, so its two spellings make no difference here. A row without the separator is
  // taken whole.
  const std::size_t loppu = polku.find("; (");
  return loppu == std::string::npos ? polku : polku.substr(0, loppu);
}

// The list box itself is the store of the part races: paths are parsed back out of its rows, in
// the order that also numbers the part results.
std::vector<std::string> Osakisojen_Polut(HWND d) {
  std::vector<std::string> polut;
  for (int i = 0; i < Osakisoja(d); ++i) polut.push_back(Osakisan_Polku(d, i));
  return polut;
}

// The list item of a part race: the path, "; (competitors/classes)" and the
// relay mark (after a blank or directly).
std::string Osakisan_Rivi(const std::string& polku, int urheilijoita, int sarjoja, int viesti, const char* viestimerkki) {
  char maarat[48];
  // Osakisan_Polku searches for the opening characters of this format to find the path again, so
  // the two must change together.
  std::snprintf(maarat, sizeof maarat, "; (%d/%d)", urheilijoita, sarjoja);
  return polku + maarat + (viesti ? viestimerkki : "");
}

// Clearing the combo empties its edit box too, so a caller that wants to keep the identifier must
// write it back, as Lisaa_Tunnus does.
void Tayta_Tunnisteet(HWND d) {
  SendDlgItemMessage(d, SK_TUNNISTE, CB_RESETCONTENT, 0, 0);
  for (const std::string& nimi : Osion_Avaimet("Sarjakisa_tunnisteet", ini_polku))
    SendDlgItemMessage(d, SK_TUNNISTE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi.c_str()));
}

// Rebuilds the whole list from the point scale in force, so it has to run again after a change of
// sarjakisan_pistejako or of the table.
void Nayta_Pisteet(HWND d) {
  SendDlgItemMessage(d, SK_PISTELISTA, LB_RESETCONTENT, 0, 0);
  char rivi[32];
  const auto lisaa = [&](int sija, int pisteet) {
    std::snprintf(rivi, sizeof rivi, "%d. = %d,", sija, pisteet);
    SendDlgItemMessage(d, SK_PISTELISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  };
  // 3 and 10 select the two computed scales, whose lists stop at places 50 and 30; other values
  // show the editable table.
  if (sarjakisan_pistejako == 3) {
    for (int s = 1; s <= 50; ++s) lisaa(s, Sijapisteet_100_50(s));
  } else if (sarjakisan_pistejako == 10) {
    for (int s = 1; s <= 30; ++s) lisaa(s, Sijapisteet_100_30(s));
  } else {
    // Jako starts at zero for place 1, so place 52 is read from Jako[51]. Places worth nothing are
    // left out, which can leave gaps in the places shown.
    for (int s = 1; s <= 52; ++s)
      if (pisteasetukset.Jako[s - 1] != 0) lisaa(s, pisteasetukset.Jako[s - 1]);
  }
}

// The counting choice: 0 best only, 1 a number of results, 2 all.
int Luonne(HWND d) {
  // With neither of these two buttons checked the answer is 0, so a dialog without a choice counts
  // the best result only.
  if (IsDlgButtonChecked(d, SK_LUONNE_OTETAAN) == BST_CHECKED) return 1;
  if (IsDlgButtonChecked(d, SK_LUONNE_KAIKKI) == BST_CHECKED) return 2;
  return 0;
}

// Adds the choice to the first button's number, so the three buttons must stay consecutive: 2
// gives 1440 + 2 = 1442. The choice must be 0 to 2. The field for the number of results is visible
// only with choice 1.
void Nayta_Luonne(HWND d, int luonne) {
  CheckRadioButton(d, SK_LUONNE_PARAS, SK_LUONNE_KAIKKI, SK_LUONNE_PARAS + luonne);
  ShowWindow(GetDlgItem(d, SK_PARHAITA), luonne == 1 ? SW_SHOW : SW_HIDE);
}

// Fits the minimum to a newly clicked choice. With five part races, choice 0 writes 1 and choice 2
// writes 5, so that all of them are required; choice 1 brings back otettavien_minimi and offers 5
// as the number of results to count.
void Aseta_Luonne(HWND d, int luonne) {
  const int vanha_minimi = static_cast<int>(GetDlgItemInt(d, SK_MINIMI, nullptr, FALSE));
  if (IsDlgButtonChecked(d, SK_LUONNE_OTETAAN) == BST_CHECKED && luonne != 1) otettavien_minimi = vanha_minimi;
  Nayta_Luonne(d, luonne);
  switch (luonne) {
    case 0: SetDlgItemInt(d, SK_MINIMI, 1, FALSE); break;
    case 1:
      SetDlgItemInt(d, SK_MINIMI, static_cast<UINT>(otettavien_minimi), FALSE);
      SetDlgItemInt(d, SK_PARHAITA, static_cast<UINT>(Osakisoja(d)), FALSE);
      break;
    default: SetDlgItemInt(d, SK_MINIMI, static_cast<UINT>(Osakisoja(d)), FALSE); break;
  }
}

// Copies the buttons into the variables that the computation, the saving and the points list use.
// Doubling is not read here: it changes in the SK_TUPLAT click and in Lue_Sarjakisan_Asetukset.
void Lue_Valinnat(HWND d) {
  sarjakisan_tyyppi = IsDlgButtonChecked(d, SK_TYYPPI_SIJAT) == BST_CHECKED     ? 2
                      : IsDlgButtonChecked(d, SK_TYYPPI_PISTEET) == BST_CHECKED ? 1
                                                                                : 0;
  // 3 and 10 are the values Nayta_Pisteet and the settings key use for the computed scales; 1 is
  // the operator's own table, also when no button is checked.
  sarjakisan_pistejako = IsDlgButtonChecked(d, SK_JAKO_50) == BST_CHECKED   ? 3
                         : IsDlgButtonChecked(d, SK_JAKO_30) == BST_CHECKED ? 10
                                                                            : 1;
  sarjakisan_isot = IsDlgButtonChecked(d, SK_ISOT) == BST_CHECKED;
  sarjakisan_rajaus = IsDlgButtonChecked(d, SK_RAJAUS) == BST_CHECKED;
  sarjakisan_scviesti = IsDlgButtonChecked(d, SK_SCVIESTI) == BST_CHECKED;
  sarjakisan_sporttiid = IsDlgButtonChecked(d, SK_SPORTTIID) == BST_CHECKED;
  sarjakisan_seurakisa = IsDlgButtonChecked(d, SK_SEURAKISA) == BST_CHECKED;
}

// An empty comment still creates the key, and the key's existence is what makes an identifier
// known to Tunnettu_Sarja.
void Kirjoita_Kommentti(HWND d, const std::string& tunniste) {
  WritePrivateProfileString("Sarjakisa_tunnisteet", tunniste.c_str(), Teksti(d, SK_KOMMENTTI).c_str(), ini_polku);
}

// Removes the series' numbered keys and, with `asetukset`, its settings keys.
// Nothing else in the section goes: an identifier may name a section the
// program keeps other settings in.
void Poista_Sarjan_Avaimet(const std::string& tunniste, bool asetukset) {
  static constexpr const char* ASETUKSET[] = {"Luonne", "Parhaita", "Minimi", "Tyyppi", "Pistejako", "Tuplat",
                                              "Isot", "Rajaus", "SCViesti", "SporttiID", "Seurakisa", "HTMLkuvaus"};
  std::vector<std::string> poistettavat;
  // Only names made wholly of digits count as race numbers: "12" goes, "Minimi" and "2b" stay.
  for (const std::string& nimi : Osion_Avaimet(tunniste.c_str(), ini_polku))
    if (nimi.find_first_not_of("0123456789") == std::string::npos) poistettavat.push_back(nimi);
  if (asetukset) poistettavat.insert(poistettavat.end(), std::begin(ASETUKSET), std::end(ASETUKSET));
  // A null value makes the call delete the key instead of writing an empty one.
  for (const std::string& avain : poistettavat)
    WritePrivateProfileString(tunniste.c_str(), avain.c_str(), nullptr, ini_polku);
}

// Declared ahead because Unohda_Laskenta has to switch the outputs off.
void Ota_Valinnat_Kayttoon(HWND d, bool kaytossa);

// The part-race list changed: entries computed over the old list would be
// shown under the new list's races, so they go and the outputs wait for a
// new computation.
void Unohda_Laskenta(HWND d) {
  // Without a computation there is nothing to release, and the outputs are already off from Avaa
  // or an earlier call.
  if (!laskettu) return;
  Vapauta_Kaikki_Osatulokset();
  laskettu = false;
  Ota_Valinnat_Kayttoon(d, false);
}

void Tallenna_Osakisat(HWND d, const std::string& tunniste) {
  // Only the numbered keys go: the counting rules in the same section stay
  // even when the dialog is cancelled afterwards.
  Poista_Sarjan_Avaimet(tunniste, false);
  // Numbered anew from 1 in list order, because Lataa_Sarja stops at the first missing number.
  // When race 2 of 3 is removed, the old third becomes 2, and the removal of the old keys above
  // makes sure that no 3 is left behind.
  const std::vector<std::string> polut = Osakisojen_Polut(d);
  for (std::size_t i = 0; i < polut.size(); ++i)
    WritePrivateProfileString(tunniste.c_str(), std::to_string(i + 1).c_str(), polut[i].c_str(), ini_polku);
  Kirjoita_Kommentti(d, tunniste);
  Unohda_Laskenta(d);
  osakisojen_maara = static_cast<int>(polut.size());
  Tila(d, KISA_VAIHTUI);
}

void Lataa_Sarja(HWND d, const std::string& tunniste) {
  // Starts clear because the later steps only tick this box: a relay race in the list does, and so
  // does the saved key in Lue_Sarjakisan_Asetukset.
  CheckDlgButton(d, SK_TUPLAT, BST_UNCHECKED);
  char kommentti[512];
  GetPrivateProfileString("Sarjakisa_tunnisteet", tunniste.c_str(), "", kommentti, sizeof kommentti, ini_polku);
  SetDlgItemText(d, SK_KOMMENTTI, kommentti);
  SendDlgItemMessage(d, SK_OSAKISAT, LB_RESETCONTENT, 0, 0);
  // Reads one race more than Laske accepts, so a series that is too long can be noticed and
  // refused there.
  for (int i = 1; i <= OSAKISOJA_ENINTAAN + 1; ++i) {
    char polku[MAX_PATH + 1];
    GetPrivateProfileString(tunniste.c_str(), std::to_string(i).c_str(), "", polku, sizeof polku, ini_polku);
    // A value shorter than three characters, which includes a missing key, ends the list.
    if (std::strlen(polku) < 3) break;
    int sarjoja = 0, viesti = 0;
    // A file that cannot be opened gives 0 and keeps its row; the older format, already reported
    // to the operator, gives -1.
    const int urheilijoita = Lue_Kisatiedoston_Otsikko(polku, &sarjoja, &viesti);
    if (urheilijoita < 0) break;
    const std::string rivi = Osakisan_Rivi(polku, urheilijoita, sarjoja, viesti, " Viesti");
    SendDlgItemMessage(d, SK_OSAKISAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    if (viesti) CheckDlgButton(d, SK_TUPLAT, BST_CHECKED);
  }
  Unohda_Laskenta(d);
  osakisojen_maara = Osakisoja(d);
  Tila(d, KISA_VAIHTUI);
  Lue_Sarjakisan_Asetukset(d, tunniste.c_str());
}

// Adds one race file to the series and saves the list at once. A rejected identifier, a cancelled
// file choice or an older file format leaves both the list and the settings as they were.
void Ota_Kisa(HWND d) {
  std::string tunniste;
  if (!Tunniste_Kelpaa(d, tunniste)) return;
  char kansio[MAX_PATH + 1];
  GetPrivateProfileString("Oletus", "Kansio", ".", kansio, sizeof kansio, ini_polku);
  // Seeds the file name box and then receives the chosen path.
  char polku[MAX_PATH + 1] = "*.dat";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = d;
  // Pairs of shown text and pattern, each ended by a zero byte, with an empty string closing the
  // list.
  ofn.lpstrFilter = "dat-files\0*.dat\0\0";
  ofn.lpstrFile = polku;
  ofn.nMaxFile = sizeof polku;
  ofn.lpstrInitialDir = kansio;
  ofn.lpstrTitle = "Mikä kisatiedosto avataan";
  ofn.lpstrDefExt = "dat";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileName(&ofn)) return;
  int sarjoja = 0, viesti = 0;
  const int urheilijoita = Lue_Kisatiedoston_Otsikko(polku, &sarjoja, &viesti);
  if (urheilijoita < 0) return;
  // Tallenna_Osakisat writes the list's keys, this race's too.
  const std::string rivi = Osakisan_Rivi(polku, urheilijoita, sarjoja, viesti, "Viesti");
  SendDlgItemMessage(d, SK_OSAKISAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  // Avaa loads this identifier when the dialog is next opened.
  WritePrivateProfileString("Sarjakisa", "Tunniste", tunniste.c_str(), ini_polku);
  Tallenna_Osakisat(d, tunniste);
}

void Poista_Kisa(HWND d) {
  std::string tunniste;
  if (!Tunniste_Kelpaa(d, tunniste)) return;
  const LRESULT valittu = SendDlgItemMessage(d, SK_OSAKISAT, LB_GETCURSEL, 0, 0);
  // LB_ERR is -1: no row is selected.
  if (valittu < 0) {
    Tila(d, "Valitse jokin kisa poistettavaksi");
    return;
  }
  SendDlgItemMessage(d, SK_OSAKISAT, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  Tallenna_Osakisat(d, tunniste);
  // Written after Tallenna_Osakisat, which puts its own text into the same status field.
  Tila(d, "Osakisa poistettu");
}

// True when the identifier is a key of [Sarjakisa_tunnisteet].
bool Tunnettu_Sarja(const std::string& tunniste) {
  char vanha[8];
  // The default can be told from a stored comment: a missing key returns the single byte 1, while
  // a key with an empty comment returns length 0 and so counts as known.
  const DWORD n = GetPrivateProfileString("Sarjakisa_tunnisteet", tunniste.c_str(), "\x01", vanha, sizeof vanha, ini_polku);
  return !(n == 1 && vanha[0] == '\x01');
}

void Lisaa_Tunnus(HWND d) {
  std::string tunniste;
  if (!Tunniste_Kelpaa(d, tunniste)) return;
  // A new identifier is registered by writing its comment; a known one is only loaded, and its
  // stored comment then replaces the one typed.
  if (!Tunnettu_Sarja(tunniste)) {
    Kirjoita_Kommentti(d, tunniste);
    Tayta_Tunnisteet(d);
    // Tayta_Tunnisteet emptied the edit box along with the list.
    SetDlgItemText(d, SK_TUNNISTE, tunniste.c_str());
    Tila(d, "Tunnus on otettu käyttöön, valitse seuraavaksi osakisat");
  }
  Lataa_Sarja(d, tunniste);
}

void Poista_Tunnus(HWND d) {
  std::string tunniste;
  if (!Tunniste_Kelpaa(d, tunniste)) return;
  // Cleared so that the next opening does not load the removed series: Avaa loads races only for
  // an identifier of four characters or more.
  WritePrivateProfileString("Sarjakisa", "Tunniste", "", ini_polku);
  // A section the list does not know is not the series' to empty.
  if (Tunnettu_Sarja(tunniste)) Poista_Sarjan_Avaimet(tunniste, true);
  // Has to follow the check above, which looks for this same key.
  WritePrivateProfileString("Sarjakisa_tunnisteet", tunniste.c_str(), nullptr, ini_polku);
  Tayta_Tunnisteet(d);
  SetDlgItemText(d, SK_TUNNISTE, "");
  SendDlgItemMessage(d, SK_OSAKISAT, LB_RESETCONTENT, 0, 0);
  SetDlgItemText(d, SK_KOMMENTTI, "");
  Unohda_Laskenta(d);
  osakisojen_maara = 0;
}

// True when some competitor of the race in memory holds a result or a time.
bool Kilpailijoilla_Tuloksia() {
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Laske passes over the same places, so only competitors whose results it would overwrite
    // raise its question.
    if (k == nullptr || k->ClassID <= 0) continue;
    // Split times and statuses go with the computation as much as the times do.
    if (k->Totaltime > 0 || k->Finishtime > 0 || k->Points > 0.0f || k->Aikatietueet != nullptr ||
        (k->Flags & (TILA_DNF | TILA_DSQ | TILA_DNS | TILA_NPS)) != 0)
      return true;
  }
  return false;
}

// The archive export has no dialog in this program yet: its button stays off.
void Ota_Valinnat_Kayttoon(HWND d, bool kaytossa) {
  for (int id : {SK_HTML, SK_TULOSTA}) EnableWindow(GetDlgItem(d, id), kaytossa ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, SK_XML), FALSE);
}

// Checks come first and the questions next; once the time rows are released, nothing here stops
// the run. The part files are then read into the part results, and a last pass turns these into
// one total for each competitor that has any. The rules are read from the controls before the
// first file, so clicks made earlier need no separate saving.
void Laske(HWND d) {
  SendDlgItemMessage(d, SARJAKISAN_VIESTILISTA, LB_RESETCONTENT, 0, 0);
  if (Sarjojen_Maara() < 1) {
    Loki(d, "Pohjalla on oltava vähintään sarjojen tiedot");
    return;
  }
  const int n = Osakisoja(d);
  if (n == 0) {
    Loki(d, "Ootko tosissas, ei yhtään kisaa?");
    return;
  }
  if (n > OSAKISOJA_ENINTAAN) {
    Loki(d, "Ootko tosissas, aika monta kisaa, ei sovi enää?");
    return;
  }
  // The computation works without an identifier; only the comment is then not saved.
  const std::string tunniste = Tunniste(d);
  if (!tunniste.empty()) Kirjoita_Kommentti(d, tunniste);

  // The base race's times are overwritten: ask once before anything goes
  // (a No leaves the classes' restrictions too).
  if ((Aikarivien_Maara() > 0 || Kilpailijoilla_Tuloksia()) &&
      MessageBox(d,
                 "Ajanottoruudun ajat ja väliajat poistetaan ja kilpailijoiden tulokset korvataan "
                 "yhteistuloksilla. Jatketaanko?",
                 "Yhteistuloksen laskenta", MB_YESNO) == IDNO)
    return;

  // Only a restricted class that is in use raises the question, but a yes lifts the restriction
  // from the whole class table.
  bool rajattuja = false;
  for (int s = 1; s < MaximiSarjat; ++s) rajattuja |= Sarja_Kaytossa(s) && (sarjat[s].LiputA & SARJA_A_RAJATTU) != 0;
  if (rajattuja && MessageBox(d, "Poistanko sarjarajaukset", "Jäikö sarjarajaukset vahingossa voimaaan?",
                              MB_YESNO) != IDNO) {
    for (int s = 1; s < MaximiSarjat; ++s) sarjat[s].LiputA &= ~SARJA_A_RAJATTU;
  }
  Vapauta_Aikarivit(false);
  Siivoa_Aikarivit(true);
  if (paaikkuna != nullptr) InvalidateRect(paaikkuna, nullptr, TRUE);
  Vapauta_Valiaikamuisti(5);

  Lue_Valinnat(d);
  const int luonne = Luonne(d);
  // Choice 0 gives 1, choice 1 the number typed, and choice 2, all results, gives 0.
  sarjakisan_parhaita = luonne == 0 ? 1 : luonne == 1 ? static_cast<int>(GetDlgItemInt(d, SK_PARHAITA, nullptr, FALSE)) : 0;
  sarjakisan_minimi = static_cast<int>(GetDlgItemInt(d, SK_MINIMI, nullptr, FALSE));
  // With four races a minimum of 4 requires every one of them, while 3 lets one be missed.
  sarjakisan_kaikki_vaaditaan = sarjakisan_minimi == n;
  if (sarjakisan_kaikki_vaaditaan) {
    for (int s = 1; s < MaximiSarjat; ++s) {
      if (!Sarja_Kaytossa(s)) continue;
      sarjat[s].Distance = 0;
      sarjat[s].LiputC |= SARJA_C_BITTI_23;
    }
  }
  // Levels the two counters before the files are read and once more at the end, so changes counted
  // in between leave no difference.
  talletettu_laskuri = muutoslaskuri;

  // Results of an earlier computation go before new ones are read into the same positions.
  Vapauta_Kaikki_Osatulokset();
  osakisojen_maara = n;
  // Set before the first file is read, so that closing or a list edit releases whatever has been
  // read.
  laskettu = true;
  int urheilijoita = 0;
  for (int i = 0; i < n; ++i) {
    const std::string polku = Osakisan_Polku(d, i);
    Loki(d, polku);
    // The row's position becomes the part-race index, which ties the results to the order of the
    // list.
    const int luettu = Lue_Osakisan_Tulokset(d, i, polku.c_str());
    // Zero or a negative answer adds nothing, so the log shows a running sum: files of 40 and 35
    // competitors give 40 and then 75.
    if (luettu > 0) urheilijoita += luettu;
    Loki(d, std::to_string(urheilijoita) + " urheilijaa");
  }

  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1) continue;
    // Clears status bits 0 and 4 to 7 and keeps the other flags.
    k->Flags &= ~NOLLATTAVAT_TILAT;
    k->Totaltime = 0;
    k->Finishtime = 0;
    k->Starttime = 0;
    k->Penalty = 0;
    // With summed times (type 0) the points are left alone.
    if (sarjakisan_tyyppi != 0) k->Points = 0.0f;
    // Depends on the part results read above; a competitor without them gets no total.
    if (On_Osatulokset(i)) k->Parts = static_cast<std::uint16_t>(Laske_Osakisojen_Yhteispisteet(i));
  }
  Unohda_Sarjojen_Jarjestykset();
  talletettu_laskuri = muutoslaskuri;
  Ota_Valinnat_Kayttoon(d, true);
}

// The classes chosen for the outputs; empty without a choice.
std::vector<int> Valinta() {
  std::vector<int> tulos;
  // A value under 1 ends the choice, so a buffer still full of -1 counts as no choice.
  for (std::size_t i = 0; i < valitut.size() && valitut[i] >= 1; ++i) tulos.push_back(valitut[i]);
  return tulos;
}

// The printout's rule: no choice means the classes in use, in index order. The HTML output is
// given Valinta instead and so can receive an empty choice.
std::vector<int> Valitut_Sarjat() {
  std::vector<int> tulos = Valinta();
  if (tulos.empty()) {
    for (int s = 1; s < MaximiSarjat; ++s)
      if (Sarja_Kaytossa(s)) tulos.push_back(s);
  }
  return tulos;
}

void Tulosta(HWND d) {
  // One buffer serves all the classes in turn: room for Maximi competitors and an end mark, and at
  // least one element if Maximi is not positive.
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Maximi > 0 ? Maximi : 0) + 1, -1);
  for (const int s : Valitut_Sarjat()) {
    const int n = Hae_Sarjan_Tulosjarjestys(s, lista.data());
    if (n > 0)
      Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(s), lista.data(), n,
                              static_cast<std::uint8_t>(tulostuksen_rivimalli),
                              static_cast<std::uint8_t>(tulostuksen_historia));
  }
  const auto rivi = [](const std::string& teksti) {
    Tulosta_Listarivi(TULOSTE_KIRJOITTIMELLE, teksti.c_str(), static_cast<int>(teksti.size()));
  };
  rivi("Osakilpailut:");
  const std::vector<std::string> polut = Osakisojen_Polut(d);
  for (std::size_t i = 0; i < polut.size(); ++i) {
    char nimi[64] = {};
    // A race file that gives no name is listed by its path.
    const std::string kisa = Lue_Kisan_Nimi_Tiedostosta(polut[i].c_str(), nimi) > 0 ? nimi : polut[i];
    rivi(std::to_string(i + 1) + ". " + kisa);
  }
  Tulosta_Mainos(0);
}

void Valitse_Sarjat(HWND d, bool listaan) {
  // Allocated at first use and kept until the dialog closes, so either selection window is handed
  // the previous choice. The window gets a raw pointer, so the vector must not be resized
  // meanwhile; it has room for MaximiSarjat classes and the end mark.
  if (valitut.empty()) valitut.assign(static_cast<std::size_t>(MaximiSarjat) + 1, -1);
  DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", d,
                 listaan ? DlgValintaListaan : DlgValintaBoxit, reinterpret_cast<LPARAM>(valitut.data()));
}

// The file's variables outlive the dialog window, so each opening resets them before it loads
// anything.
void Avaa(HWND d) {
  suljettu = false;
  laskettu = false;
  valitut.clear();
  otettavien_minimi = 1;
  Keskita_Ikkuna(d, GetParent(d));
  Ota_Valinnat_Kayttoon(d, false);
  Tayta_Tunnisteet(d);
  char tunniste[128];
  GetPrivateProfileString("Sarjakisa", "Tunniste", "", tunniste, sizeof tunniste, ini_polku);
  // Four characters is the shortest identifier whose races are loaded; IDOK has the same limit for
  // saving.
  if (std::strlen(tunniste) >= 4) {
    SetDlgItemText(d, SK_TUNNISTE, tunniste);
    Lataa_Sarja(d, tunniste);
  } else {
    Lue_Sarjakisan_Asetukset(d, tunniste);
  }
  // A relay class ticks the box; the doubling in force follows the key until clicked.
  if (Kisassa_Viestisarja()) CheckDlgButton(d, SK_TUPLAT, BST_CHECKED);
  Nayta_Pisteet(d);
}

// The flag goes up before EndDialog, so that control messages arriving during the closing are
// swallowed in the dialog procedure. The part results do not outlive the dialog, while the totals
// written to the competitors remain.
void Sulje(HWND d, INT_PTR tulos) {
  suljettu = true;
  osakisojen_maara = 0;
  if (laskettu) Vapauta_Kaikki_Osatulokset();
  laskettu = false;
  valitut.clear();
  EndDialog(d, tulos);
}

}  // namespace

int Lue_Kisatiedoston_Otsikko(const char* polku, int* sarjoja, int* viesti) {
  // Zeroed before the first exit, so the caller has defined values also when the file fails.
  if (sarjoja != nullptr) *sarjoja = 0;
  if (viesti != nullptr) *viesti = 0;
  if (polku == nullptr) return 0;
  std::FILE* f = std::fopen(polku, "rb");
  if (f == nullptr) return 0;
  // The record below is read from where this call leaves the file, so the two must stay in this
  // order.
  if (Lue_Kisatiedoston_Versio(f) != KISAVERSIO_NYKYINEN) {
    std::fclose(f);
    MessageBox(nullptr, "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta", polku, MB_OK);
    return -1;
  }
  // Filled as a raw image from the file, so it makes sense only while the structure matches the
  // file format, which the version check ensures. In this first record Cluniqid holds the number
  // of classes and Athletes that of competitors.
  Sarja otsikko{};
  const bool luettu = std::fread(&otsikko, sizeof otsikko, 1, f) == 1;
  std::fclose(f);
  if (!luettu) return 0;
  if (viesti != nullptr) *viesti = (otsikko.LiputC & SARJA_C_VIESTIN_SARJA) != 0;
  // A class count that does not fit the class table is not passed on: the answer is 1 competitor
  // with 0 classes, and the relay mark is already set.
  if (otsikko.Cluniqid >= MaximiSarjat) return 1;
  if (sarjoja != nullptr) *sarjoja = otsikko.Cluniqid;
  return otsikko.Athletes;
}

// A missing key takes its default, so a new identifier gets a full set of rules: best result only,
// minimum 1, summed times, own point table, largest score wins.
int Lue_Sarjakisan_Asetukset(HWND d, const char* tunniste) {
  const char* osio = tunniste != nullptr ? tunniste : "";
  const auto luku = [&](const char* avain, int oletus) {
    return static_cast<int>(GetPrivateProfileInt(osio, avain, oletus, ini_polku));
  };
  const int luonne = luku("Luonne", 0);
  SetDlgItemInt(d, SK_PARHAITA, static_cast<UINT>(luku("Parhaita", 3)), FALSE);
  SetDlgItemInt(d, SK_MINIMI, static_cast<UINT>(luku("Minimi", 1)), FALSE);
  if (luonne == 1) otettavien_minimi = luku("Minimi", 1);
  // Aseta_Luonne would write over the minimum just loaded, so only the buttons and the field's
  // visibility are set. A choice outside 0 to 2 becomes 0.
  Nayta_Luonne(d, luonne >= 0 && luonne <= 2 ? luonne : 0);
  sarjakisan_tyyppi = luku("Tyyppi", 0);
  // The type is added to a button number below, so a stored 7 has to become 0 first.
  if (sarjakisan_tyyppi < 0 || sarjakisan_tyyppi > 2) sarjakisan_tyyppi = 0;
  CheckRadioButton(d, SK_TYYPPI_AJAT, SK_TYYPPI_SIJAT, SK_TYYPPI_AJAT + sarjakisan_tyyppi);
  const int jako = luku("Pistejako", 0);
  // Only 3 and 10 are kept; the default 0 and other values become 1, the own table.
  sarjakisan_pistejako = jako == 3 || jako == 10 ? jako : 1;
  CheckRadioButton(d, SK_JAKO_50, SK_JAKO_OMA, jako == 3 ? SK_JAKO_50 : jako == 10 ? SK_JAKO_30 : SK_JAKO_OMA);
  sarjakisan_tuplat = luku("Tuplat", 0) != 0;
  sarjakisan_isot = luku("Isot", 1) != 0;
  sarjakisan_rajaus = luku("Rajaus", 0) != 0;
  sarjakisan_scviesti = luku("SCViesti", 0) != 0;
  sarjakisan_sporttiid = luku("SporttiID", 0) != 0;
  sarjakisan_seurakisa = luku("Seurakisa", 0) != 0;
  // Does not untick: a tick from a relay race in the list remains even when the key is 0, while
  // sarjakisan_tuplat follows the key.
  if (sarjakisan_tuplat) CheckDlgButton(d, SK_TUPLAT, BST_CHECKED);
  CheckDlgButton(d, SK_ISOT, sarjakisan_isot ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SK_RAJAUS, sarjakisan_rajaus ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SK_SCVIESTI, sarjakisan_scviesti ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SK_SPORTTIID, sarjakisan_sporttiid ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SK_SEURAKISA, sarjakisan_seurakisa ? BST_CHECKED : BST_UNCHECKED);
  if (std::strlen(osio) >= 4) Palauta_Sarjakisan_Malli(osio);
  Nayta_Pisteet(d);
  return sarjakisan_tyyppi;
}

// Takes some values from the controls and others from the sarjakisan_ variables, so Lue_Valinnat
// must run first, as IDOK does. A null or empty identifier writes nothing.
int Tallenna_Sarjakisan_Asetukset(HWND d, const char* tunniste) {
  if (tunniste == nullptr || tunniste[0] == '\0') return 0;
  const auto kirjoita = [&](const char* avain, const std::string& arvo) {
    WritePrivateProfileString(tunniste, avain, arvo.c_str(), ini_polku);
  };
  const auto lippu = [&](int id) { return std::string(IsDlgButtonChecked(d, id) == BST_CHECKED ? "1" : "0"); };
  kirjoita("Luonne", std::to_string(Luonne(d)));
  kirjoita("Parhaita", Teksti(d, SK_PARHAITA));
  kirjoita("Minimi", Teksti(d, SK_MINIMI));
  kirjoita("Tyyppi", std::to_string(sarjakisan_tyyppi));
  kirjoita("Pistejako", std::to_string(sarjakisan_pistejako));
  kirjoita("Rajaus", lippu(SK_RAJAUS));
  kirjoita("Isot", lippu(SK_ISOT));
  kirjoita("Tuplat", lippu(SK_TUPLAT));
  kirjoita("SCViesti", std::to_string(sarjakisan_scviesti));
  kirjoita("SporttiID", std::to_string(sarjakisan_sporttiid));
  kirjoita("Seurakisa", std::to_string(sarjakisan_seurakisa));
  return 0;
}

INT_PTR DlgSarjakilpailut(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(d); return TRUE;
    case WM_CLOSE: Sulje(d, IDCANCEL); return TRUE;
    case WM_COMMAND:
      // TRUE marks the message as handled without acting on it.
      if (suljettu) return TRUE;
      break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  switch (id) {
    case SK_TUNNISTE:
      // The edit box still holds the old text when this notice arrives, so the new identifier is
      // fetched from the list by its index.
      if (ilmoitus == CBN_SELCHANGE) {
        const LRESULT i = SendDlgItemMessage(d, SK_TUNNISTE, CB_GETCURSEL, 0, 0);
        char t[256] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is checked first. It excludes the end
        // mark: 255 characters fit into the 256 bytes, 256 do not.
        if (i >= 0 && SendDlgItemMessage(d, SK_TUNNISTE, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) <
                          static_cast<LRESULT>(sizeof t)) {
          SendDlgItemMessage(d, SK_TUNNISTE, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
          // Puts the edit box in step, since the other commands read the identifier from there.
          SetDlgItemText(d, SK_TUNNISTE, t);
          Lataa_Sarja(d, t);
        }
      }
      return TRUE;
    case SK_LISAA_TUNNUS: Lisaa_Tunnus(d); return TRUE;
    case SK_POISTA_TUNNUS: Poista_Tunnus(d); return TRUE;
    case SK_OTA_KISA: Ota_Kisa(d); return TRUE;
    case SK_POISTA_KISA: Poista_Kisa(d); return TRUE;
    case SK_LASKE: Laske(d); return TRUE;
    case SK_TULOSTA: Tulosta(d); return TRUE;
    case SK_HTML: Kirjoita_Sarjakisan_HTML(d, Tunniste(d).c_str(), Valinta(), Osakisojen_Polut(d)); return TRUE;
    case SK_WEB: Muokkaa_Sarjakisan_Mallia(d, Tunniste(d).c_str()); return TRUE;
    case SK_BOXIT: Valitse_Sarjat(d, false); return TRUE;
    case SK_LISTAAN: Valitse_Sarjat(d, true); return TRUE;
    case SK_KORJAA_PISTEET:
      asetussivu = ASETUSSIVU_PISTEET;
      Nayta_Asetusarvot(d);
      Nayta_Pisteet(d);
      return TRUE;
    case SK_LUONNE_PARAS:
    case SK_LUONNE_OTETAAN:
    // The button order is the numbering of the choice: 1441 - 1440 = 1.
    case SK_LUONNE_KAIKKI: Aseta_Luonne(d, id - SK_LUONNE_PARAS); return TRUE;
    case SK_TUPLAT:
      // Only a click changes the doubling in force (a relay class only ticks the box).
      sarjakisan_tuplat = IsDlgButtonChecked(d, SK_TUPLAT) == BST_CHECKED;
      Lue_Valinnat(d);
      Nayta_Pisteet(d);
      return TRUE;
    case SK_TYYPPI_AJAT:
    case SK_TYYPPI_PISTEET:
    case SK_TYYPPI_SIJAT:
    case SK_JAKO_50:
    case SK_JAKO_30:
    case SK_JAKO_OMA:
    case SK_ISOT:
    case SK_RAJAUS:
    case SK_SCVIESTI:
    case SK_SPORTTIID:
    case SK_SEURAKISA:
      // Any of these buttons re-reads the whole set, so it does not matter which one was clicked;
      // the points list follows a change of scale.
      Lue_Valinnat(d);
      Nayta_Pisteet(d);
      return TRUE;
    case IDOK: {
      const std::string tunniste = Tunniste(d);
      // A shorter identifier closes the dialog without saving the rules.
      if (tunniste.size() >= 4) {
        Lue_Valinnat(d);
        Tallenna_Sarjakisan_Asetukset(d, tunniste.c_str());
        WritePrivateProfileString("Sarjakisa", "Tunniste", tunniste.c_str(), ini_polku);
      }
      Sulje(d, IDOK);
      return TRUE;
    }
    // Leaves the saved counting rules as they were; edits of the race list are already in the
    // settings.
    case IDCANCEL: Sulje(d, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

// Returns when the modal dialog has closed, and gives 0 whichever way it ended.
LRESULT CmdSarjakilpailut(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "SARJAKILPAILUT", ikkuna, DlgSarjakilpailut, 0);
  return 0;
}
