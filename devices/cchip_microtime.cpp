// The CChip tag timer and the MicroTime timer: their reader threads, which
// keep the protocol state in the port state, and the decoding of their
// records.
#include "devices/cchip_microtime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "racedata/yhteiset.h"
#include "racedata/saieilmoitus.h"
#include "racedata/salasanat.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/ajat.h"
#include "timing/kisakello.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// CChip protocol states.
constexpr int CC_ALOITA = 10;
constexpr int CC_HILJAISUUS = 11;
constexpr int CC_VIRHE = 12;
constexpr int CC_LUE = 14;
constexpr int CC_TILAKYSELY = 15;
constexpr int CC_TIETUE = 17;
constexpr int CC_TIETUE_ENINTAAN = 256;
constexpr std::int32_t CC_HILJAISUUS_MS = 10000;
// Record layout: the status record's time at 12 up to 24, the tag record's
// time at 7 up to 19, the tag record at least 37 bytes before its sum.
constexpr int CC_TILA_AIKA = 12;
constexpr int CC_TILA_LOPPU = 24;
constexpr int CC_KOODI = 7;
constexpr int CC_TUNNISTE_LOPPU = 19;
constexpr int CC_TUNNISTE_VAHINTAAN = 37;

// MicroTime protocol states.
constexpr int MT_TYHJENNA = 18;
constexpr int MT_VANHAT = 19;
constexpr int MT_KYSELE = 2;
constexpr int MT_LUE = 3;
constexpr int MT_LUKU = 60;
constexpr int MT_RIVI_VAHINTAAN = 11;
constexpr int TILARIVIN_VIESTIOSA = 4;

// "Error" in the status bar; a write that failed is no reason to hold the reader.
void Virhe_Tilariville() { Aseta_Tilarivin_Teksti_Saikeesta(TILARIVIN_VIESTIOSA, "Error", -1); }

Kellolaite& Lukijan_Portti(void* parametri, int& portti) {
  portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  return kellolaitteet[portti];
}

bool Lopetettu(const Kellolaite& l) {
  return l.tila.load() <= 0 || (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0);
}

// A failed write is told by the caller, in the protocol's own way: a box of
// its own here for every poll would pile up while the line is dead.
bool Kirjoita_Kokonaan(HANDLE kahva, const char* teksti) {
  const DWORD n = static_cast<DWORD>(std::strlen(teksti));
  DWORD kirjoitettu = 0;
  return WriteFile(kahva, teksti, n, &kirjoitettu, nullptr) && kirjoitettu == n;
}

// A failure shown once until the port works again: a device pulled out
// would otherwise pile up a box for every read.
void Nayta_Kerran(bool& naytetty, DWORD virhe, const char* otsikko) {
  if (naytetty) return;
  naytetty = true;
  Nayta_Virhekoodi_Saikeesta(static_cast<int>(virhe), otsikko);
}

// A digit's value; -1 for anything but a hexadecimal digit.
int Heksa(char c) { return std::isxdigit(static_cast<unsigned char>(c)) ? Heksanumeron_Arvo(c) : -1; }

std::int32_t Ero(std::int32_t a, std::int32_t b) { return a > b ? a - b : b - a; }

// Milliseconds on the race clock since the stamp, over midnight too.
std::int32_t Kulunut(std::int32_t leima) {
  const std::int32_t ero = Lue_Kisakello('@') - leima;
  return ero < 0 ? ero + 86400000 : ero;
}

}  // namespace

// ---- CChip ------------------------------------------------------------------------------

int Tarkista_CChip_Summa(const char* sanoma, int n) {
  const int summattavia = n - 3;
  if (!sanoma || summattavia < 0) return 1;
  unsigned summa = 0;
  for (int i = 0; i < summattavia; ++i) summa += static_cast<unsigned char>(sanoma[i]);
  const int ylempi = Heksa(sanoma[summattavia]);
  const int alempi = Heksa(sanoma[summattavia + 1]);
  if (ylempi < 0 || alempi < 0) return 1;
  return (summa & 0xFF) == static_cast<unsigned>(ylempi * 16 + alempi) ? 0 : 1;
}

int Kasittele_CChip_Sanoma(int portti, int pituus) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  Kellolaite& l = kellolaitteet[portti];
  const char* b = l.puskuri;
  if (!b || pituus < 0 || static_cast<std::uint32_t>(pituus) > l.kapasiteetti) return 0;
  if ((pituus >= 2 && std::memcmp(b, "IO", 2) == 0) || (pituus >= 3 && std::memcmp(b, "XX0", 3) == 0)) return 0;
  // The code and the time stand at fixed places: a shorter record has neither.
  if (pituus < CC_TUNNISTE_LOPPU) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return 0;
  }
  char koodi[CC_KOODI + 1];
  std::memcpy(koodi, b, CC_KOODI);
  koodi[CC_KOODI] = 0;
  char aikateksti[CC_TUNNISTE_LOPPU - CC_KOODI + 1];
  std::memcpy(aikateksti, b + CC_KOODI, CC_TUNNISTE_LOPPU - CC_KOODI);
  aikateksti[CC_TUNNISTE_LOPPU - CC_KOODI] = 0;
  const std::int32_t aika = Lue_Aika_Tekstista(aikateksti, '?');
  const char kanava = (l.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? l.Vakioaikakanava : 'C';
  l.ViimeksiSaatuAika = aika;
  Vastaanota_Tunniste_Aika(aika + l.Offset, koodi, static_cast<std::uint8_t>(kanava),
                           static_cast<std::int16_t>(portti));
  return 0;
}

int Kasittele_CChip_Tietue(int portti, int n, std::int32_t leima) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return CC_LUE;
  Kellolaite& l = kellolaitteet[portti];
  char* b = l.puskuri;
  if (!b || n < 1 || static_cast<std::uint32_t>(n) >= l.kapasiteetti) return CC_LUE;
  // A paused port drops what it gets.
  if (l.LiputC & LAITE_C_AJOKIELTO) return CC_LUE;
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  b[n] = 0;
  ++l.sanomia;
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, n);
  Laheta_Portin_Ikkunaan(portti, n, b, 0);
  if (n - 3 > 4 && Tarkista_CChip_Summa(b, n) != 0) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    // A record whose sum fails may carry a wrong code or time.
    if (l.LiputB & LAITE_B_SANOMATARKISTUKSET) return CC_LUE;
  }
  if (n >= 2 && b[0] == '*' && b[1] == 'I') {
    if (n - 1 < CC_TILA_LOPPU) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      return CC_LUE;
    }
    char aikateksti[CC_TILA_LOPPU - CC_TILA_AIKA + 1];
    std::memcpy(aikateksti, b + CC_TILA_AIKA, CC_TILA_LOPPU - CC_TILA_AIKA);
    aikateksti[CC_TILA_LOPPU - CC_TILA_AIKA] = 0;
    const std::int32_t aika = Lue_Aika_Tekstista(aikateksti, '?');
    if (l.Limit >= 1 && Ero(aika + l.Offset, leima) > l.Limit) Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return CC_TILAKYSELY;
  }
  if (n - 3 >= CC_TUNNISTE_VAHINTAAN) Kasittele_CChip_Sanoma(portti, n);
  return CC_LUE;
}

DWORD Lue_CChip_saie(void* parametri) {
  int portti = 0;
  Kellolaite& l = Lukijan_Portti(parametri, portti);
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  std::int32_t leima = Lue_Kisakello('@');
  // A byte more than the record for the NUL after it.
  const int enintaan = l.puskuri ? std::min<int>(CC_TIETUE_ENINTAAN, static_cast<int>(l.kapasiteetti) - 1) : 0;
  int taytto = 0;
  bool virhe_naytetty = false;
  DWORD virhe = 0;
  l.tila = CC_ALOITA;
  if (enintaan < 1) l.tila = -2;

  while (!Lopetettu(l)) {
    switch (l.tila.load()) {
      case CC_ALOITA:
        Siirry_Lukijan_Tilaan(l, Kirjoita_Kokonaan(kahva, "I49\r") ? CC_LUE : CC_VIRHE);
        break;
      case CC_HILJAISUUS:
        Siirry_Lukijan_Tilaan(l, Kulunut(leima) > CC_HILJAISUUS_MS ? CC_TILAKYSELY : CC_LUE);
        break;
      case CC_VIRHE:
        Nayta_Kerran(virhe_naytetty, GetLastError(), "CChip read");
        // A dead line is not read again at once.
        Lukijan_Tauko(l, l.Polling);
        Siirry_Lukijan_Tilaan(l, CC_LUE);
        break;
      case CC_LUE: {
        char c = 0;
        DWORD luettu = 0;
        if (!ReadFile(kahva, &c, 1, &luettu, nullptr)) {
          virhe = GetLastError();
          Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
          Siirry_Lukijan_Tilaan(l, CC_VIRHE);
          SetLastError(virhe);
        } else if (luettu == 1) {
          virhe_naytetty = false;
          if (taytto == 0) l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
          l.puskuri[taytto++] = c;
          if (c == CR || taytto >= enintaan) Siirry_Lukijan_Tilaan(l, CC_TIETUE);
        } else {
          Lukijan_Tauko(l, l.Polling);
          Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
          Siirry_Lukijan_Tilaan(l, CC_HILJAISUUS);
        }
        break;
      }
      case CC_TILAKYSELY:
        leima = Lue_Kisakello('@');
        if (Kirjoita_Kokonaan(kahva, "9\r")) {
          virhe_naytetty = false;
          Siirry_Lukijan_Tilaan(l, CC_LUE);
        } else {
          Siirry_Lukijan_Tilaan(l, CC_VIRHE);
        }
        break;
      case CC_TIETUE:
        Siirry_Lukijan_Tilaan(l, Kasittele_CChip_Tietue(portti, taytto, leima));
        taytto = 0;
        break;
      default:
        Nayta_Ilmoitus_Saikeesta("CC-protokolla", "Outo tilanne", MB_OK);
        Siirry_Lukijan_Tilaan(l, CC_ALOITA);
        break;
    }
  }
  if (!virhe) virhe = GetLastError();
  Sulje_Portti(portti);
  return virhe;
}

// ---- MicroTime ----------------------------------------------------------------------------

int Tulkitse_MicroTime_Rivi(const char* rivi, int pituus, std::int32_t* aika, int* numero) {
  if (aika) *aika = 0;
  if (numero) *numero = 0;
  if (!rivi || pituus < 2) return 0;
  const char toiseksi_viimeinen = rivi[pituus - 2];
  const char viimeinen = rivi[pituus - 1];
  if (toiseksi_viimeinen == '@') {
    if (viimeinen != 'P') return 0;
    if (numero && pituus > 2) {
      const long luku = std::strtol(rivi + 2, nullptr, 10);
      *numero = luku > 0 && luku <= 0xFFFF ? static_cast<int>(luku) : 0;
    }
    return 3;
  }
  if (toiseksi_viimeinen != 'h' && toiseksi_viimeinen != 'i') return 0;
  const void* kauttaviiva = std::memchr(rivi, '/', static_cast<std::size_t>(pituus));
  if (aika && kauttaviiva) {
    const char* alku = static_cast<const char*>(kauttaviiva) + 1;
    // The line need not end in a NUL: the time is read from a copy.
    char teksti[64];
    const std::size_t pit = std::min<std::size_t>(sizeof teksti - 1, static_cast<std::size_t>(rivi + pituus - alku));
    std::memcpy(teksti, alku, pit);
    teksti[pit] = 0;
    *aika = Lue_Aika_Tekstista(teksti, '?');
  }
  return viimeinen == 'x' ? 1 : 2;
}

namespace {

// A whole line of the MicroTime: decoded and handed to the intake; true when
// it held something (the device is polled again).
bool MicroTime_Rivi(int portti, Kellolaite& l, int pituus) {
  std::int32_t aika = 0;
  int numero = 0;
  const int laji = Tulkitse_MicroTime_Rivi(l.puskuri, pituus, &aika, &numero);
  if (laji == 0) return false;
  ++l.sanomia;
  if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Kellolokiin(portti, pituus);
  const auto p = static_cast<std::int16_t>(portti);
  if (laji == 3) {
    const int bib = (l.LiputA & LAITE_A_NRONKAYTTO) ? numero : 0;
    Vastaanota_Nro_Aika(0, static_cast<std::uint16_t>(bib), '3', p);
  } else {
    l.ViimeksiSaatuAika = aika;
    Vastaanota_Nro_Aika(aika + l.Offset, 0, laji == 1 ? '1' : '2', p);
  }
  return true;
}

}  // namespace

DWORD Lue_MicroTime_saie(void* parametri) {
  int portti = 0;
  Kellolaite& l = Lukijan_Portti(parametri, portti);
  const HANDLE kahva = l.sarjaportti;
  const std::int32_t pollaus = static_cast<std::int32_t>(GetPrivateProfileInt("YHTEYS", "Pollaus", 2000, ini_polku));
  Talleta_Portin_Asetukset(portti);
  // The line keeps its NUL inside the buffer.
  const int enintaan = l.puskuri ? static_cast<int>(l.kapasiteetti) - 1 : 0;
  if (enintaan < 1) l.tila = -2;
  EscapeCommFunction(kahva, SETRTS);
  EscapeCommFunction(kahva, SETDTR);
  if (!Kirjoita_Kokonaan(kahva, "#1Vantra\r\nfv\r\n")) Virhe_Tilariville();
  Lukijan_Tauko(l, 200);
  std::int32_t leima = Lue_Kisakello('@');
  int taytto = 0;
  bool virhe_naytetty = false;
  DWORD virhe = 0;

  while (!Lopetettu(l)) {
    switch (l.tila.load()) {
      case MT_TYHJENNA:
        PurgeComm(kahva, PURGE_RXCLEAR);
        Siirry_Lukijan_Tilaan(l, MT_KYSELE);
        break;
      case MT_VANHAT:
        if (!Kirjoita_Kokonaan(kahva, "#1\r\n@s\r\n")) Virhe_Tilariville();
        leima = Lue_Kisakello('@');
        Siirry_Lukijan_Tilaan(l, MT_LUE);
        break;
      case MT_KYSELE:
        // Emptied before the poll, so an answer never races the emptying.
        PurgeComm(kahva, PURGE_RXCLEAR);
        if (!Kirjoita_Kokonaan(kahva, "#1\r\n@q\r\n")) Virhe_Tilariville();
        leima = Lue_Kisakello('@');
        taytto = 0;
        Siirry_Lukijan_Tilaan(l, MT_LUE);
        break;
      case MT_LUE: {
        char saadut[MT_LUKU];
        DWORD luettu = 0;
        if (!ReadFile(kahva, saadut, MT_LUKU, &luettu, nullptr)) {
          virhe = GetLastError();
          Nayta_Kerran(virhe_naytetty, virhe, "Reading MicroTime");
          Lukijan_Tauko(l, l.Polling);
          break;
        }
        if (luettu == 0) {
          if (Kulunut(leima) > pollaus) {
            Siirry_Lukijan_Tilaan(l, MT_KYSELE);
            Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
          }
          Lukijan_Tauko(l, l.Polling);
          break;
        }
        virhe_naytetty = false;
        leima = Lue_Kisakello('@');
        Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
        Laheta_Portin_Ikkunaan(portti, static_cast<int>(luettu), saadut, 0);
        for (DWORD i = 0; i < luettu; ++i) {
          const char c = saadut[i];
          if (c == LF) continue;
          if (c == CR) {
            l.puskuri[taytto] = 0;
            if (taytto >= MT_RIVI_VAHINTAAN && MicroTime_Rivi(portti, l, taytto)) Siirry_Lukijan_Tilaan(l, MT_KYSELE);
            taytto = 0;
          } else if (static_cast<unsigned char>(c) >= 0x20) {
            if (taytto >= enintaan) {
              Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
              taytto = 0;
            }
            if (taytto == 0) l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
            l.puskuri[taytto++] = c;
          }
        }
        break;
      }
      default:
        Nayta_Ilmoitus_Saikeesta("MicroTime-interface", "Outo tilanne", MB_OK);
        Siirry_Lukijan_Tilaan(l, MT_KYSELE);
        break;
    }
  }

  if (!Kirjoita_Kokonaan(kahva, "#1Poikki\r\nfv\r\n") || !Kirjoita_Kokonaan(kahva, "#1\r\n@t\r\n")) {
    Virhe_Tilariville();
    Lukijan_Tauko(l, 2000);
  }
  if (!virhe) virhe = GetLastError();
  Sulje_Portti(portti);
  return virhe;
}
