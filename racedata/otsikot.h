// Label texts: the headings and fixed words of printed lists and pages, which
// the operator may replace in the INI label section.
#pragma once

// The label text of the key from the INI label section (`kielisivu`), at most
// 127 characters, or the default when the key is missing. The text stays
// valid until the calling thread's next call.
const char* Lue_Otsikko(const char* avain, const char* oletus);
