// Split-time messages between timing PCs: time records, attempts and their removal.
#pragma once
#include <cstdint>

// Bytes a message buffer of the builders below holds.
constexpr int VALIAIKASANOMAN_KOKO = 512;

// Announces the removal of the competitor's time records of the key and type
// (key 0 and type 0: all of them) to the other PCs; the message length.
int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi);

// The extended message of a new or changed time record (the count is the
// value of a 'B' message); its length, 0 when there is nothing to send.
int Rakenna_Aikasanoma_Laaja(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo, int sija,
                             std::int32_t yhteensa, int maara);
// The message of an athletics attempt; its length, 0 when there is nothing to send.
int Muotoile_Kilpailijan_Valiaikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t tulos, int merkki,
                                        int tuuli, int sija, int yritys);
