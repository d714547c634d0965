#include "timing/aikarivitiedosto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frame/kehys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "timing/aikalista.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int RIVIN_KENTTIA = 10;
constexpr int LYHIN_RIVI = 10;        // lines of this length or shorter carry no row
constexpr int PISIN_RIVI = 255;       // a longer line was not written by us
constexpr int KOODIN_LEVEYS = 10;     // the code as the 10-byte tag field
constexpr int PISIN_LUETTU_KOODI = 19;
constexpr int VIIMEINEN_RIVIN_LAJI = 6;

bool Tiedoston_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]) {
  if (kisatiedosto == nullptr) return false;
  Vaihda_Polun_Nimi_Paate(kisatiedosto, polku, nullptr, ".klo");
  return polku[0] != '\0';
}

void Lisaa_Rivi(std::string& sisalto, const Ruutuaika& rivi) {
  char kentta[64];
  // A row without a channel (a bib typed ahead) has a blank: a NUL would end the line.
  sisalto += static_cast<unsigned char>(rivi.kanava) < 33 ? ' ' : rivi.kanava;
  sisalto += ' ';
  if (rivi.liput & RIVI_AIKA) {
    Aika_Tekstiksi(kentta, rivi.aika, '@');
    sisalto += kentta;
  }
  sisalto += ';';
  const Kilpailija* k = rivi.kilpailija >= 0 ? Kilpailija_Paikassa(rivi.kilpailija) : nullptr;
  if (k != nullptr && !Sarja_Kelpaa(k->ClassID)) k = nullptr;
  if (k != nullptr) sisalto += std::to_string(k->Bib);
  sisalto += ';';
  std::snprintf(kentta, sizeof kentta, "%d;%d;", rivi.laji, (rivi.liput & RIVI_KAYTETTY) ? 1 : 0);
  sisalto += kentta;
  if (k != nullptr) {
    Sarjakoodin_Teksti(kentta, sarjat[k->ClassID].Class);
    sisalto += kentta;
  }
  sisalto += ';';
  Pura_Pakattu_Tunnus(kentta, reinterpret_cast<const unsigned char*>(rivi.koodi), KOODIN_LEVEYS);
  sisalto += kentta;
  sisalto += ";\n";
}

// The next line without its line break into the buffer; false at the end of
// the file. A line too long for the buffer is read to its end and given empty.
bool Lue_Rivi(std::FILE* tiedosto, char (&rivi)[PISIN_RIVI + 2]) {
  if (std::fgets(rivi, sizeof rivi, tiedosto) == nullptr) return false;
  std::size_t pituus = std::strlen(rivi);
  if (pituus > 0 && rivi[pituus - 1] != '\n' && !std::feof(tiedosto)) {
    int merkki;
    while ((merkki = std::fgetc(tiedosto)) != EOF && merkki != '\n') {
    }
    rivi[0] = '\0';
    return true;
  }
  while (pituus > 0 && (rivi[pituus - 1] == '\n' || rivi[pituus - 1] == '\r')) rivi[--pituus] = '\0';
  return true;
}

int Luku_Kentasta(const char* kentta) { return kentta != nullptr ? std::atoi(kentta) : 0; }

// The row of a line: a line with a time is inserted in time order, a line
// without one reserved at its position. A row read never takes the place of
// a row in use: it would lose that row's time.
Ruutuaika* Rivi_Luetulle(bool on_aika, std::int32_t aika, int paikka) {
  if (on_aika) return Lisaa_Aikarivi(aika);
  Ruutuaika* rivi = Varaa_Aikarivi(paikka);
  if (rivi != nullptr && (rivi->liput & RIVI_KAYTOSSA)) rivi = Lisaa_Odottava_Rivi(paikka);
  return rivi;
}

}  // namespace

int Talleta_Aikarivit(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!Tiedoston_Polku(kisatiedosto, polku)) return -1;
  std::string sisalto;
  int maara = 0;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
    if (!(r->liput & RIVI_KAYTOSSA)) continue;
    Lisaa_Rivi(sisalto, *r);
    ++maara;
  }
  // An empty list leaves no file.
  if (maara == 0) {
    DeleteFile(polku);
    return -1;
  }
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return -1;
  tiedosto.Kirjoita(sisalto.data(), sisalto.size());
  return tiedosto.Valmis() ? maara : -1;
}

int Lue_Aikarivit(const char* kisatiedosto) {
  char polku[MAX_PATH + 1];
  if (!Tiedoston_Polku(kisatiedosto, polku)) return 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> tiedosto(std::fopen(polku, "r"), &std::fclose);
  if (!tiedosto) return 0;

  int tulos = 0;
  int luettu = 0;
  char rivi[PISIN_RIVI + 2];
  while (Lue_Rivi(tiedosto.get(), rivi)) {
    const int pituus = static_cast<int>(std::strlen(rivi));
    if (pituus <= LYHIN_RIVI) continue;
    char* kentat[RIVIN_KENTTIA];
    Pilko_Kentiksi(rivi, nullptr, ';', pituus, kentat, RIVIN_KENTTIA);
    const char* aikakentta = kentat[0];
    if (aikakentta == nullptr) continue;

    // The time's digit groups begin at the third character, after the channel and a blank.
    char* ryhmat[4];
    int ryhmia = 0;
    const int aikakentan_pituus = static_cast<int>(std::strlen(aikakentta));
    if (aikakentan_pituus > 2) ryhmia = Jaa_Numerokenttiin(kentat[0] + 2, ryhmat, aikakentan_pituus - 2, 4);
    const std::int32_t aika = ryhmia > 0 ? Aikakentat_Millisekunneiksi(ryhmat, ryhmia) : 0;

    Ruutuaika* r = Rivi_Luetulle(ryhmia > 0, aika, luettu);
    if (r == nullptr) {
      tulos = -1;
      break;
    }
    ++luettu;
    r->aika = aika;
    r->liput = static_cast<std::uint8_t>((r->liput & ~RIVIN_VAIHTUVAT_LIPUT) | RIVI_KAYTOSSA | RIVI_LAITTEELTA |
                                         (ryhmia > 0 ? RIVI_AIKA : 0) | ((Luku_Kentasta(kentat[3]) & 1) ? RIVI_KAYTETTY : 0));
    r->kilpailija = -1;
    r->kanava = aikakentta[0] == ' ' ? '\0' : aikakentta[0];
    const int laji = Luku_Kentasta(kentat[2]);
    r->laji = static_cast<std::uint8_t>(laji >= 0 && laji <= VIIMEINEN_RIVIN_LAJI ? laji : 0);
    const int numero = Luku_Kentasta(kentat[1]);
    if (kentat[4] != nullptr && numero >= 1) {
      const int sarja = Etsi_Sarja_Koodilla(kentat[4]);
      if (sarja > 0) r->kilpailija = static_cast<std::int16_t>(Etsi_Kilpailija_Sarjasta_Numerolla(sarja, numero, 0));
    }
    std::memset(r->koodi, 0, sizeof r->koodi);
    if (kentat[5] != nullptr) {
      const int koodin_pituus = std::min(static_cast<int>(std::strlen(kentat[5])), PISIN_LUETTU_KOODI);
      Pakkaa_Tunnistin(reinterpret_cast<unsigned char*>(r->koodi), kentat[5], koodin_pituus);
    }
  }
  if (IsWindow(paaikkuna)) SetScrollRange(paaikkuna, SB_VERT, 0, std::max(Aikarivien_Maara(), nakyvat_aikarivit), TRUE);
  return tulos;
}
