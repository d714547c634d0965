// Loading and saving of the settings whose values are in racedata/lajiasetukset.h.
#pragma once
#include "racedata/lajiasetukset.h"

void Lue_Ammunta_Kierros_Hyrox();        // [AMMUNTA], [Kierros], [hyrox]
void Lue_Sakkoasetukset();               // [Sakot]
void Lue_Pisteet_Ja_Sprintti();          // [Pisteet], [Sprint] and the heat patterns
void Tallenna_Lajiasetukset();           // [AMMUNTA], [Sakot], [Kierros], [hyrox], [Pisteet], [Sprint]
