/*
 * Wires the lower layers to the functions above them. One start-up call runs the registration
 * function of each subsystem and hands over the callbacks for new times, control times, split
 * printing, course controls and the points settings, so the lower code calls upward only through
 * what was registered here.
 */
#include "frame/kuuntelijat.h"

#include "boards/ilmoitukset.h"
#include "classes/sarjan_rata.h"
#include "competitors/joukkosarja.h"
#include "competitors/kortin_rastisivut.h"
#include "competitors/tuontipalvelut.h"
#include "competitors/urheilijakortti.h"
#include "federation/ilmoitukset.h"
#include "frame/aikatapahtumat.h"
#include "frame/asetusarkki.h"
#include "network/ilmoitukset.h"
#include "publish/ilmoitukset.h"
#include "results/ilmoitukset.h"
#include "transponders/leimaushistoria.h"
#include "transponders/lukijakoodit.h"
#include "transponders/radat.h"
#include "transponders/rastivalihistoria.h"

namespace {

// The call carries only the window, so the page reaches it through asetussivu, which is set first.
void Avaa_Pisteasetukset(HWND ikkuna) {
  asetussivu = ASETUSSIVU_PISTEET;
  Nayta_Asetusarvot(ikkuna);
}

}  // namespace

void Rekisteroi_Tulosteiden_Kuuntelijat() {
  Rekisteroi_Tulosten_Kuuntelijat();
  Rekisteroi_Verkon_Kuuntelijat();
  Rekisteroi_Julkaisun_Kuuntelijat();
  Rekisteroi_Taulujen_Kuuntelijat();
  Rekisteroi_Liiton_Kuuntelijat();
  Rekisteroi_Tuonnin_Palvelut();
  Rekisteroi_Leimaushistorian_Sijat();
  Rekisteroi_Lukijakoodien_Purku();
  Rekisteroi_Ajan_Palautus(Laheta_Uutena_Aikana);
  Rekisteroi_Rastisivun_Palvelut(Tayta_Rastiajat, Tulosta_Rastivaliajat);
  Rekisteroi_Radan_Rastit(Tayta_Radan_Rastit);
  Rekisteroi_Pisteasetusten_Avaaja(Avaa_Pisteasetukset);
}
