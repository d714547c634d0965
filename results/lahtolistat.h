// Printed start lists of chosen classes.
#pragma once
#include <cstdint>

// Prints the start lists of the classes (ended by 0xFFFF) in the copies with
// the start-list kind (0: Startlistmodel), ordered by the start-list sort
// keys; with [Tulostus] Yhteen the classes as one list under the first
// class's heading. With kilpailijoita the list holds the competitors of one
// class instead. Every copy ends its page. The number of lines printed, -1
// when there was no memory for the member list.
int Tulosta_Lahtolistat(const std::uint16_t* lista, int kopiot, std::uint8_t laji, int kilpailijoita);
