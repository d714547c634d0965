// The registration desk LISENSSIT in its e-mail mode: clubs send their
// entries as messages of labelled lines (a club line, then per athlete a
// licence, a name and a class line), saved as text files. The rows of such a
// file are listed, checked against the licence register and entered with the
// form of the ordinary desk.
#pragma once
#include "platform/types.h"

struct Lisenssitieto;

// Controls the e-mail mode adds to those of LISENSSIT (lisenssit_dialogi.h).
constexpr int LIS_SAHKOPOSTIRYHMA = 521;         // group box around 513: "Sähköpostin sisältö"
constexpr int LIS_KASITTELE_LISENSSI = 237;      // command to itself: the licence of the row chosen
// A line of an e-mail file holds at most this many characters; the rest of a
// longer line is passed over.
constexpr int SAHKOPOSTIRIVI_ENINTAAN = 255;

// Dialog procedure of LISENSSIT in its e-mail mode (command 1078); the
// creation parameter is the e-mail definition (Sahkopostimaarittely: the
// labels "f" club, "e" licence, "c" name, "b" class).
INT_PTR DlgLisenssitSahkoposti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Opens the e-mail file (closing one still open) and finds the first line
// that begins with the label (case ignored) and holds the delimiter: its
// value, leading blanks skipped, goes into the 36-character field. The file
// stays open for Lue_Sahkopostiviesti. The offset after that line; -1 no
// file ("Tiedostoa ei ole"), -2 no such line before a line shorter than 15
// characters or the end.
long Hae_Sahkopostikentta(HWND dialogi, const char* polku, char* kentta, const char* merkki, char erotin);
// Reads one registration of the open file from the offset into the record:
// the licence number, the name (32) and the class code (8, upper case,
// blank-padded; Ikasarja its class, 0 none). A registration is complete when
// each of its three kinds of line has been met; a kind met again ends the
// registration so far (whatever it lacks stays empty) and begins the next,
// and so does the end of the file. The offset where the next registration
// begins; -1 when nothing more was found (the file is then closed).
long Lue_Sahkopostiviesti(Lisenssitieto* tieto, const char* lisenssimerkki, const char* nimimerkki,
                          const char* sarjamerkki, char erotin, long kohta);
// The selected row of the list back into the record: licence number, name
// ("?" when missing) and class code with its class, in the row's order; birth
// year -1, no FIS code. 0; -1 when nothing is selected.
int Pura_Sahkopostirivi(HWND dialogi, int lista, Lisenssitieto* tieto);
// Closes the e-mail file left open, if any.
void Sulje_Sahkopostitiedosto();
