// Column layouts of the athlete files read and written by column: the
// licence register ([Lisenssit]) and the federation athlete lists (FISLIST,
// IBULIST); their readers, their writer and the register line of a competitor.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

struct Kilpailija;

// Column numbers count from 1 ("A"); 0 = the register has no such column.
struct Rekisteriasettelu {
  int SportID = 1, Surname = 4, Forename = 0, Sex = 2, Birthdate = 3, Club = 5, Country = 0, FIScode = 8,
      Class = 9, Tagi = 9, FISPoints = 0, FISPointssprint = 0, FISPointsactive = 0, Sort = 1, First = 1;
  int Seq = 1689;  // 1689: the sort field's name with its last word first
  int Active = 1;  // 1: names beginning with '*' (unpaid) are hidden
  int Lyhin = 4;   // shortest search text of the entry dialogs
  char Kilpailijat[260] = "lisenssi.dat";
  char erotin = ';';
  char lainaus = '"';       // 0: no quoted fields
  char tietuetunnus = 'T';  // written before the licence number; blank or below: none
};
extern Rekisteriasettelu lisenssiasetukset;

// Settings of the athlete list in force (INI section FISLIST or IBULIST).
// Columns count from 1 ("A"); 0: the list has no such field.
struct Urheilijalista {
  char filename[260] = "fislist.csv";
  char delimiter = ';';
  char text_start = '"';
  int FIScode = 2, Surname = 3, Forename = 4, Birthdate = 5, Sex = 1, Club = 13, Country = 6, FISPoints = 13,
      FISPointssprint = 16, IBUid = 1, Sort = 1, First = 1, SportID = 8;
  int Tagi = 6;  // read only: never written back
  int Fislist = 1;
  std::uint32_t Tausta = 0x00FF00, Teksti = 0xFFFFFF;
  int Seq = 1689, Active = 1;
  int FISPointsactive = 13;  // the points column in use
  int koodaus = -1;          // detected encoding; negative until detected
  int Paivitysliput = 0;
};
// The one settings record; whichever section was loaded last.
extern Urheilijalista urheilijalista;
// Back to the defaults (tests, a new race).
void Nollaa_Urheilijalistan_Asetukset();

// The FIS list's surname search into a list box (the federation registers
// it at start-up); the match count, -1 without a list.
using Fis_Nimihaku = int (*)(const char* alku, HWND lista);
void Rekisteroi_Fis_Nimihaku(Fis_Nimihaku haku);
// The search registered, or null.
Fis_Nimihaku Rekisteroitu_Fis_Nimihaku();

// Column of a letter text: "A" (or "a") = 1 .. "Z" = 26; "@", an empty text
// and any other character 0.
int Sarakkeen_Numero(const char* teksti);

// Reads the layout from the section of Vantra.ini into lisenssiasetukset; 1.
int Lue_Lisenssirekisterin_Asetukset(const char* osio);
// Reads the section of the program INI into urheilijalista (the list file's
// encoding is tested when the file is there); 1.
int Lue_Urheilijalistan_Asetukset(const char* osio);
// Writes urheilijalista when the section is FISLIST or IBULIST (any case),
// else lisenssiasetukset, and flushes the INI file; 1.
int Kirjoita_Lisenssisarakkeet(const char* osio);

// Writes the competitor as one register line by lisenssiasetukset into the
// buffer of `koko` bytes: the sort column's fields first, then every column,
// each field followed by the delimiter. The class codes come from the table
// of 10-byte entries indexed by class when one is given. Cut to the buffer
// and NUL-terminated; the length of the line.
int Muotoile_Lisenssirivi(char* rivi, std::size_t koko, const Kilpailija* kilpailija, const char* sarjakoodit);
