/*
 * Writes competitor and class changes as tagged text for the other timing PCs, and applies such
 * text when it comes in. On the way out a builder makes a search header that names the record and
 * the action, adds field elements while they fit, and hands the text to the send queue or to the
 * caller's buffer. On the way in Pura_Tietuesanoma reads the header, checks field values against
 * per-field rules and gathers them until their container closes; then Kasittele_Kilpailijatietue
 * or Kasittele_Sarjatietue stores them in the tables. The parser cuts the text up in place, so
 * names and values are pointers into the received buffer, which must stay alive and writable
 * meanwhile. Changes of start, finish or status then lead to new results, ranks, history entries
 * and messages to the display windows.
 */
#include "network/verkkosanomat.h"

#include <cctype>
#include <cerrno>
#include <cstdint>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>

#include "boards/taulut.h"
#include "draws/parisprintti.h"
#include "federation/fis_monitori.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "network/kenttaasetus.h"
#include "network/kisansiirto.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/sarakearvot.h"
#include "publish/striimi.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "results/tulokset.h"
#include "results/tulosrivit.h"
#include "classes/kommentit.h"
#include "classes/sarjataulukko.h"
#include "splits/valiaikasanomat.h"
#include "sports/lukuparit.h"
#include "timing/historia.h"
#include "timing/ikkunarutiinit.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"
#include "timing/seurantaikkunat.h"
#include "timing/yhteislahdot.h"
#include "transponders/tunnistelista.h"

// Optional hook: Verkon_Kilpailija_Muutos calls it with the full message text after queueing.
// While it is empty nothing is called.
std::function<void(const std::string&)> kilpailijamuutos_jonotettu;

namespace {

// The position of a name here is the index Hakuslotti returns, and the HAKU_ constants read the
// same array, so the order of the names and those constants must agree. The names are compared
// with exact case.
constexpr const char* HAKUTAGIT[HAKUPAIKKOJA] = {"search", "ClassID", "Bib", "Class", "action"};

// '&', '<' and '>' of a value as entities, so that a value never ends early
// or opens a tag on the wire; every other byte travels as it is.
std::string Suojattu(const char* arvo, int n) {
  // The text may grow: "A&B", three bytes, becomes seven. Length limits are therefore checked on
  // finished elements, after this step.
  std::string tulos;
  for (int i = 0; i < n; ++i) {
    switch (arvo[i]) {
      case '&': tulos += "&amp;"; break;
      case '<': tulos += "&lt;"; break;
      case '>': tulos += "&gt;"; break;
      default: tulos += arvo[i]; break;
    }
  }
  return tulos;
}

void Elementti(std::string& ulos, const char* tagi, const std::string& arvo) {
  ulos += '<';
  ulos += tagi;
  ulos += '>';
  ulos += arvo;
  ulos += "</";
  ulos += tagi;
  ulos += '>';
}

// The class code as the peers know it: the code field without trailing blanks.
std::string Koodi(const char* kentta) {
  // The cut to 8 characters comes before the entities are written, so the result can be longer
  // than 8 bytes. The receiver decodes the value before it takes its own first 8 characters.
  char teksti[9] = {};
  const int n = Kentta_Tekstiksi(teksti, kentta, 8);
  return Suojattu(teksti, n);
}
// An index that is not a valid class gives an empty code, and the receiver treats an empty element
// as if it were absent.
std::string Sarjan_Koodi(int sarja) { return Sarja_Kelpaa(sarja) ? Koodi(sarjat[sarja].Class) : std::string(); }

// The number of entries of a field list: ended by 0xFFFF or by 0.
int Listan_Pituus(const std::uint16_t* kentat) {
  // A null list counts as empty. Since 0 ends the list as well, field number 0 cannot be asked
  // for.
  int n = 0;
  while (kentat != nullptr && kentat[n] != KENTAT_LOPPU && kentat[n] != 0) ++n;
  return n;
}

// One bit per field number tells whether the field is sent; the range test keeps the lookup within
// 128 bits.
bool Valittu(int kentta) { return kentta >= 0 && kentta < 128 && Testaa_Bitti(xml_kenttamaski, kentta); }

// The bits above the lowest four of the field's kind: 0x21 gives 2. The Rakenna builders take a
// field when this is 0 or equals the class's Lajin_Tietuetyyppi, so 0 marks a field that suits
// every class. The caller keeps the index in range.
int Perhe(int kentta) { return tietokentat[kentta].laji >> 4; }

// One field element of a competitor (karsina >= 0) or a class; an empty
// string when the insert rule leaves it out.
std::string Kenttaelementti(int kentta, int karsina, int sarja, char tarkkuus, bool jata_tyhja_pois) {
  // A field without a row or a tag gives an empty string. Lisaa_Jos_Mahtuu adds that as nothing,
  // so the builder's loop simply goes on to the next field.
  const Tietokentta* rivi = Tietokentan_Rivi(kentta);
  if (rivi == nullptr || rivi->tagin_pituus <= 0) return {};
  char arvo[PITKAN_SARAKEARVON_KOKO] = {};
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  const int n = Muotoile_Kentan_Arvo(kentta, arvo, karsina, sarja, tarkkuus, 0, 0, 0, 0, k != nullptr ? k->Totaltime : 0);
  // Leaves out an empty value, a single blank and a single "0"; "00" is still sent. An update must
  // not use this rule: the receiver ignores fields it does not get, so a value that went back to
  // "0" would stay unchanged at the peers.
  if (jata_tyhja_pois && (n == 0 || (n == 1 && (arvo[0] == ' ' || arvo[0] == '0')))) return {};
  std::string ulos;
  Elementti(ulos, rivi->tagi, Suojattu(arvo, n));
  return ulos;
}

// The class and bib given here are the keys the peer searches with, and they may differ from the
// record's present ones when the change is to the bib or class itself. The place of the action
// makes no difference to Pura_Hakuosa, which files elements by name.
std::string Kilpailijan_Haku(const char* toiminto, int sarja, int numero, bool toiminto_ensin) {
  std::string ulos = "<search>";
  if (toiminto_ensin) Elementti(ulos, "action", toiminto);
  Elementti(ulos, "ClassID", Sarjan_Koodi(sarja));
  Elementti(ulos, "Bib", std::to_string(numero));
  if (!toiminto_ensin) Elementti(ulos, "action", toiminto);
  return ulos + "</search>";
}

// The code must already carry its entities, as Koodi returns it, because Elementti writes values
// as they are. A null action leaves the element out, and the receiver then reads the message as an
// insert.
std::string Sarjan_Haku(const char* toiminto, const std::string& koodi, bool toiminto_ensin) {
  std::string ulos = "<search>";
  if (toiminto_ensin && toiminto != nullptr) Elementti(ulos, "action", toiminto);
  Elementti(ulos, "Class", koodi);
  if (!toiminto_ensin && toiminto != nullptr) Elementti(ulos, "action", toiminto);
  return ulos + "</search>";
}

// Adds a field element when the message, its end tags included, still fits
// in koko - 1 bytes; false when it did not (the builder stops there).
bool Lisaa_Jos_Mahtuu(std::string& ulos, const std::string& elementti, std::size_t loppuosa, int koko) {
  // The end tags are counted before they are written, so a message that stops early can still be
  // closed properly. The one byte held back is for the NUL: with koko 1000 and 20 bytes of end
  // tags, the text before them can reach 979.
  if (ulos.size() + elementti.size() + loppuosa > static_cast<std::size_t>(koko - 1)) return false;
  ulos += elementti;
  return true;
}

// Queues the message and returns its length. A text that would leave no room for a NUL in
// TIETUESANOMAN_KOKO bytes is not queued at all and gives 0.
int Jonota(int laji, const std::string& sanoma) {
  if (sanoma.size() >= static_cast<std::size_t>(TIETUESANOMAN_KOKO)) return 0;
  Verkon_Kirjoitus(laji, static_cast<int>(sanoma.size()), sanoma.c_str());
  return static_cast<int>(sanoma.size());
}

// Cuts a text that is too long and ends the copy with a NUL, returning the bytes copied. With a
// null buffer or no room it returns 0 and writes nothing.
int Kopioi(const std::string& sanoma, char* puskuri, int koko) {
  if (puskuri == nullptr || koko < 1) return 0;
  const std::size_t n = std::min(sanoma.size(), static_cast<std::size_t>(koko - 1));
  std::memcpy(puskuri, sanoma.data(), n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}

// These close what the builders open, in reverse order. Their sizeof counts the NUL, which is why
// the callers pass it less one as the space to reserve.
constexpr const char KILPAILIJAN_LOPPU[] = "</Competitor></u10>";
constexpr const char SARJAN_LOPPU[] = "</Classinfo></s10>";

// The header is made from numero and sarja, but the values come from the record as it is now.
// After a change of bib from 12 to 15 the caller passes 12: the peer finds its record under 12 and
// reads 15 from the field. Fields after the first one that does not fit are left out.
std::string Kilpailijan_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return {};
  std::string ulos = "<u10>" + Kilpailijan_Haku("Update", sarja, numero, true) + "<Competitor>";
  const int n = Listan_Pituus(kentat);
  for (int i = 0; i < n; ++i)
    if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(kentat[i], karsina, k->ClassID, '@', false), sizeof KILPAILIJAN_LOPPU - 1,
                     TIETUESANOMAN_KOKO)) break;
  return ulos + KILPAILIJAN_LOPPU;
}

// ---- The receiver ------------------------------------------------------------------

int Virhe(int koodi, const char* vaihe, const char* tieto) {
  Kirjoita_Lokiin(vaihe, tieto);
  return koodi;
}

// The cast matters where char is signed: without it bytes from 0x80 up, as in "ä", would be
// negative and count as control characters. NUL counts as one.
bool Ohjausmerkki(char c) { return static_cast<unsigned char>(c) < ' '; }

// Decodes a search value in place (an entity is never shorter than its
// character); the new length.
int Pura_Arvo(char* arvo, int n) {
  // Writes the NUL at or before arvo[n], which Lue_Elementti has already claimed by overwriting
  // the start of the end tag. "A&amp;B" goes from 7 characters to 3.
  const std::string purettu = Entiteetit_Merkeiksi(std::string(arvo, static_cast<std::size_t>(n)));
  std::memcpy(arvo, purettu.data(), purettu.size());
  arvo[purettu.size()] = '\0';
  return static_cast<int>(purettu.size());
}

// One element read by the walk: the tag's name, and for a value element its
// value; the reader stands after the element's end tag.
struct Lukija {
  char* p;
  char* loppu;
  // Zero also when p has passed the end, so the difference never wraps into a huge unsigned count.
  std::size_t Jaljella() const { return p < loppu ? static_cast<std::size_t>(loppu - p) : 0; }
};

// Ohitettava is a tag with a '/' in it, Sailio a tag followed directly by another opening tag, and
// Arvo a tag with a value and its own end tag.
enum class Lajiton { Ohitettava, Sailio, Arvo };

// Reads the tag at r.p ('<' there) and, for a value element, its value and
// end tag. 0, or a negative code after its log line.
int Lue_Elementti(Lukija& r, Lajiton& laji, char*& nimi, char*& arvo, int& arvon_pituus) {
  // Works by writing NULs over the brackets, so nimi and arvo become C strings inside the buffer
  // without any copying. The same text cannot be parsed a second time, which is why
  // Onko_Sarjan_Poisto works on a copy.
  if (r.Jaljella() == 0 || *r.p != '<') return Virhe(-5, "Uuden tagin", "alkumerkki < puuttuu");
  char* loppukulma = static_cast<char*>(std::memchr(r.p, '>', r.Jaljella()));
  if (loppukulma == nullptr) return Virhe(-1, "Loppukulma > puuttuu", r.p + 1);
  if (loppukulma == r.p + 1) return Virhe(-1, "Tyhjä tägi", "<>");
  nimi = r.p + 1;
  *loppukulma = '\0';
  char* q = loppukulma + 1;
  // Takes both end tags and tags that close themselves. They are passed over without being matched
  // to an opening tag, which lets the outer wrapper's end tag go by after the last record.
  if (std::strchr(nimi, '/') != nullptr) {
    laji = Lajiton::Ohitettava;
    r.p = q;
    return 0;
  }
  // Line breaks and other control characters may stand between a container and its first element;
  // blanks may not, they make it a value. The bound s + 1 is needed because two characters are
  // looked at.
  char* s = q;
  while (s < r.loppu && Ohjausmerkki(*s) && *s != '\0') ++s;
  if (s + 1 < r.loppu && s[0] == '<' && s[1] != '/') {
    laji = Lajiton::Sailio;
    r.p = s;
    return 0;
  }
  laji = Lajiton::Arvo;
  // The search starts at q and not at s, so control characters that begin a value remain part of
  // it. The first '<' has to start the end tag, hence the entities Suojattu writes for that
  // character.
  char* alku = static_cast<char*>(std::memchr(q, '<', static_cast<std::size_t>(r.loppu - q)));
  if (alku == nullptr) return Virhe(-2, "alkumerkki < puuttuu", q);
  if (alku + 1 >= r.loppu || alku[1] != '/') return Virhe(-3, "Lopputagin / puuttuu", alku);
  char* loppu = static_cast<char*>(std::memchr(alku, '>', static_cast<std::size_t>(r.loppu - alku)));
  if (loppu == nullptr) return Virhe(-1, "Loppukulma > puuttuu", alku + 1);
  *loppu = '\0';
  const char* lopun_nimi = alku + 2;
  // The name in the end tag may be left out, and its case is free. The '<' at alku is overwritten
  // after this test, because the log line shows the end tag from there.
  if (*lopun_nimi != '\0' && strcasecmp(lopun_nimi, nimi) != 0) return Virhe(-4, "Lopputagi erilainen", alku);
  *alku = '\0';
  arvo = q;
  arvon_pituus = static_cast<int>(alku - q);
  r.p = loppu + 1;
  return 0;
}

// After a value element: the end tag that follows, if any, must close the
// container. 1 when it did (the reader after it), 0 when no end tag
// follows, else a negative code.
int Sulje_Sailio(Lukija& r, const char* sailio) {
  // Anything but an end tag here means that the container goes on, so the caller reads the next
  // element. The name compared is that of the container opened last; outer names are not
  // remembered.
  if (r.Jaljella() < 2 || r.p[0] != '<' || r.p[1] != '/') return 0;
  char* loppu = static_cast<char*>(std::memchr(r.p, '>', r.Jaljella()));
  if (loppu == nullptr) return Virhe(-6, "Tagin loppu", "loppumerkki > puuttuu");
  *loppu = '\0';
  if (sailio == nullptr || strcasecmp(r.p + 2, sailio) != 0) {
    const std::string a = std::string("Tagin ") + (sailio != nullptr ? sailio : "");
    const std::string b = std::string("Eroaa ") + r.p;
    return Virhe(-7, a.c_str(), b.c_str());
  }
  r.p = loppu + 1;
  return 1;
}

int Hakuslotti(const char* nimi) {
  for (int i = 0; i < HAKUPAIKKOJA; ++i)
    if (std::strcmp(nimi, HAKUTAGIT[i]) == 0) return i;
  return -1;
}

// Field numbers taken from a peer. Left out are 0, 10, 11, 34 to 46, 55, 62 to 64, 96, 115 and
// everything from 119 up; Pura_Tietuesanoma logs such a tag as unknown and ignores its value.
bool Hyvaksytty_Kentta(int n) {
  return (n >= 1 && n <= 9) || (n >= 12 && n <= 33) || (n >= 47 && n <= 54) || (n >= 56 && n <= 61) ||
         (n >= 65 && n <= 95) || (n >= 97 && n <= 114) || (n >= 116 && n <= 118);
}

// Insert 'I', delete 'D', update 'U' from the action slot (none: insert).
char Toiminto(const Sanomapaikka* haku) {
  // The first letter decides, in either case: "Insert" and "Add" give 'I', "Delete" gives 'D', and
  // any other text counts as an update.
  const Sanomapaikka& a = haku[HAKU_ACTION];
  if (a.pituus == 0 || a.arvo == nullptr) return 'I';
  switch (a.arvo[0]) {
    case 'I': case 'i': case 'A': case 'a': return 'I';
    case 'D': case 'd': return 'D';
    default: return 'U';
  }
}

// The first 8 characters of a code value, NUL-terminated.
// A bib from a peer: 1..32767 (the record's field is 16 bits), else 0.
int Numero_Arvosta(const Sanomapaikka& p) {
  // The callers have already made sure there is a value. Text after the digits is ignored, so
  // "12a" gives 12, while "40000", "-3" and "abc" give 0, which stands for no usable bib.
  char* loppu = nullptr;
  errno = 0;
  const long numero = std::strtol(p.arvo, &loppu, 10);
  if (errno != 0 || loppu == p.arvo || numero < 1 || numero > 32767) return 0;
  return static_cast<int>(numero);
}

// Codes are looked up by at most 8 characters: "WOMEN10KM" is searched as "WOMEN10K". The array
// reference fixes the 9 bytes that the code and its NUL need.
void Koodi_Arvosta(const Sanomapaikka& p, char (&koodi)[9]) {
  const int n = std::min<int>(p.pituus, 8);
  std::memcpy(koodi, p.arvo, static_cast<std::size_t>(n));
  koodi[n] = '\0';
}

// An empty element counts as missing, while a single blank is a value. This is how a sender can
// clear a field with a blank without every empty element doing so.
bool Arvo(const Sanomapaikka& p) { return p.pituus > 0 && p.arvo != nullptr; }

// The status event of a change of the status word (the last matching test).
int Tilatapahtuma(std::uint32_t muuttuneet) {
  // The order of the table is the order of weight, with later rows winning. If bits 5 and 3 change
  // together, 301 is found first and then replaced by 304. No listed bit gives 0, meaning no
  // event.
  static constexpr struct {
    std::uint32_t bitti;
    int koodi;
  } testit[] = {{1u << 6, 303}, {1u << 7, 307}, {1u << 5, 301}, {1u << 12, 308},
                {1u << 4, 302}, {1u << 1, 305}, {1u << 2, 306}, {1u << 3, 304}};
  int koodi = 0;
  for (const auto& t : testit)
    if (muuttuneet & t.bitti) koodi = t.koodi;
  return koodi;
}

// ---- Values from peers, checked before they are applied ----

enum class Arvolaji {
  Vapaa, Kellonaika, Kesto, Kokonaisluku, Kokonaisluku_Tai_Viiva, Desimaali, Syntymaaika, Teksti, Tila
};
// Not every kind uses both bounds: texts, clock times and birth dates look at suurin alone, and
// free, decimal and status values at neither.
struct Arvosaanto {
  Arvolaji laji;
  long long pienin;
  long long suurin;  // a text's width in characters
  bool kirjainpaate = false;  // FIS points may end in " D" or " S"
};

// What each competitor field accepts from a peer. Fields a peer writes in
// free or mixed forms (moose-skiing marks, ranks with their status texts,
// class lists, comments) are left to their setters as before.
Arvosaanto Kilpailijakentan_Saanto(int n) {
  switch (n) {
    // A start above a day is one of a later day; a finish is not checked so.
    case 103: return {Arvolaji::Kellonaika, 0, INT32_MAX};
    case 104: return {Arvolaji::Kellonaika, 0, EI_AIKAA};
    // The lower bound does two things: being negative, it lets Kesto_Kelpaa accept a minus sign,
    // and leaving out INT32_MIN keeps every accepted value negatable in 32 bits.
    case 106: return {Arvolaji::Kesto, INT32_MIN + 1LL, INT32_MAX};
    case 21: case 31: case 105: return {Arvolaji::Kesto, INT32_MIN + 1LL, INT32_MAX};
    case 18: case 19: return {Arvolaji::Kokonaisluku, INT16_MIN, INT16_MAX};
    case 23: case 24: case 100: return {Arvolaji::Kokonaisluku, 0, 255};
    // Counters the sender writes whole; their setter keeps the low byte.
    case 32: case 114: case 118: return {Arvolaji::Kokonaisluku, 0, UINT16_MAX};
    case 33: return {Arvolaji::Kokonaisluku, 0, UINT32_MAX};
    case 27: case 107: return {Arvolaji::Kokonaisluku, 0, UINT16_MAX};
    case 97: return {Arvolaji::Kokonaisluku, 0, INT16_MAX};
    case 108: case 117: return {Arvolaji::Kokonaisluku, 0, 250};
    case 1: case 98: return {Arvolaji::Teksti, 0, 8};
    case 12: return {Arvolaji::Teksti, 0, 10};
    case 16: case 113: return {Arvolaji::Teksti, 0, 19};
    case 28: return {Arvolaji::Teksti, 0, 20};
    case 30: case 102: return {Arvolaji::Teksti, 0, 36};
    case 99: return {Arvolaji::Teksti, 0, 32};
    case 101: return {Arvolaji::Teksti, 0, 14};
    case 109: return {Arvolaji::Tila, 0, 0};
    case 13: return {Arvolaji::Desimaali, 0, 0, true};
    case 17: case 20: case 22: case 111: return {Arvolaji::Desimaali, 0, 0};
    case 14: return {Arvolaji::Syntymaaika, 0, UINT16_MAX};
    default: return {Arvolaji::Vapaa, 0, 0};
  }
}

// The same for class fields; a sender writes " - " for no legs or team size.
Arvosaanto Sarjakentan_Saanto(int n) {
  switch (n) {
    case 72: return {Arvolaji::Kellonaika, 0, EI_AIKAA};
    // With 0 as the lower bound a minus sign is refused already by the form check in Ajan_Muoto.
    case 48: case 84: case 85: case 88: return {Arvolaji::Kesto, 0, INT32_MAX};
    case 47: case 49: case 54: case 56: case 58: case 73: case 74: case 75: case 83: case 87: case 92:
      return {Arvolaji::Kokonaisluku, 0, UINT16_MAX};
    case 52: case 57: case 95: return {Arvolaji::Kokonaisluku, 0, 255};
    case 53: return {Arvolaji::Kokonaisluku, INT8_MIN, INT8_MAX};
    case 65: case 81: return {Arvolaji::Kokonaisluku, INT16_MIN, INT16_MAX};
    case 60: case 67: return {Arvolaji::Kokonaisluku_Tai_Viiva, 0, 255};
    case 82: return {Arvolaji::Kokonaisluku, 0, 20};
    case 86: return {Arvolaji::Kokonaisluku, 0, 47};
    case 89: case 90: case 91: return {Arvolaji::Kokonaisluku, 0, INT32_MAX};  // what the setter reads
    case 76: case 77: return {Arvolaji::Desimaali, 0, 0};
    case 66: return {Arvolaji::Teksti, 0, 8};
    case 69: return {Arvolaji::Teksti, 0, 40};
    case 70: return {Arvolaji::Teksti, 0, 4};
    case 80: return {Arvolaji::Teksti, 0, 12};
    default: return {Arvolaji::Vapaa, 0, 0};
  }
}

bool Valilyonti(char c) { return c == ' '; }

// The value without blanks at its ends.
std::string Ilman_Reunavaleja(const char* arvo, int n) {
  // A text of blanks alone gives an empty string, since the second loop stops at alku. Arvo_Kelpaa
  // accepts that for most kinds as a cleared field.
  int alku = 0;
  while (alku < n && Valilyonti(arvo[alku])) ++alku;
  while (n > alku && Valilyonti(arvo[n - 1])) --n;
  return std::string(arvo + alku, static_cast<std::size_t>(n - alku));
}

bool Numeroita(const char* p, std::size_t n) {
  // Without this an empty group would pass, and a lone "-" would count as a number.
  if (n == 0) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}

// Digits only, an optional '-' where the range has room for it, within the range.
bool Kokonaisluku_Kelpaa(const std::string& t, long long pienin, long long suurin) {
  // At most ten digits are let through to the conversion, enough for UINT32_MAX and far too few to
  // overflow a long long. Leading zeros count among the ten and a '+' is refused. "-5" is well
  // formed but fails a range that starts at 0.
  const bool miinus = !t.empty() && t[0] == '-';
  const std::size_t alku = miinus ? 1 : 0;
  if (!Numeroita(t.data() + alku, t.size() - alku) || t.size() - alku > 10) return false;
  const long long luku = (miinus ? -1 : 1) * std::strtoll(t.c_str() + alku, nullptr, 10);
  return luku >= pienin && luku <= suurin;
}

// A decimal number: digits with at most one decimal comma or point, a '-'
// before them, a finite value a float holds; with paate also " D" or " S"
// after it, as FIS points are written.
bool Desimaali_Kelpaa(std::string t, bool paate) {
  // The text is taken by value because it is altered: "12,50 D" loses its ending and becomes
  // "12.50" before the conversion. Exponents, "inf" and "nan" fail at their letters.
  if (paate && t.size() >= 2 && t[t.size() - 2] == ' ' && (t.back() == 'D' || t.back() == 'S')) t.resize(t.size() - 2);
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const std::size_t alku = i;
  int erottimia = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == ',' || t[i] == '.') {
      if (++erottimia > 1) return false;
      t[i] = '.';
    } else if (t[i] < '0' || t[i] > '9') {
      return false;
    }
  }
  // At least one digit is needed: in "", "-" and "," the characters after the sign are no more
  // than the separators counted.
  if (t.size() - alku == static_cast<std::size_t>(erottimia) || t.size() > 40) return false;
  const double luku = std::strtod(t.c_str(), nullptr);
  return std::isfinite(luku) && std::fabs(luku) <= std::numeric_limits<float>::max();
}

// A year of birth, "1990", or with its month and day as the sender writes
// them, "1990- 5- 7".
bool Syntymaaika_Kelpaa(const std::string& t, long long suurin) {
  // For "1990- 5- 7" the dashes are at 4 and 7, and the pieces " 5" and " 7" are trimmed before
  // their range checks. Without a dash the whole text is the year; with just one dash the value is
  // refused.
  const std::size_t viiva = t.find('-');
  if (!Kokonaisluku_Kelpaa(t.substr(0, viiva), 0, suurin)) return false;
  if (viiva == std::string::npos) return true;
  const std::size_t toinen = t.find('-', viiva + 1);
  if (toinen == std::string::npos) return false;
  const std::string kuukausi = Ilman_Reunavaleja(t.c_str() + viiva + 1, static_cast<int>(toinen - viiva - 1));
  const std::string paiva = Ilman_Reunavaleja(t.c_str() + toinen + 1, static_cast<int>(t.size() - toinen - 1));
  return Kokonaisluku_Kelpaa(kuukausi, 1, 12) && Kokonaisluku_Kelpaa(paiva, 1, 31);
}

// A time as the sender writes it: up to four digit groups separated by one
// of ".,:/", the last the fraction (at most thousandths), the groups between
// the first and the fraction minutes and seconds of two digits below 60.
// Its milliseconds go to ms; false for any other form.
bool Ajan_Muoto(const std::string& t, bool saa_olla_negatiivinen, long long& ms) {
  if (t.empty()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const bool kelpaa = (c >= '0' && c <= '9') || (i > 0 && std::strchr(".,:/", c) != nullptr) ||
                        (i == 0 && c == '-' && saa_olla_negatiivinen);
    if (!kelpaa) return false;
    // A separator has to follow a digit, so "1::2" and "-:5" are refused here, before the text is
    // split.
    if (i > 0 && std::strchr(".,:/", c) != nullptr && std::strchr(".,:/-", t[i - 1]) != nullptr) return false;
  }
  if (std::strchr(".,:/", t.back()) != nullptr) return false;
  std::string kopio = t;
  // One place more than the four groups allowed, so that a fifth group is counted and the text
  // refused instead of losing its tail.
  char* kentat[5] = {};
  const int maara = Jaa_Numerokenttiin(kopio.data(), kentat, static_cast<int>(kopio.size()), 5);
  if (maara < 1 || maara > 4) return false;
  const bool miinus = kentat[0][0] == '-';
  if (miinus) ++kentat[0];
  long long osat[4] = {};
  // The last group is the fraction, even when it is the only one: "5" alone is 500 ms. The first
  // group of several may have nine digits and is not held below 60; nine digits of hours are about
  // 3.6e15 ms, well within a long long.
  for (int i = 0; i < maara; ++i) {
    const std::size_t n = std::strlen(kentat[i]);
    const bool ensimmainen = i == 0, murto = i == maara - 1;
    if (!Numeroita(kentat[i], n)) return false;
    if (murto && n > 3) return false;
    if (!murto && !ensimmainen && n > 2) return false;
    if (ensimmainen && !murto && n > 9) return false;
    osat[i] = std::strtoll(kentat[i], nullptr, 10);
    if (!murto && !ensimmainen && osat[i] >= 60) return false;
  }
  // The fraction's digits are tenths, hundredths or thousandths.
  static constexpr long long MURTO_KERROIN[4] = {0, 100, 10, 1};
  static constexpr long long YKSIKOT[3] = {1000, 60000, 3600000};
  // "1:02:03.45" gives 45 * 10 = 450 for the fraction. The loop then goes leftwards from seconds
  // to hours: 3 * 1000, 2 * 60000 and 1 * 3600000, in all 3723450 ms.
  ms = osat[maara - 1] * MURTO_KERROIN[std::strlen(kentat[maara - 1])];
  for (int i = maara - 2, yksikko = 0; i >= 0; --i, ++yksikko) ms += osat[i] * YKSIKOT[yksikko];
  if (miinus) ms = -ms;
  return true;
}

bool Kellonaika_Kelpaa(const std::string& t, long long suurin) {
  // The time is worked out twice, here in 64 bits and by the program's own parser in 32, and both
  // must agree. A value too large for 32 bits cannot match, so it is refused instead of being
  // stored as another time.
  long long ms = 0;
  if (!Ajan_Muoto(t, false, ms)) return false;
  // The same value the setter will store, read by the program's own parser.
  std::string kopio = t;
  char* kentat[4] = {};
  const int maara = Jaa_Numerokenttiin(kopio.data(), kentat, static_cast<int>(kopio.size()), 4);
  const std::int32_t aika = Aikakentat_Millisekunneiksi(kentat, maara);
  // From 0 to the field's bound; "no time" is written 24:00:00.001.
  return aika == ms && aika >= 0 && aika <= suurin;
}

// A result or duration: a time of its own range; a text with letters (a
// status such as "DNF" in place of a result) is read by its setter as before.
bool Kesto_Kelpaa(const std::string& t, long long pienin, long long suurin) {
  // One letter anywhere is enough to pass the whole text on to the setter. Without letters it must
  // be a time within the range: "1:02.3" is 62300 ms.
  for (const char c : t)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  long long ms = 0;
  return Ajan_Muoto(t, pienin < 0, ms) && ms >= pienin && ms <= suurin;
}

// The status word as senders write it, eight hexadecimal digits, or the
// status letters H, K, P and U.
bool Tila_Kelpaa(const std::string& t) {
  // all_of is true for an empty text, so that case is settled first. A blank status is refused,
  // unlike blanks in the numeric and time fields.
  if (t.empty()) return false;
  const auto heksa = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (t.size() == 8 && std::all_of(t.begin(), t.end(), heksa)) return true;
  return std::all_of(t.begin(), t.end(), [](char c) { return std::strchr("HKPUhkpu", c) != nullptr; });
}

// The check is made on a trimmed copy, while the setter later gets the value as it came, blanks
// included. A text is measured untrimmed and with its entities decoded: "A&amp;B" takes three
// characters of its width.
bool Arvo_Kelpaa(const Arvosaanto& saanto, const char* arvo, int n) {
  const std::string t = Ilman_Reunavaleja(arvo, n);
  switch (saanto.laji) {
    case Arvolaji::Vapaa: return true;
    // A value of blanks only clears the field, as a sender writes an unset time.
    case Arvolaji::Kellonaika: return t.empty() || Kellonaika_Kelpaa(t, saanto.suurin);
    // " - " is the status code of a result without a named status.
    case Arvolaji::Kesto: return t.empty() || t == "-" || Kesto_Kelpaa(t, saanto.pienin, saanto.suurin);
    case Arvolaji::Kokonaisluku: return t.empty() || Kokonaisluku_Kelpaa(t, saanto.pienin, saanto.suurin);
    case Arvolaji::Kokonaisluku_Tai_Viiva:
      return t.empty() || t == "-" || Kokonaisluku_Kelpaa(t, saanto.pienin, saanto.suurin);
    case Arvolaji::Teksti:
      return static_cast<long long>(Entiteetit_Merkeiksi(std::string(arvo, static_cast<std::size_t>(n))).size()) <=
             saanto.suurin;
    case Arvolaji::Tila: return Tila_Kelpaa(t);
    case Arvolaji::Desimaali: return t.empty() || Desimaali_Kelpaa(t, saanto.kirjainpaate);
    case Arvolaji::Syntymaaika: return t.empty() || Syntymaaika_Kelpaa(t, saanto.suurin);
  }
  return true;
}

// Logs a refused value with the peer, the field's tag and the text.
void Kirjaa_Hylatty_Arvo(const char* lahettaja, const char* tagi, const char* arvo, int n) {
  // A null or empty sender name is replaced by a fixed text, so the log line still has its three
  // parts: sender, tag and quoted value.
  std::string rivi = lahettaja != nullptr && lahettaja[0] != '\0' ? lahettaja : "tuntematon lähettäjä";
  rivi += ' ';
  rivi += tagi;
  rivi += " \"";
  rivi.append(arvo, static_cast<std::size_t>(n));
  rivi += '"';
  Kirjoita_Lokiin("Kentän arvo hylätty", rivi.c_str());
}

}  // namespace

// ---- Builders --------------------------------------------------------------------------

int Verkon_Kilpailija_Lisays(int karsina) {
  // Goes through the fields of kind 1, the competitor's, that are chosen in the mask, leaving
  // empty ones out. Returns the bytes queued, or 0 when there is no record at karsina.
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::string ulos = "<u10>" + Kilpailijan_Haku("Insert", k->ClassID, k->Bib, true) + "<Competitor>";
  for (int n = 0; n < 128; ++n)
    if (Tietokentan_Laji(n) == 1 && Valittu(n))
      if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(n, karsina, k->ClassID, '@', true), sizeof KILPAILIJAN_LOPPU - 1,
                       TIETUESANOMAN_KOKO)) break;
  return Jonota(SANOMALAJI_KILPAILIJA, ulos + KILPAILIJAN_LOPPU);
}

// The hook runs after the message has been handed to the queue, in the caller's thread. A missing
// record gives an empty text, and then neither the queue nor the hook sees anything.
int Verkon_Kilpailija_Muutos(int karsina, const std::uint16_t* kentat, int numero, int sarja) {
  const std::string sanoma = Kilpailijan_Muutos(karsina, kentat, numero, sarja);
  if (sanoma.empty()) return 0;
  const int pituus = Jonota(SANOMALAJI_KILPAILIJA, sanoma);
  if (kilpailijamuutos_jonotettu) kilpailijamuutos_jonotettu(sanoma);
  return pituus;
}

// Must be called while the record is still in place, since the bib and class are read from it. No
// fields are sent; the receiver acts on the header alone.
int Verkon_Kilpailija_Poisto(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  return Jonota(SANOMALAJI_KILPAILIJA, "<u10>" + Kilpailijan_Haku("Delete", k->ClassID, k->Bib, true) + "</u10>");
}

// Writes to the caller's buffer instead of the queue; puskuri must hold TIETUESANOMAN_KOKO bytes.
// Unlike the Verkon functions it leaves out fields that belong to another family of sports. A
// toiminto that is neither insert nor delete is written as an update.
int Rakenna_Kilpailijasanoma(int karsina, char* puskuri, int toiminto, int numero, int sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || puskuri == nullptr) return 0;
  const char* teksti = toiminto == TOIMINTO_LISAYS ? "Insert" : toiminto == TOIMINTO_POISTO ? "Delete" : "Update";
  // With an invalid class the type is 0, and just the fields common to all families are written.
  const int tyyppi = Sarja_Kelpaa(k->ClassID) ? sarjat[k->ClassID].Lajin_Tietuetyyppi : 0;
  std::string ulos = "<u10>" + Kilpailijan_Haku(teksti, sarja, numero, false) + "<Competitor>";
  for (int n = 0; n < 128; ++n)
    if (Tietokentan_Laji(n) == 1 && Valittu(n) && (Perhe(n) == 0 || Perhe(n) == tyyppi))
      if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(n, karsina, k->ClassID, '@', toiminto == TOIMINTO_LISAYS),
                       sizeof KILPAILIJAN_LOPPU - 1, TIETUESANOMAN_KOKO)) break;
  return Kopioi(ulos + KILPAILIJAN_LOPPU, puskuri, TIETUESANOMAN_KOKO);
}

// The class message is queued first, then one message per point of the class. The points are
// capped at 20 for 'B' and 8 for 'K', and the 'K' series ends at the first entry whose low ten
// bits are 0. The return value is the length of the class message alone.
int Verkon_Sarja_Lisays(int sarja) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  std::string ulos = "<s10>" + Sarjan_Haku("Insert", Sarjan_Koodi(sarja), false) + "<Classinfo>";
  for (int n = 0; n < 128; ++n)
    if (Tietokentan_Laji(n) == 2 && Valittu(n))
      if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(n, -1, sarja, '@', false), sizeof SARJAN_LOPPU - 1, TIETUESANOMAN_KOKO)) break;
  const int pituus = Jonota(SANOMALAJI_SARJA, ulos + SARJAN_LOPPU);
  const Sarja& s = sarjat[sarja];
  for (int i = 0; i < s.Intermedpoints; ++i) Laheta_Sarjan_Piste(sarja, i, 'V');
  if (s.Lajin_Tietuetyyppi == 2)
    for (int i = 0; i < s.ClassPenaltyPoints && i < 20; ++i) Laheta_Sarjan_Piste(sarja, i, 'B');
  if (s.Sporttype_Family == 'd' && (s.Sporttype_Discipline == 22 || s.Sporttype_Discipline == 24))
    for (int i = 0; i < 8 && (s.Nostosuunnitelma[i] & 0x3FF) != 0; ++i) Laheta_Sarjan_Piste(sarja, i, 'K');
  return pituus;
}

// koodi is the code the peers still know the class by, so a change of the code itself is sent with
// the old one here and the new one among the fields. A null koodi sends an empty Class element,
// which Kasittele_Sarjatietue applies to entry 0.
int Verkon_Sarja_Muutos(int sarja, const std::uint16_t* kentat, const char* koodi) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  std::string ulos = "<s10>" + Sarjan_Haku("Update", koodi != nullptr ? Koodi(koodi) : std::string(), true) +
                     "<Classinfo>";
  const int n = Listan_Pituus(kentat);
  for (int i = 0; i < n; ++i)
    if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(kentat[i], -1, sarja, '@', false), sizeof SARJAN_LOPPU - 1,
                     TIETUESANOMAN_KOKO)) break;
  return Jonota(SANOMALAJI_SARJA, ulos + SARJAN_LOPPU);
}

// Like the competitor's delete, this has to come before the class is removed, because the code is
// read from the table.
int Verkon_Sarja_Poisto(int sarja) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  return Jonota(SANOMALAJI_SARJA, "<s10>" + Sarjan_Haku("Delete", Sarjan_Koodi(sarja), true) + "</s10>");
}

// Writes no action, and formats times with the class's own printing precision instead of '@'.
// Fields stop where koko would be exceeded, and the text is still closed with its end tags.
int Rakenna_Sarjasanoma(int sarja, char* puskuri, int koko) {
  if (!Sarja_Kelpaa(sarja) || puskuri == nullptr || koko < 1) return 0;
  const Sarja& s = sarjat[sarja];
  const char tarkkuus = Sarjan_Tulostustarkkuus(s);
  std::string ulos = "<s10>" + Sarjan_Haku(nullptr, Sarjan_Koodi(sarja), false) + "<Classinfo>";
  for (int n = 0; n < 128; ++n)
    if (Tietokentan_Laji(n) == 2 && Valittu(n) && (Perhe(n) == 0 || Perhe(n) == s.Lajin_Tietuetyyppi))
      if (!Lisaa_Jos_Mahtuu(ulos, Kenttaelementti(n, -1, sarja, tarkkuus, false), sizeof SARJAN_LOPPU - 1, koko)) break;
  return Kopioi(ulos + SARJAN_LOPPU, puskuri, koko);
}

// Returns 1 when the change was passed on, not a length, and does nothing while tietueiden_jako is
// off. The header uses the present bib and class, so a change of either must go through
// Verkon_Kilpailija_Muutos with the old values.
int Verkon_Kilpailijan_Kentta(int kilpailija, int kentta) {
  if (!tietueiden_jako || kilpailija < 0 || kilpailija >= Kilpailijoita_Varattu()) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr) return 0;
  const std::uint16_t kentat[] = {static_cast<std::uint16_t>(kentta), KENTAT_LOPPU};
  Verkon_Kilpailija_Muutos(kilpailija, kentat, k->Bib, k->ClassID);
  return 1;
}

// The class counterpart: the header carries the present code, so a change of the code itself needs
// Verkon_Sarja_Muutos with the old code.
int Verkon_Sarjan_Kentta(int sarja, int kentta) {
  if (!tietueiden_jako || sarja < 0 || sarja > Sarjojen_Maara() || !Sarja_Kelpaa(sarja)) return 0;
  const std::uint16_t kentat[] = {static_cast<std::uint16_t>(kentta), KENTAT_LOPPU};
  Verkon_Sarja_Muutos(sarja, kentat, sarjat[sarja].Class);
  return 1;
}

// ---- Receiver ---------------------------------------------------------------------------

char* Pura_Hakuosa(char* teksti, int pituus, Sanomapaikka* haku) {
  // Returns the place after the header's end tag, or null when the header is broken, cut short or
  // holds an unknown name. Opening the search container makes the depth 1; the end tag found after
  // a value brings it to 0 and ends the reading. The slots point into teksti.
  if (teksti == nullptr || pituus < 1 || haku == nullptr) return nullptr;
  Lukija r{teksti, teksti + pituus};
  const char* sailio = nullptr;
  int syvyys = 0;
  while (r.Jaljella() > 0) {
    Lajiton laji{};
    char* nimi = nullptr;
    char* arvo = nullptr;
    int n = 0;
    if (r.Jaljella() == 0 || *r.p != '<') return nullptr;
    // Stricter than the record part: a stray end tag or a self-closing tag here spoils the header.
    if (Lue_Elementti(r, laji, nimi, arvo, n) != 0 || laji == Lajiton::Ohitettava) return nullptr;
    if (laji == Lajiton::Sailio) {
      sailio = nimi;
      ++syvyys;
      continue;
    }
    const int slotti = Hakuslotti(nimi);
    if (slotti < 0) return nullptr;
    // Field values are decoded by their setters; the search keys here.
    n = Pura_Arvo(arvo, n);
    // The length field has 16 bits; without the cap a value of 65536 bytes would get length 0 and
    // look absent.
    haku[slotti] = {static_cast<std::uint16_t>(std::min(n, 0xFFFF)), arvo};
    // A header with nothing in it is read by Lue_Elementti as an empty value element, not as a
    // container, so the depth is still 0 and there is no further end tag to wait for.
    if (slotti == 0 && syvyys == 0) return r.p;  // "<search></search>"
    const int suljettu = Sulje_Sailio(r, sailio);
    if (suljettu < 0) return nullptr;
    if (suljettu == 1 && --syvyys <= 0) return r.p;
  }
  return nullptr;
}

int Pura_Tietuesanoma(char* teksti, int pituus, int laji, const char* lahettaja) {
  if (teksti == nullptr || pituus < 0) return 0;
  // The buffer needs pituus + 1 bytes. The result is laji for a message read to its end, 0 for a
  // delete, a bad header or a text that ends inside a record, and a negative code for a malformed
  // or refused record.
  teksti[pituus] = '\0';
  Sanomapaikka haku[HAKUPAIKKOJA] = {};
  Lukija r{teksti, teksti + pituus};
  static constexpr char HAKU_ALKU[] = "<search>";
  if (pituus >= static_cast<int>(sizeof HAKU_ALKU - 1) && std::memcmp(teksti, HAKU_ALKU, sizeof HAKU_ALKU - 1) == 0) {
    r.p = Pura_Hakuosa(teksti, pituus, haku);
    if (r.p == nullptr) return 0;
  }

  if (Toiminto(haku) == 'D' && Arvo(haku[HAKU_ACTION])) {
    char koodi[9];
    // The header alone decides what is deleted, whatever laji says: a Class of two or more
    // characters means a class, otherwise Bib and ClassID together name a competitor. Something
    // not found is passed over, so a repeated delete has no effect.
    if (haku[HAKU_CLASS].pituus >= 2) {
      Koodi_Arvosta(haku[HAKU_CLASS], koodi);
      const int sarja = Etsi_Sarja_Koodilla(koodi);
      if (sarja > 0) Poista_Sarja(sarja, 0, 1);
    } else if (!Arvo(haku[HAKU_BIB])) {
      Kirjoita_Lokiin("XML-purku", "Urheilijan numero puuttuu");
    } else if (!Arvo(haku[HAKU_CLASSID])) {
      Kirjoita_Lokiin("XML-purku", "Urheilijan sarja puuttuu");
    } else {
      Koodi_Arvosta(haku[HAKU_CLASSID], koodi);
      const int sarja = Etsi_Sarja_Koodilla(koodi);
      const int karsina = sarja > 0 ? Etsi_Kilpailija_Sarjasta_Numerolla(sarja, Numero_Arvosta(haku[HAKU_BIB]), 0) : -1;
      if (karsina >= 0) Poista_Kilpailija(karsina, 1, 0);
    }
    return 0;
  }

  Sanomapaikka kentat[KENTTAPAIKKOJA] = {};
  const char* sailio = nullptr;
  for (;;) {
    if (r.Jaljella() == 0 || Ohjausmerkki(*r.p)) return laji;
    Lajiton tyyppi{};
    char* nimi = nullptr;
    char* arvo = nullptr;
    int n = 0;
    if (const int virhe = Lue_Elementti(r, tyyppi, nimi, arvo, n); virhe != 0) return virhe;
    // End tags left after a record, such as that of the outer wrapper, are dropped here.
    if (tyyppi == Lajiton::Ohitettava) continue;
    if (tyyppi == Lajiton::Sailio) {
      sailio = nimi;
      continue;
    }
    const int kentta = Etsi_Tagin_Kentta(nimi);
    if (kentta >= 0 && kentta < KENTTAPAIKKOJA && Hyvaksytty_Kentta(kentta)) {
      // A value that breaks its rule costs that one field; the rest of the record is still
      // applied. When a tag comes twice in a record, the later accepted value replaces the earlier
      // one.
      const Arvosaanto saanto = laji == 1 ? Kilpailijakentan_Saanto(kentta)
                                : laji == 2 ? Sarjakentan_Saanto(kentta)
                                            : Arvosaanto{Arvolaji::Vapaa, 0, 0};
      if (!Arvo_Kelpaa(saanto, arvo, n))
        Kirjaa_Hylatty_Arvo(lahettaja, nimi, arvo, n);
      else
        kentat[kentta] = {static_cast<std::uint16_t>(std::min(n, 0xFFFF)), arvo};
    } else {
      // An unknown tag is logged but is no error, so a peer that sends additional fields can still
      // be read.
      Kirjoita_Lokiin("Tuntematon tägi", nimi);
      Kirjoita_Lokiin("Tiedon arvona", arvo);
    }
    if (r.Jaljella() == 0 || Ohjausmerkki(*r.p)) return 0;  // ended before its record closed
    // Nothing is stored until the container's end tag has been seen, so a record cut off in the
    // middle changes nothing in the tables.
    const int suljettu = Sulje_Sailio(r, sailio);
    if (suljettu < 0) return suljettu;
    if (suljettu == 0) continue;
    if (laji == 1) {
      if (Kasittele_Kilpailijatietue(haku, kentat, Tarkkuus) < 0)
        return Virhe(-9, "Urheilijatiedot", "väärää tietoa");
    } else if (laji == 2) {
      if (Kasittele_Sarjatietue(haku, kentat) < 0) return Virhe(-8, "Sarjatiedot", "väärää tietoa");
    }
    // A message may hold several records. The fields must not carry over to the next one, but the
    // header stays in force for all of them.
    std::memset(kentat, 0, sizeof kentat);
  }
}

// Finds or creates the competitor, stores the fields, then works out what changed and tells the
// rest of the program. Returns 0 when done and -1 when the record cannot be used, which
// Pura_Tietuesanoma turns into its own code.
int Kasittele_Kilpailijatietue(const Sanomapaikka* haku, const Sanomapaikka* kentat, char tarkkuus) {
  if (!Arvo(haku[HAKU_BIB])) {
    Kirjoita_Lokiin("XML-purku", "Urheilijan numero puuttuu");
    return -1;
  }
  const int numero = Numero_Arvosta(haku[HAKU_BIB]);
  if (numero == 0) {
    Kirjoita_Lokiin("XML-purku", "Urheilijan numero ei kelpaa");
    return -1;
  }
  char toiminto = Toiminto(haku);
  // Without a ClassID the competitor goes to the class in Autolisays.
  int sarja = Autolisays;
  if (Arvo(haku[HAKU_CLASSID])) {
    char koodi[9];
    Koodi_Arvosta(haku[HAKU_CLASSID], koodi);
    sarja = Etsi_Sarja_Koodilla(koodi);
    // An unknown class is founded on the spot with the code received. The action becomes an
    // insert, since the competitor cannot exist there yet.
    if (sarja < 1 && toiminto != 'D') {
      sarja = Perusta_Sarja(0, koodi, 0);
      toiminto = 'I';
      if (sarja < 1) return -1;
    }
  }
  int karsina = sarja >= 1 ? Etsi_Kilpailija_Sarjasta_Numerolla(sarja, numero, 0) : -1;
  if (karsina < 0) {
    if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
      Nayta_Ilmoitus_Saikeesta(haku[HAKU_BIB].arvo, "Ei enää tilaa", MB_OK);
      return -1;
    }
    // A competitor that is not found is created even for an update, so a PC that missed the insert
    // catches up. Deleting one that is not there counts as done.
    if (toiminto == 'D') return 0;
    karsina = Varaa_Kilpailijapaikka();
    Kilpailija* uusi = Kilpailija_Paikassa(karsina);
    if (karsina < 0 || uusi == nullptr) {
      Nayta_Ilmoitus_Saikeesta(haku[HAKU_BIB].arvo, "Ei enää tilaa", MB_OK);
      return -1;
    }
    // The place is emptied before the keys are set, because fields that are not in the message
    // keep whatever the record holds. Turning the action into 'I' also keeps the new record out of
    // the history and the displays below.
    Tyhjenna_Kilpailija(uusi);
    uusi->Bib = static_cast<std::int16_t>(numero);
    uusi->ClassID = static_cast<std::int16_t>(sarja);
    ++sarjat[sarja].Athletes;
    toiminto = 'I';
  }
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return -1;
  // The old result and status are taken before the setters run; the comparisons after the loop
  // depend on them.
  const std::int32_t vanha_tulos = k->Totaltime;
  const std::uint32_t vanha_tila = k->Flags;
  ++muutoslaskuri;
  if (toiminto == 'D') {
    Poista_Kilpailija(karsina, 1, 0);
    return 0;
  }

  bool lahto = false, maali = false, hyvitys = false;
  int tapahtuma = 0;
  // Fields are applied in order of their numbers, not in the order of the message. A setter that
  // returns non-zero ends the loop, and the fields after it are not stored, but what was stored
  // before it is still followed up.
  for (int n = 0; n < KENTTAPAIKKOJA; ++n) {
    if (!Arvo(kentat[n])) continue;
    if (Aseta_Kilpailijan_Kentta(karsina, n, kentat[n].arvo, kentat[n].pituus, tarkkuus, 0, n == KENTTA_CLASSID) != 0)
      break;
    if (n == KENTTA_STARTTIME) lahto = true;
    if (n == KENTTA_FINISHTIME) maali = true;
    if (n == 106) hyvitys = true;
    if (n == KENTTA_FLAGS) {
      // Changes in bits 13 and 20 raise no event. The exclusive or marks a bit that was cleared
      // just like one that was set.
      constexpr std::uint32_t OHITETUT = (1u << 13) | (1u << 20);
      tapahtuma = Tilatapahtuma((k->Flags ^ vanha_tila) & ~OHITETUT);
    }
  }
  // A result can change without a finish time in the message, for instance through another field;
  // it is then handled as a finish.
  if (k->Totaltime != vanha_tulos) maali = true;
  // While kisaa_vastaanotetaan is set the values are stored and nothing more: no results, ranks,
  // history or display messages.
  if (kisaa_vastaanotetaan) return 0;

  if (lahto || maali || hyvitys || tapahtuma != 0) {
    // The competitor's result comes before the ranks of the class, which are ordered by it; the
    // rank and total sent to the FIS queue below are read after both.
    Laske_Kilpailijan_Tulos(karsina, k->ClassID);
    Laske_Sarjan_Sijat(k->ClassID, nullptr);
    if (Haku_Startanneista) {
      // A finish time of 0 or EI_AIKAA means not finished yet. A competitor who has started joins
      // the list once, and a finish takes them off it again.
      if (lahto && (k->Finishtime == 0 || k->Finishtime == static_cast<std::uint32_t>(EI_AIKAA)) &&
          !On_Tunnistelistassa(karsina))
        Lisaa_Tunnistelistaan(karsina);
      if (maali) Poista_Tunnistelistasta(karsina);
    }
  }
  if (toiminto == 'I') return 0;

  if (maali && k->Totaltime >= 1) Lisaa_Kiertolistaan(karsina, 4000, 70);
  // sarja and numero are the keys from the header, the record holds the new ones. If they differ
  // and bit 14 is set, the comment is moved from the old keys to the new.
  if ((k->ClassID != sarja || k->Bib != numero) && (k->Flags & (1u << 14)))
    Siirra_Kilpailijan_Kommentti(k->ClassID, karsina, sarja, numero);
  if (maali) Kirjaa_Historiaan(karsina, HISTORIA_MAALI);
  if (lahto) Kirjaa_Historiaan(karsina, HISTORIA_LAHTO);
  if (hyvitys) Kirjaa_Historiaan(karsina, HISTORIA_HYVITYS);
  if (tapahtuma != 0) Kirjaa_Historiaan(karsina, HISTORIA_TILA);

  const int oma = k->ClassID;
  if (maali && k->Legno == 0 && striimi_tapahtumat && IsWindow(striimi_ikkuna))
    PostMessage(striimi_ikkuna, WM_COMMAND, MAKEWPARAM(STRIIMI_NYT, 1), 0);
  if (maalilista && k->Legno == 0 && k->Totaltime >= 1) Lisaa_Maalijonoon(karsina);
  // The windows get posted messages, so this thread does not wait for them to draw. The low word
  // is the command, the high word the competitor and lParam the class.
  if (maali) {
    // The display marks the competitor as its newest finisher.
    if (HWND ikkuna = Sarjan_Maalitekstiikkuna(oma); IsWindow(ikkuna))
      PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, karsina), oma);
    if (HWND ikkuna = Sarjan_Maaliikkuna(oma); IsWindow(ikkuna))
      PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_TULI, karsina), oma);
    if (IsWindow(parisprintin_tilaikkuna))
      PostMessage(parisprintin_tilaikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, karsina), oma);
  }
  const Sarja& s = sarjat[oma];
  const bool seurattava = (s.LiputC & SARJA_C_SKI_CLASSIC) || ((s.LiputA & SARJA_A_ON_FIS_SARJA) && (k->Flags & TILA_FIS_TARKISTUS));
  if (IsWindow(fis_monitori) && seurattava) {
    // One event at most per record: a finish goes before a start, and a start before a change of
    // status.
    if (maali)
      Lisaa_Fis_Tapahtumajonoon(karsina, 4000, static_cast<std::int32_t>(k->Finishtime), 999999, k->Totaltime, k->Rank);
    else if (lahto)
      Lisaa_Fis_Tapahtumajonoon(karsina, 0, static_cast<std::int32_t>(k->Starttime), 0, 0, 0);
    else if (tapahtuma != 0)
      Lisaa_Fis_Tapahtumajonoon(karsina, tapahtuma, Lue_Kisakello('@'), 0, 0, 0);
  }
  return 0;
}

// Returns the class index, or -2 when a new class cannot be founded. A 0 can mean entry 0 or a
// finished delete, so callers take just negative values as failure.
int Kasittele_Sarjatietue(const Sanomapaikka* haku, const Sanomapaikka* kentat) {
  const char toiminto = Toiminto(haku);
  int sarja = 0;
  if (Arvo(haku[HAKU_CLASS])) {
    // A value of 0 in field 49 addresses entry 0 directly, without looking up the code; a message
    // without a Class ends there too.
    const Sanomapaikka& id = kentat[49];
    if (Arvo(id) && std::atoi(id.arvo) == 0) {
      sarja = 0;
    } else {
      char koodi[9];
      Koodi_Arvosta(haku[HAKU_CLASS], koodi);
      sarja = Etsi_Sarja_Koodilla(koodi);
      if (sarja < 1) {
        if (toiminto == 'D') return 0;
        // Entry 0 is given the sport pair of the message before Perusta_Sarja is called. If no
        // number can be read from the value, entry 0 keeps the sport it had.
        const Sanomapaikka& laji = kentat[93];
        if (Arvo(laji) && laji.pituus > 2) {
          int perhe = 0, alalaji = 0;
          if (Lue_Lukupari(laji.arvo, &perhe, &alalaji) >= 1) {
            sarjat[0].Sporttype_Family = static_cast<std::uint8_t>(perhe);
            sarjat[0].Sporttype_Discipline = static_cast<std::uint8_t>(alalaji);
          }
        }
        sarja = Perusta_Sarja(0, koodi, 0);
        if (sarja < 1) return -2;
      } else if (toiminto == 'D') {
        Poista_Sarja(sarja, 0, 1);
        return 0;
      }
    }
  }
  for (int n = 0; n < KENTTAPAIKKOJA; ++n)
    if (Arvo(kentat[n])) Aseta_Sarjan_Kentta(sarja, n, kentat[n].arvo, kentat[n].pituus);
  // While a whole race is coming in, the order numbering and the stream window's message are
  // skipped for each class.
  if (kisaa_vastaanotetaan) return sarja;
  if (striimi_tapahtumat && IsWindow(striimi_ikkuna))
    PostMessage(striimi_ikkuna, WM_COMMAND, MAKEWPARAM(STRIIMI_NYT, 1), 0);
  Numeroi_Sarjajarjestys();
  return sarja;
}

// Reads a start time and a number pair, then gives them to each listed class that is found. The
// time and the pair must stand before the class list, as the first loop ends there; one that is
// missing stays 0. The buffer needs pituus + 1 bytes, and -2 means that no class list was reached.
int Kasittele_Yhteislahtosanoma(char* teksti, int pituus) {
  if (teksti == nullptr || pituus < 2) return -2;
  teksti[pituus] = '\0';
  std::int32_t aika = 0;
  int eka = 0, toka = 0;
  char* p = teksti;
  char* loppu = teksti + pituus;
  // strncmp stops at the NUL written at the end, so a tag cut off by the end of the text is not
  // read past it.
  auto alkaa = [&](const char* tagi) { return std::strncmp(p, tagi, std::strlen(tagi)) == 0; };
  for (;;) {
    char* alku = static_cast<char*>(std::memchr(p, '<', static_cast<std::size_t>(loppu - p)));
    if (alku == nullptr) return -2;
    p = alku;
    // Noted before p moves on, so that the loop can end with p at the first class code.
    const bool luokat = alkaa("<classes>");
    if (alkaa("<time>")) aika = Lue_Aika_Tekstista(p + 6, '@');
    if (alkaa("<param>")) Lue_Lukupari(p + 7, &eka, &toka);
    char* kulma = static_cast<char*>(std::memchr(p, '>', static_cast<std::size_t>(loppu - p)));
    if (kulma == nullptr) return -2;
    p = kulma + 1;
    if (luokat) break;
  }
  while (p < loppu && *p != '<') {
    char* puolipiste = static_cast<char*>(std::memchr(p, ';', static_cast<std::size_t>(loppu - p)));
    char* palan_loppu = puolipiste != nullptr ? puolipiste : loppu;
    char koodi[9] = {};
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(palan_loppu - p), 8);
    std::memcpy(koodi, p, n);
    // The last piece has no ';' and runs into the end tag: from "M21;W21" the second copy is "W21"
    // followed by five characters of the tag, cut off here. Empty pieces and unknown codes are
    // skipped.
    if (char* kulma = std::strchr(koodi, '<')) *kulma = '\0';
    if (koodi[0] != '\0') {
      const int sarja = Etsi_Sarja_Koodilla(koodi);
      if (sarja > 0) Aseta_Sarjan_Yhteislahto(sarja, aika, eka, toka);
    }
    if (puolipiste == nullptr) break;
    p = puolipiste + 1;
  }
  return 0;
}

// Tells whether a message would delete a class, without applying it or touching teksti. Either
// wrapper is accepted, in any case of letters, because the delete branch of Pura_Tietuesanoma goes
// by the header and not by the kind of record.
bool Onko_Sarjan_Poisto(const char* teksti, int pituus) {
  static constexpr char ALUT[2][6] = {"<s10>", "<u10>"};
  if (teksti == nullptr || pituus < 5) return false;
  bool tietue = false;
  for (const auto& alku : ALUT) tietue = tietue || strncasecmp(teksti, alku, 5) == 0;
  if (!tietue) return false;
  // The parse writes into the text: a copy.
  std::string kopio(teksti + 5, static_cast<std::size_t>(pituus - 5));
  kopio.push_back('\0');
  Sanomapaikka haku[HAKUPAIKKOJA] = {};
  if (kopio.compare(0, 8, "<search>") != 0) return false;
  if (Pura_Hakuosa(kopio.data(), pituus - 5, haku) == nullptr) return false;
  // The same conditions as in the delete branch of Pura_Tietuesanoma, including the two characters
  // at least for the code; a change in one place has to be made in the other.
  return Toiminto(haku) == 'D' && Arvo(haku[HAKU_ACTION]) && haku[HAKU_CLASS].pituus >= 2;
}
