// Dates and clock texts: the current date and time of day in the fixed forms
// of printouts, pages and device dialogs, and dates read from imported files
// and device answers. Nothing here keeps state.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "platform/system.h"

// General setting [Tulostus] Kisa_aika, defined and loaded with the other
// general settings: when set, list time stamps show the competition clock.
extern unsigned char Kisa_aika;

// The date and time now in one of six forms (writes at most koko - 1
// characters and a NUL); the length, or 0 and nothing written for another form:
//  1 "5.3.2025"   2 "5.3.2025 09:07"   3 "09:07:05"
//  4 "2025-03-05;09:07:05.000"   5 "09:07"   6 "250305090705"
int Aikaleima_Nyt_Tekstiksi(char* teksti, std::size_t koko, int muoto);
// Today's date as "dd.mm.yyyy"; returns the local time of day in seconds.
int Nyt_Sekunteina_Ja_Paivays(char* teksti, std::size_t koko);
// The local date of the moment as yyyymmdd (20240131).
int Aikaleima_Paivamaaraluvuksi(std::time_t hetki);
// A device answer "x Mmm dd yyyy hh:mm:ss.fff": fills {year, month, day}
// (an unknown month name gives 5) and returns the time of day in ms; with
// fewer than five words 0 and the date untouched.
std::int32_t Lue_Paivays_Ja_Kellonaika(const char* teksti, int paivays[3]);
// A date of an imported file, "d.m.yyyy", "yyyy-m-d" or a year alone (below
// 1900 gets 1900 added): returns the year; the text is split in place.
// Two fields give day and month (year 0) after '.', year and month (day 0)
// after '-'; fields between other separators give the first number as the
// year and 0 for month and day.
int Pura_Paivamaara(char* teksti, int* kuukausi, int* paiva);

template <std::size_t N>
int Aikaleima_Nyt_Tekstiksi(char (&teksti)[N], int muoto) {
  return Aikaleima_Nyt_Tekstiksi(teksti, N, muoto);
}
template <std::size_t N>
int Nyt_Sekunteina_Ja_Paivays(char (&teksti)[N]) {
  return Nyt_Sekunteina_Ja_Paivays(teksti, N);
}

namespace paivamaarat_sisainen {
// Where "now" comes from; tests replace these and put the originals back.
using Paikallisaika = void (*)(SYSTEMTIME* aika);
using Aikaarvo = std::time_t (*)();
extern Paikallisaika lue_paikallisaika;
extern Aikaarvo lue_aikaarvo;
void Lue_Pc_Aika(SYSTEMTIME* aika);
std::time_t Lue_Aikaarvo();
}  // namespace paivamaarat_sisainen

// Seconds from the given date at midnight to the date of `paiva` at midnight
// (positive when the given date lies before it).
double Pvm_Erotus_Sekunteina(int vuosi, int kuukausi, int paiva_kuussa, const SYSTEMTIME& paiva);
