/*
 * Imports competitors from a delimited text file into the race tables, matching lines to existing
 * records by a chosen key. `Tuo_Kilpailijat_Tiedostosta` opens the file, notes which columns it
 * has and drives a `Tuontiajo`; its `Kasittele` parses a logical line into a work record, looks it
 * up and, by the add mode, updates a record, adds one or skips the line. Lookups go through
 * `Avainhakemisto`, which has to be told of changes: `Paivita` for one record, `Vanhene` when a
 * service may have touched several. Relay lines depend on `nykyinen_joukkue` and `esinumero` left
 * by earlier lines, so line order matters.
 */
#include "racedata/kilpailijatuonti.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/tuontirivi.h"
#include "racedata/tunnistelista.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

// A logical line is at most RIVIPUSKURI - 1 characters; a further physical
// line of a record at most JATKORIVI.
constexpr int RIVIPUSKURI = 520;
constexpr int JATKORIVI = 255;

unsigned Fis_Luku(const Kilpailija& k) { return Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode); }

unsigned Lisenssi_Luku(const Kilpailija& k) {
  // Room for two characters per packed byte and the closing NUL.
  char teksti[2 * LISENSSIN_PITUUS + 1];
  const int pituus = Pura_Pakattu_Tunnus(teksti, k.Lisence, LISENSSIN_PITUUS);
  return Kentta_Luvuksi(teksti, pituus);
}

// A fixed-width field as a NUL-ended text.
template <std::size_t N>
void Kentta_Jonoksi(char (&kohde)[N + 1], const char (&kentta)[N]) {
  // A field filled to its last character has no NUL of its own. The template ties the buffer to N
  // + 1, so a buffer of the wrong size does not compile.
  std::memcpy(kohde, kentta, N);
  kohde[N] = '\0';
}

// The relay-team key: the work club begins the record's club, or else its name.
bool Joukkue_Tasmaa(const Kilpailija& tyo, const Kilpailija& k) {
  const Tuonnin_Sarjapalvelut* p = Anna_Tuonnin_Sarjapalvelut();
  // Without the matching service no record matches, so with key 102 each line counts as not found.
  if (p == nullptr || p->tasmaako_avainteksti == nullptr) return false;
  char seura[sizeof tyo.Clubname + 1];
  char toinen[sizeof k.Clubname + 1];
  char nimi[sizeof k.Name + 1];
  Kentta_Jonoksi(seura, tyo.Clubname);
  Kentta_Jonoksi(toinen, k.Clubname);
  Kentta_Jonoksi(nimi, k.Name);
  return p->tasmaako_avainteksti(seura, toinen, 20) || p->tasmaako_avainteksti(seura, nimi, 20);
}

// The work record's value of the key is one a search can look for.
bool Haettavissa(const Kilpailija& tyo, int avain) {
  // A false here makes both searches return -1 before they look at the table. The line is then
  // handled as not found, which in the adding modes means a new competitor.
  switch (avain) {
    case 12: return Fis_Luku(tyo) >= 1;
    case 97:
    case 98: return tyo.Bib >= 1;
    case 99: return true;
    // Without a class the search would reach deleted records (class 0).
    case 102: return tyo.ClassID >= 1;
    // An empty tag would match every competitor without one and overwrite it.
    case 113: return tyo.Tag[0] != 0;
    case 101: return Lisenssi_Luku(tyo) >= 1;
    default: return false;
  }
}

// The slot matches the work record by the key; the same rule as the
// searches of the table the scan calls.
bool Tasmaa(const Kilpailija& tyo, int avain, int karsina) {
  // The index uses this to confirm each candidate against the record as it is now, so a change in
  // the rule here has to be made in `Etsi_Kilpailija_Avaimella` too, or the two searches part
  // ways.
  const Kilpailija* k = kilpailijat[karsina];
  if (k == nullptr) return false;
  switch (avain) {
    case 12: return Rajaamaton_Luokka(*k) && Fis_Luku(*k) == Fis_Luku(tyo);
    case 97: return Rajaamaton_Luokka(*k) && k->Bib == tyo.Bib;
    // The limited-class test is made on the work record's class, which is enough because the
    // candidate must be in that same class.
    case 98:
      return Sarja_Kelpaa(tyo.ClassID) && !Sarja_Rajattu(sarjat[tyo.ClassID]) && k->ClassID == tyo.ClassID &&
             k->Bib == tyo.Bib;
    case 99: {
      // The two names are compared in the form `Nimen_Hakuavain` gives them, the same form the
      // index files them under; comparing raw names here would reject candidates the index had
      // found.
      if (!Rajaamaton_Luokka(*k)) return false;
      char a[sizeof k->Name];
      char b[sizeof k->Name];
      Nimen_Hakuavain(k->Name, a);
      Nimen_Hakuavain(tyo.Name, b);
      return std::strcmp(a, b) == 0;
    }
    case 101: return Rajaamaton_Luokka(*k) && Lisenssi_Luku(*k) == Lisenssi_Luku(tyo);
    case 102: return k->ClassID == tyo.ClassID && Joukkue_Tasmaa(tyo, *k);
    case 113:
      // The work record's first tag may be either of the competitor's two codes.
      return Rajaamaton_Luokka(*k) && (std::memcmp(k->Tag, tyo.Tag, TUNNISTEEN_PITUUS) == 0 ||
                                       std::memcmp(k->Transponder2, tyo.Tag, TUNNISTEEN_PITUUS) == 0);
    default: return false;
  }
}

// The index values of a record for the key (a tag has two); the count.
int Avainarvot(const Kilpailija& k, int avain, std::string* arvot) {
  // Gives the text or bytes a record is filed under. Records that match by `Tasmaa` must get equal
  // values here, or the index would miss them; the reverse is not needed, since candidates are
  // checked again.
  char teksti[40];
  switch (avain) {
    case 12: std::snprintf(teksti, sizeof teksti, "%u", Fis_Luku(k)); break;
    case 97: std::snprintf(teksti, sizeof teksti, "%d", k.Bib); break;
    // The slash keeps the two numbers apart: class 1 with bib 23 gives "1/23" and class 12 with
    // bib 3 gives "12/3", where plain joining would give "123" for both.
    case 98: std::snprintf(teksti, sizeof teksti, "%d/%d", k.ClassID, k.Bib); break;
    case 99: Nimen_Hakuavain(k.Name, teksti); break;
    case 101: std::snprintf(teksti, sizeof teksti, "%u", Lisenssi_Luku(k)); break;
    // Only the class is filed, because the team comparison is not a plain equality. The candidates
    // are all the records of the class, and `Tasmaa` picks the team among them.
    case 102: std::snprintf(teksti, sizeof teksti, "%d", k.ClassID); break;
    case 113:
      // The length is given explicitly, since a packed tag may hold a zero byte that would end a C
      // string early.
      arvot[0].assign(reinterpret_cast<const char*>(k.Tag), TUNNISTEEN_PITUUS);
      arvot[1].assign(reinterpret_cast<const char*>(k.Transponder2), TUNNISTEEN_PITUUS);
      // Equal codes count once; otherwise the slot would be filed twice under the same value.
      return arvot[0] == arvot[1] ? 1 : 2;
    default: return 0;
  }
  arvot[0] = teksti;
  return 1;
}

// The value a work record is looked up by.
std::string Haettava_Arvo(const Kilpailija& tyo, int avain) {
  std::string arvot[2];
  // Only the line's first tag is looked up. Going through `Avainarvot` would do needless work for
  // the second code.
  if (avain == 113) return std::string(reinterpret_cast<const char*>(tyo.Tag), TUNNISTEEN_PITUUS);
  Avainarvot(tyo, avain, arvot);
  return arvot[0];
}

}  // namespace

// Finds the first matching slot from `alku` on by going through the table, without an index.
// Returns -1 for no match, for missing tables and for a key value that cannot be searched. To get
// the next match, call again with the found slot + 1.
int Etsi_Kilpailija_Avaimella(const Kilpailija* tyo, int avain, int alku) {
  if (tyo == nullptr || kilpailijat == nullptr || !Haettavissa(*tyo, avain)) return -1;
  switch (avain) {
    case 12: {
      // A negative start is taken as slot 0.
      for (int i = std::max(alku, 0); i < Kilpailijoiden_Hakuraja(); ++i) {
        const Kilpailija* k = kilpailijat[i];
        if (k != nullptr && Rajaamaton_Luokka(*k) && Fis_Luku(*k) == Fis_Luku(*tyo)) return i;
      }
      return -1;
    }
    case 97: return Etsi_Kilpailija_Numerolla(tyo->Bib, alku);
    case 98: return Etsi_Kilpailija_Sarjasta_Numerolla(tyo->ClassID, tyo->Bib, alku);
    case 99: {
      char nimi[sizeof tyo->Name + 1];
      Kentta_Jonoksi(nimi, tyo->Name);
      int maara = 0;
      return Etsi_Kilpailija_Nimella(nimi, &maara, alku, 1);
    }
    case 101: return Etsi_Kilpailija_Lisenssilla(Lisenssi_Luku(*tyo), alku);
    case 102:
      for (int i = std::max(alku, 0); i < Kilpailijoiden_Hakuraja(); ++i) {
        const Kilpailija* k = kilpailijat[i];
        if (k != nullptr && k->ClassID == tyo->ClassID && Joukkue_Tasmaa(*tyo, *k)) return i;
      }
      return -1;
    case 113: {
      unsigned char tunniste[TUNNISTEEN_PITUUS];
      std::memcpy(tunniste, tyo->Tag, sizeof tunniste);
      return Etsi_Kilpailija_Tunnisteella(tunniste, alku, 0);
    }
    default: return -1;
  }
}

// ---- The index ---------------------------------------------------------------------

struct Avainhakemisto::Tiedot {
  int avain = 0;
  // False until the first search, so an import that never searches does not pay for building the
  // index.
  bool ajan_tasalla = false;
  // Value -> the slots that have it, ascending.
  std::unordered_map<std::string, std::vector<int>> arvot;
  // The values each slot is filed under.
  std::vector<std::vector<std::string>> karsinan_arvot;

  // Takes the slot out of the index by the values it was filed under, not by those in the record:
  // by the time this runs the record may already have been overwritten, and its old values are
  // found nowhere else.
  void Poista(int karsina) {
    if (karsina >= static_cast<int>(karsinan_arvot.size())) return;
    for (const std::string& arvo : karsinan_arvot[karsina]) {
      auto it = arvot.find(arvo);
      if (it == arvot.end()) continue;
      std::vector<int>& v = it->second;
      // The list is ascending, so the slot can be found by binary search.
      auto kohta = std::lower_bound(v.begin(), v.end(), karsina);
      if (kohta != v.end() && *kohta == karsina) v.erase(kohta);
    }
    karsinan_arvot[karsina].clear();
  }
  // Files the slot under its current values. Anything filed for it earlier must have gone through
  // `Poista` first, or the slot would stand twice in a list. An empty slot is left out.
  void Lisaa(int karsina) {
    const Kilpailija* k = kilpailijat[karsina];
    if (k == nullptr) return;
    // The table may have grown since the index was built, as it does when lines add competitors.
    if (karsina >= static_cast<int>(karsinan_arvot.size())) karsinan_arvot.resize(karsina + 1);
    std::string uudet[2];
    const int n = Avainarvot(*k, avain, uudet);
    for (int i = 0; i < n; ++i) {
      std::vector<int>& v = arvot[uudet[i]];
      // Inserting at the sorted position keeps the list ascending, which `Poista` and `Etsi` rely
      // on for their binary searches.
      v.insert(std::lower_bound(v.begin(), v.end(), karsina), karsina);
      karsinan_arvot[karsina].push_back(uudet[i]);
    }
  }
  // Builds the index from nothing over the slots below the search limit. Visiting them in rising
  // order makes each insertion land at the end of its list.
  void Rakenna() {
    arvot.clear();
    karsinan_arvot.clear();
    const int raja = Kilpailijoiden_Hakuraja();
    karsinan_arvot.resize(raja);
    for (int i = 0; i < raja; ++i) Lisaa(i);
    ajan_tasalla = true;
  }
};

Avainhakemisto::Avainhakemisto(int avain) : t_(std::make_unique<Tiedot>()) { t_->avain = avain; }
Avainhakemisto::~Avainhakemisto() = default;

// Gives the lowest matching slot at or after `alku`, or -1. The index is built here if it is
// missing or stale, so a search after `Vanhene` costs a full pass over the table, while later ones
// cost a hash lookup and a short walk.
int Avainhakemisto::Etsi(const Kilpailija* tyo, int alku) {
  if (tyo == nullptr || kilpailijat == nullptr || !Haettavissa(*tyo, t_->avain)) return -1;
  if (!t_->ajan_tasalla) t_->Rakenna();
  auto it = t_->arvot.find(Haettava_Arvo(*tyo, t_->avain));
  if (it == t_->arvot.end()) return -1;
  const int raja = Kilpailijoiden_Hakuraja();
  const std::vector<int>& v = it->second;
  // Starts at the first filed slot not below `alku`. With slots 4, 9 and 15 filed and `alku` 5,
  // the walk begins at 9.
  for (auto kohta = std::lower_bound(v.begin(), v.end(), std::max(alku, 0)); kohta != v.end(); ++kohta) {
    if (*kohta >= raja) break;
    // Being filed under the value is not yet a match: the list also holds records of limited
    // classes, and for key 102 the whole class.
    if (Tasmaa(*tyo, t_->avain, *kohta)) return *kohta;
  }
  return -1;
}

// Call after the record's fields are final. While the index is stale there is nothing to do, as
// the next `Etsi` rebuilds it all from the records.
void Avainhakemisto::Paivita(int karsina) {
  if (!t_->ajan_tasalla || karsina < 0 || karsina >= Kilpailijoiden_Hakuraja()) return;
  t_->Poista(karsina);
  t_->Lisaa(karsina);
}

// Use when records other than a known one may have changed. It only marks the index; several calls
// in a row cost one rebuild, at the next search.
void Avainhakemisto::Vanhene() { t_->ajan_tasalla = false; }

// ---- The engine ----------------------------------------------------------------------

namespace {

// The state of one import run. The counters feed the closing status text, the column flags are set
// before the first line is read, and the relay fields carry over from line to line.
struct Tuontiajo {
  HWND ikkuna = nullptr;
  HWND lista = nullptr;
  // Width of a character in the report list in pixels, while `levein` is the longest line so far
  // in characters; their product is the scroll extent.
  int leveys = 6;
  int levein = 0;
  FILE* tiedosto = nullptr;
  bool utf8 = false;
  const Tuonnin_Sarjapalvelut* palvelut = nullptr;

  // Counts physical lines, blank ones and the heading included. `ohitettu` counts logical lines,
  // so the two do not add up when a record takes several lines.
  int luettu = 0;
  int ohitettu = 0;
  int lisatty = 0;
  int muutettu = 0;
  // Slot of the relay team that the following leg lines belong to, or -1 before there is one.
  int nykyinen_joukkue = -1;
  // The bib a line starts with before its own columns are read; the team steps set it to the bib
  // of the record they last handled.
  int esinumero = 0;
  bool numerosarake = false;
  bool joukkuesarake = false;
  bool aikasarake = false;
  bool luokkasarake = false;
  // This and `erilliset_osuudet` stay set for the rest of the run once a pair-sprint team has
  // raised them.
  bool parisprintti = false;
  bool erilliset_osuudet = false;
  // Ends the run before the next line is read. The line in hand is still completed if its record
  // was added.
  bool lopeta = false;

  // One physical line, at most `enintaan` characters kept (the rest of it
  // passed over); false at the end of the file. *katkaistu: something was cut.
  bool Lue_Fyysinen(char* rivi, int enintaan, bool* katkaistu) {
    int n = 0;
    int c = 0;
    bool jotain = false;
    *katkaistu = false;
    while ((c = std::fgetc(tiedosto)) != EOF) {
      jotain = true;
      if (c == '\n') break;
      // Characters past the limit are still read, so the next call starts at a new line. A
      // carriage return out there is not reported as a cut, because no data is lost with it.
      if (n < enintaan) rivi[n++] = static_cast<char>(c);
      else if (c != '\r') *katkaistu = true;
    }
    rivi[n] = '\0';
    // Only a call that reads nothing at all means the end of the file; a last line without a line
    // feed is still returned.
    if (!jotain) return false;
    ++luettu;
    // Blanks and control characters off both ends; a TAB and the delimiter
    // at the start are an empty first column, not padding.
    const char erotin = static_cast<char>(tuontimaarittely.erotin);
    int alku = 0;
    // With ';' as the delimiter, "  ;12;Virtanen \r" becomes ";12;Virtanen": the padding goes, but
    // the empty first column stays and the others keep their places.
    while (alku < n && static_cast<unsigned char>(rivi[alku]) <= ' ' && rivi[alku] != '\t' && rivi[alku] != erotin) {
      ++alku;
    }
    while (n > alku && static_cast<unsigned char>(rivi[n - 1]) <= ' ' && rivi[n - 1] != '\t' && rivi[n - 1] != erotin) {
      --n;
    }
    std::memmove(rivi, rivi + alku, static_cast<std::size_t>(n - alku));
    n -= alku;
    rivi[n] = '\0';
    // The encoding test takes a whole 8-bit file for UTF-8 on one letter it
    // does not know; decoding its 8-bit lines would eat their letters.
    if (utf8 && n > 0 && Kelvollinen_Utf8(rivi, n)) Muunna_Utf8_Latin1(rivi, n);
    return true;
  }

  // Sends a line to the report list, or to the log when the import runs without one.
  void Raportoi(const char* teksti) {
    if (lista == nullptr) {
      Kirjoita_Lokiin("Tuonti", teksti);
      return;
    }
    SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
    const int pituus = static_cast<int>(std::strlen(teksti));
    // The extent is only ever widened, so a short line does not take away the scrolling a longer
    // one needs.
    if (pituus > levein) {
      levein = pituus;
      SendMessage(lista, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pituus * leveys), 0);
    }
  }

  void Ilmoita_Katkaisu(const char* rivi) {
    char teksti[RIVIPUSKURI + 64];
    std::snprintf(teksti, sizeof teksti, "%s=Rivi %d katkaistu", rivi, luettu);
    Raportoi(teksti);
  }

  // The next logical line into the buffer; false at the end of the file.
  bool Lue_Looginen(char* rivi) {
    // Each `Lue_Fyysinen` call sets the flag anew, so after the loop it tells of the line that was
    // accepted, not of those passed over for having fewer than two characters.
    bool katkaistu = false;
    do {
      if (!Lue_Fyysinen(rivi, RIVIPUSKURI - 1, &katkaistu)) return false;
    } while (std::strlen(rivi) < 2);
    int pituus = static_cast<int>(std::strlen(rivi));
    bool kesken = katkaistu;
    // The first line is already in the buffer, so `rivit` - 1 more are read. If the file ends in
    // the middle of a record, what was read so far is still returned.
    for (int i = 1; i < tuontimaarittely.rivit; ++i) {
      char jatko[JATKORIVI + 1];
      bool jatko_katkaistu = false;
      if (!Lue_Fyysinen(jatko, JATKORIVI, &jatko_katkaistu)) break;
      kesken = kesken || jatko_katkaistu;
      const int n = static_cast<int>(std::strlen(jatko));
      // A blank further line uses up its turn in the record, but adds neither text nor a
      // delimiter.
      if (n < 2) continue;
      // The record's lines fill the buffer and no further: the rest is cut.
      const int tilaa = RIVIPUSKURI - 1 - pituus;
      if (tilaa < 1) {
        kesken = true;
        continue;
      }
      rivi[pituus++] = static_cast<char>(tuontimaarittely.erotin);
      // One place goes to the delimiter. With 510 characters in the buffer `tilaa` is 9: the
      // delimiter and at most 8 characters fit, which brings the length to 519 and puts the NUL in
      // the last of the 520 bytes.
      const int kopio = std::min(n, tilaa - 1);
      if (kopio < n) kesken = true;
      std::memcpy(rivi + pituus, jatko, static_cast<std::size_t>(kopio));
      pituus += kopio;
      rivi[pituus] = '\0';
    }
    if (kesken) Ilmoita_Katkaisu(rivi);
    return true;
  }

  // Tells why a line was not added: the line itself, "=" and a reason chosen by the search key.
  void Ilmoita_Kaksoiskappale(const char* rivi, const Kilpailija& tyo) {
    char lisa[64] = "";
    switch (tuontimaarittely.avain) {
      case 12: std::snprintf(lisa, sizeof lisa, "Sama FIS-koodi löytyy jo"); break;
      case 97: std::snprintf(lisa, sizeof lisa, "Numero %d löytyy jo", tyo.Bib); break;
      case 98: std::snprintf(lisa, sizeof lisa, "Sarjassa on jo numero %d", tyo.Bib); break;
      case 99: std::snprintf(lisa, sizeof lisa, "Sama nimi löytyy jo"); break;
      case 101: std::snprintf(lisa, sizeof lisa, "Sama lisenssi löytyy jo"); break;
      case 113: std::snprintf(lisa, sizeof lisa, "Sama tunniste löytyy jo"); break;
      default: break;
    }
    char teksti[RIVIPUSKURI + 80];
    std::snprintf(teksti, sizeof teksti, "%s=%s", rivi, lisa);
    if (lista != nullptr) Raportoi(teksti);
    else Kirjoita_Lokiin("Urheilija on jo lisätty", teksti);
  }

  // Appends the text to the class name within its 40 characters.
  static void Lisaa_Nimeen(int sarja, const char* lisa) {
    Sarja& s = sarjat[sarja];
    // Writing starts after the last non-blank character. The field may end up full, without a NUL,
    // so its size has to be given when it is read; what does not fit of the added text is dropped.
    int pituus = Pituus_Ilman_Loppuvalit(s.Classname, sizeof s.Classname);
    for (int i = 0; lisa[i] != '\0' && pituus < static_cast<int>(sizeof s.Classname); ++i) {
      s.Classname[pituus++] = lisa[i];
    }
    Sarjan_Kentta_Muuttui(sarja, 69);
  }

  // The team record's class becomes a relay team class.
  void Tee_Viestisarjaksi(int joukkue, int sarja) {
    const int js = kilpailijat[joukkue]->ClassID;
    if (!Sarja_Kelpaa(js) || js < 1) return;
    Sarja& s = sarjat[js];
    // A class that is a relay class already is left alone as a whole. That keeps the word added to
    // the name from piling up as more leg lines of the same team class come in.
    if (!Sarja_On_Viestin_Sarja(s)) {
      s.LiputC |= SARJA_C_VIESTIN_SARJA;
      constexpr std::uint32_t numerointi = SARJA_A_SEKANUMEROINTI | SARJA_A_OSUUSNUMERO_VIIMEISENA |
                                           SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA | SARJA_A_OSUUKSILLA_SAMAT_NUMEROT;
      // The four numbering bits are copied from the race header, replacing the class's own; its
      // other bits stay.
      s.LiputA = (s.LiputA & ~numerointi) | (sarjat[0].LiputA & numerointi);
      s.LiputB = (s.LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
      Sarjan_Kentta_Muuttui(js, 79);
      // Group 0 means that the class has none yet.
      if (s.RelayGroup == 0) {
        s.RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
        Sarjan_Kentta_Muuttui(js, 55);
      }
      char lisa[48];
      std::snprintf(lisa, sizeof lisa, ", %s", Lue_Otsikko("VIESTI", "Viesti"));
      Lisaa_Nimeen(js, lisa);
      // The leg class takes the same group, which ties it to the team's class.
      if (sarja >= 1 && sarja != js) {
        sarjat[sarja].RelayGroup = s.RelayGroup;
        Sarjan_Kentta_Muuttui(sarja, 55);
      }
    }
  }

  // The team steps of a record in a relay team or leg class; the team
  // record found, or -1.
  int Joukkueen_Vaiheet(int karsina, int korkein_ennen, Avainhakemisto* hakemisto) {
    Kilpailija* k = kilpailijat[karsina];
    const int sarja = k->ClassID;
    int joukkue = -1;
    // The size counts the team's own record too, as `koko` - 1 is used below as the number of
    // legs. Below 2 there is no team to arrange yet and only the bib and start steps are done.
    const int koko = Laske_Joukkueen_Koko(karsina);
    if (koko >= 2) {
      Sarja& s = sarjat[sarja];
      // The name gets its leg text only when the leg number changes, so further runners of the
      // same leg do not add it again.
      if (s.Legnumber != k->Legno) {
        s.Legnumber = k->Legno;
        Sarjan_Kentta_Muuttui(sarja, 95);
        char lisa[24];
        std::snprintf(lisa, sizeof lisa, ", os. %d", k->Legno);
        Lisaa_Nimeen(sarja, lisa);
      }
      joukkue = Hae_Joukkueen_Tietue(k->TeamID);
      if (joukkue >= 0 && Sarja_Kelpaa(kilpailijat[joukkue]->ClassID)) {
        const int js = kilpailijat[joukkue]->ClassID;
        Sarja& t = sarjat[js];
        if (t.Sporttype_Discipline == ALALAJI_PARISPRINTTI) {
          if (Sarjan_Eran_Taso(t) != 1 && palvelut->toista_jasenet_osuuksille != nullptr) {
            // The stored bits hold the value less one: 0 stands for 1 and 2 for 3.
            const int jakso = static_cast<int>((t.LiputB & SARJA_B_PARISPRINTIN_JASENIA_MASKI) >>
                                               SARJA_B_PARISPRINTIN_JASENIA_SIIRTO) + 1;
            palvelut->toista_jasenet_osuuksille(koko, joukkue, jakso, tietueiden_jako ? 1 : 0);
            // The service may have written other records as well, and the index cannot know which.
            hakemisto->Vanhene();
          }
          parisprintti = true;
          if (t.LiputC & SARJA_C_OSUUDET_ERILLAAN) erilliset_osuudet = true;
        }
        bool yhtenaista = false;
        if (t.RelayGroup == 0) {
          t.RelayGroup = static_cast<std::uint16_t>(Anna_Vapaa_Viestiryhma());
          Sarjan_Kentta_Muuttui(js, 55);
          yhtenaista = true;
        } else {
          // With the team class's group already set, the other legs are gone through only when
          // this record's class differs from it.
          yhtenaista = t.RelayGroup != s.RelayGroup;
        }
        if (yhtenaista) {
          for (int osuus = 1; osuus <= koko; ++osuus) {
            const int j = Hae_Osuuden_Juoksija(joukkue, osuus);
            // The walk over the legs ends at the first one without a runner.
            if (j < 0) break;
            const int os = kilpailijat[j]->ClassID;
            if (Sarja_Kelpaa(os) && os >= 1 && sarjat[os].RelayGroup != t.RelayGroup) {
              sarjat[os].RelayGroup = t.RelayGroup;
              Sarjan_Kentta_Muuttui(os, 55);
            }
          }
        }
        // The leg count is only raised, so a team still being read does not shrink what a fuller
        // team has set. A size of 5 gives 4 legs.
        if (t.Legs < koko - 1) {
          t.Legs = static_cast<std::uint8_t>(koko - 1);
          Sarjan_Kentta_Muuttui(js, 67);
        }
        // Bibs that the file itself gives are not replaced.
        if (!numerosarake && palvelut->numeroi_joukkueen_osuudet != nullptr) {
          palvelut->numeroi_joukkueen_osuudet(koko - 1, joukkue, kilpailijat[joukkue]->Bib, tietueiden_jako ? 1 : 0);
          hakemisto->Vanhene();
        }
      }
    }
    if (k->Bib < 1) k->Bib = static_cast<std::int16_t>(korkein_ennen);
    esinumero = k->Bib;

    // Without a team found by its id, the team of the preceding lines is used, as long as its slot
    // is still within the search limit.
    if (joukkue < 0) joukkue = nykyinen_joukkue >= 0 && nykyinen_joukkue < Kilpailijoiden_Hakuraja() ? nykyinen_joukkue : -1;
    if (joukkue >= 0 && joukkue != karsina && kilpailijat[joukkue] != nullptr) {
      const Kilpailija& j = *kilpailijat[joukkue];
      if (k->Legno == 1) {
        // The first leg starts with the team, unless its start is marked as a true one or the legs
        // are timed separately.
        if (!(k->Flags & TILA_TODELLINEN_LAHTOAIKA) && !erilliset_osuudet) k->Starttime = j.Starttime;
      } else if (k->Legno >= 2 && k->Starttime == 0) {
        if (erilliset_osuudet) {
          k->Flags |= TILA_ERILLINEN_OSUUSAIKA;
        } else {
          const int edellinen = Hae_Osuuden_Juoksija(karsina, k->Legno - 1);
          // A later leg without a start of its own starts when the previous one finished, so the
          // earlier leg's record must already have its finish when this line is handled.
          if (edellinen >= 0) k->Starttime = kilpailijat[edellinen]->Finishtime;
          k->Flags |= TILA_TODELLINEN_LAHTOAIKA;
          k->Flags &= ~TILA_ERILLINEN_OSUUSAIKA;
        }
      }
    }
    return joukkue;
  }

  // Asks whether to stop on the line; true: stop.
  bool Kysy_Katkaisu(const char* rivi, const char* kysymys) {
    Kirjoita_Lokiin("Hylätty", rivi);
    if (MessageBox(ikkuna, rivi, kysymys, MB_YESNO) == IDYES) {
      Kirjoita_Lokiin("Katkaistu", rivi);
      lopeta = true;
      return true;
    }
    return false;
  }

  // Adds the work record as a new competitor; its slot (also when the operator
  // then chose to stop), or -1 (skipped, or stopped before adding).
  int Lisaa(const char* rivi, const Kilpailija& tyo) {
    // The class is checked before a slot is taken, so a line with a bad class leaves nothing in
    // the tables. Such a line counts as skipped only if the operator lets the run go on.
    const int sarja = tyo.ClassID;
    if (sarja < 1 || !Sarja_Kelpaa(sarja)) {
      if (!Kysy_Katkaisu(rivi, "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?")) ++ohitettu;
      return -1;
    }
    if (tyo.Legno != 0 && sarjat[sarja].Legnumber == 0) Raportoi("Joukkueella ja viejällä sama sarja");
    char nimi[sizeof tyo.Name + 1];
    Kentta_Jonoksi(nimi, tyo.Name);
    const int karsina = Lisaa_Kilpailija(sarja, tyo.Bib, nimi, 0);
    if (karsina < 0) {
      MessageBox(ikkuna, rivi, "Ei enää tilaa", MB_OK);
      // With the table full no later line could be added either, so the run ends.
      lopeta = true;
      return -1;
    }
    if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_OSUUS || tyo.Legno != 0) {
      sarjat[sarja].Legs = 0;
      // The team is looked up by the line's team id only while there is no current team; otherwise
      // the team of the preceding lines holds.
      if (nykyinen_joukkue < 0) nykyinen_joukkue = Hae_Joukkueen_Tietue(tyo.TeamID);
      if (nykyinen_joukkue < 0) {
        // A stop here still leaves the record in the race: the caller
        // completes it before the run ends.
        Kysy_Katkaisu(rivi, "Ei joukkuetietoa, katkaistaanko");
      } else {
        Tee_Viestisarjaksi(nykyinen_joukkue, sarja);
      }
    }
    return karsina;
  }

  // Copies the line onto the found or added slot and completes it.
  void Valmista(int karsina, const Kilpailija& tyo, const std::int32_t* pituudet, bool lisatty_nyt,
                Avainhakemisto* hakemisto) {
    Kilpailija* k = kilpailijat[karsina];
    const int korkein_ennen = Kilpailijoita_Varattu();
    // The bib and class are taken before the copy overwrites them, because the change message sent
    // further down carries the old values.
    const int vanha_numero = k->Bib;
    const int vanha_sarja = k->ClassID;
    Siirra_Tuodut_Kentat(k, &tyo, pituudet);
    Paivita_Tunnistelistalla(karsina);  // a started athlete's new codes are searched by its copies
    if (k->ClassID < 1 && tyo.ClassID >= 1) k->ClassID = tyo.ClassID;
    const int sarja = k->ClassID;
    const int tyyppi = Sarja_Kelpaa(sarja) ? Sarjan_Tyyppi(sarjat[sarja]) : 0;
    int joukkue = -1;
    if (tyyppi == SARJATYYPPI_VIESTIJOUKKUE) {
      // An id from the file or from an earlier import is kept. A new one comes from the service,
      // or is the bib when there is no such service.
      if (k->TeamID == 0) {
        k->TeamID = static_cast<std::uint16_t>(palvelut->seuraava_joukkuetunnus != nullptr
                                                   ? palvelut->seuraava_joukkuetunnus(static_cast<std::uint16_t>(k->Bib),
                                                                                      Kilpailijoita_Varattu())
                                                   : k->Bib);
      }
      k->Legno = 0;
      // The leg lines that follow belong to this team until another team line comes.
      nykyinen_joukkue = karsina;
    } else if (tyyppi == SARJATYYPPI_OSUUS) {
      // The line's own leg number goes before the class's.
      if (sarjat[sarja].Legnumber != 0 && k->Legno == 0) k->Legno = sarjat[sarja].Legnumber;
      if (nykyinen_joukkue >= 0 && k->TeamID == 0 && kilpailijat[nykyinen_joukkue] != nullptr) {
        k->TeamID = kilpailijat[nykyinen_joukkue]->TeamID;
      }
    }
    if (tyyppi == SARJATYYPPI_VIESTIJOUKKUE || tyyppi == SARJATYYPPI_OSUUS) {
      // Done before the finish is worked out, since these steps may fill in the start time it is
      // counted from.
      joukkue = Joukkueen_Vaiheet(karsina, korkein_ennen, hakemisto);
    } else if (nykyinen_joukkue >= 0) {
      joukkue = nykyinen_joukkue;
    }

    if (k->Finishtime == 0 && k->Totaltime > 0) {
      // A credit beyond start and result would wrap round to a finish days
      // away: the finish stays unknown then.
      const std::int64_t maali = static_cast<std::int64_t>(k->Starttime) + k->Penalty + k->Totaltime;
      if (maali > 0 && maali <= static_cast<std::int64_t>(UINT32_MAX)) k->Finishtime = static_cast<std::uint32_t>(maali);
    }
    // Only in the mode that adds every line, and only when the first three characters of the club
    // are blank.
    if (tuontimaarittely.lisaystapa == LISAYS_KAIKKI && std::all_of(k->Clubname, k->Clubname + 3, [](char c) {
          return static_cast<unsigned char>(c) <= ' ';
        })) {
      // In a class without legs, a leg runner takes the club of the team; a record with leg number
      // 0 keeps its blank club.
      if (Sarja_Kelpaa(sarja) && sarjat[sarja].Legs == 0) {
        if (joukkue >= 0 && joukkue != karsina && k->Legno != 0 && kilpailijat[joukkue] != nullptr) {
          std::memcpy(k->Clubname, kilpailijat[joukkue]->Clubname, sizeof k->Clubname);
        }
      } else {
        // The name is 4 characters shorter than the club field, so the field is filled with blanks
        // first and the rest of it stays blank.
        std::memset(k->Clubname, ' ', sizeof k->Clubname);
        std::memcpy(k->Clubname, k->Name, sizeof k->Name);
      }
    }
    if (lisatty_nyt) {
      if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
      if (Sarja_Kelpaa(sarja)) ++sarjat[sarja].Athletes;
      ++lisatty;
    } else {
      if (tietueiden_jako) {
        // The numbers of the imported columns, with one place more for the closing 0xFFFF.
        std::uint16_t kentat[TUONTISARAKKEITA + 1];
        int n = 0;
        for (int s = 0; s < TUONTISARAKKEITA && tuontimaarittely.Tietonumero[s] > 0; ++s) {
          kentat[n++] = static_cast<std::uint16_t>(tuontimaarittely.Tietonumero[s]);
        }
        kentat[n] = 0xFFFF;
        Laheta_Kilpailija_Muutos(karsina, kentat, vanha_numero, vanha_sarja);
      }
      ++muutettu;
    }
    Merkitse_Kilpailija_Muutetuksi(karsina);
    if (Sarja_Kelpaa(sarja) && muutetut_sarjat != nullptr) {
      Aseta_Bitti(muutetut_sarjat, sarja);
      ++muutoslaskuri;
    }
    // Comes last, when the team steps too have settled the key fields. From here on a later line
    // of the same file finds this record, so a repeated competitor is noticed within one import as
    // well.
    hakemisto->Paivita(karsina);
  }

  // One logical line through the key search and the add mode.
  void Kasittele(const char* rivi) {
    const Tuontimaarittely& m = tuontimaarittely;
    Avainhakemisto* hakemisto = hakemisto_.get();
    int alku = 0;
    for (;;) {
      // The line is parsed afresh for each match, because completing the previous one may have
      // changed `esinumero`.
      Kilpailija tyo{};
      tyo.Bib = static_cast<std::int16_t>(esinumero);
      // Without a class column new competitors go to the class last used, if that class is in use.
      if (!luokkasarake && Sarja_Kaytossa(viimeisin_sarja)) tyo.ClassID = static_cast<std::int16_t>(viimeisin_sarja);
      std::int32_t pituudet[TUONTISARAKKEITA] = {};
      char koodi[16] = "";
      Lue_Tuontirivi(&tyo, rivi, koodi, joukkuesarake ? 1 : 0, pituudet);

      const bool toisto = alku > 0;
      // When every line is to be added and duplicates are not checked, the search is left out;
      // `loydetty` is then -1, as it is for a key of 0.
      const bool hae = m.avain != 0 && !(m.lisaystapa == LISAYS_KAIKKI && !m.tarkista_avain);
      const int loydetty = hae ? hakemisto->Etsi(&tyo, alku) : -1;
      // The matches have run out. Without this return the mode that adds missing competitors would
      // add the line once more after updating its matches.
      if (toisto && loydetty < 0) {
        if (m.lisaystapa == LISAYS_VAIN_KOHDISTUS) ++ohitettu;
        return;
      }
      int kohde = -1;
      bool lisays = false;
      switch (m.lisaystapa) {
        case LISAYS_VAIN_KOHDISTUS:
        case LISAYS_JOS_EI_LOYDY:
          if (loydetty >= 0) kohde = loydetty;
          else if (m.lisaystapa == LISAYS_JOS_EI_LOYDY) lisays = true;
          break;
        case LISAYS_KAIKKI:
          if (loydetty >= 0) {
            Ilmoita_Kaksoiskappale(rivi, tyo);
            ++ohitettu;
            return;
          }
          lisays = true;
          break;
        // A line whose competitor exists leaves `kohde` at -1 and is counted as skipped below; the
        // existing record is not touched.
        case LISAYS_VAIN_PUUTTUVAT: lisays = loydetty < 0; break;
        default: break;
      }
      if (lisays) {
        kohde = Lisaa(rivi, tyo);
        // Added and then stopped on: completed (copied, sent, marked and
        // counted) like any other, so that no half record stays behind.
        if (kohde < 0) return;
        Valmista(kohde, tyo, pituudet, true, hakemisto);
        return;
      }
      if (kohde < 0) {
        ++ohitettu;
        return;
      }
      Valmista(kohde, tyo, pituudet, false, hakemisto);
      if (!m.Toistohaku) return;
      // The next search starts past the record just updated; otherwise it would find the same one
      // for ever.
      alku = kohde + 1;
    }
  }

  // The steps that need the whole file: checking the relay teams, putting the class order and
  // class table right, and then, if the file had time or status columns, recalculating the
  // classes.
  void Lopeta() {
    if (parisprintti) Tarkista_Viestijoukkueet();
    if (palvelut->numeroi_sarjajarjestys != nullptr) palvelut->numeroi_sarjajarjestys();
    if (palvelut->tarkista_sarjataulukko != nullptr) palvelut->tarkista_sarjataulukko();
    if (aikasarake) {
      const int ensimmainen = Anna_Ensimmainen_Sarja();
      if (Sarja_Kaytossa(ensimmainen)) {
        int sarja = ensimmainen;
        do {
          if (palvelut->laske_sarjan_tulokset != nullptr) palvelut->laske_sarjan_tulokset(sarja);
          // The places are worked out after the class's results, which they rest on.
          Laske_Sarjan_Sijat(sarja, nullptr);
          sarja = Anna_Seuraava_Sarja(sarja);
        } while (sarja != ensimmainen);
      }
    }
  }

  // Shows the text in the dialog's own status field when it has one, or else on the status line.
  void Aseta_Tila(const char* teksti) {
    if (ikkuna != nullptr && GetDlgItem(ikkuna, TUONNIN_TILAKENTTA) != nullptr) {
      SetDlgItemText(ikkuna, TUONNIN_TILAKENTTA, teksti);
    } else {
      Aseta_Tilarivin_Teksti(teksti, 4, 0);
    }
  }

  std::unique_ptr<Avainhakemisto> hakemisto_;
};

}  // namespace

// Returns the number of added competitors, which may be 0 though others were updated; -1 when the
// path is null or the file's encoding cannot be told, -3 when the tables are missing or the file
// does not open.
int Tuo_Kilpailijat_Tiedostosta(HWND ikkuna, const char* polku, HWND raporttilista, int merkkileveys) {
  const int koodaus = polku != nullptr ? Tunnista_Tiedoston_Koodaus(polku) : -1;
  if (koodaus < 0) {
    MessageBox(ikkuna, "Tiedosto puuttuu/ei löydy", polku != nullptr ? polku : "", MB_OK);
    return -1;
  }
  if (kilpailijat == nullptr || sarjat == nullptr) return -3;
  Tuontiajo ajo;
  ajo.tiedosto = std::fopen(polku, "rb");
  if (ajo.tiedosto == nullptr) return -3;
  ajo.ikkuna = ikkuna;
  ajo.utf8 = koodaus >= 1;
  if (koodaus == 2) {
    unsigned char merkki[3] = {};
    // The three bytes EF BB BF are the UTF-8 byte order mark. Left in place they would become part
    // of the first column; if they are not there, reading goes back to the start.
    if (std::fread(merkki, 1, 3, ajo.tiedosto) != 3 || merkki[0] != 0xEF || merkki[1] != 0xBB || merkki[2] != 0xBF) {
      std::rewind(ajo.tiedosto);
    }
  }
  // An empty set of services stands in when none is registered, so the run tests single members
  // and not the pointer itself. It is static and outlives the run.
  static const Tuonnin_Sarjapalvelut tyhjat{};
  ajo.palvelut = Anna_Tuonnin_Sarjapalvelut() != nullptr ? Anna_Tuonnin_Sarjapalvelut() : &tyhjat;
  const Tuontimaarittely& m = tuontimaarittely;
  // The column list ends at the first number below 1.
  for (int s = 0; s < TUONTISARAKKEITA && m.Tietonumero[s] > 0; ++s) {
    switch (m.Tietonumero[s]) {
      case 97: ajo.numerosarake = true; break;
      case 98: ajo.luokkasarake = true; break;
      case 100:
      case 107: ajo.joukkuesarake = true; break;
      case 103:
      case 104:
      case 105:
      case 106:
      case 109: ajo.aikasarake = true; break;
      default: break;
    }
  }
  if (raporttilista != nullptr) {
    ajo.lista = raporttilista;
    ajo.leveys = std::max(merkkileveys, 6);
    SendMessage(raporttilista, LB_RESETCONTENT, 0, 0);
    // The list gives its extent in pixels: 1 200 with a character width of 6 is 200 characters.
    // The `std::max` above keeps the divisor from being zero.
    ajo.levein = static_cast<int>(SendMessage(raporttilista, LB_GETHORIZONTALEXTENT, 0, 0)) / ajo.leveys;
  }
  ajo.hakemisto_ = std::make_unique<Avainhakemisto>(m.avain);
  Aloita_Tuonnin_Ilmoitukset();

  char teksti[160];
  try {
    char rivi[RIVIPUSKURI];
    bool otsikko_ohitettu = false;
    while (!ajo.lopeta && ajo.Lue_Looginen(rivi)) {
      if (m.otsikkorivi && !otsikko_ohitettu) {
        // Only the first logical line is passed over as the heading, and it is counted as skipped.
        otsikko_ohitettu = true;
        ++ajo.ohitettu;
        continue;
      }
      if (m.valit > 1) Korvaa_Valit_Erottimella(rivi, m.valit, static_cast<char>(m.erotin), " ");
      ajo.Kasittele(rivi);
    }
    ajo.Lopeta();
  } catch (...) {
    // Whatever was thrown, the file is closed and the operator sees how far the reading came.
    // Competitors added before that stay in the tables and are what is returned.
    std::fclose(ajo.tiedosto);
    std::snprintf(teksti, sizeof teksti, "Ratkaisematon virhe lähtötiedoissa, luettu %d riviä", ajo.luettu);
    ajo.Aseta_Tila(teksti);
    return ajo.lisatty;
  }
  std::fclose(ajo.tiedosto);
  std::snprintf(teksti, sizeof teksti, "Luettu rivejä %d, ohitettu %d, lisätty %d, muutettu %d kilpailijaa", ajo.luettu,
                ajo.ohitettu, ajo.lisatty, ajo.muutettu);
  ajo.Aseta_Tila(teksti);
  return ajo.lisatty;
}
