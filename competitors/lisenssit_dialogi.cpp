// The registration desk LISENSSIT.
#include "competitors/lisenssit_dialogi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classes/massailmo.h"
#include "classes/sarjataulukko.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/tunnisteikkuna.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "timing/sarjan_tila.h"

// Runs the dialog through which athletes are entered into a competition, with DlgLisenssit passing
// each command to a helper. A register line found by licence or club fills the form through
// Nayta_Lisenssitieto, and Ilmoita reads the form back to make the competitor record. Two pieces
// of state tie the helpers together: the slot of the competitor shown, kept in the dialog's user
// data, and the current class in viimeisin_sarja. Code that changes the competitor fields has to
// update the slot too, because the name buttons and Korjaa act on the slot, not on the visible
// text.
void Nayta_Paikat(HWND dialogi) {
  SetDlgItemInt(dialogi, LIS_KAIKKIAAN, static_cast<UINT>(Kilpailijoita_Varattu() - poistettuja), FALSE);
}

// The command is posted, so the caller goes on without waiting for the main window to handle it.
// The slot travels in lParam, and nothing is posted when the main window does not exist.
void Tee_Nykyiseksi(int karsina) {
  if (IsWindow(paaikkuna)) PostMessage(paaikkuna, WM_COMMAND, KILPAILIJAN_SARJATILA_KOMENTO, karsina);
}

namespace {

constexpr int VIRTUAALISARAKKEITA = 3;
constexpr int VIRTUAALIRUUTUJA = 18;
// The limit fits the 8 bits of Drawslot, into which Ilmoita casts the group.
constexpr int ARVONTARYHMA_ENINTAAN = 250;

// The licence number typed in 502; 0 when the text is no number the register
// can hold (a sign, or more than 32 bits, would wrap into another licence).
std::uint32_t Kirjoitettu_Lisenssi(const std::string& teksti) {
  // Blanks are skipped first so that the digit test sees the character where strtoull starts. "
  // 00123" gives 123 and "12a" gives 12, since reading stops at the first non-digit; 4294967296
  // gives 0.
  const std::size_t alku = teksti.find_first_not_of(' ');
  if (alku == std::string::npos || teksti[alku] < '0' || teksti[alku] > '9') return 0;
  const unsigned long long luku = std::strtoull(teksti.c_str() + alku, nullptr, 10);
  return luku > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(luku);
}

// The class of the combo's selection; the current class when none.
int Valittu_Sarja(HWND d) {
  const int s = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  return s > 0 ? s : viimeisin_sarja;
}

// Clears just the three fields of the competitor shown. The slot in the dialog's user data is left
// as it was, so a caller that means "none shown" must also set it to -1.
void Tyhjenna_Kisan_Kentat(HWND d) {
  SetDlgItemText(d, LIS_KISAN_SARJA, "");
  SetDlgItemText(d, LIS_KISAN_NIMI, "");
  SetDlgItemText(d, LIS_KISAN_NUMERO, "");
}

// Selects the competitor's row in 1268 by its bib text.
void Valitse_Kilpailijan_Rivi(HWND d, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  char haku[16];
  // The bib is padded to four places, so 7 becomes "   7.". LB_SELECTSTRING matches the beginning
  // of a row, and the dot keeps 1234 from matching 12345. The list rows must therefore begin in
  // this same format.
  std::snprintf(haku, sizeof haku, "%4d.", static_cast<int>(k->Bib));
  SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(haku));
}

// The competitor's class becomes the current one: the combo, the list and the row.
void Nayta_Sarjassaan(HWND d, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return;
  viimeisin_sarja = k->ClassID;
  Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), k->ClassID);
  // The list is refilled before the row is selected, because the selection searches the rows that
  // are in the list at that moment.
  Tayta_Sarjan_Kilpailijat(d, LIS_SARJAN_KILPAILIJAT, k->ClassID);
  Valitse_Kilpailijan_Rivi(d, karsina);
}

void Avaus(HWND d) {
  Aseta_Tunnisteikkuna(d);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  SetDlgItemInt(d, LIS_LYHIN, static_cast<UINT>(lisenssiasetukset.Lyhin), FALSE);
  CheckDlgButton(d, LIS_NUMERO_PYSYY, BST_UNCHECKED);
  const struct {
    int id, pituus;
  } rajat[] = {{LIS_NIMI, 33}, {LIS_SEURA, 37}, {LIS_KISAN_SARJA, 9}, {LIS_SEURAHAKU, 36}, {LIS_LISENSSI, 20}};
  // EM_LIMITTEXT bounds what the user types; text set by the program is not cut by it.
  for (const auto& r : rajat) SendDlgItemMessage(d, r.id, EM_LIMITTEXT, static_cast<WPARAM>(r.pituus), 0);
  Nayta_Arvontaryhma(nullptr, d);
  Nayta_Paikat(d);
  const int sarkaimet[] = {12, 24, 50, 120};
  SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(sarkaimet));

  Luo_Sarjojen_Valintaruudut(d, LIS_VIRTUAALIRUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, LIS_VIRTUAALIRUUDUT, SUODATIN_VAIN_VIRTUAALISET, VIRTUAALISARAKKEITA,
                             VIRTUAALIRUUTUJA, 0, nullptr);

  const Kilpailija* nykyinen = Kilpailija_Paikassa(nykyinen_kilpailija);
  // The starting class is that of the current competitor, else the class used last, else 1.
  int sarja = nykyinen != nullptr && nykyinen->ClassID > 0 ? nykyinen->ClassID : viimeisin_sarja;
  if (sarja < 1) sarja = 1;
  if (Tayta_Sarjavalinta(GetDlgItem(d, LIS_SARJA), sarja, 0, nullptr) < 1)
    MessageBox(d, "Kilpailusarjat puuttuvat vielä", "Virhe", MB_OK);
  // The combo is read back because its selection may differ from the class asked for. The list,
  // the suggested number and viimeisin_sarja then follow what the combo shows.
  const int valittu = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  if (valittu > 0) sarja = valittu;
  viimeisin_sarja = sarja;

  Ehdota_Ilmoittautujan_Numero(d, sarja);
  // A new window's user data is 0, which would mean slot 0, so "none shown" has to be set
  // explicitly. It stays so when the class has no competitors.
  Aseta_Nakyva_Kilpailija(d, -1);
  if (Tayta_Sarjan_Kilpailijat(d, LIS_SARJAN_KILPAILIJAT, sarja) > 0) {
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the fields and the slot of the first row are set by
    // hand below.
    SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_SETCURSEL, 0, 0);
    const int ensimmainen =
        static_cast<int>(SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_GETITEMDATA, 0, 0));
    Nayta_Kisan_Kilpailija(d, ensimmainen, 0);
    Aseta_Nakyva_Kilpailija(d, ensimmainen);
  }
}

// Common exit of the Valmis button, Cancel and WM_CLOSE. The tag window and the register are
// released while the dialog still exists.
void Lopetus(HWND d) {
  Luovu_Tunnisteikkunasta(d);
  Sulje_Lisenssikanta();
  EndDialog(d, 0);
}

// 504 "&Ilmoita".
void Ilmoita(HWND d) {
  if (SendDlgItemMessage(d, LIS_SARJA, CB_GETCOUNT, 0, 0) < 1) {
    MessageBox(d, "Kilpailusarjat puuttuvat vielä", "Virhe", MB_OK);
    return;
  }
  const std::uint32_t lisenssi = Kirjoitettu_Lisenssi(Ruudun_Teksti(d, LIS_LISENSSI));
  // An empty or unreadable licence counts as 0 and skips the duplicate check, so an athlete can be
  // entered without a licence number.
  if (lisenssi >= 1) {
    const int sama = Etsi_Kilpailija_Lisenssilla(lisenssi, 0);
    if (sama >= 0) {
      Nayta_Kisan_Kilpailija(d, sama, 0);
      // The buttons act on the competitor in the fields, so it becomes the one shown.
      Aseta_Nakyva_Kilpailija(d, sama);
      if (MessageBox(d, "Sama lisenssi löytyy jo", "Lisätäänkö silti?", MB_YESNO) == IDNO) {
        // Answering No enters nothing; the competitor already holding the licence becomes the
        // current one in the main window instead.
        Tee_Nykyiseksi(sama);
        return;
      }
    }
    // The field is rewritten as the plain number, so "00123" becomes "123". The licence is packed
    // further down from this field, not from the variable.
    SetDlgItemText(d, LIS_LISENSSI, std::to_string(lisenssi).c_str());
  }
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return;
  // A virtual class cannot be the competitor's own class; membership in one is added further down
  // from the check boxes.
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI) {
    MessageBox(d, "Valittuun sarja ei voi ilmoittautua", "Info", MB_OK);
    return;
  }
  // Read as signed so that "-3" arrives as -3 and is refused below. Empty or non-numeric text
  // gives 0, which is let through.
  const int numero = static_cast<int>(GetDlgItemInt(d, LIS_NUMERO, nullptr, TRUE));
  // A bib is kept in 16 bits: a larger one would be stored as another bib.
  if (numero < 0 || numero > 32767) {
    Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    SetFocus(GetDlgItem(d, LIS_NUMERO));
    return;
  }
  const std::string nimi = Ruudun_Teksti(d, LIS_NIMI);
  const int uudelleen = IsDlgButtonChecked(d, LIS_NUMERO_PYSYY) == BST_CHECKED ? 0 : 1;
  // The new record gets its class, number and name here. The other form fields are written
  // straight into it below, which is why the slot must be checked first.
  const int karsina = Lisaa_Kilpailija(sarja, numero, nimi.c_str(), uudelleen);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (karsina < 0 || k == nullptr) {
    MessageBox(d, "Ei enää tilaa", "Info", MB_OK);
    Tyhjenna_Kisan_Kentat(d);
    Aseta_Nakyva_Kilpailija(d, -1);
    return;
  }
  Kopioi_Teksti_Kenttaan(k->Clubname, Ruudun_Teksti(d, LIS_SEURA).c_str(), sizeof k->Clubname);
  k->Drawslot = static_cast<std::uint8_t>(Lue_Arvontaryhma(d));
  // Anything but a checked LIS_MIES is stored as 'N', including the case where neither button is
  // set.
  k->Gender = IsDlgButtonChecked(d, LIS_MIES) == BST_CHECKED ? 'M' : 'N';
  // The unsigned reading stops at a minus sign, so the "-1" shown for an unknown birth year is
  // stored as 0.
  k->Yearofbirth = static_cast<std::uint16_t>(GetDlgItemInt(d, LIS_VUOSI, nullptr, FALSE));
  const std::string lisenssikentta = Ruudun_Teksti(d, LIS_LISENSSI);
  Pakkaa_Lisenssi(k->Lisence, lisenssikentta.c_str(), static_cast<int>(lisenssikentta.size()));
  k->Flags &= ~TILA_EI_SPORTTIID;
  Kopioi_Teksti_Kenttaan(k->Nation, Ruudun_Teksti(d, LIS_MAA).c_str(), sizeof k->Nation);
  // Both tags are zeroed first because an empty field is not packed below and must leave no old
  // bytes in the record.
  std::memset(k->Tag, 0, sizeof k->Tag);
  std::memset(k->Transponder2, 0, sizeof k->Transponder2);
  for (const auto& [id, kentta] : {std::pair{LIS_TUNNISTE1, k->Tag}, std::pair{LIS_TUNNISTE2, k->Transponder2}}) {
    std::string koodi = Ruudun_Teksti(d, id);
    if (!koodi.empty()) Pakkaa_Tunnistin(kentta, koodi.data(), static_cast<int>(koodi.size()));
  }
  Kopioi_Teksti_Kenttaan(k->Fiscode, Ruudun_Teksti(d, LIS_FISKOODI).c_str(), sizeof k->Fiscode);

  // Each check box has the id LIS_VIRTUAALIRUUDUT plus its class number. Classes without a box are
  // passed over.
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (GetDlgItem(d, LIS_VIRTUAALIRUUDUT + s) != nullptr &&
        IsDlgButtonChecked(d, LIS_VIRTUAALIRUUDUT + s) == BST_CHECKED)
      Lisaa_Virtuaalisarjaan(s, karsina);

  // The addition is sent after the fields and virtual classes have been filled in, so that it
  // describes the finished record.
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(karsina);

  Aseta_Nakyva_Kilpailija(d, karsina);
  // Suggested after the addition, so that the number just used is taken into account.
  Ehdota_Ilmoittautujan_Numero(d, sarja);
  Tee_Nykyiseksi(karsina);
  Nayta_Kisan_Kilpailija(d, karsina, 0);
  Lisaa_Kilpailija_Listaan(d, LIS_SARJAN_KILPAILIJAT, karsina, 1);
  Tarkista_Sarjataulukko();
  Nayta_Paikat(d);
}

// 1, the default button: the register line of the typed licence number.
void Hae_Lisenssilla(HWND d) {
  // The typed text is kept because Nayta_Lisenssitieto overwrites the field with the register's
  // number. Typed "00123" would turn into "123" and is put back afterwards.
  const std::string kirjoitettu = Ruudun_Teksti(d, LIS_LISENSSI);
  const std::uint32_t lisenssi = Kirjoitettu_Lisenssi(kirjoitettu);
  if (lisenssi < 1) return;
  Lisenssitieto tieto{};
  // When the register has no such licence, just the name field changes; the rest of the form and
  // the slot shown stay as they were.
  if (Hae_Lisenssikannasta(lisenssi, &tieto) != 0) {
    SetDlgItemText(d, LIS_NIMI, "Ei tietoa");
    return;
  }
  const int loytyi = Nayta_Lisenssitieto(&tieto, d, Valittu_Sarja(d));
  SetDlgItemText(d, LIS_LISENSSI, kirjoitettu.c_str());
  // The result is -1 when no competitor holds the licence, which also marks that none is shown.
  Aseta_Nakyva_Kilpailija(d, loytyi);
}

// 515 "&Hae": the register lines of a club.
void Hae_Seuralla(HWND d) {
  const int lyhin = static_cast<int>(GetDlgItemInt(d, LIS_LYHIN, nullptr, FALSE));
  std::string haku = Ruudun_Teksti(d, LIS_SEURAHAKU);
  // A search text that is too short is replaced by the club field. With a minimum of 3, "Ab" in
  // the search field and "Abcd" in the club field, the search uses "Abcd". If that is too short as
  // well, the old rows stay in the list.
  if (static_cast<int>(haku.size()) < lyhin) {
    haku = Ruudun_Teksti(d, LIS_SEURA);
    SetDlgItemText(d, LIS_SEURAHAKU, haku.c_str());
  }
  if (static_cast<int>(haku.size()) < lyhin) {
    MessageBox(d, "Liian lyhyt nimi", "Hakutiedossa virhe", MB_OK);
    return;
  }
  SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_RESETCONTENT, 0, 0);
  Tayta_Seuran_Lisenssit(GetDlgItem(d, LIS_REKISTERIRIVIT), haku.c_str());
}

// 531 "Hae &Nimellä".
void Hae_Nimella(HWND d) {
  SetDlgItemText(d, LIS_SEURAHAKU, "Kisaan ilmoitetut");
  Hae_Kisan_Nimella(d);
}

// A row of 513 chosen: a register line fills the form, a competitor is shown.
// True when a register line was shown.
bool Valitse_Rekisteririvi(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return false;
  const LRESULT data = SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  // The list mixes two kinds of row, told apart by their item data. Values from
  // Kilpailijarivin_Data(0) downwards stand for competitor slots, and values from 0 upwards are
  // positions of register lines. This test must come before the one for negative data, which would
  // otherwise drop the competitor rows.
  if (data <= Kilpailijarivin_Data(0)) {
    const int karsina = Kilpailijarivin_Karsina(data);
    if (Nayta_Kisan_Kilpailija(d, karsina, 0) == 0) {
      Aseta_Nakyva_Kilpailija(d, karsina);
      Nayta_Sarjassaan(d, karsina);
    }
    return false;
  }
  // What is left below zero, such as an LB_ERR above the competitor range, belongs to neither
  // kind.
  if (data < 0) return false;
  Lisenssitieto tieto{};
  if (Lue_Lisenssirivi(static_cast<long>(data), &tieto) < 0) return false;
  Aseta_Nakyva_Kilpailija(d, Nayta_Lisenssitieto(&tieto, d, Valittu_Sarja(d)));
  return true;
}

// The name of the competitor shown, rewritten by the button.
void Muuta_Nimea(HWND d, WORD nappi) {
  const int karsina = Nakyva_Kilpailija(d);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return;
  if (nappi == LIS_TRIM) {
    // Middle names are kept when the competitor's class is marked as a FIS class; the capitals are
    // set in either case.
    if (!Sarja_Kelpaa(k->ClassID) || (sarjat[k->ClassID].LiputA & SARJA_A_ON_FIS_SARJA) == 0)
      Poista_Keskinimet(k->Name, sizeof k->Name);
    Isot_Alkukirjaimet(k->Name, sizeof k->Name);
  } else {
    Kaanna_Nimen_Jarjestys(k->Name, sizeof k->Name, 0);
  }
  // The change is reported once the name in the record is final, before the fields and the list
  // are drawn from it.
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_NAME);
  Nayta_Kisan_Kilpailija(d, karsina, 0);
  // Refilling loses the selection, so the row is looked up again. The list follows the combo's
  // class, which need not be the competitor's own.
  Tayta_Sarjan_Kilpailijat(d, LIS_SARJAN_KILPAILIJAT, Valittu_Sarja(d));
  Valitse_Kilpailijan_Rivi(d, karsina);
}

void Korjaa(HWND d) {
  const int karsina = Nakyva_Kilpailija(d);
  if (Kilpailija_Paikassa(karsina) == nullptr) return;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  // The card may have changed the name, bib or class, so the fields are read again and the combo
  // and list move to the class the competitor now has.
  Nayta_Kisan_Kilpailija(d, karsina, 0);
  Nayta_Sarjassaan(d, karsina);
}

void Poista(HWND d) {
  // Deletion takes the row selected in the list, not the slot kept in the dialog, so without a
  // selection nothing happens.
  const LRESULT rivi = SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const int karsina = static_cast<int>(
      SendDlgItemMessage(d, LIS_SARJAN_KILPAILIJAT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  // A negative result means nothing was deleted: the fields and the slot stay, though the list is
  // still refilled.
  if (Poista_Kilpailija(karsina, 0, 1) >= 0) {
    // The fields are empty now: no button may act on a competitor no longer shown.
    Tyhjenna_Kisan_Kentat(d);
    Aseta_Nakyva_Kilpailija(d, -1);
    Tarkista_Sarjataulukko();
    Nayta_Paikat(d);
  }
  Tayta_Sarjan_Kilpailijat(d, LIS_SARJAN_KILPAILIJAT, Valittu_Sarja(d));
}

// Command 896: a read of a card or tag reader; its text is always freed.
void Lukijan_Koodi(HWND d, WORD laji, char* luettu) {
  char koodi[64] = "";
  switch (laji) {
    case LUKIJAKOODI_EMIT:
    case LUKIJAKOODI_ECB:
    case LUKIJAKOODI_ELITE:
      // These readers write to the first tag field directly and replace what is there. The kinds
      // below go through Aseta_Tunniste_Kenttaan, which may choose the second field.
      if (Pura_Lukijan_Koodi(laji, luettu, laji == LUKIJAKOODI_ELITE, koodi, sizeof koodi) > 0)
        SetDlgItemText(d, LIS_TUNNISTE1, koodi);
      break;
    case LUKIJAKOODI_RAPORTTI:
    // The transponder readers hand their tags over already decoded, as plain
    // texts: they are tags here too, cut as the tag entry cuts them.
    case LUKIJAKOODI_TEKSTI:
    case LUKIJAKOODI_TEKSTI2:
      if (Pura_Lukijan_Koodi(laji, luettu, laji != LUKIJAKOODI_RAPORTTI, koodi, sizeof koodi) > 0)
        Aseta_Tunniste_Kenttaan(d, LIS_TUNNISTE1, LIS_TUNNISTE2, koodi);
      break;
    default:
      break;
  }
  // The text arrives by pointer in the message and is owned here. Branches above must leave by
  // break, not return, or it would leak.
  if (luettu != nullptr) Vapauta_Muisti(d, luettu);
}

}  // namespace

int Ehdota_Ilmoittautujan_Numero(HWND dialogi, int sarja) {
  if (!Sarja_Kelpaa(sarja)) return 0;
  // A drawn class gets the number before its smallest, and other classes the one after the
  // largest. If the smallest is 21 the suggestion is 20; if the largest is 87 it is 88.
  const int numero = sarja > 0 && Sarja_Arvottu(sarjat[sarja]) ? Pienin_Numero(sarja, -1) - 1
                                                                : Anna_Suurin_Numero(0) + 1;
  // With the keep box checked the typed number stays, but the suggestion is still returned.
  if (IsDlgButtonChecked(dialogi, LIS_NUMERO_PYSYY) != BST_CHECKED)
    SetDlgItemInt(dialogi, LIS_NUMERO, static_cast<UINT>(numero), TRUE);
  return numero;
}

int Hae_Kisan_Nimella(HWND dialogi) {
  char nimi[33];
  // The search name is laid over 32 blanks: a shorter one is blank-padded and a longer one is cut
  // at 32 bytes.
  std::memset(nimi, ' ', 32);
  nimi[32] = '\0';
  const std::string haku = Ruudun_Teksti(dialogi, LIS_KISAN_NIMI);
  std::memcpy(nimi, haku.data(), haku.size() < 32 ? haku.size() : 32);
  const int rivit = Hae_Lisenssirekisterista(nimi, dialogi, LIS_REKISTERIRIVIT, 1, 1);
  // The search leaves plain slots in the item data, which Valitse_Rekisteririvi would take for
  // register positions. Each row is recoded once, right after the fill; a count of 0 or less
  // changes nothing.
  for (int i = 0; i < rivit; ++i) {
    const LRESULT karsina =
        SendDlgItemMessage(dialogi, LIS_REKISTERIRIVIT, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    SendDlgItemMessage(dialogi, LIS_REKISTERIRIVIT, LB_SETITEMDATA, static_cast<WPARAM>(i),
                       Kilpailijarivin_Data(static_cast<int>(karsina)));
  }
  return rivit;
}

int Lue_Arvontaryhma(HWND dialogi) {
  const std::string teksti = Ruudun_Teksti(dialogi, LIS_ARVONTARYHMA);
  // Text without a number gives 0, "-5" gives 0, "12a" gives 12 and "300" gives 250.
  long ryhma = std::strtol(teksti.c_str(), nullptr, 10);
  if (ryhma < 0) ryhma = 0;
  if (ryhma > ARVONTARYHMA_ENINTAAN) ryhma = ARVONTARYHMA_ENINTAAN;
  // Reading the field also sets the global current group, so calling this is more than a query.
  nykyinen_arvontaryhma = static_cast<int>(ryhma);
  return nykyinen_arvontaryhma;
}

// Copies a competitor record into the form. An invalid slot, or a record whose class is below 1,
// clears the three basic fields and gives -1. The slot shown is not recorded here: callers do
// that, usually after checking for 0. A nonzero vain_perus stops after class, name and number.
int Nayta_Kisan_Kilpailija(HWND dialogi, int karsina, int vain_perus) {
  const Kilpailija* k = karsina >= 0 ? Kilpailija_Paikassa(karsina) : nullptr;
  if (k == nullptr || k->ClassID < 1) {
    Tyhjenna_Kisan_Kentat(dialogi);
    return -1;
  }
  const std::string koodi = Sarja_Kelpaa(k->ClassID) ? Kentan_Teksti(sarjat[k->ClassID].Class, 8) : std::string();
  SetDlgItemText(dialogi, LIS_KISAN_SARJA, koodi.c_str());
  SetDlgItemText(dialogi, LIS_KISAN_NIMI, Kentan_Teksti(k->Name, sizeof k->Name).c_str());
  SetDlgItemInt(dialogi, LIS_KISAN_NUMERO, static_cast<UINT>(k->Bib), TRUE);
  if (vain_perus) return 0;
  SetDlgItemInt(dialogi, LIS_VUOSI, k->Yearofbirth, FALSE);
  SetDlgItemText(dialogi, LIS_FISKOODI, Kentan_Teksti(k->Fiscode, sizeof k->Fiscode).c_str());
  const bool nainen = k->Gender == 'N';
  CheckRadioButton(dialogi, LIS_NAINEN, LIS_MIES, nainen ? LIS_NAINEN : LIS_MIES);
  // Room for two characters per packed byte and the terminator.
  char tunniste[2 * TUNNISTEEN_PITUUS + 1];
  Pura_Pakattu_Tunnus(tunniste, k->Tag, TUNNISTEEN_PITUUS);
  SetDlgItemText(dialogi, LIS_TUNNISTE1, tunniste);
  Pura_Pakattu_Tunnus(tunniste, k->Transponder2, TUNNISTEEN_PITUUS);
  SetDlgItemText(dialogi, LIS_TUNNISTE2, tunniste);
  Nayta_Arvontaryhma(k, dialogi);
  Nayta_Paikat(dialogi);
  // Boxes are both checked and unchecked, so none stays set from the competitor shown before.
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (GetDlgItem(dialogi, LIS_VIRTUAALIRUUDUT + s) != nullptr)
      CheckDlgButton(dialogi, LIS_VIRTUAALIRUUDUT + s,
                     Kuuluu_Virtuaalisarjaan(s, karsina) ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

// Fills the form from a register record and returns the slot of the competitor who already has the
// licence, or -1. Callers store that result as the slot shown.
int Nayta_Lisenssitieto(const Lisenssitieto* tieto, HWND dialogi, int sarja) {
  if (tieto == nullptr) return -1;
  SetDlgItemText(dialogi, LIS_LISENSSI, std::to_string(tieto->Lisenssi).c_str());
  // A virtual class takes no entries, so it is no age class to offer.
  const int ikasarja = tieto->Ikasarja;
  // The athlete's age class replaces the given class only if it is valid, not virtual and found in
  // the combo. Otherwise the caller's class is used for the list and the number.
  if (ikasarja > 0 && Sarja_Kelpaa(ikasarja) && Sarjan_Tyyppi(sarjat[ikasarja]) != SARJATYYPPI_VIRTUAALI &&
      Valitse_Sarja_Listasta(GetDlgItem(dialogi, LIS_SARJA), ikasarja) > 0)
    sarja = ikasarja;
  if (Sarja_Kelpaa(sarja) && sarja > 0) viimeisin_sarja = sarja;
  Tayta_Sarjan_Kilpailijat(dialogi, LIS_SARJAN_KILPAILIJAT, sarja);

  // Licence 0 means no licence, so it is not searched for; it could match competitors entered
  // without one.
  const int loytyi = tieto->Lisenssi > 0 ? Etsi_Kilpailija_Lisenssilla(tieto->Lisenssi, 0) : -1;
  if (loytyi < 0) {
    Tyhjenna_Kisan_Kentat(dialogi);
    // The register has no second tag: one left from the competitor shown
    // before would be entered with this athlete.
    SetDlgItemText(dialogi, LIS_TUNNISTE2, "");
  } else {
    Tee_Nykyiseksi(loytyi);
    Nayta_Kisan_Kilpailija(dialogi, loytyi, 0);
    Valitse_Kilpailijan_Rivi(dialogi, loytyi);
  }
  // These fields are set after Nayta_Kisan_Kilpailija, which fills gender, FIS code, first tag and
  // birth year from the competition. In this order the register's values win.
  const bool nainen = tieto->Sukupuoli == 'N' || tieto->Sukupuoli == 'D';
  CheckRadioButton(dialogi, LIS_NAINEN, LIS_MIES, nainen ? LIS_NAINEN : LIS_MIES);
  SetDlgItemText(dialogi, LIS_FISKOODI, tieto->Fiskoodi);
  SetDlgItemText(dialogi, LIS_TUNNISTE1, tieto->Tagi);
  SetDlgItemInt(dialogi, LIS_VUOSI, static_cast<UINT>(tieto->Syntymavuosi), TRUE);
  SetDlgItemText(dialogi, LIS_NIMI, tieto->Nimi);
  SetDlgItemText(dialogi, LIS_SEURA, tieto->Seura);
  SetDlgItemText(dialogi, LIS_SEURAHAKU, tieto->Seura);
  Ehdota_Ilmoittautujan_Numero(dialogi, sarja);
  return loytyi;
}

// The slot lives in the dialog's GWLP_USERDATA, so other code must not use that value for this
// window.
int Nakyva_Kilpailija(HWND dialogi) { return static_cast<int>(GetWindowLongPtr(dialogi, GWLP_USERDATA)); }
void Aseta_Nakyva_Kilpailija(HWND dialogi, int karsina) { SetWindowLongPtr(dialogi, GWLP_USERDATA, karsina); }

int Aseta_Tunniste_Kenttaan(HWND dialogi, int kentta1, int kentta2, char* koodi) {
  if (koodi == nullptr) return 0;
  // The code is trimmed in place, so the caller's buffer changes and must be writable. Leading
  // zeros go only when Tunnistinetunollat is 1.
  const int n = static_cast<int>(std::strlen(koodi));
  const int pituus = Tunnistinetunollat == 1 ? Poista_Etunollat(koodi, n) : Tasaa_Kentta_Vasemmalle(koodi, n);
  koodi[pituus < 0 ? 0 : pituus] = '\0';
  if (koodi[0] == '\0') return 0;
  const std::string yksi = Ruudun_Teksti(dialogi, kentta1);
  const std::string kaksi = Ruudun_Teksti(dialogi, kentta2);
  // A tag already in either field is ignored, so reading the same one twice does not fill both. A
  // field with a single character counts as empty.
  if ((kaksi.size() > 1 && kaksi == koodi) || (yksi.size() > 1 && yksi == koodi)) return 0;
  // Once the first field is filled, new tags go to the second and replace it. Reading A, B and C
  // in turn leaves A and C.
  if (yksi.size() > 1) {
    SetDlgItemText(dialogi, kentta2, koodi);
    return 2;
  }
  SetDlgItemText(dialogi, kentta1, koodi);
  return 1;
}

INT_PTR DlgLisenssit(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaus(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const WORD komento = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      // Handled before the controls because the high word holds the kind of reader here, not a
      // notification, and lParam is a text to be freed.
      if (komento == TUNNISTEIKKUNAN_KOMENTO) {
        Lukijan_Koodi(dialogi, ilmoitus, reinterpret_cast<char*>(lParam));
        return TRUE;
      }
      switch (komento) {
        case LIS_SARJA:
          if (ilmoitus == CBN_SELCHANGE) {
            const int sarja = Valitun_Kohteen_Data(GetDlgItem(dialogi, LIS_SARJA));
            if (sarja > 0) {
              viimeisin_sarja = sarja;
              Tayta_Sarjan_Kilpailijat(dialogi, LIS_SARJAN_KILPAILIJAT, sarja);
              Ehdota_Ilmoittautujan_Numero(dialogi, sarja);
            }
          }
          return TRUE;
        case LIS_SARJAN_KILPAILIJAT:
          if (ilmoitus == LBN_SELCHANGE) {
            const LRESULT rivi = SendDlgItemMessage(dialogi, komento, LB_GETCURSEL, 0, 0);
            if (rivi >= 0) {
              const int karsina = static_cast<int>(
                  SendDlgItemMessage(dialogi, komento, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
              if (Nayta_Kisan_Kilpailija(dialogi, karsina, 0) == 0) Aseta_Nakyva_Kilpailija(dialogi, karsina);
            }
          }
          return TRUE;
        case LIS_REKISTERIRIVIT:
          if (ilmoitus == LBN_SELCHANGE) Valitse_Rekisteririvi(dialogi);
          // A double click enters the athlete at once, but only for a register line; a row for an
          // existing competitor returns false and is just shown.
          if (ilmoitus == LBN_DBLCLK && Valitse_Rekisteririvi(dialogi)) Ilmoita(dialogi);
          return TRUE;
        default:
          break;
      }
      // The rest are buttons. Enter and Esc also pass, since their commands carry 0 in the high
      // word, the value of BN_CLICKED.
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (komento) {
        case LIS_HAE_LISENSSI: Hae_Lisenssilla(dialogi); return TRUE;
        case LIS_HAE_SEURA: Hae_Seuralla(dialogi); return TRUE;
        case LIS_ILMOITA: Ilmoita(dialogi); return TRUE;
        case LIS_HAE_NIMELLA: Hae_Nimella(dialogi); return TRUE;
        case LIS_KORJAA: Korjaa(dialogi); return TRUE;
        case LIS_TRIM:
        case LIS_SWAP: Muuta_Nimea(dialogi, komento); return TRUE;
        case LIS_POISTA: Poista(dialogi); return TRUE;
        case LIS_VALMIS:
        case IDCANCEL: Lopetus(dialogi); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      Lopetus(dialogi);
      return TRUE;
    case WM_DESTROY:
      // Covers a window destroyed without Lopetus. After a normal exit it is the second call, so
      // releasing twice must stay harmless.
      Luovu_Tunnisteikkunasta(dialogi);
      return FALSE;
    default:
      return FALSE;
  }
}

// Ilmoita is local to this source file; this wrapper lets other dialogs that use the same form
// controls make the same entry.
void Ilmoita_Lomakkeelta(HWND dialogi) { Ilmoita(dialogi); }
