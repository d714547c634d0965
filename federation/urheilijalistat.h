// Athlete list files of the ski and biathlon federations (FIS and IBU lists):
// delimited text files read line by line whenever an athlete is looked for;
// nothing of a list is kept between calls except its settings.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/lisenssiasetukset.h"  // urheilijalista, its reader and writer

struct Kilpailija;

// A line holds at most this many characters (it is read into a buffer one longer).
constexpr int LISTARIVIN_KOKO = 500;

// Update flags of the points update (Paivitysliput).
constexpr int PAIVITA_ETUNIMI = 1, PAIVITA_SUKUNIMI = 2, PAIVITA_SEURA = 4, PAIVITA_SYNTYMA = 8,
              PAIVITA_SUKUPUOLI = 16, PAIVITA_MAA = 32, PAIVITA_PISTEET = 64, PAIVITA_SPRINTTIPISTEET = 128;
constexpr int PAIVITA_IBU_AVAIN = 0x100;  // second byte bit 1: the IBU identifier is the key

// The race is a biathlon (its athletes go by IBU id).
bool Ampumahiihtokisa();
// Shows column `sarake` (1 = "A" .. 26 = "Z") in box `tunnus` of a settings
// dialog; any other number as an empty box.
void Nayta_Listan_Sarake(HWND dialogi, int tunnus, int sarake);
// The field delimiter of the list as a settings dialog gives it: tab when
// radio `tab` is ticked, else the first character of box `erotin` (an empty
// box keeps the delimiter).
void Ota_Listan_Erotin(HWND dialogi, int tab, int erotin);
// "IBULIST" when the race's sport family is 40, else "FISLIST".
const char* Urheilijalistan_Osio();

// ---- One line ------------------------------------------------------------------------------
// The start of column `sarake` of the line (separators inside text
// delimiters not counted); nullptr when the column is not set or the line
// ends first.
const char* Listan_Kentta(const char* rivi, int sarake);
// Copies the field of the column into `kohde` (room for `enintaan` + 1):
// an opening text delimiter skipped, ended at NUL, the field delimiter, the
// text delimiter or a control character; cut at `enintaan`. The length; -1
// when the field is absent.
int Kopioi_Listan_Kentta(char* kohde, const char* rivi, int sarake, int enintaan);
// The name of a line: surname and forename (each at most 32, trailing
// blanks removed) joined by a blank; mode 0 surname first, 1 forename first.
// Together at most 32: the forename is cut to 31 minus the surname's length.
// `nimi` holds 66 bytes. The length.
int Listarivin_Nimi(char* nimi, const char* rivi, int tapa);
// Birth date of a list field: `ibu` the biathlon form "5 Jan 1998", else the
// FIS forms "05.03.1998", "1998-03-05" or a year ("98" is 1998).
void Lue_Syntymaaika(const char* teksti, bool ibu, int* paiva, int* kuukausi, int* vuosi);
// Reads the line at the byte offset into `rivi` (LISTARIVIN_KOKO + 1 bytes),
// converted to 8-bit text when the list is UTF-8. Its length; -1 when the
// file cannot be opened or the offset is past its end.
int Lue_Listarivi(long kohta, char* rivi);

// ---- Searches ------------------------------------------------------------------------------
// The offset of the first line with the FIS code (and the nation on its
// first 3 letters when given); -1 none or no file. With a dialog its entry
// form is filled from the line (Tayta_Listarivi_Lomakkeelle).
long Hae_Fis_Listalta_Koodilla(long koodi, HWND dialogi, const char* maa);
// Lists lines whose surname starts with the prefix (any case); the count,
// -1 without the columns or the file.
int Hae_Fis_Listalta_Nimella(const char* alku, HWND lista);
// Fills the list box with the lines meeting the criteria; the count, -1 no file.
int Listaa_Urheilijalista(HWND lista, const char* maa, const char* sukupuoli);
// Fills the entry form of the FISLIST dialog from a line: country, FIS code,
// points of the column in use, name (forename first, title case), club,
// gender, birth date, the age class with its next bib and, in a biathlon
// race, the IBU id.
void Tayta_Listarivi_Lomakkeelle(const char* rivi, char erotin, char lainaus, HWND dialogi);
// Copies the line's fields chosen by the update flags into the competitor;
// the number of fields set (the birth date is set but not counted), 0 for a
// short line, -1 no file. Any field set marks the competitor changed.
int Paivita_Kilpailija_Listarivilta(int kilpailija, long kohta, int nimitapa);
// The same copy into any record (a copy for an output), nothing marked;
// *muuttui tells whether anything was set.
int Kopioi_Listarivi_Kilpailijaan(Kilpailija* kilpailija, long kohta, int nimitapa, bool* muuttui);
// The points update passes: the number matched; -1 no FIScode column (or no
// encoding), -2 no file.
int Paivita_Fis_Listalta(float oletuspisteet, int korvaa, HWND dialogi, int lista_id, int* ohitettu);
int Paivita_Ibu_Listalta(float oletuspisteet, int korvaa, HWND dialogi, int lista_id, int* ohitettu);
// With the replace option, points `pisteet` of a competitor's own (set, and
// not the default `oletuspisteet`) are kept through a points update.
bool Omat_Pisteet_Pysyvat(float pisteet, float oletuspisteet, bool korvaa);
// The points update's own reader of one line: the fields chosen by the
// update flags into the competitor (points by the rules of the default and
// the replace option); the number of fields written.
int Paivita_Pisteet_Listarivilta(int kilpailija, const char* rivi, float oletuspisteet, int korvaa);
// The line offset of every listed competitor (kohdat indexed by competitor);
// the number found, -1 no FIScode column, -2 no file.
int Etsi_Listarivit_Kilpailijoille(const int* kilpailijat, long* kohdat, int maara);
// Competitor searches on the race's own records; -1 when none.
int Etsi_Kilpailija_FIS_koodilla(const char* koodi, int alku);
int Etsi_Listasta_FIS_koodilla(const char* koodi, const int* kilpailijat, int maara, const char* maa);
int Etsi_Kilpailija_Tarkenteella(const char* avain, int alku);
