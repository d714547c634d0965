// The class sheet's page "Väliajat": the class's split points with their
// sectors, channels, official numbers and accepted bounds, and the bounds of
// an acceptable final time.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Controls of the page (template SARJAN_VALIAJAT).
enum : int {
  VALIAJAT_MAARA = 1373,          // edit (read-only): number of points
  VALIAJAT_MALLI = 1749,          // combo (sorted): model class
  VALIAJAT_KOPIOI = 1435,         // button "&Kopioi mallista"
  VALIAJAT_LISTA = 2345,          // owner-drawn list: the points and the finish row
  VALIAJAT_MUUTA = 1163,          // button "&Muuta valittua"
  VALIAJAT_POISTA = 3076,         // button "&Poista valittu"
  VALIAJAT_PUNAINEN = 1744,       // sector radios 1744-1748
  VALIAJAT_KELTAINEN = 1745,
  VALIAJAT_VIHREA = 1746,
  VALIAJAT_HARMAA = 1747,
  VALIAJAT_EI_SEKTORIA = 1748,
  VALIAJAT_KIERROS = 2006,        // edit: lap at the point (lap races)
  VALIAJAT_KIERROS_OTSIKKO = 2007,
  VALIAJAT_MATKA = 2340,          // edit: distance of the point
  VALIAJAT_VIRALLINEN = 1639,     // check: official point
  VALIAJAT_KANAVAT = 1197,        // edit: time channels (at most 4)
  VALIAJAT_NOPEIN = 1638,         // edit: fastest accepted elapsed time
  VALIAJAT_HITAIN = 1165,         // edit: slowest accepted elapsed time
  VALIAJAT_FIS_NUMERO = 2402,     // edit: federation number of an official point
  VALIAJAT_HAE_TOTEUTUNEET = 1162,
  VALIAJAT_UUSI = 3077,           // button "Lisää ylläolevilla tiedoilla &uusi piste"
  VALIAJAT_LOPPU_NOPEIN = 1168,   // edits: the final-time bounds (as on "Tunnus")
  VALIAJAT_LOPPU_HITAIN = 1169,
  VALIAJAT_LASKE = 1166,          // button "&Laske väliaikarajat lopputuloksen raja-arvoista"
  VALIAJAT_EI_TARKISTETA = 1637,  // check: A bit 7
  VALIAJAT_TILA = 2008,           // edit (read-only): status line
};

// Row data of the finish in the list.
constexpr int VALIAJAT_MAALIRIVI = 4000;

// Shows the list's selected row in the page's edits: the point's index,
// VALIAJAT_MAALIRIVI for the finish row, 0 when no row is selected.
int Nayta_Valiaikapiste(std::int16_t sarja, HWND sivu);
