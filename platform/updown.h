// The up-down control (spin): two arrows that step a position within a
// range, optionally shown as a number in a buddy edit field. Before a step
// the parent hears UDN_DELTAPOS and may refuse it; after it WM_VSCROLL
// (SB_THUMBPOSITION, the position; lParam the control), as the system's has.
#pragma once
#include "platform/types.h"

inline constexpr const char* UPDOWN_CLASS = "msctls_updown32";

// Styles
inline constexpr DWORD UDS_WRAP = 0x0001;         // past an end the position goes round
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;  // the buddy shows the position
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;    // the control made just before it is the buddy
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;

// Messages. The range runs from the minimum to the maximum; the up arrow
// moves towards the maximum, so with the default range (minimum 100,
// maximum 0) it lowers the position.
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;    // wParam the buddy; the old one
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;  // wParam minimum, lParam maximum
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;  // wParam int* minimum, lParam int* maximum
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;    // lParam the position (kept in the range); the old one
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// Notification (WM_NOTIFY, idFrom = the control's id). iDelta is the step
// asked for: +1 or -1 towards the maximum or the minimum. A non-zero answer
// refuses the step; the parent may change iDelta.
inline constexpr UINT UDN_FIRST = 0u - 721u;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1u;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
