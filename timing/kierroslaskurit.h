// The lap-counter displays: up to four windows showing in large digits how
// many laps the leaders of a class still have, and their control window.
#pragma once
#include <cstdint>

#include "platform/types.h"

// One display slot. The first three fields are what the lap feed reads and writes.
struct Kierroslaskuri {
  HWND ikkuna;               // the display window; null when closed
  std::int16_t kierroksia;   // the highest lap reached in the class
  std::int16_t sarja;        // the class it follows; below 1 = free
  COLORREF tausta = 0;
  COLORREF kiritausta = 0;   // background on a sprint lap
  COLORREF kiriteksti = 0;   // text on a sprint lap
  COLORREF teksti = 0;
  int koko = 0;              // digit height in pixels
  int paksuus = 0;           // font weight
  int x = 0, y = 0;          // screen place of the top-left corner
  int leveys = 0, korkeus = 0;  // last measured size of the digits
  std::int16_t kirivali = 0;    // a sprint every this many laps
  std::int16_t ensimmainen_kiri = 0;
  bool piirto_odottaa = false;  // a repaint waits for the display's clock
};

constexpr int KIERROSLASKUREITA = 4;
// Command to a display: repaint with the lap count in lParam (class << 16 | 371).
constexpr int KIERROSLASKURI_PIIRRA = 371;
// Command to the control window: draw the sample of the slot in lParam.
constexpr int KIERROSLASKURI_MALLI = 372;
// Command to a display: move to its slot's place and size.
constexpr int KIERROSLASKURI_SIIRRA = 1960;
// The display's repaint clock: however many laps arrive, it paints at most
// about 30 times a second.
constexpr UINT_PTR KIERROSLASKURIN_AJASTIN = 1961;
constexpr UINT KIERROSLASKURIN_AJASTIN_MS = 33;

extern Kierroslaskuri kierroslaskurit[KIERROSLASKUREITA];
// Displays in use.
extern int kierroslaskureita_auki;

// What new slots copy and [CIRCLESCREEN] keeps.
struct Kierroslaskurin_Oletukset {
  COLORREF tausta = 0x00FF00;
  COLORREF kiritausta = 0xFFFF00;
  COLORREF kiriteksti = 0x00FFFF;
  COLORREF teksti = 0xFFFFFF;
  int koko = 140;
  int paksuus = 0;
  int leveys = 420, korkeus = 360;
  char kirjasinlaji[32] = "Trebuchet MS";
  int x = 0, y = 0;  // where a display was last dropped; the next one opens there
};
extern Kierroslaskurin_Oletukset kierroslaskurin_oletukset;
// The control window; null when closed.
extern HWND kierroslaskurien_ohjaus;

// Controls of KIERROSNAYTONOHJAUS.
constexpr int KLN_PAIKKA1 = 1700;  // radio buttons 1700-1703, one per slot
constexpr int KLN_SARJA = 201;
constexpr int KLN_AVAA = 1650;
constexpr int KLN_SULJE = 1651;
constexpr int KLN_FONTTI = 1652;
constexpr int KLN_TEKSTIVARI = 1653;
constexpr int KLN_TAUSTAVARI = 1654;
constexpr int KLN_KIRITEKSTI = 1655;
constexpr int KLN_KIRITAUSTA = 1656;
constexpr int KLN_PAKOTA = 1657;
constexpr int KLN_SARJAN_KIERROKSET = 1936;
constexpr int KLN_JALJELLA = 1937;
constexpr int KLN_ENS_KIRI = 1938;
constexpr int KLN_KIRIVALI = 1939;
constexpr int KLN_KOKO = 1940;
constexpr int KLN_KIRJASIN = 1941;
constexpr int KLN_LEVEYS = 1942;
constexpr int KLN_KORKEUS = 1943;
constexpr int KLN_TILA = 1934;
constexpr int KLN_POISTU = 1935;

// The digits a display shows: the laps remaining, "0" when none are left,
// as wide as the class's lap count has digits. The text's length.
int Kierroslaskurin_Teksti(char* teksti, int sarjan_kierrokset, int kierroksia);
// True when the laps reached make a sprint lap of the slot.
bool Kierroslaskurin_Kiri(const Kierroslaskuri& laskuri);

// The control window's procedure (template KIERROSNAYTONOHJAUS).
INT_PTR DlgKierrosnaytonohjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// A display's procedure (template KELLO; the parameter is its slot).
INT_PTR DlgKierrosnaytto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Opens the control window, or closes it when open (its settings saved).
// With suljettaessa_vain non-zero a closed window stays closed.
void Vaihda_Kierroslaskurien_Ohjaus(bool suljettaessa_vain);
// Registers the template KIERROSNAYTONOHJAUS.
void Rekisteroi_Kierroslaskurien_Dialogi();
