/*
 * Converts between fixed-width, space-padded fields and C strings, splits lines and lists into
 * parts, and reads numbers from text. Fields come with a length and need no end mark, and most
 * functions take bytes below 32 as the end of the content. The splitters work in place: they write
 * NULs into the caller's buffer and return pointers into it, so the buffer must be writable and
 * outlive the parts. The searches for a delimited field at the end leave the line untouched.
 */
#include "racedata/tekstikentat.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "racedata/apu.h"

namespace {

// Plain char may be signed; without the cast letters such as ä would be negative and pass for
// control bytes.
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }
inline bool Nakyva(unsigned char c) { return c > 32; }
// strchr also finds the string's own end mark, so NUL has to be ruled out first.
inline bool Joukossa(const char* joukko, char c) { return joukko != nullptr && c != '\0' && std::strchr(joukko, c) != nullptr; }

// Plain-ASCII form of a byte for markup and ASCII files.
unsigned char Ascii_Merkki(unsigned char c) {
  // Such bytes become a space instead of being dropped, so the text keeps its width.
  if (c < 32 || c == '&' || c == '<' || c == '>' || (c >= 127 && c <= 159)) return ' ';
  switch (c) {
    case 196: return 'A';  // Ä
    case 228: return 'a';  // ä
    case 197: return 'O';  // Å
    case 229: return 'o';  // å
    case 214: return 'O';  // Ö
    case 246: return 'o';  // ö
    case 220: return 'U';  // Ü
    case 252: return 'u';  // ü
    default: return c;
  }
}

// Skips leading blanks, then copies up to the first control byte and writes spaces for the rest.
// No NUL is added, and the skipped count stays unwritten at the end of the target. The field " AB
// C", a NUL and "xx" (n = 8) gives "AB C" and three spaces, and returns 4.
template <typename Muunnos>
int Kentta_Tekstiksi_Muuntaen(char* teksti, const char* kentta, int n, Muunnos muunna) {
  int i = 0;
  while (i < n && !Nakyva(U(kentta[i]))) ++i;
  int j = 0;
  int pituus = 0;
  bool loppu = false;
  for (; i < n; ++i) {
    unsigned char c = U(kentta[i]);
    if (c < 32) loppu = true;
    if (loppu) {
      teksti[j++] = ' ';
    } else {
      teksti[j++] = static_cast<char>(muunna(c));
      // The source byte is tested, not the converted one: a trailing '&' turned into a space still
      // counts in the length.
      if (Nakyva(c)) pituus = j;
    }
  }
  return pituus;
}

// Moves the field's content to its start past the leading bytes that the
// test skips; a field made only of such bytes is left as it is.
template <typename Ohita>
int Siirra_Alkuun(char* kentta, int n, Ohita ohita, bool aina) {
  int p = 0;
  while (p < n && ohita(U(kentta[p]))) ++p;
  if (p >= n) return 0;
  // With aina the field is rewritten even when nothing was skipped, which blanks whatever follows
  // a NUL. Copying forwards is sound because the target never runs ahead of the source.
  if (p > 0 || aina) {
    int j = 0;
    for (int i = p; i < n && kentta[i] != '\0'; ++i) kentta[j++] = kentta[i];
    for (; j < n; ++j) kentta[j] = ' ';
  }
  return Pituus_Ilman_Loppuvalit(kentta, n);
}

}  // namespace

int Kentta_Tekstiksi(char* teksti, const char* kentta, int n) {
  return Kentta_Tekstiksi_Muuntaen(teksti, kentta, n, [](unsigned char c) { return c; });
}

std::string Kentan_Teksti(const char* kentta, int n) {
  if (kentta == nullptr || n < 1) return std::string();
  std::string teksti(static_cast<std::size_t>(n), ' ');
  const int pituus = Kentta_Tekstiksi(teksti.data(), kentta, n);
  // Cuts off the padding that the conversion left after the last visible byte.
  teksti.resize(static_cast<std::size_t>(pituus > 0 ? pituus : 0));
  return teksti;
}

// Text without a semicolon or quote is returned as it is. Otherwise it is quoted and inner quotes
// are doubled: a"b becomes "a""b".
std::string Csv_Kentta(const std::string& teksti) {
  if (teksti.find_first_of(";\"") == std::string::npos) return teksti;
  std::string tulos = "\"";
  for (char c : teksti) {
    if (c == '"') tulos += '"';
    tulos += c;
  }
  return tulos + '"';
}

int Kentta_Tekstiksi_Ascii(char* teksti, const char* kentta, int n) {
  return Kentta_Tekstiksi_Muuntaen(teksti, kentta, n, Ascii_Merkki);
}

int Kopioi_Teksti_Kenttaan(char* kentta, const char* teksti, int n) {
  int i = 0;
  if (teksti != nullptr) {
    for (; i < n; ++i) {
      unsigned char c = U(teksti[i]);
      // Line breaks are kept as content; other control bytes, NUL and tab among them, end the
      // text.
      if (c < 32 && c != '\r' && c != '\n') break;
      kentta[i] = static_cast<char>(c);
    }
  }
  const int kopioitu = i;
  // The field is filled to its full width without an end mark; a null text gives a blank field and
  // 0.
  for (; i < n; ++i) kentta[i] = ' ';
  return kopioitu;
}

// Reads digits after leading spaces and stops at the first other byte: "  12a" gives 12, a blank
// field 0. A number too large for unsigned wraps round.
unsigned Kentta_Luvuksi(const char* kentta, int n) {
  int i = 0;
  while (i < n && kentta[i] == ' ') ++i;
  unsigned arvo = 0;
  for (; i < n && kentta[i] >= '0' && kentta[i] <= '9'; ++i) arvo = arvo * 10u + static_cast<unsigned>(kentta[i] - '0');
  return arvo;
}

int Tasaa_Kentta_Vasemmalle(char* kentta, int n) {
  return Siirra_Alkuun(kentta, n, [](unsigned char c) { return !Nakyva(c); }, false);
}

// "007 " becomes "7   " and returns 1. A field of only zeros and spaces stays as it is and returns
// 0.
int Poista_Etunollat(char* kentta, int n) {
  return Siirra_Alkuun(kentta, n, [](unsigned char c) { return c == ' ' || c == '0'; }, true);
}

// Zeros and points are skipped in any mix, so "0.05" becomes "5   ".
int Poista_Etunollat_Ja_Pisteet(char* kentta, int n) {
  return Siirra_Alkuun(kentta, n, [](unsigned char c) { return c == ' ' || c == '0' || c == '.'; }, true);
}

// Looks from the end only, so a NUL inside the field does not stop it. A blank field or n below 1
// gives 0.
int Pituus_Ilman_Loppuvalit(const char* kentta, int n) {
  int i = n - 1;
  while (i >= 0 && !Nakyva(U(kentta[i]))) --i;
  return i + 1;
}

// The result is at least 1 and the first byte is never cleared, even in a blank buffer. "AB" with
// two spaces and a line feed (n = 5) gets NULs at 2 to 4 and returns 2. When the last byte is
// visible and there is no control byte, no NUL is written.
int Poista_Loppuvalit(char* puskuri, int n) {
  if (n < 1) return 1;
  int loppu = n - 1;
  for (int i = 0; i < n; ++i) {
    if (U(puskuri[i]) < 32) {
      loppu = i;
      break;
    }
  }
  int i = loppu;
  while (i >= 1 && !Nakyva(U(puskuri[i]))) {
    puskuri[i] = '\0';
    --i;
  }
  return i + 1;
}

int Korvaa_Ohjausmerkit(char* puskuri, int n) {
  if (n < 1) return 1;
  // Every byte stored back: the loop then runs on whole vectors (each printed
  // line of a list passes here twice).
  for (int i = 0; i < n; ++i) {
    const char c = puskuri[i];
    puskuri[i] = U(c) < 32 && c != '\t' ? ' ' : c;
  }
  const int pituus = Pituus_Ilman_Loppuvalit(puskuri, n);
  return pituus < 1 ? 1 : pituus;
}

// A run of at least r characters of the set becomes one separator, a shorter one as many spaces; a
// run at the end is dropped. With r = 2, ';' and a set of one space, "a b   c  " becomes "a b;c".
// The text never grows, so it can be rewritten in place.
int Korvaa_Valit_Erottimella(char* teksti, int r, char erotin, const char* joukko) {
  int kirjoitus = 0;
  int ajo = 0;
  for (int luku = 0; teksti[luku] != '\0'; ++luku) {
    const char c = teksti[luku];
    if (Joukossa(joukko, c)) {
      ++ajo;
      continue;
    }
    if (ajo > 0) {
      if (ajo >= r) {
        teksti[kirjoitus++] = erotin;
      } else {
        for (int k = 0; k < ajo; ++k) teksti[kirjoitus++] = ' ';
      }
      ajo = 0;
    }
    teksti[kirjoitus++] = c;
  }
  teksti[kirjoitus] = '\0';
  return kirjoitus;
}

// Separators in a row count as one, so no word is empty. Unused places are null, and text after
// the nth word is not listed.
int Pilko_Teksti(char** sanat, char* teksti, const char* erottimet, int n) {
  for (int i = 0; i < n; ++i) sanat[i] = nullptr;
  if (teksti == nullptr) return 0;
  int maara = 0;
  char* p = teksti;
  while (maara < n) {
    while (*p != '\0' && Joukossa(erottimet, *p)) ++p;
    if (*p == '\0') break;
    sanat[maara++] = p;
    while (*p != '\0' && !Joukossa(erottimet, *p)) ++p;
    if (*p == '\0') break;
    *p++ = '\0';
  }
  return maara;
}

// Unlike Pilko_Teksti this keeps empty fields: "a;;b" gives 3 with a null in the middle, and a
// separator at the end adds a null field. Tab separates whatever erotin is.
int Pilko_Kentiksi(char* teksti, const char* erotinjono, char erotin, int pituus, char** kentat, int maksimi) {
  for (int i = 0; i < maksimi; ++i) kentat[i] = nullptr;
  if (teksti == nullptr || maksimi < 1 || pituus < 0) return 0;
  int loppu = 0;
  while (loppu < pituus && teksti[loppu] != '\0' && (U(teksti[loppu]) >= 32 || teksti[loppu] == '\t')) ++loppu;
  // May write at teksti[pituus], so the buffer needs room for one byte more than pituus.
  teksti[loppu] = '\0';
  const int jonon_pituus = erotinjono != nullptr ? static_cast<int>(std::strlen(erotinjono)) : 0;
  auto Jonon_Kohdalla = [&](int j) {
    return jonon_pituus > 0 && j + jonon_pituus <= loppu && std::memcmp(teksti + j, erotinjono, jonon_pituus) == 0;
  };
  int maara = 0;
  int i = 0;
  while (maara < maksimi) {
    int j = i;
    while (j < loppu && teksti[j] != erotin && teksti[j] != '\t' && !Jonon_Kohdalla(j)) ++j;
    kentat[maara++] = j > i ? teksti + i : nullptr;
    if (j >= loppu) break;
    // The single separator goes first: where both match, only one byte is skipped.
    const int ohitus = teksti[j] == erotin || teksti[j] == '\t' ? 1 : jonon_pituus;
    teksti[j] = '\0';
    i = j + ohitus;
  }
  return maara;
}

// Each run of digits starts a field: "-5:07" gives "-5" and "07". Entries of kentat past the
// returned count are not touched.
int Jaa_Numerokenttiin(char* teksti, char** kentat, int l, int maksimi) {
  if (teksti == nullptr || teksti[0] == '\0' || U(teksti[0]) >= 128) return 0;
  int maara = 0;
  bool kentassa = false;
  for (int i = 0; i < l && teksti[i] != '\0' && U(teksti[i]) < 128; ++i) {
    const char c = teksti[i];
    const bool numero = c >= '0' && c <= '9';
    // A minus belongs to the number only before the first field; a later one just parts two
    // numbers.
    if ((numero && !kentassa) || (c == '-' && maara == 0)) {
      if (maara >= maksimi) return maksimi;
      kentat[maara++] = &teksti[i];
      kentassa = true;
    } else if (numero) {
      // the field goes on
    } else if (c == '-') {
      teksti[i] = ' ';
      kentassa = false;
    } else {
      teksti[i] = kentassa ? '\0' : ' ';
      kentassa = false;
    }
  }
  return maara;
}

// Missing words come back as null, and either output pointer may be null.
int Pilko_Kaksi_Sanaa(char* teksti, char** ensimmainen, char** toinen) {
  char* sanat[2];
  const int maara = Pilko_Teksti(sanat, teksti, " .-;,\t", 2);
  if (ensimmainen != nullptr) *ensimmainen = sanat[0];
  if (toinen != nullptr) *toinen = sanat[1];
  return maara;
}

int Lue_Numerolista_Tavuihin(char* teksti, unsigned char* tavut, int alku, int suurin, int loppu) {
  const char* erottimet = ",. ";
  int indeksi = alku;
  char* p = teksti;
  while (p != nullptr && *p != '\0' && indeksi < loppu) {
    while (*p != '\0' && Joukossa(erottimet, *p)) ++p;
    if (*p == '\0') break;
    char* sana = p;
    while (*p != '\0' && !Joukossa(erottimet, *p)) ++p;
    if (*p != '\0') *p++ = '\0';
    char* loppukohta = nullptr;
    const long arvo = std::strtol(sana, &loppukohta, 10);
    // A word that is no number takes no place, while a number out of range is stored as 0 and
    // keeps its place. With suurin 20, "3,x,25,7" gives 3, 0, 7.
    if (loppukohta == sana) continue;  // not a number
    const bool kelpaa = arvo >= 1 && arvo <= suurin && arvo <= 255;
    tavut[indeksi++] = kelpaa ? static_cast<unsigned char>(arvo) : 0;
  }
  return indeksi;
}

// Stops at the first 0 byte. The target needs up to four bytes for each entry, as in "255,", and
// at least one for the end mark.
int Tavut_Pilkkulistaksi(char* teksti, const unsigned char* tavut, int eka, int loppu) {
  int pituus = 0;
  teksti[0] = '\0';
  for (int i = eka; i < loppu && tavut[i] != 0; ++i) {
    pituus += std::sprintf(teksti + pituus, pituus > 0 ? ",%u" : "%u", static_cast<unsigned>(tavut[i]));
  }
  return pituus;
}

// "3-5,8" sets bits 3, 4, 5 and 8. A falling range such as "5-3" sets none. The set is not cleared
// here first.
int Lue_Numeroalueet_Bittijoukkoon(const char* teksti, unsigned char* joukko) {
  constexpr int pienin = 1;
  constexpr int suurin = 30;
  int edellinen = -1;
  bool alue = false;
  const char* p = teksti;
  while (p != nullptr && *p != '\0') {
    if (*p >= '0' && *p <= '9') {
      int arvo = 0;
      for (; *p >= '0' && *p <= '9'; ++p) {
        // Further digits are passed over once the value is this large, so it cannot overflow;
        // "3-99999999" still sets 3 to 30.
        if (arvo < 1000000) arvo = arvo * 10 + (*p - '0');
      }
      const int alaraja = (alue && edellinen >= 0) ? edellinen : arvo;
      for (int b = alaraja < pienin ? pienin : alaraja; b <= arvo && b <= suurin; ++b) Aseta_Bitti(joukko, b);
      edellinen = arvo;
      alue = false;
      continue;
    }
    if (*p == '-') alue = true;
    ++p;
  }
  return Laske_Bitit(joukko, 4);
}

// Changes the last comma of the caller's text to a point. "-2,5 m" gives -2.5, since reading stops
// at the first byte that does not fit; text without a number gives 0.
double Lue_Desimaaliluku(char* teksti) {
  if (teksti == nullptr) return 0.0;
  if (char* pilkku = std::strrchr(teksti, ',')) *pilkku = '.';
  // Read as the C library does, but without the locale's decimal mark.
  const char* p = teksti;
  while (*p != '\0' && std::isspace(U(*p))) ++p;
  bool negatiivinen = false;
  if (*p == '+' || *p == '-') negatiivinen = *p++ == '-';
  // from_chars takes a minus itself, so "+-5" would otherwise be read as a number.
  if (*p == '+' || *p == '-') return 0.0;
  double arvo = 0.0;
  const auto tulos = std::from_chars(p, p + std::strlen(p), arvo, std::chars_format::general);
  if (tulos.ec != std::errc()) return 0.0;
  return negatiivinen ? -arvo : arvo;
}

char Isoksi(char merkki) {
  const unsigned char m = static_cast<unsigned char>(merkki);
  if (m >= 'a' && m <= 'z') return static_cast<char>(m - 32);
  // In Windows-1252 these letters lie 32 above their capitals. 0xF7 is the division sign, which
  // would turn into the multiplication sign.
  if (m >= 0xE0 && m <= 0xFE && m != 0xF7) return static_cast<char>(m - 32);
  if (m == 0x9A || m == 0x9C || m == 0x9E) return static_cast<char>(m - 16);
  if (m == 0xFF) return static_cast<char>(0x9F);
  return merkki;
}

bool Samat_Isoina(const char* a, const char* b, int n) {
  for (int i = 0; i < n; ++i) {
    if (Isoksi(a[i]) != Isoksi(b[i])) return false;
    // Both strings end here, as the bytes were just found equal; what follows the NUL is not
    // compared.
    if (a[i] == '\0') return true;
  }
  return true;
}

// ---- Delimited fields -----------------------------------------------------------------

namespace {
bool Rivin_Loppu(char c) { return c == '\0' || (static_cast<unsigned char>(c) < 32 && c != '\t'); }
}  // namespace

// Fields count from 0: in "A;B;C" n = 2 points at "C". The field runs on to the next separator and
// is not cut; too few separators give null.
const char* Etsi_Kentan_Alku(const char* rivi, int n, char erotin, int pituus) {
  if (rivi == nullptr) return nullptr;
  if (n < 1) return rivi;
  int erottimia = 0;
  for (int i = 0; i < pituus; ++i) {
    const char c = rivi[i];
    // NUL ends the line even when the separator setting is empty.
    if (c == '\0') return nullptr;
    if (c == erotin) {
      if (++erottimia == n) return rivi + i + 1;
    } else if (Rivin_Loppu(c)) {
      return nullptr;
    }
  }
  return nullptr;
}

const char* Etsi_Kentan_Alku_Lainaus(const char* rivi, int n, char erotin, char lainaus, int pituus) {
  if (rivi == nullptr) return nullptr;
  if (n < 1) return rivi;
  int erottimia = 0;
  bool lainattu = false;
  for (int i = 0; i < pituus; ++i) {
    const char c = rivi[i];
    // NUL ends the line even when the separator or quote setting is empty.
    if (c == '\0') return nullptr;
    // A doubled quote inside a quoted field switches the state twice and so changes nothing, which
    // fits the output of Csv_Kentta.
    if (c == lainaus) {
      lainattu = !lainattu;
    } else if (c == erotin) {
      // Separators inside quotes are not counted: in "a;b";c field 1 is c. A quoted field is
      // returned with its opening quote.
      if (!lainattu && ++erottimia == n) return rivi + i + 1;
    } else if (Rivin_Loppu(c)) {
      return nullptr;
    }
  }
  return nullptr;
}
