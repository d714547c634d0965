/*
 * Gathers the competitors' start, split, lap and finish times into one list box and acts on its
 * lines. Alusta merges the split distances and restores the choices; Talleta_Valinnat must copy
 * the boxes into ajankeruun_muisti before Keraa runs, since Keraa reads the choices from there. A
 * line carries its kind and competitor slot as item data, which later actions decode, while the
 * time and channel are read back from the line's text. The CSV goes through the whole list; reuse,
 * sending and removal take the selected lines. Taking a time from an athlete leaves its line
 * listed, and taking a line off leaves the athlete's time.
 */
#include "frame/urheilijoiden_ajat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "competitors/urheilijakortti.h"
#include "devices/kellolaitteet.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/lajiasetukset.h"
#include "racedata/matkat.h"
#include "racedata/sarja.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"

Ajankeruun_Muisti ajankeruun_muisti;

namespace {

// Times are handled in thousandths of a second, while the two time fields are read as whole
// seconds: 12 typed becomes 12000.
constexpr std::int32_t SEKUNTI = 1000;

// The merged split-point distances of every class in use while the dialog is
// open (the dialog is modal, so one list serves).
std::int32_t matkat[AJANKERUUN_PISTEITA + 1];
// Number of distances that have a check box: box AI_PISTEET + i belongs to matkat[i]. The array
// has one element more than the largest count, for the closing zero.
int matkoja = 0;

// The format must hold exactly one int conversion. A text longer than 79 characters is cut, not
// overrun.
void Tila(HWND d, const char* muoto, int luku) {
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, muoto, luku);
  SetDlgItemText(d, AI_TILA, teksti);
}

bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }

void Ruksaa(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

// Copies the boxes into the memory that Keraa, Sarjan_Pisteet and Laji_Valittu read, so it has to
// run before them. All start times include the actual ones, so that choice forces toteutuneet on
// and ticks its box to match.
void Talleta_Valinnat(HWND d) {
  Ajankeruun_Muisti& m = ajankeruun_muisti;
  m.kaikki_lahdot = Ruksattu(d, AI_KAIKKI_LAHDOT);
  m.toteutuneet = Ruksattu(d, AI_TOTEUTUNEET) || m.kaikki_lahdot;
  if (m.kaikki_lahdot) Ruksaa(d, AI_TOTEUTUNEET, true);
  m.valiajat = Ruksattu(d, AI_VALIAJAT);
  m.kierrokset = Ruksattu(d, AI_KIERROKSET);
  m.maalit = Ruksattu(d, AI_MAALIT);
  m.ei_poisjaaneita = Ruksattu(d, AI_EI_POISJAANEITA);
  // The point boxes are read while split times are chosen; otherwise the earlier point choices
  // stay in memory. With matkoja 3, pisteet[3] and everything after it become false, as no box
  // stands for them.
  if (m.valiajat) {
    for (int i = 0; i < AJANKERUUN_PISTEITA; ++i) m.pisteet[i] = i < matkoja && Ruksattu(d, AI_PISTEET + i);
  }
}

// Called on closing, so that these two choices survive even when nothing was removed. Poista_Ajat
// stores them for itself.
void Talleta_Poistovalinnat(HWND d) {
  ajankeruun_muisti.siirra = Ruksattu(d, AI_SIIRRA);
  ajankeruun_muisti.arvottu = Ruksattu(d, AI_ARVOTTU);
}

void Alusta(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  const Kilpailija* k = Kilpailija_Paikassa(nykyinen_kilpailija);
  // Finishtime is unsigned, so the no-time mark is cast to the same type. Zero, the mark and
  // anything above it leave the first time field as the template made it.
  if (k != nullptr && k->ClassID != 0 && k->Finishtime > 0 && k->Finishtime < static_cast<std::uint32_t>(EI_AIKAA)) {
    char teksti[20];
    Aika_Tekstiksi(teksti, static_cast<std::int32_t>(k->Finishtime), '=');
    // One leading blank of the formatted time is dropped.
    SetDlgItemText(d, AI_EKA_AIKA, teksti[0] == ' ' ? teksti + 1 : teksti);
  }
  const Ajankeruun_Muisti& m = ajankeruun_muisti;
  Ruksaa(d, AI_TOTEUTUNEET, m.toteutuneet);
  Ruksaa(d, AI_KAIKKI_LAHDOT, m.kaikki_lahdot);
  Ruksaa(d, AI_VALIAJAT, m.valiajat);
  Ruksaa(d, AI_KIERROKSET, m.kierrokset);
  Ruksaa(d, AI_MAALIT, m.maalit);
  Ruksaa(d, AI_EI_POISJAANEITA, m.ei_poisjaaneita);
  Ruksaa(d, AI_SIIRRA, m.siirra);
  Ruksaa(d, AI_ARVOTTU, m.arvottu);

  // The list is built anew at every opening, starting empty, as the classes in use may have
  // changed since the last one.
  matkoja = 0;
  for (int s = 1; s <= Sarjojen_Maara(); ++s)
    if (Sarja_Kaytossa(s)) matkoja = Yhdista_Valiaikapisteet_Listaan(s, matkat, matkoja);
  // The cut comes before the closing zero is written: at the largest count the zero lands in the
  // array's last element.
  if (matkoja > AJANKERUUN_PISTEITA) matkoja = AJANKERUUN_PISTEITA;
  matkat[matkoja] = 0;
  // From here matkoja is the count returned for the boxes made, and a negative answer counts as
  // none. Later loops over the boxes rely on this value, not on the merged count.
  matkoja = std::max(0, Luo_Matkapainikkeet(d, AI_PISTEET, 8, AJANKERUUN_PISTEITA, matkat, 0, 0));
  // Ticks are remembered by position in the merged list, so this must follow the making of the
  // boxes.
  for (int i = 0; i < matkoja; ++i) Ruksaa(d, AI_PISTEET + i, m.pisteet[i]);
  EnableWindow(GetDlgItem(d, AI_MUILLE), yhteys_auki ? TRUE : FALSE);
}

// The chosen merged distances as flags by the class's own split-point index.
void Sarjan_Pisteet(int sarja, bool* pisteet) {
  // The class's own index and the merged index differ, so points are matched by distance. With
  // merged distances 1000, 2000 and 3000 of which the last two are ticked, a class with points at
  // 1000 and 3000 gets false, true. A class without a table gets false throughout, as the flags
  // are cleared before the return.
  for (int j = 0; j < AJANKERUUN_PISTEITA; ++j) pisteet[j] = false;
  if (!Sarja_Kelpaa(sarja) || sarjat[sarja].IntermedTable == nullptr) return;
  const Sarja& s = sarjat[sarja];
  for (int j = 0; j < s.Intermedpoints && j < AJANKERUUN_PISTEITA; ++j) {
    for (int i = 0; i < matkoja; ++i)
      if (matkat[i] == s.IntermedTable[j].Matka) pisteet[j] = ajankeruun_muisti.pisteet[i];
  }
}

// The list box answers with the index where the line went, and the data is tied to that index, so
// it is right in a sorted list too. A negative answer means the line was not added, and Keraa then
// stops.
bool Lisaa(HWND d, const char* teksti, int laji, int karsina) {
  const LRESULT i = SendDlgItemMessage(d, AI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i < 0) return false;
  SendDlgItemMessage(d, AI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(i), Ajankeruun_Data(laji, karsina));
  return true;
}

// Both ends belong to the range. The comparison is made in 64 bits because comparing unsigned with
// signed 32-bit values would turn an alku of -1 into 4294967295.
bool Valissa(std::uint32_t aika, std::int32_t alku, std::int32_t loppu) {
  return static_cast<long long>(aika) >= alku && static_cast<long long>(aika) <= loppu;
}

// Fills the list; with numerot the bibs bound it, else the times do. The number of lines.
int Keraa(HWND d, bool numerot, int eka, int viim, std::int32_t alku, std::int32_t loppu) {
  SendDlgItemMessage(d, AI_LISTA, LB_RESETCONTENT, 0, 0);
  const Ajankeruun_Muisti& m = ajankeruun_muisti;
  // With bibs as the bound, the times given by the caller are replaced by the range from 0 to the
  // largest signed 32-bit value.
  if (numerot) {
    alku = 0;
    loppu = 0x7FFFFFFF;
  }
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID == 0 || !Rajaamaton_Luokka(*k)) continue;
    if (numerot && (k->Bib < eka || k->Bib > viim)) continue;
    // Either of the two flags is enough to leave the competitor out, with recorded times and all.
    if (m.ei_poisjaaneita && (k->Flags & (TILA_DNS | TILA_NPS))) continue;
    char teksti[AJANKERUURIVI];
    // With all starts chosen the flag of an actual start does not matter; otherwise a start
    // without the flag is passed over.
    if (m.kaikki_lahdot || (m.toteutuneet && (k->Flags & TILA_TODELLINEN_LAHTOAIKA))) {
      if (Valissa(k->Starttime, alku, loppu)) {
        Tee_Ajankeruun_Rivi(teksti, karsina, 0, Lahto_Portti);
        // A line that cannot be added ends the whole gathering, not just this competitor. The
        // lines added so far stay and are counted.
        if (!Lisaa(d, teksti, AJANKERUU_LAHTO, karsina)) break;
      }
    }
    if (m.valiajat) {
      bool pisteet[AJANKERUUN_PISTEITA];
      Sarjan_Pisteet(k->ClassID, pisteet);
      // The flags are worked out per competitor, since they are indexed by the points of that
      // competitor's class. A negative answer leaves the competitor loop as a failed Lisaa does.
      if (Tee_Ajankeruun_Valiaikarivit(d, AI_LISTA, karsina, AT_VALIAIKA, alku, loppu, pisteet) < 0) break;
    }
    if (m.kierrokset && Tee_Ajankeruun_Valiaikarivit(d, AI_LISTA, karsina, AT_KIERROS, alku, loppu, nullptr) < 0)
      break;
    if (m.maalit && k->Finishtime > 0 && Valissa(k->Finishtime, alku, loppu)) {
      Tee_Ajankeruun_Rivi(teksti, karsina, 1, Maali_Portti[0]);
      if (!Lisaa(d, teksti, AJANKERUU_MAALI, karsina)) break;
    }
  }
  // The count is asked of the list box, because split and lap lines do not go through Lisaa.
  return static_cast<int>(SendDlgItemMessage(d, AI_LISTA, LB_GETCOUNT, 0, 0));
}

// An empty or unreadable field reads as 0, so an empty first field with 50 in the last takes bibs
// up to 50. Equal bibs are accepted and pick one number.
void Numeron_Mukaan(HWND d) {
  const int eka = static_cast<int>(GetDlgItemInt(d, AI_EKA_NUMERO, nullptr, TRUE));
  const int viim = static_cast<int>(GetDlgItemInt(d, AI_VIIM_NUMERO, nullptr, TRUE));
  // The refusal comes before anything is stored or cleared, so the old list and the remembered
  // choices remain.
  if (eka > viim) {
    SetDlgItemText(d, AI_TILA, "Yritä uudestaan");
    MessageBox(d, "Pienempi numero ylös", "Numerot väärin päin", MB_OK);
    return;
  }
  Talleta_Valinnat(d);
  Tila(d, "%d urheilijaa", Keraa(d, true, eka, viim, 0, 0));
}

void Ajan_Mukaan(HWND d) {
  char teksti[40] = {};
  GetDlgItemText(d, AI_EKA_AIKA, teksti, sizeof teksti);
  // A typed count of seconds can be beyond 32 bits once in milliseconds.
  const std::int32_t alku = Rajaa_Aikaan(static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * SEKUNTI);
  GetDlgItemText(d, AI_VIIM_AIKA, teksti, sizeof teksti);
  const std::int32_t loppu = Rajaa_Aikaan(static_cast<long long>(Lue_Sekunnit_Tekstista(teksti)) * SEKUNTI);
  // Unlike bibs, equal times are refused. Seconds 10 and 11 give 10000 to 11000, both ends
  // included.
  if (!(alku < loppu)) {
    SetDlgItemText(d, AI_TILA, "Yritä uudestaan, ajat täysinä sekunteina");
    MessageBox(d, "Pienempi aika ylös", "Ajat väärin päin", MB_OK);
    return;
  }
  Talleta_Valinnat(d);
  Tila(d, "Löydetty %d aikaa", Keraa(d, false, 0, 0, alku, loppu));
}

// Ticks boxes without gathering; the next Talleta_Valinnat picks them up. The split-time box must
// be on too, or the point boxes would not be read.
void Kaikki_Paikat(HWND d) {
  Ruksaa(d, AI_VALIAJAT, true);
  for (int i = 0; i < matkoja; ++i) Ruksaa(d, AI_PISTEET + i, true);
}

// The length excludes the closing zero, hence one byte more. It may also be larger than the real
// text, so the string is cut at the first zero afterwards. An index the list does not know gives
// an empty string.
std::string Rivin_Teksti(HWND d, int i) {
  const LRESULT pituus = SendDlgItemMessage(d, AI_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (pituus < 0) return {};
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(d, AI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti.data()));
  teksti.resize(std::strlen(teksti.c_str()));
  return teksti;
}

LPARAM Rivin_Data(HWND d, int i) {
  return SendDlgItemMessage(d, AI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
}

// Line indexes of the selection in rising order, which Poista_Listalta depends on. An error or an
// empty selection gives an empty vector, and the size is cut to the number of indexes really
// delivered.
std::vector<int> Valitut(HWND d) {
  const LRESULT n = SendDlgItemMessage(d, AI_LISTA, LB_GETSELCOUNT, 0, 0);
  if (n <= 0) return {};
  std::vector<int> valitut(static_cast<std::size_t>(n));
  const LRESULT saatu = SendDlgItemMessage(d, AI_LISTA, LB_GETSELITEMS, static_cast<WPARAM>(n),
                                           reinterpret_cast<LPARAM>(valitut.data()));
  valitut.resize(saatu > 0 ? static_cast<std::size_t>(saatu) : 0);
  return valitut;
}

// Start and finish are compared by exact value first, so the test against AJANKERUU_KIERROS is
// left with laps above it and split points otherwise. Testing toteutuneet covers all starts as
// well, because Talleta_Valinnat turns it on with kaikki_lahdot.
bool Laji_Valittu(int laji) {
  const Ajankeruun_Muisti& m = ajankeruun_muisti;
  if (laji == AJANKERUU_LAHTO) return m.toteutuneet;
  if (laji == AJANKERUU_MAALI) return m.maalit;
  if (laji > AJANKERUU_KIERROS) return m.kierrokset;
  return m.valiajat;
}

// Takes the listed lines whose kind is ticked now, selected or not. Unticking a kind after the
// gathering drops its lines from the file, but ticking a new one adds nothing, as the list is not
// gathered again.
void Kirjoita_Csv(HWND d) {
  Talleta_Valinnat(d);
  char alku[MAX_PATH] = {};
  GetPrivateProfileString("Excel", "Kansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH] = {};
  if (Kysy_Tallennustiedosto(d, alku, "csv", "Minne CSV tehdään", polku, "Excel Files\0*.csv\0") != 0) {
    SetDlgItemText(d, AI_TILA, "Tulostiedoston nimi antamatta");
    return;
  }
  std::vector<std::string> rivit;
  const int n = static_cast<int>(SendDlgItemMessage(d, AI_LISTA, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (Laji_Valittu(Ajankeruun_Laji(Rivin_Data(d, i)))) rivit.push_back(Rivin_Teksti(d, i));
  const int kirjoitettu = Kirjoita_Ajankeruu_Csv(polku, rivit);
  // A negative result is a failure, while zero is a valid count of lines.
  if (kirjoitettu < 0) {
    SetDlgItemText(d, AI_TILA, "CSV-tiedostoa ei tehty");
    const std::string teksti = std::string("Tiedostoa ei voitu kirjoittaa: ") + polku;
    MessageBox(d, teksti.c_str(), "Kirjoita lista CSV:ksi", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  Tila(d, "Tehty rivejä %d kpl", kirjoitettu);
}

// Posts the selected times to the main window one message per line, without waiting for them to be
// handled. Lines whose text yields no time are skipped.
void Kayta_Uudelleen(HWND d) {
  const std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    SetDlgItemText(d, AI_TILA, "Valitse käytettävät ajat");
    return;
  }
  for (int i : valitut) {
    const std::string teksti = Rivin_Teksti(d, i);
    std::int32_t aika = 0;
    if (!Ajankeruurivin_Aika(teksti.c_str(), &aika)) continue;
    // The channel is the first non-blank character after the first semicolon. A field that is
    // missing or blank leaves 'X': "; A;" gives 'A' and "; ;" gives 'X'.
    char kanava = 'X';
    const std::size_t puolipiste = teksti.find(';');
    if (puolipiste != std::string::npos) {
      const std::size_t merkki = teksti.find_first_not_of(' ', puolipiste + 1);
      if (merkki != std::string::npos && teksti[merkki] != ';') kanava = teksti[merkki];
    }
    // The channel travels in bits 16 to 23, so 'X' (0x58) is sent as 0x580000. The cast to
    // unsigned char keeps a character above 0x7F from spreading its sign into the higher bits.
    PostMessage(paaikkuna, WM_AIKA_NUMEROLLA, static_cast<WPARAM>(static_cast<unsigned char>(kanava)) << 16,
                static_cast<LPARAM>(aika));
  }
}

// Sends the record (key, type) of the competitor; false when it has none.
bool Laheta_Aikatietue(int karsina, char tyyppi, std::int32_t avain) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  std::uint32_t arvo = 0;
  if (k == nullptr || Hae_Aikatietue(k, avain, tyyppi, &arvo) != 0) return false;
  char sanoma[VALIAIKASANOMAN_KOKO] = {};
  const int pituus = Rakenna_Aikasanoma(sanoma, karsina, tyyppi, avain, static_cast<std::int32_t>(arvo));
  // The connection is tested again here, as the button was enabled by its state when the dialog
  // opened.
  if (pituus <= 0 || !yhteys_auki) return false;
  Kirjoita_Verkkoon(SANOMALAJI_AIKATIETUE, pituus, sanoma);
  return true;
}

void Laheta_Muille(HWND d) {
  const std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    SetDlgItemText(d, AI_TILA, "Valitse käytettävät ajat");
    return;
  }
  int lahetetty = 0;
  for (int i : valitut) {
    const LPARAM data = Rivin_Data(d, i);
    const int laji = Ajankeruun_Laji(data);
    const int karsina = Ajankeruun_Karsina(data);
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    // The line holds just a slot number, so the competitor is looked up afresh and an emptied slot
    // is passed over.
    if (k == nullptr || k->ClassID == 0) continue;
    if (laji == AJANKERUU_MAALI) {
      lahetetty += Kilpailijan_Kentta_Muuttui(karsina, KENTTA_FINISHTIME) > 0;
    } else if (laji == AJANKERUU_LAHTO) {
      lahetetty += Kilpailijan_Kentta_Muuttui(karsina, KENTTA_STARTTIME) > 0;
    } else if (laji > AJANKERUU_KIERROS) {
      // The lap number is the key: kind AJANKERUU_KIERROS + 3 asks for key 3.
      lahetetty += Laheta_Aikatietue(karsina, AT_KIERROS, laji - AJANKERUU_KIERROS);
    } else if (laji >= 1 && laji <= AJANKERUUN_PISTEITA) {
      // Split kinds count from 1 and the table from 0, so kind 2 reads element 1. The key of a
      // split record is the point's distance, not its number.
      const Sarja& s = sarjat[k->ClassID];
      if (s.IntermedTable == nullptr || laji > s.Intermedpoints) continue;
      lahetetty += Laheta_Aikatietue(karsina, AT_VALIAIKA, s.IntermedTable[laji - 1].Matka);
    }
  }
  Tila(d, "Valittuna %d tapahtumaa", lahetetty);
}

// Follows the order of tests in Laji_Valittu, with the range test after the exact values.
int Poistolaji(int laji) {
  if (laji == AJANKERUU_LAHTO) return POISTA_LAHTO;
  if (laji == AJANKERUU_MAALI) return POISTA_MAALI;
  if (laji > AJANKERUU_KIERROS) return POISTA_KIERROS;
  return POISTA_VALIAIKA;
}

void Poista_Ajat(HWND d) {
  const std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    SetDlgItemText(d, AI_TILA, "Valitse peruutettavat ajat");
    return;
  }
  ajankeruun_muisti.siirra = Ruksattu(d, AI_SIIRRA);
  // The question arises when the times are to be moved and automatic bib entry is on. Yes clears
  // that one bit, No goes on with it set, and Cancel returns before any time is removed.
  if (ajankeruun_muisti.siirra && (oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI)) {
    const int vastaus = MessageBox(d, "Otanko sen pois (YES/NO), peruutetaan toimenpide (CANCEL)",
                                   "Automaattikirjaus on päällä", MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) return;
    if (vastaus == IDYES) oletuslaite.LiputA &= static_cast<std::uint8_t>(~LAITE_A_NROAUTOMAATTI);
  }
  ajankeruun_muisti.arvottu = Ruksattu(d, AI_ARVOTTU);
  // One channel per kind, in the order start, split, lap, finish.
  const char kanavat[4] = {Lahto_Portti, Valiaikakohta_Portti[0], Kierros_Portti[0], Maali_Portti[0]};
  int poistettu = 0;
  for (int i : valitut) {
    const LPARAM data = Rivin_Data(d, i);
    const std::string teksti = Rivin_Teksti(d, i);
    if (teksti.empty()) break;
    if (Poista_Keratty_Aika(Ajankeruun_Karsina(data), Poistolaji(Ajankeruun_Laji(data)), teksti.c_str(),
                            ajankeruun_muisti.siirra, ajankeruun_muisti.arvottu, kanavat) >= 1)
      ++poistettu;
  }
  Tila(d, "Poistettu %d aikatapahtumaa", poistettu);
}

void Urheilijan_Tiedot(HWND d) {
  const std::vector<int> valitut = Valitut(d);
  if (valitut.size() != 1) {
    SetDlgItemText(d, AI_TILA, "Vain yksi saa ja pitää olla valittuna");
    return;
  }
  Avaa_Urheilijakortti(d, Ajankeruun_Karsina(Rivin_Data(d, valitut[0])), 0, 0);
}

// Index -1 selects every line at once, which LB_SETSEL offers in a multiple-selection list.
void Valitse_Kaikki(HWND d) {
  SendDlgItemMessage(d, AI_LISTA, LB_SETSEL, TRUE, -1);
  Tila(d, "Valittuna %d tapahtumaa", static_cast<int>(SendDlgItemMessage(d, AI_LISTA, LB_GETSELCOUNT, 0, 0)));
}

void Poista_Listalta(HWND d) {
  const LRESULT n = SendDlgItemMessage(d, AI_LISTA, LB_GETSELCOUNT, 0, 0);
  if (n < 0) {
    SetDlgItemText(d, AI_TILA, "Ongelma valinnassa");
    return;
  }
  const std::vector<int> valitut = Valitut(d);
  if (valitut.empty()) {
    SetDlgItemText(d, AI_TILA, "Valitse poistettavat ajat");
    return;
  }
  for (auto i = valitut.rbegin(); i != valitut.rend(); ++i)
    SendDlgItemMessage(d, AI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(*i), 0);
  Tila(d, "Aikoja jäljellä %d kappaletta", static_cast<int>(SendDlgItemMessage(d, AI_LISTA, LB_GETCOUNT, 0, 0)));
}

}  // namespace

INT_PTR DlgAikaIkkuna(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case AI_NUMEROVALI:
          Numeron_Mukaan(d);
          return TRUE;
        case AI_AIKAVALI:
          Ajan_Mukaan(d);
          return TRUE;
        case AI_KAIKKI_PAIKAT:
          Kaikki_Paikat(d);
          return TRUE;
        case AI_CSV:
          Kirjoita_Csv(d);
          return TRUE;
        case AI_UUDELLEEN:
          Kayta_Uudelleen(d);
          return TRUE;
        case AI_MUILLE:
          Laheta_Muille(d);
          return TRUE;
        case AI_POISTA_AIKA:
          Poista_Ajat(d);
          return TRUE;
        case AI_TIEDOT:
          Urheilijan_Tiedot(d);
          return TRUE;
        case AI_VALITSE_KAIKKI:
          Valitse_Kaikki(d);
          return TRUE;
        case AI_POISTA_LISTALTA:
          Poista_Listalta(d);
          return TRUE;
        case AI_LISTA:
          if (HIWORD(wParam) == LBN_DBLCLK) {
            const LRESULT i = SendDlgItemMessage(d, AI_LISTA, LB_GETCURSEL, 0, 0);
            if (i >= 0) Avaa_Urheilijakortti(d, Ajankeruun_Karsina(Rivin_Data(d, static_cast<int>(i))), 0, 0);
          }
          return TRUE;
        case AI_VALMIS:
        case IDCANCEL:
          // Closing by either button stores the removal choices. The gathering choices are stored
          // by a gathering or a CSV instead, so ticks changed after that are forgotten.
          Talleta_Poistovalinnat(d);
          EndDialog(d, LOWORD(wParam));
          return TRUE;
      }
      break;
  }
  return FALSE;
}
