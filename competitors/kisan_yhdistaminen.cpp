#include "competitors/kisan_yhdistaminen.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "classes/lisasarjatiedosto.h"
#include "classes/sarjataulukko.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/loki.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "splits/valiaikatiedosto.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr const char* VAARA_VERSIO = "Kisatiedosto on väärää versiota !?";
constexpr std::size_t KOODIN_PITUUS = 8;

struct Sulkija {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Tiedosto = std::unique_ptr<std::FILE, Sulkija>;

bool Lue(std::FILE* tiedosto, void* kohde, std::size_t maara) {
  return std::fread(kohde, 1, maara, tiedosto) == maara;
}

// A fixed-width text field as a NUL-terminated text.
template <std::size_t N>
struct Teksti {
  char t[N + 1];
  explicit Teksti(const char* kentta) {
    std::memcpy(t, kentta, N);
    t[N] = '\0';
  }
};
using Koodi = Teksti<KOODIN_PITUUS>;
using Nimi = Teksti<sizeof(Kilpailija::Name)>;

void Kirjaa(const char* alku, const Nimi& nimi) {
  char rivi[64];
  std::snprintf(rivi, sizeof rivi, "%s%s", alku, nimi.t);
  Kirjoita_Lokiin("Yhdistely", rivi);
}

// A class of the other race that is created here: its record as the file
// has it, in the new index after the classes already in class order.
void Ota_Sarja_Kayttoon(int uusi, const Sarja& luettu, int jarjestys) {
  Sarja& s = sarjat[uusi];
  // The code as it was stored on creation (trimmed, upper case), so that the
  // class is found by it.
  char koodi[sizeof s.Class];
  std::memcpy(koodi, s.Class, sizeof koodi);
  std::memcpy(&s, &luettu, sizeof s);
  std::memcpy(s.Class, koodi, sizeof s.Class);
  s.Cluniqid = static_cast<std::uint16_t>(uusi);
  s.Seqno = static_cast<std::int16_t>(jarjestys);
  // Counted again as its competitors are merged: some may stay out.
  s.Athletes = 0;
  Valmistele_Luettu_Sarja(s);
}

// This race's own competitors of the name, not those merged just now: two
// namesakes of the other race are not one athlete found in both races. The
// count; the first of them in `ensimmainen`.
int Omat_Samannimiset(const char* nimi, const std::vector<char>& yhdistetyt, int* ensimmainen) {
  int maara = 0;
  *ensimmainen = -1;
  for (int alku = 0;;) {
    const int i = Etsi_Kilpailija_Nimella(nimi, nullptr, alku, 1);
    if (i < 0) break;
    if (static_cast<std::size_t>(i) >= yhdistetyt.size() || yhdistetyt[static_cast<std::size_t>(i)] == 0) {
      if (*ensimmainen < 0) *ensimmainen = i;
      ++maara;
    }
    alku = i + 1;
  }
  return maara;
}

}  // namespace

int Yhdista_Toinen_Kisa(HWND ikkuna, const char* polku) {
  if (polku == nullptr || sarjat == nullptr || kilpailijat == nullptr) return -1;
  Tiedosto tiedosto(std::fopen(polku, "rb"));
  if (!tiedosto) {
    SetLastError(static_cast<DWORD>(errno));
    Nayta_Jarjestelmavirhe(ikkuna, polku);
    return -1;
  }
  if (Lue_Kisatiedoston_Versio(tiedosto.get()) != KISAVERSIO_NYKYINEN) {
    MessageBox(ikkuna, "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta", "Toimintaohje:",
               MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  Sarja otsikko;
  if (!Lue(tiedosto.get(), &otsikko, sizeof otsikko)) {
    MessageBox(ikkuna, polku, VAARA_VERSIO, MB_OK);
    return -4;
  }
  const int n = otsikko.Cluniqid;
  if (n >= MaximiSarjat) {
    // Else the operator picks a file and sees nothing happen.
    char teksti[96];
    std::snprintf(teksti, sizeof teksti, "Liikaa sarjoja, Inissä oleva limit on %d, nyt %d", MaximiSarjat, n);
    MessageBox(ikkuna, teksti, "Lukeminen pysäytetty", MB_OK | MB_ICONEXCLAMATION);
    return -2;
  }
  if (n < 1) {
    MessageBox(ikkuna, "Toisessa kisassa ei ole sarjoja", "Kisoja ei yhdistetty", MB_OK | MB_ICONEXCLAMATION);
    return -3;
  }
  const int paikkoja = otsikko.Athletes;
  if (paikkoja > Maximi) {
    MessageBox(ikkuna, polku, VAARA_VERSIO, MB_OK);
    return -4;
  }

  // Code 0 is the other race's id: a deleted record (class 0) gets it.
  std::vector<char> koodit;
  std::vector<Sarja> luetut;
  std::vector<std::int16_t> lisatyt;
  std::vector<char> uudet_sarjat;
  std::vector<char> yhdistetyt;  // by slot: merged by this call
  try {
    koodit.resize((static_cast<std::size_t>(n) + 1) * KOODIN_PITUUS);
    luetut.resize(static_cast<std::size_t>(n) + 1);
    lisatyt.reserve(static_cast<std::size_t>(paikkoja));
    uudet_sarjat.assign(static_cast<std::size_t>(MaximiSarjat), 0);
    yhdistetyt.assign(static_cast<std::size_t>(Maximi), 0);
  } catch (const std::bad_alloc&) {
    MessageBox(ikkuna, polku, "Muistin varaamisen ongelmia", MB_OK);
    return -5;
  }
  std::memcpy(koodit.data(), otsikko.Class, KOODIN_PITUUS);
  // Every class record is read and checked before a class is created, so
  // that a damaged file leaves the race as it was.
  for (int i = 1; i <= n; ++i) {
    Sarja& s = luetut[static_cast<std::size_t>(i)];
    if (!Lue(tiedosto.get(), &s, sizeof s) || s.Cluniqid != i) {
      MessageBox(ikkuna, polku, VAARA_VERSIO, MB_OK);
      return -4;
    }
    std::memcpy(&koodit[static_cast<std::size_t>(i) * KOODIN_PITUUS], s.Class, KOODIN_PITUUS);
  }

  const int viimeinen = Anna_Viimeinen_Sarja();
  int jarjestys = (viimeinen >= 1 && viimeinen <= Sarjojen_Maara()) ? sarjat[viimeinen].Seqno : 0;
  for (int i = 1; i <= n; ++i) {
    const Sarja& luettu = luetut[static_cast<std::size_t>(i)];
    // A class deleted in the other race keeps its code there; it stays deleted.
    if (luettu.Seqno < 1) continue;
    const Koodi koodi(luettu.Class);
    if (Etsi_Sarja_Koodilla(koodi.t) >= 1) continue;
    const int uusi = Perusta_Sarja(0, koodi.t, 0);
    if (uusi < 1) {
      MessageBox(ikkuna, koodi.t, "Sarjaa ei saatu lisätyksi", MB_OK);
      return -6;
    }
    Ota_Sarja_Kayttoon(uusi, luettu, ++jarjestys);
    uudet_sarjat[static_cast<std::size_t>(uusi)] = 1;
  }

  const bool kaikki = MessageBox(ikkuna, "lisätäänkö uuteen?", "Jos urheilija löytyy molemmista kisoista",
                                 MB_YESNO) == IDYES;
  int luettu = 0;
  int tuplia = 0;
  int eri_sarjassa = 0;
  for (int i = 0; i < paikkoja; ++i) {
    Kilpailija k;
    if (!Lue(tiedosto.get(), &k, sizeof k)) break;
    ++luettu;
    if (k.ClassID < 0 || k.ClassID > n) break;
    const Koodi koodi(&koodit[static_cast<std::size_t>(k.ClassID) * KOODIN_PITUUS]);
    const Nimi nimi(k.Name);
    const int sarja = Etsi_Sarja_Koodilla(koodi.t);
    if (!kaikki && sarja >= 1 && Sarjan_Tyyppi(sarjat[sarja]) != SARJATYYPPI_VIESTIJOUKKUE) {
      int karsina = -1;
      const int loytyi = Omat_Samannimiset(nimi.t, yhdistetyt, &karsina);
      if (loytyi == 1) {
        const Kilpailija* loydetty = Kilpailija_Paikassa(karsina);
        if (loydetty == nullptr || loydetty->ClassID != sarja) {
          ++eri_sarjassa;
          Kirjaa("Sarjaero:", nimi);
        }
        continue;
      }
      if (loytyi > 1) {
        ++tuplia;
        Kirjaa("Useita  :", nimi);
        continue;
      }
    }
    if (sarja < 1) {
      ++eri_sarjassa;
      Kirjaa("Sarjaero:", nimi);
      continue;
    }
    const std::int16_t karsina = Varaa_Kilpailijapaikka();
    if (karsina < 0) {
      // What was merged so far stays; the rest would have no slot either.
      MessageBox(ikkuna, "Ei enää tilaa", "Info", MB_OK | MB_ICONEXCLAMATION);
      break;
    }
    Kilpailija& uusi = *kilpailijat[karsina];
    std::memcpy(&uusi, &k, sizeof uusi);
    uusi.Aikatietueet = nullptr;  // the split-time file below gives them
    uusi.ClassID = static_cast<std::int16_t>(sarja);
    ++sarjat[sarja].Athletes;
    if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
    Merkitse_Kilpailija_Muutetuksi(karsina);
    lisatyt.push_back(karsina);
    yhdistetyt[static_cast<std::size_t>(karsina)] = 1;
  }
  tiedosto.reset();

  Lue_Yhdistetyn_Kisan_Valiajat(polku, lisatyt, uudet_sarjat);
  Lue_Yhdistetyn_Kisan_Lisasarjat(polku, lisatyt);

  char tilastot[128];
  std::snprintf(tilastot, sizeof tilastot, "Luettu %d, lisätty %d, tuplia %d, eri sarjassa %d", luettu,
                static_cast<int>(lisatyt.size()), tuplia, eri_sarjassa);
  MessageBox(ikkuna, tilastot, "Tilastot", MB_OK);
  return 0;
}
