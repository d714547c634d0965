#include "frame/asetukset_muut.h"

#include "racedata/ajat.h"
#include "racedata/paivamaarat.h"

// Defaults of the sections whose keys are not loaded here yet.
std::uint8_t onoff = 0;
std::uint8_t Lapsreader = 0;
char Kierros_Portti[4] = {};
char Sakot_Portti[4] = {'S'};
char StartChannels[4] = {};
char StopChannels[4] = {};
char Plussaero = ' ';
unsigned char Kisa_aika = 1;
Pisteasetukset pisteasetukset;

// These sections keep their defaults until their loaders and savers come.
void Lue_Tulostuksen_Alkuasetukset() {}
void Lue_Ammunta_Kierros_Hyrox() {}
void Lue_Sakkoasetukset() {}
void Lue_Listojen_Asetukset() {}
void Lue_Pisteet_Ja_Sprintti() {}
void Lue_Journal_Asetukset() {}
void Lue_Videotaulun_Asetukset() {}
void Lue_Maalikamera_Asetukset() {}
void Tallenna_Listojen_Asetukset() {}
void Tallenna_Lajiasetukset() {}
void Tallenna_Journal_Asetukset() {}
void Tallenna_Videotaulun_Asetukset() {}
void Tallenna_Maalikamera_Asetukset() {}

int Lue_Videotaulun_Tiedot(int) { return 0; }
int Kirjoita_Videotaulun_Tiedot(int) { return 0; }

bool Kanava_Listassa(const char* lista, char kanava, int pituus) {
  if (static_cast<unsigned char>(kanava) < 33 || pituus < 1 || !lista) return false;
  for (int i = 0; i < pituus; ++i) {
    if (static_cast<unsigned char>(lista[i]) < 33) return false;
    if (lista[i] == kanava) return true;
  }
  return false;
}

// The split-point tables are not built yet: no class has split points.
bool Valiaikapisteen_Tiedot(int, int, std::int32_t*, char*) { return false; }
