// Framed blocks between timing PCs: a 10-byte header "%04d %05d" (body
// length, sequence number; 'X' at offset 4 asks for an acknowledgement),
// then the body. The acknowledgement is the 12 bytes "0012 %05dOK".
#pragma once
#include <cstdint>

#include "platform/socket.h"

// Every receiver reads into a buffer of this size; a body of up to
// VERKKOLOHKON_KOKO - 1 bytes fits (class records up to 9000 bytes).
constexpr int VERKKOLOHKON_KOKO = 10000;
constexpr int VERKKOLOHKON_OTSAKE = 10;
constexpr int VERKKOKUITTAUKSEN_PITUUS = 12;

// Sends one block, waiting for the acknowledgement when asked. 0, a socket
// error code, or -1 when the peer closed while the acknowledgement was awaited.
int SendMsgBlock(SOCKET soketti, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                 std::uint8_t kuittaus);
// Reads one block into the buffer (not terminated) and acknowledges it when
// asked. 0 with *saatu the body bytes stored, a socket error code, or -1
// (peer closed, or the reads ran out of retries). *saatu is 0 unless 0 is
// returned.
int ReceiveMsgBlock(SOCKET soketti, std::uint32_t* saatu, char* puskuri, int koko);
// Reads exactly n bytes (the buffer holds n + 1: a NUL follows what came).
// n, or the socket error code of a failed read; a closed peer is a failure.
int Lue_Tavut(SOCKET soketti, char* puskuri, int n);
