// The class sheet's page "Rata/reitti": the class's course from [RADAT] and
// its Emit result kind, shown and applied.
#include "classes/sarjan_rata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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

// Passes each message on to DefWindowProc; the tests need the main window only as a parent for the
// page and the sheet.
LRESULT Ikkunaproseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The result kind sits in bits 12 to 15 of LiputD, so 0x00012000 gives 2. The tests pair 0 with
// RATA_KUNTO, 1 with RATA_KISA and 2 with RATA_MC.
int Tuloslaji(int sarja) { return static_cast<int>((sarjat[sarja].LiputD >> 12) & 0xF); }
// Takes the whole field by its size, not up to a NUL, so padding counts in comparisons: "R1" comes
// back as two letters and ten NULs or ten blanks, depending on who wrote it.
std::string Rata(int sarja) { return std::string(sarjat[sarja].ClassTrack, sizeof sarjat[sarja].ClassTrack); }
// Clears the field first so that nothing of a longer earlier name is left behind. The copy is cut
// at the field's size, and a name that fills it gets no NUL.
void Aseta_Rata(int sarja, const char* nimi) {
  std::memset(sarjat[sarja].ClassTrack, 0, sizeof sarjat[sarja].ClassTrack);
  std::memcpy(sarjat[sarja].ClassTrack, nimi, std::min(std::strlen(nimi), sizeof sarjat[sarja].ClassTrack));
}

// Fixture for two ways of testing: the page alone, through Avaa and Ilmoita, or the whole sheet,
// through Sarjan_Ominaisuudet and a dialog script.
class Ratasivu : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    paaikkuna_ = Luo_Testi_Ikkuna("RatasivuPaaikkuna", Ikkunaproseduuri, "Vantra", 900, 700);
    ASSERT_NE(paaikkuna_, nullptr);
    Rekisteroi_Ominaisuussivut();
    // ominaisuustila is global and outlives a test, so it is reset both here and in TearDown;
    // otherwise the start page of one test would carry over to the next.
    ominaisuustila = Ominaisuustila{};
  }
  // Undoes SetUp in reverse: the page goes before its parent window, and the base class comes
  // last. Scripts are cleared so that one left unused cannot answer a dialog of a later test.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (sivu_ != nullptr) DestroyWindow(sivu_);
    sivu_ = nullptr;
    DestroyWindow(paaikkuna_);
    ominaisuustila = Ominaisuustila{};
    Kisatesti::TearDown();
  }

  // The order of writing matters, as the tests choose by index: 0 is "R1", 1 "Kuntorata lyhyt" and
  // 2 "Kuntorata pitkä". A failed assertion here ends only this helper, not the test that called
  // it.
  static void Radat() {
    ASSERT_TRUE(WritePrivateProfileString("RADAT", "R1", "(31);(32);(248)", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("RADAT", "Kuntorata lyhyt", "(41);(248)", ini_polku));
    ASSERT_TRUE(WritePrivateProfileString("RADAT", "Kuntorata pitkä", "(51,52);(53);(54);(248)", ini_polku));
  }

  // The page alone, created and activated as the sheet does it.
  HWND Avaa(int sarja) { return sivu_ = Avaa_Sarjan_Sivu(paaikkuna_, sarja, "SARJAN_RATA", DlgSarjanRata); }
  LONG_PTR Ilmoita(UINT koodi) { return Sivun_Ilmoitus(sivu_, paaikkuna_, koodi); }
  bool Valittu(int id) const { return IsDlgButtonChecked(sivu_, id) == BST_CHECKED; }
  // CB_GETCURSEL gives a negative value when nothing is selected, which is returned as "(ei)" to
  // keep it apart from a course name. CB_GETLBTEXT takes no buffer length, so course names in
  // these tests must stay below 64 bytes.
  std::string Valittu_Rata() const {
    const LRESULT rivi = SendDlgItemMessage(sivu_, RATA_VALINTA, CB_GETCURSEL, 0, 0);
    if (rivi < 0) return "(ei)";
    char teksti[64] = {};
    SendDlgItemMessage(sivu_, RATA_VALINTA, CB_GETLBTEXT, static_cast<WPARAM>(rivi), reinterpret_cast<LPARAM>(teksti));
    return teksti;
  }
  // The message decides what is counted: CB_GETCOUNT for the combo box, LB_GETCOUNT for the list.
  int Riveja(int id, UINT viesti) const { return static_cast<int>(SendDlgItemMessage(sivu_, id, viesti, 0, 0)); }
  std::vector<std::string> Rastit() const { return Listaruudun_Rivit(sivu_, RATA_RASTIT); }

  HWND paaikkuna_ = nullptr;
  // Set by Avaa only; stays null in the tests that open the whole sheet, which is why TearDown
  // checks it.
  HWND sivu_ = nullptr;
};

TEST_F(Ratasivu, SarjanRataJaTuloslajiNaytetaan) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Aseta_Rata(sarja, "Kuntorata lyhyt");
  sarjat[sarja].LiputD |= 2u << 12;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(ominaisuustila.aloitussivu, SIVU_RATA);
  EXPECT_TRUE(Valittu(RATA_MC));
  EXPECT_FALSE(Valittu(RATA_KUNTO));
  EXPECT_FALSE(Valittu(RATA_KISA));
  EXPECT_EQ(Riveja(RATA_VALINTA, CB_GETCOUNT), 3);
  EXPECT_EQ(Valittu_Rata(), "Kuntorata lyhyt");
  // Each parenthesised group of the course becomes one numbered row, the closing 248 included.
  EXPECT_EQ(Rastit(), (std::vector<std::string>{" 1:  41", " 2:  248"}));
}

TEST_F(Ratasivu, RadatonSarjaSaaEnsimmaisenRadan) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  sarjat[sarja].LiputD |= 1u << 12;
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_TRUE(Valittu(RATA_KISA));
  EXPECT_EQ(Valittu_Rata(), "R1");
  // The combo box offers the first course, but the list stays empty because the class itself has
  // none yet. Applying then stores the offered course.
  EXPECT_TRUE(Rastit().empty());
  pftest::Click(sivu_, RATA_KUNTO);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // The explicit length 12 is needed: without it the expected string would end at the first NUL.
  EXPECT_EQ(Rata(sarja), std::string("R1\0\0\0\0\0\0\0\0\0\0", 12));
  EXPECT_EQ(Tuloslaji(sarja), 0);
}

// A name of 12 characters or more fills the field without a NUL; the class
// code follows it in the record, so a reader taking the field as a C string
// would find no course.
TEST_F(Ratasivu, PitkaNimiTalletetaanKahtenatoistaTavunaJaLoytyyUudelleen) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  // The bit 0x00010000 lies just above the result kind and must survive the change: 0x00011000
  // becomes 0x00012000 when kind 1 is replaced by 2.
  sarjat[sarja].LiputD |= 0x00010000u | (1u << 12);
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::ChooseComboItem(sivu_, RATA_VALINTA, 2);
  EXPECT_EQ(Rastit(), (std::vector<std::string>{" 1:  51,52", " 2:  53", " 3:  54", " 4:  248"}));
  pftest::Click(sivu_, RATA_MC);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // Twelve characters are enough to tell the two long names apart, since they first differ at the
  // eleventh, "l" against "p".
  EXPECT_EQ(Rata(sarja), "Kuntorata pi");
  EXPECT_EQ(std::string(sarjat[sarja].Class, 3), "H21");
  const std::uint32_t liput = sarjat[sarja].LiputD;
  EXPECT_EQ(liput, 0x00012000u);

  // Activating the page again makes it show the class anew, now with only the cut name "Kuntorata
  // pi" in the record to match against the full course name.
  Ilmoita(PSN_SETACTIVE);
  EXPECT_EQ(Valittu_Rata(), "Kuntorata pitkä");
  EXPECT_EQ(Rastit(), (std::vector<std::string>{" 1:  51,52", " 2:  53", " 3:  54", " 4:  248"}));
  EXPECT_TRUE(Valittu(RATA_MC));
}

TEST_F(Ratasivu, VaihdaAsettaaRadanHeti) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Aseta_Rata(sarja, "R1");
  ASSERT_NE(Avaa(sarja), nullptr);
  pftest::ChooseComboItem(sivu_, RATA_VALINTA, 1);
  EXPECT_EQ(Rata(sarja), std::string("R1\0\0\0\0\0\0\0\0\0\0", 12)) << "a choice alone waits for apply";
  // No PSN_APPLY is sent here, so the new value in the record comes from the button alone.
  pftest::Click(sivu_, RATA_VAIHDA);
  EXPECT_EQ(Rata(sarja), std::string("Kuntorata ly", 12));
  EXPECT_EQ(Rastit(), (std::vector<std::string>{" 1:  41", " 2:  248"}));
}

// The course of exactly the class's name, not the first that begins with it.
TEST_F(Ratasivu, LyhytNimiValitseeSamannimisenRadan) {
  // R10 is written before R1 so that a search by prefix could meet it first.
  ASSERT_TRUE(WritePrivateProfileString("RADAT", "R10", "(61);(248)", ini_polku));
  ASSERT_TRUE(WritePrivateProfileString("RADAT", "R1", "(31);(248)", ini_polku));
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  // Lower case on purpose: the match with "R1" must ignore case.
  Aseta_Rata(sarja, "r1");
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Rata(), "R1");
  EXPECT_EQ(Rastit(), (std::vector<std::string>{" 1:  31", " 2:  248"}));
}

// A course no longer in [RADAT] is not replaced by the first one when the
// page is applied.
TEST_F(Ratasivu, PuuttuvaRataSailyy) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Aseta_Rata(sarja, "Vanha");
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Rata(), "(ei)");
  EXPECT_TRUE(Rastit().empty());
  // With nothing selected, applying still succeeds and leaves the field untouched.
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Rata(sarja), std::string("Vanha\0\0\0\0\0\0\0", 12));
}

// A field padded with blanks (as the route helper writes it) that names the
// chosen course is left as it is, so the class is not sent for padding alone.
TEST_F(Ratasivu, SamaRataValilayonninKanssaEiMuutu) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Kopioi_Teksti_Kenttaan(sarjat[sarja].ClassTrack, "R1", sizeof sarjat[sarja].ClassTrack);
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Valittu_Rata(), "R1");
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  // A rewrite would show here, because the page pads with NULs, as the test of a class without a
  // course expects.
  EXPECT_EQ(Rata(sarja), "R1          ");
}

TEST_F(Ratasivu, IlmanRatojaVainTuloslajiTalletetaan) {
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Aseta_Rata(sarja, "Vanha");
  ASSERT_NE(Avaa(sarja), nullptr);
  EXPECT_EQ(Riveja(RATA_VALINTA, CB_GETCOUNT), 0);
  EXPECT_EQ(Riveja(RATA_RASTIT, LB_GETCOUNT), 0);
  // A new class has no result kind bits set, and kind 0 is shown as RATA_KUNTO.
  EXPECT_TRUE(Valittu(RATA_KUNTO));
  // With an empty combo box the button has no course to set, so "Vanha" must remain.
  pftest::Click(sivu_, RATA_VAIHDA);
  pftest::Click(sivu_, RATA_KISA);
  EXPECT_EQ(Ilmoita(PSN_APPLY), PSNRET_NOERROR);
  EXPECT_EQ(Tuloslaji(sarja), 1);
  EXPECT_EQ(Rata(sarja), std::string("Vanha\0\0\0\0\0\0\0", 12));
}

// Through the sheet: the course chosen and confirmed with OK is selected
// again when the sheet is opened the next time.
TEST_F(Ratasivu, ArkissaValittuRataNakyySeuraavallaKerralla) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  Kopioi_Teksti_Kenttaan(sarjat[sarja].Classname, "Miehet 21, kuntosarja", sizeof sarjat[sarja].Classname);
  sarjat[sarja].LiputD |= 1u << 12;
  // The sheet creates a page's window only when the page is first shown. Starting on this page
  // makes PropSheet_IndexToHwnd return a window instead of null.
  ominaisuustila.aloitussivu = SIVU_RATA;
  // The script must be registered before the sheet is opened, since Sarjan_Ominaisuudet returns
  // only after the script has closed it.
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_RATA);
    ASSERT_NE(sivu, nullptr);
    pftest::ChooseComboItem(sivu, RATA_VALINTA, 2);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0), sarja);
  EXPECT_EQ(Rata(sarja), "Kuntorata pi");

  std::string valittu;
  std::string kuva;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_RATA);
    ASSERT_NE(sivu, nullptr);
    char teksti[64] = {};
    GetDlgItemText(sivu, RATA_VALINTA, teksti, sizeof teksti);
    valittu = teksti;
    // The picture is taken before the Cancel click, while the sheet still exists.
    kuva = pftest::SavePicture(arkki, "sarjan_ratasivu.png");
    pftest::Click(arkki, IDCANCEL);
  });
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0);
  EXPECT_EQ(valittu, "Kuntorata pitkä");
  EXPECT_FALSE(kuva.empty());
}

// What tells the sheet that the page changed: a chosen course does, a click of
// a result kind alone does not.
TEST_F(Ratasivu, MuutoksenIlmoitus) {
  Radat();
  const int sarja = Tee_Testisarja("H21");
  ASSERT_GE(sarja, 1);
  ominaisuustila.aloitussivu = SIVU_RATA;
  // Both start at the opposite of the expected value, so the test fails if the script does not run
  // or stops early.
  bool tuloslajin_jalkeen = true;
  bool radan_jalkeen = false;
  pftest::OnDialog("SARJAN_NIMI_TIEDOT", [&](HWND arkki) {
    HWND sivu = PropSheet_IndexToHwnd(arkki, SIVU_RATA);
    ASSERT_NE(sivu, nullptr);
    // The result kind is clicked first: once a course choice has enabled the Apply button, it
    // would stay enabled and hide the effect of this click.
    pftest::Click(sivu, RATA_MC);
    tuloslajin_jalkeen = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
    pftest::ChooseComboItem(sivu, RATA_VALINTA, 1);
    radan_jalkeen = IsWindowEnabled(GetDlgItem(arkki, ID_APPLY_NOW)) != FALSE;
    pftest::Click(arkki, IDCANCEL);
  });
  Sarjan_Ominaisuudet(paaikkuna_, static_cast<std::int16_t>(sarja), 0);
  EXPECT_FALSE(tuloslajin_jalkeen);
  EXPECT_TRUE(radan_jalkeen);
  EXPECT_EQ(Rata(sarja), std::string(12, '\0')) << "cancelled";
}

}  // namespace
