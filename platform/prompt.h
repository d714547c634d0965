// Message boxes, file dialogs, context-menu choices and beeps.
//
// All of them go through one responder. The program's responder shows real
// dialogs; tests install a scripted responder that records every prompt and
// answers from a queue.
#pragma once
#include <string>
#include <vector>
#include "platform/types.h"

// MessageBox flags and answers.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDTRYAGAIN = 10;
inline constexpr int IDCONTINUE = 11;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// Sounds: MessageBeep(type) and Beep(frequency, duration) are recorded as prompts too.
BOOL MessageBeep(UINT type);
BOOL Beep(DWORD frequency, DWORD durationMs);
// A WAV file (PCM, 8 or 16 bits) played through the sound card. With
// SND_ASYNC it returns at once and a later sound cuts off the one playing;
// without, it returns when the sound has played. A null sound stops what is
// playing. FALSE when the file is missing or not a WAV file this can play
// (or, played synchronously, when no sound device took it). Recorded as a
// prompt of its own kind: the path as text, the flags as flags.
inline constexpr DWORD SND_SYNC = 0x0000;
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_NODEFAULT = 0x0002;
inline constexpr DWORD SND_PURGE = 0x0040;
inline constexpr DWORD SND_FILENAME = 0x00020000;
BOOL PlaySound(const char* sound, HMODULE module, DWORD flags);
inline BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags) { return PlaySound(sound, module, flags); }

// ---- File dialogs ------------------------------------------------------------
struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const char* lpstrFilter;  // pairs "Text\0*.txt\0...\0\0"
  char* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  char* lpstrFile;  // in: initial name, out: chosen path
  DWORD nMaxFile;
  char* lpstrFileTitle;  // out: name without folder
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  const char* lpstrDefExt;
};
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
// TRUE when the operator chose a file (lpstrFile holds its path); FALSE when
// cancelled or failed (CommDlgExtendedError tells which: 0 = cancelled).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

// ---- Colour chooser (colordialog.cpp) ------------------------------------------------
struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;   // in: the initial colour (CC_RGBINIT); out: the chosen one
  COLORREF* lpCustColors;  // 16 custom colours, shown and given back
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
};
inline constexpr DWORD CC_RGBINIT = 0x1;
inline constexpr DWORD CC_FULLOPEN = 0x2;
// FALSE when the operator cancels.
BOOL ChooseColor(CHOOSECOLOR* cc);
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// ---- Font chooser (fontdialog.cpp) ----------------------------------------------------
struct LOGFONT;  // platform/gdi.h
struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONT* lpLogFont;  // in: the initial font (CF_INITTOLOGFONTSTRUCT); out: the chosen one
  int iPointSize;      // in: the initial size; out: the chosen one; tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
  HINSTANCE hInstance;
  char* lpszStyle;
  WORD nFontType;  // out: BOLD_FONTTYPE or REGULAR_FONTTYPE, with SCREEN_FONTTYPE
  int nSizeMin;
  int nSizeMax;
};
inline constexpr DWORD CF_SCREENFONTS = 0x1;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr WORD BOLD_FONTTYPE = 0x0100;
inline constexpr WORD ITALIC_FONTTYPE = 0x0200;
inline constexpr WORD REGULAR_FONTTYPE = 0x0400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;
// FALSE when the operator cancels. The chosen height is in screen pixels
// (negative: character height), as CreateFontIndirect takes it.
BOOL ChooseFont(CHOOSEFONT* cf);

// ---- The responder ---------------------------------------------------------------
enum class PromptKind { MessageBox, OpenFile, SaveFile, PopupMenu, Beep, PrintDialog, ColorDialog, FontDialog, Sound };

struct Prompt {
  PromptKind kind;
  std::string text;     // message text; for file dialogs the initial file name; for menus the item texts joined by '\n'
                        // (a sound: the file's path)
                        // (print dialog: the printers' names joined by '\n', the default first;
                        // font chooser: the initial face name)
  std::string caption;  // caption or dialog title
  UINT flags = 0;       // MessageBox type, OFN flags, TrackPopupMenu flags, beep type or frequency
  std::string folder;   // file dialogs: the initial folder
  std::string filter;   // file dialogs: the filter pairs joined by '|'
  std::vector<COLORREF> colours;  // colour chooser: the initial colour, then the 16 custom colours
  int size = 0;         // font chooser: the initial point size in tenths
  int weight = 0;       // font chooser: the initial weight
};

struct PromptAnswer {
  int button = IDOK;     // MessageBox answer; for file dialogs and menus non-zero = chosen
  std::string path;      // file dialogs: the chosen path; print dialog: the printer (empty = the default)
  int command = 0;       // popup menus: the chosen command id (0 = dismissed); print dialog: PD_PRINTTOFILE when ticked;
                         // colour chooser: the chosen colour; font chooser: the chosen point size in tenths
  int weight = 0;        // font chooser: the chosen weight (400 regular, 700 bold); path is the face name
};

class PromptResponder {
 public:
  virtual ~PromptResponder() = default;
  virtual PromptAnswer Answer(const Prompt& prompt) = 0;
};

// Installs a responder (nullptr restores the toolkit's real dialogs).
void SetPromptResponder(PromptResponder* responder);
PromptResponder* GetPromptResponder();
