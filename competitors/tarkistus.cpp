// The race's athletes checked against the licence register.
#include "competitors/tarkistus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classes/kommentit.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/progressbar.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/nimet.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"

namespace {

constexpr int EROTULOSTE = 31;  // the page kind of the printed differences
constexpr int RIVIN_LEVEYS = 80;
// Hae_Lisenssinumerolla writes this text into the name field and Sama_On compares against it, so
// both must use the same constant.
constexpr const char* EI_TIETOA = "Ei tietoa";  // the register side after a failed look-up

// Kept while the program runs, off at start.
bool tulosta_erot = false;

// The race list holds FIS-list athletes: their item data is a place in the
// list file, not a slot, so no button may take them as competitors.
bool kisalistalla_fis = false;

// One printout lasts from the first difference until the dialog closes.
struct Tuloste {
  bool kaynnissa = false;
  int mainosrivit = -1;
};
Tuloste tuloste;

struct Valinnat {
  bool kaikki = false;
  bool tulosta = false;
  bool vain_loytyneet = false;
  bool ohita_vanhat = false;
  bool paivita_sv = false;
  bool paivita_seura = false;
  // With 0, Vertaa_Nimi sets a found licence without testing the year of birth.
  int vuosiraja = 0;
};

bool Valittu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

// The register marks an unpaid or old licence with a leading '*'; it is no part of the name.
const char* Ilman_Merkkia(const char* nimi) { return nimi[0] == '*' ? nimi + 1 : nimi; }

// A foreign athlete: a nation code of exactly three letters other than FIN.
bool Ulkomainen(const Kilpailija& k) {
  // Eight characters of the field and the terminator.
  char maa[9];
  const int n = Kentta_Tekstiksi(maa, k.Nation, 8);
  maa[n] = '\0';
  return n == 3 && std::strcmp(maa, "FIN") != 0;
}

// Rows of the name search: long blank runs after the first characters become ';'.
void Tiivista(char* rivi, std::size_t alusta) {
  // The length test keeps rivi + alusta inside the text; a row no longer than alusta is left as it
  // is.
  if (std::strlen(rivi) > alusta) Korvaa_Valit_Erottimella(rivi + alusta, 2, ';', " \t");
}

bool Rekisteririvi(HWND d, const Lisenssitieto& t, bool tiivistetty) {
  char rivi[100];
  // The licence number must stay first in the row, because Rekisteririvi_Valittu reads it back
  // from there. Compacting starts at character 10 and so leaves the head of the row alone.
  std::snprintf(rivi, sizeof rivi, tiivistetty ? "%d %s %s" : "%d %s %s ", static_cast<int>(t.Lisenssi), t.Nimi,
                t.Seura);
  if (tiivistetty) Tiivista(rivi, 10);
  return Lisaa_Listariville(GetDlgItem(d, TAR_REKISTERI), rivi);
}

bool Nimirivi(HWND d, int karsina, const Lisenssitieto& t) {
  char rivi[100];
  // The slot goes along as item data, which is how Valittu_Kilpailija finds the competitor again
  // when the row is selected.
  std::snprintf(rivi, sizeof rivi, "%d: %s %s", kilpailijat[karsina]->Bib, t.Nimi, t.Seura);
  Tiivista(rivi, 6);
  return Lisaa_Listariville(GetDlgItem(d, TAR_KISA), rivi, karsina);
}

// ---- The printout --------------------------------------------------------------------------

void Tulosta(const char* teksti) {
  char rivi[PISIN_LISTARIVI + 2];
  // The first line opens the printout with the advert and the column headings. Later lines repeat
  // both once the print row has passed Sivu less the rows the first advert call returned. With
  // EI_ARKKIA there is no such page change.
  if (!tuloste.kaynnissa) {
    tuloste.kaynnissa = true;
    tuloste.mainosrivit = Tulosta_Mainos(1);
    Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, EROTULOSTE);
  } else if (tulostusrivi != EI_ARKKIA && tulostusrivi > Sivu - tuloste.mainosrivit) {
    Tulosta_Mainos(2);
    Tuloslistan_Sarakeotsikot(TULOSTIN, rivi, EROTULOSTE);
  }
  // The headings are built in the same buffer, so the text may be copied in only after them.
  const int n = static_cast<int>(std::strlen(teksti));
  std::memcpy(rivi, teksti, static_cast<std::size_t>(n) + 1);
  Tulosta_Puskuri(1, rivi, n);
}

void Tulosta_Ero(const Lisenssitieto& t, const char* sarja, const char* tagi) {
  char rivi[RIVIN_LEVEYS + 1];
  Muotoile_Erorivi(rivi, t.Lisenssi, sarja, t.Nimi, t.Seura, tagi);
  Tulosta(rivi);
}

void Lopeta_Erotuloste() {
  // A dialog closed without a printed difference has nothing to end. Otherwise the state goes back
  // to its start values, so that the next difference opens a new printout.
  if (!tuloste.kaynnissa) return;
  Lopeta_Tuloste();
  tuloste = Tuloste{};
}

// ---- Competitor changes ---------------------------------------------------------------------

void Aseta_Lisenssi(Kilpailija& k, const char* teksti) {
  // Number and flag change together, so a licence set through here does not leave the flag
  // standing. Aseta_Lisenssinumero and Sama_On both come this way.
  Pakkaa_Lisenssi(k.Lisence, teksti, static_cast<int>(std::strlen(teksti)));
  k.Flags &= ~TILA_EI_SPORTTIID;
}

void Aseta_Lisenssinumero(Kilpailija& k, std::uint32_t lisenssi) {
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%u", static_cast<unsigned>(lisenssi));
  Aseta_Lisenssi(k, teksti);
}

// Each change raises the change counter and marks the competitor; the
// fields that differ from the copy go to the other PCs while sharing is on.
void Muutettu(int karsina, const Kilpailija& vanha, int muutoksia) {
  // The counter rises once for each change, but the record is sent once. The copy must have been
  // taken before the first change, or the differing fields would not be seen. With 0 changes
  // nothing is marked or sent.
  for (int i = 0; i < muutoksia; ++i) Merkitse_Kilpailija_Muutetuksi(karsina);
  if (muutoksia > 0) Laheta_Kilpailijan_Muutokset(&vanha, static_cast<std::uint16_t>(karsina));
}

// ---- The two sides of the dialog -----------------------------------------------------------

// A number of 0 or none (a licence, a FIS code) shows as an empty field.
void Nayta_Numero(HWND d, int kentta, long numero) {
  if (numero > 0)
    SetDlgItemInt(d, kentta, static_cast<UINT>(numero), FALSE);
  else
    SetDlgItemText(d, kentta, "");
}

void Nayta_Rekisteripuoli(HWND d, const Lisenssitieto& t) {
  SetDlgItemText(d, TAR_R_NIMI, t.Nimi);
  SetDlgItemText(d, TAR_R_SEURA, t.Seura);
  SetDlgItemInt(d, TAR_R_VUOSI, static_cast<UINT>(t.Syntymavuosi), FALSE);
  // Exactly one of the two boxes ends up ticked: 'N' and 'D' give the woman's box, any other
  // value, an empty one included, the man's.
  const bool nainen = t.Sukupuoli == 'N' || t.Sukupuoli == 'D';
  CheckDlgButton(d, TAR_NAINEN, nainen ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, TAR_MIES, nainen ? BST_UNCHECKED : BST_CHECKED);
  SetDlgItemInt(d, TAR_R_LISENSSI, t.Lisenssi, FALSE);
}

void Nayta_Kisapuoli(HWND d, const Lisenssitieto& t) {
  SetDlgItemText(d, TAR_K_NIMI, t.Nimi);
  SetDlgItemText(d, TAR_K_SEURA, t.Seura);
  SetDlgItemText(d, TAR_K_SARJA, t.Sarjateksti);
  Nayta_Numero(d, TAR_K_LISENSSI, static_cast<long>(t.Lisenssi));
}

void Nayta_Kilpailija(HWND d, int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return;
  Lisenssitieto t{};
  Kilpailija_Lisenssitiedoksi(k, &t);
  Nayta_Kisapuoli(d, t);
  // atol gives 0 for an empty or non-numeric code, and the field then shows empty.
  Nayta_Numero(d, TAR_K_FIS, std::atol(t.Fiskoodi));
}

// The slot of the selected race row; -1 when none or not a slot in use.
int Valittu_Kilpailija(HWND d) {
  if (kisalistalla_fis) return -1;
  const LRESULT rivi = SendDlgItemMessage(d, TAR_KISA, LB_GETCURSEL, 0, 0);
  if (rivi == LB_ERR) return -1;
  const LRESULT karsina = SendDlgItemMessage(d, TAR_KISA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  // The item data is tested against the slots in use before it is narrowed to int and used as an
  // index. Callers may index kilpailijat with any result that is not -1.
  if (karsina < 0 || karsina >= Kilpailijoita_Varattu()) return -1;
  if (Kaytossa_Oleva_Kilpailija(static_cast<int>(karsina)) == nullptr) return -1;
  return static_cast<int>(karsina);
}

Valinnat Lue_Valinnat(HWND d) {
  Valinnat v;
  v.kaikki = Valittu(d, TAR_KAIKKI);
  // The tick is also kept outside the dialog, and Alusta restores it at the next opening.
  v.tulosta = tulosta_erot = Valittu(d, TAR_TULOSTA);
  v.vain_loytyneet = Valittu(d, TAR_VAIN_LOYTYNEET);
  v.ohita_vanhat = Valittu(d, TAR_OHITA_VANHAT);
  v.paivita_sv = Valittu(d, TAR_PAIVITA_SV);
  v.paivita_seura = Valittu(d, TAR_PAIVITA_SEURA);
  // An empty or unreadable year comes back as 0.
  v.vuosiraja = static_cast<int>(GetDlgItemInt(d, TAR_SUURIN_VUOSI, nullptr, FALSE));
  return v;
}

// The walks run with "&Valmis" disabled and a progress bar stepped once a competitor.
class Vertailu {
 public:
  // Made at the start of a walk and alive until it returns. Both lists are emptied, and the FIS
  // mark is cleared because the rows added from here on carry slots.
  explicit Vertailu(HWND d) : d_(d) {
    EnableWindow(GetDlgItem(d, IDOK), FALSE);
    SendDlgItemMessage(d, TAR_REKISTERI, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(d, TAR_KISA, LB_RESETCONTENT, 0, 0);
    kisalistalla_fis = false;
    // The range is all slots in use, while the walks step only for the competitors they compare,
    // so the bar may stop short of its end. A failed creation is allowed for in Askel and the
    // destructor.
    palkki_ = Luo_Edistymispalkki(d, Kilpailijoita_Varattu());
  }
  // Runs on each way out of the walk, so the button cannot stay disabled after an early end.
  ~Vertailu() {
    if (palkki_ != nullptr) DestroyWindow(palkki_);
    EnableWindow(GetDlgItem(d_, IDOK), TRUE);
  }
  // A copy would destroy the same bar and enable the button while the walk still runs.
  Vertailu(const Vertailu&) = delete;
  Vertailu& operator=(const Vertailu&) = delete;
  void Askel() {
    if (palkki_ != nullptr) SendMessage(palkki_, PBM_STEPIT, 0, 0);
  }

 private:
  HWND d_;
  HWND palkki_ = nullptr;
};

// ---- Name comparison -----------------------------------------------------------------------

// Without a register file the first look-up tells the operator; the rest of
// the walk lists every competitor as not found without telling again.
enum class Kanta { Auki, Puuttuu, Puuttuu_Kerrottu };

// false when a row could not be added (the class's walk ends).
bool Vertaa_Nimi(HWND d, int karsina, const Valinnat& v, Kanta& tila) {
  Kilpailija& k = *kilpailijat[karsina];
  // True means that the walk goes on, not that something was found; a foreign athlete leaves no
  // row.
  if (Ulkomainen(k)) return true;
  Lisenssitieto kisa{};
  const std::uint32_t lisenssi = Kilpailija_Lisenssitiedoksi(&k, &kisa);
  // Without the choice of all competitors, only those with no licence are looked up.
  if (!v.kaikki && lisenssi > 0) return true;
  const int ohita = v.ohita_vanhat ? 1 : 0;
  Lisenssitieto osuma{};
  // The result is the match's place in the register, from which the next search goes on; a
  // negative one means no match. After the first failed look-up the register is not asked again.
  long kohta =
      tila == Kanta::Puuttuu_Kerrottu ? -1 : Etsi_Lisenssi_Nimella(kisa.Nimi, &osuma, 0, v.vuosiraja, 0, ohita);
  // Changed only after the search, so that one search has run in the state where the operator is
  // told.
  if (tila == Kanta::Puuttuu) tila = Kanta::Puuttuu_Kerrottu;
  if (kohta < 0) {
    if (!Nimirivi(d, karsina, kisa)) return false;
    if (v.tulosta && (v.vain_loytyneet || lisenssi > 0)) Tulosta_Ero(kisa, kisa.Sarjateksti, "Puute");
    return true;
  }
  // The loop looks one match ahead and lists a match only when another follows it. With matches A,
  // B and C it lists A and B and leaves C in osuma with osumia at 3, to be listed below. A single
  // match leaves osumia at 1 and the list untouched.
  int osumia = 1;
  for (;;) {
    Lisenssitieto seuraava{};
    const long uusi = Etsi_Lisenssi_Nimella(kisa.Nimi, &seuraava, kohta, v.vuosiraja, 0, ohita);
    if (uusi < 0) break;
    if (!Rekisteririvi(d, osuma, true)) return false;
    if (v.tulosta) Tulosta_Ero(osuma, "", "");
    osuma = seuraava;
    kohta = uusi;
    ++osumia;
  }
  // Several athletes share the name, so no licence is set. The candidates are listed, then the
  // competitor's own row for the operator to decide on.
  if (osumia > 1) {
    if (!Rekisteririvi(d, osuma, true)) return false;
    if (v.tulosta) Tulosta_Ero(osuma, "", "");
    if (!Nimirivi(d, karsina, kisa)) return false;
    if (v.tulosta) {
      Tulosta_Ero(kisa, kisa.Sarjateksti, "Haettu");
      Tulosta("");
    }
    return true;
  }
  if (lisenssi == osuma.Lisenssi) return true;
  if (v.tulosta) {
    Tulosta_Ero(kisa, kisa.Sarjateksti, "Kisa");
    Tulosta_Ero(osuma, "", "Oikea?");
    Tulosta("");
  }
  // The copy must precede the change, as Muutettu compares the record with it.
  const Kilpailija vanha = k;
  // A licence already held is replaced only after a yes, with both sides on show. A missing one is
  // filled in without asking, unless the athlete is born after the limit: with 1989 a birth year
  // of 1989 passes and 1990 is left alone.
  if (lisenssi > 0) {
    Nayta_Rekisteripuoli(d, osuma);
    Nayta_Kisapuoli(d, kisa);
    if (MessageBox(d, "Eri lisenssinumerot", "Vaihdetaanko", MB_YESNO) != IDYES) return true;
  } else if (v.vuosiraja > 0 && osuma.Syntymavuosi > v.vuosiraja) {
    return true;
  }
  Aseta_Lisenssinumero(k, osuma.Lisenssi);
  Muutettu(karsina, vanha, 1);
  return true;
}

// ---- Licence comparison --------------------------------------------------------------------

bool Vertaa_Lisenssi(HWND d, int karsina, const Valinnat& v, Kanta& tila) {
  Kilpailija& k = *kilpailijat[karsina];
  Lisenssitieto kisa{};
  const std::uint32_t lisenssi = Kilpailija_Lisenssitiedoksi(&k, &kisa);
  char rivi[120];
  // No number to look up: the competitor is listed as lacking one, except a foreign athlete, who
  // is passed over without a row.
  if (lisenssi == 0) {
    if (Ulkomainen(k)) return true;
    std::snprintf(rivi, sizeof rivi, "-------- ilman# %s %s", kisa.Nimi, kisa.Seura);
    if (!Lisaa_Listariville(GetDlgItem(d, TAR_KISA), rivi, karsina)) return false;
    if (v.tulosta) {
      Tulosta_Ero(kisa, kisa.Sarjateksti, " ??");
      Tulosta("");
    }
    return true;
  }
  Lisenssitieto kanta{};
  // Any value but 0 leads to the not-found branch, so the 2 stands in for a look-up that is not
  // made. As in the name comparison, the first one runs before the state changes.
  const int haku = tila == Kanta::Puuttuu_Kerrottu ? 2 : Hae_Lisenssikannasta(lisenssi, &kanta);
  if (tila == Kanta::Puuttuu) tila = Kanta::Puuttuu_Kerrottu;
  if (haku != 0) {
    std::snprintf(rivi, sizeof rivi, "%10ld puuttuu %s %s", static_cast<long>(lisenssi), kisa.Nimi, kisa.Seura);
    if (!Lisaa_Listariville(GetDlgItem(d, TAR_KISA), rivi, karsina)) return false;
    if (v.tulosta) {
      Tulosta_Ero(kisa, kisa.Sarjateksti, "Puute");
      Tulosta("");
    }
    return true;
  }
  // Taken before the updates below, for the comparison with the record and for Muutettu at the
  // end.
  const Kilpailija vanha = k;
  int muutoksia = 0;
  if (v.paivita_sv) {
    k.Gender = kanta.Sukupuoli;
    k.Yearofbirth = static_cast<std::uint16_t>(kanta.Syntymavuosi);
    if (std::atol(kanta.Fiskoodi) > 0) Kopioi_Teksti_Kenttaan(k.Fiscode, kanta.Fiskoodi, sizeof k.Fiscode);
    // Gender, year of birth and FIS code count together as one change, and as none when the
    // register held the same values.
    if (std::memcmp(&vanha, &k, sizeof k) != 0) ++muutoksia;
  }
  // The bare name is what is compared and stored, so a mark alone is no difference. The listed and
  // printed register rows still show the mark.
  const char* nimi = Ilman_Merkkia(kanta.Nimi);
  const bool sama_nimi = std::strcmp(nimi, kisa.Nimi) == 0;
  const bool sama_seura = std::strcmp(kanta.Seura, kisa.Seura) == 0;
  if (!sama_nimi || !sama_seura) {
    std::snprintf(rivi, sizeof rivi, "%10ld poikkeaa %s %s", static_cast<long>(lisenssi), kisa.Nimi, kisa.Seura);
    // If either row cannot be added the walk ends, but the fields updated above are already in the
    // record, so they are marked and sent first.
    if (!Lisaa_Listariville(GetDlgItem(d, TAR_KISA), rivi, karsina) || !Rekisteririvi(d, kanta, false)) {
      Muutettu(karsina, vanha, muutoksia);
      return false;
    }
    if (v.tulosta) {
      Tulosta_Ero(kisa, kisa.Sarjateksti, "Kisa");
      // The register has no class of the race to print, so its row shows the age class chosen from
      // its gender and year of birth. With no usable class the code stays empty.
      const int ikasarja = Valitse_Ikasarja(static_cast<char>(kanta.Sukupuoli), kanta.Syntymavuosi, 0);
      char koodi[9] = "";
      if (ikasarja > 0 && Sarja_Kelpaa(ikasarja)) koodi[Kentta_Tekstiksi(koodi, sarjat[ikasarja].Class, 8)] = '\0';
      Tulosta_Ero(kanta, koodi, "Kanta");
      Tulosta("");
    }
    // Club and name follow different choices, and each counts as its own change. If the personal
    // data, club and name all change, muutoksia is 3: the counter rises three times, and the
    // record is sent once.
    if (!sama_seura && v.paivita_seura) {
      Kopioi_Teksti_Kenttaan(k.Clubname, kanta.Seura, sizeof k.Clubname);
      ++muutoksia;
    }
    if (!sama_nimi && v.paivita_sv) {
      Kopioi_Teksti_Kenttaan(k.Name, nimi, sizeof k.Name);
      ++muutoksia;
    }
  }
  Muutettu(karsina, vanha, muutoksia);
  return true;
}

// ---- Single look-ups -----------------------------------------------------------------------

void Nimihaku(HWND d) {
  char haku[34] = "";
  GetDlgItemText(d, TAR_HAKUNIMI, haku, sizeof haku);
  // Names under three characters are refused before the list is emptied, so the earlier rows stay.
  if (std::strlen(haku) < 3) {
    SetDlgItemText(d, TAR_TILA, "Liian lyhyt nimi");
    return;
  }
  SetDlgItemText(d, TAR_TILA, "");
  const int ohita = Valittu(d, TAR_OHITA_VANHAT) ? 1 : 0;
  // Kept in the shared settings, from which Alusta sets the box when the dialog opens.
  lisenssiasetukset.Active = ohita;
  const int vuosiraja = static_cast<int>(GetDlgItemInt(d, TAR_SUURIN_VUOSI, nullptr, FALSE));
  SendDlgItemMessage(d, TAR_REKISTERI, LB_RESETCONTENT, 0, 0);
  // The search starts from 0, and each result is the starting place of the next. It ends when
  // nothing more is found or the list takes no more rows.
  long kohta = 0;
  for (;;) {
    Lisenssitieto t{};
    kohta = Etsi_Lisenssi_Nimella(haku, &t, kohta, vuosiraja, 1, ohita);
    if (kohta < 0 || !Rekisteririvi(d, t, true)) break;
  }
  lisenssiasetukset.Active = ohita;
}

void Hae_Lisenssinumerolla(HWND d) {
  const UINT lisenssi = GetDlgItemInt(d, TAR_R_LISENSSI, nullptr, FALSE);
  if (lisenssi < 1) return;
  Lisenssitieto t{};
  if (Hae_Lisenssikannasta(lisenssi, &t) != 0) {
    // Only the name field changes on a failed look-up, and Sama_On refuses to copy while this text
    // stands there.
    SetDlgItemText(d, TAR_R_NIMI, EI_TIETOA);
    return;
  }
  Nayta_Rekisteripuoli(d, t);
  Nayta_Numero(d, TAR_R_FIS, std::atol(t.Fiskoodi));
}

void Rekisteririvi_Valittu(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, TAR_REKISTERI, LB_GETCURSEL, 0, 0);
  if (rivi == LB_ERR) return;
  const std::string teksti = Listaruudun_Teksti(d, TAR_REKISTERI, static_cast<int>(rivi));
  // strtoul stops at the first character that is no digit, so a row "1234567 Virtanen Matti" gives
  // 1234567. A row without a leading number gives 0, which the look-up ignores.
  SetDlgItemInt(d, TAR_R_LISENSSI, static_cast<UINT>(std::strtoul(teksti.c_str(), nullptr, 10)), FALSE);
  Hae_Lisenssinumerolla(d);
}

void Hae_Kisasta_Nimella(HWND d) {
  char nimi[34] = "";
  GetDlgItemText(d, TAR_K_HAKU, nimi, sizeof nimi);
  nimi[32] = '\0';
  kisalistalla_fis = false;
  Hae_Lisenssirekisterista(nimi, d, TAR_KISA, 1, 1);
}

void Hae_Fis_Listalta(HWND d) {
  char nimi[34] = "";
  GetDlgItemText(d, TAR_K_NIMI, nimi, sizeof nimi);
  SendDlgItemMessage(d, TAR_KISA, LB_RESETCONTENT, 0, 0);
  // Set even when no FIS search is registered; the list is then empty. From here
  // Valittu_Kilpailija answers -1 until a comparison or a name search clears the mark.
  kisalistalla_fis = true;
  if (Fis_Nimihaku haku = Rekisteroitu_Fis_Nimihaku(); haku != nullptr) haku(nimi, GetDlgItem(d, TAR_KISA));
}

void Tee_Fis_Nimi(HWND d) {
  char nimi[40] = "";
  GetDlgItemText(d, TAR_K_NIMI, nimi, 34);
  Muotoile_Fis_Nimi(nimi, 1);
  SetDlgItemText(d, TAR_K_NIMI, nimi);
}

void Sama_On(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Kilpailija& k = *kilpailijat[karsina];
  // Copied before the fields are read, so leaving early below changes nothing in the record.
  const Kilpailija vanha = k;
  char lisenssi[10] = "", nimi[34] = "", seura[38] = "", fis[12] = "";
  GetDlgItemText(d, TAR_R_LISENSSI, lisenssi, sizeof lisenssi);
  GetDlgItemText(d, TAR_R_NIMI, nimi, sizeof nimi);
  GetDlgItemText(d, TAR_R_SEURA, seura, sizeof seura);
  GetDlgItemText(d, TAR_R_FIS, fis, sizeof fis);
  // Nothing looked up, or the look-up failed: no name to copy over the competitor's.
  if (nimi[0] == '\0' || std::strcmp(nimi, EI_TIETOA) == 0) return;
  // The edit field takes up to 9 characters; the text is cut to the licence length before it is
  // packed and shown on the race side.
  lisenssi[LISENSSIN_PITUUS] = '\0';
  Aseta_Lisenssi(k, lisenssi);
  Kopioi_Teksti_Kenttaan(k.Name, Ilman_Merkkia(nimi), sizeof k.Name);
  Kopioi_Teksti_Kenttaan(k.Clubname, seura, sizeof k.Clubname);
  Kopioi_Teksti_Kenttaan(k.Fiscode, fis, sizeof k.Fiscode);
  SetDlgItemText(d, TAR_K_LISENSSI, lisenssi);
  SetDlgItemText(d, TAR_K_NIMI, Ilman_Merkkia(nimi));
  SetDlgItemText(d, TAR_K_SEURA, seura);
  SetDlgItemText(d, TAR_K_FIS, fis);
  // Licence, name, club and FIS code go as one change.
  Muutettu(karsina, vanha, 1);
}

void Urheilijan_Tiedot(HWND d) {
  const int karsina = Valittu_Kilpailija(d);
  if (karsina < 0) return;
  Avaa_Urheilijakortti(d, karsina, -1, 0);
  // Shown again because the card may have changed the competitor; an empty slot leaves the fields
  // as they were.
  Nayta_Kilpailija(d, karsina);
}

void Alusta(HWND d) {
  Lue_Urheilijalistan_Asetukset("FISLIST");
  SetDlgItemInt(d, TAR_SUURIN_VUOSI, static_cast<UINT>(GetPrivateProfileInt("Ranki", "SVUOSI", 1989, ini_polku)),
                FALSE);
  // The limits match the buffers of the readers: 33 characters and a terminator fill the 34 bytes
  // of a name, 37 the 38 of a club, and 9 the 10 of a licence in Sama_On.
  for (int id : {TAR_HAKUNIMI, TAR_R_NIMI, TAR_K_HAKU, TAR_K_NIMI}) SendDlgItemMessage(d, id, EM_LIMITTEXT, 33, 0);
  for (int id : {TAR_R_SEURA, TAR_K_SEURA}) SendDlgItemMessage(d, id, EM_LIMITTEXT, 37, 0);
  SendDlgItemMessage(d, TAR_K_SARJA, EM_LIMITTEXT, 6, 0);
  for (int id : {TAR_R_LISENSSI, TAR_K_LISENSSI}) SendDlgItemMessage(d, id, EM_LIMITTEXT, 9, 0);
  // These four start ticked at each opening, while the two boxes below keep their last state.
  for (int id : {TAR_KAIKKI, TAR_VAIN_LOYTYNEET, TAR_PAIVITA_SV, TAR_PAIVITA_SEURA}) CheckDlgButton(d, id, BST_CHECKED);
  CheckDlgButton(d, TAR_TULOSTA, tulosta_erot ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, TAR_OHITA_VANHAT, lisenssiasetukset.Active ? BST_CHECKED : BST_UNCHECKED);
  tuloste = Tuloste{};
  kisalistalla_fis = false;
}

void Sulje(HWND d, int tulos) {
  // The printout is ended and the register closed before the dialog goes. The OK button, Cancel
  // and the close box all come through here.
  Lopeta_Erotuloste();
  Sulje_Lisenssikanta();
  EndDialog(d, tulos);
}

}  // namespace

int Muotoile_Erorivi(char* rivi, unsigned lisenssi, const char* sarja, const char* nimi, const char* seura,
                     const char* tagi) {
  // The buffer must hold RIVIN_LEVEYS + 1 bytes. It starts as blanks, so a short or empty field
  // leaves its columns blank.
  std::memset(rivi, ' ', RIVIN_LEVEYS);
  rivi[RIVIN_LEVEYS] = '\0';
  // Columns count from 1, and the text is copied without its terminator, which would cut the row
  // before the later fields.
  auto sijoita = [rivi](int sarake, const char* teksti, std::size_t enintaan) {
    const std::size_t n = std::min(std::strlen(teksti), enintaan);
    std::memcpy(rivi + sarake - 1, teksti, n);
  };
  if (lisenssi > 0) {
    char numero[12];
    std::snprintf(numero, sizeof numero, "%u", lisenssi);
    sijoita(1, numero, 9);
  }
  sijoita(10, sarja, 8);
  // The name may fill columns 18 to 43, right up to the club at 44. The club ends at 68 at the
  // latest, which leaves column 69 blank before the tag.
  sijoita(18, nimi, 26);
  std::memset(rivi + 43, ' ', 26);
  sijoita(44, seura, 25);
  sijoita(70, tagi, 11);
  // Trailing blanks are cut: a row with the tag "Kisa" at column 70 has length 73, and one with
  // all fields empty has length 0.
  int n = RIVIN_LEVEYS;
  while (n > 0 && rivi[n - 1] == ' ') --n;
  rivi[n] = '\0';
  return n;
}

int Vertaa_Nimet_Kantaan(HWND d) {
  const Valinnat v = Lue_Valinnat(d);
  Vertailu vertailu(d);
  int kaydyt = 0;
  char lohko[LISENSSILOHKO];
  // A result of -1 for block -1 is taken as a missing register. The walk still runs, so that the
  // competitors are listed as not found.
  Kanta tila = Lue_Lisenssilohko(lohko, -1) == -1 ? Kanta::Puuttuu : Kanta::Auki;
  for (int sarja = 1; sarja <= Sarjojen_Maara(); ++sarja) {
    if (!Sarja_Kaytossa(sarja) || Sarja_Rajattu(sarjat[sarja])) continue;
    const int tyyppi = Sarjan_Tyyppi(sarjat[sarja]);
    if (tyyppi == 3 || tyyppi == 14 || tyyppi == 15) continue;
    // All slots are gone through once per class, so the rows come class by class and in slot order
    // within each.
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k == nullptr || k->ClassID != sarja) continue;
      vertailu.Askel();
      ++kaydyt;
      // Ends this class only; the outer loop goes on with the next one.
      if (!Vertaa_Nimi(d, i, v, tila)) break;
    }
  }
  return kaydyt;
}

int Vertaa_Lisenssit_Kantaan(HWND d) {
  const Valinnat v = Lue_Valinnat(d);
  Vertailu vertailu(d);
  int kaydyt = 0;
  char lohko[LISENSSILOHKO];
  Kanta tila = Lue_Lisenssilohko(lohko, -1) == -1 ? Kanta::Puuttuu : Kanta::Auki;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || !Rajaamaton_Luokka(*k)) continue;
    vertailu.Askel();
    ++kaydyt;
    // There is a single walk over the slots here, so a row that cannot be added ends the whole
    // comparison.
    if (!Vertaa_Lisenssi(d, i, v, tila)) break;
  }
  return kaydyt;
}

INT_PTR DlgTarkistus(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_CLOSE:
      Sulje(d, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          char vuosi[12] = "";
          GetDlgItemText(d, TAR_SUURIN_VUOSI, vuosi, sizeof vuosi);
          // The year is stored as typed, and only with OK; the other ways of closing leave the
          // stored one.
          WritePrivateProfileString("Ranki", "SVUOSI", vuosi, ini_polku);
          Sulje(d, IDOK);
          return TRUE;
        }
        case IDCANCEL: Sulje(d, IDCANCEL); return TRUE;
        case TAR_VERTAA_NIMET: Vertaa_Nimet_Kantaan(d); return TRUE;
        case TAR_VERTAA: Vertaa_Lisenssit_Kantaan(d); return TRUE;
        case TAR_NIMIHAKU: Nimihaku(d); return TRUE;
        case TAR_HAE_LISENSSI: Hae_Lisenssinumerolla(d); return TRUE;
        case TAR_HAE_NIMELLA: Hae_Kisasta_Nimella(d); return TRUE;
        case TAR_FIS_HAKU: Hae_Fis_Listalta(d); return TRUE;
        case TAR_TEE_FIS_NIMI: Tee_Fis_Nimi(d); return TRUE;
        case TAR_SAMA: Sama_On(d); return TRUE;
        case TAR_URHEILIJA: Urheilijan_Tiedot(d); return TRUE;
        // Remembered at the click, so the choice is kept even if no comparison is run before
        // closing.
        case TAR_TULOSTA: tulosta_erot = Valittu(d, TAR_TULOSTA); return TRUE;
        case TAR_REKISTERI:
          if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) Rekisteririvi_Valittu(d);
          return TRUE;
        case TAR_KISA:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            // Rows from the FIS list give -1 here and leave the race side as it is.
            if (const int karsina = Valittu_Kilpailija(d); karsina >= 0) Nayta_Kilpailija(d, karsina);
          } else if (HIWORD(wParam) == LBN_DBLCLK) {
            Urheilijan_Tiedot(d);
          }
          return TRUE;
        default: break;
      }
      break;
    default: break;
  }
  return FALSE;
}
