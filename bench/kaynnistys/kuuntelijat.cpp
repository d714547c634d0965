// Each benchmark registers the model's functions that the race data calls
// (the import's class operations among them) and what emptying, opening and
// saving the race must also do in the model, as the program's start-up does,
// so what is measured is what the program runs.
#include "competitors/tuontipalvelut.h"
#include "frame/kisatiedoston_kuuntelijat.h"
#include "results/ilmoitukset.h"

namespace {

const bool rekisteroity = (Rekisteroi_Tulosten_Kuuntelijat(), Rekisteroi_Kisatiedoston_Kuuntelijat(),
                            Rekisteroi_Tuonnin_Palvelut(), true);

}  // namespace
