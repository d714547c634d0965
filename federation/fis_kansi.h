// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#pragma once
#include <cstdint>

#include "platform/types.h"

// FIS_KANSI
INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// Menu command: FIS_KANSI with the command's second parameter.
LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

struct Kilpailija;
struct Rivimalli;

// The result rows of a class from the list (count entries, ended early by a
// negative slot): placed athletes ranked 1, 2, 2, 4 by equal Totaltime, then
// the unplaced ones at position 0 unless `ilman_sijoittumattomia`. With
// `vain_koodilliset` athletes without a FIS code or not FIS-checked are left
// out. With `kohdat` (list line offsets by slot) a row shows the list's data.
// Rows are written from copies: the race data are not changed. The rows written.
int Kirjoita_Fis_Tulosrivit_Html(int tiedosto, const std::int16_t* lista, int sarja, int maara, const Rivimalli* malli,
                                 int sarakkeita, int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat);

// Controls of FIS_KANSI.
constexpr int FISK_KAUSI = 1201, FISK_CODEX = 1202, FISK_MAA = 1203, FISK_KATEGORIA = 1204, FISK_LAJI = 1205,
              FISK_PAIKKA = 1206, FISK_PAIVA = 1207, FISK_KUUKAUSI = 1208, FISK_VUOSI = 1209,
              FISK_SARJANIMI = 1210, FISK_LISTA_NRO = 1211, FISK_APPL = 1212, FISK_CALC = 1213, FISK_FVALUE = 1214,
              FISK_TILA = 1215, FISK_PUUTTUVAT = 1216;
constexpr int FISK_SUOMEKSI = 1220, FISK_ILMAN_TULOSTA = 1221, FISK_VAIN_KOODIT = 1222, FISK_LISTAN_NIMET = 1223,
              FISK_YHDISTA = 1224, FISK_KANSILEHTI = 1225, FISK_SPRINTTI = 1226;
constexpr int FISK_TALLENNA = 1230, FISK_HTML = 1231, FISK_XML = 1232, FISK_TARKISTA = 1233;
constexpr int FISK_SARJA = 1240;  // 1240..1257, one box per listed class
constexpr int FISK_SARJARUUTUJA = 18;

// The season offered when RACEINFO has none: the year, plus 1 in the months
// after [Oletus] Seuraavakausikk.
int Fis_Kauden_Oletus(int vuosi, int kuukausi);
