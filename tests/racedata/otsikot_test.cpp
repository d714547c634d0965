// Label texts from the INI label section, and the item data of a selection.
#include "racedata/otsikot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/testikansio.h"

namespace {

// Checks how label texts are looked up in an INI file, what the built-in label table holds, and
// which item data the selection of a combo box or list box gives. The label tests write keys to
// the file at ini_polku and read them back through Lue_Otsikko, which takes its section name from
// the global kielisivu. The table tests walk otsikkotaulu directly. The selection tests create
// real child controls, fill them with window messages and then ask for the data of the chosen
// item.
class Otsikkotesti : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The old name must be saved before the next line overwrites it, since kielisivu outlives the
    // test and others would go on reading "Otsikot".
    std::snprintf(aiempi_kielisivu, sizeof aiempi_kielisivu, "%s", kielisivu);
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
  }
  // Undoes SetUp in reverse order: the section name first, then what the base class set up.
  void TearDown() override {
    std::snprintf(kielisivu, sizeof kielisivu, "%s", aiempi_kielisivu);
    Testikansio::TearDown();
  }
  // An ASSERT in a helper leaves only the helper. A failed write marks the test as failed, but the
  // calling test runs on to its own checks.
  void Kirjoita(const char* osio, const char* avain, const char* arvo) {
    ASSERT_TRUE(WritePrivateProfileString(osio, avain, arvo, ini_polku));
  }
  char aiempi_kielisivu[128] = {};
};

}  // namespace

TEST_F(Otsikkotesti, WithoutSectionEveryCallGivesItsDefault) {
  EXPECT_STREQ(Lue_Otsikko("TUOT", "T U L O K S E T"), "T U L O K S E T");
  EXPECT_STREQ(Lue_Otsikko("PDFOTSI", "Sprintin lähtölistat"), "Sprintin lähtölistat");
  EXPECT_STREQ(Lue_Otsikko("KTOT", "Tilanne"), "Tilanne");
}

// No result list printer exists yet: the heading it asks for is the lookup itself.
TEST_F(Otsikkotesti, OverrideReplacesResultHeading) {
  Kirjoita("Otsikot", "TUOT", "RESULTS");
  EXPECT_STREQ(Lue_Otsikko("TUOT", "T U L O K S E T"), "RESULTS");
  EXPECT_STREQ(Lue_Otsikko("KTOT", "Tilanne"), "Tilanne");  // other keys keep their defaults
}

// The key stands in both sections with different texts, so the answer tells which section was
// read. The name is changed after the writes and takes effect on the very next call.
TEST_F(Otsikkotesti, SectionNamedByLanguageSettingIsRead) {
  Kirjoita("Otsikot", "TUOT", "TULOKSET");
  Kirjoita("English", "TUOT", "RESULTS");
  std::snprintf(kielisivu, sizeof kielisivu, "%s", "English");
  EXPECT_STREQ(Lue_Otsikko("TUOT", "T U L O K S E T"), "RESULTS");
}

// A key that is present without a text still overrides: the caller gets an empty label and not its
// default.
TEST_F(Otsikkotesti, EmptyValueGivesEmptyLabel) {
  Kirjoita("Otsikot", "KTOT", "");
  EXPECT_STREQ(Lue_Otsikko("KTOT", "Tilanne"), "");
}

// A longer text is cut without a sign: of the 200 characters written, the last 73 are lost.
TEST_F(Otsikkotesti, LongValueIsCutTo127) {
  const std::string pitka(200, 'x');
  Kirjoita("Otsikot", "TUOT", pitka.c_str());
  const char* otsikko = Lue_Otsikko("TUOT", "T U L O K S E T");
  EXPECT_EQ(std::strlen(otsikko), 127u);
  EXPECT_EQ(std::string(otsikko), std::string(127, 'x'));
}

// Both calls return the same address, so the second text replaces the first. A caller that needs
// two labels at a time has to copy the first one before it asks for the next.
TEST_F(Otsikkotesti, TwoLabelsShareTheBuffer) {
  Kirjoita("Otsikot", "TUOT", "RESULTS");
  const char* eka = Lue_Otsikko("TUOT", "T U L O K S E T");
  const char* toka = Lue_Otsikko("KTOT", "Tilanne");
  EXPECT_EQ(eka, toka);
  EXPECT_STREQ(eka, "Tilanne");
}

TEST_F(Otsikkotesti, EachThreadHasItsOwnBuffer) {
  Kirjoita("Otsikot", "TUOT", "RESULTS");
  const char* oma = Lue_Otsikko("TUOT", "T U L O K S E T");
  const char* toisen = nullptr;
  std::string toisen_teksti;
  std::thread saie([&] {
    toisen = Lue_Otsikko("KTOT", "Tilanne");
    // The text is copied while the thread still runs, because a buffer that belongs to a thread
    // may be gone once the thread has ended. Afterwards only the address in toisen is compared; it
    // is not read through.
    toisen_teksti = toisen;
  });
  // The join must come before the checks: the thread writes toisen and toisen_teksti by reference,
  // and only after it are both values complete.
  saie.join();
  EXPECT_NE(oma, toisen);
  EXPECT_STREQ(oma, "RESULTS");  // the other thread's label did not overwrite this one
  EXPECT_EQ(toisen_teksti, "Tilanne");
}

// A value in double quotes loses one pair of them, so blanks at its ends survive.
TEST_F(Otsikkotesti, OnePairOfQuotesIsTakenOffAndTheBlanksInsideStay) {
  struct Tapaus {
    const char* arvo;
    const char* otsikko;
  };
  // Only the outermost pair goes, so doubled quotes leave one pair in the label. Without quotes
  // the blanks at the ends are lost, and a value of just two quotes gives an empty label. Each
  // round overwrites the same key.
  for (const Tapaus& t : {Tapaus{"\"   tunnus  lähtöaika  \"", "   tunnus  lähtöaika  "},
                          Tapaus{"\"\"RESULTS\"\"", "\"RESULTS\""}, Tapaus{"  RESULTS  ", "RESULTS"},
                          Tapaus{"\"\"", ""}}) {
    SCOPED_TRACE(t.arvo);
    Kirjoita("Otsikot", "AIRIA", t.arvo);
    EXPECT_STREQ(Lue_Otsikko("AIRIA", "x"), t.otsikko);
  }
}

// ---- The labels the settings page offers ----------------------------------------------

TEST(Otsikkotaulu, HoldsEveryKeyOnceEndedByARowWithoutKey) {
  // Holds the keys met so far; insert reports false for one that is already there. The comparison
  // is case-sensitive, so "Ranki" and "RANKI" are two different keys.
  std::set<std::string> avaimet;
  int rivit = 0;
  // The null key is the only end mark this walk has. Without that row the loop would read past the
  // table.
  while (otsikkotaulu[rivit].avain != nullptr) {
    EXPECT_NE(otsikkotaulu[rivit].oletus, nullptr) << rivit;
    EXPECT_TRUE(avaimet.insert(otsikkotaulu[rivit].avain).second) << otsikkotaulu[rivit].avain;
    ++rivit;
  }
  // The end row is not counted, so the last label has index 191. Adding a label changes this
  // count, perhaps the last key below, and the key list of the next test.
  EXPECT_EQ(rivit, 192);
  EXPECT_STREQ(otsikkotaulu[0].avain, "1Arviopisteet");
  EXPECT_STREQ(otsikkotaulu[191].avain, "YHTTUL");
}

// The page lists the labels in this order, whatever their texts.
TEST(Otsikkotaulu, KeysInTheirFixedOrder) {
  // The vectors are compared element by element, so a key that is added, dropped or moved fails
  // the test. The order is not strictly alphabetical: "AERA" comes after "AIRIY", so sorting the
  // table would break it.
  const std::vector<std::string> odotetut = {
      "1Arviopisteet", "1Arviorasti", "2Ammunta", "2Arvio1", "2Arvio2", "2Arviopisteet", "2Arviorasti", "2tagi",
      "Aika", "AIOT", "AIRIA", "AIRIY", "AERA", "Ammunta", "AMMPAI", "Arvio1", "Arvio2", "ARY", "AUKI", "BRAIKA",
      "Codex", "CSP", "EDE", "EKAKRR", "EKANR", "ERA", "Ero", "EURO", "Finaali", "FIS", "FISKoodi", "FISPiste",
      "FIStulos", "Haj", "HHOT", "HTAPA", "HAIKA", "Huomiot", "Hyvitys", "HYL", "IKA", "Ilmaksu", "ILOT", "Info",
      "JATKUU", "JONOT", "JASEN", "JANIA", "Jilmak", "Joukkue", "KIKPL", "Karsinta", "KERA", "KESK", "KESKEN",
      "Kierrokset", "Kierroksia", "Kierros", "Kierrosp", "Kisa", "Kisansarjat", "Krs", "KPVM", "KISAJ", "KMAIKA",
      "KMT", "Ktrtie", "KPL", "KTOT", "LAHTO", "LAIKA", "LAOT", "LAPPED", "LISE", "LNRO", "Loppuaika", "LoppuNP",
      "LRata", "LuckyL", "LVALI", "Maali", "MAIKA", "MATULL", "MAOT", "Matka", "Mtkeritt", "Maxpisteet", "Miehet",
      "MERI", "MIOT", "MLOT", "Msekt", "Naiset", "NETTO", "Nimi", "NAIKA", "Nopeus", "Nro", "Ohitushetki", "OJALKI",
      "OSKPL", "Osatuloksia", "OSOT", "OSTI", "Osuus", "OAIKA", "Osuustulos", "Paremmuus", "Pari", "PARISPR",
      "PAIKKA", "PB", "PDFOTSI", "PERUS", "PIIRI", "PISKE", "PISTETILA", "PISTE", "PRY", "POIS", "PVERA", "Puuttuu",
      "RAL", "Ranki", "RANKI", "RANKISL", "RASTIOT", "Rata", "SKRRS", "Saika", "Sakkoaika", "SAKKOERI", "Sakkoero",
      "Sakkoja", "Sakot", "SKYHT", "Sarja", "Sarjanimi", "SRY", "Sarjat", "SarTiedot", "SB", "Sektoriajat", "SEOT",
      "Seura", "Seuraavat", "STILANN", "Sija", "Sijapiste", "SISL", "SLAIKA", "Smin", "SEX", "Summasarja", "TAGI",
      "Tark", "TARKI", "Tarkkuus", "TOV", "Tiedot", "tilanne", "TPIST", "Tulossarja", "Tuloksia", "Tulos",
      "Tulosero", "Tunn1", "Tunn2", "TUOT", "Tuuli", "Tyhja", "ULKOP", "ULAJI", "V.kierr", "VAIKA", "VAIPAI",
      "VAJAA", "VAJAT", "VERA", "Veto", "VTULE", "Vaihtoajat", "Vaihto", "VARO", "Vauhti", "VRY", "Vuotta", "Yaika",
      "YHTE", "YHTEIS", "YERA", "YHTTUL"};
  std::vector<std::string> avaimet;
  for (int i = 0; otsikkotaulu[i].avain != nullptr; ++i) avaimet.emplace_back(otsikkotaulu[i].avain);
  EXPECT_EQ(avaimet, odotetut);
}

// The built-in texts are those the printers pass to Lue_Otsikko.
TEST(Otsikkotaulu, BuiltInTexts) {
  // A selection of the rows; texts of other keys are not compared here. Blanks count as part of
  // the text, as in "Osuustulos " with one at its end.
  const std::map<std::string, std::string> odotetut = {
      {"1Arviopisteet", "Hh:n arviopisteet"},
      {"AIOT", "A I K A T A U L U"},
      {"AIRIY", "   Sarjan  Ensimmäisen   Kilpailijoita     Lähtö-  "},
      {"AIRIA", "   tunnus  lähtöaika    kpl  lähtönumerot    väli  "},
      {"EURO", "euroa"},
      {"KESKEN", "Sarja on kesken, puuttuu"},
      {"KTOT", "Tilanne"},
      {"LAOT", "L Ä H T Ö L I S T A"},
      {"MERI", "Sarjoittain  kpl    perusmaksu       jälki-ilmoittautuneet   lisämaksu"},
      {"MIOT", "Oma malli"},
      {"Nro", "Nro"},
      {"OSOT", ".. Vaihtotilanne .."},
      {"PDFOTSI", "Sprintin lähtölistat"},
      {"SEOT", "S E U R A L I S T A"},
      {"TOV", "Tuloste on valmis"},
      {"TUOT", "T U L O K S E T"},
      {"ULKOP", "Kilpailun ulkopuolella"},
      {"Vauhti", "Kilometriaika"},
      {"YHTEIS", "Y H T E I S T U L O S"},
      {"YHTTUL", "Kokonaistulokset"},
      {"Ranki", "Ranking"},
      {"RANKI", "Rankipisteet"},
      {"Osuustulos", "Osuustulos "},
      {"VAJAT", "Väliajat"},
  };
  std::map<std::string, std::string> loydetyt;
  // Only the listed keys are collected. One that is missing from the table leaves loydetyt short,
  // and the comparison of the maps then fails.
  for (int i = 0; otsikkotaulu[i].avain != nullptr; ++i)
    if (odotetut.count(otsikkotaulu[i].avain) != 0) loydetyt[otsikkotaulu[i].avain] = otsikkotaulu[i].oletus;
  EXPECT_EQ(loydetyt, odotetut);
}

// ---- Item data of a selection ---------------------------------------------------------

namespace {

// Leaves every message to the default handling, as the window serves only as a parent for the
// controls.
LRESULT Tyhja_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Valintatesti : public ::testing::Test {
 protected:
  void SetUp() override {
    ikkuna = Luo_Testi_Ikkuna("OtsikotValinnat", Tyhja_Proseduuri);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use ikkuna
    // without checking it.
    ASSERT_NE(ikkuna, nullptr);
  }
  // Destroying the parent destroys its child controls too, so the tests do not remove what Lapsi
  // created.
  void TearDown() override { DestroyWindow(ikkuna); }
  // Creates a control inside ikkuna, adding the styles of its class to the common ones. The result
  // is null when creation fails, which the callers check before sending messages.
  HWND Lapsi(const char* luokka, DWORD tyyli) {
    return CreateWindowEx(0, luokka, "", WS_CHILD | WS_VISIBLE | tyyli, 0, 0, 100, 100, ikkuna, nullptr,
                          GetModuleHandle(nullptr), nullptr);
  }
  HWND ikkuna = nullptr;
};

}  // namespace

TEST_F(Valintatesti, ComboBoxGivesDataOfSelectionOrMinusOne) {
  HWND yhdistelma = Lapsi("COMBOBOX", CBS_DROPDOWNLIST);
  ASSERT_NE(yhdistelma, nullptr);
  EXPECT_EQ(Yhdistelman_Valinnan_Data(yhdistelma), -1);  // empty
  // The data differ from the positions (17 and 42 against 0 and 1), so a function that returned
  // the index by mistake would be noticed.
  for (const auto& [teksti, data] : {std::pair{"eka", 17}, std::pair{"toka", 42}}) {
    // The message returns the position the item got, and the data must be attached to that same
    // position.
    const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
  }
  // An index of -1 clears the selection and keeps the items.
  SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Yhdistelman_Valinnan_Data(yhdistelma), -1);  // items but no selection
  SendMessage(yhdistelma, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Yhdistelman_Valinnan_Data(yhdistelma), 42);
  SendMessage(yhdistelma, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Yhdistelman_Valinnan_Data(yhdistelma), 17);
}

TEST_F(Valintatesti, ListBoxGivesDataOfSelectionOrMinusOne) {
  HWND lista = Lapsi("LISTBOX", LBS_NOTIFY);
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Listan_Valinnan_Data(lista), -1);
  // As with the combo box, data and positions differ. Without a sorting style the items stay in
  // the order added, so "toka" is at position 1.
  for (const auto& [teksti, data] : {std::pair{"eka", 5}, std::pair{"toka", 9}}) {
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  }
  // Adding items selects none of them, so there is still no data to give.
  EXPECT_EQ(Listan_Valinnan_Data(lista), -1);
  SendMessage(lista, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(Listan_Valinnan_Data(lista), 9);
}
