#include "publish/rivimallit.h"

// The layouts are not read yet: the caller sees a layout without columns.
int Lue_Rivimalli(const char* /*osio*/, const char* /*polku*/, Rivimalli* malli, HWND /*ikkuna*/) {
  if (malli != nullptr) *malli = Rivimalli{};
  return 0;
}
