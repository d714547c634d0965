// The UHF tag readers YR9700 (model 470, serial or TCP) and YR8700 (model
// 479, TCP): their command frames (0xA0, the count of the bytes that
// follow, address, command, data, checksum), the inventory requests and the
// tag replies, which go to the tag intake with the port's default channel,
// or to the tag entry window while it is open.
#pragma once
#include "platform/types.h"

// The checksum of a command frame: the two's complement of the bytes' sum.
unsigned char Invelion_Tarkiste(const unsigned char* tavut, int n);
// Frame the replies from the fill left by the previous call; the new fill.
// A frame longer than the port's buffer is dropped whole.
int Kasittele_YR9700_Tavut(int portti, const char* tavut, int n, int taytto);
// As above; with the port's Kelloloki bit each block also goes to the
// program log in hexadecimal.
int Kasittele_YR8700_Tavut(int portti, const char* tavut, int n, int taytto);
// The alternating YR9700 requests on a socket: the next selector; -2 when
// the port is not running, minus the socket error when the send failed.
int Kysy_YR9700_Tageja(int soketti, int portti, int valitsin);
// As above on a serial handle: -1 when the port is not running, -2 or -3
// when the write of the first or the second request failed.
int Kysy_YR9700_Tageja_Sarjaportista(HANDLE kahva, int portti, int valitsin);
// Selector 0 sends the start request (1), any other the inventory request
// after a pause of the poll interval (0); -2 when the port is not running
// or is stopped in the pause, minus the socket error when the send failed.
int Kysy_YR8700_Tageja(int soketti, int portti, int valitsin);
