// The FIS results XML of a class, of the classes of one codex, or of a whole sprint.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

// The results of the competitors of the list (in result order) into the file
// at `polku`; `kohdat` (list line offsets by slot) or null. The number of list
// entries gone through, -1 when the file cannot be created.
int Kirjoita_Fis_Tulokset_Xml(HWND ikkuna, int sarja, const std::int16_t* lista, int maara, const char* polku,
                              int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat);

// The overall result of the sprint whose final is `finaali`: every athlete of
// its heat group once. The number of athlete entries written, -1 when the
// group has no athletes or the file cannot be created.
int Kirjoita_Fis_Sprinttitulokset_Xml(HWND ikkuna, int finaali, const char* polku, int paikkoja,
                                      int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat,
                                      int codex);

// Room an athlete entry needs.
constexpr int FIS_TULOSRIVIN_KOKO = 4096;

// One athlete entry of competitor `karsina` (in 8-bit text, no line breaks)
// into `puskuri` (FIS_TULOSRIVIN_KOKO bytes): `tila` "QLF", "LPD", "RAL",
// "CSP" ...; `laji` the race kind; `sija` the rank; `taso` the heat level and
// `ryhma` the final group of a sprint; `kohta` the athlete's list line offset
// (0 none); `tarkistus` asks the operator about a wrong gender, country or
// birth year. The competitor record is not changed. Its length; negative when
// the operator gave the file up.
int Kirjoita_Fis_Tulosrivi(int karsina, const std::int16_t* lista, int maara, char* puskuri, const char* tila,
                           int laji, int sija, int taso, int ryhma, int vain_koodilliset, long kohta, int tarkistus);

// The race header (from "<XMLversion>" to "</Raceheader>") appended to `xml`.
void Kirjoita_Fis_Kisaotsikko(std::string& xml, const char* sukupuoli, int codex, int tarkistus);
// The race information block "<CC_raceinfo>" of class `sarja` appended to `xml`.
void Kirjoita_Fis_Kisatiedot(std::string& xml, int sarja, int tarkistus);
// The jury of JURYINFO; the number of jury functions present.
int Kirjoita_Tuomaristo_Xml(std::string& xml);
// The course of COURSEINFO in the style of class `sarja`; the characters
// written, 0 when the course data are incomplete (nothing written).
int Kirjoita_Rata_Xml(std::string& xml, int sarja);

// Surname and forename (each at most 32, trailing blanks removed) of the
// athlete list line at `kohta` into buffers of 33 bytes. The sum of their
// lengths; 0 for a line shorter than 10 characters; -1 when the list file
// cannot be opened.
int Lue_Listarivin_Nimet(long kohta, char* sukunimi, char* etunimi);

// The gender letter the federation files give: 'M' or 'F', another letter as it is.
char Fis_Sukupuolikirjain(unsigned char sukupuoli);
