// The HuTag Tagga reader through its maker's library: loading the library
// and the reader thread that polls it.
#include "devices/hutag.h"

#include <cstdio>
#include <type_traits>

#include "devices/hutag_kirjasto/hutag_kirjasto.h"
#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/porttien_avaus.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "racedata/apu.h"

namespace {

constexpr unsigned char KAIKILLE_LUKIJOILLE = 0xFF;
constexpr unsigned char NOPEUSKOODI = 4;
constexpr int HILJAISIA_ENNEN_KELTAISTA = 30;

// Loaded on the user-interface thread before any reader starts, and kept for
// the run once its three functions are found.
struct Kirjasto {
  HMODULE kahva;
  HuTag_OpenComPort OpenComPort;
  HuTag_Inventory_G2 Inventory_G2;
  HuTag_CloseSpecComPort CloseSpecComPort;
  char nimi[MAX_PATH];
};
Kirjasto kirjasto{};

// The statuses that are answers of the reader; any other is asked again.
bool Vastaus(int tila) { return (tila >= 1 && tila <= 4) || tila == HUTAG_EI_TAGIA; }

// Buffer of one inventory: well beyond what the library writes, so that the
// length it gives can be checked before anything is read.
constexpr int TIETOJA = 4 * HUTAG_TIEDOT_ENINTAAN;

}  // namespace

int Lataa_HuTag_Kirjasto(int com) {
  if (!kirjasto.kahva) {
    GetPrivateProfileString("HuTag", "DLL", "Basic.DLL", kirjasto.nimi, sizeof kirjasto.nimi, ini_polku);
    kirjasto.kahva = LoadLibrary(kirjasto.nimi);
    if (!kirjasto.kahva) {
      Nayta_Jarjestelmavirhe(paaikkuna, kirjasto.nimi);
      kirjasto.nimi[0] = 0;
      return -1;
    }
  }
  // Each function not found yet; a missing one unloads the library.
  const auto etsi = [](auto& funktio, const char* nimi) {
    if (funktio) return true;
    funktio = reinterpret_cast<std::remove_reference_t<decltype(funktio)>>(GetProcAddress(kirjasto.kahva, nimi));
    if (funktio) return true;
    const int virhe = static_cast<int>(GetLastError());
    Vapauta_HuTag_Kirjasto();
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "Function %s() not found, rc = %d", nimi, virhe);
    Kirjoita_Lokiin("HuTag", teksti);
    return false;
  };
  if (!etsi(kirjasto.OpenComPort, "OpenComPort") || !etsi(kirjasto.Inventory_G2, "Inventory_G2") ||
      !etsi(kirjasto.CloseSpecComPort, "CloseSpecComPort"))
    return -1;
  WritePrivateProfileString("HuTag", "DLL", kirjasto.nimi, ini_polku);
  // Our own library opens the device the program has for the COM number.
  char com_nimi[16];
  std::snprintf(com_nimi, sizeof com_nimi, "COM%d", com);
  if (auto polku = reinterpret_cast<HuTag_SetComPortPath>(GetProcAddress(kirjasto.kahva, "SetComPortPath")))
    polku(com, SerialPortPath(com_nimi).c_str());
  return 0;
}

void Vapauta_HuTag_Kirjasto() {
  if (kirjasto.kahva) FreeLibrary(kirjasto.kahva);
  kirjasto = Kirjasto{};
}

const char* HuTag_Kirjaston_Nimi() { return kirjasto.nimi; }

DWORD Lue_HuTag_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const Kirjasto k = kirjasto;
  unsigned char osoite = KAIKILLE_LUKIJOILLE;
  int kehys = -1;
  const int avattu = k.OpenComPort ? k.OpenComPort(l.porttinumero, &osoite, NOPEUSKOODI, &kehys) : -1;
  if (avattu != 0) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "Lukijaa portissa %d ei saatu avattua", static_cast<int>(l.porttinumero));
    Nayta_Ilmoitus_Saikeesta(teksti, "HuTag Basic.DLL", MB_OK);
    // Not left marked open with nobody reading it.
    Sulje_Portti(portti);
    return static_cast<DWORD>(avattu);
  }
  Talleta_Portin_Asetukset(portti);
  l.tila = 1;

  unsigned char tiedot[TIETOJA];
  int hiljaisia = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    int pituus = 0;
    int maara = 0;
    const int tila = k.Inventory_G2(&osoite, 0, 0, 0, tiedot, &pituus, &maara, kehys);
    if (!Vastaus(tila)) continue;
    const bool kielto = Ajokielto(l);
    if (maara > 0) {
      hiljaisia = 0;
      if (pituus < 0 || pituus > TIETOJA) {
        // Nothing of an answer whose length cannot be true is read.
        char teksti[64];
        std::snprintf(teksti, sizeof teksti, "Inventory_G2: tietojen pituus %d", pituus);
        Kirjoita_Lokiin("HuTag", teksti);
        if (!kielto) Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      } else if (!kielto) {
        Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
        Laheta_Portin_Ikkunaan(portti, pituus, reinterpret_cast<const char*>(tiedot), 0);
        if (l.LiputC & LAITE_C_KELLOLOKI) Kirjaa_Tavulokiin(tiedot, pituus, true);
        Kasittele_HuTag_Tunnisteet(portti, tiedot, pituus, 0);
      }
    } else if (++hiljaisia == HILJAISIA_ENNEN_KELTAISTA + 1 && !kielto) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
    }
    Lukijan_Tauko(l, l.Polling);
  }

  const int suljettu = k.CloseSpecComPort(kehys);
  Sulje_Portti(portti);
  return static_cast<DWORD>(suljettu);
}
