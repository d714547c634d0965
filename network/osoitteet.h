// Addresses of the peers and services the program connects to.
#pragma once
#include <cstdint>

// Resolves "host[:port]" (a host name or a dotted IPv4 address; a leading
// "http://" gives port 80, "https://" 443 unless a port follows). *osoite
// gets the IPv4 address in network order; lisa (may be null) gets 1 for
// the secure prefix, else 0; tyyppi is reserved (0). The port, 0 when the
// text names none, -1 when the host cannot be resolved.
int Selvita_Lahetysosoite(int tyyppi, std::uint32_t* osoite, const char* teksti, int* lisa);
