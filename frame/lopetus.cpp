#include "frame/lopetus.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "boards/soittolista.h"
#include "boards/videoseinat.h"
#include "devices/kellolaitteet.h"
#include "devices/lif_lukija.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "frame/ajastin.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "racedata/loki.h"
#include "network/pilvi.h"
#include "network/asiakas.h"
#include "network/palvelin.h"
#include "network/verkko.h"
#include "platform/profile.h"
#include "platform/win.h"
#include "publish/ftp_siirto.h"
#include "publish/onlinelistat.h"
#include "racedata/tietokentat.h"
#include "racedata/aloita_alusta.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "racedata/tunnistelista.h"
#include "timing/aikaikkunat.h"
#include "timing/aikalista.h"
#include "timing/seurantaikkunat.h"
#include "timing/seurantanaytto.h"
#include "transponders/tunnisteet.h"

namespace {

// Tool windows that the close shuts through their own toggling commands
// (lParam 3: close only): photo-finish camera, federation live monitor,
// start follow, light-board control, race clock, heat status, pair-sprint
// qualification.
constexpr WORD SULJETTAVAT_TYOKALUT[] = {40425, 40453, 40008, 40216, 40456, 1064, 40577};
constexpr LPARAM VAIN_SULKEMINEN = 3;

bool Kysy(HWND ikkuna, const char* kysymys) {
  return MessageBox(ikkuna, kysymys, "Varmistus", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

// A port opened in this run is still in use (idle or running).
bool Laitteita_Auki() {
  for (const Kellolaite& p : kellolaitteet)
    if (p.tila >= 0) return true;
  return false;
}

// Every question before anything is closed: a No leaves the program as it was.
bool Sulkeminen_Hyvaksytty(HWND ikkuna) {
  if (Aikarivien_Maara() > 0 && !Kysy(ikkuna, KYSYMYS_RUUDUN_AJAT)) return false;
  if (static_cast<std::int32_t>(muutoslaskuri - talletettu_laskuri) > 0 &&
      (!Kysy(ikkuna, KYSYMYS_MUUTOKSET) || !Kysy(ikkuna, KYSYMYS_VARMA)))
    return false;
  if ((kellolaitteet_avattu || laitteet_kaytossa || Laitteita_Auki()) && !Kysy(ikkuna, KYSYMYS_LAITTEET)) return false;
  return true;
}

void Sulje_Ikkunat(HWND ikkuna) {
  if (IsWindow(ratakierrosikkuna)) SendMessage(ratakierrosikkuna, WM_CLOSE, 0, 0);
  // [Journal] status stays as it was: the history window reopens at the next start.
  if (IsWindow(historiaikkuna)) DestroyWindow(historiaikkuna);
  for (WORD komento : SULJETTAVAT_TYOKALUT) SendMessage(ikkuna, WM_COMMAND, komento, VAIN_SULKEMINEN);
  for (int sarja = 1; sarja <= Sarjojen_Maara() && sarja < MaximiSarjat; ++sarja) {
    if (HWND w = Sarjan_Maalitekstiikkuna(sarja); IsWindow(w)) DestroyWindow(w);
    if (HWND w = Sarjan_Maaliikkuna(sarja); IsWindow(w)) DestroyWindow(w);
  }
}

void Sulje_Verkko() {
  if (verkko_alustettu) {
    // Saved while the listener still runs: Listening starts it at the next start.
    Tallenna_Verkkoasetukset(0);
    verkko_alustettu = false;
  } else {
    // No role starts by itself at the next start.
    WritePrivateProfileString("Network", "TagListening", "0", ini_polku);
    WritePrivateProfileString("Network", "Listening", "0", ini_polku);
    WritePrivateProfileString("Network", "Active", "0", ini_polku);
  }
  // Links still retried would connect again after the window is gone: the
  // retries end, and their connect threads with them.
  Lopeta_Uudelleenyhdistys();
  // The receive threads post to the main window: they end before it goes.
  // A socket wait of theirs ends within 10 s, so the bound is not reached
  // but by a fault.
  if (!Pysayta_Verkkokuuntelu(25000)) Kirjoita_Lokiin("Lopetus:", "verkkosäikeet eivät päättyneet");
}

void Kirjaa_Lopetus() {
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%02d.%02d.%04d  kello %02d:%02d:%02d", nyt.wDay, nyt.wMonth, nyt.wYear,
                nyt.wHour, nyt.wMinute, nyt.wSecond);
  Kirjoita_Lokiin("Vantra lopetus:", teksti);
}

// Prompts of a save made while the program is failing: nobody can answer
// them, so they go to the log.
class Lokiin_Vastaaja : public PromptResponder {
 public:
  PromptAnswer Answer(const Prompt& kysymys) override {
    Kirjoita_Lokiin(kysymys.caption.c_str(), kysymys.text.c_str());
    PromptAnswer vastaus;
    vastaus.button = (kysymys.flags & 0xF) == MB_OK ? IDOK : IDNO;
    return vastaus;
  }
};

}  // namespace

void Pysayta_Tyosaikeet() {
  if (sulkemistapahtuma) SetEvent(sulkemistapahtuma);
  // The camera watcher has its own stop event; it is waited for, because it
  // uses the reader's state that ends with the program.
  while (!Pysayta_Maalikameran_Luku(25000)) Kirjoita_Lokiin("Lopetus:", "maalikameran luku ei päättynyt, odotetaan");
  for (int portti = 0; portti < KELLOLAITTEITA; ++portti) {
    const bool lukija = Odota_Lukijan_Loppu(portti, 0) < 0;
    if (!lukija && kellolaitteet[portti].tila < 0) continue;
    // A reader left running would read freed tables: it is waited for until it ends.
    for (int kerta = 0; Pysayta_Portti(portti) < 0; ++kerta)
      if (kerta == 0) Kirjoita_Lokiin("Lopetus:", "lukija ei päättynyt, odotetaan");
  }
}

LRESULT MsgSuljeOhjelma(HWND ikkuna, UINT, WPARAM, LPARAM) {
  if (!Sulkeminen_Hyvaksytty(ikkuna)) return 0;

  if (!asetukset_tallessa) Tallenna_Asetukset();
  Sulje_Ikkunat(ikkuna);
  // The ports' settings are kept for the next start before they are stopped.
  if (kellolaitteet_avattu || laitteet_kaytossa || Laitteita_Auki()) Talleta_Kaikki_Portit(true);
  Pysayta_Tyosaikeet();
  // What the readers handed over before they ended is applied while the
  // race, the network and the outputs are still there.
  Aja_Vastaanottojono();
  Vapauta_Aikarivit(false);
  // The cloud sender is asked to stop and waited for; what it had not sent is dropped.
  Pysayta_Pilvilahetys();
  Tyhjenna_Pilvijono(ikkuna);
  // The online lists' workers end before the session they upload through.
  Pysayta_Onlinelistat();
  Sulje_Ftp_Istunto(ikkuna);

  // A printout still open ends here, so its file or job is complete.
  if (tulostustiedosto) std::fclose(tulostustiedosto);
  tulostustiedosto = nullptr;
  Lopeta_Tulostustyo();
  Tyhjenna_Soittolistat();
  Sulje_Verkko();
  Vapauta_Videoseinat();

  if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
  Kirjaa_Lopetus();
  return 0;
}

// Ctrl+Q and "Lopetus" go through WM_CLOSE, so the close handler's
// questions are asked as when the window is closed.
LRESULT CmdLopetus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  PostMessage(ikkuna, WM_CLOSE, 0, 0);
  return 0;
}

LRESULT MsgIkkunaTuhottu(HWND ikkuna, UINT, WPARAM, LPARAM) {
  RECT paikka{};
  if (GetWindowRect(ikkuna, &paikka)) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, " %d,%d, %d,%d", static_cast<int>(paikka.left), static_cast<int>(paikka.top),
                  static_cast<int>(paikka.right), static_cast<int>(paikka.bottom));
    WritePrivateProfileString("Oletus", "window", teksti, ini_polku);
  }
  WritePrivateProfileString("Naytto", "sukunimiensin", (naytto_optiot & 1) ? "1" : "0", ini_polku);
  Kirjoita_Asetusluku("Naytto", "Jarjestys", kilpailijalistan_jarjestys);
  WritePrivateProfileString("Naytto", "Seuramukana", (naytto_optiot & 2) ? "1" : "0", ini_polku);

  // A window destroyed without its close still has no reader left behind.
  Pysayta_Tyosaikeet();
  // What the readers handed over is applied before the tables go; only what
  // was queued for another window is dropped, its waiters let go.
  Aja_Vastaanottojono();
  Hylkaa_Vastaanottotyot();
  Vapauta_Kisataulut();
  Vapauta_Tunnistelista(3);
  Vapauta_Sarjojen_Vieritystilat();
  Vapauta_Tunnisterekisteri();
  Vapauta_Kenttahakemisto();
  UnregisterHotKey(ikkuna, PIKANAPPAIN_F10);
  UnregisterHotKey(ikkuna, PIKANAPPAIN_F2);
  if (ikkuna == paaikkuna) paaikkuna = nullptr;
  PostQuitMessage(0);
  return 0;
}

LRESULT MsgIstuntoPaattyy(HWND ikkuna, UINT, WPARAM, LPARAM) {
  // A failed save is told by the saver and leaves the changes counted as unsaved.
  if (Tallenna_Palautustalletus(ikkuna) >= 0) valitalletettu_laskuri = muutoslaskuri;
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  return TRUE;
}

LRESULT CmdPikatalletus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The race file itself is not saved: the close still asks about the changes.
  if (Tallenna_Valitalletus(ikkuna) >= 0) valitalletettu_laskuri = muutoslaskuri;
  return 0;
}

LRESULT CmdAvaaValitalletus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (Kisa_Ladattu()) {
    char kysymys[128] = "";
    LoadString(instanssi, 61451, kysymys, sizeof kysymys);
    if (MessageBox(ikkuna, kysymys, "Varmistus", MB_YESNO) != IDYES) return 0;
  }
  const std::string polku = std::string(kansio) + VALITALLETUKSEN_NIMI;
  // The race in memory goes only when the interim save has been read whole.
  Luettu_Kisa kisa;
  const int luettu = Lue_Kisatiedosto(ikkuna, polku.c_str(), kisa);
  if (luettu < 0) return luettu;
  Poista_Kaikki_Kilpailijat(nullptr);
  Siivoa_Aikarivit(true);
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  Paivita_Aikalista(ikkuna);
  const int tulos = Ota_Kisa_Kayttoon(ikkuna, polku.c_str(), kisa);
  if (tulos < 0) MessageBox(ikkuna, polku.c_str(), "Muistin varaamisen ongelmia", MB_OK | MB_ICONSTOP);
  return tulos;
}

namespace {
// Read in the fault handler: lock-free.
std::atomic<unsigned> laitteistovirheen_vahti_s{20};
}  // namespace

// Never 0: alarm(0) would switch the guard off.
void Aseta_Laitteistovirheen_Vahti(unsigned sekunnit) { laitteistovirheen_vahti_s = sekunnit > 0 ? sekunnit : 1; }

void Laitteistovirhe(int signaali) {
  // A save that hangs on a lock the fault left taken must not keep the program alive.
  alarm(laitteistovirheen_vahti_s.load());
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "signal %d", signaali);
  Kirjoita_Lokiin("Exception regocnized at ", teksti);
  static Lokiin_Vastaaja vastaaja;
  SetPromptResponder(&vastaaja);
  if (sarjat == nullptr) return;
  // The fault's own stack is small: the save runs on a thread of its own.
  // Without the window (its title names the race) the race's settings file
  // is not copied along; it stays under the race's own name.
  std::thread talletus([] {
    if (Tallenna_Palautustalletus(nullptr) >= 0) Kirjoita_Lokiin("Palautustalletus:", PALAUTUSTALLETUKSEN_NIMI);
  });
  talletus.join();
}

// Notices of the toolbar (its tooltips by the buttons' commands) and of tree views.
LRESULT MsgIlmoitus(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const auto* otsake = reinterpret_cast<const NMHDR*>(lParam);
  if (!otsake) return DefWindowProc(ikkuna, viesti, wParam, lParam);
  const int koodi = static_cast<int>(otsake->code);
  if (otsake->code == TTN_GETDISPINFO) {
    auto* tieto = reinterpret_cast<NMTTDISPINFO*>(lParam);
    static char vihje[65];
    // A button without a string of its own gets an empty tooltip.
    LoadString(instanssi, static_cast<UINT>(otsake->idFrom), vihje, sizeof vihje);
    tieto->lpszText = vihje;
    return 0;
  }
  if (koodi == -403) {
    MessageBox(ikkuna, "No toolbar bitmap", "getdispinfo", MB_OK);
    return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
  if (otsake->code == TVN_SELCHANGING)
    return reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.lParam == 1 ? 0 : 1;
  if (koodi == -1 || (koodi >= 1 && koodi <= 10)) {
    MessageBox(ikkuna, "Notification", "Known pnmh->code", MB_OK);
    return 1;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}
