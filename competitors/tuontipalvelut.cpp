/*
 * Hands the import line reader a table of pointers to the class, team and result operations, so
 * that racedata code calls them through the table and not by name.
 */
#include "competitors/tuontipalvelut.h"

#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "racedata/tuontirivi.h"
#include "results/tulokset.h"

namespace {

// Has static storage, so the address given at registration stays valid for the whole run. The
// initializers must keep the order in which the struct declares its fields.
const Tuonnin_Sarjapalvelut palvelut{
    .etsi_sarja = Etsi_Sarja_Tunnuksella,
    .perusta_sarja = Perusta_Sarja,
    .perusta_osuussarjat = Perusta_Osuussarjat,
    .tallenna_kommentti = Tallenna_Sarjan_Kommentti,
    .valitse_ikasarja = Valitse_Ikasarja,
    .perusta_joukkuesarja = Perusta_Joukkuesarja,
    .seuraava_joukkuetunnus = Seuraava_Joukkuetunnus,
    .lisaa_joukkue = Lisaa_Joukkue,
    .tarkista_sarjataulukko = Tarkista_Sarjataulukko,
    .keraa_osuussarjat = Keraa_Osuussarjat,
    .luo_toistuvat_osuudet = Luo_Toistuvat_Osuudet,
    .numeroi_sarjajarjestys = Numeroi_Sarjajarjestys,
    .laske_sarjan_tulokset = Laske_Sarjan_Tulokset,
    .toista_jasenet_osuuksille = Toista_Jasenet_Osuuksille,
    .numeroi_joukkueen_osuudet = Numeroi_Joukkueen_Osuudet,
    .tasmaako_avainteksti = Tasmaako_Avainteksti,
};

}  // namespace

void Rekisteroi_Tuonnin_Palvelut() { Rekisteroi_Tuonnin_Sarjapalvelut(&palvelut); }
