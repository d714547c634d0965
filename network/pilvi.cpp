#include "network/pilvi.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "frame/kehys.h"
#include "frame/loki.h"
#include "frame/tilarivi.h"
#include "platform/prompt.h"
#include "platform/window.h"

// The cloud service is not built yet: its settings are never read, so the
// relay program gets no notices.
std::uint32_t pilvitila = 0;
std::atomic<bool> pilvivienti{false};
std::atomic<int> pilvivalo{-1};
HWND pilvi_ikkuna = nullptr;
std::atomic<int> pilvijonon_vastaus{200};

namespace {

constexpr int OTETTU = 200;

std::mutex jonon_lukko;
std::vector<std::string> jonotetut;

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

int Jonota_Vantralle(int /*laji*/, int pituus, const char* teksti) {
  if (pituus < 1 || teksti == nullptr) return -1;
  const int vastaus = pilvijonon_vastaus.load();
  if (vastaus != OTETTU) return vastaus;
  std::lock_guard<std::mutex> lukko(jonon_lukko);
  jonotetut.emplace_back(teksti, strnlen(teksti, static_cast<std::size_t>(pituus)));
  return OTETTU;
}

std::vector<std::string> Pilveen_Jonotetut() {
  std::lock_guard<std::mutex> lukko(jonon_lukko);
  return jonotetut;
}

void Tyhjenna_Pilveen_Jonotetut() {
  std::lock_guard<std::mutex> lukko(jonon_lukko);
  jonotetut.clear();
}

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
