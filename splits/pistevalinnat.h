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

// Combo fillers. `valinta` for the split-point filler: 0 start, i + 1 point i,
// PISTE_MAALI the finish. `lahto`: add the start entry.
int Tayta_Pistevalinta(HWND combo, int sarja, int valinta);
int Tayta_Valiaikapistevalinta(HWND combo, int sarja, int valinta, bool lahto);
int Tayta_Kierrosvalinta(HWND combo, int sarja, bool lahto);
int Tayta_Asemavalinta(HWND combo, int sarja, int valinta, bool lahto);
// Entries for matkat[alku] .. matkat[loppu - 1]; selects the one equal to `valittava`.
int Tayta_Matkavalinta(HWND combo, const std::int32_t* matkat, int alku, int loppu, std::int32_t valittava);
// Item data of the selected entry, -1 when none.
LPARAM Valitun_Alkion_Data(HWND combo);
// Selects "Maali" (4000), "Lähtö" (0) or the distance's text; its data's low
// 16 bits, -1 when absent.
int Valitse_Piste_Yhdistelmaan(HWND combo, std::int32_t numero_tai_matka, bool metrit);

// List fillers of the athlete card's laps and splits pages and of the class
// page's split-point list.
int Tayta_Kierrosajat_Listaan(HWND sivu, int kilpailija, int valinta);
int Tayta_Valiajat_Listaan(HWND sivu, int lista_id, int kilpailija, int valinta, int sakkosekunnit);
int Tayta_Valiaikapistelista(HWND sivu, int sarja, int lista_id);
