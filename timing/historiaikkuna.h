// The timing-history window's list as the line writers see it, and the
// competitor columns of a journal line.
#pragma once
#include "platform/types.h"

// The window's list and the command after which it trims its lines.
constexpr int HISTORIA_LISTA = 1295;
constexpr int HISTORIA_KARSI = 6528;
// The command after which the window makes its font again from [Journal]
// Kirjasinlaji and Korkeus and lays its lines out; with lParam
// HISTORIA_PAIKALLAAN it keeps its present place and size.
constexpr int HISTORIA_UUSI_KIRJASIN = 371;
constexpr LPARAM HISTORIA_PAIKALLAAN = 33;

// Inserts the line at the top of the history window's list with its item
// data ((slot + 1) * 65536 + line kind) and posts the trim command; 0, or -1
// when the window or its list refused the line.
int Lisaa_Historiarivi(const char* rivi, LPARAM tieto);

// Appends "\t<bib>\t<class code>\t<name>" and, with seura, "\t<club>" (fields
// trimmed) to the text; the new length. The text has room for 90 more bytes.
int Lisaa_Kilpailijasarakkeet(int karsina, char* teksti, int seura);
