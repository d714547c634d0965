// Printing: the print dialog, printer device contexts and print jobs.
//
// The printers are those of the system's print service (CUPS) and the
// layer's own PDF printer, which writes each document into a PDF file that
// is asked for when the document starts (as a printer on the port
// "PORTPROMPT:" does). Text drawn on a printer's device context is kept per
// sheet and painted onto the printer when the sheet ends.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "platform/types.h"

// ---- Movable memory blocks, as the print dialog hands them over ----------------
using HGLOBAL = void*;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Null when freed; the handle itself when it was not a block.
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

// ---- Device mode and device names ------------------------------------------------
inline constexpr int CCHDEVICENAME = 32;
inline constexpr int CCHFORMNAME = 32;
inline constexpr DWORD DM_ORIENTATION = 0x00000001;
inline constexpr DWORD DM_PAPERSIZE = 0x00000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x00000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x00000008;
inline constexpr DWORD DM_COPIES = 0x00000100;
inline constexpr DWORD DM_PRINTQUALITY = 0x00000400;
inline constexpr DWORD DM_YRESOLUTION = 0x00002000;
inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;
inline constexpr short DMPAPER_LETTER = 1;
inline constexpr short DMPAPER_A4 = 9;
inline constexpr short DMPAPER_A5 = 11;

// The public part of a printer's settings (the printer fields of the union).
struct DEVMODE {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;  // bytes of this public part: 156
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;  // horizontal dots per inch
  short dmColor;
  short dmDuplex;
  short dmYResolution;  // vertical dots per inch
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODE) == 156);

// Offsets (in characters from the start of the block) of the driver, device
// and port names that follow the header.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
inline constexpr WORD DN_DEFAULTPRN = 0x0001;

// ---- The print dialog --------------------------------------------------------------
inline constexpr DWORD PD_ALLPAGES = 0x00000000;
inline constexpr DWORD PD_SELECTION = 0x00000001;
inline constexpr DWORD PD_PAGENUMS = 0x00000002;
inline constexpr DWORD PD_NOSELECTION = 0x00000004;
inline constexpr DWORD PD_NOPAGENUMS = 0x00000008;
inline constexpr DWORD PD_COLLATE = 0x00000010;
inline constexpr DWORD PD_PRINTTOFILE = 0x00000020;
inline constexpr DWORD PD_RETURNDC = 0x00000100;
inline constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;

struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode;   // out: a DEVMODE block (the caller frees it)
  HGLOBAL hDevNames;  // out: a DEVNAMES block (the caller frees it)
  HDC hDC;            // out with PD_RETURNDC
  DWORD Flags;        // out: PD_PRINTTOFILE when the operator ticked it
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
};
// Errors of the print dialog (CommDlgExtendedError).
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD PDERR_RETDEFFAILURE = 0x1003;
inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr DWORD PDERR_PRINTERNOTFOUND = 0x100B;

// The printer dialog; with PD_RETURNDEFAULT the default printer without
// showing anything (hDevMode and hDevNames must be null then). FALSE when
// cancelled (CommDlgExtendedError 0) or failed.
BOOL PrintDlg(PRINTDLG* pd);
// Name of the layer's own PDF printer.
inline constexpr const char* PDF_PRINTER_NAME = "PDF-tiedosto";
// The name under which the named printer is offered here (compared without
// regard to case), empty when there is none. The system's own PDF writer,
// "Microsoft Print to PDF", is the layer's PDF printer.
std::string FindPrinter(const char* name);
// The names of the printers offered, the default first.
std::vector<std::string> ListPrinters();

// ---- Printer device contexts and documents ---------------------------------------------
// A device context of the named printer with the settings (null: the printer's own).
HDC CreateDC(const char* driver, const char* device, const char* port, const DEVMODE* mode);
// Ends what is running on the printer (a started document is abandoned) and frees the context.
BOOL DeleteDC(HDC dc);
// New settings for the following sheets (only between sheets); the context, or null.
HDC ResetDC(HDC dc, const DEVMODE* mode);

struct DOCINFO {
  int cbSize;
  const char* lpszDocName;
  const char* lpszOutput;  // a file to print into instead of the printer, or null
  const char* lpszDatatype;
  DWORD fwType;
};
inline constexpr int SP_ERROR = -1;
// Results above 0 mean success (StartDoc: the job's number). On failure
// GetLastError tells why (ECANCELED: the PDF file was not chosen).
int StartDoc(HDC dc, const DOCINFO* doc);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
