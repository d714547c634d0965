// The settings pages of one device port: KELLOLAITE_PARAMETRIT for timing
// clocks and other message-based devices, TUNNISTINLAITE_PARAMETRIT for tag
// readers. Both edit a port's settings (n >= 0, the port index) or the device
// defaults for a connection being set up (n < 0, minus the model code).
#pragma once
#include "platform/types.h"

INT_PTR DlgKellolaiteParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTunnistinlaiteParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// n >= 0: a port index; n < 0: minus the model code (the device defaults are edited). Opens the page that suits the
// model's capability bits: 32 WEBSERVICE_PARAM, else 16 TUNNISTINLAITE_PARAMETRIT, else 4 KELLOLAITE_PARAMETRIT.
// Returns the page's result (1 accepted, 0 not), or -1 when the model has none of those bits ("Laite ei ole kellolaite").
int Avaa_Laitteen_Asetussivu(HWND omistaja, int n);

// Fill a page from the settings it edits (the model's presets of a tag
// reader shown, not stored); the model's row in the model table, -1 none.
int Nayta_Kellolaitteen_Asetukset(HWND dialogi, int n);
int Nayta_Tunnistinlaitteen_Asetukset(HWND dialogi, int n);
// Read a page back into the settings it edits.
void Lue_Kellolaitteen_Asetukset(HWND dialogi, int n);
void Lue_Tunnistinlaitteen_Asetukset(HWND dialogi, int n);

// The templates (resources/laiteasetussivut_dialogit.cpp).
void Rekisteroi_Laiteasetussivut();

// Controls of the pages; a page has those it names.
enum {
  LAITESIVU_NIMI = 3801,       // "Tilarivillä näkyvä nimi"
  LAITESIVU_LAN,               // "Laite voi kayttää LAN-yhteyttä" (display only)
  LAITESIVU_OFFSET,            // "Aikaan lisättävä vakio"
  LAITESIVU_LIMIT,             // "Sallittu aikaero PC:n aikaan (sekunteja)"
  LAITESIVU_ERIAJAT,           // "Ajan tulkinta eri ajaksi"
  LAITESIVU_TUPLAESTO,         // duplicate window (ms)
  LAITESIVU_POLLING,           // poll interval (ms)
  LAITESIVU_AJOKIELTO,         // "Laitteessa on päällä ajokielto"
  LAITESIVU_NAYTAKAIKKI,       // "Ilmoita yhteysmuutoksista"
  LAITESIVU_AUTOVALI,          // "Näytä kirjatut väli- ja kierrosajat ruudulla"
  LAITESIVU_AUTOMAALI,         // "Näytä automaattisesti kirjatut loppuajat"
  LAITESIVU_KELLOLOKI,         // "Laitteen tapahtumista tehdään loki"
  LAITESIVU_PORTTI,            // the gate edge: a time when the gate goes 0 => 1
  LAITESIVU_SARAKE_OTSIKKO,    // the channel column's label
  LAITESIVU_SARAKE,            // channel column (1-based; 0 none)
  LAITESIVU_ID,                // "Laitteen antamaa ID-tietoa käytetään"
  LAITESIVU_LUKUAIKA,          // "Tunnistamisen aikaa käytetään"
  LAITESIVU_AUTOMATCH,         // "Aika hyväksytään autom.(AUTOMATCH)"
  LAITESIVU_LAITTEEN_AIKA,     // the device's time stamp
  LAITESIVU_PC_AIKA,           // "Kisa-aika (PC)"
  LAITESIVU_SAANNOILLA,        // "Käsitellään säännöillä"
  LAITESIVU_ROSKIIN,           // "Roskiin"
  LAITESIVU_VAKIOKANAVA,       // "Normaali aikakanava"
  LAITESIVU_LAHTOKANAVA,       // "Lähtö"
  LAITESIVU_MAALIKANAVA,       // "Maali"
  LAITESIVU_KAYTA_KANAVIA,     // "Käytä ylläolevia kanavatunnuksia"
  LAITESIVU_JUOKSEVA,          // "Näytetäänkö juoksevaa aikaa"
  LAITESIVU_NETTO,             // "Käsitelläänkö nettoajat(Omega, Alge S4)"
  LAITESIVU_CRC,               // "Sanoman tarkistusmerkin (CRC) laskenta"
  LAITESIVU_ASETA_AIKA,        // the device set to the race time
  LAITESIVU_POLLAUS,           // "Laitetta kysellään (pollataan)"
  LAITESIVU_HYVAKSY,           // "&Hyväksy ja poistu"
  LAITESIVU_POISTU,            // "&Poistu"
  LAITESIVU_OLETUKSET,         // the model's defaults
  LAITESIVU_AIKAKOODIT,        // "Muuta aikakanavataulukkoa"
  LAITESIVU_TRANSPONDER,       // the tag number's coding (TRANSPONDER_SETUP)
  LAITESIVU_SAANNOT,           // "Näytä/Tarkista säännöt" (HIENOSAATO)
};
