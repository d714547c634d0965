// The MyLaps P3 records: CRC, escaping, the passings into events and the
// records the program sends.
#include "devices/p3.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"

namespace {

// Turns the decoder's passings into timing events and builds the records sent back to it.
// Kasittele_P3_Sanoma has Pura_P3_Sanoma unescape and check the bytes in the port's buffer and
// pick out code, time and channel, then hands them to the bib intake, the tag intake or an open
// tag entry window. In the other direction Rakenne gathers a record unescaped; its Valmis must
// come last, since it closes the record, sets the CRC and escapes. Both directions share the CRC
// table.
constexpr const char* LOKITAGI = "Mylaps";
constexpr int OTSAKE = 10;  // SOR, version, length, CRC, flags, record type
constexpr int TOR_OHITUS = 1;
constexpr std::uint16_t LAHETETTY_PITUUS = 13;
constexpr int LAUKAISU_ALKU = 9990;
constexpr std::int32_t VUOROKAUSI_MS = 86400000;
constexpr int TILARIVIN_VIESTIOSA = 4;
// A tag sent to the tag entry window: identifier 896, notification 5.
constexpr WPARAM P3_TUNNISTE = 5u << 16 | 896u;

// Built on the first call; a static local is initialised once even when threads arrive together.
// Entry 1 is 0x1021. Bits above the sixteenth pile up in c and are dropped by the cast.
const std::array<std::uint16_t, 256>& Crc_Taulu() {
  static const std::array<std::uint16_t, 256> taulu = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i << 8;
      for (int b = 0; b < 8; ++b) c = (c & 0x8000u) ? (c << 1) ^ 0x1021u : c << 1;
      t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
  }();
  return taulu;
}

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// Numbers 9990 to 9999 give 0 to 9, so 9993 gives 3; other numbers give -1.
int Laukaisu(long long numero) {
  return numero >= LAUKAISU_ALKU && numero <= LAUKAISU_ALKU + 9 ? static_cast<int>(numero - LAUKAISU_ALKU) : -1;
}

// The status bar is the main window's: set on its thread.
void Tilariville(const char* teksti) {
  // The lambda keeps the pointer and not the text, so the text must outlive this call; a string
  // literal does.
  Jata_Kayttoliittymalle([teksti] { return Aseta_Tilarivin_Teksti(teksti, TILARIVIN_VIESTIOSA, 0); });
}

// A record being built: the header, then fields, then EOR and finishing.
struct Rakenne {
  // Of 128 bytes the 126 between SOR and EOR can each double in escaping, so a finished record
  // takes at most 254, within P3_TIETUEEN_TILA.
  unsigned char b[2 * 64];
  int n = 0;
  explicit Rakenne(std::uint16_t tor) {
    const unsigned char otsake[OTSAKE] = {P3_SOR, 0x02, LAHETETTY_PITUUS & 0xFF, LAHETETTY_PITUUS >> 8, 0, 0, 0, 0,
                                          static_cast<unsigned char>(tor & 0xFF), static_cast<unsigned char>(tor >> 8)};
    std::memcpy(b, otsake, OTSAKE);
    n = OTSAKE;
  }
  // Without a value the field has length 0, which is how a query names what it asks for. A long
  // value is cut: right after the header 128 - 10 - 3 leaves 115 bytes.
  void Kentta(unsigned char tagi, const void* arvo = nullptr, int pituus = 0) {
    // What the record holds (a field byte at most 255, EOR after it).
    pituus = arvo != nullptr ? std::max(0, std::min({pituus, 255, static_cast<int>(sizeof b) - n - 3})) : 0;
    b[n++] = tagi;
    b[n++] = static_cast<unsigned char>(pituus);
    if (pituus > 0) std::memcpy(b + n, static_cast<const unsigned char*>(arvo), static_cast<std::size_t>(pituus));
    n += pituus;
  }
  void Luku(unsigned char tagi, std::uint32_t arvo) {
    const unsigned char t[4] = {static_cast<unsigned char>(arvo), static_cast<unsigned char>(arvo >> 8),
                                static_cast<unsigned char>(arvo >> 16), static_cast<unsigned char>(arvo >> 24)};
    Kentta(tagi, t, 4);
  }
  // CRC over the unescaped record with its CRC bytes 0, then escaped.
  int Valmis(unsigned char* ulos) {
    // The CRC covers the EOR, so that is added first, and it is computed before escaping because a
    // reader removes the escapes before checking, as Pura_P3_Sanoma does.
    b[n++] = P3_EOR;
    b[4] = b[5] = 0;
    const std::uint16_t crc = P3_CRC16(b, n);
    b[4] = static_cast<unsigned char>(crc & 0xFF);
    b[5] = static_cast<unsigned char>(crc >> 8);
    int m = 0;
    ulos[m++] = b[0];
    // The framing bytes stay bare. Between them 0x8E goes out as 0x8D 0xAE, so a bare SOR or EOR
    // is found only at the ends.
    for (int i = 1; i < n - 1; ++i) {
      if (b[i] == P3_ESC || b[i] == P3_SOR || b[i] == P3_EOR) {
        ulos[m++] = P3_ESC;
        ulos[m++] = static_cast<unsigned char>(b[i] + 0x20);
      } else {
        ulos[m++] = b[i];
      }
    }
    ulos[m++] = P3_EOR;
    return m;
  }
};

}  // namespace

void Alusta_CRC16_Taulu() { Crc_Taulu(); }

std::uint64_t P3_Kentan_Arvo(const unsigned char* p, int n) {
  std::uint64_t arvo = 0;
  // Goes from the highest byte down: 0x10 0x27 gives 0x2710, 10000. An empty field gives 0.
  for (int i = std::min(n, 8) - 1; i >= 0; --i) arvo = arvo << 8 | p[i];
  return arvo;
}

std::uint16_t P3_CRC16(const unsigned char* tavut, int n) {
  const auto& taulu = Crc_Taulu();
  unsigned crc = 0xFFFF;
  // The byte enters at the bottom and not through the table index, so a common CRC-16 routine
  // gives other values. For a first byte 0x8E: 0xFF00 ^ 0x1EF0 ^ 0x8E = 0xE17E.
  for (int i = 0; i < n; ++i) crc = ((crc << 8) & 0xFFFFu) ^ taulu[crc >> 8] ^ tavut[i];
  return static_cast<std::uint16_t>(crc);
}

int Pura_P3_Escapet(const unsigned char* tavut, int n, unsigned char* ulos, int koko) {
  int m = 0;
  for (int i = 0; i < n && m < koko; ++i) {
    if (tavut[i] == P3_ESC) {
      if (++i >= n) break;
      ulos[m++] = static_cast<unsigned char>(tavut[i] - 0x20);
    } else {
      ulos[m++] = tavut[i];
    }
  }
  return m;
}

int Pura_P3_Sanoma(int portti, int pituus, std::int32_t* numero, char* koodi, std::int32_t* aika, char* kanava) {
  Kellolaite* l = Portti(portti);
  // The code and the time are reset before anything can fail; numero and kanava are written only
  // when their data is reached, so the caller sets them beforehand.
  koodi[0] = 0;
  *aika = -1;
  if (!l || !l->puskuri || pituus < 1) return 0;
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  if (pituus > P3_PISIN_SANOMA) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    Tilariville("Too long message from Mylaps");
    Kirjoita_Lokiin(LOKITAGI, "Too long message");
    return -2;
  }
  const auto* raaka = reinterpret_cast<const unsigned char*>(l->puskuri);
  unsigned char s[P3_PISIN_SANOMA];
  const int n = Pura_P3_Escapet(raaka, pituus, s, sizeof s);
  if (n < 1 || s[0] != P3_SOR) {
    Kirjoita_Lokiin(LOKITAGI, "Not starting with SOR");
    Kirjaa_Tavulokiin(raaka, pituus, true);
    return -1;
  }
  if (n < OTSAKE + 1) return 0;
  if (l->LiputB & LAITE_B_SANOMATARKISTUKSET) {
    // The sender computed the CRC with these two bytes 0, so they are cleared for the sum and then
    // put back.
    const unsigned tallennettu = s[4] | s[5] << 8;
    s[4] = s[5] = 0;
    const unsigned laskettu = P3_CRC16(s, n);
    s[4] = static_cast<unsigned char>(tallennettu & 0xFF);
    s[5] = static_cast<unsigned char>(tallennettu >> 8);
    if (laskettu != tallennettu) {
      // A record spoilt on the line would time someone wrongly: dropped.
      Kirjoita_Lokiin(LOKITAGI, "Wrong CRC");
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      Kirjaa_Tavulokiin(raaka, pituus, true);
      return -3;
    }
  }
  if ((s[8] | s[9] << 8) != TOR_OHITUS) return 0;
  if (l->LiputC & LAITE_C_KELLOLOKI) Kirjaa_Tavulokiin(raaka, pituus, true);

  *kanava = l->Vakioaikakanava;
  char numerokoodi[P3_KOODIN_KOKO] = "";
  char tekstikoodi[P3_KOODIN_KOKO] = "";
  int laukaisu = -1;
  const int loppu = n - 1;  // the EOR
  for (int i = OTSAKE; i < loppu;) {
    // The first test keeps the length byte from being read outside the fields, the second keeps
    // the value inside them.
    if (i + 2 > loppu || i + 2 + s[i + 1] > loppu) {
      // A length the record does not hold: nothing of it is trusted.
      Kirjoita_Lokiin(LOKITAGI, "Field past the record's end");
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      return -4;
    }
    const unsigned char tagi = s[i];
    const int kpituus = s[i + 1];
    const unsigned char* arvo = s + i + 2;
    switch (tagi) {
      case 0x01:
        *numero = static_cast<std::int32_t>(P3_Kentan_Arvo(arvo, kpituus));
        break;
      case 0x03: {
        const std::uint64_t tunnus = P3_Kentan_Arvo(arvo, kpituus);
        std::snprintf(numerokoodi, sizeof numerokoodi, "%llu", static_cast<unsigned long long>(tunnus));
        laukaisu = Laukaisu(static_cast<long long>(tunnus));
        break;
      }
      // Microseconds become milliseconds of the day: 1700000000 s since 1970 is 80000 s past
      // midnight, so 80000000, before the port's Offset is added.
      case 0x04:
        *aika = static_cast<std::int32_t>(P3_Kentan_Arvo(arvo, kpituus) / 1000 % VUOROKAUSI_MS) + l->Offset;
        break;
      case 0x0A: {
        const int m = std::min(kpituus, P3_KOODIN_KOKO - 1);
        std::memcpy(tekstikoodi, arvo, static_cast<std::size_t>(m));
        tekstikoodi[m] = 0;
        const int k = Laukaisu(std::atoll(tekstikoodi));
        // A text outside the trigger range leaves a channel found from the number standing.
        if (k >= 0) laukaisu = k;
        break;
      }
      default:
        break;
    }
    i += 2 + kpituus;
  }
  // A trigger number wins over the codes: koodi stays empty and the passing counts as a plain time
  // on channel '0' to '9' instead of the port's default.
  if (laukaisu >= 0) {
    *kanava = static_cast<char>('0' + laukaisu);
    return 1;
  }
  if (!numerokoodi[0] && !tekstikoodi[0]) return *aika > 0 ? 1 : 0;
  if (!numerokoodi[0] || !tekstikoodi[0]) {
    std::snprintf(koodi, P3_KOODIN_KOKO, "%s", numerokoodi[0] ? numerokoodi : tekstikoodi);
    return *aika < 1 ? 1 : 2;
  }
  // With both codes present the text one is passed on.
  std::snprintf(koodi, P3_KOODIN_KOKO, "%s", tekstikoodi);
  return *aika < 1 ? 2 : 3;
}

int Kasittele_P3_Sanoma(int portti, int pituus) {
  std::int32_t numero = 0, aika = -1;
  char koodi[P3_KOODIN_KOKO];
  char kanava = 0;
  const int tulos = Pura_P3_Sanoma(portti, pituus, &numero, koodi, &aika, &kanava);
  // A result of 1 or more implies a valid port, so the array is indexed only after this test. A
  // record without a time field still has -1 here and is dropped.
  if (tulos < 1 || aika < 0) return 0;
  Kellolaite& l = kellolaitteet[portti];
  l.ViimeksiSaatuAika = aika;
  const auto ch = static_cast<std::uint8_t>(kanava);
  if (tulos == 1) {
    Vastaanota_Nro_Aika(aika, 0, ch, static_cast<std::int16_t>(portti));
    return 0;
  }
  if (!koodi[0]) return 0;
  const HWND ikkuna = tunnisteikkuna;
  // While this window is open the code goes there and no event is made. The posted message is read
  // after koodi is gone, hence the copy, which is freed here only when posting fails.
  if (IsWindow(ikkuna)) {
    const std::size_t koko = std::strlen(koodi) + 1;
    char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, koko));
    if (!kopio) return 0;
    std::memcpy(kopio, koodi, koko);
    if (!PostMessage(ikkuna, WM_COMMAND, P3_TUNNISTE, reinterpret_cast<LPARAM>(kopio))) Vapauta_Muisti(nullptr, kopio);
    return 0;
  }
  // Comes after ViimeksiSaatuAika is set, which therefore keeps the decoder's time while the event
  // gets the port's sanomaaika.
  if (l.LiputB & LAITE_B_TUNNISTEAIKAPC) aika = static_cast<std::int32_t>(l.sanomaaika.load());
  if (aika > 0) Vastaanota_Tunniste_Aika(aika, koodi, ch, static_cast<std::int16_t>(portti));
  return 0;
}

int Tee_P3_Kysely(P3_Kysely kysely, unsigned char* ulos, const char* teksti, std::uint32_t eka, std::uint32_t vika) {
  switch (kysely) {
    case P3_Kysely::istunto: {
      Rakenne r(0x0015);
      r.Kentta(0x03);
      r.Kentta(0x04);
      return r.Valmis(ulos);
    }
    case P3_Kysely::ping: {
      Rakenne r(0x0020);
      const char* t = teksti ? teksti : "";
      r.Kentta(0x01, t, static_cast<int>(std::strlen(t)));
      return r.Valmis(ulos);
    }
    case P3_Kysely::aika: {
      Rakenne r(0x0024);
      r.Kentta(0x01);
      r.Kentta(0x04);
      return r.Valmis(ulos);
    }
    case P3_Kysely::verkko: {
      Rakenne r(0x0016);
      for (unsigned char tagi : {0x02, 0x04, 0x08, 0x09, 0x0A}) r.Kentta(tagi);
      return r.Valmis(ulos);
    }
    case P3_Kysely::ohitukset: {
      Rakenne r(0x0004);
      r.Luku(0x01, eka);
      r.Luku(0x02, vika);
      return r.Valmis(ulos);
    }
  }
  // A value outside the enumeration leaves ulos untouched; the service window sends nothing for a
  // length of 0.
  return 0;
}

int Tee_P3_Kellotietue(unsigned char* ulos, std::uint32_t sekunnit_1970) {
  // 19 bytes unescaped; the 17 between the framing bytes can double, so at most 36 are written.
  Rakenne r(0x0028);
  r.Luku(0x03, sekunnit_1970);
  r.Kentta(0x01);
  return r.Valmis(ulos);
}

int Tee_P3_Aikaviesti(unsigned char* puskuri, int sekunnit) {
  const long long nyt_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const long long nyt = nyt_ms / 1000;
  // At 1700000000 s the day began at 1699920000, so sekunnit 36000 gives 1699956001. The added
  // second is the one that begins when the wait below ends; at 250 ms past the second that wait is
  // 750 ms.
  const auto arvo = static_cast<std::uint32_t>(nyt / 86400 * 86400 + sekunnit + 1);
  const int n = Tee_P3_Kellotietue(puskuri, arvo);
  // Leaves at the start of the second it names: one wait to the second's
  // turn (the reader thread or the window waits, it does not spin).
  Odota_Kisakellolla(static_cast<DWORD>(1000 - nyt_ms % 1000));
  return n;
}
