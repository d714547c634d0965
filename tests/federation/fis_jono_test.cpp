// The live link's event queue: the lines, their lists, and sending them
// over a link that goes away and comes back.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "federation/fis_jono.h"
#include "federation/fis_monitori.h"
#include "federation/fis_yhteys.h"
#include "frame/asetukset.h"
#include "platform/dialog.h"
#include "platform/socket.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "support/testikansio.h"

namespace {

// A live-timing stand-in on 127.0.0.1 that can go away and come back at
// the same port; it gathers the bytes it gets, unframed.
class Sijaispalvelin {
 public:
  // Port 0 lets the system choose a free port, which getsockname then reads back into portti_. A
  // given port lets a test bring the server back at the address it had before.
  explicit Sijaispalvelin(int portti = 0) {
    kuuntelija_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // SO_REUSEADDR allows the port to be bound again while the closed connection of an earlier
    // server still lingers in the system.
    int yksi = 1;
    ::setsockopt(kuuntelija_, SOL_SOCKET, SO_REUSEADDR, &yksi, sizeof yksi);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(portti));
    // A constructor has no return value to report failure with, so the result is kept for Sidottu.
    // listen is tried only when bind succeeded.
    sidottu_ = ::bind(kuuntelija_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(kuuntelija_, 2) == 0;
    socklen_t n = sizeof a;
    ::getsockname(kuuntelija_, reinterpret_cast<sockaddr*>(&a), &n);
    portti_ = ntohs(a.sin_port);
  }
  ~Sijaispalvelin() { Sulje(); }
  bool Sidottu() const { return sidottu_; }
  int Portti() const { return portti_; }
  // Takes the waiting connection. The 5 s limit makes a test fail instead of hanging when the
  // client never connected.
  bool Hyvaksy() {
    pollfd p{kuuntelija_, POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1) return false;
    yhteys_ = ::accept(kuuntelija_, nullptr, nullptr);
    return yhteys_ >= 0;
  }
  // MSG_NOSIGNAL turns writing to a closed peer into an error return; otherwise SIGPIPE would end
  // the whole test program. A partly sent text also counts as a failure.
  bool Vastaa(const std::string& t) {
    return ::send(yhteys_, t.data(), t.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(t.size());
  }
  // Gathers until n bytes have come; stops early when the peer goes quiet
  // for 5 s or closes.
  std::string Lue(std::size_t n) {
    std::string t;
    while (t.size() < n) {
      pollfd p{yhteys_, POLLIN, 0};
      if (::poll(&p, 1, 5000) != 1) break;
      char pala[512];
      // Asks for at most the bytes still wanted, so the beginning of a following message stays in
      // the socket for the next Lue.
      const ssize_t k = ::recv(yhteys_, pala, std::min(sizeof pala, n - t.size()), 0);
      if (k <= 0) break;
      t.append(pala, static_cast<std::size_t>(k));
    }
    return t;
  }
  // May be called more than once: the handles are set to -1, so the destructor closes nothing a
  // second time after a test has closed the server itself.
  void Sulje() {
    if (yhteys_ >= 0) ::close(yhteys_);
    if (kuuntelija_ >= 0) ::close(kuuntelija_);
    yhteys_ = kuuntelija_ = -1;
  }

 private:
  int kuuntelija_ = -1;
  int yhteys_ = -1;
  int portti_ = 0;
  bool sidottu_ = false;
};

constexpr int CODEX = 2315;
// 10:00:00 as milliseconds from midnight: 10 * 3600 * 1000.
constexpr std::int32_t KLO_10 = 36'000'000;

// Fixture for the queue tests. It gives a class whose codex is the left side's, and a monitor
// window with the two list boxes in which the queue lives; the lists are the queue itself, so the
// tests read its state from them.
class FisJono : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Tarkkuus is a global that outlives the test, so its earlier value is kept here and put back
    // in TearDown.
    aiempi_tarkkuus_ = Tarkkuus;
    Tarkkuus = '>';
    // The link is dropped before fis_live is replaced, while the state of a connection left open
    // is still there to be closed. TearDown keeps the same order.
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    fis_live.codex_vasen = CODEX;
    fis_live.kirjekuori = 0;  // the head is then the declaration only
    fis_live.portti = 1750;
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GE(sarja_, 1);
    Sarja& s = sarjat[sarja_];
    s.Codex = CODEX;
    // The class name is filled with blanks and the nine characters of "Miehet 21" are copied
    // without a terminator. The mass start line expects the name without the trailing blanks.
    std::memset(s.Classname, ' ', sizeof s.Classname);
    std::memcpy(s.Classname, "Miehet 21", 9);
    monitori_ = Luo_Testi_Ikkuna("FisJonoMonitori", DefWindowProc);
    // Both lists sort their rows by text (LBS_SORT). Their order therefore follows the start of
    // the line, which holds the event kind and clock time, and not the order of adding.
    for (int id : {FISM_VASEN_JONO, FISM_OIKEA_JONO})
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD | LBS_SORT, 0, 0, 300, 200, monitori_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    fis_monitori = monitori_;
  }
  void TearDown() override {
    // The global handle is cleared before the window goes, so that nothing can add a line to a
    // destroyed list.
    fis_monitori = nullptr;
    if (monitori_ != nullptr) DestroyWindow(monitori_);
    Katkaise_Fis_Live();
    fis_live = Fis_Live_Yhteys{};
    Tarkkuus = aiempi_tarkkuus_;
    Kisatesti::TearDown();
  }
  // Class 0 stands for the fixture's own class. The start time is set to 10:00:00 because an
  // intermediate's elapsed time is later counted from it.
  int Kilpailija(int numero, const char* nimi, int sarja = 0) {
    const int k = Lisaa_Kilpailija(sarja != 0 ? sarja : sarja_, numero, nimi, 0);
    if (k >= 0) Kilpailija_Paikassa(k)->Starttime = static_cast<std::uint32_t>(KLO_10);
    return k;
  }
  // Reads one list as pairs of line text and item value. The item value holds the point in its
  // upper 16 bits and the slot, or for a mass start the class, in its lower 16 bits.
  std::vector<std::pair<std::string, std::uint32_t>> Rivit(int id) {
    std::vector<std::pair<std::string, std::uint32_t>> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(monitori_, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[256] = "";
      SendDlgItemMessage(monitori_, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t, static_cast<std::uint32_t>(SendDlgItemMessage(monitori_, id, LB_GETITEMDATA,
                                                                          static_cast<WPARAM>(i), 0)));
    }
    return rivit;
  }
  HWND Vasen() { return GetDlgItem(monitori_, FISM_VASEN_JONO); }

  int sarja_ = 0;
  HWND monitori_ = nullptr;
  char aiempi_tarkkuus_ = '>';
  pftest::ScriptedResponder vastaaja;
};

TEST_F(FisJono, LinesOfEachEventKind) {
  const int k = Kilpailija(7, "Virtanen Matti");
  ASSERT_GE(k, 0);
  Kilpailija_Paikassa(k)->Totaltime = 1'234'500;
  struct Tapaus {
    const char* nimi;
    int piste;
    std::int32_t aika, matka, tulos;
    int sija;
    std::uint32_t liput;
    const char* rivi;
  };
  // The clock time of a finish is the start plus the result: 36000000 + 1234500 is 10:20:34.5, and
  // the result alone is 20:34.5. Finish and state lines carry 999999 as the distance and do not
  // show it; the intermediates show their 5000 as 5.0 km.
  const Tapaus tapaukset[] = {
      {"Lahto", 0, KLO_10, 0, 0, 0, 0, "Lähtö:10:00:00.0; 7 H21;Virtanen Matti"},
      {"Maali", 4000, KLO_10 + 1'234'500, 999999, 1'234'500, 3, 0,
       "Maali:10.20.34,5;  7 H21;Virtanen Matti;20:34.5; 3."},
      {"MaaliKamera", 4000, KLO_10 + 1'234'500, 999999, 1'234'500, 3, TILA_ODOTTAA_MAALIKAMERAA,
       "Maali:10.20.34,5;  7 H21;Virtanen Matti;20:34.5; FF"},
      {"MaaliKeskeytti", 4000, KLO_10 + 1'234'500, 999999, 1'234'500, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF,
       "Maali:10.20.34,5;  7 H21;Virtanen Matti; DNF"},
      {"TilaKeskeytti", 302, KLO_10 + 900'000, 999999, 1'234'500, 0, TILA_EI_LOPPUTULOSTA | TILA_DNF,
       "Tila :10.15.00,0;  7 H21;Virtanen Matti; DNF"},
      {"Valiaika", 12, KLO_10 + 600'000, 5000, 600'000, 2, 0,
       "Vaika:10.10.00,0;  7 H21;Virtanen Matti;10:00.0; 2.; 5.0 km"},
      {"ValiaikaIlmanAikaa", 12, 0, 5000, 0, 0, 0, "Vaika: 0,0;  7 H21;Virtanen Matti;; (-); 5.0 km"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    // Each case starts from an empty list, since the check below wants exactly one row.
    SendMessage(Vasen(), LB_RESETCONTENT, 0, 0);
    // The flags must be set before the line is made, because they decide its end: the same finish
    // reads "3." without flags, FF while the finish camera is awaited and DNF for one who gave up.
    Kilpailija_Paikassa(k)->Flags = t.liput;
    EXPECT_EQ(Lisaa_Fis_Tapahtumajonoon(k, t.piste, t.aika, t.matka, t.tulos, t.sija), 0);
    const auto rivit = Rivit(FISM_VASEN_JONO);
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].first, t.rivi);
    // For the intermediate at point 12 the upper half is 12 * 65536 = 786432, and the slot is
    // added in the lower half.
    EXPECT_EQ(rivit[0].second, (static_cast<std::uint32_t>(t.piste) << 16) | static_cast<std::uint32_t>(k));
  }
}

TEST_F(FisJono, ClassWithoutCodexQueuesNothing) {
  const int k = Kilpailija(7, "Virtanen Matti");
  ASSERT_GE(k, 0);
  sarjat[sarja_].Codex = 0;
  // The class and the left side now both have codex 0. Two equal zeros must not count as a match,
  // or the line would go to the left list.
  fis_live.codex_vasen = 0;
  Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10, 0, 0, 0);
  // For a mass start the first argument is the class, not a competitor's slot. This call checks
  // that the codex rule holds for that path too.
  Lisaa_Fis_Tapahtumajonoon(sarja_, FIS_KOHTA_ERA, KLO_10, 0, 0, 0);
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  EXPECT_TRUE(Rivit(FISM_OIKEA_JONO).empty());
}

TEST_F(FisJono, MassStartOfTheClass) {
  Lisaa_Fis_Tapahtumajonoon(sarja_, FIS_KOHTA_ERA, KLO_10, 0, 0, 0);
  const auto rivit = Rivit(FISM_VASEN_JONO);
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0].first, "Erä s: 10:00:00.00;H21;Miehet 21");
  EXPECT_EQ(rivit[0].second, (10000u << 16) | static_cast<std::uint32_t>(sarja_));
  char puskuri[512];
  // The return value is the length of the event text: the mass start element has 18 characters.
  // The text is built from the stored line and its item value, with no other input.
  EXPECT_EQ(Fis_Jonorivin_Tapahtuma(rivit[0].first.c_str(), rivit[0].second, puskuri), 18);
  EXPECT_STREQ(puskuri, "<start bib=\"all\"/>");
}

// The relay's own record stands for its first leg's start and last leg's finish.
TEST_F(FisJono, RelayLegsGiveWayToTheRelayRecord) {
  Sarja& s = sarjat[sarja_];
  // The class is made a relay of three legs, so Legno 1 is the first leg and Legno 3 the last.
  s.LiputC |= SARJA_C_VIESTIN_SARJA;
  s.Legs = 3;
  const int joukkue = Kilpailija(1, "Joukkue");
  const int eka = Kilpailija(101, "Eka Osuus");
  const int vika = Kilpailija(103, "Vika Osuus");
  ASSERT_GE(joukkue, 0);
  ASSERT_GE(eka, 0);
  ASSERT_GE(vika, 0);
  Kilpailija_Paikassa(eka)->Legno = 1;
  Kilpailija_Paikassa(vika)->Legno = 3;
  Kilpailija_Paikassa(joukkue)->Totaltime = 5'000'000;
  Kilpailija_Paikassa(vika)->Totaltime = 5'000'000;
  Lisaa_Fis_Tapahtumajonoon(eka, 0, KLO_10, 0, 0, 0);
  Lisaa_Fis_Tapahtumajonoon(vika, 4000, KLO_10 + 5'000'000, 999999, 5'000'000, 1);
  // The first leg's start and the last leg's finish are both dropped, since the team's record
  // reports the same moments. Queued as well, they would be sent twice.
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());
  Lisaa_Fis_Tapahtumajonoon(joukkue, 0, KLO_10, 0, 0, 0);
  Lisaa_Fis_Tapahtumajonoon(joukkue, 4000, KLO_10 + 5'000'000, 999999, 5'000'000, 1);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 2u);
}

// Only the left side's codex goes left; every other codex goes right.
TEST_F(FisJono, OtherCodexesGoToTheRightList) {
  const int toinen = Tee_Testisarja("N21", 101);
  const int kolmas = Tee_Testisarja("H35", 201);
  ASSERT_GE(toinen, 1);
  ASSERT_GE(kolmas, 1);
  sarjat[toinen].Codex = 2316;
  sarjat[kolmas].Codex = 2317;
  // 2316 is the right side's codex, while 2317 belongs to neither side. Both must land in the
  // right list.
  fis_live.codex_oikea = 2316;
  const int a = Kilpailija(7, "Virtanen Matti");
  const int b = Kilpailija(101, "Laine Liisa", toinen);
  const int c = Kilpailija(201, "Koski Kalle", kolmas);
  ASSERT_GE(c, 0);
  for (int k : {a, b, c}) Lisaa_Fis_Tapahtumajonoon(k, 0, KLO_10, 0, 0, 0);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  const auto oikea = Rivit(FISM_OIKEA_JONO);
  ASSERT_EQ(oikea.size(), 2u);
  // Sorted by text: bib 101 before bib 201.
  EXPECT_EQ(oikea[0].second & 0xFFFFu, static_cast<std::uint32_t>(b));
  // The lower 16 bits of the item value are the slot, which tells whose line it is without reading
  // the text.
  EXPECT_EQ(oikea[1].second & 0xFFFFu, static_cast<std::uint32_t>(c));
}

constexpr char JULISTUS[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The queue keeps its lines while the server is away and sends them, each
// once, when it is back at the same address.
TEST_F(FisJono, LinesWaitForTheServerAndGoOnce) {
  const int k7 = Kilpailija(7, "Virtanen Matti");
  const int k8 = Kilpailija(8, "Laine Ville");
  const int k9 = Kilpailija(9, "Koski Kalle");
  const int k10 = Kilpailija(10, "Niemi Olli");
  ASSERT_GE(k10, 0);
  auto palvelin = std::make_unique<Sijaispalvelin>();
  ASSERT_TRUE(palvelin->Sidottu());
  const int portti = palvelin->Portti();
  // Connecting succeeds before the server accepts: the system completes the connection for a
  // listening socket. That lets one thread play both sides here.
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", portti), 1);
  ASSERT_TRUE(palvelin->Hyvaksy());

  const std::string viesti7 = std::string(JULISTUS) + "<raceevent><start bib=\"7\"/></raceevent>";
  // Each competitor gets a start time of its own, seven to ten seconds past ten, so that the
  // sorted list has a known order.
  Lisaa_Fis_Tapahtumajonoon(k7, 0, KLO_10 + 7000, 0, 0, 0);
  // The reply is sent before the queue is, because the test runs in one thread and could not
  // answer while the sending call waits. It lies ready in the socket until then.
  ASSERT_TRUE(palvelin->Vastaa("<ok/>"));
  EXPECT_EQ(Laheta_Fis_Jono(nullptr, Vasen(), CODEX), 1);
  EXPECT_EQ(palvelin->Lue(viesti7.size()), viesti7);
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());

  // The server goes away: the send fails and the line stays.
  palvelin->Sulje();
  Lisaa_Fis_Tapahtumajonoon(k8, 0, KLO_10 + 8000, 0, 0, 0);
  // A negative result means the send failed. The link is then marked as gone, and the line for bib
  // 8 must still be in the list; it is removed only after a successful send.
  EXPECT_LT(Laheta_Fis_Jono(nullptr, Vasen(), CODEX), 0);
  EXPECT_EQ(fis_live.yhdistetty, 0);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 1u);
  // Without a link nothing is tried and nothing is lost.
  Lisaa_Fis_Tapahtumajonoon(k9, 0, KLO_10 + 9000, 0, 0, 0);
  // 0 says that no line was sent, as opposed to the negative value of a failed attempt.
  EXPECT_EQ(Laheta_Fis_Jono(nullptr, Vasen(), CODEX), 0);
  EXPECT_EQ(Rivit(FISM_VASEN_JONO).size(), 2u);

  // Back at the same port: both waiting lines go in one message, the last first.
  palvelin = std::make_unique<Sijaispalvelin>(portti);
  // The new server is built before the old object is destroyed. The port is free by then only
  // because Sulje closed the old listener earlier.
  ASSERT_TRUE(palvelin->Sidottu());
  ASSERT_EQ(Yhdista_Fis_Liveen(nullptr, "127.0.0.1", portti), 1);
  ASSERT_TRUE(palvelin->Hyvaksy());
  ASSERT_TRUE(palvelin->Vastaa("<ok/>"));
  // Two lines are sent as one message. The list has bib 8 (10:00:08) above bib 9 (10:00:09), and
  // it is emptied from the bottom, so bib 9 comes first in the message.
  EXPECT_EQ(Laheta_Fis_Jono(nullptr, Vasen(), CODEX), 2);
  const std::string viesti98 =
      std::string(JULISTUS) + "<raceevent><start bib=\"9\"/><start bib=\"8\"/></raceevent>";
  EXPECT_EQ(palvelin->Lue(viesti98.size()), viesti98);
  EXPECT_TRUE(Rivit(FISM_VASEN_JONO).empty());

  // The next message holds only the new event: nothing went twice.
  Lisaa_Fis_Tapahtumajonoon(k10, 0, KLO_10 + 10000, 0, 0, 0);
  ASSERT_TRUE(palvelin->Vastaa("<ok/>"));
  EXPECT_EQ(Laheta_Fis_Jono(nullptr, Vasen(), CODEX), 1);
  const std::string viesti10 = std::string(JULISTUS) + "<raceevent><start bib=\"10\"/></raceevent>";
  // Comparing the full text shows that neither bib 8 nor bib 9 is in the message again.
  EXPECT_EQ(palvelin->Lue(viesti10.size()), viesti10);
}

// Sending turns a line back into its event by the item value; an
// intermediate's elapsed time is the line's clock time minus the start.
TEST_F(FisJono, LineTurnsBackIntoItsEvent) {
  const int k = Kilpailija(7, "Virtanen Matti");
  const int paras = Kilpailija(8, "Laine Ville");
  ASSERT_GE(paras, 0);
  // The finish event takes its time from the record and not from the queued line: the loop passes
  // 600000 as the result, yet 20:34.5 is expected. The difference is 1234500 - 1200000 = 34500, or
  // 34.5 s behind the class's best.
  Kilpailija_Paikassa(k)->Totaltime = 1'234'500;
  Kilpailija_Paikassa(k)->Rank = 2;
  Kilpailija_Paikassa(paras)->Totaltime = 1'200'000;
  Kilpailija_Paikassa(paras)->Rank = 1;
  const struct {
    const char* nimi;
    int piste;
    std::int32_t aika;
    const char* tapahtuma;
  } tapaukset[] = {
      {"Lahto", 0, KLO_10, "<start bib=\"7\"/>"},
      {"Maali", 4000, KLO_10 + 1'234'500,
       "<finish bib=\"7\" precision=\"1\"><time>20:34.5</time><diff>34.5</diff><rank>2</rank></finish>"},
      {"Hylatty300", 300, KLO_10 + 900'000, "<dq bib=\"7\"/>"},
      {"Keskeytti", 302, KLO_10 + 900'000, "<dnf bib=\"7\"/>"},
      {"Ulkopuolinen", 308, KLO_10 + 900'000, ""},
      {"Valiaika", 12, KLO_10 + 600'000, "<inter i=\"12\" bib=\"7\" precision=\"1\"><time>10:00.0</time></inter>"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    SendMessage(Vasen(), LB_RESETCONTENT, 0, 0);
    // The same distance, result and place are passed for all points, so the differences between
    // the events come from the point, the clock time and the record.
    Lisaa_Fis_Tapahtumajonoon(k, t.piste, t.aika, 5000, 600'000, 2);
    const auto rivit = Rivit(FISM_VASEN_JONO);
    ASSERT_EQ(rivit.size(), 1u);
    char puskuri[512];
    const int n = Fis_Jonorivin_Tapahtuma(rivit[0].first.c_str(), rivit[0].second, puskuri);
    EXPECT_STREQ(puskuri, t.tapahtuma);
    // The length is returned without the terminator. A point that has no event, such as 308 here,
    // gives an empty text and 0.
    EXPECT_EQ(n, static_cast<int>(std::strlen(t.tapahtuma)));
  }
}

}  // namespace
