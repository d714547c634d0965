// Joysticks: two of them, read from the Linux joystick devices (by default
// /dev/input/js0 and /dev/input/js1; each joystick's device path can be set).
// A window that captures a joystick gets MM_JOY1BUTTONDOWN or
// MM_JOY2BUTTONDOWN posted when one of its buttons 1..4 goes down. Without a
// device the joystick is simply not there: no error is shown anywhere here.
#pragma once
#include <string>

#include "platform/types.h"

using MMRESULT = UINT;

inline constexpr UINT JOYSTICKID1 = 0;
inline constexpr UINT JOYSTICKID2 = 1;

// Results.
inline constexpr MMRESULT JOYERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT JOYERR_PARMS = 165;      // no such joystick, or no window
inline constexpr MMRESULT JOYERR_NOCANDO = 166;    // already captured, or no reader
inline constexpr MMRESULT JOYERR_UNPLUGGED = 167;  // the device cannot be opened

// wParam of the button messages: the buttons down now, and the one that changed.
inline constexpr WPARAM JOY_BUTTON1 = 0x0001;
inline constexpr WPARAM JOY_BUTTON2 = 0x0002;
inline constexpr WPARAM JOY_BUTTON3 = 0x0004;
inline constexpr WPARAM JOY_BUTTON4 = 0x0008;
inline constexpr WPARAM JOY_BUTTON1CHG = 0x0100;
inline constexpr WPARAM JOY_BUTTON2CHG = 0x0200;
inline constexpr WPARAM JOY_BUTTON3CHG = 0x0400;
inline constexpr WPARAM JOY_BUTTON4CHG = 0x0800;

inline constexpr DWORD JOY_RETURNBUTTONS = 0x80;
inline constexpr DWORD JOY_RETURNALL = 0xFF;

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};

struct JOYCAPS {
  WORD wMid;
  WORD wPid;
  char szPname[32];
  UINT wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
  UINT wNumButtons;
  UINT wPeriodMin;
  UINT wPeriodMax;
  UINT wMaxAxes;
  UINT wNumAxes;
  UINT wMaxButtons;
};

// How many of the two joysticks have a device.
UINT joyGetNumDevs();
// The position of the joystick when its device can be opened. The buttons are
// those a running capture has seen go down (none without a capture).
MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info);
// The device's name, buttons and axes as its driver tells them.
MMRESULT joyGetDevCaps(UINT_PTR id, JOYCAPS* caps, UINT size);
// Starts reading the joystick's device on a thread of its own, which posts
// the button messages to the window. The period (ms) is how often a device
// that went away is looked for again; with or without `changed`, only
// button presses are posted (the program uses nothing else). A device that
// goes away and comes back (or a FIFO whose writer closes) is opened again.
MMRESULT joySetCapture(HWND hwnd, UINT id, UINT period, BOOL changed);
// Stops the joystick's reader and waits for it to end; the device is closed
// when this returns. Releasing a joystick that is not captured does nothing.
MMRESULT joyReleaseCapture(UINT id);
// Nothing is cached of the devices, so there is nothing to read again.
MMRESULT joyConfigChanged(DWORD flags);

// The device path of joystick id (0 or 1); null or empty sets the default
// back. FALSE for another id. A capture already running keeps its path.
BOOL SetJoystickPath(UINT id, const char* path);
std::string JoystickPath(UINT id);
