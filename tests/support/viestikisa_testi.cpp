/*
 * Builds a relay in the race tables: first the team class and its leg classes, then teams whose
 * runners share the TeamID of their team record and carry their leg number in Legno. The class
 * indexes written by the first step are the input of the second. The index arrays count from 1, so
 * they need osuuksia + 1 elements, and element 0 is left untouched.
 */
#include "support/viestikisa_testi.h"

#include <string>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

int Tee_Testiviesti(int osuuksia, int* osuudet, std::uint32_t matka) {
  const int viesti = Tee_Testisarja("VIESTI");
  if (viesti < 1 || osuuksia < 1 || osuuksia > 20) return -1;
  Sarja& v = sarjat[viesti];
  v.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  v.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  v.LiputC |= SARJA_C_VIESTIN_SARJA;
  v.Legs = static_cast<std::uint8_t>(osuuksia);
  for (int n = 1; n <= osuuksia; ++n) {
    const std::string koodi = "OS" + std::to_string(n);
    // The first bib follows the leg: 100 for leg 1, 200 for leg 2.
    osuudet[n] = Tee_Testisarja(koodi.c_str(), 100 * n);
    if (osuudet[n] < 1) return -1;
    Sarja& o = sarjat[osuudet[n]];
    o.LiputB = SARJATYYPPI_OSUUS;
    o.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    o.Legnumber = static_cast<std::uint8_t>(n);
    o.Distance = matka;
  }
  return viesti;
}

int Tee_Testijoukkue(int viesti, const int* osuudet, int osuuksia, std::uint16_t tunnus, int numero,
                     const char* nimi, const char* seura, const std::vector<Testiosuus>& juoksut, int* jasenet,
                     const char* varalla) {
  const int t = Lisaa_Kilpailija(viesti, numero, nimi, 0);
  if (t < 0) return -1;
  Kilpailija& k = *kilpailijat[t];
  Kopioi_Teksti_Kenttaan(k.Clubname, seura, sizeof k.Clubname);
  k.TeamID = tunnus;
  k.Legno = 0;
  for (int n = 1; n <= osuuksia; ++n) {
    // The list counts from 0 and the legs from 1. With two runs, legs 1 and 2 take juoksut[0] and
    // juoksut[1], and leg 3 gets the runner varalla.
    const bool juostu = n <= static_cast<int>(juoksut.size());
    const int o = Lisaa_Kilpailija(osuudet[n], numero * 10 + n, juostu ? juoksut[n - 1].nimi : varalla, 0);
    if (o < 0) return -1;
    jasenet[n] = o;
    Kilpailija& j = *kilpailijat[o];
    Kopioi_Teksti_Kenttaan(j.Clubname, seura, sizeof j.Clubname);
    j.TeamID = tunnus;
    j.Legno = static_cast<std::uint8_t>(n);
    if (juostu) j.Totaltime = juoksut[n - 1].tulos;
  }
  return t;
}
