// Online lists: the timer starts a slot's worker after a change, the page is
// written and copied over its target, then a command runs or FTP uploads it.
#include "publish/onlinelistat.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/ajastin.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/listaasetukset.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/onlinelista_dialogi.h"
#include "racedata/rivimallit.h"
#include "publish/valiaikaistiedosto.h"
#include "resources/resurssit.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/salasanat.h"
#include "publish/ftp_siirto.h"
#include "support/ftp_palvelin.h"
#include "support/html_tarkistus.h"
#include "support/odotus.h"
#include "support/testikansio.h"

namespace {

// Times of day are in milliseconds from midnight: 10 * 3600 * 1000 = 36000000. Finish times are
// built by adding a result to this start, so a result of 1800000 (30 minutes) finishes at
// 37800000.
constexpr std::uint32_t KLO_10 = 36000000;

// Passes four messages to their handlers and returns the handler's value, so a test that sends
// WM_ONLINELISTA sees whether the start was taken (0) or refused (-1). A worker needs this thread
// to write its pages, so the thread has to pump messages, or be inside a handler that does, for a
// run to move on.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_ONLINELISTA) return MsgOnlineLista(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_ONLINESIVU) return MsgOnlineSivu(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_ONLINEVALO) return MsgOnlineValo(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Files of the folder whose names begin with the text.
std::vector<std::string> Tiedostot(const std::string& kansio, const std::string& alku) {
  std::vector<std::string> nimet;
  int koodi = 0;
  // One name per line makes the output easy to split, and the single quotes keep a folder with
  // spaces as one argument. The exit code is not looked at: the callers care about the names
  // alone.
  const std::string lista = Aja_Komento("ls -1 '" + kansio + "'", &koodi);
  std::size_t a = 0;
  // Takes the text up to each line feed, so the output "VAN1\nx\n" gives "VAN1" and then "x". Text
  // after the last line feed would be dropped, and an empty output gives no names.
  for (std::size_t b; (b = lista.find('\n', a)) != std::string::npos; a = b + 1) {
    const std::string nimi = lista.substr(a, b - a);
    // rfind with start position 0 can match nowhere but at the beginning, which makes it a prefix
    // test: "xxx.htm" passes for "xxx", "axxx.htm" does not.
    if (nimi.rfind(alku, 0) == 0) nimet.push_back(nimi);
  }
  return nimet;
}

// Fixture that gives a test its own window, ini settings and empty temporary folder. The slots,
// the change counter and the page settings are globals of the process, so SetUp saves or clears
// them and TearDown puts them back. A worker thread uses these globals too, and for that reason
// TearDown ends the workers before it touches anything else.
class Onlinelistat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The slots are global and outlive a test, so a handle, a flag or a countdown from an earlier
    // test would otherwise change how this one starts.
    for (Onlinelista& l : onlinelistat) l = Onlinelista{};
    tmp_ = Polku("tmp");
    ASSERT_TRUE(CreateDirectory(tmp_.c_str(), nullptr));
    const char* ennen = std::getenv("TMPDIR");
    tmpdir_ennen_ = ennen ? ennen : "";
    // The flag keeps "not set" apart from "set but empty", which the saved string alone can't
    // tell. The value is copied before setenv runs, because the pointer from getenv may stop being
    // valid once the variable changes.
    oli_tmpdir_ = ennen != nullptr;
    // Temporary pages are created in the folder TMPDIR names. Pointing it at a folder made for
    // this test lets Valiaikaiset() count leftovers without seeing files of other programs.
    setenv("TMPDIR", tmp_.c_str(), 1);
    muutos_ennen_ = muutoslaskuri;
    tilastot_ = Tilastot, sarjatilasto_ = Sarjatilasto, radat_ = TulosRatatiedot, seurakisa_ = Seurakisa;
    kehys_ = HTMLKehys;
    // The tests compare exact rows and headings, so the settings start from zero whatever ran
    // before. The values saved just above go back in TearDown.
    Tilastot = 0, Sarjatilasto = 0, TulosRatatiedot = 0, Seurakisa = 0, HTMLKehys = 0;
    // Entry 0 of sarjat describes the race itself and not a class. Its code and year end up in the
    // constant file name, for example 2025_S_K_H_21.htm when the code is changed to "S/K".
    Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Syyskisa", sizeof sarjat[0].Classname);
    Kopioi_Teksti_Kenttaan(sarjat[0].Class, "SK25", sizeof sarjat[0].Class);
    sarjat[0].Racedate_Year = 2025;
    ikkuna_ = Luo_Testi_Ikkuna("OnlinelistatPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_NE(ikkuna_, nullptr);
    paaikkuna_ennen_ = paaikkuna;
    // The code under test reaches its window through this global. It has to be the same window
    // that the helpers send to and read posted messages from.
    paaikkuna = ikkuna_;
    ASSERT_EQ(Luo_Tilarivi(ikkuna_), 1);
    // The shared layout of three columns: 110 is the place, 99 the name and 105 the result. The
    // headings are empty, so tests about headings write a layout of their own or delete this one.
    Malli("Online_HTML", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"});
  }
  // The order matters: release waiting scripts, stop the workers, deliver what is queued, and then
  // clear the slots and destroy the window. Clearing a slot while its worker runs would pull the
  // data from under the thread.
  void TearDown() override {
    // No worker may outlive the test: each is asked to stop and waited for.
    Vapauta();
    for (int s = 0; s < ONLINELISTOJA; ++s) {
      Onlinelista& l = onlinelistat[s];
      if (l.saie == nullptr) continue;
      l.keskeyta = true;
      // Odota pumps messages while it waits. A plain wait could hang here, because a worker that
      // still has a page to write waits for this very thread.
      EXPECT_TRUE(Odota(s)) << s;
      CloseHandle(l.saie);
      l.saie = nullptr;
    }
    // Messages that a worker left in the queue are delivered now, while the slots and the window
    // they refer to still exist.
    pftest::Pump();
    for (Onlinelista& l : onlinelistat) l = Onlinelista{};
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    pftest::Pump();
    tilarivi = nullptr;
    Vapauta_Merkkivalot();
    paaikkuna = paaikkuna_ennen_;
    // A variable that was not set before has to be removed, not set to an empty string: programs
    // may treat the two differently.
    if (oli_tmpdir_)
      setenv("TMPDIR", tmpdir_ennen_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    muutoslaskuri = muutos_ennen_;
    Tilastot = tilastot_, Sarjatilasto = sarjatilasto_, TulosRatatiedot = radat_, Seurakisa = seurakisa_;
    HTMLKehys = kehys_;
    // With three nulls the call names no section or key. In the Windows API this is the form that
    // flushes the cached ini file, here done before the base class tears down the test's folder.
    WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
    Kisatesti::TearDown();
  }

  // Columns are numbered from 1, so the first one becomes Field_1. Keys beyond the given list are
  // left alone: writing two columns over a layout of three would keep the old Field_3. A failed
  // ASSERT returns from this helper and not from the test that called it.
  void Malli(const char* osio, const std::vector<std::string>& sarakkeet) {
    for (std::size_t i = 0; i < sarakkeet.size(); ++i) {
      const std::string avain = "Field_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString(osio, avain.c_str(), sarakkeet[i].c_str(), ini_polku));
    }
  }
  // Slots are counted from 0 in the code and from 1 in the ini file: slot 0 is read from the
  // section ONLINE_1.
  void Aseta(int lista, const char* avain, const std::string& arvo) {
    const std::string osio = "ONLINE_" + std::to_string(lista + 1);
    ASSERT_TRUE(WritePrivateProfileString(osio.c_str(), avain, arvo.c_str(), ini_polku));
  }

  // Makes a class ranked by result and returns its index in sarjat, or -1 on failure. A valid
  // index is above 0 because entry 0 belongs to the race. The flag is added with |= so that
  // whatever Tee_Testisarja set stays in place.
  int Luokka(const char* koodi, const char* nimi) {
    const int s = Tee_Testisarja(koodi);
    EXPECT_GT(s, 0);
    if (s <= 0) return -1;
    Kopioi_Teksti_Kenttaan(sarjat[s].Classname, nimi, sizeof sarjat[s].Classname);
    sarjat[s].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[s].BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    sarjat[s].Distance = 10000;
    return s;
  }
  // A competitor who started at 10:00 with the result (ms, 0 = still out there).
  int Uusi(int sarja, int numero, const char* nimi, std::int32_t tulos, int sija = 0) {
    // Returns the competitor's position in the table, counted from 0, or -1 if the entry could not
    // be added. Callers may use that position to change the record later.
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kilpailija* p = Kilpailija_Paikassa(k);
    Kopioi_Teksti_Kenttaan(p->Clubname, "Kalevan Kisa", sizeof p->Clubname);
    p->Starttime = KLO_10;
    // Without a result the finish time keeps the value the new entry came with, and Totaltime
    // becomes 0. With 1800000 the finish is 36000000 + 1800000 = 37800000, so start, finish and
    // result agree.
    if (tulos > 0) p->Finishtime = KLO_10 + static_cast<std::uint32_t>(tulos);
    p->Totaltime = tulos;
    // The place is stored as given and not worked out here, so the caller must hand in places that
    // fit the results.
    p->Rank = static_cast<std::int16_t>(sija);
    // The class's own count of entries is raised by hand to match the table: the five calls made
    // for H21 in Kaksi_Luokkaa raise it by 5.
    ++sarjat[sarja].Athletes;
    return k;
  }
  // H21 with 2 results and 3 still out, D21 with 1 result and none out.
  void Kaksi_Luokkaa() {
    h21_ = Luokka("H21", "Miehet");
    d21_ = Luokka("D21", "Naiset");
    Uusi(h21_, 1, "Aalto Antti", 1800000, 1);
    Uusi(h21_, 2, "Berg Bertil", 1900000, 2);
    // These get the bibs 3, 4 and 5 and follow the two finished runners, so position 2 of the
    // table is "Matkalla 0". Tests give that competitor a result and rely on this order to see the
    // pending count fall from 3 to 2.
    for (int i = 0; i < 3; ++i) Uusi(h21_, 3 + i, ("Matkalla " + std::to_string(i)).c_str(), 0);
    Uusi(d21_, 11, "Dahl Doris", 2000000, 1);
  }

  // H21 and D21 into one file, slot 1 armed as start-up arms it.
  Onlinelista& Viritetty_Kahdella_Luokalla(const char* tiedosto, int vali) {
    Kaksi_Luokkaa();
    Aseta(0, "CLASSES", "H21;D21");
    Aseta(0, "File", Polku(tiedosto));
    Onlinelista& l = onlinelistat[0];
    l.aktiivinen = true;
    l.vali = vali;
    // The countdown starts from the full interval: with vali 2 the first tick posts nothing and
    // the second one posts the start.
    l.laskuri = vali;
    // The change count of the last run. -1 is neither of the values the tests set (7 and 3), so
    // the first time the countdown runs out counts as a change.
    l.viimeisin_laskuri = -1;
    return l;
  }

  // A shell script that appends its arguments (each between '|') to loki.txt;
  // with odota it first writes "alku" and waits for the file "vapauta".
  std::string Skripti(bool odota = false) {
    const std::string polku = Polku(odota ? "odota.sh" : "kirjaa.sh");
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    std::fprintf(f, "#!/bin/sh\n");
    // The wait is bounded: 600 rounds of 0.05 seconds is about 30 seconds, after which the script
    // goes on by itself. A test that fails before it releases the script therefore still ends.
    if (odota)
      std::fprintf(f,
                   "echo alku >> '%s'\ni=0\nwhile [ ! -e '%s' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n",
                   Polku("loki.txt").c_str(), Polku("vapauta").c_str());
    // "$@" in quotes keeps an argument with spaces whole. The arguments "a b" and "c" are logged
    // as "|a b|c|", so the bars show exactly where one argument ended and the next began.
    std::fprintf(f, "for a in \"$@\"; do printf '|%%s' \"$a\" >> '%s'; done\necho '|' >> '%s'\n",
                 Polku("loki.txt").c_str(), Polku("loki.txt").c_str());
    std::fclose(f);
    // The script is started directly by its path, not handed to a shell, so the file needs the
    // execute permission as well as its #! line.
    chmod(polku.c_str(), 0755);
    return polku;
  }
  // The release lasts: the file is not removed during the test, so a waiting script that starts
  // later finds it and goes straight on. Tests that run the command twice count on this. TearDown
  // calls it as well, to free a script that a failed test left waiting.
  void Vapauta() {
    std::FILE* f = std::fopen(Polku("vapauta").c_str(), "wb");
    if (f) std::fclose(f);
  }
  std::vector<std::string> Loki() { return Jaa_Riveiksi_Lf(Lue_Tiedosto(Polku("loki.txt"))); }
  static std::vector<std::string> Jaa_Riveiksi_Lf(const std::string& teksti) {
    std::vector<std::string> rivit;
    std::size_t a = 0;
    // A line counts once its line feed has been written, so a line that the script is still
    // writing is not returned. That makes it usable for polling the log while the command runs.
    for (std::size_t b; (b = teksti.find('\n', a)) != std::string::npos; a = b + 1) rivit.push_back(teksti.substr(a, b - a));
    return rivit;
  }

  // Pumps messages until the slot's worker has ended (generous bound).
  bool Odota(int s) {
    // The handle is read again on every check and is not closed here. A slot without a worker
    // counts as ended at once. The result is false if the worker is still running after 30
    // seconds.
    const bool paattyi = Odota_Ehtoa(
        [s] {
          HANDLE h = onlinelistat[s].saie;
          return h == nullptr || WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
        },
        30000);
    // The worker can end with messages still waiting in the queue. Delivering them now means that
    // boxes, lamps and status texts are in place when the caller checks them.
    if (paattyi) pftest::Pump();
    return paattyi;
  }
  // Runs the slot once as the timer's message would, to its end.
  LRESULT Aja(int s) {
    // SendMessage runs the handler on this thread and comes back as soon as the worker has been
    // started or the start refused. The page itself is made while Odota pumps. The value returned
    // is the handler's, not the outcome of the run.
    const LRESULT r = SendMessage(ikkuna_, WM_ONLINELISTA, static_cast<WPARAM>(s), 0);
    EXPECT_TRUE(Odota(s));
    return r;
  }
  // Calls the timer handler directly, so one call stands for one second and an interval of 2 takes
  // two calls and no real time.
  void Tikki() { EXPECT_EQ(MsgSekuntiajastin(ikkuna_, WM_TIMER, SEKUNTIAJASTIN, 0), 0); }
  int Postitetut_Listat() {
    int n = 0;
    MSG m;
    // The filter takes start messages alone and leaves others in the queue. Each one is counted
    // and then dispatched, so this helper also starts the worker. A result of 0 means that the
    // timer posted nothing.
    while (PeekMessage(&m, ikkuna_, WM_ONLINELISTA, WM_ONLINELISTA, PM_REMOVE)) {
      ++n;
      DispatchMessage(&m);
    }
    return n;
  }
  // The page as 8-bit text, its checker report clean.
  std::string Sivu(const std::string& nimi) {
    const std::string polku = Polku(nimi);
    const std::string raportti = Tarkista_Html_Sivu(polku);
    // An empty report is passed over. Otherwise its first nine characters must be "errors: 0", and
    // the whole report is printed when they are not.
    if (!raportti.empty()) {
      EXPECT_EQ(raportti.substr(0, 9), "errors: 0") << raportti;
    }
    return Lue_Html_Sivu_8bit(polku);
  }
  // Temporary pages have names beginning with VAN, so an empty list after a run shows that the run
  // deleted its temporary file.
  std::vector<std::string> Valiaikaiset() { return Tiedostot(tmp_, "VAN"); }

  // Answers message boxes in place of a person: answers are queued beforehand, and the boxes
  // opened are collected in shown. Tests that expect no box check that shown is empty.
  pftest::ScriptedResponder vastaaja_;
  HWND ikkuna_ = nullptr;
  HWND paaikkuna_ennen_ = nullptr;
  std::string tmp_;
  std::string tmpdir_ennen_;
  bool oli_tmpdir_ = false;
  std::uint32_t muutos_ennen_ = 0;
  unsigned char tilastot_ = 0, sarjatilasto_ = 0, radat_ = 0, seurakisa_ = 0, kehys_ = 0;
  // The class indices are filled in by Kaksi_Luokkaa and stay -1 in tests that don't call it.
  int h21_ = -1, d21_ = -1;
};

// Occurrences of the text in the page.
int Maara(const std::string& sivu, const std::string& teksti) {
  int n = 0;
  // The search goes on from one character after the last hit, so overlapping hits count too: "aa"
  // occurs twice in "aaa".
  for (std::size_t i = sivu.find(teksti); i != std::string::npos; i = sivu.find(teksti, i + 1)) ++n;
  return n;
}

// "hh:mm:ss" in the status line.
const std::regex KELLO_H21("Välituloste [0-9]{2}:[0-9]{2}:[0-9]{2} Sarja on kesken, puuttuu 3<br>\r\n");

// Follows one slot through the timer: a first run after two ticks, silence while the change
// counter stands still, and another run once the counter moves. Posting and running are checked
// separately, since Postitetut_Listat dispatches the start and Odota then waits for the worker.
TEST_F(Onlinelistat, AjastinAjaaMuutoksenJalkeenJaKopioiSivunKohteeseen) {
  Onlinelista& l = Viritetty_Kahdella_Luokalla("tulokset.htm", 2);
  muutoslaskuri = 7;
  Tikki();
  EXPECT_EQ(Postitetut_Listat(), 0);
  Tikki();
  ASSERT_EQ(Postitetut_Listat(), 1);
  ASSERT_TRUE(Odota(0));
  EXPECT_FALSE(l.kaynnissa);
  // The phase a slot holds when its worker has ended, also after a run that was cancelled. While
  // the command runs the phase is 700, as the warning box in a later test shows.
  EXPECT_EQ(static_cast<int>(l.vaihe), 900);
  std::string sivu = Sivu("tulokset.htm");
  EXPECT_NE(sivu.find("Aalto Antti"), std::string::npos);
  EXPECT_NE(sivu.find("Dahl Doris"), std::string::npos);
  // One file: pending 3 over both classes.
  EXPECT_NE(sivu.find("Sarja on kesken, puuttuu 3<br>"), std::string::npos);
  EXPECT_LT(sivu.find("Aalto Antti"), sivu.find("Dahl Doris"));
  EXPECT_TRUE(Valiaikaiset().empty());

  // No change: the countdown runs out and nothing is posted.
  std::remove(Polku("tulokset.htm").c_str());
  // Six ticks are three full intervals of 2 seconds. The change counter is still 7, so the
  // countdown running out isn't enough to post a start. The page was removed first so that a new
  // one would be noticed.
  for (int i = 0; i < 6; ++i) Tikki();
  EXPECT_EQ(Postitetut_Listat(), 0);
  pftest::Pump();
  EXPECT_FALSE(FileReadable(Polku("tulokset.htm").c_str()));

  // A new result regenerates the page within the interval.
  Kilpailija_Paikassa(2)->Totaltime = 1700000;
  // The result and the finish time are set together so that they agree: 36000000 + 1700000. The
  // new time beats 1800000, which is why the place becomes 1.
  Kilpailija_Paikassa(2)->Finishtime = KLO_10 + 1700000;
  Kilpailija_Paikassa(2)->Rank = 1;
  // The timer looks at this counter and not at the competitors, so whoever changes race data has
  // to raise it for the page to be made again.
  ++muutoslaskuri;
  Tikki();
  Tikki();
  ASSERT_EQ(Postitetut_Listat(), 1);
  ASSERT_TRUE(Odota(0));
  sivu = Sivu("tulokset.htm");
  EXPECT_NE(sivu.find("Sarja on kesken, puuttuu 2<br>"), std::string::npos);
}

// With $SARJA$ in the file name a run writes one file per class, and the command is run after each
// of them. Both calls get the same arguments, so the log must hold two equal lines.
TEST_F(Onlinelistat, SarjaMerkkiKirjoittaaTiedostonLuokkaaKohdenJaAjaaKomennonKummallekin) {
  Kaksi_Luokkaa();
  const std::string skripti = Skripti();
  const std::string ansa = Polku("ansa");
  Aseta(0, "CLASSES", "H21;D21");
  Aseta(0, "File", Polku("sivu_$SARJA$.htm"));
  // Quotes and a semicolon stay inside the argument: no shell reads them.
  Aseta(0, "COMMAND", "\"" + skripti + "\" \"a b;touch " + ansa + "\" '$(x)' c\\\"d");
  EXPECT_EQ(Aja(0), 0);
  const std::string h = Sivu("sivu_H21.htm");
  const std::string d = Sivu("sivu_D21.htm");
  // H21 has three runners still out, so its page shows a clock time and "puuttuu 3". D21 has none
  // out and its page says that the list is ready. The clock is matched by pattern because it
  // changes with every run.
  EXPECT_TRUE(std::regex_search(h, KELLO_H21)) << h;
  EXPECT_NE(h.find("Aalto Antti"), std::string::npos);
  EXPECT_EQ(h.find("Dahl Doris"), std::string::npos);
  EXPECT_NE(d.find("Dahl Doris"), std::string::npos);
  EXPECT_TRUE(std::regex_search(d, std::regex("Tuloste on valmis [0-9]{2}:[0-9]{2}:[0-9]{2}<br>\r\n"))) << d;
  // The command line has four parts after the script. The double quotes go and keep the semicolon
  // inside the first argument, the single quotes are ordinary characters and stay, and \" turns
  // into a plain quote: c\"d is received as c"d.
  const std::string rivi = "|a b;touch " + ansa + "|'$(x)'|c\"d|";
  EXPECT_EQ(Loki(), (std::vector<std::string>{rivi, rivi}));
  // Had a shell read the line, the part after the semicolon would have run touch and created this
  // file.
  EXPECT_FALSE(FileReadable(ansa.c_str()));
  EXPECT_TRUE(Valiaikaiset().empty());
  EXPECT_FALSE(onlinelistat[0].kaynnissa);
}

// A class code may hold characters that can't be in a file name. The slash becomes an underscore,
// so "H/21" gives sivu_H_21.htm and doesn't point into a folder called sivu_H.
TEST_F(Onlinelistat, LuokkakoodiJaVakionimiKelpaavatTiedostonimeksi) {
  const int s = Luokka("H/21", "Miehet");
  Uusi(s, 1, "Aalto Antti", 1800000, 1);
  Aseta(0, "CLASSES", "H/21");
  Aseta(0, "File", Polku("sivu_$SARJA$.htm"));
  Aja(0);
  EXPECT_TRUE(FileReadable(Polku("sivu_H_21.htm").c_str()));
  // The constant name is made in the folder of File.
  onlinelistat[1].jatkuva = true;
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, "S/K", sizeof sarjat[0].Class);
  Aseta(1, "CLASSES", "H/21");
  Aseta(1, "File", Polku("x.htm"));
  Aja(1);
  // The constant name joins the year, the race code and the class code with underscores: 2025, S/K
  // and H/21 give 2025_S_K_H_21.htm. From File just the folder is used here, and "x.htm" plays no
  // part in the name.
  EXPECT_TRUE(FileReadable(Polku("2025_S_K_H_21.htm").c_str()));
}

// One case of the HEAD test: whether both runners have finished, the value of ALWAYS, whether the
// text of the HEAD file is expected on the page, and the status text the page must hold.
struct Paatapaus {
  bool valmis;
  const char* aina;
  bool paa_mukana;
  const char* tila;
};

class Onlinelistan_Paa : public Onlinelistat, public ::testing::WithParamInterface<Paatapaus> {};

// Checks when the HEAD file is copied to the page. The file holds one meta line with a word found
// nowhere else in the test data, so searching for that word tells whether it was copied.
TEST_P(Onlinelistan_Paa, HeadVainKeskeneraiselleEllei_Always) {
  const Paatapaus& t = GetParam();
  const int s = Luokka("H21", "Miehet");
  Uusi(s, 1, "Aalto Antti", 1800000, 1);
  // In an unfinished case the second runner has neither a result nor a place, which leaves exactly
  // one pending: "puuttuu 1".
  Uusi(s, 2, "Berg Bertil", t.valmis ? 1900000 : 0, t.valmis ? 2 : 0);
  std::FILE* f = std::fopen(Polku("paa.txt").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<meta name='online-head' content='x'>\r\n", f);
  std::fclose(f);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aseta(0, "HEAD", Polku("paa.txt"));
  Aseta(0, "ALWAYS", t.aina);
  Aja(0);
  const std::string sivu = Sivu("sivu.htm");
  EXPECT_EQ(sivu.find("online-head") != std::string::npos, t.paa_mukana) << sivu;
  EXPECT_NE(sivu.find(t.tila), std::string::npos) << sivu;
}

// While the class is unfinished the head text is there even with ALWAYS 0. Once the class is
// ready, ALWAYS decides: 0 leaves the text out and 1 keeps it.
INSTANTIATE_TEST_SUITE_P(Tapaukset, Onlinelistan_Paa,
                         ::testing::Values(Paatapaus{false, "0", true, "Sarja on kesken, puuttuu 1<br>"},
                                           Paatapaus{true, "0", false, "Tuloste on valmis "},
                                           Paatapaus{true, "1", true, "Tuloste on valmis "}));

// Codes that match no class are skipped without a box as long as at least one is known. The
// classes appear in the order of the CLASSES setting, so D21 comes first although H21 was created
// first.
TEST_F(Onlinelistat, TuntemattomatKooditJatetaanPoisJaJarjestysSailyy) {
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", "XX;D21;YY;H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aja(0);
  const std::string sivu = Sivu("sivu.htm");
  ASSERT_NE(sivu.find("Dahl Doris"), std::string::npos);
  EXPECT_LT(sivu.find("Dahl Doris"), sivu.find("Aalto Antti"));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// One faulty setting: the class list, the file name, and the text and style that the resulting box
// must have.
struct Virhetapaus {
  const char* luokat;
  const char* tiedosto;
  const char* teksti;
  UINT tyyli;
};

class Onlinelistan_Virheet : public Onlinelistat, public ::testing::WithParamInterface<Virhetapaus> {};

// A run with an unusable setting shows exactly one box, turns lamp 22 red, frees the slot and
// leaves no temporary file. The box is shown while Odota pumps messages, so it is on record when
// Aja returns.
TEST_P(Onlinelistan_Virheet, IlmoitusNaytetaanPaaikkunanKauttaJaValoPunainen) {
  const Virhetapaus& t = GetParam();
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", t.luokat);
  Aseta(0, "File", t.tiedosto);
  Aja(0);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, t.teksti);
  EXPECT_EQ(vastaaja_.shown[0].caption, "ONLINE");
  EXPECT_EQ(vastaaja_.shown[0].flags, t.tyyli);
  EXPECT_EQ(Anna_Merkkivalo(22), VALO_PUNAINEN);
  EXPECT_FALSE(onlinelistat[0].kaynnissa);
  EXPECT_TRUE(Valiaikaiset().empty());
}

// An empty class list and a list of unknown codes give different texts, and the first also carries
// the information icon. The third case has a known class, so the refusal comes from the file name
// "x".
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Onlinelistan_Virheet,
    ::testing::Values(Virhetapaus{"", "sivu.htm", "Tulostettavia sarjoja ei ole määritetty", MB_OK | MB_ICONINFORMATION},
                      Virhetapaus{"XX;YY", "sivu.htm", "Tulostettavia sarjoja ei kisassa ole", MB_OK},
                      Virhetapaus{"H21", "x", "Tiedostonimi/polku väärin", MB_OK}));

// A value longer than a path can be is refused whole: cut short it would
// name another file or run another command.
TEST_F(Onlinelistat, LiianPitkaPolkuTorjutaanEikaKatkaista) {
  Kaksi_Luokkaa();
  // The name alone is 304 characters, before the folder is added. The x's also make a shortened
  // name easy to find in the folder.
  const std::string pitka = Polku(std::string(300, 'x') + ".htm");
  const char* avaimet[] = {"File", "HEAD", "body", "COMMAND"};
  for (const char* avain : avaimet) {
    SCOPED_TRACE(avain);
    Aseta(0, "CLASSES", "H21");
    // The four settings are emptied first so that one long value at a time is tested. File then
    // gets a usable path, and the line that sets avain may replace it again when File itself is
    // the one on trial.
    for (const char* muu : avaimet) Aseta(0, muu, "");
    Aseta(0, "File", Polku("sivu.htm"));
    Aseta(0, "ALWAYS", "1");
    Aseta(0, avain, std::string(avain) == "COMMAND" ? "touch " + pitka : pitka);
    vastaaja_.shown.clear();
    Aja(0);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Tiedostonimi/polku väärin");
    // The page isn't written even when File is fine and another setting is too long. The settings
    // are therefore refused before the target is touched, not at the moment the long one is
    // needed.
    EXPECT_FALSE(FileReadable(Polku("sivu.htm").c_str()));
    // A value cut to fit would have left a file with a name of x's here, either as the page or
    // through the touch command.
    EXPECT_TRUE(Tiedostot(Kansio(), "xxx").empty());
    EXPECT_TRUE(Valiaikaiset().empty());
  }
}

// A slot without any layout of its own publishes with the built-in one: a
// new race needs no settings typed by hand. Its use is logged once.
TEST_F(Onlinelistat, IlmanSarakkeitaSivuTehdaanSisaisellaMallillaJaSeKirjataan) {
  Kaksi_Luokkaa();
  // A null key removes the whole section. Both the shared layout and the slot's own have to go,
  // because either of them would keep the built-in layout from being used.
  WritePrivateProfileString("Online_HTML", nullptr, nullptr, ini_polku);
  WritePrivateProfileString("Online_HTML_1", nullptr, nullptr, ini_polku);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aja(0);
  // The text after << is evaluated just when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(vastaaja_.shown.empty()) << vastaaja_.shown.front().text;
  const std::string sivu = Sivu("sivu.htm");
  std::vector<std::string> otsikot;
  const std::regex solu("<th[^>]*>([^<]*)</th>");
  // Collects the text of the heading cells in page order, which shows both which columns were used
  // and how they were arranged.
  for (std::sregex_iterator i(sivu.begin(), sivu.end(), solu), loppu; i != loppu; ++i) otsikot.push_back((*i)[1]);
  EXPECT_EQ(otsikot, (std::vector<std::string>{"Sija", "Nimi", "Seura", "Aika", "Ero"})) << sivu;
  EXPECT_NE(sivu.find("Aalto Antti"), std::string::npos);
  EXPECT_TRUE(Valiaikaiset().empty());
  const std::string rivi = "  Online list #1, no columns in [Online_HTML_1], the built-in layout used\r\n";
  // The log is searched for the complete line with its indent and line end, and it has to occur
  // exactly once. After the second run below the count must still be 1.
  EXPECT_EQ(Maara(Lue_Tiedosto(Polku("Vantra.log")), rivi), 1) << Lue_Tiedosto(Polku("Vantra.log"));

  // The next run logs nothing more; a layout of its own is used once set.
  ++muutoslaskuri;
  Aja(0);
  EXPECT_EQ(Maara(Lue_Tiedosto(Polku("Vantra.log")), rivi), 1);
  Malli("Online_HTML_1", {"99;0;L\"Kilpailija\"__"});
  ++muutoslaskuri;
  Aja(0);
  EXPECT_NE(Sivu("sivu.htm").find(">Kilpailija</th>"), std::string::npos);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// With no competitors in the race the start is accepted with 0, but no thread is made. The value 0
// therefore doesn't prove that a worker exists, and callers have to look at the slot's handle.
TEST_F(Onlinelistat, KisaIlmanKilpailijoitaEiKaynnistaMitaan) {
  const int s = Luokka("H21", "Miehet");
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  EXPECT_EQ(onlinelistat[0].saie, nullptr);
  pftest::Pump();
  EXPECT_FALSE(FileReadable(Polku("sivu.htm").c_str()));
  // A slot beyond the table is ignored.
  Uusi(s, 1, "Aalto Antti", 0);
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 6, 0), 0);
}

// Holds a run inside its first command and sends new starts to the same slot. Such a start opens a
// warning and returns -1. Retry leaves the run alone, while Cancel asks it to stop at the next
// step and doesn't kill it, so the file and the command in progress are finished.
TEST_F(Onlinelistat, KeskenOlevaAjoVaroittaaJaPeruutusPysayttaaSenSiististi) {
  Kaksi_Luokkaa();
  Skripti();
  const std::string odota = Skripti(true);
  Aseta(0, "CLASSES", "H21;D21");
  Aseta(0, "File", Polku("sivu_$SARJA$.htm"));
  Aseta(0, "COMMAND", "\"" + odota + "\" x");
  Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  // The handle is kept to tell later whether the slot still has the same worker or a new one.
  HANDLE ensimmainen = l.saie;
  ASSERT_NE(ensimmainen, nullptr);
  // The command of the first file is running.
  Odota_Ehtoa([this] { return !Loki().empty(); }, 20000);
  // One line in the log proves that the command has begun and is waiting for its release. The run
  // can't move past this point until Vapauta is called.
  ASSERT_EQ(Loki(), std::vector<std::string>{"alku"});
  EXPECT_TRUE(l.kaynnissa);

  // Retry: nothing more, no second worker.
  vastaaja_.Queue(IDRETRY);
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Edellinen seuranta on kesken (Peruuta/Cancel=katkaise se)");
  // The title counts slots from 1 and tells the phase. 700 is the phase in which the command runs.
  EXPECT_EQ(vastaaja_.shown[0].caption, "OnLine seuranta 1 on vaiheessa 700.");
  EXPECT_EQ(vastaaja_.shown[0].flags, static_cast<UINT>(MB_RETRYCANCEL));
  EXPECT_EQ(l.saie, ensimmainen);
  EXPECT_FALSE(l.keskeyta);

  // Cancel: the worker ends after its command, before the second class.
  vastaaja_.Queue(IDCANCEL);
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), -1);
  EXPECT_EQ(l.saie, ensimmainen);
  // While it still runs a new start is refused again.
  vastaaja_.Queue(IDRETRY);
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), -1);
  Vapauta();
  ASSERT_TRUE(Odota(0));
  EXPECT_FALSE(l.kaynnissa);
  EXPECT_EQ(static_cast<int>(l.vaihe), 900);
  // The page of H21 was in place before its command began, so the stop doesn't undo it. D21 was
  // still to come, and its page is not made.
  EXPECT_TRUE(FileReadable(Polku("sivu_H21.htm").c_str()));
  EXPECT_FALSE(FileReadable(Polku("sivu_D21.htm").c_str()));
  EXPECT_EQ(Loki(), (std::vector<std::string>{"alku", "|x|"}));
  EXPECT_TRUE(Valiaikaiset().empty());

  // The next start reaps the ended thread and runs in full.
  EXPECT_EQ(Aja(0), 0);
  EXPECT_NE(l.saie, ensimmainen);
  EXPECT_TRUE(FileReadable(Polku("sivu_D21.htm").c_str()));
  // Two lines are left from the cancelled run. The full run adds two for each class, "alku" and
  // "|x|", so 2 + 2 * 2 = 6. The release file is still there, so these commands don't wait.
  EXPECT_EQ(Loki().size(), 6u);
}

// At shutdown a running worker is asked to stop and waited for: it ends after
// the step it is in, and the next class's page is never written.
TEST_F(Onlinelistat, SulkeminenPysayttaaTyontekijanJaOdottaaSita) {
  Kaksi_Luokkaa();
  const std::string odota = Skripti(true);
  Aseta(0, "CLASSES", "H21;D21");
  Aseta(0, "File", Polku("sivu_$SARJA$.htm"));
  Aseta(0, "COMMAND", "\"" + odota + "\" x");
  Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  ASSERT_NE(l.saie, nullptr);
  Odota_Ehtoa([this] { return !Loki().empty(); }, 20000);
  ASSERT_EQ(Loki(), std::vector<std::string>{"alku"});
  // The command ends only once the stop has been asked.
  std::thread vapauttaja([&] {
    // Pysayta_Onlinelistat blocks this thread until the worker has ended, so the flag has to be
    // watched from another one. Releasing the script before the flag is set would let the run go
    // on to D21 and break the checks below.
    Odota_Ehtoa([&l] { return static_cast<bool>(l.keskeyta); }, 30000, [] {});
    Vapauta();
  });
  Pysayta_Onlinelistat();
  // The helper thread uses the slot and the fixture by reference, so it must have ended before the
  // test returns.
  vapauttaja.join();
  // The stop also closes the handle and clears it, which is why TearDown finds no worker to wait
  // for in this slot.
  EXPECT_EQ(l.saie, nullptr);
  EXPECT_FALSE(l.kaynnissa);
  EXPECT_TRUE(FileReadable(Polku("sivu_H21.htm").c_str()));
  EXPECT_FALSE(FileReadable(Polku("sivu_D21.htm").c_str()));
  EXPECT_EQ(Loki(), (std::vector<std::string>{"alku", "|x|"}));
  EXPECT_TRUE(Valiaikaiset().empty());
}

// Runs the hook inside the first box (as the box's own message loop would
// deliver the timer's next start), then answers as the script says.
class Vastaaja_Laatikon_Aikana : public pftest::ScriptedResponder {
 public:
  // Set by the test and run once, at the first box. Later boxes are answered from the queue alone.
  std::function<void()> laatikossa;
  PromptAnswer Answer(const Prompt& kysymys) override {
    if (laatikossa) {
      // The hook is moved out and cleared before it is called. If the hook itself causes a box,
      // Answer runs again inside it, and with the hook still set that would go on without end.
      auto koukku = std::move(laatikossa);
      laatikossa = nullptr;
      koukku();
    }
    return ScriptedResponder::Answer(kysymys);
  }
};

// While the warning is open its message loop can deliver the timer's next start. The test plays
// this out from inside the box and checks that warnings don't pile up on each other.
TEST_F(Onlinelistat, VaroituksenAikanaUusiKaynnistysEiVaroitaUudelleen) {
  Kaksi_Luokkaa();
  const std::string odota = Skripti(true);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aseta(0, "COMMAND", "\"" + odota + "\" x");
  Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  HANDLE ensimmainen = l.saie;
  ASSERT_NE(ensimmainen, nullptr);
  Odota_Ehtoa([this] { return !Loki().empty(); }, 20000);
  ASSERT_EQ(Loki(), std::vector<std::string>{"alku"});

  // From here on the boxes go to this responder and not to the fixture's, so the test reads the
  // list of the local one.
  Vastaaja_Laatikon_Aikana vastaaja;
  // Starts at 0, so the -1 expected below can come from nothing but the inner send.
  LRESULT sisempi = 0;
  vastaaja.laatikossa = [&] { sisempi = SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0); };
  vastaaja.Queue(IDRETRY);
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), -1);
  // The start delivered while the box is open is refused without a second box.
  EXPECT_EQ(sisempi, -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "OnLine seuranta 1 on vaiheessa 700.");
  EXPECT_EQ(l.saie, ensimmainen);
  Vapauta();
  ASSERT_TRUE(Odota(0));
  EXPECT_FALSE(l.keskeyta);
}

// The answer to the warning comes late: the run it was about has ended and another one has begun
// in the same slot. The stop flag belongs to the slot, so the code has to see that the worker has
// changed before it acts on Cancel.
TEST_F(Onlinelistat, PeruutusEiPysaytaLaatikonAikanaAlkanuttaAjoa) {
  Kaksi_Luokkaa();
  const std::string odota = Skripti(true);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aseta(0, "COMMAND", "\"" + odota + "\" x");
  Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  ASSERT_NE(l.saie, nullptr);
  Odota_Ehtoa([this] { return !Loki().empty(); }, 20000);
  ASSERT_EQ(Loki(), std::vector<std::string>{"alku"});

  // While the warning is open the run ends and the timer's next start runs;
  // the operator's Cancel was about the ended run, not the new one.
  Vastaaja_Laatikon_Aikana vastaaja;
  // A value that the handler isn't expected to return, so the check for 0 also proves that the
  // hook ran.
  LRESULT sisempi = -5;
  vastaaja.laatikossa = [&] {
    Vapauta();
    // A plain wait is enough here. The one page of this run is already written, and what is left
    // is the command that Vapauta has just released.
    EXPECT_EQ(WaitForSingleObject(l.saie, 30000), WAIT_OBJECT_0);
    sisempi = SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0);
  };
  vastaaja.Queue(IDCANCEL);
  // The outer start is still refused with -1, since the slot is busy again with the run that the
  // hook started.
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), -1);
  EXPECT_EQ(sisempi, 0);
  EXPECT_FALSE(l.keskeyta);
  ASSERT_TRUE(Odota(0));
  // Both runs ran their command to the end.
  EXPECT_EQ(Loki(), (std::vector<std::string>{"alku", "|x|", "alku", "|x|"}));
  EXPECT_TRUE(Valiaikaiset().empty());
}

TEST_F(Onlinelistat, BodyTiedostoKopioidaanListojenJalkeen) {
  Kaksi_Luokkaa();
  std::FILE* f = std::fopen(Polku("runko.txt").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<p class='runko'>Seuraavat tulokset klo 12</p>\r\n", f);
  std::fclose(f);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  // The dialog writes BODY, the worker reads body: the same key.
  Aseta(0, "BODY", Polku("runko.txt"));
  Aja(0);
  const std::string sivu = Sivu("sivu.htm");
  const std::size_t runko = sivu.find("<p class='runko'>Seuraavat tulokset klo 12</p>");
  ASSERT_NE(runko, std::string::npos) << sivu;
  // The text of the body file has to come after the result list, not merely somewhere on the page.
  EXPECT_LT(sivu.find("Aalto Antti"), runko);
}

// A page whose temporary file could not take it whole (here a file-size
// limit, as a full disk would) is neither copied over the target nor sent:
// the last good page stays, the run stops with the close logged.
TEST_F(Onlinelistat, KeskenJaanyttaSivuaEiKopioidaKohteeseen) {
  Kaksi_Luokkaa();
  std::string runko;
  // At least 64 KB of text, twice the limit set below, so the page can't fit whatever the list
  // itself takes. The numbered rows let the last check find a row from inside the text.
  for (int i = 0; runko.size() < 64 * 1024; ++i) runko += "<p class='runko'>Rivi " + std::to_string(i) + "</p>\r\n";
  std::FILE* f = std::fopen(Polku("runko.txt").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(runko.c_str(), f);
  std::fclose(f);
  f = std::fopen(Polku("sivu.htm").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("vanha hyva sivu", f);
  std::fclose(f);
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aseta(0, "body", Polku("runko.txt"));
  {
    // Files of this process take at most 32 KB while the page is written.
    struct Kokoraja {
      rlimit ennen{};
      void (*signaali)(int) = SIG_DFL;
      Kokoraja() {
        getrlimit(RLIMIT_FSIZE, &ennen);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored the write fails with an error, as it would on a full disk, and the code under
        // test can handle it.
        signaali = std::signal(SIGXFSZ, SIG_IGN);
        rlimit raja = ennen;
        // The soft limit alone is lowered. A process may raise that back up to the hard limit,
        // which the destructor depends on.
        raja.rlim_cur = 32 * 1024;
        setrlimit(RLIMIT_FSIZE, &raja);
      }
      ~Kokoraja() {
        // The limit goes back before the signal, so there is no moment when a large write could
        // meet the small limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &ennen);
        std::signal(SIGXFSZ, signaali);
      }
    } raja;
    Aja(0);
  }
  const std::string kohde = Lue_Tiedosto(Polku("sivu.htm"));
  // The comparison is made by hand so that a failure prints the size and not a page of tens of
  // kilobytes.
  EXPECT_TRUE(kohde == "vanha hyva sivu") << kohde.size() << " bytes in the target";
  // The failed write is reported when the temporary file is closed, and one line is logged. No box
  // is opened: the red lamp is the sign the operator gets.
  EXPECT_EQ(Maara(Lue_Tiedosto(Polku("Vantra.log")), "  Online list #1, CloseHandle error\r\n"), 1)
      << Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_EQ(Anna_Merkkivalo(22), VALO_PUNAINEN);
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_TRUE(Valiaikaiset().empty());

  // Room again: the next run replaces the page.
  ++muutoslaskuri;
  Aja(0);
  // A row from the body text proves that the page was replaced, since the old target held no rows
  // at all.
  EXPECT_NE(Sivu("sivu.htm").find("Rivi 10</p>"), std::string::npos);
}

// An online page is one file copied to one target: the frames setting of the
// exported pages does not split it into files left in the temporary folder.
TEST_F(Onlinelistat, KehysasetusEiJaaSivuaTiedostoiksi) {
  // Puts the setting back also when a failed ASSERT leaves the test early.
  struct Palautus {
    unsigned char ennen = HTMLKehys;
    ~Palautus() { HTMLKehys = ennen; }
  } palautus;
  HTMLKehys = 1;
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aja(0);
  // The run has to work around the setting without leaving it changed, because the exported pages
  // use the same global.
  EXPECT_EQ(HTMLKehys, 1);
  const std::string sivu = Sivu("sivu.htm");
  EXPECT_NE(sivu.find("Aalto Antti"), std::string::npos) << sivu;
  EXPECT_NE(sivu.find("<table"), std::string::npos);
  EXPECT_EQ(sivu.find("<frameset"), std::string::npos);
  std::vector<std::string> jaaneet;
  // Lists everything in the temporary folder and not just the VAN names, since the files of a page
  // split into frames could be called something else.
  for (const auto& e : std::filesystem::directory_iterator(tmp_)) jaaneet.push_back(e.path().filename().string());
  EXPECT_TRUE(jaaneet.empty()) << jaaneet.front();
}

TEST_F(Onlinelistat, ErittelysarakeAntaaLuokilleOmatTaulukot) {
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", "H21;D21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aja(0);
  std::string sivu = Sivu("sivu.htm");
  // Two classes in one file share one table and one row of headings as long as the layout has no
  // column of field 211.
  EXPECT_EQ(Maara(sivu, "<table"), 1) << sivu;
  EXPECT_EQ(Maara(sivu, "<tr class='SARJA'><th"), 1) << sivu;
  // A column of field 211 gives each class a table of its own; the headings
  // still come once unless the layout asks for them per class.
  Malli("Online_HTML", {"110;0;R\"\"__", "99;0;L\"\"__", "211;0;R\"\"__"});
  ++muutoslaskuri;
  Aja(0);
  sivu = Sivu("sivu.htm");
  EXPECT_EQ(Maara(sivu, "<table"), 2) << sivu;
  EXPECT_EQ(Maara(sivu, "<tr class='SARJA'><th"), 1) << sivu;
}

// A start that arrives while a run is waiting for this thread must not simply wait in turn, as
// neither side would move. The handler lets the pages be written while it waits, so the first run
// ends, no warning opens and a second run begins.
TEST_F(Onlinelistat, VaroitusOdottaessaKirjoittaaTyontekijanSivutEikaVaroita) {
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", "H21;D21");
  Aseta(0, "File", Polku("sivu_$SARJA$.htm"));
  Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  HANDLE ensimmainen = l.saie;
  ASSERT_NE(ensimmainen, nullptr);
  // No message loop runs here: the worker waits for this thread to write its
  // pages, and the next start's wait must write them instead of warning.
  EXPECT_EQ(SendMessage(ikkuna_, WM_ONLINELISTA, 0, 0), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
  // A different handle shows that the first worker had ended and been replaced before the call
  // came back.
  EXPECT_NE(l.saie, ensimmainen);
  EXPECT_TRUE(FileReadable(Polku("sivu_H21.htm").c_str()));
  EXPECT_TRUE(FileReadable(Polku("sivu_D21.htm").c_str()));
  ASSERT_TRUE(Odota(0));
}

// A COMMAND of two characters must not disturb the run: the page is still made and no error box
// opens.
TEST_F(Onlinelistat, KaksiMerkkiaPitkaKomentoEiAjaMitaan) {
  Kaksi_Luokkaa();
  Aseta(0, "CLASSES", "H21");
  Aseta(0, "File", Polku("sivu.htm"));
  Aseta(0, "COMMAND", "ls");
  Aja(0);
  EXPECT_TRUE(FileReadable(Polku("sivu.htm").c_str()));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// ---- Relay standings ------------------------------------------------------------

class Onlinelistan_Viesti : public Onlinelistat {
 protected:
  // Builds a relay class and one class per leg, tied together by RelayGroup 1. Leg classes are
  // kept in osuus_ by their number, so osuus_[1] is the first leg and index 0 is not filled. The
  // array has room for four legs.
  void Tee_Viesti(int osuuksia) {
    viesti_ = Tee_Testisarja("VIESTI");
    ASSERT_GE(viesti_, 1);
    Sarja& v = sarjat[viesti_];
    Kopioi_Teksti_Kenttaan(v.Classname, "Viesti", sizeof v.Classname);
    v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    v.LiputC |= SARJA_C_VIESTIN_SARJA;
    v.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    v.Legs = static_cast<std::uint8_t>(osuuksia);
    v.RelayGroup = 1;
    for (int n = 1; n <= osuuksia; ++n) {
      const std::string koodi = "OS" + std::to_string(n);
      osuus_[n] = Tee_Testisarja(koodi.c_str(), 100 * n);
      ASSERT_GE(osuus_[n], 1);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      o.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      o.Legnumber = static_cast<std::uint8_t>(n);
      o.RelayGroup = 1;
      o.Distance = 5000;
    }
  }
  // A team and its runners; a result of 0 leaves the leg without a result.
  int Joukkue(std::uint16_t tunnus, int numero, const char* nimi, const std::vector<std::int32_t>& ajat) {
    // The team gets an entry of its own with Legno 0, and the runners get one in the class of
    // their leg. The shared TeamID is what joins them. Tee_Viesti must have made at least as many
    // legs as there are times.
    const int t = Lisaa_Kilpailija(viesti_, numero, nimi, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    ++sarjat[viesti_].Athletes;
    Kilpailija& k = *kilpailijat[t];
    Kopioi_Teksti_Kenttaan(k.Clubname, nimi, sizeof k.Clubname);
    k.TeamID = tunnus;
    k.Legno = 0;
    k.Starttime = KLO_10;
    for (std::size_t i = 0; i < ajat.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // A runner's bib comes from the team's: team 3 on leg 2 gets 3 * 10 + 2 = 32.
      const int o = Lisaa_Kilpailija(osuus_[n], numero * 10 + n, (std::string(nimi) + " " + std::to_string(n)).c_str(), 0);
      EXPECT_GE(o, 0);
      if (o < 0) return -1;
      ++sarjat[osuus_[n]].Athletes;
      Kilpailija& j = *kilpailijat[o];
      j.TeamID = tunnus;
      j.Legno = static_cast<std::uint8_t>(n);
      // Every runner has the common start time, so a result is the team's time from the start to
      // the end of that leg. The list {600000, 1200000} means 10 minutes after leg 1 and 20
      // minutes after leg 2.
      j.Starttime = KLO_10;
      j.Totaltime = ajat[i];
      if (ajat[i] > 0) j.Finishtime = KLO_10 + static_cast<std::uint32_t>(ajat[i]);
    }
    return t;
  }
  int viesti_ = 0;
  int osuus_[5] = {};
};

// Only the team rows of a relay block's standings (not the class heading),
// in page order, without the cells' alignment styles.
std::vector<std::string> Tilannerivit(const std::string& sivu) {
  static const std::regex tyyli(" style='text-align:[a-z]+;'");
  std::vector<std::string> rivit;
  // A row has to open with a class attribute, must not be the heading class SARJA and must hold a
  // data cell. The alignment styles are then cut out, so that "<td style='text-align:right;'>" can
  // be compared as "<td>".
  for (const std::string& r : Jaa_Riveiksi(sivu))
    if (r.rfind("<tr class='", 0) == 0 && r.rfind("<tr class='SARJA'>", 0) != 0 && r.find("<td") != std::string::npos)
      rivit.push_back(std::regex_replace(r, tyyli, ""));
  return rivit;
}

// Two teams share the first place and the next one is third: 600000, 600000 and 610000 give the
// places 1, 1 and 3. The row class goes with the place and not with the row, so these three rows
// are all PARITON.
TEST_F(Onlinelistan_Viesti, TilanneEnsimmaisenOsuudenJalkeenJaetuinSijoin) {
  Tee_Viesti(2);
  Joukkue(1, 1, "Alfa", {600000, 0});
  Joukkue(2, 2, "Beta", {600000, 0});
  Joukkue(3, 3, "Gamma", {610000, 0});
  Joukkue(4, 4, "Delta", {0, 0});
  Malli("Osuustilanne", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"});
  Aseta(0, "CLASSES", "VIESTI");
  Aseta(0, "File", Polku("viesti.htm"));
  Aseta(0, "RELAY", "1,2");
  // With this set, teams without a time are listed as well. Delta gets its row at the end thanks
  // to it.
  onlinelistat[0].keskeneraiset = true;
  // A global that the fixture doesn't restore, so the test saves it and puts it back right after
  // the run. The mark '>' prints tenths: 600000 ms becomes 10.00,0.
  const char tarkkuus = Maali_Tulostustarkkuus;
  Maali_Tulostustarkkuus = '>';  // tenths
  Aja(0);
  Maali_Tulostustarkkuus = tarkkuus;
  const std::string sivu = Sivu("viesti.htm");
  // Leg 2 has no results yet: only the standings after leg 1.
  EXPECT_NE(sivu.find("1. osuuden jälkeen"), std::string::npos) << sivu;
  EXPECT_EQ(sivu.find("2. osuuden jälkeen"), std::string::npos);
  // A team without a time has no place: its status text (none) and no time.
  EXPECT_EQ(Tilannerivit(sivu), (std::vector<std::string>{
                                    "<tr class='PARITON'><td>1.</td><td>Alfa</td><td>10.00,0</td></tr>",
                                    "<tr class='PARITON'><td>1.</td><td>Beta</td><td>10.00,0</td></tr>",
                                    "<tr class='PARITON'><td>3.</td><td>Gamma</td><td>10.10,0</td></tr>",
                                    "<tr class='EIT'><td> - </td><td>Delta</td><td> </td></tr>",
                                }));
}

// Relay standings without their layout take the built-in seven columns.
TEST_F(Onlinelistan_Viesti, IlmanOsuustilanteenMalliaSisainenMalli) {
  Tee_Viesti(2);
  Joukkue(1, 1, "Alfa", {600000, 0});
  WritePrivateProfileString("Osuustilanne", nullptr, nullptr, ini_polku);
  Aseta(0, "CLASSES", "VIESTI");
  Aseta(0, "File", Polku("viesti.htm"));
  Aseta(0, "RELAY", "1");
  Aja(0);
  EXPECT_TRUE(vastaaja_.shown.empty()) << vastaaja_.shown.front().text;
  const std::string sivu = Sivu("viesti.htm");
  std::vector<std::string> otsikot;
  const std::regex solu("<th[^>]*>([^<]*)</th>");
  for (std::sregex_iterator i(sivu.begin(), sivu.end(), solu), loppu; i != loppu; ++i) otsikot.push_back((*i)[1]);
  // The built-in layout of the standings has seven headings, and "Sija" is among them twice: once
  // at the start of the row and once after the leg time.
  EXPECT_EQ(otsikot, (std::vector<std::string>{"Sija", "Joukkue", "Aika", "Ero", "Viejä", "Osuusaika", "Sija"}))
      << sivu;
  EXPECT_EQ(Maara(Lue_Tiedosto(Polku("Vantra.log")),
                  "  Online list #1, no columns in [Osuustilanne], the built-in layout used\r\n"),
            1);
}

// Team names are race data: escaped, and a name that fills its whole field
// is read to the field's end, not past it into the club.
TEST_F(Onlinelistan_Viesti, JoukkueenNimiSuojattunaJaKentanMittaisena) {
  Tee_Viesti(2);
  Joukkue(1, 1, "Alfa", {600000, 0});
  Joukkue(2, 2, "D&<x>", {0, 0});
  const int taysi = Joukkue(3, 3, "Taysi", {0, 0});
  ASSERT_GE(taysi, 0);
  Kilpailija& k = *kilpailijat[taysi];
  // Fills the whole field and leaves no room for the ending zero. Whoever reads the name has to
  // stop at the size of the field.
  std::memset(k.Name, 'N', sizeof k.Name);
  // The club is given a known text, so that reading past the name would show up in the cell.
  Kopioi_Teksti_Kenttaan(k.Clubname, "Seura", sizeof k.Clubname);
  Malli("Osuustilanne", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"});
  Aseta(0, "CLASSES", "VIESTI");
  Aseta(0, "File", Polku("viesti.htm"));
  Aseta(0, "RELAY", "1");
  onlinelistat[0].keskeneraiset = true;
  Aja(0);
  const std::vector<std::string> rivit = Tilannerivit(Sivu("viesti.htm"));
  ASSERT_EQ(rivit.size(), 3u);
  // The special characters of HTML are written as entities: & becomes &amp; and the angle brackets
  // &lt; and &gt;. Left as they are, they would be read as markup.
  EXPECT_EQ(rivit[1], "<tr class='EIT'><td> - </td><td>D&amp;&lt;x&gt;</td><td> </td></tr>");
  EXPECT_EQ(rivit[2], "<tr class='EIT'><td> - </td><td>" + std::string(sizeof k.Name, 'N') + "</td><td> </td></tr>");
}


// The standings after a leg rank teams by their time at the end of that leg. Beta was fastest on
// leg 1 but has no time for leg 2, so it has no place and comes last. 1200000 ms prints as 20.00,0
// and 1300000 ms as 21.40,0.
TEST_F(Onlinelistan_Viesti, OsuuttaVailleJoukkueEiSaaSijaaOsuudenJalkeen) {
  Tee_Viesti(2);
  // Finish times from the start: the team's time after the leg.
  Joukkue(1, 1, "Alfa", {600000, 1200000});
  Joukkue(2, 2, "Beta", {590000, 0});  // still on leg 2, fastest on leg 1
  Joukkue(3, 3, "Gamma", {610000, 1300000});
  Malli("Osuustilanne", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"});
  Aseta(0, "CLASSES", "VIESTI");
  Aseta(0, "File", Polku("viesti.htm"));
  Aseta(0, "RELAY", "2");
  onlinelistat[0].keskeneraiset = true;
  const char tarkkuus = Maali_Tulostustarkkuus;
  Maali_Tulostustarkkuus = '>';
  Aja(0);
  Maali_Tulostustarkkuus = tarkkuus;
  const std::string sivu = Sivu("viesti.htm");
  EXPECT_NE(sivu.find("2. osuuden jälkeen"), std::string::npos) << sivu;
  EXPECT_EQ(Tilannerivit(sivu), (std::vector<std::string>{
                                    "<tr class='PARITON'><td>1.</td><td>Alfa</td><td>20.00,0</td></tr>",
                                    "<tr class='PARILLINEN'><td>2.</td><td>Gamma</td><td>21.40,0</td></tr>",
                                    "<tr class='EIT'><td> - </td><td>Beta</td><td> </td></tr>",
                                }));
}

// Two teams with the best times carry flags on their team entry. They are listed after the
// competing teams in spite of their 8.20,0 and 8.30,0. Ulko still gets a running number, 3, while
// Kesk shows LPD in place of one.
TEST_F(Onlinelistan_Viesti, UlkopuolinenJaHylattyJoukkueKilpailevienJalkeen) {
  Tee_Viesti(1);
  const int ulko = Joukkue(1, 1, "Ulko", {500000});
  const int kesk = Joukkue(2, 2, "Kesk", {510000});
  Joukkue(3, 3, "Alfa", {600000});
  Joukkue(4, 4, "Beta", {610000});
  ASSERT_GE(ulko, 0);
  ASSERT_GE(kesk, 0);
  kilpailijat[ulko]->Flags |= TILA_ULKOPUOLINEN;
  // Out of the results with no named status: never ahead of the running teams.
  kilpailijat[kesk]->Flags |= TILA_EI_LOPPUTULOSTA | TILA_LAP;
  Malli("Osuustilanne", {"110;0;R\"\"__", "99;0;L\"\"__", "105;0;R\"\"__"});
  Aseta(0, "CLASSES", "VIESTI");
  Aseta(0, "File", Polku("viesti.htm"));
  Aseta(0, "RELAY", "1");
  const char tarkkuus = Maali_Tulostustarkkuus;
  Maali_Tulostustarkkuus = '>';
  Aja(0);
  Maali_Tulostustarkkuus = tarkkuus;
  EXPECT_EQ(Tilannerivit(Sivu("viesti.htm")), (std::vector<std::string>{
                                                  "<tr class='PARITON'><td>1.</td><td>Alfa</td><td>10.00,0</td></tr>",
                                                  "<tr class='PARILLINEN'><td>2.</td><td>Beta</td><td>10.10,0</td></tr>",
                                                  "<tr class='ULK'><td>3.</td><td>Ulko</td><td>8.20,0</td></tr>",
                                                  "<tr class='LPD'><td>LPD</td><td>Kesk</td><td>8.30,0</td></tr>",
                                              }));
}

// ---- Process start and temporary files --------------------------------------------

TEST_F(Onlinelistat, KomentoriviJaetaanIlmanKuorta) {
  // Spaces outside double quotes separate the arguments, and two in a row don't make an empty one.
  // Single quotes and semicolons are ordinary characters, so 'g h' splits into 'g and h'.
  EXPECT_EQ(SplitCommandLine("a \"b c\" d\\\"e ;f  'g h'"),
            (std::vector<std::string>{"a", "b c", "d\"e", ";f", "'g", "h'"}));
  // Backslashes: literal unless before a quote, where they pair up.
  EXPECT_EQ(SplitCommandLine("a\\b \"c d\\\\\" e\\\\\\\"f \\\\"),
            (std::vector<std::string>{"a\\b", "c d\\", "e\\\"f", "\\\\"}));
  EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST_F(Onlinelistat, KaynnistaOhjelmaOdottaenTaiKahvanKanssa) {
  const std::string skripti = Skripti();
  // With the last argument 1 the call waits for the program to end and gives no handle back, so
  // the log can be read at once. With 0 it returns a handle that the caller waits on and closes.
  EXPECT_EQ(Kaynnista_Ohjelma(("\"" + skripti + "\" yksi").c_str(), 0, 1), nullptr);
  EXPECT_EQ(Loki(), std::vector<std::string>{"|yksi|"});
  HANDLE h = Kaynnista_Ohjelma("/bin/sh -c \"exit 3\"", 0, 0);
  ASSERT_NE(h, nullptr);
  // Two different values mean that there is no handle: nullptr after a waited run and
  // INVALID_HANDLE_VALUE when the program could not be started. Both are ruled out before the
  // wait.
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0);
  DWORD koodi = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &koodi));
  EXPECT_EQ(koodi, 3u);
  CloseHandle(h);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Onlinelistat, OhjelmaAlkaaSignaalienOletuksin) {
  // The program ignores SIGPIPE; a started command must not inherit that.
  struct Palauta {
    // signal returns the earlier handler, which is kept here and put back by the destructor even
    // if an ASSERT ends the test.
    void (*aiempi)(int) = std::signal(SIGPIPE, SIG_IGN);
    ~Palauta() { std::signal(SIGPIPE, aiempi); }
  } palauta;
  // The shell sends SIGPIPE to itself. If it had inherited the ignored state it would live on and
  // end with 7, so the exit code tells the two cases apart.
  HANDLE h = Kaynnista_Ohjelma("/bin/sh -c \"kill -PIPE $$; exit 7\"", 0, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(WaitForSingleObject(h, 30000), WAIT_OBJECT_0);
  DWORD koodi = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &koodi));
  // A program ended by a signal reports 128 plus the signal's number.
  EXPECT_EQ(koodi, 128u + SIGPIPE);
  CloseHandle(h);
}

TEST_F(Onlinelistat, KaynnistysVirheNaytetaanOtsikollaCreateProcessFailed) {
  EXPECT_EQ(Kaynnista_Ohjelma(Polku("ei_ole.sh").c_str(), 0, 1), INVALID_HANDLE_VALUE);
  pftest::Pump();
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "CreateProcess failed");
  // The text explains the system's error and may vary between systems, so it is just required not
  // to be empty. The title is fixed and is compared in full.
  EXPECT_FALSE(vastaaja_.shown[0].text.empty());
}

// A temporary file is made in the folder of TMPDIR, under a name that begins with VAN, and starts
// with the three bytes of the UTF-8 byte order mark. The first file still exists when the second
// is made, so the names must differ.
TEST_F(Onlinelistat, ValiaikaistiedostoJarjestelmanKansiossaTavujarjestysmerkein) {
  char polku[MAX_PATH + 1];
  const int t = Luo_Valiaikaistiedosto(polku);
  ASSERT_GE(t, 0);
  Sulje_Tulostiedosto(t, nullptr);
  const std::string nimi = polku;
  EXPECT_EQ(nimi.rfind(tmp_ + "/VAN", 0), 0u) << nimi;
  EXPECT_EQ(Lue_Tiedosto(nimi), "\xEF\xBB\xBF");
  char toinen[MAX_PATH + 1];
  const int t2 = Luo_Valiaikaistiedosto(toinen);
  ASSERT_GE(t2, 0);
  Sulje_Tulostiedosto(t2, nullptr);
  EXPECT_NE(nimi, std::string(toinen));
  DeleteFile(polku);
  DeleteFile(toinen);
}

// ---- FTP upload -------------------------------------------------------------------

TEST_F(Onlinelistat, SivuLadataanPaikalliselleFtpPalvelimelleSamanaKuinPaikallinen) {
  // A server run for this test on the local machine. Its own log is added to the failure messages,
  // since the reason for a failed upload is often seen there.
  Ftp_Palvelin palvelin;
  ASSERT_TRUE(palvelin.Kaynnissa()) << palvelin.Loki();
  constexpr const char* OSIO = "ftp_siirto_127.0.0.1";
  WritePrivateProfileString(OSIO, "Palvelin", "127.0.0.1", ini_polku);
  WritePrivateProfileString(OSIO, "User", palvelin.Kayttaja(), ini_polku);
  WritePrivateProfileString(OSIO, "Portti", std::to_string(palvelin.Portti()).c_str(), ini_polku);
  WritePrivateProfileString(OSIO, "Kansio", "tulokset", ini_polku);
  ASSERT_EQ(Tallenna_Salasana_Asetuksiin(OSIO, palvelin.Salasana()), 0);
  // The profile is read from the ini file into ftp_profiili, so the keys and the password have to
  // be stored before this call.
  ASSERT_EQ(Lue_Ftp_Profiili("127.0.0.1"), 1);
  // Closed also when an assertion ends the test early: later tests must not upload.
  struct Istunto {
    ~Istunto() {
      Sulje_Ftp_Istunto(nullptr);
      ftp_profiili.kirjautunut = 0;
      ftp_profiili.portti = -1;
    }
  } istunto;
  // Marks the profile as logged in, which makes the run upload its page. The guard above clears
  // the mark again.
  ftp_profiili.kirjautunut = 1;

  Onlinelista& l = Viritetty_Kahdella_Luokalla("online.htm", 1);
  muutoslaskuri = 3;
  Tikki();
  ASSERT_EQ(Postitetut_Listat(), 1);
  ASSERT_TRUE(Odota(0));
  EXPECT_FALSE(l.kaynnissa);
  EXPECT_EQ(static_cast<int>(l.vaihe), 900);
  const std::string paikallinen = Lue_Tiedosto(Polku("online.htm"));
  ASSERT_FALSE(paikallinen.empty());
  // The upload goes to the folder given by Kansio and keeps the file name of the local page. The
  // two files are compared byte for byte.
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/online.htm"), paikallinen) << palvelin.Loki();
  EXPECT_EQ(Anna_Merkkivalo(22), VALO_VIHREA);
  EXPECT_TRUE(vastaaja_.shown.empty());

  // A change is uploaded again; the file there follows.
  Kilpailija_Paikassa(2)->Totaltime = 1700000;
  ++muutoslaskuri;
  Tikki();
  ASSERT_EQ(Postitetut_Listat(), 1);
  ASSERT_TRUE(Odota(0));
  const std::string toinen = Lue_Tiedosto(Polku("online.htm"));
  // Makes sure that the page did change. If it hadn't, the comparison below would also pass with
  // the copy from the first upload.
  EXPECT_NE(toinen, paikallinen);
  EXPECT_EQ(Lue_Tiedosto(palvelin.Juuri() + "/tulokset/online.htm"), toinen);
}

// The layout of an online list set from the settings dialog's layout button:
// the layout dialog opens on the slot's section, starts from the built-in
// layout when the slot has none, and what it saves is what the next page shows.
class Onlinelistan_Muoto : public Onlinelistat {
 protected:
  void SetUp() override {
    // The base fixture comes first: it provides the ini file and the window that the lines below
    // use.
    Onlinelistat::SetUp();
    Rekisteroi_Resurssit();
    online_valinta = 0;
    WritePrivateProfileString("Online_HTML", nullptr, nullptr, ini_polku);
    WritePrivateProfileString("Online_HTML_1", nullptr, nullptr, ini_polku);
    Kaksi_Luokkaa();
    Aseta(0, "CLASSES", "H21");
    Aseta(0, "File", Polku("sivu.htm"));
  }
  void TearDown() override {
    // Dialog scripts hold references to the locals of a test. One that was left registered could
    // run in a later test, when those locals are gone.
    pftest::ClearDialogScripts();
    online_valinta = 0;
    Onlinelistat::TearDown();
  }

  // The settings dialog of slot 1, its layout button pressed, the script run
  // inside the layout dialog; the settings dialog is then closed unchanged.
  void Muodon_Maaritys(std::function<void(HWND)> skripti) {
    bool ajettu = false;
    // The dialogs are nested, so the script of the inner one is registered from inside the outer
    // one, before the button that opens it is pressed. Both scripts run within CmdOnLine, and that
    // keeps the references to ajettu and skripti valid.
    pftest::OnDialog("ON_LINE", [&](HWND d) {
      pftest::OnDialog("HTMLRIVIN_PARAMETRIT", [&](HWND m) {
        ajettu = true;
        skripti(m);
      });
      pftest::Click(d, ONL_MUOTO);
      pftest::Click(d, IDOK);
    });
    CmdOnLine(ikkuna_, 0, 0, 0);
    // The checks live inside the script. Without this one a test would pass even if the layout
    // dialog had never opened.
    EXPECT_TRUE(ajettu);
  }
  static std::vector<std::string> Rivit(HWND d, int lista) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[160] = "";
      // LB_GETTEXT is given no buffer size, so a row has to fit in the 160 bytes together with its
      // ending zero.
      SendDlgItemMessage(d, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  static void Valitse(HWND d, int lista, int rivi) {
    // Selecting a row by message sends no notification to the dialog in the Windows API. The
    // buttons pressed afterwards read the selection from the list itself.
    SendDlgItemMessage(d, lista, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  }
  static std::string Ini(const char* osio, const char* avain) {
    char arvo[512];
    // The default text tells a key that doesn't exist from one that is there but empty.
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  static std::string Teksti(HWND d, int id) {
    char t[600] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  std::vector<std::string> Sivun_Otsikot() {
    const std::string sivu = Sivu("sivu.htm");
    std::vector<std::string> otsikot;
    const std::regex solu("<th[^>]*>([^<]*)</th>");
    for (std::sregex_iterator i(sivu.begin(), sivu.end(), solu), loppu; i != loppu; ++i) otsikot.push_back((*i)[1]);
    return otsikot;
  }
};

// A row in the list is the description of the field, a colon and the heading of the column.
const std::vector<std::string> sisaisen_mallin_rivit = {"Sijoitus: Sija", "Kilpailijan nimi: Nimi",
                                                        "Seuran nimi: Seura", "Kilpailijan tulos: Aika",
                                                        "Ero voittajaan: Ero"};

// Starts from a slot without a layout, removes the club column and saves. Then the ini file, the
// next page and the reopened dialog all have to show the four columns that are left.
TEST_F(Onlinelistan_Muoto, IlmanSarakkeitaSisainenMalliJaPoistoTallentuuSivulle) {
  Muodon_Maaritys([&](HWND d) {
    char otsikko[128] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(69) Live-tulosrivin sarakemääritykset  nr 1");
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET), sisaisen_mallin_rivit);
    EXPECT_EQ(SendDlgItemMessage(d, HRP_SARAKKEET, LB_GETCURSEL, 0, 0), 2);
    // Saving is possible after a change and not before. The button is checked again below, after a
    // column has been removed.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HRP_TALLETA)));
    EXPECT_EQ(Teksti(d, HRP_OTSIKKORIVI), "<Sija><Nimi><Seura><Tulos><Ero>");
    // The sample line is the first competitor's.
    EXPECT_EQ(Teksti(d, HRP_MALLIRIVI), "<><Aalto Antti><Kalevan Kisa><30:00.0><>");
    Valitse(d, HRP_SARAKKEET, 2);
    pftest::Click(d, HRP_POISTA);
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET), (std::vector<std::string>{"Sijoitus: Sija", "Kilpailijan nimi: Nimi",
                                                                 "Kilpailijan tulos: Aika", "Ero voittajaan: Ero"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, HRP_TALLETA)));
    // The answer is queued before OK is pressed, because the question about unsaved changes opens
    // during that click.
    vastaaja_.Queue(IDYES);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(vastaaja_.Texts(), std::vector<std::string>{"Haluatko tallettaa muuttuneet tiedot?"});
  // A saved column holds the field number, the width, the alignment letter with the heading in
  // quotes, and more settings after that. The description after the tab is there for a person
  // reading the file.
  EXPECT_EQ(Ini("Online_HTML_1", "Field_1"), "110;0;M\"Sija\"__000;0;'';0;0\t// Sijoitus");
  EXPECT_EQ(Ini("Online_HTML_1", "Field_2"), "99;0;L\"Nimi\"__000;0;'';0;0\t// Kilpailijan nimi");
  EXPECT_EQ(Ini("Online_HTML_1", "Field_3"), "105;0;R\"Aika\"_x000;0;'';0;0\t// Kilpailijan tulos");
  EXPECT_EQ(Ini("Online_HTML_1", "Field_4"), "200;0;R\"Ero\"__000;0;'';0;0\t// Ero voittajaan");
  // The columns are numbered again without a gap: the result moves up from 4 to 3, and no fifth
  // key is left behind. The shared section stays untouched, as the layout belongs to the slot.
  EXPECT_EQ(Ini("Online_HTML_1", "Field_5"), "<puuttuu>");
  EXPECT_EQ(Ini("Online_HTML", "Field_1"), "<puuttuu>");

  vastaaja_.shown.clear();
  Aja(0);
  EXPECT_EQ(Sivun_Otsikot(), (std::vector<std::string>{"Sija", "Nimi", "Aika", "Ero"}));
  EXPECT_NE(Sivu("sivu.htm").find("Aalto Antti"), std::string::npos);
  EXPECT_EQ(Sivu("sivu.htm").find("Kalevan Kisa"), std::string::npos);
  EXPECT_TRUE(vastaaja_.shown.empty());

  // Opened again, the saved columns are what it shows.
  Muodon_Maaritys([&](HWND d) {
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET), (std::vector<std::string>{"Sijoitus: Sija", "Kilpailijan nimi: Nimi",
                                                                 "Kilpailijan tulos: Aika", "Ero voittajaan: Ero"}));
    pftest::Click(d, IDOK);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// The removal lives in the dialog until it is saved. After Cancel the ini file has no column and
// no border setting, so the next page still uses the built-in five columns.
TEST_F(Onlinelistan_Muoto, PeruutusEiKirjoitaMitaan) {
  Muodon_Maaritys([&](HWND d) {
    Valitse(d, HRP_SARAKKEET, 0);
    pftest::Click(d, HRP_POISTA);
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET).size(), 4u);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Ini("Online_HTML_1", "Field_1"), "<puuttuu>");
  EXPECT_EQ(Ini("Online_HTML_1", "HTMLReunus"), "<puuttuu>");
  Aja(0);
  EXPECT_EQ(Sivun_Otsikot(), (std::vector<std::string>{"Sija", "Nimi", "Seura", "Aika", "Ero"}));
}

// Rows moved, a column's heading and width set in the column look dialog and
// a field added are saved in the order listed.
TEST_F(Onlinelistan_Muoto, JarjestysOtsikkoLeveysJaLisays) {
  Muodon_Maaritys([&](HWND d) {
    // Up from the first row goes last.
    Valitse(d, HRP_SARAKKEET, 0);
    // Moving past either end wraps around: up from row 0 lands on row 4, the last of five.
    pftest::Click(d, HRP_YLOS);
    EXPECT_EQ(SendDlgItemMessage(d, HRP_SARAKKEET, LB_GETCURSEL, 0, 0), 4);
    // Down from the last goes first, and back up again.
    pftest::Click(d, HRP_ALAS);
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET), sisaisen_mallin_rivit);
    pftest::Click(d, HRP_YLOS);
    Valitse(d, HRP_SARAKKEET, 0);
    pftest::OnDialog("HTMLKENTAN_PARAMETRIT", [&](HWND k) {
      EXPECT_EQ(Teksti(k, HKP_KUVAUS), "Kilpailijan nimi");
      EXPECT_EQ(Teksti(k, HKP_OTSIKKO), "Nimi");
      EXPECT_EQ(Teksti(k, HKP_LEVEYS), "");
      EXPECT_EQ(IsDlgButtonChecked(k, HKP_VASEN), BST_CHECKED);
      // The button for further options is off for the name field. For a column of field 211 it is
      // on, as a later test shows.
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(k, HKP_LISAMAAREET)));
      SetDlgItemText(k, HKP_OTSIKKO, "Kilpailija");
      SetDlgItemText(k, HKP_LEVEYS, "40");
      // The value typed here is above what is kept: the saved column has 9 in its place, as the
      // check of Field_1 shows.
      SetDlgItemText(k, HKP_RIVI, "12");
      pftest::Click(k, IDOK);
    });
    pftest::Click(d, HRP_ULKOASU);
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET)[0], "Kilpailijan nimi: Kilpailija");
    // A width is shown as a percentage after the short name of the field, and columns without one
    // show the name alone. The place is last because it was moved up past the first row.
    EXPECT_EQ(Teksti(d, HRP_OTSIKKORIVI), "<Nimi wid=40%><Seura><Tulos><Ero><Sija>");
    // The bib after the first row.
    const std::vector<std::string> kentat = Rivit(d, HRP_KENTAT);
    int numero = -1;
    for (std::size_t i = 0; i < kentat.size(); ++i)
      if (kentat[i] == "Kilpailijan numero") numero = static_cast<int>(i);
    ASSERT_GE(numero, 0);
    // The field's number travels as item data, apart from its position in the list. That is why
    // the row is first looked up by its text.
    EXPECT_EQ(SendDlgItemMessage(d, HRP_KENTAT, LB_GETITEMDATA, static_cast<WPARAM>(numero), 0), 97);
    Valitse(d, HRP_KENTAT, numero);
    pftest::Click(d, HRP_LISAA);
    // The new column goes in below the selected row 0 and becomes the selected one itself.
    EXPECT_EQ(SendDlgItemMessage(d, HRP_SARAKKEET, LB_GETCURSEL, 0, 0), 1);
    pftest::Click(d, HRP_TALLETA);
    // Saving turns the button off again, so the OK below has nothing to ask about and no box
    // opens.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, HRP_TALLETA)));
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET).size(), 6u);
    pftest::Click(d, IDOK);
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Ini("Online_HTML_1", "Field_1"), "99;40;L\"Kilpailija\"__000;0;'';9;1\t// Kilpailijan nimi");
  // The first six characters are enough to show that the bib, field 97, was saved as the second
  // column. The rest of its defaults is left open.
  EXPECT_EQ(Ini("Online_HTML_1", "Field_2").substr(0, 6), "97;0;_");
  EXPECT_EQ(Ini("Online_HTML_1", "Field_6"), "110;0;M\"Sija\"__000;0;'';0;0\t// Sijoitus");
  EXPECT_EQ(Ini("Online_HTML_1", "Field_7"), "<puuttuu>");
  Aja(0);
  const std::vector<std::string> otsikot = Sivun_Otsikot();
  ASSERT_EQ(otsikot.size(), 6u);
  EXPECT_EQ(otsikot[0], "Kilpailija");
  EXPECT_EQ(otsikot[2], "Seura");
  EXPECT_EQ(otsikot[5], "Sija");
}

// A relay standings list starts from the relay standings' built-in layout.
TEST_F(Onlinelistan_Muoto, OsuustilanteenMalliVaihtotilanteille) {
  const int s = Tee_Testisarja("V");
  sarjat[s].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[s].Legs = 3;
  WritePrivateProfileString("Osuustilanne", nullptr, nullptr, ini_polku);
  bool ajettu = false;
  pftest::OnDialog("ON_LINE", [&](HWND d) {
    pftest::OnDialog("HTMLRIVIN_PARAMETRIT", [&](HWND m) {
      ajettu = true;
      EXPECT_EQ(Rivit(m, HRP_SARAKKEET).size(), 7u);
      EXPECT_EQ(Rivit(m, HRP_SARAKKEET)[1], "Kilpailijan nimi: Joukkue");
      EXPECT_EQ(Rivit(m, HRP_SARAKKEET)[4], "Kilpailijan nimi: Viejä");
      Valitse(m, HRP_SARAKKEET, 6);
      pftest::Click(m, HRP_POISTA);
      // The layout is saved at this point, so cancelling the settings dialog afterwards doesn't
      // take it back.
      pftest::Click(m, HRP_TALLETA);
      pftest::Click(m, IDOK);
    });
    CheckDlgButton(d, ONL_VAIHTO, BST_CHECKED);
    pftest::Click(d, ONL_MUOTO);
    pftest::Click(d, IDCANCEL);
  });
  CmdOnLine(ikkuna_, 0, 0, 0);
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(Ini("Osuustilanne", "Field_1"), "110;0;M\"Sija\"__000;0;'';0;0\t// Sijoitus");
  EXPECT_EQ(Ini("Osuustilanne", "Field_6"), "105;0;R\"Osuusaika\"_x010;0;'';0;0\t// Kilpailijan tulos");
  // Row 6 was the last of the seven columns, so the first six keep their numbers and there is no
  // seventh key.
  EXPECT_EQ(Ini("Osuustilanne", "Field_7"), "<puuttuu>");
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// Saves a picture of the dialog and checks in numbers what a person would look for in it: the rows
// in the lists, the controls inside the client area and visible text.
TEST_F(Onlinelistan_Muoto, Kuva) {
  std::string kuva;
  Muodon_Maaritys([&](HWND d) {
    kuva = pftest::SavePicture(d, "htmlrivin_parametrit");
    // What the picture shows: the built-in layout's columns, the fields to
    // choose from and every control inside the dialog.
    EXPECT_EQ(Rivit(d, HRP_SARAKKEET), sisaisen_mallin_rivit);
    EXPECT_GT(Rivit(d, HRP_KENTAT).size(), 100u);
    RECT alue{};
    GetClientRect(d, &alue);
    int nahty = 0;
    for (int id : {HRP_SARAKKEET, HRP_KENTAT, HRP_LISAA, HRP_POISTA, HRP_YLOS, HRP_ALAS, HRP_ULKOASU, HRP_TALLETA,
                   HRP_NAYTA, HRP_OTSIKKORIVI, RIVIMALLI_REUNUS, RIVIMALLI_LEVEYS, RIVIMALLI_YLATUNNISTE,
                   RIVIMALLI_ALATUNNISTE, RIVIMALLI_TYYLI, RIVIMALLI_META, IDOK, IDCANCEL}) {
      HWND ohjain = GetDlgItem(d, id);
      ASSERT_NE(ohjain, nullptr) << id;
      ++nahty;
      // The position is taken relative to the dialog, so it can be compared straight with the
      // client area.
      const RECT r = pftest::RectIn(ohjain, d);
      EXPECT_GE(r.left, 0) << id;
      EXPECT_GE(r.top, 0) << id;
      EXPECT_LE(r.right, alue.right) << id;
      EXPECT_LE(r.bottom, alue.bottom) << id;
    }
    EXPECT_EQ(nahty, 18);
    RECT lista{};
    GetClientRect(GetDlgItem(d, HRP_SARAKKEET), &lista);
    // A margin of 4 pixels leaves the border of the list out, so what is counted has to be the
    // text of the rows.
    EXPECT_GT(pftest::ShownInk(GetDlgItem(d, HRP_SARAKKEET), RECT{4, 4, lista.right - 4, lista.bottom - 4}), 100);
    pftest::Click(d, IDCANCEL);
  });
  EXPECT_FALSE(kuva.empty());
}

// The details of a combined column show its option bits and keep them when
// accepted unchanged; another column's bits stay as they were.
TEST_F(Onlinelistan_Muoto, YhdistelmasarakkeenLisamaareetSailyvat) {
  // Field 211 is a combined column with option digits 0020, and the plain result column beside it
  // has 000. Both are written by hand so that the test starts from known values.
  Malli("Online_HTML_1", {"211;0;R\"Väliajat\"__0020;0;'';0;0", "105;0;R\"Aika\"__000;0;'';0;0"});
  bool lisaparat = false;
  Muodon_Maaritys([&](HWND d) {
    ASSERT_EQ(Rivit(d, HRP_SARAKKEET).size(), 2u);
    Valitse(d, HRP_SARAKKEET, 0);
    pftest::OnDialog("HTMLKENTAN_PARAMETRIT", [&](HWND k) {
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(k, HKP_LISAMAAREET)));
      SetDlgItemText(k, HKP_OTSIKKO, "Kierrokset");
      pftest::OnDialog("HTMLKENTAN_LISAPARAT", [&](HWND l) {
        lisaparat = true;
        // The heading typed a moment ago is already shown here, though the column dialog has not
        // been accepted yet.
        EXPECT_EQ(Teksti(l, HKL_OTSIKKO), "Kierrokset");
        // The eight boxes have consecutive ids from HKL_BITTI. The stored 0020 must tick exactly
        // one of them, the last (b = 7).
        for (int b = 0; b < 8; ++b)
          EXPECT_EQ(IsDlgButtonChecked(l, HKL_BITTI + b), b == 7 ? BST_CHECKED : BST_UNCHECKED) << b;
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(l, HKL_BITTI + 2)));
        pftest::Click(l, IDOK);
      });
      pftest::Click(k, HKP_LISAMAAREET);
      pftest::Click(k, IDOK);
    });
    pftest::Click(d, HRP_ULKOASU);
    pftest::Click(d, HRP_TALLETA);
    pftest::Click(d, IDOK);
  });
  EXPECT_TRUE(lisaparat);
  EXPECT_TRUE(vastaaja_.shown.empty());
  // The 37 characters end right after the "//", so the description is left out of the comparison.
  // The new heading is there and the digits 0020 came through two accepted dialogs unchanged.
  EXPECT_EQ(Ini("Online_HTML_1", "Field_1").substr(0, 37), "211;0;R\"Kierrokset\"__0020;0;'';1;1\t//");
  // The grid row is read as at least 1.
  EXPECT_EQ(Ini("Online_HTML_1", "Field_2"), "105;0;R\"Aika\"__000;0;'';1;0\t// Kilpailijan tulos");
}

}  // namespace
