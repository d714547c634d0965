#include "transponders/tunnisteet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/vastaanotto.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/prompt.h"
#include "racedata/apu.h"
#include "racedata/haut.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/tiedostodialogit.h"

std::function<void()> tunnistetiedosto_luettu_kerran;

namespace {

// A row of the table: the sticker number and the code as a tag field gives
// it back (a heap copy).
struct Tunnistepari {
  std::int16_t numero;
  char* teksti;
};

constexpr int NUMERO_ENINTAAN = 10;  // characters of the number field read
constexpr int KOODI_LUETAAN = 32;    // characters of the code field read
constexpr int KOODI_VAHINTAAN = 3;
constexpr int KOODI_ENINTAAN = 24;
constexpr char CSV_TIEDOSTOT[] = "Excel Files\0*.csv\0";

// The table is swapped whole under the write lock and freed after it, so a
// lookup holding the read lock never sees a row being freed.
std::shared_mutex taulun_lukko;
Tunnistepari* tunnisteet = nullptr;  // one spare row past the count
int tunnisteita = -1;                // -1 or 0: no table

// Byte by byte, ASCII letters folded: the same order whatever the locale.
int Vertaa_Isoina(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char x = static_cast<unsigned char>(*a);
    const unsigned char y = static_cast<unsigned char>(*b);
    const int ero = (x >= 'a' && x <= 'z' ? x - 32 : x) - (y >= 'a' && y <= 'z' ? y - 32 : y);
    if (ero != 0 || x == 0) return ero;
  }
}

void Vapauta_Rivit(Tunnistepari* rivit, int maara) {
  if (rivit == nullptr) return;
  for (int i = 0; i < maara; ++i) Vapauta_Muisti(nullptr, rivit[i].teksti);
  Vapauta_Muisti(nullptr, rivit);
}

// Puts the new table in place (null: none) and frees the old one.
void Vaihda_Taulu(Tunnistepari* rivit, int maara) {
  // The race data's tag searches look codes up here from now on.
  Aseta_Tunnisteen_Numerohaku(Etsi_Tunnisteen_Numero);
  Tunnistepari* vanhat;
  int vanhoja;
  {
    std::unique_lock<std::shared_mutex> lukko(taulun_lukko);
    vanhat = tunnisteet;
    vanhoja = tunnisteita;
    tunnisteet = rivit;
    tunnisteita = rivit != nullptr ? maara : -1;
  }
  Vapauta_Rivit(vanhat, vanhoja);
}

// One line without its line end; false at the end of the file.
bool Lue_Rivi(std::FILE* tiedosto, std::string& rivi) {
  rivi.clear();
  char pala[256];
  while (std::fgets(pala, sizeof pala, tiedosto) != nullptr) {
    rivi += pala;
    if (!rivi.empty() && rivi.back() == '\n') break;
  }
  if (rivi.empty()) return false;
  while (!rivi.empty() && (rivi.back() == '\n' || rivi.back() == '\r')) rivi.pop_back();
  return true;
}

bool Ohjausmerkki(char c) { return static_cast<unsigned char>(c) < 32; }

// The sticker number and the code of a line; false for a rejected line. The
// number must fit the row's 16 bits.
bool Tulkitse_Rivi(const std::string& rivi, int& numero, std::string& koodi) {
  if (rivi.size() < 2) return false;
  std::size_t i = 0;
  std::string kentta;
  for (; i < rivi.size() && rivi[i] != ';' && !Ohjausmerkki(rivi[i]); ++i)
    if (kentta.size() < NUMERO_ENINTAAN) kentta += rivi[i];
  const std::size_t alku = kentta.find_first_not_of(' ');
  const std::size_t loppu = kentta.find_last_not_of(' ');
  if (alku == std::string::npos) return false;
  long long arvo = 0;
  for (std::size_t j = alku; j <= loppu; ++j) {
    if (kentta[j] < '0' || kentta[j] > '9') return false;
    arvo = arvo * 10 + (kentta[j] - '0');
  }
  if (arvo < 1 || arvo > INT16_MAX) return false;

  const std::size_t erotin = rivi.find(';');
  if (erotin == std::string::npos) return false;
  koodi.clear();
  for (i = erotin + 1; i < rivi.size() && rivi[i] != ';' && (rivi[i] == '\t' || !Ohjausmerkki(rivi[i])); ++i) {
    if (koodi.size() == KOODI_LUETAAN) break;
    koodi += rivi[i];
  }
  if (koodi.size() < KOODI_VAHINTAAN || koodi.size() > KOODI_ENINTAAN) return false;
  numero = static_cast<int>(arvo);
  return true;
}

// The code in the form a tag field keeps: the part the general tag settings
// name, packed and unpacked.
std::string Normalisoitu_Koodi(const std::string& koodi) {
  std::string osa = Tunnisteen_Kaytetty_Osa(koodi, oletuslaite.Tunnistinalkupositio, oletuslaite.Tunnistinpituus);
  unsigned char kentta[TUNNISTEEN_PITUUS];
  Pakkaa_Tunnistin(kentta, osa.data(), static_cast<int>(osa.size()));
  char teksti[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(teksti, kentta, TUNNISTEEN_PITUUS);
  return teksti;
}

void Ilmoita(HWND ikkuna, const char* teksti, const char* polku) { MessageBox(ikkuna, teksti, polku, MB_OK); }

}  // namespace

int Lue_Tunnistetiedosto(HWND ikkuna, const char* polku) {
  if (polku == nullptr) polku = "";
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    Vaihda_Taulu(nullptr, 0);
    Ilmoita(ikkuna, "Tiedosto puuttuu/ei löydy", polku);
    return 0;
  }
  int kelvollisia = 0;
  int hylattyja = 0;
  std::string rivi;
  std::string koodi;
  int numero = 0;
  while (Lue_Rivi(tiedosto, rivi)) {
    if (Tulkitse_Rivi(rivi, numero, koodi))
      ++kelvollisia;
    else
      ++hylattyja;
  }
  std::fclose(tiedosto);
  if (hylattyja > 0) {
    Vaihda_Taulu(nullptr, 0);
    char teksti[100];
    std::snprintf(teksti, sizeof teksti, "Tiedostossa oli %d kelvollista ja %d hylättyä riviä", kelvollisia,
                  hylattyja);
    Ilmoita(ikkuna, teksti, polku);
    return 0;
  }
  if (kelvollisia == 0) {
    Vaihda_Taulu(nullptr, 0);
    return 0;
  }

  // The new table is built aside; lookups go on in the old one meanwhile.
  auto* rivit =
      static_cast<Tunnistepari*>(Varaa_Muisti(ikkuna, (static_cast<std::size_t>(kelvollisia) + 1) * sizeof(Tunnistepari)));
  if (rivit == nullptr) {
    Vaihda_Taulu(nullptr, 0);
    return -1;
  }
  if (tunnistetiedosto_luettu_kerran) tunnistetiedosto_luettu_kerran();
  tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    Vapauta_Rivit(rivit, 0);
    Vaihda_Taulu(nullptr, 0);
    Ilmoita(ikkuna, "Tiedosto puuttuu/ei löydy", polku);
    return -1;
  }
  // The file may have grown since it was counted: no more rows than allocated.
  int maara = 0;
  while (maara < kelvollisia && Lue_Rivi(tiedosto, rivi)) {
    if (!Tulkitse_Rivi(rivi, numero, koodi)) continue;
    const std::string teksti = Normalisoitu_Koodi(koodi);
    auto* kopio = static_cast<char*>(Varaa_Muisti(nullptr, teksti.size() + 1));
    if (kopio == nullptr) continue;
    std::memcpy(kopio, teksti.c_str(), teksti.size() + 1);
    rivit[maara++] = Tunnistepari{static_cast<std::int16_t>(numero), kopio};
  }
  std::fclose(tiedosto);

  std::sort(rivit, rivit + maara,
            [](const Tunnistepari& a, const Tunnistepari& b) { return Vertaa_Isoina(a.teksti, b.teksti) < 0; });
  int tuplia = 0;
  for (int i = 1; i < maara; ++i)
    if (Vertaa_Isoina(rivit[i - 1].teksti, rivit[i].teksti) == 0) ++tuplia;
  if (tuplia > 0) {
    Vapauta_Rivit(rivit, maara);
    Vaihda_Taulu(nullptr, 0);
    char teksti[80];
    std::snprintf(teksti, sizeof teksti, "Tiedostossa oli %d kappaletta tuplatunnistimia", tuplia);
    Ilmoita(ikkuna, teksti, polku);
    Kirjoita_Lokiin(teksti, polku);
    return -1;
  }
  Vaihda_Taulu(rivit, maara);
  return maara;
}

int Valitse_Tunnistetiedosto(HWND ikkuna) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(ikkuna, TUNNISTETIEDOSTON_POLKU, polku, sizeof polku);
  if (std::strlen(polku) < 2) GetPrivateProfileString("Tunnisteet", "Kansio", kansio, polku, sizeof polku, ini_polku);
  // Its folder with a pattern of CSV files.
  std::size_t kansion_pituus = 0;
  for (std::size_t i = 0; polku[i] != '\0'; ++i)
    if (polku[i] == '/' || polku[i] == '\\') kansion_pituus = i + 1;
  std::snprintf(polku + kansion_pituus, sizeof polku - kansion_pituus, "*.csv");
  if (Kysy_Avattava_Tiedosto(ikkuna, "csv", "Mistä CSV haetaan", polku, CSV_TIEDOSTOT) != 0) return 0;
  const int tulos = Lue_Tunnistetiedosto(ikkuna, polku);
  if (tulos > 0) {
    WritePrivateProfileString("Tunnisteet", "Kansio", polku, ini_polku);
    SetDlgItemText(ikkuna, TUNNISTETIEDOSTON_POLKU, polku);
  }
  return tulos;
}

int Etsi_Tunnisteen_Numero(const char* tunniste) {
  if (tunniste == nullptr) return -1;
  std::shared_lock<std::shared_mutex> lukko(taulun_lukko);
  if (tunnisteet == nullptr || tunnisteita < 1) return -1;
  int ala = 0;
  int yla = tunnisteita - 1;
  while (ala <= yla) {
    const int keski = ala + (yla - ala) / 2;
    const int ero = Vertaa_Isoina(tunniste, tunnisteet[keski].teksti);
    if (ero == 0) return tunnisteet[keski].numero;
    if (ero < 0)
      yla = keski - 1;
    else
      ala = keski + 1;
  }
  return -1;
}

int Tunnisteita_Taulussa() {
  std::shared_lock<std::shared_mutex> lukko(taulun_lukko);
  return tunnisteet != nullptr && tunnisteita > 0 ? tunnisteita : 0;
}

void Vapauta_Tunnisterekisteri() { Vaihda_Taulu(nullptr, 0); }
