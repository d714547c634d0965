/*
 * Turns an array of slot numbers in ranked order into printed result lists or HTML rows. The print
 * run fetches one class at a time into a shared buffer, hands it to the relay or the ordinary
 * class printer, and closes the print after the optional summary. The printed status group and the
 * HTML rows pick members by status letter through the same search function, so both follow the
 * same rules. Page breaks depend on the shared line counter tulostusrivi. The HTML writer walks
 * the same list several times and reads Rank from the records, so the order and the ranks must be
 * settled before it is called.
 */
#include "results/tuloslistat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/jasenrivit.h"
#include "racedata/asetukset.h"
#include "racedata/listaasetukset.h"
#include "publish/html_rivit.h"
#include "publish/html_tulokset.h"
#include "publish/onlinelistat.h"
#include "publish/osallistujat.h"
#include "publish/viestilistat.h"
#include "publish/viestirivit.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"
#include "results/tulosteet.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikahaut.h"

namespace {

constexpr int RIVIPITUUS_OLETUS = 80;
constexpr int RIVIPITUUS_ENINTAAN = 260;
// The short line of a group member without result lines.
constexpr int LYHYEN_RIVIN_LEVEYS = 80;
constexpr const char* TILARYHMIEN_KIRJAIMET = "LCKHTRUP";

// strchr also finds the terminating zero of the letter list, so a zero letter has to be ruled out
// first. 'I' is not among the letters, so a caller that asks for it gets the whole list.
bool Tilaryhman_Kirjain(char tila) { return tila != '\0' && std::strchr(TILARYHMIEN_KIRJAIMET, tila) != nullptr; }

// Entry i of the list has the letter.
bool Listan_Jasen_Tilassa(const std::int16_t* lista, int i, char tila) {
  // The search starts at entry i and ends before i + 1, so it can return i only when that very
  // entry has the letter.
  return Seuraava_Tilan_Kilpailija(i, lista, i + 1, tila) == i;
}

// "  - ", bib, licence, name and club of a group member.
void Lyhyt_Rivi(int tuloste, const Kilpailija& k) {
  char rivi[LISTARIVIN_LEVEYS + 1];
  // The texts are placed at fixed columns and do not fill the gaps between them, so the line has
  // to be blank first.
  std::memset(rivi, ' ', LISTARIVIN_LEVEYS);
  rivi[LISTARIVIN_LEVEYS] = '\0';
  Sijoita_Listariville(rivi, 0, "  - ", 4);
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  int n = std::snprintf(teksti, sizeof teksti, "%3d.", k.Bib);
  // snprintf returns the length the text would have needed, which can exceed the buffer, so it is
  // limited to what was really written.
  Sijoita_Listariville(rivi, 4, teksti, std::clamp(n, 0, static_cast<int>(sizeof teksti) - 1));
  n = Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
  Sijoita_Listariville(rivi, 10, teksti, std::clamp(n, 0, LISENSSIN_PITUUS));
  char kentta[sizeof k.Clubname + 1];
  n = Kentta_Tekstiksi(kentta, k.Name, sizeof k.Name);
  Sijoita_Listariville(rivi, 20, kentta, std::min(n, static_cast<int>(sizeof k.Name)));
  n = Kentta_Tekstiksi(kentta, k.Clubname, sizeof k.Clubname);
  // The club gets the columns 45 to 79, 35 characters at most, which keeps it within the 80
  // columns written below.
  Sijoita_Listariville(rivi, 45, kentta, std::min(n, LYHYEN_RIVIN_LEVEYS - 45));
  Tulosta_Listarivi(tuloste, rivi, LYHYEN_RIVIN_LEVEYS);
}

// The running time at the competitor's latest point and that point's number.
std::int32_t Viimeisin_Kulunut_Aika(int karsina, const Kilpailija& k, int* piste) {
  // A finish time settles the matter: the stored total is used and the splits are not searched.
  if (k.Finishtime > 0) {
    *piste = MAALIPISTE;
    return k.Totaltime;
  }
  std::int32_t matka = 0;
  int numero = 0;
  char tyyppi = ' ';
  const std::int32_t kellonaika = Viimeisin_Piste(karsina, &matka, &numero, &tyyppi);
  *piste = numero;
  if (kellonaika <= 0) return 0;
  // The point is stored as clock time, so the start is taken off: 37800000 with a start at
  // 36000000 gives 1800000. A point clocked before the start gives 0 instead of a negative time.
  return std::max<std::int32_t>(0, kellonaika - static_cast<std::int32_t>(k.Starttime));
}

// The time and time point of a member still on its way ('I').
std::int32_t Kesken_Olevan_Aika(int karsina, const Kilpailija& k, const Sarja& s, int* piste) {
  // In a backyard race the point number is the count of parts. The time is that of the latest
  // part, and when it is 0 but the part has an end time, the time from the start to that end is
  // used.
  if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) {
    *piste = k.Parts;
    std::int32_t alku = 0, loppu = 0;
    const std::int32_t aika = Anna_Sektoriaika(karsina, k.Parts, &alku, &loppu);
    if (aika != 0) return aika;
    return loppu > 0 ? loppu - static_cast<std::int32_t>(k.Starttime) : 0;
  }
  if (s.Sporttype_Family == LAJI_HYROX) {
    std::int32_t aika = 0, sakot = 0;
    char loydetty = 0;
    *piste = Viimeisin_Aika(karsina, &aika, &sakot, '*', &loydetty);
    if (aika <= 0) return 0;
    // Both penalties are added to the clock time before the start is taken off: 37000000 with
    // 60000 and 0 of penalties and a start at 36000000 gives 1060000. Without a time the penalties
    // alone are not shown, the result is 0.
    return aika + sakot + k.Penalty - static_cast<std::int32_t>(k.Starttime);
  }
  return Viimeisin_Kulunut_Aika(karsina, k, piste);
}

}  // namespace

int Tulostusrivin_Pituus() {
  // A setting of 0 or below gives a width of 1, and 500 gives 260.
  return std::clamp(Lue_Asetusluku("Oletus", "Rivipituus", RIVIPITUUS_OLETUS), 1, RIVIPITUUS_ENINTAAN);
}

int Tulosta_Tuloslistat(const std::int16_t* sarjalista, int kopiot) {
  if (sarjalista == nullptr) return 0;
  // One buffer with room for every reserved slot and two entries more serves all the classes; each
  // fetch overwrites the order of the class before.
  const std::size_t koko = static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2;
  std::int16_t* lista = new (std::nothrow) std::int16_t[koko];
  if (lista == nullptr) return 0;
  int riveja = 0;
  // Copies are the outer loop, so each copy is a complete set of the classes in the given order.
  // With a count of 0 no class is printed, but the summary and the closing call below still run.
  for (int kopio = 0; kopio < kopiot; ++kopio) {
    for (const std::int16_t* p = sarjalista; *p > 0; ++p) {
      const int sarja = *p;
      if (!Sarja_Kaytossa(sarja)) continue;
      const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista);
      if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIESTIJOUKKUE)
        riveja += Tulosta_Viestisarjan_Tulokset(sarja, lista);
      else
        riveja += Tulosta_Sarjan_Tulokset(static_cast<std::uint16_t>(sarja), lista, maara,
                                          static_cast<std::uint8_t>(tulostuksen_rivimalli),
                                          static_cast<std::uint8_t>(tulostuksen_historia));
    }
    Tulosta_Mainos(0);
  }
  delete[] lista;
  if (!Tilastot) {
    Tulosta_Puskuri(8, nullptr, 0);
    return riveja;
  }
  // The summary has to go out before the closing call, which is why both exits make that call
  // themselves. Its lines are not in the returned count.
  Tulosta_Osallistujat(sarjalista);
  Tulosta_Puskuri(8, nullptr, 0);
  return riveja;
}

void Tulosta_Osallistujat(const std::int16_t* sarjalista) {
  // The same counters are passed on for each class in turn, so they are zeroed once, before the
  // loop. A null list leaves them at zero and still prints the summary.
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  int osallistujia = 0;
  for (const std::int16_t* p = sarjalista; p != nullptr && *p > 0; ++p)
    if (Sarja_Kaytossa(*p)) osallistujia += Laske_Sarjan_Tilastot(*p, 1, laskurit);
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Tulosta_Tyhja_Rivi(TULOSTIN);
  Kirjoita_Osallistujayhteenveto(TULOSTIN, osallistujia, laskurit, 0, 0, 0, 1);
}

int Tulosta_Tilaryhma(int tuloste, std::uint16_t sarja, char tila, const std::int16_t* lista, std::int32_t maara,
                      std::uint32_t lisamuoto, std::int16_t riveja_kilpailijalle, std::int16_t lisaparametri) {
  const int rivipituus = Tulostusrivin_Pituus();
  if (maara < 1 || lista == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  const bool rajattu = Tilaryhman_Kirjain(tila);
  const std::uint8_t laji = static_cast<std::uint8_t>(tulostuksen_rivimalli);
  char rivi[LISTARIVIN_LEVEYS + 1];
  int riveja = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    if (rajattu && !Listan_Jasen_Tilassa(lista, i, tila)) continue;
    const int karsina = lista[i];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr) continue;
    // Team classes get the full result line even with 0 lines per competitor. The short line
    // itself is not counted in the return value, only the comment after it.
    if (riveja_kilpailijalle == 0 && Sarjan_Tyyppi(s) != SARJATYYPPI_JOUKKUE) {
      Lyhyt_Rivi(tuloste, *k);
      if (k->Flags & TILA_KOMMENTTI) riveja += Kirjoita_Kilpailijan_Kommentti(tuloste, karsina);
      continue;
    }
    // The result line and the extra rows of one member are kept on the same page. With Sivu 60 and
    // 4 rows the heading comes when the line counter is 53 or more, since 53 + 4 exceeds 56.
    if (tuloste == TULOSTIN && tulostusrivi + riveja_kilpailijalle > Sivu - 4) {
      // The label buffer is shared: the heading takes a copy.
      char otsikko[128];
      std::snprintf(otsikko, sizeof otsikko, "%s", Lue_Otsikko("VIESTI", "Viesti"));
      // A nonzero return from the heading ends the whole group; the lines counted so far are still
      // returned.
      if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja), otsikko, maara + 4, 1))
        break;
    }
    Tulosta_Kilpailijan_Tulosrivi(tuloste, rivi, laji, static_cast<std::int16_t>(sarja),
                                  static_cast<std::int16_t>(karsina), static_cast<std::uint32_t>(k->Totaltime),
                                  static_cast<std::uint16_t>(k->Rank));
    if (k->Flags & TILA_KOMMENTTI) riveja += Kirjoita_Kilpailijan_Kommentti(tuloste, karsina);
    if (lisamuoto == 8 && Sarjan_Tyyppi(s) == SARJATYYPPI_JOUKKUE) {
      riveja += Kirjoita_Joukkueen_Jasenet(tuloste, sarja, karsina);
    } else if (lisamuoto == 9) {
      if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI && SPOMAERITTELY) {
        riveja += Kirjoita_Joukkuerivit(tuloste, karsina, riveja_kilpailijalle, lisaparametri, rivipituus);
      } else {
        riveja += Kirjoita_Osuusrivit(tuloste, karsina, riveja_kilpailijalle);
        // The empty line that separates the line-ups is left out of the count.
        Tulosta_Tyhja_Rivi(tuloste);
      }
    }
  }
  return riveja;
}

int Kirjoita_Sarjan_Tulokset_HTML(int tiedosto, const Rivimalli* malli, int sarakkeita, int,
                                  std::uint16_t sarja, const std::int16_t* lista, std::uint32_t maara, int online) {
  if (lista == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  // The rows of the class ask places at the same points: sorted once for the list.
  Sijamuisti sijat;
  const Sarja& s = sarjat[sarja];
  const int n = static_cast<int>(std::min<std::uint32_t>(maara, KARSINOITA_ENINTAAN));
  bool ulkopuolisia = false, viimeisiksi = false, varvattuja = false;
  int riveja = 0, viimeinen_sija = 0;
  std::vector<int> listassa;
  listassa.reserve(static_cast<std::size_t>(n) + 1);

  for (int i = 0; i < n && lista[i] >= 0; ++i) {
    // Added before the record is looked up, so that the indexes of this copy stay equal to those
    // of the list.
    listassa.push_back(lista[i]);
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr) continue;
    // The order of the tests matters: a member outside the competition who is also lapped counts
    // just as an outsider. None of these three kinds gets a ranked row here; the flags decide
    // which groups are gone through later.
    if (k->Flags & TILA_ULKOPUOLINEN) {
      ulkopuolisia = true;
    } else if (k->Flags & TILA_RAL) {
      viimeisiksi = true;
    } else if (k->Flags & TILA_LAP) {
      varvattuja = true;
    } else if (!(k->Flags & TILA_EI_LOPPUTULOSTA) && !Odottaa_Tulosta(lista[i])) {
      Kirjoita_Tulosrivi_HTML(tiedosto, lista[i], sarja, k->Rank, malli, sarakkeita, 0, riveja++, k->Totaltime,
                              MAALIPISTE);
      viimeinen_sija = k->Rank;
    }
  }
  // The copy ends with a negative entry as the lists do, and the member count leaves that entry
  // out.
  listassa.push_back(-1);
  const int jasenia = static_cast<int>(listassa.size()) - 1;

  if (varvattuja) {
    for (int i = 0; i < jasenia; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      // Lapped members that do have a total time are passed over; the others are shown with the
      // time at their latest point.
      if (k == nullptr || !(k->Flags & TILA_LAP) || k->Totaltime >= 1) continue;
      int piste = 0;
      const std::int32_t aika = Viimeisin_Kulunut_Aika(lista[i], *k, &piste);
      Kirjoita_Tulosrivi_HTML(tiedosto, lista[i], sarja, k->Rank, malli, sarakkeita, 0, riveja++, aika, piste);
    }
  }

  // The letters are gone through in the order they are put here. The longest combination is the
  // nine letters IRLUCHKPT, which fits with its terminator.
  char jarjestys[16] = "";
  if (online < 0 || online >= ONLINELISTOJA) {
    if (Tulostus_Ulkopuoliset && ulkopuolisia) std::strcat(jarjestys, "U");
    if (Tulostus_Keskeytykset) {
      if (varvattuja) std::strcat(jarjestys, "L");
      std::strcat(jarjestys, "CHK");
    }
    if (Tulostus_Vaintulos) std::strcat(jarjestys, "I");
    if (Tulostus_Poissaolijat) std::strcat(jarjestys, "PT");
  } else {
    const Onlinelista& o = onlinelistat[online];
    if (o.keskeneraiset) std::strcat(jarjestys, "I");
    if (viimeisiksi) std::strcat(jarjestys, "R");
    if (varvattuja) std::strcat(jarjestys, "L");
    if (o.ulkopuoliset && ulkopuolisia) std::strcat(jarjestys, "U");
    if (o.kaikki) std::strcat(jarjestys, "CHK");
    if (o.dns) std::strcat(jarjestys, "PT");
  }

  for (const char* tila = jarjestys; *tila != '\0'; ++tila) {
    for (int i = Seuraava_Tilan_Kilpailija(0, lista, jasenia, *tila); i >= 0;
         i = Seuraava_Tilan_Kilpailija(i + 1, lista, jasenia, *tila)) {
      const Kilpailija& k = *Kilpailija_Paikassa(lista[i]);
      if (*tila != 'I') {
        // Members of the final status groups are written with place 0 and time 0 at the finish
        // point.
        Kirjoita_Tulosrivi_HTML(tiedosto, lista[i], sarja, 0, malli, sarakkeita, 0, riveja++, 0, MAALIPISTE);
        continue;
      }
      int piste = 0;
      const std::int32_t aika = Kesken_Olevan_Aika(lista[i], k, s, &piste);
      // Numbering goes on from the last ranked row: after rank 12 the first one still on the way
      // gets 13 and the next 14. With no ranked row it starts from 1.
      Kirjoita_Tulosrivi_HTML(tiedosto, lista[i], sarja, ++viimeinen_sija, malli, sarakkeita, 0, riveja++, aika,
                              piste);
    }
  }

  if (riveja > 0) Kirjoita_Varoitukset_Html(tiedosto, jasenia, listassa.data(), malli, sarakkeita);
  return riveja;
}
