#include "devices/maalikamera_ikkuna.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "devices/lif_lukija.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/sarjavalinnat.h"
#include "timing/lahto_maali.h"

HWND maalikamera_ikkuna = nullptr;

namespace {

void Tila(HWND dialogi, const char* teksti) { SetDlgItemText(dialogi, MAALIKAMERA_TILA, teksti); }

std::string Listan_Rivi(HWND dialogi, int lista, int i) {
  char rivi[1100] = "";
  const LRESULT n = SendDlgItemMessage(dialogi, lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0 || n >= static_cast<LRESULT>(sizeof rivi)) return {};
  SendDlgItemMessage(dialogi, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
  return rivi;
}

bool Kentta(const std::string& rivi, char kirjain, std::string& kentta) {
  return kirjain >= 'A' && kirjain <= 'Z' && Lif_Kentta(rivi.c_str(), kirjain - 'A', kentta) && !kentta.empty();
}

}  // namespace

// The columns are checked before anything is read or marked.
bool Sarakkeet_Puuttuvat(HWND dialogi) {
  if (!Tarkista_Lif_Sarakkeet(dialogi)) return false;
  Tila(dialogi, "Numero ja rata puuttuvat");
  return true;
}

int Lue_Maalikameran_Tiedosto(HWND dialogi, const char* polku) {
  if (Sarakkeet_Puuttuvat(dialogi)) return 0;
  const int tulos = Lue_Lif_Tulokset(dialogi, MAALIKAMERA_DATA, polku);
  if (tulos == LIF_LUETTU) Tila(dialogi, "Käsitelty jo");
  EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), tulos > 0 && !Maalikamera_Ajanotto);
  return tulos;
}

int Lue_Maalikameran_Leikepoyta(HWND dialogi) {
  if (Sarakkeet_Puuttuvat(dialogi)) return 0;
  const int tulos = Lue_Leikepoydan_Tulokset(dialogi, MAALIKAMERA_DATA);
  EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), tulos > 0 && !Maalikamera_Ajanotto);
  return tulos;
}

int Hyvaksy_Maalikameran_Tulokset(HWND dialogi) {
  Tila(dialogi, "");
  const int riveja = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETCOUNT, 0, 0));
  if (riveja < 1) {
    Tila(dialogi, "Ei datarivejä !");
    return 0;
  }
  SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_RESETCONTENT, 0, 0);
  std::string kentta;
  std::int32_t lahto = 0;
  const std::string era = Listan_Rivi(dialogi, MAALIKAMERA_DATA, 0);
  // Without a start column on the heat line its start is the one the reader
  // used, not 0: a result alone is no time of day.
  lahto = Kentta(era, Maalikamera_START, kentta) ? Lif_Aika(kentta) : Lif_Eran_Lahto(era.c_str());
  int muutettu = 0;
  for (int i = 1; i < riveja; ++i) {
    const int k = static_cast<int>(SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    if (kilpailija == nullptr || kilpailija->ClassID < 1) continue;
    const std::string rivi = Listan_Rivi(dialogi, MAALIKAMERA_DATA, i);
    if (Kentta(rivi, Maalikamera_SIJA, kentta) && std::strchr("CDLR", kentta[0]) != nullptr) {
      Tila_Koodista(kilpailija, kentta.c_str());
      Merkitse_Kilpailija_Muutetuksi(k);
    }
    if (Kentta(rivi, Maalikamera_START, kentta)) lahto = Lif_Aika(kentta);
    if (lahto >= 1 && Maalikamera_Juokseva) Aseta_Lahtoaika(k, lahto, 1, 1, 1);
    if (Kentta(rivi, Maalikamera_AIKA, kentta) && Lif_Aika(kentta) > 0) {
      Aseta_Maaliaika(k, maalikameran_lahto + Lif_Aika(kentta) + lahto, 1, 1);
      ++muutettu;
    }
    char naytto[300] = "";
    Kilpailijan_Lyhyt_Rivi(k, naytto);
    const std::size_t n = std::strlen(naytto);
    if (kilpailija->Totaltime < 1) {
      char koodi[4] = "";
      Tila_Tekstiksi(k, koodi);
      std::snprintf(naytto + n, sizeof naytto - n, " Tulos puuttuu: %s", koodi);
    } else {
      const std::int32_t t = kilpailija->Totaltime;
      std::snprintf(naytto + n, sizeof naytto - n, " Loppuaika: %d:%02d.%03d", t / 60000, t / 1000 % 60, t % 1000);
    }
    const LRESULT j = SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(naytto));
    if (j < 0) break;
    SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_SETITEMDATA, static_cast<WPARAM>(j), static_cast<LPARAM>(k));
  }
  SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan tulos muutettu", muutettu);
  Tila(dialogi, teksti);
  return muutettu;
}

INT_PTR DlgMaalikamera(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      maalikamera_ikkuna = dialogi;
      DragAcceptFiles(dialogi, TRUE);
      EnableWindow(GetDlgItem(dialogi, MAALIKAMERA_HYVAKSY), FALSE);
      return TRUE;
    case WM_DROPFILES: {
      const HDROP pudotus = reinterpret_cast<HDROP>(wParam);
      const UINT maara = DragQueryFile(pudotus, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < maara; ++i) {
        char polku[MAX_PATH] = "";
        if (DragQueryFile(pudotus, i, polku, sizeof polku)) Lue_Maalikameran_Tiedosto(dialogi, polku);
      }
      DragFinish(pudotus);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case MAALIKAMERA_HYVAKSY: Hyvaksy_Maalikameran_Tulokset(dialogi); return TRUE;
        case MAALIKAMERA_LIITA: Lue_Maalikameran_Leikepoyta(dialogi); return TRUE;
        case MAALIKAMERA_TYHJENNA:
          SendDlgItemMessage(dialogi, MAALIKAMERA_DATA, LB_RESETCONTENT, 0, 0);
          SendDlgItemMessage(dialogi, MAALIKAMERA_LOYDETYT, LB_RESETCONTENT, 0, 0);
          return TRUE;
        case MAALIKAMERA_SULJE: return DestroyWindow(dialogi);
      }
      return FALSE;
    case WM_CLOSE: return DestroyWindow(dialogi);
    case WM_DESTROY:
      if (maalikamera_ikkuna == dialogi) maalikamera_ikkuna = nullptr;
      return FALSE;
  }
  return FALSE;
}
