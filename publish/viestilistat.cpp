/*
 * Prints one relay class and builds the text of single leg rows. The class list is reduced to the
 * teams' own records and then walked several times: teams with a final result, teams outside the
 * competition, teams still waiting, and the status groups. The counters filled before the first
 * row decide which of the later groups get a heading. Row printing reports whether comments were
 * left over, and these are written after the last group. The leg row builder stands apart: it
 * joins TAB-separated cells from one record and cuts them to the caller's buffer.
 */
#include "publish/viestilistat.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "publish/html_rivit.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/sarjan_tulosteet.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "splits/sijamuisti.h"
#include "splits/valiaikapisteet.h"

namespace {

// The line model of team-sprint classes.
constexpr std::uint8_t PARISPRINTIN_RIVIMALLI = 23;

// A group heading "%s %3d" of the label, after an empty line.
void Ryhman_Otsikko(const char* muoto, const char* avain, const char* oletus, int maara) {
  Tulosta_Tyhja_Rivi(TULOSTIN);
  const std::string otsikko = Lue_Otsikko(avain, oletus);
  char rivi[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(rivi, sizeof rivi, muoto, otsikko.c_str(), maara);
  Tulosta_Listarivi(TULOSTIN, rivi, std::clamp(n, 0, LISTARIVIN_LEVEYS));
}

// The TAB goes in front of the text, so the first cell of a row must be put in without this
// helper.
void Lisaa_Aika(std::string& rivi, std::int32_t aika, char tarkkuus) {
  rivi += '\t';
  rivi += Aika_Tekstiksi(aika, tarkkuus);
}

}  // namespace

int Tulosta_Viestisarjan_Tulokset(int sarja, const std::int16_t* lista) {
  if (lista == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  // The label buffer is shared: the heading takes a copy.
  const std::string otsikko = Lue_Otsikko("VIESTI", "Viesti");
  // The class's discipline decides here, so a team-sprint class gets its own line model whatever
  // model the list was started with.
  const bool parisprintti = s.Sporttype_Discipline == ALALAJI_PARISPRINTTI;
  const auto laji =
      static_cast<std::uint8_t>(parisprintti ? PARISPRINTIN_RIVIMALLI : tulostuksen_rivimalli);
  const auto osuudet = static_cast<std::int16_t>(s.Legs);
  // A team sprint shows the member count packed in the class's flag bits, while osuudet still
  // holds all its legs; both numbers go to the row printer.
  const auto naytetyt = static_cast<std::int16_t>(
      parisprintti ? (s.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >> SARJA_B_PARISPRINTIN_JASENIA_SIIRTO : s.Legs);
  const auto lisarivi = static_cast<std::uint8_t>(tulostuksen_historia);
  // The leg rows ask standings at the same changeovers: sorted once for the list.
  Sijamuisti sijat;

  char rivi[LISTARIVIN_LEVEYS + 1];
  if (Tulosta_Sarjan_Otsikko(TULOSTIN, rivi, laji, static_cast<std::int16_t>(sarja), otsikko.c_str(), naytetyt + 4,
                             1))
    return -1;

  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  Laske_Sarjan_Tilastot(sarja, 0, laskurit);
  // The teams' own records; a leg's record in the team class is no team.
  std::vector<std::int16_t> joukkueet;
  // The walk stops at the first negative entry, so a list without that end mark would be read past
  // its end.
  for (const std::int16_t* p = lista; *p >= 0; ++p) {
    const Kilpailija* k = Kilpailija_Paikassa(*p);
    if (k != nullptr && k->Legno == 0) joukkueet.push_back(*p);
  }
  const int jasenia = static_cast<int>(joukkueet.size());
  // The end mark is put back for the callees that get the list. It must come before data() is
  // taken, since growing the vector may move its storage; jasenia was read earlier and leaves the
  // mark out.
  joukkueet.push_back(-1);
  lista = joukkueet.data();

  bool kommentteja = false;
  auto tulosta = [&](int i) {
    if (Tulosta_Tulos_Ja_Lisarivi(static_cast<std::int16_t>(sarja), lista[i], laji, lisarivi, osuudet, naytetyt) > 0)
      kommentteja = true;
  };
  for (int i = 0; i < jasenia; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    // Teams skipped here belong to the groups further down, which choose them by flag or status.
    if (k == nullptr || (k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) || Odottaa_Tulosta(lista[i])) continue;
    tulosta(i);
  }

  const int ulkopuolisia = laskurit[TILASTO_ULKOPUOLINEN].maara;
  if (ulkopuolisia > 0) {
    Ryhman_Otsikko(" %s %3d", "ULKOP", "Kilpailun ulkopuolella", ulkopuolisia);
    for (int i = 0; i < jasenia; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (k != nullptr && (k->Flags & TILA_ULKOPUOLINEN)) tulosta(i);
    }
  }

  const int odottavia = laskurit[TILASTO_ODOTTAA].maara;
  if (odottavia > 0) {
    Ryhman_Otsikko("%s %3d", "KESKEN", "Sarja on kesken, puuttuu", odottavia);
    // The teams of no status group still waiting: each team is printed once.
    for (int i = Seuraava_Tilan_Kilpailija(0, lista, jasenia, 'I'); i >= 0;
         i = Seuraava_Tilan_Kilpailija(i + 1, lista, jasenia, 'I'))
      tulosta(i);
  }

  int ryhmissa = 0;
  for (int i = 0; i < TILASTOLASKUREITA; ++i) ryhmissa += laskurit[i].maara;
  // What remains belongs to the status groups: with counters summing to 9, of which 3 wait and 2
  // are outside, 4 are left to print.
  ryhmissa -= odottavia + ulkopuolisia;
  // The groups are printed before varoitukset is tested; that setting affects just whether their
  // comments are written at the end.
  if (ryhmissa > 0 && Tulosta_Tilaryhmat(TULOSTIN, static_cast<std::uint16_t>(sarja), ryhmissa, laskurit, lista,
                                         jasenia, lisarivi, osuudet, naytetyt) > 0 &&
      varoitukset)
    kommentteja = true;

  // Comments held back for the end of the class; printed ones are not repeated.
  if (kommentteja) {
    // The comment writer takes int slots, so the 16-bit list is widened into a copy without its
    // end mark.
    const std::vector<int> listatut(lista, lista + jasenia);
    Kirjoita_Varoitukset(TULOSTIN, jasenia, listatut.data());
  }
  return jasenia;
}

int Tee_Osuusrivi(char* teksti, std::size_t koko, int osuus, const Joukkueen_Osuus* rivit, char tarkkuus) {
  if (teksti == nullptr || koko == 0) return 0;
  teksti[0] = '\0';
  if (rivit == nullptr || osuus < 0) return 0;
  const Joukkueen_Osuus& o = rivit[osuus];
  constexpr char TUHANNESOSAT = '@';
  char numero[16];
  std::snprintf(numero, sizeof numero, "%2d", osuus);
  std::string rivi = osuus == 0 ? "YT" : numero;
  Lisaa_Aika(rivi, static_cast<std::int32_t>(o.lahto), TUHANNESOSAT);
  // Added without a TAB, the mark stays inside the start cell and the columns after it do not
  // shift.
  if (o.tila & TILA_YHTEISLAHTO) rivi += " YL";
  Lisaa_Aika(rivi, static_cast<std::int32_t>(o.maali), TUHANNESOSAT);
  // The subtraction is done in 64 bits: a start of 3600000 and a finish of 3500000 give -100000,
  // which leads to the blank cell below.
  const long long osuusaika = static_cast<long long>(o.maali) - static_cast<long long>(o.lahto);
  if (osuusaika >= 0)
    Lisaa_Aika(rivi, Rajaa_Aikaan(osuusaika), tarkkuus);
  else
    rivi += "\t ";
  Lisaa_Aika(rivi, o.hyvitys, TUHANNESOSAT);
  Lisaa_Aika(rivi, o.tulos, tarkkuus);

  const Kilpailija* k = o.karsina >= 0 ? Kilpailija_Paikassa(o.karsina) : nullptr;
  // The penalty rule comes from the class of the runner in this row, which may differ from the
  // team's class.
  const Sarja* s = k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
  const bool sakot = s != nullptr && Ammuntapaikkoja(*s) >= 1 && s->PenaltyBaseValue >= 1;
  if (sakot) {
    char maara[16];
    std::snprintf(maara, sizeof maara, "\t%2d\t", o.ohilaukaukset);
    rivi += maara;
    // With a base value of 30 and 2 misses the product is 60000; it is formed in 64 bits and
    // limited to the time range afterwards.
    rivi += Aika_Tekstiksi(Rajaa_Aikaan(1000LL * s->PenaltyBaseValue * o.ohilaukaukset), '>');
  } else {
    // Two dashes fill the count and time cells, so a row has eight cells with or without shooting.
    rivi += "\t-\t-";
  }
  // One byte is kept for the NUL; koko is at least 1 here because 0 was refused at the top. The
  // returned length is the one after cutting.
  const std::size_t n = std::min(rivi.size(), koko - 1);
  rivi.copy(teksti, n);
  teksti[n] = '\0';
  return static_cast<int>(n);
}
