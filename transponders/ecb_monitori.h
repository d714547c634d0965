// The Emit ECB monitor ECB: an ECB port's traffic line by line, the fields
// of a chosen line, and the unit's commands (each ending in CR LF) written to
// the port. Its dialog procedure is DlgEcb (transponders/lukijamonitorit.h).
#pragma once
#include "platform/types.h"

constexpr int ECB_TILA = 730;          // status, the device name at opening; also & and z
constexpr int ECB_YHTEYS = 711;        // the port's COM name or address
constexpr int ECB_SANOMAT = 712;       // the message list
constexpr int ECB_N = 724;
constexpr int ECB_Y = 726;
constexpr int ECB_M = 727;
constexpr int ECB_E = 728;
constexpr int ECB_C = 729;
constexpr int ECB_O = 731;
constexpr int ECB_T = 732;
constexpr int ECB_AIKALEIMA = 733;     // "Last time stamp from ECB"
constexpr int ECB_NUMERO = 737;        // the message number of "Q From" and "Q This"
constexpr int ECB_I = 739;
constexpr int ECB_W = 740;
constexpr int ECB_H = 741;
constexpr int ECB_A = 742;
constexpr int ECB_X = 743;
constexpr int ECB_R = 744;
constexpr int ECB_RASTIKOODI = 745;    // also C; the code of "Change Post-code"
constexpr int ECB_F = 746;             // F and D
constexpr int ECB_K = 747;
constexpr int ECB_V = 748;
constexpr int ECB_RASTIT = 749;        // the controls list (P and Q)
constexpr int ECB_SARJA = 750;         // ! and S
constexpr int ECB_KOMENTO = 752;
constexpr int ECB_KERTOJA_JALJELLA = 756;
constexpr int ECB_KERTOJA = 759;
constexpr int ECB_INDEKSI = 1200;      // the port index
// Check boxes, remembered for the program run.
constexpr int ECB_EI_INFOJA = 760;     // "Don't list Info-messages"
constexpr int ECB_HEKSA = 761;         // "Hexdump"
constexpr int ECB_ASCII = 762;         // "Ascii(normal) Dump"
// Buttons.
constexpr int ECB_Q_KAIKKI = 765;      // "Q All"
constexpr int ECB_Q_TANAAN = 766;      // "Q Today"
constexpr int ECB_Q_ALKAEN = 767;      // "Q From"
constexpr int ECB_Q_TAMA = 768;        // "Q This"
constexpr int ECB_Q_MONTA = 769;       // "Q this x times"
constexpr int ECB_VAIHDA_KOODI = 770;  // "Change Post-code"
constexpr int ECB_TYHJENNA = 771;      // "Clear this ECB unit for new race"
constexpr int ECB_AJAKSI = 772;        // "Set this ECB unit to run same time as PC"
constexpr int ECB_LAHETA = 773;        // "Send"
constexpr int ECB_TYHJAA_LISTA = 774;  // "Clear message list"
constexpr int ECB_EXIT = 775;          // "Exit"

// Fills the monitor's field boxes from one line (a letter without a box
// ends it; the controls list is emptied first). -2.
int Nayta_ECB_Kentat(const char* rivi, int pituus, HWND ikkuna);

// The template ECB.
void Rekisteroi_Ecb_Dialogi();
