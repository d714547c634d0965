#include "racedata/tunnistetuonti.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tunnistelista.h"
#include "racedata/tuontimaarittely.h"

namespace {

constexpr int RIVI_ENINTAAN = 509;  // characters of a line read; the rest of a longer one is passed over
constexpr int AVAIN_ENINTAAN = 10;  // characters of a sticker number
constexpr int KOODI_ENINTAAN = 16;  // characters of a code

// The length without a UTF-8 character cut off at the end.
int Ilman_Katkennutta_Merkkia(const char* rivi, int n) {
  int i = n;
  while (i > 0 && n - i < 3 && (static_cast<unsigned char>(rivi[i - 1]) & 0xC0) == 0x80) --i;
  if (i == 0) return n;
  const auto alku = static_cast<unsigned char>(rivi[i - 1]);
  const int pituus = alku >= 0xF0 ? 4 : alku >= 0xE0 ? 3 : alku >= 0xC0 ? 2 : 1;
  return i - 1 + pituus > n ? i - 1 : n;
}

// The file a line at a time as 8-bit text (UTF-8 lines converted).
class Tunnistetiedosto {
 public:
  Tunnistetiedosto(HWND ikkuna, const char* polku) {
    // Opened first: a missing file is told once, by this message alone.
    if (polku != nullptr) tiedosto_ = std::fopen(polku, "rb");
    if (tiedosto_ == nullptr) {
      MessageBox(ikkuna, "Tiedosto puuttuu/ei löydy", polku != nullptr ? polku : "", MB_OK);
      return;
    }
    // A file of two bytes or fewer is too short to test for its encoding,
    // not missing: "12" alone is a line of its own. A folder or a file that
    // cannot be read has been told by the test.
    const int koodaus = Tunnista_Tiedoston_Koodaus(polku);
    if (koodaus == -1 || koodaus == -3) {
      std::fclose(tiedosto_);
      tiedosto_ = nullptr;
      return;
    }
    utf8_ = koodaus >= 1;
    if (koodaus == 2) std::fseek(tiedosto_, 3, SEEK_SET);
  }
  ~Tunnistetiedosto() {
    if (tiedosto_ != nullptr) std::fclose(tiedosto_);
  }
  Tunnistetiedosto(const Tunnistetiedosto&) = delete;
  Tunnistetiedosto& operator=(const Tunnistetiedosto&) = delete;

  bool Auki() const { return tiedosto_ != nullptr; }

  // The next line of 2 characters or more, without its line end, into a
  // buffer of RIVI_ENINTAAN + 1 bytes; false at the end of the file.
  bool Seuraava(char* rivi) {
    for (;;) {
      int n = 0;
      int c = 0;
      bool jotain = false;
      bool katkaistu = false;
      while ((c = std::fgetc(tiedosto_)) != EOF) {
        jotain = true;
        if (c == '\n') break;
        if (n < RIVI_ENINTAAN) rivi[n++] = static_cast<char>(c);
        else katkaistu = true;
      }
      if (!jotain) return false;
      // A long line cut in the middle of a character would not convert at all.
      if (utf8_ && katkaistu) n = Ilman_Katkennutta_Merkkia(rivi, n);
      while (n > 0 && static_cast<unsigned char>(rivi[n - 1]) < ' ' && rivi[n - 1] != '\t') --n;
      rivi[n] = '\0';
      // The encoding test may take a whole 8-bit file for UTF-8; such a line stays as it is.
      if (utf8_ && n > 0 && Kelvollinen_Utf8(rivi, n)) n = Muunna_Utf8_Latin1(rivi, n);
      if (n >= 2) return true;
    }
  }

 private:
  std::FILE* tiedosto_ = nullptr;
  bool utf8_ = false;
};

// The three fields of a line, each cut to its length.
struct Tunnisterivi {
  char avain[AVAIN_ENINTAAN + 1] = "";
  char koodi1[KOODI_ENINTAAN + 1] = "";
  char koodi2[KOODI_ENINTAAN + 1] = "";
};

void Kopioi_Kentta(char* kohde, int enintaan, const char* kentta) {
  if (kentta == nullptr) return;
  const std::size_t n = std::min(std::strlen(kentta), static_cast<std::size_t>(enintaan));
  std::memcpy(kohde, kentta, n);
  kohde[n] = '\0';
}

Tunnisterivi Pilko_Rivi(char* rivi) {
  const char erotin = tuontimaarittely.erotin != 0 ? static_cast<char>(tuontimaarittely.erotin) : ';';
  char* kentat[3];
  Pilko_Kentiksi(rivi, nullptr, erotin, RIVI_ENINTAAN, kentat, 3);
  Tunnisterivi r;
  Kopioi_Kentta(r.avain, AVAIN_ENINTAAN, kentat[0]);
  Kopioi_Kentta(r.koodi1, KOODI_ENINTAAN, kentat[1]);
  Kopioi_Kentta(r.koodi2, KOODI_ENINTAAN, kentat[2]);
  return r;
}

// The bib of the key: digits after blanks, 1..32767; 0 for anything else
// (a heading line must not reach the athletes without a bib).
int Rivin_Numero(const char* avain) {
  while (*avain == ' ' || *avain == '\t') ++avain;
  long numero = 0;
  const char* p = avain;
  for (; *p >= '0' && *p <= '9' && numero <= INT16_MAX; ++p) numero = numero * 10 + (*p - '0');
  if (p == avain || numero > INT16_MAX) return 0;
  return static_cast<int>(numero);
}

// Packs the code into the field; the packer rewrites its text, so it gets a copy.
void Pakkaa_Koodi(unsigned char* kentta, const char* koodi) {
  char kopio[KOODI_ENINTAAN + 1];
  std::memcpy(kopio, koodi, sizeof kopio);
  Pakkaa_Tunnistin(kentta, kopio, static_cast<int>(std::strlen(kopio)));
}

// Both codes of the line to the athlete, which is then changed here and on the other PCs.
void Aseta_Koodit(int karsina, const Tunnisterivi& r, std::uint16_t ensin, std::uint16_t sitten) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  Pakkaa_Koodi(k->Transponder2, r.koodi2);
  Pakkaa_Koodi(k->Tag, r.koodi1);
  // A started athlete is followed by copies of its codes: they must be the new ones.
  Paivita_Tunnistelistalla(karsina);
  const std::uint16_t kentat[] = {ensin, sitten, KENTAT_LOPPU};
  if (tietueiden_jako) Laheta_Kilpailija_Muutos(karsina, kentat, k->Bib, k->ClassID);
  Merkitse_Kilpailija_Muutetuksi(karsina);
}

void Kerro_Toinenkin(HWND ikkuna, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  char koodi[16] = "";
  if (Sarja_Kelpaa(k->ClassID)) Sarjakoodin_Teksti(koodi, sarjat[k->ClassID].Class);
  char nimi[sizeof k->Name + 1];
  nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
  char teksti[128];
  std::snprintf(teksti, sizeof teksti, "Nro %d, sarja %s; %s", k->Bib, koodi, nimi);
  MessageBox(ikkuna, teksti, "Tämäkin päivitetty", MB_OK);
}

bool Sarjassa(int karsina, int sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  return k != nullptr && (sarja < 1 || k->ClassID == sarja);
}

}  // namespace

int Tuo_Tunnisteet_Numeroittain(HWND ikkuna, const char* polku) {
  Tunnistetiedosto tiedosto(ikkuna, polku);
  if (!tiedosto.Auki()) return -1;
  int muistettu = 0;      // the class chosen for the rest of the file
  bool kaikki = false;    // the choice was cancelled: every class from now on
  int kaytetty = 0;
  char rivi[RIVI_ENINTAAN + 1];
  while (tiedosto.Seuraava(rivi)) {
    const Tunnisterivi r = Pilko_Rivi(rivi);
    const int numero = Rivin_Numero(r.avain);
    if (numero < 1) continue;
    ++kaytetty;
    int loydetty = 0;
    int viimeinen = -1;
    for (int k = Etsi_Kilpailija_Numerolla(numero, 0); k >= 0; k = Etsi_Kilpailija_Numerolla(numero, k + 1)) {
      if (!Sarjassa(k, muistettu)) continue;
      ++loydetty;
      viimeinen = k;
    }
    int sarja = muistettu;
    if (loydetty > 1 && muistettu == 0 && !kaikki) {
      const INT_PTR valinta =
          DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta,
                         MAKELPARAM(static_cast<WORD>(SUODATIN_EI_VIRTUAALISIA), static_cast<WORD>(kilpailijat[viimeinen]->ClassID)));
      if (valinta > 0) muistettu = sarja = static_cast<int>(valinta);
      else if (valinta < 0) kaikki = true;
    }
    int muutettu = 0;
    for (int k = Etsi_Kilpailija_Numerolla(numero, 0); k >= 0; k = Etsi_Kilpailija_Numerolla(numero, k + 1)) {
      if (!Sarjassa(k, sarja)) continue;
      Aseta_Koodit(k, r, KENTTA_TAG, KENTTA_TRANSPONDER2);
      if (++muutettu > 1) Kerro_Toinenkin(ikkuna, k);
    }
  }
  return kaytetty;
}

int Tuo_Tunnisteet_Tarranumeroittain(HWND ikkuna, const char* polku) {
  Tunnistetiedosto tiedosto(ikkuna, polku);
  if (!tiedosto.Auki()) return -1;
  // Athletes already changed, kept aside so that the records stay as they were.
  std::vector<unsigned char> muutettu(static_cast<std::size_t>(Kilpailijoiden_Hakuraja()), 0);
  char rivi[RIVI_ENINTAAN + 1];
  while (tiedosto.Seuraava(rivi)) {
    Tunnisterivi r = Pilko_Rivi(rivi);
    unsigned char tarra[TUNNISTEEN_PITUUS];
    // An empty sticker would equal every empty code field.
    if (Pakkaa_Tunnistin(tarra, r.avain, static_cast<int>(std::strlen(r.avain))) < 1) continue;
    for (int k = Etsi_Kilpailija_Tunnisteella(tarra, 0, 0); k >= 0; k = Etsi_Kilpailija_Tunnisteella(tarra, k + 1, 0)) {
      const auto paikka = static_cast<std::size_t>(k);
      if (paikka >= muutettu.size() || muutettu[paikka] != 0) continue;
      Aseta_Koodit(k, r, KENTTA_TRANSPONDER2, KENTTA_TAG);
      muutettu[paikka] = 1;
    }
  }
  return static_cast<int>(std::count(muutettu.begin(), muutettu.end(), 1));
}
