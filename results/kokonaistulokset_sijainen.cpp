// Stand-in until the overall rows are collected in full: athletes matched by
// the class's individual-matching mode, one row each, in slot order.
#include "results/kokonaistulokset.h"

#include <algorithm>

#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"

int Keraa_Erien_Tulokset(std::int16_t sarja, int kapasiteetti, Kokonaistulosrivi* rivit, std::int16_t* tasot) {
  if (tasot != nullptr) std::fill(tasot, tasot + KOKONAISTULOSKIERROKSIA, std::int16_t{0});
  if (!Sarja_Kelpaa(sarja) || rivit == nullptr || kapasiteetti < 1) return 0;
  const int ryhma = sarjat[sarja].ClassGroup;
  if (ryhma < 1) return 0;
  int n = 0;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* c = Kilpailija_Paikassa(k);
    if (c == nullptr || c->ClassID < 1 || !Sarja_Kelpaa(c->ClassID)) continue;
    const Sarja& s = sarjat[c->ClassID];
    if (s.ClassGroup != ryhma) continue;
    const int taso = Sarjan_Eran_Taso(s);
    if (taso >= KOKONAISTULOSKIERROKSIA) continue;
    if (tasot != nullptr) ++tasot[taso];
    int r = 0;
    while (r < n && !Sama_Urheilija(sarja, rivit[r].urheilija, k)) ++r;
    if (r == n) {
      if (n >= kapasiteetti) break;
      Kokonaistulosrivi& uusi = rivit[n++];
      uusi = Kokonaistulosrivi{};
      for (int t = 1; t <= 6; ++t) uusi.kierros[t] = Erakierros{0, 86400001, 9999, -1};
      uusi.finaali = 9999;
      uusi.fiskoodi = Kentta_Luvuksi(c->Fiscode, sizeof c->Fiscode);
      uusi.urheilija = static_cast<std::int16_t>(k);
      uusi.sarja = c->ClassID;
      if (n < kapasiteetti) rivit[n].urheilija = -1;
    }
    Kokonaistulosrivi& rivi = rivit[r];
    rivi.kierros[taso] = Erakierros{c->Flags, c->Totaltime,
                                    static_cast<std::int16_t>((c->Flags & TILA_EI_LOPPUTULOSTA) ? 0 : c->Rank),
                                    static_cast<std::int16_t>(k)};
    if (taso == 6) rivi.finaali = s.Heat;
    if (s.Seqno < sarjat[rivi.sarja].Seqno) rivi.sarja = c->ClassID;
  }
  return n;
}
