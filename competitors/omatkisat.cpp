// Entries for series and evening races from a list of candidates.
#include "competitors/omatkisat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/joukkueet.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "draws/arvontadialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "timing/lahto_maali.h"

namespace {

// Drawslot is stored through a cast to uint8_t, so a larger group would wrap; 250 keeps each
// clamped value inside the byte.
constexpr int ARVONTARYHMA_ENINTAAN = 250;
// In seconds: 2147483 - 65535 = 2081948. With an interval of up to 65535 s added, the sum times
// 1000 is 2147483000, which still fits in a signed 32-bit count of milliseconds.
constexpr std::int32_t LAHTOAIKA_ENINTAAN_S = INT32_MAX / 1000 - UINT16_MAX;
constexpr char KATKOJA[] = "Tarkista numeroinnit, oli katkoja";

// The controls that belong to each of the two target classes.
struct Kohde {
  int sarjavalinta;
  int sarjatieto;
  int lahtoaika;
  int lista;
};
// The order matters: the add and delete buttons in DlgOmatkisat pick their target by index, 0 for
// the first class and 1 for the second.
constexpr Kohde KOHTEET[] = {{OMA_SARJA1, OMA_SARJATIETO1, OMA_LAHTOAIKA1, OMA_ILMOITETUT1},
                             {OMA_SARJA2, OMA_SARJATIETO2, OMA_LAHTOAIKA2, OMA_ILMOITETUT2}};

bool Luistelusarja(int sarja) { return sarjat[sarja].Sporttype_Family == LAJI_PIKALUISTELU; }

bool Seura_Nakyy(HWND d) { return IsDlgButtonChecked(d, OMA_SEURA_NAKYY) == BST_CHECKED; }

// Gives 0 both when nothing usable is chosen and when the class fails Sarja_Kelpaa, so callers
// need only test for a value below 1 before they index sarjat.
int Valittu_Sarja(HWND d, const Kohde& kohde) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, kohde.sarjavalinta));
  return sarja > 0 && Sarja_Kelpaa(sarja) ? sarja : 0;
}

int Rajattu_Arvontaryhma(int ryhma) { return std::clamp(ryhma, 0, ARVONTARYHMA_ENINTAAN); }

// For fixed-width record fields: n is the field size. The buffer has one byte more for a
// terminator, and the string is then cut to the length Kentta_Tekstiksi reports.
std::string Kentan_Sisalto(const char* kentta, int n) {
  std::string teksti(static_cast<std::size_t>(n) + 1, '\0');
  teksti.resize(static_cast<std::size_t>(Kentta_Tekstiksi(teksti.data(), kentta, n)));
  return teksti;
}

// The entered competitors of the class; the draw group of the last one listed.
void Listaa_Sarja(HWND d, const Kohde& kohde) {
  const HWND lista = GetDlgItem(d, kohde.lista);
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  const int sarja = Valittu_Sarja(d, kohde);
  // Stays -1 until a row has been listed, which keeps an empty class apart from a real draw group
  // 0.
  int ryhma = -1;
  if (sarja > 0) {
    const bool seura = Seura_Nakyy(d);
    const bool luistelu = Luistelusarja(sarja);
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kaytossa_Oleva_Kilpailija(i);
      if (k == nullptr || k->ClassID != sarja) continue;
      std::string rivi;
      if (luistelu) {
        char alku[40];
        // Pair 3, lane 1 and bib 45 give " 3: 1, 45,  " in front of the name; the padding lines up
        // pairs of one and two digits.
        std::snprintf(alku, sizeof alku, "%2d: %d, %d,  ", k->Pair, k->Lane, k->Bib);
        rivi = alku + Kentan_Sisalto(k->Name, sizeof k->Name);
        if (seura) rivi += ", " + Kentan_Sisalto(k->Clubname, sizeof k->Clubname);
        rivi += ", " + Aika_Tekstiksi_Kaksoispistein(static_cast<std::int32_t>(k->Starttime), '=');
      } else {
        char teksti[160];
        Arvontarivi_Tekstiksi(teksti, i, 1, 0, 0, seura ? 1 : 0);
        rivi = teksti;
      }
      const LRESULT paikka = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
      // LB_ADDSTRING answers with a negative value on failure, and no index exists then to attach
      // the slot to.
      if (paikka < 0) break;
      // The slot number travels with the row; Poista_Valitut and Avaa_Kortti find the competitor
      // from it, not from the row text.
      SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(paikka), i);
      ryhma = k->Drawslot;
    }
  }
  // An empty class falls back on the group last used. Both branches hold the value to 250, since
  // Lisaa_Sarjaan reads it back from this field.
  SetDlgItemInt(d, OMA_ARVONTARYHMA, static_cast<UINT>(ryhma >= 0 ? std::min(ryhma, ARVONTARYHMA_ENINTAAN)
                                                                  : Rajattu_Arvontaryhma(nykyinen_arvontaryhma)),
                FALSE);
}

// The class's name and distance, the start time of its next entries and its list.
void Nayta_Sarja(HWND d, const Kohde& kohde) {
  // The class is read from the drop-down, so a choice changed by code has to be in place before
  // this call.
  const int sarja = Valittu_Sarja(d, kohde);
  if (sarja < 1) {
    SetDlgItemText(d, kohde.sarjatieto, "");
    SetDlgItemText(d, kohde.lahtoaika, "");
    Listaa_Sarja(d, kohde);
    return;
  }
  const Sarja& s = sarjat[sarja];
  std::string tieto = Kentan_Sisalto(s.Classname, sizeof s.Classname);
  char matka[64];
  if (Luistelusarja(sarja)) {
    std::snprintf(matka, sizeof matka, " %d m", static_cast<int>(s.Distance));
  } else {
    // Distance is in metres and is shown rounded to whole kilometres: 15000 gives "15 km", 3300
    // gives "3 km".
    std::snprintf(matka, sizeof matka, " %s %.f km", Kentan_Sisalto(s.Technique, sizeof s.Technique).c_str(),
                  s.Distance / 1000.0);
  }
  SetDlgItemText(d, kohde.sarjatieto, (tieto + matka).c_str());
  const std::int32_t myohaisin = Sarjan_Myohaisin_Lahtoaika(static_cast<std::int16_t>(sarja));
  // Times are in milliseconds, Interval in seconds: a latest start of 36000000 with an interval of
  // 30 gives 36030000. While nobody in the class has a start time, its first start is used as it
  // is.
  const std::int32_t seuraava = myohaisin > 0 ? myohaisin + s.Interval * 1000 : s.Firststart;
  SetDlgItemText(d, kohde.lahtoaika, Aika_Tekstiksi_Kaksoispistein(seuraava, '=').c_str());
  Listaa_Sarja(d, kohde);
}

// The team's records or the competitor go to the other PCs as inserts.
void Laheta_Ilmoitettu(int karsina) {
  if (!tietueiden_jako) return;
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (k == nullptr) return;
  // Outside relay classes, and for a relay record without a team, the one record is enough; TeamID
  // 0 must not reach the loop below, where it would match every competitor without a team.
  if (!Sarja_On_Viestin_Sarja(sarjat[k->ClassID]) || k->TeamID == 0) {
    Laheta_Kilpailija_Lisays(karsina);
    return;
  }
  const std::uint16_t joukkue = k->TeamID;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kaytossa_Oleva_Kilpailija(i);
    if (j != nullptr && j->TeamID == joukkue) Laheta_Kilpailija_Lisays(i);
  }
}

// Enters one list row and returns the new record's slot. Negative answers: -1 for an empty row, a
// missing separator or a missing name, -2 for a bib out of range or taken, -3 for an unusable
// class or a failed insertion, -4 when the user declines a namesake. The row, class and bib are
// tested before anything is created, so those refusals leave no record behind.
int Ilmoita_Rivi(HWND d, int lista, int sarja, int rivi, int numero, bool laheta) {
  std::string teksti = Listaruudun_Teksti(d, lista, rivi);
  if (teksti.empty()) return -1;
  // With a sort setting on, rows carry a leading part up to the separator. It is cut off together
  // with the separator so that Pura_Lisenssirivi gets the plain row; a row without the separator
  // is refused.
  if (lisenssiasetukset.Sort > 0) {
    const std::size_t erotin = teksti.find(lisenssiasetukset.erotin);
    if (erotin == std::string::npos) return -1;
    teksti.erase(0, erotin + 1);
  }
  Lisenssitieto tieto{};
  Pura_Lisenssirivi(teksti.c_str(), &tieto);
  // This has to come before sarjat is indexed with the class below.
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return -3;
  // A row without a name (a team may go by its club) enters nobody anyone could recognise.
  const bool viesti = Sarja_On_Viestin_Sarja(sarjat[sarja]);
  if (tieto.Nimi[0] == '\0' && (!viesti || tieto.Seura[0] == '\0')) return -1;

  const int sama = Hae_Nimella_Sarjasta(tieto.Nimi, sarja);
  if (sama >= 0) {
    char lyhyt[120] = "";
    Kilpailijan_Lyhyt_Rivi(sama, lyhyt);
    // The namesake already in the class is shown as the box's caption. Any answer but No goes on
    // with the insertion.
    if (MessageBox(d, "Saman niminen löytyy jo, lisätäänkö silti", lyhyt, MB_YESNO) == IDNO) return -4;
  }
  // A second competitor with the same bib would be taken for the first one.
  if (numero < 1 || numero > 32767 || Loytyyko_Numero(sarja, numero) != 0) return -2;

  const int karsina = viesti ? Lisaa_Joukkue(sarja, numero, tieto.Seura, tieto.Nimi, 0, 0)
                             : Lisaa_Kilpailija(sarja, numero, tieto.Nimi, 0);
  Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  if (karsina < 0 || k == nullptr) return -3;

  Kopioi_Teksti_Kenttaan(k->Clubname, tieto.Seura, sizeof k->Clubname);
  k->Gender = tieto.Sukupuoli;
  k->Yearofbirth = static_cast<std::uint16_t>(tieto.Syntymavuosi);
  // Without a licence number in the row the licence field is left as the insertion made it.
  if (tieto.Lisenssi > 0) {
    char lisenssi[16];
    const int n = std::snprintf(lisenssi, sizeof lisenssi, "%u", static_cast<unsigned>(tieto.Lisenssi));
    Pakkaa_Lisenssi(k->Lisence, lisenssi, n);
  }
  k->Flags &= ~TILA_EI_SPORTTIID;
  Kopioi_Teksti_Kenttaan(k->Fiscode, tieto.Fiskoodi, sizeof k->Fiscode);
  // Both tag fields are cleared first, because the row may hold only one tag word or none and the
  // packing below then skips a field.
  std::memset(k->Tag, 0, sizeof k->Tag);
  std::memset(k->Transponder2, 0, sizeof k->Transponder2);
  // One byte longer than the source and zero-filled, so the copy is terminated even when the tag
  // text fills its whole field.
  char tagi[sizeof tieto.Tagi + 1] = "";
  std::memcpy(tagi, tieto.Tagi, sizeof tieto.Tagi);
  char* eka = nullptr;
  char* toka = nullptr;
  const int sanoja = Pilko_Kaksi_Sanaa(tagi, &eka, &toka);
  if (sanoja >= 1) Pakkaa_Tunnistin(k->Tag, eka, static_cast<int>(std::strlen(eka)));
  if (sanoja >= 2) Pakkaa_Tunnistin(k->Transponder2, toka, static_cast<int>(std::strlen(toka)));
  Merkitse_Kilpailija_Muutetuksi(karsina);
  // Lisaa_Sarjaan passes false and sends the record itself once the start time, group, lane and
  // pair are set, so the other PCs get the finished entry.
  if (laheta) Laheta_Ilmoitettu(karsina);
  return karsina;
}

// The selected rows of a list, at most OMA_VALITTUJA_ENINTAAN, in list order.
std::vector<int> Valitut_Rivit(HWND d, int lista) {
  std::vector<int> rivit(OMA_VALITTUJA_ENINTAAN);
  const LRESULT n = SendDlgItemMessage(d, lista, LB_GETSELITEMS, OMA_VALITTUJA_ENINTAAN,
                                       reinterpret_cast<LPARAM>(rivit.data()));
  // LB_GETSELITEMS gives LB_ERR, a negative value, on failure; the clamp turns that into an empty
  // selection.
  rivit.resize(static_cast<std::size_t>(std::clamp<LRESULT>(n, 0, OMA_VALITTUJA_ENINTAAN)));
  std::sort(rivit.begin(), rivit.end());
  return rivit;
}

// 1679 / 1680: the selected candidates into the class.
void Lisaa_Sarjaan(HWND d, const Kohde& kohde) {
  const int sarja = Valittu_Sarja(d, kohde);
  if (sarja < 1) return;
  const int numero = static_cast<int>(GetDlgItemInt(d, OMA_NUMERO, nullptr, TRUE));
  const int pari = static_cast<int>(GetDlgItemInt(d, OMA_PARINUMERO, nullptr, TRUE));
  const std::vector<int> valitut = Valitut_Rivit(d, OMA_EHDOKKAAT);
  const int maara = static_cast<int>(valitut.size());
  // Held where the start and the next one (an interval on) still fit in milliseconds.
  const std::int32_t sekunnit = std::clamp<std::int32_t>(
      Lue_Sekunnit_Tekstista(Ruudun_Teksti(d, kohde.lahtoaika).c_str()), 0, LAHTOAIKA_ENINTAAN_S);
  // The bib field moves on by the whole selection before anyone is entered: 10 with three selected
  // becomes 13. It stays there even if the loop stops early, and the status text then asks for the
  // numbers to be checked.
  SetDlgItemInt(d, OMA_NUMERO, static_cast<UINT>(numero + maara), TRUE);
  const int ryhma = Rajattu_Arvontaryhma(static_cast<int>(GetDlgItemInt(d, OMA_ARVONTARYHMA, nullptr, TRUE)));
  // Kept beyond this dialog call as the group offered for a class with no entries.
  nykyinen_arvontaryhma = ryhma;
  SetDlgItemText(d, OMA_TILA, "");

  // Last to first so that the first in the list gets the bib shown.
  for (int i = maara - 1; i >= 0; --i) {
    // With bib 10 and three rows selected, the passes give 12, 11 and 10. The row is not sent yet,
    // as the fields below are still to be filled.
    const int karsina = Ilmoita_Rivi(d, OMA_EHDOKKAAT, sarja, valitut[static_cast<std::size_t>(i)], numero + i, false);
    if (karsina < 0) {
      // The first refusal ends the batch. Competitors already entered from the end of the
      // selection stay in the class, and the rows above are not tried.
      SetDlgItemText(d, OMA_TILA, KATKOJA);
      break;
    }
    Kilpailija* k = kilpailijat[karsina];
    k->Starttime = static_cast<std::uint32_t>(sekunnit * 1000);
    // The team's first runner starts with the team.
    if (k->TeamID != 0 && Sarja_On_Viestin_Sarja(sarjat[sarja])) {
      // The record returned for a team need not be its first leg, so that runner is looked up and
      // given the same start time.
      const int eka = Hae_Osuuden_Juoksija(karsina, 1);
      if (Kaytossa_Oleva_Kilpailija(eka) != nullptr) Aseta_Lahtoaika(eka, sekunnit * 1000, 0, 0, 0);
    }
    k->Drawslot = static_cast<std::uint8_t>(ryhma);
    // Lane follows the place in the selection, not the order of insertion: the first selected row
    // gets 1.
    k->Lane = static_cast<std::uint8_t>(i + 1);
    // The whole batch shares one pair number; the field moves on by one afterwards, ready for the
    // next batch.
    k->Pair = static_cast<std::uint16_t>(pari);
    // Marked again because these fields changed after Ilmoita_Rivi made its own mark.
    Merkitse_Kilpailija_Muutetuksi(karsina);
    Laheta_Ilmoitettu(karsina);
  }

  // An index of -1 makes LB_SETSEL act on all rows, so the selection is cleared and a second press
  // does not enter the same people again.
  SendDlgItemMessage(d, OMA_EHDOKKAAT, LB_SETSEL, FALSE, -1);
  Listaa_Sarja(d, kohde);
  SetDlgItemInt(d, OMA_PARINUMERO, static_cast<UINT>(pari + 1), TRUE);
  // One interval is added for the batch, not one per competitor: a start at 3600 s with an
  // interval of 30 leaves 3630 s in the field.
  SetDlgItemText(d, kohde.lahtoaika,
                 Aika_Tekstiksi_Kaksoispistein((sekunnit + sarjat[sarja].Interval) * 1000, '=').c_str());
  Tarkista_Sarjataulukko();
}

// 1804 / 1805: the selected entered competitors are deleted, last selected first.
void Poista_Valitut(HWND d, const Kohde& kohde) {
  const std::vector<int> valitut = Valitut_Rivit(d, kohde.lista);
  for (auto rivi = valitut.rbegin(); rivi != valitut.rend(); ++rivi) {
    // The list is not rebuilt until the loop is over, so the selected row indexes and their slots
    // keep matching while records are deleted.
    const int karsina =
        static_cast<int>(SendDlgItemMessage(d, kohde.lista, LB_GETITEMDATA, static_cast<WPARAM>(*rivi), 0));
    const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
    // A slot another PC freed and refilled since the list was made is not the one shown.
    if (k == nullptr || k->ClassID != Valittu_Sarja(d, kohde)) continue;
    // In a relay class one selected row removes its team through Poista_Joukkue, so a later
    // selected row may find its slot already empty and is skipped above.
    const int tulos = Sarja_On_Viestin_Sarja(sarjat[k->ClassID]) ? Poista_Joukkue(karsina, 0, 1)
                                                                 : Poista_Kilpailija(karsina, 0, 1);
    // A negative answer ends the deletions, but the list is still refreshed so that it shows what
    // was removed so far.
    if (tulos < 0) break;
  }
  Tarkista_Sarjataulukko();
  Listaa_Sarja(d, kohde);
}

// A double click in a list of entered competitors opens the athlete card.
void Avaa_Kortti(HWND d, const Kohde& kohde) {
  // In a list with multiple selection the caret marks the row just clicked, whatever else is
  // selected.
  const LRESULT rivi = SendDlgItemMessage(d, kohde.lista, LB_GETCARETINDEX, 0, 0);
  if (rivi < 0) return;
  const int karsina = static_cast<int>(SendDlgItemMessage(d, kohde.lista, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
  const Kilpailija* k = Kaytossa_Oleva_Kilpailija(karsina);
  // The row no longer shows that slot's competitor: show the class as it is now.
  if (k == nullptr || k->ClassID != Valittu_Sarja(d, kohde)) {
    Listaa_Sarja(d, kohde);
    return;
  }
  // Copied before the card opens, since the card may move or delete the competitor; the record is
  // fetched again afterwards for the same reason.
  const int sarja = k->ClassID;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  const Kilpailija* jalkeen = Kaytossa_Oleva_Kilpailija(karsina);
  if (jalkeen == nullptr || jalkeen->ClassID == sarja) {
    Listaa_Sarja(d, kohde);
    return;
  }
  // The competitor changed class, so this side of the dialog follows. The drop-down is moved first
  // because Nayta_Sarja reads the class from it.
  Valitse_Sarja_Listasta(GetDlgItem(d, kohde.sarjavalinta), jalkeen->ClassID);
  Nayta_Sarja(d, kohde);
  Nayta_Arvontaryhma(jalkeen, d);
}

void Nayta_Alku(HWND d) {
  // Set before the lists are filled, because Listaa_Sarja reads the check box to decide whether
  // clubs are shown.
  CheckDlgButton(d, OMA_SEURA_NAKYY, (naytto_optiot & 2) ? BST_CHECKED : BST_UNCHECKED);
  const int nykyinen = viimeisin_sarja > 0 ? viimeisin_sarja : -1;
  Tayta_Sarjavalinta(GetDlgItem(d, OMA_SARJA1), nykyinen, SUODATIN_EI_VIRTUAALISIA, nullptr);
  Tayta_Sarjavalinta(GetDlgItem(d, OMA_SARJA2), nykyinen, SUODATIN_EI_VIRTUAALISIA, nullptr);
  // The second list offers the class after the current one.
  const LRESULT kohta = SendDlgItemMessage(d, OMA_SARJA2, CB_GETCURSEL, 0, 0);
  if (kohta >= 0 && kohta + 1 < SendDlgItemMessage(d, OMA_SARJA2, CB_GETCOUNT, 0, 0))
    SendDlgItemMessage(d, OMA_SARJA2, CB_SETCURSEL, static_cast<WPARAM>(kohta + 1), 0);
  // Setting a drop-down's choice by message sends no CBN_SELCHANGE, so both classes are shown
  // explicitly here.
  for (const Kohde& kohde : KOHTEET) Nayta_Sarja(d, kohde);
  SetDlgItemInt(d, OMA_NUMERO, static_cast<UINT>(Anna_Suurin_Numero(0) + 1), TRUE);
  SetDlgItemInt(d, OMA_PARINUMERO, static_cast<UINT>(Anna_Suurin_Parinumero(0) + 1), TRUE);
  // Comes after the lists, which write their own last group into this field; the dialog thus opens
  // with the remembered group.
  SetDlgItemInt(d, OMA_ARVONTARYHMA, static_cast<UINT>(Rajattu_Arvontaryhma(nykyinen_arvontaryhma)), FALSE);
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
}

// Unpaid names ('*') are left out of the candidates while [Lisenssit] Active is 1.
int Piilota_Maksamattomat() { return Lue_Asetusluku("Lisenssit", "Active", 1) == 1 ? 1 : 0; }

void Listaa_Ehdokkaat(HWND d, WORD komento) {
  const HWND lista = GetDlgItem(d, OMA_EHDOKKAAT);
  char tila[80];
  if (komento == OMA_VANHA_KISA) {
    // 0 is also the answer of a cancelled choice.
    const int n = Valitse_Aiempi_Kisa(lista);
    if (n <= 0) return;
    std::snprintf(tila, sizeof tila, "Vanhasta kisasta listattu %d kappaletta", n);
  } else {
    const int n = Tayta_Lisenssilista(lista, Piilota_Maksamattomat());
    // A negative count leaves the status text as it was; zero is reported as a listing of no
    // competitors.
    if (n < 0) return;
    std::snprintf(tila, sizeof tila, "Lisensseistä listattu %d kilpailijaa", n);
  }
  SetDlgItemText(d, OMA_TILA, tila);
}

// Nayta_Alku ends by reading the [Lisenssit] settings, so they are loaded before the candidates
// are listed.
void Avaus(HWND d) {
  Nayta_Alku(d);
  Lue_Kisan_Ehdokkaat(d, OMA_EHDOKKAAT, Piilota_Maksamattomat());
}

}  // namespace

// For callers entering a single row: unlike in the batch, the record is sent at once. The answer
// is the slot or one of Ilmoita_Rivi's negative codes.
int Ilmoita_Listarivi(HWND dialogi, int lista, int sarja, int rivi, int numero) {
  return Ilmoita_Rivi(dialogi, lista, sarja, rivi, numero, true);
}

// Notifications from the drop-downs and entry lists are dealt with first, as they carry codes
// other than BN_CLICKED; what remains is treated as button presses.
INT_PTR DlgOmatkisat(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaus(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const WORD komento = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      for (const Kohde& kohde : KOHTEET) {
        if (komento == kohde.sarjavalinta) {
          if (ilmoitus == CBN_SELCHANGE) Nayta_Sarja(dialogi, kohde);
          return TRUE;
        }
        if (komento == kohde.lista) {
          if (ilmoitus == LBN_DBLCLK) Avaa_Kortti(dialogi, kohde);
          return TRUE;
        }
      }
      // BN_CLICKED is 0, which is also what the Esc key's IDCANCEL carries, so Esc still reaches
      // the cancel case.
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (komento) {
        case OMA_VANHA_KISA:
        case OMA_LISENSSIT: Listaa_Ehdokkaat(dialogi, komento); return TRUE;
        case OMA_TYHJENNA: SendDlgItemMessage(dialogi, OMA_EHDOKKAAT, LB_RESETCONTENT, 0, 0); return TRUE;
        case OMA_SEURA_NAKYY:
          // The choice is kept in bit 2 of naytto_optiot, where Nayta_Alku finds it the next time,
          // and the other bits are left alone.
          if (Seura_Nakyy(dialogi)) naytto_optiot |= 2;
          else naytto_optiot &= static_cast<unsigned short>(~2u);
          for (const Kohde& kohde : KOHTEET) Listaa_Sarja(dialogi, kohde);
          return TRUE;
        case OMA_LISAA1: Lisaa_Sarjaan(dialogi, KOHTEET[0]); return TRUE;
        case OMA_LISAA2: Lisaa_Sarjaan(dialogi, KOHTEET[1]); return TRUE;
        case OMA_POISTA1: Poista_Valitut(dialogi, KOHTEET[0]); return TRUE;
        case OMA_POISTA2: Poista_Valitut(dialogi, KOHTEET[1]); return TRUE;
        case OMA_VALMIS:
          // A list that could not be saved stays open rather than vanish unsaved.
          if (Kirjoita_Kisan_Ehdokkaat(dialogi, OMA_EHDOKKAAT) < 0 &&
              SendDlgItemMessage(dialogi, OMA_EHDOKKAAT, LB_GETCOUNT, 0, 0) > 0) {
            MessageBox(dialogi, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + kansio + EHDOKASTIEDOSTO).c_str(),
                       "Virhe", MB_OK | MB_ICONERROR);
            return TRUE;
          }
          EndDialog(dialogi, IDOK);
          return TRUE;
        // Closes without writing the candidate list; entries and deletions already made in the
        // classes remain.
        case IDCANCEL: EndDialog(dialogi, IDCANCEL); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      EndDialog(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

void Avaa_Omatkisat(HWND omistaja) {
  // Modal: the call returns only after one of the EndDialog calls, and its result is not used.
  DialogBoxParam(GetModuleHandle(nullptr), "OMATKISAT", omistaja, DlgOmatkisat, 0);
}
