#include "devices/lif_lukija.h"

// Not built yet: the camera's files come with the photo-finish watcher; until
// then no file is ever handled.
int Lue_Lif_Tiedosto() { return 0; }
