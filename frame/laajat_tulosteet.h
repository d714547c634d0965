// The dialog LAAJAT_TULOSTEET: the printed line model, the result columns and
// the extra rows of the result sheet, and the printouts of chosen classes
// beyond the plain result lists. The procedure DlgLaajatTulosteet is declared
// with the other launched dialogs in frame/komennot.h.
#pragma once

constexpr int LT_RIVIMALLI = 204;       // "Tulosrivin malli"
constexpr int LT_SARAKE_1 = 191;        // 191 to 196: result columns 1 to 6
constexpr int LT_SARAKE_4 = 194;        // the lower row, line model "Kaksirivinen" only
constexpr int LT_HISTORIA = 205;        // "Historia/erittely"
constexpr int LT_SIVU = 186;            // "Tulostusliuskan rivimäärä"
constexpr int LT_OSUUS = 1141;          // "Osuudelta"
constexpr int LT_ALKU = 1108;           // "Alkaen ajasta"
constexpr int LT_KESTO = 1109;          // "ja kestäen"
constexpr int LT_SIVUNVAIHTO = 911;     // "Sivunvaihto sarjojen väliin"
constexpr int LT_SAKOLLISET = 1383;     // "Sakolliset ajat"
constexpr int LT_KAIKKI = 1413;         // "Kaikki, myös ilman tulosta olevat"
constexpr int LT_VAIHTOTILANTEET = 1263;  // "Vaihtotilanteet"
constexpr int LT_OSUUSAJAT = 1264;      // "Osuusajat"
constexpr int LT_TULOSTA = 87;          // "&Tulosta"
constexpr int LT_JOUKKUEET = 88;        // "Joukkue-erittelyn tulostus"
constexpr int LT_VAIHTOTILANNE = 89;    // "Vaihtotilanne"
constexpr int LT_VIESTI = 90;           // "Joukkue + osuustulokset"
constexpr int LT_PARISPRINTTI = 91;     // "Parisprintti"
constexpr int LT_MAALIIN = 1135;        // "Maaliin saapumiset"
constexpr int LT_BOXIT = 1453;          // "&Box-valinta"
constexpr int LT_LISTA = 1454;          // "&Lista-valinta"
constexpr int LT_UNOHDA = 92;           // "Unohda tulostetut sarjat"
constexpr int LT_UUSI_ARKKI = 5;        // "&Uusi arkki"
constexpr int LT_OLETUS = 1115;         // "&Muuta oletus"
constexpr int LT_PALUU = 223;           // "&Paluu"
constexpr int LT_VIESTIT = 1142;        // the messages of the dialog

// Registers the template LAAJAT_TULOSTEET.
void Rekisteroi_Laajat_Tulosteet_Dialogi();
