/*
 * Keeps the screen's list of times as a singly linked chain of rows, top row first, and edits and
 * repaints it. A new time is either inserted by its value or given to a row still without one;
 * removed rows go to a free chain, from which Uusi_Aikarivi takes them again. Rows are addressed
 * by position from the top, and the selected position is the first visible row plus the place on
 * the page. Changing a row does not repaint it: the caller paints with Paivita_Aikalista or leaves
 * it to Merkitse_Aikalista_Vanhentuneeksi, which gathers a run of changes into one paint on a
 * timer.
 */
#include "timing/aikalista.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include "devices/laitelokit.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/tekstikentat.h"
#include "timing/kisakello.h"

// Top row of the list; the order of the chain is the order on the screen.
Ruutuaika* aikarivit = nullptr;
// Rows taken off the list, kept for reuse until Vapauta_Aikarivit deletes them.
Ruutuaika* vapaat_aikarivit = nullptr;
// The number last given to a row. Being 16 bits wide, it goes from 65535 to 0.
std::uint16_t aikarivin_juokseva_numero = 0;
// Direction of the list: true puts later times above earlier ones, which reverses the comparison
// in Ohi_Ajan and the search in Varaa_Aikarivi.
bool uusin_ylimpana = false;
int nakyvat_aikarivit = 0;

namespace {

constexpr WORD KOMENTO_SIIRRA_VALINTAA = 2074;

bool Kaytossa(const Ruutuaika* r) { return (r->liput & RIVI_KAYTOSSA) != 0; }
bool On_Aika(const Ruutuaika* r) { return (r->liput & RIVI_AIKA) != 0; }
bool Kaytetty(const Ruutuaika* r) { return (r->liput & RIVI_KAYTETTY) != 0; }

// A row whose time lies past t in the list's direction: the walk of an
// insert in time order stops at it.
bool Ohi_Ajan(const Ruutuaika* r, std::int32_t t) {
  // A row without a time has no place in the order, so the walk goes past it.
  if (!On_Aika(r)) return false;
  return uusin_ylimpana ? r->aika < t : r->aika > t;
}

// Links the row after `edellinen`, or at the top when that is null.
void Linkita_Jalkeen(Ruutuaika* edellinen, Ruutuaika* rivi) {
  // The row's own link is set before the chain is pointed at it, or the rest of the list would be
  // lost.
  if (edellinen == nullptr) {
    rivi->seuraava = aikarivit;
    aikarivit = rivi;
  } else {
    rivi->seuraava = edellinen->seuraava;
    edellinen->seuraava = rivi;
  }
}

Ruutuaika* Uusi_Aikarivi_Ajalla(std::int32_t t) {
  Ruutuaika* rivi = Uusi_Aikarivi();
  if (rivi == nullptr) return nullptr;
  rivi->liput |= RIVI_KAYTOSSA | RIVI_AIKA;
  rivi->aika = t;
  return rivi;
}

Ruutuaika* Viimeinen_Rivi() {
  Ruutuaika* r = aikarivit;
  while (r != nullptr && r->seuraava != nullptr) r = r->seuraava;
  return r;
}

// A row leaving the list: onto the free list, into the device log when
// removed rows are logged, and cleared.
void Vapauta_Rivi(Ruutuaika* rivi) {
  // The link is overwritten here, so the caller must already have unlinked the row and read its
  // successor.
  rivi->seuraava = vapaat_aikarivit;
  vapaat_aikarivit = rivi;
  if (Vekkien_siivous)
    Kirjaa_Aikarivi_Kellolokiin(rivi->kanava, Kaytetty(rivi), rivi->aika, rivi->laji, rivi->kilpailija);
  // The log call above reads the time, the competitor and the applied flag, so clearing comes
  // after it.
  rivi->liput &= static_cast<std::uint8_t>(~(RIVI_KAYTOSSA | RIVI_AIKA | RIVI_KAYTETTY));
  rivi->aika = 0;
  rivi->rekisterointiaika = 0;
  rivi->laji = 0;
  rivi->kilpailija = -1;
}

// The row from the list, with the one above it; false when there is no row n.
bool Etsi_Rivi_Edeltajineen(int n, Ruutuaika** rivi, Ruutuaika** edellinen) {
  *edellinen = nullptr;
  *rivi = nullptr;
  // Position 0 is the top row. When n is past the end, the walk ends with a null row and the
  // result is false.
  if (n < 0) return false;
  Ruutuaika* r = aikarivit;
  for (int i = 0; r != nullptr && i < n; ++i) {
    *edellinen = r;
    r = r->seuraava;
  }
  *rivi = r;
  return r != nullptr;
}

// Deletes the whole chain and leaves its head null. The count is added to maara, so that several
// chains can be summed.
void Vapauta_Ketju(Ruutuaika*& alku, int& maara) {
  while (alku != nullptr) {
    Ruutuaika* seuraava = alku->seuraava;
    delete alku;
    alku = seuraava;
    ++maara;
  }
}

}  // namespace

// Takes a row from the free chain, or allocates one when that is empty. The row comes back
// unlinked, without time or competitor and not marked as in use: the caller links it, and
// Siivoa_Aikarivit would remove it if it were left unmarked. Null when memory runs out, and then
// no number is consumed.
Ruutuaika* Uusi_Aikarivi() {
  Ruutuaika* rivi = vapaat_aikarivit;
  if (rivi != nullptr) {
    vapaat_aikarivit = rivi->seuraava;
  } else {
    rivi = new (std::nothrow) Ruutuaika{};
    if (rivi == nullptr) return nullptr;
  }
  rivi->liput &= static_cast<std::uint8_t>(~RIVIN_VAIHTUVAT_LIPUT);
  rivi->aika = 0;
  rivi->rekisterointiaika = 0;
  rivi->laji = 0;
  rivi->kanava = 0;
  rivi->koodi[0] = '\0';
  rivi->kilpailija = -1;
  rivi->rivinumero = ++aikarivin_juokseva_numero;
  rivi->seuraava = nullptr;
  return rivi;
}

Ruutuaika* Lisaa_Aikarivi(std::int32_t aika) {
  Ruutuaika* edellinen = nullptr;
  int paikka = 0;
  // Oldest first with rows 100 and 200, a time of 150 passes 100, stops at 200 and is linked
  // between them. An equal time does not stop the walk, so the newcomer goes below the rows with
  // the same time.
  for (Ruutuaika* r = aikarivit; r != nullptr && !Ohi_Ajan(r, aika); r = r->seuraava, ++paikka) edellinen = r;
  Ruutuaika* rivi = Uusi_Aikarivi_Ajalla(aika);
  if (rivi == nullptr) return nullptr;
  Linkita_Jalkeen(edellinen, rivi);
  // The selection stays on the row it was on.
  if (uusin_ylimpana && paikka <= ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka) ++valitun_rivin_sivupaikka;
  return rivi;
}

Ruutuaika* Hae_Aikarivi(int n) {
  Ruutuaika* rivi = nullptr;
  Ruutuaika* edellinen = nullptr;
  Etsi_Rivi_Edeltajineen(n, &rivi, &edellinen);
  return rivi;
}

// Gives the time to a waiting row that stands before the first row past that time, and creates a
// row when there is none. Oldest first with 100, waiting P, waiting Q, 300, a time of 200 goes to
// P; newest first with 300, P, Q, 100 it goes to Q.
Ruutuaika* Lisaa_Aika_Odottavaan_Riviin(std::int32_t aika) {
  if (aikarivit == nullptr) {
    aikarivit = Uusi_Aikarivi_Ajalla(aika);
    // A negative place means that no row was selected; the first row of an empty list becomes the
    // selected one.
    if (aikarivit != nullptr && valitun_rivin_sivupaikka < 0) valitun_rivin_sivupaikka = 0;
    return aikarivit;
  }
  Ruutuaika* odottava = nullptr;
  Ruutuaika* viimeinen_ajallinen = nullptr;
  int kuljettu = 0;
  for (Ruutuaika* r = aikarivit; r != nullptr && !Ohi_Ajan(r, aika); r = r->seuraava, ++kuljettu) {
    if (!On_Aika(r)) {
      // Newest first the waiting row nearest the time is the last one seen,
      // oldest first the first one.
      if (uusin_ylimpana || odottava == nullptr) odottava = r;
    } else {
      viimeinen_ajallinen = r;
    }
  }
  if (odottava != nullptr) {
    odottava->liput |= RIVI_KAYTOSSA | RIVI_AIKA;
    odottava->aika = aika;
    return odottava;
  }
  Ruutuaika* rivi = Uusi_Aikarivi_Ajalla(aika);
  if (rivi == nullptr) return nullptr;
  if (uusin_ylimpana) {
    Linkita_Jalkeen(nullptr, rivi);
    if (kuljettu <= valitun_rivin_sivupaikka) ++valitun_rivin_sivupaikka;
  } else {
    Linkita_Jalkeen(viimeinen_ajallinen != nullptr ? viimeinen_ajallinen : aikarivit, rivi);
  }
  return rivi;
}

// Finds a row that can take a competitor, at or near the position, and adds one at the growing end
// of the list when none fits. The row is returned as it is: marking it as in use and setting the
// competitor are left to the caller.
Ruutuaika* Varaa_Aikarivi(int paikka) {
  auto Vapaa = [](const Ruutuaika* r) { return !Kaytossa(r) || r->kilpailija < 0; };
  if (!uusin_ylimpana) {
    int i = 0;
    for (Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava, ++i)
      if (i >= paikka && Vapaa(r)) return r;
    Ruutuaika* rivi = Uusi_Aikarivi();
    if (rivi != nullptr) Linkita_Jalkeen(Viimeinen_Rivi(), rivi);
    return rivi;
  }
  // Newest first, the search remembers the last vacant row on its way down. With position 2 and
  // rows 1 and 2 taken, a vacant row 3 is chosen; if row 3 is taken too, the walk stops there and
  // a vacant row 0 is used.
  Ruutuaika* muistettu = nullptr;
  int i = 0;
  for (Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava, ++i) {
    if (Vapaa(r)) {
      muistettu = r;
      if (i >= paikka) break;
    } else if (i > paikka) {
      break;
    }
  }
  if (muistettu != nullptr) return muistettu;
  Ruutuaika* rivi = Uusi_Aikarivi();
  if (rivi == nullptr) return nullptr;
  const bool oli_riveja = aikarivit != nullptr;
  Linkita_Jalkeen(nullptr, rivi);
  // The new top row pushes the others down by one, so the selection follows its row. An empty list
  // had no row to follow.
  if (oli_riveja) ++valitun_rivin_sivupaikka;
  return rivi;
}

// Inserts an empty row so that it lands at the position: 0 or less means the top, and a position
// past the end means the bottom.
Ruutuaika* Lisaa_Odottava_Rivi(int paikka) {
  Ruutuaika* rivi = Uusi_Aikarivi();
  if (rivi == nullptr) return nullptr;
  Ruutuaika* edellinen = nullptr;
  int i = 0;
  for (Ruutuaika* r = aikarivit; r != nullptr && i < paikka; r = r->seuraava, ++i) edellinen = r;
  Linkita_Jalkeen(edellinen, rivi);
  return rivi;
}

// The position of the lowest row in use counted from 1, not the number of such rows: with used,
// unused, used, unused the result is 3. The scroll range needs this, since gaps take up lines too.
int Aikarivien_Maara() {
  int maara = 0;
  int i = 0;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
    ++i;
    if (Kaytossa(r)) maara = i;
  }
  return maara;
}

int Laske_Kilpailijan_Aikarivit(int karsina) {
  // Rows without a competitor hold -1, which a negative argument would otherwise match.
  if (karsina < 0) return 0;
  int maara = 0;
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
    if (Kaytossa(r) && r->kilpailija == karsina) ++maara;
  return maara;
}

int Onko_Sarjalla_Aikarivi(int sarja) {
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) {
    if (!Kaytossa(r) || r->kilpailija < 0) continue;
    const Kilpailija* k = Kilpailija_Paikassa(r->kilpailija);
    if (k != nullptr && k->ClassID == sarja) return 1;
  }
  return 0;
}

namespace {

// A row that keeps its competitor off the list of those still to come.
bool Kilpailijan_Aikarivi(const Ruutuaika* r) { return Kaytossa(r) && r->laji != TLAJI_LAHTOAIKA; }

}  // namespace

Ruutuaika* Etsi_Kilpailijan_Aikarivi(int karsina) {
  for (Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
    if (Kilpailijan_Aikarivi(r) && r->kilpailija == karsina) return r;
  return nullptr;
}

// Flags are set but not cleared, so marks already in the vector stay. The vector grows to n when
// shorter and is not shrunk; competitors at n or above are left out.
void Merkitse_Kilpailijat_Aikariveilla(std::vector<bool>& liput, int n) {
  if (n > static_cast<int>(liput.size())) liput.resize(static_cast<std::size_t>(n), false);
  for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
    if (Kilpailijan_Aikarivi(r) && r->kilpailija >= 0 && r->kilpailija < n) liput[static_cast<std::size_t>(r->kilpailija)] = true;
}

// Takes the unused rows off the list, and the applied ones too when asked, and returns how many
// rows remain. Clearing the in-use flag is what selects an applied row for removal in the test
// that follows.
int Siivoa_Aikarivit(bool myos_kaytetyt) {
  int pidetty = 0;
  Ruutuaika* edellinen = nullptr;
  Ruutuaika* r = aikarivit;
  while (r != nullptr) {
    // Read before the row is released, because Vapauta_Rivi reuses the link for the free chain.
    Ruutuaika* seuraava = r->seuraava;
    if (Kaytossa(r) && Kaytetty(r) && myos_kaytetyt) {
      // With running numbers the newest row stays, so that the numbering goes on from it.
      if (!(Juokseva_laskuri && r->rivinumero == aikarivin_juokseva_numero)) r->liput &= ~RIVI_KAYTOSSA;
    }
    if (Kaytossa(r)) {
      ++pidetty;
      // Oldest first, without running numbers, the rows are renumbered from 1 without gaps: when
      // row 2 of 1, 2, 3 goes, the old 3 becomes 2, and the counter set below makes the next new
      // row 3.
      if (!Juokseva_laskuri && !uusin_ylimpana) r->rivinumero = static_cast<std::uint16_t>(pidetty);
      edellinen = r;
    } else {
      if (edellinen == nullptr) aikarivit = seuraava;
      else edellinen->seuraava = seuraava;
      Vapauta_Rivi(r);
    }
    r = seuraava;
  }
  if (!Juokseva_laskuri) {
    // Newest first the remaining rows keep their numbers, so the counter can start over only once
    // the list is empty.
    if (!uusin_ylimpana) aikarivin_juokseva_numero = static_cast<std::uint16_t>(pidetty);
    else if (pidetty == 0) aikarivin_juokseva_numero = 0;
  }
  return pidetty;
}

// Deletes both chains instead of recycling the rows, so a row pointer kept from before is no
// longer valid. Returns the number of rows deleted, free ones included, or 0 when the operator
// declines.
int Vapauta_Aikarivit(bool kysy) {
  if (kysy && MessageBox(paaikkuna, "Ruudun ajat saavat hävitä?", "Varmistus", MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return 0;
  int maara = 0;
  Vapauta_Ketju(aikarivit, maara);
  Vapauta_Ketju(vapaat_aikarivit, maara);
  return maara;
}

int Vaihda_Aikarivien_Kilpailijat(int n, int suunta) {
  Ruutuaika* ylempi = nullptr;
  Ruutuaika* edellinen = nullptr;
  // The pair is named by its upper row: n = 3 with suunta -1 means rows 2 and 3, with suunta 1
  // rows 3 and 4. The result is -1 without an upper row, 0 without a lower one and 1 after a
  // change.
  if (!Etsi_Rivi_Edeltajineen(suunta < 1 ? n + suunta : n, &ylempi, &edellinen)) return -1;
  Ruutuaika* alempi = ylempi->seuraava;
  if (alempi == nullptr) return 0;
  if (Kaytetty(ylempi) || Kaytetty(alempi)) {
    // An applied row keeps its competitor: the rows move instead.
    ylempi->seuraava = alempi->seuraava;
    alempi->seuraava = ylempi;
    if (edellinen == nullptr) aikarivit = alempi;
    else edellinen->seuraava = alempi;
    return 1;
  }
  // The times stay where they are; the competitor moves together with its registration time.
  std::swap(ylempi->kilpailija, alempi->kilpailija);
  std::swap(ylempi->rekisterointiaika, alempi->rekisterointiaika);
  // After the swap a row can be left with neither competitor nor time, and such a row is no longer
  // in use.
  for (Ruutuaika* r : {ylempi, alempi}) {
    if (r->kilpailija >= 0 || On_Aika(r)) r->liput |= RIVI_KAYTOSSA;
    else r->liput &= ~RIVI_KAYTOSSA;
  }
  return 1;
}

// Removes row n, or only part of its contents, depending on tapa. Rows that are unused or already
// applied go at once, without a question. The result is nonzero only when the bottom row left the
// list, which tells the caller that the position no longer has a row.
int Poista_Aikarivi(int n, int tapa) {
  Ruutuaika* rivi = nullptr;
  Ruutuaika* edellinen = nullptr;
  if (!Etsi_Rivi_Edeltajineen(n, &rivi, &edellinen)) return 0;
  if (Kaytossa(rivi) && !Kaytetty(rivi)) {
    if (tapa == POISTO_AIKA_POIS) {
      // Only the flag goes. The value stays in aika, and Avaa_Korjaus offers it again if the
      // waiting row is edited.
      rivi->liput &= ~RIVI_AIKA;
      if (rivi->kilpailija >= 0) return 0;  // stays waiting for a time
    } else if (tapa == POISTO_KYSYEN && On_Aika(rivi)) {
      // The first removal takes the competitor and leaves the time; removing the row again asks
      // about the time itself.
      if (rivi->kilpailija >= 0) {
        rivi->kilpailija = -1;
        rivi->rekisterointiaika = 0;
        return 0;
      }
      char teksti[20];
      Aika_Tekstiksi(teksti, rivi->aika, '@');
      if (MessageBox(paaikkuna, teksti, "Tämä aika poistetaan?", MB_YESNO) != IDYES) return 0;
    }
  }
  // Must be read before Vapauta_Rivi, which overwrites the link.
  const bool viimeinen = rivi->seuraava == nullptr;
  if (edellinen == nullptr) aikarivit = rivi->seuraava;
  else edellinen->seuraava = rivi->seuraava;
  Vapauta_Rivi(rivi);
  return viimeinen ? VIIMEINEN_RIVI_POISTETTU : 0;
}

LRESULT CmdPoistaTamaAika(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const int valittu = ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka;
  int tulos = 0;
  // A row in use and not applied only loses its time; a competitor keeps it waiting.
  if (Hae_Aikarivi(valittu) != nullptr) tulos = Poista_Aikarivi(valittu, POISTO_AIKA_POIS);
  // Posted rather than sent, so the selection command is handled after this one has returned.
  PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(KOMENTO_SIIRRA_VALINTAA, tulos != 0 ? 1 : 0), tulos);
  return 0;
}

// ---- Time edit dialog --------------------------------------------------------------

namespace {


// Pairs a radio button with the precision code that the time conversions take.
struct Tarkkuusnappi {
  int tunnus;
  char koodi;
};
constexpr Tarkkuusnappi TARKKUUSNAPIT[] = {
    {AIKAKORJAUS_SEKUNNIT, '='},
    {AIKAKORJAUS_KYMMENYKSET, '>'},
    {AIKAKORJAUS_SADASOSAT, '?'},
    {AIKAKORJAUS_TUHANNESOSAT, '@'},
};

// Kept for the program run: the dialog opens where it was last closed.
bool korjauksen_paikka_tiedossa = false;
// Meaningful only once korjauksen_paikka_tiedossa is true.
RECT korjauksen_paikka{};
// Created at the first opening and shared by later ones.
HFONT korjauksen_kirjasin = nullptr;
// The row being edited, set by Avaa_Korjaus and null again after Sulje_Korjaus. It points into the
// list and does not own the row.
Ruutuaika* korjattava_rivi = nullptr;

void Nayta_Korjattava_Aika(HWND dialogi, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, Vasensaraketarkkuus);
  SetDlgItemText(dialogi, AIKAKORJAUS_AIKA, teksti);
  // The whole text is selected, so typing replaces it.
  SendDlgItemMessage(dialogi, AIKAKORJAUS_AIKA, EM_SETSEL, 0, -1);
  for (const Tarkkuusnappi& n : TARKKUUSNAPIT)
    if (n.koodi == Vasensaraketarkkuus)
      CheckRadioButton(dialogi, AIKAKORJAUS_SEKUNNIT, AIKAKORJAUS_TUHANNESOSAT, n.tunnus);
}

// The typed time at the shown precision; false when the text has no digits.
bool Lue_Korjattu_Aika(HWND dialogi, std::int32_t* aika) {
  char teksti[40] = "";
  GetDlgItemText(dialogi, AIKAKORJAUS_AIKA, teksti, sizeof teksti);
  char kopio[40];
  // The split works on a copy, which keeps teksti whole for the conversion below.
  std::memcpy(kopio, teksti, sizeof kopio);
  char* kentat[4];
  if (Jaa_Numerokenttiin(kopio, kentat, static_cast<int>(std::strlen(kopio)), 4) < 1) {
    *aika = 0;
    return false;
  }
  *aika = Lue_Aika_Tekstista(teksti, Vasensaraketarkkuus);
  return true;
}

// The channel is the first character of the field; an empty field, a space or a control character
// gives 'x'. The unsigned comparison keeps characters above 127 from looking negative and being
// replaced.
char Korjattu_Kanava(HWND dialogi) {
  char teksti[4] = "";
  GetDlgItemText(dialogi, AIKAKORJAUS_KANAVA, teksti, sizeof teksti);
  return static_cast<unsigned char>(teksti[0]) < 33 ? 'x' : teksti[0];
}

void Sulje_Korjaus(HWND dialogi, INT_PTR tulos) {
  // The position has to be read while the window still exists, hence before EndDialog.
  if (GetWindowRect(dialogi, &korjauksen_paikka)) korjauksen_paikka_tiedossa = true;
  korjattava_rivi = nullptr;
  EndDialog(dialogi, tulos);
}

void Avaa_Korjaus(HWND dialogi, Ruutuaika* rivi) {
  korjattava_rivi = rivi;
  if (!korjauksen_paikka_tiedossa) {
    Sijoita_Vasemmalle_Tilarivin_Ylle(dialogi, paaikkuna);
  } else {
    SetWindowPos(dialogi, nullptr, korjauksen_paikka.left, korjauksen_paikka.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (korjauksen_kirjasin == nullptr) {
    korjauksen_kirjasin = Luo_Vaihtuvavali_Kirjasin(28, 0, 700, "Microsoft Sans Serif");
    // Null instead of the error value lets the next opening try again, and this one keeps the
    // dialog's own font.
    if (korjauksen_kirjasin == KIRJASIN_VIRHE) korjauksen_kirjasin = nullptr;
  }
  if (korjauksen_kirjasin != nullptr) {
    SendDlgItemMessage(dialogi, AIKAKORJAUS_AIKA, WM_SETFONT, reinterpret_cast<WPARAM>(korjauksen_kirjasin), TRUE);
    SendDlgItemMessage(dialogi, AIKAKORJAUS_KANAVA, WM_SETFONT, reinterpret_cast<WPARAM>(korjauksen_kirjasin), TRUE);
  }

  std::int32_t aika = rivi->aika;
  char kanava = rivi->kanava;
  // For a row without a time the dialog proposes one: the value left in aika with channel 'X',
  // else the registration time with 'E', else the race clock, also with 'E'. Nothing is stored in
  // the row until the operator accepts.
  if (!On_Aika(rivi)) {
    kanava = 'X';
    if (aika == 0) {
      aika = static_cast<std::int32_t>(rivi->rekisterointiaika);
      kanava = 'E';
    }
    if (aika == 0) aika = Lue_Kisakello('@');
  }
  const char kanavateksti[2] = {kanava, '\0'};
  SetDlgItemText(dialogi, AIKAKORJAUS_KANAVA, kanavateksti);
  SetDlgItemInt(dialogi, AIKAKORJAUS_KANAVAKOODI, static_cast<unsigned char>(kanava), FALSE);
  Nayta_Korjattava_Aika(dialogi, aika);
  SetFocus(GetDlgItem(dialogi, AIKAKORJAUS_AIKA));
}

}  // namespace

// Handles the edit of one row, passed in lParam at WM_INITDIALOG. The dialog ends with 1 after OK
// or after storing the registration time, and with 0 when the row was not touched.
INT_PTR DlgAikaKorjaus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Ruutuaika* rivi = reinterpret_cast<Ruutuaika*>(lParam);
    if (rivi == nullptr) {
      EndDialog(dialogi, 0);
      return TRUE;
    }
    Avaa_Korjaus(dialogi, rivi);
    // FALSE, because Avaa_Korjaus has already set the focus and the dialog manager must not move
    // it.
    return FALSE;
  }
  if (viesti == WM_CLOSE) {
    Sulje_Korjaus(dialogi, 0);
    return TRUE;
  }
  if (viesti != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  Ruutuaika* rivi = korjattava_rivi;
  const int tunnus = LOWORD(wParam);
  for (const Tarkkuusnappi& n : TARKKUUSNAPIT) {
    if (tunnus != n.tunnus) continue;
    std::int32_t aika = 0;
    // The text is read at the old precision before the code changes, then written back at the new
    // one. A text without digits becomes zero.
    Lue_Korjattu_Aika(dialogi, &aika);
    Vasensaraketarkkuus = n.koodi;
    Nayta_Korjattava_Aika(dialogi, aika);
    return TRUE;
  }
  std::int32_t aika = 0;
  switch (tunnus) {
    case IDOK:
      if (rivi != nullptr) {
        // Without digits the row goes back to waiting for a time; its competitor and the old value
        // stay.
        if (!Lue_Korjattu_Aika(dialogi, &aika)) {
          rivi->liput &= ~RIVI_AIKA;
        } else {
          rivi->aika = aika;
          // Edited by hand from now on.
          if (aika > 0) rivi->liput = (rivi->liput | RIVI_AIKA) & ~RIVI_LAITTEELTA;
        }
        rivi->kanava = Korjattu_Kanava(dialogi);
      }
      Sulje_Korjaus(dialogi, 1);
      return TRUE;
    case AIKAKORJAUS_KOPIO:
      // The time goes to the main window as a message of its own, with the channel in the high
      // word of wParam ('x', code 120, gives 120 << 16). The edited row keeps its contents, and a
      // time below 1 is not sent.
      Lue_Korjattu_Aika(dialogi, &aika);
      if (aika >= 1)
        PostMessage(paaikkuna, WM_AIKA_NUMEROLLA,
                    static_cast<WPARAM>(static_cast<unsigned char>(Korjattu_Kanava(dialogi))) << 16, aika);
      Sulje_Korjaus(dialogi, 0);
      return TRUE;
    case AIKAKORJAUS_SIRUAJAKSI:
      Lue_Korjattu_Aika(dialogi, &aika);
      // The field is unsigned, so a negative time is stored as 0 instead of wrapping to a huge
      // value.
      if (rivi != nullptr) rivi->rekisterointiaika = static_cast<std::uint32_t>(aika > 0 ? aika : 0);
      Sulje_Korjaus(dialogi, 1);
      return TRUE;
    case IDCANCEL:
      Sulje_Korjaus(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// Position of the row at the top of the page; adding valitun_rivin_sivupaikka gives the selected
// row's position in the list.
int ensimmainen_nakyva_rivi = 0;
// The part of the window that Paivita_Aikalista invalidates.
RECT aikaruutu{};

unsigned aikalistan_piirrot = 0;
// True while a paint started by events is running, false during one asked for directly.
bool aikalistan_kellon_piirto = false;

namespace {

// What waits for the list's clock.
bool aikalista_vanhentunut = false;
// Set when the number of rows may have changed as well, so the scroll range must be recomputed.
bool vieritysalue_vanhentunut = false;
std::uint64_t vanhentunut_ms = 0;  // GetTickCount64 when the rows became stale
HWND ajastimen_ikkuna = nullptr;   // the window whose clock runs, null when none

void Pysayta_Aikalistan_Ajastin() {
  if (ajastimen_ikkuna != nullptr) KillTimer(ajastimen_ikkuna, AIKALISTAN_AJASTIN);
  ajastimen_ikkuna = nullptr;
}

// A paint for events rather than for the operator.
void Piirra_Tapahtumille(HWND ikkuna) {
  // UpdateWindow inside the call paints before it returns, so the flag covers the whole paint.
  aikalistan_kellon_piirto = true;
  Paivita_Aikalista(ikkuna);
  aikalistan_kellon_piirto = false;
}

}  // namespace

// Settles what was pending without painting: clears the stale mark, stops the clock and renews the
// scroll range. The range is at least the page height: 5 rows on a page of 20 give 20.
void Tee_Aikalistan_Odottava_Tyo(HWND ikkuna) {
  aikalista_vanhentunut = false;
  Pysayta_Aikalistan_Ajastin();
  if (vieritysalue_vanhentunut) {
    vieritysalue_vanhentunut = false;
    SetScrollRange(ikkuna, SB_VERT, 0, std::max(Aikarivien_Maara(), nakyvat_aikarivit), FALSE);
  }
}

int Paivita_Aikalista(HWND ikkuna) {
  // Whatever waited for the clock is shown now.
  Tee_Aikalistan_Odottava_Tyo(ikkuna);
  // The range was renewed first, because SetScrollPos below limits the position to the range in
  // force.
  InvalidateRect(ikkuna, &aikaruutu, TRUE);
  UpdateWindow(ikkuna);
  return SetScrollPos(ikkuna, SB_VERT, ensimmainen_nakyva_rivi + valitun_rivin_sivupaikka, TRUE);
}

// Notes that the rows have changed and sees to it that they are painted soon, so that a burst of
// events costs one paint. With vieritysalue the scroll range is renewed too; once requested, it
// stays pending through later calls without it.
void Merkitse_Aikalista_Vanhentuneeksi(HWND ikkuna, bool vieritysalue) {
  if (!IsWindow(ikkuna)) return;
  const std::uint64_t nyt = GetTickCount64();
  // Rows left stale by a window that is gone do not count.
  if (!aikalista_vanhentunut || ajastimen_ikkuna != ikkuna) vanhentunut_ms = nyt;
  aikalista_vanhentunut = true;
  vieritysalue_vanhentunut = vieritysalue_vanhentunut || vieritysalue;
  // The clock's message waits until the queue is empty: under a steady
  // stream of events it never comes, so rows stale for long are painted now.
  if (nyt - vanhentunut_ms >= AIKALISTAN_PIIRTO_VIIMEISTAAN_MS) {
    Piirra_Tapahtumille(ikkuna);
    return;
  }
  // A running clock is left alone: restarting it at each event would keep postponing the paint.
  if (ajastimen_ikkuna == ikkuna) return;
  Pysayta_Aikalistan_Ajastin();
  // Without a clock (not on the UI thread) the rows are painted at once rather than late.
  if (SetTimer(ikkuna, AIKALISTAN_AJASTIN, AIKALISTAN_AJASTIN_MS, nullptr) == 0) {
    Paivita_Aikalista(ikkuna);
    return;
  }
  ajastimen_ikkuna = ikkuna;
}

bool Aikalista_Odottaa_Piirtoa() { return aikalista_vanhentunut; }

LRESULT Aikalistan_Ajastin(HWND ikkuna) {
  // The timer would repeat, so it is stopped at its first message; the next stale mark starts a
  // new one.
  KillTimer(ikkuna, AIKALISTAN_AJASTIN);
  if (ajastimen_ikkuna == ikkuna) ajastimen_ikkuna = nullptr;
  // A message already queued can arrive after a direct paint, and then there is nothing left to
  // show.
  if (aikalista_vanhentunut && IsWindow(ikkuna)) Piirra_Tapahtumille(ikkuna);
  return 0;
}
