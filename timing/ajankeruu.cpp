/*
 * Builds the text lines of collected times for a list box, reads the time and key back out of such
 * a line to remove that time from the competitor, and writes lines to a CSV file. Rivi is the
 * bounded buffer the line builders append to, and Lisaa_Listaan stores a line with its kind and
 * slot as item data. Poista_Keratty_Aika depends on the builders' layout: the time up to the first
 * ';', then a letter and the split distance divided by 1000 or the lap number. A change to these
 * columns must be made on both sides.
 */
#include "timing/ajankeruu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/aikaviestit.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/lajiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/turvatallennus.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasanomat.h"
#include "timing/lahto_maali.h"

namespace {

constexpr std::int32_t SEKUNTI = 1000;

// Appends at most what fits; the buffer always ends in a NUL.
struct Rivi {
  // Points to the caller's buffer of at least AJANKERUURIVI bytes; Rivi does not own it.
  char* teksti;
  int pituus = 0;
  void Lisaa(const char* muoto, auto... arvot) {
    if (pituus >= AJANKERUURIVI - 1) return;
    // snprintf returns the length the whole text would have had, so a cut text can report more
    // than fits. The clamp leaves pituus on the closing NUL, and the test above then drops later
    // appends.
    const int n = std::snprintf(teksti + pituus, static_cast<std::size_t>(AJANKERUURIVI - pituus), muoto, arvot...);
    if (n > 0) pituus = std::min(pituus + n, AJANKERUURIVI - 1);
  }
};

// A fixed-width field without its padding, quoted when it must be so that it
// stays one column of the CSV file.
void Lisaa_Kentta(Rivi& r, const char* kentta, int n) {
  char tyo[64];
  const int pituus = Kentta_Tekstiksi(tyo, kentta, n);
  std::string arvo(tyo, static_cast<std::size_t>(pituus > 0 ? pituus : 0));
  r.Lisaa("%s", Csv_Kentta(arvo).c_str());
}

// The first tag of at least two characters (else the second), cut to 10, and "; ".
void Lisaa_Tunniste(Rivi& r, const Kilpailija& k) {
  for (const unsigned char* kentta : {k.Tag, k.Transponder2}) {
    char tunnus[2 * sizeof k.Tag + 1] = {};
    Pura_Pakattu_Tunnus(tunnus, kentta, static_cast<int>(sizeof k.Tag));
    tunnus[10] = '\0';
    if (std::strlen(tunnus) >= 2) {
      r.Lisaa("%s; ", tunnus);
      return;
    }
  }
}

// Tag, class code, name and club.
void Lisaa_Kilpailijaosa(Rivi& r, const Kilpailija& k) {
  Lisaa_Tunniste(r, k);
  if (const Sarja* s = Kilpailijan_Sarja(k)) Lisaa_Kentta(r, s->Class, sizeof s->Class);
  r.Lisaa("; ");
  Lisaa_Kentta(r, k.Name, sizeof k.Name);
  r.Lisaa("; ");
  Lisaa_Kentta(r, k.Clubname, sizeof k.Clubname);
}

char Ensimmainen(const char* kanavat, char oletus) {
  return kanavat != nullptr && static_cast<unsigned char>(kanavat[0]) > ' ' ? kanavat[0] : oletus;
}

// Without a competitor the line ends after the channel; its time is the one
// given, or "00:00:00,000" when there is none (a line of no competitor's own time).
int Rivi_Ajalla(char* teksti, int karsina, const std::int32_t* aika, char kanava) {
  if (teksti == nullptr) return 0;
  teksti[0] = '\0';
  Rivi r{teksti};
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID == 0) {
    if (aika == nullptr)
      r.Lisaa("00:00:00,000; %c;", kanava);
    else
      r.Lisaa("%s; %c;", Aika_Tekstiksi(*aika, '@').c_str(), kanava);
    return r.pituus;
  }
  r.Lisaa("%s; %c;", Aika_Tekstiksi(aika ? *aika : 0, '@').c_str(), kanava);
  r.Lisaa(" %3d; ", k->Bib);
  Lisaa_Kilpailijaosa(r, *k);
  return r.pituus;
}

bool Lisaa_Listaan(HWND dialogi, int lista, const char* teksti, LPARAM data) {
  // LB_ADDSTRING gives the row's index, which in a sorted list box need not be the last, or a
  // negative code on failure. The item data has to go to that index.
  const LRESULT i = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti));
  if (i < 0) return false;
  SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), data);
  return true;
}

}  // namespace

int Tee_Ajankeruun_Rivi(char* teksti, int karsina, int laji, char kanava) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return Rivi_Ajalla(teksti, karsina, nullptr, kanava);
  const auto aika = static_cast<std::int32_t>(laji == 0 ? k->Starttime : k->Finishtime);
  return Rivi_Ajalla(teksti, karsina, &aika, kanava);
}

int Tee_Ajankeruun_Rivi_Ajalla(char* teksti, int karsina, int laji, std::int32_t aika) {
  const char kanava = laji == 0 ? Lahto_Portti : Ensimmainen(Maali_Portti, 'N');
  return Rivi_Ajalla(teksti, karsina, &aika, kanava);
}

int Tee_Ajankeruun_Valiaikarivit(HWND dialogi, int lista, int karsina, char tyyppi, std::int32_t alku,
                                 std::int32_t loppu, const bool* pisteet) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID == 0) return 0;
  const Sarja* s = Kilpailijan_Sarja(*k);
  const char tarkkuus = Sarjan_Tarkkuus(s);
  int maara = 0;
  for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava) {
    if (t->Tyyppi != static_cast<std::uint8_t>(tyyppi)) continue;
    // Counted before the range and point filters, so the result is the number of records of the
    // type, not of lines added.
    ++maara;
    const std::int32_t aika = static_cast<std::int32_t>(t->Arvo);
    if (aika < alku || aika > loppu) continue;
    char teksti[AJANKERUURIVI] = {};
    Rivi r{teksti};
    int laji;
    r.Lisaa("%s", Aika_Tekstiksi(aika, tarkkuus).c_str());
    if (tyyppi == AT_VALIAIKA) {
      const int j = Valiaikapisteen_Indeksi(k->ClassID, t->Avain);
      if (j < 0 || j >= AJANKERUUN_PISTEITA || s == nullptr) continue;  // a split of no point of the class
      // Without flags no point is filtered out here, whereas Pisteen_Lippu takes missing flags as
      // no point wanted.
      if (pisteet != nullptr && !pisteet[j]) continue;
      const char koodi = Ensimmainen(reinterpret_cast<const char*>(s->IntermedTable[j].Kanavat),
                                     Ensimmainen(Valiaikakohta_Portti, AT_VALIAIKA));
      // The key is shown divided by 1000, so 5000 becomes 5.000. Poista_Keratty_Aika multiplies it
      // back, so all three decimals are needed to find the record again.
      r.Lisaa("; %c %#.3f; %3d; ", koodi, t->Avain / 1000.0, k->Bib);
      laji = j + 1;
    } else {
      r.Lisaa("; C %d; %3d; ", t->Avain, k->Bib);
      // Lap 3 gets kind 203, clear of the split kinds, which run from 1 because 0 marks a start
      // line.
      laji = AJANKERUU_KIERROS + t->Avain;
    }
    Lisaa_Kilpailijaosa(r, *k);
    if (!Lisaa_Listaan(dialogi, lista, teksti, Ajankeruun_Data(laji, karsina))) return -1;
  }
  return maara;
}

namespace {

bool Pisteen_Lippu(const bool* pisteet, int piste) {
  return pisteet != nullptr && piste >= 0 && piste < AJANKERUUN_PISTEITA && pisteet[piste];
}

// A relay line: time, split channel, distance from the relay's start, team bib, runner's class and name.
bool Osuusrivi(HWND dialogi, int lista, const Kilpailija& juoksija, int karsina, int bib, std::int64_t matka,
               std::int32_t aika, int piste) {
  const Sarja* s = Kilpailijan_Sarja(juoksija);
  char teksti[AJANKERUURIVI] = {};
  Rivi r{teksti};
  r.Lisaa("%s; %c %#.3f; %3d; ", Aika_Tekstiksi(aika, Sarjan_Tarkkuus(s)).c_str(),
          Ensimmainen(Valiaikakohta_Portti, AT_VALIAIKA), static_cast<double>(matka) / 1000.0, bib);
  if (s != nullptr) Lisaa_Kentta(r, s->Class, sizeof s->Class);
  r.Lisaa("; ");
  Lisaa_Kentta(r, juoksija.Name, sizeof juoksija.Name);
  return Lisaa_Listaan(dialogi, lista, teksti, Ajankeruun_Data(piste, karsina));
}

}  // namespace

// Walks the legs in order, with matka as the distance and piste as the point number reached so
// far. If leg 1 has two split points, they are points 1 and 2 and its changeover is 3, so the
// first split of leg 2 is point 4.
int Tee_Ajankeruun_Osuusrivit(HWND dialogi, int lista, int joukkue, std::int32_t alku, std::int32_t loppu,
                              const bool* pisteet, int juoksija) {
  const Kilpailija* tiimi = Kilpailija_Paikassa(joukkue);
  const Sarja* ts = tiimi != nullptr ? Kilpailijan_Sarja(*tiimi) : nullptr;
  if (ts == nullptr || ts->Legs == 0) return 0;
  std::int64_t matka = 0;
  int piste = 0;
  for (int osuus = 1; osuus <= ts->Legs; ++osuus) {
    const int karsina = Hae_Osuuden_Juoksija(joukkue, osuus);
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    // A leg without a runner or class ends the walk, since the later distances and point numbers
    // build on it.
    if (k == nullptr || k->ClassID == 0) break;
    const Sarja* s = Kilpailijan_Sarja(*k);
    if (s == nullptr) break;
    if (karsina != juoksija) {
      matka += s->Distance;
      piste += s->Intermedpoints + 1;
      continue;
    }
    // The splits by distance, each its own point.
    std::vector<const Aikatietue*> valiajat;
    // Inserting at the front reverses the chain, so the numbering starts from its last record.
    for (const Aikatietue* t = k->Aikatietueet; t != nullptr; t = t->Seuraava)
      if (t->Tyyppi == static_cast<std::uint8_t>(AT_VALIAIKA)) valiajat.insert(valiajat.begin(), t);
    bool rivi_tehty = false;
    for (const Aikatietue* t : valiajat) {
      ++piste;
      const std::int32_t aika = static_cast<std::int32_t>(t->Arvo);
      // The point number is raised before this test, so splits outside the range or after the
      // first line still count, and the changeover is numbered after them.
      if (rivi_tehty || aika < alku || aika > loppu || !Pisteen_Lippu(pisteet, piste)) continue;
      if (!Osuusrivi(dialogi, lista, *k, karsina, tiimi->Bib, matka + t->Avain, aika, piste)) return -1;
      rivi_tehty = true;
    }
    ++piste;  // the changeover
    const std::int32_t maali = static_cast<std::int32_t>(k->Finishtime);
    // 0 means no finish; without the first test an unfinished runner would match a range that
    // begins at 0.
    if (k->Finishtime > 0 && maali >= alku && maali <= loppu) {
      matka += s->Distance;
      if (Pisteen_Lippu(pisteet, piste)) {
        if (!Osuusrivi(dialogi, lista, *k, karsina, tiimi->Bib, matka, maali, piste)) return -1;
        return piste;
      }
    }
  }
  return piste;
}

bool Ajankeruurivin_Aika(const char* rivi, std::int32_t* aika) {
  *aika = 0;
  if (rivi == nullptr) return false;
  char kopio[64] = {};
  std::size_t n = 0;
  while (rivi[n] != '\0' && rivi[n] != ';' && n < sizeof kopio - 1) ++n;
  std::memcpy(kopio, rivi, n);
  char* kentat[4];
  const int maara = Jaa_Numerokenttiin(kopio, kentat, static_cast<int>(n), 4);
  if (maara < 1) return false;
  *aika = Aikakentat_Millisekunneiksi(kentat, maara);
  return true;
}

std::int32_t Palautettu_Lahtoaika(int karsina, std::int32_t aika) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Sarja* s = k != nullptr ? Kilpailijan_Sarja(*k) : nullptr;
  // An interval of 0 would also make the remainder below a division by zero.
  if (s == nullptr || s->Interval == 0) return aika;
  const long long vali = s->Interval;
  // Slots run from the class's first start; a class starting at 10:00:15
  // with 30 s keeps its :15 and :45 slots.
  const long long ensimmainen =
      s->Firststart > 0 && s->Firststart < EI_AIKAA ? s->Firststart / SEKUNTI : 0;
  // With a first start of 10:00:15 and 30 s, a start at 10:00:52 is 37 s in: remainder 7, slot 30,
  // so it goes back to 10:00:45. One at 10:01:02 is 47 s in: remainder 17, at least half of 30, so
  // it moves up to 10:01:15.
  const long long sekunnit = static_cast<long long>(k->Starttime) / SEKUNTI - ensimmainen;
  long long jaannos = sekunnit % vali;
  // A start before the first slot gives a negative remainder in C++. One 10 s early gives -10,
  // made 20 here; the slot is then -30 and rounds up to 0, the first start.
  if (jaannos < 0) jaannos += vali;
  long long paikka = sekunnit - jaannos;
  if (jaannos >= vali / 2) paikka += vali;
  return static_cast<std::int32_t>((paikka + ensimmainen) * SEKUNTI);
}

int Poista_Keratty_Aika(int karsina, int laji, const char* rivi, int siirra, int palauta, const char* kanavat) {
  std::int32_t aika = 0;
  Ajankeruurivin_Aika(rivi, &aika);
  // The key follows the first "; " and the point letter.
  std::int32_t avain = 0;
  if (const char* kohta = rivi != nullptr ? std::strstr(rivi, "; ") : nullptr; kohta != nullptr && kohta[2] != '\0') {
    const double luku = std::atof(kohta + 3);
    // The product can fall just below the whole number, and truncating it would give a key one too
    // small that matches no record.
    avain = laji == POISTA_VALIAIKA ? static_cast<std::int32_t>(std::lround(luku * 1000.0))
                                    : static_cast<std::int32_t>(luku);
  }
  char kanava = 'X';
  if (kanavat != nullptr) {
    if (laji == POISTA_LAHTO) kanava = kanavat[0];
    if (laji == POISTA_VALIAIKA) kanava = kanavat[1];
    if (laji == POISTA_KIERROS) kanava = kanavat[2];
    if (laji == POISTA_MAALI) kanava = kanavat[3];
  }
  // This comes before the slot test, so a line without a competitor can still be forwarded; slot
  // -1 goes as 0xFFFF in the low word. The channel sits in bits 16 to 23, and the unsigned cast
  // keeps a letter above 127 from filling the bits above them.
  if (siirra && IsWindow(paaikkuna)) {
    SendMessage(paaikkuna, WM_AIKA_KILPAILIJALLE,
                static_cast<WPARAM>((static_cast<unsigned char>(kanava) << 16) | (karsina & 0xFFFF)),
                static_cast<LPARAM>(aika));
  }
  if (karsina < 0) return -1;
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID == 0) return -1;

  switch (laji) {
    case POISTA_LAHTO: {
      const std::int32_t uusi = palauta ? Palautettu_Lahtoaika(karsina, aika) : 0;
      // Not a realised start any more; cleared before the setter sends the flags.
      k->Flags &= ~TILA_TODELLINEN_LAHTOAIKA;
      return Aseta_Lahtoaika(karsina, uusi, 1, 1, 0) > 0 ? 1 : 0;
    }
    case POISTA_MAALI:
      // Both 0 and values from EI_AIKAA up count as no finish, so there is nothing to clear or
      // report.
      if (k->Finishtime == 0 || k->Finishtime >= static_cast<std::uint32_t>(EI_AIKAA)) return 0;
      Aseta_Maaliaika(karsina, 0, 1, 0);
      return 1;
    case POISTA_VALIAIKA:
    case POISTA_KIERROS: {
      // Key 0 would match every record of the type, here and on the other PCs.
      if (avain <= 0) return 0;
      const char tyyppi = laji == POISTA_VALIAIKA ? AT_VALIAIKA : AT_KIERROS;
      const int poistettu = Poista_Aikatietueet(karsina, avain, tyyppi);
      // With nothing removed here, no removal is sent and the competitor is not marked as changed.
      if (poistettu <= 0) return poistettu;
      if (yhteys_auki) Laheta_Ajan_Poisto(karsina, avain, tyyppi);
      // Only removing the latest counted lap lowers the count: with Rounds 5, taking lap 5 leaves
      // 4, while taking lap 3 leaves 5.
      if (tyyppi == AT_KIERROS && avain == k->Rounds && k->Rounds > 0) --k->Rounds;
      // A removed record is a change to save like any other.
      Merkitse_Kilpailija_Muutetuksi(karsina);
      return poistettu;
    }
    default:
      return 0;
  }
}

std::string Ajankeruurivi_Csv(const char* rivi) {
  std::string teksti = rivi != nullptr ? rivi : "";
  // Each position is tested against the length, so an empty or short line passes through. The
  // decimal sign after the seconds is left as it is.
  if (teksti.size() > 2 && teksti[2] == '.') teksti[2] = ':';
  if (teksti.size() > 5 && teksti[5] == '.') teksti[5] = ':';
  if (!teksti.empty() && teksti[0] == ' ') teksti[0] = '0';
  return teksti;
}

int Kirjoita_Ajankeruu_Csv(const char* polku, const std::vector<std::string>& rivit) {
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) return -1;
  int maara = 0;
  for (const std::string& rivi : rivit) {
    const std::string csv = Ajankeruurivi_Csv(rivi.c_str()) + "\r\n";
    // A short write gives up before Valmis() is called, so a line count is returned only for a
    // completed file.
    if (tiedosto.Kirjoita(csv.data(), csv.size()) != csv.size()) return -1;
    ++maara;
  }
  return tiedosto.Valmis() ? maara : -1;
}
