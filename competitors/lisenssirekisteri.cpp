/*
 * Searches and displays a licence register kept as a text file, one holder a line, with the column
 * places taken from lisenssiasetukset. One file handle is shared by the number, name and club
 * searches: it stays open between calls, so a search can go on from the offset it last returned,
 * and a failed read or the end of the file closes it. The functions that fill list boxes open the
 * file for themselves and leave that handle alone. Lines are read whole, cut into columns, parsed
 * into a Lisenssitieto and, for the lists, written out again as display text that can be parsed as
 * a register line.
 */
#include "competitors/lisenssirekisteri.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/turvatallennus.h"
#include "timing/kisakello.h"

// Appended to kansio as it stands, without a separator; the list is written to and read back from
// this one file.
const char* const EHDOKASTIEDOSTO = "kisan.ehdokkaat";

namespace {

constexpr const char* EI_KAYTOSSA = "Lisenssikantaa ei ole käytössä";
constexpr int RIVIPUSKURI = LISENSSIRIVI_ENINTAAN + 1;
// Shorter lines are no athlete records (the line end counts as one).
constexpr int LYHIN_TIETUE = 15;
// A column lies within the first 256 characters of a line.
constexpr int SARAKEALUE = 256;

// Its file position is part of the state: the number search reads on from where its last block
// probe left it. While it is open, a changed register path in the settings has no effect.
FILE* kanta = nullptr;  // the open register
// The size divided by the block length, rounded down, which makes it also the number of the short
// block at the end: ten and a half blocks give 10, and block 10 is the half one.
long kannan_lohkoja = 0;
// Counts attempts to read a block, those that gave no bytes included.
std::atomic<long> luettuja_lohkoja{0};
// Lets functions that may be called first load the layout once; Lue_Lisenssilohko with no open
// register and a new name search load it again regardless.
bool asetukset_luettu = false;

// Plain char may be signed: without this a letter above 127 would be negative and pass for a
// control character in the comparisons with 32.
unsigned char U(char c) { return static_cast<unsigned char>(c); }
// Tab is let through because it can stand inside a line as text or as the delimiter; other control
// characters end the line.
bool Rivin_Loppu(char c) { return c == '\0' || (U(c) < 32 && c != '\t'); }
bool Numero(char c) { return c >= '0' && c <= '9'; }

void Lue_Kannan_Asetukset() {
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  asetukset_luettu = true;
}

// The text begins with the n characters of alku, case ignored.
bool Alkaa_Isoina(const char* teksti, const char* alku, std::size_t n) {
  // With n = 0 the loop does not run and the answer is true, so an empty search text matches every
  // name or club.
  for (std::size_t i = 0; i < n; ++i)
    if (teksti[i] == '\0' || Isoksi(teksti[i]) != Isoksi(alku[i])) return false;
  return true;
}

// File names are compared without regard to case: a register named in
// upper case is found under its lower-case default name.
FILE* Avaa_Tiedosto(const char* polku) {
  if (polku == nullptr || polku[0] == '\0') return nullptr;
  if (FILE* f = std::fopen(polku, "rb")) return f;
  // Only the file name is compared loosely; the directory part must be right as it stands. The
  // first match in directory order is taken, and a directory that cannot be read ends the loop
  // through virhe.
  const std::filesystem::path p(polku);
  const std::string nimi = p.filename().string();
  std::error_code virhe;
  std::filesystem::directory_iterator i(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."), virhe);
  for (; !virhe && i != std::filesystem::directory_iterator(); i.increment(virhe)) {
    const std::string ehdokas = i->path().filename().string();
    if (ehdokas.size() == nimi.size() && Alkaa_Isoina(ehdokas.c_str(), nimi.c_str(), nimi.size()))
      return std::fopen(i->path().string().c_str(), "rb");
  }
  return nullptr;
}

bool Avaa_Kanta() {
  // An open register is kept whatever path the settings now hold, so a caller that wants the
  // current one calls Sulje_Lisenssikanta first.
  if (kanta != nullptr) return true;
  kanta = Avaa_Tiedosto(lisenssiasetukset.Kilpailijat);
  if (kanta == nullptr) return false;
  long koko = 0;
  if (std::fseek(kanta, 0, SEEK_END) == 0) koko = std::ftell(kanta);
  kannan_lohkoja = koko > 0 ? koko / LISENSSILOHKO : 0;
  return true;
}

void Ilmoita_Puuttuva_Kanta() { MessageBox(paaikkuna, lisenssiasetukset.Kilpailijat, EI_KAYTOSSA, MB_OK); }

// The register open and read from the offset on; a missing register is told
// to the operator, a bad offset closes it.
bool Avaa_Kohdasta(long kohta) {
  if (!Avaa_Kanta()) {
    Ilmoita_Puuttuva_Kanta();
    return false;
  }
  if (kohta < 0 || std::fseek(kanta, kohta, SEEK_SET) != 0) {
    Sulje_Lisenssikanta();
    return false;
  }
  return true;
}

// The next line into rivi (RIVIPUSKURI bytes), NUL-terminated without its
// line end. A line over 255 characters is passed over whole, so its tail is
// never read as a line of its own. The length counting the line end as one;
// -1 at the end of the file.
int Lue_Rivi(FILE* f, char* rivi, bool* rivinvaihto = nullptr) {
  // One round reads one physical line; an overlong line starts a new round instead of being
  // returned.
  for (;;) {
    char luettu[LISENSSIRIVI_ENINTAAN + 2];  // room for a CR and one character too many
    int n = 0;
    bool yli = false, vaihto = false;
    int c;
    while ((c = std::getc(f)) != EOF) {
      if (c == '\n') {
        vaihto = true;
        break;
      }
      // With the limit at 255 the buffer holds 257 bytes. A line of 255 characters and a CR fits
      // and loses its CR below; 256 characters fit too but fail the length check, and from the
      // 258th byte on yli is set while reading goes on to the line end.
      if (n < static_cast<int>(sizeof luettu))
        luettu[n++] = static_cast<char>(c);
      else
        yli = true;
    }
    // An empty line is not the end: it has its line end and returns 1, while the end of the file
    // returns -1.
    if (!vaihto && n == 0 && !yli) return -1;
    if (!yli && n > 0 && luettu[n - 1] == '\r') --n;
    if (yli || n > LISENSSIRIVI_ENINTAAN) {
      if (!vaihto) return -1;
      continue;
    }
    std::memcpy(rivi, luettu, static_cast<std::size_t>(n));
    rivi[n] = '\0';
    if (rivinvaihto != nullptr) *rivinvaihto = vaihto;
    return n + (vaihto ? 1 : 0);
  }
}

void Ohita_Rivin_Loppu(FILE* f) {
  int c;
  while ((c = std::getc(f)) != EOF && c != '\n') {
  }
}

// The start of column n (1 = the line itself); null when the line ends
// first. A field that begins with the quote character runs to the next
// quote, delimiters inside it included.
const char* Sarake(const char* rivi, int n) {
  // A column number of 0 or less in the layout means the field is not in use, and its callers then
  // see null as for a line that is too short.
  if (rivi == nullptr || n < 1) return nullptr;
  const Rekisteriasettelu& a = lisenssiasetukset;
  const char* alku = rivi;
  bool kentan_alussa = true, lainattu = false;
  // Column 1 returns at once. In "T12;ABC;" column 2 is "ABC", column 3 is an empty field at the
  // NUL, and column 4 is null: an empty field and a missing one are different answers.
  for (int sarake = 1, i = 0; sarake < n; ++i) {
    if (i >= SARAKEALUE) return nullptr;
    const char c = rivi[i];
    // The delimiter is tested first, since it may itself be a control character that would
    // otherwise end the line. The test holds inside quotes too, so an unclosed quote cannot carry
    // the search past the line.
    if (c != a.erotin && Rivin_Loppu(c)) return nullptr;
    if (lainattu) {
      if (c == a.lainaus) lainattu = false;
    } else if (c == a.erotin) {
      ++sarake;
      alku = rivi + i + 1;
      kentan_alussa = true;
      // A quote opens a quoted field only as its first character; later in the field it is
      // ordinary text. The returned start still points at the quote, which Kopioi_Arvo removes.
      continue;
    } else if (kentan_alussa && a.lainaus != '\0' && c == a.lainaus) {
      lainattu = true;
    }
    kentan_alussa = false;
  }
  return alku;
}

// The field's text, quoted or not, at most n characters, NUL-terminated.
int Kopioi_Arvo(char* kohde, const char* p, int n) {
  // p must not be null, and kohde needs n + 1 bytes for the NUL. A delimiter inside quotes is
  // copied as text, and the closing quote ends the value.
  const Rekisteriasettelu& a = lisenssiasetukset;
  const bool lainattu = a.lainaus != '\0' && *p == a.lainaus;
  if (lainattu) ++p;
  int i = 0;
  for (; i < n && !Rivin_Loppu(p[i]); ++i) {
    if (lainattu ? p[i] == a.lainaus : p[i] == a.erotin) break;
    kohde[i] = p[i];
  }
  kohde[i] = '\0';
  return i;
}

// The decimal number of the leading digits (at most 12; blanks before them skipped).
std::uint32_t Lue_Numero(const char* p) {
  while (*p == ' ') ++p;
  std::uint32_t luku = 0;
  for (int i = 0; i < 12 && Numero(p[i]); ++i) luku = luku * 10 + static_cast<std::uint32_t>(p[i] - '0');
  return luku;
}

// The birth year at the start of the field: a quoted year reads as 0.
int Lue_Vuosi(const char* p) {
  while (*p == ' ') ++p;
  // Reading stops at the first non-digit, so "1980-05-12" gives 1980; "-5" gives -5, which
  // Valitse_Ikasarja takes as an unknown year.
  const bool miinus = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int vuosi = 0;
  for (int i = 0; i < 6 && Numero(p[i]); ++i) vuosi = vuosi * 10 + (p[i] - '0');
  return miinus ? -vuosi : vuosi;
}

std::uint32_t Lisenssinumero_Kentasta(const char* p) {
  const Rekisteriasettelu& a = lisenssiasetukset;
  if (a.lainaus != '\0' && *p == a.lainaus) ++p;
  // The record-start character stands inside the quotes, before the digits: with 'T' the field
  // T12345 gives 12345. An empty field is not stepped over, or the reading would go on into what
  // follows it.
  if (U(a.tietuetunnus) > ' ' && !Rivin_Loppu(*p)) ++p;
  return Lue_Numero(p);
}

// The key of a register line for the number search.
std::uint32_t Rivin_Avain(const char* rivi) {
  // The number is taken from the start of the line, whatever column the layout gives for SportID;
  // the number search therefore depends on the licence being first.
  const char* p = rivi;
  if (U(lisenssiasetukset.tietuetunnus) > ' ') ++p;
  return Lue_Numero(p);
}

// Where the first whole line of the block begins within its first 256
// bytes (block 0: at its first printable character); -1 when not there.
int Rivin_Alku_Lohkossa(const char* lohko, int numero) {
  int i = 0;
  // A later block usually begins in the middle of a line, so its first piece is passed over up to
  // the line end. A line that begins exactly at the block's edge goes with it; the number search
  // still meets that line when it scans on from the block before.
  if (numero > 0)
    while (i < SARAKEALUE && !Rivin_Loppu(lohko[i])) ++i;
  while (i < SARAKEALUE && U(lohko[i]) < 32) ++i;
  return i < SARAKEALUE ? i : -1;
}

int Loytyi(const char* rivi, Lisenssitieto* tieto) {
  if (tieto != nullptr) {
    tieto->Fiskoodi[0] = '\0';
    tieto->Tagi[0] = '\0';
    Pura_Lisenssirivi(rivi, tieto);
  }
  return 0;
}

// The delimiter follows the last field as well, so the finished text has the same column places as
// a register line.
void Lisaa_Listaan(std::string& teksti, const char* kentta) {
  teksti += kentta;
  teksti += lisenssiasetukset.erotin;
}

// The fields of one column of the display line, each followed by the
// delimiter; false when none of them lies in the column.
bool Sarakkeen_Kentat(std::string& teksti, const Lisenssitieto& t, int sarake, bool lajittelukentta) {
  const Rekisteriasettelu& a = lisenssiasetukset;
  // The result comes from the growth of the text, because several fields may share a column and
  // then all of them are added.
  const std::size_t alussa = teksti.size();
  char puskuri[48];
  if (a.Surname == sarake) {
    if (lajittelukentta && a.Seq == 1689) {
      // Kaanna_Nimen_Jarjestys gets the name padded with blanks to 32 places, and its result is
      // used as the new length; a negative result gives an empty name.
      char nimi[33];
      std::memset(nimi, ' ', 32);
      std::memcpy(nimi, t.Nimi, std::strlen(t.Nimi));
      nimi[32] = '\0';
      nimi[std::max(0, Kaanna_Nimen_Jarjestys(nimi, 32, 1))] = '\0';
      Lisaa_Listaan(teksti, nimi);
    } else {
      Lisaa_Listaan(teksti, t.Nimi);
    }
  }
  if (a.Club == sarake) Lisaa_Listaan(teksti, t.Seura);
  if (a.SportID == sarake) {
    // Left out of the sort field, where the number stands without its prefix; in its own column
    // the character is needed for the text to parse as a register line.
    if (!lajittelukentta && U(a.tietuetunnus) > ' ') teksti += a.tietuetunnus;
    std::snprintf(puskuri, sizeof puskuri, "%u", t.Lisenssi);
    Lisaa_Listaan(teksti, puskuri);
  }
  if (a.FIScode == sarake) Lisaa_Listaan(teksti, t.Fiskoodi);
  if (a.Tagi == sarake) Lisaa_Listaan(teksti, t.Tagi);
  if (a.Birthdate == sarake) {
    std::snprintf(puskuri, sizeof puskuri, "%d", t.Syntymavuosi);
    Lisaa_Listaan(teksti, puskuri);
  }
  if (a.Sex == sarake) {
    if (t.Sukupuoli != 0)
      std::snprintf(puskuri, sizeof puskuri, "%c ", t.Sukupuoli);
    else
      std::snprintf(puskuri, sizeof puskuri, "%s", t.Sarjateksti);
    Lisaa_Listaan(teksti, puskuri);
  }
  if (a.FISPoints == sarake) {
    Aika_Tekstiksi(puskuri, static_cast<std::int32_t>(t.Tulos), Tarkkuus);
    Lisaa_Listaan(teksti, puskuri);
  }
  return teksti.size() > alussa;
}

// Adds the text to the list box; false when the list box refuses it.
std::string Ehdokastiedoston_Polku() { return std::string(kansio) + EHDOKASTIEDOSTO; }

}  // namespace

// ---- The open register ------------------------------------------------------------

void Sulje_Lisenssikanta() {
  // May be called with nothing open. The next block read or name search then loads the settings
  // again and opens the register they name.
  if (kanta != nullptr) std::fclose(kanta);
  kanta = nullptr;
  kannan_lohkoja = 0;
}

long Lisenssilohkoja_Luettu() { return luettuja_lohkoja.load(); }

// Returns the number of the block read, which a caller asking for the middle with a negative
// number needs to know. Failures are -1 for no register, -2 for a block past the end and -3 for no
// bytes; puskuri must hold a full block.
int Lue_Lisenssilohko(char* puskuri, int lohko) {
  if (kanta == nullptr) {
    Lue_Kannan_Asetukset();
    if (!Avaa_Kanta()) return -1;
  }
  if (lohko < 0) lohko = static_cast<int>(kannan_lohkoja / 2);
  // Equality is allowed for the short last block. When the file is an exact multiple of the block
  // length that block is empty, and the read ends in -3.
  if (lohko > kannan_lohkoja) return -2;
  std::size_t luettu = 0;
  if (std::fseek(kanta, static_cast<long>(lohko) * LISENSSILOHKO, SEEK_SET) == 0)
    luettu = std::fread(puskuri, 1, LISENSSILOHKO, kanta);
  ++luettuja_lohkoja;
  if (luettu == 0) {
    Sulje_Lisenssikanta();
    return -3;
  }
  // The last block is short: its tail ends the line search.
  std::memset(puskuri + luettu, 0, LISENSSILOHKO - luettu);
  return lohko;
}

// Halves the range of blocks by the first whole line of each, then scans line by line from the
// last block probed. The lines must be in ascending order of licence number and begin with 'T'.
// Returns 0 when found, 2 when a larger number comes first, negative when reading fails or the
// lines run out.
int Hae_Lisenssikannasta(std::uint32_t lisenssi, Lisenssitieto* tieto) {
  char lohko[LISENSSILOHKO];
  char rivi[RIVIPUSKURI];
  int nyt = Lue_Lisenssilohko(lohko, -1);
  if (nyt == -1) Ilmoita_Puuttuva_Kanta();
  if (nyt < 0) return nyt;
  // Twice the middle may fall one short of the last block, which does no harm: with 7 blocks the
  // first probe is 3 and yla is 6, the probes go no higher than 5, and blocks 6 and 7 are reached
  // by the scan.
  int ala = 0, yla = 2 * nyt;
  for (;;) {
    const int alku = Rivin_Alku_Lohkossa(lohko, nyt);
    if (std::fseek(kanta, static_cast<long>(nyt) * LISENSSILOHKO + std::max(alku, 0), SEEK_SET) != 0) {
      Sulje_Lisenssikanta();
      return -1;
    }
    // No line starts within the block's head (a long line): from the next line.
    if (alku < 0 && nyt > 0) Ohita_Rivin_Loppu(kanta);
    const int pituus = Lue_Rivi(kanta, rivi);
    if (pituus < LYHIN_TIETUE || rivi[0] != 'T') {
      Sulje_Lisenssikanta();
      return -1;
    }
    const std::uint32_t avain = Rivin_Avain(rivi);
    if (avain == lisenssi) return Loytyi(rivi, tieto);
    if (avain < lisenssi)
      ala = nyt;
    else
      yla = nyt;
    const int seuraava = (ala + yla) / 2;
    // The halving has settled on the block just read, and the file stands after its first line,
    // whose number is below the one sought unless this is block 0. The scan can start here without
    // having passed the number.
    if (seuraava == nyt) break;
    nyt = Lue_Lisenssilohko(lohko, seuraava);
    if (nyt < 0) return nyt;
  }
  for (;;) {
    const int pituus = Lue_Rivi(kanta, rivi);
    // A number larger than the last one in the register meets the end of the file here, so it
    // gives -1 and a closed register, not 2.
    if (pituus < LYHIN_TIETUE || rivi[0] != 'T') {
      Sulje_Lisenssikanta();
      return -1;
    }
    const std::uint32_t avain = Rivin_Avain(rivi);
    if (avain == lisenssi) return Loytyi(rivi, tieto);
    if (avain > lisenssi) return 2;
  }
}

long Etsi_Lisenssi_Nimella(const char* haku, Lisenssitieto* tieto, long kohta, int vuosiraja, int pidemmat,
                           int ohita_maksamattomat) {
  // Offset 0 begins a new search with fresh settings; the offset returned for a match is passed
  // back to go on from the line after it.
  if (kohta == 0 || kanta == nullptr) {
    Sulje_Lisenssikanta();
    Lue_Kannan_Asetukset();
  }
  if (!Avaa_Kohdasta(kohta)) return -1;
  const char* teksti = haku != nullptr ? haku : "";
  // A leading '*' in the search text means that the part after the first space of the name is
  // compared; names without a space are then passed over.
  const bool etunimella = teksti[0] == '*';
  if (etunimella) ++teksti;
  const std::size_t n = std::strlen(teksti);
  const Rekisteriasettelu& a = lisenssiasetukset;
  char rivi[RIVIPUSKURI];
  for (;;) {
    // A line that is too short ends the search just as the end of the file does; it is not
    // skipped.
    if (Lue_Rivi(kanta, rivi) < LYHIN_TIETUE) {
      Sulje_Lisenssikanta();
      return -1;
    }
    const char* kentta = Sarake(rivi, a.Surname);
    if (kentta == nullptr) continue;
    char nimi[33];
    Kopioi_Arvo(nimi, kentta, 32);
    const char* verrattava = nimi;
    // The mark in the register's name is stepped over before comparing, so marked and unmarked
    // names match the same search text unless marked ones are to be left out.
    if (nimi[0] == '*') {
      if (ohita_maksamattomat) continue;
      ++verrattava;
    }
    if (etunimella) {
      const char* vali = std::strchr(verrattava, ' ');
      if (vali == nullptr) continue;
      verrattava = vali + 1;
    }
    if (!Alkaa_Isoina(verrattava, teksti, n)) continue;
    // One extra character is tolerated: a search text of 10 characters accepts names of 10 or 11
    // and passes over one of 12.
    if (!pidemmat && std::strlen(verrattava) > n + 1) continue;
    if (vuosiraja > 0) {
      const char* vuosi = Sarake(rivi, a.Birthdate);
      // Drops those born after the limit; a line without the birth column, or with a year that
      // reads as 0, stays in.
      if (vuosi != nullptr && Lue_Vuosi(vuosi) > vuosiraja) continue;
    }
    if (tieto != nullptr) Pura_Lisenssirivi(rivi, tieto);
    return std::ftell(kanta);
  }
}

long Etsi_Lisenssi_Seuralla(const char* seura, Lisenssitieto* tieto, long kohta) {
  if (!asetukset_luettu) Lue_Kannan_Asetukset();
  const Rekisteriasettelu& a = lisenssiasetukset;
  // Told apart from the end of the search: -2 means the layout has no club column, -3 that a line
  // ended before it, and -1 that no more lines match or the register did not open.
  if (a.Club <= 0) return -2;
  if (kohta == 0) Sulje_Lisenssikanta();
  if (!Avaa_Kohdasta(kohta)) return -1;
  const char* teksti = seura != nullptr ? seura : "";
  const std::size_t n = std::strlen(teksti);
  char rivi[RIVIPUSKURI];
  for (;;) {
    bool rivinvaihto = false;
    // A last line without its line end may be cut short: it is not looked at.
    if (Lue_Rivi(kanta, rivi, &rivinvaihto) < LYHIN_TIETUE || !rivinvaihto) {
      Sulje_Lisenssikanta();
      return -1;
    }
    const char* kentta = Sarake(rivi, a.Club);
    if (kentta == nullptr) {
      Sulje_Lisenssikanta();
      return -3;
    }
    if (a.lainaus != '\0' && *kentta == a.lainaus) ++kentta;
    // The comparison runs on the line itself without cutting the field out, and the club matches
    // when it begins with the search text.
    if (!Alkaa_Isoina(kentta, teksti, n)) continue;
    if (tieto != nullptr) Pura_Lisenssirivi(rivi, tieto);
    return std::ftell(kanta);
  }
}

long Lue_Lisenssirivi(long kohta, Lisenssitieto* tieto) {
  if (!asetukset_luettu) Lue_Kannan_Asetukset();
  // A handle of its own keeps the position of an ongoing search in the shared register untouched.
  // The offset must be the start of a line, as stored by Tayta_Seuran_Lisenssit, or the tail of a
  // line would be parsed as a whole one.
  FILE* f = Avaa_Tiedosto(lisenssiasetukset.Kilpailijat);
  if (f == nullptr) return -1;
  char rivi[RIVIPUSKURI];
  int pituus = -1;
  if (kohta >= 0 && std::fseek(f, kohta, SEEK_SET) == 0) pituus = Lue_Rivi(f, rivi);
  std::fclose(f);
  if (pituus < 10) return -1;
  if (tieto != nullptr) Pura_Lisenssirivi(rivi, tieto);
  return kohta;
}

// ---- Lines and records --------------------------------------------------------------

int Pura_Lisenssirivi(const char* rivi, Lisenssitieto* tieto) {
  if (tieto == nullptr) return 0;
  Lisenssitieto& t = *tieto;
  // Clearing first means a column the line lacks leaves an empty value, not that of the previous
  // line. Sarjateksti and Ikasarja are not cleared here and keep their old contents when their
  // columns are missing.
  t.Tulos = 0;
  t.Lisenssi = 0;
  t.Syntymavuosi = 0;
  t.Nimi[0] = t.Seura[0] = t.Fiskoodi[0] = t.Tagi[0] = '\0';
  t.Sukupuoli = 'X';
  if (rivi == nullptr) return 0;
  const Rekisteriasettelu& a = lisenssiasetukset;
  int maara = 0;
  const char* p;
  if ((p = Sarake(rivi, a.Club)) != nullptr) {
    Kopioi_Arvo(t.Seura, p, 36);
    ++maara;
  }
  if ((p = Sarake(rivi, a.Surname)) != nullptr) {
    Kopioi_Arvo(t.Nimi, p, 32);
    ++maara;
  }
  if ((p = Sarake(rivi, a.SportID)) != nullptr) {
    t.Lisenssi = Lisenssinumero_Kentasta(p);
    ++maara;
  }
  if ((p = Sarake(rivi, a.FIScode)) != nullptr) {
    const bool lainattu = a.lainaus != '\0' && *p == a.lainaus;
    if (lainattu) ++p;
    // A code that does not begin with a digit leaves Fiskoodi empty, yet the column still counts
    // in the result.
    if (Numero(*p)) {
      int i = 0;
      for (; i < 10 && !Rivin_Loppu(p[i]) && p[i] != (lainattu ? a.lainaus : a.erotin); ++i) t.Fiskoodi[i] = p[i];
      t.Fiskoodi[i] = '\0';
    }
    ++maara;
  }
  if ((p = Sarake(rivi, a.Tagi)) != nullptr) {
    Kopioi_Arvo(t.Tagi, p, 19);
    ++maara;
  }
  if ((p = Sarake(rivi, a.Sex)) != nullptr) {
    const bool lainattu = a.lainaus != '\0' && *p == a.lainaus;
    if (lainattu) ++p;
    int i = 0;
    // Up to three characters are kept, padded with blanks, and the first alone decides the sex:
    // D21 gives the text "D21" and 'N', while an empty field gives three blanks and 'X'.
    for (; i < 3 && !Rivin_Loppu(p[i]) && p[i] != a.erotin && !(lainattu && p[i] == a.lainaus); ++i)
      t.Sarjateksti[i] = p[i];
    const char kirjain = i > 0 ? p[0] : 'X';
    for (; i < 3; ++i) t.Sarjateksti[i] = ' ';
    t.Sarjateksti[3] = '\0';
    switch (kirjain) {
      case 'D':
      case 'F': t.Sukupuoli = 'N'; break;
      case 'H':
      case 'P': t.Sukupuoli = 'M'; break;
      default: t.Sukupuoli = U(kirjain);
    }
    ++maara;
  }
  // Must come after the sex column, because the age class is chosen by Sukupuoli as set above.
  if ((p = Sarake(rivi, a.Birthdate)) != nullptr) {
    t.Syntymavuosi = static_cast<std::int16_t>(Lue_Vuosi(p));
    if (t.Syntymavuosi >= 0)
      t.Ikasarja = static_cast<std::int16_t>(Valitse_Ikasarja(static_cast<char>(t.Sukupuoli), t.Syntymavuosi, 1));
    ++maara;
  }
  return maara;
}

// teksti needs 256 bytes. A result of 0 or less means there is nothing to show, and the list
// fillers pass such lines over.
int Muotoile_Lisenssinayttorivi(char* teksti, const char* rivi) {
  if (teksti == nullptr) return -1;
  teksti[0] = '\0';
  const Rekisteriasettelu& a = lisenssiasetukset;
  Lisenssitieto t{};
  Pura_Lisenssirivi(rivi, &t);
  if (a.Active == 1 && t.Nimi[0] == '*') return -1;
  std::string naytto;
  // The sort column is put first, ahead of all columns in register order. With licence 1, name 2,
  // club 4 and Sort 2, a line becomes name;T123;name; ;club; and the unused column 3 holds a
  // blank.
  if (a.Sort > 0) Sarakkeen_Kentat(naytto, t, a.Sort, true);
  const int ylin = std::max({a.SportID, a.Surname, a.Club, a.FIScode, a.Tagi, a.Birthdate, a.Sex, a.FISPoints});
  for (int sarake = 1; sarake <= ylin; ++sarake) {
    if (Sarakkeen_Kentat(naytto, t, sarake, false)) continue;
    // The blank goes before the delimiter: the columns after it keep their
    // places when the text is read back as a register line.
    naytto += ' ';
    naytto += a.erotin;
  }
  const std::size_t pituus = std::min<std::size_t>(naytto.size(), 255);
  std::memcpy(teksti, naytto.data(), pituus);
  teksti[pituus] = '\0';
  return static_cast<int>(pituus);
}

// Fills the name, club, class text, FIS code and licence from a competitor record and leaves the
// other fields as they were. Returns the licence number, 0 when the text has no leading digits.
std::uint32_t Kilpailija_Lisenssitiedoksi(const Kilpailija* kilpailija, Lisenssitieto* tieto) {
  if (kilpailija == nullptr || tieto == nullptr) return 0;
  const Kilpailija& k = *kilpailija;
  Lisenssitieto& t = *tieto;
  t.Nimi[Kentta_Tekstiksi(t.Nimi, k.Name, 32)] = '\0';
  t.Seura[Kentta_Tekstiksi(t.Seura, k.Clubname, 36)] = '\0';
  // Index 0 of sarjat is the race's header record, not a class, so it gives an empty text.
  if (Sarja_Kelpaa(k.ClassID) && k.ClassID > 0)
    t.Sarjateksti[Kentta_Tekstiksi(t.Sarjateksti, sarjat[k.ClassID].Class, 8)] = '\0';
  else
    t.Sarjateksti[0] = '\0';
  t.Fiskoodi[Kentta_Tekstiksi(t.Fiskoodi, k.Fiscode, 10)] = '\0';
  char lisenssi[2 * LISENSSIN_PITUUS + 1];
  Pura_Pakattu_Tunnus(lisenssi, k.Lisence, LISENSSIN_PITUUS);
  t.Lisenssi = Lue_Numero(lisenssi);
  return t.Lisenssi;
}

// Chooses among the classes in use the one whose age limit lies nearest to the competitor's age in
// the current season; a suitable class without a number in its name is the fallback, and 0 means
// none fits.
int Valitse_Ikasarja(char sukupuoli, int vuosi, int sarja) {
  if (sarjat == nullptr) return 0;
  SYSTEMTIME nyt = Kisakellon_Paikallisaika();
  if (nyt.wYear == 0) GetLocalTime(&nyt);
  int kausi = nyt.wYear;
  // The season's year can differ from the calendar's. If Edellinenkausikk were 4 and
  // Seuraavakausikk 10, March 2024 would count as 2023, July as 2024 and November as 2025.
  if (nyt.wMonth < Seuraavakausikk) {
    if (nyt.wMonth <= Edellinenkausikk) --kausi;
  } else {
    ++kausi;
  }
  // Two-digit years are completed: 7 becomes 2007 and 62 becomes 1962, while a four-digit year
  // passes unchanged.
  if (vuosi >= 0 && vuosi < 15)
    vuosi += 2000;
  else if (vuosi >= 15 && vuosi <= 99)
    vuosi += 1900;
  const int ika = vuosi < 0 ? -1 : kausi - vuosi;

  if (sukupuoli == 0 && Sarja_Kelpaa(sarja)) sukupuoli = sarjat[sarja].Class[0];
  // With both set a class must be open to both sexes; a letter the switch does not know leaves
  // both false, and then sex rules out no class.
  bool miehet = false, naiset = false;  // classes must allow these
  switch (Isoksi(sukupuoli)) {
    case '*':
    case 'X': miehet = naiset = true; break;
    case 'B':
    case 'H':
    case 'M':
    case 'P': miehet = true; break;
    case 'D':
    case 'F':
    case 'G':
    case 'L':
    case 'N':
    case 'T':
    case 'W': naiset = true; break;
    default: break;
  }

  int paras = 0, paras_ero = 0, varalla = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s)) continue;
    Sarja& sa = sarjat[s];
    if (Sarja_Rajattu(sa)) continue;
    // A class without either sex flag gets them from the first letter of its name. They are stored
    // in the shared class table, so this choice also changes the class for later users.
    if ((sa.LiputA & (SARJA_A_MIEHET | SARJA_A_NAISET)) == 0) {
      switch (Isoksi(sa.Class[0])) {
        case 'D':
        case 'F':
        case 'G':
        case 'L':
        case 'N':
        case 'T':
        case 'W': sa.LiputA |= SARJA_A_NAISET; break;
        case 'H':
        case 'K':
        case 'M':
        case 'P': sa.LiputA |= SARJA_A_MIEHET; break;
        default: sa.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
      }
    }
    if (miehet && !(sa.LiputA & SARJA_A_MIEHET)) continue;
    if (naiset && !(sa.LiputA & SARJA_A_NAISET)) continue;
    // No age can be read from the name, so the class is kept in reserve; the last such class in
    // the table wins.
    if (!Numero(sa.Class[1])) {
      varalla = s;
      continue;
    }
    int raja = 0;
    for (int i = 1; i < 8 && Numero(sa.Class[i]); ++i) raja = raja * 10 + (sa.Class[i] - '0');
    int ero;
    // From 30 up the number is a lower age limit, below that an upper one. Age 47 against 40, 45
    // and 50 gives differences 7, 2 and -3, so 45 is chosen; age 15 against 14, 16 and 18 gives
    // -1, 1 and 3, so 16. An unknown age of -1 takes the lowest limit.
    if (ika >= 30) {
      if (raja < 30) continue;
      ero = ika - raja;
    } else {
      if (raja >= 30) continue;
      ero = raja - ika;
    }
    if (ero < 0) continue;
    if (paras == 0 || ero < paras_ero) {
      paras = s;
      paras_ero = ero;
    }
  }
  return paras != 0 ? paras : varalla;
}

char* Korjaa_Seuralyhenteet(char* seura, int n) {
  if (seura == nullptr || n <= 0) return seura;
  // Keeps the text, the added blank and the NUL within the 80 bytes of tyo.
  n = std::min(n, 70);
  struct Korjaus {
    const char* malli;
    const char* uusi;
  };
  static const Korjaus korjaukset[] = {
      {"If ", "IF "},     {"Ik ", "IK "},     {"Sk ", "SK "},       {"Ifk ", "IFK "},     {"Ry. ", "    "},
      {"Rf. ", "    "},   {"R.Y. ", "     "}, {"R.F. ", "     "},   {"R.F ", "    "},     {" Ry ", "    "},
      {" Rf ", "    "},   {"Aik ", "AIK "},   {"Vom ", "VOM "},     {"Hs ", "HS "},
  };
  char tyo[80];
  const std::size_t pituus = strnlen(seura, static_cast<std::size_t>(n));
  std::memcpy(tyo, seura, pituus);
  // The patterns end in a blank, so one is added for an abbreviation at the end of the name to
  // match as well.
  tyo[pituus] = ' ';
  tyo[pituus + 1] = '\0';
  // Each replacement is as long as its pattern, so it is written over in place and nothing moves;
  // only the first occurrence of each pattern is changed.
  for (const Korjaus& k : korjaukset)
    if (char* p = std::strstr(tyo, k.malli)) std::memcpy(p, k.uusi, std::strlen(k.uusi));
  // A text that fills the field is written back without a NUL; a shorter one gets the added blank
  // and the NUL as far as they fit.
  std::memcpy(seura, tyo, std::min(static_cast<std::size_t>(n), pituus + 2));
  return seura;
}

// ---- List boxes and the candidates file --------------------------------------------

int Tayta_Seuran_Lisenssit(HWND lista, const char* seura) {
  if (!asetukset_luettu) Lue_Kannan_Asetukset();
  FILE* f = Avaa_Tiedosto(lisenssiasetukset.Kilpailijat);
  if (f == nullptr) return -1;
  const char* teksti = seura != nullptr ? seura : "";
  const std::size_t n = std::strlen(teksti);
  const int seurasarake = lisenssiasetukset.Club;
  int lisatty = 0;
  char rivi[RIVIPUSKURI];
  char naytto[256];
  for (;;) {
    // Taken before the read and stored as the item data, so the chosen row can be read with
    // Lue_Lisenssirivi. If an overlong line is passed over in between, the offset is that line's,
    // and the later read passes over it in the same way.
    const long kohta = std::ftell(f);
    const int pituus = Lue_Rivi(f, rivi);
    if (pituus < 0) break;
    if (pituus <= 10) continue;
    // Without a club column in the layout no line is filtered out by club, and the whole register
    // is listed.
    if (seurasarake > 0) {
      const char* kentta = Sarake(rivi, seurasarake);
      if (kentta == nullptr) continue;
      char nimi[37];
      Kopioi_Arvo(nimi, kentta, 36);
      if (!Alkaa_Isoina(nimi, teksti, n)) continue;
    }
    if (Muotoile_Lisenssinayttorivi(naytto, rivi) <= 0) continue;
    if (!Lisaa_Listariville(lista, naytto, static_cast<LPARAM>(kohta))) break;
    ++lisatty;
  }
  std::fclose(f);
  return lisatty;
}

int Tayta_Lisenssilista(HWND lista, int piilota_maksamattomat) {
  Lue_Kannan_Asetukset();
  char polku[261];
  // The dialog works on a copy: the file chosen here is listed, but the register path in the
  // settings stays as it was.
  std::snprintf(polku, sizeof polku, "%s", lisenssiasetukset.Kilpailijat);
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = GetParent(lista);
  ofn.lpstrFilter = "Dat-files\0*.dat\0\0";
  ofn.lpstrFile = polku;
  ofn.nMaxFile = sizeof polku;
  ofn.lpstrTitle = "Missä käytössä oleva Lisenssitiedosto";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileName(&ofn)) return -1;
  FILE* f = Avaa_Tiedosto(polku);
  if (f == nullptr) return -1;
  int lisatty = 0;
  char rivi[RIVIPUSKURI];
  char naytto[256];
  while (Lue_Rivi(f, rivi) >= 0) {
    if (piilota_maksamattomat) {
      char nimi[33] = "";
      if (const char* kentta = Sarake(rivi, lisenssiasetukset.Surname)) Kopioi_Arvo(nimi, kentta, 32);
      if (nimi[0] == '*') continue;
    }
    if (Muotoile_Lisenssinayttorivi(naytto, rivi) <= 0) continue;
    if (!Lisaa_Listariville(lista, naytto)) break;
    ++lisatty;
  }
  std::fclose(f);
  return lisatty;
}

int Lue_Kisan_Ehdokkaat(HWND dialogi, int lista_id, int piilota_maksamattomat) {
  FILE* f = std::fopen(Ehdokastiedoston_Polku().c_str(), "rb");
  if (f == nullptr) return -1;
  if (!asetukset_luettu) Lue_Kannan_Asetukset();
  const HWND lista = GetDlgItem(dialogi, lista_id);
  int lisatty = 0;
  char rivi[RIVIPUSKURI];
  char naytto[256];
  while (Lue_Rivi(f, rivi) >= 0) {
    // The line is measured without trailing control characters, so the limit of 11 counts real
    // text and not the line end.
    int pituus = static_cast<int>(std::strlen(rivi));
    while (pituus > 0 && U(rivi[pituus - 1]) < 32) rivi[--pituus] = '\0';
    if (pituus < 11) continue;
    Lisenssitieto t{};
    Pura_Lisenssirivi(rivi, &t);
    if (piilota_maksamattomat && t.Nimi[0] == '*') continue;
    // Written without the repeated sort field: the display text puts it back.
    if (Muotoile_Lisenssinayttorivi(naytto, rivi) <= 0) continue;
    if (!Lisaa_Listariville(lista, naytto)) break;
    ++lisatty;
  }
  std::fclose(f);
  return lisatty;
}

int Kirjoita_Kisan_Ehdokkaat(HWND dialogi, int lista_id) {
  const std::string polku = Ehdokastiedoston_Polku();
  const HWND lista = GetDlgItem(dialogi, lista_id);
  const LRESULT maara = SendMessage(lista, LB_GETCOUNT, 0, 0);
  if (!asetukset_luettu) Lue_Kannan_Asetukset();
  const bool lajittelukentta = lisenssiasetukset.Sort > 0;
  std::string sisalto;
  int kirjoitettu = 0;
  for (LRESULT i = 0; i < maara; ++i) {
    std::string teksti = Listaruudun_Teksti(dialogi, lista_id, static_cast<int>(i));
    if (lajittelukentta) {
      // Drops the repeated sort field up to the first delimiter. Left in, it would shift every
      // column by one when the file is read back; a row without a delimiter is left out.
      const std::size_t erotin = teksti.find(lisenssiasetukset.erotin);
      if (erotin == std::string::npos) continue;
      teksti.erase(0, erotin + 1);
    }
    sisalto += teksti;
    sisalto += '\n';
    ++kirjoitettu;
  }
  // An emptied list leaves no candidates behind; otherwise the old file
  // stays until the new one is complete.
  if (kirjoitettu == 0) {
    std::remove(polku.c_str());
    return -1;
  }
  Turvatallennus tiedosto(polku.c_str());
  if (!tiedosto.Luo() || tiedosto.Kirjoita(sisalto.data(), sisalto.size()) != sisalto.size() || !tiedosto.Valmis())
    return -1;
  // The index of the last row written, so one row gives 0; -1 stands for an empty list or a failed
  // write.
  return kirjoitettu - 1;
}

// ---- Delimited fields -----------------------------------------------------------------

int Kopioi_Kentta(char* kohde, const char* lahde, char erotin, int n, char tayte) {
  // Fills a field of exactly n places and writes no NUL: "IK;5" with n = 5 and a blank as filler
  // gives "IK" and three blanks, and returns 2. A null source gives filler alone.
  if (kohde == nullptr || n <= 0) return 0;
  int i = 0;
  if (lahde != nullptr)
    for (; i < n && lahde[i] != erotin && !Rivin_Loppu(lahde[i]); ++i) kohde[i] = lahde[i];
  const int kopioitu = i;
  for (; i < n; ++i) kohde[i] = tayte;
  return kopioitu;
}

// Searches the competitor records of the race, not the register file, and lists those whose name
// begins with the text. The trailing blanks of nimi are cut in the caller's own buffer.
int Hae_Lisenssirekisterista(char* nimi, HWND dialogi, int lista, int nayta_lisenssi, int listaruutu) {
  const UINT tyhjennys = listaruutu ? LB_RESETCONTENT : CB_RESETCONTENT;
  const UINT lisays = listaruutu ? LB_ADDSTRING : CB_ADDSTRING;
  const UINT data = listaruutu ? LB_SETITEMDATA : CB_SETITEMDATA;
  SendDlgItemMessage(dialogi, lista, tyhjennys, 0, 0);
  if (nimi == nullptr) return 0;
  std::size_t pituus = std::strlen(nimi);
  while (pituus > 0 && nimi[pituus - 1] == ' ') nimi[--pituus] = '\0';
  const bool etunimi = nimi[0] == '*';
  const char* haku = etunimi ? nimi + 1 : nimi;
  // No underflow is possible: a leading '*' means that pituus is at least 1.
  const std::size_t hakupituus = etunimi ? pituus - 1 : pituus;
  int lisatty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0) continue;
    const char* alku = k->Name;
    std::size_t koko = sizeof k->Name;
    if (etunimi) {
      // The blank is looked for in the first 20 bytes of the name; a record without one there is
      // passed over in a search by the part after it.
      const void* valilyonti = std::memchr(k->Name, ' ', 20);
      if (valilyonti == nullptr) continue;
      alku = static_cast<const char*>(valilyonti) + 1;
      koko = sizeof k->Name - static_cast<std::size_t>(alku - k->Name);
    }
    // The name's stored bytes need not end in a NUL: never read past them.
    if (hakupituus > koko || !Alkaa_Isoina(alku, haku, hakupituus)) continue;
    char oma_nimi[sizeof k->Name + 1];
    oma_nimi[Kentta_Tekstiksi(oma_nimi, k->Name, sizeof k->Name)] = '\0';
    char rivi[96];
    if (!nayta_lisenssi) {
      std::snprintf(rivi, sizeof rivi, "%s", oma_nimi);
    } else {
      char lisenssi[2 * LISENSSIN_PITUUS + 1] = "";
      if (Pura_Pakattu_Tunnus(lisenssi, k->Lisence, LISENSSIN_PITUUS) > 0)
        std::snprintf(rivi, sizeof rivi, "%s %s", lisenssi, oma_nimi);
      else
        std::snprintf(rivi, sizeof rivi, "Ei lise (%d) %s", static_cast<int>(k->Bib), oma_nimi);
    }
    // A sorted list box may put the row anywhere, so the position it returns is used to attach the
    // record's slot number; a negative answer means that the row was refused, and the filling
    // stops.
    const LRESULT kohta = SendDlgItemMessage(dialogi, lista, lisays, 0, reinterpret_cast<LPARAM>(rivi));
    if (kohta < 0) break;
    SendDlgItemMessage(dialogi, lista, data, static_cast<WPARAM>(kohta), i);
    ++lisatty;
  }
  return lisatty;
}

// ---- Columns of a register line ----------------------------------------------------------

const char* Lisenssirivin_Sarake(const char* rivi, int n) { return Sarake(rivi, n); }

// Gives other files the same field reading: p must be a non-null result of Lisenssirivin_Sarake,
// and kohde needs n + 1 bytes.
int Lisenssirivin_Kentta(char* kohde, const char* p, int n) { return Kopioi_Arvo(kohde, p, n); }
