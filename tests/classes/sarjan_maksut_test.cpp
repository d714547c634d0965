// The class sheet's page "Kilpailumaksut": the fees of a class or of the
// whole race, their totals, the comment and the default fees.
#include "classes/sarjan_maksut.h"

#include <gtest/gtest.h>

#include <string>

#include "classes/kommentit.h"
#include "classes/sarjan_ominaisuudet.h"
#include "classes/sarjan_sivut.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/sarjasivutesti.h"
#include "support/testikansio.h"

namespace {

// Default handling is enough for a window that only serves as the owner of the page and its
// dialogs.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// Reads one setting back from the ini file. "(ei)" is the answer for a missing key, so a key that
// was not written can be told from one stored with empty text. Values longer than 63 characters
// would be cut.
std::string Asetus(const char* osio, const char* avain) {
  char teksti[64] = {};
  GetPrivateProfileString(osio, avain, "(ei)", teksti, sizeof teksti, ini_polku);
  return teksti;
}

// Fixture for the fee page. A test creates classes with fees, opens the page on one of them or on
// record 0 for the whole race, and reads the texts of the controls. Tests of the page alone send
// the notifications themselves; those that depend on OK, Cancel or the Apply button run the whole
// sheet through a dialog script.
class Maksusivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("MaksusivuPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    Rekisteroi_Kommenttidialogit();
    ominaisuustila = Ominaisuustila{};
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    Kisatesti::TearDown();
  }

  // Returns the class index. On failure the fees are not written and the index below 1 is handed
  // back.
  int Sarja_Maksuin(const char* koodi, double maksu, double lisamaksu) {
    const int sarja = Tee_Testisarja(koodi);
    EXPECT_GE(sarja, 1);
    if (sarja < 1) return sarja;
    sarjat[sarja].Fee = maksu;
    sarjat[sarja].LateFee = lisamaksu;
    return sarja;
  }
  void Kilpailija(int sarja, int numero, bool myohassa) {
    const int k = Lisaa_Kilpailija(sarja, numero, "Testi Urheilija", 0);
    ASSERT_GE(k, 0);
    // The late mark is set on the finished record. It is what makes an entry owe its class's
    // surcharge in addition to the normal fee.
    if (myohassa) kilpailijat[k]->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
  }

  // Class A: 10.00 + 5.00, three entries of which one late; class B: 7.50 +
  // 2.00, two entries of which one late; class C: 4.00 and no surcharge, one
  // late entry. The header's own fees are not owed by anyone.
  void Kisa() {
    sarjat[0].Fee = 99.0;
    sarjat[0].LateFee = 99.0;
    a_ = Sarja_Maksuin("A", 10.0, 5.0);
    b_ = Sarja_Maksuin("B", 7.5, 2.0);
    c_ = Sarja_Maksuin("C", 4.0, 0.0);
    // Entries of the three classes are mixed on purpose: a class total must pick its competitors
    // by class and cannot rely on their lying next to each other in the table.
    Kilpailija(a_, 1, false);
    Kilpailija(b_, 2, true);
    Kilpailija(a_, 3, true);
    Kilpailija(c_, 4, true);
    Kilpailija(a_, 5, false);
    Kilpailija(b_, 6, false);
  }

  // The page alone, created and activated as the sheet does it.
  HWND Avaa(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_MAKSU_TIEDOT", DlgSarjanMaksuTiedot); }
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  std::string Teksti(int id) const { return Ruudun_Teksti(sivu_, id); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }

  HWND paaikkuna_ = nullptr;
  HWND sivu_ = nullptr;
  // Class indexes, filled by Kisa(). Until it has run they are -1 and must not be used with
  // sarjat.
  int a_ = -1;
  int b_ = -1;
  int c_ = -1;
};

TEST_F(Maksusivu, SarjanMaksutJaSummat) {
  Kisa();
  sarjat[a_].LiputA |= SARJA_A_KOMMENTTI;
  ASSERT_NE(Avaa(a_), nullptr);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_MAKSUT);
  EXPECT_TRUE(Valittu(MAKSU_ON_KOMMENTTI));
  EXPECT_EQ(Teksti(MAKSU_MAKSU), "10.00");
  EXPECT_EQ(Teksti(MAKSU_LISAMAKSU), "5.00");
  // 3 x 10.00, then one late entry at 5.00, together 35.00. The totals are padded to seven
  // characters so that they line up, while the fee boxes above hold bare numbers.
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  30.00");
  EXPECT_EQ(Teksti(MAKSU_LISAMAKSUT), "   5.00");
  EXPECT_EQ(Teksti(MAKSU_YHTEENSA), "  35.00");
}

TEST_F(Maksusivu, KilpailunSummatOvatJokaisenOmanSarjanMaksuista) {
  Kisa();
  // Index 0 opens the page for the whole race. Its fee box shows the header's own 99.00, but the
  // totals are built from each competitor's class.
  ASSERT_NE(Avaa(0), nullptr);
  EXPECT_FALSE(Valittu(MAKSU_ON_KOMMENTTI));
  EXPECT_EQ(Teksti(MAKSU_MAKSU), "99.00");
  // 3 x 10.00 + 2 x 7.50 + 4.00; late: 5.00 + 2.00 + 0.
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  49.00");
  EXPECT_EQ(Teksti(MAKSU_LISAMAKSUT), "   7.00");
  EXPECT_EQ(Teksti(MAKSU_YHTEENSA), "  56.00");
}

TEST_F(Maksusivu, SarjaIlmanLisamaksuaEiKerrytaLisamaksuja) {
  Kisa();
  ASSERT_NE(Avaa(c_), nullptr);
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "   4.00");
  EXPECT_EQ(Teksti(MAKSU_LISAMAKSUT), "   0.00");
  EXPECT_EQ(Teksti(MAKSU_YHTEENSA), "   4.00");
}

// A slot count beyond the table (a damaged header) is not followed.
TEST_F(Maksusivu, KaytossaOlevatPaikatRajataanTauluun) {
  Kisa();
  // In record 0 this field is the number of competitor slots in use, which limits the summing
  // loop. It must be cut to the table size, and the empty slots passed on the way add nothing.
  sarjat[0].Athletes = static_cast<std::uint16_t>(Maximi + 500);
  ASSERT_NE(Avaa(0), nullptr);
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  49.00");
}

// A competitor whose class number lies outside the class table (a damaged
// record) owes nothing and is not looked up.
TEST_F(Maksusivu, SarjaTaulukonUlkopuolellaEiLasketa) {
  Kisa();
  const int k = Lisaa_Kilpailija(a_, 7, "Testi Urheilija", 0);
  ASSERT_GE(k, 0);
  kilpailijat[k]->Flags |= TILA_JALKI_ILMOITTAUTUNUT;
  // Changed only after the competitor was created in a valid class. The entry is also late, so
  // counting it would disturb both totals; they stay at the 49.00 and 7.00 of the six proper
  // entries.
  kilpailijat[k]->ClassID = static_cast<std::int16_t>(MaximiSarjat + 1000);
  ASSERT_NE(Avaa(0), nullptr);
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  49.00");
  EXPECT_EQ(Teksti(MAKSU_LISAMAKSUT), "   7.00");
}

struct Maksuteksti {
  const char* teksti;
  // The values used can be represented exactly as double, so the test may compare them with
  // EXPECT_EQ.
  double arvo;
};

class Maksutekstit : public Maksusivu, public ::testing::WithParamInterface<Maksuteksti> {};

TEST_P(Maksutekstit, LuetaanDesimaalipilkullaTaiPisteella) {
  // Neither starting fee equals a value expected by the rows, so a page that left the record
  // untouched would fail each of them.
  const int sarja = Sarja_Maksuin("H21", 8.0, 5.5);
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::TypeText(sivu_, MAKSU_MAKSU, GetParam().teksti);
  pftest::TypeText(sivu_, MAKSU_LISAMAKSU, GetParam().teksti);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(sarjat[sarja].Fee, GetParam().arvo);
  EXPECT_EQ(sarjat[sarja].LateFee, GetParam().arvo);
}

// Comma and point give the same number, and an empty box is accepted as a fee of zero.
INSTANTIATE_TEST_SUITE_P(Tekstit, Maksutekstit,
                         ::testing::Values(Maksuteksti{"12,50", 12.5}, Maksuteksti{"12.50", 12.5},
                                           Maksuteksti{"", 0.0}, Maksuteksti{"7", 7.0}));

TEST_F(Maksusivu, SummatEivatMuutuEnnenUuttaAktivointia) {
  Kisa();
  ASSERT_NE(Avaa(a_), nullptr);
  pftest::TypeText(sivu_, MAKSU_MAKSU, "20");
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  30.00");
  // Applying stores the 20 but leaves the totals alone. They are calculated when the page is
  // activated, so 3 x 20.00 = 60.00 appears only after PSN_SETACTIVE.
  Ilmoita(PSN_APPLY);
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  30.00");
  Ilmoita(PSN_SETACTIVE);
  EXPECT_EQ(Teksti(MAKSU_MAKSUT), "  60.00");
}

TEST_F(Maksusivu, PerusmaksutKirjoitetaanKuinKirjoitettuinaEikaSarjaMuutu) {
  const int sarja = Sarja_Maksuin("H21", 8.0, 5.5);
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::TypeText(sivu_, MAKSU_MAKSU, "12,50");
  pftest::TypeText(sivu_, MAKSU_LISAMAKSU, "6.5");
  pftest::Click(sivu_, MAKSU_PERUSMAKSUIKSI);
  // The defaults are kept as the text that was typed, so one holds a comma and the other a point.
  // They come from the boxes, not from the record, which keeps 8.0 and 5.5 because nothing has
  // been applied.
  EXPECT_EQ(Asetus("Oletus", "L"), "12,50");
  EXPECT_EQ(Asetus("Oletus", "M"), "6.5");
  EXPECT_EQ(sarjat[sarja].Fee, 8.0);
  EXPECT_EQ(sarjat[sarja].LateFee, 5.5);
}

// The comment dialog opens on the class; the mark follows what it left.
TEST_F(Maksusivu, KommenttiAvataanSarjalle) {
  Kisa();
  ASSERT_NE(Avaa(b_), nullptr);
  EXPECT_FALSE(Valittu(MAKSU_ON_KOMMENTTI));
  // Plays the part of a user who leaves a comment: the script sets the mark in the record, and the
  // page must read it again once the dialog has closed.
  pftest::OnDialog("OUNASVAARA", [&](HWND) { sarjat[b_].LiputA |= SARJA_A_KOMMENTTI; });
  pftest::Click(sivu_, MAKSU_KOMMENTTI);
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{"OUNASVAARA"}));
  EXPECT_TRUE(Valittu(MAKSU_ON_KOMMENTTI));
}

// The comment is stored and sent when the comment dialog accepts it, so a
// sheet cancelled afterwards keeps the class's comment mark.
TEST_F(Maksusivu, PeruttuArkkiSailyttaaKommenttimerkin) {
  Kisa();
  // Makes the sheet open directly on the fee page, so that its window already exists when the
  // script asks for it.
  ominaisuustila.aloitussivu = SIVU_MAKSUT;
  pftest::OnDialog("OUNASVAARA", [&](HWND) { sarjat[b_].LiputA |= SARJA_A_KOMMENTTI; });
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_MAKSUT);
    ASSERT_NE(sivu, nullptr);
    pftest::TypeText(sivu, MAKSU_MAKSU, "20");
    pftest::Click(sivu, MAKSU_KOMMENTTI);
    pftest::Click(arkki, IDCANCEL);
  });
  // A cancelled sheet returns 0, an accepted one the class index. The typed 20 is dropped, but the
  // comment mark set inside the nested dialog stays.
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(b_), 0), 0);
  EXPECT_EQ(sarjat[b_].Fee, 7.5) << "cancelled";
  EXPECT_NE(sarjat[b_].LiputA & SARJA_A_KOMMENTTI, 0u);
}

// Through the sheet: the fees typed reach the record with OK.
TEST_F(Maksusivu, ArkissaMaksutTalletetaanJaKuvaOtetaan) {
  Kisa();
  Kopioi_Teksti_Kenttaan(sarjat[a_].Classname, "Naiset 21, kuntosarja", sizeof sarjat[a_].Classname);
  ominaisuustila.aloitussivu = SIVU_MAKSUT;
  std::string kuva;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_MAKSUT);
    ASSERT_NE(sivu, nullptr);
    // Taken before the typing, so the picture shows the fees as stored.
    kuva = pftest::SavePicture(arkki, "sarjan_maksusivu.png");
    pftest::TypeText(sivu, MAKSU_MAKSU, "12,50");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(a_), 0), a_);
  EXPECT_EQ(sarjat[a_].Fee, 12.5);
  EXPECT_FALSE(kuva.empty());
}

// Typing a fee tells the sheet that the page changed; storing the defaults does not.
TEST_F(Maksusivu, MuutoksenIlmoitus) {
  const int sarja = Sarja_Maksuin("H21", 8.0, 5.5);
  ominaisuustila.aloitussivu = SIVU_MAKSUT;
  // Both variables start with the opposite of the expected result, so the test fails if the script
  // did not run to its end.
  bool perusmaksujen_jalkeen = true;
  bool maksun_jalkeen = false;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_MAKSUT);
    ASSERT_NE(sivu, nullptr);
    pftest::Click(sivu, MAKSU_PERUSMAKSUIKSI);
    // The sheet enables its Apply button when a page reports a change, which makes the button's
    // state a measure of whether that report was sent.
    perusmaksujen_jalkeen = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
    pftest::TypeText(sivu, MAKSU_LISAMAKSU, "6");
    maksun_jalkeen = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
    pftest::Click(arkki, IDCANCEL);
  });
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0);
  EXPECT_FALSE(perusmaksujen_jalkeen);
  EXPECT_TRUE(maksun_jalkeen);
  EXPECT_EQ(Asetus("Oletus", "L"), "8.00");
  EXPECT_EQ(sarjat[sarja].LateFee, 5.5) << "cancelled";
}

}  // namespace
