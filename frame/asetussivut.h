// The page procedures of the settings sheet, in tab order, and the
// registration of their templates.
#pragma once
#include "platform/dialog.h"

INT_PTR DlgAsetusPerus(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusAuto(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusLahto(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusLahtolista(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusTuloste(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusSeuranta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSttTulokset(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusPisteet(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusSprintti(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusLokiseuranta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusTunnistin(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusLise(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusMaalikamera(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusAmmunta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusTaputtelu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusFraasit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusKierroslaskenta(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgPdfLayoutSetup(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAsetusVideotaulu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam);

// The start channel and the finish channels as the sheet's pages show them,
// so that each page checks the two against what the other page will apply;
// the stored setting when that page has not been made in this opening.
char Lahtokanava_Arkista(HWND arkki);
void Maalikanavat_Arkista(HWND arkki, char* kanavat, int n);

// Page size in dialog units, the same for every page.
inline constexpr short ASETUSSIVUN_LEVEYS = 340;
inline constexpr short ASETUSSIVUN_KORKEUS = 262;

// Templates, each with the pages it belongs to (resources/).
void Rekisteroi_Perusasetussivut();     // ASETUS_PERUS, ASETUS_AUTO
void Rekisteroi_Lahtoasetussivut();     // ASETUS_LAHTO, ASETUS_TAPUTTELU
void Rekisteroi_Kierrosasetussivu();    // ASETUS_KIERROSLASKENTA
void Rekisteroi_Lista_asetussivut();  // ASETUS_TULOSTE, ASETUS_LAHTOLISTA
void Rekisteroi_Pisteasetussivut();  // STT_TULOKSET, ASETUS_PISTEET
void Rekisteroi_Sprinttiasetussivu();  // ASETUS_SPRINTTI
void Rekisteroi_Pdf_asetussivu();  // PDFLAYOUTSETUP
void Rekisteroi_Seuranta_asetussivut();  // ASETUS_SEURANTA, ASETUS_LOKISEURANTA
void Rekisteroi_Taulu_asetussivut();  // ASETUS_VIDEOTAULU, ASETUS_AMMUNTA
void Rekisteroi_Maalikamera_asetussivu();  // ASETUS_MAALIKAMERA
void Rekisteroi_Fraasit_asetussivu();  // ASETUS_FRAASIT
void Rekisteroi_Rekisteri_asetussivut();  // ASETUS_TUNNISTIN, ASETUS_LISE
