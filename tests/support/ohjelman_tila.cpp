/*
 * Puts the program's globals back to their starting values, so that one test process can start the
 * program or open a race file repeatedly. Resources that the globals refer to are released before
 * the globals are cleared. Emptying the message queue is a separate call.
 */
#include "support/ohjelman_tila.h"

#include <cstdio>

#include "devices/kellolaitteet.h"
#include "frame/aikaruutu.h"
#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "publish/onlinelistat.h"
#include "racedata/tietokentat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tulostus.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "transponders/tunnisteet.h"

void Nollaa_Ohjelman_Tila() {
  paaikkuna = nullptr;
  // Windows forgets the class with the process; here the next start registers it again.
  UnregisterClass("Vantra", GetModuleHandle(nullptr));
  Vapauta_Aikarivit(false);
  aikarivin_juokseva_numero = 0;
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  if (sarjat) Vapauta_Testitaulut();
  Vapauta_Kenttahakemisto();
  // Cleared straight after closing, so a second reset does not close the same handle again; the
  // print file below follows the same rule.
  if (sulkemistapahtuma) CloseHandle(sulkemistapahtuma);
  sulkemistapahtuma = nullptr;
  if (tulostustiedosto) std::fclose(tulostustiedosto);
  tulostustiedosto = nullptr;
  // A start-up takes the default printer; a later test must not print to it
  // (a file printer asks for a file name with nobody to answer).
  Nollaa_Tulostintila();
  tulostuskohde = EI_TULOSTETA;
  tulostusrivi = EI_ARKKIA;
  tilarivi = nullptr;
  tyokalurivi = nullptr;
  kellolaitteet_avattu = false;
  laitteet_kaytossa = false;
  verkko_kaynnistetty = false;
  online_listat_viritetty = false;
  for (Onlinelista& lista : onlinelistat) lista = Onlinelista{};
  Nollaa_Kellolaitteet();
  Vapauta_Merkkivalot();
  paluukoodi = 0;
  AIKAERO = 0;
  windows_versio = 0.0;
  autokopiot = 0;
  tunnisteiden_listavalinta = 0;
  Vapauta_Tunnisterekisteri();
  kehyksen_optiot = 0;
  kisatiedoston_polku[0] = '\0';
}

void Tyhjenna_Viestijono() {
  // Pump handles the queued messages first; the loop then removes what remains without dispatching
  // it. Its bound ends the loop even if messages keep arriving.
  pftest::Pump();
  MSG viesti;
  for (int n = 0; n < 100000 && PeekMessage(&viesti, nullptr, 0, 0, PM_REMOVE); ++n) {
  }
}

void Nollaa_Kisatiedoston_Tila() {
  kisatiedoston_versio = KISAVERSIO_TUNTEMATON;
  osakisojen_maara = 0;
  // An index of 0 or more is a light in use and -1 means none, so nothing is released twice.
  if (viestivalo >= 0) viestivalo = Vapauta_Merkkivalo(viestivalo);
  viestivalo = -1;
  kisa_verkosta = false;
  asetustiedosto[0] = '\0';
  kisatiedoston_polku[0] = '\0';
  muutoslaskuri = 0;
  talletettu_laskuri = 0;
  valitalletettu_laskuri = 0;
  tilarivin_viestilaskuri = 0;
}
