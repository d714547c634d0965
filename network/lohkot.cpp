#include "network/lohkot.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

#include "racedata/loki.h"
#include "platform/system.h"
#include "platform/tiiviste.h"

std::atomic<int> verkkolohkon_aikaraja_ms{VERKKOLOHKON_AIKARAJA_MS};

namespace {

constexpr std::uint32_t SUURIN_PITUUS = 9999;
constexpr std::uint32_t SUURIN_JARJESTYSNUMERO = 99999;
// Retries of a reading receiver before it gives up (5 ms each).
constexpr int LUKUYRITYKSIA = 40;

// ---- The network key ----

std::mutex avaimen_lukko;
unsigned char verkkoavain[VERKKOAVAIMEN_ENINTAAN] = {};
int avaimen_pituus = 0;
std::atomic<bool> avain_kaytossa{false};
// Grows when the key in force changes (under avaimen_lukko).
std::atomic<std::uint32_t> avaimen_sukupolvi{0};

// The hash of a keyed block: the sender's end, header, count and body.
// sukupolvi: the key's generation the hash was made with.
bool Laske_Tarkiste(char rooli, const char* otsake, std::uint64_t laskuri, const char* runko, std::uint32_t pituus,
                    unsigned char* ulos, std::uint32_t* sukupolvi = nullptr) {
  std::string tieto;
  tieto.reserve(1 + VERKKOLOHKON_OTSAKE + 8 + pituus);
  tieto.push_back(rooli);
  tieto.append(otsake, VERKKOLOHKON_OTSAKE);
  for (int i = 7; i >= 0; --i) tieto.push_back(static_cast<char>((laskuri >> (8 * i)) & 0xFF));
  if (pituus > 0) tieto.append(runko, pituus);
  unsigned char avain[VERKKOAVAIMEN_ENINTAAN];
  int n = 0;
  {
    std::lock_guard<std::mutex> lukko(avaimen_lukko);
    n = avaimen_pituus;
    std::memcpy(avain, verkkoavain, static_cast<std::size_t>(n));
    if (sukupolvi != nullptr) *sukupolvi = avaimen_sukupolvi.load();
  }
  const bool ok = n > 0 && Hmac_Sha256(avain, static_cast<std::size_t>(n), tieto.data(), tieto.size(), ulos);
  Pyyhi_Salaisuus(avain, sizeof avain);
  return ok;
}

bool Aika_Umpeutunut(DWORD alku) {
  return GetTickCount() - alku >= static_cast<DWORD>(verkkolohkon_aikaraja_ms.load());
}

// Sends the bytes whole. A full send buffer is waited for in 5 ms steps,
// logged after every 40 in a row, until the bound. 0 or an error code.
int Laheta_Kokonaan(SOCKET s, const char* tavut, std::uint32_t n, const char* lahde) {
  std::uint32_t lahetetty = 0;
  int estyneita = 0;
  DWORD alku = GetTickCount();
  while (lahetetty < n) {
    // Never blocks, whatever the socket's mode, so the bound holds.
    const ssize_t k = ::send(s, tavut + lahetetty, n - lahetetty, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (k > 0) {
      lahetetty += static_cast<std::uint32_t>(k);
      estyneita = 0;
      alku = GetTickCount();
      continue;
    }
    const int virhe = k < 0 ? WSAGetLastError() : 0;
    if (virhe == EINTR) continue;
    if (virhe != WSAEWOULDBLOCK && virhe != EAGAIN) return virhe != 0 ? virhe : -1;
    if (Aika_Umpeutunut(alku)) {
      Kirjoita_Lokiin(lahde, "timeout");
      return VERKKOLOHKO_AIKAKATKAISU;
    }
    Sleep(5);
    if (++estyneita >= 40) {
      Kirjoita_Lokiin(lahde, "WSAEWOULDBLOCK");
      estyneita = 0;
    }
  }
  return 0;
}

// Reads n bytes of a block into the buffer (null: read and dropped). The
// count of WSAEWOULDBLOCK retries is the caller's, shared by the pieces of
// one part of the block. kesken: bytes of this block came before this piece.
// 0, -1 (closed, or the retries ran out before the block began) or an error
// code. Once a block has begun its rest is waited for within the bound and
// then VERKKOLOHKO_VIRHEELLINEN: giving up inside a block would read the next
// header from the middle of this body.
int Lue_Lohkon_Osa(SOCKET s, char* puskuri, std::uint32_t n, int& estyneita, bool kesken, const char* lahde,
                   const char* muoto) {
  char roskat[512];
  std::uint32_t luettu = 0;
  DWORD odotus_alkoi = 0;
  while (luettu < n) {
    char* kohde = puskuri ? puskuri + luettu : roskat;
    std::uint32_t pala = n - luettu;
    if (!puskuri && pala > sizeof roskat) pala = sizeof roskat;
    const ssize_t k = ::recv(s, kohde, pala, 0);
    if (k > 0) {
      luettu += static_cast<std::uint32_t>(k);
      continue;
    }
    if (k == 0) return -1;
    const int virhe = WSAGetLastError();
    if (virhe == EINTR) continue;
    if (virhe != WSAEWOULDBLOCK && virhe != EAGAIN) return virhe;
    if (++estyneita == LUKUYRITYKSIA + 1) {
      char teksti[32];
      std::snprintf(teksti, sizeof teksti, muoto, estyneita);
      Kirjoita_Lokiin(lahde, teksti);
      if (!kesken && luettu == 0) return -1;
      odotus_alkoi = GetTickCount();
    } else if (estyneita > LUKUYRITYKSIA) {
      if (!kesken && luettu == 0) return -1;
      if (Aika_Umpeutunut(odotus_alkoi)) {
        Kirjoita_Lokiin(lahde, "timeout");
        return VERKKOLOHKO_VIRHEELLINEN;
      }
    }
    Sleep(5);
  }
  return 0;
}

}  // namespace

void Aseta_Verkkoavain(const char* avain, int pituus) {
  if (avain == nullptr || pituus < 0) pituus = 0;
  if (pituus > VERKKOAVAIMEN_ENINTAAN) pituus = VERKKOAVAIMEN_ENINTAAN;
  std::lock_guard<std::mutex> lukko(avaimen_lukko);
  // Settings read again with the same key keep the connections as they are.
  if (pituus != avaimen_pituus || (pituus > 0 && !Samat_Tavut(verkkoavain, avain, static_cast<std::size_t>(pituus))))
    ++avaimen_sukupolvi;
  Pyyhi_Salaisuus(verkkoavain, sizeof verkkoavain);
  if (pituus > 0) std::memcpy(verkkoavain, avain, static_cast<std::size_t>(pituus));
  avaimen_pituus = pituus;
  avain_kaytossa = pituus > 0;
}

bool Verkkoavain_Kaytossa() { return avain_kaytossa.load(); }

std::uint32_t Verkkoavaimen_Sukupolvi() { return avaimen_sukupolvi.load(); }

void Aseta_Lukematon_Verkkoavain() {
  std::random_device satunnainen;
  char avain[32];
  for (char& c : avain) c = static_cast<char>(satunnainen() & 0xFF);
  Aseta_Verkkoavain(avain, sizeof avain);
  Pyyhi_Salaisuus(avain, sizeof avain);
  Kirjoita_Lokiin("Verkkoavainta ei voi lukea", "kaikki vastapuolet torjutaan");
}

int SendMsgBlock(SOCKET soketti, std::uint32_t pituus, const char* runko, std::uint32_t jarjestysnumero,
                 std::uint8_t kuittaus, Lohkotodennus* todennus) {
  if (pituus > SUURIN_PITUUS || jarjestysnumero > SUURIN_JARJESTYSNUMERO || (pituus > 0 && !runko))
    return VERKKOLOHKO_VIRHEELLINEN;
  char otsake[VERKKOLOHKON_OTSAKE + 1];
  std::snprintf(otsake, sizeof otsake, "%04u %05u", pituus, jarjestysnumero);
  if (kuittaus) otsake[4] = 'X';
  const bool avaimella = todennus != nullptr && Verkkoavain_Kaytossa();
  unsigned char todiste[LOHKON_TODISTE];
  if (avaimella) {
    otsake[4] = kuittaus ? 'K' : 'k';
    const std::uint64_t laskuri = todennus->lahetetty++;
    for (int i = 0; i < 8; ++i) todiste[i] = static_cast<unsigned char>((laskuri >> (8 * (7 - i))) & 0xFF);
    // No hash, no block: a block without one would only be refused.
    if (!Laske_Tarkiste(todennus->rooli, otsake, laskuri, runko, pituus, todiste + 8)) {
      Kirjoita_Lokiin("SendMsgBlock", "no hash, block not sent");
      return VERKKOLOHKO_VIRHEELLINEN;
    }
  }
  int tulos = Laheta_Kokonaan(soketti, otsake, VERKKOLOHKON_OTSAKE, "SendMsgBlock_send_1");
  if (tulos != 0) return tulos;
  if (pituus > 0) {
    tulos = Laheta_Kokonaan(soketti, runko, pituus, "SendMsgBlock_send_2");
    if (tulos != 0) return tulos;
  }
  if (avaimella) {
    tulos = Laheta_Kokonaan(soketti, reinterpret_cast<const char*>(todiste), LOHKON_TODISTE, "SendMsgBlock_send_3");
    if (tulos != 0) return tulos;
  }
  if (!kuittaus) return 0;

  // The acknowledgement: any 12 bytes will do.
  char vastaus[VERKKOKUITTAUKSEN_PITUUS];
  int saatu = 0;
  int estyneita = 0;
  const DWORD alku = GetTickCount();
  Sleep(2);
  while (saatu < VERKKOKUITTAUKSEN_PITUUS) {
    const ssize_t k = ::recv(soketti, vastaus + saatu, static_cast<std::size_t>(VERKKOKUITTAUKSEN_PITUUS - saatu),
                             MSG_DONTWAIT);
    if (k > 0) {
      saatu += static_cast<int>(k);
      continue;
    }
    if (k == 0) {
      Kirjoita_Lokiin("Yhteys poikki", "-1");
      return -1;
    }
    const int virhe = WSAGetLastError();
    if (virhe == EINTR) continue;
    if (virhe != WSAEWOULDBLOCK && virhe != EAGAIN) return virhe;
    // A peer that never answers must not hold the sending thread.
    if (Aika_Umpeutunut(alku)) {
      Kirjoita_Lokiin("SendMsgBlock", "no acknowledgement");
      return VERKKOLOHKO_AIKAKATKAISU;
    }
    if (++estyneita >= 51) {
      estyneita = 0;
      Sleep(2);
    } else {
      Sleep(4);
    }
  }
  return 0;
}

int ReceiveMsgBlock(SOCKET soketti, std::uint32_t* saatu, char* puskuri, int koko, Lohkotodennus* todennus) {
  if (saatu) *saatu = 0;
  char otsake[VERKKOLOHKON_OTSAKE + 1] = {};
  int estyneita = 0;
  int tulos = Lue_Lohkon_Osa(soketti, otsake, VERKKOLOHKON_OTSAKE, estyneita, false, "recv_lenwait", " %d WOULDBLOCK");
  if (tulos != 0) return tulos;

  // A length that is not 4 digits means the stream is out of step.
  std::uint32_t pituus = 0;
  for (int i = 0; i < 4; ++i) {
    if (otsake[i] < '0' || otsake[i] > '9') {
      Kirjoita_Lokiin("ReceiveMsgBlock", "header");
      return VERKKOLOHKO_VIRHEELLINEN;
    }
    pituus = pituus * 10 + static_cast<std::uint32_t>(otsake[i] - '0');
  }
  std::uint32_t talteen = pituus;
  if (koko < 1 || pituus >= static_cast<std::uint32_t>(koko)) {
    Kirjoita_Lokiin("ReceiveMsgBlock", "overflow");
    talteen = koko > 1 ? static_cast<std::uint32_t>(koko - 1) : 0;
  }
  estyneita = 0;
  tulos = Lue_Lohkon_Osa(soketti, puskuri, talteen, estyneita, true, "recv_data", "%d WOULDBLOCK");
  // The rest of an overlong body is dropped: the next header follows it.
  if (tulos == 0 && pituus > talteen)
    tulos = Lue_Lohkon_Osa(soketti, nullptr, pituus - talteen, estyneita, true, "recv_data", "%d WOULDBLOCK");
  if (tulos != 0) return tulos;

  const bool avaimella = todennus != nullptr && (otsake[4] == 'k' || otsake[4] == 'K');
  const char* syy = nullptr;
  if (avaimella) {
    unsigned char todiste[LOHKON_TODISTE];
    tulos = Lue_Lohkon_Osa(soketti, reinterpret_cast<char*>(todiste), LOHKON_TODISTE, estyneita, true, "recv_data",
                           "%d WOULDBLOCK");
    if (tulos != 0) return tulos;
    if (!Verkkoavain_Kaytossa()) {
      syy = TODISTE_YLIMAARAINEN;
    } else if (pituus > talteen) {
      syy = TODISTE_YLIPITKA;
    } else {
      std::uint64_t laskuri = 0;
      for (int i = 0; i < 8; ++i) laskuri = (laskuri << 8) | todiste[i];
      unsigned char odotettu[HMAC_SHA256_PITUUS];
      const char lahettaja = todennus->rooli == 'P' ? 'L' : 'P';
      std::uint32_t sukupolvi = 0;
      if (!Laske_Tarkiste(lahettaja, otsake, laskuri, puskuri, pituus, odotettu, &sukupolvi) ||
          !Samat_Tavut(odotettu, todiste + 8, HMAC_SHA256_PITUUS))
        syy = TODISTE_VAARA;
      else if (laskuri < todennus->seuraava || laskuri == UINT64_MAX)
        syy = TODISTE_TOISTO;
      else {
        todennus->seuraava = laskuri + 1;
        todennus->hyvaksytty = true;
        todennus->sukupolvi = sukupolvi;
      }
    }
  } else if (todennus != nullptr && Verkkoavain_Kaytossa()) {
    syy = TODISTE_PUUTTUU;
  }

  // Acknowledged whatever the check says: the sender must not stall on it.
  if (otsake[4] == 'X' || (todennus != nullptr && otsake[4] == 'K')) {
    int jarjestysnumero = 0;
    for (int i = 5; i < VERKKOLOHKON_OTSAKE && otsake[i] >= '0' && otsake[i] <= '9'; ++i)
      jarjestysnumero = jarjestysnumero * 10 + (otsake[i] - '0');
    char kuittaus[VERKKOKUITTAUKSEN_PITUUS + 1];
    std::snprintf(kuittaus, sizeof kuittaus, "0012 %05dOK", jarjestysnumero);
    // A peer that sends but never reads must not hold a blocking socket's reader.
    const ssize_t k = ::send(soketti, kuittaus, VERKKOKUITTAUKSEN_PITUUS, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (k < VERKKOKUITTAUKSEN_PITUUS) {
      const int virhe = k < 0 ? WSAGetLastError() : 0;
      return virhe != 0 ? virhe : -1;
    }
  }
  if (todennus != nullptr) todennus->syy = syy;
  if (syy != nullptr) return VERKKOLOHKO_TODENTAMATON;
  if (saatu) *saatu = talteen;
  return 0;
}

int Lue_Tavut(SOCKET soketti, char* puskuri, int n) {
  if (n < 0) return -1;
  int luettu = 0;
  puskuri[0] = 0;
  while (luettu < n) {
    // Never blocks, so the bound holds on a blocking socket too.
    const ssize_t k = ::recv(soketti, puskuri + luettu, static_cast<std::size_t>(n - luettu), MSG_DONTWAIT);
    if (k > 0) {
      luettu += static_cast<int>(k);
      puskuri[luettu] = 0;
      continue;
    }
    if (k == 0) return -1;
    const int virhe = WSAGetLastError();
    if (virhe == EINTR) continue;
    if (virhe != WSAEWOULDBLOCK && virhe != EAGAIN) return virhe;
    // Waits for the next bytes instead of spinning, within the bound.
    pollfd p{soketti, POLLIN, 0};
    const int valmis = ::poll(&p, 1, verkkolohkon_aikaraja_ms.load());
    if (valmis == 0) return VERKKOLOHKO_AIKAKATKAISU;
  }
  return n;
}
