#include "boards/taulut.h"

void Alusta_Videoseinat() {}
void Alusta_Kiertolista() {}
