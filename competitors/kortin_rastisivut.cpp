#include "competitors/kortin_rastisivut.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "competitors/kortin_sivut.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "results/sarjan_parhaat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikasanomat.h"
#include "sports/hirvenhiihto.h"
#include "timing/historia.h"
#include "timing/kisakello.h"

std::int32_t rastisivun_aika = -1;

namespace {

Rastiaikojen_Tayttaja rastiaikojen_tayttaja = nullptr;
Rastivaliaikojen_Tulostaja rastivaliaikojen_tulostaja = nullptr;

// ---- "Rastit" -----------------------------------------------------------------------------

constexpr int RASTISARKAIMET[] = {20, 70, 120, 145, 200};
// The stops as the pixels the rows are drawn at, under the column headings.
int rastisarakkeet[std::size(RASTISARKAIMET)] = {};
constexpr COLORREF VALITUN_RIVIN_TAUSTA = 0x00F0D8C0;
constexpr COLORREF RIVIN_TAUSTA = 0x00FFFFFF;
constexpr char MS = '@';
constexpr int RADAN_PITUUS = sizeof(Kilpailija::Course);
constexpr int SARJAN_RADAN_PITUUS = sizeof(Sarja::ClassTrack);
constexpr int TUNNISTEEN_PITUUS = 21;

LRESULT Viesti(HWND sivu, int tunnus, UINT viesti, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessage(sivu, tunnus, viesti, w, l);
}

int Karsina() { return kortin_kilpailija; }

void Nayta_Aika(HWND sivu, std::int32_t aika) {
  SetDlgItemText(sivu, RASTI_AIKA, Aika_Tekstiksi(aika, MS).c_str());
}

// The row's control in "Rasti" and its punch time in "L-aika"; the time is remembered.
void Nayta_Rastirivi(HWND sivu, int rivi) {
  const std::string teksti = Listaruudun_Teksti(sivu, RASTI_LISTA, rivi);
  if (teksti.empty()) return;
  const int rasti = std::atoi(teksti.c_str());
  std::int32_t aika = 0;
  if (const std::size_t kaksoispiste = teksti.find(':'); kaksoispiste != std::string::npos) {
    std::string osa = teksti.substr(kaksoispiste + 1, 13);
    const std::size_t alku = osa.find_first_not_of(" \t");
    aika = alku == std::string::npos ? 0 : Lue_Aika_Tekstista(osa.c_str() + alku, Tarkkuus);
  }
  SetDlgItemInt(sivu, RASTI_NUMERO, static_cast<UINT>(rasti), TRUE);
  Nayta_Aika(sivu, aika);
  rastisivun_aika = aika;
}

// Refills the list with the row selected (the last row when it is beyond the
// end) and shows that row. The rows.
int Tayta_Rastilista(HWND sivu, int rivi) {
  if (rastiaikojen_tayttaja != nullptr)
    rastiaikojen_tayttaja(sivu, RASTI_LISTA, Karsina(), rivi, true, Tarkkuus);
  else
    Viesti(sivu, RASTI_LISTA, LB_RESETCONTENT);
  const int riveja = static_cast<int>(Viesti(sivu, RASTI_LISTA, LB_GETCOUNT));
  if (riveja <= 0) return 0;
  if (rivi >= riveja) rivi = riveja - 1;
  if (rivi < 0) rivi = 0;
  Viesti(sivu, RASTI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi));
  Nayta_Rastirivi(sivu, rivi);
  return riveja;
}

int Valittu_Rivi(HWND sivu) { return static_cast<int>(Viesti(sivu, RASTI_LISTA, LB_GETCURSEL)); }

// A control must be 1 or above: records under key 0 cannot be shown, and a
// delete with key 0 would take every punch of the competitor.
bool Rasti_Kelpaa(HWND sivu, int rasti) {
  if (rasti >= 1) return true;
  MessageBox(sivu, "Rastin numero pitää olla 1 tai suurempi", "Rasti", MB_OK | MB_ICONERROR);
  return false;
}

// Stores the punch of "L-aika" as the control's record and announces it.
void Tallenna_Leima(HWND sivu, int rasti) {
  const std::int32_t aika = Lue_Aika_Tekstista(Ruudun_Teksti(sivu, RASTI_AIKA).c_str(), MS);
  rastisivun_aika = aika;
  Aseta_Aikatietue(Karsina(), rasti, static_cast<std::uint32_t>(aika), AT_RASTI);
  Aikatietue_Muuttui(Karsina(), AT_RASTI, aika, rasti, 1, rasti, 0);
}

void Lisaa_Leima(HWND sivu) {
  const int rasti = std::atoi(Ruudun_Teksti(sivu, RASTI_NUMERO).substr(0, 3).c_str());
  if (!Rasti_Kelpaa(sivu, rasti)) return;
  Tallenna_Leima(sivu, rasti);
  Tayta_Rastilista(sivu, rasti - 1);
  PropSheet_Changed(GetParent(sivu), sivu);
}

int Valitun_Rivin_Rasti(HWND sivu, int rivi) {
  return std::atoi(Listaruudun_Teksti(sivu, RASTI_LISTA, rivi).c_str());
}

void Muuta_Leima(HWND sivu) {
  const int rivi = Valittu_Rivi(sivu);
  if (rivi < 0) return;
  const int rasti = Valitun_Rivin_Rasti(sivu, rivi);
  if (!Rasti_Kelpaa(sivu, rasti)) return;
  Tallenna_Leima(sivu, rasti);
  Tayta_Rastilista(sivu, rivi);
  PropSheet_Changed(GetParent(sivu), sivu);
}

void Poista_Leima(HWND sivu) {
  const int rivi = Valittu_Rivi(sivu);
  if (rivi < 0) return;
  const int rasti = Valitun_Rivin_Rasti(sivu, rivi);
  if (!Rasti_Kelpaa(sivu, rasti)) return;
  std::uint32_t aika = 0;
  Hae_Aikatietue(kortin_tietue, rasti, AT_RASTI, &aika);
  rastisivun_aika = static_cast<std::int32_t>(aika);
  Nayta_Aika(sivu, rastisivun_aika);
  Poista_Aikatietueet(Karsina(), rasti, AT_RASTI);
  if (tietueiden_jako) Laheta_Ajan_Poisto(Karsina(), rasti, AT_RASTI);
  Aikatietue_Muuttui(Karsina(), AT_RASTI, 0, rasti, 0, rasti, 0);
  PropSheet_Changed(GetParent(sivu), sivu);
  Tayta_Rastilista(sivu, rivi);
}

void Tayta_Rastisivu(HWND sivu) {
  const Kilpailija& k = *kortin_tietue;
  Viesti(sivu, RASTI_LISTA, LB_SETTABSTOPS, std::size(RASTISARKAIMET), reinterpret_cast<LPARAM>(RASTISARKAIMET));
  Kortin_Sarkaimet_Pikseleina(sivu, RASTISARKAIMET, static_cast<int>(std::size(RASTISARKAIMET)), rastisarakkeet);
  if (rastisivun_aika < 0) rastisivun_aika = Lue_Kisakello(MS);
  const std::int32_t muistettu = rastisivun_aika;
  // A filled list shows its first row; the page's own time only without rows.
  if (Tayta_Rastilista(sivu, 0) == 0) Nayta_Aika(sivu, muistettu);
  CheckDlgButton(sivu, RASTI_HYVAKSYTTY, (k.Flags & TILA_RASTITARKISTUS) ? BST_CHECKED : BST_UNCHECKED);
  const bool oma = (k.Flags & TILA_OMA_HAJONTA) != 0;
  CheckDlgButton(sivu, RASTI_HAJONTA, oma ? BST_CHECKED : BST_UNCHECKED);
  char teksti[2 * sizeof k.Tag + 2];
  const int n = oma || !Sarja_Kelpaa(k.ClassID)
                    ? Kentta_Tekstiksi(teksti, k.Course, RADAN_PITUUS)
                    : Kentta_Tekstiksi(teksti, sarjat[k.ClassID].ClassTrack, SARJAN_RADAN_PITUUS);
  teksti[n] = '\0';
  SetDlgItemText(sivu, RASTI_RATA, teksti);
  Pura_Pakattu_Tunnus(teksti, k.Tag, sizeof k.Tag);
  SetDlgItemText(sivu, RASTI_TUNNISTE1, teksti);
  Pura_Pakattu_Tunnus(teksti, k.Transponder2, sizeof k.Transponder2);
  SetDlgItemText(sivu, RASTI_TUNNISTE2, teksti);
  Viesti(sivu, RASTI_TUNNISTE1, EM_LIMITTEXT, TUNNISTEEN_PITUUS);
}

void Aseta_Tilabitti(Kilpailija& k, std::uint32_t bitti, bool paalla) {
  if (paalla)
    k.Flags |= bitti;
  else
    k.Flags &= ~bitti;
}

void Tallenna_Tunniste(HWND sivu, int tunnus, unsigned char* kentta, const unsigned char* alussa, int numero) {
  std::string teksti = Ruudun_Teksti(sivu, tunnus);
  unsigned char pakattu[10] = {};
  Pakkaa_Tunnistin(pakattu, teksti.data(), static_cast<int>(teksti.size()));
  if (std::memcmp(pakattu, alussa, sizeof pakattu) == 0) return;
  std::memcpy(kentta, pakattu, sizeof pakattu);
  Merkitse_Kortin_Muutos(numero);
}

void Tallenna_Rastisivu(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  const Kilpailija& alussa = kortin_alkutila;

  const bool hyvaksytty = IsDlgButtonChecked(sivu, RASTI_HYVAKSYTTY) == BST_CHECKED;
  Aseta_Tilabitti(k, TILA_RASTITARKISTUS, hyvaksytty);
  if (hyvaksytty != ((alussa.Flags & TILA_RASTITARKISTUS) != 0)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);

  const bool oma_alussa = (alussa.Flags & TILA_OMA_HAJONTA) != 0;
  if (IsDlgButtonChecked(sivu, RASTI_HAJONTA) != BST_CHECKED) {
    // The course follows the class's again.
    // The tail of a longer own variant must not stay behind the class's course.
    if (Sarja_Kelpaa(k.ClassID)) {
      std::memcpy(k.Course, sarjat[k.ClassID].ClassTrack, SARJAN_RADAN_PITUUS);
      std::memset(k.Course + SARJAN_RADAN_PITUUS, ' ', RADAN_PITUUS - SARJAN_RADAN_PITUUS);
    }
    // Only leaving an own variant is a change: a course that already
    // followed the class's is just brought up to date.
    if (oma_alussa) {
      k.Flags &= ~TILA_OMA_HAJONTA;
      Merkitse_Kortin_Muutos(KENTTA_VARIETY);
      Merkitse_Kortin_Muutos(KENTTA_FLAGS);
    }
  } else {
    char rata[RADAN_PITUUS] = {};
    Kopioi_Teksti_Kenttaan(rata, Ruudun_Teksti(sivu, RASTI_RATA).c_str(), RADAN_PITUUS);
    if (std::memcmp(rata, alussa.Course, RADAN_PITUUS) != 0) {
      std::memcpy(k.Course, rata, RADAN_PITUUS);
      Merkitse_Kortin_Muutos(KENTTA_VARIETY);
      if (!oma_alussa) {
        k.Flags |= TILA_OMA_HAJONTA;
        Merkitse_Kortin_Muutos(KENTTA_FLAGS);
      }
    }
  }

  Tallenna_Tunniste(sivu, RASTI_TUNNISTE1, k.Tag, alussa.Tag, KENTTA_TAG);
  Tallenna_Tunniste(sivu, RASTI_TUNNISTE2, k.Transponder2, alussa.Transponder2, KENTTA_TRANSPONDER2);
}

void Piirra_Rastirivi(const DRAWITEMSTRUCT& p) {
  if (p.itemID == static_cast<UINT>(-1)) return;
  const COLORREF tausta = (p.itemState & ODS_SELECTED) ? VALITUN_RIVIN_TAUSTA : RIVIN_TAUSTA;
  Piirra_Listaruudun_Rivi(p, tausta, 0x000000, nullptr, static_cast<int>(std::size(rastisarakkeet)), rastisarakkeet);
}

BOOL Rastisivun_Komento(HWND sivu, WORD tunnus, WORD ilmoitus) {
  switch (tunnus) {
    case RASTI_LISAA:
      Lisaa_Leima(sivu);
      return TRUE;
    case RASTI_MUUTA:
      Muuta_Leima(sivu);
      return TRUE;
    case RASTI_POISTA:
      Poista_Leima(sivu);
      return TRUE;
    case RASTI_TULOSTA:
      if (Viesti(sivu, RASTI_LISTA, LB_GETCOUNT) > 0 && rastivaliaikojen_tulostaja != nullptr) {
        char rivi[160];
        rastivaliaikojen_tulostaja(rivi, Karsina());
      }
      return TRUE;
    case RASTI_LISTA:
      if (ilmoitus == LBN_SELCHANGE) Nayta_Rastirivi(sivu, Valittu_Rivi(sivu));
      return TRUE;
    case RASTI_TUNNISTE1:
    case RASTI_TUNNISTE2:
    case RASTI_RATA:
      if (ilmoitus == EN_CHANGE) Kortin_Sivu_Muuttui(sivu);
      return TRUE;
    case RASTI_HAJONTA:
      if (ilmoitus == BN_CLICKED) Kortin_Sivu_Muuttui(sivu);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- "Extrat" -----------------------------------------------------------------------------

// The moose-skiing discipline 1..3 of the competitor's class; 0 for other classes.
// The moose values share their bytes with other sports' fields: only a class
// of the moose record type has them.
int Hirvenhiihtolaji(const Kilpailija& k) {
  if (!Sarja_Kelpaa(k.ClassID)) return 0;
  const Sarja& s = sarjat[k.ClassID];
  if (s.Sporttype_Family != LAJI_HIRVENHIIHTO || s.Lajin_Tietuetyyppi != TIETUETYYPPI_HIRVENHIIHTO) return 0;
  const int laji = s.Sporttype_Discipline;
  return laji >= 1 && laji <= ALALAJI_HIRVIKAVELY ? laji : 0;
}

bool On_Virtuaalisarja(int sarja) {
  return Sarja_Kaytossa(sarja) && Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI;
}

// What the page's own Apply changed, for its Cancel: for each moose value
// and each membership it changed, what it was before the first such change.
struct Extrasivun_Tallennukset {
  Kilpailija ennen{};                             // the moose values whose bit is in `kentat`
  unsigned char kentat[KORTIN_KENTTIA / 8] = {};
  std::vector<signed char> jasenyydet;            // by class index: -1 untouched, else the membership before
};
Extrasivun_Tallennukset extrasivu;

constexpr signed char KOSKEMATON = -1;

void Muista_Jasenyydet() {
  extrasivu = Extrasivun_Tallennukset{};
  extrasivu.jasenyydet.assign(static_cast<std::size_t>(std::max(Sarjojen_Maara(), 0)) + 1, KOSKEMATON);
}

// The page's Apply changed membership v; Cancel puts back the one before its first change.
void Muista_Jasenyys(int v, bool oli) {
  if (v < 0 || v >= static_cast<int>(extrasivu.jasenyydet.size())) return;
  signed char& ennen = extrasivu.jasenyydet[static_cast<std::size_t>(v)];
  if (ennen == KOSKEMATON) ennen = oli ? 1 : 0;
}

void Nayta_Luku(HWND sivu, int tunnus, int arvo) { SetDlgItemInt(sivu, tunnus, static_cast<UINT>(arvo), TRUE); }

// Class best, time points, estimate points and the total; with `nayta` into the fields too.
void Laske_Hirvenhiihto(HWND sivu, int laji, bool nayta) {
  Kilpailija& k = *kortin_tietue;
  const int karsina = Karsina();
  bool uusi_paras = false;
  if (laji != ALALAJI_HIRVIKAVELY) {
    Sarja& s = sarjat[k.ClassID];
    const std::int32_t paras = Sarjan_Paras_Aika(k.ClassID, nullptr);
    // 0x7FFFFFFF stands for no result at all.
    if (paras > 0 && paras < 0x7FFFFFFF) {
      const int yksikot = Ajan_Kymmensekunnit(paras);
      if (yksikot <= 0x7FFF && (s.Paras_Hiihtoaika == 0 || s.Paras_Hiihtoaika > yksikot)) {
        s.Paras_Hiihtoaika = static_cast<std::int16_t>(yksikot);
        uusi_paras = true;
      }
    }
    k.Timepoints = Laske_Aikapisteet(karsina);
  }
  k.FirEstPoints = static_cast<std::int16_t>(Laske_Arviopisteet(karsina, 0));
  if (laji != 1) k.SecEstPoints = static_cast<std::int16_t>(Laske_Arviopisteet(karsina, 1));
  if (nayta) {
    for (int joukko = 0; joukko < (laji == 1 ? 1 : 2); ++joukko) {
      const int lisa = joukko * HH_TOINEN_JOUKKO;
      const int rasti = joukko == 0 ? k.FirControl : k.SecControl;
      Nayta_Luku(sivu, HH_RASTI + lisa, rasti);
      Nayta_Luku(sivu, HH_ARVIO1 + lisa, joukko == 0 ? k.FirEstimate1 : k.SecEstimate1);
      Nayta_Luku(sivu, HH_ARVIO2 + lisa, joukko == 0 ? k.FirEstimate2 : k.SecEstimate2);
      Nayta_Luku(sivu, HH_OIKEA1 + lisa, Oikea_Ensimmainen_Arvio(rasti, k.ClassID, joukko));
      Nayta_Luku(sivu, HH_OIKEA2 + lisa, Oikea_Toinen_Arvio(rasti, k.ClassID, joukko));
      Nayta_Luku(sivu, HH_ARVIOPISTEET + lisa, joukko == 0 ? k.FirEstPoints : k.SecEstPoints);
      Nayta_Luku(sivu, HH_AMMUNTA + lisa, joukko == 0 ? k.FirShooting : k.SecShooting);
    }
    if (laji != ALALAJI_HIRVIKAVELY) {
      SetDlgItemText(sivu, HH_HIIHTOAIKA, Aika_Tekstiksi(k.Totaltime, Tarkkuus).c_str());
      Nayta_Luku(sivu, HH_AIKAPISTEET, static_cast<int>(k.Timepoints));
    }
    Nayta_Luku(sivu, HH_ARVIOPISTEET_YHT, k.FirEstPoints + k.SecEstPoints);
    Nayta_Luku(sivu, HH_AMPUMAPISTEET, (k.FirShooting + k.SecShooting) * 6);
  }
  k.Points = Laske_Hirvenhiihtajan_Pisteet(karsina);
  if (nayta) Nayta_Luku(sivu, HH_PISTEET, static_cast<int>(k.Points));
  // The best is lowered here, so the scoring does not see it as new: the
  // class's other finishers are scored against it here.
  if (uusi_paras) Laske_Sarjan_Hirvenhiihtopisteet(k.ClassID, laji);
}

void Nayta(HWND sivu, int tunnus, bool nakyy) { ShowWindow(GetDlgItem(sivu, tunnus), nakyy ? SW_SHOW : SW_HIDE); }

// Shows the fields of the discipline; a class without moose skiing shows none.
void Nayta_Lajin_Kentat(HWND sivu, int laji) {
  const bool hirvi = laji != 0;
  const bool toinen = laji == ALALAJI_TUPLAHIRVENHIIHTO || laji == ALALAJI_HIRVIKAVELY;
  const bool hiihto = laji == 1 || laji == ALALAJI_TUPLAHIRVENHIIHTO;
  for (int joukko = 0; joukko < 2; ++joukko) {
    const int lisa = joukko * HH_TOINEN_JOUKKO;
    const bool nakyy = joukko == 0 ? hirvi : toinen;
    for (int tunnus : {HH_RIVI, HH_RASTI, HH_ARVIO1, HH_ARVIO2, HH_OIKEA1, HH_OIKEA2, HH_ARVIOPISTEET})
      Nayta(sivu, tunnus + lisa, nakyy);
  }
  Nayta(sivu, HH_AMMUNTA, hirvi);
  Nayta(sivu, HH_AMMUNTA + HH_TOINEN_JOUKKO, laji == ALALAJI_TUPLAHIRVENHIIHTO);
  for (int tunnus : {HH_HIIHTOAIKA, HH_HIIHTOAIKA_OTSIKKO, HH_AIKAPISTEET, HH_AIKAPISTEET_OTSIKKO})
    Nayta(sivu, tunnus, hiihto);
  for (int tunnus : {HH_ARVIOPISTEET_YHT, HH_AMPUMAPISTEET, HH_YHTEENSA_OTSIKKO}) Nayta(sivu, tunnus, hirvi);
}

void Tayta_Extrasivu(HWND sivu) {
  const int laji = Hirvenhiihtolaji(*kortin_tietue);
  Nayta_Lajin_Kentat(sivu, laji);
  if (laji != 0) Laske_Hirvenhiihto(sivu, laji, true);
  for (int v = 1; v <= Sarjojen_Maara(); ++v)
    if (On_Virtuaalisarja(v))
      CheckDlgButton(sivu, EXTRA_VIRTUAALIT + v,
                     Kuuluu_Virtuaalisarjaan(v, Karsina()) ? BST_CHECKED : BST_UNCHECKED);
}

// A value out of range is 0; no control, distance or shooting is below 0.
std::int16_t Luku(HWND sivu, int tunnus, int yla) {
  const int arvo = static_cast<int>(GetDlgItemInt(sivu, tunnus, nullptr, TRUE));
  return static_cast<std::int16_t>(arvo > yla || arvo < 0 ? 0 : arvo);
}

// A moose value of the record (its offset: the record is packed) and the
// field number that reports it.
struct Hirvikentta {
  int numero;
  std::size_t paikka;
  std::size_t koko;
};
constexpr Hirvikentta HIRVIKENTAT[] = {
    {KENTTA_FIR_CONTROL, offsetof(Kilpailija, FirControl), 2},
    {KENTTA_FIR_ESTIMATE1, offsetof(Kilpailija, FirEstimate1), 2},
    {KENTTA_FIR_ESTIMATE2, offsetof(Kilpailija, FirEstimate2), 2},
    {KENTTA_FIR_SHOOTING, offsetof(Kilpailija, FirShooting), 2},
    {KENTTA_SEC_CONTROL, offsetof(Kilpailija, SecControl), 2},
    {KENTTA_SEC_ESTIMATE1, offsetof(Kilpailija, SecEstimate1), 2},
    {KENTTA_SEC_ESTIMATE2, offsetof(Kilpailija, SecEstimate2), 2},
    {KENTTA_SEC_SHOOTING, offsetof(Kilpailija, SecShooting), 2},
    {KENTTA_FIR_ESTPOINTS, offsetof(Kilpailija, FirEstPoints), 2},
    {KENTTA_SEC_ESTPOINTS, offsetof(Kilpailija, SecEstPoints), 2},
    {KENTTA_TIMEPOINTS, offsetof(Kilpailija, Timepoints), sizeof(float)},
    {KENTTA_POINTS, offsetof(Kilpailija, Points), sizeof(float)},
};

const unsigned char* Tavut(const Kilpailija& k, const Hirvikentta& h) {
  return reinterpret_cast<const unsigned char*>(&k) + h.paikka;
}
bool Eri(const Kilpailija& a, const Kilpailija& b, const Hirvikentta& h) {
  return std::memcmp(Tavut(a, h), Tavut(b, h), h.koko) != 0;
}
void Kopioi(Kilpailija& kohde, const Kilpailija& lahde, const Hirvikentta& h) {
  std::memcpy(reinterpret_cast<unsigned char*>(&kohde) + h.paikka, Tavut(lahde, h), h.koko);
}

// Marks what the page changed against the card's opening, and notes the
// value before the page's first change of it for Cancel.
void Merkitse_Hirvikentat(const Kilpailija& k, const Kilpailija& ennen) {
  for (const Hirvikentta& h : HIRVIKENTAT) {
    if (Eri(k, ennen, h) && !Testaa_Bitti(extrasivu.kentat, h.numero)) {
      Kopioi(extrasivu.ennen, ennen, h);
      Aseta_Bitti(extrasivu.kentat, h.numero);
    }
    if (Eri(k, kortin_alkutila, h)) Merkitse_Kortin_Muutos(h.numero);
  }
}

void Tallenna_Extrasivu(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  for (int v = 1; v <= Sarjojen_Maara(); ++v) {
    // A class beyond the grid has no box: its membership is not the page's to clear.
    if (!On_Virtuaalisarja(v) || GetDlgItem(sivu, EXTRA_VIRTUAALIT + v) == nullptr) continue;
    const bool rastittu = IsDlgButtonChecked(sivu, EXTRA_VIRTUAALIT + v) == BST_CHECKED;
    const bool jasen = Kuuluu_Virtuaalisarjaan(v, Karsina()) != 0;
    if (rastittu == jasen) continue;
    if (rastittu ? Lisaa_Virtuaalisarjaan(v, Karsina()) >= 0 : Poista_Lisasarjasta(v, Karsina()) >= 0) {
      Muista_Jasenyys(v, jasen);
      kortin_lisasarjat_muuttui = 1;
    }
  }

  const int laji = Hirvenhiihtolaji(k);
  if (laji == 0) return;
  const Kilpailija ennen = k;
  if (laji == ALALAJI_TUPLAHIRVENHIIHTO) k.SecShooting = Luku(sivu, HH_AMMUNTA + HH_TOINEN_JOUKKO, 100);
  if (laji != 1) {
    k.SecControl = Luku(sivu, HH_RASTI + HH_TOINEN_JOUKKO, 50);
    k.SecEstimate1 = Luku(sivu, HH_ARVIO1 + HH_TOINEN_JOUKKO, 0x7FFF);
    k.SecEstimate2 = Luku(sivu, HH_ARVIO2 + HH_TOINEN_JOUKKO, 0x7FFF);
  }
  k.FirControl = Luku(sivu, HH_RASTI, 50);
  k.FirEstimate1 = Luku(sivu, HH_ARVIO1, 0x7FFF);
  k.FirEstimate2 = Luku(sivu, HH_ARVIO2, 0x7FFF);
  k.FirShooting = Luku(sivu, HH_AMMUNTA, 100);
  if (laji != ALALAJI_HIRVIKAVELY) {
    std::string aikapisteet = Ruudun_Teksti(sivu, HH_AIKAPISTEET);
    k.Timepoints = static_cast<float>(Lue_Desimaaliluku(aikapisteet.data()));
  }
  // Moose walking has no time points, but its estimate points follow the
  // estimates just stored as well.
  Laske_Hirvenhiihto(sivu, laji, false);
  Merkitse_Hirvikentat(k, ennen);
}

// Cancel on this page takes back what its own Apply stored: the moose values
// and memberships. Stores of the other pages stay, as on their own Cancel;
// their buttons have already told the other PCs of what they stored.
void Peru_Extrasivu() {
  if (kortin_tietue == nullptr) return;
  Kilpailija& k = *kortin_tietue;
  for (const Hirvikentta& h : HIRVIKENTAT) {
    if (!Testaa_Bitti(extrasivu.kentat, h.numero)) continue;
    Kopioi(k, extrasivu.ennen, h);
    // A field back at its opening value is no change of the card.
    if (!Eri(k, kortin_alkutila, h)) Nollaa_Bitti(kortin_muutokset, h.numero);
  }
  // Only memberships the page's Apply changed go back: one changed elsewhere
  // while the card was open stays as it is now.
  const int muistettuja = static_cast<int>(extrasivu.jasenyydet.size());
  for (int v = 1; v <= Sarjojen_Maara() && v < muistettuja; ++v) {
    const signed char ennen = extrasivu.jasenyydet[static_cast<std::size_t>(v)];
    if (ennen == KOSKEMATON || !On_Virtuaalisarja(v)) continue;
    const bool on = Kuuluu_Virtuaalisarjaan(v, Karsina()) != 0;
    if (ennen == 1 && !on) Lisaa_Virtuaalisarjaan(v, Karsina());
    if (ennen == 0 && on) Poista_Lisasarjasta(v, Karsina());
  }
  // Only this page changes memberships on the card, and they are all back.
  kortin_lisasarjat_muuttui = 0;
}

BOOL Extrasivun_Komento(HWND sivu, WORD tunnus, WORD ilmoitus) {
  if (ilmoitus == EN_CHANGE && tunnus >= HH_RASTI && tunnus <= HH_AIKAPISTEET) {
    Kortin_Sivu_Muuttui(sivu);
    return TRUE;
  }
  if (ilmoitus == BN_CLICKED && tunnus > EXTRA_VIRTUAALIT) {
    Kortin_Sivu_Muuttui(sivu);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void Rekisteroi_Rastisivun_Palvelut(Rastiaikojen_Tayttaja tayttaja, Rastivaliaikojen_Tulostaja tulostaja) {
  rastiaikojen_tayttaja = tayttaja;
  rastivaliaikojen_tulostaja = tulostaja;
}

INT_PTR DlgRastit(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != RASTI_LISTA) return FALSE;
      Piirra_Rastirivi(*p);
      return TRUE;
    }
    case WM_COMMAND:
      return Rastisivun_Komento(sivu, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
      return Kortin_Sivun_Ilmoitus(sivu, lParam, KORTTI_LAJISIVU, Tayta_Rastisivu, Tallenna_Rastisivu);
    default:
      return FALSE;
  }
}

INT_PTR DlgUrheilijanExtrat(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Luo_Sarjojen_Valintaruudut(sivu, EXTRA_VIRTUAALIT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
      Luo_Sarjojen_Valintaruudut(sivu, EXTRA_VIRTUAALIT, SUODATIN_VAIN_VIRTUAALISET, EXTRA_SARAKKEITA,
                                 EXTRA_RUUTUJA_ENINTAAN, 0, nullptr);
      Muista_Jasenyydet();
      return TRUE;
    case WM_COMMAND:
      return Extrasivun_Komento(sivu, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
      return Kortin_Sivun_Ilmoitus(sivu, lParam, KORTTI_EXTRAT, Tayta_Extrasivu, Tallenna_Extrasivu, Peru_Extrasivu);
    default:
      return FALSE;
  }
}

int Lisaa_Sarja_Yhdistelmasarjaan(int virtuaali, int sarja) {
  const int sarjoja = Sarjojen_Maara();
  if (sarja < 1 || sarja > sarjoja || virtuaali < 1 || virtuaali > sarjoja) return -1;
  Sarja& v = sarjat[virtuaali];
  if (Sarjan_Tyyppi(v) != SARJATYYPPI_VIRTUAALI) return -2;
  const bool fis = (v.LiputA & SARJA_A_ON_FIS_SARJA) != 0;
  int lisatty = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID != sarja) continue;
    if (fis && std::atol(Kentan_Teksti(k->Fiscode, sizeof k->Fiscode).c_str()) < 1) continue;
    // A member already is neither counted again nor sent again.
    if (Kuuluu_Virtuaalisarjaan(virtuaali, i) != 0) continue;
    if (Lisaa_Virtuaalisarjaan(virtuaali, i) < 0) continue;
    if (muutetut_kilpailijat != nullptr) Aseta_Bitti(muutetut_kilpailijat, i);
    ++muutoslaskuri;
    if (tietueiden_jako) {
      const std::uint16_t kentat[] = {KENTTA_EXTRACLASSES, KENTAT_LOPPU};
      Laheta_Kilpailija_Muutos(i, kentat, k->Bib, sarja);
    }
    ++lisatty;
  }
  muutoslaskuri += static_cast<std::uint32_t>(lisatty);
  v.Athletes = static_cast<std::uint16_t>(v.Athletes + lisatty);
  return lisatty;
}
