// Import definitions: how the columns of a CSV or text file map onto
// competitor fields, and the markers of e-mail registration files.
// Not built yet: only what the file commands of the main menu call.
#pragma once

// One marker of an e-mail registration file: the caller gives the key, the
// reader the marker text as a heap copy that the caller frees.
struct Sahkopostikentta {
  const char* avain;
  char* merkki;
};
struct Sahkopostimaarittely {
  int maara;
  unsigned char erotin;
  unsigned char lainausmerkki;
  Sahkopostikentta kentat[4];
};

// Reads the current definition from the section; the 0-based column of the
// class-and-bib field, or -1 when there is none. Not built yet: there are no
// columns and the result is -1.
int Lue_Tuontimaarittely(const char* ini_polku, const char* osio);
// Reads the markers of [Email]; 0, or minus the markers missing. Not built
// yet: no marker is read and the result is 0.
int Lue_Sahkopostimaarittely(const char* ini_polku, Sahkopostimaarittely* maarittely);
