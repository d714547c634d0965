// Notices to the outputs that follow results as they come: the federation's
// live link, the stream and the boards' recent-events ring. The outputs
// register what serves them at start-up (Rekisteroi_Liiton_Kuuntelijat,
// Rekisteroi_Julkaisun_Kuuntelijat, Rekisteroi_Taulujen_Kuuntelijat); an
// output that is not registered (a lower folder's tests) gets nothing.
#pragma once
#include <cstdint>

// Point codes of queued events.
constexpr int FIS_KOHTA_LAHTO = 0;
constexpr int FIS_KOHTA_TILA_ALKU = 300;   // 300-306 and 308: status
constexpr int FIS_KOHTA_TILA_LOPPU = 308;
constexpr int FIS_KOHTA_MAALI = 4000;
constexpr int FIS_KOHTA_ERA = 10000;       // start of a whole class
// True while the live link's monitor is open: events are queued only then.
bool Fis_Seuranta_Auki();
// Queues an event of competitor slot `karsina` for the live link (for point
// 10000 a class index) at clock time `aika`, `matka` metres, `tulos` the
// result in ms, `sija` the place (federation/fis_jono.h). 0.
int Lisaa_Fis_Tapahtumajonoon(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos,
                              int sija);
// A heat class has become complete: the open monitor is told.
void Ilmoita_Fis_Sarja_Valmis(int sarja);
struct Liiton_Ilmoitukset {
  bool (*seuranta_auki)();
  int (*tapahtumajonoon)(int karsina, int piste, std::int32_t aika, std::int32_t matka, std::int32_t tulos, int sija);
  void (*sarja_valmis)(int sarja);
};

// The stream is written now when it follows events and its window is open.
void Paivita_Striimi();

// Adds an event to the recent-events ring (boards/kiertolista.h); the index
// of the new entry, -1 without the boards.
int Lisaa_Kiertolistaan(int karsina, int piste, char laji);

// Registered at start-up, before any reader thread runs (Lisaa_Kiertolistaan
// is called from any thread); nullptr unregisters. Again the same changes
// nothing.
void Rekisteroi_Liiton_Ilmoitukset(const Liiton_Ilmoitukset* ilmoitukset);
void Rekisteroi_Striimin_Paivitys(void (*paivitys)());
void Rekisteroi_Kiertolista(int (*lisays)(int karsina, int piste, char laji));
