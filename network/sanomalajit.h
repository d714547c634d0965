// Message kinds between timing PCs: the kind is the leading tag.
#pragma once
#include <cstdint>

struct Sanomalaji {
  std::int16_t koodi;
  std::int16_t pituus;
  const char* tagi;
};
// 16 kinds, ended by {-1, 0, ""}.
extern const Sanomalaji sanomalajit[17];

// Codes of the kinds the receiver dispatches on.
constexpr int SANOMA_HAKU = 0;
constexpr int SANOMA_VALIAIKA = 1;
constexpr int SANOMA_PING = 2;
constexpr int SANOMA_VIDEO = 3;
constexpr int SANOMA_AIKALEIMA = 4;
constexpr int SANOMA_YHTEISLAHTO = 5;
constexpr int SANOMA_AMPUMARATA = 6;
constexpr int SANOMA_ELOSSA = 7;
constexpr int SANOMA_YHTEENVETO = 10;
constexpr int SANOMA_KISA = 20;
constexpr int SANOMA_KILPAILIJA = 30;
constexpr int SANOMA_SARJA = 40;
constexpr int SANOMA_TRACKBOX = 50;
constexpr int SANOMA_PILVI = 51;
constexpr int SANOMA_VALITYS = 52;
constexpr int SANOMA_CEDEVISION = 53;

// The code of the first kind whose tag begins the text (case ignored); -1 none.
int Hae_Sanomalaji(const char* teksti);

// What Kasittele_Verkkosanoma returns besides 0.
constexpr int KASITTELY_PING = 2;
constexpr int KASITTELY_LAITTEELLE = 7;  // handed to a device or split-time parser
constexpr int KASITTELY_KISA_VALMIS = 10;
constexpr int KASITTELY_AIKA_KIELLETTY = 1;  // [Network] Aika 0
constexpr int KASITTELY_EI_NIMEA = -5;       // a summary without "<name>"

// Applies one received message (NUL-terminated and writable; cut in place).
// 0 for most kinds and for texts it does not apply (a "<race>" outside a
// pull the operator started, a "<summary>" outside a transfer), else the
// values above, or the mass-start applier's result. lahettaja names the peer
// in the log lines of refused values (null when not known).
int Kasittele_Verkkosanoma(char* teksti, int pituus, const char* lahettaja = nullptr);

// For tests: the product version the "<ping>" test compares with
// (Anna_Tuoteversio unless replaced; null puts it back).
void Aseta_Tuoteversion_Lahde(int (*lahde)(char* tuloste));
