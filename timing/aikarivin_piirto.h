// Lines of the timing screen: the left part of a time row (number, channel,
// time, mark) and its competitor columns.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

struct Kilpailija;
struct Ruutuaika;

// Room the paint handler gives a line.
constexpr int AIKARIVIN_TEKSTI = 260;

// Writes the row's left part ("%3d:", and for a row holding a time its
// channel, time and mark) and returns its colour index: the mark's code, or
// the channel's for a row without a mark, minus 32; 0 for a row without a
// time and outside 0..95.
int Muotoile_Aikarivin_Alku(const Ruutuaika* rivi, char* teksti);
// The colour index alone, the one the row is painted with.
int Aikarivin_Varin_Indeksi(const Ruutuaika* rivi);
// Draws the row at y from its left part in `teksti`; the length of the left
// part, or -1 when the row's competitor has no record (its left part is
// drawn all the same, the competitor columns not).
int Piirra_Aikarivi(HDC dc, const Ruutuaika* rivi, int y, char* teksti);
// Draws each column's x as a number at its place; the columns drawn.
int Piirra_Aikarivin_Sarakenumerot(HDC dc, int y, char* teksti);
// Reads [Aikarivi]: the newest-first flag (changed only while the time list
// is empty) and the column layout, and orders the columns; 9. A position
// below 19 is told in a message box once for each new content of the section.
int Lue_Aikarivin_Asetukset(HDC dc);
// Orders the shown columns that start inside the client area (`aikaruutu`,
// else the main window's) by their x and rebuilds the display list. The
// order needs no device context; one may be given or not.
void Laske_Aikarivin_Sarakejarjestys(HDC dc);
// The section's values the loader last read; a bad position is told again
// only when they change. Empty: the next bad position is told.
extern std::string aikarivin_luettu_osio;

// The competitor columns of a line, by index in this order of their field
// letters (a letter's code is the column's field number).
constexpr int AIKARIVIN_SARAKKEITA = 9;
inline constexpr char AIKARIVIN_KIRJAIMET[] = "qfbgcahin";
constexpr unsigned char AIKARIVIN_LOPPUMERKKI = 255;

// One column's setting: x in pixels in the main window's client area (in
// characters only while [Aikarivi] is being read), width in characters 1..31.
struct Aikarivisarake {
  std::int16_t paikka;
  std::uint8_t leveys;
  bool piilossa;
};
extern Aikarivisarake aikarivin_sarakkeet[AIKARIVIN_SARAKKEITA];

// The columns shown, left to right; after the last one the letter is
// AIKARIVIN_LOPPUMERKKI.
struct Aikarivin_Nayttosarake {
  unsigned char kirjain;
  std::int32_t x;
  std::uint8_t leveys;
};
extern Aikarivin_Nayttosarake aikarivin_nayttolista[AIKARIVIN_SARAKKEITA + 1];

// The index of the next shown column to the right of x, or -1.
int Seuraava_Aikarivin_Sarake(int x);
// Fills the display list from the display order.
void Rakenna_Aikarivin_Nayttolista();

// What a line shows of its competitor.
enum Aikarivin_Tila : int {
  ARIVI_EI_MITAAN = 0,       // the result cell shows a positive time, no rank
  ARIVI_LOPPUTULOS,          // the time as a result, "%d." with a rank
  ARIVI_ODOTTAA_KAMERAA,     // the result, "FF" for the rank
  ARIVI_VALIAJALLA,          // "split] elapsed", "%d)"
  ARIVI_KIERROKSELLA,        // "lap] elapsed", "%d)"
  ARIVI_SAKKOKIERROKSET,     // "distance=count"
  ARIVI_VALMIS,              // sport family 10 with a result
  ARIVI_KESKEN,              // sport family 10 without one
};
// The state of a line with its time, rank, number (lap; penalty loops done)
// and split number (split point from 1; the penalty loop's distance key).
struct Aikarivin_Tilanne {
  Aikarivin_Tila tila = ARIVI_EI_MITAAN;
  std::int32_t aika = 0;
  int sija = 0;
  int numero = 0;
  int valinumero = 0;
};
// The state of a line of the screen: by the kind of the row's applied time,
// else by the competitor alone.
Aikarivin_Tilanne Aikarivin_Tilanne_Rivilla(const Ruutuaika& rivi, int karsina, const Kilpailija& k);
// The state of a printed line: by the competitor alone (no camera, no sport family 10).
Aikarivin_Tilanne Aikarivin_Tilanne_Tulosteeseen(int karsina, const Kilpailija& k);

// Room of one cell's text.
constexpr int AIKARIVIN_SOLU = 64;
// The text of the column with the letter (outside a..n empty) into `teksti`
// (AIKARIVIN_SOLU bytes); its length, 0 for an empty cell.
int Muotoile_Aikarivin_Solu(char kirjain, char* teksti, const Kilpailija& k, Aikarivin_Tila tila, int sija,
                            std::int32_t aika, int numero, int valinumero);
// The code cell (q) of a row: the row's code text when its first character
// is printable, else unpacked; without a code text the competitor's first
// tag (none: no competitor). Its length.
int Aikarivin_Koodi(char* teksti, const Ruutuaika& rivi, const Kilpailija* k);

// The average character width of the rows' font in pixels; the frame sets it with the font.
extern int merkkileveys;
