// The main window's menu command handlers. Most commands open one dialog of
// another subsystem; those launchers are rows of one table and one generic
// launcher. Handlers built elsewhere are placeholders here that do nothing.
#include "frame/komennot.h"

#include <cstdio>
#include <iterator>

#include "classes/kommentit.h"
#include "classes/massailmo.h"
#include "classes/sarjan_ominaisuudet.h"
#include "competitors/aakkossarakkeet.h"
#include "competitors/joukkuedialogit.h"
#include "competitors/lisenssipaivitys.h"
#include "competitors/mallinnettu_xml.h"
#include "competitors/omatkisat.h"
#include "competitors/tiedosto_kokoonpanot.h"
#include "competitors/kisan_yhdistaminen.h"
#include "competitors/tunnisterekisteri.h"
#include "devices/aikakoodidialogi.h"
#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/kehys.h"
#include "frame/kierroslaskenta.h"
#include "frame/lokiluku.h"
#include "frame/manipulaattori.h"
#include "frame/nettipalvelulukijat.h"
#include "frame/taputtelu.h"
#include "frame/urheilijoiden_ajat.h"
#include "frame/tilarivi.h"
#include "frame/yhteislahto.h"
#include "network/xml_asetukset.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tunnistetuonti.h"
#include "timing/historiaikkuna.h"
#include "timing/kierroslaskurit.h"
#include "timing/kisakello.h"
#include "timing/lahdon_seuranta.h"
#include "timing/sarjatilanne.h"

// ---- Dialog launchers ------------------------------------------------------------

namespace {
using enum Dialogitapa;
using enum Dialogiparametri;
}  // namespace

const Dialogikaynnistin dialogikaynnistimet[] = {
    {1043, CmdLaiteValinta, "LAITE_VALINTA", DlgLaiteValinta, Modaalinen, Nolla},
    {1048, CmdSeuraTulokset, "SEURA_TULOKSET", DlgSeuraTulokset, Modaalinen, Nolla},
    {1050, CmdSarjahoito, "SARJAHOITO", DlgSarjahoito, Modaalinen, ViimeisinSarja},
    {1052, CmdSeuraHommat, "SEURA_HOMMAT", DlgSeuraHommat, Modaalinen, Nolla},
    {1063, CmdSarjatilanne, "SARJATILANNE", DlgSarjatilanne, Modaalinen, Nolla},
    {1073, CmdLahtoListat, "LAHTO_LISTAT", DlgLahtoListat, Modaalinen, WParam},
    {1076, CmdOletusAjat, "OLETUS_AJAT", DlgOletusAjat, Modaalinen, Nolla},
    {1083, CmdCsvTulokset, "CSVTULOKSET", DlgCsvTulokset, Modaalinen, Nolla},
    {1088, CmdViestit, "VIESTIT", DlgViestit, Modaalinen, Nolla},
    {1093, CmdArvonta, "ARVONTA", DlgArvonta, Modaalinen, Nolla},
    {1114, CmdTakaaajo, "TAKAAAJO", DlgTakaaajo, Modaalinen, Nolla},
    {40001, CmdTulosliuskat, "TULOKSET", DlgTuloksetTulosliuskat, Modaalinen, Nolla},
    {40006, CmdTarkistus, "TARKISTUS", DlgTarkistus, Modaalinen, Nolla},
    {40009, CmdValintaikkuna, "VALINTAIKKUNA", DlgValintaikkuna, Modaalinen, Nolla},
    {40015, CmdPuuttuvatNumerot, "PUUTTUVATNROT", DlgPuuttuvatNrot, Modaalinen, Nolla},
    {40017, CmdLahettajanKorjaus, "PELVO_KORJAUS", DlgPelvoKorjaus, Modaalinen, Nolla},
    {40209, CmdLahettajanKorjaus, "KAMMI_KORJAUS", DlgKammiKorjaus, Modaalinen, Nolla},
    {1035, CmdLisenssit, "LISENSSIT", DlgLisenssit, Modaalinen, Nolla},
    {40021, CmdSarjaextra, "SARJAEXTRA", DlgSarjaextra, Modaalinen, Nolla},
    {40022, CmdMassailmo, "MASSAILMO", DlgMassailmo, Modaalinen, Nolla},
    {40023, CmdJoukkosarja, "JOUKKOSARJA", DlgJoukkosarja, Modaalinen, Nolla},
    {40024, CmdKansiot, "KANSIOT", DlgKansiot, Modaalinen, Nolla},
    {40030, CmdLaajatTulosteet, "LAAJAT_TULOSTEET", DlgLaajatTulosteet, Modaalinen, Nolla},
    {40040, CmdLeikepoyta, "LEIKEPOYTA", DlgLeikepoyta, Modaalinen, Nolla},
    {40042, CmdAikarivinParametrit, "AIKARIVIN_PARAMETRIT", DlgAikarivinParametrit, Modaalinen, Nolla},
    {40044, CmdSakot, "SAKOT", DlgSakot, Modaalinen, Nolla},
    {40045, CmdKisahallinta, "KISAHALLINTA", DlgKisahallinta, Modaalinen, Nolla},
    {40054, CmdTuloksetLahtolistoina, "TULOKSET", DlgTuloksetLahtolistat, Modaalinen, Nolla},
    {40055, CmdSprinttistartti, "SPRINTTISTARTTI", DlgSprinttistartti, Modaalinen, Nolla},
    {40056, CmdSiirto, "SIIRTO", DlgSiirto, Modaalinen, Nolla},
    {40073, CmdIlmoTilanne, "ILMO_TILANNE", DlgIlmoTilanne, Modaalinen, Nolla},
    {40622, CmdHakemisto, "HAKEMISTO", DlgHakemisto, Modaalinen, Nolla},
    {40132, CmdFislist, "FISLIST", DlgFislist, Modaalinen, Nolla},
    {40151, CmdTagiIlmo, "TAGI_ILMO", DlgTagiIlmo, Modaalinen, Nolla},
    {40160, CmdValiaikatulosteet, "VALIAIKATULOSTEET", DlgValiaikatulosteet, Modaalinen, LParam},
    {40329, CmdSakotYlos, "SAKOTYLOS", DlgSakotylos, Modaalinen, Nolla},
    {40369, CmdPistehaku, "PISTEHAKU", DlgPistehaku, Modaalinen, Yksi},
    {40374, CmdMassaMaali, "MASSA_MAALI", DlgMassaMaali, Modaalinen, Nolla},
    {40426, CmdVapaalaadinta, "VAPAALAADINTA", DlgVapaalaadinta, Modaalinen, Nolla},
    {40433, CmdValiaikamuutos, "VALIAIKAMUUTOS", DlgValiaikamuutos, Modaalinen, LParam},
    {40488, CmdParilahto, "PARILAHTO", DlgParilahto, Modaalinen, Nolla},
    {40511, CmdYleisurheilu, "YLEISURHEILU_HEITOT", DlgYleisurheiluHeitot, Modaalinen, WParam},
    {40515, CmdYleisurheilu, "YLEISURHEILU_VAAKAHYPYT", DlgYleisurheiluVaakahypyt, Modaalinen, WParam},
    {40517, CmdYleisurheilu, "YLEISURHEILU_RIMAHYPYT", DlgYleisurheiluRimahypyt, Modaalinen, WParam},
    {40523, CmdYleisurheilu, "YLEISURHEILU_JUOKSUT", DlgYleisurheiluJuoksut, Modaalinen, WParam},
    {40082, CmdYhteislahto, "YHTEISLAHTO", DlgYhteislahto, Modaalinen, Nolla},
    {40088, CmdOunasvaara, "OUNASVAARA", DlgOunasvaara, Modaalinen, Nolla},
    {40299, CmdUrheilijoidenAjat, "AIKA_IKKUNA", DlgAikaIkkuna, Modaalinen, Nolla},
};
const int dialogikaynnistimia = static_cast<int>(std::size(dialogikaynnistimet));

namespace {

// The row of the command among the given handler's rows; a command that has
// none (another id routed to the handler) opens the handler's default row.
LRESULT Kaynnista_Kasittelijan_Dialogi(Komentokasittelija kasittelija, WORD komento, WORD oletus, HWND ikkuna,
                                       WPARAM wParam, LPARAM lParam) {
  const Dialogikaynnistin* rivi = Hae_Dialogikaynnistin(komento);
  if (rivi == nullptr || rivi->kasittelija != kasittelija) rivi = Hae_Dialogikaynnistin(oletus);
  if (rivi == nullptr) return 0;
  return Kaynnista_Dialogi(*rivi, ikkuna, wParam, lParam);
}

}  // namespace

const Dialogikaynnistin* Hae_Dialogikaynnistin(WORD komento) {
  for (const Dialogikaynnistin& rivi : dialogikaynnistimet) {
    if (rivi.komento == komento) return &rivi;
  }
  return nullptr;
}

int Rajaa_Viimeisin_Sarja(int sarja, int sarjoja, int ensimmainen, int viimeinen) {
  if (sarja < 1) return ensimmainen;
  if (sarja > sarjoja) return viimeinen;
  return sarja;
}

LRESULT Kaynnista_Dialogi(const Dialogikaynnistin& rivi, HWND ikkuna, WPARAM wParam, LPARAM lParam) {
  LPARAM parametri = 0;
  switch (rivi.parametri) {
    case Nolla:
      break;
    case Yksi:
      parametri = 1;
      break;
    case WParam:
      parametri = static_cast<LPARAM>(wParam);
      break;
    case LParam:
      parametri = lParam;
      break;
    case ViimeisinSarja:
      // Without a class in use the first class lies past the table: the dialog gets none.
      viimeisin_sarja = Sarja_Kaytossa(Anna_Ensimmainen_Sarja())
                            ? Rajaa_Viimeisin_Sarja(viimeisin_sarja, Sarjojen_Maara(), Anna_Ensimmainen_Sarja(),
                                                    Anna_Viimeinen_Sarja())
                            : 0;
      parametri = viimeisin_sarja;
      break;
  }
  HINSTANCE instanssi = GetModuleHandle(nullptr);
  if (rivi.tapa == Modeton) {
    CreateDialogParam(instanssi, rivi.malli, ikkuna, rivi.proseduuri, parametri);
    return 0;
  }
  INT_PTR tulos = DialogBoxParam(instanssi, rivi.malli, ikkuna, rivi.proseduuri, parametri);
  // -1 means the dialog never ran; it is not a class.
  if (rivi.parametri == ViimeisinSarja && tulos != -1) viimeisin_sarja = static_cast<int>(tulos);
  return 0;
}

#define DIALOGIKOMENTO(nimi, oletus)                                               \
  LRESULT nimi(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam) {          \
    return Kaynnista_Kasittelijan_Dialogi(nimi, komento, oletus, ikkuna, wParam, lParam); \
  }

DIALOGIKOMENTO(CmdLaiteValinta, 1043)
DIALOGIKOMENTO(CmdSeuraTulokset, 1048)
DIALOGIKOMENTO(CmdOunasvaara, 40088)
DIALOGIKOMENTO(CmdSeuraHommat, 1052)
DIALOGIKOMENTO(CmdSarjatilanne, 1063)
DIALOGIKOMENTO(CmdLahtoListat, 1073)
DIALOGIKOMENTO(CmdOletusAjat, 1076)
DIALOGIKOMENTO(CmdCsvTulokset, 1083)
DIALOGIKOMENTO(CmdViestit, 1088)
DIALOGIKOMENTO(CmdArvonta, 1093)
DIALOGIKOMENTO(CmdTakaaajo, 1114)
DIALOGIKOMENTO(CmdTulosliuskat, 40001)
DIALOGIKOMENTO(CmdTarkistus, 40006)
DIALOGIKOMENTO(CmdValintaikkuna, 40009)
DIALOGIKOMENTO(CmdPuuttuvatNumerot, 40015)
DIALOGIKOMENTO(CmdLahettajanKorjaus, 40017)  // 40209 has a row of its own
DIALOGIKOMENTO(CmdLisenssit, 1035)
DIALOGIKOMENTO(CmdSarjaextra, 40021)
DIALOGIKOMENTO(CmdMassailmo, 40022)
DIALOGIKOMENTO(CmdJoukkosarja, 40023)
DIALOGIKOMENTO(CmdKansiot, 40024)
DIALOGIKOMENTO(CmdLaajatTulosteet, 40030)
DIALOGIKOMENTO(CmdLeikepoyta, 40040)
DIALOGIKOMENTO(CmdAikarivinParametrit, 40042)
DIALOGIKOMENTO(CmdSakot, 40044)
DIALOGIKOMENTO(CmdKisahallinta, 40045)
DIALOGIKOMENTO(CmdTuloksetLahtolistoina, 40054)
DIALOGIKOMENTO(CmdSprinttistartti, 40055)
DIALOGIKOMENTO(CmdSiirto, 40056)
DIALOGIKOMENTO(CmdIlmoTilanne, 40073)
DIALOGIKOMENTO(CmdHakemisto, 40622)
DIALOGIKOMENTO(CmdFislist, 40132)
DIALOGIKOMENTO(CmdTagiIlmo, 40151)
DIALOGIKOMENTO(CmdValiaikatulosteet, 40160)
DIALOGIKOMENTO(CmdSakotYlos, 40329)
DIALOGIKOMENTO(CmdPistehaku, 40369)
DIALOGIKOMENTO(CmdMassaMaali, 40374)
DIALOGIKOMENTO(CmdVapaalaadinta, 40426)
DIALOGIKOMENTO(CmdValiaikamuutos, 40433)
DIALOGIKOMENTO(CmdParilahto, 40488)
DIALOGIKOMENTO(CmdYhteislahto, 40082)
DIALOGIKOMENTO(CmdYleisurheilu, 40517)  // the high jumps for any id without a row
DIALOGIKOMENTO(CmdUrheilijoidenAjat, 40299)

// 1050 opens the class dialog; 40489 the class property sheet of record 0,
// the race header.
LRESULT CmdSarjahoito(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam) {
  if (komento == 40489) {
    Sarjan_Ominaisuudet(ikkuna, 0, 0);
    return 0;
  }
  return Kaynnista_Kasittelijan_Dialogi(CmdSarjahoito, komento, 1050, ikkuna, wParam, lParam);
}

// ---- Small commands that call one operation --------------------------------------

LRESULT CmdTahdistaKellot(HWND, WORD, WPARAM, LPARAM) {
  Laheta_Aikaleima();
  return 0;
}

static_assert(HISTORIA_ASETUSSIVU == ASETUSSIVU_LOKISEURANTA);

// A window that asks for its own page names it in lParam (the menu and the
// toolbar give other codes).
LRESULT CmdAsetusarvot(HWND ikkuna, WORD, WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == ASETUKSET_SIVULLE && lParam >= 0 && lParam < ASETUSSIVUJA)
    asetussivu = static_cast<std::int16_t>(lParam);
  Nayta_Asetusarvot(ikkuna);
  return 0;
}

LRESULT CmdSttAsetukset(HWND ikkuna, WORD, WPARAM, LPARAM) {
  asetussivu = ASETUSSIVU_STT_TULOKSET;
  Nayta_Asetusarvot(ikkuna);
  return 0;
}

LRESULT CmdTunnisteidenPoiminta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // Both steps tell the operator how they went.
  Keraa_Tunnisteet(ikkuna);
  return 0;
}

LRESULT CmdIkatarkistus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Korjaa_Ikasarjat(ikkuna);
  return 0;
}

LRESULT CmdXmlAsetukset(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Nayta_Xml_Asetukset(ikkuna);
  return 0;
}

LRESULT CmdYhdistaKisa(HWND ikkuna, WORD, WPARAM, LPARAM) {
  char polku[MAX_PATH];
  if (Kysy_Kisatiedosto(ikkuna, polku) != 0) return 0;
  // The merge tells the operator of every failure itself.
  Yhdista_Toinen_Kisa(ikkuna, polku);
  return 0;
}

// Web-service readers: either menu entry closes the open readers window
// (either one); otherwise it opens its own unless lParam is non-zero.
namespace {
LRESULT Lukijaikkuna(HWND ikkuna, LPARAM lParam, const char* malli, DLGPROC proseduuri) {
  if (nettipalveluikkuna && IsWindow(nettipalveluikkuna)) {
    DestroyWindow(nettipalveluikkuna);
    return 0;
  }
  if (lParam == 0) CreateDialogParam(GetModuleHandle(nullptr), malli, ikkuna, proseduuri, 0);
  return 0;
}
}  // namespace

LRESULT CmdChronoTrackLukijat(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  return Lukijaikkuna(ikkuna, lParam, "WEB_SERVICE", DlgWebService);
}

LRESULT CmdEmitLukijat(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  return Lukijaikkuna(ikkuna, lParam, "WEB_SERVICE_EMIT", DlgWebServiceEmit);
}

// ---- Placeholders: handlers whose work is built with their own subsystems ---------

#define PAIKANVARAAJA(nimi) \
  LRESULT nimi(HWND, WORD, WPARAM, LPARAM) { return 0; }

// CmdLopetus, CmdPikatalletus and CmdAvaaValitalletus are with the shutdown.

// Toolbar and status bar

// CmdTapahtumakielto is with the toolbar, which it rebuilds.

// CmdAloitusvelho is with the start-up dialog.

// CmdPelitikku is with the time events.

// File commands are in tiedostokomennot.cpp.

// CmdOhjelmatietoja is with the About box.


// Bulk search and edit
LRESULT CmdManipulaattori(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "MANIPULAATTORI", ikkuna, DlgManipulaattori, 0);
  return 0;
}

// Tag codes from a text file: 40630 by bib, 40631 by sticker number.
LRESULT CmdTunnisteetTiedostosta(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "%s*.txt", Kansio_Asetuksesta("Excel").c_str());
  if (Kysy_Avattava_Tiedosto(ikkuna, "txt", "Mistä Rudaz txt haetaan", polku, "Text Files\0*.txt\0") != 0) return 0;
  const bool tarroilla = komento == 40631;
  const int maara =
      tarroilla ? Tuo_Tunnisteet_Tarranumeroittain(ikkuna, polku) : Tuo_Tunnisteet_Numeroittain(ikkuna, polku);
  // A missing file has been told already.
  if (maara < 0) return 0;
  char teksti[96];
  if (tarroilla) std::snprintf(teksti, sizeof teksti, "Vaihdettu %d urheilijalla tarranumero tunnistenumeroiksi", maara);
  else std::snprintf(teksti, sizeof teksti, "Vaihdettu %d urheilijalla lähtönumeron perusteella tunnistenumerot", maara);
  MessageBox(ikkuna, teksti, "Tilanne", MB_OK);
  return 0;
}

// Log replay
// The network log has a window of its own; every other command opens a
// device log replay of its kind (one it does not know only lists lines).
LRESULT CmdLokiluku(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  HINSTANCE instanssi = GetModuleHandle(nullptr);
  if (komento == LOKI_VERKKO)
    CreateDialogParam(instanssi, "VERKKOLOKILUKU", ikkuna, DlgVerkkolokiluku, 0);
  else
    CreateDialogParam(instanssi, "LOKILUKU", ikkuna, DlgLokiluku, komento);
  return 1;
}

// CmdVanhatKisat is with the earlier races.

// Timing core and timing screen
// The start-follow list: closes an open one; opens one unless lParam only asks to close.
LRESULT CmdLahdonSeuranta(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (IsWindow(lahdon_seuranta)) {
    DestroyWindow(lahdon_seuranta);
    return 0;
  }
  lahdon_seuranta = nullptr;
  if (lParam != 0) return 0;
  HWND dialogi = CreateDialogParam(GetModuleHandle(nullptr), "STARTIT", ikkuna, DlgStartit, 0);
  if (dialogi != nullptr) ShowWindow(dialogi, SW_SHOW);
  return 0;
}
// The lap-count window works from the last class used; several may be open.
LRESULT CmdKierroslaskenta(HWND ikkuna, WORD, WPARAM, LPARAM) {
  CreateDialogParam(GetModuleHandle(nullptr), "KIERROKSET", ikkuna, DlgKierrokset, viimeisin_sarja);
  return 0;
}
// CmdLahtokelloasetukset and CmdStarttaaLahtokello are with the start clock.
// CmdKanavanTekstivari and CmdKanavanTaustavari are with the [Kanavat] colours.
// The tapping window: closes an open one, else opens it over the main window.
LRESULT CmdNumeronappulat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (IsWindow(taputteluikkuna)) {
    DestroyWindow(taputteluikkuna);
    return 0;
  }
  taputteluikkuna = CreateDialogParam(GetModuleHandle(nullptr), "TAPUTTELUIKKUNA", ikkuna, DlgTaputteluikkuna, 0);
  if (taputteluikkuna != nullptr) {
    ShowWindow(taputteluikkuna, SW_SHOW);
    InvalidateRect(taputteluikkuna, nullptr, TRUE);
  }
  return 0;
}
// CmdRatakierrosseuranta is with the track-lap window.

// Timing devices
LRESULT CmdAikakoodit(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "AIKAKOODIT", ikkuna, DlgAikakoodit, 0);
  return 0;
}

// Transponder and punch-card readers
// CmdTarkistaRastit is with the courses.
// CmdLeimojenTarkistus is with the card unloading window.
// CmdRatasuunnittelu is with the course window.
// CmdKilpailuhistoria is with the control-split history.
// CmdNollaaTunnistintiedot and CmdTunnistimenLaskenta are with the tag numbers from bibs.

// Split times
// Arvontaryhma_Joukkueen_Nimesta is with the split points (splits/valiaikamuutos.cpp).

// Results and printed lists
// CmdSarjakilpailut is with the series dialog.
// CmdKokonaistulokset is with the overall results of heats.

// Classes
// CmdRajaaSarjat is with the class selection dialogs.
// CmdLokiikkunanTyhjays is with the toggled windows.

// Competitors, entries, clubs and relay teams
LRESULT CmdKeraaLisenssinHaltijat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Keraa_Lisenssin_Haltijat(ikkuna);
  return 0;
}
LRESULT CmdPaivitaLisenssitiedosto(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Paivita_Lisenssitiedosto(ikkuna);
  return 0;
}
LRESULT CmdOsuustilanne(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Osuudet(ikkuna);
  return 0;
}
LRESULT CmdJoukkueenKokoonpano(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Joukkueenkokoonpano(ikkuna);
  return 0;
}
LRESULT CmdMallinnettuXml(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Tuo_Mallinnettu_Xml(ikkuna);
  return 0;
}
LRESULT CmdOmatkisat(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Omatkisat(ikkuna);
  return 0;
}
LRESULT CmdKokoonpano(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Kokoonpano(ikkuna);
  return 0;
}
LRESULT CmdTiedostoKokoonpanot(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Tiedosto_Kokoonpanot(ikkuna);
  return 0;
}
LRESULT CmdAakkossarakkeet(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Avaa_Aakkossarakkeet(ikkuna);
  return 0;
}

// Draws, start orders and heats
PAIKANVARAAJA(CmdErienTilanne)
PAIKANVARAAJA(CmdFisArvonta)
PAIKANVARAAJA(CmdZozuvedSprint)
PAIKANVARAAJA(CmdZozuvedFinaali)
PAIKANVARAAJA(CmdZozuvedSarjat)
PAIKANVARAAJA(CmdKivikko)
LRESULT CmdKierrostenNaytto(HWND, WORD, WPARAM, LPARAM lParam) {
  Vaihda_Kierroslaskurien_Ohjaus(lParam != 0);
  return 0;
}
PAIKANVARAAJA(CmdParisprintti)
PAIKANVARAAJA(CmdErajako)
PAIKANVARAAJA(CmdErajatko)
PAIKANVARAAJA(CmdKoontierat)
PAIKANVARAAJA(CmdParisprinttiTilanne)

// Network between timing PCs and the cloud service
PAIKANVARAAJA(CmdXmlTiedosto)
PAIKANVARAAJA(CmdXmlIlmoittautuneet)
PAIKANVARAAJA(CmdImurointiVerkosta)
PAIKANVARAAJA(CmdPilvipalvelu)

// Web, HTML, XML and stream output
PAIKANVARAAJA(CmdHtmlLahtolistat)
PAIKANVARAAJA(CmdExcelParametrit)
PAIKANVARAAJA(CmdRivinParametrit)
PAIKANVARAAJA(CmdCsvHisto)
PAIKANVARAAJA(CmdHtmlrivinParametrit)
PAIKANVARAAJA(CmdHtmlTulokset)
PAIKANVARAAJA(CmdWebscorerLahtolista)
PAIKANVARAAJA(CmdTvLahtolista)
PAIKANVARAAJA(CmdStreamOhjaus)
PAIKANVARAAJA(CmdVaikapalvelu)
PAIKANVARAAJA(CmdSakkopalvelu)
PAIKANVARAAJA(CmdBtsLahtolista)

// Sport-specific scoring
// Avaa_Yhdistetty and CmdYhdistettyLista are with the combined event (sports/yhdistetty.cpp).
// Avaa_Hirvet and Avaa_Hirviarviot are with the moose-skiing dialogs (sports/hirvidialogit.cpp).
// Kirjoita_Hirvitulokset_Html, Avaa_Hirvitulokset and Vaihda_Oikeat_Arviot_Mukaan are with the moose results (publish/hirvitulokset.cpp).
PAIKANVARAAJA(CmdUltra)
PAIKANVARAAJA(CmdHyrox)

// Ski federation link and outputs
// Avaa_Fis_Sprinttikaavio, Avaa_Fispoints, Avaa_Fis_Monitori and Avaa_Ibu_Kansi are with the
// federation menu commands (federation/liittokomennot.cpp).
// Avaa_Shl_Kansi is with the archive XML (federation/shl_kansi.cpp).
// Avaa_Fis_Kansi_Jury and Avaa_Fis_Kansi_Course are with the race information (federation/kisatiedot.cpp).
// Avaa_Fis_Kansi is with the front page (federation/fis_kansi.cpp).
// CmdVantraLaskenta is with the ranking CSV (federation/ranki_csv.cpp).
// Avaa_Ampujat is with the shooting-range windows (sports/ammuntaikkunat.cpp).

// Results boards and video wall
PAIKANVARAAJA(CmdTulostaulunHallinta)
PAIKANVARAAJA(CmdValotaulu)
// CmdTyhjennaKiertolista is with the ring (boards/kiertolista.cpp).
PAIKANVARAAJA(CmdOhjauspoyta)
