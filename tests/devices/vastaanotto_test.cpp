#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "paaikkunan_viestit.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "support/kirjaava_ikkuna.h"
#include "support/pilvijono.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/aikalista.h"
#include "transponders/tunnistelista.h"

namespace {

// Times of day are milliseconds from midnight: 8 * 3600 * 1000 = 28800000.
constexpr std::int32_t K8_00_00 = 28800000;
constexpr std::int32_t K9_00_00 = 32400000;
constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_30_00 = 37800000;
constexpr std::int32_t K11_00_00 = 39600000;
// These numbers have to equal the ones the intake posts: the window procedure switches on them and
// the tests look up recorded messages by them.
constexpr UINT WM_AIKA_NUMEROLLE = WM_APP + 123;
constexpr UINT WM_AIKA_KILPAILIJALLE = WM_APP + 124;
constexpr UINT WM_LAHTOPORTIN_AIKA = WM_APP + 131;
// A reader thread of the tests ended.
constexpr UINT LUKIJA_VALMIS = WM_APP + 199;
constexpr int VALO = 4;  // the light slot of port 0

// A plain int is enough: the window procedure increments it and Aja_Lukijat reads it, both on the
// user-interface thread. Readers only post a message.
int valmiit_lukijat = 0;
// Run once inside the handler of the next numbered time (then cleared).
std::function<void()> aikaviestin_aikana;

// The main window's stand-in: a numbered time becomes a row as the main
// window's handler makes it; the intake's work and the cloud's question go
// to the real main window's table.
LRESULT Vastaanottoikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_AIKA_NUMEROLLE: {
      // Recorded before the row is made and before the hook runs, so that a nested message loop
      // cannot put later times ahead of this one in kirjatut_viestit.
      Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
      Ruutuaika* rivi = Lisaa_Aikarivi(static_cast<std::int32_t>(lParam));
      if (rivi != nullptr) {
        // The high word of wParam carries the channel and the low word the bib: 0x310019 is
        // channel '1' (0x31) with bib 25 (0x19).
        rivi->kanava = static_cast<char>(wParam >> 16);
        rivi->liput |= RIVI_LAITTEELTA;
      }
      // The hook is emptied before it is called. It may pump messages and so re-enter this case,
      // and the nested calls must find it empty or they would run it again.
      if (aikaviestin_aikana) std::exchange(aikaviestin_aikana, nullptr)();
      return 0;
    }
    case WM_AIKA_KILPAILIJALLE:
    case WM_LAHTOPORTIN_AIKA:
      Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
      return 0;
    case WM_VASTAANOTTOTYO:
    case WM_PILVI_UUDELLEEN: {
      // Dispatching through the real table means the tests exercise the program's own handler. A
      // message without an entry there gives 0.
      Viestikasittelija kasittelija = Paaikkunan_Kasittelija(viesti);
      return kasittelija != nullptr ? kasittelija(ikkuna, viesti, wParam, lParam) : 0;
    }
    case LUKIJA_VALMIS:
      ++valmiit_lukijat;
      return 0;
    default:
      return DefWindowProc(ikkuna, viesti, wParam, lParam);
  }
}

template <std::size_t N>
void Aseta_Lista(char (&lista)[N], const char* kanavat) {
  // Clears what a longer earlier list left behind. A text of N or more characters would fill the
  // array with no terminating zero, so lists must be shorter than that.
  std::memset(lista, 0, N);
  std::strncpy(lista, kanavat, N);
}

// The settings the intake reads, as they were before a test.
struct Tallessa {
  Laiteasetukset oletus;
  // Sized from the globals themselves, so the copies stay complete if a list is made longer. A new
  // setting changed by the tests needs a field here and a line in both Ota and Palauta.
  char pilveen[sizeof Pilveen], suodatus[sizeof Suodatus], halyt[sizeof HALYT], maali[sizeof Maali_Portti];
  std::int16_t piip, piip_kesto, beep_kesto, autolisays;
  std::uint16_t beep;
  unsigned char optiot, haku, taputtelu, etunollat, piilokuittaus;
  int listavalinta, yhteyksia;
  // The trailing underscore keeps the member from hiding the global aikamerkki, which Ota and
  // Palauta must reach by its plain name.
  char lahto, aikamerkki_;
  bool uusin, verkkoon;
  DWORD raja;

  // Has to run before the first Nollaa, which overwrites these same globals; taken later, it would
  // save the test values as if they were the originals.
  void Ota() {
    oletus = oletuslaite;
    std::memcpy(pilveen, Pilveen, sizeof pilveen);
    std::memcpy(suodatus, Suodatus, sizeof suodatus);
    std::memcpy(halyt, HALYT, sizeof halyt);
    std::memcpy(maali, Maali_Portti, sizeof maali);
    piip = Piip, piip_kesto = Piip_kesto, beep_kesto = Beep_kesto, autolisays = Autolisays, beep = Beep_taajuus;
    optiot = kehyksen_optiot, haku = Haku_Startanneista, taputtelu = Taputteluautomaatti;
    etunollat = Tunnistinetunollat, piilokuittaus = Piilokuittaus;
    listavalinta = tunnisteiden_listavalinta, yhteyksia = lahetysyhteyksia;
    lahto = Lahto_Portti, aikamerkki_ = aikamerkki, uusin = uusin_ylimpana, verkkoon = tietueiden_jako;
    raja = vastaanoton_odotusraja;
  }
  void Palauta() const {
    oletuslaite = oletus;
    std::memcpy(Pilveen, pilveen, sizeof pilveen);
    std::memcpy(Suodatus, suodatus, sizeof suodatus);
    std::memcpy(HALYT, halyt, sizeof halyt);
    std::memcpy(Maali_Portti, maali, sizeof maali);
    Piip = piip, Piip_kesto = piip_kesto, Beep_kesto = beep_kesto, Autolisays = autolisays, Beep_taajuus = beep;
    kehyksen_optiot = optiot, Haku_Startanneista = haku, Taputteluautomaatti = taputtelu;
    Tunnistinetunollat = etunollat, Piilokuittaus = piilokuittaus;
    tunnisteiden_listavalinta = listavalinta, lahetysyhteyksia = yhteyksia;
    Lahto_Portti = lahto, aikamerkki = aikamerkki_, uusin_ylimpana = uusin, tietueiden_jako = verkkoon;
    vastaanoton_odotusraja = raja;
  }
};

// Shared ground for the tests: one window acting as the main window, one class for competitors,
// and helpers that read results back from the global lists. Nollaa is also called inside looping
// tests to start a new case. It resets ports, rows, lists and settings but leaves competitors and
// the window in place.
class Vastaanotto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    tallessa_.Ota();
    Nollaa();
    ikkuna_ = Luo_Testi_Ikkuna("VastaanottoPaaikkuna", Vastaanottoikkuna);
    ASSERT_TRUE(IsWindow(ikkuna_));
    // The intake hands work to whatever window this global names, so it is set only once the
    // window is known to exist.
    paaikkuna = ikkuna_;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    // Messages still waiting are handled while the window and the data they refer to exist; after
    // DestroyWindow they would be lost.
    pftest::Pump();
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    paaikkuna = nullptr;
    Nollaa();
    Pilvijono_Palauta();
    // Comes after Nollaa, which writes the test defaults into the same globals; the other way
    // round the saved values would be overwritten.
    tallessa_.Palauta();
    Kisatesti::TearDown();
  }
  // Channel lists empty, the filters off, no window, no rows, no reports.
  void Nollaa() {
    // A hook that its test never triggered must not fire in the next one.
    aikaviestin_aikana = nullptr;
    // Queued work is thrown away before the ports and rows it would touch are reset.
    Hylkaa_Vastaanottotyot();
    // The stop events are closed while the ports still hold their handles, before the port table
    // is reset. A test that stores an event in lopetus therefore leaves closing it to this loop.
    for (Kellolaite& laite : kellolaitteet)
      if (laite.lopetus != nullptr && laite.lopetus != INVALID_HANDLE_VALUE) CloseHandle(laite.lopetus);
    Nollaa_Kellolaitteet();
    Vapauta_Merkkivalot();
    Vapauta_Aikarivit(false);
    // Row numbers start again from 1, which tests comparing rivinumero with fixed values depend
    // on.
    aikarivin_juokseva_numero = 0;
    valitun_rivin_sivupaikka = 0;
    uusin_ylimpana = false;
    kirjatut_viestit.clear();
    verkkoon_jonotetut.clear();
    Pilvijono_Tyhja();
    Tyhjenna_Pilven_Uusintajono();
    Tyhjenna_Tunnistelista();
    Lue_Tapahtumalajit();
    Aseta_Lista(Pilveen, "");
    Aseta_Lista(Suodatus, "");
    Aseta_Lista(HALYT, "");
    // Through the tests 'N' is the finish channel and 'D' the start channel; other characters are
    // ordinary channels.
    Aseta_Lista(Maali_Portti, "N");
    Lahto_Portti = 'D';
    // The channel beep (550 for 600) and the report beep (770 for 500) differ, so a recorded
    // frequency tells which of the two sounded.
    Piip = 550, Piip_kesto = 600, Beep_taajuus = 770, Beep_kesto = 500;
    // No class takes new competitors automatically; a test that wants them created from unknown
    // tags sets a class index here.
    Autolisays = -1;
    kehyksen_optiot = 0;
    Haku_Startanneista = 0;
    tunnisteiden_listavalinta = 0;
    Tunnistinetunollat = 0;
    Taputteluautomaatti = 1;
    Piilokuittaus = 1;
    lahetysyhteyksia = 0;
    tietueiden_jako = false;
    pilvivienti = false;
    aikamerkki = '.';
    vastaanoton_odotusraja = 2000;
    // oletuslaite supplies the settings when an event comes without a port, so leftovers here
    // would change the tests that pass -1.
    oletuslaite.LiputA = 0;
    oletuslaite.Tunnistinpituus = 0;
    oletuslaite.Tunnistinalkupositio = 0;
    Aseta_Laitelippu(oletuslaite.LiputB, LAITE_B_SOPIMATTOMAT, true);
  }
  // Port 0 open with its light in slot VALO, nothing filtered.
  Kellolaite& Portti0() {
    Kellolaite& laite = kellolaitteet[0];
    laite.tila = 1;
    laite.valo = VALO;
    // The light starts at 0. The intake then sets 1 for a zero time, 2 for an accepted one, 3 for
    // one outside the time window and 4 for a duplicate.
    Aseta_Merkkivalo(VALO, 0);
    return laite;
  }
  // Returns the competitor's slot in kilpailijat, or -1 when adding fails. A zero class means the
  // fixture's own class and a zero bib means the next from numeroita_; an explicit bib does not
  // advance that counter.
  int Kilpailija_Tagilla(const char* tagi, std::int32_t lahto = 0, int sarja = 0, int numero = 0) {
    const int k = Lisaa_Kilpailija(sarja != 0 ? sarja : sarja_, numero != 0 ? numero : ++numeroita_, "Testi", 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    std::string teksti = tagi;
    Pakkaa_Tunnistin(kilpailijat[k]->Tag, teksti.data(), static_cast<int>(teksti.size()));
    kilpailijat[k]->Starttime = static_cast<std::uint32_t>(lahto);
    return k;
  }
  // The rows from the top.
  static std::vector<const Ruutuaika*> Rivit() {
    // The pointers lead into the live list and are valid only until the rows are freed, for
    // instance by Nollaa.
    std::vector<const Ruutuaika*> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivit.push_back(r);
    return rivit;
  }
  static int Raportteja() {
    // Summed over all kinds, so a total of 1 together with a count of 1 for the expected kind
    // shows that nothing else was reported.
    int summa = 0;
    for (const Tapahtumalaji& laji : tapahtumalajit) summa += static_cast<int>(laji.laskuri);
    return summa;
  }
  static std::vector<unsigned> Piippaukset(const pftest::ScriptedResponder& vastaaja) {
    std::vector<unsigned> taajuudet;
    for (const Prompt& p : vastaaja.shown)
      if (p.kind == PromptKind::Beep) taajuudet.push_back(p.flags);
    return taajuudet;
  }
  std::string Loki() {
    // If nothing has been logged and the file is missing, the stream yields an empty string and
    // the searches in it simply fail.
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Runs the tasks on threads of their own, handling the main window's
  // messages meanwhile, until each has ended.
  void Aja_Lukijat(const std::vector<std::function<void()>>& tehtavat) {
    // Readers can block until the user-interface thread has run their work, so this thread must
    // keep dispatching messages; joining at once would leave both sides waiting. Each reader
    // announces its end with a posted message, which also wakes GetMessage.
    valmiit_lukijat = 0;
    std::vector<std::thread> saikeet;
    // The end messages go to the fixture's window and not to paaikkuna, so the loop ends even in a
    // test that has set paaikkuna to null.
    const HWND ikkuna = ikkuna_;
    for (const std::function<void()>& tehtava : tehtavat)
      saikeet.emplace_back([tehtava, ikkuna] {
        tehtava();
        PostMessage(ikkuna, LUKIJA_VALMIS, 0, 0);
      });
    MSG viesti;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; either ends the loop so that it cannot
    // spin.
    while (valmiit_lukijat < static_cast<int>(saikeet.size()) && GetMessage(&viesti, nullptr, 0, 0) > 0) {
      TranslateMessage(&viesti);
      DispatchMessage(&viesti);
    }
    // A std::thread must be joined before it is destroyed. The joins also make the results written
    // by the tasks visible to the test.
    for (std::thread& s : saikeet) s.join();
  }

  // Beeps of reported kinds are recorded, not sounded.
  pftest::ScriptedResponder vastaaja_;
  Tallessa tallessa_{};
  HWND ikkuna_ = nullptr;
  int sarja_ = 0;
  // gtest builds a new fixture object for each test, so default bibs begin at 1 every time.
  int numeroita_ = 0;
};

// ---- The numbered intake ------------------------------------------------------------

TEST_F(Vastaanotto, TuplaestoSuodattaaPortinKanavalla) {
  // With a limit of 50, gaps of 40, -40 and exactly 50 on the same channel are duplicates, while
  // 51 is not: the distance counts in both directions and the limit is included. Another channel
  // is never a duplicate of this one. A limit of 4 filters nothing here, not even an identical
  // time.
  struct Tapaus {
    std::int32_t tuplaesto;
    std::int32_t vali;
    char toinen_kanava;
    std::size_t viesteja;
    int valo;
  } tapaukset[] = {
      {50, 40, '1', 1, 4}, {50, -40, '1', 1, 4}, {50, 50, '1', 1, 4}, {50, 51, '1', 2, 2},
      {50, 40, '2', 2, 2}, {4, 40, '1', 2, 2},   {4, 0, '1', 2, 2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.tuplaesto << " " << t.vali << " " << t.toinen_kanava);
    Nollaa();
    Kellolaite& laite = Portti0();
    laite.Tuplaesto = t.tuplaesto;
    EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00, 25, '1', 0), 0);
    // The return value is 0 for a suppressed time as well, so only the messages and the light show
    // what happened.
    EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00 + t.vali, 26, static_cast<std::uint8_t>(t.toinen_kanava), 0), 0);
    pftest::Pump();
    const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE);
    // Stops here if the count is wrong, since the next checks index the first element.
    ASSERT_EQ(viestit.size(), t.viesteja);
    EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(0x310019));
    EXPECT_EQ(viestit[0].lParam, K10_00_00);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), t.valo);
  }
}

TEST_F(Vastaanotto, TuplaNeKunPorttiaEiOle) {
  // A limit in the defaults does not help: the previous time is remembered per port, and neither
  // -1 nor 20 has a port to remember it in. Hence each repeated call still gives 0.
  oletuslaite.Tuplaesto = 50;
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00, '1', -1), 0);
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00, '1', -1), 0);
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00, '1', 20), 0);
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00, '1', 20), 0);
  // A duplicate is not remembered: the window runs from the first event.
  Portti0().Tuplaesto = 50;
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00, '1', 0), 0);
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00 + 40, '1', 0), 1);
  // Measured from the first event the gap is 80, over the limit of 50. Had the suppressed event at
  // +40 been remembered, the gap would be 40 and this time would be lost too.
  EXPECT_EQ(Onko_Tuplaaika(K10_00_00 + 80, '1', 0), 0);
  EXPECT_EQ(kellolaitteet[0].viimeisin_aika, K10_00_00 + 80);
  EXPECT_EQ(kellolaitteet[0].viimeisin_kanava, '1');
}

TEST_F(Vastaanotto, AikaikkunanUlkopuolinenKeltainenMuttaViedaan) {
  // The port's limit is inclusive and works both ways: with 5000, a difference of 6000 or -6000
  // lights 3 while exactly 5000 still lights 2. A limit of 0 turns the check off, so even 600000
  // passes.
  struct Tapaus {
    std::int32_t limit;
    std::int32_t ero;
    int valo;
  } tapaukset[] = {{5000, 6000, 3}, {5000, -6000, 3}, {5000, 5000, 2}, {5000, 4000, 2}, {0, 600000, 2}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.limit << " " << t.ero);
    Nollaa();
    Kellolaite& laite = Portti0();
    laite.Limit = t.limit;
    // The window is measured from sanomaaika, the port's own reference time, and not from the
    // computer's clock.
    laite.sanomaaika = static_cast<std::uint32_t>(K10_00_00 + t.ero);
    EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00, 7, '1', 0), 0);
    pftest::Pump();
    // The time is delivered in every case; being outside the window changes only the light.
    EXPECT_EQ(Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE).size(), 1u);
    EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), t.valo);
    EXPECT_EQ(Portin_Aikaikkunassa(K10_00_00, 0), t.valo == 2 ? 1 : 0);
  }
  // Without a port there is no limit to compare with, and the time counts as being inside.
  EXPECT_EQ(Portin_Aikaikkunassa(K10_00_00, -1), 1);
}

// Posted, not sent: nothing has reached the window when the intake returns.
TEST_F(Vastaanotto, LahtokanavanAikaPostataanIlmanNumeroa) {
  Portti0();
  EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00, 25, 'D', 0), 0);
  EXPECT_TRUE(kirjatut_viestit.empty());
  pftest::Pump();
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ikkuna_, WM_LAHTOPORTIN_AIKA);
  ASSERT_EQ(viestit.size(), 1u);
  // 'D' is 0x44 and the low word is 0: the bib 25 given to the intake is left out on the start
  // channel.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(0x440000));
  EXPECT_EQ(viestit[0].lParam, K10_00_00);
  EXPECT_TRUE(Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE).empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), 2);
}

TEST_F(Vastaanotto, LahtokanavaEiKatsoAikaikkunaa) {
  Kellolaite& laite = Portti0();
  laite.Limit = 5000;
  // The difference of 60000 is far beyond the limit of 5000 and would light 3 on an ordinary
  // channel.
  laite.sanomaaika = static_cast<std::uint32_t>(K10_00_00 + 60000);
  Vastaanota_Nro_Aika(K10_00_00, 0, 'D', 0);
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), 2);
}

TEST_F(Vastaanotto, AikaNollaPunainenEikaViesteja) {
  Portti0();
  // A zero time is refused, yet the result is 0 as for an accepted one; the red light is the only
  // sign of it.
  EXPECT_EQ(Vastaanota_Nro_Aika(0, 25, '1', 0), 0);
  pftest::Pump();
  EXPECT_TRUE(kirjatut_viestit.empty());
  EXPECT_EQ(Anna_Laitteen_Merkkivalo(0), 1);
}

// A channel in both lists is forwarded and then dropped; the beep list beeps.
TEST_F(Vastaanotto, KanavalistatValitysOhitusJaPiippaus) {
  pftest::ScriptedResponder vastaaja;
  lahetysyhteyksia = 1;
  // Channel '2' is forwarded and dropped, '1' is forwarded, beeps and reaches the window, and '3'
  // only beeps and reaches the window. That gives two forwarded texts, two messages and two beeps
  // from three events.
  Aseta_Lista(Pilveen, "12");
  Aseta_Lista(Suodatus, "2");
  Aseta_Lista(HALYT, "13");
  EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00, 25, '2', -1), 0);
  EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00 + 5, 26, '1', -1), 0);
  EXPECT_EQ(Vastaanota_Nro_Aika(K10_00_00 + 9, 27, '3', -1), 0);
  pftest::Pump();
  // The numbered intake forwards no bib.
  EXPECT_EQ(verkkoon_jonotetut,
            (std::vector<std::string>{"<valitys><aika>10:00:00.000</aika><kanava>2</kanava></valitys>",
                                      "<valitys><aika>10:00:00.005</aika><kanava>1</kanava></valitys>"}));
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE);
  ASSERT_EQ(viestit.size(), 2u);
  // 0x31001A is channel '1' with bib 26 and 0x33001B is channel '3' with bib 27; bib 25 came on
  // the dropped channel '2'.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(0x31001A));
  EXPECT_EQ(viestit[1].wParam, static_cast<WPARAM>(0x33001B));
  EXPECT_EQ(Piippaukset(vastaaja), (std::vector<unsigned>{550, 550}));
}

// The beep is a sound of the user interface: a reader hands it over.
TEST_F(Vastaanotto, LukijanPiippausKayttoliittymassa) {
  pftest::ScriptedResponder vastaaja;
  Aseta_Lista(HALYT, "1");
  std::thread lukija([] { Vastaanota_Nro_Aika(K10_00_00, 5, '1', -1); });
  lukija.join();
  // The reader has ended by now, so an empty record proves that the beep was left for the message
  // loop.
  EXPECT_TRUE(vastaaja.shown.empty());
  pftest::Pump();
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::Beep);
  EXPECT_EQ(vastaaja.shown[0].flags, 550u);
  EXPECT_EQ(vastaaja.shown[0].text, "600");
}

TEST_F(Vastaanotto, TilarivinTekstiSaikeestaKayttoliittymassa) {
  ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  // Both panes and the countdown get known values on this thread, so the checks before the pump
  // can tell that the reader changed nothing.
  Aseta_Tilarivin_Teksti("", 4, 0);
  Aseta_Tilarivin_Teksti("", 2, 0);
  tilarivin_viestilaskuri = 0;
  std::thread lukija([] {
    char teksti[] = "Error";
    Aseta_Tilarivin_Teksti_Saikeesta(4, teksti, 7);
    // The text was copied: the reader's buffer is its own again.
    teksti[0] = 'X';
    // The second text comes with a hold of -1 after one of 7, so a countdown still at 7 shows that
    // -1 was not stored.
    Aseta_Tilarivin_Teksti_Saikeesta(2, "10.15.30", -1);
  });
  lukija.join();
  // Nothing is set on the reader's thread.
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "");
  EXPECT_EQ(tilarivin_viestilaskuri, 0);
  pftest::Pump();
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Error");
  EXPECT_EQ(pftest::StatusText(tilarivi, 2), "10.15.30");
  // A negative hold leaves the countdown alone.
  EXPECT_EQ(tilarivin_viestilaskuri, 7);
  // The global handle is cleared with the window, or later tests would write to a status bar that
  // no longer exists.
  DestroyWindow(tilarivi);
  tilarivi = nullptr;
}

// ---- Automatic recording and the reading time -----------------------------------------

TEST_F(Vastaanotto, AutomaattikirjausPortinMallinMukaan) {
  // The model rows are picked by capability, so the test does not depend on the order of the model
  // table. A web service model is no use as the plain clock and is passed over.
  int lukijarivi = -1, kellorivi = -1;
  for (int i = 0; i < LAITEMALLEJA; ++i) {
    if (lukijarivi < 0 && (laitemallit[i].ominaisuudet & MALLI_TUNNISTIN)) lukijarivi = i;
    if (kellorivi < 0 && !(laitemallit[i].ominaisuudet & (MALLI_TUNNISTIN | MALLI_WEBPALVELU))) kellorivi = i;
  }
  ASSERT_GE(lukijarivi, 0);
  ASSERT_GE(kellorivi, 0);
  // A tag reader obeys only the tag flag and a clock only the number flag; a port with no model
  // (-1) counts as a clock. Without a port, -1 follows the number flag of the defaults, while -10
  // follows Taputteluautomaatti and ignores the defaults.
  struct Tapaus {
    int portti;
    int mallirivi;
    std::uint8_t liput;
    unsigned char taputtelu;
    std::uint8_t oletusliput;
    int odotettu;
  } tapaukset[] = {
      {0, lukijarivi, LAITE_A_TUNNISTEAUTOMAATTI, 0, 0, 1},
      {0, lukijarivi, LAITE_A_NROAUTOMAATTI, 0, 0, 0},
      {0, kellorivi, LAITE_A_NROAUTOMAATTI, 0, 0, 1},
      {0, kellorivi, LAITE_A_TUNNISTEAUTOMAATTI, 0, 0, 0},
      {0, -1, LAITE_A_NROAUTOMAATTI, 0, 0, 1},
      {-10, -1, 0, 1, 0, 1},
      {-10, -1, 0, 0, LAITE_A_NROAUTOMAATTI, 0},
      {-1, -1, 0, 1, LAITE_A_NROAUTOMAATTI, 1},
      {-1, -1, 0, 1, LAITE_A_TUNNISTEAUTOMAATTI, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.portti << " " << t.mallirivi << " " << int(t.liput));
    kellolaitteet[0].mallirivi = t.mallirivi;
    kellolaitteet[0].LiputA = t.liput;
    Taputteluautomaatti = t.taputtelu;
    oletuslaite.LiputA = t.oletusliput;
    EXPECT_EQ(On_Automaattikirjaus(t.portti), t.odotettu);
  }
}

TEST_F(Vastaanotto, LukuaikaPortiltaTaiOletuksista) {
  // The flag is set on port 2 alone, so port 3 shows that ports do not share it.
  kellolaitteet[2].LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Kayttaa_Lukuaikaa(2), 1);
  EXPECT_EQ(Kayttaa_Lukuaikaa(3), 0);
  EXPECT_EQ(Kayttaa_Lukuaikaa(-1), 0);
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Kayttaa_Lukuaikaa(-1), 1);
  // Here -10 reads the defaults just as -1 does, unlike in On_Automaattikirjaus, where it has a
  // switch of its own.
  EXPECT_EQ(Kayttaa_Lukuaikaa(-10), 1);
  EXPECT_EQ(Kayttaa_Lukuaikaa(3), 0);
}

// ---- The tag intake -----------------------------------------------------------------

TEST_F(Vastaanotto, UusiTagiPerustaaKilpailijanSeuraavallaNumerolla) {
  const int toinen = Tee_Testisarja("D21", 100);
  ASSERT_GT(toinen, 0);
  // The new bib is one above the highest in the receiving class: 105 and 112 lead to 113. The 400
  // belongs to another class and must not count.
  Kilpailija_Tagilla("111", 0, toinen, 105);
  Kilpailija_Tagilla("112", 0, toinen, 112);
  Kilpailija_Tagilla("113", 0, sarja_, 400);
  Autolisays = static_cast<std::int16_t>(toinen);
  tietueiden_jako = true;
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  const int ennen = Kilpailijoita_Varattu();
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "0000004711", 'M', -1), 0);
  ASSERT_EQ(Kilpailijoita_Varattu(), ennen + 1);
  // A new competitor takes the first slot after the existing ones, whose index equals the earlier
  // count.
  const int uusi = ennen;
  const Kilpailija& k = *kilpailijat[uusi];
  // The name is compared by length, 16 characters, and so does not rely on a terminating zero in
  // the field.
  EXPECT_EQ(std::string(k.Name, 16), "Juuri Perustettu");
  EXPECT_EQ(k.Bib, 113);
  EXPECT_EQ(k.ClassID, toinen);
  // Room for two characters from each packed byte and the terminating zero.
  char tagi[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(tagi, k.Tag, TUNNISTEEN_PITUUS);
  // The leading zeros of the code survive packing and unpacking.
  EXPECT_STREQ(tagi, "0000004711");
  EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), std::vector<std::string>{"kilpailija Insert D21 113:"});
  pftest::Pump();
  // With the reading time the main window gets the time for the new competitor.
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(ikkuna_, WM_AIKA_KILPAILIJALLE);
  ASSERT_EQ(viestit.size(), 1u);
  // In this message the low word is the competitor's slot and not the bib, unlike in
  // WM_AIKA_NUMEROLLE.
  EXPECT_EQ(viestit[0].wParam, static_cast<WPARAM>(('M' << 16) | uusi));
  EXPECT_EQ(viestit[0].lParam, K10_00_00);
  EXPECT_EQ(Raportteja(), 0);
}

TEST_F(Vastaanotto, UusiTagiIlmanAutolisaystaRaportoidaan) {
  // The search mode decides only which kind is reported; the result of -1, the beep and the
  // absence of a row are the same in both.
  struct Tapaus {
    unsigned char haku_startanneista;
    int laji;
  } tapaukset[] = {{0, TLAJI_EI_SOPIVAA_KILPAILIJAA}, {1, TLAJI_EI_SOPIVAA_AKTIIVISTA}};
  Kilpailija_Tagilla("555");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.laji);
    pftest::ScriptedResponder vastaaja;
    // Reloads the event kinds so the counters start from zero; the loop does not call Nollaa, and
    // the second case would otherwise see the first one's report.
    Lue_Tapahtumalajit();
    Haku_Startanneista = t.haku_startanneista;
    oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
    const int ennen = Kilpailijoita_Varattu();
    EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "4711", 'M', -1), -1);
    EXPECT_EQ(Kilpailijoita_Varattu(), ennen);
    EXPECT_EQ(tapahtumalajit[t.laji].laskuri, 1u);
    EXPECT_EQ(Raportteja(), 1);
    EXPECT_EQ(Piippaukset(vastaaja), std::vector<unsigned>{770});
    EXPECT_TRUE(Rivit().empty());
  }
}

TEST_F(Vastaanotto, KelvotonKoodiHylataanIlmanRaporttia) {
  pftest::ScriptedResponder vastaaja;
  // Automatic adding is switched on deliberately: if an empty, blank, zero or null code got past
  // the first check, it would show up here as a new competitor.
  Autolisays = static_cast<std::int16_t>(sarja_);
  for (const char* koodi : std::vector<const char*>{"", "   ", "0", nullptr}) {
    SCOPED_TRACE(koodi != nullptr ? koodi : "null");
    EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, koodi, 'M', -1), -1);
  }
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
  EXPECT_EQ(Raportteja(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Without automatic recording every eligible competitor with the tag gets a
// row, in the order of their starts (a later-found one before an equal start).
TEST_F(Vastaanotto, MontaTagiaSaaRivinJokainen) {
  pftest::ScriptedResponder vastaaja;
  const int a = Kilpailija_Tagilla("5151", K10_00_00);
  const int b = Kilpailija_Tagilla("5151", K9_00_00);
  const int c = Kilpailija_Tagilla("5151", K10_00_00);
  // A nearly equal tag with the earliest start: matching by anything less than the whole tag would
  // put this competitor on the first row.
  Kilpailija_Tagilla("5152", K8_00_00);
  Kellolaite& laite = Portti0();
  laite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_30_00, "5151", '1', 0), 0);
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 3u);
  std::map<int, int> kilpailija_rivilla;
  for (const Ruutuaika* r : rivit) {
    // The three rows share one time, so they are told apart by their running number, which follows
    // the order in which they were made.
    kilpailija_rivilla[r->rivinumero] = r->kilpailija;
    EXPECT_EQ(r->aika, K10_30_00);
    EXPECT_EQ(r->rekisterointiaika, static_cast<std::uint32_t>(K10_30_00));
    EXPECT_EQ(r->kanava, '1');
    // The rows are marked as coming from a device but not as used: the time is waiting and has not
    // been recorded for anyone.
    EXPECT_EQ(r->liput & (RIVI_LAITTEELTA | RIVI_KAYTETTY), RIVI_LAITTEELTA);
    EXPECT_STREQ(r->koodi, "5151");
  }
  // Start 9:00 comes first (b). Of the two 10:00 starts, c was found later and goes before a.
  EXPECT_EQ(kilpailija_rivilla, (std::map<int, int>{{1, b}, {2, c}, {3, a}}));
  EXPECT_EQ(Raportteja(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// A relay class only when the tag is the baton; a pair sprint only between start and finish.
TEST_F(Vastaanotto, EhdokkaanSarjaRatkaisee) {
  const int viesti = Tee_Testisarja("V1");
  const int kapula = Tee_Testisarja("V2");
  const int pari = Tee_Testisarja("P1");
  ASSERT_GT(pari, 0);
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[kapula].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[kapula].LiputD |= SARJA_D_TUNNISTIN_VIESTIKAPULANA;
  sarjat[pari].Sporttype_Discipline = ALALAJI_PARISPRINTTI;
  // Six competitors share tag 77 and three qualify. The relay runner without a baton class, the
  // sprinter with no start time and the sprinter already finished are left out.
  const int tavallinen = Kilpailija_Tagilla("77", K10_00_00);
  Kilpailija_Tagilla("77", K8_00_00, viesti);
  const int kapulalla = Kilpailija_Tagilla("77", K8_00_00, kapula);
  Kilpailija_Tagilla("77", 0, pari);
  // A start at 11:00 is later than the reading at 10:30 and still qualifies: what matters is that
  // a start time is set and a finish time is not.
  const int parilla = Kilpailija_Tagilla("77", K11_00_00, pari);
  const int maalissa = Kilpailija_Tagilla("77", K9_00_00, pari);
  kilpailijat[maalissa]->Finishtime = static_cast<std::uint32_t>(K10_00_00);
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_30_00, "77", '1', -1), 0);
  std::vector<int> jarjestys;
  for (const Ruutuaika* r : Rivit()) jarjestys.push_back(r->kilpailija);
  // Ordered by start: the baton relay at 8:00, the ordinary class at 10:00, the pair sprint at
  // 11:00.
  EXPECT_EQ(jarjestys, (std::vector<int>{kapulalla, tavallinen, parilla}));
}

// Nobody eligible: the tag goes on as an unknown one.
TEST_F(Vastaanotto, EiKelpaaviaEhdokkaitaRaportoidaan) {
  const int viesti = Tee_Testisarja("V1");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  Kilpailija_Tagilla("77", K8_00_00, viesti);
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  // The tag belongs to someone, but the relay class rules its owner out, so the outcome equals
  // that of a tag nobody has.
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_30_00, "77", '1', -1), -1);
  EXPECT_EQ(tapahtumalajit[TLAJI_EI_SOPIVAA_KILPAILIJAA].laskuri, 1u);
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Vastaanotto, PortinTunnisteosaKoodista) {
  const int osa = Kilpailija_Tagilla("3456");
  const int koko = Kilpailija_Tagilla("1234567890");
  // The part is used only if it lies wholly inside the ten-character code. Start 2 with length 4
  // gives "3456" and start 6 with length 4 gives "7890", which nobody has. Start 7 with length 4
  // would end at 11, so the whole code is searched, as it is for length 0 or a negative start.
  struct Tapaus {
    std::int32_t alku;  // 0-based, as the port holds the file's 1-based position
    std::uint8_t pituus;
    int kilpailija;
  } tapaukset[] = {{2, 4, osa}, {2, 12, koko}, {0, 0, koko}, {7, 4, koko}, {6, 4, -1}, {-1, 4, koko}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.alku << " " << int(t.pituus));
    // Rows of the previous case are removed, since the check below expects exactly one.
    Vapauta_Aikarivit(false);
    Kellolaite& laite = Portti0();
    laite.LiputA = LAITE_A_LUKUAJANKAYTTO;
    laite.Tunnistinalkupositio = t.alku;
    laite.Tunnistinpituus = t.pituus;
    const int tulos = Vastaanota_Tunniste_Aika(K10_30_00, "1234567890", '1', 0);
    const std::vector<const Ruutuaika*> rivit = Rivit();
    if (t.kilpailija < 0) {
      EXPECT_EQ(tulos, -1);
      EXPECT_TRUE(rivit.empty());
      continue;
    }
    EXPECT_EQ(tulos, 0);
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0]->kilpailija, t.kilpailija);
    // The row keeps the code as it came.
    EXPECT_STREQ(rivit[0]->koodi, "1234567890");
  }
}

TEST_F(Vastaanotto, AutomaattikirjausAntaaAjanEnsimmaiselleKelpaavalle) {
  const int viesti = Tee_Testisarja("V1");
  sarjat[viesti].LiputC |= SARJA_C_VIESTIN_SARJA;
  // Found first but in a relay class without the baton setting, so the search must go past this
  // competitor to the next.
  Kilpailija_Tagilla("88", 0, viesti);
  const int k = Kilpailija_Tagilla("88", 0);
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO | LAITE_A_NROAUTOMAATTI;
  // When a time is recorded automatically the result is the kind of the event, here a start time
  // because of channel 'D'; a time left waiting on a row gives 0.
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "88", 'D', -1), TLAJI_LAHTOAIKA);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(K10_00_00));
  EXPECT_EQ(tapahtumalajit[TLAJI_LAHTOAIKA].laskuri, 1u);
}

TEST_F(Vastaanotto, StartanneidenListaltaAinoaEhdokas) {
  const int k = Kilpailija_Tagilla("99", K9_00_00);
  // The same tag with an earlier start: a search over all competitors would give this one a row
  // too, and on top of the order. The list holds only k.
  Kilpailija_Tagilla("99", K8_00_00);
  ASSERT_EQ(Lisaa_Tunnistelistaan(k), 0);
  Haku_Startanneista = 1;
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "99", '1', -1), 0);
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0]->kilpailija, k);
}

TEST_F(Vastaanotto, TapahtumakieltoRaportoidaan) {
  Kilpailija_Tagilla("99");
  // The ban applies to both the tag and the competitor intake: each returns the kind it reported,
  // and the counter ends at 2.
  kehyksen_optiot = TAPAHTUMAKIELTO_BITTI;
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "99", '1', -1), TLAJI_KISA_EI_KAYNNISSA);
  EXPECT_EQ(Vastaanota_Urheilijan_Aika(K10_00_00, "C1", '1', 0, 0xFFFF), TLAJI_KISA_EI_KAYNNISSA);
  EXPECT_EQ(tapahtumalajit[TLAJI_KISA_EI_KAYNNISSA].laskuri, 2u);
  // Kind 30 is shown on the timing screen: a row without a competitor each.
  const std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0]->kilpailija, -1);
}

// ---- The competitor intake ----------------------------------------------------------

TEST_F(Vastaanotto, UrheilijanAikaRiviksiTaiKirjattuna) {
  const int k = Kilpailija_Tagilla("1", 0, 0, 31);
  // Without the card check the time waits on a row.
  EXPECT_EQ(Vastaanota_Urheilijan_Aika(K10_00_00, "C31", 'D', static_cast<std::int16_t>(k), 0xFFFF), 0);
  std::vector<const Ruutuaika*> rivit = Rivit();
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0]->kilpailija, k);
  EXPECT_STREQ(rivit[0]->koodi, "C31");
  EXPECT_EQ(kilpailijat[k]->Starttime, 0u);
  // Checked, and recorded automatically.
  kilpailijat[k]->Flags |= TILA_RASTITARKISTUS;
  oletuslaite.LiputA = LAITE_A_NROAUTOMAATTI;
  EXPECT_EQ(Vastaanota_Urheilijan_Aika(K10_00_00, "C31", 'D', static_cast<std::int16_t>(k), 0xFFFF),
            TLAJI_LAHTOAIKA);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(K10_00_00));
  // Still the one row from the first call: a recorded time does not leave a row behind.
  EXPECT_EQ(Rivit().size(), 1u);
  // A slot the race does not have.
  EXPECT_EQ(Vastaanota_Urheilijan_Aika(K10_00_00, "C9", 'D', 999, 0xFFFF), TLAJI_EI_URHEILIJAA);
}

TEST_F(Vastaanotto, UrheilijanAikaValitetaanNumerolla) {
  const int k = Kilpailija_Tagilla("1", 0, 0, 25);
  lahetysyhteyksia = 1;
  Aseta_Lista(Pilveen, "1");
  Vastaanota_Urheilijan_Aika(K10_00_00, "C25", '1', static_cast<std::int16_t>(k), 0xFFFF);
  // The competitor intake sends the code and also the bib, which it looks up from the slot; the
  // caller gave only "C25" and k.
  EXPECT_EQ(verkkoon_jonotetut,
            std::vector<std::string>{
                "<valitys><aika>10:00:00.000</aika><kanava>1</kanava><tunniste>C25</tunniste><bib>25</bib></valitys>"});
}

// ---- The hand-over ------------------------------------------------------------------

// From a reader the real results come back after the main window ran the work.
TEST_F(Vastaanotto, LukijaSaaTuloksenKayttoliittymasta) {
  const int k = Kilpailija_Tagilla("42", 0);
  kilpailijat[k]->Flags |= TILA_RASTITARKISTUS;
  Kellolaite& laite = Portti0();
  laite.LiputA = LAITE_A_NROAUTOMAATTI | LAITE_A_LUKUAJANKAYTTO;
  // The value 99 marks a result that the reader has not written.
  int tunniste = 99, urheilija = 99, tuntematon = 99;
  // The locals can be captured by reference because Aja_Lukijat joins the thread before it
  // returns.
  Aja_Lukijat({[&] {
    tunniste = Vastaanota_Tunniste_Aika(K10_00_00, "42", 'D', 0);
    // Here the last argument is port 0, so the flags set on that port apply and the time on
    // channel 'N' is recorded as the finish.
    urheilija = Vastaanota_Urheilijan_Aika(K10_30_00, "C42", 'N', static_cast<std::int16_t>(k), 0);
    tuntematon = Vastaanota_Tunniste_Aika(K10_00_00, "43", 'D', 0);
  }});
  EXPECT_EQ(tunniste, TLAJI_LAHTOAIKA);
  EXPECT_EQ(urheilija, TLAJI_MAALIAIKA);
  EXPECT_EQ(tuntematon, -1);
  EXPECT_EQ(kilpailijat[k]->Starttime, static_cast<std::uint32_t>(K10_00_00));
  EXPECT_EQ(kilpailijat[k]->Finishtime, static_cast<std::uint32_t>(K10_30_00));
}

// A handler that opens a modal loop (a question to the operator) does not
// hold up the rest of a burst: the loop runs the times queued behind it, in
// their order, as it ran their messages when each time had its own.
TEST_F(Vastaanotto, KasittelijanModaaliSilmukkaAjaaPurskeenLoppuun) {
  std::size_t riveja_silmukassa = 0;
  // The hook runs inside the handler of the first time, after its row was made, and pumps messages
  // as a modal dialog would.
  aikaviestin_aikana = [&riveja_silmukassa] {
    pftest::Pump();
    riveja_silmukassa = Rivit().size();
  };
  std::thread lukija([] {
    Vastaanota_Nro_Aika(K10_00_00 + 100, 0, 'A', -1);
    Vastaanota_Nro_Aika(K10_00_00 + 200, 0, 'B', -1);
    Vastaanota_Nro_Aika(K10_00_00 + 300, 0, 'C', -1);
  });
  // The join succeeds with nobody pumping messages: the numbered intake queues its work and does
  // not wait for a result.
  lukija.join();
  ASSERT_EQ(Vastaanottojonossa(), 3u);
  pftest::Pump();
  // One row from the handler still in progress and two made by the nested loop while the hook was
  // running.
  EXPECT_EQ(riveja_silmukassa, 3u);
  EXPECT_EQ(Vastaanottojonossa(), 0u);
  const std::vector<Kirjattu_Viesti> ajat = Ikkunan_Viestit(ikkuna_, WM_AIKA_NUMEROLLE);
  ASSERT_EQ(ajat.size(), 3u);
  EXPECT_EQ(ajat[0].wParam, static_cast<WPARAM>('A') << 16);
  EXPECT_EQ(ajat[0].lParam, 36000100);
  EXPECT_EQ(ajat[1].wParam, static_cast<WPARAM>('B') << 16);
  EXPECT_EQ(ajat[1].lParam, 36000200);
  EXPECT_EQ(ajat[2].wParam, static_cast<WPARAM>('C') << 16);
  EXPECT_EQ(ajat[2].lParam, 36000300);
}

// A wait that ends early (the port shuts down, or the limit passes) gives 0;
// the work still runs later, in its turn.
TEST_F(Vastaanotto, OdotusPaattyyLopetukseenJaTyoAjetaanSilti) {
  // An unlimited wait can be ended only by the port's stop event, and a limit of 0 ends it without
  // one, so the two causes are tested apart.
  struct Tapaus {
    DWORD raja;
    bool lopetus;
  } tapaukset[] = {{INFINITE, true}, {0, false}};
  const int k = Kilpailija_Tagilla("4711");
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.lopetus);
    // Competitors survive this reset, so k is valid in both rounds.
    Nollaa();
    Kellolaite& laite = Portti0();
    laite.LiputA = LAITE_A_LUKUAJANKAYTTO;
    // A manual-reset event, initially unset; it stays set once signalled. The port holds the
    // handle and the next Nollaa closes it.
    if (t.lopetus) laite.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    vastaanoton_odotusraja = t.raja;
    HANDLE palasi = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> tulos{99};
    std::thread lukija([&] {
      tulos = Vastaanota_Tunniste_Aika(K10_00_00, "4711", '1', 0);
      SetEvent(palasi);
    });
    // The work waits in the queue; the main window has not run it.
    MSG viesti;
    // The message is taken out of the queue but not dispatched, which holds the work back while
    // the reader is waiting for it.
    ASSERT_GT(GetMessage(&viesti, ikkuna_, WM_VASTAANOTTOTYO, WM_VASTAANOTTOTYO), 0);
    if (t.lopetus) SetEvent(laite.lopetus);
    // A guard against a hang, not a timing check.
    const DWORD odotus = WaitForSingleObject(palasi, 10000);
    EXPECT_EQ(odotus, WAIT_OBJECT_0);
    // The reader has already returned, yet there is no row: the wait ended without the work having
    // been done.
    EXPECT_TRUE(Rivit().empty());
    // Dispatching the held message now runs the work, although nobody is waiting for the result
    // any more.
    DispatchMessage(&viesti);
    lukija.join();
    CloseHandle(palasi);
    EXPECT_EQ(tulos.load(), 0);
    const std::vector<const Ruutuaika*> rivit = Rivit();
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0]->kilpailija, k);
  }
}

// Without a main window the work cannot be handed over: it is dropped and
// logged. On the user-interface thread it runs at once all the same.
TEST_F(Vastaanotto, IlmanPaaikkunaaTyoHylataanJaKirjataan) {
  const int k = Kilpailija_Tagilla("4711");
  oletuslaite.LiputA = LAITE_A_LUKUAJANKAYTTO;
  // The handle is cleared only in the global; the window itself lives on and keeps receiving the
  // end message of the reader.
  paaikkuna = nullptr;
  int tunniste = 99, urheilija = 99, numero = 99;
  Aja_Lukijat({[&] {
    tunniste = Vastaanota_Tunniste_Aika(K10_00_00, "4711", '1', -1);
    urheilija = Vastaanota_Urheilijan_Aika(K10_00_00 + 1, "C1", '2', static_cast<std::int16_t>(k), 0xFFFF);
    numero = Vastaanota_Nro_Aika(K10_00_00 + 2, 5, '3', -1);
  }});
  // A dropped event gives -1 from the tag intake but 0 from the other two, so for those the log is
  // what shows the loss.
  EXPECT_EQ(tunniste, -1);
  EXPECT_EQ(urheilija, 0);
  EXPECT_EQ(numero, 0);
  EXPECT_TRUE(Rivit().empty());
  // Nothing was left in the queue, so no dropped event can come to life when a main window appears
  // later.
  EXPECT_EQ(Hylkaa_Vastaanottotyot(), 0);
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Vastaanota_Tunniste_Aika Pääikkunaa ei ole, tapahtuma hylätty: kanava 1 aika 10:00:00.000"),
            std::string::npos)
      << loki;
  EXPECT_NE(loki.find("Vastaanota_Urheilijan_Aika Pääikkunaa ei ole, tapahtuma hylätty: kanava 2 aika 10:00:00.001"),
            std::string::npos);
  EXPECT_NE(loki.find("Vastaanota_Nro_Aika Pääikkunaa ei ole, tapahtuma hylätty: kanava 3 aika 10:00:00.002"),
            std::string::npos);
  // The same call that failed on the reader makes its row here, with paaikkuna still null.
  EXPECT_EQ(Vastaanota_Tunniste_Aika(K10_00_00, "4711", '1', -1), 0);
  EXPECT_EQ(Rivit().size(), 1u);
}

// Four readers at once, numbered and tag events in turn: every event reaches
// the time list once, each reader's in its own order.
TEST_F(Vastaanotto, NeljaLukijaaSamanaikaisesti) {
  constexpr int LUKIJOITA = 4;
  constexpr int TAPAHTUMIA = 10000;
  uusin_ylimpana = true;  // rising times go to the top: the list is not walked
  const char* tagit[LUKIJOITA] = {"70001", "70002", "70003", "70004"};
  int omat[LUKIJOITA];
  for (int i = 0; i < LUKIJOITA; ++i) {
    omat[i] = Kilpailija_Tagilla(tagit[i]);
    kellolaitteet[i].tila = 1;
    kellolaitteet[i].LiputA = LAITE_A_LUKUAJANKAYTTO;
  }
  // One clock shared by the readers gives every event a millisecond of its own, so the time can
  // serve as the event's key. 40000 events run from 10:00:00.000 to 10:00:39.999.
  std::atomic<std::int32_t> kello{K10_00_00};
  // Sized before the threads start, so each reader appends only to its own inner vector and no
  // lock is needed.
  std::vector<std::vector<std::int32_t>> ajat(LUKIJOITA);
  std::vector<std::function<void()>> tehtavat;
  for (int i = 0; i < LUKIJOITA; ++i)
    tehtavat.push_back([i, &kello, &ajat, &tagit] {
      for (int n = 0; n < TAPAHTUMIA; ++n) {
        const std::int32_t aika = kello.fetch_add(1);
        ajat[i].push_back(aika);
        // Even events are numbered and are not waited for, odd ones are tag events that wait for a
        // result; mixing them tests that both kinds keep one common order.
        if (n % 2 == 0)
          Vastaanota_Nro_Aika(aika, 0, '1', static_cast<std::int16_t>(i));
        else
          Vastaanota_Tunniste_Aika(aika, tagit[i], '1', static_cast<std::int16_t>(i));
      }
    });
  Aja_Lukijat(tehtavat);
  struct Rivi {
    int numero;
    int kilpailija;
  };
  std::map<std::int32_t, Rivi> rivit;
  int riveja = 0;
  for (const Ruutuaika* r : Rivit()) {
    rivit[r->aika] = {r->rivinumero, r->kilpailija};
    ++riveja;
  }
  // The row count reveals lost or doubled events; the size of the map below reveals two rows with
  // the same time, which the map would merge.
  ASSERT_EQ(riveja, LUKIJOITA * TAPAHTUMIA);
  ASSERT_EQ(rivit.size(), static_cast<std::size_t>(LUKIJOITA * TAPAHTUMIA));
  for (int i = 0; i < LUKIJOITA; ++i) {
    SCOPED_TRACE(i);
    // Deviations are counted and checked once, so a failure does not print thousands of lines. Row
    // numbers begin at 1, so 0 is below the first.
    int edellinen = 0, vaarassa = 0, vieraita = 0;
    for (int n = 0; n < TAPAHTUMIA; ++n) {
      const auto rivi = rivit.find(ajat[i][static_cast<std::size_t>(n)]);
      ASSERT_NE(rivi, rivit.end());
      // Rows get their numbers in the order they are made, so within one reader's events the
      // numbers must rise. Other readers' rows may fall in between.
      if (rivi->second.numero <= edellinen) ++vaarassa;
      // A numbered time has no competitor on its row (-1), and a tag time must belong to the
      // competitor of that reader's own tag.
      if (rivi->second.kilpailija != (n % 2 == 0 ? -1 : omat[i])) ++vieraita;
      edellinen = rivi->second.numero;
    }
    EXPECT_EQ(vaarassa, 0);
    EXPECT_EQ(vieraita, 0);
  }
}

// A message sent while earlier ones wait for their retry goes behind them,
// even when the cloud would take it at once: the cloud gets them in order.
TEST_F(Vastaanotto, PilviSaaUusittavatJaUudetJarjestyksessa) {
  pftest::ScriptedResponder vastaaja;
  // While the cloud's queue is full, message "a" has to go to the retry queue. Each thread is
  // joined before the next starts, so the sending order is fixed.
  Pilvijono_Taynna();
  std::thread eka([] { Siirra_Pilvijonoon("testi", 1, "a"); });
  eka.join();
  Pilvijono_Tyhja();
  int tulos = -1;
  std::thread toka([&tulos] { tulos = Siirra_Pilvijonoon("testi", 1, "b"); });
  toka.join();
  // The cloud would accept "b" now, but 0 tells that it was not passed on; both messages are in
  // the retry queue.
  EXPECT_EQ(tulos, 0);
  EXPECT_TRUE(Pilveen_Jonotetut().empty());
  EXPECT_EQ(Pilven_Uusintajono(), 2);
  // The answer is scripted before the pump, because the question to the operator is asked while
  // the messages are being handled.
  vastaaja.Queue(IDYES);
  pftest::Pump();
  // One question covers both waiting messages.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Yritetäänkö uudestaan");
  EXPECT_EQ(Pilveen_Jonotetut(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Pilven_Uusintajono(), 0);
  // The queue is empty again: the next one goes straight through.
  std::thread kolmas([&tulos] { tulos = Siirra_Pilvijonoon("testi", 1, "c"); });
  kolmas.join();
  // A message that goes straight to the cloud gives 200, in contrast to the 0 of one put aside for
  // a retry.
  EXPECT_EQ(tulos, 200);
  EXPECT_EQ(Pilveen_Jonotetut(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
