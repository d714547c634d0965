// The entries status ILMO_TILANNE: the entries of a class and a club, and the
// entry lists as HTML pages. The dialog procedure DlgIlmoTilanne is declared
// with the other menu dialogs (frame/komennot.h).
#pragma once
#include "platform/types.h"

// Controls of the template.
constexpr int IT_SARJA = 1681;        // classes, item data the class (-9001 "Kaikki")
constexpr int IT_SEURA = 1682;        // clubs, item data the representative's slot (-9001 "..Kaikki")
constexpr int IT_LISTA = 1683;        // the entries, item data the competitor's slot
constexpr int IT_MAARA = 1684;        // the row count ("kpl")
constexpr int IT_AAKKOS = 1689;       // "&Aakkosjärjestys"
constexpr int IT_SUKUNIMI = 1690;     // "&Sukunimen mukaan"
constexpr int IT_NUMEROT = 1685;      // "WEB-&lista nrojärj."
constexpr int IT_SEUROITTAIN = 1686;  // "&WEB-lista seurajärj."
constexpr int IT_SARJOITTAIN = 1687;  // "WEB-&lista sarjajärj."
constexpr int IT_PIIREITTAIN = 1688;  // "&WEB-lista Maa/Piiri"
constexpr int IT_LISTAMALLI = 1691;   // "&Listamalli"
// "&Paluu" is IDCANCEL.

// The item data of the "Kaikki" choices.
constexpr int IT_KAIKKI = -9001;
// [Naytto] Jarjestys: the rows begin with the name, or with the licence.
constexpr int JARJESTYS_NIMI = 1689;
constexpr int JARJESTYS_LISENSSI = 1692;
// The layout section of the entry lists.
inline constexpr const char* ILMOLISTAN_OSIO = "Ilmolista";

// The writer the HTML buttons call (owner, order 0..3, layout section); the
// publishing layer's by default.
extern int (*ilmolistan_kirjoittaja)(HWND omistaja, int variantti, const char* osio);

// Registers the template ILMO_TILANNE.
void Rekisteroi_Ilmotilannedialogi();
