// The competition tree HAKEMISTO: clubs and their athletes, heat
// competitions, relays with their leg classes and every other class with its
// competitors, and beside it all stored data of the selected item. A double
// click opens the item's editor; the tree itself changes nothing.
#pragma once
#include <cstdint>

#include "platform/treeview.h"
#include "platform/types.h"

// Controls of the dialog.
constexpr int HAKEMISTO_PUU = 404;
constexpr int HAKEMISTO_TIEDOT = 1377;

// Room of an information text, its NUL included; a longer text is cut.
constexpr int HAKEMISTOTEKSTIN_KOKO = 3000;

// Each item's parameter: the low 16 bits its kind, the high 16 bits an index
// or a count (the competitor's slot, the class index, a folder's count).
constexpr int HAKEMISTO_JUURI = 0;
constexpr int HAKEMISTO_KILPAILIJA = 1;
constexpr int HAKEMISTO_SARJA = 2;
constexpr int HAKEMISTO_KOONTI = 4;
constexpr int HAKEMISTO_KANSIO = 5;
inline std::uint32_t Hakemiston_Parametri(int luku, int laji) {
  return (static_cast<std::uint32_t>(luku & 0xFFFF) << 16) | static_cast<std::uint32_t>(laji & 0xFFFF);
}

// Collection codes of Lisaa_Koontisolmu: a relay ("Viesti"), heats ("Erät"),
// a relay inside a heat competition ("Parisprintti").
constexpr int KOONTI_VIESTI = 70;
constexpr int KOONTI_ERAT = 7;
constexpr int KOONTI_PARISPRINTTI = 700;

// The collection item of the class under `ylempi`: the code, the word of the
// collection code (none for other codes) and "Koonti". The new item.
HTREEITEM Lisaa_Koontisolmu(int sarja, HWND puu, HTREEITEM ylempi, int koonti);
// The class item ("code name") under `ylempi`; the class counts as placed
// while the tree is built. The new item.
HTREEITEM Lisaa_Sarjasolmu(int sarja, HWND puu, HTREEITEM ylempi);
// One item per member of the class in name order; the number inserted.
int Lisaa_Kilpailijasolmut(HWND ikkuna, int sarja, HWND puu, HTREEITEM ylempi);
// The club folders with their members, clubs in name order; competitors
// without a club under "Puuttuvat".
void Lisaa_Seurasolmut(HWND ikkuna, HWND puu, HTREEITEM ylempi);
// A notice of the tree: on a new selection shows the item's data and remembers
// it; the item's parameter, 0 for any other notice.
std::uint32_t Hakemiston_Ilmoitus(HWND dialogi, int tunnus, const NMHDR* ilmoitus);

// Every class field with its label (empty values left out), the flag listing
// after the status, CR LF after each line, into a buffer of
// HAKEMISTOTEKSTIN_KOKO bytes; the length. Record 0 gives the race's data.
int Sarjan_Tietoteksti(int sarja, char* puskuri);
// Every competitor field with its label, its split, lap, station and shooting
// results, the same way; the length.
int Kilpailijan_Tietoteksti(int karsina, char* puskuri);

// Registers the template (resources/).
void Rekisteroi_Hakemistodialogi();
