// Controls of VIESTIT, the entry of whole relay teams.
#pragma once
#include "competitors/lisenssit_dialogi.h"
#include "platform/prompt.h"

constexpr int VIE_SEURA = 101;          // club, 36 characters
constexpr int VIE_HAE_SEURA = 102;      // "&Hae seuraa rekisteristä"
constexpr int VIE_NIMI = 103;           // team name, 32 characters
constexpr int VIE_SARJA = 104;          // combo box of the classes that hold teams; item data the class
constexpr int VIE_NUMERO = 105;         // bib of the next team
constexpr int VIE_ILMOITA = 106;        // "&Ilmoita"
constexpr int VIE_KORJAA = 107;         // "&Korjaa tietoja", the default button
constexpr int VIE_POISTA = 108;         // "&Poista"
constexpr int VIE_VALMIS = IDOK;        // "&Valmis"
// The team entered last, read-only; the ids of the registration desk so that
// its display routine fills them.
constexpr int VIE_KISAN_NIMI = LIS_KISAN_NIMI;
constexpr int VIE_KISAN_NUMERO = LIS_KISAN_NUMERO;
constexpr int VIE_KISAN_SARJA = LIS_KISAN_SARJA;
