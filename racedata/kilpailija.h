// The race tables and the competitor record Kilpailija.
//
// A competitor is addressed by its slot (karsina), an index into
// `kilpailijat`; a class by its index 1..n into `sarjat`. The high-water mark
// of the competitor table is the header's `Athletes` (sarjat[0]); slots below
// it hold allocated records, a record with ClassID 0 is deleted and waits for
// reuse.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/system.h"
#include "platform/types.h"
#include "racedata/sarja.h"

struct Aikatietue;     // a time record of the split-time store

// "No time" in time fields.
constexpr std::int32_t EI_AIKAA = 86400001;

#pragma pack(push, 1)
struct Kilpailija {
  std::int32_t Penalty;          // +0   (106) time credit, ms
  std::uint32_t Starttime;       // +4   (103) ms of day; above 86 400 000 = next day
  std::uint32_t Finishtime;      // +8   (104)
  std::int32_t Totaltime;        // +12  (105) time in ms or points x 100; below 1 = none
  std::int32_t Statresult;       // +16  (21)
  std::uint32_t Changes;         // +20  (33) muutoslaskuri at the last change
  float Points;                  // +24  (111)
  float Rankpoints;              // +28  (22)
  float Timepoints;              // +32  (17)
  float Nopeus;                  // +36  speed estimate
  std::uint16_t Pair;            // +40  (118)
  std::uint16_t RaceDays;        // +42  (32)
  std::int16_t ClassID;          // +44  (98) 0 = deleted
  std::int16_t Bib;              // +46  (97)
  std::int16_t Rank;             // +48  (110)
  std::uint16_t Rounds;          // +50  (114)
  std::uint16_t Parts;           // +52  (27)
  std::int16_t Arvontaluku;      // +54  work number of the draw tools
  std::uint16_t Yearofbirth;     // +56  (14)
  std::uint16_t TeamID;          // +58  (107) 0 = none
  char Name[32];                 // +60  (99)
  unsigned char Lisence[8];      // +92  (101) packed
  char Clubname[36];             // +100 (102)
  char Info[36];                 // +136 (30)
  char Course[20];               // +172 (28)
  unsigned char Tag[10];         // +192 (113) packed
  unsigned char Transponder2[10];// +202 (16) packed
  char Fiscode[10];              // +212 (12)
  char Nation[8];                // +222 (1)
  std::uint8_t Gender;           // +230 (15)
  std::uint8_t Lane;             // +231 (117)
  std::uint8_t Drawslot;         // +232 (108) 0..250
  std::uint8_t Legno;            // +233 (100) 0 = a team's own record
  std::uint8_t Monthofbirth;     // +234 (14)
  std::uint8_t Dayofbirth;       // +235 (14)
  std::uint32_t Flags;           // +236 (109) status word, TILA_ bits
  union {                        // +240 sport tail, by the class's record type
    unsigned char Lajiosa[40];
    struct {                     // type 1
      float Fispoints;           // +240 (13)
      float Racepoints;          // +244 (20)
      unsigned char Varattu_L1[32];
    };
    struct {                     // type 2
      unsigned char Varattu_L2a[12];
      std::uint8_t Penalties_got;   // +252 (23)
      std::uint8_t Penalties_done;  // +253 (24)
      unsigned char Varattu_L2b[26];
    };
    struct {                     // type 3
      std::int32_t Aikayksikot;  // +240 result in whole 10-second units
      std::int16_t FirControl;   // +244 (2)
      std::int16_t SecControl;   // +246 (6)
      std::int16_t FirEstimate1; // +248 (3)
      std::int16_t SecEstimate1; // +250 (7)
      std::int16_t FirEstimate2; // +252 (4)
      std::int16_t SecEstimate2; // +254 (8)
      std::int16_t FirEstPoints; // +256 (18)
      std::int16_t SecEstPoints; // +258 (19)
      std::int16_t FirShooting;  // +260 (5)
      std::int16_t SecShooting;  // +262 (9)
      unsigned char Varattu_L3b[16];
    };
    struct {                     // other types, athletics among them
      unsigned char Yritykset[32];  // +240 attempt records
      std::int32_t PersonBest;   // +272 (31)
      unsigned char Varattu_L4[4];
    };
  };
  Aikatietue* Aikatietueet;      // +280 time records (split-time store); no meaning in the race file
};
#pragma pack(pop)

static_assert(sizeof(Kilpailija) == 288);
static_assert(offsetof(Kilpailija, Penalty) == 0);
static_assert(offsetof(Kilpailija, Starttime) == 4);
static_assert(offsetof(Kilpailija, Finishtime) == 8);
static_assert(offsetof(Kilpailija, Totaltime) == 12);
static_assert(offsetof(Kilpailija, Statresult) == 16);
static_assert(offsetof(Kilpailija, Changes) == 20);
static_assert(offsetof(Kilpailija, Points) == 24);
static_assert(offsetof(Kilpailija, Rankpoints) == 28);
static_assert(offsetof(Kilpailija, Timepoints) == 32);
static_assert(offsetof(Kilpailija, Nopeus) == 36);
static_assert(offsetof(Kilpailija, Pair) == 40);
static_assert(offsetof(Kilpailija, RaceDays) == 42);
static_assert(offsetof(Kilpailija, ClassID) == 44);
static_assert(offsetof(Kilpailija, Bib) == 46);
static_assert(offsetof(Kilpailija, Rank) == 48);
static_assert(offsetof(Kilpailija, Rounds) == 50);
static_assert(offsetof(Kilpailija, Parts) == 52);
static_assert(offsetof(Kilpailija, Arvontaluku) == 54);
static_assert(offsetof(Kilpailija, Yearofbirth) == 56);
static_assert(offsetof(Kilpailija, TeamID) == 58);
static_assert(offsetof(Kilpailija, Name) == 60);
static_assert(offsetof(Kilpailija, Lisence) == 92);
static_assert(offsetof(Kilpailija, Clubname) == 100);
static_assert(offsetof(Kilpailija, Info) == 136);
static_assert(offsetof(Kilpailija, Course) == 172);
static_assert(offsetof(Kilpailija, Tag) == 192);
static_assert(offsetof(Kilpailija, Transponder2) == 202);
static_assert(offsetof(Kilpailija, Fiscode) == 212);
static_assert(offsetof(Kilpailija, Nation) == 222);
static_assert(offsetof(Kilpailija, Gender) == 230);
static_assert(offsetof(Kilpailija, Lane) == 231);
static_assert(offsetof(Kilpailija, Drawslot) == 232);
static_assert(offsetof(Kilpailija, Legno) == 233);
static_assert(offsetof(Kilpailija, Monthofbirth) == 234);
static_assert(offsetof(Kilpailija, Dayofbirth) == 235);
static_assert(offsetof(Kilpailija, Flags) == 236);
static_assert(offsetof(Kilpailija, Lajiosa) == 240);
static_assert(offsetof(Kilpailija, Fispoints) == 240);
static_assert(offsetof(Kilpailija, Racepoints) == 244);
static_assert(offsetof(Kilpailija, Penalties_got) == 252);
static_assert(offsetof(Kilpailija, Penalties_done) == 253);
static_assert(offsetof(Kilpailija, Aikayksikot) == 240);
static_assert(offsetof(Kilpailija, FirControl) == 244);
static_assert(offsetof(Kilpailija, SecControl) == 246);
static_assert(offsetof(Kilpailija, FirEstimate1) == 248);
static_assert(offsetof(Kilpailija, SecEstimate1) == 250);
static_assert(offsetof(Kilpailija, FirEstimate2) == 252);
static_assert(offsetof(Kilpailija, SecEstimate2) == 254);
static_assert(offsetof(Kilpailija, FirEstPoints) == 256);
static_assert(offsetof(Kilpailija, SecEstPoints) == 258);
static_assert(offsetof(Kilpailija, FirShooting) == 260);
static_assert(offsetof(Kilpailija, SecShooting) == 262);
static_assert(offsetof(Kilpailija, Yritykset) == 240);
static_assert(offsetof(Kilpailija, PersonBest) == 272);
static_assert(offsetof(Kilpailija, Aikatietueet) == 280);
static_assert(offsetof(Kilpailija, Aikatietueet) == 280);

// Status word bits (Flags).
enum : std::uint32_t {
  TILA_EI_LOPPUTULOSTA = 1u << 0,        // "Ei lopputulosta"
  TILA_LAP = 1u << 1,                    // "LAP Varvattu"
  TILA_CSP = 1u << 2,                    // "CSP Suoritus keskeytetty"
  TILA_RAL = 1u << 3,                    // "RAL Sijoitettu viimeiseksi"
  TILA_DNF = 1u << 4,                    // "DNF Keskeyttänyt"
  TILA_DSQ = 1u << 5,                    // "DSQ Hylätty"
  TILA_DNS = 1u << 6,                    // "DNS Poisjäänyt"
  TILA_NPS = 1u << 7,                    // "NPS Ei lähtölupaa"
  TILA_YHTEISLAHTO = 1u << 8,            // "Mukana yhteislähdössä"
  TILA_SIJOITUS_PAKOTETTU = 1u << 9,     // "Sijoitus pakotettu"
  TILA_JALKI_ILMOITTAUTUNUT = 1u << 10,  // "Jälki-ilmoittautunut"
  TILA_RASTITARKISTUS = 1u << 11,        // "Rastitarkistus tehty"
  TILA_ULKOPUOLINEN = 1u << 12,          // "Ulkopuolinen"
  TILA_TODELLINEN_LAHTOAIKA = 1u << 13,  // "Todellinen lähtöaika"
  TILA_KOMMENTTI = 1u << 14,             // "On kommentti"
  TILA_FIS_PISTEET = 1u << 15,           // "FIS-pisteet laskettu"
  TILA_MERKITTY = 1u << 16,              // marked on the point accumulation line
  TILA_TOISTO_MAALIN_JALKEEN = 1u << 17, // a tag read again after the finish
  TILA_ODOTTAA_MAALIKAMERAA = 1u << 18,  // "Odottaa maalikameraa"
  TILA_OMA_HAJONTA = 1u << 19,           // "Oma hajonta"
  TILA_FIS_TARKISTUS = 1u << 20,         // "FIS-tarkistus tehty"
  TILA_YRITYKSET_TAYNNA = 1u << 21,      // "Yritykset täynnä"
  TILA_EI_SPORTTIID = 1u << 22,          // "Ei oikea SporttiID"
  TILA_DISTANSSIPISTEET = 1u << 23,      // "Distanssipisteet"
  TILA_SPRINTIN_PISTEET = 1u << 24,      // "Sprintin pisteet"
  TILA_ERILLINEN_OSUUSAIKA = 1u << 25,   // "Erillinen osuusaika"
  TILA_ALUSTAVA_VIESTITULOS = 1u << 26,  // a relay team's result from its last leg while an earlier one is open
};

// ---- The race tables ---------------------------------------------------------
extern Sarja* sarjat;                         // MaximiSarjat records; record 0 = KisaOtsikko
extern Kilpailija** kilpailijat;              // Maximi record pointers
extern std::int32_t Maximi;                   // competitor capacity
// Frees the member sets of the virtual classes (sized for the table as it
// was); caller holds `tietolukko` or is the only user of the tables.
void Vapauta_Jasenjoukot();
// Competitor slots are signed 16-bit numbers in records and messages.
constexpr int KARSINOITA_ENINTAAN = 32767;
extern std::int32_t MaximiSarjat;             // class capacity including record 0
extern std::int16_t poistettuja;              // deleted slots below the high-water mark
extern std::uint32_t muutoslaskuri;           // raised by every change of race data
// Raised by every change of a competitor's start, finish, status or time
// records, also where the change counter is not: what a list run has taken
// of the times is stale when it moved. Read by the online-list writer too.
extern std::atomic<std::uint32_t> aikojen_muutokset;
inline void Ajat_Muuttuivat() { aikojen_muutokset.fetch_add(1, std::memory_order_relaxed); }
extern unsigned char* muutetut_kilpailijat;   // (Maximi + 15) / 8 bytes, one bit per slot
extern unsigned char* muutetut_sarjat;        // (MaximiSarjat + 15) / 8 bytes, one bit per class
extern CRITICAL_SECTION tietolukko;           // guards allocating and freeing the tables
// The draw group that a record-less draw-group field shows (0..250).
extern int nykyinen_arvontaryhma;

// Most class records there can be, header included.
constexpr int SARJOJA_ENINTAAN = 1254;

// Makes the data lock ready; start-up calls it before the tables are
// allocated. Later calls do nothing, so a holder never loses the lock.
void Alusta_Tietolukko();

// Allocates zeroed tables for maximi competitors and maximiSarjatAsetus
// classes (the [Oletus] values; one more record for the header, at most
// SARJOJA_ENINTAAN in all). Any earlier tables are freed first. 0 or -1.
int Varaa_Kisataulut(int maximi, int maximiSarjatAsetus);
// Frees the tables and the records.
void Vapauta_Kisataulut();

// ---- Competitor records ---------------------------------------------------------
// A free slot (a deleted one first), or -1 when the table is full or memory runs out.
std::int16_t Varaa_Kilpailijapaikka();
// Resets one record in place; 0.
int Tyhjenna_Kilpailija(Kilpailija* kilpailija);
// Adds a competitor to the class; the slot or -1.
std::int16_t Lisaa_Kilpailija(int sarja, int numero, const char* nimi, int seuraava_vapaa_numero);
// The class's new competitor count; -1 bad slot, -3 on the timing screen, -4 declined.
int Poista_Kilpailija(int karsina, int hiljaa, int laheta);
// Recomputes the class's bib range and start span under `tietolukko`;
// returns its competitor count.
int Paivita_Sarjan_Numeroalue(int sarja);
// Clears the team id in every record in use that carries it.
void Vapauta_Joukkueen_Jasenet(int joukkue);
// Status letters H, K, P, U, or a hexadecimal status word; 0.
int Lue_Kilpailijan_Tila_Tekstista(Kilpailija* kilpailija, const char* teksti);
// Items "A=%08X", "B=%08X", "C=" 16 hex digits; 0, or -1 for a malformed item.
int Lue_Sarjan_Liput_Tekstista(int sarja, const char* teksti);

// ---- Bibs and pair numbers (class 0 = all classes) ----------------------------------
int Pienin_Numero(int sarja, int ohitettava_karsina);
int Anna_Suurin_Numero(int sarja);
int Anna_Pienin_Parinumero(int sarja);
int Anna_Suurin_Parinumero(int sarja);
int Loytyyko_Numero(int sarja, int numero);
// Shows the record's draw group (or nykyinen_arvontaryhma when none) in control 640.
void Nayta_Arvontaryhma(const Kilpailija* kilpailija, HWND dialogi);

// The high-water mark of the competitor table.
inline int Kilpailijoita_Varattu() { return sarjat != nullptr ? sarjat[0].Athletes : 0; }
// n, the number of class records (free slots among them); 0 without tables.
inline int Sarjojen_Maara() { return sarjat != nullptr ? sarjat[0].Cluniqid : 0; }
// The index is a record of the class table (0, the header, included).
bool Sarja_Kelpaa(int sarja);
// A class 1..n inside the table with a display order (Seqno >= 1).
bool Sarja_Kaytossa(int sarja);
// The record is in use in a class that is not limited ("Rajattu sarja").
bool Rajaamaton_Luokka(const Kilpailija& kilpailija);
// The record of a slot below the high-water mark, or null.
Kilpailija* Kilpailija_Paikassa(int karsina);
// The record of a slot in use in a valid class, or null.
Kilpailija* Kaytossa_Oleva_Kilpailija(int karsina);
// A stored field of the competitor changed: raises the change counter and
// marks the slot in the changed-competitors set.
void Merkitse_Kilpailija_Muutetuksi(int karsina);
