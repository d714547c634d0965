// Relay teams and the queries over their leg classes.
#pragma once

// The class of leg n of the class's relay group; -1 no relay group, -2 no such leg.
int Hae_Osuuden_Sarja(int sarja, int osuus);
