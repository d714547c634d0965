#include "devices/nayttotaulu.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "racedata/asetukset.h"

namespace {

constexpr int GAZ = 483;
constexpr int DLINE = 484;

struct Osat {
  int tunnit, minuutit, sekunnit, tuhannekset;
};

Osat Pura(std::int32_t aika) {
  const std::int64_t ms = std::llabs(static_cast<std::int64_t>(aika));
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
          static_cast<int>(ms % 1000)};
}

int Gaz_Tietue(char (&t)[NAYTAN_TIETUE + 1], char tunnus, const Osat& o, char tarkkuus, std::int32_t numero,
               std::int32_t sija) {
  char kentta[16];
  std::memset(t, ' ', NAYTAN_TIETUE);
  t[NAYTAN_TIETUE] = 0;
  t[0] = tunnus;
  if (numero >= 1) {
    std::snprintf(kentta, sizeof kentta, "%3d", numero % 1000);
    std::memcpy(t + 1, kentta, 3);
  }
  // The board has two places for the hours.
  std::snprintf(kentta, sizeof kentta, "%2d:%02d:%02d.%03d", o.tunnit % 100, o.minuutit, o.sekunnit,
                o.tuhannekset);
  const int tyhjiksi = tarkkuus == '=' ? 4 : tarkkuus == '>' ? 2 : tarkkuus == '?' ? 1 : 0;
  const int ajan_pituus = 12 - tyhjiksi;
  std::memcpy(t + 8, kentta, static_cast<std::size_t>(ajan_pituus));
  int pituus = 8 + ajan_pituus;
  if (sija >= 1) {
    std::snprintf(kentta, sizeof kentta, "%2d", sija % 100);
    std::memcpy(t + 21, kentta, 2);
    pituus = 23;
  }
  return pituus;
}

int Dline_Tietue(char (&t)[NAYTAN_TIETUE + 1], const Osat& o, char tarkkuus) {
  // Each number is kept to its places, so the mask stays where the board reads it.
  int n;
  if (tarkkuus == '=')
    n = std::snprintf(t, sizeof t, "%2d%02d%02d   : :  ", o.tunnit % 100, o.minuutit, o.sekunnit);
  else if (tarkkuus == '?')
    n = std::snprintf(t, sizeof t, "%2d%02d%02d   : :  .", o.minuutit, o.sekunnit, o.tuhannekset / 10);
  else
    n = std::snprintf(t, sizeof t, "%1d%02d%02d%d  : : .", o.tunnit % 10, o.minuutit, o.sekunnit,
                      o.tuhannekset / 100);
  return n;
}

// The writer: one record waiting at most, for one port. It writes on the
// handle taken when the record was handed over and never looks at the port
// table, which the closing thread changes without this lock.
std::mutex lukko;
std::condition_variable herate;
std::thread saie;
bool lopeta = false;
int odottava_portti = -1;
HANDLE odottava_kahva = INVALID_HANDLE_VALUE;
std::string odottava;
int kirjoitettava_portti = -1;  // the port being written now, -1 none
int vikaportti = -1;            // a port whose write failed: left alone until it is stopped or changed
bool suljetaan[KELLOLAITTEITA] = {};  // closing: nothing is taken for it until it is closed

void Kirjoittaja() {
  std::unique_lock<std::mutex> l(lukko);
  for (;;) {
    herate.wait(l, [] { return lopeta || odottava_portti >= 0; });
    if (lopeta) return;
    const int portti = odottava_portti;
    const HANDLE kahva = odottava_kahva;
    const std::string tietue = std::move(odottava);
    odottava_portti = -1;
    odottava_kahva = INVALID_HANDLE_VALUE;
    odottava.clear();
    if (portti == vikaportti) continue;
    kirjoitettava_portti = portti;
    l.unlock();
    const int tulos = Kirjoita_Lahtokellolle(kahva, tietue.data(), static_cast<int>(tietue.size()), true, false, true);
    l.lock();
    // Ten records a second to a dead line would be ten boxes a second.
    if (tulos < 0) vikaportti = portti;
    kirjoitettava_portti = -1;
    herate.notify_all();
  }
}

void Pudota_Odottava(int portti) {
  if (odottava_portti != portti) return;
  odottava_portti = -1;
  odottava_kahva = INVALID_HANDLE_VALUE;
  odottava.clear();
}

// At exit the writer is ended before its thread object goes.
struct Kirjoittajan_Loppu {
  ~Kirjoittajan_Loppu() { Lopeta_Nayttotaulun_Kirjoittaja(); }
} kirjoittajan_loppu;

}  // namespace

int Tee_Naytan_Tietue(char (&tietue)[NAYTAN_TIETUE + 1], int malli, char tunnus, std::int32_t aika,
                      char tarkkuus, std::int32_t numero, std::int32_t sija) {
  tietue[0] = 0;
  const Osat o = Pura(aika);
  if (malli == GAZ) return Gaz_Tietue(tietue, tunnus, o, tarkkuus, numero, sija);
  if (malli == DLINE) return Dline_Tietue(tietue, o, tarkkuus);
  return 0;
}

int Laheta_Aika_Naytolle(std::int16_t portti, std::int32_t aika, char tarkkuus, std::int32_t numero,
                         std::int32_t sija) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return 0;
  std::lock_guard<std::mutex> l(lukko);
  // The port's handle is read under the lock: a port being closed is skipped.
  if (suljetaan[portti]) return 0;
  const Kellolaite& p = kellolaitteet[portti];
  if (p.tila < 0 || !Sarjakahva(p.sarjaportti)) return 0;
  char tietue[NAYTAN_TIETUE + 1];
  const int n = Tee_Naytan_Tietue(tietue, p.Laitemalli, nayton_tunnus, aika, tarkkuus, numero, sija);
  if (n <= 0) return 0;
  if (!saie.joinable()) {
    lopeta = false;
    saie = std::thread(Kirjoittaja);
  }
  if (portti != vikaportti) vikaportti = -1;
  odottava_portti = portti;
  odottava_kahva = p.sarjaportti;
  odottava.assign(tietue, static_cast<std::size_t>(n));
  herate.notify_all();
  return n;
}

void Pysayta_Nayttotaulun_Kirjoitus(int portti) {
  std::lock_guard<std::mutex> l(lukko);
  Pudota_Odottava(portti);
  if (vikaportti == portti) vikaportti = -1;
}

void Sulje_Nayttotaulun_Kirjoitus(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  std::unique_lock<std::mutex> l(lukko);
  suljetaan[portti] = true;
  Pudota_Odottava(portti);
  if (vikaportti == portti) vikaportti = -1;
  herate.wait(l, [portti] { return kirjoitettava_portti != portti; });
}

void Nayttotaulun_Portti_Suljettu(int portti) {
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  std::lock_guard<std::mutex> l(lukko);
  suljetaan[portti] = false;
}

bool Nayttotaululle_Kirjoitetaan(int portti) {
  std::lock_guard<std::mutex> l(lukko);
  return kirjoitettava_portti == portti;
}

bool Nayttotaululle_Odottaa(int portti) {
  std::lock_guard<std::mutex> l(lukko);
  return odottava_portti == portti;
}

void Lopeta_Nayttotaulun_Kirjoittaja() {
  {
    std::lock_guard<std::mutex> l(lukko);
    if (!saie.joinable()) return;
    lopeta = true;
    odottava_portti = -1;
    odottava_kahva = INVALID_HANDLE_VALUE;
    odottava.clear();
    vikaportti = -1;
  }
  herate.notify_all();
  saie.join();
  std::lock_guard<std::mutex> l(lukko);
  saie = std::thread();
  lopeta = false;
}
