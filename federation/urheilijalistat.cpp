/*
 * Reads athletes from a delimited text file and carries them into the entry form, list boxes and
 * competitor records. The file name, column numbers, delimiter, text mark and update flags are
 * shared through urheilijalista, so they must be set before a search or an update. A line is known
 * by its byte offset: searches return it or store it as list box item data, and Lue_Listarivi
 * opens the file again to fetch the line. Such offsets hold as long as the file is unchanged. The
 * update pass instead matches each line to records by a key and lists the records left over.
 */
#include "federation/urheilijalistat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "federation/fislist.h"
#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tekstikentat.h"

namespace {

// Longest surname or forename taken from a line. Name buffers are 2 * 32 + 2 = 66 characters,
// which holds two full parts, the blank between them and the terminator.
constexpr int SUKUNIMI_ENINTAAN = 32;

// Characters are compared as unsigned because plain char may be signed; an 8-bit letter such as
// "ä" would then be negative and pass for a control character in the tests against 32 and ' '.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The first n letters equal without regard to case; a text that ends first differs.
bool Sama_Alku(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (a[i] == '\0' || b[i] == '\0') return false;
    if (Isoksi(a[i]) != Isoksi(b[i])) return false;
  }
  return true;
}

// The list file read line by line; each line's byte offset is kept.
class Listatiedosto {
 public:
  // Binary mode keeps the offsets from ftell plain byte counts, so that one stored by a search can
  // be given to fseek in a later opening.
  explicit Listatiedosto(const char* polku) : f_(std::fopen(polku, "rb")) {}
  ~Listatiedosto() {
    if (f_ != nullptr) std::fclose(f_);
  }
  // The object owns the open file. A copy would close the same handle a second time.
  Listatiedosto(const Listatiedosto&) = delete;
  Listatiedosto& operator=(const Listatiedosto&) = delete;
  bool Auki() const { return f_ != nullptr; }
  bool Siirry(long kohta) { return f_ != nullptr && kohta >= 0 && std::fseek(f_, kohta, SEEK_SET) == 0; }
  // The next line without its line end, as 8-bit text; false at the end.
  // A line longer than the buffer is cut and the rest of it passed over.
  bool Lue(char* rivi, int* pituus, long* kohta) {
    *kohta = std::ftell(f_);
    // Cleared first, so that a NUL inside the line cannot hide its own line end.
    std::memset(rivi, 0, LISTARIVIN_KOKO);
    // The buffer must hold LISTARIVIN_KOKO bytes; fgets takes at most one less and terminates the
    // text. The offset was taken before this read, so it points at the start of the line.
    if (std::fgets(rivi, LISTARIVIN_KOKO, f_) == nullptr) return false;
    int n = static_cast<int>(std::strlen(rivi));
    // No line end in the buffer means the line was cut, unless the file ended. The rest is
    // consumed here, otherwise the next call would return the tail as a line of its own, with an
    // offset in the middle of a line.
    if (std::memchr(rivi, '\n', LISTARIVIN_KOKO) == nullptr && !std::feof(f_)) {
      int c;
      while ((c = std::fgetc(f_)) != EOF && c != '\n') {
      }
    }
    while (n > 0 && (rivi[n - 1] == '\n' || rivi[n - 1] == '\r')) rivi[--n] = '\0';
    // Conversion comes after the line end is stripped and works in place, so the length is taken
    // again from its result. The stored offset still counts bytes of the file, not converted
    // characters.
    if (urheilijalista.koodaus > 0 && n > 0) n = Muunna_Utf8_Latin1(rivi, n);
    rivi[n] = '\0';
    *pituus = n;
    return true;
  }

 private:
  std::FILE* f_;
};

// A field copied from its first character up to the field delimiter (or a
// control character), at most n characters, terminated.
int Kentta_Sellaisenaan(char* kohde, const char* rivi, int sarake, int n) {
  // The target needs n + 1 characters. A column that is not found gives an empty text and 0,
  // whereas Kopioi_Listan_Kentta tells that case apart with -1.
  const char* alku = Listan_Kentta(rivi, sarake);
  const int pituus = alku != nullptr ? Kopioi_Kentta(kohde, alku, urheilijalista.delimiter, n, '\0') : 0;
  kohde[pituus] = '\0';
  return pituus;
}

// A class a competitor may be matched in: in use and not limited.
bool Haettava(const Kilpailija* k) { return k != nullptr && Rajaamaton_Luokka(*k); }

// A birth date of the list into the record; a month or day out of range is
// not kept (0: unknown), so a damaged list line cannot store 45.13.
void Aseta_Syntymaaika(Kilpailija* k, const char* teksti) {
  int paiva, kuukausi, vuosi;
  Lue_Syntymaaika(teksti, Ampumahiihtokisa(), &paiva, &kuukausi, &vuosi);
  // The record keeps the year in 16 bits, so it is clamped before the cast; without that a value
  // such as 65537 would wrap to 1.
  k->Yearofbirth = static_cast<std::uint16_t>(std::clamp(vuosi, 0, 65535));
  k->Monthofbirth = static_cast<std::uint8_t>(kuukausi >= 1 && kuukausi <= 12 ? kuukausi : 0);
  k->Dayofbirth = static_cast<std::uint8_t>(paiva >= 1 && paiva <= 31 ? paiva : 0);
}

// A points column read as a number; an absent or empty field counts as 1 000 000.
float Listan_Pisteet(const char* rivi, int sarake) {
  char kentta[13];
  if (Kopioi_Listan_Kentta(kentta, rivi, sarake, 12) <= 0) return 1000000.0f;
  return static_cast<float>(Lue_Desimaaliluku(kentta));
}

void Aseta_Ruutu(HWND d, int tunnus, const char* teksti) { SetDlgItemText(d, tunnus, teksti); }

}  // namespace

// The first element of sarjat decides the sport for the whole competition; before the table exists
// the answer is false. The answer selects the date format, the settings section and whether the
// IBU id box is filled.
bool Ampumahiihtokisa() { return sarjat != nullptr && sarjat[0].Sporttype_Family == LAJI_AIKA_JA_SAKOT; }

void Nayta_Listan_Sarake(HWND dialogi, int tunnus, int sarake) {
  // Columns count from 1 and '@' is the character before 'A', so 1 shows "A" and 26 shows "Z".
  // Other values, such as 0 for a column not in use, empty the box.
  const char kirjain[2] = {static_cast<char>('@' + sarake), '\0'};
  SetDlgItemText(dialogi, tunnus, sarake > 0 && sarake < 27 ? kirjain : "");
}

// The Tab box wins over the text box. If Tab is not ticked and the text box is empty, the earlier
// delimiter stays, so the delimiter is never set to NUL here.
void Ota_Listan_Erotin(HWND dialogi, int tab, int erotin) {
  if (IsDlgButtonChecked(dialogi, tab) == BST_CHECKED) {
    urheilijalista.delimiter = '\t';
    return;
  }
  const std::string teksti = Ruudun_Teksti(dialogi, erotin);
  if (!teksti.empty()) urheilijalista.delimiter = teksti[0];
}

const char* Urheilijalistan_Osio() { return Ampumahiihtokisa() ? "IBULIST" : "FISLIST"; }

// ---- One line ------------------------------------------------------------------------------

const char* Listan_Kentta(const char* rivi, int sarake) {
  // Columns are numbered from 1 in the settings but from 0 in the field search. The result points
  // into the line itself: it is not terminated at the field's end, and a quoted field still begins
  // with its text mark.
  if (rivi == nullptr || sarake < 1) return nullptr;
  return Etsi_Kentan_Alku_Lainaus(rivi, sarake - 1, urheilijalista.delimiter, urheilijalista.text_start,
                                  LISTARIVIN_KOKO);
}

// Returns the length, 0 for an empty field and -1 when the column is not found. Callers rely on
// the difference: with ">= 0" an empty field clears the stored value, with "> 0" it leaves it
// alone. The target needs enintaan + 1 characters and is emptied even on failure.
int Kopioi_Listan_Kentta(char* kohde, const char* rivi, int sarake, int enintaan) {
  kohde[0] = '\0';
  const char* p = Listan_Kentta(rivi, sarake);
  if (p == nullptr) return -1;
  const char erotin = urheilijalista.delimiter, lainaus = urheilijalista.text_start;
  // A quoted field ends at its closing quote only: a delimiter inside it is text.
  const bool lainattu = lainaus != '\0' && *p == lainaus;
  if (lainattu) ++p;
  int n = 0;
  while (n < enintaan && p[n] != '\0' && (lainattu || p[n] != erotin) && p[n] != lainaus && U(p[n]) >= 32) {
    kohde[n] = p[n];
    ++n;
  }
  kohde[n] = '\0';
  return n;
}

// The buffer `nimi` needs 66 characters. `tapa` 1 puts the forename first, other values the
// surname. A column that is not found counts as an empty part, because max turns its -1 into 0.
int Listarivin_Nimi(char* nimi, const char* rivi, int tapa) {
  char suku[SUKUNIMI_ENINTAAN + 1], etu[SUKUNIMI_ENINTAAN + 1];
  const int s = Pituus_Ilman_Loppuvalit(
      suku, std::max(Kopioi_Listan_Kentta(suku, rivi, urheilijalista.Surname, SUKUNIMI_ENINTAAN), 0));
  suku[s] = '\0';
  int e = Pituus_Ilman_Loppuvalit(
      etu, std::max(Kopioi_Listan_Kentta(etu, rivi, urheilijalista.Forename, SUKUNIMI_ENINTAAN), 0));
  // The forename gives way when the parts are too long together, with one place kept for the
  // blank. Surname 20 and forename 15 make 35, so the forename is cut to 31 - 20 = 11 and the name
  // is 20 + 1 + 11 = 32. Parts of exactly 32 together are not cut and give 33 with the blank.
  if (s + e > SUKUNIMI_ENINTAAN) e = std::max(SUKUNIMI_ENINTAAN - 1 - s, 0);
  etu[e] = '\0';
  // One blank joins the two parts; a missing part gets none.
  const char* ensin = tapa == 1 ? etu : suku;
  const char* sitten = tapa == 1 ? suku : etu;
  const int n = std::snprintf(nimi, 2 * SUKUNIMI_ENINTAAN + 2, "%s%s%s", ensin,
                              (s > 0 && e > 0) ? " " : "", sitten);
  return n;
}

// With `ibu` the text is a day, a blank, a three-letter English month and a year: "5 Mar 1985"
// gives 5, 3 and 1985, with or without a blank before the year. Otherwise Pura_Paivamaara splits
// it. Null reads as an empty text, and at most 16 characters are looked at.
void Lue_Syntymaaika(const char* teksti, bool ibu, int* paiva, int* kuukausi, int* vuosi) {
  char kopio[17];
  std::snprintf(kopio, sizeof kopio, "%s", teksti != nullptr ? teksti : "");
  *paiva = *kuukausi = *vuosi = 0;
  if (ibu) {
    static const char KUUKAUDET[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    *paiva = std::atoi(kopio);
    const char* vali = std::strchr(kopio, ' ');
    if (vali == nullptr) return;  // no month and year part
    const char* nimi = vali + 1;
    *kuukausi = 1;
    // Case does not matter in the month name. One that is not recognised leaves January, set just
    // before, so the month alone does not show that the text was understood.
    for (int i = 0; i < 12; ++i)
      if (Sama_Alku(nimi, KUUKAUDET + 3 * i, 3)) *kuukausi = i + 1;
    // The length test keeps nimi + 3 within the text when the month part is cut short; the year
    // then stays 0.
    if (std::strlen(nimi) >= 3) *vuosi = std::atoi(nimi + 3);
    return;
  }
  *vuosi = Pura_Paivamaara(kopio, kuukausi, paiva);
}

// Opens the file for this one line, so no handle stays open between calls. Returns the length, or
// -1 when the file, the offset or the read fails; `rivi` is emptied first, so it is a valid text
// if the file cannot be opened.
int Lue_Listarivi(long kohta, char* rivi) {
  rivi[0] = '\0';
  Listatiedosto tiedosto(urheilijalista.filename);
  if (!tiedosto.Auki() || !tiedosto.Siirry(kohta)) return -1;
  int n = 0;
  long alku = 0;
  return tiedosto.Lue(rivi, &n, &alku) ? n : -1;
}

// ---- Searches ------------------------------------------------------------------------------

void Tayta_Listarivi_Lomakkeelle(const char* rivi, char, char, HWND d) {
  // The two unnamed characters are not used: fields are split by the delimiter and text mark in
  // urheilijalista, whatever the caller passes.
  if (rivi == nullptr || d == nullptr) return;
  const Urheilijalista& a = urheilijalista;
  char kentta[2 * SUKUNIMI_ENINTAAN + 2];
  Kopioi_Listan_Kentta(kentta, rivi, a.Country, 6);
  Aseta_Ruutu(d, FL_MAA, kentta);
  Kopioi_Listan_Kentta(kentta, rivi, a.FIScode, 10);
  Aseta_Ruutu(d, FL_FISKOODI, kentta);
  Kentta_Sellaisenaan(kentta, rivi, a.FISPointsactive, 10);
  Aseta_Ruutu(d, FL_FISPISTEET, kentta);
  const int n = Listarivin_Nimi(kentta, rivi, 1);
  // Listarivin_Nimi can return 33 characters, one more than the name box is given here, so the
  // text is cut at 32 before its capitals are set.
  kentta[std::min(n, SUKUNIMI_ENINTAAN)] = '\0';
  Isot_Alkukirjaimet(kentta, SUKUNIMI_ENINTAAN);
  Aseta_Ruutu(d, FL_NIMI, kentta);
  Kopioi_Listan_Kentta(kentta, rivi, a.Club, 36);
  Aseta_Ruutu(d, FL_SEURANIMI, kentta);
  bool nainen = IsDlgButtonChecked(d, FL_NAINEN) == BST_CHECKED;
  if (Kopioi_Listan_Kentta(kentta, rivi, a.Sex, 1) > 0) {
    switch (Isoksi(kentta[0])) {
      case 'D': case 'F': case 'L': case 'N': case 'W': nainen = true; break;
      case 'H': case 'M': nainen = false; break;
      default: break;  // an unknown letter leaves the choice as it was
    }
  }
  CheckRadioButton(d, FL_MIES, FL_NAINEN, nainen ? FL_NAINEN : FL_MIES);
  // Stands in as the birth year for choosing the class when the line gives no date. It is not
  // shown: the year box is emptied in those cases.
  int vuosi = 1949;
  if (a.Birthdate < 1) {
    // The day and month go too: "&Enter" would give them to this athlete.
    Aseta_Ruutu(d, FL_VUOSI, "");
    Aseta_Ruutu(d, FL_PAIVAKUU, "");
  } else if (Kopioi_Listan_Kentta(kentta, rivi, a.Birthdate, 16) > 0) {
    int paiva, kuukausi;
    Lue_Syntymaaika(kentta, Ampumahiihtokisa(), &paiva, &kuukausi, &vuosi);
    char teksti[24] = "";
    if (kuukausi >= 1 && kuukausi <= 12 && paiva >= 1 && paiva <= 31)
      std::snprintf(teksti, sizeof teksti, "%02d.%02d.", paiva, kuukausi);
    Aseta_Ruutu(d, FL_PAIVAKUU, teksti);
    std::snprintf(teksti, sizeof teksti, "%4d", vuosi);
    Aseta_Ruutu(d, FL_VUOSI, teksti);
  } else {
    // A line that ends before its date gives no date: the boxes are emptied.
    Aseta_Ruutu(d, FL_VUOSI, "");
    Aseta_Ruutu(d, FL_PAIVAKUU, "");
  }
  // Class and start number are proposed from the gender and birth year just read, so this must
  // follow both. The number is one above the largest in the class: 57 gives 58. When no class
  // fits, the earlier choices stay.
  const int sarja = Valitse_Ikasarja(nainen ? 'N' : 'M', vuosi, 0);
  if (sarja > 0) {
    Valitse_Sarja_Listasta(GetDlgItem(d, FL_SARJA), sarja);
    SetDlgItemInt(d, FL_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(sarja) + 1), FALSE);
  }
  if (Ampumahiihtokisa()) {
    Kopioi_Listan_Kentta(kentta, rivi, a.IBUid, 20);
    Aseta_Ruutu(d, FL_IBUID, kentta);
  }
}

// Returns the offset of the first line with the code, or -1 both when nothing matches and when the
// file does not open. A dialog, if given, is filled from the line at once.
long Hae_Fis_Listalta_Koodilla(long koodi, HWND dialogi, const char* maa) {
  Listatiedosto tiedosto(urheilijalista.filename);
  if (!tiedosto.Auki()) return -1;
  const Urheilijalista& a = urheilijalista;
  // A null or blank country, or a list without a country column, switches the condition off
  // instead of rejecting every line.
  const bool maa_ehto = maa != nullptr && U(maa[0]) > ' ' && a.Country > 0;
  char rivi[LISTARIVIN_KOKO + 1], kentta[16];
  int n;
  long kohta;
  while (tiedosto.Lue(rivi, &n, &kohta)) {
    if (n <= 10) continue;
    if (Kopioi_Listan_Kentta(kentta, rivi, a.FIScode, 10) <= 0) continue;
    if (static_cast<long>(Kentta_Luvuksi(kentta, 10)) != koodi) continue;
    if (maa_ehto) {
      // Found as every other field is: a quoted ";" earlier on the line does not shift it.
      const char* p = Listan_Kentta(rivi, a.Country);
      if (p == nullptr) continue;
      // Listan_Kentta leaves the opening text mark in place, so it is stepped over before the
      // three letters are compared.
      if (a.text_start != '\0' && *p == a.text_start) ++p;
      if (!Sama_Alku(p, maa, 3)) continue;
    }
    if (dialogi != nullptr) Tayta_Listarivi_Lomakkeelle(rivi, a.delimiter, a.text_start, dialogi);
    return kohta;
  }
  return -1;
}

int Hae_Fis_Listalta_Nimella(const char* alku, HWND lista) {
  const Urheilijalista& a = urheilijalista;
  // All three columns are needed to build the visible row, so an unset one ends the search before
  // the file is opened.
  if (a.Surname < 1 || a.FIScode < 1 || a.Forename < 1) return -1;
  Listatiedosto tiedosto(a.filename);
  if (!tiedosto.Auki()) return -1;
  // An empty or null search text gives length 0, which lets every surname through.
  const int haun_pituus = static_cast<int>(std::strlen(alku != nullptr ? alku : ""));
  char rivi[LISTARIVIN_KOKO + 1];
  int n, listattu = 0;
  long kohta;
  while (tiedosto.Lue(rivi, &n, &kohta)) {
    if (n < 20) continue;
    const char* suku = Listan_Kentta(rivi, a.Surname);
    if (suku == nullptr || (haun_pituus > 0 && !Sama_Alku(suku, alku, haun_pituus))) continue;
    char koodi[15], sukunimi[25], etunimi[25];
    Kentta_Sellaisenaan(koodi, rivi, a.FIScode, 14);
    Kentta_Sellaisenaan(sukunimi, rivi, a.Surname, 24);
    Kentta_Sellaisenaan(etunimi, rivi, a.Forename, 24);
    const std::string nakyma = (std::string(koodi) + "; " + sukunimi + " " + etunimi).substr(0, 64);
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nakyma.c_str()));
    // A negative answer is a list box error, such as no more memory. Reading stops and the rows
    // added so far remain and are counted.
    if (i < 0) break;
    // The offset is tied to the row at the index just returned. The list box moves it along with
    // its row if later additions are sorted in before it.
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(kohta));
    ++listattu;
  }
  return listattu;
}

int Listaa_Urheilijalista(HWND lista, const char* maa, const char* sukupuoli) {
  const Urheilijalista& a = urheilijalista;
  Listatiedosto tiedosto(a.filename);
  if (!tiedosto.Auki()) return -1;
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const bool maa_ehto = maa != nullptr && U(maa[0]) > ' ' && a.Country > 0;
  const bool sukupuoli_ehto = sukupuoli != nullptr && U(sukupuoli[0]) > ' ' && a.Sex > 0;
  char rivi[LISTARIVIN_KOKO + 1];
  int n, lisatty = 0;
  long kohta;
  while (tiedosto.Lue(rivi, &n, &kohta)) {
    if (n <= 10) continue;
    if (maa_ehto) {
      const char* p = Listan_Kentta(rivi, a.Country);
      if (p == nullptr || !Sama_Alku(p, maa, 3)) continue;
    }
    if (sukupuoli_ehto) {
      const char* p = Listan_Kentta(rivi, a.Sex);
      if (p == nullptr || *p != sukupuoli[0]) continue;
    }
    std::string nakyma;
    char lajittelu[21];
    // With a sort column the row begins with that field, so a sorting list box orders by it, and
    // goes on from the column `First` to the end of the line. Without one the whole line is shown
    // as it is.
    if (Kopioi_Listan_Kentta(lajittelu, rivi, a.Sort, 20) >= 0) {
      const char* ensimmainen = Listan_Kentta(rivi, a.First);
      nakyma = std::string(lajittelu) + ": " + (ensimmainen != nullptr ? ensimmainen : rivi);
      // A control character as delimiter, such as the tab, would not show as a separator in the
      // row, so it is replaced by ";".
      if (U(a.delimiter) < 32)
        for (char& c : nakyma)
          if (c == a.delimiter) c = ';';
    } else {
      nakyma = rivi;
    }
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nakyma.c_str()));
    if (i < 0) break;
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(kohta));
    ++lisatty;
  }
  return lisatty;
}

int Paivita_Kilpailija_Listarivilta(int kilpailija, long kohta, int nimitapa) {
  bool muuttui = false;
  // The count alone cannot decide whether to mark the record: a line that sets just the birth date
  // returns 0 but still reports a change.
  const int asetettu = Kopioi_Listarivi_Kilpailijaan(Kilpailija_Paikassa(kilpailija), kohta, nimitapa, &muuttui);
  if (muuttui) Merkitse_Kilpailija_Muutetuksi(kilpailija);
  return asetettu;
}

// Returns the number of fields set, 0 for a line under 10 characters or a null record, and -1 when
// the line cannot be read. The caller must mark the record as changed when `muuttui` says so; this
// method does not.
int Kopioi_Listarivi_Kilpailijaan(Kilpailija* k, long kohta, int nimitapa, bool* muuttui) {
  if (muuttui != nullptr) *muuttui = false;
  char rivi[LISTARIVIN_KOKO + 1];
  const int n = Lue_Listarivi(kohta, rivi);
  if (n < 0) return -1;
  if (n < 10 || k == nullptr) return 0;
  const Urheilijalista& a = urheilijalista;
  const int liput = a.Paivitysliput;
  char kentta[2 * SUKUNIMI_ENINTAAN + 2];
  int asetettu = 0;
  bool syntymaaika = false;  // set but not counted; still a change to be stored
  if ((liput & PAIVITA_SUKUNIMI) && Listarivin_Nimi(kentta, rivi, nimitapa) > 0) {
    Kopioi_Teksti_Kenttaan(k->Name, kentta, sizeof k->Name);
    ++asetettu;
  }
  if ((liput & PAIVITA_SEURA) && Kopioi_Listan_Kentta(kentta, rivi, a.Club, 36) >= 0) {
    Kopioi_Teksti_Kenttaan(k->Clubname, kentta, sizeof k->Clubname);
    ++asetettu;
  }
  if ((liput & PAIVITA_MAA) && Kopioi_Listan_Kentta(kentta, rivi, a.Country, 6) >= 0) {
    Kopioi_Teksti_Kenttaan(k->Nation, kentta, sizeof k->Nation);
    ++asetettu;
  }
  // An empty date on the list leaves the stored one: it would read as 1900.
  if ((liput & PAIVITA_SYNTYMA) && Kopioi_Listan_Kentta(kentta, rivi, a.Birthdate, 16) > 0) {
    Aseta_Syntymaaika(k, kentta);
    syntymaaika = true;
  }
  if ((liput & PAIVITA_SUKUPUOLI) && Kopioi_Listan_Kentta(kentta, rivi, a.Sex, 1) > 0) {
    k->Gender = U(kentta[0]);
    ++asetettu;
  }
  if ((liput & PAIVITA_IBU_AVAIN) && Kopioi_Listan_Kentta(kentta, rivi, a.IBUid, 19) >= 0) {
    // The field is zeroed first because Etsi_Kilpailija_Tarkenteella compares 16 raw bytes.
    // Remains of a longer earlier identifier would make a shorter new one fail to match.
    std::memset(k->Course, 0, sizeof k->Course);
    std::memcpy(k->Course, kentta, std::strlen(kentta));
    ++asetettu;
  }
  if (muuttui != nullptr) *muuttui = asetettu > 0 || syntymaaika;
  return asetettu;
}

bool Omat_Pisteet_Pysyvat(float pisteet, float oletuspisteet, bool korvaa) {
  // Points stay if they are real, at least 0.1, and differ from the default. With default 990, a
  // stored 85.30 is kept and 990.00 is replaced. The margin of 0.005 absorbs float rounding. When
  // `korvaa` is false nothing is kept.
  return korvaa && pisteet >= 0.1f && std::fabs(pisteet - oletuspisteet) > 0.005f;
}

// Writes the fields chosen by the update flags and returns how many; the record is marked and sent
// to the other PCs just when that is above zero. A field counts as written even if its value was
// already the same.
int Paivita_Pisteet_Listarivilta(int kilpailija, const char* rivi, float oletuspisteet, int korvaa) {
  Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || rivi == nullptr) return 0;
  const Urheilijalista& a = urheilijalista;
  const int liput = a.Paivitysliput;
  int asetettu = 0;
  // The fields written, for the other PCs; the points count one with their flags.
  std::vector<std::uint16_t> kentat;
  auto Lisaa = [&](std::uint16_t kentta) {
    if (kentta != KENTTA_FLAGS) ++asetettu;
    kentat.push_back(kentta);
  };
  const bool matka = (liput & PAIVITA_PISTEET) != 0, sprintti = (liput & PAIVITA_SPRINTTIPISTEET) != 0;
  if (matka || sprintti) {
    if (!Omat_Pisteet_Pysyvat(k->Fispoints, oletuspisteet, korvaa != 0)) {
      const float m = Listan_Pisteet(rivi, a.FISPoints), s = Listan_Pisteet(rivi, a.FISPointssprint);
      float pisteet;
      std::uint32_t lippu;
      // When both kinds are asked for, the smaller points win and a tie goes to the sprint.
      // Distance 45.20 with an empty sprint field compares 45.20 with 1 000 000, so 45.20 is taken
      // and flagged as distance points.
      if (matka && (!sprintti || m < s)) {
        pisteet = m;
        lippu = TILA_DISTANSSIPISTEET;
      } else {
        pisteet = s;
        lippu = TILA_SPRINTIN_PISTEET;
      }
      // Points under 0.1 count as none: the default is used and neither source flag is set. Points
      // above the default are cut to it but keep their flag.
      if (pisteet < 0.1f) {
        pisteet = oletuspisteet;
        lippu = 0;
      } else if (pisteet > oletuspisteet) {
        pisteet = oletuspisteet;
      }
      k->Fispoints = pisteet;
      // Both source flags are cleared before the new one is set, so an earlier source cannot
      // remain beside it. The other flags are untouched.
      k->Flags = (k->Flags & ~(TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET)) | lippu;
      Lisaa(KENTTA_FISPOINTS);
      Lisaa(KENTTA_FLAGS);
    }
  }
  char kentta[2 * SUKUNIMI_ENINTAAN + 2];
  if ((liput & (PAIVITA_ETUNIMI | PAIVITA_SUKUNIMI)) && Listarivin_Nimi(kentta, rivi, 0) > 0) {
    Kopioi_Teksti_Kenttaan(k->Name, kentta, sizeof k->Name);
    Lisaa(KENTTA_NAME);
  }
  if ((liput & PAIVITA_SEURA) && Kopioi_Listan_Kentta(kentta, rivi, a.Club, 36) >= 0) {
    Kopioi_Teksti_Kenttaan(k->Clubname, kentta, sizeof k->Clubname);
    Lisaa(KENTTA_CLUBNAME);
  }
  if ((liput & PAIVITA_MAA) && Kopioi_Listan_Kentta(kentta, rivi, a.Country, 6) >= 0) {
    Kopioi_Teksti_Kenttaan(k->Nation, kentta, sizeof k->Nation);
    Lisaa(KENTTA_NATION);
  }
  if ((liput & PAIVITA_SYNTYMA) && Kopioi_Listan_Kentta(kentta, rivi, a.Birthdate, 16) > 0) {
    Aseta_Syntymaaika(k, kentta);
    Lisaa(KENTTA_YEAROFBIRTH);
  }
  if ((liput & PAIVITA_SUKUPUOLI) && Kopioi_Listan_Kentta(kentta, rivi, a.Sex, 1) > 0) {
    k->Gender = U(kentta[0]);
    Lisaa(KENTTA_GENDER);
  }
  // The IBU id goes where the IBU key search reads it.
  if ((liput & PAIVITA_IBU_AVAIN) && Kopioi_Listan_Kentta(kentta, rivi, a.IBUid, 19) >= 0) {
    std::memset(k->Course, 0, sizeof k->Course);
    std::memcpy(k->Course, kentta, std::strlen(kentta));
    Lisaa(KENTTA_COURSE);
  }
  if (asetettu == 0) return 0;
  Merkitse_Kilpailija_Muutetuksi(kilpailija);
  if (tietueiden_jako) {
    // The field list has no length of its own in the call, so it is closed with KENTAT_LOPPU
    // before it is sent.
    kentat.push_back(KENTAT_LOPPU);
    Laheta_Kilpailija_Muutos(kilpailija, kentat.data(), k->Bib, k->ClassID);
  }
  return asetettu;
}

// Codes are compared as numbers, so leading zeros do not matter, and a code that reads as 0 finds
// nothing. A caller gets the next match by starting at the previous result plus one; a start past
// the end gives -1.
int Etsi_Kilpailija_FIS_koodilla(const char* koodi, int alku) {
  if (koodi == nullptr) return -1;
  const unsigned haettu = Kentta_Luvuksi(koodi, static_cast<int>(strnlen(koodi, 10)));
  if (haettu < 1 || alku < 0 || alku >= Kilpailijoita_Varattu()) return -1;
  for (int i = alku; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (Haettava(k) && Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode) == haettu) return i;
  }
  return -1;
}

int Etsi_Listasta_FIS_koodilla(const char* koodi, const int* kilpailijat, int maara, const char* maa) {
  if (koodi == nullptr || kilpailijat == nullptr) return -1;
  const unsigned haettu = Kentta_Luvuksi(koodi, static_cast<int>(strnlen(koodi, 10)));
  // The list ends at `maara` or at its first negative entry, whichever comes first. The result is
  // the record's place, not its position in the list.
  for (int i = 0; i < maara && kilpailijat[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(kilpailijat[i]);
    if (k == nullptr || k->ClassID <= 0) continue;
    if (Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode) != haettu) continue;
    if (maa != nullptr && maa[0] != '\0' && std::strncmp(k->Nation, maa, 3) != 0) continue;
    return kilpailijat[i];
  }
  return -1;
}

int Etsi_Kilpailija_Tarkenteella(const char* avain, int alku) {
  if (avain == nullptr || alku < 0) return -1;
  for (int i = alku; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    // Exactly 16 bytes are compared, so `avain` must have that many readable bytes, with zeros
    // after a shorter identifier.
    if (Haettava(k) && std::memcmp(k->Course, avain, 16) == 0) return i;
  }
  return -1;
}

int Etsi_Listarivit_Kilpailijoille(const int* kilpailijat, long* kohdat, int maara) {
  const Urheilijalista& a = urheilijalista;
  if (a.FIScode < 1) return -1;
  Listatiedosto tiedosto(a.filename);
  if (!tiedosto.Auki()) return -2;
  // `kohdat` is indexed by the record's place, not by position in `kilpailijat`, so it needs room
  // for Kilpailijoita_Varattu() entries whatever `maara` is.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) kohdat[i] = 0;
  const bool ampumahiihto = Ampumahiihtokisa();
  char rivi[LISTARIVIN_KOKO + 1], koodi[11], maa[4];
  int n, loydetty = 0;
  long kohta;
  while (tiedosto.Lue(rivi, &n, &kohta)) {
    if (n < 10) continue;
    if (Kopioi_Listan_Kentta(koodi, rivi, a.FIScode, 10) <= 0) continue;
    maa[0] = '\0';
    if (ampumahiihto) Kopioi_Listan_Kentta(maa, rivi, a.Country, 3);
    const int e = Etsi_Listasta_FIS_koodilla(koodi, kilpailijat, maara, maa);
    if (e < 0 || e >= Kilpailijoita_Varattu()) continue;
    kohdat[e] = kohta;
    Kilpailija_Paikassa(e)->Flags |= TILA_FIS_TARKISTUS;
    ++muutoslaskuri;
    ++loydetty;
  }
  return loydetty;
}

namespace {

// One update pass; `ibu` keys by the IBU identifier, else by the FIS code.
int Paivita_Listalta(bool ibu, float oletuspisteet, int korvaa, HWND dialogi, int lista_id, int* ohitettu) {
  Urheilijalista& a = urheilijalista;
  if (a.FIScode < 1) return -1;
  // A negative encoding means not yet determined. It is settled before reading, since Lue converts
  // text according to it. The trial opening separates a file that cannot be opened, -2, from an
  // encoding that cannot be determined, -1.
  if (!ibu && a.koodaus < 0) {
    std::FILE* f = std::fopen(a.filename, "rb");
    if (f == nullptr) return -2;
    std::fclose(f);
    a.koodaus = Tunnista_Tiedoston_Koodaus(a.filename);
    if (a.koodaus < 0) return -1;
  }
  const int paikkoja = Kilpailijoita_Varattu();
  if (ibu) {
    // A FIS code made of the identifier's characters 7-10, 13, 14 and 16.
    for (int i = 0; i < paikkoja; ++i) {
      Kilpailija* k = Kilpailija_Paikassa(i);
      // Records whose FIS code already reads as 10 or more keep it.
      if (k == nullptr || k->Course[0] == '\0' || Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode) >= 10) continue;
      if (strnlen(k->Course, sizeof k->Course) < 16) continue;
      const char numerot[8] = {k->Course[6],  k->Course[7],  k->Course[8], k->Course[9],
                               k->Course[12], k->Course[13], k->Course[15], '\0'};
      char koodi[11];
      // Going through a number drops leading zeros. An identifier "ABCDEF1234GH56I7" gives
      // "1234567", and digits "0012345" would give "12345".
      std::snprintf(koodi, sizeof koodi, "%d", std::atoi(numerot));
      Kopioi_Teksti_Kenttaan(k->Fiscode, koodi, sizeof k->Fiscode);
    }
  }
  Listatiedosto tiedosto(a.filename);
  if (!tiedosto.Auki()) return -2;
  // A mark means the record needs no "not found" row: either it is outside the update or a line
  // has matched it. Those outside are marked and counted now, the matched ones during reading.
  std::vector<bool> merkitty(static_cast<std::size_t>(paikkoja), false);
  int pois = 0;
  for (int i = 0; i < paikkoja; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    const bool vapaa = k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID <= 0;
    // `vapaa` is tested first because it covers a null record and an invalid class, either of
    // which would make the look into sarjat wrong.
    if (vapaa || Sarja_Rajattu(sarjat[k->ClassID]) || Sarjan_Tyyppi(sarjat[k->ClassID]) == SARJATYYPPI_VIESTIJOUKKUE) {
      merkitty[static_cast<std::size_t>(i)] = true;
      ++pois;
    }
  }
  if (ohitettu != nullptr) *ohitettu = pois;
  HWND lista = dialogi != nullptr ? GetDlgItem(dialogi, lista_id) : nullptr;
  if (lista != nullptr) SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const auto lisaa_rivi = [&](int e, const char* listan_nimi) {
    if (lista == nullptr) return;
    char teksti[256];
    Kilpailijarivi_Koodeineen(e, teksti, 96, listan_nimi);
    const LRESULT r = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (r >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(r), e);
  };
  char rivi[LISTARIVIN_KOKO + 1];
  int n, loydetty = 0;
  long kohta;
  while (tiedosto.Lue(rivi, &n, &kohta)) {
    if (n < 10) continue;
    // Made anew and zeroed for each line, so a short identifier is followed by zeros, as the
    // 16-byte key search requires.
    char avain[21] = {};
    if (ibu) {
      if (Kopioi_Listan_Kentta(avain, rivi, a.IBUid, 20) <= 0) continue;
    } else if (Kopioi_Listan_Kentta(avain, rivi, a.FIScode, 10) <= 0) {
      continue;
    }
    // The search resumes after each match, so an athlete entered in several classes is updated in
    // each of them.
    for (int e = ibu ? Etsi_Kilpailija_Tarkenteella(avain, 0) : Etsi_Kilpailija_FIS_koodilla(avain, 0);
         e >= 0 && e < paikkoja;
         e = ibu ? Etsi_Kilpailija_Tarkenteella(avain, e + 1) : Etsi_Kilpailija_FIS_koodilla(avain, e + 1)) {
      merkitty[static_cast<std::size_t>(e)] = true;
      Kilpailija* k = Kilpailija_Paikassa(e);
      k->Flags |= TILA_FIS_TARKISTUS;
      muutoslaskuri += static_cast<std::uint32_t>(Paivita_Pisteet_Listarivilta(e, rivi, oletuspisteet, korvaa));
      ++loydetty;
      // Names are compared only when the update does not write them. A difference puts the record
      // in the list box with the list's spelling beside it, for the user to judge.
      if ((a.Paivitysliput & (PAIVITA_ETUNIMI | PAIVITA_SUKUNIMI)) == 0) {
        char oma[sizeof k->Name + 1] = {};
        oma[Kentta_Tekstiksi(oma, k->Name, sizeof k->Name)] = '\0';
        const int m = Muotoile_Fis_Nimi(oma, 0);
        char listan[2 * SUKUNIMI_ENINTAAN + 2];
        const int l = Listarivin_Nimi(listan, rivi, 1);
        if (m != l || std::strncmp(oma, listan, static_cast<std::size_t>(std::max(m, l))) != 0)
          lisaa_rivi(e, listan);
      }
    }
  }
  // What is still unmarked was sought but not on the list; the null name tells these rows from
  // those with a differing name.
  for (int i = 0; i < paikkoja; ++i)
    if (!merkitty[static_cast<std::size_t>(i)]) lisaa_rivi(i, nullptr);
  return loydetty;
}

}  // namespace

int Paivita_Fis_Listalta(float oletuspisteet, int korvaa, HWND dialogi, int lista_id, int* ohitettu) {
  return Paivita_Listalta(false, oletuspisteet, korvaa, dialogi, lista_id, ohitettu);
}

int Paivita_Ibu_Listalta(float oletuspisteet, int korvaa, HWND dialogi, int lista_id, int* ohitettu) {
  return Paivita_Listalta(true, oletuspisteet, korvaa, dialogi, lista_id, ohitettu);
}
