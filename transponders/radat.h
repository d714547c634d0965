// Courses of punch-card classes and the check of an Emit card against its
// course.
//
// A course is kept by name in the settings section [RADAT]: its control
// points separated by ';', each point its control codes (0..255) separated by
// any of '(' ',' ':' '.' and blank, a ')' ending a code. The course window
// writes a point as "(31,32)" and no ';' after the last one; a course read
// from an XML file has one code a point and a ';' after each, "(31);(248);".
// A class names its course in ClassTrack; a competitor with "Oma hajonta"
// names its own in Course.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"

struct Emitkortti;

constexpr int RADAN_PISTEITA = 60;     // points read of a course at most
constexpr int PISTEEN_KOODEJA = 25;    // codes of one point at most
constexpr int RATATEKSTIN_PITUUS = 600;
// The check table: for each point a count entry and then one entry per code,
// numbered from 1. A course in which a point's count entry would get this
// number or a higher one is refused (30 points of one code each still pass).
constexpr int TARKISTUSTAULUN_KOKO = 60;
// The names a course can have: the name box takes 13 characters, a class's
// ClassTrack 12 bytes (so only 11 characters can be attached).
constexpr int RADAN_NIMI_ENINTAAN = 13;
constexpr int SARJAN_RADAN_NIMI_ENINTAAN = 11;

// The class's Emit result kind (flag word D bits 12-15): 0 "Kunto", 1 "Kisa", 2 "MC".
constexpr std::uint32_t EMIT_TULOSLAJI_MASKI = SARJA_D_EMIT_TULOSLAJI_MASKI;
constexpr int EMIT_TULOSLAJI_SIIRTO = SARJA_D_EMIT_TULOSLAJI_SIIRTO;

// ---- Course texts ----------------------------------------------------------------
// True when the text can be a course's name: at least 2 characters, at most
// RADAN_NIMI_ENINTAAN, none of them a control character or one the settings
// file cannot take in a key ('=', '[', ']'; ';' first), and no blank at
// either end.
bool Radan_Nimi_Kelpaa(const char* nimi);
// The number of ';' in the course's text: the controls of a course read from
// an XML file, one less than the points of one written by the course window;
// 0 when the course is missing or empty.
int Radan_Rastimaara_Nimella(const char* nimi);
// The same for the class's course (ClassTrack); 0 for a class not in the table.
int Radan_Rastimaara(int sarja);
// Fills the list box with the course's points, " 1:  31,32" (number from 1,
// the point's text with '(' shown as a blank and cut at ')'), item data the
// number. The number of points; 0 when the course is missing.
int Tayta_Radan_Rastit(HWND dialogi, int lista, const char* nimi);
// Fills the list box with the codes (8 characters) of the classes in use
// whose course (Radan_Nimi_Kentasta) is exactly that name. The number of classes.
int Tayta_Radan_Sarjat(HWND dialogi, int lista, const char* nimi);
// Writes the course list box (items "n: codes") under the name in [RADAT],
// each point "(" + its codes in reverse order joined by ',' + ")", ';'
// between the points; then adds the codes of its last point that the finish
// codes lack (at most 9 in all). The number of codes added; -1 when the name
// cannot be a course's or the file could not be written.
int Talleta_Rata(HWND dialogi, int lista, const char* nimi);
// Reads the codes of one point from free text and rewrites the text as
// "31,32,33"; values 0..255 kept, at most PISTEEN_KOODEJA, words that are not
// numbers passed over. The number of codes (0 = none).
int Muotoile_Rastikoodit(char* teksti);

// ---- Finish codes ------------------------------------------------------------------
// The finish codes as " 248, 249," (the form of [Maali] EMIT and of the
// course window). The length.
int Maalikoodit_Tekstiksi(char* teksti, int koko);
// Writes the finish codes to [Maali] EMIT; false when the file could not be written.
bool Talleta_Maalikoodit();

// ---- The card check ------------------------------------------------------------------
// Checks the card against the competitor's course. The control-check mark
// (status bit 11) is cleared first. Passing: the mark is set and, with a card,
// every matched punch (from position 1) with a time of 1 to 32 767 s gets a
// control record 'R' 1, 2, ... at Starttime + the punch time; 0. Failing:
// DSQ and "Ei lopputulosta" are set; -2. A missing, empty or too long course
// (or no such competitor) changes nothing more: -1. The card may be null
// (only the marks are set). User-interface thread: the records are
// announced to the windows and the other PCs.
int Tarkista_Kortti_Radalta(int karsina, const Emitkortti* kortti);

// The menu command "Tarkista &rastit" (40032): it checks the stored card of
// the selected time row.
LRESULT CmdTarkistaRastit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
