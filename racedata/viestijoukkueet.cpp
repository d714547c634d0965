/*
 * Creates, checks and queries relay teams, working on the shared tables sarjat and kilpailijat. A
 * team has no object of its own: it is the set of records with one TeamID, where Legno 0 is the
 * team's record and 1 upwards are the runners, while its classes are tied together by RelayGroup
 * and Legnumber. Creation resolves the leg classes through the group before it reserves slots, and
 * the lookups rebuild a per-leg table by scanning the records. Other functions match records as
 * the same athlete or team, for totals that span several classes.
 */
#include "racedata/viestijoukkueet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/prompt.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/tuontirivi.h"
#include "racedata/vertailut.h"

namespace {

// The distance of the classes of the group whose leg number is 1..yla.
std::int32_t Ryhman_Osuusmatkat(int ryhma, int yla) {
  // Summed in 64 bits, so that the clamp at the end sees the true total and not a wrapped one.
  long long matka = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i) || sarjat[i].RelayGroup != ryhma) continue;
    if (sarjat[i].Legnumber >= 1 && sarjat[i].Legnumber <= yla) matka += sarjat[i].Distance;
  }
  return matka > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(matka);
}

// Faults travel as a negative number, which keeps them apart from a leg number: two faults give
// -2.
std::int16_t Virheet(int virheita) { return static_cast<std::int16_t>(-virheita); }

}  // namespace

int Joukkueen_Hakuraja() {
  // The count stops at the first null entry, so a record behind a gap in the table lies outside
  // the limit.
  int raja = 0;
  while (Kilpailija_Paikassa(raja) != nullptr) ++raja;
  return raja;
}

int Perusta_Joukkueen_Tietueet(int sarja, int osuuksia, std::uint16_t joukkue) {
  if (sarjat == nullptr || kilpailijat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja) || osuuksia < 0 ||
      osuuksia > 255) {
    return JOUKKUE_EI_SYNTYNYT;
  }
  // A team needs osuuksia + 1 records, hence >= and not >. With Maximi 100 and 95 slots in use, 4
  // legs pass (99) and fill the table exactly, while 5 legs (100) are refused. Deleted records
  // count as free room.
  if (Kilpailijoita_Varattu() - poistettuja + osuuksia >= Maximi) return JOUKKUE_EI_SYNTYNYT;
  // Every leg class first: a record without a class would belong to none.
  int luokat[256];
  // Index 0 is the team class and 1..255 the legs, so the limit of 255 above fits both this table
  // and the 8-bit Legno.
  luokat[0] = sarja;
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    // Both failure codes, -1 for no relay group and -2 for no such leg, are below 1. Nothing has
    // been reserved yet, so leaving here needs no undoing.
    luokat[osuus] = Hae_Osuuden_Sarja(sarja, osuus);
    if (luokat[osuus] < 1) return JOUKKUE_EI_SYNTYNYT;
  }
  int tehdyt[256];
  for (int osuus = 0; osuus <= osuuksia; ++osuus) {
    const int karsina = Varaa_Kilpailijapaikka();
    if (karsina < 0) {
      // Out of memory after all: the records made so far go back as deleted.
      for (int i = 0; i < osuus; ++i) {
        Tyhjenna_Kilpailija(kilpailijat[tehdyt[i]]);
        // Class 0 marks the slot as free for the scans, and the raised poistettuja lets the room
        // check above count it as available again.
        kilpailijat[tehdyt[i]]->ClassID = 0;
        ++poistettuja;
      }
      return JOUKKUE_EI_SYNTYNYT;
    }
    tehdyt[osuus] = karsina;
    Kilpailija* k = kilpailijat[karsina];
    Tyhjenna_Kilpailija(k);
    k->TeamID = joukkue;
    k->Legno = static_cast<std::uint8_t>(osuus);
    k->ClassID = static_cast<std::int16_t>(luokat[osuus]);
  }
  // Only the team record's slot is returned; the runners are found from it through the shared
  // TeamID.
  return tehdyt[0];
}

int Hae_Joukkueen_Tietue(std::uint16_t joukkue) {
  // Records without a team also carry id 0, so without this test the first one with Legno 0 would
  // pass for a team.
  if (joukkue == 0) return -1;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k != nullptr && k->TeamID == joukkue && k->Legno == 0) return i;
  }
  return -1;
}

int Laske_Joukkueen_Koko(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID < 1) return 0;
  int koko = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kilpailija_Paikassa(i);
    // The team's own record counts too: a full relay of four legs gives 5.
    if (j != nullptr && j->TeamID == k->TeamID) ++koko;
  }
  return koko;
}

int Kokoa_Viestijoukkue(int karsina, std::uint16_t* osuudet, int n, HWND ikkuna) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID == 0 || osuudet == nullptr || n < 0) return 0;
  const std::uint16_t joukkue = k->TeamID;
  // The table needs n + 1 entries. It is emptied first because an entry other than EI_OSUUTTA is
  // how the loop below recognises a second runner on the same leg.
  for (int i = 0; i <= n; ++i) osuudet[i] = EI_OSUUTTA;
  char teksti[160];
  int virheita = 0, juoksijoita = 0, osuuksia = 0, joukkueen_numero = 0;
  bool joukkue_loytyi = false;
  const int raja = Joukkueen_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i);
    if (j == nullptr || j->TeamID != joukkue) continue;
    const int osuus = j->Legno;
    if (osuus > 0) {
      ++juoksijoita;
      // The first record found for a leg keeps its place; a later one, or a leg above n, is only
      // counted as a fault. The range test comes first, so the table is not read past its end.
      if (osuus > n || osuudet[osuus] != EI_OSUUTTA) {
        ++virheita;
        if (ikkuna != nullptr) {
          if (osuus > osuuksia) {
            std::snprintf(teksti, sizeof teksti, "Joukkueessa %d liikaa (%d) viejiä, %d", joukkueen_numero, osuus,
                          j->Bib);
          } else {
            // A leg can be within the class's leg count and still above n, so the table is read
            // only after the range test.
            const Kilpailija* aiempi = osuus <= n ? Kilpailija_Paikassa(osuudet[osuus]) : nullptr;
            std::snprintf(teksti, sizeof teksti, "Joukkueessa %d osuudella %d liikaa %d, %d ", joukkueen_numero, osuus,
                          aiempi != nullptr ? aiempi->Bib : j->Bib, j->Bib);
          }
          MessageBox(ikkuna, teksti, "Osuusvirhe !", MB_OK);
        }
      } else {
        osuudet[osuus] = static_cast<std::uint16_t>(i);
      }
    } else if (Sarjan_Tyyppi(sarjat[j->ClassID]) == SARJATYYPPI_VIESTIJOUKKUE) {
      if (joukkue_loytyi) {
        // A second team record is a fault without a message, even when a window is given.
        ++virheita;
      } else {
        joukkue_loytyi = true;
        osuudet[0] = static_cast<std::uint16_t>(i);
        joukkueen_numero = j->Bib;
        osuuksia = sarjat[j->ClassID].Legs;
      }
    }
  }
  // With a window the user decides whether the wrong team size is a fault; without one it counts
  // as a fault at once.
  if (juoksijoita != osuuksia) {
    if (ikkuna != nullptr) {
      std::snprintf(teksti, sizeof teksti, "Joukkueen koko %d poikkeaa sarjassa ilmoitetusta %d", juoksijoita, osuuksia);
      if (MessageBox(ikkuna, teksti, "Onko virhe?", MB_YESNO) == IDYES) ++virheita;
    } else {
      ++virheita;
    }
    // From here the team is measured by its runners. If the class has 4 legs and only leg 4 lacks
    // a runner, the gap check below stops at 3 and does not report leg 4 again; a gap at leg 2 is
    // still found.
    osuuksia = juoksijoita;
  }
  // Starts from 0, so a team without its own record is a fault as well.
  for (int osuus = 0; osuus <= osuuksia && osuus <= n; ++osuus) {
    if (osuudet[osuus] != EI_OSUUTTA) continue;
    ++virheita;
    if (ikkuna != nullptr) {
      std::snprintf(teksti, sizeof teksti, "Joukkueessa %d osuudelta %d puuttuu viejä", joukkueen_numero, osuus);
      MessageBox(ikkuna, teksti, "Osuusvirhe !", MB_OK);
    }
  }
  if (virheita > 0) return Virheet(virheita);
  if (osuuksia < 1) return osuuksia;
  // The last leg is not tested, as its number is the answer when the others have finished. With 4
  // legs and finishes on 1 and 2, leg 3 is returned. The signed cast makes a finish with the top
  // bit set count as none.
  for (int osuus = 1; osuus < osuuksia && osuus <= n; ++osuus) {
    const Kilpailija* j = Kilpailija_Paikassa(osuudet[osuus]);
    if (j == nullptr || static_cast<std::int32_t>(j->Finishtime) < 1) return osuus;
  }
  return osuuksia;
}

int Kisassa_Viestisarja() {
  for (int s = 1; s <= Sarjojen_Maara() && s < MaximiSarjat; ++s) {
    if (Sarja_Kaytossa(s) && Sarja_On_Viestin_Sarja(sarjat[s])) return 1;
  }
  return 0;
}

int Anna_Osuuksien_Maara(int sarja) {
  if (!Sarja_Kelpaa(sarja)) return 1;
  const Sarja& s = sarjat[sarja];
  if (Sarja_On_Viestin_Sarja(s) && s.Legs > 0) return s.Legs;
  // Group 0 means no group; without this exit every class outside a group would look like a
  // relative of this one.
  if (s.RelayGroup == 0) return 1;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && sarjat[i].RelayGroup == s.RelayGroup && Sarja_On_Viestin_Sarja(sarjat[i]) &&
        sarjat[i].Legs > 0) {
      return sarjat[i].Legs;
    }
  }
  return 1;
}

std::int32_t Laske_Osuusmatkat_Tahan_Asti(int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarjat[sarja].RelayGroup == 0) return 0;
  // The class's own leg is included. With leg distances 5000, 5000 and 10000, the class of leg 2
  // gets 10000, while Laske_Aiemmat_Osuusmatkat stops one leg earlier and gets 5000.
  return Ryhman_Osuusmatkat(sarjat[sarja].RelayGroup, sarjat[sarja].Legnumber);
}

std::int32_t Laske_Ryhman_Matka(int sarja, int urheilija, int enintaan) {
  if (!Sarja_Kaytossa(sarja) || Kilpailija_Paikassa(urheilija) == nullptr) return 0;
  // A class without a Cluniqid is known to its summed classes by its index in the table.
  const int summa = sarjat[sarja].Cluniqid >= 1 ? sarjat[sarja].Cluniqid : sarja;
  long long matka = 0;
  int laskettu = 0;
  // The heat classes of one round share a level: one of them is enough.
  int era_ryhma = -1, era_taso = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  int s = ensimmainen;
  // The class order is a ring that ends on returning to its first class, so the test has to come
  // after the first round.
  do {
    if (!Sarja_Kaytossa(s)) break;
    const Sarja& r = sarjat[s];
    const int tyyppi = Sarjan_Tyyppi(r);
    const bool eramuotoinen = (r.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
    const int taso = Sarjan_Eran_Taso(r);
    // Only the last counted heat class is remembered. Heats of one level and group are therefore
    // counted once as long as no counted heat of another level or group comes between them in
    // class order.
    if (r.SumClass == summa && tyyppi != SARJATYYPPI_JOUKKUE && tyyppi != SARJATYYPPI_KOKONAISTULOS &&
        !(eramuotoinen && taso != 0 && taso == era_taso && r.ClassGroup == era_ryhma)) {
      for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
        const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
        // The athlete is matched by the mode of the class asked about, not by that of the class
        // being scanned.
        if (k == nullptr || k->ClassID != s || !Sama_Urheilija(sarja, urheilija, i)) continue;
        matka += r.Distance;
        ++laskettu;
        if (eramuotoinen) {
          era_ryhma = r.ClassGroup;
          era_taso = taso;
        }
        // One record is enough: an athlete entered twice in a class adds its distance once.
        break;
      }
      if (laskettu >= enintaan) break;
    }
    s = Anna_Seuraava_Sarja(s);
  } while (s != ensimmainen);
  return matka > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(matka);
}

// Modes: 2 bib, 4 info text, 7 team id, 8 name, 9 country, any other the club.
int Sama_Joukkue(int sarja, int a, int b) {
  const Kilpailija* ka = Kilpailija_Paikassa(a);
  const Kilpailija* kb = Kilpailija_Paikassa(b);
  if (ka == nullptr || kb == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  switch (Sarjan_Joukkueen_Kohdistus(sarjat[sarja])) {
    case 2: return ka->Bib == kb->Bib ? 1 : 0;
    case 4: return Sama_Kentta(*ka, *kb, SAMA_INFO) ? 1 : 0;
    case 7: return Sama_Kentta(*ka, *kb, SAMA_JOUKKUE) ? 1 : 0;
    case 8: return Sama_Kentta(*ka, *kb, SAMA_NIMI) ? 1 : 0;
    case 9: return Sama_Kentta(*ka, *kb, SAMA_MAA) ? 1 : 0;
    default: return Sama_Kentta(*ka, *kb, SAMA_SEURA) ? 1 : 0;
  }
}

int Hae_Joukkueen_Jasenet(int karsina, std::int16_t* lista, int enintaan, int jarjestys, bool ohita_poissaolevat) {
  const Kilpailija* c = Kilpailija_Paikassa(karsina);
  if (c == nullptr || lista == nullptr || enintaan < 0 || !Sarja_Kelpaa(c->ClassID)) return 0;
  const int luokka = c->ClassID;
  const int summa = sarjat[luokka].Cluniqid;
  // The governing class: the first one with that id; record 0 when none.
  int hallitseva = luokka;
  if (summa >= 1) {
    hallitseva = 0;
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      if (sarjat[s].Cluniqid == summa) {
        hallitseva = s;
        break;
      }
    }
  }
  // A class with this flag matches its members by team and uses its own summing code, whatever the
  // governing class says.
  const bool erillinen = (sarjat[luokka].LiputB & SARJA_B_ERILLINEN_KOKOONPANO) != 0;
  const int tapa = erillinen ? SAMA_JOUKKUE : Sarjan_Joukkueen_Kohdistus(sarjat[hallitseva]);
  const int summaus = Sarjan_Summauskoodi(sarjat[erillinen ? luokka : hallitseva]);
  if (jarjestys == 0) {
    static constexpr int koodista[] = {7, 8, 10, 11, 7};
    // Summing code 2 gives order 10 and so Vertaa_Sijapisteet. Code 1 gives 8, which has no case
    // in the switch below and keeps Vertaa_Sija_Sarja; so does the 0 for a code outside 0..4.
    jarjestys = summaus >= 0 && summaus <= 4 ? koodista[summaus] : 0;
  }
  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && n < enintaan; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0 || !Sarja_Kelpaa(k->ClassID)) continue;
    // Records in a class of this type skip the tests for absence, for being the competitor itself
    // and for the summed class; only the team match decides on them.
    if (Sarjan_Tyyppi(sarjat[k->ClassID]) != SARJATYYPPI_MIEHISTO) {
      if (ohita_poissaolevat && ((k->Flags & 1u) || k->Rank < 1)) continue;
      if (i == karsina || sarjat[k->ClassID].SumClass != summa) continue;
    }
    // A mode that names none of these fields compares nothing, and each record that got this far
    // is taken.
    const bool jasen = tapa == SAMA_INFO || tapa == SAMA_JOUKKUE || tapa == SAMA_NIMI || tapa == SAMA_MAA ||
                               tapa == SAMA_SEURA
                           ? Sama_Kentta(*k, *c, tapa)
                           : true;
    if (jasen) lista[n++] = static_cast<std::int16_t>(i);
  }
  lista[n] = static_cast<std::int16_t>(0xFFFF);
  int (*vertailu)(const void*, const void*) = Vertaa_Sija_Sarja;
  switch (jarjestys) {
    case 7: vertailu = Vertaa_Tulos_Pisteet; break;
    case 10: vertailu = Vertaa_Sijapisteet; break;
    case 11: vertailu = Vertaa_Tulospisteet; break;
    case 23: vertailu = Vertaa_Etunimella; break;
    case 26: vertailu = Vertaa_Numero; break;
  }
  // Only the n members are sorted; the end mark after them stays where it is.
  std::qsort(lista, static_cast<std::size_t>(n), sizeof *lista, vertailu);
  return n;
}

int Hae_Osuuden_Sarja(int sarja, int osuus) {
  if (!Sarja_Kaytossa(sarja) || sarjat[sarja].RelayGroup == 0) return -1;
  const int ryhma = sarjat[sarja].RelayGroup;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    // If two classes of the group carry the same leg number, the one earlier in the table is
    // taken.
    if (Sarja_Kaytossa(i) && sarjat[i].RelayGroup == ryhma && sarjat[i].Legnumber == osuus) return i;
  }
  return -2;
}

int Hae_Joukkueen_Osuudet(int karsina, std::uint16_t* osuudet, int n) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->TeamID == 0 || osuudet == nullptr || n < 0) return 0;
  const std::uint16_t joukkue = k->TeamID;
  for (int i = 0; i <= n; ++i) osuudet[i] = EI_OSUUTTA;
  int loydetty = 0;
  // Goes on to the high-water mark past empty entries, unlike Kokoa_Viestijoukkue, which stops at
  // the first one.
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kilpailija_Paikassa(i);
    // A free slot belongs to no team whatever its team id says.
    if (j == nullptr || j->ClassID == 0 || j->TeamID != joukkue || j->Legno > n) continue;
    if (osuudet[j->Legno] != EI_OSUUTTA) continue;
    osuudet[j->Legno] = static_cast<std::uint16_t>(i);
    ++loydetty;
  }
  return loydetty;
}

int Parisprintin_Jasenia(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
}

int Hae_Osuuden_Juoksija(int karsina, int osuus) {
  // The local table has entries 0..OSUUKSIA_ENINTAAN, so a leg outside that range must be refused
  // before it is filled or read.
  if (osuus < 0 || osuus > OSUUKSIA_ENINTAAN) return -1;
  std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
  // On 0 the table may not have been filled at all, so it must not be read.
  if (Hae_Joukkueen_Osuudet(karsina, osuudet, osuus) < 1) return -1;
  return osuudet[osuus] == EI_OSUUTTA ? -1 : osuudet[osuus];
}

std::int32_t Laske_Aiemmat_Osuusmatkat(int sarja) {
  if (!Sarja_Kelpaa(sarja) || sarjat[sarja].RelayGroup == 0 || sarjat[sarja].Legnumber < 2) return 0;
  return Ryhman_Osuusmatkat(sarjat[sarja].RelayGroup, sarjat[sarja].Legnumber - 1);
}

// Modes: 0 licence, 1 FIS code as a number (0012345 = 12345), 2 bib, 4 info
// text, any other the name.
int Sama_Urheilija(int sarja, int a, int b) {
  const Kilpailija* ka = Kilpailija_Paikassa(a);
  const Kilpailija* kb = Kilpailija_Paikassa(b);
  if (ka == nullptr || kb == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  switch (Sarjan_Yksilon_Kohdistus(sarjat[sarja])) {
    // The whole field is compared, including what follows the text, so equal licences match only
    // if their fields are filled alike to the end.
    case 0: return std::memcmp(ka->Lisence, kb->Lisence, sizeof ka->Lisence) == 0 ? 1 : 0;
    case 1:
      return Kentta_Luvuksi(ka->Fiscode, sizeof ka->Fiscode) == Kentta_Luvuksi(kb->Fiscode, sizeof kb->Fiscode) ? 1 : 0;
    case 2: return ka->Bib == kb->Bib ? 1 : 0;
    case 4: return Sama_Kentta(*ka, *kb, SAMA_INFO) ? 1 : 0;
    default: return Sama_Kentta(*ka, *kb, SAMA_NIMI) ? 1 : 0;
  }
}

int Tarkista_Viestijoukkueet() {
  if (sarjat == nullptr || kilpailijat == nullptr) return 0;
  const Tuonnin_Sarjapalvelut* p = Anna_Tuonnin_Sarjapalvelut();
  std::vector<std::int16_t> joukkueet(static_cast<std::size_t>(Maximi) + 2);
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (!Sarja_Kaytossa(i) || !Sarja_On_Viestin_Sarja(sarjat[i])) continue;
    const int maara = Hae_Sarjan_Kilpailijat(i, joukkueet.data(), 21);
    Sarja& s = sarjat[i];
    // Ends the whole pass, but changes already made to earlier classes remain. The limit also
    // keeps the leg lists below within their OSUUKSIA_ENINTAAN + 1 entries.
    if (s.Legs > 15) return -1;
    std::uint16_t osuussarjat[OSUUKSIA_ENINTAAN + 1];
    int suurin = 0;
    if (p != nullptr && p->keraa_osuussarjat != nullptr) {
      suurin = p->keraa_osuussarjat(i, osuussarjat, OSUUKSIA_ENINTAAN + 1);
    }
    // A leg number beyond the table has no class in it.
    if (suurin > OSUUKSIA_ENINTAAN) suurin = OSUUKSIA_ENINTAAN;
    // Runners who run the legs in turn (a team sprint); 0 for a plain relay.
    const int jakso =
        static_cast<int>((s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO);
    if (jakso != 0) {
      // The old values are kept so that the class is marked and the counter raised only on a real
      // change; a second pass over a class already set up this way raises nothing.
      const std::uint32_t liput_c = s.LiputC;
      const std::uint8_t laji = s.Sporttype_Discipline;
      s.Sporttype_Discipline = ALALAJI_PARISPRINTTI;
      s.LiputC |= SARJA_C_VIESTIN_SARJA;
      if (Sarjan_Eran_Taso(s) == ERATASO_KARSINTA && suurin == 2) s.LiputC |= SARJA_C_OSUUDET_ERILLAAN;
      if (s.LiputC != liput_c || s.Sporttype_Discipline != laji) {
        Aseta_Bitti(muutetut_sarjat, i);
        ++muutoslaskuri;
      }
    }
    const int osuuksia = s.Legs;
    for (int j = 0; j < maara && joukkueet[static_cast<std::size_t>(j)] >= 0; ++j) {
      const int joukkue = joukkueet[static_cast<std::size_t>(j)];
      // A record without a team id has no legs; its list would keep what
      // the team before it left there.
      const Kilpailija* k = Kilpailija_Paikassa(joukkue);
      if (k == nullptr || k->TeamID == 0) continue;
      std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
      // The result is ignored: a faulty team does not stop the pass, and the call is here to fill
      // osuudet, which the service below takes as input. The null window keeps it free of
      // questions.
      Kokoa_Viestijoukkue(joukkue, osuudet, osuuksia, nullptr);
      if (jakso != 0 && suurin > 0 && p != nullptr && p->luo_toistuvat_osuudet != nullptr) {
        p->luo_toistuvat_osuudet(osuuksia, osuudet, jakso, osuussarjat, suurin);
      }
    }
  }
  return 0;
}
