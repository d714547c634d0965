// Creating, naming, deleting and checking classes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <cstdio>
#include <string>
#include <thread>

#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjataulukko.h"
#include "frame/lajiasetukset.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/kisansiirto.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"

namespace {

// The code field is compared as all eight bytes, blank padding included, so expected values are
// written padded, such as "H21     ". A comparison against a bare "H21" would fail.
std::string Koodi(int sarja) { return std::string(sarjat[sarja].Class, 8); }
// Reading stops at the first zero byte or after 40 bytes, so a completely filled name field
// without a terminator is still read within its bounds, and padding behind the zero does not
// affect comparisons.
std::string Nimi(int sarja) { return std::string(sarjat[sarja].Classname, strnlen(sarjat[sarja].Classname, 40)); }
int Jarjestys(int sarja) { return sarjat[sarja].Seqno; }

// Runs the operation on another thread while this thread holds the data lock,
// and runs kesken (if any) while still holding it. True when the operation was
// seen blocked on the lock, false when it got through without it; either way
// the lock is released and the thread has ended on return.
bool Odottaa_Datalukkoa(const std::function<void()>& toiminto, const std::function<void()>& kesken = {}) {
  // The lock has to be held before the thread starts. Otherwise the operation could take and
  // release it before this thread begins to watch, and a correctly locking operation would be
  // reported as not waiting.
  EnterCriticalSection(&tietolukko);
  // Written by the worker and polled by this thread. It ends the polling loop when the operation
  // finishes without ever needing the lock; without it such an operation would leave the loop
  // spinning forever.
  std::atomic<bool> valmis{false};
  std::thread saie([&] {
    toiminto();
    valmis = true;
  });
  while (CriticalSectionWaiters(&tietolukko) == 0 && !valmis) std::this_thread::yield();
  // Sampled before the lock is released, because the waiter count drops once the worker gets in.
  const bool odottaa = CriticalSectionWaiters(&tietolukko) > 0;
  // With the worker blocked, this callback sees the data as it was before the operation touched
  // it. A caller uses it to prove that nothing was changed ahead of taking the lock.
  if (kesken) kesken();
  // Must come before the join: the worker may be waiting for this lock, and joining while still
  // holding it would deadlock.
  LeaveCriticalSection(&tietolukko);
  saie.join();
  return odottaa;
}

// Fixture for the class table tests. Index 0 of sarjat is the header and real classes start from
// 1. The tests share global state, so the globals that individual tests alter are reset both
// before and after each test, and a test that stops halfway on an ASSERT does not leave them set
// for the next one.
class Sarjataulukko : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kisaa_vastaanotetaan = false;
    ominaisuusarkin_sarja = -1;
  }
  void TearDown() override {
    kisaa_vastaanotetaan = false;
    ominaisuusarkin_sarja = -1;
    // The indicator lamps are released before the base fixture is torn down, so a lamp lit by a
    // check in one test is not still reserved in the next.
    Vapauta_Merkkivalot();
    Kisatesti::TearDown();
  }
  // A competitor of the class; the slot.
  int Lisaa(int sarja, int numero) {
    const int karsina = Lisaa_Kilpailija(sarja, numero, "Testi Urheilija", 0);
    EXPECT_GE(karsina, 0);
    // The class's own counter is raised by hand, since adding the competitor does not do it.
    // Deleting and freeing look at this counter, so a test that bypasses this helper has to set
    // Athletes itself.
    ++sarjat[sarja].Athletes;
    return karsina;
  }
  // A relay team class with its legs made by hand: the index of the team class.
  int Tee_Viesti(int osuuksia) {
    // The team class is created first and the legs right after it. With no freed slots in the
    // table the leg classes therefore get the indexes joukkue + 1, joukkue + 2 and so on, which
    // the relay tests rely on.
    const int joukkue = Perusta_Sarja(0, "V1", 0);
    Sarja& j = sarjat[joukkue];
    // The type is a multi-bit field inside LiputB, so its old bits are cleared before the new type
    // is set; the other flags in the word stay as creation left them.
    j.LiputB = (j.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
    j.LiputC |= SARJA_C_VIESTIN_SARJA;
    j.Legs = static_cast<std::uint8_t>(osuuksia);
    j.RelayGroup = 1;
    j.Distance = 0;
    for (int osuus = 1; osuus <= osuuksia; ++osuus) {
      const std::string koodi = "V1-" + std::to_string(osuus);
      const int o = Perusta_Sarja(0, koodi.c_str(), 0);
      sarjat[o].LiputB = (sarjat[o].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_OSUUS;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(osuus);
      sarjat[o].RelayGroup = 1;
      // Each leg gets a different length, 1000 times its number, so a wrong leg being subtracted
      // shows in the total. Three legs give the team 1000 + 2000 + 3000 = 6000.
      sarjat[o].Distance = 1000u * static_cast<unsigned>(osuus);
      sarjat[joukkue].Distance += sarjat[o].Distance;
    }
    return joukkue;
  }
};

// ---- Creating ---------------------------------------------------------------------------------

TEST_F(Sarjataulukko, UusiSarjaSaaSeuraavanIndeksinJaViimeisenPaikan) {
  // The codes run from H21 to H25. The table starts empty, so index, order place and Cluniqid all
  // equal the loop counter.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0), i);
    EXPECT_EQ(Jarjestys(i), i);
    // The unary plus hands the macro a promoted copy instead of a reference to the record field,
    // and makes byte-sized fields print as numbers rather than characters.
    EXPECT_EQ(+sarjat[i].Cluniqid, i);
    EXPECT_TRUE(Testaa_Bitti(muutetut_sarjat, i));
  }
  // The header's Cluniqid holds the highest class index taken so far, and the change counter has
  // grown by one for each of the five creations.
  EXPECT_EQ(+sarjat[0].Cluniqid, 5);
  EXPECT_EQ(muutoslaskuri, 5u);
}

TEST_F(Sarjataulukko, PaikkaKolmeSiirtaaPaikatKolmestaViiteenYhdellaAlas) {
  for (int i = 1; i <= 5; ++i) Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0);
  const int uusi = Perusta_Sarja(0, "D21", 3);
  ASSERT_EQ(uusi, 6);
  EXPECT_EQ(Jarjestys(uusi), 3);
  // Indexed by class, with element 0 as filler. Classes 1 and 2 stay ahead of the inserted place
  // 3, while 3, 4 and 5 move to 4, 5 and 6.
  const int odotettu[] = {0, 1, 2, 4, 5, 6};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Jarjestys(i), odotettu[i]) << "class " << i;
}

TEST_F(Sarjataulukko, PaikkaNollaViimeiseksiJaLiianSuuriPaikkaViimeiseksi) {
  for (int i = 1; i <= 5; ++i) Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0);
  EXPECT_EQ(Jarjestys(Perusta_Sarja(0, "D21", 0)), 6);
  // A place beyond the end is cut to the next free one: with six classes in the table 99 becomes
  // 7, so the order gets no gap.
  const int yli = Perusta_Sarja(0, "D35", 99);
  EXPECT_EQ(Jarjestys(yli), 7);  // n
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Jarjestys(i), i);
}

TEST_F(Sarjataulukko, KisanVastaanotonAikanaMuidenJarjestysEiMuutu) {
  for (int i = 1; i <= 3; ++i) Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0);
  // While a race is being received the places are taken as given and the others are not shifted.
  // The new class then shares place 1 with the first class instead of pushing it to 2.
  kisaa_vastaanotetaan = true;
  const int uusi = Perusta_Sarja(0, "D21", 1);
  EXPECT_EQ(Jarjestys(uusi), 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Jarjestys(i), i);
}

TEST_F(Sarjataulukko, KorkeinVapaaPaikkaOtetaanUudelleenKayttoon) {
  for (int i = 1; i <= 5; ++i) Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0);
  // Freeing 2 and 4 leaves classes 1, 3 and 5, whose places close up to 1, 2 and 3. The slots
  // themselves stay in the table with Seqno -1, which marks them free.
  ASSERT_EQ(Vapauta_Sarja(2), 2);
  ASSERT_EQ(Vapauta_Sarja(4), 4);
  EXPECT_EQ(Jarjestys(2), -1);
  EXPECT_EQ(Jarjestys(5), 3);  // the later classes moved up
  const int uusi = Perusta_Sarja(0, "D21", 0);
  // The highest free slot is reused, so 4 is taken before 2 and no sixth index is opened. The
  // header's highest index stays at 5, and the place is 4 because three classes were in use.
  EXPECT_EQ(uusi, 4);
  EXPECT_EQ(+sarjat[0].Cluniqid, 5);
  EXPECT_EQ(Jarjestys(uusi), 4);
  EXPECT_EQ(Jarjestys(2), -1);  // still free until the next class
}

TEST_F(Sarjataulukko, TaysiTauluHylataanIlmoituksella) {
  // The fixture's tables have to be released before smaller ones are reserved in their place.
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(100, 3), 0);  // three classes besides the header
  pftest::ScriptedResponder vastaaja;
  // The same code is given three times on purpose: creation does not reject a code already in use,
  // unlike renaming, so the table can be filled with identical codes.
  for (int i = 1; i <= 3; ++i) ASSERT_EQ(Perusta_Sarja(0, "H21", 0), i);
  // Taken after the successful creations, so the comparison at the end shows that the refused one
  // did not count as a change.
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Perusta_Sarja(0, "H99", 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarjojen maksimäärä saavutettu");
  EXPECT_EQ(vastaaja.shown[0].caption, "Uuden sarjan tekeminen");
  EXPECT_EQ(+sarjat[0].Cluniqid, 3);
  EXPECT_EQ(muutoslaskuri, laskuri);
}

TEST_F(Sarjataulukko, PieniKirjainKoodissaTallentuuIsonaJaSukupuoliKoodinKirjaimesta) {
  // The sex flag and the name come from separate rules. For K the flag says men while the name
  // says Naiset, so neither can be derived from the other.
  const int k = Perusta_Sarja(0, "k21", 0);
  EXPECT_EQ(Koodi(k), "K21     ");
  EXPECT_TRUE(sarjat[k].LiputA & SARJA_A_MIEHET);
  EXPECT_FALSE(sarjat[k].LiputA & SARJA_A_NAISET);
  EXPECT_EQ(Nimi(k), "Naiset 21 vuotta");  // the naming rule reads K as women

  // The literal is split because a hex escape swallows every hex digit that follows; "\xe41" would
  // be read as one oversized character. Text is in a single-byte encoding, where \xe4 becomes \xc4
  // in upper case.
  const int d = Perusta_Sarja(0, "d\xe4" "1", 0);  // "dä1"
  EXPECT_EQ(Koodi(d), "D\xc4" "1     ");
  EXPECT_TRUE(sarjat[d].LiputA & SARJA_A_NAISET);
  EXPECT_FALSE(sarjat[d].LiputA & SARJA_A_MIEHET);

  // S is open to both sexes, so both flags are set, not neither.
  const int s = Perusta_Sarja(0, "S12", 0);
  EXPECT_TRUE(sarjat[s].LiputA & SARJA_A_NAISET);
  EXPECT_TRUE(sarjat[s].LiputA & SARJA_A_MIEHET);
}

TEST_F(Sarjataulukko, MallistaKopioidaanMaaritellytKentatJaTilaliputNollataan) {
  const int malli = Perusta_Sarja(0, "H21", 0);
  Sarja& m = sarjat[malli];
  // Six of these flags describe how far the model class has progressed and must not follow to the
  // new class. SARJA_A_KIERROSLASKENTA is a property of the class and must be copied.
  m.LiputA |= SARJA_A_VALMIS | SARJA_A_ARVOTTU | SARJA_A_LAHTOLISTAT_TEHTY | SARJA_A_TULOKSET_TEHTY |
              SARJA_A_CSV_TULOSTETTU | SARJA_A_RAJATTU | SARJA_A_KIERROSLASKENTA;
  // Cleared in the model so the test can tell that creation sets the metre flag itself instead of
  // copying it.
  m.LiputC &= ~SARJA_C_MATKA_METREINA;
  m.Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  m.Sporttype_Discipline = 31;
  m.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  m.PenaltyBaseValue = 60;
  m.Sakkokierroksen_Pituus = 0;  // the setting is used
  m.ClassPenaltyPoints = 4;
  m.Fee = 12.5;
  m.Distance = 7500;
  m.FirstBib = 100;
  m.Interval = 30;
  m.Athletes = 9;
  m.Intermedpoints = 3;
  // Zero here and in Startplace stands for a model without these values. The new class must still
  // end up with usable defaults, the result as the first ordering field and a blank as the start
  // place.
  m.BestSeqFields_First = 0;
  m.Startplace = 0;
  std::memcpy(m.ClassTrack, "Rata A      ", 12);
  // Both settings must be in the file before the class is created, as creation reads them. The
  // first supplies 150 for the zero penalty loop length and the second turns on
  // SARJA_A_PARHAAT_TALTEEN.
  WritePrivateProfileString("AMMUNTA", "Sakkokierros", "150", ini_polku);
  WritePrivateProfileString("Oletus", "Parhaat_ajat", "1", ini_polku);

  const int s = Perusta_Sarja(malli, "M21", 0);
  const Sarja& u = sarjat[s];
  EXPECT_EQ(+u.Sporttype_Family, LAJI_AIKA_JA_SAKOT);
  EXPECT_EQ(+u.Lajin_Tietuetyyppi, TIETUETYYPPI_AIKA_JA_SAKOT);
  EXPECT_EQ(+u.PenaltyBaseValue, 60);
  EXPECT_EQ(+u.Sakkokierroksen_Pituus, 150);
  // Penalty points, competitors and split points belong to the model's own tables and entries, so
  // their counts start from zero although the model had 4, 9 and 3.
  EXPECT_EQ(+u.ClassPenaltyPoints, 0);
  EXPECT_EQ(+u.Fee, 12.5);
  EXPECT_EQ(+u.Distance, 7500u);
  EXPECT_TRUE(u.LiputC & SARJA_C_MATKA_METREINA);
  EXPECT_EQ(+u.FirstBib, 100);
  EXPECT_EQ(+u.Interval, 30);
  EXPECT_EQ(+u.Athletes, 0);
  EXPECT_EQ(+u.Intermedpoints, 0);
  EXPECT_EQ(+u.BestSeqFields_First, JARJESTYSKENTTA_TULOS);
  EXPECT_EQ(u.Startplace, ' ');
  EXPECT_EQ(std::memcmp(u.ClassTrack, "Rata A      ", 12), 0);
  EXPECT_TRUE(u.LiputA & SARJA_A_KIERROSLASKENTA);
  EXPECT_TRUE(u.LiputA & SARJA_A_PARHAAT_TALTEEN);
  // Collected into one mask so a single comparison with zero proves that all six progress flags
  // are clear.
  const std::uint32_t nollatut = SARJA_A_VALMIS | SARJA_A_ARVOTTU | SARJA_A_LAHTOLISTAT_TEHTY |
                                 SARJA_A_TULOKSET_TEHTY | SARJA_A_CSV_TULOSTETTU | SARJA_A_RAJATTU;
  EXPECT_EQ(u.LiputA & nollatut, 0u);
}

TEST_F(Sarjataulukko, KierroksetAsetuksistaKunMalliOnOtsikko) {
  // The loaded [Kierros] values, as the settings saver writes them (limits in ms).
  const Kierrosasetukset ennen = kierrosasetukset;
  // A global, like the lap settings below, so both are put back before the test ends. A failed
  // EXPECT does not stop the test, so the restoring lines are still reached.
  onoff = 1;
  kierrosasetukset.Lukumaara = 25;
  kierrosasetukset.Hitain = 95000;
  const int s = Perusta_Sarja(0, "H21", 0);
  EXPECT_EQ(+sarjat[s].TotalLaps, 25);
  EXPECT_EQ(+sarjat[s].LapLength, 400u);
  EXPECT_EQ(+sarjat[s].FastestLap, 50000u);
  EXPECT_EQ(+sarjat[s].SlowestLap, 95000u);
  onoff = 0;
  kierrosasetukset = ennen;
  sarjat[s].TotalLaps = 7;
  // With an ordinary class as the model and onoff back at 0, the new class gets no laps. The
  // model's 7 is there to show that the count is not simply copied.
  EXPECT_EQ(+sarjat[Perusta_Sarja(s, "H22", 0)].TotalLaps, 0);
}

TEST_F(Sarjataulukko, ErälajinSarjaryhmaMallinTasonMukaan) {
  const int malli = Perusta_Sarja(0, "H21", 0);
  sarjat[malli].Sporttype_Discipline = ALALAJI_SPRINTTI;
  sarjat[malli].LiputB |= 1u << SARJA_B_ERAN_TASO_SIIRTO;  // qualification
  sarjat[malli].ClassGroup = 4;

  // A model at qualification level without a final of its own shares its group, so the new class
  // joins group 4 and gets no heat number.
  const int sama = Perusta_Sarja(malli, "H21A", 0);
  EXPECT_EQ(+sarjat[sama].ClassGroup, 4);
  EXPECT_EQ(+sarjat[sama].Heat, 0);

  // With this flag the new class must not join the model's group and needs an unused group number
  // instead.
  sarjat[malli].LiputD |= SARJA_D_OMA_FINAALI;
  const int oma = Perusta_Sarja(malli, "H21B", 0);
  EXPECT_EQ(+sarjat[oma].ClassGroup, 5);  // one above the larger of the new index (3) and the groups in use (4)

  // The level bits are cleared first, because setting 6 on top of the existing 1 would give 7.
  // SARJA_D_OMA_FINAALI is still set in the model at this point.
  sarjat[malli].LiputB = (sarjat[malli].LiputB & ~SARJA_B_ERAN_TASO_MASKI) | (6u << SARJA_B_ERAN_TASO_SIIRTO);
  const int finaali = Perusta_Sarja(malli, "H21C", 0);
  // At level 6 the new class gets heat number 1, which the naming rule turns into an A final.
  EXPECT_EQ(+sarjat[finaali].Heat, 1);
  EXPECT_GE(sarjat[finaali].ClassGroup, 1);
}

TEST_F(Sarjataulukko, HyroxMallinSarjaPitaaOmanTietuetyyppinsa) {
  const int malli = Perusta_Sarja(0, "H21", 0);
  sarjat[malli].Sporttype_Family = LAJI_HYROX;
  // The record type and phase must come from the model as they are; falling back to the type of
  // some other sport would change how the class's records are read.
  sarjat[malli].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[malli].HyroxPhase = 8;
  const int s = Perusta_Sarja(malli, "H30", 0);
  EXPECT_EQ(+sarjat[s].Lajin_Tietuetyyppi, TIETUETYYPPI_HYROX);
  EXPECT_EQ(+sarjat[s].HyroxPhase, 8);
}

// ---- Codes that break section and file names ---------------------------------------------

class HuonoTunnus : public Sarjataulukko, public ::testing::WithParamInterface<const char*> {};

TEST_P(HuonoTunnus, PerustaminenJaUudelleenNimeaminenHylataan) {
  // A valid class is needed so the same bad code can also be offered as a new name for it.
  const int h21 = Perusta_Sarja(0, "H21", 0);
  pftest::ScriptedResponder vastaaja;
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Perusta_Sarja(0, GetParam(), 0), -1);
  EXPECT_EQ(+sarjat[0].Cluniqid, 1);
  // A refused creation must leave no trace: the highest index stays at 1 and the change counter is
  // as it was before the call.
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(h21, GetParam()), -1);
  EXPECT_EQ(Koodi(h21), "H21     ");
  // One box from the creation and one from the renaming. The count is checked first so the loop
  // cannot pass by having nothing to look at.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  for (const auto& ruutu : vastaaja.shown) {
    EXPECT_EQ(ruutu.caption, "Sarjan tunnus ei kelpaa");
    EXPECT_NE(ruutu.text.find("ei kelpaa"), std::string::npos) << ruutu.text;
    EXPECT_NE(ruutu.text.find("puolipisteell\xe4"), std::string::npos) << ruutu.text;
  }
}

// The semicolon is refused at the start of a code. The case " ;H21" shows that this is judged
// after leading blanks are dropped, since the semicolon then becomes the first character.
INSTANTIATE_TEST_SUITE_P(Merkit, HuonoTunnus,
                         ::testing::Values("H]21", "[H21", "H21/B", "H21\\B", "H=21", ";H21", " ;H21", "H2\x01",
                                           "H\t21", "H21\x7f"));

TEST_F(Sarjataulukko, PuolipisteKeskellaJaVaalitKelpaavat) {
  pftest::ScriptedResponder vastaaja;
  // Inside the code a semicolon is harmless: a settings file line is taken as a comment when it
  // begins with one.
  EXPECT_GT(Perusta_Sarja(0, "H;21", 0), 0);
  EXPECT_GT(Perusta_Sarja(0, "H 21-B", 0), 0);
  EXPECT_GT(Perusta_Sarja(0, "\xc4" "21", 0), 0);
  EXPECT_TRUE(vastaaja.shown.empty());
  // With 0 as the second argument the check reports the bad character through its return value
  // alone and shows no box.
  EXPECT_EQ(Tarkista_Tunnuksen_Merkit("H]21", 0), -1);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Sarjataulukko, UudelleenNimeaminenTarkistaaVarauksenJaSiirtaaKommentit) {
  const int h21 = Perusta_Sarja(0, "H21", 0);
  const int d21 = Perusta_Sarja(0, "D21", 0);
  // The race settings file is named after the race file in the main window's title.
  paaikkuna = CreateWindowEx(0, "STATIC", Polku("kisa.dat").c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
  // Same folder and base name as the race file in the window title, kisa.dat giving kisa.txt. If
  // the two names differed, the renaming would look for the comments in another file.
  const std::string asetukset = Polku("kisa.txt");
  WritePrivateProfileString("H21", "1", "Lahto klo 10", asetukset.c_str());
  // The flag tells that the class has comments, matching the section just written under its code.
  // It is set before the renaming that has to move that section.
  sarjat[h21].LiputA |= SARJA_A_KOMMENTTI;

  pftest::ScriptedResponder vastaaja;
  // The code is upper-cased before the search, so "d21" collides with the class D21. The box names
  // the holder by its order place, here 2, and -3 tells a taken code from a too short one, -2.
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(h21, "d21"), -3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "D21 on varattu sarjalle, jonka kilpailujärjestys on  2");
  EXPECT_EQ(vastaaja.shown[0].caption, "Sarjan tunnus ei kelpaa");
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(h21, ""), -2);
  EXPECT_EQ(Koodi(h21), "H21     ");

  // Success returns the class's own index. The new code is stored in upper case and is findable at
  // once.
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(h21, "m21"), h21);
  EXPECT_EQ(Koodi(h21), "M21     ");
  EXPECT_EQ(Etsi_Sarja_Tunnuksella(0, "M21"), h21);
  char arvo[64];
  // The comment has to be found under the new section and be gone from the old one; a copy left
  // under H21 would turn up in a later class given that code.
  GetPrivateProfileString("M21", "1", "", arvo, sizeof arvo, asetukset.c_str());
  EXPECT_STREQ(arvo, "Lahto klo 10");
  GetPrivateProfileString("H21", "1", "", arvo, sizeof arvo, asetukset.c_str());
  EXPECT_STREQ(arvo, "");
  EXPECT_EQ(d21, 2);

  // paaikkuna is a global, so it is cleared along with the window. Otherwise later code would read
  // the title through a dead handle.
  DestroyWindow(paaikkuna);
  paaikkuna = nullptr;
}

// ---- Blanks around a code ---------------------------------------------------------------
// A blank kept in a stored code makes a class that its own code does not find,
// and " H21" and "H21" would share one comment section.

struct Reunatapaus {
  const char* koodi;
  const char* kentta;  // the stored code field
  const char* haku;    // a text that finds the class
  const char* nimi;
};
// GoogleTest finds this by argument type when it prints a parameter. Without it a failing case
// would be shown as the raw bytes of the struct's pointers.
void PrintTo(const Reunatapaus& t, std::ostream* os) { *os << '"' << t.koodi << '"'; }

class Reunavalit : public Sarjataulukko, public ::testing::WithParamInterface<Reunatapaus> {};

// The stored field, the search and the name are all checked from the same raw code, because a
// blank left in one of them would make them disagree about which class is meant.
TEST_P(Reunavalit, PerustaminenPoistaaReunavalit) {
  const Reunatapaus& t = GetParam();
  pftest::ScriptedResponder vastaaja;
  ASSERT_EQ(Perusta_Sarja(0, t.koodi, 0), 1);
  EXPECT_EQ(Koodi(1), t.kentta);
  EXPECT_EQ(Etsi_Sarja_Tunnuksella(0, t.haku), 1);
  EXPECT_EQ(Nimi(1), t.nimi);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// Blanks inside a code are kept, as in "N 40". The last case fixes the order of steps: blanks are
// removed before the cut to eight characters, giving H21ABCDE; cutting first would leave H21AB.
INSTANTIATE_TEST_SUITE_P(Tunnukset, Reunavalit,
                         ::testing::Values(Reunatapaus{" H21", "H21     ", "H21", "Miehet 21 vuotta"},
                                           Reunatapaus{"H21 ", "H21     ", "H21", "Miehet 21 vuotta"},
                                           Reunatapaus{"  d21  ", "D21     ", "d21", "Naiset 21 vuotta"},
                                           Reunatapaus{" N 40 ", "N 40    ", "N 40", "Naiset 40 vuotta"},
                                           Reunatapaus{"   H21ABCDEF", "H21ABCDE", "H21ABCDE", "Miehet 21 vuotta"}));

TEST_F(Sarjataulukko, PelkistaValeistaKoostuvaTunnusHylataan) {
  pftest::ScriptedResponder vastaaja;
  // Blanks alone count the same as an empty code. The eight-blank case would fill the whole field
  // and must still not become a class.
  for (const char* koodi : {"", "  ", "        "}) {
    EXPECT_EQ(Perusta_Sarja(0, koodi, 0), -1) << '"' << koodi << '"';
  }
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  for (const auto& ruutu : vastaaja.shown) {
    EXPECT_EQ(ruutu.caption, "Tunnus on liian lyhyt");
    EXPECT_EQ(ruutu.text, "");
  }
  // No slot was taken and no change was counted by any of the three attempts.
  EXPECT_EQ(+sarjat[0].Cluniqid, 0);
  EXPECT_EQ(muutoslaskuri, 0u);
}

struct Nimeamistapaus {
  const char* koodi;
  // Zero stands for success, which the test turns into D21's own index; negative values are
  // compared as they are.
  int tulos;
  const char* otsikko;  // the caption of the box, "" = none
  const char* teksti;
  const char* kentta;   // D21's code field afterwards
};
void PrintTo(const Nimeamistapaus& t, std::ostream* os) { *os << '"' << t.koodi << '"'; }

class ReunavalitNimettaessa : public Sarjataulukko, public ::testing::WithParamInterface<Nimeamistapaus> {};

TEST_P(ReunavalitNimettaessa, VarattuTunnusTunnistetaanValeista) {
  const Nimeamistapaus& t = GetParam();
  // H21 takes index 1 and the first place, which is where the "1" in the expected box texts comes
  // from.
  ASSERT_EQ(Perusta_Sarja(0, "H21", 0), 1);
  const int d21 = Perusta_Sarja(0, "D21", 0);
  ASSERT_EQ(d21, 2);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Vaihda_Sarjan_Tunnus(d21, t.koodi), t.tulos == 0 ? d21 : t.tulos);
  EXPECT_EQ(Koodi(d21), t.kentta);
  // The holder of the code must be untouched whether the renaming is refused or goes through.
  EXPECT_EQ(Koodi(1), "H21     ");
  if (t.otsikko[0] == '\0') {
    EXPECT_TRUE(vastaaja.shown.empty());
  } else {
    // An ASSERT, because the following lines index the first box and would read past an empty
    // list.
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
    EXPECT_EQ(vastaaja.shown[0].text, t.teksti);
  }
}

// Blanks and letter case are evened out before the comparison, so " H21" and "h21 " both meet the
// existing H21. " M21 " is free and is stored without its blanks.
INSTANTIATE_TEST_SUITE_P(
    Tunnukset, ReunavalitNimettaessa,
    ::testing::Values(
        Nimeamistapaus{" H21", -3, "Sarjan tunnus ei kelpaa", "H21 on varattu sarjalle, jonka kilpailuj\xe4rjestys on  1",
                       "D21     "},
        Nimeamistapaus{"h21 ", -3, "Sarjan tunnus ei kelpaa", "H21 on varattu sarjalle, jonka kilpailuj\xe4rjestys on  1",
                       "D21     "},
        Nimeamistapaus{"   ", -2, "Tunnus on liian lyhyt", "", "D21     "},
        Nimeamistapaus{" M21 ", 0, "", "", "M21     "}));

// ---- Finding ---------------------------------------------------------------------------------

TEST_F(Sarjataulukko, HakuTunnuksella) {
  const int h21 = Perusta_Sarja(0, "H21", 0);
  const int d21 = Perusta_Sarja(0, "D21", 0);
  const int vapaa = Perusta_Sarja(0, "N21", 0);
  // A freed slot can still hold its old code, so the search has to leave it out; the N21 row below
  // expects 0.
  Vapauta_Sarja(vapaa);
  struct Tapaus {
    // Index of a class left out of the search, 0 for none. Renaming needs this so a class does not
    // collide with its own code.
    int ohitettava;
    const char* koodi;
    int tulos;
  } tapaukset[] = {
      {0, "H21", h21}, {0, "  h21", h21}, {0, "d21\r\nxx", d21}, {h21, "H21", 0}, {0, "N21", 0},
      {0, "H2", 0},    {0, "", -2},        {0, "   ", -2},         {h21, "21", -1}, {h21, " H21", -1},
      {0, "21", 0},
  };
  // A missing code gives 0 and a blank one -2. Text is read up to the line break, so "d21\r\nxx"
  // finds D21. When a class is skipped the code must begin with a letter as given: "21" and " H21"
  // give -1, whereas without a skip "21" is simply not found and "  h21" is.
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Etsi_Sarja_Tunnuksella(t.ohitettava, t.koodi), t.tulos) << t.koodi;
}

// ---- Names -------------------------------------------------------------------------------------

struct Nimitapaus {
  const char* koodi;
  // With 1 the first letter is turned into a word such as Naiset; with 0 the code itself stands in
  // its place, so N40 becomes "N40 40 vuotta".
  int otsikot;
  int perhe, alalaji, osuus, taso, era;
  unsigned matka;
  const char* nimi;
};

class Sarjan_Nimi : public Sarjataulukko, public ::testing::WithParamInterface<Nimitapaus> {};

TEST_P(Sarjan_Nimi, KoodistaJaSarjanTiedoista) {
  const Nimitapaus& t = GetParam();
  // Created under a neutral code. The name under test is built from the code passed to
  // Muodosta_Sarjan_Nimi and the fields set below, not from the stored code.
  const int s = Perusta_Sarja(0, "X", 0);
  Sarja& r = sarjat[s];
  r.Sporttype_Family = static_cast<std::uint8_t>(t.perhe);
  r.Sporttype_Discipline = static_cast<std::uint8_t>(t.alalaji);
  r.Legnumber = static_cast<std::uint8_t>(t.osuus);
  // Level 0 means a class without heats, so the heat flag stays off too.
  if (t.taso > 0) {
    r.LiputA |= SARJA_A_ERAMUOTOINEN;
    r.LiputB |= static_cast<std::uint32_t>(t.taso) << SARJA_B_ERAN_TASO_SIIRTO;
  }
  r.Heat = static_cast<std::uint8_t>(t.era);
  r.Distance = t.matka;
  // The returned length covers the visible text and not the padding behind it.
  const int pituus = Muodosta_Sarjan_Nimi(s, t.koodi, t.otsikot);
  EXPECT_EQ(Nimi(s), t.nimi);
  EXPECT_EQ(pituus, static_cast<int>(std::strlen(t.nimi)));
}

// The rows show which rule wins. A leg ending replaces the heat ending, as in the row with leg 2
// and level 6. In family 100 the event can replace the whole name, but the 400 m row with distance
// 0 falls back to "Miehet 21 vuotta". Ages take two places, hence the double blank before 8.
INSTANTIATE_TEST_SUITE_P(
    Nimet, Sarjan_Nimi,
    ::testing::Values(Nimitapaus{"N40", 1, 0, 0, 0, 0, 0, 0, "Naiset 40 vuotta"},
                      Nimitapaus{"MYL", 1, 0, 0, 0, 0, 0, 0, "Miehet"},
                      Nimitapaus{"P12", 1, 0, 0, 2, 0, 0, 0, "Miehet 12 vuotta, 2. Osuus"},
                      Nimitapaus{"XX1", 1, 0, 0, 0, 0, 0, 0, "Huoltosarja"},
                      Nimitapaus{"S2", 1, 0, 0, 0, 0, 0, 0, "Sarjan nimi puuttuu"},
                      Nimitapaus{"S12", 1, 0, 0, 0, 0, 0, 0, "Ik\xe4luokka 12 vuotta"},
                      Nimitapaus{"S8", 1, 0, 0, 0, 0, 0, 0, "Ik\xe4luokka  8 vuotta"},
                      Nimitapaus{"D", 1, 0, 0, 0, 0, 0, 0, "Naiset"},
                      Nimitapaus{"N40", 0, 0, 0, 0, 0, 0, 0, "N40 40 vuotta"},
                      Nimitapaus{"H21", 1, 1, 8, 0, 0, 0, 0, "Miehet 21 vuotta, Parisprintti"},
                      Nimitapaus{"H21", 1, 1, 6, 0, 0, 0, 0, "Miehet 21 vuotta, Viesti"},
                      Nimitapaus{"H21", 1, 1, 4, 0, 6, 2, 0, "Miehet 21 vuotta B-Finaali"},
                      Nimitapaus{"H21", 1, 1, 4, 0, 2, 3, 0, "Miehet 21 vuotta 3. Alkuer\xe4"},
                      Nimitapaus{"H21", 1, 1, 4, 0, 1, 0, 0, "Miehet 21 vuotta Karsinta"},
                      Nimitapaus{"H21", 1, 1, 7, 0, 1, 0, 0, "Miehet 21 vuotta"},
                      Nimitapaus{"H21", 1, 1, 4, 2, 6, 1, 0, "Miehet 21 vuotta, 2. Osuus"},
                      Nimitapaus{"H21", 1, 100, 25, 0, 0, 0, 0, "Keih\xe4s"},
                      Nimitapaus{"H21", 1, 100, 20, 0, 0, 0, 400, "400 m."},
                      Nimitapaus{"H21", 1, 100, 17, 0, 0, 0, 110, "110m Aitajuoksu"},
                      Nimitapaus{"H21", 1, 100, 20, 0, 0, 0, 0, "Miehet 21 vuotta"},
                      Nimitapaus{"S12ABCDEFGHIJKLMNOP", 1, 1, 4, 0, 6, 1, 0, "Ik\xe4luokka 12 vuotta A-Finaali"}));

TEST_F(Sarjataulukko, NimiTayttaaKentanValeillaJaPaattyyNollaan) {
  const int s = Perusta_Sarja(0, "H21", 0);
  EXPECT_EQ(Nimi(s), "Miehet 21 vuotta");
  // "Miehet 21 vuotta" is 16 characters, so the terminator sits at index 16 and blanks fill the
  // rest up to the last byte, 39.
  EXPECT_EQ(sarjat[s].Classname[16], '\0');
  EXPECT_EQ(sarjat[s].Classname[39], ' ');
}

TEST_F(Sarjataulukko, NimenSanatVoiVaihtaaKielisivulla) {
  // The language section name is a shared buffer, so it is copied here and written back at the end
  // for the tests that follow.
  const std::string aiempi = kielisivu;
  std::strcpy(kielisivu, "Svenska");
  // The words are looked up by their Finnish names as keys in the section that kielisivu names, so
  // they must be in the file before the class is created and named.
  WritePrivateProfileString("Svenska", "Naiset", "Damer", ini_polku);
  WritePrivateProfileString("Svenska", "Vuotta", "\xe5r", ini_polku);
  const int s = Perusta_Sarja(0, "D45", 0);
  EXPECT_EQ(Nimi(s), "Damer 45 \xe5r");
  std::snprintf(kielisivu, sizeof kielisivu, "%s", aiempi.c_str());
}

// ---- Deleting ----------------------------------------------------------------------------

TEST_F(Sarjataulukko, ViestinPoistoPoistaaOsuussarjatJaKilpailijat) {
  const int muu = Perusta_Sarja(0, "H21", 0);
  // H21 took index 1, so the team is 2 and its legs 3 to 5. Each of the four gets one competitor,
  // while the outsider in H21 must survive.
  const int joukkue = Tee_Viesti(3);
  for (int s = joukkue; s <= joukkue + 3; ++s) Lisaa(s, 10 + s);
  const int muun_kilpailija = Lisaa(muu, 5);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);  // "Sarja V1 poistetaan kisasta"
  vastaaja.Queue(IDYES);  // the legs too
  vastaaja.Queue(IDYES);  // its competitor
  // The second argument 1 makes the deletion ask first. The queued answers are used in the order
  // the boxes appear, so a new or reordered question would shift every answer after it.
  EXPECT_EQ(Poista_Sarja(joukkue, 1, 0), joukkue);
  EXPECT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown.at(1).text, "Poistetaanko my\xf6s osuuksien sarjat");
  for (int s = joukkue; s <= joukkue + 3; ++s) {
    EXPECT_EQ(Jarjestys(s), -1) << s;
    EXPECT_EQ(+sarjat[s].Athletes, 0) << s;
  }
  int jaljella = 0;
  // A deleted competitor keeps its slot and gets ClassID 0, so those left are counted by a nonzero
  // class and not by the number of slots in use.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) jaljella += kilpailijat[i]->ClassID != 0;
  EXPECT_EQ(jaljella, 1);
  EXPECT_EQ(+kilpailijat[muun_kilpailija]->ClassID, muu);
  EXPECT_EQ(Jarjestys(muu), 1);
  EXPECT_EQ(+poistettuja, 4);
}

TEST_F(Sarjataulukko, OsuussarjaJaaKisaanIrrotettuna) {
  const int joukkue = Tee_Viesti(3);
  const int toinen = joukkue + 2;
  const int kolmas = joukkue + 3;
  const int k3 = Lisaa(kolmas, 303);
  kilpailijat[k3]->Legno = 3;
  const int k2 = Lisaa(toinen, 202);
  kilpailijat[k2]->Legno = 2;
  // Team membership belongs to the relay, so it must be cleared along with the leg number when the
  // class leaves the relay.
  kilpailijat[k2]->TeamID = 7;
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);  // "Sarja V1-2 poistetaan kisasta"
  vastaaja.Queue(IDYES);  // the relay gets shorter
  vastaaja.Queue(IDYES);  // the class stays
  // Zero tells the caller that the class was not deleted: the last answer kept it in the race as
  // an ordinary class.
  EXPECT_EQ(Poista_Sarja(toinen, 1, 0), 0);
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja V1-2 poistetaan kisasta");
  EXPECT_EQ(vastaaja.shown[1].caption, "Sarja on viestin osuus");
  EXPECT_EQ(vastaaja.shown[2].text, "J\xe4\xe4k\xf6 sarja viel\xe4 kisaan?");
  // The second button is the default, so pressing Enter without reading does not choose to keep
  // the class.
  EXPECT_EQ(vastaaja.shown[2].flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
  EXPECT_GE(Jarjestys(toinen), 1);
  EXPECT_EQ(+sarjat[toinen].Legnumber, 0);
  EXPECT_EQ(+sarjat[toinen].RelayGroup, 0);
  // Legs after the removed one move up by one, in the class and in its competitors alike; if just
  // one of them changed, leg 3's competitors would no longer match their class.
  EXPECT_EQ(+sarjat[kolmas].Legnumber, 2);
  EXPECT_EQ(+kilpailijat[k3]->Legno, 2);
  EXPECT_EQ(+kilpailijat[k2]->Legno, 0);
  EXPECT_EQ(+kilpailijat[k2]->TeamID, 0);
  EXPECT_EQ(+sarjat[joukkue].Legs, 2);
  EXPECT_EQ(+sarjat[joukkue].Distance, 4000u);  // 1000 + 2000 + 3000 less the 2000 of leg 2
}

TEST_F(Sarjataulukko, KieltavaVastausEiPoista) {
  const int s = Perusta_Sarja(0, "H21", 0);
  Lisaa(s, 1);
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  // The return value tells which question was refused: -4 for deleting the class, -5 for deleting
  // its competitors. In both cases nothing may have been changed yet.
  EXPECT_EQ(Poista_Sarja(s, 1, 0), -4);
  vastaaja.Queue(IDYES);
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Poista_Sarja(s, 1, 0), -5);
  EXPECT_EQ(vastaaja.shown.back().text, "Sarja H21, 1 kilpailijan poisto");
  EXPECT_EQ(vastaaja.shown.back().caption, "Kilpailijat poistetaan");
  EXPECT_EQ(Jarjestys(s), 1);
  EXPECT_EQ(+sarjat[s].Athletes, 1);
  // The header at index 0 and an index past the last class are both refused with -1.
  EXPECT_EQ(Poista_Sarja(0, 0, 0), -1);
  EXPECT_EQ(Poista_Sarja(s + 1, 0, 0), -1);
}

TEST_F(Sarjataulukko, VerkostaTullutPoistoAvoimenArkinSarjalleHylataan) {
  const int s = Perusta_Sarja(0, "H21", 0);
  // The class is open in the property sheet. Deleting it on a message from the network, marked by
  // the last argument, would pull the record from under the sheet.
  ominaisuusarkin_sarja = static_cast<std::int16_t>(s);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Poista_Sarja(s, 0, 1), -2);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Sarja H21, 0 kilpailijan poisto");
  EXPECT_EQ(vastaaja.shown[0].caption, "Verkkotapahtuma");
  EXPECT_EQ(Jarjestys(s), 1);
}

TEST_F(Sarjataulukko, TyhjanSarjanPoistoIlmanKysymystaJaVapautus) {
  const int s = Perusta_Sarja(0, "H21", 0);
  const int t = Perusta_Sarja(0, "D21", 0);
  pftest::ScriptedResponder vastaaja;
  // With 0 as the second argument an empty class goes without a question, and the class after it
  // moves up from place 2 to 1.
  EXPECT_EQ(Poista_Sarja(s, 0, 0), s);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Jarjestys(s), -1);
  EXPECT_EQ(Jarjestys(t), 1);
  Lisaa(t, 1);
  // Freeing a slot is the lower-level step and refuses a class that still counts competitors, as
  // their ClassID would be left pointing at a free slot. Index 9 is beyond the table's last class.
  EXPECT_EQ(Vapauta_Sarja(t), -6);
  EXPECT_EQ(Vapauta_Sarja(9), -1);
}

TEST_F(Sarjataulukko, VirtuaalisarjanJasenetPoistetaan) {
  const int oma = Perusta_Sarja(0, "H21", 0);
  const int v = Perusta_Sarja(0, "V", 0);
  sarjat[v].LiputB = (sarjat[v].LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIRTUAALI;
  // One bit for each competitor slot. The sum rounds up with a byte to spare: a Maximi of 100
  // gives 115 / 8 = 14 bytes, room for 112 bits.
  sarjat[v].MemberSet = static_cast<unsigned char*>(Varaa_Muisti(nullptr, (Maximi + 15) / 8));
  const int a = Lisaa(oma, 1);
  const int b = Lisaa(oma, 2);
  Aseta_Bitti(sarjat[v].MemberSet, a);
  Aseta_Bitti(sarjat[v].MemberSet, b);
  // Members are not added through Lisaa for this class, so the count that the question shows is
  // set by hand.
  sarjat[v].Athletes = 2;
  pftest::ScriptedResponder vastaaja;
  // No answers are queued; the responder's default answer lets the deletion through.
  EXPECT_EQ(Poista_Sarja(v, 1, 0), v);
  EXPECT_EQ(vastaaja.shown.at(1).text, "Virtuaalisarja V, 2 kilpailijan poisto");
  EXPECT_EQ(vastaaja.shown.at(1).caption, "Hyv\xe4ksyt?");
  EXPECT_EQ(+kilpailijat[a]->ClassID, oma);  // members keep their own class
  // The deletion gives up the member set and clears the pointer, so the test must not free it
  // again.
  EXPECT_EQ(sarjat[v].MemberSet, nullptr);
  EXPECT_EQ(Jarjestys(v), -1);
}

TEST_F(Sarjataulukko, JasenenPoistoLisasarjasta) {
  const int v = Perusta_Sarja(0, "V", 0);
  // Without a member set there is nothing to remove from, and the call returns -1 instead of
  // touching a null pointer.
  EXPECT_EQ(Poista_Lisasarjasta(v, 3), -1);
  sarjat[v].MemberSet = static_cast<unsigned char*>(Varaa_Muisti(nullptr, (Maximi + 15) / 8));
  Aseta_Bitti(sarjat[v].MemberSet, 3);
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Poista_Lisasarjasta(v, 3), 3);
  EXPECT_FALSE(Testaa_Bitti(sarjat[v].MemberSet, 3));
  EXPECT_EQ(muutoslaskuri, laskuri + 1);
  // The class stays in the table, so here the test releases the set itself and clears the pointer
  // before the tables are torn down.
  Vapauta_Muisti(nullptr, sarjat[v].MemberSet);
  sarjat[v].MemberSet = nullptr;
}

TEST_F(Sarjataulukko, IrrotuksenVirhekoodit) {
  const int s = Perusta_Sarja(0, "H21", 0);
  // A class that belongs to no relay needs no detaching and gives 0. One with a relay group that
  // has no team class gives -2, and an unused index gives -1.
  EXPECT_EQ(Irrota_Osuussarja(s), 0);
  sarjat[s].RelayGroup = 3;
  EXPECT_EQ(Irrota_Osuussarja(s), -2);
  EXPECT_EQ(Irrota_Osuussarja(s + 1), -1);
}

// ---- The check --------------------------------------------------------------------------------

TEST_F(Sarjataulukko, TarkistusKorjaaSarjojenKentat) {
  const int a = Perusta_Sarja(0, "H21", 0);
  const int b = Perusta_Sarja(0, "D21", 0);
  const int c = Perusta_Sarja(0, "H35", 0);
  // Cluniqid has to equal the class's index, so the check writes the index back over a differing
  // value.
  sarjat[a].Cluniqid = 17;
  sarjat[a].Intermedpoints = 5;  // no split-point table
  sarjat[b].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[b].ClassPenaltyPoints = 4;  // no shooting-place table
  sarjat[c].Athletes = 40;           // stale
  sarjat[c].FirstBib = 77;
  // Added out of bib order, so the expected first bib 10 must come from a search for the smallest
  // number and not from the first entry found.
  Lisaa(a, 12);
  Lisaa(a, 10);
  kilpailijat[Lisaa(a, 11)]->Totaltime = 1000;
  EXPECT_EQ(Tarkista_Sarjataulukko(), 0);
  EXPECT_EQ(+sarjat[a].Cluniqid, a);
  EXPECT_EQ(+sarjat[a].Intermedpoints, 0);
  EXPECT_EQ(+sarjat[b].ClassPenaltyPoints, 0);
  EXPECT_EQ(+sarjat[a].Athletes, 3);
  EXPECT_EQ(+sarjat[a].FirstBib, 10);
  // The count and first bib are rebuilt from the competitors themselves, so stale values with
  // nobody behind them drop to zero.
  EXPECT_EQ(+sarjat[c].Athletes, 0);
  EXPECT_EQ(+sarjat[c].FirstBib, 0);
  EXPECT_FALSE(sarjat[a].LiputA & SARJA_A_VALMIS);  // two have no result
  EXPECT_TRUE(sarjat[b].LiputA & SARJA_A_VALMIS);   // no competitors
}

TEST_F(Sarjataulukko, TarkistusPoistaaLiianSuurenValiaikamaaran) {
  const int a = Perusta_Sarja(0, "H21", 0);
  sarjat[a].Intermedpoints = 48;
  Tarkista_Sarjataulukko();
  // An impossible count is reset to zero, not cut to the largest allowed one, because the split
  // data behind it cannot be relied on.
  EXPECT_EQ(+sarjat[a].Intermedpoints, 0);
}

TEST_F(Sarjataulukko, TarkistusOttaaKilpailijoitaLaskevanVapaanPaikanTakaisin) {
  const int a = Perusta_Sarja(0, "H21", 0);
  const int b = Perusta_Sarja(0, "D21", 0);
  const int c = Perusta_Sarja(0, "N21", 0);
  Lisaa(b, 5);
  // The slot was freed by a faulty path while its competitor stayed.
  sarjat[b].Seqno = -1;
  sarjat[b].Athletes = 1;
  // Place 0 with no competitors is the opposite case: this slot becomes free with -1, while b,
  // which a competitor still refers to, is taken back into use.
  sarjat[c].Seqno = 0;
  Tarkista_Sarjataulukko();
  // The recovered class gets its own index as its order place.
  EXPECT_EQ(Jarjestys(b), b);
  EXPECT_EQ(+sarjat[b].Athletes, 1);
  EXPECT_EQ(+sarjat[b].FirstBib, 5);
  EXPECT_EQ(Jarjestys(c), -1);
  EXPECT_EQ(Jarjestys(a), 1);
}

TEST_F(Sarjataulukko, TarkistusLaskeePoistetutJaArvotunSarjanLahtoajat) {
  const int a = Perusta_Sarja(0, "H21", 0);
  sarjat[a].LiputA |= SARJA_A_ARVOTTU;
  const int k1 = Lisaa(a, 1);
  const int k2 = Lisaa(a, 2);
  const int k3 = Lisaa(a, 3);
  // The earliest time belongs to the competitor added last, so the span has to come from comparing
  // all of them and not from the first and last entry.
  kilpailijat[k1]->Starttime = 36000000;
  kilpailijat[k2]->Starttime = 36060000;
  kilpailijat[k3]->Starttime = 35940000;
  const int pois = Lisaa(a, 4);
  // ClassID 0 marks a deleted competitor. It is counted in poistettuja and left out of the class,
  // whose count falls from 4 to 3.
  kilpailijat[pois]->ClassID = 0;
  Tarkista_Sarjataulukko();
  EXPECT_EQ(+poistettuja, 1);
  EXPECT_EQ(+sarjat[a].Athletes, 3);
  EXPECT_EQ(+sarjat[a].Firststart, 35940000);
  EXPECT_EQ(+sarjat[a].Laststart, 36060000);
  sarjat[a].LiputA |= SARJA_A_BRUTTOAIKA;  // gross time: the span is not recomputed
  // Values that no competitor has, so any recomputation would be noticed.
  sarjat[a].Firststart = 1000;
  sarjat[a].Laststart = 2000;
  Tarkista_Sarjataulukko();
  EXPECT_EQ(+sarjat[a].Firststart, 1000);
  EXPECT_EQ(+sarjat[a].Laststart, 2000);
}

TEST_F(Sarjataulukko, TarkistusYhteislahdonJaTulostenMerkinnat) {
  sarjat[0].LiputA |= SARJA_A_ARVOTTU;
  const int yl = Perusta_Sarja(0, "H21", 0);
  sarjat[yl].Sporttype_Discipline = ALALAJI_YHTEISLAHTO;
  // No interval in a mass start means one common start time, so the check gives the class's
  // Firststart to its competitors.
  sarjat[yl].Interval = 0;
  sarjat[yl].Firststart = 39600000;
  const int lahtija = Lisaa(yl, 1);
  const int todellinen = Lisaa(yl, 2);
  // An actual recorded start time must not be overwritten by the common one.
  kilpailijat[todellinen]->Flags |= TILA_TODELLINEN_LAHTOAIKA;
  kilpailijat[todellinen]->Starttime = 39605000;
  const int tulokset = Perusta_Sarja(0, "D21", 0);
  kilpailijat[Lisaa(tulokset, 3)]->Totaltime = 2500000;
  Tarkista_Sarjataulukko();
  EXPECT_EQ(+kilpailijat[lahtija]->Starttime, 39600000u);
  EXPECT_EQ(+kilpailijat[todellinen]->Starttime, 39605000u);
  EXPECT_TRUE(sarjat[tulokset].LiputA & SARJA_A_ON_TULOKSIA);
  // The only competitor has a result, so the class both has results and is complete.
  EXPECT_TRUE(sarjat[tulokset].LiputA & SARJA_A_VALMIS);
  EXPECT_FALSE(sarjat[yl].LiputA & SARJA_A_ON_TULOKSIA);
}

TEST_F(Sarjataulukko, RajatunSarjanMerkkivalo) {
  const int a = Perusta_Sarja(0, "H21", 0);
  sarjat[a].LiputA |= SARJA_A_RAJATTU;
  Tarkista_Sarjataulukko();
  char nimi[16];
  Anna_Merkkivalon_Nimi(21, nimi);
  // The restricted class lights one lamp with this text and state 3. A second check must find it
  // already lit instead of reserving the next position, 22.
  EXPECT_STREQ(nimi, "-XX-");
  EXPECT_EQ(Anna_Merkkivalo(21), 3);
  Tarkista_Sarjataulukko();  // shown once only
  Anna_Merkkivalon_Nimi(22, nimi);
  EXPECT_STREQ(nimi, "");
  sarjat[a].LiputA &= ~SARJA_A_RAJATTU;
  // Once no class is restricted the check has to release the lamp, or its position would stay
  // reserved.
  Tarkista_Sarjataulukko();
  Anna_Merkkivalon_Nimi(21, nimi);
  EXPECT_STREQ(nimi, "");
  EXPECT_EQ(Anna_Merkkivalo(21), -1);  // free again
}

TEST_F(Sarjataulukko, TarkistusOdottaaDatalukkoa) {
  const int a = Perusta_Sarja(0, "H21", 0);
  sarjat[a].Cluniqid = 99;  // the check repairs it
  // Starts at a value the field does not have, so the test also fails if the callback is not run.
  int lukon_aikana = -1;
  const bool odotti = Odottaa_Datalukkoa([] { Tarkista_Sarjataulukko(); }, [&] { lukon_aikana = sarjat[a].Cluniqid; });
  EXPECT_TRUE(odotti);
  EXPECT_EQ(lukon_aikana, 99);  // untouched while the lock was held
  EXPECT_EQ(+sarjat[a].Cluniqid, a);
}

TEST_F(Sarjataulukko, TarkistusJaNumeroalueOttavatJaVapauttavatDatalukon) {
  const int a = Perusta_Sarja(0, "H21", 0);
  Lisaa(a, 5);
  struct Tapaus {
    const char* nimi;
    // The last case runs without the tables, covering the early way out, which must also release
    // the lock.
    bool ilman_tauluja;
    std::function<void()> toiminto;
  } tapaukset[] = {
      {"tarkistus", false, [] { Tarkista_Sarjataulukko(); }},
      {"numeroalue", false, [a] { Paivita_Sarjan_Numeroalue(a); }},
      {"tarkistus ilman tauluja", true, [] { Tarkista_Sarjataulukko(); }},
  };
  for (const Tapaus& t : tapaukset) {
    // Releasing the tables affects everything after it, so this case has to stay last; the number
    // range case still needs class a.
    if (t.ilman_tauluja) Vapauta_Testitaulut();
    EXPECT_TRUE(Odottaa_Datalukkoa(t.toiminto)) << t.nimi;
    bool saatiin = false;
    // Tried from a fresh thread because a critical section lets its owner in again, which would
    // hide a lock left held.
    std::thread([&] {
      saatiin = TryEnterCriticalSection(&tietolukko) != 0;
      if (saatiin) LeaveCriticalSection(&tietolukko);
    }).join();
    EXPECT_TRUE(saatiin) << t.nimi;
  }
}

TEST_F(Sarjataulukko, DatalukonUusiAlustusEiVieLukkoaHaltijalta) {
  EnterCriticalSection(&tietolukko);
  // Initialising again must leave an existing lock alone. Resetting it would drop the ownership,
  // and another thread could enter while this one still believes it holds the data.
  Alusta_Tietolukko();  // start-up and every test fixture call it again
  // Starts as true so that the test passes only if the thread actually tried and was refused.
  bool saatiin = true;
  std::thread([&] {
    saatiin = TryEnterCriticalSection(&tietolukko) != 0;
    if (saatiin) LeaveCriticalSection(&tietolukko);
  }).join();
  LeaveCriticalSection(&tietolukko);
  EXPECT_FALSE(saatiin);
}

// ---- Order, ranges and queries ---------------------------------------------------------------

TEST_F(Sarjataulukko, NumerointiTiivistaaJarjestyksen) {
  for (int i = 1; i <= 4; ++i) Perusta_Sarja(0, ("H" + std::to_string(20 + i)).c_str(), 0);
  // Places 7, 9 and 40 belong to classes 2, 4 and 1, which become 1, 2 and 3 in that order. The
  // free class 3 keeps its -1, and the return value 4 is the next free place.
  sarjat[1].Seqno = 40;
  sarjat[2].Seqno = 7;
  sarjat[3].Seqno = -1;
  sarjat[4].Seqno = 9;
  sarjat[4].Cluniqid = 2;  // logged, and the name is cut
  EXPECT_EQ(Numeroi_Sarjajarjestys(), 4);
  EXPECT_EQ(Jarjestys(2), 1);
  EXPECT_EQ(Jarjestys(4), 2);
  EXPECT_EQ(Jarjestys(1), 3);
  EXPECT_EQ(Jarjestys(3), -1);
  EXPECT_EQ(sarjat[4].Classname[39], '\0');
  // Read after the numbering, from the log in the test's folder, to see that the index mismatch
  // was reported and not just passed over.
  std::ifstream loki(std::string(kansio) + "Vantra.log");
  std::string sisalto((std::istreambuf_iterator<char>(loki)), std::istreambuf_iterator<char>());
  EXPECT_NE(sisalto.find("Indeksivirhe"), std::string::npos);
}

// An empty table has place 1 as its next free one, so the result is 1 and not 0.
TEST_F(Sarjataulukko, NumerointiIlmanSarjoja) { EXPECT_EQ(Numeroi_Sarjajarjestys(), 1); }

TEST_F(Sarjataulukko, NumeroalueJaLahtovali) {
  const int a = Perusta_Sarja(0, "H21", 0);
  const int b = Perusta_Sarja(0, "D21", 0);
  // Starts from zero, so the span checked below can only come from the two competitors.
  sarjat[a].Firststart = 0;
  const int k1 = Lisaa(a, 30);
  const int k2 = Lisaa(a, 25);
  Lisaa(b, 3);
  kilpailijat[k1]->Starttime = 36000000;
  kilpailijat[k2]->Starttime = 36030000;
  // Returns the number of competitors in the class; the smaller bib 25 wins although it was added
  // second.
  EXPECT_EQ(Paivita_Sarjan_Numeroalue(a), 2);
  EXPECT_EQ(+sarjat[a].FirstBib, 25);
  EXPECT_EQ(+sarjat[a].Firststart, 36000000);
  EXPECT_EQ(+sarjat[a].Laststart, 36030000);

  // With gross time the number range is kept as set: FirstBib stays at 100 although the class's
  // one competitor has bib 3. The count is still returned.
  sarjat[b].LiputA |= SARJA_A_BRUTTOAIKA;
  sarjat[b].FirstBib = 100;
  EXPECT_EQ(Paivita_Sarjan_Numeroalue(b), 1);
  EXPECT_EQ(+sarjat[b].FirstBib, 100);
}

TEST_F(Sarjataulukko, OsuussarjojenKeruu) {
  const int joukkue = Tee_Viesti(3);
  std::uint16_t osuudet[3];
  // Any class of the relay will do as the starting point: given leg 1, the team still comes first
  // and the legs after it.
  EXPECT_EQ(Keraa_Osuussarjat(joukkue + 1, osuudet, 3), 3);
  EXPECT_EQ(osuudet[0], joukkue);
  EXPECT_EQ(osuudet[1], joukkue + 1);
  EXPECT_EQ(osuudet[2], joukkue + 2);  // leg 3 does not fit
  // The position in the array is the leg number, so dropping leg 2 leaves 0xFFFF in its place and
  // does not move leg 3 down. The return value 3 counts the classes found, not the last position
  // used.
  sarjat[joukkue + 2].RelayGroup = 0;
  std::uint16_t kaikki[5];
  EXPECT_EQ(Keraa_Osuussarjat(joukkue, kaikki, 5), 3);
  EXPECT_EQ(kaikki[2], 0xFFFF);
  EXPECT_EQ(kaikki[4], 0xFFFF);
  EXPECT_EQ(Keraa_Osuussarjat(Perusta_Sarja(0, "H21", 0), kaikki, 5), 0);
}

TEST_F(Sarjataulukko, SarjaryhmanSarjatJarjestyksessa) {
  const int a = Perusta_Sarja(0, "H21", 0);
  const int b = Perusta_Sarja(0, "H21B", 0);
  // Created last but placed first, which separates the race order from the index order in the list
  // expected below.
  const int c = Perusta_Sarja(0, "H21C", 1);  // first in order
  const int muu = Perusta_Sarja(0, "D21", 0);
  sarjat[a].ClassGroup = sarjat[b].ClassGroup = sarjat[c].ClassGroup = 2;
  sarjat[muu].ClassGroup = 3;
  std::uint16_t lista[16];
  EXPECT_EQ(Keraa_Sarjaryhman_Sarjat(a, lista), 3);
  EXPECT_EQ(lista[0], c);
  EXPECT_EQ(lista[1], a);
  EXPECT_EQ(lista[2], b);
  EXPECT_EQ(lista[3], 0xFFFF);
  EXPECT_EQ(Keraa_Sarjaryhman_Sarjat(a, lista, 3), 2);  // room for two and the end mark
  EXPECT_EQ(lista[2], 0xFFFF);
  // A class that is a relay leg is not listed by class group, even though its group number is
  // still set.
  sarjat[a].Legnumber = 1;
  EXPECT_EQ(Keraa_Sarjaryhman_Sarjat(a, lista), 0);
}

TEST_F(Sarjataulukko, ViimeksiAlkavaSarja) {
  // With no classes the answer is still 1, so callers get an index past the header.
  EXPECT_EQ(Viimeksi_Alkava_Sarja(), 1);
  const int a = Perusta_Sarja(0, "H21", 0);
  const int b = Perusta_Sarja(0, "D21", 0);
  const int c = Perusta_Sarja(0, "N21", 0);
  sarjat[a].Firststart = 36000000;
  sarjat[b].Firststart = 39600000;
  sarjat[c].Firststart = 39600000;
  // Classes b and c start at the same time and the earlier one wins the tie. When b is freed it no
  // longer counts, although its start time is still in the slot.
  EXPECT_EQ(Viimeksi_Alkava_Sarja(), b);
  sarjat[b].Seqno = -1;
  EXPECT_EQ(Viimeksi_Alkava_Sarja(), c);
}

TEST_F(Sarjataulukko, SakotLasketaanAmmuntapaikallisissaSarjoissa) {
  const int a = Perusta_Sarja(0, "H21", 0);
  sarjat[a].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[a].ClassPenaltyPoints = 2;
  const int b = Perusta_Sarja(0, "D21", 0);
  Lisaa(a, 1);
  Lisaa(a, 2);
  Lisaa(b, 3);
  // Counts the two competitors of the class that has shooting places and skips the one in D21.
  EXPECT_EQ(Laske_Kierrokset_Ja_Sakot(), 2);
}

}  // namespace
