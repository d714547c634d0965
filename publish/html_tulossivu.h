// The operator's own HTML result page (one table for all chosen classes or
// one per class) and the front page that links the pages of single classes.
#pragma once
#include <cstdint>

// Menu commands the result page looks at: the moose-skiing results take
// the moose list model, the pair results write pair rows.
inline constexpr int KOMENTO_HIRVI_HTML = 40197;
inline constexpr int KOMENTO_HIRVI_HTML_2 = 40206;
inline constexpr int KOMENTO_PARIT_HTML = 40682;

// The result page of the listed classes (ended by a negative entry) by the
// layout of section osio. *tiedosto is the open output file (the frameset
// variant may replace it; the caller closes what it holds). tyhjakin 1
// writes the page even without competitors. The result rows written, 0
// when nothing was written, -1 when the work list cannot be had.
int Kirjoita_Tulossivu_HTML(int* tiedosto, const std::int16_t* sarjalista, const char* osio, int komento,
                            int tyhjakin);

// The front page: one row per listed class by the class layout of section
// osio, the class name linking to "<year>_<race code>_<class code>.htm".
// 0, -1 when the layout has no columns.
int Kirjoita_Etusivu_HTML(int* tiedosto, const std::int16_t* sarjalista, const char* osio, int listalaji);
