/*
 * Turns stored race values into short texts and back: status flags, table codes, class identifiers
 * and file paths. Writing a status takes the first matching flag in a fixed order, while reading
 * one goes by the third letter, so the two are not exact inverses. The file-name form of a class
 * identifier is the plain identifier filtered in place. Callers supply the output buffers, and the
 * path builder is the only function here that checks a size.
 */
#include "racedata/koodit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

namespace {

// Gives null both for an index outside the table and while there is no table, so callers test one
// result.
const Sarja* Sarja_Indeksissa(int sarja) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return nullptr;
  return &sarjat[sarja];
}

// A fixed-width code field as a NUL-terminated text; returns its length.
int Koodikentta_Tekstiksi(char* teksti, const char* kentta, int n) {
  // The buffer needs n + 1 bytes: a field filled to its last byte puts the NUL at teksti[n].
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  teksti[pituus] = '\0';
  return pituus;
}

}  // namespace

int Tila_Tekstiksi(int karsina, char* teksti) { return Tietueen_Tila_Tekstiksi(Kilpailija_Paikassa(karsina), teksti); }

int Tietueen_Tila_Tekstiksi(const Kilpailija* k, char* teksti) {
  const std::uint32_t liput = k ? k->Flags : 0;
  const std::int32_t aika = k ? k->Totaltime : 0;
  const char* koodi = " - ";
  // The order is the precedence. A DNF record with TILA_EI_LOPPUTULOSTA and a time of 3600000
  // fails the QLF test and falls through to "DNF"; without that bit the time would make it "QLF".
  if (liput & TILA_ULKOPUOLINEN) koodi = "ULK";
  else if (liput & TILA_CSP) koodi = "CSP";
  else if (liput & TILA_RAL) koodi = "RAL";
  else if (liput & TILA_LAP) koodi = "LPD";
  else if (!(liput & TILA_EI_LOPPUTULOSTA) && aika > 0) koodi = "QLF";
  else if (liput & TILA_DNS) koodi = "DNS";
  else if (liput & TILA_NPS) koodi = "NPS";
  else if (liput & TILA_DSQ) koodi = "DSQ";
  else if (liput & TILA_DNF) koodi = "DNF";
  std::memcpy(teksti, koodi, 4);
  return 3;
}

int Tila_Koodista(Kilpailija* kilpailija, const char* koodi) {
  if (kilpailija == nullptr) return 0;
  // Cleared before the code is checked, so an empty or unknown code also takes the rank away.
  kilpailija->Rank = 0;
  // With two characters present, koodi[2] is at worst the NUL, which matches no case.
  if (koodi == nullptr || koodi[0] == '\0' || koodi[1] == '\0') return 0;
  std::uint32_t bitit = 0;
  switch (Isoksi(koodi[2])) {
    case 'F':
      // "QLF" that Tila_Tekstiksi writes for a result must not read back as DNF.
      if (Isoksi(koodi[0]) != 'Q') bitit = TILA_EI_LOPPUTULOSTA | TILA_DNF;
      break;
    case 'L': bitit = TILA_RAL; break;
    case 'P': bitit = Isoksi(koodi[0]) == 'L' ? TILA_LAP : TILA_CSP; break;
    case 'Q': bitit = TILA_EI_LOPPUTULOSTA | TILA_DSQ; break;
    case 'S': bitit = TILA_EI_LOPPUTULOSTA | TILA_DNS; break;
    default: break;
  }
  // Bits are only added: a record that already has TILA_CSP still reads as "CSP" after "DNF" is
  // given.
  kilpailija->Flags |= bitit;
  return 0;
}

int Koodin_Teksti_Taulukosta(const Koodinimi* taulu, char* teksti, int koodi) {
  teksti[0] = '\0';
  if (taulu == nullptr) return -1;
  // The end row is tested before the comparison, so a search for a negative code finds nothing.
  for (const Koodinimi* rivi = taulu; rivi->koodi >= 0; ++rivi) {
    if (rivi->koodi != koodi) continue;
    const char* nimi = rivi->nimi ? rivi->nimi : "";
    const std::size_t pituus = std::strlen(nimi);
    std::memcpy(teksti, nimi, pituus + 1);
    return static_cast<int>(pituus);
  }
  return -1;
}

int Tekstin_Koodi_Taulukosta(const Koodinimi* taulu, const char* teksti) {
  if (taulu == nullptr) return -1;
  if (teksti == nullptr) teksti = "";
  const std::size_t pituus = std::strlen(teksti);
  for (const Koodinimi* rivi = taulu; rivi->koodi >= 0; ++rivi) {
    const char* nimi = rivi->nimi ? rivi->nimi : "";
    std::size_t i = 0;
    // A name shorter than the text stops at its NUL, which no text byte matches.
    while (i < pituus && Isoksi(nimi[i]) == Isoksi(teksti[i]))
      ++i;
    // Row order decides between names with a common beginning: if "Sprintti" stands before
    // "Sprint", the text "sprint" gives the code of "Sprintti".
    if (i == pituus) return rivi->koodi;
  }
  return -1;
}

int Muodosta_Sarjan_Tunniste(int sarja, char* teksti) {
  teksti[0] = '\0';
  const Sarja* s = Sarja_Indeksissa(sarja);
  if (s == nullptr) return 0;
  char kisa[sizeof s->Class + 1];
  char luokka[sizeof s->Class + 1];
  // The race part comes from record 0: year 2024, race "SM" and class "H21" give "2024_SM_H21" and
  // length 11.
  Koodikentta_Tekstiksi(kisa, sarjat[0].Class, sizeof sarjat[0].Class);
  Koodikentta_Tekstiksi(luokka, s->Class, sizeof s->Class);
  // Longest possible: 5 digits, two underscores, two 8-character codes.
  return std::sprintf(teksti, "%d_%s_%s", static_cast<int>(sarjat[0].Racedate_Year), kisa, luokka);
}

int Vaihda_Polun_Nimi_Paate(const char* polku, char* ulos, const char* uusi_nimi, const char* uusi_paate) {
  // The output is emptied before the path is read, so the two must be different buffers.
  ulos[0] = '\0';
  if (polku == nullptr) return -1;
  const char* erotin = std::strrchr(polku, PATH_SEPARATOR);
  const char* nimi = erotin ? erotin + 1 : polku;
  if (*nimi == '\0') return -1;
  // A leading point belongs to the name (a hidden file), not to an extension.
  const char* piste = std::strrchr(nimi + 1, '.');
  // With '/' as separator, "kisa/ajot.dat" has folder length 5 and name length 4; a null name and
  // ".txt" then give "kisa/ajot.txt".
  const std::size_t kansion_pituus = static_cast<std::size_t>(nimi - polku);
  const std::size_t nimen_pituus = piste ? static_cast<std::size_t>(piste - nimi) : std::strlen(nimi);

  std::string tulos(polku, kansion_pituus);
  if (uusi_nimi) tulos += uusi_nimi;
  else tulos.append(nimi, nimen_pituus);
  if (uusi_paate) tulos += uusi_paate;
  else if (piste) tulos += piste;
  if (tulos.size() > static_cast<std::size_t>(MAX_PATH)) return -1;
  std::memcpy(ulos, tulos.c_str(), tulos.size() + 1);
  return piste ? 0 : -1;
}

bool Kelpaa_Tiedostonimeen(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == ' ' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

void Tiedostonimeksi(char* teksti) {
  for (char* p = teksti; *p != '\0'; ++p)
    if (!Kelpaa_Tiedostonimeen(static_cast<unsigned char>(*p))) *p = '_';
}

int Muodosta_Sarjan_Tiedostotunniste(int sarja, char* teksti) {
  // The filter swaps byte for byte, so this length still holds afterwards.
  const int n = Muodosta_Sarjan_Tunniste(sarja, teksti);
  Tiedostonimeksi(teksti);
  return n;
}
