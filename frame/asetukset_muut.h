// The settings sections of the sport tools, the lists, the log window, the
// video board and the photo-finish camera, as far as the general settings
// loader and saver and the channel-use page need them so far, and the few
// timing-core services they use.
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

// Steps of loading, in the loader's order.
void Lue_Tulostuksen_Alkuasetukset();    // [Tulostus] Rivimalli, HISTORIA, Sarake_1-6, Sivu
void Lue_Ammunta_Kierros_Hyrox();        // [AMMUNTA], [Kierros], [hyrox]
void Lue_Sakkoasetukset();               // [Sakot]
void Lue_Listojen_Asetukset();           // [Tulostus], [Seurat] and the [Oletus] list keys
void Lue_Pisteet_Ja_Sprintti();          // [Pisteet], [Sprint] and the heat patterns
void Lue_Journal_Asetukset();            // [Journal]
void Lue_Videotaulun_Asetukset();        // [TTAULU]
void Lue_Maalikamera_Asetukset();        // [Maalikamera]
// Steps of saving, in the saver's order.
void Tallenna_Listojen_Asetukset();      // [Tulostus], [Seurat] and the [Oletus] list keys
void Tallenna_Lajiasetukset();           // [AMMUNTA], [Sakot], [Kierros], [hyrox], [Pisteet], [Sprint]
void Tallenna_Journal_Asetukset();       // [Journal]
void Tallenna_Videotaulun_Asetukset();   // [TTAULU]
void Tallenna_Maalikamera_Asetukset();   // [Maalikamera]

// One video-board layout (0-4) of sections TTAULU_1 to TTAULU_5. 0.
int Lue_Videotaulun_Tiedot(int taulu);
int Kirjoita_Videotaulun_Tiedot(int taulu);

// True when the channel (33 or above) occurs in the list before its first
// character below 33 and within the length.
bool Kanava_Listassa(const char* lista, char kanava, int pituus);
// Distance (m) and 4-character channel code of split point p (0-based) of
// the class; false when the class has no such point.
bool Valiaikapisteen_Tiedot(int sarja, int piste, std::int32_t* matka, char kanava[4]);
