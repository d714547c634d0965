#include "support/asetusarkki_testi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "frame/asetusarkki.h"
#include "platform/propsheet.h"
#include "platform/testing.h"

void Asetuskuva::Ota(std::vector<Asetuksen_Paikka> paikat) {
  paikat_ = std::move(paikat);
  tavut_.clear();
  for (const Asetuksen_Paikka& p : paikat_) tavut_.emplace_back(static_cast<const char*>(p.osoite), p.koko);
}

void Asetuskuva::Palauta() const {
  for (std::size_t i = 0; i < paikat_.size() && i < tavut_.size(); ++i)
    std::memcpy(paikat_[i].osoite, tavut_[i].data(), paikat_[i].koko);
}

void Asetusarkin_Sivulla(HWND ikkuna, std::int16_t sivu,
                         const std::function<void(HWND arkki, HWND sivu)>& skripti) {
  asetussivu = sivu;
  bool ajettu = false;
  pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) {
    ajettu = true;
    HWND s = PropSheet_IndexToHwnd(arkki, sivu);
    ASSERT_NE(s, nullptr);
    skripti(arkki, s);
  });
  EXPECT_EQ(Nayta_Asetusarvot(ikkuna), 1);
  EXPECT_TRUE(ajettu);
}
