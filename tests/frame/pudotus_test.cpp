/*
 * Drops files on a plain test window that passes WM_DROPFILES to the program's handler, and checks
 * what stays loaded. One race is built and saved, and two damaged copies are made from its bytes.
 * Another race is then built in its place, and each damaged copy must leave it untouched before
 * the good file replaces it. An answer has to be queued before each drop, because the handler asks
 * for confirmation first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/kehys.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

namespace {

LRESULT Pudotusikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_DROPFILES) return MsgTiedostoPudotettu(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

std::vector<char> Lue(const std::string& polku) {
  std::ifstream sisaan(polku, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(sisaan), std::istreambuf_iterator<char>());
}

// Binary mode at both ends keeps line-end bytes unchanged, so the only damage is what the test
// does.
void Kirjoita(const std::string& polku, const std::vector<char>& tavut) {
  std::ofstream ulos(polku, std::ios::binary | std::ios::trunc);
  ulos.write(tavut.data(), static_cast<std::streamsize>(tavut.size()));
}

class Pudotus : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    kisatiedoston_versio = KISAVERSIO_TUNTEMATON;
    ikkuna = Luo_Testi_Ikkuna("PudotustestinIkkuna", Pudotusikkuna);
    ASSERT_TRUE(IsWindow(ikkuna));
    DragAcceptFiles(ikkuna, TRUE);  // as the main window does when it is made
  }
  void TearDown() override {
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    kisatiedoston_versio = KISAVERSIO_TUNTEMATON;
    if (viestivalo >= 0) viestivalo = -1;
    Kisatesti::TearDown();
  }
  // A race of one class and the bibs given.
  static void Tee_Kisa(const char* koodi, std::initializer_list<int> numerot) {
    // An ASSERT leaves only this helper, not the test calling it, so the caller checks
    // HasFatalFailure afterwards.
    ASSERT_EQ(Varaa_Testitaulut(), 0);
    ASSERT_EQ(Tee_Testisarja(koodi, 1), 1);
    sarjat[0].Racedate_Year = 2026;
    for (int numero : numerot) ASSERT_GE(Lisaa_Kilpailija(1, numero, "Nimi", 0), 0);
  }
  static std::string Koodi() {
    char teksti[16];
    const int n = Kentta_Tekstiksi(teksti, sarjat[1].Class, sizeof sarjat[1].Class);
    return std::string(teksti, static_cast<std::size_t>(n));
  }
  void Pudota(const std::string& polku) {
    vastaaja.Queue(IDYES);  // "the old race's data goes"
    pftest::DropFiles(ikkuna, {polku});
    pftest::Pump();
  }

  HWND ikkuna = nullptr;
  pftest::ScriptedResponder vastaaja;
};

TEST_F(Pudotus, VioittunutTiedostoEiVieLadattuaKisaa) {
  Tee_Kisa("UUSI", {11, 12, 13});
  ASSERT_FALSE(HasFatalFailure());
  const std::string hyva = Polku("hyva.dat");
  ASSERT_EQ(Tallenna_Kisatiedosto(ikkuna, hyva.c_str(), 0), 3);
  std::vector<char> tavut = Lue(hyva);
  tavut[0] = 'v';  // a signature this program does not know
  Kirjoita(Polku("tunniste.dat"), tavut);
  // The signature is put right again, so the second file differs from the good one only by its
  // length: 12 + 288 + 100 = 400 bytes.
  tavut[0] = 'V';
  tavut.resize(12 + 288 + 100);  // cut inside the class records
  Kirjoita(Polku("katkaistu.dat"), tavut);

  Tee_Kisa("VANHA", {1, 2});
  ASSERT_FALSE(HasFatalFailure());
  for (const char* nimi : {"tunniste.dat", "katkaistu.dat"}) {
    vastaaja.shown.clear();
    Pudota(Polku(nimi));
    // Two boxes come: the question, answered yes, and then the refusal. The yes alone must not
    // cost the old race.
    ASSERT_EQ(vastaaja.shown.size(), 2u) << nimi;
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
    EXPECT_EQ(vastaaja.shown[1].caption, "Kisatiedosto on väärää versiota !?");
    // The race loaded before is all there.
    ASSERT_NE(sarjat, nullptr);
    EXPECT_EQ(Kilpailijoita_Varattu(), 2) << nimi;
    EXPECT_EQ(Sarjojen_Maara(), 1) << nimi;
    EXPECT_EQ(Koodi(), "VANHA") << nimi;
    ASSERT_NE(kilpailijat[1], nullptr);
    EXPECT_EQ(kilpailijat[1]->Bib, 2);
  }

  // A good file replaces it.
  vastaaja.shown.clear();
  Pudota(hyva);
  EXPECT_EQ(Kilpailijoita_Varattu(), 3);
  EXPECT_EQ(Koodi(), "UUSI");
  EXPECT_EQ(kilpailijat[2]->Bib, 13);
  char otsikko[300];
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  EXPECT_EQ(std::string(otsikko), hyva);
}

}  // namespace
