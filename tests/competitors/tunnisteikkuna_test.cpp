// The reader target: a read handed to an entry dialog that is already going
// away is not lost, the reader is told to time it itself.
#include "competitors/tunnisteikkuna.h"

#include <gtest/gtest.h>

#include "platform/window.h"
#include "support/testikansio.h"

namespace {

// What Tunnisteikkunaan answered for a read arriving while the target was
// being destroyed (before its own WM_DESTROY let go of being the target).
int vastaus_purussa = -1;

LRESULT Sulkeutuva_Kohde(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_DESTROY) {
    vastaus_purussa = Tunnisteikkunaan("4711") ? 1 : 0;
    Luovu_Tunnisteikkunasta(ikkuna);
    return 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

TEST(Tunnisteikkuna, LukemaSulkeutuvalleIkkunalleJaaLukijalle) {
  vastaus_purussa = -1;
  HWND kohde = Luo_Testi_Ikkuna("SulkeutuvaTunnisteikkuna", Sulkeutuva_Kohde);
  ASSERT_NE(kohde, nullptr);
  Aseta_Tunnisteikkuna(kohde);
  ASSERT_TRUE(Tunnisteikkunaan("4710"));  // an open target takes the read
  DestroyWindow(kohde);
  EXPECT_EQ(vastaus_purussa, 0);
  EXPECT_EQ(tunnisteikkuna.load(), nullptr);
  EXPECT_FALSE(Tunnisteikkunaan("4712"));
}

// A dialog closing after another has become the target leaves the new one
// receiving the reads.
TEST(Tunnisteikkuna, SulkeutuvaEiVieUudenKohteenLukemia) {
  HWND vanha = Luo_Testi_Ikkuna("VanhaTunnisteikkuna", DefWindowProc);
  HWND uusi = Luo_Testi_Ikkuna("UusiTunnisteikkuna", DefWindowProc);
  ASSERT_NE(vanha, nullptr);
  ASSERT_NE(uusi, nullptr);
  Aseta_Tunnisteikkuna(uusi);
  Luovu_Tunnisteikkunasta(vanha);
  EXPECT_EQ(tunnisteikkuna.load(), uusi);
  Luovu_Tunnisteikkunasta(uusi);
  EXPECT_EQ(tunnisteikkuna.load(), nullptr);
  DestroyWindow(vanha);
  DestroyWindow(uusi);
}

}  // namespace
