#include "frame/listaasetukset.h"

// These sections keep their defaults until their loaders and savers come.
void Lue_Tulostuksen_Alkuasetukset() {}
void Lue_Listojen_Asetukset() {}
void Lue_Journal_Asetukset() {}
void Lue_Videotaulun_Asetukset() {}
void Lue_Maalikamera_Asetukset() {}
void Tallenna_Listojen_Asetukset() {}
void Tallenna_Journal_Asetukset() {}
void Tallenna_Videotaulun_Asetukset() {}
void Tallenna_Maalikamera_Asetukset() {}

int Lue_Videotaulun_Tiedot(int) { return 0; }
int Kirjoita_Videotaulun_Tiedot(int) { return 0; }
