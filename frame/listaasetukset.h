// Loading and saving of the settings whose values are in racedata/listaasetukset.h.
#pragma once
#include "racedata/listaasetukset.h"

void Lue_Tulostuksen_Alkuasetukset();    // [Tulostus] Rivimalli, HISTORIA, Sarake_1-6, Sivu
void Lue_Listojen_Asetukset();           // [Tulostus], [Seurat] and the [Oletus] list keys
void Lue_Journal_Asetukset();            // [Journal]
void Lue_Videotaulun_Asetukset();        // [TTAULU]
void Lue_Maalikamera_Asetukset();        // [Maalikamera]
void Tallenna_Listojen_Asetukset();      // [Tulostus], [Seurat] and the [Oletus] list keys
void Tallenna_Journal_Asetukset();       // [Journal]
void Tallenna_Videotaulun_Asetukset();   // [TTAULU]
void Tallenna_Maalikamera_Asetukset();   // [Maalikamera]
// One video-board layout (0-4) of sections TTAULU_1 to TTAULU_5. 0.
int Lue_Videotaulun_Tiedot(int taulu);
int Kirjoita_Videotaulun_Tiedot(int taulu);

struct Koodinimi;
// Writes the name of the code's row of the table as the key's value; a code
// not in the table writes nothing.
void Kirjoita_Teksti_Tai_Nimi(const char* osio, const char* avain, const Koodinimi* taulu, int koodi);

// A [Journal] Korkeus in points: a negative one is a height in pixels, turned
// into points and rounded.
int Journal_Pisteina(int korkeus);
