#include "competitors/mallinnettu_xml.h"

// The course file reader is not built yet: no course is read.
int Lue_Radat_XML_tiedostosta(HWND, const char*) { return 0; }

// Stand-in until its builder replaces it.
void Tuo_Mallinnettu_Xml(HWND) {}
