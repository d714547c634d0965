// Comments of classes, competitors and the competition, kept in the race
// settings file (`asetustiedosto`): one INI section per commented object,
// keys "1".."n" holding the lines in order.
//
// Section names: a class's code text ("H21"), a competitor's class code text,
// a hyphen and its bib ("H21-123"), the competition's race id (record 0's
// code). The records only carry the flag that a section exists: class flag
// word A bit 24 (SARJA_A_KOMMENTTI), competitor status bit 14 (TILA_KOMMENTTI).
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/sarja.h"

struct Rivimalli;

// The output of the list printers: an output file's handle, or this for the print sink.
constexpr int TULOSTIN = -1;

// Field numbers of the comment text in record messages and transfers.
constexpr int KENTTA_KILPAILIJAN_KOMMENTTI = 26;  // `Notes`
constexpr int KENTTA_SARJA_A_KOMMENTTI = 94;       // `Comments`

// ---- The text as a field value: lines each ended by CR LF ------------------------------
// Store a text: empty lines vanish, at most 30 lines; no line clears the flag
// and the section. Return the number of lines stored.
int Tallenna_Sarjan_Kommentti(int sarja, const char* teksti);
int Aseta_Kilpailijan_Kommentti(int kilpailija, const char* teksti);
// Read the text into puskuri (koko bytes, cut there); the length. 0 without the flag.
int Lue_Sarjan_Kommentti(char* puskuri, int sarja, int koko);
int Lue_Kilpailijan_Kommentti(char* puskuri, int kilpailija, int koko);

// ---- Printed and text lists ------------------------------------------------------------
// A comment block: with a competitor its header line, then the lines, then an
// empty line; "Varoitusteksti puuttuu" when the section has no keys. The
// number of comment lines.
int Kirjoita_Kommentti(int tuloste, const char* osio, int kilpailija);
// The same once the key list (NUL-separated, ended by a second NUL) is known.
int Kirjoita_Kommentin_Rivit(int tuloste, const char* avaimet, const char* osio, int kilpailija);
// After a competitor's line: 1 when its comment waits for the warnings block
// at the end of the class, 0 when it was written here.
int Kirjoita_Kilpailijan_Kommentti(int tuloste, int kilpailija);
// The warnings block of a class: heading and every commented competitor of
// the list (at most maara, ended by a negative or unused slot). The number of blocks.
int Kirjoita_Varoitukset(int tuloste, int maara, const int* kilpailijat_listassa);

// ---- HTML class tables -----------------------------------------------------------------
// The comment text is written with & < > " escaped.
int Kirjoita_Varoitukset_Html(int tiedosto, int maara, const int* kilpailijat_listassa, const Rivimalli* malli,
                              int sarakkeita);
// The lines of the comment section, & < > " ' escaped, each with CR LF;
// "Varoitusteksti puuttuu" when the section has no keys. The number of lines.
int Kirjoita_Kommentti_Html(int tiedosto, const char* osio);
// Two rows of the competitor's comment; 1 when written, 0 without a comment.
int Kirjoita_Kommenttirivi_Html(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita,
                                int pariteetti);

// ---- Moving sections after a code, class or bib change ---------------------------------
// After a class's code changed from vanha_koodi (text or an 8-byte code field):
// moves the class's section and its commented competitors' sections; with
// sarja -1 (an empty class deleted) only removes the old section. The number
// of lines moved.
int Siirra_Sarjan_Kommentit(int sarja, const char* vanha_koodi);
// Moves a competitor's comment section (named by class code and bib) from the
// old class and bib to its current key; with uusi_sarja -1 it only removes the
// old section. Returns the number of lines moved.
int Siirra_Kilpailijan_Kommentti(int uusi_sarja, int kilpailija, int vanha_sarja, int vanha_numero);

// ---- The comment dialog OUNASVAARA ------------------------------------------------------
// Loads the section into the control, lines joined by CR LF, at most 4094
// characters; a missing section empties it. The length loaded.
int Lataa_Kommentti_Kenttaan(HWND dialogi, int kentta, const char* osio, const char* polku);
// Adds the row "%4d " bib, name, club with the competitor as item data; the
// row length plus one, or -1 when the list refuses it.
int Lisaa_Kommenttilistan_Rivi(int kilpailija, HWND dialogi, int lista);
// The dialog's switch "Muutos hyväksytään automaattisesti": off when the
// program starts, kept from one opening of the dialog to the next, not saved.
extern bool kommenttien_automaattihyvaksynta;
// Parameter 0: choose a class or competitor; class in the low word and 0xFFFF
// in the high word: that class; class and competitor: that competitor.
INT_PTR DlgOunasvaara(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the dialog templates of the comments.
void Rekisteroi_Kommenttidialogit();

// Control ids of OUNASVAARA.
enum : int {
  OUNAS_LISTA = 122,
  OUNAS_SARJA = 201,
  OUNAS_VALMIS = 223,
  OUNAS_HYVAKSY = 1374,
  OUNAS_KOMMENTTI = 1377,
  OUNAS_AUTOMAATTI = 1665,
};
