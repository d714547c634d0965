// The file of odd events: lines appended while the window is closed, read
// back as list items with their kinds checked, rewritten from the list
// without losing what reader threads appended meanwhile.
#include "transponders/oudot_tapahtumat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/testikansio.h"

namespace {

// Runs the log of odd events in oudot.tagit through append, read and save. Kirjaa_Outo_Tapahtuma
// adds a line, Lue_Oudot_Tapahtumat turns the file into list items and reports how many bytes it
// went through, and Talleta_Oudot_Tapahtumat writes a list back followed by what was appended past
// that count. A save therefore needs the count from the same read as its list. Appended lines
// carry tabs and the kind's text, saved lines semicolons and the bare kind in parentheses, and
// reading takes both.
constexpr std::int32_t K9_05_07_089 = 32707089;
// Times of day are milliseconds from midnight: 10 * 3600000 here, and 9 * 3600000 + 5 * 60000 +
// 7089 = 32707089 above.
constexpr std::int32_t K10_00_00 = 36000000;

class Oudot_Tapahtumat : public Testikansio {
 protected:
  // Gives the file as raw text, so the tests pin separators and line ends as well as the words.
  std::string Tiedosto() const { return Lue_Tiedosto(Polku("oudot.tagit")); }
};

// The line already in the file must survive. The kind picks the text after the number, and the
// hour is written without a leading zero.
TEST_F(Oudot_Tapahtumat, KirjattuRiviLisataanTiedostonLoppuun) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("oudot.tagit"), "8:00:00.000\tA\t1\t(16) Urheilijaa ei ole\n"));
  EXPECT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  EXPECT_EQ(Kirjaa_Outo_Tapahtuma(27, "123", K10_00_00, 'A'), 1);
  EXPECT_EQ(Tiedosto(),
            "8:00:00.000\tA\t1\t(16) Urheilijaa ei ole\n"
            "9:05:07.089\tT\t04ABCDEF\t(26) Ei sopivaa kilpailijaa\n"
            "10:00:00.000\tA\t123\t(27) Ei sopivaa aktiivista\n");
}

// A code from a peer holding a line feed, separators or a NUL stays one
// event of its own kind.
TEST_F(Oudot_Tapahtumat, KoodinErotinmerkitEivatJaaRivia) {
  // Line feed, semicolon, tab and carriage return each turn into one space, the last one included,
  // so the code keeps its 12 characters. The '\0' source letter below becomes a space too, which
  // keeps the number of fields.
  const char koodi[] = "AB\nCD;EF\tGH\r";
  EXPECT_EQ(Kirjaa_Outo_Tapahtuma(26, koodi, K10_00_00, '\0'), 1);
  EXPECT_EQ(Tiedosto(), "10:00:00.000\t \tAB CD EF GH \t(26) Ei sopivaa kilpailijaa\n");
  const std::vector<Outo_Tapahtuma> lista = Lue_Oudot_Tapahtumat(nullptr);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].laji, 26);
  EXPECT_EQ(lista[0].teksti, "10:00:00.000\t \tAB CD EF GH \tEi sopivaa kilpailijaa");
}

TEST_F(Oudot_Tapahtumat, AvaamatonTiedostoPalauttaaMiinusYksi) {
  // A directory under the file's name makes opening it for writing fail.
  std::filesystem::create_directory(Polku("oudot.tagit"));
  const int ennen = oudot_kirjattu;
  EXPECT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K10_00_00, 'T'), -1);
  // A failed append must not be counted as a logged event.
  EXPECT_EQ(oudot_kirjattu, ennen);
}

TEST_F(Oudot_Tapahtumat, LuetutRivitJaLajinTarkistus) {
  // The rows cover both separators, a CRLF end and a last line with no end. "lyhyt" has no fields
  // and gives no item. Kinds 26, 27 and 0 get their text, while 40, -1 and x give kind -1 and keep
  // the parenthesis as it was read.
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("oudot.tagit"),
                                "9:05:07.089\tT\t04ABCDEF\t(26) Ei sopivaa kilpailijaa\n"
                                "lyhyt\n"
                                "10:00:00.000;A;123;(27)\r\n"
                                "10:00:01.000;A;124;(40)\n"
                                "10:00:02.000;A;125;(-1)\n"
                                "10:00:03.000;A;126;(x)\n"
                                "10:00:04.000;B;127;(0)"));
  long luettu = 0;
  const std::vector<Outo_Tapahtuma> tapahtumat = Lue_Oudot_Tapahtumat(&luettu);
  // The count is in bytes of the file, not of the items: 51 + 6 + 25 + 24 + 24 + 23 + 22 = 175,
  // with the skipped line and both bytes of the CRLF included.
  EXPECT_EQ(luettu, 175);
  struct Odotettu {
    const char* teksti;
    int laji;
  };
  const Odotettu odotetut[] = {
      {"9:05:07.089\tT\t04ABCDEF\tEi sopivaa kilpailijaa", 26},
      {"10:00:00.000\tA\t123\tEi sopivaa aktiivista", 27},
      {"10:00:01.000\tA\t124\t(40)", -1},
      {"10:00:02.000\tA\t125\t(-1)", -1},
      {"10:00:03.000\tA\t126\t(x)", -1},
      {"10:00:04.000\tB\t127\tAika käsitelty OK", 0},
  };
  ASSERT_EQ(tapahtumat.size(), std::size(odotetut));
  for (std::size_t i = 0; i < tapahtumat.size(); ++i) {
    EXPECT_EQ(tapahtumat[i].teksti, odotetut[i].teksti) << i;
    EXPECT_EQ(tapahtumat[i].laji, odotetut[i].laji) << i;
  }
}

TEST_F(Oudot_Tapahtumat, PuuttuvaTiedostoOnTyhjaLista) {
  // Starts nonzero to show that a missing file sets the count to 0 instead of leaving it alone.
  long luettu = 5;
  EXPECT_TRUE(Lue_Oudot_Tapahtumat(&luettu).empty());
  EXPECT_EQ(luettu, 0);
}

TEST_F(Oudot_Tapahtumat, TalletusListastaJaMyohemminKirjatuista) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  long luettu = 0;
  std::vector<Outo_Tapahtuma> lista = Lue_Oudot_Tapahtumat(&luettu);
  ASSERT_EQ(lista.size(), 1u);
  // An item added in the list alone, with no line in the file: the save has to write it too.
  lista.push_back({"10:00:00.000\tA\t123\tEi sopivaa aktiivista", 27});
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(16, "77", K10_00_00, 'A'), 1);  // after the list was read

  EXPECT_TRUE(Talleta_Oudot_Tapahtumat(lista, luettu));
  // The two list items come out in the saved form, while the event logged after the read is
  // carried over as it stood, tabs and text included.
  EXPECT_EQ(Tiedosto(),
            "9:05:07.089;T;04ABCDEF;(26)\n"
            "10:00:00.000;A;123;(27)\n"
            "10:00:00.000\tA\t77\t(16) Urheilijaa ei ole\n");
  EXPECT_EQ(Lue_Oudot_Tapahtumat(nullptr).size(), 3u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Kansio()), {}), 1);  // no temporary left
}

// The file was taken away while the list was open and readers began a new
// one: its events are kept, not skipped as already read.
TEST_F(Oudot_Tapahtumat, UusiLyhyempiTiedostoSailyyTalletuksessa) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDF0", K9_05_07_089, 'T'), 1);
  // The count becomes 102, two lines of 51 bytes, but the new file holds one line of 41. Starting
  // at byte 102 would lose that line, so a file shorter than the count is kept whole.
  long luettu = 0;
  const std::vector<Outo_Tapahtuma> lista = Lue_Oudot_Tapahtumat(&luettu);
  ASSERT_EQ(lista.size(), 2u);
  ASSERT_TRUE(std::filesystem::remove(Polku("oudot.tagit")));
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(16, "77", K10_00_00, 'A'), 1);

  EXPECT_TRUE(Talleta_Oudot_Tapahtumat(lista, luettu));
  EXPECT_EQ(Tiedosto(),
            "9:05:07.089;T;04ABCDEF;(26)\n"
            "9:05:07.089;T;04ABCDF0;(26)\n"
            "10:00:00.000\tA\t77\t(16) Urheilijaa ei ole\n");
}

// An event the window got from a reader with a line feed in its code is
// written back as one line, its kind kept.
TEST_F(Oudot_Tapahtumat, TalletettuTapahtumaPysyyYhdellaRivilla) {
  ASSERT_TRUE(Talleta_Oudot_Tapahtumat({{"10:00:00.000\tA\t12\n345678\r\tEi sopivaa aktiivista", 27}}, 0));
  EXPECT_EQ(Tiedosto(), "10:00:00.000;A;12 345678 ;(27)\n");
  // The same rule on the append side: the line feed inside the code becomes a space, so the event
  // reads back as one item and not two.
  ASSERT_EQ(Kirjaa_Outo_Rivi({"10:00:01.000\tB\t9\n87654321\tEi sopivaa aktiivista", 27}), 1);
  const std::vector<Outo_Tapahtuma> lista = Lue_Oudot_Tapahtumat(nullptr);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].teksti, "10:00:00.000\tA\t12 345678 \tEi sopivaa aktiivista");
  EXPECT_EQ(lista[0].laji, 27);
  EXPECT_EQ(lista[1].teksti, "10:00:01.000\tB\t9 87654321\tEi sopivaa aktiivista");
  EXPECT_EQ(lista[1].laji, 27);
}

TEST_F(Oudot_Tapahtumat, TyhjaListaPoistaaTiedoston) {
  ASSERT_EQ(Kirjaa_Outo_Tapahtuma(26, "04ABCDEF", K9_05_07_089, 'T'), 1);
  long luettu = 0;
  ASSERT_EQ(Lue_Oudot_Tapahtumat(&luettu).size(), 1u);
  // An empty list with nothing appended since the read removes the file rather than leaving an
  // empty one.
  EXPECT_TRUE(Talleta_Oudot_Tapahtumat({}, luettu));
  EXPECT_FALSE(std::filesystem::exists(Polku("oudot.tagit")));
  EXPECT_TRUE(Talleta_Oudot_Tapahtumat({}, 0));  // nothing to remove
}

TEST_F(Oudot_Tapahtumat, EpaonnistunutTalletusIlmoitetaan) {
  // The directory blocks the replacing of the file, so the save must return false and leave what
  // is there in place.
  std::filesystem::create_directory(Polku("oudot.tagit"));
  EXPECT_FALSE(Talleta_Oudot_Tapahtumat({{"10:00:00.000\tA\t123\tEi sopivaa aktiivista", 27}}, 0));
  EXPECT_TRUE(std::filesystem::is_directory(Polku("oudot.tagit")));
}

// Reader threads append while the list is read and rewritten over and over:
// every event is in the file once at the end.
TEST_F(Oudot_Tapahtumat, SaikeidenKirjauksetEivatHukuTalletuksessa) {
  constexpr int SAIKEITA = 4;
  constexpr int RIVEJA = 150;
  std::vector<std::thread> saikeet;
  for (int s = 0; s < SAIKEITA; ++s)
    saikeet.emplace_back([s] {
      for (int n = 0; n < RIVEJA; ++n) {
        const std::string koodi = "S" + std::to_string(s) + "-" + std::to_string(n);
        Kirjaa_Outo_Tapahtuma(26, koodi.c_str(), K10_00_00, 'T');
      }
    });
  // Early rounds may read a missing or empty file while a thread is just creating it. Saving an
  // empty list removes the file, so these rounds also show that lines appended since the read are
  // not removed with it.
  for (int kierros = 0; kierros < 300; ++kierros) {
    long luettu = 0;
    const std::vector<Outo_Tapahtuma> lista = Lue_Oudot_Tapahtumat(&luettu);
    ASSERT_TRUE(Talleta_Oudot_Tapahtumat(lista, luettu));
  }
  for (std::thread& s : saikeet) s.join();

  const std::vector<Outo_Tapahtuma> lopuksi = Lue_Oudot_Tapahtumat(nullptr);
  std::set<std::string> koodit;
  // The code starts at index 15, after 12 characters of time, a tab, the source letter and another
  // tab, and runs to the next tab.
  for (const Outo_Tapahtuma& t : lopuksi) koodit.insert(t.teksti.substr(15, t.teksti.find('\t', 15) - 15));
  // 4 * 150 = 600. The list size catches lost or doubled lines, and the set size shows that the
  // codes are all different, so a loss cannot hide behind a duplicate.
  EXPECT_EQ(lopuksi.size(), 600u);
  EXPECT_EQ(koodit.size(), 600u);
}

}  // namespace
