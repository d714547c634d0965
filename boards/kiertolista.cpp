#include "boards/kiertolista.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "boards/ohjaus.h"
#include "boards/taulut.h"
#include "racedata/asetukset.h"
#include "racedata/loki.h"
#include "platform/window.h"
#include "publish/striimi.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/tulostila.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "timing/isokello.h"

int kiertolistaan_lisatty = 0;
std::int16_t edellinen_maaliintulija = -1;

namespace {

// One entry is written and read whole under the lock: a display must not get
// the point of one event with the competitor of another.
struct Kiertolista {
  std::mutex lukko;
  std::uint16_t paikka[KIERTOLISTAN_KOKO];
  std::int16_t urheilija[KIERTOLISTAN_KOKO];
  std::int16_t uusin;
  std::uint8_t laji[KIERTOLISTAN_KOKO];
};
Kiertolista kiertolista;

void Tyhjenna() {
  std::lock_guard<std::mutex> lukko(kiertolista.lukko);
  for (int i = 0; i < KIERTOLISTAN_KOKO; ++i) {
    kiertolista.paikka[i] = 0;
    kiertolista.urheilija[i] = -1;
    kiertolista.laji[i] = 0;
  }
  kiertolista.uusin = KIERTOLISTAN_KOKO;
}

// Finishers of one class closer than the limit are left to the finish
// camera. Only the previous finisher is compared.
void Merkitse_Tiukka_Maali(int karsina) {
  const int edellinen = edellinen_maaliintulija;
  if (FotoFinish > 0 && edellinen >= 0 && edellinen != karsina) {
    Kilpailija* tama = Kilpailija_Paikassa(karsina);
    Kilpailija* aiempi = Kilpailija_Paikassa(edellinen);
    if (tama != nullptr && aiempi != nullptr && tama->ClassID == aiempi->ClassID) {
      const std::int32_t ero = static_cast<std::int32_t>(tama->Finishtime - aiempi->Finishtime);
      if (std::abs(static_cast<long long>(ero)) >= FotoFinish) {
        tama->Flags &= ~TILA_ODOTTAA_MAALIKAMERAA;
      } else {
        tama->Flags |= TILA_ODOTTAA_MAALIKAMERAA;
        aiempi->Flags |= TILA_ODOTTAA_MAALIKAMERAA;
      }
    }
  }
  edellinen_maaliintulija = static_cast<std::int16_t>(karsina);
}

}  // namespace

void Alusta_Kiertolista() { Tyhjenna(); }

int Kiertolistaan_Lisays(int karsina, int piste, char laji) {
  int uusin = 0;
  {
    std::lock_guard<std::mutex> lukko(kiertolista.lukko);
    uusin = kiertolista.uusin + 1 < KIERTOLISTAN_KOKO ? kiertolista.uusin + 1 : 0;
    kiertolista.paikka[uusin] = static_cast<std::uint16_t>(piste);
    kiertolista.urheilija[uusin] = static_cast<std::int16_t>(karsina);
    kiertolista.laji[uusin] = static_cast<std::uint8_t>(laji);
    kiertolista.uusin = static_cast<std::int16_t>(uusin);
    ++kiertolistaan_lisatty;
    // Under the same lock: two finishes added at once must each be compared
    // with the one before it in the ring, and the later one stay "previous".
    if (static_cast<std::int16_t>(piste) >= MAALIPISTE) Merkitse_Tiukka_Maali(karsina);
  }
  // Posted, never sent: a reader thread must not wait for the windows.
  for (HWND ikkuna : {taulun_ohjausikkuna, striimi_ikkuna, ohjauspoyta}) {
    if (IsWindow(ikkuna))
      PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KIERTOLISTA_TUNNUS, KIERTOLISTA_UUSI_TAPAHTUMA), karsina);
  }
  return uusin;
}

std::int16_t Lue_Kiertolistasta(std::uint16_t n, std::uint16_t* piste, std::uint8_t* laji) {
  if (n >= KIERTOLISTAN_KOKO) return -1;
  int indeksi = 0;
  std::int16_t urheilija = -1;
  std::uint16_t paikka = 0;
  int uusin = 0;
  {
    std::lock_guard<std::mutex> lukko(kiertolista.lukko);
    uusin = kiertolista.uusin;
    indeksi = static_cast<std::int16_t>(uusin - n);
    if (indeksi >= KIERTOLISTAN_KOKO) indeksi = 0;
    if (indeksi < 0) indeksi += KIERTOLISTAN_KOKO;
    urheilija = kiertolista.urheilija[indeksi];
    paikka = kiertolista.paikka[indeksi];
    if (piste != nullptr) *piste = paikka;
    if (laji != nullptr) *laji = kiertolista.laji[indeksi];
  }
  // Slots released after the event leave an index that names nobody. The
  // entry is emptied so that the walls' redraws log it once, not every tick.
  if (urheilija >= Kilpailijoita_Varattu()) {
    {
      std::lock_guard<std::mutex> lukko(kiertolista.lukko);
      if (kiertolista.urheilija[indeksi] == urheilija) kiertolista.urheilija[indeksi] = -1;
    }
    char rivi[96];
    std::snprintf(rivi, sizeof rivi, "kiertolista.urheilija[ %d ] = %d ?, listalla %d", indeksi, urheilija, uusin);
    Kirjoita_Lokiin("Kiertolista", rivi);
    std::snprintf(rivi, sizeof rivi, "kiertolista.paikka[ %d ] = %d ?, listalla %d", indeksi, paikka, uusin);
    Kirjoita_Lokiin("Kiertolista", rivi);
    return -1;
  }
  return urheilija;
}

LRESULT CmdTyhjennaKiertolista(HWND, WORD, WPARAM, LPARAM) {
  Tyhjenna();
  Alusta_Maalijono();
  return 0;
}
