// Member rows of a team total under the team's line in printed result lists.
// (Not built yet: they print nothing and return 0.)
#pragma once

// The member rows of the team record of the class by the class's member-row
// setting to the output file, or the print sink with -1; the rows written.
int Kirjoita_Joukkueen_Jasenet(int tuloste, int sarja, int joukkue);
