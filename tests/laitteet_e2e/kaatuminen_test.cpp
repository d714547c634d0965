// The program killed in the middle of a race (SIGKILL: nothing of its own
// runs any more) and started again. The program runs for real in a child
// process with a RaceTime 2 timer over TCP: start-gate times start the
// competitors and the automatic interim save takes them; photocell times
// that come after the save are only in the device log when the program dies.
// The restart from the interim save brings back the race and the time list
// of the save; the later times are read from the device log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "support/laitesimulaattori.h"
#include "support/lapsiprosessi.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "laitteet_e2e/ohjelmatesti.h"

namespace {

using e2e::Racetime_Rivi;

constexpr int KILPAILIJOITA = 30;
constexpr int LAHTENEITA = 20;     // started before the interim save
constexpr int KENNOAJAT_ENNEN = 3;  // photocell times before the save
constexpr int KENNOAJAT_JALKEEN = 5;  // photocell times after it, lost with the process
constexpr std::int32_t KLO_10 = 10 * 3'600'000;
constexpr std::int32_t KLO_10_30 = KLO_10 + 30 * 60'000;
constexpr std::int32_t KLO_11 = 11 * 3'600'000;

// Competitor i: bib 1 + i, planned start 10:00:00 + 20 s each; the gate opens 0.5 s late.
std::int32_t Suunniteltu_Lahto(int i) { return KLO_10 + i * 20'000; }
std::int32_t Lahtoportin_Aika(int i) { return Suunniteltu_Lahto(i) + 500; }



class Kaatuminen : public e2e::Ohjelmatesti {
 protected:
  void TearDown() override {
    if (lapsi_ > 0) {
      kill(lapsi_, SIGKILL);
      waitpid(lapsi_, nullptr, 0);
      lapsi_ = -1;
    }
    e2e::Ohjelmatesti::TearDown();
  }

  void Tee_Kisatiedosto() {
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int sarja = Tee_Testisarja("H21");
    ASSERT_EQ(sarja, 1);
    sarjat[sarja].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    sarjat[sarja].Interval = 20;
    for (int i = 0; i < KILPAILIJOITA; ++i) {
      ASSERT_EQ(Lisaa_Kilpailija(sarja, 1 + i, "Testi", 0), i);
      kilpailijat[i]->Starttime = static_cast<std::uint32_t>(Suunniteltu_Lahto(i));
    }
    ASSERT_EQ(Tallenna_Kisatiedosto(nullptr, Polku("kisa.dat").c_str(), 0), KILPAILIJOITA);
    Vapauta_Testitaulut();
  }

  // The program in its own process, in the test's folder, the race file on its command line.
  void Kaynnista_Lapsena() {
    lapsi_ = ::Kaynnista_Lapsena(VANTRA_OHJELMA, Kansio(), Polku("kisa.dat"), Polku("lapsi.txt"));
    ASSERT_GT(lapsi_, 0) << VANTRA_OHJELMA;
  }

  // The starts recorded in a race file (its competitors' start flags).
  int Lahteneita_Tiedostossa(const std::string& polku) {
    if (Varaa_Testitaulut() != 0) return -1;
    Luettu_Kisa kisa;
    int lahteneita = -1;
    if (Lue_Kisatiedosto(nullptr, polku.c_str(), kisa) >= 0) {
      lahteneita = 0;
      for (const Kilpailija& k : kisa.kilpailijat)
        if (k.Flags & TILA_TODELLINEN_LAHTOAIKA) ++lahteneita;
    }
    Vapauta_Testitaulut();
    return lahteneita;
  }

  // Rows of channel 1 with a time in the interim save's time-list backup.
  int Kennorivit_Varmuuskopiossa() {
    std::istringstream rivit(Lue_Tiedosto(Polku("valitalletus.klo")));
    int n = 0;
    for (std::string rivi; std::getline(rivit, rivi);)
      if (rivi.size() > 3 && rivi[0] == '1' && rivi[1] == ' ' && rivi[2] != ';') ++n;
    return n;
  }

  // The device log of the day the child ran.
  std::string Kelloloki() {
    std::string sisalto;
    for (const auto& tiedosto : std::filesystem::directory_iterator(Kansio()))
      if (tiedosto.path().filename().string().rfind("kelloloki_", 0) == 0) sisalto += Lue_Tiedosto(tiedosto.path());
    return sisalto;
  }

  static std::string Ilman_Rivinvaihtoa(std::string rivi) {
    while (!rivi.empty() && (rivi.back() == '\n' || rivi.back() == '\r')) rivi.pop_back();
    return rivi;
  }

  pid_t lapsi_ = -1;
};

TEST_F(Kaatuminen, TapettuOhjelmaJatkaaValitalletuksestaJaLaitelokista) {
  ASSERT_NO_FATAL_FAILURE(Tee_Kisatiedosto());
  Tcp_Laite ajastin;
  ASSERT_GT(ajastin.portti(), 0);
  // Every change makes an interim save (at most one each 10 s); the timer's
  // messages go to the device log; printouts to a file, so no printer is asked for.
  Kirjoita_Ini("[Oletus]\r\nStartup=0\r\nKelloloki=1\r\n"
               "[Maali]\r\nTalletus=0\r\nPortti=1\r\n"
               "[Lähtö]\r\nPortti=D\r\nFisraja=5\r\nPiilokuittaus=1\r\n"
               "[Tulostus]\r\nTiedosto=tuloste.txt\r\n"
               "[Aikakanavat]\r\nOletus=M\r\n1=D\r\n2=1\r\n"
               "[Kellolaite_1]\r\nLaitemalli=446; RaceTime 2\r\nTCPIP=127.0.0.1:" +
               std::to_string(ajastin.portti()) + "\r\nTimeOut=50\r\nPolling=20\r\nTuplaesto=0\r\nLimit=0\r\nKelloloki=1\r\n");
  ASSERT_NO_FATAL_FAILURE(Kaynnista_Lapsena());
  ASSERT_TRUE(ajastin.Hyvaksy(120'000)) << Lue_Tiedosto(Polku("lapsi.txt"));

  // Before the save: three photocell times, then twenty competitors through the start gate.
  std::string purske;
  int jarjestys = 0;
  for (int n = 0; n < KENNOAJAT_ENNEN; ++n) purske += Racetime_Rivi(++jarjestys, 2, KLO_10_30 + n * 1000);
  for (int i = 0; i < LAHTENEITA; ++i) purske += Racetime_Rivi(++jarjestys, 1, Lahtoportin_Aika(i));
  ASSERT_TRUE(ajastin.Kirjoita(purske));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Lahteneita_Tiedostossa(Polku(VALITALLETUKSEN_NIMI)) == LAHTENEITA; }, 120000))
      << "the interim save holds every start\n"
      << Lue_Tiedosto(Polku("lapsi.txt"));
  // Its time-list backup is written just after the race file: it holds the three photocell rows.
  ASSERT_TRUE(Odota_Ehtoa([&] { return Kennorivit_Varmuuskopiossa() == KENNOAJAT_ENNEN; }, 120000))
      << Lue_Tiedosto(Polku("valitalletus.klo"));

  // After it: five photocell times, which change no race data and so bring
  // no interim save; the program has them once the device log shows them.
  std::vector<std::string> myohaiset;
  purske.clear();
  for (int n = 0; n < KENNOAJAT_JALKEEN; ++n) {
    myohaiset.push_back(Racetime_Rivi(++jarjestys, 2, KLO_11 + n * 1000));
    purske += myohaiset.back();
  }
  ASSERT_TRUE(ajastin.Kirjoita(purske));
  ASSERT_TRUE(Odota_Ehtoa([&] {
    const std::string loki = Kelloloki();
    for (const std::string& rivi : myohaiset)
      if (loki.find(Ilman_Rivinvaihtoa(rivi)) == std::string::npos) return false;
    return true;
  }, 120000)) << Kelloloki();

  // Killed: no close, no save, no last log line.
  ASSERT_EQ(kill(lapsi_, SIGKILL), 0);
  int tila = 0;
  ASSERT_EQ(waitpid(lapsi_, &tila, 0), lapsi_);
  lapsi_ = -1;
  ASSERT_TRUE(WIFSIGNALED(tila));
  EXPECT_EQ(WTERMSIG(tila), SIGKILL);
  EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.log")).find("Vantra lopetus:"), std::string::npos);

  // The restart from the interim save.
  ASSERT_EQ(Kaynnista(Polku(VALITALLETUKSEN_NIMI)), 0);
  ASSERT_TRUE(IsWindow(paaikkuna));
  ASSERT_EQ(Kilpailijoita_Varattu(), KILPAILIJOITA);
  // The twenty starts come back with their gate times, the others wait for theirs.
  struct Lahto {
    int numero;
    std::int32_t aika;
  } lahdot[] = {{1, 36'000'500}, {2, 36'020'500}, {11, 36'200'500}, {20, 36'380'500}};
  for (const Lahto& l : lahdot) {
    const Kilpailija* k = Kilpailija_Paikassa(l.numero - 1);
    ASSERT_NE(k, nullptr) << l.numero;
    EXPECT_EQ(+k->Bib, l.numero);
    EXPECT_NE(k->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u) << l.numero;
    EXPECT_EQ(static_cast<std::int32_t>(k->Starttime), l.aika) << l.numero;
  }
  int lahteneita = 0;
  for (int i = 0; i < KILPAILIJOITA; ++i)
    if (Kilpailija_Paikassa(i)->Flags & TILA_TODELLINEN_LAHTOAIKA) ++lahteneita;
  EXPECT_EQ(lahteneita, LAHTENEITA);
  EXPECT_EQ(static_cast<std::int32_t>(Kilpailija_Paikassa(20)->Starttime), 36'400'000) << "bib 21 still as planned";

  // The time list of the save (its backup beside it): the three photocell
  // times before the save, none of the five after it.
  std::vector<std::int32_t> ajat;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
    if ((r->liput & RIVI_KAYTOSSA) && (r->liput & RIVI_AIKA)) ajat.push_back(r->aika);
  EXPECT_EQ(ajat, (std::vector<std::int32_t>{37'800'000, 37'801'000, 37'802'000}));

  // The five lost times are in the device log, each with its time, for the operator to enter again.
  const std::string loki = Kelloloki();
  for (const char* rivi : {"110000000", "110001000", "110002000", "110003000", "110004000"})
    EXPECT_NE(loki.find(rivi), std::string::npos) << rivi << "\n" << loki;
  // Closed while the timer is still connected, so its reader does not see it go.
  Lopeta_Ohjelma();
}

}  // namespace
