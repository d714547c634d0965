#include "racedata/viestituonti.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/tuontirivi.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"

namespace {

constexpr int RIVI_ENINTAAN = 509;      // a physical line
constexpr int LISARIVI_ENINTAAN = 255;  // a further line of the same team
constexpr int PUSKURI = 520;            // the team's whole line
constexpr int KENTTIA_ENINTAAN = 40;
constexpr int KENTTIA_LIIKAA = 21;      // 8 legs or more
constexpr int OSUUSKENTTIEN_ALKU = 6;   // 0-based: the first leg's name
constexpr int TAYSI_VUOROKAUSI = 86400000;

// One physical line, at most `enintaan` characters; the rest of a longer
// line is read past, so that it does not come back as a line of its own.
// false at the end of the file.
bool Lue_Fyysinen_Rivi(std::FILE* tiedosto, char* puskuri, int enintaan, bool* katkaistu) {
  int n = 0;
  bool luettu = false;
  for (int c = std::getc(tiedosto); c != EOF; c = std::getc(tiedosto)) {
    luettu = true;
    if (c == '\n') break;
    if (n < enintaan) puskuri[n++] = static_cast<char>(c);
    else if (c != '\r') *katkaistu = true;
  }
  puskuri[n] = '\0';
  return luettu;
}

// Leading and trailing blanks and control characters off; the length left.
int Riisu(char* rivi) {
  const int pituus = Tasaa_Kentta_Vasemmalle(rivi, static_cast<int>(std::strlen(rivi)));
  rivi[pituus] = '\0';
  return pituus;
}

void Raportoi(HWND lista, const char* teksti) {
  if (lista != nullptr && IsWindow(lista)) SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
}

const char* Kentta(char* const* kentat, int maara, int i) {
  return i >= 0 && i < maara && i < KENTTIA_ENINTAAN ? kentat[i] : nullptr;
}

// A relay class of the code with `osuuksia` legs from record 0, which is put
// back as it was: a later new class must not inherit the leg count.
int Perusta_Viestisarja(const Tuonnin_Sarjapalvelut& p, const char* koodi, int osuuksia) {
  if (p.perusta_joukkuesarja == nullptr) return -1;
  const std::uint8_t mallin_osuudet = sarjat[0].Legs;
  sarjat[0].Legs = static_cast<std::uint8_t>(osuuksia);
  const int sarja = p.perusta_joukkuesarja(0, koodi, static_cast<std::int8_t>(ALALAJI_VIESTI));
  sarjat[0].Legs = mallin_osuudet;
  return sarja;
}

enum class Jatko { Seuraava, Lopeta, Virhe };

// The moment a time from the team's start means (both are at least 0).
std::uint32_t Kellonajaksi(std::int32_t alku, std::int32_t aika) {
  return static_cast<std::uint32_t>(Rajaa_Aikaan(static_cast<long long>(alku) + aika));
}

// Names and times of the legs. Times count from the team's start; a leg's
// result is its time less the leg before it. A leg after a missing or a later
// time, or with a negative one, gets neither a finish nor a result and is
// reported; a time of 0 is none. The team's result is the last leg's time alone.
void Aseta_Osuudet(int joukkue, const std::uint16_t* osuudet, int osuuksia, char* const* kentat, int maara,
                   int rivinumero, HWND raportti) {
  Kilpailija& t = *kilpailijat[joukkue];
  const std::int32_t alku =
      static_cast<std::int32_t>(t.Starttime) >= 0 && t.Starttime < static_cast<std::uint32_t>(TAYSI_VUOROKAUSI)
          ? static_cast<std::int32_t>(t.Starttime)
          : 0;
  std::int32_t edellinen = 0;  // the previous leg's time; -1 unknown
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    Kilpailija* k = Kilpailija_Paikassa(osuudet[osuus]);
    if (k == nullptr) {
      edellinen = -1;
      continue;
    }
    const int kentta = OSUUSKENTTIEN_ALKU + 2 * (osuus - 1);
    if (const char* nimi = Kentta(kentat, maara, kentta)) Kopioi_Teksti_Kenttaan(k->Name, nimi, sizeof k->Name);
    k->Legno = static_cast<std::uint8_t>(osuus);
    const char* aikateksti = Kentta(kentat, maara, kentta + 1);
    if (aikateksti == nullptr) {
      edellinen = -1;
      continue;
    }
    const std::int32_t aika = Lue_Aika_Tekstista(aikateksti, '?');
    const bool tulos = aika > 0 && edellinen >= 0 && aika >= edellinen;
    // A time of 0 (or a text without digits) is no time, as an empty field.
    if (!tulos && aika != 0) {
      char teksti[96];
      std::snprintf(teksti, sizeof teksti, "Rivi %d: osuudelle %d ei tulosta (%.20s)", rivinumero, osuus, aikateksti);
      Raportoi(raportti, teksti);
    }
    if (aika <= 0) {
      edellinen = -1;
      continue;
    }
    const std::uint32_t maali = Kellonajaksi(alku, aika);
    // The results pass counts a leg's result from its finish and start: a
    // finish without the start that belongs to it would give a wrong one.
    if (tulos) {
      k->Finishtime = maali;
      if (osuus > 1) k->Starttime = Kellonajaksi(alku, edellinen);
      k->Totaltime = aika - edellinen;
    }
    if (osuus == osuuksia) {
      t.Finishtime = maali;
      t.Totaltime = aika;
    }
    edellinen = aika;
  }
}

// One team line split into its fields.
Jatko Tuo_Joukkue(HWND ikkuna, const Tuonnin_Sarjapalvelut& p, char* const* kentat, int maara, const char* rivi,
                  int rivinumero, HWND raportti) {
  char koodi[9];
  std::snprintf(koodi, sizeof koodi, "%.8s", kentat[0] != nullptr ? kentat[0] : "");
  int sarja = p.etsi_sarja != nullptr ? p.etsi_sarja(0, koodi) : -2;
  if (sarja < 0 || sarja >= MaximiSarjat) {
    char teksti[PUSKURI + 48];
    std::snprintf(teksti, sizeof teksti, "Rivi %d: sarjan tunnus ei kelpaa: %s", rivinumero, rivi);
    Raportoi(raportti, teksti);
    return Jatko::Seuraava;
  }
  if (sarja == 0) {
    sarja = Perusta_Viestisarja(p, koodi, maara > 5 ? (maara - 5) / 2 : 0);
    if (sarja < 1) {
      Kirjoita_Lokiin("Hylätty", rivi);
      if (MessageBox(ikkuna, rivi, "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?", MB_YESNO) ==
          IDYES) {
        Kirjoita_Lokiin("Katkaistu", rivi);
        return Jatko::Lopeta;
      }
      return Jatko::Seuraava;
    }
    // The other PCs need the relay before its leg classes and teams.
    if (tietueiden_jako) Laheta_Sarja_Lisays(sarja);
    if (p.perusta_osuussarjat == nullptr ||
        p.perusta_osuussarjat(ikkuna, static_cast<std::int16_t>(sarja), nullptr, 0) < 0) {
      SetDlgItemText(ikkuna, 508, "Osuusarjoja ei saatu tehtyä");
      return Jatko::Lopeta;
    }
  }
  Sarja& s = sarjat[sarja];
  // A team record in an individual or leg class would be a stray competitor
  // that no leg list can take.
  if (Sarjan_Tyyppi(s) != SARJATYYPPI_VIESTIJOUKKUE) {
    char teksti[PUSKURI + 48];
    std::snprintf(teksti, sizeof teksti, "Rivi %d: sarjaan ei tule joukkueita: %s", rivinumero, rivi);
    Raportoi(raportti, teksti);
    return Jatko::Seuraava;
  }
  if (kentat[5] != nullptr) s.Fee = Lue_Desimaaliluku(kentat[5]);

  char nimi[40];
  if (kentat[3] != nullptr) std::snprintf(nimi, sizeof nimi, "%.32s %.4s", kentat[2] != nullptr ? kentat[2] : "", kentat[3]);
  else std::snprintf(nimi, sizeof nimi, "%.32s", kentat[2] != nullptr ? kentat[2] : "");
  char seura[37];
  std::snprintf(seura, sizeof seura, "%.36s", kentat[2] != nullptr ? kentat[2] : "");

  // A number beyond the bib field would wrap to a negative bib.
  long numero = kentat[1] != nullptr ? std::strtol(kentat[1], nullptr, 10) : 0;
  if (numero > INT16_MAX) numero = 0;
  int tunnus = 0;
  if (numero < 1 && p.seuraava_joukkuetunnus != nullptr) {
    tunnus = p.seuraava_joukkuetunnus(0, Kilpailijoita_Varattu());
    numero = tunnus;
  }
  const int joukkue =
      p.lisaa_joukkue != nullptr ? p.lisaa_joukkue(sarja, static_cast<int>(numero), seura, nimi, tunnus, 0) : -1;
  if (joukkue < 0 || Kilpailija_Paikassa(joukkue) == nullptr) {
    MessageBox(ikkuna, "Ei enää tilaa", "Info", MB_OK);
    return Jatko::Lopeta;
  }
  if (kentat[4] != nullptr) {
    Kilpailija& t = *kilpailijat[joukkue];
    Kopioi_Teksti_Kenttaan(t.Nation, kentat[4], sizeof t.Nation);
  }

  std::uint16_t osuudet[256];
  const int osuuksia = s.Legs;
  if (Kokoa_Viestijoukkue(joukkue, osuudet, osuuksia, paaikkuna) < 1) return Jatko::Virhe;
  Aseta_Osuudet(joukkue, osuudet, osuuksia, kentat, maara, rivinumero, raportti);

  Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
  if (tietueiden_jako) {
    Laheta_Kilpailija_Lisays(joukkue);
    for (int osuus = 1; osuus <= osuuksia; ++osuus) {
      if (Kilpailija_Paikassa(osuudet[osuus]) != nullptr) Laheta_Kilpailija_Lisays(osuudet[osuus]);
    }
  }
  return Jatko::Seuraava;
}

}  // namespace

int Tuo_Viestijoukkueet_Tiedostosta(HWND ikkuna, const char* polku, HWND raporttilista, int) {
  std::FILE* tiedosto = polku != nullptr ? std::fopen(polku, "r") : nullptr;
  if (tiedosto == nullptr) {
    MessageBox(ikkuna, "Tiedosto puuttuu/ei löydy", polku != nullptr ? polku : "", MB_OK);
    return -1;
  }
  static const Tuonnin_Sarjapalvelut tyhja{};
  const Tuonnin_Sarjapalvelut* rekisteri = Anna_Tuonnin_Sarjapalvelut();
  const Tuonnin_Sarjapalvelut& p = rekisteri != nullptr ? *rekisteri : tyhja;
  const Tuontimaarittely& m = tuontimaarittely;
  const char erotin = static_cast<char>(m.erotin);

  char rivi[PUSKURI];
  char lisarivi[LISARIVI_ENINTAAN + 1];
  char kopio[PUSKURI];
  int luettu = 0;
  bool virhe = false;
  bool katkaistu = false;
  if (m.otsikkorivi && Lue_Fyysinen_Rivi(tiedosto, rivi, RIVI_ENINTAAN, &katkaistu)) ++luettu;
  for (;;) {
    katkaistu = false;
    if (!Lue_Fyysinen_Rivi(tiedosto, rivi, RIVI_ENINTAAN, &katkaistu)) break;
    const int rivinumero = ++luettu;
    int pituus = Riisu(rivi);
    if (pituus < 2) continue;
    for (int i = 1; i < m.rivit; ++i) {
      if (!Lue_Fyysinen_Rivi(tiedosto, lisarivi, LISARIVI_ENINTAAN, &katkaistu)) break;
      const int lisa = Riisu(lisarivi);
      if (lisa < 2) continue;
      // The delimiter and as much as fits before the buffer's end.
      const int tilaa = PUSKURI - 1 - pituus - 1;
      if (tilaa < lisa) katkaistu = true;
      if (tilaa < 1) continue;
      rivi[pituus++] = erotin;
      const int n = lisa < tilaa ? lisa : tilaa;
      std::memcpy(rivi + pituus, lisarivi, static_cast<std::size_t>(n));
      pituus += n;
      rivi[pituus] = '\0';
    }
    if (katkaistu) {
      char teksti[PUSKURI + 32];
      std::snprintf(teksti, sizeof teksti, "Rivi %d katkaistu: %s", rivinumero, rivi);
      Raportoi(raporttilista, teksti);
    }
    if (m.valit > 1) pituus = Korvaa_Valit_Erottimella(rivi, m.valit, erotin, " \t");
    std::memcpy(kopio, rivi, static_cast<std::size_t>(pituus) + 1);

    char* kentat[KENTTIA_ENINTAAN];
    const int maara = Pilko_Kentiksi(rivi, "    a", erotin, pituus, kentat, KENTTIA_ENINTAAN);
    if (maara >= KENTTIA_LIIKAA) {
      virhe = true;
      break;
    }
    const Jatko jatko = Tuo_Joukkue(ikkuna, p, kentat, maara, kopio, rivinumero, raporttilista);
    if (jatko == Jatko::Virhe) virhe = true;
    if (jatko != Jatko::Seuraava) break;
  }
  std::fclose(tiedosto);
  if (p.tarkista_sarjataulukko != nullptr) p.tarkista_sarjataulukko();
  return virhe ? -1 : luettu;
}
