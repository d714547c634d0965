// The multi-valued columns of HTML result rows: one group of cells per split
// point, lap, control, stage, sector, heat, attempt or station of the
// competitor's class, each group the value, the place (class sija) and the
// gap (class ero) as the layout column's part bits ask; and the average
// column. The cells go straight into the open output file.
#pragma once
#include <cstdint>

struct Rivimalli;

// Every column writer takes the output file, the competitor, the class, the
// precision code, the row's bold mark, the layout and the column index; the
// count returned (items looked at) is not used by the row writers.

// Splits of the class's split points (only the one at `matka` when above 0).
// Bit 32 of the column: each time from the previous point, and a last item
// to the finish; bit 64: the time of day. Hidden points count but write nothing.
int Kirjoita_Valiaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                const Rivimalli* malli, int sarake, std::int32_t matka);
// Lap times from the start (or times of day), and laps from the previous lap;
// with the column's lap count only the last that many of the class's most laps.
int Kirjoita_Kierrosaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake);
int Kirjoita_Kierrosvali_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake);
// Relay changeovers: the split points, then the finish with bit 32 or
// Viestimaali. A class without split points writes nothing and tells the
// operator once per list on the status bar, from whatever thread writes.
int Kirjoita_Vaihto_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                              const Rivimalli* malli, int sarake);
// A new page begins on this thread: its changeover columns may tell again.
void Aloita_Sivun_Ilmoitukset();
// Controls of the class's course: the time from the start (or of day) at
// each, or the leg from the previous (the finish after the last); with the
// column's count only the course's last that many.
int Kirjoita_Rastiaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                 const Rivimalli* malli, int sarake);
int Kirjoita_Rastivali_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                 const Rivimalli* malli, int sarake);
// Stage times of a stage race, placed in the competitor's own class.
int Kirjoita_Etappitulos_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake);
// Sector times by sector letter, placed among the others with a final result.
int Kirjoita_Sektoriaika_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake);
// Hyrox stations: the run to each (unless bit 128), the workout at it (bit 1)
// and its penalty (bit 8, or in parentheses after the workout with bit 2).
int Kirjoita_Hyrox_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                             const Rivimalli* malli, int sarake);
// Athletics attempts: a cell per attempt of the class's count (bar jumps: per
// height tried in the class, with the marks there); the attempt of the
// result, or every one of a bold row, in bold. Other families get "--".
int Kirjoita_Yrityssarja_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                   const Rivimalli* malli, int sarake);
// Heat results of the rounds summed into the class: per round the athlete's
// result in the heat it ran, its place and the gap to the heat's winner (or
// its points in a points-summing class). With no file (-1) and a buffer the
// cells go into the buffer (koko bytes) and their length is returned.
int Kirjoita_Eratulos_Sarakkeet(int tiedosto, int kilpailija, int sarja, char tarkkuus, int lihavoitu,
                                const Rivimalli* malli, int sarake, char* puskuri, int koko);

// The average column's text into teksti (room for 20 bytes): the mean time
// per split, stage or lap; "0" without one. Returns its length.
int Keskiarvo_Sarake(int kilpailija, int sarja, char* teksti, char tarkkuus, int lihavoitu, int sarake);

// A competitor's split times as one run of text for the team and pair tables:
// per shown point the time cut to the precision and two no-break spaces, with
// sijat its place "(n.)" after it; " - " without a time. Nothing for a DNS or
// NPS competitor or a class without split points. Whole entries up to the
// buffer's room (koko bytes, NUL included); the length.
int Valiaikasolut_Html(char* puskuri, int koko, int kilpailija, int sarja, int tarkkuus, int sijat);

