#include "results/tulossarakkeet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "splits/aikapisteet.h"
#include "splits/valiaikahaut.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "results/listatekstit.h"
#include "results/sarjan_parhaat.h"
#include "splits/sakot.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

// The caller's buffer holds at least this much.
constexpr std::size_t KOKO = 128;
constexpr std::int32_t EI_PARASTA = 0x7FFFFFFF;
constexpr std::int32_t EI_MATKAA = 999999;

// The competitor ranked first whose values Leader and johtajan_pisteet hold,
// and its class; -1 when they came from elsewhere.
int johtajan_karsina = -1;
int johtajan_sarja = -1;

bool Pisteilla_Sijoitettu(const Sarja& s) { return s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET; }
bool Kokonaisluvut(const Sarja& s) { return (s.LiputA & SARJA_A_KOKONAISLUVUT) != 0; }
bool Ei_Aikaa(const Sarja& s) { return (s.LiputA & SARJA_A_EI_AIKAA) != 0; }
bool Ei_Lopputulosta(const Kilpailija& k) { return (k.Flags & TILA_EI_LOPPUTULOSTA) != 0; }
bool Backyard_Ultra(const Sarja& s) { return s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA; }
bool Sakkoluokka(const Sarja& s) { return s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT; }

int Kirjoita(char* teksti, const char* arvo) { return std::snprintf(teksti, KOKO, "%s", arvo); }

// A time at the precision as the compact result-time text; nothing unless above 0.
int Aika_Jos_Positiivinen(char* teksti, long long aika, char tarkkuus) {
  const std::int32_t katkaistu = Katkaise_Tarkkuuteen(Rajaa_Aikaan(aika), tarkkuus);
  if (katkaistu <= 0) return 0;
  return Aika_Tekstiksi_Tiivis(katkaistu, teksti, tarkkuus);
}

// Whole points cut toward zero. Kept a real number: points of a damaged file
// beyond the int range have no int value. (+ 0.0 makes -0 a plain 0.)
int Kokonaiset_Tekstiksi(char* teksti, double arvo) {
  return std::snprintf(teksti, KOKO, "%2.0f", std::trunc(arvo) + 0.0);
}

int Pisteet_Tekstiksi(char* teksti, const Sarja& s, float pisteet) {
  if (Kokonaisluvut(s)) return Kokonaiset_Tekstiksi(teksti, pisteet);
  return std::snprintf(teksti, KOKO, "%.3f", pisteet);
}

// The result as a time cut to the precision (classes ranked by time), else
// as points x 100.
int Tulosaika_Tekstiksi(char* teksti, const Sarja& s, const Kilpailija& k, char tarkkuus) {
  if (Sarja_Ajan_Mukaan(s)) return Aika_Tekstiksi_Tiivis(Katkaise_Tarkkuuteen(k.Totaltime, tarkkuus), teksti, tarkkuus);
  return std::snprintf(teksti, KOKO, "%.2f", k.Totaltime / 100.0);
}

// Columns 47 and 49: the status, the no-time forms or the result.
int Tulos_Tekstiksi(char* teksti, int karsina, const Sarja& s, const Kilpailija& k, char tarkkuus, bool pisteina) {
  if (Ei_Lopputulosta(k)) return Tila_Tekstiksi(karsina, teksti);
  if (Ei_Aikaa(s)) return Kirjoita(teksti, "  ");
  if (s.Sporttype_Family == LAJI_KUNTOILU) return Kirjoita(teksti, "Ei aikaa");
  if (pisteina && Pisteilla_Sijoitettu(s)) return Pisteet_Tekstiksi(teksti, s, k.Points);
  return Tulosaika_Tekstiksi(teksti, s, k, tarkkuus);
}

void Muista_Johtaja(int karsina, const Kilpailija& k, Sarja& s, bool aika, bool pisteet) {
  if (aika) s.Leader = static_cast<std::uint32_t>(k.Totaltime);
  if (pisteet) johtajan_pisteet = k.Points;
  johtajan_karsina = karsina;
  johtajan_sarja = k.ClassID;
}

// The best points, or the best result where the higher is better, among
// the class's members with a final result in the competition; 0 when none.
double Paras_Arvo(int sarja, bool pisteina) {
  const bool suurempi = (sarjat[sarja].LiputA & SARJA_A_SUUREMPI_PAREMPI) != 0;
  bool loytyi = false;
  double paras = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kilpailija_Paikassa(i);
    if (j == nullptr || j->ClassID != sarja || (j->Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN))) continue;
    if (!On_Lopputulos(i)) continue;
    const double arvo = pisteina ? j->Points : j->Totaltime;
    if (!loytyi || (suurempi ? arvo > paras : arvo < paras)) paras = arvo;
    loytyi = true;
  }
  return paras;
}

// The class's member ranked first (with a final result, in the competition);
// -1 when the class is not ranked.
int Sarjan_Ykkonen(int sarja) {
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    const Kilpailija* j = Kilpailija_Paikassa(i);
    if (j == nullptr || j->ClassID != sarja || j->Rank != 1) continue;
    if (!(j->Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) && On_Lopputulos(i)) return i;
  }
  return -1;
}

// The leader values for a competitor below rank 1. They are trusted only
// when the competitor ranked first of this class set them and still stands
// there with the same result; otherwise (a list begun below rank 1, an
// earlier list of another class or of older results) they are taken anew
// from the member ranked first, or from the class's best result.
void Varmista_Johtaja(Sarja& s, int sarja, bool pisteina) {
  const Kilpailija* j = Kilpailija_Paikassa(johtajan_karsina);
  if (johtajan_sarja == sarja && j != nullptr && j->ClassID == sarja && j->Rank == 1 &&
      (pisteina ? johtajan_pisteet == j->Points : s.Leader == static_cast<std::uint32_t>(j->Totaltime)))
    return;
  johtajan_karsina = -1;
  const int ykkonen = Sarjan_Ykkonen(sarja);
  if (ykkonen >= 0) {
    Muista_Johtaja(ykkonen, *Kilpailija_Paikassa(ykkonen), s, !pisteina, pisteina);
  } else if (pisteina) {
    johtajan_pisteet = Paras_Arvo(sarja, true);
  } else if (s.LiputA & SARJA_A_SUUREMPI_PAREMPI) {
    s.Leader = static_cast<std::uint32_t>(Paras_Arvo(sarja, false));
  } else {
    const std::int32_t paras = Sarjan_Paras_Aika(static_cast<std::int16_t>(sarja), nullptr);
    s.Leader = paras == EI_PARASTA ? 0u : static_cast<std::uint32_t>(paras);
  }
}

// Column 51.
int Ero_Tekstiksi(char* teksti, int karsina, Sarja& s, const Kilpailija& k, char tarkkuus) {
  if (s.Sporttype_Family == LAJI_KUNTOILU || Ei_Lopputulosta(k)) return Kirjoita(teksti, " -- ");
  if (Ei_Aikaa(s)) return Kirjoita(teksti, "  ");
  const int sarja = k.ClassID;
  if (Pisteilla_Sijoitettu(s)) {
    if (k.Rank == 1) Muista_Johtaja(karsina, k, s, false, true);
    else Varmista_Johtaja(s, sarja, true);
    const double ero = std::fabs(static_cast<double>(k.Points) - johtajan_pisteet);
    if (ero == 0) return 0;
    if (Kokonaisluvut(s)) return Kokonaiset_Tekstiksi(teksti, ero);
    return std::snprintf(teksti, KOKO, "%.3f", ero);
  }
  if (k.Rank == 1) Muista_Johtaja(karsina, k, s, true, false);
  else Varmista_Johtaja(s, sarja, false);
  if (s.Leader == 0 || s.Leader > static_cast<std::uint32_t>(EI_PARASTA)) return 0;
  const auto johtaja = static_cast<std::int32_t>(s.Leader);
  if (Sarja_Ajan_Mukaan(s)) {
    const std::int32_t oma = Katkaise_Tarkkuuteen(k.Totaltime, tarkkuus);
    const std::int32_t paras = Katkaise_Tarkkuuteen(johtaja, tarkkuus);
    if (oma == paras || k.Totaltime <= 0) return 0;
    teksti[0] = Plussaero;
    return 1 + Aika_Tekstiksi_Tiivis(Rajaa_Aikaan(static_cast<long long>(oma) - paras), teksti + 1, tarkkuus);
  }
  if (johtaja == k.Totaltime) return 0;
  return std::snprintf(teksti, KOKO, "%c%.2f", Plussaero, (static_cast<double>(johtaja) - k.Totaltime) / 100.0);
}

// Column 48: the winner's own result, the others' gap.
int Tulos_Tai_Ero_Tekstiksi(char* teksti, int karsina, Sarja& s, const Kilpailija& k, char tarkkuus) {
  if (k.Rank != 1) return Ero_Tekstiksi(teksti, karsina, s, k, tarkkuus);
  Muista_Johtaja(karsina, k, s, true, true);
  if (s.Sporttype_Family == LAJI_KUNTOILU) return Kirjoita(teksti, "Ei aikaa");
  if (Ei_Aikaa(s)) return Kirjoita(teksti, "  ");
  if (Pisteilla_Sijoitettu(s)) return Pisteet_Tekstiksi(teksti, s, k.Points);
  teksti[0] = Plussaero;
  return 1 + Tulosaika_Tekstiksi(teksti + 1, s, k, tarkkuus);
}

// Distance and time of the average speed (columns 53 and 67).
void Keskinopeuden_Matka_Ja_Aika(int karsina, const Sarja& s, const Kilpailija& k, std::int32_t* matka,
                                 std::int32_t* aika) {
  if (Backyard_Ultra(s)) {
    *matka = Rajaa_Aikaan(static_cast<long long>(k.Parts) * s.Distance);
    *aika = Sektoriaikojen_Summa(karsina);
    return;
  }
  const std::uint32_t maaliin = Aikapisteen_Matka(k.ClassID, MAALIPISTE);
  // "No distance" must not read as a distance of 999 km.
  *matka = maaliin >= static_cast<std::uint32_t>(EI_MATKAA) ? 0 : static_cast<std::int32_t>(maaliin);
  *aika = k.Totaltime;
}

int Nopeusmuoto(const Sarja& s) {
  return static_cast<int>((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
}
int Yksikko(const Sarja& s) { return (s.LiputD & SARJA_D_NOPEUDEN_YKSIKKO) != 0 ? 1 : 0; }

// Column 70: the speed over the stretch from the last split point to the finish.
int Loppunopeus_Tekstiksi(char* teksti, int karsina, const Sarja& s, const Kilpailija& k) {
  std::int32_t matka = 0;
  std::int32_t aika = 0;
  const int pisteita = s.Intermedpoints;
  if (pisteita > 0 && pisteita <= VALIAIKAPISTEITA_ENINTAAN && s.IntermedTable != nullptr) {
    const std::int32_t viimeinen = s.IntermedTable[pisteita - 1].Matka;
    matka = static_cast<std::int32_t>(s.Distance) - viimeinen;
    std::int32_t kellonaika = 0;
    Anna_Valiaika(karsina, k.ClassID, viimeinen, &kellonaika, nullptr);
    // Without a time at the point there is no stretch to measure.
    if (kellonaika > 0 && k.Finishtime > 0)
      aika = Rajaa_Aikaan(static_cast<long long>(k.Finishtime) - kellonaika);
  }
  return Nopeus_Tekstiksi(Nopeusmuoto(s), teksti, matka, aika, 0);
}

}  // namespace

int Tulossarakkeen_Teksti(std::int16_t kilpailija, char* teksti, int koodi, char tarkkuus) {
  if (teksti == nullptr) return 0;
  std::memset(teksti, 0, 12);
  if (kilpailija < 0 || koodi < SARAKE_TULOS || koodi > SARAKE_FIS_KOODI) return 0;
  Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID) || k->ClassID < 1) return 0;
  Sarja& s = sarjat[k->ClassID];
  const int karsina = kilpailija;

  switch (koodi) {
    case SARAKE_TULOS:
      Tulos_Tekstiksi(teksti, karsina, s, *k, tarkkuus, true);
      break;
    case SARAKE_TULOS_TAI_ERO:
      Tulos_Tai_Ero_Tekstiksi(teksti, karsina, s, *k, tarkkuus);
      break;
    case SARAKE_LOPPUAIKA:
      Tulos_Tekstiksi(teksti, karsina, s, *k, tarkkuus, false);
      break;
    case SARAKE_LISENSSI:
      if (!(k->Flags & TILA_EI_SPORTTIID)) Pura_Pakattu_Tunnus(teksti, k->Lisence, sizeof k->Lisence);
      break;
    case SARAKE_ERO:
      Ero_Tekstiksi(teksti, karsina, s, *k, tarkkuus);
      break;
    case SARAKE_NUMERO:
      std::snprintf(teksti, KOKO, "  %d", k->Bib);
      break;
    case SARAKE_KESKINOPEUS:
    case SARAKE_KILOMETRIAIKA: {
      std::int32_t matka = 0;
      std::int32_t aika = 0;
      Keskinopeuden_Matka_Ja_Aika(karsina, s, *k, &matka, &aika);
      const int tapa = koodi == SARAKE_KILOMETRIAIKA ? NOPEUS_VAUHTI : Nopeusmuoto(s);
      Nopeus_Tekstiksi(tapa, teksti, matka, aika, Yksikko(s));
      break;
    }
    case SARAKE_AIKAHYVITYS:
    case SARAKE_EDELLINEN_KISA:
      Aika_Jos_Positiivinen(teksti, k->Penalty, tarkkuus);
      break;
    case SARAKE_NETTOAIKA:
      Aika_Jos_Positiivinen(teksti, static_cast<long long>(k->Finishtime) - k->Starttime, tarkkuus);
      break;
    case SARAKE_FIS_PISTEET:
      if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_HIIHTO)
        std::snprintf(teksti, KOKO, "%6.2f", k->Fispoints > 0 ? k->Fispoints : k->Racepoints);
      break;
    case SARAKE_PISTEET:
      std::snprintf(teksti, KOKO, Kokonaisluvut(s) ? "%6.0f" : "%.3f", k->Points);
      break;
    case SARAKE_RANKINGPISTEET:
      std::snprintf(teksti, KOKO, "%6.3f", k->Points);
      break;
    case SARAKE_MAA: {
      const int n = Kentta_Tekstiksi(teksti, k->Nation, sizeof k->Nation);
      teksti[n] = '\0';
      break;
    }
    case SARAKE_SAKKOERITTELY:
      if (!Sakkoluokka(s)) break;
      if (Sarja_On_Viestin_Sarja(s)) Joukkueen_Sakkoerittely(k, teksti, MAALIMATKA);
      else Sakkoerittely(k, teksti, MAALIMATKA, 1);
      break;
    case SARAKE_LAHTOAIKA:
      Aika_Jos_Positiivinen(teksti, k->Starttime, tarkkuus);
      break;
    case SARAKE_MAALIAIKA:
      Aika_Jos_Positiivinen(teksti, k->Finishtime, tarkkuus);
      break;
    case SARAKE_MARATON_BRUTTO:
      Aika_Jos_Positiivinen(teksti, static_cast<long long>(k->Finishtime) - s.Firststart, tarkkuus);
      break;
    case SARAKE_MARATON_NETTO:
      if (Backyard_Ultra(s)) Aika_Jos_Positiivinen(teksti, Sektoriaikojen_Summa(karsina), tarkkuus);
      else Aika_Jos_Positiivinen(teksti, static_cast<long long>(k->Finishtime) - k->Starttime, tarkkuus);
      break;
    case SARAKE_SAKOT_AIKANA:
      if (Sakkoluokka(s)) {
        const long long sakot = static_cast<long long>(s.PenaltyBaseValue) * 1000 * k->Penalties_got;
        if (sakot > 0) Aika_Tekstiksi_Tiivis(Rajaa_Aikaan(sakot), teksti, tarkkuus);
      }
      break;
    case SARAKE_LOPPUNOPEUS:
      Loppunopeus_Tekstiksi(teksti, karsina, s, *k);
      break;
    case SARAKE_FIS_KOODI:
      std::snprintf(teksti, KOKO, "%u", Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode));
      break;
    default:  // 60 and 69 are empty
      break;
  }
  return static_cast<int>(std::strlen(teksti));
}
