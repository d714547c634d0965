// The class list SARJAHOITO.
#include "classes/sarjahoito.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjalistanakyma.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "classes/uusi_kilpailu.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_rastisivut.h"
#include "draws/erakoodit.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/prompt.h"
#include "platform/updown.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

constexpr const char* EI_TUNNUSTA = "Vapaata sarjatunnusta ei löytynyt";

// The highest class index to walk. It is held to MaximiSarjat - 1, so a larger count from
// Sarjojen_Maara cannot take the loops past that index.
int Maara() { return std::min(Sarjojen_Maara(), MaximiSarjat - 1); }
// The tests run left to right, so the record is read once the table exists and the index lies in
// 1..Maara(). Callers may therefore pass -1 or 0 for "no class". A Seqno below 1 marks a slot not
// in use.
bool Kaytossa(int sarja) { return sarjat != nullptr && sarja >= 1 && sarja <= Maara() && sarjat[sarja].Seqno >= 1; }

// The code without the blanks around it, at most 8 characters.
std::string Tunnus(int sarja, const char* oletus) {
  // strnlen keeps the read within 8 bytes even when the code fills them without a terminator. The
  // default stands in for a class not in use, not for a blank code: a class in use whose code is
  // all blanks gives an empty string.
  std::string t = Kaytossa(sarja) ? std::string(sarjat[sarja].Class, strnlen(sarjat[sarja].Class, 8)) : oletus;
  const auto alku = t.find_first_not_of(' ');
  // Without this return the substr below would start at npos and throw.
  if (alku == std::string::npos) return {};
  return t.substr(alku, t.find_last_not_of(' ') - alku + 1);
}

bool Varattu(const std::string& koodi) { return Etsi_Sarja_Tunnuksella(0, koodi.c_str()) > 0; }

// Drops digits from the end until at most 100 is left: 1234 gives 123 and then 12, while 100
// stays. Etsi_Vapaa relies on this range, as it uses the number as a bit index.
int Enintaan_Sata(long long luku) {
  while (luku > 100) luku /= 10;
  return static_cast<int>(luku);
}

// Tries prefix + number + suffix (number 0: "YL") in the stepping order
// until a free code; gives up when a number would come round again.
int Etsi_Vapaa(const std::string& etuliite, int luku, const char* paate, char* koodi) {
  // One bit per number tried. A start lies in 0..100 and the steps reach at most 103 (from 98),
  // well inside the 256 bits; an index of 256 or more would make test throw.
  std::bitset<256> kokeiltu;
  while (!kokeiltu.test(static_cast<std::size_t>(luku))) {
    kokeiltu.set(static_cast<std::size_t>(luku));
    char numero[8];
    if (luku == 0) std::snprintf(numero, sizeof numero, "YL");
    else std::snprintf(numero, sizeof numero, "%02d", luku);
    // Cut to 8 characters, so that the code and its terminator fit the 9 bytes the callers give.
    std::string ehdokas = (etuliite + numero + paate).substr(0, 8);
    for (char& c : ehdokas) c = Isoksi(c);
    if (!Varattu(ehdokas)) {
      std::memcpy(koodi, ehdokas.c_str(), ehdokas.size() + 1);
      return 0;
    }
    // The stepping order: by twos below 20, by fives from 31 to 98, from other numbers back to 0
    // ("YL"), and from 0 on to 35. A start at 12 tries 12, 14, 16, 18, 20, YL, 35, 40 and so on to
    // 100, then meets 0 again and stops.
    if (luku == 0) luku = 35;
    else if (luku < 20) luku += 2;
    else if (luku >= 31 && luku <= 98) luku += 5;
    else luku = 0;
  }
  // The buffer holds an empty string on failure, so a caller that ignores the result still has
  // terminated text.
  koodi[0] = '\0';
  return -1;
}

// A class's field changed by a command here: marked, counted as a change
// (the save prompt at exit looks at the counter), and sent while sharing.
void Sarja_Muuttui(int sarja, int kentta) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  if (tietueiden_jako) Sarjan_Kentta_Muuttui(sarja, kentta);
  else ++muutoslaskuri;
}

std::vector<std::int16_t> Jarjestykset() {
  // Slot 0 stays unused, so a class's index is also its place in the snapshot. It has to be taken
  // before anything moves, because moving one class can renumber others.
  std::vector<std::int16_t> t(static_cast<std::size_t>(Maara() + 1), 0);
  for (int i = 1; i <= Maara(); ++i) t[static_cast<std::size_t>(i)] = sarjat[i].Seqno;
  return t;
}
// Tells the other PCs of every class whose order differs from `ennen`
// (except `ohita`).
void Laheta_Jarjestykset(const std::vector<std::int16_t>& ennen, int ohita = 0) {
  // The size test passes over classes whose index lies beyond the snapshot, such as one added
  // after it was taken. `ohita` covers a new class that got an index inside it.
  for (int i = 1; i <= Maara() && static_cast<std::size_t>(i) < ennen.size(); ++i)
    if (i != ohita && sarjat[i].Seqno != ennen[static_cast<std::size_t>(i)]) Sarja_Muuttui(i, SARJAKENTTA_SEQNO);
}

// The search starts from 0, so slots not in use have no effect and a table without classes in use
// gives 0.
int Viimeinen_Jarjestys() {
  int suurin = 0;
  for (int i = 1; i <= Maara(); ++i) suurin = std::max<int>(suurin, sarjat[i].Seqno);
  return suurin;
}

}  // namespace

// Reads the code from its end: digits build the number, and the first other character closes the
// prefix. "M35" gives 5 + 3 * 10 = 35 and the prefix "M"; as "M35" itself is taken, the next
// candidate is "M40".
int Ehdota_Sarjan_Koodi(int sarja, char* koodi) {
  const std::string alku = Tunnus(sarja, "MYL");
  long long luku = 0;
  long long kerroin = 1;
  std::string etuliite;
  // An empty code starts the loop at -1, so it is skipped and the number stays 0.
  for (int i = std::min<int>(7, static_cast<int>(alku.size()) - 1); i >= 0; --i) {
    const char c = alku[static_cast<std::size_t>(i)];
    // A blank inside the code is passed over: "M 35" also gives "M" and 35.
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      luku += (c - '0') * kerroin;
      kerroin *= 10;
      continue;
    }
    etuliite = alku.substr(0, static_cast<std::size_t>(i) + 1);
    break;
  }
  // An all-digit code has no prefix, so its first character serves: "35" tries "335" first. A code
  // such as "MYL" is cut back to "M", because the number 0 adds "YL" itself and would otherwise
  // make "MYLYL".
  if (etuliite.empty() || (alku.size() >= 3 && alku.compare(1, 2, "YL") == 0)) etuliite = alku.substr(0, 1);
  return Etsi_Vapaa(etuliite, Enintaan_Sata(luku), "", koodi);
}

// Here digits are collected from anywhere in the code, since the "-V" ending stands after them,
// and the prefix is just the first character. "M35-V" gives "M" and 35, so "M40-V" follows when
// "M35-V" is taken.
int Ehdota_Viestisarjan_Koodi(int sarja, char* koodi) {
  const std::string alku = Tunnus(sarja, "MYL-V");
  long long luku = 0;
  long long kerroin = 1;
  for (auto c = alku.rbegin(); c != alku.rend(); ++c) {
    if (*c < '0' || *c > '9' || kerroin > 100000000LL) continue;
    luku += (*c - '0') * kerroin;
    kerroin *= 10;
  }
  return Etsi_Vapaa(alku.substr(0, 1), Enintaan_Sata(luku), "-V", koodi);
}

int Ehdota_Parisprintin_Koodi(int sarja, char* koodi) {
  char tila[24] = {};
  const std::string alku = Tunnus(sarja, "MYL-V");
  // At most 8 bytes go into the zeroed 24, which leaves the text terminated and gives
  // Muodosta_Erakoodi room to work in place.
  std::memcpy(tila, alku.c_str(), std::min<std::size_t>(alku.size(), 8));
  Muodosta_Erakoodi(tila, 4, 0, 0);
  std::string ehdokas = std::string(tila).substr(0, 8);
  for (char& c : ehdokas) c = Isoksi(c);
  // The heat code does not change, so one taken code ends the search.
  if (ehdokas.empty() || Varattu(ehdokas)) {
    koodi[0] = '\0';
    return -1;
  }
  std::memcpy(koodi, ehdokas.c_str(), ehdokas.size() + 1);
  return 0;
}

int Siirra_Sarjaa_Askel(int sarja, int askel) {
  // Both cases leave the order alone: a zero step returns the present order, a class not in use
  // returns 0.
  if (!Kaytossa(sarja) || askel == 0) return Kaytossa(sarja) ? sarjat[sarja].Seqno : 0;
  const int nyt = sarjat[sarja].Seqno;
  // The sign of the step decides, not its size: -1 and -5 both move one place earlier.
  const int uusi = askel < 0 ? nyt - 1 : nyt + 1;
  // At either end of the order nothing moves and nothing is sent.
  if (uusi < 1 || uusi > Viimeinen_Jarjestys()) return nyt;
  const auto ennen = Jarjestykset();
  const int tulos = Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(sarja), static_cast<std::int16_t>(uusi));
  Laheta_Jarjestykset(ennen);
  return tulos;
}

int Siirra_Tyhjat_Viimeisiksi() {
  if (sarjat == nullptr) return 0;
  // One snapshot serves the whole run, so a class pushed along by several moves is reported once,
  // by its final order.
  const auto ennen = Jarjestykset();
  int siirretty = 0;
  for (int i = 1; i <= Maara(); ++i) {
    if (sarjat[i].Seqno < 1 || sarjat[i].Athletes >= 1) continue;
    // The last place is worked out anew for each move. The classes are taken by index, so empty
    // classes 2 and 5 end up with 2 before 5 whatever their order was, and one already last is
    // counted too.
    Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(i), static_cast<std::int16_t>(Viimeinen_Jarjestys()));
    ++siirretty;
  }
  Laheta_Jarjestykset(ennen);
  return siirretty;
}

int Siirra_Merkatut_Jalkeen(HWND lista, int sarja) {
  if (!Kaytossa(sarja) || lista == nullptr) return 0;
  // The list order before anything moves.
  std::vector<int> merkatut;
  const int riveja = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < riveja; ++r) {
    const int s = Sarjalistan_Sarja(r, lista);
    // The target class is left out even when marked, as it is the anchor the others are placed
    // after.
    if (s != sarja && Kaytossa(s) && Sarja_Merkitty_Listassa(s)) merkatut.push_back(s);
  }
  const auto ennen = Jarjestykset();
  int edellinen = sarja;
  for (int s : merkatut) {
    // A class taken from before the anchor lets the anchor slide one place down. With the anchor
    // at 5, a class from place 2 goes to 5, because the anchor ends at 4; a class from place 8
    // goes to 6.
    const int paikka = sarjat[edellinen].Seqno + (sarjat[s].Seqno > sarjat[edellinen].Seqno ? 1 : 0);
    Siirra_Sarjan_Jarjestykseen(static_cast<std::int16_t>(s), static_cast<std::int16_t>(paikka));
    // The class just placed becomes the next anchor, which keeps the marked classes in list order.
    edellinen = s;
  }
  Laheta_Jarjestykset(ennen);
  Pyyhi_Sarjalistan_Merkinnat();
  return static_cast<int>(merkatut.size());
}

// Row r gets the order r + 1, written straight into the record without shifting others. Classes
// missing from the list keep their old numbers, so the list has to show them all; the command that
// calls this refuses while the relay filter is on.
int Aseta_Listan_Jarjestys(HWND lista) {
  if (sarjat == nullptr || lista == nullptr) return 0;
  const int riveja = static_cast<int>(SendMessage(lista, LVM_GETITEMCOUNT, 0, 0));
  int n = 0;
  for (int r = 0; r < riveja; ++r) {
    const int s = Sarjalistan_Sarja(r, lista);
    if (!Kaytossa(s)) continue;
    const bool muuttui = sarjat[s].Seqno != r + 1;
    sarjat[s].Seqno = static_cast<std::int16_t>(r + 1);
    if (muuttui) Sarja_Muuttui(s, SARJAKENTTA_SEQNO);
    // A class whose order was already right still raises the change counter, so running the
    // command counts as a change even if the list matched.
    if (!muuttui) ++muutoslaskuri;
    ++n;
  }
  return n;
}

int Nollaa_Aikarajat() {
  if (sarjat == nullptr) return 0;
  int n = 0;
  for (int i = 1; i <= Maara(); ++i) {
    Sarja& s = sarjat[i];
    // Which limits were set has to be noted before the zeroing below, and the reports come after
    // it, when the record already holds the new values.
    const bool nopein = s.ClassFastetsTime != 0;
    const bool hitain = s.ClassSlowestTime != 0;
    const bool kierrokset = s.FastestLap != 0 || s.SlowestLap != 0;
    s.ClassFastetsTime = s.ClassSlowestTime = s.FastestLap = s.SlowestLap = 0;
    if (nopein) Sarja_Muuttui(i, SARJAKENTTA_FASTEST);
    if (hitain) Sarja_Muuttui(i, SARJAKENTTA_SLOWEST);
    // The lap limits have no field number of their own: nothing to send.
    if (kierrokset && !nopein && !hitain) {
      // Sarja_Muuttui was not called for this class, so the mark and the count are made here. A
      // class with just a FastestLap of 60 is marked and counted in the result, while one that
      // also had a time limit was marked above.
      if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, i);
      ++muutoslaskuri;
    }
    if (nopein || hitain || kierrokset) ++n;
  }
  return n;
}

// ---- The dialog -------------------------------------------------------------------------

namespace {

// State shared by the dialog procedure and its commands, one instance for the program. Opening the
// dialog resets the list, the column and the current class; the merge target stays from one
// opening to the next.
struct Hoitotila {
  int nykyinen = -1;               // the class in the title; the result
  HWND lista = nullptr;
  // -1 when the menu was opened without a column; the column commands then do nothing.
  int sarake = -1;                 // column of the last right click
  int osuudet = 0;                 // Legs when the properties were opened
  int yhdistamiskohde = 0;         // offered first by the next merge
};
Hoitotila hoito;
int viestivalo = -1;  // the light "V St", kept for the program run

constexpr int VALI = 4;
constexpr int NUOLILEVEYS = 26;
// The order of the buttons in the bottom row, from left to right.
constexpr int napit[] = {HOITO_TIEDOT,   HOITO_UUSI,   HOITO_VIESTI,       HOITO_POISTA,  HOITO_YHDISTA,
                         HOITO_SEURANTA, HOITO_TYHJAT, HOITO_VAIN_VIESTIT, HOITO_WIZARDI, HOITO_TALLETA};

// The kept number alone does not show that the light is still this one, so it must also be lit and
// carry the same name.
bool Viestivalo_Naytetty() {
  char nimi[32] = {};
  return viestivalo >= 0 && Anna_Merkkivalo(viestivalo) > 0 && Anna_Merkkivalon_Nimi(viestivalo, nimi) >= 0 &&
         std::strcmp(nimi, "V St") == 0;
}

bool Vain_Viestit(HWND dialogi) { return IsDlgButtonChecked(dialogi, HOITO_VAIN_VIESTIT) == BST_CHECKED; }

// The current class can have been deleted or merged away since it was set. The commands that need
// a class test for a result below 1.
int Fokus() { return Kaytossa(hoito.nykyinen) ? hoito.nykyinen : -1; }

void Asettele(HWND dialogi) {
  RECT alue{};
  GetClientRect(dialogi, &alue);
  RECT nappi{};
  GetWindowRect(GetDlgItem(dialogi, HOITO_TIEDOT), &nappi);
  // The row takes its height from one button, with a floor of 14, which also covers a button that
  // cannot be found.
  const int korkeus = std::max<int>(nappi.bottom - nappi.top, 14);
  const int listan_korkeus = alue.bottom - korkeus - 2 * VALI;
  // The list is to be at least six button heights tall. With buttons of 20 and a client height of
  // 100, the list would get 100 - 20 - 8 = 72, so the window grows by 48 and the next round has
  // exactly 120.
  if (listan_korkeus < 6 * korkeus) {
    RECT ikkuna{};
    GetWindowRect(dialogi, &ikkuna);
    const int lisa = 6 * korkeus - listan_korkeus;
    SetWindowPos(dialogi, nullptr, 0, 0, ikkuna.right - ikkuna.left, ikkuna.bottom - ikkuna.top + lisa,
                 SWP_NOMOVE | SWP_NOZORDER);
    return;  // the resize lays the dialog out again
  }
  if (hoito.lista != nullptr) MoveWindow(hoito.lista, NUOLILEVEYS, 0, alue.right - NUOLILEVEYS, listan_korkeus, TRUE);
  MoveWindow(GetDlgItem(dialogi, HOITO_NUOLET), 2, 0, NUOLILEVEYS - 4, listan_korkeus, TRUE);
  int x = VALI;
  for (int id : napit) {
    HWND h = GetDlgItem(dialogi, id);
    // A missing button takes no space, and the later ones move left.
    if (h == nullptr) continue;
    RECT r{};
    GetWindowRect(h, &r);
    const int leveys = r.right - r.left;
    MoveWindow(h, x, alue.bottom - korkeus - VALI, leveys, korkeus, TRUE);
    x += leveys + VALI;
  }
}

void Nayta_Nykyinen(HWND dialogi) {
  char otsikko[80] = {};
  if (Kaytossa(hoito.nykyinen)) Sarjan_Listateksti(hoito.nykyinen, otsikko);
  SetWindowText(dialogi, otsikko[0] != '\0' ? otsikko : "(10) Sarjaluettelo");
  // Runs after the list is filled, since the row is looked up in it.
  if (hoito.lista != nullptr && Kaytossa(hoito.nykyinen))
    Nayta_Sarjalistan_Valinnat(hoito.lista,
                               Etsi_Sarjan_Listarivi(static_cast<std::int16_t>(hoito.nykyinen), hoito.lista));
}

// Replaces the list window and then lays out, because the new window has no place yet. A class
// outside 1..Maara() leaves the current one as it was, so callers can pass the -1 from Fokus().
void Rakenna(HWND dialogi, int sarja, int uudelleen) {
  if (hoito.lista != nullptr) DestroyWindow(hoito.lista);
  hoito.lista = Luo_Sarjalista(dialogi, uudelleen);
  // A list that could not be filled counts as none; the methods here test the handle for null.
  if (hoito.lista != nullptr && !Tayta_Sarjalista(hoito.lista, Vain_Viestit(dialogi) ? 1 : 0)) hoito.lista = nullptr;
  Asettele(dialogi);
  if (sarja >= 1 && sarja <= Maara()) hoito.nykyinen = sarja;
  Nayta_Nykyinen(dialogi);
}

// Posted, not called, so the list is destroyed and rebuilt after the running command has returned.
// The class travels in lParam.
void Uudelleen(HWND dialogi, int sarja) { PostMessage(dialogi, WM_COMMAND, HOITO_UUDELLEEN, sarja); }

// The class on the row above the class (the class itself on the first row).
int Ylempi(int sarja) {
  // Needs the class's row, so it has to be called before the class is deleted. Falls back to class
  // 1 when the row gives no class.
  if (hoito.lista == nullptr) return sarja;
  const int rivi = Etsi_Sarjan_Listarivi(static_cast<std::int16_t>(sarja), hoito.lista);
  const int ylempi = Sarjalistan_Sarja(std::max(rivi - 1, 0), hoito.lista);
  return ylempi >= 1 ? ylempi : 1;
}

void Ilmoita_Ei_Tunnusta(HWND dialogi, const char* otsikko) { MessageBox(dialogi, EI_TUNNUSTA, otsikko, MB_ICONSTOP); }

void Uusi_Sarja(HWND dialogi) {
  const int fokus = Fokus();
  char koodi[9];
  if (Ehdota_Sarjan_Koodi(fokus, koodi) < 0) {
    Ilmoita_Ei_Tunnusta(dialogi, "Uusi sarja");
    Uudelleen(dialogi, fokus);
    return;
  }
  // Taken before Perusta_Sarja, which places the class right after the focused one and moves the
  // later ones.
  const auto ennen = Jarjestykset();
  // With no class in focus, record 0 is the model and the new class goes first.
  const int uusi = Perusta_Sarja(fokus >= 1 ? fokus : 0, koodi, fokus >= 1 ? sarjat[fokus].Seqno + 1 : 1);
  if (uusi < 1) {
    Uudelleen(dialogi, fokus);
    return;
  }
  // This command makes an ordinary class, so the relay flag and the leg count are cleared,
  // whatever class was in focus, before the properties open.
  sarjat[uusi].LiputC &= ~SARJA_C_VIESTIN_SARJA;
  sarjat[uusi].Legs = 0;
  ominaisuustila.aloitussivu = SIVU_TUNNUS;
  // A result of 0 takes the class away again, and the order changes are not sent from here.
  if (Sarjan_Ominaisuudet(dialogi, static_cast<std::int16_t>(uusi), 1) == 0) {
    Poista_Sarja(uusi, 0, 0);
    Uudelleen(dialogi, fokus);
    return;
  }
  // The classes after it moved one place down: the other PCs hear of them too
  // (the new class itself went to them whole with its order).
  Laheta_Jarjestykset(ennen, uusi);
  Uudelleen(dialogi, uusi);
}

void Uusi_Joukkuesarja(HWND dialogi, int laji) {
  const int fokus = Fokus();
  char koodi[9];
  const int haku = laji == ALALAJI_PARISPRINTTI ? Ehdota_Parisprintin_Koodi(fokus, koodi)
                                                : Ehdota_Viestisarjan_Koodi(fokus, koodi);
  if (haku < 0) {
    Ilmoita_Ei_Tunnusta(dialogi, "Viesti/Parisprintti");
    Uudelleen(dialogi, fokus);
    return;
  }
  const int uusi = Perusta_Joukkuesarja(static_cast<std::int16_t>(fokus >= 1 ? fokus : 0), koodi,
                                        static_cast<std::int8_t>(laji));
  // The class to show at the end: the new one if its properties were accepted, otherwise the one
  // that was in focus.
  int nayta = fokus;
  if (uusi >= 1) {
    ominaisuustila.aloitussivu = SIVU_TUNNUS;
    // The peers have not heard of the team class yet: it goes to them whole.
    if (Sarjan_Ominaisuudet(dialogi, static_cast<std::int16_t>(uusi), 1) != 0) {
      // The leg classes wait until the properties are accepted, as the number of legs can change
      // there.
      Perusta_Osuussarjat(dialogi, static_cast<std::int16_t>(uusi), nullptr, 0);
      nayta = uusi;
    } else {
      Poista_Sarja(uusi, 0, 0);
    }
  }
  // Tested even when the new class was dropped, since the race may hold another relay class. The
  // second test keeps a light already shown from being reserved twice.
  if (Kisassa_Viestisarja() && !Viestivalo_Naytetty()) viestivalo = Varaa_Merkkivalo(26, 2, "V St");
  Uudelleen(dialogi, nayta);
}

void Tiedot(HWND dialogi) {
  const int fokus = Fokus();
  if (fokus < 1) return;
  hoito.nykyinen = fokus;
  viimeisin_sarja = fokus;
  // Noted before the properties open, so that growth can be seen afterwards. From 3 legs to 4 the
  // question is asked; from 4 to 3, or with no change, it is not.
  hoito.osuudet = sarjat[fokus].Legs;
  Sarjan_Ominaisuudet(dialogi, static_cast<std::int16_t>(fokus), 0);
  const Sarja& s = sarjat[fokus];
  if (Sarja_On_Viestin_Sarja(s) && s.Legs > hoito.osuudet &&
      MessageBox(dialogi, "Lisätäänkö uusia osuussarjoja?", "Viesti/Parisprintti", MB_YESNO) == IDYES)
    Perusta_Osuussarjat(dialogi, static_cast<std::int16_t>(fokus), nullptr, 0);
  Uudelleen(dialogi, fokus);
}

// Callers take a result below 1 as no choice, which also covers a dialog that could not be opened.
int Valitse_Sarja(HWND dialogi, LPARAM parametri) {
  return static_cast<int>(
      DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", dialogi, DlgSarjaValinta, parametri));
}

void Yhdista(HWND dialogi) {
  const int fokus = Fokus();
  if (fokus < 1) return;
  const int kohde = Valitse_Sarja(dialogi, MAKELPARAM(8, hoito.yhdistamiskohde));
  if (kohde < 1 || kohde > Maara()) return;
  // Merging a class into itself would move nothing and then delete it with its competitors.
  if (kohde == fokus) {
    MessageBox(dialogi, "Sarjaa ei voi yhdistää itseensä", "Yhdistä", MB_ICONSTOP);
    return;
  }
  // The competitors move first, because the deletion below would take those still in the class
  // with it.
  Siirra_Sarjan_Kilpailijat(kohde, fokus, 1);
  hoito.yhdistamiskohde = kohde;
  // Read while the class still has a row. If the deletion leaves the class in place, the focus
  // stays on it.
  const int ylempi = Ylempi(fokus);
  Poista_Sarja(fokus, 1, 0);
  Uudelleen(dialogi, Kaytossa(fokus) ? fokus : ylempi);
}

// Commands arrive here from buttons, menus and the dialog's own posts. Only the posted rebuild and
// move read lParam, as a class and a step; for a button it holds the window handle.
void Komento(HWND dialogi, int id, LPARAM lParam) {
  const int fokus = Fokus();
  switch (id) {
    case HOITO_UUDELLEEN: Rakenna(dialogi, static_cast<int>(lParam), 1); break;
    case HOITO_OTSIKKO: Nayta_Nykyinen(dialogi); break;
    case HOITO_SIIRRA:
      if (fokus < 1) break;
      Siirra_Sarjaa_Askel(fokus, static_cast<int>(lParam));
      Pyyhi_Sarjalistan_Merkinnat();
      Uudelleen(dialogi, fokus);
      break;
    case HOITO_TIEDOT: Tiedot(dialogi); break;
    case HOITO_UUSI:
    case 1071: Uusi_Sarja(dialogi); break;
    case HOITO_VIESTI: Uusi_Joukkuesarja(dialogi, ALALAJI_VIESTI); break;
    case 40519: Uusi_Joukkuesarja(dialogi, ALALAJI_PARISPRINTTI); break;
    case HOITO_WIZARDI:
      DialogBoxParam(GetModuleHandle(nullptr), "UUSI_KILPAILU", paaikkuna, DlgUusiKilpailu, 0);
      Uudelleen(dialogi, 1);
      break;
    case HOITO_POISTA:
      if (fokus < 1) break;
      {
        // The row above is looked up before the deletion; a negative result means the class stays,
        // and so does the focus.
        const int ylempi = Ylempi(fokus);
        if (Poista_Sarja(fokus, 1, 0) >= 0) Uudelleen(dialogi, ylempi);
        else Uudelleen(dialogi, fokus);
      }
      break;
    case 40266:
      if (fokus < 1) break;
      Poista_Sarjan_Kilpailijat(fokus, 1, 1);
      Uudelleen(dialogi, fokus);
      break;
    case HOITO_YHDISTA: Yhdista(dialogi); break;
    case HOITO_SEURANTA:
      if (fokus < 1) break;
      // Posted, so the main window takes up the class after this handler has returned.
      if (paaikkuna != nullptr) PostMessage(paaikkuna, WM_COMMAND, 1295, fokus);
      if (hoito.lista != nullptr) Tallenna_Sarjasarakkeet(hoito.lista);
      EndDialog(dialogi, hoito.nykyinen);
      break;
    case HOITO_TYHJAT:
      Siirra_Tyhjat_Viimeisiksi();
      Uudelleen(dialogi, hoito.nykyinen);
      break;
    // Rakenna reads the box itself, so a rebuild is enough to apply the filter.
    case HOITO_VAIN_VIESTIT: Uudelleen(dialogi, hoito.nykyinen); break;
    case 40097:
      if (fokus < 1) break;
      {
        const int virtuaali = Valitse_Sarja(dialogi, 17);
        if (virtuaali >= 1) Lisaa_Sarja_Yhdistelmasarjaan(virtuaali, fokus);
        Uudelleen(dialogi, Ylempi(fokus));
      }
      break;
    case 40415: Nollaa_Aikarajat(); break;
    case 40364:
      // With the filter on, hidden classes would keep old orders that the new row numbers could
      // repeat.
      if (Vain_Viestit(dialogi)) {
        MessageBox(dialogi, "Rasti pois viesti-ruudusta", "Kaikki sarjat eivät ole näkyvissä", MB_ICONSTOP);
        break;
      }
      Aseta_Listan_Jarjestys(hoito.lista);
      Uudelleen(dialogi, hoito.nykyinen);
      break;
    case 40141:
      if (hoito.sarake < 0 || fokus < 1) break;
      Siirra_Merkatut_Jalkeen(hoito.lista, fokus);
      Uudelleen(dialogi, fokus);
      break;
    case 40460:
      DialogBoxParam(GetModuleHandle(nullptr), "SARAKE_VALINTA", dialogi, DlgSarakeValintaSarjat, hoito.sarake);
      Uudelleen(dialogi, hoito.nykyinen);
      break;
    case 40461:
      // The code column stays first: the rows are found by it.
      if (hoito.sarake < 1) break;
      Poista_Sarjasarake(hoito.sarake);
      Uudelleen(dialogi, hoito.nykyinen);
      break;
    case 40103:
    case 40104:
      if (hoito.sarake < 0) break;
      // Trades places with the neighbour: for column 3 the pairs are 2 and 3, or 3 and 4.
      if (id == 40103) Vaihda_Sarjasarakkeet(hoito.sarake - 1, hoito.sarake);
      else Vaihda_Sarjasarakkeet(hoito.sarake, hoito.sarake + 1);
      Uudelleen(dialogi, hoito.nykyinen);
      break;
    case 40505:
      if (hoito.sarake < 0 || fokus < 1) break;
      Kopioi_Sarjan_Kentta(hoito.lista, fokus, hoito.sarake);
      Uudelleen(dialogi, fokus);
      break;
    case HOITO_TALLETA:
      if (hoito.lista != nullptr) Tallenna_Sarjasarakkeet(hoito.lista);
      EndDialog(dialogi, hoito.nykyinen);
      break;
    case IDCANCEL:
      // Unlike the save button, this does not store the columns; both close with the current class
      // as the result.
      Vapauta_Sarjasarakkeet();
      EndDialog(dialogi, hoito.nykyinen);
      break;
    default: break;
  }
}

}  // namespace

INT_PTR DlgSarjahoito(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      hoito.lista = nullptr;
      hoito.sarake = -1;
      // std::clamp needs an upper bound not below the lower one, hence the inner max for a table
      // without classes. With 30 classes, 0 becomes 1 and 500 becomes 30.
      hoito.nykyinen = std::clamp(static_cast<int>(lParam), 1, std::max(Maara(), 1));
      Rakenna(dialogi, hoito.nykyinen, 0);
      if (sarjat != nullptr) Tarkista_Sarjataulukko();  // no race open: nothing to check
      // Shows the title and the selection again once the dialog has finished starting.
      PostMessage(dialogi, WM_COMMAND, HOITO_OTSIKKO, 0);
      return TRUE;
    }
    case WM_SIZE: Asettele(dialogi); return TRUE;
    case WM_NOTIFY: {
      auto* ilmoitus = reinterpret_cast<NMHDR*>(lParam);
      if (ilmoitus == nullptr) return FALSE;
      if (ilmoitus->idFrom == HOITO_NUOLET && ilmoitus->code == UDN_DELTAPOS) {
        // Posted, so the list is rebuilt after the arrows have finished this notification.
        PostMessage(dialogi, WM_COMMAND, HOITO_SIIRRA, reinterpret_cast<NMUPDOWN*>(lParam)->iDelta);
        return TRUE;
      }
      if (ilmoitus->idFrom != SARJALISTA_ID) return FALSE;
      if (ilmoitus->code == NM_RCLICK) {
        const auto* klikkaus = reinterpret_cast<NMITEMACTIVATE*>(lParam);
        hoito.sarake = klikkaus->iSubItem;
        POINT p = klikkaus->ptAction;
        // The click point is relative to the list, while the menu is placed by screen coordinates.
        ClientToScreen(ilmoitus->hwndFrom, &p);
        Nayta_Ominaisuusvalikko(dialogi, p.x, p.y);
        return TRUE;
      }
      const int sarja = Kasittele_Sarjalistan_Ilmoitus(dialogi, ilmoitus);
      // The current class is set before Nayta_Nykyinen selects its row, so a notification raised
      // by that selection finds the same class and goes no further.
      if (Kaytossa(sarja) && sarja != hoito.nykyinen) {
        hoito.nykyinen = sarja;
        Nayta_Nykyinen(dialogi);
      }
      return TRUE;
    }
    case WM_CONTEXTMENU:
      hoito.sarake = -1;
      // The casts keep negative positions, as on a monitor left of the main one: 65520 becomes
      // -16.
      Nayta_Ominaisuusvalikko(dialogi, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return TRUE;
    case WM_COMMAND: Komento(dialogi, LOWORD(wParam), lParam); return TRUE;
    case WM_CLOSE: Komento(dialogi, IDCANCEL, 0); return TRUE;
    // The list goes with its parent window, so the handle must not be used again.
    case WM_DESTROY: hoito.lista = nullptr; return FALSE;
    default: return FALSE;
  }
}
