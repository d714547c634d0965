// Fonts made by name for the program's windows, framing a control, redrawing
// a list row, and measuring the column positions of a line layout.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct LOGFONT;
struct Rivimalli;

// What Luo_Vaihtuvavali_Kirjasin gives when no font could be made.
inline const HFONT KIRJASIN_VIRHE = reinterpret_cast<HFONT>(static_cast<std::intptr_t>(-1));

// A variable-pitch font of the modern family; the face is taken as given.
HFONT Luo_Vaihtuvavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji);
// The system font chooser on screen fonts, started from the record (its
// character set made ANSI; size*10 tenths or 12 points) or, without one, from
// the face (Courier New unless the name is longer than 5 characters), height
// (16) and weight given. On confirming, the chosen font; the face name (a
// buffer of LF_FACESIZE characters) and the record's height are written back,
// the weight as 700 or 400 when the chooser tells bold or regular. Any output
// may be null. Null when the operator cancels.
HFONT Valitse_Kirjasin(LOGFONT* kirjasin, int* koko, int* paksuus, char* kirjasinlaji);
// The system colour chooser, fully opened on the initial colour; its custom
// colours are the initial one and the program's colour settings, each once.
// The chosen colour, or the initial one when the operator cancels.
COLORREF Valitse_Vari(HWND omistaja, COLORREF alkuvari);

// A visible progress bar across the window's bottom edge, as high as a
// horizontal scroll bar; range 0 to n, step 1.
HWND Luo_Edistymispalkki(HWND ikkuna, int askelia);

// A fixed-pitch font; the face is taken as given. Null on failure.
HFONT Luo_Tasavali_Kirjasin(int korkeus, int leveys, int paksuus, const char* kirjasinlaji);

// A rectangle along the control's outline on the dialog, in a solid pen of the colour and width.
void Piirra_Kontrollin_Kehys(HWND dialogi, int tunnus, COLORREF vari, int paksuus);
// Redraws one row of a list view at once.
void Piirra_Listarivi(HWND lista, int rivi);
// The same on the background colour given; the list's text background goes
// back to the timing screen's background colour afterwards.
void Piirra_Listarivi_Varilla(HWND lista, int rivi, COLORREF tausta);

struct DRAWITEMSTRUCT;
// Paints an owner-drawn list box row: its text at the tab stops on the
// background and text colours given, in the font when one is given.
void Piirra_Listaruudun_Rivi(const DRAWITEMSTRUCT& p, COLORREF tausta, COLORREF vari, HFONT kirjasin, int sarkaimia,
                             const int* sarkaimet);

constexpr int MITATTAVIA_SARAKKEITA = 30;
// Right edges of the layout's columns (at most 30; a field number below 1
// ends them) measured from the fields' sample texts in the font; the text
// height of the last measured text (20 when none) into *korkeus. Returns the
// number of columns measured.
int Mittaa_Sarakkeiden_Paikat(HFONT kirjasin, HDC dc, int* korkeus, int paikat[MITATTAVIA_SARAKKEITA],
                              const Rivimalli* malli);
// Width of the field's sample text in the font selected into dc; its height into korkeus.
int Mittaa_Sarakkeen_Leveys(HDC dc, int* korkeus, int kentta);
