// The serial message link between timing PCs: the announcer output writes
// every PC-network message framed by STX and ETX, the receiving port hands
// such messages to the main window to be applied as network messages.
#pragma once
#include "platform/types.h"

// The announcer output and the receiving port.
constexpr int KUULUTUSMALLI = 430;
constexpr int AJANOTOSTA_MALLI = 437;
// WM_COMMAND to the main window with a received message: the length in the
// high word, lParam a heap copy with a NUL after it (Varaa_Muisti), which
// the command applies and frees.
constexpr WORD KASITTELE_SANOMA_KOMENTO = 898;
// A received message is applied only from this length on; a shorter one
// keeps collecting.
constexpr int AJANOTON_SANOMA_VAHINTAAN = 5;

// Writes STX, the data and ETX to every running announcer-output port with
// an open serial handle, lighting each green for the write and yellow after
// it; a failed write shows the system error text under "WriteFile comx:"
// (posted from threads other than the user interface's), once for a port's
// handle until it writes again. Any thread. The number of ports written to.
int Laheta_Kuulutukseen(int pituus, const char* tavut);

// The receiving port's reader thread, Lue_Ajanotosta_saie, is declared with
// the other model readers (devices/mallilukijat.h). It applies a message
// only when it passes the checks of a message from the PC network
// (Tarkista_Saatu_Sanoma); a link without an address may not delete a class.
// A record longer than the port's buffer is dropped (logged once) and the
// bytes up to the next STX or ETX with it.
