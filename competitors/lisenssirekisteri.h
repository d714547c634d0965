// The athletes' licence register: a text file of one line per licence
// holder in the column layout of [Lisenssit] (lisenssiasetukset). It is never
// loaded whole: the number search halves the file block by block (it must be
// sorted by licence number), the name and club searches read line by line
// from an offset they hand back. One open handle is kept between calls.
// Also the candidates file kisan.ehdokkaat, the age class from sex and
// birth year, club abbreviations and the delimited-field helpers.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/tekstikentat.h"  // Pilko_Kentiksi, the other field helper

struct Kilpailija;

#pragma pack(push, 1)
// One athlete as read from a register line. Callers clear it before use.
struct Lisenssitieto {
  std::uint32_t Tulos;        // +0   result value, ms (0 from a register line)
  std::uint32_t Lisenssi;     // +4   licence number; 0 = none
  std::int16_t Syntymavuosi;  // +8   as written in the line (9 and 45 are two-digit years)
  std::int16_t Ikasarja;      // +10  class chosen by Valitse_Ikasarja
  std::int16_t Numero;        // +12  bib of the clipboard entries
  std::uint8_t Sukupuoli;     // +14  'M', 'N', another letter as it stands, 'X' none
  char Nimi[33];              // +15
  char Seura[37];             // +48
  char Sarjateksti[18];       // +85  three letters of the sex field, or a class code
  char Fiskoodi[11];          // +103
  char Tagi[20];              // +114
};
#pragma pack(pop)
static_assert(sizeof(Lisenssitieto) == 134);

constexpr int LISENSSILOHKO = 512;
// A line of the register holds at most this many characters; a longer one
// is no register line and is passed over whole.
constexpr int LISENSSIRIVI_ENINTAAN = 255;
extern const char* const EHDOKASTIEDOSTO;  // "kisan.ehdokkaat" in the working folder

// ---- Searches on the open register ------------------------------------------
// Binary search by licence number. 0 found (the record filled), 2 not in the
// register, -1 no file (the operator is told) or not a sorted register of
// 'T' lines, -2/-3 from the block read.
int Hae_Lisenssikannasta(std::uint32_t lisenssi, Lisenssitieto* tieto);
// The next line from the offset (0 = from the start, the settings re-read)
// whose name begins with the text ("*First" matches the word after the
// name's first blank), without regard to case. With a year limit above 0 an
// athlete born later does not match; without pidemmat a name longer than the
// text plus one character does not match; with ohita_maksamattomat names
// beginning with '*' are passed over (else the '*' is dropped). The offset
// after the matching line (pass it back for the next one), -1 at the end or
// without a file (the operator is told).
long Etsi_Lisenssi_Nimella(const char* haku, Lisenssitieto* tieto, long kohta, int vuosiraja, int pidemmat,
                           int ohita_maksamattomat);
// The next line from the offset whose club begins with the text (case
// ignored). The offset after that line; -1 nothing more or no file, -2 the
// layout has no club column, -3 a line ends before the club column.
long Etsi_Lisenssi_Seuralla(const char* seura, Lisenssitieto* tieto, long kohta);
// The line at the offset, read with a handle of its own. The offset, or -1
// (no file, bad offset, a line shorter than 10 characters).
long Lue_Lisenssirivi(long kohta, Lisenssitieto* tieto);
// Block n of 512 bytes into the buffer (negative: the middle block); opens
// the register when needed. The block number, -1 no file, -2 past the last
// block, -3 nothing read (the register is closed).
int Lue_Lisenssilohko(char* puskuri, int lohko);
void Sulje_Lisenssikanta();
// Blocks read by Lue_Lisenssilohko since the program started.
long Lisenssilohkoja_Luettu();

// ---- Lines and records ----------------------------------------------------------
// Fills the record from one register line (ended by NUL or a line end); the
// number of fields found.
int Pura_Lisenssirivi(const char* rivi, Lisenssitieto* tieto);
// The display text of a register line (the output holds 256 bytes): the sort
// column's fields first, then every column. The length; -1 for an unpaid
// line that [Lisenssit] Active hides.
int Muotoile_Lisenssinayttorivi(char* teksti, const char* rivi);
// Name, club, class code, FIS code and licence number of the competitor; the
// licence number.
std::uint32_t Kilpailija_Lisenssitiedoksi(const Kilpailija* kilpailija, Lisenssitieto* tieto);
// The age class of the sex letter (0: the first letter of the class's code)
// and birth year by the classes in use; 0 when none fits.
int Valitse_Ikasarja(char sukupuoli, int vuosi, int sarja);
// Upper-case club abbreviations ("If " "IF ") and the association suffixes
// blanked, in place over n characters (at most 70). The text.
char* Korjaa_Seuralyhenteet(char* seura, int n);

// ---- List boxes and the candidates file -------------------------------------------
// The register lines of the club (all lines without a club column) into the
// list box, each with its file offset as item data. The count, -1 no file.
int Tayta_Seuran_Lisenssit(HWND lista, const char* seura);
// Asks for the register file and lists all its lines. The count, -1
// cancelled or no file.
int Tayta_Lisenssilista(HWND lista, int piilota_maksamattomat);
// The candidates file into the list box; -1 when there is none.
int Lue_Kisan_Ehdokkaat(HWND dialogi, int lista_id, int piilota_maksamattomat);
// The list box into the candidates file; the lines written minus one, -1 none.
int Kirjoita_Kisan_Ehdokkaat(HWND dialogi, int lista_id);

// ---- Delimited fields -----------------------------------------------------------------
// Etsi_Kentan_Alku and Etsi_Kentan_Alku_Lainaus: racedata/tekstikentat.h.
// Copies up to the separator or a control character other than tab, at most
// n characters, and fills the rest of the n with the fill character. No
// terminator. The number copied.
int Kopioi_Kentta(char* kohde, const char* lahde, char erotin, int n, char tayte);

// ---- The race's competitors by name ----------------------------------------------
// Fills the combo box (with listaruutu, a list box) with the race's
// competitors, in slot order, whose name begins with the text, ignoring case;
// a text beginning with '*' is matched, without it, against the name after
// its first blank (looked for in the first 20 characters). The text's
// trailing blanks are cut in place first. An entry is the name, or with
// nayta_lisenssi the licence and the name ("Ei lise (<bib>)" without a
// licence); its item data the slot. The search stops when the box refuses an
// entry. The number of entries added.
int Hae_Lisenssirekisterista(char* nimi, HWND dialogi, int lista, int nayta_lisenssi, int listaruutu);

// ---- Columns of a register line -------------------------------------------------------
// The start of column n of a register line by lisenssiasetukset (1 = the line
// itself); null when the line ends before it.
const char* Lisenssirivin_Sarake(const char* rivi, int n);
// The text of the field that begins at p, quoted or not, at most n
// characters, NUL-terminated; the characters copied.
int Lisenssirivin_Kentta(char* kohde, const char* p, int n);
