/*
 * Checks how a timing event becomes an XML body and is handed to the network queue and the cloud
 * queue, and what happens when the cloud queue is full. On the user-interface thread the operator
 * is asked directly; on a reader thread the body goes to a retry queue and a posted message makes
 * the main window ask later. The tests steer this through shared globals for the connections, the
 * cloud switch and the main window, which the fixture clears before and after each test. A posted
 * question is handled only when the test pumps messages, so the answers must be queued before
 * that. The last tests cover writing from several threads at once and looking up tags by group and
 * name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "devices/valitys.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/pilvi.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "paaikkunan_viestit.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/pilvijono.h"
#include "support/testikansio.h"

namespace {

// Milliseconds of the day: 10:05:03 is 36303 s, and 120 ms follow.
constexpr std::int32_t K10_05_03_120 = 36303120;
constexpr const char* RUNKO_25 = "<valitys><aika>10:05:03.120</aika><kanava>1</kanava><bib>25</bib></valitys>";
constexpr int PILVEN_VALO = 7;

// The main window's stand-in: the retry question goes to the real handler.
LRESULT Valitysikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Recorded before the handler runs, so a test can count the requests whatever the handler does
  // with them.
  Kirjaa_Viesti(ikkuna, viesti, wParam, lParam);
  if (viesti == WM_PILVI_UUDELLEEN) {
    Viestikasittelija kasittelija = Paaikkunan_Kasittelija(viesti);
    return kasittelija != nullptr ? kasittelija(ikkuna, viesti, wParam, lParam) : 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Valitys : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The old values are saved before Nollaa and the next line overwrite them; TearDown puts them
    // back for the tests that follow.
    aikamerkki_ennen_ = aikamerkki;
    yhteyksia_ennen_ = lahetysyhteyksia;
    Nollaa();
    aikamerkki = '.';
    ikkuna_ = Luo_Testi_Ikkuna("ValitysPaaikkuna", Valitysikkuna);
    // A failed window must not reach paaikkuna, where retry requests are posted.
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
  }
  void TearDown() override {
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    paaikkuna = nullptr;
    Nollaa();
    Pilvijono_Palauta();
    aikamerkki = aikamerkki_ennen_;
    lahetysyhteyksia = yhteyksia_ennen_;
    Testikansio::TearDown();
  }
  // Empties both queues, the retry queue and the recorded messages, and switches every route off.
  // A test then turns on only what it needs. LukijanVirheKysytaanPaaikkunassaKerran also calls it
  // between rounds.
  void Nollaa() {
    verkkoon_jonotetut.clear();
    kirjatut_viestit.clear();
    Tyhjenna_Pilven_Uusintajono();
    lahetysyhteyksia = 0;
    pilvivienti = false;
    pilvivalo = -1;
    pilvitila = 0;
    Pilvijono_Tyhja();
    Vapauta_Merkkivalot();
  }
  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Counts only prompts that match the retry question in text, caption and buttons, so another
  // message box cannot pass for it. The count runs over the whole life of the responder.
  static int Kysymyksia(const pftest::ScriptedResponder& vastaaja) {
    int n = 0;
    for (const Prompt& p : vastaaja.shown)
      if (p.kind == PromptKind::MessageBox && p.text == "Yritetäänkö uudestaan" && p.caption == "Verkko-ongelmia" &&
          p.flags == MB_YESNO)
        ++n;
    return n;
  }

  HWND ikkuna_ = nullptr;
  char aikamerkki_ennen_ = '.';
  int yhteyksia_ennen_ = -1;
};

}  // namespace

// The code is left out when it is null or empty and the bib when it is zero or negative. The time
// drops leading parts that are zero: 3007 ms is written 3.007, and a negative time keeps its sign.
// The return value is the length of the body.
TEST_F(Valitys, RunkoTapahtumanKentista) {
  struct Tapaus {
    std::int32_t aika;
    const char* tunniste;
    std::int16_t numero;
    char kanava;
    const char* runko;
  } tapaukset[] = {
      {K10_05_03_120, nullptr, 25, '1', RUNKO_25},
      {K10_05_03_120, nullptr, 0, '1', "<valitys><aika>10:05:03.120</aika><kanava>1</kanava></valitys>"},
      {K10_05_03_120, "", -5, 'N', "<valitys><aika>10:05:03.120</aika><kanava>N</kanava></valitys>"},
      {3007, "04A1F3", 0, 'M',
       "<valitys><aika>3.007</aika><kanava>M</kanava><tunniste>04A1F3</tunniste></valitys>"},
      {-1500, "12", 7, 'A',
       "<valitys><aika>-1.500</aika><kanava>A</kanava><tunniste>12</tunniste><bib>7</bib></valitys>"},
      // A code from a device cannot end the element early.
      {1000, "A<b>&\x01" "C", 0, '<',
       "<valitys><aika>1.000</aika><kanava>&lt;</kanava><tunniste>A&lt;b&gt;&amp;C</tunniste></valitys>"},
  };
  lahetysyhteyksia = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.runko);
    verkkoon_jonotetut.clear();
    EXPECT_EQ(Pukkaa_tapahtuma_eteenpain(t.aika, t.tunniste, t.numero, t.kanava, 3),
              static_cast<int>(std::strlen(t.runko)));
    EXPECT_EQ(verkkoon_jonotetut, std::vector<std::string>{t.runko});
  }
}

// The 400-character code is cut, not the body: the closing tags and the bib after it are whole,
// and the length stays at 311 or below.
TEST_F(Valitys, PitkaTunnisteMahtuuRunkoonLoppuineen) {
  lahetysyhteyksia = 1;
  const std::string tunniste(400, '7');
  const int pituus = Pukkaa_tapahtuma_eteenpain(K10_05_03_120, tunniste.c_str(), 25, '1', 0);
  ASSERT_EQ(verkkoon_jonotetut.size(), 1u);
  const std::string& runko = verkkoon_jonotetut[0];
  EXPECT_EQ(static_cast<int>(runko.size()), pituus);
  EXPECT_LE(pituus, 311);
  EXPECT_EQ(runko.substr(runko.size() - 40), "777777</tunniste><bib>25</bib></valitys>");
}

// Kirjoita_Verkkoon hands what it queues to the cloud itself: the body
// reaches each queue once whatever is on.
TEST_F(Valitys, RunkoJonotetaanKerranKumpaankin) {
  struct Tapaus {
    int yhteyksia;
    bool pilveen;
    std::size_t verkkoon;
    std::size_t pilveen_meni;
  } tapaukset[] = {{0, false, 0, 0}, {1, false, 1, 0}, {0, true, 0, 1}, {2, true, 1, 1}, {-1, true, 0, 1}};
  // Two connections still give one entry in the network queue, and -1 counts as no connection. The
  // length 75 is returned even when neither queue takes the body, so it does not tell whether
  // anything was queued.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.yhteyksia << " " << t.pilveen);
    verkkoon_jonotetut.clear();
    Pilvijono_Tyhja();
    lahetysyhteyksia = t.yhteyksia;
    pilvivienti = t.pilveen;
    EXPECT_EQ(Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0), 75);
    EXPECT_EQ(verkkoon_jonotetut.size(), t.verkkoon);
    const std::vector<std::string> pilvessa = Pilveen_Jonotetut();
    ASSERT_EQ(pilvessa.size(), t.pilveen_meni);
    if (!pilvessa.empty()) {
      EXPECT_EQ(pilvessa[0], RUNKO_25);
    }
  }
}

TEST_F(Valitys, PilvivaloVihreaKunJonoOttaa) {
  pilvivienti = true;
  pilvivalo = PILVEN_VALO;
  Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0);
  EXPECT_EQ(Anna_Merkkivalo(PILVEN_VALO), 2);
}

// On the user-interface thread the operator is asked at once; Yes tries
// again, No gives up. With the trace on each failure is logged.
TEST_F(Valitys, PilvenVirheKysytaanKayttoliittymassa) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  vastaaja.Queue(IDNO);
  pilvivienti = true;
  pilvivalo = PILVEN_VALO;
  pilvitila |= PILVITILA_JALJITYS;
  Pilvijono_Taynna();
  // The call comes from the test's own thread, which owns the window. The queue stays full, so Yes
  // leads to a second failure and a second question, and No drops the body: nothing is left in the
  // retry queue.
  EXPECT_EQ(Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0), 75);
  EXPECT_EQ(Kysymyksia(vastaaja), 2);
  EXPECT_EQ(Anna_Merkkivalo(PILVEN_VALO), 1);
  EXPECT_TRUE(Pilveen_Jonotetut().empty());
  EXPECT_EQ(Pilven_Uusintajono(), 0);
  const std::string loki = Loki();
  const std::string rivi = "Pukkaa_tapahtuma_eteenpain() Tapahtuman siirto verkkojonoon ei onnistunut";
  const std::size_t eka = loki.find(rivi);
  ASSERT_NE(eka, std::string::npos);
  // Searches from one past the first hit, so the line must be there twice, once for each failed
  // attempt.
  EXPECT_NE(loki.find(rivi, eka + 1), std::string::npos);
}

// A reader thread is never stalled by the question: what failed waits in
// the retry queue and the main window asks once for all of it.
TEST_F(Valitys, LukijanVirheKysytaanPaaikkunassaKerran) {
  struct Tapaus {
    int vastaus;
    std::vector<std::string> pilveen;
  } tapaukset[] = {
      {IDYES,
       {"<valitys><aika>10:05:03.120</aika><kanava>1</kanava><bib>25</bib></valitys>",
        "<valitys><aika>10:05:03.121</aika><kanava>1</kanava><bib>26</bib></valitys>"}},
      {IDNO, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.vastaus);
    pftest::ScriptedResponder vastaaja;
    Nollaa();
    pilvivienti = true;
    pilvivalo = PILVEN_VALO;
    Pilvijono_Taynna();
    // Were the reader asked, it would be told No at once rather than hang.
    vastaaja.Queue(IDNO);
    vastaaja.Queue(IDNO);
    std::thread lukija([] {
      Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0);
      Pukkaa_tapahtuma_eteenpain(K10_05_03_120 + 1, nullptr, 26, '1', 0);
    });
    lukija.join();
    EXPECT_TRUE(vastaaja.shown.empty());
    // Removes the unused spare answers, so that the answer queued below is the one the main
    // window's question gets.
    vastaaja.answers.clear();
    EXPECT_EQ(Pilven_Uusintajono(), 2);
    EXPECT_EQ(Anna_Merkkivalo(PILVEN_VALO), 1);
    // Makes room before the question is handled, so that a Yes can succeed.
    Pilvijono_Tyhja();
    vastaaja.Queue(t.vastaus);
    pftest::Pump();
    // Two failures post one request, and one answer settles both bodies. Yes sends them in the
    // order they failed, 25 before 26; No empties the retry queue as well.
    EXPECT_EQ(Ikkunan_Viestit(ikkuna_, WM_PILVI_UUDELLEEN).size(), 1u);
    EXPECT_EQ(Kysymyksia(vastaaja), 1);
    EXPECT_EQ(Pilveen_Jonotetut(), t.pilveen);
    EXPECT_EQ(Pilven_Uusintajono(), 0);
  }
}

// While it still fails after Yes, the question comes again; the queue keeps its order.
TEST_F(Valitys, UusintaKysyyUudelleenKunYhaEpaonnistuu) {
  pftest::ScriptedResponder vastaaja;
  pilvivienti = true;
  Pilvijono_Taynna();
  vastaaja.Queue(IDNO);
  std::thread lukija([] { Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0); });
  lukija.join();
  EXPECT_TRUE(vastaaja.shown.empty());
  vastaaja.answers.clear();
  vastaaja.Queue(IDYES);
  vastaaja.Queue(IDNO);
  // The queue is still full here: Yes tries again and fails, the question returns, and No gives
  // the body up. Both questions are handled within this one pump.
  pftest::Pump();
  EXPECT_EQ(Kysymyksia(vastaaja), 2);
  EXPECT_TRUE(Pilveen_Jonotetut().empty());
  EXPECT_EQ(Pilven_Uusintajono(), 0);
  // Answered: the next failure asks again.
  vastaaja.Queue(IDNO);
  std::thread toinen([] { Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 27, '1', 0); });
  toinen.join();
  vastaaja.answers.clear();
  Pilvijono_Tyhja();
  vastaaja.Queue(IDYES);
  pftest::Pump();
  // The responder still holds the two earlier questions, so one new question makes three. Only bib
  // 27 arrives, since 25 was given up.
  EXPECT_EQ(Kysymyksia(vastaaja), 3);
  EXPECT_EQ(Pilveen_Jonotetut(),
            std::vector<std::string>{"<valitys><aika>10:05:03.120</aika><kanava>1</kanava><bib>27</bib></valitys>"});
}

TEST_F(Valitys, IlmanPaaikkunaaUusittavatOdottavat) {
  pftest::ScriptedResponder vastaaja;
  paaikkuna = nullptr;
  pilvivienti = true;
  Pilvijono_Taynna();
  vastaaja.Queue(IDNO);
  std::thread lukija([] { Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 25, '1', 0); });
  lukija.join();
  pftest::Pump();
  EXPECT_TRUE(vastaaja.shown.empty());
  vastaaja.answers.clear();
  // With no window to ask, the body is kept instead of being dropped.
  EXPECT_EQ(Pilven_Uusintajono(), 1);
  // The window is back: the next failure asks for both.
  paaikkuna = ikkuna_;
  vastaaja.Queue(IDNO);
  std::thread toinen([] { Pukkaa_tapahtuma_eteenpain(K10_05_03_120, nullptr, 26, '1', 0); });
  toinen.join();
  vastaaja.answers.clear();
  Pilvijono_Tyhja();
  vastaaja.Queue(IDYES);
  pftest::Pump();
  // The first failure posted no request, so the second one still can. Its single question covers
  // both waiting bodies.
  EXPECT_EQ(Kysymyksia(vastaaja), 1);
  EXPECT_EQ(Pilveen_Jonotetut().size(), 2u);
}

// Four threads write 2000 messages each without a lock of their own. All 8000 must arrive, and
// each thread's messages must keep their order, though the threads may mix freely.
TEST_F(Valitys, VerkkojonoKestaaMontaLukijaa) {
  constexpr int SAIKEITA = 4;
  constexpr int SANOMIA = 2000;
  std::vector<std::thread> lukijat;
  for (int s = 0; s < SAIKEITA; ++s)
    lukijat.emplace_back([s] {
      for (int i = 0; i < SANOMIA; ++i) {
        const std::string sanoma = std::to_string(s) + ":" + std::to_string(i);
        Kirjoita_Verkkoon(31, static_cast<int>(sanoma.size()), sanoma.c_str());
      }
    });
  for (std::thread& t : lukijat) t.join();
  ASSERT_EQ(verkkoon_jonotetut.size(), static_cast<std::size_t>(SAIKEITA * SANOMIA));
  std::vector<int> seuraava(SAIKEITA, 0);
  for (const std::string& sanoma : verkkoon_jonotetut) {
    // Relies on a one-digit thread number in front of the colon: "3:17" is thread 3, message 17.
    const int s = sanoma[0] - '0';
    ASSERT_TRUE(s >= 0 && s < SAIKEITA) << sanoma;
    EXPECT_EQ(sanoma.substr(2), std::to_string(seuraava[s]));
    ++seuraava[s];
  }
}

// A name ends at a space, a tab, a carriage return or the end of the string, but not at '>' or
// '<'. The whole name has to match, so "bi" and "bibx" both miss "bib", and a tag is found only in
// its own group.
TEST_F(Valitys, TagiEtsitaanRyhmastaNimella) {
  struct Tapaus {
    const char* nimi;
    int ryhma;
    int indeksi;
  } tapaukset[] = {
      {"bib ", 1, 4},     {"bib ", 0, -1},      {"valitys", 0, 4},  {"valitys>", 0, -1}, {"bib>", 1, -1},
      {"kanava\t", 1, 0}, {"aika</aika>", 1, -1}, {"aika", 1, 1},   {"laskuri", 1, 2},   {"tunniste\r", 1, 3},
      {"", 1, -1},        {"bi", 1, -1},        {"bibx", 1, -1},    {"tunniste", 0, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    EXPECT_EQ(Etsi_Tagi_Taulusta(t.ryhma, t.nimi, valitystagit), t.indeksi);
  }
  EXPECT_EQ(Etsi_Tagi_Taulusta(1, nullptr, valitystagit), -1);
  EXPECT_EQ(Etsi_Tagi_Taulusta(1, "bib", nullptr), -1);
}

// The first matching row wins.
TEST_F(Valitys, TagitaulunEnsimmainenRiviVoittaa) {
  // The row with a null name ends the table: "xyz" stands after it and is not found. "abc" is
  // there twice for group 2, and 9 comes before 5.
  const Tagitaulu taulu[] = {{2, 9, 3, "abc"}, {2, 5, 3, "abc"}, {3, 1, 3, "abc"}, {0, 0, -1, nullptr}, {2, 7, 3, "xyz"}};
  EXPECT_EQ(Etsi_Tagi_Taulusta(2, "abc", taulu), 9);
  EXPECT_EQ(Etsi_Tagi_Taulusta(3, "abc", taulu), 1);
  EXPECT_EQ(Etsi_Tagi_Taulusta(2, "xyz", taulu), -1);
}
