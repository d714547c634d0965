/*
 * Converts a window rectangle to position and size in place and, for a left edge off the primary
 * screen, follows an operator's answer that is kept for the run.
 */
#include "timing/ajanotto.h"

#include "platform/prompt.h"
#include "platform/types.h"
#include "platform/window.h"

namespace {

// The operator's answer, asked once a run: 0 not asked, else IDYES or IDNO.
int toisen_monitorin_vastaus = 0;

}  // namespace

int Tarkista_Toinen_Monitori(int& vasen, int& yla, int& oikea, int& ala) {
  oikea -= vasen;
  ala -= yla;
  if (oikea < 100) oikea = 100;
  if (ala < 100) ala = 100;
  const int leveys = GetSystemMetrics(SM_CXSCREEN);
  // Only the left edge is tested; yla plays no part.
  if (vasen >= 0 && vasen <= leveys) return 0;
  if (toisen_monitorin_vastaus == 0)
    toisen_monitorin_vastaus = MessageBox(nullptr, "Onko päällä ja käytetäänkö?", "Toinen monitori", MB_YESNO);
  if (toisen_monitorin_vastaus != IDNO) return 0;
  vasen = CW_USEDEFAULT;
  yla = CW_USEDEFAULT;
  return 1;
}

void Unohda_Toisen_Monitorin_Vastaus() { toisen_monitorin_vastaus = 0; }
