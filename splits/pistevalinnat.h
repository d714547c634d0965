// Timing-point choices of a class in combo boxes, and the split lists of the
// athlete card and the class page.
//
// Item data of a point entry: bits 0-19 the distance in metres, bits 20-31
// the point number (1-based lap or station, PISTE_MAALI for the finish; the
// split-point filler and Tayta_Matkavalinta store 4095 minus the 0-based
// index, which Pisteen_Numero maps back). The start entry "Lähtö" has 0.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int PISTE_MAALI = 4000;
constexpr std::int32_t MATKA_MAALI = 999999;

constexpr std::int32_t Pisteen_Matka(LPARAM data) { return static_cast<std::int32_t>(data & 0xFFFFF); }
constexpr int Pisteen_Numero(LPARAM data) {
  const int n = static_cast<int>((data >> 20) & 0xFFF);
  return n > 4010 ? 4096 - n : n;
}
constexpr LPARAM Pisteen_Data(int numero, std::int32_t matka) {
  return (static_cast<LPARAM>(numero & 0xFFF) << 20) | (matka & 0xFFFFF);
}

// Combo fillers; each empties the box first. `lahto` adds the start entry
// "Lähtö" first. Distances are written as the class keeps them ("Matkat
// metreinä").
// The class's own kind of points, always with the start: split points (not a
// lap race), Hyrox stations (`valinta` is then the entry index) or laps. The
// filler's result.
int Tayta_Pistevalinta(HWND combo, int sarja, int valinta);
// One entry per split point, then "Maali". `valinta`: 0 start, i + 1 point i,
// PISTE_MAALI the finish; anything else the start entry (none without it).
// The number of points.
int Tayta_Valiaikapistevalinta(HWND combo, int sarja, int valinta, bool lahto);
// Laps 1 to count - 1 by their end distance, then "Maali"; "Maali" alone when
// the class is not a lap race (then selected and 0 returned). Selects the
// first entry; the lap count.
int Tayta_Kierrosvalinta(HWND combo, int sarja, bool lahto);
// "%d In" and "%d Out" for stations 1 to count - 1 (distance k x Distance,
// Out 2 m further), then "Maali"; selects entry `valinta`. Entries added.
int Tayta_Asemavalinta(HWND combo, int sarja, int valinta, bool lahto);
// Entries for matkat[alku] .. matkat[loppu - 1] ("Lähtö" below 1 m, "Maali"
// with MATKA_MAALI from 999 999 on, else kilometres); selects the one equal to
// `valittava`, else the first. 0.
int Tayta_Matkavalinta(HWND combo, const std::int32_t* matkat, int alku, int loppu, std::int32_t valittava);
// Item data of the selected entry, -1 when none.
LPARAM Valitun_Alkion_Data(HWND combo);
// Selects the entry whose text is "Maali" (4000), "Lähtö" (0) or the
// distance's text, and closes the drop-down; its data's low 16 bits, -1 when
// absent or the data is negative.
int Valitse_Piste_Yhdistelmaan(HWND combo, std::int32_t numero_tai_matka, bool metrit);

// List fillers of the athlete card's laps and splits pages and of the class
// page's split-point list; each empties its list box first and stops adding
// at the first line the box refuses.
// The list box of the laps page.
constexpr int KIERROSAIKALISTA = 2393;
// Lines "lap, clock, elapsed, place, lap time, speed" of the laps that have a
// time and a length, and a finish line "%3d(m)" when the last lap has none.
// Selects line `valinta` (negative: the last lap). The highest lap listed,
// -1 when the lap table cannot be had. `lista_id`: the page's list box.
int Tayta_Kierrosajat_Listaan(HWND sivu, int kilpailija, int valinta, int lista_id = KIERROSAIKALISTA);
// One line per split, miss count, penalty loop and Hyrox station record and
// per split point or shooting place without one, in descending distance, then
// the finish line; item data letter x 65536 + index. `sakkosekunnit`: penalty
// seconds per miss for the gross times. The number of split points without a
// split record.
int Tayta_Valiajat_Listaan(HWND sivu, int lista_id, int kilpailija, int valinta, int sakkosekunnit);
// One line per split point (item data its index), then the finish line (item
// data PISTE_MAALI). The number of points listed.
int Tayta_Valiaikapistelista(HWND sivu, int sarja, int lista_id);
