/*
 * Turns the current time into text and numbers, reads dates back from text and counts the days
 * between dates. The two functions that need the present moment get it through replaceable
 * pointers, one for the broken-down local time and one for the time value. Only the formatted
 * timestamp follows the competition clock offset. The text readers split their input into fields
 * and choose each field's meaning by its position or separator.
 */
#include "racedata/paivamaarat.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "racedata/yhteiset.h"
#include "racedata/ajat.h"
#include "racedata/tekstikentat.h"

namespace paivamaarat_sisainen {
void Lue_Pc_Aika(SYSTEMTIME* aika) { GetLocalTime(aika); }
std::time_t Lue_Aikaarvo() { return std::time(nullptr); }
// The present moment is read through these two pointers, so a replacement with a fixed time makes
// the results repeatable.
Paikallisaika lue_paikallisaika = Lue_Pc_Aika;
Aikaarvo lue_aikaarvo = Lue_Aikaarvo;
}  // namespace paivamaarat_sisainen

namespace {

// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr std::int32_t VUOROKAUSI = 86400000;
constexpr const char* KUUKAUDET = "JanFebMarAprMayJunJulAugSepOctNovDec";

// 1..12 for the first three letters of the English month name (either case), else 0.
int Kuukauden_Numero(const char* nimi) {
  if (nimi == nullptr) return 0;
  // Month i starts at letter 3 * i, so 'Mar' is found at 6 and gives 3. Letters after the third
  // are ignored, and a shorter name gives 0.
  for (int i = 0; i < 12; ++i) {
    int j = 0;
    while (j < 3 && nimi[j] != '\0' && Isoksi(nimi[j]) == Isoksi(KUUKAUDET[3 * i + j])) ++j;
    if (j == 3) return i + 1;
  }
  return 0;
}

// The C library's local time text "Www Mmm dd hh:mm:ss yyyy\n" of the moment.
bool Aikateksti(std::time_t hetki, char (&teksti)[32]) {
  std::tm paikallinen{};
  if (localtime_r(&hetki, &paikallinen) == nullptr) return false;
  // The length check guarantees that the fixed positions read later, up to the year at 20..23,
  // exist.
  return asctime_r(&paikallinen, teksti) != nullptr && std::strlen(teksti) >= 24;
}

}  // namespace

int Aikaleima_Nyt_Tekstiksi(char* teksti, std::size_t koko, int muoto) {
  if (muoto < 1 || muoto > 6 || teksti == nullptr || koko == 0) return 0;
  SYSTEMTIME nyt{};
  paivamaarat_sisainen::lue_paikallisaika(&nyt);
  int tunnit = nyt.wHour, minuutit = nyt.wMinute, sekunnit = nyt.wSecond;
  if (Kisa_aika) {
    // Only the time of day follows the competition clock; the date stays the PC's.
    // The offset is set on the UI thread; list writers read it from their own.
    const std::int32_t ero = std::atomic_ref<std::int32_t>(AIKAERO).load(std::memory_order_relaxed);
    // 23:59:30 with an offset of 60 000 ms gives 86 370 000 + 60 000 = 86 430 000; less one day
    // that is 30 000, or 00:00:30.
    long long t = ((tunnit * 60LL + minuutit) * 60 + sekunnit) * 1000 + ero;
    if (t < 0) t += VUOROKAUSI;
    while (t > VUOROKAUSI) t -= VUOROKAUSI;
    tunnit = static_cast<int>(t / 3600000);
    minuutit = static_cast<int>(t / 60000 % 60);
    sekunnit = static_cast<int>(t / 1000 % 60);
  }
  const int v = nyt.wYear, kk = nyt.wMonth, pv = nyt.wDay;
  int pituus = 0;
  switch (muoto) {
    case 1: pituus = std::snprintf(teksti, koko, "%d.%d.%d", pv, kk, v); break;
    case 2: pituus = std::snprintf(teksti, koko, "%d.%d.%d %02d:%02d", pv, kk, v, tunnit, minuutit); break;
    case 3: pituus = std::snprintf(teksti, koko, "%02d:%02d:%02d", tunnit, minuutit, sekunnit); break;
    case 4:
      pituus = std::snprintf(teksti, koko, "%04d-%02d-%02d;%02d:%02d:%02d.000", v, kk, pv, tunnit, minuutit, sekunnit);
      break;
    case 5: pituus = std::snprintf(teksti, koko, "%02d:%02d", tunnit, minuutit); break;
    default:
      // The year is cut to two digits: 3 February 2031 at 04:05:06 gives 310203040506.
      pituus = std::snprintf(teksti, koko, "%02d%02d%02d%02d%02d%02d", v % 100, kk, pv, tunnit, minuutit, sekunnit);
      break;
  }
  if (pituus < 0) return 0;
  // snprintf returns the length the whole text would have had. For a cut text the length actually
  // stored is returned: 8 characters into 6 bytes give 5.
  return static_cast<std::size_t>(pituus) < koko ? pituus : static_cast<int>(koko - 1);
}

int Nyt_Sekunteina_Ja_Paivays(char* teksti, std::size_t koko) {
  const std::time_t hetki = paivamaarat_sisainen::lue_aikaarvo();
  std::tm paikallinen{};
  char aikateksti[32];
  if (localtime_r(&hetki, &paikallinen) == nullptr || !Aikateksti(hetki, aikateksti)) {
    // The text is emptied on failure, since the returned 0 is also the value at midnight.
    if (teksti != nullptr && koko > 0) teksti[0] = '\0';
    return 0;
  }
  // "Www Mmm dd hh:mm:ss yyyy": the day is right-aligned in two characters.
  const int paiva = std::atoi(aikateksti + (aikateksti[8] == ' ' ? 9 : 8));
  const int kuukausi = Kuukauden_Numero(aikateksti + 4);
  const int vuosi = std::atoi(aikateksti + 20);
  if (teksti != nullptr && koko > 0) std::snprintf(teksti, koko, "%02d.%02d.%04d", paiva, kuukausi, vuosi);
  // Seconds of the universal day moved by the whole hours of the zone.
  const long long u = ((static_cast<long long>(hetki) % 86400) + 86400) % 86400;
  const int yleistunti = static_cast<int>(u / 3600);
  // At 22:30 universal time and 00:30 local time, u is 81 000 and (0 - 22) * 3600 is -79 200,
  // which gives 1 800, or 00:30. The change of day needs no separate step.
  if (paikallinen.tm_hour != yleistunti) return static_cast<int>(u + (paikallinen.tm_hour - yleistunti) * 3600LL);
  return static_cast<int>(u);
}

int Aikaleima_Paivamaaraluvuksi(std::time_t hetki) {
  std::tm paikallinen{};
  if (localtime_r(&hetki, &paikallinen) == nullptr) return 0;
  // tm_mon counts from 0 and tm_year from 1900. 5 March 2031 gives 5 + 300 + 20 310 000 =
  // 20310305, so later dates compare greater.
  return paikallinen.tm_mday + 100 * (paikallinen.tm_mon + 1) + 10000 * (paikallinen.tm_year + 1900);
}

std::int32_t Lue_Paivays_Ja_Kellonaika(const char* teksti, int paivays[3]) {
  if (teksti == nullptr) return 0;
  char kopio[128];
  std::snprintf(kopio, sizeof kopio, "%s", teksti);
  char* sanat[8];
  // The expected order is weekday, month name, day, year, time. With fewer than five words paivays
  // is left as it was, so the caller should set it beforehand.
  if (Pilko_Teksti(sanat, kopio, " ", 8) < 5) return 0;
  paivays[0] = std::atoi(sanat[3]);
  const int kuukausi = Kuukauden_Numero(sanat[1]);
  // An unknown month name is stored as 5, so the month is never 0.
  paivays[1] = kuukausi != 0 ? kuukausi : 5;
  paivays[2] = std::atoi(sanat[2]);
  return Lue_Aika_Tekstista(sanat[4], '@');
}

int Pura_Paivamaara(char* teksti, int* kuukausi, int* paiva) {
  *kuukausi = 0;
  *paiva = 0;
  if (teksti == nullptr) return 1900;
  // The separators are noted before the split, which receives the text as writable.
  const bool viiva = std::strchr(teksti, '-') != nullptr;
  const bool piste = std::strchr(teksti, '.') != nullptr;
  char* kentat[3] = {};
  const int maara = Jaa_Numerokenttiin(teksti, kentat, static_cast<int>(std::strlen(teksti)), 3);
  if (maara < 2) {
    const int vuosi = std::atoi(maara == 1 ? kentat[0] : teksti);
    // A lone number below 1900 counts from 1900: 95 gives 1995, while 2031 stays as it is.
    return vuosi < 1900 ? vuosi + 1900 : vuosi;
  }
  const int a = std::atoi(kentat[0]);
  const int b = std::atoi(kentat[1]);
  const int c = maara > 2 ? std::atoi(kentat[2]) : 0;
  // A point means day.month.year and wins over a hyphen, which means year-month-day. With any
  // other separator only the first number is used, as the year, and month and day stay 0.
  if (piste) {
    *paiva = a;
    *kuukausi = b;
    return c;
  }
  if (viiva) {
    *kuukausi = b;
    *paiva = c;
    return a;
  }
  return a;
}

namespace {

// Days since 1970-01-01 of a calendar date; out-of-range days and months are
// carried over as the calendar would (month 13 is January of the next year).
long long Paivanumero(int vuosi, int kuukausi, int paiva) {
  using namespace std::chrono;
  // Adding months to January carries into the year, and the day is added as a plain count: 31
  // February 2031 is 1 February plus 30 days, or 3 March.
  const year_month ym = year{vuosi} / month{1} + months{kuukausi - 1};
  const sys_days alku{ym / day{1}};
  return alku.time_since_epoch().count() + (paiva - 1);
}

}  // namespace

double Pvm_Erotus_Sekunteina(int vuosi, int kuukausi, int paiva_kuussa, const SYSTEMTIME& paiva) {
  // Positive when paiva is the later date; its time of day is not used. From 28 February to 1
  // March 2031 is one day, 86400.0.
  const long long erotus = Paivanumero(paiva.wYear, paiva.wMonth, paiva.wDay) - Paivanumero(vuosi, kuukausi, paiva_kuussa);
  return static_cast<double>(erotus) * 86400.0;
}
