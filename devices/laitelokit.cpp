/*
 * Formats log lines and appends them to the day's file under one shared lock. The writers go
 * through a Lokitiedosto object, which settles the date, takes laitelokilukko and opens the file,
 * then closes the file and frees the lock when it goes out of scope. The lock is set up on first
 * use, so the writers need no start-up call.
 */
#include "devices/laitelokit.h"

#include <cstdio>
#include <mutex>

#include "devices/kellolaitteet.h"
#include "racedata/yhteiset.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/tekstikentat.h"
#include "timing/kisakello.h"

CRITICAL_SECTION laitelokilukko;

namespace {

// The log readers and the log replay expect CR LF whatever the platform writes.
constexpr const char* RIVINLOPPU = "\r\n";

void Alusta_Lukko() {
  static std::once_flag kerran;
  std::call_once(kerran, [] { InitializeCriticalSection(&laitelokilukko); });
}

// Holds the log lock and the day's file opened for appending.
class Lokitiedosto {
 public:
  explicit Lokitiedosto(const char* nimi) {
    // The day of the latest clock reading names the file; before the first
    // reading the clock is read here.
    SYSTEMTIME paiva = Kisakellon_Paikallisaika();
    if (paiva.wYear == 0) {
      Lue_Kisakello('=');
      paiva = Kisakellon_Paikallisaika();
    }
    Alusta_Lukko();
    // Entered even when the open below fails: the destructor leaves the lock without a condition,
    // so the two must stay paired.
    EnterCriticalSection(&laitelokilukko);
    char polku[MAX_PATH + 40];
    // Binary mode keeps RIVINLOPPU as written; a text stream on Windows would turn its LF into CR
    // LF and give CR CR LF.
    if (Laitelokin_Polku(polku, sizeof polku, nimi, paiva) > 0) f_ = std::fopen(polku, "ab");
  }
  ~Lokitiedosto() {
    // Closing flushes the buffered text, so it has to come before the lock is released, or lines
    // of two threads could mix.
    if (f_) std::fclose(f_);
    LeaveCriticalSection(&laitelokilukko);
  }
  Lokitiedosto(const Lokitiedosto&) = delete;
  Lokitiedosto& operator=(const Lokitiedosto&) = delete;
  FILE* f() const { return f_; }

 private:
  FILE* f_ = nullptr;
};

int Kirjaa_Sanoma(int portti, int pituus, const char* aika) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return -1;
  char* puskuri = kellolaitteet[portti].puskuri;
  const std::size_t kapasiteetti = kellolaitteet[portti].kapasiteetti;
  if (!puskuri || kapasiteetti == 0) return -1;
  if (pituus < 0) pituus = 0;
  // One byte is kept for the NUL: with a capacity of 256, a length of 300 becomes 255 and the NUL
  // lands in the last byte.
  if (static_cast<std::size_t>(pituus) >= kapasiteetti) pituus = static_cast<int>(kapasiteetti - 1);
  puskuri[pituus] = 0;
  Lokitiedosto loki("kelloloki");
  if (!loki.f()) return 0;
  if (aika)
    std::fprintf(loki.f(), "%s %s%s", puskuri, aika, RIVINLOPPU);
  else
    std::fprintf(loki.f(), "%s%s", puskuri, RIVINLOPPU);
  return 0;
}

const char* Lajin_Nimi(int laji) {
  static const char* const nimet[] = {"Vapaa", "Maali", "Lähtö", "Väliaika", "Kierros", "Sakkokierros"};
  return laji >= 0 && laji < 6 ? nimet[laji] : "";
}

}  // namespace

int Laitelokin_Polku(char* polku, std::size_t koko, const char* nimi, const SYSTEMTIME& paiva) {
  const int n = std::snprintf(polku, koko, "%s%s_%04d%02d%02d.log", kansio, nimi, paiva.wYear, paiva.wMonth,
                              paiva.wDay);
  // snprintf returns the length the whole path needs, so a value equal to koko already means that
  // the last character was cut.
  return n < 0 || static_cast<std::size_t>(n) >= koko ? -1 : n;
}

int Kirjaa_Kellolokiin(int portti, int pituus) { return Kirjaa_Sanoma(portti, pituus, nullptr); }

int Kirjaa_Sanoma_Ajalla_Kellolokiin(int portti, int pituus, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, '?');
  Kirjaa_Sanoma(portti, pituus, teksti);
  return 0;
}

int Kirjaa_Rivi_Kellolokiin(char* teksti, int pituus) {
  if (!teksti || pituus < 1) return 0;
  // "ABCD" CR LF with length 6 is trimmed from index 5 to 3 and written; "ABC" CR LF ends at 2 and
  // is dropped, though its line end is already overwritten in the caller's buffer. The unsigned
  // cast keeps bytes above 127 from counting as control characters.
  int viimeinen = pituus - 1;
  while (viimeinen >= 1 && static_cast<unsigned char>(teksti[viimeinen]) < 32) teksti[viimeinen--] = 0;
  if (viimeinen < 3) return 0;
  Lokitiedosto loki("kelloloki");
  if (loki.f()) std::fprintf(loki.f(), "%.*s%s", viimeinen + 1, teksti, RIVINLOPPU);
  return 0;
}

int Kirjaa_Lisays_Kellolokiin(char kanava, int numero, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, '@');
  Lokitiedosto loki("kelloloki");
  if (!loki.f()) return 0;
  if (numero >= 1)
    std::fprintf(loki.f(), "%c   %s + %s %4d%s", kanava, teksti, "Lisäys", numero, RIVINLOPPU);
  else
    std::fprintf(loki.f(), "%c   %s + %s %s", kanava, teksti, "Lisäys", RIVINLOPPU);
  return 0;
}

int Kirjaa_Aikarivi_Kellolokiin(char kanava, bool kaytetty, std::int32_t aika, int laji, int kilpailija) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, '@');
  const Kilpailija* k = nullptr;
  // An index out of range or an empty slot leaves k null, and the row is then written without bib
  // and name.
  if (kilpailijat && kilpailija >= 0 && kilpailija < Maximi) k = kilpailijat[kilpailija];
  Lokitiedosto loki("kelloloki");
  if (!loki.f()) return -1;
  if (k) {
    char nimi[sizeof k->Name + 1];
    const int pituus = Kentta_Tekstiksi(nimi, k->Name, static_cast<int>(sizeof k->Name));
    nimi[pituus] = 0;
    std::fprintf(loki.f(), "%c %d %s - %s %4d %s%s", kanava, kaytetty ? 1 : 0, teksti, Lajin_Nimi(laji), k->Bib, nimi,
                 RIVINLOPPU);
  } else {
    std::fprintf(loki.f(), "%c %d %s - %s%s", kanava, kaytetty ? 1 : 0, teksti, Lajin_Nimi(laji), RIVINLOPPU);
  }
  return 0;
}

int Kirjaa_Tavulokiin(const void* tavut, int maara, bool vastaanotettu) {
  SYSTEMTIME nyt;
  GetLocalTime(&nyt);
  const unsigned char* p = static_cast<const unsigned char*>(tavut);
  if (!p) maara = 0;
  Lokitiedosto loki("tavuloki");
  if (!loki.f()) return 0;
  // The line end goes first here, so a record's line stays open until the next record starts.
  std::fprintf(loki.f(), "%s%02d:%02d:%02d,%03d %s ", RIVINLOPPU, nyt.wHour, nyt.wMinute, nyt.wSecond,
               nyt.wMilliseconds, vastaanotettu ? "<<" : ">>");
  for (int i = 0; i < maara; ++i) {
    std::fprintf(loki.f(), "%02x", p[i]);
    // A dot follows each eighth byte: the ten bytes 00 to 09 give 0001020304050607.0809.
    if ((i + 1) % 8 == 0) std::fputc('.', loki.f());
  }
  return 0;
}
