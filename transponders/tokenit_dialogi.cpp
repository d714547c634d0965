/*
 * Runs the window where unplaced reader events are sorted out. Events come from the file at
 * opening and afterwards as posted messages, each owning a memory block that is freed once
 * handled. Choosing an event copies its code to the code and filter boxes; from there the user can
 * search for its holders, attach it to a competitor or turn the event into a time row. The
 * controls themselves hold the working state: rows carry a kind or a competitor slot as item data,
 * and the handlers read it back. At closing the event list is written back to the file before the
 * window goes.
 */
#include "transponders/tokenit_dialogi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "racedata/yhteiset.h"
#include "timing/uudet_aikarivit.h"
#include "transponders/emitkortit.h"
#include "transponders/emitpurku.h"
#include "transponders/hienosaato.h"
#include "transponders/oudot_tapahtumat.h"

namespace {

// The window is modeless and one at a time.
HFONT kirjasin = nullptr;
// How much of the odd-events file the list was read from: lines appended
// after it while the window was open are kept when the list is written back.
long tiedostoa_luettu = 0;

// The main window's command that opens and, with 16, closes the window.
constexpr WPARAM TOKENIT_SULJE = 40074;

// COLORREF has blue in the high byte and red in the low one, so this is cyan, not yellow.
constexpr COLORREF VALITUN_TAUSTA = 0xFFFF00;
// Used both for the list's own tab stops and when the rows are drawn by Piirra_Rivi, so the
// columns have one definition.
constexpr int SARKAIMET[] = {90, 110, 190};

LRESULT Viesti(HWND d, int kentta, UINT viesti, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessage(d, kentta, viesti, w, l);
}

// A text of the string table.
std::string Teksti(UINT tunnus) {
  char teksti[256] = "";
  LoadString(nullptr, tunnus, teksti, sizeof teksti);
  return teksti;
}

void Tila(HWND d, const char* teksti, int kentta = TOKENIT_TILA) { SetDlgItemText(d, kentta, teksti); }

int Riveja(HWND d, int kentta) { return static_cast<int>(Viesti(d, kentta, LB_GETCOUNT)); }
int Valittu(HWND d, int kentta) { return static_cast<int>(Viesti(d, kentta, LB_GETCURSEL)); }
LPARAM Rivin_Data(HWND d, int kentta, int kohta) {
  return static_cast<LPARAM>(Viesti(d, kentta, LB_GETITEMDATA, static_cast<WPARAM>(kohta)));
}

void Lisaa_Rivi(HWND d, int kentta, int kohta, const std::string& teksti, LPARAM data) {
  // A negative kohta appends, others insert at that index. The data is attached to the index the
  // list reports back, and a refused row gets none.
  const LRESULT paikka =
      Viesti(d, kentta, kohta < 0 ? LB_ADDSTRING : LB_INSERTSTRING, static_cast<WPARAM>(kohta < 0 ? 0 : kohta),
             reinterpret_cast<LPARAM>(teksti.c_str()));
  if (paikka >= 0) Viesti(d, kentta, LB_SETITEMDATA, static_cast<WPARAM>(paikka), data);
}

// The field of an event line (0 time, 1 channel, 2 code, 3 kind text).
std::string Kentta(const std::string& rivi, int n) {
  // Skips n tabs: in "12:00:00\tA\t1234\tX" field 2 starts after the second tab and ends before
  // the third, giving "1234". A line with too few tabs gives an empty string. For the last field
  // find returns npos, and substr then simply takes the rest.
  std::size_t alku = 0;
  for (int i = 0; i < n; ++i) {
    alku = rivi.find('\t', alku);
    if (alku == std::string::npos) return {};
    ++alku;
  }
  return rivi.substr(alku, rivi.find('\t', alku) - alku);
}

// The code of an event line; a line read by a card reader is the code alone.
std::string Rivin_Koodi(const std::string& rivi) {
  return rivi.find('\t') == std::string::npos ? rivi : Kentta(rivi, 2);
}

bool Pakkaa(unsigned char (&kentta)[TUNNISTEEN_PITUUS], std::string koodi) {
  // Callers compare whole fields with memcmp, so bytes the packing does not write have to be zero.
  // False means that nothing could be packed from the code, and the callers then leave the
  // competitor records alone.
  std::memset(kentta, 0, sizeof kentta);
  return Pakkaa_Tunnistin(kentta, koodi.data(), static_cast<int>(koodi.size())) > 0;
}

std::string Purettu(const unsigned char* kentta) {
  // Room for two characters from each packed byte and the terminating zero.
  char teksti[2 * TUNNISTEEN_PITUUS + 1] = "";
  Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
  return teksti;
}

// The slots holding the code, in slot order; the tag-to-bib register used
// when asked to.
std::vector<int> Koodin_Haltijat(const std::string& koodi, bool kaanna) {
  std::vector<int> haltijat;
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  if (!Pakkaa(tunniste, koodi)) return haltijat;
  for (int alku = 0;;) {
    unsigned char haettava[TUNNISTEEN_PITUUS];
    // The search gets a fresh copy each round, so whatever it does to its argument cannot affect
    // the next round. Starting again from k + 1 is what makes the loop advance: a hit in slot 4
    // continues from slot 5.
    std::memcpy(haettava, tunniste, sizeof haettava);
    const int k = Etsi_Kilpailija_Tunnisteella(haettava, alku, kaanna ? 1 : 0);
    if (k < 0) break;
    haltijat.push_back(k);
    alku = k + 1;
  }
  return haltijat;
}

void Nayta_Kilpailija(HWND d, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  Valitse_Sarja_Listasta(GetDlgItem(d, TOKENIT_SARJA), k->ClassID);
  SetDlgItemInt(d, TOKENIT_BIB, static_cast<UINT>(k->Bib), TRUE);
  // The name may fill its field without a terminating zero, and its padding blanks are stripped
  // before it is shown.
  std::string nimi(k->Name, strnlen(k->Name, sizeof k->Name));
  while (!nimi.empty() && nimi.back() == ' ') nimi.pop_back();
  SetDlgItemText(d, TOKENIT_NIMI, nimi.c_str());
  SetDlgItemText(d, TOKENIT_TAG, Purettu(k->Tag).c_str());
  SetDlgItemText(d, TOKENIT_TAG2, Purettu(k->Transponder2).c_str());
}

// The competitor chosen in the found list; -1 none.
int Valittu_Kilpailija(HWND d) {
  const int kohta = Valittu(d, TOKENIT_LOYDETYT);
  if (kohta < 0) return -1;
  const int karsina = static_cast<int>(Rivin_Data(d, TOKENIT_LOYDETYT, kohta));
  // The row only remembers a slot number, and the slot may have been emptied after the row was
  // made. Callers may therefore use the record of a non-negative result without a null test.
  return Kilpailija_Paikassa(karsina) != nullptr ? karsina : -1;
}

void Loydetyt(HWND d, const std::vector<int>& karsinat) {
  Viesti(d, TOKENIT_LOYDETYT, LB_RESETCONTENT);
  for (int karsina : karsinat)
    if (const std::string rivi = Kilpailijan_Listarivi(karsina); !rivi.empty())
      Lisaa_Rivi(d, TOKENIT_LOYDETYT, -1, rivi, karsina);
  char teksti[40] = "Ei löydy";
  if (!karsinat.empty()) {
    std::snprintf(teksti, sizeof teksti, "%d urheilijaa", static_cast<int>(karsinat.size()));
    // Setting the selection from code sends no LBN_SELCHANGE, so the first competitor's fields are
    // filled in explicitly on the next line.
    Viesti(d, TOKENIT_LOYDETYT, LB_SETCURSEL, 0);
    Nayta_Kilpailija(d, karsinat.front());
  }
  Tila(d, teksti);
}

void Salli_Seurantanapit(HWND d) {
  const BOOL paalla = Haku_Startanneista ? TRUE : FALSE;
  for (int nappi : {TOKENIT_LISTAA, TOKENIT_SARJA_LAHTENEEKSI, TOKENIT_URHEILIJA_LAHTENEEKSI})
    EnableWindow(GetDlgItem(d, nappi), paalla);
}

// A code read by a card or tag reader: listed once (read again it beeps),
// and its holders shown.
void Luettu_Koodi(HWND d, const std::string& koodi) {
  bool listassa = false;
  for (int i = 0, n = Riveja(d, TOKENIT_TAPAHTUMAT); i < n && !listassa; ++i)
    listassa = Listaruudun_Teksti(d, TOKENIT_TAPAHTUMAT, i) == koodi;
  if (listassa)
    Beep(static_cast<DWORD>(Piip > 0 ? Piip : 0), static_cast<DWORD>(Piip_kesto > 0 ? Piip_kesto : 0));
  else
    Lisaa_Rivi(d, TOKENIT_TAPAHTUMAT, 0, koodi, 0);
  // Each holder overwrites the same fields, so with several holders the last one stays visible.
  // Here the tag-to-bib register is used if tunnisteiden_listavalinta says so; the searches
  // started by the buttons do without it.
  for (int karsina : Koodin_Haltijat(koodi, tunnisteiden_listavalinta != 0)) Nayta_Kilpailija(d, karsina);
}

void Vastaanota(HWND d, WPARAM wParam, const char* lohko) {
  // The high word of wParam is the kind of the reading and the low word the value stored with an
  // event row. The block belongs to the caller, which frees it right after this returns, so
  // anything kept must be copied here.
  const int laji = HIWORD(wParam);
  if (laji == 0 || lohko == nullptr) return;
  // These kinds bring a finished event line as text, newest on top. Hylatty_Lukema has the same
  // test for readings that arrive too late; a kind added here must be added there, or its last
  // events are lost at closing.
  if (laji == 3 || (laji >= 5 && laji <= 9)) {
    Lisaa_Rivi(d, TOKENIT_TAPAHTUMAT, 0, lohko, LOWORD(wParam));
    return;
  }
  // A tag report comes with no length of its own: it cannot be unpacked here.
  if (laji == TOKENIT_RAPORTTI) return;
  long numero = 0;
  if (laji == TOKENIT_ECB) {
    const char* p = lohko;
    while (*p != 0 && (*p < '0' || *p > '9')) ++p;
    // Text before the first digit is skipped, so "N0012345" gives 12345. Without digits the
    // pointer stands at the terminating zero, strtol gives 0 and the reading is dropped below.
    numero = std::strtol(p, nullptr, 10);
  } else if (laji == LUKEMA_EMITKORTTI) {
    numero = Emit_Kortin_Numero(reinterpret_cast<const unsigned char*>(lohko), nullptr);
  }
  // Any other kind brings a block of unknown length: its bytes are not read.
  if (numero > 0) Luettu_Koodi(d, std::to_string(numero));
}

void Valitse_Tapahtuma(HWND d) {
  const int kohta = Valittu(d, TOKENIT_TAPAHTUMAT);
  if (kohta < 0) return;
  const std::string rivi = Listaruudun_Teksti(d, TOKENIT_TAPAHTUMAT, kohta);
  const std::string koodi = Rivin_Koodi(rivi);
  SetDlgItemText(d, TOKENIT_KOODI, koodi.c_str());
  SetDlgItemText(d, TOKENIT_SUODATIN, koodi.c_str());
  const LPARAM data = Rivin_Data(d, TOKENIT_TAPAHTUMAT, kohta);
  // For example 328679 is 5 * 65536 + 999: the low word is the competitor kind and the high word
  // says slot 5. That competitor is added to the found list without clearing it.
  if (LOWORD(data) == TOKENIT_KILPAILIJALLE) {
    const int karsina = HIWORD(data);
    if (const std::string rivi = Kilpailijan_Listarivi(karsina); !rivi.empty())
      Lisaa_Rivi(d, TOKENIT_LOYDETYT, -1, rivi, karsina);
  }
}

void Poista_Tapahtuma(HWND d, int kohta) {
  Viesti(d, TOKENIT_TAPAHTUMAT, LB_DELETESTRING, static_cast<WPARAM>(kohta));
  const int n = Riveja(d, TOKENIT_TAPAHTUMAT);
  if (n == 0) return;
  // Deleting the selected row leaves the list without a selection. The row that moved into its
  // place is chosen, or the new last one: of three rows, deleting index 0 selects 0, and deleting
  // index 2 selects 1.
  Viesti(d, TOKENIT_TAPAHTUMAT, LB_SETCURSEL, static_cast<WPARAM>(kohta < n ? kohta : n - 1));
}

void Ajanottoon(HWND d) {
  const int kohta = Valittu(d, TOKENIT_TAPAHTUMAT);
  if (kohta < 0) return;
  const std::string rivi = Listaruudun_Teksti(d, TOKENIT_TAPAHTUMAT, kohta);
  const std::string aika = Kentta(rivi, 0);
  const std::string kanava = Kentta(rivi, 1);
  const std::string koodi = Rivin_Koodi(rivi);
  const std::vector<int> haltijat = Koodin_Haltijat(koodi, false);
  // The time row is made even when nobody holds the code, with -1 as the slot. Of several holders
  // the first slot is taken. A row that is a bare code has no channel field, and a blank stands
  // for it.
  const int karsina = haltijat.empty() ? -1 : haltijat.front();
  if (Lisaa_Laiteaika_Riviin(karsina, Lue_Aika_Tekstista(aika.c_str(), '@'), kanava.empty() ? ' ' : kanava[0], 0,
                             koodi.c_str(), static_cast<int>(koodi.size()), 0) != 0) {
    Tila(d, "Aikariviä ei saatu tehtyä");
    return;
  }
  if (paaikkuna != nullptr) InvalidateRect(paaikkuna, nullptr, FALSE);
  // Reached only when the time row was made, so a failed event stays in the list and can be tried
  // again.
  if (IsDlgButtonChecked(d, TOKENIT_POISTA_KASITELTY) == BST_CHECKED) Poista_Tapahtuma(d, kohta);
}

void Poista_Valittu(HWND d) {
  const int kohta = Valittu(d, TOKENIT_TAPAHTUMAT);
  if (kohta < 0) return;
  Poista_Tapahtuma(d, kohta);
  // The new selection was set by code and sent no notification; without this call the code and
  // filter boxes would still show the deleted event.
  Valitse_Tapahtuma(d);
}

void Tapahtumat_Koodilla(HWND d) {
  const std::string koodi = Ruudun_Teksti(d, TOKENIT_SUODATIN).substr(0, 15);
  Viesti(d, TOKENIT_LISTA, LB_RESETCONTENT);
  for (int i = 0, n = Riveja(d, TOKENIT_TAPAHTUMAT); i < n; ++i) {
    const std::string rivi = Listaruudun_Teksti(d, TOKENIT_TAPAHTUMAT, i);
    if (Rivin_Koodi(rivi) != koodi) continue;
    // A row read by a card reader is shown as the code itself; an event row is shown as time and
    // channel, such as "12:00:00;A", since its code is already in the filter box.
    const bool vain_koodi = rivi.find('\t') == std::string::npos;
    // The list is the follow list's too: an event row names no competitor
    // that "&Poista valitut listalta" could take off it.
    Lisaa_Rivi(d, TOKENIT_LISTA, -1, vain_koodi ? rivi : Kentta(rivi, 0) + ";" + Kentta(rivi, 1), -1);
  }
}

void Hae_Tag(HWND d) {
  std::string koodi = Ruudun_Teksti(d, TOKENIT_KOODI);
  if (koodi.empty()) koodi = Ruudun_Teksti(d, TOKENIT_TAG);
  if (koodi.empty()) {
    Tila(d, "Tunnistenumero puuttuu");
    return;
  }
  Loydetyt(d, Koodin_Haltijat(koodi, false));
}

void Etsi_Numerolla(HWND d) {
  BOOL ok = FALSE;
  const int numero = static_cast<int>(GetDlgItemInt(d, TOKENIT_NUMERO, &ok, TRUE));
  std::vector<int> karsinat;
  // ok stays FALSE for an empty or non-numeric box, which otherwise would look like a search for
  // bib 0. Several competitors may share a bib, so the search goes on from the slot after each
  // hit.
  if (ok)
    for (int k = Etsi_Kilpailija_Numerolla(numero, 0); k >= 0; k = Etsi_Kilpailija_Numerolla(numero, k + 1))
      karsinat.push_back(k);
  Loydetyt(d, karsinat);
}

void Valitse_Loydetty(HWND d, bool kortti) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Nayta_Kilpailija(d, karsina);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // The class number is checked against the range 1 to Sarjojen_Maara() before it indexes sarjat.
  // A competitor with a class outside it simply gets the relay button disabled.
  const bool viesti = k->ClassID >= 1 && k->ClassID <= Sarjojen_Maara() &&
                      (sarjat[k->ClassID].LiputC & SARJA_C_VIESTIN_SARJA) != 0;
  EnableWindow(GetDlgItem(d, TOKENIT_VIESTIAJAT), viesti ? TRUE : FALSE);
  if (kortti) Avaa_Urheilijakortti(d, karsina, -1, 0);
}

void Laheta_Tunnisteet(int karsina, std::uint16_t kentta) {
  Paivita_Tunnistelistalla(karsina);  // a started athlete is searched by its copies
  // The record is marked as changed whether or not changes are shared; only the sending depends on
  // tietueiden_jako. The field list names just the one field that was changed and ends in
  // KENTAT_LOPPU.
  Merkitse_Kilpailija_Muutetuksi(karsina);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  std::uint16_t kentat[] = {kentta, KENTAT_LOPPU};
  if (tietueiden_jako && k != nullptr) Laheta_Kilpailija_Muutos(karsina, kentat, k->Bib, k->ClassID);
}

void Kiinnita(HWND d) {
  const std::string koodi = Ruudun_Teksti(d, TOKENIT_KOODI);
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  if (!Pakkaa(tunniste, koodi)) {
    Tila(d, "Tunnistenumero on liian lyhyt");
    return;
  }
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Tila(d, "Urheilija pitää olla valittuna");
    return;
  }
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  static constexpr unsigned char TYHJA[TUNNISTEEN_PITUUS] = {};
  // Both fields are compared in full, so the same code can't end up in the first and the second
  // tag of one competitor by pressing the button twice.
  if (std::memcmp(k->Tag, tunniste, sizeof tunniste) == 0 ||
      std::memcmp(k->Transponder2, tunniste, sizeof tunniste) == 0) {
    Tila(d, "Tunnistenumero oli jo");
    return;
  }
  const char* viesti = "Tunniste on vaihdettu";
  std::uint16_t kentta = KENTTA_TAG;
  // The first empty field is filled, Tag before Transponder2. When both are in use Tag is replaced
  // and Transponder2 kept, which is the case these starting values stand for.
  unsigned char* kohde = k->Tag;
  if (std::memcmp(k->Tag, TYHJA, sizeof TYHJA) == 0) {
    viesti = "Tunniste on lisätty";
  } else if (std::memcmp(k->Transponder2, TYHJA, sizeof TYHJA) == 0) {
    viesti = "Tunniste 2 on lisätty";
    kentta = KENTTA_TRANSPONDER2;
    kohde = k->Transponder2;
  }
  std::memcpy(kohde, tunniste, sizeof tunniste);
  Laheta_Tunnisteet(karsina, kentta);
  Nayta_Kilpailija(d, karsina);
  Tila(d, viesti);
}

void Lisaa_Uusi_Kilpailija(HWND d) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, TOKENIT_SARJA));
  if (sarja < 1) {
    Tila(d, "Ei valittua sarjaa", TOKENIT_NIMI);
    return;
  }
  const std::string koodi = Ruudun_Teksti(d, TOKENIT_KOODI);
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  // The code is packed before the competitor is created, so a code that can't be used leaves no
  // tagless entry behind.
  if (!Pakkaa(tunniste, koodi)) {
    Tila(d, "Tunnistenumero on liian lyhyt");
    return;
  }
  const int karsina = Lisaa_Kilpailija(sarja, Anna_Suurin_Numero(0) + 1, "Uusi", 0);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    return;
  }
  // The tag goes into the record before the addition is sent at the end, so the new competitor is
  // not sent out without it.
  std::memcpy(k->Tag, tunniste, sizeof tunniste);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  Loydetyt(d, {karsina});
  Tila(d, "Tunniste on lisätty");
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
}

void Viestiajat(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Tila(d, "Ei valittua urheilijaa/joukkuetta");
    return;
  }
  const std::string tag = Ruudun_Teksti(d, TOKENIT_TAG);
  const std::string tag2 = Ruudun_Teksti(d, TOKENIT_TAG2);
  // Blanks alone pack to nothing: they would wipe the team's tag.
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  // The tags are taken from the tag boxes, which the user may have edited, and not from the chosen
  // event. They are stored before the card is looked up, so they stay changed even when no punches
  // are found.
  if (tag.size() < 4 || !Pakkaa(tunniste, tag)) {
    Tila(d, "Tunnistenumero on liian lyhyt");
    return;
  }
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  std::memcpy(k->Tag, tunniste, sizeof tunniste);
  // Both trailing places start as the end mark. The second tag's field replaces the first of them
  // only when that tag was really written, and the list stays terminated either way.
  std::uint16_t kentat[] = {KENTTA_TAG, KENTAT_LOPPU, KENTAT_LOPPU};
  if (tag2.size() > 3 && Pakkaa(tunniste, tag2)) {
    std::memcpy(k->Transponder2, tunniste, sizeof tunniste);
    kentat[1] = KENTTA_TRANSPONDER2;
  }
  Paivita_Tunnistelistalla(karsina);
  Merkitse_Kilpailija_Muutetuksi(karsina);
  if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, k->Bib, k->ClassID);
  // Only a tag that is a card number as a whole names a card: "04ABCDEF"
  // is not card 4.
  Emitkortti kortti{};
  char* loppu = nullptr;
  // A digit string too long for the type gives the largest long long, which the 0xFFFFFF limit
  // below refuses. The narrowing to 32 bits therefore never changes a number that gets through.
  const long long numero = std::strtoll(tag.c_str(), &loppu, 10);
  const bool luku = tag.find_first_not_of("0123456789") == std::string::npos && *loppu == 0;
  if (!luku || numero < 1 || numero > 0xFFFFFF || !Kopioi_Emitkortti(static_cast<std::int32_t>(numero), &kortti)) {
    Tila(d, "Tagille ei löytynyt leimauksia");
    return;
  }
  const int sarja = k->ClassID;
  const int osuuksia = sarja >= 1 && sarja <= Sarjojen_Maara() ? sarjat[sarja].Legs : 0;
  Aseta_Osuusajat_Kortilta(karsina, osuuksia, static_cast<std::int32_t>(k->Starttime), &kortti);
  Tila(d, "Viestin vaihtoajat saatu tagiltä OK");
}

void Tunnistin(HWND d) {
  const std::string koodi = Ruudun_Teksti(d, TOKENIT_KOODI);
  if (koodi.size() < 3) return;
  if (paaikkuna != nullptr)
    PostMessage(paaikkuna, WM_NUMERO_LUETTU, 0, static_cast<LPARAM>(std::strtol(koodi.c_str(), nullptr, 10)));
  Tila(d, "Testisanoma lähetetty");
}

void Listaa_Lahteneet(HWND d) {
  const int n = Tayta_Tunnistelista_Listaan(d, TOKENIT_LISTA);
  char teksti[40] = "Ei löydy";
  if (n > 0) std::snprintf(teksti, sizeof teksti, "%d urheilijaa", n);
  Tila(d, teksti, TOKENIT_LISTAN_TILA);
}

void Sarja_Lahteneeksi(HWND d) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, TOKENIT_SARJA));
  if (sarja < 1) {
    Tila(d, "Valitse sarja", TOKENIT_NIMI);
    return;
  }
  int lisatty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Empty slots, other classes and athletes already on the follow list are passed over, so the
    // count shown is of new additions only.
    if (k == nullptr || k->ClassID != sarja || On_Tunnistelistassa(i)) continue;
    if (Lisaa_Tunnistelistaan(i) == 0) ++lisatty;
  }
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, "%d urheilijaa lisätty", lisatty);
  Tila(d, teksti, TOKENIT_LISTAN_TILA);
}

void Urheilija_Lahteneeksi(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) {
    Tila(d, "Urheilija pitää olla valittuna", TOKENIT_LISTAN_TILA);
    return;
  }
  const bool lisatty = !On_Tunnistelistassa(karsina) && Lisaa_Tunnistelistaan(karsina) == 0;
  Tila(d, lisatty ? "Lisäys OK" : "Urheilija oli jo", TOKENIT_LISTAN_TILA);
}

void Poista_Listalta(HWND d) {
  // The count is negative when the list does not allow multiple selection, which is told apart
  // from a choice of no rows.
  const int valittuja = static_cast<int>(Viesti(d, TOKENIT_LISTA, LB_GETSELCOUNT));
  if (valittuja < 0) {
    Tila(d, "Ongelma valinnassa", TOKENIT_LISTAN_TILA);
    return;
  }
  if (valittuja == 0) {
    Tila(d, "Valitse poistettavat", TOKENIT_LISTAN_TILA);
    return;
  }
  std::vector<int> kohdat(static_cast<std::size_t>(valittuja));
  const int saatu = static_cast<int>(
      Viesti(d, TOKENIT_LISTA, LB_GETSELITEMS, static_cast<WPARAM>(valittuja), reinterpret_cast<LPARAM>(kohdat.data())));
  // If the list filled in fewer indexes than it counted, the rest of the vector would still be 0
  // and the first row would be removed without having been chosen.
  if (saatu != valittuja) {
    Tila(d, "Ongelma valinnassa", TOKENIT_LISTAN_TILA);
    return;
  }
  int poistettu = 0;
  // Only the follow list changes inside the loop. The rows on screen stay put until the refill
  // below, so the collected indexes keep pointing at the right ones.
  for (int kohta : kohdat)
    if (Poista_Tunnistelistasta(static_cast<int>(Rivin_Data(d, TOKENIT_LISTA, kohta))) == 0) ++poistettu;
  Tayta_Tunnistelista_Listaan(d, TOKENIT_LISTA);
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, "%d tunnistinta vähemmän", poistettu);
  Tila(d, teksti, TOKENIT_LISTAN_TILA);
}

// The list goes back to the file; false when it could not (the window
// stays open so that nothing is lost).
bool Talleta_Lista(HWND d, bool tuhotaan = false) {
  std::vector<Outo_Tapahtuma> tapahtumat;
  for (int i = 0, n = Riveja(d, TOKENIT_TAPAHTUMAT); i < n; ++i) {
    const LPARAM data = Rivin_Data(d, TOKENIT_TAPAHTUMAT, i);
    // An event that names a competitor keeps only its kind: 328679 is written as 999, and the slot
    // in the high word is left out.
    const int laji = LOWORD(data) == TOKENIT_KILPAILIJALLE ? TOKENIT_KILPAILIJALLE : static_cast<int>(data);
    tapahtumat.push_back({Listaruudun_Teksti(d, TOKENIT_TAPAHTUMAT, i), laji});
  }
  // The read length goes along so that lines appended to the file by others since the list was
  // read can be told from those the list replaces.
  if (Talleta_Oudot_Tapahtumat(tapahtumat, tiedostoa_luettu)) return true;
  MessageBox(d,
             tuhotaan ? "Outojen tapahtumien tiedostoa oudot.tagit ei voitu kirjoittaa. Ikkunan tapahtumat menetettiin."
                      : "Outojen tapahtumien tiedostoa oudot.tagit ei voitu kirjoittaa. Tapahtumat ovat yhä ikkunassa.",
             "Virhe", MB_OK | MB_ICONERROR);
  return false;
}

void Valmis(HWND d) {
  // An empty list closes without a question, while answering no leaves both the window and the
  // file as they were.
  if (Riveja(d, TOKENIT_TAPAHTUMAT) > 0 &&
      MessageBox(d, "Lopetat tältä erää", Teksti(61449).c_str(), MB_YESNO) != IDYES)
    return;
  if (!Talleta_Lista(d)) return;
  // The list is in the file now: closing must not write it again, and
  // events still coming before the window is gone are written before all
  // of the file.
  Viesti(d, TOKENIT_TAPAHTUMAT, LB_RESETCONTENT);
  tiedostoa_luettu = 0;
  HWND omistaja = GetParent(d) != nullptr ? GetParent(d) : paaikkuna;
  // The window does not destroy itself. The request is posted to the owner, so this handler
  // returns before the closing command is carried out.
  if (omistaja != nullptr) PostMessage(omistaja, WM_COMMAND, TOKENIT_SULJE, 16);
}

// A reading still queued when the window goes: an event line is kept in
// the file, and the block freed.
void Hylatty_Lukema(const MSG& viesti) {
  char* lohko = reinterpret_cast<char*>(viesti.lParam);
  // wParam is laid out as in Vastaanota. Readings of other kinds are not kept, but their block is
  // freed all the same.
  const int laji = HIWORD(viesti.wParam);
  if (lohko != nullptr && (laji == 3 || (laji >= 5 && laji <= 9)))
    Kirjaa_Outo_Rivi({lohko, static_cast<int>(LOWORD(viesti.wParam))});
  Vapauta_Muisti(nullptr, lohko);
}

void Alusta(HWND d) {
  // Registered before anything else, so a reading queued at any point of the window's life has a
  // handler that frees its block.
  SetPostedMessageRelease(WM_TOKENIT_TAPAHTUMA, Hylatty_Lukema);
  HWND lista = GetDlgItem(d, TOKENIT_TAPAHTUMAT);
  kirjasin = Luo_Tasavali_Kirjasin(14, 0, FW_NORMAL, "Courier New");
  if (kirjasin != nullptr) SendMessage(lista, WM_SETFONT, reinterpret_cast<WPARAM>(kirjasin), FALSE);
  Viesti(d, TOKENIT_TAPAHTUMAT, LB_SETTABSTOPS, std::size(SARKAIMET), reinterpret_cast<LPARAM>(SARKAIMET));
  if (HDC dc = GetDC(lista); dc != nullptr) {
    // The row height is measured with the font the rows are drawn in, or the default GUI font if
    // none could be made. The old font goes back into the device context before it is released,
    // and a failed measurement leaves the height alone.
    HGDIOBJ vanha =
        SelectObject(dc, kirjasin != nullptr ? static_cast<HGDIOBJ>(kirjasin) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE koko{};
    GetTextExtentPoint32(dc, "8888", 4, &koko);
    SelectObject(dc, vanha);
    ReleaseDC(lista, dc);
    if (koko.cy > 0) SendMessage(lista, LB_SETITEMHEIGHT, 0, MAKELPARAM(koko.cy, 0));
  }
  SetWindowText(d, Teksti(61448).c_str());
  EnableWindow(GetDlgItem(d, TOKENIT_VIESTIAJAT), FALSE);
  CheckDlgButton(d, TOKENIT_POISTA_KASITELTY, BST_CHECKED);
  Tayta_Sarjavalinta(GetDlgItem(d, TOKENIT_SARJA), 0, 0, nullptr);
  CheckDlgButton(d, TOKENIT_VAIN_STARTANNEET, Haku_Startanneista ? BST_CHECKED : BST_UNCHECKED);
  Salli_Seurantanapit(d);
  // Rows from the file are appended in file order, while events arriving later go to the top. The
  // same call records in tiedostoa_luettu how much was read, which Talleta_Lista needs.
  for (const Outo_Tapahtuma& t : Lue_Oudot_Tapahtumat(&tiedostoa_luettu))
    Lisaa_Rivi(d, TOKENIT_TAPAHTUMAT, -1, t.teksti, t.laji);
}

COLORREF Rivin_Tausta(LPARAM data) {
  const int laji = static_cast<int>(data);
  // Data outside the kinds table, negative values included, uses letter 0 instead of indexing past
  // the table.
  return Tapahtumalajin_Tausta(laji >= 0 && laji < TAPAHTUMALAJEJA ? tapahtumalajit[laji].kirjain : 0);
}

void Piirra_Rivi(const DRAWITEMSTRUCT& p) {
  // An owner-drawn list without rows asks for drawing with item -1 when it gets the focus; there
  // is no row to draw then.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const COLORREF tausta =
      (p.itemState & (ODS_SELECTED | ODS_FOCUS)) ? VALITUN_TAUSTA : Rivin_Tausta(static_cast<LPARAM>(p.itemData));
  Piirra_Listaruudun_Rivi(p, tausta, 0x000000, kirjasin, static_cast<int>(std::size(SARKAIMET)), SARKAIMET);
}

}  // namespace

INT_PTR DlgTokenit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_TOKENIT_TAPAHTUMA: {
      char* lohko = reinterpret_cast<char*>(lParam);
      Vastaanota(dialogi, wParam, lohko);
      // The message hands over the block, so it is freed here whatever Vastaanota did with it,
      // even for kinds it ignores.
      Vapauta_Muisti(nullptr, lohko);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != TOKENIT_TAPAHTUMAT) return FALSE;
      Piirra_Rivi(*p);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case TOKENIT_TAPAHTUMAT:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Tapahtuma(dialogi);
          if (HIWORD(wParam) == LBN_DBLCLK) Ajanottoon(dialogi);
          return TRUE;
        case TOKENIT_AJANOTTOON: Ajanottoon(dialogi); return TRUE;
        case TOKENIT_POISTA: Poista_Valittu(dialogi); return TRUE;
        case TOKENIT_TYHJAA:
          if (MessageBox(dialogi, "Tyhjäät listan", Teksti(61449).c_str(), MB_YESNO) == IDYES)
            Viesti(dialogi, TOKENIT_TAPAHTUMAT, LB_RESETCONTENT);
          return TRUE;
        case TOKENIT_HAE_TAPAHTUMAT: Tapahtumat_Koodilla(dialogi); return TRUE;
        case TOKENIT_HAE_TAG: Hae_Tag(dialogi); return TRUE;
        case TOKENIT_ETSI_NRO: Etsi_Numerolla(dialogi); return TRUE;
        case TOKENIT_LOYDETYT:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)
            Valitse_Loydetty(dialogi, HIWORD(wParam) == LBN_DBLCLK);
          return TRUE;
        case TOKENIT_KIINNITA: Kiinnita(dialogi); return TRUE;
        case TOKENIT_LISAA_KILPAILIJA: Lisaa_Uusi_Kilpailija(dialogi); return TRUE;
        case TOKENIT_VIESTIAJAT: Viestiajat(dialogi); return TRUE;
        case TOKENIT_TUNNISTIN: Tunnistin(dialogi); return TRUE;
        case TOKENIT_VAIN_STARTANNEET:
          // The choice lives in a shared variable outside the window, so it takes effect at once
          // and the window opens with the same setting next time.
          Haku_Startanneista = IsDlgButtonChecked(dialogi, TOKENIT_VAIN_STARTANNEET) == BST_CHECKED ? 1 : 0;
          Salli_Seurantanapit(dialogi);
          return TRUE;
        case TOKENIT_LISTAA: Listaa_Lahteneet(dialogi); return TRUE;
        case TOKENIT_SARJA_LAHTENEEKSI: Sarja_Lahteneeksi(dialogi); return TRUE;
        case TOKENIT_URHEILIJA_LAHTENEEKSI: Urheilija_Lahteneeksi(dialogi); return TRUE;
        case TOKENIT_POISTA_LISTALTA: Poista_Listalta(dialogi); return TRUE;
        case TOKENIT_HIENOSAATO:
          DialogBoxParam(nullptr, "HIENOSAATO", dialogi, DlgHienosaato, 0);
          return TRUE;
        case TOKENIT_VALMIS:
        // Esc arrives as IDCANCEL and takes the same way out as the button and WM_CLOSE, with the
        // question and the saving.
        case IDCANCEL:
          Valmis(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      Valmis(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Closed by its command: whatever the list still holds goes to the file.
      if (Riveja(dialogi, TOKENIT_TAPAHTUMAT) > 0) Talleta_Lista(dialogi, true);
      // The list still exists during its parent's WM_DESTROY. It has to let go of the font before
      // the font is deleted, and the cleared handle lets the next opening start anew.
      SendDlgItemMessage(dialogi, TOKENIT_TAPAHTUMAT, WM_SETFONT, 0, FALSE);
      if (kirjasin != nullptr) DeleteObject(kirjasin);
      kirjasin = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
