#include "frame/lajiasetukset.h"

// Defaults of the sections whose keys are not loaded here yet.
std::uint8_t onoff = 0;
std::uint8_t Lapsreader = 0;
char Kierros_Portti[4] = {};
char Sakot_Portti[4] = {'S'};
char StartChannels[4] = {};
char StopChannels[4] = {};
Pisteasetukset pisteasetukset;

// These sections keep their defaults until their loaders and savers come.
void Lue_Ammunta_Kierros_Hyrox() {}
void Lue_Sakkoasetukset() {}
void Lue_Pisteet_Ja_Sprintti() {}
void Tallenna_Lajiasetukset() {}
