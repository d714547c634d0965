// Tool windows that one menu command opens and closes, the finish-follow
// chooser VALINTAIKKUNA and the name tools (the character replacement list
// MERKKIKOODIT). The command handlers are declared in frame/komennot.h.
#pragma once
#include "platform/types.h"

// Closed value of the handles that keep -1 when their window is gone.
inline HWND const SULJETTU_IKKUNA = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));

// ---- The chooser VALINTAIKKUNA --------------------------------------------------------
constexpr int VALINTA_EXIT = 500;
constexpr int VALINTA_KAIKKI = 520;
constexpr WORD VALINTA_RAKENNA = 371;      // builds the class buttons
constexpr WORD VALINTA_UUDELLEEN = 40108;  // destroys and rebuilds them
constexpr WORD VALINTA_SULJE = 40109;
constexpr int VALINTA_NAPPI = 27000;       // + class: the class's button

// Rows of class buttons the chooser makes room for with n classes.
int Valintaikkunan_Rivit(int sarjoja);
// Colour of a class's button: finish follow open, class complete, first
// start still to come, otherwise; an id outside the classes has its own.
COLORREF Valintanapin_Vari(int sarja);

// ---- The character replacement list MERKKIKOODIT --------------------------------------
constexpr int MERKKI_LISTA = 1601;
constexpr int MERKKI_VANHA = 1602;
constexpr int MERKKI_UUSI = 1603;
constexpr int MERKKI_LISAA = 1604;
constexpr int MERKKI_POISTA = 1605;
constexpr int MERKKI_TYHJAA = 1606;
constexpr int MERKKI_TALLETA = 1607;
constexpr int MERKKI_PALUU = 1608;

INT_PTR DlgMerkkikoodit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The replacement table of [Merkkivaihdot]: entry b is the byte that replaces b.
void Lue_Merkkivaihdot(unsigned char taulu[256]);

// Templates of the chooser, the replacement list and the toggled windows.
void Rekisteroi_Tyokaluikkunoiden_Dialogit();
