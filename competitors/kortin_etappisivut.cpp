/*
 * Runs two pages of the competitor card: a backyard ultra page, where each yard has a start and an
 * arrival, and a Hyrox page, where each station has a time in, a time out and a penalty. Both work
 * on the competitor in kortin_kilpailija and rebuild what they show from the time records. The
 * buttons write to those records at once, tell the rest of the program, refill the page and mark
 * it changed. The card's own fields are touched only on the yard page, when the card's
 * notification handler runs the store function given to it.
 */
#include "competitors/kortin_etappisivut.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulosilmoitukset.h"
#include "results/tulokset.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/valiaikasanomat.h"
#include "sports/hyrox.h"
#include "timing/historia.h"
#include "timing/seurantaikkunat.h"

namespace {

constexpr int SIVU = KORTTI_LAJISIVU;
// The Hyrox clock fields are shown and read back with this one precision, not the class's.
// Tallenna_Asemaaika compares the typed value with the stored one, so a coarser display would read
// back as a different time and be saved as an edit.
constexpr char MILLISEKUNNIT = '@';
constexpr char KYMMENYKSET = '>';

char Tulostarkkuus() { return Sarjan_Tarkkuus(Kortin_Sarja()); }

// A time of day into an edit field as it is read back; empty when there is none.
void Nayta_Kellonaika(HWND sivu, int tunnus, std::int64_t aika, char tarkkuus) {
  // 0 stands for no time, so midnight exactly can be neither shown nor typed in.
  SetDlgItemText(sivu, tunnus, aika > 0 ? Aika_Tekstiksi_Taysi(Rajaa_Aikaan(aika), tarkkuus).c_str() : "");
}
// A duration into a read-only field; empty below 1 ms.
void Nayta_Kesto(HWND sivu, int tunnus, std::int64_t kesto, char tarkkuus) {
  SetDlgItemText(sivu, tunnus, kesto >= 1 ? Aika_Tekstiksi_Kaksoispistein(Rajaa_Aikaan(kesto), tarkkuus).c_str() : "");
}
// A typed time; an empty field (or a time before midnight) is 0.
std::uint32_t Lue_Aika(HWND sivu, int tunnus, char tarkkuus) {
  const std::int32_t aika = Lue_Aika_Tekstista(Ruudun_Teksti(sivu, tunnus).c_str(), tarkkuus);
  return aika > 0 ? static_cast<std::uint32_t>(aika) : 0;
}
// A field that is empty or not a number gives 0. Callers rely on that: Jaardi_Kelpaa refuses yard
// 0, and the station functions return when the number is below 1.
int Lue_Numero(HWND sivu, int tunnus) {
  BOOL luku = FALSE;
  const int n = static_cast<int>(GetDlgItemInt(sivu, tunnus, &luku, TRUE));
  return luku ? n : 0;
}

// Deletes the competitor's records of the key and type; the other PCs hear
// only of a deletion made.
void Poista_Ja_Kerro(int karsina, std::int32_t avain, char tyyppi) {
  // The deletion is the first operand, so it runs whether or not tietueiden_jako is on. With the
  // operands swapped, the records would stay when sharing is off.
  if (Poista_Aikatietueet(karsina, avain, tyyppi) > 0 && tietueiden_jako) Laheta_Ajan_Poisto(karsina, avain, tyyppi);
}

// ---- Backyard ultra ----------------------------------------------------------------------------

const int ETAPPISARKAIMET[] = {15, 60, 105, 150, 200, 225};

// The last yard with both a start and an arrival, from the records as they
// are now: yards may have come from elsewhere since the page was filled.
int Jaardeja_Tehty() {
  // Only the returned yard number matters; the arrays are scratch space. They have one element
  // extra because yards count from 1 and Paivita_Jaardit reads slot 0 as totals.
  std::int32_t alut[ETAPPEJA_ENINTAAN + 1], loput[ETAPPEJA_ENINTAAN + 1];
  return Keraa_Sektoriajat(kortin_kilpailija, alut, loput, ETAPPEJA_ENINTAAN + 1);
}

// Both times start as 0, so a yard for which the lookup fills in nothing appears as two empty
// fields, ready for typing.
void Nayta_Jaardi(HWND sivu, int jaardi) {
  SetDlgItemInt(sivu, ETAPIT_JAARDI, static_cast<UINT>(jaardi), TRUE);
  std::int32_t alku = 0, loppu = 0;
  Anna_Sektoriaika(kortin_kilpailija, jaardi, &alku, &loppu);
  const char tarkkuus = Tulostarkkuus();
  Nayta_Kellonaika(sivu, ETAPIT_LAHTO, alku, tarkkuus);
  Nayta_Kellonaika(sivu, ETAPIT_TULO, loppu, tarkkuus);
}

void Paivita_Jaardit(HWND sivu) {
  const int karsina = kortin_kilpailija;
  std::int32_t alut[ETAPPEJA_ENINTAAN + 1], loput[ETAPPEJA_ENINTAAN + 1];
  const int viimeinen = Keraa_Sektoriajat(karsina, alut, loput, ETAPPEJA_ENINTAAN + 1);
  // Keep this and the collecting call above the lines that read slot 0: there loput[0] is the
  // total time and alut[0] the rest, not the times of a yard. A non-zero result also ticks the end
  // box below.
  const bool paattyi = Etappien_Ajat_Yhteensa(karsina, alut, loput, viimeinen) != 0;
  const char tarkkuus = Tulostarkkuus();
  SetDlgItemText(sivu, ETAPIT_YHT, Aika_Tekstiksi_Kaksoispistein(loput[0], tarkkuus).c_str());
  Nayta_Kesto(sivu, ETAPIT_LEPO, loput[0] > 0 ? alut[0] : 0, tarkkuus);
  // With no complete yard the edit fields keep what they had.
  if (viimeinen > 0) Nayta_Jaardi(sivu, viimeinen);
  SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_RESETCONTENT, 0, 0);
  Tayta_Pisteiden_Viipymat(sivu, KORTTI_YRITYSLISTA, karsina, viimeinen, alut, loput);
  // An end stored on the card earlier (a runner who gave up within the
  // limit) stays until the operator clears it.
  const bool merkitty = kortin_tietue != nullptr && (kortin_tietue->Flags & TILA_YRITYKSET_TAYNNA) != 0;
  // Only the box is set here. The card's flags change later, when Tallenna_Jaardit compares them
  // with the box.
  CheckDlgButton(sivu, KORTTI_YRITYKSET_TAYNNA, paattyi || merkitty ? BST_CHECKED : BST_UNCHECKED);
}

void Tayta_Jaardit(HWND sivu) {
  SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_SETTABSTOPS, std::size(ETAPPISARKAIMET),
                     reinterpret_cast<LPARAM>(ETAPPISARKAIMET));
  Paivita_Jaardit(sivu);
  const int osia = kortin_tietue != nullptr ? kortin_tietue->Parts : 0;
  // The card's part count has the last word on the yard shown first. If the records are complete
  // to yard 7 but Parts is 5, the refill above shows 7 and this line replaces it with 5. A card
  // with no parts opens at yard 1.
  Nayta_Jaardi(sivu, osia >= 1 ? osia : 1);
}

// The yards are collected into arrays of ETAPPEJA_ENINTAAN + 1: a yard beyond
// them could be stored but never shown or summed.
bool Jaardi_Kelpaa(HWND sivu, int jaardi) {
  if (jaardi >= 1 && jaardi <= ETAPPEJA_ENINTAAN) return true;
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Jaardin numero voi olla 1 - %d", ETAPPEJA_ENINTAAN);
  MessageBox(sivu, teksti, "Virhe", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Stores the times now in the edit fields under the given yard. The change button passes the
// number typed, the add button the last complete yard plus one: with yards 1 to 4 complete, the
// typed times become yard 5.
void Tallenna_Jaardi(HWND sivu, int jaardi) {
  if (!Jaardi_Kelpaa(sivu, jaardi)) return;
  const int karsina = kortin_kilpailija;
  const char tarkkuus = Tulostarkkuus();
  const std::uint32_t lahto = Lue_Aika(sivu, ETAPIT_LAHTO, tarkkuus);
  // A refused start ends the whole save before anything is announced, so no arrival is stored for
  // it either.
  if (Aseta_Sektorin_Alku(karsina, jaardi, lahto) < 0) return;
  Aikatietue_Muuttui(karsina, AT_SEKTORIN_ALKU, static_cast<std::int32_t>(lahto), jaardi, 1, jaardi, 0);
  ++muutoslaskuri;
  const std::uint32_t tulo = Lue_Aika(sivu, ETAPIT_TULO, tarkkuus);
  Aseta_Sektorin_Loppu(karsina, jaardi, tulo);
  // Only the arrival goes to the ring list; the start is announced but not listed.
  Lisaa_Kiertolistaan(karsina, jaardi, AT_SEKTORIN_LOPPU);
  Aikatietue_Muuttui(karsina, AT_SEKTORIN_LOPPU, static_cast<std::int32_t>(tulo), jaardi, 1, jaardi, 0);
  // The refill overwrites the edit fields with the last complete yard, so both times must have
  // been read before it.
  Paivita_Jaardit(sivu);
  Kortin_Sivu_Muuttui(sivu);
}

void Poista_Jaardi(HWND sivu) {
  const int jaardi = Lue_Numero(sivu, ETAPIT_JAARDI);
  // Key 0 would take every yard.
  if (!Jaardi_Kelpaa(sivu, jaardi)) return;
  const int karsina = kortin_kilpailija;
  Poista_Ja_Kerro(karsina, jaardi, AT_SEKTORIN_ALKU);
  Poista_Ja_Kerro(karsina, jaardi, AT_SEKTORIN_LOPPU);
  ++muutoslaskuri;
  // With yards 1 to 3 complete, deleting yard 3 leaves the fields showing yard 2.
  Paivita_Jaardit(sivu);
  Kortin_Sivu_Muuttui(sivu);
}

void Valitse_Jaardi(HWND sivu) {
  const LRESULT rivi = SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  // The yard is taken from the digits that begin the row text, so the row format must keep the
  // number first. A row that begins with other text gives 0 and is ignored.
  const int jaardi = std::atoi(Listaruudun_Teksti(sivu, KORTTI_YRITYSLISTA, static_cast<int>(rivi)).c_str());
  if (jaardi >= 1) Nayta_Jaardi(sivu, jaardi);
}

// Moves the page's outcome to the card: the end box to Flags and the number of complete yards to
// Parts. Each field is marked as changed only when its value differs.
void Tallenna_Jaardit(HWND sivu) {
  if (kortin_tietue == nullptr) return;
  Kilpailija& k = *kortin_tietue;
  const bool paattynyt = IsDlgButtonChecked(sivu, KORTTI_YRITYKSET_TAYNNA) == BST_CHECKED;
  // Ticking and unticking are not mirror images. Ticking sets three flags, while unticking clears
  // only TILA_YRITYKSET_TAYNNA and leaves the DNF and no-result flags as they are.
  if (paattynyt != ((k.Flags & TILA_YRITYKSET_TAYNNA) != 0)) {
    if (paattynyt)
      k.Flags |= TILA_YRITYKSET_TAYNNA | TILA_DNF | TILA_EI_LOPPUTULOSTA;
    else
      k.Flags &= ~static_cast<std::uint32_t>(TILA_YRITYKSET_TAYNNA);
    Merkitse_Kortin_Muutos(KENTTA_FLAGS);
  }
  // The records decide, not what the page last showed: the result page's
  // reset deletes every yard and applies the card without refreshing this page.
  const int jaardeja_tehty = Jaardeja_Tehty();
  // An unchanged count ends the function here, so the class below is not looked at.
  if (k.Parts == jaardeja_tehty) return;
  k.Parts = static_cast<std::uint16_t>(jaardeja_tehty);
  Merkitse_Kortin_Muutos(KENTTA_PARTS);
  const int sarja = k.ClassID;
  // The class's count only grows here. With Teamsize 10, a runner with 12 yards raises it to 12,
  // and a later runner with 8 leaves it at 12.
  if (!Sarja_Kelpaa(sarja) || sarjat[sarja].Teamsize >= jaardeja_tehty) return;
  // The class's part count is a class field: the other PCs get it too.
  sarjat[sarja].Teamsize = static_cast<std::uint8_t>(jaardeja_tehty);
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  Sarjan_Kentta_Muuttui(sarja, SARJAKENTTA_TEAMSIZE);
}

void Jaardien_Komento(HWND sivu, int tunnus, int ilmoitus) {
  switch (tunnus) {
    case ETAPIT_MUUTA:
      if (ilmoitus == BN_CLICKED) Tallenna_Jaardi(sivu, Lue_Numero(sivu, ETAPIT_JAARDI));
      break;
    case ETAPIT_LISAA:
      if (ilmoitus == BN_CLICKED) Tallenna_Jaardi(sivu, Jaardeja_Tehty() + 1);
      break;
    case ETAPIT_POISTA:
      if (ilmoitus == BN_CLICKED) Poista_Jaardi(sivu);
      break;
    case KORTTI_YRITYSLISTA:
      if (ilmoitus == LBN_SELCHANGE) Valitse_Jaardi(sivu);
      break;
    case KORTTI_YRITYKSET_TAYNNA:
      // The box is not stored on the click; the page is only marked changed, and Tallenna_Jaardit
      // reads the box.
      if (ilmoitus == BN_CLICKED) Kortin_Sivu_Muuttui(sivu);
      break;
    default:
      break;
  }
}

// ---- Hyrox ----------------------------------------------------------------------------------

const int HYROX_SARKAIMET[] = {30, 96, 164, 220, 284, 350};
// Tab stops in pixels, computed by Tayta_Hyrox and used by Piirra_Asemarivi. They are zeros until
// then, so they must be computed before rows are added.
int hyrox_sarakkeet[std::size(HYROX_SARKAIMET)] = {};

// The key of a station's records; 0 when the class has no spacing or the key
// would not fit (records at key 0 would be every key's to a deletion).
std::int32_t Aseman_Avain(const Sarja* s, int asema) {
  // With a Distance of 1000, station 3 gets key 3000, and Valitse_Asema divides by the same
  // Distance to get 3 back. The product below is computed in a wider type so that the limit check
  // sees the real value.
  if (s == nullptr || s->Distance == 0 || asema < 1) return 0;
  const long long avain = static_cast<long long>(asema) * s->Distance;
  return avain <= INT32_MAX ? static_cast<std::int32_t>(avain) : 0;
}
// Without a class there are 0 stations, so no station number passes the callers' range checks.
int Asemia(const Sarja* s) { return s != nullptr ? Hyrox_Asemia(s->HyroxPhase) : 0; }

void Nayta_Napit(HWND sivu, bool muuta, bool poista, bool lisaa) {
  EnableWindow(GetDlgItem(sivu, HYROX_MUUTA), muuta ? TRUE : FALSE);
  EnableWindow(GetDlgItem(sivu, HYROX_POISTA), poista ? TRUE : FALSE);
  EnableWindow(GetDlgItem(sivu, HYROX_LISAA), lisaa ? TRUE : FALSE);
}

// A time of day is no duration: a stretch counts only with both its ends.
std::int64_t Valin_Kesto(std::uint32_t alku, std::uint32_t loppu) {
  // The end is widened before the subtraction. An end 500 ms before its start gives -500, which
  // callers can drop, instead of wrapping to a huge unsigned number.
  return alku > 0 && loppu > 0 ? static_cast<std::int64_t>(loppu) - alku : 0;
}

std::string Lista_Aika(std::int64_t aika, char tarkkuus) {
  return aika >= 1 ? Aika_Tekstiksi(Rajaa_Aikaan(aika), tarkkuus) : std::string();
}

void Lisaa_Asemarivi(HWND sivu, const std::string& rivi, std::int32_t avain) {
  const LRESULT kohta =
      SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  // The key is attached to the index the list returned, as a sorted list may place the row
  // elsewhere than last. A failed insert returns a negative index and gets no key.
  if (kohta >= 0) SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_SETITEMDATA, static_cast<WPARAM>(kohta), avain);
}

void Paivita_Hyrox(HWND sivu) {
  Hyrox_Vaihe taulu[HYROX_ASEMIA_ENINTAAN + 1];
  Muodosta_Hyrox_Vaiheet(kortin_kilpailija, taulu);
  SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_RESETCONTENT, 0, 0);
  const Sarja* s = Kortin_Sarja();
  if (kortin_tietue == nullptr || s == nullptr || s->TotalLaps >= HYROX_KIERROKSIA_ENINTAAN) return;
  const Kilpailija& k = *kortin_tietue;
  const char tarkkuus = Sarjan_Tarkkuus(s);
  std::int64_t yhteensa = 0, sakot = 0;
  const int asemia = Asemia(s);
  for (int i = 1; i <= asemia; ++i) {
    const Hyrox_Vaihe& v = taulu[i];
    // The first station with neither a run start nor an exit ends the list; stations after it are
    // not shown.
    if (v.Alku == 0 && v.Ulos == 0) break;
    const std::int64_t juoksu = Valin_Kesto(v.Alku, v.Sisaan);
    if (juoksu > 0) yhteensa += juoksu;
    char alku[16];
    std::snprintf(alku, sizeof alku, "%d.I:\t", i);
    Lisaa_Asemarivi(sivu,
                    alku + Lista_Aika(v.Alku, tarkkuus) + '\t' + Lista_Aika(v.Sisaan, tarkkuus) + "\t\t" +
                        Lista_Aika(juoksu, tarkkuus) + '\t' + Lista_Aika(yhteensa, tarkkuus),
                    Aseman_Avain(s, i));
    // The penalty counts even when an end of the stay is missing: the stay is then 0 and the
    // penalty alone is added.
    const std::int64_t asemalla = Valin_Kesto(v.Sisaan, v.Ulos) + v.Sakko;
    if (asemalla >= 1) yhteensa += asemalla;
    sakot += v.Sakko;
    std::snprintf(alku, sizeof alku, "%d.O:\t", i);
    Lisaa_Asemarivi(sivu,
                    alku + Lista_Aika(v.Sisaan, tarkkuus) + '\t' + Lista_Aika(v.Ulos, tarkkuus) + '\t' +
                        Lista_Aika(v.Sakko, tarkkuus) + '\t' + Lista_Aika(asemalla, tarkkuus) + '\t' +
                        Lista_Aika(yhteensa, tarkkuus),
                    Aseman_Avain(s, i));
  }
  // With no station chosen, these two fields carry the competitor's own start and finish.
  // Nayta_Hyrox_Asema reuses them for the run start and exit of one station.
  Nayta_Kellonaika(sivu, HYROX_JUOKSU, k.Starttime, MILLISEKUNNIT);
  Nayta_Kellonaika(sivu, HYROX_ULOS, k.Finishtime, MILLISEKUNNIT);
  Nayta_Kesto(sivu, HYROX_SAKOT, sakot, tarkkuus);
  // The total comes from finish minus start plus penalties, not from the running total, so a
  // missing station time doesn't shorten it. Without a finish it is 0 and the field stays empty.
  const std::int64_t kokonaisaika =
      k.Finishtime > 0 ? static_cast<std::int64_t>(k.Finishtime) - k.Starttime + k.Penalty + sakot : 0;
  Nayta_Kesto(sivu, HYROX_KOKONAISAIKA, kokonaisaika, tarkkuus);
  SetDlgItemText(sivu, HYROX_ASEMA, "");
  // This must come last. Setting the text of an edit field sends EN_CHANGE, and Hyroxin_Komento
  // answers that by enabling buttons once the page is ready.
  Nayta_Napit(sivu, false, false, false);
}

// The station indexes the table unchecked, so the caller must keep it in range, as Valitse_Asema
// does.
void Nayta_Hyrox_Asema(HWND sivu, int asema) {
  Hyrox_Vaihe taulu[HYROX_ASEMIA_ENINTAAN + 1];
  Muodosta_Hyrox_Vaiheet(kortin_kilpailija, taulu);
  const Hyrox_Vaihe& v = taulu[asema];
  const char tarkkuus = Tulostarkkuus();
  SetDlgItemInt(sivu, HYROX_ASEMA, static_cast<UINT>(asema), TRUE);
  Nayta_Kellonaika(sivu, HYROX_JUOKSU, v.Alku, MILLISEKUNNIT);
  Nayta_Kellonaika(sivu, HYROX_SISAAN, v.Sisaan, MILLISEKUNNIT);
  const std::int64_t juoksu = Valin_Kesto(v.Alku, v.Sisaan);
  Nayta_Kesto(sivu, HYROX_JUOKSUAIKA, juoksu, tarkkuus);
  Nayta_Kellonaika(sivu, HYROX_ULOS, v.Ulos, MILLISEKUNNIT);
  const std::int64_t asemalla = Valin_Kesto(v.Sisaan, v.Ulos);
  Nayta_Kesto(sivu, HYROX_ASEMA_AIKA, asemalla, tarkkuus);
  const std::int64_t vaihe = (juoksu > 0 ? juoksu : 0) + (asemalla > 0 ? asemalla : 0);
  // The phase time leaves the penalty out, and the total field two lines down adds it. In this
  // view that total covers the one station, not the whole race.
  Nayta_Kesto(sivu, HYROX_VAIHEAIKA, vaihe, tarkkuus);
  Nayta_Kesto(sivu, HYROX_SAKKO, v.Sakko, KYMMENYKSET);
  Nayta_Kesto(sivu, HYROX_KOKONAISAIKA, vaihe + v.Sakko, tarkkuus);
  // Only deletion makes sense for a station just loaded; typing in a field enables the other
  // buttons. It comes after the field updates for the same reason as in Paivita_Hyrox.
  Nayta_Napit(sivu, false, true, false);
}

void Valitse_Asema(HWND sivu) {
  const LRESULT rivi = SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_GETCURSEL, 0, 0);
  const Sarja* s = Kortin_Sarja();
  if (rivi < 0 || s == nullptr || s->Distance == 0) return;
  const LRESULT avain = SendDlgItemMessage(sivu, KORTTI_YRITYSLISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  // Covers both a list error, which is negative, and a row stored with key 0.
  if (avain < 1) return;
  const long long asema = static_cast<long long>(avain) / s->Distance;
  if (asema >= 1 && asema <= Asemia(s)) Nayta_Hyrox_Asema(sivu, static_cast<int>(asema));
}

// One record of the station from its field: stored, or deleted when the
// field is empty; the ring and the other PCs are told with the station number.
void Tallenna_Asemaaika(int karsina, int asema, std::int32_t avain, char tyyppi, std::uint32_t uusi,
                        std::uint32_t vanha) {
  // 0 means no record on both sides. An empty field without a record is 0 against 0 and does
  // nothing, an empty field over a stored time deletes it, and an unchanged time is neither
  // written nor announced.
  if (uusi == vanha) return;
  if (uusi == 0) {
    Poista_Ja_Kerro(karsina, avain, tyyppi);
    return;
  }
  if (Aseta_Aikatietue(karsina, avain, uusi, tyyppi) < 0) return;
  Lisaa_Kiertolistaan(karsina, asema, tyyppi);
  Aikatietue_Muuttui(karsina, tyyppi, static_cast<std::int32_t>(uusi), avain, 1, asema, 0);
}

// Serves both the change and the add button, since the comparison with the stored values decides
// what is written. The old values are gathered before the first write, and the fields are read
// before Paivita_Hyrox overwrites them.
void Muuta_Asema(HWND sivu) {
  const Sarja* s = Kortin_Sarja();
  const int asema = Lue_Numero(sivu, HYROX_ASEMA);
  const std::int32_t avain = Aseman_Avain(s, asema);
  if (kortin_tietue == nullptr || asema < 1 || asema > Asemia(s) || avain < 1) return;
  const int karsina = kortin_kilpailija;
  Hyrox_Vaihe taulu[HYROX_ASEMIA_ENINTAAN + 1];
  Muodosta_Hyrox_Vaiheet(karsina, taulu);
  const Hyrox_Vaihe& v = taulu[asema];
  Tallenna_Asemaaika(karsina, asema, avain, AT_ASEMALLE, Lue_Aika(sivu, HYROX_SISAAN, MILLISEKUNNIT), v.Sisaan);
  Tallenna_Asemaaika(karsina, asema, avain, AT_ASEMALTA, Lue_Aika(sivu, HYROX_ULOS, MILLISEKUNNIT), v.Ulos);
  Tallenna_Asemaaika(karsina, asema, avain, AT_ASEMASAKKO, Lue_Aika(sivu, HYROX_SAKKO, KYMMENYKSET), v.Sakko);
  ++muutoslaskuri;
  Paivita_Hyrox(sivu);
  const int sarja = kortin_tietue->ClassID;
  // Only a finisher has a result to recompute. The order matters: first the result, then the
  // class's positions that depend on it, and last the message to the class's result window.
  if (kortin_tietue->Finishtime > 0 && Laske_Kilpailijan_Tulos(karsina, sarja) > 0) {
    Laske_Sarjan_Sijat(sarja, nullptr);
    // The window may not be open. The message is posted, so the page doesn't wait for it to be
    // handled.
    if (HWND ikkuna = Sarjan_Maaliikkuna(sarja); IsWindow(ikkuna))
      PostMessage(ikkuna, WM_COMMAND, MAKEWPARAM(MAALI_NAYTOT_TULI, static_cast<WORD>(karsina)), sarja);
  }
  Kortin_Sivu_Muuttui(sivu);
}

void Poista_Asema(HWND sivu) {
  const int asema = Lue_Numero(sivu, HYROX_ASEMA);
  const std::int32_t avain = Aseman_Avain(Kortin_Sarja(), asema);
  // The upper limit is the table's, not the class's own station count, so records of a station
  // beyond the class's present count can still be removed.
  if (asema < 1 || asema > HYROX_ASEMIA_ENINTAAN || avain < 1) return;
  const int karsina = kortin_kilpailija;
  // All three kinds of record go, whatever the time fields hold, and each kind that had something
  // to delete is announced on its own.
  for (const char tyyppi : {AT_ASEMALLE, AT_ASEMALTA, AT_ASEMASAKKO}) Poista_Ja_Kerro(karsina, avain, tyyppi);
  Paivita_Hyrox(sivu);
  ++muutoslaskuri;
  Kortin_Sivu_Muuttui(sivu);
}

void Tayta_Hyrox(HWND sivu) {
  Kortin_Sarkaimet_Pikseleina(sivu, HYROX_SARKAIMET, static_cast<int>(std::size(HYROX_SARKAIMET)), hyrox_sarakkeet);
  Paivita_Hyrox(sivu);
}

void Piirra_Asemarivi(HWND sivu, const DRAWITEMSTRUCT& p) {
  // Windows asks for item -1 when an empty list has the focus; there is no row text to fetch.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const std::string teksti = Listaruudun_Teksti(sivu, KORTTI_YRITYSLISTA, static_cast<int>(p.itemID));
  const bool valittu = (p.itemState & ODS_SELECTED) != 0;
  Piirra_Listaruudun_Rivi(p, valittu ? RGB(0, 0, 128) : Hyrox_Rivin_Tausta(teksti.c_str()),
                          valittu ? RGB(255, 255, 255) : RGB(0, 0, 0), nullptr,
                          static_cast<int>(std::size(hyrox_sarakkeet)), hyrox_sarakkeet);
}

void Hyroxin_Komento(HWND sivu, int tunnus, int ilmoitus) {
  switch (tunnus) {
    case HYROX_MUUTA:
    case HYROX_LISAA:
      if (ilmoitus == BN_CLICKED) Muuta_Asema(sivu);
      break;
    case HYROX_POISTA:
      if (ilmoitus == BN_CLICKED) Poista_Asema(sivu);
      break;
    case KORTTI_YRITYSLISTA:
      if (ilmoitus == LBN_SELCHANGE) Valitse_Asema(sivu);
      break;
    case HYROX_ASEMA:
      // Filling the page raises EN_CHANGE too, so edits count only once the card has marked the
      // page ready.
      if (ilmoitus == EN_CHANGE && kortin_sivu_valmis == 1) {
        EnableWindow(GetDlgItem(sivu, HYROX_POISTA), TRUE);
        EnableWindow(GetDlgItem(sivu, HYROX_LISAA), TRUE);
      }
      break;
    case HYROX_SISAAN:
    case HYROX_ULOS:
    case HYROX_SAKKO:
      if (ilmoitus == EN_CHANGE && kortin_sivu_valmis == 1) EnableWindow(GetDlgItem(sivu, HYROX_MUUTA), TRUE);
      break;
    default:
      break;
  }
}

}  // namespace

// Picks the colour from the row label written by Paivita_Hyrox: in "3.I:" the third character is
// I. The first two characters are tested before the third is read, so a null or shorter text gets
// HYROX_MUU_TAUSTA. A change to the label format must be made here as well.
COLORREF Hyrox_Rivin_Tausta(const char* rivi) {
  const char merkki = rivi != nullptr && rivi[0] != '\0' && rivi[1] != '\0' ? rivi[2] : '\0';
  return merkki == 'I' ? HYROX_SISAAN_TAUSTA : merkki == 'O' ? HYROX_ULOS_TAUSTA : HYROX_MUU_TAUSTA;
}

INT_PTR DlgEtapit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Jaardien_Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      return Kortin_Sivun_Ilmoitus(sivu, lParam, SIVU, Tayta_Jaardit, Tallenna_Jaardit);
    default:
      return FALSE;
  }
}

INT_PTR DlgHyrox(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Hyroxin_Komento(sivu, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Drawing requests for other controls are left unhandled.
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != KORTTI_YRITYSLISTA) return FALSE;
      Piirra_Asemarivi(sivu, *p);
      return TRUE;
    }
    case WM_NOTIFY:
      // No store function is given, because Muuta_Asema and Poista_Asema have already written the
      // records when their button was pressed.
      return Kortin_Sivun_Ilmoitus(sivu, lParam, SIVU, Tayta_Hyrox, nullptr);
    default:
      return FALSE;
  }
}
