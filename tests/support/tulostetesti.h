// Printing into a plain file of the test folder, as the print tests set it up.
#pragma once

#include <string>

// Makes the print file at the path the print target: 64 lines a sheet,
// CR LF line ends, and a sheet running at the line (room left, no page
// change). A fatal failure when the file does not open.
void Aloita_Tulostus_Tiedostoon(const std::string& polku, int rivi = 10);
// Closes the print file and leaves no target, no printer, 64 lines a sheet
// and no sheet running, for the next test.
void Lopeta_Tulostus_Tiedostoon();
