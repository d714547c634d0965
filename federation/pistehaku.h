// FIS points, names and IBU ids from the athlete list (PISTEHAKU), and one
// athlete checked on the federation's web site.
#pragma once
#include "platform/types.h"

// Controls of PISTEHAKU.
enum : int {
  PH_TIEDOSTO = 3101,  // "FIS-list filename"
  PH_SELAA,
  PH_TAB,
  PH_MUU,
  PH_EROTIN,
  PH_SUKUNIMI,  // column letters
  PH_ETUNIMI,
  PH_SYNTYMA,
  PH_SUKUPUOLI,
  PH_SEURA,
  PH_MAA,
  PH_PISTEET,
  PH_SPRINTTI,
  PH_FISKOODI,
  PH_IBUID,
  PH_KOPIO_SUKUNIMI,  // "copy" boxes
  PH_KOPIO_ETUNIMI,
  PH_KOPIO_SYNTYMA,
  PH_KOPIO_SUKUPUOLI,
  PH_KOPIO_SEURA,
  PH_KOPIO_MAA,
  PH_KOPIO_PISTEET,
  PH_KOPIO_SPRINTTI,
  PH_FIS_AVAIN,
  PH_IBU_AVAIN,
  PH_IBU_OTSIKKO,
  PH_OLETUS,
  PH_KORVAA,
  PH_PAIVITA,
  PH_LISTA,  // "Athletics not in current FIS point list"
  PH_KOODI,  // "Selected Athlete"
  PH_NIMI,
  PH_AKTIIVI,
  PH_PASSIIVI,
  PH_WEB_PISTEET,
  PH_WEB_SPRINTTI,
  PH_KAUSI,
  PH_LISTANRO,
  PH_VUOSI,
  PH_KUUKAUSI,
  PH_PAIVA,
  PH_HAE_WEB,
  PH_AKTIIVISUUS,
  PH_TILA,
  PH_POISTU,
  PH_KAUSI_KEHYS,  // frames of Season and List: grey when they match the race, red otherwise
  PH_LISTANRO_KEHYS,
};

// Posted to the dialog by the web search's worker: wParam the status,
// lParam the answer (new[]-allocated, the dialog frees it) or null.
constexpr UINT WM_PISTEHAKU_VASTAUS = WM_APP + 171;

// The federation web host of the search ([FISWEB] in Vantra.ini).
struct Fis_Verkkoasetukset {
  char Palvelin[128] = "www.fis-ski.com";
  int Portti = 443;
  char Varmenne[260] = "";  // a CA file trusted besides the system's
  int Aikaraja = 20;        // seconds for the connection and for each wait on the answer
};
extern Fis_Verkkoasetukset fis_verkkoasetukset;
void Lue_Fis_Verkkoasetukset();

// One GET of the path on the federation's web host over HTTPS. The HTTP
// status; 0 no answer (time-out, broken answer); -1 the path is empty; else
// the WinHTTP error code of the failure. The answer, when any, in *vastaus
// (new[], NUL-terminated; the caller frees it). Any thread.
int Hae_FIS_verkkosivu(const char* polku, int pituus, char** vastaus);
// Closes the kept WinHTTP handle.
void Sulje_FIS_WinHttp();

// The request path of a FIS code: the code percent-encoded.
int Fis_Hakupolku(const char* koodi, char* polku, int koko);

INT_PTR DlgPistehaku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
