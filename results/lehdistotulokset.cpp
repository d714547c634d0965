/*
 * Writes results as running text for the press: each class becomes a paragraph of its heading and
 * its competitors parted by commas, wrapped to the line width. Kirjoita_Lehdistotulokset does this
 * for ordinary classes on a given output, Kirjoita_Erien_Lehdistotulokset for heat classes into a
 * text file the user picks. Both start a paragraph with Aloita_Lehdistokappale and then pass the
 * line buffer and its length through Lehdistotulosten_Sarjakappale, which writes the full lines
 * and returns the length of the unfinished one. That length must go into the next call, and the
 * caller writes what remains at the end.
 */
#include "results/lehdistotulokset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "competitors/seurat.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/listaasetukset.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostiedosto.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/eratulokset.h"
#include "results/kokonaistulokset.h"
#include "results/listatekstit.h"
#include "results/sivuotsikot.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr int KUNTOILU = 10;  // sport family without places or results
constexpr int LYHIN_RIVI = 150;
constexpr int PISIN_RIVI = 8000;
constexpr int TILARIVIN_VIESTIOSA = 4;

// Null until a formatter is registered; while it is null, Kilpailijan_Teksti leaves the extra
// field out whatever STTEXTRA says.
Lehdistokentan_Muotoilija lisakentta = nullptr;

int Rivin_Leveys() { return std::min<int>(Leveys, PISIN_RIVI); }
// A word longer than this is cut, so that an empty line always has room for it.
int Pisin_Sana() { return std::max(LYHIN_RIVI, Rivin_Leveys()); }

// A time in the dotted form, the blanks in front left out.
std::string Pisteaika(std::int32_t aika, char tarkkuus) {
  char teksti[AIKAERON_KOKO];
  Kirjoita_Aikaero_Tekstiin(teksti, aika, LEHDISTO_OMA_TULOS, tarkkuus);
  return teksti;
}

// Points: whole ones as such, others with at most three decimals.
std::string Pisteet_Tekstiksi(float pisteet) {
  char teksti[LUVUN_KOKO];
  Luku_Tekstiksi_Ilman_Nollia(teksti, pisteet);
  return teksti;
}

// The first two sort fields of the class decide whether points stand as the result. They do when
// points come first, or second after a field that is neither result nor points. When neither field
// is one of the two, points are used only for a competitor without a time. Result first and points
// second means the result is shown.
bool Tuloksena_Pisteet(const Sarja& s, const Kilpailija& k) {
  const int eka = s.BestSeqFields_First, toka = s.BestSeqFields_Second;
  const bool eka_muu = eka != JARJESTYSKENTTA_TULOS && eka != JARJESTYSKENTTA_PISTEET;
  const bool toka_muu = toka != JARJESTYSKENTTA_TULOS && toka != JARJESTYSKENTTA_PISTEET;
  return eka == JARJESTYSKENTTA_PISTEET || (eka_muu && toka == JARJESTYSKENTTA_PISTEET) ||
         (eka_muu && toka_muu && k.Totaltime < 1);
}

std::string Tulos(const Sarja& s, const Kilpailija& k, int karsina, std::int32_t vertailu) {
  // A state code takes the place of the whole result, so neither points nor a gap is shown beside
  // it.
  if (k.Flags & TILA_EI_LOPPUTULOSTA) {
    char tila[8];
    Tila_Tekstiksi(karsina, tila);
    return tila;
  }
  if (Tuloksena_Pisteet(s, k)) return Pisteet_Tekstiksi(k.Points);
  if (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) {
    const char tarkkuus = Seurat_Tulostustarkkuus;
    char teksti[AIKAERON_KOKO];
    // The caller has cut vertailu to the same precision, so the time must be cut before the two
    // are compared. In tenths, 61.28 against a best of 61.21 becomes 61.2 against 61.2 and is
    // written as a time; uncut it would exceed 61.2 and be written as a gap of nothing.
    Kirjoita_Aikaero_Tekstiin(teksti, Katkaise_Tarkkuuteen(k.Totaltime, tarkkuus), vertailu, tarkkuus);
    return teksti;
  }
  // Points held as hundredths.
  std::int32_t arvo = k.Totaltime;
  // With Erotus 0 all but the best result show how much they fall short: 25050 against 25200
  // leaves 150, written as 1.50. LEHDISTO_OMA_TULOS as the comparison keeps the competitor's own
  // points.
  if (Erotus == 0 && arvo != vertailu && vertailu != LEHDISTO_OMA_TULOS) arvo = vertailu - arvo;
  // Taken in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits. The
  // sign is dropped.
  const long long itseis = std::llabs(static_cast<long long>(arvo));
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%lld.%02lld", itseis / 100, itseis % 100);
  return teksti;
}

std::string Sakot(const Kilpailija& k) {
  char erittely[SAKKOERITTELY_ENINTAAN + 1];
  const int n = Sakkoerittely(&k, erittely, MAALIMATKA, 1);
  return n > 0 ? std::string(erittely, static_cast<std::size_t>(n)) : std::string();
}

bool Sakkoerittelyin(const Sarja& s) {
  return STTSAKKOERITTELY && s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && Ammuntapaikkoja(s) > 0;
}

// " (runner, runner, ...)" of a complete relay team, else nothing.
std::string Kokoonpano(int karsina, const Sarja& s) {
  if (s.Legs < 1) return {};
  // Index 0 is left unused so that the leg number is the index: four legs take five entries and
  // use 1 to 4.
  std::vector<std::uint16_t> osuudet(static_cast<std::size_t>(s.Legs) + 1, EI_OSUUTTA);
  if (Kokoa_Viestijoukkue(karsina, osuudet.data(), s.Legs, nullptr) < 1) return {};
  std::string teksti = " (";
  for (int osuus = 1; osuus <= s.Legs; ++osuus) {
    const Kilpailija* j = osuudet[osuus] != EI_OSUUTTA ? Kilpailija_Paikassa(osuudet[osuus]) : nullptr;
    // One leg without a runner drops the whole line-up, the runners already added included.
    if (j == nullptr) return {};
    teksti += Kentan_Teksti(j->Name, sizeof j->Name);
    const Sarja* js = Sarja_Kelpaa(j->ClassID) ? &sarjat[j->ClassID] : nullptr;
    if (STTOSUUSAIKA) {
      // The leg time follows the precision of the runner's own class; 0 there, or an unusable
      // class, falls back on Tarkkuus.
      const char tarkkuus = js != nullptr && js->Precision != 0 ? static_cast<char>(js->Precision) : Tarkkuus;
      teksti += ' ';
      teksti += j->Totaltime < 1 ? std::string("-,-") : Pisteaika(Katkaise_Tarkkuuteen(j->Totaltime, tarkkuus), tarkkuus);
    }
    if (STTOSUUSSIJA) {
      char sija[16];
      if (j->Rank < 1)
        std::strcpy(sija, "(-)");
      else
        std::snprintf(sija, sizeof sija, "(%d.)", j->Rank);
      teksti += sija;
    }
    if (js != nullptr && STTSAKKOERITTELY && js->Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
      const std::string sakot = Sakot(*j);
      if (!sakot.empty()) teksti += ", " + sakot;
    }
    teksti += ", ";
  }
  // Each runner ended with ", ", so the last two characters become the closing bracket. Legs is at
  // least 1 here, so a runner has been added and the opening bracket is not what gets replaced.
  teksti.replace(teksti.size() - 2, 2, ")");
  return teksti;
}

// Joins the parts in a fixed order: place, name, club, extra field, result, penalties, line-up. A
// sija below 1 leaves out the place and a vertailu below 1 the result. ClassID must be valid,
// because it indexes sarjat at once; Lehdistotulosten_Sarjakappale checks it before calling.
std::string Kilpailijan_Teksti(const Kilpailija& k, int karsina, std::int32_t vertailu, int sija) {
  const Sarja& s = sarjat[k.ClassID];
  const bool kuntoilu = s.Sporttype_Family == KUNTOILU;
  std::string teksti;
  if (sija >= 1 && !kuntoilu) teksti = std::to_string(sija) + ") ";
  const bool viesti = Sarja_On_Viestin_Sarja(s);
  if (!viesti) {
    teksti += Kentan_Teksti(k.Name, sizeof k.Name);
    // Seuranimi 2 leaves the club out, 1 shortens it and other values give it in full.
    if (Seuranimi != 2) {
      char seura[sizeof k.Clubname + 1];
      if (Seuranimi == 1)
        Lyhenna_Seuran_Nimi(k.Clubname, sizeof k.Clubname, seura);
      else
        std::snprintf(seura, sizeof seura, "%s", Kentan_Teksti(k.Clubname, sizeof k.Clubname).c_str());
      teksti += ' ';
      teksti += seura;
    }
  } else {
    if (STTJOUKKUENIMI) teksti += Kentan_Teksti(k.Name, sizeof k.Name);
    if (STTJOUKKUESEURA) teksti += ' ' + Kentan_Teksti(k.Clubname, sizeof k.Clubname);
  }
  if (STTEXTRA >= 0 && lisakentta != nullptr) {
    std::vector<char> arvo(LEHDISTOKENTAN_KOKO, '\0');
    // The returned length is clamped before use, so a negative or too large answer cannot make the
    // append read outside the buffer.
    const int n = std::clamp(lisakentta(STTEXTRA, arvo.data(), karsina, Seurat_Tulostustarkkuus, sija), 0,
                             LEHDISTOKENTAN_KOKO - 1);
    teksti += ' ';
    teksti.append(arvo.data(), static_cast<std::size_t>(n));
  }
  if (vertailu >= 1 && !(s.LiputA & SARJA_A_EI_AIKAA) && !kuntoilu) teksti += ' ' + Tulos(s, k, karsina, vertailu);
  if (!viesti && Sakkoerittelyin(s)) {
    const std::string sakot = Sakot(k);
    if (!sakot.empty()) teksti += ", " + sakot;
  }
  if (viesti && STTKOKOONPANO) teksti += Kokoonpano(karsina, s);
  return teksti;
}

// The race name, control characters made blanks, trailing blanks off.
std::string Kisan_Nimi() {
  char nimi[sizeof sarjat[0].Classname + 1];
  std::memcpy(nimi, sarjat[0].Classname, sizeof sarjat[0].Classname);
  // The copy is one byte longer than the field and gets its own NUL, so a name that fills the
  // whole field still ends.
  nimi[sizeof sarjat[0].Classname] = '\0';
  int n = static_cast<int>(std::strlen(nimi));
  Korvaa_Ohjausmerkit(nimi, n);
  while (n > 0 && nimi[n - 1] == ' ') --n;
  return std::string(nimi, static_cast<std::size_t>(n));
}

void Kirjoita(int tuloste, const std::string& rivi, std::uint8_t laji = 1) {
  Kirjoita_Listarivi(tuloste, laji, rivi.data(), static_cast<int>(rivi.size()));
}

void Ilmoita_Kirjoitusvirhe(const char* polku) {
  char viesti[MAX_PATH + 64];
  std::snprintf(viesti, sizeof viesti, "Tiedostoa %s ei voi kirjoittaa", polku);
  MessageBox(paaikkuna, viesti, "Virhe", MB_OK | MB_ICONSTOP);
}

}  // namespace

void Aloita_Lehdistotulokset(int tuloste) {
  Kirjoita(tuloste, Kisan_Nimi(), 2);
  Kirjoita(tuloste, "Tuloksia");
}

int Aloita_Lehdistokappale(char* rivi, int sarja) {
  char otsikko[200];
  // The heading is copied without a NUL, so the returned length alone tells where the text ends.
  // It is cut to fit the line buffer.
  const int n = std::min(Sarjan_Otsikkoteksti(otsikko, sarja, ": "), Lehdistorivin_Koko() - 1);
  std::memcpy(rivi, otsikko, static_cast<std::size_t>(n));
  return n;
}

int Kirjoita_Aikaero_Tekstiin(char* teksti, std::int32_t aika, std::int32_t vertailu, int tarkkuus) {
  const char koodi = static_cast<char>(tarkkuus);
  int n = 0;
  std::int32_t arvo = aika;
  // With Erotus 0 a time over the comparison is turned into the gap, otherwise the time itself is
  // written. The subtraction is made in 64 bits and brought back to the time range by
  // Rajaa_Aikaan.
  if (Erotus == 0 && aika > vertailu) {
    arvo = Katkaise_Tarkkuuteen(Rajaa_Aikaan(static_cast<long long>(aika) - vertailu), koodi);
    // Against 0 the gap is the time itself, so it gets no mark.
    if (vertailu != 0) teksti[n++] = Plussaero;
  }
  char muoto[AIKAERON_KOKO];
  Aika_Pistemuotoon(muoto, Rajaa_Aikaan(std::llabs(static_cast<long long>(arvo))), koodi);
  const char* alku = muoto;
  while (*alku == ' ') ++alku;
  // The caller's buffer must have AIKAERON_KOKO bytes. One is kept for the NUL and one for the
  // mark if it was written.
  const std::size_t pituus = std::min(std::strlen(alku), static_cast<std::size_t>(AIKAERON_KOKO - 1 - n));
  std::memcpy(teksti + n, alku, pituus);
  n += static_cast<int>(pituus);
  teksti[n] = '\0';
  return n;
}

int Luku_Tekstiksi_Ilman_Nollia(char* teksti, float luku) {
  // Outside the int range the conversion is undefined; such a value is never whole here.
  if (std::isfinite(luku) && std::fabs(luku) < 2.0e9f) {
    const int kokonainen = static_cast<int>(luku);
    // Only a whole value survives the trip through int unchanged: 12.0 gives "12", while 12.5 goes
    // on to the decimal form, where "12.500" is stripped to "12.5".
    if (static_cast<float>(kokonainen) == luku) return std::snprintf(teksti, LUVUN_KOKO, "%d", kokonainen);
  }
  int n = std::snprintf(teksti, LUVUN_KOKO, "%.3f", static_cast<double>(luku));
  if (n < 0) n = 0;
  if (n >= LUVUN_KOKO) n = LUVUN_KOKO - 1;
  // Zeros are stripped only when the text has a decimal point; without one they would belong to
  // the number itself, as in a huge value cut before its decimals.
  if (std::memchr(teksti, '.', static_cast<std::size_t>(n)) != nullptr) {
    while (n > 1 && teksti[n - 1] == '0') --n;
    // 2.0004 is "2", not "2." that reads as the end of a sentence.
    if (n > 1 && teksti[n - 1] == '.') --n;
  }
  teksti[n] = '\0';
  // A small negative value such as -0.0001 is rounded to "-0.000" and stripped to "-0", so the
  // sign is taken off here.
  if (std::strcmp(teksti, "-0") == 0) std::strcpy(teksti, "0"), n = 1;
  return n;
}

void Rekisteroi_Lehdistokentan_Muotoilija(Lehdistokentan_Muotoilija muotoilija) { lisakentta = muotoilija; }

// Enough for an unfinished line: a piece of at most Pisin_Sana() characters goes on an empty line,
// a piece that would reach the width has the line written first, and the separator is added only
// below the width. With Leveys 80 the size is 150 + 6 = 156.
int Lehdistorivin_Koko() { return Pisin_Sana() + 6; }

int Lehdistotulosten_Sarjakappale(int tuloste, char* rivi, int pituus, int karsina, std::int32_t vertailu,
                                  int sija) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // An unusable competitor or class returns the length as it came, so the caller's unfinished line
  // stays intact.
  if (k == nullptr || rivi == nullptr || !Sarja_Kelpaa(k->ClassID)) return pituus;
  const std::string teksti = Kilpailijan_Teksti(*k, karsina, vertailu, sija);
  const int leveys = Rivin_Leveys();
  const std::size_t pisin = static_cast<std::size_t>(Pisin_Sana());
  for (std::size_t alku = 0; alku < teksti.size();) {
    // A line may break after a blank, a hyphen or a dot, and that character stays with the piece
    // before it: "12) Ab-Cd 1.05" gives "12) ", "Ab-", "Cd ", "1." and "05".
    std::size_t loppu = teksti.find_first_of(" -.", alku);
    loppu = loppu == std::string::npos ? teksti.size() : loppu + 1;
    loppu = std::min(loppu, alku + pisin);
    const int sana = static_cast<int>(loppu - alku);
    // A line that would reach the width is written before the piece is added: with width 80, 75
    // characters and a piece of 5 start a new line. The test for a non-empty line keeps an
    // overlong piece from writing an empty line first.
    if (pituus > 0 && pituus + sana >= leveys) {
      Kirjoita_Listarivi(tuloste, 1, rivi, pituus);
      pituus = 0;
    }
    std::memcpy(rivi + pituus, teksti.data() + alku, static_cast<std::size_t>(sana));
    pituus += sana;
    alku = loppu;
  }
  // The separator is added only if the line stays under the width with it: at width 80 a length of
  // 77 grows to 79, while from 78 on it is left out.
  if (pituus > 0 && pituus < leveys - 2) {
    rivi[pituus++] = ',';
    rivi[pituus++] = ' ';
  }
  return pituus;
}

int Kirjoita_Lehdistotulokset(int tuloste, const std::int16_t* valitut) {
  if (sarjat == nullptr || valitut == nullptr) return 0;
  std::vector<char> rivi;
  std::vector<std::int16_t> lista;
  try {
    // Both buffers are reserved before the opening lines, so running out of memory here returns -1
    // with nothing written.
    rivi.resize(static_cast<std::size_t>(Lehdistorivin_Koko()));
    lista.resize(static_cast<std::size_t>(std::max(Maximi, 0)) + 1);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  Aloita_Lehdistotulokset(tuloste);
  const int parhaat = Seurat_Parhaat;
  int kirjoitettu_yhteensa = 0;
  for (const std::int16_t* p = valitut; *p > 0; ++p) {
    const int sarja = *p;
    if (!Sarja_Kaytossa(sarja)) continue;
    const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
    if (maara < 1) continue;
    const Sarja& s = sarjat[sarja];
    // The class itself counts too: a class with three written competitors adds 4 to the returned
    // number.
    ++kirjoitettu_yhteensa;
    // The first competitor with a final result gives the comparison for the whole class, and those
    // before it are passed over. If nobody has a final result, eka equals maara and no competitor
    // is written under the heading.
    int eka = 0;
    while (eka < maara && !On_Lopputulos(lista[eka])) ++eka;
    std::int32_t vertailu = 0;
    if (eka < maara) {
      vertailu = kilpailijat[lista[eka]]->Totaltime;
      // Points held as hundredths are no time to cut to the precision.
      if (s.LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS) vertailu = Katkaise_Tarkkuuteen(vertailu, Seurat_Tulostustarkkuus);
    }
    int pituus = Aloita_Lehdistokappale(rivi.data(), sarja);
    int kirjoitettu = 0, ulkopuolisia = 0;
    // A line of its own for each team is used only in relay classes whose line-up is written.
    const bool uusi_rivi = Sarja_On_Viestin_Sarja(s) && STTKOKOONPANO && STTUUSIRIVI;
    for (int i = eka; i < maara; ++i) {
      const Kilpailija& k = *kilpailijat[lista[i]];
      // Those outside the competition are only counted here, so they do not use up the places of
      // parhaat.
      if (k.Flags & TILA_ULKOPUOLINEN) {
        ++ulkopuolisia;
        continue;
      }
      if ((k.Flags & TILA_DNS) && !Tulostus_Poissaolijat) continue;
      pituus = Lehdistotulosten_Sarjakappale(tuloste, rivi.data(), pituus, lista[i], vertailu, k.Rank);
      ++kirjoitettu;
      // With parhaat 3 and places 1, 2, 3, 3, 5 the third one shares its place with the next, so
      // the loop goes on; the fourth is followed by place 5 and ends it, with four written.
      if (kirjoitettu < parhaat) {
        if (uusi_rivi && pituus >= 3) {
          Kirjoita_Listarivi(tuloste, 1, rivi.data(), pituus);
          pituus = 0;
        }
      } else if (k.Rank < 1 || i + 1 >= maara || kilpailijat[lista[i + 1]]->Rank != k.Rank) {
        // Those sharing the last written place come along; those without a
        // place (not started, out, still running) share none.
        break;
      }
    }
    // The length is 0 when uusi_rivi has just written the last team, and then no further line is
    // needed here.
    if (pituus > 2) Kirjoita_Listarivi(tuloste, 1, rivi.data(), pituus);
    if (ulkopuolisia > 0 && STTULKOPUOLISET) {
      char alku[128];
      pituus = std::snprintf(alku, sizeof alku, "%s %d %s: ", Lue_Otsikko("ULKOP", "Kilpailun ulkopuolella"),
                             ulkopuolisia, "Kpl");
      // snprintf may return more than it wrote, so the length is limited to what alku holds and
      // the line buffer can take.
      pituus = std::clamp(pituus, 0, std::min(static_cast<int>(sizeof alku) - 1, Lehdistorivin_Koko() - 1));
      std::memcpy(rivi.data(), alku, static_cast<std::size_t>(pituus));
      for (int i = eka; i < maara && kirjoitettu <= parhaat; ++i) {
        const Kilpailija& k = *kilpailijat[lista[i]];
        if (!(k.Flags & TILA_ULKOPUOLINEN) || !On_Lopputulos(lista[i])) continue;
        if ((k.Flags & TILA_DNS) && !Tulostus_Poissaolijat) continue;
        // Place 0 leaves the place number out for those outside the competition.
        pituus = Lehdistotulosten_Sarjakappale(tuloste, rivi.data(), pituus, lista[i], vertailu, 0);
        ++kirjoitettu;
      }
      if (pituus > 2) Kirjoita_Listarivi(tuloste, 1, rivi.data(), pituus);
    }
    kirjoitettu_yhteensa += kirjoitettu;
    Kirjoita_Listarivi(tuloste, 1, "", 0);
  }
  if (tuloste == TULOSTIN) Tulosta_Mainos(3);
  return kirjoitettu_yhteensa;
}

int Kirjoita_Erien_Sarjakappale(int tuloste, int sarja, const Kokonaistulosrivi* rivit, int maara) {
  if (!Sarja_Kelpaa(sarja) || rivit == nullptr) return 0;
  std::vector<char> rivi(static_cast<std::size_t>(Lehdistorivin_Koko()));
  int pituus = Aloita_Lehdistokappale(rivi.data(), sarja);
  // The limit applies to the rows looked at, so a skipped row uses up one of them: with a limit of
  // 3 and one row disqualified, two competitors are written. The returned number is that of the
  // rows looked at.
  const int katsottavia = std::clamp<int>(Seurat_Parhaat, 0, std::max(maara, 0));
  int sija = 0;
  for (int i = 0; i < katsottavia; ++i) {
    const int karsina = rivit[i].urheilija;
    const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
    if (k == nullptr || (k->Flags & (TILA_EI_LOPPUTULOSTA | TILA_DSQ | TILA_ULKOPUOLINEN))) continue;
    // The place is counted from the order of the rows and raised only for a written competitor, so
    // skipped rows leave no gap. The comparison 0 leaves the result out of the text.
    pituus = Lehdistotulosten_Sarjakappale(tuloste, rivi.data(), pituus, karsina, 0, ++sija);
  }
  if (pituus >= 3) Kirjoita_Listarivi(tuloste, 1, rivi.data(), pituus);
  Kirjoita_Listarivi(tuloste, 1, "", 0);
  return katsottavia;
}

int Kirjoita_Erien_Lehdistotulokset(const std::int16_t* valitut) {
  if (sarjat == nullptr || valitut == nullptr) return 0;
  std::vector<Kokonaistulosrivi> rivit;
  char hakemisto[MAX_PATH + 1] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, hakemisto, sizeof hakemisto, ini_polku);
  char polku[MAX_PATH + 1] = "";
  // Any answer but 0 from the dialog ends the call before a file is created.
  if (Kysy_Tallennustiedosto(paaikkuna, hakemisto, "txt", "Minne STT:n *.txt tehdään", polku,
                             "txt-files(*.txt)\0*.txt\0\0") != 0)
    return 0;
  int tiedosto = Luo_Tulostiedosto(polku);
  if (tiedosto < 0) {
    Ilmoita_Kirjoitusvirhe(polku);
    return 0;
  }
  Aloita_Lehdistotulokset(tiedosto);
  int yhteensa = 0;
  for (const std::int16_t* p = valitut; *p > 0; ++p) {
    const int sarja = *p;
    if (!Sarja_Kaytossa(sarja)) continue;
    if (!Erasarja_Listataan(sarja, true)) continue;
    std::int16_t tasot[ERATASOJEN_LASKUREITA];
    const int maara = Keraa_Jarjestetyt_Erien_Tulokset(sarja, rivit, tasot);
    // A negative count ends the classes, but the file is still closed and the counters are cleared
    // below.
    if (maara < 0) break;
    yhteensa += Kirjoita_Erien_Sarjakappale(tiedosto, sarja, rivit.data(), maara);
  }
  tiedosto = Sulje_Tulostiedosto(tiedosto, nullptr);
  // The error is asked for after the closing, so it is read once all writing is over. The count is
  // still shown and returned when there was one.
  if (Tulostiedoston_Virhe() != 0) {
    Ilmoita_Kirjoitusvirhe(polku);
  }
  // WorkCount is cleared in all class slots up to MaximiSarjat, chosen or not, so values held
  // there before the call do not outlive it.
  for (int i = 0; i < MaximiSarjat; ++i) sarjat[i].WorkCount = 0;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d urheilijan tulosriviä tehty", yhteensa);
  Aseta_Tilarivin_Teksti(teksti, TILARIVIN_VIESTIOSA, 0);
  tilarivin_viestilaskuri = 10;
  return yhteensa;
}
