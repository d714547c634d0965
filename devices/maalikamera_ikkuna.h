// The photo-finish camera window MAALIKAMERA: LIF files dropped on it are
// read into its data list, the athletes found are listed, and "&Hyväksy
// tulos" applies the finish times.
#pragma once
#include "platform/types.h"

extern HWND maalikamera_ikkuna;

constexpr int MAALIKAMERA_DATA = 1201;       // the lines read; item data the slot, -9001 the heat line
constexpr int MAALIKAMERA_TILA = 1202;       // status text
constexpr int MAALIKAMERA_LOYDETYT = 1203;   // athletes found (item data the slot)
constexpr int MAALIKAMERA_HYVAKSY = 1204;    // "&Hyväksy tulos"
constexpr int MAALIKAMERA_TYHJENNA = 1205;   // "&Vanha data pois"
constexpr int MAALIKAMERA_SULJE = 1206;      // "&Sulje näyttö"
constexpr int MAALIKAMERA_LIITA = 1207;      // "&Kopioi uutta tilalle"

INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Reads the dropped or chosen file into the window's data list; the status
// shows "Käsitelty jo" for a file read before. The result of Lue_Lif_Tulokset.
int Lue_Maalikameran_Tiedosto(HWND dialogi, const char* polku);
// Reads result lines pasted on the clipboard into the data list; the
// number of lines.
int Lue_Maalikameran_Leikepoyta(HWND dialogi);
// Applies the data list's lines ("&Hyväksy tulos"); the number of finishes set.
int Hyvaksy_Maalikameran_Tulokset(HWND dialogi);
