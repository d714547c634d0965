#include "timing/kisakello.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/paivamaarat.h"

namespace {

constexpr long long VUOROKAUSI = 86400000;
// Kind code of the clock message among the PCs' messages.
constexpr int AIKALEIMASANOMA = 4;

std::atomic<void (*)(SYSTEMTIME*)> paikallisajan_luku{nullptr};
std::atomic<void (*)(DWORD)> odotus{nullptr};

// Device reader threads read the clock too. A reading and the shared copies
// it leaves are made under one lock: a reader of the copies never sees the
// date of one reading with the time of another, and a reading never puts an
// older time over a newer one.
CRITICAL_SECTION& Lukko() {
  static CRITICAL_SECTION* lukko = [] {
    auto* cs = new CRITICAL_SECTION;
    InitializeCriticalSection(cs);
    return cs;
  }();
  return *lukko;
}
SYSTEMTIME viimeisin_paikallisaika{};
std::int32_t viimeisin_kello = 0;

class Lukittu {
 public:
  Lukittu() { EnterCriticalSection(&Lukko()); }
  ~Lukittu() { LeaveCriticalSection(&Lukko()); }
  Lukittu(const Lukittu&) = delete;
  Lukittu& operator=(const Lukittu&) = delete;
};

struct Lukema {
  std::int32_t sekunnit;  // the PC's whole seconds of day plus the offset, within one day
  int millisekunnit;      // the PC's milliseconds
  SYSTEMTIME paikallisaika;
  // The clock with milliseconds; an offset that is not whole seconds moves
  // the seconds' edge too.
  std::int32_t Kello() const { return sekunnit + millisekunnit; }
  std::int32_t Sekunnit() const { return Kello() - Kello() % 1000; }
  int Millisekunnit() const { return Kello() % 1000; }
};

void Odota(DWORD ms) {
  void (*odota)(DWORD) = odotus.load();
  if (odota)
    odota(ms);
  else
    Sleep(ms);
}

// Whole seconds plus the offset, brought within one day whatever the offset.
// Exactly one day stays as it is.
long long Vuorokauteen(long long aika) {
  if (aika < 0) return aika + (-aika + VUOROKAUSI - 1) / VUOROKAUSI * VUOROKAUSI;
  if (aika > VUOROKAUSI) return aika - (aika - 1) / VUOROKAUSI * VUOROKAUSI;
  return aika;
}

Lukema Lue() {
  Lukema l{};
  Lukittu lukko;
  void (*lue)(SYSTEMTIME*) = paikallisajan_luku.load();
  if (lue)
    lue(&l.paikallisaika);
  else
    GetLocalTime(&l.paikallisaika);
  const SYSTEMTIME& nyt = l.paikallisaika;
  // The offset is only written on the user-interface thread; readers here
  // may be device threads.
  const std::int32_t ero = std::atomic_ref<std::int32_t>(AIKAERO).load(std::memory_order_relaxed);
  const long long aika = ((nyt.wHour * 60LL + nyt.wMinute) * 60 + nyt.wSecond) * 1000 + ero;
  l.sekunnit = static_cast<std::int32_t>(Vuorokauteen(aika));
  l.millisekunnit = nyt.wMilliseconds % 1000;
  viimeisin_paikallisaika = nyt;
  viimeisin_kello = l.Kello();
  return l;
}

// The text into the caller's buffer, cut to fit; its length there.
int Anna_Teksti(char* puskuri, std::size_t koko, const char* teksti) {
  if (puskuri == nullptr || koko == 0) return 0;
  std::size_t n = std::strlen(teksti);
  if (n >= koko) n = koko - 1;
  std::memcpy(puskuri, teksti, n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}

// Hours, minutes and seconds of the whole seconds; midnight reads 00, never 24.
struct Kellonaika {
  int h, min, s;
};
Kellonaika Kelloksi(long long sekunnit) {
  const long long t = sekunnit % VUOROKAUSI;
  return {static_cast<int>(t / 3600000), static_cast<int>(t / 60000 % 60), static_cast<int>(t / 1000 % 60)};
}

}  // namespace

std::int32_t Lue_Kisakello(char tarkkuus) {
  const Lukema l = Lue();
  switch (tarkkuus) {
    case '>':
    case '?':
    case '@': return Katkaise_Tarkkuuteen(l.Kello(), tarkkuus);
    default: return l.Sekunnit();
  }
}

int Kisakellon_Seuraava_Sekunti(char* puskuri, std::size_t koko, bool millisekunnein) {
  const Lukema l = Lue();
  char teksti[64];
  if (millisekunnein) {
    const Kellonaika k = Kelloksi(l.Sekunnit());
    std::snprintf(teksti, sizeof teksti, "%02d:%02d:%02d:%03d", k.h, k.min, k.s, l.Millisekunnit());
    return Anna_Teksti(puskuri, koko, teksti);
  }
  const Kellonaika k = Kelloksi(l.Sekunnit() + 1000LL);
  std::snprintf(teksti, sizeof teksti, "%02d:%02d:%02d", k.h, k.min, k.s);
  const int pituus = Anna_Teksti(puskuri, koko, teksti);
  if (l.Millisekunnit() < 950) Odota(static_cast<DWORD>(950 - l.Millisekunnit()));
  return pituus;
}

int Kisakellon_ISO_Aikaleima(char* puskuri, std::size_t koko) {
  const Lukema l = Lue();
  const Kellonaika k = Kelloksi(l.Sekunnit());
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", l.paikallisaika.wYear,
                l.paikallisaika.wMonth, l.paikallisaika.wDay, k.h, k.min, k.s, l.Millisekunnit());
  const int pituus = Anna_Teksti(puskuri, koko, teksti);
  if (l.Millisekunnit() < 800) Odota(static_cast<DWORD>(800 - l.Millisekunnit()));
  return pituus;
}

std::int32_t Aseta_Kisakello(const char* teksti, bool kerro_muille) {
  const std::int32_t tavoite = Lue_Aika_Tekstista(teksti ? teksti : "", '@');
  const Lukema l = Lue();
  Aseta_Kisakellon_Ero(static_cast<long long>(AIKAERO) + tavoite - l.millisekunnit - l.sekunnit);
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "%d", static_cast<int>(AIKAERO));
  Kirjoita_Lokiin("Vantra asetettu uuteen aikaan", teksti ? teksti : "");
  Kirjoita_Lokiin("Eroa PC:n kelloon sekunteina", arvo);
  if (kerro_muille && tietueiden_jako) Laheta_Aikaleima();
  return tavoite;
}

void Aseta_Kisakellon_Ero(long long ero) {
  // Reader threads add the offset to every reading: it is stored whole.
  std::atomic_ref<std::int32_t>(AIKAERO).store(Rajaa_Aikaan(ero), std::memory_order_relaxed);
  char arvo[16];
  std::snprintf(arvo, sizeof arvo, "%d", static_cast<int>(AIKAERO));
  Kirjoita_Asetus("Oletus", "AIKAERO", arvo);
}

void Laheta_Aikaleima() {
  // The message is some way on the road before the other PC reads it.
  const std::int32_t aika = Lue_Kisakello('@') + 120;
  char sanoma[48] = "<timestamp>";
  std::size_t pituus = std::strlen(sanoma);
  pituus += static_cast<std::size_t>(Aika_Tekstiksi(sanoma + pituus, sizeof sanoma - pituus, aika, '@'));
  std::snprintf(sanoma + pituus, sizeof sanoma - pituus, "</timestamp>");
  Kirjoita_Verkkoon(AIKALEIMASANOMA, static_cast<int>(std::strlen(sanoma)), sanoma);
}

SYSTEMTIME Kisakellon_Paikallisaika() {
  Lukittu lukko;
  return viimeisin_paikallisaika;
}

std::int32_t Kisakello_Millisekunnein() {
  Lukittu lukko;
  return viimeisin_kello;
}

int Kisakellon_Lukon_Odottajat() { return CriticalSectionWaiters(&Lukko()); }

std::int32_t Kulunut_Aika_Monipaivainen(int sarja, const Kilpailija& kilpailija, std::int32_t kello,
                                        std::int32_t* kello_sovitettu) {
  long long kulunut = static_cast<long long>(kello) - kilpailija.Starttime;
  long long sovitettu = kello;
  if (Sarja_Kelpaa(sarja) && (sarjat[sarja].LiputC & SARJA_C_YLI_VUOROKAUDEN) && kello < VUOROKAUSI) {
    const Sarja& s = sarjat[sarja];
    SYSTEMTIME tanaan = Kisakellon_Paikallisaika();
    if (tanaan.wYear == 0) tanaan = Lue().paikallisaika;
    // A race year 0 is today's race: no days have begun since.
    if (s.Racedate_Year != 0) {
      const double paivia = Pvm_Erotus_Sekunteina(s.Racedate_Year, s.Racedate_Month, s.Racedate_Day, tanaan) / 86400.0;
      if (paivia > 0) {
        const long long lisa = static_cast<long long>(std::ceil(paivia)) * VUOROKAUSI;
        kulunut += lisa;
        sovitettu += lisa;
      }
    }
  }
  if (kello_sovitettu) *kello_sovitettu = Rajaa_Aikaan(sovitettu);
  return Rajaa_Aikaan(kulunut);
}

long long Lahto_Kellon_Paivassa(std::uint32_t lahto, long long kello) {
  const long long aika = lahto;
  if (aika <= VUOROKAUSI) return aika;
  const long long paivassa = (aika - 1) % VUOROKAUSI + 1;
  // Nearer to its coming than to the same time of day passed: the clock is
  // still on the day before.
  if (paivassa + VUOROKAUSI - kello < kello - paivassa) return paivassa + VUOROKAUSI;
  return paivassa;
}

void Odota_Kisakellolla(DWORD ms) { Odota(ms); }

void Aseta_Kisakellon_Lahde(void (*lue_paikallisaika)(SYSTEMTIME*), void (*odota)(DWORD)) {
  paikallisajan_luku.store(lue_paikallisaika);
  odotus.store(odota);
}
