// Entries from the FIS or IBU athlete list (FISLIST).
#pragma once
#include "competitors/lisenssit_dialogi.h"  // LIS_ARVONTARYHMA, read by Lue_Arvontaryhma
#include "platform/types.h"

// Controls of FISLIST.
enum : int {
  FL_TIEDOSTO = 3201,  // "FIS-list filename"
  FL_SELAA,
  FL_LISTANRO,  // "List#"
  FL_SUKUNIMI,  // field sequence letters
  FL_ETUNIMI,
  FL_SYNTYMA,
  FL_SUKUPUOLI,
  FL_SEURA,
  FL_FISKOODI_SARAKE,
  FL_PISTEET,
  FL_SPRINTTI,
  FL_MAA_SARAKE,
  FL_IBU_SARAKE,
  FL_DISTANSSI,  // "Use Distance points"
  FL_TAB,
  FL_MUU,
  FL_EROTIN,
  FL_LAINAUS,  // "Text field start/end"
  FL_LAJITTELU,
  FL_ENSIMMAINEN,
  FL_NAYTE,  // "Näin se näkyy"
  FL_TEKSTIVARI,
  FL_TAUSTA,
  FL_TALLENNA,  // "Update settings"
  FL_LISTA,
  FL_HAKU_MAA,
  FL_HAKU_SUKUPUOLI,
  FL_HAE,
  FL_PAIVITA,  // "&Refresh"
  FL_MAARA,
  FL_TILA,
  FL_LIITA,  // "&Paste from clipboard"
  FL_LISAA_LISTA,  // "&Add list into race"
  FL_NIMI,  // competitor's data
  FL_SEURANIMI,
  FL_FISPISTEET,
  FL_MAA,
  FL_FISKOODI,
  FL_HAE_KOODI,  // "&Fis-code"
  FL_VUOSI,
  FL_PAIVAKUU,
  FL_MIES,
  FL_NAINEN,
  FL_NUMERO,
  FL_SARJA,
  FL_IBUID,
  FL_ILMOITA,  // "&Enter"
  FL_POISTU,
};

// The draw group box shares the entry desk's id so that Lue_Arvontaryhma reads it.
constexpr int FL_ARVONTARYHMA = LIS_ARVONTARYHMA;

INT_PTR DlgFislist(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
