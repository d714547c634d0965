// The menu commands that take tag codes from a text file (40630 by bib,
// 40631 by sticker number), through the main window's command table.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/viestitaulu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// Fixture with one competitor, bib 12 and tag OLD1, and a folder for the files to be read. Tests
// write a file with Tiedosto, run the command with Komento and read the resulting tag with Tagi.
class Tunnistekomennot : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base class only returns from its own SetUp, so it has to be asked for
    // here before the tables are used.
    if (HasFatalFailure()) return;
    aiempi_erotin_ = tuontimaarittely.erotin;
    // The test files separate their columns with a semicolon, whatever separator an earlier test
    // left in the shared import settings.
    tuontimaarittely.erotin = ';';
    ASSERT_GE(Tee_Testisarja("H21"), 1);
    karsina_ = Lisaa_Kilpailija(1, 12, "Aalto Antti", 0);
    ASSERT_GE(karsina_, 0);
    kilpailijat[karsina_]->Bib = 12;
    char vanha[] = "OLD1";
    Pakkaa_Tunnistin(kilpailijat[karsina_]->Tag, vanha, 4);
    // The file dialog starts in [Excel] Kansio, given here without its final separator.
    excel_ = Polku("excel");
    mkdir(excel_.c_str(), 0755);
    WritePrivateProfileString("Excel", "Kansio", excel_.c_str(), ini_polku);
  }
  void TearDown() override {
    tuontimaarittely.erotin = aiempi_erotin_;
    Kisatesti::TearDown();
  }

  std::string Tiedosto(const std::string& sisalto) {
    const std::string polku = excel_ + "/tunnisteet.txt";
    std::FILE* f = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fwrite(sisalto.data(), 1, sisalto.size(), f);
    std::fclose(f);
    return polku;
  }
  static LRESULT Komento(WORD komento) {
    return Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, komento, 0);
  }
  std::string Tagi() const {
    char teksti[2 * TUNNISTEEN_PITUUS + 1];
    // The buffer holds two characters for each of the TUNNISTEEN_PITUUS units, and the terminating
    // zero.
    Pura_Pakattu_Tunnus(teksti, kilpailijat[karsina_]->Tag, TUNNISTEEN_PITUUS);
    return teksti;
  }

  int karsina_ = -1;
  std::string excel_;

 private:
  std::uint8_t aiempi_erotin_ = ';';
};

TEST_F(Tunnistekomennot, KomentoKysyyTiedostonJaKertooMuutetut) {
  struct Tapaus {
    WORD komento;
    const char* tiedosto;
    const char* tagi;
    const char* viesti;
  };
  // By bib, two lines give the count 2 although the fixture adds only bib 12. By sticker number
  // the count is 1, as OLD1 matches and S7 doesn't.
  const Tapaus tapaukset[] = {
      {40630, "12;A1\n13;B1\n", "A1", "Vaihdettu 2 urheilijalla lähtönumeron perusteella tunnistenumerot"},
      {40631, "OLD1;C1\nS7;D1\n", "C1", "Vaihdettu 1 urheilijalla tarranumero tunnistenumeroiksi"},
  };
  for (const Tapaus& t : tapaukset) {
    // The previous round changed the tag to A1, and the sticker case looks for OLD1, so the tag is
    // put back for each case.
    char vanha[] = "OLD1";
    Pakkaa_Tunnistin(kilpailijat[karsina_]->Tag, vanha, 4);
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(Tiedosto(t.tiedosto));
    EXPECT_EQ(Komento(t.komento), 0);
    // Exactly two prompts: the question for the file and the message with the count. Fatal,
    // because both are indexed below.
    ASSERT_EQ(vastaaja.shown.size(), 2u) << t.komento;
    const Prompt& kysymys = vastaaja.shown[0];
    EXPECT_EQ(kysymys.kind, PromptKind::OpenFile);
    EXPECT_EQ(kysymys.caption, "Mistä Rudaz txt haetaan");
    // The setting has no final separator, so the command must have added it.
    EXPECT_EQ(kysymys.folder, excel_ + "/");
    EXPECT_EQ(kysymys.text, "*.txt");
    EXPECT_EQ(kysymys.filter, "Text Files|*.txt");
    EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::MessageBox);
    EXPECT_EQ(vastaaja.shown[1].text, t.viesti);
    EXPECT_EQ(vastaaja.shown[1].caption, "Tilanne");
    EXPECT_EQ(Tagi(), t.tagi) << t.komento;
  }
}

// Cancelling the dialog reads nothing; a file gone missing is told once,
// with no count after it.
TEST_F(Tunnistekomennot, PeruttuTaiPuuttuvaTiedostoEiMuutaMitaan) {
  {
    // The block ends this responder's life before the next one is made, so each sees only its own
    // prompts.
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueCancel();
    EXPECT_EQ(Komento(40630), 0);
    EXPECT_EQ(vastaaja.shown.size(), 1u);
  }
  pftest::ScriptedResponder vastaaja;
  // The file is never created, so the choice succeeds and the reading fails.
  vastaaja.QueueFile(excel_ + "/poissa.txt");
  EXPECT_EQ(Komento(40631), 0);
  EXPECT_EQ(vastaaja.shown.size(), 2u);  // the file asked for, then the one message
  ASSERT_FALSE(vastaaja.shown.empty());
  EXPECT_EQ(vastaaja.shown.back().text, "Tiedosto puuttuu/ei löydy");
  EXPECT_EQ(Tagi(), "OLD1");
}

}  // namespace
