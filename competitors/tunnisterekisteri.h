// The tag register: which tags each licensed athlete owns, by licence
// number ([Tunnisteet] Kilpailijat, default "tunnisteet.csv"), built from
// the races' competitors through a change file ([Tunnisteet] Muutokset,
// default "tunnisteet.TMP").
//
// A register line is 'E', the licence as ten digits, ';' and the tag text
// (tag 1 and tag 2 separated by ';'); a change line the same with 'M'. The
// register is sorted by licence, one line each.
#pragma once
#include "platform/types.h"

// The licence number of the first register line that carries the tag as
// its first or second code (blanks in the stored code dropped; 0 or more);
// -1 none or no register, -2 a line without ';'. The register stays open
// while lookups find their tag and is closed by one that does not. With
// ei_rekisteria, it tells whether the register could not be opened (the
// operator has been told).
long Etsi_Tunnisteen_Lisenssi(const char* tunniste, bool* ei_rekisteria = nullptr);
// Closes the register the lookups hold open (the next lookup opens it again).
void Sulje_Tunnisterekisteri();
// Writes the change file of the competitors' licences and tags and merges it
// into the register; 0 done, -1 the change file could not be written.
int Keraa_Tunnisteet(HWND ikkuna);
// Merges the change file into the register; 0 done, -1 no change file or no
// new register (the old register is then left as it was).
int Paivita_Tunnistetiedosto(HWND ikkuna);
