#include "sports/ampumaradat.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include "frame/lajiasetukset.h"
#include "frame/tilarivi.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "splits/sakot.h"
#include "timing/kisakello.h"

Ampumarata ampumaradat[AMPUMARATOJA];
int radoilla_ampujia = 0;
std::uint32_t ratasanomalaskuri = 0;

std::atomic<bool> ratasanomien_kaappaus{false};

namespace {

std::mutex ratasanomien_lukko;
// The newest 1000; the oldest drops off the front at no cost to the message.
std::deque<std::string> kaapatut_ratasanomat;

constexpr int TILARIVIN_VIESTIOSA = 4;
constexpr COLORREF PUNAINEN = RGB(255, 0, 0);

void Nayta_Punaisena(const char* muoto, int luku) {
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, muoto, luku);
  Aseta_Tilarivin_Teksti_Varilla(teksti, TILARIVIN_VIESTIOSA, 0, PUNAINEN);
}

void Laske_Ampujat() {
  int n = 0;
  for (const Ampumarata& r : ampumaradat) n += r.numero != 0;
  radoilla_ampujia = n;
}

// Bit k for each '1' (hit) of the five characters.
std::uint8_t Osumat(const char* merkit) {
  std::uint8_t osumat = 0;
  for (int k = 0; k < 5; ++k)
    if (merkit[k] == '1') osumat = static_cast<std::uint8_t>(osumat | 1u << k);
  return osumat;
}

// The characters a message of the kind needs, lane number included.
int Lajin_Pituus(char laji) {
  switch (laji) {
    case '2': return 6;
    case '4': case '9': return 8;
    case '5': return 14;
    default: return 3;
  }
}

std::uint32_t Kisakello() { return static_cast<std::uint32_t>(Lue_Kisakello('@')); }

void Kirjaa_Sarjan_Sakot(int rata, const Ampumarata& r, int ohi) {
  if (r.numero < 1) {
    Nayta_Punaisena("Radalla %d ei ole ampujan numeroa", rata);
    return;
  }
  const int tulos = Kirjaa_Sakot_Numerolla(r.numero, ohi);
  const char* virhe = tulos == -4   ? "Nron %d sarja rajattu pois"
                      : tulos == -3 ? "Nron %d kaikki sakot jo saatu"
                      : tulos == -2 ? "Nroa %d ei ole kisassa"
                      : tulos == -1 ? "Nron %d sarjassa ei sakkokohtia"
                                    : nullptr;
  if (virhe) Nayta_Punaisena(virhe, r.numero);
}

void Tyhjenna(Ampumarata& r) {
  r.saapumisaika = r.sarja_aika = r.nayta_asti = 0;
  r.numero = 0;
  r.laukaukset = r.osumat = r.osumasanomat = r.ohisanomat = 0;
  r.kilpailija = -1;
}

void Vapauta(Ampumarata& r) {
  r.nayta_asti = 0;
  r.numero = 0;
  r.laukaukset = r.osumat = r.osumasanomat = r.ohisanomat = 0;
}

}  // namespace

void Tyhjenna_Ampumaradat() {
  for (Ampumarata& r : ampumaradat) {
    Tyhjenna(r);
    r.ikkuna = reinterpret_cast<HWND>(~std::uintptr_t{0});
    r.ammuntapaikka = 0;
    r.valittu = 0;
  }
  radoilla_ampujia = 0;
}

namespace {
// The number in n digits; -1 when any of them is no digit (a garbled line).
int Numerot(const char* p, int n) {
  int arvo = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    arvo = 10 * arvo + (p[i] - '0');
  }
  return arvo;
}
}  // namespace

int Kasittele_Ratasanoma(const char* sanoma, int tapa) {
  if (sanoma == nullptr) return -2;
  if (ratasanomien_kaappaus) {
    std::lock_guard<std::mutex> lukko(ratasanomien_lukko);
    if (kaapatut_ratasanomat.size() >= 1000) kaapatut_ratasanomat.pop_front();
    kaapatut_ratasanomat.emplace_back(sanoma);
  }
  // A device line or the body of a kes message from another PC.
  const int pituus = static_cast<int>(std::strcspn(sanoma, "\r\n<"));
  if (pituus < 3) return -2;
  const char laji = sanoma[0];
  const int rata = Numerot(sanoma + 1, 2);
  if (rata < 1 || rata > AMPUMARATOJA) {
    Nayta_Punaisena("Ratanumerona %d ei kelpaa", rata);
    return -4;
  }
  if (pituus < Lajin_Pituus(laji)) return -2;
  Ampumarata& r = ampumaradat[rata - 1];
  int tulos = rata - 1;
  switch (laji) {
    case '1':
      Tyhjenna(r);
      break;
    case '2': {
      const int numero = Numerot(sanoma + 3, 3);
      if (numero < 0) return -2;
      r.saapumisaika = Kisakello();
      r.numero = numero;
      r.sarja_aika = 0;
      r.laukaukset = 0;
      // Kept as it was: the wait itself, not added to the clock.
      r.nayta_asti = static_cast<std::uint32_t>(ammuntaasetukset.Viive);
      const int paikka = Seuraava_Ammuntapaikka_Numerolla(r.numero);
      r.kilpailija = static_cast<std::int16_t>(paikka & 0xFFFF);
      r.ammuntapaikka = static_cast<std::uint16_t>(paikka >> 16 & 0xFFFF);
      Laske_Ampujat();
      tulos = AMPUMARATOJA;
      break;
    }
    case '3':
      ++r.laukaukset;
      break;
    case '4':
      r.osumat = Osumat(sanoma + 3);
      ++r.osumasanomat;
      break;
    case '9':
      r.osumat = Osumat(sanoma + 3);
      ++r.ohisanomat;
      break;
    case '5': {
      r.sarja_aika = Kisakello();
      int ohi = 0;
      for (int i = 9; i <= 13; ++i) ohi += sanoma[i] == '0';
      if (tapa) Kirjaa_Sarjan_Sakot(rata, r, ohi);
      r.nayta_asti = r.sarja_aika + static_cast<std::uint32_t>(ammuntaasetukset.Viive);
      r.numero = 0;
      Laske_Ampujat();
      tulos = AMPUMARATOJA;
      break;
    }
    case '6':
    case '7':
      Vapauta(r);
      Laske_Ampujat();
      tulos = AMPUMARATOJA;
      break;
    case '8':
      return -1;
    default:
      return tulos;
  }
  ++ratasanomalaskuri;
  return tulos;
}

int Ampujat_Radoilla(int n, std::uint16_t* lista) {
  if (lista == nullptr || n < 1) return 0;
  const std::uint32_t kello = Kisakello();
  int maara = 0;
  for (Ampumarata& r : ampumaradat) {
    if (maara >= n - 1) break;
    if (r.sarja_aika > 0 && r.nayta_asti < kello) r.kilpailija = -1;
    if (r.valittu && r.kilpailija >= 0) lista[maara++] = static_cast<std::uint16_t>(r.kilpailija);
  }
  lista[maara] = 0xFFFF;
  return maara;
}

int Tyhjenna_Rata_Ikkunasta(int rata) {
  if (rata < 1 || rata > AMPUMARATOJA) return -4;
  Ampumarata& r = ampumaradat[rata - 1];
  r.laukaukset = r.osumasanomat = r.ohisanomat = r.osumat = 0;
  r.numero = 0;
  Laske_Ampujat();
  if (yhteys_auki) {
    char sanoma[32];
    const int n = std::snprintf(sanoma, sizeof sanoma, "<kes>6%02d</kes>", rata);
    Kirjoita_Verkkoon(0, n, sanoma);
  }
  return 0;
}

std::vector<std::string> Kaapatut_Ratasanomat() {
  std::lock_guard<std::mutex> lukko(ratasanomien_lukko);
  return {kaapatut_ratasanomat.begin(), kaapatut_ratasanomat.end()};
}

void Tyhjenna_Kaapatut_Ratasanomat() {
  std::lock_guard<std::mutex> lukko(ratasanomien_lukko);
  kaapatut_ratasanomat.clear();
}
