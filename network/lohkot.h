// Framed blocks between timing PCs: a 10-byte header "%04d %05d" (body
// length, sequence number; 'X' at offset 4 asks for an acknowledgement),
// then the body. The acknowledgement is the 12 bytes "0012 %05dOK".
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

// Sends one block, waiting for the acknowledgement when asked. 0, a socket
// error code, or -1 when the peer closed while the acknowledgement was
// awaited. Length 10000 or more, or sequence 100000 or more:
// VERKKOLOHKO_VIRHEELLINEN, nothing sent; callers wrap their counters.
int SendMsgBlock(SOCKET soketti, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                 std::uint8_t kuittaus);
// Reads one block into the buffer (not terminated) and acknowledges it when
// asked. 0 with *saatu the body bytes stored, a socket error code, -1
// (peer closed, or nothing came within the retries), or
// VERKKOLOHKO_VIRHEELLINEN when a block began but its rest did not come
// within the bound (the stream is out of step). *saatu is 0 unless 0 is
// returned. A body of koko bytes or more is cut to koko - 1 ("overflow" in
// the log) and the rest is read and dropped, so the next block starts right.
int ReceiveMsgBlock(SOCKET soketti, std::uint32_t* saatu, char* puskuri, int koko);
// Reads exactly n bytes (the buffer holds n + 1: a NUL follows what came).
// n, the socket error code of a failed read, -1 when the peer closed, or
// VERKKOLOHKO_AIKAKATKAISU when nothing came within the bound.
int Lue_Tavut(SOCKET soketti, char* puskuri, int n);
