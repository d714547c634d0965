// Record messages between timing PCs: what the builders write, what the
// receiver applies, and the faults it refuses with their log lines.
#include "network/verkkosanomat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/listaasetukset.h"
#include "network/kisansiirto.h"
#include "platform/testing.h"
#include "racedata/tietokentat.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/ikkunarutiinit.h"

namespace {

// Gives a test two classes, H21 and D21, and one competitor, bib 12 in H21, on top of the race
// Kisatesti sets up. A test selects fields with Valitse, calls a sender and reads the queue with
// Jonossa, or hands a text to the receiver with Pura and looks at the record through k. The
// globals the message code depends on are saved in SetUp and put back in TearDown, so a new test
// that changes another global must restore it itself.
class Tietuesanomat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The mask is one bit per field number, 16 bytes for 0..127. It decides which fields an insert
    // and the two builders write. An update goes by the list it is given instead, which is why
    // some tests send updates with the mask left empty.
    std::memcpy(vanha_maski_, xml_kenttamaski, sizeof vanha_maski_);
    std::memset(xml_kenttamaski, 0, sizeof xml_kenttamaski);
    // Remembers whether the field directory existed before this test, because TearDown may free it
    // only if it was built here.
    hakemisto_oli_ = kenttahakemisto != nullptr;
    ASSERT_EQ(Rakenna_Kenttahakemisto(), 100);
    vanha_tarkkuus_ = Tarkkuus;
    vanha_autolisays_ = Autolisays;
    Tarkkuus = '@';
    Autolisays = -1;
    paaikkuna = nullptr;
    kisaa_vastaanotetaan = false;
    // With this switch off, Kilpailijan_Kentta_Muuttui and Sarjan_Kentta_Muuttui return 0 and
    // queue nothing, so the sending tests need it on.
    tietueiden_jako = true;
    Tyhjenna();
    h21 = Tee_Testisarja("H21");
    d21 = Tee_Testisarja("D21");
    ASSERT_GT(h21, 0);
    ASSERT_GT(d21, 0);
    sarjat[h21].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    karsina = Lisaa_Kilpailija(h21, 12, "Rinne Aamu", 0);
    ASSERT_GE(karsina, 0);
    // The index names the record in calls, while the pointer reaches the same record directly.
    // Changes made through k are what the senders read, and what the receiver applies shows up in
    // k.
    k = kilpailijat[karsina];
  }
  void TearDown() override {
    std::memcpy(xml_kenttamaski, vanha_maski_, sizeof vanha_maski_);
    if (!hakemisto_oli_) Vapauta_Kenttahakemisto();
    Tarkkuus = vanha_tarkkuus_;
    Autolisays = vanha_autolisays_;
    tietueiden_jako = false;
    kisaa_vastaanotetaan = false;
    // The queue is a global, so it is emptied at both ends of a test. Otherwise messages left by
    // one test would turn up in the exact queue comparison of the next.
    Tyhjenna();
    Kisatesti::TearDown();
  }
  static void Tyhjenna() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  static std::vector<std::string> Jonossa() {
    // The copy is made while the lock is held, so the caller can compare it at leisure after the
    // lock is gone.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  static void Valitse(std::initializer_list<int> kentat) {
    // Bits are added to the selection and none are cleared, so a second call in the same test
    // widens the first one. SetUp starts from an empty mask.
    for (int n : kentat) Aseta_Bitti(xml_kenttamaski, n);
  }
  // Applies a message as the receiver is given it: the text after the kind tag.
  static int Pura(const std::string& sanoma, int laji) {
    // The receiver takes a writable buffer, so the text is copied instead of being passed from the
    // constant string. The closing zero lies outside the length that is passed.
    std::vector<char> puskuri(sanoma.begin(), sanoma.end());
    puskuri.push_back('\0');
    // The result is the record kind when fields were applied, 1 for a competitor and 2 for a
    // class. It is 0 when a delete was handled or the message did nothing, and a negative fault
    // code otherwise.
    return Pura_Tietuesanoma(puskuri.data(), static_cast<int>(sanoma.size()), laji);
  }
  std::string Loki() { return Lue_Tiedosto(Polku("Vantra.log")); }
  static std::string Nimi(const Kilpailija& x) {
    // The field is 32 characters without a terminator of its own, so the buffer has one more byte,
    // zeroed beforehand.
    char t[33] = {};
    Kentta_Tekstiksi(t, x.Name, 32);
    // Cuts the trailing padding. For a name of spaces alone find_last_not_of gives npos, and npos
    // + 1 wraps to 0, so the result is an empty string.
    return std::string(t, std::strlen(t)).substr(0, std::string(t).find_last_not_of(' ') + 1);
  }

  pftest::ScriptedResponder vastaaja;
  unsigned char vanha_maski_[16] = {};
  bool hakemisto_oli_ = false;
  char vanha_tarkkuus_ = 0;
  std::int16_t vanha_autolisays_ = -1;
  int h21 = 0, d21 = 0;
  int karsina = -1;
  Kilpailija* k = nullptr;
};

// Seven fields are selected for the insert, but just Bib, ClassID and Name have something in them,
// and those three are written. The update is asked for Name, Finishtime and Info and writes all
// three, the finish as a blank and the info as an empty element. That is how a value that has been
// cleared reaches the peers.
TEST_F(Tietuesanomat, LisaysJattaaNollatJaTyhjatPoisMuutosKantaaNe) {
  Valitse({97, 98, 99, 102, 104, 110, 30});
  ASSERT_GT(Laheta_Kilpailija_Lisays(karsina), 0);
  const std::uint16_t kentat[] = {99, 104, 30, KENTAT_LOPPU};
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  EXPECT_EQ(Jonossa(),
            (std::vector<std::string>{
                "<u10><search><action>Insert</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>"
                "<Bib>12</Bib><ClassID>H21</ClassID><Name>Rinne Aamu</Name></Competitor></u10>",
                "<u10><search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>"
                "<Name>Rinne Aamu</Name><Finishtime> </Finishtime><Info></Info></Competitor></u10>"}));
}

// A delete is a search block alone, with no record block after it. The senders put the action
// before the keys, while the builders put it after them, so the receiver has to accept both
// orders.
TEST_F(Tietuesanomat, PoistotJaRakentajat) {
  Valitse({97, 99, 2, 66, 69, 61});
  ASSERT_GT(Laheta_Kilpailija_Poisto(karsina), 0);
  ASSERT_GT(Laheta_Sarja_Poisto(d21), 0);
  char puskuri[TIETUESANOMAN_KOKO];
  ASSERT_GT(Rakenna_Kilpailijasanoma(karsina, puskuri, TOIMINTO_LISAYS, 12, h21), 0);
  const std::string lisays = puskuri;
  // Action 7 comes out as Update. The description read back from the message lists fields 97 and
  // 99, the same two the insert carried, so here the mask chose the fields for an update as well.
  ASSERT_GT(Rakenna_Kilpailijasanoma(karsina, puskuri, 7, 12, h21), 0);
  const std::string muutos = puskuri;
  ASSERT_GT(Rakenna_Sarjasanoma(d21, puskuri, sizeof puskuri), 0);
  const std::string sarja = puskuri;
  EXPECT_EQ(Jonossa(), (std::vector<std::string>{
                           "<u10><search><action>Delete</action><ClassID>H21</ClassID><Bib>12</Bib></search></u10>",
                           "<s10><search><action>Delete</action><Class>D21</Class></search></s10>"}));
  // The moose-skiing field 2 is not of this class's sport; 61 is of FIS skiing only.
  EXPECT_EQ(lisays,
            "<u10><search><ClassID>H21</ClassID><Bib>12</Bib><action>Insert</action></search><Competitor>"
            "<Bib>12</Bib><Name>Rinne Aamu</Name></Competitor></u10>");
  EXPECT_EQ(Kuvaa_Tietuesanoma(muutos), "kilpailija Update H21 12: 97 99");
  EXPECT_EQ(sarja, "<s10><search><Class>D21</Class></search><Classinfo><Class>D21</Class><Classname>D21</Classname>"
                   "</Classinfo></s10>");
}

TEST_F(Tietuesanomat, SarjanLisaysJaMuutos) {
  Valitse({66, 67, 52});
  ASSERT_GT(Laheta_Sarja_Lisays(h21), 0);
  // An update keeps the order of its list: 69 before 66 gives Classname before Class. The 67
  // stands after the 0, so no Legs element may appear in the message.
  const std::uint16_t kentat[] = {69, 66, 0, 67, KENTAT_LOPPU};  // 0 ends the list too
  Kopioi_Teksti_Kenttaan(sarjat[h21].Classname, "Miehet", sizeof sarjat[h21].Classname);
  // The last argument is the code by which the peers still know the class, padded to eight
  // characters. It goes into the search block as H20 without the padding, while the record block
  // carries the present code H21.
  ASSERT_GT(Laheta_Sarja_Muutos(h21, kentat, "H20     "), 0);
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 2u);
  // A class insert writes every selected field, empty ones too, in number order.
  EXPECT_EQ(jonossa[0],
            "<s10><search><Class>H21</Class><action>Insert</action></search><Classinfo><Precision> </Precision>"
            "<Class>H21</Class><Legs> - </Legs></Classinfo></s10>");
  EXPECT_EQ(jonossa[1],
            "<s10><search><action>Update</action><Class>H20</Class></search><Classinfo>"
            "<Classname>Miehet</Classname><Class>H21</Class></Classinfo></s10>");
}

TEST_F(Tietuesanomat, KentanMuutosLahteeVainJaettaessa) {
  k->Flags |= TILA_DNF;
  // The counter is read before the refused calls, so the 7 checked at the end is the total for the
  // whole test.
  const std::uint32_t alku = muutoslaskuri;
  tietueiden_jako = false;
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(karsina, 109), 0);
  EXPECT_EQ(Sarjan_Kentta_Muuttui(h21, 69), 0);
  EXPECT_TRUE(Jonossa().empty());
  tietueiden_jako = true;
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(-1, 109), 0);
  // Competitor indexes run from 0, so the reserved count is already one past the end. Class
  // numbers run from 1, with 0 for the race header, so the first number past the end there is the
  // count plus one.
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(Kilpailijoita_Varattu(), 109), 0);
  EXPECT_EQ(Sarjan_Kentta_Muuttui(Sarjojen_Maara() + 1, 69), 0);
  EXPECT_TRUE(Jonossa().empty());
  EXPECT_EQ(Kilpailijan_Kentta_Muuttui(karsina, 109), 1);
  EXPECT_EQ(Sarjan_Kentta_Muuttui(d21, 66), 1);
  EXPECT_EQ(muutoslaskuri, alku + 7);
  EXPECT_EQ(Jonossa(), (std::vector<std::string>{
                           "<u10><search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search>"
                           "<Competitor><Flags>00000010</Flags></Competitor></u10>",
                           "<s10><search><action>Update</action><Class>D21</Class></search><Classinfo>"
                           "<Class>D21</Class></Classinfo></s10>"}));
}

// A bib changed from 12 to 15: the peers find the record by its old bib.
TEST_F(Tietuesanomat, NumeronMuutosLoytaaVanhanNumeron) {
  k->Bib = 15;
  const std::uint16_t kentat[] = {97, KENTAT_LOPPU};
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 1u);
  EXPECT_EQ(jonossa[0], "<u10><search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search>"
                        "<Competitor><Bib>15</Bib></Competitor></u10>");
  // The receiving side still has bib 12.
  k->Bib = 12;
  // The two counts show that the record found by bib 12 was changed in place. If the new bib 15
  // had been used as the key, a second competitor would have been added to H21.
  const int ennen = Kilpailijoita_Varattu();
  const int jasenia = sarjat[h21].Athletes;
  // The first five characters are the kind tag <u10>, which the receiver is not given. The kind
  // goes separately as the second argument.
  EXPECT_EQ(Pura(jonossa[0].substr(5), 1), 1);
  EXPECT_EQ(k->Bib, 15);
  EXPECT_EQ(Kilpailijoita_Varattu(), ennen);
  EXPECT_EQ(sarjat[h21].Athletes, jasenia);
}

// Neither the class nor the competitor exists, yet the action is Update and not Insert. The
// receiver creates both from the search keys and then applies the fields, so a PC that missed the
// insert still ends up with the record.
TEST_F(Tietuesanomat, TuntematonSarjaSyntyyJaKilpailijaSiihen) {
  ASSERT_EQ(Etsi_Sarja_Koodilla("N35"), -1);
  EXPECT_EQ(Pura("<search><action>Update</action><ClassID>N35</ClassID><Bib>7</Bib></search>"
                 "<Competitor><Name>Uusi Urho</Name></Competitor></u10>",
                 1),
            1);
  const int n35 = Etsi_Sarja_Koodilla("N35");
  ASSERT_GT(n35, 0);
  const int uusi = Etsi_Kilpailija_Sarjasta_Numerolla(n35, 7, 0);
  ASSERT_GE(uusi, 0);
  EXPECT_EQ(Nimi(*kilpailijat[uusi]), "Uusi Urho");
  EXPECT_EQ(sarjat[n35].Athletes, 1);
}

// A bib from a peer outside the 16-bit field is refused, not cut to another bib.
TEST_F(Tietuesanomat, KelpaamatonNumeroTorjutaan) {
  for (const char* numero : {"70000", "0", "-5", "abc", "99999999999999999999"}) {
    SCOPED_TRACE(numero);
    const int ennen = Kilpailijoita_Varattu();
    const std::string sanoma = std::string("<search><action>Insert</action><ClassID>H21</ClassID><Bib>") + numero +
                               "</Bib></search><Competitor><Name>Vieras</Name></Competitor></u10>";
    EXPECT_EQ(Pura(sanoma, 1), -9);
    EXPECT_EQ(Kilpailijoita_Varattu(), ennen);
    // 4464 is 70000 - 65536, the bib that 70000 would turn into if it were cut to 16 bits. No such
    // competitor may have appeared.
    EXPECT_EQ(Etsi_Kilpailija_Sarjasta_Numerolla(h21, 4464, 0), -1);
    EXPECT_NE(Loki().find("XML-purku Urheilijan numero ei kelpaa"), std::string::npos) << Loki();
  }
}

// A deleted competitor's record stays in the table with class 0, which is why k can still be read
// afterwards. The class delete spells its action in lower case, so the comparison must ignore
// case.
TEST_F(Tietuesanomat, KilpailijanPoistoJaSarjanPoisto) {
  EXPECT_EQ(Pura("<search><action>Delete</action><ClassID>H21</ClassID><Bib>12</Bib></search></u10>", 1), 0);
  EXPECT_EQ(k->ClassID, 0);
  EXPECT_EQ(Pura("<search><action>delete</action><Class>D21</Class></search></s10>", 2), 0);
  EXPECT_EQ(Etsi_Sarja_Koodilla("D21"), -1);
}

// A class code of one character does not count as a class delete, even with kind 2. The message is
// taken as a competitor delete, finds no bib, logs that and returns 0. Neither H21, whose code
// begins with the same letter, nor its competitor is touched.
TEST_F(Tietuesanomat, YksimerkkinenSarjaOnKilpailijanPoisto) {
  EXPECT_EQ(Pura("<search><action>Delete</action><Class>H</Class></search></s10>", 2), 0);
  EXPECT_NE(Loki().find("XML-purku Urheilijan numero puuttuu"), std::string::npos) << Loki();
  EXPECT_EQ(k->ClassID, h21);
  EXPECT_GT(Etsi_Sarja_Koodilla("H21"), 0);
}

// Cluniqid 0 inside the class block turns the fields that follow to record 0, which holds the
// race's own title. It wins over the search block, so H21 keeps its name although the message
// named H21 as its key.
TEST_F(Tietuesanomat, NollaIdMuuttaaKilpailunOtsikkoa) {
  Kopioi_Teksti_Kenttaan(sarjat[h21].Classname, "Miehet", sizeof sarjat[h21].Classname);
  EXPECT_EQ(Pura("<search><Class>H21</Class></search><Classinfo><Cluniqid>0</Cluniqid>"
                 "<Classname>Kisa X</Classname></Classinfo></s10>",
                 2),
            2);
  EXPECT_EQ(std::string(sarjat[0].Classname, 6), "Kisa X");
  EXPECT_EQ(std::string(sarjat[h21].Classname, 6), "Miehet");
  // Without a search block a class record goes to the header too.
  EXPECT_EQ(Pura("<Classinfo><Classname>Kisa Y</Classname></Classinfo></s10>", 2), 2);
  EXPECT_EQ(std::string(sarjat[0].Classname, 6), "Kisa Y");
}

// A tag the receiver does not know is logged with its value and passed over. It does not stop the
// message: Legs, which comes after it, is still applied and the result is the normal 2.
TEST_F(Tietuesanomat, ViestiryhmaOnTuntematonTagi) {
  sarjat[h21].RelayGroup = 4;
  EXPECT_EQ(Pura("<search><Class>H21</Class></search><Classinfo><RelayGroup>9</RelayGroup>"
                 "<Legs>3</Legs></Classinfo></s10>",
                 2),
            2);
  EXPECT_EQ(sarjat[h21].RelayGroup, 4);
  EXPECT_EQ(sarjat[h21].Legs, 3);
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Tuntematon tägi RelayGroup"), std::string::npos) << loki;
  EXPECT_NE(loki.find("Tiedon arvona 9"), std::string::npos) << loki;
}

// The keys allowed in a search block are fixed, and Name is not among them. Such a message ends
// with 0 and changes nothing, although its bib matches a competitor.
TEST_F(Tietuesanomat, VieraallaHakuelementillaSanomaEiTeeMitaan) {
  EXPECT_EQ(Pura("<search><Bib>12</Bib><Name>X</Name></search><Competitor><Name>Toinen</Name></Competitor></u10>", 1),
            0);
  EXPECT_EQ(Nimi(*k), "Rinne Aamu");
}

// '<', '>' and '&' travel as entities and come back as they were; other
// bytes keep their form on the wire.
TEST_F(Tietuesanomat, MerkitKulkevatEdestakaisin) {
  Kopioi_Teksti_Kenttaan(k->Name, "A<B & C>D", sizeof k->Name);
  Kopioi_Teksti_Kenttaan(k->Clubname, "Äijä O'Neil \"Y\"", sizeof k->Clubname);
  const std::uint16_t kentat[] = {99, 102, KENTAT_LOPPU};
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 1u);
  EXPECT_EQ(Tietuesanoman_Arvo(jonossa[0], "Name"), "A&lt;B &amp; C&gt;D");
  EXPECT_EQ(Tietuesanoman_Arvo(jonossa[0], "Clubname"), "Äijä O'Neil \"Y\"");
  // Both fields are emptied first, so the comparisons below can succeed only through what the
  // receiver wrote.
  Kopioi_Teksti_Kenttaan(k->Name, "", sizeof k->Name);
  Kopioi_Teksti_Kenttaan(k->Clubname, "", sizeof k->Clubname);
  EXPECT_EQ(Pura(jonossa[0].substr(5), 1), 1);
  EXPECT_EQ(Nimi(*k), "A<B & C>D");
  // The 15 bytes count one byte for each letter, Ä and ä included. The literals must stay in a
  // single-byte encoding: in UTF-8 the text would be 17 bytes long and this comparison would fail.
  EXPECT_EQ(std::string(k->Clubname, 15), "Äijä O'Neil \"Y\"");
  // A text that looks like an entity is decoded once only.
  Tyhjenna();
  // On the wire the '&' of this text is itself written as an entity, giving x&amp;lt;y. One
  // decoding restores x&lt;y, while a second would turn it into x<y.
  Kopioi_Teksti_Kenttaan(k->Name, "x&lt;y", sizeof k->Name);
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  ASSERT_EQ(Jonossa().size(), 1u);
  Kopioi_Teksti_Kenttaan(k->Name, "", sizeof k->Name);
  EXPECT_EQ(Pura(Jonossa()[0].substr(5), 1), 1);
  EXPECT_EQ(Nimi(*k), "x&lt;y");
}

// Search keys are decoded too: a class code with '&' is found.
TEST_F(Tietuesanomat, HakuavainPuretaan) {
  const int ab = Tee_Testisarja("A&B");
  ASSERT_GT(ab, 0);
  const int r = Lisaa_Kilpailija(ab, 5, "Viisi", 0);
  ASSERT_GE(r, 0);
  // The key arrives as A&amp;B and has to become A&B before the lookup. Compared undecoded it
  // would match no class, and the competitor with bib 5 would keep the name Viisi.
  EXPECT_EQ(Pura("<search><ClassID>A&amp;B</ClassID><Bib>5</Bib></search><Competitor><Name>Kuusi</Name>"
                 "</Competitor></u10>",
                 1),
            1);
  EXPECT_EQ(Nimi(*kilpailijat[r]), "Kuusi");
}

// One faulty message with its kind, the return code expected for it, and a piece of the log line
// that must be written. The same code can stand for two faults, as -1 does, and then the log text
// tells them apart.
struct Virhetapaus {
  const char* sanoma;
  int laji;
  int koodi;
  const char* loki;
};

TEST_F(Tietuesanomat, VirheellisetSanomat) {
  // The codes follow the reading of an element from left to right: the opening tag -1, the end of
  // the value -2, the closing tag -3 and -4, the start of the next tag -5, and the end of the
  // block -6 and -7. The last two are messages that are well formed but whose keys do not identify
  // a class, -8, or a competitor, -9.
  const Virhetapaus tapaukset[] = {
      {"<Competitor><Name", 1, -1, "Loppukulma > puuttuu Name"},
      {"<Competitor><>x</>", 1, -1, "Tyhjä tägi <>"},
      {"<Competitor><Name>abc", 1, -2, "alkumerkki < puuttuu abc"},
      {"<Competitor><Name>abc<Info>", 1, -3, "Lopputagin / puuttuu <Info"},
      {"<Competitor><Name>abc</Club>", 1, -4, "Lopputagi erilainen </Club"},
      {"<Competitor><Name>abc</Name>x", 1, -5, "Uuden tagin alkumerkki < puuttuu"},
      {"<Competitor><Name>abc</Name></Competitor", 1, -6, "Tagin loppu loppumerkki > puuttuu"},
      {"<Competitor><Name>abc</Name></Classinfo>", 1, -7, "Tagin Competitor Eroaa </Classinfo"},
      {"<search><Class> </Class></search><Classinfo><Legs>2</Legs></Classinfo></s10>", 2, -8,
       "Sarjatiedot väärää tietoa"},
      {"<search><ClassID>H21</ClassID></search><Competitor><Name>x</Name></Competitor></u10>", 1, -9,
      "Urheilijatiedot väärää tietoa"},
  };
  for (const Virhetapaus& t : tapaukset) {
    // The log is removed before each case, so the text looked for can come only from the message
    // just read.
    std::remove(Polku("Vantra.log").c_str());
    EXPECT_EQ(Pura(t.sanoma, t.laji), t.koodi) << t.sanoma;
    EXPECT_NE(Loki().find(t.loki), std::string::npos) << t.sanoma << "\n" << Loki();
  }
  EXPECT_EQ(Nimi(*k), "Rinne Aamu");
}

// The given length is the end: bytes after it are never read.
TEST_F(Tietuesanomat, SanomaLuetaanVainAnnettuunPituuteen) {
  const std::string sanoma =
      "<search><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor><Name>Ab</Name></Competitor></u10>";
  std::vector<char> puskuri(sanoma.begin(), sanoma.end());
  puskuri.push_back('\0');
  // The given length ends right after the two letters of the value. The buffer goes on with a
  // complete message, so reading past the length would succeed and return 1. Stopping there leaves
  // a value with no '<' after it, which is fault -2.
  const int pituus = static_cast<int>(sanoma.find("Ab</Name>") + 2);
  EXPECT_EQ(Pura_Tietuesanoma(puskuri.data(), pituus, 1), -2);
  EXPECT_EQ(Nimi(*k), "Rinne Aamu");
}

// A class record of 9000 bytes fits a network block and is applied whole.
TEST_F(Tietuesanomat, PitkaSarjasanomaKelpaa) {
  std::string sanoma = "<search><Class>D21</Class></search><Classinfo>";
  // The same field is repeated until the message is long enough, and the last value is the one
  // that stays. The fixed start is 46 bytes and an element is 28 plus its digits, so the loop ends
  // with i at 291. The name left is Nimi 290, the 8 characters compared at the end.
  int i = 0;
  while (sanoma.size() < 8950) sanoma += "<Classname>Nimi " + std::to_string(i++) + "</Classname>";
  sanoma += "<Legs>4</Legs></Classinfo></s10>";
  ASSERT_GE(sanoma.size(), 8950u);
  ASSERT_LT(sanoma.size(), static_cast<std::size_t>(VERKKOLOHKON_KOKO));
  EXPECT_EQ(Pura(sanoma, 2), 2);
  EXPECT_EQ(sarjat[d21].Legs, 4);
  EXPECT_EQ(std::string(sarjat[d21].Classname, 8), "Nimi " + std::to_string(i - 1));
}

TEST_F(Tietuesanomat, MaaliaikaLaskeeTuloksenJaSijan) {
  // Times are milliseconds from midnight, so 36000000 is 10:00:00. The finish 10.30.00,000 is
  // 37800000 and the difference 1800000, half an hour. The message carries only the finish: the
  // total and the rank are worked out by the receiver.
  k->Starttime = 36000000;
  EXPECT_EQ(Pura("<search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>"
                 "<Finishtime>10.30.00,000</Finishtime></Competitor></u10>",
                 1),
            1);
  EXPECT_EQ(k->Finishtime, 37800000u);
  EXPECT_EQ(k->Totaltime, 1800000);
  EXPECT_EQ(k->Rank, 1);
}

// The window procedure is a plain function with no access to the fixture, so what it sees is
// collected here. The test that uses it empties it first.
std::vector<MSG> naytolle;

LRESULT Seurantanaytto_Kirjaa(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_COMMAND) naytolle.push_back(MSG{ikkuna, viesti, wParam, lParam, 0, {}});
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

TEST_F(Tietuesanomat, VainMaaliTuleeSarjanSeurantanaytolle) {
  naytolle.clear();
  HWND naytto = Luo_Testi_Ikkuna("TietuesanomaSeurantanaytto", Seurantanaytto_Kirjaa);
  ASSERT_TRUE(IsWindow(naytto));
  // Destroys the window on every way out of the test body, including the early return of a failed
  // ASSERT.
  struct Sulkija {
    HWND w;
    ~Sulkija() { DestroyWindow(w); }
  } sulkija{naytto};
  sarjat[h21].FollowWindow = naytto;
  k->Starttime = 36000000;
  EXPECT_EQ(Pura("<search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>"
                 "<Name>Rinne Aamuli</Name></Competitor></u10>",
                 1),
            1);
  // The queue is run before the check, so a message posted for the name change would have been
  // seen here.
  pftest::Pump();
  EXPECT_TRUE(naytolle.empty());
  EXPECT_EQ(Pura("<search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>"
                 "<Finishtime>10.30.00,000</Finishtime></Competitor></u10>",
                 1),
            1);
  // Posted, not sent: nothing has arrived before the messages are run.
  EXPECT_TRUE(naytolle.empty());
  pftest::Pump();
  ASSERT_EQ(naytolle.size(), 1u);
  // The record index is in the upper 16 bits and the command 1132 in the lower. An index of 2
  // would give 2 * 65536 + 1132 = 132204. The class number travels in lParam.
  EXPECT_EQ(naytolle[0].wParam, static_cast<WPARAM>(karsina) << 16 | 1132);
  EXPECT_EQ(naytolle[0].lParam, h21);
}

TEST_F(Tietuesanomat, SarjanPoistoTunnistetaan) {
  // A class delete needs an action of D or Delete in either case, a class code longer than one
  // character, and nothing else in the search block. The outer tag does not matter, s10 or u10. A
  // one-character code is false here for the same reason the receiver treats it as a competitor
  // delete.
  struct {
    const char* teksti;
    bool poisto;
  } tapaukset[] = {
      {"<s10><search><action>Delete</action><Class>H21</Class></search></s10>", true},
      {"<u10><search><action>delete</action><Class>H21</Class></search></u10>", true},
      {"<s10><search><Class>H21</Class><action>D</action></search></s10>", true},
      {"<s10><search><action>Update</action><Class>H21</Class></search></s10>", false},
      {"<s10><search><action>Delete</action><Class>H</Class></search></s10>", false},
      {"<u10><search><action>Delete</action><ClassID>H21</ClassID><Bib>1</Bib></search></u10>", false},
      {"<s10><search><action>Delete</action><Class>H21</Class><Name>x</Name></search></s10>", false},
      {"<intermediate><action>Delete</action><Class>H21</Class></intermediate>", false},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(Onko_Sarjan_Poisto(t.teksti, static_cast<int>(std::strlen(t.teksti))), t.poisto) << t.teksti;
  const char* lyhyt = "<s10><search><action>Delete</action><Class>H21</Class></search></s10>";
  // The text is 69 bytes, so 29 are given and they end inside the closing action tag. The class
  // code lies beyond the length and must not be found.
  EXPECT_FALSE(Onko_Sarjan_Poisto(lyhyt, static_cast<int>(std::strlen(lyhyt)) - 40));
}

TEST_F(Tietuesanomat, Yhteislahto) {
  // The start and finish are set to values other than those expected later, so both the new start
  // and the cleared finish are seen as changes.
  k->Starttime = 35000000;
  k->Finishtime = 37000000;
  const int toinen = Lisaa_Kilpailija(d21, 31, "Oja Olga", 0);
  ASSERT_GE(toinen, 0);
  // XX is no class of this race. D21 comes after it and still gets its start time, so an unknown
  // code is skipped and does not end the list.
  std::string teksti = "<time>10:00:00,000</time><param>1;0</param><classes>H21;XX;D21;</classes></massstart>";
  EXPECT_EQ(Kasittele_Yhteislahtosanoma(teksti.data(), static_cast<int>(teksti.size())), 0);
  EXPECT_EQ(sarjat[h21].Firststart, 36000000);
  EXPECT_EQ(sarjat[d21].Firststart, 36000000);
  // The competitors start as a realised start, the finish cleared as the message asks.
  EXPECT_EQ(k->Starttime, 36000000u);
  EXPECT_EQ(k->Finishtime, 0u);
  EXPECT_NE(k->Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
  EXPECT_EQ(kilpailijat[toinen]->Starttime, 36000000u);
  // The sender's message stands for them all: no record message per competitor.
  EXPECT_TRUE(Jonossa().empty());
  std::string lyhyt = "x";
  EXPECT_EQ(Kasittele_Yhteislahtosanoma(lyhyt.data(), 1), -2);
  std::string ilman = "<time>11:00:00,000</time><param>1;0</param>";
  EXPECT_EQ(Kasittele_Yhteislahtosanoma(ilman.data(), static_cast<int>(ilman.size())), -2);
  // The message without a class list named 11:00:00, which would be 39600000. The start is still
  // 10:00:00, so a refused message has changed nothing.
  EXPECT_EQ(sarjat[h21].Firststart, 36000000);
}

TEST_F(Tietuesanomat, SarjasanomaPysyyPuskurissa) {
  Valitse({66, 69, 71, 72});
  Kopioi_Teksti_Kenttaan(sarjat[h21].Classname, "Miehet yleinen", sizeof sarjat[h21].Classname);
  char puskuri[100];
  // The buffer is filled beforehand so that it holds no zero by chance. The text is then taken by
  // the returned length, which must be exact.
  std::memset(puskuri, 'x', sizeof puskuri);
  const int n = Rakenna_Sarjasanoma(h21, puskuri, sizeof puskuri);
  // The text with the class code alone is 87 bytes. The Classname element would add 37 and make
  // 124, more than the 100 available, so it is left out whole. The closing tags always have to
  // fit, and the message stays well formed.
  EXPECT_EQ(std::string(puskuri, static_cast<std::size_t>(n)),
            "<s10><search><Class>H21</Class></search><Classinfo><Class>H21</Class></Classinfo></s10>");
}

}  // namespace

namespace {

// Adds the sender's address to the call, because the log line of a refused value names the peer it
// came from. Muutos wraps the given fields in an update for bib 12 of H21, the fixture's
// competitor.
class Vastaanotetut_Arvot : public Tietuesanomat {
 protected:
  // Applies a competitor message from the peer at 127.0.0.1.
  static int Pura_Vastapuolelta(const std::string& sanoma) {
    std::vector<char> puskuri(sanoma.begin(), sanoma.end());
    puskuri.push_back('\0');
    return Pura_Tietuesanoma(puskuri.data(), static_cast<int>(sanoma.size()), 1, "127.0.0.1");
  }
  static std::string Muutos(const std::string& kentat) {
    return "<search><action>Update</action><ClassID>H21</ClassID><Bib>12</Bib></search><Competitor>" + kentat +
           "</Competitor></u10>";
  }
};

// Finish times no clock shows: refused and logged with the peer, the tag and
// the text; the rest of the message is still applied.
TEST_F(Vastaanotetut_Arvot, MahdotonMaaliaikaHylataanMuuSanomaKay) {
  // The last text would be 90000000 ms, past the 86400000 of a day, and 4294967295 is the largest
  // 32-bit number, the bit pattern of -1. A finish is held to one day, unlike a start, for which
  // 25 hours is accepted in a later test.
  for (const char* aika : {"99.99.99,999", "-1", "4294967295", "25.00.00,000"}) {
    SCOPED_TRACE(aika);
    // Both fields are set again for each text, since the round before has already changed the
    // name.
    k->Finishtime = 37800000;
    Kopioi_Teksti_Kenttaan(k->Name, "Rinne Aamu", sizeof k->Name);
    EXPECT_EQ(Pura_Vastapuolelta(Muutos(std::string("<Finishtime>") + aika + "</Finishtime><Name>Uusi Nimi</Name>")),
              1);
    EXPECT_EQ(k->Finishtime, 37800000u);
    EXPECT_EQ(Nimi(*k), "Uusi Nimi");
    EXPECT_NE(Loki().find(std::string("Kentän arvo hylätty 127.0.0.1 Finishtime \"") + aika + "\""),
              std::string::npos)
        << Loki();
  }
}

// Each checked field kind refuses a text outside its form or range and keeps
// the record as it was.
TEST_F(Vastaanotetut_Arvot, KentanOmaMuotoJaAlueTarkistetaan) {
  static const struct {
    const char* tagi;
    const char* arvo;
  } tapaukset[] = {
      {"Starttime", "10:00:00.0000"},          // a fraction of four digits
      {"Starttime", "10:75:00.000"},           // minutes of 75
      {"Penalty", "1:2:3:4:5"},                // five groups
      {"Totaltime", "99999999:00:00.000"},     // beyond 32 bits of milliseconds
      {"Bib", "70000"},                        // beyond 16 bits
      {"Bib", "1e3"},                          // not digits only
      {"Legno", "-1"},                         // below the byte's range
      {"Lane", "251"},                         // lanes are 1..250
      {"Drawslot", "300"},                     // draw slots are 0..250
      {"Flags", "12"},                         // neither eight hex digits nor status letters
      {"Flags", "1FFFFFFFF"},                  // nine hex digits
      {"Name", "Abcdefghij Abcdefghij Abcdefghijk"},  // 33 characters into 32
      {"Clubname", "Seura Seura Seura Seura Seura Seura 1"},  // 37 into 36
      {"Points", "12,5,7"},                    // two decimal commas
      {"Points", "nan"},                       // not a number
      {"Yearofbirth", "19x0"},                 // not digits only
      {"Yearofbirth", "1990-13- 1"},           // month 13
  };
  // The fields under test get values other than zero, so a refusal that cleared the field instead
  // of keeping it would also be caught.
  k->Starttime = 1234;
  k->Finishtime = 37800000;
  k->Lane = 3;
  k->Drawslot = 7;
  k->Legno = 2;
  k->Flags = 0x21;
  Kopioi_Teksti_Kenttaan(k->Clubname, "Seura", sizeof k->Clubname);
  k->Points = 1.0f;
  k->Yearofbirth = 1990;
  const Kilpailija ennen = *k;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.tagi) + "=" + t.arvo);
    *k = ennen;
    // The result is 1 although the message's sole field was refused. A refused value is a matter
    // for the log and not a fault of the message.
    EXPECT_EQ(Pura_Vastapuolelta(Muutos(std::string("<") + t.tagi + ">" + t.arvo + "</" + t.tagi + ">")), 1);
    // The whole record is compared and not just the field, so a refusal must leave results,
    // counters and everything else in it as they were.
    EXPECT_EQ(std::memcmp(&ennen, k, sizeof ennen), 0);
    EXPECT_NE(Loki().find(std::string("Kentän arvo hylätty 127.0.0.1 ") + t.tagi + " \"" + t.arvo + "\""),
              std::string::npos)
        << Loki();
  }
}

// What a PC of this program sends today stays accepted: every competitor
// field through the sender, back through the receiver, with no refusal.
TEST_F(Vastaanotetut_Arvot, OmanLahettajanKentatKelpaavat) {
  std::vector<std::uint16_t> kaikki;
  // The list is drawn from the field directory, with 127 as the highest number, so a competitor
  // field added there is tested here without further work.
  for (int n = 1; n < 128; ++n)
    if (Tietokentan_Laji(n) == 1) kaikki.push_back(static_cast<std::uint16_t>(n));
  kaikki.push_back(KENTAT_LOPPU);
  static const struct {
    std::uint32_t lahto, maali;
    std::int32_t sakko;
    std::uint32_t tila;
  } tapaukset[] = {
      {36000000, 37800000, 15000, 0x00000021},
      {0, 0, 0, 0},
      {86400000, static_cast<std::uint32_t>(EI_AIKAA), -30000, 0x80000000},
      {1, 86399999, 100, 0x00000010},
  };
  // Years of birth go with their month and day.
  const unsigned char tarkka_oli = Tarkkasyntaika;
  Tarkkasyntaika = 1;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.maali);
    Tyhjenna();
    k->Starttime = t.lahto;
    k->Finishtime = t.maali;
    k->Penalty = t.sakko;
    k->Flags = t.tila;
    k->Lane = 250;
    k->Drawslot = 250;
    k->Legno = 255;
    k->TeamID = 65535;
    k->Yearofbirth = 1990;
    k->Monthofbirth = 5;
    k->Dayofbirth = 7;
    k->Points = -12.5f;
    k->Timepoints = 3.25f;
    // The name fills its 32 characters exactly, leaving no padding. The club name is 35 of 36 and
    // contains characters that grow into entities, so its length must be judged after decoding.
    Kopioi_Teksti_Kenttaan(k->Name, "Abcdefghij Abcdefghij Abcdefghij", sizeof k->Name);
    Kopioi_Teksti_Kenttaan(k->Clubname, "A&B <Seura> 1234567890 1234567890 1", sizeof k->Clubname);
    Kopioi_Teksti_Kenttaan(k->Nation, "FIN", sizeof k->Nation);
    char tunniste[] = "1234567890123456789";
    ASSERT_GT(Pakkaa_Tunnistin(k->Tag, tunniste, 19), 0);
    ASSERT_GT(Pakkaa_Lisenssi(k->Lisence, "12345678901234", 14), 0);
    ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kaikki.data(), 12, h21), 0);
    const std::vector<std::string> jonossa = Jonossa();
    ASSERT_EQ(jonossa.size(), 1u);
    const Kilpailija ennen = *k;
    // The record is spoiled before the message is read back. The values compared below must then
    // have come from the message.
    k->Starttime = 5;
    k->Finishtime = 5;
    k->Penalty = 5;
    k->Lane = 1;
    k->Points = 0;
    k->Yearofbirth = 0;
    k->Monthofbirth = 0;
    k->Dayofbirth = 0;
    Kopioi_Teksti_Kenttaan(k->Name, "", sizeof k->Name);
    std::memset(k->Tag, 0, sizeof k->Tag);
    std::memset(k->Lisence, 0, sizeof k->Lisence);
    EXPECT_EQ(Pura_Vastapuolelta(jonossa[0].substr(5)), 1);
    EXPECT_EQ(Loki().find("Kentän arvo hylätty"), std::string::npos) << Loki() << "\n" << jonossa[0];
    EXPECT_EQ(k->Starttime, ennen.Starttime);
    EXPECT_EQ(k->Finishtime, ennen.Finishtime);
    EXPECT_EQ(k->Penalty, ennen.Penalty);
    EXPECT_EQ(k->Lane, 250);
    EXPECT_EQ(k->Drawslot, 250);
    EXPECT_EQ(k->Legno, 255);
    EXPECT_EQ(k->TeamID, 65535);
    EXPECT_EQ(std::memcmp(k->Name, ennen.Name, sizeof k->Name), 0);
    EXPECT_EQ(std::memcmp(k->Clubname, ennen.Clubname, sizeof k->Clubname), 0);
    EXPECT_EQ(k->Points, -12.5f);
    EXPECT_EQ(k->Yearofbirth, 1990);
    EXPECT_EQ(k->Monthofbirth, 5);
    EXPECT_EQ(k->Dayofbirth, 7);
    EXPECT_EQ(std::memcmp(k->Tag, ennen.Tag, sizeof k->Tag), 0);
    EXPECT_EQ(std::memcmp(k->Lisence, ennen.Lisence, sizeof k->Lisence), 0);
  }
  Tarkkasyntaika = tarkka_oli;
}

// A start of a later day and counters above a byte, as the sender writes
// them, are not refused: the start is kept whole, the counters by their low
// byte as before.
TEST_F(Vastaanotetut_Arvot, MyohempiLahtoJaLaskuritKelpaavat) {
  const std::uint16_t kentat[] = {103, 32, 33, 114, 118, KENTAT_LOPPU};
  Tyhjenna();
  k->Starttime = 90000000;
  k->RaceDays = 300;
  k->Changes = 70000;
  k->Rounds = 258;
  k->Pair = 513;
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 1u);
  EXPECT_NE(jonossa[0].find("25:00:00.000"), std::string::npos) << jonossa[0];
  // The sender writes the number in full, so the cut to a byte happens when it is received.
  EXPECT_NE(jonossa[0].find(">70000<"), std::string::npos) << jonossa[0];
  k->Starttime = 5;
  k->RaceDays = 5;
  k->Changes = 5;
  k->Rounds = 5;
  k->Pair = 5;
  EXPECT_EQ(Pura_Vastapuolelta(jonossa[0].substr(5)), 1);
  EXPECT_EQ(Loki().find("Kentän arvo hylätty"), std::string::npos) << Loki() << "\n" << jonossa[0];
  EXPECT_EQ(k->Starttime, 90000000u);
  EXPECT_EQ(k->RaceDays, 44);   // 300 & 0xFF
  EXPECT_EQ(k->Changes, 112u);  // 70000 & 0xFF
  // 258 is 256 + 2 and 513 is 2 * 256 + 1, which leaves 2 and 1 as the low bytes.
  EXPECT_EQ(k->Rounds, 2);
  EXPECT_EQ(k->Pair, 1);
}

// Finish times just after midnight are written without their leading
// zero groups ("5:00.000"); they come back as they were.
TEST_F(Vastaanotetut_Arvot, LyhyetMaaliajatKelpaavat) {
  const std::uint16_t kentat[] = {104, KENTAT_LOPPU};
  // The values go from one millisecond up across the points where a new group appears: 10000 is
  // ten seconds, 300000 five minutes and 3600000 the first full hour.
  for (const std::uint32_t maali : {1u, 500u, 10000u, 300000u, 3600000u, 3600500u}) {
    SCOPED_TRACE(maali);
    Tyhjenna();
    k->Finishtime = maali;
    ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
    const std::vector<std::string> jonossa = Jonossa();
    ASSERT_EQ(jonossa.size(), 1u);
    k->Finishtime = 37800000;
    EXPECT_EQ(Pura_Vastapuolelta(jonossa[0].substr(5)), 1);
    EXPECT_EQ(Loki().find("Kentän arvo hylätty"), std::string::npos) << Loki() << "\n" << jonossa[0];
    EXPECT_EQ(k->Finishtime, maali) << jonossa[0];
  }
}

// A result with no named status is written " - "; it is not refused.
TEST_F(Vastaanotetut_Arvot, TilakoodittomanTuloksenViivaKelpaa) {
  const std::uint16_t kentat[] = {105, KENTAT_LOPPU};
  Tyhjenna();
  k->Flags = TILA_EI_LOPPUTULOSTA;
  // A total of one hour is present, yet the status makes the sender write the dash in its place.
  // The receiver gets a text that is not a time and must let it pass without a refusal.
  k->Totaltime = 3600000;
  ASSERT_GT(Laheta_Kilpailija_Muutos(karsina, kentat, 12, h21), 0);
  const std::vector<std::string> jonossa = Jonossa();
  ASSERT_EQ(jonossa.size(), 1u);
  ASSERT_NE(jonossa[0].find("> - <"), std::string::npos) << jonossa[0];
  EXPECT_EQ(Pura_Vastapuolelta(jonossa[0].substr(5)), 1);
  EXPECT_EQ(Loki().find("Kentän arvo hylätty"), std::string::npos) << Loki() << "\n" << jonossa[0];
}

}  // namespace

namespace {

// The class record counterpart of Vastaanotetut_Arvot: the same call with a peer address, but with
// kind 2, so an applied message returns 2.
class Vastaanotetut_Sarjaarvot : public Tietuesanomat {
 protected:
  static int Pura_Vastapuolelta(const std::string& sanoma) {
    std::vector<char> puskuri(sanoma.begin(), sanoma.end());
    puskuri.push_back('\0');
    return Pura_Tietuesanoma(puskuri.data(), static_cast<int>(sanoma.size()), 2, "127.0.0.1");
  }
};

TEST_F(Vastaanotetut_Sarjaarvot, KentanOmaMuotoJaAlueTarkistetaan) {
  static const struct {
    const char* tagi;
    const char* arvo;
  } tapaukset[] = {
      {"Firststart", "25:00:00.000"},        // past the end of the day
      {"Firststart", "-0:00:01.000"},        // before its start
      {"CritTime", "4294967295"},            // a fraction of ten digits
      {"Interval", "70000"},                 // beyond 16 bits
      {"Interval", "30s"},                   // not digits only
      {"Legs", "300"},                       // beyond a byte
      {"Intermedpoints", "48"},              // split points are 0..47
      {"Heat", "257"},                       // beyond a byte
      {"LapLength", "-5"},                   // lengths are not negative
      {"Classname", "Miehet 21 Miehet 21 Miehet 21 Miehet 21 M"},  // 41 characters into 40
      {"Technique", "FREE1"},                // 5 into 4
      {"Fee", "12.5.0"},                     // two decimal points
  };
  Sarja& s = sarjat[h21];
  s.Firststart = 36000000;
  s.CritTime = 500;
  s.Interval = 15;
  s.Legs = 3;
  s.Heat = 2;
  s.Intermedpoints = 2;
  s.FirstLapLen = 100;
  s.LapLength = 400;
  s.Fee = 10.0;
  Kopioi_Teksti_Kenttaan(s.Classname, "Miehet", sizeof s.Classname);
  Kopioi_Teksti_Kenttaan(s.Technique, "C", sizeof s.Technique);
  // The copy is both the starting point of each case and the measure for the comparison after it.
  const Sarja ennen = s;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.tagi) + "=" + t.arvo);
    s = ennen;
    const std::string kentta = std::string("<") + t.tagi + ">" + t.arvo + "</" + t.tagi + ">";
    // FirstLapLen follows the bad field as a probe. It goes from 100 to 250 if reading went on
    // after the refusal, and is then put back to 100 so that the rest of the record can be
    // compared byte for byte.
    EXPECT_EQ(Pura_Vastapuolelta("<search><action>Update</action><Class>H21</Class></search><Classinfo>" + kentta +
                                 "<FirstLapLen>250</FirstLapLen></Classinfo></s10>"),
              2);
    EXPECT_EQ(s.FirstLapLen, 250u);  // the rest of the message is applied
    s.FirstLapLen = ennen.FirstLapLen;
    EXPECT_EQ(std::memcmp(&ennen, &s, sizeof ennen), 0);
    EXPECT_NE(Loki().find(std::string("Kentän arvo hylätty 127.0.0.1 ") + t.tagi + " \"" + t.arvo + "\""),
              std::string::npos)
        << Loki();
  }
  s = ennen;
}

// Every class field the sender writes comes back accepted.
TEST_F(Vastaanotetut_Sarjaarvot, OmanLahettajanKentatKelpaavat) {
  std::vector<std::uint16_t> kaikki;
  for (int n = 1; n < 128; ++n)
    if (Tietokentan_Laji(n) == 2) kaikki.push_back(static_cast<std::uint16_t>(n));
  kaikki.push_back(KENTAT_LOPPU);
  Sarja& s = sarjat[h21];
  static const struct {
    std::int32_t lahto;
    std::uint32_t raja;
    std::uint8_t osuuksia;
  } tapaukset[] = {{36000000, 3723450, 4}, {0, 0, 0}, {86400000, 86400000, 255}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.lahto);
    Tyhjenna();
    s.Firststart = t.lahto;
    s.CritTime = t.raja;
    s.Legs = t.osuuksia;
    s.Interval = 65535;
    s.Seqno = 3;
    s.Intermedpoints = 47;
    s.LapLength = 2147483647u;
    s.Fee = 1234.5;
    // The name is 39 of the 40 characters and includes '&', '<' and '>', so the text on the wire
    // is longer than the field it has to fit after decoding.
    Kopioi_Teksti_Kenttaan(s.Classname, "Miehet 21 & <yleinen> 1234567890 123456", sizeof s.Classname);
    ASSERT_GT(Laheta_Sarja_Muutos(h21, kaikki.data(), s.Class), 0);
    const std::vector<std::string> jonossa = Jonossa();
    ASSERT_EQ(jonossa.size(), 1u);
    const Sarja ennen = s;
    s.Firststart = 5;
    s.CritTime = 5;
    s.Interval = 5;
    s.LapLength = 5;
    s.Intermedpoints = 5;
    s.Fee = 0;
    Kopioi_Teksti_Kenttaan(s.Classname, "", sizeof s.Classname);
    EXPECT_EQ(Pura_Vastapuolelta(jonossa[0].substr(5)), 2);
    EXPECT_EQ(Loki().find("Kentän arvo hylätty"), std::string::npos) << Loki() << "\n" << jonossa[0];
    EXPECT_EQ(s.Firststart, ennen.Firststart);
    EXPECT_EQ(s.Interval, 65535);
    EXPECT_EQ(s.LapLength, 2147483647u);
    EXPECT_EQ(s.Fee, 1234.5);
    EXPECT_EQ(s.Intermedpoints, 47);
    EXPECT_EQ(s.Legs, ennen.Legs);
    EXPECT_EQ(std::memcmp(s.Classname, ennen.Classname, sizeof s.Classname), 0);
  }
}

}  // namespace
