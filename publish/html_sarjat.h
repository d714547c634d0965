// Pieces of a class in HTML pages: the class's anchor, heading and footer,
// and race data as HTML text.
#pragma once
#include <string>

#include "racedata/merkisto.h"  // Html_Teksti
#include "racedata/tulostiedosto.h"  // Kirjoita_Teksti_Utf8

struct Rivimalli;

// Kirjoita_Teksti_Utf8 is in racedata/tulostiedosto.h.

// "<a name="CODE">CODE</a>" of the class's code (trimmed), no line end.
void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja);

// The class's heading text (and the extra text) escaped; empty for no class.
std::string Sarjan_Otsikkoteksti_Html(int sarja, const char* lisateksti);
// The class's comment lines escaped, each ended by CR LF; empty without one.
std::string Sarjan_Kommentti_Html(int sarja);

// The heading block of a class whose list is not a table: <hr> with
// [Oletus] Sarjaotsikkoviivat, a SARJA div with the anchor and the heading
// text, then the class's comment lines.
void Kirjoita_Html_Sarjaotsikko(int tiedosto, int sarja);

// The class heading row of a table of sarakkeita columns: the anchor over
// the first etusarakkeita (below 1: 1), the heading text (",lisateksti"
// appended when given) over the rest, and a MAINOS row of the class's
// comment. Returns sarakkeita.
int Kirjoita_Sarjan_Otsikkorivi_HTML(int tiedosto, int sarja, int sarakkeita, int etusarakkeita,
                                     const char* lisateksti);

// The class footer from the section's HTMLClassFooter file; n table columns
// (0 = not in a table). "$SARJA$" in the path stands for the class code
// (reduced to characters safe in a file name); without such a file, or
// when it has no lines, the path without "$SARJA$" is used, and no message.
void Kirjoita_Sarjan_Alatunniste_HTML(int sarja, int tiedosto, const char* osio, int sarakkeita, int otsikkolaji);
// The link back to the class list below a class block outside a table.
void Kirjoita_Sarjaluettelon_Linkki(int tiedosto);

// "<table" with the layout's width and border, then ">" and CR LF.
std::string Taulukon_Alku(const Rivimalli& malli);

// True when the club standings follow the class: [Tulostus] Seurakisa is on
// and the class computes club results or its summing class is a team total.
bool Seurakisan_Sarja(int sarja);

// The row back to the class list after a class, over sarakkeita columns,
// with the label "Sarjat": the search form's row when haku is set, else the
// writer's own printf form (the column count and the label; null: the plain
// SARJALUETTELO row).
void Kirjoita_Takaisin_Sarjoihin_HTML(int tiedosto, int sarakkeita, bool haku, const char* muoto = nullptr);
