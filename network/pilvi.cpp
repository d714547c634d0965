#include "network/pilvi.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "network/soketit.h"
#include "network/valitysohjelma.h"
#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/winhttp.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "timing/kisakello.h"

std::uint32_t pilvitila = 0;
std::atomic<bool> pilvivienti{false};
std::atomic<int> pilvivalo{-1};
HWND pilvi_ikkuna = nullptr;
Pilviasetukset pilviasetukset;
const char* const PILVIPALVELUN_OLETUSPALVELIN = "pilvi.vantra.fi";

namespace {

constexpr int OTETTU = 200;
constexpr const char* PILVIOSIO = "Vantra_live";

// The state word is written by the user-interface thread and read by the others.
std::uint32_t Pilvitila() { return std::atomic_ref<std::uint32_t>(pilvitila).load(); }
bool Jaljitys() { return (Pilvitila() & PILVITILA_JALJITYS) != 0; }

}  // namespace

// The export queue: a ring of private copies. The producers fill the slot
// after the head, the one sender empties slots after the tail; both under
// one lock. A batch stays in its slots until the service has accepted it.
struct Jonopaikka {
  char* sanoma = nullptr;
  std::uint32_t pituus = 0;
};
struct Vientijono {
  std::vector<Jonopaikka> paikat;
  int lohkokoko = 32;
  std::int16_t paa = -1;    // the slot last filled
  std::int16_t hanta = -1;  // the slot last taken
  int odottavia = 0;        // waiting after the batch being sent
  // The season and race part of the body, worked out on the user-interface
  // thread: neither the sender nor a handing-over reader thread reads race data.
  std::string etuliite;
  bool olemassa = false;
  unsigned sukupolvi = 0;   // changes when the queue is emptied
  bool saie_elossa = false;
  HANDLE saie = nullptr;
  DWORD saie_id = 0;
};
Vientijono vientijono;

namespace {

std::mutex vientijonon_lukko;
// The sender reports that it runs.
std::atomic<bool> lahettaja_kaynnissa{false};
// The keep-going counter: below 1 the sender stops at its next look.
std::atomic<int> jatka{0};
std::atomic<bool> lahetys_estetty{false};
std::mutex herataksen_lukko;
std::condition_variable heratys;
// Set by a hand-over: an idle sender looks at the queue at once.
bool uusi_sanoma = false;
// Opened on demand by the sender; closed at shutdown.
HINTERNET pilvi_istunto = nullptr;

int Koko() { return static_cast<int>(vientijono.paikat.size()); }
int Seuraava(int i) { return (i + 1) % Koko(); }
// The tail -1 of a new queue stands for the last slot.
int Hanta() { return vientijono.hanta < 0 ? Koko() - 1 : vientijono.hanta; }
int Paa() { return vientijono.paa < 0 ? Koko() - 1 : vientijono.paa; }
// Under the lock.
int Sanomia_Jonossa() {
  if (!vientijono.olemassa || Koko() < 2) return 0;
  return (Paa() - Hanta() + Koko()) % Koko();
}

void Vapauta_Paikka(Jonopaikka& p) {
  delete[] p.sanoma;
  p.sanoma = nullptr;
  p.pituus = 0;
}

// Sleeps at most ms; true when a stop was asked meanwhile.
bool Nuku(int ms) {
  std::unique_lock<std::mutex> lukko(herataksen_lukko);
  return heratys.wait_for(lukko, std::chrono::milliseconds(ms < 0 ? 0 : ms), [] { return jatka.load() < 1; });
}

// The idle sleep on an empty queue: true when a stop was asked.
bool Nuku_Tyhjana(int ms) {
  std::unique_lock<std::mutex> lukko(herataksen_lukko);
  heratys.wait_for(lukko, std::chrono::milliseconds(ms), [] { return jatka.load() < 1 || uusi_sanoma; });
  uusi_sanoma = false;
  return jatka.load() < 1;
}

void Herata_Lahettaja() {
  {
    std::lock_guard<std::mutex> lukko(herataksen_lukko);
    uusi_sanoma = true;
  }
  heratys.notify_all();
}

// Status-bar texts and the light are set by the user-interface thread; the
// others post them to the main window.
void Ilmoita(Pilvitieto tieto, int luku) {
  if (OnUiThread()) {
    MsgPilviTila(paaikkuna, WM_PILVI_TILA, tieto, luku);
    return;
  }
  if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_PILVI_TILA, tieto, luku);
}
void Valo(int tila) { Ilmoita(PILVITIETO_VALO, tila); }

void Jalki(const char* tagi, const char* teksti) {
  if (Jaljitys()) Kirjoita_Lokiin(tagi, teksti);
}

std::string Kisatunnus() {
  if (sarjat == nullptr) return {};
  char tunnus[sizeof sarjat[0].Class];
  return std::string(tunnus, static_cast<std::size_t>(Kentta_Tekstiksi(tunnus, sarjat[0].Class, sizeof tunnus)));
}

// Form value: unreserved characters as they are, the rest as %XX.
void Lisaa_Koodattuna(std::string& kohde, std::string_view arvo) {
  static const char heksa[] = "0123456789ABCDEF";
  for (const char merkki : arvo) {
    const unsigned char c = static_cast<unsigned char>(merkki);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      kohde += merkki;
    } else {
      kohde += '%';
      kohde += heksa[c >> 4];
      kohde += heksa[c & 15];
    }
  }
}

std::string Etuliite() {
  char kausi[48];
  std::snprintf(kausi, sizeof kausi, "&kausi=%d&kisa=", Pilvikausi());
  std::string runko = kausi;
  Lisaa_Koodattuna(runko, pfcp::Cp1252ToUtf8(Kisatunnus()));
  runko += "&data=";
  return runko;
}

// The relay mode: one round trip to the relay program on the caller's thread.
int Valitysohjelmalle(int pituus, const char* teksti) {
  std::string runko;
  {
    std::lock_guard<std::mutex> lukko(vientijonon_lukko);
    runko = vientijono.etuliite;
  }
  Lisaa_Koodattuna(runko, pfcp::Cp1252ToUtf8(std::string_view(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)))));
  // A message the relay program did not get is not reported as taken.
  if (Kirjoita_Valitysohjelmalle(paaikkuna, 1, runko.c_str()) < 0) return 0;
  char vastaus[260];
  Lue_Valitysohjelman_Vastaus(paaikkuna, vastaus, sizeof vastaus);
  return OTETTU;
}

// Starts the sender (the lock held by the caller): false when it failed.
bool Kaynnista_Lahettaja() {
  if (vientijono.saie != nullptr) {
    // The previous sender has said it ends; its last steps take no time.
    WaitForSingleObject(vientijono.saie, INFINITE);
    CloseHandle(vientijono.saie);
    vientijono.saie = nullptr;
  }
  jatka = 1;
  lahettaja_kaynnissa = false;
  vientijono.saie = CreateThread(nullptr, 0, Laheta_Vantralle, nullptr, 0, &vientijono.saie_id);
  vientijono.saie_elossa = vientijono.saie != nullptr;
  return vientijono.saie_elossa;
}

// One POST of the body: the status, 0 when refused without one (time-out,
// invalid answer), -1 for a failed call (its name and error set).
int Yksi_Post(HINTERNET yhteys, const std::string& runko, const char** kutsu, DWORD* virhe, std::string* vastaus) {
  HINTERNET pyynto =
      WinHttpOpenRequest(yhteys, "POST", pilviasetukset.vientimaski, nullptr, nullptr, nullptr, WINHTTP_FLAG_SECURE);
  int tulos = -1;
  auto Virhe = [&](const char* nimi) {
    *kutsu = nimi;
    *virhe = GetLastError();
    return -1;
  };
  if (pyynto == nullptr) return Virhe("WinHttpOpenRequest()");
  char otsakkeet[128];
  std::snprintf(otsakkeet, sizeof otsakkeet, "Content-Type: application/x-www-form-urlencoded\r\n");
  const DWORD pituus = static_cast<DWORD>(runko.size());
  DWORD kirjoitettu = 0;
  bool saatu = false;
  if (!WinHttpAddRequestHeaders(pyynto, otsakkeet, static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) {
    tulos = Virhe("WinHttpAddRequestHeaders()");
  } else {
    std::snprintf(otsakkeet, sizeof otsakkeet, "Content-Length: %u\r\n ", static_cast<unsigned>(pituus));
    if (!WinHttpAddRequestHeaders(pyynto, otsakkeet, static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD))
      tulos = Virhe("WinHttpAddRequestHeaders()");
    else if (!WinHttpSendRequest(pyynto, nullptr, 0, nullptr, 0, pituus, 0))
      tulos = Virhe("WinHttpSendRequest()");
    else if (!WinHttpWriteData(pyynto, runko.data(), pituus, &kirjoitettu) || kirjoitettu != pituus)
      tulos = Virhe("WinHttpWriteData()");
    else
      saatu = true;
  }
  if (saatu) {
    for (;;) {
      if (WinHttpReceiveResponse(pyynto, nullptr)) break;
      const DWORD e = GetLastError();
      if (e == ERROR_WINHTTP_RESEND_REQUEST) continue;
      saatu = false;
      tulos = (e == ERROR_WINHTTP_TIMEOUT || e == ERROR_WINHTTP_INVALID_SERVER_RESPONSE) ? 0
                                                                                      : Virhe("WinHttpReceiveResponse()");
      break;
    }
  }
  if (saatu) {
    DWORD tila = 0, koko = sizeof tila;
    WinHttpQueryHeaders(pyynto, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &tila, &koko, nullptr);
    tulos = static_cast<int>(tila);
    // At most 512 bytes of the answer are kept, for the trace.
    char puskuri[513];
    std::size_t kohta = 0;
    for (;;) {
      DWORD saatavilla = 0;
      if (!WinHttpQueryDataAvailable(pyynto, &saatavilla)) {
        if (GetLastError() != ERROR_WINHTTP_TIMEOUT) tulos = Virhe("WinHttpQueryDataAvailable()");
        break;
      }
      if (saatavilla == 0) break;
      if (kohta > 502) kohta = 0;
      DWORD luettu = 0;
      const DWORD pyydetty = std::min<DWORD>(saatavilla, static_cast<DWORD>(512 - kohta));
      if (!WinHttpReadData(pyynto, puskuri + kohta, pyydetty, &luettu)) {
        if (GetLastError() != ERROR_WINHTTP_TIMEOUT) tulos = Virhe("WinHttpReadData(");
        break;
      }
      if (luettu == 0) break;
      kohta += luettu;
    }
    vastaus->assign(puskuri, kohta);
  }
  WinHttpCloseHandle(pyynto);
  return tulos;
}

}  // namespace

int Pilvikausi() {
  int vuosi = tanaan_vuosi, kuukausi = tanaan_kuukausi;
  if (sarjat != nullptr) {
    // A date of 0 is today.
    if (sarjat[0].Racedate_Year != 0) vuosi = sarjat[0].Racedate_Year;
    if (sarjat[0].Racedate_Month != 0) kuukausi = sarjat[0].Racedate_Month;
  }
  return kuukausi >= Seuraavakausikk ? vuosi + 1 : vuosi;
}

int Lue_Pilviasetukset(HWND) {
  Pilviasetukset& a = pilviasetukset;
  auto Luku = [](const char* avain, int oletus) {
    return static_cast<int>(GetPrivateProfileInt(PILVIOSIO, avain, oletus, ini_polku));
  };
  auto Teksti = [](const char* avain, const char* oletus, char* kohde, DWORD koko) {
    GetPrivateProfileString(PILVIOSIO, avain, oletus, kohde, koko, ini_polku);
  };
  a.Tyyppi = Luku("Tyyppi", 0);
  Teksti("Palvelin", a.Tyyppi == 5 ? "localhost" : PILVIPALVELUN_OLETUSPALVELIN, a.Palvelin, sizeof a.Palvelin);
  a.Portti = Luku("Portti", 51440);
  a.CoolingTime = Luku("CoolingTime", 10000);
  a.Wait = Luku("Wait", 2000);
  a.Continous = Luku("Continous", 70);
  a.MaxBlockSize = Luku("MaxBlockSize", 32);
  a.MaxListSize = Luku("MaxListSize", 128);
  Teksti("hakumaski", "haexml.php", a.hakumaski, sizeof a.hakumaski);
  Teksti("vientimaski", "viexml.php", a.vientimaski, sizeof a.vientimaski);
  Teksti("program", "C:\\Vantra\\Pilvari.exe", a.program, sizeof a.program);
  a.Trace = Luku("Trace", 0);
  a.Last = Luku("Last", 0);
  a.HttpsPortti = Luku("HttpsPortti", INTERNET_DEFAULT_HTTPS_PORT);
  Teksti("Varmenne", "", a.Varmenne, sizeof a.Varmenne);
  std::uint32_t tila = Pilvitila() & ~(PILVITILA_SISAINEN | PILVITILA_VALITYSOHJELMAAN | PILVITILA_JALJITYS);
  tila |= a.Tyyppi == 5 ? PILVITILA_VALITYSOHJELMAAN : PILVITILA_SISAINEN;
  tila |= PILVITILA_ASETUKSET_LUETTU;
  if (a.Trace) tila |= PILVITILA_JALJITYS;
  std::atomic_ref<std::uint32_t>(pilvitila).store(tila);
  Paivita_Pilven_Etuliite();
  return 1;
}

void Paivita_Pilven_Etuliite() {
  std::string uusi = Etuliite();
  std::lock_guard<std::mutex> lukko(vientijonon_lukko);
  vientijono.etuliite.swap(uusi);
}

void Alusta_Pilvijono(int lohkokoko, int paikkoja) {
  std::lock_guard<std::mutex> lukko(vientijonon_lukko);
  if (vientijono.olemassa) return;
  // A ring of one slot could never hold a message.
  vientijono.paikat.assign(static_cast<std::size_t>(std::clamp(paikkoja, 2, 32767)), Jonopaikka{});
  vientijono.lohkokoko = lohkokoko < 1 ? 1 : lohkokoko;
  vientijono.paa = vientijono.hanta = -1;
  vientijono.odottavia = 0;
  vientijono.olemassa = true;
}

int Tyhjenna_Pilvijono(HWND) {
  std::lock_guard<std::mutex> lukko(vientijonon_lukko);
  for (Jonopaikka& p : vientijono.paikat) Vapauta_Paikka(p);
  vientijono.paikat.clear();
  vientijono.paa = vientijono.hanta = -1;
  vientijono.odottavia = 0;
  vientijono.olemassa = false;
  ++vientijono.sukupolvi;
  return 0;
}

int Jonota_Vantralle(int /*laji*/, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  if (!(Pilvitila() & PILVITILA_HTTPS_VIENTI)) return Valitysohjelmalle(pituus, teksti);
  Alusta_Pilvijono(pilviasetukset.MaxBlockSize, pilviasetukset.MaxListSize);
  const std::size_t n = strnlen(teksti, static_cast<std::size_t>(pituus));
  std::unique_lock<std::mutex> lukko(vientijonon_lukko);
  for (int odotuksia = 0;; ++odotuksia) {
    if (!vientijono.olemassa) return 0;
    if (Seuraava(Paa()) != Hanta()) break;
    if (odotuksia == 10) return 0;
    lukko.unlock();
    Ilmoita(PILVITIETO_TAYSI, 0);
    Sleep(static_cast<DWORD>(std::max(pilviasetukset.Wait, 0)));
    lukko.lock();
  }
  char* kopio = new (std::nothrow) char[n + 4]();
  if (kopio == nullptr) return -2;
  std::memcpy(kopio, teksti, n);
  const int paikka = Seuraava(Paa());
  const std::int16_t entinen_paa = vientijono.paa;
  vientijono.paikat[static_cast<std::size_t>(paikka)] = {kopio, static_cast<std::uint32_t>(n)};
  vientijono.paa = static_cast<std::int16_t>(paikka);
  ++vientijono.odottavia;
  const int odottavia = vientijono.odottavia;
  if (!vientijono.saie_elossa && !lahetys_estetty) {
    if (!Kaynnista_Lahettaja()) {
      // Not taken: the caller may hand it over again, so it must not stay
      // queued as well. No sender runs, so nobody has seen the slot.
      vientijono.paikat[static_cast<std::size_t>(paikka)] = {nullptr, 0};
      vientijono.paa = entinen_paa;
      --vientijono.odottavia;
      delete[] kopio;
      lukko.unlock();
      Ilmoita(PILVITIETO_EI_KAYNNISTYNYT, 0);
      return 1;
    }
    lukko.unlock();
    // The sender reports that it runs; it needs the lock for that.
    for (int i = 0; i < 1530 && !lahettaja_kaynnissa && Pilvilahettaja_Kaynnissa(); ++i) Sleep(10);
  } else {
    lukko.unlock();
    Herata_Lahettaja();
  }
  Ilmoita(PILVITIETO_JONOSSA, odottavia);
  return OTETTU;
}

DWORD Laheta_Vantralle(void*) {
  constexpr const char* TAGI = "Laheta_Vantralle";
  constexpr std::int32_t VUOROKAUSI = 86400;
  const std::int32_t alku = Lue_Kisakello('=') / 1000;
  Jalki("Käynnistetty", TAGI);
  const char* kutsu = nullptr;
  DWORD virhe = 0;
  HINTERNET yhteys = nullptr;
  int perakkain = 0;
  long long posteja = 0;
  bool lopeta = false;
  // Set once the end was announced under the lock: a new sender may already be waiting for this one.
  bool ilmoitettu = false;
  // The session is opened here when nobody has opened it yet.
  WinHttpSetExtraCaFile(pilviasetukset.Varmenne);
  if (pilvi_istunto == nullptr) {
    pilvi_istunto = WinHttpOpen("Vantra", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    if (pilvi_istunto == nullptr) {
      kutsu = "WinHttpOpen()";
      virhe = GetLastError();
    } else {
      std::atomic_ref<std::uint32_t>(pilvitila).fetch_or(PILVITILA_ISTUNTO_AUKI);
    }
  }
  if (kutsu == nullptr) {
    yhteys = WinHttpConnect(pilvi_istunto, pilviasetukset.Palvelin,
                            static_cast<INTERNET_PORT>(pilviasetukset.HttpsPortti), 0);
    if (yhteys == nullptr) {
      kutsu = "WinHttpConnect()";
      virhe = GetLastError();
    }
  }
  while (kutsu == nullptr && !lopeta) {
    if (jatka < 1) break;
    // Take the batch: the messages stay in their slots until accepted.
    std::vector<int> era;
    unsigned sukupolvi = 0;
    int jaljella = 0;
    std::int16_t paa = -1;
    // Copied under the lock; the body is built after it.
    std::string etuliite, data;
    bool muisti_loppui = false;
    {
      std::lock_guard<std::mutex> lukko(vientijonon_lukko);
      if (Sanomia_Jonossa() > 0) {
        lahettaja_kaynnissa = true;
        sukupolvi = vientijono.sukupolvi;
        const long long raja = static_cast<long long>(vientijono.lohkokoko) * 1000;
        long long koko = 0;
        for (int i = Seuraava(Hanta());; i = Seuraava(i)) {
          const Jonopaikka& p = vientijono.paikat[static_cast<std::size_t>(i)];
          if (p.sanoma == nullptr) break;
          koko += era.empty() ? p.pituus : p.pituus + 2;
          era.push_back(i);
          if (koko >= raja || i == Paa()) break;
        }
        jaljella = Sanomia_Jonossa() - static_cast<int>(era.size());
        vientijono.odottavia = jaljella;
        paa = vientijono.paa;
        try {
          etuliite = vientijono.etuliite;
          data.reserve(static_cast<std::size_t>(koko) + 2);
          for (const int i : era) {
            const Jonopaikka& p = vientijono.paikat[static_cast<std::size_t>(i)];
            data.append(p.sanoma, p.pituus);
            data += "\r\n";
          }
        } catch (const std::bad_alloc&) {
          muisti_loppui = true;
        }
      }
    }
    std::string runko;
    if (!era.empty() && !muisti_loppui) {
      if (Jaljitys()) {
        char t[96];
        std::snprintf(t, sizeof t, "Sanomia %d, indeksiväli %d -  %d, viimeinen lisätty: %d",
                      static_cast<int>(era.size()), era.front(), era.back(), static_cast<int>(paa));
        Kirjoita_Lokiin("Koonti", t);
      }
      try {
        runko = std::move(etuliite);
        Lisaa_Koodattuna(runko, pfcp::Cp1252ToUtf8(data));
      } catch (const std::bad_alloc&) {
        muisti_loppui = true;
      }
    }
    if (muisti_loppui) {
      Jalki("Muistivaraus epäonnistui", TAGI);
      break;
    }
    if (!era.empty()) {
      if (Jaljitys()) {
        char t[64];
        std::snprintf(t, sizeof t, "Koko %d tavua", static_cast<int>(runko.size()));
        Kirjoita_Lokiin("Onnistunut muistivaraus", t);
        std::snprintf(t, sizeof t, "Jonossa %d tapahtumaa", jaljella);
        Kirjoita_Lokiin("Lähdössä", t);
        std::snprintf(t, sizeof t, "Kokonaispituus %d tavua", static_cast<int>(runko.size()));
        Kirjoita_Lokiin("Lähdössä", t);
      }
      Ilmoita(PILVITIETO_LAHDOSSA, jaljella);
      Valo(VALO_VIHREA);
      int tila = 0;
      for (;;) {
        std::string vastaus;
        tila = Yksi_Post(yhteys, runko, &kutsu, &virhe, &vastaus);
        if (tila == 200 || tila < 0) break;
        Valo(VALO_PUNAINEN);
        if (Jaljitys()) {
          Kirjoita_Lokiin("Epäkelpo vastaus:", vastaus.c_str());
          Kirjoita_Lokiin("Sanoma oli:", runko.c_str());
          char t[32];
          std::snprintf(t, sizeof t, "HTTP-error %d", tila);
          Kirjoita_Lokiin("Virhe oli:", t);
        }
        Ilmoita(PILVITIETO_HTTP_VIRHE, tila);
        Valo(VALO_KELTAINEN);
        // The same body again after the pause; a stop leaves it in the queue.
        if (Nuku(pilviasetukset.CoolingTime)) {
          lopeta = true;
          break;
        }
      }
      if (tila != 200) continue;
      {
        // Accepted: now the batch leaves the queue (unless it was emptied meanwhile).
        std::lock_guard<std::mutex> lukko(vientijonon_lukko);
        if (vientijono.olemassa && vientijono.sukupolvi == sukupolvi) {
          for (const int i : era) Vapauta_Paikka(vientijono.paikat[static_cast<std::size_t>(i)]);
          vientijono.hanta = static_cast<std::int16_t>(era.back());
        }
      }
      ++posteja;
      if (Jaljitys()) {
        char t[64];
        std::snprintf(t, sizeof t, "rc=%d, lähetettyjä sanomia %lld", tila, posteja);
        Kirjoita_Lokiin("Onnistui", t);
      }
      if (++perakkain > pilviasetukset.Continous) {
        perakkain = 0;
        if (Nuku(pilviasetukset.Wait)) break;
      }
      if (!(Pilvitila() & PILVITILA_HTTPS_VIENTI)) break;
      continue;
    }
    Ilmoita(PILVITIETO_TYHJA, 0);
    Valo(VALO_VIHREA);
    const std::int32_t kulunut = ((Lue_Kisakello('=') / 1000 - alku) % VUOROKAUSI + VUOROKAUSI) % VUOROKAUSI;
    if (kulunut >= 30 || jatka < 1) {
      // Ends only when nothing came meanwhile: a producer that saw this
      // sender alive must not leave its message behind.
      std::lock_guard<std::mutex> lukko(vientijonon_lukko);
      if (Sanomia_Jonossa() == 0) {
        vientijono.saie_elossa = false;
        ilmoitettu = true;
        break;
      }
      continue;
    }
    if (Nuku_Tyhjana(1000)) break;
  }
  if (kutsu != nullptr) {
    InternetErrorOut(paaikkuna, virhe, "winhttp.dll", kutsu, "Pilvipalvelu");
    Kirjoita_Lokiin("Katkaistu virheeseen", TAGI);
  }
  if (yhteys != nullptr) WinHttpCloseHandle(yhteys);
  if (!ilmoitettu) {
    std::lock_guard<std::mutex> lukko(vientijonon_lukko);
    vientijono.saie_elossa = false;
  }
  lahettaja_kaynnissa = false;
  Jalki("Pysäytetty", TAGI);
  Valo(VALO_KELTAINEN);
  return 0;
}

std::vector<std::string> Pilvijonon_Sanomat() {
  std::lock_guard<std::mutex> lukko(vientijonon_lukko);
  std::vector<std::string> sanomat;
  const int n = Sanomia_Jonossa();
  if (n == 0) return sanomat;
  for (int k = 0, i = Seuraava(Hanta()); k < n; ++k, i = Seuraava(i)) {
    const Jonopaikka& p = vientijono.paikat[static_cast<std::size_t>(i)];
    sanomat.emplace_back(p.sanoma ? p.sanoma : "", p.pituus);
  }
  return sanomat;
}

bool Pilvilahettaja_Kaynnissa() {
  std::lock_guard<std::mutex> lukko(vientijonon_lukko);
  return vientijono.saie_elossa;
}

void Pysayta_Pilvilahetys() {
  lahetys_estetty = true;
  HANDLE saie = nullptr;
  {
    std::lock_guard<std::mutex> lukko(vientijonon_lukko);
    saie = vientijono.saie;
    vientijono.saie = nullptr;
  }
  {
    std::lock_guard<std::mutex> lukko(herataksen_lukko);
    jatka = 0;
  }
  heratys.notify_all();
  if (saie != nullptr) {
    WaitForSingleObject(saie, INFINITE);
    CloseHandle(saie);
  }
  if (pilvi_istunto != nullptr) {
    WinHttpCloseHandle(pilvi_istunto);
    pilvi_istunto = nullptr;
    std::atomic_ref<std::uint32_t>(pilvitila).fetch_and(~PILVITILA_ISTUNTO_AUKI);
  }
}

void Salli_Pilvilahetys() { lahetys_estetty = false; }

LRESULT MsgPilviTila(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  char teksti[64] = "";
  const int luku = static_cast<int>(lParam);
  switch (wParam) {
    case PILVITIETO_VALO:
      Aseta_Merkkivalo(pilvivalo.load(), luku);
      return 0;
    case PILVITIETO_JONOSSA:
    case PILVITIETO_LAHDOSSA:
      std::snprintf(teksti, sizeof teksti, "Jonossa %d tapahtumaa", luku);
      break;
    case PILVITIETO_TAYSI:
      std::snprintf(teksti, sizeof teksti, "Lähetysjono on täysi");
      break;
    case PILVITIETO_EI_KAYNNISTYNYT:
      std::snprintf(teksti, sizeof teksti, "Lähetys ei käynnistynyt");
      break;
    case PILVITIETO_TYHJA:
      std::snprintf(teksti, sizeof teksti, "Jono on tyhjä");
      break;
    case PILVITIETO_HTTP_VIRHE:
      std::snprintf(teksti, sizeof teksti, "HTTP-error %d", luku);
      Aseta_Tilarivin_Teksti_Varilla(teksti, 4, 0, RGB(255, 0, 0));
      tilarivin_viestilaskuri = 20;
      return 0;
    default:
      return 0;
  }
  Aseta_Tilarivin_Teksti_Varilla(teksti, 4, 0, CLR_DEFAULT);
  if (wParam == PILVITIETO_LAHDOSSA) tilarivin_viestilaskuri = 5;
  if (wParam == PILVITIETO_TYHJA) tilarivin_viestilaskuri = 10;
  return 0;
}

namespace {

// Messages whose hand-over failed on a thread that may not ask.
struct Uusittava {
  const char* kutsuja;
  std::string teksti;
};
std::mutex uusinnan_lukko;
std::deque<Uusittava> uusintajono;
bool kysymys_lahetetty = false;

int Yrita(const char* kutsuja, int pituus, const char* teksti) {
  Aseta_Merkkivalo(pilvivalo.load(), VALO_VIHREA);
  const int tulos = Jonota_Vantralle(30, pituus, teksti);
  if (tulos == OTETTU) return tulos;
  if (pilvitila & PILVITILA_JALJITYS) Kirjoita_Lokiin(kutsuja, "Tapahtuman siirto verkkojonoon ei onnistunut");
  Aseta_Merkkivalo(pilvivalo.load(), VALO_PUNAINEN);
  return tulos;
}

bool Yritetaanko_Uudestaan() {
  return MessageBox(paaikkuna, "Yritetäänkö uudestaan", "Verkko-ongelmia", MB_YESNO) == IDYES;
}

// The question is posted once for all that fail until it is answered. With
// `vain_jatkoksi` the message is queued only behind others (checked under
// the same lock); false when it was not queued.
bool Jata_Uusittavaksi(const char* kutsuja, int pituus, const char* teksti, bool vain_jatkoksi) {
  bool kysyttava = false;
  {
    std::lock_guard<std::mutex> lukko(uusinnan_lukko);
    if (vain_jatkoksi && uusintajono.empty()) return false;
    uusintajono.push_back({kutsuja, std::string(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)))});
    kysyttava = !kysymys_lahetetty;
    kysymys_lahetetty = true;
  }
  if (kysyttava && !(IsWindow(paaikkuna) && PostMessage(paaikkuna, WM_PILVI_UUDELLEEN, 0, 0))) {
    // Without a main window the messages wait for the next failure's question.
    std::lock_guard<std::mutex> lukko(uusinnan_lukko);
    kysymys_lahetetty = false;
  }
  return true;
}

}  // namespace

int Siirra_Pilvijonoon(const char* kutsuja, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  // Behind messages still waiting for their retry, so the cloud gets them in order.
  if (Jata_Uusittavaksi(kutsuja, pituus, teksti, true)) return 0;
  for (;;) {
    const int tulos = Yrita(kutsuja, pituus, teksti);
    if (tulos == OTETTU) return tulos;
    // A modal question would stall a reader thread.
    if (!OnUiThread()) {
      Jata_Uusittavaksi(kutsuja, pituus, teksti, false);
      return tulos;
    }
    if (!Yritetaanko_Uudestaan()) return tulos;
  }
}

LRESULT MsgPilviUudelleen(HWND, UINT, WPARAM, LPARAM) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lukko(uusinnan_lukko);
      if (uusintajono.empty()) {
        kysymys_lahetetty = false;
        return 0;
      }
    }
    if (!Yritetaanko_Uudestaan()) {
      Tyhjenna_Pilven_Uusintajono();
      return 0;
    }
    // In order; the first that fails again ends the round and asks again.
    for (;;) {
      Uusittava seuraava;
      {
        std::lock_guard<std::mutex> lukko(uusinnan_lukko);
        if (uusintajono.empty()) break;
        seuraava = uusintajono.front();
      }
      if (Yrita(seuraava.kutsuja, static_cast<int>(seuraava.teksti.size()), seuraava.teksti.c_str()) != OTETTU) break;
      std::lock_guard<std::mutex> lukko(uusinnan_lukko);
      // Only this thread takes from the queue; the others add at its end.
      if (!uusintajono.empty()) uusintajono.pop_front();
    }
  }
}

int Pilven_Uusintajono() {
  std::lock_guard<std::mutex> lukko(uusinnan_lukko);
  return static_cast<int>(uusintajono.size());
}

void Tyhjenna_Pilven_Uusintajono() {
  std::lock_guard<std::mutex> lukko(uusinnan_lukko);
  uusintajono.clear();
  kysymys_lahetetty = false;
}
