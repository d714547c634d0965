#include "network/xml_asetukset.h"

// The sheet is not built yet: as if it were closed without OK.
INT_PTR Nayta_Xml_Asetukset(HWND) { return 0; }
