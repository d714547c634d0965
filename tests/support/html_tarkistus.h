// Checks of written HTML pages: an HTML parser reads the page back, and a
// headless browser takes a picture of it where one is installed.
#pragma once
#include <string>

// Runs the shell command; its output (stdout and stderr) and exit code.
std::string Aja_Komento(const std::string& komento, int* koodi);

// A written page (UTF-8 with the byte-order mark, which is checked and
// dropped) as the program's 8-bit text.
std::string Lue_Html_Sivu_8bit(const std::string& polku);

// True when python3 with its html.parser is at hand.
bool Html_Jasennin_Saatavilla();

// Reads the page (UTF-8, byte-order mark allowed) with python3's
// html.parser and returns the report: one line "errors: N" followed by the
// faults (a tag closed out of order or left open, a row outside a table, a
// cell outside a row, a link to '#x' without an anchor x), then
// "tables: N rows: N". Empty when the parser could not run.
std::string Tarkista_Html_Sivu(const std::string& polku);

// True when the headless browser chromium is installed.
bool Chromium_Saatavilla();

// The page as chromium's parser builds it (--dump-dom); empty when no
// browser is there or it failed. With a picture name, the same start of the
// browser also writes a picture of the page into the pictures folder
// ($VANTRA_PICTURES, else the current folder) as kuvan_nimi.png, and
// *kuva_otettu tells whether it was written.
std::string Chromium_Dom(const std::string& polku, const std::string& kuvan_nimi = "",
                         bool* kuva_otettu = nullptr);
