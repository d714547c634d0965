// Addresses of the peers and services the program connects to.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

// The port of an outgoing link's address. With a null text reads
// [Network] Send_IP_%d (n = indeksi + 1) and sets the entry's flags
// (own-changes-only by "All"; *avaa 0 by "Open", else -1). With a text parses
// it ("http://" port 80, "https://" 443, host up to ':' or '/', port after
// ':', default 1440; a dotted host is rewritten "%s:%d", a prefix removed).
// 0 when the address cannot be used, -1 when there is no value or it is
// shorter than 4 characters. koko is the room of teksti for the rewrite.
int Selvita_Lahetysosoite(int indeksi, std::uint32_t* osoite, char* teksti, int* avaa, std::size_t koko);

// The dotted text of an IPv4 address (network order); empty when it cannot be written.
void Pisteosoitteeksi(std::uint32_t osoite, char (&teksti)[INET_ADDRSTRLEN]);
