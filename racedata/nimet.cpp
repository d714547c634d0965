/*
 * Rewrites names held in blank-padded fields of fixed width and builds two display forms from
 * them. The word functions split a copy of the field and write the chosen words back over the
 * original, while the title-case function edits the bytes directly. Both display forms move the
 * last word to the front, where a left-to-right pass finds it first and can put it in capitals.
 */
#include "racedata/nimet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

namespace {

// Where char is signed, a letter such as 196 would be negative and match none of the case labels
// or ranges.
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Words of the field's text (the text buffer has n + 1 bytes).
int Sanat(char* teksti, const char* kentta, int n, char** sanat, int enintaan) {
  // The words are pointers into teksti, so that buffer must outlive their use.
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  teksti[pituus] = '\0';
  return Pilko_Teksti(sanat, teksti, " ", enintaan);
}

// The text into the field: a NUL after a shorter text, blanks after that.
int Kirjoita_Kenttaan(char* kentta, int n, const std::string& teksti, bool nul) {
  if (n <= 0) return 0;
  const int pituus = static_cast<int>(std::min(teksti.size(), static_cast<std::size_t>(n)));
  std::memcpy(kentta, teksti.data(), static_cast<std::size_t>(pituus));
  // The blanks go in before the NUL, which they would otherwise overwrite. 'AB CD' in a field of 8
  // becomes the five letters, a NUL and two blanks; a text that fills the field gets no NUL.
  if (pituus < n) std::memset(kentta + pituus, ' ', static_cast<std::size_t>(n - pituus));
  if (nul && pituus < n) kentta[pituus] = '\0';
  return pituus;
}

// Ä, Å, Ö and É in the case asked for; 0 for other bytes. The DOS letters
// count as the code page 1252 ones.
unsigned char Pohjoismainen(unsigned char c, bool iso) {
  switch (c) {
    case 196: case 228: case 142: return iso ? 196 : 228;  // Ä
    case 197: case 229: case 143: return iso ? 197 : 229;  // Å
    case 214: case 246: case 153: return iso ? 214 : 246;  // Ö
    case 201: case 233: return iso ? 201 : 233;            // É
    default: return 0;
  }
}

// Capitals of the short board name.
unsigned char Isoksi_Lyhyeen(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 229: case 197: case 143: return 197;  // Å
    case 246: case 214: case 153: return 214;  // Ö
    case 252: case 220: case 154: return 220;  // Ü
    case 228: case 142: return 196;            // Ä
    default: return c;
  }
}

}  // namespace

int Kaanna_Nimen_Jarjestys(char* kentta, int n, int tapa) {
  if (kentta == nullptr || n <= 0) return n;
  std::string teksti(static_cast<std::size_t>(n) + 1, '\0');
  char* sanat[9];
  const int maara = Sanat(teksti.data(), kentta, n, sanat, 9);
  // The returned n is the field width here, not the length of the text, so callers must still look
  // for the end of the name.
  if (maara < 2) return n;
  std::string tulos;
  auto lisaa = [&tulos](const char* sana) {
    if (!tulos.empty()) tulos += ' ';
    tulos += sana;
  };
  // 'Aamu Sade Rinne' becomes 'Rinne Aamu Sade' here and 'Sade Rinne Aamu' in the other branch.
  if (tapa != 0) {
    lisaa(sanat[maara - 1]);
    for (int i = 0; i < maara - 1; ++i) lisaa(sanat[i]);
  } else {
    for (int i = 1; i < maara; ++i) lisaa(sanat[i]);
    lisaa(sanat[0]);
  }
  return Kirjoita_Kenttaan(kentta, n, tulos, true);
}

int Poista_Keskinimet(char* kentta, int n) {
  if (kentta == nullptr || n <= 0) return 0;
  std::string teksti(static_cast<std::size_t>(n) + 1, '\0');
  char* sanat[18];
  const int maara = Sanat(teksti.data(), kentta, n, sanat, 18);
  if (maara < 2) return static_cast<int>(std::strlen(teksti.c_str()));
  // Padding without a NUL lets the field be passed on at its full width, with nothing left of the
  // dropped words.
  return Kirjoita_Kenttaan(kentta, n, std::string(sanat[0]) + ' ' + sanat[maara - 1], false);
}

void Isot_Alkukirjaimet(char* kentta, int n) {
  if (kentta == nullptr || n <= 0) return;
  int j = 0;
  bool alku = true;
  // j never passes i, so writing in place cannot destroy unread bytes. 'anna-maija  k.rinne'
  // becomes 'Anna-Maija K.Rinne' and one closing blank. A NUL does not end the loop; it is copied
  // like other bytes.
  for (int i = 0; i < n; ++i) {
    const unsigned char c = U(kentta[i]);
    if (c == ' ') {
      if (j == 0 || kentta[j - 1] == ' ') continue;
      kentta[j++] = ' ';
      alku = true;
      continue;
    }
    unsigned char uusi = c;
    // The flag is saved before it is set for the next byte; any byte but a blank, '-' or '.'
    // clears it.
    const bool sanan_alku = alku;
    alku = c == '-' || c == '.';
    if (c >= 'a' && c <= 'z') {
      if (sanan_alku) uusi = static_cast<unsigned char>(c - 32);
    } else if (c >= 'A' && c <= 'Z') {
      if (!sanan_alku) uusi = static_cast<unsigned char>(c + 32);
    } else if (const unsigned char kirjain = Pohjoismainen(c, sanan_alku); kirjain != 0) {
      uusi = kirjain;
    }
    kentta[j++] = static_cast<char>(uusi);
  }
  if (j < n) std::memset(kentta + j, ' ', static_cast<std::size_t>(n - j));
}

int Lyhyt_Nimi(char* teksti, int karsina) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  if (karsina < 0 || karsina >= Maximi || kilpailijat == nullptr || kilpailijat[karsina] == nullptr) return 0;
  const Kilpailija& k = *kilpailijat[karsina];
  constexpr int N = sizeof k.Name;
  char nimi[N + 1];
  std::memset(nimi, ' ', N);  // the leading blanks skipped leave the end unwritten
  Kentta_Tekstiksi(nimi, k.Name, N);
  nimi[N] = '\0';
  Poista_Keskinimet(nimi, N);
  // For a one-word name this is the full width N, which is why the loop below also stops at a
  // blank or a NUL.
  const int pituus = Kaanna_Nimen_Jarjestys(nimi, N, 1);
  int j = 0;
  // The initial comes from the stored name, since the copy now starts with the last word.
  teksti[j++] = k.Name[0];
  teksti[j++] = '.';
  for (int i = 0; i < pituus && nimi[i] != ' ' && nimi[i] != '\0'; ++i)
    teksti[j++] = static_cast<char>(Isoksi_Lyhyeen(U(nimi[i])));
  teksti[j] = '\0';
  return j;
}

int Muotoile_Fis_Nimi(char* nimi, int tapa) {
  if (nimi == nullptr) return 0;
  const int n = static_cast<int>(std::strlen(nimi));
  if (n == 0) return 0;
  if (tapa != 0) Poista_Keskinimet(nimi, n);
  // The surname goes first even when it is to stay last, because the loop below capitalises the
  // first word. With tapa 0, 'Aamu Sade Rinne' goes through 'RINNE Aamu Sade' and ends as 'Aamu
  // Sade RINNE'.
  int pituus = Kaanna_Nimen_Jarjestys(nimi, n, 1);
  // The length is at most n, so this NUL stays within the original string and its terminator.
  nimi[pituus] = '\0';
  bool ensimmainen = true;
  bool alku = true;
  for (char* p = nimi; *p != '\0'; ++p) {
    const unsigned char c = U(*p);
    if (c == ' ') {
      ensimmainen = false;
      alku = true;
      continue;
    }
    const bool iso = ensimmainen || alku;
    alku = false;
    // Plain letters change only in the surname; in the other words they keep the case they came
    // in.
    if (ensimmainen && c >= 'a' && c <= 'z') {
      *p = static_cast<char>(c - 32);
      continue;
    }
    switch (c) {
      case 196: case 228: case 142: *p = iso ? 'A' : 'a'; break;
      case 197: case 229: case 214: case 246: case 143: case 153: *p = iso ? 'O' : 'o'; break;
      case 220: case 252: case 154: *p = static_cast<char>(iso ? 220 : 252); break;
      default: break;
    }
  }
  if (tapa == 0) {
    pituus = Kaanna_Nimen_Jarjestys(nimi, pituus, 0);
    nimi[pituus] = '\0';
  }
  return pituus;
}
