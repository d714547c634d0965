#include "sports/ampumaradat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

#include "racedata/lajiasetukset.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/window.h"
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
  const char* virhe = tulos == -5   ? "Nron %d ohilaukausten määrä ei kelpaa"
                      : tulos == -4 ? "Nron %d sarja rajattu pois"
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

// One notice per lane waits in a window's queue at a time.
std::atomic<bool> ilmoitus_jonossa[AMPUMARATOJA];

// A lane message to the other PCs while an outgoing link is open.
void Laheta_Kes(const char* sanoma) {
  if (!yhteys_auki) return;
  char kes[40];
  const int n = std::snprintf(kes, sizeof kes, "<kes>%s</kes>", sanoma);
  if (n > 0 && n < static_cast<int>(sizeof kes)) Kirjoita_Verkkoon(0, n, kes);
}

// Characters 3-7 of a marks message: '1' for each bit set.
void Merkit(char* kohde, std::uint8_t osumat, char osuma, char muu) {
  for (int k = 0; k < 5; ++k) kohde[k] = (osumat >> k & 1u) ? osuma : muu;
}

}  // namespace

void Ilmoita_Radan_Ikkunalle(int rata) {
  if (rata < 1 || rata > AMPUMARATOJA) return;
  HWND ikkuna = ampumaradat[rata - 1].ikkuna;
  if (!IsWindow(ikkuna)) return;
  if (ilmoitus_jonossa[rata - 1].exchange(true)) return;
  if (!PostMessage(ikkuna, VIESTI_RATA_MUUTTUI, static_cast<WPARAM>(rata), 0)) ilmoitus_jonossa[rata - 1] = false;
}

void Kuittaa_Radan_Ilmoitus(int rata) {
  if (rata >= 1 && rata <= AMPUMARATOJA) ilmoitus_jonossa[rata - 1] = false;
}

void Tyhjenna_Ampumaradat() {
  for (Ampumarata& r : ampumaradat) {
    Tyhjenna(r);
    // An open lane window keeps its lane: it would otherwise be orphaned and a
    // second one could be opened beside it.
    if (!IsWindow(r.ikkuna)) r.ikkuna = reinterpret_cast<HWND>(~std::uintptr_t{0});
    r.ammuntapaikka = 0;
    r.valittu = 0;
  }
  radoilla_ampujia = 0;
  for (int rata = 1; rata <= AMPUMARATOJA; ++rata) Ilmoita_Radan_Ikkunalle(rata);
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
  Ilmoita_Radan_Ikkunalle(rata);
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
  ++ratasanomalaskuri;
  char sanoma[8];
  std::snprintf(sanoma, sizeof sanoma, "6%02d", rata);
  Laheta_Kes(sanoma);
  return 0;
}

int Merkitse_Laukaus_Ikkunasta(int rata, int nakyvat_laukaukset, std::uint8_t osumat, bool ohi) {
  if (rata < 1 || rata > AMPUMARATOJA) return -4;
  Ampumarata& r = ampumaradat[rata - 1];
  char sanoma[16];
  std::snprintf(sanoma, sizeof sanoma, "3%02d000000", rata);
  Laheta_Kes(sanoma);
  std::snprintf(sanoma, sizeof sanoma, "%c%02d00000", ohi ? '9' : '4', rata);
  Merkit(sanoma + 3, osumat, '1', '0');
  Laheta_Kes(sanoma);
  r.laukaukset = static_cast<std::uint8_t>(std::clamp(nakyvat_laukaukset + 1, 0, 255));
  r.osumat = static_cast<std::uint8_t>(osumat & 0x1F);
  if (ohi)
    ++r.ohisanomat;
  else
    ++r.osumasanomat;
  ++ratasanomalaskuri;
  return 0;
}

int Saapuminen_Ikkunasta(int rata, int numero) {
  if (rata < 1 || rata > AMPUMARATOJA) return -4;
  // The lane message carries three digits: a longer bib would reach the other PCs cut.
  if (numero < 1 || numero > 999) return -5;
  Ampumarata& r = ampumaradat[rata - 1];
  // As the range's own arrival: a series time left from the previous shooter
  // would end the new one's display at once.
  r.saapumisaika = Kisakello();
  r.sarja_aika = 0;
  r.nayta_asti = static_cast<std::uint32_t>(ammuntaasetukset.Viive);
  r.numero = numero;
  const int paikka = Seuraava_Ammuntapaikka_Numerolla(numero);
  r.kilpailija = static_cast<std::int16_t>(paikka & 0xFFFF);
  r.ammuntapaikka = static_cast<std::uint16_t>(paikka >> 16 & 0xFFFF);
  r.laukaukset = r.osumat = r.osumasanomat = r.ohisanomat = 0;
  Laske_Ampujat();
  ++ratasanomalaskuri;
  char sanoma[16];
  std::snprintf(sanoma, sizeof sanoma, "2%02d%03d", rata, numero);
  Laheta_Kes(sanoma);
  return paikka;
}

int Lahto_Ikkunasta(int rata, std::uint8_t osumat) {
  if (rata < 1 || rata > AMPUMARATOJA) return -4;
  Ampumarata& r = ampumaradat[rata - 1];
  char sanoma[24];
  std::snprintf(sanoma, sizeof sanoma, "5%02d00000011111", rata);
  Merkit(sanoma + 9, osumat, '1', '0');
  int ohi = 0;
  for (int k = 0; k < 5; ++k) ohi += (osumat >> k & 1u) ? 0 : 1;
  // By the lane's bib, not the competitor link a shooter who left keeps: a
  // second "Leave" would give the competitor the misses of a series never shot.
  if (r.kilpailija >= 0) Kirjaa_Sarjan_Sakot(rata, r, ohi);
  // As the range's own series end, so the shooter's display time runs out.
  r.sarja_aika = Kisakello();
  r.nayta_asti = r.sarja_aika + static_cast<std::uint32_t>(ammuntaasetukset.Viive);
  r.numero = 0;
  Laske_Ampujat();
  ++ratasanomalaskuri;
  Laheta_Kes(sanoma);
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
