// Small writers shared by the federation outputs: one XML element of a data
// field, and the Enter-key order of the jury form.
#pragma once
#include "platform/types.h"

// Writes "<Tag>value</Tag>" of field `kentta` (the tag from the field table)
// at `tuloste` and terminates it. The value is the competitor's field as the
// column-value formatter gives it (`valinta` its precision code), escaped
// for XML. Returns the written length: twice the tag length plus 5 plus the
// escaped value's length. The caller gives room for the tag twice, 5 and
// 6 times the formatter's long value size (PITKAN_SARAKEARVON_KOKO).
int Kirjoita_Xml_Kentta(int kentta, int kilpailija, char* tuloste, int valinta);
// The same with the value written as "%d".
int Kirjoita_Xml_Luku(int kentta, int arvo, char* tuloste);

// The control that gets the focus when Enter is pressed in the jury form:
// along a row of (surname, forename, nation), then the first field of the
// next row; on the last field it stays. With the focus on "&Exit" a close is
// posted to the form and nullptr returned; on any other control the focused
// control itself.
HWND Seuraava_Juryn_Kentta(HWND dialogi);
