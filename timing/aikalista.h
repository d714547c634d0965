// The time list of the timing screen: one row per received or typed time, and
// rows of bibs typed ahead that wait for their time. Rows are addressed by
// their position from the top (0 the first row).
//
// Only the user-interface thread touches the list: device readers hand their
// events to it as messages, so the list has no lock.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

// One row of the list; removed rows go to a free list and are reused.
struct Ruutuaika {
  Ruutuaika* seuraava;               // the row below it; null for the last
  std::int32_t aika;                 // ms of day, when RIVI_AIKA is set
  std::uint32_t rekisterointiaika;   // when the bib was registered (or a chip time); 0 none
  std::uint16_t rivinumero;          // running number given at creation
  std::int16_t kilpailija;           // competitor slot; -1 none
  char kanava;                       // time channel character
  std::uint8_t liput;                // RIVI_ bits; bits 4..7 survive reuse
  std::uint8_t laji;                 // what the time was recorded as (TLAJI_ 0..6)
  char koodi[25];                    // code text, plain with a NUL or packed
};

constexpr std::uint8_t RIVI_KAYTOSSA = 1u << 0;
constexpr std::uint8_t RIVI_AIKA = 1u << 1;
constexpr std::uint8_t RIVI_KAYTETTY = 1u << 2;    // recorded for its competitor
constexpr std::uint8_t RIVI_LAITTEELTA = 1u << 3;  // from the intake, not edited by hand
constexpr std::uint8_t RIVIN_VAIHTUVAT_LIPUT = 0x0F;

// Poista_Aikarivi: the removed row was the last of the list (the selection moves up).
constexpr int VIIMEINEN_RIVI_POISTETTU = 38;
// Poista_Aikarivi's modes: 0 clears the time, the Delete key's mode asks before
// removing a time without competitor; any other removes.
constexpr int POISTO_AIKA_POIS = 0;
constexpr int POISTO_KYSYEN = 851;

// List state.
extern Ruutuaika* aikarivit;          // the top row
extern Ruutuaika* vapaat_aikarivit;   // removed rows for reuse
extern std::uint16_t aikarivin_juokseva_numero;
extern bool uusin_ylimpana;           // [Aikarivi] Uusin: newest row at the top
extern int nakyvat_aikarivit;         // rows the screen shows (the main window sets it)

// A cleared row with the next running number, not yet in the list; null when
// there is no memory.
Ruutuaika* Uusi_Aikarivi();
// A row with the time, inserted at its place in time order; null without memory.
Ruutuaika* Lisaa_Aikarivi(std::int32_t aika);
// The n-th row, or null.
Ruutuaika* Hae_Aikarivi(int n);
// The time goes into a row waiting without a time near its place, else into a new row.
Ruutuaika* Lisaa_Aika_Odottavaan_Riviin(std::int32_t aika);
// A row for a bib from the position on: one not in use or without a
// competitor, else a new row without a time.
Ruutuaika* Varaa_Aikarivi(int paikka);
// A new row without a time linked in at the position (at the end when the
// list is shorter).
Ruutuaika* Lisaa_Odottava_Rivi(int paikka);
// Rows down to the last row in use (the scroll range).
int Aikarivien_Maara();
// Number of rows in use that belong to the competitor.
int Laske_Kilpailijan_Aikarivit(int karsina);
// 1 when a competitor of the class has a row in use on the timing screen.
int Onko_Sarjalla_Aikarivi(int sarja);
// The first row in use of the competitor that is not an applied start; null.
Ruutuaika* Etsi_Kilpailijan_Aikarivi(int karsina);
// Every competitor slot below n that Etsi_Kilpailijan_Aikarivi would find a
// row for gets its flag set (the flags are not cleared first): one walk over
// the rows where a search per competitor would walk them again and again.
void Merkitse_Kilpailijat_Aikariveilla(std::vector<bool>& liput, int n);
// Drops the rows not in use (and the applied ones with the flag); the rows kept.
int Siivoa_Aikarivit(bool myos_kaytetyt);
// Frees every row of the list and of the free list, after a question when
// asked (No: 0); the rows freed.
int Vapauta_Aikarivit(bool kysy);
// Swaps the competitors of row n and the row below it (suunta < 1: of rows
// n + suunta and the one below); applied rows change places instead. 1 done,
// 0 or -1 when the rows do not exist.
int Vaihda_Aikarivien_Kilpailijat(int n, int suunta);
// Removes or clears row n by the mode; VIIMEINEN_RIVI_POISTETTU when the
// removed row was the last one, else 0.
int Poista_Aikarivi(int n, int tapa);

// The dialog that edits one row's time; its parameter is the row.
INT_PTR DlgAikaKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Controls of the template AIKA_KORJAUS.
constexpr int AIKAKORJAUS_AIKA = 2501;
constexpr int AIKAKORJAUS_KANAVA = 2502;
constexpr int AIKAKORJAUS_KANAVAKOODI = 2503;
constexpr int AIKAKORJAUS_SEKUNNIT = 2504;  // precision buttons 1/1 .. 1/1000 in order
constexpr int AIKAKORJAUS_KYMMENYKSET = 2505;
constexpr int AIKAKORJAUS_SADASOSAT = 2506;
constexpr int AIKAKORJAUS_TUHANNESOSAT = 2507;
constexpr int AIKAKORJAUS_KOPIO = 2508;
constexpr int AIKAKORJAUS_SIRUAJAKSI = 2509;
// Registers the template (with the other resources).
void Rekisteroi_Aikakorjausdialogi();

// The time-row command "&Poista tämä aika".
LRESULT CmdPoistaTamaAika(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// The timing screen's page: its first time row, and the area a repaint
// invalidates (the client area above the status bar).
extern int ensimmainen_nakyva_rivi;
extern RECT aikaruutu;
// Repaints the time rows at once and puts the scroll bar on the selected row;
// the bar's previous position. For what the operator does (keys, scrolling,
// commands); a repaint that was waiting is done by it.
int Paivita_Aikalista(HWND ikkuna);
// A change the operator did not make (a device event, an accepted time):
// the rows are marked stale and repainted by the list's clock, at most about
// 30 times a second however many events arrive (or by the event that finds
// them stale too long, when a steady stream keeps the clock from running).
// `vieritysalue`: the scroll range follows the number of rows too. On the
// user-interface thread.
void Merkitse_Aikalista_Vanhentuneeksi(HWND ikkuna, bool vieritysalue = false);
// The list's repaint clock on the main window (routed by MsgSekuntiajastin)
// and its period.
constexpr UINT_PTR AIKALISTAN_AJASTIN = 13363;
constexpr UINT AIKALISTAN_AJASTIN_MS = 33;
// Rows stale this long are painted by the next event without the clock.
constexpr std::uint64_t AIKALISTAN_PIIRTO_VIIMEISTAAN_MS = 100;
// The clock ran out: the stale rows are repainted.
LRESULT Aikalistan_Ajastin(HWND ikkuna);
// True while stale rows wait for the clock.
bool Aikalista_Odottaa_Piirtoa();
// Paints of the time rows so far (the paint handler's count).
extern unsigned aikalistan_piirrot;
// The paint under way is for events (the clock or a long-stale list), not for the operator.
extern bool aikalistan_kellon_piirto;
// The waiting work of a repaint the operator asked for: the clock stopped,
// the stale mark cleared and a stale scroll range set.
void Tee_Aikalistan_Odottava_Tyo(HWND ikkuna);
