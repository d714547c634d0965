// Club names of the competitors.
#pragma once

// The club name (a field of `leveys` characters) shortened word by word for
// narrow columns into `teksti` (leveys + 1 bytes, NUL-terminated); its length.
// (Not built yet: the name is only trimmed, never shortened.)
int Lyhenna_Seuran_Nimi(const char* kentta, int leveys, char* teksti);
