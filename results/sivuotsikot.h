// The frame of printed lists: the page header that opens each sheet, the
// class and club headers that open a block (and start a new page when the
// block does not fit) and the separator line. A list line is 150 columns of
// text at fixed places; its output is the print sink (TULOSTIN, -1) or an
// output file's handle, which has no pages and so no page header.
#pragma once
#include <cstdint>

// Columns of a printed list line (the caller's line buffer).
constexpr int LISTARIVIN_LEVEYS = 150;

// The print option "leave the time stamp out of the page top" of the start
// lists: the date and clock time are left out of the start-type page headers.
// Not kept in the INI file; off at start-up.
extern bool ei_sivun_aikaleimaa;

// The longest line Tulosta_Listarivi writes (team-sprint lines of a wide
// line width).
constexpr int PISIN_LISTARIVI = 260;

// Writes the first n columns (at most PISIN_LISTARIVI) of a list line:
// control characters (the ends left by placed texts) become blanks and the
// line is cut after its last character above blank. On the print sink the
// counter `tulostusrivi` takes the sink's answer; a file gets the line in
// UTF-8 and CR LF.
void Tulosta_Listarivi(int tuloste, const char* rivi, int n = LISTARIVIN_LEVEYS);
// An empty line: an empty printed line, or CR LF in a file.
void Tulosta_Tyhja_Rivi(int tuloste);
// Line kinds of Kirjoita_Listarivi.
constexpr std::uint8_t LISTARIVI_TEKSTI = 1;
constexpr std::uint8_t LISTARIVI_UUSI_ARKKI = 2;
// A line of a running text list, written as Tulosta_Listarivi does (into a
// file whole, also past PISIN_LISTARIVI columns). On the
// print sink a full page (the counter past the page length less 2) goes on a
// new sheet first; LISTARIVI_UUSI_ARKKI always starts one. Returns 0.
int Kirjoita_Listarivi(int tuloste, std::uint8_t laji, const char* teksti, int n);

// While it lives, the lines written to the file are the <pre> text of an
// HTML page: race data in them gets & < > " as entities. Per thread.
class Html_Listarivit {
 public:
  explicit Html_Listarivit(int tiedosto);
  ~Html_Listarivit();
  Html_Listarivit(const Html_Listarivit&) = delete;
  Html_Listarivit& operator=(const Html_Listarivit&) = delete;

 private:
  int edellinen_;
};
// Copies n characters of the text into the list line from the column on
// (no NUL), never past the line's end.
void Sijoita_Listariville(char* rivi, int sarake, const char* teksti, int n);
// The whole text from the column on.
void Sijoita_Listariville(char* rivi, int sarake, const char* teksti);
// The text with its last character at column `loppu`; a text too long for
// the room loses its beginning.
void Sijoita_Listariville_Loppuun(char* rivi, int loppu, const char* teksti);
// A label of the INI label section at the column, or ending at it.
void Listarivin_Otsikko(char* rivi, int sarake, const char* avain, const char* oletus);
void Listarivin_Otsikko_Loppuun(char* rivi, int loppu, const char* avain, const char* oletus);
// The list line blanked to its width.
void Tyhjenna_Listarivi(char* rivi);

// The page header of the list kind with the title: a new sheet (the running
// one ended with the advertisement), the race name, the title from column 47
// and for most kinds the date and the clock time ending at column 78. Kinds
// 39 and 40 (statistics exports) get one line of the race name and date.
// Nothing for a file. Returns the stop flag of the lists: always false.
bool Tulosta_Sivun_Otsikko(int tuloste, std::uint8_t laji, const char* otsikko);

// Starts a class block: a new page with the kind's column headings when
// `tarvittavat` more lines do not fit on the page (else `tyhjat` empty
// lines), then the class heading, underlined, the class's notes and an empty
// line; the statistics kinds 39 and 40 get their one-line class heads. `rivi`
// is the caller's 150-column line buffer. True when the column headings
// asked the list to stop.
bool Tulosta_Sarjan_Otsikko(int tuloste, char* rivi, std::uint8_t laji, std::int16_t sarja, const char* lisateksti,
                            std::int32_t tarvittavat, std::int16_t tyhjat);

// Starts a club block of the club list (kind 9): a new page when the block
// has over 30 lines or the page is near its end, then the club name (36
// bytes) and "Ilmoittautuneet". True when the column headings asked the list
// to stop.
bool Tulosta_Seuran_Otsikko(int tuloste, char* rivi, const char* seura, std::int32_t rivit);

// A line of 148 copies of the character; the line buffer is blank afterwards.
// Returns the print line counter.
int Tulosta_Erotinviiva(int tuloste, char* rivi, std::uint8_t merkki);
