// The layout of the licence register: which record fields go into which
// columns of a register line.
#pragma once

struct Kilpailija;

// Column numbers count from 1 ("A"); 0 = the register has no such column.
struct Lisenssiasetukset {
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
extern Lisenssiasetukset lisenssiasetukset;

// Reads the layout from the section of Vantra.ini into lisenssiasetukset; 1.
int Lue_Lisenssirekisterin_Asetukset(const char* osio);
// Writes the competitor as one register line (NUL-terminated, the buffer
// holds 512 bytes); the class codes come from the table of 10-byte entries
// indexed by class when one is given. The length of the line.
int Muotoile_Lisenssirivi(char* rivi, const Kilpailija* kilpailija, const char* sarjakoodit);
