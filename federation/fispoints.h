// FIS race penalty and race points of a class (FISPOINTS).
#pragma once
#include "platform/types.h"

// Race kinds of the federation outputs.
constexpr int FIS_VALIAIKALAHTO = 150;
constexpr int FIS_SPRINTTIKARSINTA = 151;
constexpr int FIS_YHTEISLAHTO = 152;
constexpr int FIS_TAKAA_AJO = 153;
constexpr int FIS_AIKAA_JA_SAKKOJA = 154;
constexpr int FIS_VIESTI = 155;
constexpr int FIS_SPRINTTIERAT = 156;

// The race kind of class `sarja`; 0 stands for the race as a whole.
int Fis_Kilpailutyyppi(int sarja);

INT_PTR DlgFispoints(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
