// Photo-finish and video stream messages (CedeVision, FinishLynx, OPTIc3).
// The parsers run on the port's reader thread (the CedeVision network
// message on the user-interface thread); what they hand on goes through the
// time intake, and the start window is only posted to.
#pragma once
#include "platform/types.h"
// lahtoikkuna: a camera's heat start is posted to it as WM_COMMAND 178
// (channel in the high word, lParam the time).
#include "timing/aikaikkunat.h"

// A <cedevision> record to the numbered intake. 0, or -1 when the XML cannot be read.
int Kasittele_Cedevision_Sanoma(char* teksti, int pituus, int portti);
// An Optinet record (HeatStart, HeatResult, CompetitorEvaluated). 0, or -1
// when the XML cannot be read.
int Kasittele_Optinet_Sanoma(char* teksti, int pituus, int portti);
// One line in the port's buffer; the result is not used. A time for a
// competitor found goes through the channel lists, then on the user-interface
// thread either becomes a time-list row (a port that does not record at once)
// or is recorded and reported, with WM_COMMAND 380 to the open track-race
// protocol window.
int Kasittele_Lynx_Rivi(int pituus, int portti);
// Frames Optinet records in the port's buffer. The new fill.
int Kehysta_Optinet_Virta(int portti, const char* tavut, int n, int taytto);
