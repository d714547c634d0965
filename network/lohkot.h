// Framed blocks between timing PCs: a 10-byte header "%04d %05d" (body
// length, sequence number; 'X' at offset 4 asks for an acknowledgement),
// then the body. The acknowledgement is the 12 bytes "0012 %05dOK".
//
// With the network key set, offset 4 holds 'k' (or 'K' when an
// acknowledgement is asked) and the body is followed by 40 bytes: the
// sender's block count on this connection (8 bytes, most significant
// first) and HMAC-SHA-256 over the sender's end ('L' the end that
// connected, 'P' the listener's), the 10 header bytes, the count and the
// body. The count starts at 0 on each connection and only grows, so a block
// played again on the connection is refused. Without a key the bytes are as
// before. The acknowledgement carries no hash (any 12 bytes will do).
#pragma once
#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/socket.h"

// Every receiver reads into a buffer of this size; a body of up to
// VERKKOLOHKON_KOKO - 1 bytes fits (class records up to 9000 bytes).
constexpr int VERKKOLOHKON_KOKO = 10000;
// Sequence numbers of a header run 0 .. VERKKOLOHKON_JARJESTYSNUMEROITA - 1:
// a sender's counter is taken modulo this.
constexpr std::uint32_t VERKKOLOHKON_JARJESTYSNUMEROITA = 100000;
constexpr int VERKKOLOHKON_OTSAKE = 10;
constexpr int VERKKOKUITTAUKSEN_PITUUS = 12;
// The header holds 4 digits of length and 5 of sequence: larger values are
// refused with this code, and a received header whose length is not 4
// digits gives it as well (the stream is out of step: close the link).
constexpr int VERKKOLOHKO_VIRHEELLINEN = EMSGSIZE;
// A peer that takes nothing or does not acknowledge for this long ends the
// call with VERKKOLOHKO_AIKAKATKAISU (logged), so no thread waits for ever.
constexpr int VERKKOLOHKON_AIKARAJA_MS = 10000;
constexpr int VERKKOLOHKO_AIKAKATKAISU = ETIMEDOUT;
// The bound in force (ms); tests shorten it.
extern std::atomic<int> verkkolohkon_aikaraja_ms;

constexpr int LOHKON_TODISTE = 8 + 32;
// A block read whole (the stream is in step) but refused by the key check;
// the reason is in Lohkotodennus::syy.
constexpr int VERKKOLOHKO_TODENTAMATON = EBADMSG;
// The key: at most this many bytes (a longer one is cut).
constexpr int VERKKOAVAIMEN_ENINTAAN = 64;
// Sets the network key (null or 0 bytes: none); any thread, for the blocks
// that follow. The key is never logged.
void Aseta_Verkkoavain(const char* avain, int pituus);
bool Verkkoavain_Kaytossa();
// Changes whenever the key in force changes.
std::uint32_t Verkkoavaimen_Sukupolvi();
// A key is stored but cannot be read back: a random key no peer holds is set
// (logged), so blocks never fall back to unkeyed ones and every peer is refused.
void Aseta_Lukematon_Verkkoavain();

// The key check of one connection at one end. Reset when the connection
// opens; the send count is taken under the lock of the connection's sends,
// the rest by its one reader.
struct Lohkotodennus {
  char rooli = 'L';                 // this end: 'L' connected, 'P' accepted
  std::uint64_t lahetetty = 0;      // count of the next block sent
  std::uint64_t seuraava = 0;       // lowest count accepted next
  bool hyvaksytty = false;          // a keyed block has passed on this connection
  std::uint32_t sukupolvi = 0;      // ... under this generation of the key
  const char* syy = nullptr;        // why the last block was refused
};
// Why a block was refused.
inline constexpr const char* TODISTE_PUUTTUU = "ei tarkistetta, vastapuolella ei verkkoavainta";
inline constexpr const char* TODISTE_YLIMAARAINEN = "vastapuolella on verkkoavain, tällä ei";
inline constexpr const char* TODISTE_VAARA = "tarkiste ei täsmää (eri avain tai muutettu lohko)";
inline constexpr const char* TODISTE_TOISTO = "lohko toistettu";
inline constexpr const char* TODISTE_YLIPITKA = "liian pitkä tarkistettavaksi";

// Sends one block, waiting for the acknowledgement when asked. 0, a socket
// error code, or -1 when the peer closed while the acknowledgement was
// awaited. Length 10000 or more, or sequence 100000 or more:
// VERKKOLOHKO_VIRHEELLINEN, nothing sent; callers wrap their counters.
// With todennus and a key set the block is keyed (see above).
int SendMsgBlock(SOCKET soketti, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                 std::uint8_t kuittaus, Lohkotodennus* todennus = nullptr);
// Reads one block into the buffer (not terminated) and acknowledges it when
// asked. 0 with *saatu the body bytes stored, a socket error code, -1
// (peer closed, or nothing came within the retries), or
// VERKKOLOHKO_VIRHEELLINEN when a block began but its rest did not come
// within the bound (the stream is out of step). *saatu is 0 unless 0 is
// returned. A body of koko bytes or more is cut to koko - 1 ("overflow" in
// the log) and the rest is read and dropped, so the next block starts right.
// With todennus the key is checked: a block that fails (no hash while this
// PC has a key, one while it has none, a wrong hash, a count not above the
// last accepted) is read whole and VERKKOLOHKO_TODENTAMATON returned, with
// the reason in todennus->syy. Without todennus the bytes are read as before.
int ReceiveMsgBlock(SOCKET soketti, std::uint32_t* saatu, char* puskuri, int koko, Lohkotodennus* todennus = nullptr);
// Reads exactly n bytes (the buffer holds n + 1: a NUL follows what came).
// n, the socket error code of a failed read, -1 when the peer closed, or
// VERKKOLOHKO_AIKAKATKAISU when nothing came within the bound.
int Lue_Tavut(SOCKET soketti, char* puskuri, int n);
