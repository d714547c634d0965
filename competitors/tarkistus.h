// The race's athletes checked against the licence register.
#pragma once
#include "platform/types.h"

// Controls of TARKISTUS. The register side:
constexpr int TAR_HAKUNIMI = 101;        // name to search in the register, 33
constexpr int TAR_NIMIHAKU = 102;        // "Nimihaku"
constexpr int TAR_REKISTERI = 103;       // register rows, not sorted
constexpr int TAR_R_NIMI = 104;          // 33
constexpr int TAR_R_SEURA = 105;         // 37
constexpr int TAR_R_LISENSSI = 106;      // 9
constexpr int TAR_HAE_LISENSSI = 107;    // "Hae &Lis.nroa"
constexpr int TAR_R_FIS = 108;
constexpr int TAR_MIES = 109;
constexpr int TAR_NAINEN = 110;
constexpr int TAR_R_VUOSI = 111;         // read-only
constexpr int TAR_KAIKKI = 112;          // "Kaikki verrataan"
constexpr int TAR_TULOSTA = 113;         // "Tulosta erot myös tiedostoon"
constexpr int TAR_VAIN_LOYTYNEET = 114;  // "Listaa vain löytyneet"
constexpr int TAR_OHITA_VANHAT = 115;    // "Ohita vanhat lisenssit (*)"
constexpr int TAR_SUURIN_VUOSI = 116;    // "Suurin syntymävuosi"
constexpr int TAR_VERTAA_NIMET = 117;    // "Vertaa kisan nimet kantaan"
// The race side:
constexpr int TAR_HAE_NIMELLA = 118;     // "Hae &Nimellä"
constexpr int TAR_KISA = 119;            // race rows, sorted; item data the slot
constexpr int TAR_K_NIMI = 120;          // 33; also the text of the FIS search
constexpr int TAR_K_SEURA = 121;         // 37
constexpr int TAR_K_FIS = 122;
constexpr int TAR_K_LISENSSI = 123;      // "Sportti ID", 9
constexpr int TAR_K_SARJA = 124;         // "Sarja", 6
constexpr int TAR_FIS_HAKU = 125;        // "&FIS:stä haku"
constexpr int TAR_TEE_FIS_NIMI = 126;    // "&Tee FIS nimi"
constexpr int TAR_SAMA = 127;            // "Sama on"
constexpr int TAR_URHEILIJA = 128;       // "&Urheilijan tiedot"
// The differences:
constexpr int TAR_VERTAA = 129;          // "Vertaa"
constexpr int TAR_PAIVITA_SV = 130;      // "Päivitä svuosi ja sp, kun sama"
constexpr int TAR_PAIVITA_SEURA = 131;   // "Päivitä myös seuran nimi"
constexpr int TAR_TILA = 132;            // status text
constexpr int TAR_K_HAKU = 133;          // name beginning the race's search, 33
// IDOK is "&Valmis".

// TARKISTUS
INT_PTR DlgTarkistus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// The two bulk comparisons on the open dialog (what its buttons run): the
// rows and changes they made, the number of competitors walked.
int Vertaa_Nimet_Kantaan(HWND dialogi);
int Vertaa_Lisenssit_Kantaan(HWND dialogi);
// The difference line of the printout (80 columns, trailing blanks cut):
// licence (when above 0), class code, name, club and the tag.
int Muotoile_Erorivi(char* rivi, unsigned lisenssi, const char* sarja, const char* nimi, const char* seura,
                     const char* tagi);
