// Code lists of the class record shown in combo boxes (sport family and
// discipline, class type, heat level, points formula, summing method, team
// and athlete matching) and the fillers of the combo and list boxes that
// show them, and of the lists of classes related to a class.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "racedata/koodit.h"

// Rows are Koodinimi. A list ends at a row with a negative code; a
// discipline list at the first code of 0 or below.

// The lists in the order the combo boxes show them.
extern const Koodinimi Lajikoodit[];           // sport families (Sporttype_Family)
extern const Koodinimi Sarjatyypit[];          // class type, flag word B bits 0-3
extern const Koodinimi Eratasot[];             // heat level, B bits 20-23
extern const Koodinimi Pistekaavat[];          // points formula, B bits 4-7
extern const Koodinimi Summaustavat[];         // summing method, B bits 16-19 and C bits 24-27
extern const Koodinimi Joukkuekohdistukset[];  // athlete to team, B bits 8-11 and C bits 28-31
extern const Koodinimi Yksilokohdistukset[];   // part result to athlete, B bits 12-15

// The discipline list of the sport family (Sporttype_Discipline), "Aseta
// ala-laji" (99) last; null for a family without disciplines.
const Koodinimi* Alalajikoodit(int laji);
// The discipline code still to be chosen.
constexpr int ALALAJI_ASETTAMATTA = 99;

// Fills the combo box with a code list (the code as item data, rows added in
// list order; insertoi: at their list position even in a sorted box) and
// selects the row of the code, the default row when no row has it. The
// number of rows added.
int Tayta_Koodilista(HWND yhdistelma, const Koodinimi* lista, int koodi, int oletusrivi, bool insertoi = false);

// The combo fillers: (combo box, code to select) -> the number of rows added.
// The row selected when no row has the code is "Maastohiihto" for the
// families, the first row for the others.
int Tayta_Lajit(HWND yhdistelma, int laji);
int Tayta_Eratasot(HWND yhdistelma, int taso);
int Tayta_Pistekaavat(HWND yhdistelma, int kaava);
int Tayta_Summaustavat(HWND yhdistelma, int tapa);
int Tayta_Joukkuekohdistukset(HWND yhdistelma, int tapa);
int Tayta_Yksilokohdistukset(HWND yhdistelma, int tapa);

// The disciplines of the family with the class's own discipline selected
// (the first row when it is not listed); the number of rows added. A family
// without disciplines gets the single row "Ei ala-lajeja" (item data 0),
// selected, and the result is 0.
int Tayta_Alalajit(HWND yhdistelma, std::int16_t sarja, int laji);

// List boxes of the classes related to a class, in class order, each as its
// code (item data the class index). The number added.
// The classes of the same heat group (ClassGroup) and leg, the class itself
// included; an empty list when the class has no group.
int Tayta_Eraryhman_Sarjat(std::int16_t sarja, HWND dialogi, int lista_id);
// The leg classes of the class's relay group; an empty list without a group.
int Tayta_Viestiryhman_Osuussarjat(std::int16_t sarja, HWND dialogi, int lista_id);
// For a club or athlete total class (type 1 or 2) the other classes summed
// into it; an empty list for other types.
int Tayta_Joukkueen_Lahdesarjat(std::int16_t sarja, HWND dialogi, int lista_id);

// Option of Tayta_Aikalajisarjat: combined classes (type 15) left out.
constexpr int AIKALAJIT_EI_VIRTUAALISIA = 8;
// Fills the combo box with the codes of the classes ranked by time (flag
// word A bit 2) in class order, item data the class index, and selects the
// class when it is above 0 and listed, else the first item. The number of
// items.
int Tayta_Aikalajisarjat(HWND yhdistelma, int sarja, int valinnat);

// The first item of Tayta_Koontisarjat: a combined class still to be made.
inline constexpr char KOONTISARJA_UUSI[] = "..uusi";
// Fills the combo box with "..uusi" (item data 0), then the codes of the
// combined classes ranked by time in class order (item data the class
// index), and selects the class when it is above 0 and listed, else
// "..uusi". The number of items.
int Tayta_Koontisarjat(HWND yhdistelma, int sarja);
