/*
 * Turns split points, shooting places, height plans and competitors' time records into tagged text
 * messages for the other PCs, and applies the messages that arrive. On the way out a Sanoma
 * collects the elements and copies the finished text to a buffer; the Laheta functions then queue
 * it with Kirjoita_Verkkoon. On the way in Pura_Valiaikasanoma gathers one message's elements into
 * a Kentat, and Sovella finds the class and competitor and picks the change. Changes go straight
 * into the shared tables sarjat and kilpailijat, after which ranks are recomputed and open windows
 * told where the record type calls for it. Builder and receiver must agree on how each type writes
 * its point.
 */
#include "splits/valiaikasanomat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "racedata/tulosilmoitukset.h"
#include "racedata/asetukset.h"
#include "racedata/loki.h"
#include "racedata/tietuemuutokset.h"
#include "platform/window.h"
#include "racedata/merkisto.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "splits/yleisurheilurivit.h"
#include "sports/yleisurheilupisteet.h"
#include "sports/yritykset.h"
#include "timing/aikaikkunat.h"
#include "timing/historia.h"
#include "timing/ikkunarutiinit.h"
#include "timing/seurantaikkunat.h"

namespace {

// ---- Elements ------------------------------------------------------------------------

enum Elementti : int {
  E_INTERMEDIATE,
  E_CLASS,
  E_POINT,
  E_BIB,
  E_ELAPSED,
  E_TYPE,
  E_VALUE,
  E_POSTCODE,
  E_SLOW,
  E_FAST,
  E_ACTION,
  E_SECTOR,
  E_RANK,
  E_TIME,
  E_TOTAL,
  E_STAT,
  // Stays last, so that it equals the number of elements and sizes the arrays of Kentat.
  ELEMENTTEJA
};

struct Elementin_Tagi {
  int koodi;
  const char* nimi;
};

// Ends with code -1. A tag is found by its length and exact bytes.
constexpr Elementin_Tagi elementit[] = {
    {E_INTERMEDIATE, "intermediate"}, {E_CLASS, "class"},   {E_POINT, "point"},     {E_BIB, "bib"},
    {E_ELAPSED, "elapsed"},           {E_TYPE, "type"},     {E_VALUE, "value"},     {E_POSTCODE, "postcode"},
    {E_SLOW, "slow"},                 {E_FAST, "fast"},     {E_ACTION, "action"},   {E_SECTOR, "sector"},
    {E_RANK, "rank"},                 {E_TIME, "time"},     {E_TOTAL, "total"},     {E_STAT, "stat"},
    {-1, ""},
};

// Case matters here, although closing tags are compared without it: a tag written "Bib" is unknown
// and the receiver steps over it.
int Elementin_Koodi(const std::string& nimi) {
  for (const Elementin_Tagi* e = elementit; e->koodi >= 0; ++e) {
    if (std::strlen(e->nimi) == nimi.size() && std::memcmp(e->nimi, nimi.data(), nimi.size()) == 0) return e->koodi;
  }
  return -1;
}

// Uses the enum value as a row number, so the rows of elementit must stay in the order of the
// enum.
const char* Elementin_Nimi(Elementti e) { return elementit[e].nimi; }

constexpr const char POISTO[] = "Delete";
// A pair of the height-raise plan keeps the height in the low
// 10 bits and the step above them.
constexpr int KORKEUDEN_BITIT = 10;
// The mask is 1023. A height of 185 with a step of 5 is stored as 5 x 1024 + 185 = 5305; the mask
// gives back 185 and the shift gives 5.
constexpr std::uint16_t KORKEUS_MASKI = (1u << KORKEUDEN_BITIT) - 1;
// Commands of the windows told of a received record.
constexpr WORD MAALITEKSTI_PAIVITA = 1132;

// Record types whose point is a distance (kilometres in the message).
bool Matkatyyppi(char tyyppi) {
  const char t = Isoksi(tyyppi);
  // The zero test is needed because strchr also finds the string's end mark, which would make type
  // 0 a distance type.
  return t != '\0' && std::strchr("BDGIOV", t) != nullptr;
}

// Types keyed by a lap, stage or control number.
bool Numerotyyppi(char tyyppi) {
  const char t = Isoksi(tyyppi);
  return t == AT_KIERROS || t == AT_SEKTORIN_ALKU || t == AT_SEKTORIN_LOPPU || t == AT_RASTI;
}

const Sarja* Sarja_Indeksilla(int sarja) { return sarja >= 1 && Sarja_Kelpaa(sarja) ? &sarjat[sarja] : nullptr; }

// A non-null result also promises that ClassID is a usable class, which is why callers index
// sarjat with it unchecked.
const Kilpailija* Kilpailija_Sarjassa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && Sarja_Indeksilla(k->ClassID) != nullptr ? k : nullptr;
}

// ---- Building ------------------------------------------------------------------------

// One message: elements appended in order, race data escaped, and the
// whole copied to the caller's buffer when it is closed.
class Sanoma {
 public:
  explicit Sanoma(const Sarja& s) : teksti_(VALIAIKASANOMAN_ALKU) {
    char koodi[sizeof s.Class + 1];
    Sarjakoodin_Teksti(koodi, s.Class);
    Lisaa(E_CLASS, koodi);
  }
  // A competitor's message: class, bib and type.
  Sanoma(const Kilpailija& k, char tyyppi) : Sanoma(sarjat[k.ClassID]) {
    // The delegated constructor has already indexed sarjat with ClassID, so the competitor must
    // come from Kilpailija_Sarjassa or an equal check.
    Lisaa(E_BIB, static_cast<long long>(k.Bib));
    Lisaa(E_TYPE, tyyppi);
  }
  void Lisaa(Elementti e, const std::string& arvo) {
    teksti_ += '<';
    teksti_ += Elementin_Nimi(e);
    teksti_ += '>';
    // Only the value is escaped, so a class code or other text with an angle bracket cannot be
    // read as a tag at the other end.
    teksti_ += Html_Teksti(arvo.c_str());
    teksti_ += "</";
    teksti_ += Elementin_Nimi(e);
    teksti_ += '>';
  }
  // Callers cast their numbers to long long, since a plain int would be ambiguous between this
  // overload and the one for a character.
  void Lisaa(Elementti e, long long luku) { Lisaa(e, std::to_string(luku)); }
  void Lisaa(Elementti e, char merkki) { Lisaa(e, std::string(1, merkki)); }
  void Lisaa_Aika(Elementti e, std::int32_t aika, char tarkkuus) {
    Lisaa(e, Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus));
  }
  // A time record's distance: "%d.%03d km".
  void Lisaa_Kilometrit(std::int32_t metrit) {
    char teksti[32];
    // 12 050 m becomes "12.050 km". The remainder is taken without its sign so that a minus is not
    // repeated after the decimal point.
    std::snprintf(teksti, sizeof teksti, "%d.%03d km", metrit / 1000, std::abs(metrit % 1000));
    Lisaa(E_POINT, teksti);
  }
  // A class point's distance: kilometres without needless zeros.
  void Lisaa_Matka(std::int32_t metrit) {
    char teksti[32];
    Matka_Tekstiksi(teksti, 0, metrit);
    Lisaa(E_POINT, teksti);
  }
  // Closes the message, so it is called once per object. A text that does not fit with its end
  // mark is not shortened: the buffer is left empty and 0 returned, which keeps half a message
  // from being sent.
  int Valmis(char* puskuri) {
    teksti_ += "</intermediate>";
    if (teksti_.size() >= static_cast<std::size_t>(VALIAIKASANOMAN_KOKO)) {
      puskuri[0] = '\0';
      return 0;
    }
    std::memcpy(puskuri, teksti_.c_str(), teksti_.size() + 1);
    return static_cast<int>(teksti_.size());
  }

 private:
  std::string teksti_;
};

const Valiaikapiste* Valiaikapiste_Indeksissa(const Sarja& s, int indeksi) {
  if (s.IntermedTable == nullptr || indeksi < 0 || indeksi >= VALIAIKAPISTEITA_ENINTAAN) return nullptr;
  const Valiaikapiste* p = &s.IntermedTable[indeksi];
  // MAALIMATKA marks a row not in use, so such a row is reported as no point at all.
  return p->Matka != MAALIMATKA ? p : nullptr;
}

// The shooting-place table, and the competitors' miss and loop counts, are
// in the tails only in classes of record type 2; other types keep other
// fields at those bytes.
bool Sakkosarja(const Sarja& s) { return s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT; }

const Ammuntapaikka* Ammuntapaikat(const Sarja& s) { return Sakkosarja(s) ? s.Ammuntapaikat : nullptr; }

const Ammuntapaikka* Ammuntapaikka_Indeksissa(const Sarja& s, int indeksi) {
  const Ammuntapaikka* taulu = Ammuntapaikat(s);
  if (taulu == nullptr || indeksi < 0 || indeksi >= AMMUNTAPAIKKARIVEJA - 1) return nullptr;
  return taulu[indeksi].Matka != MAALIMATKA ? &taulu[indeksi] : nullptr;
}

// Likewise the height-raise plan in athletics classes only.
bool Yleisurheilusarja(const Sarja& s) { return s.Lajin_Tietuetyyppi == TIETUETYYPPI_YLEISURHEILU; }

void Lisaa_Pisteen_Tiedot(Sanoma& sanoma, const Sarja& s, const Valiaikapiste& p) {
  sanoma.Lisaa_Matka(p.Matka);
  // Limits left out here leave the receiver's own limits as they are, because it sets them only
  // from elements that are present.
  if ((s.LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA) == 0) {
    sanoma.Lisaa_Aika(E_FAST, static_cast<std::int32_t>(p.Nopein), '@');
    sanoma.Lisaa_Aika(E_SLOW, static_cast<std::int32_t>(p.Hitain), '@');
  }
  // Three fixed positions that Sovella_Valiaikapiste reads back: the sector or '*', then '-' for
  // hidden or '+', then '*' for a changeover or a blank. A hidden changeover in sector A is "A-*".
  const char sektori[] = {static_cast<unsigned char>(p.Sektori) > ' ' ? p.Sektori : '*',
                          (p.Liput & VALIAIKAPISTE_PIILOSSA) ? '-' : '+',
                          (p.Liput & VALIAIKAPISTE_VAIHTO) ? '*' : ' ', '\0'};
  sanoma.Lisaa(E_SECTOR, sektori);
  std::string kanavat;
  // Stops at the first blank channel. Channels A and B with number 3 give "AB:3", and no channels
  // give ":3"; the colon is always there for the receiver to split at.
  for (int i = 0; i < 4 && p.Kanavat[i] > ' '; ++i) kanavat += static_cast<char>(p.Kanavat[i]);
  sanoma.Lisaa(E_POSTCODE, kanavat + ":" + std::to_string(p.Numero));
}

// ---- Parsing -------------------------------------------------------------------------

bool Ohjausmerkki(char c) { return static_cast<unsigned char>(c) < ' '; }

// The name of a tag: its text up to the first blank or control character.
std::string Tagin_Nimi(const std::string& t, std::size_t alku, std::size_t loppu) {
  std::size_t i = alku;
  while (i < loppu && i < t.size() && static_cast<unsigned char>(t[i]) > ' ') ++i;
  // Whatever follows the first blank, such as attributes, is dropped from the name. The second
  // bound matters when a closing tag has no end bracket and loppu is the end of the text.
  return t.substr(alku, i - alku);
}

bool Samat_Kirjainkoosta_Valittamatta(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Isoksi(a[i]) != Isoksi(b[i])) return false;
  }
  return true;
}

}  // namespace

// The entities the builder writes back to their characters.
std::string Entiteetit_Merkeiksi(const std::string& arvo) {
  static constexpr struct {
    const char* entiteetti;
    char merkki;
  } korvattavat[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
  std::string tulos;
  // Goes over the input once and never rereads its own output, so an escaped ampersand followed by
  // "lt;" becomes the text "&lt;" and not an angle bracket.
  for (std::size_t i = 0; i < arvo.size();) {
    bool korvattu = false;
    if (arvo[i] == '&') {
      for (const auto& k : korvattavat) {
        if (arvo.compare(i, std::strlen(k.entiteetti), k.entiteetti) == 0) {
          tulos += k.merkki;
          i += std::strlen(k.entiteetti);
          korvattu = true;
          break;
        }
      }
    }
    // An ampersand that starts no known entity is copied as it stands.
    if (!korvattu) tulos += arvo[i++];
  }
  return tulos;
}

namespace {

void Kirjaa(const char* lahde, const std::string& teksti) { Kirjoita_Lokiin(lahde, teksti.c_str()); }

// The element values of one message.
struct Kentat {
  // Tells an element that came empty from one that did not come. Code that changes a row tests
  // this to leave the old value alone when the sender said nothing.
  bool on[ELEMENTTEJA] = {};
  std::string arvo[ELEMENTTEJA];

  const char* Teksti(Elementti e) const { return arvo[e].c_str(); }
  // The leading digits as a number (a count "1+" is 1); 0 when absent.
  int Luku(Elementti e) const {
    if (!on[e]) return 0;
    const long luku = std::strtol(arvo[e].c_str(), nullptr, 10);
    // Where long is wider than int, 3000000000 is brought down to 2147483647 instead of wrapping
    // in the cast.
    if (luku > 2147483647L) return 2147483647;
    if (luku < -2147483647L) return -2147483647;
    return static_cast<int>(luku);
  }
  // Kilometres with a decimal point or comma as rounded metres.
  std::int32_t Metrit(Elementti e) const {
    // A copy, because the number reader is given a writable buffer and this method must leave the
    // element unchanged.
    std::string teksti = arvo[e];
    const double km = Lue_Desimaaliluku(teksti.data());
    // Written as a negated range so that a NaN also gives 0. The limit of 2 000 000 km is 2 000
    // 000 000 m, which still fits in 32 bits.
    if (!(km > -2000000.0 && km < 2000000.0)) return 0;
    return static_cast<std::int32_t>(std::lround(km * 1000.0));
  }
  std::int32_t Aika(Elementti e) const { return on[e] ? Lue_Aika_Tekstista(arvo[e].c_str(), '@') : 0; }
  char Ensimmainen(Elementti e) const { return arvo[e].empty() ? '\0' : arvo[e][0]; }
};

// ---- Applying ------------------------------------------------------------------------

void Ilmoita_Maali_Ikkunalle(int karsina, int sarja) {
  // Posted, not sent, so the receiver does not wait for the window. The competitor travels in the
  // high word of wParam and the class in lParam.
  if (HWND ikkuna = Sarjan_Maalitekstiikkuna(sarja); IsWindow(ikkuna))
    PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALITEKSTI_PAIVITA, static_cast<WORD>(karsina)),
                static_cast<LPARAM>(sarja));
}

// Recomputes the competitor; with a changed result (or always) the class is
// re-ranked and its finish window told.
void Laske_Uudelleen(int karsina, int sarja, bool aina) {
  if (Laske_Kilpailijan_Tulos(karsina, sarja) <= 0 && !aina) return;
  // Ranks are settled before the window is told, so that what it then reads is current.
  Laske_Sarjan_Sijat(sarja, nullptr);
  Ilmoita_Maali_Ikkunalle(karsina, sarja);
}

bool Sakkohistoria() { return IsWindow(historiaikkuna) && (historiavalinnat & HISTORIA_SAKOT) != 0; }

// Rows in use before the first end mark.
template <typename Rivi>
int Rivit_Kaytossa(const Rivi* taulu, int enintaan) {
  // A null table counts as 0 rows, so callers need not test the pointer.
  int n = 0;
  while (taulu != nullptr && n < enintaan && taulu[n].Matka != MAALIMATKA) ++n;
  return n;
}

void Sovella_Ammuntapaikka(int sarja, bool poisto, const Kentat& e) {
  Sarja& s = sarjat[sarja];
  const std::int32_t metrit = e.Metrit(E_POINT);
  if (poisto) {
    // The two zeros remove this one distance and keep the table allocated even if it becomes
    // empty.
    Poista_Ammuntapaikka(sarja, metrit, 0, 0);
    muutoslaskuri += 2;
    return;
  }
  const int i = Lisaa_Ammuntapaikka(sarja, metrit, 1);
  // Both failures are caught here: a negative index without a table, and the row count itself when
  // every row lies before the distance.
  if (i < 0 || i >= AMMUNTAPAIKKARIVEJA) return;
  Ammuntapaikka& paikka = s.Ammuntapaikat[i];
  if (e.on[E_VALUE]) {
    const int sakko = e.Luku(E_VALUE);
    // Limited to what a byte holds: 300 becomes 255 and -2 becomes 0.
    paikka.Sakko = static_cast<std::uint8_t>(sakko < 0 ? 0 : sakko > 255 ? 255 : sakko);
    // The class has one base value, so it follows the place received last with a value.
    s.PenaltyBaseValue = paikka.Sakko;
  }
  if (e.on[E_POSTCODE] && e.Ensimmainen(E_POSTCODE) != '\0') paikka.Koodi = e.Ensimmainen(E_POSTCODE);
  ++muutoslaskuri;
  // Counted from the rows rather than raised by one, since the place may have been in the table
  // already.
  s.ClassPenaltyPoints = static_cast<std::int16_t>(Rivit_Kaytossa(s.Ammuntapaikat, AMMUNTAPAIKKARIVEJA - 1));
}

void Sovella_Nostoraja(int sarja, bool poisto, const Kentat& e) {
  if (!Yleisurheilusarja(sarjat[sarja])) return;
  // The height is a whole number, not kilometres, hence Luku and not Metrit. Without a value
  // element a message that is no deletion changes nothing.
  const int korkeus = e.Luku(E_POINT);
  if (poisto) {
    Poista_Nostoraja(sarja, korkeus);
  } else if (e.on[E_VALUE]) {
    Aseta_Nostoraja(sarja, korkeus, e.Luku(E_VALUE));
  }
}

void Sovella_Valiaikapiste(int sarja, bool poisto, const Kentat& e) {
  Sarja& s = sarjat[sarja];
  const std::int32_t metrit = e.Metrit(E_POINT);
  if (poisto) {
    Poista_Valiaikapiste(sarja, metrit, 0, 0);
    return;
  }
  // A point lies between the start and the finish; any other distance is
  // refused with a log line, not dropped unseen.
  if (metrit < 0 || metrit >= MAALIMATKA) {
    Kirjaa("Väliaikapiste: matka ei kelpaa, piste ohitettu:", e.arvo[E_CLASS] + " " + e.arvo[E_POINT]);
    return;
  }
  const int i = Lisaa_Valiaikapiste(sarja, metrit, 1);
  // An index equal to the row count means that every row lies before the distance and the point
  // found no room.
  if (i < 0 || i >= VALIAIKAPISTERIVEJA) return;
  Valiaikapiste& p = s.IntermedTable[i];
  if (e.on[E_FAST]) p.Nopein = static_cast<std::uint32_t>(e.Aika(E_FAST));
  if (e.on[E_SLOW]) p.Hitain = static_cast<std::uint32_t>(e.Aika(E_SLOW));
  if (e.on[E_SECTOR]) {
    const std::string& sektori = e.arvo[E_SECTOR];
    if (!sektori.empty()) p.Sektori = sektori[0];
    // A short value clears the flags it does not reach: "A" alone makes the point visible and no
    // changeover.
    const bool piilossa = sektori.size() > 1 && sektori[1] == '-';
    const bool vaihto = sektori.size() > 2 && sektori[2] == '*';
    // Each flag is set or cleared by its own bit, so other bits of Liput survive.
    p.Liput = static_cast<std::uint8_t>(piilossa ? p.Liput | VALIAIKAPISTE_PIILOSSA : p.Liput & ~VALIAIKAPISTE_PIILOSSA);
    p.Liput = static_cast<std::uint8_t>(vaihto ? p.Liput | VALIAIKAPISTE_VAIHTO : p.Liput & ~VALIAIKAPISTE_VAIHTO);
  }
  if (e.on[E_POSTCODE]) {
    const std::string& koodi = e.arvo[E_POSTCODE];
    const std::size_t kaksoispiste = koodi.find(':');
    // Reads at most four channels, up to the colon. Without a colon kaksoispiste is npos, the
    // largest value of its type, so the other two limits end the loop.
    for (std::size_t k = 0; k < 4 && k < koodi.size() && k < kaksoispiste; ++k)
      p.Kanavat[k] = static_cast<unsigned char>(koodi[k]);
    if (kaksoispiste != std::string::npos) {
      const long numero = std::strtol(koodi.c_str() + kaksoispiste + 1, nullptr, 10);
      p.Numero = static_cast<std::uint8_t>(numero < 0 ? 0 : numero > 255 ? 255 : numero);
    }
  }
  // The count follows the rows, so that a point received is a point of the class.
  s.Intermedpoints = static_cast<std::uint8_t>(Rivit_Kaytossa(s.IntermedTable, VALIAIKAPISTEITA_ENINTAAN));
}

void Sovella_Sarjan_Piste(int sarja, char tyyppi, bool poisto, const Kentat& e) {
  switch (tyyppi) {
    case AT_OHILAUKAUKSET:
      Sovella_Ammuntapaikka(sarja, poisto, e);
      break;
    case 'K':
      Sovella_Nostoraja(sarja, poisto, e);
      break;
    case AT_VALIAIKA:
      Sovella_Valiaikapiste(sarja, poisto, e);
      break;
    default:
      break;
  }
  // Raised for each class message whatever its branch did, on top of what the branch itself added.
  ++muutoslaskuri;
}

void Poista_Kilpailijan_Tietue(int karsina, char tyyppi, const Kentat& e) {
  if (!e.on[E_POINT]) return;
  const char iso = Isoksi(tyyppi);
  // Lap, stage and control records are keyed by their number and the rest by metres: "3" for a lap
  // is key 3, while "2.500 km" for a split is key 2500.
  const int avain = Numerotyyppi(iso) ? e.Luku(E_POINT) : e.Metrit(E_POINT);
  Poista_Aikatietueet(karsina, avain, static_cast<unsigned char>(tyyppi));
  Kilpailija& k = *kilpailijat[karsina];
  // The lap count drops only when the newest lap goes: with 5 laps, removing lap 5 leaves 4, and
  // removing lap 3 leaves the count at 5.
  if (iso == AT_KIERROS && avain >= 1 && k.Rounds == avain) {
    --k.Rounds;
    ++muutoslaskuri;
  }
  // The sums follow the records that are left.
  if (Sakkosarja(sarjat[k.ClassID])) {
    if (tyyppi == 0 || iso == AT_OHILAUKAUKSET) k.Penalties_got = static_cast<std::uint8_t>(Sakkojen_Summa(karsina));
    if (tyyppi == 0 || iso == AT_SAKKOKIERROS)
      k.Penalties_done = static_cast<std::uint8_t>(Kierretyt_Sakkokierrokset(karsina, 0));
  }
}

// A jump or throw attempt into slot 1..8 with its result, mark and wind.
void Sovella_Tulosyritys(int karsina, int sarja, char tyyppi, const Kentat& e) {
  // Slot, result and wind come from another PC: Kirjaa_Yritys refuses a slot
  // outside the record's eight and a result or wind that does not fit its word.
  const int yritys = e.Luku(E_POINT);
  const Sarja& s = sarjat[sarja];
  // Result slots exist in jumps and throws only: a bar event keeps heights in
  // these words, a track event its time in Totaltime.
  if (!Yleisurheilusarja(s) || !Tuloslaji(s.Sporttype_Discipline)) return;
  Kilpailija& k = *kilpailijat[karsina];
  const int tulos = e.Luku(E_ELAPSED);
  // Keeps two bits, so the mark is always 0 to 3 whatever number arrived.
  const int merkki = e.Luku(E_STAT) & 3;
  double tuuli = 0.0;
  if (e.on[E_VALUE]) {
    std::string teksti = e.arvo[E_VALUE];
    tuuli = Lue_Desimaaliluku(teksti.data());
  }
  const std::int32_t paras = Kirjaa_Yritys(karsina, yritys, tulos, merkki, tuuli);
  // A refused attempt leaves before anything of the competitor is changed or any window is told.
  if (paras < 0) return;
  k.Totaltime = paras;
  // Forced, so the class is ranked again and the finish window told even when the recomputation
  // reports no change.
  Laske_Uudelleen(karsina, sarja, true);
  // The wind is handed on in tenths, so 1.8 goes as 18.
  Yritys_Muuttui(karsina, tyyppi, tulos, merkki, static_cast<int>(std::lround(tuuli * 10.0)), 0, yritys);
}

void Lisaa_Kilpailijan_Tietue(int karsina, int sarja, char tyyppi, const Kentat& e) {
  Kilpailija& k = *kilpailijat[karsina];
  const std::uint32_t aika = static_cast<std::uint32_t>(e.Aika(E_ELAPSED));
  const std::int32_t metrit = e.Metrit(E_POINT);
  // The same element is read as metres and as a whole number, and each case uses the reading of
  // its type: "3" is 3 000 m for metrit and 3 for numero.
  const int numero = e.Luku(E_POINT);
  switch (tyyppi) {
    case AT_OHILAUKAUKSET: {
      Sarja& s = sarjat[sarja];
      // A new place may land between others: count the rows, as a class point does.
      const int i = Lisaa_Ammuntapaikka(sarja, metrit, 1);
      if (i >= 0)
        s.ClassPenaltyPoints = static_cast<std::int16_t>(Rivit_Kaytossa(s.Ammuntapaikat, AMMUNTAPAIKKARIVEJA - 1));
      // A value such as "2+" sets lisaa, while Luku stops at the sign and gives 2.
      const bool lisaa = e.arvo[E_VALUE].find('+') != std::string::npos;
      const int maara = e.Luku(E_VALUE);
      const int summa = Aseta_Sakkotietue(karsina, metrit, static_cast<std::uint32_t>(maara < 0 ? 0 : maara), lisaa);
      if (summa < 0 || !Sakkosarja(s)) break;
      k.Penalties_got = static_cast<std::uint8_t>(summa);
      // Penalties bear on the result only once there is a finish time, a table of places and a
      // base value above 0; before that the recomputation is skipped.
      if (k.Finishtime != 0 && k.Finishtime != static_cast<std::uint32_t>(EI_AIKAA) &&
          Ammuntapaikat(s) != nullptr && s.PenaltyBaseValue > 0)
        Laske_Uudelleen(karsina, sarja, false);
      if (Sakkohistoria()) Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, 0, metrit, maara, 0, i);
      break;
    }
    case AT_KIERROS:
      if (Aseta_Aikatietue(karsina, numero, aika, tyyppi) < 0) break;
      Lisaa_Kiertolistaan(karsina, numero, tyyppi);
      // The count only grows, so lap 3 arriving after lap 5 leaves it at 5. The upper limit is
      // what the 16-bit field holds.
      if (numero > k.Rounds && numero <= 0xFFFF) k.Rounds = static_cast<std::uint16_t>(numero);
      Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(aika), numero, 0, numero, 0);
      break;
    case AT_ASEMASAKKO:
    case AT_ASEMALLE:
    case AT_ASEMALTA:
      if (Aseta_Aikatietue(karsina, metrit, aika, tyyppi) < 0) break;
      // The station number is the distance in whole kilometres, 3 000 m being station 3. A station
      // penalty is no passing and stays off the list.
      if (tyyppi != AT_ASEMASAKKO) Lisaa_Kiertolistaan(karsina, metrit / 1000, tyyppi);
      Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(aika), metrit, 0, metrit / 1000, 0);
      break;
    case AT_SAKKOKIERROS:
      // The record itself is stored in any class, as it is the first operand; the sum below is
      // kept only where the class's record type has that field.
      if (Aseta_Sakkokierros(karsina, metrit, aika) < 0 || !Sakkosarja(sarjat[sarja])) break;
      k.Penalties_done = static_cast<std::uint8_t>(Kierretyt_Sakkokierrokset(karsina, 0));
      ++muutoslaskuri;
      if (Sakkohistoria())
        Muotoile_Kilpailijan_Aikaerittely(karsina, tyyppi, static_cast<std::int32_t>(aika), metrit, k.Penalties_done,
                                          0, Ammuntapaikan_Indeksi(sarja, metrit));
      break;
    case AT_SEKTORIN_ALKU:
      if (Aseta_Sektorin_Alku(karsina, numero, aika) < 0) break;
      Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(aika), numero, 0, numero, 0);
      ++muutoslaskuri;
      break;
    case AT_SEKTORIN_LOPPU: {
      const std::int32_t vaiheaika = Aseta_Sektorin_Loppu(karsina, numero, aika);
      // Parts moves on only when a stage time above 0 came back and the stage is beyond those
      // already done.
      if (vaiheaika > 0 && numero > k.Parts && numero <= 0xFFFF) {
        k.Parts = static_cast<std::uint16_t>(numero);
        Sarja& s = sarjat[sarja];
        // A stage beyond the team size makes the team larger, as far as the byte can hold.
        if (numero > s.Teamsize && numero <= 0xFF) s.Teamsize = static_cast<std::uint8_t>(numero);
      }
      Lisaa_Kiertolistaan(karsina, numero, tyyppi);
      ++muutoslaskuri;
      Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(aika), numero, 0, numero, 0);
      break;
    }
    case AT_VALIAIKA: {
      if (Aseta_Aikatietue(karsina, metrit, aika, tyyppi) < 0) break;
      ++muutoslaskuri;
      // The index is negative when the class has no point at this distance. The time is stored and
      // the windows told all the same, but the list takes class points only, numbered from 1.
      const int indeksi = Valiaikapisteen_Indeksi(sarja, metrit);
      Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(aika), metrit, 0, indeksi, 0);
      if (indeksi >= 0) Lisaa_Kiertolistaan(karsina, indeksi + 1, tyyppi);
      break;
    }
    case 'K': {
      // As every attempt message is sent: the attempt number in point, the
      // bar height in elapsed.
      const std::int32_t aiempi = k.Totaltime;
      const int korkeus = e.Luku(E_ELAPSED);
      const int merkki = e.Luku(E_STAT);
      // An emptied attempt clears a height this PC has; it makes none.
      if (merkki == MERKKI_EI_YRITYSTA && Yritysmerkki(karsina, korkeus, numero) < 0) break;
      int paras = Aseta_Korkeusyritys(karsina, korkeus, numero, merkki);
      if (paras < 0) break;
      // The sender never tells of a height without marks: one here is a removed height.
      if (merkki == MERKKI_EI_YRITYSTA && Yritysmerkki(karsina, korkeus, 1) == 0 &&
          Yritysmerkki(karsina, korkeus, 2) == 0 && Yritysmerkki(karsina, korkeus, 3) == 0 &&
          Poista_Korkeus(karsina, korkeus) >= 0)
        paras = Paras_Ylitetty_Korkeus(karsina);
      // Compared with the value from before the attempt: an unchanged best height skips the
      // recomputation, while the windows are told in either case.
      if (paras != aiempi) Laske_Uudelleen(karsina, sarja, false);
      Yritys_Muuttui(karsina, tyyppi, korkeus, merkki, 0, 0, numero);
      break;
    }
    case 'H':
    case 'P':
      Sovella_Tulosyritys(karsina, sarja, tyyppi, e);
      break;
    default:
      break;
  }
  if (tyyppi == AT_KIERROS) {
    // The order is the reverse of Ilmoita_Maali_Ikkunalle: here the class is in the high word of
    // wParam and the competitor in lParam.
    if (IsWindow(ratakierrosikkuna))
      PostMessage(ratakierrosikkuna, WM_COMMAND, MAKEWPARAM(RATAKIERROS_ILMOITUS, static_cast<WORD>(sarja)),
                  static_cast<LPARAM>(karsina));
    ++muutoslaskuri;
  }
}

// One complete message; -1 when it names no class.
int Sovella(const Kentat& e) {
  const int sarja = e.on[E_CLASS] ? Etsi_Sarja_Koodilla(e.Teksti(E_CLASS)) : -1;
  if (sarja < 1) return -1;
  // Class-point messages carry no bib, so this stays -1 for them and sends them to the class
  // branch below.
  const int karsina = e.on[E_BIB] ? Etsi_Kilpailija_Sarjasta_Numerolla(sarja, e.Luku(E_BIB), 0) : -1;
  // A message without a type is read as a split time.
  char tyyppi = e.on[E_TYPE] && e.Ensimmainen(E_TYPE) != '\0' ? e.Ensimmainen(E_TYPE) : AT_VALIAIKA;
  // The character '0' stands for type 0, which could not travel in the text as a zero byte;
  // Laheta_Ajan_Poisto writes it so.
  if (tyyppi == '0') tyyppi = 0;
  const char toiminto = e.on[E_ACTION] ? e.Ensimmainen(E_ACTION) : '\0';
  // The first letter alone decides, in either case. The zero test keeps an empty action from
  // matching the end mark of the string.
  const bool poisto = toiminto != '\0' && std::strchr("DPdp", toiminto) != nullptr;
  if (karsina < 0 || Kilpailija_Sarjassa(karsina) == nullptr) {
    Sovella_Sarjan_Piste(sarja, tyyppi, poisto, e);
  } else if (poisto) {
    Poista_Kilpailijan_Tietue(karsina, tyyppi, e);
  } else {
    Lisaa_Kilpailijan_Tietue(karsina, sarja, tyyppi, e);
  }
  return 0;
}

// The competitor of a message in a class; the buffer is emptied first.
const Kilpailija* Sanoman_Kilpailija(char* sanoma, int karsina) {
  if (sanoma == nullptr) return nullptr;
  // Done before the competitor is looked up, so every failing build leaves an empty string and not
  // old text in the caller's buffer.
  sanoma[0] = '\0';
  return Kilpailija_Sarjassa(karsina);
}

// What the extended time-record message adds.
struct Laajennus {
  int sija;
  std::int32_t yhteensa;
  int maara;
};

int Aikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo,
               const Laajennus* laajennus) {
  const Kilpailija* k = Sanoman_Kilpailija(sanoma, karsina);
  if (k == nullptr) return 0;
  Sanoma viesti(*k, tyyppi);
  // The point must be written the way the receiver will read this type: as kilometres for Metrit
  // or as a plain number for Luku.
  if (Matkatyyppi(tyyppi)) {
    viesti.Lisaa_Kilometrit(avain);
  } else {
    viesti.Lisaa(E_POINT, static_cast<long long>(avain));
  }
  const char iso = Isoksi(tyyppi);
  if (iso == AT_OHILAUKAUKSET) {
    // Shooting records carry a count and no time, so this branch closes the message itself. The
    // extended form takes the count from maara and adds the stored penalty sum as the total.
    viesti.Lisaa(E_VALUE, static_cast<long long>(laajennus != nullptr ? laajennus->maara : arvo));
    if (laajennus != nullptr) viesti.Lisaa(E_TOTAL, static_cast<long long>(k->Penalties_got));
    return viesti.Valmis(sanoma);
  }
  viesti.Lisaa_Aika(E_ELAPSED, arvo, '@');
  if (laajennus != nullptr && laajennus->sija >= 1) viesti.Lisaa(E_RANK, static_cast<long long>(laajennus->sija));
  if (laajennus != nullptr && laajennus->yhteensa >= 1) {
    const bool tuloksen_tarkkuus =
        iso == AT_KIERROS || iso == AT_ASEMASAKKO || iso == AT_SEKTORIN_ALKU || iso == AT_SEKTORIN_LOPPU;
    // Totals of laps, station penalties and sectors are written with the common result precision;
    // the other types use the same '@' as the elapsed time.
    viesti.Lisaa_Aika(E_TOTAL, laajennus->yhteensa, tuloksen_tarkkuus ? Tarkkuus : '@');
  }
  return viesti.Valmis(sanoma);
}

int Jonoon(int laji, char* sanoma, int pituus) {
  // A length of 0 means that the build failed, and nothing is queued. The length is passed on, so
  // senders return 0 exactly when nothing went out.
  if (pituus > 0) Kirjoita_Verkkoon(laji, pituus, sanoma);
  return pituus;
}

}  // namespace

// ---- Builders ------------------------------------------------------------------------

int Rakenna_Pistesanoma(char* sanoma, int sarja, int indeksi, char tyyppi) {
  if (sanoma == nullptr) return 0;
  sanoma[0] = '\0';
  const Sarja* s = Sarja_Indeksilla(sarja);
  if (s == nullptr) return 0;
  Sanoma viesti(*s);
  switch (tyyppi) {
    case AT_VALIAIKA: {
      const Valiaikapiste* p = Valiaikapiste_Indeksissa(*s, indeksi);
      if (p == nullptr) return 0;
      viesti.Lisaa(E_TYPE, tyyppi);
      Lisaa_Pisteen_Tiedot(viesti, *s, *p);
      break;
    }
    case AT_OHILAUKAUKSET: {
      viesti.Lisaa(E_TYPE, tyyppi);
      // Without a table the message goes out with class and type alone, whereas an index without a
      // place in an existing table gives no message.
      if (Ammuntapaikat(*s) == nullptr) break;
      const Ammuntapaikka* p = Ammuntapaikka_Indeksissa(*s, indeksi);
      if (p == nullptr) return 0;
      viesti.Lisaa_Matka(p->Matka);
      viesti.Lisaa(E_VALUE, static_cast<long long>(p->Sakko));
      if (static_cast<unsigned char>(p->Koodi) > ' ') viesti.Lisaa(E_POSTCODE, p->Koodi);
      break;
    }
    case 'K': {
      if (!Yleisurheilusarja(*s) || indeksi < 0 || indeksi >= NOSTORAJOJA) return 0;
      const std::uint16_t pari = s->Nostosuunnitelma[indeksi];
      // A pair without a height is an unused row of the plan, whatever its step bits hold.
      if ((pari & KORKEUS_MASKI) == 0) return 0;
      viesti.Lisaa(E_TYPE, tyyppi);
      viesti.Lisaa(E_POINT, static_cast<long long>(pari & KORKEUS_MASKI));
      viesti.Lisaa(E_VALUE, static_cast<long long>(pari >> KORKEUDEN_BITIT));
      break;
    }
    default:
      return 0;
  }
  return viesti.Valmis(sanoma);
}

int Rakenna_Aikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo) {
  return Aikasanoma(sanoma, karsina, tyyppi, avain, arvo, nullptr);
}

int Rakenna_Aikasanoma_Laaja(char* sanoma, int karsina, char tyyppi, std::int32_t avain, std::int32_t arvo, int sija,
                             std::int32_t yhteensa, int maara) {
  const Laajennus laajennus{sija, yhteensa, maara};
  return Aikasanoma(sanoma, karsina, tyyppi, avain, arvo, &laajennus);
}

int Muotoile_Kilpailijan_Valiaikasanoma(char* sanoma, int karsina, char tyyppi, std::int32_t tulos, int merkki,
                                        int tuuli, int sija, int yritys) {
  const Kilpailija* k = Sanoman_Kilpailija(sanoma, karsina);
  if (k == nullptr) return 0;
  Sanoma viesti(*k, tyyppi);
  viesti.Lisaa(E_POINT, static_cast<long long>(yritys));
  // The result goes as a plain whole number, not as clock time, because the receiver reads
  // attempts with Luku.
  viesti.Lisaa(E_ELAPSED, static_cast<long long>(tulos));
  if (sija >= 1) viesti.Lisaa(E_RANK, static_cast<long long>(sija));
  if (tyyppi == 'P') {
    char teksti[32];
    // The wind comes in tenths: 18 is written "1.8 ms".
    std::snprintf(teksti, sizeof teksti, "%.1f ms", tuuli / 10.0);
    viesti.Lisaa(E_VALUE, teksti);
  }
  viesti.Lisaa(E_STAT, static_cast<long long>(merkki));
  return viesti.Valmis(sanoma);
}

int Rakenna_Suoritussanoma(char* sanoma, int karsina, char tyyppi, int yritys, std::int32_t tulos, int merkki,
                           int tuuli) {
  const Kilpailija* k = Sanoman_Kilpailija(sanoma, karsina);
  if (k == nullptr) return 0;
  Sanoma viesti(*k, tyyppi);
  viesti.Lisaa(E_POINT, static_cast<long long>(yritys));
  viesti.Lisaa(E_STAT, static_cast<long long>(merkki));
  // A jump without a valid result has no length and no wind to tell.
  if (tyyppi != 'P' || merkki == MERKKI_ONNISTUI) viesti.Lisaa(E_ELAPSED, static_cast<long long>(tulos));
  if (tyyppi == 'P' && merkki == MERKKI_ONNISTUI) {
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%.1f", tuuli / 10.0);
    viesti.Lisaa(E_VALUE, teksti);
  }
  return viesti.Valmis(sanoma);
}

int Rakenna_Korkeusyrityssanoma(char* sanoma, int karsina, int sana, int yritys) {
  const Kilpailija* k = Sanoman_Kilpailija(sanoma, karsina);
  // Three attempts exist for a height; any other number, or a word index outside the record, gives
  // an empty message.
  if (k == nullptr || yritys < 1 || yritys > 3 || sana < 0 || sana >= YRITYSSANOJA) return 0;
  // Elsewhere the words hold results and winds, not heights.
  const Sarja& s = sarjat[k->ClassID];
  if (!Yleisurheilusarja(s) || !Rimalaji(s.Sporttype_Discipline)) return 0;
  // The first word without a height ends the athlete's heights: a word past
  // it is left over and would make a height on the other PC.
  for (int i = 0; i < sana; ++i)
    if ((Yrityssana(*k, i) & KORKEUS_MASKI) == 0) return 0;
  const std::uint16_t arvo = Yrityssana(*k, sana);
  const int korkeus = arvo & KORKEUS_MASKI;
  const int merkki = Riman_Merkki(arvo, yritys);
  if (korkeus == 0 || merkki == MERKKI_EI_YRITYSTA) return 0;
  // Puts the attempt number in point and the height in elapsed, as the 'K' case of
  // Lisaa_Kilpailijan_Tietue reads them.
  return Rakenna_Suoritussanoma(sanoma, karsina, 'K', yritys, korkeus, merkki, 0);
}

// ---- Senders -------------------------------------------------------------------------

int Laheta_Sarjan_Piste(int sarja, int indeksi, char tyyppi) {
  char sanoma[VALIAIKASANOMAN_KOKO];
  return Jonoon(SANOMALAJI_SARJAN_PISTE, sanoma, Rakenna_Pistesanoma(sanoma, sarja, indeksi, tyyppi));
}

// For split points and shooting places the distance is read from the table by index, so this must
// be called before the row is removed.
int Laheta_Sarjan_Pisteen_Poisto(int sarja, int indeksi, char tyyppi) {
  const Sarja* s = Sarja_Indeksilla(sarja);
  if (s == nullptr) return 0;
  Sanoma viesti(*s);
  viesti.Lisaa(E_TYPE, tyyppi);
  switch (tyyppi) {
    case AT_VALIAIKA: {
      const Valiaikapiste* p = Valiaikapiste_Indeksissa(*s, indeksi);
      if (p == nullptr) return 0;
      viesti.Lisaa_Matka(p->Matka);
      break;
    }
    case AT_OHILAUKAUKSET: {
      const Ammuntapaikka* p = Ammuntapaikka_Indeksissa(*s, indeksi);
      if (p == nullptr) return 0;
      viesti.Lisaa_Matka(p->Matka);
      break;
    }
    case 'K':
      // For 'K' indeksi is the height itself and not a row number, since the receiver removes a
      // plan row by its height.
      viesti.Lisaa(E_POINT, static_cast<long long>(indeksi));
      break;
    default:
      break;
  }
  viesti.Lisaa(E_ACTION, POISTO);
  char sanoma[VALIAIKASANOMAN_KOKO];
  return Jonoon(SANOMALAJI_SARJAN_PISTE, sanoma, viesti.Valmis(sanoma));
}

int Laheta_Ajan_Poisto(int karsina, int avain, char tyyppi) {
  const Kilpailija* k = Kilpailija_Sarjassa(karsina);
  if (k == nullptr) return 0;
  Sanoma viesti(sarjat[k->ClassID]);
  // The order of elements is free: the receiver collects them all before it acts on any.
  viesti.Lisaa(E_ACTION, POISTO);
  viesti.Lisaa(E_TYPE, tyyppi == 0 ? '0' : tyyppi);
  if (Matkatyyppi(tyyppi)) {
    viesti.Lisaa_Kilometrit(avain);
  } else if (Numerotyyppi(tyyppi)) {
    // The receiver deletes nothing without the number of the lap, stage or control.
    viesti.Lisaa(E_POINT, static_cast<long long>(avain));
  }
  viesti.Lisaa(E_BIB, static_cast<long long>(k->Bib));
  char sanoma[VALIAIKASANOMAN_KOKO];
  return Jonoon(SANOMALAJI_AIKATIETUE, sanoma, viesti.Valmis(sanoma));
}

// ---- Receiver ------------------------------------------------------------------------

int Pura_Valiaikasanoma(const char* teksti, int pituus) {
  if (teksti == nullptr || pituus < 1) return 0;
  // The text ends at pituus or at a zero byte, whichever comes first, so the caller's buffer need
  // not be terminated.
  const std::string t(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
  const std::size_t n = t.size();
  if (n == 0 || Ohjausmerkki(t[0])) return 0;
  constexpr std::size_t EI = std::string::npos;

  Kentat kentat;
  // Name of the container opened last; its closing tag is what ends a message.
  std::string sailio;
  std::size_t p = 0;
  for (;;) {
    const std::size_t alku = t.find('<', p);
    if (alku == EI) return 0;
    const std::size_t loppu = t.find('>', alku + 1);
    if (loppu == EI) {
      Kirjaa("Loppukulma > puuttuu", t.substr(alku));
      return -1;
    }
    if (Onko_Itsesulkeva_Tagi(t.c_str() + alku + 1, static_cast<int>(loppu - alku))) {
      p = loppu + 1;
      continue;
    }
    const std::string nimi = Tagin_Nimi(t, alku + 1, loppu);

    // Line breaks and other control characters after a tag are passed over; a blank is not, and
    // makes the tag an element with a value.
    std::size_t seuraava = loppu + 1;
    while (seuraava < n && Ohjausmerkki(t[seuraava])) ++seuraava;
    // A tag followed at once by another opening tag is a container. One followed by a closing tag
    // is an element with an empty value, which is why the slash is tested.
    if (seuraava < n && t[seuraava] == '<' && (seuraava + 1 >= n || t[seuraava + 1] != '/')) {
      sailio = nimi;
      p = seuraava;
      continue;
    }

    // An element: its value runs to its closing tag.
    const std::size_t sulku = t.find('<', loppu + 1);
    if (sulku == EI) {
      Kirjaa("alkumerkki < puuttuu", t.substr(loppu + 1));
      return -2;
    }
    if (sulku + 1 >= n || t[sulku + 1] != '/') {
      Kirjaa("Lopputagin / puuttuu", t.substr(sulku));
      return -3;
    }
    const std::size_t sulun_loppu = t.find('>', sulku + 2);
    // A closing tag cut off at the end of the text still has its name compared; the search for the
    // next tag then fails and gives -5.
    const std::size_t nimen_loppu = sulun_loppu == EI ? n : sulun_loppu;
    if (!Samat_Kirjainkoosta_Valittamatta(Tagin_Nimi(t, sulku + 2, nimen_loppu), nimi)) {
      Kirjaa("Lopputagi erilainen", t.substr(sulku));
      return -4;
    }
    const std::string arvo = t.substr(loppu + 1, sulku - loppu - 1);
    // An element of a newer sender is logged and stepped over whole, so that
    // one written last does not hide the end of its message.
    const int koodi = Elementin_Koodi(nimi);
    if (koodi < 0) {
      Kirjaa("Tuntematon tägi", nimi);
      Kirjaa("Tiedon arvona", arvo);
    } else {
      kentat.on[koodi] = true;
      // Decoded only now, after the value was cut out at the next bracket, so an escaped bracket
      // cannot end it early. A repeated element overwrites the earlier one.
      kentat.arvo[koodi] = Entiteetit_Merkeiksi(arvo);
    }

    p = sulun_loppu == EI ? n : sulun_loppu + 1;
    const std::size_t uusi = t.find('<', p);
    // An element is followed by another element or by the container's closing tag, so a text that
    // ends here is incomplete and is not applied.
    if (uusi == EI) {
      Kirjaa("Uuden tagin", "alkumerkki < puuttuu");
      return -5;
    }
    if (uusi + 1 >= n || t[uusi + 1] != '/') {
      p = uusi;
      continue;
    }
    const std::size_t uuden_loppu = t.find('>', uusi + 2);
    if (uuden_loppu == EI) {
      Kirjaa("Tagin loppu", "loppumerkki > puuttuu");
      return -6;
    }
    const std::string sulkeva = Tagin_Nimi(t, uusi + 2, uuden_loppu);
    if (!Samat_Kirjainkoosta_Valittamatta(sulkeva, sailio)) {
      Kirjaa("Tagin ", sailio);
      Kirjaa("Eroaa", sulkeva);
      return -6;
    }

    // The message is whole: applied, and a next one may follow.
    if (Sovella(kentat) < 0) return -1;
    // Cleared so that an element missing from the next message does not inherit a value from this
    // one.
    kentat = Kentat{};
    p = uuden_loppu + 1;
    if (p >= n || Ohjausmerkki(t[p])) return 0;
  }
}
