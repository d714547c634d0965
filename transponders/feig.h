// The FEIG LRU4000 and OBID i-scan readers over TCP: binary frames with a
// CRC-16, the requests the system sends, the replies' tag records unpacked
// into passings for the tag intake, the reader-clock commands, and the
// frame collection of the two polling reader threads (Lue_Feig_saie and
// Lue_Obid_saie, declared in transponders/lukijasaikeet.h).
//
// Frame: STX 0x02, total length (2 bytes, big-endian, STX to the last CRC
// byte), address (0xFF from us), command, in replies a status byte, data,
// CRC-16 low byte first.
#pragma once
#include <atomic>
#include <cstdint>

#include "devices/kellolaitteet.h"
#include "platform/system.h"
#include "platform/types.h"

constexpr unsigned char FEIG_STX = 0x02;
// Reply statuses told apart.
constexpr unsigned char FEIG_TILA_OK = 0x00;
constexpr unsigned char FEIG_TILA_KOHINAA = 0x84;    // RF-Warning, too noisy
constexpr unsigned char FEIG_TILA_EI_DATAA = 0x92;   // No valid data
constexpr unsigned char FEIG_TILA_YLIVUOTO = 0x93;   // Data Buffer Overflow
constexpr unsigned char FEIG_TILA_LISAA = 0x94;      // More Data
// The largest frame the threads collect (the port's receive buffer).
constexpr int FEIG_KEHYS_ENINTAAN = 4096;

// Constant request frames.
inline constexpr unsigned char FEIG_ALUSTA_PUSKURI[7] = {0x02, 0x00, 0x07, 0xFF, 0x33, 0xDD, 0x56};
inline constexpr unsigned char FEIG_LUKUPYYNTO[10] = {0x02, 0x00, 0x0A, 0xFF, 0x2B, 0x00, 0xFF, 0xFF, 0x49, 0x14};
inline constexpr unsigned char OBID_LUKUPYYNTO[9] = {0x02, 0x00, 0x09, 0xFF, 0x22, 0x00, 0xFF, 0x79, 0x69};
inline constexpr unsigned char FEIG_TYHJENNA_PUSKURI[7] = {0x02, 0x00, 0x07, 0xFF, 0x32, 0x54, 0x47};
inline constexpr unsigned char FEIG_LUE_KELLO[7] = {0x02, 0x00, 0x07, 0xFF, 0x86, 0xFB, 0xB4};
inline constexpr unsigned char FEIG_NOLLAA[7] = {0x02, 0x00, 0x07, 0xFF, 0x63, 0x58, 0x04};

// CRC-16/MCRF4XX (reflected polynomial 0x8408, start 0xFFFF, no final XOR)
// of the bytes; a count below 1 gives 0xFFFF.
std::uint16_t Laske_Feig_Crc(const unsigned char* tavut, int maara);
// True when the frame's last two bytes are the CRC of the bytes before them.
bool Feig_Crc_Kelpaa(const unsigned char* kehys, int pituus);

// Clock frames from the time of day (ms): OBID 0x85 (hour, minute, ms of
// the minute), Feig 0x87 with the date before it (century, year, month
// 1..12, day, 0). The frame's length.
int Tee_Obid_Kellokehys(unsigned char (&kehys)[11], std::int32_t aika);
int Tee_Feig_Kellokehys(unsigned char (&kehys)[16], const SYSTEMTIME& paiva, std::int32_t aika);

// Per port, set from the OBID monitor: the Feig reads update the port's
// antenna statistics (antennas 1..4: reads in tilastoB, last signal in
// tilastoC, sum of signals in tilastoA).
extern std::atomic<bool> keraa_antennitiedot[KELLOLAITTEITA];

// Passings of a reply: the tag numbers and the reader times (ms of day, 0
// when the record has none). Every record must lie within the frame's
// `pituus` bytes (CRC excluded); unpacking ends at the first that does not
// (a read-buffer record whose identifier overruns its own length is stepped
// over). A tag comes as TR-TYPE, IDDT (the reader's coding indication, used
// when the port keeps the reader's coding), length L and L identifier bytes.
// At most `maksimi` records are looked at; with tuplat_pois a number
// already taken from this reply is skipped. The number of passings.
// Read-data reply (0x2B); only numbers above 0 are taken. Antenna
// statistics of the port (not of -1) when it collects them.
int Pura_Feig_Luennat(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                      std::int32_t* ajat, int maksimi, bool tuplat_pois);
// Read-buffer reply (0x22): data-flag bit 0 identifiers, bit 5 a reader time
// after the identifier, bit 7 one more flag byte.
int Pura_Obid_Luennat(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                      std::int32_t* ajat, int maksimi, bool tuplat_pois);
// Inventory reply (0xB0): byte 6 the number of records; no reader times.
int Pura_Feig_Inventaario(int portti, const unsigned char* kehys, int pituus, std::int64_t* tunnisteet,
                          std::int32_t* ajat, int maksimi, bool tuplat_pois);

// Every passing of the reply to the tag intake with the port's fixed
// channel: the reader time plus Offset, or the frame's receipt time
// (sanomaaika) without Offset when the record has no time or the port uses
// PC time for tags. -1 for a port outside the table, else 0.
int Kasittele_Feig_Inventaario(int portti, const unsigned char* kehys, int pituus);
int Kasittele_Feig_Luennat(int portti, const unsigned char* kehys, int pituus);
int Kasittele_Obid_Luennat(int portti, const unsigned char* kehys, int pituus);

// Constant frames to the port's socket, only while its state is above 0:
// the count sent; 0 not sent; -1 a failed or short send (light 1). Written
// to the byte log with Kelloloki.
int Laheta_Feig_Lukupyynto(int portti);
int Laheta_Obid_Lukupyynto(int portti);
int Tyhjenna_Feig_Puskuri(int portti);
int Tyhjenna_Obid_Puskuri(int portti);
// The buffer clear 0x33, then its 8-byte reply read.
int Alusta_Feig_Puskuri(int portti);

// A reply from the port's socket into the buffer, at most `koko` bytes and
// not past the frame its first bytes announce; up to 5 attempts, 10 ms apart
// while nothing is there. Byte log with Kelloloki. The count, or -2.
int Lue_Lukijan_Vastaus(int portti, unsigned char* puskuri, int koko);
// The reader's clock to the race clock (OBID 0x85; Feig 0x87 with the PC's
// date): the reply's byte count, -1 when its status is not 0, -2 without one.
int Aseta_Obid_Kello(int portti);
int Aseta_Feig_Kello(int portti);
// The reader's time (0x86) in ms of day; 0 on any failure.
std::int32_t Lue_Obid_Kello(int portti);
// The Feig's time from its longer 0x86 reply (the time in bytes 11-14); 0 on
// any failure or a reply too short to hold it.
std::int32_t Lue_Feig_Kello(int portti);
// The reset 0x63, then up to 8 bytes of its reply read after 1000 ms: the
// bytes read, or -2.
int Nollaa_Feig_Lukija(int portti);
// Configuration block (0x80) into the buffer: the bytes read or -2.
int Lue_Feig_Asetus(int portti, int lohko, unsigned char* puskuri, int koko);

// What one reader thread knows between replies.
struct Lukijan_Kysely {
  bool feig = true;             // Feig LRU4000, else OBID i-scan
  bool pyynto_kesken = false;   // a poll is out and its reply awaited
  bool punainen_vuorossa = false;  // OBID error replies blink 3 and 1 by turns
};
// One complete frame, by its command byte.
void Kasittele_Lukijan_Kehys(int portti, const unsigned char* kehys, int pituus, Lukijan_Kysely& kysely);
// Received bytes collected into frames in the port's buffer (puskuroitu
// holds a frame begun in an earlier block). Bytes outside a frame are
// skipped until an STX; a frame announcing fewer than 7 bytes or more than
// the buffer holds is dropped with light 1. A complete frame goes to the byte
// log with Kelloloki; with Sanomatarkistukset one whose CRC is wrong is
// dropped with light 1. Each frame handled counts in sanomia. The number of
// frames handled.
int Keraa_Lukijan_Kehykset(int portti, const unsigned char* tavut, int n, Lukijan_Kysely& kysely);
