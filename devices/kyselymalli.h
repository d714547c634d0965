// Query templates of the web-service pollers: a template read from the INI
// file with its $MACRO$ names replaced by one port's values.
#pragma once
#include <cstdint>
#include <string>

// The Emit web service's time difference in ms ([Emittiming] TimeDiff),
// added to the time of $NORWAYTIME$.
extern int nettiaikaero;

// Bytes a filled query may take, its NUL included; the caller's buffer holds
// at least this many.
constexpr int KYSELYN_KOKO = 1024;

// Reads [osio] avain (at most 127 characters; the text already in kohde is
// the default) and writes it into kohde with its macros replaced by the
// values of the port (portti < 0: the device defaults and viimeisin_tunnus).
// Every value is percent-encoded (UTF-8, unreserved characters kept), since
// a typed station alias or race id may hold '&', '=' or blanks. Returns the
// length; -1 when the template is shorter than 10 characters, -2 when a '$'
// has no closing '$', -3 when the filled query does not fit (each logged).
int Tayta_Kyselymalli(char* kohde, int portti, const char* osio, const char* avain);

// The value percent-encoded: A-Z a-z 0-9 - . _ ~ kept, every other byte of
// its UTF-8 form as %XX.
std::string Prosenttikoodaa(const char* teksti);
