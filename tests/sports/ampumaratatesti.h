// The shooting-range fixture: the race clock stopped at 10:05:03.120, a main
// window with a status bar that serves the reader's hand-over, a class M21
// with shooting places at 2500 m and 5000 m and the shooter Ampuja Aino (bib
// 45), the lanes empty, and the range as a model-447 port on a pseudo-terminal.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/porttitesti.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/lajiasetukset.h"
#include "racedata/saieilmoitus.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "sports/ampumaradat.h"
#include "support/kirjaava_ikkuna.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/kisakello.h"

inline constexpr int PORTTI = 5;
// The race clock of these tests: 10:05:03.120.
constexpr std::uint32_t KELLO = 36303120;
constexpr COLORREF PUNAINEN = RGB(255, 0, 0);

inline LRESULT Ampumaratojen_Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  if (viesti == VIESTI_SAIEILMOITUS) return MsgSaieilmoitus(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Ampumaradat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    aiempi_aikaero_ = AIKAERO;
    AIKAERO = 0;
    testiaika_ = SYSTEMTIME{2024, 5, 3, 1, 10, 5, 3, 120};
    Aseta_Kisakellon_Lahde(Lue_Testiaika, Ei_Odotusta);
    aiempi_viive_ = ammuntaasetukset.Viive;
    ammuntaasetukset.Viive = 30000;
    Tyhjenna_Ampumaradat();
    ratasanomalaskuri = 0;
    yhteys_auki = false;
    Tyhjenna_Verkkojono();
    paaikkuna = Luo_Testi_Ikkuna("AmpumaratojenPaaikkuna", Ampumaratojen_Paaikkuna);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
    Aseta_Tilarivin_Teksti_Varilla("", 4, 0, CLR_DEFAULT);

    sarja_ = Tee_Testisarja("M21", 1);
    ASSERT_GE(sarja_, 1);
    sarjat[sarja_].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
    for (std::int32_t matka : {2500, 5000}) {
      const int i = Lisaa_Ammuntapaikka(sarja_, matka, 1);
      ASSERT_GE(i, 0);
      sarjat[sarja_].Ammuntapaikat[i].Sakko = 60;
    }
    sarjat[sarja_].ClassPenaltyPoints = 2;
    ampuja_ = Lisaa_Kilpailija(sarja_, 45, "Ampuja Aino", 0);
    ASSERT_GE(ampuja_, 0);
  }
  void TearDown() override {
    Pysayta_Lukija();
    pftest::Pump();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    tilarivi = nullptr;
    Nollaa_Kellolaitteet();
    Tyhjenna_Ampumaradat();
    ratasanomalaskuri = 0;
    yhteys_auki = false;
    Tyhjenna_Verkkojono();
    ammuntaasetukset.Viive = aiempi_viive_;
    Aseta_Kisakellon_Lahde(nullptr, nullptr);
    AIKAERO = aiempi_aikaero_;
    Lue_Kisakello('=');
    Kisatesti::TearDown();
    // A box no test expected is a failure, never a wait.
    EXPECT_TRUE(laatikot_.shown.empty()) << laatikot_.shown.front().text;
  }

  static std::string Tilarivi() { return pftest::StatusText(tilarivi, 4); }
  static COLORREF Tilarivin_Vari() {
    const auto vari = static_cast<COLORREF>(SendMessage(tilarivi, SB_SETBKCOLOR, 0, 0x123456));
    SendMessage(tilarivi, SB_SETBKCOLOR, 0, static_cast<LPARAM>(vari));
    return vari;
  }
  // The misses of the competitor at the distance; -1 without a record.
  int Ohilaukaukset(std::int32_t matka) const {
    int maara = -1;
    if (Anna_Sakot_Paikalla(ampuja_, matka, &maara) < 0) return -1;
    return maara;
  }
  static void Tyhjenna_Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  static std::vector<std::string> Verkkojono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }

  // The range on a pseudo-terminal as a model-447 port, its reader running.
  // odota: wait (serving the user-interface thread) until the reader runs.
  void Kaynnista_Rata(Pseudopaate& pty, bool odota = true) {
    ASSERT_TRUE(pty.Auki());
    Nollaa_Kellolaitteet();
    Kellolaite& l = kellolaitteet[PORTTI];
    l.Laitemalli = 447;
    l.puskuri = static_cast<char*>(std::calloc(KAPASITEETTI, 1));
    l.kapasiteetti = KAPASITEETTI;
    l.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    l.pysaytys_tapahtumalla = 1;
    HANDLE h = CreateFile(pty.polku().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    COMMTIMEOUTS ajat{10, 0, 20, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(h, &ajat));
    l.sarjaportti = h;
    l.yhteysliput = YHTEYS_SARJA;
    saie_ = CreateThread(nullptr, 0, Lue_Sarjaporttia_saie, &saikeen_portti_, 0, nullptr);
    ASSERT_NE(saie_, nullptr);
    if (odota) {
      ASSERT_TRUE(Odota_Ehtoa([] { return kellolaitteet[PORTTI].tila.load() > 0; }));
    }
  }
  void Pysayta_Lukija() {
    if (!saie_) return;
    Kellolaite& l = kellolaitteet[PORTTI];
    SetEvent(l.lopetus);
    // The reader may wait for the user-interface thread: keep serving it.
    EXPECT_TRUE(Odota_Ehtoa([this] { return WaitForSingleObject(saie_, 0) == WAIT_OBJECT_0; }));
    CloseHandle(saie_);
    saie_ = nullptr;
    if (l.lopetus) CloseHandle(l.lopetus);
    l.lopetus = nullptr;
    if (l.sarjaportti != INVALID_HANDLE_VALUE && l.sarjaportti) CloseHandle(l.sarjaportti);
    l.sarjaportti = INVALID_HANDLE_VALUE;
  }

  static inline SYSTEMTIME testiaika_{};
  int sarja_ = 0;
  int ampuja_ = -1;
  HANDLE saie_ = nullptr;
  int saikeen_portti_ = PORTTI;
  pftest::ScriptedResponder laatikot_;

 private:
  static void Lue_Testiaika(SYSTEMTIME* st) { *st = testiaika_; }
  static void Ei_Odotusta(DWORD) {}
  std::int32_t aiempi_aikaero_ = 0;
  std::int32_t aiempi_viive_ = 30000;
};
