// Each benchmark registers what emptying, opening and saving the race must
// also do in the model, as the program's start-up does.
#include "frame/kisatiedoston_kuuntelijat.h"

namespace {

const bool rekisteroity = (Rekisteroi_Kisatiedoston_Kuuntelijat(), true);

}  // namespace
