/*
 * Turns class and competitor records into the two start lists. Each writer walks its class list,
 * fetches the members into a buffer ended by -1, drops those Jatetaan_Pois names and gathers the
 * whole output in one string. Only then does Kirjoita_Tiedostoon touch the disk, so a memory or
 * input failure found earlier leaves the old file alone. The race data is read, not changed. The
 * orders, the DNS setting and the extra sort keys come from shared globals, which must be loaded
 * before a call.
 */
#include "devices/lynxlista.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "racedata/listaasetukset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "racedata/vertailut.h"

namespace {

// Sort orders for Hae_Sarjan_Kilpailijat: this one for speed-skating classes, the next for the
// others.
constexpr int PARIJARJESTYS = 12;
constexpr int LAHTOAIKAJARJESTYS = 21;
// Added to the class index to number the shared event line: class 7 gives event 507, apart from
// its own event 7.
constexpr int YHDEN_LAHDON_LISA = 500;
// A speed-skating heat holds one pair: a third skater of the same pair
// number starts a heat of its own.
constexpr int PARIN_KOKO = 2;

// The event file is positional: a comma inside a text would shift every later field.
std::string Ilman_Pilkkuja(std::string teksti) {
  // A space keeps the words on both sides of the comma apart.
  std::replace(teksti.begin(), teksti.end(), ',', ' ');
  return teksti;
}

// Texts taken from the records pass through here before they stand between attribute quotes;
// numbers, dates and times made in this code go in as they are.
std::string Xml_Arvo(const std::string& teksti) { return Html_Teksti(teksti.c_str()); }

// The last name and the first name (empty for a one-word name).
void Jaa_Nimi(const Kilpailija& k, std::string* suku, std::string* etu) {
  // The copy is one byte longer than the field and zeroed, so a name that fills the field still
  // ends in a NUL. The record itself is not changed.
  char nimi[sizeof k.Name + 1] = {};
  std::memcpy(nimi, k.Name, sizeof k.Name);
  Poista_Keskinimet(nimi, sizeof k.Name);
  Kaanna_Nimen_Jarjestys(nimi, sizeof k.Name, 1);
  const std::string koko = Kentan_Teksti(nimi, sizeof k.Name);
  // The first word counts as the last name, so the name order must be settled before this. "Suku
  // Etu" splits at 4 into "Suku" and "Etu"; further spaces between the two are skipped.
  const std::size_t vali = koko.find(' ');
  *suku = koko.substr(0, vali);
  etu->clear();
  if (vali == std::string::npos) return;
  const std::size_t alku = koko.find_first_not_of(' ', vali);
  if (alku != std::string::npos) *etu = koko.substr(alku);
}

// With DNS at 0 nobody is left out, whatever the flags; otherwise one of the three flags is
// enough.
bool Jatetaan_Pois(const Kilpailija& k) {
  return DNS != 0 && (k.Flags & (TILA_DNS | TILA_NPS | TILA_YRITYKSET_TAYNNA)) != 0;
}

bool Pikaluistelu(int sarja) { return sarjat[sarja].Sporttype_Family == LAJI_PIKALUISTELU; }

// The class's members in start-list order, ended by -1; the count.
int Hae_Jarjestyksessa(int sarja, std::int16_t* lista) {
  // Pairs must stay side by side, as the event writer opens a heat at each change of pair number.
  // The SequenceInfo keys are therefore not applied here.
  if (Pikaluistelu(sarja)) return Hae_Sarjan_Kilpailijat(sarja, lista, PARIJARJESTYS);
  const int n = Hae_Sarjan_Kilpailijat(sarja, lista, LAHTOAIKAJARJESTYS);
  if (n < 2) return n;
  // The first key is sorted last, so that it decides first.
  for (int i = 2; i >= 0; --i) {
    // A zero slot is an unused key. With keys {3, 5, 0} the list is sorted by 5 and then by 3, so
    // 5 settles the ties of 3, provided the sort keeps equals in their order.
    if (SequenceInfo[i] != 0) Jarjesta_Avaimella(SequenceInfo[i], lista, n);
  }
  return n;
}

// The record of a listed slot, or null for a slot not in use.
const Kilpailija* Tietue(std::int16_t karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && k->ClassID != 0 ? k : nullptr;
}

// Appends to the old content in append mode, else writes the file anew;
// either way the file is replaced whole only when all of it is on disk. A
// file that is new or empty begins with `alku`.
bool Kirjoita_Tiedostoon(const char* polku, int tapa, const std::string& uusi, const std::string& alku = {}) {
  std::string vanha;
  // In other modes the old content is not read, and `vanha` stays empty.
  if (tapa == LYNX_LISAA) {
    std::FILE* f = std::fopen(polku, "rb");
    // Only a file that is not there starts empty: one that is there but
    // cannot be read would otherwise be replaced by the new lines alone.
    if (f == nullptr && errno != ENOENT) return false;
    if (f != nullptr) {
      char puskuri[8192];
      std::size_t luettu = 0;
      while ((luettu = std::fread(puskuri, 1, sizeof puskuri, f)) > 0) vanha.append(puskuri, luettu);
      // The read loop ends alike at the end of the file and at an error. Without this test a
      // half-read file would be replaced by its own beginning.
      const bool virhe = std::ferror(f) != 0;
      std::fclose(f);
      if (virhe) return false;
    }
  }
  if (vanha.empty()) vanha = alku;
  // Each return before Valmis() leaves the new content unfinished and the old file in place.
  Turvatallennus tallennus(polku);
  if (!tallennus.Luo()) return false;
  if (tallennus.Kirjoita(vanha.data(), vanha.size()) != vanha.size()) return false;
  if (tallennus.Kirjoita(uusi.data(), uusi.size()) != uusi.size()) return false;
  return tallennus.Valmis();
}

// The name must come without commas; both callers build it on Sarjakoodi. Five empty fields stand
// between the name and the distance.
std::string Tapahtumarivi(int tapahtuma, int era, const std::string& nimi, int sarja) {
  char rivi[160];
  std::snprintf(rivi, sizeof rivi, "%d,%d,%d,%s,,,,,,%u m\r\n", tapahtuma, 1, era, nimi.c_str(),
                static_cast<unsigned>(sarjat[sarja].Distance));
  return rivi;
}

std::string Sarjakoodi(int sarja) { return Ilman_Pilkkuja(Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class)); }

// The class index is the event and the pair number the heat, so the pairs of a class share one
// event. Class 4 with code "M", pair 2 and 500 m gives "4,1,2,M Pari 2,,,,,,500 m".
std::string Parin_Tapahtumarivi(int sarja, int pari) {
  return Tapahtumarivi(sarja, pari, Sarjakoodi(sarja) + " Pari " + std::to_string(pari), sarja);
}

// The empty first field sets a competitor line apart from an event line, which begins with its
// number: ",12,3,Suku,Etu,FIN".
std::string Kilpailijarivi(const Kilpailija& k) {
  std::string suku, etu;
  Jaa_Nimi(k, &suku, &etu);
  std::string maa = Kentan_Teksti(k.Nation, sizeof k.Nation);
  // A missing nation is replaced by the club here; the XML list leaves it empty.
  if (maa.empty()) maa = Kentan_Teksti(k.Clubname, sizeof k.Clubname);
  // An empty first name keeps its field: the camera reads the fields by place.
  return "," + std::to_string(k.Bib) + "," + std::to_string(k.Lane) + "," + Ilman_Pilkkuja(suku) + "," +
         Ilman_Pilkkuja(etu) + "," + Ilman_Pilkkuja(maa) + "\r\n";
}

// One line of the meet XML in UTF-8.
void Lisaa_Xml_Rivi(std::string* teksti, const std::string& rivi) {
  // A Latin-1 character takes at most two bytes in UTF-8, and one more byte holds the NUL: 10
  // characters need 21. A conversion result of 0 or less adds only the line end.
  std::vector<char> utf8(2 * rivi.size() + 1);
  const int pituus = Kopioi_Latin1_Utf8(utf8.data(), rivi.c_str(), static_cast<int>(rivi.size()));
  teksti->append(utf8.data(), static_cast<std::size_t>(pituus > 0 ? pituus : 0));
  teksti->append("\r\n");
}

std::string Matkatyyppi(int sarja) { return Sarja_On_Viestin_Sarja(sarjat[sarja]) ? "Relay" : "Regular"; }

std::string Eran_Tapahtuman_Nimi(int eka) {
  // The event is named after the qualifying class when one is found, else after the first class
  // itself. Code "M" in a final gives "M - Finaali" with the default heading; a level outside the
  // three cases adds nothing.
  const int karsinta = Etsi_Eran_Sarja(eka, ERATASO_KARSINTA, 1);
  std::string nimi = Kentan_Teksti(sarjat[karsinta >= 1 ? karsinta : eka].Class, sizeof sarjat[eka].Class);
  const char* otsikko = nullptr;
  switch (Sarjan_Eran_Taso(sarjat[eka])) {
    case ERATASO_ALKUERA: otsikko = Lue_Otsikko("AERA", "Alkuerä"); break;
    case ERATASO_VALIERA: otsikko = Lue_Otsikko("VERA", "Välierä"); break;
    case ERATASO_FINAALI: otsikko = Lue_Otsikko("FERA", "Finaali"); break;
    default: break;
  }
  if (otsikko != nullptr) nimi += std::string(" - ") + otsikko;
  return nimi;
}

std::string Kisapaiva() {
  const Sarja& o = sarjat[0];
  int vuosi = o.Racedate_Year, kuukausi = o.Racedate_Month, paiva = o.Racedate_Day;
  if (vuosi == 0) {  // the race is today
    // The number has the form yyyymmdd: dividing by 10000 leaves the year, and the remainders give
    // month and day. A stored month or day is ignored when the year is 0.
    const int tanaan = Aikaleima_Paivamaaraluvuksi(std::time(nullptr));
    vuosi = tanaan / 10000, kuukausi = tanaan / 100 % 100, paiva = tanaan % 100;
  }
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%04d-%02d-%02d", vuosi, kuukausi, paiva);
  return teksti;
}

std::string Lahtoaika(int sarja) {
  const std::int32_t aika = sarjat[sarja].Firststart;
  // Outside the range the attribute stays empty instead of showing a false time; 0 itself is a
  // valid time.
  if (aika < 0 || aika >= SARJA_EI_LAHTOA) return {};
  return Aika_Tekstiksi(aika, '=');
}

}  // namespace

int Kirjoita_Maalikameran_Evt(const std::int16_t* lista, const char* polku, int tapa, int yksi_lahto,
                              int sarjalista, int sarja) {
  if (lista == nullptr || polku == nullptr || sarjat == nullptr) return 0;
  // Competitor slots come with a class of their own: the caller's list stays as it was.
  const std::int16_t oma_sarja[2] = {static_cast<std::int16_t>(sarja), -1};
  // A single class becomes a list such as {5, -1}, so both kinds of call run through the same
  // loop.
  const std::int16_t* luokat = sarjalista ? lista : oma_sarja;
  // Returns before any writing, so an empty list leaves an existing file as it is.
  if (luokat[0] < 1) return 0;
  std::vector<std::int16_t> jasenet;
  try {
    // Room for a member in each slot and the end mark.
    jasenet.resize(static_cast<std::size_t>(Maximi) + 1, -1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int sarjoja = Sarjojen_Maara();
  std::string teksti;
  int rivit = 0;
  bool yhteinen_tehty = false;
  for (int i = 0; luokat[i] >= 1 && luokat[i] <= sarjoja; ++i) {
    const int s = luokat[i];
    const std::int16_t* kilpailijat_l = lista;
    if (sarjalista) {
      if (Hae_Jarjestyksessa(s, jasenet.data()) < 1) continue;
      kilpailijat_l = jasenet.data();
    }
    std::vector<const Kilpailija*> kirjoitettavat;
    // The first member is noted even if left out: a class whose members are all left out still
    // gets its event line, and a speed-skating class takes its pair number from here.
    const Kilpailija* ensimmainen = nullptr;
    for (int j = 0; kilpailijat_l[j] >= 0; ++j) {
      const Kilpailija* k = Tietue(kilpailijat_l[j]);
      if (k == nullptr) continue;
      if (ensimmainen == nullptr) ensimmainen = k;
      if (!Jatetaan_Pois(*k)) kirjoitettavat.push_back(k);
    }
    if (ensimmainen == nullptr) continue;
    if (Pikaluistelu(s)) {
      int pari = (kirjoitettavat.empty() ? ensimmainen : kirjoitettavat.front())->Pair;
      teksti += Parin_Tapahtumarivi(s, pari);
      int parissa = 0;
      for (const Kilpailija* k : kirjoitettavat) {
        // Pairs 1, 1, 1, 2 give a line for pair 1 with two skaters, a second line for pair 1 with
        // one, and a line for pair 2 with one.
        if (k->Pair != pari || parissa >= PARIN_KOKO) {
          pari = k->Pair;
          teksti += Parin_Tapahtumarivi(s, pari);
          parissa = 0;
        }
        teksti += Kilpailijarivi(*k);
        ++parissa, ++rivit;
      }
      // Speed skating keeps its own events even with `yksi_lahto`. The shared line stays unmade,
      // so a later class of another sport can still open it.
      continue;
    }
    const std::string nimi = Sarjakoodi(s) + " -" + std::to_string(s);
    // Classes 3 and 5 give events 3 and 5, each with its index as the heat too. With `yksi_lahto`
    // there is one event 503, heat 0, and class 5 only adds its competitors below it.
    if (!yksi_lahto)
      teksti += Tapahtumarivi(s, s, nimi, s);
    else if (!yhteinen_tehty)
      teksti += Tapahtumarivi(s + YHDEN_LAHDON_LISA, 0, nimi, s);
    yhteinen_tehty = true;
    for (const Kilpailija* k : kirjoitettavat) {
      teksti += Kilpailijarivi(*k);
      ++rivit;
    }
  }
  if (!Kirjoita_Tiedostoon(polku, tapa, teksti)) return LYNX_KIRJOITUSVIRHE;
  return rivit;
}

// Nests Meet, Session, Event, Heat and Competitor. Unlike the event writer it also writes a list
// without classes, as an empty session.
int Kirjoita_Meet_XML(const std::int16_t* sarjalista, const char* polku, int tapa) {
  if (sarjalista == nullptr || polku == nullptr || sarjat == nullptr) return 0;
  std::vector<std::int16_t> jasenet;
  try {
    jasenet.resize(static_cast<std::size_t>(Maximi) + 1, -1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int sarjoja = Sarjojen_Maara();
  std::string teksti;
  int rivit = 0;
  Lisaa_Xml_Rivi(&teksti, "<Meet Name=\"" + Xml_Arvo(Kentan_Teksti(sarjat[0].Classname, 36)) + "\" Timing=\"Vantra\">");
  Lisaa_Xml_Rivi(&teksti, "<Session Name=\"Aamu\" Date=\"" + Kisapaiva() + "\">");
  const int eka = sarjalista[0];
  // The first class alone decides whether one event encloses all heats. Its index is checked
  // first, as it may be the end mark.
  const bool yhteinen = eka >= 1 && eka <= sarjoja && sarjat[eka].Sporttype_Discipline == ALALAJI_SPRINTTI &&
                        Sarjan_Eran_Taso(sarjat[eka]) != 0;
  if (yhteinen)
    Lisaa_Xml_Rivi(&teksti, "<Event Name=\"" + Xml_Arvo(Eran_Tapahtuman_Nimi(eka)) + "\" Distance=\"" +
                                std::to_string(sarjat[eka].Distance) + "\" DistanceType=\"" + Matkatyyppi(eka) +
                                "\">");
  for (int i = 0; sarjalista[i] >= 1 && sarjalista[i] <= sarjoja; ++i) {
    const int s = sarjalista[i];
    // Skipped before a tag is opened, so the opening and closing tags stay paired.
    if (Hae_Jarjestyksessa(s, jasenet.data()) < 1) continue;
    const Sarja& sa = sarjat[s];
    if (!yhteinen)
      Lisaa_Xml_Rivi(&teksti, "<Event Name=\"" + Xml_Arvo(Kentan_Teksti(sa.Classname, 36)) + "\" Distance=\"" +
                                  std::to_string(sa.Distance) + "\" DistanceType=\"" + Matkatyyppi(s) + "\">");
    Lisaa_Xml_Rivi(&teksti, "<Heat Id=\"" + Xml_Arvo(Kentan_Teksti(sa.Class, sizeof sa.Class)) + "\" Name=\"" +
                                Xml_Arvo(Kentan_Teksti(sa.Classname, sizeof sa.Classname)) + "\" Nr=\"" +
                                std::to_string(sa.Seqno) + "\" ScheduledStarttime=\"" + Lahtoaika(s) + "\">");
    for (int j = 0; jasenet[j] >= 0; ++j) {
      const Kilpailija* k = Tietue(jasenet[j]);
      if (k == nullptr || Jatetaan_Pois(*k)) continue;
      std::string suku, etu;
      Jaa_Nimi(*k, &suku, &etu);
      std::string rivi = "<Competitor Bib=\"" + std::to_string(k->Bib) + "\" Lane=\"" + std::to_string(k->Lane) +
                         "\" Lastname=\"" + Xml_Arvo(suku) + "\"";
      // Attributes are found by name, so an empty one can be left out here, unlike a field of the
      // event file.
      if (!etu.empty()) rivi += " Firstname=\"" + Xml_Arvo(etu) + "\"";
      rivi += " Nation=\"" + Xml_Arvo(Kentan_Teksti(k->Nation, sizeof k->Nation)) + "\" />";
      Lisaa_Xml_Rivi(&teksti, rivi);
      ++rivit;
    }
    Lisaa_Xml_Rivi(&teksti, "</Heat>");
    if (!yhteinen) Lisaa_Xml_Rivi(&teksti, "</Event>");
  }
  if (yhteinen) Lisaa_Xml_Rivi(&teksti, "</Event>");
  Lisaa_Xml_Rivi(&teksti, "</Session>");
  Lisaa_Xml_Rivi(&teksti, "</Meet>");
  // Appending to a file that is missing or empty still needs the mark and the declaration.
  if (!Kirjoita_Tiedostoon(polku, tapa, teksti, "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>\r\n"))
    return LYNX_KIRJOITUSVIRHE;
  return rivit;
}
