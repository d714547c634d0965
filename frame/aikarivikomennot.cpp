// Commands on the selected row of the timing screen: recording its time for
// its competitor, copying it, editing it, the competitor's card and results,
// the next expected finisher, printing and clearing the list.
#include <cstdint>
#include <cstring>
#include <new>

#include "competitors/urheilijakortti.h"
#include "frame/aikaruutu.h"
#include "frame/aikatapahtumat.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulosteet.h"
#include "timing/aikalista.h"
#include "timing/aikarivin_teksti.h"
#include "timing/kisakello.h"
#include "timing/seurantaikkunat.h"
#include "timing/uudet_aikarivit.h"

namespace {

constexpr WORD KOMENTO_SIIRRA_VALINTAA = 2074;
constexpr WORD KOMENTO_KILPAILIJAKORTTI = 1092;
constexpr WORD KOMENTO_MAALIN_SEURANTA = 1295;
constexpr LPARAM YLOS = 38;
constexpr LPARAM ALAS = 40;
constexpr int VIESTIN_OSA = 4;
constexpr int VIESTIN_KESTO = 10;  // seconds of the timer's countdown

// Index into the whole time list, not the page: with row 40 at the top and the selection at page
// position 3 it is 43. It is worked out afresh in each command, since scrolling and selecting
// change its two parts.
int Valittu_Rivi() { return ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka; }

// The low word carries the command, the high word the number of rows and lParam the direction.
// Being posted, the move is handled only after the current command has returned.
void Siirra_Valintaa(HWND ikkuna, int riveja, LPARAM suunta) {
  PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_SIIRRA_VALINTAA, riveja), suunta);
}

// After a recording the selection goes on to the next newer row.
void Siirry_Seuraavaan(HWND ikkuna) { Siirra_Valintaa(ikkuna, 1, uusin_ylimpana ? YLOS : ALAS); }

// The selected row recorded by the code; the message, when given, on failure.
LRESULT Kirjaa_Valittu(HWND ikkuna, int koodi, const char* virhe) {
  // A negative result means nothing was recorded; the selection then stays on the row, so the
  // operator can try another command on it.
  if (Kirjaa_Aikarivi(Valittu_Rivi(), koodi) >= 0) {
    Siirry_Seuraavaan(ikkuna);
  } else if (virhe != nullptr) {
    // The text and its countdown are set together; a text set alone would run on whatever was left
    // of an earlier message's count.
    Aseta_Tilarivin_Teksti_Varilla(virhe, VIESTIN_OSA, 0, palkin_vari);
    tilarivin_viestilaskuri = VIESTIN_KESTO;
  }
  return 0;
}

}  // namespace

// Without a message a refused start time leaves the status bar as it was; the penalty lap command
// does the same.
LRESULT CmdLahtoajaksi(HWND ikkuna, WORD, WPARAM, LPARAM) { return Kirjaa_Valittu(ikkuna, KIRJAUS_LAHTO, nullptr); }

// The one text stands for any negative result of the recording, whatever its cause.
LRESULT CmdMaaliajaksi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Kirjaa_Valittu(ikkuna, KIRJAUS_MAALI, "Vanha väliaika parempi");
}

LRESULT CmdValiajaksi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Kirjaa_Valittu(ikkuna, KIRJAUS_VALIAIKA, "Ei kelpaa väliajaksi");
}

LRESULT CmdKierrosajaksi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Kirjaa_Valittu(ikkuna, KIRJAUS_KIERROS, "Urheilijaa ei ole");
}

LRESULT CmdSakkokierrokseksi(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return Kirjaa_Valittu(ikkuna, KIRJAUS_SAKKOKIERROS, nullptr);
}

// A row can exist without a time, for example one that CmdHaeTulija filled with a competitor only,
// so the flag is tested before the time is used. The source row itself is not changed.
LRESULT CmdKopioiAika(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Rivi());
  if (rivi != nullptr && (rivi->liput & RIVI_AIKA)) Laheta_Uutena_Aikana(ikkuna, 'K', rivi->aika);
  return 0;
}

LRESULT CmdAikaleima(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Laheta_Uutena_Aikana(ikkuna, 'N', Lue_Kisakello('@'));
  return 0;
}

// A time already used for a competitor is locked here, before the dialog opens. The dialog gets
// the row's own pointer, which is null when the selected place has no row.
LRESULT CmdMuutaAikaa(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Ruutuaika* rivi = Hae_Aikarivi(Valittu_Rivi());
  if (rivi != nullptr && (rivi->liput & RIVI_KAYTETTY)) {
    MessageBox(ikkuna, "Ei saa muuttaa", "Aika on sidottu", MB_OK | MB_ICONWARNING);
    return 0;
  }
  // Only the result 1 posts the selection message, with zero rows and no direction; a cancelled
  // dialog posts nothing.
  if (DialogBoxParam(GetModuleHandle(nullptr), "AIKA_KORJAUS", ikkuna, DlgAikaKorjaus,
                     reinterpret_cast<LPARAM>(rivi)) == 1)
    Siirra_Valintaa(ikkuna, 0, 0);
  return 0;
}

// No row gives -1, while a row without a competitor is an ordinary case and gives 0. The
// competitor's index travels in lParam, where CmdKilpailijakortti reads it.
LRESULT CmdMuutaKilpailijaa(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Rivi());
  if (rivi == nullptr) return -1;
  if (rivi->kilpailija < 0) return 0;
  PostMessage(ikkuna, WM_COMMAND, KOMENTO_KILPAILIJAKORTTI, rivi->kilpailija);
  Siirra_Valintaa(ikkuna, 0, 0);
  return 0;
}

// Index 0 is a real competitor, so only negative values are turned away.
LRESULT CmdKilpailijakortti(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  if (lParam >= 0) Avaa_Urheilijakortti(ikkuna, static_cast<int>(lParam), -1, 0);
  return 0;
}

// Puts the next expected competitor on the selected place. The flag is added with OR and the time
// is not touched, so what the row already holds stays. With nobody expected the list is left as it
// is.
LRESULT CmdHaeTulija(HWND ikkuna, WORD, WPARAM, LPARAM) {
  std::int32_t aika = 0;
  const int tulija = Seuraava_Lahtija(&aika);
  if (tulija < 0) return 0;
  Ruutuaika* rivi = Varaa_Aikarivi(Valittu_Rivi());
  if (rivi != nullptr) {
    rivi->liput |= RIVI_KAYTOSSA;
    rivi->kilpailija = static_cast<std::int16_t>(tulija);
  }
  Paivita_Aikalista(ikkuna);
  return 0;
}

LRESULT CmdTyhjennaAikaikkuna(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // Whatever the answer, the view goes to the top.
  Vapauta_Aikarivit(true);
  // Both parts of Valittu_Rivi must go to zero, or the selection would still point at a place from
  // before the clearing.
  ensimmainen_nakyva_rivi = 0;
  valitun_rivin_sivupaikka = 0;
  Paivita_Aikalista(ikkuna);
  return 0;
}

LRESULT CmdSiivoaAikarivit(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // Applied rows leave too.
  return Tiivista_Ja_Paivita_Aikalista(ikkuna, 1);
}

LRESULT CmdSarjanTulokset(HWND, WORD, WPARAM, LPARAM) {
  const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Rivi());
  if (rivi == nullptr) return -1;
  const Kilpailija* k = Kilpailija_Paikassa(rivi->kilpailija);
  if (rivi->kilpailija < 0 || k == nullptr) return 0;
  // The order list can have to hold every competitor, so it is sized by the reserved count plus
  // two. The non-throwing allocation turns lack of memory into the return value -2.
  auto* lista = new (std::nothrow) std::int16_t[static_cast<std::size_t>(Kilpailijoita_Varattu()) + 2];
  if (lista == nullptr) return -2;
  const int sarja = k->ClassID;
  const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista);
  // A class without results prints nothing, not even the advertisement, but the list is still
  // freed below.
  if (maara >= 1) {
    Tulosta_Sarjan_Tulokset(sarja, lista, maara, tulostuksen_rivimalli, tulostuksen_historia);
    Tulosta_Mainos(0);
    char loppu[1] = "";
    tulostusrivi = Tulosta_Puskuri(8, loppu, 0);
  }
  delete[] lista;
  return 0;
}

// The class of the selected row's competitor comes first; without a row or a competitor the latest
// class is used. A class number under 1 posts nothing.
LRESULT CmdSeuraaValitunSarjaa(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const Ruutuaika* rivi = Hae_Aikarivi(Valittu_Rivi());
  const Kilpailija* k = rivi != nullptr ? Kilpailija_Paikassa(rivi->kilpailija) : nullptr;
  int sarja = viimeisin_sarja;
  if (rivi != nullptr && rivi->kilpailija >= 0 && k != nullptr) sarja = k->ClassID;
  if (sarja >= 1) PostMessage(ikkuna, WM_COMMAND, KOMENTO_MAALIN_SEURANTA, sarja);
  return 0;
}

LRESULT CmdTulostaAikalista(HWND, WORD, WPARAM, LPARAM) {
  Tulosta_Sivun_Otsikko(-1, 32, Lue_Otsikko("KTOT", "Tilanne"));
  char rivi[AIKARIVIN_TULOSTE + 1];
  rivi[0] = '\0';
  tulostusrivi = Tulosta_Puskuri(1, rivi, 0);
  // One sheet however long: the time list makes no sheet breaks.
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
    // The buffer is shared by the rows, so it is blanked each time; otherwise the tail of a longer
    // row could show behind a shorter one.
    std::memset(rivi, ' ', AIKARIVIN_TULOSTE);
    rivi[AIKARIVIN_TULOSTE] = '\0';
    // The length returned by the formatter, not the terminator after the blanks, tells how much of
    // the buffer is printed.
    const int pituus = Tee_Aikarivin_Teksti(r, rivi);
    tulostusrivi = Tulosta_Puskuri(1, rivi, pituus);
  }
  Tulosta_Mainos(0);
  // The closing call comes after the advertisement, in the same order as in CmdSarjanTulokset, and
  // its zero length means that the last row's text still in the buffer is not passed as content.
  tulostusrivi = Tulosta_Puskuri(8, rivi, 0);
  return 0;
}
