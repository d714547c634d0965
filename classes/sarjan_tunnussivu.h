// Page 0 "Tunnus" of the class property sheet: code, name, distance, sport,
// display order, sexes, precision, final-time bounds, flags and race date.
#pragma once
#include <cstdint>

#include "platform/types.h"

inline constexpr const char* TUNNUSSIVUN_POHJA = "SARJAN_NIMI_TIEDOT";

// Controls of the page.
enum : int {
  TUNNUS_OLETUSNIMI = 103,
  TUNNUS_JARJESTYS = 83,
  TUNNUS_MAALIAJAT_TARKASTAMATTA = 1214,
  TUNNUS_PARHAAT_TALTEEN = 1216,
  TUNNUS_ARVOTTU = 1213,
  TUNNUS_NOPEIN = 1168,
  TUNNUS_HITAIN = 1169,
  TUNNUS_PAIVA = 1244,
  TUNNUS_KUUKAUSI = 1245,
  TUNNUS_VUOSI = 1246,
  TUNNUS_OMA_TARKKUUS = 1504,
  TUNNUS_METREINA = 1505,
  TUNNUS_KOKONAISLUVUT = 1506,
  TUNNUS_MIEHET = 1507,
  TUNNUS_NAISET = 1509,
  TUNNUS_SEKUNTI = 1621,
  TUNNUS_KYMMENYS = 1622,
  TUNNUS_SADASOSA = 1623,
  TUNNUS_TUHANNESOSA = 1624,
  TUNNUS_LAJI = 1794,
  TUNNUS_ALALAJI = 1795,
  TUNNUS_MATKA = 3052,
  TUNNUS_TYYLI = 3053,
  TUNNUS_LAHTOPAIKKA = 3054,
  TUNNUS_KOODI = 3060,
  TUNNUS_NIMI = 3061,
  TUNNUS_KOODIN_OTSIKKO = 3062,  // the code's label
};

// The page's dialog procedure; its creation parameter carries the new-class flag.
INT_PTR DlgSarjanNimiTiedot(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);

// The check of the code typed for the class (also on cancel): 0 usable;
// otherwise, after the message box, the negative or positive lookup result.
int Tarkista_Sarjan_Tunnus(HWND sivu, int sarja);

// The distance typed: whole metres, or kilometres (decimal comma accepted)
// times 1000 truncated toward zero; at most 2147483647 m, negative as 0.
std::uint32_t Matka_Tekstista(const char* teksti, bool metreina);

// A time bound typed in whole seconds ("s", "m:s" or "h:m:s") as ms; empty or
// negative as 0, held at the largest that fits.
std::uint32_t Lue_Aikaraja(HWND sivu, int id);

// A time bound (ms) shown in whole seconds; one beyond a time's range as the
// largest.
void Nayta_Aikaraja(HWND sivu, int id, std::uint32_t aika);
