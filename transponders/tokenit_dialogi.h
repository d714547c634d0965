// The odd-events window TOKENIT (its handle is tokenit_ikkuna): the events
// the readers could not place, finding and changing the competitors that
// hold their codes, and the follow list of started athletes.
#pragma once
#include "platform/types.h"

// Controls of the window.
enum : int {
  TOKENIT_NIMI = 1197,          // the competitor's name; a few messages too
  TOKENIT_TAPAHTUMAT = 1198,    // the events, drawn in their kind's colour
  TOKENIT_POISTA = 1199,        // "&Poista valittu"
  TOKENIT_VALMIS = 1200,        // "&Valmis"
  TOKENIT_AJANOTTOON = 1201,    // "Valittu &ajanottoon"
  TOKENIT_NUMERO = 1202,        // the bib to search
  TOKENIT_KOODI = 1203,         // the code of the chosen event
  TOKENIT_HAE_TAG = 1204,       // "&Hae tag"
  TOKENIT_KIINNITA = 1205,      // "&Kiinnitä haettu tunnistin tälle"
  TOKENIT_TAG = 1206,           // the competitor's first tag
  TOKENIT_TYHJAA = 1207,        // "&Tyhjää tapahtumat"
  TOKENIT_BIB = 1208,           // the competitor's bib
  TOKENIT_TAG2 = 1209,          // the competitor's second tag
  TOKENIT_ETSI_NRO = 1210,      // "&Etsi nro"
  TOKENIT_LISTAA = 1211,        // "&Listaa lähteneet"
  TOKENIT_VIESTIAJAT = 1212,    // "&Viestiajoiksi leimat"
  TOKENIT_SARJA_LAHTENEEKSI = 1213,
  TOKENIT_URHEILIJA_LAHTENEEKSI = 1214,
  TOKENIT_POISTA_LISTALTA = 1215,  // "&Poista valitut listalta"
  TOKENIT_HIENOSAATO = 1216,
  TOKENIT_SUODATIN = 1217,      // the code whose events "Tapahtumat" lists
  TOKENIT_HAE_TAPAHTUMAT = 1218,   // "Tapahtumat"
  TOKENIT_LOYDETYT = 1220,      // competitors found
  TOKENIT_POISTA_KASITELTY = 1221, // "Poista käsitelty"
  TOKENIT_LISAA_KILPAILIJA = 1306,
  TOKENIT_VAIN_STARTANNEET = 1422,
  TOKENIT_TILA = 1425,          // messages
  TOKENIT_LISTAN_TILA = 1426,   // messages of the follow list
  TOKENIT_TUNNISTIN = 1650,     // "Tunnistin:" sends the code as a reader number
  TOKENIT_SARJA = 201,          // class combo
  TOKENIT_LISTA = 2069,         // the followed competitors, or the events of a code
};

// Item data of an event that names a competitor: this kind in the low word,
// the competitor slot in the high word.
constexpr int TOKENIT_KILPAILIJALLE = 999;

// Kinds of the readings the window is sent (high word of wParam).
constexpr int TOKENIT_ECB = 2;          // lParam the N text of an ECB line
constexpr int TOKENIT_RAPORTTI = 4;     // a tag reader's report
constexpr int TOKENIT_TAPAHTUMA = 7;    // an event line of the result-kind reporting

INT_PTR DlgTokenit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its template (resources/tokenit_dialogi.cpp).
void Rekisteroi_Tokenit_Dialogi();
