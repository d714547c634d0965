#include "publish/ilmoitukset.h"

#include "competitors/osuudet.h"
#include "competitors/viestijoukkueen_ajat.h"
#include "platform/window.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/oma_html_lista.h"
#include "publish/osuustilanne_html.h"
#include "publish/sarakearvot.h"
#include "publish/striimi.h"
#include "publish/viestilistat.h"
#include "racedata/kilpailija.h"
#include "racedata/tulosilmoitukset.h"
#include "results/lehdistotulokset.h"
#include "timing/ajan_jako.h"
#include "timing/sarjatilanne.h"

namespace {

// The stream is written at once after a change when it follows events.
void Striimi_Nyt() {
  if (IsWindow(striimi_ikkuna) && striimi_tapahtumat)
    PostMessage(striimi_ikkuna, WM_COMMAND, MAKEWPARAM(STRIIMI_NYT, 1), 0);
}

// The stream shows individual results; a leg's finish comes with its team.
void Maali_Striimiin(const Aikatapahtuma& t) {
  if (t.laji != AIKATAPAHTUMA_MAALI) return;
  const Kilpailija* k = Kilpailija_Paikassa(t.karsina);
  if (k != nullptr && k->Legno == 0) Striimi_Nyt();
}

// The press text's extra field as the list column writes it.
int Lehdistokentta(int kentta, char* puskuri, int kilpailija, char tarkkuus, int sija) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  return Muotoile_Kentan_Arvo(kentta, puskuri, kilpailija, k->ClassID, tarkkuus, sija, 0, 0, 0, k->Totaltime);
}

}  // namespace

void Rekisteroi_Julkaisun_Kuuntelijat() {
  Rekisteroi_Striimin_Paivitys(Striimi_Nyt);
  Rekisteroi_Ajan_Kuuntelija(AJAN_KUULIJA_STRIIMI, Maali_Striimiin);
  Rekisteroi_Lehdistokentan_Muotoilija(Lehdistokentta);
  Rekisteroi_Osuusrivin_Tekija(Tee_Osuusrivi);
  Rekisteroi_Osuustilanteen_Julkaisu(Kirjoita_Osuustilanne_HTML, DlgHtmlrivinParametrit);
  Rekisteroi_Oma_HTML_lista(Kirjoita_Oma_HTML_lista);
}
