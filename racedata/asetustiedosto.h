// The race settings file: the INI-format companion of the race file (the race
// file's path with the extension ".txt") that keeps the comment sections and
// other per-race settings that do not fit the race file's records.
#pragma once

// Path of the race settings file; empty (first byte below 32) while the race
// has no file. Set when a race file is opened or saved under a new name.
extern char asetustiedosto[261];

// Sets `asetustiedosto` from the main window's title, which holds the race
// file's path once the race has a file: the title with its extension replaced
// by ".txt". 0 when set; -1 (and the path emptied) when the title has no file
// name with an extension, i.e. the race has not been saved yet.
int Asetustiedosto_Otsikosta();

// Writes the comment section name into puskuri (at least 24 bytes): the code
// text of the class (the 8-byte code field with leading blanks skipped, cut
// at the first NUL or control byte, trailing blanks removed), and for a
// competitor (kilpailija >= 0) a hyphen and its bib in signed decimal.
// Positive when the name is formed and the settings file's path is known (the
// name's length, plus one without a competitor); negative otherwise. An empty
// path is first set from the main window's title.
int Muodosta_Kommenttiavain(char* puskuri, int sarja, int kilpailija);

// The code text of an 8-byte class code field (or a shorter NUL-terminated
// text) into teksti (at least 9 bytes); returns its length.
int Sarjakoodin_Teksti(char* teksti, const char* koodi);
