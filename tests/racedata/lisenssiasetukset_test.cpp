// Column layouts of the licence register and the athlete lists, and the
// register line of a competitor.
#include "racedata/lisenssiasetukset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/testikansio.h"

namespace {

// Both column layouts are globals that outlast a test, so they go back to their defaults before
// and after each one. Without that, a column letter read from one test's settings would move the
// columns expected by the next.
class Lisenssiasettelu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    lisenssiasetukset = Rekisteriasettelu{};
    Nollaa_Urheilijalistan_Asetukset();
  }
  void TearDown() override {
    lisenssiasetukset = Rekisteriasettelu{};
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }

  // A competitor of the class with every field of the line set.
  Kilpailija Kilpailijan_Tiedot(int sarja, std::uint8_t sukupuoli) {
    Kilpailija k;
    // Clears the whole record first, so that a field not set below holds zeros and not stack
    // bytes, which would make the compared line vary from run to run.
    std::memset(&k, 0, sizeof k);
    k.ClassID = static_cast<std::int16_t>(sarja);
    k.Yearofbirth = 1998;
    k.Gender = sukupuoli;
    Kopioi_Teksti_Kenttaan(k.Name, "Rinne Aamu", sizeof k.Name);
    Kopioi_Teksti_Kenttaan(k.Clubname, "Hiihtoseura", sizeof k.Clubname);
    Kopioi_Teksti_Kenttaan(k.Fiscode, "3420321", sizeof k.Fiscode);
    Pakkaa_Lisenssi(k.Lisence, "123456", 6);
    char tagi[] = "987654";
    Pakkaa_Tunnistin(k.Tag, tagi, 6);
    return k;
  }

  // Formats one register line and checks on the way that the returned length is the strlen of the
  // text, so the count leaves out the NUL and the line has no NUL inside it. The code table is
  // optional; with null the class's own code is used.
  static std::string Rivi(const Kilpailija& k, const char* koodit = nullptr) {
    char rivi[512];
    const int pituus = Muotoile_Lisenssirivi(rivi, sizeof rivi, &k, koodit);
    EXPECT_EQ(pituus, static_cast<int>(std::strlen(rivi)));
    return rivi;
  }

  // Reads one key back from the test's ini file. The default is a text that no key holds, so a key
  // that was never written can be told from one that has a value.
  static std::string Arvo(const char* osio, const char* avain) {
    char arvo[300];
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
};

TEST_F(Lisenssiasettelu, DefaultLayoutWritesSortPrefixThenEveryColumn) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GT(sarja, 0);
  ASSERT_EQ(Lue_Lisenssirekisterin_Asetukset("Lisenssit"), 1);
  const Kilpailija k = Kilpailijan_Tiedot(sarja, 'M');
  EXPECT_EQ(Rivi(k), "123456;T123456;M;1998;Rinne Aamu;Hiihtoseura; ; ;3420321;987654;H21;");

  // No sex of its own: the class code stands there; the code table, when
  // given, names the class.
  const Kilpailija ilman = Kilpailijan_Tiedot(sarja, 0);
  EXPECT_EQ(Rivi(ilman), "123456;T123456;H21;1998;Rinne Aamu;Hiihtoseura; ; ;3420321;987654;H21;");
  // The code table has 10 bytes for a class, indexed by class number, so class 1 starts at byte
  // 10. With room for numbers 0 to 2, the test class must be one of these. The blanks around N35
  // end the code after its three letters.
  std::vector<char> koodit(10 * 3, ' ');
  std::memcpy(&koodit[10 * sarja], "N35", 3);
  EXPECT_EQ(Rivi(ilman, koodit.data()), "123456;T123456;N35;1998;Rinne Aamu;Hiihtoseura; ; ;3420321;987654;N35;");
}

// Column D holds the name. As the sort column it gives "Aamu Rinne" in front, while the name in
// its own column stays "Rinne Aamu". The letter @ is column 0 and takes a field out of the line,
// so with sex, FIS code, tag and class gone the line ends after D.
TEST_F(Lisenssiasettelu, NameAsSortColumnIsTurnedInThePrefixOnly) {
  const int sarja = Tee_Testisarja("H21");
  WritePrivateProfileString("Lisenssit", "Sort", "D", ini_polku);
  WritePrivateProfileString("Lisenssit", "delimiter", "tab", ini_polku);
  WritePrivateProfileString("Lisenssit", "record_start", "", ini_polku);
  WritePrivateProfileString("Lisenssit", "Club", "b", ini_polku);  // lower case is the same column
  WritePrivateProfileString("Lisenssit", "Sex", "@", ini_polku);
  WritePrivateProfileString("Lisenssit", "FIScode", "@", ini_polku);
  WritePrivateProfileString("Lisenssit", "Tagi", "@", ini_polku);
  WritePrivateProfileString("Lisenssit", "Class", "@", ini_polku);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  EXPECT_EQ(lisenssiasetukset.erotin, '\t');
  EXPECT_EQ(lisenssiasetukset.Club, 2);
  EXPECT_EQ(Rivi(Kilpailijan_Tiedot(sarja, 'M')), "Aamu Rinne\t123456\tHiihtoseura\t1998\tRinne Aamu\t");
  // Two fields in the sort column: both go first, in the order of the fields.
  lisenssiasetukset.Sort = 9;
  lisenssiasetukset.Tagi = lisenssiasetukset.Class = 9;
  EXPECT_EQ(Rivi(Kilpailijan_Tiedot(sarja, 'M')),
            "987654\tH21\t123456\tHiihtoseura\t1998\tRinne Aamu\t \t \t \t \t987654\tH21\t");
  // Sort column 4 is D, the name again; tag and class at 0 leave the line, which ends after D as
  // before.
  lisenssiasetukset.Sort = 4;
  lisenssiasetukset.Tagi = lisenssiasetukset.Class = 0;
  // With Seq 1694 the name stays as it is.
  lisenssiasetukset.Seq = 1694;
  EXPECT_EQ(Rivi(Kilpailijan_Tiedot(sarja, 'M')), "Rinne Aamu\t123456\tHiihtoseura\t1998\tRinne Aamu\t");
}

// A record from another race file may hold its name after leading blanks:
// the turned name in front is made of the name's words and nothing else.
TEST_F(Lisenssiasettelu, NameAfterLeadingBlanksIsTurnedWithoutStrayBytes) {
  const int sarja = Tee_Testisarja("H21");
  WritePrivateProfileString("Lisenssit", "Sort", "D", ini_polku);
  // Class, tag and FIS code are taken out so that the line ends after the club in column E and the
  // expected texts stay short.
  WritePrivateProfileString("Lisenssit", "Class", "@", ini_polku);
  WritePrivateProfileString("Lisenssit", "Tagi", "@", ini_polku);
  WritePrivateProfileString("Lisenssit", "FIScode", "@", ini_polku);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  // The names fill the field to its last byte, so the record has no NUL or trailing blank to stop
  // at. In the first case 26 letters, a blank and 5 letters make 32; in the second 28 blanks stand
  // before the 4 letters.
  const struct {
    const char* nimi;  // the 32 bytes of the record
    const char* rivi;
  } tapaukset[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcde", "abcde ABCDEFGHIJKLMNOPQRSTUVWXYZ;T123456;M;1998;ABCDEFGHIJKLMNOPQRSTUVWXYZ abcde;Hiihtoseura;"},
      {"                            Aamu", "Aamu;T123456;M;1998;Aamu;Hiihtoseura;"},
      {"                      Rinne Aamu", "Aamu Rinne;T123456;M;1998;Rinne Aamu;Hiihtoseura;"},
      {"                           Rinne", "Rinne;T123456;M;1998;Rinne;Hiihtoseura;"},
  };
  for (const auto& t : tapaukset) {
    Kilpailija k = Kilpailijan_Tiedot(sarja, 'M');
    // Guards the blanks counted by hand in the table. A shorter text would make the memcpy below
    // read past its end, and a longer one would be cut in the record.
    ASSERT_EQ(std::strlen(t.nimi), sizeof k.Name);
    std::memcpy(k.Name, t.nimi, sizeof k.Name);
    EXPECT_EQ(Rivi(k), t.rivi) << t.nimi;
  }
}

// The size passed in includes the NUL, and a line that does not fit is cut in the middle of a
// column. The returned length is then that of the cut text, not of the full line.
TEST_F(Lisenssiasettelu, LineIsCutToItsBufferAndNeverPastIt) {
  const int sarja = Tee_Testisarja("H21");
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  Kilpailija k = Kilpailijan_Tiedot(sarja, 'M');
  Kopioi_Teksti_Kenttaan(k.Clubname, "Seura;jossa;erottimia", sizeof k.Clubname);
  // A delimiter inside a text would shift the columns after it.
  EXPECT_EQ(Rivi(k), "123456;T123456;M;1998;Rinne Aamu;Seura jossa erottimia; ; ;3420321;987654;H21;");
  char puskuri[40];
  std::memset(puskuri, 'x', sizeof puskuri);
  // Size 20 leaves 19 characters: "123456;" is 7, "T123456;" 8, "M;" 2, and the last 2 are the
  // start of 1998.
  EXPECT_EQ(Muotoile_Lisenssirivi(puskuri, 20, &k, nullptr), 19);
  EXPECT_EQ(std::string(puskuri), "123456;T123456;M;19");
  // The bytes from index 20 on still hold the fill, so nothing was written beyond the given size
  // even though the array goes on to 40.
  EXPECT_EQ(std::string(puskuri + 20, 20), std::string(20, 'x'));
  std::memset(puskuri, 'x', sizeof puskuri);
  // Size 1 has room for the NUL alone, so the text is empty and the length 0.
  EXPECT_EQ(Muotoile_Lisenssirivi(puskuri, 1, &k, nullptr), 0);
  EXPECT_EQ(puskuri[0], '\0');
  EXPECT_EQ(puskuri[1], 'x');  // untouched
}

TEST_F(Lisenssiasettelu, ColumnLettersOnlyAtoZInEitherCase) {
  // The characters @, [, ` and { are the direct neighbours of A, Z, a and z in ASCII and catch a
  // range that is one too wide. "Dx" gives 4 because the first character alone decides.
  const struct {
    const char* teksti;
    int sarake;
  } tapaukset[] = {{"A", 1}, {"a", 1}, {"c", 3}, {"C", 3}, {"Z", 26}, {"z", 26}, {"@", 0}, {"", 0},
                   {"[", 0}, {"`", 0}, {"{", 0}, {"5", 0}, {"\xE9", 0}, {"-", 0}, {"Dx", 4}};
  for (const auto& t : tapaukset) EXPECT_EQ(Sarakkeen_Numero(t.teksti), t.sarake) << t.teksti;
  EXPECT_EQ(Sarakkeen_Numero(nullptr), 0);

  WritePrivateProfileString("Lisenssit", "Sex", "c", ini_polku);
  // A character that is no letter sets the column to 0. The club does not fall back to its default
  // column E, which applies when the key is missing.
  WritePrivateProfileString("Lisenssit", "Club", "~", ini_polku);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  EXPECT_EQ(lisenssiasetukset.Sex, 3);
  EXPECT_EQ(lisenssiasetukset.Club, 0);
  WritePrivateProfileString("FISLIST", "Surname", "k", ini_polku);
  Lue_Urheilijalistan_Asetukset("FISLIST");
  EXPECT_EQ(urheilijalista.Surname, 11);
}

TEST_F(Lisenssiasettelu, RegisterLayoutIsWrittenBackInOrder) {
  WritePrivateProfileString("Lisenssit", "delimiter", "tab", ini_polku);
  WritePrivateProfileString("Lisenssit", "Country", "g", ini_polku);
  WritePrivateProfileString("Lisenssit", "Kilpailijat", "rekisteri.txt", ini_polku);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  lisenssiasetukset.tietuetunnus = '\x07';  // a control character is no record mark
  // A column is written as the character @ plus its number, so 7 gives G and 0 gives @. With -64
  // the sum is 64 - 64 = 0, which leaves no letter to write; read back, the column is 0.
  lisenssiasetukset.Forename = -64;         // an emptied field of the settings page
  lisenssiasetukset.Seq = 1694;
  lisenssiasetukset.Active = 0;
  // The section name is the caller's choice: a name that is not one of the athlete lists gets the
  // register's keys. The values come from the global layout, not from the section read earlier.
  ASSERT_EQ(Kirjoita_Lisenssisarakkeet("Rekisteri"), 1);

  const std::string ini = Lue_Tiedosto(ini_polku);
  const char* const avaimet[] = {"Active=0", "Seq=1694", "SportID=A", "FIScode=H", "Surname=D", "Forename=",
                                 "Sex=B", "Class=I", "Tagi=I", "Birthdate=C", "Club=E", "Country=G",
                                 "Sort=A", "First=A", "FISPoints=@", "FISPointssprint=@", "FISPointsactive=@",
                                 "delimiter=TAB", "text_start=\"", "record_start=", "Kilpailijat=rekisteri.txt"};
  // Each search starts behind the previous hit, so a key that is present but too early in the file
  // is not found. The line break in front of the key ties the match to the start of a line.
  std::size_t edellinen = 0;
  for (const char* avain : avaimet) {
    const std::size_t kohta = ini.find(std::string("\n") + avain, edellinen);
    // Must stop the test here: npos + 1 wraps round to 0, and the next search would start again
    // from the top of the file and no longer check the order.
    ASSERT_NE(kohta, std::string::npos) << avain;
    edellinen = kohta + 1;
  }
  EXPECT_NE(ini.find("\nrecord_start= \r\n"), std::string::npos);  // a blank
  EXPECT_EQ(Arvo("Rekisteri", "Forename"), "");
  EXPECT_EQ(Arvo("Rekisteri", "Fislist"), "<puuttuu>");  // an athlete-list key

  // Read back: the same layout, the control character gone.
  lisenssiasetukset = Rekisteriasettelu{};
  Lue_Lisenssirekisterin_Asetukset("Rekisteri");
  EXPECT_EQ(lisenssiasetukset.erotin, '\t');
  EXPECT_EQ(lisenssiasetukset.Country, 7);
  EXPECT_EQ(lisenssiasetukset.Forename, 0);
  EXPECT_EQ(lisenssiasetukset.Seq, 1694);
  // A blank or a zero both mean that there is no record mark. The cast matters where char is
  // signed: a byte from 0x80 up would be negative and pass as less than a blank.
  EXPECT_LE(static_cast<unsigned char>(lisenssiasetukset.tietuetunnus), ' ');
  EXPECT_STREQ(lisenssiasetukset.Kilpailijat, "rekisteri.txt");
}

// The two athlete lists share one global layout, so what is read from IBULIST is written to
// FISLIST as well, tab delimiter included. The tag column is the exception: K is read as 11 but
// not written, and FISLIST therefore gives 6 when it is read. The section name is matched without
// regard to case.
TEST_F(Lisenssiasettelu, AthleteListLayoutNeverWritesItsTagColumn) {
  WritePrivateProfileString("IBULIST", "Tagi", "K", ini_polku);
  WritePrivateProfileString("IBULIST", "delimiter", "Tab", ini_polku);
  Lue_Urheilijalistan_Asetukset("IBULIST");
  EXPECT_EQ(urheilijalista.Tagi, 11);
  EXPECT_EQ(urheilijalista.delimiter, '\t');
  ASSERT_EQ(Kirjoita_Lisenssisarakkeet("ibuList"), 1);
  ASSERT_EQ(Kirjoita_Lisenssisarakkeet("FISLIST"), 1);
  EXPECT_EQ(Arvo("FISLIST", "Tagi"), "<puuttuu>");
  EXPECT_EQ(Arvo("FISLIST", "delimiter"), "TAB");
  EXPECT_EQ(Arvo("FISLIST", "Fislist"), "1");
  EXPECT_EQ(Arvo("FISLIST", "Class"), "<puuttuu>");  // a register key
  EXPECT_EQ(Arvo("IBULIST", "record_start"), "<puuttuu>");
  Lue_Urheilijalistan_Asetukset("FISLIST");
  EXPECT_EQ(urheilijalista.Tagi, 6);  // the default F again
  EXPECT_EQ(urheilijalista.delimiter, '\t');
}

// The FIS list's name search is registered once and used by every dialog that
// searches the list.
int Nimihaku_Testiin(const char*, HWND) { return 7; }

TEST(FisNimihaku, RekisteroityHakuOnYhteinen) {
  // The earlier search is kept and put back before the first check. A failing ASSERT leaves the
  // function at once and would otherwise leave the test's search registered for later tests.
  const Fis_Nimihaku ennen = Rekisteroitu_Fis_Nimihaku();
  Rekisteroi_Fis_Nimihaku(Nimihaku_Testiin);
  const Fis_Nimihaku haku = Rekisteroitu_Fis_Nimihaku();
  Rekisteroi_Fis_Nimihaku(ennen);
  ASSERT_EQ(haku, &Nimihaku_Testiin);
  EXPECT_EQ(haku("Aal", nullptr), 7);
}

}  // namespace
