#include "devices/verkkotapahtumat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "racedata/aikaviestit.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "timing/ajan_kasittely.h"
#include "timing/ikkunarutiinit.h"

namespace {

// Places of a cloud time line.
constexpr int PILVI_KANAVA = 1;
constexpr int PILVI_NUMERO = 3;
constexpr int PILVI_NUMERON_LOPPU = 8;
constexpr int PILVI_AIKA = 9;
constexpr int PILVI_AJAN_LOPPU = 20;
constexpr int PILVI_SARJA = 21;
constexpr std::size_t SARJAKOODI_ENINTAAN = 8;

constexpr char TRACKBOX_OLETUSKANAVA = 'M';

// The text's own length: up to its first NUL, never past pituus.
int Oma_Pituus(const char* teksti, int pituus) {
  if (teksti == nullptr || pituus < 1) return 0;
  return static_cast<int>(strnlen(teksti, static_cast<std::size_t>(pituus)));
}

// Places alku..loppu-1 when the text holds them all: a field cut short
// would give another bib or time.
std::string Kokonainen_Kentta(const char* teksti, int pituus, int alku, int loppu) {
  if (pituus < loppu) return {};
  return std::string(teksti + alku, static_cast<std::size_t>(loppu - alku));
}

// The class code that may follow the time, up to a tag, ';' or a control
// character; a code the text ends before its end may be cut short: none.
std::string Pilven_Sarjakoodi(const char* teksti, int pituus) {
  std::string koodi;
  for (int i = PILVI_SARJA; i < pituus; ++i) {
    const unsigned char c = static_cast<unsigned char>(teksti[i]);
    if (c < 32 || c == '<' || c == ';') return koodi.size() <= SARJAKOODI_ENINTAAN ? koodi : std::string();
    koodi += static_cast<char>(c);
  }
  return {};
}

void Postita(UINT viesti, char kanava, int alaosa, std::int32_t aika) {
  const HWND ikkuna = paaikkuna;
  if (!IsWindow(ikkuna)) return;
  const WPARAM sana = (static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16) |
                      static_cast<WPARAM>(static_cast<std::uint16_t>(alaosa));
  PostMessage(ikkuna, viesti, sana, static_cast<LPARAM>(aika));
}

// The race-data part of a cloud line, on the user-interface thread.
int Kirjaa_Pilviaika(int portti, char kanava, int numero, std::int32_t aika, const std::string& sarjakoodi) {
  int karsina = -1;
  if (!sarjakoodi.empty() && numero > 0) {
    const int sarja = Etsi_Sarja_Koodilla(sarjakoodi.c_str());
    if (sarja > 0) karsina = Etsi_Kilpailija_Sarjasta_Numerolla(sarja, numero, 0);
  }
  if (On_Automaattikirjaus(portti)) {
    if (karsina < 0) {
      Postita(WM_AIKA_NUMEROLLE_PILVESTA, kanava, numero, aika);
      return 0;
    }
    const int laji = Kasittele_Aika(karsina, kanava, aika, EI_PORTTIA);
    if (laji > TLAJI_PERUTTU) Ilmoita_Tapahtumalaji(laji, karsina, EI_PORTTIA, nullptr, kanava, aika, 0);
    return laji;
  }
  if (karsina >= 0)
    Postita(WM_AIKA_KILPAILIJALLE, kanava, karsina, aika);
  else
    Postita(WM_AIKA_NUMEROLLA, kanava, numero, aika);
  return 0;
}

bool Trackboxin_Kentan_Loppu(char c) {
  return c == ';' || c == '\t' || c == '\r' || c == '\n' || c == '<';
}

}  // namespace

int Numero_Vastapuolelta(const char* teksti, int pituus, const char* kutsuja) {
  const std::string luku(teksti != nullptr ? teksti : "", static_cast<std::size_t>(Oma_Pituus(teksti, pituus)));
  const long arvo = std::strtol(luku.c_str(), nullptr, 10);
  if (arvo >= 0 && arvo <= std::numeric_limits<std::int16_t>::max()) return static_cast<int>(arvo);
  // The time is kept without a bib; the log tells the operator what was sent.
  Kirjoita_Lokiin(kutsuja, ("Kilpailijanumero ei kelpaa, aika ilman numeroa: " + luku).c_str());
  return 0;
}

int Kasittele_Trackbox_Sanoma(const char* teksti, int pituus) {
  const int n = Oma_Pituus(teksti, pituus);
  std::string koodi;
  std::int32_t aika = 0;
  char kanava = TRACKBOX_OLETUSKANAVA;
  for (int i = 0; i < n;) {
    const char c = teksti[i];
    if (c == '<') {
      while (i < n && teksti[i] != '>') ++i;
      if (i < n) ++i;
      continue;
    }
    if (c != 'E' && c != 'N' && c != 'T') {
      ++i;
      continue;
    }
    const int alku = ++i;
    while (i < n && !Trackboxin_Kentan_Loppu(teksti[i])) ++i;
    const std::string kentta(teksti + alku, static_cast<std::size_t>(i - alku));
    if (c == 'E')
      aika = Rajaa_Aikaan(static_cast<long long>(Lue_Aika_Tekstista(kentta.c_str(), '@')) + oletuslaite.Offset);
    else if (c == 'N')
      koodi = kentta;
    else if (!kentta.empty())
      kanava = kentta[0];
  }
  if (aika < 1) return 0;
  return Vastaanota_Tunniste_Aika(aika, koodi.c_str(), static_cast<std::uint8_t>(kanava), EI_PORTTIA);
}

int Kasittele_Pilvi_Sanoma(int portti, const char* teksti, int pituus) {
  const int n = Oma_Pituus(teksti, pituus);
  const bool laiteportti = portti >= 0 && portti < KELLOLAITTEITA;
  const char laji = n > 0 ? teksti[0] : '\0';
  if (laji != 'A' && laji != 'C' && laji != 'F') {
    if (laiteportti) Aseta_Laitteen_Merkkivalo(portti, VALO_PUNAINEN);
    return -1;
  }
  // A line of the PC network has no port: it is not timed.
  if (!laiteportti || n <= PILVI_KANAVA) return 0;
  Kellolaite& laite = kellolaitteet[portti];
  const char kanava = teksti[PILVI_KANAVA];
  int numero = 0;
  if (kanava != laite.Lahtoaikakanava) {
    const std::string bib = Kokonainen_Kentta(teksti, n, PILVI_NUMERO, PILVI_NUMERON_LOPPU);
    numero = Numero_Vastapuolelta(bib.c_str(), static_cast<int>(bib.size()), "Kasittele_Pilvi_Sanoma");
  }
  const std::int32_t laiteaika =
      Lue_Aika_Tekstista(Kokonainen_Kentta(teksti, n, PILVI_AIKA, PILVI_AJAN_LOPPU).c_str(), '@');
  if (laiteaika < 1) return 0;
  laite.ViimeksiSaatuAika = laiteaika;
  const std::int32_t aika = Rajaa_Aikaan(static_cast<long long>(laiteaika) + laite.Offset);
  Aseta_Laitteen_Merkkivalo(portti, VALO_VIHREA);
  const std::string sarjakoodi = Pilven_Sarjakoodi(teksti, n);
  // The cloud's polling thread may not touch the race data itself.
  return Luovuta_Kayttoliittymalle([=] { return Kirjaa_Pilviaika(portti, kanava, numero, aika, sarjakoodi); },
                                   portti, "Kasittele_Pilvi_Sanoma", kanava, aika, 0);
}
