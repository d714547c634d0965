#include "network/pilvi.h"

// The cloud service is not built yet: its settings are never read, so the
// relay program gets no notices.
std::uint32_t pilvitila = 0;
