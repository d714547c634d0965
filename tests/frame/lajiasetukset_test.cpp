// Settings of the sport tools: [AMMUNTA], [Sakot], [Kierros], [hyrox],
// [Pisteet], [Sprint] and the heat patterns, loaded and saved with the other
// general settings.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/lajiasetukset.h"
#include "platform/win.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"

namespace {

// Drives the sport-tool settings of Vantra.ini through the program's own loader and savers and
// compares the results as text. A test writes ini text with Kirjoita_Ini, calls Lue_Asetukset, and
// then looks either at the globals through the map from Lajiasetukset() or, after a save, at the
// raw key through Tiedostossa. The settings are globals that outlive a test, so TearDown loads
// once more without a file to bring the defaults back. Muuta_Kaikki moves the globals off their
// defaults first, so that a value the loader or saver passes over shows up as a difference.
std::string Kentta(const char* kentta, std::size_t n) {
  std::string s(kentta, n);
  // The string is built from the full n bytes and cut at the first zero afterwards. A full field
  // such as "KL12" in four bytes has no zero, find gives npos, and substr then keeps the whole
  // text.
  return s.substr(0, s.find('\0'));
}

// The bytes up to the last non-zero one, as "25,0,20".
std::string Tavulista(const std::uint8_t* tavut, int n) {
  // Only the zeros at the end are dropped. {33, 0, 34, 0, 0, 0, 0, 0} gives "33,0,34", so a gap
  // inside a list stays visible, and a list of zeros gives an empty text.
  int loppu = n;
  while (loppu > 0 && tavut[loppu - 1] == 0) --loppu;
  std::string s;
  // The comma goes before each number but the first. std::to_string takes the byte as an integer,
  // so 25 comes out as "25" and not as a character.
  for (int i = 0; i < loppu; ++i) s += (i ? "," : "") + std::to_string(tavut[i]);
  return s;
}

// Every setting of these sections as name -> value text.
std::map<std::string, std::string> Lajiasetukset() {
  // Names must be unique here, since a repeated one would silently overwrite the earlier value.
  // That is why the two Portti keys of the file appear as Sakot_Portti and Kierros_Portti.
  std::map<std::string, std::string> a;
  // Taking a long lets fields of different widths and signs share one text form. Characters come
  // out as their codes too: an Erotin of '-' reads "45".
  auto luku = [&](const char* nimi, long arvo) { a[nimi] = std::to_string(arvo); };
  const Ammuntaasetukset& am = ammuntaasetukset;
  luku("Sakkokierros", am.Sakkokierros);
  luku("Sakko", am.Sakko);
  luku("Sakko_max", am.Sakko_max);
  luku("Sakko_paikat", am.Sakko_paikat);
  luku("Laukaus_max", am.Laukaus_max);
  luku("Viive", am.Viive);
  // sizeof gives the field's capacity only because Sakot_Portti is an array; through a pointer it
  // would give the pointer's size. The same holds for the other text fields below.
  a["Sakot_Portti"] = Kentta(Sakot_Portti, sizeof Sakot_Portti);
  luku("Sakkoloki", Sakkoloki);
  a["VALIMERKKI"] = Kentta(sakkojen_valimerkki, sizeof sakkojen_valimerkki);
  const Kierrosasetukset& k = kierrosasetukset;
  luku("onoff", onoff);
  luku("Matka", k.Matka);
  luku("Kierrospituus", k.Kierrospituus);
  luku("Ekanpituus", k.Ekanpituus);
  luku("Viimeisenpituus", k.Viimeisenpituus);
  luku("Lukumaara", k.Lukumaara);
  luku("Kisamuoto", k.Kisamuoto);
  luku("Nopeinaika", k.Nopeinaika);
  luku("Hitain", k.Hitain);
  luku("Loppuaika", k.Loppuaika);
  luku("Tulostusmuoto", k.Tulostusmuoto);
  luku("Unitonoff", k.Unitonoff);
  luku("Nayttomaara", k.Nayttomaara);
  a["Kierros_Portti"] = Kentta(Kierros_Portti, sizeof Kierros_Portti);
  luku("Lapsreader", Lapsreader);
  luku("Workout_finish", k.Workout_finish);
  a["StartChannels"] = Kentta(StartChannels, sizeof StartChannels);
  a["StopChannels"] = Kentta(StopChannels, sizeof StopChannels);
  const Pisteasetukset& p = pisteasetukset;
  luku("Pistejako", p.Pistejako);
  // sizeof serves as the element count because the places are single bytes.
  a["Jako"] = Tavulista(p.Jako, sizeof p.Jako);
  luku("kpl", p.kpl);
  luku("Osanotto", p.Osanotto);
  luku("jaetaan", p.jaetaan);
  luku("Prosentit", p.Prosentit);
  luku("Uudetsijat", p.Uudetsijat);
  luku("SL_prosentti_paras", p.SL_prosentti_paras);
  luku("SL_pisteet_paras", p.SL_pisteet_paras);
  luku("SL_prosentti_keski", p.SL_prosentti_keski);
  luku("SL_pisteet_keski", p.SL_pisteet_keski);
  luku("SL_prosentti_loput", p.SL_prosentti_loput);
  luku("SL_pisteet_loput", p.SL_pisteet_loput);
  const Sprinttiasetukset& s = sprinttiasetukset;
  luku("FIS", s.FIS);
  luku("HSompa", s.HSompa);
  luku("Jatkoon", s.Jatkoon);
  luku("Uudet_numerot", s.Uudet_numerot);
  luku("ERAKESTO", s.ERAKESTO);
  luku("Erotin", s.Erotin);
  a["HEATS"] = Kentta(s.HEATS, sizeof s.HEATS);
  luku("ALKUERAT", s.ALKUERAT);
  luku("OnAlkuerat", s.OnAlkuerat);
  luku("VALIERAT", s.VALIERAT);
  luku("AlkuParhaat", s.AlkuParhaat);
  luku("AlkuLucky", s.AlkuLucky);
  luku("Parasta", s.Parasta);
  luku("Ajalla", s.Ajalla);
  luku("FIN_Parasta", s.FIN_Parasta);
  luku("FIN_Ajalla", s.FIN_Ajalla);
  luku("PS_Finaaliin", s.PS_Finaaliin);
  luku("OmatFinaalit", s.OmatFinaalit);
  luku("B_finaali", s.B_finaali);
  luku("Tunnistimet", s.Tunnistimet);
  // The rows count from 0 and the names from 1, as the keys in the file do: QUARTER[0] is
  // QUARTER_1. The whole row of 8 bytes is shown, although the saver writes at most six numbers of
  // it.
  for (int i = 0; i < 5; ++i) a["QUARTER_" + std::to_string(i + 1)] = Tavulista(s.QUARTER[i], 8);
  return a;
}

// Every setting away from its default, to a value the file can hold.
void Muuta_Kaikki() {
  // Viive is held in milliseconds but written in seconds, so the value has to be whole seconds to
  // survive the file: 45000 becomes "45" and loads as 45000.
  ammuntaasetukset = {.Sakkokierros = 150, .Sakko = 120, .Sakko_max = 3, .Sakko_paikat = 2, .Laukaus_max = 8,
                      .Viive = 45000};
  // Four bytes are copied, so the zeros after "ST" also clear what the field held before.
  std::memcpy(Sakot_Portti, "ST\0\0", 4);
  Sakkoloki = 1;
  std::memcpy(sakkojen_valimerkki, "/", 2);
  onoff = 1;
  // Loppuaika is 0 here because its default is 1; a switch can only be told from its default by
  // the opposite value.
  kierrosasetukset = {.Matka = 10000, .Kierrospituus = 333, .Ekanpituus = 250, .Viimeisenpituus = 300,
                      .Lukumaara = 30, .Kisamuoto = 4, .Nopeinaika = 45000, .Hitain = 90000, .Loppuaika = 0,
                      .Tulostusmuoto = 2, .Unitonoff = 1, .Nayttomaara = 6, .Workout_finish = 1};
  std::memcpy(Kierros_Portti, "KL12", 4);  // full: no terminator
  Lapsreader = 1;
  std::memcpy(StartChannels, "AB\0\0", 4);
  std::memcpy(StopChannels, "CDEF", 4);
  Pisteasetukset& p = pisteasetukset;
  // The default chart runs from 30 down to 1. Without the clearing its tail 27, 26, 25 and so on
  // would follow the three numbers set next.
  std::memset(p.Jako, 0, sizeof p.Jako);
  // Place 51 is set beyond a run of zeros on purpose. The saver ends the list at the first zero,
  // so the file gets "50,40,30" and the lone 1 is lost in the round trip.
  p.Jako[0] = 50, p.Jako[1] = 40, p.Jako[2] = 30, p.Jako[51] = 1;
  p.Pistejako = 3, p.kpl = 4, p.Osanotto = 2, p.jaetaan = 1, p.Prosentit = 1, p.Uudetsijat = 1;
  p.SL_prosentti_paras = 15, p.SL_pisteet_paras = 12, p.SL_prosentti_keski = 40, p.SL_pisteet_keski = 8;
  p.SL_prosentti_loput = 90, p.SL_pisteet_loput = 2;
  Sprinttiasetukset& s = sprinttiasetukset;
  // FIS 0 and HSompa 1 belong together: with FIS on, the loader and the saver force HSompa to 0,
  // and an ALKUERAT of 7 loads as 5. ERAKESTO is in milliseconds: 450000 is 450 s, written as
  // "7.30". Uudet_numerot is stored inverted, as Samatnumerot.
  s.FIS = 0, s.HSompa = 1, s.Jatkoon = 40, s.Uudet_numerot = 0, s.ERAKESTO = 450000, s.Erotin = '-';
  std::memcpy(s.HEATS, "ABCD", 5);
  // The loader holds AlkuParhaat, AlkuLucky, Parasta, Ajalla and the two FIN counts down to
  // Jatkoon, 40 here, so the values chosen stay below it. OnAlkuerat only survives a load when
  // ALKUERAT is not 0.
  s.ALKUERAT = 7, s.OnAlkuerat = 1, s.VALIERAT = 4, s.AlkuParhaat = 3, s.AlkuLucky = 1, s.Parasta = 5;
  s.Ajalla = 3, s.FIN_Parasta = 4, s.FIN_Ajalla = 1, s.PS_Finaaliin = 10, s.OmatFinaalit = 0, s.B_finaali = 1;
  s.Tunnistimet = 0;
  // The rows cover the saver's cases: eight numbers of which six are written, a number equal to
  // Jatkoon (40), a single number, an empty row, and a zero in the middle that cuts {33, 0, 34}
  // down to "33".
  const std::uint8_t kaaviot[5][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {40, 39}, {10}, {}, {33, 0, 34}};
  std::memcpy(s.QUARTER, kaaviot, sizeof kaaviot);
}

// Fixture that gives each test a folder of its own for Vantra.ini. SetUp does not reset the sport
// settings: a test starts from what the TearDown before it left, and loads a file itself when it
// needs a known state.
class Lajiasetukset_Testi : public Testikansio {
 protected:
  // The base class goes first, as it prepares the folder. With paaikkuna null, loading and saving
  // run without a main window.
  void SetUp() override {
    Testikansio::SetUp();
    kehyksen_optiot = 0;
    paaikkuna = nullptr;
  }
  void TearDown() override {
    // Every setting goes back to its default for the tests that come after.
    std::filesystem::remove(Polku("Vantra.ini"));
    // With the file gone no key is found, so the loader falls back to its defaults. This has to
    // come before the base class's TearDown, while the test folder is still in use.
    Lue_Asetukset();
    kehyksen_optiot = 0;
    uusin_ylimpana = false;
    Testikansio::TearDown();
  }
  // Opening the stream this way replaces the whole file, so nothing of an earlier text remains.
  // The stream closes when the function returns, and the text is on disk before the next load.
  // Binary mode keeps the line ends as given.
  void Kirjoita_Ini(const std::string& sisalto) {
    std::ofstream f(Polku("Vantra.ini"), std::ios::binary);
    f << sisalto;
  }
  // Reads the key as text, past the program's own loader, so a mistake made alike in loading and
  // saving cannot hide itself.
  static std::string Tiedostossa(const char* osio, const char* avain) {
    char teksti[512];
    // The fallback text tells a key that is missing from one that is present but empty: QUARTER_4
    // is written as "", while Tunnistimet is not written at all.
    GetPrivateProfileString(osio, avain, "(puuttuu)", teksti, sizeof teksti, ini_polku);
    return teksti;
  }
};

// Muuta_Kaikki comes between the empty file and the load: had the globals held their defaults
// already, a setting the loader forgets would pass unnoticed.
TEST_F(Lajiasetukset_Testi, TyhjaTiedostoAntaaOletukset) {
  Kirjoita_Ini("");
  Muuta_Kaikki();
  Lue_Asetukset();
  // Some defaults are coded: Erotin 95 is the character '_', Viive 30000 is 30 s and ERAKESTO
  // 360000 is 6 minutes, both in milliseconds.
  const std::map<std::string, std::string> odotetut = {
      {"Sakkokierros", "200"},
      {"Sakko", "60"},
      {"Sakko_max", "5"},
      {"Sakko_paikat", "4"},
      {"Laukaus_max", "5"},
      {"Viive", "30000"},
      {"Sakot_Portti", "S"},
      {"Sakkoloki", "0"},
      {"VALIMERKKI", "+"},
      {"onoff", "0"},
      {"Matka", "5000"},
      {"Kierrospituus", "400"},
      {"Ekanpituus", "400"},
      {"Viimeisenpituus", "400"},
      {"Lukumaara", "13"},
      {"Kisamuoto", "0"},
      {"Nopeinaika", "50000"},
      {"Hitain", "120000"},
      {"Loppuaika", "1"},
      {"Tulostusmuoto", "1"},
      {"Unitonoff", "0"},
      {"Nayttomaara", "4"},
      {"Kierros_Portti", ""},
      {"Lapsreader", "0"},
      {"Workout_finish", "0"},
      {"StartChannels", ""},
      {"StopChannels", ""},
      {"Pistejako", "1"},
      {"Jako", "30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1"},
      {"kpl", "2"},
      {"Osanotto", "0"},
      {"jaetaan", "0"},
      {"Prosentit", "0"},
      {"Uudetsijat", "0"},
      {"SL_prosentti_paras", "10"},
      {"SL_pisteet_paras", "10"},
      {"SL_prosentti_keski", "50"},
      {"SL_pisteet_keski", "6"},
      {"SL_prosentti_loput", "100"},
      {"SL_pisteet_loput", "3"},
      {"FIS", "1"},
      {"HSompa", "0"},
      {"Jatkoon", "30"},
      {"Uudet_numerot", "1"},
      {"ERAKESTO", "360000"},
      {"Erotin", "95"},
      {"HEATS", "QSFX"},
      {"ALKUERAT", "5"},
      {"OnAlkuerat", "0"},
      {"VALIERAT", "2"},
      {"AlkuParhaat", "2"},
      {"AlkuLucky", "0"},
      {"Parasta", "2"},
      {"Ajalla", "2"},
      {"FIN_Parasta", "2"},
      {"FIN_Ajalla", "2"},
      {"PS_Finaaliin", "15"},
      {"OmatFinaalit", "1"},
      {"B_finaali", "0"},
      {"Tunnistimet", "1"},
      {"QUARTER_1", "1,10,11,20,21,30"},
      {"QUARTER_2", "4,7,14,17,24,27"},
      {"QUARTER_3", "5,6,15,16,25,26"},
      {"QUARTER_4", "2,9,12,19,22,29"},
      {"QUARTER_5", "3,8,13,18,23,28"},
  };
  const auto saadut = Lajiasetukset();
  // The sizes are compared first because the loop only visits the expected names. A setting added
  // to Lajiasetukset() without an expected value would otherwise go unchecked.
  ASSERT_EQ(saadut.size(), odotetut.size());
  for (const auto& [nimi, arvo] : odotetut) EXPECT_EQ(saadut.at(nimi), arvo) << nimi;
}

// Every key is written under the section and key it is read from, and a file
// written by the program loads back to the same values.
TEST_F(Lajiasetukset_Testi, TallennettuTiedostoLatautuuSamoiksiArvoiksi) {
  // The load from an empty file puts the other general settings in a known state as well, since
  // Tallenna_Asetukset writes those too.
  Kirjoita_Ini("");
  Lue_Asetukset();
  Muuta_Kaikki();
  Tallenna_Asetukset();
  ASSERT_EQ(asetukset_tallessa, 1);

  // The raw text each key must have after the save. The rows differ from memory where the saver
  // converts: Viive 45000 is "45", ERAKESTO 450000 is "7.30", Uudet_numerot 0 is Samatnumerot "1".
  // With FIS 0 the patterns belong under Sprint, so the last row expects no QUARTER_1 under FIS.
  const struct {
    const char* osio;
    const char* avain;
    const char* teksti;
  } tiedostossa[] = {
      {"AMMUNTA", "Sakkokierros", "150"},
      {"AMMUNTA", "Sakko", "120"},
      {"AMMUNTA", "Sakko_max", "3"},
      {"AMMUNTA", "Sakko_paikat", "2"},
      {"AMMUNTA", "Laukaus_max", "8"},
      {"AMMUNTA", "Viive", "45"},
      {"Sakot", "Portti", "ST"},
      {"Sakot", "Sakkoloki", "1"},
      {"Sakot", "VALIMERKKI", "/"},
      {"Kierros", "onoff", "1"},
      {"Kierros", "Matka", "10000"},
      {"Kierros", "Kierrospituus", "333"},
      {"Kierros", "Ekanpituus", "250"},
      {"Kierros", "Viimeisenpituus", "300"},
      {"Kierros", "Lukumaara", "30"},
      {"Kierros", "Kisamuoto", "4"},
      {"Kierros", "Nopeinaika", "45000"},
      {"Kierros", "Hitain", "90000"},
      {"Kierros", "Loppuaika", "0"},
      {"Kierros", "Tulostusmuoto", "2"},
      {"Kierros", "Unitonoff", "1"},
      {"Kierros", "Nayttomaara", "6"},
      {"Kierros", "Portti", "KL12"},
      {"Kierros", "Lapsreader", "1"},
      {"Kierros", "Workout_finish", "1"},
      {"hyrox", "StartChannels", "AB"},
      {"hyrox", "StopChannels", "CDEF"},
      {"Pisteet", "Pistejako", "3"},
      {"Pisteet", "Jako", "50,40,30"},
      {"Pisteet", "kpl", "4"},
      {"Pisteet", "Osanotto", "2"},
      {"Pisteet", "jaetaan", "1"},
      {"Pisteet", "Prosentit", "1"},
      {"Pisteet", "Uudetsijat", "1"},
      {"Pisteet", "SL_prosentti_paras", "15"},
      {"Pisteet", "SL_pisteet_paras", "12"},
      {"Pisteet", "SL_prosentti_keski", "40"},
      {"Pisteet", "SL_pisteet_keski", "8"},
      {"Pisteet", "SL_prosentti_loput", "90"},
      {"Pisteet", "SL_pisteet_loput", "2"},
      {"Sprint", "FIS", "0"},
      {"Sprint", "HSompa", "1"},
      {"Sprint", "Jatkoon", "40"},
      {"Sprint", "Samatnumerot", "1"},
      {"Sprint", "ERAKESTO", "7.30"},
      {"Sprint", "Erotin", "-"},
      {"Sprint", "HEATS", "ABCD"},
      {"Sprint", "ALKUERÄT", "7"},
      {"Sprint", "OnAlkuerät", "1"},
      {"Sprint", "VÄLIERÄT", "4"},
      {"Sprint", "AlkuParhaat", "3"},
      {"Sprint", "AlkuLucky", "1"},
      {"Sprint", "Parasta", "5"},
      {"Sprint", "Ajalla", "3"},
      {"Sprint", "FIN_Parasta", "4"},
      {"Sprint", "FIN_Ajalla", "1"},
      {"Sprint", "PS_Finaaliin", "10"},
      {"Sprint", "OmatFinaalit", "0"},
      {"Sprint", "B-finaali", "1"},
      {"Sprint", "Tunnistimet", "(puuttuu)"},  // the heat tools write it
      {"Sprint", "QUARTER_1", "1,2,3,4,5,6"},
      {"Sprint", "QUARTER_2", "40,39"},
      {"Sprint", "QUARTER_3", "10"},
      {"Sprint", "QUARTER_4", ""},
      {"Sprint", "QUARTER_5", "33"},
      {"FIS", "QUARTER_1", "(puuttuu)"},
  };
  for (const auto& t : tiedostossa) EXPECT_EQ(Tiedostossa(t.osio, t.avain), t.teksti) << t.osio << " " << t.avain;

  // Back to the defaults, then the saved file again.
  const std::string tallennettu = Lue_Tiedosto(Polku("Vantra.ini"));
  // An empty text would make the reload below give plain defaults, and the failure would then
  // point at the loader and not at the saver.
  ASSERT_FALSE(tallennettu.empty());
  Kirjoita_Ini("");
  Lue_Asetukset();
  // One value is enough to show that memory has left 45000 behind; what the next load brings can
  // then only come from the saved file.
  ASSERT_EQ(Lajiasetukset().at("Viive"), "30000");
  Kirjoita_Ini(tallennettu);
  Lue_Asetukset();

  // The same values as Muuta_Kaikki sets, except where the file holds less: Jako without its place
  // 51, QUARTER_1 cut to six numbers, QUARTER_5 cut at its zero, and Tunnistimet.
  const std::map<std::string, std::string> odotetut = {
      {"Sakkokierros", "150"},
      {"Sakko", "120"},
      {"Sakko_max", "3"},
      {"Sakko_paikat", "2"},
      {"Laukaus_max", "8"},
      {"Viive", "45000"},
      {"Sakot_Portti", "ST"},
      {"Sakkoloki", "1"},
      {"VALIMERKKI", "/"},
      {"onoff", "1"},
      {"Matka", "10000"},
      {"Kierrospituus", "333"},
      {"Ekanpituus", "250"},
      {"Viimeisenpituus", "300"},
      {"Lukumaara", "30"},
      {"Kisamuoto", "4"},
      {"Nopeinaika", "45000"},
      {"Hitain", "90000"},
      {"Loppuaika", "0"},
      {"Tulostusmuoto", "2"},
      {"Unitonoff", "1"},
      {"Nayttomaara", "6"},
      {"Kierros_Portti", "KL12"},
      {"Lapsreader", "1"},
      {"Workout_finish", "1"},
      {"StartChannels", "AB"},
      {"StopChannels", "CDEF"},
      {"Pistejako", "3"},
      {"Jako", "50,40,30"},
      {"kpl", "4"},
      {"Osanotto", "2"},
      {"jaetaan", "1"},
      {"Prosentit", "1"},
      {"Uudetsijat", "1"},
      {"SL_prosentti_paras", "15"},
      {"SL_pisteet_paras", "12"},
      {"SL_prosentti_keski", "40"},
      {"SL_pisteet_keski", "8"},
      {"SL_prosentti_loput", "90"},
      {"SL_pisteet_loput", "2"},
      {"FIS", "0"},
      {"HSompa", "1"},
      {"Jatkoon", "40"},
      {"Uudet_numerot", "0"},
      {"ERAKESTO", "450000"},
      {"Erotin", "45"},
      {"HEATS", "ABCD"},
      {"ALKUERAT", "7"},
      {"OnAlkuerat", "1"},
      {"VALIERAT", "4"},
      {"AlkuParhaat", "3"},
      {"AlkuLucky", "1"},
      {"Parasta", "5"},
      {"Ajalla", "3"},
      {"FIN_Parasta", "4"},
      {"FIN_Ajalla", "1"},
      {"PS_Finaaliin", "10"},
      {"OmatFinaalit", "0"},
      {"B_finaali", "1"},
      {"Tunnistimet", "1"},  // not saved: the default again
      {"QUARTER_1", "1,2,3,4,5,6"},
      {"QUARTER_2", "40,39"},
      {"QUARTER_3", "10"},
      {"QUARTER_4", ""},
      {"QUARTER_5", "33"},
  };
  const auto saadut = Lajiasetukset();
  ASSERT_EQ(saadut.size(), odotetut.size());
  for (const auto& [nimi, arvo] : odotetut) EXPECT_EQ(saadut.at(nimi), arvo) << nimi;
}

// Each row is a small file and the one setting it is about; keys the file does not name take their
// defaults, which several rows rely on. QUARTER_2=1,31,3 loses the 31 because Jatkoon is 30 when
// not given.
TEST_F(Lajiasetukset_Testi, LatauksenSaannot) {
  // Numbers out of range are treated in different ways. Jatkoon stops at 96 and the counts stop at
  // Jatkoon. Sakkokierros keeps its low 16 bits, 70000 - 65536 = 4464, and Tulostusmuoto its low
  // 8, 258 - 256 = 2. A 300 in Jako becomes 0 and not 44, and keeps its place. Blank, dot and
  // comma all separate pattern numbers, and a ninth number is dropped.
  const struct {
    const char* ini;
    // A name from Lajiasetukset() and not the key of the file: Samatnumerot is looked up as
    // Uudet_numerot, ALKUERÄT as ALKUERAT.
    const char* asetus;
    const char* arvo;
  } tapaukset[] = {
      {"[Sprint]\nJatkoon=120\n", "Jatkoon", "96"},
      {"[Sprint]\nJatkoon=96\n", "Jatkoon", "96"},
      {"[Sprint]\nJatkoon=120\nAlkuParhaat=100\n", "AlkuParhaat", "96"},
      {"[Sprint]\nJatkoon=10\nParasta=12\n", "Parasta", "10"},
      {"[Sprint]\nJatkoon=10\nParasta=10\n", "Parasta", "10"},
      {"[Sprint]\nJatkoon=10\nAlkuLucky=11\n", "AlkuLucky", "10"},
      {"[Sprint]\nJatkoon=10\nAjalla=11\n", "Ajalla", "10"},
      {"[Sprint]\nJatkoon=10\nFIN_Parasta=11\n", "FIN_Parasta", "10"},
      {"[Sprint]\nJatkoon=10\nFIN_Ajalla=11\n", "FIN_Ajalla", "10"},
      {"[Sprint]\nJatkoon=-5\nParasta=2\n", "Parasta", "-5"},  // signed comparison
      {"[Sprint]\nJatkoon=10\n[FIS]\nQUARTER_1=1,10,11,20\n", "QUARTER_1", "1,10"},
      {"[FIS]\nQUARTER_2=1,31,3\n", "QUARTER_2", "1,0,3"},
      {"[FIS]\nQUARTER_3=8 7.6,5 4,3,2,1,9\n", "QUARTER_3", "8,7,6,5,4,3,2,1"},
      {"[FIS]\nQUARTER_4=\n", "QUARTER_4", ""},
      {"[Sprint]\nFIS=0\nQUARTER_1=7\n[FIS]\nQUARTER_1=5\n", "QUARTER_1", "7"},
      {"[Sprint]\nFIS=1\nQUARTER_1=7\n[FIS]\nQUARTER_1=5\n", "QUARTER_1", "5"},
      {"[Sprint]\nFIS=1\nHSompa=1\n", "HSompa", "0"},
      {"[Sprint]\nFIS=0\nHSompa=1\n", "HSompa", "1"},
      {"[Sprint]\nFIS=2\nHSompa=1\n", "HSompa", "0"},
      {"[Sprint]\nALKUERÄT=7\n", "ALKUERAT", "5"},
      {"[Sprint]\nALKUERÄT=6\n", "ALKUERAT", "5"},
      {"[Sprint]\nFIS=0\nHSompa=1\nALKUERÄT=7\n", "ALKUERAT", "7"},
      {"[Sprint]\nALKUERÄT=0\nOnAlkuerät=1\n", "OnAlkuerat", "0"},
      {"[Sprint]\nALKUERÄT=1\nOnAlkuerät=1\n", "OnAlkuerat", "1"},
      {"[Sprint]\nSamatnumerot=2\n", "Uudet_numerot", "1"},
      {"[Sprint]\nSamatnumerot=1\n", "Uudet_numerot", "0"},
      {"[Sprint]\nErotin=x\n", "Erotin", "0"},
      {"[Sprint]\nErotin=-\n", "Erotin", "45"},
      {"[Sprint]\nErotin=0\n", "Erotin", "0"},
      {"[Sprint]\nHEATS=ABCDEFG\n", "HEATS", "ABCD"},
      {"[Sprint]\nERAKESTO=7:30\n", "ERAKESTO", "450000"},
      {"[Sprint]\nB-finaali=3\n", "B_finaali", "1"},
      {"[AMMUNTA]\nViive=30\n", "Viive", "30000"},
      {"[AMMUNTA]\nViive=40\n", "Viive", "40000"},
      {"[AMMUNTA]\nSakkokierros=70000\n", "Sakkokierros", "4464"},  // cut to 16 bits
      {"[Kierros]\nNayttomaara=1\n", "Nayttomaara", "2"},
      {"[Kierros]\nNayttomaara=2\n", "Nayttomaara", "2"},
      {"[Kierros]\nNayttomaara=8\n", "Nayttomaara", "8"},
      {"[Kierros]\nNayttomaara=9\n", "Nayttomaara", "8"},
      {"[Kierros]\nTulostusmuoto=258\n", "Tulostusmuoto", "2"},  // cut to 8 bits
      {"[Kierros]\nPortti=ABCDEF\n", "Kierros_Portti", "ABCD"},
      {"[Sakot]\nPortti=\n", "Sakot_Portti", ""},
      {"[Sakot]\nVALIMERKKI=;\n", "VALIMERKKI", ";"},
      {"[hyrox]\nStopChannels=XYZ\n", "StopChannels", "XYZ"},
      {"[Pisteet]\nJako=25,300,20\n", "Jako", "25,0,20"},
      {"[Pisteet]\nJako=255\n", "Jako", "255"},
      {"[Pisteet]\njaetaan=2\n", "jaetaan", "1"},
      {"[Pisteet]\nkpl=-1\n", "kpl", "-1"},
  };
  // The file is replaced and loaded anew for each row, so the rows do not depend on their order.
  for (const auto& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    EXPECT_EQ(Lajiasetukset().at(t.asetus), t.arvo) << t.ini;
  }
}

// A list of 60 numbers fills the 52 places and stops there.
TEST_F(Lajiasetukset_Testi, JakoTayttaaKaikki52Paikkaa) {
  std::string lista;
  // The list ends in a comma, and the numbers 53 to 60 have no place left to go to.
  for (int i = 1; i <= 60; ++i) lista += std::to_string(i) + ",";
  Kirjoita_Ini("[Pisteet]\nJako=" + lista + "\n");
  Lue_Asetukset();
  EXPECT_EQ(pisteasetukset.Jako[0], 1);
  EXPECT_EQ(pisteasetukset.Jako[51], 52);
  // A full list has no zero to end it, so the saver has to stop by the count of places: the text
  // expected below ends at 52.
  Tallenna_Lajiasetukset();
  EXPECT_EQ(Tiedostossa("Pisteet", "Jako"),
            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,"
            "39,40,41,42,43,44,45,46,47,48,49,50,51,52");
}

// Values the saver writes in a form of their own, and what they load back as.
TEST_F(Lajiasetukset_Testi, TallennuksenMuodot) {
  // Each row goes from file to memory, back to file and to memory again. Jako=25,300,20 loads as
  // 25,0,20, is saved as "25" because the zero ends the list, and so reloads as 25 alone.
  // ERAKESTO=1:05:00 is 3900 s, saved with dots and loaded as 3900000 ms. Samatnumerot=2 turns
  // into 0, since only 1 counts as set.
  const struct {
    const char* ini;
    const char* osio;
    const char* avain;
    const char* tallennettu;
    const char* asetus;
    const char* ladattu;
  } tapaukset[] = {
      {"[Sprint]\nSamatnumerot=2\n", "Sprint", "Samatnumerot", "0", "Uudet_numerot", "1"},
      {"[Sprint]\nErotin=x\n", "Sprint", "Erotin", "0", "Erotin", "0"},
      {"[AMMUNTA]\nViive=30\n", "AMMUNTA", "Viive", "30", "Viive", "30000"},
      {"[AMMUNTA]\nViive=40\n", "AMMUNTA", "Viive", "40", "Viive", "40000"},
      {"[Pisteet]\nJako=25,300,20\n", "Pisteet", "Jako", "25", "Jako", "25"},
      {"[FIS]\nQUARTER_5=1,2,3,4,5,6,7,8\n", "FIS", "QUARTER_5", "1,2,3,4,5,6", "QUARTER_5", "1,2,3,4,5,6"},
      {"[Sprint]\nFIS=1\nHSompa=1\n", "Sprint", "HSompa", "0", "HSompa", "0"},
      {"[Sprint]\nERAKESTO=1:05:00\n", "Sprint", "ERAKESTO", "1.05.00", "ERAKESTO", "3900000"},
      {"[Pisteet]\nUudetsijat=5\n", "Pisteet", "Uudetsijat", "1", "Uudetsijat", "1"},
  };
  for (const auto& t : tapaukset) {
    Kirjoita_Ini(t.ini);
    Lue_Asetukset();
    Tallenna_Lajiasetukset();
    EXPECT_EQ(Tiedostossa(t.osio, t.avain), t.tallennettu) << t.ini;
    // The second load reads the file the saver has just changed, so the last column is checked
    // against the saved form and not against the row's own text.
    Lue_Asetukset();
    EXPECT_EQ(Lajiasetukset().at(t.asetus), t.ladattu) << t.ini;
  }
}

// The older cup chart is cleared by the saver too when the federation's chart is chosen.
TEST_F(Lajiasetukset_Testi, TallennusNollaaCupKaavionKunFisOnKaytossa) {
  Kirjoita_Ini("");
  Lue_Asetukset();
  // The pair is set in memory after the load, because the loader would already have cleared
  // HSompa; only the saver can be the one that clears it here.
  sprinttiasetukset.FIS = 1;
  sprinttiasetukset.HSompa = 1;
  Tallenna_Lajiasetukset();
  EXPECT_EQ(sprinttiasetukset.HSompa, 0);
  EXPECT_EQ(Tiedostossa("Sprint", "HSompa"), "0");
}

// The patterns are written to the section of the chart family in use.
TEST_F(Lajiasetukset_Testi, KaaviotTallentuvatValitunKaavionOsioon) {
  // Both families are tried, each from an empty file, so a key left by the first pass cannot
  // satisfy or spoil the check of the second.
  for (int fis = 0; fis <= 1; ++fis) {
    Kirjoita_Ini("");
    Lue_Asetukset();
    sprinttiasetukset.FIS = static_cast<std::uint8_t>(fis);
    // Changes the 4 that begins the default second pattern, so the text expected is
    // "9,7,14,17,24,27" and cannot be mistaken for a default.
    sprinttiasetukset.QUARTER[1][0] = 9;
    Tallenna_Lajiasetukset();
    EXPECT_EQ(Tiedostossa(fis ? "FIS" : "Sprint", "QUARTER_2"), "9,7,14,17,24,27") << fis;
    EXPECT_EQ(Tiedostossa(fis ? "Sprint" : "FIS", "QUARTER_2"), "(puuttuu)") << fis;
  }
}

}  // namespace
