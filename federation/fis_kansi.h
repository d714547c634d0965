// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#pragma once
#include <cstdint>

#include "platform/types.h"

// FIS_KANSI
INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command: FIS_KANSI with the command's second parameter.
LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

struct Kilpailija;
struct Rivimalli;

// Rewrites the competitor's Name into the federation form (surname first in
// capitals), blank-padded to 32; the length the name had before.
int Fis_Nimimuotoon(Kilpailija* kilpailija);

// The result rows of a class from the list (count entries, ended early by a
// negative slot): placed athletes ranked 1, 2, 2, 4 by equal Totaltime, then
// the unplaced ones at position 0 unless `ilman_sijoittumattomia`. With
// `vain_koodilliset` athletes without a FIS code or not FIS-checked are left
// out. With `kohdat` (list line offsets by slot) a row shows the list's data.
// Rows are written from copies: the race data are not changed. The rows written.
int Kirjoita_Fis_Tulosrivit_Html(int tiedosto, const std::int16_t* lista, int sarja, int maara, const Rivimalli* malli,
                                 int sarakkeita, int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat);
