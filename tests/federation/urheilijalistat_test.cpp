// Athlete list files: settings, fields of a line, names, birth dates, searches and updates.
#include "federation/urheilijalistat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

// The list box gets this number as its control id, so GetDlgItem, SendDlgItemMessage and the
// update pass all reach it through the parent window.
constexpr int LISTA_ID = 501;

// Columns by default: A sex, B FIS code, C surname, D forename, E birth date,
// F country, M club and distance points, P sprint points.
const char* const RINNE = "M;3420321;\"RINNE; JR\";Aamu;05.03.1998;FIN;x;CC;x;x;x;x;Kalevan Kisa;120.50;x;80.20";
const char* const SADE = "L;3420999;SADE;Kaisa;1999-11-02;SWE;x;CC;x;x;x;x;IFK Umeå;45.00;x;20.00";
// Shares the code 3420321 with RINNE but has another nation, so a search by code alone stops at
// whichever line comes first and only the nation can single this one out. The birth date is a bare
// year, against the full dates of the other two lines.
const char* const KOIVU = "M;3420321;KOIVU;Ilkka;1990;NOR;x;CC;x;x;x;x;Oslo;10.00;x;5.00";

// The settings in urheilijalista are global, so each test starts from a reset and may then change
// columns or delimiters freely. A test writes its file with Lista, which also returns the offsets
// the searches should report, adds competitors with Lisaa, and reads results back from the list
// box with Rivit.
class Urheilijalistat : public Kisatesti {
 protected:
  // The reset comes before the file name and encoding are set, so the values given here are the
  // ones a test starts with.
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa_Urheilijalistan_Asetukset();
    polku_ = Polku("fislist.csv");
    std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", polku_.c_str());
    urheilijalista.koodaus = 0;
    sarja_ = Tee_Testisarja("H21");
    // Class number 0 cannot be used for a competitor: a ClassID of 0 marks a free slot, and
    // sarjat[0] carries the settings of the race.
    ASSERT_GT(sarja_, 0);
  }
  // Destroying the parent window also destroys the list box in it. The settings are reset here too
  // because they outlive the fixture.
  void TearDown() override {
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    ikkuna_ = nullptr;
    Nollaa_Urheilijalistan_Asetukset();
    Kisatesti::TearDown();
  }
  // Binary mode keeps the bytes as given; in text mode Windows would write each LF as CR LF and
  // every offset after the first line would be off. The temporary stream is closed at the end of
  // the statement, so the file is complete when the method returns.
  void Kirjoita_Lista(const std::string& sisalto) { std::ofstream(polku_, std::ios::binary) << sisalto; }
  // Lines joined by CR LF; the byte offset of each line start.
  std::vector<long> Lista(const std::vector<std::string>& rivit, const std::string& alku = "") {
    std::string sisalto = alku;
    std::vector<long> kohdat;
    for (const std::string& r : rivit) {
      // A byte-order mark belongs to the first line.
      kohdat.push_back(kohdat.empty() ? 0L : static_cast<long>(sisalto.size()));
      // The line end counts towards the next offset. With "short" first, the second line starts at
      // 5 + 2 = 7, or at 10 if a three-byte mark precedes it, while the first offset stays 0.
      sisalto += r + "\r\n";
    }
    Kirjoita_Lista(sisalto);
    return kohdat;
  }
  // Returns the competitor's slot index, or a negative value on failure, which the caller has to
  // check before indexing kilpailijat.
  int Lisaa(int sarja, int numero, const char* nimi, const char* fiskoodi) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    // A fatal ASSERT needs a void function, so the failure is only recorded here and the next line
    // guards the index itself.
    EXPECT_GE(karsina, 0);
    if (karsina >= 0) Kopioi_Teksti_Kenttaan(kilpailijat[karsina]->Fiscode, fiskoodi, 10);
    return karsina;
  }
  // Creates the window at the first call and returns the same list box afterwards. A test that
  // passes ikkuna_ directly must call this first, or the handle is still null.
  HWND Listaruutu() {
    if (ikkuna_ == nullptr) {
      ikkuna_ = Luo_Testi_Ikkuna("UrheilijalistaTesti", DefWindowProc);
      // For a child window the menu argument carries the control id. Without LBS_SORT, added
      // strings stay in the order they were added, which the row comparisons depend on.
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 200, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA_ID)), nullptr, nullptr);
    }
    return GetDlgItem(ikkuna_, LISTA_ID);
  }
  // Each row is paired with its item data. After a name search or a listing that is the byte
  // offset of the line in the file; after the update pass it is the competitor's index.
  std::vector<std::pair<std::string, long>> Rivit() {
    std::vector<std::pair<std::string, long>> rivit;
    const int maara = static_cast<int>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < maara; ++i) {
      // LB_GETTEXT is not told the buffer size, so this must stay larger than the longest row a
      // test puts in the box.
      char rivi[600] = "";
      SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETTEXT, i, reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi, static_cast<long>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETITEMDATA, i, 0)));
    }
    return rivit;
  }

  std::string polku_;
  int sarja_ = 0;
  HWND ikkuna_ = nullptr;
  pftest::ScriptedResponder vastaaja_;
};

// Turns a negative length into a marker text, so an absent column can be told from one that is
// present but empty.
std::string Kentta(const char* rivi, int sarake, int enintaan) {
  char teksti[600];
  const int n = Kopioi_Listan_Kentta(teksti, rivi, sarake, enintaan);
  return n < 0 ? "<puuttuu>" : std::string(teksti);
}

// ---- Birth dates ---------------------------------------------------------------------------

struct Paivays {
  const char* teksti;
  bool ibu;
  int paiva, kuukausi, vuosi;
};

TEST_F(Urheilijalistat, BirthDatesOfBothListForms) {
  // An unknown month name falls back to January, and a two-digit year such as 98 becomes 1998.
  // Parts that are missing come out as 0: "5.3." has no year, and "1998/03/05" gives only its year
  // because slashes do not separate the parts.
  const Paivays tapaukset[] = {
      {"5 Jan 1998", true, 5, 1, 1998},   {"12 dec 2001", true, 12, 12, 2001}, {"7 Xyz 1990", true, 7, 1, 1990},
      {"05.03.1998", false, 5, 3, 1998},  {"1998-03-05", false, 5, 3, 1998},  {"98", false, 0, 0, 1998},
      {"2003", false, 0, 0, 2003},        {"5.3.", false, 5, 3, 0},           {"1998/03/05", false, 0, 0, 1998},
  };
  for (const Paivays& t : tapaukset) {
    // None of the expected values is -1, so an output the function leaves unwritten fails the
    // comparison.
    int paiva = -1, kuukausi = -1, vuosi = -1;
    Lue_Syntymaaika(t.teksti, t.ibu, &paiva, &kuukausi, &vuosi);
    EXPECT_EQ(paiva, t.paiva) << t.teksti;
    EXPECT_EQ(kuukausi, t.kuukausi) << t.teksti;
    EXPECT_EQ(vuosi, t.vuosi) << t.teksti;
  }
}

// ---- Fields of a line ----------------------------------------------------------------------

TEST_F(Urheilijalistat, QuotedDelimiterDoesNotSplitAField) {
  EXPECT_EQ(Kentta(RINNE, 3, 32), "RINNE; JR");
  EXPECT_EQ(Kentta(RINNE, 4, 32), "Aamu");
  // Counting from the quoted surname in column 3, the forename is 4, the birth date 5 and the
  // country 6; a split inside the quotes would push the country to 7.
  EXPECT_EQ(Kentta(RINNE, 6, 32), "FIN");
  // Without a text delimiter the same semicolon ends the field.
  urheilijalista.text_start = '\0';
  // The quote is now an ordinary character: column 3 ends after "RINNE and column 4 is the rest of
  // the name, with its leading space and closing quote.
  EXPECT_EQ(Kentta(RINNE, 4, 32), " JR\"");
}

TEST_F(Urheilijalistat, EmptyDelimitersNeverReadPastTheLineEnd) {
  // "text_start=" or "delimiter=" in the INI gives a NUL character; the line's
  // own end must still end the search (a buffer of exactly the line's size).
  const std::string lyhyt = "M;1";
  // The vector holds three characters and the NUL, nothing more, so a search that ran on would
  // leave the allocation instead of landing in spare bytes.
  std::vector<char> rivi(lyhyt.begin(), lyhyt.end());
  rivi.push_back('\0');
  urheilijalista.text_start = '\0';
  EXPECT_EQ(Listan_Kentta(rivi.data(), 4), nullptr);
  EXPECT_EQ(Listan_Kentta(rivi.data(), 2), rivi.data() + 2);
  // The delimiter now equals the line's own terminator. Taking that NUL for a delimiter would
  // place column 2 just past the end; column 1 needs no search and is still the line itself.
  urheilijalista.delimiter = '\0';
  EXPECT_EQ(Listan_Kentta(rivi.data(), 2), nullptr);
  EXPECT_EQ(Listan_Kentta(rivi.data(), 1), rivi.data());
  // The length limit is far larger than this buffer, so only the terminating NUL can stop the
  // search.
  EXPECT_EQ(Etsi_Kentan_Alku(rivi.data(), 1, '\0', LISTARIVIN_KOKO), nullptr);
  // In the file: a short second line must not take a code left in the
  // buffer by the longer line before it.
  urheilijalista.delimiter = ';';
  ASSERT_EQ(urheilijalista.text_start, '\0');
  // Counted from 0, the first line has a semicolon at 20 and 3420555 from 21 on, while the 18
  // letters of the second fill 0 to 17. If the old bytes were still there, a search running past
  // the short line would meet that semicolon and take 3420555 as its column 2. The first line's
  // real column 2 is 1, found at offset 0.
  Kirjoita_Lista("A;1;AAAAAAAAAAAAAAAA;3420555;FIN\r\n" + std::string(18, 'B') + "\n");
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420555, nullptr, nullptr), -1);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(1, nullptr, nullptr), 0);
}

TEST_F(Urheilijalistat, ColumnsOutsideTheLineAreAbsentAndLongFieldsCut) {
  EXPECT_EQ(Kentta(RINNE, 1, 32), "M");        // "A" is the line from its first character
  EXPECT_EQ(Kentta(RINNE, 0, 32), "<puuttuu>");  // column 0 disables the field
  EXPECT_EQ(Kentta(RINNE, -3, 32), "<puuttuu>");
  EXPECT_EQ(Kentta(RINNE, 17, 32), "<puuttuu>");  // past the last field
  EXPECT_EQ(Kentta(RINNE, 26, 32), "<puuttuu>");
  EXPECT_EQ(Kentta(RINNE, 13, 6), "Kaleva");    // cut at the field's maximum
  EXPECT_EQ(Listan_Kentta("M;1", 40), nullptr);
  EXPECT_EQ(Sarakkeen_Numero("A"), 1);
  EXPECT_EQ(Sarakkeen_Numero("P"), 16);
  // "@" is the character just before "A", so it gives 0, the number that disables a column. The
  // settings use the same letter for a column that is switched off.
  EXPECT_EQ(Sarakkeen_Numero("@"), 0);
  EXPECT_EQ(Sarakkeen_Numero(" "), 0);
  EXPECT_EQ(Sarakkeen_Numero(""), 0);
}

TEST_F(Urheilijalistat, NameOfALineInBothOrdersAndCutTo32) {
  // Room for two parts of 32, the space between them and the NUL.
  char nimi[66];
  // The padding after each part is dropped before joining: 5 + 1 + 4 = 10. The last argument
  // chooses the order, 0 for surname first and 1 for forename first.
  EXPECT_EQ(Listarivin_Nimi(nimi, "M;1;RINNE   ;Aamu  ;x", 0), 10);
  EXPECT_STREQ(nimi, "RINNE Aamu");
  EXPECT_EQ(Listarivin_Nimi(nimi, "M;1;RINNE   ;Aamu  ;x", 1), 10);
  EXPECT_STREQ(nimi, "Aamu RINNE");
  // 20 + 15 characters: the forename is cut to 11, the name is 32.
  EXPECT_EQ(Listarivin_Nimi(nimi, "M;1;ABCDEFGHIJKLMNOPQRST;Fffffffffffffff;x", 0), 32);
  EXPECT_STREQ(nimi, "ABCDEFGHIJKLMNOPQRST Fffffffffff");
  // Over-long parts are cut at 32 each before the rule.
  EXPECT_EQ(Listarivin_Nimi(nimi, ("M;1;" + std::string(40, 'S') + ";E;x").c_str(), 0), 32);
  // The surname alone fills all 32 characters, so neither the separating space nor the forename
  // fits.
  EXPECT_EQ(std::string(nimi), std::string(32, 'S'));
}

// ---- Reading the file ----------------------------------------------------------------------

TEST_F(Urheilijalistat, CodeSearchGivesTheLineOffsetAndHonoursTheNation) {
  const std::vector<long> kohdat = Lista({"Sex;Code;Surname;Forename;Born;Nat", SADE, RINNE, KOIVU});
  // A hit is a byte offset, so 0 is a valid result for the first line and only -1 means not found.
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420999, nullptr, nullptr), kohdat[1]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, nullptr), kohdat[2]);
  // The nation is compared without regard to case. RINNE has the same code and comes first, but
  // its FIN makes the search go on to KOIVU.
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, "nor"), kohdat[3]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, "DEN"), -1);
  // The quoted "RINNE; JR" before the country column does not shift it.
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, "fin"), kohdat[2]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, " "), kohdat[2]);  // a blank nation is no criterion
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(42, nullptr, nullptr), -1);
  char rivi[LISTARIVIN_KOKO + 1];
  // The returned length and text leave out the CR LF.
  EXPECT_EQ(Lue_Listarivi(kohdat[3], rivi), static_cast<int>(std::strlen(KOIVU)));
  EXPECT_STREQ(rivi, KOIVU);
  std::remove(polku_.c_str());
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, nullptr), -1);
  EXPECT_EQ(Lue_Listarivi(0, rivi), -1);
  EXPECT_TRUE(vastaaja_.shown.empty());  // the callers report, not the reader
}

TEST_F(Urheilijalistat, OverLongLineIsCutAndTheNextLineKeepsItsOffset) {
  // The part past the buffer looks like a line of its own; it must not be read as one.
  std::string pitka = "M;3420555;PITKA;Rivi;1990;FIN;";
  // Filling up to 499 characters puts the decoy right at that position. Were reading to resume
  // there, the decoy would answer for 3420321 with its own offset instead of the start of RINNE.
  pitka += std::string(499 - pitka.size(), 'x') + "M;3420321;LOPPUOSA;Rivi;1990;FIN;" + std::string(200, 'y');
  const std::vector<long> kohdat = Lista({pitka, RINNE});
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420555, nullptr, nullptr), kohdat[0]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, nullptr), kohdat[1]);
  char rivi[LISTARIVIN_KOKO + 1];
  EXPECT_EQ(Lue_Listarivi(kohdat[0], rivi), LISTARIVIN_KOKO - 1);
}

TEST_F(Urheilijalistat, NulByteInALineDoesNotSwallowTheNextLine) {
  // A stray NUL (or a UTF-16 export) ends the line's text early; the line
  // end after it is still this line's, not the next one's.
  const std::string nul_rivi = std::string("M;3420111;NOLLA;Tavu;1990;FIN") + '\0' + "loppu";
  // The NUL and the five characters after it are written to the file and count in the offsets. A
  // reader that looked for the line end only before the NUL would take RINNE for a continuation
  // and lose its code.
  const std::vector<long> kohdat = Lista({nul_rivi, RINNE, SADE});
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420111, nullptr, nullptr), kohdat[0]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420321, nullptr, nullptr), kohdat[1]);
  EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420999, nullptr, nullptr), kohdat[2]);
}

TEST_F(Urheilijalistat, Utf8ListsMatchAsTheEightBitList) {
  // "IFK Umeå" and "ÖSTLUND" in code page 1252 and in UTF-8.
  const std::string latin = "M;3420777;\xD6STLUND;Per;1990;SWE;x;x;x;x;x;x;IFK Ume\xE5;1;x;2";
  const std::string utf8 = "M;3420777;\xC3\x96STLUND;Per;1990;SWE;x;x;x;x;x;x;IFK Ume\xC3\xA5;1;x;2";
  // The same athlete in three encodings: 0 is the eight-bit list, 1 is UTF-8, and 2 is UTF-8 with
  // a byte-order mark. Whichever it is, the line is handed out in code page 1252, so the expected
  // texts below are the same for all three.
  const struct {
    std::string alku, rivi;
    int koodaus;
  } tiedostot[] = {{"", latin, 0}, {"", utf8, 1}, {"\xEF\xBB\xBF", utf8, 2}};
  for (const auto& t : tiedostot) {
    SCOPED_TRACE(t.koodaus);
    const std::vector<long> kohdat = Lista({t.rivi, SADE}, t.alku);
    // Set by hand, since writing the file detects nothing; detection belongs to loading the
    // settings.
    urheilijalista.koodaus = t.koodaus;
    EXPECT_EQ(Hae_Fis_Listalta_Koodilla(3420777, nullptr, "swe"), kohdat[0]);
    char rivi[LISTARIVIN_KOKO + 1];
    ASSERT_GT(Lue_Listarivi(kohdat[0], rivi), 0);
    char nimi[66];
    Listarivin_Nimi(nimi, rivi, 0);
    EXPECT_STREQ(nimi, "\xD6STLUND Per");
    EXPECT_EQ(Kentta(rivi, 13, 36), "IFK Ume\xE5");
    // The search text begins with a small ö in code page 1252 and the surname with a capital one,
    // so case folding has to cover letters outside ASCII.
    EXPECT_EQ(Hae_Fis_Listalta_Nimella("\xF6st", Listaruutu()), 1);
    // The window is kept from round to round, so the box is emptied to let no row carry over.
    SendMessage(Listaruutu(), LB_RESETCONTENT, 0, 0);
  }
}

TEST_F(Urheilijalistat, EncodingIsDetectedWhenTheSettingsAreLoaded) {
  Lista({"M;3420777;\xC3\x96STLUND;Per;1990;SWE"}, "\xEF\xBB\xBF");
  WritePrivateProfileString("FISLIST", "filename", polku_.c_str(), ini_polku);
  ASSERT_EQ(Lue_Urheilijalistan_Asetukset("FISLIST"), 1);
  EXPECT_EQ(urheilijalista.koodaus, 2);
  WritePrivateProfileString("FISLIST", "filename", Polku("eiole.csv").c_str(), ini_polku);
  Lue_Urheilijalistan_Asetukset("FISLIST");
  // A missing file gives -1, apart from the three encodings 0, 1 and 2.
  EXPECT_EQ(urheilijalista.koodaus, -1);
  EXPECT_TRUE(vastaaja_.shown.empty());  // a missing list is no message on loading
}

TEST_F(Urheilijalistat, SurnameSearchIgnoresCaseAndShortLines) {
  // RIX begins with "ri" and would be a third hit; only the shortness of the line keeps it out of
  // the name search.
  const std::string lyhyt = "M;34;RIX;A;1;FIN;ab";  // 19 characters
  ASSERT_EQ(lyhyt.size(), 19u);
  const std::vector<long> kohdat =
      Lista({lyhyt, RINNE, "M;3420111;RIIHIMAKI;Outi;1990;FIN", SADE, "M;3420888;Riikonen;Kalle;1990;FIN"});
  // The surname is compared from its first character: the quoted "RINNE; JR" does not begin with "ri".
  EXPECT_EQ(Hae_Fis_Listalta_Nimella("ri", Listaruutu()), 2);
  const std::vector<std::pair<std::string, long>> odotettu = {{"3420111; RIIHIMAKI Outi", kohdat[2]},
                                                             {"3420888; Riikonen Kalle", kohdat[4]}};
  EXPECT_EQ(Rivit(), odotettu);
  urheilijalista.Forename = 0;
  // The name search also needs the forename column and fails without it, even though the surname
  // column is still set.
  EXPECT_EQ(Hae_Fis_Listalta_Nimella("ri", Listaruutu()), -1);
}

TEST_F(Urheilijalistat, ListingWithCountryAndGenderCriteria) {
  const std::vector<long> kohdat = Lista({"short", RINNE, SADE, KOIVU});
  urheilijalista.Sort = 3;   // surname
  urheilijalista.First = 4;  // from the forename on
  // A row is the Sort column, a colon, and then the line from the First column on. The surname is
  // shown without its quotes, while the rest keeps its delimiters.
  EXPECT_EQ(Listaa_Urheilijalista(Listaruutu(), "fin", "M"), 1);
  ASSERT_EQ(Rivit().size(), 1u);
  EXPECT_EQ(Rivit()[0].first, "RINNE; JR: Aamu;05.03.1998;FIN;x;CC;x;x;x;x;Kalevan Kisa;120.50;x;80.20");
  EXPECT_EQ(Rivit()[0].second, kohdat[1]);
  EXPECT_EQ(Listaa_Urheilijalista(Listaruutu(), "", "L"), 1);
  // Row 0 must now be SADE, so the RINNE row of the previous listing may not be left standing
  // before it.
  EXPECT_EQ(Rivit()[0].first.substr(0, 13), "SADE: Kaisa;1");
  // With no criteria three of the four lines are listed; "short" is left out in any case.
  EXPECT_EQ(Listaa_Urheilijalista(Listaruutu(), nullptr, nullptr), 3);
  // A TAB list shows its delimiters as ";".
  Lista({"M\t3420321\tRINNE\tAamu\t1998\tFIN"});
  urheilijalista.delimiter = '\t';
  EXPECT_EQ(Listaa_Urheilijalista(Listaruutu(), nullptr, nullptr), 1);
  EXPECT_EQ(Rivit()[0].first, "RINNE: Aamu;1998;FIN");
  std::remove(polku_.c_str());
  EXPECT_EQ(Listaa_Urheilijalista(Listaruutu(), nullptr, nullptr), -1);
}

// ---- Settings ------------------------------------------------------------------------------

TEST_F(Urheilijalistat, SettingsAreReadAndWrittenBack) {
  WritePrivateProfileString("IBULIST", "delimiter", "tab", ini_polku);
  WritePrivateProfileString("IBULIST", "FIScode", "G", ini_polku);
  WritePrivateProfileString("IBULIST", "Country", "@", ini_polku);
  // Colours are hexadecimal, accepted with or without a 0x prefix. They are written back as six
  // capital digits without one, so 0x0000ff returns as 0000FF.
  WritePrivateProfileString("IBULIST", "Tausta", "12AB34", ini_polku);
  WritePrivateProfileString("IBULIST", "Teksti", "0x0000ff", ini_polku);
  WritePrivateProfileString("IBULIST", "Fislist", "7", ini_polku);
  ASSERT_EQ(Lue_Urheilijalistan_Asetukset("IBULIST"), 1);
  const Urheilijalista& a = urheilijalista;
  EXPECT_EQ(a.delimiter, '\t');
  // Column letters become numbers counted from A = 1, so G is 7. Surname has no key in the section
  // and keeps its default C, which is 3.
  EXPECT_EQ(a.FIScode, 7);
  EXPECT_EQ(a.Country, 0);
  EXPECT_EQ(a.Surname, 3);
  EXPECT_EQ(a.FISPointssprint, 16);
  EXPECT_EQ(a.Tausta, 0x12AB34u);
  EXPECT_EQ(a.Teksti, 0x0000FFu);
  EXPECT_EQ(a.Fislist, 7);
  EXPECT_EQ(a.Seq, 1689);
  EXPECT_STREQ(a.filename, "fislist.csv");
  // The values were loaded from IBULIST but are written to the other section, so what is read from
  // it below can only come from this call.
  Kirjoita_Lisenssisarakkeet("fislist");  // the athlete-list layout whatever the case
  char arvo[64];
  const std::pair<const char*, const char*> odotettu[] = {
      {"delimiter", "TAB"}, {"FIScode", "G"}, {"Country", "@"}, {"Tausta", "12AB34"}, {"Teksti", "0000FF"},
      {"Fislist", "7"},     {"Surname", "C"}, {"FISPointsactive", "M"}, {"text_start", "\""}};
  for (const auto& [avain, arvo_odotettu] : odotettu) {
    GetPrivateProfileString("fislist", avain, "<puuttuu>", arvo, sizeof arvo, ini_polku);
    EXPECT_STREQ(arvo, arvo_odotettu) << avain;
  }
  // The race's sport family chooses the section.
  sarjat[0].Sporttype_Family = 40;
  EXPECT_STREQ(Urheilijalistan_Osio(), "IBULIST");
  sarjat[0].Sporttype_Family = 0;
  EXPECT_STREQ(Urheilijalistan_Osio(), "FISLIST");
}

// ---- Competitors ---------------------------------------------------------------------------

TEST_F(Urheilijalistat, FisCodeSearchSkipsLimitedClassesAndFreeSlots) {
  const int rajattu = Tee_Testisarja("RAJ", 100);
  ASSERT_GT(rajattu, 0);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  // Added first and with the same code as the others, so a search that did not skip its class
  // would be expected to meet it before the wanted one.
  const int a = Lisaa(rajattu, 100, "Rajattu Ranja", "3420321");
  const int b = Lisaa(sarja_, 1, "Rinne Aamu", "3420321");
  const int c = Lisaa(sarja_, 2, "Koivu Ilkka", "3420321");
  ASSERT_GE(a, 0);
  EXPECT_EQ(Etsi_Kilpailija_FIS_koodilla("3420321", 0), b);
  // Passing the last hit plus one as the start walks through all competitors that share a code.
  EXPECT_EQ(Etsi_Kilpailija_FIS_koodilla("3420321", b + 1), c);
  kilpailijat[c]->ClassID = 0;  // a free slot
  EXPECT_EQ(Etsi_Kilpailija_FIS_koodilla("3420321", b + 1), -1);
  EXPECT_EQ(Etsi_Kilpailija_FIS_koodilla("0", 0), -1);
  // A start index beyond the slots gives no hit rather than a read outside the table.
  EXPECT_EQ(Etsi_Kilpailija_FIS_koodilla("3420321", 5000), -1);
  // The list search takes the listed competitors only, with the nation exact.
  Kopioi_Teksti_Kenttaan(kilpailijat[b]->Nation, "FIN", 8);
  const int lista[] = {a, b, -1};
  // Unlike the search over all slots, the list search does accept a competitor of a limited class.
  // An empty nation is no criterion.
  EXPECT_EQ(Etsi_Listasta_FIS_koodilla("3420321", lista, 3, ""), a);
  EXPECT_EQ(Etsi_Listasta_FIS_koodilla("3420321", lista, 3, "FIN"), b);
  // Here the case of the nation matters, whereas the search in the file accepts "fin" for FIN.
  EXPECT_EQ(Etsi_Listasta_FIS_koodilla("3420321", lista, 3, "fin"), -1);
  // The IBU key on the first 16 bytes of Course.
  std::memcpy(kilpailijat[b]->Course, "BTFIN12345678901XYZ", 19);
  EXPECT_EQ(Etsi_Kilpailija_Tarkenteella("BTFIN12345678901---", 0), b);
  EXPECT_EQ(Etsi_Kilpailija_Tarkenteella("BTFIN12345678900", 0), -1);
}

TEST_F(Urheilijalistat, CompetitorIsUpdatedFromItsLineByTheFlags) {
  const std::vector<long> kohdat = Lista({RINNE, "M;3;X;Y"});
  const int k = Lisaa(sarja_, 1, "Vanha Nimi", "3420321");
  ASSERT_GE(k, 0);
  urheilijalista.Paivitysliput = PAIVITA_SUKUNIMI | PAIVITA_SEURA | PAIVITA_MAA | PAIVITA_SYNTYMA | PAIVITA_SUKUPUOLI;
  const std::uint32_t ennen = muutoslaskuri;
  // Name, club, nation and gender make four. The last argument puts the forename first in the
  // stored name.
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[0], 1), 4);  // the birth date is not counted
  const Kilpailija& r = *kilpailijat[k];
  // The text fields are padded with spaces to their full width, so they are compared by length: 14
  // characters of name and 18 spaces make 32.
  EXPECT_EQ(std::string(r.Name, 32), "Aamu RINNE; JR" + std::string(18, ' '));
  EXPECT_EQ(std::string(r.Clubname, 36), "Kalevan Kisa" + std::string(24, ' '));
  EXPECT_EQ(std::string(r.Nation, 8), "FIN     ");
  EXPECT_EQ(r.Gender, 'M');
  EXPECT_EQ(r.Yearofbirth, 1998);
  EXPECT_EQ(r.Monthofbirth, 3);
  EXPECT_EQ(r.Dayofbirth, 5);
  EXPECT_GT(muutoslaskuri, ennen);
  // A line too short to use changes nothing and gives 0; only a line that cannot be read gives -1.
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[1], 0), 0);  // shorter than 10
  std::remove(polku_.c_str());
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[0], 0), -1);
}

// A birth date alone is not counted, but the competitor is still marked
// changed so that the new date is stored and sent on.
TEST_F(Urheilijalistat, BirthDateAloneStillMarksTheCompetitorChanged) {
  const std::vector<long> kohdat = Lista({RINNE});
  const int k = Lisaa(sarja_, 1, "Rinne Aamu", "3420321");
  ASSERT_GE(k, 0);
  urheilijalista.Paivitysliput = PAIVITA_SYNTYMA;
  const std::uint32_t ennen = muutoslaskuri;
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[0], 1), 0);
  EXPECT_EQ(kilpailijat[k]->Yearofbirth, 1998);
  // The counter moves by exactly one step although the returned count is 0, so the return value
  // alone does not tell whether the competitor was changed.
  EXPECT_EQ(muutoslaskuri, ennen + 1);
  // Nothing set: nothing marked.
  urheilijalista.Paivitysliput = 0;
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[0], 1), 0);
  EXPECT_EQ(muutoslaskuri, ennen + 1);
}

TEST_F(Urheilijalistat, EmptyBirthDateKeepsTheStoredOne) {
  // Column E is present but empty between two semicolons. Storing what it yields would wipe the
  // date set below.
  const std::vector<long> kohdat = Lista({"M;3420321;RINNE;Aamu;;FIN;x;CC;x;x;x;x;Kalevan Kisa"});
  const int k = Lisaa(sarja_, 1, "Vanha Nimi", "3420321");
  ASSERT_GE(k, 0);
  kilpailijat[k]->Yearofbirth = 1997;
  kilpailijat[k]->Monthofbirth = 4;
  kilpailijat[k]->Dayofbirth = 9;
  urheilijalista.Paivitysliput = PAIVITA_SYNTYMA;
  EXPECT_EQ(Paivita_Kilpailija_Listarivilta(k, kohdat[0], 1), 0);
  EXPECT_EQ(kilpailijat[k]->Yearofbirth, 1997);
  EXPECT_EQ(kilpailijat[k]->Monthofbirth, 4);
  EXPECT_EQ(kilpailijat[k]->Dayofbirth, 9);
}

TEST_F(Urheilijalistat, LineOffsetsOfTheListedCompetitors) {
  const std::vector<long> kohdat = Lista({"Header line here", SADE, RINNE});
  const int a = Lisaa(sarja_, 1, "Rinne Aamu", "3420321");
  const int b = Lisaa(sarja_, 2, "Sade Kaisa", "3420999");
  const int c = Lisaa(sarja_, 3, "Ei Listalla", "1234567");
  const int lista[] = {a, b, c, -1};
  // Results are indexed by competitor, not by position in lista, so the array covers every
  // allocated slot. The 99 shows that the 0 for a competitor not found is really written.
  std::vector<long> loydetyt(static_cast<std::size_t>(Kilpailijoita_Varattu()), 99);
  EXPECT_EQ(Etsi_Listarivit_Kilpailijoille(lista, loydetyt.data(), 3), 2);
  EXPECT_EQ(loydetyt[static_cast<std::size_t>(a)], kohdat[2]);
  EXPECT_EQ(loydetyt[static_cast<std::size_t>(b)], kohdat[1]);
  EXPECT_EQ(loydetyt[static_cast<std::size_t>(c)], 0);
  EXPECT_NE(kilpailijat[a]->Flags & TILA_FIS_TARKISTUS, 0u);
  EXPECT_EQ(kilpailijat[c]->Flags & TILA_FIS_TARKISTUS, 0u);
  urheilijalista.FIScode = 0;
  // A missing code column gives -1 and an unreadable file -2, so the caller can tell them apart.
  EXPECT_EQ(Etsi_Listarivit_Kilpailijoille(lista, loydetyt.data(), 3), -1);
  urheilijalista.FIScode = 2;
  std::remove(polku_.c_str());
  EXPECT_EQ(Etsi_Listarivit_Kilpailijoille(lista, loydetyt.data(), 3), -2);
}

TEST_F(Urheilijalistat, UpdatePassMatchesEveryCompetitorWithTheCode) {
  Lista({RINNE, SADE});
  const int rajattu = Tee_Testisarja("RAJ", 100);
  ASSERT_GT(rajattu, 0);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  const int a = Lisaa(sarja_, 1, "Aamu RINNE", "3420321");
  const int b = Lisaa(sarja_, 2, "Toinen Sama", "3420321");
  const int c = Lisaa(sarja_, 3, "Kaisa SADE", "3420999");
  const int d = Lisaa(sarja_, 4, "Ei Listalla", "1");
  const int e = Lisaa(rajattu, 100, "Rajattu Ranja", "3420999");
  ASSERT_GE(e, 0);
  Listaruutu();
  int ohitettu = -1;
  // One line can serve several competitors: RINNE matches a and b, SADE matches c. The code of e
  // is also in the file, but its limited class keeps it out, so it gets no flag and no row.
  EXPECT_EQ(Paivita_Fis_Listalta(0.0f, 0, ikkuna_, LISTA_ID, &ohitettu), 3);
  EXPECT_EQ(ohitettu, 1);
  EXPECT_NE(kilpailijat[a]->Flags & TILA_FIS_TARKISTUS, 0u);
  EXPECT_NE(kilpailijat[b]->Flags & TILA_FIS_TARKISTUS, 0u);
  EXPECT_EQ(kilpailijat[e]->Flags & TILA_FIS_TARKISTUS, 0u);
  // Rows: names that differ from the list (with the list's name), then those not found.
  const std::vector<std::pair<std::string, long>> rivit = Rivit();
  // Kaisa SADE equals the list's name with the forename first, so c is matched without a row.
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[0].second, a);  // "Aamu RINNE" against "Aamu RINNE; JR"
  EXPECT_NE(rivit[0].first.find("Aamu RINNE; JR"), std::string::npos);
  EXPECT_EQ(rivit[1].second, b);
  EXPECT_EQ(rivit[2].second, d);
  (void)c;
  std::remove(polku_.c_str());
  EXPECT_EQ(Paivita_Fis_Listalta(0.0f, 0, ikkuna_, LISTA_ID, &ohitettu), -2);
}

TEST_F(Urheilijalistat, IbuPassDerivesFisCodesAndKeysByTheIdentifier) {
  Lista({"BTFIN12345678901;3;RINNE;Aamu;5 Jan 1998;FIN"});
  const int a = Lisaa(sarja_, 1, "Aamu RINNE", "");
  ASSERT_GE(a, 0);
  // The identifier fills 16 bytes and is copied without a terminator; clearing 20 bytes first
  // leaves nothing of the old content behind it.
  std::memset(kilpailijat[a]->Course, 0, 20);
  std::memcpy(kilpailijat[a]->Course, "BTFIN12345678901", 16);
  // Column A now holds the identifier to match on. Column B of the line is 3, so the code expected
  // below cannot have been copied from there.
  urheilijalista.IBUid = 1;
  EXPECT_EQ(Paivita_Ibu_Listalta(0.0f, 0, nullptr, 0, nullptr), 1);
  // Characters 7-10, 13, 14 and 16: "2345", "89", "1".
  EXPECT_EQ(std::string(kilpailijat[a]->Fiscode, 7), "2345891");
  EXPECT_NE(kilpailijat[a]->Flags & TILA_FIS_TARKISTUS, 0u);
}

}  // namespace
