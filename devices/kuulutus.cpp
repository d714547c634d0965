#include "devices/kuulutus.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/porttien_avaus.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "network/palvelin.h"
#include "racedata/tietuemuutokset.h"
#include "network/yhteysmonitori.h"
#include "platform/comm.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

namespace {

constexpr char STX = 0x02, ETX = 0x03;
constexpr int LUKU = 256;

// Messages come from the user-interface thread and from reader threads:
// one frame at a time, so two never interleave on the line.
std::mutex kuulutuksen_lukko;
// Each message goes to the output: a port that cannot be written would raise
// a box for every one. The handle whose failure was shown, until it writes again.
std::atomic<HANDLE> virhe_naytetty[KELLOLAITTEITA];

// The framing state of a receiving port's record.
struct Ajanoton_Tietue {
  int taytto = 0;
  // The record outgrew the buffer: its bytes are dropped up to the next STX
  // or ETX, so no tail of it is ever applied as a message of its own.
  bool ylivuoto = false;
};

// A whole record past the network checks: logged as received when network
// logging is on and posted to the main window, which applies and frees it.
void Anna_Sanoma(Kellolaite& l, int pituus) {
  if (const int tarkistus = Tarkista_Saatu_Sanoma(l.puskuri, pituus, 0xFFFFFFFFu); tarkistus != 0) {
    char paikka[32];
    std::snprintf(paikka, sizeof paikka, "COM%d", l.porttinumero);
    Kirjoita_Lokiin(tarkistus == SAATU_SANOMA_POISTO ? "Rejected class deletion" : "Rejected message", paikka);
    return;
  }
  // No owner: a box of a failed allocation must not come from a reader thread.
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, static_cast<std::size_t>(pituus) + 1));
  if (kopio == nullptr) return;
  std::memcpy(kopio, l.puskuri, static_cast<std::size_t>(pituus));
  kopio[pituus] = '\0';
  if (verkkoasetukset.Vastaanottoloki > 0) Kirjaa_Saatu_Tapahtuma(kopio);
  const WPARAM w = MAKEWPARAM(KASITTELE_SANOMA_KOMENTO, static_cast<WORD>(pituus));
  const HWND ikkuna = paaikkuna;
  if (!IsWindow(ikkuna) || !PostMessage(ikkuna, WM_COMMAND, w, reinterpret_cast<LPARAM>(kopio))) {
    Vapauta_Muisti(nullptr, kopio);
    return;
  }
  ++l.sanomia;
}

void Kehysta(Kellolaite& l, Ajanoton_Tietue& t, const char* tavut, int n) {
  const int raja = static_cast<int>(l.kapasiteetti);
  for (int i = 0; i < n; ++i) {
    const char c = tavut[i];
    if (c == STX) {
      t = Ajanoton_Tietue{};
    } else if (c == ETX) {
      if (t.ylivuoto) {
        t = Ajanoton_Tietue{};
      } else if (t.taytto >= AJANOTON_SANOMA_VAHINTAAN) {
        Anna_Sanoma(l, t.taytto);
        t.taytto = 0;
      }
    } else if (!t.ylivuoto) {
      if (t.taytto >= raja) {
        Kirjoita_Lokiin("Vastaanotto ajanotosta", "puskuriylivuoto");
        t = Ajanoton_Tietue{0, true};
        continue;
      }
      l.puskuri[t.taytto++] = c;
    }
  }
}

}  // namespace

int Laheta_Kuulutukseen(int pituus, const char* tavut) {
  if (pituus < 0 || (tavut == nullptr && pituus > 0)) return 0;
  std::string kehys;
  kehys.reserve(static_cast<std::size_t>(pituus) + 2);
  kehys.push_back(STX);
  kehys.append(tavut ? tavut : "", static_cast<std::size_t>(pituus));
  kehys.push_back(ETX);

  int kirjoitettu = 0;
  DWORD virhe = 0;
  {
    std::lock_guard<std::mutex> lukko(kuulutuksen_lukko);
    for (int portti = 0; portti < KELLOLAITTEITA; ++portti) {
      Kellolaite& l = kellolaitteet[portti];
      const HANDLE kahva = l.sarjaportti;
      if (l.tila <= 0 || l.Laitemalli != KUULUTUSMALLI || !Sarjakahva(kahva)) continue;
      Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      DWORD n = 0;
      if (WriteFile(kahva, kehys.data(), static_cast<DWORD>(kehys.size()), &n, nullptr)) {
        virhe_naytetty[portti] = nullptr;
      } else if (virhe_naytetty[portti].exchange(kahva) != kahva) {
        virhe = GetLastError();
      }
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      ++kirjoitettu;
    }
  }
  // Outside the lock: on the user-interface thread the box runs a message
  // loop, which may bring the next network message here.
  if (virhe != 0) Nayta_Virhekoodi_Saikeesta(static_cast<int>(virhe), "WriteFile comx:");
  return kirjoitettu;
}

DWORD Lue_Ajanotosta_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  l.tila = 10;

  char saadut[LUKU];
  Ajanoton_Tietue tietue;
  DWORD virhe = 0;
  // Without a buffer there is nowhere to collect a record.
  if (l.puskuri == nullptr || l.kapasiteetti == 0) l.tila = -1;
  while (l.tila >= 1) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    if (luettu == 0) {
      // The read's own time-out paces the loop; a port set to return at once
      // must not spin.
      Lukijan_Tauko(l, 10);
      continue;
    }
    const int n = static_cast<int>(std::min<DWORD>(luettu, LUKU));
    if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, n, saadut, 0);
    Kehysta(l, tietue, saadut, n);
  }
  Sulje_Portti(portti);
  return virhe;
}
