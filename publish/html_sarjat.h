// Pieces of a class in HTML pages: the class's anchor, heading and footer,
// and race data as HTML text.
#pragma once
#include <string>

// The text with & < > " ' written as entities: race data is text in a page
// or an attribute value in either quotes.
std::string Html_Teksti(const char* teksti);

// Writes the text (8-bit) into the output file as UTF-8.
void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti);

// "<a name="CODE">CODE</a>" of the class's code (trimmed), no line end.
void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja);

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
