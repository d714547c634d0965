// The result page "Tulos" of the athlete card: times, result, status,
// points; giving a start or finish time back to the time list, recomputing
// at once, comments and wiping the competitor's times.
#pragma once
#include "competitors/kortin_sivut.h"

// Controls of the page.
enum : int {
  TULOS_LAHTOAIKA = 1201,
  TULOS_AIKAHYVITYS = 1202,
  TULOS_MAALIAIKA = KORTTI_MAALIAIKA,  // the lap page writes a new finish here
  TULOS_NETTO = 1204,          // read only
  TULOS_TULOS = 1205,          // beside "&Tuloslaskenta"
  TULOS_KILPAILUPAIVAT = 1206,
  TULOS_SIJOITUS = 1207,
  TULOS_SIJAPISTEET = 1208,
  TULOS_PISTEET = 1209,
  TULOS_AIKAPISTEET = 1210,
  TULOS_KIERROKSIA = 1211,     // read only
  TULOS_OSATULOKSIA = 1212,    // read only
  TULOS_SB = 1213,
  TULOS_PB = 1214,
  TULOS_FIS_LAHTOPISTEET = 1215,
  TULOS_FIS_KIRJAIN = 1216,    // 'D' distance points, 'S' sprint points
  TULOS_FIS_KILPAILUPISTEET = 1217,
  // Status boxes.
  TULOS_TODELLINEN_LAHTO = 1220,
  TULOS_ULKOPUOLELLA = 1221,
  TULOS_SIJOITUS_ANNETTU = 1222,
  TULOS_YHTEISLAHTO = 1223,
  TULOS_ERILLINEN_OSUUSAIKA = 1224,
  TULOS_PUUTTUU_OSUUSAIKOJA = 1225,
  TULOS_LAP = 1226,
  TULOS_RAL = 1227,
  TULOS_DNF = 1228,
  TULOS_DSQ = 1229,
  TULOS_DNS = 1230,
  TULOS_NPS = 1231,
  TULOS_CSP = 1232,
  TULOS_FIS_LASKETTU = 1233,
  TULOS_ON_FF = 1234,
  TULOS_ON_KOMMENTTI = 1235,
  // Buttons.
  TULOS_PERUUTA_LAHTO = 1240,
  TULOS_PERUUTA_MAALI = 1241,
  TULOS_TULOSLASKENTA = 1242,
  TULOS_KOMMENTIN_TEKO = 1243,
  TULOS_LASKE_TULOKSESTA = 1244,  // check box
  TULOS_NOLLAA = 1245,
};

// "Laske tuloksesta": the finish is computed from the typed result; kept
// from card to card.
extern bool tulossivu_laske_tuloksesta;
