// Control ids of the dialog template TULOKSET (result sheets, start lists
// and the moose-skiing results of ticked classes).
#pragma once

constexpr int TULOKSET_RUUDUT = 3200;          // placeholder "Check1"; box of class n = 3200 + n
constexpr int TULOKSET_KAIKKI = 1174;          // "&Kaikki"
constexpr int TULOKSET_VALMIIT = 223;          // "&Valmiit"
constexpr int TULOKSET_TULOSTAMATTOMAT = 224;  // "T&ulostamattomat"
constexpr int TULOKSET_JOKAINEN = 179;         // "&Jokainen"
constexpr int TULOKSET_KESKEN = 226;           // "K&esken"
constexpr int TULOKSET_TULOSTETUT = 227;       // "T&ulostetut"
constexpr int TULOKSET_YKSILOSARJAT = 1428;    // "Yksilösarjat/osuudet"
constexpr int TULOKSET_JOUKKUEET = 1463;       // "Joukkueet"
constexpr int TULOKSET_SIVUNVAIHTO = 911;      // "Sarjat omille sivuilleen"
constexpr int TULOKSET_RYHMAVALI = 912;        // "&Ryhmäväli"
constexpr int TULOKSET_KOPIOT = 1373;          // copies
constexpr int TULOKSET_TULOS = 1197;           // "Tehty rivejä %d kpl"
constexpr int TULOKSET_TULOSTA = 1;            // "&Tulosta nämä" / "&Listaa rastitut"
constexpr int TULOKSET_OMA_MALLI = 914;        // "&Tarvan lista"
constexpr int TULOKSET_LEHDISTO = 910;         // "&STT:n listaus" / "&Kokoonpanot"
constexpr int TULOKSET_PALUU = 2;              // "&Paluu"

constexpr int TULOKSET_SARAKKEITA = 6;
constexpr int TULOKSET_LAHTOLISTOJA_ENINTAAN = 120;
constexpr int TULOKSET_TULOSLISTOJA_ENINTAAN = 150;
