#include "timing/maalilistat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/tulostila.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr char PAATE[] = ".maali";
constexpr char KANSION_TIEDOSTO[] = "Vantra.maali";
constexpr int AIKAKENTTA = 11;
// A time at ms from ten o'clock on takes 12 characters; the reader takes them all.
constexpr int PISIN_AIKA = 12;
constexpr int LYHIN_RIVI = 10;
constexpr int PISIN_RIVI = 127;
constexpr int RIVIN_TEKSTI = 128;
constexpr long PISIN_RIVINUMERO = 999999;
constexpr long SUURIN_NUMERO = 0xFFFF;
constexpr char EI_LOYDY[] = " ! ei löydy";

// The row's text; empty when it does not fit.
void Rivin_Teksti(HWND lista, int i, char (&teksti)[RIVIN_TEKSTI]) {
  teksti[0] = '\0';
  const LRESULT pituus = SendMessage(lista, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (pituus >= 0 && pituus < RIVIN_TEKSTI) SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
}

void Lisaa_Aika(std::string& rivi, HWND lista, int i, int maara) {
  std::string aika;
  if (i < maara) {
    char teksti[RIVIN_TEKSTI];
    Rivin_Teksti(lista, i, teksti);
    const char* p = teksti;
    while (*p == ' ') ++p;
    aika.assign(p, strnlen(p, PISIN_AIKA));
  }
  if (aika.size() < AIKAKENTTA) aika.resize(AIKAKENTTA, ' ');
  rivi += aika;
  rivi += ';';
}

// The bib and class code of a bib row's text: "%4d ", perhaps a class code,
// perhaps a mark after " !". The bib is 0 when the text has none.
int Rivin_Numero(const char* teksti, std::string* koodi) {
  koodi->clear();
  char* loppu = nullptr;
  const long numero = std::strtol(teksti, &loppu, 10);
  if (loppu == teksti || numero < 1 || numero > SUURIN_NUMERO) return 0;
  std::string loput = loppu;
  loput.resize(std::min(loput.find(" !"), loput.size()));
  const std::size_t alku = loput.find_first_not_of(' ');
  if (alku != std::string::npos) *koodi = loput.substr(alku, loput.find_last_not_of(' ') + 1 - alku);
  return static_cast<int>(numero);
}

void Lisaa_Numero(std::string& rivi, HWND lista, int i, int maara) {
  if (i >= maara) return;
  const int karsina = Maalinumeron_Kilpailija(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
  char osa[32];
  if (karsina >= 0) {
    const Kilpailija& k = *Kilpailija_Paikassa(karsina);
    std::snprintf(osa, sizeof osa, "; %4d;", static_cast<int>(k.Bib));
    rivi += osa;
    char koodi[16];
    Sarjakoodin_Teksti(koodi, sarjat[k.ClassID].Class);
    rivi += koodi;
    return;
  }
  // A row that names nobody keeps its place in the file too, with the bib and
  // class code its text shows.
  char teksti[RIVIN_TEKSTI];
  Rivin_Teksti(lista, i, teksti);
  std::string koodi;
  std::snprintf(osa, sizeof osa, "; %4d;", Rivin_Numero(teksti, &koodi));
  rivi += osa;
  rivi += koodi;
}

// The next line without its line end; a longer line is cut to PISIN_RIVI and
// the rest of it passed over. False at the end of the file.
bool Lue_Rivi(std::FILE* tiedosto, char (&rivi)[PISIN_RIVI + 2]) {
  if (std::fgets(rivi, sizeof rivi, tiedosto) == nullptr) return false;
  std::size_t pituus = std::strlen(rivi);
  if (pituus > 0 && rivi[pituus - 1] != '\n') {
    int c;
    while ((c = std::fgetc(tiedosto)) != EOF && c != '\n') {
    }
  }
  if (pituus > PISIN_RIVI) pituus = PISIN_RIVI;
  while (pituus > 0 && (rivi[pituus - 1] == '\n' || rivi[pituus - 1] == '\r')) --pituus;
  rivi[pituus] = '\0';
  return true;
}

// Inserted at the row, or at the end when the list is shorter: a row read
// after one that was passed over is not lost.
LRESULT Lisaa_Riville(HWND lista, int rivi, const char* teksti) {
  const LRESULT maara = SendMessage(lista, LB_GETCOUNT, 0, 0);
  const WPARAM paikka = rivi <= maara ? static_cast<WPARAM>(rivi) : static_cast<WPARAM>(-1);
  return SendMessage(lista, LB_INSERTSTRING, paikka, reinterpret_cast<LPARAM>(teksti));
}

bool Tyhja_Aika(const char* kentta) {
  for (int i = 0; i < LYHIN_RIVI; ++i) {
    if (kentta[i] == '\0') return true;
    if (kentta[i] != ' ') return false;
  }
  return true;
}

// The time field's text as the list shows it: a readable time in the list's
// form, anything else as it stands (trailing blanks dropped).
std::string Listan_Aika(const char* kentta) {
  std::string teksti = kentta;
  while (!teksti.empty() && teksti.back() == ' ') teksti.pop_back();
  if (teksti.find_first_of("0123456789") == std::string::npos) return teksti;
  return Aika_Tekstiksi(Lue_Aika_Tekstista(teksti.c_str(), '@'), '@');
}

// A bib row that names no competitor: the bib and the class code it had,
// marked, so that it holds its pair's place until the operator mends it.
void Puuttuvan_Rivi(char (&rivi)[RIVIN_TEKSTI], int numero, const char* koodi) {
  std::snprintf(rivi, sizeof rivi, "%4d %s%s", numero, koodi, EI_LOYDY);
}

// The bib part after the time field's closing ";": "; %4d;" and the class
// code. False when the line ends with its time field. A part that cannot be
// read or finds nobody still is a bib row.
bool Numero_Osasta(const char* p, int* numero, char (&koodi)[16], int* karsina) {
  *numero = 0;
  koodi[0] = '\0';
  *karsina = -1;
  if (p[std::strspn(p, " ")] == '\0') return false;
  if (*p != ';') return true;
  char* loppu = nullptr;
  const long luettu = std::strtol(p + 1, &loppu, 10);
  if (loppu == p + 1 || *loppu != ';' || luettu < 1 || luettu > SUURIN_NUMERO) return true;
  *numero = static_cast<int>(luettu);
  const char* alku = loppu + 1;
  while (*alku == ' ') ++alku;
  std::snprintf(koodi, sizeof koodi, "%s", alku);
  std::size_t n = std::strlen(koodi);
  while (n > 0 && koodi[n - 1] == ' ') koodi[--n] = '\0';
  const int sarja = koodi[0] != '\0' ? Etsi_Sarja_Koodilla(koodi) : -1;
  if (sarja >= 1) *karsina = Etsi_Kilpailija_Sarjasta_Numerolla(sarja, *numero, 0);
  return true;
}

}  // namespace

bool Maalilistojen_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]) {
  polku[0] = '\0';
  if (kisatiedosto == nullptr || static_cast<unsigned char>(kisatiedosto[0]) < 32) {
    const int n = std::snprintf(polku, sizeof polku, "%s%s", kansio, KANSION_TIEDOSTO);
    if (n < 0 || n >= static_cast<int>(sizeof polku)) polku[0] = '\0';
  } else {
    Vaihda_Polun_Nimi_Paate(kisatiedosto, polku, nullptr, PAATE);
  }
  return polku[0] != '\0';
}

int Maalinumeron_Kilpailija(long long data) {
  if (data < 0 || data >= Kilpailijoita_Varattu()) return -1;
  const Kilpailija* k = Kilpailija_Paikassa(static_cast<int>(data));
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) return -1;
  return static_cast<int>(data);
}

int Maalinumeron_Rivi(char* rivi, int koko, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (rivi == nullptr || koko < 1) return 0;
  if (k == nullptr) {
    rivi[0] = '\0';
    return 0;
  }
  const int n = std::snprintf(rivi, static_cast<std::size_t>(koko), "%4d %s", static_cast<int>(k->Bib),
                              Odottaa_Tulosta(karsina) ? "" : " ! tulos");
  return n < koko ? n : koko - 1;
}

int Tallenna_Maalilistat(const char* kisatiedosto, HWND ikkuna, int aikalista, int numerolista) {
  char polku[MAX_PATH + 1];
  if (!Maalilistojen_Polku(kisatiedosto, polku)) return -1;
  HWND ajat = GetDlgItem(ikkuna, aikalista);
  HWND numerot = GetDlgItem(ikkuna, numerolista);
  const LRESULT aikoja = ajat ? SendMessage(ajat, LB_GETCOUNT, 0, 0) : LB_ERR;
  const LRESULT numeroita = numerot ? SendMessage(numerot, LB_GETCOUNT, 0, 0) : LB_ERR;
  if (aikoja < 0 || numeroita < 0) return -1;
  const int riveja = static_cast<int>(aikoja > numeroita ? aikoja : numeroita);
  // Nothing left to pair: no file either.
  if (riveja == 0) {
    DeleteFile(polku);
    return -1;
  }
  std::string sisalto;
  for (int i = 0; i < riveja; ++i) {
    char alku[16];
    std::snprintf(alku, sizeof alku, "%04d ;", i);
    sisalto += alku;
    Lisaa_Aika(sisalto, ajat, i, static_cast<int>(aikoja));
    Lisaa_Numero(sisalto, numerot, i, static_cast<int>(numeroita));
    sisalto += '\n';
  }
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return -1;
  tiedosto.Kirjoita(sisalto.data(), sisalto.size());
  return tiedosto.Valmis() ? riveja - 1 : -1;
}

int Lue_Maalilistat(const char* kisatiedosto, HWND ikkuna, int aikalista, int numerolista) {
  char polku[MAX_PATH + 1];
  if (!Maalilistojen_Polku(kisatiedosto, polku)) return -1;
  std::FILE* tiedosto = std::fopen(polku, "r");
  if (tiedosto == nullptr) return -1;
  HWND ajat = GetDlgItem(ikkuna, aikalista);
  HWND numerot = GetDlgItem(ikkuna, numerolista);
  int viimeinen = 0;
  char rivi[PISIN_RIVI + 2];
  while (Lue_Rivi(tiedosto, rivi)) {
    if (std::strlen(rivi) < LYHIN_RIVI || rivi[0] < '0' || rivi[0] > '9') continue;
    // A row number past any list goes to the end of it.
    const long luettu = std::strtol(rivi, nullptr, 10);
    const int numero = luettu > PISIN_RIVINUMERO ? PISIN_RIVINUMERO : static_cast<int>(luettu);
    const char* alku = std::strchr(rivi, ';');
    if (alku == nullptr) continue;
    ++alku;
    const char* loppu = std::strchr(alku, ';');
    const std::size_t pituus = loppu ? static_cast<std::size_t>(loppu - alku) : std::strlen(alku);
    char kentta[PISIN_AIKA + 1];
    std::snprintf(kentta, sizeof kentta, "%.*s", static_cast<int>(pituus < PISIN_AIKA ? pituus : PISIN_AIKA), alku);
    viimeinen = numero;
    if (!Tyhja_Aika(kentta)) Lisaa_Riville(ajat, numero, Listan_Aika(kentta).c_str());
    if (loppu == nullptr) continue;
    int bib = 0, karsina = -1;
    char koodi[16];
    if (!Numero_Osasta(loppu + 1, &bib, koodi, &karsina)) continue;
    // A bib that finds nobody (deleted, renumbered) stays in its row, marked
    // and naming nobody: the bibs below it keep their times, and pairing
    // stops at it.
    char teksti[RIVIN_TEKSTI];
    if (karsina >= 0)
      Maalinumeron_Rivi(teksti, sizeof teksti, karsina);
    else
      Puuttuvan_Rivi(teksti, bib, koodi);
    const LRESULT paikka = Lisaa_Riville(numerot, numero, teksti);
    if (paikka < 0) break;
    SendMessage(numerot, LB_SETITEMDATA, static_cast<WPARAM>(paikka), karsina);
  }
  std::fclose(tiedosto);
  return viimeinen;
}
