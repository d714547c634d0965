// Settings of the sport tools: shooting [AMMUNTA], laps [Kierros], Hyrox
// stations [hyrox], penalty loops [Sakot], placing points [Pisteet] and heat
// charts [Sprint].
#pragma once
#include <cstdint>

// [Kierros] lap counting and [hyrox] stations: what the channel-use page reads.
extern std::uint8_t onoff;          // [Kierros]: lap counting in use
extern std::uint8_t Lapsreader;     // [Kierros]: in Hyrox classes the laps also make the station entries
extern char Kierros_Portti[4];      // lap channels
extern char Sakot_Portti[4];        // [Sakot]: penalty-loop channels
extern char StartChannels[4];       // [hyrox]
extern char StopChannels[4];        // [hyrox]

// [Pisteet]: placing points and the club limit; the defaults stand until
// Lue_Pisteet_Ja_Sprintti reads them.
struct Pisteasetukset {
  int Pistejako = 1;      // points scale of a class without its own
  int kpl = 2;            // competitors of one club or team counted
  int Osanotto = 0;       // a listed competitor left below 1 point gets this many
  int jaetaan = 0;        // a shared place shares the average of the places' points
  std::uint8_t Jako[52] = {30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                           15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};  // own scale, 0 past its end
  int Prosentit = 0;      // the SL limits are percentages of the ranked count
  int Uudetsijat = 0;     // the club limit renumbers the places kept
  int SL_prosentti_paras = 10, SL_pisteet_paras = 10;
  int SL_prosentti_keski = 50, SL_pisteet_keski = 6;
  int SL_prosentti_loput = 100, SL_pisteet_loput = 3;
};
extern Pisteasetukset pisteasetukset;

void Lue_Ammunta_Kierros_Hyrox();        // [AMMUNTA], [Kierros], [hyrox]
void Lue_Sakkoasetukset();               // [Sakot]
void Lue_Pisteet_Ja_Sprintti();          // [Pisteet], [Sprint] and the heat patterns
void Tallenna_Lajiasetukset();           // [AMMUNTA], [Sakot], [Kierros], [hyrox], [Pisteet], [Sprint]
