// The program log, Vantra.log in the working folder.
#pragma once

int Kirjoita_Lokiin(const char* tagi, const char* teksti);
