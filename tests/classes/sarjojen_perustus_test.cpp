// Team classes, the leg classes of a relay and the classes of the wizard
// (relays, heats with their total and final).
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "network/kisansiirto.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"

namespace {

// Lista() gives the list box this id and Rivit() reads through it, so the calls under test have to
// receive the same number to write where the rows are looked for.
constexpr int LISTA_ID = 1436;

// Class is an 8-character field padded with blanks and read here without a terminator, so the
// string takes exactly 8 characters and then loses its trailing blanks: "M21V    " becomes "M21V".
// An empty field gives an empty string.
std::string Koodi(int sarja) {
  std::string koodi(sarjat[sarja].Class, 8);
  while (!koodi.empty() && koodi.back() == ' ') koodi.pop_back();
  return koodi;
}
// A name that fills its 40 characters may have no terminator, so the length is capped at 40. The
// last case of Kokonaistuloksen_Nimi has such a full name.
std::string Nimi(int sarja) { return std::string(sarjat[sarja].Classname, strnlen(sarjat[sarja].Classname, 40)); }
int Taso(int sarja) { return Sarjan_Eran_Taso(sarjat[sarja]); }

// The queue is turned into text while its mutex is held, so the result is a snapshot that later
// changes to the queue do not touch. Tests compare it as a whole, which checks both the order of
// the messages and that nothing extra was queued.
std::vector<std::string> Lahetetyt() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}
void Tyhjenna_Lahetetyt() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}

class Sarjojen_Perustus : public Kisatesti {
 protected:
  // Sharing is off from the start, so the classes a test makes as its starting point queue
  // nothing. A test that checks messages turns tietueiden_jako on just before the call it
  // examines, or clears the queue first.
  void SetUp() override {
    Kisatesti::SetUp();
    tietueiden_jako = false;
    kisaa_vastaanotetaan = false;
    Tyhjenna_Lahetetyt();
    // The template as a skiing race sets it: every new class copies it.
    Sarja& o = sarjat[0];
    o.Sporttype_Family = LAJI_HIIHTO;
    o.Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
    o.Legs = 0;
    o.Distance = 0;
    // Both masks clear bits left in record 0. Later tests OR values into some of these fields, and
    // that gives the intended number only when the field starts at zero.
    o.LiputA &= ~SARJA_A_ERAMUOTOINEN;
    o.LiputB &= ~(SARJA_B_TYYPPI_MASKI | SARJA_B_ERAN_TASO_MASKI);
  }
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Lahetetyt();
    // Tests that never call Lista() have no window, so the handle may be null here. The window
    // goes before the base class tears down the tables.
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    Kisatesti::TearDown();
  }
  // A window with the progress list as the wizard has it.
  HWND Lista() {
    // The window is made on the first call and reused after that, so rows written by an earlier
    // run in the same test are still there when Rivit() counts them after a second run.
    if (ikkuna_ == nullptr) {
      ikkuna_ = Luo_Testi_Ikkuna("SarjojenPerustusTesti", DefWindowProc);
      // For a WS_CHILD window the menu argument of CreateWindowEx carries the control id, hence
      // the cast of LISTA_ID to HMENU. SendDlgItemMessage finds the list box by that id.
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 300, 200, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA_ID)), nullptr, nullptr);
    }
    return ikkuna_;
  }
  std::vector<std::string> Rivit() {
    std::vector<std::string> rivit;
    // Without a window there can be no rows, so a test that passed no list gets an empty vector
    // here.
    if (ikkuna_ == nullptr) return rivit;
    const int maara = static_cast<int>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < maara; ++i) {
      char rivi[200] = "";
      SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETTEXT, i, reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }
  // The codes of the classes in use in their display order.
  std::vector<std::string> Jarjestyksessa() {
    // The display order is read as a ring: the walk starts at the first class and stops when the
    // next class is the first one again. The limit of 1000 codes ends the loop if a broken chain
    // never comes back to its start.
    std::vector<std::string> koodit;
    const int ensimmainen = Anna_Ensimmainen_Sarja();
    // A first index above the number of classes means that the table has none, and the ring has
    // nothing to walk.
    if (ensimmainen > Sarjojen_Maara()) return koodit;
    int sarja = ensimmainen;
    do {
      koodit.push_back(Koodi(sarja));
      sarja = Anna_Seuraava_Sarja(sarja);
    } while (sarja != ensimmainen && koodit.size() < 1000);
    return koodit;
  }
  // A relay team class made by hand, as the class list leaves one.
  int Joukkuesarja(const char* koodi, int osuuksia, unsigned matka) {
    // Returns the index of the new class, or the failed value as it came. ASSERT macros need a
    // void function, so only an EXPECT is possible here, and the callers assert on the index
    // themselves before they use it.
    const int sarja = Perusta_Sarja(0, koodi, 0);
    EXPECT_GT(sarja, 0);
    if (sarja < 1) return sarja;
    Sarja& s = sarjat[sarja];
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    // The type is a field of several bits inside LiputB, so the old value is masked out before the
    // new one is set. A plain OR would mix the two.
    s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA | SARJA_C_OSUUDET_ERILLAAN;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    s.Distance = matka;
    // The fees and the first start are nonzero so that the leg tests can tell what is inherited:
    // legs get no fees, and only the first leg gets the start time.
    s.Fee = 20.0;
    s.LateFee = 5.0;
    s.Firststart = 36000000;
    Muodosta_Sarjan_Nimi(sarja, koodi, 1);
    return sarja;
  }

  // Null until Lista() is first called. Rivit() and TearDown() both test for that.
  HWND ikkuna_ = nullptr;
};

// ---- Team classes ---------------------------------------------------------------------------

TEST_F(Sarjojen_Perustus, ViestijoukkueMallista) {
  Tee_Testisarja("X1");
  sarjat[1].RelayGroup = 1;  // taken: the team gets the next free group
  // Bits of the template that the model does not have.
  const std::uint32_t mallissa_ei = SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_OSUUKSILLA_SAMAT_NUMEROT |
                                    SARJA_A_SEKANUMEROINTI | SARJA_A_ERAMUOTOINEN;
  // These bits are set in the template and cleared in the model. The new class is expected without
  // them, which shows that it takes them from the model it was given and not from record 0.
  sarjat[0].LiputA |= mallissa_ei;
  const int malli = Perusta_Sarja(0, "M21", 0);
  ASSERT_GT(malli, 0);
  Sarja& m = sarjat[malli];
  m.LiputA &= ~mallissa_ei;
  m.Sporttype_Family = LAJI_HIIHTO;
  m.Sporttype_Discipline = ALALAJI_VALIAIKALAHTO;
  m.Legs = 0;
  m.Distance = 7500;
  m.FirstBib = 101;
  m.Firststart = 39600000;
  // Four bytes copy the three letters with their terminator. The check below compares the three
  // letters only.
  std::memcpy(m.Technique, "VPK", 4);
  m.Fee = 12.5;
  m.LateFee = 4.0;
  m.BestSeqFields_First = 111;
  // 111 and 27 differ from each other, so a swap of the two fields would be noticed.
  m.BestSeqFields_Second = 27;
  m.Interval = 30;
  m.Parallel = 2;
  m.LiputA |= SARJA_A_SUUREMPI_PAREMPI | SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA |
              SARJA_A_ARVOTTU;
  m.LiputC |= SARJA_C_SEURAT_ERILLEEN;
  m.LiputB |= 3u << SARJA_B_ERAN_TASO_SIIRTO;
  // Sharing is on here so that the empty queue checked at the end really means that the function
  // sent nothing, and not that sending was switched off.
  tietueiden_jako = true;

  const int n = Sarjojen_Maara();
  // The new class goes to the end of the table, so its index is one above the old count. The
  // reference s is taken only after the call that adds the class.
  const int j = Perusta_Joukkuesarja(static_cast<std::int16_t>(malli), "M21V", ALALAJI_VIESTI);
  ASSERT_EQ(j, n + 1);
  const Sarja& s = sarjat[j];
  EXPECT_EQ(std::string(s.Class, 8), "M21V    ");
  EXPECT_EQ(Nimi(j), "Miehet 21 vuotta, Viesti");
  EXPECT_EQ(s.Sporttype_Family, LAJI_HIIHTO);
  // The literal pins the number stored for ALALAJI_VIESTI, which the call names by its constant.
  // The model has no legs, and the team still gets 3.
  EXPECT_EQ(s.Sporttype_Discipline, 6);
  EXPECT_EQ(s.Legs, 3);
  EXPECT_EQ(s.Distance, 7500u);
  EXPECT_EQ(s.FirstBib, 101);
  EXPECT_EQ(s.Firststart, 39600000);
  EXPECT_EQ(std::string(s.Technique, 3), "VPK");
  EXPECT_EQ(s.Fee, 12.5);
  EXPECT_EQ(s.LateFee, 4.0);
  EXPECT_EQ(s.BestSeqFields_First, 111);
  EXPECT_EQ(s.BestSeqFields_Second, 27);
  EXPECT_EQ(Sarjan_Tyyppi(s), 3);
  EXPECT_EQ(s.LiputC & (SARJA_C_VIESTIN_SARJA | SARJA_C_MATKA_METREINA | SARJA_C_SEURAT_ERILLEEN),
            SARJA_C_VIESTIN_SARJA | SARJA_C_MATKA_METREINA | SARJA_C_SEURAT_ERILLEEN);
  EXPECT_EQ(s.Legnumber, 0);
  // Group 1 belongs to X1, so the next free one is 2. The start interval of 30 and the parallel
  // count of 2 are not carried over from the model but end as zero.
  EXPECT_EQ(s.RelayGroup, 2);
  EXPECT_EQ(s.Interval, 0);
  EXPECT_EQ(s.Parallel, 0);
  EXPECT_EQ(s.Startplace, ' ');
  // Nine bits are compared at once. Three come from the model, SARJA_A_AJAN_MUKAAN_SIJOITUS is
  // added though the test set it nowhere, and the model's SARJA_A_ARVOTTU is dropped together with
  // the four bits that only the template has.
  EXPECT_EQ(s.LiputA & (SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS | SARJA_A_AJAN_MUKAAN_SIJOITUS |
                        SARJA_A_ARVOTTU | SARJA_A_OSUUSNUMERO_VIIMEISENA | SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA |
                        SARJA_A_OSUUKSILLA_SAMAT_NUMEROT | SARJA_A_SEKANUMEROINTI | SARJA_A_ERAMUOTOINEN),
            SARJA_A_SUUREMPI_PAREMPI | SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_OSUUSNUMERO_VIIMEISENA |
                SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA);
  // The model had 3 in the level field of LiputB, and the team keeps it.
  EXPECT_EQ(Taso(j), 3);
  // The caller sends the team class and makes its legs.
  EXPECT_TRUE(Lahetetyt().empty());
  EXPECT_EQ(Sarjojen_Maara(), n + 1);
}

// The code is stored in the letters it was given, while the name is still formed as for "H21V".
// Model 0 is the template record itself, so a team class can be made without a model of its own.
TEST_F(Sarjojen_Perustus, JoukkueenKoodiSailyttaaKirjainkoon) {
  const int j = Perusta_Joukkuesarja(0, "h21v", ALALAJI_VIESTI);
  ASSERT_GT(j, 0);
  EXPECT_EQ(std::string(sarjat[j].Class, 8), "h21v    ");
  EXPECT_EQ(Nimi(j), "Miehet 21 vuotta, Viesti");
}

// The first two numbers are put into the model, the last two are expected in the pair sprint class
// made from it.
struct Paritapaus {
  int mallin_osuudet;
  int mallin_jasenet;
  int osuudet;
  int jasenet;
};

class Parisprintti : public Sarjojen_Perustus, public ::testing::WithParamInterface<Paritapaus> {};

// Legs and members are settled separately. A model with 0 or 3 legs gives 6, while 4 and 8 are
// kept; 0 members give 2, while 3 and 1 are kept. So {4, 3} stays {4, 3}, but {3, 0} becomes {6,
// 2}.
TEST_P(Parisprintti, OsuudetJaJasenet) {
  const Paritapaus& t = GetParam();
  const int malli = Perusta_Sarja(0, "N18", 0);
  ASSERT_GT(malli, 0);
  sarjat[malli].Legs = static_cast<std::uint8_t>(t.mallin_osuudet);
  // The member count is ORed into its bits, which gives the intended number only because the new
  // class has zero there.
  sarjat[malli].LiputB |= static_cast<std::uint32_t>(t.mallin_jasenet) << SARJA_B_PARISPRINTIN_JASENIA_SIIRTO;
  const int j = Perusta_Joukkuesarja(static_cast<std::int16_t>(malli), "N18P", ALALAJI_PARISPRINTTI);
  ASSERT_GT(j, 0);
  EXPECT_EQ(sarjat[j].Legs, t.osuudet);
  EXPECT_EQ((sarjat[j].LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO,
            static_cast<unsigned>(t.jasenet));
  EXPECT_NE(sarjat[j].LiputA & SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, 0u);
  EXPECT_EQ(sarjat[j].Sporttype_Discipline, 8);
  EXPECT_EQ(Nimi(j), "Naiset 18 vuotta, Parisprintti");
}

INSTANTIATE_TEST_SUITE_P(Mallit, Parisprintti,
                         ::testing::Values(Paritapaus{0, 0, 6, 2}, Paritapaus{3, 0, 6, 2}, Paritapaus{4, 3, 4, 3},
                                           Paritapaus{8, 1, 8, 1}));

// The counterpart of the pair sprint: a relay from a model without legs gets 3 legs, no member
// count and no flag for the same numbers on the legs.
TEST_F(Sarjojen_Perustus, ViestinOsuudetIlmanMallinOsuuksia) {
  const int malli = Perusta_Sarja(0, "D21", 0);
  ASSERT_GT(malli, 0);
  const int j = Perusta_Joukkuesarja(static_cast<std::int16_t>(malli), "D21V", ALALAJI_VIESTI);
  ASSERT_GT(j, 0);
  EXPECT_EQ(sarjat[j].Legs, 3);
  EXPECT_EQ(sarjat[j].LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI, 0u);
  EXPECT_EQ(sarjat[j].LiputA & SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, 0u);
}

TEST_F(Sarjojen_Perustus, JoukkuesarjaTaydessaTaulussa) {
  // The tables made by the base fixture are released first, and then a small set is reserved in
  // which the fourth class has no room.
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 3), 0);  // three classes besides the header
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  ASSERT_EQ(Tee_Testisarja("H35"), 3);
  // The responder answers the message box that a full table raises, so the call returns without a
  // user. It has to exist before the call.
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Perusta_Joukkuesarja(1, "H21V", ALALAJI_VIESTI), -1);
  EXPECT_EQ(Sarjojen_Maara(), 3);
  EXPECT_TRUE(vastaaja.Showed("Sarjojen maksimäärä saavutettu"));
}

// ---- Leg classes -----------------------------------------------------------------------------

TEST_F(Sarjojen_Perustus, KolmeOsuuttaKymmenestaKilometrista) {
  // 10000 divided by 3 legs is 3333 in whole numbers; the remainder of 1 goes to no leg, so the
  // legs add up to 9999 while the relay keeps its 10000.
  const int j = Joukkuesarja("M21V", 3, 10000);
  ASSERT_GT(j, 0);
  sarjat[j].RelayGroup = 7;
  // Turned on only after the relay exists, so the expected messages are those of the three legs
  // and the relay's own insert is not among them.
  tietueiden_jako = true;

  // The result is the index of the last leg. The relay is the last class in the table, so its legs
  // land on j + 1 to j + 3.
  const int viimeinen = Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), Lista(), LISTA_ID);
  ASSERT_EQ(viimeinen, j + 3);
  const char* nimet[] = {"Miehet 21 vuotta, Viesti, 1. Osuus", "Miehet 21 vuotta, Viesti, 2. Osuus",
                         "Miehet 21 vuotta, Viesti, 3. Osuus"};
  const char* koodit[] = {"M21-1", "M21-2", "M21-3"};
  // Only the first leg takes the relay's start time; the others have 0.
  const int lahdot[] = {36000000, 0, 0};
  for (int osuus = 1; osuus <= 3; ++osuus) {
    const int o = j + osuus;
    SCOPED_TRACE(osuus);
    const Sarja& s = sarjat[o];
    EXPECT_EQ(Koodi(o), koodit[osuus - 1]);
    EXPECT_EQ(Nimi(o), nimet[osuus - 1]);
    EXPECT_EQ(s.Legnumber, osuus);
    EXPECT_EQ(s.Distance, 3333u);
    EXPECT_EQ(s.Firststart, lahdot[osuus - 1]);
    EXPECT_EQ(Sarjan_Tyyppi(s), 4);
    // The two relay bits of LiputC must be gone from the leg although the relay has them, and the
    // metre bit must be set.
    EXPECT_EQ(s.LiputC & (SARJA_C_VIESTIN_SARJA | SARJA_C_OSUUDET_ERILLAAN | SARJA_C_MATKA_METREINA),
              SARJA_C_MATKA_METREINA);
    EXPECT_EQ(s.Legs, 0);
    EXPECT_EQ(s.RelayGroup, 7);
    EXPECT_EQ(s.Fee, 0.0);
    EXPECT_EQ(s.LateFee, 0.0);
    // The changed bit is set for the leg's own index, besides the message that is queued for it.
    EXPECT_NE(Testaa_Bitti(muutetut_sarjat, o), 0);
  }
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         "M21-1 Miehet 21 vuotta, Viesti, 1. Osuus Uusi sarja on lisätty",
                         "M21-2 Miehet 21 vuotta, Viesti, 2. Osuus Uusi sarja on lisätty",
                         "M21-3 Miehet 21 vuotta, Viesti, 3. Osuus Uusi sarja on lisätty",
                     }));
  const std::vector<std::string> odotetut = {"sarja Insert M21-1:", "sarja Insert M21-2:",
                                             "sarja Insert M21-3:"};
  EXPECT_EQ(Lahetetyt(), odotetut);
  // The relay's own record keeps its fields.
  EXPECT_EQ(sarjat[j].Legs, 3);
  EXPECT_EQ(sarjat[j].Distance, 10000u);
}

TEST_F(Sarjojen_Perustus, UudelleenPaivittaaOsuudet) {
  const int j = Joukkuesarja("M21V", 3, 10000);
  ASSERT_GT(j, 0);
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), Lista(), LISTA_ID), j + 3);
  ASSERT_EQ(Rivit().size(), 3u);
  // The legs were changed by hand meanwhile, and the relay grew longer.
  sarjat[j + 2].Distance = 1;
  // None of the hand edits survive the second run: the leg count of 4 and the fee of 9.0 return to
  // 0, and the distance of 1 becomes 12000 / 3 = 4000.
  sarjat[j + 2].Legs = 4;
  sarjat[j + 2].Fee = 9.0;
  sarjat[j].Distance = 12000;
  const int n = Sarjojen_Maara();
  tietueiden_jako = true;

  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), Lista(), LISTA_ID), j + 3);
  // The second run finds the legs by their codes, so neither the class count nor the number of
  // rows grows.
  EXPECT_EQ(Sarjojen_Maara(), n);
  EXPECT_EQ(Rivit().size(), 3u);
  for (int o = j + 1; o <= j + 3; ++o) {
    EXPECT_EQ(sarjat[o].Distance, 4000u);
    EXPECT_EQ(sarjat[o].Legs, 0);
    EXPECT_EQ(sarjat[o].Fee, 0.0);
  }
  // A leg that already existed goes out as an update with a list of field numbers, where a new one
  // goes out as an insert. The order of the numbers is part of the comparison.
  const std::string kentat = ": 95 79 69 67 55 71 76 77 93 72";
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{"sarja Update M21-1" + kentat,
                                                   "sarja Update M21-2" + kentat,
                                                   "sarja Update M21-3" + kentat}));
}

// The first call makes the legs and the second updates them, so both ways of sending are tried
// with sharing off. The null window and list id 0 show that the progress list is optional.
TEST_F(Sarjojen_Perustus, IlmanVerkkoaEiLaheteta) {
  const int j = Joukkuesarja("M21V", 2, 5000);
  ASSERT_GT(j, 0);
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), j + 2);
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), j + 2);
  EXPECT_TRUE(Lahetetyt().empty());
}

struct Osuuskooditapaus {
  const char* joukkue;
  const char* osuus1;
  const char* osuus2;
};

class Osuuksien_Koodit : public Sarjojen_Perustus, public ::testing::WithParamInterface<Osuuskooditapaus> {};

// A trailing V is dropped from the team's code and the leg number is added. After a digit a dash
// goes between, as in "H21V" to "H21-1", and after a letter none, as in "SPRINTV" to "SPRINT1".
// "HYROX-V" keeps its own dash. "ABCDEFGH" already has 8 characters and loses its last letter to
// make room for the number.
TEST_P(Osuuksien_Koodit, JoukkueenKoodista) {
  const Osuuskooditapaus& t = GetParam();
  const int j = Joukkuesarja(t.joukkue, 2, 0);
  ASSERT_GT(j, 0);
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), j + 2);
  EXPECT_EQ(Koodi(j + 1), t.osuus1);
  EXPECT_EQ(Koodi(j + 2), t.osuus2);
}

INSTANTIATE_TEST_SUITE_P(Koodit, Osuuksien_Koodit,
                         ::testing::Values(Osuuskooditapaus{"H21V", "H21-1", "H21-2"},
                                           Osuuskooditapaus{"VIESTI", "VIESTI1", "VIESTI2"},
                                           Osuuskooditapaus{"HYROX-V", "HYROX-1", "HYROX-2"},
                                           Osuuskooditapaus{"NYL-V", "NYL-1", "NYL-2"},
                                           Osuuskooditapaus{"D14", "D14-1", "D14-2"},
                                           Osuuskooditapaus{"SPRINTV", "SPRINT1", "SPRINT2"},
                                           Osuuskooditapaus{"ABCDEFGV", "ABCDEFG1", "ABCDEFG2"},
                                           Osuuskooditapaus{"ABCDEFGH", "ABCDEFG1", "ABCDEFG2"}));

// Long relays: every leg code fits in 8 characters and is a class of its own;
// the relay is never its own leg. A second run finds the same legs.
struct Pitka_Viesti {
  const char* joukkue;
  int osuuksia;
  // Expected codes in leg order, one for each leg; the test first asserts that the count agrees
  // with osuuksia, because it indexes this list by leg number minus one.
  std::vector<std::string> koodit;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter
// in its reports instead of the default form.
void PrintTo(const Pitka_Viesti& t, std::ostream* os) { *os << t.joukkue << ", " << t.osuuksia << " osuutta"; }

class Pitkan_Viestin_Osuudet : public Sarjojen_Perustus, public ::testing::WithParamInterface<Pitka_Viesti> {};

TEST_P(Pitkan_Viestin_Osuudet, JokaisellaOsuudellaOmaSarja) {
  const Pitka_Viesti& t = GetParam();
  const int j = Joukkuesarja(t.joukkue, t.osuuksia, 0);
  ASSERT_GT(j, 0);
  ASSERT_EQ(t.koodit.size(), static_cast<std::size_t>(t.osuuksia));
  // The first round makes the legs and the second has to find the same ones. Shortened codes make
  // this delicate: in the second round a longer form may already belong to another leg of the same
  // relay, and that leg must not be taken for this one.
  for (int kierros = 1; kierros <= 2; ++kierros) {
    SCOPED_TRACE(kierros);
    ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), j + t.osuuksia);
    // The relay was the last class when its legs were made, so the count is its index plus the
    // number of legs, and the same holds after the second round.
    EXPECT_EQ(Sarjojen_Maara(), j + t.osuuksia);
    for (int osuus = 1; osuus <= t.osuuksia; ++osuus) {
      SCOPED_TRACE(osuus);
      EXPECT_EQ(Koodi(j + osuus), t.koodit[static_cast<std::size_t>(osuus - 1)]);
      EXPECT_EQ(sarjat[j + osuus].Legnumber, osuus);
      EXPECT_EQ(Sarjan_Tyyppi(sarjat[j + osuus]), 4);
      EXPECT_EQ(sarjat[j + osuus].RelayGroup, sarjat[j].RelayGroup);
    }
    // The relay must come out unchanged, above all when its own code is one that a leg would get,
    // as with "ABCDEFG1".
    EXPECT_EQ(Koodi(j), t.joukkue);
    EXPECT_EQ(sarjat[j].Legnumber, 0);
    EXPECT_EQ(Sarjan_Tyyppi(sarjat[j]), 3);
    EXPECT_EQ(sarjat[j].Legs, t.osuuksia);
  }
}

// Codes over 8 characters first lose the dash and then characters from the end of the base. In
// "ABCDEF1V" leg 1 is "ABCDEF11", because "ABCDEF1-1" has 9 characters. Leg 11 would also shorten
// to "ABCDEF11", which leg 1 holds, so it becomes "ABCDE11". In "ABCDEFG1" leg 1 would shorten to
// the relay's own code and so becomes "ABCDEF1", while leg 2 can be "ABCDEFG2".
INSTANTIATE_TEST_SUITE_P(
    Koodit, Pitkan_Viestin_Osuudet,
    ::testing::Values(
        Pitka_Viesti{"VIESTIT", 12,
                     {"VIESTIT1", "VIESTIT2", "VIESTIT3", "VIESTIT4", "VIESTIT5", "VIESTIT6", "VIESTIT7", "VIESTIT8",
                      "VIESTIT9", "VIESTI10", "VIESTI11", "VIESTI12"}},
        Pitka_Viesti{"ABCDEFGH", 10,
                     {"ABCDEFG1", "ABCDEFG2", "ABCDEFG3", "ABCDEFG4", "ABCDEFG5", "ABCDEFG6", "ABCDEFG7", "ABCDEFG8",
                      "ABCDEFG9", "ABCDEF10"}},
        Pitka_Viesti{"ABCDEF1V", 11,
                     {"ABCDEF11", "ABCDEF12", "ABCDEF13", "ABCDEF14", "ABCDEF15", "ABCDEF16", "ABCDEF17", "ABCDEF18",
                      "ABCDEF19", "ABCDEF10", "ABCDE11"}},
        Pitka_Viesti{"H21V", 11,
                     {"H21-1", "H21-2", "H21-3", "H21-4", "H21-5", "H21-6", "H21-7", "H21-8", "H21-9", "H21-10",
                      "H21-11"}},
        Pitka_Viesti{"ABCDEFG1", 2, {"ABCDEF1", "ABCDEFG2"}},
        Pitka_Viesti{"ABCDEFG1", 1, {"ABCDEF1"}}));

// Another relay's legs and team classes are never taken as legs; a plain
// class with the code is, as the relay's own legs are.
TEST_F(Sarjojen_Perustus, ToisenViestinSarjaaEiOtetaOsuudeksi) {
  const int a = Joukkuesarja("H21V", 2, 4000);
  ASSERT_GT(a, 0);
  sarjat[a].RelayGroup = 1;
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(a), nullptr, 0), a + 2);
  const int d = Joukkuesarja("D21-1", 2, 0);  // a team class whose code a leg code would be
  ASSERT_GT(d, 0);
  // A plain class with no relay behind it. The last part of the test expects the leg of "N21V" to
  // be this very record.
  const int yksilo = Tee_Testisarja("N21-1");
  ASSERT_GT(yksilo, 0);

  // "H21" and "H21V" lead to the same leg codes. "H21-1" and "H21-2" are already legs of group 1,
  // so the second relay falls back to the forms without a dash, "H211" and "H212".
  const int b = Joukkuesarja("H21", 2, 6000);
  ASSERT_GT(b, 0);
  sarjat[b].RelayGroup = 2;
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(b), nullptr, 0), b + 2);
  EXPECT_EQ(Koodi(b + 1), "H211");
  EXPECT_EQ(Koodi(b + 2), "H212");
  EXPECT_EQ(sarjat[b + 1].RelayGroup, 2);
  EXPECT_EQ(sarjat[b + 2].Legnumber, 2);
  // The first relay keeps its legs as they were.
  for (int osuus = 1; osuus <= 2; ++osuus) {
    EXPECT_EQ(Koodi(a + osuus), "H21-" + std::to_string(osuus));
    EXPECT_EQ(sarjat[a + osuus].RelayGroup, 1);
    EXPECT_EQ(sarjat[a + osuus].Legnumber, osuus);
    // 4000 / 2 from the first relay; 3000 here would mean that the second relay, with its 6000,
    // had written over the leg.
    EXPECT_EQ(sarjat[a + osuus].Distance, 2000u);
  }

  // The first choice "D21-1" is the code of a team class, so the leg becomes "D211" and the team
  // class keeps its type and its leg number 0.
  const int c = Joukkuesarja("D21V", 1, 0);
  ASSERT_GT(c, 0);
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(c), nullptr, 0), c + 1);
  EXPECT_EQ(Koodi(c + 1), "D211");
  EXPECT_EQ(Sarjan_Tyyppi(sarjat[d]), 3);
  EXPECT_EQ(sarjat[d].Legnumber, 0);

  const int n = Joukkuesarja("N21V", 1, 0);
  ASSERT_GT(n, 0);
  const int maara = Sarjojen_Maara();
  // The result is the index of the adopted class, which lies before the relay in the table. A
  // caller cannot count on the legs following their relay.
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(n), nullptr, 0), yksilo);
  EXPECT_EQ(Sarjojen_Maara(), maara);
  EXPECT_EQ(sarjat[yksilo].Legnumber, 1);
  EXPECT_EQ(sarjat[yksilo].RelayGroup, sarjat[n].RelayGroup);
}

// When every shorter form of the code is held by another relay, the leg is
// refused rather than taken from it.
TEST_F(Sarjojen_Perustus, OsuudelleEiVapaataTunnusta) {
  // "A1-1", "A11" and the relay's own "A1".
  for (const char* koodi : {"A1-1", "A11"}) {
    const int s = Tee_Testisarja(koodi);
    ASSERT_GT(s, 0);
    // The nonzero group marks these classes as belonging to another relay. With no group they
    // could be taken as legs, as "N21-1" is in the test before this one.
    sarjat[s].RelayGroup = 9;
  }
  const int j = Joukkuesarja("A1", 1, 0);
  ASSERT_GT(j, 0);
  sarjat[j].RelayGroup = 3;
  const int maara = Sarjojen_Maara();
  pftest::ScriptedResponder vastaaja;
  // One leg is asked for and it has no code left, so the result is -1, the class count stays as it
  // was and a single message is shown.
  EXPECT_EQ(Perusta_Osuussarjat(Lista(), static_cast<std::int16_t>(j), nullptr, 0), -1);
  EXPECT_EQ(Sarjojen_Maara(), maara);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Osuussarjalle ei löydy vapaata tunnusta");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(sarjat[s].RelayGroup, 9);
  EXPECT_EQ(sarjat[j].Legnumber, 0);
}

// The leg's name is the relay's whole name with the number of the leg after it, so the women's
// relay gives women's legs.
TEST_F(Sarjojen_Perustus, OsuuksienNimiNaistenViestista) {
  const int j = Joukkuesarja("N40V", 2, 6000);
  ASSERT_GT(j, 0);
  ASSERT_EQ(Nimi(j), "Naiset 40 vuotta, Viesti");
  ASSERT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), j + 2);
  EXPECT_EQ(Nimi(j + 2), "Naiset 40 vuotta, Viesti, 2. Osuus");
}

TEST_F(Sarjojen_Perustus, OsuudetEivatMahdu) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 5), 0);  // indexes 1..5
  const int j = Joukkuesarja("H21V", 4, 8000);
  ASSERT_EQ(j, 1);
  HWND omistaja = Lista();
  // The relay at index 1 and its four legs fill indexes 1 to 5 exactly, so this is the largest
  // relay that the table can take.
  EXPECT_EQ(Perusta_Osuussarjat(omistaja, 1, nullptr, 0), 5);  // 1 + 4 is below 6
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 4), 0);  // indexes 1..4
  ASSERT_EQ(Joukkuesarja("H21V", 4, 8000), 1);
  pftest::ScriptedResponder vastaaja;
  // Now 1 + 4 reaches past the last index 4. The refusal comes before the first leg is made, so
  // the count stays 1 and no row is written.
  EXPECT_EQ(Perusta_Osuussarjat(omistaja, 1, Lista(), LISTA_ID), -1);
  EXPECT_EQ(Sarjojen_Maara(), 1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarjoja ei sovi enempää");
  EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
  EXPECT_TRUE(Rivit().empty());
}

TEST_F(Sarjojen_Perustus, TauluTayttyyKesken) {
  const int j = Joukkuesarja("H21V", 3, 9000);
  ASSERT_EQ(j, 1);
  // Classes up to index 98: the legs get 99 and 100, the third has no room.
  for (int i = 2; i <= 98; ++i) ASSERT_EQ(Tee_Testisarja(("K" + std::to_string(i)).c_str()), i);
  pftest::ScriptedResponder vastaaja;
  // The relay's index 1 and its 3 legs are far below the end of the table, so the check made in
  // advance lets this through. The table runs out only when the third leg is added.
  EXPECT_EQ(Perusta_Osuussarjat(nullptr, 1, Lista(), LISTA_ID), -1);
  EXPECT_TRUE(vastaaja.Showed("Sarjojen maksimäärä saavutettu"));
  // The two legs made before the table filled up stay in it with their rows, although the result
  // is -1. After this result a caller may therefore find part of the legs in place.
  EXPECT_EQ(Sarjojen_Maara(), 100);
  EXPECT_EQ(Koodi(99), "H21-1");
  EXPECT_EQ(Koodi(100), "H21-2");
  EXPECT_EQ(sarjat[100].Legnumber, 2);
  EXPECT_EQ(Rivit().size(), 2u);
}

TEST_F(Sarjojen_Perustus, NollaOsuuttaSaaViestiryhman) {
  Tee_Testisarja("X1");
  sarjat[1].RelayGroup = 1;
  const int j = Joukkuesarja("H21V", 0, 0);
  ASSERT_GT(j, 0);
  // The group is cleared so that the call has to give one. With no legs to make it returns 0,
  // which is not an error, and the relay still gets group 2, since X1 holds group 1.
  sarjat[j].RelayGroup = 0;
  EXPECT_EQ(Perusta_Osuussarjat(nullptr, static_cast<std::int16_t>(j), nullptr, 0), 0);
  EXPECT_EQ(sarjat[j].RelayGroup, 2);
  EXPECT_EQ(Sarjojen_Maara(), j);
}

// Index 0 is the template, 5 is past the end of the empty table and -1 is below it. These give -1
// with no message box, unlike running out of room or codes.
TEST_F(Sarjojen_Perustus, OsuussarjatVirheellisestaSarjasta) {
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Perusta_Osuussarjat(nullptr, 0, nullptr, 0), -1);
  EXPECT_EQ(Perusta_Osuussarjat(nullptr, 5, nullptr, 0), -1);
  EXPECT_EQ(Perusta_Osuussarjat(nullptr, -1, nullptr, 0), -1);
  EXPECT_EQ(Sarjojen_Maara(), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- Classes of the wizard -------------------------------------------------------------------

std::uint32_t Tyyppi(int perhe, int laji) { return static_cast<std::uint32_t>(perhe) << 16 | static_cast<std::uint32_t>(laji); }

struct Koodimuoto {
  int ika;
  const char* etuliite;
  const char* paate;
  int perhe, laji;
  unsigned matka;
  const char* koodi;
};

class Kilpailun_Koodi : public Sarjojen_Perustus, public ::testing::WithParamInterface<Koodimuoto> {};

// The type argument carries the family in its upper 16 bits and the discipline in the lower ones:
// family 100 and discipline 26 make 100 * 65536 + 26 = 6553626. The template gets the same sport
// and the distance, since the class is made from it.
TEST_P(Kilpailun_Koodi, LajinJaIanMukaan) {
  const Koodimuoto& t = GetParam();
  sarjat[0].Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
  sarjat[0].Sporttype_Discipline = static_cast<std::uint8_t>(t.laji);
  sarjat[0].Distance = t.matka;
  const int s = Perusta_Kilpailun_Sarja(static_cast<std::int16_t>(t.ika), t.etuliite, t.paate, Tyyppi(t.perhe, t.laji),
                                        0, nullptr, 0, 0);
  ASSERT_GT(s, 0);
  EXPECT_EQ(Koodi(s), t.koodi);
}

// In family 100 the men's and women's letters turn into P and T at ages 15 and 13, but M stays at
// 17; in family 30 it stays at 16. Age 21 is written YL, and 9 becomes 09. Small letters are
// raised, as "m" and "k" give "M35K". A sport ending replaces the suffix, so "X" is missing from
// "T13-LJ".
INSTANTIATE_TEST_SUITE_P(
    Koodit, Kilpailun_Koodi,
    ::testing::Values(Koodimuoto{15, "M", "", 100, 26, 0, "P15-SP"}, Koodimuoto{17, "M", "", 100, 26, 0, "M17-SP"},
                      Koodimuoto{13, "N", "X", 100, 23, 0, "T13-LJ"}, Koodimuoto{21, "N", "", 100, 28, 0, "NYL-HT"},
                      Koodimuoto{19, "M", "", 100, 20, 800, "M19-800M"},
                      Koodimuoto{40, "N", "", 100, 29, 5000, "N40-500S"},
                      Koodimuoto{21, "M", "", 100, 16, 0, "MYL-V"}, Koodimuoto{21, "N", "", 40, 8, 0, "NYL-V"},
                      Koodimuoto{15, "V", "K", 100, 30, 0, "V15K"}, Koodimuoto{35, "m", "k", 1, 11, 0, "M35K"},
                      Koodimuoto{50, "N", "S", 40, 5, 0, "N50S"},
                      Koodimuoto{16, "M", "", 30, 44, 0, "M16"}, Koodimuoto{9, "T", "", 20, 11, 0, "T09"}));

TEST_F(Sarjojen_Perustus, LiianPitkaKoodi) {
  HWND lista = Lista();
  tietueiden_jako = true;
  // Two letters, two characters for the age and five for the suffix make 9, one more than the
  // field holds, so the result is -1.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "VV", "ABCDE", Tyyppi(1, 11), 0, lista, LISTA_ID, 0), -1);
  // One accepted class gives a count and a list that are not empty, against which the refused call
  // after it is compared.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "N", "", Tyyppi(1, 6), 0, lista, LISTA_ID, 0) > 0, true);
  const int n = Sarjojen_Maara();
  Tyhjenna_Lahetetyt();
  const std::size_t rivit = Rivit().size();
  // "VIESTIYL-V": ten characters.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "VIESTI", "", Tyyppi(40, 8), 0, lista, LISTA_ID, 0), -1);
  EXPECT_EQ(Sarjojen_Maara(), n);
  EXPECT_EQ(Rivit().size(), rivit);
  EXPECT_TRUE(Lahetetyt().empty());
}

TEST_F(Sarjojen_Perustus, ViestiHiihdossa) {
  sarjat[0].Legs = 3;
  // The template's distance is that of one leg. The relay gets 3 * 5000 = 15000, and dividing that
  // among its legs brings each back to 5000.
  sarjat[0].Distance = 5000;
  sarjat[0].Sporttype_Discipline = ALALAJI_VIESTI;
  sarjat[0].LiputB = (sarjat[0].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[0].LiputC |= SARJA_C_VIESTIN_SARJA;
  sarjat[0].ClassGroup = 9;
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  tietueiden_jako = true;

  const int v = Perusta_Kilpailun_Sarja(21, "N", "", Tyyppi(1, 6), 0, Lista(), LISTA_ID, 0);
  ASSERT_EQ(v, 2);
  EXPECT_EQ(Koodi(v), "NYL-V");
  EXPECT_EQ(sarjat[v].Distance, 15000u);
  // The group given to the new class is also left in the template, as the comparison of the two
  // records shows.
  EXPECT_EQ(sarjat[0].ClassGroup, sarjat[v].ClassGroup);
  EXPECT_EQ(Jarjestyksessa(), (std::vector<std::string>{"H21", "NYL-V", "NYL-1", "NYL-2", "NYL-3"}));
  for (int o = 3; o <= 5; ++o) {
    EXPECT_EQ(sarjat[o].Legnumber, o - 2);
    EXPECT_EQ(sarjat[o].Distance, 5000u);
    EXPECT_EQ(sarjat[o].RelayGroup, sarjat[v].RelayGroup);
  }
  EXPECT_NE(sarjat[v].RelayGroup, 0);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"NYL-V Naiset, Viesti Uusi sarja on lisätty",
                                               "NYL-1 Naiset, Viesti, 1. Osuus Uusi sarja on lisätty",
                                               "NYL-2 Naiset, Viesti, 2. Osuus Uusi sarja on lisätty",
                                               "NYL-3 Naiset, Viesti, 3. Osuus Uusi sarja on lisätty"}));
  // The relay goes out before its legs, in the same order as the rows of the list.
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{"sarja Insert NYL-V:", "sarja Insert NYL-1:", "sarja Insert NYL-2:",
                                                   "sarja Insert NYL-3:"}));

  // Pressed again: the relay is found by its code and its legs are set again.
  Tyhjenna_Lahetetyt();
  // Index 4 is the second leg. The wrong distance shows that a second press sets the legs again
  // even when the relay itself is only found.
  sarjat[4].Distance = 77;
  // The discipline is 8 this time, but the code is again "NYL-V", so the same relay is found. Its
  // distance is not multiplied a second time, and the only messages are the updates of its legs.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "N", "", Tyyppi(1, 8), 0, Lista(), LISTA_ID, 0), v);
  EXPECT_EQ(Sarjojen_Maara(), 5);
  EXPECT_EQ(sarjat[v].Distance, 15000u);
  EXPECT_EQ(sarjat[4].Distance, 5000u);
  EXPECT_EQ(Rivit().size(), 4u);
  const std::string kentat = ": 95 79 69 67 55 71 76 77 93 72";
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{"sarja Update NYL-1" + kentat, "sarja Update NYL-2" + kentat,
                                                   "sarja Update NYL-3" + kentat}));
}

TEST_F(Sarjojen_Perustus, OlemassaOlevaSarjaOtetaanSellaan) {
  ASSERT_EQ(Tee_Testisarja("M35"), 1);
  sarjat[1].Distance = 1234;
  sarjat[1].ClassGroup = 12;
  tietueiden_jako = true;
  sarjat[0].Distance = 9000;
  sarjat[0].ClassGroup = 3;
  // The prefix "m" is raised, so the code "M35" matches the class already there. It keeps its
  // distance of 1234 against the template's 9000, and with nothing added there is no row and no
  // message.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(35, "m", "", Tyyppi(1, 11), 0, Lista(), LISTA_ID, 0), 1);
  EXPECT_EQ(Sarjojen_Maara(), 1);
  EXPECT_EQ(sarjat[1].Distance, 1234u);
  EXPECT_EQ(sarjat[0].ClassGroup, 12);  // the template remembers the wizard's last group
  EXPECT_TRUE(Rivit().empty());
  EXPECT_TRUE(Lahetetyt().empty());
}

TEST_F(Sarjojen_Perustus, TaysiTauluAntaaMiinusKolme) {
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200, 1), 0);
  ASSERT_EQ(Tee_Testisarja("H21"), 1);
  pftest::ScriptedResponder vastaaja;
  // A full table gives -3, a code that is too long -1 and too many heats -4, so the caller can
  // tell the refusals apart.
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "N", "", Tyyppi(1, 11), 0, Lista(), LISTA_ID, 0), -3);
  EXPECT_EQ(Sarjojen_Maara(), 1);
  EXPECT_TRUE(vastaaja.Showed("Sarjojen maksimäärä saavutettu"));
}

// An event of three heats with its total and final, for the men's open class.
class Monierainen : public Sarjojen_Perustus {
 protected:
  void SetUp() override {
    Sarjojen_Perustus::SetUp();
    // A fatal failure inside the base SetUp() returns only from that function, so it has to be
    // checked here before the tables are used.
    if (HasFatalFailure()) return;
    Sarja& o = sarjat[0];
    o.Sporttype_Discipline = ALALAJI_MONIERAINEN;
    // 4, 2, 3 and the 5 below are all different, so the tests can tell which field a value in a
    // new class came from.
    o.LiputB |= (4u << SARJA_B_JOUKKUEEN_KOHDISTUS_SIIRTO) | (2u << SARJA_B_ERAN_TASO_SIIRTO) |
                (3u << SARJA_B_SUMMAUS_SIIRTO);
    o.LiputC |= 5u << SARJA_C_MAARAAVA_SIJA_SIIRTO;
    o.LiputA |= SARJA_A_LASKEVA_TASASIJOITUS;
    o.Interval = 15;
    o.Parallel = 1;
    // H21 and D21 take indexes 1 and 2, so the total made by the wizard lands on 3 in the tests
    // below.
    ASSERT_EQ(Tee_Testisarja("H21"), 1);
    ASSERT_EQ(Tee_Testisarja("D21"), 2);
  }
};

TEST_F(Monierainen, ErätKokonaistulosJaFinaali) {
  tietueiden_jako = true;
  const int f = Perusta_Kilpailun_Sarja(21, "M", "ZZ", Tyyppi(1, 7), 3, Lista(), LISTA_ID, 0);
  ASSERT_EQ(f, 7);
  // The total is made first and then the heats from the last to the first, so C has index 4 and A
  // has 6. The final comes last, and its index is the result. The suffix "ZZ" appears in none of
  // the codes.
  const int k = 3, c = 4, b = 5, a = 6;
  EXPECT_EQ(Koodi(k), "MYLYH");
  EXPECT_EQ(Koodi(c), "MYLC");
  EXPECT_EQ(Koodi(b), "MYLB");
  EXPECT_EQ(Koodi(a), "MYLA");
  EXPECT_EQ(Koodi(f), "MYL_FA");
  // The display order differs from the index order: the heats stand in letter order before their
  // total, and the final follows it.
  EXPECT_EQ(Jarjestyksessa(), (std::vector<std::string>{"H21", "D21", "MYLA", "MYLB", "MYLC", "MYLYH", "MYL_FA"}));

  const Sarja& y = sarjat[k];
  EXPECT_EQ(Nimi(k), "Miehet, Yhteistulos");
  EXPECT_EQ(Sarjan_Tyyppi(y), 2);
  // The template's summing value 3 does not pass to the total, which has 0, while the values 4 and
  // 5 of the next fields are kept. Teamsize is the number of heats.
  EXPECT_EQ(Sarjan_Summauskoodi(y), 0);
  EXPECT_EQ(Sarjan_Pistekaava(y), 15);
  EXPECT_EQ(Sarjan_Joukkueen_Kohdistus(y), 4);
  EXPECT_EQ(Sarjan_Maaraava_Sija(y), 5);
  EXPECT_EQ(y.Teamsize, 3);
  EXPECT_EQ(y.BestSeqFields_First, 27);
  EXPECT_EQ(y.BestSeqFields_Second, 105);
  EXPECT_EQ(y.LiputA & (SARJA_A_SUUREMPI_PAREMPI | SARJA_A_LASKEVA_TASASIJOITUS), SARJA_A_SUUREMPI_PAREMPI);
  EXPECT_EQ(Taso(k), 2);  // kept from the template while there is a final
  // The level 2 set in the fixture is gone from the template after a successful run.
  EXPECT_EQ(Taso(0), 0);

  const char* nimet[] = {"Miehet  Lähtö 1", "Miehet  Lähtö 2", "Miehet  Lähtö 3"};
  const int erat[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Sarja& e = sarjat[erat[i]];
    EXPECT_EQ(Nimi(erat[i]), nimet[i]);
    // A heat points to its total by class index. SARJA_A_SUMMATAAN is set with it, and the heat
    // form is left off.
    EXPECT_EQ(e.SumClass, k);
    EXPECT_EQ(e.LiputA & (SARJA_A_SUMMATAAN | SARJA_A_ERAMUOTOINEN), SARJA_A_SUMMATAAN);
    EXPECT_EQ(Taso(erat[i]), 0);
    EXPECT_EQ(e.Sporttype_Discipline, 11);
    EXPECT_EQ(e.ClassGroup, 0);
  }

  const Sarja& fi = sarjat[f];
  EXPECT_EQ(Nimi(f), "Miehet, Finaali");
  // The final has its own values here, 999 and 0, not the template's parallel count 1 and interval
  // 15.
  EXPECT_EQ(fi.Parallel, 999);
  EXPECT_EQ(fi.Interval, 0);
  EXPECT_EQ(Sarjan_Tyyppi(fi), 0);
  EXPECT_NE(fi.LiputA & SARJA_A_ERAMUOTOINEN, 0u);
  EXPECT_EQ(Taso(f), 6);
  EXPECT_EQ(fi.Sporttype_Discipline, 4);
  // The final shares the group of the total, while the heats have group 0.
  EXPECT_EQ(fi.ClassGroup, y.ClassGroup);
  EXPECT_EQ(fi.Heat, 1);

  // The row of the total says only "Miehet", though the class ends up as "Miehet, Yhteistulos":
  // the row is written before the class is renamed as a total.
  EXPECT_EQ(Rivit(), (std::vector<std::string>{"MYLYH Miehet Uusi sarja on lisätty",
                                               "MYLC Miehet  Lähtö 3 Uusi sarja on lisätty",
                                               "MYLB Miehet  Lähtö 2 Uusi sarja on lisätty",
                                               "MYLA Miehet  Lähtö 1 Uusi sarja on lisätty",
                                               "MYL_FA Miehet, Finaali Uusi sarja on lisätty"}));
  // The total goes out once, when it is made the total.
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{"sarja Insert MYLYH:", "sarja Insert MYLC:", "sarja Insert MYLB:",
                                                   "sarja Insert MYLA:", "sarja Insert MYL_FA:"}));
}

// The heats are lettered A..Z: a count past 'Z' is refused before anything is made.
TEST_F(Monierainen, LahtojaEnintaan26) {
  pftest::ScriptedResponder vastaaja;  // a full table must not wait for an answer
  tietueiden_jako = true;
  // 27 is the first count past Z. 257 would be 1 if cut to 8 bits, and 4294967295 would be -1 as a
  // signed number, so the limit has to be checked on the full unsigned value.
  for (std::uint32_t lahtoja : {27u, 257u, 4294967295u}) {
    SCOPED_TRACE(lahtoja);
    EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "M", "", Tyyppi(1, 7), lahtoja, Lista(), LISTA_ID, 0), -4);
    EXPECT_EQ(Sarjojen_Maara(), 2);
    EXPECT_TRUE(Rivit().empty());
    EXPECT_TRUE(Lahetetyt().empty());
    // A refused call leaves the template's level at 2, where a successful one clears it.
    EXPECT_EQ(Taso(0), 2);
  }
  EXPECT_TRUE(vastaaja.shown.empty());
  const int f = Perusta_Kilpailun_Sarja(21, "M", "", Tyyppi(1, 7), 26, Lista(), LISTA_ID, 0);
  // Two classes of the fixture, the total, 26 heats and the final make 30. Heat 26 has the letter
  // Z and index 4, and heat 1 ends up at index 29.
  ASSERT_EQ(f, 30);
  EXPECT_EQ(Koodi(3), "MYLYH");
  EXPECT_EQ(Koodi(4), "MYLZ");
  EXPECT_EQ(Nimi(4), "Miehet  Lähtö 26");
  EXPECT_EQ(Koodi(29), "MYLA");
  EXPECT_EQ(Nimi(29), "Miehet  Lähtö 1");
  EXPECT_EQ(Koodi(f), "MYL_FA");
  EXPECT_EQ(sarjat[3].Teamsize, 26);
}

TEST_F(Monierainen, IlmanFinaalia) {
  // The last argument 1 leaves the final out. The result is then the last class made, which is
  // heat A at index 5, since B was made before it.
  const int a = Perusta_Kilpailun_Sarja(40, "N", "", Tyyppi(40, 7), 2, Lista(), LISTA_ID, 1);
  ASSERT_EQ(a, 5);
  EXPECT_EQ(Koodi(a), "N40A");
  EXPECT_EQ(Koodi(4), "N40B");
  EXPECT_EQ(Koodi(3), "N40YH");
  EXPECT_EQ(Jarjestyksessa(), (std::vector<std::string>{"H21", "D21", "N40A", "N40B", "N40YH"}));
  EXPECT_EQ(Etsi_Sarja_Tunnuksella(0, "N40_FA"), 0);
  // With no final to follow, the total itself takes the heat form and has level 1; in the run with
  // a final it keeps the template's level 2.
  EXPECT_NE(sarjat[3].LiputA & SARJA_A_ERAMUOTOINEN, 0u);
  EXPECT_EQ(Taso(3), 1);
  EXPECT_EQ(sarjat[3].Teamsize, 2);
  EXPECT_EQ(Nimi(3), "Naiset 40 vuotta, Yhteistulos");
  EXPECT_EQ(Nimi(5), "Naiset 40 vuotta  Lähtö 1");
  EXPECT_EQ(Nimi(4), "Naiset 40 vuotta  Lähtö 2");
  EXPECT_EQ(Rivit().size(), 3u);
  EXPECT_TRUE(Lahetetyt().empty());
}

TEST_F(Monierainen, UudelleenKaytetaanOlemassaOlevat) {
  ASSERT_EQ(Perusta_Kilpailun_Sarja(21, "M", "", Tyyppi(1, 7), 3, Lista(), LISTA_ID, 0), 7);
  // Breaks the link from heat B to its total. The second run must set it to 3 again, although it
  // makes no new class.
  sarjat[5].SumClass = 0;
  tietueiden_jako = true;
  Tyhjenna_Lahetetyt();
  EXPECT_EQ(Perusta_Kilpailun_Sarja(21, "M", "", Tyyppi(1, 7), 3, Lista(), LISTA_ID, 0), 7);
  EXPECT_EQ(Sarjojen_Maara(), 7);
  EXPECT_EQ(Rivit().size(), 5u);
  EXPECT_EQ(sarjat[5].SumClass, 3);
  // The total is not marked twice; the heats and final keep their names.
  EXPECT_EQ(Nimi(3), "Miehet, Yhteistulos");
  EXPECT_EQ(Nimi(6), "Miehet  Lähtö 1");
  EXPECT_EQ(Nimi(7), "Miehet, Finaali");
  EXPECT_EQ(Jarjestyksessa(), (std::vector<std::string>{"H21", "D21", "MYLA", "MYLB", "MYLC", "MYLYH", "MYL_FA"}));
  // On a second run the only message is that of the total; the heats and the final that were found
  // queue nothing.
  EXPECT_EQ(Lahetetyt(), (std::vector<std::string>{"sarja Insert MYLYH:"}));
}

// The total's own name as the wizard finds it, and the names made from it.
struct Kokonaisnimi {
  const char* nimi;
  const char* kokonaistulos;
  const char* lahto;
  const char* finaali;  // nullptr: none made
};

class Kokonaistuloksen_Nimi : public Monierainen, public ::testing::WithParamInterface<Kokonaisnimi> {};

TEST_P(Kokonaistuloksen_Nimi, EratJaFinaaliSamastaKohdasta) {
  const Kokonaisnimi& t = GetParam();
  // The total is made beforehand with the code that the wizard will look for, so the wizard finds
  // this record at index 3 and works from the name put into it.
  ASSERT_EQ(Tee_Testisarja("MYLYH"), 3);
  Kopioi_Teksti_Kenttaan(sarjat[3].Classname, t.nimi, 40);
  // With one heat the total is 3, the heat 4 and the final, when there is one, 5.
  const int viimeinen = t.finaali != nullptr ? 5 : 4;
  ASSERT_EQ(Perusta_Kilpailun_Sarja(21, "M", "", Tyyppi(1, 7), 1, Lista(), LISTA_ID,
                                    static_cast<std::int8_t>(t.finaali == nullptr)),
            viimeinen);
  EXPECT_EQ(Nimi(3), t.kokonaistulos);
  EXPECT_EQ(Nimi(4), t.lahto);
  if (t.finaali != nullptr) {
    EXPECT_EQ(Nimi(5), t.finaali);
  }
}

// The base is what stands before " Karsinta" or ", Yhteistulos", and a number after "Karsinta"
// goes too. The long name is cut to 27 characters, since ", Yhteistulos" takes 13 and 27 + 13
// fills the 40 of the field. The heat and the final use the same 27 characters, though ", Finaali"
// would leave room for more.
INSTANTIATE_TEST_SUITE_P(
    Nimet, Kokonaistuloksen_Nimi,
    ::testing::Values(
        Kokonaisnimi{"Miehet Karsinta", "Miehet, Yhteistulos", "Miehet  Lähtö 1", "Miehet, Finaali"},
        Kokonaisnimi{"Miehet Karsinta 2", "Miehet, Yhteistulos", "Miehet  Lähtö 1", nullptr},
        Kokonaisnimi{"Miehet, Yhteistulos", "Miehet, Yhteistulos", "Miehet  Lähtö 1", "Miehet, Finaali"},
        Kokonaisnimi{"Miesten avoin sarja kolmella lahdolla ja", "Miesten avoin sarja kolmell, Yhteistulos",
                   "Miesten avoin sarja kolmell  Lähtö 1", "Miesten avoin sarja kolmell, Finaali"}));

}  // namespace
