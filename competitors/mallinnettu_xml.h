// Entries and courses read from XML files.
#pragma once
#include "platform/types.h"

// Reads the courses of a course XML file into [RADAT]. The number of courses
// written, or -1. (Not built yet: it reads nothing and returns 0.)
int Lue_Radat_XML_tiedostosta(HWND ikkuna, const char* polku);

// The menu command's work: entries read from an XML file through a template.
// (Not built yet: it reads nothing.)
void Tuo_Mallinnettu_Xml(HWND omistaja);
