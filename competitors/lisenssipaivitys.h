// Keeping the licence register up to date from the races: licence holders
// collected into a change file and merged into the register.
#pragma once
#include "platform/types.h"

struct Kilpailija;

// 0 done, -1 cancelled or the file could not be written.
int Keraa_Lisenssin_Haltijat(HWND omistaja);
// 0 done, -1 cancelled, missing change file, no backup or no new register.
// The new register replaces the chosen file only when it is whole.
int Paivita_Lisenssitiedosto(HWND omistaja);
// Fills the competitor record from a register line by the layout of
// [Lisenssit]: licence, sex, birth date, name, club, FIS code and tag 1. A
// field the layout lacks, or an empty one, keeps what the record held, so
// that lines of one licence parsed in turn leave the latest value of each
// field. The result becomes 0. The number of fields the line has.
int Pura_Lisenssirivi_Kilpailijaksi(const char* rivi, Kilpailija* kilpailija);
