#include "publish/hirvitulokset.h"

// Stand-ins until built.
LRESULT Kirjoita_Hirvitulokset_Html(HWND, WORD, WPARAM, LPARAM) { return 0; }
LRESULT Avaa_Hirvitulokset(HWND, WORD, WPARAM, LPARAM) { return 0; }
LRESULT Vaihda_Oikeat_Arviot_Mukaan(HWND, WORD, WPARAM, LPARAM) { return 0; }
