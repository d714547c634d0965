// Virtual classes managed class by class: the dialog SARJAEXTRA and the
// competitor rows of its lists.
#pragma once
#include <cstddef>

#include "platform/types.h"

// Controls of SARJAEXTRA.
constexpr int SARJAEXTRA_SARJA = 201;         // the real class (combo)
constexpr int SARJAEXTRA_VIRTUAALI = 202;     // the virtual class (combo)
constexpr int SARJAEXTRA_KILPAILIJAT = 118;   // the real class's competitors, several selectable
constexpr int SARJAEXTRA_JASENET = 119;       // the virtual class's members
constexpr int SARJAEXTRA_MAARA = 3048;        // competitors of the real class
constexpr int SARJAEXTRA_JASENMAARA = 3049;   // members of the virtual class
constexpr int SARJAEXTRA_RUUDUT = 3200;       // placeholder; a box per virtual class at 3200 + class
constexpr int SARJAEXTRA_VIESTI = 1825;       // message field
constexpr int SARJAEXTRA_MUUTA = 1127;        // "&Muuta virtuaalisarjat"
constexpr int SARJAEXTRA_KORJAA = 177;        // "&Korjaa"
constexpr int SARJAEXTRA_RASTI_KAIKKI = 171;  // "&Rasti kaikki"
constexpr int SARJAEXTRA_POISTA_KAIKKI = 172; // "&Poista kaikki"
constexpr int SARJAEXTRA_VALINTA_POIS = 1650; // "&Valinta pois"
// The grid of virtual-class boxes.
constexpr int SARJAEXTRA_SARAKKEITA = 7;
constexpr int SARJAEXTRA_RUUTUJA_ENINTAAN = 133;

// A competitor's row in the dialog's lists: "%3d. " bib, name, "; ", club,
// "; " and the result time at the results precision. The length (cut to the
// buffer); 0 and an empty text for a slot not in use.
int Virtuaalisarjan_Listarivi(char* rivi, std::size_t koko, int karsina);
template <std::size_t N>
int Virtuaalisarjan_Listarivi(char (&rivi)[N], int karsina) {
  return Virtuaalisarjan_Listarivi(rivi, N, karsina);
}

// SARJAEXTRA (command 40021); no parameter.
INT_PTR DlgSarjaextra(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Registers the template SARJAEXTRA.
void Rekisteroi_Sarjaextra_Dialogi();
