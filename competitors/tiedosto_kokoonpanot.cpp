// Relay line-ups read from the clubs' text and CSV files.
#include "competitors/tiedosto_kokoonpanot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/salasanat.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

// Reads relay line-up changes row by row, stores each leg's runner in the race's records and lists
// what was done or skipped in two list boxes. The dialog collects the settings and the path and
// calls Lue_Kokoonpanomuutokset, which splits the file into lines and hands each to
// Kasittele_Rivi. That finds class, team and runners, settles each name against the licence
// register or with the operator, stores and sends the changes, and then checks the team against
// the register. One Lukija carries the settings, list boxes and register state through a reading.
// Changes are stored leg by leg, so stopping midway keeps the legs already done.
constexpr int KENTTIA_ENINTAAN = 40;
// Name matches of teams and clubs may end at a blank from this position on.
constexpr int AVAIMEN_VAHIMMAISPITUUS = 9;
// An overlong line is shown only by its start.
constexpr std::size_t PITKAN_RIVIN_ALKU = 100;

// Numbers Laheta sends to say which fields of a record changed. KENTAT_LOPPU ends that list, so no
// field number may equal it.
constexpr std::uint16_t KENTTA_FISKOODI = 12;
constexpr std::uint16_t KENTTA_SYNTYMAVUOSI = 14;
constexpr std::uint16_t KENTTA_SUKUPUOLI = 15;
constexpr std::uint16_t KENTTA_NIMI = 99;
constexpr std::uint16_t KENTTA_LISENSSI = 101;

// Loading, saving and the remembered path share this profile section; with another name the saved
// settings would no longer be found.
const char* const OSIO = "Viestikokoonpano";

// Without a register file only the first look-up of a reading tells the
// operator; the rest are as not found.
enum class Rekisteri { Auki, Puuttuu, Kerrottu };

// Settings and running state of one reading, passed by reference so that the register state and
// the list width carry over from row to row.
struct Lukija {
  Rekisteri rekisteri;
  unsigned char sarakkeet[KK_SARAKKEITA];
  // Columns per leg: the columns of leg n lie (n - 1) * ryhma to the right of those of leg 1.
  int ryhma;
  char erotin;
  // This and the next two texts are borrowed from the caller and must outlive the reading. Here
  // null means no long separator, while the other two are empty when not in use.
  const char* pitkaerotin;
  const char* pois;
  const char* ennallaan;
  bool tabsiivous;
  HWND dialogi;
  HWND kasitellyt;
  HWND ohitetut;
  // Widest scroll extent set so far in pixels; Leveys only lets it grow.
  int levein;
};

// A null list is allowed: the line is then dropped and the reading goes on.
void Lisaa(HWND lista, const std::string& rivi) {
  if (lista != nullptr) SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
}

// Reckons 6 pixels a character: a row of 80 gives 480. The length is capped at
// KOKOONPANORIVI_ENINTAAN, since longer rows are shown only by their start. Both lists get the
// same width.
void Leveys(Lukija& l, std::size_t merkkeja) {
  const int leveys = static_cast<int>(std::min<std::size_t>(merkkeja, KOKOONPANORIVI_ENINTAAN)) * 6;
  if (leveys <= l.levein) return;
  l.levein = leveys;
  for (HWND lista : {l.kasitellyt, l.ohitetut})
    if (lista != nullptr) SendMessage(lista, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(leveys), 0);
}

// Takes off the carriage return left by splitting at the line feed, and other control characters
// at the end. The unsigned cast keeps Latin-1 letters such as ä, negative as a signed char, from
// being cut as well.
std::string Ilman_Loppuohjausmerkkeja(std::string rivi) {
  while (!rivi.empty() && static_cast<unsigned char>(rivi.back()) < ' ') rivi.pop_back();
  return rivi;
}

// The field's size comes from its array type, so a field of a record can't be read with the wrong
// length; a plain pointer does not compile here.
template <std::size_t N>
std::string Teksti(const char (&kentta)[N]) {
  return Kentan_Teksti(kentta, static_cast<int>(N));
}

// A FIS code counts when it begins with a digit.
bool On_Luku(const char* teksti) {
  while (*teksti == ' ') ++teksti;
  return *teksti >= '0' && *teksti <= '9';
}

// The licence as text for the list rows; an empty result makes the caller leave the licence out of
// the old runner's part.
std::string Lisenssiteksti(const Kilpailija& k) {
  char teksti[2 * LISENSSIN_PITUUS + 1] = "";
  Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
  return teksti;
}

// The licence as a number, by way of the register's own record type. Callers take a result below 1
// as no licence.
std::uint32_t Lisenssinumero(const Kilpailija& k) {
  Lisenssitieto t{};
  return Kilpailija_Lisenssitiedoksi(&k, &t);
}

// The first relay class in use, not limited, whose code begins with the text.
int Etsi_Viestisarja(const char* alku) {
  const std::size_t n = std::strlen(alku);
  // Classes are numbered from 1. Their order decides between codes with the same beginning: "M"
  // gives whichever of M20 and M21 comes first.
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s)) continue;
    const Sarja& sarja = sarjat[s];
    if (Sarjan_Tyyppi(sarja) != SARJATYYPPI_VIESTIJOUKKUE || Sarja_Rajattu(sarja)) continue;
    // A text longer than the code can't match, so "M21A" does not find M21.
    const std::string koodi = Teksti(sarja.Class);
    if (n <= koodi.size() && std::strncmp(koodi.c_str(), alku, n) == 0) return s;
  }
  return -1;
}

// Gives null both for a column not in use and for one past the row's end, so optional columns need
// a single test.
const char* Kentta(char* const* kentat, int kenttia, int sarake) {
  if (sarake == KK_EI_SARAKETTA || sarake < 0 || sarake >= kenttia) return nullptr;
  return kentat[sarake];
}

// Moves a leg 1 column to the wanted leg: name column 4 with a shift of 4 (leg 3, two columns a
// leg) is 8. The mark for no column must pass unshifted, or it would turn into an ordinary column
// number.
int Siirretty(unsigned char sarake, int siirto) {
  return sarake == KK_EI_SARAKETTA ? KK_EI_SARAKETTA : sarake + siirto;
}

// Must be asked before each register look-up. With the register missing it answers true once,
// letting that look-up run and tell the operator, and false from then on.
bool Kysy_Rekisterista(Lukija& l) {
  if (l.rekisteri == Rekisteri::Kerrottu) return false;
  if (l.rekisteri == Rekisteri::Puuttuu) l.rekisteri = Rekisteri::Kerrottu;
  return true;
}

// How a leg's name was settled: with register data, by name alone, leg skipped, or the whole
// reading stopped. Only Rekisterista means that the Lisenssitieto holds the runner's data.
enum class Nimen_Ratkaisu { Rekisterista, Ilman_Rekisteria, Ohita, Lopeta };

// Searches the register for the runner of the leg and asks the operator when
// no match of the right club is found. The name to store goes to nimi.
Nimen_Ratkaisu Ratkaise_Nimi(Lukija& l, const Kilpailija& joukkue, const Kilpailija& juoksija, int osuus,
                             std::string& nimi, Lisenssitieto& tieto) {
  // The name is searched from place to place until a match has the right club. When matches run
  // out, the operator may have first and last name turned round, which starts the search again
  // once, or else choose between the stored name and the file's.
  HWND dialogi = l.dialogi;
  const std::string joukkueen_seura = Teksti(joukkue.Clubname);
  const std::string juoksijan_seura = Teksti(juoksija.Clubname);
  const std::string nykyinen = Teksti(juoksija.Name);
  // The file's name is kept apart because nimi is overwritten when the turned name is tried, and
  // is offered again later.
  const std::string tiedoston = nimi;
  bool kaannetty = false;
  long kohta = 0;
  for (;;) {
    // Emptied on each round so that nothing of a match rejected for its club remains.
    tieto = Lisenssitieto{};
    // The search goes on from the place the previous one returned, so a namesake in another club
    // is passed over instead of being found again. A register known to be missing counts as no
    // match.
    kohta = Kysy_Rekisterista(l) ? Etsi_Lisenssi_Nimella(nimi.c_str(), &tieto, kohta, 0, 1, 0) : -1;
    if (kohta >= 0) {
      // A register row without a club is accepted on the name alone. Otherwise its club must match
      // both the team's club and that of the runner now on the leg.
      if (tieto.Seura[0] == '\0' ||
          (Tasmaako_Avainteksti(tieto.Seura, joukkueen_seura.c_str(), AVAIMEN_VAHIMMAISPITUUS) &&
           Tasmaako_Avainteksti(tieto.Seura, juoksijan_seura.c_str(), AVAIMEN_VAHIMMAISPITUUS)))
        return Nimen_Ratkaisu::Rekisterista;
      continue;
    }
    char kysymys[200];
    std::snprintf(kysymys, sizeof kysymys, "Joukkue %d, osuus %d = %s\n%s<>%s", joukkue.Bib, osuus,
                  joukkueen_seura.c_str(), nimi.c_str(), nykyinen.c_str());
    int vastaus = MessageBox(dialogi, kysymys, "Nimeä ei löydy, hyväksytääkö uusi nimi?", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return Nimen_Ratkaisu::Lopeta;
    // Once the turned name has been searched too, this answer settles the leg: Yes takes the
    // turned name without register data, No skips. It also keeps the name from being turned back
    // and forth without end.
    if (kaannetty) return vastaus == IDYES ? Nimen_Ratkaisu::Ilman_Rekisteria : Nimen_Ratkaisu::Ohita;
    // One byte more than the 32 handed to the helpers, so the text always ends in a zero.
    char kaanteinen[33] = {};
    Kopioi_Teksti_Kenttaan(kaanteinen, nimi.c_str(), 32);
    Kaanna_Nimen_Jarjestys(kaanteinen, 32, 0);
    const std::string kaannos = Kentan_Teksti(kaanteinen, 32);
    vastaus = MessageBox(dialogi, kaannos.c_str(), "Yritänkö käännetyllä nimellä?", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return Nimen_Ratkaisu::Lopeta;
    if (vastaus == IDYES) {
      nimi = kaannos;
      kaannetty = true;
      // The failed search left -1 here; the turned name must be searched from the register's
      // start.
      kohta = 0;
      continue;
    }
    // The stored name stands on the left and the file's on the right; the next two questions refer
    // to them in that order.
    const std::string vertailu = nykyinen + "<>" + tiedoston;
    vastaus = MessageBox(dialogi, vertailu.c_str(), "Vasen nimi, ensin ilmoitettu nimi säilyy", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return Nimen_Ratkaisu::Lopeta;
    if (vastaus == IDYES) {
      nimi = nykyinen;
      return Nimen_Ratkaisu::Ilman_Rekisteria;
    }
    vastaus = MessageBox(dialogi, vertailu.c_str(), "Jälkimmäinen, nyt ilmoitettu nimi otetaan", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return Nimen_Ratkaisu::Lopeta;
    if (vastaus == IDYES) {
      nimi = tiedoston;
      return Nimen_Ratkaisu::Ilman_Rekisteria;
    }
    return Nimen_Ratkaisu::Ohita;
  }
}

// Tells the other machines which fields changed, when records are shared. An empty list sends
// nothing, and the end mark is added to a copy, so callers pass only the fields themselves.
void Laheta(int karsina, const std::vector<std::uint16_t>& kentat) {
  if (!tietueiden_jako || kentat.empty()) return;
  std::vector<std::uint16_t> lista = kentat;
  lista.push_back(KENTAT_LOPPU);
  const Kilpailija& k = *kilpailijat[karsina];
  Laheta_Kilpailija_Muutos(karsina, lista.data(), k.Bib, k.ClassID);
}

// The team's runners against the register: sex, birth year and a numeric FIS
// code come from it; differences are listed.
void Tarkista_Rekisterista(Lukija& l, int joukkue, int osuuksia) {
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    const int j = Hae_Osuuden_Juoksija(joukkue, osuus);
    // Tested before the index is used: a leg may have no runner, and j is then not a valid place
    // in the table.
    if (Kaytossa_Oleva_Kilpailija(j) == nullptr) continue;
    Kilpailija& k = *kilpailijat[j];
    const std::string nimi = Teksti(k.Name);
    const std::string seura = Teksti(k.Clubname);
    const std::uint32_t lisenssi = Lisenssinumero(k);
    char rivi[200];
    // Without a licence there is nothing to look up; the runner is listed for the operator and the
    // next leg follows.
    if (lisenssi < 1) {
      Lisaa(l.kasitellyt, "SportID puuttuu; " + nimi + "; " + seura);
      continue;
    }
    Lisenssitieto tieto{};
    if (!Kysy_Rekisterista(l) || Hae_Lisenssikannasta(lisenssi, &tieto) != 0) {
      std::snprintf(rivi, sizeof rivi, "Ei lise (%u) %s; %s", static_cast<unsigned>(lisenssi), nimi.c_str(),
                    seura.c_str());
      Lisaa(l.kasitellyt, rivi);
      continue;
    }
    // Collects the changed fields so that the record is marked and sent once per runner, and not
    // at all when it already agrees with the register.
    std::vector<std::uint16_t> muuttuneet;
    if (k.Gender != tieto.Sukupuoli) {
      k.Gender = tieto.Sukupuoli;
      muuttuneet.push_back(KENTTA_SUKUPUOLI);
    }
    const auto vuosi = static_cast<std::uint16_t>(tieto.Syntymavuosi);
    if (k.Yearofbirth != vuosi) {
      k.Yearofbirth = vuosi;
      muuttuneet.push_back(KENTTA_SYNTYMAVUOSI);
    }
    const std::string fis = Teksti(k.Fiscode);
    // Compared as numbers, so leading zeros or blanks make no difference: "0123" equals "123". A
    // register code not beginning with a digit never replaces the stored one.
    if (On_Luku(tieto.Fiskoodi) && std::atol(tieto.Fiskoodi) != std::atol(fis.c_str())) {
      // Written before the copy below, while the old code is still in the record.
      std::snprintf(rivi, sizeof rivi, "%10u;  %s  %ld %s %ld", static_cast<unsigned>(lisenssi), nimi.c_str(),
                    std::atol(fis.c_str()), "; ero  ", std::atol(tieto.Fiskoodi));
      Lisaa(l.kasitellyt, rivi);
      Kopioi_Teksti_Kenttaan(k.Fiscode, tieto.Fiskoodi, sizeof k.Fiscode);
      muuttuneet.push_back(KENTTA_FISKOODI);
    } else {
      // Name and club differences are only listed, never corrected here, and only when the FIS
      // code was left alone. Taking the longer length makes the comparison cover both names whole:
      // "Matti" differs from "Mattila".
      const std::size_t n = std::max(nimi.size(), std::strlen(tieto.Nimi));
      if (std::strncmp(nimi.c_str(), tieto.Nimi, n) != 0) {
        std::snprintf(rivi, sizeof rivi, "%10u;  %s %s %s", static_cast<unsigned>(lisenssi), nimi.c_str(), "; ero  ",
                      tieto.Nimi);
        Lisaa(l.kasitellyt, rivi);
      }
      if (seura != tieto.Seura) {
        std::snprintf(rivi, sizeof rivi, "%10u;  %s %s %s", static_cast<unsigned>(lisenssi), seura.c_str(),
                      "; ero  ", tieto.Seura);
        Lisaa(l.kasitellyt, rivi);
      }
    }
    if (!muuttuneet.empty()) {
      Merkitse_Kilpailija_Muutetuksi(j);
      Laheta(j, muuttuneet);
    }
  }
}

// Lopeta ends the whole reading, when the operator cancels; a row that is merely skipped gives
// Jatka.
enum class Rivin_Tulos { Jatka, Lopeta };

// Checks run from the row's form to class, number and team name, each failure listing the row with
// its reason. Nothing is stored before all of them have passed.
Rivin_Tulos Kasittele_Rivi(Lukija& l, const std::string& luettu) {
  const std::string naytetty = Ilman_Loppuohjausmerkkeja(luettu);
  Leveys(l, naytetty.size());
  // Shows the row as read, not the cleaned buffer, so the operator can find it in the file.
  const auto ohita = [&](const char* syy) { Lisaa(l.ohitetut, naytetty + syy); };
  // The line end does not count against the length.
  if (naytetty.size() > KOKOONPANORIVI_ENINTAAN) {
    Lisaa(l.ohitetut, naytetty.substr(0, PITKAN_RIVIN_ALKU) + "... Rivi yli 500 merkkiä");
    return Rivin_Tulos::Jatka;
  }
  char puskuri[KOKOONPANORIVI_ENINTAAN + 1] = {};
  std::size_t pituus = 0;
  for (char c : luettu) {
    // Past the 500 only the line's end remains, and the buffer ends there.
    if (pituus == KOKOONPANORIVI_ENINTAAN) break;
    // Tabs go here too, before the row is split, so a tab can't serve as the separator when this
    // cleaning is on.
    if (l.tabsiivous && static_cast<unsigned char>(c) < ' ') continue;
    puskuri[pituus++] = c;
  }
  puskuri[pituus] = '\0';
  char* kentat[KENTTIA_ENINTAAN] = {};
  const int kenttia = Pilko_Kentiksi(puskuri, l.pitkaerotin, l.erotin, static_cast<int>(pituus), kentat,
                                     KENTTIA_ENINTAAN);
  if (kenttia < 2) {
    ohita(" alle 2 saraketta");
    return Rivin_Tulos::Jatka;
  }
  const unsigned char* s = l.sarakkeet;
  const char* sarjakentta = Kentta(kentat, kenttia, s[KK_SARJA]);
  if (sarjakentta == nullptr) {
    ohita(" Ei sarjatunnusta");
    return Rivin_Tulos::Jatka;
  }
  const int sarja = Etsi_Viestisarja(sarjakentta);
  if (sarja < 0) {
    ohita(" Ei viestisarja");
    return Rivin_Tulos::Jatka;
  }
  const Sarja& luokka = sarjat[sarja];
  // In a pair sprint the file gives each member once though they ski several legs, so members are
  // counted there and legs elsewhere.
  const int osuuksia =
      luokka.Sporttype_Discipline == ALALAJI_PARISPRINTTI ? Parisprintin_Jasenia(luokka) : luokka.Legs;
  const char* numerokentta = Kentta(kentat, kenttia, s[KK_NUMERO]);
  if (numerokentta == nullptr) {
    ohita(" Ei annettu numeroa tai nimeä");
    return Rivin_Tulos::Jatka;
  }
  const int numero = std::atoi(numerokentta);
  // Text without a leading number gives 0 from atoi and is turned away like an unknown number.
  const int joukkue = numero > 0 ? Etsi_Kilpailija_Sarjasta_Numerolla(sarja, numero, 0) : -1;
  if (joukkue < 0) {
    ohita(" Numeroa ei löydy sarjasta");
    return Rivin_Tulos::Jatka;
  }
  const Kilpailija& tiimi = *kilpailijat[joukkue];
  std::string joukkueen_nimi = Teksti(tiimi.Name);
  if (s[KK_JOUKKUE] != KK_EI_SARAKETTA) {
    // By default number and name share a column: from "12 Team", atoi took 12 and the loop below
    // skips everything under 'A', leaving "Team". The unsigned cast stops the skipping at letters
    // such as Ä.
    const char* nimikentta = Kentta(kentat, kenttia, s[KK_JOUKKUE]);
    if (nimikentta == nullptr) {
      ohita(" Ei annettu numeroa tai nimeä");
      return Rivin_Tulos::Jatka;
    }
    while (*nimikentta != '\0' && static_cast<unsigned char>(*nimikentta) < 'A') ++nimikentta;
    // The name guards against a mistyped number: it must match the team's name or its club, or the
    // row is skipped.
    if (!Tasmaako_Avainteksti(nimikentta, joukkueen_nimi.c_str(), AVAIMEN_VAHIMMAISPITUUS) &&
        !Tasmaako_Avainteksti(nimikentta, Teksti(tiimi.Clubname).c_str(), AVAIMEN_VAHIMMAISPITUUS)) {
      ohita(" Nimi ja numero ei täsmää");
      return Rivin_Tulos::Jatka;
    }
    joukkueen_nimi = nimikentta;
  }
  char alku[120];
  std::snprintf(alku, sizeof alku, "%s: %d  %s", Teksti(luokka.Class).c_str(), numero, joukkueen_nimi.c_str());
  std::string rivi = alku;

  if (const char* merkki = Kentta(kentat, kenttia, s[KK_MUUTOS])) {
    // An empty phrase must be tested for first: strstr finds an empty text in any field, and every
    // team would be marked absent. When both phrases occur, absence wins.
    const bool pois = l.pois[0] != '\0' && std::strstr(merkki, l.pois) != nullptr;
    const bool ennallaan = !pois && l.ennallaan[0] != '\0' && std::strstr(merkki, l.ennallaan) != nullptr;
    if (pois || ennallaan) {
      // Covers every leg of the class, also in a pair sprint, where osuuksia would be the number
      // of members.
      if (pois) Aseta_Osuuksien_DNS(joukkue, luokka.Legs, 1);
      Lisaa(l.kasitellyt, rivi + "  " + merkki + "  " + (pois ? "Merkattu poisjääneeksi" : "Ei muutoksia"));
      return Rivin_Tulos::Jatka;
    }
  }

  // With one or two columns a leg there is no room for a FIS code, so its column is ignored even
  // if a letter is given.
  const unsigned char fis_sarake = l.ryhma > 2 ? s[KK_FISKOODI] : KK_EI_SARAKETTA;
  int c = 0;
  for (unsigned char sarake : {s[KK_NIMI], s[KK_LISENSSI], fis_sarake})
    if (sarake != KK_EI_SARAKETTA) c = std::max<int>(c, sarake);
  // Here c is the rightmost leg 1 column, counted from 0. Three legs of two columns with name 4
  // and licence 5 need 2 * 2 + 5 = 9 fields, which reaches the last name in column 8; the last
  // licence, column 9, may be missing.
  const bool riittaa = kenttia >= std::max(0, osuuksia - 1) * l.ryhma + c;
  Lisaa(l.kasitellyt, rivi + "  " + (riittaa ? "muutoksia seuraavasti:" : "Ei riittävästi osuustietoja"));
  if (!riittaa) return Rivin_Tulos::Jatka;

  // A team that now reports runners is starting after all, so an earlier mark of absence is taken
  // off all its legs.
  if (tiimi.Flags & TILA_DNS) Aseta_Osuuksien_DNS(joukkue, luokka.Legs, 0);
  if (osuuksia < 1) return Rivin_Tulos::Jatka;

  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    const int siirto = (osuus - 1) * l.ryhma;
    const int nimisarake = Siirretty(s[KK_NIMI], siirto);
    char osuusrivi[200];
    std::snprintf(osuusrivi, sizeof osuusrivi, " Os %d:  ", osuus);
    // Later legs lie still further right, so the loop ends here. An empty field within the row,
    // below, skips only its own leg.
    if (nimisarake == KK_EI_SARAKETTA || nimisarake >= kenttia) {
      Lisaa(l.kasitellyt, std::string(osuusrivi) + "  Ei annettua muutostietoa");
      break;
    }
    // A field of blanks is as empty: searched by it, the register would
    // give its first athlete.
    if (kentat[nimisarake] == nullptr || kentat[nimisarake][std::strspn(kentat[nimisarake], " ")] == '\0') {
      Lisaa(l.kasitellyt, std::string(osuusrivi) + "  Ei annettua muutostietoa");
      continue;
    }
    const int j = Hae_Osuuden_Juoksija(joukkue, osuus);
    if (Kaytossa_Oleva_Kilpailija(j) == nullptr) {
      Lisaa(l.kasitellyt, std::string(osuusrivi) + "  Kisatiedoston osuuspuute");
      break;
    }
    Kilpailija& k = *kilpailijat[j];
    // The name is put into the form used for searching: left-aligned, middle names dropped,
    // initials capital. It is also the form stored if the register gives no match.
    char nimikentta[32];
    Kopioi_Teksti_Kenttaan(nimikentta, kentat[nimisarake], sizeof nimikentta);
    Tasaa_Kentta_Vasemmalle(nimikentta, sizeof nimikentta);
    Poista_Keskinimet(nimikentta, sizeof nimikentta);
    Isot_Alkukirjaimet(nimikentta, sizeof nimikentta);
    std::string nimi = Kentan_Teksti(nimikentta, sizeof nimikentta);

    Lisenssitieto tieto{};
    const Nimen_Ratkaisu ratkaisu = Ratkaise_Nimi(l, tiimi, k, osuus, nimi, tieto);
    // Leaves at once, without the register check at the end; legs stored before the cancel stay
    // changed.
    if (ratkaisu == Nimen_Ratkaisu::Lopeta) return Rivin_Tulos::Lopeta;
    if (ratkaisu == Nimen_Ratkaisu::Ohita) {
      ohita(" Joukkue ja urheilija eri seuraa");
      // The remaining legs are left as they were, but those already stored still get the register
      // check after the loop.
      break;
    }

    // The old values are taken before the record is overwritten, for the "old <- new" line in the
    // list.
    const std::string vanha_nimi = Teksti(k.Name);
    const std::string vanha_lisenssi = Lisenssiteksti(k);
    const std::string vanha_fis = Teksti(k.Fiscode);
    std::vector<std::uint16_t> kentat_muuttuivat;
    if (ratkaisu == Nimen_Ratkaisu::Rekisterista) {
      char luku[16];
      std::snprintf(luku, sizeof luku, "%u", static_cast<unsigned>(tieto.Lisenssi));
      // Must be read before the licence is cleared, as it decides below whether the runner
      // changed.
      const std::uint32_t vanha_numero = Lisenssinumero(k);
      std::memset(k.Lisence, 0, sizeof k.Lisence);
      Pakkaa_Lisenssi(k.Lisence, luku, static_cast<int>(std::strlen(luku)));
      // A different licence means another person, so the previous runner's FIS code must not stay.
      // With the same licence the stored code survives if the register has no numeric one.
      if (tieto.Lisenssi != vanha_numero) Kopioi_Teksti_Kenttaan(k.Fiscode, "", sizeof k.Fiscode);
      if (On_Luku(tieto.Fiskoodi)) Kopioi_Teksti_Kenttaan(k.Fiscode, tieto.Fiskoodi, sizeof k.Fiscode);
      // Sex is not set here; Tarkista_Rekisterista fills it in after the loop by the licence just
      // stored.
      k.Yearofbirth = static_cast<std::uint16_t>(tieto.Syntymavuosi);
      Kopioi_Teksti_Kenttaan(k.Name, tieto.Nimi, sizeof k.Name);
      kentat_muuttuivat = {KENTTA_LISENSSI, KENTTA_FISKOODI, KENTTA_SYNTYMAVUOSI, KENTTA_NIMI};
    } else {
      // The old licence goes either way: the peers are told of the cleared one too.
      std::memset(k.Lisence, 0, sizeof k.Lisence);
      kentat_muuttuivat.push_back(KENTTA_LISENSSI);
      // Blanks around a number ("; 4711") would be packed as text and lose it.
      if (const char* lisenssi = Kentta(kentat, kenttia, Siirretty(s[KK_LISENSSI], siirto))) {
        lisenssi += std::strspn(lisenssi, " ");
        std::size_t n = std::strlen(lisenssi);
        while (n > 0 && lisenssi[n - 1] == ' ') --n;
        Pakkaa_Lisenssi(k.Lisence, lisenssi, static_cast<int>(n));
      }
      // Without a FIS field for this leg the stored code stays and is not reported as changed.
      if (const char* fis = Kentta(kentat, kenttia, Siirretty(fis_sarake, siirto))) {
        Kopioi_Teksti_Kenttaan(k.Fiscode, fis + std::strspn(fis, " "), sizeof k.Fiscode);
        kentat_muuttuivat.push_back(KENTTA_FISKOODI);
      }
      Kopioi_Teksti_Kenttaan(k.Name, nimi.c_str(), sizeof k.Name);
      kentat_muuttuivat.push_back(KENTTA_NIMI);
    }
    Laheta(j, kentat_muuttuivat);
    // A pair sprint member skis several legs, so the new data is repeated on the member's other
    // legs too.
    if (luokka.Sporttype_Discipline == ALALAJI_PARISPRINTTI && osuuksia > 0)
      Toista_Jasenet_Osuuksille(luokka.Legs, joukkue, osuuksia, tietueiden_jako ? 1 : 0);
    Merkitse_Kilpailija_Muutetuksi(j);

    std::string osa = osuusrivi + vanha_nimi;
    if (!vanha_lisenssi.empty()) osa += "; " + vanha_lisenssi;
    if (On_Luku(vanha_fis.c_str())) osa += "; " + vanha_fis;
    osa += " <- " + Teksti(k.Name) + "; " + Lisenssiteksti(k);
    const std::string uusi_fis = Teksti(k.Fiscode);
    if (On_Luku(uusi_fis.c_str())) osa += "; " + uusi_fis;
    osa += std::string("; ") + (ratkaisu == Nimen_Ratkaisu::Rekisterista ? "Lisenssi löytyi" : "Tarkista lisenssi") + " ";
    Lisaa(l.kasitellyt, osa);
  }
  // Every leg: the copies on the repeated legs of a pair sprint carry no sex.
  Tarkista_Rekisterista(l, joukkue, luokka.Legs);
  return Rivin_Tulos::Jatka;
}

}  // namespace

// Returns -1 without a class column, -2 without a number column, -3 when the file can't be read or
// is empty, and 0 when it holds no more than the heading rows. Otherwise it gives the lines read,
// headings and skipped rows included.
int Lue_Kokoonpanomuutokset(const char* polku, const unsigned char* sarakkeet, int ryhma, HWND dialogi,
                            HWND kasitellyt, HWND ohitetut, char erotin, const char* pitkaerotin, const char* pois,
                            const char* ennallaan, int otsikkoriveja, int, int tabsiivous) {
  if (sarakkeet[KK_SARJA] == KK_EI_SARAKETTA) return -1;
  if (sarakkeet[KK_NUMERO] == KK_EI_SARAKETTA) return -2;
  const char* nimi = polku != nullptr ? polku : "";
  // A file that cannot be opened is told once, here, not also by the
  // encoding test.
  std::error_code virhe;
  // The form taking an error code does not throw on a bad path, and a folder is turned away as not
  // being a regular file.
  const bool tiedostona =
      std::filesystem::is_regular_file(nimi, virhe) && std::ifstream(nimi, std::ios::binary).is_open();
  const int koodaus = tiedostona ? Tunnista_Tiedoston_Koodaus(nimi) : -1;
  std::string sisalto;
  if (koodaus >= 0) {
    std::ifstream tiedosto(nimi, std::ios::binary);
    std::ostringstream luettu;
    luettu << tiedosto.rdbuf();
    if (!tiedosto.bad()) sisalto = luettu.str();
    // A failed read leaves no half file to work on: the text is emptied and reported like a wrong
    // path.
    if (!tiedosto) sisalto.clear();
  }
  if (koodaus < 0 || sisalto.empty()) {
    MessageBox(dialogi, nimi, "Tiedostonimi/polku väärin", MB_OK);
    return -3;
  }
  Lukija l{};
  std::copy_n(sarakkeet, static_cast<int>(KK_SARAKKEITA), l.sarakkeet);
  l.ryhma = ryhma;
  l.erotin = erotin;
  // An empty long separator becomes null, while the two phrases below turn from null to empty, so
  // later code can test their first character directly.
  l.pitkaerotin = pitkaerotin != nullptr && pitkaerotin[0] != '\0' ? pitkaerotin : nullptr;
  l.pois = pois != nullptr ? pois : "";
  l.ennallaan = ennallaan != nullptr ? ennallaan : "";
  l.tabsiivous = tabsiivous != 0;
  l.dialogi = dialogi;
  char lohko[LISENSSILOHKO];
  // This trial read settles at the start whether there is a register; -1 is taken as missing.
  l.rekisteri = Lue_Lisenssilohko(lohko, -1) == -1 ? Rekisteri::Puuttuu : Rekisteri::Auki;
  l.kasitellyt = kasitellyt;
  l.ohitetut = ohitetut;
  // Starts from the list's present width, so rows from an earlier reading can still be scrolled to
  // their end.
  l.levein = kasitellyt != nullptr ? static_cast<int>(SendMessage(kasitellyt, LB_GETHORIZONTALEXTENT, 0, 0)) : 0;

  // Code 2 skips three bytes, the length of a UTF-8 byte order mark, which would otherwise stick
  // to the first field.
  std::size_t kohta = koodaus == 2 ? 3 : 0;
  int riveja = 0;
  while (kohta < sisalto.size()) {
    std::size_t loppu = sisalto.find('\n', kohta);
    // The last line may lack a line feed. When there is one, the loop ends there and no empty
    // extra line is counted.
    if (loppu == std::string::npos) loppu = sisalto.size();
    std::string rivi = sisalto.substr(kohta, loppu - kohta);
    kohta = loppu + 1;
    ++riveja;
    if (riveja <= otsikkoriveja) continue;
    // Converting after the split is possible because a line feed byte never occurs inside a UTF-8
    // character. A negative length from the conversion gives an empty row.
    if (koodaus > 0 && !rivi.empty()) {
      std::vector<char> puskuri(rivi.begin(), rivi.end());
      puskuri.push_back('\0');
      const int n = Muunna_Utf8_Latin1(puskuri.data(), static_cast<int>(rivi.size()));
      rivi.assign(puskuri.data(), static_cast<std::size_t>(std::max(n, 0)));
    }
    // The row at which the operator stopped is already in the count.
    if (Kasittele_Rivi(l, rivi) == Rivin_Tulos::Lopeta) break;
  }
  if (riveja <= otsikkoriveja) return 0;
  return riveja;
}

// ---- The dialog -----------------------------------------------------------------------

namespace {

// Ties a text control to its profile key and the value used when the key is absent.
struct Kirjainkentta {
  int id;
  const char* avain;
  const char* oletus;
};
// Loading and saving both walk this table, so a new text setting needs only a row here, provided
// its control number suits the ranges tested in Tallenna.
const Kirjainkentta KIRJAINKENTAT[] = {
    {TK_SARJA, "Sarja", "C"},   {TK_NUMERO, "Jnro", "D"},    {TK_JOUKKUE, "Jnimi", "D"},
    {TK_MUUTOS, "Ilmo", "E"},   {TK_NIMI, "Nimi", "E"},      {TK_LISENSSI, "Sportid", "F"},
    {TK_FISKOODI, "FISkoodi", "G"}, {TK_LKM, "sarakkeita", "2"}, {TK_EROTIN, "erotin", ";"},
    {TK_PITKAEROTIN, "pitkaerotin", "== "}, {TK_POIS, "pois", "Ei osallistu"},
    {TK_ENNALLAAN, "ennallaan", "Ei muutoksia"}, {TK_OTSIKKO, "otsikko", "0"},
};

// Only the first character counts, so "Yes", "K" and "1" are all on; an empty value is off.
bool Kylla(const char* arvo) {
  const char c = arvo[0];
  return c == '1' || c == 'K' || c == 'k' || c == 'Y' || c == 'y';
}

// The profile drops a default's end blanks; the default separator "== "
// needs its own, so an absent key is told by a byte nobody types.
std::string Asetus(const char* avain, const char* oletus) {
  static constexpr char PUUTTUU[] = "\x7f";
  char arvo[MAX_PATH + 1] = "";
  GetPrivateProfileString(OSIO, avain, PUUTTUU, arvo, sizeof arvo, ini_polku);
  return std::strcmp(arvo, PUUTTUU) == 0 ? oletus : arvo;
}

void Lataa(HWND d) {
  for (const Kirjainkentta& k : KIRJAINKENTAT) SetDlgItemText(d, k.id, Asetus(k.avain, k.oletus).c_str());
  CheckDlgButton(d, TK_UTF8, Kylla(Asetus("utf8", "N").c_str()) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, TK_TABSIIVOUS, Kylla(Asetus("tabsiivous", "N").c_str()) ? BST_CHECKED : BST_UNCHECKED);
  std::string polku = Asetus("viimeinen", "");
  // A remembered path under five characters counts as none; the field then shows a pattern in the
  // Excel folder.
  if (polku.size() < 5) polku = Kansio_Asetuksesta("Excel") + "*.txt";
  SetDlgItemText(d, TK_TIEDOSTO, polku.c_str());
}

void Tallenna(HWND d) {
  for (const Kirjainkentta& k : KIRJAINKENTAT) {
    std::string arvo = Ruudun_Teksti(d, k.id);
    // The heading count must be tested before the range below. Through atoi, text that is no
    // number is saved as 0.
    if (k.id == TK_OTSIKKO) {
      arvo = std::to_string(std::atoi(arvo.c_str()));
    } else if (k.id <= TK_LKM) {
      // Controls numbered up to TK_LKM, the column letters and the group size, are saved as one
      // character.
      arvo = arvo.substr(0, 1);
    } else if (!arvo.empty() && (arvo.front() == ' ' || arvo.back() == ' ')) {
      // Quoted, the blanks at its ends come back when read.
      arvo = '"' + arvo + '"';
    }
    WritePrivateProfileString(OSIO, k.avain, arvo.c_str(), ini_polku);
  }
  WritePrivateProfileString(OSIO, "utf8", IsDlgButtonChecked(d, TK_UTF8) == BST_CHECKED ? "Y" : "N", ini_polku);
  WritePrivateProfileString(OSIO, "tabsiivous", IsDlgButtonChecked(d, TK_TABSIIVOUS) == BST_CHECKED ? "Y" : "N",
                            ini_polku);
  WritePrivateProfileString(OSIO, "viimeinen", Ruudun_Teksti(d, TK_TIEDOSTO).c_str(), ini_polku);
}

// Turns a column number counted from 1 into an index from 0: 3 becomes 2. Zero or less, as from an
// unused field, gives the mark for no column.
unsigned char Sarake(HWND d, int id) {
  const int sarake = Sarakkeen_Numero(Ruudun_Teksti(d, id).c_str());
  return sarake > 0 ? static_cast<unsigned char>(sarake - 1) : KK_EI_SARAKETTA;
}

// Characters hard to type are given in hex: "x09" is a tab. An empty field or a blank means a
// semicolon, and an x without two hex digits stands for itself.
char Erotin(const std::string& teksti) {
  if (teksti.empty() || teksti[0] == ' ') return ';';
  if (teksti.size() >= 3 && teksti[0] == 'x' && On_Heksaa(teksti.c_str() + 1, 2)) {
    unsigned char tavu = 0;
    Heksat_Tavuiksi(teksti.c_str() + 1, &tavu, 2);
    return static_cast<char>(tavu);
  }
  return teksti[0];
}

void Lue_Tiedosto(HWND d) {
  unsigned char sarakkeet[KK_SARAKKEITA];
  sarakkeet[KK_SARJA] = Sarake(d, TK_SARJA);
  sarakkeet[KK_NUMERO] = Sarake(d, TK_NUMERO);
  sarakkeet[KK_JOUKKUE] = Sarake(d, TK_JOUKKUE);
  sarakkeet[KK_NIMI] = Sarake(d, TK_NIMI);
  sarakkeet[KK_LISENSSI] = Sarake(d, TK_LISENSSI);
  sarakkeet[KK_FISKOODI] = Sarake(d, TK_FISKOODI);
  sarakkeet[KK_MUUTOS] = Sarake(d, TK_MUUTOS);
  const std::string lkm = Ruudun_Teksti(d, TK_LKM);
  // Only the first digit is read, so 0 to 9 columns a leg; anything else means 2.
  const int ryhma = !lkm.empty() && lkm[0] >= '0' && lkm[0] <= '9' ? lkm[0] - '0' : 2;
  const char erotin = Erotin(Ruudun_Teksti(d, TK_EROTIN));
  // These texts stay in local variables because the reading keeps pointers to them until it
  // returns.
  const std::string pitka = Ruudun_Teksti(d, TK_PITKAEROTIN).substr(0, 15);
  const std::string pois = Ruudun_Teksti(d, TK_POIS);
  const std::string ennallaan = Ruudun_Teksti(d, TK_ENNALLAAN);
  const int otsikko = std::atoi(Ruudun_Teksti(d, TK_OTSIKKO).c_str());
  char polku[MAX_PATH + 1] = "";
  GetDlgItemText(d, TK_TIEDOSTO, polku, sizeof polku);
  // The path in the field is the dialog's starting point. If no file is chosen, nothing is read or
  // saved.
  if (Kysy_Avattava_Tiedosto(d, "txt", "Mistä txt haetaan", polku, "txt-files\0*.txt\0\0") != 0) return;
  SetDlgItemText(d, TK_TIEDOSTO, polku);
  // Saved before the reading, so the choice is remembered even if the file turns out unreadable.
  WritePrivateProfileString(OSIO, "viimeinen", polku, ini_polku);
  const int tulos = Lue_Kokoonpanomuutokset(
      polku, sarakkeet, ryhma, d, GetDlgItem(d, TK_KASITELLYT), GetDlgItem(d, TK_OHITETUT), erotin, pitka.c_str(),
      pois.c_str(), ennallaan.c_str(), otsikko, IsDlgButtonChecked(d, TK_UTF8) == BST_CHECKED,
      IsDlgButtonChecked(d, TK_TABSIIVOUS) == BST_CHECKED);
  char viesti[64];
  std::snprintf(viesti, sizeof viesti, "Urheilijadataa %d riviä", tulos);
  MessageBox(d, viesti, "Tilanne", MB_OK);
}

// Saves either list as the operator sees it, one row a line in UTF-8; the list box itself is the
// only source.
void Kirjoita_Lista(HWND d, int lista) {
  char kansio_www[MAX_PATH + 1] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, kansio_www, sizeof kansio_www, ini_polku);
  char polku[MAX_PATH + 1] = "";
  if (Kysy_Tallennustiedosto(d, kansio_www, "txt", "Minne txt tehdään", polku, "txt-files(*.txt)\0*.txt\0\0") != 0)
    return;
  int tiedosto = Luo_Tulostiedosto(polku);
  if (tiedosto == EI_TULOSTIEDOSTOA) {
    MessageBox(d, polku, "Tiedostonimi/polku väärin", MB_OK);
    return;
  }
  const int n = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const int pituus = static_cast<int>(SendDlgItemMessage(d, lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    // A negative length is the list box's error answer; such a row is left out.
    if (pituus < 0) continue;
    // Twice the row with its line end, plus one: 10 characters give 25 bytes, enough even if every
    // Latin-1 character takes two bytes in UTF-8.
    std::vector<char> rivi(2 * (static_cast<std::size_t>(pituus) + 2) + 1, '\0');
    SendDlgItemMessage(d, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
    const std::size_t p = std::strlen(rivi.data());
    // The line end overwrites the terminator; the buffer was filled with zeros, so the text still
    // ends in one.
    rivi[p] = '\r';
    rivi[p + 1] = '\n';
    Kirjoita_Tiedostoon_Utf8(tiedosto, rivi.data(), static_cast<int>(p + 2));
  }
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  // Asked only after closing, so that an error in any write or in the close itself is reported
  // once.
  if (Tulostiedoston_Virhe() != 0) MessageBox(d, polku, "Tiedostonimi/polku väärin", MB_OK);
}

}  // namespace

// Settings are loaded when the dialog opens and saved on every way out, Cancel and the close box
// included, so leaving never discards edits. The result is IDOK in each case.
INT_PTR DlgTiedostoKokoonpanot(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Lataa(dialogi);
      static const int SARKAIMET[] = {40, 150, 250};
      SendDlgItemMessage(dialogi, TK_KASITELLYT, LB_SETTABSTOPS, std::size(SARKAIMET),
                         reinterpret_cast<LPARAM>(SARKAIMET));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case TK_LUE:
          Lue_Tiedosto(dialogi);
          return TRUE;
        case TK_KOPIOI:
          Kirjoita_Lista(dialogi, TK_KASITELLYT);
          return TRUE;
        case TK_OHITETUT_TIEDOSTOON:
          Kirjoita_Lista(dialogi, TK_OHITETUT);
          return TRUE;
        case TK_PALUU:
        case IDOK:
        case IDCANCEL:
          Tallenna(dialogi);
          EndDialog(dialogi, IDOK);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      Tallenna(dialogi);
      EndDialog(dialogi, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

// Modal: returns only once the operator has closed the dialog, with line-up changes already in the
// race's records.
void Avaa_Tiedosto_Kokoonpanot(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "TIEDOSTO_KOKOONPANOT", omistaja, DlgTiedostoKokoonpanot, 0);
}
