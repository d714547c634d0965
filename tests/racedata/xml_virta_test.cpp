/*
 * Drives the pull reader XmlVirta, whose Seuraava gives one piece of the text per call, and
 * compares the pieces with short strings. Osat runs a reader to its end or first fault, asking
 * Nimi or Teksti about a piece before the next call, so a test is a text beside its expected list.
 * The last test steps the reader by hand to see its open elements.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "racedata/xml_jasennin.h"

namespace {

// The pieces as "<a", "/a", "<a/" and "'text'", or "!" at a fault.
std::vector<std::string> Osat(const std::string& xml) {
  XmlVirta v(xml.data(), xml.size());
  std::vector<std::string> osat;
  for (;;) {
    const XmlOsa o = v.Seuraava();
    switch (o) {
      case XmlOsa::Loppu: return osat;
      // The pieces before the fault stay in the list and show how far the reader came.
      case XmlOsa::Virhe: osat.push_back("!"); return osat;
      case XmlOsa::Alku: osat.push_back("<" + v.Nimi()); break;
      case XmlOsa::Tyhja: osat.push_back("<" + v.Nimi() + "/"); break;
      case XmlOsa::Sulku: osat.push_back("/" + v.Nimi()); break;
      case XmlOsa::Teksti: osat.push_back("'" + v.Teksti() + "'"); break;
    }
  }
}

using V = std::vector<std::string>;

TEST(XmlVirta, RootAtTheFirstByteIsRead) {
  EXPECT_EQ(Osat("<a>1</a>"), (V{"<a", "'1'", "/a"}));
}

TEST(XmlVirta, DeclarationCommentsAndInstructionsArePassedOver) {
  // The comment inside a splits its text in two pieces, so a caller that wants "12" must join
  // them.
  EXPECT_EQ(Osat("<?xml version=\"1.0\"?>\n<!-- <b>x</b> --><a><?pi data?>1<!--c-->2</a>"),
            (V{"<a", "'1'", "'2'", "/a"}));
  // The '>' that ends the ENTITY inside the brackets does not end the DOCTYPE.
  EXPECT_EQ(Osat("<!DOCTYPE a [<!ENTITY e \"x\">]><a/>"), (V{"<a/"}));
}

TEST(XmlVirta, CdataIsTextAsWritten) {
  EXPECT_EQ(Osat("<a><![CDATA[<b>&amp;</b>]]></a>"), (V{"<a", "'<b>&amp;</b>'", "/a"}));
}

TEST(XmlVirta, ReferencesAreDecoded) {
  struct Tapaus {
    const char* xml;
    const char* teksti;
  };
  // Text comes out in single bytes: 8364 is \x80, and 1000, which has none, is '?'. So is 1114112,
  // one past the last Unicode number. A reference that is unknown, malformed or has too many
  // digits stays as written.
  const Tapaus tapaukset[] = {
      {"<a>A &amp; B</a>", "A & B"},
      {"<a>&lt;x&gt;</a>", "<x>"},
      {"<a>&quot;q&apos;</a>", "\"q'"},
      {"<a>&#65;&#x42;&#X43;</a>", "ABC"},
      {"<a>&#228;</a>", "\xE4"},
      {"<a>&#8364;</a>", "\x80"},
      {"<a>&#1000;</a>", "?"},
      {"<a>&nbsp; &x</a>", "&nbsp; &x"},
      {"<a>&#0;&#1114112;&#xFFFFFFFF;</a>", "???"},
      {"<a>&#99999999999999999999;</a>", "&#99999999999999999999;"},
      {"<a>&#;&#x;&#12a;</a>", "&#;&#x;&#12a;"},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(Osat(t.xml), (V{"<a", std::string("'") + t.teksti + "'", "/a"})) << t.xml;
  }
}

TEST(XmlVirta, SlashInAnAttributeValueKeepsTheElementOpen) {
  EXPECT_EQ(Osat("<a href=\"http://x/y\" b='c>d/'><b>1</b></a>"), (V{"<a", "<b", "'1'", "/b", "/a"}));
  EXPECT_EQ(Osat("<a><b x=\"1\"/></a>"), (V{"<a", "<b/", "/a"}));
}

TEST(XmlVirta, ClosingTagMustNameTheOpenElementExactly) {
  EXPECT_EQ(Osat("<Competitor>1</Comp>"), (V{"<Competitor", "'1'", "!"}));
  EXPECT_EQ(Osat("<Competitor>1</competitor>"), (V{"<Competitor", "'1'", "!"}));
  EXPECT_EQ(Osat("<a>1</ab>"), (V{"<a", "'1'", "!"}));
  EXPECT_EQ(Osat("<a>1</a >"), (V{"<a", "'1'", "/a"}));
}

TEST(XmlVirta, UnfinishedPiecesAreFaults) {
  EXPECT_EQ(Osat("<a>1"), (V{"<a", "'1'", "!"}));
  EXPECT_EQ(Osat("<a><!-- x</a>"), (V{"<a", "!"}));
  EXPECT_EQ(Osat("<a><![CDATA[x</a>"), (V{"<a", "!"}));
  EXPECT_EQ(Osat("<a b=\"x>"), (V{"!"}));
  EXPECT_EQ(Osat("<>"), (V{"!"}));
}

TEST(XmlVirta, ReadingStopsWhenTheOutermostElementCloses) {
  EXPECT_EQ(Osat("<a>1</a><b>2</b>"), (V{"<a", "'1'", "/a"}));
}

TEST(XmlVirta, TheOpenElementsAreKept) {
  const std::string xml = "<a><b><c>1</c></b></a>";
  XmlVirta v(xml.data(), xml.size());
  for (int i = 0; i < 3; ++i) ASSERT_EQ(v.Seuraava(), XmlOsa::Alku);
  EXPECT_EQ(v.Avoimet(), (V{"a", "b", "c"}));
  ASSERT_EQ(v.Seuraava(), XmlOsa::Teksti);
  ASSERT_EQ(v.Seuraava(), XmlOsa::Sulku);
  // c is off the list as soon as its Sulku is given.
  EXPECT_EQ(v.Avoimet(), (V{"a", "b"}));
}

}  // namespace
