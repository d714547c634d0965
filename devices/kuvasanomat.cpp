// Photo-finish and video stream messages: CedeVision records, OPTIc3 Optinet
// records and FinishLynx result lines.
#include "devices/kuvasanomat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lif_lukija.h"
#include "devices/tapahtumalajit.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/xml_jasennin.h"
#include "sports/ratasanomat.h"
#include "timing/ajan_kasittely.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"
#include "timing/uudet_aikarivit.h"

namespace {

constexpr int CEDEVISION_SOLMUJA = 10;
constexpr WORD KOMENTO_LAHTOSIGNAALI = 178;
constexpr std::int32_t EI_LAHTOA = 86400001;

bool Oma_Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA; }

// The element's name as written ends at a blank or at the '/' of a self-closing tag.
bool On_Nimi(const char* tagi, const char* nimi) {
  if (tagi == nullptr) return false;
  const std::size_t n = std::strlen(nimi);
  if (std::strncmp(tagi, nimi, n) != 0) return false;
  const unsigned char perassa = static_cast<unsigned char>(tagi[n]);
  return perassa <= 32 || perassa == '/';
}

// The value of an attribute in the tag's text; a name must follow a blank,
// so "Time" is not found inside "StartTime".
bool Attribuutti(const char* tagi, const char* nimi, std::string& arvo) {
  if (tagi == nullptr) return false;
  const std::size_t n = std::strlen(nimi);
  for (const char* p = std::strstr(tagi, nimi); p != nullptr; p = std::strstr(p + 1, nimi)) {
    if (p == tagi || static_cast<unsigned char>(p[-1]) > 32 || p[n] != '=') continue;
    const char lainaus = p[n + 1];
    if (lainaus != '"' && lainaus != '\'') continue;
    const char* alku = p + n + 2;
    const char* loppu = std::strchr(alku, lainaus);
    if (loppu == nullptr) return false;
    arvo.assign(alku, loppu);
    return true;
  }
  return false;
}

// A whole number in 0 .. 65535 (a bib), else -1.
int Numero_Tai_Ei(const char* teksti) {
  if (teksti == nullptr) return -1;
  while (*teksti == ' ') ++teksti;
  if (*teksti < '0' || *teksti > '9') return -1;
  char* loppu = nullptr;
  const long arvo = std::strtol(teksti, &loppu, 10);
  while (*loppu == ' ') ++loppu;
  return (*loppu == '\0' && arvo <= 65535) ? static_cast<int>(arvo) : -1;
}

// The parser cuts its text: a copy up to the first NUL, with room for one after it.
std::vector<char> Kopio(const char* teksti, int pituus) {
  const std::size_t n = strnlen(teksti, static_cast<std::size_t>(pituus));
  std::vector<char> kopio(teksti, teksti + n);
  kopio.push_back('\0');
  return kopio;
}

// A class's first start, read on the user-interface thread that owns the
// classes; 0 when the index names no class in use or the class has none.
std::int32_t Luokan_Ensimmainen_Lahto(int sarja, int portti, char kanava, std::int32_t aika) {
  return Luovuta_Kayttoliittymalle(
      [sarja]() -> int {
        if (sarja < 1 || sarja > Sarjojen_Maara()) return 0;
        const std::int32_t lahto = sarjat[sarja].Firststart;
        return lahto > 0 && lahto < EI_LAHTOA ? lahto : 0;
      },
      portti, "Kasittele_Optinet_Sanoma", kanava, aika, 0);
}

// The number of classes, read on the user-interface thread.
int Luokkien_Maara(int portti) {
  return Luovuta_Kayttoliittymalle([]() -> int { return Sarjojen_Maara(); }, portti, "Kasittele_Optinet_Sanoma", ' ',
                                   0, 0);
}

}  // namespace

int Kasittele_Cedevision_Sanoma(char* teksti, int pituus, int portti) {
  if (teksti == nullptr || pituus < 1) return -1;
  std::vector<char> kopio = Kopio(teksti, pituus);
  XmlSolmu solmut[CEDEVISION_SOLMUJA];
  const int solmuja = Pura_Xml(kopio.data(), static_cast<int>(kopio.size()) - 1, solmut, CEDEVISION_SOLMUJA);
  if (solmuja < 1) return -1;
  const bool oma = Oma_Portti(portti);
  const Laiteasetukset& a = oma ? static_cast<const Laiteasetukset&>(kellolaitteet[portti]) : oletuslaite;
  char kanava = oletuslaite.Vakioaikakanava;
  std::int32_t aika = 0;
  int numero = -1;
  bool juuri = false;
  for (int i = 0; i < solmuja; ++i) {
    const XmlSolmu& s = solmut[i];
    const char* arvo = s.arvo != nullptr ? s.arvo : "";
    if (s.taso == 0) {
      juuri = juuri || On_Nimi(s.tagi, "cedevision");
    } else if (s.taso == 1 && On_Nimi(s.tagi, "channel")) {
      if (arvo[0] != '\0') kanava = arvo[0];
    } else if (s.taso == 1 && On_Nimi(s.tagi, "time")) {
      aika = Lue_Aika_Tekstista(arvo, '@');
    } else if (s.taso == 1 && On_Nimi(s.tagi, "bib")) {
      numero = Numero_Tai_Ei(arvo);
    }
  }
  if (!juuri) return -1;
  if (oma) {
    Kellolaite& l = kellolaitteet[portti];
    if (l.LiputB & LAITE_B_TUNNISTEAIKAPC) aika = static_cast<std::int32_t>(l.sanomaaika.load());
    l.ViimeksiSaatuAika = aika;
  } else if (a.LiputB & LAITE_B_TUNNISTEAIKAPC) {
    aika = Lue_Kisakello('@');
  }
  aika += a.Offset;
  if (a.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) kanava = a.Vakioaikakanava;
  // No bib goes on as 65535.
  Vastaanota_Nro_Aika(aika, static_cast<std::uint16_t>(numero), static_cast<std::uint8_t>(kanava),
                      static_cast<std::int16_t>(oma ? portti : -1));
  return 0;
}

int Kasittele_Optinet_Sanoma(char* teksti, int pituus, int portti) {
  if (teksti == nullptr || pituus < 1) return -1;
  std::vector<char> kopio = Kopio(teksti, pituus);
  // Room for every element the record can hold (each takes at least "<a/>"):
  // a heat of many athletes is read whole instead of being refused.
  const int tilaa = static_cast<int>(std::min<std::size_t>(kopio.size() / 4 + 2, XML_EI_SOLMUA));
  std::vector<XmlSolmu> solmut(static_cast<std::size_t>(tilaa));
  const int solmuja = Pura_Xml(kopio.data(), static_cast<int>(kopio.size()) - 1, solmut.data(), tilaa);
  if (solmuja < 1) return -1;
  const bool oma = Oma_Portti(portti);
  int luokka = -1;
  std::string arvo;
  for (int i = 0; i < solmuja; ++i) {
    const XmlSolmu& s = solmut[i];
    if (s.taso == 0 && On_Nimi(s.tagi, "HeatStart")) {
      const std::int32_t aika = Attribuutti(s.tagi, "Time", arvo) ? Lue_Aika_Tekstista(arvo.c_str(), '@') : 0;
      if (aika <= 0 || !oma) continue;
      Kellolaite& l = kellolaitteet[portti];
      l.ViimeksiSaatuAika = aika;
      const char kanava = (l.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? l.Vakioaikakanava : l.Lahtoaikakanava;
      // Posted: the reader thread must not wait for the window.
      const HWND ikkuna = lahtoikkuna;
      if (IsWindow(ikkuna))
        PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_LAHTOSIGNAALI, static_cast<std::uint8_t>(kanava)),
                    static_cast<LPARAM>(aika + l.Offset));
      Halytyskanavan_Piippaus(kanava);
    } else if (s.taso == 0 && On_Nimi(s.tagi, "HeatResult")) {
      // Only an index of a class counts; anything else leaves the heat without a class.
      luokka = -1;
      if (Attribuutti(s.tagi, "SessionId", arvo)) {
        const int n = Numero_Tai_Ei(arvo.c_str());
        if (n >= 1 && n <= Luokkien_Maara(oma ? portti : -1)) luokka = n;
      }
    } else if ((s.taso == 1 && On_Nimi(s.tagi, "Result")) || (s.taso == 2 && On_Nimi(s.tagi, "Competitor")) ||
               (s.taso == 0 && On_Nimi(s.tagi, "CompetitorEvaluated"))) {
      const int numero = Attribuutti(s.tagi, "Bib", arvo) ? Numero_Tai_Ei(arvo.c_str()) : -1;
      std::int32_t maali = Attribuutti(s.tagi, "Finishtime", arvo) ? Lue_Aika_Tekstista(arvo.c_str(), '@') : 0;
      const std::int32_t aika = Attribuutti(s.tagi, "Time", arvo) ? Lue_Aika_Tekstista(arvo.c_str(), '@') : 0;
      if (numero < 0 || (maali <= 0 && aika <= 0)) continue;
      char kanava = oletuslaite.Vakioaikakanava;
      const bool maali_annettu = maali > 0;
      if (!maali_annettu) maali = aika;
      if (oma) {
        Kellolaite& l = kellolaitteet[portti];
        if (l.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) kanava = l.Vakioaikakanava;
        // A heat's time runs from its class's first start.
        if (!maali_annettu && luokka > 0) maali = Luokan_Ensimmainen_Lahto(luokka, portti, kanava, aika) + aika;
        l.ViimeksiSaatuAika = maali;
        if (l.LiputB & LAITE_B_TUNNISTEAIKAPC) maali = static_cast<std::int32_t>(l.sanomaaika.load());
        maali += l.Offset;
      }
      Vastaanota_Nro_Aika(maali, static_cast<std::uint16_t>(numero), static_cast<std::uint8_t>(kanava),
                          static_cast<std::int16_t>(oma ? portti : -1));
    }
  }
  return 0;
}

namespace {

// The class the camera's RFL line chose; touched only on the user-interface thread.
int lynx_luokka = 0;

// The 0-based field of a column letter, or -1 when the column is unset.
int Sarakkeen_Kohta(char kirjain) {
  if (kirjain >= 'A' && kirjain <= 'Z') return kirjain - 'A';
  if (kirjain >= 'a' && kirjain <= 'z') return kirjain - 'a';
  return -1;
}

bool Tilakirjain(char c) {
  switch (c) {
    case 'C': case 'c': case 'D': case 'd': case 'L': case 'l': case 'R': case 'r': return true;
    default: return false;
  }
}

struct Lynx_Tulos {
  int numero = -1;
  int rata = -1;
  std::string tila;
  std::int32_t aika = 0;
  std::int32_t lahto = 0;
  std::string koodi;
};

// On the user-interface thread: the competitor of the line, its status set
// when the line gives one. The slot whose time is to be recorded, else -1.
int Kohdista_Lynx_Tulos(const Lynx_Tulos& t, int portti, char kanava) {
  const int luokka = lynx_luokka;
  int karsina = -1;
  for (int i = 0; t.numero > 0 && karsina < 0 && i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && Rajaamaton_Luokka(*k) && k->Bib == t.numero && (luokka == 0 || k->ClassID == luokka))
      karsina = i;
  }
  for (int i = 0; karsina < 0 && t.rata > 0 && luokka > 0 && i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k != nullptr && k->ClassID == luokka && k->Lane == t.rata) karsina = i;
  }
  if (karsina < 0) {
    const int laji = t.numero >= 0 && t.rata >= 0 ? TLAJI_EI_URHEILIJAA
                     : t.numero >= 0             ? TLAJI_EI_RATANUMEROA
                     : t.rata >= 0               ? TLAJI_EI_NUMEROA
                                                 : TLAJI_EI_HAKUKENTTAA;
    Ilmoita_Tapahtumalaji(laji, -1, portti, t.koodi.c_str(), kanava, t.aika, 0);
    return -1;
  }
  if (!t.tila.empty() && Tilakirjain(t.tila[0])) {
    Tila_Koodista(Kilpailija_Paikassa(karsina), t.tila.c_str());
    Merkitse_Kilpailija_Muutetuksi(karsina);
    if (yhteys_auki) Kilpailijan_Kentta_Muuttui(karsina, 109);
    return -1;
  }
  // The camera's start is the competitor's start when it runs the clock.
  if (t.lahto >= 1 && Maalikamera_Juokseva) Aseta_Lahtoaika(karsina, t.lahto, 1, 1, 1);
  return t.aika >= 1 ? karsina : -1;
}

// On the user-interface thread: the camera's time for its competitor, at once
// on a port that records so, else as a time-list row for the operator.
int Kirjaa_Lynx_Aika(const Lynx_Tulos& t, int karsina, char kanava, int portti) {
  // The competitor may have gone between the search and this.
  if (Kilpailija_Paikassa(karsina) == nullptr) return -1;
  if (!On_Automaattikirjaus(portti))
    return Lisaa_Laiteaika_Riviin(karsina, t.aika, kanava, 0, t.koodi.c_str(), static_cast<int>(t.koodi.size()),
                                  t.aika);
  const int laji = Kasittele_Aika(karsina, kanava, t.aika, portti);
  Ilmoita_Tapahtumalaji(laji, karsina, portti, t.koodi.c_str(), kanava, t.aika, 0);
  const HWND ikkuna = juoksuikkuna;
  if (IsWindow(ikkuna)) PostMessage(ikkuna, WM_COMMAND, KOMENTO_JUOKSUTULOKSET, 0);
  return laji;
}

}  // namespace

int Kasittele_Lynx_Rivi(int pituus, int portti) {
  if (!Oma_Portti(portti)) return 0;
  Kellolaite& l = kellolaitteet[portti];
  if (l.puskuri == nullptr || pituus < 1) return 0;
  const int n = std::min(pituus, static_cast<int>(l.kapasiteetti) - 1);
  // The buffer's line may not end in a NUL; the copy does.
  std::string puskuri(l.puskuri, strnlen(l.puskuri, static_cast<std::size_t>(n)));
  // The framer stored every comma as ';'. One inside quotes was the field's
  // own (a time's decimal comma): it is a comma again, so the field keeps it.
  bool lainattu = false;
  for (char& c : puskuri) {
    if (c == '"') lainattu = !lainattu;
    else if (lainattu && c == ';') c = ',';
  }
  std::vector<char> rivi(puskuri.size() + 1);
  // Colons stay (times); the framer's ';' and any ',' or tab part the fields.
  Seuraava_Lif_Rivi(puskuri.c_str(), rivi.data(), static_cast<int>(rivi.size()), true, false);
  if (std::strncmp(rivi.data(), "RFL", 3) == 0) {
    if (!Maalikamera_Sarja) return 0;
    // A number beyond any class is none, not what is left of it in an int.
    const long luku = std::strtol(rivi.data() + 3, nullptr, 10);
    const int luokka = luku >= 1 && luku <= 65535 ? static_cast<int>(luku) : 0;
    Luovuta_Kayttoliittymalle(
        [luokka] {
          lynx_luokka = luokka >= 1 && luokka <= Sarjojen_Maara() ? luokka : 0;
          return 0;
        },
        portti, "Kasittele_Lynx_Rivi", ' ', 0, 0);
    return 0;
  }
  const auto kentta = [&rivi](char sarake, std::string& arvo) {
    const int kohta = Sarakkeen_Kohta(sarake);
    return kohta >= 0 && Lif_Kentta(rivi.data(), kohta, arvo);
  };
  Lynx_Tulos t;
  std::string teksti, aikateksti;
  bool loytyi = false;
  if (kentta(Maalikamera_NRO, teksti)) {
    loytyi = true;
    t.numero = Numero_Tai_Ei(teksti.c_str());
  }
  if (kentta(Maalikamera_RATA, teksti)) {
    loytyi = true;
    t.rata = Numero_Tai_Ei(teksti.c_str());
  }
  loytyi = kentta(Maalikamera_SIJA, t.tila) || loytyi;
  if (kentta(Maalikamera_START, teksti)) {
    loytyi = true;
    t.lahto = teksti.empty() ? 0 : Lue_Aika_Tekstista(teksti.c_str(), '@');
  }
  loytyi = kentta(Maalikamera_AIKA, aikateksti) || loytyi;
  if (!loytyi) return 0;
  t.koodi = "Bib " + std::to_string(t.numero);
  if (!aikateksti.empty() && Tilakirjain(aikateksti[0])) {
    // DNF and the like in the time column: a status, no time.
    if (t.tila.empty() || !Tilakirjain(t.tila[0])) t.tila = aikateksti;
    t.tila[0] = aikateksti[0];
  } else {
    // An empty time column gives no time.
    t.aika = aikateksti.empty() ? 0 : Lue_Aika_Tekstista(aikateksti.c_str(), '@');
  }
  // The camera times the heat from its start. Added before the channel lists,
  // so a forwarded event carries the time of day recorded here.
  if (t.aika >= 1 && Maalikamera_Ajanotto) t.aika += eran_lahtoaika.load();
  const char kanava = l.Vakioaikakanava;
  // Before the competitor is looked for: another PC may know the bib, and
  // an ignored channel changes nothing here, not even a status.
  if (!Kanavalistat(t.aika, t.koodi.c_str(), std::max(t.numero, 0), kanava, portti)) return 0;
  const int karsina = Luovuta_Kayttoliittymalle([t, portti, kanava] { return Kohdista_Lynx_Tulos(t, portti, kanava); },
                                                portti, "Kasittele_Lynx_Rivi", kanava, t.aika, -1);
  if (karsina < 0) return 0;
  if (!Portin_Aikaikkunassa(t.aika, static_cast<std::int16_t>(portti)))
    Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
  Luovuta_Kayttoliittymalle([t, karsina, kanava, portti] { return Kirjaa_Lynx_Aika(t, karsina, kanava, portti); },
                            portti, "Kasittele_Lynx_Rivi", kanava, t.aika, 0);
  return 0;
}

int Kehysta_Optinet_Virta(int portti, const char* tavut, int n, int taytto) {
  if (!Oma_Portti(portti) || tavut == nullptr || n < 0) return 0;
  Kellolaite& l = kellolaitteet[portti];
  if (l.puskuri == nullptr || l.kapasiteetti < 2) return 0;
  const int raja = static_cast<int>(l.kapasiteetti) - 1;  // room for the NUL
  int t = (taytto < 0 || taytto > raja) ? 0 : taytto;
  char* b = l.puskuri;
  static constexpr char LOPPU[] = "</HeatResult>";
  constexpr int LOPUN_PITUUS = sizeof LOPPU - 1;
  for (int i = 0; i < n; ++i) {
    const char c = tavut[i];
    if (t == 0) l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    if (t >= raja) {
      Kirjoita_Lokiin("Optinet", "puskuriylivuoto");
      t = 0;
      l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    }
    b[t++] = c;
    if (c != '>') continue;
    bool loppui = t >= LOPUN_PITUUS && std::memcmp(b + t - LOPUN_PITUUS, LOPPU, LOPUN_PITUUS) == 0;
    if (!loppui && t >= 2 && b[t - 2] == '/') {
      // A self-closing element ends the record only as its first element.
      int aloituksia = 0;
      for (int j = 0; j < t; ++j)
        if (b[j] == '<' && j + 1 < t && b[j + 1] != '?') ++aloituksia;
      loppui = aloituksia == 1;
    }
    if (!loppui) continue;
    b[t] = '\0';
    ++l.sanomia;
    l.puskuroitu = static_cast<std::uint32_t>(t);
    if (l.LiputC & LAITE_C_KELLOLOKI)
      Kirjaa_Sanoma_Ajalla_Kellolokiin(portti, t, static_cast<std::int32_t>(l.sanomaaika.load()));
    Kasittele_Optinet_Sanoma(b, t, portti);
    t = 0;
  }
  return t;
}
