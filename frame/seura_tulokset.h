// Club groups: their names, codes, results and start lists.
#pragma once
#include <cstdint>

#include "platform/types.h"

// ---- Controls of SEURA_TULOKSET --------------------------------------------------
constexpr int SRY_KISAN_SEURAT = 1470;  // "Kilpailussa mukana olevat seurat"
constexpr int SRY_VALITUT = 1471;       // "Tuloksiin valitut seurat"
constexpr int SRY_OTSIKKO = 1472;       // the group's title
constexpr int SRY_RYHMAN_MAARA = 1473;  // clubs in the group
constexpr int SRY_KAYTA = 1474;         // "&Käytä tehtyä"
constexpr int SRY_TEE = 1475;           // "&Tee näistä"
constexpr int SRY_TIETO = 1476;         // the selected club or a status text
constexpr int SRY_UUSI_NIMI = 1477;
constexpr int SRY_VAIHDA = 1478;        // "&Vaihda seuran nimi"
constexpr int SRY_MAARA = 1479;         // the number that belongs to SRY_TIETO
constexpr int SRY_LISAA = 1480;         // "&Lisää"
constexpr int SRY_POISTA = 1481;        // "&Poista"
constexpr int SRY_KAIKKI = 1482;        // "Kaikk&i"
constexpr int SRY_TYHJAA = 1483;        // "Tyhjää"
constexpr int SRY_TARKISTA = 1484;      // "&Check"
constexpr int SRY_JATA = 1485;          // "&Jätä mukanaolevat seurat"
constexpr int SRY_SARJAT = 1486;        // "&Sarjojen valinta"
constexpr int SRY_PARHAAT = 1487;       // "Sarjan parhaista listalle"
constexpr int SRY_UUSIKSI = 1488;       // "Sijoitus uusiksi valinnassa"
constexpr int SRY_STT = 1489;           // "&STT:n tuloste"
constexpr int SRY_PAPERI = 1490;        // "Paperituloste"
constexpr int SRY_KOROSTA = 1491;       // "Korosta valitut seurat"
constexpr int SRY_HTML = 1499;          // "&Valituista sarjoista HTML"
constexpr int SRY_OMA_HTML = 1501;      // "&Tulosta oma HTML maa/piiri/luokka-\ntunnuksesta"
constexpr int SRY_JOUKKUE_HTML = 1502;  // "&Joukkuetulosten HTML"
constexpr int SRY_PAPERI_HTML = 1503;   // "&Paperituloste HTML-listana"
constexpr int SRY_LAHTOLISTA = 1504;    // "&HTML-lähtölista"
constexpr int SRY_TUNNUS = 1505;        // "Maa/piiri/luokkatunnus"
constexpr int SRY_ASETA = 1506;         // "&Aseta"
// "Valmis" is IDCANCEL.

// The writers the outputs go to; tests put their own in to see the calls.
struct Seuraryhman_Tulosteet {
  int (*paperi)(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjat, const char* otsikko,
                int parhaita);
  int (*lehdisto)(const std::int16_t* seurat, int seuroja, const std::int16_t* sarjat);
  int (*kooste)(int listalaji, const std::int16_t* sarjat, const char* otsikko, int seuroja,
                const std::int16_t* seurat, int parhaat, const char* tunnus, int komento);
  int (*html)(const std::int16_t* sarjat, int listalaji, const char* otsikko, int seuroja,
              const std::int16_t* seurat, int parhaat);
  int (*lahtolista)(int* tiedosto, int listalaji, const std::int16_t* sarjat, const char* otsikko, int seuroja,
                    const std::int16_t* seurat);
};
extern Seuraryhman_Tulosteet seuraryhman_tulosteet;

// SEURA_TULOKSET
INT_PTR DlgSeuraTulokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
