/*
 * Runs the settings sheet under scripts and keeps its effects inside one test. SetUp saves the
 * bytes of the settings a derived fixture lists, and TearDown writes them back. The script is
 * registered before the sheet is opened, since it runs while the sheet is up.
 */
#include "support/asetusarkki_testi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"

void Asetusarkkitesti::SetUp() {
  Kisatesti::SetUp();
  paikat_ = Asetukset();
  paikat_.push_back(Paikka(asetussivu));
  tavut_.clear();
  // Settings are saved and restored as raw bytes, so only trivially copyable types may be listed.
  for (const Asetuksen_Paikka& p : paikat_) tavut_.emplace_back(static_cast<const char*>(p.osoite), p.koko);
  Rekisteroi_Asetussivut();
  ikkuna_ = Luo_Testi_Ikkuna("AsetusarkinTesti", DefWindowProc, "Vantra", 900, 700);
  ASSERT_NE(ikkuna_, nullptr);
}

void Asetusarkkitesti::TearDown() {
  pftest::ClearDialogScripts();
  if (ikkuna_ != nullptr) DestroyWindow(ikkuna_);
  // The second bound covers a SetUp that stopped before the copies were made.
  for (std::size_t i = 0; i < paikat_.size() && i < tavut_.size(); ++i)
    std::memcpy(paikat_[i].osoite, tavut_[i].data(), paikat_[i].koko);
  Kisatesti::TearDown();
}

int Avautuva_Asetussivu(const std::function<void()>& avaa) {
  Rekisteroi_Asetussivut();
  const std::int16_t vanha = asetussivu;
  // Starting from the first page means any other index was chosen by `avaa`.
  asetussivu = ASETUSSIVU_PERUS;
  int edessa = -1;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
    HWND nakyva = PropSheet_GetCurrentPageHwnd(arkki);
    for (int i = 0; i < ASETUSSIVUJA; ++i)
      if (nakyva != nullptr && PropSheet_IndexToHwnd(arkki, i) == nakyva) edessa = i;
  });
  avaa();
  asetussivu = vanha;
  return edessa;
}

void Asetusarkkitesti::Arkki(std::int16_t sivu, const std::function<void(HWND arkki, HWND sivu)>& skripti) {
  asetussivu = sivu;
  bool ajettu = false;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
    ajettu = true;
    HWND s = PropSheet_IndexToHwnd(arkki, sivu);
    ASSERT_NE(s, nullptr);
    skripti(arkki, s);
  });
  EXPECT_EQ(Nayta_Asetusarvot(ikkuna_), 1);
  // Without this check a sheet that never ran the script would pass unnoticed.
  EXPECT_TRUE(ajettu);
}

std::string Asetusarkkitesti::Teksti(HWND sivu, int id) {
  char teksti[300] = "";
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return teksti;
}

std::string Asetusarkkitesti::Ini(const char* osio, const char* avain) const {
  char teksti[300] = "";
  GetPrivateProfileString(osio, avain, "(puuttuu)", teksti, sizeof teksti, Polku("Vantra.ini").c_str());
  return teksti;
}

bool Asetusarkkitesti::Ini_On() const { return std::filesystem::exists(Polku("Vantra.ini")); }
