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

// Folder paths in the dialogs' edits: at most 260 characters.
constexpr int KANSIOPOLKU = 261;
// A list box: "[..]" (item data 1) and the full paths of the folder's
// subfolders (item data 0). The buffer (KANSIOPOLKU bytes) gets a final
// separator. 1 + the subfolders listed, 0 when the folder cannot be read.
int Tayta_Kansiolistaruutu(HWND dialogi, int lista, char* polku);
// A combo box: the folder itself (item data 1) and the full paths of its
// subfolders (item data 0). 1 + the subfolders, 0 when it cannot be read.
int Tayta_Kansiolista(HWND dialogi, int lista, const char* kansio);
