/*
 * Imports race data from XML of whatever layout a template file describes. The template pass turns
 * element texts that begin with "$" into rows of Mallitaulukko, pairing an element path with a
 * field code and a suffix. The data pass looks up the path of a closing element, parses its value
 * into the work copies tyo and tyosarja and marks the code in annettu; when a record element
 * closes, the marked fields go to the race's tables. This state is shared by the whole file, so
 * the table is cleared first, then the template read, then the data. A separate reader turns
 * course XML into INI lines.
 */
#include "competitors/mallinnettu_xml.h"

#include <bitset>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "classes/sarjataulukko.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijatuonti.h"
#include "racedata/loki.h"
#include "racedata/merkisto.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/xml_jasennin.h"
#include "racedata/yhteiset.h"
#include "splits/korkeushypyt.h"

// Rows are filled from index 0 without gaps, and the first row with polun_pituus 0 ends the table.
// Tallenna_Mallitietue walks to that row without knowing the count, so rows of an earlier template
// must be cleared before a new one is read.
Mallikuvaus Mallitaulukko[MALLIRIVEJA];

namespace {

// The work copies are kept over the whole import; only the marked fields
// reach a record.
Kilpailija tyo{};
Sarja tyosarja{};
// One bit per field code below 256, for class and competitor fields alike. A set bit means that
// the open record gave the field; without it the value in the work copy may be left from an
// earlier record.
std::bitset<256> annettu;
int lisatyt = 0;
int muutetut = 0;
// Set when a competitor could not be added (the table is full): the rest of
// the file would only repeat the same error box record by record.
bool lisays_estetty = false;

// First and last name may come in either order.
enum class Nimenosa { Ei, Sukunimi, Etunimi };
// Tells which half of the name waits in nimen_alku for the other one; Ei when none does.
Nimenosa odottaa = Nimenosa::Ei;
std::string nimen_alku;

// Key field -> index over the competitor table, so that a large file costs
// one lookup per record.
std::map<int, std::unique_ptr<Avainhakemisto>> hakemistot;

// This range alone splits the codes: 47..95 go to tyosarja, the others are treated as the
// competitor's. Parsing, copying and clearing all rely on it.
bool Sarjan_Kentta(int koodi) { return koodi >= 47 && koodi <= 95; }

// Text that does not begin with a number gives 0; anything after the digits is ignored, so "12 km"
// gives 12.
int Luku(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

// The parser takes a writable buffer, so it gets a copy and the value stored in the row stays as
// read.
double Desimaali(const std::string& s) {
  std::string kopio = s;
  return Lue_Desimaaliluku(kopio.data());
}

// Trimmed text into a fixed field, blank-padded, never past its width.
void Tekstikenttaan(char* kentta, const std::string& s, int n, bool vain_tulostettavat = false) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  std::string t;
  for (std::size_t i = a; i < b; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The strict form also drops blanks inside the text: "AB 12" becomes "AB12". Characters above
    // 127 are kept, which is why the test is made on an unsigned char.
    if (vain_tulostettavat && (c < 33 || c == 127)) continue;
    t += static_cast<char>(c);
  }
  Kopioi_Teksti_Kenttaan(kentta, t.c_str(), n);
}

// The pieces in kentat are pointers into kopio, so the copy has to live until the time is
// computed. A value without number fields gives 0.
std::int32_t Aikakentista(const std::string& s) {
  std::string kopio = s;
  char* kentat[4] = {};
  const int n = Jaa_Numerokenttiin(kopio.data(), kentat, static_cast<int>(kopio.size()), 4);
  return n > 0 ? Aikakentat_Millisekunneiksi(kentat, n) : 0;
}

// enintaan may be at most 8, the size of kentat, and luvut must have room for it. Entries from the
// returned count on are left untouched, so callers either zero them first or check the count.
int Numerot(const std::string& s, int* luvut, int enintaan) {
  std::string kopio = s;
  char* kentat[8] = {};
  const int n = Jaa_Numerokenttiin(kopio.data(), kentat, static_cast<int>(kopio.size()), enintaan);
  for (int i = 0; i < n; ++i) luvut[i] = static_cast<int>(std::strtol(kentat[i], nullptr, 10));
  return n;
}

void Aseta_Nimi(const std::string& nimi) { Tekstikenttaan(tyo.Name, nimi, sizeof tyo.Name); }

// Joins the halves as first name, blank, last name, whichever comes first. With 230 "Doe" and then
// 231 "Jane", the first call stores "Doe" as the name and keeps it waiting; the second writes
// "Jane Doe" and ends the wait. The same half given twice replaces the waiting one.
void Nimen_Osa(const std::string& osa, Nimenosa tama) {
  std::string t = osa;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  if (odottaa != Nimenosa::Ei && odottaa != tama) {
    const std::string& etu = tama == Nimenosa::Etunimi ? t : nimen_alku;
    const std::string& suku = tama == Nimenosa::Etunimi ? nimen_alku : t;
    Aseta_Nimi(etu + " " + suku);
    odottaa = Nimenosa::Ei;
    nimen_alku.clear();
    return;
  }
  nimen_alku = t.substr(0, 32);
  odottaa = tama;
  // The half is written as the name at once, so that a record giving just one of the two still has
  // a name.
  Aseta_Nimi(t);
}

// Class by code: found, or created when none has it; 0 when the code is unusable.
int Sarja_Koodilla(const std::string& koodi) {
  // Leading blanks are skipped before the first character is judged: " H21" is usable, "21H" and
  // an all-blank code are not.
  std::size_t a = 0;
  while (a < koodi.size() && koodi[a] == ' ') ++a;
  // A code begins with a letter (the Nordic ones are above 127).
  if (a >= koodi.size() ||
      (!std::isalpha(static_cast<unsigned char>(koodi[a])) && static_cast<unsigned char>(koodi[a]) < 128)) {
    return 0;
  }
  char kentta[9] = {};
  // The code is cut to 8 characters before the search and the creation alike, so "H21ELITEA" and
  // "H21ELITEB" both mean the class "H21ELITE".
  Tekstikenttaan(kentta, koodi.substr(a), 8);
  std::string haettava(kentta, 8);
  while (!haettava.empty() && haettava.back() == ' ') haettava.pop_back();
  int sarja = Etsi_Sarja_Tunnuksella(0, haettava.c_str());
  // Index 0 is the race header, not a class, so an answer of 0 counts as not found.
  if (sarja <= 0) {
    sarja = Perusta_Sarja(0, haettava.c_str(), 0);
    // The other PCs must know the class before its first entry arrives.
    if (sarja > 0 && tietueiden_jako) Laheta_Sarja_Lisays(sarja);
  }
  return sarja > 0 ? sarja : 0;
}

// Parses one value into the work copy; no competitor record is touched here. The result is 0, also
// for a code without a case, and -2 when a class code is unusable.
int Kilpailijan_Kentta(int koodi, const std::string& v, const std::string& jatke) {
  Kilpailija& k = tyo;
  switch (koodi) {
    case 1: Tekstikenttaan(k.Nation, v, sizeof k.Nation); break;
    case 12: Tekstikenttaan(k.Fiscode, v, sizeof k.Fiscode, true); break;
    case 13: k.Fispoints = static_cast<float>(Desimaali(v)); break;
    case 14: {
      std::string kopio = v;
      // Month and day start from 0, so a part the parser does not set is stored as 0 and not as
      // the previous record's.
      int kk = 0, pv = 0;
      k.Yearofbirth = static_cast<std::uint16_t>(Pura_Paivamaara(kopio.data(), &kk, &pv));
      k.Monthofbirth = static_cast<std::uint8_t>(kk);
      k.Dayofbirth = static_cast<std::uint8_t>(pv);
      break;
    }
    case 15: k.Gender = v.empty() ? 0 : static_cast<std::uint8_t>(v[0]); break;
    case 16:
    case 113: {
      std::string kopio = v;
      unsigned char* kentta = koodi == 113 ? reinterpret_cast<unsigned char*>(k.Tag)
                                           : reinterpret_cast<unsigned char*>(k.Transponder2);
      Pakkaa_Tunnistin(kentta, kopio.data(), static_cast<int>(kopio.size()));
      break;
    }
    case 20: k.Racepoints = static_cast<float>(Desimaali(v)); break;
    case 21: k.Statresult = Aikakentista(v); break;
    case 22: k.Rankpoints = static_cast<float>(Desimaali(v)); break;
    case 28: Tekstikenttaan(k.Course, v, sizeof k.Course); break;
    case 29:
      // Only the lowest bit of the number counts: 1 and 3 set the flag, 0 and 2 clear it.
      if (Luku(v) & 1) k.Flags |= TILA_OMA_HAJONTA;
      else k.Flags &= ~static_cast<std::uint32_t>(TILA_OMA_HAJONTA);
      break;
    case 30: Tekstikenttaan(k.Info, v, sizeof k.Info); break;
    case 31: k.PersonBest = Aikakentista(v); break;
    case 97: k.Bib = static_cast<std::int16_t>(Luku(v)); break;
    case 98: {
      const int sarja = Sarja_Koodilla(v);
      // ClassID still holds the earlier class at this point. The caller, Tallenna_Mallikentta,
      // answers the -2 by calling Ei_Sarjaa, which zeroes it.
      if (sarja <= 0) return -2;
      k.ClassID = static_cast<std::int16_t>(sarja);
      break;
    }
    case 99:
      Aseta_Nimi(v);
      // A full name overrides its parts: the waiting half is dropped, so that a later 230 or 231
      // is not joined to a half given before this name.
      odottaa = Nimenosa::Ei;
      nimen_alku.clear();
      break;
    case 101: {
      // The field holds the number packed, as everywhere else.
      std::string t;
      for (char c : v) {
        if (static_cast<unsigned char>(c) > 32 && c != 127) t += c;
      }
      Pakkaa_Lisenssi(k.Lisence, t.c_str(), static_cast<int>(t.size()));
      break;
    }
    case 102: Tekstikenttaan(k.Clubname, v, sizeof k.Clubname); break;
    case 103:
    case 104:
    case 105: {
      // The suffix of the template row chooses the notation: none means separate number fields,
      // "e" and "t" each a text form with its own precision mark. Any other suffix leaves the time
      // 0.
      std::int32_t aika = 0;
      if (jatke.empty()) aika = Aikakentista(v);
      else if (jatke[0] == 'e') aika = Lue_Aika_Tekstista(v.c_str(), '=');
      else if (jatke[0] == 't') aika = Lue_Aika_Tekstista(v.c_str(), '@');
      if (koodi == 103) k.Starttime = static_cast<std::uint32_t>(aika);
      else if (koodi == 104) k.Finishtime = static_cast<std::uint32_t>(aika);
      else k.Totaltime = aika;
      break;
    }
    case 106: {
      const int sarja = k.ClassID;
      // The precision comes from the class known at this moment, so the class code has to precede
      // the penalty in the data. Without a usable class, or when the class has no precision set,
      // '>' is used.
      const char tarkkuus = Sarja_Kelpaa(sarja) && sarjat[sarja].Precision ? static_cast<char>(sarjat[sarja].Precision) : '>';
      k.Penalty = Lue_Aika_Tekstista(v.c_str(), tarkkuus);
      break;
    }
    case 107: k.TeamID = static_cast<std::uint16_t>(Luku(v)); break;
    case 108: {
      // The low byte is taken first and then limited to 250: 255 gives 250, while 300 gives 44.
      const int n = Luku(v) & 0xFF;
      k.Drawslot = static_cast<std::uint8_t>(n > 250 ? 250 : n);
      break;
    }
    case 110: k.Rank = static_cast<std::int16_t>(Luku(v)); break;
    case 111: k.Points = static_cast<float>(Desimaali(v)); break;
    case 116:
      // Text beginning with "Op" clears the flag; everything else sets it, an empty text included.
      if (v.compare(0, 2, "Op") == 0) k.Flags &= ~static_cast<std::uint32_t>(TILA_RASTITARKISTUS);
      else k.Flags |= TILA_RASTITARKISTUS;
      break;
    case 117: {
      const int n = Luku(v);
      // Lanes run from 1 to 250; a number outside that range is stored as 0.
      k.Lane = static_cast<std::uint8_t>(n >= 1 && n <= 250 ? n : 0);
      break;
    }
    case 118: k.Pair = static_cast<std::uint16_t>(Luku(v)); break;
    case 230: Nimen_Osa(v, Nimenosa::Sukunimi); break;
    case 231: Nimen_Osa(v, Nimenosa::Etunimi); break;
    default: break;
  }
  return 0;
}

// The class counterpart of Kilpailijan_Kentta: values go into tyosarja, and sarjat is not changed
// until the record closes. It reports no failure, and a code without a case is ignored.
void Sarjan_Kentta_Tyoon(int koodi, const std::string& v, const std::string& jatke) {
  Sarja& s = tyosarja;
  switch (koodi) {
    case 47: s.HyroxPhase = static_cast<std::uint16_t>(Luku(v)); break;
    case 54: s.PointGroup = static_cast<std::uint16_t>(Luku(v)); break;
    case 55: s.RelayGroup = static_cast<std::uint16_t>(Luku(v)); break;
    case 56: s.Codex = static_cast<std::uint16_t>(Luku(v)); break;
    case 57: s.Heat = static_cast<std::uint8_t>(Luku(v)); break;
    case 58: s.SumClass = static_cast<std::uint16_t>(Luku(v)); break;
    case 59: {
      int luvut[5] = {};
      const int n = Numerot(v, luvut, 5);
      const long long arvot[5] = {luvut[0], luvut[1], luvut[2], luvut[3], luvut[4]};
      // The count goes along with the numbers, since the zeros after the last given one would
      // otherwise look like given values.
      Aseta_Kenttalajin_Arvot(s, arvot, n);
      break;
    }
    case 61: {
      int luvut[3] = {};
      const int n = Numerot(v, luvut, 3);
      // Numbers missing from the end leave their fields as they were: a value of two numbers sets
      // Schema and Jatkoon_Sijoilta and does not touch Jatkoon_Ajoilta.
      if (n > 0) s.Schema = static_cast<std::uint16_t>(luvut[0]);
      if (n > 1) s.Jatkoon_Sijoilta = static_cast<std::uint8_t>(luvut[1]);
      if (n > 2) s.Jatkoon_Ajoilta = static_cast<std::uint8_t>(luvut[2]);
      break;
    }
    case 60: s.Teamsize = static_cast<std::uint8_t>(Luku(v)); break;
    case 66: {
      std::string t = v.substr(0, 6);
      Tekstikenttaan(s.Class, t, 6);
      break;
    }
    case 67: s.Legs = static_cast<std::uint8_t>(Luku(v)); break;
    case 69: Tekstikenttaan(s.Classname, v, sizeof s.Classname); break;
    case 70: Tekstikenttaan(s.Technique, v.substr(0, 3), 3); break;
    case 71:
      if (!jatke.empty() && jatke[0] != 'y') {
        // The bit was set before this call. It is taken back here because a distance with a suffix
        // other than "y" is not stored and must not be copied to the class.
        annettu.reset(71);
        break;
      }
      // The value is multiplied by 1000 and rounded to the nearest whole: 7.5 becomes 7500.
      s.Distance = static_cast<std::uint32_t>(Desimaali(v) * 1000.0 + 0.5);
      if (!jatke.empty() && !v.empty()) {
        // With suffix "y" the last character of the value is the technique, so "10F" gives F and
        // two blanks. Code 70 is marked too, as no element of its own announces the technique and
        // it would otherwise not be copied.
        const char tek[4] = {v.back(), ' ', ' ', ' '};
        std::memcpy(s.Technique, tek, 3);
        annettu.set(70);
      }
      break;
    case 72: s.Firststart = Lue_Aika_Tekstista(v.c_str(), '?'); break;
    case 73: s.FirstBib = static_cast<std::uint16_t>(Luku(v)); break;
    case 74: s.Interval = static_cast<std::uint16_t>(Luku(v)); break;
    case 75: s.Parallel = static_cast<std::uint16_t>(Luku(v)); break;
    case 76: s.Fee = Desimaali(v); break;
    case 77: s.LateFee = Desimaali(v); break;
    case 78: s.Startplace = v.empty() ? '\0' : v[0]; break;
    case 84: s.ClassFastetsTime = static_cast<std::uint32_t>(Lue_Aika_Tekstista(v.c_str(), '?')); break;
    case 85: s.ClassSlowestTime = static_cast<std::uint32_t>(Lue_Aika_Tekstista(v.c_str(), '?')); break;
    case 87: s.ClassGroup = static_cast<std::uint16_t>(Luku(v)); break;
    case 88: s.CritTime = static_cast<std::uint32_t>(Luku(v)); break;
    case 89: s.FirstLapLen = static_cast<std::uint32_t>(Luku(v)); break;
    case 90: s.LapLength = static_cast<std::uint32_t>(Luku(v)); break;
    case 91: s.LastLapLen = static_cast<std::uint32_t>(Luku(v)); break;
    case 92: s.TotalLaps = static_cast<std::uint16_t>(Luku(v)); break;
    case 93: {
      int luvut[2] = {};
      const int n = Numerot(v, luvut, 2);
      if (n > 0) s.Sporttype_Family = static_cast<std::uint8_t>(luvut[0]);
      if (n > 1) s.Sporttype_Discipline = static_cast<std::uint8_t>(luvut[1]);
      break;
    }
    case 95: s.Legnumber = static_cast<std::uint8_t>(Luku(v)); break;
    default: break;
  }
}

// Names are joined without a separator, in the same form as the path Lue_XML_Mallilla builds:
// "Race" and "Runner" give "RaceRunner". The depth must not exceed the size of the stack;
// Etsi_Mallipolku limits it.
std::string Polku(const std::vector<std::string>& pino, int syvyys) {
  std::string p;
  for (int i = 0; i < syvyys; ++i) p += pino[static_cast<std::size_t>(i)];
  return p;
}

int Etsi_Polulla(const std::string& p, int maara) {
  // No row can hold a path this long, so the search is not started.
  if (p.size() >= static_cast<std::size_t>(MALLIPOLKU)) return -1;
  for (int i = 0; i < maara && i < MALLIRIVEJA; ++i) {
    const Mallikuvaus& r = Mallitaulukko[i];
    if (r.polun_pituus == 0) break;
    // The first matching row wins. If a template maps the same path twice, values of the data
    // reach the earlier row.
    if (r.polun_pituus == p.size() && std::memcmp(r.polku, p.data(), p.size()) == 0) return i;
  }
  return -1;
}

// A template value "$98", "$500:H!97", "$71:y" into the next row.
int Lisaa_Kuvaus(int maara, const std::string& polku, const std::string& arvo) {
  // One row is always left empty, because it ends the table for loops that do not know the count.
  // The path must leave room for its closing null.
  if (maara + 1 >= MALLIRIVEJA || polku.size() >= static_cast<std::size_t>(MALLIPOLKU)) {
    Kirjoita_Lokiin("Liian monta attribuuttia", polku.c_str());
    return -1;
  }
  Mallikuvaus& r = Mallitaulukko[maara];
  int koodi = 0;
  std::size_t i = 0;
  // Digits before the colon form the code and other characters, the "$" among them, are skipped:
  // "$500:H!97" gives code 500 and suffix "H!97". The limit is applied after each character, so a
  // long run of digits cannot overflow the int.
  for (; i < arvo.size() && arvo[i] != ':'; ++i) {
    if (arvo[i] >= '0' && arvo[i] <= '9') koodi = koodi * 10 + (arvo[i] - '0');
    if (koodi > 0xFFFF) koodi = 0xFFFF;
  }
  r.jatke.clear();
  if (i < arvo.size()) {
    for (++i; i < arvo.size(); ++i) {
      // Dropping "$" and blanks makes "H!$97" the same as "H!97"; the key number must follow the
      // "!" directly for it to be read later.
      if (static_cast<unsigned char>(arvo[i]) > 32 && arvo[i] != '$') r.jatke += arvo[i];
    }
  }
  r.koodi = static_cast<std::uint16_t>(koodi);
  std::memcpy(r.polku, polku.data(), polku.size());
  r.polku[polku.size()] = '\0';
  r.polun_pituus = static_cast<std::uint16_t>(polku.size());
  // A size of 0 means that the row has no value yet, and Tallenna_Mallikentta then stores nothing.
  r.koko = 0;
  r.arvo.clear();
  return maara + 1;
}

// Clears the marks of one kind of record: a competitor record closing inside
// a class record must not drop the class fields given before it.
void Nollaa_Merkinnat(bool sarjan) {
  for (int koodi = 0; koodi < 256; ++koodi) {
    // Just the marks go; apart from the name, the values in the work copies stay. ClassID stays
    // too, so a class code given once holds for the competitor records after it until another code
    // or Ei_Sarjaa replaces it.
    if (Sarjan_Kentta(koodi) == sarjan) annettu.reset(static_cast<std::size_t>(koodi));
  }
  if (sarjan) return;
  odottaa = Nimenosa::Ei;
  nimen_alku.clear();
  // A record without a name must not be entered under the one before.
  std::memset(tyo.Name, ' ', sizeof tyo.Name);
}

// A record whose class code is empty or unusable is entered nowhere rather
// than in the class of the record before.
void Ei_Sarjaa() {
  // A ClassID of 0 keeps the "U" record from being entered, and the cleared mark keeps the "H"
  // record from using the class as its key.
  tyo.ClassID = 0;
  annettu.reset(98);
}

// The index of a key field is built when a record first needs it and then kept for the import.
// From then on a change in the competitor table must be told to it through Kerro_Hakemistoille.
Avainhakemisto& Hakemisto(int avain) {
  auto& h = hakemistot[avain];
  if (!h) h = std::make_unique<Avainhakemisto>(avain);
  return *h;
}

// Call this after the fields have been written into the slot, so that a later record of the same
// file finds the competitor by its new values.
void Kerro_Hakemistoille(int karsina) {
  for (auto& [avain, h] : hakemistot) h->Paivita(karsina);
}

// A competitor's finish follows its start and result.
void Tasaa_Maali(Kilpailija& k) {
  // A total time of at least 1 overrides a finish time given in the file: a start at 36000000 ms
  // and a total of 1500000 ms give 37500000. Without a total the finish stays as it was.
  if (k.Totaltime >= 1) k.Finishtime = k.Starttime + static_cast<std::uint32_t>(k.Totaltime);
}

}  // namespace

// The counts of added and changed competitors are left alone on purpose of their readers: they can
// still be asked after the import has cleared the table.
void Tyhjenna_Mallitaulukko() {
  for (auto& r : Mallitaulukko) r = Mallikuvaus{};
  tyo = Kilpailija{};
  tyosarja = Sarja{};
  annettu.reset();
  // After the work copy has been reset, this fills the name with blanks, the form the fixed text
  // fields have.
  Nollaa_Merkinnat(false);
  // The indexes describe the competitor table as it was during this import, so they must not live
  // on to the next one.
  hakemistot.clear();
}

int Mallilla_Lisatyt() { return lisatyt; }
int Mallilla_Muutetut() { return muutetut; }

// A depth beyond the stack means the whole stack. A depth of 0 or less gives an empty path, which
// matches no row, so the answer is -1.
int Etsi_Mallipolku(const std::vector<std::string>& pino, int syvyys, int maara) {
  if (syvyys > static_cast<int>(pino.size())) syvyys = static_cast<int>(pino.size());
  return Etsi_Polulla(Polku(pino, syvyys), maara);
}

// The result is 0 when the value was handled, -1 for a bad row or one without a value, and -2 for
// an unusable class code.
int Tallenna_Mallikentta(int rivi) {
  if (rivi < 0 || rivi >= MALLIRIVEJA) return -1;
  const Mallikuvaus& r = Mallitaulukko[rivi];
  if (r.koko == 0) return -1;
  const int koodi = r.koodi;
  // The mark has to be set before parsing, because the parsers may take it back: a distance with a
  // foreign suffix clears 71, an unusable class code clears 98. Codes from 256 up have no mark.
  if (koodi < 256) annettu.set(static_cast<std::size_t>(koodi));
  if (Sarjan_Kentta(koodi)) {
    Sarjan_Kentta_Tyoon(koodi, r.arvo, r.jatke);
    return 0;
  }
  if (Kilpailijan_Kentta(koodi, r.arvo, r.jatke) < 0) {
    Ei_Sarjaa();
    return -2;
  }
  return 0;
}

// Moves one field from the work copy to the competitor in the slot; the codes mean the same as in
// Kilpailijan_Kentta. There is no case for the class, 98, since a new competitor gets it when it
// is added and a changed one keeps its own.
void Kopioi_Kilpailijan_Mallikentta(int koodi, int karsina, const Kilpailija* t) {
  Kilpailija* kohde = Kilpailija_Paikassa(karsina);
  if (kohde == nullptr || t == nullptr) return;
  Kilpailija& k = *kohde;
  switch (koodi) {
    case 1: std::memcpy(k.Nation, t->Nation, sizeof k.Nation); break;
    case 12: std::memcpy(k.Fiscode, t->Fiscode, sizeof k.Fiscode); break;
    case 13: k.Fispoints = t->Fispoints; break;
    case 14:
      k.Yearofbirth = t->Yearofbirth;
      k.Monthofbirth = t->Monthofbirth;
      k.Dayofbirth = t->Dayofbirth;
      break;
    case 15: k.Gender = t->Gender; break;
    case 16: std::memcpy(k.Transponder2, t->Transponder2, sizeof k.Transponder2); break;
    case 20: k.Racepoints = t->Racepoints; break;
    case 21: k.Statresult = t->Statresult; break;
    case 22: k.Rankpoints = t->Rankpoints; break;
    case 28: std::memcpy(k.Course, t->Course, sizeof k.Course); break;
    case 29:
      // Replaces this one bit and keeps the competitor's other flags.
      k.Flags = (k.Flags & ~static_cast<std::uint32_t>(TILA_OMA_HAJONTA)) | (t->Flags & TILA_OMA_HAJONTA);
      break;
    case 30: std::memcpy(k.Info, t->Info, sizeof k.Info); break;
    case 31: k.PersonBest = t->PersonBest; break;
    case 97: k.Bib = t->Bib; break;
    case 99: std::memcpy(k.Name, t->Name, sizeof k.Name); break;
    case 101: std::memcpy(k.Lisence, t->Lisence, sizeof k.Lisence); break;
    case 102: std::memcpy(k.Clubname, t->Clubname, sizeof k.Clubname); break;
    case 103: k.Starttime = t->Starttime; break;
    case 104: k.Finishtime = t->Finishtime; break;
    case 105: k.Totaltime = t->Totaltime; break;
    case 106: k.Penalty = t->Penalty; break;
    case 107: k.TeamID = t->TeamID; break;
    case 108: k.Drawslot = t->Drawslot; break;
    case 110: k.Rank = t->Rank; break;
    case 111: k.Points = t->Points; break;
    case 113: std::memcpy(k.Tag, t->Tag, sizeof k.Tag); break;
    case 116:
      k.Flags = (k.Flags & ~static_cast<std::uint32_t>(TILA_RASTITARKISTUS)) | (t->Flags & TILA_RASTITARKISTUS);
      break;
    case 117: k.Lane = t->Lane; break;
    case 118: k.Pair = t->Pair; break;
    default: break;
  }
}

// The class code and name are written only for the header (otsikko true). For an ordinary class
// the code is what it was found by, and neither field is changed.
void Kopioi_Sarjan_Mallikentta(int koodi, int sarja, const Sarja* t, bool otsikko) {
  if (t == nullptr || !Sarja_Kelpaa(sarja)) return;
  Sarja& s = sarjat[sarja];
  switch (koodi) {
    case 47: s.HyroxPhase = t->HyroxPhase; break;
    case 54: s.PointGroup = t->PointGroup; break;
    case 55: s.RelayGroup = t->RelayGroup; break;
    case 56: s.Codex = t->Codex; break;
    case 57: s.Heat = t->Heat; break;
    case 58: s.SumClass = t->SumClass; break;
    case 59:
      s.Tuuli = t->Tuuli;
      s.Riman_Korkeus = t->Riman_Korkeus;
      s.Kierros = t->Kierros;
      s.Kierroksia = t->Kierroksia;
      s.Finalisteja = t->Finalisteja;
      break;
    case 61:
      s.Schema = t->Schema;
      s.Jatkoon_Sijoilta = t->Jatkoon_Sijoilta;
      s.Jatkoon_Ajoilta = t->Jatkoon_Ajoilta;
      break;
    case 60: s.Teamsize = t->Teamsize; break;
    case 66:
      // The header's race id is the class code field.
      if (otsikko) std::memcpy(s.Class, t->Class, sizeof s.Class);
      break;
    case 67: s.Legs = t->Legs; break;
    case 69:
      if (otsikko) std::memcpy(s.Classname, t->Classname, sizeof s.Classname);
      break;
    case 70: std::memcpy(s.Technique, t->Technique, 3); break;
    case 71: s.Distance = t->Distance; break;
    case 72: s.Firststart = t->Firststart; break;
    case 73: s.FirstBib = t->FirstBib; break;
    case 74: s.Interval = t->Interval; break;
    case 75: s.Parallel = t->Parallel; break;
    case 76: s.Fee = t->Fee; break;
    case 77: s.LateFee = t->LateFee; break;
    case 78: s.Startplace = t->Startplace; break;
    case 84: s.ClassFastetsTime = t->ClassFastetsTime; break;
    case 85: s.ClassSlowestTime = t->ClassSlowestTime; break;
    case 87: s.ClassGroup = t->ClassGroup; break;
    case 88: s.CritTime = t->CritTime; break;
    case 89: s.FirstLapLen = t->FirstLapLen; break;
    case 90: s.LapLength = t->LapLength; break;
    case 91: s.LastLapLen = t->LastLapLen; break;
    case 92: s.TotalLaps = t->TotalLaps; break;
    case 93:
      s.Sporttype_Family = t->Sporttype_Family;
      s.Sporttype_Discipline = t->Sporttype_Discipline;
      break;
    case 95: s.Legnumber = t->Legnumber; break;
    default: break;
  }
}

// The first character of the record row's suffix chooses the action: '0' the race header, 'S' a
// class, 'U' a new competitor, 'H' a competitor found by a key field. It must run after the
// record's fields have been parsed, which holds because an element closes after its children.
void Tallenna_Mallitietue(int rivi, int* lisatty, int* muutettu) {
  if (rivi < 0 || rivi >= MALLIRIVEJA) return;
  const Mallikuvaus& r = Mallitaulukko[rivi];
  if (r.jatke.empty()) return;
  const char laji = r.jatke[0];
  if (laji == '0') {
    for (int i = 0; i < MALLIRIVEJA && Mallitaulukko[i].polun_pituus != 0; ++i) {
      const Mallikuvaus& m = Mallitaulukko[i];
      // The rows are replayed from their stored values because a header row and a class row may
      // carry the same code and share one field of tyosarja. Parsing a row right before its copy
      // puts that row's own value there.
      if (!Sarjan_Kentta(m.koodi) || Tallenna_Mallikentta(i) != 0) continue;
      if (!m.jatke.empty() && m.jatke[0] == '0') Kopioi_Sarjan_Mallikentta(m.koodi, 0, &tyosarja, true);
    }
  } else if (laji == 'S') {
    const std::string koodi = Kentan_Teksti(tyosarja.Class, sizeof tyosarja.Class);
    // A class the race does not have yet is created here, so an "S" record can both add and change
    // classes.
    const int sarja = Sarja_Koodilla(koodi);
    if (sarja > 0) {
      std::vector<std::uint16_t> kentat;
      for (int koodi_nro = 47; koodi_nro <= 95; ++koodi_nro) {
        // The code and name are left out of the list as well, because the copy for an ordinary
        // class does not write them.
        if (koodi_nro == 66 || koodi_nro == 69 || !annettu.test(static_cast<std::size_t>(koodi_nro))) continue;
        Kopioi_Sarjan_Mallikentta(koodi_nro, sarja, &tyosarja, false);
        kentat.push_back(static_cast<std::uint16_t>(koodi_nro));
      }
      // 0xFFFF ends the list of changed fields for the sender.
      kentat.push_back(0xFFFF);
      ++muutoslaskuri;
      const std::string tunnus = Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class);
      if (tietueiden_jako) Laheta_Sarja_Muutos(sarja, kentat.data(), tunnus.c_str());
    }
  } else if (laji == 'U') {
    // ClassID may come from an earlier element, see Nollaa_Merkinnat. Index 0 is refused, so
    // nobody is entered into the header.
    if (!lisays_estetty && tyo.ClassID > 0 && Sarja_Kaytossa(tyo.ClassID)) {
      const std::string nimi = Kentan_Teksti(tyo.Name, sizeof tyo.Name);
      // The competitor is added first with its class and name, which is also how a name joined
      // from parts 230 and 231 gets there. The marked fields are then written over the new record,
      // a given bib among them.
      const int karsina = Lisaa_Kilpailija(tyo.ClassID, Kilpailijoita_Varattu() + 1, nimi.c_str(), 0);
      if (karsina < 0) lisays_estetty = true;
      if (karsina >= 0) {
        for (int koodi = 0; koodi < 256; ++koodi) {
          if (annettu.test(static_cast<std::size_t>(koodi)) && !Sarjan_Kentta(koodi) && koodi != 98) {
            Kopioi_Kilpailijan_Mallikentta(koodi, karsina, &tyo);
          }
        }
        // The order matters: the finish needs the copied start and total, and the index and the
        // other PCs must see the finished record.
        Tasaa_Maali(*kilpailijat[karsina]);
        Merkitse_Kilpailija_Muutetuksi(karsina);
        Kerro_Hakemistoille(karsina);
        if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);
        if (lisatty != nullptr) ++*lisatty;
      }
    }
  } else if (laji == 'H') {
    const std::size_t huuto = r.jatke.find('!');
    // The key field follows the "!": "H!97" searches by bib. Without a "!" the key is 0 and the
    // record changes nobody.
    const int avain = huuto != std::string::npos ? std::atoi(r.jatke.c_str() + huuto + 1) : 0;
    // A key this record did not give would be the previous record's.
    const bool avain_annettu = avain > 0 && avain < 256 && annettu.test(static_cast<std::size_t>(avain)) &&
                               (avain != 98 || annettu.test(97));
    // A class code (98) is accepted as the key only when the record also gave a bib (97). The
    // search compares with the work copy, so the key value must already be parsed there.
    const int karsina = avain_annettu ? Hakemisto(avain).Etsi(&tyo, 0) : -1;
    if (karsina >= 0 && kilpailijat[karsina] != nullptr) {
      Kilpailija& k = *kilpailijat[karsina];
      // The old bib and class are taken before the copying, which may change the bib; the message
      // to the other PCs carries the old ones.
      const int vanha_numero = k.Bib;
      const int vanha_sarja = k.ClassID;
      // The key equals what the competitor already has, so it is neither written nor reported. Key
      // 97 with a total time 105 gives the list 105, 0xFFFF.
      annettu.reset(static_cast<std::size_t>(avain));
      std::vector<std::uint16_t> kentat;
      for (int koodi = 0; koodi < 256; ++koodi) {
        // Code 0 (a "$" without digits) would end the list of fields sent.
        if (koodi == 0 || !annettu.test(static_cast<std::size_t>(koodi)) || Sarjan_Kentta(koodi) || koodi == 98) continue;
        Kopioi_Kilpailijan_Mallikentta(koodi, karsina, &tyo);
        kentat.push_back(static_cast<std::uint16_t>(koodi));
      }
      Tasaa_Maali(k);
      kentat.push_back(0xFFFF);
      Merkitse_Kilpailija_Muutetuksi(karsina);
      Kerro_Hakemistoille(karsina);
      if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat.data(), vanha_numero, vanha_sarja);
      if (muutettu != nullptr) ++*muutettu;
    }
  }
  // A record whose key matched nobody must not hand its fields to the next one.
  Nollaa_Merkinnat(laji == '0' || laji == 'S');
}

// Runs through the text once in either mode. It returns the number of rows, -6 when parsing stops
// at a closing tag, and -1 for another syntax error, nesting that is too deep or a template row
// that does not fit. Records are stored as they close, so those before an error in the data remain
// imported.
int Lue_XML_Mallilla(const char* teksti, int pituus, int tila, int maara, bool yhteenveto) {
  if (teksti == nullptr || pituus <= 0) return tila == MALLI_POHJA ? 0 : maara;
  XmlVirta virta(teksti, static_cast<std::size_t>(pituus));
  if (tila == MALLI_DATA) {
    lisatyt = 0;
    muutetut = 0;
    lisays_estetty = false;
    hakemistot.clear();
  }
  int kuvauksia = tila == MALLI_POHJA ? 0 : maara;
  // The text right after an element's start tag up to its next tag: the
  // template's mapping, or the value of a leaf element.
  bool keraa = false;
  std::string kerays;
  // The names of the open elements joined together: a start tag appends its name and the closing
  // tag cuts it off again.
  std::string polku;

  // The template value of the element whose path is `p`.
  const auto pohjan_arvo = [&](const std::string& p) {
    // Text that does not begin with "$" is ordinary content of the template and is passed over as
    // a success; false means that the table refused the row.
    if (kerays.empty() || kerays[0] != '$') return true;
    const int uusi = Lisaa_Kuvaus(kuvauksia, p, kerays);
    if (uusi < 0) return false;
    kuvauksia = uusi;
    return true;
  };

  for (;;) {
    const XmlOsa osa = virta.Seuraava();
    if (osa == XmlOsa::Loppu) break;
    if (osa == XmlOsa::Virhe) {
      const std::size_t k = virta.Kohta();
      const bool sulku = k + 1 < static_cast<std::size_t>(pituus) && teksti[k] == '<' && teksti[k + 1] == '/';
      return sulku ? -6 : -1;
    }
    const auto& pino = virta.Avoimet();
    switch (osa) {
      case XmlOsa::Teksti:
        if (keraa) {
          for (char c : virta.Teksti()) {
            // Text is appended, so a value arriving in several pieces is kept whole, and control
            // characters such as line breaks are left out.
            if (static_cast<unsigned char>(c) >= 32) kerays += c;
          }
        }
        break;
      case XmlOsa::Alku: {
        // The parent's own text ends where its first child begins.
        const std::string vanhempi = polku;
        polku += virta.Nimi();
        // What has been collected so far belongs to the parent, so it is stored under the path
        // without the new name. This is how a record element gets its row although it has
        // children.
        if (keraa && tila == MALLI_POHJA && !pohjan_arvo(vanhempi)) return -1;
        if (static_cast<int>(pino.size()) > MALLIN_SYVYYS) return -1;
        keraa = true;
        kerays.clear();
        break;
      }
      case XmlOsa::Tyhja:
        // An empty element ends the parent's text just as a start tag does, and with keraa false
        // the parent no longer counts as a leaf.
        if (keraa && tila == MALLI_POHJA && !pohjan_arvo(polku)) return -1;
        keraa = false;
        if (tila == MALLI_DATA) {
          // An empty element clears its value, so that nothing of an earlier record leaks in.
          const int rivi = Etsi_Polulla(polku + virta.Nimi(), kuvauksia);
          if (rivi >= 0 && Mallitaulukko[rivi].koodi != MALLITIETUE) {
            Mallitaulukko[rivi].arvo.clear();
            Mallitaulukko[rivi].koko = 0;
            if (Mallitaulukko[rivi].koodi == 98) Ei_Sarjaa();
          }
        }
        break;
      case XmlOsa::Sulku: {
        // keraa is still true only if no child has begun since the start tag, so the text is this
        // element's whole value.
        const bool lehti = keraa;
        keraa = false;
        if (tila == MALLI_POHJA) {
          if (lehti && !pohjan_arvo(polku)) return -1;
        } else {
          const int rivi = Etsi_Polulla(polku, kuvauksia);
          // Record rows are tested before leaves, so the text of a record element is never taken
          // as a field value.
          if (rivi >= 0 && Mallitaulukko[rivi].koodi == MALLITIETUE) {
            Tallenna_Mallitietue(rivi, &lisatyt, &muutetut);
          } else if (rivi >= 0 && lehti) {
            Mallikuvaus& r = Mallitaulukko[rivi];
            r.arvo = kerays;
            // The size is the length plus one, "H21" giving 4, and 0 for an empty value.
            // Tallenna_Mallikentta then skips the empty one and the field stays unmarked.
            r.koko = static_cast<std::uint16_t>(kerays.size() >= 0xFFFF ? 0xFFFF : kerays.size() + (kerays.empty() ? 0 : 1));
            if (kerays.empty() && r.koodi == 98) Ei_Sarjaa();
            Tallenna_Mallikentta(rivi);
          }
        }
        polku.resize(polku.size() - virta.Nimi().size());
        break;
      }
      default: break;
    }
  }
  // Reached only when the text was read to its end; after an error no summary is shown.
  if (tila == MALLI_DATA && yhteenveto) {
    char viesti[80];
    std::snprintf(viesti, sizeof viesti, "Lisätty %d, muutettu %d kilpailijaa", lisatyt, muutetut);
    MessageBox(paaikkuna, viesti, "Tilastot", MB_OK);
  }
  return kuvauksia;
}

namespace {

// ok tells whether the file could be opened, so an empty file is an empty text with ok true.
// Binary mode keeps the bytes as they are, which the byte-order mark test needs.
std::string Lue_Tiedosto(const char* polku, bool* ok) {
  std::ifstream f(polku, std::ios::binary);
  *ok = static_cast<bool>(f);
  if (!f) return {};
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// UTF-8 with a byte-order mark into 8-bit text; otherwise as it is.
void Bom_Pois(std::string& s) {
  if (s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xEF && static_cast<unsigned char>(s[1]) == 0xBB &&
      static_cast<unsigned char>(s[2]) == 0xBF) {
    // The text gets a closing null for the conversion, while the length passed excludes it.
    s.push_back('\0');
    const int n = Muunna_Utf8_Latin1(s.data(), static_cast<int>(s.size() - 1));
    // After a conversion the text is cut to its new length. If nothing was converted, the three
    // bytes of the mark and the added null are removed and the rest stays as read.
    if (n > 0) s.resize(static_cast<std::size_t>(n));
    else s.erase(0, 3), s.pop_back();
  }
}

// Course names are INI keys: what would end or split a key is replaced.
std::string Radan_Avain(const std::string& nimi) {
  std::string t;
  for (char c : nimi) {
    const auto u = static_cast<unsigned char>(c);
    // "A=B;1" becomes "A_B_1". The blanks are trimmed afterwards, so a name of blanks becomes
    // empty and its course is skipped.
    t += (u < 32 || u == 127 || c == '=' || c == '[' || c == ']' || c == ';') ? '_' : c;
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

}  // namespace

// Searches for fixed tags instead of using XmlVirta. It returns the number of courses written, or
// -1 when a course lacks its name or controls or the INI file cannot be written; courses written
// before that remain.
int Lue_Radat_XML(const char* teksti, int pituus) {
  if (teksti == nullptr || pituus <= 0) return 0;
  const std::string t(teksti, static_cast<std::size_t>(pituus));
  int kirjoitettu = 0;
  std::size_t p = 0;
  for (;;) {
    const std::size_t alku = t.find("<Course>", p);
    if (alku == std::string::npos) break;
    std::size_t loppu = t.find("</Course>", alku);
    // A course without a closing tag reaches to the end of the text.
    if (loppu == std::string::npos) loppu = t.size();
    const std::string rata = t.substr(alku, loppu - alku);
    p = loppu;
    const std::size_t n = rata.find("<Name>");
    if (n == std::string::npos) {
      Kirjoita_Lokiin("Nimeä ei ole", rata.substr(0, 200).c_str());
      return -1;
    }
    // The name begins after the 6 characters of "<Name>" and runs to the next tag. It is cut to 12
    // characters, so names that differ only after those share one INI key and the later course
    // replaces the earlier.
    const std::size_t nimen_loppu = rata.find('<', n + 6);
    const std::string nimi =
        Radan_Avain(rata.substr(n + 6, (nimen_loppu == std::string::npos ? rata.size() : nimen_loppu) - n - 6).substr(0, 12));
    // The tag is searched without its ">", so that it is also found when it has attributes.
    std::size_t r = rata.find("<CourseControl");
    if (r == std::string::npos) {
      Kirjoita_Lokiin("Kontrolleja ei ole", rata.substr(0, 200).c_str());
      return -1;
    }
    std::string arvo;
    bool kelpaa = !nimi.empty();
    for (; r != std::string::npos && kelpaa; r = rata.find("<CourseControl", r + 14)) {
      const std::size_t c = rata.find("<Control>", r);
      if (c == std::string::npos) break;
      std::size_t i = c + 9;
      while (i < rata.size() && rata[i] == ' ') ++i;
      // Controls 31, 45 and one beginning with M give "(31);(45);(248);". One beginning with L
      // adds nothing, and any other text refuses the course.
      const int luku = std::atoi(rata.c_str() + i);
      if (luku >= 1) {
        arvo += "(" + std::to_string(luku) + ");";
      } else if (i < rata.size() && rata[i] == 'M') {
        arvo += "(248);";
      } else if (i < rata.size() && rata[i] == 'L') {
      } else {
        // A control of no known kind would shift every later one: the course is not written.
        Kirjoita_Lokiin("Tuntematon rasti", rata.substr(c, 40).c_str());
        kelpaa = false;
      }
      // The next search starts from the control just read, so it finds the following one and not
      // the same again.
      r = c;
    }
    // A refused or nameless course is skipped and the reading goes on. Nothing of it has been
    // written, so an existing line under that name stays.
    if (!kelpaa) continue;
    if (!WritePrivateProfileString("RADAT", nimi.c_str(), arvo.c_str(), ini_polku)) return -1;
    ++kirjoitettu;
  }
  return kirjoitettu;
}

// Returns -1 also when the file cannot be opened; otherwise the result is that of Lue_Radat_XML.
int Lue_Radat_XML_tiedostosta(HWND, const char* polku) {
  bool ok = false;
  std::string t = Lue_Tiedosto(polku, &ok);
  if (!ok) return -1;
  Bom_Pois(t);
  return Lue_Radat_XML(t.data(), static_cast<int>(t.size()));
}

// Asks for the template and then for the data file. Every way out leaves the table empty, so
// nothing of one import reaches the next.
void Tuo_Mallinnettu_Xml(HWND omistaja) {
  Tyhjenna_Mallitaulukko();
  char alku[MAX_PATH] = {};
  GetPrivateProfileString("Excel", "Kansio", kansio, alku, sizeof alku, ini_polku);
  std::string kansio_nyt = alku;
  if (!kansio_nyt.empty() && kansio_nyt.back() != '/' && kansio_nyt.back() != '\\') kansio_nyt += '/';
  const std::string kuvio = kansio_nyt + "*.xml";
  // The list has nulls inside it and needs two at its end, the second being the literal's own; it
  // is therefore an array and not a std::string, which would stop at the first null.
  const char suodatin[] = "XML Files\0*.xml\0";

  char polku[MAX_PATH] = {};
  std::snprintf(polku, sizeof polku, "%s", kuvio.c_str());
  if (Kysy_Avattava_Tiedosto(omistaja, "xml", "Valitse malli XML-tiedosto", polku, suodatin) != 0) return;
  bool ok = false;
  const std::string pohja = Lue_Tiedosto(polku, &ok);
  if (!ok) return;
  // If the template is refused, rows filled before the error are still in the table, but with a
  // count of 0 no path of the data matches them.
  int maara = Lue_XML_Mallilla(pohja.data(), static_cast<int>(pohja.size()), MALLI_POHJA, 0);
  // A refused template imports nothing.
  if (maara < 0) maara = 0;

  // The first dialog left the chosen template in the buffer, so the search pattern is written
  // again for the second one.
  std::snprintf(polku, sizeof polku, "%s", kuvio.c_str());
  if (Kysy_Avattava_Tiedosto(omistaja, "xml", "Valitse sisäänotettava kisa-XML-tiedosto", polku, suodatin) != 0) {
    Tyhjenna_Mallitaulukko();
    return;
  }
  std::string data = Lue_Tiedosto(polku, &ok);
  if (ok) {
    Bom_Pois(data);
    Lue_XML_Mallilla(data.data(), static_cast<int>(data.size()), MALLI_DATA, maara);
  }
  Tyhjenna_Mallitaulukko();
}
