// Shared fixture of the time list's tests: an empty list at its start-up
// settings, a class H21 with bibs 12 and 13, and the list read back as values.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "racedata/kilpailija.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"

constexpr std::int32_t ILMAN_AIKAA = -1;  // a row without a time in Ajat()

class Aikalistatesti : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa_Lista();
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    kilpailija_ = Lisaa_Kilpailija(sarja_, 12, "Testi Teemu", 0);
    toinen_ = Lisaa_Kilpailija(sarja_, 13, "Toinen Tauno", 0);
    ASSERT_GE(kilpailija_, 0);
    ASSERT_GE(toinen_, 0);
  }
  void TearDown() override {
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    Nollaa_Lista();
    Kisatesti::TearDown();
  }
  // The list and every setting it reads, at their start-up values.
  static void Nollaa_Lista() {
    Vapauta_Aikarivit(false);
    aikarivin_juokseva_numero = 0;
    uusin_ylimpana = false;
    nakyvat_aikarivit = 0;
    ensimmainen_nakyva_rivi = 0;
    valitun_rivin_sivupaikka = 0;
    Juokseva_laskuri = 0;
    Vekkien_siivous = 1;
    Tunnistinetunollat = 1;
    Vasensaraketarkkuus = '>';
    paaikkuna = nullptr;
    AIKAERO = 0;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
  }
  // The times from the top (ILMAN_AIKAA for a row without one).
  static std::vector<std::int32_t> Ajat() {
    std::vector<std::int32_t> ajat;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      ajat.push_back((r->liput & RIVI_AIKA) ? r->aika : ILMAN_AIKAA);
    return ajat;
  }
  static std::vector<int> Kilpailijat() {
    std::vector<int> k;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) k.push_back(r->kilpailija);
    return k;
  }
  // A bib typed for the position: the row waits for its time.
  static Ruutuaika* Odottava(int paikka, int kilpailija) {
    Ruutuaika* r = Varaa_Aikarivi(paikka);
    if (r != nullptr) {
      r->liput |= RIVI_KAYTOSSA;
      r->kilpailija = static_cast<std::int16_t>(kilpailija);
    }
    return r;
  }
  int sarja_ = 0;
  int kilpailija_ = -1;
  int toinen_ = -1;
};
