// The link to the relay program that carries messages to the cloud service.
#pragma once
#include "platform/types.h"

// Sends one framed message of the type to the relay program: the body bytes
// sent, or the negative socket error.
int Kirjoita_Valitysohjelmalle(HWND omistaja, int tyyppi, const char* teksti);
// Reads the relay program's answer into the buffer: the body length (0 none).
int Lue_Valitysohjelman_Vastaus(HWND omistaja, char* puskuri, int koko);
