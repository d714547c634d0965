#include "network/ilmoitukset.h"

#include "network/lahetys.h"
#include "network/verkkosanomat.h"
#include "racedata/tietuemuutokset.h"

namespace {

constexpr Tietuemuutosten_Kuuntelija VERKON_TIETUEMUUTOKSET = {
    Verkon_Kirjoitus,      Verkon_Kilpailija_Lisays, Verkon_Kilpailija_Muutos,
    Verkon_Kilpailija_Poisto, Verkon_Sarja_Lisays,   Verkon_Sarja_Muutos,
    Verkon_Sarja_Poisto,   Verkon_Kilpailijan_Kentta, Verkon_Sarjan_Kentta,
};

}  // namespace

void Rekisteroi_Verkon_Kuuntelijat() { Rekisteroi_Tietuemuutokset(&VERKON_TIETUEMUUTOKSET); }
