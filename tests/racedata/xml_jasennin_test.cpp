/*
 * Feeds fixed, generated and randomly damaged texts to Pura_Xml and checks the flat node array it
 * fills. The parser works inside the caller's buffer: it cuts the text with NULs, and the nodes'
 * tagi and arvo point into it, so the text must outlive the use of the nodes. Nodes stand in
 * document order and are linked by index, with 0xFFFF for no link. A result of zero or more is the
 * node count; -1 is a fault in the input, -2 a full array and -3 too deep nesting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "racedata/xml_jasennin.h"

namespace {

// The parser's text lives in a block of exactly its length + 1 bytes, so the
// sanitizer sees any step past it.
struct Teksti {
  // new[] leaves the block unset, so both writes below are needed to fill it: for "<a" pituus is 2
  // and the block 3 bytes.
  explicit Teksti(const std::string& s)
      : pituus(static_cast<int>(s.size())), puskuri(new char[s.size() + 1]) {
    std::memcpy(puskuri.get(), s.data(), s.size());
    // A byte that is not NUL shows whether the parser ends the text; the fuzz test looks for '\0'
    // here after each parse.
    puskuri[s.size()] = '<';  // the parser puts the NUL here itself
  }
  int pituus;
  std::unique_ptr<char[]> puskuri;
};

int Pura(Teksti& t, std::vector<XmlSolmu>& solmut) {
  return Pura_Xml(t.puskuri.get(), t.pituus, solmut.data(), static_cast<int>(solmut.size()));
}

// Sisakkain(2) is "<e><e>x</e></e>". The innermost element is at level kpl - 1, and opening tag n,
// counted from 0, starts at offset 3 * n.
std::string Sisakkain(int kpl) {
  std::string s;
  for (int i = 0; i < kpl; ++i) s += "<e>";
  s += "x";
  for (int i = 0; i < kpl; ++i) s += "</e>";
  return s;
}

}  // namespace

TEST(XmlJasennin, ExampleGivesFourLinkedNodes) {
  Teksti t("<?xml version='1.0'?><a><b>1</b><c/><d>x</d></a>");
  std::vector<XmlSolmu> solmut(10);
  ASSERT_EQ(Pura(t, solmut), 4);
  struct Odotettu {
    const char* tagi;
    const char* arvo;
    int taso;
    int lapsi;
    int sisar;
  } odotetut[] = {
      {"a", "", 0, 1, 0xFFFF},
      {"b", "1", 1, 0xFFFF, 2},
      {"c", "", 1, 0xFFFF, 3},
      {"d", "x", 1, 0xFFFF, 0xFFFF},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(solmut[i].tagi, odotetut[i].tagi);
    EXPECT_STREQ(solmut[i].arvo, odotetut[i].arvo);
    EXPECT_EQ(solmut[i].taso, odotetut[i].taso);
    EXPECT_EQ(solmut[i].ensimmainen_lapsi, odotetut[i].lapsi);
    EXPECT_EQ(solmut[i].seuraava, odotetut[i].sisar);
  }
  for (int i = 4; i < 10; ++i) EXPECT_EQ(solmut[i].tagi, nullptr) << i;
}

TEST(XmlJasennin, AttributesStayInTagAndWhiteSpaceIsValueOfParent) {
  Teksti t("<viesti tyyppi=\"aika\">\n  <nro>12</nro>\n  <aika>10:01:02,3</aika>\n</viesti>\r\n");
  std::vector<XmlSolmu> solmut(10);
  ASSERT_EQ(Pura(t, solmut), 3);
  EXPECT_STREQ(solmut[0].tagi, "viesti tyyppi=\"aika\"");
  // The parent's value ends at its first child: the white space after </nro> and </aika> is not
  // joined to it.
  EXPECT_STREQ(solmut[0].arvo, "\n  ");
  EXPECT_EQ(solmut[0].ensimmainen_lapsi, 1);
  EXPECT_STREQ(solmut[1].arvo, "12");
  EXPECT_EQ(solmut[1].seuraava, 2);
  EXPECT_STREQ(solmut[2].tagi, "aika");
  EXPECT_STREQ(solmut[2].arvo, "10:01:02,3");
  EXPECT_EQ(solmut[2].seuraava, 0xFFFF);
}

TEST(XmlJasennin, DeeperNestingLinksChildrenAndSiblingsOfParents) {
  // a { b { c, d { e } }, f }, g
  Teksti t("<a><b><c/><d><e>1</e></d></b><f/></a><g>2</g>");
  std::vector<XmlSolmu> solmut(10);
  ASSERT_EQ(Pura(t, solmut), 7);
  const char* tagit[] = {"a", "b", "c", "d", "e", "f", "g"};
  const int tasot[] = {0, 1, 2, 2, 3, 1, 0};
  const int lapset[] = {1, 2, 0xFFFF, 4, 0xFFFF, 0xFFFF, 0xFFFF};
  // a's sibling is 6, past its five descendants, and b's is 5, past c, d and e. d ends the
  // children of b, so f, one level up, is not its sibling.
  const int sisaret[] = {6, 5, 3, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(solmut[i].tagi, tagit[i]);
    EXPECT_EQ(solmut[i].taso, tasot[i]);
    EXPECT_EQ(solmut[i].ensimmainen_lapsi, lapset[i]);
    EXPECT_EQ(solmut[i].seuraava, sisaret[i]);
  }
  EXPECT_STREQ(solmut[6].arvo, "2");
}

TEST(XmlJasennin, ResultsOfTexts) {
  // A 0 means that no element was found and is not a fault. Elements still open when the text ends
  // are accepted in "<a><b/>", but not when loose text comes last, as in "<a>abc".
  struct Tapaus {
    const char* teksti;
    int tulos;
  } tapaukset[] = {
      {"<a><b>1</c></a>", -1},         // closing name differs from the text element's
      {"<a><b/></c>", -1},             // ... and from the open element's
      {"<a>1</a></z>", 1},             // a stray top-level closing tag ends the parse
      {"<a", -1},                      // '<' without '>'
      {"<a>abc", -1},                  // text not followed by a tag
      {"<a>1</a", -1},                 // closing tag without '>'
      {"<a x='1'>1</a>", 1},
      {"<a>1</a>\n<b>2</b>", 2},
      {"<?xml version='1.0'?>", 0},
      {"", 0},
      {"no tags at all", 0},
      {"<a><b/>", 2},                  // the end of the text ends the parse
  };
  for (const auto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.teksti);
    Teksti t(tapaus.teksti);
    std::vector<XmlSolmu> solmut(10);
    EXPECT_EQ(Pura(t, solmut), tapaus.tulos);
  }
}

TEST(XmlJasennin, EntitiesAreNotDecoded) {
  Teksti t("<a>&amp;&lt;</a>");
  std::vector<XmlSolmu> solmut(10);
  ASSERT_EQ(Pura(t, solmut), 1);
  EXPECT_STREQ(solmut[0].arvo, "&amp;&lt;");
}

TEST(XmlJasennin, ArrayHoldsOneNodeLessThanItsSize) {
  // One entry stays empty, so a reader finds a null tagi at the end: ten entries take nine nodes
  // and a single entry none. The nodes read before a -2 stay in the array.
  struct Tapaus {
    int elementteja;
    int koko;
    int tulos;
    int taytetty;
  } tapaukset[] = {
      {10, 10, -2, 9},
      {9, 10, 9, 9},
      {1, 1, -2, 0},
      {0, 0, 0, 0},
  };
  for (const auto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.elementteja);
    std::string s = "<viesti>";
    for (int i = 0; i < tapaus.elementteja - 1; ++i) s += "<k>" + std::to_string(i) + "</k>";
    s += "</viesti>";
    if (tapaus.elementteja == 0) s = "<?tyhja?>";
    Teksti t(s);
    std::vector<XmlSolmu> solmut(static_cast<std::size_t>(tapaus.koko));
    EXPECT_EQ(Pura(t, solmut), tapaus.tulos);
    int taytetty = 0;
    for (const auto& solmu : solmut) taytetty += solmu.tagi != nullptr;
    EXPECT_EQ(taytetty, tapaus.taytetty);
  }
}

TEST(XmlJasennin, NestingIsLimited) {
  struct Tapaus {
    int syvyys;
    int tulos;
  } tapaukset[] = {{101, 101}, {102, -3}};
  for (const auto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.syvyys);
    Teksti t(Sisakkain(tapaus.syvyys));
    // Room for 200 nodes keeps -2 out of the way, so the nesting limit is what stops the deeper
    // text. Levels run from 0 to 100, and 102 elements would need level 101.
    std::vector<XmlSolmu> solmut(200);
    ASSERT_EQ(Pura(t, solmut), tapaus.tulos);
    EXPECT_EQ(solmut[100].taso, 100);
    EXPECT_STREQ(solmut[100].tagi, "e");
  }
}

TEST(XmlJasennin, ArrayIsEmptiedBeforeParse) {
  std::vector<XmlSolmu> solmut(10);
  Teksti ensin("<a><b/><c/><d/></a>");
  ASSERT_EQ(Pura(ensin, solmut), 4);
  Teksti sitten("<x>1</x>");
  ASSERT_EQ(Pura(sitten, solmut), 1);
  EXPECT_STREQ(solmut[0].tagi, "x");
  EXPECT_EQ(solmut[0].ensimmainen_lapsi, 0xFFFF);
  EXPECT_EQ(solmut[0].seuraava, 0xFFFF);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(solmut[i].tagi, nullptr) << i;
}

TEST(XmlJasennin, OnlyTheGivenLengthIsRead) {
  // The same block holds more text after the given length: it is neither read nor changed.
  char teksti[] = "<a>1</a><b>2</b>";
  std::vector<XmlSolmu> solmut(10);
  ASSERT_EQ(Pura_Xml(teksti, 8, solmut.data(), 10), 1);
  EXPECT_STREQ(solmut[0].arvo, "1");
  // The terminator falls on the byte after the given length, over the '<' of "<b>", so a caller
  // must own length + 1 writable bytes.
  EXPECT_EQ(teksti[8], '\0');
  EXPECT_STREQ(teksti + 9, "b>2</b>");
  EXPECT_EQ(solmut[1].tagi, nullptr);

  char katkaistu[] = "<a>1</a>";
  EXPECT_EQ(Pura_Xml(katkaistu, 5, solmut.data(), 10), -1);  // "<a>1<"
  // A null text is a fault even with length 0, while an empty text that is not null gives 0.
  EXPECT_EQ(Pura_Xml(nullptr, 0, solmut.data(), 10), -1);
  EXPECT_EQ(Pura_Xml(katkaistu, -1, solmut.data(), 10), -1);
}

TEST(XmlJasennin, FuzzedTextsStayInsideTheirBounds) {
  std::mt19937 arpa(20261215u);
  const char* pohjat[] = {
      "<?xml version='1.0'?><a><b>1</b><c/><d>x</d></a>",
      "<viesti tyyppi=\"aika\">\n  <nro>12</nro>\n  <aika>10:01:02,3</aika>\n</viesti>",
      "<a><b><c/><d><e>1</e></d></b><f/></a><g>2</g>",
  };
  // Repeated characters are drawn more often: '<' is 3 of the 20. The list holds a NUL, so its
  // length comes from sizeof, where strlen would miss the last two.
  const char merkit[] = "<<<>>>//?abe x=\"1\n\0\xE4";
  const int kierroksia = 30000;
  int tuloksia[5] = {};  // -3, -2, -1, 0, more
  for (int kierros = 0; kierros < kierroksia; ++kierros) {
    std::string s;
    if (kierros % 2 == 0) {
      // Random text mostly of the characters that steer the parse.
      const int pituus = static_cast<int>(arpa() % 64);
      for (int i = 0; i < pituus; ++i) {
        s += arpa() % 8 == 0 ? static_cast<char>(arpa() % 256) : merkit[arpa() % (sizeof merkit - 1)];
      }
    } else {
      // A valid text with a few bytes changed, added, dropped or cut off.
      s = pohjat[arpa() % 3];
      if (arpa() % 4 == 0) s += Sisakkain(static_cast<int>(95 + arpa() % 10));
      const int muutoksia = 1 + static_cast<int>(arpa() % 4);
      // An erase or a cut at 0 can empty the text, and the modulo below would then divide by zero.
      for (int m = 0; m < muutoksia && !s.empty(); ++m) {
        const std::size_t kohta = arpa() % s.size();
        const char merkki = merkit[arpa() % (sizeof merkit - 1)];
        switch (arpa() % 4) {
          case 0: s[kohta] = merkki; break;
          case 1: s.insert(kohta, 1, merkki); break;
          case 2: s.erase(kohta, 1); break;
          default: s.resize(kohta); break;
        }
      }
    }
    SCOPED_TRACE(testing::Message() << "kierros " << kierros << ": " << s);
    Teksti t(s);
    // Sometimes room enough for the deep texts to reach the nesting limit.
    const int koko = static_cast<int>(arpa() % 4 == 0 ? 150 : arpa() % 12);
    std::unique_ptr<XmlSolmu[]> solmut(new XmlSolmu[static_cast<std::size_t>(koko)]);
    const int tulos = Pura_Xml(t.puskuri.get(), t.pituus, solmut.get(), koko);
    ASSERT_GE(tulos, -3);
    ASSERT_LT(tulos, koko > 0 ? koko : 1);
    ++tuloksia[tulos > 0 ? 4 : tulos + 3];
    ASSERT_EQ(t.puskuri[t.pituus], '\0');
    // Only '<', '>' and '/' are cut to NULs; everything else is as it was.
    for (int i = 0; i < t.pituus; ++i) {
      const char ennen = s[static_cast<std::size_t>(i)];
      if (t.puskuri[i] != ennen) {
        ASSERT_EQ(t.puskuri[i], '\0') << i;
        ASSERT_TRUE(ennen == '<' || ennen == '>' || ennen == '/') << i;
      }
    }
    // A negative result does not tell how many nodes were filled, so they are counted up to the
    // first null tagi; the loop below checks that no filled entry comes after it.
    int taytetty = 0;
    while (taytetty < koko && solmut[taytetty].tagi != nullptr) ++taytetty;
    if (tulos >= 0) {
      ASSERT_EQ(taytetty, tulos);
    }
    const char* alku = t.puskuri.get();
    for (int i = 0; i < koko; ++i) {
      const XmlSolmu& solmu = solmut[i];
      if (i >= taytetty) {
        ASSERT_EQ(solmu.tagi, nullptr) << i;
        continue;
      }
      // A tag or value starts after some '<', so not at the first byte. It may start at alku +
      // pituus, on the terminator, and is then an empty string.
      ASSERT_TRUE(solmu.tagi > alku && solmu.tagi <= alku + t.pituus) << i;
      ASSERT_TRUE(solmu.arvo > alku && solmu.arvo <= alku + t.pituus) << i;
      ASSERT_GE(solmu.taso, 0);
      ASSERT_LE(solmu.taso, 100);
      // Links point forward, so a walk along them ends, also in an array left by a failed parse.
      ASSERT_TRUE(solmu.ensimmainen_lapsi == 0xFFFF ||
                  (solmu.ensimmainen_lapsi > i && solmu.ensimmainen_lapsi < taytetty)) << i;
      ASSERT_TRUE(solmu.seuraava == 0xFFFF || (solmu.seuraava > i && solmu.seuraava < taytetty)) << i;
    }
  }
  // The inputs reach every way out of the parse.
  for (int i = 0; i < 5; ++i) EXPECT_GT(tuloksia[i], 100) << i;
}

TEST(XmlJasennin, ClosingTagMustNameItsElementExactly) {
  // A name that is just the beginning of the other does not match, whichever is the longer. For
  // "<a>abc" the place is 0, the opening tag, and not the text that has no end.
  struct Tapaus {
    const char* teksti;
    int tulos;
    int kohta;  // offset of the '<' of the tag at fault
  } tapaukset[] = {
      {"<a>x</abc>", -1, 4},
      {"<abc>x</a>", -1, 6},
      {"<abc><b>1</b></a>", -1, 13},
      {"<a><bc>1</bc></ab>", -1, 13},
      {"<a><b/></>", -1, 7},        // a closing tag without a name closes nothing
      {"<a>x</>", -1, 4},
      {"<a>1</a></>", 1, -1},       // ... and at the top level it is a stray closing tag
      {"<>x</>", -1, 0},            // an element needs a name
      {"<a><b>1</b>< /></a>", -1, 11},
      {"<a>x</a >", 1, -1},
      {"<a x='1'>1</a>", 1, -1},
      {"<viesti><nro>12</nro><aika>10:01</aika></viesti>", 3, -1},
      {"<a><b>1</c></a>", -1, 7},
      {"<a", -1, 0},
      {"<a>abc", -1, 0},
      {"<a>1</a", -1, 4},
  };
  for (const auto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.teksti);
    Teksti t(tapaus.teksti);
    std::vector<XmlSolmu> solmut(10);
    // No case expects 12345, so a parser that leaves kohta unset fails, also where -1 is expected.
    int kohta = 12345;
    EXPECT_EQ(Pura_Xml(t.puskuri.get(), t.pituus, solmut.data(), 10, &kohta), tapaus.tulos);
    EXPECT_EQ(kohta, tapaus.kohta);
  }
}

TEST(XmlJasennin, FullArrayAndDeepNestingTellTheirPlace) {
  Teksti taysi("<a><b/><c/></a>");
  std::vector<XmlSolmu> solmut(2);
  int kohta = 0;
  EXPECT_EQ(Pura_Xml(taysi.puskuri.get(), taysi.pituus, solmut.data(), 2, &kohta), -2);
  EXPECT_EQ(kohta, 3);
  Teksti syva(Sisakkain(102));
  std::vector<XmlSolmu> paljon(200);
  EXPECT_EQ(Pura_Xml(syva.puskuri.get(), syva.pituus, paljon.data(), 200, &kohta), -3);
  // Each "<e>" takes three bytes, so 300 is the 101st, at level 100: the place is the deepest
  // element allowed, not its child at 303.
  EXPECT_EQ(kohta, 300);
}
