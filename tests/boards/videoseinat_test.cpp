// The video-wall model: walls, frames and boxes, and the wall definitions file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "boards/videoseinat.h"
#include "frame/asetukset.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "support/testikansio.h"

namespace {

// Drives the video-wall model through its global tables: walls in videoseinat, frames in kehykset
// and boxes in boxit, chained by index with -1 as the end. A typical test writes an ini text into
// the test folder, reads it with Lue_Videoseina, checks the resulting lists, then may write the
// wall with Kirjoita_Videoseina and read it again. Others build frames and boxes by hand with
// Uusi_Kehys and Uusi_Boxi to check linking, sizes and table limits. The tables outlive a test, so
// the fixture runs Alusta_Videoseinat before each one and Vapauta_Videoseinat after it.
class Videoseinatesti : public Testikansio {
 protected:
  // The walls are zeroed before Alusta_Videoseinat, not after: the initialisation sets
  // ensimmainen_kehys to -1, and a later memset would turn that into 0, which is a valid frame
  // index.
  void SetUp() override {
    Testikansio::SetUp();
    std::memset(videoseinat, 0, sizeof videoseinat);
    // Seurantatarkkuus is a program-wide setting that some tests overwrite, so its value is kept
    // here and put back in TearDown.
    seurantatarkkuus_ennen_ = Seurantatarkkuus;
    ASSERT_EQ(Alusta_Videoseinat(), 0);
    polku_ = Polku("grafiikat.ini");
  }
  // Undoes SetUp in reverse: the model is freed first, while the walls still hold their list
  // heads, then the walls are zeroed, and the base class comes last.
  void TearDown() override {
    Vapauta_Videoseinat();
    std::memset(videoseinat, 0, sizeof videoseinat);
    Seurantatarkkuus = seurantatarkkuus_ennen_;
    Testikansio::TearDown();
  }
  void Tiedosto(const std::string& teksti) { Tiedosto(polku_, teksti); }
  static void Tiedosto(const std::string& polku, const std::string& teksti) {
    // Binary mode keeps the bytes and line ends as given, and trunc drops what an earlier call
    // wrote. The stream is a temporary, so it is closed at the end of this statement and the
    // reader finds the full text.
    std::ofstream(polku, std::ios::binary | std::ios::trunc) << teksti;
  }
  // A frame of wall 0 read from the section "K" of the file text.
  int Lue_Yksi_Kehys(const std::string& osio_teksti) {
    // The section text must end each of its lines itself. It needs a Nimi line of at least three
    // characters, or the frame is listed without its fields being read.
    Tiedosto("[wall_1]\nNimi=Seina\nframe_1=K\n\n[K]\n" + osio_teksti);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns int.
    EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
    return videoseinat[0].ensimmainen_kehys;
  }
  // Boxes of the frame in list order.
  static std::vector<const Boxi*> Boksit(int k) {
    std::vector<const Boxi*> tulos;
    // Follows seuraava, so the order is that of the list and not of the slots; the two differ once
    // a freed slot is taken again. The pointers are borrowed from boxit and must be used before
    // the wall is read again or freed.
    for (int b = kehykset[k]->ensimmainen_boksi; b >= 0; b = boxit[b]->seuraava) tulos.push_back(boxit[b]);
    return tulos;
  }
  std::string polku_;
  char seurantatarkkuus_ennen_ = '>';
};

// The table has no stored length: an entry whose koodi is 0 ends it. Codes run from 1 without
// gaps, so the entry for code n is at index n - 1.
TEST_F(Videoseinatesti, AlgoritmitaulukossaOnKahdeksanNimettyaTehtavaa) {
  const char* odotetut[] = {"Lähtijän seuranta", "Urheilijan esittely", "Lähestyvän odotus", "Lopputulokset",
                            "Sarjan lähtijät",   "Paikan tapahtumat",   "Kaikki tapahtumat", "Ammunnan seuranta"};
  int i = 0;
  for (; seinaalgoritmit[i].koodi != 0; ++i) {
    // Must be fatal and come before the comparisons: a ninth entry would otherwise index past the
    // end of odotetut.
    ASSERT_LT(i, 8);
    EXPECT_EQ(seinaalgoritmit[i].koodi, i + 1);
    EXPECT_STREQ(seinaalgoritmit[i].teksti, odotetut[i]);
  }
  // Catches a table that ends too early, which the loop alone would pass.
  EXPECT_EQ(i, 8);
}

TEST_F(Videoseinatesti, AlustusAntaaTyhjatMallitJaTyhjatTaulut) {
  ASSERT_NE(boximalli, nullptr);
  ASSERT_NE(kehysmalli, nullptr);
  const Boxi tyhja_boksi{};
  const Kehys tyhja_kehys{};
  // memcmp covers the whole struct, so a field added later must also start as zero in the model
  // for this to hold.
  EXPECT_EQ(std::memcmp(boximalli, &tyhja_boksi, sizeof tyhja_boksi), 0);
  EXPECT_EQ(std::memcmp(kehysmalli, &tyhja_kehys, sizeof tyhja_kehys), 0);
  EXPECT_EQ(kehyksia, 0);
  EXPECT_EQ(bokseja, 0);
  EXPECT_EQ(muokattava_seina, -1);
  // An empty list is -1 because 0 is the index of the first frame.
  for (const Videoseina& s : videoseinat) EXPECT_EQ(s.ensimmainen_kehys, -1);
}

// Wall index 1 is section wall_2, and section and key names match in either case. Frames are taken
// from frame_1 upwards until a number is missing: without frame_3, frame_4 is never reached, so
// the result is 2.
TEST_F(Videoseinatesti, SeinaJaSenKehyksetLuetaanNumeroituina) {
  Tiedosto(
      "[WALL_2]\n"
      "NIMI=Maalisuora\n"
      "Algoritmi=4\nParametri=7\nTimer=15\nLeft=100\nTop=50\nWidth=10\nHeight=10\n"
      "frame_1=Otsikko\n"
      "Frame_2=Lista\n"
      "frame_4=Ylimaarainen\n"
      "\n[otsikko]\nNimi=Otsikkorivi\nBox_1=199; 0; 0; M; 300; 40; 0; 0xFFFFFF; 0; //Tulokset\n"
      "\n[Lista]\nNimi=Tulosrivit\nLeft=0\nTop=40\nToistot=5\nRivivali=2\nBox_1=110; 0; 0; R; 40; 20;\n"
      "box_2=99; 40; 0; L; 200; 20;\n"
      "\n[Ylimaarainen]\nNimi=Ei luettava\n");
  EXPECT_EQ(Lue_Videoseina(1, polku_.c_str()), 2);
  const Videoseina& s = videoseinat[1];
  EXPECT_STREQ(s.Nimi, "Maalisuora");
  EXPECT_EQ(s.Algoritmi, 4);
  EXPECT_EQ(s.Parametri, 7);
  // The file has no Paikka line, so this is the default.
  EXPECT_EQ(s.Paikka, 4000);
  EXPECT_EQ(s.Timer, 15);
  EXPECT_EQ(kehyksia, 2);
  const int eka = s.ensimmainen_kehys;
  ASSERT_GE(eka, 0);
  // The list order follows the frame numbers in the file, with -1 after the last one.
  const int toka = kehykset[eka]->seuraava;
  ASSERT_GE(toka, 0);
  EXPECT_EQ(kehykset[toka]->seuraava, -1);
  EXPECT_EQ(kehykset[eka]->numero, 1);
  EXPECT_EQ(kehykset[toka]->numero, 2);
  EXPECT_STREQ(kehykset[eka]->osio, "Otsikko");
  EXPECT_STREQ(kehykset[toka]->osio, "Lista");
  EXPECT_EQ(kehykset[eka]->seina, 1);
  ASSERT_EQ(Boksit(eka).size(), 1u);
  EXPECT_STREQ(Boksit(eka)[0]->oma_teksti, "Tulokset");
  ASSERT_EQ(Boksit(toka).size(), 2u);
  // The second box of Lista has x 40 and width 200, so its right edge is 240.
  EXPECT_EQ(Boksit(toka)[1]->kentta, 99);
  // Boxes 0..240 wide, row 20 high repeated 5 times with gap 2: 20 + 4 * 22 = 108.
  EXPECT_EQ(Kehyksen_Korkeus(toka, nullptr), 108);
  // Widest: 0 + 300; lowest: 40 + 108; smallest box x and y 0.
  EXPECT_EQ(s.vasen, 100);
  // The position comes from the file but Width=10 and Height=10 do not survive: the wall is fitted
  // to its frames. Right is 100 + 300 = 400 and bottom is 50 + 40 + 108 = 198.
  EXPECT_EQ(s.yla, 50);
  EXPECT_EQ(s.oikea, 400);
  EXPECT_EQ(s.ala, 198);
  // Lista repeats 5 times and Otsikko has the default of 1; the wall shows the larger.
  EXPECT_EQ(s.rivit, 5);
}

// A wall exists only if its section has a Nimi. Wall 0 has other keys but no name, and wall 5 has
// no section; both give 0 rather than an error and take no frame slots.
TEST_F(Videoseinatesti, SeinaIlmanNimeaEiOleOlemassa) {
  Tiedosto("[wall_1]\nAlgoritmi=3\nframe_1=K\n\n[K]\nNimi=Kehys\n");
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 0);
  EXPECT_EQ(Lue_Videoseina(5, polku_.c_str()), 0);
  EXPECT_EQ(kehyksia, 0);
  EXPECT_EQ(videoseinat[0].ensimmainen_kehys, -1);
}

// Over-long names are cut, not refused: the wall name to 30 characters, the frame's section name
// to 15, the frame name to 31 and the font name to 30. The remaining values are the defaults of a
// wall that gives nothing but its name.
TEST_F(Videoseinatesti, OletusarvotJaTekstienKatkaisu) {
  Tiedosto(
      "[wall_1]\nNimi=1234567890123456789012345678901234567890\n"
      "frame_1=KehysjonkaNimiOnPitka\n"
      "\n[KehysjonkaNimiO]\nNimi=abcdefghijklmnopqrstuvwxyz0123456789\n"
      "Font=Aaaaaaaaaabbbbbbbbbbccccccccccdddd\n");
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
  const Videoseina& s = videoseinat[0];
  EXPECT_STREQ(s.Nimi, "123456789012345678901234567890");
  EXPECT_EQ(s.Algoritmi, 0);
  EXPECT_EQ(s.Parametri, 0);
  EXPECT_EQ(s.Paikka, 4000);
  EXPECT_EQ(s.Timer, 30);
  const Kehys* k = kehykset[s.ensimmainen_kehys];
  // The cut happens before the section is looked up: the file's section carries the 15-character
  // name, and the frame's fields are found there.
  EXPECT_STREQ(k->osio, "KehysjonkaNimiO");
  EXPECT_STREQ(k->Nimi, "abcdefghijklmnopqrstuvwxyz01234");
  EXPECT_STREQ(k->Font, "Aaaaaaaaaabbbbbbbbbbcccccccccc");
  EXPECT_EQ(std::strlen(k->Font), 30u);
}

// With no Box_1 line and no Graffa line in the file, the frame gets one built-in box: field 99 at
// 0, 0, 96 wide and 100 high.
TEST_F(Videoseinatesti, KehysIlmanRiviaSaaGraffanBoksin) {
  const int k = Lue_Yksi_Kehys("Nimi=Nimikyltti\n");
  ASSERT_GE(k, 0);
  const Kehys* f = kehykset[k];
  EXPECT_STREQ(f->Font, "Courier New");
  EXPECT_EQ(f->Merkki, 20);
  EXPECT_EQ(f->Toistot, 1);
  EXPECT_EQ(f->Rivivali, 3);
  const auto b = Boksit(k);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->kentta, 99);
  EXPECT_EQ(b[0]->x, 0);
  EXPECT_EQ(b[0]->y, 0);
  EXPECT_EQ(b[0]->oikea, 96);
  EXPECT_EQ(b[0]->ala, 100);
  // 'T' is no alignment letter: the fitting aligns it left.
  EXPECT_EQ(b[0]->tasaus, 'T');
  EXPECT_EQ(b[0]->tausta, 0u);
  // The frame takes the size of its box.
  EXPECT_EQ(f->oikea - f->vasen, 96);
  EXPECT_EQ(f->ala - f->yla, 100);
}

// A Graffa line in section Oletus replaces the built-in default box. It has the same layout as a
// box line: 5 + 50 gives the right edge 55 and 6 + 20 the bottom edge 26.
TEST_F(Videoseinatesti, GraffaTiedostostaKorvaaOletuksen) {
  Tiedosto(
      "[Oletus]\nGraffa=102; 5; 6; R; 50; 20; 0x112233; 0x445566;\n"
      "[wall_1]\nNimi=Seina\nframe_1=K\n\n[K]\nNimi=Kehys\nBox_1=abc\nBox_2=99; 0; 0;\n");
  ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
  const int k = videoseinat[0].ensimmainen_kehys;
  const auto b = Boksit(k);
  // The short first line gives way to Graffa; the list still goes on.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]->kentta, 102);
  EXPECT_EQ(b[0]->tasaus, 'R');
  EXPECT_EQ(b[0]->oikea, 55);
  EXPECT_EQ(b[0]->ala, 26);
  EXPECT_EQ(b[0]->tausta, 0x112233u);
  EXPECT_EQ(b[0]->teksti, 0x445566u);
  EXPECT_EQ(b[1]->kentta, 99);
}

// One box line as it stands in the file, with the box it must produce.
struct Boksirivi {
  const char* rivi;
  // The last two are edges, not sizes: the file gives width and height, and the box stores x +
  // width and y + height.
  int kentta, x, y, oikea, ala;
  char tasaus;
  // Both are colours; the text of the box is in oma_teksti.
  unsigned tausta, teksti;
  unsigned optiot;
  // A null pointer means that the box must hold no text, even if the line has one.
  const char* oma_teksti;
};

// Fields are read from the left and the first empty one ends the reading, leaving defaults for the
// rest: alignment L, width 200, height 40, colours and options 0. So 102; 40; 0 gives the right
// edge 40 + 200 = 240 and the bottom 0 + 40 = 40.
TEST_F(Videoseinatesti, BoksirivinKentatLuetaanNiinPitkalleKuinNeRiittavat) {
  // Semicolon, tab, and comma with a blank all separate fields. A number stops at the first
  // character that does not fit, so 1x is 1 and 3,4 is 3. Colours are hexadecimal with or without
  // 0x and keep their low 24 bits: 0x1000000 becomes 0. Text after // is kept only for field 199
  // and is found even when the fields before it are missing.
  const Boksirivi tapaukset[] = {
      {"102; 40; 0", 102, 40, 0, 240, 40, 'L', 0, 0, 0, nullptr},
      {"102; 40; 0; ; 120; 30; 0xFF0000; 0x00FF00;", 102, 40, 0, 240, 40, 'L', 0, 0, 0, nullptr},
      {"102; 40; 0; M; ; 30; 0xFF0000;", 102, 40, 0, 240, 40, 'M', 0, 0, 0, nullptr},
      {"199; 10; 5; M; 120; 30; 0x0000FF; 0xFFFFFF; 0; \t //Tervetuloa kisoihin", 199, 10, 5, 130, 35, 'M',
       0x0000FF, 0xFFFFFF, 0, "Tervetuloa kisoihin"},
      {"199; 10; 5 //Vain teksti", 199, 10, 5, 210, 45, 'L', 0, 0, 0, "Vain teksti"},
      {"99; 3; 4; K; 60; 20; 0x00ff00; 0xABCDEF; 0; //Kilpailijan nimi", 99, 3, 4, 63, 24, 'K', 0x00FF00,
       0xABCDEF, 0, nullptr},
      {"105\t3\t4\tR\t60\t20\t123456\t654321", 105, 3, 4, 63, 24, 'R', 0x123456, 0x654321, 0, nullptr},
      {"105, 3, 4, O, 60, 20", 105, 3, 4, 63, 24, 'O', 0, 0, 0, nullptr},
      {"  105;   -3;  +4;   L;  10; 10", 105, -3, 4, 7, 14, 'L', 0, 0, 0, nullptr},
      {"204; 0; 0; L; 10; 10; 0; 0; 1", 204, 0, 0, 10, 10, 'L', 0, 0, BOKSI_OHITUSHETKI, nullptr},
      {"204; 0; 0; L; 10; 10; 0; 0; 2", 204, 0, 0, 10, 10, 'L', 0, 0, BOKSI_ETAPIN_AIKANA, nullptr},
      {"204; 0; 0; L; 10; 10; 0; 0; 4", 204, 0, 0, 10, 10, 'L', 0, 0, BOKSI_SIJA, nullptr},
      {"204; 0; 0; L; 10; 10; 0; 0; 8", 204, 0, 0, 10, 10, 'L', 0, 0, BOKSI_ERO, nullptr},
      {"204; 0; 0; L; 10; 10; 0; 0; 15", 204, 0, 0, 10, 10, 'L', 0, 0, 15, nullptr},
      {"204; 0; 0; L; 10; 10; 0x1000000; 0xFFFFFFFF", 204, 0, 0, 10, 10, 'L', 0, 0xFFFFFF, 0, nullptr},
      {"110; 1x; 2y; R", 110, 1, 2, 201, 42, 'R', 0, 0, 0, nullptr},
      // A comma without a blank after it is no separator.
      {"105; 3,4; 5", 105, 3, 5, 203, 45, 'L', 0, 0, 0, nullptr},
      // Fields past the options are not read.
      {"105;3;4;R;60;20;0x0000FF;0x00FF00;4;9;9;9;9;9;9", 105, 3, 4, 63, 24, 'R', 0x0000FF, 0x00FF00, BOKSI_SIJA,
       nullptr},
  };
  for (const Boksirivi& t : tapaukset) {
    SCOPED_TRACE(t.rivi);
    // Each line starts from empty tables, so a box left by the line before cannot be mistaken for
    // its result.
    Vapauta_Videoseinat();
    ASSERT_EQ(Alusta_Videoseinat(), 0);
    const int k = Lue_Yksi_Kehys(std::string("Nimi=Kehys\nBox_1=") + t.rivi + "\n");
    const auto b = Boksit(k);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->kentta, t.kentta);
    EXPECT_EQ(b[0]->x, t.x);
    EXPECT_EQ(b[0]->y, t.y);
    EXPECT_EQ(b[0]->oikea, t.oikea);
    EXPECT_EQ(b[0]->ala, t.ala);
    EXPECT_EQ(b[0]->tasaus, t.tasaus);
    EXPECT_EQ(b[0]->tausta, t.tausta);
    EXPECT_EQ(b[0]->teksti, t.teksti);
    EXPECT_EQ(b[0]->optiot, t.optiot);
    if (t.oma_teksti) {
      EXPECT_STREQ(b[0]->oma_teksti, t.oma_teksti);
    } else {
      // Separate branch because EXPECT_STREQ is for comparing strings; here the pointer itself
      // must be null.
      EXPECT_EQ(b[0]->oma_teksti, nullptr);
    }
    // The box knows its owner by frame index, which is also what marks its slot as taken.
    EXPECT_EQ(b[0]->kehys, k);
  }
}

// A line lacking one of its first three numbers is skipped and the reading goes on: Box_1 has no y
// and Box_2 no field number. A field number of 0 ends the list, so Box_5 is not reached although
// it is valid.
TEST_F(Videoseinatesti, LyhytRiviOhitetaanJaNollakenttaPaattaaListan) {
  const int k = Lue_Yksi_Kehys(
      "Nimi=Kehys\nBox_1=5; 1;;;\nBox_2=;10;20;L;30\nBox_3=101; 1; 2\nBox_4=0; 1; 2\nBox_5=99; 0; 0\n");
  const auto b = Boksit(k);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->kentta, 101);
  // The result is the number of the line where reading stopped, Box_4, and not the number of
  // boxes, which is 1.
  EXPECT_EQ(Lue_Kehys(0, k, polku_.c_str()), 4);
  // Read again, the frame's earlier boxes are given up.
  EXPECT_EQ(Boksit(k).size(), 1u);
  // The slot of the box given up was taken again, so the table did not grow.
  EXPECT_EQ(bokseja, 1);
}

// A frame name needs three characters. Frame A, named ab, keeps its place in the wall and is
// counted, but none of its fields are read: Merkki stays 0 and it does not even get the default
// box.
TEST_F(Videoseinatesti, LyhytKehyksenNimiJattaaKehyksenLuetuksi) {
  Tiedosto("[wall_1]\nNimi=Seina\nframe_1=A\nframe_2=B\n\n[A]\nNimi=ab\nMerkki=50\n\n[B]\nNimi=abc\n");
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 2);
  const int a = videoseinat[0].ensimmainen_kehys;
  EXPECT_EQ(Lue_Kehys(0, a, polku_.c_str()), -1);
  EXPECT_EQ(kehykset[a]->Merkki, 0);
  EXPECT_EQ(kehykset[a]->ensimmainen_boksi, -1);
  EXPECT_EQ(Lue_Kehys(0, kehykset[a]->seuraava, polku_.c_str()), 2);
  // An index outside the frames in use gives -1, as does a negative one on the next line.
  EXPECT_EQ(Lue_Kehys(0, 57, polku_.c_str()), -1);
  EXPECT_EQ(Lue_Kehys(0, -1, polku_.c_str()), -1);
}

// Precision 1, 10, 100 and 1000 are stored as the characters =, >, ? and @. Any other value tried
// here, 0 or 5, takes the current Seurantatarkkuus instead.
TEST_F(Videoseinatesti, TarkkuusLuetaanJaKirjoitetaanTakaisin) {
  struct Tapaus {
    const char* arvo;
    char seuranta;
    // When the frame took its value from Seurantatarkkuus, the written file holds that value as a
    // number: 0 read with ? in force is written as 100, and the frame no longer follows the
    // setting after that.
    char odotettu;
    const char* kirjoitettu;
  } tapaukset[] = {
      {"1", '>', '=', "1"},      {"10", '?', '>', "10"}, {"100", '>', '?', "100"}, {"1000", '>', '@', "1000"},
      {"0", '?', '?', "100"},    {"0", '@', '@', "1000"}, {"5", '=', '=', "1"},     {"0", ':', ':', "1000"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.arvo) + " " + t.seuranta);
    Vapauta_Videoseinat();
    ASSERT_EQ(Alusta_Videoseinat(), 0);
    // Must be set before the reading, since the setting is copied into the frame at that point.
    Seurantatarkkuus = t.seuranta;
    const int k = Lue_Yksi_Kehys(std::string("Nimi=Kehys\nPrecision=") + t.arvo + "\n");
    EXPECT_EQ(kehykset[k]->tarkkuus, static_cast<std::uint8_t>(t.odotettu));
    // Written under another section name, so the Precision line that was read cannot pass for the
    // one written.
    ASSERT_EQ(Kirjoita_Kehys(0, k, polku_.c_str(), "Ulos"), 1);
    char luettu[16];
    GetPrivateProfileString("Ulos", "Precision", "", luettu, sizeof luettu, polku_.c_str());
    EXPECT_STREQ(luettu, t.kirjoitettu);
  }
}

// Flags is a string of binary digits with the highest bit first, and only the first five count:
// 10001000 is 128 + 8 = 136, and 11111111 is 128 + 64 + 32 + 16 + 8 = 248, written back as
// 11111000. The very short strings give 0 even when they contain a 1.
TEST_F(Videoseinatesti, LiputBoldJaKehyksenMitat) {
  struct Tapaus {
    const char* liput;
    unsigned arvo;
    const char* kirjoitettu;
  } tapaukset[] = {
      {"10001000", 136, "10001000"}, {"11111111", 248, "11111000"}, {"01000000", 64, "01000000"},
      {"0", 0, "00000000"},          {"1", 0, "00000000"},          {"001", 0, "00000000"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.liput);
    Vapauta_Videoseinat();
    ASSERT_EQ(Alusta_Videoseinat(), 0);
    const int k = Lue_Yksi_Kehys(std::string("Nimi=Kehys\nBold=700\nFlags=") + t.liput + "\n");
    EXPECT_EQ(kehykset[k]->Flags, t.arvo);
    // A font weight such as 700 is stored in hundreds, as 7; a small number such as 6 is kept as
    // it is.
    EXPECT_EQ(kehykset[k]->Bold, 7);
    // The wall collects the two highest flag bits of its frames, here of its only one. The other
    // frame flags must not leak into these wall bits.
    EXPECT_EQ(videoseinat[0].liput & (SEINA_AIKAKEHYS | SEINA_KAANTYVA), t.arvo & 0xC0u);
    ASSERT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 1);
    char luettu[16];
    GetPrivateProfileString("K", "Flags", "", luettu, sizeof luettu, polku_.c_str());
    EXPECT_STREQ(luettu, t.kirjoitettu);
  }
  Vapauta_Videoseinat();
  ASSERT_EQ(Alusta_Videoseinat(), 0);
  // The stored form must read back unchanged, or a weight would shrink each time the file is saved
  // and read.
  EXPECT_EQ(kehykset[Lue_Yksi_Kehys("Nimi=Kehys\nBold=6\n")]->Bold, 6);
}

// The boxes reach from x 5 to 45 + 100 = 145 and from y 0 to 10 + 20 = 30. Three rows with a gap
// of 4 make 30 + 2 * 34 = 98.
TEST_F(Videoseinatesti, ToistuvanKehyksenKokonaiskorkeus) {
  const int k = Lue_Yksi_Kehys(
      "Nimi=Lista\nToistot=3\nRivivali=4\nLeft=7\nTop=9\nBox_1=110; 5; 0; R; 40; 20\nBox_2=99; 45; 10; L; 100; 20\n");
  RECT alue{};
  EXPECT_EQ(Kehyksen_Korkeus(k, &alue), 98);
  // The extent covers a single row and is relative to the frame: Left=7 and Top=9 are not in it.
  EXPECT_EQ(alue.left, 5);
  EXPECT_EQ(alue.top, 0);
  EXPECT_EQ(alue.right, 145);
  EXPECT_EQ(alue.bottom, 30);
  // One row: the boxes' width plus the row gap of a repeated frame, their height.
  EXPECT_EQ(kehykset[k]->vasen, 7);
  EXPECT_EQ(kehykset[k]->oikea, 7 + 140 + 4);
  EXPECT_EQ(kehykset[k]->yla, 9);
  // Only one row counts here, so code that needs the full height of a repeated frame must ask
  // Kehyksen_Korkeus and not subtract yla from ala.
  EXPECT_EQ(kehykset[k]->ala, 9 + 30);
  // No boxes: no height and an empty extent.
  const int tyhja = Uusi_Kehys(0, -1);
  ASSERT_GE(tyhja, 0);
  // Filled with other numbers first, so the zeros below prove that the call wrote them.
  alue = RECT{1, 2, 3, 4};
  EXPECT_EQ(Kehyksen_Korkeus(tyhja, &alue), 0);
  EXPECT_EQ(alue.left, 0);
  EXPECT_EQ(alue.bottom, 0);
  // A frame that does not exist has no height, and the extent may be left out.
  EXPECT_EQ(Kehyksen_Korkeus(-1, nullptr), 0);
}

// The fit keeps the wall's top left corner and moves only the right and bottom edges. The old
// edges of 1000 are far too large, which shows that the wall also shrinks.
TEST_F(Videoseinatesti, SeinanKokoSovitetaanKehyksiin) {
  Videoseina& s = videoseinat[2];
  s.vasen = 3;
  s.yla = 7;
  s.oikea = 1000;
  s.ala = 1000;
  const int a = Uusi_Kehys(2, -1);
  const int b = Uusi_Kehys(2, -1);
  ASSERT_GE(b, 0);
  kehykset[a]->vasen = 10;
  kehykset[a]->yla = 20;
  kehykset[a]->Toistot = 3;
  kehykset[a]->Rivivali = 4;
  kehykset[b]->vasen = 0;
  kehykset[b]->yla = 200;
  kehykset[b]->Toistot = 1;
  struct {
    int kehys, x, y, oikea, ala;
  } laatikot[] = {{a, 5, 0, 60, 30}, {a, 60, 0, 105, 30}, {b, 2, 10, 50, 50}};
  for (const auto& l : laatikot) {
    // The boxes go into the list of their own frame, and their coordinates are relative to that
    // frame.
    const int i = Uusi_Boxi(l.kehys);
    ASSERT_GE(i, 0);
    boxit[i]->x = l.x;
    boxit[i]->y = l.y;
    boxit[i]->oikea = l.oikea;
    boxit[i]->ala = l.ala;
  }
  // Frame a: 30 + 2 * 34 = 98 high from 20; frame b: 40 high from 200.
  EXPECT_EQ(Laske_Seinan_Koko(2), 3);
  EXPECT_EQ(s.vasen, 3);
  EXPECT_EQ(s.yla, 7);
  // Frame a reaches furthest right, 10 + 105 = 115. The smallest box x in the wall, 2 in frame b,
  // is taken off without adding its frame's position, so the width is 113 and the edge is 116.
  EXPECT_EQ(s.oikea, 3 + (10 + 105 - 2));
  // Frame b reaches lowest, 200 + 40 = 240, and the smallest box y is 0, so the edge is 247.
  EXPECT_EQ(s.ala, 7 + (200 + 40 - 0));
  // A wall without frames keeps its size.
  videoseinat[3].oikea = 77;
  videoseinat[3].ala = 66;
  EXPECT_EQ(Laske_Seinan_Koko(3), 0);
  EXPECT_EQ(videoseinat[3].oikea, 77);
  EXPECT_EQ(videoseinat[3].ala, 66);
  // Index 8 is just past the last wall.
  EXPECT_EQ(Laske_Seinan_Koko(8), 0);
}

// A copied frame takes the settings of its source but not what belongs to the source alone: font
// handle, boxes, place in the list and number.
TEST_F(Videoseinatesti, UusiKehysKopioiLahteenJaLiittyySeinanLoppuun) {
  const int a = Uusi_Kehys(4, -1);
  ASSERT_EQ(a, 0);
  std::strcpy(kehykset[a]->Nimi, "Alkuperainen");
  std::strcpy(kehykset[a]->Font, "Arial");
  kehykset[a]->Merkki = 33;
  kehykset[a]->Flags = 136;
  kehykset[a]->fontti = CreateFont(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  ASSERT_GE(Uusi_Boxi(a), 0);
  const int b = Uusi_Kehys(4, a);
  ASSERT_EQ(b, 1);
  EXPECT_STREQ(kehykset[b]->Nimi, "Alkuperainen");
  EXPECT_STREQ(kehykset[b]->Font, "Arial");
  EXPECT_EQ(kehykset[b]->Merkki, 33);
  EXPECT_EQ(kehykset[b]->Flags, 136);
  // Were the handle shared, each frame would give up the same font, and the first release would
  // leave the other with a dead handle.
  EXPECT_EQ(kehykset[b]->fontti, nullptr);
  EXPECT_EQ(kehykset[b]->ensimmainen_boksi, -1);
  EXPECT_EQ(kehykset[b]->seuraava, -1);
  EXPECT_EQ(kehykset[b]->seina, 4);
  // The number is the frame's place in its wall counted from 1, while its index in the table is 1
  // counted from 0.
  EXPECT_EQ(kehykset[b]->numero, 2);
  EXPECT_EQ(kehykset[a]->seuraava, b);
  EXPECT_EQ(videoseinat[4].ensimmainen_kehys, a);
  // Walls and frames outside their ranges give -1. The index kehyksia is the first one not in use,
  // so it is refused for a box.
  EXPECT_EQ(Uusi_Kehys(-1, -1), -1);
  EXPECT_EQ(Uusi_Kehys(VIDEOSEINIA, -1), -1);
  EXPECT_EQ(Uusi_Boxi(-1), -1);
  EXPECT_EQ(Uusi_Boxi(kehyksia), -1);
}

// A new box is a copy of boximalli, apart from its links. The model is given a false owner 77 and
// next box 5 to show that both are replaced.
TEST_F(Videoseinatesti, UusiBoksiTehdaanMallistaJaVapaaPaikkaKaytetaanEnsin) {
  const int k = Uusi_Kehys(0, -1);
  boximalli->kentta = 105;
  boximalli->tasaus = 'R';
  boximalli->tausta = 0x123456;
  boximalli->kehys = 77;
  boximalli->seuraava = 5;
  const int a = Uusi_Boxi(k);
  const int b = Uusi_Boxi(k);
  const int c = Uusi_Boxi(k);
  ASSERT_EQ(c, 2);
  EXPECT_EQ(boxit[b]->kentta, 105);
  EXPECT_EQ(boxit[b]->tasaus, 'R');
  EXPECT_EQ(boxit[b]->tausta, 0x123456u);
  EXPECT_EQ(boxit[b]->kehys, k);
  EXPECT_EQ(boxit[c]->seuraava, -1);
  EXPECT_EQ(kehykset[k]->ensimmainen_boksi, a);
  EXPECT_EQ(boxit[a]->seuraava, b);
  EXPECT_EQ(boxit[b]->seuraava, c);
  // A deleted box (owning frame -1) is the slot the next box takes.
  boxit[a]->seuraava = -1;
  // Unlinks box a by hand: the list now starts at b. This has to be done before the slot is taken
  // again, or the list would run into the same box twice.
  kehykset[k]->ensimmainen_boksi = static_cast<std::int16_t>(b);
  boxit[a]->kehys = -1;
  EXPECT_EQ(Uusi_Boxi(k), a);
  // bokseja counts the slots ever taken, not the boxes in use, so taking a free slot leaves it at
  // 3.
  EXPECT_EQ(bokseja, 3);
  // The box goes to the end of the list although its slot is the first: the order is now b, c, a.
  EXPECT_EQ(boxit[c]->seuraava, a);
}

// Full tables refuse with -1 and leave the counts alone. Frames are spread over the walls because
// the limit of 100 is for the whole table, not for one wall; the 200 boxes are likewise shared by
// the frames.
TEST_F(Videoseinatesti, TaulujenRajatPitavat) {
  int viimeinen = -1;
  for (int i = 0; i < KEHYKSIA_ENINTAAN; ++i) {
    viimeinen = Uusi_Kehys(i % VIDEOSEINIA, -1);
    ASSERT_EQ(viimeinen, i);
  }
  EXPECT_EQ(Uusi_Kehys(0, -1), -1);
  EXPECT_EQ(kehyksia, 100);
  for (int i = 0; i < BOKSEJA_ENINTAAN; ++i) ASSERT_EQ(Uusi_Boxi(i % 3), i);
  EXPECT_EQ(Uusi_Boxi(0), -1);
  EXPECT_EQ(bokseja, 200);
}

// A wall of n frames each holding the given box lines.
std::string Seinatiedosto(int kehyksia_seinassa, int boksirivit) {
  // Section Kn belongs to frame_n. The wall line block comes first and the sections follow, so
  // more text can be added to the end as new sections.
  std::string t = "[wall_1]\nNimi=Iso seina\n";
  for (int k = 1; k <= kehyksia_seinassa; ++k) t += "frame_" + std::to_string(k) + "=K" + std::to_string(k) + "\n";
  for (int k = 1; k <= kehyksia_seinassa; ++k) {
    t += "[K" + std::to_string(k) + "]\nNimi=Kehys " + std::to_string(k) + "\n";
    // The x of each box is its line number, so boxes of one frame can be told apart.
    for (int b = 1; b <= boksirivit; ++b) t += "Box_" + std::to_string(b) + "=99; " + std::to_string(b) + "; 0\n";
  }
  return t;
}

// Three frames of 90 boxes would need 270 slots. The first two take 180, the third gets the last
// 20, and the wall still counts three frames.
TEST_F(Videoseinatesti, LukijaPysahtyyKunTaulutTayttyvat) {
  Tiedosto(Seinatiedosto(3, 90));
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 3);
  EXPECT_EQ(bokseja, 200);
  const int k3 = kehykset[kehykset[videoseinat[0].ensimmainen_kehys]->seuraava]->seuraava;
  EXPECT_EQ(Boksit(k3).size(), 20u);

  Vapauta_Videoseinat();
  ASSERT_EQ(Alusta_Videoseinat(), 0);
  Tiedosto(Seinatiedosto(101, 1));
  // The 101st frame finds no slot; the hundred before it stay, and the result tells how many were
  // read.
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 100);
  EXPECT_EQ(kehyksia, 100);
  EXPECT_EQ(bokseja, 100);
}

// Sixty readings of 2 frames and 6 boxes would need 120 frame slots and 360 box slots, more than
// the tables of 100 and 200 hold. It works only if each reading gives up what the wall had before.
TEST_F(Videoseinatesti, UudelleenLukuEiTaytaTauluja) {
  // Both walls name section K1, and each gets its own frame from it.
  Tiedosto(Seinatiedosto(2, 3) + "[wall_2]\nNimi=Toinen\nframe_1=K1\n");
  ASSERT_EQ(Lue_Videoseina(1, polku_.c_str()), 1);
  // Counted before any font is made, so the differences below are the fonts of this test alone.
  const DWORD gdi_ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  for (int kierros = 0; kierros < 60; ++kierros) {
    ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 2) << kierros;
    // The display window makes the fonts; each reading gives them up.
    for (int k = videoseinat[0].ensimmainen_kehys; k >= 0; k = kehykset[k]->seuraava) {
      kehykset[k]->fontti = CreateFont(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    }
  }
  // Two frames of wall 0 and one of wall 1, each with three boxes, which makes the 9 on the next
  // line.
  EXPECT_EQ(kehyksia, 3);
  EXPECT_EQ(bokseja, 9);
  // Only the last reading's fonts are alive.
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), gdi_ennen + 2);
  // The other wall keeps its frame and boxes.
  const int toinen = videoseinat[1].ensimmainen_kehys;
  ASSERT_GE(toinen, 0);
  EXPECT_EQ(kehykset[toinen]->seina, 1);
  EXPECT_EQ(Boksit(toinen).size(), 3u);
  int kaytossa = 0;
  // A slot with a negative owner is free, so this counts the boxes really in use; it equals
  // bokseja because no slot is left over.
  for (int b = 0; b < bokseja; ++b) kaytossa += boxit[b]->kehys >= 0;
  EXPECT_EQ(kaytossa, 9);

  // A wall gone from the file gives its frames up too.
  Tiedosto("[wall_2]\nNimi=Toinen\nframe_1=K1\n[K1]\nNimi=Kehys 1\n");
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 0);
  EXPECT_EQ(videoseinat[0].ensimmainen_kehys, -1);
  EXPECT_STREQ(videoseinat[0].Nimi, "");
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), gdi_ennen);
}

// The two highest bits in the wall's liput come from its frames and are worked out again at each
// reading. The bits 0x05 are set outside the file and must live through it. The new Flags value
// sets only bit 32, which does not concern the wall.
TEST_F(Videoseinatesti, UudelleenLukuTyhjentaaKehystenLiputMuttaEiPoydan) {
  Tiedosto("[wall_1]\nNimi=Seina\nframe_1=A\n[A]\nNimi=Kehys\nFlags=11000000\n");
  ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
  EXPECT_EQ(videoseinat[0].liput, SEINA_AIKAKEHYS | SEINA_KAANTYVA);
  videoseinat[0].liput |= 0x05;
  Tiedosto("[wall_1]\nNimi=Seina\nframe_1=A\n[A]\nNimi=Kehys\nFlags=00100000\n");
  ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
  EXPECT_EQ(videoseinat[0].liput, 0x05);
}

// Reading stops at the first missing frame number. A frame without a section name is therefore
// left out and the next one moves up: C, third in the wall, is written as frame_2 and is still
// found.
TEST_F(Videoseinatesti, NimetonKehysEiKatkaiseKirjoitettuaSeinaa) {
  std::strcpy(videoseinat[0].Nimi, "Seina");
  const char* osiot[] = {"A", "", "C"};
  for (const char* osio : osiot) {
    const int k = Uusi_Kehys(0, -1);
    ASSERT_GE(k, 0);
    std::strcpy(kehykset[k]->osio, osio);
    std::strcpy(kehykset[k]->Nimi, "Kehys");
    ASSERT_GE(Uusi_Boxi(k), 0);
  }
  EXPECT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 2);
  char arvo[32];
  GetPrivateProfileString("wall_1", "frame_2", "", arvo, sizeof arvo, polku_.c_str());
  EXPECT_STREQ(arvo, "C");
  EXPECT_EQ(Lue_Videoseina(0, polku_.c_str()), 2);
}

// Sets every field by hand and compares the whole file, so key order, spacing, number format and
// CR LF line ends are all fixed by this test.
TEST_F(Videoseinatesti, KirjoitettuTiedostoOnTasmalleen) {
  Videoseina& s = videoseinat[0];
  std::strcpy(s.Nimi, "Maali");
  s.Algoritmi = 3;
  s.Parametri = 2;
  s.Paikka = 4000;
  s.Timer = 10;
  s.vasen = 100;
  s.yla = 200;
  s.oikea = 740;
  s.ala = 280;
  const int k = Uusi_Kehys(0, -1);
  Kehys* f = kehykset[k];
  std::strcpy(f->osio, "Nimikyltti");
  std::strcpy(f->Nimi, "Tulija");
  std::strcpy(f->Font, "Arial");
  f->Toistot = 1;
  f->Osuus = 2;
  f->Flags = 128 | 8;
  f->tarkkuus = '>';
  f->Rivivali = 3;
  f->Merkki = 24;
  f->Bold = 7;
  f->vasen = 10;
  f->yla = 20;
  f->oikea = 330;
  f->ala = 60;
  *boximalli = Boxi{};
  const int b1 = Uusi_Boxi(k);
  *boxit[b1] = Boxi{nullptr, 0x000000, 0xFFFFFF, 0, 0, 200, 40, 99, -1, static_cast<std::int16_t>(k), 'L', 0};
  const int b2 = Uusi_Boxi(k);
  const int b3 = Uusi_Boxi(k);
  *boxit[b2] = Boxi{nullptr, 0x0A0B0C, 0x00FF00, 200, 0, 320, 40, 199, -1, static_cast<std::int16_t>(k), 'M', 0};
  // The box owns its text and the model frees it later, so it has to come from malloc and not
  // point at a literal.
  boxit[b2]->oma_teksti = static_cast<char*>(std::malloc(16));
  std::strcpy(boxit[b2]->oma_teksti, "Vauhdissa");
  *boxit[b3] = Boxi{nullptr, 0xABCDEF, 0x1, 5, 6, 45, 36, 204, -1, static_cast<std::int16_t>(k), 'R',
                    BOKSI_OHITUSHETKI | BOKSI_ERO};
  // Both boxes existed when b2 was assigned as a whole, and that put -1 over its link to b3.
  // Without the two links set here, the writer would stop before box 3.
  boxit[b1]->seuraava = static_cast<std::int16_t>(b2);
  boxit[b2]->seuraava = static_cast<std::int16_t>(b3);
  // Earlier contents of both sections go.
  Tiedosto("[Wall_1]\nNimi=Vanha\nframe_9=Pois\n[NIMIKYLTTI]\nBox_7=1; 2; 3\n[Muu]\nAvain=Arvo\n");

  // Section names match in either case, so the old Wall_1 and NIMIKYLTTI are replaced whole,
  // frame_9 and Box_7 included, while Muu stays.
  EXPECT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 1);
  // Sizes are written, not edges: 740 - 100 gives Width=640, and box 2 has 320 - 200 = 120.
  // Options 1 and 8 make 9. Field 199 has its own text after //; the others carry the name of the
  // field there. The escape \xE4 ends before the l, which is no hexadecimal digit.
  EXPECT_EQ(Lue_Tiedosto(polku_),
            "[Muu]\r\n"
            "Avain=Arvo\r\n"
            "\r\n"
            "[wall_1]\r\n"
            "Nimi=Maali\r\n"
            "Algoritmi=3\r\n"
            "Parametri=2\r\n"
            "Paikka=4000\r\n"
            "Timer=10\r\n"
            "Left=100\r\n"
            "Top=200\r\n"
            "Width=640\r\n"
            "Height=80\r\n"
            "frame_1=Nimikyltti\r\n"
            "\r\n"
            "[Nimikyltti]\r\n"
            "Nimi=Tulija\r\n"
            "Font=Arial\r\n"
            "Toistot=1\r\n"
            "Osuus=2\r\n"
            "Flags=10001000\r\n"
            "Precision=10\r\n"
            "Rivivali=3\r\n"
            "Merkki=24\r\n"
            "Bold=7\r\n"
            "Left=10\r\n"
            "Top=20\r\n"
            "Width=320\r\n"
            "Height=40\r\n"
            "box_1=99; 0; 0; L; 200; 40; 0x000000; 0xFFFFFF; 0; \t //Kilpailijan nimi\r\n"
            "box_2=199; 200; 0; M; 120; 40; 0x0A0B0C; 0x00FF00; 0; \t //Vauhdissa\r\n"
            "box_3=204; 5; 6; R; 40; 30; 0xABCDEF; 0x000001; 9; \t //V\xE4liajat\r\n");
}

// The input mixes separators, leaves out colours and has a field 199 without a text, so the
// comparison covers filled-in defaults as well as given values.
TEST_F(Videoseinatesti, KirjoitettuSeinaLuetaanSamaksi) {
  Tiedosto(
      "[wall_3]\nNimi=Kierros\nAlgoritmi=6\nParametri=1\nPaikka=2\nTimer=5\nLeft=11\nTop=12\nWidth=500\nHeight=90\n"
      "frame_1=A\nframe_2=B\n"
      "[A]\nNimi=Vakio\nFont=Tahoma\nMerkki=18\nToistot=1\nRivivali=0\nOsuus=3\nPrecision=100\nLeft=4\nTop=5\n"
      "Bold=4\nFlags=00101000\n"
      "Box_1=199; 10; 5; M; 120; 30; 0x0000FF; 0xFFFFFF; 0; //Tervetuloa Ähtäriin\n"
      "Box_2=199; 130; 5; L; 20; 30; 0; 0; 0;\n"
      "[B]\nNimi=Rivit\nToistot=4\nRivivali=2\nPrecision=1\nTop=40\nFlags=01000000\n"
      "Box_1=110; 0; 0; R; 30; 20; 0x101010; 0x202020; 6;\n"
      "Box_2=99; 30, 0, L, 200, 20\n");
  ASSERT_EQ(Lue_Videoseina(2, polku_.c_str()), 2);
  const std::string toinen = Polku("kopio.ini");
  ASSERT_EQ(Kirjoita_Videoseina(2, toinen.c_str()), 2);
  // Read the copy into another wall and compare them field by field.
  std::string kopio = Lue_Tiedosto(toinen);
  const std::size_t paikka = kopio.find("[wall_3]");
  // Fatal, because replace throws if the position is npos.
  ASSERT_NE(paikka, std::string::npos);
  // Only the wall header is changed, and both names have 8 characters. The copy is read into wall
  // index 3, so both versions are in the tables at once.
  kopio.replace(paikka, 8, "[wall_4]");
  Tiedosto(toinen, kopio);
  ASSERT_EQ(Lue_Videoseina(3, toinen.c_str()), 2);
  const Videoseina& s = videoseinat[2];
  const Videoseina& t = videoseinat[3];
  EXPECT_STREQ(t.Nimi, s.Nimi);
  EXPECT_EQ(t.Algoritmi, s.Algoritmi);
  EXPECT_EQ(t.Parametri, s.Parametri);
  EXPECT_EQ(t.Paikka, 2);
  EXPECT_EQ(t.Timer, 5);
  EXPECT_EQ(t.vasen, s.vasen);
  EXPECT_EQ(t.yla, s.yla);
  // Width=500 in the file is replaced in both walls by the fit: frame B reaches 30 + 200 = 230, so
  // the right edge is 11 + 230 = 241.
  EXPECT_EQ(t.oikea, s.oikea);
  EXPECT_EQ(t.ala, s.ala);
  EXPECT_EQ(t.rivit, 4);
  // Flags=01000000 of frame B sets this bit; frame A has neither of the two bits that reach the
  // wall.
  EXPECT_EQ(t.liput & 0xC0, SEINA_KAANTYVA);
  int a = s.ensimmainen_kehys, b = t.ensimmainen_kehys;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    const Kehys& x = *kehykset[a];
    const Kehys& y = *kehykset[b];
    EXPECT_STREQ(y.Nimi, x.Nimi);
    EXPECT_STREQ(y.Font, x.Font);
    EXPECT_STREQ(y.osio, x.osio);
    EXPECT_EQ(y.Merkki, x.Merkki);
    EXPECT_EQ(y.Toistot, x.Toistot);
    EXPECT_EQ(y.Rivivali, x.Rivivali);
    EXPECT_EQ(y.Osuus, x.Osuus);
    EXPECT_EQ(y.tarkkuus, x.tarkkuus);
    EXPECT_EQ(y.Bold, x.Bold);
    EXPECT_EQ(y.Flags, x.Flags);
    EXPECT_EQ(y.vasen, x.vasen);
    EXPECT_EQ(y.yla, x.yla);
    EXPECT_EQ(y.oikea, x.oikea);
    EXPECT_EQ(y.ala, x.ala);
    EXPECT_EQ(y.numero, n + 1);
    const auto bx = Boksit(a);
    const auto by = Boksit(b);
    // Fatal, since the loop below indexes both vectors with the size of the first.
    ASSERT_EQ(by.size(), bx.size());
    for (std::size_t i = 0; i < bx.size(); ++i) {
      EXPECT_EQ(by[i]->kentta, bx[i]->kentta);
      EXPECT_EQ(by[i]->x, bx[i]->x);
      EXPECT_EQ(by[i]->y, bx[i]->y);
      EXPECT_EQ(by[i]->oikea, bx[i]->oikea);
      EXPECT_EQ(by[i]->ala, bx[i]->ala);
      EXPECT_EQ(by[i]->tasaus, bx[i]->tasaus);
      EXPECT_EQ(by[i]->tausta, bx[i]->tausta);
      EXPECT_EQ(by[i]->teksti, bx[i]->teksti);
      EXPECT_EQ(by[i]->optiot, bx[i]->optiot);
      // A fixed-text box without a text comes back with the word written for it.
      const char* odotettu = bx[i]->oma_teksti ? bx[i]->oma_teksti : bx[i]->kentta == 199 ? "Vakioteksti" : "-";
      EXPECT_STREQ(by[i]->oma_teksti ? by[i]->oma_teksti : "-", odotettu);
    }
    // Both lists advance together; the ASSERT_GE checks at the top of the loop catch a list that
    // ends early before it is used as an index.
    a = kehykset[a]->seuraava;
    b = kehykset[b]->seuraava;
  }
  // The literal values behind the comparison.
  const auto vakiot = Boksit(s.ensimmainen_kehys);
  EXPECT_STREQ(vakiot[0]->oma_teksti, "Tervetuloa Ähtäriin");
  EXPECT_EQ(vakiot[0]->tasaus, 'M');
  EXPECT_EQ(vakiot[0]->oikea, 130);
  EXPECT_EQ(Boksit(s.ensimmainen_kehys)[1]->oma_teksti, nullptr);
  EXPECT_STREQ(Boksit(t.ensimmainen_kehys)[1]->oma_teksti, "Vakioteksti");
  // The file's 6 is 2 + 4, which are these two options.
  EXPECT_EQ(Boksit(kehykset[s.ensimmainen_kehys]->seuraava)[0]->optiot, BOKSI_ETAPIN_AIKANA | BOKSI_SIJA);
}

// Freeing must go by table slot and not by the lists, because slots that no wall reaches still own
// a font or a text.
TEST_F(Videoseinatesti, VapautusVapauttaaKaiken) {
  const DWORD gdi_ennen = GetGuiResources(nullptr, GR_GDIOBJECTS);
  Tiedosto(Seinatiedosto(3, 4));
  ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 3);
  for (int k = 0; k < kehyksia; ++k) kehykset[k]->fontti = CreateFont(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  for (int b = 0; b < bokseja; ++b) {
    boxit[b]->oma_teksti = static_cast<char*>(std::malloc(8));
    std::strcpy(boxit[b]->oma_teksti, "teksti");
  }
  // A free box slot and a frame given up still hold memory.
  boxit[0]->kehys = -1;
  kehykset[2]->seina = -1;
  // The frame given up by hand still has its font, so three are alive.
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), gdi_ennen + 3);
  EXPECT_EQ(Vapauta_Videoseinat(), 0);
  EXPECT_EQ(kehyksia, 0);
  EXPECT_EQ(bokseja, 0);
  EXPECT_EQ(boximalli, nullptr);
  EXPECT_EQ(kehysmalli, nullptr);
  // Checks the whole table, including slots that were never used.
  for (const Kehys* k : kehykset) EXPECT_EQ(k, nullptr);
  for (const Boxi* b : boxit) EXPECT_EQ(b, nullptr);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), gdi_ennen);
  // Anything left unfreed above would be reported by the leak check at exit.
  ASSERT_EQ(Alusta_Videoseinat(), 0);
}

// The folder in the path does not exist, so the file cannot be made and both writers report -1.
// The last case has a usable path but a frame index that is not in use.
TEST_F(Videoseinatesti, KirjoitusVirheKerrotaan) {
  const int k = Uusi_Kehys(0, -1);
  std::strcpy(videoseinat[0].Nimi, "Seina");
  std::strcpy(kehykset[k]->osio, "K");
  const std::string polku = Polku("ei_kansiota/grafiikat.ini");
  EXPECT_EQ(Kirjoita_Videoseina(0, polku.c_str()), -1);
  EXPECT_EQ(Kirjoita_Kehys(0, k, polku.c_str(), "K"), -1);
  EXPECT_EQ(Kirjoita_Kehys(0, 99, polku_.c_str(), "K"), -1);
}

// Writing a frame replaces the whole section it names, so a frame called WALL_2 would wipe out the
// second wall. The names wall_1 to wall_8 and Oletus are refused for frames, in either case.
TEST_F(Videoseinatesti, KehysEiKirjoitaSeinanEikaOletuksenOsioon) {
  // A hand-edited file whose first wall names the second wall's section as a frame.
  Tiedosto(
      "[Oletus]\nGraffa=102; 5; 6; R; 50; 20;\n"
      "[wall_1]\nNimi=Ensimmainen\nframe_1=A\nframe_2=WALL_2\n[A]\nNimi=Kehys A\n"
      "[wall_2]\nNimi=Toinen seina\nAlgoritmi=5\nframe_1=B\n[B]\nNimi=Kehys B\n");
  // Reading does accept such a frame: section wall_2 has a Nimi and passes as one. The refusal
  // comes only when writing.
  ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 2);
  const std::string ennen = Lue_Tiedosto(polku_);
  // Cleared first, so the EINVAL below cannot be left from an earlier call.
  SetLastError(0);
  EXPECT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
  // Nothing at all was written.
  EXPECT_EQ(Lue_Tiedosto(polku_), ennen);
  // The refused save left the first wall as it was, too.
  char kehys2[32];
  GetPrivateProfileString("wall_1", "frame_2", "", kehys2, sizeof kehys2, polku_.c_str());
  EXPECT_STREQ(kehys2, "WALL_2");
  const int a = videoseinat[0].ensimmainen_kehys;
  EXPECT_EQ(Kirjoita_Kehys(0, a, polku_.c_str(), "oletus"), -1);
  // Refused although the file has no such section, since the wall may be written later.
  EXPECT_EQ(Kirjoita_Kehys(0, a, polku_.c_str(), "Wall_8"), -1);
  // The second wall and the default box line are as they were.
  ASSERT_EQ(Lue_Videoseina(1, polku_.c_str()), 1);
  EXPECT_STREQ(videoseinat[1].Nimi, "Toinen seina");
  EXPECT_EQ(videoseinat[1].Algoritmi, 5);
  char graffa[64];
  GetPrivateProfileString("Oletus", "Graffa", "", graffa, sizeof graffa, polku_.c_str());
  EXPECT_STREQ(graffa, "102; 5; 6; R; 50; 20;");
  // Any other name is still written.
  EXPECT_EQ(Kirjoita_Kehys(0, a, polku_.c_str(), "wall_9"), 1);
}

// The alignment is a zero byte in an empty box. Written as such it would end the text of the line
// early, so L takes its place.
TEST_F(Videoseinatesti, BoksiIlmanTasausmerkkiaKirjoitetaanVasemmalle) {
  const int k = Uusi_Kehys(0, -1);
  std::strcpy(kehykset[k]->Nimi, "Kehys");
  *boximalli = Boxi{};
  const int b = Uusi_Boxi(k);
  ASSERT_GE(b, 0);
  boxit[b]->kentta = 105;
  ASSERT_EQ(Kirjoita_Kehys(0, k, polku_.c_str(), "K"), 1);
  char rivi[300];
  GetPrivateProfileString("K", "box_1", "", rivi, sizeof rivi, polku_.c_str());
  // The first 47 characters reach up to and including //, which leaves the field's name out of the
  // comparison.
  EXPECT_EQ(std::string(rivi).substr(0, 47), "105; 0; 0; L; 0; 0; 0x000000; 0x000000; 0; \t //");
}

// Box_1 with field 0 ends the list at once, and being present it also keeps the default box away.
// With no boxes to fit, the frame keeps the size given in the file: 5 + 50 = 55 and 6 + 20 = 26.
TEST_F(Videoseinatesti, KehysIlmanBoksejaPitaaMitattuKokonsa) {
  const int k = Lue_Yksi_Kehys("Nimi=Tyhja\nLeft=5\nTop=6\nWidth=50\nHeight=20\nBox_1=0; 1; 2\n");
  EXPECT_EQ(kehykset[k]->ensimmainen_boksi, -1);
  EXPECT_EQ(kehykset[k]->vasen, 5);
  EXPECT_EQ(kehykset[k]->oikea, 55);
  EXPECT_EQ(kehykset[k]->yla, 6);
  EXPECT_EQ(kehykset[k]->ala, 26);
}

}  // namespace

namespace {

// Every field a wall keeps from its file, frames and boxes in list order.
std::string Seinan_Kentat(int seina) {
  // One string for the whole wall lets a single comparison catch a change in any field, and a
  // failure shows both walls in full.
  const Videoseina& s = videoseinat[seina];
  std::string t = "seina " + std::string(s.Nimi) + " " + std::to_string(s.Algoritmi) + " " +
                  std::to_string(s.Parametri) + " " + std::to_string(s.Paikka) + " " + std::to_string(s.Timer) +
                  " " + std::to_string(s.vasen) + "," + std::to_string(s.yla) + "," + std::to_string(s.oikea) + "," +
                  std::to_string(s.ala) + " rivit " + std::to_string(s.rivit) + " liput " +
                  std::to_string(s.liput) + " kehyksia " + std::to_string(s.kehyslaskuri) + "\n";
  // The step counter belongs to one walk and starts from 0; the boxes below get a new one for each
  // frame.
  int askeleet = 0;
  for (int k = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); k >= 0;
       k = Seuraava_Kehys(kehykset[k]->seuraava, seina, askeleet)) {
    const Kehys& f = *kehykset[k];
    t += " kehys " + std::to_string(f.numero) + " [" + f.osio + "] " + f.Nimi + " / " + f.Font + " " +
         std::to_string(f.Merkki) + " " + std::to_string(f.Toistot) + " " + std::to_string(f.Rivivali) + " " +
         std::to_string(f.Osuus) + " " + std::to_string(f.Bold) + " " + std::to_string(f.Flags) + " " +
         std::to_string(f.tarkkuus) + " " + std::to_string(f.vasen) + "," + std::to_string(f.yla) + "," +
         std::to_string(f.oikea) + "," + std::to_string(f.ala) + "\n";
    int b_askeleet = 0;
    for (int b = Seuraava_Boksi(f.ensimmainen_boksi, k, b_askeleet); b >= 0;
         b = Seuraava_Boksi(boxit[b]->seuraava, k, b_askeleet)) {
      const Boxi& x = *boxit[b];
      char rivi[160];
      // snprintf cuts the line to 159 characters, so a long fixed text is not compared whole here;
      // PitkaVakiotekstiLuetaanKirjoitettunaSamaksi compares such texts directly.
      std::snprintf(rivi, sizeof rivi, "  boksi %d %d,%d,%d,%d %c %06X %06X %d %s\n", x.kentta, x.x, x.y, x.oikea,
                    x.ala, x.tasaus, x.tausta, x.teksti, x.optiot, x.oma_teksti ? x.oma_teksti : "-");
      t += rivi;
    }
  }
  return t;
}

}  // namespace

// A hand-edited wall: frame A with a stray first box line, a frame whose
// section is missing, and a weight far above 99. Written and read again it is
// the wall that was read, field by field.
TEST_F(Videoseinatesti, SeinaLuetaanKirjoitettunaSamaksi) {
  // Frame A has no boxes, keeps its 120 by 30 and adds nothing to the wall. Frame C alone sets the
  // edges: 5 + 80 = 85 and 6 + 60 + 25 = 91. Puuttuu stays in the list with empty fields. The 62
  // and 63 are the characters > and ?, from Seurantatarkkuus and from Precision=100.
  const std::string ilman_boksia =
      "seina Lahto 1 0 4000 30 5,6,85,91 rivit 1 liput 0 kehyksia 3\n"
      " kehys 1 [A] Otsikko / Courier New 20 1 3 0 0 0 62 10,5,130,35\n"
      " kehys 2 [Puuttuu]  /  0 0 0 0 0 0 0 0,0,0,0\n"
      " kehys 3 [C] Kello / Courier New 20 1 3 0 1 0 63 0,60,80,85\n"
      "  boksi 105 0,0,80,25 R 000000 000000 0 -\n";
  struct Tapaus {
    const char* boksirivi;  // the first box line of frame A
    std::string seina;      // the wall as read
    // A frame without boxes must be written with a first line of field 0. Were the line left out,
    // the next reading would put the default box in and change both frame and wall.
    const char* a_rivi;     // frame A's first box line as written
  };
  const Tapaus tapaukset[] = {
      {"Box_1=;;;;;\n", ilman_boksia, "0; 0; 0;"},
      {"Box_1=kaksi\n", ilman_boksia, "0; 0; 0;"},
      {"Box_1=0; 1; 2\n", ilman_boksia, "0; 0; 0;"},
      // An empty first line takes the default box.
      {"Box_1=\n",
       "seina Lahto 1 0 4000 30 5,6,111,111 rivit 1 liput 0 kehyksia 3\n"
       " kehys 1 [A] Otsikko / Courier New 20 1 3 0 0 0 62 10,5,106,105\n"
       "  boksi 99 0,0,96,100 T 000000 000000 0 -\n"
       " kehys 2 [Puuttuu]  /  0 0 0 0 0 0 0 0,0,0,0\n"
       " kehys 3 [C] Kello / Courier New 20 1 3 0 1 0 63 0,60,80,85\n"
       "  boksi 105 0,0,80,25 R 000000 000000 0 -\n",
       "99; 0; 0; T; 96; 100; 0x000000; 0x000000; 0; \t //Kilpailijan nimi"},
  };
  // Frame A has no Precision line and takes this value, so the expected 62 depends on it.
  Seurantatarkkuus = '>';
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.boksirivi);
    // In the last case frame A is fitted to the default box, so its 120 by 30 becomes 96 by 100.
    // The wall then reaches 5 + 10 + 96 = 111 to the right and 6 + 5 + 100 = 111 down.
    Tiedosto(std::string("[wall_1]\nNimi=Lahto\nAlgoritmi=1\nLeft=5\nTop=6\nWidth=300\nHeight=50\n"
                         "frame_1=A\nframe_2=Puuttuu\nframe_3=C\n"
                         "[A]\nNimi=Otsikko\nLeft=10\nTop=5\nWidth=120\nHeight=30\n") +
             t.boksirivi + "[C]\nNimi=Kello\nTop=60\nPrecision=100\nBold=15000\nBox_1=105; 0; 0; R; 80; 25;\n");
    ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 3);
    EXPECT_EQ(Seinan_Kentat(0), t.seina);
    ASSERT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 3);
    char rivi[300];
    GetPrivateProfileString("A", "box_1", "", rivi, sizeof rivi, polku_.c_str());
    EXPECT_STREQ(rivi, t.a_rivi);
    ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 3);
    EXPECT_EQ(Seinan_Kentat(0), t.seina);
    // Once more: what was read back is written the same.
    const std::string kirjoitettu = Lue_Tiedosto(polku_);
    ASSERT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 3);
    // Equal files show that the first save already reached a stable form and later ones change
    // nothing.
    EXPECT_EQ(Lue_Tiedosto(polku_), kirjoitettu);
  }
}

// A long fixed text: the written line starts with more numbers than the line
// it was read from, and must still read back whole.
TEST_F(Videoseinatesti, PitkaVakiotekstiLuetaanKirjoitettunaSamaksi) {
  // The start 199;0;0// takes 9 characters, and 9 + 249 = 258.
  const std::string a249(249, 'a');
  // With the 8 digits added this makes 258 characters, so the digits show that the text is kept to
  // its last allowed character and the word after them is dropped.
  const std::string b250(250, 'b');
  struct Tapaus {
    std::string boksirivi;
    std::string teksti;  // the box's text after the first reading
  };
  const Tapaus tapaukset[] = {
      // 258 characters: the longest line every reader takes whole.
      {"199;0;0//" + a249, a249},
      // Longer than that (and with the widest numbers): the text is kept to 258 characters.
      {"199;-1000000;-1000000;R;-1000000;-1000000;0xFFFFFF;0xFFFFFF;15//" + b250 + "12345678" + "ylimeneva",
       b250 + "12345678"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.boksirivi.size());
    // No new initialisation is needed between the cases: reading wall 0 again gives up its earlier
    // frame and box.
    const int k = Lue_Yksi_Kehys("Nimi=Kehys\nBox_1=" + t.boksirivi + "\n");
    ASSERT_GE(k, 0);
    ASSERT_EQ(Boksit(k).size(), 1u);
    // Fatal, because a std::string must not be made from a null pointer.
    ASSERT_NE(Boksit(k)[0]->oma_teksti, nullptr);
    EXPECT_EQ(std::string(Boksit(k)[0]->oma_teksti), t.teksti);
    ASSERT_EQ(Kirjoita_Videoseina(0, polku_.c_str()), 1);
    ASSERT_EQ(Lue_Videoseina(0, polku_.c_str()), 1);
    const int luettu = videoseinat[0].ensimmainen_kehys;
    ASSERT_EQ(Boksit(luettu).size(), 1u);
    ASSERT_NE(Boksit(luettu)[0]->oma_teksti, nullptr);
    // The written line has all the numbers, blanks and a tab before //, so it is longer than the
    // 258 characters of text alone; a reader with a shorter buffer would lose the end of the text
    // here.
    EXPECT_EQ(std::string(Boksit(luettu)[0]->oma_teksti), t.teksti);
  }
}
