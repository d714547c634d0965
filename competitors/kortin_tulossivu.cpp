#include "competitors/kortin_tulossivu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <span>

#include "classes/kommentit.h"
#include "competitors/kortin_lajisivut.h"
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
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "results/tulokset.h"
#include "results/viestitulokset.h"
#include "splits/aikatietueet.h"
#include "splits/korkeushypyt.h"
#include "splits/sakot.h"
#include "splits/valiaikasanomat.h"
#include "sports/yritykset.h"
#include "timing/historia.h"

bool tulossivu_laske_tuloksesta = false;

namespace {

constexpr int SIVU = KORTTI_TULOS;
constexpr int TEKSTI = 64;
constexpr std::uint16_t SUURIN_KILPAILUPAIVA = 16;

// The control edited last gets the focus when the page is shown.
int kohdistettava = TULOS_MAALIAIKA;
// A start or finish time given up with its button: it goes back to the time
// list only when Apply takes it out of the record (0 = none pending).
std::int32_t peruttu_lahtoaika = 0;
std::int32_t peruttu_maaliaika = 0;

// Box and status bit of every box shown from the status word. The first five
// end the result: a checked one also sets bit 0. The next seven are stored
// after them; the last four where Apply reaches them.
struct Tilaruutu {
  int id;
  std::uint32_t bitti;
};
constexpr Tilaruutu kaikki_tilat[] = {
    {TULOS_DSQ, TILA_DSQ},
    {TULOS_DNS, TILA_DNS},
    {TULOS_NPS, TILA_NPS},
    {TULOS_DNF, TILA_DNF},
    {TULOS_CSP, TILA_CSP},
    {TULOS_LAP, TILA_LAP},
    {TULOS_RAL, TILA_RAL},
    {TULOS_PUUTTUU_OSUUSAIKOJA, TILA_ALUSTAVA_VIESTITULOS},
    {TULOS_ULKOPUOLELLA, TILA_ULKOPUOLINEN},
    {TULOS_TODELLINEN_LAHTO, TILA_TODELLINEN_LAHTOAIKA},
    {TULOS_YHTEISLAHTO, TILA_YHTEISLAHTO},
    {TULOS_ERILLINEN_OSUUSAIKA, TILA_ERILLINEN_OSUUSAIKA},
    {TULOS_SIJOITUS_ANNETTU, TILA_SIJOITUS_PAKOTETTU},
    {TULOS_FIS_LASKETTU, TILA_FIS_PISTEET},
    {TULOS_ON_FF, TILA_ODOTTAA_MAALIKAMERAA},
    {TULOS_ON_KOMMENTTI, TILA_KOMMENTTI},
};
constexpr std::span<const Tilaruutu> lopettavat(kaikki_tilat, 5);
constexpr std::span<const Tilaruutu> muut_tilat(kaikki_tilat + 5, 7);
constexpr std::uint32_t LOPETTAVAT_TILAT = [] {
  std::uint32_t bitit = 0;
  for (const Tilaruutu& r : lopettavat) bitit |= r.bitti;
  return bitit;
}();

// The edit fields whose text Apply reads.
constexpr int luettavat[] = {
    TULOS_LAHTOAIKA,   TULOS_AIKAHYVITYS,      TULOS_MAALIAIKA,          TULOS_TULOS,
    TULOS_KILPAILUPAIVAT, TULOS_SIJOITUS,      TULOS_SIJAPISTEET,        TULOS_PISTEET,
    TULOS_AIKAPISTEET, TULOS_SB,               TULOS_PB,                 TULOS_FIS_LAHTOPISTEET,
    TULOS_FIS_KILPAILUPISTEET,
};
// What each field showed and the value it showed, as the page filled or as
// Apply last read it: a field left as it was gives that value back, so that a
// value shown cut to the class precision or to whole points is not cut in the
// record by Apply, and a value that the recomputation changed meanwhile is not
// taken for an edit.
struct Naytetty {
  char teksti[TEKSTI];
  double arvo;
};
Naytetty naytetyt[std::size(luettavat)];
// While "Nollaa aika- ja tilatiedot" applies, the finish comes from its emptied field.
bool nollataan = false;

int Luettavan_Indeksi(int id) {
  for (std::size_t i = 0; i < std::size(luettavat); ++i)
    if (luettavat[i] == id) return static_cast<int>(i);
  return -1;
}

void Nayta(HWND sivu, int id, const char* teksti, double arvo) {
  SetDlgItemText(sivu, id, teksti);
  const int i = Luettavan_Indeksi(id);
  if (i < 0) return;
  std::snprintf(naytetyt[i].teksti, TEKSTI, "%s", teksti);
  naytetyt[i].arvo = arvo;
}

// Reads the field: the value shown when its text is as shown, else the
// text through the reader (and that becomes what the field shows).
template <typename Lukija>
double Lue(HWND sivu, int id, Lukija lukija) {
  char teksti[TEKSTI];
  GetDlgItemText(sivu, id, teksti, TEKSTI);
  const int i = Luettavan_Indeksi(id);
  if (std::strcmp(teksti, naytetyt[i].teksti) == 0) return naytetyt[i].arvo;
  std::snprintf(naytetyt[i].teksti, TEKSTI, "%s", teksti);
  naytetyt[i].arvo = lukija(teksti);
  return naytetyt[i].arvo;
}

// True when the field's text is no longer what the page showed or Apply last read.
bool Muokattu(HWND sivu, int id) {
  char teksti[TEKSTI];
  GetDlgItemText(sivu, id, teksti, TEKSTI);
  return std::strcmp(teksti, naytetyt[Luettavan_Indeksi(id)].teksti) != 0;
}

bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }
void Valitse(HWND sivu, int id, bool paalla) { CheckDlgButton(sivu, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

bool On_Aika(std::uint32_t aika) { return aika != 0 && aika != static_cast<std::uint32_t>(EI_AIKAA); }

// Typed points: one group is the number itself, two give first x 100 + second.
std::int32_t Pistemuoto(char* teksti) {
  char* kentat[4];
  const int n = Jaa_Numerokenttiin(teksti, kentat, TEKSTI, 4);
  if (n < 1) return 0;
  // Each group held in range first: a long run of digits must not overflow the product.
  long long arvo = Rajaa_Aikaan(std::strtoll(kentat[0], nullptr, 10));
  if (n >= 2) {
    // The sign of the whole part holds for the decimals too: "-0,50" is -50.
    const long long desimaalit = Rajaa_Aikaan(std::strtoll(kentat[1], nullptr, 10));
    arvo = arvo * 100 + (kentat[0][0] == '-' ? -desimaalit : desimaalit);
  }
  return Rajaa_Aikaan(arvo);
}

std::int32_t Lue_Tulos(HWND sivu, int id, bool aikana) {
  return static_cast<std::int32_t>(
      Lue(sivu, id, [aikana](char* teksti) -> double { return aikana ? Lue_Aikaryhmat(teksti) : Pistemuoto(teksti); }));
}

double Lue_Luku(HWND sivu, int id) {
  return Lue(sivu, id, [](char* teksti) { return Lue_Desimaaliluku(teksti); });
}

long Lue_Kokonaisluku(HWND sivu, int id) {
  return static_cast<long>(Lue(sivu, id, [](char* teksti) -> double { return std::strtol(teksti, nullptr, 10); }));
}

struct Sarjan_Tapa {
  const Sarja* sarja;
  bool ajan_mukaan;  // ranked by time: results are times, else points x 100
  char tarkkuus;
  int tyyppi;        // record type
};

Sarjan_Tapa Tapa(const Kilpailija& k) {
  const Sarja* s = Kilpailijan_Sarja(k);
  return {s, s != nullptr && Sarja_Ajan_Mukaan(*s), Sarjan_Tarkkuus(s), s != nullptr ? s->Lajin_Tietuetyyppi : 0};
}

void Nayta_Aika(HWND sivu, int id, std::uint32_t aika) {
  char teksti[TEKSTI] = "";
  if (aika != 0) Aika_Tekstiksi(teksti, static_cast<std::int32_t>(aika), '@');
  Nayta(sivu, id, teksti, aika);
}

// The result, the statistics result and the personal best.
void Nayta_Tulos(HWND sivu, int id, std::int32_t tulos, const Sarjan_Tapa& tapa) {
  char teksti[TEKSTI] = "";
  if (!tapa.ajan_mukaan)
    std::snprintf(teksti, sizeof teksti, "%.2f", tulos / 100.0);
  else if (tulos > 0)
    Aika_Tekstiksi(teksti, tulos, tapa.tarkkuus);
  Nayta(sivu, id, teksti, tulos);
}

void Nayta_Luku(HWND sivu, int id, const char* muoto, double arvo) {
  char teksti[TEKSTI];
  std::snprintf(teksti, sizeof teksti, muoto, arvo);
  Nayta(sivu, id, teksti, arvo);
}

void Nayta_Kokonaisluku(HWND sivu, int id, long arvo) {
  char teksti[TEKSTI];
  std::snprintf(teksti, sizeof teksti, "%ld", arvo);
  Nayta(sivu, id, teksti, arvo);
}

void Kohdista(HWND sivu, int id) {
  HWND ruutu = GetDlgItem(sivu, id);
  if (ruutu == nullptr || !IsWindowEnabled(ruutu)) return;
  SetFocus(ruutu);
  SendMessage(ruutu, EM_SETSEL, 0, -1);
}

void Tayta(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  const Sarjan_Tapa tapa = Tapa(k);
  peruttu_lahtoaika = 0;
  peruttu_maaliaika = 0;
  if (k.RaceDays > SUURIN_KILPAILUPAIVA) k.RaceDays = 0;

  Nayta_Aika(sivu, TULOS_LAHTOAIKA, k.Starttime);
  char teksti[TEKSTI] = "";
  if (k.Penalty != 0) Aika_Tekstiksi(teksti, k.Penalty, '@');
  Nayta(sivu, TULOS_AIKAHYVITYS, teksti, k.Penalty);
  Nayta_Aika(sivu, TULOS_MAALIAIKA, k.Finishtime);
  const long long netto = static_cast<long long>(k.Finishtime) - k.Starttime;
  Aika_Tekstiksi(teksti, Rajaa_Aikaan(netto > 0 ? netto : 0), tapa.tarkkuus);
  SetDlgItemText(sivu, TULOS_NETTO, teksti);
  Nayta_Tulos(sivu, TULOS_TULOS, k.Totaltime, tapa);
  Nayta_Kokonaisluku(sivu, TULOS_KILPAILUPAIVAT, k.RaceDays);

  const bool sijoitettu = (k.Finishtime > k.Starttime && (k.Flags & TILA_EI_LOPPUTULOSTA) == 0) ||
                          (k.Flags & TILA_SIJOITUS_PAKOTETTU) != 0;
  if (sijoitettu)
    Nayta_Kokonaisluku(sivu, TULOS_SIJOITUS, k.Rank);
  else
    Nayta(sivu, TULOS_SIJOITUS, "", k.Rank);
  Nayta_Luku(sivu, TULOS_SIJAPISTEET, "%.2f", k.Rankpoints);
  if (tapa.sarja != nullptr && (tapa.sarja->LiputA & SARJA_A_KOKONAISLUVUT))
    Nayta_Kokonaisluku(sivu, TULOS_PISTEET, static_cast<long>(k.Points));
  else
    Nayta_Luku(sivu, TULOS_PISTEET, "%.3f", k.Points);
  Nayta_Luku(sivu, TULOS_AIKAPISTEET, "%.3f", k.Timepoints);
  SetDlgItemInt(sivu, TULOS_KIERROKSIA, k.Rounds, FALSE);
  SetDlgItemInt(sivu, TULOS_OSATULOKSIA, k.Parts, FALSE);
  Nayta_Tulos(sivu, TULOS_SB, k.Statresult, tapa);

  const bool yleisurheilu = tapa.tyyppi == TIETUETYYPPI_YLEISURHEILU;
  if (yleisurheilu)
    Nayta_Tulos(sivu, TULOS_PB, k.PersonBest, tapa);
  else
    Nayta(sivu, TULOS_PB, "", 0);
  EnableWindow(GetDlgItem(sivu, TULOS_PB), yleisurheilu);

  const bool fis = tapa.tyyppi == TIETUETYYPPI_HIIHTO;
  if (fis) {
    Nayta_Luku(sivu, TULOS_FIS_LAHTOPISTEET, "%.2f", k.Fispoints);
    Nayta_Luku(sivu, TULOS_FIS_KILPAILUPISTEET, "%.2f", k.Racepoints);
  } else {
    Nayta(sivu, TULOS_FIS_LAHTOPISTEET, "", 0);
    Nayta(sivu, TULOS_FIS_KILPAILUPISTEET, "", 0);
  }
  const char* kirjain = (k.Flags & TILA_DISTANSSIPISTEET) ? "D" : (k.Flags & TILA_SPRINTIN_PISTEET) ? "S" : "";
  SetDlgItemText(sivu, TULOS_FIS_KIRJAIN, fis ? kirjain : "");
  for (int id : {TULOS_FIS_LAHTOPISTEET, TULOS_FIS_KIRJAIN, TULOS_FIS_KILPAILUPISTEET, TULOS_FIS_LASKETTU})
    EnableWindow(GetDlgItem(sivu, id), fis);

  for (const Tilaruutu& r : kaikki_tilat) Valitse(sivu, r.id, (k.Flags & r.bitti) != 0);
  Valitse(sivu, TULOS_LASKE_TULOKSESTA, tulossivu_laske_tuloksesta);
  EnableWindow(GetDlgItem(sivu, TULOS_TULOS), tulossivu_laske_tuloksesta);
}

// The box sets or clears the bit; true when it differs from the card's opening.
bool Tilabitti(HWND sivu, int id, std::uint32_t bitti) {
  Kilpailija& k = *kortin_tietue;
  const bool paalla = Valittu(sivu, id);
  k.Flags = paalla ? (k.Flags | bitti) : (k.Flags & ~bitti);
  return paalla != ((kortin_alkutila.Flags & bitti) != 0);
}

void Tallenna(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  const Kilpailija& alku = kortin_alkutila;
  const int karsina = kortin_kilpailija;
  const Sarjan_Tapa tapa = Tapa(k);

  k.Flags &= ~TILA_EI_LOPPUTULOSTA;
  for (const Tilaruutu& r : lopettavat)
    if (Tilabitti(sivu, r.id, r.bitti)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);
  // A competitor out of the results stays without a final result, whether
  // or not its box was touched now.
  if (k.Flags & LOPETTAVAT_TILAT) k.Flags |= TILA_EI_LOPPUTULOSTA;
  for (const Tilaruutu& r : muut_tilat)
    if (Tilabitti(sivu, r.id, r.bitti)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);

  k.Penalty = Lue_Tulos(sivu, TULOS_AIKAHYVITYS, true);
  if (k.Penalty != alku.Penalty) Merkitse_Kortin_Muutos(KENTTA_PENALTY);
  k.Starttime = static_cast<std::uint32_t>(
      Lue_Tulos(sivu, TULOS_LAHTOAIKA, true));
  if (k.Starttime != alku.Starttime) Merkitse_Kortin_Muutos(KENTTA_STARTTIME);
  // The time given up goes back to the time list once it has left the record.
  if (peruttu_lahtoaika != 0 && static_cast<std::int32_t>(k.Starttime) != peruttu_lahtoaika)
    Palauta_Aika_Aikalistaan(peruttu_lahtoaika);
  peruttu_lahtoaika = 0;

  if (Tilabitti(sivu, TULOS_ON_FF, TILA_ODOTTAA_MAALIKAMERAA)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);

  long long maali = 0;
  // The result shown already holds the credit and the penalties: only a typed
  // result gives the finish, else an untouched card would move it.
  if (!tulossivu_laske_tuloksesta || nollataan || !Muokattu(sivu, TULOS_TULOS)) {
    maali = Lue_Tulos(sivu, TULOS_MAALIAIKA, tapa.ajan_mukaan);
  } else {
    maali = Lue_Tulos(sivu, TULOS_TULOS, tapa.ajan_mukaan);
    if (tapa.ajan_mukaan) {
      maali += static_cast<long long>(k.Starttime) + k.Penalty;
      if (tapa.tyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
        const int sakko = static_cast<std::int16_t>(tapa.sarja->PenaltyBaseValue);
        if (sakko > 0) maali += 1000LL * sakko * Sakkojen_Summa(karsina);
      }
    }
  }
  k.Finishtime = static_cast<std::uint32_t>(Rajaa_Aikaan(maali));
  if (k.Finishtime != alku.Finishtime) Merkitse_Kortin_Muutos(KENTTA_FINISHTIME);
  if (peruttu_maaliaika != 0 && static_cast<std::int32_t>(k.Finishtime) != peruttu_maaliaika)
    Palauta_Aika_Aikalistaan(peruttu_maaliaika);
  peruttu_maaliaika = 0;

  if (Laske_Kilpailijan_Tulos(karsina, k.ClassID) > 0) Merkitse_Kortin_Muutos(KENTTA_TOTALTIME);
  if (k.Flags & LOPETTAVAT_TILAT) k.Flags |= TILA_EI_LOPPUTULOSTA;

  const float pisteet = static_cast<float>(Lue_Luku(sivu, TULOS_PISTEET));
  if (pisteet != alku.Points) {
    k.Points = pisteet;
    Merkitse_Kortin_Muutos(KENTTA_POINTS);
  }

  if (Tilabitti(sivu, TULOS_SIJOITUS_ANNETTU, TILA_SIJOITUS_PAKOTETTU)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);
  if ((k.Flags & TILA_SIJOITUS_PAKOTETTU) == 0) {
    k.Rank = static_cast<std::int16_t>(Laske_Kilpailijan_Sija(karsina));
  } else {
    // Five digits fit the field but not the record: held at the largest rank.
    const auto sija = static_cast<std::int16_t>(std::clamp<long>(Lue_Kokonaisluku(sivu, TULOS_SIJOITUS), 0, INT16_MAX));
    if (sija != alku.Rank) {
      k.Rank = sija;
      Merkitse_Kortin_Muutos(KENTTA_RANK);
    }
  }

  if (tapa.sarja != nullptr && tapa.sarja->TotalLaps > 0)
    k.Rounds = static_cast<std::uint16_t>(Suurin_Kierrosnumero(karsina, tapa.sarja->TotalLaps));

  const std::int32_t sb = Lue_Tulos(sivu, TULOS_SB, tapa.ajan_mukaan);
  if (sb != alku.Statresult) {
    k.Statresult = sb;
    Merkitse_Kortin_Muutos(KENTTA_STATRESULT);
  }
  if (tapa.tyyppi == TIETUETYYPPI_YLEISURHEILU) {
    const std::int32_t pb = Lue_Tulos(sivu, TULOS_PB, tapa.ajan_mukaan);
    if (pb != alku.PersonBest) {
      k.PersonBest = pb;
      Merkitse_Kortin_Muutos(KENTTA_PERSONBEST);
    }
  }

  const double sijapisteet = Lue_Luku(sivu, TULOS_SIJAPISTEET);
  if (std::fabs(sijapisteet - alku.Rankpoints) > 0.09) {
    k.Rankpoints = static_cast<float>(sijapisteet);
    Merkitse_Kortin_Muutos(KENTTA_RANKPOINTS);
  }
  const double aikapisteet = Lue_Luku(sivu, TULOS_AIKAPISTEET);
  if (std::fabs(aikapisteet - alku.Timepoints) > 0.09) {
    k.Timepoints = static_cast<float>(aikapisteet);
    Merkitse_Kortin_Muutos(KENTTA_TIMEPOINTS);
  }

  const long paivat = Lue_Kokonaisluku(sivu, TULOS_KILPAILUPAIVAT);
  if (paivat != alku.RaceDays) {
    k.RaceDays = static_cast<std::uint16_t>(paivat);
    Merkitse_Kortin_Muutos(KENTTA_RACEDAYS);
  }

  if (tapa.tyyppi == TIETUETYYPPI_HIIHTO) {
    const double fis = Lue_Luku(sivu, TULOS_FIS_LAHTOPISTEET);
    if (std::fabs(fis - alku.Fispoints) > 0.009) {
      k.Fispoints = static_cast<float>(fis);
      Merkitse_Kortin_Muutos(KENTTA_FISPOINTS);
    }
    char kirjain[TEKSTI];
    GetDlgItemText(sivu, TULOS_FIS_KIRJAIN, kirjain, sizeof kirjain);
    k.Flags &= ~(TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET);
    if (kirjain[0] == 'D' || kirjain[0] == 'd') k.Flags |= TILA_DISTANSSIPISTEET;
    if (kirjain[0] == 'S' || kirjain[0] == 's') k.Flags |= TILA_SPRINTIN_PISTEET;
    const double kisapisteet = Lue_Luku(sivu, TULOS_FIS_KILPAILUPISTEET);
    if (std::fabs(kisapisteet - alku.Racepoints) > 0.009) {
      k.Racepoints = static_cast<float>(kisapisteet);
      Merkitse_Kortin_Muutos(KENTTA_RACEPOINTS);
    }
    if (Tilabitti(sivu, TULOS_FIS_LASKETTU, TILA_FIS_PISTEET)) Merkitse_Kortin_Muutos(KENTTA_FLAGS);
  }

  if (k.Legno != 0) Laske_Viestin_Tulos(static_cast<std::uint16_t>(karsina));

  Aseta_Bitti(muutetut_kilpailijat, karsina);
  ++muutoslaskuri;
  Nayta_Tulos(sivu, TULOS_TULOS, k.Totaltime, tapa);
}

void Peruuta_Lahtoaika(HWND sivu) {
  if (On_Aika(kortin_tietue->Starttime)) peruttu_lahtoaika = static_cast<std::int32_t>(kortin_tietue->Starttime);
  SetDlgItemText(sivu, TULOS_LAHTOAIKA, "");
  Valitse(sivu, TULOS_TODELLINEN_LAHTO, false);
}

void Peruuta_Maaliaika(HWND sivu) {
  if (On_Aika(kortin_tietue->Finishtime)) peruttu_maaliaika = static_cast<std::int32_t>(kortin_tietue->Finishtime);
  Valitse(sivu, TULOS_ON_FF, false);
  SetDlgItemText(sivu, TULOS_MAALIAIKA, "");
}

void Tallenna_Heti(HWND sivu) {
  HWND arkki = GetParent(sivu);
  PropSheet_Changed(arkki, sivu);
  PropSheet_Apply(arkki);
}

void Kommentin_Teko(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  DialogBoxParam(nullptr, "OUNASVAARA", sivu, DlgOunasvaara,
                 MAKELPARAM(static_cast<WORD>(k.ClassID), static_cast<WORD>(kortin_kilpailija)));
  if ((k.Flags ^ kortin_alkutila.Flags) & TILA_KOMMENTTI) Merkitse_Kortin_Muutos(KENTTA_FLAGS);
  Valitse(sivu, TULOS_ON_KOMMENTTI, (k.Flags & TILA_KOMMENTTI) != 0);
}

void Laske_Tuloksesta(HWND sivu) {
  tulossivu_laske_tuloksesta = Valittu(sivu, TULOS_LASKE_TULOKSESTA);
  EnableWindow(GetDlgItem(sivu, TULOS_TULOS), tulossivu_laske_tuloksesta);
  if (tulossivu_laske_tuloksesta) {
    kohdistettava = TULOS_TULOS;
    Kohdista(sivu, TULOS_TULOS);
  }
}

// Empties a list of another page of the card once that page has been shown.
void Tyhjenna_Sivun_Lista(HWND sivu, int indeksi, int lista) {
  if (HWND toinen = Kortin_Avattu_Sivu(sivu, indeksi); toinen != nullptr)
    SendDlgItemMessage(toinen, lista, LB_RESETCONTENT, 0, 0);
}

// The attempts are cleared on the other PCs too: kept there, they would give
// the result back at their next count.
void Tyhjenna_Yritykset_Kaikilta(int karsina) {
  const Kilpailija& k = *kilpailijat[karsina];
  const Sarja* s = Kilpailijan_Sarja(k);
  std::uint16_t sanat[YRITYSSANOJA];
  for (int i = 0; i < YRITYSSANOJA; ++i) sanat[i] = Yrityssana(k, i);
  int korkeudet[YRITYSSANOJA];
  int maarat[YRITYSSANOJA];
  const std::int16_t vain_tama[] = {static_cast<std::int16_t>(karsina), -1};
  const int korkeuksia = Keraa_Sarjan_Korkeudet(k.ClassID, korkeudet, maarat, YRITYSSANOJA, vain_tama);
  Tyhjenna_Yritykset(karsina);
  if (s == nullptr) return;
  const int alalaji = s->Sporttype_Discipline;
  if (Rimalaji(alalaji)) {
    for (int i = 0; i < korkeuksia; ++i) Ilmoita_Korkeuden_Yritykset(karsina, korkeudet[i]);
  } else if (Tuloslaji(alalaji)) {
    const bool heitto = alalaji >= ALALAJI_KEIHAS && alalaji <= ALALAJI_MOUKARI;
    for (int n = 1; n <= TULOSYRITYKSIA_ENINTAAN; ++n)
      if (sanat[2 * n - 2] != 0 || sanat[2 * n - 1] != 0)
        Yritys_Muuttui(karsina, heitto ? 'H' : 'P', 0, MERKKI_EI_YRITYSTA, 0, 1, n);
  }
}

void Nollaa(HWND sivu) {
  Kilpailija& k = *kortin_tietue;
  const int karsina = kortin_kilpailija;
  // A competitor on the course has times to lose too, not only one with a result.
  const bool ajat = kortin_alkutila.Totaltime > 0 || k.Totaltime > 0 || On_Aika(k.Starttime) ||
                    On_Aika(k.Finishtime) || k.Aikatietueet != nullptr;
  if (ajat && MessageBox(sivu, "Ajat, ml. väliajat/sakot poistetaan", "Varmistus", MB_YESNO) != IDYES) return;

  for (int id : {TULOS_MAALIAIKA, TULOS_LAHTOAIKA, TULOS_FIS_KILPAILUPISTEET, TULOS_SIJAPISTEET,
                 TULOS_KILPAILUPAIVAT, TULOS_AIKAPISTEET})
    SetDlgItemText(sivu, id, "");
  for (const Tilaruutu& r : kaikki_tilat)
    if (r.id != TULOS_ERILLINEN_OSUUSAIKA && r.id != TULOS_ON_KOMMENTTI) Valitse(sivu, r.id, false);

  Poista_Aikatietueet(karsina, 0, 0);
  if (tietueiden_jako) Laheta_Ajan_Poisto(karsina, 0, 0);
  k.Rounds = 0;
  Merkitse_Kortin_Muutos(KENTTA_ROUNDS);
  k.Flags &= ~TILA_YRITYKSET_TAYNNA;
  Tyhjenna_Sivun_Lista(sivu, KORTTI_VALIAJAT, KORTTI_VALIAIKALISTA);
  Tyhjenna_Sivun_Lista(sivu, KORTTI_KIERROKSET, KORTTI_KIERROSLISTA);

  const int tyyppi = Tapa(k).tyyppi;
  if (tyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
    k.Penalties_done = 0;
    k.Penalties_got = 0;
    Merkitse_Kortin_Muutos(KENTTA_PENALTIES_DONE);
    Merkitse_Kortin_Muutos(KENTTA_PENALTIES_GOT);
  } else if (tyyppi == TIETUETYYPPI_YLEISURHEILU) {
    Tyhjenna_Yritykset_Kaikilta(karsina);
    if (HWND lajisivu = Kortin_Avattu_Sivu(sivu, KORTTI_LAJISIVU); lajisivu != nullptr) {
      CheckDlgButton(lajisivu, KORTTI_YRITYKSET_TAYNNA, BST_UNCHECKED);
      SendDlgItemMessage(lajisivu, KORTTI_YRITYSLISTA, LB_RESETCONTENT, 0, 0);
    }
  }
  nollataan = true;
  Tallenna_Heti(sivu);
  nollataan = false;
}

bool On_Muokattava(int id) { return Luettavan_Indeksi(id) >= 0 || id == TULOS_FIS_KIRJAIN; }

bool On_Tilaruutu(int id) {
  for (const Tilaruutu& r : kaikki_tilat)
    if (r.id == id) return true;
  return false;
}

INT_PTR Komento(HWND sivu, WORD id, WORD koodi) {
  if (koodi == EN_CHANGE && On_Muokattava(id)) {
    if (kortin_sivu_valmis == 1) {
      Kortin_Sivu_Muuttui(sivu);
      kohdistettava = id;
    }
    return TRUE;
  }
  if (koodi != BN_CLICKED) return FALSE;
  switch (id) {
    case TULOS_PERUUTA_LAHTO: Peruuta_Lahtoaika(sivu); return TRUE;
    case TULOS_PERUUTA_MAALI: Peruuta_Maaliaika(sivu); return TRUE;
    case TULOS_TULOSLASKENTA: Tallenna_Heti(sivu); return TRUE;
    case TULOS_KOMMENTIN_TEKO: Kommentin_Teko(sivu); return TRUE;
    case TULOS_LASKE_TULOKSESTA: Laske_Tuloksesta(sivu); return TRUE;
    case TULOS_NOLLAA: Nollaa(sivu); return TRUE;
    default:
      if (On_Tilaruutu(id) && kortin_sivu_valmis == 1) Kortin_Sivu_Muuttui(sivu);
      return On_Tilaruutu(id) ? TRUE : FALSE;
  }
}

}  // namespace

INT_PTR DlgUrheilijanTulossivu(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      kohdistettava = TULOS_MAALIAIKA;
      SendDlgItemMessage(sivu, TULOS_FIS_KIRJAIN, EM_LIMITTEXT, 1, 0);
      return TRUE;
    case WM_COMMAND:
      return Komento(sivu, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: {
      if (lParam == 0 || kortin_tietue == nullptr) return FALSE;
      const INT_PTR vastattu = Kortin_Sivun_Ilmoitus(sivu, lParam, SIVU, Tayta, Tallenna);
      if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) Kohdista(sivu, kohdistettava);
      return vastattu;
    }
    default:
      return FALSE;
  }
}
