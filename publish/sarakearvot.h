// The column-value formatter: a field of a competitor or class as the text of
// a column in lists, pages, streams, messages and boards.
#pragma once
#include <cstdint>

// Room the callers give: comment texts (fields 26, 94) and logo lines need
// the long buffer, every other field the short one.
constexpr int SARAKEARVON_KOKO = 128;
constexpr int PITKAN_SARAKEARVON_KOKO = 1024;

// What one list writer remembers between its rows: the leader of the class
// whose place-1 row it wrote last, and its own label buffer. Each writer
// (each thread) keeps its own, so two lists written at once do not mix, and
// the class record's Leader is never written by formatting.
struct Muotoilukonteksti {
  int sarja = -1;                  // class of the place-1 row; -1 none yet
  bool tulos_muistissa = false;    // johtajan_tulos set by field 203
  std::int32_t johtajan_tulos = 0; // the leader's Totaltime
  double pisteet = 0;              // the leader's points
  int kierrokset = 0;              // the leader's rounds
  int osat = 0;                    // the leader's parts
  char otsikko[128] = {};          // label text, copied for this writer
};

// The calling thread's own context, for callers that pass none.
Muotoilukonteksti& Oletuskonteksti();

// The value of field `kentta` (1-118 competitor and class fields, 200-236
// computed columns) as text from the start of `puskuri`. `tarkkuus` is a
// precision code or 0; `sija` the row's place in the list (0 or below: none);
// `html` non-zero for a page: race data is then written with & < > " '
// escaped. `tyhja_nolla` shows a zero value as empty, `viiva` an empty value
// as "-"; `tulos` is the competitor's Totaltime as the caller read it. The
// text is terminated where it fits; returns its length.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, char tarkkuus, int sija, int html,
                         int tyhja_nolla, int viiva, std::int32_t tulos, Muotoilukonteksti* konteksti = nullptr);
// A layout column's form: the two option marks ('x' = set), no place, not
// HTML, the competitor's own result.
int Muotoile_Kentan_Arvo(int kentta, char* puskuri, int kilpailija, int sarja, int tarkkuus, char merkki1,
                         char merkki2);

// The competitor's gap to the class leader (`johtaja`, the class's Leader)
// for a row at place `sija`; the buffer is emptied first. Returns its length.
int Ero_Tekstiksi(int sarja, int kilpailija, std::int32_t johtaja, std::int32_t tulos, char* puskuri, int html,
                  int sija, char tarkkuus, Muotoilukonteksti* konteksti = nullptr);

// The flag image of the nation (8-character field) as an <img> tag; 0 when
// there is no path or nation.
int Kirjoita_Lippukuva(char* puskuri, const char* maa);

// The competitor's logo line (HTML) from the logo list file [Oletus]
// logo_file, keyed by the field [Oletus] logolink. The length; -1 no file or
// no matching line, -2 an unsupported key field or an empty key.
int Hae_Logo(char* puskuri, int kilpailija);
