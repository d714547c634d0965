// The photo-finish camera window MAALIKAMERA: LIF files dropped on it, chosen
// from the camera's folder or pasted are read into its data list, the
// athletes found are listed, "&Hyväksy tulos" applies the finish times, and
// the camera's start lists are written from it.
#pragma once
#include <string>

#include "platform/types.h"

extern HWND maalikamera_ikkuna;

constexpr int MAALIKAMERA_DATA = 1201;       // the lines read; item data the slot, -9001 the heat line
constexpr int MAALIKAMERA_TILA = 1202;       // status text
constexpr int MAALIKAMERA_LOYDETYT = 1203;   // athletes found (item data the slot)
constexpr int MAALIKAMERA_HYVAKSY = 1204;    // "&Hyväksy tulos"
constexpr int MAALIKAMERA_TYHJENNA = 1205;   // "&Vanha data pois"
constexpr int MAALIKAMERA_SULJE = 1206;      // "&Sulje näyttö"
constexpr int MAALIKAMERA_LIITA = 1207;      // "&Kopioi uutta tilalle"
constexpr int MAALIKAMERA_KANSIO = 1208;     // the camera's folder
constexpr int MAALIKAMERA_SARJA = 1209;      // "Käytettävä sarjatunnus": classes ranked by time
constexpr int MAALIKAMERA_LAHTOAIKA = 1210;  // the camera start time
constexpr int MAALIKAMERA_MSTART = 1211;     // "&M-start"
constexpr int MAALIKAMERA_TIEDOSTO = 1212;   // "&Tiedoston luku"
constexpr int MAALIKAMERA_POISTA_VALINNAT = 1213;  // "&Poista valinnat"
constexpr int MAALIKAMERA_LAHTOLISTA = 1214;       // "&Lähtölista kameralle"
constexpr int MAALIKAMERA_EDELLISTEN_JALKEEN = 1215;  // "&Edellisten jälkeen"
constexpr int MAALIKAMERA_YHTENA_LAHTONA = 1216;      // "&Yhtenä lähtönä"
constexpr int MAALIKAMERA_OHJE = 1217;                // the hint
// Command of the window: the athletes found no longer wait for the camera.
constexpr int MAALIKAMERA_KUITTAA_ODOTUKSET = 1429;

// Line colours of both lists: a line without a competitor (the heat line)
// on this one, a competitor's on a green of its own slot.
constexpr COLORREF MAALIKAMERA_MUU_RIVI = 0x99CCFF;
COLORREF Maalikameran_Rivin_Vari(int karsina);

INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Reads the dropped or chosen file into the window's data list; the status
// shows "Käsitelty jo" for a file read before. The result of Lue_Lif_Tulokset.
int Lue_Maalikameran_Tiedosto(HWND dialogi, const char* polku);
// Reads result lines pasted on the clipboard into the data list; the
// number of lines.
int Lue_Maalikameran_Leikepoyta(HWND dialogi);
// Applies the data list's lines ("&Hyväksy tulos"); the number of finishes set.
int Hyvaksy_Maalikameran_Tulokset(HWND dialogi);
// The athletes of the found list no longer wait for the finish camera; the
// number cleared.
int Kuittaa_Maalikameran_Odotukset(HWND dialogi);
// "&Lähtölista kameralle": the number of competitor lines written; 0 when
// nothing was written.
int Tee_Maalikameran_Lahtolista(HWND dialogi);
// The status after a start list was written: the count of competitor lines,
// or the memory failure a writer reports as -1.
std::string Maalikameran_Lahtolistan_Tila(int rivit);
