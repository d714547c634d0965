// The settings sections of the sport tools, the lists, the log window, the
// video board and the photo-finish camera, as far as the general settings
// loader and saver and the channel-use page need them so far, and the few
// timing-core services they use.
#pragma once
#include <cstdint>

// [Kierros] lap counting and [hyrox] stations: what the channel-use page reads.
extern std::uint8_t onoff;          // [Kierros]: lap counting in use
extern char Kierros_Portti[4];      // lap channels
extern char Sakot_Portti[4];        // [Sakot]: penalty-loop channels
extern char StartChannels[4];       // [hyrox]
extern char StopChannels[4];        // [hyrox]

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
// Empties the big clock window's finish queue.
void Alusta_Maalijono();
// Distance (m) and 4-character channel code of split point p (0-based) of
// the class; false when the class has no such point.
bool Valiaikapisteen_Tiedot(int sarja, int piste, std::int32_t* matka, char kanava[4]);
