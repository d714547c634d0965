// The relay team editor JOUKKUEENKOKOONPANO: its control ids and the team
// services it offers to the other team dialogs.
#pragma once
#include <cstdint>

#include "platform/prompt.h"
#include "platform/types.h"

// Team part.
constexpr int JK_SEURA = 1601;            // "Seuran nimi"
constexpr int JK_NIMI = 1602;             // "Joukkueen nimi"
constexpr int JK_SARJA = 1603;            // class combo
constexpr int JK_EDELLINEN = 1604;        // "&Edellinen"
constexpr int JK_SEURAAVA = 1605;         // "&Seuraava"
constexpr int JK_JOUKKUEET = 1606;        // team list
constexpr int JK_NUMERO = 1607;           // "Joukkueen numero"
constexpr int JK_UUSI_NUMERO = 1608;      // "&Uusi nro"
constexpr int JK_TOISEEN_SARJAAN = 1609;  // "T&oiseen sarjaan"
constexpr int JK_POIS = 1610;             // "Jää kisasta pois"
constexpr int JK_ULKOPUOLINEN = 1611;     // "Ulkopuolinen"
constexpr int JK_TUNNUS = 1612;           // team id, read only
constexpr int JK_TALLETA = 1613;          // "&Talleta Joukkuemuutos"
constexpr int JK_AUTO = 1614;             // "Auto"
constexpr int JK_LEIKEPOYTA = 1615;       // "&Kaikki nimet leikepöydältä"
constexpr int JK_MAKSAMATTOMAT = 1616;    // "Maksamattomat ei näy (*)"
constexpr int JK_INDEKSI = 1617;          // "Ind": the team record's slot
constexpr int JK_JUOKSIJAN_INDEKSI = 1618;  // "Vi": the runner's slot
// Runner part.
constexpr int JK_JUOKSIJAT = 1620;        // runner list
constexpr int JK_NUOLET = 1621;           // spin: the runner up or down a leg
constexpr int JK_JUOKSIJAN_NIMI = 1622;
constexpr int JK_OSUUSSARJA = 1623;       // "Osuussarja", read only
constexpr int JK_OSUUS = 1624;            // "Osuusnro:", read only
constexpr int JK_JUOKSIJAN_NUMERO = 1625; // "Nro"
constexpr int JK_FISKOODI = 1626;         // "FIS-koodi"
constexpr int JK_LISENSSI = 1627;         // "Lisenssi"
constexpr int JK_SYNTYMAVUOSI = 1628;     // "Svuosi"
constexpr int JK_TAGI = 1629;             // "Tunnisteet": Tag
constexpr int JK_TAGI2 = 1630;            // "Tunnisteet": Transponder2
constexpr int JK_NIMIHAKU = 1631;         // "Nimihaku"
constexpr int JK_NIMIHAKU_FIS = 1632;     // "NimihakuFIS"
constexpr int JK_HAE_LISENSSI = 1633;     // "&Hae Sportti-ID"
constexpr int JK_OMA_SEURA = 1634;        // "Oma seuranimi"
constexpr int JK_NIMIFIXAUS = 1635;       // "&Nimifixaus"
constexpr int JK_TIETORUUDUT = 1636;      // "Näytä tämän tietoruudut"
constexpr int JK_MUUTOS_OK = 1637;        // "&Muutos OK"
constexpr int JK_VIESTI = 1638;           // message line
constexpr int JK_HAKUTULOKSET = 1639;     // search results
constexpr int JK_PISTESUMMAT = 1640;      // "&Laske pistesummat"
constexpr int JK_JASENET = 1641;          // "&Jäsenet": repair the team
constexpr int JK_VALMIS = IDOK;           // "&Valmis"

// Opens the editor modally; the competitor slot (a team record or one of its
// runners) or -1.
void Avaa_Joukkueenkokoonpano(HWND omistaja, int karsina);

// Makes the team whole: every record with the team id gets a position of
// osuudet[0..n] (the list holds OSUUKSIA_ENINTAAN + 1 places and n never
// passes them), missing legs are added in the relay group's leg classes.
// The team's leg count afterwards; -1 when no class can take a missing record.
int Korjaa_Joukkueen_Jasenet(int karsina, int sarja, std::uint16_t* osuudet, int n, int numero, const char* seura);

// Fills the editor's runner fields from the record and shows its slot.
void Nayta_Osuuden_Juoksija(HWND ikkuna, int karsina);

// Sums the members' FIS points and points (the first Legs legs, a team
// sprint's members only) into each team record of the class; a team that
// cannot be assembled gets 1998.0 for both. The teams summed.
int Summaa_Joukkueen_Pisteet(int sarja);
