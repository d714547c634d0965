/*
 * Looks up a class's open follow-up windows from the handles in the class table, and finds the
 * next competitor due to start. The lookups give null for an invalid class or a closed window. The
 * start search scans all slots anew on each call, keeping nothing between calls.
 */
#include "timing/seurantaikkunat.h"

#include <vector>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "timing/aikalista.h"
#include "platform/window.h"

HWND historiaikkuna = nullptr;
std::uint32_t historiavalinnat = 0;

HWND Sarjan_Maalitekstiikkuna(int sarja) {
  if (sarjat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return nullptr;
  HWND ikkuna = sarjat[sarja].FollowWindow;
  // The stored handle may outlive its window, so it is tested before use.
  return IsWindow(ikkuna) ? ikkuna : nullptr;
}

HWND Sarjan_Maaliikkuna(int sarja) {
  if (sarjat == nullptr || sarja < 1 || !Sarja_Kelpaa(sarja)) return nullptr;
  HWND ikkuna = sarjat[sarja].FinishWindow;
  return IsWindow(ikkuna) ? ikkuna : nullptr;
}

// A negative aika counts as 0; when nobody qualifies, it becomes 86400001 and the result is -1.
int Seuraava_Lahtija(std::int32_t* aika) {
  constexpr std::uint32_t EI_LAHTIJAA = 86400001;
  const auto alkaen = static_cast<std::uint32_t>(*aika < 0 ? 0 : *aika);
  int paras = -1;
  std::uint32_t paras_lahto = EI_LAHTIJAA;
  const int paikkoja = Kilpailijoita_Varattu();
  std::vector<bool> ruudulla;
  Merkitse_Kilpailijat_Aikariveilla(ruudulla, paikkoja);
  for (int i = 0; i < paikkoja; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) continue;
    if (k->Totaltime >= 1 || (k->Flags & TILA_EI_LOPPUTULOSTA)) continue;
    // From 1000, starts 900, 2000, 1500, 1500 give the third slot: a tie keeps the lower slot.
    if (k->Starttime < alkaen || (paras >= 0 && k->Starttime >= paras_lahto)) continue;
    if (ruudulla[static_cast<std::size_t>(i)]) continue;  // already on the screen
    paras = i;
    paras_lahto = k->Starttime;
  }
  *aika = static_cast<std::int32_t>(paras_lahto);
  return paras;
}
