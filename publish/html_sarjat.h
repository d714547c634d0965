// Pieces of a class in HTML pages: the class's anchor and footer, and race
// data as HTML text.
#pragma once
#include <string>

// The text with & < > " ' written as entities: race data is text in a page
// or an attribute value in either quotes.
std::string Html_Teksti(const char* teksti);

// Writes the text (8-bit) into the output file as UTF-8.
void Kirjoita_Teksti_Utf8(int tiedosto, const std::string& teksti);

// "<a name="CODE">CODE</a>" of the class's code (trimmed), no line end.
void Kirjoita_Sarjan_Ankkuri(int tiedosto, int sarja);

// The class footer from the section's HTMLClassFooter file; n table columns
// (0 = not in a table). (Not built yet: writes nothing.)
void Kirjoita_Sarjan_Alatunniste_HTML(int sarja, int tiedosto, const char* osio, int sarakkeita, int otsikkolaji);
