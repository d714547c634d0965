// Distances (whole metres) and speeds as text, and a row of buttons for
// choosing a split point or the finish by its distance.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The finish; also ends a distance list.
inline constexpr std::int32_t MAALIMATKA = 999999;

// Speed modes of Nopeus_Tekstiksi ('5', 'E' and 'C' are the same modes as
// they are stored in list layouts).
inline constexpr int NOPEUS_KMH = 0;
inline constexpr int NOPEUS_MS = 1;
inline constexpr int NOPEUS_VAUHTI = 2;  // minutes per kilometre

// "750 m" with the metres flag, else kilometres with the decimals needed:
// 5 000 '5.0 km', 10 550 '10.55 km', 750 '0.75 km'. Returns the length.
// The text needs 16 bytes.
int Matka_Tekstiksi(char* teksti, int metreina, std::int32_t matka);

// A class's distance: plain metres when the class keeps its distances in
// metres, else kilometres without needless zeros and " km" when it fits in
// the width. With the skip flag, a distance that the class's name starts
// with writes nothing and returns 0. The text needs 16 bytes.
int Sarjan_Matka_Tekstiksi(char* teksti, std::int32_t matka, int leveys, int sarja, int ohita);

// Speed or pace of a distance covered in a time (ms); the unit flag adds the
// unit. " N/A " for a distance below 2 m or a time below 1 ms, two blanks for
// an unknown mode. The text needs 32 bytes.
int Nopeus_Tekstiksi(int tapa, char* teksti, std::int32_t matka, std::int32_t aika, int yksikko);

// Replaces the placeholder control by one push button per distance of the
// list (ids from the placeholder's id up), rows of per_rivi buttons, at most
// enintaan; with the finish flag a "Maali" button follows when the finish
// ended the list. Returns the number of distance buttons, -1 when a button
// could not be created.
int Luo_Matkapainikkeet(HWND dialogi, int paikka_id, int per_rivi, int enintaan, const std::int32_t* matkat,
                        DWORD lisatyyli, int maali);
