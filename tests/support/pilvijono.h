// The cloud export queue as the sending-path tests use it: the sender is
// held, so what was handed over stays in the queue for the test to read.
#pragma once
#include <string>
#include <vector>

// An empty queue of 128 slots in the internal mode; the sender held.
void Pilvijono_Tyhja();
// A queue of two slots holding one filler message: the next hand-over
// waits ten times (1 ms each) and is refused.
void Pilvijono_Taynna();
// The messages handed over since, oldest first (the filler left out).
std::vector<std::string> Pilveen_Jonotetut();
// Back to the program's state: queue gone, sender allowed.
void Pilvijono_Palauta();
