// The mass finish MASSA_MAALI: the finish times (from the finish channels of
// the devices, the clock button or typed) and the bibs of those who finished
// are taken as two lists, newest on top, and paired from the bottom. Every
// change of either list is written to the mass finish's work file at once.
// The dialog procedure DlgMassaMaali is declared with the other menu dialogs
// (frame/komennot.h).
#pragma once
#include "platform/types.h"

// Controls of the template.
constexpr int MM_KELLO = 1657;              // "Kilpailuaika", the competition clock
constexpr int MM_AJAT = 1117;               // finish times, several may be selected
constexpr int MM_NUMEROT = 1118;            // bibs, item data = competitor slot
constexpr int MM_LOYDETYT = 1220;           // competitors found by bib, item data = slot
constexpr int MM_NRO = 1198;                // "NRO"
constexpr int MM_AIKA = 1651;               // "Aika-ruutu:"
constexpr int MM_AIKOJA = 1654;             // "Aikoja listalla"
constexpr int MM_NUMEROITA = 1655;          // "Numeroita listalla"
constexpr int MM_TILA = 508;                // "Huomautus tai virheen selitys"
constexpr int MM_KANAVAT = 324;             // "Maalin aikakanavat (max 10)"
constexpr int MM_TEE_MUUTOS = 3;            // "&Tee muutos"
constexpr int MM_JUOKSEVA = 181;            // "&Juokseva aika listan ylimmäksi (=F10)"
constexpr int MM_LISAA_AIKA = 1650;         // "&Lisää aika"
constexpr int MM_AIKA_VALITUN_YLLE = 183;   // "Lisää aika-ruudun aika valitun &yläpuolelle"
constexpr int MM_POISTA_AJAT = 179;         // "&Poista valittu (valitut) ajat"
constexpr int MM_KESKIARVO = 184;           // "&Ajan laskenta valituista ajoista"
constexpr int MM_NUMERO = 1653;             // "&Numero", the default button
constexpr int MM_LISAA_NUMERO = 182;        // "&Lisää numero"
constexpr int MM_POISTA_NUMERO = 185;       // "Poista valittu nro"
constexpr int MM_HYVAKSY = 1580;            // "&Hyväksy nämä"
constexpr int MM_SAMA_AIKA = 1658;          // "&Ryhmälle sama aika"
constexpr int MM_SAMA_SIJA = 1665;          // "ja sama sija kaikille"
constexpr int MM_POISTU = 2;                // "Poistu"
// A device time arrives as MASSAMAALIN_AIKA (timing/aikaikkunat.h).

// Item data of the found list's row that shows the selected bib's competitor.
constexpr int MM_VALITUN_RIVI = -9001;

// Registers the template MASSA_MAALI.
void Rekisteroi_Massamaalidialogi();
