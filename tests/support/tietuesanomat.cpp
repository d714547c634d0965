/*
 * Turns record messages into short one-line descriptions that tests can compare, using plain text
 * searches instead of an XML parser. Key values come from the part before "</search>", field
 * numbers from a walk over the elements of the container after it. The queue helpers hold
 * verkkojonon_lukko while they read or clear the shared queue.
 */
#include "tietuesanomat.h"

#include <mutex>

#include "network/lahetys.h"
#include "racedata/kilpailija.h"
#include "racedata/tietokentat.h"

namespace {

// The field number of a tag of the first field table, exact case; -1.
int Kentan_Numero(const std::string& tagi) {
  for (int n = 0; n < 128; ++n)
    if (tietokentat[n].tagin_pituus > 0 && tagi == tietokentat[n].tagi) return n;
  return -1;
}

std::string Tai_Viiva(const std::string& arvo) { return arvo == "?" ? "-" : arvo; }

}  // namespace

std::string Tietuesanoman_Arvo(const std::string& sanoma, const std::string& tagi) {
  const std::string alku = "<" + tagi + ">";
  const std::size_t a = sanoma.find(alku);
  if (a == std::string::npos) return "?";
  // In "<Bib>12</Bib>" a is 0, the start tag is 5 long and b is 7, so 2 characters are taken. An
  // empty element gives "", which differs from the "?" of a missing one.
  const std::size_t b = sanoma.find("</" + tagi + ">", a + alku.size());
  if (b == std::string::npos) return "?";
  return sanoma.substr(a + alku.size(), b - a - alku.size());
}

std::string Kuvaa_Tietuesanoma(const std::string& sanoma) {
  const bool kilpailija = sanoma.rfind("<u10>", 0) == 0;
  const bool sarja = sanoma.rfind("<s10>", 0) == 0;
  if (!kilpailija && !sarja) return sanoma;
  const std::size_t hakuloppu = sanoma.find("</search>");
  // Keys are looked up only here, so a changed field with the same tag is not mistaken for a key.
  // Without "</search>" each key shows as "-".
  const std::string haku = hakuloppu == std::string::npos ? std::string() : sanoma.substr(0, hakuloppu);
  std::string kuvaus = kilpailija ? "kilpailija " : "sarja ";
  kuvaus += Tai_Viiva(Tietuesanoman_Arvo(haku, "action"));
  if (kilpailija) {
    kuvaus += " " + Tai_Viiva(Tietuesanoman_Arvo(haku, "ClassID"));
    kuvaus += " " + Tai_Viiva(Tietuesanoman_Arvo(haku, "Bib"));
  } else {
    kuvaus += " " + Tai_Viiva(Tietuesanoman_Arvo(haku, "Class"));
  }
  kuvaus += ":";
  // An insert carries what the XML selection holds: only its keys are described.
  if (Tietuesanoman_Arvo(haku, "action") == "Insert") return kuvaus;
  const std::string sailio = kilpailija ? "<Competitor>" : "<Classinfo>";
  std::size_t p = sanoma.find(sailio);
  if (p == std::string::npos) return kuvaus;
  p += sailio.size();
  // Ends at the container's own end tag, and also at any text between elements.
  while (p < sanoma.size() && sanoma[p] == '<' && sanoma.compare(p, 2, "</") != 0) {
    const std::size_t kulma = sanoma.find('>', p);
    if (kulma == std::string::npos) break;
    const std::string tagi = sanoma.substr(p + 1, kulma - p - 1);
    const std::size_t loppu = sanoma.find("</" + tagi + ">", kulma);
    if (loppu == std::string::npos) break;
    kuvaus += " " + std::to_string(Kentan_Numero(tagi));
    // Steps over the end tag: its name plus '<', '/' and '>'. For "<Bib>12</Bib>" at 0, loppu is 7
    // and p becomes 13.
    p = loppu + tagi.size() + 3;
  }
  return kuvaus;
}

std::vector<std::string> Kuvaa_Tietuesanomat(const std::vector<std::string>& sanomat) {
  std::vector<std::string> kuvatut;
  for (const std::string& s : sanomat) kuvatut.push_back(Kuvaa_Tietuesanoma(s));
  return kuvatut;
}

std::string Sarjan_Tunnus(int sarja) {
  if (!Sarja_Kelpaa(sarja)) return "";
  // Built with the field's full size because a code that fills the field may have no terminator;
  // the next step cuts at the first zero byte, if there is one.
  std::string koodi(sarjat[sarja].Class, sizeof sarjat[sarja].Class);
  koodi = koodi.substr(0, koodi.find('\0'));
  while (!koodi.empty() && koodi.back() == ' ') koodi.pop_back();
  return koodi;
}

std::string Kuvattu_Muutos(int karsina, const std::string& kentat) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return "?";
  return "kilpailija Update " + Sarjan_Tunnus(k->ClassID) + " " + std::to_string(k->Bib) + ": " + kentat;
}

std::vector<std::string> Jonotetut_Tietuesanomat() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
}

void Tyhjenna_Verkkojono() {
  std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
  verkkoon_jonotetut.clear();
}
