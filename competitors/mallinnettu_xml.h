// Entries read from XML files of any shape through a template, and courses
// read from course XML files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

struct Kilpailija;
struct Sarja;

// Rows of the mapping table; one is never used, so 127 mappings at most.
constexpr int MALLIRIVEJA = 128;
// Deepest element nesting the template scan follows.
constexpr int MALLIN_SYVYYS = 20;
// Longest path of element names joined.
constexpr int MALLIPOLKU = 260;
// The code of a record element.
constexpr int MALLITIETUE = 500;

// Scan modes of Lue_XML_Mallilla.
constexpr int MALLI_DATA = 0;
constexpr int MALLI_POHJA = 1;

// One mapping: an element path and the field code it fills.
struct Mallikuvaus {
  std::uint16_t koko = 0;          // value size; 0 = no value read yet
  std::uint16_t polun_pituus = 0;  // 0 = an empty row (ends the look-up)
  std::uint16_t koodi = 0;         // field number, or 500 for a record element
  char polku[MALLIPOLKU] = {};
  std::string jatke;               // after the first ':' of the template value
  std::string arvo;                // the last text read for the path
};
extern Mallikuvaus Mallitaulukko[MALLIRIVEJA];

// Empties the mapping table, the work records and their given-marks.
void Tyhjenna_Mallitaulukko();

// Scans an XML text: MALLI_POHJA collects the template's mappings, MALLI_DATA
// reads entries with the given number of mappings. The number of mappings,
// -1 on a structural error or a refused template, -6 on a closing tag of
// another element. After a whole data scan the counts are shown in the box
// "Lisätty %d, muutettu %d kilpailijaa" when `yhteenveto` is set.
int Lue_XML_Mallilla(const char* teksti, int pituus, int tila, int maara, bool yhteenveto = true);
// The competitors added and updated by the last data scan.
int Mallilla_Lisatyt();
int Mallilla_Muutetut();

// The row whose path is the names of pino[0..syvyys) joined, or -1.
int Etsi_Mallipolku(const std::vector<std::string>& pino, int syvyys, int maara);
// Converts the row's value into the work records; 0, or negative when the
// row has no value or the class it names cannot be found or created.
int Tallenna_Mallikentta(int rivi);
// Commits the record of a code-500 row.
void Tallenna_Mallitietue(int rivi, int* lisatty, int* muutettu);
// Copy one given field from a work record to a competitor or a class.
void Kopioi_Kilpailijan_Mallikentta(int koodi, int karsina, const Kilpailija* tyo);
void Kopioi_Sarjan_Mallikentta(int koodi, int sarja, const Sarja* tyo, bool otsikko);

// Reads a course XML text into [RADAT]; the courses written, or -1.
int Lue_Radat_XML(const char* teksti, int pituus);
// Reads the course XML file into [RADAT]. The number of courses written, or -1.
int Lue_Radat_XML_tiedostosta(HWND ikkuna, const char* polku);

// The menu command's work: the template and the entries file are asked for
// and the entries taken in.
void Tuo_Mallinnettu_Xml(HWND omistaja);
