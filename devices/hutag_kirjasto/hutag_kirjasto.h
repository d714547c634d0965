// Our own library in place of the HuTag reader maker's serial library
// "Basic.DLL", which exists for Windows only. It offers the three functions
// the program calls, with the results the program relies on; the program
// loads it at run time (devices/hutag.cpp) and never links against it. It is
// built as "Basic.DLL" next to the program.
//
// The serial device of a COM number is found as the program's platform layer
// finds it: /dev/ttyS(n-1), unless a device path has been set for the number.
// A library of its own cannot see the program's table of paths, so the
// program hands the path over with SetComPortPath (ours; a library without
// it is simply not told).
//
// Wire protocol between this library and the reader (raw 8 data bits, no
// parity, 1 stop bit):
//   inventory request, PC to reader:  A5 'I' address
//   answer, reader to PC:             A5 address status count length-high
//                                     length-low data...
// status is what Inventory_G2 returns: 1 to 4 a finished inventory, FB no tag
// in the field, anything else a reader fault. count is the number of tags,
// the data (at most HUTAG_TIEDOT_ENINTAAN bytes) the tag records, each a
// length byte and that many code bytes. Bytes before an A5 are skipped; an
// answer that does not come whole within HUTAG_VASTAUKSEN_ODOTUS_MS, or is
// longer than the data allowed, gives the status HUTAG_EI_VASTAUSTA.
#pragma once

// The most data an answer carries: the caller's data buffer must hold it.
constexpr int HUTAG_TIEDOT_ENINTAAN = 1024;
constexpr int HUTAG_VASTAUKSEN_ODOTUS_MS = 300;
constexpr unsigned char HUTAG_ALKU = 0xA5;
constexpr unsigned char HUTAG_INVENTAARIO = 'I';
constexpr int HUTAG_EI_TAGIA = 0xFB;
constexpr int HUTAG_EI_VASTAUSTA = 0x30;
// OpenComPort's results besides 0.
constexpr int HUTAG_PORTTI_EI_AUKEA = 0x35;
constexpr int HUTAG_PORTTEJA_LIIKAA = 0x36;

extern "C" {
// Opens the COM port at the baud code (0 9600, 1 19200, 2 38400, 3 57600,
// 4 115200; others 115200). *kahva gets the frame handle; the reader address
// is left as given (0xFF reaches any reader). 0 when open.
int OpenComPort(int com, unsigned char* osoite, unsigned char nopeuskoodi, int* kahva);
// One inventory: the data into `tiedot`, their length into *pituus and the
// tag count into *maara (both 0 without an answer). The three settings are
// passed as 0. The status, as in the answer.
int Inventory_G2(unsigned char* osoite, unsigned char asetus1, unsigned char asetus2, unsigned char asetus3,
                 unsigned char* tiedot, int* pituus, int* maara, int kahva);
// Closes the port of the frame handle: 0, or HUTAG_PORTTI_EI_AUKEA for a
// handle not open.
int CloseSpecComPort(int kahva);
// The device path of a COM number; null or empty sets the default back.
void SetComPortPath(int com, const char* polku);
}

// The types the program calls them by.
using HuTag_OpenComPort = int (*)(int, unsigned char*, unsigned char, int*);
using HuTag_Inventory_G2 = int (*)(unsigned char*, unsigned char, unsigned char, unsigned char, unsigned char*, int*,
                                   int*, int);
using HuTag_CloseSpecComPort = int (*)(int);
using HuTag_SetComPortPath = void (*)(int, const char*);
