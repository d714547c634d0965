// The announcer output: the messages of the PC network framed by STX and
// ETX to every running port of the announcer-output model.
// Not built yet: a message is only kept (Rakentamattomat_Sanomat,
// devices/lukijat.h).
#pragma once

// Writes the data to the announcer output. 0.
int Laheta_Kuulutukseen(int pituus, const char* tavut);
