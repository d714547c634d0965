// Default class names made from the class code.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "classes/sarjataulukko.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"

namespace {

// A label, copied: the label reader keeps one buffer for every call.
std::string Otsikko(const char* avain, const char* oletus) { return Lue_Otsikko(avain, oletus); }

// The decimal number at the start of the text (blanks allowed before it); 0 when none.
int Luku_Alusta(const char* teksti) {
  int arvo = 0;
  bool numeroita = false;
  while (*teksti == ' ') ++teksti;
  while (*teksti >= '0' && *teksti <= '9' && arvo < 100000) {
    arvo = arvo * 10 + (*teksti++ - '0');
    numeroita = true;
  }
  return numeroita ? arvo : 0;
}

// Athletics events whose name does not come from the code; empty when the rule is the general one.
std::string Yleisurheilun_Nimi(const Sarja& s) {
  char teksti[64] = "";
  switch (s.Sporttype_Discipline) {
    case 15: return "Backyard Ultra";
    case 17:
      if (s.Distance > 0) std::snprintf(teksti, sizeof teksti, "%um %s", static_cast<unsigned>(s.Distance), "Aitajuoksu");
      return teksti;
    case 18: return "Kävely";
    case 19: return "Moniottelu";
    case 20:
      if (s.Distance > 0) std::snprintf(teksti, sizeof teksti, "%u m.", static_cast<unsigned>(s.Distance));
      return teksti;
    case 21: return "Kolmiloikka";
    case 22: return "Korkeus";
    case 23: return "Pituushyppy";
    case 24: return "Seiväs";
    case 25: return "Keihäs";
    case 26: return "Kuula";
    case 27: return "Kiekko";
    case 28: return "Moukari";
    case 29: return "Maratonjuoksu";
    default: return "";
  }
}

// The name built from the code by the sex letter and the age in it.
std::string Perusnimi(const char* koodi, int otsikot) {
  const int ensimmainen = std::toupper(static_cast<unsigned char>(koodi[0]));
  int ika = koodi[0] != '\0' ? Luku_Alusta(koodi + 1) : 0;
  if (ika < 1 && koodi[0] != '\0' && koodi[1] != '\0') {
    ika = Luku_Alusta(koodi + 2);
    if (ika < 1 && std::toupper(static_cast<unsigned char>(koodi[1])) == 'Y' &&
        std::toupper(static_cast<unsigned char>(koodi[2])) == 'L')
      ika = -1;  // open class
  }

  std::string sana;
  switch (ensimmainen) {
    case 'D': case 'F': case 'K': case 'L': case 'N': case 'T': case 'W':
      sana = otsikot ? Otsikko("Naiset", "Naiset") : koodi;
      break;
    case 'H': case 'M': case 'P':
      sana = otsikot ? Otsikko("Miehet", "Miehet") : koodi;
      break;
    default:
      break;
  }
  char teksti[160];
  if (!sana.empty()) {
    if (ika < 1) return sana;
    std::snprintf(teksti, sizeof teksti, "%s %2d %s", sana.c_str(), ika, Otsikko("Vuotta", "vuotta").c_str());
    return teksti;
  }
  if (ensimmainen == 'X' && std::toupper(static_cast<unsigned char>(koodi[1])) == 'X') return "Huoltosarja";
  if (ika >= 4 && ika <= 94) {
    std::snprintf(teksti, sizeof teksti, "%s %2d %s", Otsikko("IKA", "Ikäluokka").c_str(), ika,
                  Otsikko("Vuotta", "vuotta").c_str());
    return teksti;
  }
  return "Sarjan nimi puuttuu";
}

// The text into the 40-byte name field: blank-padded, a NUL after the last
// visible byte when it is shorter. Returns the length stored.
int Tallenna_Nimi(Sarja& s, const std::string& nimi) {
  const int pituus = nimi.size() < sizeof s.Classname ? static_cast<int>(nimi.size()) : static_cast<int>(sizeof s.Classname);
  std::memset(s.Classname, ' ', sizeof s.Classname);
  std::memcpy(s.Classname, nimi.data(), static_cast<std::size_t>(pituus));
  if (pituus < static_cast<int>(sizeof s.Classname)) {
    int loppu = pituus;
    while (loppu > 0 && s.Classname[loppu - 1] == ' ') --loppu;
    s.Classname[loppu] = '\0';
  }
  return pituus;
}

}  // namespace

int Muodosta_Sarjan_Nimi(int sarja, const char* koodi, int otsikot) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) return 0;
  Sarja& s = sarjat[sarja];

  if (s.Sporttype_Family == LAJI_YLEISURHEILU && s.Sporttype_Discipline >= 15 && s.Sporttype_Discipline <= 29) {
    const std::string laji = Yleisurheilun_Nimi(s);
    if (!laji.empty()) return Tallenna_Nimi(s, laji);
  }

  // The code as text: cut at the first NUL, without trailing blanks. A leg
  // class passes its relay's name instead of a code, so up to 40 bytes.
  char teksti[41] = "";
  if (koodi != nullptr) {
    int pituus = 0;
    while (pituus < 40 && koodi[pituus] != '\0') {
      teksti[pituus] = koodi[pituus];
      ++pituus;
    }
    while (pituus > 0 && teksti[pituus - 1] == ' ') --pituus;
    teksti[pituus] = '\0';
  }

  std::string nimi = Perusnimi(teksti, otsikot);
  char lisa[96];
  if (s.Legnumber > 0) {
    std::snprintf(lisa, sizeof lisa, ", %d. %s", s.Legnumber, Otsikko("osuus", "Osuus").c_str());
    nimi += lisa;
  } else if (s.Sporttype_Discipline == ALALAJI_PARISPRINTTI) {
    std::snprintf(lisa, sizeof lisa, ", %s", Otsikko("PARISPR", "Parisprintti").c_str());
    nimi += lisa;
  } else if (s.Sporttype_Discipline == ALALAJI_VIESTI) {
    nimi += ", Viesti";
  }

  if ((s.LiputA & SARJA_A_ERAMUOTOINEN) && s.Legnumber == 0) {
    lisa[0] = '\0';
    switch (Sarjan_Eran_Taso(s)) {
      case ERATASO_KARSINTA:
        if (s.Sporttype_Discipline != ALALAJI_MONIERAINEN)
          std::snprintf(lisa, sizeof lisa, " %s", Otsikko("Karsinta", "Karsinta").c_str());
        break;
      case ERATASO_ALKUERA:
        std::snprintf(lisa, sizeof lisa, " %d. %s", s.Heat, Otsikko("AERA", "Alkuerä").c_str());
        break;
      case ERATASO_VALIERA:
        std::snprintf(lisa, sizeof lisa, " %d. %s", s.Heat, Otsikko("VERA", "Välierä").c_str());
        break;
      case ERATASO_FINAALI:
        std::snprintf(lisa, sizeof lisa, " %c-%s", static_cast<char>(64 + s.Heat), Otsikko("FERA", "Finaali").c_str());
        break;
      case ERATASO_KOKONAISTULOS:
        std::snprintf(lisa, sizeof lisa, " %s", Otsikko("YERA", "Yhteistulos").c_str());
        break;
      default:
        break;
    }
    nimi += lisa;
  }
  return Tallenna_Nimi(s, nimi);
}
