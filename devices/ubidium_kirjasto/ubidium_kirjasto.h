// Our own library in place of the race|result decoder's client library
// "libTimingClient", which exists for Windows only. It offers the 15 entry
// points the program calls, with the records and results the program relies
// on; the program loads it at run time from [raceresult] DLL_PATH
// (devices/ubidium.cpp) and never links against it.
//
// Wire protocol between this library and the decoder, over TCP. Every
// message is a frame: a kind byte, the payload length (u32, little-endian)
// and the payload. A frame longer than UBIDIUM_KEHYS_ENINTAAN, or of a kind
// with a fixed length that it does not have, breaks the connection.
//   'G' PC to decoder, on the passing connection: start and end reference
//       (two u32); answered with 'R'
//   'P' decoder to PC, on the passing connection: one passing record
//       (sizeof(Ubidium_Ohitus) bytes)
//   'K' PC to decoder: key code (i32); answered with 'R'
//   'T' PC to decoder: a time record (sizeof(Ubidium_Aika)); answered with 'R'
//   'Q' PC to decoder: a key list (sizeof(Ubidium_Avaimet)); answered with 'S'
//   'W' PC to decoder: setting entries (sizeof(Ubidium_Asetuslista)); answered with 'S'
//   'R' decoder to PC: the result (i32)
//   'S' decoder to PC: setting entries (sizeof(Ubidium_Asetuslista))
// CreateUbidiumClient opens the command connection, OpenPassingStream the
// passing connection, both to the same address.
#pragma once
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One record of the passing stream. The fields the program reads; the rest
// of the record is the decoder's.
struct Ubidium_Ohitus {
  std::uint32_t loppu;             // UBIDIUM_LOPPU: no more passings will come
  std::uint32_t laji;              // UBIDIUM_TRANSPONDERI: a transponder passing
  char varattu1[264];
  std::int64_t ohitus_id;
  std::uint32_t tiedostonro;       // "No.File"
  std::uint32_t nro;               // "No.no"
  char laite_id[64];
  char laitenimi[128];
  char lahde[128];                 // source input
  std::uint32_t lahdenro;
  char transponderi[64];           // the tag code, NUL-ended as the decoder sends it
  std::uint32_t passiivilaji;      // 0 battery data, 1 order ID, 2 none
  std::uint32_t heratyksia;       // wake-up counter
  std::uint32_t paristo;
  std::int32_t lampotila;
  std::uint32_t tilaus_id;
  std::int64_t luettu_utc;
  std::int64_t luettu_s;
  std::int32_t luettu_ns;
  std::int32_t luettu_siirto;      // seconds added to get local time
  std::int64_t saatu_utc;
  std::int64_t saatu_s;
  std::int32_t saatu_ns;
  std::int32_t saatu_siirto;
  std::uint32_t osumia;
  std::int32_t rssi;
  double leveys;
  double pituus;
  char varattu2[8];
  std::uint32_t aktiivilaji;       // 0 active, 1 passive, 2 marker
  std::int32_t silmukka;
  std::uint32_t silmukka_id;
  std::uint32_t aktiivikanava;
  std::uint32_t liput;
  std::uint32_t merkki_silmukka_id;
  std::uint32_t merkkikanava;
  std::uint8_t sijainti;           // non-zero: latitude and longitude are valid
  char varattu3[20];
};

constexpr int UBIDIUM_AVAIMIA = 128;
constexpr int UBIDIUM_AVAIMEN_PITUUS = 256;

// The keys asked for; keys not asked for are empty.
struct Ubidium_Avaimet {
  char avain[UBIDIUM_AVAIMIA][UBIDIUM_AVAIMEN_PITUUS];
};

struct Ubidium_Asetus {
  char avain[UBIDIUM_AVAIMEN_PITUUS];  // empty: no entry
  std::uint32_t tyyppi;                // UBIDIUM_ARVO_
  std::int32_t kokonaisluku;
  char teksti[256];
  std::uint8_t totuus;
  std::int64_t kesto_s;
  std::uint32_t kesto_ns;
};

struct Ubidium_Asetuslista {
  Ubidium_Asetus asetus[UBIDIUM_AVAIMIA];
};

// The moment given to SetTime.
struct Ubidium_Aika {
  std::uint32_t yksi;     // 1
  std::uint32_t nolla;    // 0
  std::int64_t hetki;     // seconds since 1970-01-01 00:00:00 UTC
  std::int64_t hetki2;    // the same
  std::uint32_t alaosa;   // its low 32 bits
  std::uint32_t nolla2;   // 0
};
#pragma pack(pop)

static_assert(sizeof(Ubidium_Ohitus) == 825);
static_assert(offsetof(Ubidium_Ohitus, laji) == 4);
static_assert(offsetof(Ubidium_Ohitus, ohitus_id) == 272);
static_assert(offsetof(Ubidium_Ohitus, tiedostonro) == 280);
static_assert(offsetof(Ubidium_Ohitus, nro) == 284);
static_assert(offsetof(Ubidium_Ohitus, laite_id) == 288);
static_assert(offsetof(Ubidium_Ohitus, laitenimi) == 352);
static_assert(offsetof(Ubidium_Ohitus, lahde) == 480);
static_assert(offsetof(Ubidium_Ohitus, lahdenro) == 608);
static_assert(offsetof(Ubidium_Ohitus, transponderi) == 612);
static_assert(offsetof(Ubidium_Ohitus, passiivilaji) == 676);
static_assert(offsetof(Ubidium_Ohitus, heratyksia) == 680);
static_assert(offsetof(Ubidium_Ohitus, paristo) == 684);
static_assert(offsetof(Ubidium_Ohitus, lampotila) == 688);
static_assert(offsetof(Ubidium_Ohitus, tilaus_id) == 692);
static_assert(offsetof(Ubidium_Ohitus, luettu_utc) == 696);
static_assert(offsetof(Ubidium_Ohitus, luettu_s) == 704);
static_assert(offsetof(Ubidium_Ohitus, luettu_ns) == 712);
static_assert(offsetof(Ubidium_Ohitus, luettu_siirto) == 716);
static_assert(offsetof(Ubidium_Ohitus, saatu_utc) == 720);
static_assert(offsetof(Ubidium_Ohitus, saatu_s) == 728);
static_assert(offsetof(Ubidium_Ohitus, saatu_ns) == 736);
static_assert(offsetof(Ubidium_Ohitus, saatu_siirto) == 740);
static_assert(offsetof(Ubidium_Ohitus, osumia) == 744);
static_assert(offsetof(Ubidium_Ohitus, rssi) == 748);
static_assert(offsetof(Ubidium_Ohitus, leveys) == 752);
static_assert(offsetof(Ubidium_Ohitus, pituus) == 760);
static_assert(offsetof(Ubidium_Ohitus, aktiivilaji) == 776);
static_assert(offsetof(Ubidium_Ohitus, silmukka) == 780);
static_assert(offsetof(Ubidium_Ohitus, silmukka_id) == 784);
static_assert(offsetof(Ubidium_Ohitus, aktiivikanava) == 788);
static_assert(offsetof(Ubidium_Ohitus, liput) == 792);
static_assert(offsetof(Ubidium_Ohitus, merkki_silmukka_id) == 796);
static_assert(offsetof(Ubidium_Ohitus, merkkikanava) == 800);
static_assert(offsetof(Ubidium_Ohitus, sijainti) == 804);
static_assert(sizeof(Ubidium_Avaimet) == 32768);
static_assert(sizeof(Ubidium_Asetus) == 533);
static_assert(offsetof(Ubidium_Asetus, tyyppi) == 256);
static_assert(offsetof(Ubidium_Asetus, kokonaisluku) == 260);
static_assert(offsetof(Ubidium_Asetus, teksti) == 264);
static_assert(offsetof(Ubidium_Asetus, totuus) == 520);
static_assert(offsetof(Ubidium_Asetus, kesto_s) == 521);
static_assert(offsetof(Ubidium_Asetus, kesto_ns) == 529);
static_assert(sizeof(Ubidium_Asetuslista) == 68224);
static_assert(sizeof(Ubidium_Aika) == 32);
static_assert(offsetof(Ubidium_Aika, hetki) == 8);
static_assert(offsetof(Ubidium_Aika, hetki2) == 16);
static_assert(offsetof(Ubidium_Aika, alaosa) == 24);
static_assert(offsetof(Ubidium_Aika, nolla2) == 28);

constexpr std::uint32_t UBIDIUM_LOPPU = 0xFFFFFFFFu;
constexpr std::uint32_t UBIDIUM_TRANSPONDERI = 1;
constexpr std::uint32_t UBIDIUM_ARVO_KOKONAISLUKU = 2;
constexpr std::uint32_t UBIDIUM_ARVO_TEKSTI = 3;
constexpr std::uint32_t UBIDIUM_ARVO_TOTUUS = 4;
constexpr std::uint32_t UBIDIUM_ARVO_KESTO = 5;
constexpr std::uint32_t UBIDIUM_KEHYS_ENINTAAN = sizeof(Ubidium_Asetuslista);

extern "C" {
// "a.b.c.d:port": the client index (0 or more), negative on failure. A
// deleted client's index does not name a later client of the same slot.
int CreateUbidiumClient(const char* osoite);
// The result of closing the client; afterwards ReadPassingStream returns the
// end record, also to a thread waiting in it.
int DeleteUbidiumClient(int asiakas);
int OpenPassingStream(int asiakas);
// Present for the program's check; the status stream is not offered (-1).
int OpenStatusStream(int asiakas);
int NewCmdGetPassings();
int Set_CmdGetPassings_Start_Start_Ref(int komento, int viite);
int Set_CmdGetPassings_End_End_Ref(int komento, int viite);
int NewPassingRequest();
int Set_PassingRequest_Cmd_Get(int pyynto, int komento);
int SendViaPassingStream(int asiakas, int pyynto);
// Waits for the next passing; the end record when none will come.
Ubidium_Ohitus ReadPassingStream(int asiakas);
Ubidium_Asetuslista GetSettings(int asiakas, Ubidium_Avaimet avaimet);
Ubidium_Asetuslista SetSettings(int asiakas, Ubidium_Asetuslista asetukset);
int SetTime(int asiakas, Ubidium_Aika aika);
int PressKey(int asiakas, int nappain);
}

// The types the program calls them by.
using Ubidium_CreateUbidiumClient = int (*)(const char*);
using Ubidium_DeleteUbidiumClient = int (*)(int);
using Ubidium_OpenPassingStream = int (*)(int);
using Ubidium_OpenStatusStream = int (*)(int);
using Ubidium_NewCmdGetPassings = int (*)();
using Ubidium_Set_CmdGetPassings_Ref = int (*)(int, int);
using Ubidium_NewPassingRequest = int (*)();
using Ubidium_Set_PassingRequest_Cmd_Get = int (*)(int, int);
using Ubidium_SendViaPassingStream = int (*)(int, int);
using Ubidium_ReadPassingStream = Ubidium_Ohitus (*)(int);
using Ubidium_GetSettings = Ubidium_Asetuslista (*)(int, Ubidium_Avaimet);
using Ubidium_SetSettings = Ubidium_Asetuslista (*)(int, Ubidium_Asetuslista);
using Ubidium_SetTime = int (*)(int, Ubidium_Aika);
using Ubidium_PressKey = int (*)(int, int);
