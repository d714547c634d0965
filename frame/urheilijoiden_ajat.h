// The athletes' times AIKA_IKKUNA: recorded start, split, lap and finish
// times gathered by bib or time range into one list, which can be written to
// a CSV file, sent again to the timing screen or to the other PCs, or taken
// away from the athletes.
#pragma once
#include "platform/types.h"
#include "timing/ajankeruu.h"

// Controls of the template AIKA_IKKUNA.
constexpr int AI_EKA_NUMERO = 1501;
constexpr int AI_VIIM_NUMERO = 1502;
constexpr int AI_EKA_AIKA = 1503;
constexpr int AI_VIIM_AIKA = 1504;
constexpr int AI_NUMEROVALI = 1505;       // "&Nrovälin mukaan"
constexpr int AI_AIKAVALI = 1506;         // "&Poimi ajan mukaan"
constexpr int AI_KAIKKI_PAIKAT = 1507;    // "&Kaikki väliaikapaikat"
constexpr int AI_CSV = 1508;              // "Kirjoita lista &CSV:ksi"
constexpr int AI_UUDELLEEN = 1509;        // "Käytä &uudelleen"
constexpr int AI_MUILLE = 1510;           // "&Lähetä muille"
constexpr int AI_POISTA_AIKA = 1511;      // "Poista aika urheilijalta"
constexpr int AI_TIEDOT = 1512;           // "&Urheilijan tiedot"
constexpr int AI_VALITSE_KAIKKI = 1513;   // "Valitse kaikki"
constexpr int AI_POISTA_LISTALTA = 1514;  // "&Poista valitut listalta"
constexpr int AI_TOTEUTUNEET = 1520;      // "Toteutuneet lähtöajat"
constexpr int AI_KAIKKI_LAHDOT = 1521;    // "Kaikki lähtöajat"
constexpr int AI_VALIAJAT = 1522;         // "Väliajat"
constexpr int AI_KIERROKSET = 1523;       // "Kierrosajat"
constexpr int AI_MAALIT = 1524;           // "Maaliintuloajat"
constexpr int AI_EI_POISJAANEITA = 1525;  // "Poisjääneitä ei mukaan"
constexpr int AI_SIIRRA = 1526;           // "Siirrä poistettavat ajat ajanottoon"
constexpr int AI_ARVOTTU = 1527;          // "Arvottu lähtöaika takaisin"
constexpr int AI_LISTA = 1530;
constexpr int AI_TILA = 1531;
constexpr int AI_VALMIS = 1;              // "&Valmis" (IDOK)
constexpr int AI_PERUUTA = 2;             // Cancel (IDCANCEL)
constexpr int AI_PISTEET = 14400;         // the first split-point box; one per distance

// The choices, kept for the program run and shared by every opening.
struct Ajankeruun_Muisti {
  bool toteutuneet = true;
  bool kaikki_lahdot = false;
  bool valiajat = false;
  bool kierrokset = false;
  bool maalit = true;
  bool ei_poisjaaneita = false;
  bool siirra = false;
  bool arvottu = false;
  bool pisteet[AJANKERUUN_PISTEITA] = {};  // by the merged distances of all classes
};
extern Ajankeruun_Muisti ajankeruun_muisti;

INT_PTR DlgAikaIkkuna(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The template AIKA_IKKUNA.
void Rekisteroi_Ajankeruudialogi();
