// Keyed hashes for blocks between timing PCs (OpenSSL's libcrypto underneath).
#pragma once
#include <cstddef>

inline constexpr int HMAC_SHA256_PITUUS = 32;

// HMAC-SHA-256 of n bytes with the key into ulos (HMAC_SHA256_PITUUS bytes).
// False (ulos zeroed) when the library fails or the key is empty.
bool Hmac_Sha256(const void* avain, std::size_t avaimen_pituus, const void* tieto, std::size_t n, unsigned char* ulos);
// True when the n bytes are equal, in a time that does not tell where they differ.
bool Samat_Tavut(const void* a, const void* b, std::size_t n);
// Overwrites a secret so that the compiler cannot leave the write out.
void Pyyhi_Salaisuus(void* alue, std::size_t n);
