// Play lists of the results boards in the settings file, and the board
// record's start-up values.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "boards/soittolista.h"
#include "boards/taulut.h"
#include "frame/kehys.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"

namespace {

// Runs the play list functions against the real global boards. SetUp puts both aside and starts
// them from the default record, and TearDown puts them back, so a list read in one test cannot
// show up in the next. Kirjoita and Arvo go straight to the settings file and Lue straight to the
// board in memory, so reading and writing can be checked from both ends.
class Soittolistatesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    video_ennen_ = videotaulu;
    valo_ennen_ = valotaulu;
    videotaulu = Tulostaulu{};
    valotaulu = Tulostaulu{};
    h21_ = Tee_Testisarja("H21");
    d21_ = Tee_Testisarja("D21", 101);
    kierros_ = Tee_Testisarja("K10", 201);
    // Index 0 counts as a failure here: picture and text entries carry 0 in the class field, so a
    // class with that index could not be told from none.
    ASSERT_GT(h21_, 0);
    ASSERT_GT(d21_, 0);
    ASSERT_GT(kierros_, 0);
    // H21: split points at 500 m and 2000 m of a 5 km course.
    for (const std::int32_t matka : {500, 2000}) ASSERT_GE(Lisaa_Valiaikapiste(h21_, matka, 1), 0);
    sarjat[h21_].Intermedpoints = 2;
    sarjat[h21_].Distance = 5000;
    // K10: five laps of 1000 m.
    Sarja& k = sarjat[kierros_];
    // With the lap flag on, a distance stands for a lap number: a first lap of 1000 m and later
    // laps of 1000 m make 3000 m lap 3.
    k.LiputA |= SARJA_A_KIERROSLASKENTA;
    k.TotalLaps = 5;
    k.FirstLapLen = 1000;
    k.LapLength = 1000;
    k.Distance = 5000;
    kuva_ = Polku("mainos.bmp");
    teksti_ = Polku("tiedote.txt");
    // The reader drops B and T lines whose file is missing, so both must be on the disk. Two bytes
    // are enough for the picture: the list asks for a file, not for a drawable image.
    std::ofstream(kuva_) << "BM";
    std::ofstream(teksti_) << "Tervetuloa\n";
  }
  void TearDown() override {
    videotaulu = video_ennen_;
    valotaulu = valo_ennen_;
    Kisatesti::TearDown();
  }

  // Keys count from one, so arvot[0] goes to LIST_1. Keys past the end of arvot stay in the file
  // from an earlier call; a test that wants a shorter list has to remove the section first. A
  // failed ASSERT leaves just this helper, not the test.
  void Kirjoita(const char* osio, const std::vector<std::string>& arvot) {
    for (std::size_t i = 0; i < arvot.size(); ++i) {
      const std::string avain = "LIST_" + std::to_string(i + 1);
      ASSERT_TRUE(WritePrivateProfileString(osio, avain.c_str(), arvot[i].c_str(), ini_polku));
    }
  }
  // The default <ei> marks a key that is not there; an empty default would look the same as an
  // empty value.
  static std::string Arvo(const char* osio, int n) {
    char arvo[300];
    const std::string avain = "LIST_" + std::to_string(n);
    GetPrivateProfileString(osio, avain.c_str(), "<ei>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  // A copy of a list entry with the file name as a string, so that entries compare by the text of
  // the name. Kind -1 is an empty slot.
  struct Kohta {
    int laji;
    int sarja;
    std::uint32_t piste;
    std::string tiedosto;
    bool operator==(const Kohta&) const = default;
  };
  // Lets a failed comparison print the four fields instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& o, const Kohta& k) {
    return o << "{" << k.laji << ", " << k.sarja << ", " << k.piste << ", \"" << k.tiedosto << "\"}";
  }
  // No range check: i must lie within soittolista.
  static Kohta Lue(const Tulostaulu& t, int i) {
    const Listakohta& k = t.soittolista[i];
    return {k.laji, k.sarja, k.piste, k.tiedosto};
  }

  Tulostaulu video_ennen_{}, valo_ennen_{};
  int h21_ = 0, d21_ = 0, kierros_ = 0;
  std::string kuva_, teksti_;
};

TEST(Tulostaulu, AlkuarvotEiListaaLadattu) {
  const Tulostaulu t{};
  // Position -1 means that no list has been read; Lue_Playlist moves it to 0.
  EXPECT_EQ(t.soittolistan_kohta, -1);
  EXPECT_EQ(t.soittolistan_pituus, 0);
  EXPECT_EQ(t.valintalista[0], -1);
  EXPECT_EQ(t.ladattu_malli, 255);
  for (const Listakohta& k : t.soittolista) EXPECT_EQ(k.laji, -1);
  EXPECT_EQ(t.ikkuna, nullptr);
  EXPECT_EQ(t.fontti, nullptr);
}

TEST_F(Soittolistatesti, LuokkarivitJaTiedostot) {
  struct Tapaus {
    std::string arvo;
    Kohta odotettu;  // laji -9: the line is left out
  };
  // In a class entry the third field is the point shown: 4000 for the finish, otherwise the
  // split's number counted from one, so 500 m gives 1 and 2000 m gives 2. The start is a kind of
  // its own, 1, with point 0. The blank before 500 is part of the stored form, as the writing test
  // shows.
  const std::vector<Tapaus> tapaukset = {
      {"S=H21,Maali", {0, h21_, 4000, ""}},
      {"S=H21,M", {0, h21_, 4000, ""}},
      {"S=H21", {0, h21_, 4000, ""}},
      {"S=H21, 500 m", {0, h21_, 1, ""}},
      {"S=H21,2000 m", {0, h21_, 2, ""}},
      {"S=H21,1000 m", {0, h21_, 4000, ""}},  // no split point there: the finish
      {"S=H21,9000 m", {0, h21_, 4000, ""}},  // beyond every split point
      {"S=H21,Lähtö", {1, h21_, 0, ""}},
      {"S=D21,Maali", {0, d21_, 4000, ""}},
      {"S=D21, 500 m", {0, d21_, 4000, ""}},  // a class without split points
      {"S=K10,3000 m", {0, kierros_, 3, ""}},  // lap races count laps
      {"S=XYZ,Maali", {-9, 0, 0, ""}},        // unknown class
      {"B=" + kuva_, {11, 0, 0, kuva_}},
      {"T=" + teksti_, {22, 0, 0, teksti_}},
      {"B=" + Polku("puuttuu.bmp"), {-9, 0, 0, ""}},
      {"T=" + Polku("puuttuu.txt"), {-9, 0, 0, ""}},
      {"Q=H21", {-9, 0, 0, ""}},
  };
  std::vector<std::string> arvot;
  std::vector<Kohta> odotetut;
  for (const Tapaus& t : tapaukset) {
    arvot.push_back(t.arvo);
    // Expected entries are gathered without the dropped ones, so odotetut[i] belongs to slot i and
    // not to key i + 1.
    if (t.odotettu.laji != -9) odotetut.push_back(t.odotettu);
  }
  Kirjoita("PLAYLIST", arvot);
  // Seventeen lines less the four marked -9: the unknown class, the two missing files and the
  // unknown letter Q.
  ASSERT_EQ(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku), 13);
  // The lines left out close up.
  for (std::size_t i = 0; i < odotetut.size(); ++i) EXPECT_EQ(Lue(videotaulu, static_cast<int>(i)), odotetut[i]) << i;
  EXPECT_EQ(videotaulu.soittolista[13].laji, -1);
  EXPECT_EQ(videotaulu.soittolistan_kohta, 0);
  // The light board's list is its own section.
  EXPECT_EQ(Lue_Playlist(VALOTAULUN_LISTA, ini_polku), 0);
  EXPECT_EQ(valotaulu.soittolista[0].laji, -1);
}

TEST_F(Soittolistatesti, LyhytRiviPaattaaListan) {
  // A line with nothing after the equals sign ends the list, unlike a line with an unknown class,
  // which is skipped. S=D21 behind it is therefore not reached.
  Kirjoita("HTMLLIST", {"S=H21", "T=" + teksti_, "S=", "S=D21"});
  EXPECT_EQ(Lue_Playlist(VALOTAULUN_LISTA, ini_polku), 2);
  EXPECT_EQ(Lue(valotaulu, 1), (Kohta{22, 0, 0, teksti_}));
  EXPECT_EQ(valotaulu.soittolista[2].laji, -1);
}

TEST_F(Soittolistatesti, EnintaanNelikymmentayksiAvaintaLIST42EiLueta) {
  // One value more than the list has slots: there are 41, numbered 0 to 40.
  std::vector<std::string> arvot(42, "S=H21,Maali");
  Kirjoita("PLAYLIST", arvot);
  EXPECT_EQ(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku), 41);
  EXPECT_EQ(Lue(videotaulu, 40), (Kohta{0, h21_, 4000, ""}));
  // With the first line left out, a 42nd key would fill the last slot: it is not read.
  arvot[0] = "S=XYZ,Maali";
  // D21 stands in LIST_42 alone, so finding its index in any slot would show that the key was
  // read. LIST_2 to LIST_41 fill slots 0 to 39, and slot 40 stays empty.
  arvot[41] = "S=D21,Maali";
  Kirjoita("PLAYLIST", arvot);
  EXPECT_EQ(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku), 40);
  EXPECT_EQ(videotaulu.soittolista[40].laji, -1);
  for (const Listakohta& k : videotaulu.soittolista) EXPECT_NE(k.sarja, d21_);
}

TEST_F(Soittolistatesti, UusiLukuTyhjentaaVanhan) {
  Kirjoita("PLAYLIST", {"S=H21", "S=D21", "T=" + teksti_});
  videotaulu.soittolistan_pituus = static_cast<std::int16_t>(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku));
  ASSERT_EQ(videotaulu.soittolistan_pituus, 3);
  videotaulu.soittolistan_kohta = 2;
  // A null key removes the whole section. Without this LIST_2 and LIST_3 would still be there and
  // the second read would return three entries.
  WritePrivateProfileString("PLAYLIST", nullptr, nullptr, ini_polku);
  Kirjoita("PLAYLIST", {"S=D21,Lähtö"});
  EXPECT_EQ(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku), 1);
  EXPECT_EQ(videotaulu.soittolistan_kohta, 0);
  EXPECT_EQ(videotaulu.soittolistan_pituus, 0);  // the caller stores the count
  EXPECT_EQ(Lue(videotaulu, 0), (Kohta{1, d21_, 0, ""}));
  // Slots the new list does not reach must be emptied, names included, or the old D21 and text
  // entries would stay behind the new one.
  EXPECT_EQ(Lue(videotaulu, 1), (Kohta{-1, 0, 0, ""}));
  EXPECT_EQ(Lue(videotaulu, 2), (Kohta{-1, 0, 0, ""}));
}

TEST_F(Soittolistatesti, KirjoitusMuodotJaPaluuLuettaessa) {
  Listakohta* l = videotaulu.soittolista;
  l[0] = {LISTA_TILANNE, static_cast<std::int16_t>(h21_), 4000, ""};
  l[1] = {LISTA_TILANNE, static_cast<std::int16_t>(h21_), 1, ""};
  // A point above 4010 counts back from 4096, and the writer has to turn it into the same distance
  // text as the plain split number.
  l[2] = {LISTA_TILANNE, static_cast<std::int16_t>(h21_), 4094, ""};  // 4096 - 4094: split 2
  l[3] = {LISTA_LAHTO, static_cast<std::int16_t>(h21_), 0, ""};
  l[4] = {LISTA_KUVA, 0, 0, kuva_};
  l[5] = {LISTA_TEKSTI, 0, 0, teksti_};
  l[6] = {LISTA_TILANNE, static_cast<std::int16_t>(kierros_), 3, ""};
  EXPECT_EQ(Kirjoita_Playlist(VIDEOTAULUN_LISTA, ini_polku), 7);
  EXPECT_EQ(Arvo("PLAYLIST", 1), "S=H21,Maali");
  EXPECT_EQ(Arvo("PLAYLIST", 2), "S=H21, 500 m");
  EXPECT_EQ(Arvo("PLAYLIST", 3), "S=H21,2000 m");
  EXPECT_EQ(Arvo("PLAYLIST", 4), "S=H21,Lähtö");
  EXPECT_EQ(Arvo("PLAYLIST", 5), "B=" + kuva_);
  EXPECT_EQ(Arvo("PLAYLIST", 6), "T=" + teksti_);
  EXPECT_EQ(Arvo("PLAYLIST", 7), "S=K10,3000 m");
  EXPECT_EQ(Arvo("PLAYLIST", 8), "<ei>");

  const Tulostaulu kirjoitettu = videotaulu;
  // Starting from an empty board, what is found after the read can have come from the file alone.
  videotaulu = Tulostaulu{};
  EXPECT_EQ(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku), 7);
  for (int i = 0; i < 7; ++i) {
    Kohta odotettu = Lue(kirjoitettu, i);
    // The text form does not keep the counted-back number: 4094 was written as 2000 m and comes
    // back as 2. The finish, 4000, is below the limit and comes back unchanged.
    if (odotettu.piste > 4010) odotettu.piste = 4096 - odotettu.piste;
    EXPECT_EQ(Lue(videotaulu, i), odotettu) << i;
  }
}

TEST_F(Soittolistatesti, KolmenKirjoitusViidenJalkeenPoistaaVanhatAvaimet) {
  for (int i = 0; i < 5; ++i) videotaulu.soittolista[i] = {LISTA_LAHTO, static_cast<std::int16_t>(h21_), 0, ""};
  ASSERT_EQ(Kirjoita_Playlist(VIDEOTAULUN_LISTA, ini_polku), 5);
  ASSERT_EQ(Arvo("PLAYLIST", 5), "S=H21,Lähtö");
  // The end is exclusive: slots 3 and 4 are emptied and the first three stay.
  Tyhjenna_Playlist(VIDEOTAULUN_LISTA, 3, 5);
  // Writing the shorter list must also remove LIST_4 and LIST_5 left by the first write, or the
  // next read would bring the removed entries back.
  EXPECT_EQ(Kirjoita_Playlist(VIDEOTAULUN_LISTA, ini_polku), 3);
  EXPECT_EQ(Arvo("PLAYLIST", 3), "S=H21,Lähtö");
  EXPECT_EQ(Arvo("PLAYLIST", 4), "<ei>");
  EXPECT_EQ(Arvo("PLAYLIST", 5), "<ei>");
}

TEST_F(Soittolistatesti, PoistunuttaLuokkaaEiKirjoiteta) {
  videotaulu.soittolista[0] = {LISTA_TILANNE, static_cast<std::int16_t>(d21_), 4000, ""};
  videotaulu.soittolista[1] = {LISTA_LAHTO, static_cast<std::int16_t>(h21_), 0, ""};
  // Seqno 0 marks a class that is gone. The writer skips its entry and numbers the keys without a
  // gap, so the H21 entry from slot 1 becomes LIST_1.
  sarjat[d21_].Seqno = 0;  // the class was deleted after it was put on the list
  EXPECT_EQ(Kirjoita_Playlist(VALOTAULUN_LISTA, ini_polku), 0);  // the light board's list is empty
  EXPECT_EQ(Kirjoita_Playlist(VIDEOTAULUN_LISTA, ini_polku), 1);
  EXPECT_EQ(Arvo("PLAYLIST", 1), "S=H21,Lähtö");
  EXPECT_EQ(Arvo("PLAYLIST", 2), "<ei>");
}

TEST_F(Soittolistatesti, TyhjennysRajoineen) {
  for (int i = 0; i < 4; ++i) videotaulu.soittolista[i] = {LISTA_KUVA, 0, 0, kuva_};
  struct Tapaus {
    int mista, mihin, tulos;
  };
  // The range is half open and cut to the list: -5..1 becomes 0..1 and 40..99 becomes 40..41, one
  // slot each. Equal or reversed bounds clear nothing. The result counts slots passed, not entries
  // in use, since slot 40 was empty already.
  for (const Tapaus& t : {Tapaus{3, 3, 0}, Tapaus{4, 2, 0}, Tapaus{2, 4, 2}, Tapaus{-5, 1, 1}, Tapaus{40, 99, 1}}) {
    EXPECT_EQ(Tyhjenna_Playlist(VIDEOTAULUN_LISTA, t.mista, t.mihin), t.tulos) << t.mista << ".." << t.mihin;
  }
  EXPECT_EQ(Lue(videotaulu, 0), (Kohta{-1, 0, 0, ""}));
  // Slot 1 lies outside every range tried above, so it is the one picture left.
  EXPECT_EQ(Lue(videotaulu, 1), (Kohta{11, 0, 0, kuva_}));
  EXPECT_EQ(Lue(videotaulu, 2), (Kohta{-1, 0, 0, ""}));
  EXPECT_EQ(Lue(videotaulu, 3), (Kohta{-1, 0, 0, ""}));
  // A single entry lets go of its name too.
  EXPECT_EQ(Tyhjenna_Playlist(VIDEOTAULUN_LISTA, 1, 2), 1);
  EXPECT_EQ(Lue(videotaulu, 1), (Kohta{-1, 0, 0, ""}));
}

TEST_F(Soittolistatesti, LopetusTyhjentaaMolemmatListat) {
  Kirjoita("PLAYLIST", {"S=H21", "B=" + kuva_});
  Kirjoita("HTMLLIST", {"T=" + teksti_});
  videotaulu.soittolistan_pituus = static_cast<std::int16_t>(Lue_Playlist(VIDEOTAULUN_LISTA, ini_polku));
  valotaulu.soittolistan_pituus = static_cast<std::int16_t>(Lue_Playlist(VALOTAULUN_LISTA, ini_polku));
  ASSERT_EQ(videotaulu.soittolistan_pituus, 2);
  ASSERT_EQ(valotaulu.soittolistan_pituus, 1);
  // Empties the lists in memory alone; the settings file is not written.
  Tyhjenna_Soittolistat();
  for (const Tulostaulu* t : {&videotaulu, &valotaulu})
    for (int i = 0; i < SOITTOLISTAN_KOKO; ++i) EXPECT_EQ(Lue(*t, i), (Kohta{-1, 0, 0, ""})) << i;
  // The stored lists stay for the next start.
  EXPECT_EQ(Arvo("PLAYLIST", 2), "B=" + kuva_);
  EXPECT_EQ(Arvo("HTMLLIST", 1), "T=" + teksti_);
}

}  // namespace
