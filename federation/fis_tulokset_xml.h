// The FIS results XML of a class, of the classes of one codex, or of a whole sprint.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The results of the competitors of the list (in result order) into the file
// at `polku`; `kohdat` (list line offsets by slot) or null. The number of list
// entries gone through, -1 when the file cannot be created.
int Kirjoita_Fis_Tulokset_Xml(HWND ikkuna, int sarja, const std::int16_t* lista, int maara, const char* polku,
                              int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat);

// The overall result of the sprint whose final is `finaali`: every athlete of
// its heat group once. The number of athlete entries written, -1 when the
// group has no athletes or the file cannot be created.
int Kirjoita_Fis_Sprinttitulokset_Xml(HWND ikkuna, int finaali, const char* polku, int paikkoja,
                                      int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat,
                                      int codex);
