// The cloud service, as the timing core sees it.
#pragma once
#include <cstdint>

#include "platform/types.h"

// State word of the cloud service.
extern std::uint32_t pilvitila;
// Bit 11: the moose-sports service, whose start and finish notices go to the
// relay program.
constexpr std::uint32_t PILVITILA_VALITYSOHJELMAAN = 1u << 11;

// To the main window: a start (low word of wParam 2) or a finish (1) for the
// relay program; the competitor in the high word, the time in lParam.
constexpr UINT WM_PILVI_ILMOITUS = WM_APP + 139;
