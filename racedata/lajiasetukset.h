// Settings of the sport tools: shooting [AMMUNTA], laps [Kierros], Hyrox
// stations [hyrox], penalty loops [Sakot], placing points [Pisteet] and heat
// charts [Sprint]. Loaded and saved with the other general settings.
#pragma once
#include <cstdint>

// [AMMUNTA] shooting.
struct Ammuntaasetukset {
  std::int16_t Sakkokierros = 200;  // penalty loop (m)
  std::int16_t Sakko = 60;          // penalty per miss (s)
  std::int16_t Sakko_max = 5;       // penalties from one shooting place at most
  std::int16_t Sakko_paikat = 4;    // shooting places of a class at most
  std::int16_t Laukaus_max = 5;     // shots and spare rounds of one place
  // ms an athlete stays on the shooting display; the file holds seconds.
  // 32 bits, so that more than 32 s does not wrap.
  std::int32_t Viive = 30000;
};
extern Ammuntaasetukset ammuntaasetukset;

// [Sakot] penalty loops.
extern char Sakot_Portti[4];          // penalty-loop channels
extern std::uint8_t Sakkoloki;        // loop reader events go to sakko.log
extern char sakkojen_valimerkki[2];   // VALIMERKKI: separator of the penalty breakdown ("+")

// [Kierros] lap counting and [hyrox] stations.
extern std::uint8_t onoff;          // lap counting in use
extern std::uint8_t Lapsreader;     // in Hyrox classes the laps also make the station entries
extern char Kierros_Portti[4];      // lap channels
extern char StartChannels[4];       // [hyrox] workout-in channels
extern char StopChannels[4];        // [hyrox] workout-out channels
// The lengths and limits are the defaults of a new class.
struct Kierrosasetukset {
  int Matka = 5000;           // total distance (m); in Hyrox one run
  int Kierrospituus = 400;    // m
  int Ekanpituus = 400;       // first lap (m)
  int Viimeisenpituus = 400;  // last lap (m)
  int Lukumaara = 13;         // laps
  int Kisamuoto = 0;          // lap pattern of the page, 1-5; 0 none chosen
  int Nopeinaika = 50000;     // fastest lap accepted automatically (ms)
  int Hitain = 120000;        // slowest (ms)
  std::uint8_t Loppuaika = 1;      // the last lap gives the finish also when laps are missing
  std::uint8_t Tulostusmuoto = 1;  // 0 km/h, 1 m/s, 2 min/km, 3 not shown
  std::uint8_t Unitonoff = 0;      // the unit shows on printouts
  int Nayttomaara = 4;             // columns of the lap-count display, 2-8
  std::uint8_t Workout_finish = 0; // the last workout out is the finish time
};
extern Kierrosasetukset kierrosasetukset;

// [Pisteet]: placing points and the club limit.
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

// [Sprint] heat charts.
struct Sprinttiasetukset {
  std::uint8_t FIS = 1;           // the ski federation's chart; its patterns are in [FIS]
  std::uint8_t HSompa = 0;        // the older cup chart (never with FIS)
  std::int16_t Jatkoon = 30;      // qualifiers, at most 96
  std::uint8_t Uudet_numerot = 1; // Samatnumerot inverted: new bibs after the qualification
  std::int32_t ERAKESTO = 360000; // ms between heats
  char Erotin = '_';              // '_', '-' or 0 (none) between class and heat codes
  char HEATS[5] = "QSFX";         // letters of preliminary heats, semi-finals, finals, qualification
  std::int16_t ALKUERAT = 5;
  std::uint8_t OnAlkuerat = 0;
  std::int16_t VALIERAT = 2;
  std::int16_t AlkuParhaat = 2, AlkuLucky = 0;  // on from each preliminary heat by place, by time
  std::int16_t Parasta = 2, Ajalla = 2;         // to the semi-finals
  std::int16_t FIN_Parasta = 2, FIN_Ajalla = 2; // to the final
  std::int16_t PS_Finaaliin = 15;               // teams in the team-sprint final
  std::uint8_t OmatFinaalit = 1;
  std::uint8_t B_finaali = 0;
  std::uint8_t Tunnistimet = 1;   // tags cleared from the old heat (its tools save it)
  // QUARTER_1-5: qualification places going to heats I-V, 0 unused.
  std::uint8_t QUARTER[5][8] = {{1, 10, 11, 20, 21, 30},
                                {4, 7, 14, 17, 24, 27},
                                {5, 6, 15, 16, 25, 26},
                                {2, 9, 12, 19, 22, 29},
                                {3, 8, 13, 18, 23, 28}};
};
extern Sprinttiasetukset sprinttiasetukset;
