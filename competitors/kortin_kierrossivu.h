// The lap page of the athlete card: the competitor's lap passings, added,
// corrected, deleted, renumbered and filled in at once (the list is
// KORTTI_KIERROSLISTA of competitors/kortin_sivut.h).
#pragma once
#include <cstdint>

// Controls of the page.
inline constexpr int KIER_OHITUSHETKI = 1401;    // "Ohitushetki", time of day with ms
inline constexpr int KIER_NUMERO = 1402;         // "Kierrosnro"
inline constexpr int KIER_NUOLET = 1403;         // its spin buttons
inline constexpr int KIER_PUUTTUU = 1404;        // "Puuttuu ??"
inline constexpr int KIER_MAKSIMI = 1405;        // "Max. määrä" (read only)
inline constexpr int KIER_HITAIN_NOPEUS = 1406;  // the class's slowest accepted speed
inline constexpr int KIER_NOPEIN_NOPEUS = 1407;  // the class's fastest accepted speed
inline constexpr int KIER_MUUTA = 1410;          // "&Muuta"
inline constexpr int KIER_POISTA = 1411;         // "&Poista"
inline constexpr int KIER_LISAA = 1412;          // "&Lisää"
inline constexpr int KIER_JARJESTA = 1413;       // "&Järjestä"
inline constexpr int KIER_TAYDENNA = 1414;       // "&Täydennä"
inline constexpr int KIER_PALAUTA = 1420;        // "Palauta poistettu aika perusnäyttöön"
inline constexpr int KIER_TAYNNA = 1421;         // "Kierrosmäärät ovat täynnä"

// The passing time last used on the page (ms of day), kept from card to card;
// -1 until the page first fills and takes the competition clock.
extern std::int32_t kierrossivun_ohitushetki;
