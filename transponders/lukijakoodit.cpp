/*
 * Turns what a card or tag reader posted to an entry dialog into plain code text. Pura_Lukijakoodi
 * picks a decoder by the kind of read, optionally cuts its result to the default tag settings, and
 * copies it into the caller's buffer. A decoder that finds no code returns an empty string, which
 * ends as length 0.
 */
#include "transponders/lukijakoodit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/tunnistinrivit.h"
#include "racedata/salasanat.h"
#include "transponders/ecb.h"
#include "transponders/emitkortit.h"
#include "transponders/tunnistekoodit.h"

namespace {

// The field separators of an ECB line and the letters that begin its fields.
bool Ecb_Erotin(char c) { return c == ';' || c == '\t' || c == '\r' || c == '\n'; }
// strchr also finds the closing NUL, so without the second test an empty text would count as a
// field letter.
bool Ecb_Kentan_Kirjain(char c) { return std::strchr("NEFCMWI", c) != nullptr && c != '\0'; }

// The frame is binary and may hold zero bytes, so its length cannot be measured here; the caller
// must pass a whole frame.
std::string Emitkortin_Numero(const char* luettu) {
  const auto* kehys = reinterpret_cast<const unsigned char*>(luettu);
  // Only a frame posted whole begins with its two 0xFF bytes.
  if (kehys[0] != 0xFF || kehys[1] != 0xFF) return {};
  const int numero = Emit_Kortin_Numero(kehys, nullptr);
  return numero > 0 ? std::to_string(numero) : std::string();
}

std::string Ecb_Koodi(const char* luettu) {
  const int pituus = static_cast<int>(std::strlen(luettu));
  char n[ECB_TEKSTI] = "";
  Pura_ECB_Rivi(luettu, pituus, &n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (n[0] != '\0') return n;
  // The reader posts the N text alone: one field without its letter.
  if (pituus == 0 || Ecb_Kentan_Kirjain(luettu[0])) return {};
  // A separator means a line whose N field was not read; without this test the whole line would
  // pass as the code.
  if (std::any_of(luettu, luettu + pituus, Ecb_Erotin)) return {};
  return luettu;
}

std::string Raportin_Ensimmainen(const char* luettu) {
  const std::size_t merkkeja = std::strlen(luettu);
  if (merkkeja < 2 || merkkeja % 2 != 0 || !On_Heksaa(luettu, static_cast<int>(merkkeja))) return {};
  std::vector<unsigned char> raportti(merkkeja / 2);
  Heksat_Tavuiksi(luettu, raportti.data(), static_cast<int>(merkkeja));
  // A length byte, at most 20 digits and the closing 0 byte.
  unsigned char lista[24] = {};
  // lista comes back as a counted text: its length in byte 0, the characters from byte 1.
  if (Pura_Tunnisteraportti(-1, lista, sizeof lista, raportti.data(), static_cast<int>(raportti.size()), 1) < 1)
    return {};
  const std::size_t n = std::min<std::size_t>(lista[0], sizeof lista - 2);
  return std::string(reinterpret_cast<const char*>(lista + 1), n);
}

std::string Elite_Tunniste(const char* luettu) {
  char tunniste[13] = "";
  std::int32_t aika = 0;
  char kanava = 0;
  // Only result 2 counts as a tag read; every other result gives no code.
  if (Lue_Elite_Sanoma(luettu, static_cast<int>(std::strlen(luettu)), tunniste, &aika, &kanava) != 2) return {};
  return tunniste;
}

// Tunnistinpituus characters from Tunnistinalkupositio, within the code.
std::string Leikattu(const std::string& koodi) {
  const std::size_t alku = static_cast<std::size_t>(std::max<std::int32_t>(oletuslaite.Tunnistinalkupositio, 0));
  // With start 2 and length 4, "123456789" becomes "3456"; a start of 9 or more leaves nothing.
  // Length 0 keeps the whole code and ignores the start.
  const std::size_t pituus = oletuslaite.Tunnistinpituus;
  if (pituus == 0) return koodi;
  if (alku >= koodi.size()) return {};
  return koodi.substr(alku, std::min(pituus, koodi.size() - alku));
}

}  // namespace

int Pura_Lukijakoodi(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko) {
  if (koodi == nullptr || koko < 1) return 0;
  koodi[0] = '\0';
  if (luettu == nullptr) return 0;
  std::string tulos;
  switch (laji) {
    case LUKIJAKOODI_EMIT: tulos = Emitkortin_Numero(luettu); break;
    case LUKIJAKOODI_ECB: tulos = Ecb_Koodi(luettu); break;
    case LUKIJAKOODI_RAPORTTI: tulos = Raportin_Ensimmainen(luettu); break;
    case LUKIJAKOODI_ELITE: tulos = Elite_Tunniste(luettu); break;
    case LUKIJAKOODI_TEKSTI:
    case LUKIJAKOODI_TEKSTI2: tulos = luettu; break;
    default: return 0;
  }
  if (leikkaa) tulos = Leikattu(tulos);
  // A longer code is cut without notice: koko 5 keeps four characters and the NUL, and the result
  // counts what was kept.
  const std::size_t n = std::min(tulos.size(), static_cast<std::size_t>(koko - 1));
  std::memcpy(koodi, tulos.data(), n);
  koodi[n] = '\0';
  return static_cast<int>(n);
}

std::string Tunnisteraportti_Tekstiksi(const unsigned char* raportti, std::size_t pituus) {
  std::string teksti(2 * pituus + 1, '\0');
  teksti.resize(static_cast<std::size_t>(Tavut_Heksoiksi(raportti, teksti.data(), static_cast<int>(pituus))));
  return teksti;
}

void Rekisteroi_Lukijakoodien_Purku() { Rekisteroi_Lukijan_Koodin_Purkaja(Pura_Lukijakoodi); }
