// The reads that card and tag readers post to an entry dialog (command 896 of
// competitors/tunnisteikkuna.h) turned into the tag code the dialog shows.
//
// What each kind carries in its heap text:
// 1  a whole Emit card frame (EMIT_KEHYS bytes, binary, then a NUL): the
//    card number in decimal;
// 2  an ECB reader line ("N42;E10:00:00.500;...") or its N text alone, as
//    the ECB reader posts it: the card number;
// 4  a binary tag report written as hexadecimal text, two digits a byte
//    (upper or lower case, nothing else; a text of one byte a character
//    cannot carry the report's 0 bytes): the first tag of the report
//    decoded by the general tag settings;
// 5, 8  a plain tag text: the text;
// 6  an Elite reader line: the tag of a tag read. The Elite repeat memory
//    of the reader threads is left alone, so a tag read at the desk is not
//    taken later as a repeat of the same tag at the finish.
#pragma once
#include <cstddef>
#include <string>

#include "platform/types.h"

// The decoding behind Pura_Lukijan_Koodi (see competitors/tunnisteikkuna.h):
// the length of the code written into `koodi`, 0 when the read gives none.
// With `leikkaa` the code is cut to [Oletus] Tunnistinpituus characters (0:
// all) from Tunnistinalkupositio (0-based), never past the code read.
int Pura_Lukijakoodi(WORD laji, const char* luettu, bool leikkaa, char* koodi, int koko);

// A binary tag report in the carrying form of kind 4.
std::string Tunnisteraportti_Tekstiksi(const unsigned char* raportti, std::size_t pituus);

// Registers Pura_Lukijakoodi as the program's decoding (at start-up).
void Rekisteroi_Lukijakoodien_Purku();
