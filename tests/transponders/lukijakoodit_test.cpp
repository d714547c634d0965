// The reads of card and tag readers turned into the code an entry dialog
// shows: each kind, the cut by the general tag settings, and reads that
// give nothing.
#include "transponders/lukijakoodit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/tunnistinrivit.h"
#include "transponders/emitkortit.h"

namespace {

using Tavut = std::vector<unsigned char>;

class Lukijakoodit : public ::testing::Test {
 protected:
  void SetUp() override {
    aiempi_ = oletuslaite;
    oletuslaite.Koodaus_BCD = KOODAUS_BCD;
    oletuslaite.Tunnistintavut = 8;
    oletuslaite.Tunnistinshift = 0;
    oletuslaite.Tunnistinalkupositio = 0;
    oletuslaite.Tunnistinpituus = 0;
  }
  void TearDown() override { oletuslaite = aiempi_; }

  static std::string Pura(WORD laji, const char* luettu, bool leikkaa = false, int koko = 64) {
    std::vector<char> koodi(static_cast<std::size_t>(koko), 'X');
    const int n = Pura_Lukijan_Koodi(laji, luettu, leikkaa, koodi.data(), koko);
    const std::string tulos(koodi.data());
    EXPECT_EQ(n, static_cast<int>(tulos.size()));
    return tulos;
  }

 private:
  Laiteasetukset aiempi_{};
};

// A card frame as the reader thread posts it: the whole frame and a NUL.
std::vector<char> Emitkehys(int numero) {
  std::vector<char> kehys(EMIT_KEHYS + 1, 0);
  kehys[0] = static_cast<char>(0xFF);
  kehys[1] = static_cast<char>(0xFF);
  kehys[2] = static_cast<char>(numero & 0xFF);
  kehys[3] = static_cast<char>(numero >> 8 & 0xFF);
  kehys[4] = static_cast<char>(numero >> 16 & 0xFF);
  return kehys;
}

// A read-buffer reply of a tag reader with one BCD identifier per record.
Tavut Raportti(const std::vector<Tavut>& tunnisteet) {
  Tavut r = {0x02, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x22, 0x00, 0x21, 0x00, static_cast<unsigned char>(tunnisteet.size())};
  for (const Tavut& t : tunnisteet) {
    const std::size_t pituus = 5 + t.size();
    r.push_back(static_cast<unsigned char>(pituus >> 8));
    r.push_back(static_cast<unsigned char>(pituus));
    r.push_back(0x84);
    r.push_back(KOODAUS_BCD);
    r.push_back(static_cast<unsigned char>(t.size()));
    r.insert(r.end(), t.begin(), t.end());
  }
  return r;
}

std::string Elite_Luku(const char* koodi) { return std::string("aa01") + koodi + "0100" + "000000" + "10000000"; }

TEST_F(Lukijakoodit, EveryKindGivesItsCode) {
  // Card 65536 has 0 bytes inside its number: the frame is read by position.
  const std::vector<char> kortti = Emitkehys(123456);
  const std::vector<char> nollia = Emitkehys(65536);
  const Tavut kaksi = Raportti({{0x00, 0x47, 0x11}, {0x99}});
  const std::string raportti = Tunnisteraportti_Tekstiksi(kaksi.data(), kaksi.size());
  const std::string elite = Elite_Luku("000000004711");
  struct Tapaus {
    WORD laji;
    const char* luettu;
    const char* koodi;
  } tapaukset[] = {
      {LUKIJAKOODI_EMIT, kortti.data(), "123456"},
      {LUKIJAKOODI_EMIT, nollia.data(), "65536"},
      {LUKIJAKOODI_ECB, "N42;E10:00:00.500;C31;M9", "42"},
      {LUKIJAKOODI_ECB, "E10:00:00.500\tN7788", "7788"},
      {LUKIJAKOODI_ECB, "123456", "123456"},
      {LUKIJAKOODI_RAPORTTI, raportti.c_str(), "4711"},
      {LUKIJAKOODI_TEKSTI, "E2003412", "E2003412"},
      {LUKIJAKOODI_ELITE, elite.c_str(), "000000004711"},
      {LUKIJAKOODI_TEKSTI2, "0815", "0815"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    EXPECT_EQ(Pura(t.laji, t.luettu), t.koodi);
  }
}

TEST_F(Lukijakoodit, ReportIsCarriedAsHexadecimalText) {
  const Tavut r = Raportti({{0x12, 0x34}});
  EXPECT_EQ(Tunnisteraportti_Tekstiksi(r.data(), r.size()), "020000FF0000220021000100078430021234");
  // Lower case digits are read as well.
  EXPECT_EQ(Pura(LUKIJAKOODI_RAPORTTI, "020000ff0000220021000100078430021234"), "1234");
}

TEST_F(Lukijakoodit, ReadsThatGiveNothing) {
  std::vector<char> ei_kehysta = Emitkehys(123456);
  ei_kehysta[1] = 0x01;
  EXPECT_EQ(Pura(LUKIJAKOODI_EMIT, ei_kehysta.data()), "") << "not a frame's header";
  EXPECT_EQ(Pura(LUKIJAKOODI_EMIT, Emitkehys(0).data()), "") << "card 0";
  Tavut vaara_komento = Raportti({{0x12}});
  vaara_komento[6] = 0x21;
  const std::string komento = Tunnisteraportti_Tekstiksi(vaara_komento.data(), vaara_komento.size());
  const std::string laukaisu = std::string("ab01") + "000000000000" + "10000000";
  struct Tapaus {
    WORD laji;
    std::string luettu;
  } tapaukset[] = {
      {LUKIJAKOODI_ECB, "E10:00:00.500;C31"},                          // no card number
      {LUKIJAKOODI_ECB, "I;W09:59:59"},                                // an info line
      {LUKIJAKOODI_ECB, ""},
      {LUKIJAKOODI_RAPORTTI, "020000FF00002200210001000784300212345"},   // odd digits
      {LUKIJAKOODI_RAPORTTI, "020000FF000022002100010007843002123G"},    // not hexadecimal
      {LUKIJAKOODI_RAPORTTI, komento},                                   // not a tag report
      {LUKIJAKOODI_RAPORTTI, "020000FF0000220021"},                      // no records
      {LUKIJAKOODI_RAPORTTI, ""},
      {LUKIJAKOODI_ELITE, laukaisu},                                     // a trigger
      {LUKIJAKOODI_ELITE, "4711"},
      {3, "4711"},
      {7, "4711"},
      {0, "4711"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.luettu);
    EXPECT_EQ(Pura(t.laji, t.luettu.c_str()), "");
  }
  char koodi[4] = "abc";
  EXPECT_EQ(Pura_Lukijan_Koodi(LUKIJAKOODI_TEKSTI, nullptr, false, koodi, sizeof koodi), 0);
  EXPECT_STREQ(koodi, "");
}

TEST_F(Lukijakoodit, EliteReadLeavesTheReadersRepeatMemoryAlone) {
  const std::string rivi = Elite_Luku("000000009911");
  char koodi[13];
  std::int32_t aika = 0;
  char kanava = 0;
  // The memory first holds another tag, whatever ran before.
  const std::string toinen = Elite_Luku("000000001234");
  Pura_Elite_Sanoma(toinen.c_str(), static_cast<int>(toinen.size()), koodi, &aika, &kanava);
  EXPECT_EQ(Pura(LUKIJAKOODI_ELITE, rivi.c_str()), "000000009911");
  EXPECT_EQ(Pura(LUKIJAKOODI_ELITE, rivi.c_str()), "000000009911") << "a repeat at the desk still fills the field";
  // The reader thread's first read of the tag is not taken as a repeat.
  EXPECT_EQ(Pura_Elite_Sanoma(rivi.c_str(), static_cast<int>(rivi.size()), koodi, &aika, &kanava), 2);
  EXPECT_EQ(Pura_Elite_Sanoma(rivi.c_str(), static_cast<int>(rivi.size()), koodi, &aika, &kanava), 0);
}

TEST_F(Lukijakoodit, CutStaysWithinTheCode) {
  struct Tapaus {
    std::int32_t alku;
    std::uint8_t pituus;
    const char* koodi;
  } tapaukset[] = {
      {0, 0, "0123456789"},  // length 0: all
      {2, 4, "2345"},
      {0, 3, "012"},
      {6, 14, "6789"},       // to the end of the code, not past it
      {9, 1, "9"},
      {10, 4, ""},           // starts after the code
      {40, 4, ""},
      {-3, 2, "01"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.koodi);
    oletuslaite.Tunnistinalkupositio = t.alku;
    oletuslaite.Tunnistinpituus = t.pituus;
    EXPECT_EQ(Pura(LUKIJAKOODI_TEKSTI, "0123456789", true), t.koodi);
    EXPECT_EQ(Pura(LUKIJAKOODI_TEKSTI, "0123456789", false), "0123456789");
  }
  // The cut applies to the decoded code of every kind.
  oletuslaite.Tunnistinalkupositio = 1;
  oletuslaite.Tunnistinpituus = 3;
  EXPECT_EQ(Pura(LUKIJAKOODI_ECB, "N987654;M1", true), "876");
  // The code is cut to the caller's buffer as well.
  EXPECT_EQ(Pura(LUKIJAKOODI_TEKSTI, "0123456789", false, 5), "0123");
}

}  // namespace
