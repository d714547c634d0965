#include "frame/ajastin.h"

#include <cstdio>

#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"

std::int32_t viimeisin_autotalletus = 0;
HWND kellonayton_kohde = nullptr;
HWND lahtokellonaytto = nullptr;

LRESULT MsgSekuntiajastin(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  // The time list's repaint clock shares the window's timer message.
  if (wParam == AIKALISTAN_AJASTIN) return Aikalistan_Ajastin(ikkuna);
  // The competition clock.
  sekunnin_kisaaika = Lue_Kisakello('=');
  char kello[20];
  Aika_Tekstiksi(kello, sekunnin_kisaaika, '=');
  if (IsWindow(kellonayton_kohde))
    SetWindowText(kellonayton_kohde, kello);
  else
    Aseta_Tilarivin_Teksti(kello, 3, 0);

  // An old message goes once its countdown has run out.
  if (tilarivin_viestilaskuri-- < 0) {
    Aseta_Tilarivin_Teksti("", 4, 0);
    tilarivin_viestilaskuri = 10;
  }

  // Unsaved changes and the automatic interim save.
  std::int32_t muutoksia = static_cast<std::int32_t>(muutoslaskuri - valitalletettu_laskuri);
  bool talletus_pyydetty = false;
  if (!kisa_verkosta && muutoksia > Talletus) {
    std::int32_t sekunti = sekunnin_kisaaika / 1000;
    // The second of day starts again at midnight (or when the clock is set
    // back); interim saves must not stop until the clock catches up.
    if (sekunti > viimeisin_autotalletus + 10 || sekunti < viimeisin_autotalletus) {
      PostMessage(ikkuna, WM_COMMAND, PIKATALLETUS_KOMENTO, 0);
      viimeisin_autotalletus = sekunti;
      talletus_pyydetty = true;
    }
  }

  // The whole bar takes the bar colour while changes are unsaved.
  if (!talletus_pyydetty) {
    COLORREF vari = muutoksia < 1 ? CLR_DEFAULT : palkin_vari;
    Aseta_Tilarivin_Teksti_Varilla(muutoksia < 1 ? "Tallessa" : "Muutoksia:", 1, SBT_POPOUT, vari);
    char maara[16];
    std::snprintf(maara, sizeof maara, "%d", static_cast<int>(muutoksia));
    Aseta_Tilarivin_Teksti_Varilla(maara, 2, 0, vari);
  }

  // The start clock.
  if (IsWindow(lahtokellonaytto)) Lahtokellon_Sekunti(lahtokellonaytto, sekunnin_kisaaika);

  // Online lists run when their countdown is out and the race has changed.
  for (int i = 0; i < ONLINELISTOJA && i < 6; ++i) {
    Onlinelista& lista = onlinelistat[i];
    if (!lista.aktiivinen) continue;
    if (--lista.laskuri < 1) {
      lista.laskuri = lista.vali;
      if (lista.viimeisin_laskuri < static_cast<long long>(muutoslaskuri)) {
        lista.viimeisin_laskuri = muutoslaskuri;
        PostMessage(ikkuna, WM_ONLINELISTA, static_cast<WPARAM>(i), 0);
      }
    }
  }
  return 0;
}
