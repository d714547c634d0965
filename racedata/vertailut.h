// Sort keys and comparisons of competitors, classes and fixed-size rows.
//
// A sort key is a field number (1..118; negative = descending, 0 = none).
// Competitor comparators take pointers to two i16 slots of an index list,
// class comparators pointers to two i16 class indexes, row comparators
// pointers to two rows; all return < 0 when the first belongs first.
#pragma once
#include <cstdint>

// Key 105: the result, without a result last whatever the sign.
constexpr int AVAIN_TULOS = 105;
// Key 109: the status, never reversed.
constexpr int AVAIN_TILA = 109;
// Key 110: the place, unplaced (0) last.
constexpr int AVAIN_SIJA = 110;
constexpr int AVAIN_ENINTAAN = 118;

// < 0 when a comes first by the key, > 0 when b does, 0 when equal or the
// key is 0, out of range or not a comparable field.
int Vertaa_Kilpailijoita(int avain, int a, int b);
// Stable sort of the list by the key; the number of pairs that were out of
// order (the swaps a sort of neighbours would make).
int Jarjesta_Avaimella(int avain, std::int16_t* lista, int n);
// Sorts the first n entries with the comparator of the order code.
void Lajittele_Jarjestyskoodilla(int n, std::int16_t* lista, int koodi);

// ---- Competitors (pointers to i16 slots) --------------------------------------------
int Vertaa_Tulos_Pisteet(const void* a, const void* b);
int Vertaa_Pisteet_Tulos(const void* a, const void* b);
int Vertaa_Tulos_Tai_Pisteet(const void* a, const void* b);
int Vertaa_Fispisteet(const void* a, const void* b);
int Vertaa_Sijapisteet(const void* a, const void* b);
int Vertaa_Tulospisteet(const void* a, const void* b);
int Vertaa_Tulospisteet_Sarja(const void* a, const void* b);
int Vertaa_Sija(const void* a, const void* b);
int Vertaa_Sija_Sarja(const void* a, const void* b);
int Vertaa_Nettoaika(const void* a, const void* b);
int Vertaa_Maaliaika(const void* a, const void* b);
int Vertaa_Lahtoaika(const void* a, const void* b);
int Vertaa_Numero(const void* a, const void* b);
int Vertaa_Pari_Rata(const void* a, const void* b);
int Vertaa_Rata_Numero(const void* a, const void* b);
int Vertaa_Rata_Arvontaluku(const void* a, const void* b);
int Vertaa_Arvontaluku(const void* a, const void* b);
int Vertaa_Arvontaryhma_Numero(const void* a, const void* b);
int Vertaa_Arvontaryhma_Lahtoaika(const void* a, const void* b);
int Vertaa_Seura(const void* a, const void* b);
int Vertaa_Maa_Seura(const void* a, const void* b);
int Vertaa_Lisenssi(const void* a, const void* b);
int Vertaa_Nimi(const void* a, const void* b);
int Vertaa_Etunimella(const void* a, const void* b);
int Vertaa_Tilastotulos_Ennatys(const void* a, const void* b);
// Vertical jumps: the height, then the jumps at it, then all misses.
int Vertaa_Korkeushyppy(const void* a, const void* b);
// Horizontal field events: the result, then the attempts best first.
int Vertaa_Kenttalaji(const void* a, const void* b);
// Series competitions: the part results walked in the series rule's order.
int Vertaa_Sarjakilpailun_Tulokset(const void* a, const void* b);

// ---- Classes (pointers to i16 class indexes) ----------------------------------------
// Negative entries last; Seqno ascending.
int Vertaa_Sarjajarjestys(const void* a, const void* b);
int Vertaa_Sarjojen_Lahtoajat(const void* a, const void* b);
int Vertaa_Laji_Sarjajarjestys(const void* a, const void* b);
int Vertaa_Sarjatunnukset(const void* a, const void* b);

// ---- Rows ---------------------------------------------------------------------------
// One pair number of a pair or group class as a single row; the row after
// the last one holds 0xFFFF as its pair number.
constexpr int PARIRIVIN_JASENIA = 20;
#pragma pack(push, 1)
struct Paririvi {
  std::uint32_t Aika;                          // the row's time
  std::uint32_t Matka;                         // the distance reached
  std::int16_t Ratkaiseva;                     // the deciding member's slot, -1 none
  std::int16_t Tila;                           // status value
  std::int16_t Pari;                           // pair number
  std::int16_t Jasenet[PARIRIVIN_JASENIA];     // slots best first, -1 empty
};
#pragma pack(pop)
static_assert(sizeof(Paririvi) == 54);
// Distance desc, time asc, status value asc, pair number asc.
int Vertaa_Paririvit(const void* a, const void* b);
// Standing rows of 18 bytes: u32 total, u32 second value, u32 distance,
// i16 status rank, i16 slot, i16 class.
constexpr int TILANNERIVI_KOKO = 18;
int Vertaa_Tilannerivit(const void* a, const void* b);
// Heat-division rows of 14 bytes: u32 seeding value, u32 bib, i16 group, i16 place.
constexpr int ERAJAKORIVI_KOKO = 14;
// Draws the random order of equal seeding values for the next sort; call
// once before sorting with Vertaa_Erajako_Arvolla or _Sijalla.
void Arvo_Erajaon_Tasapelit();
int Vertaa_Erajako_Arvolla(const void* a, const void* b);
int Vertaa_Erajako_Sijalla(const void* a, const void* b);
int Vertaa_Erajako_Numerolla(const void* a, const void* b);
// FIS draw rows of three u32.
int Vertaa_Fisarvontarivit(const void* a, const void* b);
int Vertaa_Rivien_Alkuluku(const void* a, const void* b);
int Vertaa_Kokonaislukuja(const void* a, const void* b);
// Rows with a u32 time first and a u16 place at byte 10.
int Vertaa_Sija_Aika_Rivit(const void* a, const void* b);
// Overall heat-result rows of 112 bytes: per round r = 0..6 at 8 + 12 r a
// u32 flags, u32 result, i16 value, i16 slot; i16 values at 104 and 108.
constexpr int ERAKOKONAISRIVI_KOKO = 112;
int Vertaa_Erakokonaistulos(const void* a, const void* b);
// The same rows of team sprints and classes summed by parts: round by round
// from the last, by the competitors' classes, marks and places.
int Vertaa_Erakokonaistulos_Pari(const void* a, const void* b);
// Rows whose fifth 16-bit field is a class index.
int Vertaa_Rivien_Sarjajarjestys(const void* a, const void* b);
