// Each speed measurement registers the model's functions that the race data
// calls, as the program's start-up does, so a ranking is measured with the
// result computation it makes in the program.
#include "results/ilmoitukset.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosten_Kuuntelijat(), true);

}  // namespace
