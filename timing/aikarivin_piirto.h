// Lines of the timing screen: the left part of a time row (number, channel,
// time, mark) and its competitor columns.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Ruutuaika;

// Room the paint handler gives a line.
constexpr int AIKARIVIN_TEKSTI = 260;

// Writes the row's left part ("%3d:", and for a row holding a time its
// channel, time and mark) and returns its colour index: the mark's code, or
// the channel's for a row without a mark, minus 32; 0 for a row without a
// time and outside 0..95.
int Muotoile_Aikarivin_Alku(const Ruutuaika* rivi, char* teksti);
// Draws the row at y from its left part in `teksti`; the length of the left
// part, or -1 when the row's competitor has no record.
int Piirra_Aikarivi(HDC dc, const Ruutuaika* rivi, int y, char* teksti);
// Draws each column's x as a number at its place; the columns drawn.
int Piirra_Aikarivin_Sarakenumerot(HDC dc, int y, char* teksti);
// Reads the column layout of the lines and orders the columns; 9.
int Lue_Aikarivin_Asetukset(HDC dc);
void Laske_Aikarivin_Sarakejarjestys(HDC dc);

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

// The average character width of the rows' font in pixels; the frame sets it with the font.
extern int merkkileveys;
