#include "classes/sarjakoodilistat.h"

#include <iterator>

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

struct Koodirivi {
  int koodi;
  const char* nimi;
};

const Koodirivi lajikoodit[] = {
    {0, "Ei määritetä tarkemmin"},
    {1, "Maastohiihto"},
    {20, "Suunnistus"},
    {40, "Aikaa ja Sakkoja"},
    {90, "Uinti"},
    {100, "Yleisurheilu"},
    {50, "Pikaluistelu"},
    {60, "Hirvenhiihto"},
    {70, "Pyöräily"},
    {30, "Triathlon"},
    {80, "Soutu"},
    {110, "Hyrox"},
    {10, "Kuntoilu, ei ajanottoa"},
};

// The list in its order; the row of the code (its last row) is selected by
// its name, or the default row when no row has the code.
int Tayta_Koodilista(HWND yhdistelma, const Koodirivi* rivit, int maara, int koodi, int oletusrivi) {
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  int valittava = oletusrivi;
  int lisatty = 0;
  for (int i = 0; i < maara; ++i) {
    LRESULT paikka = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivit[i].nimi));
    if (paikka < 0) continue;
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(paikka), rivit[i].koodi);
    ++lisatty;
    if (rivit[i].koodi == koodi) valittava = i;
  }
  LRESULT loydetty =
      SendMessage(yhdistelma, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(rivit[valittava].nimi));
  if (loydetty >= 0) SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(loydetty), 0);
  SendMessage(yhdistelma, CB_SHOWDROPDOWN, FALSE, 0);
  return lisatty;
}

}  // namespace

int Tayta_Lajit(HWND yhdistelma, int laji) {
  return Tayta_Koodilista(yhdistelma, lajikoodit, static_cast<int>(std::size(lajikoodit)), laji, 1);
}
