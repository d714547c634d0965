// Press text of the results of chosen classes: per class a paragraph of
// places, names, clubs and results in running text, word-wrapped to the
// line width of [Seurat] Leveys.
#pragma once
#include <cstdint>

struct Kokonaistulosrivi;

// The extra field of [Seurat] STTEXTRA (a list column number) as text for
// the competitor at the precision and place, into a buffer of
// LEHDISTOKENTAN_KOKO bytes; its length. The outputs register it at start-up;
// without it the extra field is left out.
constexpr int LEHDISTOKENTAN_KOKO = 1024;
using Lehdistokentan_Muotoilija = int (*)(int kentta, char* puskuri, int kilpailija, char tarkkuus, int sija);
void Rekisteroi_Lehdistokentan_Muotoilija(Lehdistokentan_Muotoilija muotoilija);

// Bytes a line buffer of the press text needs at the present line width.
int Lehdistorivin_Koko();

// Writes the press text of the classes (ended by a value below 1) to the
// print sink (TULOSTIN) or an open output file; the competitors written plus
// one per class, -1 when out of memory.
int Kirjoita_Lehdistotulokset(int tuloste, const std::int16_t* sarjat);
// The reference result that makes each competitor's own result written
// (no difference to anyone).
constexpr std::int32_t LEHDISTO_OMA_TULOS = 0x7FFFFFFF;
// Appends the competitor (place below 1: none; reference result below 1: no
// result) to the paragraph in `rivi` (Lehdistorivin_Koko() bytes) of length
// `pituus`, writing out the lines that fill up. The new length.
int Lehdistotulosten_Sarjakappale(int tuloste, char* rivi, int pituus, int kilpailija, std::int32_t vertailu,
                                  int sija);
// Asks for a text file and writes the press text of the overall results of
// the chosen heat finals; the number of athlete rows looked at.
int Kirjoita_Erien_Lehdistotulokset(const std::int16_t* sarjat);
// The paragraph of one heat class from its sorted overall rows: the athletes
// of the first [Seurat] Parhaat rows with running places, those without a
// final result, disqualified or outside left out. The rows looked at.
int Kirjoita_Erien_Sarjakappale(int tuloste, int sarja, const Kokonaistulosrivi* rivit, int maara);

// The first lines of a press text: the race name on a new sheet, then
// "Tuloksia".
void Aloita_Lehdistotulokset(int tuloste);
// Begins the paragraph of the class in `rivi` (Lehdistorivin_Koko() bytes)
// with its heading text and ": "; its length.
int Aloita_Lehdistokappale(char* rivi, int sarja);

// Room for the texts of the two writers below, NUL included.
constexpr int AIKAERON_KOKO = 20;
constexpr int LUVUN_KOKO = 48;
// The time `aika` (ms) as a press text result into teksti (AIKAERON_KOKO
// bytes), NUL-terminated: with [Seurat] Erotus 0 and a time worse than the
// reference `vertailu` (ms), the difference cut to the precision code, led by
// [Tulostus] Plussaero when the reference is not 0; otherwise the time
// itself. The dotted form without leading blanks; its length.
int Kirjoita_Aikaero_Tekstiin(char* teksti, std::int32_t aika, std::int32_t vertailu, int tarkkuus);
// The number into teksti (LUVUN_KOKO bytes): a whole one as such, others with
// three decimals and the trailing zeros (and a point left alone) dropped
// ("1.5", "2", "0.125"); its length.
int Luku_Tekstiksi_Ilman_Nollia(char* teksti, float luku);
