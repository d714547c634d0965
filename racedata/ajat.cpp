/*
 * Turns times in 32-bit milliseconds into several text forms and back, and cuts or rounds them to
 * a precision code. Most writers split the absolute value with Pura, write all three decimals and
 * then drop characters from the end by the code, so precision is lost by cutting and not by
 * rounding. Readers collect digit groups in 64 bits and pass the sum through Rajaa_Aikaan. The
 * buffer versions make the same text as their string versions and copy it with Kirjoita. The marks
 * aikamerkki and Plussaero are shared settings, so the same time can give a different text when
 * they change.
 */
#include "racedata/ajat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "racedata/tekstikentat.h"

namespace {

// The unit of a precision code; 0 for a code that is none of the four.
std::int64_t Yksikko(char tarkkuus) {
  switch (tarkkuus) {
    case '=': return 1000;
    case '>': return 100;
    case '?': return 10;
    case '@': return 1;
    default: return 0;
  }
}

// Characters cut off the end of a text written with three decimals; a code
// that is none of the four cuts oletus characters.
std::size_t Leikattavat(char tarkkuus, std::size_t oletus) {
  // With 12.345 the four codes leave 12, 12.3, 12.34 and 12.345; '=' cuts four characters because
  // the decimal mark goes too.
  switch (tarkkuus) {
    case '=': return 4;
    case '>': return 2;
    case '?': return 1;
    case '@': return 0;
    default: return oletus;
  }
}

void Leikkaa(std::string& teksti, char tarkkuus, std::size_t oletus) {
  std::size_t n = Leikattavat(tarkkuus, oletus);
  // Sizes are unsigned, so a text shorter than the cut must become empty here instead of wrapping
  // to a huge length.
  teksti.resize(teksti.size() > n ? teksti.size() - n : 0);
}

// Parts of |aika|; 64 bits so that the most negative time has a text too.
struct Osat {
  long long h, m, s, f;
};

Osat Pura(std::int32_t aika) {
  long long a = aika < 0 ? -static_cast<long long>(aika) : aika;
  // 3725678 gives 1 h, 2 min, 5 s and 678 ms. Hours are not wrapped and reach 596 at the ends of
  // the 32-bit range.
  return Osat{a / 3600000, (a / 60000) % 60, (a / 1000) % 60, a % 1000};
}

template <typename... Arvot>
std::string Muotoile(const char* muoto, Arvot... arvot) {
  char tila[64];
  // snprintf returns the length of the whole text even if it had to cut it, and that length is
  // read from the buffer below. A format used here must therefore stay under 64 characters.
  int n = std::snprintf(tila, sizeof tila, muoto, arvot...);
  return std::string(tila, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// A text that does not fit is cut to koko - 1 characters and still ends in a null. The result is
// the number of characters written without the null; a null buffer or zero size is left untouched
// and gives 0.
int Kirjoita(char* puskuri, std::size_t koko, const std::string& teksti) {
  if (!puskuri || koko == 0) return 0;
  std::size_t n = teksti.size() < koko ? teksti.size() : koko - 1;
  std::memcpy(puskuri, teksti.data(), n);
  puskuri[n] = '\0';
  return static_cast<int>(n);
}

// "h:mm:ss.fff" of |aika| cut to the precision, leading blanks, zeros and
// colons skipped, a "0" before a bare fraction. Empty below the precision.
std::string Kaksoispisteosa(std::int32_t aika, char tarkkuus) {
  Osat o = Pura(aika);
  // Digit by digit, not through a format: every time on a result page comes here.
  char tyo[40];
  // The hours take at most three digits, so the conversion cannot run out of room, and the space
  // after the first 24 characters holds the ten of ":mm:ss.fff".
  char* p = std::to_chars(tyo, tyo + 24, o.h).ptr;
  const auto Kaksi = [&p](long long arvo) {
    *p++ = static_cast<char>('0' + arvo / 10);
    *p++ = static_cast<char>('0' + arvo % 10);
  };
  *p++ = ':';
  Kaksi(o.m);
  *p++ = ':';
  Kaksi(o.s);
  *p++ = '.';
  *p++ = static_cast<char>('0' + o.f / 100);
  Kaksi(o.f % 100);
  std::size_t pituus = static_cast<std::size_t>(p - tyo);
  // The cut comes before the skipping: 83456 at '>' goes from "0:01:23.456" to "0:01:23.4" and
  // then to "1:23.4". An unknown code cuts nothing here, whereas the other writers then cut to
  // tenths.
  const std::size_t leikattavat = Leikattavat(tarkkuus, 0);
  pituus = pituus > leikattavat ? pituus - leikattavat : 0;
  std::size_t i = 0;
  while (i < pituus && (tyo[i] == ' ' || tyo[i] == '0' || tyo[i] == ':')) ++i;
  // 400 ms at '=' leaves "0:00:00", which is skipped whole; at '>' the skipping stops at the point
  // and the result is "0.4".
  if (i == pituus) return {};
  std::string loput;
  if (tyo[i] == '.') loput += '0';
  loput.append(tyo + i, pituus - i);
  return loput;
}

std::string Ero_Kaksoispistein(std::int32_t ero, char tarkkuus, bool etumerkki) {
  std::string teksti;
  if (etumerkki) teksti += Plussaero;
  return teksti + Kaksoispisteosa(ero, tarkkuus);
}

// Decimal value of the leading digits after leading blanks, held at a bound
// far above any time: hours at the bound still fit 64 bits as milliseconds
// with minutes, seconds and the fraction added.
long long Luku(const char* p) {
  constexpr long long raja = 1000000000000LL;
  while (*p == ' ') ++p;
  long long arvo = 0;
  // Holding the value at the bound after each digit keeps the next multiplication by ten within 64
  // bits, however long the digit run is.
  for (; *p >= '0' && *p <= '9'; ++p) arvo = std::min(arvo * 10 + (*p - '0'), raja);
  return arvo;
}

long long Luku(const std::string& numerot) { return Luku(numerot.c_str()); }

// Milliseconds of a fraction given by its digits: the first three count.
long long Murto_Osa(const std::string& numerot) {
  // Indexed by the number of digits, so "5" is 500 ms, "25" is 250 and "1234" is 123; no digits
  // give 0.
  static const long long kertoimet[] = {0, 100, 10, 1};
  std::size_t n = numerot.size() < 3 ? numerot.size() : 3;
  return Luku(numerot.substr(0, n)) * kertoimet[n];
}

}  // namespace

// The bounds are symmetric: the most negative 32-bit value is not returned, so a result can be
// negated without overflow.
std::int32_t Rajaa_Aikaan(long long arvo) {
  constexpr long long suurin = std::numeric_limits<std::int32_t>::max();
  if (arvo > suurin) return static_cast<std::int32_t>(suurin);
  if (arvo < -suurin) return static_cast<std::int32_t>(-suurin);
  return static_cast<std::int32_t>(arvo);
}

std::int32_t Katkaise_Tarkkuuteen(std::int32_t aika, char tarkkuus) {
  std::int64_t yksikko = Yksikko(tarkkuus);
  // Unit 0 of an unknown code must not reach the division below, and unit 1 would change nothing.
  if (yksikko <= 1) return aika;
  // The remainder takes the sign of the time, so the cut goes towards zero: at '=' both 12789 and
  // -12789 lose their 789.
  return static_cast<std::int32_t>(aika - aika % yksikko);
}

std::int32_t Pyorista_Tarkkuuteen(std::int32_t aika, char tarkkuus) {
  std::int64_t yksikko = Yksikko(tarkkuus);
  if (yksikko <= 1) return aika;
  std::int64_t t = aika - aika % yksikko;
  // For times from zero up a half goes upwards: at '=' 12499 gives 12000 and 12500 gives 13000.
  // Where the step up would pass the 32-bit maximum, the time stays cut.
  if (aika - t >= yksikko / 2 && t + yksikko <= std::numeric_limits<std::int32_t>::max()) t += yksikko;
  return static_cast<std::int32_t>(t);
}

std::string Aika_Tekstiksi(std::int32_t aika, char tarkkuus) {
  Osat o = Pura(aika);
  std::string teksti;
  // The largest nonzero part picks the shape. At '>' 3725678 becomes " 1.02.05,6" and 65432
  // becomes " 1.05,4". The first character is a blank or the minus, except that hours of two or
  // more digits take the blank's place.
  if (aika >= 0) {
    if (o.h > 0)
      teksti = Muotoile("%2lld.%02lld.%02lld,%03lld", o.h, o.m, o.s, o.f);
    else if (o.m >= 1)
      teksti = Muotoile(" %lld.%02lld,%03lld", o.m, o.s, o.f);
    else
      teksti = Muotoile(" %lld,%03lld", o.s, o.f);
  } else {
    if (o.h > 0)
      teksti = Muotoile("-%lld.%02lld.%02lld,%03lld", o.h, o.m, o.s, o.f);
    else if (o.m >= 1)
      teksti = Muotoile("-%lld.%02lld,%03lld", o.m, o.s, o.f);
    else
      teksti = Muotoile("-%lld,%03lld", o.s, o.f);
  }
  Leikkaa(teksti, tarkkuus, 2);
  return teksti;
}

int Aika_Tekstiksi(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus) {
  return Kirjoita(puskuri, koko, Aika_Tekstiksi(aika, tarkkuus));
}

std::string Aika_Tekstiksi_Taysi(std::int32_t aika, char tarkkuus) {
  Osat o = Pura(aika);
  std::string teksti = Muotoile("%lld:%02lld:%02lld.%03lld", o.h, o.m, o.s, o.f);
  // Pura drops the sign, so it is put back here. Unlike Aika_Tekstiksi this form keeps zero hours
  // and minutes: 5250 at '?' is "0:00:05.25".
  if (aika < 0) teksti.insert(0, 1, '-');
  Leikkaa(teksti, tarkkuus, 2);
  return teksti;
}

int Aika_Tekstiksi_Taysi(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus) {
  return Kirjoita(puskuri, koko, Aika_Tekstiksi_Taysi(aika, tarkkuus));
}

std::string Aika_Tekstiksi_Kaksoispistein(std::int32_t aika, char tarkkuus) {
  if (aika == 0) return "0";
  std::string teksti = aika < 0 ? "-" : "";
  // The decimal mark is swapped only now, because Kaksoispisteosa looks for '.' itself when it
  // decides on the leading zero.
  for (char c : Kaksoispisteosa(aika, tarkkuus)) teksti += c == '.' ? aikamerkki : c;
  return teksti;
}

int Aika_Tekstiksi_Kaksoispistein(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus) {
  return Kirjoita(puskuri, koko, Aika_Tekstiksi_Kaksoispistein(aika, tarkkuus));
}

std::string Ero_Tekstiksi_Plussalla(std::int32_t ero, char tarkkuus, bool tyhja_nolla, bool viiva_nolla) {
  if (ero == 0) {
    // All three forms of a zero are two characters wide, so the choice does not shift a column.
    if (!tyhja_nolla) return std::string(1, Plussaero) + "0";
    return viiva_nolla ? " -" : "  ";
  }
  return Ero_Kaksoispistein(ero, tarkkuus, true);
}

int Ero_Tekstiksi_Plussalla(char* puskuri, std::size_t koko, std::int32_t ero, char tarkkuus, bool tyhja_nolla,
                            bool viiva_nolla) {
  return Kirjoita(puskuri, koko, Ero_Tekstiksi_Plussalla(ero, tarkkuus, tyhja_nolla, viiva_nolla));
}

std::string Ero_Tekstiksi_Etumerkilla(std::int32_t ero, char tarkkuus, bool tyhja_nolla, bool viiva_nolla) {
  if (ero == 0) {
    if (!tyhja_nolla) return "0";
    return viiva_nolla ? "-" : " ";
  }
  // A positive difference carries no mark here, whereas Ero_Tekstiksi_Plussalla marks each nonzero
  // one.
  return Ero_Kaksoispistein(ero, tarkkuus, ero < 0);
}

int Ero_Tekstiksi_Etumerkilla(char* puskuri, std::size_t koko, std::int32_t ero, char tarkkuus, bool tyhja_nolla,
                              bool viiva_nolla) {
  return Kirjoita(puskuri, koko, Ero_Tekstiksi_Etumerkilla(ero, tarkkuus, tyhja_nolla, viiva_nolla));
}

std::string Aika_Pistemuotoon(std::int32_t aika, char tarkkuus) {
  Osat o = Pura(aika);
  std::string teksti = Muotoile(" %2lld.%02lld.%02lld,%03lld", o.h, o.m, o.s, o.f);
  Leikkaa(teksti, tarkkuus, 2);
  std::size_t i = 0;
  // Blanks replace leading zeros and points one for one, so the width stays the same up to 99
  // hours. At '>' 65432 starts as "  0.01.05,4" and ends as "     1.05,4", and -65432 as "
  // -1.05,4". The comma stops the loop, so a time under a second keeps its bare fraction.
  for (; i < teksti.size(); ++i) {
    char c = teksti[i];
    if (c == '0' || c == '.')
      teksti[i] = ' ';
    else if (c != ' ')
      break;
  }
  // The sign goes just left of the first digit kept, or last when none is.
  std::size_t paikka = i == teksti.size() ? i - 1 : (i > 0 ? i - 1 : 0);
  if (!teksti.empty()) teksti[paikka] = aika < 0 ? '-' : ' ';
  return teksti;
}

int Aika_Pistemuotoon(char* puskuri, std::size_t koko, std::int32_t aika, char tarkkuus) {
  return Kirjoita(puskuri, koko, Aika_Pistemuotoon(aika, tarkkuus));
}

// Milliseconds are dropped, not rounded, and hours appear from 60 minutes on: 3725678 gives
// "01:02:05".
std::string Kesto_Tekstiksi(std::int32_t aika) {
  if (aika < 1) return "00:00";
  long long minuutit = aika / 60000;
  long long sekunnit = aika / 1000 - 60 * minuutit;
  if (minuutit >= 60) return Muotoile("%02lld:%02lld:%02lld", minuutit / 60, minuutit % 60, sekunnit);
  return Muotoile("%02lld:%02lld", minuutit, sekunnit);
}

int Kesto_Tekstiksi(char* puskuri, std::size_t koko, std::int32_t aika) {
  return Kirjoita(puskuri, koko, Kesto_Tekstiksi(aika));
}

std::string Sekunnit_Yhdella_Desimaalilla(std::int32_t aika) {
  if (aika < 1) return "0.0";
  char tila[32];
  // The format rounds, unlike the cutting writers: 12360 gives 12.4 here but 12,3 from
  // Aika_Tekstiksi at '>'.
  int n = std::snprintf(tila, sizeof tila, "%.1f", (aika / 100.0) / 10.0);
  return std::string(tila, n > 0 ? static_cast<std::size_t>(n) : 0);
}

int Sekunnit_Yhdella_Desimaalilla(char* puskuri, std::size_t koko, std::int32_t aika) {
  return Kirjoita(puskuri, koko, Sekunnit_Yhdella_Desimaalilla(aika));
}

// Collects up to four digit groups and then aligns them from the right, so the meaning of a group
// depends on how many follow it and on the precision. "1.02" is 62000 at '=', but at '>' it is one
// second and the fraction "02", 1020 before that fraction is cut to one digit. A null or empty
// text gives 0.
std::int32_t Lue_Aika_Tekstista(const char* teksti, char tarkkuus) {
  std::string ryhmat[4];
  int ryhma = 0;
  bool negatiivinen = false, alkanut = false;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(teksti ? teksti : ""); *p && *p < 128;
       ++p) {
    unsigned char c = *p;
    if (c >= '0' && c <= '9') {
      ryhmat[ryhma] += static_cast<char>(c);
    } else if (c == ',' || c == '.' || c == '/' || c == ':') {
      if (ryhma == 3) break;
      ++ryhma;
    } else if (c == '-') {
      // A minus counts only while the first group is still empty or zero; a later one is passed
      // over.
      if (Luku(ryhmat[0]) == 0) negatiivinen = true;
    } else if (c == ' ') {
      // Blanks before the time are skipped, but one after it has begun ends the reading.
      if (alkanut) break;
      continue;
    } else {
      break;
    }
    alkanut = true;
  }

  // The last group read goes to the seconds at '=' (unless four were read),
  // else to the fraction.
  int kohde = tarkkuus == '=' && ryhma < 3 ? 2 : 3;
  int siirto = kohde - ryhma;
  if (siirto > 0) {
    // Goes from the last group down so that a group is moved before its place is overwritten; the
    // places left behind become empty and count as zero.
    for (int i = ryhma; i >= 0; --i) {
      ryhmat[i + siirto] = ryhmat[i];
      ryhmat[i].clear();
    }
  }

  std::string murto = ryhmat[3];
  // Digits beyond the precision are dropped, not rounded: "5,67" at '>' gives 5600.
  if (tarkkuus == '>' && murto.size() > 1) murto.resize(1);
  if (tarkkuus == '?' && murto.size() > 2) murto.resize(2);
  long long kokonaiset = ((Luku(ryhmat[0]) * 60 + Luku(ryhmat[1])) * 60 + Luku(ryhmat[2])) * 1000;
  long long tulos = kokonaiset + Murto_Osa(murto);
  return Rajaa_Aikaan(negatiivinen ? -tulos : tulos);
}

std::int32_t Lue_Sekunnit_Tekstista(const char* teksti) {
  // Works on a copy because the minus is overwritten with a blank; characters past the first 127
  // are not read.
  char tyo[128];
  std::size_t n = teksti ? strnlen(teksti, sizeof tyo - 1) : 0;
  if (n) std::memcpy(tyo, teksti, n);
  tyo[n] = '\0';
  bool negatiivinen = false;
  if (char* miinus = std::strchr(tyo, '-')) {
    *miinus = ' ';
    negatiivinen = true;
  }
  long long palat[3] = {0, 0, 0};
  int maara = 0;
  for (char* p = tyo; *p && maara < 3;) {
    // An empty part between two separators is not counted, so "1::5" is read as one minute and
    // five seconds.
    std::size_t pituus = std::strcspn(p, ".,:/)");
    if (pituus > 0) palat[maara++] = Luku(p);
    p += pituus;
    if (*p) ++p;
  }
  long long tulos = 0;
  // Each part weighs 60 times the next, and the result is in seconds, not milliseconds: "1:02:05"
  // gives 3725.
  for (int i = 0; i < maara; ++i) tulos = tulos * 60 + palat[i];
  return Rajaa_Aikaan(negatiivinen ? -tulos : tulos);
}

std::int32_t Aikakentat_Millisekunneiksi(char** kentat, int maara) {
  // A wrong count or a missing field gives 0, which the caller cannot tell from a zero time.
  if (!kentat || maara < 1 || maara > 4) return 0;
  for (int i = 0; i < maara; ++i)
    if (!kentat[i]) return 0;
  bool negatiivinen = false;
  // The minus is blanked in the caller's own text, as Luku would otherwise stop at it and read 0.
  if (char* miinus = std::strchr(kentat[0], '-')) {
    *miinus = ' ';
    negatiivinen = true;
  }
  // The fraction's digits; a field may run on past a blank where a '-'
  // ended it, so its length is that of its leading digit run.
  const char* murto = kentat[maara - 1];
  while (*murto == ' ') ++murto;
  std::size_t numeroita = std::strspn(murto, "0123456789");
  long long tulos = Murto_Osa(std::string(murto, numeroita));
  long long kokonaiset = 0;
  // The last field is always the fraction and the ones before it run in steps of 60: "1", "02",
  // "5" give 62500, while a single "5" is 500.
  for (int i = 0; i < maara - 1; ++i) kokonaiset = kokonaiset * 60 + Luku(kentat[i]);
  tulos += kokonaiset * 1000;
  if (negatiivinen && tulos > 0) tulos = -tulos;
  return Rajaa_Aikaan(tulos);
}

std::int32_t Lue_Aikaryhmat(char* teksti) {
  if (teksti == nullptr) return 0;
  char* kentat[4] = {};
  // Asks for at most four fields, the most that Aikakentat_Millisekunneiksi accepts.
  const int maara = Jaa_Numerokenttiin(teksti, kentat, static_cast<int>(std::strlen(teksti)), 4);
  return maara > 0 ? Aikakentat_Millisekunneiksi(kentat, maara) : 0;
}
