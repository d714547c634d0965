// The split and penalty page of the athlete card: the competitor's split,
// finish, miss, penalty-loop and Hyrox station records by point, changed or
// deleted one at a time and announced at once.
#pragma once
#include <cstdint>

// Controls of the page (the list is KORTTI_VALIAIKALISTA, competitors/kortin_sivut.h).
constexpr int VALIAIKA_OHITUSHETKI = 1301;    // "Ohitushetki"
constexpr int VALIAIKA_SAKKOSEKUNNIT = 1302;  // penalty seconds per miss (read-only)
constexpr int VALIAIKA_OHILAUKAUKSET = 1303;  // misses at a shooting place
constexpr int VALIAIKA_MUUTA = 1304;          // "&Muuta"
constexpr int VALIAIKA_POISTA = 1305;         // "&Poista"
constexpr int VALIAIKA_PALAUTA = 1306;        // "Palauta aika perusnäyttöön"
constexpr int VALIAIKA_JARJESTA = 1307;       // "&Järjestä ajan mukaan"
constexpr int VALIAIKA_KOHTA = 1308;          // the selected row's point (read-only)
constexpr int VALIAIKA_VIESTI = 1309;         // the message line under the list

// Tab stops of the list, and its row colours.
inline constexpr int VALIAIKALISTAN_SARKAIMET[] = {55, 140, 220, 300};

// The passing time last used on the page (ms of day), kept from card to
// card; -1 until the page first fills, which takes the competition clock.
extern std::int32_t valiaikasivun_ohitushetki;
