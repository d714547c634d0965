// The menu "Kokonaistulokset eräkilpailuista": the first finals of the heat
// competitions are offered, and the chosen ones go to paper, to an HTML file,
// to press text or into a class of overall results.
#include <cstdint>
#include <vector>

#include "classes/valintadialogit.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "publish/eratulokset_html.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sijoitus.h"
#include "results/eratulokset.h"
#include "results/kokonaistulokset.h"
#include "results/lehdistotulokset.h"
#include "results/tulokset.h"

namespace {

// The first final of a heat competition, with competitors.
bool Ensimmainen_Finaali(const Sarja& s) {
  return s.Athletes > 0 && s.Legnumber == 0 && (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0 &&
         Sarjan_Eran_Taso(s) == ERATASO_FINAALI && s.Heat == 1 && s.Seqno >= 1;
}

}  // namespace

LRESULT CmdKokonaistulokset(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  if (sarjat == nullptr) return 0;
  // The rounds are ranked afresh, as the outputs read their places.
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (ensimmainen > Sarjojen_Maara()) return 0;
  int sarja = ensimmainen;
  do {
    Laske_Sarjan_Tulokset(sarja);
    Laske_Sarjan_Sijat(sarja, nullptr);
    sarja = Anna_Seuraava_Sarja(sarja);
  } while (sarja != ensimmainen);

  std::vector<std::int16_t> valitut(static_cast<std::size_t>(Sarjojen_Maara()) + 2, SVALINTA_LOPPU);
  std::size_t maara = 0;
  sarja = ensimmainen;
  do {
    if (Ensimmainen_Finaali(sarjat[sarja])) valitut[maara++] = static_cast<std::int16_t>(sarja);
    sarja = Anna_Seuraava_Sarja(sarja);
  } while (sarja != ensimmainen);

  const bool listaan = komento == 40316 || komento == 40318 || komento == 40438;
  const INT_PTR tulos =
      DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", ikkuna,
                     listaan ? DlgValintaListaan : DlgValintaBoxit, reinterpret_cast<LPARAM>(valitut.data()));
  if (tulos < 1) return tulos;
  switch (komento) {
    case 40315:
    case 40316: Tulosta_Eratulokset(valitut.data()); break;
    case 40317:
    case 40318: Kirjoita_Eratulokset_HTML(valitut.data()); break;
    case 40437:
    case 40438: Kirjoita_Erien_Lehdistotulokset(valitut.data()); break;
    case 40538: Tee_Kokonaistulossarjat(valitut.data()); break;
    default: break;
  }
  return tulos;
}
