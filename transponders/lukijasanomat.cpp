/*
 * Parses records of Feibot, race|result and Trident readers into a tag code, a time in
 * milliseconds and a channel. The handlers fetch the framed record through Portin_Sanoma, parse
 * it, and give tags to Luovuta_Ohitus and start signals to Vastaanota_Nro_Aika. For the USB box
 * the order matters: Aseta_RaceResult_Epookki stores a reference pair in the port's kelloviite and
 * ViimeksiSaatuAika, and RaceResult_Laiteaika computes passing times from it, so an EPOCHREF reply
 * has to come before the passings.
 */
#include "transponders/lukijasanomat.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "platform/dialog.h"
#include "racedata/yhteiset.h"
#include "racedata/salasanat.h"
#include "racedata/tilarivi.h"
#include "racedata/ajat.h"
#include "racedata/tekstikentat.h"
#include "timing/aikaikkunat.h"
#include "transponders/lukijasaikeet.h"
#include "transponders/raceresult_monitori.h"

namespace {

constexpr int FEIBOT_KENTTIA = 13;
constexpr int FEIBOT_TAVUJA = 30;

bool Numero(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Two decimal digits, -1 when either is something else.
int Numeropari(const char* p) { return Numero(p[0]) && Numero(p[1]) ? (p[0] - '0') * 10 + (p[1] - '0') : -1; }

// The port's record: its buffer and the length cut to it (up to a NUL).
const char* Portin_Sanoma(int portti, int pituus, int* n) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return nullptr;
  const Kellolaite& l = kellolaitteet[portti];
  // On a null result *n is not written. The length stays below kapasiteetti, so the last byte of
  // the buffer is never counted as text.
  if (!l.puskuri || l.kapasiteetti < 1 || pituus < 0) return nullptr;
  *n = static_cast<int>(strnlen(l.puskuri, std::min<std::size_t>(static_cast<std::size_t>(pituus), l.kapasiteetti - 1)));
  return l.puskuri;
}

// Up to `enintaan` hexadecimal digits from p (not past loppu): the value, and
// the digits read in *luettu.
std::uint32_t Heksaluku(const char* p, const char* loppu, int enintaan, int* luettu) {
  // "1F;" gives 31 with two digits read. No digits also gives 0, so callers look at the count to
  // tell a missing number from a zero. Eight digits fill the 32 bits exactly.
  std::uint32_t arvo = 0;
  int i = 0;
  for (; i < enintaan && p + i < loppu && On_Heksaa(p + i, 1); ++i)
    arvo = arvo << 4 | static_cast<std::uint32_t>(Heksanumeron_Arvo(p[i]));
  *luettu = i;
  return arvo;
}

// Leading decimal digits of a field; large values stay above the code map.
int Kentan_Luku(const char* p, const char* loppu) {
  int arvo = 0;
  // Capping at every step keeps the product within int however many digits the field has.
  for (; p < loppu && Numero(*p); ++p) arvo = std::min(arvo * 10 + (*p - '0'), 100000);
  return arvo;
}

// The field that starts at p: its end at the separator, a tab (with
// sarkain), LF or loppu.
const char* Kentan_Loppu(const char* p, const char* loppu, bool sarkain) {
  while (p < loppu && *p != ';' && *p != '\n' && !(sarkain && *p == '\t')) ++p;
  return p;
}

void Kopioi_Tunniste(char (&tunniste)[LUKIJAN_TUNNISTE], const char* p, const char* loppu) {
  // A longer tag is cut to 31 characters, which leaves room for the NUL.
  const auto n = std::min<std::ptrdiff_t>(loppu - p, LUKIJAN_TUNNISTE - 1);
  std::memcpy(tunniste, p, static_cast<std::size_t>(n));
  tunniste[n] = 0;
}

// The hexadecimal tag of a Feibot pair as its code text by the port's
// settings; empty without digits.
void Feibot_Tunniste(const char* merkit, const Laiteasetukset& a, char (&tunniste)[LUKIJAN_TUNNISTE]) {
  tunniste[0] = 0;
  int numeroita = 0;
  // Stops at the NUL, a control character or ';', and at 60 characters, because two digits make
  // one byte and tavut holds 30.
  while (numeroita < 2 * FEIBOT_TAVUJA && static_cast<unsigned char>(merkit[numeroita]) >= 32 &&
         merkit[numeroita] != ';')
    ++numeroita;
  if (numeroita == 0) return;
  unsigned char tavut[FEIBOT_TAVUJA];
  const unsigned char* alku = tavut;
  const int maara = Tunnisteen_Kaytetyt_Tavut(&alku, Heksat_Tavuiksi(merkit, tavut, numeroita), a.Tunnistintavut);
  Muotoile_Tunniste(tunniste, sizeof tunniste, Tunnisteen_Lukuarvo(alku, maara, a.Koodaus_BCD, a.Tunnistinshift),
                    a.Output_Hex);
}

}  // namespace

// Reads eight characters without a length check, so the caller makes sure they are there.
// "1234560A" is 45296 s and 10 hundredths: (4529600 + 10) * 10 = 45296100 ms.
std::int32_t Trident_Aika(const char* p) {
  const int h = Numeropari(p), m = Numeropari(p + 2), s = Numeropari(p + 4);
  if (h < 0 || m < 0 || s < 0 || !On_Heksaa(p + 6, 2)) return -1;
  const int sadasosat = Heksanumeron_Arvo(p[6]) * 16 + Heksanumeron_Arvo(p[7]);
  return (((h * 60 + m) * 60 + s) * 100 + sadasosat) * 10;
}

// '1', 'B' and 'b' all give 1; a character that is neither digit nor letter counts as 0.
int Trident_Merkki(char c) {
  if (Numero(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return 0;
}

// ---- Feibot F800 ------------------------------------------------------------------------------

int Kasittele_Feibot_Sanoma(int portti, int pituus) {
  int n = 0;
  // Only the check and the length are used from here; the splitting below needs the writable
  // buffer of the port itself.
  if (!Portin_Sanoma(portti, pituus, &n)) return 0;
  Kellolaite& l = kellolaitteet[portti];
  // Logged before the split, while the record is still in one piece.
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, n);
  // The record as it came, for the monitor: splitting cuts it in place.
  const bool monitoriin = (l.LiputC & LAITE_C_FEIBOT_VAIN_EPC) && l.ikkuna.load() != nullptr;
  const std::string sanoma = monitoriin ? std::string(l.puskuri, static_cast<std::size_t>(n)) : std::string();
  char* kentat[FEIBOT_KENTTIA];
  if (Pilko_Kentiksi(l.puskuri, "xxx", '@', n, kentat, FEIBOT_KENTTIA) < 3 || !kentat[2]) return 1;
  const bool tunniste = kentat[1] && std::strcmp(kentat[1], "epc") == 0;
  const bool lahto = kentat[1] && std::strcmp(kentat[1], "gunStartTime") == 0;
  if (!tunniste && !lahto) return 0;  // heartbeats and reader states are for the monitor
  if (monitoriin) Laheta_Portin_Ikkunaan(portti, n, sanoma.data(), 1);
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  if (!kentat[3]) return 0;

  std::int32_t aika = 0;
  char* sana = kentat[3];
  // The field is a comma list of time words and tags in turn. In "a_T1,E1,b_T2,E2" the first round
  // takes T1 with E1 and the second T2 with E2. The time starts after the underscore; a word
  // without one keeps the time of the pair before it, or 0 in the first pair.
  for (;;) {
    char* pilkku = std::strchr(sana, ',');
    if (pilkku) *pilkku = 0;
    if (const char* alaviiva = std::strchr(sana, '_')) aika = Lue_Aika_Tekstista(alaviiva + 1, '@');
    // A start record gives one signal from its first word, with number 0 on the port's start
    // channel; the rest of the list is not read.
    if (lahto) {
      l.ViimeksiSaatuAika = aika;
      Vastaanota_Nro_Aika(aika, 0, static_cast<std::uint8_t>(l.Lahtoaikakanava), static_cast<std::int16_t>(portti));
      return 0;
    }
    if (!pilkku) break;  // a pair without its tag
    sana = pilkku + 1;
    pilkku = std::strchr(sana, ',');
    if (pilkku) *pilkku = 0;
    // Every pair is a passing of its own: a record may carry several reads.
    char koodi[LUKIJAN_TUNNISTE];
    Feibot_Tunniste(sana, l, koodi);
    // Set here so that a pair whose tag gives no code still updates the last reader time.
    l.ViimeksiSaatuAika = aika;
    // The proposed channel comes from the defaults, not from the port, though a fixed channel set
    // for the port still replaces it in Luovuta_Ohitus.
    if (koodi[0]) Luovuta_Ohitus(koodi, aika, oletuslaite.Lahtoaikakanava, portti, nullptr, OHITUS_VAIN_POSITIIVINEN);
    if (!pilkku) break;
    sana = pilkku + 1;
  }
  return 0;
}

// ---- race|result decoder ----------------------------------------------------------------------

int Pura_RaceResult_Rivi(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                         char* kanava) {
  tunniste[0] = 0;
  *aika = -1;
  *kanava = Koodin_Aikakanava(0);
  // The defaults are set before the first return, so the caller gets an empty tag, time -1 and the
  // channel of code 0 even for a line that is refused.
  if (!teksti || pituus <= 2) return 0;
  const char* loppu = teksti + strnlen(teksti, static_cast<std::size_t>(pituus));
  if (teksti[0] != '#' && (teksti[0] < '1' || teksti[0] > '9')) return 0;
  const char* p = teksti + 1;
  // The first field may hold only digits and 'P' after its first character; anything else means
  // the line is not a passing.
  for (; p < loppu && *p != ';'; ++p)
    if (!Numero(*p) && *p != 'P') return 0;
  if (p >= loppu) return 0;
  // A line that begins with '#' has one more field before the tag. In "#5;7;1234" the tag is the
  // second field after the first separator, in "5;1234" it is the first; starting the count at 0
  // or 1 makes it field 1 in both.
  int kentta = teksti[0] == '#' ? 0 : 1;
  int luettu = 0, a = 0, b = 0;
  for (++p;; ++kentta) {
    const char* kentan_loppu = Kentan_Loppu(p, loppu, true);
    if (kentta == 1) {
      Kopioi_Tunniste(tunniste, p, kentan_loppu);
      ++luettu;
    } else if (kentta == 3 && kentan_loppu - p >= 12) {
      // Fixed columns "hh:mm:ss.fff": a shorter field is not a time.
      const int h = Numeropari(p), m = Numeropari(p + 3), s = Numeropari(p + 6), ms = Numeropari(p + 9);
      // The milliseconds are read as a pair and a single digit: "10:00:00.500" gives 36000 * 1000
      // + 50 * 10 + 0 = 36000500.
      if (h >= 0 && m >= 0 && s >= 0 && ms >= 0 && Numero(p[11])) {
        *aika = ((h * 60 + m) * 60 + s) * 1000 + ms * 10 + (p[11] - '0');
        ++luettu;
      }
    } else if (kentta == 9) {
      a = Kentan_Luku(p, kentan_loppu);
      ++luettu;
    } else if (kentta == 10) {
      b = Kentan_Luku(p, kentan_loppu);
      ++luettu;
    }
    // The code fields 9 and 10 are the last of interest. A line that ends sooner leaves a and b at
    // 0; with 1 and 2 in them the code is 12.
    if (kentan_loppu >= loppu || kentta >= 10) break;
    p = kentan_loppu + 1;
  }
  *kanava = Koodin_Aikakanava(a * 10 + b);
  return luettu;
}

int Kasittele_RaceResult_Dekooderi_Rivi(int pituus, int portti) {
  int n = 0;
  const char* rivi = Portin_Sanoma(portti, pituus, &n);
  if (!rivi) return -1;
  char tunniste[LUKIJAN_TUNNISTE];
  std::int32_t aika = 0;
  char kanava = 0;
  const int luettu = Pura_RaceResult_Rivi(rivi, n, tunniste, &aika, &kanava);
  if (luettu <= 0) return luettu;
  // A line with a tag but no readable time is counted as handled, yet makes no passing.
  if (tunniste[0] && aika >= 0) Luovuta_Ohitus(tunniste, aika, kanava, portti, pcaikaikkuna);
  return 0;
}

// ---- race|result USB timing box -----------------------------------------------------------------

int Aseta_RaceResult_Epookki(const char* teksti, int pituus, int portti, HWND dialogi) {
  if (!teksti || pituus < 1 || portti < 0 || portti >= KELLOLAITTEITA) return 0;
  const char* loppu = teksti + strnlen(teksti, static_cast<std::size_t>(pituus));
  std::uint32_t arvot[2] = {};
  int luettuja = 0;
  const char* p = teksti;
  // The first two fields are passed over and the next two read as hexadecimal: in "EPOCHREF;0",
  // LF, "8CA0;100" these are 36000 and 256.
  for (int kentta = 0; kentta <= 3; ++kentta) {
    const char* kentan_loppu = Kentan_Loppu(p, loppu, false);
    if (kentta >= 2) {
      int numeroita = 0;
      arvot[kentta - 2] = Heksaluku(p, kentan_loppu, 8, &numeroita);
      if (numeroita > 0) ++luettuja;
    }
    // The box's answer runs over lines: a field ends at LF as at ';'.
    if (kentan_loppu >= loppu) break;
    p = kentan_loppu + 1;
  }
  // The two values describe the same moment, so a half-read pair must not replace a stored one.
  if (luettuja < 2) return 0;
  Kellolaite& l = kellolaitteet[portti];
  l.kelloviite = static_cast<std::int32_t>(arvot[0]);
  l.ViimeksiSaatuAika = static_cast<std::int32_t>(arvot[1]);
  if (dialogi) {
    const std::int64_t pohja = static_cast<std::int64_t>(arvot[0]) % 86400 * 1000;
    // Widened to 64 bits before multiplying, as a large tick count times 1000 does not fit in 32
    // bits. 512 ticks show as 2000 ms.
    const std::int64_t viite = static_cast<std::int64_t>(arvot[1]) * 1000 / 256 % (86400LL * 1000);
    SetDlgItemText(dialogi, RRU_VANTRA_AIKA, Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(pohja), '@').c_str());
    SetDlgItemText(dialogi, RRU_LAITEAIKA, Aika_Tekstiksi_Taysi(static_cast<std::int32_t>(viite), '@').c_str());
  }
  return 1;
}

// With kelloviite 36000 and reference 1000, tick 1640 is 640 ticks later: w is 2, f is 128, and
// the time is 36002 * 1000 + 500 = 36002500 ms. Tick 872 is 128 ticks earlier: w is 0, f is -128,
// and the time is 35999500 ms. The unsigned subtraction turned signed also carries the difference
// over a wrap of the tick counter.
std::int32_t RaceResult_Laiteaika(std::uint32_t tikit, int portti) {
  const Kellolaite* l = portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr;
  const std::uint32_t viite = l ? static_cast<std::uint32_t>(l->ViimeksiSaatuAika) : 0;
  const std::int64_t epookki = l ? l->kelloviite : 0;
  // Ticks of 1/256 s from the reference; divisions round toward zero.
  const std::int64_t d = static_cast<std::int32_t>(tikit - viite);
  const std::int64_t w = d / 256;
  const std::int64_t f = d - 256 * w;
  return static_cast<std::int32_t>(((w + epookki) % 86400) * 1000 + f * 1000 / 256);
}

int Pura_RaceResult_Ohitus(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                           char* kanava, int portti) {
  tunniste[0] = 0;
  *aika = 0;
  *kanava = Koodin_Aikakanava(0);
  if (!teksti || pituus < 1) return 0;
  const char* loppu = teksti + strnlen(teksti, static_cast<std::size_t>(pituus));
  // -1 marks a channel digit that was not found, since 0 is a valid digit.
  int luettu = 0, d8 = -1, d9 = -1;
  const char* p = teksti;
  for (int kentta = 0; kentta <= 9; ++kentta) {
    const char* kentan_loppu = Kentan_Loppu(p, loppu, false);
    if (kentta == 0 && kentan_loppu > p) {
      Kopioi_Tunniste(tunniste, p, kentan_loppu);
      ++luettu;
    } else if (kentta == 2) {
      int numeroita = 0;
      const std::uint32_t tikit = Heksaluku(p, kentan_loppu, 8, &numeroita);
      if (numeroita > 0) {
        *aika = RaceResult_Laiteaika(tikit, portti);
        ++luettu;
      }
    } else if ((kentta == 8 || kentta == 9) && kentan_loppu > p && Numero(*p)) {
      (kentta == 8 ? d8 : d9) = *p - '0';
    }
    // Kentan_Loppu stops at LF as well as at ';', so without this test the fields of the next
    // passing would be read as part of this one.
    if (kentan_loppu >= loppu || *kentan_loppu == '\n') break;
    p = kentan_loppu + 1;
  }
  // Field 8 holds the units and field 9 the tens: 3 and 1 give code 13, and 3 alone gives 3. Field
  // 9 without field 8 is ignored.
  if (d8 >= 0) {
    *kanava = Koodin_Aikakanava(d9 >= 0 ? d9 * 10 + d8 : d8);
    ++luettu;
  }
  return luettu;
}

// Takes two kinds of reply and ignores others. A PASSINGGET reply has a result number on its first
// line, a hexadecimal passing number and a second value on the next, and then one line for each
// passing.
int Kasittele_RaceResult_Box_Vastaus(int pituus, int portti) {
  int n = 0;
  const char* vastaus = Portin_Sanoma(portti, pituus, &n);
  if (!vastaus) return 0;
  const char* loppu = vastaus + n;
  if (n >= 8 && std::memcmp(vastaus, "EPOCHREF", 8) == 0) {
    Aseta_RaceResult_Epookki(vastaus, n, portti, nullptr);
    return 0;
  }
  if (n < 11 || std::memcmp(vastaus, "PASSINGGET;", 11) != 0) return 0;
  Kellolaite& l = kellolaitteet[portti];
  const int tulos = Kentan_Luku(vastaus + 11, loppu);
  const char* p = std::find(vastaus, loppu, '\n');
  if (p >= loppu) return 0;
  ++p;
  int numeroita = 0;
  std::uint32_t numero = Heksaluku(p, loppu, 8, &numeroita);
  if (numeroita == 0) return 0;
  const char* puolipiste = std::find(p, loppu, ';');
  if (puolipiste >= loppu) return 0;
  // With a result other than 0 no passings are read. If the passing number is 0, the second value
  // becomes the port's last received number; otherwise that number stays.
  if (tulos != 0) {
    if (numero == 0) {
      const std::uint32_t seuraava = Heksaluku(puolipiste + 1, loppu, 8, &numeroita);
      if (numeroita > 0) l.ViimeksiSaatuNro = static_cast<std::int32_t>(seuraava);
    }
    return 0;
  }
  // At most two digits are read, so one reply gives no more than 255 passings.
  const std::uint32_t ohituksia = Heksaluku(puolipiste + 1, loppu, 2, &numeroita);
  // Numbers run on from the one in the header: with "A;2" the two passings are stored as 11 and
  // 12. The loop also ends when the lines run out before the announced count.
  for (std::uint32_t i = 0; i < ohituksia; ++i) {
    p = std::find(p, loppu, '\n');
    if (p >= loppu) break;
    ++p;
    char tunniste[LUKIJAN_TUNNISTE];
    std::int32_t aika = 0;
    char kanava = 0;
    // The length reaches to the end of the whole reply; the parser itself stops at the end of the
    // line.
    if (Pura_RaceResult_Ohitus(p, static_cast<int>(loppu - p), tunniste, &aika, &kanava, portti) == 0) break;
    // Counted only when it came whole: a cut reply is asked for again.
    l.ViimeksiSaatuNro = static_cast<std::int32_t>(++numero);
    // The last reader time field holds the box's reference here.
    if (tunniste[0]) Luovuta_Ohitus(tunniste, aika, kanava, portti, lahtoikkuna, OHITUS_EI_VIIMEISINTA);
  }
  return 0;
}

// ---- Trident -----------------------------------------------------------------------------------

int Pura_Trident_Rivi(const char* teksti, int pituus, char (&tunniste)[LUKIJAN_TUNNISTE], std::int32_t* aika,
                      char* kanava) {
  tunniste[0] = 0;
  *aika = 0;
  *kanava = Koodin_Aikakanava(0);
  if (!teksti || pituus < 2) return 0;
  const int n = static_cast<int>(strnlen(teksti, static_cast<std::size_t>(pituus)));
  // A trigger has its time in characters 16 to 23, hence the minimum of 24.
  if (n >= 24 && teksti[0] == 'a' && teksti[1] == 'b') {
    *aika = Trident_Aika(teksti + 16);
    return *aika >= 0 ? 1 : 0;
  }
  // A tag read has the channel in characters 2 and 3, the tag in 4 to 15 and the time in 26 to 33,
  // hence the minimum of 34. Channel characters "B3" give 1 * 10 + 3 = 13.
  if (n >= 34 && teksti[0] == 'a' && teksti[1] == 'a') {
    *aika = Trident_Aika(teksti + 26);
    if (*aika < 0) return 0;
    *kanava = Koodin_Aikakanava(Trident_Merkki(teksti[2]) * 10 + Trident_Merkki(teksti[3]));
    Kopioi_Tunniste(tunniste, teksti + 4, teksti + 16);
    return 2;
  }
  return 0;
}

int Kasittele_Trident_Rivi(int pituus, int portti) {
  int n = 0;
  const char* rivi = Portin_Sanoma(portti, pituus, &n);
  if (!rivi) return -1;
  char tunniste[LUKIJAN_TUNNISTE];
  std::int32_t aika = 0;
  char kanava = 0;
  const int laji = Pura_Trident_Rivi(rivi, n, tunniste, &aika, &kanava);
  if (laji == 1) {
    // A trigger carries no tag, so it goes to the numbered intake with number 0 on the port's
    // start channel.
    Vastaanota_Nro_Aika(aika, 0, static_cast<std::uint8_t>(kellolaitteet[portti].Lahtoaikakanava),
                        static_cast<std::int16_t>(portti));
  } else if (laji == 2) {
    // The flag keeps the port's last reader time from changing with a tag read.
    Luovuta_Ohitus(tunniste, aika, kanava, portti, pcaikaikkuna, OHITUS_EI_VIIMEISINTA);
  } else {
    return laji;
  }
  return 0;
}
