// The class-marking buttons of the TULOKSET dialog template, shared by the
// windows that use it.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Ticks or unticks the class boxes for marking button `id`; `tulostettu`
// is the class flag that counts as printed. False when `id` is no marking
// button.
bool Merkitse_Tulossarjat(HWND dialogi, int id, std::uint32_t tulostettu);
