// The default reader threads of TCP and serial device ports, and the small
// I/O routines the device protocols share: writing to a port, posting blocks
// to the port's window, request-and-reply reads, tag records.
#include "devices/lukijat.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "competitors/tunnisteikkuna.h"
#include "devices/aikakanavat.h"
#include "devices/amb.h"
#include "devices/invelion.h"
#include "devices/kellolaitteet.h"
#include "devices/p3.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "racedata/asetukset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/paivamaarat.h"
#include "sports/lajit.h"
#include "timing/kisakello.h"
#include "transponders/lukijasanomat.h"
#include "transponders/tunnistekoodit.h"

namespace {


// The most one recv takes in the TCP thread, and the size of its buffer. A longer message arrives
// as several blocks, joined through the fill count carried from one call of Kasittele_Saadut to
// the next.
constexpr int TCP_LUKU = 1022;
constexpr int SARJA_LUKU = 256;
// The loops of the readers run while the state is above zero, so this value means running; zero or
// less ends them.
constexpr int TCP_KAYNNISSA = 10;

// Null for a port number outside the table, so each caller must test the result before using it.
Kellolaite* Portti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA ? &kellolaitteet[portti] : nullptr; }

// MSG_NOSIGNAL keeps a write to a connection the peer has closed from raising SIGPIPE, which would
// end the whole program; it shows as -1 instead. An empty block or a closed socket gives 0 without
// a call.
int Laheta(int soketti, const void* tavut, int n) {
  if (soketti < 0 || n < 1) return 0;
  return static_cast<int>(::send(soketti, tavut, static_cast<std::size_t>(n), MSG_NOSIGNAL));
}

// Gives the count WriteFile reported rather than its success value, so a write that failed before
// any byte went out looks the same as nothing to write.
int Kirjoita_Kahvaan(HANDLE kahva, const void* tavut, int n) {
  DWORD kirjoitettu = 0;
  if (n < 1) return 0;
  WriteFile(kahva, tavut, static_cast<DWORD>(n), &kirjoitettu, nullptr);
  return static_cast<int>(kirjoitettu);
}

// The device's clock to the race clock when the port opens (asetaaika): the
// text of the models that take one; 0 for the others.
int Asetusviesti(int malli, bool sarja, char* viesti, std::size_t koko) {
  // snprintf returns the length the whole text would need, not what fitted, which is why both
  // reader threads cap the result at the buffer size less one before they send it.
  char sekunti[16];
  switch (malli) {
    case 444:  // Timy
      Kisakellon_Seuraava_Sekunti(sekunti, false);
      return std::snprintf(viesti, koko, "SYNA%s.4000\r", sekunti);
    case 448:  // Emit ECB
      Kisakellon_Seuraava_Sekunti(sekunti, false);
      return std::snprintf(viesti, koko, "/SC%s\r\n", sekunti);
    case 460:  // MyLaps BTSD
      return Tee_P3_Aikaviesti(reinterpret_cast<unsigned char*>(viesti), Lue_Kisakello('=') / 1000);
    case 464: {  // race|result decoder
      // This text is for the network connection; on a serial port the model gets no clock message
      // here.
      if (sarja) return 0;
      char aika[40];
      Aikaleima_Nyt_Tekstiksi(aika, 4);
      return std::snprintf(viesti, koko, "SETTIME;%s\r\n", aika);
    }
    case 465: {  // MyLaps AMB: sent just before the second turns
      if (sarja) return 0;
      // The escape \x01 ends at the '?', as that is no hexadecimal digit, so exactly one control
      // byte goes out before the text.
      return std::snprintf(viesti, koko, "\x01?;;0;9;%d;\r\n", AMB_Asetettava_Sekunti());
    }
    case 468:  // race|result USB Timing Box
      return sarja ? std::snprintf(viesti, koko, "EPOCHREFGET\n") : 0;
    default:
      return 0;
  }
}

// One length-prefixed tag record at pos: the bytes used (the last kayttoon
// of the record) and where they begin; -1 when the length byte claims more
// bytes than the data has left. Such a record is no tag at all, and nothing
// after it is read. The next record begins after the whole record, so a
// long one never lands the walk inside itself.
int Tunnistetietue(const unsigned char* tavut, int n, int pos, int kayttoon, const unsigned char** alku) {
  const int pituus = tavut[pos];
  // The length byte itself is not counted in the length, hence the 1. With bytes 04 11 22 33 44
  // and pos 0, 0 + 1 + 4 = 5 fits in n = 5, but with n = 4 the record is refused.
  if (pos + 1 + pituus > n) return -1;
  // Zero or less in kayttoon takes the whole record. For 04 11 22 33 44 and kayttoon 2, maara is 2
  // and the start is index 0 + 1 + 4 - 2 = 3, so the bytes used are 33 44.
  const int maara = kayttoon > 0 ? std::min(pituus, kayttoon) : pituus;
  *alku = tavut + pos + 1 + pituus - maara;
  return maara;
}

// The record cut short, to the program log under the reader's name.
void Kirjaa_Katkennut_Tietue(int pos, int pituus, int n) {
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "tietue kohdassa %d: pituus %d, tavuja jäljellä %d", pos, pituus, n - pos - 1);
  Kirjoita_Lokiin("HuTag", teksti);
}

// A range port starts with empty lanes; the table is the user-interface thread's.
void Tyhjenna_Radat_Kayttoliittymassa(int portti) {
  Luovuta_Kayttoliittymalle(
      [] {
        Tyhjenna_Ampumaradat();
        return 0;
      },
      portti, "KES", ' ', 0, 0);
}

// Guards the deque below, which any reader thread may add to while another thread copies or clears
// it.
std::mutex rakentamattomien_lukko;
std::deque<Rakentamaton_Sanoma> rakentamattomat;
// The newest thousand messages are kept; adding one more drops the oldest, so a long run cannot
// fill the memory.
constexpr std::size_t RAKENTAMATTOMIA = 1000;

}  // namespace

// Both null and INVALID_HANDLE_VALUE stand for no open port, so handles are tested here rather
// than against one of them.
bool Sarjakahva(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

// Moves the state on only while it is still positive. If another thread stores -77 between the
// load and the exchange, the exchange fails and reloads nyt as -77, and the loop ends with the
// stop request intact. A plain store would overwrite it and keep the reader running.
void Siirry_Lukijan_Tilaan(Kellolaite& l, int uusi) {
  int nyt = l.tila.load();
  while (nyt > 0 && !l.tila.compare_exchange_weak(nyt, uusi)) {
  }
}

// The flag of the port itself or that of the default device is enough, so one setting can hold
// back all ports at once.
bool Ajokielto(const Kellolaite& l) {
  return (l.LiputC & LAITE_C_AJOKIELTO) || (oletuslaite.LiputC & LAITE_C_AJOKIELTO);
}

// The raw block goes to the port's monitor window first and to the parser after it. taytto is both
// input and result: the bytes of an unfinished message waiting for the next block. Under a run ban
// the block is dropped and taytto stays as it was.
void Kasittele_Saadut(int portti, Kellolaite& l, const char* tavut, int n, std::uint16_t& taytto) {
  if (n < 1 || Ajokielto(l)) return;
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  if (IsWindow(l.ikkuna)) Laheta_Portin_Ikkunaan(portti, n, tavut, 0);
  taytto = Kasittele_Laitteen_Tavut(portti, tavut, n, taytto);
}

// ---- Reader threads ------------------------------------------------------------------------

DWORD Lue_TCP_Porttia_saie(void* parametri) {
  // The port number is read through the pointer, so the int must still exist when the thread
  // starts. A missing or out-of-range number falls back to port 0.
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  // Copied once: a model changed in the settings takes effect when the reader is started again.
  const int malli = l.Laitemalli;
  l.tila = TCP_KAYNNISSA;
  if (!Kuuntele_Lukijan_Sokettia(l)) return static_cast<DWORD>(-3);
  // Values below 1 get working defaults in milliseconds before the settings are stored, so the
  // stored ones are those the loop really uses.
  if (l.TimeOut < 1) l.TimeOut = 300;
  if (l.Polling < 1) l.Polling = 1000;
  Talleta_Portin_Asetukset(portti);

  int valitsin = 0;
  if (malli == 447) {
    Tyhjenna_Radat_Kayttoliittymassa(portti);
  } else if (malli == 470) {
    unsigned char aloitus[5] = {0xA0, 0x03, 0xFF, 0x79, 0};
    // The check byte is counted over the first four bytes and must be filled in before the five
    // are sent.
    aloitus[4] = Invelion_Tarkiste(aloitus, 4);
    Laheta(l.soketti, aloitus, 5);
  } else if (malli == 479) {
    valitsin = Kysy_YR8700_Tageja(l.soketti, portti, 0);
  }
  if (l.LiputB & LAITE_B_ASETAAIKA) {
    char viesti[64];
    const int n = Asetusviesti(malli, false, viesti, sizeof viesti);
    if (n > 0) Laheta(l.soketti, viesti, std::min<int>(n, sizeof viesti - 1));
  }

  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  // The stop event comes first on purpose: when both are signalled the wait reports the lowest
  // index, so a stop wins over a steady stream of data.
  const HANDLE odotettavat[2] = {l.lopetus, l.soketin_tapahtuma};
  char saadut[TCP_LUKU];
  std::uint16_t taytto = 0;
  while (l.tila > 0) {
    // These models speak only when asked, so a request goes out before each wait; the others are
    // simply listened to. The replies come through the same wait and read below.
    if (malli == 434) {
      taytto = static_cast<std::uint16_t>(Kysele_Verkkoporttia(l.soketti, portti, taytto));
    } else if (malli == 457 && (l.LiputC & LAITE_C_URTIME_KYSELY)) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      // 0 after a send: a partly framed message is dropped.
      taytto = static_cast<std::uint16_t>(Pyyda_Viimeiset_Tunnisteet(l.soketti, portti) ? taytto : 0);
    } else if (malli == 470) {
      const int seuraava = Kysy_YR9700_Tageja(l.soketti, portti, valitsin);
      // A negative answer keeps the earlier selector, so the next round repeats the request with
      // it.
      if (seuraava >= 0) valitsin = seuraava;
    } else if (malli == 479) {
      Kysy_YR8700_Tageja(l.soketti, portti, 1);
    }

    const DWORD odotus = WaitForMultipleObjects(2, odotettavat, FALSE, static_cast<DWORD>(l.TimeOut));
    if (odotus == WAIT_TIMEOUT) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      // After a quiet wait the thread rests for Polling before it asks again. The rest ends early
      // when the stop event is set.
      Lukijan_Tauko(l, l.Polling);
      Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      continue;
    }
    if (odotus == WAIT_FAILED) {
      // At least 1 before the sign is turned: an error code of 0 would otherwise leave the state
      // at 0, which looks like no error.
      l.tila = -std::max(1, WSAGetLastError());
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      break;
    }
    if (odotus == WAIT_OBJECT_0) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      l.tila = -77;
      break;
    }
    WSANETWORKEVENTS tapahtumat{};
    if (WSAEnumNetworkEvents(l.soketti, l.soketin_tapahtuma, &tapahtumat) == SOCKET_ERROR) {
      const int virhe = WSAGetLastError();
      Nayta_Virhekoodi_Saikeesta(virhe, "WSAEnumNetworkEvents");
      l.tila = -std::max(1, virhe);
      break;
    }
    const long tapahtui = tapahtumat.lNetworkEvents;
    // A wake-up without a recorded event carries nothing to read, so it just returns to the wait.
    if (tapahtui == 0) continue;
    if (tapahtui == FD_READ || tapahtui == (FD_READ | FD_CLOSE) || tapahtui == FD_CLOSE) {
      // With the close, everything still pending is read first: a device
      // that sends its last record and hangs up loses nothing.
      const bool suljettu = tapahtui & FD_CLOSE;
      // Without a close there is one read per wake-up, so the stop event is looked at between
      // blocks. With a close the loop goes on until recv gives 0 or an error.
      for (;;) {
        const ssize_t saatu = ::recv(l.soketti, saadut, TCP_LUKU, MSG_DONTWAIT);
        if (saatu < 0) {
          // EWOULDBLOCK and EAGAIN only mean that the pending bytes are used up. After a close
          // other errors are passed over too, since the state is set to -32 below in either case.
          if (errno != EWOULDBLOCK && errno != EAGAIN && !suljettu) {
            Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
            l.tila = -77;
          }
          break;
        }
        if (saatu == 0) break;
        Kasittele_Saadut(portti, l, saadut, static_cast<int>(saatu), taytto);
        if (!suljettu) break;
      }
      if (suljettu) {
        if (l.LiputA & LAITE_A_NAYTAKAIKKI) Kerro_Yhteyden_Paattymisesta(l);
        // Minus the FD_CLOSE bit (32), so the state tells a hang-up by the device from a stop
        // (-77).
        l.tila = -32;
      }
    } else {
      char teksti[24];
      std::snprintf(teksti, sizeof teksti, "%0lX", static_cast<unsigned long>(tapahtui));
      Kirjoita_Lokiin("socket_error", teksti);
      // The state becomes minus the event bits, which ends the loop: bits of 16 are logged as "10"
      // and leave -16.
      l.tila = -static_cast<int>(tapahtui);
    }
  }

  // Taken before the clean-up, whose own system calls could replace the error code.
  const DWORD virhe = GetLastError();
  Paata_Verkkolukija(l);
  return virhe;
}

// On failure the socket is already closed and the state set here, so the caller has only to
// return.
bool Kuuntele_Lukijan_Sokettia(Kellolaite& l) {
  if (WSAEventSelect(l.soketti, l.soketin_tapahtuma, FD_READ | FD_CLOSE) != SOCKET_ERROR) return true;
  Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSAEventSelectRead|Close");
  closesocket(l.soketti);
  l.soketti = -1;
  l.tila = -3;
  return false;
}

Lukijan_Herate Odota_Lukijan_Tapahtumaa(int portti, Kellolaite& l, bool kirjaa_virheet, WSANETWORKEVENTS& saadut) {
  auto Kirjaa = [kirjaa_virheet](const char* muoto, int virhe) {
    if (!kirjaa_virheet) return;
    char teksti[48];
    std::snprintf(teksti, sizeof teksti, muoto, virhe);
    Kirjoita_Lokiin("WSAEnumNetworkEvents", teksti);
  };
  // Cleared first, so that after a timeout or an error the caller finds no events left from an
  // earlier round.
  saadut = WSANETWORKEVENTS{};
  const HANDLE odotettavat[2] = {l.lopetus, l.soketin_tapahtuma};
  // A negative TimeOut would turn into a huge unsigned wait, -1 even into an endless one; here it
  // becomes 0, a mere look.
  const DWORD odotus = WaitForMultipleObjects(2, odotettavat, FALSE, static_cast<DWORD>(std::max(l.TimeOut, 0)));
  // The one outcome besides plain events that leaves state and light alone: what a quiet period
  // means is for the caller to decide.
  if (odotus == WAIT_TIMEOUT) return Lukijan_Herate::aikakatkaisu;
  if (odotus == WAIT_FAILED) {
    const int virhe = std::max(1, WSAGetLastError());
    Kirjaa("WAIT_FAILED = %d", virhe);
    l.tila = -virhe;
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return Lukijan_Herate::virhe;
  }
  if (odotus == WAIT_OBJECT_0) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    l.tila = -77;
    return Lukijan_Herate::lopetus;
  }
  if (WSAEnumNetworkEvents(l.soketti, l.soketin_tapahtuma, &saadut) == SOCKET_ERROR) {
    const int virhe = std::max(1, WSAGetLastError());
    Kirjaa("SOCKET_ERROR = %d", virhe);
    Nayta_Virhekoodi_Saikeesta(virhe, "WSAEnumNetworkEvents");
    l.tila = -virhe;
    return Lukijan_Herate::virhe;
  }
  const long tapahtui = saadut.lNetworkEvents;
  if (tapahtui & ~(FD_READ | FD_CLOSE)) {
    // Finds the lowest event bit and takes its error. For bits of 16 bitti is 4, so iErrorCode[4]
    // is used. The bound keeps the index inside the array.
    int bitti = 0;
    while (bitti < FD_MAX_EVENTS - 1 && !(tapahtui & (1L << bitti))) ++bitti;
    l.tila = -std::max(1, saadut.iErrorCode[bitti]);
    return Lukijan_Herate::virhe;
  }
  return Lukijan_Herate::tapahtumat;
}

// Shared loop for readers with their own parser: it waits, reads into the caller's buffer and
// hands each block on unframed. The bytes are valid during the call, as the next read overwrites
// them. The handler can end the loop by setting the state to zero or below.
void Lue_Lukijan_Lohkot(int portti, Kellolaite& l, char* puskuri, int koko,
                        const std::function<void(const char* tavut, int n)>& kasittele) {
  while (l.tila > 0) {
    WSANETWORKEVENTS tapahtumat{};
    const Lukijan_Herate herate = Odota_Lukijan_Tapahtumaa(portti, l, false, tapahtumat);
    if (herate == Lukijan_Herate::aikakatkaisu) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      continue;
    }
    // Error and stop have already set their negative state in Odota_Lukijan_Tapahtumaa, so nothing
    // is left to record here.
    if (herate != Lukijan_Herate::tapahtumat) break;
    const long tapahtui = tapahtumat.lNetworkEvents;
    // With the close, whatever is still pending is read first: a reader that
    // sends its last tags and hangs up loses none.
    const bool suljettu = tapahtui & FD_CLOSE;
    if (tapahtui & FD_READ) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
      do {
        const ssize_t saatu = ::recv(l.soketti, puskuri, static_cast<std::size_t>(koko), MSG_DONTWAIT);
        if (saatu < 0) {
          if (errno != EWOULDBLOCK && errno != EAGAIN) Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
          break;
        }
        if (saatu == 0) {
          // A read of 0 bytes without a close event would bring the loop straight back; the pause
          // keeps it from spinning.
          if (!suljettu) Lukijan_Tauko(l, l.Polling);
          break;
        }
        kasittele(puskuri, static_cast<int>(saatu));
      } while (suljettu && l.tila > 0);
    }
    if (suljettu) {
      if (l.LiputA & LAITE_A_NAYTAKAIKKI) Kerro_Yhteyden_Paattymisesta(l);
      // An orderly close (0) ends the loop as well; the reader's end makes it -77.
      l.tila = -tapahtumat.iErrorCode[FD_CLOSE_BIT];
    }
  }
}

// The common end of the network readers. Each handle and pointer is cleared after its release, so
// a later look at the port finds it closed and Laheta_Portin_Ikkunaan finds no window.
void Paata_Verkkolukija(Kellolaite& l) {
  if (l.soketin_tapahtuma && !WSACloseEvent(l.soketin_tapahtuma))
    Nayta_Virhekoodi_Saikeesta(WSAGetLastError(), "WSACloseEvent");
  l.soketin_tapahtuma = nullptr;
  if (l.soketti >= 0) closesocket(l.soketti);
  l.soketti = -1;
  l.valo = Vapauta_Merkkivalo(l.valo);
  // The window is the user-interface thread's to close.
  if (IsWindow(l.ikkuna)) PostMessage(l.ikkuna, WM_CLOSE, 0, 0);
  l.ikkuna = nullptr;
  std::free(l.puskuri);
  l.puskuri = nullptr;
  l.kapasiteetti = 0;
  l.puskuroitu = 0;
  l.saie = INVALID_HANDLE_VALUE;
  // A negative state is kept because it tells why the reader ended; one still at zero or above
  // becomes the ordinary stop.
  if (l.tila >= 0) l.tila = -77;
}

void Kerro_Yhteyden_Paattymisesta(const Kellolaite& l) {
  // Stays an empty text if the address cannot be converted, so the notice is still shown.
  char osoite[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &l.osoite.sin_addr, osoite, sizeof osoite);
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, "%s lopetti, IP=%s, tapahtumia %u", l.nimi, osoite, l.sanomia.load());
  Nayta_Ilmoitus_Saikeesta(teksti, "Muutos verkkoyhteyksiin", MB_OK);
}

void Lukijan_Tauko(const Kellolaite& l, std::int32_t ms) {
  // Waiting on the stop event instead of sleeping lets a stop cut the pause short, however long
  // Polling is. A negative time counts as 0.
  const DWORD aika = ms > 0 ? static_cast<DWORD>(ms) : 0;
  if (l.lopetus) WaitForSingleObject(l.lopetus, aika);
  else Sleep(aika);
}

DWORD Lue_Sarjaporttia_saie(void* parametri) {
  int portti = parametri ? *static_cast<int*>(parametri) : 0;
  if (portti < 0 || portti >= KELLOLAITTEITA) portti = 0;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  const int malli = l.Laitemalli;
  Talleta_Portin_Asetukset(portti);
  if (malli == 447) Tyhjenna_Radat_Kayttoliittymassa(portti);
  // For these models bytes received before the thread started are thrown away, so the first
  // message is not read from its middle.
  if (malli == 471 || malli == 486) PurgeComm(kahva, PURGE_RXCLEAR);
  if (l.LiputB & LAITE_B_ASETAAIKA) {
    char viesti[64];
    const int n = Asetusviesti(malli, true, viesti, sizeof viesti);
    if (n > 0) Kirjoita_Kahvaan(kahva, viesti, std::min<int>(n, sizeof viesti - 1));
  }

  // From here the positive numbers mark the stage of the loop: 30 before the read, 32 after it, 33
  // to 35 around an empty one. They go through Siirry_Lukijan_Tilaan, so a stage mark cannot undo
  // a stop.
  l.tila = 1;
  char saadut[SARJA_LUKU];
  std::uint16_t taytto = 0;
  int tyhjia = 0;
  DWORD virhe = 0;
  while (l.tila > 0) {
    // A wait of 0 only looks at the event. A serial read cannot be waited on together with it, so
    // the stop is checked once each round.
    if (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0) {
      virhe = GetLastError();
      break;
    }
    Siirry_Lukijan_Tilaan(l, 30);
    DWORD luettu = 0;
    if (!ReadFile(kahva, saadut, SARJA_LUKU, &luettu, nullptr)) {
      virhe = GetLastError();
      break;
    }
    Siirry_Lukijan_Tilaan(l, 32);
    if (luettu == 0) {
      Siirry_Lukijan_Tilaan(l, 34);
      const bool kielto = oletuslaite.LiputC & LAITE_C_AJOKIELTO;
      if (malli == 468) {
        if (!kielto) Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
        // Asks for passings once a clock reference and a first time exist. The last number goes as
        // eight hexadecimal digits: 26 gives "PASSINGGET;0000001a", 20 bytes with the line end,
        // well within the buffer.
        if (l.kelloviite != 0 && l.ViimeksiSaatuAika != 0) {
          Siirry_Lukijan_Tilaan(l, 33);
          char kysely[32];
          const int n = std::snprintf(kysely, sizeof kysely, "PASSINGGET;%08x\n",
                                      static_cast<unsigned>(l.ViimeksiSaatuNro));
          Kirjoita_Kahvaan(kahva, kysely, n);
          if (!kielto) Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
        }
      } else if (++tyhjia % 31 == 0 && !kielto && Anna_Laitteen_Merkkivalo(portti) != VALO_PUNAINEN) {
        // Reached on every 31st empty read in a row; received bytes start the count again. With
        // Polling at 100 ms, 30 pauses or some three seconds pass first, so short gaps do not make
        // the light flicker. A red light is left to show its error.
        Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      }
      Lukijan_Tauko(l, l.Polling);
      Siirry_Lukijan_Tilaan(l, 35);
      continue;
    }
    tyhjia = 0;
    Kasittele_Saadut(portti, l, saadut, static_cast<int>(luettu), taytto);
  }
  // The thread closes its own port, after the error code has been taken from the failed call.
  Sulje_Portti(portti);
  return virhe;
}

// ---- Writing and posting ------------------------------------------------------------------

namespace {
// A copy still queued when its window is destroyed is freed with the window.
void Vapauta_Postattu_Lohko(const MSG& viesti) { std::free(reinterpret_cast<void*>(viesti.lParam)); }
}  // namespace

int Laheta_Portin_Ikkunaan(int portti, int n, const char* tavut, int kanava) {
  // Runs once, at the first call: the comma expression registers the release function and then
  // gives true.
  static const bool vapautus = (SetPostedMessageRelease(WM_PORTIN_TAVUT, Vapauta_Postattu_Lohko), true);
  (void)vapautus;
  Kellolaite* l = Portti(portti);
  // A null pointer is accepted with a length of 0, which posts an empty text.
  if (!l || n < 0 || (!tavut && n > 0)) return -1;
  // Read once: the monitor may close meanwhile, and a post without a window
  // would go to the thread's queue with nobody to free the copy.
  const HWND ikkuna = l->ikkuna.load();
  if (!IsWindow(ikkuna)) return -1;
  // The window handles the message later, when the reader has already refilled its buffer, so it
  // needs a copy of its own. The extra byte is for the closing zero.
  char* kopio = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
  if (!kopio) return -1;
  if (n > 0) std::memcpy(kopio, tavut, static_cast<std::size_t>(n));
  kopio[n] = 0;
  // Channel in the upper 16 bits, length in the lower: channel 2 and 300 bytes give 0x0002012C.
  const WPARAM w = (static_cast<WPARAM>(kanava & 0xFFFF) << 16) | static_cast<WPARAM>(n & 0xFFFF);
  // Once posted, the copy belongs to the receiving window; if the post fails it still belongs here
  // and is freed.
  if (!PostMessage(ikkuna, WM_PORTIN_TAVUT, w, reinterpret_cast<LPARAM>(kopio))) {
    std::free(kopio);
    return -1;
  }
  return 0;
}

// The serial handle is tried first and the socket after it. The result is the count written, or
// negative on failure or when neither is open.
int Kirjoita_Porttiin(int portti, const char* tavut, int n) {
  Kellolaite* l = Portti(portti);
  if (!l) return -1;
  if (Sarjakahva(l->sarjaportti)) {
    DWORD kirjoitettu = 0;
    if (!WriteFile(l->sarjaportti, tavut, static_cast<DWORD>(std::max(n, 0)), &kirjoitettu, nullptr)) {
      const DWORD virhe = GetLastError();
      Nayta_Virhekoodi_Saikeesta(static_cast<int>(virhe), "WriteFile");
      // Negative, so that no caller comparing with the length takes it for
      // the bytes written.
      return virhe ? -static_cast<int>(virhe & 0x7FFFFFFF) : -1;
    }
    return static_cast<int>(kirjoitettu);
  }
  if (l->soketti >= 0) return static_cast<int>(::send(l->soketti, tavut, static_cast<std::size_t>(std::max(n, 0)), MSG_NOSIGNAL));
  return -1;
}

// Writes to the first open serial port of the model and stops there, even if several ports have
// it. 0 when none is open.
int Kirjoita_Mallin_Porttiin(const char* tavut, int n, int malli) {
  for (Kellolaite& l : kellolaitteet)
    if (l.tila >= 0 && (l.yhteysliput & YHTEYS_SARJA) && l.Laitemalli == malli && Sarjakahva(l.sarjaportti))
      return Kirjoita_Kahvaan(l.sarjaportti, tavut, n);
  return 0;
}

// ---- Request-and-reply reads ------------------------------------------------------------------

int Lue_Portista(int portti, char* teksti, int maksimi) {
  Kellolaite* l = Portti(portti);
  // Emptied before any check, so the caller has a valid text whatever the result is.
  if (teksti && maksimi > 0) teksti[0] = 0;
  if (!l || !teksti || maksimi < 1) return 0;
  int pituus = 0;
  if (Sarjakahva(l->sarjaportti)) {
    pituus = Lue_Lahtokellon_Vastaus(portti, maksimi);
  } else if (l->soketti >= 0) {
    int valmis = 0;
    pituus = Lue_Soketti_Tapahtumalla(portti, maksimi, &valmis);
    // A socket reply that is not complete counts as no reply at all; the serial branch instead
    // keeps its part for the next call.
    if (pituus > 0 && !valmis) pituus = 0;
  }
  if (pituus <= 0 || !l->puskuri) return pituus;
  // One byte is kept for the closing zero, but the full length is returned: with maksimi 16 and a
  // reply of 16 bytes, 15 are copied and 16 returned.
  const int kopioitava = std::min(pituus, maksimi - 1);
  std::memcpy(teksti, l->puskuri, static_cast<std::size_t>(kopioitava));
  teksti[kopioitava] = 0;
  return pituus;
}

int Lue_Lahtokellon_Vastaus(int portti, int maksimi) {
  Kellolaite* l = Portti(portti);
  if (!l || !l->puskuri || !Sarjakahva(l->sarjaportti) || l->kapasiteetti < 2) return 0;
  const int raja = std::min(maksimi, static_cast<int>(l->kapasiteetti) - 1);
  // Goes on from the bytes an earlier call left when the port fell silent, so a reply split by a
  // pause is still put together.
  int taytto = std::min(static_cast<int>(l->puskuroitu), std::max(raja, 0));
  char pala[1];
  for (;;) {
    const int tilaa = raja - taytto;
    if (tilaa <= 0) {
      // No end within the room given: what there is.
      l->puskuroitu = 0;
      return taytto;
    }
    // A byte at a time: what the port holds past this reply's end is the
    // next reply, left for the next read.
    DWORD luettu = 0;
    if (!ReadFile(l->sarjaportti, pala, 1, &luettu, nullptr)) {
      Kirjoita_Lokiin("ReadFile", "virhe lähtökellon käsittelyssä");
      Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
      // The part received so far is kept for the next call, as it is after an empty read below.
      l->puskuroitu = static_cast<std::uint32_t>(taytto);
      return 0;
    }
    if (luettu == 0) {
      Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
      l->puskuroitu = static_cast<std::uint32_t>(taytto);
      return 0;
    }
    Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
    int valmis = 0;
    // The framing adds the byte to the port's buffer and gives the new fill count; valmis turns
    // non-zero at the end of the reply.
    taytto = Kehysta_Lahtokellon_Vastaus(portti, pala, static_cast<int>(luettu), taytto, &valmis);
    if (valmis) {
      l->puskuroitu = 0;
      return taytto;
    }
  }
}

int Lue_Soketti_Tapahtumalla(int portti, int maksimi, int* valmis) {
  if (valmis) *valmis = 0;
  Kellolaite* l = Portti(portti);
  if (!l || l->soketti < 0) return 0;
  // A stop signal left from before would end the wait at once, so it is cleared; a stop set during
  // the wait still counts.
  ResetEvent(l->lopetus);
  l->pysaytys_tapahtumalla = 1;
  const HANDLE odotettavat[2] = {l->lopetus, l->soketin_tapahtuma};
  const DWORD odotus = WaitForMultipleObjects(2, odotettavat, FALSE, 500);
  if (odotus == WAIT_TIMEOUT) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_KELTAINEN);
    return 0;
  }
  if (odotus == WAIT_FAILED) {
    Kirjoita_Lokiin("WaitForMultipleObjects", "WAIT_FAILED");
    l->tila = -std::max(1, WSAGetLastError());
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return -1;
  }
  if (odotus == WAIT_OBJECT_0) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    l->tila = -777;
    // The negative results tell the cases apart: -1 the wait failed, -2 stopped, -3 the events
    // could not be read. 0 means no reply this time.
    return -2;
  }
  WSANETWORKEVENTS tapahtumat{};
  if (WSAEnumNetworkEvents(l->soketti, l->soketin_tapahtuma, &tapahtumat) == SOCKET_ERROR) {
    const int virhe = WSAGetLastError();
    Kirjoita_Lokiin("WSAEnumNetworkEvents", "SOCKET_ERROR");
    Nayta_Virhekoodi_Saikeesta(virhe, "WSAEnumNetworkEvents");
    l->tila = -std::max(1, virhe);
    return -3;
  }
  const long tapahtui = tapahtumat.lNetworkEvents;
  if (tapahtui == FD_READ) {
    Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
    char saadut[1024];
    // The smallest of the three limits, with one byte of the port's buffer left free: 512 asked
    // and a capacity of 256 give 255.
    const int enintaan = std::min<int>({maksimi, static_cast<int>(sizeof saadut), static_cast<int>(l->kapasiteetti) - 1});
    if (enintaan < 1) return 0;
    const ssize_t saatu = ::recv(l->soketti, saadut, static_cast<std::size_t>(enintaan), MSG_DONTWAIT);
    if (saatu <= 0) return 0;
    // Framing starts from an empty buffer, so the reply must arrive in one read; what an earlier
    // call received is not continued.
    return Kehysta_Lahtokellon_Vastaus(portti, saadut, static_cast<int>(saatu), 0, valmis);
  }
  if (tapahtui == 0) return 0;
  // One other event: minus its error; several: minus their bits.
  int bitti = -1;
  for (int i = 0; i < FD_MAX_EVENTS; ++i)
    if (tapahtui == (1L << i)) bitti = i;
  // A close alone (32) gives bit 5 and minus its error code, which is 0 for an orderly close. Read
  // and close together (33) match no single bit and give -33.
  l->tila = bitti >= 0 ? -tapahtumat.iErrorCode[bitti] : -static_cast<int>(tapahtui);
  return 0;
}

int Lue_Soketti_Aikarajalla(int soketti, int maksimi, char* tavut, long mikrosekunnit) {
  if (soketti < 0 || !tavut || maksimi < 1) return 0;
  pollfd odotettava{soketti, POLLIN, 0};
  // Rounded up to whole milliseconds, so a short limit does not become no wait: 1 gives 1 ms and
  // 1500 gives 2 ms. Zero or less only looks.
  const long ms = mikrosekunnit > 0 ? (mikrosekunnit + 999) / 1000 : 0;
  const int valmiina = ::poll(&odotettava, 1, static_cast<int>(std::min<long>(ms, 0x7FFFFFFF)));
  if (valmiina < 0) return -errno;
  if (valmiina == 0) return 0;
  // At most 256 bytes a call, whatever room the caller has. A result of 0 can mean the time limit
  // or a connection closed by the peer; errors come as minus errno.
  const ssize_t saatu = ::recv(soketti, tavut, static_cast<std::size_t>(std::min(maksimi, 256)), 0);
  return saatu < 0 ? -errno : static_cast<int>(saatu);
}

// ---- Tag records ------------------------------------------------------------------------------

int Kasittele_HuTag_Tunnisteet(int portti, const unsigned char* tavut, int n, int jatkuu) {
  Kellolaite* l = Portti(portti);
  if (!l || !tavut) return 0;
  // A continued block keeps the time of the first one, so all tags of one message get the same
  // time however many blocks it came in.
  if (!jatkuu) l->sanomaaika = static_cast<std::uint32_t>(Lue_Kisakello('@'));
  int pos = 0;
  // A length byte of 0 ends the list, even when more bytes follow.
  while (pos < n && tavut[pos] != 0) {
    const int seuraava = pos + 1 + tavut[pos];
    const unsigned char* alku = nullptr;
    const int maara = Tunnistetietue(tavut, n, pos, l->Tunnistintavut, &alku);
    if (maara < 0) {
      Kirjaa_Katkennut_Tietue(pos, tavut[pos], n);
      break;
    }
    pos = seuraava;
    char teksti[32];
    Muotoile_Tunniste(teksti, sizeof teksti, Tunnisteen_Lukuarvo(alku, maara, l->Koodaus_BCD, l->Tunnistinshift),
                      l->Output_Hex);
    // A tag that Tunnisteikkunaan takes is not recorded as a passing, and neither is one that
    // gives an empty text.
    if (!Tunnisteikkunaan(teksti) && teksti[0]) {
      Vastaanota_Tunniste_Aika(static_cast<std::int32_t>(l->sanomaaika.load()), teksti,
                               static_cast<std::uint8_t>(l->Vakioaikakanava), static_cast<std::int16_t>(portti));
    }
  }
  return 0;
}

int Listaa_Tunnistetietueet(HWND dialogi, int lista, int n, const unsigned char* tietueet, int maksimi, int shift,
                            int koodaus, int eka_numero, int numeroita) {
  if (!tietueet || n < 1) return 0;
  // An empty list that begins with its end mark gives 1, the mark itself, to tell it from no data
  // (0).
  if (tietueet[0] == 0) return 1;
  int pos = 0;
  while (pos < n && tietueet[pos] != 0) {
    const int seuraava = pos + 1 + tietueet[pos];
    const unsigned char* alku = nullptr;
    const int maara = Tunnistetietue(tietueet, n, pos, maksimi, &alku);
    if (maara < 0) break;
    pos = seuraava;
    char luku[32];
    Muotoile_Tunniste(luku, sizeof luku, Tunnisteen_Lukuarvo(alku, maara, koodaus, shift), oletuslaite.Output_Hex);
    const int pituus = static_cast<int>(std::strlen(luku));
    int alkaen, kpl;
    if (numeroita > 0) {
      // The digits kept are moved left rather than cut at the end.
      alkaen = std::max(0, std::min(eka_numero, pituus - numeroita));
      kpl = std::min(numeroita, pituus - alkaen);
    } else {
      // Without a count everything from eka_numero to the end is kept; a start past the end gives
      // an empty line.
      alkaen = std::clamp(eka_numero, 0, pituus);
      kpl = pituus - alkaen;
    }
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%.*s", kpl, luku + alkaen);
    SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  }
  // Where the walk stopped: at the end mark, at the end of the data, or at the start of a record
  // cut short.
  return pos;
}

int Vastaanota_Tunniste_Portin_Kanavalla(int, const char* tunniste, std::int32_t aika, int portti) {
  if (!tunniste || !tunniste[0]) return 0;
  const Kellolaite* l = Portti(portti);
  // A port outside the table still gets its time recorded, on the channel of the default device.
  const char kanava = l ? l->Vakioaikakanava : oletuslaite.Vakioaikakanava;
  Vastaanota_Tunniste_Aika(aika, tunniste, static_cast<std::uint8_t>(kanava), static_cast<std::int16_t>(portti));
  return 0;
}

// ---- Parsers not built yet ----------------------------------------------------------------------

void Kirjaa_Rakentamaton_Sanoma(const char* kasittelija, int portti, const void* tavut, int pituus) {
  // The record and its copy of the bytes are made before the lock is taken, so threads wait for
  // each other only during the insertion.
  Rakentamaton_Sanoma s{kasittelija ? kasittelija : "", portti, {}};
  if (tavut && pituus > 0) s.tavut.assign(static_cast<const char*>(tavut), static_cast<std::size_t>(pituus));
  std::lock_guard<std::mutex> lukko(rakentamattomien_lukko);
  rakentamattomat.push_back(std::move(s));
  if (rakentamattomat.size() > RAKENTAMATTOMIA) rakentamattomat.pop_front();
}

void Kirjaa_Rakentamaton_Sanoma(const char* kasittelija, int portti, int pituus) {
  const Kellolaite* l = Portti(portti);
  if (!l || !l->puskuri) {
    Kirjaa_Rakentamaton_Sanoma(kasittelija, portti, nullptr, 0);
    return;
  }
  const int kapasiteetti = static_cast<int>(l->kapasiteetti);
  // A negative length means what the port's buffer holds now. The result is then limited to the
  // capacity, so the copy cannot run past the buffer.
  if (pituus < 0) pituus = static_cast<int>(l->puskuroitu);
  Kirjaa_Rakentamaton_Sanoma(kasittelija, portti, l->puskuri, std::min(pituus, kapasiteetti));
}

std::vector<Rakentamaton_Sanoma> Rakentamattomat_Sanomat() {
  // The caller gets a copy made under the lock, so it can go through it while the readers keep
  // adding.
  std::lock_guard<std::mutex> lukko(rakentamattomien_lukko);
  return {rakentamattomat.begin(), rakentamattomat.end()};
}

void Tyhjenna_Rakentamattomat_Sanomat() {
  std::lock_guard<std::mutex> lukko(rakentamattomien_lukko);
  rakentamattomat.clear();
}
