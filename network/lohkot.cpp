#include "network/lohkot.h"

// Not built yet.
int SendMsgBlock(SOCKET, std::uint32_t, const char*, std::uint32_t, std::uint8_t) { return -1; }
int ReceiveMsgBlock(SOCKET, std::uint32_t* saatu, char*, int) {
  if (saatu) *saatu = 0;
  return -1;
}
int Lue_Tavut(SOCKET, char*, int) { return -1; }
