#include "devices/lif_lukija.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "devices/maalikamera_ikkuna.h"
#include "devices/vastaanotto.h"
#include "racedata/aikaviestit.h"
#include "racedata/yhteiset.h"
#include "racedata/leikepoyta.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/merkisto.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "timing/ikkunarutiinit.h"
#include "timing/lahto_maali.h"

int lif_sarja = 0;
std::int32_t maalikameran_lahto = 0;

namespace {

constexpr int LIF_RIVI = 1024;
constexpr int LYHIN_RIVI = 10;

// Column letter to field number; -1 when the column is not used.
int Lif_Sarake(char kirjain) { return kirjain >= 'A' && kirjain <= 'Z' ? kirjain - 'A' : -1; }

bool Kentta_Sarakkeesta(const char* rivi, char kirjain, std::string& kentta) {
  const int n = Lif_Sarake(kirjain);
  return n >= 0 && Lif_Kentta(rivi, n, kentta) && !kentta.empty();
}

int Luku_Alusta(const std::string& kentta) { return std::atoi(kentta.c_str()); }

// The class index at the start of a text; 0 outside 1 .. the number of classes.
int Lif_Sarjanumero(const char* teksti) {
  const int sarja = std::atoi(teksti);
  return sarja >= 1 && Sarja_Kaytossa(sarja) ? sarja : 0;
}

// The heat line: the class (when the file's class is used), its wind and
// the heat start, the last non-empty field.
std::int32_t Kasittele_Erarivi(const char* rivi) {
  if (Maalikamera_Sarja) lif_sarja = Lif_Sarjanumero(rivi);
  Lif_Tuuli(lif_sarja, rivi);
  return Lif_Eran_Lahto(rivi);
}

void Lisaa_Listaan(HWND ikkuna, int lista, const char* teksti, int data) {
  if (ikkuna == nullptr || !IsWindow(ikkuna)) return;
  const LRESULT i = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i >= 0) SendDlgItemMessage(ikkuna, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data));
}

void Kirjaa_Virhe(const char* teksti, const std::string& polku) {
  const std::string rivi = std::string(teksti) + " " + polku;
  Kirjoita_Lokiin("LIF", rivi.c_str());
}

// A LIF file as it was when read: the camera may later write a new heat
// under the same name, which is then another file to read.
struct Lif_Tunniste {
  std::uintmax_t koko = 0;
  long long aika = 0;
  bool operator==(const Lif_Tunniste&) const = default;
};

bool Lue_Lif_Tunniste(const std::string& polku, Lif_Tunniste& tunniste) {
  std::error_code virhe;
  tunniste.koko = std::filesystem::file_size(polku, virhe);
  if (virhe) return false;
  const auto aika = std::filesystem::last_write_time(polku, virhe);
  if (virhe) return false;
  tunniste.aika = static_cast<long long>(aika.time_since_epoch().count());
  return true;
}

// A start of "no time" is none: taken as a start it would be recorded as
// one and put every finish a day late.
std::int32_t Oma_Lahto(const Kilpailija* kilpailija) {
  return kilpailija->Starttime == static_cast<std::uint32_t>(EI_AIKAA) ? 0
                                                                         : static_cast<std::int32_t>(kilpailija->Starttime);
}

// The last write time of the LIF file read last, in seconds of universal
// time; 0 none. Set by the watcher, shown on the UI thread.
std::atomic<long long> viimeisin_lif{0};

// Files whose lines wait for the UI thread: not read again meanwhile, and
// free again once the last of their queued work has run or been dropped.
std::mutex kesken_lukko;
std::set<std::string> kesken;

struct Keskenerainen {
  std::string polku;
  Lif_Tunniste tunniste;  // of the bytes read, for the read mark
  ~Keskenerainen() {
    std::lock_guard<std::mutex> lukko(kesken_lukko);
    kesken.erase(polku);
  }
};

bool On_Kesken(const std::string& polku) {
  std::lock_guard<std::mutex> lukko(kesken_lukko);
  return kesken.count(polku) != 0;
}

// Files read without a mark: the watcher passes over them for the rest of
// the run (it would read one again at once, over and over), while the
// operator can read them again and so can the next run.
std::atomic<bool> ilman_merkkia{false};
std::set<std::pair<std::string, std::string>> luettu_ilman_merkkia;  // path, size and time

std::string Tunnisteena(const Lif_Tunniste& tunniste) {
  return std::to_string(tunniste.koko) + " " + std::to_string(tunniste.aika);
}

bool Luettu_Ilman_Merkkia(const std::string& polku) {
  Lif_Tunniste nyt;
  if (!Lue_Lif_Tunniste(polku, nyt)) return false;
  std::lock_guard<std::mutex> lukko(kesken_lukko);
  return luettu_ilman_merkkia.count({polku, Tunnisteena(nyt)}) != 0;
}

std::shared_ptr<Keskenerainen> Aloita_Kasittely(const std::string& polku) {
  std::lock_guard<std::mutex> lukko(kesken_lukko);
  if (!kesken.insert(polku).second) return nullptr;
  auto kasittely = std::make_shared<Keskenerainen>();
  kasittely->polku = polku;
  return kasittely;
}

// Every line goes to the UI thread in the text's order; the heat line sets
// the heat start there for the lines after it. With `kameralle` the lines
// go to the camera window open when they are applied (read there, not on a
// worker's thread). `kaikki` false when a line could not be handed over;
// the lines before it were.
int Lif_Rivit_Kayttoliittymalle(HWND ikkuna, bool kameralle, int lista, const char* teksti,
                                const std::shared_ptr<Keskenerainen>& kasittely, bool& kaikki) {
  auto era = std::make_shared<std::int32_t>(0);
  int riveja = 0;
  bool erarivi = true;
  kaikki = true;
  char rivi[LIF_RIVI];
  for (const char* p = Seuraava_Lif_Rivi(teksti, rivi, sizeof rivi, true, false); p != nullptr;
       p = Seuraava_Lif_Rivi(p, rivi, sizeof rivi, true, false)) {
    if (std::strlen(rivi) < LYHIN_RIVI) continue;
    const bool tama_era = erarivi;
    erarivi = false;
    const bool jatettu = Jata_Kayttoliittymalle([ikkuna, kameralle, lista, era, tama_era, kasittely,
                                                 r = std::string(rivi)] {
      const HWND kohde = kameralle ? maalikamera_ikkuna : ikkuna;
      if (tama_era) {
        *era = Kasittele_Erarivi(r.c_str());
        if (Maalikamera_Sarja && lif_sarja > 0 && kohde != nullptr && IsWindow(kohde))
          Valitse_Sarja_Listasta(GetDlgItem(kohde, MAALIKAMERA_SARJA), lif_sarja);
        Lisaa_Listaan(kohde, lista, r.c_str(), LIF_ERARIVI);
        return 0;
      }
      const int k = Kirjaa_Lif_Rivi(kohde, MAALIKAMERA_LOYDETYT, r.c_str(), *era);
      Lisaa_Listaan(kohde, lista, r.c_str(), k);
      return 0;
    });
    if (!jatettu) {
      kaikki = false;
      return riveja;
    }
    ++riveja;
  }
  return riveja;
}

}  // namespace

const char* Seuraava_Lif_Rivi(const char* kohta, char* rivi, int koko, bool kaksoispisteet, bool pilkut) {
  if (koko < 1) return nullptr;
  rivi[0] = 0;
  if (kohta == nullptr) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(kohta);
  while (*p && *p <= ' ') ++p;
  if (*p == 0) return nullptr;
  int n = 0;
  bool lainaus = false;
  for (; *p && *p != '\r' && *p != '\n'; ++p) {
    unsigned char c = *p;
    if (c == '"') {
      lainaus = !lainaus;
      continue;
    }
    if (c == 253) continue;
    if (!lainaus) {
      if (c == '\t' || c == ';' || (c == ',' && !pilkut) || (c == ':' && !kaksoispisteet)) c = ';';
    } else if (c == '\t' || c == ';') {
      c = ' ';  // a separator inside quotes must not start a field
    }
    if (n < koko - 1) rivi[n++] = static_cast<char>(c);
  }
  rivi[n] = 0;
  if (*p == '\r') ++p;
  if (*p == '\n') ++p;
  return reinterpret_cast<const char*>(p);
}

bool Lif_Kentta(const char* rivi, int n, std::string& kentta) {
  kentta.clear();
  const char* p = rivi;
  for (int i = 0; i < n; ++i) {
    p = std::strchr(p, ';');
    if (p == nullptr) return false;
    ++p;
  }
  const char* loppu = std::strchr(p, ';');
  kentta.assign(p, loppu ? static_cast<std::size_t>(loppu - p) : std::strlen(p));
  while (!kentta.empty() && kentta.back() == ' ') kentta.pop_back();
  const std::size_t alku = kentta.find_first_not_of(' ');
  kentta.erase(0, alku == std::string::npos ? kentta.size() : alku);
  return true;
}

std::int32_t Lif_Eran_Lahto(const char* rivi) {
  std::string kentta, viimeinen;
  for (int n = 0; Lif_Kentta(rivi, n, kentta); ++n)
    if (!kentta.empty()) viimeinen = kentta;
  return Lif_Aika(viimeinen);
}

std::int32_t Lif_Aika(const std::string& kentta) {
  const std::size_t erotin = kentta.find_last_of(".,/:");
  // After a last ':' (or without any separator) the last group is seconds.
  const char tarkkuus = erotin == std::string::npos || kentta[erotin] == ':' ? '=' : '@';
  return Lue_Aika_Tekstista(kentta.c_str(), tarkkuus);
}

int Kirjaa_Lif_Rivi(HWND ikkuna, int lista, const char* rivi, std::int32_t lahto) {
  if (std::strncmp(rivi, "RFL", 3) == 0) {
    if (Maalikamera_Sarja) lif_sarja = Lif_Sarjanumero(rivi + 3);
    return LIF_RFL;
  }
  std::string kentta;
  int k = -1;
  const bool radoittain = Lif_Sarake(Maalikamera_RATA) >= 0 &&
                          (KOHDISTUS == KOHDISTUS_RADOITTAIN || Lif_Sarake(Maalikamera_NRO) < 0);
  if (!radoittain) {
    if (!Kentta_Sarakkeesta(rivi, Maalikamera_NRO, kentta)) return -2;
    const int numero = Luku_Alusta(kentta);
    if (numero < 1) return -3;
    for (int i = Etsi_Kilpailija_Numerolla(numero, 0); i >= 0; i = Etsi_Kilpailija_Numerolla(numero, i + 1)) {
      if (lif_sarja < 1 || kilpailijat[i]->ClassID == lif_sarja) {
        k = i;
        break;
      }
    }
  } else {
    if (!Kentta_Sarakkeesta(rivi, Maalikamera_RATA, kentta)) return -4;
    if (lif_sarja < 1 || !Sarja_Kaytossa(lif_sarja)) return -5;
    const int rata = Luku_Alusta(kentta);
    for (int i = 0; i < Kilpailijoita_Varattu() && k < 0; ++i) {
      const Kilpailija* kilpailija = Kilpailija_Paikassa(i);
      if (kilpailija == nullptr || kilpailija->ClassID < 1 || kilpailija->Lane != rata) continue;
      if (kilpailija->ClassID == lif_sarja || Kuuluu_Virtuaalisarjaan(lif_sarja, i)) k = i;
    }
  }
  if (k < 0) return -1;
  Kilpailija* kilpailija = kilpailijat[k];

  char naytto[300] = "";
  const bool nakyy = ikkuna != nullptr && IsWindow(ikkuna);
  if (nakyy) Kilpailijan_Lyhyt_Rivi(k, naytto);

  if (Kentta_Sarakkeesta(rivi, Maalikamera_SIJA, kentta) && std::strchr("CDLR", kentta[0]) != nullptr) {
    Tila_Koodista(kilpailija, kentta.c_str());
    Merkitse_Kilpailija_Muutetuksi(k);
    Kilpailijan_Kentta_Muuttui(k, KENTTA_FLAGS);
  }

  std::int32_t alku = lahto >= 1 ? lahto : Oma_Lahto(kilpailija);
  if (Maalikamera_Ajanotto && Kentta_Sarakkeesta(rivi, Maalikamera_START, kentta)) alku = Lif_Aika(kentta);
  if (alku >= 1 && Maalikamera_Juokseva) Aseta_Lahtoaika(k, alku, 1, 1, 1);

  std::int32_t maali = 0;
  // A DNF line has no time: no finish is made of the starts alone.
  if (Kentta_Sarakkeesta(rivi, Maalikamera_AIKA, kentta) && Lif_Aika(kentta) > 0) {
    maali = maalikameran_lahto + Lif_Aika(kentta) + std::max<std::int32_t>(lahto, 0);
    if (nakyy) {
      // A result is compared with a result, a time of day with a time of day.
      const std::int32_t oma = Maalikamera_Juokseva ? kilpailija->Totaltime + (alku >= 1 ? alku : 0)
                                                    : static_cast<std::int32_t>(kilpailija->Finishtime);
      const std::int32_t ero = oma - maali;
      char erotus[32];
      int pituus = Aika_Tekstiksi(erotus, sizeof erotus, ero < 0 ? -ero : ero, '@');
      pituus = Poista_Etunollat_Ja_Pisteet(erotus, pituus);
      erotus[std::clamp(pituus, 0, static_cast<int>(sizeof erotus) - 1)] = '\0';
      const std::size_t n = std::strlen(naytto);
      std::snprintf(naytto + n, sizeof naytto - n, "; ero  %s%s", ero < 0 ? "-" : "", erotus);
    }
  }

  if (!Maalikamera_Ajanotto) {
    Lisaa_Listaan(ikkuna, lista, naytto, k);
  } else if (maali >= 1 && IsWindow(paaikkuna)) {
    const WPARAM sana = (static_cast<WPARAM>(static_cast<unsigned char>(Maalikamera_Aikakanava)) << 16) |
                        static_cast<WPARAM>(static_cast<std::uint16_t>(k));
    // Sent, not posted (this runs on the UI thread): the file's read mark
    // follows its last line, and by then the finish must be in the time list.
    SendMessage(paaikkuna, WM_AIKA_KILPAILIJALLE, sana, static_cast<LPARAM>(maali));
  }
  return k;
}

std::string Lif_Luettu_Merkki(const std::string& polku) { return polku + ".luettu"; }

bool Lif_On_Luettu(const std::string& polku) {
  std::FILE* f = std::fopen(Lif_Luettu_Merkki(polku).c_str(), "rb");
  if (f == nullptr) return false;
  char teksti[64] = "";
  const std::size_t n = std::fread(teksti, 1, sizeof teksti - 1, f);
  std::fclose(f);
  teksti[n] = 0;
  // The mark holds the size and time of the file that was read; a mark
  // without them says read whatever the file is now.
  unsigned long long koko = 0;
  long long aika = 0;
  if (std::sscanf(teksti, "%llu %lld", &koko, &aika) != 2) return true;
  Lif_Tunniste nyt;
  if (!Lue_Lif_Tunniste(polku, nyt)) return true;
  return nyt == Lif_Tunniste{koko, aika};
}

namespace {

// The checks, the read and the conversion every reader of a LIF file makes:
// 0, the text (NUL-ended) and the file held as being read, or one of the
// errors, logged with the path. A byte-order mark is looked for whatever
// the file format says.
int Lue_Lif_Teksti(const std::string& tiedosto, std::vector<char>& teksti,
                   std::shared_ptr<Keskenerainen>& kasittely) {
  std::error_code virhe;
  const auto tila = std::filesystem::status(tiedosto, virhe);
  if (virhe || !std::filesystem::exists(tila)) {
    Kirjaa_Virhe(std::filesystem::exists(tila) ? "Lif-file attribute error" : "Lif-file not found", tiedosto);
    return std::filesystem::exists(tila) ? LIF_ATTRIBUUTTIVIRHE : LIF_EI_LOYDY;
  }
  // Taken before the bytes, and no more bytes than it says are read: the
  // mark then never claims lines the camera wrote after the read.
  Lif_Tunniste tunniste;
  if (!Lue_Lif_Tunniste(tiedosto, tunniste)) {
    Kirjaa_Virhe("Lif-file attribute error", tiedosto);
    return LIF_ATTRIBUUTTIVIRHE;
  }
  const std::uintmax_t koko = tunniste.koko;
  if (koko > static_cast<std::uintmax_t>(LIF_ENINTAAN)) {
    Kirjaa_Virhe("Lif-file too big", tiedosto);
    return LIF_LIIAN_SUURI;
  }
  if (Lif_On_Luettu(tiedosto) || On_Kesken(tiedosto)) {
    Kirjaa_Virhe("Lif-file is hidden", tiedosto);
    return LIF_LUETTU;
  }
  std::FILE* f = std::fopen(tiedosto.c_str(), "rb");
  if (f == nullptr) {
    Kirjaa_Virhe("Lif-file not found", tiedosto);
    return LIF_EI_LOYDY;
  }
  teksti.assign(static_cast<std::size_t>(koko) + 2, 0);
  const std::size_t luettu = std::fread(teksti.data(), 1, static_cast<std::size_t>(koko), f);
  std::fclose(f);
  int pituus = static_cast<int>(luettu);
  teksti[luettu] = 0;

  const bool bom = pituus >= 3 && std::memcmp(teksti.data(), "\xEF\xBB\xBF", 3) == 0;
  if (bom || Maalikamera_Fileformat == TIEDOSTOMUOTO_UTF8) {
    const int n = Muunna_Utf8_Latin1(teksti.data(), pituus);
    // A text of the mark alone converts to nothing, and is no failure.
    if (n == 0 && pituus > (bom ? 3 : 0)) {
      Kirjaa_Virhe("Lif-file memory allocation error", tiedosto);
      return LIF_MUISTIVIRHE;
    }
  }
  kasittely = Aloita_Kasittely(tiedosto);
  // Another reader may have read and marked it between the check above and
  // here; it marks before it lets the file go, so a second look is enough.
  if (kasittely == nullptr || Lif_On_Luettu(tiedosto)) {
    kasittely.reset();
    Kirjaa_Virhe("Lif-file is hidden", tiedosto);
    return LIF_LUETTU;
  }
  kasittely->tunniste = tunniste;
  const auto kirjoitettu = std::filesystem::file_time_type::clock::to_sys(
      std::filesystem::file_time_type(std::filesystem::file_time_type::duration(tunniste.aika)));
  const auto sekunnit = std::chrono::time_point_cast<std::chrono::seconds>(kirjoitettu);
  viimeisin_lif.store(static_cast<long long>(sekunnit.time_since_epoch().count()));
  return 0;
}

void Merkitse_Lif_Luetuksi(const Keskenerainen& kasittely) {
  if (ilman_merkkia.load()) {
    std::lock_guard<std::mutex> lukko(kesken_lukko);
    luettu_ilman_merkkia.insert({kasittely.polku, Tunnisteena(kasittely.tunniste)});
    return;
  }
  char teksti[64];
  const int n = std::snprintf(teksti, sizeof teksti, "%llu %lld\n",
                              static_cast<unsigned long long>(kasittely.tunniste.koko), kasittely.tunniste.aika);
  Turvatallennus merkki(Lif_Luettu_Merkki(kasittely.polku).c_str());
  if (!merkki.Luo() || merkki.Kirjoita(teksti, static_cast<std::size_t>(n)) != static_cast<std::size_t>(n) ||
      !merkki.Valmis())
    Kirjaa_Virhe("Lif-file read mark not written", kasittely.polku);
}

// Lue_Lif_Tulokset; `kaikki` false when not every line was handed on.
int Lue_Lif_Tiedostosta(HWND ikkuna, bool kameralle, int lista, const std::string& tiedosto, bool& kaikki) {
  kaikki = false;
  std::vector<char> teksti;
  std::shared_ptr<Keskenerainen> kasittely;
  const int virhe = Lue_Lif_Teksti(tiedosto, teksti, kasittely);
  if (virhe < 0) return virhe;
  const int riveja = Lif_Rivit_Kayttoliittymalle(ikkuna, kameralle, lista, teksti.data(), kasittely, kaikki);
  if (!kaikki) {
    // The file stays unread, so that it is read again whole.
    Kirjaa_Virhe("Lif-file lines not handed on", tiedosto);
    return riveja;
  }
  // Marked only after the lines have been applied: lines dropped at close
  // leave the heat to be read again at the next start.
  kaikki = Jata_Kayttoliittymalle([kasittely] {
    Merkitse_Lif_Luetuksi(*kasittely);
    return 0;
  });
  if (!kaikki) Kirjaa_Virhe("Lif-file lines not handed on", tiedosto);
  return riveja;
}

}  // namespace

int Lue_Lif_Tulokset(HWND ikkuna, int lista, const char* polku) {
  bool kaikki = false;
  return Lue_Lif_Tiedostosta(ikkuna, false, lista, polku ? polku : "", kaikki);
}

int Tarkista_Lif_Sarakkeet(HWND ikkuna) {
  // Without the file's class the lines matched by lane belong to the class
  // chosen in the window.
  if (!Maalikamera_Sarja && ikkuna != nullptr && IsWindow(ikkuna)) {
    const int sarja = Valitun_Kohteen_Data(GetDlgItem(ikkuna, MAALIKAMERA_SARJA));
    if (sarja > 0) lif_sarja = sarja;
  }
  return Lif_Sarake(Maalikamera_NRO) < 0 && Lif_Sarake(Maalikamera_RATA) < 0 ? 1 : 0;
}

int Lue_Leikepoydan_Tulokset(HWND ikkuna, int lista) {
  std::string teksti;
  if (!Lue_Leikepoydan_Teksti(ikkuna, teksti)) return 0;
  bool kaikki = true;
  return Lif_Rivit_Kayttoliittymalle(ikkuna, false, lista, teksti.c_str(), nullptr, kaikki);
}

int Lue_Lif_Tiedosto(const char* kansio) {
  std::string hakemisto = kansio && *kansio ? kansio : (Maalikamera_Kansio[0] ? Maalikamera_Kansio : ::kansio);
  std::error_code virhe;
  std::vector<std::string> tiedostot;
  for (std::filesystem::directory_iterator it(hakemisto, virhe), loppu; !virhe && it != loppu; it.increment(virhe)) {
    std::string paate = it->path().extension().string();
    std::transform(paate.begin(), paate.end(), paate.begin(), [](unsigned char c) { return std::tolower(c); });
    if (paate == ".lif" && it->is_regular_file(virhe)) tiedostot.push_back(it->path().string());
  }
  std::sort(tiedostot.begin(), tiedostot.end());
  for (const std::string& polku : tiedostot) {
    if (Lif_On_Luettu(polku) || On_Kesken(polku) || Luettu_Ilman_Merkkia(polku)) continue;
    // A file refused (too big, unreadable) must not hold back the heats
    // after it; one whose lines could not all be handed on is no read, so
    // the watcher waits its interval before it tries again.
    bool kaikki = false;
    if (Lue_Lif_Tiedostosta(nullptr, true, MAALIKAMERA_DATA, polku, kaikki) >= 0) return kaikki ? 1 : 0;
  }
  return 0;
}

namespace {

HANDLE watcher_saie = nullptr;
HANDLE watcher_seis = nullptr;
std::string watcher_kansio;
std::atomic<int> watcher_valo{-1};

// The window told of the watcher's start and end, its message, and the
// watcher's last notice.
std::mutex ilmoitus_lukko;
HWND ilmoitus_ikkuna = nullptr;
UINT ilmoitus_viesti = 0;
bool ilmoitettu_kaynnissa = false;

void Ilmoita_Luvun_Tila(bool kaynnissa) {
  const std::lock_guard<std::mutex> lukko(ilmoitus_lukko);
  ilmoitettu_kaynnissa = kaynnissa;
  if (ilmoitus_ikkuna != nullptr) PostMessage(ilmoitus_ikkuna, ilmoitus_viesti, kaynnissa ? 1 : 0, 0);
}

}  // namespace

void Jata_Lif_Tiedostot_Merkitsematta(bool jata) { ilman_merkkia.store(jata); }
bool Lif_Tiedostot_Merkitsematta() { return ilman_merkkia.load(); }

std::time_t Viimeisen_Lif_Tiedoston_Aika() { return static_cast<std::time_t>(viimeisin_lif.load()); }

void Ilmoita_Maalikameran_Luvusta(HWND ikkuna, UINT viesti) {
  const std::lock_guard<std::mutex> lukko(ilmoitus_lukko);
  ilmoitus_ikkuna = ikkuna;
  ilmoitus_viesti = viesti;
  // The last notice at once: the watcher may have told its end before the
  // window came and not yet ended, so that the window's own look at the
  // thread finds it running, and no notice would follow.
  if (ikkuna != nullptr) PostMessage(ikkuna, viesti, ilmoitettu_kaynnissa ? 1 : 0, 0);
}

void Lopeta_Maalikameran_Ilmoitukset(HWND ikkuna) {
  const std::lock_guard<std::mutex> lukko(ilmoitus_lukko);
  if (ilmoitus_ikkuna == ikkuna) ilmoitus_ikkuna = nullptr;
}

int Maalikameran_Merkkivalo() { return watcher_valo.load(); }

DWORD Lue_Maalikameraa_saie(void* parametri) {
  const HANDLE seis = static_cast<HANDLE>(parametri);
  const int valo = Varaa_Merkkivalo(0, 2, "Photo");
  watcher_valo = valo;
  Ilmoita_Luvun_Tila(true);
  const std::string hakemisto = watcher_kansio;
  for (;;) {
    if (valo >= 0) Aseta_Merkkivalo(valo, 2);
    const int luettu = Lue_Lif_Tiedosto(hakemisto.empty() ? nullptr : hakemisto.c_str());
    if (luettu == 0 && valo >= 0) Aseta_Merkkivalo(valo, 3);
    const DWORD odotus = luettu ? 0 : static_cast<DWORD>(std::max(Maalikamera_Odotus, 1));
    if (WaitForSingleObject(seis, odotus) != WAIT_TIMEOUT) break;
  }
  watcher_valo = -1;
  if (valo >= 0) Vapauta_Merkkivalo(valo);
  Ilmoita_Luvun_Tila(false);
  return 0;
}

bool Maalikameran_Luku_Kaynnissa() {
  if (watcher_saie == nullptr) return false;
  DWORD koodi = 0;
  return GetExitCodeThread(watcher_saie, &koodi) && koodi == STILL_ACTIVE;
}

bool Kaynnista_Maalikameran_Luku(const char* kansio) {
  if (watcher_saie != nullptr) {
    // A running watcher is left running: a second start is refused. One
    // already told to stop is let end first.
    const bool pysaytetty = WaitForSingleObject(watcher_seis, 0) == WAIT_OBJECT_0;
    if (!pysaytetty && Maalikameran_Luku_Kaynnissa()) return false;
    if (!Pysayta_Maalikameran_Luku(pysaytetty ? 10000 : 0)) return false;
  }
  watcher_kansio = kansio ? kansio : "";
  watcher_seis = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (watcher_seis == nullptr) return false;
  watcher_saie = CreateThread(nullptr, 0, Lue_Maalikameraa_saie, watcher_seis, 0, nullptr);
  if (watcher_saie == nullptr) {
    CloseHandle(watcher_seis);
    watcher_seis = nullptr;
    return false;
  }
  return true;
}

bool Pysayta_Maalikameran_Luku(DWORD raja) {
  if (watcher_saie == nullptr) return true;
  SetEvent(watcher_seis);
  // The watcher only queues its lines for the UI thread, never waits for it.
  if (WaitForSingleObject(watcher_saie, raja) != WAIT_OBJECT_0) return false;
  CloseHandle(watcher_saie);
  CloseHandle(watcher_seis);
  watcher_saie = watcher_seis = nullptr;
  return true;
}

namespace {

// Field n (from 0) of a line counting only its non-empty fields.
bool Lif_Ei_Tyhja_Kentta(const char* rivi, int n, std::string& kentta) {
  int loydetty = 0;
  for (int i = 0; Lif_Kentta(rivi, i, kentta); ++i)
    if (!kentta.empty() && loydetty++ == n) return true;
  kentta.clear();
  return false;
}

// The heat line of a file read for a track race: the class it names, its
// wind and the heat start (0 without "Juokseva"). False when the operator
// does not take a heat of another class.
bool Ratajuoksun_Erarivi(HWND ikkuna, const char* rivi, int eran_sarja, std::int32_t& era) {
  if (Maalikamera_Sarja) {
    std::string koodi;
    Lif_Ei_Tyhja_Kentta(rivi, 3, koodi);
    koodi.resize(std::min({koodi.find(' '), koodi.size(), std::size_t{9}}));
    const int sarja = Etsi_Sarja_Koodilla(koodi.c_str());
    lif_sarja = sarja >= 1 ? sarja : 0;
    if (lif_sarja != eran_sarja &&
        MessageBox(ikkuna, koodi.c_str(), "Ei samaa erää, käsitelläänkö silti?", MB_YESNO) == IDNO)
      return false;
  }
  Lif_Tuuli(eran_sarja, rivi);
  era = 0;
  if (Maalikamera_Juokseva) {
    era = Lif_Eran_Lahto(rivi);
    if (ikkuna != nullptr && IsWindow(ikkuna)) {
      char teksti[24];
      Aika_Tekstiksi_Kaksoispistein(teksti, era, '@');
      SetDlgItemText(ikkuna, LIF_ERAN_LAHTO, teksti);
    }
  }
  return true;
}

// The first athlete of the protocol list whose lane (kohdistus 0) or bib
// is the key; -1 when none. Item data that names no competitor is passed.
int Ratajuoksun_Kilpailija(HWND ikkuna, int lista, int kohdistus, int avain) {
  if (ikkuna == nullptr || !IsWindow(ikkuna)) return -1;
  const LRESULT riveja = SendDlgItemMessage(ikkuna, lista, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < riveja; ++i) {
    const LRESULT data = SendDlgItemMessage(ikkuna, lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (data < 0 || data > INT_MAX) continue;
    const Kilpailija* kilpailija = Kilpailija_Paikassa(static_cast<int>(data));
    if (kilpailija == nullptr || kilpailija->ClassID < 1) continue;
    if ((kohdistus == 0 ? static_cast<int>(kilpailija->Lane) : static_cast<int>(kilpailija->Bib)) == avain)
      return static_cast<int>(data);
  }
  return -1;
}

// One result line for the track race: 1 applied, 0 passed (no key), -1 no
// athlete of the list has its key.
int Kirjaa_Ratajuoksun_Rivi(HWND ikkuna, int lista, const char* rivi, std::int32_t era, int kohdistus,
                            char avainsarake) {
  std::string kentta;
  if (!Kentta_Sarakkeesta(rivi, avainsarake, kentta)) return 0;
  const int avain = Luku_Alusta(kentta);
  if (avain < 1) return 0;
  const int k = Ratajuoksun_Kilpailija(ikkuna, lista, kohdistus, avain);
  if (k < 0) {
    if (ikkuna != nullptr && IsWindow(ikkuna)) SetDlgItemText(ikkuna, LIF_EI_KAYTETTY, rivi);
    return -1;
  }
  Kilpailija* kilpailija = kilpailijat[k];
  if (Kentta_Sarakkeesta(rivi, Maalikamera_SIJA, kentta)) {
    if (std::strchr("CDLR", kentta[0]) != nullptr) {
      Tila_Koodista(kilpailija, kentta.c_str());
      kilpailija->Totaltime = 0;
      Merkitse_Kilpailija_Muutetuksi(k);
      Kilpailijan_Kentta_Muuttui(k, KENTTA_FLAGS);
      return 1;
    }
    kilpailija->Rank = static_cast<std::int16_t>(std::clamp(Luku_Alusta(kentta), 0, 32767));
    Merkitse_Kilpailija_Muutetuksi(k);
  }
  std::int32_t alku = era >= 1 ? era : Oma_Lahto(kilpailija);
  if (Kentta_Sarakkeesta(rivi, Maalikamera_START, kentta)) alku = Lif_Aika(kentta);
  if (alku >= 1 && Maalikamera_Juokseva) Aseta_Lahtoaika(k, alku, 1, 1, 1);
  if (Kentta_Sarakkeesta(rivi, Maalikamera_AIKA, kentta)) {
    // A time column without a time ("DNF") would make the start a finish.
    const std::int32_t aika = Lif_Aika(kentta);
    const long long maali = static_cast<long long>(aika) + alku;
    if (aika > 0 && maali > 0 && maali <= INT32_MAX) Aseta_Maaliaika(k, static_cast<std::int32_t>(maali), 1, 1);
  }
  return 1;
}

// A line of a file as bytes, without its line end; bytes beyond `enintaan`
// are read past. False at the end of the file.
bool Lue_Tiedoston_Rivi(std::FILE* f, std::vector<char>& rivi, std::size_t enintaan) {
  rivi.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(f))
    if (rivi.size() < enintaan) rivi.push_back(static_cast<char>(c));
  return true;
}

}  // namespace

bool Lif_Tuuli(int sarja, const char* rivi) {
  if (rivi == nullptr || std::strstr(rivi, "M/S") == nullptr) return false;
  if (!Sarja_Kaytossa(sarja) || sarjat[sarja].Lajin_Tietuetyyppi != TIETUETYYPPI_YLEISURHEILU) return false;
  std::string kentta;
  if (!Lif_Ei_Tyhja_Kentta(rivi, 4, kentta)) return false;
  const char* alku = kentta.c_str();
  if (*alku == '+') ++alku;
  double ms = 0;
  // Read with '.' whatever the locale says.
  const auto [loppu, virhe] = std::from_chars(alku, kentta.c_str() + kentta.size(), ms);
  // No reading where the wind should be: the class keeps the wind it had.
  if (virhe != std::errc() || loppu == alku || !std::isfinite(ms)) return false;
  const long kymmenykset = std::lround(ms * 10);
  if (kymmenykset < INT16_MIN || kymmenykset > INT16_MAX) return false;
  sarjat[sarja].Tuuli = static_cast<std::int16_t>(kymmenykset);
  Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_KENTTALAJI);
  return true;
}

int Lue_Lif_Ratajuoksuun(HWND ikkuna, int lista, const char* polku, int eran_sarja, int kohdistus, char avainsarake) {
  const std::string tiedosto = polku ? polku : "";
  std::vector<char> teksti;
  // Held while the lines are applied, so that the watcher leaves the file be.
  std::shared_ptr<Keskenerainen> kasittely;
  const int virhe = Lue_Lif_Teksti(tiedosto, teksti, kasittely);
  if (virhe < 0) return virhe;
  std::int32_t era = 0;
  bool erarivi = true;
  int ohi = 0;
  char rivi[LIF_RIVI];
  for (const char* p = Seuraava_Lif_Rivi(teksti.data(), rivi, sizeof rivi, true, false); p != nullptr;
       p = Seuraava_Lif_Rivi(p, rivi, sizeof rivi, true, false)) {
    if (std::strlen(rivi) < LYHIN_RIVI) continue;
    if (erarivi) {
      erarivi = false;
      // A heat refused stays unread, to be read again into its own protocol.
      if (!Ratajuoksun_Erarivi(ikkuna, rivi, eran_sarja, era)) return LIF_EI_SAMA_ERA;
      continue;
    }
    if (Kirjaa_Ratajuoksun_Rivi(ikkuna, lista, rivi, era, kohdistus, avainsarake) < 0) ++ohi;
  }
  Merkitse_Lif_Luetuksi(*kasittely);
  return ohi;
}

std::string Lif_Sarakekirjaimet(const char* rivi) {
  const std::size_t n = rivi ? std::strlen(rivi) : 0;
  std::string kirjaimet(n + 1, ' ');
  kirjaimet[0] = 'A';
  int seuraava = 'B';
  for (std::size_t i = 0; i < n; ++i) {
    if (rivi[i] != ';') continue;
    kirjaimet[i] = ';';
    if (seuraava <= 'Z') kirjaimet[i + 1] = static_cast<char>(seuraava);
    ++seuraava;
  }
  kirjaimet.erase(kirjaimet.find_last_not_of(' ') + 1);
  return kirjaimet;
}

int Esikatsele_Lif_Tiedosto(HWND ikkuna, int lista, const char* polku, int merkkileveys) {
  if (ikkuna == nullptr || !IsWindow(ikkuna) || polku == nullptr) return 0;
  std::error_code virhe;
  const std::uintmax_t koko = std::filesystem::file_size(polku, virhe);
  if (!virhe && koko > static_cast<std::uintmax_t>(LIF_ENINTAAN)) {
    Kirjaa_Virhe("Lif-file too big", polku);
    return 0;
  }
  const int koodaus = Tunnista_Tiedoston_Koodaus(polku);
  if (koodaus < 0) return 0;
  std::FILE* f = std::fopen(polku, "rb");
  if (f == nullptr) return 0;
  if (koodaus == 2) std::fseek(f, 3, SEEK_SET);

  constexpr int PISIN = 259;
  SendDlgItemMessage(ikkuna, lista, LB_RESETCONTENT, 0, 0);
  const long long leveys = std::max(merkkileveys, 1);
  long long levein = std::max<long long>(SendDlgItemMessage(ikkuna, lista, LB_GETHORIZONTALEXTENT, 0, 0), 0) / leveys;
  int riveja = 0;
  std::string viimeinen;
  std::vector<char> tavut;
  char rivi[PISIN + 1];
  // Room for PISIN characters of four-byte UTF-8 and the NUL of the conversion.
  while (Lue_Tiedoston_Rivi(f, tavut, 4 * (PISIN + 1))) {
    tavut.push_back(0);
    if (koodaus >= 1) Muunna_Utf8_Latin1(tavut.data(), static_cast<int>(tavut.size() - 1));
    Seuraava_Lif_Rivi(tavut.data(), rivi, sizeof rivi, true, false);
    const long long pituus = static_cast<long long>(std::strlen(rivi));
    if (pituus > 3) {
      if (SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi)) < 0) break;
      ++riveja;
      viimeinen = rivi;
    }
    if (pituus > levein) {
      levein = pituus;
      SendDlgItemMessage(ikkuna, lista, LB_SETHORIZONTALEXTENT,
                         static_cast<WPARAM>(std::min<long long>(pituus * leveys, INT_MAX)), 0);
    }
  }
  std::fclose(f);
  if (riveja > 0) {
    const std::string kirjaimet = Lif_Sarakekirjaimet(viimeinen.c_str());
    SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kirjaimet.c_str()));
  }
  return riveja;
}
