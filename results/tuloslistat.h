// Result-list runs: the printed result lists of chosen classes in copies,
// the lines of one status group of a class's list, and the HTML result rows
// of a class (ranked rows first, then the status groups in their order).
#pragma once
#include <cstdint>

struct Rivimalli;

// Status letters of the groups (the competitor's Flags): 'L' LAP, 'C' CSP,
// 'K' DNF, 'H' DSQ, 'T' NPS, 'R' RAL, 'U' outside the competition, 'P' DNS;
// the members with a letter are found by Seuraava_Tilan_Kilpailija
// (publish/html_rivit.h).

// The line width of the compact and line-up rows: [Oletus] Rivipituus,
// default 80, at most 260.
int Tulostusrivin_Pituus();

// Prints the result lists of the listed classes (ended by a value <= 0) in
// that many copies on the print sink, with the participation summary after
// them when [Tulostus] Tilastot is set, and ends the print. The lines printed.
int Tulosta_Tuloslistat(const std::int16_t* sarjalista, int kopiot);
// Two empty lines and the participation summary of the listed classes (ended
// by a value <= 0) on the print sink.
void Tulosta_Osallistujat(const std::int16_t* sarjalista);

// Writes the members of the ranked list (count entries at most, ended by a
// negative entry) that have the status letter (any other letter: every
// member) to the print sink (-1) or an output file: with 0 lines per competitor a short bib/licence/name/club
// line, else the result line and the extra rows of the mode (8 team members,
// 9 relay line-up). The comment and extra lines written.
int Tulosta_Tilaryhma(int tuloste, std::uint16_t sarja, char tila, const std::int16_t* lista, std::int32_t maara,
                      std::uint32_t lisamuoto, std::int16_t riveja_kilpailijalle, std::int16_t lisaparametri);

// The HTML result rows of a class into the open output file: the ranked
// members, the lapped ones still without a result, then the status groups
// in the order of the settings (or of the online-list slot 0..5; -1 none),
// and the warnings block when any row was written. Members still without a
// result ('I') take the places after the last rank in turn. The layout and
// its column count go on to the row writer, which takes the class's own
// precision itself, as the printed lines do (the precision argument is not
// used). The rows written.
int Kirjoita_Sarjan_Tulokset_HTML(int tiedosto, const Rivimalli* malli, int sarakkeita, int tarkkuus,
                                  std::uint16_t sarja, const std::int16_t* lista, std::uint32_t maara, int online);
