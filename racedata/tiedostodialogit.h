// The file dialogs every chosen file goes through, and the removable-drive
// search for saving a copy of the race.
//
// The dialogs never change the program's current folder, preselect the first
// filter and handle paths of at most 259 characters (buffers of MAX_PATH
// bytes). They return 0 when a file was chosen (its path is in the buffer),
// -1 when the operator cancelled, and otherwise the dialog's error code after
// showing its text. Filters are pairs "Text Files\0*.txt\0...\0"; the default
// extension is added to a name typed without one.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "platform/types.h"

// An existing file. The path given in is split into folder (the initial
// folder) and name (the initial name, often a pattern such as "*.csv").
int Kysy_Avattava_Tiedosto(HWND omistaja, const char* oletuspaate, const char* otsikko, char* polku,
                           const char* suodatin);
// A file to write; asks before an existing file is overwritten. An invalid
// name in the buffer is emptied so that the next attempt starts blank.
int Kysy_Tallennustiedosto(HWND omistaja, const char* alkukansio, const char* oletuspaate, const char* otsikko,
                           char* tiedosto, const char* suodatin);
// A file to write; asks before a file that does not exist yet is created.
int Kysy_Uusi_Tallennustiedosto(HWND omistaja, const char* alkukansio, const char* oletuspaate, const char* otsikko,
                                char* tiedosto, const char* suodatin);

// Where removable media are mounted: /media/<user>, /run/media/<user>, /mnt.
std::vector<std::string> Siirrettavien_Asemien_Juuret();
// Writes the folder (with a final separator) of the first removable medium:
// a writable folder directly under one of the mount roots, in the roots'
// order and by name within a root, that lies on a file system of its own
// (something is mounted there). Without one, the user's home folder. Returns
// the length written; 0 (an empty text) when even that does not fit.
int Etsi_Siirrettava_Asema(char* puskuri, std::size_t koko,
                           const std::vector<std::string>& juuret = Siirrettavien_Asemien_Juuret());
