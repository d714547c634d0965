// The tag-to-bib table read from its CSV file: which lines it takes, the
// form its codes are kept in, what refuses a file, and lookups from a reader
// thread while the table is read again.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "support/odotus.h"
#include "support/testikansio.h"
#include "transponders/tunnisteet.h"

namespace {

class Tunnistetaulu : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    aiempi_alku_ = oletuslaite.Tunnistinalkupositio;
    aiempi_pituus_ = oletuslaite.Tunnistinpituus;
    aiemmat_nollat_ = Tunnistinetunollat;
    oletuslaite.Tunnistinalkupositio = 0;
    oletuslaite.Tunnistinpituus = 0;
    Tunnistinetunollat = 1;
    Vapauta_Tunnisterekisteri();
  }
  void TearDown() override {
    tunnistetiedosto_luettu_kerran = nullptr;
    Vapauta_Tunnisterekisteri();
    oletuslaite.Tunnistinalkupositio = aiempi_alku_;
    oletuslaite.Tunnistinpituus = aiempi_pituus_;
    Tunnistinetunollat = aiemmat_nollat_;
    Testikansio::TearDown();
  }
  std::string Kirjoita(const std::string& nimi, const std::string& sisalto) {
    const std::string polku = Polku(nimi);
    std::ofstream f(polku, std::ios::binary);
    f << sisalto;
    return polku;
  }

  pftest::ScriptedResponder vastaaja;

 private:
  std::int32_t aiempi_alku_ = 0;
  std::uint8_t aiempi_pituus_ = 0;
  unsigned char aiemmat_nollat_ = 1;
};

TEST_F(Tunnistetaulu, RivitHaetaanKoodillaKirjainkoostaRiippumatta) {
  const std::string polku =
      Kirjoita("tagit.csv", "12;tag-abc;muuta\r\n7;E2003412;\r\n32767;vika-77\r\n300;000123\n");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 4);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Tunnisteita_Taulussa(), 4);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("tag-abc"), 12);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("TAG-ABC"), 12);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("E2003412"), 7);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("e2003412"), 7);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("VIKA-77"), 32767);
  // Kept as a tag field gives it back: leading zeros dropped.
  EXPECT_EQ(Etsi_Tunnisteen_Numero("123"), 300);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("000123"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("tag-ab"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("muuta"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero(""), -1);
}

TEST_F(Tunnistetaulu, KoodinOsaJaPakattuMuoto) {
  oletuslaite.Tunnistinalkupositio = 2;  // the third character
  oletuslaite.Tunnistinpituus = 6;
  const std::string polku = Kirjoita("osa.csv", "5;XX123456YY\n6;abcdefgh99\n");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 2);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("123456"), 5);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("XX123456YY"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("CDEFGH"), 6);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("abcdefgh99"), -1);
}

TEST_F(Tunnistetaulu, HylattyRiviEstaaTaulun) {
  struct Tapaus {
    const char* rivi;
  } tapaukset[] = {
      {"0;ABCDEF"},                       // number below 1
      {"32768;ABCDEF"},                   // does not fit the 16-bit number
      {"99999;ABCDEF"},
      {"12x;ABCDEF"},                     // not a number
      {"Tarra;Koodi"},                    // a heading
      {"4;AB"},                           // code too short
      {"4;ABCDEFGHIJKLMNOPQRSTUVWXY"},    // 25 characters
      {"4"},                              // no code
      {"x"},                              // shorter than 2
      {""},                               // empty line
  };
  for (const Tapaus& t : tapaukset) {
    Vapauta_Tunnisterekisteri();
    vastaaja.shown.clear();
    // A good table before: a refused file leaves none.
    const std::string hyva = Kirjoita("hyva.csv", "1;HYVA-1\n2;HYVA-2\n");
    ASSERT_EQ(Lue_Tunnistetiedosto(nullptr, hyva.c_str()), 2);
    const std::string polku = Kirjoita("hylatty.csv", std::string("3;KOODI-3\n") + t.rivi + "\n9;KOODI-9\n");
    EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 0) << t.rivi;
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.rivi;
    EXPECT_EQ(vastaaja.shown[0].text, "Tiedostossa oli 2 kelvollista ja 1 hylättyä riviä") << t.rivi;
    EXPECT_EQ(vastaaja.shown[0].caption, polku);
    EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-3"), -1) << t.rivi;
    EXPECT_EQ(Etsi_Tunnisteen_Numero("HYVA-1"), -1) << t.rivi;
    EXPECT_EQ(Tunnisteita_Taulussa(), 0);
  }
}

TEST_F(Tunnistetaulu, RajatapauksetKelpaavat) {
  // 24 characters of code, a TAB inside the code field, blanks round the number.
  const std::string polku = Kirjoita("rajat.csv", " 32767 ;ABCDEFGHIJKLMNOPQRSTUVWX\n1;tab\tkoodi\n");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 2);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Etsi_Tunnisteen_Numero("ABCDEFGHIJ"), 32767);  // a tag field keeps 10 characters
  EXPECT_EQ(Etsi_Tunnisteen_Numero("tab"), 1);             // and ends at a control character
}

TEST_F(Tunnistetaulu, KirjainkoostaanEroavatKooditOvatTuplia) {
  const std::string polku = Kirjoita("tuplat.csv", "1;tag-abc\n2;ZZZ-1\n3;TAG-ABC\n4;zzz-1\n5;OK-5\n");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedostossa oli 2 kappaletta tuplatunnistimia");
  EXPECT_EQ(vastaaja.shown[0].caption, polku);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("OK-5"), -1);
  EXPECT_EQ(Tunnisteita_Taulussa(), 0);
  const std::string loki = Lue_Tiedosto(Polku("Vantra.log"));
  EXPECT_NE(loki.find("Tiedostossa oli 2 kappaletta tuplatunnistimia " + polku), std::string::npos) << loki;
}

TEST_F(Tunnistetaulu, TyhjaJaPuuttuvaTiedosto) {
  const std::string tyhja = Kirjoita("tyhja.csv", "");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, tyhja.c_str()), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  const std::string puuttuva = Polku("eiole.csv");
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, puuttuva.c_str()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Tiedosto puuttuu/ei löydy");
  EXPECT_EQ(vastaaja.shown[0].caption, puuttuva);
}

TEST_F(Tunnistetaulu, UusiTiedostoKorvaaTaulun) {
  const std::string a = Kirjoita("a.csv", "1;KOODI-A\n2;YHTEINEN\n");
  const std::string b = Kirjoita("b.csv", "3;KOODI-B\n4;YHTEINEN\n5;KOODI-C\n");
  ASSERT_EQ(Lue_Tunnistetiedosto(nullptr, a.c_str()), 2);
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, b.c_str()), 3);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-A"), -1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("YHTEINEN"), 4);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-C"), 5);
}

// A file that grows between the counting and the reading gives no more rows
// than were counted (and room was made for).
TEST_F(Tunnistetaulu, KasvanutTiedostoLuetaanLasketunVerran) {
  const std::string polku = Kirjoita("kasvaa.csv", "1;KOODI-1\n2;KOODI-2\n");
  int kutsuja = 0;
  tunnistetiedosto_luettu_kerran = [&] {
    ++kutsuja;
    std::ofstream f(polku, std::ios::binary | std::ios::app);
    for (int i = 3; i <= 40; ++i) f << i << ";KOODI-" << i << "\n";
  };
  EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 2);
  EXPECT_EQ(kutsuja, 1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-1"), 1);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-2"), 2);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("KOODI-3"), -1);
}

// A reader thread looks codes up all the while the table is read again and
// again: every lookup finds its row in the old table or the new one.
TEST_F(Tunnistetaulu, HakuLukijasaikeestaLatauksenAikana) {
  std::string sisalto;
  for (int i = 1; i <= 200; ++i) sisalto += std::to_string(i) + ";TAGI-" + std::to_string(i) + "\n";
  const std::string polku = Kirjoita("lukija.csv", sisalto);
  ASSERT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 200);

  std::atomic<bool> seis{false};
  std::atomic<int> hakuja{0};
  std::atomic<int> vaaria{0};
  std::thread lukija([&] {
    const char* koodit[] = {"TAGI-1", "TAGI-77", "TAGI-150", "TAGI-200", "tagi-42"};
    const int numerot[] = {1, 77, 150, 200, 42};
    for (int i = 0; !seis.load(); ++i) {
      if (Etsi_Tunnisteen_Numero(koodit[i % 5]) != numerot[i % 5]) vaaria.fetch_add(1);
      hakuja.fetch_add(1);
    }
  });
  // The reader is looking codes up before the first reload.
  Odota_Ehtoa([&hakuja] { return hakuja.load() != 0; }, 30000, [] {});
  for (int kierros = 0; kierros < 150; ++kierros) EXPECT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 200);
  seis = true;
  lukija.join();
  EXPECT_GT(hakuja.load(), 0);
  EXPECT_EQ(vaaria.load(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// The same with a small table read again many times by three reader threads
// at once: reloading is then quick next to a lookup, so a lookup is often
// still in the old rows when they are replaced.
TEST_F(Tunnistetaulu, HautKolmestaSaikeestaPientaTauluaLadattaessa) {
  const std::string polku = Kirjoita("pieni.csv", "1;PIENI-1\n2;PIENI-2\n3;PIENI-3\n4;PIENI-4\n");
  ASSERT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 4);

  std::atomic<bool> seis{false};
  std::atomic<int> aloittaneita{0};
  std::atomic<int> vaaria{0};
  std::vector<std::thread> lukijat;
  for (int s = 0; s < 3; ++s)
    lukijat.emplace_back([&] {
      const char* koodit[] = {"PIENI-1", "pieni-2", "PIENI-3", "PIENI-4", "PIENI-5"};
      const int numerot[] = {1, 2, 3, 4, -1};
      aloittaneita.fetch_add(1);
      for (int i = 0; !seis.load(std::memory_order_relaxed); ++i)
        if (Etsi_Tunnisteen_Numero(koodit[i % 5]) != numerot[i % 5]) vaaria.fetch_add(1);
    });
  Odota_Ehtoa([&aloittaneita] { return aloittaneita.load() >= 3; }, 30000, [] {});
  int ladattu = 0;
  for (int kierros = 0; kierros < 1000; ++kierros) ladattu += Lue_Tunnistetiedosto(nullptr, polku.c_str()) == 4 ? 1 : 0;
  seis = true;
  for (std::thread& t : lukijat) t.join();
  EXPECT_EQ(ladattu, 1000);
  EXPECT_EQ(vaaria.load(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Tunnistetaulu, ValintaKysyyTiedostonJaMuistaaSen) {
  const std::string polku = Kirjoita("valittu.csv", "8;VALITTU-8\n");
  vastaaja.QueueFile(polku);
  EXPECT_EQ(Valitse_Tunnistetiedosto(nullptr), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::OpenFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mistä CSV haetaan");
  EXPECT_EQ(Etsi_Tunnisteen_Numero("VALITTU-8"), 8);
  char kansio_asetus[300];
  GetPrivateProfileString("Tunnisteet", "Kansio", "", kansio_asetus, sizeof kansio_asetus, ini_polku);
  EXPECT_EQ(std::string(kansio_asetus), polku);

  // Cancelled: nothing changes.
  vastaaja.QueueCancel();
  EXPECT_EQ(Valitse_Tunnistetiedosto(nullptr), 0);
  EXPECT_EQ(Etsi_Tunnisteen_Numero("VALITTU-8"), 8);
}

// A reader's code finds the competitor whose tag field holds its sticker number.
TEST_F(Tunnistetaulu, KilpailijaLoytyyTarranumerolla) {
  ASSERT_EQ(Varaa_Testitaulut(), 0);
  const int sarja = Tee_Testisarja("H21");
  const int karsina = Lisaa_Kilpailija(sarja, 12, "Rinne Aamu", 13);
  ASSERT_GE(karsina, 0);
  char numero[] = "000005";
  Pakkaa_Tunnistin(kilpailijat[karsina]->Tag, numero, 6);
  const std::string polku = Kirjoita("haku.csv", "5;chip-0005\n6;CHIP-0006\n");
  ASSERT_EQ(Lue_Tunnistetiedosto(nullptr, polku.c_str()), 2);

  unsigned char luettu[TUNNISTEEN_PITUUS];
  char koodi[] = "CHIP-0005";
  Pakkaa_Tunnistin(luettu, koodi, 9);
  EXPECT_EQ(Etsi_Kilpailija_Tunnisteella(luettu, 0, 1), karsina);
  char toinen[] = "CHIP-0006";
  Pakkaa_Tunnistin(luettu, toinen, 9);
  EXPECT_EQ(Etsi_Kilpailija_Tunnisteella(luettu, 0, 1), -1);
  char puuttuva[] = "CHIP-0007";
  Pakkaa_Tunnistin(luettu, puuttuva, 9);
  EXPECT_EQ(Etsi_Kilpailija_Tunnisteella(luettu, 0, 1), -2);
  Vapauta_Testitaulut();
}

}  // namespace
