// The class-marking buttons of the TULOKSET dialog template, shared by the
// windows that use it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

// Ticks or unticks the class boxes for marking button `id`; `tulostettu`
// is the class flag that counts as printed. False when `id` is no marking
// button.
bool Merkitse_Tulossarjat(HWND dialogi, int id, std::uint32_t tulostettu);

// The ticked classes in use, ended by -1: in class-number order, or sorted
// by the comparator when one is given.
std::vector<std::int16_t> Rastitut_Tulossarjat(HWND dialogi, int (*vertaa)(const void*, const void*));
