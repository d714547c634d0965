// Stand-ins of the point choices the windows here need: "Lähtö", the class's
// points in its point table and "Maali".
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikapisteet.h"

int Tayta_Pistevalinta(HWND combo, int sarja, int valinta) {
  if (combo == nullptr) return 0;
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  const auto lisaa = [combo](const char* teksti, LPARAM data) {
    const LRESULT i = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    if (i >= 0) SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
    return i;
  };
  LRESULT valittu = lisaa("Lähtö", 0);
  if (sarja >= 1 && Sarja_Kelpaa(sarja)) {
    const Sarja& s = sarjat[sarja];
    const std::size_t koko = static_cast<std::size_t>(
        std::max({50, s.TotalLaps + 3, s.HyroxPhase * (s.TotalLaps + 1) + 4, s.Intermedpoints + 4}));
    std::vector<std::int32_t> matkat(koko, -1);
    std::vector<unsigned char> lajit(koko, 0), numerot(koko, 0);
    const int n = Sarjan_Pistetaulukko(sarja, matkat.data(), lajit.data(), numerot.data());
    for (int i = 1; i < n - 2; ++i) {
      char teksti[32] = "";
      Sarjan_Matka_Tekstiksi(teksti, matkat[static_cast<std::size_t>(i)], 0, sarja, 0);
      teksti[sizeof teksti - 1] = '\0';
      const LRESULT r = lisaa(teksti, Pisteen_Data(i, matkat[static_cast<std::size_t>(i)]));
      if (i == valinta) valittu = r;
    }
  }
  const LRESULT maali = lisaa("Maali", Pisteen_Data(PISTE_MAALI, MATKA_MAALI));
  if (valinta == PISTE_MAALI) valittu = maali;
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(valittu), 0);
  return static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
}

LPARAM Valitun_Alkion_Data(HWND combo) {
  const LRESULT i = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (i < 0) return -1;
  return static_cast<LPARAM>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}
