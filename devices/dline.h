// The ALGE D-line display (model 484): its reader thread, which only hands
// what the display answers to the service window, and the service window's
// controls (template DLINE). The reader thread is Lue_Dline_saie
// (devices/mallilukijat.h), the window DlgDline (devices/mallimonitorit.h).
#pragma once

// WM_COMMAND from the reader to the service window with each burst of
// bytes: this identifier in the low word, the byte count in the high word,
// lParam a heap copy (malloc) with a NUL after the bytes, freed by the window.
constexpr int DLINE_PURSKE = 4871;

// Controls of DLINE.
constexpr int DLINE_PORTTI = 4881;           // the port's name
constexpr int DLINE_LISTA = 4882;            // bursts, newest first
constexpr int DLINE_RESET = 4883;            // "Reset"
constexpr int DLINE_SM5 = 4884;              // "EnhancedMode (SM5)"
constexpr int DLINE_ASETA = 4885;            // "Set"
constexpr int DLINE_OSOITE = 4886;           // "OSO", three characters
constexpr int DLINE_ARVO = 4887;             // two characters
constexpr int DLINE_DAY_OFF = 4888;          // "Day Off"
constexpr int DLINE_KIRKKAUS = 4889;         // two characters
constexpr int DLINE_ASETA_KIRKKAUS = 4890;   // "Set Brightness"
constexpr int DLINE_KAIKKI = 4891;           // "Set all datapositions to values below"
constexpr int DLINE_KOMENTO = 4892;          // up to 23 characters, escapes allowed
constexpr int DLINE_LAHETA_KOMENTO = 4893;   // "Send &Command"
constexpr int DLINE_DATARIVI = 4894;         // up to 29 characters, escapes allowed
constexpr int DLINE_LAHETA_DATARIVI = 4895;  // "Send &Dataline"
constexpr int DLINE_TYHJAA = 4896;           // "Clear list"
constexpr int DLINE_SULJE = 4897;            // "Close"
// "D1".."D8" and the data positions of the two rows below them: the k-th
// (0..7) of each is the first id plus k.
constexpr int DLINE_D1 = 4900;
constexpr int DLINE_RIVI1 = 4910;
constexpr int DLINE_RIVI2 = 4920;
constexpr int DLINE_SARAKKEITA = 8;

// Registers the template DLINE.
void Rekisteroi_Dline_Dialogi();
