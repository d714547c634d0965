// Each test program registers the model's functions that the race data calls
// and the listeners as the program's start-up does, so a ranking reaches the
// result computation, a change or a time the network, the lists, the boards and
// the federation's link, and emptying, opening and saving the race the model's
// own files and tables, as in the program.
#include "frame/kisatiedoston_kuuntelijat.h"
#include "frame/kuuntelijat.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosteiden_Kuuntelijat(), Rekisteroi_Kisatiedoston_Kuuntelijat(), true);

}  // namespace
