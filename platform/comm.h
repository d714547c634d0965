// Serial communication on an open serial-port handle (CreateFile of a COM
// name): line settings, read time-outs, modem lines, purging and reading.
// Read time-outs behave as the program expects them (interval between bytes,
// a total of per-byte times a constant), measured while waiting for data.
#pragma once
#include "platform/types.h"

// Line settings. Only the fields the program sets are kept. SetCommState
// fails with EINVAL for a baud rate the system has no setting for.
struct DCB {
  DWORD DCBlength;
  DWORD BaudRate;
  BYTE fDtrControl;     // DTR_CONTROL_
  BYTE fRtsControl;     // RTS_CONTROL_
  BYTE fDsrSensitivity;
  BYTE fOutxDsrFlow;
  BYTE fOutxCtsFlow;
  BYTE ByteSize;        // 5..8
  BYTE Parity;          // NOPARITY ..
  BYTE StopBits;        // ONESTOPBIT ..
};
inline constexpr BYTE DTR_CONTROL_DISABLE = 0;
inline constexpr BYTE DTR_CONTROL_ENABLE = 1;
inline constexpr BYTE DTR_CONTROL_HANDSHAKE = 2;
inline constexpr BYTE RTS_CONTROL_DISABLE = 0;
inline constexpr BYTE RTS_CONTROL_ENABLE = 1;
inline constexpr BYTE RTS_CONTROL_HANDSHAKE = 2;
inline constexpr BYTE NOPARITY = 0;
inline constexpr BYTE ODDPARITY = 1;
inline constexpr BYTE EVENPARITY = 2;
inline constexpr BYTE MARKPARITY = 3;
inline constexpr BYTE SPACEPARITY = 4;
inline constexpr BYTE ONESTOPBIT = 0;
inline constexpr BYTE ONE5STOPBITS = 1;
inline constexpr BYTE TWOSTOPBITS = 2;

struct COMMCONFIG {
  DWORD dwSize;
  WORD wVersion;
  DCB dcb;
};

// Read time-outs in ms. Interval: the longest pause between two bytes once
// one came (0: none). Total: multiplier * bytes asked + constant (both 0:
// none). No time-out at all: the read waits for every byte asked. Interval
// MAXDWORD with a total of 0: what has come, at once; with multiplier MAXDWORD
// and a constant: what has come, or else the first byte within the constant.
// Write: multiplier * bytes + constant (both 0: none); a write still held
// (flow control) when it is up fails with ERROR_TIMEOUT.
inline constexpr DWORD MAXDWORD = 0xFFFFFFFF;
struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout;
  DWORD ReadTotalTimeoutMultiplier;
  DWORD ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier;
  DWORD WriteTotalTimeoutConstant;
};

BOOL GetCommConfig(HANDLE port, COMMCONFIG* config, DWORD* size);
BOOL GetCommState(HANDLE port, DCB* dcb);
BOOL SetCommState(HANDLE port, const DCB* dcb);
BOOL GetCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts);
BOOL SetCommTimeouts(HANDLE port, const COMMTIMEOUTS* timeouts);

inline constexpr DWORD SETRTS = 3;
inline constexpr DWORD CLRRTS = 4;
inline constexpr DWORD SETDTR = 5;
inline constexpr DWORD CLRDTR = 6;
BOOL EscapeCommFunction(HANDLE port, DWORD function);
// The output lines RTS and DTR as they stand: read from the device, or as last
// set when the device has no modem lines (a pseudo-terminal).
inline constexpr DWORD COMM_RTS_ON = 0x0001;
inline constexpr DWORD COMM_DTR_ON = 0x0002;
BOOL GetCommOutputLines(HANDLE port, DWORD* lines);
// Every setting of RTS and DTR made on the handle's terminal (also by
// SetCommState), oldest first, as the codes SETRTS .. CLRDTR (the last 256): up to count of them
// into changes, how many are kept into *total. A pseudo-terminal has no
// lines to watch, so this is how a pulse on them is seen.
BOOL GetCommLineChanges(HANDLE port, DWORD* changes, DWORD count, DWORD* total);

inline constexpr DWORD PURGE_TXABORT = 0x0001;
inline constexpr DWORD PURGE_RXABORT = 0x0002;
inline constexpr DWORD PURGE_TXCLEAR = 0x0004;
inline constexpr DWORD PURGE_RXCLEAR = 0x0008;
BOOL PurgeComm(HANDLE port, DWORD flags);

// Reads up to count bytes from a file or serial port; on a serial port the
// read ends by its time-outs and may return 0 bytes. *read gets the count.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void* overlapped);

// The line-settings dialog of a serial port: speed, data bits, parity and
// stop bits of config->dcb, the port's name in the caption. TRUE on OK with
// the choices in config->dcb (the rest of it kept); FALSE on Cancel with
// ERROR_CANCELLED, or with EINVAL for a null config. The
// dialog's template is "COMMCONFIG" with the controls below.
inline constexpr DWORD ERROR_CANCELLED = 1223;
inline constexpr int COMMDLG_NOPEUS = 3901;      // combo box: bits per second
inline constexpr int COMMDLG_DATABITIT = 3902;   // combo box: 5..8
inline constexpr int COMMDLG_PARITEETTI = 3903;  // combo box: NOPARITY .. SPACEPARITY in order
inline constexpr int COMMDLG_STOPBITIT = 3904;   // combo box: ONESTOPBIT .. TWOSTOPBITS in order
BOOL CommConfigDialog(const char* name, HWND owner, COMMCONFIG* config);
