// The class sheet's page "Sarjan lähtöajat": first start and bib, interval,
// starters at a time, where the previous class ended and this one ends, the
// spare bibs, the typing precision of start times and three start options.
#pragma once
#include <cstdint>

#include "racedata/sarja.h"

// Controls of the page (template SARJAN_LAHTOAJAT).
enum : int {
  LAHTO_EDELLINEN_AIKA = 1139,     // read-only: last start of the previous class
  LAHTO_EDELLINEN_NUMERO = 1140,   // read-only: last bib of the previous class
  LAHTO_ENSIMMAINEN_AIKA = 3045,   // Firststart as a time text
  LAHTO_ENSIMMAINEN_NUMERO = 1141, // FirstBib
  LAHTO_VARANUMEROT = 3064,        // spare bibs between classes (program-wide)
  LAHTO_LASKE = 292,               // "Laske ajat numeroista"
  LAHTO_VALI = 3043,               // Interval, seconds
  LAHTO_RINNAKKAIN = 3044,         // Parallel
  LAHTO_URHEILIJOITA = 3048,       // read-only: Athletes
  LAHTO_VIIMEINEN_AIKA = 3047,     // read-only: last start of this class
  LAHTO_VIIMEINEN_NUMERO = 3063,   // read-only: last bib of this class
  LAHTO_OLETUKSIKSI = 1453,        // store interval and starters as defaults
  LAHTO_BRUTTOAIKA = 1659,         // check: A bit 30
  LAHTO_VIIMEISIN = 1660,          // check: A bit 29
  LAHTO_YLI_VUOROKAUDEN = 1661,    // check: C bit 19
  LAHTO_KOKONAISET_SEKUNNIT = 1284,// check: start times typed in whole seconds
};

// The last start (ms) of the class by its first start, interval, starters at a
// time and athletes. A class without athletes ends at its first start.
std::int32_t Sarjan_Viimeinen_Lahto(const Sarja& s);
