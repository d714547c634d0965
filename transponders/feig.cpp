/*
 * Polls FEIG and OBID tag readers over a port's socket and hands their readings on as passings.
 * Lue_Pollaten is the loop behind both thread entries: it sends a read request, waits for a socket
 * event and feeds the bytes to Keraa_Lukijan_Kehykset, which builds whole frames in the port's
 * buffer. Kasittele_Lukijan_Kehys chooses the work by command byte; the Pura_ functions turn
 * records into numbers and times, which are handed on before the reader is told to clear them.
 * Lukijan_Kysely remembers whether a request is outstanding, and the loop runs while the port's
 * tila is above 0.
 */
#include "transponders/feig.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "timing/kisakello.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/tunnistekoodit.h"

// Per port, whether Antennitilasto gathers signal figures; atomic, so it can be switched while the
// reader thread is running.
std::atomic<bool> keraa_antennitiedot[KELLOLAITTEITA] = {};

namespace {

// 1 + 2 + 1 + 1 + 2 bytes; a frame this long has no status byte.
constexpr int KEHYS_VAHINTAAN = 7;  // STX, length, address, command, CRC
// Bytes asked for in one receive. It is not a frame limit: a frame may span several receives, and
// one receive may hold several frames.
constexpr int FEIG_LUKU = 16382;
constexpr int OBID_LUKU = 2038;
constexpr int FEIG_TILA_ALOITETTU = LUKIJA_ALOITETTU;
constexpr int FEIG_TILA_KAYNNISSA = LUKIJA_KAYNNISSA;
constexpr int TILA_TAUKOA_PYYDETTY = LUKIJA_TAUKO_PYYDETTY;
constexpr int TILA_TAUOLLA = LUKIJA_TAUOLLA;

// Null for a port outside the table; callers test it before touching the port or any array indexed
// by it.
Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// High byte first: 01 02 is 258.
int Kaksi_Tavua(const unsigned char* p) { return (p[0] << 8) | p[1]; }

// hour, minute, ms of the minute (big-endian)
std::int32_t Lukijan_Aika(const unsigned char* p) {
  // Bytes 0A 1E 30 39 are 10 h, 30 min and 12345 ms: 630 * 60000 + 12345 = 37812345.
  return (static_cast<std::int32_t>(p[0]) * 60 + p[1]) * 60000 + Kaksi_Tavua(p + 2);
}

// The inverse of Lukijan_Aika: 37812345 gives 0A 1E 30 39. Hours wrap at 24, and the rest is at
// most 59999 ms, which fits two bytes.
void Aika_Kehykseen(unsigned char* p, std::int32_t aika) {
  const std::int32_t minuutit = aika / 60000;
  const std::int32_t ms = aika % 60000;
  p[0] = static_cast<unsigned char>(minuutit / 60 % 24);
  p[1] = static_cast<unsigned char>(minuutit % 60);
  p[2] = static_cast<unsigned char>(ms >> 8);
  p[3] = static_cast<unsigned char>(ms & 0xFF);
}

// pituus counts the two CRC bytes as well. They go low byte first, unlike the frame's other
// two-byte numbers, and must be filled last because they cover everything before them.
void Lisaa_Crc(unsigned char* kehys, int pituus) {
  const std::uint16_t crc = Laske_Feig_Crc(kehys, pituus - 2);
  kehys[pituus - 2] = static_cast<unsigned char>(crc & 0xFF);
  kehys[pituus - 1] = static_cast<unsigned char>(crc >> 8);
}

bool Kelloloki(const Kellolaite& l) { return (l.LiputC & LAITE_C_KELLOLOKI) != 0; }

// Every tag a record carries comes as TR-TYPE, IDDT, length L and the L
// identifier bytes; the IDDT byte is the reader's coding indication. In a
// read-buffer record that block follows the record's 2 length bytes, so its
// identifier starts at OBID_TUNNISTE.
constexpr int OBID_TUNNISTE = 5;

// The passings so far of this reply.
struct Luennat {
  // The arrays belong to the caller. Lisaa does not check their size: each parser caps its record
  // count at the caller's maximum and adds at most one passing per record.
  std::int64_t* tunnisteet;
  std::int32_t* ajat;
  int maara = 0;

  bool Otettu(std::int64_t luku) const { return std::find(tunnisteet, tunnisteet + maara, luku) != tunnisteet + maara; }
  void Lisaa(std::int64_t luku, std::int32_t aika, bool tuplat_pois) {
    // With duplicates removed the first reading stays, so a tag keeps the time of its earliest
    // record in the reply.
    if (tuplat_pois && Otettu(luku)) return;
    tunnisteet[maara] = luku;
    ajat[maara] = aika;
    ++maara;
  }
};

// The identifier's number by the port's (or the general) decoding settings.
std::int64_t Tunnisteen_Luku(int portti, const unsigned char* tunniste, int pituus, int tietueen_koodaus) {
  const Laiteasetukset& a = Tunnisteasetukset(portti);
  // The call gets the address of the pointer as well as the length, so the start of the identifier
  // may move along with the count of bytes used.
  const int maara = Tunnisteen_Kaytetyt_Tavut(&tunniste, pituus, a.Tunnistintavut);
  return Tunnisteen_Lukuarvo(tunniste, maara, Lukijan_Tietueen_Koodaus(a.Koodaus_BCD, tietueen_koodaus),
                             a.Tunnistinshift);
}

void Antennitilasto(int portti, const unsigned char* kehys, int tietue, int antennit, int loppu) {
  Kellolaite* l = Portti(portti);
  // The port is tested first because it also indexes the flag array.
  if (!l || !keraa_antennitiedot[portti].load()) return;
  const int antenni = kehys[antennit] & 0x0F;
  const unsigned char signaali = kehys[antennit + 1];
  if (antenni < 1 || antenni > 4) return;
  // B counts readings, C keeps the latest signal and A sums them, so A / B is the mean: signals 40
  // and 60 leave 2, 60 and 100.
  l->tilastoB[antenni - 1] += 1;
  l->tilastoC[antenni - 1] = signaali;
  l->tilastoA[antenni - 1] += signaali;
  // Antennas 3 and 4 also get their record logged, from its start to at most 10 bytes past the
  // start of the antenna data, without running into the CRC.
  if (antenni >= 3) Kirjaa_Tavulokiin(kehys + tietue, std::min(antennit + 10, loppu) - tietue, true);
}

// To the tag intake by the common hand-off: always the fixed channel, the
// tag window not consulted, and a receipt time without Offset.
void Luovuta(int portti, const std::int64_t* tunnisteet, const std::int32_t* ajat, int maara) {
  const char kanava = kellolaitteet[portti].Vakioaikakanava;
  for (int i = 0; i < maara; ++i) {
    // A 64-bit number needs at most 20 characters with its sign, plus the terminator.
    char koodi[24];
    std::snprintf(koodi, sizeof koodi, "%lld", static_cast<long long>(tunnisteet[i]));
    Luovuta_Ohitus(koodi, ajat[i], kanava, portti, nullptr,
                   OHITUS_EI_TUNNISTEIKKUNAA | OHITUS_VASTAANOTTOAIKA_SELLAISENAAN);
  }
}

using Purkaja = int (*)(int, const unsigned char*, int, std::int64_t*, std::int32_t*, int, bool);

int Pura_Ja_Luovuta(int portti, const unsigned char* kehys, int pituus, Purkaja pura) {
  if (!Portti(portti) || !kehys) return -1;
  // Room for every record the frame can hold: a whole reply is taken before
  // the reader's buffer is cleared.
  const int tilaa = std::max(pituus, 0) / 4 + 1;
  // A record that yields a tag takes at least 4 bytes, the least being an inventory record of 3
  // bytes and a one-byte identifier. A 40-byte frame thus gets 11 places, more than it can fill.
  std::vector<std::int64_t> tunnisteet(static_cast<std::size_t>(tilaa));
  std::vector<std::int32_t> ajat(static_cast<std::size_t>(tilaa));
  // Duplicates are removed within this one reply; the same tag in the next reply is handed on
  // again.
  const int maara = pura(portti, kehys, pituus, tunnisteet.data(), ajat.data(), tilaa, true);
  Luovuta(portti, tunnisteet.data(), ajat.data(), maara);
  return 0;
}

// Sends without waiting for a reply. The result is 0 when the port is not in a running state, -1
// after an incomplete write, which also turns the light red, and otherwise the frame's length.
int Laheta_Kehys(int portti, const unsigned char* kehys, int pituus) {
  Kellolaite* l = Portti(portti);
  if (!l || l->tila <= 0) return 0;
  if (Kelloloki(*l)) Kirjaa_Tavulokiin(kehys, pituus, false);
  const int lahetetty = Kirjoita_Porttiin(portti, reinterpret_cast<const char*>(kehys), pituus);
  if (lahetetty == pituus) return lahetetty;
  Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
  return -1;
}

// A command frame and its reply after the wait.
int Kysy(int portti, const unsigned char* kehys, int pituus, DWORD odotus, unsigned char* vastaus, int koko) {
  Kellolaite* l = Portti(portti);
  // An open socket is enough here; unlike Laheta_Kehys, the port's running state is not asked for.
  if (!l || l->soketti < 0) return -2;
  if (Kelloloki(*l)) Kirjaa_Tavulokiin(kehys, pituus, false);
  if (Kirjoita_Porttiin(portti, reinterpret_cast<const char*>(kehys), pituus) != pituus) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return -2;
  }
  // The reader gets its time to answer here, since Lue_Lukijan_Vastaus itself waits only some tens
  // of milliseconds.
  Sleep(odotus);
  return Lue_Lukijan_Vastaus(portti, vastaus, koko);
}

// The result is -2 when nothing was sent or received, -1 for a short or refused reply, and
// otherwise the reply's length. vastaus_enintaan must not exceed the 16 bytes of the local buffer.
int Aseta_Kello(int portti, const unsigned char* kehys, int pituus, int vastaus_enintaan) {
  unsigned char vastaus[16] = {};
  const int n = Kysy(portti, kehys, pituus, 400, vastaus, vastaus_enintaan);
  if (n < 0) return -2;
  if (n < 6 || vastaus[5] != FEIG_TILA_OK) return -1;
  return n;
}

void Kirjaa_Kelloaika(const char* tagi, const unsigned char* aika) {
  char teksti[32];
  // The last part is milliseconds of the minute, hence five digits: 10:30:12345.
  std::snprintf(teksti, sizeof teksti, "%02d:%02d:%05d", aika[0], aika[1], Kaksi_Tavua(aika + 2));
  Kirjoita_Lokiin(tagi, teksti);
}

// A refused frame, one line each in the program log and (with Kelloloki) the
// clock log, with the port's running count of them.
void Kirjaa_Crc_Virhe(Kellolaite& l, const unsigned char* kehys, int pituus) {
  ++l.crc_virheita;
  char teksti[128];
  const int n = std::snprintf(teksti, sizeof teksti, "%s: CRC-virhe, kehys %02X (%d tavua) hylätty, %u. kerta", l.nimi,
                              kehys[4], pituus, l.crc_virheita);
  Kirjoita_Lokiin("FEIG/OBID", teksti);
  // snprintf returns the length the whole text would have had, so a cut line is limited to the 127
  // characters really in the buffer.
  if (Kelloloki(l)) Kirjaa_Rivi_Kellolokiin(teksti, std::min<int>(n, sizeof teksti - 1));
}

}  // namespace

// ---- Frames ---------------------------------------------------------------------------------

std::uint16_t Laske_Feig_Crc(const unsigned char* tavut, int maara) {
  // A 16-bit CRC taken low bit first: start value 0xFFFF, reflected polynomial 0x8408 and no final
  // inversion. A null pointer or a count below 1 returns the start value.
  std::uint16_t crc = 0xFFFF;
  for (int i = 0; tavut && i < maara; ++i) {
    crc ^= tavut[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0x8408) : crc >> 1;
  }
  return crc;
}

bool Feig_Crc_Kelpaa(const unsigned char* kehys, int pituus) {
  // At least one byte must stand before the two CRC bytes.
  if (!kehys || pituus < 3) return false;
  return Laske_Feig_Crc(kehys, pituus - 2) == (kehys[pituus - 2] | (kehys[pituus - 1] << 8));
}

int Tee_Obid_Kellokehys(unsigned char (&kehys)[11], std::int32_t aika) {
  // The second and third bytes are the frame's whole length: 5 header bytes, 4 of time and 2 of
  // CRC make 0x0B.
  const unsigned char alku[] = {FEIG_STX, 0x00, 0x0B, 0xFF, 0x85};
  std::memcpy(kehys, alku, sizeof alku);
  Aika_Kehykseen(kehys + 5, aika);
  Lisaa_Crc(kehys, 11);
  return 11;
}

int Tee_Feig_Kellokehys(unsigned char (&kehys)[16], const SYSTEMTIME& paiva, std::int32_t aika) {
  // 5 header bytes, 5 from the date to byte 9, 4 of time and 2 of CRC make 0x10.
  const unsigned char alku[] = {FEIG_STX, 0x00, 0x10, 0xFF, 0x87};
  std::memcpy(kehys, alku, sizeof alku);
  // The year goes as two bytes, century first: 2024 becomes 20 and 24.
  kehys[5] = static_cast<unsigned char>(paiva.wYear / 100);
  kehys[6] = static_cast<unsigned char>(paiva.wYear % 100);
  kehys[7] = static_cast<unsigned char>(paiva.wMonth);
  kehys[8] = static_cast<unsigned char>(paiva.wDay);
  kehys[9] = 0;
  Aika_Kehykseen(kehys + 10, aika);
  Lisaa_Crc(kehys, 16);
  return 16;
}

// ---- Records --------------------------------------------------------------------------------

int Pura_Feig_Luennat(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                      std::int32_t* ajat, int maksimi, bool tuplat_pois) {
  // loppu is where the CRC starts, and no record may reach past it. The count stands in bytes 6
  // and 7 and the records follow from byte 8.
  const int loppu = pituus - 2;
  if (!kehys || !tunnisteet || !ajat || loppu < 8) return 0;
  Luennat luennat{tunnisteet, ajat};
  const int tietueita = std::min(Kaksi_Tavua(kehys + 6), maksimi);
  int pos = 8;
  for (int r = 0; r < tietueita; ++r) {
    // A record that does not fit ends the parsing, since the start of the next one is then
    // unknown; tags found before it are kept.
    if (pos + 4 > loppu) break;
    // These two bytes say which parts follow, and the parts must be stepped over in this order.
    // Date, time, a 12-byte identifier and one antenna block make a record of 4 + 5 + 4 + 15 + 6 =
    // 34 bytes.
    const unsigned char liput2 = kehys[pos + 2];
    const unsigned char liput3 = kehys[pos + 3];
    int p = pos + 4;
    // No bounds test is needed yet: nothing is read here, and the next part, or the next record,
    // tests p before reading.
    if (liput3 & 0x01) p += 5;  // date
    std::int32_t aika = 0;
    if (liput3 & 0x02) {
      if (p + 4 > loppu) break;
      aika = Lukijan_Aika(kehys + p);
      p += 4;
    }
    const unsigned char* tunniste = nullptr;
    int tunnisteen_pituus = 0;
    int koodaus = 0;
    // An identifier of length 0 is stepped over and gives no passing.
    if (liput3 & 0x04) {
      if (p + 3 > loppu) break;
      const int l = kehys[p + 2];
      if (p + 3 + l > loppu) break;
      if (l >= 1) {
        koodaus = kehys[p + 1];
        tunniste = kehys + p + 3;
        tunnisteen_pituus = l;
      }
      p += 3 + l;
    }
    if (liput2 & 0x02) {
      if (p >= loppu) break;
      // Antenna data is 6 bytes, or 6 times the count byte when bit 2 is set: a count of 2 makes
      // 12 bytes. Statistics are gathered only for a single block.
      const int antennit = (liput2 & 0x04) ? 6 * kehys[p] : 6;
      if (p + antennit > loppu) break;
      if (antennit == 6) Antennitilasto(portti, kehys, pos, p, loppu);
      p += antennit;
    }
    // These four bytes are not used, but they must be stepped over to find the next record.
    if (liput2 & 0x40) {
      if (p + 4 > loppu) break;
      p += 4;
    }
    if (tunniste) {
      const std::int64_t luku = Tunnisteen_Luku(portti, tunniste, tunnisteen_pituus, koodaus);
      // A number of 0 or less is not a passing. A record without a time is added with time 0.
      if (luku > 0) luennat.Lisaa(luku, aika, tuplat_pois);
    }
    pos = p;
  }
  return luennat.maara;
}

// Reads a buffer reply whose records begin with their own length. Byte 6 tells the layout: without
// bit 0 there are no records, and bit 7 moves the two-byte count from offset 7 to 8.
int Pura_Obid_Luennat(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                      std::int32_t* ajat, int maksimi, bool tuplat_pois) {
  const int loppu = pituus - 2;
  if (!kehys || !tunnisteet || !ajat || loppu < 7) return 0;
  const unsigned char liput = kehys[6];
  const int maaran_kohta = (liput & 0x80) ? 8 : 7;
  if (!(liput & 0x01) || maaran_kohta + 2 > loppu) return 0;
  // Bit 5 says the records carry the reader's time; bit 4 (antenna data) is
  // stepped over with the record.
  const bool ajalla = liput & 0x20;
  Luennat luennat{tunnisteet, ajat};
  const int tietueita = std::min(Kaksi_Tavua(kehys + maaran_kohta), maksimi);
  int pos = maaran_kohta + 2;
  for (int r = 0; r < tietueita; ++r) {
    if (pos + 2 > loppu) break;
    const int tietue = Kaksi_Tavua(kehys + pos);
    // The lower limit keeps the length bytes and the identifier length readable, and guarantees
    // that pos moves forward.
    if (tietue < OBID_TUNNISTE || pos + tietue > loppu) break;
    const int l = kehys[pos + OBID_TUNNISTE - 1];
    // An identifier that does not fit its record costs only that record, because the step to the
    // next one uses the record's own length.
    if (l >= 1 && OBID_TUNNISTE + l <= tietue) {
      std::int32_t aika = 0;
      const int aikakohta = OBID_TUNNISTE + l;
      // The time follows the identifier directly: with 8 identifier bytes it is at offset 13 and
      // the record is at least 17 bytes long. A record too short for it gets time 0.
      if (ajalla && aikakohta + 4 <= tietue) aika = Lukijan_Aika(kehys + pos + aikakohta);
      luennat.Lisaa(Tunnisteen_Luku(portti, kehys + pos + OBID_TUNNISTE, l, kehys[pos + OBID_TUNNISTE - 2]), aika,
                    tuplat_pois);
    }
    pos += tietue;
  }
  return luennat.maara;
}

// Here the count is the single byte 6 and records start at byte 7: two bytes, the identifier's
// length, then the identifier. A 12-byte identifier makes a step of 15.
int Pura_Feig_Inventaario(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                          std::int32_t* ajat, int maksimi, bool tuplat_pois) {
  const int loppu = pituus - 2;
  if (!kehys || !tunnisteet || !ajat || loppu < 7) return 0;
  Luennat luennat{tunnisteet, ajat};
  const int tietueita = std::min<int>(kehys[6], maksimi);
  int pos = 7;
  for (int r = 0; r < tietueita; ++r) {
    if (pos + 3 > loppu) break;
    const int l = kehys[pos + 2];
    // The identifier's length is the only guide to the next record, so a wrong one ends the
    // parsing; tags already found are kept.
    if (l < 1 || pos + 3 + l > loppu) break;
    // No reader time in these records: each tag takes the receipt time.
    luennat.Lisaa(Tunnisteen_Luku(portti, kehys + pos + 3, l, kehys[pos + 1]), 0, tuplat_pois);
    pos += 3 + l;
  }
  return luennat.maara;
}

// This and the next two differ only in the parser they pass on. The result is -1 for a bad port or
// a null frame and otherwise 0, even when no tag was found.
int Kasittele_Feig_Inventaario(int portti, const unsigned char* kehys, int pituus) {
  return Pura_Ja_Luovuta(portti, kehys, pituus, Pura_Feig_Inventaario);
}

int Kasittele_Feig_Luennat(int portti, const unsigned char* kehys, int pituus) {
  return Pura_Ja_Luovuta(portti, kehys, pituus, Pura_Feig_Luennat);
}

int Kasittele_Obid_Luennat(int portti, const unsigned char* kehys, int pituus) {
  return Pura_Ja_Luovuta(portti, kehys, pituus, Pura_Obid_Luennat);
}

// ---- Commands -------------------------------------------------------------------------------

int Laheta_Feig_Lukupyynto(int portti) { return Laheta_Kehys(portti, FEIG_LUKUPYYNTO, sizeof FEIG_LUKUPYYNTO); }
int Laheta_Obid_Lukupyynto(int portti) { return Laheta_Kehys(portti, OBID_LUKUPYYNTO, sizeof OBID_LUKUPYYNTO); }
// Returns once the frame is written. The reader's 0x32 reply comes later through the loop, and it
// is what allows the next read request.
int Tyhjenna_Feig_Puskuri(int portti) {
  return Laheta_Kehys(portti, FEIG_TYHJENNA_PUSKURI, sizeof FEIG_TYHJENNA_PUSKURI);
}
// Both reader kinds take the same clear frame.
int Tyhjenna_Obid_Puskuri(int portti) { return Tyhjenna_Feig_Puskuri(portti); }

int Alusta_Feig_Puskuri(int portti) {
  const int n = Laheta_Kehys(portti, FEIG_ALUSTA_PUSKURI, sizeof FEIG_ALUSTA_PUSKURI);
  if (n > 0) {
    unsigned char vastaus[8];
    // The reply is taken off the socket here and its content ignored; the caller gets the result
    // of the send.
    Lue_Lukijan_Vastaus(portti, vastaus, sizeof vastaus);
  }
  return n;
}

// Collects one reply in at most five receive attempts, sleeping 10 ms after each that finds
// nothing. It may return a partial reply, so callers test the length before reading fields; -2
// means that nothing came or the arguments were unusable.
int Lue_Lukijan_Vastaus(int portti, unsigned char* puskuri, int koko) {
  Kellolaite* l = Portti(portti);
  if (!l || l->soketti < 0 || !puskuri || koko < 1) return -2;
  int saatu = 0;
  for (int yritys = 0; yritys < 5; ++yritys) {
    const ssize_t n = ::recv(l->soketti, puskuri + saatu, static_cast<std::size_t>(koko - saatu), MSG_DONTWAIT);
    if (n > 0) {
      saatu += static_cast<int>(n);
      // Until the length field has arrived the target is the whole buffer; after that it is the
      // frame's own length, limited to the buffer.
      const int kehys = saatu >= 3 ? Kaksi_Tavua(puskuri + 1) : koko;
      if (saatu >= std::min(koko, std::max(kehys, 1))) break;
      continue;
    }
    if (n < 0 && (errno == EWOULDBLOCK || errno == EAGAIN)) {
      Sleep(10);
      continue;
    }
    break;
  }
  if (saatu < 1) return -2;
  if (Kelloloki(*l)) Kirjaa_Tavulokiin(puskuri, saatu, true);
  return saatu;
}

// Sets the reader's clock to the race clock; the time sent is logged first, and the result is that
// of Aseta_Kello.
int Aseta_Obid_Kello(int portti) {
  unsigned char kehys[11];
  Tee_Obid_Kellokehys(kehys, Lue_Kisakello('@'));
  Kirjaa_Kelloaika(">>Obid_time", kehys + 5);
  return Aseta_Kello(portti, kehys, sizeof kehys, 8);
}

int Aseta_Feig_Kello(int portti) {
  unsigned char kehys[16];
  const std::int32_t aika = Lue_Kisakello('@');
  Tee_Feig_Kellokehys(kehys, Kisakellon_Paikallisaika(), aika);
  Kirjaa_Kelloaika(">>FEIG_time", kehys + 10);
  return Aseta_Kello(portti, kehys, sizeof kehys, 13);
}

std::int32_t Lue_Obid_Kello(int portti) {
  unsigned char vastaus[12] = {};
  const int n = Kysy(portti, FEIG_LUE_KELLO, sizeof FEIG_LUE_KELLO, 800, vastaus, sizeof vastaus);
  // The time is in bytes 6 to 9, so ten bytes are needed. The result 0 stands for a failure, but
  // it is also what midnight reads as.
  if (n < 10 || vastaus[5] != FEIG_TILA_OK) return 0;
  return Lukijan_Aika(vastaus + 6);
}

std::int32_t Lue_Feig_Kello(int portti) {
  unsigned char vastaus[17] = {};
  const int n = Kysy(portti, FEIG_LUE_KELLO, sizeof FEIG_LUE_KELLO, 800, vastaus, sizeof vastaus);
  // The time stands five bytes later than in the OBID reply, at 11 to 14, which makes 15 the
  // shortest usable reply.
  if (n < 15 || vastaus[5] != FEIG_TILA_OK) return 0;
  return Lukijan_Aika(vastaus + 11);
}

// The result is the length of the reply after a one-second wait, or -2; the reply's status is left
// unread.
int Nollaa_Feig_Lukija(int portti) {
  unsigned char vastaus[8] = {};
  return Kysy(portti, FEIG_NOLLAA, sizeof FEIG_NOLLAA, 1000, vastaus, sizeof vastaus);
}

// Asks for one settings block, its number in byte 5, and waits the port's polling time for the
// reply. The reply is returned raw, with its length or -2 as the result.
int Lue_Feig_Asetus(int portti, int lohko, unsigned char* puskuri, int koko) {
  unsigned char kehys[8] = {FEIG_STX, 0x00, 0x08, 0xFF, 0x80, static_cast<unsigned char>(lohko)};
  Lisaa_Crc(kehys, sizeof kehys);
  const Kellolaite* l = Portti(portti);
  return Kysy(portti, kehys, sizeof kehys, l ? static_cast<DWORD>(std::max(l->Polling, 0)) : 0, puskuri, koko);
}

// ---- Replies and frame collection -------------------------------------------------------------

void Kasittele_Lukijan_Kehys(int portti, const unsigned char* kehys, int pituus, Lukijan_Kysely& kysely) {
  Kellolaite* l = Portti(portti);
  if (!l || !kehys || pituus < KEHYS_VAHINTAAN) return;
  const unsigned char komento = kehys[4];
  // In a frame of minimum length byte 5 already belongs to the CRC, so the status is taken as 0.
  const unsigned char tila = pituus > KEHYS_VAHINTAAN ? kehys[5] : 0;
  if (kysely.feig) {
    switch (komento) {
      case 0xB0:
        if (pituus > 12) Kasittele_Feig_Inventaario(portti, kehys, pituus);
        break;
      case 0x32:
        // The clear is confirmed, so the loop may send its next read request.
        kysely.pyynto_kesken = false;
        break;
      case 0x2B:
        if (tila == FEIG_TILA_EI_DATAA) {
          Lukijan_Tauko(*l, l->TimeOut);
        } else if (tila == FEIG_TILA_YLIVUOTO) {
          // On overflow no record of this reply is taken; the buffer is cleared and the next
          // request need not wait for the clear's reply.
          kysely.pyynto_kesken = false;
          Tyhjenna_Feig_Puskuri(portti);
        } else {
          // The passings are handed on before the clear goes out, because the reader still holds
          // the records until then.
          Kasittele_Feig_Luennat(portti, kehys, pituus);
          Tyhjenna_Feig_Puskuri(portti);
        }
        break;
      default:
        break;
    }
    return;
  }
  if (komento == 0x32) {
    kysely.pyynto_kesken = false;
  } else if (komento == 0x22) {
    if (tila == FEIG_TILA_EI_DATAA) {
      Lukijan_Tauko(*l, l->TimeOut);
    } else if (pituus < 9 || !(kehys[6] & 0x01)) {
      // Too short for a count, or without bit 0 in the flags, the reply has no records to parse;
      // the buffer is cleared all the same.
      Tyhjenna_Obid_Puskuri(portti);
      Lukijan_Tauko(*l, l->TimeOut);
    } else if (tila == FEIG_TILA_OK || tila == FEIG_TILA_YLIVUOTO) {
      // An overflow reply is parsed too: the records it carries are handed on before the clear.
      Kasittele_Obid_Luennat(portti, kehys, pituus);
      Tyhjenna_Obid_Puskuri(portti);
    } else {
      // Any other status alternates the light between red and yellow. No clear is sent.
      Aseta_Laitteen_Merkkivalo(portti, kysely.punainen_vuorossa ? VALO_PUNAINEN : VALO_KELTAINEN);
      kysely.punainen_vuorossa = !kysely.punainen_vuorossa;
      Lukijan_Tauko(*l, l->TimeOut);
    }
  }
}

// Builds frames from a byte stream cut at arbitrary points; the unfinished part stays in the
// port's buffer between calls. A 20-byte frame arriving as 12 and 8 bytes gives 0 from the first
// call and 1 from the second.
int Keraa_Lukijan_Kehykset(int portti, const unsigned char* tavut, int n, Lukijan_Kysely& kysely) {
  Kellolaite* l = Portti(portti);
  if (!l || !tavut || !l->puskuri || l->kapasiteetti < 3) return 0;
  unsigned char* kehys = reinterpret_cast<unsigned char*>(l->puskuri);
  const int kapasiteetti = static_cast<int>(std::min<std::uint32_t>(l->kapasiteetti, FEIG_KEHYS_ENINTAAN));
  int kasiteltyja = 0;
  for (int i = 0; i < n; ++i) {
    int kertynyt = static_cast<int>(l->puskuroitu);
    if (kertynyt == 0) {
      // Outside a frame, bytes are skipped until a start byte.
      if (tavut[i] != FEIG_STX) continue;
      // The frame's time is the race clock at its first byte, not at its last.
      l->sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    }
    kehys[kertynyt++] = tavut[i];
    l->puskuroitu = static_cast<std::uint32_t>(kertynyt);
    if (kertynyt < 3) continue;
    const int pituus = Kaksi_Tavua(kehys + 1);
    // An impossible length drops what was collected, and the search for a start byte goes on from
    // the next byte. The upper limit also keeps the writes inside the buffer.
    if (pituus < KEHYS_VAHINTAAN || pituus > kapasiteetti) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      l->puskuroitu = 0;
      continue;
    }
    if (kertynyt < pituus) continue;
    // The buffer is marked empty before the frame is handled, but its bytes stay intact until the
    // next received byte is stored, so the handlers below can still read them.
    l->puskuroitu = 0;
    if (Kelloloki(*l)) Kirjaa_Tavulokiin(kehys, pituus, true);
    // The CRC is checked only when the port's option asks for it.
    if ((l->LiputB & LAITE_B_SANOMATARKISTUKSET) && !Feig_Crc_Kelpaa(kehys, pituus)) {
      // Dropped: the reader keeps its records until a clear follows a good reply.
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      Kirjaa_Crc_Virhe(*l, kehys, pituus);
      continue;
    }
    Kasittele_Lukijan_Kehys(portti, kehys, pituus, kysely);
    // Refused frames are counted neither here nor in the result.
    ++l->sanomia;
    ++kasiteltyja;
  }
  return kasiteltyja;
}

// ---- Reader threads ---------------------------------------------------------------------------

namespace {

// The request of the next poll; first the pause a monitor may have asked for.
void Pyyda(int portti, Kellolaite& l, Lukijan_Kysely& kysely) {
  int pyydetty = TILA_TAUKOA_PYYDETTY;
  // The exchange succeeds only if the pause is still being asked for, so another state set
  // meanwhile is not overwritten.
  if (l.tila.compare_exchange_strong(pyydetty, TILA_TAUOLLA)) {
    // The pause lasts until the state is changed elsewhere or the stop event is signalled; a
    // negative state then ends the loop.
    while (l.tila == TILA_TAUOLLA) {
      if (!l.lopetus) {
        Sleep(600);
      } else if (WaitForSingleObject(l.lopetus, 600) == WAIT_OBJECT_0) {
        Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
        l.tila = -77;
      }
    }
  }
  // The port may have been stopped during the pause, and then no request goes out.
  if (l.tila <= 0) return;
  if (kysely.feig) Laheta_Feig_Lukupyynto(portti);
  else Laheta_Obid_Lukupyynto(portti);
  // Set even when the send failed; the time-out in the loop clears it and the request is tried
  // again.
  kysely.pyynto_kesken = true;
}

DWORD Lue_Pollaten(void* parametri, bool feig) {
  // The port number is copied out at the start; a null pointer or a number outside the table means
  // port 0.
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  l.tila = FEIG_TILA_ALOITETTU;
  l.crc_virheita = 0;
  // The lower limits are written back to the port itself, so later users of these values see them
  // too.
  if (l.Polling < 100) l.Polling = 100;
  if (l.TimeOut < 1000) l.TimeOut = 1000;
  if (!Kuuntele_Lukijan_Sokettia(l)) return static_cast<DWORD>(-3);
  Talleta_Portin_Asetukset(portti);

  Lukijan_Kysely kysely;
  kysely.feig = feig;
  // The start action runs with the thread's state above 0, so its frames go out.
  if (feig) {
    for (int i = 0; i < 4; ++i) {
      l.tilastoA[i] = 0;
      l.tilastoB[i] = 0;
      l.tilastoC[i] = 0;
    }
    Alusta_Feig_Puskuri(portti);
  } else if (l.LiputB & LAITE_B_ASETAAIKA) {
    Aseta_Obid_Kello(portti);
  }
  int aloitettu = FEIG_TILA_ALOITETTU;
  // Running replaces only the started state: a pause or a stop requested during the start action
  // is kept.
  l.tila.compare_exchange_strong(aloitettu, FEIG_TILA_KAYNNISSA);

  std::vector<unsigned char> saadut(feig ? FEIG_LUKU : OBID_LUKU);
  while (l.tila > 0) {
    // One request at a time: a new one goes out only after the handler or a time-out has cleared
    // the mark.
    if (!kysely.pyynto_kesken) {
      Pyyda(portti, l, kysely);
      if (l.tila <= 0) break;
    }
    WSANETWORKEVENTS tapahtumat{};
    const Lukijan_Herate herate = Odota_Lukijan_Tapahtumaa(portti, l, true, tapahtumat);
    if (herate == Lukijan_Herate::aikakatkaisu) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      // A reply that did not come must not block the polling, so the request is counted as lost.
      kysely.pyynto_kesken = false;
      Lukijan_Tauko(l, l.TimeOut);
      continue;
    }
    if (herate != Lukijan_Herate::tapahtumat) break;
    const long tapahtui = tapahtumat.lNetworkEvents;
    if (tapahtui == 0) continue;
    // With the close, whatever is still pending is read first.
    const bool suljettu = tapahtui & FD_CLOSE;
    if (tapahtui & FD_READ) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      // Normally one receive per event. After a close the loop goes on until the socket is empty
      // or fails, or the state drops to 0 or below.
      do {
        const ssize_t saatu = ::recv(l.soketti, saadut.data(), saadut.size(), MSG_DONTWAIT);
        if (saatu < 0) {
          if (errno == EWOULDBLOCK || errno == EAGAIN) {
            // With nothing to read the thread rests before the next wait, but not after a close,
            // when it is about to end.
            if (!suljettu) Lukijan_Tauko(l, l.TimeOut);
          } else {
            Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
          }
          break;
        }
        if (saatu == 0) {
          if (!suljettu) Lukijan_Tauko(l, l.TimeOut);
          break;
        }
        const char* tavut = reinterpret_cast<const char*>(saadut.data());
        // An open monitor is sent the bytes as received, before frames are sought in them.
        if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, static_cast<int>(saatu), tavut, 0);
        Keraa_Lukijan_Kehykset(portti, saadut.data(), static_cast<int>(saatu), kysely);
      } while (suljettu && l.tila > 0);
    }
    if (suljettu) {
      if (l.LiputA & LAITE_A_NAYTAKAIKKI) Kerro_Yhteyden_Paattymisesta(l);
      // A state of 0 or below ends the loop, here after the last bytes have been handled.
      l.tila = -32;
    }
  }

  // The error code is fetched before the clean-up, whose own calls could change it.
  const DWORD virhe = GetLastError();
  Paata_Verkkolukija(l);
  return virhe;
}

}  // namespace

// Thread entries for the two reader kinds. They return -3 when listening to the socket could not
// be started, otherwise the last error at the loop's end.
DWORD Lue_Feig_saie(void* portti) { return Lue_Pollaten(portti, true); }
DWORD Lue_Obid_saie(void* portti) { return Lue_Pollaten(portti, false); }
