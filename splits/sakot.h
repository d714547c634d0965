// Penalties and penalty loops of the competitors, from their time records.
#pragma once
#include <cstdint>

// The competitor's penalties, and the penalty loops done up to the key (all with 0).
std::uint8_t Sakkojen_Summa(int karsina);
std::uint8_t Kierretyt_Sakkokierrokset(int karsina, int raja);
