// The field-event pages of the athlete card: horizontal jumps (also the page
// of the track races), bar jumps and throws. Their list is KORTTI_YRITYSLISTA
// and their "all attempts used" box KORTTI_YRITYKSET_TAYNNA (kortin_sivut.h).
#pragma once

// Controls of the pages.
inline constexpr int LAJISIVU_KIERROS = 1501;  // "Kierros": attempt number
inline constexpr int LAJISIVU_TULOS = 1502;    // "Tulos": result text
inline constexpr int LAJISIVU_TUULI = 1503;    // "Tuuli": wind, jumps only
inline constexpr int LAJISIVU_LISAA = 1504;    // "&Lisää"
inline constexpr int LAJISIVU_MUUTA = 1505;    // "&Muuta"
inline constexpr int LAJISIVU_POISTA = 1506;   // "&Poista"
inline constexpr int LAJISIVU_KORKEUS = 1507;  // "Korkeus:" bar height in cm
inline constexpr int LAJISIVU_MERKIT = 1508;   // the three attempt marks at the height

// Tells the other PCs and the history every marked attempt at the bar height,
// or three empty attempts when the competitor no longer has the height.
void Ilmoita_Korkeuden_Yritykset(int karsina, int korkeus);
