// The national results archive XML and the season statistics line.
#include "federation/shl_kansi.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "classes/valintadialogit.h"
#include "federation/kisatiedot.h"
#include "federation/kokonaistulosotsikko.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "publish/arkiston_erat.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/matkat.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tulostila.h"
#include "racedata/turvatallennus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/aikataulu.h"
#include "results/listatekstit.h"
#include "results/seuratulokset.h"
#include "results/tulosrivit.h"
#include "splits/kierrostulokset_xml.h"
#include "splits/sakot.h"
#include "splits/valiaikahaut.h"
#include "timing/ikkunarutiinit.h"

// Option bits read through Valinta. Kirjoita_Arkisto_Xml itself sets or clears
// ARKISTO_TIEDOSTO_AUKI here, so read that bit again after a run.
unsigned Arkiston_Valinnat = 0;
// Precision for classes whose own Precision is 0. The value 0 means not chosen yet; Alusta then
// puts Tarkkuus in its place.
char Arkiston_Tarkkuus = 0;

namespace {

// The entry with code -1 ends the table; the loop that fills the combo box in Alusta stops there
// and would otherwise run past the array.
const Koodinimi LAJIT[] = {{51, "Maastohiihto"}, {52, "Ampumahiihto"}, {53, "Ampumajuoksu"}, {54, "Alppihiiihto"},
                           {55, "Freestyle"},    {56, "Yhdistetty"},   {57, "Mäkihyppy"},    {-1, nullptr}};

std::vector<std::string> luokat;  // classification keys for the header

// A document left open for more classes: built beside its target, moved into
// place when it is finished, so the target never holds half a document.
struct Kesken_Arkisto {
  std::string kohde;
  std::unique_ptr<Turvatallennus> tiedosto;
};
// A null tiedosto means that no document is open. The path and the file are set together in
// Kirjoita_Arkisto_Xml and cleared together in Paata_Arkisto.
Kesken_Arkisto kesken;

// Athletes already written in the class being written (apart from their records).
std::vector<bool> kirjoitetut;

// The key of each classification box, in box order.
std::vector<std::string> luokitusavaimet;

bool Valinta(unsigned bitti) { return (Arkiston_Valinnat & bitti) != 0; }

// 8-bit text to the file as UTF-8, every line ending CR LF.
void Kirjoita(Turvatallennus& tiedosto, const std::string& teksti) {
  std::string rivit;
  rivit.reserve(teksti.size() + 16);
  for (std::size_t i = 0; i < teksti.size(); ++i) {
    // A line feed that already follows a carriage return is left alone, so "a\nb\r\n" becomes
    // "a\r\nb\r\n" without a doubled return.
    if (teksti[i] == '\n' && (i == 0 || teksti[i - 1] != '\r')) rivit += '\r';
    rivit += teksti[i];
  }
  std::string utf8;
  Lisaa_Utf8_Tekstina(utf8, rivit.data(), rivit.size());
  tiedosto.Kirjoita(utf8.data(), utf8.size());
}

std::string Kentta(const char* kentta, int n) { return Kentan_Teksti(kentta, n); }

// "<tag>text</tag>" with the text escaped, and a line end.
void Solu(std::string& s, const char* tagi, const std::string& teksti) {
  // The tag is copied unescaped, so callers must pass a valid element name; only the text may hold
  // free characters.
  s += '<';
  s += tagi;
  s += '>';
  Html_Teksti(s, teksti.c_str());
  s += "</";
  s += tagi;
  s += ">\r\n";
}
void Luku(std::string& s, const char* tagi, int arvo) { Solu(s, tagi, std::to_string(arvo)); }

// The format must hold exactly one conversion for a double; an int argument is converted on the
// way in.
std::string Muotoiltu(const char* muoto, double arvo) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, muoto, arvo);
  return teksti;
}

std::string Aikateksti(std::int32_t aika, char tarkkuus) { return Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus); }

// Null when the place is empty or ClassID is outside 1 to MaximiSarjat - 1. Index 0 is refused
// because sarjat[0] holds the race's own data, not a class.
const Sarja* Luokka(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1 || k->ClassID >= MaximiSarjat) return nullptr;
  return &sarjat[k->ClassID];
}

bool Viestisarja(const Sarja& s) { return Sarjan_Tyyppi(s) == SARJATYYPPI_VIESTIJOUKKUE; }

std::string Sporttiid(const Kilpailija& k) {
  char tunnus[20] = {};
  Pura_Pakattu_Tunnus(tunnus, k.Lisence, 8);
  return tunnus;
}

// The split points of the class shown in the archive, with their numbers from 1.
template <typename F>
void Valiaikapisteet(const Sarja& s, F&& tee) {
  if (s.IntermedTable == nullptr) return;
  const int n = s.Intermedpoints < VALIAIKAPISTEITA_ENINTAAN ? s.Intermedpoints : VALIAIKAPISTEITA_ENINTAAN;
  for (int i = 0; i < n; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    // A hidden point still uses up its number: with point 2 of three hidden, tee gets 1 and 3.
    // Headers and athlete cells both come through here, so their v_aika numbers agree.
    if ((p.Liput & VALIAIKAPISTE_PIILOSSA) == 0) tee(i + 1, p);
  }
}

// The athlete's result by the class's first sort key.
std::string Tulosteksti(const Kilpailija& k, const Sarja& s, char tarkkuus) {
  switch (s.BestSeqFields_First) {
    case JARJESTYSKENTTA_OSAKILPAILUT:
      // Sorting by parts shows the number of parts, unless the second key is the result and the
      // class is ranked by time; then the time is shown.
      if (s.BestSeqFields_Second == JARJESTYSKENTTA_TULOS && Sarja_Ajan_Mukaan(s))
        return Aikateksti(k.Totaltime, tarkkuus);
      return std::to_string(k.Parts);
    case JARJESTYSKENTTA_PISTEET:
      // The cast drops the decimals before formatting, so 7.9 points print as " 7", where "%2.0f"
      // alone would round to 8.
      if (s.LiputA & SARJA_A_KOKONAISLUVUT) return Muotoiltu("%2.0f", static_cast<int>(k.Points));
      return Muotoiltu("%.3f", static_cast<double>(k.Points));
    case JARJESTYSKENTTA_KIERROKSET:
      return std::to_string(k.Rounds);
    default:
      return Aikateksti(k.Totaltime, tarkkuus);
  }
}

}  // namespace

void Aseta_Arkiston_Luokat(const std::string* avaimet, int maara) {
  // A zero or negative count empties the list. The keys are copied, so the caller's array may go
  // away afterwards.
  luokat.assign(avaimet, avaimet + (maara > 0 ? maara : 0));
}

// ---- Elements ---------------------------------------------------------------------------

int Kirjoita_Lisatietosolut_Xml(std::string& s, int karsina, bool* avattu, bool sulje) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* luokka = Luokka(karsina);
  if (k == nullptr || luokka == nullptr) return 0;
  const std::size_t alku = s.size();
  // Through avattu the caller tells whether <lisatieto_solut> is already open and learns whether
  // it was left open. With sulje false the element stays open for more cells.
  bool auki = avattu != nullptr && *avattu;
  // Opens the element at the first cell that needs it, so an athlete without extra data gets no
  // empty element. Each cell that belongs inside must call this before adding its text.
  auto avaa = [&] {
    if (!auki) s += "<lisatieto_solut>\r\n";
    auki = true;
  };
  // The number and the FIS points are written without avaa, ahead of the first cell that opens
  // <lisatieto_solut>, so they land directly under <urheilija>.
  if (Valinta(ARKISTO_NUMERO)) Luku(s, "numero", k->Bib);
  if (Valinta(ARKISTO_FISPISTEET) && (k->Flags & TILA_FIS_TARKISTUS) && (k->Flags & TILA_FIS_PISTEET) &&
      k->Fiscode[0] > ' ' && k->Racepoints > 0)
    Solu(s, "fispisteet", Muotoiltu("%.2f", static_cast<double>(k->Racepoints)));
  if (Valinta(ARKISTO_SIJAPISTEET) && k->Rankpoints > 0) {
    avaa();
    Solu(s, "sijapisteet",
         Pisteetkokonaislukuina ? std::to_string(static_cast<int>(k->Rankpoints))
                                : Muotoiltu("%.1f", static_cast<double>(k->Rankpoints)));
  }
  if (Valinta(ARKISTO_SAKKOERITTELY) && luokka->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT &&
      luokka->ClassPenaltyPoints > 0) {
    char erittely[SAKKOERITTELY_ENINTAAN + 1] = {};
    // Nothing is opened when the breakdown comes back empty, so the element appears just for
    // athletes who have penalty text.
    if (Sakkoerittely(k, erittely, MAALIMATKA, 1) > 0 && erittely[0] != '\0') {
      avaa();
      Solu(s, "sakkoerittely", erittely);
    }
  }
  const int tyyppi = Sarjan_Tyyppi(*luokka);
  if (tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS || Valinta(ARKISTO_OSATULOKSET)) {
    std::string osat;
    // Part results win over the distances: when the option is on and part races exist,
    // Kirjoita_Matkat_Xml is not called. Both fill osat first, so that the element is opened only
    // if there is something to put in it.
    if (Valinta(ARKISTO_OSATULOKSET) && osakisojen_maara > 0) {
      Kirjoita_Arkiston_Pisteet(osat, karsina, k->ClassID);
    } else if (tyyppi == SARJATYYPPI_KOKONAISTULOS && !Valinta(ARKISTO_ERAKOONTI)) {
      char matkat[4096] = {};
      Kirjoita_Matkat_Xml(matkat, sizeof matkat, karsina, k->ClassID);
      osat = matkat;
    }
    if (!osat.empty()) {
      avaa();
      s += osat;
    }
  }
  if (Valinta(ARKISTO_VALIAJAT)) {
    const char tarkkuus = Sarjan_Tulostustarkkuus(*luokka);
    Valiaikapisteet(*luokka, [&](int nro, const Valiaikapiste& p) {
      avaa();
      const std::int32_t aika = Anna_Valiaika(karsina, k->ClassID, p.Matka, nullptr, nullptr);
      char solu[160];
      // A point without a time still gets a cell holding a space, so that each athlete has the
      // same v_aika cells as the header lists. An athlete third at point 2 gets the time followed
      // by "(3.)" in v_aika2.
      if (aika > 0)
        std::snprintf(solu, sizeof solu, "<v_aika%d>%s (%d.)</v_aika%d>\r\n", nro, Aikateksti(aika, tarkkuus).c_str(),
                      Sija_Valiajalla(karsina, k->ClassID, aika, p.Matka, nullptr), nro);
      else
        std::snprintf(solu, sizeof solu, "<v_aika%d> </v_aika%d>\r\n", nro, nro);
      s += solu;
    });
  }
  if (auki && sulje) {
    s += "</lisatieto_solut>\r\n";
    auki = false;
  }
  // Reports the state after any closing, so a caller that asked for an open element can see
  // whether it must write the opening tag itself.
  if (avattu != nullptr) *avattu = auki;
  return static_cast<int>(s.size() - alku);
}

// Adds one <urheilija> to the text and returns the characters added, 0 when the athlete or the
// class is missing. With jata_auki the end tag is left to the caller, which the team writers use
// to put <linjat> inside.
int Kirjoita_Arkiston_Urheilija(int karsina, std::string& s, const char* tila, int sija, bool jata_auki,
                                char tarkkuus) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* luokka = Luokka(karsina);
  if (k == nullptr || luokka == nullptr) return 0;
  const std::size_t alku = s.size();
  s += "<urheilija>\r\n";
  // Relay teams have no such element at all, while an athlete flagged TILA_EI_SPORTTIID gets one
  // holding a space.
  if (!Viestisarja(*luokka)) Solu(s, "sporttiid", (k->Flags & TILA_EI_SPORTTIID) ? " " : Sporttiid(*k));
  Solu(s, "nimi", Kentta(k->Name, sizeof k->Name));
  Solu(s, "seura", Kentta(k->Clubname, sizeof k->Clubname));
  // Any status but "OK" takes the place of the result, "RAL" included, and the rank follows only
  // if it is above 0. The special cases below therefore apply to "OK" alone.
  if (std::strcmp(tila, "OK") != 0) {
    Solu(s, "tulos", tila);
    if (k->Rank > 0) Luku(s, "sijoitus", k->Rank);
  } else if (k->Flags & TILA_ULKOPUOLINEN) {
    Solu(s, "tulos", Tulosteksti(*k, *luokka, tarkkuus) + " (UP)");
    Solu(s, "sijoitus", "--");
  } else if (luokka->Sporttype_Family == LAJI_KUNTOILU) {
    Solu(s, "tulos", "Kuntoilu, ei ajanottoa");
    Solu(s, "sijoitus", "--");
  } else {
    Solu(s, "tulos", Tulosteksti(*k, *luokka, tarkkuus));
    // The sija argument counts only while seurojen_sijat_uusiksi is set; otherwise the athlete's
    // stored Rank is written.
    Luku(s, "sijoitus", seurojen_sijat_uusiksi ? sija : k->Rank);
  }
  bool avattu = false;
  Kirjoita_Lisatietosolut_Xml(s, karsina, &avattu, true);
  if (!jata_auki) s += "</urheilija>\r\n";
  return static_cast<int>(s.size() - alku);
}

// Adds one member or relay runner. A negative osuus marks a composition team's member, who gets
// the class name instead of leg number, times and ranks; juoksuaika and juoksusija are then
// ignored.
int Kirjoita_Arkiston_Jasen(int jasen, int osuus, std::int32_t juoksuaika, int juoksusija, std::string& s,
                            const char* tila) {
  const Kilpailija* k = Kilpailija_Paikassa(jasen);
  const Sarja* luokka = Luokka(jasen);
  if (k == nullptr || luokka == nullptr) return 0;
  const std::size_t alku = s.size();
  const char tarkkuus = Sarjan_Tulostustarkkuus(*luokka);
  s += "<urheilija>\r\n";
  Solu(s, "sporttiid", (k->Flags & TILA_EI_SPORTTIID) ? " " : Sporttiid(*k));
  Solu(s, "nimi", Kentta(k->Name, sizeof k->Name));
  bool avattu = false;
  // The element is left open because the leg or member cells below belong in the same
  // <lisatieto_solut>. If no extra cell opened it, the next line does, so the closing tag at the
  // end has its pair.
  Kirjoita_Lisatietosolut_Xml(s, jasen, &avattu, false);
  if (!avattu) s += "<lisatieto_solut>\r\n";
  if (osuus < 0) {
    Solu(s, "jasen", Kentta(luokka->Class, sizeof luokka->Class));
  } else {
    Luku(s, "osuus", osuus);
    const bool tulos = On_Lopputulos(jasen) != 0;
    if (std::strcmp(tila, "OK") == 0) {
      // The running time and place are written only for a runner with a final result; for others
      // the running sum was not moved on by this leg.
      if (tulos) {
        Solu(s, "yhteisaika", Aikateksti(juoksuaika, tarkkuus));
        Luku(s, "yhteisija", juoksusija);
      }
      // Here the flag is the runner's own, not the team's: the leg time gets "(UP)" and the leg
      // rank is left blank, while the team's running figures stay.
      if (k->Flags & TILA_ULKOPUOLINEN) {
        Solu(s, "osuusaika", Aikateksti(k->Totaltime, tarkkuus) + " (UP)");
        Solu(s, "osuussija", " ");
      } else {
        Solu(s, "osuusaika", Aikateksti(k->Totaltime, tarkkuus));
        Luku(s, "osuussija", k->Rank);
      }
    } else {
      Solu(s, "osuusaika", !tulos && k->Totaltime > 0 ? Aikateksti(k->Totaltime, tarkkuus) : std::string(tila));
      if (k->Rank > 0) Luku(s, "osuussija", k->Rank);
    }
  }
  s += "</lisatieto_solut>\r\n</urheilija>\r\n";
  return static_cast<int>(s.size() - alku);
}

// Writes a relay team with its runners and returns the rows: 1 for the team plus 1 per runner, so
// a full team of four gives 5. It returns -1 when the team or the class number is not valid.
int Kirjoita_Arkiston_Joukkue(int joukkue, int sarja, Turvatallennus& tiedosto, const char* tila, char tarkkuus) {
  const Kilpailija* k = Kilpailija_Paikassa(joukkue);
  if (k == nullptr || sarja < 1 || sarja >= MaximiSarjat) return -1;
  const Sarja& luokka = sarjat[sarja];
  std::string s;
  Kirjoita_Arkiston_Urheilija(joukkue, s, tila, k->Rank, true, tarkkuus);
  s += "<linjat>\r\n";
  int rivit = 1;
  std::int32_t aika = 0;
  std::int32_t matka = 0;
  for (int osuus = 1; osuus <= luokka.Legs; ++osuus) {
    const int juoksija = Hae_Osuuden_Juoksija(joukkue, osuus);
    const Kilpailija* j = Kilpailija_Paikassa(juoksija);
    // The first leg without a runner ends the list, so later legs are not written even if they
    // have runners.
    if (j == nullptr) break;
    int sija = 0;
    // The last leg takes the team's own total and rank instead of the sum of the legs, so that the
    // final running figures equal the team's result.
    if (osuus == luokka.Legs) {
      aika = k->Totaltime;
      sija = k->Rank;
    } else if (On_Lopputulos(juoksija)) {
      // Earlier legs add up time and distance, and the team is ranked at the distance reached.
      // With two legs of Distance 5000 before the last, the places are looked up at 5000 and then
      // at 10000.
      aika += j->Totaltime;
      const Sarja* oma = Luokka(juoksija);
      if (oma != nullptr) matka += static_cast<std::int32_t>(oma->Distance);
      sija = Sija_Valiajalla(joukkue, sarja, aika, matka, nullptr);
    }
    s += "<linja>\r\n";
    Kirjoita_Arkiston_Jasen(juoksija, osuus, aika, sija, s, tila);
    s += "</linja>\r\n";
    ++rivit;
  }
  s += "</linjat>\r\n</urheilija>\r\n";
  Kirjoita(tiedosto, s);
  return rivit;
}

namespace {

// A composition team and its members up to the class's team size.
int Kirjoita_Kokoonpano(int joukkue, Turvatallennus& tiedosto, char tarkkuus) {
  const Sarja* luokka = Luokka(joukkue);
  if (luokka == nullptr) return 0;
  std::string s;
  // The end tag is left off so that the members go inside the team's element. The status is fixed
  // to "OK" because the caller uses this writer for classified teams.
  Kirjoita_Arkiston_Urheilija(joukkue, s, "OK", Kilpailija_Paikassa(joukkue)->Rank, true, tarkkuus);
  s += "<linjat>\r\n";
  int rivit = 1;
  const int koko = luokka->Teamsize;
  // A team size of 0 gives the team with an empty <linjat> and one row.
  if (koko > 0) {
    std::vector<std::int16_t> jasenet(static_cast<std::size_t>(koko) + 1, -1);
    const int n = Hae_Joukkueen_Jasenet(joukkue, jasenet.data(), koko, 0, false);
    // Both limits are needed: n may be smaller than the team size, and no more than koko members
    // are to be written.
    for (int i = 0; i < n && i < koko; ++i) {
      s += "<linja>\r\n";
      // The -1 selects the member form in Kirjoita_Arkiston_Jasen, so the zero time and place are
      // not used.
      Kirjoita_Arkiston_Jasen(jasenet[static_cast<std::size_t>(i)], -1, 0, 0, s, "OK");
      s += "</linja>\r\n";
      ++rivit;
    }
  }
  s += "</linjat>\r\n</urheilija>\r\n";
  Kirjoita(tiedosto, s);
  return rivit;
}

// Status groups after the classified athletes: the status text and its bit.
struct Tilaryhma {
  const char* teksti;
  std::uint32_t bitti;
  bool dns;
};
// The order here is the order of the groups in the document. An athlete with several bits goes to
// the first matching group: with both TILA_LAP and TILA_DNF, to "LPD". The dns field marks the
// groups that ARKISTO_EI_DNS leaves out.
const Tilaryhma TILARYHMAT[] = {{"LPD", TILA_LAP, false}, {"CSP", TILA_CSP, false}, {"DSQ", TILA_DSQ, false},
                                {"DNF", TILA_DNF, false}, {"DNS", TILA_DNS, true},  {"NPS", TILA_NPS, true}};

// The athletes of one class in its groups; the rows written.
int Kirjoita_Tulokset(Turvatallennus& f, int sarja, const std::vector<std::int16_t>& jarjestys, int maara,
                      bool kokoonpano, char tarkkuus) {
  // Goes through the list in passes: classified, then outside the competition, then one pass per
  // status group. The marks in kirjoitetut keep a later pass from repeating an athlete, so the
  // caller must size that vector to Maximi + 1 first.
  const Sarja& luokka = sarjat[sarja];
  const bool viesti = Viestisarja(luokka);
  int rivit = 0;
  auto sporttiid_puuttuu = [&](const Kilpailija& k) {
    if (!Valinta(ARKISTO_SPORTTIID)) return false;
    const std::string id = (k.Flags & TILA_EI_SPORTTIID) ? "0" : Sporttiid(k);
    // atoi gives 0 for empty text and for text that does not start with a number, so an id such as
    // "A12" counts as missing as well as "0".
    return std::atoi(id.c_str()) < 1;
  };
  auto urheilija = [&](int c, const char* tila, int sija) {
    std::string s;
    Kirjoita_Arkiston_Urheilija(c, s, tila, sija, false, tarkkuus);
    Kirjoita(f, s);
    ++rivit;
  };
  // Classified.
  int jarjestysnro = 0;
  int edellinen_sija = 0;
  std::int32_t edellinen_aika = -1;
  for (int i = 0; i < maara; ++i) {
    const int c = jarjestys[static_cast<std::size_t>(i)];
    const Kilpailija* k = Kilpailija_Paikassa(c);
    if (k == nullptr || (k->Flags & TILA_ULKOPUOLINEN) || !On_Lopputulos(c)) continue;
    // Marked before the id is checked, so that an athlete left out for a missing id does not turn
    // up again in a later group.
    kirjoitetut[static_cast<std::size_t>(c)] = true;
    if (kokoonpano) {
      rivit += viesti ? Kirjoita_Arkiston_Joukkue(c, sarja, f, "OK", tarkkuus) : Kirjoita_Kokoonpano(c, f, tarkkuus);
      continue;
    }
    // Counted before the id check: an athlete who is left out still takes a place, and those
    // behind do not move up.
    ++jarjestysnro;
    // Equal times share the place and the next one skips: 100, 100, 105 give 1, 1, 3. The starting
    // time -1 keeps the first athlete from matching a predecessor.
    const int sija = k->Totaltime == edellinen_aika ? edellinen_sija : jarjestysnro;
    edellinen_aika = k->Totaltime;
    edellinen_sija = sija;
    if (sporttiid_puuttuu(*k)) continue;
    urheilija(c, (k->Flags & TILA_RAL) ? "RAL" : "OK", Valinta(ARKISTO_SIJAT_UUSIKSI) ? sija : k->Rank);
  }
  // Outside the competition.
  for (int i = 0; i < maara; ++i) {
    const int c = jarjestys[static_cast<std::size_t>(i)];
    const Kilpailija* k = Kilpailija_Paikassa(c);
    // Needs a final result as well; an athlete outside the competition without one is left for the
    // status groups.
    if (k == nullptr || !(k->Flags & TILA_ULKOPUOLINEN) || kirjoitetut[static_cast<std::size_t>(c)] ||
        !On_Lopputulos(c))
      continue;
    kirjoitetut[static_cast<std::size_t>(c)] = true;
    if (kokoonpano && viesti) {
      rivit += Kirjoita_Arkiston_Joukkue(c, sarja, f, (k->Flags & TILA_LAP) ? "LPD" : "OK", tarkkuus);
      continue;
    }
    if (sporttiid_puuttuu(*k)) continue;
    // "LPD" needs both the bit and a rank above 0. Otherwise a lapped athlete is tested for
    // TILA_RAL and falls back to "OK".
    const char* tila = (k->Flags & TILA_LAP) && k->Rank > 0 ? "LPD" : (k->Flags & TILA_RAL) ? "RAL" : "OK";
    urheilija(c, tila, k->Rank);
  }
  // This option ends the class before all the status groups, not just "DNF", so ARKISTO_EI_DNS has
  // nothing left to decide.
  if (Valinta(ARKISTO_EI_DNF)) return rivit;
  for (const Tilaryhma& ryhma : TILARYHMAT) {
    if (ryhma.dns && Valinta(ARKISTO_EI_DNS)) continue;
    std::vector<int> ryhmassa;
    for (int i = 0; i < maara; ++i) {
      const int c = jarjestys[static_cast<std::size_t>(i)];
      const Kilpailija* k = Kilpailija_Paikassa(c);
      if (k == nullptr || !(k->Flags & ryhma.bitti)) continue;
      // DNS and NPS both: written in each group.
      if (kirjoitetut[static_cast<std::size_t>(c)] && !(ryhma.bitti == TILA_NPS && (k->Flags & TILA_DNS))) continue;
      ryhmassa.push_back(c);
    }
    for (const int c : ryhmassa) {
      const Kilpailija* k = Kilpailija_Paikassa(c);
      kirjoitetut[static_cast<std::size_t>(c)] = true;
      if (kokoonpano && viesti) {
        rivit += Kirjoita_Arkiston_Joukkue(c, sarja, f, ryhma.teksti, tarkkuus);
        continue;
      }
      if (sporttiid_puuttuu(*k)) continue;
      urheilija(c, ryhma.teksti, k->Rank);
    }
  }
  return rivit;
}

// One class block; the rows written. `kootut` remembers the qualification
// classes already written for their finals.
int Kirjoita_Arkiston_Luokka(Turvatallennus& f, int sarja, std::set<int>& kootut, HWND omistaja) {
  // One class from <sarja> to </sarja>. A class that cannot be written is reported in a message
  // box and gives 0 rows, with nothing written to the file, so the caller can go on to the next.
  std::vector<std::int16_t> jarjestys(static_cast<std::size_t>(Maximi) + 2, -1);
  const int maara = Hae_Sarjan_Tulosjarjestys(sarja, jarjestys.data());
  const Sarja* luokka = &sarjat[sarja];
  char koodi[64];
  if (maara < 1) {
    std::snprintf(koodi, sizeof koodi, "Ei kilpailijoita sarjassa %8.8s", luokka->Class);
    MessageBox(omistaja, koodi, "Sarja jää pois", MB_OK);
    return 0;
  }
  const bool kooste = Valinta(ARKISTO_ERAKOONTI);
  if (kooste) {
    const int laji = luokka->Sporttype_Discipline;
    if (laji == ALALAJI_SPRINTTI || laji == ALALAJI_XCX) {
      // For these two disciplines the summary is built on the qualification class, so a final or
      // another heat level is first exchanged for it.
      if (Sarjan_Eran_Taso(*luokka) != ERATASO_KARSINTA) {
        const int karsinta = Etsi_Eran_Sarja(sarja, ERATASO_KARSINTA, 1);
        if (karsinta < 1) {
          std::snprintf(koodi, sizeof koodi, "Karsintasarjaa ei löydy sarjalle %8.8s", luokka->Class);
          MessageBox(omistaja, koodi, "Sarja jää pois", MB_OK);
          return 0;
        }
        // The number and the pointer must change together. The list in jarjestys still belongs to
        // the class asked for, but the summary branch returns before using it.
        sarja = karsinta;
        luokka = &sarjat[sarja];
      }
    } else if (laji != ALALAJI_MONIERAINEN && laji != ALALAJI_PARISPRINTTI) {
      std::snprintf(koodi, sizeof koodi, "Koontiyhteenvetoa ei voi tehdä sarjasta %8.8s", luokka->Class);
      MessageBox(omistaja, koodi, "Sarja jää pois", MB_OK);
      return 0;
    }
    // Two finals with the same qualification lead to the same class here. The second insert fails
    // and the class is skipped without a message, so its block is written once.
    if (!kootut.insert(sarja).second) return 0;
  }
  const int tyyppi = Sarjan_Tyyppi(*luokka);
  // A class's own precision goes before the one chosen for the archive.
  const char tarkkuus = luokka->Precision != 0 ? static_cast<char>(luokka->Precision) : Arkiston_Tarkkuus;
  std::string s = "<sarja>\r\n";
  Solu(s, "tunnus", Kentta(luokka->Class, sizeof luokka->Class));
  char otsikko[240];
  if (kooste)
    Kokonaistulosten_Otsikko(sarja, otsikko);
  else
    Sarjan_Otsikkoteksti(otsikko, sarja, "");
  Solu(s, "kuvaus", otsikko);
  // Columns that the options leave out are named with FALSE; when none is left out, the whole
  // element is omitted.
  std::string vakiot;
  if (kooste) vakiot += "<tulos>FALSE</tulos>\r\n";
  if (!Valinta(ARKISTO_NUMERO)) vakiot += "<numero>FALSE</numero>\r\n";
  if (!Valinta(ARKISTO_RANKING)) vakiot += "<rankingpisteet>FALSE</rankingpisteet>\r\n";
  if (!Valinta(ARKISTO_FISPISTEET) || !(luokka->LiputA & SARJA_A_FIS_LASKETTU))
    vakiot += "<fispisteet>FALSE</fispisteet>\r\n";
  if (!vakiot.empty()) s += "<vakiotieto_otsikot>\r\n" + vakiot + "</vakiotieto_otsikot>\r\n";
  if (kooste) {
    // The head must reach the file before Kirjoita_Arkiston_Sarja writes to it directly. The
    // summary has its own body, so this branch closes <sarja> itself and skips the rest.
    Kirjoita(f, s);
    std::vector<std::uint16_t> sijat(static_cast<std::size_t>(Maximi) + 2, 0);
    const int rivit = Kirjoita_Arkiston_Sarja(f, sarja, sijat.data(), tarkkuus);
    Kirjoita(f, "</sarja>\r\n");
    return rivit;
  }
  bool kokoonpano = false;
  std::string lisat;
  // The same test as in Kirjoita_Lisatietosolut_Xml, so that the pisteet headers appear when those
  // cells may be written. Change both together.
  if (Valinta(ARKISTO_OSATULOKSET) && osakisojen_maara > 0) {
    for (int i = 0; i < osakisojen_maara && i < OSAKISOJA_ENINTAAN; ++i) {
      const std::string tagi = "pisteet" + std::to_string(i + 1);
      Solu(lisat, tagi.c_str(), Kentta(osakisojen_tunnukset[i], sizeof osakisojen_tunnukset[i]));
    }
  } else if (tyyppi != SARJATYYPPI_VIESTIJOUKKUE) {
    if (tyyppi != SARJATYYPPI_JOUKKUE && tyyppi != SARJATYYPPI_KOKONAISTULOS &&
        (luokka->LiputB & SARJA_B_ERILLINEN_KOKOONPANO)) {
      // This header and the flag go together: kokoonpano makes Kirjoita_Tulokset write the members
      // under each team.
      lisat += "<jasen>Jäsenet</jasen>\r\n";
      kokoonpano = true;
    } else if ((tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS) && luokka->Cluniqid != 0) {
      std::int16_t osat[31];
      const int n = Hae_Ryhman_Sarjat(sarja, osat, 30);
      for (int i = 0; i < n; ++i) {
        // An unusable class is skipped but keeps its number: if the second of three is out of
        // range, the headers are matkaaika1 and matkaaika3.
        if (osat[i] < 1 || osat[i] >= MaximiSarjat) continue;
        Solu(lisat, ("matkaaika" + std::to_string(i + 1)).c_str(), Kentta(sarjat[osat[i]].Class, 8));
        Solu(lisat, ("matkasija" + std::to_string(i + 1)).c_str(), "Sij.");
      }
    }
  } else if (Valinta(ARKISTO_KOKOONPANOT) && luokka->Legs > 0) {
    const int laji = luokka->Sporttype_Discipline;
    if (laji == ALALAJI_SPRINTTI || laji == ALALAJI_PARISPRINTTI) {
      lisat += "<osuus>Osuus</osuus>\r\n<osuusaika>Osuusaika</osuusaika>\r\n";
    } else {
      Solu(lisat, "osuus", Lue_Otsikko("Osuus", "Osuus"));
      lisat += "<osuusaika>Aika</osuusaika>\r\n";
    }
    lisat += "<osuussija>Sij.</osuussija>\r\n<yhteisaika>Yht.aika</yhteisaika>\r\n<yhteisija>Sij.</yhteisija>\r\n";
    kokoonpano = true;
  }
  if (Valinta(ARKISTO_SIJAPISTEET)) lisat += "<sijapisteet>Sij. pisteet</sijapisteet>\r\n";
  if (Valinta(ARKISTO_SAKKOERITTELY)) lisat += "<sakkoerittely>Sakot</sakkoerittely>\r\n";
  if (Valinta(ARKISTO_VALIAJAT)) {
    Valiaikapisteet(*luokka, [&](int nro, const Valiaikapiste& p) {
      char matka[32] = {};
      Sarjan_Matka_Tekstiksi(matka, p.Matka, 16, sarja, 0);
      Solu(lisat, ("v_aika" + std::to_string(nro)).c_str(), matka);
    });
  }
  if (!lisat.empty()) s += "<lisatieto_otsikot>\r\n" + lisat + "</lisatieto_otsikot>\r\n";
  s += "<tulokset>\r\n";
  Kirjoita(f, s);
  // Cleared for each class, since an athlete marked for one class must not be held back in the
  // next. The size follows the athlete indexes up to Maximi.
  kirjoitetut.assign(static_cast<std::size_t>(Maximi) + 1, false);
  const int rivit = Kirjoita_Tulokset(f, sarja, jarjestys, maara, kokoonpano, tarkkuus);
  Kirjoita(f, "</tulokset>\r\n</sarja>\r\n");
  kirjoitetut.clear();
  return rivit;
}

// Ends the open document and moves it into place; false when that failed.
bool Paata_Arkisto() {
  // With nothing open this succeeds, so callers can use it without checking first.
  if (!kesken.tiedosto) return true;
  Kirjoita(*kesken.tiedosto, "</sarjat>\r\n</kilpailu>\r\n");
  const bool ok = kesken.tiedosto->Valmis();
  // The message needs the path, so kohde is cleared only after it. The document is given up even
  // when the move failed, and a later run starts a new one.
  if (!ok) MessageBox(paaikkuna, kesken.kohde.c_str(), "Tiedostoa ei ole", MB_OK);
  kesken.tiedosto.reset();
  kesken.kohde.clear();
  return ok;
}

// Carries on a document already at the path: what is there is copied into
// the new file, without the end tags when it was finished.
bool Jatka_Olemassa_Olevaa(Turvatallennus& f, const char* polku) {
  // Binary mode keeps CR LF as it is, which the comparison with the end tags depends on.
  std::FILE* vanha = std::fopen(polku, "rb");
  if (vanha == nullptr) return false;
  std::string sisalto;
  char lohko[8192];
  std::size_t n = 0;
  while ((n = std::fread(lohko, 1, sizeof lohko, vanha)) > 0) sisalto.append(lohko, n);
  std::fclose(vanha);
  // Must match byte for byte what Paata_Arkisto writes. If the two differed, the old end tags
  // would stay in the middle and new classes would follow them.
  static const std::string loppu = "</sarjat>\r\n</kilpailu>\r\n";
  if (sisalto.size() >= loppu.size() && sisalto.compare(sisalto.size() - loppu.size(), loppu.size(), loppu) == 0)
    sisalto.resize(sisalto.size() - loppu.size());
  return f.Kirjoita(sisalto.data(), sisalto.size()) == sisalto.size();
}

int Valittu_Laji(HWND dialogi) {
  // Code 51, the first in LAJIT, is used when there is no dialog, no combo box or no selection.
  if (dialogi == nullptr) return 51;
  HWND laji = GetDlgItem(dialogi, SHL_LAJI);
  if (laji == nullptr) return 51;
  const LRESULT valinta = SendMessage(laji, CB_GETCURSEL, 0, 0);
  if (valinta < 0) return 51;
  return static_cast<int>(SendMessage(laji, CB_GETITEMDATA, static_cast<WPARAM>(valinta), 0));
}

}  // namespace

int Kirjoita_Arkiston_Otsikko(Turvatallennus& f, const char* kisaid, int laji) {
  // Counts down by one per missing field: 0 means a complete header, and a missing name and place
  // give -2. The header is written either way; the caller decides whether to drop the file.
  int puuttuu = 0;
  std::string s;
  const std::string nimi = Kentta(sarjat[0].Classname, sizeof sarjat[0].Classname);
  const std::string id = kisaid != nullptr ? kisaid : "";
  char lajinimi[40] = {};
  Koodin_Teksti_Taulukosta(LAJIT, lajinimi, laji);
  const std::string paikka = Kilpailuasetus("RACEINFO", "PLACE");
  char kausi[64] = {};
  GetPrivateProfileString("RANKI", "KAUSI", "", kausi, sizeof kausi, ini_polku);
  Solu(s, "kisaid", id);
  Solu(s, "nimi", nimi);
  Solu(s, "laji", lajinimi);
  s += "<luokat>\r\n";
  for (const std::string& luokka : luokat) Solu(s, "luokka", luokka);
  s += "</luokat>\r\n";
  Solu(s, "paikka", paikka);
  Solu(s, "kausi", kausi);
  const int vuosi = sarjat[0].Racedate_Year, kk = sarjat[0].Racedate_Month, pv = sarjat[0].Racedate_Day;
  char pvm[64];
  // No leading zeros: 5 March 2024 becomes 2024-3-5.
  std::snprintf(pvm, sizeof pvm, "<pvm>%d-%d-%d</pvm>\r\n", vuosi, kk, pv);
  s += pvm;
  if (nimi.size() < 3) --puuttuu;
  if (id.size() < 2) --puuttuu;
  if (std::strlen(lajinimi) < 3) --puuttuu;
  if (paikka.size() < 2) --puuttuu;
  if (std::strlen(kausi) < 3) --puuttuu;
  if (vuosi < 2017 || kk < 1 || kk > 12 || pv < 1 || pv > 31) --puuttuu;
  Kirjoita(f, s);
  return puuttuu;
}

// Returns the rows written, -1 when the path is empty or the file fails, and -2 when race data is
// missing. A run that wrote rows leaves the document open, so the target file changes only when
// Paata_Arkisto runs.
int Kirjoita_Arkisto_Xml(HWND dialogi, const std::int16_t* sarjalista, const char* polku) {
  if (polku == nullptr || polku[0] == '\0') return -1;
  // Writing goes on in the open document only if the option is on and the path is the same;
  // another path finishes the old one first.
  const bool jatketaan = Valinta(ARKISTO_TIEDOSTO_AUKI) && kesken.tiedosto && kesken.kohde == polku;
  if (!jatketaan) {
    // Another document still open is finished first: nothing written is lost.
    Paata_Arkisto();
    auto f = std::make_unique<Turvatallennus>(polku);
    bool ok = f->Luo();
    // The option is on but this document is not open here, so an earlier file at the path is
    // carried on. It already has its mark and header, which is why neither is written again.
    if (ok && Valinta(ARKISTO_TIEDOSTO_AUKI)) {
      ok = Jatka_Olemassa_Olevaa(*f, polku);
    } else if (ok) {
      static const char alku[] = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<kilpailu>\r\n";
      // Written by the member function and not by the free Kirjoita, which would convert the bytes
      // of the mark to UTF-8 a second time. The final NUL is left out of the length.
      f->Kirjoita(alku, sizeof alku - 1);
      const std::string kisaid = Kentta(sarjat[0].Class, sizeof sarjat[0].Class);
      if (Kirjoita_Arkiston_Otsikko(*f, kisaid.c_str(), Valittu_Laji(dialogi)) != 0) {
        MessageBox(dialogi, "Puuttuu tietoja", "Tarkista tiedot", MB_OK);
        Arkiston_Valinnat &= ~ARKISTO_TIEDOSTO_AUKI;
        return -2;  // the unfinished file is dropped; the target stays as it was
      }
      Kirjoita(*f, "<sarjat>\r\n");
    }
    if (!ok) {
      MessageBox(dialogi, polku, "Tiedostoa ei ole", MB_OK);
      Arkiston_Valinnat &= ~ARKISTO_TIEDOSTO_AUKI;
      return -1;
    }
    // Stored only once the start has succeeded, so a failed start leaves no document open.
    kesken.kohde = polku;
    kesken.tiedosto = std::move(f);
  }
  int rivit = 0;
  std::set<int> kootut;
  // The list ends at the first value below 1. A null list writes no class, and the zero rows below
  // then close the document; Poistu finishes a file this way.
  for (int i = 0; sarjalista != nullptr && sarjalista[i] >= 1; ++i) {
    if (sarjalista[i] >= MaximiSarjat || !Sarja_Kaytossa(sarjalista[i])) continue;
    rivit += Kirjoita_Arkiston_Luokka(*kesken.tiedosto, sarjalista[i], kootut, dialogi);
  }
  // With no rows there is nothing to wait for, so the document is finished at once and the option
  // cleared. Otherwise the option is set, and the next run can add classes to the same file.
  if (rivit == 0) {
    Arkiston_Valinnat &= ~ARKISTO_TIEDOSTO_AUKI;
    if (!Paata_Arkisto()) return -1;
  } else {
    Arkiston_Valinnat |= ARKISTO_TIEDOSTO_AUKI;
  }
  return rivit;
}

// ---- The dialog -------------------------------------------------------------------------

int Luo_Hiihtoluokat(HWND dialogi, int ensimmainen, int sarakkeessa) {
  // Makes one check box per key=text line of the [Hiihtoluokat] section and returns their number,
  // or -1 when there is no usable section or model control.
  char osio[4096] = {};
  const DWORD pituus = GetPrivateProfileSection("Hiihtoluokat", osio, sizeof osio, ini_polku);
  // The shortest usable line, such as "a=b", has three characters.
  if (pituus < 3) return -1;
  HWND malli = GetDlgItem(dialogi, ensimmainen);
  if (malli == nullptr) return -1;
  RECT alue{};
  GetWindowRect(malli, &alue);
  POINT kulma{alue.left, alue.top};
  // Child windows are placed in the dialog's client coordinates, while GetWindowRect gives screen
  // coordinates.
  ScreenToClient(dialogi, &kulma);
  const int leveys = alue.right - alue.left, korkeus = alue.bottom - alue.top;
  HFONT fontti = reinterpret_cast<HFONT>(SendMessage(malli, WM_GETFONT, 0, 0));
  // The model's place, size and font must be read before this. Its id is then free for the first
  // new box.
  DestroyWindow(malli);
  luokitusavaimet.clear();
  // The count is a divisor below, so it must be at least 1.
  if (sarakkeessa < 1) sarakkeessa = 1;
  int maara = 0;
  // The section comes as strings one after another, each ended by NUL, with an empty string at the
  // end.
  for (const char* rivi = osio; *rivi != '\0'; rivi += std::strlen(rivi) + 1) {
    const char* yhtasuuri = std::strchr(rivi, '=');
    if (yhtasuuri == nullptr || yhtasuuri[1] == '\0') continue;
    if (maara >= SHL_LUOKITUKSIA_ENINTAAN) {
      MessageBox(dialogi, "Luokkia enemmän kuin sopii", "Virhe", MB_OK);
      break;
    }
    const std::string avain(rivi, static_cast<std::size_t>(yhtasuuri - rivi));
    // Boxes fill a column downwards before the next starts. With 10 in a column, box 12 goes to
    // column 1, row 2: one width plus 4 to the right, two heights plus 4 down.
    const int x = kulma.x + (maara / sarakkeessa) * (leveys + 4);
    const int y = kulma.y + (maara % sarakkeessa) * (korkeus + 2);
    HWND ruutu = CreateWindowEx(0, "BUTTON", yhtasuuri + 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, x,
                                y, leveys, korkeus, dialogi,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(ensimmainen + maara)),
                                GetModuleHandle(nullptr), nullptr);
    if (ruutu == nullptr) break;
    SendMessage(ruutu, WM_SETFONT, reinterpret_cast<WPARAM>(fontti), TRUE);
    // The key is stored only after its box exists, so box number i and luokitusavaimet[i] stay a
    // pair, as Tee_Xml needs.
    luokitusavaimet.push_back(avain);
    ++maara;
  }
  return maara;
}

namespace {

struct Dialogin_Tila {
  std::vector<std::int16_t> sarjat;  // ended by -1
  int luokituksia = 0;
  // True while Alusta fills the fields, so that the EN_CHANGE messages this causes are not taken
  // for the user's edits.
  bool lataus = false;
  // The options as the dialog opened or as the last "Tee XML" took them:
  // leaving without a run does not keep what was ticked meanwhile.
  unsigned valinnat = 0;
  char tarkkuus = 0;
};
Dialogin_Tila tila;

std::string Teksti(HWND dialogi, int id) {
  char teksti[300] = {};
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}

void Nayta_Tila(HWND dialogi, const char* teksti) { SetDlgItemText(dialogi, SHL_TILA, teksti); }

void Vapauta_Luokitukset(HWND dialogi) {
  for (int i = 0; i < tila.luokituksia; ++i) {
    if (HWND ruutu = GetDlgItem(dialogi, SHL_LUOKITUS + i)) DestroyWindow(ruutu);
  }
  luokitusavaimet.clear();
  tila.luokituksia = 0;
}

void Tallenna_Muutokset(HWND dialogi) {
  WritePrivateProfileString("RANKI", "KAUSI", Teksti(dialogi, SHL_KAUSI).c_str(), ini_polku);
  // The race id is cut to 8 characters and the name to 40. The archive header reads both from
  // sarjat[0], not from the dialog.
  Kopioi_Teksti_Kenttaan(sarjat[0].Class, Teksti(dialogi, SHL_KALENTERINUMERO).substr(0, 8).c_str(),
                         sizeof sarjat[0].Class);
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, Teksti(dialogi, SHL_NIMI).substr(0, 40).c_str(),
                         sizeof sarjat[0].Classname);
  ++muutoslaskuri;
  const std::string paikka = Teksti(dialogi, SHL_PAIKKA);
  // An empty place does not wipe the stored one, and without an open race file there is nowhere to
  // store it.
  if (!paikka.empty() && Kisatiedosto_Auki()) {
    WritePrivateProfileString("RACEINFO", "PLACE", paikka.c_str(), asetustiedosto);
    // All nulls make Windows write its cached copy of the settings file to disk.
    WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  }
  // The enabled state of this button is the record of unsaved changes: Tee_Xml and Poistu ask
  // about saving when it is enabled.
  Salli(dialogi, SHL_TALLENNA, false);
  Nayta_Tila(dialogi, "Muutokset tallessa");
}

// The classes of the race that have competitors and a display order, filtered.
void Tayta_Sarjalista(bool valinnoille) {
  tila.sarjat.clear();
  const int n = Sarjojen_Maara();
  std::vector<std::pair<int, int>> jarjestys;
  for (int i = 1; i <= n && i < MaximiSarjat; ++i) {
    const Sarja& s = sarjat[i];
    if (!Sarja_Kaytossa(i) || s.Seqno < 1 || s.Athletes < 1) continue;
    const int tyyppi = Sarjan_Tyyppi(s);
    bool mukaan = true;
    // The first option that is on decides alone. For the heat summary, heat 1 of the final level
    // is enough, since Kirjoita_Arkiston_Luokka moves from it to the qualification class.
    if (Valinta(ARKISTO_ERAKOONTI))
      mukaan = (s.LiputA & SARJA_A_ERAMUOTOINEN) && Sarjan_Eran_Taso(s) == ERATASO_FINAALI && s.Heat == 1;
    else if (Valinta(ARKISTO_OSATULOKSET))
      mukaan = tyyppi == SARJATYYPPI_JOUKKUE || tyyppi == SARJATYYPPI_KOKONAISTULOS;
    else if (Valinta(ARKISTO_KOKOONPANOT))
      mukaan = tyyppi == SARJATYYPPI_VIESTIJOUKKUE || (!valinnoille && (s.LiputB & SARJA_B_ERILLINEN_KOKOONPANO));
    else if (valinnoille)
      mukaan = (s.LiputA & SARJA_A_VALMIS) != 0;
    if (mukaan) jarjestys.emplace_back(s.Seqno, i);
  }
  // Pairs sort by display order first and by class number when Seqno is equal.
  std::sort(jarjestys.begin(), jarjestys.end());
  for (const auto& [seqno, i] : jarjestys) tila.sarjat.push_back(static_cast<std::int16_t>(i));
  // The end mark that Kirjoita_Arkisto_Xml stops at. An empty result is a lone -1, which is why
  // callers test the first entry as well as the size.
  tila.sarjat.push_back(-1);
}

void Lue_Valinnat(HWND dialogi) {
  unsigned valinnat = 0;
  // Box SHL_VALINTA + n stands for bit n, 0 to 14. The set is built from nothing, so any bit
  // without a box is lost.
  for (int bitti = 0; bitti < 15; ++bitti) {
    if (Valittu(dialogi, SHL_VALINTA + bitti)) valinnat |= 1u << bitti;
  }
  Arkiston_Valinnat = valinnat;
  // The same three characters are turned back into radio buttons in Alusta, so a change must be
  // made in both places.
  Arkiston_Tarkkuus = Valittu(dialogi, SHL_TARKKUUS_100) ? '?' : Valittu(dialogi, SHL_TARKKUUS_10) ? '>' : '=';
}

// "&Exit" is drawn by the dialog: green "Sulje ja poistu" while a document is open.
void Piirra_Poistu(const DRAWITEMSTRUCT& p) {
  if (Valinta(ARKISTO_TIEDOSTO_AUKI))
    Maalaa_Varilaatikko(p.hDC, p.rcItem, RGB(0, 200, 0), "Sulje ja poistu", 1);
  else
    Maalaa_Varilaatikko(p.hDC, p.rcItem, GetSysColor(COLOR_BTNFACE), "Exit", 1);
}

void Nayta_Tiedosto_Auki(HWND dialogi) {
  Nayta_Valinta(dialogi, SHL_VALINTA + 13, Valinta(ARKISTO_TIEDOSTO_AUKI));
  // The button is drawn by Piirra_Poistu from the option bit, so it must be redrawn when the bit
  // changes.
  InvalidateRect(GetDlgItem(dialogi, SHL_POISTU), nullptr, TRUE);
}

void Valitse_Sarjat(HWND dialogi, bool listaan) {
  // The options must be read first, because Tayta_Sarjalista filters by them.
  Lue_Valinnat(dialogi);
  if (tila.sarjat.empty() || tila.sarjat[0] < 1) Tayta_Sarjalista(true);
  // Room for all classes and the end mark. The dialog gets the earlier choice and writes the new
  // one into the same array.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(MaximiSarjat) + 2, SVALINTA_LOPPU);
  std::copy(tila.sarjat.begin(), tila.sarjat.end(), valitut.begin());
  const INT_PTR tulos =
      DialogBoxParam(GetModuleHandle(nullptr), listaan ? "VALINTA_LISTAAN" : "VALINTA_BOXIT", dialogi,
                     listaan ? DlgValintaListaan : DlgValintaBoxit, reinterpret_cast<LPARAM>(valitut.data()));
  // A negative result keeps the earlier selection.
  if (tulos < 0) return;
  tila.sarjat.clear();
  for (const std::int16_t s : valitut) {
    if (s < 1) break;
    tila.sarjat.push_back(s);
  }
  const int maara = static_cast<int>(tila.sarjat.size());
  tila.sarjat.push_back(-1);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "valittuna %d sarjaa, ei vielä tulostettu", maara);
  Nayta_Tila(dialogi, teksti);
}

void Tee_Xml(HWND dialogi) {
  if (Sallittu(dialogi, SHL_TALLENNA)) {
    // No goes on without saving the edited texts; Cancel stops before anything is changed.
    const int vastaus = MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return;
    if (vastaus == IDYES) Tallenna_Muutokset(dialogi);
  }
  // Tallenna_Muutokset does not store the date, and the archive header takes it from sarjat[0], so
  // it is copied here.
  sarjat[0].Racedate_Day = static_cast<std::uint8_t>(Luku_Enintaan(dialogi, SHL_PAIVA, 31));
  sarjat[0].Racedate_Month = static_cast<std::uint8_t>(Luku_Enintaan(dialogi, SHL_KUUKAUSI, 12));
  sarjat[0].Racedate_Year = static_cast<std::uint16_t>(Luku_Enintaan(dialogi, SHL_VUOSI, 9999));
  ++muutoslaskuri;
  std::vector<std::string> avaimet;
  for (int i = 0; i < tila.luokituksia && i < static_cast<int>(luokitusavaimet.size()); ++i) {
    if (Valittu(dialogi, SHL_LUOKITUS + i)) avaimet.push_back(luokitusavaimet[static_cast<std::size_t>(i)]);
  }
  if (avaimet.empty()) {
    MessageBox(dialogi, "Kisan luokitus unohtui?", "Varmistus", MB_OK);
    return;
  }
  Aseta_Arkiston_Luokat(avaimet.data(), static_cast<int>(avaimet.size()));
  Lue_Valinnat(dialogi);
  // From here on these are the options that Poistu puts back on leaving.
  tila.valinnat = Arkiston_Valinnat;
  tila.tarkkuus = Arkiston_Tarkkuus;
  if (tila.sarjat.empty() || tila.sarjat[0] < 1) Tayta_Sarjalista(false);
  char polku[MAX_PATH] = {};
  const std::string nimikentta = Teksti(dialogi, SHL_TIEDOSTO);
  // While a document is being carried on, the path shown in the dialog is used and no file name is
  // asked for.
  if (Valinta(ARKISTO_TIEDOSTO_AUKI) && !nimikentta.empty()) {
    std::snprintf(polku, sizeof polku, "%s", nimikentta.c_str());
  } else {
    // A document still open is put in place first, so that the save dialog
    // warns before the same name is chosen again and overwrites it.
    Paata_Arkisto();
    Nayta_Tiedosto_Auki(dialogi);
    char kansio_[MAX_PATH] = {};
    GetPrivateProfileString("TULOSARKISTO", "Kansio", kansio, kansio_, sizeof kansio_, ini_polku);
    // The race id names the file: only characters safe in a file name.
    char nimi[16] = {};
    std::snprintf(nimi, sizeof nimi, "%s", Teksti(dialogi, SHL_KALENTERINUMERO).substr(0, 8).c_str());
    Tiedostonimeksi(nimi);
    // An empty race id gives the pattern "*.xml"; an id such as "1234" suggests "1234.xml".
    std::snprintf(polku, sizeof polku, nimi[0] != '\0' ? "%s.xml" : "*.xml", nimi);
    if (Kysy_Tallennustiedosto(dialogi, kansio_, "xml", "Minne XML tehdään", polku, "XML Files\0*.xml\0\0") != 0) {
      // Cancelling drops the class selection, so the next run fills it again by the options then
      // ticked.
      tila.sarjat.clear();
      Nayta_Tila(dialogi, "Tehty 0 tulosriviä");
      return;
    }
  }
  SetDlgItemText(dialogi, SHL_TIEDOSTO, polku);
  const int rivit = Kirjoita_Arkisto_Xml(dialogi, tila.sarjat.data(), polku);
  std::string kansio_osa = polku;
  const std::size_t erotin = kansio_osa.rfind(PATH_SEPARATOR);
  if (erotin != std::string::npos) {
    kansio_osa.resize(erotin + 1);
    // The folder, with its final separator, is remembered as the starting point for the next
    // archive or statistics file.
    WritePrivateProfileString("TULOSARKISTO", "Kansio", kansio_osa.c_str(), ini_polku);
  }
  Nayta_Tiedosto_Auki(dialogi);
  tila.sarjat.clear();
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Tehty %d tulosriviä", rivit);
  Nayta_Tila(dialogi, teksti);
}

void Kausitilastoon(HWND dialogi) {
  char kansio_[MAX_PATH] = {};
  GetPrivateProfileString("TULOSARKISTO", "Kansio", kansio, kansio_, sizeof kansio_, ini_polku);
  std::string alku = kansio_;
  if (!alku.empty() && alku.back() != PATH_SEPARATOR) alku += PATH_SEPARATOR;
  char valittu[MAX_PATH] = "kausitilasto.csv";
  if (Kysy_Uusi_Tallennustiedosto(dialogi, alku.c_str(), "csv", "Minne CSV tehdään", valittu,
                                  "Excel csv-files\0*.csv\0\0") != 0)
    return;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Tehty %d tulosriviä", Kirjaa_Kilpailun_Tilasto(valittu));
  Nayta_Tila(dialogi, teksti);
}

void Poistu(HWND dialogi, INT_PTR tulos) {
  // Ticks made since the last run are discarded, except the open-document box, which is read
  // separately because it decides how the file is finished.
  Arkiston_Valinnat = tila.valinnat & ~ARKISTO_TIEDOSTO_AUKI;
  Arkiston_Tarkkuus = tila.tarkkuus;
  if (Valittu(dialogi, SHL_VALINTA + 13)) Arkiston_Valinnat |= ARKISTO_TIEDOSTO_AUKI;
  if (Valinta(ARKISTO_TIEDOSTO_AUKI) && Teksti(dialogi, SHL_TIEDOSTO).size() > 5) {
    tila.sarjat.clear();
    // The null list adds no class, so the call just closes the document at that path. The size
    // test skips names too short to be more than "x.xml".
    Kirjoita_Arkisto_Xml(dialogi, nullptr, Teksti(dialogi, SHL_TIEDOSTO).c_str());
  }
  // One left open when the box was unticked is finished as well: leaving
  // never strands what was written.
  Paata_Arkisto();
  Arkiston_Valinnat &= ~ARKISTO_TIEDOSTO_AUKI;
  if (Sallittu(dialogi, SHL_TALLENNA) &&
      MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES)
    Tallenna_Muutokset(dialogi);
  // The boxes and their keys go together, so the next opening starts with neither.
  Vapauta_Luokitukset(dialogi);
  tila.sarjat.clear();
  EndDialog(dialogi, tulos);
}

void Alusta(HWND dialogi) {
  tila = Dialogin_Tila{};
  tila.lataus = true;
  tila.luokituksia = Luo_Hiihtoluokat(dialogi, SHL_LUOKITUS, SHL_LUOKITUKSIA_SARAKKEESSA);
  // Without classifications the model box is still there, so it is hidden and the count set to 0
  // for the loops that use it.
  if (tila.luokituksia < 0) {
    Nayta(dialogi, SHL_LUOKITUS, false);
    tila.luokituksia = 0;
  }
  HWND laji = GetDlgItem(dialogi, SHL_LAJI);
  for (const Koodinimi* l = LAJIT; l->koodi >= 0; ++l) {
    const LRESULT kohta = SendMessage(laji, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(l->nimi));
    // The code is stored at the position the combo box returned, so Valittu_Laji gets the right
    // code whatever the order of the list.
    SendMessage(laji, CB_SETITEMDATA, static_cast<WPARAM>(kohta), l->koodi);
  }
  SendMessage(laji, CB_SETCURSEL, 0, 0);
  SYSTEMTIME nyt{};
  GetLocalTime(&nyt);
  // Year, month and day each fall back to today on their own when the race has 0 in that field.
  const int vuosi = sarjat[0].Racedate_Year != 0 ? sarjat[0].Racedate_Year : nyt.wYear;
  const int kk = sarjat[0].Racedate_Month != 0 ? sarjat[0].Racedate_Month : nyt.wMonth;
  SetDlgItemInt(dialogi, SHL_PAIVA, sarjat[0].Racedate_Day != 0 ? sarjat[0].Racedate_Day : nyt.wDay, FALSE);
  SetDlgItemInt(dialogi, SHL_KUUKAUSI, static_cast<UINT>(kk), FALSE);
  SetDlgItemInt(dialogi, SHL_VUOSI, static_cast<UINT>(vuosi), FALSE);
  // No document is open when the dialog starts, so the option is off even if it was on before.
  Arkiston_Valinnat &= ~ARKISTO_TIEDOSTO_AUKI;
  for (int bitti = 0; bitti < 15; ++bitti) Nayta_Valinta(dialogi, SHL_VALINTA + bitti, Valinta(1u << bitti));
  if (Arkiston_Tarkkuus == 0) Arkiston_Tarkkuus = Tarkkuus;
  CheckRadioButton(dialogi, SHL_TARKKUUS_SEK, SHL_TARKKUUS_100,
                   Arkiston_Tarkkuus == '?'   ? SHL_TARKKUUS_100
                   : Arkiston_Tarkkuus == '>' ? SHL_TARKKUUS_10
                                              : SHL_TARKKUUS_SEK);
  char oletus[16];
  // The default season follows the date shown: if Seuraavakausikk were 7, November 2024 would give
  // "2025". A stored season shorter than 2 characters gives way to the key "kuluvakausi".
  std::snprintf(oletus, sizeof oletus, "%d", vuosi + (kk >= Seuraavakausikk ? 1 : 0));
  char kausi[64] = {};
  GetPrivateProfileString("RANKI", "KAUSI", oletus, kausi, sizeof kausi, ini_polku);
  if (std::strlen(kausi) < 2) GetPrivateProfileString("RANKI", "kuluvakausi", "", kausi, sizeof kausi, ini_polku);
  SetDlgItemText(dialogi, SHL_KAUSI, kausi);
  SetDlgItemText(dialogi, SHL_KALENTERINUMERO, Kentta(sarjat[0].Class, sizeof sarjat[0].Class).c_str());
  SetDlgItemText(dialogi, SHL_NIMI, Kentta(sarjat[0].Classname, sizeof sarjat[0].Classname).c_str());
  SetDlgItemText(dialogi, SHL_PAIKKA, Kilpailuasetus("RACEINFO", "PLACE").c_str());
  // The fields were just filled from stored data, so there is nothing to save yet.
  Salli(dialogi, SHL_TALLENNA, false);
  tila.valinnat = Arkiston_Valinnat;
  tila.tarkkuus = Arkiston_Tarkkuus;
  // Must come after all the fields are set; otherwise filling them would enable the save button
  // and show the reminder.
  tila.lataus = false;
}

}  // namespace

INT_PTR DlgShlKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlID != SHL_POISTU) return FALSE;
      Piirra_Poistu(*p);
      return TRUE;
    }
    case WM_INITDIALOG:
      // The dialog works on the open race's data, so without a race file it ends before Alusta
      // builds anything.
      if (!Kisatiedosto_Auki()) {
        MessageBox(dialogi, "Kisatiedostoa ei ole avattu", "Avaa ensin haluttu kisatiedosto", MB_OK);
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Alusta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case SHL_KAUSI:
        case SHL_KALENTERINUMERO:
        case SHL_NIMI:
        case SHL_PAIKKA:
        case SHL_PAIVA:
        case SHL_KUUKAUSI:
        case SHL_VUOSI:
          if (HIWORD(wParam) == EN_CHANGE && !tila.lataus) {
            Salli(dialogi, SHL_TALLENNA, true);
            Nayta_Tila(dialogi, "Tallenna muutokset ennen tiedoston tekoa");
          }
          return TRUE;
        case SHL_TALLENNA:
          Tallenna_Muutokset(dialogi);
          return TRUE;
        case SHL_TEE_XML:
          Tee_Xml(dialogi);
          return TRUE;
        case SHL_KAUSITILASTO:
          Kausitilastoon(dialogi);
          return TRUE;
        case SHL_VALITSE_RUUDUT:
        case SHL_VALITSE_LISTA:
          Valitse_Sarjat(dialogi, id == SHL_VALITSE_LISTA);
          return TRUE;
        case IDCANCEL:
          // Turning the save button off first makes Poistu skip its question about saving. Closing
          // by WM_CLOSE does not do this and still asks.
          Salli(dialogi, SHL_TALLENNA, false);
          Poistu(dialogi, 0);
          return TRUE;
        case SHL_POISTU:
        case IDOK:
          Poistu(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Poistu(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT Avaa_Shl_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "SHL_KANSI", ikkuna, DlgShlKansi, static_cast<LPARAM>(nykyinen_sarja));
  return 0;
}
