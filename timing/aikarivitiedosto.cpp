#include "timing/aikarivitiedosto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int RIVIN_KENTTIA = 10;
constexpr int LYHIN_RIVI = 10;        // lines of this length or shorter carry no row
constexpr int PISIN_RIVI = 255;       // a longer line was not written by us
constexpr int KOODIN_LEVEYS = 10;     // the code as the 10-byte tag field
constexpr int PISIN_LUETTU_KOODI = 19;
constexpr int VIIMEINEN_RIVIN_LAJI = 6;
constexpr std::int64_t VUOROKAUSI = 86400000;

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
  // The bib stays in the line even when its competitor has lost its class:
  // the row still waits for that bib.
  const bool sarjassa = k != nullptr && k->ClassID >= 1 && Sarja_Kelpaa(k->ClassID);
  if (k != nullptr) sisalto += std::to_string(k->Bib);
  sisalto += ';';
  std::snprintf(kentta, sizeof kentta, "%d;%d;", rivi.laji, (rivi.liput & RIVI_KAYTETTY) ? 1 : 0);
  sisalto += kentta;
  if (sarjassa) {
    Sarjakoodin_Teksti(kentta, sarjat[k->ClassID].Class);
    sisalto += kentta;
  }
  sisalto += ';';
  Pura_Pakattu_Tunnus(kentta, reinterpret_cast<const unsigned char*>(rivi.koodi), KOODIN_LEVEYS);
  sisalto += kentta;
  sisalto += ';';
  // A relay leg shares its class and bib with its team: the leg number comes
  // last, where readers that do not know it pass it over.
  if (sarjassa && k->Legno > 0) sisalto += std::to_string(k->Legno) + ';';
  sisalto += '\n';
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

// Digits up to the next ';' (none allowed when tyhja_kelpaa), stepping past it.
bool Numerokentta(const char*& p, bool tyhja_kelpaa) {
  const char* alku = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p != ';' || (p == alku && !tyhja_kelpaa)) return false;
  ++p;
  return true;
}

// A line no longer than a row without time, bib, class or code ("X ;;0;0;;;")
// is a row only when every field of the format is there.
bool Lyhyt_Rivi_Kelpaa(const char* rivi) {
  if (rivi[0] == '\0' || rivi[1] != ' ') return false;
  const char* p = std::strchr(rivi, ';');
  if (p == nullptr) return false;
  ++p;
  if (!Numerokentta(p, true) || !Numerokentta(p, false) || !Numerokentta(p, false)) return false;
  p = std::strchr(p, ';');
  return p != nullptr && std::strchr(p + 1, ';') != nullptr;
}

// The latest time a row can hold: the day, and in a race whose classes last
// over a day one more day for each day since the earliest race date.
std::int64_t Rivin_Aikaraja() {
  int paivia = 0;
  for (int i = 1; i <= Sarjojen_Maara(); ++i) {
    if (Sarja_Kaytossa(i) && (sarjat[i].LiputC & SARJA_C_YLI_VUOROKAUDEN))
      paivia = std::max(paivia, Paivia_Kisapaivasta(sarjat[i]));
  }
  return (paivia + 1) * VUOROKAUSI;
}

// The competitor of a line: by class code, bib and leg (0 for a line without one).
int Rivin_Kilpailija(const char* koodi, int numero, int osuus) {
  if (koodi == nullptr || numero < 1) return -1;
  const int sarja = Etsi_Sarja_Koodilla(koodi);
  if (sarja < 1 || !Sarja_Kelpaa(sarja) || Sarja_Rajattu(sarjat[sarja])) return -1;
  return Etsi_Osuus_Sarjasta_Numerolla(sarja, numero, osuus);
}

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
  int rivinumero = 0;
  const std::int64_t aikaraja = Rivin_Aikaraja();
  char rivi[PISIN_RIVI + 2];
  while (Lue_Rivi(tiedosto.get(), rivi)) {
    ++rivinumero;
    const int pituus = static_cast<int>(std::strlen(rivi));
    if (pituus <= LYHIN_RIVI && !Lyhyt_Rivi_Kelpaa(rivi)) continue;
    char* kentat[RIVIN_KENTTIA];
    Pilko_Kentiksi(rivi, nullptr, ';', pituus, kentat, RIVIN_KENTTIA);
    const char* aikakentta = kentat[0];
    if (aikakentta == nullptr) continue;

    // The time's digit groups begin at the third character, after the channel and a blank.
    char* ryhmat[4];
    int ryhmia = 0;
    const int aikakentan_pituus = static_cast<int>(std::strlen(aikakentta));
    char aikateksti[PISIN_RIVI + 2];  // for the log: the groups are split in place
    std::snprintf(aikateksti, sizeof aikateksti, "%s", aikakentta + std::min(aikakentan_pituus, 2));
    if (aikakentan_pituus > 2) ryhmia = Jaa_Numerokenttiin(kentat[0] + 2, ryhmat, aikakentan_pituus - 2, 4);
    const std::int32_t aika = ryhmia > 0 ? Aikakentat_Millisekunneiksi(ryhmat, ryhmia) : 0;
    if (aika > aikaraja || aika < -aikaraja) {
      char teksti[MAX_PATH + PISIN_RIVI + 64];
      std::snprintf(teksti, sizeof teksti, "%s rivi %d: aika %s ei mahdu aikalistaan, rivi ohitettu", polku,
                    rivinumero, aikateksti);
      Kirjoita_Lokiin("Lue_Aikarivit", teksti);
      continue;
    }

    Ruutuaika* r = Rivi_Luetulle(ryhmia > 0, aika, luettu);
    if (r == nullptr) {
      tulos = -1;
      break;
    }
    ++luettu;
    r->aika = aika;
    r->liput = static_cast<std::uint8_t>((r->liput & ~RIVIN_VAIHTUVAT_LIPUT) | RIVI_KAYTOSSA | RIVI_LAITTEELTA |
                                         (ryhmia > 0 ? RIVI_AIKA : 0) | ((Luku_Kentasta(kentat[3]) & 1) ? RIVI_KAYTETTY : 0));
    r->kanava = aikakentta[0] == ' ' ? '\0' : aikakentta[0];
    const int laji = Luku_Kentasta(kentat[2]);
    r->laji = static_cast<std::uint8_t>(laji >= 0 && laji <= VIIMEINEN_RIVIN_LAJI ? laji : 0);
    r->kilpailija = static_cast<std::int16_t>(
        Rivin_Kilpailija(kentat[4], Luku_Kentasta(kentat[1]), Luku_Kentasta(kentat[6])));
    std::memset(r->koodi, 0, sizeof r->koodi);
    if (kentat[5] != nullptr) {
      const int koodin_pituus = std::min(static_cast<int>(std::strlen(kentat[5])), PISIN_LUETTU_KOODI);
      Pakkaa_Tunnistin(reinterpret_cast<unsigned char*>(r->koodi), kentat[5], koodin_pituus);
    }
  }
  if (IsWindow(paaikkuna)) SetScrollRange(paaikkuna, SB_VERT, 0, std::max(Aikarivien_Maara(), nakyvat_aikarivit), TRUE);
  return tulos;
}
