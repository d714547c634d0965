// Generated class sets: the team class of a relay or pair sprint, the leg
// classes of a team class, and one class of the new-competition wizard with
// its relay legs or its heats, total and final. Classes created or changed
// here are sent to the other timing PCs when `tietueiden_jako` is on.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Team class from the model class with the code (kept as given) and the
// discipline (6 relay, 8 pair sprint). The index of the team class; -1 when
// the table is full or the creation is refused. Nothing is sent here.
int Perusta_Joukkuesarja(std::int16_t malli, const char* koodi, std::int8_t laji);

// Leg classes of the team class: existing ones (by code) are updated and sent
// as changed, missing ones created and sent as new. A code held by a class
// that cannot be the leg (a team class, another relay's class, an earlier
// leg) is shortened before the leg number until it is free or the leg's own.
// New classes are listed in the list control `lista_id` of `lista` (nullptr:
// no list). The index of
// the last leg class; 0 without legs; -1 when the legs do not fit or a leg
// finds no free code (message box owned by `omistaja`); a refused creation's
// negative result.
int Perusta_Osuussarjat(HWND omistaja, std::int16_t sarja, HWND lista, int lista_id);

// One class of the wizard: the code from age (21 = open class), prefix (sex
// letter) and suffix; `tyyppi` holds the sport family in the high 16 bits and
// the discipline in the low 16 bits. A relay gets its leg classes, discipline
// 7 its `lahtoja` heats, total and (unless `ei_finaalia`) final. The index of
// the class created or found last; -1 code longer than 8 characters, -2 empty
// code, -3 creation failed, -4 more than 26 heats (nothing created), -5 empty
// final code.
int Perusta_Kilpailun_Sarja(std::int16_t ika, const char* etuliite, const char* paate,
                            std::uint32_t tyyppi, std::uint32_t lahtoja, HWND lista,
                            int lista_id, std::int8_t ei_finaalia);
