// The settings property sheet: its pages, the page it opens on, and the
// protocol every page follows.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Index of the page the sheet shows first; an opener that wants a page stores it here.
extern std::int16_t asetussivu;

// The pages in tab order.
enum : std::int16_t {
  ASETUSSIVU_PERUS = 0,
  ASETUSSIVU_AUTO = 1,
  ASETUSSIVU_LAHTO = 2,
  ASETUSSIVU_LAHTOLISTA = 3,
  ASETUSSIVU_TULOSTE = 4,
  ASETUSSIVU_SEURANTA = 5,
  ASETUSSIVU_STT_TULOKSET = 6,
  ASETUSSIVU_PISTEET = 7,
  ASETUSSIVU_SPRINTTI = 8,
  ASETUSSIVU_LOKISEURANTA = 9,
  ASETUSSIVU_TUNNISTIN = 10,
  ASETUSSIVU_LISE = 11,
  ASETUSSIVU_MAALIKAMERA = 12,
  ASETUSSIVU_AMMUNTA = 13,
  ASETUSSIVU_TAPUTTELU = 14,
  ASETUSSIVU_FRAASIT = 15,
  ASETUSSIVU_KIERROSLASKENTA = 16,
  ASETUSSIVU_PDF = 17,
  ASETUSSIVU_VIDEOTAULU = 18,
  ASETUSSIVUJA = 19,
};

// Shows the sheet modally over the window, opened on page `asetussivu`; when
// the sheet applied anything, every general setting is saved. 1.
int Nayta_Asetusarvot(HWND ikkuna);

// Registers the page templates (resources).
void Rekisteroi_Asetussivut();

// ---- The page protocol ----------------------------------------------------------------

// What one page does; Asetussivun_Ilmoitus runs the protocol around it.
struct Asetussivun_Toimet {
  std::int16_t indeksi;
  void (*tayta)(HWND sivu);        // settings into the controls
  bool (*saa_poistua)(HWND sivu);  // leaving: false keeps the page (it has told why); null: always
  void (*kayta)(HWND sivu);        // controls into the settings
  void (*vapauta)(HWND sivu);      // resources made while active; null: none
  // The page's own reaction to a control (WM_COMMAND), before the change is reported; null: none.
  void (*komento)(HWND sivu, int id, WORD ilmoitus) = nullptr;
};

// False while a page copies the settings into its controls: changes then are not the operator's.
extern bool asetussivu_taytetty;

// Answers the sheet's WM_NOTIFY for the page (result in DWLP_MSGRESULT); TRUE.
INT_PTR Asetussivun_Ilmoitus(HWND sivu, LPARAM lParam, const Asetussivun_Toimet& toimet);
// A control of the page changed: Apply is enabled unless the page is being filled.
void Asetussivu_Muuttui(HWND sivu);
// True for the WM_COMMAND notifications that mean a control's value changed
// (an edit's text, a combo box or list selection, a click).
bool Asetussivun_Muutosilmoitus(WORD ilmoitus);
// The whole procedure of a page that has no clicks of its own: a changed
// control enables Apply, the sheet's notices go through the protocol.
INT_PTR Asetussivun_Proseduuri(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam,
                               const Asetussivun_Toimet& toimet);

// ---- Value forms of the pages ---------------------------------------------------------

// An unsigned number of the edit; text that is not a number reads as 0.
unsigned Lue_Sivun_Luku(HWND sivu, int id);
// A flag of a check box (0 or 1), and back.
unsigned char Lue_Sivun_Lippu(HWND sivu, int id);
void Aseta_Sivun_Lippu(HWND sivu, int id, unsigned char lippu);
// A channel field of n characters into the edit, which takes at most n.
void Aseta_Sivun_Kanavat(HWND sivu, int id, const char* kentta, int n);
// The edit's channels into the field of n characters, terminated after the last
// when shorter; published whole, so a reader thread never sees half a list.
void Lue_Sivun_Kanavat(HWND sivu, int id, char* kentta, int n);
// The first character typed (0 when empty).
char Lue_Sivun_Merkki(HWND sivu, int id);
void Aseta_Sivun_Merkki(HWND sivu, int id, char merkki);
// Seconds held in ms: shown divided by 1000. Reading refuses a number whose
// ms do not fit (false, value untouched).
void Aseta_Sivun_Sekunnit(HWND sivu, int id, std::int32_t ms);
bool Lue_Sivun_Sekunnit(HWND sivu, int id, std::int32_t* ms);
// Seconds with decimals (a decimal comma accepted) into ms: three decimals give
// those ms, more are truncated toward zero; false when the ms do not fit.
bool Lue_Sivun_Desimaalisekunnit(HWND sivu, int id, std::int32_t* ms);
// A time in ms shown with Aika_Tekstiksi at the precision, and a time typed in
// whole seconds ("s", "m:s", "h:m:s") read back in ms; reading refuses a time
// whose ms do not fit (false, value untouched).
void Aseta_Sivun_Aika(HWND sivu, int id, std::int32_t ms, char tarkkuus);
bool Lue_Sivun_Aika(HWND sivu, int id, std::int32_t* ms);
// Tells the operator that the field's number does not fit its setting, puts the
// focus on it and gives false, so a leaving page answers that it stays.
bool Ilmoita_Liian_Suuri(HWND sivu, int id);
