// Split-time messages between timing PCs: class points (split points,
// shooting places, height-raise steps), time records and athletics attempts
// travel as short texts with the root element <intermediate>, to be added,
// changed or deleted on the other PCs.
#pragma once
#include <cstdint>
#include <string>

// Bytes a message buffer of the builders below holds.
constexpr int VALIAIKASANOMAN_KOKO = 512;

// Kinds given to Kirjoita_Verkkoon; the receiver knows a message by its
// leading tag, so the kind travels nowhere.
constexpr int SANOMALAJI_SARJAN_PISTE = 13;
constexpr int SANOMALAJI_YRITYS = 22;
constexpr int SANOMALAJI_AIKATIETUE = 24;

// Leading tag of every message.
inline constexpr const char VALIAIKASANOMAN_ALKU[] = "<intermediate>";

// Builders: each writes into a buffer of VALIAIKASANOMAN_KOKO bytes and
// returns the text's length (0 when there is nothing to send).

// The class point of the type at the index: split point 'V' (0..46), shooting
// place 'B' (0..18; class and type only without a table) or height-raise step
// 'K' (0..7, athletics classes only).
int Rakenna_Pistesanoma(char* sanoma, int sarja, int indeksi, char tyyppi);
// A time record of the competitor: the key is a lap, stage or control number
// (C, L, M, R) or a distance in metres; the value a time of day, for 'B' the
// miss count.
int Rakenna_Aikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo);
// The same with the position and total of the record (each only when at
// least 1); the count is the value of a 'B' message, whose total is the
// competitor's misses.
int Rakenna_Aikasanoma_Laaja(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo, int sija,
                             std::int32_t yhteensa, int maara);
// An athletics attempt: its number, result, mark, wind (tenths, sent with a
// 'P' attempt only) and the competitor's position.
int Muotoile_Kilpailijan_Valiaikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t tulos, int merkki,
                                        int tuuli, int sija, int yritys);
// One attempt as the transfer of a competitor's data sends it: class, bib,
// type ('H' throw, 'P' horizontal jump, 'K' bar height), the attempt number,
// the mark (0..3) and the result or height in cm; a 'P' attempt tells its
// result and wind (tenths, written in m/s) only when valid.
int Rakenna_Suoritussanoma(char* sanoma, int karsina, char tyyppi, int yritys, std::int32_t tulos, int merkki,
                           int tuuli);
// Attempt 1..3 at the height of bar word 0..15 of a vertical jumper as a 'K'
// message; 0 and nothing built when that attempt has no mark or the word no
// height.
int Rakenna_Korkeusyrityssanoma(char* sanoma, int karsina, int sana, int yritys);

// Senders: the message goes to the network queue; its length.

// The class point (see Rakenna_Pistesanoma); nothing is queued for an empty message.
int Laheta_Sarjan_Piste(int sarja, int indeksi, char tyyppi);
// Deletes a class point: the split point or shooting place at the index, or
// for 'K' the plan step of the height given as the index.
int Laheta_Sarjan_Pisteen_Poisto(int sarja, int indeksi, char tyyppi);
// Deletes the competitor's time records of the key and type (type 0: any).
int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi);

// The entities &lt; &gt; &quot; &apos; &amp; of a received value back to
// their characters; other text keeps its bytes.
std::string Entiteetit_Merkeiksi(const std::string& arvo);

// Parses a received text of one or more messages and applies each. 0 when
// the text ends normally; -1 a missing '>' or a class code that names no
// class; -2 .. -6 a broken element (each logged to the program log).
int Pura_Valiaikasanoma(const char* teksti, int pituus);
