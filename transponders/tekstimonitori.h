// What the text monitors of the Sirit, Trident and uRTime readers share: the
// opening on the monitors' shared controls, commands sent on the port's
// socket with CR LF, lines listed newest first, and the race clock one
// second ahead for setting a reader's clock.
#pragma once
#include <cstdint>
#include <string>

#include "platform/system.h"
#include "platform/types.h"

struct Kellolaite;

// The text cut into lines at CR and LF, each inserted at the top of the list
// (newest first); a line reaching 251 characters is cut there. Empty lines
// are left out. The number of lines added.
int Lisaa_Tekstirivit_Listaan(HWND ikkuna, int lista, const char* teksti, int n);

// Opening: the port kept, caption the device name, with an open socket the
// status yhteys_ok and the address (Sirit adds the command port), else
// ei_yhteytta and "Not OK"; the port's last reader time. The port or null.
Kellolaite* Avaa_Tekstimonitori(HWND dialogi, LPARAM parametri, const char* yhteys_ok, const char* ei_yhteytta,
                                int komentoportti = 0);
// The command box's text and CR LF on the socket; the status line gets virhe
// when not all of it went. True when sent.
bool Laheta_Komentoruutu(HWND dialogi, int ruutu, int soketti, const char* virhe);
// A reader command: its text into the command box and the send button pressed.
void Anna_Komento(HWND dialogi, int ruutu, int painike, const char* komento);
// A line inserted at the top of the list; -1 when the list refuses it.
int Lisaa_Ylimmaksi(HWND ikkuna, int lista, const char* rivi);
// The text of the list's selected line; empty without one.
std::string Valittu_Listarivi(HWND ikkuna, int lista);
// The PC's local time of day in whole seconds plus the race clock's offset
// and one second, within the day; paiva gets the PC's local date and time.
std::int32_t Kisakello_Sekunti_Edella(SYSTEMTIME* paiva);
// Returns when the PC clock's second has changed (at most about a second).
void Odota_Sekunnin_Vaihtumista();
