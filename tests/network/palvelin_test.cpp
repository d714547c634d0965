// The server role over real sockets on 127.0.0.1: the greeting of an
// accepted peer, what the block reader does with "<alive>", "<ANNAKISA>" and
// ordinary messages, the full table, the allow-list, class deletions from
// unlisted peers, keep-alives after silence, the stop, and the dialog
// VERKKO_SERVER.
#include "network/palvelin.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "network/lahetys.h"
#include "network/lohkot.h"
#include "network/osoitteet.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "network/yhteysmonitori.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "verkkotesti.h"

namespace {

// Number the tests expect on the main window when a peer sends "<ANNAKISA>". It must equal the one
// the reader posts: with a different value the positive test would time out, while the check that
// look-alike texts post nothing would pass without proving anything.
constexpr UINT WM_ANNA_KISA = WM_APP + 140;
// Has to agree with the oma_nimi set in SetUp. Its length is 7 + 10 + 8 = 25 bytes, which is where
// the "0025" in the expected headers comes from.
constexpr const char* TERVEHDYS = "<alive>PALVELIN-1</alive>";
// This text is 69 bytes long, and so is the same text with Update in place of Delete, as both
// words have six letters. The table in SaadunSanomanTarkistukset writes that 69 out by hand, so a
// change here must be carried over there.
constexpr const char* LUOKAN_POISTO = "<s10><search><action>Delete</action><Class>H21</Class></search></s10>";

using verkkotesti::Lohko;
using verkkotesti::Paaikkunan_Proseduuri;
using verkkotesti::saadut;
using verkkotesti::Vastapuoli;

// Gives the address in network byte order, the form in which the connection tables and the
// listener keep theirs, so results compare directly without htonl. It expects well-formed dotted
// text, since the parse result is not reported.
std::uint32_t Ip(const char* teksti) {
  in_addr a{};
  inet_pton(AF_INET, teksti, &a);
  return a.s_addr;
}

// Fixture around the network module's process-wide globals: settings, own name, connection tables,
// main window, time limits and clock. SetUp saves what a test may change and starts from defaults
// on a free port; TearDown stops the threads first and then puts the values back. A test sets its
// options, starts the listener, connects peers through the Yhdista helpers and reads results from
// saadut, the tables, the recorded boxes and the log.
class Palvelin : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The old values are taken before anything below runs, because Lue_Sallitut already overwrites
    // lahetysyhteyksia and Alusta_Verkko works on the same globals.
    aiemmat_asetukset_ = verkkoasetukset;
    aiempi_nimi_ = oma_nimi;
    aiempia_lahtevia_ = lahetysyhteyksia.load();
    aiemmin_alustettu_ = verkko_alustettu;
    aiempi_paaikkuna_ = paaikkuna;
    Nollaa_Verkkotaulut();
    Tyhjenna_Nimet();
    Lue_Sallitut();
    // Comes after Lue_Sallitut, which puts back the settings it found. In the other order the
    // defaults would also survive, but here the values of an earlier test are certainly gone
    // before the port is set.
    verkkoasetukset = Verkkoasetukset{};
    portti_ = Vapaa_Tcp_Portti();
    // A fatal failure here skips the test body, but TearDown still runs, so it must cope with a
    // main window that was never made by this SetUp.
    ASSERT_GT(portti_, 0);
    verkkoasetukset.Portti = portti_;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "PALVELIN-1");
    saadut.clear();
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("PalvelintestinPaaikkuna", Paaikkunan_Proseduuri);
  }
  void TearDown() override {
    // The stop goes first because the listener and receive threads use the tables, settings and
    // window that the rest of this method resets. It is an EXPECT, not an ASSERT, so that a failed
    // stop does not leave the globals unrestored for the next test.
    EXPECT_TRUE(Pysayta_Verkkokuuntelu(10000));
    vastapuolet_.clear();
    osoitteista_.clear();
    Aseta_Omat_Aliverkot(nullptr);
    verkkolohkon_aikaraja_ms = VERKKOLOHKON_AIKARAJA_MS;
    // Messages the threads posted before they ended are handled while the window still exists;
    // after DestroyWindow they would have no receiver.
    pftest::Pump();
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = aiempi_paaikkuna_;
    vastaanoton_odotus_ms = VASTAANOTON_ODOTUS_MS;
    valvonnan_hiljaisuus = VALVONNAN_HILJAISUUS;
    joutoajan_kello = GetTickCount;
    // The allow-list back to none in force.
    WritePrivateProfileString("Network", "Sallitut", nullptr, ini_polku);
    Nollaa_Verkkotaulut();
    Tyhjenna_Nimet();
    Lue_Sallitut();
    verkkoasetukset = aiemmat_asetukset_;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", aiempi_nimi_.c_str());
    // Restored only after Lue_Sallitut, which sets this counter to -1 and runs Alusta_Verkko; an
    // earlier restore would be lost.
    lahetysyhteyksia = aiempia_lahtevia_;
    verkko_alustettu = aiemmin_alustettu_;
    saadut.clear();
    kirjatut_viestit.clear();
    Testikansio::TearDown();
  }

  // The table reset leaves the peers' names.
  static void Tyhjenna_Nimet() {
    // Only the first byte is cleared, which is enough to make the name an empty string for the
    // comparisons here; the bytes after it keep their old values.
    for (Lahetysyhteys& l : lahetysyhteydet) l.nimi[0] = 0;
    for (Vastaanottoyhteys& e : vastaanottoyhteydet) e.nimi[0] = 0;
  }
  // The allow-list read again from [Network] Sallitut.
  static void Lue_Sallitut() {
    // Alusta_Verkko is what reads the list, so it is run again with the counter at -1. The test's
    // settings and own name are kept aside meanwhile; otherwise the free port, the switches and
    // the name expected in greetings could be replaced by what the ini file gives. The counter
    // itself is not put back here.
    lahetysyhteyksia = -1;
    const Verkkoasetukset asetukset = verkkoasetukset;
    char nimi[64];
    // Both copies move the whole 64-byte buffer rather than a string, so oma_nimi must be at least
    // that large.
    std::memcpy(nimi, oma_nimi, sizeof nimi);
    Alusta_Verkko();
    verkkoasetukset = asetukset;
    std::memcpy(oma_nimi, nimi, sizeof nimi);
  }
  // Replaces the whole list with a comma-separated one and takes it into use at once. The ASSERT
  // returns only from this helper, so the calling test goes on after a failed write, with the old
  // list in force.
  void Salli(const char* osoitteet) {
    ASSERT_TRUE(WritePrivateProfileString("Network", "Sallitut", osoitteet, ini_polku));
    Lue_Sallitut();
  }

  // A peer connected; nullptr-free even when the connection failed (check Auki).
  Vastapuoli& Yhdista() {
    // Each peer lives behind its own unique_ptr, so a returned reference stays valid when later
    // calls make the vector grow. The peers remain until TearDown clears the vector, after the
    // server has stopped.
    vastapuolet_.push_back(std::make_unique<Vastapuoli>(portti_));
    return *vastapuolet_.back();
  }
  // A peer connected and greeted (its receive thread runs).
  Vastapuoli& Yhdista_Tervehdittava() {
    // Reading the greeting before returning makes the order of entries predictable: on an empty
    // table the first call fills entry 0, the second entry 1. The checks are EXPECTs because
    // ASSERT cannot be used in a function that returns a value; callers that need certainty test
    // HasFailure. It demands the name PALVELIN-1, so it does not suit the dialog tests.
    Vastapuoli& v = Yhdista();
    EXPECT_TRUE(v.Auki());
    const Lohko l = v.Lue_Lohko();
    EXPECT_EQ(l.runko, TERVEHDYS);
    return v;
  }
  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }
  // Counts by caption over everything recorded since the test began, so a repeated check with the
  // same expected number proves that no further box has appeared in between.
  int Laatikoita(const char* otsikko) const {
    int n = 0;
    for (const Prompt& p : vastaaja_.shown)
      if (p.caption == otsikko) ++n;
    return n;
  }

  // A peer from the loopback address oma (null: any) to the listener on kohde.
  class Osoitteesta : public Vastapuoli {
   public:
    Osoitteesta(const char* oma, const char* kohde, int portti) {
      const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      bool ok = s >= 0;
      if (ok && oma) {
        ok = inet_pton(AF_INET, oma, &a.sin_addr) == 1 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      }
      sockaddr_in b{};
      b.sin_family = AF_INET;
      b.sin_port = htons(static_cast<std::uint16_t>(portti));
      ok = ok && inet_pton(AF_INET, kohde, &b.sin_addr) == 1 &&
           ::connect(s, reinterpret_cast<sockaddr*>(&b), sizeof b) == 0;
      // The descriptor is closed here only when it is not handed on. After a failure Ota receives
      // -1, so the peer exists but is not open, and the caller must check Auki.
      if (!ok && s >= 0) ::close(s);
      Ota(ok ? s : -1);
    }
  };
  Osoitteesta& Yhdista_Osoitteesta(const char* oma, const char* kohde = "127.0.0.1") {
    osoitteista_.push_back(std::make_unique<Osoitteesta>(oma, kohde, portti_));
    return *osoitteista_.back();
  }
  static int Esiintymia(const std::string& teksti, const std::string& haettava) {
    int n = 0;
    // The search resumes one character after the start of a hit, not after its end, so overlapping
    // hits count too: "aa" occurs twice in "aaa". The log phrases counted here do not overlap
    // themselves.
    for (std::size_t i = teksti.find(haettava); i != std::string::npos; i = teksti.find(haettava, i + 1)) ++n;
    return n;
  }

  int portti_ = 0;
  pftest::ScriptedResponder vastaaja_;
  std::vector<std::unique_ptr<Vastapuoli>> vastapuolet_;
  std::vector<std::unique_ptr<Osoitteesta>> osoitteista_;

 private:
  // Values of the globals as they were before this test, written by SetUp and used only by
  // TearDown.
  Verkkoasetukset aiemmat_asetukset_{};
  std::string aiempi_nimi_;
  int aiempia_lahtevia_ = -1;
  bool aiemmin_alustettu_ = false;
  HWND aiempi_paaikkuna_ = nullptr;
};

TEST_F(Palvelin, HyvaksyttyVastapuoliSaaTervehdyksenKehystettyna) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  EXPECT_NE(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
  Vastapuoli& v = Yhdista();
  ASSERT_TRUE(v.Auki());
  const Lohko l = v.Lue_Lohko();
  // A header is ten characters: four digits for the body length, one flag character, and five
  // digits for the sequence. Here the body is 25 bytes, the flag is a space and the sequence is 0.
  EXPECT_EQ(l.otsake, "0025 00000");
  EXPECT_EQ(l.runko, "<alive>PALVELIN-1</alive>");
  EXPECT_EQ(vastaanottoyhteyksia.load(), 1);
  EXPECT_EQ(vastaanottoyhteydet[0].osoite.load(), htonl(INADDR_LOOPBACK));
  EXPECT_NE(vastaanottoyhteydet[0].saie.load(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(vastaanottoyhteydet[0].kaynnissa.load(), 10);
  // INVALID_HANDLE_VALUE in saie is how a free entry is recognised, so this shows that one
  // connection took exactly the first place and not the next one as well.
  EXPECT_EQ(vastaanottoyhteydet[1].saie.load(), INVALID_HANDLE_VALUE);
  // The box comes through a message to the main window, so it can lag behind the greeting the peer
  // has already read; the count below is meaningful only after this wait.
  ASSERT_TRUE(Odota_Ehtoa([&] { return vastaaja_.Showed("IP=127.0.0.1"); }));
  EXPECT_EQ(Laatikoita("Muutos verkkoyhteyksiin"), 1);
  // Shown by the main window, not by the receive thread.
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, VIESTI_SAIEILMOITUS).size(), 1u);
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Vantra service Listener thread started"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Accepted  Connection table index is 0"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Connection OK IP=127.0.0.1"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Name send  <alive>PALVELIN-1</alive>"), std::string::npos) << loki;
}

TEST_F(Palvelin, KuittauksenKanssaTervehdysOdottaaKuittausta) {
  verkkoasetukset.Kuittaus = 1;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista();
  ASSERT_TRUE(v.Auki());
  const Lohko l = v.Lue_Lohko();
  // The X in the flag position asks the receiver for an acknowledgement; without Kuittaus the same
  // greeting has a space there.
  EXPECT_EQ(l.otsake, "0025X00000");
  EXPECT_EQ(l.runko, TERVEHDYS);
  // An acknowledgement is itself ten header characters plus "OK". Its length field says 12, the
  // size of the whole reply, whereas ordinary blocks count the body alone. The sequence repeats
  // that of the acknowledged block.
  ASSERT_TRUE(v.Kirjoita("0012 00000OK"));
  // The next connection is greeted the same way.
  Vastapuoli& toinen = Yhdista();
  EXPECT_EQ(toinen.Lue_Lohko().otsake, "0025X00000");
  ASSERT_TRUE(toinen.Kirjoita("0012 00000OK"));
}

// A peer that never acknowledges the greeting holds only its own entry: the
// next peer is greeted while the first one's acknowledgement is waited for.
TEST_F(Palvelin, KuittaamatonTervehdysEiPidataSeuraavaa) {
  verkkoasetukset.Kuittaus = 1;
  verkkoasetukset.Seuranta = 0;
  // The first acknowledgement is not given up while the test runs.
  verkkolohkon_aikaraja_ms = 600000;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& vaiti = Yhdista();
  ASSERT_TRUE(vaiti.Auki());
  EXPECT_EQ(vaiti.Lue_Lohko().otsake, "0025X00000");
  Vastapuoli& toinen = Yhdista();
  ASSERT_TRUE(toinen.Auki());
  const Lohko l = toinen.Lue_Lohko();
  EXPECT_EQ(l.otsake, "0025X00000");
  EXPECT_EQ(l.runko, TERVEHDYS);
  ASSERT_TRUE(toinen.Kirjoita("0012 00000OK"));
  vaiti.Sulje();
  // Closing the silent peer must end the wait for its acknowledgement. With the limit raised to
  // 600000 ms the entry could not become free this soon by timing out.
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
}

TEST_F(Palvelin, AliveNimeaaYhteydenEikaMeneSovellettavaksi) {
  verkkoasetukset.Seuranta = 0;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<alive>PC-7</alive>"));
  ASSERT_TRUE(v.Laheta("<I>1</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
  // Blocks of one connection are read in order, so once the second message has arrived the
  // greeting before it has been dealt with. Its absence here is therefore final, not just a matter
  // of waiting too little.
  EXPECT_EQ(saadut, std::vector<std::string>{"<I>1</I>"});
  EXPECT_STREQ(vastaanottoyhteydet[0].nimi, "PC-7");
  // The greeting counts as a received message although it is never passed on to the window: one
  // greeting and one ordinary message make 2.
  EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), 2u);
  EXPECT_EQ(Ikkunan_Viestit(paaikkuna, WM_VERKKOSANOMA).size(), 1u);
  EXPECT_EQ(Laatikoita("Muutos verkkoyhteyksiin"), 0);  // Seuranta off
  EXPECT_EQ(Loki().find("Received name"), std::string::npos);
}

TEST_F(Palvelin, TavallinenSanomaPaaikkunalleWParamNolla) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<I>1;A;36303120</I>", 5));
  ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
  const std::vector<Kirjattu_Viesti> viestit = Ikkunan_Viestit(paaikkuna, WM_VERKKOSANOMA);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(viestit[0].wParam, 0u);
  EXPECT_EQ(saadut[0], "<I>1;A;36303120</I>");
  EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), 1u);
}

// Texts that only look like greetings or race requests are ordinary messages.
TEST_F(Palvelin, MuutKirjaimetOvatTavallisiaSanomia) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  // The match is case-sensitive and needs the complete opening tag. The first three differ only in
  // letter case, and the last two stop short of the full text, so all five must arrive unchanged,
  // in order, and leave the entry's name empty.
  const std::vector<std::string> tekstit = {"<ALIVE>PC-8</ALIVE>", "<Alive>PC-8", "<annakisa>", "<ANNAKIS", "<alive"};
  for (const std::string& t : tekstit) ASSERT_TRUE(v.Laheta(t));
  ASSERT_TRUE(Odota_Ehtoa([&] { return saadut.size() == tekstit.size(); }));
  EXPECT_EQ(saadut, tekstit);
  EXPECT_STREQ(vastaanottoyhteydet[0].nimi, "");
  EXPECT_TRUE(Ikkunan_Viestit(paaikkuna, WM_ANNA_KISA).empty());
  EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), 5u);
}

TEST_F(Palvelin, AnnakisaPyytaaKisanJuuriTalleSoketille) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  // Fills entry 0 so that the asking peer lands in entry 1. If the request always carried the
  // first entry's socket, a test with one peer would not notice.
  Yhdista_Tervehdittava();
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<ANNAKISA>"));
  ASSERT_TRUE(Odota_Ehtoa([&] { return !Ikkunan_Viestit(paaikkuna, WM_ANNA_KISA).empty(); }));
  const std::vector<Kirjattu_Viesti> pyynnot = Ikkunan_Viestit(paaikkuna, WM_ANNA_KISA);
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].wParam, 0u);
  // The message carries the socket of the connection that asked, which lets the receiver of the
  // message answer that peer and no other.
  EXPECT_EQ(pyynnot[0].lParam, static_cast<LPARAM>(vastaanottoyhteydet[1].soketti.load()));
  EXPECT_NE(vastaanottoyhteydet[1].soketti.load(), vastaanottoyhteydet[0].soketti.load());
  EXPECT_TRUE(saadut.empty());
  EXPECT_EQ(vastaanottoyhteydet[1].sanomia.load(), 1u);
  EXPECT_NE(Loki().find("Asked racefile sending <ANNAKISA>"), std::string::npos);
}

// Greetings as the block reader takes them; an ordinary message follows each
// so the test knows the greeting was handled.
TEST_F(Palvelin, AlivenNimenLuku) {
  struct Tapaus {
    std::string teksti;
    const char* nimi;
    unsigned sanomia;  // the greeting counts when it is taken
  };
  const std::string pitka(70, 'x');
  // Expected names, in order: the closing tag may be missing; an empty name is accepted and clears
  // the old one; 70 characters are cut to 63. The last two, with a 0x80 byte and a zero byte
  // inside the name, are refused: the old name stays and the greeting is not counted, leaving 1
  // instead of 2. The explicit 18 is needed because a plain literal would end at the zero byte: 7
  // + 3 + 8.
  const Tapaus tapaukset[] = {
      {"<alive>PC-9", "PC-9", 2},
      {"<alive></alive>", "", 2},
      {"<alive>" + pitka + "</alive>", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 2},
      {"<alive>PC\x80X</alive>", "vanha", 1},
      {std::string("<alive>P\0C</alive>", 18), "vanha", 1},
  };
  // Guards the hand-typed row of x characters: 63 is what the name field holds besides its
  // terminator.
  ASSERT_EQ(std::strlen(tapaukset[2].nimi), 63u);
  ASSERT_EQ(tapaukset[4].teksti.size(), 18u);
  verkkoasetukset.Seuranta = 0;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    Vastapuoli& v = Yhdista_Tervehdittava();
    ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].kaynnissa.load() == 10; }));
    // Planted before the peer sends anything. A refused greeting then shows as "vanha" left in
    // place, and an accepted empty name can be told apart from a greeting that was ignored.
    std::snprintf(vastaanottoyhteydet[0].nimi, sizeof vastaanottoyhteydet[0].nimi, "%s", "vanha");
    saadut.clear();
    ASSERT_TRUE(v.Laheta(t.teksti));
    ASSERT_TRUE(v.Laheta("seuraava"));
    ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
    EXPECT_EQ(saadut, std::vector<std::string>{"seuraava"});
    EXPECT_STREQ(vastaanottoyhteydet[0].nimi, t.nimi);
    EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), t.sanomia);
    v.Sulje();
    // The next round must find entry 0 free. If it connected earlier it would be given entry 1,
    // and the checks above would look at the wrong entry.
    ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
  }
}

TEST_F(Palvelin, KolmastoistaYhteysSaaMaximuminJa12Toimivat) {
  verkkoasetukset.Seuranta = 0;
  // Raised above the table size so that the per-address limit does not turn peers away first; the
  // thirteenth must be refused because the table is full.
  verkkoasetukset.Yhteyksia_Osoitteesta = 13;  // all from 127.0.0.1
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  std::vector<Vastapuoli*> kaksitoista;
  for (int i = 0; i < 12; ++i) kaksitoista.push_back(&Yhdista_Tervehdittava());
  // The greeting helper reports with EXPECT, so failures among the twelve are turned into a stop
  // here, before their entries are relied on.
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(vastaanottoyhteyksia.load(), 12);
  // Kept off while the twelve connect so that they bring up no boxes, and turned on now because
  // the box about the full table is part of what is checked.
  verkkoasetukset.Seuranta = 1;
  Vastapuoli& kolmastoista = Yhdista();
  ASSERT_TRUE(kolmastoista.Auki());
  // Taken and closed at once, not left pending at the listener.
  EXPECT_TRUE(kolmastoista.Suljettu());
  ASSERT_TRUE(Odota_Ehtoa([&] { return vastaaja_.Showed("Could not create new communication thread"); }));
  EXPECT_EQ(Laatikoita("MAXIMUM"), 1);
  EXPECT_NE(Loki().find("Rejected accept Connection table is full(12)"), std::string::npos);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(kaksitoista[i]->Laheta("<I>" + std::to_string(i) + "</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 12; }));
  // The peers connected one at a time, so peer i sits in entry i, and each entry must have counted
  // its own single message. The messages may arrive in saadut in any order, which is why only
  // their number is awaited above.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(vastaanottoyhteydet[i].sanomia.load(), 1u) << i;
  EXPECT_EQ(Laatikoita("MAXIMUM"), 1);
  // A freed entry takes the next connection.
  kaksitoista[4]->Sulje();
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[4].saie.load() == INVALID_HANDLE_VALUE; }));
  Yhdista_Tervehdittava();
  // Entry 4 is the sole free one among twelve, so the newcomer can be nowhere else. Waiting for it
  // to be freed first matters: otherwise this connection would be refused like the thirteenth.
  EXPECT_NE(vastaanottoyhteydet[4].saie.load(), INVALID_HANDLE_VALUE);
}

TEST_F(Palvelin, SallittujenListanUlkopuolinenSuljetaanHeti) {
  Salli("10.1.2.3");
  // Confirms that the list really excludes loopback before the listener is tried, so that a
  // refusal below has the intended cause.
  ASSERT_FALSE(Sallittu_Vastapuoli(htonl(INADDR_LOOPBACK)));
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista();
  // The connect succeeds even for a refused peer, because the system completes the TCP handshake
  // before the server looks at the address. The refusal is therefore visible only as an immediate
  // close.
  ASSERT_TRUE(v.Auki());
  EXPECT_TRUE(v.Suljettu());
  EXPECT_NE(Loki().find("Rejected accept 127.0.0.1"), std::string::npos) << Loki();
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet) EXPECT_EQ(e.saie.load(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(Laatikoita("MAXIMUM"), 0);
}

TEST_F(Palvelin, SallittujenListallaOlevaHyvaksytaan) {
  Salli("10.1.2.3, 127.0.0.1");
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Yhdista_Tervehdittava();
  EXPECT_EQ(Loki().find("Rejected accept"), std::string::npos);
}

TEST_F(Palvelin, LuokanPoistoListaamattomaltaPudotetaan) {
  ASSERT_TRUE(Onko_Sarjan_Poisto(LUOKAN_POISTO, static_cast<int>(std::strlen(LUOKAN_POISTO))));
  // Being accepted and being listed are different things. With no Sallitut key this loopback peer
  // may connect and send ordinary messages, but it is not listed, and a class deletion requires
  // that.
  ASSERT_FALSE(Listattu_Vastapuoli(htonl(INADDR_LOOPBACK)));
  const std::string muutos = "<s10><search><action>Update</action><Class>H21</Class></search></s10>";
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta(LUOKAN_POISTO));
  // Sent after the deletion on the same connection, so its arrival proves the deletion has been
  // read and dropped. It also shows that a refused message does not end the connection.
  ASSERT_TRUE(v.Laheta(muutos));
  ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
  EXPECT_EQ(saadut, std::vector<std::string>{muutos});
  EXPECT_NE(Loki().find("Rejected class deletion 127.0.0.1"), std::string::npos) << Loki();
}

TEST_F(Palvelin, SaadunSanomanTarkistukset) {
  Salli("10.1.2.3");
  const std::uint32_t listattu = inet_addr("10.1.2.3");
  // The largest accepted text is VERKKOLOHKON_KOKO - 1 bytes; one more is refused even from a
  // listed address. Both strings have to outlive the table below, which holds only their c_str
  // pointers.
  const std::string tayteen(VERKKOLOHKON_KOKO - 1, 'x');
  const std::string yli(VERKKOLOHKON_KOKO, 'x');
  struct Tapaus {
    const char* nimi;
    const char* teksti;
    int pituus;
    std::uint32_t osoite;
    int odotettu;
  };
  // The length rules apply to everyone: empty, null and oversized texts fail although their sender
  // is listed. The address matters for class deletions only, so an ordinary text passes even with
  // 0xFFFFFFFF, the value a free entry has for its address.
  const Tapaus tapaukset[] = {
      {"tavallinen", "<s10><search><action>Update</action><Class>H21</Class></search></s10>", 69, 0xFFFFFFFFu, 0},
      {"tyhja", "", 0, listattu, SAATU_SANOMA_PITUUS},
      {"ei tekstia", nullptr, 5, listattu, SAATU_SANOMA_PITUUS},
      {"lohkon verran", tayteen.c_str(), VERKKOLOHKON_KOKO - 1, 0xFFFFFFFFu, 0},
      {"yli lohkon", yli.c_str(), VERKKOLOHKON_KOKO, listattu, SAATU_SANOMA_PITUUS},
      {"poisto listatulta", LUOKAN_POISTO, 69, listattu, 0},
      {"poisto muulta", LUOKAN_POISTO, 69, inet_addr("10.1.2.4"), SAATU_SANOMA_POISTO},
      {"poisto ilman osoitetta", LUOKAN_POISTO, 69, 0xFFFFFFFFu, SAATU_SANOMA_POISTO},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Tarkista_Saatu_Sanoma(t.teksti, t.pituus, t.osoite), t.odotettu) << t.nimi;
}

TEST_F(Palvelin, LuokanPoistoListatultaMeneeLapi) {
  Salli("127.0.0.1");
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta(LUOKAN_POISTO));
  ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
  EXPECT_EQ(saadut, std::vector<std::string>{LUOKAN_POISTO});
  EXPECT_EQ(Loki().find("Rejected class deletion"), std::string::npos);
}

TEST_F(Palvelin, PysaytysSulkeeKaikkiYhteydetJaVapauttaaPaikat) {
  // Three peers from the same address would exceed the default limit of two, so it is raised for
  // this test.
  verkkoasetukset.Yhteyksia_Osoitteesta = 3;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& a = Yhdista_Tervehdittava();
  Vastapuoli& b = Yhdista_Tervehdittava();
  Vastapuoli& c = Yhdista_Tervehdittava();
  ASSERT_TRUE(Pysayta_Verkkokuuntelu(10000));
  EXPECT_TRUE(a.Suljettu());
  EXPECT_TRUE(b.Suljettu());
  EXPECT_TRUE(c.Suljettu());
  EXPECT_EQ(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
  // All entries are checked, not only the three used, and each must be back in its free state: no
  // thread, no socket, and the address 0xFFFFFFFF.
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet) {
    EXPECT_EQ(e.saie.load(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(e.soketti.load(), INVALID_SOCKET);
    EXPECT_EQ(e.osoite.load(), 0xFFFFFFFFu);
  }
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laatikoita("stop listening") == 3; }));
  // The count covers received messages only. The greeting that went out to the peer does not raise
  // it, so it is 0.
  EXPECT_TRUE(vastaaja_.Showed("Yhteys loppuu, IP=127.0.0.1, tapahtumia 0"));
  EXPECT_NE(Loki().find("Vantra service accept listening stopped"), std::string::npos);
  // Nobody listens now; a new start takes the port again.
  Vastapuoli& d = Yhdista();
  EXPECT_FALSE(d.Auki());
  // Starting again in the same process shows that the stop released the port and left the tables
  // usable, since the next peer is greeted as usual.
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Yhdista_Tervehdittava();
}

TEST_F(Palvelin, VastapuolenSulkeminenVapauttaaPaikan) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<I>1</I>"));
  ASSERT_TRUE(v.Laheta("<I>2</I>"));
  v.Sulje();
  // Blocks that came before the close are still read.
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laatikoita("sender stops") == 1; }));
  EXPECT_EQ(saadut, (std::vector<std::string>{"<I>1</I>", "<I>2</I>"}));
  EXPECT_TRUE(vastaaja_.Showed("Yhteys loppuu, IP=127.0.0.1, tapahtumia 2"));
  // The end of one connection must not take the listener with it.
  EXPECT_NE(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
}

// A header whose length is no number leaves the stream out of step: the
// connection ends instead of taking body bytes for the next header.
TEST_F(Palvelin, PituudetonOtsakeLopettaaYhteyden) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<I>1</I>"));
  // "00x5" is no length; the bytes after it look like a framed block.
  ASSERT_TRUE(v.Kirjoita("00x5 000000008 00001<I>2</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
  // The reader posted every block before it ended: they are all handled now.
  pftest::Pump();
  EXPECT_TRUE(v.Suljettu());
  EXPECT_EQ(saadut, (std::vector<std::string>{"<I>1</I>"}));
}

TEST_F(Palvelin, HiljaiselleValvontaviestitJaTapahtumaLopettaaNe) {
  verkkoasetukset.Seuranta = 0;
  vastaanoton_odotus_ms = 20;
  // The limit counts silent waits of 20 ms each. It stays out of reach until the first messages
  // are in, so a slow start cannot produce a keep-alive that would disturb the expected counts.
  valvonnan_hiljaisuus = 1000000;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("<alive>PC-7</alive>"));
  ASSERT_TRUE(v.Laheta("eka"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  EXPECT_EQ(vastaanottoyhteydet[0].valvontoja.load(), 0u);
  // Silent from here on: three silent waits, then one keep-alive per wait.
  valvonnan_hiljaisuus = 3;
  for (int i = 0; i < 2; ++i) {
    const Lohko l = v.Lue_Lohko();
    // Two blocks have been received, the greeting and "eka", so the sequence is 00002. Both
    // keep-alives carry the same number, because sending one does not raise the count.
    EXPECT_EQ(l.otsake, "0025 00002");  // the entry's message count
    EXPECT_EQ(l.runko, TERVEHDYS);
  }
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].valvontoja.load() >= 2; }));
  // Raised again before the peer speaks, so that no new keep-alive can raise valvontoja between
  // the arrival of "toka" and the check that it went back to zero.
  valvonnan_hiljaisuus = 1000000;
  ASSERT_TRUE(v.Laheta("toka"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 2; }));
  EXPECT_EQ(vastaanottoyhteydet[0].valvontoja.load(), 0u);
  EXPECT_EQ(vastaanottoyhteydet[0].sanomia.load(), 3u);
}

// An entry that has received more blocks than a header's sequence holds: its
// keep-alive goes out with the count's last five digits and the link stays.
TEST_F(Palvelin, ValvontaviestiPitkaanAukiOlleelle) {
  verkkoasetukset.Seuranta = 0;
  vastaanoton_odotus_ms = 20;
  valvonnan_hiljaisuus = 1000000;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  ASSERT_TRUE(v.Laheta("eka"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  // The header has room for five digits of sequence, so 123456 must go out as 23456. Printed in
  // full it would make the header eleven characters and put the peer out of step. The value is set
  // while the reader has nothing to read.
  vastaanottoyhteydet[0].sanomia = 123456;
  valvonnan_hiljaisuus = 1;
  const Lohko l = v.Lue_Lohko();
  valvonnan_hiljaisuus = 1000000;
  EXPECT_EQ(l.otsake, "0025 23456");
  EXPECT_EQ(l.runko, TERVEHDYS);
  ASSERT_TRUE(v.Laheta("toka"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 2; }));
  EXPECT_NE(vastaanottoyhteydet[0].saie.load(), INVALID_HANDLE_VALUE);
}

// A block written on the socket by another thread (the race transfer) under
// the entry's section is never cut by a keep-alive.
TEST_F(Palvelin, ValvontaviestiOdottaaYhteydenLukkoa) {
  verkkoasetukset.Seuranta = 0;
  vastaanoton_odotus_ms = 20;
  valvonnan_hiljaisuus = 1000000;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  CRITICAL_SECTION* lukko = &vastaanottoyhteyksien_lukot[0];
  // Holding the section while the limit drops to 1 forces the keep-alive to queue up behind this
  // thread. One waiter on the section is the sign that the reader has got that far.
  EnterCriticalSection(lukko);
  valvonnan_hiljaisuus = 1;
  const bool odottaa = Odota_Ehtoa([lukko] { return CriticalSectionWaiters(lukko) == 1; }, 10000, [] {});
  // Sends 13 bytes with sequence 7 on entry 0 while this thread holds the section; a critical
  // section may be entered again by its owner, so a lock taken inside the call would not block.
  // The waiting keep-alive must come after this block, not in the middle of it.
  const int lahetetty = Laheta_Vastaanottoyhteydelle(0, 13, "<I>siirto</I>", 7, 0);
  valvonnan_hiljaisuus = 1000000;
  LeaveCriticalSection(lukko);
  // Checked only after the section is released. A return with it still held would leave the reader
  // blocked, and the stop in TearDown would wait for that reader.
  ASSERT_TRUE(odottaa) << "the keep-alive did not wait for the entry's section";
  ASSERT_EQ(lahetetty, 0);
  const Lohko eka = v.Lue_Lohko();
  EXPECT_EQ(eka.otsake, "0013 00007");
  EXPECT_EQ(eka.runko, "<I>siirto</I>");
  const Lohko toka = v.Lue_Lohko();
  EXPECT_EQ(toka.otsake, "0025 00000");
  EXPECT_EQ(toka.runko, TERVEHDYS);
}

// The acknowledgement of a received block waits for the entry's section too.
TEST_F(Palvelin, KuittausOdottaaYhteydenLukkoa) {
  verkkoasetukset.Seuranta = 0;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& v = Yhdista_Tervehdittava();
  CRITICAL_SECTION* lukko = &vastaanottoyhteyksien_lukot[0];
  EnterCriticalSection(lukko);
  // The X makes the reader owe an acknowledgement for sequence 41. The section is already held, so
  // that reply must wait until the transfer block has been written.
  ASSERT_TRUE(v.Kirjoita("0003X00041abc"));
  const bool odottaa = Odota_Ehtoa([lukko] { return CriticalSectionWaiters(lukko) == 1; }, 10000, [] {});
  const int lahetetty = Laheta_Vastaanottoyhteydelle(0, 13, "<I>siirto</I>", 7, 0);
  LeaveCriticalSection(lukko);
  ASSERT_TRUE(odottaa) << "the reader did not wait for the entry's section";
  ASSERT_EQ(lahetetty, 0);
  // Reads exactly 10 header characters and 13 of body. The acknowledgement, 12 bytes in all,
  // follows whole, which shows that the two writes were neither mixed nor swapped.
  EXPECT_EQ(v.Lue(23), "0013 00007<I>siirto</I>");
  EXPECT_EQ(v.Lue(12), "0012 00041OK");
  ASSERT_TRUE(Odota_Ehtoa([] { return !saadut.empty(); }));
  EXPECT_EQ(saadut, std::vector<std::string>{"abc"});
}

// The block reader on an outgoing link: the greeting names the link, other
// messages go to the main window, and nothing counts on the incoming entries.
TEST_F(Palvelin, LahtevanYhteydenLohkot) {
  int pari[2] = {-1, -1};
  // A connected socket pair stands for the link, so no listener or thread is involved:
  // Lue_Verkkolohko runs on the test's own thread and each call can be checked by itself.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0) << std::strerror(errno);
  auto kehys = [](const std::string& runko) {
    char otsake[16];
    std::snprintf(otsake, sizeof otsake, "%04d %05d", static_cast<int>(runko.size()), 0);
    return otsake + runko;
  };
  Salli("127.0.0.1");
  lahetysyhteydet[2].osoite = htonl(INADDR_LOOPBACK);
  lahetysyhteydet[5].osoite = htonl(0x0A010203);  // 10.1.2.3, not listed
  // Three blocks go out in one write, yet each call below must take exactly one of them. Reading
  // past the end of a block would make a later call fail or wait for data.
  const std::string tavut = kehys("<alive>PC-7</alive>") + kehys("<I>1</I>") + kehys(LUOKAN_POISTO);
  ASSERT_EQ(::send(pari[1], tavut.data(), tavut.size(), 0), static_cast<ssize_t>(tavut.size()));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lue_Verkkolohko(pari[0], 2, 1), 0);
  const std::string toinen = kehys("<alive>PC-8</alive>") + kehys(LUOKAN_POISTO);
  ASSERT_EQ(::send(pari[1], toinen.data(), toinen.size(), 0), static_cast<ssize_t>(toinen.size()));
  // The deletion from the unlisted link is dropped, but the call still returns 0: a refused
  // message is not an error of the connection.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Lue_Verkkolohko(pari[0], 5, 1), 0);
  ::close(pari[0]);
  ::close(pari[1]);
  // The reader ran on this thread and posted to the main window, so saadut is filled only once
  // those messages are pumped.
  pftest::Pump();
  EXPECT_STREQ(lahetysyhteydet[2].nimi, "PC-7");
  EXPECT_STREQ(lahetysyhteydet[5].nimi, "PC-8");
  EXPECT_EQ(saadut, (std::vector<std::string>{"<I>1</I>", LUOKAN_POISTO}));
  EXPECT_NE(Loki().find("Rejected class deletion 10.1.2.3"), std::string::npos) << Loki();
  for (const Vastaanottoyhteys& e : vastaanottoyhteydet) {
    EXPECT_EQ(e.sanomia.load(), 0u);
    EXPECT_STREQ(e.nimi, "");
  }
}

// A shorter name replaces a longer one whole: the rest of the field is
// zeros, so a window reading it meanwhile always finds the name's end.
TEST_F(Palvelin, LyhyempiNimiTayttaaKentanNollilla) {
  int pari[2] = {-1, -1};
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0) << std::strerror(errno);
  // The header lengths follow from the tags: 7 + 63 + 8 = 78 for the longest name that fits, and 7
  // + 4 + 8 = 19 for the short one. The long name fills the field first, so that leftovers of it
  // would be seen.
  const std::string pitka = "0078 00000<alive>" + std::string(63, 'x') + "</alive>";
  const std::string lyhyt = "0019 00000<alive>PC-7</alive>";
  ASSERT_EQ(::send(pari[1], pitka.data(), pitka.size(), 0), static_cast<ssize_t>(pitka.size()));
  EXPECT_EQ(Lue_Verkkolohko(pari[0], 3, 1), 0);
  ASSERT_EQ(::send(pari[1], lyhyt.data(), lyhyt.size(), 0), static_cast<ssize_t>(lyhyt.size()));
  EXPECT_EQ(Lue_Verkkolohko(pari[0], 3, 1), 0);
  ::close(pari[0]);
  ::close(pari[1]);
  const char* nimi = lahetysyhteydet[3].nimi;
  EXPECT_STREQ(nimi, "PC-7");
  // Starts at index 4, the terminator of "PC-7", and covers the field to its end. A string
  // comparison alone would stop there and miss remaining x characters.
  for (std::size_t i = 4; i < sizeof lahetysyhteydet[3].nimi; ++i) EXPECT_EQ(nimi[i], 0) << i;
}

TEST_F(Palvelin, LahetysVapaalleYhteydelleEpaonnistuu) {
  // Entry 3 is within the table but has no connection; 12 and -1 lie just outside the valid range
  // 0 to 11. All three must fail with -1 instead of touching a socket or memory beyond the table.
  EXPECT_EQ(Laheta_Vastaanottoyhteydelle(3, 3, "abc", 0, 0), -1);
  EXPECT_EQ(Laheta_Vastaanottoyhteydelle(12, 3, "abc", 0, 0), -1);
  EXPECT_EQ(Laheta_Vastaanottoyhteydelle(-1, 3, "abc", 0, 0), -1);
}

TEST_F(Palvelin, VarattuPorttiEiKaynnistaKuuntelijaa) {
  const int varaaja = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(varaaja, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  a.sin_port = htons(static_cast<std::uint16_t>(portti_));
  ASSERT_EQ(::bind(varaaja, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << std::strerror(errno);
  // The port is held by a listening socket on every address before the start, so the listener's
  // own bind has to fail.
  ASSERT_EQ(::listen(varaaja, 1), 0);
  EXPECT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), -1);
  ASSERT_TRUE(Odota_Ehtoa([] { return kuuntelija.saie.load() == INVALID_HANDLE_VALUE; }));
  ::close(varaaja);
  ASSERT_TRUE(Odota_Ehtoa([&] { return Laatikoita("bind") == 1; }));
  // Once the port is released the same call succeeds, so the failed attempt left nothing behind
  // that blocks a later start.
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
}

// ---- The dialog --------------------------------------------------------------------------

// A peer that sent half a block holds its own entry only: the next peer is
// accepted and greeted while that read is still pending.
TEST_F(Palvelin, PuolikasLohkoEiPidataSeuraavanTervehdysta) {
  verkkoasetukset.Seuranta = 0;
  // The half block is never completed nor given up while the test runs.
  verkkolohkon_aikaraja_ms = 600000;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& puolikas = Yhdista();
  ASSERT_TRUE(puolikas.Auki());
  // The header promises 500 bytes and only 100 follow, so the reader stays inside the block, 400
  // bytes short.
  ASSERT_TRUE(puolikas.Kirjoita("0500 00000" + std::string(100, 'x')));
  EXPECT_EQ(puolikas.Lue_Lohko().runko, TERVEHDYS);
  // Its reader is inside the block, holding the entry's section.
  CRITICAL_SECTION* lukko = &vastaanottoyhteyksien_lukot[0];
  ASSERT_TRUE(Odota_Ehtoa([&] {
    // A failed try means another thread is in the section, which is the awaited state. A
    // successful one must be undone at once, or this thread would itself keep the reader out.
    if (!TryEnterCriticalSection(lukko)) return true;
    LeaveCriticalSection(lukko);
    return false;
  }));
  Vastapuoli& uusi = Yhdista();
  ASSERT_TRUE(uusi.Auki());
  const Lohko l = uusi.Lue_Lohko();
  EXPECT_EQ(l.otsake, "0025 00000");
  EXPECT_EQ(l.runko, TERVEHDYS);
  ASSERT_TRUE(uusi.Laheta("<I>7</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  EXPECT_EQ(saadut, std::vector<std::string>{"<I>7</I>"});
  // The half block is still being waited for.
  EXPECT_FALSE(TryEnterCriticalSection(lukko));
  EXPECT_NE(vastaanottoyhteydet[0].saie.load(), INVALID_HANDLE_VALUE);
  puolikas.Sulje();
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
}

// One host opening connection after connection gets two; the rest are closed
// and logged, and a peer from another address still gets in.
TEST_F(Palvelin, YhdenOsoitteenYhteydetRajataanJaToinenPaaseeSisaan) {
  verkkoasetukset.Seuranta = 0;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  for (int i = 0; i < 2; ++i) {
    Osoitteesta& v = Yhdista_Osoitteesta("127.0.0.2");
    ASSERT_TRUE(v.Auki());
    EXPECT_EQ(v.Lue_Lohko().runko, TERVEHDYS) << i;
  }
  // Together with the two accepted ones this makes 13 attempts, more than the table has places. If
  // the refused ones took up entries, the table would be full before the other address gets its
  // turn.
  for (int i = 0; i < 11; ++i) {
    Osoitteesta& v = Yhdista_Osoitteesta("127.0.0.2");
    ASSERT_TRUE(v.Auki());
    EXPECT_TRUE(v.Suljettu()) << i;
  }
  // One log line per refused attempt, no more and no fewer; the two accepted connections leave
  // none.
  EXPECT_EQ(Esiintymia(Loki(), "Rejected accept 127.0.0.2 has 2 connections already"), 11) << Loki();
  Osoitteesta& toinen = Yhdista_Osoitteesta("127.0.0.1");
  ASSERT_TRUE(toinen.Auki());
  EXPECT_EQ(toinen.Lue_Lohko().runko, TERVEHDYS);
  ASSERT_TRUE(toinen.Laheta("<I>1</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
  EXPECT_EQ(vastaanottoyhteyksia.load(), 3);
  EXPECT_EQ(Laatikoita("MAXIMUM"), 0);
}

// A connection silent past the idle time is closed and logged; one whose
// peer sends keep-alives stays. The idle clock turns only by hand, so a slow
// machine cannot make the live connection look silent.
std::atomic<DWORD> joutokello{0};
// Plain function with the signature of GetTickCount, so it can be installed in joutoajan_kello.
// The value is atomic because receive threads read it while the test thread sets it.
DWORD Lue_Joutokello() { return joutokello.load(); }

TEST_F(Palvelin, HiljainenYhteysSuljetaanJoutoajanJalkeen) {
  verkkoasetukset.Seuranta = 0;
  verkkoasetukset.Joutoaika = 1;
  vastaanoton_odotus_ms = 20;
  valvonnan_hiljaisuus = 1000000;
  joutokello = 0;
  // Installed after the clock is zeroed and before the listener starts, so that both connections
  // get their first time stamp from this clock and none from the real one.
  joutoajan_kello = Lue_Joutokello;
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Vastapuoli& hiljainen = Yhdista_Tervehdittava();
  Vastapuoli& elava = Yhdista_Tervehdittava();
  // Both were heard at 0 ms; the live one speaks again at 500 ms.
  joutokello = 500;
  ASSERT_TRUE(elava.Laheta("<alive>PC-7</alive>"));
  // The name appearing proves that the greeting was read while the clock stood at 500. Moving the
  // clock on earlier could stamp the live connection with 1200 or leave it at 0.
  ASSERT_TRUE(Odota_Ehtoa([] { return std::strcmp(vastaanottoyhteydet[1].nimi, "PC-7") == 0; }));
  EXPECT_FALSE(hiljainen.Suljettu());
  // At 1 200 ms only the first has been silent a whole second.
  joutokello = 1200;
  ASSERT_TRUE(Odota_Ehtoa([] { return vastaanottoyhteydet[0].saie.load() == INVALID_HANDLE_VALUE; }));
  EXPECT_TRUE(hiljainen.Suljettu());
  EXPECT_NE(Loki().find("Idle connection closed IP=127.0.0.1, silent 1 s"), std::string::npos) << Loki();
  EXPECT_EQ(Esiintymia(Loki(), "Idle connection closed"), 1);
  EXPECT_NE(vastaanottoyhteydet[1].saie.load(), INVALID_HANDLE_VALUE);
  ASSERT_TRUE(elava.Laheta("<I>2</I>"));
  ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 1; }));
}

// Without a Sallitut key: the PC's own networks and the configured links'
// hosts come in, everyone else is refused and logged; the log and the
// monitor say the listener is open to the whole subnet.
TEST_F(Palvelin, IlmanSallittujaOmatAliverkotJaLahetysosoitteet) {
  const std::vector<Aliverkko> omat = {{Ip("127.0.0.1"), Ip("255.0.0.0")}, {Ip("10.9.8.1"), Ip("255.255.255.0")}};
  Aseta_Omat_Aliverkot(&omat);
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  EXPECT_NE(Loki().find("Listener open to whole subnet 127.0.0.0/8, 10.9.8.0/24"), std::string::npos) << Loki();
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  const int n = Yhteysmonitorin_Rivit(rivit);
  ASSERT_GE(n, 1);
  // The notice is the last row the monitor returns, so rows added after it would break this check.
  EXPECT_STREQ(rivit[n - 1].teksti, "Kuuntelu avoin koko aliverkolle 127.0.0.0/8, 10.9.8.0/24");
  Osoitteesta& oma = Yhdista_Osoitteesta("127.0.0.2");
  ASSERT_TRUE(oma.Auki());
  EXPECT_EQ(oma.Lue_Lohko().runko, TERVEHDYS);

  // Only another network is this PC's: loopback peers are strangers now,
  // except the one named as an outgoing link.
  const std::vector<Aliverkko> muu = {{Ip("10.9.8.1"), Ip("255.255.255.0")}};
  // Changed while the listener is running; the next connection is already judged by the new
  // networks, with no restart.
  Aseta_Omat_Aliverkot(&muu);
  ASSERT_TRUE(WritePrivateProfileString("Network", "Send_IP_1", "127.0.0.3:1440 Free, All", ini_polku));
  Lue_Sallitut();
  Osoitteesta& vieras = Yhdista_Osoitteesta("127.0.0.4");
  ASSERT_TRUE(vieras.Auki());
  EXPECT_TRUE(vieras.Suljettu());
  EXPECT_NE(Loki().find("Rejected accept 127.0.0.4"), std::string::npos) << Loki();
  Osoitteesta& nimetty = Yhdista_Osoitteesta("127.0.0.3");
  ASSERT_TRUE(nimetty.Auki());
  EXPECT_EQ(nimetty.Lue_Lohko().runko, TERVEHDYS);
  // Exactly one refusal in the whole log: neither the peer from the earlier network nor the one
  // named as an outgoing link was turned away.
  EXPECT_EQ(Esiintymia(Loki(), "Rejected accept"), 1);
}

// With the key the listener is not open to a subnet, and says nothing of it.
TEST_F(Palvelin, SallitutAvaimellaEiAvointaAliverkkoa) {
  Salli("127.0.0.1");
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  Yhdista_Tervehdittava();
  EXPECT_EQ(Loki().find("Listener open to whole subnet"), std::string::npos) << Loki();
  Yhteysmonitorin_Rivi rivit[YHTEYSMONITORIN_RIVEJA];
  const int n = Yhteysmonitorin_Rivit(rivit);
  for (int i = 0; i < n; ++i) EXPECT_EQ(std::strstr(rivit[i].teksti, "aliverkolle"), nullptr) << rivit[i].teksti;
}

// True when a socket of ours can take the port on that address: nothing
// else holds it there (only bound, nothing is sent anywhere).
bool Portti_Vapaana(const char* osoite, int portti) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(portti));
  // SO_REUSEADDR is not set, so the bind fails when a listener holds the port on this address or
  // on all addresses. The answer is stored before the close, which gives the port up again. Text
  // that is no address also gives false.
  const bool vapaa = inet_pton(AF_INET, osoite, &a.sin_addr) == 1 &&
                     ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return vapaa;
}

// The listener takes only the address it is set to; the other loopback
// addresses keep the port free.
TEST_F(Palvelin, KuunteluosoiteRajaaKuuntelun) {
  verkkoasetukset.Kuunteluosoite = "127.0.0.1";
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  EXPECT_EQ(kuuntelija.osoite.load(), Ip("127.0.0.1"));
  Osoitteesta& oikein = Yhdista_Osoitteesta(nullptr, "127.0.0.1");
  ASSERT_TRUE(oikein.Auki());
  EXPECT_EQ(oikein.Lue_Lohko().runko, TERVEHDYS);
  // The pair of checks belongs together: the port is free on a neighbouring loopback address and
  // taken on the configured one, so the listener is bound to that address alone.
  EXPECT_TRUE(Portti_Vapaana("127.0.0.2", portti_));
  EXPECT_FALSE(Portti_Vapaana("127.0.0.1", portti_));
}

// Without the setting the listener holds the port on every address.
TEST_F(Palvelin, IlmanKuunteluosoitettaKaikkiOsoitteet) {
  ASSERT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), 0);
  // Zero is INADDR_ANY. A socket bound that way conflicts with a bind of the same port on any
  // single address, which is what the next check relies on.
  EXPECT_EQ(kuuntelija.osoite.load(), 0u);
  EXPECT_FALSE(Portti_Vapaana("127.0.0.2", portti_));
  Osoitteesta& v = Yhdista_Osoitteesta(nullptr, "127.0.0.1");
  ASSERT_TRUE(v.Auki());
  EXPECT_EQ(v.Lue_Lohko().runko, TERVEHDYS);
}

// A mistyped listen address does not open the listener on every address.
TEST_F(Palvelin, KelpaamatonKuunteluosoiteEiKaynnista) {
  // The last part exceeds 255, so the text cannot be parsed as an IPv4 address. The start must
  // fail outright: no thread, a line in the log, and nobody answering on the port.
  verkkoasetukset.Kuunteluosoite = "127.0.0.300";
  EXPECT_EQ(Kaynnista_Verkkokuuntelija(paaikkuna), -1);
  EXPECT_EQ(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
  EXPECT_NE(Loki().find("Listen address not valid 127.0.0.300"), std::string::npos) << Loki();
  Vastapuoli& v = Yhdista();
  EXPECT_FALSE(v.Auki());
}

// Adds the dialog to the server fixture. The name becomes localhost after the base SetUp has set
// its own, so greetings here differ from TERVEHDYS. The inherited TearDown restores the name and
// verkko_alustettu and clears the scripts.
class Palvelindialogi : public Palvelin {
 protected:
  void SetUp() override {
    Palvelin::SetUp();
    Rekisteroi_Palvelindialogi();
    verkko_alustettu = true;
    std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "localhost");
  }
  static INT_PTR Aja(std::function<void(HWND)> skripti) {
    // The script has to be registered first, because DialogBoxParam is modal and returns only when
    // the dialog has ended; the script works on the dialog during that call.
    pftest::OnDialog("VERKKO_SERVER", std::move(skripti));
    return DialogBoxParam(nullptr, "VERKKO_SERVER", nullptr, DlgVerkkoServer, 0);
  }
  static std::string Teksti(HWND d, int kentta) {
    char t[128] = "";
    GetDlgItemText(d, kentta, t, sizeof t);
    return t;
  }
  static std::vector<std::string> Rivit(HWND d, int lista) {
    std::vector<std::string> rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = "";
      // LB_GETTEXT is given no buffer size, so the rows read here must fit in 127 characters and a
      // terminator. An empty list, or a count of LB_ERR, skips the loop and gives an empty vector.
      SendDlgItemMessage(d, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.emplace_back(t);
    }
    return rivit;
  }
  static bool Kaytossa(HWND d, int kentta) { return IsWindowEnabled(GetDlgItem(d, kentta)) != FALSE; }
  static bool Rastitettu(HWND d, int kentta) { return IsDlgButtonChecked(d, kentta) == BST_CHECKED; }
};

TEST_F(Palvelindialogi, AloitusYhteyslistaJaPysaytys) {
  // Set from inside the script, so that the checks there cannot be skipped unnoticed if the dialog
  // never opens. An ASSERT in the script leaves only the script, not the test.
  bool ajettu = false;
  const INT_PTR tulos = Aja([&](HWND d) {
    ajettu = true;
    char otsikko[64] = "";
    GetWindowText(d, otsikko, sizeof otsikko);
    EXPECT_STREQ(otsikko, "(38) Palvelin - Tiedon vastaanottaja");
    EXPECT_EQ(Teksti(d, PALVELIN_PORTTI), std::to_string(portti_));
    EXPECT_EQ(Teksti(d, PALVELIN_NIMI), "localhost");
    const std::vector<std::string> omat = Rivit(d, PALVELIN_OSOITTEET);
    EXPECT_NE(std::find(omat.begin(), omat.end(), "127.0.0.1"), omat.end());
    EXPECT_TRUE(Kaytossa(d, PALVELIN_ALOITA));
    EXPECT_FALSE(Kaytossa(d, PALVELIN_TALLENNA));

    pftest::Click(d, PALVELIN_ALOITA);
    EXPECT_FALSE(Kaytossa(d, PALVELIN_ALOITA));
    EXPECT_TRUE(Kaytossa(d, PALVELIN_TALLENNA));
    EXPECT_NE(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
    Vastapuoli& v = Yhdista();
    ASSERT_TRUE(v.Auki());
    // Connected with Yhdista and read by hand, because Yhdista_Tervehdittava would expect the name
    // PALVELIN-1.
    EXPECT_EQ(v.Lue_Lohko().runko, "<alive>localhost</alive>");
    ASSERT_TRUE(v.Laheta("<I>1</I>"));
    ASSERT_TRUE(v.Laheta("<I>2</I>"));
    ASSERT_TRUE(Odota_Ehtoa([] { return saadut.size() == 2; }));
    pftest::Click(d, PALVELIN_UUDISTA);
    // A row is the peer's address followed by its received messages in brackets. Both messages are
    // awaited before the refresh button is pressed, otherwise the count could still be 0 or 1.
    EXPECT_EQ(Rivit(d, PALVELIN_YHTEYDET), std::vector<std::string>{"127.0.0.1 (2)"});
    EXPECT_FALSE(pftest::SavePicture(d, "verkko_server").empty());

    pftest::Click(d, PALVELIN_PYSAYTA);
    EXPECT_TRUE(Kaytossa(d, PALVELIN_ALOITA));
    EXPECT_TRUE(Rivit(d, PALVELIN_YHTEYDET).empty());
    EXPECT_TRUE(v.Suljettu());
    EXPECT_EQ(kuuntelija.saie.load(), INVALID_HANDLE_VALUE);
    pftest::Click(d, PALVELIN_SULJE);
  });
  EXPECT_TRUE(ajettu);
  EXPECT_EQ(tulos, PALVELIN_SULJE);
}

TEST_F(Palvelindialogi, AsetuksetRasteistaJaKuittauksenKysymys) {
  // Starting values are chosen so that the clicks move boxes both ways: Vastaanottoloki goes from
  // 0 to 1 and Aika from 1 to 0, while Jatko follows the acknowledgement box.
  verkkoasetukset.Vastaanottoloki = 0;
  verkkoasetukset.Aika = 1;
  verkkoasetukset.Jatko = 0;
  verkkoasetukset.Seuranta = 1;
  Aja([&](HWND d) {
    EXPECT_FALSE(Rastitettu(d, PALVELIN_LOKI));
    EXPECT_TRUE(Rastitettu(d, PALVELIN_KELLOAIKA));
    EXPECT_FALSE(Rastitettu(d, PALVELIN_KUITTAUS));
    EXPECT_TRUE(Rastitettu(d, PALVELIN_SEURANTA));
    // No: the box is cleared again.
    vastaaja_.Queue(IDNO);
    pftest::Click(d, PALVELIN_KUITTAUS);
    EXPECT_FALSE(Rastitettu(d, PALVELIN_KUITTAUS));
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Vastapuoli haluaa kuittauksen?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Kuittaus hidastaa ja TCP/IP sisältää eheystarkistukset");
    EXPECT_TRUE(Kaytossa(d, PALVELIN_TALLENNA));
    vastaaja_.Queue(IDYES);
    pftest::Click(d, PALVELIN_KUITTAUS);
    EXPECT_TRUE(Rastitettu(d, PALVELIN_KUITTAUS));
    pftest::Click(d, PALVELIN_LOKI);
    pftest::Click(d, PALVELIN_KELLOAIKA);
    SetDlgItemText(d, PALVELIN_PORTTI, "1550");
    vastaaja_.Queue(IDYES);  // asked again at the save
    pftest::Click(d, PALVELIN_TALLENNA);
    // Three questions in all: the refused tick, the accepted tick, and the one at the save.
    EXPECT_EQ(vastaaja_.shown.size(), 3u);
    EXPECT_FALSE(Kaytossa(d, PALVELIN_TALLENNA));
  });
  EXPECT_EQ(verkkoasetukset.Vastaanottoloki, 1);
  EXPECT_EQ(verkkoasetukset.Aika, 0);
  EXPECT_EQ(verkkoasetukset.Jatko, 1);
  EXPECT_EQ(verkkoasetukset.Portti, 1550);
  char arvo[32];
  // The default is an empty string, so a key that was never written fails the comparison instead
  // of passing by chance. The file is checked apart from the globals, as the save has to update
  // both.
  GetPrivateProfileString("Network", "Jatko", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1");
  GetPrivateProfileString("Network", "Portti", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "1550");
  GetPrivateProfileString("Network", "Aika", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "0");
  GetPrivateProfileString("Network", "Listening", "", arvo, sizeof arvo, ini_polku);
  EXPECT_STREQ(arvo, "0");
}

TEST_F(Palvelindialogi, KuittausJaaPoisKunTallennuksenKysymykseenEi) {
  Aja([&](HWND d) {
    vastaaja_.Queue(IDYES);
    pftest::Click(d, PALVELIN_KUITTAUS);
    ASSERT_TRUE(Rastitettu(d, PALVELIN_KUITTAUS));
    // Yes at the tick is not the last word: with No at the save the setting stays 0, although the
    // box was ticked when the button was pressed.
    vastaaja_.Queue(IDNO);
    pftest::Click(d, PALVELIN_TALLENNA);
  });
  EXPECT_EQ(verkkoasetukset.Jatko, 0);
}

}  // namespace
