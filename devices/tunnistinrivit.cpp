// Tag readers' lines and text messages of timing sources.
#include "devices/tunnistinrivit.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/vastaanotto.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"

namespace {

constexpr int KOODIN_PITUUS = 12;
// The tag window's command: 896 in the low word, the source in the high word.
constexpr WPARAM URTIME_TUNNISTE = 8u << 16 | 896u;

bool Numero(char c) { return c >= '0' && c <= '9'; }

int Heksa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

const Laiteasetukset& Asetukset(int portti) {
  if (portti >= 0 && portti < KELLOLAITTEITA) return kellolaitteet[portti];
  return oletuslaite;
}

}  // namespace

// The time rule: a port's time is the message time with TunnisteaikaPC (when
// asked), else the device's; it is the port's last device time and gets the
// port's Offset. Without a port the device time gets the defaults' Offset.
std::int32_t Aikasaanto(int portti, std::int32_t laiteaika, bool pc_aika) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return laiteaika + oletuslaite.Offset;
  Kellolaite& l = kellolaitteet[portti];
  const std::int32_t aika =
      pc_aika && (l.LiputB & LAITE_B_TUNNISTEAIKAPC) ? static_cast<std::int32_t>(l.sanomaaika.load()) : laiteaika;
  l.ViimeksiSaatuAika = aika;
  return aika + l.Offset;
}

// The channel rule: the fixed channel of the port (or of the defaults) when
// it is to be used, else the decoded one.
char Kanavasaanto(int portti, char kanava) {
  const Laiteasetukset& a = Asetukset(portti);
  return (a.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? a.Vakioaikakanava : kanava;
}

namespace {

// Field `numero` of the text cut at `erotin` into kohde (at most `maksimi`
// characters, NUL-ended; kohde holds maksimi + 1): false when the text has
// fewer fields.
bool Kentta(const char* teksti, int pituus, char erotin, int numero, char* kohde, int maksimi) {
  int i = 0;
  for (int k = 0; k < numero; ++k) {
    while (i < pituus && teksti[i] && teksti[i] != erotin) ++i;
    if (i >= pituus || !teksti[i]) return false;
    ++i;
  }
  int n = 0;
  while (i < pituus && teksti[i] && teksti[i] != erotin) {
    if (n < maksimi) kohde[n++] = teksti[i];
    ++i;
  }
  kohde[n] = 0;
  return true;
}

// The leading decimal digits of a text, -1 without any; large values stay above 999.
int Koodiluku(const char* teksti) {
  if (!Numero(teksti[0])) return -1;
  int arvo = 0;
  for (int i = 0; Numero(teksti[i]); ++i) arvo = arvo < 100000 ? arvo * 10 + (teksti[i] - '0') : arvo;
  return arvo;
}

// ---- Elite ----------------------------------------------------------------------------

// hhmmss in digits and hundredths in two hexadecimal digits.
bool Elite_Aika(const char* t, std::int32_t* aika) {
  for (int i = 0; i < 6; ++i)
    if (!Numero(t[i])) return false;
  const int s1 = Heksa(t[6]), s2 = Heksa(t[7]);
  if (s1 < 0 || s2 < 0) return false;
  const int h = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[2] - '0') * 10 + (t[3] - '0'),
            s = (t[4] - '0') * 10 + (t[5] - '0');
  *aika = ((h * 60 + m) * 60 + s) * 1000 + (s1 * 16 + s2) * 10;
  return true;
}

// The last tag read and its time, shared by every Elite input: the reader
// threads of the ports and log replay.
struct Elitemuisti {
  std::mutex lukko;
  char koodi[KOODIN_PITUUS + 1] = {};
  std::int32_t aika = 0;
};
Elitemuisti elitemuisti;

// True when the read is new: another tag, or the same at an earlier time.
bool Elite_Uusi_Luku(const char* koodi, std::int32_t aika) {
  std::lock_guard<std::mutex> lukko(elitemuisti.lukko);
  if (std::strcmp(koodi, elitemuisti.koodi) == 0) {
    if (aika >= elitemuisti.aika) return false;
  } else {
    std::memcpy(elitemuisti.koodi, koodi, sizeof elitemuisti.koodi);
  }
  elitemuisti.aika = aika;
  return true;
}

bool Elite_Summa_Kunnossa(const char* sanoma, int pituus) {
  if (pituus < 4) return false;
  const int y = Heksa(sanoma[pituus - 2]), a = Heksa(sanoma[pituus - 1]);
  if (y < 0 || a < 0) return false;
  unsigned summa = 0;
  for (int i = 2; i <= pituus - 3; ++i) summa += static_cast<unsigned char>(sanoma[i]);
  return static_cast<int>(summa % 256) == y * 16 + a;
}

// ---- uRTime ---------------------------------------------------------------------------

bool Alkaa_Isoista_Valittamatta(const char* teksti, int pituus, const char* alku) {
  const int n = static_cast<int>(std::strlen(alku));
  if (pituus < n) return false;
  for (int i = 0; i < n; ++i) {
    char c = teksti[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    char d = alku[i];
    if (d >= 'a' && d <= 'z') d = static_cast<char>(d - 'a' + 'A');
    if (c != d) return false;
  }
  return true;
}

// A uRTime code to the tag window (source 8) or, by the time and channel
// rules, to the tag intake.
void Anna_uRTime_Tunniste(const char* koodi, std::int32_t aika, char kanava, int portti, bool pc_aika) {
  if (Tunnisteikkunaan(koodi, URTIME_TUNNISTE)) return;
  Vastaanota_Tunniste_Aika(Aikasaanto(portti, aika, pc_aika), koodi, static_cast<std::uint8_t>(Kanavasaanto(portti, kanava)),
                           static_cast<std::int16_t>(portti));
}

}  // namespace

// ---- Elite ----------------------------------------------------------------------------

int Lue_Elite_Sanoma(const char* sanoma, int pituus, char* koodi, std::int32_t* aika, char* kanava) {
  koodi[0] = 0;
  if (!sanoma || pituus < 2) return 0;
  if (sanoma[1] == 'b') {
    if (pituus < 24 || !Elite_Aika(sanoma + 16, aika)) return 0;
    return 1;
  }
  if (sanoma[1] != 'a') return 0;
  // Reader, code, the two antennas' hit counts and the time at 26..33.
  if (pituus < 34 || !Numero(sanoma[2]) || !Numero(sanoma[3])) return 0;
  std::int32_t luettu = 0;
  if (!Elite_Aika(sanoma + 26, &luettu)) return 0;
  char tunniste[KOODIN_PITUUS + 1];
  std::memcpy(tunniste, sanoma + 4, KOODIN_PITUUS);
  tunniste[KOODIN_PITUUS] = 0;
  const int lukija = (sanoma[2] - '0') * 10 + (sanoma[3] - '0');
  const auto osumia = [&](int i) { return Heksa(sanoma[i]) > 0 || Heksa(sanoma[i + 1]) > 0; };
  const int kuvio = (osumia(16) ? 2 : 0) + (osumia(18) ? 1 : 0);
  const int sanomakoodi = lukija >= 10 ? 70 + kuvio : 10 * lukija + kuvio;
  std::memcpy(koodi, tunniste, sizeof tunniste);
  *aika = luettu;
  *kanava = Koodin_Aikakanava(sanomakoodi);
  return 2;
}

int Pura_Elite_Sanoma(const char* sanoma, int pituus, char* koodi, std::int32_t* aika, char* kanava) {
  const int laji = Lue_Elite_Sanoma(sanoma, pituus, koodi, aika, kanava);
  if (laji == 2 && !Elite_Uusi_Luku(koodi, *aika)) {
    koodi[0] = 0;
    return 0;
  }
  return laji;
}

int Kasittele_Elite_Sanoma(char* sanoma, int pituus, int portti) {
  if (!sanoma || pituus < 1 || sanoma[0] != 'a') return -1;
  const Laiteasetukset& a = Asetukset(portti);
  if ((a.LiputB & LAITE_B_SANOMATARKISTUKSET) && !Elite_Summa_Kunnossa(sanoma, pituus)) return -3;
  char koodi[KOODIN_PITUUS + 1];
  std::int32_t aika = 0;
  char kanava = 0;
  const int laji = Pura_Elite_Sanoma(sanoma, pituus, koodi, &aika, &kanava);
  const auto p = static_cast<std::int16_t>(portti);
  if (laji == 1) {
    Vastaanota_Nro_Aika(Aikasaanto(portti, aika, true), 0, static_cast<std::uint8_t>(a.Lahtoaikakanava), p);
  } else if (laji == 2 && koodi[0]) {
    if (Tunnisteikkunaan(koodi, TUNNISTEIKKUNAN_KOODI)) return 0;
    // The defaults' fixed channel rules every Elite input.
    if (oletuslaite.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) kanava = oletuslaite.Vakioaikakanava;
    Vastaanota_Tunniste_Aika(Aikasaanto(portti, aika, true), koodi, static_cast<std::uint8_t>(kanava), p);
  }
  return 0;
}

// ---- uRTime ---------------------------------------------------------------------------

int Pura_uRTime_Sanoma(const char* teksti, int pituus, char* koodi, std::int32_t* aika, char* kanava) {
  koodi[0] = 0;
  *kanava = 'U';
  if (!teksti || pituus < 1) return -1;
  if (teksti[0] == '{') {
    ++teksti;
    --pituus;
  }
  char kentta[64];
  Kentta(teksti, pituus, ';', 0, koodi, KOODIN_PITUUS);
  if (!Kentta(teksti, pituus, ';', 1, kentta, sizeof kentta - 1)) return -1;
  *aika = Lue_Kellonaika_Aikaleimasta(kentta);
  if (!Kentta(teksti, pituus, ';', 2, kentta, sizeof kentta - 1)) return -1;
  const int sanomakoodi = Koodiluku(kentta);
  if (sanomakoodi >= 0) *kanava = Koodin_Aikakanava(sanomakoodi);
  return 3;
}

int Kasittele_uRTime_Sanoma(char* sanoma, int pituus, int portti) {
  if (!sanoma || pituus < 1) return 0;
  if (Alkaa_Isoista_Valittamatta(sanoma, pituus, "UnreadTagCount")) return 0;
  const char* teksti = sanoma;
  const bool raportti = Alkaa_Isoista_Valittamatta(sanoma, pituus, "Tag_Report");
  if (raportti) {
    teksti += 10;
    pituus -= 10;
  }
  char koodi[KOODIN_PITUUS + 1];
  std::int32_t aika = 0;
  char kanava = 'U';
  if (Pura_uRTime_Sanoma(teksti, pituus, koodi, &aika, &kanava) < 0 || !koodi[0]) return 0;
  // The reader repeats a report until it is acknowledged; a failed send only
  // brings the report again.
  if (raportti && portti >= 0 && portti < KELLOLAITTEITA && kellolaitteet[portti].soketti >= 0) {
    char kuittaus[48];
    const int n = std::snprintf(kuittaus, sizeof kuittaus, "Tag_Report_ACK{%s}\r\n", koodi);
    Kirjoita_Porttiin(portti, kuittaus, n);
  }
  Anna_uRTime_Tunniste(koodi, aika, kanava, portti, true);
  return 0;
}

int Kasittele_uRTime_Rivi(const char* rivi, int pituus, int portti) {
  if (!rivi || pituus < 1) return -1;
  char koodi[KOODIN_PITUUS + 1];
  char aikateksti[40];
  char sanomakoodi[16];
  if (!Kentta(rivi, pituus, ';', 1, koodi, KOODIN_PITUUS) ||
      !Kentta(rivi, pituus, ';', 3, aikateksti, sizeof aikateksti - 1) ||
      !Kentta(rivi, pituus, ';', 8, sanomakoodi, sizeof sanomakoodi - 1) || !koodi[0])
    return -1;
  const int luku = Koodiluku(sanomakoodi);
  const char kanava = luku >= 0 ? Koodin_Aikakanava(luku) : 'U';
  Anna_uRTime_Tunniste(koodi, Lue_Aika_Tekstista(aikateksti, '?'), kanava, portti, false);
  return 0;
}

// ---- ChronoTrack ----------------------------------------------------------------------

int Vastaanota_Palvelun_Tunniste(const char* koodi, std::int32_t aika, int portti) {
  if (!koodi || !koodi[0] || portti < -1 || portti >= KELLOLAITTEITA) return -1;
  const char kanava = Asetukset(portti).Vakioaikakanava;
  return Vastaanota_Tunniste_Aika(Aikasaanto(portti, aika, false), koodi, static_cast<std::uint8_t>(kanava),
                                  static_cast<std::int16_t>(portti));
}

int Kasittele_Chronotrack_Testirivi(const char* rivi, int pituus) {
  if (!rivi || pituus < 1) return -1;
  char koodi[KOODIN_PITUUS + 1];
  char sekunnit[32];
  if (!Kentta(rivi, pituus, '~', 2, koodi, KOODIN_PITUUS) ||
      !Kentta(rivi, pituus, '~', 5, sekunnit, sizeof sekunnit - 1))
    return -1;
  if (!koodi[0]) return -1;
  // Whole seconds (perhaps since an epoch) and a decimal fraction, cut to ms.
  long long kokonaiset = 0;
  int i = 0;
  for (; Numero(sekunnit[i]); ++i)
    if (kokonaiset < 1000000000000LL) kokonaiset = kokonaiset * 10 + (sekunnit[i] - '0');
  int ms = 0;
  if (sekunnit[i] == '.' || sekunnit[i] == ',') {
    int kerroin = 100;
    for (++i; Numero(sekunnit[i]) && kerroin > 0; ++i, kerroin /= 10) ms += (sekunnit[i] - '0') * kerroin;
  }
  const std::int32_t aika = static_cast<std::int32_t>(kokonaiset % 86400) * 1000 + ms + oletuslaite.Offset;
  Vastaanota_Tunniste_Aika(aika, koodi, static_cast<std::uint8_t>(oletuslaite.Vakioaikakanava), -1);
  return 0;
}

int Kasittele_Chronotrack_Lokirivi(const char* rivi, int pituus) {
  if (!rivi || pituus < 1) return -1;
  char aikateksti[40];
  char siru[KOODIN_PITUUS + 1];
  char alias[sizeof kellolaitteet[0].asematunnus + 1];
  if (!Kentta(rivi, pituus, ';', 1, aikateksti, sizeof aikateksti - 1) ||
      !Kentta(rivi, pituus, ';', 2, siru, KOODIN_PITUUS) ||
      !Kentta(rivi, pituus, ';', 4, alias, sizeof alias - 1) || !siru[0])
    return -1;
  for (int portti = 0; portti < KELLOLAITTEITA; ++portti) {
    const Kellolaite& l = kellolaitteet[portti];
    if (l.tila < 0 || l.Laitemalli != 459) continue;
    if (std::strncmp(l.asematunnus, alias, sizeof l.asematunnus) != 0) continue;
    Vastaanota_Palvelun_Tunniste(siru, Lue_Kellonaika_Aikaleimasta(aikateksti), portti);
    return 0;
  }
  return -1;
}
