// The split and penalty page of the athlete card: filling, row choice,
// deleting, changing and sorting records, the relay team's mirror and the
// time given back to the time list.
#include "competitors/kortin_valiaikasivu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "racedata/yhteiset.h"
#include "racedata/apu.h"
#include "network/lahetys.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tietuemuutokset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/dialogiruudut.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

namespace {

// Ten o'clock in milliseconds from midnight: 10 * 3600 * 1000 = 36000000. Every competitor made
// here starts at this moment, so a split written as KLO_10 + 480000 is both the clock time
// 10:08:00.000 and a run time of 8 minutes.
constexpr std::uint32_t KLO_10 = 36000000;

// The (wParam, lParam) pairs of the times the card gave back to the main window. The window
// procedure appends to it and Nollaa empties it; a test that loops over cases must also empty it
// between them.
std::vector<std::pair<WPARAM, LPARAM>> saapuneet_ajat;

// Stands in for the program's main window. It only records WM_AIKA_NUMEROLLA and still passes
// every message on to DefWindowProc, so that creating and destroying the window work as usual.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_AIKA_NUMEROLLA) saapuneet_ajat.emplace_back(wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Fixed clock source for the tests. The cleared structure leaves minutes and seconds at zero, so
// the time of day is 12 * 3600000 + 250 = 43200250 ms, the number the tests look for when the page
// has taken its passing time from the race clock.
void Kello_12_00_00_250(SYSTEMTIME* aika) {
  *aika = SYSTEMTIME{};
  aika->wYear = 2026;
  aika->wMonth = 6;
  aika->wDay = 13;
  aika->wHour = 12;
  aika->wMilliseconds = 250;
}
// The clock source's wait, which returns at once so that no test spends real time in it.
void Ei_Odoteta(DWORD) {}

// Shared ground of the page tests: known globals, a fixed clock, a recording main window and
// helpers that drive the page through its controls. A test makes a class and a competitor, adds
// records, resets the counters, runs a script inside Avaa and then checks the records, the send
// queue and the times received.
class Valiaikasivu : public Kisatesti {
 protected:
  // The order matters: Nollaa switches tietueiden_jako off, so it is switched on only afterwards,
  // and the device flags are saved before the clock log bit is cleared. The log is therefore off
  // unless a test turns it on.
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    tietueiden_jako = true;
    liput_c_ = oletuslaite.LiputC;
    oletuslaite.LiputC &= static_cast<std::uint8_t>(~LAITE_C_KELLOLOKI);
    Aseta_Kisakellon_Lahde(Kello_12_00_00_250, Ei_Odoteta);
    Rekisteroi_Kortin_Sivut();
    paaikkuna = Luo_Testi_Ikkuna("ValiaikasivunPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_NE(paaikkuna, nullptr);
  }
  // Undoes SetUp before the base fixture takes its own things down. Scripts left over from a card
  // that never opened are dropped first, so they can't answer a dialog of the next test.
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    oletuslaite.LiputC = liput_c_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    Nollaa();
    Kisatesti::TearDown();
  }
  // Puts the card's globals in a known state, both before and after a test, because they outlive
  // the fixture object. It also empties the received times and the send queue.
  static void Nollaa() {
    tietueiden_jako = false;
    kortin_tietue = nullptr;
    kortin_kilpailija = EI_KORTTIA;
    kortin_viimeinen_sivu = 0;
    kortin_sivu_valmis = 0;
    std::memset(kortin_sivu_taytetty, 0, sizeof kortin_sivu_taytetty);
    std::memset(kortin_muutokset, 0, sizeof kortin_muutokset);
    // No time of day is negative, so a test that later finds 43200250 here knows that opening the
    // page put the clock's time in it.
    valiaikasivun_ohitushetki = -1;
    saapuneet_ajat.clear();
    Tyhjenna_Jono();
  }
  // The queue is shared under verkkojonon_lukko, so it is emptied only while holding the lock.
  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // Returns a copy made under the lock, so the caller can go through the messages without holding
  // it.
  static std::vector<std::string> Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }

  // A class with split points (distance, sector letter) and its length.
  static int Pistesarja(const char* koodi, std::initializer_list<std::pair<std::int32_t, char>> pisteet,
                        std::uint32_t matka) {
    const int s = Tee_Testisarja(koodi);
    if (s < 1) return s;
    for (const auto& [m, sektori] : pisteet) {
      // The sector letter goes to the row number the call returned, not to a counter of its own,
      // so it lands on the right point wherever the point was placed in the table. A failed or out
      // of range row is skipped.
      const int i = Lisaa_Valiaikapiste(s, m, 1);
      if (i >= 0 && i < VALIAIKAPISTERIVEJA) sarjat[s].IntermedTable[i].Sektori = sektori;
    }
    // The count is taken from the list given, and it decides how many table rows the page treats
    // as the class's split points. One test lowers it afterwards to show that.
    sarjat[s].Intermedpoints = static_cast<std::uint8_t>(pisteet.size());
    sarjat[s].Distance = matka;
    sarjat[s].Precision = '>';
    sarjat[s].Sector = 'V';
    return s;
  }
  // Adds a competitor who starts at 10:00 and returns the index into kilpailijat. That index, not
  // the bib number, is what the record helpers and Avaa take.
  static int Kilpailija(int sarja, int numero, const char* nimi) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k >= 0) kilpailijat[k]->Starttime = KLO_10;
    return k;
  }
  // Muutoslaskuri and the queue count from here.
  static void Alusta_Laskurit() {
    muutoslaskuri = 0;
    // One bit for each competitor index, rounded up to whole bytes. With Maximi 8 this is 23 / 8 =
    // 2 bytes, or 16 bits, which covers the indices 0 to 8.
    std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
    Tyhjenna_Jono();
  }

  // Opens the card of the competitor at this page, runs the script on the
  // page and closes the card with OK; the card's result.
  int Avaa(int karsina, const std::function<void(HWND sivu)>& skripti) {
    // The script has to be registered before the card is opened, since the call below comes back
    // only with the finished card's result. The card opens at KORTTI_VALIAJAT, so the sheet's
    // current page is the split page.
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      HWND sivu = PropSheet_GetCurrentPageHwnd(arkki);
      ASSERT_NE(sivu, nullptr);
      skripti(sivu);
      pftest::Click(arkki, IDOK);
    });
    return Avaa_Urheilijakortti(paaikkuna, karsina, KORTTI_VALIAJAT, 0);
  }
  // Finds the first row that begins with the given text; rfind from position 0 matches only at the
  // start. Distances are padded on the left, so the leading spaces belong to the text. One
  // distance can have several rows, for misses and for a penalty loop, and then the text must
  // reach into the later columns to pick the right one.
  static int Rivi(HWND sivu, const std::string& alku) {
    const std::vector<std::string> rivit = Listaruudun_Rivit(sivu, KORTTI_VALIAIKALISTA);
    for (std::size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i].rfind(alku, 0) == 0) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << alku;
    return -1;
  }
  // Chooses a row as a user would. LB_SETCURSEL moves the selection without notifying the parent,
  // so LBN_SELCHANGE is sent by hand; without it the page would not fill its fields from the row.
  static void Valitse(HWND sivu, const std::string& alku) {
    const int i = Rivi(sivu, alku);
    SendDlgItemMessage(sivu, KORTTI_VALIAIKALISTA, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessage(sivu, WM_COMMAND, MAKEWPARAM(KORTTI_VALIAIKALISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(sivu, KORTTI_VALIAIKALISTA)));
  }
  static std::string Teksti(HWND sivu, int tunnus) { return Ruudun_Teksti(sivu, tunnus); }
  // The value of one record, or 0xFFFFFFFF when the competitor has no such record. Zero can't mean
  // missing, because a split may be stored without a time, with the value 0.
  static std::uint32_t Tietue(int karsina, std::int32_t avain, char tyyppi) {
    std::uint32_t arvo = 0;
    return Hae_Aikatietue(kilpailijat[karsina], avain, tyyppi, &arvo) < 0 ? 0xFFFFFFFFu : arvo;
  }
  // Contents of the first file in the test folder whose name begins with kelloloki, or an empty
  // string when there is none. Directory order is not defined, so a test that needs one particular
  // log must remove the older ones first.
  std::string Kelloloki() const {
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) return Lue_Tiedosto(e.path().string());
    return {};
  }

  // Device flags as they were before the test, put back in TearDown because oletuslaite is a
  // global.
  std::uint8_t liput_c_ = 0;
  pftest::ScriptedResponder vastaaja_;
};

// ---- Filling and the rows ------------------------------------------------------------------

TEST_F(Valiaikasivu, TayttyyListallaJaKisakellolla) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}, {7500, 'V'}}, 10000);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 5000, KLO_10 + 1050250, AT_VALIAIKA), 0);
  std::vector<std::string> rivit;
  std::string sekunnit, hetki, viesti;
  UINT palauta = 0;
  EXPECT_EQ(Avaa(k, [&](HWND sivu) {
              rivit = Listaruudun_Rivit(sivu, KORTTI_VALIAIKALISTA);
              sekunnit = Teksti(sivu, VALIAIKA_SAKKOSEKUNNIT);
              hetki = Teksti(sivu, VALIAIKA_OHITUSHETKI);
              viesti = Teksti(sivu, VALIAIKA_VIESTI);
              palauta = IsDlgButtonChecked(sivu, VALIAIKA_PALAUTA);
            }),
            1);
  EXPECT_EQ(rivit, (std::vector<std::string>{"   7.500", "   5.000\t10:17:30.250\t 17.30,2\t 17.30,2\t1",
                                             "   2.500\t10:08:00.000\t 8.00,0\t 8.00,0\t1"}));
  EXPECT_EQ(sekunnit, "0");
  EXPECT_EQ(hetki, "12:00:00.250");
  EXPECT_EQ(viesti, "");
  EXPECT_EQ(palauta, static_cast<UINT>(BST_CHECKED));
  // Nothing stored on the page's own Apply: the update is empty.
  EXPECT_TRUE(Jono().empty());
  EXPECT_EQ(valiaikasivun_ohitushetki, 43200250);
}

// Each kind of row fills the fields in its own way: a split gives its time, a shooting place its
// misses and no time, the finish row the finish time and a notice.
TEST_F(Valiaikasivu, RivinValintaTayttaaKentat) {
  const int s = Pistesarja("AMP", {{2500, '*'}}, 7500);
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  sarjat[s].PenaltyBaseValue = 60;
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 2000, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 4000, 1), 0);
  sarjat[s].ClassPenaltyPoints = 2;
  const int k = Kilpailija(s, 3, "Aino Ampuja");
  ASSERT_GE(Aseta_Sakkotietue(k, 2000, 2, 0), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480000, AT_VALIAIKA), 0);
  // Finish 1200000 ms, or 20 minutes, after the start, so the row at the class's length of 7500 m
  // gives 10:20:00.000.
  kilpailijat[k]->Finishtime = KLO_10 + 1200000;
  kilpailijat[k]->Totaltime = 1200000;
  struct Tapaus {
    const char* rivi;
    const char* kohta;
    const char* hetki;
    const char* ohi;
    const char* viesti;
  };
  const Tapaus tapaukset[] = {
      {"   2.500\t10:08", "   2.500", "10:08:00.000", "", ""},
      {"   2.000\t-\t2", "   2.000", "", "2", ""},
      {"   4.000\t-\t-", "   4.000", "", "", ""},
      {"   7.500", "   7.500", "10:20:00.000", "9", "Huomaa ! Maaliaika"},
  };
  std::string sekunnit;
  Avaa(k, [&](HWND sivu) {
    sekunnit = Teksti(sivu, VALIAIKA_SAKKOSEKUNNIT);
    for (const Tapaus& t : tapaukset) {
      // Known old values before each choice show which fields the page really writes. The finish
      // row leaves the 9 in the misses field, while a shooting place without misses empties it;
      // the old message is replaced or cleared every time.
      SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "9");
      SetDlgItemText(sivu, VALIAIKA_VIESTI, "vanha");
      Valitse(sivu, t.rivi);
      EXPECT_EQ(Teksti(sivu, VALIAIKA_KOHTA), t.kohta) << t.rivi;
      EXPECT_EQ(Teksti(sivu, VALIAIKA_OHITUSHETKI), t.hetki) << t.rivi;
      EXPECT_EQ(Teksti(sivu, VALIAIKA_OHILAUKAUKSET), t.ohi) << t.rivi;
      EXPECT_EQ(Teksti(sivu, VALIAIKA_VIESTI), t.viesti) << t.rivi;
    }
  });
  EXPECT_EQ(sekunnit, "60");
}

// Checks the row colours from the pixels shown. Only the presence of a colour inside the list's
// rectangle is tested, not which row has it.
TEST_F(Valiaikasivu, RivienVaritJaKuva) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}, {7500, 'V'}, {9000, '*'}}, 10000);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 5000, KLO_10 + 1050250, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 7500, KLO_10 + 1601100, AT_VALIAIKA), 0);
  kilpailijat[k]->Finishtime = KLO_10 + 2150400;
  kilpailijat[k]->Totaltime = 2150400;
  kilpailijat[k]->Rank = 1;
  struct Vari {
    const char* nimi;
    COLORREF vari;
    bool naytetaan;
  };
  const Vari varit[] = {
      {"keltainen", RGB(255, 255, 0), true},
      {"punainen", RGB(255, 0, 0), true},
      {"vihreä", RGB(0, 255, 0), true},
      {"syaani", RGB(0, 255, 255), false},  // nothing selected
  };
  Avaa(k, [&](HWND sivu) {
    HWND arkki = GetParent(sivu);
    // Lets the waiting paint messages through before pixels are read; the same is needed again
    // after the selection has changed.
    pftest::Pump();
    const RECT alue = pftest::RectIn(GetDlgItem(sivu, KORTTI_VALIAIKALISTA), arkki);
    for (const Vari& v : varit)
      EXPECT_EQ(pftest::ShownPixelsOf(arkki, alue, v.vari) > 0, v.naytetaan) << v.nimi;
    Valitse(sivu, "   5.000");
    pftest::Pump();
    EXPECT_GT(pftest::ShownPixelsOf(arkki, alue, RGB(0, 255, 255)), 0);
    EXPECT_FALSE(pftest::SavePicture(arkki, "urheilijakortti_valiajat").empty());
  });
}

// Points beyond the class's count of split points, and splits off any
// point, have no sector: their rows stay white.
TEST_F(Valiaikasivu, PisteidenMaaranYlittavatRivitValkoisia) {
  // All three points stay in the table, but the count drops to 1, so only the 2500 m row keeps its
  // sector colour, yellow. The split at 6000 m matches no point and still gets a row between 7500
  // and 5000, which makes four rows in all.
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}, {7500, 'V'}}, 10000);
  sarjat[s].Intermedpoints = 1;
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 6000, KLO_10 + 1300000, AT_VALIAIKA), 0);
  std::vector<std::string> rivit;
  Avaa(k, [&](HWND sivu) {
    HWND arkki = GetParent(sivu);
    pftest::Pump();
    rivit = Listaruudun_Rivit(sivu, KORTTI_VALIAIKALISTA);
    const RECT alue = pftest::RectIn(GetDlgItem(sivu, KORTTI_VALIAIKALISTA), arkki);
    EXPECT_GT(pftest::ShownPixelsOf(arkki, alue, RGB(255, 255, 0)), 0);
    EXPECT_EQ(pftest::ShownPixelsOf(arkki, alue, RGB(255, 0, 0)), 0);
    EXPECT_EQ(pftest::ShownPixelsOf(arkki, alue, RGB(0, 255, 0)), 0);
  });
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(rivit[1].rfind("   6.000\t10:21:40.000", 0), 0u) << rivit[1];
}

// ---- Deleting ------------------------------------------------------------------------------

TEST_F(Valiaikasivu, PoistettuValiaikaPalautetaanAikalistaan) {
  struct Tapaus {
    bool palauta;
    bool kelloloki;
    std::size_t aikoja;
    bool lokissa;
  };
  const Tapaus tapaukset[] = {
      {true, true, 1, true},
      {true, false, 1, false},
      {false, true, 0, false},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::to_string(t.palauta) + "/" + std::to_string(t.kelloloki));
    // A log written by the previous case would be found by Kelloloki and spoil the cases that
    // expect none.
    for (const auto& e : std::filesystem::directory_iterator(Kansio()))
      if (e.path().filename().string().rfind("kelloloki", 0) == 0) std::filesystem::remove(e.path());
    // The classes and competitors of earlier cases remain during the test, so every case takes a
    // class code and a bib number of its own.
    const std::string koodi = "S" + std::to_string(numero);
    const int s = Pistesarja(koodi.c_str(), {{2500, 'K'}}, 5000);
    const int k = Kilpailija(s, numero++, "Kalle Kulkija");
    ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480125, AT_VALIAIKA), 0);
    oletuslaite.LiputC = t.kelloloki ? static_cast<std::uint8_t>(oletuslaite.LiputC | LAITE_C_KELLOLOKI)
                                     : static_cast<std::uint8_t>(oletuslaite.LiputC & ~LAITE_C_KELLOLOKI);
    Alusta_Laskurit();
    saapuneet_ajat.clear();
    std::string hetki, viesti;
    Avaa(k, [&](HWND sivu) {
      CheckDlgButton(sivu, VALIAIKA_PALAUTA, t.palauta ? BST_CHECKED : BST_UNCHECKED);
      Valitse(sivu, "   2.500");
      pftest::Click(sivu, VALIAIKA_POISTA);
      hetki = Teksti(sivu, VALIAIKA_OHITUSHETKI);
      viesti = Teksti(sivu, VALIAIKA_VIESTI);
    });
    // The time reaches the main window as a message, so waiting messages are handled before the
    // received times are counted.
    pftest::Pump();
    EXPECT_EQ(Tietue(k, 2500, AT_VALIAIKA), 0xFFFFFFFFu);
    EXPECT_EQ(hetki, "10:08:00.125");
    EXPECT_EQ(viesti, "Väliaika poistettu");
    EXPECT_EQ(valiaikasivun_ohitushetki, 36480125);
    EXPECT_EQ(muutoslaskuri, 1u);
    ASSERT_EQ(saapuneet_ajat.size(), t.aikoja);
    if (t.aikoja > 0) {
      // The high word carries the letter X and the low word is 0; the time itself comes in lParam,
      // as milliseconds from midnight: 36000000 + 480125 = 36480125.
      EXPECT_EQ(saapuneet_ajat[0].first, static_cast<WPARAM>('X') << 16);
      EXPECT_EQ(saapuneet_ajat[0].second, 36480125);
    }
    EXPECT_EQ(Kelloloki().find("X   10.08.00,125") != std::string::npos, t.lokissa) << Kelloloki();
    // The deletion alone goes to the other PCs.
    const std::vector<std::string> jono = Jono();
    ASSERT_EQ(jono.size(), 1u);
    EXPECT_NE(jono[0].find("2.500"), std::string::npos) << jono[0];
  }
}

// A point not passed yet has no time to give back: nothing goes to the
// time list, and nothing to the other PCs.
TEST_F(Valiaikasivu, OhittamattomastaPisteestaEiPalauteta) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}}, 7500);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480000, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  std::string viesti;
  Avaa(k, [&](HWND sivu) {
    Valitse(sivu, "   5.000");
    pftest::Click(sivu, VALIAIKA_POISTA);
    viesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  pftest::Pump();
  EXPECT_TRUE(saapuneet_ajat.empty());
  EXPECT_TRUE(Jono().empty());
  EXPECT_EQ(viesti, "");
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_EQ(valiaikasivun_ohitushetki, 43200250);
}

// A split that came without a time can still be deleted; there is no
// time to give back.
TEST_F(Valiaikasivu, AjatonValiaikaPoistetaanIlmanPalautusta) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}}, 7500);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  // The value 0 makes a record without a time. It differs from a missing record, which Tietue
  // reports as 0xFFFFFFFF, and so there is something to delete here.
  ASSERT_GE(Aseta_Aikatietue(k, 2500, 0, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  std::string viesti;
  Avaa(k, [&](HWND sivu) {
    Valitse(sivu, "   2.500");
    pftest::Click(sivu, VALIAIKA_POISTA);
    viesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  pftest::Pump();
  EXPECT_EQ(Tietue(k, 2500, AT_VALIAIKA), 0xFFFFFFFFu);
  EXPECT_EQ(viesti, "Väliaika poistettu");
  EXPECT_TRUE(saapuneet_ajat.empty());
  EXPECT_EQ(valiaikasivun_ohitushetki, 43200250);
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_EQ(Jono().size(), 1u);
}

// The finish time belongs to another page of the card. Deleting on the finish row only shows a
// notice that points there, and the finish time, the queue and the change counter stay as they
// were.
TEST_F(Valiaikasivu, MaalirivistaEiPoistetaMitaan) {
  const int s = Pistesarja("H21", {{2500, 'K'}}, 5000);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  kilpailijat[k]->Finishtime = KLO_10 + 1200000;
  kilpailijat[k]->Totaltime = 1200000;
  Alusta_Laskurit();
  std::string hetki, viesti;
  Avaa(k, [&](HWND sivu) {
    // The field is emptied first, so the 10:20:00.000 read later must have come from choosing the
    // finish row and not from the opening of the page.
    SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "");
    Valitse(sivu, "   5.000");
    pftest::Click(sivu, VALIAIKA_POISTA);
    hetki = Teksti(sivu, VALIAIKA_OHITUSHETKI);
    viesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  EXPECT_EQ(viesti, "Huomaa ! Maaliaika poistetaan Tulos-välilehdellä");
  EXPECT_EQ(hetki, "10:20:00.000");
  EXPECT_EQ(kilpailijat[k]->Finishtime, KLO_10 + 1200000);
  EXPECT_TRUE(Jono().empty());
  EXPECT_EQ(muutoslaskuri, 0u);
}

// Both rows go through the same steps: delete, then change to 10:00:20.000. At 10 m both are
// refused and the split stays at 10:00:03. At 30 m the deletion is refused but the change is made,
// so the value is KLO_10 + 20000 and exactly one change is counted and sent.
TEST_F(Valiaikasivu, LahtoaLahellaOlevaRiviJaaPaikalleen) {
  // 30 m can be changed but not deleted, 10 m neither.
  const int s = Pistesarja("H21", {{10, '*'}, {30, '*'}}, 5000);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 10, KLO_10 + 3000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 30, KLO_10 + 9000, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  Avaa(k, [&](HWND sivu) {
    for (const char* rivi : {"   0.010", "   0.030"}) {
      Valitse(sivu, rivi);
      pftest::Click(sivu, VALIAIKA_POISTA);
      // Chosen again so that the change starts from a fresh selection, whatever the delete button
      // did to the list or the fields.
      Valitse(sivu, rivi);
      SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "10:00:20.000");
      pftest::Click(sivu, VALIAIKA_MUUTA);
    }
  });
  EXPECT_EQ(Tietue(k, 10, AT_VALIAIKA), KLO_10 + 3000);
  EXPECT_EQ(Tietue(k, 30, AT_VALIAIKA), KLO_10 + 20000);
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_EQ(Jono().size(), 1u);
}

// Misses and penalty loops are separate records even at the same distance. Deleting the misses at
// 2000 m must leave the loop at 2000 m alone, and each deletion lowers only its own total.
TEST_F(Valiaikasivu, SakotJaSakkokierroksetPoistetaanSakkosarjassa) {
  const int s = Pistesarja("AMP", {{2500, '*'}}, 7500);
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 2000, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 4000, 1), 0);
  sarjat[s].ClassPenaltyPoints = 2;
  const int k = Kilpailija(s, 3, "Aino Ampuja");
  ASSERT_GE(Aseta_Sakkotietue(k, 2000, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkotietue(k, 4000, 1, 0), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 2000, KLO_10 + 300000), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 4000, KLO_10 + 700000), 0);
  // Totals that agree with the records above: 2 + 1 misses and two loops. Deleting the two misses
  // at 2000 m leaves 1 got, and deleting the loop at 4000 m leaves 1 done.
  kilpailijat[k]->Penalties_got = 3;
  kilpailijat[k]->Penalties_done = 2;
  Alusta_Laskurit();
  std::string ohi, sakkoviesti, kierrosviesti;
  Avaa(k, [&](HWND sivu) {
    SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "");
    // The text runs to the misses column, because the distance alone would also fit the penalty
    // loop's row at 2000 m.
    Valitse(sivu, "   2.000\t-\t2");
    pftest::Click(sivu, VALIAIKA_POISTA);
    ohi = Teksti(sivu, VALIAIKA_OHILAUKAUKSET);
    sakkoviesti = Teksti(sivu, VALIAIKA_VIESTI);
    Valitse(sivu, "   4.000\t10:11:40");
    pftest::Click(sivu, VALIAIKA_POISTA);
    kierrosviesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  EXPECT_EQ(ohi, "2");
  EXPECT_EQ(sakkoviesti, "Sakko poistettu");
  EXPECT_EQ(kierrosviesti, "Sakkoringin suoritus poistettu");
  EXPECT_EQ(Tietue(k, 2000, AT_OHILAUKAUKSET), 0xFFFFFFFFu);
  EXPECT_EQ(Tietue(k, 4000, AT_SAKKOKIERROS), 0xFFFFFFFFu);
  EXPECT_EQ(Tietue(k, 2000, AT_SAKKOKIERROS), KLO_10 + 300000);
  EXPECT_EQ(kilpailijat[k]->Penalties_got, 1);
  EXPECT_EQ(kilpailijat[k]->Penalties_done, 1);
  EXPECT_EQ(muutoslaskuri, 2u);
  EXPECT_EQ(Jono().size(), 2u);
}

// Misses and penalty loops are the records of penalty classes only.
TEST_F(Valiaikasivu, SakotJaSakkokierroksetJaavatMuussaSarjassa) {
  const int s = Pistesarja("AMP", {{2500, '*'}}, 7500);
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 2000, 1), 0);
  ASSERT_GE(Lisaa_Ammuntapaikka(s, 4000, 1), 0);
  sarjat[s].ClassPenaltyPoints = 2;
  const int k = Kilpailija(s, 3, "Aino Ampuja");
  ASSERT_GE(Aseta_Sakkotietue(k, 2000, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkokierros(k, 4000, KLO_10 + 700000), 0);
  kilpailijat[k]->Penalties_got = 2;
  kilpailijat[k]->Penalties_done = 1;
  // The class's record type changed after the records came.
  sarjat[s].Lajin_Tietuetyyppi = 0;
  Alusta_Laskurit();
  std::string sakkoviesti, kierrosviesti;
  Avaa(k, [&](HWND sivu) {
    Valitse(sivu, "   2.000\t-\t2");
    pftest::Click(sivu, VALIAIKA_POISTA);
    sakkoviesti = Teksti(sivu, VALIAIKA_VIESTI);
    Valitse(sivu, "   4.000\t10:11:40");
    pftest::Click(sivu, VALIAIKA_POISTA);
    kierrosviesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  // Back to a penalty class, so that its shooting places are released with it.
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  EXPECT_EQ(Tietue(k, 2000, AT_OHILAUKAUKSET), 2u);
  EXPECT_EQ(Tietue(k, 4000, AT_SAKKOKIERROS), KLO_10 + 700000);
  EXPECT_EQ(kilpailijat[k]->Penalties_got, 2);
  EXPECT_EQ(kilpailijat[k]->Penalties_done, 1);
  EXPECT_EQ(sakkoviesti, "");
  EXPECT_EQ(kierrosviesti, "");
  EXPECT_EQ(muutoslaskuri, 0u);
  EXPECT_TRUE(Jono().empty());
}

TEST_F(Valiaikasivu, HyroxinAsemaaikaMuutetaanJaPoistetaan) {
  const int s = Tee_Testisarja("HYROX");
  sarjat[s].Sporttype_Family = LAJI_HYROX;
  sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
  sarjat[s].HyroxPhase = 2;
  sarjat[s].Distance = 1000;
  const int k = Kilpailija(s, 5, "Hanna Hyrox");
  ASSERT_GE(Aseta_Aikatietue(k, 1000, KLO_10 + 240000, AT_ASEMALLE), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 1000, KLO_10 + 360000, AT_ASEMALTA), 0);
  Alusta_Laskurit();
  std::string muutettu, hetki, poistettu;
  Avaa(k, [&](HWND sivu) {
    Valitse(sivu, "   1.000:O");
    // A station row fills the field with dots and a comma, 10.06.00,000, unlike the colons of a
    // split row; the new time below is typed with colons. It becomes 36000000 + 390500 = 36390500.
    EXPECT_EQ(Teksti(sivu, VALIAIKA_OHITUSHETKI), "10.06.00,000");
    SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "10:06:30.500");
    pftest::Click(sivu, VALIAIKA_MUUTA);
    muutettu = Teksti(sivu, VALIAIKA_VIESTI);
    Valitse(sivu, "   1.000:I");
    pftest::Click(sivu, VALIAIKA_POISTA);
    hetki = Teksti(sivu, VALIAIKA_OHITUSHETKI);
    poistettu = Teksti(sivu, VALIAIKA_VIESTI);
  });
  EXPECT_EQ(muutettu, "Hyrox phase changed");
  EXPECT_EQ(Tietue(k, 1000, AT_ASEMALTA), 36390500u);
  EXPECT_EQ(Tietue(k, 1000, AT_ASEMALLE), 0xFFFFFFFFu);
  // The passing time last used comes back to the field.
  EXPECT_EQ(hetki, "10:06:30.500");
  EXPECT_EQ(poistettu, "Sakkoringin suoritus poistettu");
  EXPECT_EQ(muutoslaskuri, 2u);
  EXPECT_EQ(Jono().size(), 2u);
}

// ---- Changing ------------------------------------------------------------------------------

TEST_F(Valiaikasivu, ValiaikaMuutetaanHetikin) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}}, 7500);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 480000, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  std::string viesti;
  int valittu = -1;
  Avaa(k, [&](HWND sivu) {
    // A point not passed yet gets its first split.
    Valitse(sivu, "   5.000");
    // With no split of its own, the row offers the time of the race clock.
    EXPECT_EQ(Teksti(sivu, VALIAIKA_OHITUSHETKI), "12:00:00.250");
    SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "10:17:05.500");
    pftest::Click(sivu, VALIAIKA_MUUTA);
    viesti = Teksti(sivu, VALIAIKA_VIESTI);
    valittu = static_cast<int>(SendDlgItemMessage(sivu, KORTTI_VALIAIKALISTA, LB_GETCURSEL, 0, 0));
  });
  EXPECT_EQ(Tietue(k, 5000, AT_VALIAIKA), 37025500u);
  EXPECT_EQ(viesti, "Väliaikaa muutettu");
  // The farthest point is the top row, index 0, and it must still be chosen after the change so
  // that the user can go on with the same row.
  EXPECT_EQ(valittu, 0);
  EXPECT_EQ(valiaikasivun_ohitushetki, 37025500);
  EXPECT_EQ(muutoslaskuri, 1u);
  EXPECT_EQ(Jono().size(), 1u);
}

// Misses can be changed only while the class's record type has penalties. In such a class the
// place at 2000 m goes from 1 to 3 and the total from 2 to 3 + 1 = 4; otherwise the record, total,
// message and queue stay untouched.
TEST_F(Valiaikasivu, OhilaukauksetMuuttuvatVainSakkosarjassa) {
  struct Tapaus {
    int tietuetyyppi;
    std::uint32_t tietue;
    // Used below only to choose the expected total: 4 stands for itself, and any other value means
    // the total stays at 2.
    int sakot;
    const char* viesti;
    std::size_t sanomia;
  };
  const Tapaus tapaukset[] = {
      {TIETUETYYPPI_AIKA_JA_SAKOT, 3, 4, "Sakkopaikkaa muutettu", 1},
      {0, 1, 1, "", 0},
  };
  int numero = 1;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.tietuetyyppi);
    const std::string koodi = "A" + std::to_string(numero);
    const int s = Pistesarja(koodi.c_str(), {{2500, '*'}}, 7500);
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
    ASSERT_GE(Lisaa_Ammuntapaikka(s, 2000, 1), 0);
    ASSERT_GE(Lisaa_Ammuntapaikka(s, 4000, 1), 0);
    sarjat[s].ClassPenaltyPoints = 2;
    const int k = Kilpailija(s, numero++, "Aino Ampuja");
    ASSERT_GE(Aseta_Sakkotietue(k, 2000, 1, 0), 0);
    ASSERT_GE(Aseta_Sakkotietue(k, 4000, 1, 0), 0);
    kilpailijat[k]->Penalties_got = 2;
    // Set only after the shooting places and misses have been made as those of a penalty class, so
    // both cases start from the same records and differ only in the type the page sees.
    sarjat[s].Lajin_Tietuetyyppi = static_cast<std::uint8_t>(t.tietuetyyppi);
    Alusta_Laskurit();
    std::string viesti;
    Avaa(k, [&](HWND sivu) {
      Valitse(sivu, "   2.000");
      SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "3");
      pftest::Click(sivu, VALIAIKA_MUUTA);
      viesti = Teksti(sivu, VALIAIKA_VIESTI);
    });
    EXPECT_EQ(Tietue(k, 2000, AT_OHILAUKAUKSET), t.tietue);
    // Back to a penalty class before the next case, so that the shooting places are released with
    // the class at the end of the test.
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    // The total follows the places.
    EXPECT_EQ(kilpailijat[k]->Penalties_got, t.sakot == 4 ? 4 : 2);
    EXPECT_EQ(viesti, t.viesti);
    EXPECT_EQ(Jono().size(), t.sanomia);
  }
}

// ---- Sorting -------------------------------------------------------------------------------

TEST_F(Valiaikasivu, JarjestysAntaaAjatMatkanMukaan) {
  const int s = Pistesarja("H21", {{2500, 'K'}, {5000, 'P'}, {7500, 'V'}}, 10000);
  const int k = Kilpailija(s, 7, "Kalle Kulkija");
  ASSERT_GE(Aseta_Aikatietue(k, 2500, KLO_10 + 1050000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 5000, KLO_10 + 480000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(k, 7500, KLO_10 + 1600000, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  std::string viesti;
  Avaa(k, [&](HWND sivu) {
    pftest::Click(sivu, VALIAIKA_JARJESTA);
    viesti = Teksti(sivu, VALIAIKA_VIESTI);
  });
  EXPECT_EQ(viesti, "Väliajat järjestetty");
  EXPECT_EQ(Tietue(k, 2500, AT_VALIAIKA), KLO_10 + 480000);
  EXPECT_EQ(Tietue(k, 5000, AT_VALIAIKA), KLO_10 + 1050000);
  EXPECT_EQ(Tietue(k, 7500, AT_VALIAIKA), KLO_10 + 1600000);
  // Every split goes to the other PCs with its new time.
  EXPECT_EQ(Jono().size(), 3u);
}

// ---- The relay team's record ---------------------------------------------------------------

class Viestinvaliajat : public Valiaikasivu {
 protected:
  void SetUp() override {
    Valiaikasivu::SetUp();
    viesti_ = Pistesarja("VIESTI", {{7500, 'K'}}, 10000);
    sarjat[viesti_].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    sarjat[viesti_].LiputC |= SARJA_C_VIESTIN_SARJA;
    sarjat[viesti_].Legs = 2;
    sarjat[viesti_].RelayGroup = 5;
    for (int n = 1; n <= 2; ++n) {
      const std::string koodi = "OS" + std::to_string(n);
      osuus_[n] = Pistesarja(koodi.c_str(), {{2500, 'K'}}, 5000);
      Sarja& o = sarjat[osuus_[n]];
      o.LiputB = SARJATYYPPI_OSUUS;
      o.RelayGroup = 5;
      o.Legnumber = static_cast<std::uint8_t>(n);
    }
    joukkue_ = Jasen(viesti_, 0);
    Jasen(osuus_[1], 1);
    toinen_ = Jasen(osuus_[2], 2);
  }
  // All members share the bib 40 and the team number; the class and the leg number tell them
  // apart, with leg 0 for the team's own record.
  int Jasen(int sarja, int osuus) {
    const int k = Kilpailija(sarja, 40, "Viestiseura");
    kilpailijat[k]->TeamID = 42;
    kilpailijat[k]->Legno = static_cast<std::uint8_t>(osuus);
    return k;
  }
  // The queued messages of the competitor's bib in its class (by the class code).
  static int Sanomia(const char* koodi) {
    int n = 0;
    for (const std::string& s : Jono())
      if (s.find(std::string(">") + koodi + "<") != std::string::npos) ++n;
    return n;
  }
  int viesti_ = 0;
  // Indexed by leg number, 1 and 2; index 0 is not used.
  int osuus_[3] = {};
  int joukkue_ = -1;
  int toinen_ = -1;
};

// A change and a deletion on the second leg are both repeated in the team's record, with one
// message for each of the two records. The time 10:26:40.300 is 36000000 + 1600300 = 37600300.
TEST_F(Viestinvaliajat, ToisenOsuudenValiaikaJoukkueelle) {
  Alusta_Laskurit();
  Avaa(toinen_, [&](HWND sivu) {
    Valitse(sivu, "   2.500");
    SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "10:26:40.300");
    pftest::Click(sivu, VALIAIKA_MUUTA);
  });
  EXPECT_EQ(Tietue(toinen_, 2500, AT_VALIAIKA), 37600300u);
  EXPECT_EQ(Tietue(joukkue_, 7500, AT_VALIAIKA), 37600300u);
  // The team must get the split at the shifted distance only, not at the leg's own 2500 m.
  EXPECT_EQ(Tietue(joukkue_, 2500, AT_VALIAIKA), 0xFFFFFFFFu);
  ASSERT_EQ(Jono().size(), 2u);
  EXPECT_EQ(Sanomia("OS2"), 1);
  EXPECT_EQ(Sanomia("VIESTI"), 1);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, joukkue_), 0);

  // Counting starts again, so the checks below see only the messages of the deletion and not those
  // of the change above.
  Alusta_Laskurit();
  Avaa(toinen_, [&](HWND sivu) {
    CheckDlgButton(sivu, VALIAIKA_PALAUTA, BST_UNCHECKED);
    Valitse(sivu, "   2.500");
    pftest::Click(sivu, VALIAIKA_POISTA);
  });
  EXPECT_EQ(Tietue(toinen_, 2500, AT_VALIAIKA), 0xFFFFFFFFu);
  EXPECT_EQ(Tietue(joukkue_, 7500, AT_VALIAIKA), 0xFFFFFFFFu);
  ASSERT_EQ(Jono().size(), 2u);
  EXPECT_EQ(Sanomia("OS2"), 1);
  EXPECT_EQ(Sanomia("VIESTI"), 1);
}

// Without the relay team's own record, or without a team class in the
// relay group, only the leg's own record changes.
TEST_F(Viestinvaliajat, IlmanJoukkuettaVainOsuusMuuttuu) {
  struct Tapaus {
    const char* nimi;
    bool ilman_tietuetta;
  };
  const Tapaus tapaukset[] = {{"no team record", true}, {"no team class", false}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    if (t.ilman_tietuetta) {
      // No record of the team number 42 is left in the team class, although the class itself is
      // still in the relay group.
      kilpailijat[joukkue_]->TeamID = 43;
    } else {
      // The team number is put back so that the relay group, moved from 5 to 6, is the only thing
      // that breaks the link in the second case.
      kilpailijat[joukkue_]->TeamID = 42;
      sarjat[viesti_].RelayGroup = 6;
    }
    Alusta_Laskurit();
    Avaa(toinen_, [&](HWND sivu) {
      Valitse(sivu, "   2.500");
      SetDlgItemText(sivu, VALIAIKA_OHITUSHETKI, "10:26:40.300");
      pftest::Click(sivu, VALIAIKA_MUUTA);
    });
    EXPECT_EQ(Tietue(toinen_, 2500, AT_VALIAIKA), 37600300u);
    EXPECT_EQ(Tietue(joukkue_, 7500, AT_VALIAIKA), 0xFFFFFFFFu);
    EXPECT_EQ(Sanomia("OS2"), 1);
    EXPECT_EQ(Sanomia("VIESTI"), 0);
    EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, joukkue_), 0);

    // The team gets a split of its own at the very distance the leg's deletion would reach, 7500
    // m. If the page wrongly followed the link, this record would be gone.
    ASSERT_GE(Aseta_Aikatietue(joukkue_, 7500, KLO_10 + 400000, AT_VALIAIKA), 0);
    Alusta_Laskurit();
    Avaa(toinen_, [&](HWND sivu) {
      CheckDlgButton(sivu, VALIAIKA_PALAUTA, BST_UNCHECKED);
      Valitse(sivu, "   2.500");
      pftest::Click(sivu, VALIAIKA_POISTA);
    });
    EXPECT_EQ(Tietue(toinen_, 2500, AT_VALIAIKA), 0xFFFFFFFFu);
    EXPECT_EQ(Tietue(joukkue_, 7500, AT_VALIAIKA), KLO_10 + 400000);
    EXPECT_EQ(Sanomia("OS2"), 1);
    EXPECT_EQ(Sanomia("VIESTI"), 0);
    // Removes the team's split so that the next case starts without one; the result 1 also
    // confirms that exactly one record was there.
    ASSERT_EQ(Poista_Aikatietueet(joukkue_, 7500, AT_VALIAIKA), 1);
  }
}

// The team must receive the same kind of record that was changed on the leg. Three misses at the
// leg's 2000 m become three misses at the team's 7000 m, and the team's total follows.
TEST_F(Viestinvaliajat, JoukkueSaaMuutetunRivinOmanLajin) {
  for (int s : {viesti_, osuus_[2]}) {
    sarjat[s].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    sarjat[s].Sporttype_Family = LAJI_AIKA_JA_SAKOT;
  }
  ASSERT_GE(Lisaa_Ammuntapaikka(osuus_[2], 2000, 1), 0);
  sarjat[osuus_[2]].ClassPenaltyPoints = 1;
  ASSERT_GE(Lisaa_Ammuntapaikka(viesti_, 7000, 1), 0);
  sarjat[viesti_].ClassPenaltyPoints = 1;
  Alusta_Laskurit();
  Avaa(toinen_, [&](HWND sivu) {
    Valitse(sivu, "   2.000");
    SetDlgItemText(sivu, VALIAIKA_OHILAUKAUKSET, "3");
    pftest::Click(sivu, VALIAIKA_MUUTA);
  });
  EXPECT_EQ(Tietue(toinen_, 2000, AT_OHILAUKAUKSET), 3u);
  EXPECT_EQ(Tietue(joukkue_, 7000, AT_OHILAUKAUKSET), 3u);
  // No made-up split of the team from the page's passing time.
  EXPECT_EQ(Tietue(joukkue_, 7000, AT_VALIAIKA), 0xFFFFFFFFu);
  EXPECT_EQ(kilpailijat[joukkue_]->Penalties_got, 3);
  EXPECT_EQ(Sanomia("OS2"), 1);
  EXPECT_EQ(Sanomia("VIESTI"), 1);
}

// Sorting on the leg's card also sorts the team's record, using the team's own times: 16:40 at
// 2500 m and 6:40 at 7500 m change places. The leg's 15:00 is not mixed in, and both of the team's
// splits are sent.
TEST_F(Viestinvaliajat, JoukkueenValiajatJarjestetaanMyos) {
  ASSERT_GE(Aseta_Aikatietue(toinen_, 2500, KLO_10 + 900000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(joukkue_, 2500, KLO_10 + 1000000, AT_VALIAIKA), 0);
  ASSERT_GE(Aseta_Aikatietue(joukkue_, 7500, KLO_10 + 400000, AT_VALIAIKA), 0);
  Alusta_Laskurit();
  Avaa(toinen_, [&](HWND sivu) { pftest::Click(sivu, VALIAIKA_JARJESTA); });
  EXPECT_EQ(Tietue(joukkue_, 2500, AT_VALIAIKA), KLO_10 + 400000);
  EXPECT_EQ(Tietue(joukkue_, 7500, AT_VALIAIKA), KLO_10 + 1000000);
  EXPECT_EQ(Sanomia("VIESTI"), 2);
}

}  // namespace
