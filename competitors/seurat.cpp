#include "competitors/seurat.h"

// Not built yet: the club field stays as it is.
void Korjaa_Seuralyhenteet(char*) {}
