/*
 * Gives the race data layer a fixed table of functions, so that it can call computations that sit
 * above it.
 */
#include "results/ilmoitukset.h"

#include "racedata/tuloslaskenta.h"
#include "results/tulokset.h"
#include "results/tuloslistat.h"
#include "splits/aikatietueet.h"
#include "sports/hirvenhiihto.h"
#include "sports/yritykset.h"

namespace {

// Filled by position, so the entries must follow the member order of Tuloslaskenta.
constexpr Tuloslaskenta laskenta{
    Laske_Kilpailijan_Tulos,
    Jarjesta_Tulosjarjestykseen,
    Tulosta_Tuloslistat,
    Laske_Sarjan_Hirvenhiihtopisteet,
    Lajittele_Yritykset,
    Yritykset_Korkeudella,
    Epaonnistuneet_Yritykset,
    Viimeisin_Aika,
    Viimeisin_Valiaika,
    Kierroksen_Matka,
    Kierroksen_Ohitusaika,
};

}  // namespace

// Only the address is passed, which the table's static storage keeps valid.
void Rekisteroi_Tulosten_Kuuntelijat() { Rekisteroi_Tuloslaskenta(&laskenta); }
