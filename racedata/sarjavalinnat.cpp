#include "racedata/sarjavalinnat.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"

// The class choosers are not built yet: these are the least their callers need.

int viimeisin_sarja = 0;

int Tayta_Sarjavalinta(HWND yhdistelma, int sarja, int /*suodatin*/, int /*eratasot*/) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  if (sarjat == nullptr) return 0;
  char tunnus[9];
  if (Sarjakoodin_Teksti(tunnus, sarjat[0].Class) == 0) Kopioi_Teksti_Kenttaan(sarjat[0].Class, "Virured9", 8);
  int valittava = -1;
  if (sarja == 0) {
    const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("(ei)"));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    valittava = static_cast<int>(i);
  }
  // Class order is the display order Seqno; a free slot has none.
  const int n = Sarjojen_Maara();
  for (int jarjestys = 1; jarjestys <= n; ++jarjestys) {
    for (int s = 1; s <= n && s < MaximiSarjat; ++s) {
      if (sarjat[s].Seqno != jarjestys) continue;
      char koodi[9];
      Sarjakoodin_Teksti(koodi, sarjat[s].Class);
      const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi));
      SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(s));
      if (s == sarja) valittava = static_cast<int>(i);
    }
  }
  const int maara = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
  if (valittava < 0 && maara > 0) valittava = 0;
  if (valittava >= 0) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(valittava), 0);
  return maara;
}

int Kuuluu_Virtuaalisarjaan(int sarja, int karsina) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || karsina < 0 || karsina >= Maximi) return 0;
  const unsigned char* jasenet = sarjat[sarja].MemberSet;
  return jasenet != nullptr ? Testaa_Bitti(jasenet, karsina) : 0;
}
