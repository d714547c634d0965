// The connection tables and [Network] settings: outgoing links and tag
// senders read from their keys, the tables reset, the settings written back,
// the address parser of the device dialogs, the allow-list of peers, the
// link descriptions in a list box, and closing a socket.
#include "network/verkko.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "network/osoitteet.h"
#include "network/pilvi.h"
#include "network/soketit.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/testikansio.h"

namespace {

// Gives the address in network byte order, the form the tables hold. A mistyped literal fails the
// test here instead of being compared as address 0.
std::uint32_t Ip(const char* teksti) {
  in_addr a{};
  EXPECT_EQ(inet_pton(AF_INET, teksti, &a), 1) << teksti;
  return a.s_addr;
}

// A stand-in of a network dialog: one list box.
constexpr int TESTILISTA = 1198;
const DlgControl testilistan_kentat[] = {
    {TESTILISTA, Ctl::ListBox, "", 5, 5, 150, 100, DWORD{WS_VSCROLL}},
};
const DlgTemplate testilista = {"VERKKOASETUSTEN_TESTILISTA", "Testi", 0, 0, 160, 110,
                                DWORD{WS_POPUP | WS_CAPTION}, testilistan_kentat,
                                static_cast<int>(std::size(testilistan_kentat))};
// TRUE only for WM_INITDIALOG; FALSE leaves the other messages to the dialog's default handling.
INT_PTR Testilistan_Proseduuri(HWND, UINT viesti, WPARAM, LPARAM) { return viesti == WM_INITDIALOG; }

// Gives each test its own ini file and empty connection tables. The tests write keys with Aseta,
// run Alusta_Verkko to load them, or fill the tables and run Tallenna_Verkkoasetukset, then read
// the file back with Arvo or Ini.
class Verkkoasetukset_Testi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // These globals are saved before Tyhjenna and the tests change them; TearDown puts them back.
    aiempi_alustettu_ = verkko_alustettu;
    aiemmat_asetukset_ = verkkoasetukset;
    std::memcpy(aiempi_nimi_, oma_nimi, sizeof oma_nimi);
    aiempi_pilvitila_ = pilvitila;
    Tyhjenna();
  }
  void TearDown() override {
    // Also done here for the case where a failed ASSERT leaves a test before its own call.
    Aseta_Omat_Aliverkot(nullptr);
    Tyhjenna();
    verkko_alustettu = aiempi_alustettu_;
    verkkoasetukset = aiemmat_asetukset_;
    std::memcpy(oma_nimi, aiempi_nimi_, sizeof oma_nimi);
    pilvitila = aiempi_pilvitila_;
    Testikansio::TearDown();
  }
  void Tyhjenna() {
    Nollaa_Verkkotaulut();
    // Set apart from the table reset, because tests that fill a link by hand count on 0, which is
    // written as "All".
    for (Lahetysyhteys& l : lahetysyhteydet) l.vain_omat = 0;
    // Marks both listeners as having no thread. The saved Listening and TagListening values depend
    // on these handles.
    for (Kuuntelija* k : {&kuuntelija, &tagikuuntelija}) {
      k->saie = INVALID_HANDLE_VALUE;
      k->kaynnissa = 0;
    }
    // With -1 Alusta_Verkko reads the settings; once a link is configured it no longer does. Tests
    // that need a second reading set this value again.
    lahetysyhteyksia = -1;
    yhteys_auki = false;
    tietueiden_jako = false;
  }

  // A null arvo removes the key, as WritePrivateProfileString does. A failed ASSERT leaves only
  // this helper, and the test goes on.
  void Aseta(const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString("Network", avain, arvo, ini_polku));
  }
  std::string Arvo(const char* avain) {
    char arvo[256];
    // The default tells a missing key from an empty one. Values longer than 255 characters would
    // be cut here, so the long list is checked through Ini instead.
    GetPrivateProfileString("Network", avain, "(puuttuu)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  // The raw file text, for checks where a trailing blank, double blanks or the line end matter.
  std::string Ini() const { return Lue_Tiedosto(Polku("Vantra.ini")); }

  bool aiempi_alustettu_ = false;
  Verkkoasetukset aiemmat_asetukset_;
  char aiempi_nimi_[64] = {};
  std::uint32_t aiempi_pilvitila_ = 0;
};

// Keys count from 1 and the table from 0, so Send_IP_3 fills slot 2. "Open" sets the block counter
// to 0 and "All" leaves vain_omat at 0.
TEST_F(Verkkoasetukset_Testi, LahetysosoiteLuetaanTauluunLippuineen) {
  Aseta("Send_IP_3", "10.0.0.12:1440 Open, All");
  ASSERT_TRUE(Alusta_Verkko());
  const Lahetysyhteys& l = lahetysyhteydet[2];
  EXPECT_EQ(l.osoite, Ip("10.0.0.12"));
  EXPECT_EQ(l.portti, 1440);
  EXPECT_EQ(l.lohkolaskuri, 0);
  EXPECT_EQ(l.vain_omat, 0u);
  // The number of the highest slot in use, not a count of links: only one is configured here.
  EXPECT_EQ(lahetysyhteyksia, 3);
  EXPECT_EQ(lahetysyhteydet[0].portti, 0);
  EXPECT_EQ(lahetysyhteydet[1].portti, 0);
  EXPECT_TRUE(verkko_alustettu);
}

TEST_F(Verkkoasetukset_Testi, LahetysosoitteidenMuodot) {
  struct Tapaus {
    const char* arvo;
    const char* osoite;  // null: the entry stays unconfigured
    int portti;
    int lohkolaskuri;
    unsigned vain_omat;
  };
  // Without a port the default is 1440, http gives 80 and https 443, and a path after the host is
  // dropped. "Free" gives a block counter of -1 and "Open" 0. When neither All nor Own is given,
  // as in the second row, vain_omat is 1.
  const Tapaus tapaukset[] = {
      {"10.0.0.13:1500 Free, Own", "10.0.0.13", 1500, -1, 1},
      {"10.0.0.14 Open", "10.0.0.14", 1440, 0, 1},
      {"http://10.0.0.15 Free, All", "10.0.0.15", 80, -1, 0},
      {"HTTPS://10.0.0.16/polku Open, All", "10.0.0.16", 443, 0, 0},
      {"localhost:1441 Open, All", "127.0.0.1", 1441, 0, 0},
      {"ei-ole-olemassa.invalid:1440 Open, All", nullptr, 0, 0, 0},
      {"10.0.0.300:1440 Open, All", nullptr, 0, 0, 0},
      {"10.0.0.17:0 Open, All", nullptr, 0, 0, 0},
      {"1.2", nullptr, 0, 0, 0},
  };
  // Numbered from 1 in the order of the table, so row i ends up in slot i.
  int n = 1;
  for (const Tapaus& t : tapaukset) {
    const std::string avain = "Send_IP_" + std::to_string(n++);
    Aseta(avain.c_str(), t.arvo);
  }
  ASSERT_TRUE(Alusta_Verkko());
  for (int i = 0; i < static_cast<int>(std::size(tapaukset)); ++i) {
    const Tapaus& t = tapaukset[i];
    const Lahetysyhteys& l = lahetysyhteydet[i];
    if (!t.osoite) {
      // A host that can't be resolved, or port 0, leaves the slot as the reset left it. The
      // counter stays -1 even though the text says Open.
      EXPECT_EQ(l.portti, 0) << t.arvo;
      EXPECT_EQ(l.lohkolaskuri, -1) << t.arvo;
      continue;
    }
    EXPECT_EQ(l.osoite, Ip(t.osoite)) << t.arvo;
    EXPECT_EQ(l.portti, t.portti) << t.arvo;
    EXPECT_EQ(l.lohkolaskuri, t.lohkolaskuri) << t.arvo;
    EXPECT_EQ(l.vain_omat, t.vain_omat) << t.arvo;
  }
  // The five usable rows come first, in slots 0 to 4. The four failed ones after them don't raise
  // the number.
  EXPECT_EQ(lahetysyhteyksia, 5);
}

TEST_F(Verkkoasetukset_Testi, IlmanLahetysosoitteitaLuetaanUudelleenMuttaKaynnistetaanKerran) {
  ASSERT_TRUE(Alusta_Verkko());
  // With no link found the value stays -1, and that is what lets the next call read the settings
  // again.
  EXPECT_EQ(lahetysyhteyksia, -1);
  EXPECT_EQ(Verkon_Kaynnistyksia(), 1);

  Aseta("Send_IP_1", "10.0.0.12:1440 Free, All");
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(lahetysyhteyksia, 1);
  EXPECT_EQ(lahetysyhteydet[0].portti, 1440);
  // Reading the settings a second time must not start the network a second time.
  EXPECT_EQ(Verkon_Kaynnistyksia(), 1);

  // Once a link is configured the settings are not read again.
  Aseta("Send_IP_2", "10.0.0.13:1440 Free, All");
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(lahetysyhteyksia, 1);
  EXPECT_EQ(lahetysyhteydet[1].portti, 0);
}

TEST_F(Verkkoasetukset_Testi, AsetusavaimetLuetaan) {
  Aseta("Portti", "1500");
  Aseta("Loki", "1");
  Aseta("Vastaanottoloki", "2");
  Aseta("Kuittaus", "1");
  Aseta("Jatko", "1");
  Aseta("Tapahtumat", "0");
  Aseta("Seuranta", "0");
  Aseta("TagPortti", "20005");
  Aseta("Aika", "0");
  Aseta("kysely", "no");
  // Both bits are set beforehand; loading the settings clears the tracing bit and must leave the
  // other one alone.
  pilvitila = PILVITILA_JALJITYS | PILVITILA_VALITYSOHJELMAAN;
  ASSERT_TRUE(Alusta_Verkko());
  const Verkkoasetukset& a = verkkoasetukset;
  EXPECT_EQ(a.Portti, 1500);
  EXPECT_EQ(a.Loki, 1);
  EXPECT_EQ(a.Vastaanottoloki, 2);
  EXPECT_EQ(a.Kuittaus, 1);
  EXPECT_EQ(a.Jatko, 1);
  EXPECT_EQ(a.Tapahtumat, 0);
  EXPECT_EQ(a.Seuranta, 0);
  EXPECT_EQ(a.TagPortti, 20005);
  EXPECT_EQ(a.Aika, 0);
  EXPECT_FALSE(a.Kysely);
  EXPECT_EQ(pilvitila, PILVITILA_VALITYSOHJELMAAN);
  EXPECT_NE(oma_nimi[0], 0);

  // No Send_IP key is set in this test, so every call of Alusta_Verkko reads the file again and
  // sees the new value.
  for (const char* kysely : {"NET VIEW", "/usr/bin/listaa"}) {
    Aseta("kysely", kysely);
    ASSERT_TRUE(Alusta_Verkko());
    EXPECT_TRUE(verkkoasetukset.Kysely) << kysely;
  }
  Aseta("kysely", "list");
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_FALSE(verkkoasetukset.Kysely);
}

// Ports 1 to 65535 are taken as they are, and anything else gives the default, 1440 or 20001. Cut
// to 16 bits, 65536 would turn into 0 and 70000 into 4464, so the range has to be checked on the
// full number.
TEST_F(Verkkoasetukset_Testi, PorttiAlueenUlkopuoleltaOnOletus) {
  struct Tapaus {
    const char* arvo;
    int portti, tagiportti;
  };
  for (const Tapaus& t : {Tapaus{"65535", 65535, 65535}, Tapaus{"65536", 1440, 20001}, Tapaus{"70000", 1440, 20001},
                          Tapaus{"0", 1440, 20001}, Tapaus{"-5", 1440, 20001}, Tapaus{"1", 1, 1}}) {
    Aseta("Portti", t.arvo);
    Aseta("TagPortti", t.arvo);
    ASSERT_TRUE(Alusta_Verkko());
    EXPECT_EQ(verkkoasetukset.Portti, t.portti) << t.arvo;
    EXPECT_EQ(verkkoasetukset.TagPortti, t.tagiportti) << t.arvo;
  }
}

// Loading the settings may happen while a listener runs. A listener with a thread handle keeps its
// state; one without a thread has its kaynnissa cleared. An event serves as the handle, as only
// its validity matters here.
TEST_F(Verkkoasetukset_Testi, KaynnissaOlevanKuuntelijanTilaaEiUnohdeta) {
  HANDLE kahva = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(kahva, nullptr);
  kuuntelija.saie = kahva;
  kuuntelija.kaynnissa = 10;
  tagikuuntelija.kaynnissa = 10;  // left over: no thread
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(kuuntelija.saie.load(), kahva);
  EXPECT_EQ(kuuntelija.kaynnissa, 10);
  EXPECT_EQ(tagikuuntelija.kaynnissa, 0);
  // Taken out of the listener before the handle is closed, so that later code doesn't find a
  // closed handle there.
  kuuntelija.saie = INVALID_HANDLE_VALUE;
  CloseHandle(kahva);
}

TEST_F(Verkkoasetukset_Testi, TagilahettajatLuetaan) {
  Aseta("Tag_IP_1", "10.0.0.7 :A, Yes, I");
  Aseta("Tag_IP_2", "10.0.0.8 :, No, C");
  Aseta("Tag_IP_3", "10.0.0.9 :B, y; x");
  Aseta("Tag_IP_4", "10.0.0.x :B, Yes, I");
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(tagilahettajat[0].osoite, Ip("10.0.0.7"));
  EXPECT_EQ(tagilahettajat[0].kanava, 'A');
  EXPECT_EQ(tagilahettajat[0].kello, 3);
  EXPECT_EQ(tagilahettajat[0].lukijalaji, 1580u);
  EXPECT_EQ(tagilahettajat[1].osoite, Ip("10.0.0.8"));
  EXPECT_EQ(tagilahettajat[1].kanava, 'T');
  EXPECT_EQ(tagilahettajat[1].kello, 0);
  EXPECT_EQ(tagilahettajat[1].lukijalaji, 1581u);
  EXPECT_EQ(tagilahettajat[2].kanava, 'B');
  EXPECT_EQ(tagilahettajat[2].kello, 3);
  EXPECT_EQ(tagilahettajat[2].lukijalaji, 0u);
  // An address that can't be read leaves the slot empty, with the same values as after a reset.
  EXPECT_EQ(tagilahettajat[3].osoite, 0xFFFFFFFFu);
  EXPECT_EQ(tagilahettajat[3].kanava, 0);
}

TEST_F(Verkkoasetukset_Testi, TagilahettajanVirheet) {
  struct Tapaus {
    const char* teksti;
    int tulos;
  };
  // The negative results tell where reading stopped: -1 for an empty text, -3 without a colon, -4
  // without a separator after the channel, -5 for an address that can't be read. The last row
  // shows that the blanks and the reader kind may be left out.
  for (const Tapaus& t : {Tapaus{"", -1}, Tapaus{"1:a", -2}, Tapaus{"10.0.0.7 A, Yes", -3},
                          Tapaus{"10.0.0.7 :A Yes", -4}, Tapaus{"10.0.0.x :A, Yes", -5}, Tapaus{"10.0.0.7:Z,N", 0}}) {
    // The outputs start with values that the good row doesn't produce, so a field left unwritten
    // would show.
    std::uint32_t osoite = 1;
    Tagiasetus asetus{'?', 9};
    char laji = '?';
    EXPECT_EQ(Lue_Tagilahettaja(0, &osoite, t.teksti, &asetus, &laji), t.tulos) << t.teksti;
    if (t.tulos == 0) {
      EXPECT_EQ(osoite, Ip("10.0.0.7"));
      EXPECT_EQ(asetus.kanava, 'Z');
      EXPECT_EQ(asetus.kello, 0);
      EXPECT_EQ(laji, 0);
    }
  }
  EXPECT_EQ(Lue_Tagilahettaja(0, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST_F(Verkkoasetukset_Testi, TagiasetuksetTallennetaan) {
  tagilahettajat[0].osoite = Ip("10.0.0.7");
  tagilahettajat[0].kanava = 'A';
  tagilahettajat[0].kello = 3;
  tagilahettajat[0].lukijalaji = 1580;
  tagilahettajat[1].osoite = Ip("10.0.0.8");
  tagilahettajat[1].kanava = 'B';
  tagilahettajat[1].lukijalaji = 1581;
  // A key left over from an earlier save. Its slot is empty now, so saving has to remove it, or
  // the next start would bring the sender back.
  Aseta("Tag_IP_5", "10.0.0.99 :X, No, I");
  verkkoasetukset.TagPortti = 20003;
  Tallenna_Verkkoasetukset(9);
  // Looked up in the raw text because the value ends in a blank before the line end.
  EXPECT_NE(Ini().find("Tag_IP_1=10.0.0.7 :A, Yes, I \r\n"), std::string::npos) << Ini();
  EXPECT_NE(Ini().find("Tag_IP_2=10.0.0.8 :B, No, C \r\n"), std::string::npos) << Ini();
  EXPECT_EQ(Arvo("Tag_IP_5"), "(puuttuu)");
  EXPECT_EQ(Arvo("TagPortti"), "20003");
  EXPECT_NE(Ini().find("TagListening=0\r\n"), std::string::npos) << Ini();
  EXPECT_EQ(Arvo("Listening"), "0");

  // A valid handle in tagikuuntelija.saie is what makes the save write TagListening=1, so an event
  // is enough and no thread is started.
  HANDLE kahva = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(kahva, nullptr);
  tagikuuntelija.saie = kahva;
  Tallenna_Verkkoasetukset(9);
  tagikuuntelija.saie = INVALID_HANDLE_VALUE;
  CloseHandle(kahva);
  EXPECT_NE(Ini().find("TagListening=1\r\n"), std::string::npos) << Ini();

  // What was written is read back the same.
  Tyhjenna();
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(tagilahettajat[1].osoite, Ip("10.0.0.8"));
  EXPECT_EQ(tagilahettajat[1].kanava, 'B');
  EXPECT_EQ(tagilahettajat[1].kello, 0);
  EXPECT_EQ(tagilahettajat[1].lukijalaji, 1581u);
}

TEST_F(Verkkoasetukset_Testi, LahetysyhteydetTallennetaanJaLuetaanTakaisin) {
  // Slot 6 is empty, so saving has to remove this key as well.
  Aseta("Send_IP_7", "10.0.0.77:1440 Open, All");
  Lahetysyhteys& a = lahetysyhteydet[0];
  a.osoite = Ip("10.0.0.12");
  a.portti = 1440;
  a.soketti = 1000;  // only looked at, never used
  Lahetysyhteys& b = lahetysyhteydet[3];
  b.osoite = Ip("10.0.0.13");
  b.portti = 1500;
  b.vain_omat = 1;
  verkkoasetukset.Kysely = false;
  verkkoasetukset.Vastaanottoloki = 4;
  verkkoasetukset.Portti = 1444;
  Tallenna_Verkkoasetukset(0);
  // Withdrawn right after the save, before the tables are reset, so that nothing treats 1000 as a
  // real socket. The valid number made the save write "Open"; INVALID_SOCKET in slot 3 gave
  // "Free".
  a.soketti = INVALID_SOCKET;
  EXPECT_EQ(Arvo("Send_IP_1"), "10.0.0.12:1440 Open, All");
  EXPECT_EQ(Arvo("Send_IP_4"), "10.0.0.13:1500 Free, Own");
  EXPECT_EQ(Arvo("Send_IP_7"), "(puuttuu)");
  EXPECT_EQ(Arvo("Active"), "1");
  EXPECT_EQ(Arvo("kysely"), "no");
  // Read in small letters here and as Vastaanottoloki elsewhere; key names in a profile file don't
  // depend on case.
  EXPECT_EQ(Arvo("vastaanottoloki"), "4");
  EXPECT_EQ(Arvo("Portti"), "1444");
  EXPECT_EQ(Arvo("Listening"), "0");
  // A save with 0 leaves this key out, while the save with 9 in the test above writes it.
  EXPECT_EQ(Arvo("TagListening"), "(puuttuu)");

  Tyhjenna();
  ASSERT_TRUE(Alusta_Verkko());
  // Slots 0 and 3 are in use, and the higher one gives 4.
  EXPECT_EQ(lahetysyhteyksia, 4);
  EXPECT_EQ(lahetysyhteydet[0].lohkolaskuri, 0);
  EXPECT_EQ(lahetysyhteydet[0].vain_omat, 0u);
  EXPECT_EQ(lahetysyhteydet[3].portti, 1500);
  EXPECT_EQ(lahetysyhteydet[3].lohkolaskuri, -1);
  EXPECT_EQ(lahetysyhteydet[3].vain_omat, 1u);
  EXPECT_EQ(verkkoasetukset.Portti, 1444);
  EXPECT_EQ(verkkoasetukset.Vastaanottoloki, 4);
}

// High slots are filled with values other than the empty ones, so a reset that stopped early or
// forgot a field would show. The empty address differs by table: 0 for outgoing links, 0xFFFFFFFF
// for incoming ones and tag senders.
TEST_F(Verkkoasetukset_Testi, TaulutNollataan) {
  lahetysyhteydet[11].soketti = 7;
  lahetysyhteydet[11].lohkolaskuri = 5;
  lahetysyhteydet[11].portti = 1440;
  lahetysyhteydet[11].osoite = 3;
  vastaanottoyhteydet[11].osoite = 3;
  vastaanottoyhteydet[11].soketti = 8;
  vastaanottoyhteydet[11].sanomia = 4;
  vastaanottoyhteydet[11].valvontoja = 2;
  vastaanottoyhteydet[11].kaynnissa = 1;
  tagilahettajat[7].osoite = 3;
  tagilahettajat[7].kanava = 'A';
  tagilahettajat[7].kello = 3;
  tagilahettajat[7].lukijalaji = 1580;
  EXPECT_EQ(Nollaa_Verkkotaulut(), 12);
  EXPECT_EQ(lahetysyhteydet[11].soketti, INVALID_SOCKET);
  EXPECT_EQ(lahetysyhteydet[11].lohkolaskuri, -1);
  EXPECT_EQ(lahetysyhteydet[11].portti, 0);
  EXPECT_EQ(lahetysyhteydet[11].osoite, 0u);
  EXPECT_EQ(vastaanottoyhteydet[11].osoite, 0xFFFFFFFFu);
  EXPECT_EQ(vastaanottoyhteydet[11].soketti, INVALID_SOCKET);
  EXPECT_EQ(vastaanottoyhteydet[11].sanomia, 0u);
  EXPECT_EQ(vastaanottoyhteydet[11].valvontoja, 0u);
  EXPECT_EQ(vastaanottoyhteydet[11].kaynnissa, 0);
  EXPECT_EQ(tagilahettajat[7].osoite, 0xFFFFFFFFu);
  EXPECT_EQ(tagilahettajat[7].kanava, 0);
  EXPECT_EQ(tagilahettajat[7].kello, 0);
  EXPECT_EQ(tagilahettajat[7].lukijalaji, 0u);
}

TEST_F(Verkkoasetukset_Testi, OsoitetekstinTulkintaJaUudelleenkirjoitus) {
  struct Tapaus {
    const char* teksti;
    std::size_t koko;
    int portti;
    const char* osoite;
    const char* jalkeen;
  };
  // A good numeric address is rewritten as address:port, and a host name only loses its scheme. A
  // bad address or port gives 0 and leaves the text alone; "abc" gives -1. The large ports check
  // for overflow: 4294968736 is 1440 past 2 to the power 32, and -64096 plus 65536 is also 1440,
  // so a cut number would look valid.
  const Tapaus tapaukset[] = {
      {"10.0.0.20", 64, 1440, "10.0.0.20", "10.0.0.20:1440"},
      {"10.0.0.21:7000", 64, 7000, "10.0.0.21", "10.0.0.21:7000"},
      {"http://10.0.0.22/tulokset", 64, 80, "10.0.0.22", "10.0.0.22:80"},
      {"https://localhost/abc", 64, 443, "127.0.0.1", "localhost/abc"},
      {"localhost:5000", 64, 5000, "127.0.0.1", "localhost:5000"},
      {"10.0.0.23:4000", 8, 4000, "10.0.0.23", "10.0.0."},
      {"10.0.0.24:", 64, 0, nullptr, "10.0.0.24:"},
      {"10.0.0.256", 64, 0, nullptr, "10.0.0.256"},
      {"10.0.0.25:4294968736", 64, 0, nullptr, "10.0.0.25:4294968736"},
      {"10.0.0.26:65536", 64, 0, nullptr, "10.0.0.26:65536"},
      {"10.0.0.27:-64096", 64, 0, nullptr, "10.0.0.27:-64096"},
      {"abc", 64, -1, nullptr, "abc"},
  };
  for (const Tapaus& t : tapaukset) {
    char teksti[64];
    // The parser rewrites the text in place, so it needs a writable copy.
    std::snprintf(teksti, sizeof teksti, "%s", t.teksti);
    std::uint32_t osoite = 0;
    // The size limits only the rewriting. With 8 bytes the text is cut to the seven characters
    // "10.0.0.", yet the port and the address come from the whole input.
    EXPECT_EQ(Selvita_Lahetysosoite(0, &osoite, teksti, nullptr, t.koko), t.portti) << t.teksti;
    if (t.osoite) {
      EXPECT_EQ(osoite, Ip(t.osoite)) << t.teksti;
    }
    EXPECT_STREQ(teksti, t.jalkeen) << t.teksti;
  }
  // Without a text the settings key is read.
  EXPECT_EQ(Selvita_Lahetysosoite(4, nullptr, nullptr, nullptr, 0), -1);
}

TEST_F(Verkkoasetukset_Testi, SallitutAsetuksesta) {
  // Commas, semicolons and blanks all separate entries, several in a row count as one break, and
  // host names are resolved.
  Aseta("Sallitut", "10.0.0.1, 10.0.0.2;localhost  10.0.0.3");
  Aseta("Send_IP_1", "10.0.0.12:1440 Open, All");
  ASSERT_TRUE(Alusta_Verkko());
  for (const char* sallittu : {"10.0.0.1", "10.0.0.2", "127.0.0.1", "10.0.0.3"}) {
    EXPECT_TRUE(Sallittu_Vastapuoli(Ip(sallittu))) << sallittu;
    EXPECT_TRUE(Listattu_Vastapuoli(Ip(sallittu))) << sallittu;
  }
  // The configured link is not let in by itself: once the key exists, only its own entries count.
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.4")));
  EXPECT_FALSE(Listattu_Vastapuoli(Ip("10.0.0.4")));

  // Written back as it was, also when the file lost it meanwhile.
  Aseta("Sallitut", nullptr);
  Tallenna_Verkkoasetukset(5);
  EXPECT_NE(Ini().find("Sallitut=10.0.0.1, 10.0.0.2;localhost  10.0.0.3\r\n"), std::string::npos) << Ini();
}

TEST_F(Verkkoasetukset_Testi, SallitutOletuksenaLahetysosoitteista) {
  Aseta("Send_IP_1", "10.0.0.12:1440 Open, All");
  Aseta("Send_IP_2", "localhost:1440 Free, Own");
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("127.0.0.1")));
  EXPECT_TRUE(Listattu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.13")));
  EXPECT_FALSE(Listattu_Vastapuoli(Ip("10.0.0.13")));

  // A link configured later and saved joins the list.
  lahetysyhteydet[2].osoite = Ip("10.0.0.13");
  lahetysyhteydet[2].portti = 1440;
  Tallenna_Verkkoasetukset(0);
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.13")));
  // A list made from the links is not written to the file. As a key it would count as the
  // operator's own list at the next start, and links added later would stay outside it.
  EXPECT_EQ(Arvo("Sallitut"), "(puuttuu)");
}

TEST_F(Verkkoasetukset_Testi, SallitutJoidenIsantiaEiLoydyEiPaastaKetaan) {
  // Neither entry gives an address, but the key exists, so the list is in force and empty. Falling
  // back to the links or the own networks would let in peers the operator did not name.
  Aseta("Sallitut", "ei-ole-olemassa.invalid; 10.0.0.300");
  Aseta("Send_IP_1", "10.0.0.12:1440 Open, All");
  ASSERT_TRUE(Alusta_Verkko());
  for (const char* osoite : {"10.0.0.12", "127.0.0.1", "192.168.1.1"}) {
    EXPECT_FALSE(Sallittu_Vastapuoli(Ip(osoite))) << osoite;
    EXPECT_FALSE(Listattu_Vastapuoli(Ip(osoite))) << osoite;
  }
  // Saving adds link addresses when there is no list; here it must not, and the key stays as it
  // was.
  Tallenna_Verkkoasetukset(0);
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_EQ(Arvo("Sallitut"), "ei-ole-olemassa.invalid; 10.0.0.300");
}

TEST_F(Verkkoasetukset_Testi, PitkaSallitutLuetaanKokonaan) {
  // 502 separators, then an address whose end would fall past a short read.
  const std::string arvo = std::string(502, ',') + "10.0.0.123";
  Aseta("Sallitut", arvo.c_str());
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.123")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  Aseta("Sallitut", nullptr);
  Tallenna_Verkkoasetukset(5);
  EXPECT_NE(Ini().find("Sallitut=" + arvo + "\r\n"), std::string::npos);
}

// Without a list the PC's own networks are let in, and only they.
TEST_F(Verkkoasetukset_Testi, IlmanListaaOmatAliverkotSallitaan) {
  // The PC's own address with its mask. Setting it here keeps the test independent of the networks
  // of the machine it runs on.
  const std::vector<Aliverkko> omat = {{Ip("10.0.0.1"), Ip("255.255.255.0")}};
  Aseta_Omat_Aliverkot(&omat);
  Aseta("Sallitut", "10.0.0.1");
  ASSERT_TRUE(Alusta_Verkko());
  // In the same network as the PC, but a list is in force and doesn't name it. No network is
  // reported as open either.
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_EQ(Avoimet_Aliverkot(), "");
  // The reset at start-up empties the list with the tables.
  Nollaa_Verkkotaulut();
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  Aseta("Sallitut", nullptr);
  // Makes the next Alusta_Verkko read the file, where the key is now gone.
  lahetysyhteyksia = -1;
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.255")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.1.12")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("192.168.1.1")));
  // Let in through its network but not named anywhere: Listattu_Vastapuoli answers only for named
  // addresses, Sallittu_Vastapuoli for both.
  EXPECT_FALSE(Listattu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_EQ(Avoimet_Aliverkot(), "10.0.0.0/24");
  Aseta_Omat_Aliverkot(nullptr);
}

// Without a list the configured links' hosts come in from any network.
TEST_F(Verkkoasetukset_Testi, IlmanListaaLahetysosoitteetJaOmatAliverkot) {
  const std::vector<Aliverkko> omat = {{Ip("172.16.5.9"), Ip("255.255.0.0")}, {Ip("127.0.0.1"), Ip("255.0.0.0")}};
  Aseta_Omat_Aliverkot(&omat);
  Aseta("Send_IP_1", "10.0.0.12:1440 Open, All");
  ASSERT_TRUE(Alusta_Verkko());
  // Outside both networks, and let in because it is a configured link.
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("10.0.0.12")));
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("172.16.200.1")));
  EXPECT_TRUE(Sallittu_Vastapuoli(Ip("127.0.0.2")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("10.0.0.13")));
  EXPECT_FALSE(Sallittu_Vastapuoli(Ip("172.17.0.1")));
  EXPECT_EQ(Avoimet_Aliverkot(), "172.16.0.0/16, 127.0.0.0/8");
  Aseta_Omat_Aliverkot(nullptr);
}

TEST_F(Verkkoasetukset_Testi, KuuntelijanAsetuksetLuetaanJaTallennetaan) {
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(verkkoasetukset.Kuunteluosoite, "");
  EXPECT_EQ(verkkoasetukset.Yhteyksia_Osoitteesta, 2);
  // A peer quiet between heats is not dropped unless the operator asks.
  EXPECT_EQ(verkkoasetukset.Joutoaika, 0);
  EXPECT_EQ(Verkkoasetukset{}.Joutoaika, 0);
  Tallenna_Verkkoasetukset(5);
  // An empty listening address is left out of the file, while the idle time is written even when
  // it is 0.
  EXPECT_EQ(Arvo("Kuunteluosoite"), "(puuttuu)");
  EXPECT_EQ(Arvo("Joutoaika"), "0");
  Aseta("Kuunteluosoite", "192.168.7.20");
  Aseta("Yhteyksia_Osoitteesta", "3");
  Aseta("Joutoaika", "600");
  lahetysyhteyksia = -1;
  ASSERT_TRUE(Alusta_Verkko());
  EXPECT_EQ(verkkoasetukset.Kuunteluosoite, "192.168.7.20");
  EXPECT_EQ(verkkoasetukset.Yhteyksia_Osoitteesta, 3);
  EXPECT_EQ(verkkoasetukset.Joutoaika, 600);
  verkkoasetukset.Kuunteluosoite = "10.1.1.1";
  verkkoasetukset.Yhteyksia_Osoitteesta = 4;
  // Zero has to replace the 600 in the file; if it were skipped as a default, the old limit would
  // return at the next start.
  verkkoasetukset.Joutoaika = 0;
  Tallenna_Verkkoasetukset(5);
  EXPECT_EQ(Arvo("Kuunteluosoite"), "10.1.1.1");
  EXPECT_EQ(Arvo("Yhteyksia_Osoitteesta"), "4");
  EXPECT_EQ(Arvo("Joutoaika"), "0");
}

// A link counts as open when its slot holds a valid socket number. The description shows this as
// Open or Free and returns it as 1 or 0, and Paivita_Yhteystila sets the two shared flags from the
// table.
TEST_F(Verkkoasetukset_Testi, YhteydenKuvausJaYhteystila) {
  Lahetysyhteys& l = lahetysyhteydet[2];
  l.osoite = Ip("10.0.0.12");
  l.portti = 1440;
  char teksti[64];
  EXPECT_EQ(Kuvaa_Lahetysyhteys(2, teksti), 0);
  EXPECT_STREQ(teksti, "10.0.0.12:1440 Free, All");
  verkkoasetukset.Kysely = true;
  EXPECT_EQ(Paivita_Yhteystila(), 0);
  EXPECT_FALSE(yhteys_auki);
  EXPECT_FALSE(tietueiden_jako);
  // The update also writes Kysely to the file: true as NET VIEW, false as no.
  EXPECT_EQ(Arvo("kysely"), "NET VIEW");

  l.soketti = 1000;  // only looked at
  l.vain_omat = 1;
  EXPECT_EQ(Kuvaa_Lahetysyhteys(2, teksti), 1);
  EXPECT_STREQ(teksti, "10.0.0.12:1440 Open, Own");
  verkkoasetukset.Kysely = false;
  EXPECT_EQ(Paivita_Yhteystila(), 1);
  // Withdrawn before the remaining checks, so that the made-up number doesn't stay in the table.
  l.soketti = INVALID_SOCKET;
  EXPECT_TRUE(yhteys_auki);
  EXPECT_TRUE(tietueiden_jako);
  EXPECT_EQ(Arvo("kysely"), "no");
}

TEST_F(Verkkoasetukset_Testi, LahetysyhteydetListaan) {
  RegisterDialogTemplate(&testilista);
  HWND dialogi = CreateDialogParam(nullptr, testilista.name, nullptr, Testilistan_Proseduuri, 0);
  ASSERT_NE(dialogi, nullptr);
  lahetysyhteydet[1].osoite = Ip("10.0.0.12");
  lahetysyhteydet[1].portti = 1440;
  lahetysyhteydet[1].soketti = 1000;  // only looked at
  lahetysyhteydet[4].osoite = Ip("10.0.0.13");
  lahetysyhteydet[4].portti = 1500;
  lahetysyhteydet[4].vain_omat = 1;
  const int tulos = Listaa_Lahetysyhteydet(dialogi, TESTILISTA);
  // Taken back before the first ASSERT, which could leave the test with the made-up number still
  // in the table.
  lahetysyhteydet[1].soketti = INVALID_SOCKET;
  // Only the two slots with a link get a row; the empty ones between them are skipped.
  EXPECT_EQ(tulos, 2);
  ASSERT_EQ(SendDlgItemMessage(dialogi, TESTILISTA, LB_GETCOUNT, 0, 0), 2);
  char rivi[64];
  SendDlgItemMessage(dialogi, TESTILISTA, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, "10.0.0.12:1440 Open, All");
  // The low word is the slot and the high word vain_omat, so a row can be traced back to its link
  // although slots are skipped: 0x00000001 is slot 1 for All, and 0x00010004 below is slot 4 for
  // Own.
  EXPECT_EQ(SendDlgItemMessage(dialogi, TESTILISTA, LB_GETITEMDATA, 0, 0), 0x00000001);
  SendDlgItemMessage(dialogi, TESTILISTA, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, "10.0.0.13:1500 Free, Own");
  EXPECT_EQ(SendDlgItemMessage(dialogi, TESTILISTA, LB_GETITEMDATA, 1, 0), 0x00010004);

  // The own addresses are looked up by this name, and localhost gives a known result.
  std::snprintf(oma_nimi, sizeof oma_nimi, "%s", "localhost");
  EXPECT_EQ(Listaa_Omat_Osoitteet(dialogi, TESTILISTA, 1440), 0);
  // The name may resolve to more than one address. Row 0 now holds an address, so the earlier link
  // rows have been replaced.
  ASSERT_GE(SendDlgItemMessage(dialogi, TESTILISTA, LB_GETCOUNT, 0, 0), 1);
  SendDlgItemMessage(dialogi, TESTILISTA, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(rivi));
  EXPECT_STREQ(rivi, "127.0.0.1");
  DestroyWindow(dialogi);
}

TEST_F(Verkkoasetukset_Testi, SoketinSulkeminen) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Sulje_Soketti(nullptr, INVALID_SOCKET), INVALID_SOCKET);

  int pari[2];
  // A connected pair lets the test close one end and see at the other how the closing looked.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pari), 0);
  // These eight bytes are still unread when the other end is closed. On Linux, closing with unread
  // data gives the peer a connection reset, so the orderly end below shows that the rest was read
  // first.
  ASSERT_EQ(::send(pari[1], "jaljella", 8, MSG_NOSIGNAL), 8);
  EXPECT_EQ(Sulje_Soketti(nullptr, pari[0]), INVALID_SOCKET);
  char tavu;
  EXPECT_EQ(::recv(pari[1], &tavu, 1, 0), 0);  // an orderly end
  ::close(pari[1]);

  // A socket never connected has nothing to shut down: no box.
  const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(udp, 0);
  EXPECT_EQ(Sulje_Soketti(nullptr, udp), INVALID_SOCKET);
  EXPECT_TRUE(vastaaja.shown.empty());
}

}  // namespace

namespace {

TEST_F(Verkkoasetukset_Testi, RajattuYhdistaminen) {
  // The port is left at 0, so the system picks a free one and getsockname reads it back. Nothing
  // calls accept: the kernel completes the connection from the listen queue.
  const int kuuntelu = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(kuuntelu, 0);
  sockaddr_in osoite{};
  osoite.sin_family = AF_INET;
  osoite.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(kuuntelu, reinterpret_cast<sockaddr*>(&osoite), sizeof osoite), 0);
  ASSERT_EQ(::listen(kuuntelu, 1), 0);
  socklen_t koko = sizeof osoite;
  ASSERT_EQ(::getsockname(kuuntelu, reinterpret_cast<sockaddr*>(&osoite), &koko), 0);
  const int portti = ntohs(osoite.sin_port);

  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(s, 0);
  // The result is 0 for a connection and otherwise the errno value, as the refused attempt below
  // shows.
  EXPECT_EQ(Yhdista_Rajatusti(s, Ip("127.0.0.1"), portti, 5000), 0);
  ::close(s);
  // With the listener gone the port refuses.
  ::close(kuuntelu);
  const int t = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(t, 0);
  EXPECT_EQ(Yhdista_Rajatusti(t, Ip("127.0.0.1"), portti, 5000), ECONNREFUSED);
  ::close(t);

  pftest::ScriptedResponder vastaaja;
  // 0xFFFFFFFF is the empty address of the tables. It fails without a box, while a real address
  // that refuses shows exactly one.
  EXPECT_EQ(MakeConnection(0xFFFFFFFFu, portti), INVALID_SOCKET);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(MakeConnection(Ip("127.0.0.1"), portti), INVALID_SOCKET);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "MakeConnection");
}

}  // namespace

// The rule by itself, with the flag and the list given as arguments, so neither the fixture nor
// the ini file is needed.
TEST(Sallitut_Lista, ListallaVainVoimassaOlevanListanOsoitteet) {
  const std::vector<std::uint32_t> lista = {Ip("10.0.0.12"), Ip("192.168.1.5")};
  EXPECT_TRUE(Sallittu_Listalla(true, lista, Ip("10.0.0.12")));
  EXPECT_TRUE(Sallittu_Listalla(true, lista, Ip("192.168.1.5")));
  EXPECT_FALSE(Sallittu_Listalla(true, lista, Ip("10.0.0.13")));
  // A list in force with no addresses (every host unknown) lets nobody in.
  EXPECT_FALSE(Sallittu_Listalla(true, {}, Ip("127.0.0.1")));
  // No list in force: everybody.
  EXPECT_TRUE(Sallittu_Listalla(false, {}, Ip("10.0.0.13")));
  // The flag comes first: without a list in force the addresses in it are not looked at, and even
  // one that is missing from it passes.
  EXPECT_TRUE(Sallittu_Listalla(false, lista, Ip("10.0.0.13")));
}
