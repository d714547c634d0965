/*
 * Makes and compares HMAC-SHA-256 values through libcrypto and wipes memory that held secrets;
 * nothing is kept between calls, and the caller owns the buffers.
 */
#include "platform/tiiviste.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

bool Hmac_Sha256(const void* avain, std::size_t avaimen_pituus, const void* tieto, std::size_t n, unsigned char* ulos) {
  unsigned int saatu = 0;
  // The tests run left to right, so HMAC is reached only with a key, and with data unless n is 0.
  const bool ok = avain != nullptr && avaimen_pituus > 0 && (tieto != nullptr || n == 0) &&
                  HMAC(EVP_sha256(), avain, static_cast<int>(avaimen_pituus), static_cast<const unsigned char*>(tieto),
                       n, ulos, &saatu) != nullptr &&
                  saatu == HMAC_SHA256_PITUUS;
  if (!ok) std::memset(ulos, 0, HMAC_SHA256_PITUUS);
  return ok;
}

bool Samat_Tavut(const void* a, const void* b, std::size_t n) { return CRYPTO_memcmp(a, b, n) == 0; }

void Pyyhi_Salaisuus(void* alue, std::size_t n) {
  if (alue != nullptr && n > 0) OPENSSL_cleanse(alue, n);
}
