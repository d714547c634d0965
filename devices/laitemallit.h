// The device model table: what the program knows of every device model it
// can talk to. A port keeps only the model code; everything else is looked
// up here. The table is constant.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Capability bits of a model.
constexpr std::uint16_t MALLI_LUKIJA = 0x0001;         // sends data: its port gets a reader thread
constexpr std::uint16_t MALLI_LAN = 0x0002;            // can use a TCP/IP connection
constexpr std::uint16_t MALLI_AJANOTTOKELLO = 0x0004;  // timing clock: the port has the time settings
constexpr std::uint16_t MALLI_ANTAA_ID = 0x0008;       // gives a bib or code with its times
constexpr std::uint16_t MALLI_TUNNISTIN = 0x0010;      // tag reader
constexpr std::uint16_t MALLI_WEBPALVELU = 0x0020;     // web service
constexpr std::uint16_t MALLI_ASETA_AIKA = 0x0080;     // can be set to the race time
constexpr std::uint16_t MALLI_JUOKSEVA_AIKA = 0x0200;  // this and above: can show a running time

struct Laitemalli {
  std::int16_t koodi;          // 430..487; 0 ends the table
  std::uint16_t kanavasarake;  // 1-based column of the channel character; 0 none (0xFFFF the displays)
  std::uint16_t ominaisuudet;
  std::uint8_t pariteetti;  // DCB coding: 0 none, 2 even
  std::uint8_t databitit;
  std::uint8_t stopbitit;   // DCB coding: 0 one, 2 two
  std::uint32_t nopeus;     // baud; 0 never on a serial port
  std::uint8_t varalla;
  std::uint8_t tunnistintavut;
  char vakiokanava;
  const char* nimi;
};

// 53 models and the end row.
constexpr int LAITEMALLEJA = 53;
extern const Laitemalli laitemallit[LAITEMALLEJA + 1];

// The serial parameters a model gives to the port being opened (the fields
// of a DCB with the same names).
struct Sarjaportin_Parametrit {
  DWORD BaudRate;
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
};

// Row index of the code, -1 when no row has it.
int Etsi_Laitemalli(int malli);
// "Outo laite", or the display name when the code is found; nimi holds 33
// bytes. The row index or -1.
int Laitemallin_Nimi(int malli, char* nimi);
// The model's baud rate, data bits, parity and stop bits into the block.
// The row index; -1 no such model; -2 not a serial model (block unchanged).
int Laitemallin_Sarjaparametrit(int malli, Sarjaportin_Parametrit* parametrit);
// Capability bits of the code, 0 for an unknown code.
std::uint16_t Mallin_Ominaisuudet(int malli);
// 1 when the model sends data, else 0.
int Mallilla_Lukija(int malli);
// 1 when the model is a timing clock, else 0.
int Mallilla_Aika_asetukset(int malli);
// Fills the list box with every model's name (item data the code) and
// selects the model of the code (the first model for an unknown code).
// Returns the number of models added.
int Listaa_Laitemallit(HWND lista, int malli);
