// Loading and saving the general settings of Vantra.ini; the values
// themselves are in racedata/asetukset.h.
#pragma once
#include "devices/kellolaitteet.h"
#include "platform/types.h"
#include "racedata/asetukset.h"

// Loads every general setting. 0.
int Lue_Asetukset();
// Writes every general setting and sets asetukset_tallessa; when a write
// fails the settings stay unsaved and the operator is told once. 0.
int Tallenna_Asetukset();
// Fills the keyed-time page's texts on what times of the channel are used as;
// 1 when they are used as anything.
int Nayta_Kanavan_Kaytto(HWND sivu, char kanava);

