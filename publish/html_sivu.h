// The frame of an HTML page: head, page start and end, the list of links to
// the classes, and the copier of the operator's own files (meta, style,
// header, footer) with their macros.
//
// A writer is given the name of an INI section of `ini_polku` that holds the
// page keys of its list: Meta, HTMLTyyli, HTMLFont, HTMLHeader, HTMLFooter
// (paths count when longer than 5 characters) and HTMLClassFooter. Title kind
// (otsikkolaji): 0 start lists, 2 entries, others results; it picks the text
// of the $OTSI$ macro.
#pragma once
#include <cstdint>
#include <string>

// Copies the operator's file into the output. Macros between '$' signs
// (KISA, PVM, TANAAN, NYT, OTSI, KAUSI, KNRO; the name's beginning, any
// case) are replaced; race data in their values is escaped. tiivista 1 leaves
// out empty lines and leading blanks. The number of lines read, 0 when the
// file cannot be opened or is empty, the probe's negative code otherwise
// (-1 not there, after a message box with the path as caption; -2 too short).
int Kopioi_Html_Malli(int tiedosto, const char* polku, int tiivista, int otsikkolaji);

// <!DOCTYPE html> to </head>: character set, viewport, the meta file (the
// caller's, else the section's Meta) or the icon link, the race name as
// title and the section's style file.
void Kirjoita_Html_Head(int tiedosto, const char* meta, const char* osio, int otsikkolaji);

// The head and the start of the body: the section's font, the opening div
// and the header file, or the race name and the list kind's title (list
// kind 0: neither). onload may be null. With [Tulostus] HTMLKehys the
// caller's file N.E gets a frameset of N_o.E and N_t.E and is closed, and
// *tiedosto becomes N_o.E with its own head; the caller closes what
// *tiedosto holds at the end.
void Kirjoita_HTML_Sivun_Alku(int* tiedosto, int listalaji, const char* meta, const char* osio, const char* onload,
                              int otsikkolaji);

// The list frame N_t.E of the title frame N_o.E (in the same folder); a
// name without the "_o" gets "_t" added.
std::string Listakehyksen_Polku(const char* otsikkokehys);

// Ends and closes the title frame (the output file created last) and
// creates its list frame with its head and "<body>"; the list frame's handle,
// -1 when it could not be created.
int Vaihda_Listakehykseen(int otsikkokehys, const char* osio, int otsikkolaji);

// The footer file or the logo line, then the end of the div, body and page.
void Kirjoita_HTML_Sivun_Loppu(int tiedosto, const char* osio, int otsikkolaji);

// The list of links to the classes (class indexes ended by a negative entry;
// classes without competitors are left out). leveys: line width in
// characters for <br> breaks (0 none); sarakkeita > 0 writes it as a table
// row of that span; lista 1 writes a bulleted search list. With HTMLKehys the
// links point into the list frame and the column headings follow.
void Kirjoita_Sarjaluettelo_HTML(int tiedosto, int listalaji, const std::int16_t* sarjalista, int leveys,
                                 int sarakkeita, int lista);

// The address of the page icon when no meta file is given: [Oletus] HTMLIkoni.
inline constexpr const char* HTML_IKONIN_OLETUS = "https://www.vantra.fi/favicon.ico";
