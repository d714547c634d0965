/*
 * Registers the program's resources with the platform in one pass. The string table, menus,
 * accelerators and toolbar pictures go in directly from their tables, and the dialogs follow
 * through one function per dialog or family of dialogs, each defined beside its own template.
 * Everything runs under a single once-flag, so several start-up paths may call the function
 * without registering anything twice. A new dialog needs its header among the includes and its
 * call in the list.
 */
#include "resources/resurssit.h"

#include "boards/videotaulu.h"
#include "classes/kisahallinta.h"
#include "classes/kommentit.h"
#include "classes/sarjaextra.h"
#include "classes/massailmo.h"
#include "classes/sarjalistanakyma.h"
#include "classes/sarjahoito.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/uusi_kilpailu.h"
#include "classes/valintadialogit.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/lisenssit_dialogi.h"
#include "competitors/kortin_sivut.h"
#include "competitors/tagi_ilmo.h"
#include "devices/aikakoodidialogi.h"
#include "devices/amb.h"
#include "devices/dline.h"
#include "devices/hutag.h"
#include "devices/laitevalinta.h"
#include "devices/monitorit.h"
#include "devices/p3.h"
#include "devices/ubidium.h"
#include "devices/yhteysdialogi.h"
#include "draws/arvontadialogi.h"
#include "draws/lahtoaikadialogit.h"
#include "federation/fis_yhteys.h"
#include "federation/kisatiedot.h"
#include "frame/aikarivin_parametrit.h"
#include "frame/aloitus.h"
#include "frame/nettipalvelulukijat.h"
#include "frame/asetusarkki.h"
#include "frame/hakemisto.h"
#include "frame/kehysdialogit.h"
#include "frame/kierroslaskenta.h"
#include "frame/lahtokello.h"
#include "frame/lahtokellon_ohjelmointi.h"
#include "frame/lokiluku.h"
#include "frame/tietoja.h"
#include "frame/manipulaattori.h"
#include "frame/massamaali.h"
#include "frame/ilmotilanne.h"
#include "frame/parilahto.h"
#include "frame/ratakierrokset.h"
#include "frame/sprinttistartti.h"
#include "frame/taputtelu.h"
#include "frame/tyokaluikkunat.h"
#include "frame/yhteislahto.h"
#include "network/asiakas.h"
#include "network/palvelin.h"
#include "publish/ftp_siirto.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/onlinelista_dialogi.h"
#include "racedata/sarjavalinnat.h"
#include "splits/valiaikasovitus.h"
#include "splits/valiaikaikkunat.h"
#include "sports/ammuntaikkunat.h"
#include "timing/aikalista.h"
#include "timing/historiaikkuna.h"
#include "timing/lahdon_seuranta.h"
#include "timing/maalitex.h"
#include "transponders/ecb_monitori.h"
#include "transponders/sirit_monitori.h"
#include "transponders/trident_monitori.h"
#include "transponders/urtime_monitori.h"
#include "transponders/obid_monitori.h"
#include "transponders/feibot_monitori.h"
#include "transponders/raceresult_monitori.h"
#include "transponders/emitpurku.h"
#include "transponders/rastivalihistoria.h"
#include "transponders/reittiapuri.h"
#include "transponders/tunnistekoodit.h"
#include "transponders/tunnistinvalinta.h"
#include "devices/laiteasetussivut.h"
#include "devices/nettipalveluasetukset.h"
#include "timing/aikapuutteet.h"
#include "timing/kierroslaskurit.h"
#include "frame/tulosliuskat.h"
#include "frame/urheilijoiden_ajat.h"
#include "timing/sarjatilanne.h"
#include "frame/lahtolistadialogi.h"
#include "frame/sarjakilpailudialogi.h"
#include "frame/laajat_tulosteet.h"
#include "splits/valiaikamuutos.h"
#include "frame/valiaikatulosteet.h"
#include "resources/tuontipohjat.h"

#include <mutex>

// Has to finish before the first menu, string or dialog is looked up. A caller on another thread
// waits until the running registration is complete, so after return the whole set is in place.
void Rekisteroi_Resurssit() {
  // The flag is static so that it outlives the call; an automatic one would be fresh each time and
  // let the list run again.
  static std::once_flag kerran;
  // If a registration throws, the flag stays unset and the exception reaches the caller; the next
  // call then starts again from the first line, repeating what had already succeeded. None of the
  // functions called here may call Rekisteroi_Resurssit themselves, since waiting on the same flag
  // from inside would never end.
  std::call_once(kerran, [] {
    // The header declares the table without a size, so its length cannot be computed here and
    // travels separately in merkkijonoja. The two must agree: too small a count hides the last
    // strings, too large a one reads past the table.
    RegisterStringTable(merkkijonotaulu, merkkijonoja);
    RegisterMenuResource(&tulos_valikko);
    RegisterMenuResource(&aikamenu_valikko);
    RegisterMenuResource(&henkilomenu_valikko);
    RegisterMenuResource(&lukijamenu_valikko);
    RegisterMenuResource(&livemenu_valikko);
    RegisterMenuResource(&netlogmenu_valikko);
    RegisterMenuResource(&kisakellomenu_valikko);
    RegisterAcceleratorResource(&barsdi_pikanappaimet);
    // The two strips show the same buttons in two states, so a picture must have the same place in
    // both. At 18 by 16 each, 21 pictures side by side take 378 by 16.
    RegisterBitmapResource(&tyokalurivin_kuvat_kielletty);
    RegisterBitmapResource(&tyokalurivin_kuvat_sallittu);
    Rekisteroi_Kommenttidialogit();
    Rekisteroi_Ominaisuussivut();
    Rekisteroi_Asetussivut();
    Rekisteroi_Sarjavalintadialogi();
    Rekisteroi_Valintadialogit();
    Rekisteroi_Tyokaluikkunoiden_Dialogit();
    Rekisteroi_Maalitex_Dialogi();
    Rekisteroi_Aikakorjausdialogi();
    Rekisteroi_Historiaikkunan_Dialogi();
    Rekisteroi_Kehysdialogit();
    Rekisteroi_Manipulaattoridialogi();
    Rekisteroi_Monitoridialogit();
    Rekisteroi_Dline_Dialogi();
    Rekisteroi_Nettipalvelulukijoiden_Dialogit();
    Rekisteroi_Taggadialogi();
    Rekisteroi_Ubidium_Dialogi();
    Rekisteroi_Ecb_Dialogi();
    Rekisteroi_Urtime_Dialogi();
    Rekisteroi_Trident_Dialogi();
    Rekisteroi_Sirit_Dialogi();
    Rekisteroi_Obid_Dialogi();
    Rekisteroi_AMB_Dialogi();
    Rekisteroi_RaceResult_Dialogit();
    Rekisteroi_Feibot_Dialogi();
    Rekisteroi_Mylaps_Dialogi();
    Rekisteroi_Tunnistekoodidialogi();
    // Adds the template REITTIAPURI. Like the other dialog functions defined in this directory it
    // only passes on its own template, so its place among them does not matter.
    Rekisteroi_Reittiapuri();
    Rekisteroi_Emitpurku();
    Rekisteroi_Tunnistinvalintadialogi();
    // Adds EMIT_HISTO; the name a dialog is registered under often differs from the function's
    // name, so search for the template name when tracing one.
    Rekisteroi_Rastivalihistoria_Dialogi();
    Rekisteroi_Aloitusdialogit();
    Rekisteroi_Uuden_Kilpailun_Dialogi();
    // Adds SARAKE_VALINTA, the column choice that belongs to the class list.
    Rekisteroi_Sarakevalintadialogi();
    Rekisteroi_Sarjahoitodialogi();
    Rekisteroi_Hakemistodialogi();
    Rekisteroi_Kortin_Sivut();
    Rekisteroi_Verkkoasiakasdialogi();
    Rekisteroi_Palvelindialogi();
    Rekisteroi_Arvontadialogit();
    Rekisteroi_Lahtoaikadialogit();
    Rekisteroi_Parilahtodialogi();
    Rekisteroi_Ilmotilannedialogi();
    // Adds PARILUISTELU, the track-lap window.
    Rekisteroi_Ratakierrosdialogi();
    Rekisteroi_Massamaalidialogi();
    Rekisteroi_Kierroslaskentadialogi();
    Rekisteroi_Yhteislahtodialogi();
    Rekisteroi_Sprinttistarttidialogi();
    Rekisteroi_Lahtokellodialogit();
    Rekisteroi_Lahtokellon_Ohjelmointidialogi();
    Rekisteroi_Yhteysdialogi();
    Rekisteroi_Aikakoodidialogi();
    Rekisteroi_Kisatietodialogit();
    Rekisteroi_Fis_Kirjautumisdialogi();
    Rekisteroi_Videotaulun_Dialogi();
    Rekisteroi_Ftp_Kirjautumisdialogi();
    Rekisteroi_Onlinelistadialogi();
    Rekisteroi_Htmlrivin_Dialogit();
    Rekisteroi_Ampujadialogit();
    Rekisteroi_Lokilukudialogit();
    Rekisteroi_Tietojadialogi();
    Rekisteroi_Aikarivin_Parametrit();
    Rekisteroi_Lahdon_Seurannan_Dialogi();
    Rekisteroi_Taputteluikkunan_Dialogi();
    Rekisteroi_Laiteasetussivut();
    Rekisteroi_Laitevalintadialogi();
    Rekisteroi_Nettipalvelusivu();
    Rekisteroi_Aikapuutedialogit();
    Rekisteroi_Kierroslaskurien_Dialogi();
    Rekisteroi_Ajankeruudialogi();
    Rekisteroi_Sarjatilannedialogi();
    Rekisteroi_Valiaikaikkunoiden_Dialogit();
    Rekisteroi_Joukkuedialogit();
    Rekisteroi_Tuontidialogit();
    Rekisteroi_Lisenssidialogi();
    Rekisteroi_Lahtolistadialogi();
    Rekisteroi_Sarjakilpailudialogi();
    Rekisteroi_Tulosdialogi();
    Rekisteroi_Laajat_Tulosteet_Dialogi();
    Rekisteroi_Sovitusdialogit();
    Rekisteroi_Valiaikamuutosdialogit();
    Rekisteroi_Valiaikatulosteet_Dialogi();
    Rekisteroi_Kisahallintadialogi();
    Rekisteroi_Tagi_Ilmo_Dialogi();
    // Adds SARJAEXTRA, the virtual classes.
    Rekisteroi_Sarjaextra_Dialogi();
    Rekisteroi_Massailmodialogi();
  });
}
