// The progress bar control.
#pragma once
#include "platform/types.h"

inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;  // wParam low, lParam high
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;    // wParam TRUE: the low end, FALSE: the high end
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
