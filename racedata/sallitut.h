// Allow-lists of peers, shared by the network between PCs and the devices
// that listen for their readers.
#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

// The dotted text of an IPv4 address (network order); empty when it cannot be written.
void Pisteosoitteeksi(std::uint32_t osoite, char (&teksti)[INET_ADDRSTRLEN]);
// The addresses (IPv4, network order) of an allow-list text, addresses or
// host names separated by ',' or ';' or blanks, added to osoitteet. True
// when the text names any host, resolved or not: the list is then in force,
// and one whose hosts are all unknown lets nobody in.
bool Jasenna_Sallitut(const std::string& teksti, std::vector<std::uint32_t>& osoitteet);
// True when the address (network order) passes an allow-list: always when
// no list is in force, else only when it is on the list.
bool Sallittu_Listalla(bool voimassa, const std::vector<std::uint32_t>& osoitteet, std::uint32_t osoite);
// The key Sallitut of the section in the program's settings, read whole.
std::string Lue_Sallitut_Avain(const char* osio);
