// The network between timing PCs: the connection tables, the [Network]
// settings and the start-up services.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "network/lohkot.h"
#include "platform/socket.h"
#include "platform/types.h"
#include "racedata/sallitut.h"
#include "racedata/tietuemuutokset.h"

constexpr int LAHETYSYHTEYKSIA = 12;
constexpr int VASTAANOTTOYHTEYKSIA = 12;
constexpr int TAGILAHETTAJIA = 8;

// An outgoing link to another timing PC.
struct Lahetysyhteys {
  HWND omistaja = nullptr;  // owner of the link's message boxes
  std::atomic<SOCKET> soketti{INVALID_SOCKET};
  std::uint32_t osoite = 0;  // IPv4, network order
  // -1: not opened at start-up; else the blocks sent, the next sequence number.
  std::int32_t lohkolaskuri = -1;
  std::uint16_t portti = 0;  // 0: a free entry
  char nimi[64] = {};        // from the peer's "<alive>"
  std::uint32_t vain_omat = 0;  // non-zero: messages received from peers are not forwarded
  // Sends on the link and its counter are taken under this lock, so no two
  // blocks interleave on the socket whatever thread sends.
  std::mutex lukko;
  // Taking the socket out of soketti and shutting down a send in progress
  // (without lukko, which the send holds) are done under this lock, so a
  // shutdown never reaches a number already closed and given to another.
  std::mutex katkaisulukko;
  // The key check of the connection (reset as it opens).
  Lohkotodennus todennus;
};

// An incoming connection (and a tag sender, in the same layout).
struct Vastaanottoyhteys {
  std::atomic<std::uint32_t> osoite{0xFFFFFFFFu};  // IPv4, network order; -1 none
  HWND omistaja = nullptr;
  std::atomic<HANDLE> saie{INVALID_HANDLE_VALUE};  // -1: the entry is free
  std::atomic<SOCKET> soketti{INVALID_SOCKET};
  std::atomic<std::uint32_t> sanomia{0};    // blocks received; sequence of the keep-alives
  std::atomic<std::uint32_t> valvontoja{0};  // keep-alives since the peer's last event
  std::uint32_t lukijalaji = 0;  // tag senders: 1580 Impinj, 1581 CPR50, 0
  std::atomic<std::uint16_t> kaynnissa{0};  // set by the entry's thread once it runs
  char nimi[64] = {};
  std::uint8_t kanava = 0;  // tag senders: the time channel
  std::uint8_t kello = 0;   // tag senders: stamp reports with the competition clock
  // The key check of the connection (reset as it is accepted).
  Lohkotodennus todennus{'P'};
};

extern Lahetysyhteys lahetysyhteydet[LAHETYSYHTEYKSIA];
// Ends a send in progress on the link (shutdown); the socket stays for its
// closer. Any thread.
void Katkaise_Lahetys(Lahetysyhteys& y);
// Takes the socket out of the link for closing (INVALID_SOCKET when none).
SOCKET Irrota_Soketti(Lahetysyhteys& y);
extern Vastaanottoyhteys vastaanottoyhteydet[VASTAANOTTOYHTEYKSIA];
extern Vastaanottoyhteys tagilahettajat[TAGILAHETTAJIA];

// One past the highest outgoing entry configured or open; -1 until
// Alusta_Verkko has found a configured link. Read by reader threads.
extern std::atomic<int> lahetysyhteyksia;
// Incoming entries in use.
extern std::atomic<int> vastaanottoyhteyksia;
// This PC's host name, sent in "<alive>".
extern char oma_nimi[64];

// Parameter block of a listener thread.
struct Kuuntelija {
  HWND omistaja = nullptr;
  std::atomic<std::uint16_t> portti{0};
  std::atomic<std::int16_t> kaynnissa{0};  // 10 running; other non-zero: failed to start
  std::atomic<HANDLE> saie{INVALID_HANDLE_VALUE};  // -1 not running
  std::atomic<std::uint32_t> osoite{0};  // the address listened on, network order; 0 all
  HANDLE lopetus = nullptr;  // manual-reset shutdown event, created once
};
extern Kuuntelija kuuntelija;
extern Kuuntelija tagikuuntelija;

// yhteys_auki, tietueiden_jako and kuulutuskopio are in racedata/tietuemuutokset.h.
// Winsock has been started.
extern bool verkko_alustettu;

// [Network] settings.
struct Verkkoasetukset {
  int Portti = 1440;
  int Loki = 0;
  int Vastaanottoloki = 0;
  int Kuittaus = 0;
  int Jatko = 0;
  int Tapahtumat = 1;
  bool Kysely = true;  // the computer listing of the client dialog
  int Seuranta = 1;
  int TagPortti = 20001;
  int Aika = 1;
  // The listener's address (dotted); empty: every address of this PC.
  std::string Kuunteluosoite;
  // Incoming connections from one address at most; a host that opens more
  // cannot fill the table for the others.
  int Yhteyksia_Osoitteesta = 2;
  // An incoming connection that has sent nothing (not even a keep-alive) for
  // this many seconds is closed; 0 never. Never by default: a sending PC does
  // not answer our keep-alives, so a quiet hour between heats would drop a
  // real peer (a box, a gap, a reconnect) in the middle of a race.
  int Joutoaika = 0;
};
extern Verkkoasetukset verkkoasetukset;

// The network key is kept protected in [Network] like the other stored
// passwords (Lue_Verkkoavain and Tallenna_Verkkoavain of
// racedata/salasanat.h); Alusta_Verkko puts the stored key in force. A key
// that cannot be read is not taken as none: a key no peer holds is set, so
// every peer is refused (and logged) until the stored key is mended.

// The key field of the network dialogs. Nothing of the key is put back in
// it: with a key in force it holds a stand-in, so an untouched field keeps
// the key and an emptied one removes it. Muuttui on the field's EN_CHANGE;
// Tallenna stores an edited field and puts the stored key in force (0, or
// Tallenna_Verkkoavain's result below 0: the key in force is left as it was).
constexpr int VERKKOAVAIN_KENTTA = 1412;
void Nayta_Verkkoavaimen_Kentta(HWND dialogi, int kentta);
void Verkkoavaimen_Kentta_Muuttui();
int Tallenna_Verkkoavaimen_Kentta(HWND dialogi, int kentta);

// Starts networking once and reads [Network] (the tag senders, the outgoing
// links, the allow-list). While no outgoing link is configured
// (lahetysyhteyksia -1) every call reads the settings again. True when
// networking is usable.
bool Alusta_Verkko();
// How many times networking was started in this process (at most once).
int Verkon_Kaynnistyksia();
// 0 outgoing links, 9 tag senders, other values the listener only.
void Tallenna_Verkkoasetukset(int tila);
// Empties the three tables and the allow-list (start-up). 12.
int Nollaa_Verkkotaulut();
// Writes the Send_IP_%d text of the entry into teksti (at least 64 bytes); 1 when the link is open.
int Kuvaa_Lahetysyhteys(int indeksi, char* teksti);
// Adds a row per configured outgoing entry to the list box (item data: the
// own-changes-only flag in the high word, the index in the low word). One
// past the highest open entry, 0 when none is open.
int Listaa_Lahetysyhteydet(HWND dialogi, int lista);
// yhteys_auki from the outgoing links (record sharing on with it), and
// [Network] kysely written from the listing switch. yhteys_auki.
int Paivita_Yhteystila();
// Empties the list box and adds this PC's IPv4 addresses. 0, or the
// resolver's error code (the list then stays empty).
int Listaa_Omat_Osoitteet(HWND dialogi, int lista, int portti);
struct Tagiasetus {
  char kanava;
  std::uint8_t kello;  // 3: stamp reports with the competition clock
};
// Parses a tag sender's text, or [Network] Tag_IP_%d (n = indeksi + 1) when
// the text is null: "address :channel, Yes|No, C|I". 0; -1 no value, -2
// shorter than 4 characters, -3 no ':', -4 no ',' after it, -5 invalid
// address. *laji gets the kind character ('C', 'I', other, or 0 when none).
int Lue_Tagilahettaja(int indeksi, std::uint32_t* osoite, const char* teksti, Tagiasetus* asetus, char* laji);

// The allow-list of peers ([Network] Sallitut, addresses or host names
// separated by ',' or ';' or blanks; when the key is empty, the hosts of the
// configured Send_IP_%d entries). Read by Alusta_Verkko and renewed when the
// outgoing links are saved. True when the address (network order) may
// connect: on the key's list when the key names hosts (a key whose hosts are
// all unknown lets nobody in); without it a configured link's host or an
// address on one of this PC's own networks. Any thread.
bool Sallittu_Vastapuoli(std::uint32_t osoite);
// Without a Sallitut key the outgoing links' hosts and the networks of this
// PC's interfaces are let in: the networks as text ("127.0.0.0/8"), empty
// when the key is in force.
std::string Avoimet_Aliverkot();
// True only when a list is in force and the address is on it.
bool Listattu_Vastapuoli(std::uint32_t osoite);
// Jasenna_Sallitut, Sallittu_Listalla and Lue_Sallitut_Avain are in racedata/sallitut.h.

// Placeholders of roles not built yet (tag listener, cloud relay program,
// race-file transfer).
int Kaynnista_Tagikuuntelija(HWND ikkuna);
LRESULT MsgPilvariIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
LRESULT MsgAnnaKisa(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
