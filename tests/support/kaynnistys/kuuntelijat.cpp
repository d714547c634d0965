// Each test program registers the listeners as the program's start-up does,
// so a change or a time reaches the network, the lists, the boards and the
// federation's link, and emptying, opening and saving the race reach the
// model's own files and tables, as in the program.
#include "frame/kisatiedoston_kuuntelijat.h"
#include "frame/kuuntelijat.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosteiden_Kuuntelijat(), Rekisteroi_Kisatiedoston_Kuuntelijat(), true);

}  // namespace
