/*
 * Checks how start lists are worked out from a source class's results, either with pursuit gaps or
 * at a fixed interval, and how they are accepted into a target class. Every test begins with
 * Lahde, which builds the source class and returns its slots; Lista turns slots into the array
 * that the calculations read. Some tests compare the computed rows directly. The dialog tests let
 * the calculation fill the list box made by Ikkuna and read it back with Rivit. Acceptance takes
 * those read-back rows as input, so a calculation must have filled the list first. The last tests
 * copy single competitors and check duplicates and licence ids.
 */
#include <gtest/gtest.h>

#include "arvontatesti.h"
#include "platform/dialog.h"
#include "racedata/haut.h"
#include "racedata/pakatut_kentat.h"
#include "support/tietuesanomat.h"

namespace {

class Takaa_Ajo : public Arvontatesti {
 protected:
  // The window exists only in tests that called Ikkuna, hence the null check. It is destroyed
  // before the base fixture takes down the race data that the list rows point to by slot.
  void TearDown() override {
    if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
    Arvontatesti::TearDown();
  }
  // A source class with results; the slots in the given order.
  std::vector<int> Lahde(std::initializer_list<std::int32_t> tulokset) {
    // lahde_ is kept as a member because the acceptance and copying tests need the source class
    // after this helper has returned.
    lahde_ = Sarja_Saannolla("H21", 1, K10_00, 30, 1);
    EXPECT_GE(lahde_, 1);
    std::vector<int> k;
    int i = 0;
    for (std::int32_t t : tulokset) {
      // The counter is raised here, so the first competitor is "Hiihtaja 1" with bib 101. Tests
      // that look up names or expect own bibs rely on this numbering. A result of 0 in the list
      // gives a competitor without a result.
      const std::string nimi = "Hiihtaja " + std::to_string(++i);
      const int karsina = Lisaa(lahde_, 100 + i, nimi.c_str(), "Seura");
      K(karsina).Totaltime = t;
      k.push_back(karsina);
    }
    return k;
  }
  // Picking one field out of the rows lets a test compare the whole list with a single EXPECT_EQ,
  // so a failure prints all the gaps together.
  static std::vector<std::int32_t> Valit(const std::vector<Takaa_Ajon_Rivi>& rivit) {
    std::vector<std::int32_t> valit;
    for (const Takaa_Ajon_Rivi& r : rivit) valit.push_back(r.vali);
    return valit;
  }
  static std::vector<int> Numerot(const std::vector<Takaa_Ajon_Rivi>& rivit) {
    std::vector<int> numerot;
    for (const Takaa_Ajon_Rivi& r : rivit) numerot.push_back(r.numero);
    return numerot;
  }
  // Creates the window on the first call and returns the same one afterwards, so a test can fill
  // the list several times. The list box has no LBS_SORT style: rows stay in the order in which
  // the calculation adds them, and the tests index them by that order.
  HWND Ikkuna() {
    if (ikkuna_ == nullptr) {
      ikkuna_ = Luo_Testi_Ikkuna("TakaaAjoTesti", DefWindowProc);
      CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 300, 200, ikkuna_,
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(LISTA_ID)), nullptr, nullptr);
    }
    return ikkuna_;
  }
  // Reads the list box back as pairs of row text and item data, where the item data is the
  // competitor's slot. Ikkuna must have been called before, as the messages go to its window.
  std::vector<std::pair<std::string, int>> Rivit() {
    std::vector<std::pair<std::string, int>> rivit;
    const int maara = static_cast<int>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < maara; ++i) {
      // LB_GETTEXT is given no buffer size, so a row has to stay shorter than these 200
      // characters.
      char rivi[200] = "";
      SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETTEXT, i, reinterpret_cast<LPARAM>(rivi));
      const int data = static_cast<int>(SendDlgItemMessage(ikkuna_, LISTA_ID, LB_GETITEMDATA, i, 0));
      rivit.emplace_back(rivi, data);
    }
    return rivit;
  }

  static constexpr int LISTA_ID = 119;
  // Stays -1 until Lahde has made the source class.
  int lahde_ = -1;
  HWND ikkuna_ = nullptr;
};

// One case of the gap test: the two options that change a gap, and the gaps in milliseconds that
// they must give.
struct Aikaerot {
  const char* nimi;
  bool katko;
  bool pyoristys;
  std::vector<std::int32_t> valit;
};

TEST_F(Takaa_Ajo, AikaeroAnnetaanAaltojenRajoissa) {
  // 30:00.0, 30:45.3 and 36:10.0.
  const std::vector<int> k = Lahde({1800000, 1845300, 2170000});
  // The raw gaps are 0, 45300 and 370000 ms. Cutting and rounding both bring 45300 to 45000, as
  // the part over a full second is under one half. The third gap is past five minutes, so it
  // becomes the wave start at 360000 in each case.
  const Aikaerot tapaukset[] = {
      {"sellaisenaan", false, false, {0, 45300, 360000}},
      {"katkaistuna", true, false, {0, 45000, 360000}},
      {"pyoristettyna", false, true, {0, 45000, 360000}},
  };
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  for (const Aikaerot& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Takaa_Ajon_Valinnat v;
    v.katko = t.katko;
    v.pyoristys = t.pyoristys;
    const std::vector<Takaa_Ajon_Rivi> rivit = Laske_Takaa_Ajon_Rivit(lista.data(), 3, 1, 43200000, v, 1);
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(Valit(rivit), t.valit);
    // The start time is the first start plus the adjusted gap: 43200000 (12:00:00) + 360000 =
    // 43560000, which is 12:06:00.
    EXPECT_EQ(rivit[2].lahtoaika, 43560000);
  }
  Takaa_Ajon_Valinnat v;
  v.katko = true;
  const std::vector<Takaa_Ajon_Rivi> rivit = Laske_Takaa_Ajon_Rivit(lista.data(), 3, 1, 43200000, v, 1);
  ASSERT_EQ(rivit.size(), 3u);
  // The row's fields are number, gate, start time, gap and name with club, parted by tabs. The
  // name is padded with blanks up to the semicolon, so the spaces in the expected text matter.
  EXPECT_EQ(Takaa_Ajon_Rivi_Tekstiksi(rivit[0]), "1\t1\t12:00:00\t00:00\tHiihtaja 1                      ;Seura");
  // Twenty characters reach exactly to the first letter of the name: 1 for the number, 1 for the
  // gate, 8 for the start, 5 for the gap, 4 tabs and the H.
  EXPECT_EQ(Takaa_Ajon_Rivi_Tekstiksi(rivit[1]).substr(0, 20), "2\t1\t12:00:45\t00:45\tH");
  EXPECT_EQ(Takaa_Ajon_Rivi_Tekstiksi(rivit[2]).substr(0, 20), "3\t1\t12:06:00\t06:00\tH");
}

TEST_F(Takaa_Ajo, ToinenAaltoJaPuolitus) {
  // Gaps 1:01, 9:30 and 4:59.9 behind.
  const std::vector<int> k = Lahde({600000, 661000, 1170000, 899900});
  // The slots are listed in the order they were made, not by result. The fourth is faster than the
  // third, and the rows must still come out in the list's order, each gap counted from the first
  // row.
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2], k[3]});
  Takaa_Ajon_Valinnat v;
  // The third gap is 1170000 - 600000 = 570000, past nine minutes, so it moves to the second wave
  // at 600000. The fourth, 299900, is just under five minutes and stays as it is.
  EXPECT_EQ(Valit(Laske_Takaa_Ajon_Rivit(lista.data(), 4, 1, K10_00, v, 1)),
            (std::vector<std::int32_t>{0, 61000, 600000, 299900}));
  // Halving comes before the wave limits: 570000 / 2 = 285000 is under five minutes, so that
  // competitor no longer falls into a wave.
  v.puolitus = true;
  EXPECT_EQ(Valit(Laske_Takaa_Ajon_Rivit(lista.data(), 4, 1, K10_00, v, 1)),
            (std::vector<std::int32_t>{0, 30500, 285000, 149950}));
  // Rounding works on the halved gap, and a half second goes up: 30500 becomes 31000 and 149950
  // becomes 150000. Rounding before halving would leave 30500 in the second row.
  v.pyoristys = true;
  EXPECT_EQ(Valit(Laske_Takaa_Ajon_Rivit(lista.data(), 4, 1, K10_00, v, 1)),
            (std::vector<std::int32_t>{0, 31000, 285000, 150000}));
}

TEST_F(Takaa_Ajo, PortitKiertavatJaPuuttuvaNumeroEiJataAukkoa) {
  // Number 3 is declared missing before the rows are computed, because the numbering has to step
  // over it.
  Aseta_Puuttuvat("3");
  const std::vector<int> k = Lahde({60000, 61000, 62000, 63000, 64000, 65000, 66000});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2], k[3], k[4], k[5], k[6]});
  const std::vector<Takaa_Ajon_Rivi> rivit = Laske_Takaa_Ajon_Rivit(lista.data(), 7, 1, K10_00, {}, 3);
  ASSERT_EQ(rivit.size(), 7u);
  std::vector<int> portit;
  for (const Takaa_Ajon_Rivi& r : rivit) portit.push_back(r.portti);
  EXPECT_EQ(portit, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
  // The missing number costs neither a gate turn nor time: the third row takes number 4, yet keeps
  // gate 3 and its own gap of 2000. Gates run 1, 2, 3 and start again.
  EXPECT_EQ(Numerot(rivit), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Valit(rivit), (std::vector<std::int32_t>{0, 1000, 2000, 3000, 4000, 5000, 6000}));
  // Own bibs kept.
  EXPECT_EQ(Numerot(Laske_Takaa_Ajon_Rivit(lista.data(), 2, 0, K10_00, {}, 3)), (std::vector<int>{101, 102}));
}

TEST_F(Takaa_Ajo, TasavaliParasViimeisenaJaPuuttuvaJattaaAukon) {
  Aseta_Puuttuvat("12");
  const std::vector<int> k = Lahde({60000, 61000, 62000});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  // The results are listed best first, and with false the order is turned round so that the best
  // starts last.
  const std::vector<Takaa_Ajon_Rivi> rivit = Laske_Tasavalin_Rivit(30, lista.data(), 3, K10_00, false, 10);
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[2].karsina, k[0]);  // the best starts last
  EXPECT_EQ(Numerot(rivit), (std::vector<int>{10, 11, 13}));
  // Here a missing number leaves its start time empty. Number 13 is three steps after number 10,
  // so its gap is 3 * 30000 = 90000, although it is only the third row.
  EXPECT_EQ(Valit(rivit), (std::vector<std::int32_t>{0, 30000, 90000}));
  EXPECT_EQ(rivit[2].lahtoaika, 36090000);
  // The gate field is empty in a fixed-interval row, which leaves two tabs in a row after the
  // number.
  EXPECT_EQ(Takaa_Ajon_Rivi_Tekstiksi(rivit[0]).substr(0, 20), "10\t\t10:00:00\t00:00\tH");
  // A first number of 0 keeps the competitors' own bibs. None of them is 12, so the gaps run on
  // evenly: 0, 30000, 60000.
  const std::vector<Takaa_Ajon_Rivi> parhaat = Laske_Tasavalin_Rivit(30, lista.data(), 3, K10_00, true, 0);
  ASSERT_EQ(parhaat.size(), 3u);
  EXPECT_EQ(parhaat[0].karsina, k[0]);
  EXPECT_EQ(Numerot(parhaat), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(Valit(parhaat), (std::vector<std::int32_t>{0, 30000, 60000}));
}

TEST_F(Takaa_Ajo, LahtijoiksiVainTuloksenSaaneetTulosjarjestyksessa) {
  const std::vector<int> k = Lahde({62000, 0, 61000, 60000});
  // The fourth competitor has the best time, but the flag for no final result keeps it out. The
  // second has no time at all. Of the two left, 61000 comes before 62000.
  K(k[3]).Flags |= TILA_EI_LOPPUTULOSTA;
  std::vector<std::int16_t> lista = Tyhja_Lista();
  ASSERT_EQ(Hae_Takaa_Ajon_Lahtijat(lahde_, lista.data()), 2);
  EXPECT_EQ(Nimet(lista.data()), (std::vector<std::string>{"Hiihtaja 3", "Hiihtaja 1"}));
}

TEST_F(Takaa_Ajo, ListaTaytetaanJaViimeinenValiPalautetaan) {
  Karsinat = 2;
  const std::vector<int> k = Lahde({1800000, 1845300, 2170000});
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  HWND d = Ikkuna();
  // The return value is the gap of the last row, here the third competitor's 370000 moved to the
  // wave at 360000.
  EXPECT_EQ(Laske_Takaa_Ajo(d, LISTA_ID, lista.data(), 3, 1, K10_00, 300000, 360000, 540000, 600000, 1, 0, 0), 360000);
  const auto rivit = Rivit();
  ASSERT_EQ(rivit.size(), 3u);
  EXPECT_EQ(rivit[1].first.substr(0, 20), "2\t2\t10:00:45\t00:45\tH");
  // The item data ties the row to the competitor's slot; the acceptance later finds the source
  // competitor through it.
  EXPECT_EQ(rivit[1].second, k[1]);
  // With three starters the last gap is (3 - 1) * 20000 = 40000. The list still holds three rows
  // afterwards, so it is emptied before it is filled again.
  EXPECT_EQ(Laske_Tasavali_Lahdot(d, LISTA_ID, 20, lista.data(), 3, K10_00, 1, 0), 40000);
  EXPECT_EQ(Rivit().size(), 3u);
  // With no starters the same sum gives (0 - 1) * 20000 = -20000. A caller that uses the returned
  // gap must be ready for a negative value.
  EXPECT_EQ(Laske_Tasavali_Lahdot(d, LISTA_ID, 20, lista.data(), 0, K10_00, 1, 0), -20000);
}

TEST_F(Takaa_Ajo, HyvaksyntaKopioiJaToinenPaivittaa) {
  const std::vector<int> k = Lahde({1800000, 1845300, 2170000});
  // The leader's time is set by hand because the time credit is built on it: 1800000 plus the gap.
  sarjat[lahde_].Leader = 1800000;
  const int kohde = Sarja_Saannolla("H21P", 1, 0, 0, 0);
  ASSERT_GE(kohde, 1);
  std::vector<std::int16_t> lista = Lista({k[0], k[1], k[2]});
  HWND d = Ikkuna();
  Laske_Takaa_Ajo(d, LISTA_ID, lista.data(), 3, 21, K10_00, 300000, 360000, 540000, 600000, 1, 0, 0);
  Hyvaksynnan_Valinnat v;
  v.katko = true;
  // Sharing is turned on after the source data is in place and just before the acceptance, whose
  // record messages are compared below.
  tietueiden_jako = true;
  EXPECT_EQ(Hyvaksy_Takaa_Ajo(lahde_, kohde, Rivit(), v), 3);
  EXPECT_EQ(sarjat[kohde].Athletes, 3);
  EXPECT_NE(sarjat[kohde].LiputA & SARJA_A_ARVOTTU, 0u);
  EXPECT_NE(sarjat[kohde].LiputD & SARJA_D_TULOS_KATKAISTAAN, 0u);
  const int toinen = Hae_Nimella_Sarjasta("Hiihtaja 2", kohde);
  ASSERT_GE(toinen, 0);
  EXPECT_EQ(K(toinen).Bib, 22);
  // 36000000 + 45000: the gap of 45300 was cut to full seconds before it was added to the first
  // start.
  EXPECT_EQ(K(toinen).Starttime, 36045000u);
  EXPECT_EQ(K(toinen).Penalty, 1845000);  // leader's time and the cut gap
  EXPECT_EQ(K(toinen).Totaltime, 0);
  // Each copy as a new record, then its bib (not the source's), gate, time
  // credit and start; last the target class.
  EXPECT_EQ(Kuvaa_Tietuesanomat(Lahetetyt()),
            (std::vector<std::string>{"kilpailija Insert H21P 21:", "kilpailija Update H21P 21: 97 117 106 103",
                                      "kilpailija Insert H21P 22:", "kilpailija Update H21P 22: 97 117 106 103",
                                      "kilpailija Insert H21P 23:", "kilpailija Update H21P 23: 97 117 106 103",
                                      "sarja Update H21P: 74 75 72 73 79 84 85"}));

  // Found by name the second time: updated, not copied again.
  K(toinen).Bib = 77;
  Laske_Takaa_Ajo(d, LISTA_ID, lista.data(), 3, 31, K10_00 + MINUUTTI, 300000, 360000, 540000, 600000, 1, 0, 0);
  // Without summing the results no time credit is given, so the second acceptance must set the
  // earlier 1845000 back to 0. The start is now 36000000 + 60000 + 45000 = 36105000.
  v.tulos_summataan = false;
  EXPECT_EQ(Hyvaksy_Takaa_Ajo(lahde_, kohde, Rivit(), v), 3);
  EXPECT_EQ(sarjat[kohde].Athletes, 3);
  EXPECT_EQ(K(toinen).Bib, 77);
  EXPECT_EQ(K(toinen).Starttime, 36105000u);
  EXPECT_EQ(K(toinen).Penalty, 0);
}

// ---- Copying into a class ----------------------------------------------------------------

TEST_F(Takaa_Ajo, KaksoiskappaleTorjutaanLisenssilla) {
  const std::vector<int> k = Lahde({60000});
  const int kohde = Sarja_Saannolla("F", 1, K10_00, 0, 0);
  ASSERT_GE(kohde, 1);
  Pakkaa_Lisenssi(K(k[0]).Lisence, "1234", 4);
  // The 3 comes back as the copy's lane and 55 as its bib. The source keeps its own result, while
  // the copy starts without one.
  const int kopio = Kopioi_Kilpailija_Sarjaan(k[0], kohde, 3, 1, 0, 1, 55);
  ASSERT_GE(kopio, 0);
  EXPECT_EQ(K(kopio).ClassID, kohde);
  EXPECT_EQ(K(kopio).Bib, 55);
  EXPECT_EQ(K(kopio).Lane, 3);
  EXPECT_EQ(K(kopio).Totaltime, 0);  // cleared
  EXPECT_EQ(K(k[0]).Totaltime, 60000);
  EXPECT_EQ(sarjat[kohde].Athletes, 1);
  // The target class already has a competitor with this licence, so nothing is copied and -1 is
  // returned instead of a slot.
  EXPECT_EQ(Kopioi_Kilpailija_Sarjaan(k[0], kohde, 0, 1, 0, 1, 56), -1);
  // The same name with another licence is another athlete.
  Pakkaa_Lisenssi(K(k[0]).Lisence, "99", 2);
  EXPECT_GE(Kopioi_Kilpailija_Sarjaan(k[0], kohde, 0, 1, 0, 1, 57), 0);
  // Without refusal the copy is made.
  EXPECT_GE(Kopioi_Kilpailija_Sarjaan(k[0], kohde, 0, 0, 0, 0, 58), 0);
  // Copies 55, 57 and 58 are counted; the refused 56 must not have raised the number.
  EXPECT_EQ(sarjat[kohde].Athletes, 3);
}

TEST_F(Takaa_Ajo, TunnuksetonSaaJuoksevanTunnuksen) {
  const std::vector<int> k = Lahde({60000, 61000});
  const int kohde = Sarja_Saannolla("F", 1, K10_00, 0, 0);
  ASSERT_GE(kohde, 1);
  // The running id is set to a value that the competitor added next already holds, so the first id
  // given has to skip it.
  seuraava_kilpailijatunnus = 491000;
  const int vanha = Lisaa(kohde, 9, "Vanha");
  Pakkaa_Lisenssi(K(vanha).Lisence, "491000", 6);
  const int a = Kopioi_Kilpailija_Sarjaan(k[0], kohde, 0, 1, 1, 0, 1);
  const int b = Kopioi_Kilpailija_Sarjaan(k[1], kohde, 0, 1, 1, 0, 2);
  ASSERT_GE(b, 0);
  auto lisenssi = [](int karsina) {
    char t[20] = "";
    Pura_Pakattu_Tunnus(t, K(karsina).Lisence, 8);
    return std::string(t);
  };
  EXPECT_EQ(lisenssi(a), "491001");  // 491000 was taken
  // The new id is written to the source as well as to the copy, so both records stay the same
  // athlete. The flag checked below is likewise set on source and copy.
  EXPECT_EQ(lisenssi(k[0]), "491001");
  EXPECT_EQ(lisenssi(b), "491002");
  EXPECT_NE(K(a).Flags & TILA_EI_SPORTTIID, 0u);
  EXPECT_NE(K(k[1]).Flags & TILA_EI_SPORTTIID, 0u);
  // A competitor with a licence keeps it.
  const int c = Kopioi_Kilpailija_Sarjaan(vanha, lahde_, 0, 1, 1, 0, 3);
  ASSERT_GE(c, 0);
  EXPECT_EQ(lisenssi(c), "491000");
  EXPECT_EQ(K(c).Flags & TILA_EI_SPORTTIID, 0u);
}

}  // namespace
