// Small dialogs of the frame: the folders the program uses (KANSIOT), number
// entry on the timing screen (NUMERO), the bibs the draw skips
// (PUUTTUVATNROT) and the race clock's offset from the PC clock (PC_AIKA).
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/yhteiset.h"

// KANSIOT: the folder edits with their "...." buttons, and the walker.
constexpr int KANSIO_KILPAILUT = 1158;
constexpr int KANSIO_TULOSTEET = 1161;
constexpr int KANSIO_PARAMETRIT = 2172;
constexpr int KANSIO_CSV = 1163;
constexpr int KANSIO_WWW = 1170;
constexpr int KANSIO_MAINOS = 1167;  // a file, not a folder
constexpr int KANSIO_KILPAILUT_VALITSE = 1156;
constexpr int KANSIO_TULOSTEET_VALITSE = 1157;
constexpr int KANSIO_PARAMETRIT_VALITSE = 2703;
constexpr int KANSIO_CSV_VALITSE = 1162;
constexpr int KANSIO_WWW_VALITSE = 1171;
constexpr int KANSIO_MAINOS_VALITSE = 1166;
constexpr int KANSIO_VALINTA = 1160;
constexpr int KANSIO_LISTA = 1159;
constexpr int KANSIO_HYVAKSY = 1382;
constexpr int KANSIO_HYLKAA = 1383;

// NUMERO: the bib (with letters) and the short answer; 1 "Tämä CR", 2 "Ohi ESC".
constexpr int NUMERO_TEKSTI = 300;
constexpr int NUMERO_VASTAUS = 1142;

// PUUTTUVATNROT.
constexpr int PUUTTUVAT_LISTA = 2393;
constexpr int PUUTTUVAT_NUMERO = 1413;
constexpr int PUUTTUVAT_ALKU = 3077;
constexpr int PUUTTUVAT_LOPPU = 3076;
constexpr int PUUTTUVAT_LISAA = 1142;
constexpr int PUUTTUVAT_VALI = 1800;
constexpr int PUUTTUVAT_POISTA = 1126;
constexpr int PUUTTUVAT_TYHJAA = 1122;
constexpr int PUUTTUVAT_TALLETA = 1119;
constexpr int PUUTTUVAT_PALUU = 1120;
constexpr int PUUTTUVIA_TALLETETAAN = 40;

// PC_AIKA.
constexpr int PCAIKA_AIKA = 902;
constexpr int PCAIKA_EROTUKSENA = 1459;
constexpr int PCAIKA_LAITTEEN_AIKA = 1695;
constexpr int PCAIKA_ERO = 1696;
constexpr int PCAIKA_MUUTA = 1453;
constexpr int PCAIKA_PC_AIKA = 1455;
constexpr int PCAIKA_ULKOINEN = 1457;
constexpr int PCAIKA_PERUUTA = 1454;
constexpr int PCAIKA_VALMIS = 1456;
// The time intake's command to the open dialog: channel << 16 | 178, lParam the device time.
constexpr WORD PCAIKA_LAITEAIKA = 178;

// The open PC_AIKA dialog is pcaikaikkuna (racedata/yhteiset.h).

// The dialog procedures (DlgKansiot and DlgPuuttuvatNrot are launched from the
// command table, declared with its handlers).
INT_PTR DlgNumero(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgPcAika(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The folder lists Tayta_Kansiolistaruutu and Tayta_Kansiolista are in racedata/tiedostodialogit.h.

// The proposed new race time: the clock's whole seconds raised to the next
// multiple of 10 s, or the one after it when less than 2.8 s would remain.
std::int32_t Ehdota_Kisa_aikaa(std::int32_t kisakello_sekunnein);

// Registers the templates (with the other resources).
void Rekisteroi_Kehysdialogit();
