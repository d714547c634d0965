// What emptying, opening and saving the race and changing the competitor
// records must also do in the folders above: the time records and the point
// tables (splits), the time list and its file (timing), the class table, the
// extra classes and the comments (classes), start times (draws), the card
// file (transponders) and the sport's estimates (sports).
//
// Each step has its own slot, and racedata calls the slots where the step
// belongs, so the order is the code's whatever registers first. The frame
// registers them at start-up (Rekisteroi_Kisatiedoston_Kuuntelijat in
// frame/kisatiedoston_kuuntelijat.h), before any race is loaded; every test
// program and benchmark does the same. An empty slot does nothing and gives 0.
#pragma once

#include "platform/types.h"

enum Kisan_Kuulija : int {
  // Saving a race that is not a series race: the files beside the race file.
  KISA_TALLENNA_VALIAJAT,    // the split-time file; nonzero when it could not be written
  KISA_TALLENNA_AIKARIVIT,   // the time list's file
  KISA_TALLENNA_LISASARJAT,  // the extra classes' file
  KISA_TALLENNA_KORTIT,      // the card file; nonzero when it could not be written
  // Taking a read race into use.
  KISA_LUE_VALIAJAT,      // the split-time file, of the version kisatiedoston_versio
  KISA_LUE_AIKARIVIT,     // the time list's file
  KISA_LUE_LISASARJAT,    // the extra classes' file
  KISA_LUE_KORTIT,        // the card file
  KISA_LASKE_KIERROKSET,  // laps and penalties counted again from the time records
  KISA_TARKISTA_SARJAT,   // the class table checked (also when emptying keeps the classes)
  KISA_NUMEROI_SARJAT,    // the classes' display order
  KISA_LUE_ARVIOT,        // the sport's estimates, once the window shows the race's path
  // Emptying and freeing the tables.
  KISA_VAPAUTA_AIKARIVIT,       // every row of the time list and of its free list, unasked
  KISA_VAPAUTA_VALIAIKAMUISTI,  // split-time memory by `maski` (4 lists, 2 point tables, 1 free list)
  KISA_VAPAUTA_PISTETAULUT,     // the split-point and shooting-place tables of every class
  KISA_POISTA_AMMUNTAPAIKAT,    // the shooting places of the class `sarja`, table freed
  // The competitor records.
  KISA_POISTA_AIKATIETUEET,  // the time records of the slot `karsina` into the free list
  KISA_POISTA_KOMMENTTI,     // the comment of the reused slot `karsina` (class `sarja`, bib `numero`)
  KISA_LAHTOAIKA_NUMEROLLE,  // the drawn start time of the bib `numero` in the class `sarja`
  KISA_AIKARIVEJA,           // the rows of the time list given to the slot `karsina`
  KISAN_KUULIJOITA
};

// What a slot is called with; each slot reads the fields its comment names.
struct Kisatapahtuma {
  HWND ikkuna = nullptr;
  const char* polku = nullptr;  // the race file
  int karsina = -1;
  int sarja = 0;
  int numero = 0;
  int maski = 0;
};

using Kisan_Kuuntelija = int (*)(const Kisatapahtuma& tapahtuma);

// Puts the listener in its slot (nullptr empties it). Registering the same
// again changes nothing.
void Rekisteroi_Kisan_Kuuntelija(Kisan_Kuulija paikka, Kisan_Kuuntelija kuuntelija);
// Calls the slot's listener; 0 when the slot is empty.
int Kutsu_Kisan_Kuuntelija(Kisan_Kuulija paikka, const Kisatapahtuma& tapahtuma = {});
