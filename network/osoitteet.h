// Addresses of the peers and services the program connects to.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "racedata/sallitut.h"

// The port of an outgoing link's address. With a null text reads
// [Network] Send_IP_%d (n = indeksi + 1) and sets the entry's flags
// (own-changes-only by "All"; *avaa 0 by "Open", else -1). With a text parses
// it ("http://" port 80, "https://" 443, host up to ':' or '/', port after
// ':', default 1440; a dotted host is rewritten "%s:%d", a prefix removed).
// 0 when the address cannot be used, -1 when there is no value or it is
// shorter than 4 characters. koko is the room of teksti for the rewrite.
int Selvita_Lahetysosoite(int indeksi, std::uint32_t* osoite, char* teksti, int* avaa, std::size_t koko);

// Pisteosoitteeksi is in racedata/sallitut.h.

// A local network of this PC: an interface's address and mask (network order).
struct Aliverkko {
  std::uint32_t osoite;
  std::uint32_t peite;
};
// The IPv4 networks of this PC's interfaces that are up; the list set by
// Aseta_Omat_Aliverkot when there is one.
std::vector<Aliverkko> Omat_Aliverkot();
// Replaces the interface list read from the system (tests; null: the system's again).
void Aseta_Omat_Aliverkot(const std::vector<Aliverkko>* aliverkot);
// True when the address (network order) is on one of the networks.
bool Aliverkossa(const std::vector<Aliverkko>& aliverkot, std::uint32_t osoite);
// "127.0.0.0/8, 192.168.1.0/24": the networks as text.
std::string Aliverkot_Tekstina(const std::vector<Aliverkko>& aliverkot);
