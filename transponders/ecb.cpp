/*
 * Turns text lines of lettered fields into card times, gate impulses and status messages, and
 * hands the times to the intake. A web service's reply is first cut into records, each judged by
 * its date, its time and the device's time limits; an accepted record then goes through the same
 * line handler as any other line. The port selects a device in kellolaitteet, whose offset, flags
 * and latest values are used and updated; a port outside the table falls back on oletuslaite. With
 * synchronising on, the service ports wait for one another through uusin_palveluaika, so that
 * times are handed on roughly in time order.
 */
#include "transponders/ecb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/vastaanotto.h"
#include "racedata/yhteiset.h"
#include "network/yhteysmonitori.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "timing/kisakello.h"
#include "transponders/emitkortit.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/lukijasanomat.h"

std::atomic<HWND> emit_palveluikkuna{nullptr};
// While set, accepted service records go to the byte log and not to the line handler, so no times
// are recorded from them.
std::atomic<bool> emit_palvelun_testikeruu{false};
// Milliseconds that one record may wait for the other services.
DWORD palvelujen_odotusraja = 10000;

namespace {

constexpr char ETX = 0x03;
constexpr int TILARIVIN_OSA = 4;
constexpr int TILAVIESTIN_PITO = 10;
constexpr UINT WM_AIKA_NUMEROLLE = WM_APP + 123;
constexpr WORD PALVELUN_AIKA = 701;
// One more than the latest value a day of 86400000 ms can reach, so it can't be mistaken for a
// time of day.
constexpr std::int32_t PAIVA_MYOHEMPI = 86400001;
constexpr int MALLI_EMIT_PALVELU = 463;
constexpr int MALLI_CHRONOTRACK_PALVELU = 459;

// Pilko_Rivi treats two of these differently: ETX and zero end the whole line, the others just the
// field.
bool Erotin(char c) { return c == ';' || c == '\t' || c == '\r' || c == '\n' || c == ETX || c == 0; }

// Longer text is cut silently to ECB_TEKSTI - 1 characters; the result is terminated in every
// case.
void Kopioi(char (&kohde)[ECB_TEKSTI], const char* p, int n) {
  n = std::clamp(n, 0, ECB_TEKSTI - 1);
  std::memcpy(kohde, p, static_cast<std::size_t>(n));
  kohde[n] = 0;
}

// Stops at the first character that is not a digit, so empty or non-numeric text gives 0. The cap
// keeps the next step, at most 1000000009, within an int.
int Luku(const char* p, int n) {
  int arvo = 0;
  for (int i = 0; i < n && p[i] >= '0' && p[i] <= '9'; ++i) arvo = std::min(arvo * 10 + (p[i] - '0'), 100000000);
  return arvo;
}

// The fields of one line.
struct Ecb_Rivi {
  // Kept apart from the text because an N field may come empty; that still makes a card line, one
  // without a number.
  bool n_tuli = false;
  char n[ECB_TEKSTI] = {};
  char e[ECB_TEKSTI] = {};
  bool f_tuli = false;  // a gate field in the open-close state, with its time
  char f[ECB_TEKSTI] = {};
  char portin_merkki = 0;
  int c = 0;
  int m = 0;
  char w[ECB_TEKSTI] = {};
  bool info = false;
};

// Each field is a letter followed by its text, so "N123;E10:00:05;C2;M17" gives card 123, its
// time, code 2 and number 17. Unknown letters are skipped, and of a repeated field the last one
// stands.
void Pilko_Rivi(const char* rivi, int pituus, Ecb_Rivi& r) {
  const char avoin = oletuslaite.openclose;
  int i = 0;
  while (i < pituus && rivi[i] != ETX && rivi[i] != 0) {
    const char kirjain = rivi[i];
    if (kirjain == ';' || kirjain == '\t' || kirjain == '\r' || kirjain == '\n') {
      ++i;
      continue;
    }
    const char* teksti = rivi + i + 1;
    int n = 0;
    while (i + 1 + n < pituus && !Erotin(teksti[n])) ++n;
    switch (kirjain) {
      case 'N':
        r.n_tuli = true;
        Kopioi(r.n, teksti, n);
        break;
      case 'E':
        Kopioi(r.e, teksti, n);
        break;
      case 'F':
        // The gate, a separator, the state, then the time: a shorter field carries no time.
        if (n >= 4 && teksti[2] == avoin) {
          // A gate field in the other state leaves f_tuli false, so it yields no time.
          r.f_tuli = true;
          r.portin_merkki = teksti[0];
          Kopioi(r.f, teksti + 3, n - 3);
        }
        break;
      case 'C':
        r.c = Luku(teksti, n);
        break;
      case 'M':
        r.m = Luku(teksti, n);
        break;
      case 'W':
        Kopioi(r.w, teksti, n);
        break;
      case 'I':
        r.info = true;
        break;
      default:
        break;
    }
    // Moves to the separator, which the next round skips. Even an empty field advances by its
    // letter, so the loop ends.
    i += 1 + n;
  }
}

std::int32_t Aika(const char* teksti) {
  while (*teksti == ' ') ++teksti;
  return Lue_Aika_Tekstista(teksti, '@');
}

bool Aika_Tuli(const Ecb_Rivi& r) { return r.e[0] != 0 || r.f_tuli; }

// 2 is a card with its own time, 1 a card or a time without that pair, 0 nothing to record. A card
// with just a gate time is 1, and its time is then recorded as a gate impulse without the card.
int Lajin_Numero(const Ecb_Rivi& r) {
  if (r.info) return 0;
  if (r.n_tuli && r.e[0]) return 2;
  return r.n_tuli || Aika_Tuli(r) ? 1 : 0;
}

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// The day log "ecb_yyyymmdd.log" of the working folder, a line at a time.
void Kirjaa_Paivalokiin(const char* rivi, int pituus) {
  // The name follows the competition clock's date, so a new file begins when that date changes.
  // kansio is joined without a separator and has to bring its own. Opening and closing for every
  // line leaves nothing buffered between lines; if the file can't be opened, the line is skipped.
  const SYSTEMTIME pv = Kisakellon_Paikallisaika();
  char polku[300];
  std::snprintf(polku, sizeof polku, "%secb_%04d%02d%02d.log", kansio, pv.wYear, pv.wMonth, pv.wDay);
  std::FILE* f = std::fopen(polku, "ab");
  if (f == nullptr) return;
  std::fwrite(rivi, 1, static_cast<std::size_t>(pituus), f);
  std::fputc('\n', f);
  std::fclose(f);
}

// The time is replaced even by an earlier one, while the number can only grow.
void Paivita_Viimeisin(Kellolaite& l, std::int32_t aika, int m) {
  l.ViimeksiSaatuAika = aika;
  if (m > l.ViimeksiSaatuNro) l.ViimeksiSaatuNro = m;
}

// A date field "yyyy-mm-dd hh:mm:ss.fff" against the race date: 1 after it, -1 before, 0 the same day.
int Verrattu_Kisapaivaan(const char* teksti) {
  // Reads fixed columns up to the tenth character, so the caller must have checked that the text
  // is at least 10 long.
  const int vuosi = Luku(teksti, 4), kuukausi = Luku(teksti + 5, 2), paiva = Luku(teksti + 8, 2);
  int kv = 0, kk = 0, kp = 0;
  if (sarjat != nullptr && sarjat[0].Racedate_Year != 0) {
    kv = sarjat[0].Racedate_Year, kk = sarjat[0].Racedate_Month, kp = sarjat[0].Racedate_Day;
  } else {
    const SYSTEMTIME nyt = Kisakellon_Paikallisaika();
    kv = nyt.wYear, kk = nyt.wMonth, kp = nyt.wDay;
  }
  // Month and day together stay at or below 1231, under the 10000 that one year weighs, so the
  // numbers compare in calendar order.
  const long paivays = vuosi * 10000L + kuukausi * 100L + paiva, kisa = kv * 10000L + kk * 100L + kp;
  return paivays > kisa ? 1 : paivays < kisa ? -1 : 0;
}

// The sleep between looks at the other services, by the port.
DWORD Odotusaskel(int portti) {
  switch (portti) {
    case 0: case 6: return 20;
    case 1: case 7: return 25;
    case 2: case 8: return 10;
    case 3: case 5: return 8;
    default: return 15;
  }
}

}  // namespace

// Parses without touching any device. Each output pointer may be null, but a time that isn't asked
// for doesn't count: a card with an E time gives 1 instead of 2 when e_aika is null. The times are
// left unwritten when their fields are missing, and w is written for an information line alone.
int Pura_ECB_Rivi(const char* rivi, int pituus, char (*n)[ECB_TEKSTI], std::int32_t* e_aika, std::int32_t* f_aika,
                  char* portin_merkki, int* c, int* m, char (*w)[ECB_TEKSTI]) {
  if (rivi == nullptr || pituus < 1) return 0;
  Ecb_Rivi r;
  Pilko_Rivi(rivi, pituus, r);
  if (n) std::memcpy(*n, r.n, sizeof r.n);
  if (c) *c = r.c;
  if (m) *m = r.m;
  if (portin_merkki) *portin_merkki = r.portin_merkki;
  if (r.info) {
    if (w) std::memcpy(*w, r.w, sizeof r.w);
    return 0;
  }
  bool aika = false;
  if (e_aika && r.e[0]) {
    *e_aika = Aika(r.e);
    aika = true;
  }
  if (f_aika && r.f_tuli) {
    *f_aika = Aika(r.f);
    aika = true;
  }
  if (r.n_tuli && aika) return 2;
  return r.n_tuli || aika ? 1 : 0;
}

// Returns 0 for a handled line, -1 when nothing was recorded, and for a card time whatever the
// intake answers.
int Kasittele_ECB_Rivi(char* rivi, int pituus, int portti) {
  if (rivi == nullptr || pituus < 1) return -1;
  Kellolaite* l = Portti(portti);
  // The intake receives -1 for every port outside the table.
  if (l == nullptr) portti = -1;
  Ecb_Rivi r;
  Pilko_Rivi(rivi, pituus, r);
  const int laji = Lajin_Numero(r);
  // Comes before the day log, so status messages with text are not written there.
  if (r.info && r.w[0]) {
    if (l == nullptr) return -1;
    if (l->LiputB & LAITE_B_NAYTAJUOKSEVAAIKA) Aseta_Tilarivin_Teksti_Saikeesta(TILARIVIN_OSA, r.w, TILAVIESTIN_PITO);
    return 0;
  }
  if (l != nullptr && (l->LiputC & LAITE_C_KELLOLOKI))
    Kirjaa_Paivalokiin(rivi, static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus))));

  if (laji == 1) {
    // Only a gate impulse is a time without a card: a card number alone records nothing.
    if (!r.f_tuli) return -1;
    std::int32_t aika;
    if (l != nullptr) {
      const std::int32_t t =
          (l->LiputB & LAITE_B_TUNNISTEAIKAPC) ? static_cast<std::int32_t>(l->sanomaaika.load()) : Aika(r.f);
      // The device keeps the time without the offset: 36000000 with an offset of -500 is stored as
      // it is but recorded as 35999500.
      aika = t + l->Offset;
      Paivita_Viimeisin(*l, t, r.m);
    } else {
      aika = Aika(r.f) + oletuslaite.Offset;
    }
    // Gate 0 is the start and any other gate the finish. The channels come from the default device
    // even when the port has one of its own.
    const char kanava = r.portin_merkki == '0' ? oletuslaite.Lahtoaikakanava : oletuslaite.Maaliaikakanava;
    Vastaanota_Nro_Aika(aika, 0, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
    return 0;
  }
  if (laji != 2) return -1;

  std::int32_t t = Aika(r.e);
  std::int32_t aika;
  if (l != nullptr) {
    // Stored before the switch below, so it shows the time in the line even when sanomaaika is
    // what gets recorded.
    l->ViimeksiSaatuAika = t;
    if (l->LiputB & LAITE_B_TUNNISTEAIKAPC) t = static_cast<std::int32_t>(l->sanomaaika.load());
    aika = t + l->Offset;
    if (r.m > l->ViimeksiSaatuNro) l->ViimeksiSaatuNro = r.m;
  } else {
    aika = t + oletuslaite.Offset;
  }
  // A card line with an empty number still has a time. It is posted to the main window with the
  // channel letter Y in the high word, so this thread doesn't wait for the window.
  if (r.n[0] == 0) {
    const HWND ikkuna = paaikkuna;
    if (IsWindow(ikkuna)) PostMessage(ikkuna, WM_AIKA_NUMEROLLE, static_cast<WPARAM>('Y') << 16, aika);
    return 0;
  }
  // When the card window takes the reading, the line ends here and no time is recorded.
  if (Tunnisteikkunaan(r.n, MAKEWPARAM(TUNNISTEIKKUNAN_LUKEMA, LUKEMA_ECB_NUMERO))) return 0;
  char kanava;
  // Without a device, a code outside 1 to 248, such as the 0 of a line with no C field, gets the
  // default fixed channel.
  if (l != nullptr)
    kanava = (l->LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? l->Vakioaikakanava : Koodin_Aikakanava(r.c);
  else
    kanava = r.c >= 1 && r.c <= 248 ? Koodin_Aikakanava(r.c) : oletuslaite.Vakioaikakanava;
  return Vastaanota_Tunniste_Aika(aika, r.n, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
}

// ---- The web service ------------------------------------------------------------------------

int Pilko_Emit_Palvelun_Tietue(const char* tietue, int* maara, std::int32_t* aika, std::int32_t* paiva_aika,
                               int* numero, char (*tila)[ECB_TEKSTI], int pituus, char (*f_teksti)[ECB_TEKSTI]) {
  int laskettu = 0, tilanne = 0;
  if (aika) *aika = 0;
  if (paiva_aika) *paiva_aika = 0;
  if (numero) *numero = 0;
  if (tila) (*tila)[0] = 0;
  if (f_teksti) (*f_teksti)[0] = 0;
  int i = 0;
  while (i < pituus && tietue[i] != '\n' && tietue[i] != ETX) {
    const char kirjain = tietue[i];
    if (kirjain == ';' || kirjain == '\r' || kirjain == 0) {
      ++i;
      continue;
    }
    const char* teksti = tietue + i + 1;
    // Unlike in the line's parse, a tab or carriage return inside a field does not end it.
    int n = 0;
    while (i + 1 + n < pituus && teksti[n] != ';' && teksti[n] != '\n' && teksti[n] != ETX && teksti[n] != 0) ++n;
    std::string kentta(teksti, static_cast<std::size_t>(n));
    switch (kirjain) {
      case 'E':
        if (aika) *aika = Aika(kentta.c_str());
        ++laskettu;
        break;
      case 'F':
        // Read as the line's own parse reads it (the gate, a separator, the
        // state, the time), or an accepted gate record would record nothing.
        if (n >= 4 && teksti[2] == oletuslaite.openclose) {
          if (aika) *aika = Aika(kentta.c_str() + 3);
          ++laskettu;
        }
        break;
      case 'M': {
        const auto viiva = kentta.find('-');
        // "A-57" gives 57; without a hyphen the number stays 0. n is longer than what is left
        // after the hyphen, but the string's terminating zero stops the reading.
        if (numero && viiva != std::string::npos) *numero = Luku(kentta.c_str() + viiva + 1, n);
        break;
      }
      case 'f':
        if (f_teksti) Kopioi(*f_teksti, teksti, n);
        break;
      case '&':
      case 'z':
        if (kirjain == '&' && tila) Kopioi(*tila, teksti, n);
        if (n >= 10) {
          const int vertailu = Verrattu_Kisapaivaan(kentta.c_str());
          if (vertailu > 0) {
            tilanne = -4;
            if (paiva_aika) *paiva_aika = PAIVA_MYOHEMPI;
          } else if (vertailu < 0) {
            // A later date outranks an earlier one within the same record, so -4 is not
            // overwritten.
            if (tilanne == 0) tilanne = -5;
          } else {
            ++laskettu;
            // The time begins at column 11, and 17 characters are needed, more than a date with
            // hours and minutes. Of several date fields the latest time stands.
            if (n > 16 && paiva_aika) *paiva_aika = std::max(*paiva_aika, Aika(kentta.c_str() + 11));
          }
        }
        break;
      default:
        break;
    }
    i += 1 + n;
  }
  if (maara) *maara = tilanne < 0 ? tilanne : laskettu;
  return i < pituus ? i + 1 : i;
}

// True when every other running service has reached the time; an equal time is enough. A service
// with no time yet holds the others back. The comparison is made in 64 bits because the stored
// time is unsigned and a negative aika would otherwise turn into a huge one.
bool Muut_Lukijat_Ehtineet(std::int32_t aika, int portti) {
  for (int i = 0; i < KELLOLAITTEITA; ++i) {
    if (i == portti) continue;
    const Kellolaite& l = kellolaitteet[i];
    if (l.tila <= 0 || (l.Laitemalli != MALLI_EMIT_PALVELU && l.Laitemalli != MALLI_CHRONOTRACK_PALVELU)) continue;
    if (l.uusin_palveluaika == 0 || static_cast<std::int64_t>(l.uusin_palveluaika) < aika) return false;
  }
  return true;
}

// The result packs two values. Accepted records give their count in the high word, so 3 gives
// 196608. With none accepted, 2 means the reply ended in records of a later day; otherwise the low
// word is 1 and the high word the last M number.
std::uint32_t Kasittele_Emit_Palvelun_Tapahtumat(int portti, const char* vastaus, int pituus, int,
                                                 char (*f_teksti)[ECB_TEKSTI]) {
  Kellolaite* l = Portti(portti);
  if (vastaus == nullptr || pituus < 1) return 1;
  std::uint32_t hyvaksytty = 0;
  bool myohempi = false;
  int viimeinen_m = 0;
  int i = 0;
  while (i < pituus) {
    if (vastaus[i] == 0) {
      ++i;
      continue;
    }
    int maara = 0, numero = 0;
    std::int32_t aika = 0, paiva_aika = 0;
    char tila[ECB_TEKSTI];
    char f[ECB_TEKSTI];
    const int n = Pilko_Emit_Palvelun_Tietue(vastaus + i, &maara, &aika, &paiva_aika, &numero, &tila, pituus - i, &f);
    std::string tietue(vastaus + i, static_cast<std::size_t>(n));
    while (!tietue.empty() && (tietue.back() == '\n' || tietue.back() == ETX)) tietue.pop_back();
    // At least one byte forward, so the loop can't stand still.
    i += std::max(n, 1);
    if (f_teksti) std::memcpy(*f_teksti, f, sizeof f);
    if (numero > 0) viimeinen_m = numero;

    int laji;
    // A record with a status text updates the device's stamp and is not treated as a time,
    // whatever else it holds.
    if (tila[0]) {
      if (l) std::snprintf(l->palveluaikaleima, sizeof l->palveluaikaleima, "%.31s", tila);
      laji = 0;
    } else if (maara == -4) {
      laji = 4;
      myohempi = true;
    } else if (maara == -5) {
      laji = 5;
    } else if (aika == 0) {
      laji = maara == 1 ? 9 : 5;
    } else if (maara < 1) {
      laji = 9;
    } else {
      // Published before the limits are tested and before the wait. If one service holds 10:00 and
      // another 10:05, the first sees 10:05 and goes on while the second waits for it;
      // unpublished, both would sit out the full bound.
      if (l) l->uusin_palveluaika = static_cast<std::uint32_t>(aika);
      myohempi = false;
      const Laiteasetukset& a = l ? static_cast<const Laiteasetukset&>(*l) : oletuslaite;
      // The limits themselves are accepted: 6 is strictly before the first, 7 strictly after the
      // second.
      laji = aika < a.Suodata_aikaisemmat ? 6 : aika > a.Suodata_myohemmat ? 7 : 2;
    }

    if (laji == 2) {
      ++hyvaksytty;
      const HWND ikkuna = emit_palveluikkuna.load();
      if (aika > 0 && IsWindow(ikkuna))
        PostMessage(ikkuna, WM_COMMAND, static_cast<WPARAM>(portti) << 16 | PALVELUN_AIKA, aika);
      if (oletuslaite.LiputC & LAITE_C_SYNKRONOI) {
        // Each port sleeps its own step, so the services take turns; the
        // wait ends with the port's stop and after a bound.
        const DWORD askel = Odotusaskel(portti);
        DWORD odotettu = 0;
        const HANDLE lopetus = l && l->lopetus != INVALID_HANDLE_VALUE ? l->lopetus : nullptr;
        // However the wait ends, by the others catching up, the stop or the bound, the record is
        // still handled below.
        while (!Muut_Lukijat_Ehtineet(aika, portti) && odotettu < palvelujen_odotusraja) {
          if (lopetus ? WaitForSingleObject(lopetus, askel) == WAIT_OBJECT_0 : (Sleep(askel), false)) break;
          odotettu += askel;
        }
      }
      if (emit_palvelun_testikeruu)
        Kirjaa_Tavulokiin(tietue.data(), static_cast<int>(tietue.size()), true);
      else
        Kasittele_ECB_Rivi(tietue.data(), static_cast<int>(tietue.size()), portti);
    }
    // Rejected records are logged too, with laji telling how each was judged.
    if (l && (l->LiputC & LAITE_C_KELLOLOKI))
      Kirjaa_Dumppiloki(static_cast<std::int16_t>(portti), tietue.c_str(), laji);
  }
  if (hyvaksytty > 0) return hyvaksytty << 16;
  if (myohempi) return 2;
  return static_cast<std::uint32_t>(viimeinen_m) << 16 | 1;
}
