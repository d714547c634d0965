/*
 * Reads replaceable label texts from the INI file and fetches the item data behind a list
 * control's selection.
 */
#include "racedata/otsikot.h"

#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"

const char* Lue_Otsikko(const char* avain, const char* oletus) {
  // One buffer per thread: the online-list writer reads labels beside the UI thread.
  thread_local char otsikko[128];
  GetPrivateProfileString(kielisivu, avain, oletus, otsikko, sizeof otsikko, ini_polku);
  return otsikko;
}

LRESULT Yhdistelman_Valinnan_Data(HWND yhdistelma) {
  const LRESULT valinta = SendMessage(yhdistelma, CB_GETCURSEL, 0, 0);
  // Without this test the error value would be sent on as an index. Item data of -1 looks the same
  // as no selection.
  if (valinta == CB_ERR) return -1;
  return SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(valinta), 0);
}

LRESULT Listan_Valinnan_Data(HWND lista) {
  const LRESULT valinta = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (valinta == LB_ERR) return -1;
  return SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(valinta), 0);
}
