// Other serial timers: Eltrip, REI2 and RTPro, Omega Powertime and the polled
// Regnly RTR. The parsers run on the port's reader thread on a record the
// dispatcher framed in the port's buffer; they reach the rest of the program
// only through the intake, the lights and work handed to the user-interface
// thread.
#include "devices/sarjakellot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "racedata/asetukset.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "racedata/ajat.h"

namespace {

constexpr int LUKU = 256;
constexpr char DC4 = 0x14;
// The status bar's part for the device's running time.
constexpr int JUOKSEVAN_AJAN_OSA = 4;

// Regnly's poll cycle in the port state (the poll step, devices/aikakanavat.h).
constexpr int REGNLY_KYSELTAVA = 20;
constexpr int REGNLY_ODOTTAA = 21;
constexpr int REGNLY_HYLKAA = 22;
constexpr int REGNLY_KUITTAA = 23;
// Empty reads before the Regnly light tells of silence.
constexpr int REGNLY_HILJAISIA = 60;

bool Numero(char c) { return c >= '0' && c <= '9'; }

int Numerot(const char* p, int n) {
  int arvo = 0;
  for (int i = 0; i < n; ++i) arvo = arvo * 10 + (p[i] - '0');
  return arvo;
}

// Digits, and blanks (counting 0) where sallitut has a blank.
bool Kentta_Kelpaa(const char* p, const char* sallitut) {
  for (int i = 0; sallitut[i]; ++i)
    if (!Numero(p[i]) && !(p[i] == ' ' && sallitut[i] == ' ')) return false;
  return true;
}

int Numero_Tai_Nolla(char c) { return Numero(c) ? c - '0' : 0; }

// The number in a fixed field (blanks around it allowed), 0 when there is none.
std::uint16_t Kentan_Numero(const char* p, int n) {
  char kentta[8] = {};
  std::memcpy(kentta, p, static_cast<std::size_t>(std::min<int>(n, sizeof kentta - 1)));
  const long arvo = std::strtol(kentta, nullptr, 10);
  return arvo > 0 && arvo <= 65535 ? static_cast<std::uint16_t>(arvo) : 0;
}

// A record too short for its fields, or with other than digits where the
// time stands: never timed, the light tells of it.
int Hylkaa(int portti) {
  Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
  return 0;
}

void Vastaanota(Kellolaite& l, int portti, std::int32_t aika, std::uint16_t numero, char kanava) {
  l.ViimeksiSaatuAika = aika;
  Vastaanota_Nro_Aika(aika + l.Offset, numero, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
}

// The REI2 channel: by "000" with the channel letters, else by the message
// code in the map, or the finish channel past the code columns.
char Rei2_Kanava(const Kellolaite& l, const char* b, int n) {
  const int sarake = l.Kanavasarake;
  if (l.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) {
    const bool maali = sarake >= 0 && sarake + 3 <= n && std::memcmp(b + sarake, "000", 3) == 0;
    return maali ? l.Maaliaikakanava : l.Lahtoaikakanava;
  }
  if (sarake >= 51) return l.Maaliaikakanava;
  int koodi = 0;
  for (int i = std::max(sarake, 0); sarake >= 0 && i < sarake + 3 && i < n && Numero(b[i]); ++i)
    koodi = koodi * 10 + (b[i] - '0');
  return Koodin_Aikakanava(koodi);
}

// The running time is the status bar's, written on the user-interface thread.
void Nayta_Juokseva_Aika(std::int32_t aika) {
  char teksti[32];
  Aika_Tekstiksi(teksti, aika, '=');
  Aseta_Tilarivin_Teksti_Saikeesta(JUOKSEVAN_AJAN_OSA, teksti, -1);
}

}  // namespace

int Kasittele_Eltrip_Rivi(int portti, int pituus) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  const char* b = l.puskuri;
  if (!b || pituus < 5) return 0;
  const char* pilkku = static_cast<const char*>(std::memchr(b, ',', static_cast<std::size_t>(pituus)));
  if (!pilkku) {
    Vastaanota(l, portti, 0, 0, b[pituus - 1]);
    return 0;
  }
  const int kohta = static_cast<int>(pilkku - b);
  const char* d = pilkku + 1;
  if (kohta + 9 > pituus || !Kentta_Kelpaa(d, "00000000")) return Hylkaa(portti);
  const std::int32_t aika = ((Numerot(d, 2) * 60 + Numerot(d + 2, 2)) * 60 + Numerot(d + 4, 2)) * 1000 +
                            Numerot(d + 6, 2) * 10;
  Vastaanota(l, portti, aika, 0, kohta == 0 ? 'e' : b[kohta - 1]);
  return 0;
}

int Kasittele_Rei2_Rivi(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  const char* b = l.puskuri;
  const int n = static_cast<int>(l.puskuroitu);
  if (!b || n < 1) return 0;
  const char kanava = Rei2_Kanava(l, b, n);
  const bool dc4 = b[0] == DC4;
  if (dc4 && n > 8 && b[8] == 'A') {
    if (!(l.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA)) return 0;
    if (n < 18 || !Kentta_Kelpaa(b + 9, "000000000")) return Hylkaa(portti);
    Nayta_Juokseva_Aika(Numerot_Millisekunneiksi(b + 9));
    return 0;
  }
  const int nro_kohta = dc4 ? 3 : 12;
  const int aika_kohta = dc4 ? 9 : 30;
  if (n < aika_kohta + 9 || !Kentta_Kelpaa(b + aika_kohta, "000000000")) return Hylkaa(portti);
  const std::uint16_t numero = (l.LiputA & LAITE_A_NRONKAYTTO) ? Kentan_Numero(b + nro_kohta, 5) : 0;
  Vastaanota(l, portti, Numerot_Millisekunneiksi(b + aika_kohta), numero, kanava);
  return 0;
}

int Kasittele_Powertime_Rivi(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  const char* b = l.puskuri;
  const int n = static_cast<int>(l.puskuroitu);
  if (!b || n < 4) return Hylkaa(portti);
  const bool nettoajat = l.LiputB & LAITE_B_NETTOAJAT;
  const char laji = b[3];
  if (laji != 'F' && laji != 'G') return Hylkaa(portti);
  if ((laji == 'F') == nettoajat) return 0;
  // Tens of hours, hours, tens of minutes, minutes, tens of seconds,
  // seconds, tenths, hundredths, thousandths; a blank where it may stand is 0.
  const int alku = laji == 'F' ? 7 : 10;
  const char* sallitut = laji == 'F' ? " 00000000" : " 0 0 0 00";
  const int sarake = l.Kanavasarake;
  if (n < alku + 9 || sarake < 0 || sarake >= n || !Kentta_Kelpaa(b + alku, sallitut)) return Hylkaa(portti);
  const char* d = b + alku;
  const std::int32_t aika =
      (((Numero_Tai_Nolla(d[0]) * 10 + Numero_Tai_Nolla(d[1])) * 60 + Numero_Tai_Nolla(d[2]) * 10 +
        Numero_Tai_Nolla(d[3])) * 60 + Numero_Tai_Nolla(d[4]) * 10 + Numero_Tai_Nolla(d[5])) * 1000 +
      Numero_Tai_Nolla(d[6]) * 100 + Numero_Tai_Nolla(d[7]) * 10 + Numero_Tai_Nolla(d[8]);
  char kanava = b[sarake];
  if (laji == 'G' && kanava == ' ') kanava = 'N';
  const std::uint16_t numero = (l.LiputA & LAITE_A_NRONKAYTTO) ? Kentan_Numero(b + 4, 3) : 0;
  Vastaanota(l, portti, aika, numero, kanava);
  return 0;
}

int Kasittele_Regnly_Rivi(int portti, int pituus) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  char* b = l.puskuri;
  if (!b) return 0;
  // One byte is the device's "nothing new": the poll waits before asking again.
  if (pituus <= 1) {
    Siirry_Lukijan_Tilaan(l, REGNLY_ODOTTAA);
    return 0;
  }
  if (l.LiputB & LAITE_B_SANOMATARKISTUKSET) {
    int summa = 0;
    for (int i = 0; i < pituus - 1; ++i) summa += static_cast<unsigned char>(b[i]);
    summa %= 128;
    if (summa < 32) summa += 32;
    if (summa != static_cast<unsigned char>(b[pituus - 1])) {
      Siirry_Lukijan_Tilaan(l, REGNLY_HYLKAA);
      return 0;
    }
  }
  // Unacknowledged, the device would send the same record again.
  Siirry_Lukijan_Tilaan(l, REGNLY_KUITTAA);

  const char laji = b[0];
  if (laji != 'A' && laji != 'C' && laji != 'F' && laji != 'G') return Hylkaa(portti);
  // The time text starts at 9: a record that ends before it has none.
  if (pituus < 10) return Hylkaa(portti);
  if (pituus > 18) b[18] = 0;
  const std::int32_t aika = Lue_Aika_Tekstista(b + 9, '@');
  if (laji == 'G') {
    l.ViimeksiSaatuAika = aika;
    if (l.Limit >= 1) {
      const bool ajautunut = !Etaisyys_Toleranssissa(aika + l.Offset, static_cast<std::int32_t>(l.sanomaaika.load()),
                                                    l.Limit);
      Aseta_Laitteen_Merkkivalo(portti, ajautunut ? VALO_PUNAINEN : VALO_VIHREA);
    }
    return 0;
  }
  const int sarake = l.Kanavasarake;
  if (sarake < 0 || sarake >= pituus) return Hylkaa(portti);
  const char kanava = b[sarake];
  std::uint16_t numero = 0;
  if (kanava != Lahto_Portti) {
    b[9] = 0;
    if (l.LiputA & LAITE_A_NRONKAYTTO) numero = Kentan_Numero(b + 4, 5);
  }
  Vastaanota(l, portti, aika, numero, kanava);
  return 0;
}

// ---- Reader threads ------------------------------------------------------------------------

DWORD Lue_Eltrip_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  l.tila = 10;
  char saadut[LUKU];
  std::uint16_t taytto = 0;
  DWORD virhe = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    if (luettu == 0) {
      // Silence does not hide a dropped record's red, nor a paused port's light.
      const bool kielto = (oletuslaite.LiputC | l.LiputC) & LAITE_C_AJOKIELTO;
      if (!kielto && Anna_Laitteen_Merkkivalo(portti) != VALO_PUNAINEN)
        Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      Lukijan_Tauko(l, l.Polling);
      continue;
    }
    Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
  }
  Sulje_Portti(portti);
  return virhe;
}

DWORD Lue_Regnly_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  l.tila = REGNLY_KYSELTAVA;
  char saadut[LUKU];
  std::uint16_t taytto = 0;
  int hiljaisia = 0;
  DWORD virhe = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    taytto = static_cast<std::uint16_t>(Kysele_Sarjaporttia(kahva, portti, taytto));
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    if (luettu == 0) {
      if (++hiljaisia > REGNLY_HILJAISIA) Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      Lukijan_Tauko(l, l.Polling);
      continue;
    }
    hiljaisia = 0;
    Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
  }
  Sulje_Portti(portti);
  return virhe;
}
