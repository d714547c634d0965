/*
 * Moves a class's split point to another distance together with the times recorded there, derives
 * relay teams' splits from their runners' times, lets the user pick split distances from buttons,
 * and sets draw slots from the digit ending a team's name. A split time is found by its distance,
 * so moving a point means rewriting both the class's point table and the competitors' records. In
 * the first dialog the ticked classes decide which points are offered, and the chosen one is moved
 * in those ticked classes that have it. The second dialog uses one caller-owned array in both
 * directions: class numbers in, chosen distances out.
 */
#include "splits/valiaikamuutos.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/pistevalinnat.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "timing/historia.h"

namespace {

constexpr int PISTEITA_ENINTAAN = 47;
// Lisaa_Matka stops at this many entries. One class's full table of 47 points and the finish just
// fit.
constexpr int MATKOJA_ENINTAAN = 48;
constexpr std::int32_t PIENIN_PAINIKEMATKA = 6;

// Split points of the class in use (1 to 47 with a table), else 0.
int Valiaikapisteita(const Sarja& s) {
  if (s.IntermedTable == nullptr || s.Intermedpoints < 1 || s.Intermedpoints > PISTEITA_ENINTAAN) return 0;
  return s.Intermedpoints;
}

bool Ruutu_Valittu(HWND dialogi, int id) { return IsDlgButtonChecked(dialogi, id) == BST_CHECKED; }

// ---- VALIAIKAMUUTOS ----------------------------------------------------------------

void Paivita_Pistevalinta(HWND dialogi) {
  // The list is rebuilt from nothing after each change of ticks. It starts with the start and the
  // finish, and every ticked class in use merges its own points in.
  std::int32_t matkat[MATKOJA_ENINTAAN] = {0, MATKA_MAALI};
  int maara = 2;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || !Ruutu_Valittu(dialogi, VM_SARJARUUTU + s)) continue;
    maara = Yhdista_Valiaikapisteet_Listaan(s, matkat, maara);
  }
  HWND combo = GetDlgItem(dialogi, VM_PISTE);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  // The start cannot be moved: the list begins at the second entry.
  Tayta_Matkavalinta(combo, matkat, 1, maara, -1);
  char teksti[40];
  // The start is left out of the count but the finish key is in it, so with no class ticked the
  // text reads 1.
  std::snprintf(teksti, sizeof teksti, " %d %s", maara - 1, "Kpl");
  SetDlgItemText(dialogi, VM_MAARA, teksti);
}

void Merkitse_Kaikki(HWND dialogi, UINT tila) {
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (Sarja_Kaytossa(s) && GetDlgItem(dialogi, VM_SARJARUUTU + s) != nullptr)
      CheckDlgButton(dialogi, VM_SARJARUUTU + s, tila);
  }
}

// Moves the class's point at the old distance when the new one lies strictly
// between its neighbours, and each competitor's split there with it. The
// records moved, -1 when the class was left as it was.
int Siirra_Sarjan_Piste(int sarja, std::int32_t vanha, std::int32_t uusi) {
  // The search relies on the table being in ascending order, and the neighbour check below keeps
  // it so. With points 1000, 2000 and 3000 in a class of 5000, the point 2000 can go to 2500 but
  // not to 1000 or 3000, and the point 3000 must stay below 5000.
  Sarja& s = sarjat[sarja];
  const int n = Valiaikapisteita(s);
  int i = 0;
  while (i < n && s.IntermedTable[i].Matka < vanha) ++i;
  if (i >= n || s.IntermedTable[i].Matka != vanha) return -1;
  // An equal neighbour would make two points of one distance.
  const std::int32_t edellinen = i > 0 ? s.IntermedTable[i - 1].Matka : 0;
  const std::int32_t seuraava = i + 1 < n ? s.IntermedTable[i + 1].Matka : static_cast<std::int32_t>(s.Distance);
  if (uusi <= edellinen || uusi >= seuraava) return -1;
  // The other PCs know the point by its distance: the old one goes, the moved one comes.
  if (tietueiden_jako) Laheta_Sarjan_Pisteen_Poisto(sarja, i, AT_VALIAIKA);
  // Written between the two sends because both are given only the index: the removal needs the old
  // distance still in entry i, the addition needs the new one.
  s.IntermedTable[i].Matka = uusi;
  if (tietueiden_jako) Laheta_Sarjan_Piste(sarja, i, AT_VALIAIKA);
  int siirretty = 0;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    const Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    if (kilpailija == nullptr || kilpailija->ClassID != sarja) continue;
    std::uint32_t aika = 0;
    // A negative result means the competitor has no split at the old distance, so there is nothing
    // to move.
    if (Hae_Aikatietue(kilpailija, vanha, AT_VALIAIKA, &aika) < 0) continue;
    // Only the split moves (a miss count there stays), and it goes through
    // insertion and removal so that the list stays in key order. Set first:
    // without memory for the new record the old one stays.
    if (Aseta_Aikatietue(k, uusi, aika, AT_VALIAIKA) < 0) continue;
    Poista_Aikatietueet(k, vanha, AT_VALIAIKA);
    if (tietueiden_jako) Laheta_Ajan_Poisto(k, vanha, AT_VALIAIKA);
    Aikatietue_Muuttui(k, AT_VALIAIKA, static_cast<std::int32_t>(aika), uusi, 1, i, 0);
    Merkitse_Kilpailija_Muutetuksi(k);
    ++siirretty;
  }
  // Raised even when no competitor had a split there, since the class's table has changed in any
  // case.
  ++muutoslaskuri;
  return siirretty;
}

void Vaihda_Matka(HWND dialogi) {
  const LPARAM data = Valitun_Alkion_Data(GetDlgItem(dialogi, VM_PISTE));
  if (data < 0) return;
  const std::int32_t vanha = Pisteen_Matka(data);
  char teksti[80] = "";
  GetDlgItemText(dialogi, VM_MATKA, teksti, sizeof teksti);
  const double km = Lue_Desimaaliluku(teksti);
  char viesti[120];
  // Written as a negation so that a NaN from the text is refused too; a plain km < 0.02 would let
  // it through.
  if (!(km >= 0.02)) {
    std::snprintf(viesti, sizeof viesti, "Etäisyys %6.3f ei kelpaa", std::isfinite(km) ? km : 0.0);
    SetDlgItemText(dialogi, VM_VIESTI, viesti);
    return;
  }
  // Kilometres are rounded to the nearest metre: 12.3456 gives 12345.6, and with the added half
  // the floor is 12346.
  const double metrit = std::floor(km * 1000.0 + 0.5);
  // The limit is applied before the cast, because converting a double too large for the integer
  // type is undefined.
  const std::int32_t uusi = metrit < MATKA_MAALI ? static_cast<std::int32_t>(metrit) : MATKA_MAALI;
  int sarjoja = 0;
  int urheilijoita = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || !Ruutu_Valittu(dialogi, VM_SARJARUUTU + s)) continue;
    const int siirretty = Siirra_Sarjan_Piste(s, vanha, uusi);
    // A class that lacks the point, or where the new distance would pass a neighbour, is skipped
    // without stopping the others, so the message may report fewer classes than are ticked.
    if (siirretty < 0) continue;
    ++sarjoja;
    urheilijoita += siirretty;
  }
  std::snprintf(viesti, sizeof viesti, "Vaihdettu %6.3f %d sarjassa ja %d urheilijalla", km, sarjoja, urheilijoita);
  SetDlgItemText(dialogi, VM_VIESTI, viesti);
  // The combo still offers the old distance, so it is built again from the changed tables.
  Paivita_Pistevalinta(dialogi);
}

void Laske_Viestien_Valiajat(HWND dialogi) {
  // Goes through all relay classes in use, whatever boxes are ticked. The count is of teams
  // handled, including those for which no split was set.
  int joukkueita = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (!Sarja_Kaytossa(s) || !Sarja_On_Viestin_Sarja(sarjat[s])) continue;
    for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
      const Kilpailija* kilpailija = Kilpailija_Paikassa(k);
      // A leg member's own record is no team.
      if (kilpailija == nullptr || kilpailija->ClassID != s || kilpailija->Legno != 0) continue;
      Laske_Viestin_Valiajat(k, s);
      ++joukkueita;
    }
    ++muutoslaskuri;
  }
  // This shares the field with the point count, so the next rebuild of the point list replaces it.
  char teksti[40];
  std::snprintf(teksti, sizeof teksti, " %d %s", joukkueita, "Kpl");
  SetDlgItemText(dialogi, VM_MAARA, teksti);
}

// ---- VALINTA_BOXIT_VALIAJAT ---------------------------------------------------------

// Inserts the distance in ascending order without duplicates; the new count.
int Lisaa_Matka(std::int32_t* matkat, int maara, std::int64_t matka) {
  // The distance comes in 64 bits so that the callers' sums and products can be compared with the
  // finish key before they are narrowed. Nothing above that key gets in, so a finish already in
  // the list stays last.
  if (matka < PIENIN_PAINIKEMATKA || matka > MATKA_MAALI) return maara;
  int i = 0;
  while (i < maara && matkat[i] < matka) ++i;
  if (i < maara && matkat[i] == matka) return maara;
  // A full list drops the new distance and keeps what it has.
  if (maara >= MATKOJA_ENINTAAN) return maara;
  std::memmove(matkat + i + 1, matkat + i, sizeof *matkat * static_cast<std::size_t>(maara - i));
  matkat[i] = static_cast<std::int32_t>(matka);
  return maara + 1;
}

// Adds the class's distances from the first source that applies: its point table, else its laps,
// else the rounds of a backyard ultra. The result is the new count, unchanged when none applies.
int Sarjan_Matkat(int sarja, std::int32_t* matkat, int maara) {
  const Sarja& s = sarjat[sarja];
  const int pisteita = Valiaikapisteita(s);
  if (pisteita > 0) {
    for (int i = 0; i < pisteita; ++i) maara = Lisaa_Matka(matkat, maara, s.IntermedTable[i].Matka);
  } else if ((s.LiputA & SARJA_A_KIERROSLASKENTA) != 0 && s.TotalLaps >= 2) {
    std::int64_t matka = s.FirstLapLen;
    // The last lap is left out because it ends at the finish. A first lap of 400, further laps of
    // 1000 and four laps in all give 400, 1400 and 2400.
    for (int kierros = 1; kierros < s.TotalLaps; ++kierros) {
      maara = Lisaa_Matka(matkat, maara, matka);
      matka += s.LapLength;
    }
  } else if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA && s.Teamsize >= 2) {
    // Teamsize serves as the number of rounds here: a Distance of 5000 and a Teamsize of 3 give
    // 5000 and 10000.
    for (int k = 1; k < s.Teamsize; ++k) maara = Lisaa_Matka(matkat, maara, std::int64_t{k} * s.Distance);
  }
  return maara;
}

void Aseta_Painikkeet(HWND dialogi, UINT tila) {
  for (int i = 0; i <= VB_VALINTOJA; ++i) {
    // The number of buttons follows the distances found, so ids without a button are passed over.
    if (GetDlgItem(dialogi, VB_PAINIKE + i) != nullptr) CheckDlgButton(dialogi, VB_PAINIKE + i, tila);
  }
}

// Reads the distances back from the button texts, so these must stay parseable as kilometres or
// contain "Maali": "2.5" becomes 2500. The array needs room for VB_VALINTOJA entries, and ticks
// beyond that number are ignored.
int Hyvaksy_Valinta(HWND dialogi, std::int32_t* valinnat) {
  int maara = 0;
  for (int i = 0; i <= VB_VALINTOJA && maara < VB_VALINTOJA; ++i) {
    if (GetDlgItem(dialogi, VB_PAINIKE + i) == nullptr || !Ruutu_Valittu(dialogi, VB_PAINIKE + i)) continue;
    char teksti[40] = "";
    GetDlgItemText(dialogi, VB_PAINIKE + i, teksti, sizeof teksti);
    std::int32_t matka = MATKA_MAALI;
    if (std::strstr(teksti, "Maali") == nullptr) {
      const double metrit = std::floor(Lue_Desimaaliluku(teksti) * 1000.0 + 0.5);
      if (!(metrit >= 0 && metrit < MATKA_MAALI)) continue;
      matka = static_cast<std::int32_t>(metrit);
    }
    valinnat[maara++] = matka;
  }
  for (int i = maara; i < VB_VALINTOJA; ++i) valinnat[i] = VB_EI_VALINTAA;
  // With nothing ticked the first entry becomes 0 instead of the filler, the same result as
  // cancelling gives.
  if (maara == 0) valinnat[0] = 0;
  return maara;
}

}  // namespace

INT_PTR DlgValiaikamuutos(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Luo_Sarjojen_Valintaruudut(dialogi, VM_SARJARUUTU, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
      Luo_Sarjojen_Valintaruudut(dialogi, VM_SARJARUUTU, SUODATIN_VALIAJALLISET | SUODATIN_EI_VIRTUAALISIA,
                                 VM_RUUTUJA_RIVILLA, VM_RUUTUJA_ENINTAAN, 0, nullptr);
      // The caller may name a class to tick in advance; it is ignored when the filter gave that
      // class no box. The point list is filled after this so that it includes the class.
      if (lParam >= 1 && lParam <= Sarjojen_Maara() && GetDlgItem(dialogi, VM_SARJARUUTU + static_cast<int>(lParam)))
        CheckDlgButton(dialogi, VM_SARJARUUTU + static_cast<int>(lParam), BST_CHECKED);
      Paivita_Pistevalinta(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The class boxes have a run of ids, one per class number, so they are handled as a range
      // before the switch.
      if (id > VM_SARJARUUTU && id <= VM_SARJARUUTU + Sarjojen_Maara()) {
        if (HIWORD(wParam) == BN_CLICKED) Paivita_Pistevalinta(dialogi);
        return TRUE;
      }
      switch (id) {
        case VM_KAIKKI:
          Merkitse_Kaikki(dialogi, BST_CHECKED);
          // Setting a box from code sends no BN_CLICKED, so the list must be refreshed here.
          Paivita_Pistevalinta(dialogi);
          return TRUE;
        case VM_POISTA_MERKKAUS:
          Merkitse_Kaikki(dialogi, BST_UNCHECKED);
          Paivita_Pistevalinta(dialogi);
          return TRUE;
        case VM_VAIHDA:
          Vaihda_Matka(dialogi);
          return TRUE;
        case VM_VIESTIN_VALIAJAT:
          Laske_Viestien_Valiajat(dialogi);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// Walks the legs in order, with siirto holding the distance of the legs already run, and stores
// each runner's split for the team at siirto plus the runner's own distance. With two legs of 5000
// and a point at 2000 the team gets keys 2000, 5000 for the changeover and 7000. Returns the
// number of splits set, 0 for a missing team or an unusable class.
int Laske_Viestin_Valiajat(int joukkue, int sarja) {
  if (Kilpailija_Paikassa(joukkue) == nullptr || !Sarja_Kelpaa(sarja) || sarja < 1) return 0;
  const int osuuksia = sarjat[sarja].Legs;
  std::int64_t siirto = 0;
  int asetettu = 0;
  bool muuttui = false;
  // Sets the team's split; a change goes to the other PCs like any split.
  auto Aseta = [&](std::int64_t avain, std::uint32_t aika) {
    std::uint32_t vanha = 0;
    const int oli = Hae_Aikatietue(Kilpailija_Paikassa(joukkue), static_cast<std::int32_t>(avain), AT_VALIAIKA, &vanha);
    // A leg without the passing must not wipe a time the team has.
    if (aika == 0 && oli == 0) return;
    if (Aseta_Aikatietue(joukkue, static_cast<std::int32_t>(avain), aika, AT_VALIAIKA) < 0) return;
    ++asetettu;
    // A zero or an unchanged time counts as set but is not reported, so a repeated calculation
    // with the same times sends nothing and leaves the team unmarked.
    if (aika == 0 || (oli >= 0 && vanha == aika)) return;
    Aikatietue_Muuttui(joukkue, AT_VALIAIKA, static_cast<std::int32_t>(aika), static_cast<std::int32_t>(avain), 1,
                       Valiaikapisteen_Indeksi(sarja, static_cast<std::int32_t>(avain)), 0);
    muuttui = true;
  };
  for (int osuus = 1; osuus <= osuuksia; ++osuus) {
    const int juoksija = Hae_Osuuden_Juoksija(joukkue, osuus);
    const Kilpailija* k = Kilpailija_Paikassa(juoksija);
    // The leg's length comes from the runner's own class. Without a runner the later offsets are
    // unknown, so the calculation ends here and keeps the splits already set.
    if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) break;
    const Sarja& oma = sarjat[k->ClassID];
    const int pisteita = Valiaikapisteita(oma);
    for (int i = 0; i < pisteita; ++i) {
      const std::int32_t matka = oma.IntermedTable[i].Matka;
      if (matka < 1 || siirto + matka >= MATKA_MAALI) continue;
      std::int32_t kellonaika = 0;
      Anna_Valiaika(juoksija, sarja, matka, &kellonaika, nullptr);
      Aseta(siirto + matka, static_cast<std::uint32_t>(kellonaika));
    }
    // The last leg ends at the team's finish, which is not stored as a split.
    if (osuus == osuuksia) break;
    siirto += oma.Distance;
    // A changeover past the finish key would be read as the finish.
    if (siirto >= MATKA_MAALI) break;
    Aseta(siirto, k->Finishtime);
  }
  // Marked once after all legs, however many splits changed.
  if (muuttui) Merkitse_Kilpailija_Muutetuksi(joukkue);
  return asetettu;
}

INT_PTR DlgValintaBoxitValiajat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  // Messages can arrive before WM_INITDIALOG has stored the pointer, and the caller may pass none,
  // hence the null checks below.
  auto* valinnat = reinterpret_cast<std::int32_t*>(GetWindowLongPtr(dialogi, DWLP_USER));
  switch (viesti) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      valinnat = reinterpret_cast<std::int32_t*>(lParam);
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      std::int32_t matkat[MATKOJA_ENINTAAN + 1] = {MATKA_MAALI};
      int maara = 1;
      for (int i = 0; valinnat != nullptr && i < VB_VALINTOJA && valinnat[i] >= 1; ++i) {
        // The class number is in the low 16 bits of the entry: 0x20005 means class 5. An entry
        // below 1 ends the list.
        const int sarja = valinnat[i] & 0xFFFF;
        if (sarja >= 1 && Sarja_Kelpaa(sarja)) maara = Sarjan_Matkat(sarja, matkat, maara);
      }
      Luo_Matkapainikkeet(dialogi, VB_PAINIKE, 6, MATKOJA_ENINTAAN, matkat, 0, 1);
      // The class numbers have been used by now. Clearing the first entry keeps them from being
      // taken for chosen distances.
      if (valinnat != nullptr) valinnat[0] = 0;
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case VB_VALITSE_KAIKKI:
          Aseta_Painikkeet(dialogi, BST_CHECKED);
          return TRUE;
        case VB_POISTA_JOKAINEN:
          Aseta_Painikkeet(dialogi, BST_UNCHECKED);
          return TRUE;
        case IDOK:
          EndDialog(dialogi, valinnat != nullptr ? Hyvaksy_Valinta(dialogi, valinnat) : 0);
          return TRUE;
        case IDCANCEL:
          if (valinnat != nullptr) valinnat[0] = 0;
          EndDialog(dialogi, 0);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      if (valinnat != nullptr) valinnat[0] = 0;
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// The name need not end in a null character, so pituus bounds the read. Only the last character
// that is not a space decides: "Team 2" gives 3, "Team 12" also 3, "Team 1" gives 1, and "Team 10"
// gives 0 for no number. The value 2 is never returned.
int Arvontaryhma_Nimesta(const char* nimi, int pituus) {
  int n = 0;
  while (n < pituus && nimi[n] != '\0') ++n;
  while (n > 0 && nimi[n - 1] == ' ') --n;
  // The first character is never a team number.
  for (int i = n - 1; i >= 1; --i) {
    const char c = nimi[i];
    if (c >= '1' && c <= '9') {
      const int d = c - '0';
      return d == 1 ? 1 : d + 1;
    }
    if (c != ' ') break;
  }
  return 0;
}

LRESULT Arvontaryhma_Joukkueen_Nimesta(HWND, WORD, WPARAM, LPARAM) {
  int joukkueita = 0;
  for (int k = 0; k < Kilpailijoita_Varattu(); ++k) {
    Kilpailija* kilpailija = Kilpailija_Paikassa(k);
    if (kilpailija == nullptr || !Sarja_Kaytossa(kilpailija->ClassID)) continue;
    const Sarja& s = sarjat[kilpailija->ClassID];
    if (Sarja_Rajattu(s) || !Sarja_On_Viestin_Sarja(s) || s.Legnumber != 0) continue;
    const int ryhma = Arvontaryhma_Nimesta(kilpailija->Name, static_cast<int>(sizeof kilpailija->Name));
    // A number in the name overrides the present slot. Without one an existing slot is kept and an
    // empty one becomes 1.
    const int uusi = ryhma > 0 ? ryhma : (kilpailija->Drawslot == 0 ? 1 : kilpailija->Drawslot);
    // Counts teams whose name gave a number, even when their slot was already right.
    if (ryhma > 0) ++joukkueita;
    if (uusi != kilpailija->Drawslot) {
      kilpailija->Drawslot = static_cast<std::uint8_t>(uusi);
      Merkitse_Kilpailija_Muutetuksi(k);
      if (tietueiden_jako) Kilpailijan_Kentta_Muuttui(k, KENTTA_DRAWSLOT);
    }
  }
  return joukkueita;
}
