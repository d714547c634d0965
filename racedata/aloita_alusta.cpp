/*
 * Empties the loaded race in stages whose order matters. Listeners first drop the time rows and
 * split memory, then the competitor blocks are freed under tietolukko, and the classes lose their
 * result flags and times. Only then is the operator asked about the classes; unless they stay, a
 * second round clears the structures built on them and sets the counters to 0.
 */
#include "racedata/aloita_alusta.h"

#include "racedata/yhteiset.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tunnistelista.h"

namespace {

// What a new race must not inherit from the old one's classes.
constexpr std::uint32_t NOLLATTAVAT_LIPUT = SARJA_A_VALMIS | SARJA_A_ARVOTTU | SARJA_A_ON_TULOKSIA |
                                            SARJA_A_FIS_LASKETTU | SARJA_A_LAHTOLISTAT_TEHTY |
                                            SARJA_A_TULOKSET_TEHTY | SARJA_A_CSV_TULOSTETTU;

void Vapauta_Kilpailijat() {
  EnterCriticalSection(&tietolukko);
  const int n = Sarjojen_Maara();
  // Walks down from the high-water mark. A mark above Maximi ends this loop at once, and the sweep
  // below then frees the blocks.
  for (int k = Kilpailijoita_Varattu() - 1; k >= 0 && k < Maximi; --k) {
    Kilpailija* kilpailija = kilpailijat[k];
    if (kilpailija == nullptr) continue;
    // The range test keeps a stray ClassID from indexing outside the class table, and the count
    // test keeps a class from going below zero.
    if (kilpailija->ClassID >= 1 && kilpailija->ClassID <= n && sarjat[kilpailija->ClassID].Athletes > 0)
      --sarjat[kilpailija->ClassID].Athletes;
    --sarjat[0].Athletes;
    Vapauta_Muisti(nullptr, kilpailija);
    kilpailijat[k] = nullptr;
    ++muutoslaskuri;
  }
  // Nothing should lie above the high-water mark; whatever does goes too.
  for (int k = 0; k < Maximi; ++k) {
    // Slots emptied above are null here, which std::free accepts.
    Vapauta_Muisti(nullptr, kilpailijat[k]);
    kilpailijat[k] = nullptr;
  }
  sarjat[0].Athletes = 0;
  poistettuja = 0;
  // Part results are kept by slot: the next competitors of these slots start without them.
  Vapauta_Kaikki_Osatulokset();
  LeaveCriticalSection(&tietolukko);
}

}  // namespace

std::string Kansio_Asetuksesta(const char* osio) {
  char polku[MAX_PATH + 1];
  GetPrivateProfileString(osio, "Kansio", kansio, polku, sizeof polku - 1, ini_polku);
  std::string tulos = polku;
  // A folder that already ends in the separator does not get a second one.
  if (tulos.empty() || tulos.back() != PATH_SEPARATOR) tulos += PATH_SEPARATOR;
  return tulos;
}

bool Kisa_Ladattu() { return sarjat != nullptr && (Kilpailijoita_Varattu() > 0 || Sarjojen_Maara() >= 2); }

int Poista_Kaikki_Kilpailijat(HWND ikkuna) {
  if (sarjat == nullptr || kilpailijat == nullptr) return 0;
  // Both calls come before the blocks are freed, so listeners still find the competitors in place.
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_AIKARIVIT);
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_VALIAIKAMUISTI, {.maski = 4});
  Vapauta_Kilpailijat();
  nykyinen_kilpailija = -1;

  if (IsWindow(paaikkuna)) SetWindowText(paaikkuna, Kisakansio().c_str());
  Aseta_Kisatiedoston_Polku(nullptr);

  for (int s = 0; s < MaximiSarjat; ++s) {
    // Done before the question, so classes that stay also start without old results; the other
    // bits of LiputA are kept.
    sarjat[s].LiputA &= ~NOLLATTAVAT_LIPUT;
    sarjat[s].ClassFastetsTime = 0;
    sarjat[s].ClassSlowestTime = 0;
  }

  const int n = Sarjojen_Maara();
  // Without a window nobody is asked and the classes are cleared.
  if (n > 0 && ikkuna != nullptr &&
      MessageBox(ikkuna, "Jätetäänkö sarjatiedot ennalleen", "Kilpailijat on poistettu",
                 MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    Kutsu_Kisan_Kuuntelija(KISA_TARKISTA_SARJAT);
    return n;
  }

  // The split-point tables are found through the classes: free them first.
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_VALIAIKAMUISTI, {.maski = 2});
  Vapauta_Tunnistelista(3);
  EnterCriticalSection(&tietolukko);
  Vapauta_Jasenjoukot();
  for (int s = 0; s < MaximiSarjat; ++s) {
    sarjat[s].Athletes = 0;
    sarjat[s].Cluniqid = 0;
  }
  LeaveCriticalSection(&tietolukko);
  Unohda_Sarjojen_Jarjestykset();
  // Zeroed together, so the emptied race shows no difference between the change counter and the
  // save marks.
  muutoslaskuri = 0;
  talletettu_laskuri = 0;
  valitalletettu_laskuri = 0;
  return 0;
}
