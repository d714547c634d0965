// The device ports: a fixed table of 20 port records, each the connection,
// the run-time state its reader thread shares with the user interface, and
// the port's settings (section "Kellolaite_%d", 1..20, of Vantra.ini). The
// settings part has the layout of the device defaults `oletuslaite`, which
// serve events from no port and prepare new connections.
#pragma once
#include <netinet/in.h>

#include <atomic>
#include <cstdint>

#include "devices/laitemallit.h"
#include "platform/types.h"

constexpr int KELLOLAITTEITA = 20;

// Flags A of the settings (INI keys after the names).
constexpr std::uint8_t LAITE_A_NRONKAYTTO = 1u << 0;              // the device's number or ID is used
constexpr std::uint8_t LAITE_A_LUKUAJANKAYTTO = 1u << 1;          // a tag reading's time is the event's time
constexpr std::uint8_t LAITE_A_TUNNISTEAUTOMAATTI = 1u << 2;      // tag times accepted automatically
constexpr std::uint8_t LAITE_A_NROAUTOMAATTI = 1u << 3;           // numbered times accepted automatically
constexpr std::uint8_t LAITE_A_NAYTAKAIKKI = 1u << 4;             // connection changes in message boxes
constexpr std::uint8_t LAITE_A_AUTOVALINAYTTO = 1u << 5;          // automatically recorded splits and laps shown
constexpr std::uint8_t LAITE_A_AUTOMAALINAYTTO = 1u << 6;         // automatically recorded finishes shown
constexpr std::uint8_t LAITE_A_KAYTAVAKIOAIKAKANAVAA = 1u << 7;   // the channel letters instead of the device's codes
// Flags B.
constexpr std::uint8_t LAITE_B_VIESTIKAPULA = 1u << 0;            // defaults only
constexpr std::uint8_t LAITE_B_TUNNISTEAIKAPC = 1u << 1;          // tag times are the PC's race time
constexpr std::uint8_t LAITE_B_SANOMATARKISTUKSET = 1u << 2;      // message checksums checked
constexpr std::uint8_t LAITE_B_NETTOAJAT = 1u << 3;               // net times of Omega and ALGE S4
constexpr std::uint8_t LAITE_B_NAYTAJUOKSEVAAIKA = 1u << 4;       // the running time shown
constexpr std::uint8_t LAITE_B_SOPIMATTOMAT = 1u << 5;            // unsuitable events go by the rules, else thrown away
constexpr std::uint8_t LAITE_B_VIESTINTUNNISTEKIERTO = 1u << 6;   // defaults only
constexpr std::uint8_t LAITE_B_ASETAAIKA = 1u << 7;               // the device set to the race time at opening
// Flags C.
constexpr std::uint8_t LAITE_C_KELLOLOKI = 1u << 0;               // the device log is written
constexpr std::uint8_t LAITE_C_SYNKRONOI = 1u << 1;               // web-service events in time order
constexpr std::uint8_t LAITE_C_AJOKIELTO = 1u << 2;               // the device's events are ignored
constexpr std::uint8_t LAITE_C_PALVELUN_ALOITUS = 1u << 3;        // web-service port marked for starting
constexpr std::uint8_t LAITE_C_URTIME_KYSELY = 1u << 5;           // the uRTime reader is polled for its last tags
constexpr std::uint8_t LAITE_C_FEIBOT_VAIN_EPC = 1u << 6;         // Feibot: tag and start records copied to the monitor

// Sets or clears the bits of a flag word.
void Aseta_Laitelippu(std::uint8_t& liput, std::uint8_t bitti, bool paalla);

// Tag codings (Koodaus_BCD): the file holds 1, 2, 3 or anything else.
constexpr std::uint8_t KOODAUS_ASCII = 0;
constexpr std::uint8_t KOODAUS_BCD = '0';
constexpr std::uint8_t KOODAUS_BINAARI = '4';
constexpr std::uint8_t KOODAUS_EI_MUUTOSTA = 16;

// The settings of a port; the same block holds the device defaults. Times
// are ms (times of day ms after midnight).
struct Laiteasetukset {
  std::int32_t Offset;               // added to every time the device gives
  std::int32_t Eriajat;              // closer reads of one tag are one passing (port key Eriajaksi)
  std::int32_t Suodata_aikaisemmat;  // earliest accepted time of day
  std::int32_t Suodata_myohemmat;    // latest accepted time of day
  std::int32_t TimeOut;              // a reader's wait for data
  std::int32_t Polling;              // pause between polls
  std::int32_t ViimeksiSaatuNro;     // last passing number received
  std::int32_t ViimeksiSaatuAika;    // last event time as the device gave it
  std::int32_t Limit;                // largest device time - message time difference
  std::int32_t Tuplaesto;            // duplicate filter window
  std::int16_t Laitemalli;           // model code
  std::int16_t Kanavasarake;         // 0-based column of the channel character; -1 none
  char openclose;                    // '1': a start-gate time when the gate goes from 0 to 1
  char Lahtoaikakanava;
  char Maaliaikakanava;
  std::int32_t Tunnistinalkupositio;  // 0-based (the file holds it 1-based)
  std::uint8_t Tunnistinpituus;       // 0 = all, at most 14
  std::uint8_t Viestintunnisteosuus;  // defaults only
  char Vakioaikakanava;               // channel of a message without one
  std::uint8_t Tunnistintavut;
  std::uint8_t Tunnistinshift;        // hexadecimal digits a tag number is shifted right
  std::uint8_t Koodaus_BCD;           // KOODAUS_
  std::uint8_t Output_Hex;            // '4': tag numbers written in hexadecimal
  std::uint8_t LiputA;                // LAITE_A_
  std::uint8_t LiputB;                // LAITE_B_
  std::uint8_t LiputC;                // LAITE_C_
};

// A device port: its settings and the run-time part. The reader thread of
// the port writes the run-time fields, the user-interface thread the settings.
struct Kellolaite : Laiteasetukset {
  std::int64_t kelloviite;        // reference of a device that counts its own time; 0 until known
  std::int64_t tilastoA[4];       // counters of the transponder readers
  sockaddr_in osoite;             // the device's address (TCP/UDP and web-service ports)
  // Framed messages since opening: the reader counts them while the
  // user-interface thread lists them.
  std::atomic<std::uint32_t> sanomia;
  std::uint32_t crc_virheita;     // FEIG/OBID frames refused for their CRC since the reader started
  std::int32_t viimeisin_aika;    // the last event that passed the duplicate filter
  std::atomic<std::uint32_t> sanomaaika;  // race clock (ms) at the first byte of the message being framed
  std::uint32_t uusin_palveluaika;        // newest event time taken from a web service or reader poll
  std::uint32_t kapasiteetti;     // bytes of the receive buffer
  std::uint32_t tilastoB[4];
  std::uint32_t nopeus;           // baud rate of the open serial port
  char* puskuri;                  // the receive buffer
  HANDLE sarjaportti;             // INVALID_HANDLE_VALUE when none
  int soketti;                    // -1 when none
  int soketti2;                   // the Sirit command connection; -1 when none
  HANDLE http;
  HANDLE http_yhteys;
  HANDLE saie;                    // the reader thread; INVALID_HANDLE_VALUE after it ended
  HANDLE lopetus;                 // manual-reset event that asks the reader to stop
  HANDLE soketin_tapahtuma;
  // The port's monitor or settings window: set on the UI thread, read by the
  // reader before each post.
  std::atomic<HWND> ikkuna;
  std::int32_t mallirivi;         // row in the model table; -1 none
  std::uint32_t puskuroitu;       // fill of the receive buffer
  std::atomic<std::int32_t> valo;  // indicator-light slot; -1 none
  std::int32_t porttinumero;      // TCP/UDP port, or COM number of a serial port
  std::atomic<std::int32_t> tila;  // below 0 closed or failed, 0 open without a reader, above 0 running
  std::uint32_t pysaytys_tapahtumalla;  // 1: stopping sets the shutdown event, 0: sets the state to 0
  std::int32_t kirjastoyhteys;    // connection of the race|result library port; -1 none
  std::uint32_t tilastoC[4];
  char osoiteteksti[64];          // address as typed or read (host, ':', port)
  char palveluaikaleima[32];      // the last time stamp text of a web service
  char nimi[33];                  // device name
  char asematunnus[12];           // StationAlias of the two web services
  std::uint8_t pariteetti;        // DCB codes of the open serial port
  std::uint8_t databitit;
  std::uint8_t stopbitit;
  std::uint8_t viimeisin_kanava;  // channel of the last event past the duplicate filter
  std::uint8_t yhteysliput;       // YHTEYS_SARJA
  // Serial device path from the section's key `Laitepolku`; empty: the
  // platform's path for the COM number.
  char laitepolku[128];
};
constexpr std::uint8_t YHTEYS_SARJA = 1u << 0;

extern Kellolaite kellolaitteet[KELLOLAITTEITA];
// The device defaults: [Oletus] (loaded with the general settings).
extern Laiteasetukset oletuslaite;

// The serial configuration of the serial port being opened: from the model
// table and the port's `Yhteys` text.
extern Sarjaportin_Parametrit sarjaparametrit;

// Every port zeroed, then state -1, model row -1, no buffer, no handles.
void Nollaa_Kellolaitteet();

// Reads [Kellolaite_(osio + 1)] into the port (its model code must be set)
// and opens it. 0 open; -1 unknown model or unresolved address; -2 not
// started; -3 still not running after 30 s; -4 a serial port without
// `Yhteys`; -5 the serial opener failed.
int Avaa_Portti_Asetuksista(int portti, int osio);
// Writes the port's section [Kellolaite_(portti + 1)]. 0, -1 for a bad index.
int Talleta_Portin_Asetukset(int portti);
// Rewrites all 20 sections and [Network] SerPolling; with lopeta also stops
// the ports. The count of running network ports.
int Talleta_Kaikki_Portit(bool lopeta);
// The model's defaults into the port's settings, or with -1 into the
// device defaults. 0.
int Aseta_Mallin_Oletukset(int malli, int portti);
// The same into any settings block.
void Mallin_Oletukset(int malli, Laiteasetukset& asetukset);
// Prepares a port for a new connection from the defaults. 0, -1 for a bad index.
int Aseta_Portin_Asetukset(int portti, int malli, const char* nimi);
// Tag-coding keys of a reader vendor's section.
void Lue_Koodausasetukset(const char* osio, int mallirivi, Laiteasetukset& asetukset);
void Talleta_Koodausasetukset(const char* osio, const Laiteasetukset& asetukset);
// Fills the list box with the COM ports COM1..COM30 that exist; returns the
// number of items.
int Listaa_Sarjaportit(HWND dialogi, int lista, int valittu);
// The first closed port (state below 0); -1 when all are in use.
int Vapaa_Laitepaikka();
// The first open port (state 0 or more) holding the light slot; -1 none.
int Etsi_Laite_Valopaikalla(int valo);
// One line per open port; the number of lines.
int Listaa_Laiteyhteydet(HWND dialogi, int lista);
// The selected item's data, or the single item's; false when neither.
bool Valittu_Tieto(HWND d, int lista, LRESULT* tieto);
// Port number of an address text "host:port": -1 for a text shorter than 4
// characters, 0 without a first part or with a port past 65535, 10006
// without a port. *osoite = 0.
int Lue_Portti_Osoitteesta(std::uint32_t* osoite, const char* teksti);

// Tag coding from the file's number (1 binary, 2 BCD, 3 ASCII, else no
// change) and back ('0' for no change when written as a character).
std::uint8_t Koodaus_Luvusta(int luku);
int Koodaus_Luvuksi(std::uint8_t koodaus);

// Station alias last chosen in the web-service dialog.
extern char viimeisin_tunnus[12];

void Alusta_CRC16_Taulu();

// The light of a device port: 1 set, 0 when the port is out of range or its lights are off.
int Aseta_Laitteen_Merkkivalo(int portti, int tila);
// The state of a port's light; 0 out of range, -1 when the port holds no light.
int Anna_Laitteen_Merkkivalo(int portti);
