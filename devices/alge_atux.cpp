// The ATU-X and ALGE record parsers, the serial reader threads of the
// ATU-X, Comet, S3 and S4, and the ATU-X commands.
#include "devices/alge_atux.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "racedata/ajat.h"
#include "timing/kisakello.h"

namespace {

constexpr char SOH = 0x01, STX = 0x02, EOT = 0x04;
constexpr int SARJA_LUKU = 256;
constexpr std::int32_t VUOROKAUSI = 24 * 3600 * 1000;
// Empty reads before the light tells of silence.
constexpr int HILJAISIA_LUKUJA = 60;

Kellolaite* Portti(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return nullptr;
  Kellolaite& l = kellolaitteet[portti];
  return l.puskuri && l.kapasiteetti > 1 ? &l : nullptr;
}

// The record's length: the given one, or the one the dispatcher noted, never
// past the buffer's last byte (which keeps the NUL).
int Tietueen_Pituus(const Kellolaite& l, int pituus) {
  const int raja = static_cast<int>(std::min<std::uint32_t>(l.kapasiteetti, 65536)) - 1;
  const int n = pituus < 0 ? static_cast<int>(std::min<std::uint32_t>(l.puskuroitu, 65536)) : pituus;
  return std::clamp(n, 0, raja);
}

void Anna_Aika(int portti, Kellolaite& l, std::int32_t aika, std::uint16_t numero, char kanava) {
  l.ViimeksiSaatuAika = aika;
  Vastaanota_Nro_Aika(aika + l.Offset, numero, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
}

void Punainen(int portti) { Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN); }

bool Numero(char c) { return c >= '0' && c <= '9'; }

// The bib in positions 1 to 4: leading blanks skipped, digits up to the first other character.
std::uint16_t Lue_Numero(const char* b) {
  int numero = 0;
  for (int i = 1; i <= 4; ++i) {
    if (Numero(b[i])) numero = numero * 10 + (b[i] - '0');
    else if (b[i] != ' ' || numero > 0) break;
  }
  return static_cast<std::uint16_t>(numero);
}

// The character at the port's channel column, 0 when the column lies outside the record.
char Kanavasarakkeen_Merkki(const Kellolaite& l, const char* b, int pituus) {
  return l.Kanavasarake >= 0 && l.Kanavasarake < pituus ? b[l.Kanavasarake] : 0;
}

// A time the device itself cleared ('c' CLEAR key, 'd' disqualification) is
// no event, but the operator must be able to see that it came: the device
// log and the port's monitor get a line of it.
void Kirjaa_Poistettu_Aika(int portti, const char* malli, const char* b, int pituus) {
  char rivi[160];
  const int n = std::snprintf(rivi, sizeof rivi, "%s: %s: %.*s", malli,
                              b[0] == 'd' ? "kellossa hylkäyksellä poistettu aika" : "kellossa poistettu aika",
                              std::min(pituus, 80), b);
  if (n <= 0) return;
  const int pit = std::min<int>(n, sizeof rivi - 1);
  Laheta_Portin_Ikkunaan(portti, pit, rivi, 0);
  Kirjaa_Rivi_Kellolokiin(rivi, pit);
}

// A new bib shown on the device: 'n' and the number of up to 4 digits
// (blanks around it), nothing more.
bool Uuden_Numeron_Rivi(const char* b, int pituus) {
  int numeroita = 0;
  for (int i = 1; i < pituus; ++i) {
    if (Numero(b[i])) ++numeroita;
    else if (b[i] != ' ') return false;
  }
  return numeroita >= 1 && numeroita <= 4;
}

// The info character of a TdC8001 or Timy line. True when the line is
// dealt with here (cleared times and new-bib lines); *ilman_numeroa for '?'.
bool Infomerkki_Kasitelty(int portti, const char* malli, const char* b, int pituus, bool* ilman_numeroa) {
  *ilman_numeroa = b[0] == '?';
  if (b[0] == 'n') {
    // Never a time; any other 'n' line is a record of a form not known.
    if (!Uuden_Numeron_Rivi(b, pituus)) Punainen(portti);
    return true;
  }
  if (b[0] == 'c' || b[0] == 'd') {
    Kirjaa_Poistettu_Aika(portti, malli, b, pituus);
    return true;
  }
  return false;
}

// The Timy's running clock: shown in the status bar by the user-interface
// thread, compared here with the message time.
void Juokseva_Aika(int portti, Kellolaite& l, const char* b, int pituus) {
  if (!(l.LiputB & LAITE_B_NAYTAJUOKSEVAAIKA)) return;
  const std::string naytto(b, static_cast<std::size_t>(std::min(pituus, 10)));
  Aseta_Tilarivin_Teksti_Saikeesta(4, naytto.c_str(), 10);
  if (l.Limit < 1) return;
  const std::int32_t aika = Lue_Aika_Tekstista(b, '>') + l.Offset;
  std::int32_t ero = std::abs(aika - static_cast<std::int32_t>(l.sanomaaika.load())) % VUOROKAUSI;
  ero = std::min(ero, VUOROKAUSI - ero);  // across midnight
  if (ero > l.Limit) Punainen(portti);
}

bool Kestokanava(const char* b) {
  static const char* const kentat[] = {"RT", "TT", "SQ", "DT"};
  return std::any_of(std::begin(kentat), std::end(kentat), [b](const char* k) { return std::memcmp(b + 6, k, 2) == 0; });
}

// The loop of the own serial readers; the framing is the dispatcher's.
DWORD Lue_Oma_Sarjaportti(void* parametri, int alkutila) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  const bool atux = l.Laitemalli == 450;
  Talleta_Portin_Asetukset(portti);
  l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  if (atux && (l.LiputB & LAITE_B_ASETAAIKA)) Laheta_Atux_Komento(portti, Atux_Komento::kello_pc);
  l.tila = alkutila;

  char saadut[SARJA_LUKU];
  std::uint16_t taytto = 0;
  int tyhjia = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    if (atux && l.tila == 16) {
      Laheta_Atux_Komento(portti, Atux_Komento::versio);
      // A stop meanwhile is kept.
      std::int32_t odotettu = 16;
      l.tila.compare_exchange_strong(odotettu, 4);
    }
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, SARJA_LUKU, &luettu, nullptr)) {
      const DWORD virhe = GetLastError();
      Sulje_Portti(portti);
      return virhe;
    }
    if (luettu > 0) {
      tyhjia = 0;
      Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
      continue;
    }
    if (++tyhjia > HILJAISIA_LUKUJA) {
      tyhjia = 0;
      if (!((l.LiputC | oletuslaite.LiputC) & LAITE_C_AJOKIELTO)) Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
    }
    Lukijan_Tauko(l, l.Polling);
  }
  Sulje_Portti(portti);
  return 0;
}

}  // namespace

// ---- Parsers --------------------------------------------------------------------------------

int Kasittele_Atux_Sanoma(int portti, int pituus) {
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, pituus);
  char* b = l->puskuri;
  b[n] = 0;
  int alku;
  if (n >= 7 && std::memcmp(b, "TRIGGER", 7) == 0) alku = 8;
  else if (n >= 5 && std::memcmp(b, "START", 5) == 0) alku = 6;
  else return 0;  // answers such as VERSION's
  if (n <= alku) {
    Punainen(portti);
    return 0;
  }
  const char* puolipiste = static_cast<const char*>(std::memchr(b + alku, ';', static_cast<std::size_t>(n - alku)));
  const char kanava = puolipiste && puolipiste + 1 < b + n ? puolipiste[1] : '@';
  Anna_Aika(portti, *l, Lue_Aika_Tekstista(b + alku, '@'), 0, kanava);
  return 0;
}

int Kasittele_Comet_Rivi(int portti) {
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, -1);
  char* b = l->puskuri;
  b[n] = 0;
  const char kanava = Kanavasarakkeen_Merkki(*l, b, n);
  if (n <= 9 || !kanava) {
    Punainen(portti);
    return 0;
  }
  Anna_Aika(portti, *l, Lue_Aika_Tekstista(b + 9, '@'), 0, kanava);
  return 0;
}

int Kasittele_S3_Rivi(int portti, int pituus) {
  constexpr int AIKATEKSTI = 11;
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, pituus);
  const char* b = l->puskuri;
  int aikakohta = -1;
  char kanava = 0;
  bool s_tai_w = false;
  for (int i = 0; i < n; ++i) {
    const char c = b[i];
    if (c == ':' && i >= 7 && aikakohta < 0) aikakohta = i - 2;
    if (c == 'S' || c == 's' || c == 'W' || c == 'w') {
      kanava = c == 'S' || c == 's' ? 'S' : 'W';
      s_tai_w = true;
    } else if ((c == 'Z' || c == 'z') && !s_tai_w) {
      kanava = 'Z';
    }
  }
  if (!kanava) return 0;
  // Without the whole time text the record would give a time of day it does not hold.
  if (aikakohta < 0 || aikakohta + AIKATEKSTI > n) {
    Punainen(portti);
    return 0;
  }
  char aika[AIKATEKSTI + 1];
  std::memcpy(aika, b + aikakohta, AIKATEKSTI);
  aika[AIKATEKSTI] = 0;
  Anna_Aika(portti, *l, Lue_Aika_Tekstista(aika, '@'), 0, kanava);
  return 0;
}

int Kasittele_S4_Rivi(int portti) {
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, -1);
  char* b = l->puskuri;
  b[n] = 0;
  const char c = Kanavasarakkeen_Merkki(*l, b, n);
  if (n <= 9 || !c) {
    Punainen(portti);
    return 0;
  }
  const int k = l->Kanavasarake;
  char kanava;
  bool outo = false;  // a code the device does not normally send
  if (c == 'K' || c == 'k') {
    const char d1 = k + 1 < n ? b[k + 1] : 0, d2 = k + 2 < n ? b[k + 2] : 0;
    int luku = 0;
    if (Numero(d1) && Numero(d2)) luku = 10 * (d1 - '0') + (d2 - '0');
    else if (Numero(d1)) luku = d1 - '0';
    else if (Numero(d2)) luku = d2 - '0';
    kanava = static_cast<char>('@' + luku);
  } else if (c == 'S' || c == 's') {
    kanava = 'S';
  } else {
    const unsigned char koodi = k + 2 < n ? static_cast<unsigned char>(b[k + 2]) : ' ';
    if (koodi == 'N') {
      if (!(l->LiputB & LAITE_B_NETTOAJAT)) return 0;
      kanava = 'N';
    } else {
      kanava = koodi > ' ' ? static_cast<char>(koodi) : '*';
      outo = true;
    }
  }
  Anna_Aika(portti, *l, Lue_Aika_Tekstista(b + 9, '@'), 0, kanava);
  // After the intake, whose own light would hide it.
  if (outo) Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
  return 0;
}

int Kasittele_TdC8001_Rivi(int portti) {
  constexpr int VAHINTAAN = 22;
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, -1);
  char* b = l->puskuri;
  b[n] = 0;
  if (n == 0) return 0;
  bool ilman_numeroa = false;
  if (Infomerkki_Kasitelty(portti, "TdC8001", b, n, &ilman_numeroa)) return 0;
  if (n < VAHINTAAN) {
    Punainen(portti);
    return 0;
  }
  switch (b[6]) {
    case 'C':
    case 'F':
      break;
    case 'I':
    case 'R':
    case 'S':
    case 'T':
      return 0;
    default:
      Punainen(portti);
      return 0;
  }
  const char kanava = Kanavasarakkeen_Merkki(*l, b, n);
  if (!kanava) {
    Punainen(portti);
    return 0;
  }
  if (n > 23) b[23] = 0;
  const std::uint16_t numero = (l->LiputA & LAITE_A_NRONKAYTTO) && !ilman_numeroa ? Lue_Numero(b) : 0;
  Anna_Aika(portti, *l, Lue_Aika_Tekstista(b + 10, '@'), numero, kanava);
  return 0;
}

int Kasittele_Timy_Rivi(int portti) {
  // A time reaches at least the whole seconds (positions 10..17).
  constexpr int VAHINTAAN = 18;
  Kellolaite* l = Portti(portti);
  if (!l) return 0;
  const int n = Tietueen_Pituus(*l, -1);
  char* b = l->puskuri;
  b[n] = 0;
  if (n == 0) return 0;
  bool ilman_numeroa = false;
  if (Infomerkki_Kasitelty(portti, l->Laitemalli == 474 ? "MT 1" : "Timy", b, n, &ilman_numeroa)) return 0;
  if (n > 12 && b[5] == ' ' && b[12] == ':') {
    if (Kestokanava(b)) return 0;  // run, total, sequential and difference times
    const char kanava = Kanavasarakkeen_Merkki(*l, b, n);
    if (n < VAHINTAAN || !kanava) {
      Punainen(portti);
      return 0;
    }
    if (n > 22) b[22] = 0;
    const std::uint16_t numero = (l->LiputA & LAITE_A_NRONKAYTTO) && !ilman_numeroa ? Lue_Numero(b) : 0;
    Anna_Aika(portti, *l, Lue_Aika_Tekstista(b + 10, '@'), numero, kanava);
  } else if (n > 5 && b[2] == ':' && b[5] == ':') {
    Juokseva_Aika(portti, *l, b, n);
  } else {
    Punainen(portti);
  }
  return 0;
}

// ---- Reader threads ---------------------------------------------------------------------------

DWORD Lue_Atux_saie(void* portti) { return Lue_Oma_Sarjaportti(portti, 16); }
DWORD Lue_Comet_saie(void* portti) { return Lue_Oma_Sarjaportti(portti, 1); }
DWORD Lue_S3_saie(void* portti) { return Lue_Oma_Sarjaportti(portti, 1); }
DWORD Lue_S4_saie(void* portti) { return Lue_Oma_Sarjaportti(portti, 3); }

// ---- ATU-X commands ---------------------------------------------------------------------------

std::string Atux_Komennon_Tavut(Atux_Komento komento, const char* kello, int tunnit, int minuutit, int sekunnit) {
  std::string tavut(1, SOH);
  switch (komento) {
    case Atux_Komento::versio:
      tavut += "VERSION";
      tavut += STX;
      break;
    case Atux_Komento::nollaus:
      tavut += "RESET";
      tavut += STX;
      break;
    case Atux_Komento::kello_pc:
      if (!kello || !*kello) return {};
      tavut += "ZZZ";
      tavut += STX;
      tavut += "   ";
      tavut += kello;
      break;
    case Atux_Komento::kello_annettu: {
      if (tunnit < 0 || tunnit > 23 || minuutit < 0 || minuutit > 59 || sekunnit < 0 || sekunnit > 59) return {};
      char teksti[16];
      std::snprintf(teksti, sizeof teksti, "%02d:%02d:%02d.000", tunnit, minuutit, sekunnit);
      tavut += "ZZZ";
      tavut += STX;
      tavut += "   ";
      tavut += teksti;
      break;
    }
  }
  tavut += EOT;
  return tavut;
}

int Laheta_Atux_Komento(int portti, Atux_Komento komento, int tunnit, int minuutit, int sekunnit) {
  char kello[16] = "";
  if (komento == Atux_Komento::kello_pc) Kisakellon_Seuraava_Sekunti(kello, true);
  const std::string tavut = Atux_Komennon_Tavut(komento, kello, tunnit, minuutit, sekunnit);
  if (tavut.empty()) return -1;
  return Kirjoita_Porttiin(portti, tavut.data(), static_cast<int>(tavut.size()));
}
