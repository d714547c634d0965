// Athletics attempt texts and the compact result lines of the statistics
// exports: the athletics line (list kind 39) and the semicolon line (kind 40).
#pragma once

// The athletics result line of a competitor with its attempt lines. Lines
// before the last are written to `tuloste` (a file, or TULOSTIN); the last is
// left in `rivi` (150 columns) for the caller. Its length. (Not built yet:
// `rivi` is left blank and 0 returned.)
int Tee_Yleisurheilun_Tulosrivi(int sarja, int kilpailija, int tuloste, char* rivi, int sija);

// The result line of a competitor with ';' between its fields into `rivi`
// (150 columns). Its length. (Not built yet: `rivi` is left blank and 0
// returned.)
int Tee_Tulosrivi_Puolipisteilla(int sarja, int kilpailija, char* rivi, int sija);
