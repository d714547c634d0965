// Opening and closing device ports. Only what the settings need is here yet:
// a serial port opens its COM port and stays in state 0 without a reader;
// network, web-service and library ports do not open.
#pragma once

// 0; -1 for models 459 and 462 or when the COM port did not open; -2 no memory.
int Avaa_Sarjaportti(int malli, int portti, int com);
// -7: no connection is made yet.
int Avaa_TCP_Portti(int malli, int portti, int porttinumero);
// -1: no web-service session is made yet.
int Avaa_Nettipalveluportti(int malli, int portti, int porttinumero);
// -1: the library is not supported yet.
int Avaa_Ubidium_Portti(int malli, int portti, int porttinumero);
// Closes the port's handles, frees its buffer and sets state -1. 0.
int Sulje_Portti(int portti);
