// Reader threads of the device ports and the receive dispatcher that frames
// each model's byte stream, with the small I/O routines the protocols share.
// Reader threads touch no window, race data or time list directly: windows
// get posted messages, message boxes go through frame/saieilmoitus.h.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

struct Kellolaite;
struct WSANETWORKEVENTS;

// To a port's window with each received block: wParam channel << 16 | count,
// lParam a heap copy (malloc) of the bytes with a NUL after them, freed by
// the window with free().
constexpr UINT WM_PORTIN_TAVUT = WM_APP + 132;

// Thread procedures; the parameter points to the port index (copied first).
// The TCP reader waits on the port's shutdown and socket events; the serial
// reader ends on the shutdown event or a state of 0 or less.
DWORD Lue_TCP_Porttia_saie(void* portti);
DWORD Lue_Sarjaporttia_saie(void* portti);
// The end of a TCP reader thread: its socket event, socket, light, window
// (sent WM_CLOSE) and buffer let go, the thread handle cleared; a state not
// yet negative becomes -77.
void Paata_Verkkolukija(Kellolaite& l);
// FD_READ and FD_CLOSE of the port's socket on its socket event; on failure
// the error box "WSAEventSelectRead|Close", the socket closed, state -3 and
// false.
bool Kuuntele_Lukijan_Sokettia(Kellolaite& l);
// One wait of a TCP reader thread on its shutdown and socket events, at most
// TimeOut ms. Shutdown: light 1, state -77. A failed wait (light 1) or event
// read (the error box "WSAEnumNetworkEvents"), or an event other than
// FD_READ/FD_CLOSE: state minus the error; with kirjaa_virheet the two
// failures also go to the program log under "WSAEnumNetworkEvents". With
// `tapahtumat` the socket's events (none is possible).
enum class Lukijan_Herate { aikakatkaisu, lopetus, virhe, tapahtumat };
Lukijan_Herate Odota_Lukijan_Tapahtumaa(int portti, Kellolaite& l, bool kirjaa_virheet, WSANETWORKEVENTS& saadut);
// The loop of a TCP reader sent everything unasked, while the state is
// positive: a time-out turns the light yellow; data turns it green and each
// receive (at most koko bytes) goes to kasittele; with the close whatever is
// still pending is read first, the close is told when the port reports
// connection changes, and the state becomes minus its error (0 for an
// orderly close). A failed wait or shutdown ends it as
// Odota_Lukijan_Tapahtumaa says.
void Lue_Lukijan_Lohkot(int portti, Kellolaite& l, char* puskuri, int koko,
                        const std::function<void(const char* tavut, int n)>& kasittele);
// "<name> lopetti, IP=<address>, tapahtumia <messages>" to the operator.
void Kerro_Yhteyden_Paattymisesta(const Kellolaite& l);
// True for a serial handle that is open (neither null nor INVALID_HANDLE_VALUE).
bool Sarjakahva(HANDLE h);
// A reader's own step of its state: a state set to 0 or less from outside
// (a stop) stays.
void Siirry_Lukijan_Tilaan(Kellolaite& l, int uusi);
// A pause that the port's shutdown event cuts short.
void Lukijan_Tauko(const Kellolaite& l, std::int32_t ms);
// The port's or the device defaults' run ban is on: its events are dropped.
bool Ajokielto(const Kellolaite& l);
// A received block: dropped under a run ban (the port's or the defaults'),
// otherwise light 2, a copy to the port's window and the dispatcher below
// (taytto its fill).
void Kasittele_Saadut(int portti, Kellolaite& l, const char* tavut, int n, std::uint16_t& taytto);
// Frames the bytes by the port's model from the fill left by the previous
// call; the new fill. Models framed by their own readers keep the fill.
std::uint16_t Kasittele_Laitteen_Tavut(int portti, const char* tavut, int n, std::uint16_t taytto);
// Posts a copy of the bytes to the port's window. 0, or -1 without a window, without memory
// (or when the post fails).
int Laheta_Portin_Ikkunaan(int portti, int n, const char* tavut, int kanava);
// The bytes written to the port's serial handle or socket; -1 when it has
// neither; after a failed WriteFile its error code negated.
int Kirjoita_Porttiin(int portti, const char* tavut, int n);
// Written to the first open serial port of the model; 0 when there is none.
int Kirjoita_Mallin_Porttiin(const char* tavut, int n, int malli);
// One framed reply from the port into teksti (NUL-ended, at most maksimi
// bytes with the NUL): its length; 0 when none is framed yet or the port has
// no handle; a negative result leaves the text empty.
int Lue_Portista(int portti, char* teksti, int maksimi);
// Reads the serial port until a reply is framed or a read brings nothing:
// the reply's length, 0 while none is whole (the part is kept for the next
// call).
int Lue_Lahtokellon_Vastaus(int portti, int maksimi);
// One wait of at most 500 ms on the port's socket: the reply's length, 0, or
// -1 (wait failed), -2 (shutdown), -3 (events unreadable).
int Lue_Soketti_Tapahtumalla(int portti, int maksimi, int* valmis);
// Reply framing of the start clocks (453, 454 until ENQ or ACK, which are
// kept, or CR; 456 until CR, LF skipped): the new fill; *valmis 1 with a
// whole reply, which then stands NUL-ended in the port's buffer.
int Kehysta_Lahtokellon_Vastaus(int portti, const char* tavut, int n, int taytto, int* valmis);
// Waits at most the time for the socket, then receives at most 256 bytes:
// the count, 0 on time-out, or minus the socket error.
int Lue_Soketti_Aikarajalla(int soketti, int maksimi, char* tavut, long mikrosekunnit);
// Splits length-prefixed tag records (HuTag). A record whose length byte
// claims more than the bytes left ends the block unread (program log,
// "HuTag"). 0.
int Kasittele_HuTag_Tunnisteet(int portti, const unsigned char* tavut, int n, int jatkuu);
// Lists length-prefixed tag records as numbers in a list box; the position
// reached (a record cut short is not listed: its position).
int Listaa_Tunnistetietueet(HWND dialogi, int lista, int n, const unsigned char* tietueet, int maksimi, int shift,
                            int koodaus, int eka_numero, int numeroita);
// A non-empty tag to the tag intake with the port's default channel (the
// defaults' for port -1). 0.
int Vastaanota_Tunniste_Portin_Kanavalla(int kayttamaton, const char* tunniste, std::int32_t aika, int portti);

// What parsers that are not built yet were given, in order of arrival (the
// newest 1000 are kept).
struct Rakentamaton_Sanoma {
  std::string kasittelija;
  int portti;
  std::string tavut;
};
void Kirjaa_Rakentamaton_Sanoma(const char* kasittelija, int portti, const void* tavut, int pituus);
// The message in the port's buffer: pituus bytes, or with -1 the length the
// dispatcher noted (the port's bytes buffered).
void Kirjaa_Rakentamaton_Sanoma(const char* kasittelija, int portti, int pituus);
std::vector<Rakentamaton_Sanoma> Rakentamattomat_Sanomat();
void Tyhjenna_Rakentamattomat_Sanomat();
