// The class draw dialog ARVONTA: one class at a time with its start rule and
// the draw options, and the draws of one class, one draw group, all classes
// in turn or several classes together, the participation prizes.
#pragma once
#include <cstdint>

#include "platform/types.h"

// ---- Controls -----------------------------------------------------------------
constexpr int ARV_VANHA_TULOS = 115;       // "Vanha tulos siirretään yhteistulokseen"
constexpr int ARV_NOLLAA_SAKKO = 116;      // "Sakko/hyvitys nollataan"
constexpr int ARV_SAMAT_NUMEROT = 117;     // "Entiset numerot säilyvät" ([Oletus] Samatnumerot)
constexpr int ARV_SEURAT_ERILLEEN = 114;   // "Samaa seuraa edustavat erilleen"
constexpr int ARV_ARVOTTU = 1213;          // "Sarja on arvottu"
constexpr int ARV_KILPAILIJOITA = 3048;    // "kilpailijaa"
constexpr int ARV_VIESTI = 909;            // the message line
constexpr int ARV_EDELLINEN_NUMERO = 103;  // the previous class's highest bib
constexpr int ARV_VARANUMEROT = 1254;      // "+" numbers left between classes
constexpr int ARV_ENS_NUMERO = 1141;       // FirstBib
constexpr int ARV_EDELLINEN_LAHTO = 84;    // the previous class's last start
constexpr int ARV_LAHTOAIKA = 3045;        // Firststart
constexpr int ARV_YHTEISLAHTO = 1650;      // "&Sarjan lähtöaika"
constexpr int ARV_LAHTOVALI = 3043;        // Interval, seconds
constexpr int ARV_RINNAKKAIN = 3044;       // Parallel; the prizes of the prize draw
constexpr int ARV_ENS_RATA = 3047;         // first lane
constexpr int ARV_VAJAA_ALKUUN = 1600;     // "Vajaa lähtörypäs alkuun"
constexpr int ARV_ENS_PARI = 3046;         // "Ens. pari-/eränumero"
constexpr int ARV_KESTO = 3049;            // "Kesto"
constexpr int ARV_RYHMA_A = 640;           // "Valitse kaksi limitettäviksi"
constexpr int ARV_RYHMA_B = 641;
constexpr int ARV_PIENIN_ENSIN = 1503;
constexpr int ARV_SUURIN_ENSIN = 1504;
constexpr int ARV_NUMEROSTA = 2421;
constexpr int ARV_AJASTA = 2423;
constexpr int ARV_SARJAN_LISTA = 118;      // "Arvontaryhmä, numero, kilpailija"
constexpr int ARV_UUSI_JARJESTYS = 119;    // "Uusi lähtöjärjestys"
constexpr int ARV_SARJA = 201;             // the class picker
constexpr int ARV_SARJAN_JARJESTYS = 1250; // the class's order number
// Buttons
constexpr int ARV_ARVO_SARJA = 1101;       // "&Arvo tämä sarja"
constexpr int ARV_UUDELLEEN = 1102;        // "Laske &Uudelleen"
constexpr int ARV_LIMITA = 1103;           // "Limitä a-ryhmät"
constexpr int ARV_YKSI_RYHMA = 1104;       // "Arvo yksi arvontaryhmä"
constexpr int ARV_PISTEET = 1107;          // "&Järjestä  ARyhmä + pisteet"
constexpr int ARV_JATKA_EDELLISESTA = 1108;// "Edellisen sarjan &viimeiseen lisää"
constexpr int ARV_KAIKKI = 1109;           // "&Kaikki kerralla"
constexpr int ARV_USEITA = 1110;           // "Arvo &Useita sarjoja yhdessä"
constexpr int ARV_PALKINNOT = 1111;        // "&Osallistumispalkintojen arvonta"
constexpr int ARV_LAHTOLISTA = 1112;       // "&Lähtölista"
constexpr int ARV_EDELLINEN = 1113;        // "&Edellinen"
constexpr int ARV_SEURAAVA = 1115;         // "&Seuraava"
// IDOK is "&Tehty".

// ---- The dialog's own commands (WM_COMMAND) ---------------------------------------
// Show class: class index in the high word, lParam the list box to count results into.
constexpr int ARV_NAYTA_SARJA = 230;
// Fill list: high word 0 without start times, 1 with, 3 with the class code too;
// lParam the list box's id.
constexpr int ARV_TAYTA_LISTA = 231;
constexpr int ARV_KESTON_LASKU = 1765;
// Draw the class: class index in the high word; lParam 0 or 1 overrides the
// keep-bibs box, any other value leaves it to the box.
constexpr int ARV_ARVO_KOMENTO = 1106;

// The options the dialog remembers for the program's lifetime; samat_numerot
// is read from [Oletus] Samatnumerot at the first opening (samat_luettu).
struct Arvonnan_Muisti {
  bool vanha_tulos = true;
  bool nollaa_sakko = true;
  bool vajaa_alkuun = true;
  bool samat_numerot = false;
  bool samat_luettu = false;
};
extern Arvonnan_Muisti arvonnan_muisti;

// The pause between the classes of "&Kaikki kerralla", ms (tests shorten it).
extern unsigned arvonnan_tauko_ms;

// The draw-list row: draw group "%d  " (with jarjestys the order number from
// Lane as "%d. "), with sarjakoodi the class code and "; ", the bib "%3d; ",
// the name, with seura "; " and the club, with lahtoaika "; " and the start
// time to the whole second. NUL-ended; the length.
int Arvontarivi_Tekstiksi(char* teksti, int kilpailija, int lahtoaika, int jarjestys, int sarjakoodi, int seura);

// Registers the template ARVONTA.
void Rekisteroi_Arvontadialogit();

// Dialog procedures the main window's commands launch.
INT_PTR DlgArvonta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
