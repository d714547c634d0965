/*
 * Defines the shared settings of the sport tools with their starting values; channel arrays other
 * than Sakot_Portti start empty.
 */
#include "racedata/lajiasetukset.h"

Ammuntaasetukset ammuntaasetukset;
char Sakot_Portti[4] = {'S'};
std::uint8_t Sakkoloki = 0;
char sakkojen_valimerkki[2] = "+";
std::uint8_t onoff = 0;
std::uint8_t Lapsreader = 0;
char Kierros_Portti[4] = {};
char StartChannels[4] = {};
char StopChannels[4] = {};
Kierrosasetukset kierrosasetukset;
Pisteasetukset pisteasetukset;
Sprinttiasetukset sprinttiasetukset;
