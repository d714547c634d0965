// The race|result Ubidium decoder through its client library: loading the
// library from [raceresult] DLL_PATH, the library connection of a port, the
// passing reader thread and what the decoder's monitor UBIDIUM asks of the
// library.
#pragma once
#include <cstdint>

#include "devices/ubidium_kirjasto/ubidium_kirjasto.h"
#include "platform/system.h"
#include "platform/types.h"

constexpr int UBIDIUM_MALLI = 485;

// [raceresult] DLL_PATH (at most 259 characters); true when it is long
// enough (10 characters) to count as defined.
bool Lue_Ubidium_Polku(char (&polku)[MAX_PATH]);
// 1 when the client library can be used, else 0: a [raceresult] DLL_PATH
// shorter than 10 characters, or a library that does not load or lacks an
// entry point, is told in a box owned by the window (no box without one).
int Tarkista_Ubidium_Kirjasto(HWND omistaja, int lista);
// 0 when the library is loaded with all its entry points (also when it was
// before); else the 1-based position of the first missing entry point (the
// library is let go), or the system's error code when the file does not load
// (its text added to the window's list).
int Lataa_Ubidium_Kirjasto(HWND omistaja, int lista, const char* polku);
// Lets the library go. Every connection must have been ended and its reader
// have ended first.
void Vapauta_Ubidium_Kirjasto();
bool Ubidium_Kirjasto_Ladattu();
// Opens a library connection to the port's address: the connection index
// (0 or more); -1 the client was refused, -2 the passing stream was refused.
int Avaa_Ubidium_Yhteys(int portti);
// Ends the port's library connection: the reader waiting for a passing gets
// the end record. The library's result, or -1 without a connection; the
// port's connection is -1 afterwards.
int Lopeta_Ubidium_Kuuntelu(int portti);
// The port's reader thread; the parameter points to the port index. Passings
// of kind 1 become tag events; the monitor gets each record posted
// (WM_PORTIN_TAVUT) and, when the reader ends, WM_UBIDIUM_LOPPU.
DWORD Lue_Ubidium_Ohituksia_saie(void* portti);
constexpr UINT WM_UBIDIUM_LOPPU = WM_APP + 170;

// The time of day (ms) of a read time: local seconds modulo a day, plus the
// milliseconds of the nanoseconds; always within the day, whatever the
// decoder's fields hold.
std::int32_t Ubidium_Vuorokaudenaika(std::int64_t sekunnit, std::int32_t siirto, std::int32_t nanot);

// What the monitor asks of the library; -1 when it is not loaded.
int Ubidium_Paina_Nappainta(int yhteys, int nappain);
// The result of SetTime with the time record of the moment (seconds since
// 1970 UTC).
int Ubidium_Aseta_Aika(int yhteys, std::int64_t hetki);
// A passing into the monitor's fields and list.
void Nayta_Ubidium_Ohitus(HWND monitori, const Ubidium_Ohitus& ohitus);
// The decoder's settings read, set and read again, the answers as lines of
// the window's list. 0.
int Ubidium_Asetukset(int portti, HWND ikkuna, int lista);

// The monitor UBIDIUM (template in resources/ubidium_dialogi.cpp, procedure
// DlgUbidium in devices/mallimonitorit.cpp) and its controls.
void Rekisteroi_Ubidium_Dialogi();
constexpr int UBIDIUM_TILA = 4800;           // the status line
constexpr int UBIDIUM_LISTA = 4801;
constexpr int UBIDIUM_TUNNIT = 4802;         // "Time of PC": hour, minute, second
constexpr int UBIDIUM_MINUUTIT = 4803;
constexpr int UBIDIUM_SEKUNNIT = 4804;
constexpr int UBIDIUM_IP = 4805;             // "IP-address"
constexpr int UBIDIUM_IP_PORTTI = 4806;
constexpr int UBIDIUM_CONNECT = 4807;        // "Connect": no function
constexpr int UBIDIUM_LISTEN = 4808;         // "&Listen": no function
constexpr int UBIDIUM_START_KEY = 4809;      // "&Start Key"
constexpr int UBIDIUM_SET_TIME = 4810;       // "&Set Time"
constexpr int UBIDIUM_GET_SETTINGS = 4811;   // "&Get Settings"
constexpr int UBIDIUM_STOP = 4812;           // "&Stop"
constexpr int UBIDIUM_CLEAR = 4813;          // "Clear"
constexpr int UBIDIUM_EXIT = 4814;           // "Exit"
constexpr int UBIDIUM_PASSING_ID = 4815;
constexpr int UBIDIUM_TRANSPONDER_ID = 4816;
constexpr int UBIDIUM_NO_FILE = 4817;
constexpr int UBIDIUM_NO_NO = 4818;
constexpr int UBIDIUM_DEVICE_ID = 4819;
constexpr int UBIDIUM_DEVICE_NAME = 4820;
constexpr int UBIDIUM_SOURCE_INPUT = 4821;
constexpr int UBIDIUM_SOURCE_NO = 4822;
// "Times": the row "Read" and the row "Received", each Seconds, Offset, msec, Utc.
constexpr int UBIDIUM_READ_SECONDS = 4823;
constexpr int UBIDIUM_READ_OFFSET = 4824;
constexpr int UBIDIUM_READ_MSEC = 4825;
constexpr int UBIDIUM_READ_UTC = 4826;
constexpr int UBIDIUM_RECEIVED_SECONDS = 4827;
constexpr int UBIDIUM_RECEIVED_OFFSET = 4828;
constexpr int UBIDIUM_RECEIVED_MSEC = 4829;
constexpr int UBIDIUM_RECEIVED_UTC = 4830;
constexpr int UBIDIUM_HITS = 4831;
constexpr int UBIDIUM_RSSI = 4832;
constexpr int UBIDIUM_LATITUDE = 4833;
constexpr int UBIDIUM_LONGITUDE = 4834;
// "Passing Active Data"
constexpr int UBIDIUM_LOOP = 4835;
constexpr int UBIDIUM_LOOP_ID = 4836;
constexpr int UBIDIUM_ACTIVE_CHANNEL = 4837;
constexpr int UBIDIUM_FLAGS = 4838;
// "Passing Passive Data": its box, then the battery data
constexpr int UBIDIUM_PASSIVE = 4839;
constexpr int UBIDIUM_WAKEUP = 4840;
constexpr int UBIDIUM_BATTERY = 4841;
constexpr int UBIDIUM_TEMPERATURE = 4842;
// A monitor command posted to itself: the next check of a "&Stop" wait.
constexpr int UBIDIUM_ODOTUS = 4843;
