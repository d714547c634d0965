// The per-round elements of an athlete in a class that sums rounds or heats,
// for the federation's results archive XML.
#pragma once
#include <cstddef>

// Rounds a summing class lists at most.
constexpr int XML_KIERROKSIA_ENINTAAN = 30;

// Appends to the NUL-terminated text in teksti (koko bytes in all) a
// "<matkaaikaK>" and "<matkasijaK>" element pair for each round K of class
// `sarja` that the competitor's athlete ran: the result (or status) and the
// place, with the points where the class sums points. A pair that would not
// fit leaves the text as it is and ends the elements there. The length
// appended; 0 when the class sums no rounds.
int Kirjoita_Matkat_Xml(char* teksti, std::size_t koko, int kilpailija, int sarja);
