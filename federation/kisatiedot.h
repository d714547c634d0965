// Race information kept per race in the race settings file: RACEINFO,
// JURYINFO (the jury), COURSEINFO (the course) and WEATHERINFO; the dialogs
// that edit jury, course and weather, and the jury blocks of the outputs.
#pragma once
#include <string>

#include "platform/types.h"

struct Rivimalli;

// Controls of the jury form FIS_KANSI_JURY: fifteen fields row by row (TD,
// ASSTD, NATTD, CHIEF, SECR), each row surname, forename, nation.
constexpr int JURY_KENTTA = 1101;  // 1101..1115
constexpr int JURY_KENTTIA = 15;
constexpr int JURY_TALLENNA = 1120;  // "&Save modifications"
constexpr int JURY_POISTU = 1121;    // "&Exit", the default button
constexpr int JURY_TILA = 1122;      // status line
// Controls of the course form FIS_KANSI_COURSE: twelve fields in the order
// Name, HD, MC, TC, LAPLEN, LAPS, WEATHER, SNOW, AIRTEMP, SNOWTEMP,
// AIRTEMP_E, SNOWTEMP_E.
constexpr int RATA_KENTTA = 1131;  // 1131..1142
constexpr int RATA_KENTTIA = 12;
constexpr int RATA_TALLENNA = 1150;
constexpr int RATA_POISTU = 1151;
constexpr int RATA_TILA = 1152;

// One jury member of JURYINFO split into its three parts; a missing part is a blank.
struct Tuomari {
  char sukunimi[64];
  char etunimi[64];
  char maa[64];
};
// Splits "surname;forename;nation" at each ";": an empty part stays in its
// place as a blank.
void Jaa_Tuomari(const char* arvo, Tuomari* tuomari);
// Reads the key of JURYINFO (TD, ASSTD, NATTD, CHIEF, SECR) into `arvo` (256 bytes); its length.
int Lue_Juryn_Arvo(const char* avain, char* arvo);

// The race settings file is known (found from the race header when it is
// not yet); the dialogs refuse to open without it.
bool Kisatiedosto_Auki();

// A value of the race settings file, at most `enintaan` characters; empty
// (0 for a number) when no race file is open.
std::string Kilpailuasetus(const char* osio, const char* avain, int enintaan = 255);
int Kilpailuasetus_Lukuna(const char* osio, const char* avain);

// Dialog procedures of FIS_KANSI_JURY and FIS_KANSI_COURSE.
INT_PTR DlgFisKansiJury(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgFisKansiCourse(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The jury, course and (with `saa`) weather rows of an HTML table of
// `sarakkeita` columns; `kieli` 1 Finnish, other English; with `taulukko`
// a table of its own (width and border from the layout when given).
void Kirjoita_Tuomaristo_Html(int tiedosto, const Rivimalli* malli, int sarakkeita, int kieli, int taulukko,
                              int saa);
// The same block for a printed list; the print sink's line count after it.
int Kirjoita_Tuomaristo_Teksti(int kieli, int saa);

// Registers the templates of the two dialogs (resources).
void Rekisteroi_Kisatietodialogit();

// Menu command handlers (the main window's command table).
LRESULT Avaa_Fis_Kansi_Jury(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT Avaa_Fis_Kansi_Course(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
