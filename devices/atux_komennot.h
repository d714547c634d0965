// Commands of the ATU-X timer, byte for byte: SOH, the command word, STX, the
// command's data and EOT.
#pragma once
#include <string>

// SOH "VERSION" STX EOT.
std::string Atux_Komento_Versio();
// SOH "ZZZ" STX, three blanks, the competition clock now as "hh:mm:ss:mmm", EOT.
std::string Atux_Komento_Kello_PC();
// SOH "ZZZ" STX, three blanks, "hh:mm:ss.000" of the typed time, EOT.
std::string Atux_Komento_Kello(int tunnit, int minuutit, int sekunnit);
// SOH "RESET" STX EOT.
std::string Atux_Komento_Reset();
