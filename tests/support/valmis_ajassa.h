// Runs a piece of work on its own thread and waits for it with a generous
// bound. A thread still stuck then (on a lock, on a dead peer) is left
// behind rather than hanging the test program; the caller's test fails.
#pragma once
#include <functional>

// True when the work ended within the bound.
bool Valmis_Ajassa(std::function<void()> tyo, int sekunteja);
