/*
 * Turns the marking buttons of the dialog into ticks on its class boxes and reads the ticks back
 * as a class list. Both directions walk the class numbers from 1 and skip classes not in use, and
 * class 5 has the box 3200 + 5 = 3205. The ticks live in the dialog itself; nothing is kept here
 * between calls.
 */
#include "publish/tulosvalinnat.h"

#include <cstdlib>

#include "platform/dialog.h"
#include "publish/tulokset_tunnukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"

namespace {

// Ticks or unticks the box of each class in use that the test picks.
template <class Ehto>
void Merkitse(HWND dialogi, UINT tila, Ehto kelpaa) {
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s) && kelpaa(sarjat[s].LiputA)) CheckDlgButton(dialogi, TULOKSET_RUUDUT + s, tila);
}

}  // namespace

bool Merkitse_Tulossarjat(HWND dialogi, int id, std::uint32_t tulostettu) {
  // A button changes only the boxes its test picks, so presses combine: TULOKSET_KAIKKI followed
  // by TULOKSET_KESKEN leaves just the classes with SARJA_A_VALMIS ticked.
  switch (id) {
    case TULOKSET_KAIKKI: Merkitse(dialogi, BST_CHECKED, [](std::uint32_t) { return true; }); return true;
    case TULOKSET_VALMIIT: Merkitse(dialogi, BST_CHECKED, [](std::uint32_t a) { return (a & SARJA_A_VALMIS) != 0; }); return true;
    case TULOKSET_TULOSTAMATTOMAT:
      Merkitse(dialogi, BST_CHECKED, [=](std::uint32_t a) { return (a & tulostettu) == 0; });
      return true;
    case TULOKSET_JOKAINEN: Merkitse(dialogi, BST_UNCHECKED, [](std::uint32_t) { return true; }); return true;
    case TULOKSET_KESKEN: Merkitse(dialogi, BST_UNCHECKED, [](std::uint32_t a) { return (a & SARJA_A_VALMIS) == 0; }); return true;
    case TULOKSET_TULOSTETUT:
      Merkitse(dialogi, BST_UNCHECKED, [=](std::uint32_t a) { return (a & tulostettu) != 0; });
      return true;
    default: return false;
  }
}

std::vector<std::int16_t> Rastitut_Tulossarjat(HWND dialogi, int (*vertaa)(const void*, const void*)) {
  std::vector<std::int16_t> sarjalista;
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s) && IsDlgButtonChecked(dialogi, TULOKSET_RUUDUT + s) == BST_CHECKED)
      sarjalista.push_back(static_cast<std::int16_t>(s));
  if (vertaa != nullptr && !sarjalista.empty())
    std::qsort(sarjalista.data(), sarjalista.size(), sizeof(std::int16_t), vertaa);
  // Added after the sort so that the comparator never meets -1 and the mark stays last; with
  // nothing ticked the list is -1 alone.
  sarjalista.push_back(-1);
  return sarjalista;
}
