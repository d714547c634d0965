// The UHF tag readers YR9700 (serial or TCP) and YR8700 (TCP): their
// command frames, the inventory requests and the tag replies.
#include "devices/invelion.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "competitors/tunnisteikkuna.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/porttien_avaus.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"
#include "transponders/tunnistekoodit.h"

namespace {

constexpr unsigned char KEHYKSEN_ALKU = 0xA0;
constexpr unsigned char TAGIVASTAUS = 0x8B;
// The other replies to an inventory: an error code alone, and the summary
// that ends a round. They carry no tag.
constexpr int VIRHEVASTAUS = 4;
constexpr int YHTEENVETO = 10;
// A tag reply: address, command, antenna byte and the PC word, then the EPC
// up to the RSSI byte that stands before the checksum.
constexpr int EPC_KOHTA = 7;
// Tags to the tag entry window come with this code.
constexpr WPARAM INVELION_TUNNISTE = 8u << 16 | 896u;
constexpr int SARJA_LUKU = 256;
constexpr int YR9700_SARJA_KAYNNISSA = 16;

const unsigned char ALOITUS[] = {0xA0, 0x03, 0xFF, 0x79, 0xE5};
const unsigned char YR9700_PYYNTO_1[] = {0xA0, 0x04, 0x01, 0x74, 0x00, 0xE7};
const unsigned char YR9700_PYYNTO_2[] = {0xA0, 0x06, 0xFF, 0x8B, 0x01, 0x00, 0x01, 0xCE};
const unsigned char YR8700_INVENTAARIO[] = {0xA0, 0x06, 0x01, 0x8B, 0x01, 0x00, 0x01, 0xCC};

enum class Lukijamalli { yr9700, yr8700 };

Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// The EPC of a tag reply in the frame of `pituus` bytes: its length, 0 when
// the frame is no tag reply. The length comes from the frame itself, so
// EPCs of every length stand where they are.
int Tagin_Epc(const unsigned char* kehys, int pituus, const unsigned char** epc) {
  const int n = kehys[1];
  if (pituus < 4 || kehys[3] != TAGIVASTAUS || n == VIRHEVASTAUS || n == YHTEENVETO) return 0;
  const int tavuja = n - EPC_KOHTA;
  if (tavuja < 1) return 0;
  *epc = kehys + EPC_KOHTA;
  return tavuja;
}

// YR9700: the last four bytes of the EPC as a big-endian number.
bool YR9700_Tunniste(const Kellolaite& l, const unsigned char* kehys, int pituus, char* teksti, std::size_t koko) {
  const unsigned char* epc = nullptr;
  const int epc_tavuja = Tagin_Epc(kehys, pituus, &epc);
  const int tavuja = Tunnisteen_Kaytetyt_Tavut(&epc, epc_tavuja, 4);
  if (tavuja < 1) return false;
  std::uint32_t luku = 0;
  for (int i = 0; i < tavuja; ++i) luku = luku << 8 | epc[i];
  if (l.Output_Hex == KOODAUS_BINAARI) std::snprintf(teksti, koko, "%X", luku);
  else std::snprintf(teksti, koko, "%d", static_cast<std::int32_t>(luku));
  return true;
}

// YR8700: of the last eight bytes of the EPC the port's count of tag bytes,
// in the port's coding when it is BCD or binary, else in the coding the
// frame's byte 5 names.
bool YR8700_Tunniste(const Kellolaite& l, const unsigned char* kehys, int pituus, char* teksti, std::size_t koko) {
  const unsigned char* epc = nullptr;
  const int epc_tavuja = Tagin_Epc(kehys, pituus, &epc);
  int tavuja = Tunnisteen_Kaytetyt_Tavut(&epc, epc_tavuja, 8);
  if (tavuja < 1) return false;
  tavuja = Tunnisteen_Kaytetyt_Tavut(&epc, tavuja, std::min<int>(l.Tunnistintavut, 8));
  const int koodaus =
      l.Koodaus_BCD == KOODAUS_BCD || l.Koodaus_BCD == KOODAUS_BINAARI ? l.Koodaus_BCD : kehys[5];
  const long long arvo = Tunnisteen_Lukuarvo(epc, tavuja, koodaus, l.Tunnistinshift);
  if (l.Output_Hex == KOODAUS_BINAARI) std::snprintf(teksti, koko, "%llX", static_cast<unsigned long long>(arvo));
  else std::snprintf(teksti, koko, "%lld", arvo);
  return true;
}

// A tag to the tag entry window while one is open, else to the tag intake.
void Anna_Tunniste(int portti, const Kellolaite& l, const char* teksti) {
  const HWND ikkuna = tunnisteikkuna;
  if (!IsWindow(ikkuna)) {
    Vastaanota_Tunniste_Portin_Kanavalla(0, teksti, static_cast<std::int32_t>(l.sanomaaika.load()), portti);
    return;
  }
  const std::size_t koko = std::strlen(teksti) + 1;
  char* kopio = static_cast<char*>(Varaa_Muisti(nullptr, koko));
  if (!kopio) {
    Kirjoita_Lokiin("Invelion", "muisti loppui, tunniste ohitettu");
    return;
  }
  std::memcpy(kopio, teksti, koko);
  if (!PostMessage(ikkuna, WM_COMMAND, INVELION_TUNNISTE, reinterpret_cast<LPARAM>(kopio)))
    Vapauta_Muisti(nullptr, kopio);
}

void Kasittele_Kehys(int portti, Kellolaite& l, const unsigned char* kehys, int pituus, Lukijamalli malli) {
  // A frame spoilt on the line would give a wrong tag: with the port's
  // message checks on it is refused.
  if ((l.LiputB & LAITE_B_SANOMATARKISTUKSET) && Invelion_Tarkiste(kehys, pituus - 1) != kehys[pituus - 1]) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return;
  }
  char teksti[32];
  const bool tunniste = malli == Lukijamalli::yr9700 ? YR9700_Tunniste(l, kehys, pituus, teksti, sizeof teksti)
                                                      : YR8700_Tunniste(l, kehys, pituus, teksti, sizeof teksti);
  if (!tunniste) return;
  Anna_Tunniste(portti, l, teksti);
  ++l.sanomia;
}

// Frames the replies: a frame begins with 0xA0, its byte 1 counts the
// bytes after it. The fill is the position in the frame being received.
int Kehysta(int portti, const char* tavut, int n, int taytto, Lukijamalli malli) {
  Kellolaite* l = Portti(portti);
  if (!l || !tavut || n < 1) return taytto;
  if (!l->puskuri || l->kapasiteetti < 4) return 0;
  auto* b = reinterpret_cast<unsigned char*>(l->puskuri);
  const int kapasiteetti = static_cast<int>(std::min<std::uint32_t>(l->kapasiteetti, 65535));
  int t = taytto;
  // Only a fill inside a frame begun in the buffer goes on.
  if (t < 0 || t > 257 || (t > 0 && b[0] != KEHYKSEN_ALKU) || (t >= 2 && t >= b[1] + 2)) t = 0;
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(tavut[i]);
    if (t == 0) {
      // Between frames only a start byte begins one: a stray byte would
      // otherwise be read as a length and swallow the frames after it.
      if (c != KEHYKSEN_ALKU) continue;
      l->sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
    }
    if (t < kapasiteetti) b[t] = c;
    ++t;
    if (t < 2) continue;
    const int pituus = b[1] + 2;
    if (t < pituus) continue;
    // A frame that did not fit was counted through and is dropped whole.
    if (pituus <= kapasiteetti) Kasittele_Kehys(portti, *l, b, pituus, malli);
    else Kirjoita_Lokiin(malli == Lukijamalli::yr9700 ? "YR9700" : "YR8700", "puskuriylivuoto");
    t = 0;
  }
  return t;
}

// A request on the socket: 0, or minus the socket error with the light red.
int Laheta_Pyynto(int soketti, int portti, const unsigned char* pyynto, std::size_t n) {
  if (::send(soketti, pyynto, n, MSG_NOSIGNAL) >= 0) return 0;
  const int virhe = std::max(1, WSAGetLastError());
  Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
  return -virhe;
}

}  // namespace

unsigned char Invelion_Tarkiste(const unsigned char* tavut, int n) {
  unsigned summa = 0;
  for (int i = 0; i < n; ++i) summa += tavut[i];
  return static_cast<unsigned char>(0x100 - (summa & 0xFF));
}

int Kasittele_YR9700_Tavut(int portti, const char* tavut, int n, int taytto) {
  return Kehysta(portti, tavut, n, taytto, Lukijamalli::yr9700);
}

int Kasittele_YR8700_Tavut(int portti, const char* tavut, int n, int taytto) {
  const Kellolaite* l = Portti(portti);
  if (l && tavut && n > 0 && (l->LiputC & LAITE_C_KELLOLOKI)) Kirjoita_Lokiin_Heksana("YR8700 <--", tavut, n);
  return Kehysta(portti, tavut, n, taytto, Lukijamalli::yr8700);
}

int Kysy_YR9700_Tageja(int soketti, int portti, int valitsin) {
  const Kellolaite* l = Portti(portti);
  if (!l || l->tila <= 0) return -2;
  const bool eka = valitsin == 0;
  const int virhe = eka ? Laheta_Pyynto(soketti, portti, YR9700_PYYNTO_1, sizeof YR9700_PYYNTO_1)
                        : Laheta_Pyynto(soketti, portti, YR9700_PYYNTO_2, sizeof YR9700_PYYNTO_2);
  if (virhe < 0) return virhe;
  return eka ? 1 : 0;
}

int Kysy_YR9700_Tageja_Sarjaportista(HANDLE kahva, int portti, int valitsin) {
  const Kellolaite* l = Portti(portti);
  if (!l || l->tila <= 0) return -1;
  const bool eka = valitsin == 0;
  const unsigned char* pyynto = eka ? YR9700_PYYNTO_1 : YR9700_PYYNTO_2;
  const DWORD n = eka ? sizeof YR9700_PYYNTO_1 : sizeof YR9700_PYYNTO_2;
  DWORD kirjoitettu = 0;
  if (!WriteFile(kahva, pyynto, n, &kirjoitettu, nullptr)) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return eka ? -2 : -3;
  }
  return eka ? 1 : 0;
}

int Kysy_YR8700_Tageja(int soketti, int portti, int valitsin) {
  const Kellolaite* l = Portti(portti);
  if (!l || l->tila <= 0) return -2;
  if (valitsin == 0) {
    const int virhe = Laheta_Pyynto(soketti, portti, ALOITUS, sizeof ALOITUS);
    return virhe < 0 ? virhe : 1;
  }
  // The pause between inventories; a stop cuts it short and sends nothing.
  if (l->lopetus && WaitForSingleObject(l->lopetus, static_cast<DWORD>(std::max(l->Polling, 0))) == WAIT_OBJECT_0)
    return -2;
  if (!l->lopetus) Sleep(static_cast<DWORD>(std::max(l->Polling, 0)));
  if (l->tila <= 0) return -2;
  const int virhe = Laheta_Pyynto(soketti, portti, YR8700_INVENTAARIO, sizeof YR8700_INVENTAARIO);
  return virhe < 0 ? virhe : 0;
}

DWORD Lue_YR9700_Sarjaporttia_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  // The start request and three zero bytes.
  unsigned char aloitus[8] = {};
  std::memcpy(aloitus, ALOITUS, sizeof ALOITUS);
  DWORD kirjoitettu = 0;
  if (!WriteFile(kahva, aloitus, sizeof aloitus, &kirjoitettu, nullptr))
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
  l.tila = YR9700_SARJA_KAYNNISSA;
  l.sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  // Without a poll interval the polls would follow each other as fast as
  // the reads return.
  const std::int32_t tauko = l.Polling > 0 ? l.Polling : 1000;

  int valitsin = 0;
  char saadut[SARJA_LUKU];
  std::uint16_t taytto = 0;
  DWORD virhe = 0;
  while (l.tila > 0) {
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) break;
    const int seuraava = Kysy_YR9700_Tageja_Sarjaportista(kahva, portti, valitsin);
    if (seuraava >= 0) valitsin = seuraava;
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, SARJA_LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    if (luettu == 0) {
      Lukijan_Tauko(l, tauko);
      continue;
    }
    Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
  }
  Sulje_Portti(portti);
  return virhe;
}
