// Race data read by column letters: the reader on real files and the
// dialog AAKKOSSARAKKEET run for real.
#include "competitors/aakkossarakkeet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "network/ilmoitukset.h"
#include "network/kenttaasetus.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/haut.h"
#include "classes/sarjataulukko.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// OnDialog attaches a script by template name, so this has to match the template that
// Avaa_Aakkossarakkeet opens.
constexpr char MALLI[] = "AAKKOSSARAKKEET";

// Runs the reader against the global class and competitor tables. Record sharing and the network
// queue are global too, so the fixture puts both into a known state around a test: sharing is off
// and the queue is empty until a test turns sharing on itself.
class Aakkossarakkeet : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    jako_ = tietueiden_jako;
    // Off while a test builds its classes and competitors, so that these set-up records do not mix
    // with the messages the test later reads from the queue.
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Rekisteroi_Tuontidialogit();
  }
  void TearDown() override {
    // A script left over from a test that failed before opening its dialog would otherwise still
    // be registered for the next one.
    pftest::ClearDialogScripts();
    tietueiden_jako = jako_;
    Tyhjenna_Verkkojono();
    Kisatesti::TearDown();
  }

  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The length comes from the conversion and not from a terminator. The callers pass sizeof of the
  // record's array, so the whole field width is handed over.
  static std::string Teksti(const char* kentta, int n) {
    char teksti[64] = {};
    const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
    return std::string(teksti, static_cast<std::size_t>(pituus));
  }
  static std::string Nimi(int karsina) { return Teksti(K(karsina).Name, sizeof K(karsina).Name); }
  static std::string Seura(int karsina) { return Teksti(K(karsina).Clubname, sizeof K(karsina).Clubname); }
  // Licences are stored packed. The buffer allows two characters for a packed byte plus the
  // terminating null, which the conversion to std::string relies on.
  static std::string Lisenssi(int karsina) {
    char teksti[2 * LISENSSIN_PITUUS + 1];
    Pura_Pakattu_Tunnus(teksti, K(karsina).Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  // A relay class of the legs with its leg classes "<code>-n".
  int Viesti(const char* koodi, int osuuksia) {
    // One class record stands for the team and one more for each leg; "V" with 4 legs gives V,
    // V-1, V-2, V-3 and V-4. RelayGroup is 1 in all of them, so a second relay built in the same
    // test would share the group.
    const int v = Tee_Testisarja(koodi);
    Sarja& s = sarjat[v];
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    s.RelayGroup = 1;
    for (int n = 1; n <= osuuksia; ++n) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(n);
      const int o = Tee_Testisarja(osa.c_str(), 100 * n);
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      sarjat[o].RelayGroup = 1;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(n);
    }
    return v;
  }
  // The records of the team by leg (0 the team record).
  static std::vector<int> Osuudet(int karsina, int n) {
    std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
    // Filled beforehand so that a leg the search leaves untouched reads as missing instead of as a
    // random index.
    std::fill(std::begin(osuudet), std::end(osuudet), EI_OSUUTTA);
    Hae_Joukkueen_Osuudet(karsina, osuudet, OSUUKSIA_ENINTAAN);
    std::vector<int> tulos;
    // A missing leg becomes -1, which the tests catch with ASSERT_GE before using the value as an
    // index in K. The loop includes index n, so n must not exceed OSUUKSIA_ENINTAAN.
    for (int i = 0; i <= n; ++i) tulos.push_back(osuudet[i] == EI_OSUUTTA ? -1 : osuudet[i]);
    return tulos;
  }
  // The map: A bib, B class, C team name, D club, E runner's name and F
  // licence (step 2), M the runner's finish (step 1), Q the team's start.
  static Aakkossarakkeiden_Asetukset Viestikartta() {
    // The index is the letter counted from A = 0 and the second value is the step. Step 0 belongs
    // to the record of the line itself. With step s, runner n is read s * (n - 1) columns further
    // on: names from E (4) with step 2 come from 4, 6, 8 and 10, licences from 5, 7, 9 and 11, and
    // finishes from 12 with step 1 from 12 to 15. That is why the team's start can sit at 16.
    Aakkossarakkeiden_Asetukset a;
    a.sarakkeet[0] = {KENTTA_BIB, 0};
    a.sarakkeet[1] = {KENTTA_CLASSID, 0};
    a.sarakkeet[2] = {KENTTA_NAME, 0};
    a.sarakkeet[3] = {KENTTA_CLUBNAME, 0};
    a.sarakkeet[4] = {KENTTA_NAME, 2};
    a.sarakkeet[5] = {KENTTA_LISENCE, 2};
    a.sarakkeet[12] = {KENTTA_FINISHTIME, 1};
    a.sarakkeet[16] = {KENTTA_STARTTIME, 0};
    return a;
  }
  // Writes the same data.txt again on every call, so a second call replaces the first file. The
  // result is the reader's own: the count of file lines handled, refused ones included, or a
  // negative value when nothing could be read. A koko of 0 is used for the individual classes.
  int Lue(const std::string& sisalto, Aakkossarakkeiden_Asetukset* a, int koko) {
    const std::string polku = Polku("data.txt");
    EXPECT_TRUE(Kirjoita_Tiedosto(polku, sisalto));
    return Lue_Aakkossarakkeet(nullptr, polku.c_str(), a, koko);
  }

 private:
  bool jako_ = false;
};

// Laid out for Viestikartta with a team of four: four team columns, four pairs of name and
// licence, four finishes and last the team's start.
constexpr char VIESTIRIVI[] =
    "5;V;Kiri 1;Kiri;Aho Anni;A100;Berg Bo;B200;Cid Cai;C300;Dahl Dan;D400;10:20:00.0;10:41:00.0;11:02:30.0;"
    "11:20:00.0;10:00:00.0\r\n";

TEST_F(Aakkossarakkeet, JuoksijatOsuuksittainAskelin) {
  const int v = Viesti("V", 4);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  EXPECT_EQ(Lue(VIESTIRIVI, &a, 4), 1);
  const int t = Etsi_Kilpailija_Sarjasta_Numerolla(v, 5, 0);
  ASSERT_GE(t, 0);
  EXPECT_EQ(Nimi(t), "Kiri 1");
  EXPECT_EQ(Seura(t), "Kiri");
  const std::vector<int> o = Osuudet(t, 4);
  ASSERT_EQ(o.size(), 5u);
  const char* nimet[] = {"Aho Anni", "Berg Bo", "Cid Cai", "Dahl Dan"};
  const char* lisenssit[] = {"A100", "B200", "C300", "D400"};
  for (int n = 1; n <= 4; ++n) {
    ASSERT_GE(o[n], 0) << n;
    EXPECT_EQ(Nimi(o[n]), nimet[n - 1]);
    EXPECT_EQ(Lisenssi(o[n]), lisenssit[n - 1]);
  }
  // The finishes chain the legs: leg 1 from the team's start, leg 2 from leg 1's finish.
  EXPECT_EQ(K(o[1]).Starttime, 36000000u);
  // Times are milliseconds from midnight: 10:20:00 is 37200 s, so 37200000. The finishes 10:41:00
  // and 11:02:30 give the next two starts in the same way, 38460000 and 39750000.
  EXPECT_EQ(K(o[2]).Starttime, 37200000u);
  EXPECT_EQ(K(o[3]).Starttime, 38460000u);
  EXPECT_EQ(K(o[4]).Starttime, 39750000u);
  // Leg 4 runs from 11:02:30 to 11:20:00, which is 17 min 30 s or 1050 s.
  EXPECT_EQ(K(o[4]).Totaltime, 1050000);
  // The file gives no finish for the team itself; it is the last leg's, 11:20:00. From the start
  // at 10:00:00 that makes 80 minutes, 4800000 ms.
  EXPECT_EQ(K(t).Finishtime, 40800000u);
  EXPECT_EQ(K(t).Totaltime, 4800000);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// The class code is unknown and adding classes has not been switched off, so the reader makes the
// class itself, with as many legs as the team size given.
TEST_F(Aakkossarakkeet, PuuttuvaSarjaTuleeViestinaOsuuksineen) {
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  EXPECT_EQ(Lue("7;UUSI;Joukko;Seura;Aa;L1;Bb;L2;Cc;L3\n", &a, 3), 1);
  const int v = Etsi_Sarja_Tunnuksella(0, "UUSI");
  // Index 0 does not count as a found class, hence GT here where competitor indexes are checked
  // with GE.
  ASSERT_GT(v, 0);
  EXPECT_EQ(sarjat[v].Legs, 3);
  const int t = Etsi_Kilpailija_Sarjasta_Numerolla(v, 7, 0);
  ASSERT_GE(t, 0);
  const std::vector<int> o = Osuudet(t, 3);
  for (int n = 1; n <= 3; ++n) {
    ASSERT_GE(o[n], 0) << n;
    // A runner belongs to the class of their own leg, not to the team's class.
    EXPECT_EQ(Hae_Osuuden_Sarja(v, n), K(o[n]).ClassID);
  }
  EXPECT_EQ(Nimi(o[3]), "Cc");
}

// A team size past the largest relay is cut to it: the new class gets no
// more legs than a team can hold.
TEST_F(Aakkossarakkeet, JoukkueenKokoRajataan) {
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  EXPECT_EQ(Lue("7;UUSI;Joukko;Seura;Aa;L1;Bb;L2\n", &a, 99), 1);
  const int v = Etsi_Sarja_Tunnuksella(0, "UUSI");
  ASSERT_GT(v, 0);
  // The number is written out on purpose of the check: a change in the largest relay has to be
  // made here too.
  EXPECT_EQ(sarjat[v].Legs, 19);
}

// Lines joined into one record stop short of the line length: a further
// line that would pass it is left out, the record itself is read.
TEST_F(Aakkossarakkeet, LiianPitkaJatkoriviJaaPois) {
  const int h = Tee_Testisarja("H21");
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_NAME, 0};
  a.sarakkeet[3] = {KENTTA_CLUBNAME, 0};
  // Three file lines form one record. "4;H21;Berg Bo" and "Seura B" join so that the second line
  // lands in column D, the club, and the empty last line completes the record.
  a.riveja_tietueessa = 3;
  const std::string pitka(500, 'x');
  // The first line is 15 characters, so joining 500 more would pass the limit. The lines left out
  // are still counted: two records of three lines give 6.
  EXPECT_EQ(Lue("3;H21;Aalto Aki\n" + pitka + "\n" + pitka + "\n4;H21;Berg Bo\nSeura B\n\n", &a, 0), 6);
  const int k = Etsi_Kilpailija_Sarjasta_Numerolla(h, 3, 0);
  ASSERT_GE(k, 0);
  EXPECT_EQ(Nimi(k), "Aalto Aki");
  // An empty club shows that neither long line was joined, as its text would have started column
  // D.
  EXPECT_EQ(Seura(k), "");
  const int b = Etsi_Kilpailija_Sarjasta_Numerolla(h, 4, 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(Seura(b), "Seura B");
}

TEST_F(Aakkossarakkeet, UusiTunnusOnJuoksevaMaksimi) {
  const int v = Viesti("V", 2);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  const int vanha = Lisaa_Kilpailija(v, 90, "Vanha", 0);
  // The highest team number in use before the reading. The next teams continue from it, and the
  // second line has to see the number given to the first: 41, then 42.
  K(vanha).TeamID = 40;
  EXPECT_EQ(Lue("1;V;A;S;a1;;a2\n2;V;B;S;b1;;b2\n", &a, 2), 2);
  EXPECT_EQ(K(Etsi_Kilpailija_Sarjasta_Numerolla(v, 1, 0)).TeamID, 41);
  EXPECT_EQ(K(Etsi_Kilpailija_Sarjasta_Numerolla(v, 2, 0)).TeamID, 42);
}

// Adding off: a new bib is refused by saying it is not in the race; a known
// bib is updated.
TEST_F(Aakkossarakkeet, LisaysPoisPaivittaaVainOlemassaOlevan) {
  const int h = Tee_Testisarja("H21");
  const int k = Lisaa_Kilpailija(h, 3, "Vanha Nimi", 0);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_CLUBNAME, 0};
  a.numerot_saa_lisata = false;
  // The refused line is counted as well, so the return value does not tell how many records were
  // changed.
  EXPECT_EQ(Lue("3;H21;Uusi Seura\n4;H21;Toinen\n", &a, 0), 2);
  EXPECT_EQ(Seura(k), "Uusi Seura");
  EXPECT_LT(Etsi_Kilpailija_Sarjasta_Numerolla(h, 4, 0), 0);
  EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Numeroa 4 ei ole kisassa"}));
}

TEST_F(Aakkossarakkeet, KelpaamatonSarjaOhitetaan) {
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarjat_saa_lisata = false;
  // With adding classes off, the unknown X99 leads to one notice and no question about stopping;
  // the line is passed over but counted.
  EXPECT_EQ(Lue("3;X99\n", &a, 0), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Ei enää tilaa");
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarjan tunnus ei kelpaa");
}

// Known records go to the other PCs as updates of the fields written, named
// by what they were before the line; only new records as inserts.
TEST_F(Aakkossarakkeet, OlemassaOlevaLahtteePaivityksena) {
  const int v = Viesti("V", 2);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  // The lines below carry no times. With M and Q unmapped, no time field can appear among the
  // field numbers checked in the messages.
  a.sarakkeet[12] = {};
  a.sarakkeet[16] = {};
  // Makes the team while sharing is still off, so that the second reading meets it as a known
  // record.
  EXPECT_EQ(Lue("1;V;A;S;a1;;a2\n", &a, 2), 1);
  const int t = Etsi_Kilpailija_Sarjasta_Numerolla(v, 1, 0);
  ASSERT_GE(t, 0);
  const std::vector<int> o = Osuudet(t, 2);
  tietueiden_jako = true;
  Tyhjenna_Verkkojono();
  EXPECT_EQ(Lue("1;V;A;Uusi;b1;;b2\n2;V;B;S;c1;;c2\n", &a, 2), 2);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 6u);
  // A field is listed by its number. The team's name stayed "A", so 99, the number of KENTTA_NAME,
  // is absent here, while the runners' names changed and their updates list it.
  EXPECT_EQ(jono[0], "kilpailija Update V 1: 98 102");
  // The leg records are named by their own bib, which is read from the record and not assumed to
  // be the team's number.
  EXPECT_EQ(jono[1], "kilpailija Update V-1 " + std::to_string(K(o[1]).Bib) + ": 99");
  EXPECT_EQ(jono[2], "kilpailija Update V-2 " + std::to_string(K(o[2]).Bib) + ": 99");
  // rfind with position 0 tests the beginning only, so the rest of an insert message is left open
  // here.
  EXPECT_EQ(jono[3].rfind("kilpailija Insert V 2", 0), 0u);
  EXPECT_EQ(jono[4].rfind("kilpailija Insert V-1", 0), 0u);
  EXPECT_EQ(jono[5].rfind("kilpailija Insert V-2", 0), 0u);
}

// A new team goes to the other PCs with every leg of its class, also the
// legs beyond the team size given for the reading.
TEST_F(Aakkossarakkeet, UusiJoukkueLahteeKaikkineOsuuksineen) {
  const int v = Viesti("V", 4);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  a.sarakkeet[12] = {};
  a.sarakkeet[16] = {};
  tietueiden_jako = true;
  EXPECT_EQ(Lue("1;V;A;S;a1;;a2\n", &a, 2), 1);
  ASSERT_GE(Etsi_Kilpailija_Sarjasta_Numerolla(v, 1, 0), 0);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  // One team record and four legs make five inserts, although the line names two runners and the
  // team size is 2. The team comes first and the legs follow in order.
  ASSERT_EQ(jono.size(), 5u);
  const char* alut[] = {"kilpailija Insert V 1", "kilpailija Insert V-1", "kilpailija Insert V-2",
                        "kilpailija Insert V-3", "kilpailija Insert V-4"};
  for (std::size_t i = 0; i < jono.size(); ++i) EXPECT_EQ(jono[i].rfind(alut[i], 0), 0u) << jono[i];
}

// Refuses the club "SEIS" as a failing setter would: the reading stops there.
int Seis_Seuralle(int karsina, int kentta, const char* arvo, int pituus, char tarkkuus, int lisays, int luo) {
  if (kentta == KENTTA_CLUBNAME && std::string(arvo, static_cast<std::size_t>(pituus)) == "SEIS") return -3;
  return Aseta_Kilpailijan_Kentta(karsina, kentta, arvo, pituus, tarkkuus, lisays, luo);
}

// A setter that fails ends the reading, but the team the line made is
// already in this race: the other PCs get it too.
TEST_F(Aakkossarakkeet, KatkaistunRivinJoukkueLahtee) {
  const int v = Viesti("V", 2);
  // Static, so that the pointer handed over stays good regardless of how long the registration
  // keeps it. Class fields go to the ordinary setter.
  static constexpr Aakkossarakkeiden_Asettimet SEIS = {Seis_Seuralle, Aseta_Sarjan_Kentta};
  Rekisteroi_Aakkossarakkeiden_Asettimet(&SEIS);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a = Viestikartta();
  a.sarakkeet[12] = {};
  a.sarakkeet[16] = {};
  tietueiden_jako = true;
  const int riveja = Lue("1;V;A;SEIS;a1;;a2\n2;V;B;S;b1;;b2\n", &a, 2);
  // Placed before the asserts, because an ASSERT that fails leaves the test at once and would skip
  // this call.
  Rekisteroi_Verkon_Kuuntelijat();
  // The failing line is counted, but the reading does not go on to the next one: bib 2 must not
  // exist afterwards.
  EXPECT_EQ(riveja, 1);
  ASSERT_GE(Etsi_Kilpailija_Sarjasta_Numerolla(v, 1, 0), 0);
  EXPECT_LT(Etsi_Kilpailija_Sarjasta_Numerolla(v, 2, 0), 0);
  const std::vector<std::string> jono = Jonotetut_Tietuesanomat();
  ASSERT_EQ(jono.size(), 3u);
  EXPECT_EQ(jono[0].rfind("kilpailija Insert V 1", 0), 0u) << jono[0];
  EXPECT_EQ(jono[1].rfind("kilpailija Insert V-1", 0), 0u) << jono[1];
  EXPECT_EQ(jono[2].rfind("kilpailija Insert V-2", 0), 0u) << jono[2];
}

// A class field the file changes goes to the other PCs once; the same value
// on the next line sends nothing.
TEST_F(Aakkossarakkeet, SarjanKenttaLahteeMuuttuessaan) {
  const int h = Tee_Testisarja("H21");
  Lisaa_Kilpailija(h, 3, "Vanha", 0);
  Lisaa_Kilpailija(h, 4, "Toinen", 0);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {SARJAKENTTA_CLASSNAME, 0};
  tietueiden_jako = true;
  EXPECT_EQ(Lue("3;H21;Miehet 21\n4;H21;Miehet 21\n", &a, 0), 2);
  EXPECT_EQ(Teksti(sarjat[h].Classname, sizeof sarjat[h].Classname), "Miehet 21");
  std::vector<std::string> sarjan;
  // The competitors on the lines may have queued messages of their own, so only those about
  // classes are picked out.
  for (const std::string& sanoma : Jonotetut_Tietuesanomat())
    if (sanoma.rfind("sarja ", 0) == 0) sarjan.push_back(sanoma);
  EXPECT_EQ(sarjan, (std::vector<std::string>{"sarja Update H21: 69"}));
}

// A class the file wrote is marked changed where the class table's save
// looks for it, and a class the file did not touch stays unmarked.
TEST_F(Aakkossarakkeet, SarjanKenttaMerkitseeSarjanMuuttuneeksi) {
  const int h = Tee_Testisarja("H21");
  const int d = Tee_Testisarja("D21");
  Lisaa_Kilpailija(h, 3, "Vanha", 0);
  ASSERT_NE(muutetut_sarjat, nullptr);
  // Cleared after the classes and the competitor are made, so that a mark found later can only
  // come from the reading. D21 serves as the class the file does not mention.
  Nollaa_Bitti(muutetut_sarjat, h);
  Nollaa_Bitti(muutetut_sarjat, d);
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {SARJAKENTTA_CLASSNAME, 0};
  EXPECT_EQ(Lue("3;H21;Miehet 21\n", &a, 0), 1);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, h), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, d), 0);
}

// A bib the record cannot hold, or none that reads as a number, passes the
// line over: it neither lands on an unnumbered competitor nor wraps onto
// another number.
TEST_F(Aakkossarakkeet, KelvotonNumeroOhitetaan) {
  const int h = Tee_Testisarja("H21");
  // Catches a bib that is taken as 0: "x" does not read as a number and must not update this
  // unnumbered competitor.
  const int nolla = Lisaa_Kilpailija(h, 0, "Nolla", 0);
  // 70000 cut to 16 bits is 70000 - 65536 = 4464, so a bib that wrapped would change this
  // competitor's club.
  const int wrap = Lisaa_Kilpailija(h, 4464, "Kierto", 0);
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_CLUBNAME, 0};
  const struct {
    const char* rivi;
    const char* viesti;
  } tapaukset[] = {{"x;H21;Uusi\n", "Nollanumero ei kelpaa"},
                   {"0;H21;Uusi\n", "Nollanumero ei kelpaa"},
                   {"-4;H21;Uusi\n", "Nollanumero ei kelpaa"},
                   {"70000;H21;Uusi\n", "Numero 70000 ei kelpaa"},
                   {"99999999999;H21;Uusi\n", "Numero 99999999999 ei kelpaa"}};
  for (const auto& t : tapaukset) {
    // A new responder for each case, so that Texts() holds the notice of this line alone.
    pftest::ScriptedResponder vastaaja;
    // Adding bibs is allowed in this map, so an unchanged count proves that the bad number did not
    // create a competitor either.
    const int ennen = Kilpailijoita_Varattu();
    EXPECT_EQ(Lue(t.rivi, &a, 0), 1) << t.rivi;
    EXPECT_EQ(Kilpailijoita_Varattu(), ennen) << t.rivi;
    EXPECT_EQ(Seura(nolla), "") << t.rivi;
    EXPECT_EQ(Seura(wrap), "") << t.rivi;
    EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{t.viesti})) << t.rivi;
  }
}

// The content is given as the raw bytes of the file, the expected name as the single-byte
// characters kept in the record.
struct Koodaustapaus {
  const char* nimi;
  std::string sisalto;
  bool otsikko;
  const char* odotettu;
};

// Adds the parameter to the fixture, so the cases run with the same set-up and helpers as the
// tests above.
class Koodaus : public Aakkossarakkeet, public ::testing::WithParamInterface<Koodaustapaus> {};

TEST_P(Koodaus, RivinNimi) {
  const int h = Tee_Testisarja("H21");
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_NAME, 0};
  a.otsikko = GetParam().otsikko;
  Lue(GetParam().sisalto, &a, 0);
  // Finding bib 8 is part of the check: a byte order mark left in front of the digit, or a header
  // taken for data, would spoil the search or the name.
  const int k = Etsi_Kilpailija_Sarjasta_Numerolla(h, 8, 0);
  ASSERT_GE(k, 0);
  EXPECT_EQ(Nimi(k), GetParam().odotettu);
}

// UTF-8 pairs become one byte each, for example C3 A4 becomes E4 and C3 96 becomes D6, with or
// without a byte order mark. The literal after the mark is split in two because a hex escape takes
// in every hex digit that follows, and the 8 would become part of \xBF. The lambda's result names
// the test, so nimi has to be letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Aakkossarakkeet, Koodaus,
    ::testing::Values(Koodaustapaus{"Utf8IlmanMerkkia", "8;H21;M\xC3\xA4ki \xC3\x96rn\n", false, "M\xE4ki \xD6rn"},
                      Koodaustapaus{"Utf8Merkilla", "\xEF\xBB\xBF" "8;H21;\xC3\x85s\n", false, "\xC5s"},
                      Koodaustapaus{"Otsikkorivi", "Nro;Sarja;Nimi\n8;H21;Nieminen\n", true, "Nieminen"},
                      Koodaustapaus{"EiOtsikkoa", "8;H21;Eka\n", false, "Eka"}),
    [](const auto& info) { return std::string(info.param.nimi); });

TEST_F(Aakkossarakkeet, OtsikkoriviLuetaanIlmanLippua) {
  Tee_Testisarja("H21");
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  // Without the flag the first line is data, so both lines are counted.
  EXPECT_EQ(Lue("8;H21\n9;H21\n", &a, 0), 2);
  a.otsikko = true;
  // A file of nothing but the header gives 0 lines, which is kept apart from the -2 of an empty
  // file.
  EXPECT_EQ(Lue("Nro;Sarja\n", &a, 0), 0);
  EXPECT_EQ(Lue("", &a, 0), -2);
}

// A class that cannot be made asks whether to stop: No passes the line over,
// Yes stops the reading; both are logged.
TEST_F(Aakkossarakkeet, SarjaEiSynnyKysyyKatkaisua) {
  // Fills the class table until no more classes can be made, so that the reader's attempt to add
  // UUSI has to fail.
  while (Tee_Testisarja("T") > 0) {
  }
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  // The class table's own notice first, then the question.
  vastaaja.Queue(IDOK);
  // Answers are used in the order queued: OK for the notice, No for the question. After No the
  // line is still refused with a third message of its own.
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Lue("1;UUSI\n", &a, 0), 1);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[1].caption, "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?");
  EXPECT_EQ(vastaaja.shown[1].text, "1;UUSI");
  EXPECT_EQ(vastaaja.shown[2].caption, "Sarjan tunnus ei kelpaa");
  // Checked between the readings, since the log is read again at the end: the stop found there
  // must come from the second reading.
  EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.log")).find("Katkaistu"), std::string::npos);
  vastaaja.shown.clear();
  vastaaja.Queue(IDOK);
  vastaaja.Queue(IDYES);
  // Yes ends the reading at the first line, so TOINEN is never reached: one line counted and two
  // messages shown.
  EXPECT_EQ(Lue("1;UUSI\n2;TOINEN\n", &a, 0), 1);
  EXPECT_EQ(vastaaja.shown.size(), 2u);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Hylätty"), std::string::npos);
  EXPECT_NE(loki.find("Katkaistu"), std::string::npos);
}

TEST_F(Aakkossarakkeet, PuuttuvaTiedosto) {
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  const std::string polku = Polku("ei_ole.txt");
  // A missing file gives -1 and one notice with the path as its caption.
  EXPECT_EQ(Lue_Aakkossarakkeet(nullptr, polku.c_str(), &a, 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedosto puuttuu/ei löydy");
  EXPECT_EQ(vastaaja.shown[0].caption, polku);
}

// A line longer than the reader takes loses its tail, not read as a line.
TEST_F(Aakkossarakkeet, PitkaRiviEiJakaudu) {
  const int h = Tee_Testisarja("H21");
  pftest::ScriptedResponder vastaaja;
  Aakkossarakkeiden_Asetukset a;
  a.sarakkeet[0] = {KENTTA_BIB, 0};
  a.sarakkeet[1] = {KENTTA_CLASSID, 0};
  a.sarakkeet[2] = {KENTTA_NAME, 0};
  // The cut falls right before a tail that would read as a line of its own.
  const std::string rivi = "8;H21;Pitka;" + std::string(498, 'x') + "9;H21;Hanta\n";
  // 12 characters and 498 fillers put the cut at 510. If the remainder were taken as a new line,
  // the count would be 2 and bib 9 would exist.
  EXPECT_EQ(Lue(rivi, &a, 0), 1);
  EXPECT_GE(Etsi_Kilpailija_Sarjasta_Numerolla(h, 8, 0), 0);
  EXPECT_LT(Etsi_Kilpailija_Sarjasta_Numerolla(h, 9, 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- The dialog ------------------------------------------------------------

int Tiedon_Kohta(HWND d, int tieto) {
  HWND lista = GetDlgItem(d, AAKK_TIEDOT);
  const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == tieto) return i;
  return -1;
}

// Does what a user does: chooses a field in the list and presses a letter. The button ids run on
// from AAKK_KIRJAIN, so column 0 is A and 25 is Z.
void Kartoita(HWND d, int tieto, int sarake) {
  SendDlgItemMessage(d, AAKK_TIEDOT, LB_SETCURSEL, static_cast<WPARAM>(Tiedon_Kohta(d, tieto)), 0);
  pftest::Click(d, AAKK_KIRJAIN + sarake);
}

// The default "<ei>" tells a missing key from one with an empty value.
std::string Ini(const char* avain) {
  char arvo[64];
  GetPrivateProfileString("Aakkossara", avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

TEST_F(Aakkossarakkeet, KarttaSailyyAvauksesta) {
  pftest::ScriptedResponder vastaaja;
  // An older mapping for Z, there to be removed: choosing TYHJA_SARAKE for the column must delete
  // the key and not store an empty mapping.
  WritePrivateProfileString("Aakkossara", "Sara_Z", "99;0", ini_polku);
  // The script is only registered here and runs inside Avaa_Aakkossarakkeet, so it has to be in
  // place before that call and must close the dialog itself.
  pftest::OnDialog(MALLI, [&](HWND d) {
    // No field chosen yet.
    pftest::Click(d, AAKK_KIRJAIN + 0);
    EXPECT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Valitse ensin lisättävä/muutettava/poistettava tieto"}));
    Kartoita(d, KENTTA_BIB, 0);
    Kartoita(d, KENTTA_NAME, 4);
    // Marks E as a runner column, which opens its step field. A has no such mark, and its step
    // field is expected to be disabled at the second opening.
    pftest::Click(d, AAKK_OSUUS + 4);
    SetDlgItemText(d, AAKK_ASKEL + 4, "2");
    Kartoita(d, TYHJA_SARAKE, 25);
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_NIMI + 25), "");
    pftest::Click(d, IDCANCEL);
  });
  Avaa_Aakkossarakkeet(nullptr);
  // Stored as field number and step. The dialog was closed with Cancel, so the map is kept without
  // a reading having been made.
  EXPECT_EQ(Ini("Sara_A"), "97;0");
  EXPECT_EQ(Ini("Sara_E"), "99;2");
  EXPECT_EQ(Ini("Sara_Z"), "<ei>");
  EXPECT_EQ(Ini("Sara_B"), "<ei>");
  pftest::OnDialog(MALLI, [&](HWND d) {
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_NIMI + 4), Tietokentan_Kuvaus(KENTTA_NAME));
    EXPECT_EQ(IsDlgButtonChecked(d, AAKK_OSUUS + 4), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, AAKK_ASKEL + 4)));
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_ASKEL + 4), "2");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, AAKK_ASKEL + 0)));
    pftest::Click(d, IDCANCEL);
  });
  Avaa_Aakkossarakkeet(nullptr);
}

// Without a file read before, the path offered is the CSV folder with its
// separator, as the line-up reader offers it.
TEST_F(Aakkossarakkeet, OletuspolkuOnCsvKansio) {
  WritePrivateProfileString("Excel", "Kansio", (Kansio() + "/csv").c_str(), ini_polku);
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog(MALLI, [&](HWND d) {
    // The folder is stored without a trailing separator; the dialog adds it before the file
    // pattern.
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_POLKU), Kansio() + "/csv/*.txt");
    pftest::Click(d, IDCANCEL);
  });
  Avaa_Aakkossarakkeet(nullptr);
}

TEST_F(Aakkossarakkeet, DialogiLukeeJaKuvataan) {
  const int v = Viesti("V", 4);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("joukkueet.txt"), VIESTIRIVI));
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog(MALLI, [&](HWND d) {
    Kartoita(d, KENTTA_BIB, 0);
    Kartoita(d, KENTTA_CLASSID, 1);
    Kartoita(d, KENTTA_NAME, 2);
    Kartoita(d, KENTTA_CLUBNAME, 3);
    Kartoita(d, KENTTA_NAME, 4);
    Kartoita(d, KENTTA_LISENCE, 5);
    // Names and licences alternate, so E and F both need step 2 to reach the next runner.
    pftest::Click(d, AAKK_OSUUS + 4);
    SetDlgItemText(d, AAKK_ASKEL + 4, "2");
    pftest::Click(d, AAKK_OSUUS + 5);
    SetDlgItemText(d, AAKK_ASKEL + 5, "2");
    // Runner columns need a team size.
    pftest::Click(d, AAKK_LUE);
    // With the size missing, the refusal goes to the status line and comes before the file is
    // asked for, so no message box or file selection has been shown.
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_TILA), "Joukkueen koon pitää olla välillä 2 .. 8 ");
    EXPECT_TRUE(vastaaja.shown.empty());
    SetDlgItemText(d, AAKK_KOKO, "4");
    // Answers the file selection that the next click opens.
    vastaaja.QueueFile(Polku("joukkueet.txt"));
    pftest::Click(d, AAKK_LUE);
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_TILA), "Urheilijadataa 1 riviä");
    EXPECT_EQ(Ruudun_Teksti(d, AAKK_POLKU), Polku("joukkueet.txt"));
    pftest::SavePicture(d, "aakkossarakkeet");
    pftest::Click(d, IDCANCEL);
  });
  Avaa_Aakkossarakkeet(nullptr);
  ASSERT_GE(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown.back().caption, "Mistä txt haetaan");
  const int t = Etsi_Kilpailija_Sarjasta_Numerolla(v, 5, 0);
  ASSERT_GE(t, 0);
  // Leg 4's name is three steps of two from E, 4 + 3 * 2 = 10, so this fails if the step typed in
  // the dialog does not reach the reader.
  EXPECT_EQ(Nimi(Osuudet(t, 4)[4]), "Dahl Dan");
  EXPECT_EQ(Ini("viimeinen"), Polku("joukkueet.txt"));
}

}  // namespace
