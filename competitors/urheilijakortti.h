// The athlete card: every stored value of one competitor as a modal property
// sheet of six pages. The card keeps a copy of the record as it was opened,
// collects the numbers of the fields its pages changed and sends them to the
// other PCs in one update when the sheet closes.
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/types.h"
#include "racedata/kilpailija.h"

// ---- The card's state (one card at a time: the sheet is modal) -------------------------
constexpr int KORTIN_SIVUJA = 6;
// Page indexes; the start page a caller asks for.
enum : int {
  KORTTI_NIMI = 0,
  KORTTI_TULOS = 1,
  KORTTI_VALIAJAT = 2,
  KORTTI_KIERROKSET = 3,
  KORTTI_LAJISIVU = 4,  // chosen by the class
  KORTTI_EXTRAT = 5,
};
// kortin_kilpailija when no card is open / after an empty slot was asked for.
constexpr std::uint16_t EI_KORTTIA = 65535;
constexpr std::uint16_t TYHJA_KORTTI = 65534;
// A page's filled flag once its controls hold the record.
constexpr std::uint32_t SIVU_TAYTETTY = 7;
// Field numbers fit in 0..127.
constexpr int KORTIN_KENTTIA = 128;

// The record as it was when the card opened; pages compare their edits with it.
extern Kilpailija kortin_alkutila;
// The stored record that the pages edit.
extern Kilpailija* kortin_tietue;
// The competitor of the open card, or EI_KORTTIA / TYHJA_KORTTI.
extern std::uint16_t kortin_kilpailija;
// The page activated last (0..5), kept from card to card.
extern std::uint32_t kortin_viimeinen_sivu;
// Per page: 0 = fill the controls on the next activation, SIVU_TAYTETTY when filled.
extern std::uint32_t kortin_sivu_taytetty[KORTIN_SIVUJA];
// 0 while a page fills its controls, 1 afterwards: edits mark the sheet changed only then.
extern std::uint8_t kortin_sivu_valmis;
// Bit n (most significant bit of each byte first) = field n was changed on the card.
extern unsigned char kortin_muutokset[KORTIN_KENTTIA / 8];
// A virtual-class membership changed on the card (field 25).
extern std::uint8_t kortin_lisasarjat_muuttui;

// ---- For the pages ------------------------------------------------------------------------
// A page stored field kentta (0..127) into the record.
void Merkitse_Kortin_Muutos(int kentta);
// Non-zero when the card has changed field kentta.
int Kortin_Kentta_Muuttui(int kentta);
// The sheet's caption: the name of the card's record as text, into at least
// KORTIN_OTSIKKO bytes; its length.
constexpr int KORTIN_OTSIKKO = sizeof(Kilpailija::Name) + 1;
int Kortin_Otsikko(char* teksti);
// An edit of the page's control: marks the sheet changed while the page is filled.
void Kortin_Sivu_Muuttui(HWND sivu);

// A page of the card: template, tab title and procedure.
struct Kortin_Sivu {
  const char* malli;
  const char* otsikko;
  DLGPROC proseduuri;
};
// The event page (index 4) by the class's record type and sport.
Kortin_Sivu Kortin_Lajisivu(int sarja);

// A time removed by hand on the card goes back to the timing screen's time list:
// posted to the main window as a received time event on channel 'X' without
// bib, and written to the clock log when that is on. The frame registers the
// sender at start-up; without it nothing is posted.
void Palauta_Aika_Aikalistaan(std::int32_t aika);
using Ajan_Palauttaja = void (*)(HWND ikkuna, char kanava, std::int32_t aika);
void Rekisteroi_Ajan_Palautus(Ajan_Palauttaja lahettaja);

// ---- Opening the card and sending the changes ------------------------------------------
// Opens the card of competitor karsina at page sivu (0..5; other values: the
// page shown last); valinta is not used. -1 index outside the table, -2 an
// empty slot, 0 closed without storing (or a card is already open), 1 stored
// (and the changes sent).
int Avaa_Urheilijakortti(HWND omistaja, int karsina, int sivu, int valinta);
// Compares the copy taken before a change with the stored record and sends
// the fields that differ as one update named by the copy's bib and class
// (while sending is on). The number of changed fields. Neither the change
// counter nor the changed-competitors set is touched.
int Laheta_Kilpailijan_Muutokset(const Kilpailija* vanha, std::uint16_t karsina);
