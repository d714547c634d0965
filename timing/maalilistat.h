// The work file of the mass finish: the time list and the bib list of the
// mass-finish window, row by row, in a text file beside the race file (its
// name with ".maali"), so that times and bibs not yet paired survive a closed
// window or a crash.
//
// A line per row index: "%04d ;", the time text (leading blanks dropped,
// padded to 11 characters, blanks when the time list has no such row) and
// ";"; when the bib list has the row, "; %4d;" with the bib and the code of
// the competitor's class (a row naming nobody: the bib and code its text
// shows). The bib list's rows carry the competitor's slot as their item data,
// -1 for a row naming nobody.
#pragma once
#include "platform/system.h"
#include "platform/types.h"

// The work file of the race file: its name with ".maali"; without a race
// file "Vantra.maali" in the working folder. False (and an empty path) when
// no name can be made.
bool Maalilistojen_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]);

// Writes the two list boxes of the window to the work file of the race file,
// through a temporary file. The index of the last row written; -1 when a list
// cannot be counted or the file cannot be written (an old file stays), or
// when both lists are empty (the old file is then removed).
int Tallenna_Maalilistat(const char* kisatiedosto, HWND ikkuna, int aikalista, int numerolista);

// Reads the work file into the two list boxes (which the caller has emptied)
// at the rows of its lines. A bib comes back as "%4d " with " ! tulos" when
// its competitor no longer waits for a result; a bib whose class and number
// find nobody keeps its row as "%4d <code> ! ei löydy" naming nobody (-1), so
// that no bib below or above it moves to another time. The row of the last
// line read (0 when none); -1 when the file cannot be opened.
int Lue_Maalilistat(const char* kisatiedosto, HWND ikkuna, int aikalista, int numerolista);

// The competitor slot that a bib row's item data names (a competitor in a
// class), or -1.
int Maalinumeron_Kilpailija(long long data);

// "%4d " with the bib and, when the competitor has a result already, " ! tulos":
// the bib list's row of the competitor. The length.
int Maalinumeron_Rivi(char* rivi, int koko, int karsina);
