/*
 * Builds a dialog's grid of class check boxes from one template control. Luo_Sarjapainikkeet takes
 * the template's size, font and place, destroys it, and walks the classes in their order, making a
 * button for those that Naytetaan accepts. A button's id is malli_id + sarja, so the dialog must
 * keep the ids after malli_id free for the class numbers.
 */
#include "timing/sarjapainikkeet.h"

#include <cstdint>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"

namespace {

// Fixed at the first grid of the program run, so every later grid starts there.
bool alku_tiedossa = false;
POINT ruudukon_alku{};

bool Naytetaan(const Sarja& s, int sprintti, int kaikki) {
  const bool ultra = sarjat[0].Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA;
  // Tested before the mass-start rule, so a completed mass-start class is hidden as well, unless
  // kaikki is set or the discipline of sarjat[0] is Backyard Ultra.
  if (!kaikki && !ultra && (s.LiputA & SARJA_A_VALMIS)) return false;
  if (s.Sporttype_Discipline == ALALAJI_YHTEISLAHTO) return true;
  if (sprintti) {
    if (!(s.LiputA & SARJA_A_ERAMUOTOINEN) || Sarjan_Eran_Taso(s) < ERATASO_ALKUERA) return false;
  } else {
    if (s.Legnumber != 0 && !(sarjalajien_valinta & NAYTA_YKSILOSARJAT)) return false;
    if (Sarja_On_Viestin_Sarja(s) && !(sarjalajien_valinta & NAYTA_JOUKKUEET)) return false;
  }
  return s.Interval == 0 && !Sarja_Rajattu(s) && Sarjan_Tyyppi(s) != SARJATYYPPI_KOKONAISTULOS;
}

}  // namespace

int Luo_Sarjapainikkeet(HWND dialogi, int malli_id, int per_rivi, int enintaan, int valittu, int sprintti,
                        int kaikki) {
  HWND malli = GetDlgItem(dialogi, malli_id);
  if (malli == nullptr) return 0;
  RECT alue{};
  GetWindowRect(malli, &alue);
  POINT kulma{alue.left, alue.top};
  ScreenToClient(dialogi, &kulma);
  const int leveys = alue.right - alue.left;
  const int korkeus = alue.bottom - alue.top;
  const LRESULT fontti = SendMessage(malli, WM_GETFONT, 0, 0);
  DestroyWindow(malli);
  if (!alku_tiedossa) {
    // A left edge of 31 or more is replaced by 26: 12 stays 12, but 40 becomes 26.
    ruudukon_alku = {kulma.x < 31 ? kulma.x : 26, kulma.y};
    alku_tiedossa = true;
  }
  int x = ruudukon_alku.x, y = ruudukon_alku.y, rivilla = 0, maara = 0;
  const int eka = Anna_Ensimmainen_Sarja();
  int edellinen_jarjestys = -1;
  for (int sarja = eka; sarja > 0 && Sarja_Kaytossa(sarja);) {
    const Sarja& s = sarjat[sarja];
    // Seqno must grow from class to class. This ends the walk if the order leads back to a class
    // already passed, which could otherwise loop for ever.
    if (s.Seqno <= edellinen_jarjestys) break;
    edellinen_jarjestys = s.Seqno;
    if (Naytetaan(s, sprintti, kaikki)) {
      char koodi[sizeof(Sarja::Class) + 1] = "";
      const int n = Kentta_Tekstiksi(koodi, s.Class, static_cast<int>(sizeof(Sarja::Class)));
      koodi[n > 0 ? n : 0] = '\0';
      const DWORD tyyli = DWORD{WS_CHILD} | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX |
                          (maara == 0 ? DWORD{WS_GROUP} : 0);
      HWND nappi = CreateWindowEx(0, "BUTTON", koodi, tyyli, x, y, leveys, korkeus, dialogi,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(malli_id + sarja)),
                                  GetModuleHandle(nullptr), nullptr);
      if (nappi == nullptr) return -1;
      if (fontti != 0) SendMessage(nappi, WM_SETFONT, static_cast<WPARAM>(fontti), TRUE);
      if (valittu) CheckDlgButton(dialogi, malli_id + sarja, BST_CHECKED);
      // A class without athletes keeps its place in the grid but cannot be chosen.
      if (s.Athletes == 0) EnableWindow(nappi, FALSE);
      ++maara;
      x += leveys + 2;
      if (++rivilla >= per_rivi) {
        // The limit is checked only when a row is full: with per_rivi 4 and enintaan 10 the grid
        // can reach 12 buttons.
        if (maara >= enintaan) break;
        rivilla = 0;
        x = ruudukon_alku.x;
        y += korkeus + 2;
      }
    }
    const int seuraava = Anna_Seuraava_Sarja(sarja);
    if (seuraava == eka) break;
    sarja = seuraava;
  }
  return maara;
}
