// The FIS results XML. The document is built in 8-bit text, converted to
// UTF-8 as a whole and written beside its target, then moved into place: a
// file given up halfway still replaces the old one only when it is on disk.
// Race data never changes here; the gender letter is normalised in a copy.
#include "federation/fis_tulokset_xml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "federation/fispoints.h"
#include "federation/kisatiedot.h"
#include "federation/liittorivit.h"
#include "federation/urheilijalistat.h"
#include "federation/xml_kentat.h"
#include "platform/prompt.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostila.h"
#include "racedata/turvatallennus.h"
#include "racedata/versiotiedot.h"
#include "racedata/vertailut.h"
#include "results/kokonaistulokset.h"
#include "splits/sakot.h"

namespace {

constexpr char RIVINVAIHTO[] = "\r\n";
// Keskeyta appends this raw and leaves the elements around it open, so a file given up halfway is
// not well-formed XML and a parser cannot take it for a complete result.
constexpr char KESKEYTETTY[] = "<aborted.......>";
// Milliseconds in a day (24 * 3600 * 1000). Added to a difference of two clock times that has gone
// below zero because midnight lies between them.
constexpr std::int32_t VUOROKAUSI = 86400000;
constexpr int KENTTA_KILPAILIJA = 96;  // the field whose tag wraps an athlete

// The owner of the check boxes and the race gender of the file being written.
HWND omistaja = nullptr;
// Holds 'M', 'F' or 'A', set by Aseta_Kisan_Sukupuoli before the first entry is written. It stands
// in for a blank gender and is what each checked athlete is compared with, so two files cannot be
// built at the same time.
char kisan_sukupuoli = 'A';

std::string Teksti(const char* kentta, int n) { return Kentan_Teksti(kentta, n); }

// Escapes the value but writes the tag as it stands, so `tagi` must be a plain element name and
// `arvo` must not be escaped beforehand, or its entities would be escaped twice.
void Lisaa_Elementti(std::string& r, const char* tagi, const std::string& arvo) {
  r += '<';
  r += tagi;
  r += '>';
  Html_Teksti(r, arvo.c_str());
  r += "</";
  r += tagi;
  r += '>';
}

// A race data field: a lone "0" is written as one blank. Ranks, penalty
// texts and names keep their "0".
void Lisaa_Kentan_Elementti(std::string& r, const char* tagi, const std::string& arvo) {
  Lisaa_Elementti(r, tagi, arvo == "0" ? std::string(" ") : arvo);
}

// Gives an empty string when the field has no row or no tag, because the callers join the result
// straight into a std::string, which must not be given a null pointer.
const char* Tagi(int kentta) {
  const Tietokentta* rivi = Tietokentan_Rivi(kentta);
  return rivi != nullptr && rivi->tagi != nullptr ? rivi->tagi : "";
}

char Tarkkuus_Kilpailijalle(const Kilpailija& k) { return Sarjan_Tarkkuus(Kilpailijan_Sarja(k)); }

// The field's value as the shared formatter gives it, unescaped.
std::string Kentan_Arvo(int kentta, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return {};
  char arvo[PITKAN_SARAKEARVON_KOKO] = {};
  Muotoile_Kentan_Arvo(kentta, arvo, karsina, k->ClassID, Tarkkuus_Kilpailijalle(*k), 0, 0, 0, 0, k->Totaltime);
  return arvo;
}

void Lisaa_Kentta(std::string& r, int kentta, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  // The bare "0" is caught before the shared writer sees it, so that Lisaa_Kentan_Elementti can
  // turn it into a blank. Other values go to Kirjoita_Xml_Kentta.
  if (Kentan_Arvo(kentta, karsina) == "0") {
    Lisaa_Kentan_Elementti(r, Tagi(kentta), "0");
    return;
  }
  // Room for a value in which each character grows to six bytes, as a quotation mark does in
  // &quot;, with 512 bytes left over for the tags.
  std::vector<char> elementti(6 * PITKAN_SARAKEARVON_KOKO + 512);
  const int n = Kirjoita_Xml_Kentta(kentta, karsina, elementti.data(), Tarkkuus_Kilpailijalle(*k));
  // A negative length would become a huge size_t in append, so it is taken as nothing written.
  r.append(elementti.data(), static_cast<std::size_t>(std::max(n, 0)));
}

std::string Aikana(std::int32_t aika, char tarkkuus) { return Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus); }

// Finish minus start, both as clock times in milliseconds. A start at 86390000 (23:59:50) and a
// finish at 10000 give -86380000; adding a day makes it 20000, or 20 seconds. The casts to signed
// come first, since an unsigned difference could never be below zero.
std::int32_t Kulunut(const Kilpailija& k) {
  std::int32_t aika = static_cast<std::int32_t>(k.Finishtime) - static_cast<std::int32_t>(k.Starttime);
  if (aika < 0) aika += VUOROKAUSI;
  return aika;
}

// Needs both the flags clear and a total above 0: a record whose total is still 0 has no result
// even when no status has been set.
bool On_Tulos(const Kilpailija& k) { return (k.Flags & TILA_EI_LOPPUTULOSTA) == 0 && k.Totaltime > 0; }

bool Kelpaa_Koodin_Puolesta(const Kilpailija& k, int vain_koodilliset) {
  return !vain_koodilliset || Fis_Koodillinen(k);
}

// The statuses that go under CC_ranked; any other status makes the entry CC_notranked and keeps
// the CC_result block out of it.
bool Ranked(const char* tila) {
  return std::strcmp(tila, "QLF") == 0 || std::strcmp(tila, "LPD") == 0 || std::strcmp(tila, "RAL") == 0;
}

// Pursuit: the place by net time among the finished competitors of the list,
// and the earliest start of them all.
int Takaa_Ajon_Sija(const Kilpailija& oma, const std::int16_t* lista, int maara, int vain_koodilliset,
                    std::uint32_t* aikaisin) {
  const char tarkkuus = Tarkkuus_Kilpailijalle(oma);
  // Both sides are cut to the precision of this competitor's class before they are compared, so
  // that times which print alike also share a place.
  const std::int32_t netto = Katkaise_Tarkkuuteen(Kulunut(oma), tarkkuus);
  *aikaisin = oma.Starttime;
  int paremmat = 0;
  // The list ends at `maara` or at the first negative entry, whichever comes first. A null list,
  // as the sprint file passes, leaves place 1 and the competitor's own start.
  for (int i = 0; lista != nullptr && i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset) || !On_Lopputulos(lista[i])) continue;
    // Strictly better times are counted, so the competitor's own row in the list adds nothing and
    // ties share a place: two better times give place 3.
    if (Katkaise_Tarkkuuteen(Kulunut(*k), tarkkuus) < netto) ++paremmat;
    *aikaisin = std::min(*aikaisin, k->Starttime);
  }
  return paremmat + 1;
}

// Runs of blanks give no empty words, and words beyond `enintaan` are dropped. After the last word
// `p` is npos, which makes the next search fail and ends the loop.
std::vector<std::string> Sanat(const std::string& nimi, std::size_t enintaan) {
  std::vector<std::string> sanat;
  std::size_t p = 0;
  while (sanat.size() < enintaan) {
    p = nimi.find_first_not_of(' ', p);
    if (p == std::string::npos) break;
    const std::size_t loppu = nimi.find(' ', p);
    sanat.push_back(nimi.substr(p, loppu == std::string::npos ? std::string::npos : loppu - p));
    p = loppu;
  }
  return sanat;
}

std::string Yhdista(const std::vector<std::string>& sanat) {
  std::string t;
  for (const std::string& s : sanat) t += (t.empty() ? "" : " ") + s;
  return t;
}

// Looks at the letters a to z alone; an accented small letter in the 8-bit text does not count as
// one.
bool Pieni_Kirjain(const std::string& sana) {
  return std::any_of(sana.begin(), sana.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Tries three sources in turn: the athlete list line, then the capitals in the stored name, then
// the word order after Muotoile_Fis_Nimi. The list wins whenever it yields any text, so a stored
// name spelt differently is then ignored.
void Lisaa_Nimet(std::string& r, const Kilpailija& k, long kohta) {
  if (kohta > 0) {
    char suku[33] = {}, etu[33] = {};
    if (Lue_Listarivin_Nimet(kohta, suku, etu) > 0) {
      Lisaa_Elementti(r, "Lastname", suku);
      Lisaa_Elementti(r, "Firstname", etu);
      return;
    }
  }
  const std::string nimi = Teksti(k.Name, sizeof k.Name);
  std::vector<std::string> suvut, etunimet;
  // A word without a small letter belongs to the surname, the others to the first name, each group
  // in its old order: "HILL Anna Maria" gives Lastname "HILL" and Firstname "Anna Maria". A name
  // wholly in capitals becomes the surname alone, with no Firstname element.
  for (const std::string& s : Sanat(nimi, 20)) (Pieni_Kirjain(s) ? etunimet : suvut).push_back(s);
  if (!suvut.empty()) {
    Lisaa_Elementti(r, "Lastname", Yhdista(suvut));
    if (!etunimet.empty()) Lisaa_Elementti(r, "Firstname", Yhdista(etunimet));
    return;
  }
  // Reached when every word has a small letter, or the name is blank, so capitals cannot tell the
  // parts apart. The name is reshaped in a local copy with double room, which leaves the race
  // record untouched.
  char muoto[sizeof k.Name * 2 + 2] = {};
  std::snprintf(muoto, sizeof muoto, "%s", nimi.c_str());
  Muotoile_Fis_Nimi(muoto, 0);
  std::vector<std::string> sanat = Sanat(muoto, 9);
  // A single word cannot be divided, so the stored name goes out whole as the surname. Otherwise
  // the last word is the surname: "Anna Maria Hill" after the reshaping gives "Hill" and "Anna
  // Maria".
  if (sanat.size() < 2) {
    Lisaa_Elementti(r, "Lastname", nimi);
    return;
  }
  const std::string suku = sanat.back();
  sanat.pop_back();
  Lisaa_Elementti(r, "Lastname", suku);
  Lisaa_Elementti(r, "Firstname", Yhdista(sanat));
}

// A check box about the entry built so far: 1 look again (the card stored a
// change), 0 go on without it, -1 the file is given up.
int Kysy_Korjaus(const std::string& rivi, const char* otsikko, int karsina, int sivu, bool jatka_luopuu) {
  // Try Again opens the athlete card, and a card closed without a stored change counts as going
  // on. Continue goes on too, except with `jatka_luopuu`, as in the gender check, where it gives
  // the file up just as Cancel does.
  const int vastaus = MessageBox(omistaja, rivi.c_str(), otsikko, MB_CANCELTRYCONTINUE);
  if (vastaus == IDTRYAGAIN) return Avaa_Urheilijakortti(omistaja, karsina, sivu, 0) > 0 ? 1 : 0;
  if (vastaus == IDCONTINUE && !jatka_luopuu) return 0;
  return -1;
}

// The athlete part; false when the operator gave the file up.
bool Kirjoita_Fis_Urheilija(std::string& r, int karsina, int laji, long kohta, int tarkistus) {
  // The bib stands outside the athlete element, the other fields inside it. The record is used
  // without a null test, so the caller must have checked `karsina`, as Kirjoita_Fis_Tulosrivi
  // does.
  Lisaa_Kentta(r, KENTTA_BIB, karsina);
  r += std::string("<") + Tagi(KENTTA_KILPAILIJA) + ">";
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const std::string ibu = Teksti(k->Course, sizeof k->Course);
  // For races of time and penalties, a Course text of at least four characters is written under
  // the FIS code's tag in place of the FIS code itself.
  if (laji == FIS_AIKAA_JA_SAKKOJA && ibu.size() >= 4) Lisaa_Kentan_Elementti(r, Tagi(KENTTA_FISCODE), ibu);
  else Lisaa_Kentta(r, KENTTA_FISCODE, karsina);
  Lisaa_Nimet(r, *k, kohta);

  // The athlete card may change the record: it is read again after it.
  char sukupuoli = 0;
  for (;;) {
    k = Kilpailija_Paikassa(karsina);
    // A blank or control character means that no gender is stored; the race gender is used, so
    // such an athlete passes the check below without a question.
    const unsigned char oma = k->Gender <= ' ' ? static_cast<unsigned char>(kisan_sukupuoli) : k->Gender;
    sukupuoli = Fis_Sukupuolikirjain(oma);
    if (!tarkistus || sukupuoli == kisan_sukupuoli) break;
    const int v = Kysy_Korjaus(r, "Gender error. Fix it ?", karsina, -1, true);
    if (v < 0) return false;
    // Going on without a change still writes the differing letter after the loop. The nation and
    // birth year loops below differ: there, going on leaves the element out.
    if (v == 0) break;
  }
  Lisaa_Kentan_Elementti(r, Tagi(KENTTA_GENDER), std::string(1, sukupuoli));

  for (;;) {
    k = Kilpailija_Paikassa(karsina);
    // With checks on, a code shorter than three characters brings up the question, and a changed
    // card leads to a new look at the record. With checks off, whatever is stored is written.
    if (!tarkistus || Teksti(k->Nation, sizeof k->Nation).size() >= 3) {
      Lisaa_Kentta(r, KENTTA_NATION, karsina);
      break;
    }
    const int v = Kysy_Korjaus(r, "CountryCode error. Fix it ?", karsina, 0, false);
    if (v < 0) return false;
    if (v == 0) break;
  }
  for (;;) {
    k = Kilpailija_Paikassa(karsina);
    if (!tarkistus || k->Yearofbirth >= 1) {
      Lisaa_Kentta(r, KENTTA_YEAROFBIRTH, karsina);
      break;
    }
    const int v = Kysy_Korjaus(r, "Birthyear error. Fix it ?", karsina, 0, false);
    if (v < 0) return false;
    if (v == 0) break;
  }
  // A club name under four characters is left out without a question.
  if (Teksti(k->Clubname, sizeof k->Clubname).size() >= 4) Lisaa_Kentta(r, KENTTA_CLUBNAME, karsina);
  r += std::string("</") + Tagi(KENTTA_KILPAILIJA) + ">";
  return true;
}

// The relay team's part; false when the operator gave the file up.
bool Lisaa_Joukkue(std::string& r, int karsina) {
  // Takes no `tarkistus`, so a short nation code brings up the question for each relay team
  // whatever the file's setting. The name is cut to 32 characters before it is escaped, so the cut
  // cannot split an entity.
  Lisaa_Kentta(r, KENTTA_BIB, karsina);
  r += "<Team>";
  Lisaa_Kentta(r, KENTTA_FISCODE, karsina);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  Lisaa_Elementti(r, "Teamname", Teksti(k->Name, sizeof k->Name).substr(0, 32));
  for (;;) {
    k = Kilpailija_Paikassa(karsina);
    if (Teksti(k->Nation, sizeof k->Nation).size() >= 3) {
      Lisaa_Kentta(r, KENTTA_NATION, karsina);
      break;
    }
    const int v = Kysy_Korjaus(r, "CountryCode error. Fix it ?", karsina, 0, false);
    if (v < 0) return false;
    if (v == 0) break;
  }
  r += "</Team>";
  return true;
}

// `taso` is the last round in which the competitor has a record, as found by the sprint writer.
// Round 6 is divided by `ryhma`: 1 is the final, other values the small final. Rounds without a
// case of their own, such as 0, 1, 3 and 4, give "Qualification".
const char* Eran_Taso(int taso, int ryhma) {
  switch (taso) {
    case 2: return "Quarterfinal";
    case 5: return "Semifinal";
    case 6: return ryhma == 1 ? "Final" : "smallFinal";
    default: return "Qualification";
  }
}

// Writes the result block in the shape the race type needs. Kirjoita_Fis_Tulosrivi calls it just
// for a ranked entry that has a result; `aikaisin` matters in a pursuit, `taso` and `ryhma` in
// sprint heats.
void Lisaa_Tulos(std::string& r, int karsina, int laji, int taso, int ryhma, std::uint32_t aikaisin) {
  const Kilpailija& k = *Kilpailija_Paikassa(karsina);
  const char tarkkuus = Tarkkuus_Kilpailijalle(k);
  const char* aika = Tagi(KENTTA_TOTALTIME);
  r += "<CC_result>";
  switch (laji) {
    case FIS_TAKAA_AJO: {
      Lisaa_Elementti(r, aika, Aikana(Katkaise_Tarkkuuteen(Kulunut(k), tarkkuus), tarkkuus));
      Lisaa_Kentta(r, KENTTA_RACEPOINTS, karsina);
      r += "<Arrivalrank>" + std::to_string(k.Rank) + "</Arrivalrank>";
      // Arrival time runs from the first start of the field, not from the athlete's own. With the
      // first start at 36000000, an own start at 36030000 and a finish at 37830000, the net time
      // is 30:00 and the arrival time 30:30.
      std::int32_t saapui = static_cast<std::int32_t>(k.Finishtime) - static_cast<std::int32_t>(aikaisin);
      if (saapui < 0) saapui += VUOROKAUSI;
      Lisaa_Elementti(r, "Arrivaltime", Aikana(saapui, tarkkuus));
      break;
    }
    case FIS_AIKAA_JA_SAKKOJA: {
      Lisaa_Elementti(r, aika, Aikana(k.Totaltime, tarkkuus));
      // The skiing time is worked out from the clock times, while the total comes from the record
      // as stored.
      Lisaa_Elementti(r, "Skitime", Aikana(Kulunut(k), tarkkuus));
      char sakot[SAKKOERITTELY_ENINTAAN + 1] = {};
      // A breakdown that fails leaves an empty Penalties element, not half a text.
      if (Sakkoerittely(&k, sakot, MAALIMATKA, 0) < 0) sakot[0] = '\0';
      Lisaa_Elementti(r, "Penalties", sakot);
      break;
    }
    case FIS_VIESTI:
      Lisaa_Elementti(r, aika, Aikana(k.Totaltime, tarkkuus));
      break;
    // Heat entries carry the level reached and no time.
    case FIS_SPRINTTIERAT:
      Lisaa_Elementti(r, "Level", Eran_Taso(taso, ryhma));
      break;
    default:
      Lisaa_Elementti(r, aika, Aikana(k.Totaltime, tarkkuus));
      Lisaa_Kentta(r, KENTTA_RACEPOINTS, karsina);
      break;
  }
  r += "</CC_result>";
}

// Goes by the first letter of the class name, capitals alone: "M20" gives "M", "W20" gives "W". An
// empty name or a letter not listed gives "A".
const char* Tiedoston_Sukupuoli(const char* luokka) {
  switch (luokka[0]) {
    case 'B': case 'H': case 'M': case 'P': return "M";
    case 'F': case 'K': case 'N': case 'W': return "W";
    default: return "A";
  }
}

// The file header says "W" for women, while athletes carry 'F' after Fis_Sukupuolikirjain. Without
// this translation the gender check would stop at every woman.
void Aseta_Kisan_Sukupuoli(const char* tiedostossa) {
  kisan_sukupuoli = tiedostossa[0] == 'M' ? 'M' : tiedostossa[0] == 'W' ? 'F' : 'A';
}

// The text is shown just when checks are on, so callers can report a missing setting without
// testing the flag themselves.
void Varoita(int tarkistus, const char* teksti, const char* otsikko = "Warning") {
  if (tarkistus) MessageBox(omistaja, teksti, otsikko, MB_OK);
}

int Kisan_Vuosi() {
  if (sarjat[0].Racedate_Year != 0) return sarjat[0].Racedate_Year;
  const std::time_t nyt = std::time(nullptr);
  std::tm aika{};
  localtime_r(&nyt, &aika);
  return aika.tm_year + 1900;
}

void Kisan_Paiva(int* paiva, int* kuukausi, int* vuosi) {
  *vuosi = Kisan_Vuosi();
  *kuukausi = sarjat[0].Racedate_Month, *paiva = sarjat[0].Racedate_Day;
  // When any part of the stored date is missing, the day and the month are both taken from today,
  // never one of them alone. tm_mon counts from 0, hence the + 1.
  if (sarjat[0].Racedate_Year == 0 || *kuukausi == 0 || *paiva == 0) {
    const std::time_t nyt = std::time(nullptr);
    std::tm aika{};
    localtime_r(&nyt, &aika);
    *kuukausi = aika.tm_mon + 1, *paiva = aika.tm_mday;
  }
}

void Lisaa_Rivi(std::string& xml, const std::string& rivi) {
  xml += rivi;
  xml += RIVINVAIHTO;
}

// Puts the escaped value in place of the "%s" by a text search, so a percent sign in the value
// does no harm. The template must contain "%s": without it the replace would throw out_of_range.
std::string Muotoile(const char* muoto, const char* arvo) {
  return std::string(muoto).replace(std::string(muoto).find("%s"), 2, Html_Teksti(arvo));
}

// The document in 8-bit text, written as UTF-8 with its mark; false when the
// file was not all written.
class Asiakirja {
 public:
  explicit Asiakirja(const char* polku) : tiedosto_(polku) {}
  bool Luo() { return tiedosto_.Luo(); }
  std::string xml;
  // The three bytes in front are the UTF-8 byte order mark. The save is completed only after the
  // full byte count has been written; a short write returns false before that step.
  bool Valmis() {
    std::string utf8 = "\xEF\xBB\xBF";
    Lisaa_Utf8_Tekstina(utf8, xml.data(), xml.size());
    return tiedosto_.Kirjoita(utf8.data(), utf8.size()) == utf8.size() && tiedosto_.Valmis();
  }

 private:
  Turvatallennus tiedosto_;
};

// The file is created before any text is built, so a path that cannot be used is reported before
// the operator has answered questions about single athletes.
bool Aloita(Asiakirja& a, const char* polku) {
  if (polku != nullptr && polku[0] != '\0' && a.Luo()) return true;
  MessageBox(omistaja, polku != nullptr ? polku : "", "Tiedostoa ei ole", MB_OK);
  return false;
}

// Leaves Fisresults and CC_race open; Lopeta_Kisa closes them in the reverse order. The text ends
// without a line break, because the parts that follow begin with one.
void Aloita_Kisa(std::string& xml, const char* sukupuoli, int codex, int sarja, int tarkistus) {
  xml += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  xml += RIVINVAIHTO;
  xml += "<Fisresults>";
  Kirjoita_Fis_Kisaotsikko(xml, sukupuoli, codex, tarkistus);
  xml += RIVINVAIHTO;
  xml += "<CC_race>";
  xml += RIVINVAIHTO;
  Kirjoita_Fis_Kisatiedot(xml, sarja, tarkistus);
}

void Lopeta_Kisa(std::string& xml) {
  xml += RIVINVAIHTO;
  xml += "</CC_race>";
  xml += RIVINVAIHTO;
  xml += "</Fisresults>";
}

void Keskeyta(std::string& xml) {
  xml += RIVINVAIHTO;
  xml += KESKEYTETTY;
}

// Appends one entry; false when the operator gave the file up.
bool Lisaa_Merkinta(std::string& xml, int karsina, const std::int16_t* lista, int maara, const char* tila, int laji,
                    int sija, int taso, int ryhma, int vain_koodilliset, long kohta, int tarkistus) {
  // A negative length is the operator giving up and adds nothing to the document. A length of 0,
  // from a missing record, adds just the line break and counts as success.
  std::vector<char> rivi(FIS_TULOSRIVIN_KOKO, '\0');
  const int n = Kirjoita_Fis_Tulosrivi(karsina, lista, maara, rivi.data(), tila, laji, sija, taso, ryhma,
                                       vain_koodilliset, kohta, tarkistus);
  if (n < 0) return false;
  xml += RIVINVAIHTO;
  xml.append(rivi.data(), static_cast<std::size_t>(n));
  return true;
}

// Couples a status text with its flag bit. In the loops that use it, the order of the table is the
// order of the groups in the file.
struct Tilaluokka {
  const char* tila;
  std::uint32_t bitti;
};

}  // namespace

// Maps upper and lower case letters to 'M' or 'F': 'H' gives 'M' and 'd' gives 'F'. Letters in
// neither list come back as they are, so 'A' still equals an open race gender.
char Fis_Sukupuolikirjain(unsigned char sukupuoli) {
  switch (sukupuoli) {
    case 'B': case 'H': case 'M': case 'P': case 'b': case 'h': case 'm': case 'p': return 'M';
    case 'D': case 'F': case 'G': case 'L': case 'N': case 'T': case 'W':
    case 'd': case 'f': case 'g': case 'l': case 'n': case 't': case 'w': return 'F';
    default: return static_cast<char>(sukupuoli);
  }
}

// Both buffers need 33 bytes, 32 characters and the terminator, and are emptied first, so they
// hold valid text on every return. The result is the combined length, 0 for a line under 10
// characters and -1 when reading fails; Lisaa_Nimet uses the names when it is above 0.
int Lue_Listarivin_Nimet(long kohta, char* sukunimi, char* etunimi) {
  sukunimi[0] = etunimi[0] = '\0';
  char rivi[LISTARIVIN_KOKO + 1] = {};
  const int n = Lue_Listarivi(kohta, rivi);
  if (n < 0) return -1;
  if (n < 10) return 0;
  // A field that cannot be copied counts as empty. The terminator is set after the trailing blanks
  // have been measured, so the list's padding does not end up in the XML.
  int s = std::max(Kopioi_Listan_Kentta(sukunimi, rivi, urheilijalista.Surname, 32), 0);
  s = Pituus_Ilman_Loppuvalit(sukunimi, s);
  sukunimi[s] = '\0';
  int e = std::max(Kopioi_Listan_Kentta(etunimi, rivi, urheilijalista.Forename, 32), 0);
  e = Pituus_Ilman_Loppuvalit(etunimi, e);
  etunimi[e] = '\0';
  return s + e;
}

// Builds the entry in the order rank, athlete or team, result, and copies it into `puskuri`, which
// must hold FIS_TULOSRIVIN_KOKO bytes. Returns the length, 0 when there is no such record and -1
// when the operator gives up; the buffer is then an empty string.
int Kirjoita_Fis_Tulosrivi(int karsina, const std::int16_t* lista, int maara, char* puskuri, const char* tila,
                           int laji, int sija, int taso, int ryhma, int vain_koodilliset, long kohta, int tarkistus) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  const bool sijoittunut = Ranked(tila);
  const char* elementti = sijoittunut ? "CC_ranked" : "CC_notranked";
  std::string r = std::string("<") + elementti + " Status=\"" + tila + "\">";
  const bool tulos = On_Tulos(*k);
  std::uint32_t aikaisin = k->Starttime;
  if (tulos) {
    // In a pursuit the caller's place is replaced by the one worked out from net times, and the
    // earliest start is picked up on the same pass for the arrival time. An entry without a result
    // has no rank element.
    if (laji == FIS_TAKAA_AJO) sija = Takaa_Ajon_Sija(*k, lista, maara, vain_koodilliset, &aikaisin);
    Lisaa_Elementti(r, Tagi(KENTTA_RANK), std::to_string(sija));
  }
  const bool jatkuu =
      laji == FIS_VIESTI ? Lisaa_Joukkue(r, karsina) : Kirjoita_Fis_Urheilija(r, karsina, laji, kohta, tarkistus);
  if (!jatkuu) return -1;
  if (sijoittunut && tulos) Lisaa_Tulos(r, karsina, laji, taso, ryhma, aikaisin);
  r += std::string("</") + elementti + ">";
  // Leaves a byte for the terminator, and the returned length is that of the copied text.
  const std::size_t n = std::min<std::size_t>(r.size(), FIS_TULOSRIVIN_KOKO - 1);
  std::memcpy(puskuri, r.data(), n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}

void Kirjoita_Fis_Kisaotsikko(std::string& xml, const char* sukupuoli, int codex, int tarkistus) {
  // Begins with a line break and ends without one, because Aloita_Kisa calls this right after an
  // opening tag and adds the next break itself.
  xml += RIVINVAIHTO;
  Lisaa_Rivi(xml, "<XMLversion>3.0</XMLversion>");
  Lisaa_Rivi(xml, std::string("<Raceheader Sector=\"CC\" Gender=\"") + sukupuoli + "\">");
  const std::string kausi = Kilpailuasetus("RACEINFO", "SEASON");
  // A season from the settings wins. Without one the race year is written, with a notice, when
  // checks are on; with checks off the element is left out.
  if (!kausi.empty()) {
    Lisaa_Rivi(xml, Muotoile("<Season>%s</Season>", kausi.c_str()));
  } else if (tarkistus) {
    Lisaa_Rivi(xml, "<Season>" + std::to_string(Kisan_Vuosi()) + "</Season>");
    Varoita(tarkistus, "Season missing", "Sames as this year now");
  }
  Lisaa_Rivi(xml, "<Codex>" + std::to_string(codex) + "</Codex>");
  std::string maa = Kilpailuasetus("RACEINFO", "NATION");
  if (maa.empty()) maa = "FIN";
  Lisaa_Rivi(xml, Muotoile("<Nation>%s</Nation>", maa.c_str()));
  const std::string laji = Kilpailuasetus("RACEINFO", "DISCIPLINE");
  if (!laji.empty()) Lisaa_Rivi(xml, Muotoile("<Discipline>%s</Discipline>", laji.c_str()));
  else Varoita(tarkistus, "Discipline missing");
  const std::string luokka = Kilpailuasetus("RACEINFO", "Category");
  if (!luokka.empty()) Lisaa_Rivi(xml, Muotoile("<Category>%s</Category>", luokka.c_str()));
  else Varoita(tarkistus, "Category missing");
  std::string tyyppi = Kilpailuasetus("RACEINFO", "TYPE");
  if (tyyppi.empty()) tyyppi = "Official";
  // An unset type has become "Official" by now, so the test drops just a configured text of one or
  // two characters.
  if (tyyppi.size() > 2) Lisaa_Rivi(xml, Muotoile("<Type>%s</Type>", tyyppi.c_str()));
  int paiva = 0, kuukausi = 0, vuosi = 0;
  Kisan_Paiva(&paiva, &kuukausi, &vuosi);
  Lisaa_Rivi(xml, "<Racedate>");
  Lisaa_Rivi(xml, "<Day>" + std::to_string(paiva) + "</Day>");
  Lisaa_Rivi(xml, "<Month>" + std::to_string(kuukausi) + "</Month>");
  Lisaa_Rivi(xml, "<Year>" + std::to_string(vuosi) + "</Year>");
  Lisaa_Rivi(xml, "</Racedate>");
  const std::string paikka = Kilpailuasetus("RACEINFO", "PLACE");
  if (paikka.size() >= 3) Lisaa_Rivi(xml, Muotoile("<Place>%s</Place>", paikka.c_str()));
  else Varoita(tarkistus, "Place must be, now missing");
  Lisaa_Rivi(xml, Muotoile("<Eventname>%s</Eventname>", Teksti(sarjat[0].Classname, sizeof sarjat[0].Classname).c_str()));
  xml += "</Raceheader>";
}

// Returns how many of the four posts have a value in the settings; Kirjoita_Fis_Kisatiedot warns
// when it is below 4. A post is counted before its name is split, so one that yields no surname
// counts although no Jury element is written for it.
int Kirjoita_Tuomaristo_Xml(std::string& xml) {
  static const struct {
    const char* avain;
    const char* tehtava;
  } tuomarit[] = {{"CHIEF", "CHIEFCOMPETITION"},
                  {"TD", "TECHNICALDELEGATE"},
                  {"ASSTD", "TECHNICALDELEGATEASSISTANT"},
                  {"NATTD", "TECHNICALDELEGATEASSISTANTNATIONAL"}};
  int loytyi = 0;
  for (const auto& t : tuomarit) {
    char arvo[256] = {};
    if (Lue_Juryn_Arvo(t.avain, arvo) <= 2) continue;
    ++loytyi;
    Tuomari tuomari{};
    Jaa_Tuomari(arvo, &tuomari);
    if (tuomari.sukunimi[0] == '\0') continue;
    std::string rivi = std::string("<Jury Function=\"") + t.tehtava + "\">";
    Lisaa_Elementti(rivi, "Lastname", tuomari.sukunimi);
    Lisaa_Elementti(rivi, "Firstname", tuomari.etunimi);
    Lisaa_Elementti(rivi, "Nation", tuomari.maa);
    rivi += "</Jury>";
    Lisaa_Rivi(xml, rivi);
  }
  return loytyi;
}

int Kirjoita_Rata_Xml(std::string& xml, int sarja) {
  const int hd = Kilpailuasetus_Lukuna("COURSEINFO", "HD"), mc = Kilpailuasetus_Lukuna("COURSEINFO", "MC"),
            tc = Kilpailuasetus_Lukuna("COURSEINFO", "TC"), kierroksia = Kilpailuasetus_Lukuna("COURSEINFO", "LAPS");
  const std::string pituus = Kilpailuasetus("COURSEINFO", "LAPLEN");
  const std::string nimi = Kilpailuasetus("COURSEINFO", "Name");
  // The course block is written whole or not at all. Each number must be at least 2, so a course
  // of one lap also gives no block, and the 0 returned makes the caller warn.
  if (hd < 2 || mc < 2 || tc < 2 || kierroksia < 2 || pituus.empty() || nimi.size() < 2) return 0;
  const char* tekniikka = sarja >= 0 && Sarja_Kelpaa(sarja) ? sarjat[sarja].Technique : "";
  // Classic when the first or second character of the technique is 'P'. The second is read only if
  // the first is not the terminator, so an empty technique ends the test there and counts as free.
  const bool perinteinen = tekniikka[0] == 'P' || (tekniikka[0] != '\0' && tekniikka[1] == 'P');
  const std::size_t alku = xml.size();
  Lisaa_Rivi(xml, "<Course>");
  Lisaa_Rivi(xml, Muotoile("<Name>%s</Name>", nimi.c_str()));
  Lisaa_Rivi(xml, "<HD>" + std::to_string(hd) + "</HD>");
  Lisaa_Rivi(xml, "<MC>" + std::to_string(mc) + "</MC>");
  Lisaa_Rivi(xml, "<TC>" + std::to_string(tc) + "</TC>");
  // atoi stops at the first character that is not a digit, so a setting of "2500 m" is written as
  // 2500.
  Lisaa_Rivi(xml, "<Laplength>" + std::to_string(std::atoi(pituus.c_str())) + "</Laplength>");
  Lisaa_Rivi(xml, "<Lapnumber>" + std::to_string(kierroksia) + "</Lapnumber>");
  Lisaa_Rivi(xml, std::string("<Style>") + (perinteinen ? "classic" : "free") + "</Style>");
  Lisaa_Rivi(xml, "</Course>");
  return static_cast<int>(xml.size() - alku);
}

// `sarja` is used as an index without a check, so the caller must pass a valid class. Missing data
// is left out of the XML and reported by Varoita, which does not stop the file.
void Kirjoita_Fis_Kisatiedot(std::string& xml, int sarja, int tarkistus) {
  const Sarja& s = sarjat[sarja];
  Lisaa_Rivi(xml, "<CC_raceinfo>");
  if (urheilijalista.Fislist >= 1) Lisaa_Rivi(xml, "<Usedfislist>" + std::to_string(urheilijalista.Fislist) + "</Usedfislist>");
  else Varoita(tarkistus, "Used Fis point list must be defined");
  char luku[64];
  const float sovellettu = Fis_Sakko(s.Fis_Arvot[1]), laskettu = Fis_Sakko(s.Fis_Arvot[0]);
  // A penalty of 0 or below counts as not worked out, and its element is left out.
  if (sovellettu > 0) {
    std::snprintf(luku, sizeof luku, "%.2f", static_cast<double>(sovellettu));
    Lisaa_Rivi(xml, std::string("<Appliedpenalty>") + luku + "</Appliedpenalty>");
  }
  if (laskettu > 0) {
    std::snprintf(luku, sizeof luku, "%.2f", static_cast<double>(laskettu));
    Lisaa_Rivi(xml, std::string("<Calculatedpenalty>") + luku + "</Calculatedpenalty>");
  }
  Lisaa_Rivi(xml, "<Fvalue>" + std::to_string(static_cast<std::int16_t>(s.Fis_Kertoimet[1])) + "</Fvalue>");
  if (Kirjoita_Tuomaristo_Xml(xml) < 4) Varoita(tarkistus, "Some JuryData is missing");
  Lisaa_Rivi(xml, "<Runinfo>");
  if (Kirjoita_Rata_Xml(xml, sarja) == 0) Varoita(tarkistus, "CourseData block is missing");
  const std::int32_t alku = s.Firststart;
  // Splits milliseconds since midnight: 36900000 gives 10 hours and 615 minutes in all, less 600,
  // which prints as 10:15. Seconds are dropped.
  const int tunnit = alku / 3600000, minuutit = alku / 60000 - 60 * tunnit;
  std::snprintf(luku, sizeof luku, "<Starttime>%02d:%02d</Starttime>", tunnit, minuutit);
  Lisaa_Rivi(xml, luku);
  Lisaa_Rivi(xml, "</Runinfo>");
  Lisaa_Rivi(xml, "<Softwarename>Vantra</Softwarename>");
  char versio[64] = {};
  if (Anna_Versiotieto("ProductVersion", versio, sizeof versio) > 0)
    Lisaa_Rivi(xml, Muotoile("<Softwareversion>%s</Softwareversion>", versio));
  xml += "</CC_raceinfo>";
}

// `lista` must be in result order, as places come from comparing neighbours, and `kohdat`, when
// given, is indexed by `karsina`. Returns the length of the list when the file is finished, the
// list index reached when the operator gives up, and -1 when the file cannot be created or saved.
int Kirjoita_Fis_Tulokset_Xml(HWND ikkuna, int sarja, const std::int16_t* lista, int maara, const char* polku,
                              int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat) {
  omistaja = ikkuna;
  if (sarja < 0 || !Sarja_Kelpaa(sarja)) sarja = 0;
  Asiakirja a(polku);
  if (!Aloita(a, polku)) return -1;
  int pituus = 0;
  while (lista != nullptr && pituus < maara && lista[pituus] >= 0) ++pituus;
  const Kilpailija* ensimmainen = pituus > 0 ? Kilpailija_Paikassa(lista[0]) : nullptr;
  // The gender of the file comes from the class of the first listed competitor, while the codex,
  // the race type and the race information come from `sarja`.
  const int luokka = ensimmainen != nullptr && Sarja_Kelpaa(ensimmainen->ClassID) ? ensimmainen->ClassID : sarja;
  const char* sukupuoli = Tiedoston_Sukupuoli(sarjat[luokka].Class);
  Aseta_Kisan_Sukupuoli(sukupuoli);
  const int laji = Fis_Kilpailutyyppi(sarja);
  // Races of time and penalties are written without the warnings and without the questions about
  // gender, nation and birth year.
  const int tarkistus = laji != FIS_AIKAA_JA_SAKKOJA;
  std::string& xml = a.xml;
  Aloita_Kisa(xml, sukupuoli, sarjat[sarja].Codex, sarja, tarkistus);

  auto kohta = [&](int karsina) { return kohdat != nullptr ? kohdat[karsina] : 0L; };
  // A file given up still replaces the old one; one that cannot is told.
  auto keskeyta = [&](int i) {
    Keskeyta(xml);
    if (a.Valmis()) return i;
    MessageBox(omistaja, polku, "Tiedostoa ei ole", MB_OK);
    return -1;
  };
  xml += RIVINVAIHTO;
  xml += "<CC_classified>";
  int sija = 0, kirjoitettu = 0;
  std::int32_t edellinen = 0;
  for (int i = 0; i < pituus; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset) || !On_Tulos(*k)) continue;
    // Counts written entries, not list positions, so skipped competitors leave no gap. Totals 100,
    // 100 and 105 give the places 1, 1 and 3.
    ++kirjoitettu;
    // Equal results share a place; the next place skips them all.
    if (kirjoitettu == 1 || k->Totaltime != edellinen) sija = kirjoitettu;
    edellinen = k->Totaltime;
    if (!Lisaa_Merkinta(xml, lista[i], lista, pituus, "QLF", laji, sija, 0, 0, vain_koodilliset, kohta(lista[i]),
                        tarkistus))
      return keskeyta(i);
    xml += RIVINVAIHTO;
  }
  // These groups stay inside CC_classified and carry on the place counter, so their order in the
  // list decides their places. The rank element still appears only for a record with a result.
  for (const Tilaluokka t : {Tilaluokka{"LPD", TILA_LAP}, Tilaluokka{"RAL", TILA_RAL}}) {
    for (int i = 0; i < pituus; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (k == nullptr || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset) || (k->Flags & t.bitti) == 0) continue;
      ++sija;
      if (!Lisaa_Merkinta(xml, lista[i], lista, pituus, t.tila, laji, sija, 0, 0, vain_koodilliset, kohta(lista[i]),
                          tarkistus))
        return keskeyta(i);
    }
  }
  xml += RIVINVAIHTO;
  xml += "</CC_classified>";
  if (!ilman_sijoittumattomia) {
    xml += RIVINVAIHTO;
    xml += "<CC_notclassified>";
    const Tilaluokka muut[] = {{"CSP", TILA_CSP}, {"DSQ", TILA_DSQ}, {"DNF", TILA_DNF}, {"DNS", TILA_DNS},
                               {"NPS", TILA_NPS}};
    // One pass through the list for each status groups the entries by status and keeps the list
    // order inside a group. Their place is 0, since none of these statuses is ranked.
    for (const Tilaluokka& t : muut) {
      for (int i = 0; i < pituus; ++i) {
        const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
        if (k == nullptr || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset) || (k->Flags & t.bitti) == 0) continue;
        if (!Lisaa_Merkinta(xml, lista[i], lista, pituus, t.tila, laji, 0, 0, 0, vain_koodilliset, kohta(lista[i]),
                            tarkistus))
          return keskeyta(i);
      }
    }
    xml += RIVINVAIHTO;
    xml += "</CC_notclassified>";
  }
  Lopeta_Kisa(xml);
  if (!a.Valmis()) {
    MessageBox(omistaja, polku, "Tiedostoa ei ole", MB_OK);
    return -1;
  }
  return pituus;
}

// Works on the merged rounds of a sprint, one row for each competitor, `paikkoja` at most. Returns
// the number of entries written, also when the operator gives up, and -1 for an invalid class, no
// rows, or a file that cannot be created or saved.
int Kirjoita_Fis_Sprinttitulokset_Xml(HWND ikkuna, int finaali, const char* polku, int paikkoja,
                                      int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat,
                                      int codex) {
  omistaja = ikkuna;
  if (finaali < 1 || !Sarja_Kelpaa(finaali)) return -1;
  const int tilaa = std::max(paikkoja, 1);
  std::vector<Kokonaistulosrivi> rivit(static_cast<std::size_t>(tilaa) + 1);
  for (Kokonaistulosrivi& r : rivit) r.urheilija = -1;
  std::int16_t tasot[KOKONAISTULOSKIERROKSIA] = {};
  int n = Keraa_Erien_Tulokset(static_cast<std::int16_t>(finaali), tilaa, rivit.data(), tasot);
  // Keeps the count within the rows allotted before the sort and the loops rely on it.
  n = std::clamp(n, 0, tilaa);
  // Returns before the file is created, so an earlier result file stays as it was when there is
  // nothing to write.
  if (n < 1) return -1;
  const int ala = sarjat[finaali].Sporttype_Discipline;
  std::qsort(rivit.data(), static_cast<std::size_t>(n), sizeof(Kokonaistulosrivi),
             ala == ALALAJI_SPRINTTI || ala == ALALAJI_PARISPRINTTI ? Vertaa_Erakokonaistulos_Pari
                                                                    : Vertaa_Erakokonaistulos);
  Asiakirja a(polku);
  if (!Aloita(a, polku)) return -1;
  const char* sukupuoli = Tiedoston_Sukupuoli(sarjat[finaali].Class);
  Aseta_Kisan_Sukupuoli(sukupuoli);
  const int tarkistus = 1;
  std::string& xml = a.xml;
  Aloita_Kisa(xml, sukupuoli, codex, finaali, tarkistus);

  // Qualification record, heat level and list line of a row.
  auto karsinnasta = [&](const Kokonaistulosrivi& r) -> int { return r.kierros[1].karsina; };
  // The highest round with a record wins: records in rounds 1, 2 and 5 give 5, which Eran_Taso
  // writes as "Semifinal".
  auto taso = [&](const Kokonaistulosrivi& r) {
    int t = 0;
    for (int i = 1; i <= 6; ++i)
      if (r.kierros[i].karsina >= 0) t = i;
    return t;
  };
  // The first round whose record has a list line decides, so a competitor linked to the list in a
  // later heat alone is still found.
  auto kohta = [&](const Kokonaistulosrivi& r) {
    for (int i = 1; kohdat != nullptr && i <= 6; ++i) {
      const int k = r.kierros[i].karsina;
      if (k >= 0 && kohdat[k] > 0) return kohdat[k];
    }
    return 0L;
  };
  // Gives the record or null. A row without a qualification record is left out of the file
  // altogether.
  auto kelpaa = [&](const Kokonaistulosrivi& r) {
    const Kilpailija* k = karsinnasta(r) >= 0 ? Kilpailija_Paikassa(karsinnasta(r)) : nullptr;
    return k != nullptr && Kelpaa_Koodin_Puolesta(*k, vain_koodilliset) ? k : nullptr;
  };
  int kirjoitettu = 0;
  bool kesken = false;
  // Stopping is signalled through `kesken`, which the loops test before each row, so their calls
  // can ignore the returned value.
  auto kirjoita = [&](const Kokonaistulosrivi& r, const char* tila, int sija, int eran_taso) {
    if (!Lisaa_Merkinta(xml, karsinnasta(r), nullptr, 0, tila, FIS_SPRINTTIERAT, sija, eran_taso, r.finaali,
                        vain_koodilliset, kohta(r), tarkistus)) {
      kesken = true;
      return false;
    }
    ++kirjoitettu;
    return true;
  };

  xml += RIVINVAIHTO;
  xml += "<CC_classified>";
  constexpr std::uint32_t EI_SIJOITETTU = TILA_EI_LOPPUTULOSTA | TILA_LAP | TILA_RAL | TILA_DSQ | TILA_ULKOPUOLINEN;
  for (int i = 0; i < n && !kesken; ++i) {
    const Kilpailija* k = kelpaa(rivit[i]);
    // The place is the running number of the entry in the sorted order, so two entries never share
    // one here. The argument is evaluated before `kirjoita` raises the counter.
    if (k != nullptr && (k->Flags & EI_SIJOITETTU) == 0) kirjoita(rivit[i], "QLF", kirjoitettu + 1, taso(rivit[i]));
  }
  for (const Tilaluokka t : {Tilaluokka{"LPD", TILA_LAP}, Tilaluokka{"RAL", TILA_RAL}}) {
    for (int i = 0; i < n && !kesken; ++i) {
      const Kilpailija* k = kelpaa(rivit[i]);
      if (k != nullptr && (k->Flags & t.bitti) != 0) kirjoita(rivit[i], t.tila, 0, 0);
    }
  }
  // After giving up, no closing tags are written: the abort mark has to follow the last complete
  // entry directly.
  if (!kesken) {
    xml += RIVINVAIHTO;
    xml += "</CC_classified>";
  }
  if (!kesken && !ilman_sijoittumattomia) {
    xml += RIVINVAIHTO;
    xml += "<CC_notclassified>";
    const Tilaluokka muut[] = {{"CSP", TILA_CSP}, {"DNS", TILA_DNS}, {"NPS", TILA_NPS}, {"DNF", TILA_DNF},
                               {"DSQ", TILA_DSQ}};
    for (const Tilaluokka& t : muut) {
      for (int i = 0; i < n && !kesken; ++i) {
        const Kilpailija* k = kelpaa(rivit[i]);
        if (k != nullptr && (k->Flags & t.bitti) != 0) kirjoita(rivit[i], t.tila, 0, 0);
      }
    }
    if (!kesken) {
      xml += RIVINVAIHTO;
      xml += "</CC_notclassified>";
    }
  }
  if (kesken) Keskeyta(xml);
  else Lopeta_Kisa(xml);
  const bool tallessa = a.Valmis();
  // Done before the outcome of the save is tested, so the counters of the classes are zeroed on a
  // failed save too. The earlier returns do not come this far.
  for (int s = 1; s <= Sarjojen_Maara(); ++s) sarjat[s].WorkCount = 0;
  if (!tallessa) {
    MessageBox(omistaja, polku, "Tiedostoa ei ole", MB_OK);
    return -1;
  }
  return kirjoitettu;
}
