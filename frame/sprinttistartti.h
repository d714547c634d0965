// The sprint start SPRINTTISTARTTI: the heat classes ticked together get one
// mass start, the other PCs the same start in one message, and the fetched
// competitors go into the time list.
#pragma once
#include "platform/types.h"
#include "timing/yhteislahdot.h"

constexpr int SPR_LUOKKANAPPI = 3200;  // template of the class buttons; + class: its button
constexpr int SPR_HAE = 1292;
constexpr int SPR_LISTA = 118;
constexpr int SPR_KOODI = 1125;
constexpr int SPR_NIMI = 1132;
constexpr int SPR_KORJAA_NIMI = 173;
constexpr int SPR_EI_AJANOTTOON = 1413;
constexpr int SPR_NOLLAA_MAALI = 1414;
constexpr int SPR_LAHTOAIKA = 1330;
constexpr int SPR_START = 1;  // the default button
constexpr int SPR_HYVAKSY = 1335;
constexpr int SPR_LAHTOLISTA = 1286;
constexpr int SPR_HTML = 1289;
constexpr int SPR_PDF = 1290;
constexpr int SPR_KAMERA = 1287;
constexpr int SPR_VALMIS = 223;
constexpr WORD SPR_TAYTA_LISTA = 231;  // posted by "&Hae": fills the list
constexpr WORD SPR_LAHTOIMPULSSI = LAHTOIMPULSSI;  // a start impulse, the time of day in lParam

// Remembered for the program run: the last accepted "Älä laita kilpailijoita
// ajanottoon" (off at first) and "Nollaa maaliintulohetki" (on at first).
struct Sprinttistartin_Muisti {
  bool ei_ajanottoon = false;
  bool nollaa_maali = true;
};
extern Sprinttistartin_Muisti sprinttistartin_muisti;

INT_PTR DlgSprinttistartti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The template SPRINTTISTARTTI.
void Rekisteroi_Sprinttistarttidialogi();
