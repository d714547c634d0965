#include "competitors/tuontipalvelut.h"

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "racedata/tuontirivi.h"
#include "results/tulokset.h"

namespace {

const Tuonnin_Sarjapalvelut palvelut{
    Etsi_Sarja_Tunnuksella,    Perusta_Sarja,          Perusta_Osuussarjat,       Tallenna_Sarjan_Kommentti,
    Valitse_Ikasarja,          Tarkista_Sarjataulukko, Numeroi_Sarjajarjestys,    Laske_Sarjan_Tulokset,
    Seuraava_Joukkuetunnus,    Toista_Jasenet_Osuuksille, Numeroi_Joukkueen_Osuudet, Tasmaako_Avainteksti,
};

}  // namespace

void Rekisteroi_Tuonnin_Palvelut() { Rekisteroi_Tuonnin_Sarjapalvelut(&palvelut); }
