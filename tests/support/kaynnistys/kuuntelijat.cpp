// Each test program registers the model's functions that the race data calls
// and the outputs' listeners as the program's start-up does, so a ranking
// reaches the result computation, and a change or a time the network, the
// lists, the boards and the federation's link, as in the program.
#include "frame/kuuntelijat.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosteiden_Kuuntelijat(), true);

}  // namespace
