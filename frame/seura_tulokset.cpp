// Club groups: their names, codes, results and start lists.
#include "frame/seura_tulokset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "classes/valintadialogit.h"
#include "competitors/seurat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_lahtolista.h"
#include "publish/html_tuloskooste.h"
#include "publish/seuratulokset_html.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/leikepoyta.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "results/seuratulokset.h"
#include "results/tulosteet.h"

// The dialog's outputs run through this table instead of direct calls, so replacing an entry
// changes what a button writes. Tuloste picks the entry by the command; the start list entry is
// called by Kirjoita_Lahtolista, which first opens the file for it.
Seuraryhman_Tulosteet seuraryhman_tulosteet = {Tulosta_Seurojen_Tulokset, Tulosta_Seurojen_Lehdistotulokset,
                                               Kirjoita_Html_Tuloskooste, Kirjoita_Seurojen_Tulokset_HTML,
                                               Kirjoita_Lahtolista_HTML};

namespace {

// Taken from the record, so the limits on typed and copied names follow a change of the field's
// size.
constexpr int SEURAN_LEVEYS = sizeof(Kilpailija::Clubname);
constexpr int TUNNUKSEN_LEVEYS = sizeof(Kilpailija::Nation);
constexpr int NIMEN_ENINTAAN = 35;        // the names typed and the title written
constexpr int TIEDOSTORIVI_ENINTAAN = 45;  // a line of a club list file
// The literal's own closing zero byte is the second one that ends the filter list.
constexpr char TEKSTITIEDOSTOT[] = "Text Files\0*.txt\0";
constexpr char HTML_TIEDOSTOT[] = "HTML-files(*.htm;*.html)\0*.htm;*.html\0";
constexpr char ONGELMA[] = "Ongelma valinnassa";

// The class choice lives as long as the dialog: class indexes ended by -1.
struct Tila {
  // An empty vector or a first value of -1 means no choice.
  std::vector<std::int16_t> sarjat;
};

// Null before Avaa has stored the pointer and after WM_DESTROY has cleared it, so Tuloste and
// Valitse_Sarjat check it before use.
Tila* Tila_Of(HWND d) { return reinterpret_cast<Tila*>(GetWindowLongPtr(d, DWLP_USER)); }

// The box's text cut to the room of the field it goes into.
std::string Teksti(HWND d, int id, int enintaan) {
  return Ruudun_Teksti(d, id).substr(0, static_cast<std::size_t>(enintaan));
}
int Riveja(HWND d, int lista) { return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0)); }

// The competitors whose club begins with the text; the last of them.
int Seuran_Kilpailijat(const std::string& seura, int* viimeinen) {
  // One zero byte more than the field, so a name of full width still has its end mark.
  char kentta[SEURAN_LEVEYS + 1] = {};
  std::strncpy(kentta, seura.c_str(), SEURAN_LEVEYS);
  // Matching is by beginning: with "Abc" the competitors of "Abc Def" are counted too. Where only
  // the club itself may match, the code uses Keraa_Seuran_Kilpailijat, Sama_Seura or
  // Kilpailijan_Seura instead.
  return Etsi_Kilpailija_Seuralla(kentta, 0, viimeinen);
}

// The number is written as signed, so the -1 of a cancelled class selection shows as -1.
void Nayta(HWND d, const char* tieto, int maara) {
  SetDlgItemText(d, SRY_TIETO, tieto);
  SetDlgItemInt(d, SRY_MAARA, static_cast<UINT>(maara), TRUE);
}
void Nayta_Seura(HWND d, const std::string& seura) { Nayta(d, seura.c_str(), Seuran_Kilpailijat(seura, nullptr)); }

void Nayta_Ryhman_Maara(HWND d) { SetDlgItemInt(d, SRY_RYHMAN_MAARA, static_cast<UINT>(Riveja(d, SRY_VALITUT)), TRUE); }

// The race's clubs, one item each; the item at the position becomes current.
void Tayta_Kisan_Seurat(HWND d, int kohta) {
  SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_RESETCONTENT, 0, 0);
  // Room for one index for each allocated competitor place and two to spare, filled with -1; a
  // negative count is treated as 0.
  std::vector<std::int16_t> edustajat(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  // One competitor stands for each club, and the club's name is read from that competitor's
  // record.
  const int n = Seurojen_Edustajat(edustajat.data());
  for (int i = 0; i < n; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(edustajat[static_cast<std::size_t>(i)]);
    if (k == nullptr) continue;
    const std::string seura = Kentan_Teksti(k->Clubname, SEURAN_LEVEYS);
    // A negative answer means that the list could not take the row, and the filling stops there.
    if (SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(seura.c_str())) < 0) break;
  }
  const int riveja = Riveja(d, SRY_KISAN_SEURAT);
  if (riveja > 0) {
    // Renaming can merge two clubs and shorten the list: position 5, the last of six rows, becomes
    // 4 when five are left.
    kohta = std::clamp(kohta, 0, riveja - 1);
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_SETCARETINDEX, static_cast<WPARAM>(kohta), 0);
    // Moving the caret selects nothing in a multiple-selection list, so the row is selected
    // separately.
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_SETSEL, TRUE, kohta);
  }
  Nayta(d, "Seuroja yhteensä", n);
}

// The right list holds the club already (club identity, not a prefix).
bool Ryhmassa(HWND d, const std::string& seura) {
  const int n = Riveja(d, SRY_VALITUT);
  for (int i = 0; i < n; ++i)
    if (Sama_Seura(Listaruudun_Teksti(d, SRY_VALITUT, i).c_str(), seura.c_str())) return true;
  return false;
}
// The check for doubles is here, so Lisaa and Kaikki share it; Kayta_Tehtya adds the rows of a
// file without it.
void Lisaa_Ryhmaan(HWND d, const std::string& seura) {
  if (!Ryhmassa(d, seura))
    SendDlgItemMessage(d, SRY_VALITUT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(seura.c_str()));
}

// Moves the club under the caret from the race's clubs to the group. The row goes from the left
// even when the group held the club already.
void Lisaa(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_GETCARETINDEX, 0, 0);
  // The caret is a position and not a selection, so it is checked against the number of rows
  // before a row is read.
  if (i < 0 || i >= Riveja(d, SRY_KISAN_SEURAT)) {
    MessageBox(d, "Valitse vasemmasta listasta lisättävä seura", ONGELMA, MB_OK);
    return;
  }
  const std::string seura = Listaruudun_Teksti(d, SRY_KISAN_SEURAT, static_cast<int>(i));
  Nayta_Seura(d, seura);
  Lisaa_Ryhmaan(d, seura);
  SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  Nayta_Ryhman_Maara(d);
}

// The reverse of Lisaa, for the one selected row of the group. The text is read before the row is
// deleted, because afterwards the same index means the next club.
void Poista(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, SRY_VALITUT, LB_GETCURSEL, 0, 0);
  if (i < 0) {
    MessageBox(d, "Valitse yllä olevasta listasta poistettava seura", ONGELMA, MB_OK);
    return;
  }
  const std::string seura = Listaruudun_Teksti(d, SRY_VALITUT, static_cast<int>(i));
  SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(seura.c_str()));
  SendDlgItemMessage(d, SRY_VALITUT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  Nayta_Seura(d, seura);
  Nayta_Ryhman_Maara(d);
}

void Kaikki(HWND d) {
  // From the last row up: deleting row i moves only the rows after it, and those have been
  // handled.
  for (int i = Riveja(d, SRY_KISAN_SEURAT) - 1; i >= 0; --i) {
    Lisaa_Ryhmaan(d, Listaruudun_Teksti(d, SRY_KISAN_SEURAT, i));
    SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  }
  Nayta_Ryhman_Maara(d);
}

// The race's clubs not in the group stay on the left.
void Tarkista(HWND d) {
  const int n = Riveja(d, SRY_VALITUT);
  for (int i = 0; i < n; ++i) {
    const std::string seura = Listaruudun_Teksti(d, SRY_VALITUT, i);
    // Counted anew for each club of the group, because the previous round may have deleted a row.
    const int vasen = Riveja(d, SRY_KISAN_SEURAT);
    for (int j = 0; j < vasen; ++j)
      if (Sama_Seura(Listaruudun_Teksti(d, SRY_KISAN_SEURAT, j).c_str(), seura.c_str())) {
        SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_DELETESTRING, static_cast<WPARAM>(j), 0);
        // The rows after j have moved and vasen is out of date, so this scan cannot go on.
        break;
      }
  }
  // Here the field shows how many clubs remain on the left, not the size of the group: 20 race
  // clubs, 15 of them in the group, give 5.
  SetDlgItemInt(d, SRY_RYHMAN_MAARA, static_cast<UINT>(Riveja(d, SRY_KISAN_SEURAT)), TRUE);
}

// Drops the group's clubs that have no competitor in this race and shows the sum of the others.
// The counts come from the search by beginning, so a name shortened in a list file still keeps its
// place.
void Jata_Mukanaolevat(HWND d) {
  int summa = 0;
  // Backwards, so that a deletion does not shift the rows still to be checked.
  for (int i = Riveja(d, SRY_VALITUT) - 1; i >= 0; --i) {
    const int n = Seuran_Kilpailijat(Listaruudun_Teksti(d, SRY_VALITUT, i), nullptr);
    if (n < 1)
      SendDlgItemMessage(d, SRY_VALITUT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    else
      summa += n;
  }
  Nayta(d, "Kilpailijoita seuroissa yhteensä", summa);
  Nayta_Ryhman_Maara(d);
}

// Ctrl+C and Ctrl+Insert copy the selected clubs, a line each.
bool Kopioi_Valitut(HWND d) {
  const int n = Riveja(d, SRY_KISAN_SEURAT);
  std::string teksti;
  for (int i = 0; i < n; ++i)
    if (SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      teksti += Listaruudun_Teksti(d, SRY_KISAN_SEURAT, i) + "\n";
  return Kirjoita_Leikepoydalle(d, teksti);
}

// ---- Club list files ---------------------------------------------------------------

std::string Seurakansio() {
  char polku[MAX_PATH] = "";
  GetPrivateProfileString("Seurat", "Kansio", kansio, polku, sizeof polku, ini_polku);
  std::string k = polku;
  if (!k.empty() && k.back() != '/' && k.back() != '\\') k += '/';
  return k;
}

// Trailing blanks and control bytes off.
std::string Siisti(std::string t) {
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.pop_back();
  return t;
}

// Replaces the group with the clubs of a text file: one club a line, and a line beginning with a
// star gives the title. The group is emptied before the file is asked for, so a cancelled choice
// leaves it empty.
void Kayta_Tehtya(HWND d) {
  SendDlgItemMessage(d, SRY_VALITUT, LB_RESETCONTENT, 0, 0);
  SetDlgItemInt(d, SRY_RYHMAN_MAARA, 0, TRUE);
  SetDlgItemText(d, SRY_MAARA, "");
  char polku[MAX_PATH] = "";
  // The pattern seeds the file dialog, and the chosen path comes back in the same buffer.
  std::snprintf(polku, sizeof polku, "%s*.txt", Seurakansio().c_str());
  if (Kysy_Avattava_Tiedosto(d, "txt", "Mistä txt haetaan", polku, TEKSTITIEDOSTOT) != 0) return;
  std::FILE* f = std::fopen(polku, "rb");
  if (f == nullptr) return;
  // The path stands as the title until a line with a star replaces it.
  SetDlgItemText(d, SRY_OTSIKKO, polku);
  int seuroja = 0;
  std::string rivi;
  bool loppu = false;
  while (!loppu) {
    rivi.clear();
    // An int, because EOF must differ from all byte values. Bytes from 128 up stay positive here
    // and so pass the test against a blank. Characters past the 45th are read and dropped, which
    // keeps the rest of a long line from becoming a club of its own.
    int c;
    // Control bytes are dropped wherever they are: a NUL inside a line (a
    // file saved as UTF-16) would otherwise make an empty name, which
    // begins every club.
    while ((c = std::fgetc(f)) != EOF && c != '\n')
      if (rivi.size() < TIEDOSTORIVI_ENINTAAN && c >= ' ') rivi += static_cast<char>(c);
    // Noted before the line is handled, so a last line without a line break is still used.
    loppu = c == EOF;
    rivi = Siisti(rivi);
    // Skips empty lines and single characters; as beginnings of names these could match many
    // clubs.
    if (rivi.size() < 2) continue;
    if (rivi[0] == '*') {
      SetDlgItemText(d, SRY_OTSIKKO, rivi.c_str() + 1);
      continue;
    }
    if (SendDlgItemMessage(d, SRY_VALITUT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str())) >= 0) ++seuroja;
  }
  std::fclose(f);
  SetDlgItemInt(d, SRY_RYHMAN_MAARA, static_cast<UINT>(seuroja), TRUE);
}

// Written beside the file and renamed over it: a failed write leaves the old list.
void Tee_Naista(HWND d) {
  char polku[MAX_PATH] = "";
  // Stays 0 when the file choice is cancelled or the writing fails, and the count field then shows
  // 0.
  int kirjoitettu = 0;
  if (Kysy_Tallennustiedosto(d, Seurakansio().c_str(), "txt", "Minne txt tehdään", polku, TEKSTITIEDOSTOT) == 0) {
    // The title line, which Kayta_Tehtya recognises by its star.
    std::string sisalto = "*" + Teksti(d, SRY_OTSIKKO, NIMEN_ENINTAAN) + "\n";
    const int n = Riveja(d, SRY_VALITUT);
    for (int i = 0; i < n; ++i) sisalto += Siisti(Listaruudun_Teksti(d, SRY_VALITUT, i)) + "\n";
    Turvatallennus tiedosto(polku);
    // Each step runs only if the one before it succeeded, and a short write counts as a failure.
    // Valmis is last, because only a complete text may take the old file's place.
    if (tiedosto.Luo() && tiedosto.Kirjoita(sisalto.data(), sisalto.size()) == sisalto.size() && tiedosto.Valmis())
      kirjoitettu = n;
    else
      MessageBox(d, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + polku).c_str(), "Virhe", MB_OK | MB_ICONERROR);
  }
  SetDlgItemInt(d, SRY_RYHMAN_MAARA, static_cast<UINT>(kirjoitettu), TRUE);
}

// ---- Renames and codes ----------------------------------------------------------------

bool Vahvistettu(HWND d, const std::string& kysymys) {
  // Any answer other than Yes counts as a refusal.
  return MessageBox(d, kysymys.c_str(), "Vaihdetaanko", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A changed field is saved, counted and, while records are shared, sent.
void Kentta_Muuttui(int karsina, std::uint16_t kentta) {
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(karsina, kentta);
}

// Only the club itself is renamed: "Abc" must not take "Abc Def" with it.
void Vaihda_Nimi(HWND d) {
  // The old name comes from the field that Nayta_Seura fills when a club is selected in either
  // list, not from the list itself.
  const std::string vanha = Teksti(d, SRY_TIETO, SEURAN_LEVEYS);
  const std::string uusi = Teksti(d, SRY_UUSI_NIMI, NIMEN_ENINTAAN);
  // This size can cut only the question shown; the names themselves stay whole in their strings.
  char kysymys[2 * SEURAN_LEVEYS + 16];
  std::snprintf(kysymys, sizeof kysymys, "%s -->> %s", vanha.c_str(), uusi.c_str());
  if (!Vahvistettu(d, kysymys)) return;
  // Kept so that the rebuilt list can open at the same position, though the renamed club may now
  // stand elsewhere.
  const LRESULT kohta = SendDlgItemMessage(d, SRY_KISAN_SEURAT, LB_GETCARETINDEX, 0, 0);
  if (kohta < 0) return;
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  // The members are gathered before the first change, so renaming one does not affect the search
  // for the others.
  const int n = Keraa_Seuran_Kilpailijat(jasenet.data(), vanha.c_str(), 0);
  for (int i = 0; i < n; ++i) {
    const int karsina = jasenet[static_cast<std::size_t>(i)];
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
    if (k == nullptr) continue;
    Kopioi_Teksti_Kenttaan(k->Clubname, uusi.c_str(), SEURAN_LEVEYS);
    Kentta_Muuttui(karsina, KENTTA_CLUBNAME);
  }
  Tayta_Kisan_Seurat(d, static_cast<int>(kohta));
}

// For each club of the group its last competitor (clubs without one are left
// out). The club's own competitor stands for it when there is one: the last
// whose club merely begins with the name may be of another club ("Abc Def"
// for "Abc"), and the group would then miss the club itself. A name found
// only as a beginning (a list made elsewhere) still gets that competitor.
std::vector<std::int16_t> Edustajat(HWND d) {
  std::vector<std::int16_t> edustajat;
  const int n = Riveja(d, SRY_VALITUT);
  // One more than the clubs, for the end mark.
  edustajat.reserve(static_cast<std::size_t>(n) + 1);
  std::vector<std::int16_t> jasenet(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2, -1);
  for (int i = 0; i < n; ++i) {
    const std::string seura = Listaruudun_Teksti(d, SRY_VALITUT, i);
    int viimeinen = -1;
    // Exact members come first: for "Abc" with members at 4 and 19 the representative is 19. The
    // search by beginning runs only when this finds none.
    const int omia = Keraa_Seuran_Kilpailijat(jasenet.data(), seura.c_str(), 0);
    if (omia >= 1)
      viimeinen = jasenet[static_cast<std::size_t>(omia) - 1];
    else if (Seuran_Kilpailijat(seura, &viimeinen) < 1)
      continue;
    if (viimeinen >= 0) edustajat.push_back(static_cast<std::int16_t>(viimeinen));
  }
  // Added even for an empty group; Maara relies on it.
  edustajat.push_back(-1);
  return edustajat;
}
// The end mark is not a club: {19, 42, -1} gives 2. The vector must come from Edustajat, since one
// without the mark would be counted one short.
int Maara(const std::vector<std::int16_t>& edustajat) { return static_cast<int>(edustajat.size()) - 1; }

// Compares the record's club with that of each representative, so a list name that is only a
// beginning stands for its representative's club alone. The count keeps the end mark out of the
// loop.
bool Oma_Seura(const Kilpailija& k, const std::vector<std::int16_t>& edustajat, int seuroja) {
  for (int j = 0; j < seuroja; ++j) {
    const Kilpailija* e = Kilpailija_Paikassa(edustajat[static_cast<std::size_t>(j)]);
    if (e != nullptr && Kilpailijan_Seura(k) == Kilpailijan_Seura(*e)) return true;
  }
  return false;
}

// Writes the typed code to the competitors of the group's clubs after a confirmation. When no club
// of the group has a competitor, nothing changes.
void Aseta_Tunnus(HWND d) {
  const std::string tunnus = Teksti(d, SRY_TUNNUS, TUNNUKSEN_LEVEYS);
  if (!Vahvistettu(d, tunnus + " Maa/piiritunnukseksi valitun listan seurojen urheilijoille")) return;
  const std::vector<std::int16_t> edustajat = Edustajat(d);
  const int seuroja = Maara(edustajat);
  if (seuroja < 1) return;
  // Leading blanks are skipped so that the code starts at the field's first character: for " SM"
  // alku is 1 and the copy starts from "S".
  std::size_t alku = 0;
  while (alku < tunnus.size() && tunnus[alku] == ' ') ++alku;
  int muutettu = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    // Only the group's own clubs: "Abc" in the group must not recode "Abc Def".
    if (k == nullptr || !Oma_Seura(*k, edustajat, seuroja)) continue;
    // Blanks go in first, because a code shorter than the field would otherwise leave old
    // characters behind it. An empty code therefore blanks the field.
    std::memset(k->Nation, ' ', sizeof k->Nation);
    std::memcpy(k->Nation, tunnus.data() + alku, std::min(tunnus.size() - alku, sizeof k->Nation));
    Kentta_Muuttui(i, KENTTA_NATION);
    ++muutettu;
  }
  Nayta(d, "Urheilijoita löytyi", muutettu);
}

// ---- Outputs --------------------------------------------------------------------------

// Every class in class order when none was chosen.
void Taydenna_Sarjat(Tila& t) {
  // A choice already there is left as it is. The full list written below stays in the dialog too,
  // so later outputs reuse it and the class selection opens with it.
  if (!t.sarjat.empty() && t.sarjat[0] >= 1) return;
  t.sarjat.clear();
  const int n = Sarjojen_Maara();
  int sarja = Anna_Ensimmainen_Sarja();
  // An index outside 1 to n or a class not in use ends the walk, and the size limit bounds it in
  // any case.
  while (sarja >= 1 && sarja <= n && Sarja_Kaytossa(sarja) && static_cast<int>(t.sarjat.size()) < n) {
    t.sarjat.push_back(static_cast<std::int16_t>(sarja));
    const int seuraava = Anna_Seuraava_Sarja(sarja);
    // The walk must go up in Seqno. When the next class does not, going on would repeat classes:
    // 10, 20, 30 and then 10 again gives three classes.
    if (sarjat[seuraava].Seqno <= sarjat[sarja].Seqno) break;
    sarja = seuraava;
  }
  t.sarjat.push_back(-1);
}

int Parhaat(HWND d) {
  // An empty or unreadable field clears ok, and the answer is then 0.
  BOOL ok = FALSE;
  const UINT n = GetDlgItemInt(d, SRY_PARHAAT, &ok, FALSE);
  return ok ? static_cast<int>(n) : 0;
}

void Lue_Valinnat(HWND d) {
  // Copied to shared variables before a writer is called. Avaa sets the boxes from the same
  // variables, so the choice carries over to the next opening.
  seurojen_sijat_uusiksi = IsDlgButtonChecked(d, SRY_UUSIKSI) == BST_CHECKED;
  seurojen_korostus = IsDlgButtonChecked(d, SRY_KOROSTA) == BST_CHECKED;
}

// The title field, or the other field when it is empty; false (and told)
// when both are empty.
bool Raportin_Nimi(HWND d, int toinen, std::string& otsikko) {
  otsikko = Teksti(d, SRY_OTSIKKO, MAX_PATH);
  // The start list falls back on the club shown in SRY_TIETO, the other outputs on the name typed
  // in SRY_UUSI_NIMI.
  if (otsikko.empty()) otsikko = Teksti(d, toinen, SEURAN_LEVEYS);
  if (!otsikko.empty()) return true;
  SetDlgItemText(d, SRY_TIETO, "Laita alapuolen ruutuun raportin nimi");
  return false;
}

// Asks for the file, opens it and lets the table's writer fill it; the file is closed here and not
// by Tuloste. A cancelled choice and a failed creation both give 0 lines, which Tuloste then
// shows.
int Kirjoita_Lahtolista(HWND d, Tila& t, const std::string& otsikko, const std::vector<std::int16_t>& edustajat) {
  char alku[MAX_PATH] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH] = "";
  if (Kysy_Tallennustiedosto(d, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku, HTML_TIEDOSTOT) != 0) return 0;
  int tiedosto = Luo_Tulostiedosto(polku);
  if (tiedosto < 0) {
    MessageBox(d, (std::string("Tiedostoa ei voitu luoda:\n") + polku).c_str(), "Virhe", MB_OK | MB_ICONERROR);
    return 0;
  }
  const int rivit =
      seuraryhman_tulosteet.lahtolista(&tiedosto, 1, t.sarjat.data(), otsikko.c_str(), Maara(edustajat), edustajat.data());
  Sulje_Tulostiedosto(tiedosto, nullptr);
  return rivit;
}

// The group outputs pass through the same order: options, number of best, clubs, title, classes
// and then the writer. A check that fails returns before the writer starts, so no output is begun
// without clubs or a needed title.
void Tuloste(HWND d, int komento) {
  Tila* t = Tila_Of(d);
  if (t == nullptr) return;
  try {
    Lue_Valinnat(d);
    const int parhaat = Parhaat(d);
    int rivit = 0;
    // This output goes by the typed code and needs no group, so it passes 0 clubs and a null list.
    if (komento == SRY_OMA_HTML) {
      const std::string tunnus = Teksti(d, SRY_TUNNUS, TUNNUKSEN_LEVEYS);
      std::string otsikko = Teksti(d, SRY_OTSIKKO, MAX_PATH);
      if (otsikko.empty()) {
        // The code serves as the title, and it is also written into the title field so that the
        // operator sees what was used.
        otsikko = tunnus;
        SetDlgItemText(d, SRY_OTSIKKO, otsikko.c_str());
      }
      // Kept in the shared variable, from which Avaa fills the field at the next opening.
      Seurat_Parhaat = static_cast<std::int16_t>(parhaat);
      Taydenna_Sarjat(*t);
      rivit = seuraryhman_tulosteet.kooste(tulostuksen_rivimalli, t->sarjat.data(), otsikko.c_str(), 0, nullptr,
                                           parhaat, tunnus.c_str(), SRY_OMA_HTML);
    } else {
      const std::vector<std::int16_t> edustajat = Edustajat(d);
      const int seuroja = Maara(edustajat);
      // Stops both for an empty group and for one whose names match no competitor.
      if (seuroja < 1) {
        if (komento == SRY_HTML || komento == SRY_JOUKKUE_HTML || komento == SRY_PAPERI_HTML)
          SetDlgItemText(d, SRY_TIETO, ONGELMA);
        return;
      }
      std::string otsikko;
      // The press output takes no title, so it alone skips this check.
      if (komento != SRY_STT && !Raportin_Nimi(d, komento == SRY_LAHTOLISTA ? SRY_TIETO : SRY_UUSI_NIMI, otsikko)) return;
      // Comes after the checks, so an output that was refused does not fill in the class choice.
      Taydenna_Sarjat(*t);
      switch (komento) {
        case SRY_PAPERI:
          rivit = seuraryhman_tulosteet.paperi(edustajat.data(), seuroja, t->sarjat.data(), otsikko.c_str(), parhaat);
          break;
        case SRY_STT:
          Seurat_Parhaat = static_cast<std::int16_t>(parhaat);
          rivit = seuraryhman_tulosteet.lehdisto(edustajat.data(), seuroja, t->sarjat.data());
          break;
        case SRY_HTML:
        case SRY_JOUKKUE_HTML:
          // One writer serves both commands and is given the command to tell them apart.
          rivit = seuraryhman_tulosteet.kooste(tulostuksen_rivimalli, t->sarjat.data(), otsikko.c_str(), seuroja,
                                               edustajat.data(), parhaat, nullptr, komento);
          break;
        case SRY_PAPERI_HTML:
          rivit = seuraryhman_tulosteet.html(t->sarjat.data(), tulostuksen_rivimalli, otsikko.c_str(), seuroja,
                                             edustajat.data(), parhaat);
          break;
        case SRY_LAHTOLISTA: rivit = Kirjoita_Lahtolista(d, *t, otsikko, edustajat); break;
        default: return;
      }
    }
    // The writers tell a memory failure by -1: not a count of lines.
    if (rivit < 0) throw std::bad_alloc();
    Nayta(d, "Tulostettuja rivejä", rivit);
  } catch (const std::bad_alloc&) {
    MessageBox(d, "Muistin varaamisen ongelmia", "Muistin varaamisen ongelmia", MB_OK | MB_ICONERROR);
  }
}

void Valitse_Sarjat(HWND d) {
  Tila* t = Tila_Of(d);
  if (t == nullptr) return;
  // The selection dialog needs room for every class and the end mark.
  std::vector<std::int16_t> valinta(static_cast<std::size_t>(std::max(Sarjojen_Maara(), 0)) + 2, -1);
  // Hands the present choice to the selection dialog. The bound leaves the last element untouched,
  // so the list keeps its end mark.
  for (std::size_t i = 0; i < t->sarjat.size() && i + 1 < valinta.size() && t->sarjat[i] >= 1; ++i)
    valinta[i] = t->sarjat[i];
  const INT_PTR n = DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_LISTAAN", d, DlgValintaListaan,
                                   reinterpret_cast<LPARAM>(valinta.data()));
  // Accepted with none chosen (0) clears the choice: the outputs then take
  // every class. Only a cancel (-1) keeps the old choice.
  if (n >= 0) {
    t->sarjat.clear();
    // Copies up to the first value under 1; the mark after the loop is added even when nothing was
    // chosen.
    for (std::size_t i = 0; i < valinta.size() && valinta[i] >= 1; ++i) t->sarjat.push_back(valinta[i]);
    t->sarjat.push_back(-1);
  }
  Nayta(d, "Valittuina sarjoja", static_cast<int>(n));
}

void Avaa(HWND d) {
  // The window holds the object from here on, and WM_DESTROY deletes it. The inner braces make a
  // vector with the single element -1, the state without a choice.
  SetWindowLongPtr(d, DWLP_USER, reinterpret_cast<LONG_PTR>(new Tila{{-1}}));
  if (IsWindow(paaikkuna)) Keskita_Ikkuna(d, paaikkuna);
  SendDlgItemMessage(d, SRY_VALITUT, LB_RESETCONTENT, 0, 0);
  SetDlgItemInt(d, SRY_PARHAAT, static_cast<UINT>(Seurat_Parhaat), TRUE);
  SetDlgItemInt(d, SRY_RYHMAN_MAARA, 0, TRUE);
  CheckDlgButton(d, SRY_KOROSTA, seurojen_korostus ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SRY_UUSIKSI, seurojen_sijat_uusiksi ? BST_CHECKED : BST_UNCHECKED);
  Tayta_Kisan_Seurat(d, 0);
}

// A pending printout is finished when the dialog goes.
void Sulje(HWND d) {
  Lopeta_Tuloste();
  // The dialog's state is not deleted here: ending the dialog destroys the window, and WM_DESTROY
  // frees it.
  EndDialog(d, IDCANCEL);
}

void Valinta_Muuttui(HWND d, int lista) {
  // The left list allows several selections, so the row with the caret stands for the current one;
  // the group list has a single selected row. The range check then covers both LB_ERR and a list
  // without rows.
  const LRESULT i = SendDlgItemMessage(d, lista, lista == SRY_KISAN_SEURAT ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0);
  if (i >= 0 && i < Riveja(d, lista)) Nayta_Seura(d, Listaruudun_Teksti(d, lista, static_cast<int>(i)));
}

}  // namespace

INT_PTR DlgSeuraTulokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: Avaa(dialogi); return TRUE;
    case WM_VKEYTOITEM:
      // -1 asks the list to treat the key in its usual way, and -2 says that the key has been
      // dealt with. Keys from other lists keep their normal meaning.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialogi, SRY_KISAN_SEURAT)) return -1;
      // The high bit of GetKeyState is set while the key is held down.
      if ((LOWORD(wParam) == 'C' || LOWORD(wParam) == VK_INSERT) && (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        Kopioi_Valitut(dialogi);
        return -2;
      }
      return -1;
    case WM_CLOSE: Sulje(dialogi); return TRUE;
    case WM_DESTROY:
      // Reached however the dialog ends. The pointer is cleared after the delete, so a later
      // Tila_Of gives null instead of freed memory.
      delete Tila_Of(dialogi);
      SetWindowLongPtr(dialogi, DWLP_USER, 0);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case SRY_KISAN_SEURAT:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valinta_Muuttui(dialogi, id);
          // A double click moves the club just as the SRY_LISAA button does.
          if (HIWORD(wParam) == LBN_DBLCLK) Lisaa(dialogi);
          return TRUE;
        case SRY_VALITUT:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valinta_Muuttui(dialogi, id);
          return TRUE;
        case SRY_LISAA: Lisaa(dialogi); return TRUE;
        case SRY_POISTA: Poista(dialogi); return TRUE;
        case SRY_KAIKKI: Kaikki(dialogi); return TRUE;
        case SRY_TYHJAA:
          SendDlgItemMessage(dialogi, SRY_VALITUT, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case SRY_TARKISTA: Tarkista(dialogi); return TRUE;
        case SRY_JATA: Jata_Mukanaolevat(dialogi); return TRUE;
        case SRY_KAYTA: Kayta_Tehtya(dialogi); return TRUE;
        case SRY_TEE: Tee_Naista(dialogi); return TRUE;
        case SRY_VAIHDA: Vaihda_Nimi(dialogi); return TRUE;
        case SRY_ASETA: Aseta_Tunnus(dialogi); return TRUE;
        case SRY_SARJAT: Valitse_Sarjat(dialogi); return TRUE;
        case SRY_PAPERI:
        case SRY_STT:
        case SRY_HTML:
        case SRY_JOUKKUE_HTML:
        case SRY_PAPERI_HTML:
        case SRY_LAHTOLISTA:
        case SRY_OMA_HTML: Tuloste(dialogi, id); return TRUE;
        case IDCANCEL: Sulje(dialogi); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}
