// Club fees, packing lists and the district start list.
#include "competitors/seura_hommat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "competitors/seurat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/listaasetukset.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/tulostus.h"
#include "racedata/turvatallennus.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"

namespace {

// Prints club packing lists, compact club lists, a fee summary and a district start list, writes
// the fees by club to a CSV, and runs the dialog that starts them. Reports over many clubs take
// one representative slot per club, sort these by club name and gather the members in one pass;
// sums are made club by club from the class fees. Callers lend the 16-bit slot arrays that the
// reports use as work space. The dialog handlers make these arrays, share settings in one state
// variable and choose whether the printout ends or stays open.
constexpr int TULOSTE = -1;  // the print sink
constexpr std::uint8_t SIVU_ILMOITTAUTUNEET = 4;
constexpr std::uint8_t SIVU_MAKSUYHTEENVETO = 5;
constexpr std::uint8_t SIVU_SEURALISTA = 9;
constexpr std::uint8_t RIVI_PUSSITUS = 9;
constexpr std::uint32_t EI_LAHTOAIKAA = 86400001;
// Fees from here on are no fees of the CSV columns.
constexpr double SUURIN_MAKSU = 1000000.0;
constexpr int SEURAN_LEVEYS = sizeof(Kilpailija::Clubname);
// The minimum length of a club's packing list when the settings give none, and also when the
// setting is used up by asking for separate pages.
constexpr int OLETUSKOKO = 6;
// [Tulostus] Pussituslistankoko above this: every club on a page of its own.
constexpr int OMAN_SIVUN_RAJA = 99;

// Looks at the class and not at the entry: a class with no basic fee but a late fee is not a
// zero-fee class, even for someone entered in time. A competitor without a class counts as
// zero-fee.
bool Nollamaksu(const Kilpailija& k) {
  const Sarja* s = Kilpailijan_Sarja(k);
  return s == nullptr || (s->Fee == 0.0 && s->LateFee == 0.0);
}

bool Myohainen(const Kilpailija& k) { return (k.Flags & TILA_JALKI_ILMOITTAUTUNUT) != 0; }

// With a fee of 10 and a late fee of 5, a late entry costs 15 and one made in time 10. The late
// fee is an addition, not a replacement.
double Maksu(const Kilpailija& k) {
  const Sarja* s = Kilpailijan_Sarja(k);
  if (s == nullptr) return 0.0;
  return s->Fee + (Myohainen(k) ? s->LateFee : 0.0);
}

// A working list for the members of one club; empty when memory fails.
std::vector<std::int16_t> Tyolista() {
  std::vector<std::int16_t> lista;
  try {
    // Room for every reserved slot and the end mark -1. The size is at least 2 even in an empty
    // race, so an empty vector can mean nothing but failed memory, and that is what the callers
    // test.
    lista.resize(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 2);
  } catch (const std::bad_alloc&) {
    lista.clear();
  }
  return lista;
}

// The representatives of the clubs in club name order.
int Seurat_Jarjestyksessa(std::int16_t* lista) {
  // Leaves one slot per club in the caller's array and returns their number. The array must have
  // room for all clubs; the callers in the dialog take it from Tyolista.
  const int n = Seurojen_Edustajat(lista);
  std::stable_sort(lista, lista + n,
                   [](const std::int16_t& a, const std::int16_t& b) { return Vertaa_Seura(&a, &b) < 0; });
  return n;
}

// The club field of a slot as a NUL-terminated text.
std::string Seurakentta(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return {};
  // The field may be full to its last character with no terminator, so the length is limited to
  // the field's width. The text is kept as stored, since it is also used as the search key;
  // Kentan_Teksti makes the form shown to the operator.
  return std::string(k->Clubname, strnlen(k->Clubname, SEURAN_LEVEYS));
}

// Every club's competitors gathered in one walk over the slots (a walk per
// club would make the lists of a big race quadratic): the members of club e
// of the given order are jasenet[alku[e] .. alku[e + 1]), in slot order.
struct Seurojen_Jasenet {
  std::vector<std::int16_t> jasenet;
  std::vector<int> alku;

  // False when memory fails.
  bool Kokoa(const std::int16_t* seurat, int n) {
    try {
      // The keys are views that own no text, so the map is kept local to this call and is not
      // stored in the struct.
      std::unordered_map<std::string_view, int> kohdat;
      kohdat.reserve(static_cast<std::size_t>(n) * 2);
      // The value is the club's place in the given order, so the results can be asked for by the
      // same index. A name that comes twice keeps its first place.
      for (int e = 0; e < n; ++e) kohdat.emplace(Kilpailijan_Seura(*kilpailijat[seurat[e]]), e);
      const int raja = Kilpailijoiden_Hakuraja();
      std::vector<int> seura(static_cast<std::size_t>(std::max(raja, 0)), -1);
      alku.assign(static_cast<std::size_t>(n) + 1, 0);
      for (int i = 0; i < raja; ++i) {
        const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
        if (k == nullptr) continue;
        const auto loytyi = kohdat.find(Kilpailijan_Seura(*k));
        // A competitor whose club is not among the given ones keeps the mark -1 and is left out of
        // all groups.
        if (loytyi == kohdat.end()) continue;
        seura[static_cast<std::size_t>(i)] = loytyi->second;
        // Counted one place ahead, so that the running sum below turns the counts straight into
        // start positions.
        ++alku[static_cast<std::size_t>(loytyi->second) + 1];
      }
      // Example: clubs with 2, 0 and 3 members give 0, 2, 0, 3 here, and the sum makes them 0, 2,
      // 2, 5. The middle club then has the empty range from 2 to 2, and the last value is the
      // total.
      for (int e = 0; e < n; ++e) alku[static_cast<std::size_t>(e) + 1] += alku[static_cast<std::size_t>(e)];
      jasenet.resize(static_cast<std::size_t>(alku[static_cast<std::size_t>(n)]));
      // The next free place of each club, starting from a copy of the start positions, because
      // alku itself must stay unchanged for the lookups. The total at the end is left out of the
      // copy.
      std::vector<int> seuraava(alku.begin(), alku.end() - 1);
      // The second walk uses the club remembered for each slot instead of searching again. Going
      // in slot order keeps the members of a club in that order.
      for (int i = 0; i < raja; ++i) {
        const int e = seura[static_cast<std::size_t>(i)];
        if (e >= 0) jasenet[static_cast<std::size_t>(seuraava[static_cast<std::size_t>(e)]++)] = static_cast<std::int16_t>(i);
      }
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // Club e's members into the list (ended by -1), in start order or slot
  // order as Keraa_Seuran_Kilpailijat gives them; their number.
  int Seuran(int e, std::int16_t* lista, bool lahtojarjestyksessa) const {
    const auto a = jasenet.begin() + alku[static_cast<std::size_t>(e)];
    const auto b = jasenet.begin() + alku[static_cast<std::size_t>(e) + 1];
    const int n = static_cast<int>(b - a);
    std::copy(a, b, lista);
    lista[n] = -1;
    if (lahtojarjestyksessa)
      std::stable_sort(lista, lista + n,
                       [](const std::int16_t& x, const std::int16_t& y) { return Vertaa_Lahtoaika(&x, &y) < 0; });
    return n;
  }
};

// Formats a piece of text and places it at a column of the print row. The length from snprintf is
// what the text would have needed, or negative on an error, so it is limited to what the buffer
// really holds.
void Muotoile(char* rivi, int sarake, const char* muoto, auto... arvot) {
  char teksti[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(teksti, sizeof teksti, muoto, arvot...);
  Sijoita_Listariville(rivi, sarake, teksti, std::clamp(n, 0, static_cast<int>(sizeof teksti) - 1));
}

// ---- Packing lists -------------------------------------------------------------------------

struct Sarjalaskuri {
  std::vector<int> urheilijat;   // entries by class
  std::vector<int> myohaiset;    // late entries by class
  // Gives both vectors the same length, so that one range test on a class number covers both.
  void Nollaa(std::size_t n) {
    urheilijat.assign(n, 0);
    myohaiset.assign(n, 0);
  }
};

void Erittelyn_Otsikko(char* rivi) {
  Tyhjenna_Listarivi(rivi);
  Listarivin_Otsikko(rivi, 2, "MERI", "Sarjoittain  kpl    perusmaksu       jälki-ilmoittautuneet   lisämaksu");
  Tulosta_Listarivi(TULOSTE, rivi);
}

// The rows of the counted classes and the total row; the entries of the rows.
int Tulosta_Erittely(char* rivi, const Sarjalaskuri& laskuri, int ilman_nollamaksuja, int kaikki) {
  Erittelyn_Otsikko(rivi);
  // Copied: the label buffer is shared with every lookup.
  char euro[32];
  std::snprintf(euro, sizeof euro, "%s", Lue_Otsikko("EURO", "euroa"));
  double perus = 0.0;
  double lisat = 0.0;
  int riveilla = 0;
  // The vectors have a place for class 0 too, so their size less one is the highest class number
  // counted. The loop starts from 1.
  const int sarjoja = std::min<int>(static_cast<int>(laskuri.urheilijat.size()) - 1, Sarjojen_Maara());
  for (int s = 1; s <= sarjoja; ++s) {
    const int n = laskuri.urheilijat[static_cast<std::size_t>(s)];
    if (!Sarja_Kaytossa(s) || n < 1) continue;
    const Sarja& sarja = sarjat[s];
    if (ilman_nollamaksuja && sarja.Fee == 0.0 && sarja.LateFee == 0.0) continue;
    const int m = laskuri.myohaiset[static_cast<std::size_t>(s)];
    Tyhjenna_Listarivi(rivi);
    char koodi[sizeof sarja.Class + 1];
    koodi[Kentta_Tekstiksi(koodi, sarja.Class, sizeof sarja.Class)] = '\0';
    Sijoita_Listariville(rivi, 2, koodi);
    Muotoile(rivi, 12, "%6d", n);
    Muotoile(rivi, 22, "%10.2f %s", n * sarja.Fee, euro);
    if (m > 0) {
      Muotoile(rivi, 47, "%4d", m);
      Muotoile(rivi, 58, "%10.2f %s", m * sarja.LateFee, euro);
    }
    Tulosta_Listarivi(TULOSTE, rivi);
    perus += n * sarja.Fee;
    lisat += m * sarja.LateFee;
    riveilla += n;
  }
  Tyhjenna_Listarivi(rivi);
  Listarivin_Otsikko(rivi, 2, "YHTE", "Yhteensä");
  // A negative kaikki asks for the sum of the rows just printed; otherwise the caller's own number
  // is shown as given.
  Muotoile(rivi, 12, "%6d", kaikki < 0 ? riveilla : kaikki);
  char summa[80];
  const int n = std::snprintf(summa, sizeof summa, "%10.2f %s ", perus + lisat, euro);
  Sijoita_Listariville(rivi, 22, summa, std::clamp(n, 0, static_cast<int>(sizeof summa) - 1));
  // The label follows directly after the sum, whatever its length. With the word "euroa" an
  // ordinary sum takes 10 + 1 + 5 + 1 = 17 characters, so the label starts at column 39.
  Listarivin_Otsikko(rivi, 22 + std::clamp(n, 0, static_cast<int>(sizeof summa) - 1), "SISL", "sisältäen lisät");
  Muotoile(rivi, 58, "%10.2f %s", lisat, euro);
  Tulosta_Listarivi(TULOSTE, rivi, 78);
  return riveilla;
}

}  // namespace

// ---- Compact club list ---------------------------------------------------------------------

namespace {

// The club's compact list of its n competitors in the list (start order).
int Tulosta_Tiivis_Lista(const char* seura, const std::int16_t* lista, int n) {
  char otsake[LISTARIVIN_LEVEYS + 1];
  // Starts a new page when the club would not fit on the rest of this one, to keep a club
  // together. A club longer than a page is still broken by the test inside the loop.
  if (tulostusrivi + n > Sivu - Tulosta_Mainos(1)) Lahtolistan_Sarakeotsikot(TULOSTE, otsake, SIVU_ILMOITTAUTUNEET);
  char rivi[LISTARIVIN_LEVEYS + 1];
  Tyhjenna_Listarivi(rivi);
  Sijoita_Listariville(rivi, 1, seura, static_cast<int>(strnlen(seura, SEURAN_LEVEYS)));
  if (n == 0) {
    Tulosta_Tyhja_Rivi(TULOSTE);
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    const Kilpailija& k = *kilpailijat[lista[i]];
    // The code as its field holds it, blank-filled, so that it starts at
    // the same column on every line.
    char koodi[sizeof(Sarja::Class) + 1];
    std::memset(koodi, ' ', sizeof(Sarja::Class));
    koodi[sizeof(Sarja::Class)] = '\0';
    // Writes the code over the blanks prepared above; without a class the field stays blank and
    // the columns after it do not move.
    if (const Sarja* s = Kilpailijan_Sarja(k)) Kentta_Tekstiksi(koodi, s->Class, sizeof s->Class);
    Muotoile(rivi, 30, "%3d. %8.8s  ", k.Bib, koodi);
    char nimi[sizeof k.Name + 1];
    std::memset(nimi, ' ', sizeof k.Name);
    Kentta_Tekstiksi(nimi, k.Name, sizeof k.Name);
    // Placed with an explicit length, so the blank-filled name needs no terminator.
    Sijoita_Listariville(rivi, 44, nimi, sizeof k.Name);
    char lisenssi[2 * sizeof k.Lisence + 1] = "";
    Pura_Pakattu_Tunnus(lisenssi, k.Lisence, 8);
    Sijoita_Listariville(rivi, 71, lisenssi, static_cast<int>(strnlen(lisenssi, 8)));
    Tulosta_Listarivi(TULOSTE, rivi, 79);
    if (tulostusrivi > Sivu - 2) Lahtolistan_Sarakeotsikot(TULOSTE, otsake, SIVU_ILMOITTAUTUNEET);
    Tyhjenna_Listarivi(rivi);
    // Prepares the number of the row to come, not of the one just printed. After i = 3, the fourth
    // competitor, the cleared row gets "5." for the fifth. If no more competitors follow, the
    // prepared row is not printed.
    if ((i + 2) % 5 == 0) Muotoile(rivi, 24, "%3d. ", i + 2);
  }
  Tulosta_Tyhja_Rivi(TULOSTE);
  return n;
}

}  // namespace

int Tulosta_Seuran_Tiivis_Lista(const char* seura, std::int16_t* lista) {
  if (seura == nullptr || lista == nullptr) return 0;
  // The array is filled while the arguments are worked out, before the printing function starts to
  // read it.
  return Tulosta_Tiivis_Lista(seura, lista, Keraa_Seuran_Kilpailijat(lista, seura, 1));
}

// ---- Packing lists -------------------------------------------------------------------------

int Tulosta_Pussituslistat(std::int16_t* lista, int vahintaan, int oma_sivu, int erittely, int ilman_nollamaksuja) {
  if (lista == nullptr) return 0;
  const int seuroja = Seurat_Jarjestyksessa(lista);
  if (seuroja == 0) return 0;
  std::vector<std::int16_t> jasenet = Tyolista();
  Sarjalaskuri seuran;
  Sarjalaskuri kisan;
  // All memory is reserved before the first heading, so a lack of memory prints nothing instead of
  // half a list.
  try {
    const std::size_t sarjoja = static_cast<std::size_t>(std::max(Sarjojen_Maara(), 0)) + 1;
    seuran.Nollaa(sarjoja);
    kisan.Nollaa(sarjoja);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Seurojen_Jasenet ryhmat;
  if (jasenet.empty() || !ryhmat.Kokoa(lista, seuroja)) return 0;
  char rivi[LISTARIVIN_LEVEYS + 1];
  Lahtolistan_Sarakeotsikot(TULOSTE, rivi, SIVU_SEURALISTA);
  int valmiit = 0;
  for (int e = 0; e < seuroja; ++e) {
    const std::string seura = Seurakentta(lista[e]);
    const int n = ryhmat.Seuran(e, jasenet.data(), true);
    if (Tulosta_Seuran_Otsikko(TULOSTE, rivi, seura.c_str(), n)) return valmiit;
    // The same counters serve one club after another and must be emptied here, or the previous
    // club's entries would be charged to this one.
    seuran.Nollaa(seuran.urheilijat.size());
    for (int i = 0; i < n; ++i) {
      // Close to the bottom of the page the club's heading is printed again, so the rows that
      // continue on a new page still show their club.
      if (tulostusrivi > Sivu - 3 && Tulosta_Seuran_Otsikko(TULOSTE, rivi, seura.c_str(), n)) return valmiit;
      const int karsina = jasenet[static_cast<std::size_t>(i)];
      const Kilpailija& k = *kilpailijat[karsina];
      // Skipped before the counting, so a row left out of the print is also left out of the class
      // breakdown.
      if (ilman_nollamaksuja && Nollamaksu(k)) continue;
      const auto s = static_cast<std::size_t>(k.ClassID);
      // Guards the vectors against a class number outside them. A negative number becomes a very
      // large one in the conversion and fails the same test.
      if (s < seuran.urheilijat.size()) {
        ++seuran.urheilijat[s];
        if (Myohainen(k)) ++seuran.myohaiset[s];
      }
      Tulosta_Lahtolistarivi(TULOSTE, RIVI_PUSSITUS, static_cast<std::int16_t>(karsina),
                             static_cast<std::int32_t>(k.Starttime), k.Bib);
    }
    Tulosta_Tyhja_Rivi(TULOSTE);
    if (erittely) {
      if (tulostusrivi > Sivu - 7 && Tulosta_Seuran_Otsikko(TULOSTE, rivi, seura.c_str(), n)) return valmiit;
      Tulosta_Erittely(rivi, seuran, ilman_nollamaksuja, n);
      // The race's totals are collected from the club's counters before the next club empties
      // them.
      for (std::size_t s = 0; s < seuran.urheilijat.size(); ++s) {
        kisan.urheilijat[s] += seuran.urheilijat[s];
        kisan.myohaiset[s] += seuran.myohaiset[s];
      }
    }
    if (oma_sivu) {
      Lopeta_Tuloste();
    } else {
      // Fills a short list up to the minimum: four members with a minimum of 6 get two blank rows.
      // The count is of all members, including rows left out for a zero fee.
      for (int r = n; r < vahintaan; ++r) Tulosta_Tyhja_Rivi(TULOSTE);
      Tulosta_Erotinviiva(TULOSTE, rivi, '_');
    }
    ++valmiit;
  }
  if (erittely) {
    Lahtolistan_Sarakeotsikot(TULOSTE, rivi, SIVU_SEURALISTA);
    // The whole race uses the same breakdown; -1 makes its total row show the sum of the class
    // rows.
    Tulosta_Erittely(rivi, kisan, ilman_nollamaksuja, -1);
  }
  return valmiit;
}

// ---- Fee summary ---------------------------------------------------------------------------

double Tulosta_Maksujen_Yhteenveto(char* rivi, int ilman_nollamaksuja, std::int16_t* lista) {
  if (rivi == nullptr || lista == nullptr) return 0.0;
  const int seuroja = Seurat_Jarjestyksessa(lista);
  if (seuroja == 0) return 0.0;
  std::vector<std::int16_t> jasenet = Tyolista();
  Seurojen_Jasenet ryhmat;
  if (jasenet.empty() || !ryhmat.Kokoa(lista, seuroja)) return 0.0;
  Lahtolistan_Sarakeotsikot(TULOSTE, rivi, SIVU_MAKSUYHTEENVETO);
  double kaikki = 0.0;
  for (int e = 0; e < seuroja; ++e) {
    const std::string seura = Seurakentta(lista[e]);
    const int n = ryhmat.Seuran(e, jasenet.data(), false);
    int maara = 0;
    double perus = 0.0;
    double lisat = 0.0;
    for (int i = 0; i < n; ++i) {
      const Kilpailija& k = *kilpailijat[jasenet[static_cast<std::size_t>(i)]];
      if (ilman_nollamaksuja && Nollamaksu(k)) continue;
      const Sarja* s = Kilpailijan_Sarja(k);
      // Without a class there are no fees to add, so the competitor is left out of the club's
      // count as well. This test is needed even though the zero-fee filter catches the same case,
      // as the filter may be off.
      if (s == nullptr) continue;
      ++maara;
      // The basic fee is added for every counted entry and the late fee on top for late ones, kept
      // apart so the row can show both: 30.00 + 5.00 = 35.00.
      perus += s->Fee;
      if (Myohainen(k)) lisat += s->LateFee;
    }
    if (tulostusrivi > Sivu - 3) Lahtolistan_Sarakeotsikot(TULOSTE, rivi, SIVU_MAKSUYHTEENVETO);
    Tyhjenna_Listarivi(rivi);
    Sijoita_Listariville(rivi, 1, seura.c_str(), static_cast<int>(seura.size()));
    Muotoile(rivi, 37, "%3d%13.2f + %7.2f = %9.2f", maara, perus, lisat, perus + lisat);
    Tulosta_Listarivi(TULOSTE, rivi);
    Tulosta_Tyhja_Rivi(TULOSTE);
    kaikki += perus + lisat;
  }
  Tyhjenna_Listarivi(rivi);
  Muotoile(rivi, 0, "OSANOTTOMAKSUT yhteensä %7.2f euroa", kaikki);
  Tulosta_Listarivi(TULOSTE, rivi);
  Lopeta_Tuloste();
  return kaikki;
}

// ---- Fee CSV -------------------------------------------------------------------------------

namespace {

// One pair of columns in the CSV, shared by all classes with the same basic fee. The counters here
// collect the whole race for the last row.
struct Maksusarake {
  double maksu;
  double myohainen;  // the late fee of the first class with this fee
  int urheilijat = 0;
  int myohaiset = 0;
};

// Appends formatted text of at most 95 characters. If the format needed 120, snprintf would return
// 120, and the limit keeps append from reading past the 96-byte buffer.
void Lisaa(std::string& teksti, const char* muoto, auto... arvot) {
  char osa[96];
  const int n = std::snprintf(osa, sizeof osa, muoto, arvot...);
  teksti.append(osa, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof osa) - 1)));
}

}  // namespace

// Returns the sum of the fees, or -1.0 when the file could not be written. With no clubs, no
// memory or a missing argument the result is 0.0 and no file is made.
double Kirjoita_Maksurengas_Csv(const char* polku, std::int16_t* lista) {
  if (polku == nullptr || lista == nullptr) return 0.0;
  const int seuroja = Seurat_Jarjestyksessa(lista);
  if (seuroja == 0) return 0.0;
  std::vector<std::int16_t> jasenet = Tyolista();
  Seurojen_Jasenet ryhmat;
  if (jasenet.empty() || !ryhmat.Kokoa(lista, seuroja)) return 0.0;
  std::vector<Maksusarake> sarakkeet;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || sarjat[s].Fee >= SUURIN_MAKSU) continue;
    // The search keeps the columns sorted by fee and finds an existing one at the same time. Fees
    // 10, 8 and 10 give the columns 8 and 10, the third class joining the second column. Exact
    // comparison works because the same stored value is compared with itself later.
    auto kohta = std::lower_bound(sarakkeet.begin(), sarakkeet.end(), sarjat[s].Fee,
                                  [](const Maksusarake& a, double maksu) { return a.maksu < maksu; });
    if (kohta == sarakkeet.end() || kohta->maksu != sarjat[s].Fee)
      sarakkeet.insert(kohta, Maksusarake{sarjat[s].Fee, sarjat[s].LateFee});
  }
  std::string teksti = "Seura;urh.;";
  for (const Maksusarake& m : sarakkeet) Lisaa(teksti, "%.2f m€; %.2f j€;", m.maksu, m.myohainen);
  teksti += '\n';
  int kaikki = 0;
  double summa = 0.0;
  std::vector<int> urheilijat(sarakkeet.size());
  std::vector<int> myohaiset(sarakkeet.size());
  for (int e = 0; e < seuroja; ++e) {
    const std::string seura = Seurakentta(lista[e]);
    const int n = ryhmat.Seuran(e, jasenet.data(), false);
    // The two vectors hold the current club's counts by column and are reused for every club.
    std::fill(urheilijat.begin(), urheilijat.end(), 0);
    std::fill(myohaiset.begin(), myohaiset.end(), 0);
    for (int i = 0; i < n; ++i) {
      const Kilpailija& k = *kilpailijat[jasenet[static_cast<std::size_t>(i)]];
      const Sarja* s = Kilpailijan_Sarja(k);
      if (s == nullptr) continue;
      auto kohta = std::lower_bound(sarakkeet.begin(), sarakkeet.end(), s->Fee,
                                    [](const Maksusarake& a, double maksu) { return a.maksu < maksu; });
      // A class that was given no column above, being out of use or over the fee limit, adds
      // nothing to the columns or the sum. Its competitors are still in the club's total count n.
      if (kohta == sarakkeet.end() || kohta->maksu != s->Fee) continue;
      const auto j = static_cast<std::size_t>(kohta - sarakkeet.begin());
      ++urheilijat[j];
      if (Myohainen(k)) ++myohaiset[j];
      // Each entry by its own class's fees: classes sharing a column may
      // differ in their late fee.
      summa += Maksu(k);
    }
    teksti += Csv_Kentta(Kentan_Teksti(seura.c_str(), static_cast<int>(seura.size())));
    Lisaa(teksti, ";%d;", n);
    for (std::size_t j = 0; j < sarakkeet.size(); ++j) {
      // The club's row and the race's totals are updated together, so the last row equals the sum
      // of the rows above it.
      Lisaa(teksti, "%d;%d;", urheilijat[j], myohaiset[j]);
      sarakkeet[j].urheilijat += urheilijat[j];
      sarakkeet[j].myohaiset += myohaiset[j];
    }
    teksti += '\n';
    kaikki += n;
  }
  teksti += Csv_Kentta(Lue_Otsikko("YHTE", "Yhteensä"));
  Lisaa(teksti, ";%d;", kaikki);
  for (const Maksusarake& m : sarakkeet) Lisaa(teksti, "%d;%d;", m.urheilijat, m.myohaiset);
  teksti += '\n';
  // The whole text is ready before the file is touched. A failed creation, a short write or a
  // failed finish all give -1.0.
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo() || tiedosto.Kirjoita(teksti.data(), teksti.size()) != teksti.size() || !tiedosto.Valmis())
    return -1.0;
  return summa;
}

// ---- District start list -------------------------------------------------------------------

namespace {

bool Piirissa(const Kilpailija& k, const char* koodi, std::size_t pituus) {
  // A code beginning with a dash, such as the "--" of the dialog, picks those without a district.
  // The unsigned conversion matters: a letter like Ä could be negative as a plain char and would
  // pass for a blank.
  if (koodi[0] == '-') return static_cast<unsigned char>(k.Nation[0]) <= ' ';
  // Compares as many characters as the code has, so a short code matches all fields that begin
  // with it. The length test keeps the comparison inside the field.
  return pituus <= sizeof k.Nation && std::memcmp(k.Nation, koodi, pituus) == 0;
}

}  // namespace

int Tulosta_Piirin_Lahtolista(const char* koodi, std::int16_t* lista) {
  if (koodi == nullptr || koodi[0] == '\0' || lista == nullptr) return 0;
  const std::size_t pituus = std::strlen(koodi);
  int n = 0;
  const int raja = Kilpailijoiden_Hakuraja();
  for (int i = 0; i < raja; ++i) {
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
    if (k == nullptr || !Piirissa(*k, koodi, pituus)) continue;
    // While DNS is set, those marked with one of these states are left out of the start list;
    // otherwise they are printed like the others.
    if (DNS && (k->Flags & (TILA_DNS | TILA_NPS | TILA_YRITYKSET_TAYNNA))) continue;
    if (k->Starttime >= EI_LAHTOAIKAA) continue;
    lista[n++] = static_cast<std::int16_t>(i);
  }
  // The list needs one place more than the competitors found, for this end mark. The sort below
  // does not touch it.
  lista[n] = -1;
  // Sorted once; equal start times keep their slot order.
  std::stable_sort(lista, lista + n, [](std::int16_t a, std::int16_t b) {
    return kilpailijat[a]->Starttime < kilpailijat[b]->Starttime;
  });
  const auto laji = static_cast<std::uint8_t>(Startlistmodel == 20 ? 20 : 1);
  for (int j = 0; j < n; ++j) {
    const Kilpailija& k = *kilpailijat[lista[j]];
    Tulosta_Lahtolistarivi(TULOSTE, laji, lista[j], static_cast<std::int32_t>(k.Starttime), k.Bib);
  }
  return n;
}

// ---- The dialog ----------------------------------------------------------------------------

namespace {

// Lives as long as the program. Each opening reads the breakdown, minimum and page settings again
// and clears tuloste_auki, while the zero-fee choice stays as the operator left it.
struct Dialogin_Tila {
  bool tuloste_auki = false;         // a printout left open for more clubs
  bool ilman_nollamaksuja = false;   // "Nollamaksurivit pois", kept while the program runs
  int erittely = 0;                  // [Tulostus] maksuerittely
  int vahintaan = OLETUSKOKO;        // [Tulostus] Pussituslistankoko
  bool oma_sivu = false;
};
Dialogin_Tila tila;

void Tila(HWND d, const char* muoto, auto... arvot) {
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, muoto, arvot...);
  SetDlgItemText(d, SH_TILA, teksti);
}

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

void Lue_Asetukset() {
  // Just the value 1 turns the breakdown on; any other number counts as off.
  tila.erittely = GetPrivateProfileInt("Tulostus", "maksuerittely", 0, ini_polku) == 1 ? 1 : 0;
  const int koko = static_cast<int>(GetPrivateProfileInt("Tulostus", "Pussituslistankoko", OLETUSKOKO, ini_polku));
  // One setting carries two things. A value of 120 means a page for each club and the minimum
  // falls back to 6; a value of 8 means no separate pages and a minimum of 8. Negative values
  // become 0.
  tila.oma_sivu = koko > OMAN_SIVUN_RAJA;
  tila.vahintaan = tila.oma_sivu ? OLETUSKOKO : std::max(koko, 0);
}

void Kirjoita_Asetukset(HWND d) {
  WritePrivateProfileString("Tulostus", "maksuerittely", tila.erittely ? "1" : "0", ini_polku);
  char koko[16];
  if (Valittu(d, SH_OMA_SIVU))
    std::snprintf(koko, sizeof koko, "120");
  else
    std::snprintf(koko, sizeof koko, "%d", tila.vahintaan);
  WritePrivateProfileString("Tulostus", "Pussituslistankoko", koko, ini_polku);
}

void Lopeta_Auki_Jaanyt() {
  // Ends the printout only when a sheet has actually been started; the flag alone does not tell
  // that.
  if (tila.tuloste_auki && tulostusrivi != EI_ARKKIA) Lopeta_Tuloste();
  tila.tuloste_auki = false;
}

// The club's competitors in the right list; false when it has none.
bool Listaa_Seuran_Kilpailijat(HWND d, const char* seura, bool nayta_maara) {
  std::vector<std::int16_t> jasenet = Tyolista();
  if (jasenet.empty()) return false;
  const int n = Keraa_Seuran_Kilpailijat(jasenet.data(), seura, 0);
  // The right list is cleared only after members have been found, so a club without any leaves the
  // earlier contents in place. Failed memory gives false in the same way.
  if (n == 0) return false;
  SendDlgItemMessage(d, SH_KILPAILIJAT, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < n; ++i) {
    const int karsina = jasenet[static_cast<std::size_t>(i)];
    const Kilpailija& k = *kilpailijat[karsina];
    std::string rivi;
    if (const Sarja* s = Kilpailijan_Sarja(k)) rivi = Kentan_Teksti(s->Class, sizeof s->Class);
    rivi += ':' + Kentan_Teksti(k.Name, sizeof k.Name);
    const LRESULT j = SendDlgItemMessage(d, SH_KILPAILIJAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    // A negative answer means the list box could not take the row, and the remaining ones are not
    // tried.
    if (j < 0) break;
    // The slot is stored at the index the box returned, which need not be the last one if the box
    // sorts its rows.
    SendDlgItemMessage(d, SH_KILPAILIJAT, LB_SETITEMDATA, static_cast<WPARAM>(j), karsina);
  }
  if (nayta_maara) Tila(d, "Seurasta mukana %d urheilijaa", n);
  return true;
}

// The club field of the left list's item (its representative's club).
std::string Valittu_Seura(HWND d, LRESULT kohta) {
  const int edustaja =
      static_cast<int>(SendDlgItemMessage(d, SH_SEURAT, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  return Seurakentta(edustaja);
}

// Fills the clubs and the districts from one representative per club, so a district is found
// through its clubs' representatives and not by going through every competitor.
void Tayta(HWND d) {
  SendDlgItemMessage(d, SH_SEURAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, SH_KILPAILIJAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, SH_PIIRIT, CB_RESETCONTENT, 0, 0);
  std::vector<std::int16_t> edustajat = Tyolista();
  if (edustajat.empty()) return;
  const int seuroja = Seurojen_Edustajat(edustajat.data());
  int koodeja = 0;
  for (int e = 0; e < seuroja; ++e) {
    const int karsina = edustajat[static_cast<std::size_t>(e)];
    const Kilpailija& k = *kilpailijat[karsina];
    const std::string nimi = Kentan_Teksti(k.Clubname, sizeof k.Clubname);
    const LRESULT j = SendDlgItemMessage(d, SH_SEURAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nimi.c_str()));
    // The representative's slot is kept as the item data, and Valittu_Seura gets the club's stored
    // field back through it, independent of the text shown.
    if (j >= 0) SendDlgItemMessage(d, SH_SEURAT, LB_SETITEMDATA, static_cast<WPARAM>(j), karsina);
    const std::string koodi = Kentan_Teksti(k.Nation, sizeof k.Nation);
    if (koodi.empty()) continue;
    // CB_FINDSTRING finds an item beginning with the text, whatever its case.
    if (SendDlgItemMessage(d, SH_PIIRIT, CB_FINDSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(koodi.c_str())) >= 0)
      continue;
    SendDlgItemMessage(d, SH_PIIRIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi.c_str()));
    ++koodeja;
  }
  Tila(d, "Kisassa mukana %d seuraa %d piiristä", seuroja, koodeja);
  if (koodeja > 0) {
    // The extra choice for competitors without a district, recognised by its dash in Piirissa. It
    // is offered only when some district was found.
    SendDlgItemMessage(d, SH_PIIRIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("--"));
    SendDlgItemMessage(d, SH_PIIRIT, CB_SETCURSEL, 0, 0);
  }
}

// The settings are read first, because the controls are set from them. The field for the minimum
// is closed while separate pages are chosen, as it has no effect then.
void Alusta(HWND d) {
  tila.tuloste_auki = false;
  Lue_Asetukset();
  SendDlgItemMessage(d, SH_SEURA, EM_LIMITTEXT, SEURAN_LEVEYS, 0);
  CheckDlgButton(d, SH_ERITTELY, tila.erittely ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SH_OMA_SIVU, tila.oma_sivu ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, SH_NOLLAT_POIS, tila.ilman_nollamaksuja ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(d, SH_VAHINTAAN, static_cast<UINT>(tila.vahintaan), FALSE);
  EnableWindow(GetDlgItem(d, SH_VAHINTAAN), !tila.oma_sivu);
  if (paaikkuna != nullptr) Keskita_Ikkuna(d, paaikkuna);
  Tayta(d);
}

void Tyhjenna_Valinnat(HWND d) {
  SendDlgItemMessage(d, SH_KILPAILIJAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Valitse_Seura(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, SH_SEURAT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  const std::string seura = Valittu_Seura(d, kohta);
  SetDlgItemText(d, SH_SEURA, Kentan_Teksti(seura.c_str(), static_cast<int>(seura.size())).c_str());
  // The search gets the club's field as stored, while the edit field above gets the text form of
  // it.
  Listaa_Seuran_Kilpailijat(d, seura.c_str(), true);
}

// Prints the compact lists of all clubs one after another and ends the printout. The members are
// grouped once for all clubs, and one array is reused for each club's list.
void Yhteislistaus(HWND d) {
  std::vector<std::int16_t> edustajat = Tyolista();
  std::vector<std::int16_t> jasenet = Tyolista();
  if (edustajat.empty() || jasenet.empty()) return;
  const int seuroja = Seurat_Jarjestyksessa(edustajat.data());
  Seurojen_Jasenet ryhmat;
  if (!ryhmat.Kokoa(edustajat.data(), seuroja)) return;
  char rivi[LISTARIVIN_LEVEYS + 1];
  Lahtolistan_Sarakeotsikot(TULOSTE, rivi, SIVU_ILMOITTAUTUNEET);
  for (int e = 0; e < seuroja; ++e) {
    const std::string seura = Seurakentta(edustajat[static_cast<std::size_t>(e)]);
    // The last argument fills the array that the second one points to. Both are finished before
    // the call starts, so the order in which they are worked out does not matter.
    Tulosta_Tiivis_Lista(seura.c_str(), jasenet.data(), ryhmat.Seuran(e, jasenet.data(), true));
  }
  Tila(d, "Seuroja mukana %d kpl", seuroja);
  Lopeta_Tuloste();
  tila.tuloste_auki = false;
}

void Tiivis_Lista(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, SH_SEURAT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  std::vector<std::int16_t> jasenet = Tyolista();
  if (jasenet.empty()) return;
  const std::string seura = Valittu_Seura(d, kohta);
  const std::string nimi = Kentan_Teksti(seura.c_str(), static_cast<int>(seura.size()));
  SetDlgItemText(d, SH_SEURA, nimi.c_str());
  const int n = Tulosta_Seuran_Tiivis_Lista(seura.c_str(), jasenet.data());
  // The printout is left open so that the next club can continue on the same sheet. Closing the
  // dialog ends it, as do the joint list, the fee summary and the district list.
  tila.tuloste_auki = true;
  const LRESULT seuroja = SendDlgItemMessage(d, SH_SEURAT, LB_GETCOUNT, 0, 0);
  // Moves on to the next club, so pressing the button again prints the clubs in turn. Setting the
  // selection this way sends no LBN_SELCHANGE, and the right list can go on showing the club just
  // printed.
  if (kohta + 1 < seuroja) SendDlgItemMessage(d, SH_SEURAT, LB_SETCURSEL, static_cast<WPARAM>(kohta + 1), 0);
  Listaa_Seuran_Kilpailijat(d, seura.c_str(), false);
  Tila(d, "%s %d kilpailijaa", nimi.c_str(), n);
}

void Yhteenveto(HWND d) {
  std::vector<std::int16_t> edustajat = Tyolista();
  if (edustajat.empty()) return;
  // Taken from the box at the time of printing and remembered for the next opening of the dialog.
  tila.ilman_nollamaksuja = Valittu(d, SH_NOLLAT_POIS);
  char rivi[LISTARIVIN_LEVEYS + 1];
  const double summa = Tulosta_Maksujen_Yhteenveto(rivi, tila.ilman_nollamaksuja, edustajat.data());
  Tila(d, "Maksuja yhteensä %.2f", summa);
  Lopeta_Tuloste();
  tila.tuloste_auki = false;
}

void Pussituslista(HWND d) {
  std::vector<std::int16_t> edustajat = Tyolista();
  if (edustajat.empty()) return;
  BOOL luettu = FALSE;
  const UINT vahintaan = GetDlgItemInt(d, SH_VAHINTAAN, &luettu, FALSE);
  // Limited to 99, because a larger number saved in the settings would be read back as a request
  // for separate pages. An unreadable field keeps the earlier minimum.
  if (luettu) tila.vahintaan = static_cast<int>(std::min<UINT>(vahintaan, OMAN_SIVUN_RAJA));
  tila.oma_sivu = Valittu(d, SH_OMA_SIVU);
  tila.erittely = Valittu(d, SH_ERITTELY) ? 1 : 0;
  tila.ilman_nollamaksuja = Valittu(d, SH_NOLLAT_POIS);
  const int seuroja = Tulosta_Pussituslistat(edustajat.data(), tila.vahintaan, tila.oma_sivu, tila.erittely,
                                             tila.ilman_nollamaksuja);
  Tila(d, "Tulostettu %d seuran erittelyt", seuroja);
  if (tila.oma_sivu) {
    // With separate pages each club has already ended its own sheet. What may follow, such as the
    // race's breakdown, stays open until the dialog closes or another list ends it.
    tila.tuloste_auki = true;
  } else {
    Lopeta_Tuloste();
    tila.tuloste_auki = false;
  }
}

void Piirin_Lista(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, SH_PIIRIT, CB_GETCURSEL, 0, 0);
  if (kohta < 0) return;
  char koodi[64] = "";
  // CB_GETLBTEXT takes no buffer size, so the length is asked first. A text of 64 characters is
  // also refused, since its terminator would not fit.
  if (SendDlgItemMessage(d, SH_PIIRIT, CB_GETLBTEXTLEN, static_cast<WPARAM>(kohta), 0) >=
      static_cast<LRESULT>(sizeof koodi))
    return;
  SendDlgItemMessage(d, SH_PIIRIT, CB_GETLBTEXT, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(koodi));
  std::vector<std::int16_t> lista = Tyolista();
  if (lista.empty()) return;
  const int n = Tulosta_Piirin_Lahtolista(koodi, lista.data());
  Tila(d, "Piiristä %s mukana %d urheilijaa", koodi, n);
  Lopeta_Tuloste();
  tila.tuloste_auki = false;
}

void Maksurengas(HWND d) {
  char polku[MAX_PATH] = "";
  char alku[MAX_PATH] = "";
  GetPrivateProfileString("Excel", "Kansio", kansio, alku, sizeof alku, ini_polku);
  // Any result other than 0 means that no file was chosen, and nothing is written.
  if (Kysy_Tallennustiedosto(d, alku, "csv", "Minne CSV tehdään", polku, "Excel csv-files\0*.csv\0\0") != 0) return;
  std::vector<std::int16_t> edustajat = Tyolista();
  if (edustajat.empty()) return;
  Tila(d, "Maksuja yhteensä %.2f", Kirjoita_Maksurengas_Csv(polku, edustajat.data()));
}

void Sulje(HWND d, int tulos) {
  // An open printout is ended before the dialog goes, because the flag that remembers it is
  // cleared at the next opening.
  Lopeta_Auki_Jaanyt();
  EndDialog(d, tulos);
}

}  // namespace

// Sends each button to its handler. The reports over all clubs clear the club selection
// afterwards; the compact list of one club keeps it, since it has just moved it to the next club.
INT_PTR DlgSeuraHommat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi);
      return TRUE;
    case WM_CLOSE:
      Sulje(dialogi, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case SH_SEURAT:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Seura(dialogi);
          return TRUE;
        case SH_OMA_SIVU:
          // The minimum applies only to lists that share a page, so its field follows the state of
          // this box.
          EnableWindow(GetDlgItem(dialogi, SH_VAHINTAAN), !Valittu(dialogi, SH_OMA_SIVU));
          return TRUE;
        case SH_YHTEISLISTA:
          Yhteislistaus(dialogi);
          Tyhjenna_Valinnat(dialogi);
          return TRUE;
        case SH_TIIVIS:
          Tiivis_Lista(dialogi);
          return TRUE;
        case SH_YHTEENVETO:
          Yhteenveto(dialogi);
          Tyhjenna_Valinnat(dialogi);
          return TRUE;
        case SH_PUSSITUS:
          Pussituslista(dialogi);
          Tyhjenna_Valinnat(dialogi);
          return TRUE;
        case SH_PIIRIN_LISTA:
          Piirin_Lista(dialogi);
          return TRUE;
        case SH_CSV:
          Maksurengas(dialogi);
          Tyhjenna_Valinnat(dialogi);
          return TRUE;
        case IDOK:
          // The settings are saved by this button alone; cancelling or closing the window leaves
          // the ini file as it was, though an open printout is ended either way.
          Kirjoita_Asetukset(dialogi);
          Sulje(dialogi, IDOK);
          return TRUE;
        case IDCANCEL:
          Sulje(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
