// The temporary file in which a page or a stream file is built before it
// replaces its target in one step.
#pragma once

// Creates a new file in the system's temporary folder, puts its path into
// polku (at least 260 bytes) and writes the UTF-8 byte-order mark. The handle
// for Kirjoita_Tiedostoon_Utf8 and Sulje_Tulostiedosto, or -1. Any thread:
// a failure of the folder or the name is reported through the main window.
int Luo_Valiaikaistiedosto(char* polku);
