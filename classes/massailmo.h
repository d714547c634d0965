// Mass entries (MASSAILMO), the list rows the entry dialogs share, and the
// age-class correction of a class's competitors.
#pragma once
#include "platform/types.h"

// MASSAILMO (command 40022); no parameter.
INT_PTR DlgMassailmo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template (resources/massailmo_dialogi.cpp) and controls.
void Rekisteroi_Massailmodialogi();
constexpr int MASSA_SARJA_AINA = 1665;    // class always given
constexpr int MASSA_SARJAKOODI = 2277;    // class code typed
constexpr int MASSA_SARJA = 201;          // class combo
constexpr int MASSA_NUMERO_AINA = 1666;   // bib always given
constexpr int MASSA_NUMERO = 606;
constexpr int MASSA_TUNNISTE_AINA = 1667; // tags always given
constexpr int MASSA_TUNNISTE1 = 1300;
constexpr int MASSA_TUNNISTE2 = 1301;
constexpr int MASSA_NIMI = 607;
constexpr int MASSA_SIIVOUS = 1407;       // clean names
constexpr int MASSA_SEURA_AINA = 1668;    // club always given
constexpr int MASSA_SEURA = 507;
constexpr int MASSA_HYVAKSY = 1127;
constexpr int MASSA_HISTORIA = 119;
constexpr int MASSA_VIRTUAALIT = 3200;    // placeholder, then 3200 + class index
constexpr int MASSA_MAARA = 608;
constexpr int MASSA_TEE_USEITA = 1995;
constexpr int MASSA_TYHJENNA = 3076;
constexpr int MASSA_KORJAA = 177;
constexpr int MASSA_POISTA = 179;
constexpr int MASSA_VALMIS = 223;
// Adds one competitor of the mass entry with its club, start time, checked
// virtual classes and the dialog's tags; the new index, or -1 ("Ei enää
// tilaa" told).
int Lisaa_Massailmoittautuja(HWND dialogi, int sarja, int numero, const char* nimi, const char* seura);

// The row of a competitor in an entry dialog's list box: "%4d." bib, tab,
// class code, tab, name (32, trimmed), tab, club (36, trimmed); item data the
// competitor's slot. Selected when asked. The row's index, -1 when the list
// refuses it; a negative competitor empties the list and gives 0.
int Lisaa_Kilpailija_Listaan(HWND dialogi, int lista, int kilpailija, int valitse);
// Empties the list and adds the rows of the class's competitors in slot
// order; the number of rows.
int Tayta_Sarjan_Kilpailijat(HWND dialogi, int lista, int sarja);

// Moves the competitors of a chosen class to their age classes; 1 when no class was chosen, else 0.
int Korjaa_Ikasarjat(HWND ikkuna);
