// KOKOONPANO: the members of a team of a class with a separate line-up
// (crews, patrols, relay line-ups without leg times). Each member is a record
// of a member class of type 14 carrying the team's id.
#pragma once
#include "platform/types.h"

// Controls of the dialog; "&Valmis" is IDOK.
constexpr int KOKOONPANO_SARJA = 1301;          // the classes with a separate line-up
constexpr int KOKOONPANO_EDELLINEN = 1302;      // "&Edellinen sarja"
constexpr int KOKOONPANO_SEURAAVA = 1303;       // "&Seuraava sarja"
constexpr int KOKOONPANO_JOUKKUEET = 1304;      // the teams; item data the competitor slot
constexpr int KOKOONPANO_SEURA = 1305;          // "Joukkueen/kokoonpanon seura"
constexpr int KOKOONPANO_NIMI = 1306;           // "Joukkueen/kokoonpanon nimi"
constexpr int KOKOONPANO_TUNNISTE = 1307;       // "Joukkue- tunniste"
constexpr int KOKOONPANO_NUMERO = 1308;         // "Joukkueen numero"
constexpr int KOKOONPANO_UUSI_NRO = 1309;       // "&Uusi nro"
constexpr int KOKOONPANO_LOPPUAIKA = 1310;      // "Joukkueen loppuaika"
constexpr int KOKOONPANO_POIS = 1311;           // "Jää kisasta pois"
constexpr int KOKOONPANO_ULKOPUOLINEN = 1312;   // "Ulkopuolinen"
constexpr int KOKOONPANO_TOISEEN = 1313;        // "T&oiseen sarjaan"
constexpr int KOKOONPANO_TALLETA = 1314;        // "&Talleta Joukkuemuutos"
constexpr int KOKOONPANO_UUDET = 1315;          // "&Uudet jäsenet"
constexpr int KOKOONPANO_LEIKEPOYTA = 1316;     // "&Kaikki nimet leikepöydältä"
constexpr int KOKOONPANO_JASENET = 1317;        // the members; item data the competitor slot
constexpr int KOKOONPANO_JASENSARJA = 1318;     // "Jäsenen sarja"; item data the class, -1 "New.."
constexpr int KOKOONPANO_LISENSSI = 1319;       // "Lisenssinumero/Sportti-ID"
constexpr int KOKOONPANO_HAE = 1320;            // "&Hae Sportti-ID"
constexpr int KOKOONPANO_JNUMERO = 1321;        // "Numero"
constexpr int KOKOONPANO_JNIMI = 1322;          // "Nimi"
constexpr int KOKOONPANO_NIMIFIX = 1323;        // "&Nimifixaus"
constexpr int KOKOONPANO_JSEURA = 1324;         // "Seura/rooli"
constexpr int KOKOONPANO_LISAA = 1325;          // "&Lisää tämä uudeksi"
constexpr int KOKOONPANO_MUUTOS = 1326;         // "&Muutos OK"
constexpr int KOKOONPANO_POISTA = 1327;         // "&Poista"
constexpr int KOKOONPANO_KOKONAAN = 1328;       // "Urheilija poistetaan kokonaan, ei vain joukkueesta"
constexpr int KOKOONPANO_KORTTI = 1329;         // "Näytä tämän tietoruudut"
constexpr int KOKOONPANO_TILA = 1330;           // status text
constexpr int KOKOONPANO_INDEKSI = 1331;        // "Indeksi": the team shown, -1 none
constexpr int KOKOONPANO_INDE = 1332;           // "Inde": the member edited, -1 none

// Refills the member list of the team with `valittava` selected (-1: the
// first member) and shows that member in the member fields. The members listed.
int Listaa_Kokoonpanon_Jasenet(HWND dialogi, int joukkue, int valittava);
