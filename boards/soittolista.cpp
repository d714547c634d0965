/*
 * Moves the boards' play lists between the in-memory arrays and the numbered keys of a settings
 * file. Reading clears the array, then packs each accepted value into the next free slot; writing
 * drops the section and numbers the writable entries from 1. Both work on the shared board
 * records, where the first negative kind ends the list. The closing clear goes by
 * soittolistan_pituus, which reading leaves at 0, so the returned count must be stored there
 * first.
 */
#include "boards/soittolista.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "boards/kiertolista.h"
#include "boards/taulut.h"
#include "platform/profile.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int ARVON_PITUUS = 260;
constexpr int KOODIN_PITUUS = 8;

Tulostaulu& Taulu(int taulu) { return taulu == VIDEOTAULUN_LISTA ? videotaulu : valotaulu; }
const char* Osio(int taulu) { return taulu == VIDEOTAULUN_LISTA ? "PLAYLIST" : "HTMLLIST"; }

// The time point of a class entry: what follows the class code ("," and
// "Maali", a distance, "Lähtö", or nothing). The kind goes to *laji.
std::uint32_t Luettu_Piste(int sarja, const char* loppu, std::int16_t* laji) {
  *laji = LISTA_TILANNE;
  // No comma at all also means the finish, and one letter M is enough to recognise it.
  if (*loppu != ',' || loppu[1] == 'M') return MAALIPISTE;
  const int matka = std::atoi(loppu + 1);
  // atoi gives 0 for text without leading digits, which is how "Lähtö" is recognised; a distance
  // of 0 reads the same way.
  if (matka == 0) {
    *laji = LISTA_LAHTO;
    return 0;
  }
  // The split index is shifted by one: index 0 becomes point 1, and -1 becomes 0, which falls back
  // to the finish.
  const int piste = On_Kierroskisa(sarja) ? Kierros_Matkalle(sarja, matka) : Valiaikapisteen_Indeksi(sarja, matka) + 1;
  // A distance with no split point (or before the first lap's end) shows the finish.
  return piste < 1 ? MAALIPISTE : static_cast<std::uint32_t>(piste);
}

// One stored value into an entry; false when the line is skipped.
bool Lue_Kohta(const char* arvo, Listakohta& kohta) {
  // Skips the kind letter and the character after it, so arvo must hold at least two characters;
  // Lue_Playlist ends at anything under three.
  const char* loppu = arvo + 2;
  switch (arvo[0]) {
    case 'S': {
      const char* pilkku = std::strchr(loppu, ',');
      const std::size_t pituus = pilkku ? static_cast<std::size_t>(pilkku - loppu) : std::strlen(loppu);
      char koodi[KOODIN_PITUUS + 1] = {};
      // A longer code is cut to 8 characters; the zeroed spare byte keeps it terminated.
      std::memcpy(koodi, loppu, pituus < KOODIN_PITUUS ? pituus : KOODIN_PITUUS);
      const int sarja = Etsi_Sarja_Koodilla(koodi);
      if (sarja < 1) return false;
      kohta.sarja = static_cast<std::int16_t>(sarja);
      kohta.piste = Luettu_Piste(sarja, pilkku ? pilkku : "", &kohta.laji);
      kohta.tiedosto.clear();
      return true;
    }
    case 'B':
    case 'T':
      // Like an unknown class, a missing file is refused before kohta is touched, so the slot
      // stays clear for the next line.
      if (!Tiedosto_On_Olemassa(loppu)) return false;
      kohta.laji = arvo[0] == 'B' ? LISTA_KUVA : LISTA_TEKSTI;
      kohta.sarja = 0;
      kohta.piste = 0;
      kohta.tiedosto = loppu;
      return true;
    default: return false;
  }
}

// The stored value of an entry; false for an entry that cannot be written
// (a class no longer in use, an unknown kind).
bool Kirjoitettava_Arvo(const Listakohta& kohta, char* arvo, std::size_t koko) {
  switch (kohta.laji) {
    case LISTA_TILANNE:
    case LISTA_LAHTO: {
      if (!Sarja_Kaytossa(kohta.sarja)) return false;
      char koodi[KOODIN_PITUUS + 1];
      const int pituus = Kentta_Tekstiksi(koodi, sarjat[kohta.sarja].Class, KOODIN_PITUUS);
      koodi[pituus] = '\0';
      if (kohta.laji == LISTA_LAHTO) {
        std::snprintf(arvo, koko, "S=%s,Lähtö", koodi);
        return true;
      }
      // A point stored as 4093 becomes 3. Above 4096 the unsigned subtraction wraps to a huge
      // number, which the next step treats as the finish.
      const std::uint32_t piste = kohta.piste > 4010 ? 4096 - kohta.piste : kohta.piste;
      const std::uint32_t matka =
          piste >= MAALIPISTE ? MAALIMATKA : Aikapisteen_Matka(kohta.sarja, static_cast<std::int32_t>(piste));
      // Distances are padded to four places, so 800 gives ", 800 m"; atoi skips the blank when it
      // is read back.
      if (matka == MAALIMATKA)
        std::snprintf(arvo, koko, "S=%s,Maali", koodi);
      else
        std::snprintf(arvo, koko, "S=%s,%4d m", koodi, static_cast<int>(matka));
      return true;
    }
    case LISTA_KUVA:
    case LISTA_TEKSTI:
      std::snprintf(arvo, koko, "%c=%s", kohta.laji == LISTA_KUVA ? 'B' : 'T', kohta.tiedosto.c_str());
      return true;
    default: return false;
  }
}

}  // namespace

int Tyhjenna_Playlist(int taulu, int mista, int mihin) {
  if (mista < 0) mista = 0;
  if (mihin > SOITTOLISTAN_KOKO) mihin = SOITTOLISTAN_KOKO;
  if (mista >= mihin) return 0;
  // A default entry has kind LISTA_LOPPU, so clearing from slot 0 also makes the list end there.
  for (int i = mista; i < mihin; ++i) Taulu(taulu).soittolista[i] = Listakohta{};
  return mihin - mista;
}

int Lue_Playlist(int taulu, const char* ini) {
  Tulostaulu& t = Taulu(taulu);
  Tyhjenna_Playlist(taulu, 0, SOITTOLISTAN_KOKO);
  t.soittolistan_kohta = 0;
  t.soittolistan_pituus = 0;
  int luettu = 0;
  for (int n = 1; n <= SOITTOLISTAN_KOKO; ++n) {
    char avain[24], arvo[ARVON_PITUUS];
    std::snprintf(avain, sizeof avain, "LIST_%d", n);
    GetPrivateProfileString(Osio(taulu), avain, "", arvo, sizeof arvo, ini);
    // A missing key reads as empty, so a gap in the numbering ends the list.
    if (std::strlen(arvo) < 3) break;
    // If LIST_2 is refused, LIST_3 lands in slot 1: the array has no holes that would end it
    // early.
    if (Lue_Kohta(arvo, t.soittolista[luettu])) ++luettu;
  }
  return luettu;
}

int Kirjoita_Playlist(int taulu, const char* ini) {
  const Tulostaulu& t = Taulu(taulu);
  // The null key deletes the whole section, otherwise keys of a longer earlier list would remain
  // after the new ones.
  WritePrivateProfileString(Osio(taulu), nullptr, nullptr, ini);
  int kirjoitettu = 0;
  for (int i = 0; i < SOITTOLISTAN_KOKO && t.soittolista[i].laji >= 0; ++i) {
    char arvo[ARVON_PITUUS + 32];
    if (!Kirjoitettava_Arvo(t.soittolista[i], arvo, sizeof arvo)) continue;
    char avain[24];
    std::snprintf(avain, sizeof avain, "LIST_%d", kirjoitettu + 1);
    // The number advances only after a successful write, so skipped entries leave no gap for the
    // reader to stop at.
    if (WritePrivateProfileString(Osio(taulu), avain, arvo, ini)) ++kirjoitettu;
  }
  return kirjoitettu;
}

void Tyhjenna_Soittolistat() {
  for (int taulu : {VIDEOTAULUN_LISTA, VALOTAULUN_LISTA})
    if (Taulu(taulu).soittolistan_pituus > 0) Tyhjenna_Playlist(taulu, 0, Taulu(taulu).soittolistan_pituus);
}
