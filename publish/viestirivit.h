// Relay line-up rows under a team's line in printed result lists. (Not built
// yet: they print nothing and return 0.)
#pragma once

// The leg lines of legs 1..viimeinen_osuus of the team record to the output
// file, or the print sink with -1; the comment lines written.
int Kirjoita_Osuusrivit(int tuloste, int joukkue, int viimeinen_osuus);
// The pair-sprint lines of the team record (legs, athletes, line width at
// most 260); the comment lines of the athlete lines.
int Kirjoita_Joukkuerivit(int tuloste, int joukkue, int osuudet, int urheilijat, int leveys);
