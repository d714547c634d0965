// Summaries of the track-and-field attempts kept in the competitor record:
// best performance, bar heights tried, jump histories and the height-raise plan.
//
// The record holds 16 attempt words (Kilpailija::Yritykset). In the vertical
// jumps one word is one bar height, newest first: bits 0-9 the height in cm,
// bits 10-11, 12-13 and 14-15 the marks of attempts 1, 2 and 3. In the other
// field events attempt n takes words 2n-2 (result) and 2n-1 (mark in the low
// 2 bits, wind in tenths above them).
#pragma once
#include <cstdint>

struct Kilpailija;
struct Sarja;

// Attempt words of one competitor.
constexpr int YRITYSSANOJA = 16;
// Entries of a class's height-raise plan.
constexpr int NOSTORAJOJA = 8;
// Room for a jump history: 16 heights of "%d:" and three marks, two blanks between.
constexpr int HYPPYHISTORIA_PITUUS = YRITYSSANOJA * 10 + 1;

// Attempt marks (two bits).
constexpr int MERKKI_EI_YRITYSTA = 0;
constexpr int MERKKI_OHITETTU = 1;
constexpr int MERKKI_RIKKO = 2;     // a miss at a bar, a foul elsewhere
constexpr int MERKKI_ONNISTUI = 3;  // cleared, or a valid result

// Discipline codes (second byte of the class's sport type) of the athletics
// family: the track events, then the field events.
constexpr int ALALAJI_VIESTIJUOKSU = 16;
constexpr int ALALAJI_AITAJUOKSU = 17;
constexpr int ALALAJI_KAVELY = 18;
constexpr int ALALAJI_RATAJUOKSU = 20;
constexpr int ALALAJI_MARATONJUOKSU = 29;
constexpr int ALALAJI_MAASTOJUOKSU = 30;
constexpr int ALALAJI_KOLMILOIKKA = 21;
constexpr int ALALAJI_KORKEUSHYPPY = 22;
constexpr int ALALAJI_PITUUSHYPPY = 23;
constexpr int ALALAJI_SEIVASHYPPY = 24;
constexpr int ALALAJI_KEIHAS = 25;
constexpr int ALALAJI_KUULA = 26;
constexpr int ALALAJI_KIEKKO = 27;
constexpr int ALALAJI_MOUKARI = 28;

inline bool Rimalaji(int alalaji) { return alalaji == ALALAJI_KORKEUSHYPPY || alalaji == ALALAJI_SEIVASHYPPY; }
inline bool Tuloslaji(int alalaji) {
  return alalaji == ALALAJI_KOLMILOIKKA || alalaji == ALALAJI_PITUUSHYPPY ||
         (alalaji >= ALALAJI_KEIHAS && alalaji <= ALALAJI_MOUKARI);
}

// Result attempts the record has room for: a pair of words each.
constexpr int TULOSYRITYKSIA_ENINTAAN = YRITYSSANOJA / 2;
// The class's attempt count as the result events may use it: above 8 the
// attempts would run past the record's tail, so 8.
int Tulosyrityksia(const Sarja& s);
// The class's field-event values arriving from another PC or a file, as many
// as given of: wind, bar height, round, attempt count, finalists. A wind or
// height that does not fit its field is refused, not cut; a result event
// keeps an attempt count of 0..8 (above 8 becomes 8, below 0 becomes 0),
// other events keep it as a byte (their count means columns or rounds).
void Aseta_Kenttalajin_Arvot(Sarja& s, const long long* arvot, int maara);

// The mark of attempt 1..3 in a bar word.
inline int Riman_Merkki(std::uint16_t sana, int yritys) { return (sana >> (8 + 2 * yritys)) & 3; }
// A mark as the lists and list lines show it: ' ', '-', 'x' or 'o'.
char Merkkimerkki(int merkki);

// Attempt word 0..15 of the record (the record is packed); 0 outside.
std::uint16_t Yrityssana(const Kilpailija& k, int i);

// The best performance: in the vertical jumps the highest cleared bar (up to
// the first empty word); in the other field events the best valid result of
// attempts 1 to the class's attempt count, setting Rounds to the last attempt
// with any mark (1 when the class has no attempt count). 0 otherwise.
int Paras_Suoritus(int karsina);
// The highest bar height with a cleared attempt; 0 when none.
int Paras_Ylitetty_Korkeus(int karsina);
// The mark (0..3) of attempt 1..3 at the height; -2 when the height was not
// tried, -1 for another attempt number.
int Yritysmerkki(int karsina, int korkeus, int yritys);
// Clears the marks of all 16 words, heights and results stay; 16.
int Nollaa_Yritysmerkit(int karsina);
// Removes the plan entry of the height (a height below 1 clears the whole
// plan); the entries after it move up one place and the last keeps its value.
// 0 when done; -1 when an empty entry (or the plan's end) comes first or the
// class is not in the table, -2 when a greater height comes first.
int Poista_Nostoraja(int sarja, int korkeus);
// The distinct heights tried by the class's members (of a combined class by
// membership), or by the slots of the list ended by a negative entry, in
// ascending order with the number of competitors who tried each. Both arrays
// are cleared for n entries first. Returns the number of heights (at most n).
int Keraa_Sarjan_Korkeudet(int sarja, int* korkeudet, int* maarat, int n, const std::int16_t* lista);
// "150:o    155:xo   160:xxx": the heights from the first miss or clearance
// on, oldest first (room HYPPYHISTORIA_PITUUS). Returns the length.
int Hyppyhistoria_Tekstiksi(int karsina, char* teksti);
// One line "prefix marks suffix" to the output file per class height (the
// heights ascending, ended by an entry below 1), then "prefix suffix" lines up
// to the minimum. Returns the number of lines.
int Kirjoita_Korkeussarja(int karsina, int tiedosto, const int* korkeudet, int vahimmat_rivit, const char* alku,
                          const char* loppu);
