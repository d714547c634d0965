// The MyLaps AMB decoder's text protocol (model 465): passing lines ('@'),
// status lines ('#') and command answers ('$', '?'), fields separated by a
// tab (stored as ';' by the dispatcher), ',' or ';'. The passings go to the
// tag intake; the service window MYLAPS_IMATRA (DlgMylapsAmb, declared in
// devices/mallimonitorit.h) sends the decoder's commands and shows its lines.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Room for a transponder code and its NUL; a longer code is not a passing.
constexpr std::size_t AMB_KOODI = 33;

// The line (pituus bytes, no NUL needed): 2 a passing with code and time
// (ms of day), 1 a passing without its time field, 0 any other line or a
// passing without a code, -1 an empty line. koodi gets the code (koko bytes
// with the NUL), laite the decoder number cut to a byte.
int Pura_AMB_Rivi(const char* rivi, int pituus, char* koodi, std::size_t koko, std::int32_t* aika, int* laite);
// The dispatcher's parser: the line lies in the port's buffer. 0.
int Kasittele_AMB_Rivi(int portti, int pituus);
// For setting the decoder's clock: waits until 990 ms past the second when
// the competition clock is below 980 ms, and returns the seconds since
// midnight of the next whole second.
std::int32_t AMB_Asetettava_Sekunti();

// Controls of MYLAPS_IMATRA besides the monitors' shared list, display
// choices, index, device name, status, connection and time stamp.
constexpr int AMB_LAITE = 5101;            // the decoder number typed
constexpr int AMB_EI_ELOSSA = 5102;        // "Dont show I am alive"
constexpr int AMB_KYSY_VERSIO = 5103;      // "Kysy versio"
constexpr int AMB_KYSY_AIKA = 5104;        // "Kysy aika"
constexpr int AMB_KYSY_MAARA = 5105;       // "Kysy tapahtumamäärä"
constexpr int AMB_PYYDA_VALI = 5106;       // "Pyydä tapahtumat väliltä"
constexpr int AMB_ALKU = 5107;             // first number
constexpr int AMB_LOPPU = 5108;            // last number (0: from the first on)
constexpr int AMB_ASETA_AIKA = 5109;       // "Aseta laite PC:n aikaan"
constexpr int AMB_KOMENTO = 5110;          // the command field
constexpr int AMB_LAHETA = 5111;           // "Lähetä komento"
constexpr int AMB_STATUSVALI = 5112;       // "Aseta statusväli (0=ei)"
constexpr int AMB_STATUSVALI_ARVO = 5113;
// The fields of a line picked in the list.
constexpr int AMB_RIVI_LAITE = 5120;
constexpr int AMB_RIVI_KANAVA = 5121;
constexpr int AMB_RIVI_JARJESTYS = 5122;
constexpr int AMB_RIVI_KOODI = 5123;       // transponder code, or the command code and its name
constexpr int AMB_RIVI_AIKA = 5124;        // passing time, status or the command's value
constexpr int AMB_RIVI_OSUMAT = 5125;
constexpr int AMB_RIVI_SIGNAALI = 5126;
constexpr int AMB_RIVI_SIGNAALI_HEKSA = 5127;
constexpr int AMB_KOMENNON_PITUUS = 127;

// The fields of a line picked in the window's list shown in its fields.
void Nayta_AMB_Rivi(const char* rivi, int pituus, HWND ikkuna, int portti);

// Template MYLAPS_IMATRA.
void Rekisteroi_AMB_Dialogi();
