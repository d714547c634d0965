// Texts of the selectable result columns (codes 47 to 71) of printed result
// lines; the field formatter of pages and streams and the boards use them too.
#pragma once
#include <cstdint>

// The points of the competitor ranked first (`johtajan_pisteet`) live with
// the ranking; the gap columns read and write them.
#include "racedata/sijoitus.h"

// Column codes.
constexpr int SARAKE_TULOS = 47;
constexpr int SARAKE_TULOS_TAI_ERO = 48;
constexpr int SARAKE_LOPPUAIKA = 49;
constexpr int SARAKE_LISENSSI = 50;
constexpr int SARAKE_ERO = 51;
constexpr int SARAKE_NUMERO = 52;
constexpr int SARAKE_KESKINOPEUS = 53;
constexpr int SARAKE_AIKAHYVITYS = 54;
constexpr int SARAKE_NETTOAIKA = 55;
constexpr int SARAKE_EDELLINEN_KISA = 56;
constexpr int SARAKE_FIS_PISTEET = 57;
constexpr int SARAKE_PISTEET = 58;
constexpr int SARAKE_RANKINGPISTEET = 59;
constexpr int SARAKE_MAA = 61;
constexpr int SARAKE_SAKKOERITTELY = 62;
constexpr int SARAKE_LAHTOAIKA = 63;
constexpr int SARAKE_MAALIAIKA = 64;
constexpr int SARAKE_MARATON_BRUTTO = 65;
constexpr int SARAKE_MARATON_NETTO = 66;
constexpr int SARAKE_KILOMETRIAIKA = 67;
constexpr int SARAKE_SAKOT_AIKANA = 68;
constexpr int SARAKE_LOPPUNOPEUS = 70;
constexpr int SARAKE_FIS_KOODI = 71;

// The text of column `koodi` for the competitor at the precision code
// ('=', '>', '?', '@'); `teksti` holds at least 128 bytes. The length.
//
// The gap columns (48, 51) keep the leader of the class in its `Leader` and
// in johtajan_pisteet when they format the competitor ranked first. A list
// that starts below rank 1, or follows a list of another class or older
// results, takes the leader from the class's best result instead.
int Tulossarakkeen_Teksti(std::int16_t kilpailija, char* teksti, int koodi, char tarkkuus);
