// Label texts: the headings and fixed words of printed lists and pages, which
// the operator may replace in the INI label section; and the item data of a
// combo box's or list box's selection.
#pragma once
#include "platform/types.h"

// The label text of the key from the INI label section (`kielisivu`), at most
// 127 characters, or the default when the key is missing (an empty value
// gives an empty label). The text stays valid until the calling thread's
// next call: copy it before asking for another label.
const char* Lue_Otsikko(const char* avain, const char* oletus);

// The item data of the current selection; -1 when nothing is selected.
LRESULT Yhdistelman_Valinnan_Data(HWND yhdistelma);
LRESULT Listan_Valinnan_Data(HWND lista);
