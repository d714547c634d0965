// Entries from text pasted from the clipboard: the lines of the clipboard in
// a list, a chosen line read into the entry form by column letters, and the
// competitor entered as at the registration desk.
#pragma once
#include "platform/types.h"

struct Lisenssitieto;

// Controls of LEIKEPOYTA besides the form fields of the registration desk
// (competitors/lisenssit_dialogi.h).
constexpr int LEI_RIVIT = 513;             // the pasted lines; item data 0, -2 - slot for a name-search row
constexpr int LEI_SWAP = 514;              // "&Swap"
constexpr int LEI_VALIT = 1105;            // "Erotinmerkkien määrä": the shortest run
constexpr int LEI_EROTTIMET = 1106;        // "Erotinmerkit"
constexpr int LEI_SARAKE_LISENSSI = 1249;  // column letters of "Kenttien järjestys"
constexpr int LEI_SARAKE_NIMI = 1250;
constexpr int LEI_SARAKE_SVUOSI = 1251;
constexpr int LEI_SARAKE_SARJA = 1252;
constexpr int LEI_SARAKE_SEURA = 1253;
constexpr int LEI_POISTA_RIVI = 1254;      // "Poista tämä &rivi"
constexpr int LEI_SARAKE_FISKOODI = 1255;
constexpr int LEI_SARAKE_MAA = 1256;
constexpr int LEI_SARAKE_NUMERO = 1257;
constexpr int LEI_INIIN = 1296;            // "&Vantra.iniin"
constexpr int LEI_UUTTA_TILALLE = 1412;    // "&Uutta tilalle"
constexpr int LEI_VANHA_POIS = 1413;       // "&Vanha pois"
constexpr int LEI_AUTOSARJAT = 1665;
constexpr int LEI_TIIVISTYS = 1666;        // "Tiivistettynä"

// A pasted line longer than this is cut here; the rest of it is dropped.
constexpr int LEIKEPOYTARIVI_ENINTAAN = 400;
// The separators text of the settings, and the most separators shown back.
constexpr int EROTINTEKSTI_ENINTAAN = 41;
constexpr int EROTTIMIA_NAYTETAAN = 13;

// The columns of a pasted line, in the order of the keys of [CLIPBOARD].
enum Leikepoydan_Sarake { LS_LISENSSI, LS_NIMI, LS_SVUOSI, LS_SARJA, LS_SEURA, LS_FISKOODI, LS_MAAKOODI, LS_NUMERO,
                          LS_SARAKKEITA };

// [CLIPBOARD], read when the dialog first opens in a run and kept until the
// program ends.
struct Leikepoydan_Asetukset {
  bool luettu = false;
  int valit = 4;                      // spaces
  bool tiivistys = true;              // TIIVISTYS
  char sarakkeet[LS_SARAKKEITA] = {}; // column letters; not a letter: not used
  char erottimet[EROTINTEKSTI_ENINTAAN + 1] = {};  // Erottimet, as its text
};
extern Leikepoydan_Asetukset leikepoydan_asetukset;
// "Autosarjat": a class missing for a pasted line is created (program-wide).
extern int autosarjat;

// Reads [CLIPBOARD] into leikepoydan_asetukset.
void Lue_Leikepoydan_Asetukset();
// The separators of a text: "0x" and two hex digits is that byte, "\t" a
// tab, any other character itself; NUL and ';' (always a break) are left
// out. At most n - 1 separators, NUL-terminated; their count.
int Pura_Erotinmerkit(const char* teksti, char* erottimet, int n);
// The separators shown back: printable ones as they are, others "0x%02X"
// (at most 13). The text is NUL-terminated within n bytes.
void Erotinmerkit_Tekstiksi(const char* erottimet, char* teksti, int n);

// The clipboard's lines into the list box: tab, ':' and ';' become ';',
// '"' and 253 are dropped, lines shorter than 4 characters are passed over;
// with separators, runs of at least `valit` of them become one ';'. 0 when
// the clipboard holds no text or cannot be opened, else 20.
int Lue_Leikepoyta_Riveiksi(HWND dialogi, int lista, const char* erottimet, int valit);
// Reads a pasted line by the dialog's column letters into the record (cleared
// first) and the form; a class missing is created with "Autosarjat". 0.
int Pura_Leikepoytarivi(const char* rivi, Lisenssitieto* tieto, HWND dialogi, int valit, const char* erottimet);

// LEIKEPOYTA (command 40040).
INT_PTR DlgLeikepoyta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
