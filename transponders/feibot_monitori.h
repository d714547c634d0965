// The Feibot F800 monitor FEIBOT: the reader's records as text and bytes,
// the fields of a chosen record, and the reader's commands (each ending in
// ';') on the port's socket. Its dialog procedure DlgFeibot is declared in
// transponders/lukijamonitorit.h. Unlike the other monitors it opens with its
// display switches off and keeps none of them.
#pragma once
#include "platform/types.h"

constexpr int FB_ASCII = 5301;          // "Ascii"
constexpr int FB_HEKSA = 5302;          // "Hexa-Dump"
constexpr int FB_AUTOMAATTI = 5303;     // "Show response details automatically"
constexpr int FB_VAIN_EPC = 5304;       // "Only epc-readings": the port's option
constexpr int FB_LAITE = 5305;          // "Device ID"
constexpr int FB_JARJESTYS = 5306;      // "Send sequence"
constexpr int FB_PAIVAYS = 5307;        // "MachineDate"
constexpr int FB_KELLO = 5308;          // "MachineTime"
constexpr int FB_LAHTO = 5309;          // "GunStartTme"
constexpr int FB_AJAT = 5310;           // list "Times"
constexpr int FB_TRANSPONDERIT = 5311;  // list "Transponder #"
constexpr int FB_VIESTI = 5312;         // "Message to send"
constexpr int FB_LAHETA = 5313;         // "&Send command"
constexpr int FB_KISA_AIKA = 5314;      // "Send racetime to Feibot"
constexpr int FB_TUNNISTE = 5315;       // "Transponder number properties"
constexpr int FB_TUNNISTE_ARVO = 5316;  // the box under it

// A record (up to its first ';') split into the window's fields; fewer than
// three fields change nothing.
void Nayta_Feibot_Sanoma(const char* sanoma, int pituus, HWND ikkuna);

// Template FEIBOT.
void Rekisteroi_Feibot_Dialogi();
