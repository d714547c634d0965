// The HTML start list of chosen classes into an open output file.
#pragma once
#include <cstdint>

// Writes the start list of the classes (ended by a negative value) of the
// list kind into the output file (a handle of Luo_Tulostiedosto; the page
// start may hand back another one). With a subtitle it heads the list; with
// seuroja > 0 only competitors of the clubs named by the competitor indexes
// of seurat are listed. The number of rows written.
// Not built yet: writes nothing and returns 0.
int Kirjoita_Lahtolista_HTML(int* tiedosto, int listalaji, const std::int16_t* sarjalista, const char* alaotsikko,
                             int seuroja, const std::int16_t* seurat);

// The HTML start lists of the classes (ended by a negative value), class by
// class, of the list kind into the output file. The number of rows written.
// Not built yet: writes nothing and returns 0.
int Kirjoita_Html_Lahtolistat(int* tiedosto, int listalaji, const std::int16_t* sarjalista);
