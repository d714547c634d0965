/*
 * Fills a combo box group by group, then selects the entry of the wanted field. The field number
 * travels as item data, so a reader of the box needs neither the entry's text nor its position.
 */
#include "competitors/kenttavalitsin.h"

#include <cstdlib>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/tietokentat.h"

namespace {

bool Lisaa(HWND yhdistelma, const char* teksti, int data) {
  const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  // A negative index is the combo box's error reply; such an entry gets no item data and
  // Lisaa_Kentat leaves it out of its count.
  if (i < 0) return false;
  SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return true;
}

int Lisaa_Kentat(HWND yhdistelma, int alku, int loppu, int laji) {
  int lisatty = 0;
  for (int n = alku; n < loppu; ++n) {
    // A negative laji switches the kind check off, which is how the computed range 200 to 239 is
    // listed whole.
    if (laji >= 0 && Tietokentan_Laji(n) != laji) continue;
    if (Lisaa(yhdistelma, Tietokentan_Kuvaus(n), n)) ++lisatty;
  }
  return lisatty;
}

}  // namespace

int Tayta_Kenttavalitsin(HWND dialogi, int id, int kentta, bool laskennalliset, bool saannot, bool sarjakentat) {
  HWND yhdistelma = GetDlgItem(dialogi, id);
  SendMessage(yhdistelma, CB_RESETCONTENT, 0, 0);
  // The competitor's fields first, then the class's.
  int lisatty = Lisaa_Kentat(yhdistelma, 0, 128, 1);
  if (sarjakentat) lisatty += Lisaa_Kentat(yhdistelma, 0, 128, 2);
  if (laskennalliset) lisatty += Lisaa_Kentat(yhdistelma, 200, 240, -1);
  Lisaa(yhdistelma, " -ei mitään-", 0);
  ++lisatty;
  if (saannot) {
    static const struct {
      int numero;
      const char* nimi;
    } saannot_[] = {{152, "Sääntö ICR 325.5.3"},
                    {150, "Sääntö IAAF 181.8-9"},
                    {151, "Sääntö IAAF 180.122"},
                    {153, "Osakilpailut (SC)"}};
    for (const auto& s : saannot_) Lisaa(yhdistelma, s.nimi, s.numero);
    lisatty += 4;
  }
  // The sign of kentta is ignored: -105 selects field 105. Without a match the freshly emptied box
  // stays unselected.
  const int haettava = std::abs(kentta);
  const int maara = static_cast<int>(SendMessage(yhdistelma, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < maara; ++i) {
    if (SendMessage(yhdistelma, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == haettava) {
      SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      break;
    }
  }
  return lisatty;
}
