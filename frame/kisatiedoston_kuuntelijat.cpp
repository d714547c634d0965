/*
 * Adapts functions of the split-time, time-row, class, transponder and draw code to the one
 * listener signature that race file events use, and puts them into their slots. Each small wrapper
 * takes from the Kisatapahtuma just the fields its target needs and returns an int, so the sender
 * needs to know only the slot. The table pairs slots with wrappers, and the registration function
 * at the end walks it once. An event reaches these functions only after that registration.
 */
#include "frame/kisatiedoston_kuuntelijat.h"

#include <iterator>

#include "classes/kommentit.h"
#include "classes/lisasarjatiedosto.h"
#include "classes/sarjataulukko.h"
#include "draws/lahtojarjestys.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/kisatiedosto.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikatiedosto.h"
#include "sports/lajit.h"
#include "timing/aikalista.h"
#include "timing/aikarivitiedosto.h"
#include "transponders/emt_tiedosto.h"

namespace {

// Only the code VALIAIKATIEDOSTO_EI_ONNISTUNUT turns into 1; any other result of the writer is
// reported as 0.
int Tallenna_Valiajat(const Kisatapahtuma& t) {
  return Kirjoita_Valiaikatiedosto(t.polku) == VALIAIKATIEDOSTO_EI_ONNISTUNUT ? 1 : 0;
}
int Tallenna_Aikarivit(const Kisatapahtuma& t) { return Talleta_Aikarivit(t.polku); }
int Tallenna_Lisasarjat(const Kisatapahtuma& t) { return Kirjoita_Lisasarjatiedosto(t.polku); }
// Same conversion as for the split times: one failure code becomes 1, the rest 0.
int Tallenna_Kortit(const Kisatapahtuma& t) {
  return Talleta_EMT_Tiedosto(t.polku) == EMT_EI_ONNISTUNUT ? 1 : 0;
}

// The file version comes from the global kisatiedoston_versio, not from the event, so it must be
// set before this event is sent.
int Lue_Valiajat(const Kisatapahtuma& t) { return Lue_Valiaikatiedosto(t.polku, kisatiedoston_versio); }
int Lue_Aikarivitiedosto(const Kisatapahtuma& t) { return Lue_Aikarivit(t.polku); }
int Lue_Lisasarjat(const Kisatapahtuma& t) { return Lue_Lisasarjatiedosto(t.polku); }
int Lue_Kortit(const Kisatapahtuma& t) { return Lue_EMT_Tiedosto(t.polku); }
int Laske_Kierrokset(const Kisatapahtuma&) { return Laske_Kierrokset_Ja_Sakot(); }
int Tarkista_Sarjat(const Kisatapahtuma&) { return Tarkista_Sarjataulukko(); }
int Numeroi_Sarjat(const Kisatapahtuma&) { return Numeroi_Sarjajarjestys(); }
// No station list to fill here: the window is the main window.
int Lue_Arviot(const Kisatapahtuma&) { return Lue_Oikeat_Arviot(nullptr, false); }

int Vapauta_Aikalista(const Kisatapahtuma&) { return Vapauta_Aikarivit(false); }
int Vapauta_Valiaikoja(const Kisatapahtuma& t) { return Vapauta_Valiaikamuisti(t.maski); }
// The target returns nothing, so the listener supplies the 0 itself.
int Vapauta_Pisteet(const Kisatapahtuma&) {
  Vapauta_Pistetaulut();
  return 0;
}
int Poista_Ammuntapaikat(const Kisatapahtuma& t) { return Poista_Ammuntapaikka(t.sarja, 0, 1, 1); }

int Poista_Aikatietueita(const Kisatapahtuma& t) { return Poista_Aikatietueet(t.karsina, 0, 0); }
int Poista_Kommentti(const Kisatapahtuma& t) {
  return Siirra_Kilpailijan_Kommentti(-1, t.karsina, t.sarja, t.numero);
}
int Lahtoaika(const Kisatapahtuma& t) { return Lahtoaika_Numerolle(t.numero, t.sarja); }
int Aikariveja(const Kisatapahtuma& t) { return Laske_Kilpailijan_Aikarivit(t.karsina); }

// One table row. It names its own slot, so the order of the rows carries no meaning.
struct Paikka {
  Kisan_Kuulija paikka;
  Kisan_Kuuntelija kuuntelija;
};

// A new slot needs a row here, or the count check below stops the build. That check compares
// counts only: a slot listed twice in place of another would still compile.
constexpr Paikka KUUNTELIJAT[] = {
    {KISA_TALLENNA_VALIAJAT, Tallenna_Valiajat},
    {KISA_TALLENNA_AIKARIVIT, Tallenna_Aikarivit},
    {KISA_TALLENNA_LISASARJAT, Tallenna_Lisasarjat},
    {KISA_TALLENNA_KORTIT, Tallenna_Kortit},
    {KISA_LUE_VALIAJAT, Lue_Valiajat},
    {KISA_LUE_AIKARIVIT, Lue_Aikarivitiedosto},
    {KISA_LUE_LISASARJAT, Lue_Lisasarjat},
    {KISA_LUE_KORTIT, Lue_Kortit},
    {KISA_LASKE_KIERROKSET, Laske_Kierrokset},
    {KISA_TARKISTA_SARJAT, Tarkista_Sarjat},
    {KISA_NUMEROI_SARJAT, Numeroi_Sarjat},
    {KISA_LUE_ARVIOT, Lue_Arviot},
    {KISA_VAPAUTA_AIKARIVIT, Vapauta_Aikalista},
    {KISA_VAPAUTA_VALIAIKAMUISTI, Vapauta_Valiaikoja},
    {KISA_VAPAUTA_PISTETAULUT, Vapauta_Pisteet},
    {KISA_POISTA_AMMUNTAPAIKAT, Poista_Ammuntapaikat},
    {KISA_POISTA_AIKATIETUEET, Poista_Aikatietueita},
    {KISA_POISTA_KOMMENTTI, Poista_Kommentti},
    {KISA_LAHTOAIKA_NUMEROLLE, Lahtoaika},
    {KISA_AIKARIVEJA, Aikariveja},
};
// Every slot has its listener.
static_assert(std::size(KUUNTELIJAT) == KISAN_KUULIJOITA);


}  // namespace

void Rekisteroi_Kisatiedoston_Kuuntelijat() {
  for (const Paikka& p : KUUNTELIJAT) Rekisteroi_Kisan_Kuuntelija(p.paikka, p.kuuntelija);
}
