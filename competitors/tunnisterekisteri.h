// The tag register: which tags each licensed athlete owns, by licence
// number ([Tunnisteet] Kilpailijat, default "tunnisteet.csv"), built from
// the races' competitors through a change file ([Tunnisteet] Muutokset,
// default "tunnisteet.TMP").
#pragma once
#include "platform/types.h"

// The licence number of the first register line that carries the tag (0 or
// more); -1 none or no register, -2 a line without ';'.
long Etsi_Tunnisteen_Lisenssi(const char* tunniste);
// Writes the change file of the competitors' licences and tags and merges it
// into the register; 0 done, -1 the change file could not be written.
int Keraa_Tunnisteet(HWND ikkuna);
// Merges the change file into the register; 0 done, -1 no change file or no
// new register.
int Paivita_Tunnistetiedosto(HWND ikkuna);
