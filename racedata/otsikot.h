// Label texts: the headings and fixed words of printed lists and pages, which
// the operator may replace in the INI label section; and the item data of a
// combo box's or list box's selection.
#pragma once
#include "platform/types.h"

// The label text of the key from the INI label section (`kielisivu`), at most
// 127 characters, or the default when the key is missing (an empty value
// gives an empty label). One pair of double quotes around a value is taken
// off, so blanks at its ends survive. The text stays valid until the calling thread's
// next call: copy it before asking for another label.
const char* Lue_Otsikko(const char* avain, const char* oletus);

// A label the settings page offers: its key and its built-in text.
struct Otsikkotaulun_Rivi {
  const char* avain;
  const char* oletus;
};
// Every label key the settings page offers, in a fixed order, ended by a row
// without a key. Keys are read without regard to case, so "Ranki" and "RANKI"
// share one value in the label section.
inline constexpr int OTSIKKOTAULUN_RIVEJA = 192;
extern const Otsikkotaulun_Rivi otsikkotaulu[OTSIKKOTAULUN_RIVEJA + 1];

// The item data of the current selection; -1 when nothing is selected.
LRESULT Yhdistelman_Valinnan_Data(HWND yhdistelma);
LRESULT Listan_Valinnan_Data(HWND lista);
