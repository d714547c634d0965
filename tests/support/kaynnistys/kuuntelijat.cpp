// Each test program registers the outputs' listeners as the program's
// start-up does, so a change or a time reaches the network, the lists, the
// boards and the federation's link as in the program.
#include "frame/kuuntelijat.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosteiden_Kuuntelijat(), true);

}  // namespace
