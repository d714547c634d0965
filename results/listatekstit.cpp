/*
 * Builds text lines for competition lists from the shared tables of competitors and classes, and
 * prints two kinds of them itself. The line builders fill the buffer with blanks or zeros, format
 * each column into a scratch text with a counted length, and let a small helper copy it to a fixed
 * place or append it after a TAB. The fill has to come first, because those helpers write no
 * ending zero of their own. Times to a point are worked out per competitor in 64 bits, limited and
 * cut to the class's precision, and only then sorted.
 */
#include "results/listatekstit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classes/kommentit.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"
#include "results/tulostesarakkeet.h"
#include "splits/aikatietueet.h"
#include "splits/etappilistat.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"

namespace {

constexpr int MAALIRIVIN_KOKO = 128;
constexpr int EDELLISEN_RIVIN_KOKO = 150;
// The last byte of the line is kept out of reach of the text, so the zero from the first fill
// stays there.
constexpr int VAPAAN_RIVIN_TEKSTI = VAPAAN_RIVIN_KOKO - 1;
constexpr int TYHJAN_PAIKAN_SARAKKEITA = 20;
constexpr int MALLIN_SARAKKEITA = 30;
constexpr int LISTALAJI_MAALITULOT = 32;

// A class without a precision code of its own (0) falls back to the common Tarkkuus.
char Tarkkuus_Sarjalle(const Sarja& s) { return s.Precision != 0 ? static_cast<char>(s.Precision) : Tarkkuus; }

// Copies n bytes of text to the position, cut at the end of the line.
void Sijoita(char* rivi, int koko, int kohta, const char* teksti, int n) {
  // A start outside the line drops the text whole, while one inside it may lose its tail: 10 bytes
  // placed at 145 of a 149-byte line leave 4.
  if (kohta < 0 || kohta >= koko) return;
  n = std::min(n, koko - kohta);
  if (n > 0) std::memcpy(rivi + kohta, teksti, static_cast<std::size_t>(n));
}

// Appends a column to a TAB-joined line (a TAB before all but the first),
// cut so that the ending zero still fits.
void Liita(char* rivi, int koko, bool ensimmainen, const char* teksti, int n) {
  // The end is found by searching for the first zero, so the buffer must be zero-filled before the
  // first column; in a blank-filled one nothing would be appended.
  int loppu = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(koko)));
  if (!ensimmainen && loppu < koko - 1) rivi[loppu++] = '\t';
  // The room is counted after the TAB has been added. On a full line it is 0 and the text is
  // dropped.
  n = std::min(n, koko - 1 - loppu);
  if (n > 0) std::memcpy(rivi + loppu, teksti, static_cast<std::size_t>(n));
}

// A finish-order line: the running number, class, club, name, bib and time.
int Maalitulorivi(char* rivi, int juoksu, const Kilpailija& k) {
  // Writes up to 128 bytes including the ending zero, so the caller's buffer must hold at least
  // MAALIRIVIN_KOKO.
  std::memset(rivi, ' ', MAALIRIVIN_KOKO);
  char teksti[40];
  // A running number of four digits moves the rest one place on.
  const int siirto = std::snprintf(teksti, sizeof teksti, "%3d ", juoksu) - 4;
  Sijoita(rivi, MAALIRIVIN_KOKO, 0, teksti, siirto + 4);
  // The line is blank: only the visible part of a field is copied.
  char kentta[40];
  // An unknown class leaves its column blank, and the other columns keep their places.
  const Sarja* s = Sarja_Kelpaa(k.ClassID) ? &sarjat[k.ClassID] : nullptr;
  if (s != nullptr)
    Sijoita(rivi, MAALIRIVIN_KOKO, 4 + siirto, kentta, Kentta_Tekstiksi(kentta, s->Class, sizeof s->Class));
  Sijoita(rivi, MAALIRIVIN_KOKO, 12 + siirto, kentta, Kentta_Tekstiksi(kentta, k.Clubname, 28));
  Sijoita(rivi, MAALIRIVIN_KOKO, 41 + siirto, kentta, Kentta_Tekstiksi(kentta, k.Name, 24));
  int n = std::snprintf(teksti, sizeof teksti, " %3d ", static_cast<int>(k.Bib));
  Sijoita(rivi, MAALIRIVIN_KOKO, 65 + siirto, teksti, n);
  // The time starts where the bib text really ended: a bib up to 999 takes 5 places and the time
  // begins at 70 + siirto, while bib 1234 pushes it one further.
  const int kohta = 65 + siirto + n;
  n = Aika_Tekstiksi(teksti, static_cast<std::int32_t>(k.Finishtime), '@');
  // One byte less is offered here than for the other columns, as the last one is needed for the
  // ending zero.
  Sijoita(rivi, MAALIRIVIN_KOKO - 1, kohta, teksti, n);
  const int pituus = Pituus_Ilman_Loppuvalit(rivi, MAALIRIVIN_KOKO - 1);
  rivi[pituus] = '\0';
  return pituus;
}

// The time of the competitor from the start to the point; 0 when none.
std::int64_t Aika_Pisteeseen(int karsina, const Kilpailija& k, int sarja, const Sarja& s, int piste, char tyyppi) {
  // Held in 64 bits so that the subtractions below can't overflow. The result may be zero or
  // negative, for instance with no finish; the caller drops values that aren't positive.
  const std::int64_t lahto = k.Starttime;
  if (piste == MAALIPISTE) {
    std::int64_t aika = static_cast<std::int64_t>(k.Finishtime) - lahto;
    // Penalties count only at the finish. The base value is in seconds and times are in ms, so 2
    // penalties of 30 add 60000.
    if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.ClassPenaltyPoints > 0)
      aika += static_cast<std::int64_t>(k.Penalties_got) * s.PenaltyBaseValue * 1000;
    return aika;
  }
  // The order of the cases matters: Hyrox stations are tried before laps, and laps before the
  // split table, so a class that fits several is read by the first.
  if (s.Sporttype_Family == LAJI_HYROX) {
    std::int32_t kellonaika = 0;
    std::int32_t sakko = 0;
    return Anna_Asemaan_Kulunut_Aika(karsina, sarja, piste, &kellonaika, &sakko, tyyppi);
  }
  if (On_Kierroskisa(sarja)) {
    const std::int32_t ohitus = Kierroksen_Ohitusaika(karsina, piste);
    return ohitus > 0 ? ohitus - lahto : 0;
  }
  // Points are numbered from 1 but the table from 0, so point 1 reads entry 0. The count and the
  // pointer are both checked before the table is touched.
  if (s.Intermedpoints >= 1 && s.Intermedpoints <= 47 && s.IntermedTable != nullptr && piste >= 1 &&
      piste <= s.Intermedpoints) {
    std::int32_t kellonaika = 0;
    std::int16_t ohi = 0;
    return Anna_Valiaika(karsina, sarja, s.IntermedTable[piste - 1].Matka, &kellonaika, &ohi);
  }
  return 0;
}

}  // namespace

// Sorts without a list: each round prints everyone whose finish equals t and at the same time
// finds the smallest later finish, which becomes the next t. With finishes 500, 300 and 500 from
// alku 100, the rounds are 100 (no lines), 300 and 500 (two lines). The cost is one pass over the
// slots per distinct time.
int Tulosta_Maalitulojarjestys(int tuloste, std::int32_t alku, std::int32_t loppu) {
  if (loppu < 0 || kilpailijat == nullptr) return 0;
  const int mainosrivit = Tulosta_Mainos(1);
  int juoksu = 0;
  char rivi[MAALIRIVIN_KOKO + 1];
  const int varattu = Kilpailijoita_Varattu();
  for (std::int64_t t = alku;;) {
    // Any value above loppu means that no later finish was found. It is formed in 64 bits, so a
    // large loppu can't wrap round.
    std::int64_t seuraava = static_cast<std::int64_t>(loppu) + 100;
    for (int i = 0; i < varattu; ++i) {
      const Kilpailija* k = kilpailijat[i];
      // A finish of 0 is no finish at all, also in a window from midnight.
      if (k == nullptr || k->ClassID < 1 || k->Finishtime == 0) continue;
      const std::int64_t maali = k->Finishtime;
      if (maali == t) {
        // Only the print sink has pages. The heading is repeated before the line is written,
        // leaving room for the advertisement rows at the foot.
        if (tuloste == TULOSTIN && tulostusrivi >= Sivu - mainosrivit - 1)
          Tulosta_Sivun_Otsikko(tuloste, LISTALAJI_MAALITULOT, Lue_Otsikko("MLOT", "MAALI-TULOJÄRJESTYS"));
        const int n = Maalitulorivi(rivi, ++juoksu, *k);
        Tulosta_Listarivi(tuloste, rivi, n);
      } else if (maali > t && maali < seuraava) {
        seuraava = maali;
      }
    }
    if (seuraava > loppu) break;
    t = seuraava;
  }
  return juoksu;
}

// An unusable class still gives a properly ended, empty list. The terminator is written after the
// last entry, which is why the arrays need one place more than there are slots.
int Laske_Valin_Ajat(int sarja, std::uint16_t* lista, std::int32_t* ajat, int /*alkupiste*/, int loppupiste,
                     char tyyppi) {
  int n = 0;
  if (Sarja_Kelpaa(sarja) && sarja >= 1 && kilpailijat != nullptr) {
    const Sarja& s = sarjat[sarja];
    const char tarkkuus = Tarkkuus_Sarjalle(s);
    const int varattu = Kilpailijoita_Varattu();
    for (int i = 0; i < varattu; ++i) {
      const Kilpailija* k = kilpailijat[i];
      if (k == nullptr || k->ClassID != sarja) continue;
      const std::int64_t aika = Aika_Pisteeseen(i, *k, sarja, s, loppupiste, tyyppi);
      // Cutting comes before the test and the sort, so times that look equal in print are equal as
      // keys. At tenths 61230 and 61280 both become 61200, and a time of 40 ms becomes 0 and is
      // left out.
      const std::int32_t katkaistu = Katkaise_Tarkkuuteen(Rajaa_Aikaan(aika), tarkkuus);
      if (katkaistu <= 0) continue;
      lista[n] = static_cast<std::uint16_t>(i);
      ajat[n] = katkaistu;
      ++n;
    }
  }
  lista[n] = LISTAN_LOPPU;
  // The keys are sorted together with the slots, so ajat[i] still belongs to lista[i] afterwards.
  if (n > 1) Lajittele_Avaimittain(n, lista, ajat);
  return n;
}

// The two branches share the placing and the tidying at the end. The buffer is zeroed before any
// check, so the early returns leave an empty text behind.
int Muodosta_Vapaa_Rivi(char* rivi, int kilpailija, int numero, std::int32_t lahtoaika, const Rivimalli* malli,
                        int kenttavalinta) {
  std::memset(rivi, 0, VAPAAN_RIVIN_KOKO);
  if (malli == nullptr) return 0;
  char teksti[PITKAN_SARAKEARVON_KOKO];  // a comment column is long
  if (kilpailija < 0) {
    // The layout ends at its first column with a field number below 1. Here a column without a
    // value still gets its TAB, since the column number decides on it: a layout of name and bib
    // gives a TAB and then the bib.
    for (int i = 0; i < TYHJAN_PAIKAN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
      const Rivimalli::Sarake& sarake = malli->sarake[i];
      int n = 0;
      if (sarake.kentta == KENTTA_BIB)
        n = std::snprintf(teksti, sizeof teksti, "%d", numero);
      else if (sarake.kentta == KENTTA_STARTTIME)
        n = Aika_Tekstiksi(teksti, lahtoaika, '=');
      if (malli->tabit)
        Liita(rivi, VAPAAN_RIVIN_KOKO, i == 0, teksti, n);
      else if (sarake.sijainti >= 1)
        Sijoita(rivi, VAPAAN_RIVIN_TEKSTI, sarake.sijainti - 1, teksti, n);
    }
  } else {
    const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
    // A slot without a competitor gives an empty line.
    if (k == nullptr) return 0;
    const int sarja = k->ClassID;
    const char tarkkuus = Sarja_Kelpaa(sarja) ? Tarkkuus_Sarjalle(sarjat[sarja]) : Tarkkuus;
    bool ensimmainen = true;
    for (int i = 0; i < MALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
      const Rivimalli::Sarake& sarake = malli->sarake[i];
      int n = Muotoile_Kentan_Arvo(sarake.kentta, teksti, kilpailija, sarja, tarkkuus, kenttavalinta, 0,
                                   sarake.merkit[0] == 'x', sarake.merkit[1] == 'x', k->Totaltime);
      // The formatter's length is held within the scratch buffer before it is used for copying; a
      // negative one counts as empty.
      n = std::clamp(n, 0, static_cast<int>(sizeof teksti) - 1);
      // A width of 0 means no limit; a width of 10 keeps the first 10 bytes of a longer value.
      if (sarake.leveys > 0) n = std::min(n, static_cast<int>(sarake.leveys));
      if (n == 0) continue;
      // Empty values were skipped above, so a flag and not the column number tells whether a TAB
      // is due. Otherwise a line whose first column is empty would begin with one.
      if (malli->tabit) {
        Liita(rivi, VAPAAN_RIVIN_KOKO, ensimmainen, teksti, n);
        // Positions in the layout count from 1; a column with position 0 isn't shown unless the
        // layout uses TABs.
        ensimmainen = false;
      } else if (sarake.sijainti >= 1) {
        Sijoita(rivi, VAPAAN_RIVIN_TEKSTI, sarake.sijainti - 1, teksti, n);
      }
    }
  }
  Korvaa_Ohjausmerkit(rivi, VAPAAN_RIVIN_TEKSTI);
  const int pituus = Pituus_Ilman_Loppuvalit(rivi, VAPAAN_RIVIN_TEKSTI);
  // Clears what the clean-up left beyond the last visible character, so the text ends exactly at
  // the returned length.
  std::memset(rivi + pituus, 0, static_cast<std::size_t>(VAPAAN_RIVIN_KOKO - pituus));
  return pituus;
}

int Muodosta_Vapaa_Otsikkorivi_Mallista(char* rivi, int koko, const Rivimalli* malli) {
  if (koko < 1) return 1;
  // TAB-joined columns need zeros here, since the append helper looks for the first one; placed
  // columns need blanks in the gaps between them.
  std::memset(rivi, malli != nullptr && malli->tabit ? '\0' : ' ', static_cast<std::size_t>(koko - 1));
  rivi[koko - 1] = '\0';
  if (malli == nullptr) return 1;
  char teksti[128];
  bool ensimmainen = true;
  for (int i = 0; i < MALLIN_SARAKKEITA && malli->sarake[i].kentta >= 1; ++i) {
    const Rivimalli::Sarake& sarake = malli->sarake[i];
    int n = 0;
    if (sarake.otsikko[0] != '\0') {
      // The header text may fill its field with no ending zero, so the search is limited to the
      // field's size.
      n = static_cast<int>(strnlen(sarake.otsikko, sizeof sarake.otsikko));
      std::memcpy(teksti, sarake.otsikko, static_cast<std::size_t>(n));
    } else {
      n = std::clamp(Sarakkeen_Otsikko(sarake.kentta, teksti), 0, static_cast<int>(sizeof teksti) - 1);
    }
    if (sarake.leveys >= 1) n = std::min(n, static_cast<int>(sarake.leveys));
    if (n == 0) continue;
    if (malli->tabit) {
      Liita(rivi, koko, ensimmainen, teksti, n);
      ensimmainen = false;
    } else if (sarake.sijainti >= 1) {
      Sijoita(rivi, koko - 1, sarake.sijainti - 1, teksti, n);
    }
  }
  return 1;
}

int Muodosta_Vapaa_Otsikkorivi(char* rivi, int koko) {
  // Starts as all zeros, so columns the reader doesn't set have field number 0 and end the loop
  // over the columns.
  Rivimalli malli{};
  Lue_Rivimalli("Vapaa_rivi", ini_polku, &malli);
  return Muodosta_Vapaa_Otsikkorivi_Mallista(rivi, koko, &malli);
}

// Each rank is 1 plus the number of classmates with a strictly smaller value, so equal values
// share a rank and the competitor never counts against himself. With times 50, 60, 60 and 70 the
// ranks are 1, 2, 2 and 4.
int Tulosta_Edellinen_Kisa(int tuloste, int kilpailija, int sarja) {
  const Kilpailija* k = Kilpailija_Paikassa(kilpailija);
  if (k == nullptr || !Sarja_Kelpaa(sarja)) return 0;
  const std::int64_t tanaan = static_cast<std::int64_t>(k->Finishtime) - k->Starttime;
  const std::int32_t aiempi = k->Penalty;
  int aiempi_sija = 1;
  int tanaan_sija = 1;
  const int varattu = Kilpailijoita_Varattu();
  for (int i = 0; i < varattu; ++i) {
    const Kilpailija* m = kilpailijat[i];
    // Someone without a finish would have a negative time today and rank ahead of everyone, so
    // such rows are passed over for both ranks.
    if (m == nullptr || m->ClassID != sarja || (m->Flags & TILA_EI_LOPPUTULOSTA) || m->Finishtime < m->Starttime)
      continue;
    if (m->Penalty < aiempi) ++aiempi_sija;
    if (static_cast<std::int64_t>(m->Finishtime) - m->Starttime < tanaan) ++tanaan_sija;
  }
  const char tarkkuus = Tarkkuus_Sarjalle(sarjat[sarja]);
  char rivi[EDELLISEN_RIVIN_KOKO + 1];
  std::memset(rivi, ' ', EDELLISEN_RIVIN_KOKO);
  rivi[EDELLISEN_RIVIN_KOKO] = '\0';
  char teksti[32];
  int n = Aika_Tekstiksi(teksti, aiempi, tarkkuus);
  Sijoita(rivi, EDELLISEN_RIVIN_KOKO, 30, teksti, n);
  n = std::snprintf(teksti, sizeof teksti, "(%d.)", aiempi_sija);
  Sijoita(rivi, EDELLISEN_RIVIN_KOKO, 41, teksti, n);
  n = Aika_Tekstiksi(teksti, Rajaa_Aikaan(tanaan), tarkkuus);
  Sijoita(rivi, EDELLISEN_RIVIN_KOKO, 56, teksti, n);
  n = std::snprintf(teksti, sizeof teksti, "(%d.)", tanaan_sija);
  Sijoita(rivi, EDELLISEN_RIVIN_KOKO, 67, teksti, n);
  // Sent at full width, trailing blanks included.
  Tulosta_Listarivi(tuloste, rivi, EDELLISEN_RIVIN_KOKO);
  Tulosta_Tyhja_Rivi(tuloste);
  return 1;
}

// The largest unit shown has no leading zero and the smaller ones have two digits: 3725000 ms with
// '=' gives "1.02.05". The longest result, "596.31.23,647", fits well within the 24 bytes.
int Aika_Tekstiksi_Tiivis(std::int32_t aika, char* puskuri, char tarkkuus) {
  const long t = std::labs(static_cast<long>(aika));
  const long h = t / 3600000;
  const long m = t / 60000 % 60;
  const long s = t / 1000 % 60;
  const long ms = t % 1000;
  constexpr std::size_t KOKO = 24;
  int n = 0;
  switch (tarkkuus) {
    case '=':
      n = h > 0   ? std::snprintf(puskuri, KOKO, "%ld.%02ld.%02ld", h, m, s)
          : m > 0 ? std::snprintf(puskuri, KOKO, "%ld.%02ld", m, s)
                  : std::snprintf(puskuri, KOKO, "%ld", s);
      break;
    case '?':
      // Fractions are cut, not rounded: 5678 ms gives "5,67" here and "5,6" in tenths.
      n = h > 0   ? std::snprintf(puskuri, KOKO, "%ld.%02ld.%02ld,%02ld", h, m, s, ms / 10)
          : m > 0 ? std::snprintf(puskuri, KOKO, "%ld.%02ld,%02ld", m, s, ms / 10)
                  : std::snprintf(puskuri, KOKO, "%ld,%02ld", s, ms / 10);
      break;
    case '@':
      n = h > 0   ? std::snprintf(puskuri, KOKO, "%ld.%02ld.%02ld,%03ld", h, m, s, ms)
          : m > 0 ? std::snprintf(puskuri, KOKO, "%ld.%02ld,%03ld", m, s, ms)
                  : std::snprintf(puskuri, KOKO, "%ld,%03ld", s, ms);
      break;
    default:
      n = h > 0   ? std::snprintf(puskuri, KOKO, "%ld.%02ld.%02ld,%ld", h, m, s, ms / 100)
          : m > 0 ? std::snprintf(puskuri, KOKO, "%ld.%02ld,%ld", m, s, ms / 100)
                  : std::snprintf(puskuri, KOKO, "%ld,%ld", s, ms / 100);
      break;
  }
  return n;
}

int Sarjan_Otsikkoteksti(char* puskuri, int sarja, const char* lisateksti) {
  // Ends the text at once, so an unusable class leaves an empty string and length 0.
  puskuri[0] = '\0';
  if (!Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  int n = Kentta_Tekstiksi(puskuri, s.Classname, sizeof s.Classname);
  // Distances of 2 or less are left out of the heading.
  if (s.Distance > 2) {
    char matka[16];
    const int m = Sarjan_Matka_Tekstiksi(matka, static_cast<std::int32_t>(s.Distance), 12, sarja, 0);
    puskuri[n++] = ' ';
    std::memcpy(puskuri + n, matka, static_cast<std::size_t>(m));
    n += m;
  }
  // This blank is added even when no technique follows; the trim after the loop takes it away
  // again.
  puskuri[n++] = ' ';
  for (int i = 0; i < 3; ++i) {
    // Read as unsigned, since letters such as Ä would be negative in a signed char and be dropped
    // as blanks.
    const auto c = static_cast<unsigned char>(s.Technique[i]);
    if (c > ' ') puskuri[n++] = static_cast<char>(c);
  }
  while (n > 0 && static_cast<unsigned char>(puskuri[n - 1]) <= ' ') --n;
  // The wind is stored in tenths, so 15 prints as 1.5. A value of 0 prints no wind at all.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_YLEISURHEILU && s.Tuuli != 0)
    n += std::sprintf(puskuri + n, " Tuulen nopeus %.1f m/s", s.Tuuli / 10.0);
  if (lisateksti != nullptr) {
    const char* alku = lisateksti;
    while (*alku == ' ') ++alku;
    int pituus = static_cast<int>(std::strlen(alku));
    while (pituus > 0 && alku[pituus - 1] == ' ') --pituus;
    if (pituus > 0) {
      // An extra text of ", final" joins straight on to the name, while "final" is set off by two
      // blanks. Blanks around it were trimmed first, so one made of blanks alone adds nothing.
      if (alku[0] != ',') {
        puskuri[n++] = ' ';
        puskuri[n++] = ' ';
      }
      std::memcpy(puskuri + n, alku, static_cast<std::size_t>(pituus));
      n += pituus;
    }
  }
  puskuri[n] = '\0';
  return n;
}
