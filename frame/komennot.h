// Handlers of the main window's menu commands (its command table) and the
// dialog launchers that most of them are.
#pragma once
#include "frame/viestitaulu.h"
#include "boards/kiertolista.h"
#include "classes/valintadialogit.h"
#include "competitors/joukkosarja.h"
#include "competitors/leikepoyta_ilmo.h"
#include "competitors/seura_hommat.h"
#include "competitors/tarkistus.h"
#include "federation/fis_kansi.h"
#include "federation/ranki_csv.h"
#include "federation/shl_kansi.h"
#include "federation/fislist.h"
#include "federation/pistehaku.h"
#include "publish/hirvitulokset.h"
#include "sports/hirvidialogit.h"
#include "sports/yhdistetty.h"
#include "frame/seura_tulokset.h"
#include "devices/laitevalinta.h"
#include "draws/arvontadialogi.h"
#include "draws/lahtoaikadialogit.h"
#include "federation/kisatiedot.h"
#include "federation/liittokomennot.h"
#include "network/asiakas.h"
#include "network/yhteysmonitori.h"
#include "publish/ftp_siirto.h"
#include "publish/onlinelista_dialogi.h"
#include "racedata/aiemmat_kisat.h"
#include "racedata/tulostus.h"
#include "sports/ammuntaikkunat.h"
#include "timing/aikalista.h"
#include "timing/lahto_maali.h"
#include "timing/sarjan_tila.h"
#include "transponders/radat.h"
#include "transponders/emitpurku.h"
#include "transponders/rastivalihistoria.h"
#include "transponders/reittiapuri.h"
#include "transponders/tunnistinvalinta.h"
#include "platform/dialog.h"
#include "platform/types.h"

// ---- Dialog launchers ------------------------------------------------------------
// A launcher opens one dialog of the subsystem that owns the template, with the
// main window as owner, and returns 0.
enum class Dialogitapa : BYTE { Modaalinen, Modeton };
// What the dialog gets as its parameter.
enum class Dialogiparametri : BYTE {
  // Kaynnista_Dialogi leaves its parameter at 0, so the dialog starts with lParam 0 whatever the
  // command carried.
  Nolla,
  // The dialog gets the constant 1 and the command's own wParam and lParam are dropped. Only the
  // PISTEHAKU row asks for it.
  Yksi,
  // The command's wParam goes to the dialog whole, cast to LPARAM, so a notification code in its
  // high word travels along with the low word. The start lists and the four athletics dialogs take
  // it.
  WParam,
  // The command's lParam goes through untouched. A menu choice sends 0 there, so another value
  // comes from a control or from code that sends the command itself.
  LParam,
  // Kaynnista_Dialogi writes the kept value back to viimeisin_sarja before the dialog opens, or 0
  // when the first class in order is not in use. With 5 classes a stored 7 becomes the last class
  // in order, a stored 0 the first one, and 3 stays 3. The modal result then replaces it unless it
  // is -1, so the dialog procedure must end with a class number.
  ViimeisinSarja,  // the last class used, kept within the classes; the dialog's result becomes it
};
// One command and the dialog it opens. Handlers and rows are not one to one: CmdYleisurheilu has
// four rows and CmdLahettajanKorjaus two, and the command id picks among them. An id without a row
// of its handler falls back to the default row given in that handler's definition, so that default
// id must stay in the table.
struct Dialogikaynnistin {
  // The search key. Hae_Dialogikaynnistin returns the first row with this id, so a second row with
  // the same id would never be reached.
  WORD komento;
  // Compared with the running handler after the search. A row found by id but belonging to another
  // handler is passed over for the default row, so this must name the function that the command
  // really runs.
  Komentokasittelija kasittelija;  // the command table's handler of this command
  // Handed to the dialog calls together with the running program's module handle. The name need
  // not be unique: TULOKSET stands in two rows with different procedures.
  const char* malli;               // dialog template
  // What it ends the dialog with matters only in a ViimeisinSarja row; for the other parameter
  // kinds Kaynnista_Dialogi drops the result.
  DLGPROC proseduuri;
  // With Modaalinen the launcher does not return until the dialog has closed. With Modeton it
  // returns right after creating the window, keeps no handle and reads no result, so a
  // ViimeisinSarja row would not get its class back that way.
  Dialogitapa tapa;
  // Worked out at each launch, not when the table is built, so the dialog sees the values of the
  // command that opened it.
  Dialogiparametri parametri;
};
// The extern matters: a const object at namespace scope is otherwise local to its source file. The
// array has no bound here, so std::size works only where it is defined. The table lives for the
// whole run, and the pointers from Hae_Dialogikaynnistin point into it.
extern const Dialogikaynnistin dialogikaynnistimet[];
// The row count, computed from the array where it is defined. Loops elsewhere must use it as their
// bound, since the declaration above does not tell the size.
extern const int dialogikaynnistimia;

// The launcher row of the command, or null.
const Dialogikaynnistin* Hae_Dialogikaynnistin(WORD komento);
// Opens the dialog of a launcher row; returns 0.
LRESULT Kaynnista_Dialogi(const Dialogikaynnistin& rivi, HWND ikkuna, WPARAM wParam, LPARAM lParam);
// The class the class dialog opens on: a class below 1 becomes the first class
// in class order, one beyond the class count the last one.
int Rajaa_Viimeisin_Sarja(int sarja, int sarjoja, int ensimmainen, int viimeinen);

// ---- Dialog procedures of the launched dialogs ---------------------------------------
INT_PTR DlgSarjahoito(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Starts with the wParam of the command in its lParam, not with 0 like most of the launched
// dialogs.
INT_PTR DlgLahtoListat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgCsvTulokset(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgViestit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Runs the template TULOKSET for command 40001. DlgTuloksetLahtolistat runs the same template for
// 40054, so a change to the template's controls touches both procedures.
INT_PTR DlgTuloksetTulosliuskat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgValintaikkuna(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgPuuttuvatNrot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The dialog of 40017 and also the fallback of CmdLahettajanKorjaus, so it opens for any id routed
// there other than 40209.
INT_PTR DlgPelvoKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Reached through the launcher table only with 40209, which has its own row beside that of 40017.
INT_PTR DlgKammiKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgLisenssit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSarjaextra(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMassailmo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgKansiot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgLaajatTulosteet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgAikarivinParametrit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSakot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgKisahallinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The second procedure on the template TULOKSET; the command id alone decides which of the two
// runs it.
INT_PTR DlgTuloksetLahtolistat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSprinttistartti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgIlmoTilanne(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgHakemisto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgTagiIlmo(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Its starting parameter is the lParam of the command, so whoever sends the command can tell the
// dialog something; from the menu it is 0.
INT_PTR DlgValiaikatulosteet(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgSakotylos(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgMassaMaali(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgVapaalaadinta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Takes the command's lParam as its starting parameter, like the split-time printouts.
INT_PTR DlgValiaikamuutos(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgParilahto(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgPariluistelu(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// The four athletics procedures each have a row and a template of their own but share the handler
// CmdYleisurheilu. All of them start with the command's wParam.
INT_PTR DlgYleisurheiluHeitot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgYleisurheiluVaakahypyt(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Also the dialog for an id that is routed to CmdYleisurheilu without a row, so its starting
// parameter may carry an id other than 40517.
INT_PTR DlgYleisurheiluRimahypyt(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
INT_PTR DlgYleisurheiluJuoksut(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);

// ---- Command handlers: (window, command id, wParam, lParam) -> result ----------------

// ---- Dialog launchers and small commands of the main menu
LRESULT CmdLaiteValinta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Like most of the handlers here, a plain launcher: it looks up the row of its command, opens that
// dialog modally with the given window as owner, and returns 0 once the dialog has closed. The
// return value does not tell whether the dialog could be opened.
LRESULT CmdSeuraTulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Written out by hand because it tests one id before the launcher: 40489 goes straight to
// Sarjan_Ominaisuudet with record 0 and leaves viimeisin_sarja alone. Any other id opens the class
// dialog, which reads that variable and updates it.
LRESULT CmdSarjahoito(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSeuraHommat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSarjatilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The dialog receives the wParam as it came, even when the id has no row and the row of 1073 is
// used instead.
LRESULT CmdLahtoListat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdOletusAjat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdCsvTulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdViestit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdArvonta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTakaaajo(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTulosliuskat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTarkistus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdValintaikkuna(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdPuuttuvatNumerot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Two dialogs behind one handler: 40209 finds its own row, while 40017 and any id without a row of
// this handler open PELVO_KORJAUS.
LRESULT CmdLahettajanKorjaus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSarjaextra(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMassailmo(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdJoukkosarja(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKansiot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLaajatTulosteet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLeikepoyta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAikarivinParametrit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Opens no window. It calls Laheta_Aikaleima once and ignores all four arguments, so any sender
// can use it without preparing them.
LRESULT CmdTahdistaKellot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSakot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKisahallinta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Sets the shared asetussivu before it shows the settings, because the page is passed through that
// variable and not as an argument. The value stays set afterwards. CmdAsetusarvot changes it only
// when wParam carries ASETUKSET_SIVULLE and lParam lies from 0 to ASETUSSIVUJA - 1.
LRESULT CmdSttAsetukset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTuloksetLahtolistoina(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSprinttistartti(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSiirto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Runs Korjaa_Ikasarjat with the window and returns 0 whatever came of it, so the caller learns
// nothing from the result.
LRESULT CmdIkatarkistus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdIlmoTilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdXmlAsetukset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdFislist(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTagiIlmo(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The only handler besides CmdValiaikamuutos that lets the sender's lParam through to a launched
// dialog, so code that sends this command must choose that value with care.
LRESULT CmdValiaikatulosteet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSakotYlos(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// The dialog starts with 1 from its table row, so nothing the sender puts in wParam or lParam can
// change its starting parameter.
LRESULT CmdPistehaku(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMassaMaali(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdVapaalaadinta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdValiaikamuutos(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdParilahto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Picks the event dialog by id: 40511 throws, 40515 horizontal jumps, 40517 high jumps, 40523
// runs. An id such as 40512 has no row, so the high jump dialog opens, but its parameter is still
// the wParam that came with 40512.
LRESULT CmdYleisurheilu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Shutdown and saves
LRESULT CmdLopetus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdPikatalletus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAvaaValitalletus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Toolbar and status bar
LRESULT CmdTapahtumakielto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Start-up wizard
LRESULT CmdAloitusvelho(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Small frame dialogs
LRESULT CmdPcAika(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Time events
LRESULT CmdPelitikku(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Selection on the timing screen
LRESULT CmdSiirraValintaa(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Time-row commands
LRESULT CmdKopioiAika(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSiivoaAikarivit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKilpailijakortti(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMuutaAikaa(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMaaliajaksi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLahtoajaksi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdValiajaksi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKierrosajaksi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMuutaKilpailijaa(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSarjanTulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAikaleima(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSeuraaValitunSarjaa(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTulostaAikalista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHaeTulija(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSakkokierrokseksi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTyhjennaAikaikkuna(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- File commands
LRESULT CmdTallennaNimella(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAvaaKisatiedosto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSahkopostiIlmoittautumiset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLueCsvIlmoittautumiset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAloitaUusiKilpailu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAvaaViimeisin(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdUusintaAloitus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTallennaEntiselleNimelle(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Tool windows, finish follow and name tools
LRESULT CmdKasitteleSanoma(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMaalinSeuranta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdVaikaTilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdParhaatValiajat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAmmunta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTokenit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdIsotKirjaimetPois(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAjanotonLoki(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMaalikamera(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAmmuTilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMerkkikoodit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- About box
LRESULT CmdOhjelmatietoja(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Settings property sheet
LRESULT CmdAsetusarvot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Bulk search and edit
LRESULT CmdManipulaattori(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Print target

// ---- Printer choice

// ---- Tag codes from a text file
LRESULT CmdTunnisteetTiedostosta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Log replay
LRESULT CmdLokiluku(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Earlier races

// ---- Timing core and timing screen
LRESULT CmdOhjelmoiLahtokello(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Works as a toggle on the global lahdon_seuranta, tested with IsWindow so that a handle left from
// a closed window counts as closed. The handler clears the variable before creating the dialog and
// does not store the new handle itself; the toggle relies on the variable naming the open window.
LRESULT CmdLahdonSeuranta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Opens its window directly and not through the launcher table. It keeps no handle, so each call
// creates one more window. viimeisin_sarja is passed as the starting class and is not changed
// here.
LRESULT CmdKierroslaskenta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLahtokelloasetukset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdStarttaaLahtokello(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdYhteislahto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKanavanTekstivari(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKanavanTaustavari(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// A modal launcher although its template is called AIKA_IKKUNA: the command returns only when that
// dialog has closed.
LRESULT CmdUrheilijoidenAjat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// A toggle like the start-follow list, but it stores the new handle itself and does not look at
// lParam, so sending it twice opens and then closes. If creation fails, taputteluikkuna is null,
// nothing is shown, and the next call tries again because IsWindow is false for null.
LRESULT CmdNumeronappulat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdRatakierrosseuranta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Timing devices
LRESULT CmdAikakoodit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Shares the single handle nettipalveluikkuna with CmdEmitLukijat, so at most one readers window
// is toggled. With the Emit window open, this command closes that one and opens nothing; sending
// it again opens its own.
LRESULT CmdChronoTrackLukijat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Differs from the ChronoTrack entry only in template and procedure. A non-zero lParam makes it a
// pure close request: an open window is destroyed, and with none open nothing happens.
LRESULT CmdEmitLukijat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Transponder and punch-card readers
// CmdLeimojenTarkistus: transponders/emitpurku.h; CmdKilpailuhistoria: transponders/rastivalihistoria.h.

// ---- Split times
LRESULT Arvontaryhma_Joukkueen_Nimesta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Results and printed lists
LRESULT CmdNettiLahtolistat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSarjakilpailut(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKokonaistulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Classes
LRESULT CmdOunasvaara(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdLokiikkunanTyhjays(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Finds its row by 40622, which stands among the lower ids in the table. The search goes through
// all rows, so the table need not be sorted.
LRESULT CmdHakemisto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Competitors, entries, clubs and relay teams
LRESULT CmdLisenssit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKeraaLisenssinHaltijat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdPaivitaLisenssitiedosto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Hands only the window on to the operation and returns 0. The id and both parameters are dropped,
// so it behaves the same from a menu, a button or code.
LRESULT CmdOsuustilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdJoukkueenKokoonpano(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Calls Keraa_Tunnisteet with the window and ignores its outcome; the operator hears the result
// from there and not from this return value.
LRESULT CmdTunnisteidenPoiminta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdMallinnettuXml(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdOmatkisat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKokoonpano(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTiedostoKokoonpanot(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdAakkossarakkeet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Draws, start orders and heats
LRESULT CmdErienTilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdFisArvonta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdZozuvedSprint(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdZozuvedFinaali(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdZozuvedSarjat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKivikko(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKisakello(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Opens nothing. The lParam is the switch: 0 calls Vaihda_Kierroslaskurien_Ohjaus with false and
// any other value with true. A plain menu choice has lParam 0 and therefore passes false.
LRESULT CmdKierrostenNaytto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdParisprintti(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdErajako(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdErajatko(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdKoontierat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdParisprinttiTilanne(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Network between timing PCs and the cloud service
LRESULT CmdXmlTiedosto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdXmlIlmoittautuneet(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdImurointiVerkosta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdPilvipalvelu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Web, HTML, XML and stream output
LRESULT CmdHtmlLahtolistat(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdExcelParametrit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdRivinParametrit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdCsvHisto(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHtmlrivinParametrit(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHtmlTulokset(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdWebscorerLahtolista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdTvLahtolista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
// Asks for the race file first, and a non-zero answer from Kysy_Kisatiedosto ends the command
// before anything is merged. The path lives in a local MAX_PATH buffer, valid only until the
// handler returns. The result is 0 for a cancelled, failed or finished merge alike.
LRESULT CmdYhdistaKisa(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdStreamOhjaus(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdVaikapalvelu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSakkopalvelu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdBtsLahtolista(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Sport-specific scoring
LRESULT CmdUltra(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdHyrox(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);

// ---- Results boards and video wall
LRESULT CmdTulostaulunHallinta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdValotaulu(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdOhjauspoyta(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
