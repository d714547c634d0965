// The device ports and the tables of the timing devices.
#pragma once
#include "platform/types.h"

constexpr int KELLOLAITTEITA = 20;

// A device port: what start-up sets; the connection and run-time state come with the devices.
struct Kellolaite {
  int malli;  // model code; 0 = free
  int mallirivi;
  char nimi[33];
  HANDLE sarjaportti;
  int soketti;
  int tila;
};
extern Kellolaite kellolaitteet[KELLOLAITTEITA];

// Resets the run-time part of every port (nothing open).
void Nollaa_Kellolaitteet();
// Copies the model's display name; the model's row index or -1.
int Laitemallin_Nimi(int malli, char* nimi);
// Opens port record `portti` from section "Kellolaite_%d" (osio + 1); 0 when it opened.
int Avaa_Portti_Asetuksista(int portti, int osio);
void Lue_Tapahtumalajit();
void Alusta_CRC16_Taulu();
void Lue_Aikakoodit(const char* osio);
LRESULT MsgLaitemonitori(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam);
