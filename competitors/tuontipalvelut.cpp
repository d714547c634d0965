#include "competitors/tuontipalvelut.h"

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "racedata/tuontirivi.h"

namespace {

const Tuonnin_Sarjapalvelut palvelut{
    Etsi_Sarja_Tunnuksella, Perusta_Sarja, Perusta_Osuussarjat, Tallenna_Sarjan_Kommentti, Valitse_Ikasarja,
    Perusta_Joukkuesarja, Seuraava_Joukkuetunnus, Lisaa_Joukkue, Tarkista_Sarjataulukko, Keraa_Osuussarjat,
    Luo_Toistuvat_Osuudet,
};

}  // namespace

void Rekisteroi_Tuonnin_Palvelut() { Rekisteroi_Tuonnin_Sarjapalvelut(&palvelut); }
