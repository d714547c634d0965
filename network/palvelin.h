// The server role: the listener of [Network] Portti and one receive thread
// per accepted timing PC; the dialog VERKKO_SERVER.
#pragma once
#include <atomic>
#include <cstdint>

#include "network/verkko.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/types.h"

// Controls of VERKKO_SERVER.
constexpr int PALVELIN_NIMI = 1197;
constexpr int PALVELIN_OSOITTEET = 1198;
constexpr int PALVELIN_PORTTI = 1278;
constexpr int PALVELIN_ALOITA = 1173;
constexpr int PALVELIN_PYSAYTA = 1176;
constexpr int PALVELIN_UUDISTA = 1175;
constexpr int PALVELIN_SULJE = 1234;
constexpr int PALVELIN_TALLENNA = 1271;
constexpr int PALVELIN_YHTEYDET = 1220;
constexpr int PALVELIN_LOKI = 1237;
constexpr int PALVELIN_KELLOAIKA = 1236;
constexpr int PALVELIN_KUITTAUS = 1410;
constexpr int PALVELIN_SEURANTA = 1409;
void Rekisteroi_Palvelindialogi();

// The wait of a receive thread (ms) and the number of silent waits after
// which keep-alives go out; tests shorten them (10 s and 30: five minutes).
constexpr int VASTAANOTON_ODOTUS_MS = 10000;
constexpr int VALVONNAN_HILJAISUUS = 30;
extern std::atomic<int> vastaanoton_odotus_ms;
extern std::atomic<int> valvonnan_hiljaisuus;
// The clock of the idle-connection check (ms); tests turn it by hand.
extern std::atomic<DWORD (*)()> joutoajan_kello;

// Whoever writes on the socket of an incoming entry (the receive thread's
// acknowledgements and keep-alives, the greeting, a race sent from the UI
// thread) holds the entry's section, so no two blocks interleave.
extern CRITICAL_SECTION vastaanottoyhteyksien_lukot[VASTAANOTTOYHTEYKSIA];
// One block on the socket of incoming entry indeksi under its section, the
// sequence number wrapped to what a header holds; the result of SendMsgBlock
// (-1 when the entry has no socket).
int Laheta_Vastaanottoyhteydelle(int indeksi, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                                 std::uint8_t kuittaus);

// The listen-stop event: the listener's manual-reset shutdown event, made on
// first use (null when it cannot be made). Setting it ends the listener and
// its receive threads, and a wait for a reader that connects to this PC.
HANDLE Kuuntelun_Lopetus();
// 0 when the listener runs, -1 on failure.
int Kaynnista_Verkkokuuntelija(HWND omistaja);
DWORD Verkkokuuntelija_saie(void* parametrit);
// 0, the accept error, or -2 (table full, peer not allowed, or no thread).
// A connection refused for a full table or the allow-list is accepted and
// closed at once, so it does not stay pending and wake the listener again.
int Hyvaksy_Yhteys(HWND omistaja, SOCKET kuunteleva);
// The receive thread of incoming entry (std::intptr_t) parametri.
DWORD Vastaanotto_saie(void* parametri);
// The checks a message from another timing PC passes before it is applied,
// whatever brought it (a peer's block or a serial link): 0 when it may be
// applied; SAATU_SANOMA_PITUUS when it is empty or more than a block holds;
// SAATU_SANOMA_POISTO for a class deletion from an address (network order)
// not on the allow-list; 0xFFFFFFFF, a link without an address, is on none.
constexpr int SAATU_SANOMA_PITUUS = -1;
constexpr int SAATU_SANOMA_POISTO = -2;
int Tarkista_Saatu_Sanoma(const char* teksti, int pituus, std::uint32_t osoite);
// Reads and dispatches one block of an incoming entry (lahteva 0) or of an
// outgoing link (lahteva 1); 0, -2 when no buffer could be had, or
// VERKKOLOHKO_EPATAHDISSA when the header was no length: the stream is out of
// step and the caller ends the connection.
constexpr int VERKKOLOHKO_EPATAHDISSA = -3;
// A block failed the network key check before any block of the connection
// had passed it, or came without a hash (or with one) against this PC's key
// setting: the peer holds another key or none. Logged with its address; the
// caller ends the connection. A later block that fails (changed on the way,
// or played again) is only dropped and logged: 0; unless this PC's key has
// changed since a block passed, which refuses the peer too.
constexpr int VERKKOLOHKO_TORJUTTU = -4;
int Lue_Verkkolohko(SOCKET soketti, int indeksi, std::uint8_t lahteva);
void Lopeta_Verkkokuuntelu(HWND omistaja, SOCKET kuunteleva, HANDLE tapahtuma);
// Sets the shutdown event and waits (at most raja_ms) for the listener and
// every receive thread to end; true when all ended.
bool Pysayta_Verkkokuuntelu(DWORD raja_ms);
INT_PTR DlgVerkkoServer(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
