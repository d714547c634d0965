/*
 * Builds a web query from a template in the INI file: the text between each pair of dollar signs
 * is looked up in the macro table, and its value, taken from the race header or one port's
 * settings, is percent-encoded and put in its place. The template is read into a local buffer
 * first, because the caller's buffer supplies the default text and later takes the result. The
 * result grows in a string and is copied out only when it fits; on failure the caller gets an
 * empty string.
 */
#include "devices/kyselymalli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/loki.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

// Minus one hour until set otherwise: 12:00:00 is sent as 11:00:00.
int nettiaikaero = -3600000;

namespace {

constexpr int MALLIN_PITUUS = 127;
constexpr int NIMEN_PITUUS = 30;

enum Makro { TODAY = 5, DEVID = 6, TIME = 7, DATE = 11, LAST = 12, SEQ = 13, NORWAYTIME = 14, KISA = 15, KAUSI = 16 };
// Tried in this order: a name matches the first row that begins with it.
const Koodinimi kyselymakrot[] = {{TODAY, "TODAY"}, {DEVID, "DEVID"}, {TIME, "TIME"},
                                  {NORWAYTIME, "NORWAYTIME"}, {DATE, "DATE"}, {SEQ, "SEQ"},
                                  {KISA, "KISA"},   {KAUSI, "KAUSI"}, {LAST, "LAST"},
                                  {-1, nullptr}};

struct Kisapaiva {
  int vuosi, kuukausi, paiva;
};

// A part of 0 in the race header is today's.
Kisapaiva Kisan_Paiva() {
  Kisapaiva p{tanaan_vuosi, tanaan_kuukausi, tanaan_paiva};
  // Each part falls back on its own: a header of 2024, 0, 15 read in June gives 2024, 6, 15.
  if (sarjat) {
    if (sarjat[0].Racedate_Year) p.vuosi = sarjat[0].Racedate_Year;
    if (sarjat[0].Racedate_Month) p.kuukausi = sarjat[0].Racedate_Month;
    if (sarjat[0].Racedate_Day) p.paiva = sarjat[0].Racedate_Day;
  }
  return p;
}

// Drops the milliseconds and does not wrap at 24 hours: 90061000 ms gives 25:01:01.
std::string Kellonaika(long long ms) {
  const long long s = ms / 1000;
  char t[32];
  std::snprintf(t, sizeof t, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return t;
}

std::string Makron_Arvo(int makro, int portti) {
  const bool on_portti = portti >= 0 && portti < KELLOLAITTEITA;
  const Laiteasetukset& a = on_portti ? static_cast<const Laiteasetukset&>(kellolaitteet[portti]) : oletuslaite;
  const Kisapaiva pvm = Kisan_Paiva();
  char t[64] = "";
  switch (makro) {
    case TODAY:
      std::snprintf(t, sizeof t, "%04d-%02d-%02d", pvm.vuosi, pvm.kuukausi, pvm.paiva);
      return t;
    case DATE:
      std::snprintf(t, sizeof t, "%04d%02d%02d", pvm.vuosi, pvm.kuukausi, pvm.paiva);
      return t;
    case KAUSI:
      std::snprintf(t, sizeof t, "%d", pvm.vuosi);
      return t;
    case DEVID:
      // The length is bounded by the array, so an identifier that fills it without a NUL is not
      // read past its end.
      if (on_portti) return std::string(kellolaitteet[portti].asematunnus, strnlen(kellolaitteet[portti].asematunnus,
                                                                                 sizeof kellolaitteet[portti].asematunnus));
      return std::string(viimeisin_tunnus, strnlen(viimeisin_tunnus, sizeof viimeisin_tunnus));
    case TIME:
    case NORWAYTIME: {
      // A last time of 0 counts as no time received, and the filter limit stands in for it.
      long long aika = a.ViimeksiSaatuAika != 0 ? a.ViimeksiSaatuAika : a.Suodata_aikaisemmat;
      if (makro == NORWAYTIME) {
        aika += nettiaikaero;
        // A shift past midnight does not wrap to the day before: 00:30:00 less one hour gives
        // 00:00:00, not 23:30:00.
        if (aika <= 0) return "00:00:00";
      }
      return Kellonaika(aika);
    }
    case SEQ:
      std::snprintf(t, sizeof t, "%d", a.ViimeksiSaatuNro);
      return t;
    case LAST:
      // Widened before the addition, so the largest int does not overflow.
      std::snprintf(t, sizeof t, "%lld", static_cast<long long>(a.ViimeksiSaatuNro) + 1);
      return t;
    case KISA: {
      if (!sarjat) return {};
      char kisa[sizeof sarjat[0].Class];
      const int pituus = Kentta_Tekstiksi(kisa, sarjat[0].Class, sizeof kisa);
      return std::string(kisa, static_cast<std::size_t>(pituus > 0 ? pituus : 0));
    }
  }
  return {};
}

}  // namespace

std::string Prosenttikoodaa(const char* teksti) {
  static const char heksat[] = "0123456789ABCDEF";
  std::string tulos;
  // Unsigned bytes keep the table index within 0 to 15; a CP1252 0xE4 becomes %C3%A4.
  for (unsigned char c : pfcp::Cp1252ToUtf8(teksti ? teksti : "")) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      tulos += static_cast<char>(c);
    } else {
      tulos += '%';
      tulos += heksat[c >> 4];
      tulos += heksat[c & 15];
    }
  }
  return tulos;
}

int Tayta_Kyselymalli(char* kohde, int portti, const char* osio, const char* avain) {
  char malli[MALLIN_PITUUS + 1];
  // kohde must hold a terminated string on entry, even an empty one.
  GetPrivateProfileString(osio, avain, kohde, malli, sizeof malli, ini_polku);
  if (std::strlen(malli) < 10) {
    Kirjoita_Lokiin("Missing Query definition", osio ? osio : "");
    kohde[0] = 0;
    return -1;
  }
  std::string tulos;
  for (const char* p = malli; *p; ++p) {
    if (*p != '$') {
      tulos += *p;
      continue;
    }
    const char* loppu = std::strchr(p + 1, '$');
    if (!loppu) {
      Kirjoita_Lokiin("Macro delimiter error ($)", p);
      kohde[0] = 0;
      return -2;
    }
    const std::string nimi(p + 1, loppu);
    const int makro = nimi.size() <= NIMEN_PITUUS ? Tekstin_Koodi_Taulukosta(kyselymakrot, nimi.c_str()) : -1;
    if (makro < 0)
      tulos.append(p, loppu + 1);  // not ours: kept as it stands
    else
      tulos += Prosenttikoodaa(Makron_Arvo(makro, portti).c_str());
    // The loop's increment then steps past the closing '$', which would otherwise open a new
    // macro.
    p = loppu;
  }
  // The NUL needs a byte too, so 1023 characters is the longest query that passes.
  if (tulos.size() >= static_cast<std::size_t>(KYSELYN_KOKO)) {
    Kirjoita_Lokiin("Query too long", malli);
    kohde[0] = 0;
    return -3;
  }
  std::memcpy(kohde, tulos.c_str(), tulos.size() + 1);
  return static_cast<int>(tulos.size());
}
