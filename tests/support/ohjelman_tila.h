// What a start of the program (WinMain) leaves behind in the process, put
// back as a new process has it, for tests that start the program.
#pragma once

// The main window's class, the race tables, the time list, the device
// ports and lights, the start-once flags and the frame's globals.
void Nollaa_Ohjelman_Tila();
// Runs what is queued and takes the quit message that closing (or a start
// that ended before its loop) leaves; a later loop would end on it at once.
void Tyhjenna_Viestijono();
// What opening and saving a race file leave in its globals (version, part
// races, relay light, settings file, change counter and save marks), put back.
void Nollaa_Kisatiedoston_Tila();
