// Relay line-ups from a file: the dialog TIEDOSTO_KOKOONPANOT and its reader.
#include "competitors/tiedosto_kokoonpanot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/viestikisa_testi.h"

namespace {

using Rivit = std::vector<std::string>;

// Register lines sorted by licence number (licence, sex, year, name, club, -, -, FIS code, tag).
const char* const REKISTERI =
    "T100;M;1980;Aalto Aki;Kalevan Kisa;;;12345;\n"
    "T300;M;1985;Virtanen Matti;Muu Seura;;;;\n"
    "T310;M;1986;Virtanen Matti;Kalevan Kisa;;;3400;\n"
    "T400;N;2001;Kivi Kaisa;;;;;\n"
    "T500;N;1999;Berg Bea;Kalevan Kisa;;;777;\n";

// Gives its tests a race with one three-leg relay, VIESTI, holding team 5 "Kalevan Kisa 1", whose
// runners are all named "Varalla", and a register file in the test folder. A test usually writes
// its input with Tiedosto, drives the dialog through Lue and then checks kasitellyt_, ohitetut_
// and the athlete records. Much of the state under test is global, so SetUp and TearDown both
// reset it.
class Kokoonpanotiedosto : public Kisatesti {
 protected:
  // A new race of one pair-sprint relay of 4 legs whose members run two legs
  // each, and its team 5 "Kalevan Kisa 1"; the team's records by leg.
  static void Parisprinttijoukkue(int (&jasenet)[5]) {
    // One slot more than there are legs: legs count from 1, so leg 4 is at index 4.
    int osuudet[5] = {};
    // The race built by SetUp is replaced here. After this call viesti_, joukkue_ and jasenet_
    // still hold indices into the old tables, so a test must use the array it passed in instead.
    Vapauta_Testitaulut();
    // A failing ASSERT only returns from this helper, not from the test. Callers therefore follow
    // up with ASSERT_FALSE(HasFatalFailure()) before using the indices.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    const int viesti = Tee_Testiviesti(4, osuudet);
    ASSERT_GT(viesti, 0);
    sarjat[viesti].Sporttype_Discipline = ALALAJI_PARISPRINTTI;
    // The member count 2 is ORed into its bit field, which works because the field of the newly
    // made class is still zero. Four legs shared by two members gives two legs each.
    sarjat[viesti].LiputB |= 2u << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
    ASSERT_GE(Tee_Testijoukkue(viesti, osuudet, 4, 1, 5, "Kalevan Kisa 1", "Kalevan Kisa", {}, jasenet), 0);
  }

  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before building on top of it.
    ASSERT_FALSE(HasFatalFailure());
    // The register, its settings, the sharing flag and the network queue are globals that outlive
    // a test. They are put back to a known state before this test's own register file is written.
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    // Sharing of records is off unless a test turns it on; the tests that compare queued messages
    // set it to true themselves before reading.
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Rekisteroi_Tuontidialogit();
    omistaja_ = Luo_Testi_Ikkuna("KokoonpanoOmistaja", Kirjaava_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(omistaja_, nullptr);
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
    // The class must exist before the team, which is created into it by index. Three legs fit the
    // four-slot arrays osuudet_ and jasenet_, indexed from 1.
    viesti_ = Tee_Testiviesti(3, osuudet_);
    ASSERT_GT(viesti_, 0);
    joukkue_ = Tee_Testijoukkue(viesti_, osuudet_, 3, 1, 5, "Kalevan Kisa 1", "Kalevan Kisa", {}, jasenet_);
    ASSERT_GE(joukkue_, 0);
  }
  void TearDown() override {
    // Scripts go first: they capture locals of the finished test by reference, so one left over
    // from a dialog that was not opened must not run in a later test.
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    DestroyWindow(omistaja_);
    Kisatesti::TearDown();
  }

  // Line ends, byte-order marks and encoding are up to the test, which spells them out in the
  // string. A failed write marks the test as failed but does not stop it, as the ASSERT returns
  // only from here.
  void Tiedosto(const std::string& sisalto) { ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kokoonpanot.txt"), sisalto)); }

  // Opens the dialog, reads the file (the answers after the file choice are
  // queued by the caller) and runs the script before the dialog closes.
  void Lue(pftest::ScriptedResponder& vastaaja, const std::vector<int>& vastaukset,
           const std::function<void(HWND)>& ennen = {}, const std::function<void(HWND)>& jalkeen = {}) {
    // Answers are used in the order they are queued: first the file choice, then the test's
    // answers to the questions, last the OK for the message that tells the line count. An answer
    // too few or too many in vastaukset shifts the ones after it.
    vastaaja.QueueFile(Polku("kokoonpanot.txt"));
    for (int v : vastaukset) vastaaja.Queue(v);
    vastaaja.Queue(IDOK);  // "Urheilijadataa"
    // The script has to be registered before the dialog opens. It captures by reference, which
    // holds because the dialog is opened and closed within this call of Lue.
    pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) {
      // At this point the fields already show the stored settings, so ennen can check them or
      // override them for this one reading.
      if (ennen) ennen(d);
      pftest::Click(d, TK_LUE);
      // The lists are copied while the dialog is still open, since its list boxes go away with it.
      // jalkeen runs after the copy, so what it does to the dialog does not show in kasitellyt_ or
      // ohitetut_.
      kasitellyt_ = Rivit_Listasta(d, TK_KASITELLYT);
      ohitetut_ = Rivit_Listasta(d, TK_OHITETUT);
      if (jalkeen) jalkeen(d);
      pftest::Click(d, TK_PALUU);
    });
    Avaa_Tiedosto_Kokoonpanot(omistaja_);
  }

  // Copies a list box row by row through window messages. If the control is not found the count is
  // zero or negative, and the result is an empty list.
  static Rivit Rivit_Listasta(HWND d, int id) {
    Rivit rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      const int pituus = static_cast<int>(SendDlgItemMessage(d, id, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence the extra
      // character. The resize below cuts the string at that null, also when the reported length
      // was larger than the text.
      std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
      rivi.resize(std::strlen(rivi.c_str()));
      rivit.push_back(rivi);
    }
    return rivit;
  }

  static std::string Lisenssi(int k) {
    // Room for two characters per packed byte and the terminator. The packed form carries no
    // letter: the register's T100 reads back as "100", and a runner without a licence gives "".
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, kilpailijat[k]->Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  static std::string Nimi(int k) { return Kentan_Teksti(kilpailijat[k]->Name, 32); }
  static std::string Fis(int k) { return Kentan_Teksti(kilpailijat[k]->Fiscode, 10); }

  // Messages shown to the operator, in order.
  static Rivit Kysymykset(const pftest::ScriptedResponder& v) {
    Rivit tulos;
    for (const Prompt& p : v.shown) tulos.push_back(p.caption + "|" + p.text);
    return tulos;
  }

  HWND omistaja_ = nullptr;
  // Index of the relay class in sarjat.
  int viesti_ = 0;
  int osuudet_[4] = {};
  // Indices into kilpailijat by leg: jasenet_[1] runs leg 1. The team has a record of its own,
  // joukkue_.
  int jasenet_[4] = {};
  int joukkue_ = -1;
  // The dialog's two lists as they stood right after the latest reading by Lue.
  Rivit kasitellyt_;
  Rivit ohitetut_;
};

// A file with a byte-order mark and one header line in the default columns:
// the not-starting marker puts every record of the team out, and each is sent.
TEST_F(Kokoonpanotiedosto, PoisjaantiMerkitseeKokoJoukkueen) {
  // Needed for the queue check at the end: changes are put in the network queue for other machines
  // only while sharing is on.
  tietueiden_jako = true;
  Tiedosto("\xEF\xBB\xBF" "Nro;Seura;Sarja;Joukkue;Muutos\r\n"
           "1;Kalevan Kisa;VIESTI;5 Kalevan Kisa 1;Ei osallistu t\xC3\xA4n\xC3\xA4\xC3\xA4n\r\n");
  // Taken after the fixture has built its records, so the difference counts only what the reading
  // changed.
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  // One header line is passed over, yet it is part of the line count: the message below says 2
  // lines for one header and one team.
  Lue(vastaaja, {}, [](HWND d) { SetDlgItemText(d, TK_OTSIKKO, "1"); });
  // The field "5 Kalevan Kisa 1" is split into number and name. The change field goes on past the
  // default marker "Ei osallistu" and is still taken as not starting.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan Kisa 1  Ei osallistu tänään  Merkattu poisjääneeksi"}));
  EXPECT_EQ(ohitetut_, Rivit{});
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 2 riviä"}));
  for (int k : {joukkue_, jasenet_[1], jasenet_[2], jasenet_[3]})
    EXPECT_EQ(kilpailijat[k]->Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), TILA_DNS | TILA_EI_LOPPUTULOSTA) << k;
  // Four records change: the team and its three runners.
  EXPECT_EQ(muutoslaskuri, laskuri + 4);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(joukkue_, "109"), Kuvattu_Muutos(jasenet_[1], "109"),
                   Kuvattu_Muutos(jasenet_[2], "109"), Kuvattu_Muutos(jasenet_[3], "109")}));
}

// The relay class last in the class table is found too.
TEST_F(Kokoonpanotiedosto, ViimeinenSarjaLoytyy) {
  const int viimeinen = Tee_Testisarja("VIESTI2");
  // Class indices start from 1, so the last class has the index Sarjojen_Maara() itself. A search
  // stopping one short of it would miss VIESTI2 and put the line among the skipped ones.
  ASSERT_EQ(viimeinen, Sarjojen_Maara());
  sarjat[viimeinen].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[viimeinen].Legs = 3;
  int jasenet[4] = {};
  const int joukkue = Tee_Testijoukkue(viimeinen, osuudet_, 3, 2, 7, "Toinen 1", "Toinen", {}, jasenet);
  ASSERT_GE(joukkue, 0);
  // The number alone identifies the team; the name after it may be left out.
  Tiedosto(";;VIESTI2;7;Ei osallistu\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(ohitetut_, Rivit{});
  EXPECT_EQ(kasitellyt_.size(), 1u);
  EXPECT_EQ(kilpailijat[joukkue]->Flags & TILA_DNS, TILA_DNS);
}

TEST_F(Kokoonpanotiedosto, EnnallaanJattaaJoukkueenRauhaan) {
  // "VI" is enough to find the class: the row below shows its full name VIESTI.
  Tiedosto(";;VI;5;Ei muutoksia\n");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // The run of four blanks is the two-blank separator twice, around a team name the file did not
  // give.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    Ei muutoksia  Ei muutoksia"}));
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(Nimi(jasenet_[1]), "Varalla");
}

// Runners found in the register take its licence, FIS code, birth year and
// name; a DNS team starts again; the register check fills in the sex.
TEST_F(Kokoonpanotiedosto, RekisteristaLoytyvatJuoksijat) {
  // The team starts out as not starting, so the zero flags checked at the end prove that a line-up
  // clears the marks.
  kilpailijat[joukkue_]->Flags |= TILA_DNS | TILA_EI_LOPPUTULOSTA;
  // Leg 1 gets an old licence and FIS code so that its row shows them before the arrow. Legs 2 and
  // 3 have neither, and their rows show only the old name.
  Pakkaa_Lisenssi(kilpailijat[jasenet_[1]]->Lisence, "999", 3);
  Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[1]]->Fiscode, "111", 10);
  tietueiden_jako = true;
  // Case and extra blanks do not matter in the search, and the register's spelling is what ends up
  // in the record: "aalto   aki" becomes "Aalto Aki".
  Tiedosto("x;y;VIESTI;5;aalto   aki;;virtanen matti;;BERG BEA;\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // The count is the only text shown, so names found in the register raise no question.
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 1 riviä"}));
  EXPECT_EQ(ohitetut_, Rivit{});
  // The first "Virtanen Matti" of the register is of another club: the next one is taken.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    muutoksia seuraavasti:",
                                " Os 1:  Varalla; 999; 111 <- Aalto Aki; 100; 12345; Lisenssi löytyi ",
                                " Os 2:  Varalla <- Virtanen Matti; 310; 3400; Lisenssi löytyi ",
                                " Os 3:  Varalla <- Berg Bea; 500; 777; Lisenssi löytyi "}));
  // Expected state of one runner's record after the reading, taken from the register line of that
  // name.
  struct Odotettu {
    int k;
    const char* nimi;
    const char* lisenssi;
    const char* fis;
    int vuosi;
    char sukupuoli;
  };
  for (const Odotettu& o : {Odotettu{jasenet_[1], "Aalto Aki", "100", "12345", 1980, 'M'},
                            Odotettu{jasenet_[2], "Virtanen Matti", "310", "3400", 1986, 'M'},
                            Odotettu{jasenet_[3], "Berg Bea", "500", "777", 1999, 'N'}}) {
    EXPECT_EQ(Nimi(o.k), o.nimi);
    EXPECT_EQ(Lisenssi(o.k), o.lisenssi);
    EXPECT_EQ(Fis(o.k), o.fis);
    EXPECT_EQ(kilpailijat[o.k]->Yearofbirth, o.vuosi);
    EXPECT_EQ(kilpailijat[o.k]->Gender, o.sukupuoli);
  }
  for (int k : {joukkue_, jasenet_[1], jasenet_[2], jasenet_[3]}) EXPECT_EQ(kilpailijat[k]->Flags, 0u) << k;
  // The order of the queue follows the steps of the reading: the team first, then the runners' new
  // data leg by leg, and last the register check, which goes through the legs again and sends the
  // sex it filled in.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(joukkue_, "109"), Kuvattu_Muutos(jasenet_[1], "101 12 14 99"),
                   Kuvattu_Muutos(jasenet_[2], "101 12 14 99"), Kuvattu_Muutos(jasenet_[3], "101 12 14 99"),
                   Kuvattu_Muutos(jasenet_[1], "15"), Kuvattu_Muutos(jasenet_[2], "15"),
                   Kuvattu_Muutos(jasenet_[3], "15")}));
}

// ---- The name questions ---------------------------------------------------------------------

struct Nimitapaus {
  const char* kuvaus;
  const char* nimi;          // the file's name of leg 1
  // Answers in the order the questions come. The OK for the closing count message is not included,
  // as Lue adds it.
  std::vector<int> vastaukset;
  const char* osuusrivi;     // the row of leg 1; null when the line is skipped
  const char* uusi_nimi;     // the runner's name afterwards
  const char* lisenssi;      // the runner's licence afterwards
  std::vector<std::string> otsikot;  // captions of the questions
};

// Makes the test framework print the case's description in a failure instead of the raw bytes of
// the struct.
void PrintTo(const Nimitapaus& t, std::ostream* os) { *os << t.kuvaus; }

// The fixture is not itself parameterized, so the parameter comes in through WithParamInterface.
class Nimikysymykset : public Kokoonpanotiedosto, public ::testing::WithParamInterface<Nimitapaus> {};

// Captions of the questions, in the order they can come up: accept a name the register lacks, try
// it turned around, keep the current name, take the file's name.
const char* const EI_LOYDY = "Nimeä ei löydy, hyväksytääkö uusi nimi?";
const char* const KAANNA = "Yritänkö käännetyllä nimellä?";
const char* const VASEN = "Vasen nimi, ensin ilmoitettu nimi säilyy";
const char* const JALKIMMAINEN = "Jälkimmäinen, nyt ilmoitettu nimi otetaan";

TEST_P(Nimikysymykset, VastauksetRatkaisevatNimen) {
  const Nimitapaus& t = GetParam();
  // The six fields after the team number are name and licence for three legs. Only leg 1 is filled
  // in, and 4711 is in no register line, so it can have come only from the file.
  Tiedosto(std::string("x;y;VIESTI;5;") + t.nimi + ";4711;;;;\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, t.vastaukset);
  Rivit otsikot;
  // The responder also records the file choice, so only the message boxes are picked out.
  for (const Prompt& p : vastaaja.shown)
    if (p.kind == PromptKind::MessageBox) otsikot.push_back(p.caption);
  Rivit odotetut = t.otsikot;
  odotetut.push_back("Tilanne");
  EXPECT_EQ(otsikot, odotetut);
  ASSERT_GE(kasitellyt_.size(), 1u);
  // The team's heading row is added before the names are asked about. It is therefore in the list
  // even when the answers lead to skipping the line.
  EXPECT_EQ(kasitellyt_[0], "VIESTI: 5    muutoksia seuraavasti:");
  if (t.osuusrivi != nullptr) {
    ASSERT_GE(kasitellyt_.size(), 2u);
    EXPECT_EQ(kasitellyt_[1], t.osuusrivi);
    EXPECT_EQ(ohitetut_, Rivit{});
  } else {
    // A skipped line is listed as it stood in the file, followed by the reason.
    EXPECT_EQ(ohitetut_, Rivit{std::string("x;y;VIESTI;5;") + t.nimi + ";4711;;;; Joukkue ja urheilija eri seuraa"});
  }
  EXPECT_EQ(Nimi(jasenet_[1]), t.uusi_nimi);
  EXPECT_EQ(Lisenssi(jasenet_[1]), t.lisenssi);
}

// The turning question follows whether the new name was accepted or not. Turned "aki aalto" is
// found as "Aalto Aki" and takes licence 100. Turned "aki nieminen" is not found, so acceptance is
// asked once more, and No skips the line. If the name is not turned, the choice is between the
// current and the file's name: keeping "Varalla" still takes licence 4711, and No to both skips.
// From "aki  veli aalto" the middle name is dropped.
INSTANTIATE_TEST_SUITE_P(
    Polut, Nimikysymykset,
    ::testing::Values(
        Nimitapaus{"kaannetty_rekisterista", "aki aalto", {IDNO, IDYES},
                   " Os 1:  Varalla <- Aalto Aki; 100; 12345; Lisenssi löytyi ", "Aalto Aki", "100",
                   {EI_LOYDY, KAANNA}},
        Nimitapaus{"nykyinen_sailyy", "aki aalto", {IDYES, IDNO, IDYES},
                   " Os 1:  Varalla <- Varalla; 4711; Tarkista lisenssi ", "Varalla", "4711",
                   {EI_LOYDY, KAANNA, VASEN}},
        Nimitapaus{"tiedoston_nimi", "aki  veli aalto", {IDYES, IDNO, IDNO, IDYES},
                   " Os 1:  Varalla <- Aki Aalto; 4711; Tarkista lisenssi ", "Aki Aalto", "4711",
                   {EI_LOYDY, KAANNA, VASEN, JALKIMMAINEN}},
        Nimitapaus{"ohitus", "aki aalto", {IDYES, IDNO, IDNO, IDNO}, nullptr, "Varalla", "",
                   {EI_LOYDY, KAANNA, VASEN, JALKIMMAINEN}},
        Nimitapaus{"kaannetty_ilman_rekisteria", "aki nieminen", {IDYES, IDYES, IDYES},
                   " Os 1:  Varalla <- Nieminen Aki; 4711; Tarkista lisenssi ", "Nieminen Aki", "4711",
                   {EI_LOYDY, KAANNA, EI_LOYDY}},
        Nimitapaus{"kaannetty_ohitus", "aki nieminen", {IDYES, IDYES, IDNO}, nullptr, "Varalla", "",
                   {EI_LOYDY, KAANNA, EI_LOYDY}}));

TEST_F(Kokoonpanotiedosto, KysymyksenTekstit) {
  Tiedosto("x;y;VIESTI;5;aki nieminen;4711;;;;\n");
  pftest::ScriptedResponder vastaaja;
  // Accept, do not turn, then No to both names: the path that brings up the most different
  // questions. With the closing count message there are five boxes.
  Lue(vastaaja, {IDYES, IDNO, IDNO, IDNO});
  std::vector<Prompt> kysymykset;
  for (const Prompt& p : vastaaja.shown)
    if (p.kind == PromptKind::MessageBox) kysymykset.push_back(p);
  ASSERT_EQ(kysymykset.size(), 5u);
  EXPECT_EQ(kysymykset[0].text, "Joukkue 5, osuus 1 = Kalevan Kisa\nAki Nieminen<>Varalla");
  // The low four bits of the flags tell the buttons; icon and default button are in higher bits
  // and are not checked here. The Cancel button is what lets the operator end the reading.
  EXPECT_EQ(kysymykset[0].flags & 0xF, MB_YESNOCANCEL);
  EXPECT_EQ(kysymykset[1].text, "Nieminen Aki");
  EXPECT_EQ(kysymykset[2].text, "Varalla<>Aki Nieminen");
  EXPECT_EQ(kysymykset[3].text, "Varalla<>Aki Nieminen");
}

// Cancel in a name question ends the reading: the lines so far are counted,
// what was done stays and the lines after it are not read.
TEST_F(Kokoonpanotiedosto, PeruutusLopettaaLukemisen) {
  int toinen[4] = {};
  const int joukkue6 = Tee_Testijoukkue(viesti_, osuudet_, 3, 2, 6, "Kalevan Kisa 2", "Kalevan Kisa", {}, toinen);
  ASSERT_GE(joukkue6, 0);
  // Team 6 is found in the register and asks nothing, so the single Cancel goes to the question
  // about "aki nieminen". The last line would mark team 5 as not starting if it were read.
  Tiedosto("otsikko\n"
           "x;y;VIESTI;6;Berg Bea;;;;;\n"
           "x;y;VIESTI;5;aki nieminen;;;;;\n"
           "x;y;VIESTI;5;Ei osallistu\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {IDCANCEL}, [](HWND d) { SetDlgItemText(d, TK_OTSIKKO, "1"); });
  // The header, the line of team 6 and the line that was cancelled make 3; the fourth line is not
  // counted.
  EXPECT_EQ(vastaaja.Texts().back(), "Urheilijadataa 3 riviä");
  EXPECT_EQ(Nimi(toinen[1]), "Berg Bea");
  EXPECT_EQ(Nimi(jasenet_[1]), "Varalla");
  EXPECT_EQ(kilpailijat[joukkue_]->Flags & TILA_DNS, 0u);
  // The cancelled line is not listed among the skipped ones.
  EXPECT_EQ(ohitetut_, Rivit{});
}

// ---- Lines that are skipped ------------------------------------------------------------------

TEST_F(Kokoonpanotiedosto, OhitetutRivitJaSyyt) {
  // An ordinary class, so that H21 is found but refused as not a relay, which is a different
  // reason from no class at all.
  ASSERT_GT(Tee_Testisarja("H21"), 0);
  const std::string pitka = "x;y;VIESTI;5;" + std::string(600, 'a');
  // Nine lines: seven are skipped, two handled. The name after the number need not match in full:
  // "Kalev Oy" shares five characters with "Kalevan Kisa 1" and is refused, while "Kalevan K Oy"
  // shares nine and passes. Case makes no difference.
  Tiedosto("yksi\n"
           "a;b\n"
           "a;b;H21;5\n"
           "a;b;VIESTI\n"
           "a;b;VIESTI;9 Joku\n"
           "a;b;VIESTI;5 Kalev Oy;Ei muutoksia\n"
           "a;b;VIESTI;5 Kalevan K Oy;Ei muutoksia\n"
           "a;b;VIESTI;5 kalevan kisa;Ei muutoksia\n" +
           pitka + "\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 9 riviä"}));
  // An overlong line is listed by its first 100 characters, followed by dots and the reason.
  EXPECT_EQ(ohitetut_, (Rivit{"yksi alle 2 saraketta", "a;b Ei sarjatunnusta", "a;b;H21;5 Ei viestisarja",
                              "a;b;VIESTI Ei annettu numeroa tai nimeä", "a;b;VIESTI;9 Joku Numeroa ei löydy sarjasta",
                              "a;b;VIESTI;5 Kalev Oy;Ei muutoksia Nimi ja numero ei täsmää",
                              pitka.substr(0, 100) + "... Rivi yli 500 merkkiä"}));
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan K Oy  Ei muutoksia  Ei muutoksia",
                                "VIESTI: 5  kalevan kisa  Ei muutoksia  Ei muutoksia"}));
}

TEST_F(Kokoonpanotiedosto, LiianVahanOsuustietoja) {
  // Leg data starts at the fifth column with two columns per leg, so the name of leg 3 is in the
  // ninth. The first line has seven fields and falls short. The second has nine, which is enough
  // although the last licence is missing; Kivi Kaisa's 400 comes from the register.
  Tiedosto("a;b;VIESTI;5;Aalto Aki;100;Berg Bea\n"
           "a;b;VIESTI;5;Aalto Aki;100;Berg Bea;500;Kivi Kaisa\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  ASSERT_GE(kasitellyt_.size(), 2u);
  EXPECT_EQ(kasitellyt_[0], "VIESTI: 5    Ei riittävästi osuustietoja");
  EXPECT_EQ(kasitellyt_[1], "VIESTI: 5    muutoksia seuraavasti:");
  EXPECT_EQ(Nimi(jasenet_[3]), "Kivi Kaisa");
  EXPECT_EQ(Lisenssi(jasenet_[3]), "400");
}

TEST_F(Kokoonpanotiedosto, LukukelvotonTiedosto) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("puuttuu.txt"));
  pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) { pftest::Click(d, TK_LUE); });
  Avaa_Tiedosto_Kokoonpanot(omistaja_);
  EXPECT_TRUE(vastaaja.Showed(Polku("puuttuu.txt")));
  bool otsikko = false;
  for (const Prompt& p : vastaaja.shown) otsikko = otsikko || p.caption == "Tiedostonimi/polku väärin";
  EXPECT_TRUE(otsikko);
  // A file that cannot be opened gives -3 as the result, shown in place of the line count.
  EXPECT_EQ(vastaaja.Texts().back(), "Urheilijadataa -3 riviä");
}

TEST(Kokoonpanomuutokset, SarjanJaNumeronSarakeTarvitaan) {
  // The class column is missing here. The result is -1 and not the -3 of an unreadable file, so
  // the columns are checked before "x" is opened; that is also why the null pointers do no harm in
  // this call.
  unsigned char sarakkeet[KK_SARAKKEITA] = {KK_EI_SARAKETTA, 3, 3, 4, 5, 6, 4};
  EXPECT_EQ(Lue_Kokoonpanomuutokset("x", sarakkeet, 2, nullptr, nullptr, nullptr, ';', nullptr, "a", "b", 0, 0, 0),
            -1);
  // With the class column given, the missing number column has a code of its own.
  sarakkeet[KK_SARJA] = 2;
  sarakkeet[KK_NUMERO] = KK_EI_SARAKETTA;
  EXPECT_EQ(Lue_Kokoonpanomuutokset("x", sarakkeet, 2, nullptr, nullptr, nullptr, ';', nullptr, "a", "b", 0, 0, 0),
            -2);
}

// ---- The register check ------------------------------------------------------------------------

// Runners not named in the line are still checked: a differing FIS code is
// taken with the sex and birth year, marked and sent; names and clubs that
// differ are listed only.
TEST_F(Kokoonpanotiedosto, RekisteritarkistusMerkitseeJaLahettaa) {
  // Sets the fields the register check compares, so that each runner can differ from the register
  // in a chosen way.
  auto aseta = [](int k, const char* nimi, const char* seura, const char* lisenssi, const char* fis) {
    Kilpailija& j = *kilpailijat[k];
    Kopioi_Teksti_Kenttaan(j.Name, nimi, sizeof j.Name);
    Kopioi_Teksti_Kenttaan(j.Clubname, seura, sizeof j.Clubname);
    Pakkaa_Lisenssi(j.Lisence, lisenssi, static_cast<int>(std::strlen(lisenssi)));
    Kopioi_Teksti_Kenttaan(j.Fiscode, fis, sizeof j.Fiscode);
  };
  // Leg 1 differs by FIS code, leg 2 by one letter of the name, leg 3 by club.
  aseta(jasenet_[1], "Aalto Aki", "Kalevan Kisa", "100", "999");
  aseta(jasenet_[2], "Virtanen Mati", "Kalevan Kisa", "310", "3400");
  aseta(jasenet_[3], "Berg Bea", "Muu Seura", "500", "777");
  // Sex and birth year of leg 2 already agree with the register, so the misspelt name is its only
  // difference. As names are not corrected, nothing of this runner changes or is sent.
  kilpailijat[jasenet_[2]]->Gender = 'M';
  kilpailijat[jasenet_[2]]->Yearofbirth = 1986;
  tietueiden_jako = true;
  Tiedosto("a;b;VIESTI;5;;;;;;;\n");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // One heading, one row per leg with nothing given, then the findings of the check in leg order:
  // the runner's value before "ero", the register's after it.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    muutoksia seuraavasti:", " Os 1:    Ei annettua muutostietoa",
                                " Os 2:    Ei annettua muutostietoa", " Os 3:    Ei annettua muutostietoa",
                                "       100;  Aalto Aki  999 ; ero   12345",
                                "       310;  Virtanen Mati ; ero   Virtanen Matti",
                                "       500;  Muu Seura ; ero   Kalevan Kisa"}));
  EXPECT_EQ(Fis(jasenet_[1]), "12345");
  EXPECT_EQ(kilpailijat[jasenet_[1]]->Gender, 'M');
  EXPECT_EQ(kilpailijat[jasenet_[1]]->Yearofbirth, 1980);
  EXPECT_EQ(Nimi(jasenet_[2]), "Virtanen Mati");
  EXPECT_EQ(kilpailijat[jasenet_[3]]->Gender, 'N');
  // Legs 1 and 3 change, leg 2 does not. Leg 1 sends three fields, FIS code, sex and birth year;
  // leg 3 sends two, as its FIS code 777 was right from the start.
  EXPECT_EQ(muutoslaskuri, laskuri + 2);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(jasenet_[1], "15 14 12"), Kuvattu_Muutos(jasenet_[3], "15 14")}));
}

TEST_F(Kokoonpanotiedosto, PuuttuvaJaTuntematonLisenssi) {
  Tiedosto("a;b;VIESTI;5;;;;;;;\n");
  // Not a licence of the register. Legs 1 and 3 are left without any, so both kinds of finding
  // come up.
  Pakkaa_Lisenssi(kilpailijat[jasenet_[2]]->Lisence, "4711", 4);
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // Heading, three leg rows, then one finding per leg: the findings are rows 4 to 6.
  ASSERT_EQ(kasitellyt_.size(), 7u);
  EXPECT_EQ(kasitellyt_[4], "SportID puuttuu; Varalla; Kalevan Kisa");
  EXPECT_EQ(kasitellyt_[5], "Ei lise (4711) Varalla; Kalevan Kisa");
  EXPECT_EQ(kasitellyt_[6], "SportID puuttuu; Varalla; Kalevan Kisa");
}

// Without a register file the operator is told once per reading, not for
// every leg and team; the reading goes on without it.
TEST_F(Kokoonpanotiedosto, PuuttuvaRekisteriKerrotaanKerran) {
  int toinen[4] = {};
  const int joukkue6 = Tee_Testijoukkue(viesti_, osuudet_, 3, 2, 6, "Kalevan Kisa 2", "Kalevan Kisa", {}, toinen);
  ASSERT_GE(joukkue6, 0);
  // Removed before the first search opens the register. std::filesystem::remove returns false when
  // there was nothing to remove, so the ASSERT also proves that the path is right.
  ASSERT_TRUE(std::filesystem::remove(Polku("LISENSSI.DAT")));
  // Several legs of both teams carry a licence, so the register is needed again and again in the
  // same reading; a message per lookup would show up in the captions below.
  Pakkaa_Lisenssi(kilpailijat[jasenet_[2]]->Lisence, "4712", 4);
  Pakkaa_Lisenssi(kilpailijat[jasenet_[3]]->Lisence, "4713", 4);
  Pakkaa_Lisenssi(kilpailijat[toinen[1]]->Lisence, "4721", 4);
  Tiedosto("x;y;VIESTI;5;aki nieminen;4711;;;;\n"
           "x;y;VIESTI;6;;;;;;;\n");
  pftest::ScriptedResponder vastaaja;
  // The register message, then the name questions: accept, turn, accept.
  Lue(vastaaja, {IDOK, IDYES, IDYES, IDYES});
  Rivit otsikot;
  for (const Prompt& p : vastaaja.shown)
    if (p.kind == PromptKind::MessageBox) otsikot.push_back(p.caption);
  EXPECT_EQ(otsikot, (Rivit{"Lisenssikantaa ei ole käytössä", EI_LOYDY, KAANNA, EI_LOYDY, "Tilanne"}));
  EXPECT_EQ(Nimi(jasenet_[1]), "Nieminen Aki");
  EXPECT_EQ(Lisenssi(jasenet_[1]), "4711");
  // Without the register a licence is reported just like one the register does not know, and a
  // missing licence is still told apart from it.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    muutoksia seuraavasti:",
                                " Os 1:  Varalla <- Nieminen Aki; 4711; Tarkista lisenssi ",
                                " Os 2:    Ei annettua muutostietoa",
                                " Os 3:    Ei annettua muutostietoa",
                                "Ei lise (4711) Nieminen Aki; Kalevan Kisa",
                                "Ei lise (4712) Varalla; Kalevan Kisa",
                                "Ei lise (4713) Varalla; Kalevan Kisa",
                                "VIESTI: 6    muutoksia seuraavasti:",
                                " Os 1:    Ei annettua muutostietoa",
                                " Os 2:    Ei annettua muutostietoa",
                                " Os 3:    Ei annettua muutostietoa",
                                "Ei lise (4721) Varalla; Kalevan Kisa",
                                "SportID puuttuu; Varalla; Kalevan Kisa",
                                "SportID puuttuu; Varalla; Kalevan Kisa"}));
}

// ---- Lists to files, the column settings and separators ---------------------------------------

TEST_F(Kokoonpanotiedosto, ListatTiedostoihinUtf8JaCrLf) {
  // The input ends its lines with LF only and has no byte-order mark. The CR LF ends and the marks
  // in the saved files therefore come from the saving.
  Tiedosto("x;y;VIESTI;5 Kalevan Kisa 1;Ei muutoksia\n"
           "x;y;VIESTI;7 Jyväskylä\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {}, {}, [&](HWND d) {
    // By now the reading has used up the answers queued by Lue, so the file name queued just
    // before each click goes to that click's file choice.
    vastaaja.QueueFile(Polku("kasitellyt.txt"));
    pftest::Click(d, TK_KOPIOI);
    vastaaja.QueueFile(Polku("ohitetut.txt"));
    pftest::Click(d, TK_OHITETUT_TIEDOSTOON);
  });
  EXPECT_EQ(Lue_Tiedosto(Polku("kasitellyt.txt")),
            "\xEF\xBB\xBF" "VIESTI: 5  Kalevan Kisa 1  Ei muutoksia  Ei muutoksia\r\n");
  EXPECT_EQ(Lue_Tiedosto(Polku("ohitetut.txt")),
            "\xEF\xBB\xBF" "x;y;VIESTI;7 Jyv\xC3\xA4skyl\xC3\xA4 Numeroa ei l\xC3\xB6ydy sarjasta\r\n");
}

TEST_F(Kokoonpanotiedosto, SarakeasetuksetSailyvat) {
  // The folder ends in a slash already, and the dialog must not add another before "*.txt".
  WritePrivateProfileString("Excel", "Kansio", (Kansio() + "/csv/").c_str(), ini_polku);
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) {
    // The order of the ids is the order of the expected values below, so the two lists must be
    // changed together.
    const int ruudut[] = {TK_SARJA, TK_NUMERO, TK_JOUKKUE, TK_MUUTOS, TK_NIMI, TK_LISENSSI, TK_FISKOODI,
                          TK_LKM, TK_EROTIN, TK_PITKAEROTIN, TK_POIS, TK_ENNALLAAN, TK_OTSIKKO};
    Rivit arvot;
    for (int id : ruudut) arvot.push_back(Ruudun_Teksti(d, id));
    EXPECT_EQ(arvot, (Rivit{"C", "D", "D", "E", "E", "F", "G", "2", ";", "== ", "Ei osallistu", "Ei muutoksia", "0"}));
    EXPECT_EQ(Ruudun_Teksti(d, TK_TIEDOSTO), Kansio() + "/csv/*.txt");
    EXPECT_EQ(IsDlgButtonChecked(d, TK_UTF8), BST_UNCHECKED);
    SetDlgItemText(d, TK_SARJA, "A");
    // An empty column field means the column is not in use. It has to survive as empty, not turn
    // back into the default D.
    SetDlgItemText(d, TK_JOUKKUE, "");
    SetDlgItemText(d, TK_LKM, "3");
    SetDlgItemText(d, TK_EROTIN, "x2C");
    SetDlgItemText(d, TK_POIS, "Poissa");
    // The header count is stored as a number, so "02" comes back as "2", whereas the separator
    // "x2C" is kept as written.
    SetDlgItemText(d, TK_OTSIKKO, "02");
    CheckDlgButton(d, TK_TABSIIVOUS, BST_CHECKED);
    // Closing the dialog stores the settings; no file needs to be read for that.
    pftest::Click(d, TK_PALUU);
  });
  Avaa_Tiedosto_Kokoonpanot(omistaja_);
  char arvo[64];
  const auto asetus = [&](const char* avain) {
    // The default "?" tells a key that is missing from one stored empty, which matters for Jnimi.
    GetPrivateProfileString("Viestikokoonpano", avain, "?", arvo, sizeof arvo, ini_polku);
    return std::string(arvo);
  };
  EXPECT_EQ(asetus("Sarja"), "A");
  EXPECT_EQ(asetus("Jnimi"), "");
  EXPECT_EQ(asetus("sarakkeita"), "3");
  EXPECT_EQ(asetus("erotin"), "x2C");
  EXPECT_EQ(asetus("pois"), "Poissa");
  EXPECT_EQ(asetus("otsikko"), "2");
  EXPECT_EQ(asetus("utf8"), "N");
  EXPECT_EQ(asetus("tabsiivous"), "Y");
  // The second opening takes its values from the settings file, which closes the circle from field
  // to file and back.
  pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, TK_SARJA), "A");
    EXPECT_EQ(Ruudun_Teksti(d, TK_JOUKKUE), "");
    EXPECT_EQ(Ruudun_Teksti(d, TK_EROTIN), "x2C");
    EXPECT_EQ(Ruudun_Teksti(d, TK_OTSIKKO), "2");
    EXPECT_EQ(IsDlgButtonChecked(d, TK_TABSIIVOUS), BST_CHECKED);
  });
  Avaa_Tiedosto_Kokoonpanot(omistaja_);
}

struct Erotintapaus {
  // Separator settings and a line that splits into the same five fields under them.
  const char* erotin;
  const char* pitkaerotin;
  bool tabsiivous;
  const char* rivi;
};

void PrintTo(const Erotintapaus& t, std::ostream* os) { *os << t.erotin << " " << t.pitkaerotin; }

class Erottimet : public Kokoonpanotiedosto, public ::testing::WithParamInterface<Erotintapaus> {};

TEST_P(Erottimet, KentatErottuvat) {
  const Erotintapaus& t = GetParam();
  Tiedosto(t.rivi);
  pftest::ScriptedResponder vastaaja;
  // Set before the reading, because the separators are taken from the dialog's fields.
  Lue(vastaaja, {}, [&](HWND d) {
    SetDlgItemText(d, TK_EROTIN, t.erotin);
    SetDlgItemText(d, TK_PITKAEROTIN, t.pitkaerotin);
    CheckDlgButton(d, TK_TABSIIVOUS, t.tabsiivous ? BST_CHECKED : BST_UNCHECKED);
  });
  EXPECT_EQ(ohitetut_, Rivit{});
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan Kisa 1  Ei muutoksia  Ei muutoksia"}));
}

// The cases in order: a character given by its hex code, x2C being the comma; a blank setting,
// with which the semicolon works; one line split by "|", by "== " and by a tab; and tab cleaning,
// which removes the tab inside "VIE\tSTI" instead of splitting the class name there.
INSTANTIATE_TEST_SUITE_P(
    Tavat, Erottimet,
    ::testing::Values(Erotintapaus{"x2C", "", false, "x,y,VIESTI,5 Kalevan Kisa 1,Ei muutoksia\n"},
                      Erotintapaus{" ", "", false, "x;y;VIESTI;5 Kalevan Kisa 1;Ei muutoksia\n"},
                      Erotintapaus{"|", "== ", false, "x== y|VIESTI\t5 Kalevan Kisa 1|Ei muutoksia\n"},
                      Erotintapaus{";", "", true, "x;y;VIE\tSTI;5 Kalevan Kisa 1;Ei muutoksia\n"}));

TEST_F(Kokoonpanotiedosto, KuvaDialogista) {
  int toinen[4] = {};
  ASSERT_GE(Tee_Testijoukkue(viesti_, osuudet_, 3, 2, 6, "Kalevan Kisa 2", "Kalevan Kisa", {}, toinen), 0);
  Tiedosto("Nro;Seura;Sarja;Joukkue;Osuus 1;Lisenssi;Osuus 2;Lisenssi;Osuus 3;Lisenssi\n"
           "1;Kalevan Kisa;VIESTI;5 Kalevan Kisa 1;Aalto Aki;100;Virtanen Matti;310;Berg Bea;500\n"
           "2;Kalevan Kisa;VIESTI;6 Kalevan Kisa 2;Ei osallistu\n"
           "3;Jyväskylän Hiihtoseura;VIESTI;8 JHS 1;Kivi Kaisa;400;;;;\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {}, [](HWND d) { SetDlgItemText(d, TK_OTSIKKO, "1"); },
      [](HWND d) { EXPECT_FALSE(pftest::SavePicture(d, "tiedosto_kokoonpanot").empty()); });
  // The heading and three leg rows of team 5 and one row for team 6 not starting. The register
  // check adds none, as names, clubs and licences agree. Number 8 is not in the class and is the
  // one skipped line.
  EXPECT_EQ(kasitellyt_.size(), 5u);
  EXPECT_EQ(ohitetut_.size(), 1u);
}

TEST_F(Kokoonpanotiedosto, Utf8IlmanMerkkiakinMuunnetaan) {
  // No byte-order mark, and the UTF-8 box is left at its default, unchecked; the letters must
  // still come out right in the list.
  Tiedosto("x;y;VIESTI;7 Jyv\xC3\xA4skyl\xC3\xA4\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(ohitetut_, (Rivit{"x;y;VIESTI;7 Jyväskylä Numeroa ei löydy sarjasta"}));
}

// In a pair sprint the file names the members once; they run the later legs in turn.
TEST_F(Kokoonpanotiedosto, ParisprintinJasenetToistuvat) {
  int jasenet[5] = {};
  Parisprinttijoukkue(jasenet);
  ASSERT_FALSE(HasFatalFailure());
  // Two members with two fields each are enough for the four legs; in an ordinary relay of four
  // legs this line would be too short.
  Tiedosto("x;y;VIESTI;5;Aalto Aki;100;Berg Bea;500\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // Heading and one row per member named in the file: the repeated legs get no rows of their own.
  EXPECT_EQ(kasitellyt_.size(), 3u);
  EXPECT_EQ(Nimi(jasenet[1]), "Aalto Aki");
  EXPECT_EQ(Nimi(jasenet[2]), "Berg Bea");
  // Leg 3 repeats leg 1 and leg 4 repeats leg 2. Each leg has a record of its own, so the names
  // are written to all four.
  EXPECT_EQ(Nimi(jasenet[3]), "Aalto Aki");
  EXPECT_EQ(Nimi(jasenet[4]), "Berg Bea");
}

// A name field of blanks only names nobody: searched as such it would match
// the first athlete of the register and overwrite the leg.
TEST_F(Kokoonpanotiedosto, TyhjaNimiEiHaeRekisterista) {
  const std::string ennen = Nimi(jasenet_[2]);
  // The name of leg 2 is three blanks, with filled legs on both sides to show that the fields
  // after it still go to the right leg.
  Tiedosto("x;y;VIESTI;5;Aalto Aki;100;   ;;Berg Bea;500\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 1 riviä"}));
  ASSERT_GE(kasitellyt_.size(), 4u);
  // Row 0 is the heading, so row 2 is leg 2.
  EXPECT_EQ(kasitellyt_[2], " Os 2:    Ei annettua muutostietoa");
  EXPECT_EQ(Nimi(jasenet_[2]), ennen);
  EXPECT_EQ(Lisenssi(jasenet_[2]), "");
  EXPECT_EQ(Nimi(jasenet_[3]), "Berg Bea");
}

// The register check covers every leg of a pair sprint, also the repeated ones.
TEST_F(Kokoonpanotiedosto, ParisprintinToistetutOsuudetTarkistetaan) {
  int jasenet[5] = {};
  Parisprinttijoukkue(jasenet);
  ASSERT_FALSE(HasFatalFailure());
  Tiedosto("x;y;VIESTI;5;Aalto Aki;100;Berg Bea;500\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  // Neither birth year nor sex is in the file. Legs 1 and 3 get them from the register line of
  // T100, legs 2 and 4 from T500.
  for (int o : {1, 3}) {
    EXPECT_EQ(kilpailijat[jasenet[o]]->Yearofbirth, 1980) << o;
    EXPECT_EQ(kilpailijat[jasenet[o]]->Gender, 'M') << o;
  }
  for (int o : {2, 4}) {
    EXPECT_EQ(kilpailijat[jasenet[o]]->Yearofbirth, 1999) << o;
    EXPECT_EQ(kilpailijat[jasenet[o]]->Gender, 'N') << o;
  }
}

// A missing file is told once, in this dialog's words.
TEST_F(Kokoonpanotiedosto, PuuttuvaTiedostoYksiViesti) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("puuttuu.txt"));
  pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) {
    pftest::Click(d, TK_LUE);
    pftest::Click(d, TK_PALUU);
  });
  Avaa_Tiedosto_Kokoonpanot(omistaja_);
  Rivit viestit;
  for (const Prompt& p : vastaaja.shown)
    if (p.kind == PromptKind::MessageBox) viestit.push_back(p.caption + "|" + p.text);
  // Comparing the whole list also catches an extra message, such as a second one about the same
  // missing file.
  EXPECT_EQ(viestit,
            (Rivit{"Tiedostonimi/polku väärin|" + Polku("puuttuu.txt"), "Tilanne|Urheilijadataa -3 riviä"}));
}

// The default multi-character separator ends in a blank, and keeps it from
// one opening to the next: the field after it starts without one.
TEST_F(Kokoonpanotiedosto, PitkaErotinSailyttaaValilyonnin) {
  Tiedosto("x== y== VIESTI== 5 Kalevan Kisa 1== Ei muutoksia\n");
  // The first round closes the dialog and so stores the separator; the second starts from the
  // stored value. If the blank were lost on the way, the separator would be "==" and "VIESTI"
  // would be read with a blank in front.
  for (int kerta = 0; kerta < 2; ++kerta) {
    pftest::ScriptedResponder vastaaja;
    Lue(vastaaja, {}, [](HWND d) { EXPECT_EQ(Ruudun_Teksti(d, TK_PITKAEROTIN), "== "); });
    EXPECT_EQ(ohitetut_, Rivit{}) << kerta;
    EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan Kisa 1  Ei muutoksia  Ei muutoksia"})) << kerta;
  }
}

// The line end is not part of the line: a line of the full 500 characters
// ended by CR LF is read.
TEST_F(Kokoonpanotiedosto, Taysi500MerkinRiviCrLf) {
  std::string rivi = "x;y;VIESTI;5 Kalevan Kisa 1;Ei muutoksia;";
  // Filled up with a further field after the marker, which has no effect on the result.
  rivi += std::string(500 - rivi.size(), 'z');
  ASSERT_EQ(rivi.size(), 500u);
  // With the line end 502 bytes. If the CR were counted, the line would be 501 characters long and
  // would be skipped as over 500.
  Tiedosto(rivi + "\r\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(ohitetut_, Rivit{});
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan Kisa 1  Ei muutoksia  Ei muutoksia"}));
}

// Numbers taken from the file lose the blanks around them: " 4711 " packed
// as it stands would be no licence at all.
TEST_F(Kokoonpanotiedosto, LisenssiJaFisIlmanValeja) {
  Tiedosto("x;y;VIESTI;5;aki nieminen; 4711 ; 3400;;;;;\n");
  pftest::ScriptedResponder vastaaja;
  // Three columns per leg are needed for the FIS code to be read: name, licence, FIS code. The
  // answers accept the new name, leave it unturned, decline the current one and take the file's.
  Lue(vastaaja, {IDYES, IDNO, IDNO, IDYES}, [](HWND d) { SetDlgItemText(d, TK_LKM, "3"); });
  ASSERT_GE(kasitellyt_.size(), 2u);
  EXPECT_EQ(kasitellyt_[1], " Os 1:  Varalla <- Aki Nieminen; 4711; 3400; Tarkista lisenssi ");
  EXPECT_EQ(Lisenssi(jasenet_[1]), "4711");
  EXPECT_EQ(Fis(jasenet_[1]), "3400");
}

}  // namespace
