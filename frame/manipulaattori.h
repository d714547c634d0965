// The bulk search and edit dialog MANIPULAATTORI: competitors found by up to
// five field conditions, then one field set, added to or copied for all of
// them, their athlete cards opened one after another, or the lot deleted.
#pragma once
#include <cstdint>

#include "platform/types.h"

struct Kilpailija;
struct Rivimalli;

// Controls of MANIPULAATTORI.
constexpr int MANIP_KENTAT = 1392;            // the competitor fields, item data the field number
constexpr int MANIP_EHTONAPPI = 2500;         // 2500..2504 "Valittu tieto tähän" of rows 1..5
constexpr int MANIP_EHTOKENTTA = 1373;        // 1373..1377 the condition fields' names
constexpr int MANIP_ALARAJA = 2521;           // 2521..2525 lower bounds
constexpr int MANIP_YLARAJA = 2531;           // 2531..2535 upper bounds
constexpr int MANIP_TAI = 1691;               // "Tai" after row k: 1691 + 2k; "Ja" is the next id
constexpr int MANIP_TYHJAA = 1650;            // "Tyhjää tietovalinnat"
constexpr int MANIP_JARJESTYS = 1921;         // order key combo box
constexpr int MANIP_LASKEVA = 1665;           // "Laskeva järjestys"
constexpr int MANIP_HAE = 379;                // the search
constexpr int MANIP_LOYDETYT = 1197;          // count found
constexpr int MANIP_LISTA = 2508;             // the found competitors, item data the slot
constexpr int MANIP_LISTAMALLI = 1453;        // "Listamalli"
constexpr int MANIP_MUUTETTAVA_NAPPI = 2509;  // "Muutettava tieto"
constexpr int MANIP_MUUTETTAVA = 1378;        // name of the field to change
constexpr int MANIP_ARVO = 1208;              // the value, or the copied field's name
constexpr int MANIP_KOPIOITAVA_NAPPI = 373;   // "Ota kopiotava tieto"
constexpr int MANIP_KOPIOINTI = 1435;         // "Kopiointi"
constexpr int MANIP_LISAYS = 1413;            // "Luku/aika lisätään"
constexpr int MANIP_ASETA = 372;              // "&Aseta tieto annetuksi"
constexpr int MANIP_KORTIT = 1279;            // "Korjaa listan urheilijoita"
constexpr int MANIP_POISTA = 1278;            // "Poista alalistan urheilijat"
constexpr int MANIP_VALMIS = 223;             // "&Valmis"

constexpr int MANIP_EHTOJA = 5;
// Characters of a bound.
constexpr int MANIP_RAJAN_PITUUS = 36;
// Characters of the value to set.
constexpr int MANIP_ARVON_PITUUS = 260;

INT_PTR DlgManipulaattori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
void Rekisteroi_Manipulaattoridialogi();
// Forgets what the dialog keeps from one opening to the next: the condition
// fields and their connectives, the fields to change and to copy, the order.
void Nollaa_Manipulaattorin_Valinnat();

// The bound against the competitor's value of field 1..118, by the field's
// kind (numbers as numbers, times read at the precision, texts over the
// bound's length): negative, 0 or positive as the bound is below, equal to
// or above the value. Fields without a comparison compare equal.
int Vertaa_Kentan_Arvoon(int kentta, const char* raja, const Kilpailija* kilpailija, char tarkkuus);
// Two bounds of the field compared by the same kind; the results
// (Totaltime, Statresult, PersonBest), times or points by class, give an
// order only when both readings agree, else 0.
int Vertaa_Rajoja(int kentta, const char* a, const char* b, char tarkkuus);

// Empties the list box and fills it with the lines (free layout `malli`) of
// the competitors that meet the conditions: row r holds when the field
// kentat[r] lies from alarajat[r] to ylarajat[r], both included (an upper
// bound below the lower one means the lower alone); liitokset[r] 'x' joins
// row r to the next with "Ja", anything else with "Tai". Ordered by the key
// (a field number, negative descending, 0 slot order). Item data the slot.
// The number listed; -1 when the index list cannot be allocated.
int Listaa_Ehdon_Tayttavat(HWND dialogi, int lista, int riveja, const std::int16_t* kentat,
                           const char* const* alarajat, const char* const* ylarajat, const char* liitokset,
                           int jarjestys, const Rivimalli* malli);
