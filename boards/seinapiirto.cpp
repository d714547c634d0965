// Painting a video wall into its display window: the list wall, the time
// frames of an approaching competitor, the shooting follow, the newest
// events, the ranking into the wall's list, and the small shooting texts.
//
// Every call creates and deletes its own brushes and pens: the desk calls
// these from its timers for every shown wall, so nothing may pile up.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "boards/kiertolista.h"
#include "boards/seinaikkuna.h"
#include "boards/videoseinat.h"
#include "competitors/seurat.h"
#include "racedata/tietokentat.h"
#include "racedata/yhteiset.h"
#include "racedata/asetukset.h"
#include "racedata/lajiasetukset.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "publish/sarakearvot.h"
#include "racedata/ajat.h"
#include "results/johtajat.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/nimet.h"
#include "racedata/tekstikentat.h"
#include "racedata/viestijoukkueet.h"
#include "results/aikataulu.h"
#include "results/sarjan_parhaat.h"
#include "results/tulokset.h"
#include "results/tulossarakkeet.h"
#include "splits/aikatietueet.h"
#include "splits/sektorit.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "sports/ampumaradat.h"
#include "timing/kisakello.h"

namespace {

// Field numbers the drawing treats itself.
constexpr int KENTTA_SEURA = 102;
constexpr int KENTTA_LAHTO = 103;
constexpr int KENTTA_MAALI = 104;
constexpr int KENTTA_TULOS = 105;
constexpr int KENTTA_SIJA = 110;
constexpr int KENTTA_ERO = 200;
constexpr int KENTTA_NOPEUS = 201;
constexpr int KENTTA_VALIAJAT = 204;
constexpr int KENTTA_KIERROSAJAT = 205;
constexpr int KENTTA_PISTE = 213;
constexpr int KENTTA_KM_AIKA = 214;
constexpr int KENTTA_LOPPUNOPEUS = 218;
constexpr int KENTTA_KELLO = 219;
constexpr int KENTTA_ETAPPI = 220;
constexpr int KENTTA_KULUNUT = 221;
constexpr int KENTTA_LAUKAUKSET = 222;
constexpr int KENTTA_PATRUUNAT = 232;
constexpr int KENTTA_AMPUMA_AIKA = 233;
constexpr int KENTTA_RASTIVALIT = 234;

// Room for any field text, comment fields included.
constexpr int TEKSTIN_KOKO = PITKAN_SARAKEARVON_KOKO;

// Tells the shared box code which wall drawing is calling, because the same field number takes its
// value from different places: the wall's list arrays, the caller's arguments, the competitor
// record or the event ring.
enum class Toiminto { Lista, Saapuja, Ammunta, Tapahtumat };

bool Seina_Kelpaa(int seina) { return seina >= 0 && seina < VIDEOSEINIA; }

// The wall's frames in list order, each with its index. A broken or looping
// list ends at the table size.
template <typename F>
void Jokaiselle_Kehykselle(const Videoseina& s, F tee) {
  // The index comes from the address, so the reference must be an element of `videoseinat` itself;
  // a copied wall would give a meaningless number.
  const int seina = static_cast<int>(&s - videoseinat);
  int askeleet = 0;
  // The link to the next frame is read after the callback returns, so a callback must leave the
  // current frame and its link in place.
  for (int k = Seuraava_Kehys(s.ensimmainen_kehys, seina, askeleet); k >= 0;
       k = Seuraava_Kehys(kehykset[k]->seuraava, seina, askeleet))
    tee(*kehykset[k], k);
}

template <typename F>
void Jokaiselle_Boksille(int kehys, F tee) {
  // `kehys` is used as an index unchecked, so it has to be a number handed out by the frame walk.
  // The link is read after the callback here too.
  int askeleet = 0;
  for (int b = Seuraava_Boksi(kehykset[kehys]->ensimmainen_boksi, kehys, askeleet); b >= 0;
       b = Seuraava_Boksi(boxit[b]->seuraava, kehys, askeleet))
    tee(*boxit[b]);
}

// A slot below the high-water mark holding a record of a class (not a deleted one).
bool Kilpailija_Kaytossa(int k) {
  const Kilpailija* kilpailija = Kilpailija_Paikassa(k);
  return kilpailija != nullptr && kilpailija->ClassID != 0;
}

int Rata_Kilpailijalle(int k) {
  // The early return keeps a negative number from matching a lane that itself stores a negative
  // competitor. If two lanes named the same competitor, the lower lane would win.
  if (k < 0) return -1;
  for (int r = 0; r < AMPUMARATOJA; ++r)
    if (ampumaradat[r].kilpailija == k) return r;
  return -1;
}

long long Kehyksen_Korkeus_Riveilla(const Kehys& k, int rivit) {
  // Gives the bottom edge of the last row. With yla 10, ala 40, Rivivali 5 and three rows, h is 30
  // and the result is 40 + 35 * 2 = 110. A frame whose Toistot is 1 or less counts as one row
  // whatever `rivit` says. The sums are 64-bit so that absurd settings reach the cap in the caller
  // instead of overflowing.
  const long long h = static_cast<long long>(k.ala) - k.yla;
  long long korkeus = k.yla + h;
  if (k.Toistot > 1 && rivit > 1) korkeus += (k.Rivivali + h) * (rivit - 1);
  return korkeus;
}
constexpr long long SEINAN_KORKEUS_ENINTAAN = 32767;

// The display window to the wall's place; the height fits every frame's rows
// (n rows, or each frame's own Toistot when n is below 0). Then cleared.
void Sovita_Ja_Tyhjenna(HDC dc, const Videoseina& s, int n) {
  long long korkeus = 0;
  Jokaiselle_Kehykselle(s, [&](const Kehys& k, int) {
    // A count of 0 still reserves one row, so an empty list leaves the window with its frames'
    // first-row height.
    const int rivit = n < 0 ? k.Toistot : std::max(n, 1);
    korkeus = std::max(korkeus, Kehyksen_Korkeus_Riveilla(k, rivit));
  });
  // No screen is taller; a frame read with absurd rows or sizes must not ask
  // for a window image of gigabytes.
  korkeus = std::min(korkeus, SEINAN_KORKEUS_ENINTAAN);
  // The window is resized before its client rectangle is read, otherwise the fill would cover the
  // old size. A wall without a background brush is resized but not filled here.
  MoveWindow(s.ikkuna, s.vasen, s.yla, s.oikea - s.vasen, static_cast<int>(korkeus), TRUE);
  RECT alue{};
  GetClientRect(s.ikkuna, &alue);
  if (s.tausta != nullptr) FillRect(dc, &alue, s.tausta);
}

// The values one row works with.
struct Rivi {
  // Has to be set to a valid slot before any box is drawn: the text code indexes `kilpailijat`
  // with it unchecked.
  int kilpailija = -1;
  int sarja = 0;
  int seinan_sarja = 0;          // the wall's class (its start counts the elapsed race time)
  // Time point number: the wall's own point on the list wall, the caller's on the approach and
  // shooting walls, the ring entry's on the event wall.
  int paikka = 0;
  char tarkkuus = '=';
  // Event wall values set by Tapahtuman_Arvot: the clock time of the event, the time used there as
  // the result, the distance, and the best time that the gap is counted from. The other walls
  // leave them at 0.
  std::int32_t T = 0, E = 0, D = 0, B = 0;
  // The row's rank; 0 stands for none. Etappiaika can clear it while the row is being drawn.
  int R = 0;
  char laji = 0;                 // event kind (events only)
  std::int32_t rivin_aika = 0;   // list wall: the row's time
  std::int32_t vertailuaika = 0; // list wall: the wall's reference time
  // Subtracted in the gap box of the approach and shooting walls; the list wall uses
  // `vertailuaika` instead.
  std::int32_t johtajan_aika = 0;
  // Set for the approaching competitor by the caller. The shooting wall reads Totaltime from the
  // record in its place.
  std::int32_t oma_aika = 0;
  std::int32_t viimeisin_ero = 0; // the last gap box's value in this drawing
  bool ero_piirretty = false;
};

// Writes up to `enintaan` characters and then the terminator, so the buffer needs one byte more
// than the limit; the caller passes TEKSTIN_KOKO - 1 for that reason.
void Kopioi(char* t, const char* lahde, std::size_t enintaan) {
  std::size_t n = 0;
  while (n < enintaan && lahde[n] != '\0') ++n;
  std::memcpy(t, lahde, n);
  t[n] = '\0';
}

// A signed time difference in the compact form.
int Erotus_Tekstiksi(char* t, std::int32_t ero, char tarkkuus) {
  // The sign is written by hand and the rest formatted as a positive time: -250 becomes '-'
  // followed by the text of 250. Negating in 64 bits matters because the smallest 32-bit value has
  // no positive counterpart. The returned length includes the sign.
  if (ero < 0) {
    t[0] = '-';
    return 1 + Aika_Tekstiksi_Kaksoispistein(t + 1, TEKSTIN_KOKO - 1, Rajaa_Aikaan(-static_cast<long long>(ero)),
                                             tarkkuus);
  }
  return Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, ero, tarkkuus);
}

void Lahtoaika_Tekstiksi(char* t, const Kilpailija& k, char tarkkuus) {
  // A start without the realised-start flag is written with precision '=' whatever the frame asks
  // for; a realised one follows the frame.
  const char lahdon_tarkkuus = (k.Flags & TILA_TODELLINEN_LAHTOAIKA) != 0 ? tarkkuus : '=';
  Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, static_cast<std::int32_t>(k.Starttime), lahdon_tarkkuus);
}

void Sija_Tekstiksi(char* t, int sija) {
  if (sija == 0)
    std::snprintf(t, TEKSTIN_KOKO, "  ");
  else
    std::snprintf(t, TEKSTIN_KOKO, "%d.", sija);
}

// The list wall's result box by the class's kind of result.
void Tulos_Tekstiksi(char* t, const Rivi& r) {
  const Sarja& s = sarjat[r.sarja];
  const Kilpailija& k = *kilpailijat[r.kilpailija];
  // These classes return with nothing written, which works because Boksin_Teksti has already
  // emptied the buffer.
  if ((s.LiputA & SARJA_A_EI_AIKAA) != 0 || s.Sporttype_Family == LAJI_KUNTOILU) return;
  if (Sarja_Ajan_Mukaan(s))
    Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, r.rivin_aika, r.tarkkuus);
  else if (s.BestSeqFields_First == JARJESTYSKENTTA_PISTEET) {
    // With the whole-number flag the cast drops any fraction; otherwise points get three decimals.
    // Results that are neither times nor points are held in hundredths, so a row value of 1234
    // prints as 12.34.
    if ((s.LiputA & SARJA_A_KOKONAISLUVUT) != 0)
      std::snprintf(t, TEKSTIN_KOKO, "%d", static_cast<int>(k.Points));
    else
      std::snprintf(t, TEKSTIN_KOKO, "%.3f", static_cast<double>(k.Points));
  } else
    std::snprintf(t, TEKSTIN_KOKO, "%.2f", r.rivin_aika / 100.0);
}

// Stage time: since the previous point, or for the first point the gap box
// drawn before it. A negative stage time shows 0 and takes the rank away.
std::int32_t Etappiaika(Rivi& r, std::int32_t aika) {
  // `aika` counts from the start while the previous passing is a clock time, so the start is added
  // back first: start 36 000 000, elapsed 600 000 and previous passing 36 400 000 give a stage of
  // 200 000. At point 0 or 1 the last gap is used, so the gap box has to come earlier in the
  // drawing order than the stage box.
  std::int32_t etappi = r.viimeisin_ero;
  if (r.paikka > 1) {
    const long long lahto = kilpailijat[r.kilpailija]->Starttime;
    etappi = Rajaa_Aikaan(lahto + aika - Kierroksen_Ohitusaika(r.kilpailija, r.paikka - 1));
  }
  if (etappi < 0) {
    etappi = 0;
    // Changes the row itself, so the cleared rank is seen by boxes drawn after this one but not by
    // a rank box already painted.
    r.R = 0;
  }
  return etappi;
}

int Pisteen_Nimi(char* t, const Rivi& r) {
  // The class-level distance of the point; the per-competitor distance of
  // lap races with a critical time comes with its own service.
  return Aikapisteen_Nimi(static_cast<std::int16_t>(r.sarja), Aikapisteen_Matka(static_cast<std::int16_t>(r.sarja),
                                                                                r.paikka),
                          t, 1);
}

int Nopeuskoodi(const Sarja& s) {
  // The speed format is a bit field within LiputB; it is masked out first and then shifted down to
  // the code that Nopeus_Tekstiksi takes.
  return static_cast<int>((s.LiputB & SARJA_B_NOPEUDEN_KOODAUS_MASKI) >> SARJA_B_NOPEUDEN_KOODAUS_SIIRTO);
}

// The text of the box's field for the row; empty when nothing is shown.
void Boksin_Teksti(char* t, const Boxi& b, const Kehys& kehys, Toiminto toiminto, Rivi& r) {
  // Several branches below return without writing anything, and an empty string is what tells the
  // callers to draw no text.
  t[0] = '\0';
  const Kilpailija& k = *kilpailijat[r.kilpailija];
  // Names, clubs and fixed texts do not depend on which wall is drawn, so they are settled before
  // the class is looked up and the choice by wall begins.
  switch (b.kentta) {
    case KENTTA_NAME:
      if ((kehys.Flags & KEHYS_LYHYT_NIMI) != 0)
        Lyhyt_Nimi(t, r.kilpailija);
      else
        t[Kentta_Tekstiksi(t, k.Name, sizeof k.Name)] = '\0';  // the field's padding would shift aligned text
      return;
    case KENTTA_SEURA:
      if ((kehys.Flags & KEHYS_SEURAN_LYHENNE) != 0)
        Lyhenna_Seuran_Nimi(k.Clubname, 32, t);
      else
        t[Kentta_Tekstiksi(t, k.Clubname, sizeof k.Clubname)] = '\0';
      return;
    case VAKIOTEKSTI_KENTTA:
      Kopioi(t, b.oma_teksti != nullptr ? b.oma_teksti : "--", TEKSTIN_KOKO - 1);
      return;
    default: break;
  }
  const Sarja& s = sarjat[r.sarja];
  // Rank and time the formatter gets for the other fields.
  int sija = 0;
  std::int32_t aika = k.Totaltime;
  switch (toiminto) {
    case Toiminto::Lista:
      sija = r.R;
      aika = r.rivin_aika;
      switch (b.kentta) {
        case KENTTA_LAHTO: Lahtoaika_Tekstiksi(t, k, r.tarkkuus); return;
        case KENTTA_TULOS: Tulos_Tekstiksi(t, r); return;
        case KENTTA_ERO: {
          const std::int32_t ero = r.rivin_aika - r.vertailuaika;
          r.viimeisin_ero = ero;
          // In a class ranked by time a zero gap leaves the box empty, as for the row that holds
          // the reference time. Other classes print hundredths even for zero: 150 becomes 1.50 and
          // 0 becomes 0.00.
          if (Sarja_Ajan_Mukaan(s)) {
            if (ero != 0) Erotus_Tekstiksi(t, ero, r.tarkkuus);
          } else
            std::snprintf(t, TEKSTIN_KOKO, "%.2f", ero / 100.0);
          return;
        }
        default: break;
      }
      break;
    case Toiminto::Saapuja:
    case Toiminto::Ammunta: {
      const bool saapuja = toiminto == Toiminto::Saapuja;
      // The approach wall shows the running time its caller passed in, the shooting wall the time
      // stored in the record. The rank box below makes the same split.
      const std::int32_t oma = saapuja ? r.oma_aika : k.Totaltime;
      sija = 0;
      aika = k.Totaltime;
      switch (b.kentta) {
        case KENTTA_LAHTO: Lahtoaika_Tekstiksi(t, k, r.tarkkuus); return;
        case KENTTA_TULOS: Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, oma, r.tarkkuus); return;
        case KENTTA_SIJA: Sija_Tekstiksi(t, saapuja ? r.R : k.Rank); return;
        case KENTTA_ERO: {
          const std::int32_t ero = oma - r.johtajan_aika;
          // Stored before the tests for a blank, because a stage box drawn later at the first
          // point reads it even when the gap itself was not shown.
          r.viimeisin_ero = ero;
          if (r.paikka == 0)
            std::snprintf(t, TEKSTIN_KOKO, "  ");
          else if (ero == 0)
            std::snprintf(t, TEKSTIN_KOKO, " ");
          else
            Erotus_Tekstiksi(t, ero, r.tarkkuus);
          return;
        }
        case KENTTA_PISTE:
          if (saapuja) Pisteen_Nimi(t, r);
          return;
        case KENTTA_ETAPPI: Aika_Tekstiksi(t, TEKSTIN_KOKO, Etappiaika(r, oma), r.tarkkuus); return;
        case KENTTA_KULUNUT: Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, oma, r.tarkkuus); return;
        case KENTTA_PATRUUNAT: Patruunat_Tekstiksi(r.kilpailija, t); return;
        case KENTTA_AMPUMA_AIKA: Ammunta_Aika_Tekstiksi(r.kilpailija, t, r.tarkkuus); return;
        default: break;
      }
      break;
    }
    case Toiminto::Tapahtumat:
      sija = r.R;
      aika = r.E;
      switch (b.kentta) {
        case KENTTA_LAHTO:
          // For an 'L' event the time is the start of a sector and takes the frame's precision.
          // The other kinds fall back to '=' unless the competitor has a realised start.
          if (r.laji == 'L')
            Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, r.T, r.tarkkuus);
          else {
            const char tarkkuus = (k.Flags & TILA_TODELLINEN_LAHTOAIKA) != 0 ? r.tarkkuus : '=';
            Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, r.T, tarkkuus);
          }
          return;
        case KENTTA_MAALI: Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, r.T, r.tarkkuus); return;
        // The row-of-times fields shrink to one value here: Piirra_Erikoisboksi declines them on
        // the event wall, so they arrive as ordinary text and show the event's own time.
        case KENTTA_TULOS:
        case KENTTA_VALIAJAT:
        case KENTTA_KIERROSAJAT:
        case KENTTA_RASTIVALIT: Aika_Tekstiksi(t, TEKSTIN_KOKO, r.E, r.tarkkuus); return;
        case KENTTA_SIJA: std::snprintf(t, TEKSTIN_KOKO, "%d.", r.R); return;
        case KENTTA_ERO: {
          std::int32_t paras = r.B;
          // A finish event carries no best time in its row, so the class's best is fetched at
          // drawing time. With a result of 1 805 000 and a best of 1 800 000 the gap is 5 000;
          // when nobody has a result the gap equals the whole time.
          if (r.paikka >= MAALIPISTE) {
            paras = Sarjan_Paras_Aika(static_cast<std::int16_t>(r.sarja), nullptr);
            if (paras >= EI_AIKAA) paras = 0;  // nobody has a result
          }
          const std::int32_t ero = Rajaa_Aikaan(static_cast<long long>(r.E) - paras);
          r.viimeisin_ero = ero;
          if (ero == 0)
            std::snprintf(t, TEKSTIN_KOKO, " ");
          else
            Erotus_Tekstiksi(t, ero, r.tarkkuus);
          return;
        }
        case KENTTA_NOPEUS: Nopeus_Tekstiksi(Nopeuskoodi(s), t, r.D, r.E, 0); return;
        case KENTTA_PISTE: Pisteen_Nimi(t, r); return;
        case KENTTA_KM_AIKA: Nopeus_Tekstiksi(NOPEUS_VAUHTI, t, r.D, r.E, 0); return;
        case KENTTA_LOPPUNOPEUS:
          Tulossarakkeen_Teksti(static_cast<std::int16_t>(r.kilpailija), t, 'F', r.tarkkuus);
          return;
        case KENTTA_KELLO: Aika_Tekstiksi(t, TEKSTIN_KOKO, r.T, r.tarkkuus); return;
        case KENTTA_ETAPPI: Aika_Tekstiksi(t, TEKSTIN_KOKO, Etappiaika(r, r.E), r.tarkkuus); return;
        case KENTTA_KULUNUT: {
          // Shows the race clock, less the first start when the wall's class has no start
          // interval. At 36 600 000 with a first start of 36 000 000 the box gets 600 000. The
          // wall's class decides this, not the class of the competitor in the row.
          std::int32_t kulunut = sekunnin_kisaaika;
          if (Sarja_Kaytossa(r.seinan_sarja)) {
            const Sarja& seinan_sarja = sarjat[r.seinan_sarja];
            if (seinan_sarja.Interval == 0 && seinan_sarja.Firststart != SARJA_EI_LAHTOA)
              kulunut = Rajaa_Aikaan(static_cast<long long>(sekunnin_kisaaika) - seinan_sarja.Firststart);
          }
          Aika_Tekstiksi_Kaksoispistein(t, TEKSTIN_KOKO, kulunut, r.tarkkuus);
          return;
        }
        default: break;
      }
      break;
  }
  // Reached by fields that no case above returned for; the shared formatter gets the rank and time
  // that suit the calling wall.
  Muotoile_Kentan_Arvo(b.kentta, t, r.kilpailija, r.sarja, r.tarkkuus, sija, 0, 0, 0, aika);
}

// Boxes that draw themselves instead of a text.
bool Piirra_Erikoisboksi(HDC dc, const Boxi& b, const Kehys& kehys, Toiminto toiminto, const Rivi& r, int x, int y) {
  // True means that the box is finished and its text must be skipped. False sends the caller on to
  // Boksin_Teksti, which is how the event wall gets a single time in place of a row of them.
  switch (b.kentta) {
    case KENTTA_VALIAJAT:
      if (toiminto == Toiminto::Tapahtumat) return false;
      Piirra_Valiajat(dc, x, y, r.kilpailija, r.sarja, &b, static_cast<char>(kehys.tarkkuus));
      return true;
    case KENTTA_KIERROSAJAT:
    case KENTTA_RASTIVALIT:
      if (toiminto == Toiminto::Tapahtumat) return false;
      // The box option chooses between the two lap painters; both take the same arguments, so the
      // choice affects nothing else here.
      if ((b.optiot & BOKSI_ETAPIN_AIKANA) != 0)
        Piirra_Kierrosajat(dc, x, y, r.kilpailija, r.sarja, &b, static_cast<char>(kehys.tarkkuus));
      else
        Piirra_Kierrosaikataulu(dc, x, y, r.kilpailija, r.sarja, &b, static_cast<char>(kehys.tarkkuus));
      return true;
    case KENTTA_LAUKAUKSET:
      if (toiminto == Toiminto::Tapahtumat) return false;
      Piirra_Laukaukset(dc, x, y, kehys.Merkki, r.kilpailija, &b);
      return true;
    default: return false;
  }
}

void Tayta_Laatikko(HDC dc, const RECT& alue, COLORREF vari) {
  HBRUSH sivellin = CreateSolidBrush(vari);
  FillRect(dc, &alue, sivellin);
  DeleteObject(sivellin);
}

void Kirjoita_Laatikkoon(HDC dc, const Boxi& b, char* teksti, int x, int y) {
  // The text buffer must be writable, since fitting may shorten it in place. An empty text returns
  // before the device context's colour or mode is touched.
  const int pituus = static_cast<int>(std::strlen(teksti));
  if (pituus == 0) return;
  SetTextColor(dc, b.teksti);
  // Transparent mode keeps the box's fill visible behind the letters; an opaque background would
  // paint over it in the context's own colour.
  SetBkMode(dc, TRANSPARENT);
  Tekstin_Sovitus siirto{};
  const int uusi = Sovita_Teksti_Leveyteen(dc, teksti, pituus, b.oikea - b.x, b.tasaus, &siirto);
  TextOut(dc, x + siirto.x, y + 2, teksti, uusi);
}

// One box of a row: filled, then its text or its own drawing. The box's y
// offset counts when `y_mukana` (the list and event walls: first row only).
// The fill's top and the text's top differ only in the event wall's later rows.
void Piirra_Boksi(HDC dc, const Boxi& b, const Kehys& kehys, Toiminto toiminto, Rivi& r, int rivin_yla,
                  bool y_mukana) {
  // Box coordinates are relative to the frame, and the right and bottom edges are used just for
  // width and height. That lets the same box be drawn at another row's position.
  const int vasen = kehys.vasen + b.x;
  const int yla = rivin_yla + (y_mukana ? b.y : 0);
  const RECT alue{vasen, yla, vasen + (b.oikea - b.x), yla + (b.ala - b.y)};
  // The fill comes before the special painters because they draw on top of it; a hit target, for
  // one, shows up as bare background.
  Tayta_Laatikko(dc, alue, b.tausta);
  // With a row top of 100 and a box offset of 20, the first row's fill and text both start at 120.
  // In later event rows the fill starts at 100 and the text still at 120; in later list rows both
  // start at 100.
  const int tekstin_yla = toiminto == Toiminto::Tapahtumat ? rivin_yla + b.y : yla;
  if (Piirra_Erikoisboksi(dc, b, kehys, toiminto, r, vasen, tekstin_yla)) return;
  char teksti[TEKSTIN_KOKO];
  Boksin_Teksti(teksti, b, kehys, toiminto, r);
  Kirjoita_Laatikkoon(dc, b, teksti, vasen, tekstin_yla);
}

// Uses the same row pitch as Kehyksen_Korkeus_Riveilla, gap plus frame height, so the two have to
// change together or the last rows fall outside the window.
int Rivin_Yla(const Kehys& k, int rivi) { return k.yla + rivi * (k.Rivivali + (k.ala - k.yla)); }

// Selects the frame's font for its rows; the previous one back afterwards.
class Kehyksen_Fontti {
 public:
  Kehyksen_Fontti(HDC dc, const Kehys& k) : dc_(dc) {
    // A frame without a font draws with whatever the context has selected, and the destructor then
    // has nothing to put back.
    if (k.fontti != nullptr) vanha_ = SelectObject(dc, k.fontti);
  }
  // Must run while the device context is still held. The drawing functions ensure it by creating
  // this object inside the frame callback, within the lifetime of Seinan_Dc.
  ~Kehyksen_Fontti() {
    if (vanha_ != nullptr) SelectObject(dc_, vanha_);
  }
  Kehyksen_Fontti(const Kehyksen_Fontti&) = delete;
  Kehyksen_Fontti& operator=(const Kehyksen_Fontti&) = delete;

 private:
  HDC dc_;
  HGDIOBJ vanha_ = nullptr;
};

// The wall's window's device context for one drawing, released afterwards.
class Seinan_Dc {
 public:
  explicit Seinan_Dc(const Videoseina& s) : ikkuna_(s.ikkuna) {
    // A wall without a window leaves the context null, and each drawing function tests for that
    // and returns early.
    if (ikkuna_ != nullptr) dc_ = GetDC(ikkuna_);
  }
  ~Seinan_Dc() {
    if (dc_ != nullptr) ReleaseDC(ikkuna_, dc_);
  }
  // A copy would release the same device context a second time.
  Seinan_Dc(const Seinan_Dc&) = delete;
  Seinan_Dc& operator=(const Seinan_Dc&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND ikkuna_;
  HDC dc_ = nullptr;
};

// Entries of the wall's list up to its end mark, at most `enintaan` and 30.
int Listan_Pituus(const Videoseina& s, int enintaan) {
  // The clamp makes a negative limit mean an empty list and stops the search at 30 when no end
  // mark is found, so the loop stays within the wall's rows.
  const int raja = std::clamp(enintaan, 0, SEINAN_RIVEJA);
  int n = 0;
  while (n < raja && s.kilpailijat[n] != SEINALISTAN_LOPPU) ++n;
  return n;
}

// Draws every frame for the wall's list from its start, up to `rivit` rows
// (or only its shooting boxes): the shooting wall's rows. Unlike the list
// wall, every row places its boxes at their own y offset.
int Piirra_Ammuntarivit(HDC dc, Videoseina& s, int paikka, std::int32_t johtajan_aika, int rivit, bool vain_ammunta) {
  // Rows beyond the list's end are not drawn, yet the function returns the requested `rivit`, not
  // the number painted.
  const int n = std::min(rivit, Listan_Pituus(s, SEINAN_RIVEJA));
  Rivi yhteinen;
  Jokaiselle_Kehykselle(s, [&](const Kehys& kehys, int kehysnro) {
    Kehyksen_Fontti fontti(dc, kehys);
    for (int i = 0; i < n; ++i) {
      const int k = s.kilpailijat[i];
      // A skipped competitor keeps its row number, so its place stays unpainted and the rows below
      // do not move up.
      if (!Kilpailija_Kaytossa(k) || !Sarja_Kaytossa(kilpailijat[k]->ClassID)) continue;
      Rivi r = yhteinen;
      r.kilpailija = k;
      r.sarja = kilpailijat[k]->ClassID;
      r.paikka = paikka;
      r.tarkkuus = static_cast<char>(kehys.tarkkuus);
      r.johtajan_aika = johtajan_aika;
      const int yla = Rivin_Yla(kehys, i);
      Jokaiselle_Boksille(kehysnro, [&](const Boxi& b) {
        if (!vain_ammunta) {
          Piirra_Boksi(dc, b, kehys, Toiminto::Ammunta, r, yla, true);
          return;
        }
        if (b.kentta != KENTTA_LAUKAUKSET && b.kentta != KENTTA_PATRUUNAT && b.kentta != KENTTA_AMPUMA_AIKA) return;
        const int vasen = kehys.vasen + b.x;
        const int boksin_yla = yla + b.y;
        const RECT alue{vasen, boksin_yla, vasen + (b.oikea - b.x), boksin_yla + (b.ala - b.y)};
        if (b.kentta == KENTTA_LAUKAUKSET) {
          // Filled before the lane is looked up, so a competitor who has left the lanes loses the
          // old circles, unlike the two text boxes below, which keep their last value.
          Tayta_Laatikko(dc, alue, b.tausta);
          Piirra_Laukaukset(dc, vasen, boksin_yla, kehys.Merkki, k, &b);
          return;
        }
        // A competitor on no lane leaves these boxes as they were.
        char teksti[TEKSTIN_KOKO];
        Boksin_Teksti(teksti, b, kehys, Toiminto::Ammunta, r);
        if (teksti[0] == '\0') return;
        Tayta_Laatikko(dc, alue, b.tausta);
        Kirjoita_Laatikkoon(dc, b, teksti, vasen, boksin_yla);
      });
      // Each row starts from a copy of `yhteinen`, and the last gap is the one value handed on,
      // from row to row and from frame to frame.
      yhteinen.viimeisin_ero = r.viimeisin_ero;
    }
  });
  return rivit;
}

// One ring entry's row values by its kind; negative times read as 0.
void Tapahtuman_Arvot(Rivi& r, int piste) {
  const Kilpailija& k = *kilpailijat[r.kilpailija];
  const Sarja& s = sarjat[r.sarja];
  std::int32_t paras = 0;
  switch (r.laji) {
    case 'C':
      r.T = Kierroksen_Ohitusaika(r.kilpailija, piste);
      // Without a passing time the elapsed time stays 0; subtracting the start from a missing time
      // would give a large negative value.
      if (r.T > 0) r.E = Rajaa_Aikaan(static_cast<long long>(r.T) - k.Starttime);
      r.R = Sija_Kierroksella(r.sarja, r.E, piste, &paras, 0);
      r.D = static_cast<std::int32_t>(Kierroksen_Matka(r.sarja, piste));
      r.B = paras;
      break;
    case 'F':
      // Taken straight from the record, with no best time set: the gap box looks up the class's
      // best for a finish itself.
      r.T = static_cast<std::int32_t>(k.Finishtime);
      r.E = k.Totaltime;
      r.R = k.Rank;
      r.D = static_cast<std::int32_t>(s.Distance);
      break;
    case 'L':
    case 'M': {
      std::int32_t alku = 0;
      std::int32_t loppu = 0;
      r.E = Anna_Sektoriaika(r.kilpailija, piste, &alku, &loppu);
      // Both kinds describe the same sector and differ in which end supplies the clock time. A
      // rank is worked out at the end of the sector, not at its start.
      r.T = r.laji == 'L' ? alku : loppu;
      if (r.laji == 'M') r.R = Sija_Sektorissa(r.kilpailija, r.E, piste, &paras);
      // The distance is the sector number times the class distance, so sector 3 of a 5000 class
      // gives 15000. The product is formed in 64 bits before narrowing.
      r.D = static_cast<std::int32_t>(static_cast<long long>(piste) * s.Distance);
      break;
    }
    case 'V':
      if (s.IntermedTable != nullptr && piste >= 1 && piste <= s.Intermedpoints &&
          piste <= VALIAIKAPISTEITA_ENINTAAN) {
        // Points are numbered from 1 and the table from 0. The test above keeps out numbers beyond
        // the class's points, and such an event is drawn with zeros.
        const std::int32_t matka = s.IntermedTable[piste - 1].Matka;
        // The time is cut to the race's precision before it is ranked, so the rank rests on the
        // same figure that the row shows. Without a positive time no rank is sought.
        r.E = Katkaise_Tarkkuuteen(Anna_Valiaika(r.kilpailija, r.sarja, matka, &r.T, nullptr), Tarkkuus);
        if (r.E > 0) r.R = Sija_Valiajalla(r.kilpailija, r.sarja, r.E, matka, &paras);
        r.D = matka;
        r.B = paras;
      }
      break;
    default: break;
  }
  r.T = std::max(r.T, 0);
  r.E = std::max(r.E, 0);
  // A missing best time becomes 0, so the gap box then shows the competitor's whole time and not a
  // difference from the no-time mark.
  if (r.B == EI_AIKAA || r.B < 0) r.B = 0;
}

}  // namespace

int Sovita_Teksti_Leveyteen(HDC dc, char* teksti, int pituus, int leveys, char tasaus, Tekstin_Sovitus* siirto) {
  pituus = std::max(pituus, 0);
  SIZE koko{};
  GetTextExtentPoint32(dc, teksti, pituus, &koko);
  // The new length is estimated by proportion: 20 characters measuring 120 in a width of 60 become
  // 10, that is 8 of the text and two dots. The result is measured again for alignment but not
  // shortened a second time. A single character is left as it is.
  if (koko.cx > leveys && pituus >= 2) {
    int uusi = static_cast<int>(static_cast<double>(leveys) / koko.cx * pituus);
    // At least 2 keeps the dots from being written before the buffer; at most the old length keeps
    // the terminator from landing past the old one.
    uusi = std::clamp(uusi, 2, pituus);
    teksti[uusi - 2] = '.';
    teksti[uusi - 1] = '.';
    teksti[uusi] = '\0';
    pituus = uusi;
    GetTextExtentPoint32(dc, teksti, pituus, &koko);
  }
  int x = 0;
  // Text 40 wide in a box of 100 gets offset 30 for 'M' or 'K' and 58 for 'R' or 'O', which leave
  // 2 pixels at the right edge. Other letters align left, and text wider than the box also starts
  // at 0.
  switch (tasaus) {
    case 'M':
    case 'K': x = std::max((leveys - koko.cx) / 2, 0); break;
    case 'R':
    case 'O': x = std::max(leveys - koko.cx - 2, 0); break;
    default: break;
  }
  if (siirto != nullptr) {
    siirto->x = x;
    siirto->korkeus = koko.cy;
  }
  return pituus;
}

void Piirra_Suorakaide(HDC dc, const RECT* alue, COLORREF vari, int kynan_leveys) {
  if (dc == nullptr || alue == nullptr) return;
  HPEN kyna = CreatePen(PS_SOLID, kynan_leveys, vari);
  HGDIOBJ vanha = SelectObject(dc, kyna);
  // Draws the outline by lines back to the starting corner, so whatever is inside the rectangle
  // stays visible.
  MoveToEx(dc, alue->left, alue->top, nullptr);
  LineTo(dc, alue->right, alue->top);
  LineTo(dc, alue->right, alue->bottom);
  LineTo(dc, alue->left, alue->bottom);
  LineTo(dc, alue->left, alue->top);
  // The old pen goes back first, because a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, vanha);
  DeleteObject(kyna);
}

int Piirra_Laukaukset(HDC dc, int x, int y, int koko, int kilpailija, const Boxi* boksi) {
  const int rata = Rata_Kilpailijalle(kilpailija);
  if (rata < 0 || boksi == nullptr || dc == nullptr) return 0;
  const int leveys = boksi->oikea - boksi->x;
  // Five circles and the four gaps of 6 between them. With size 10 that is 74, so a box 100 wide
  // starts the row 13 in for 'M' and 26 in for 'R'.
  const int tarve = 5 * koko + 24;
  int siirto = 0;
  if (boksi->tasaus == 'M')
    siirto = std::max((leveys - tarve) / 2, 0);
  else if (boksi->tasaus == 'R')
    siirto = std::max(leveys - tarve, 0);
  HBRUSH sivellin = CreateSolidBrush(boksi->teksti);
  HGDIOBJ vanha = SelectObject(dc, sivellin);
  // Without a pen the circles get no outline. This is a stock object, so it is deselected below
  // but not deleted.
  HGDIOBJ vanha_kyna = SelectObject(dc, GetStockObject(NULL_PEN));
  // Bit 0 is the leftmost target. With bits 0 and 2 set, the first and third places stay empty and
  // circles are drawn at the second, fourth and fifth.
  const std::uint8_t osumat = ampumaradat[rata].osumat;
  int kx = x + siirto + 2;
  for (int i = 0; i < 5; ++i) {
    // A hit leaves the background; a standing target is a filled circle.
    if ((osumat & (1u << i)) == 0) Ellipse(dc, kx, y + 2, kx + koko - 2, y + koko - 2);
    kx += koko + 6;
  }
  SelectObject(dc, vanha_kyna);
  SelectObject(dc, vanha);
  DeleteObject(sivellin);
  // Counts the target places handled, not the circles drawn; 0 means that nothing was painted.
  return 5;
}

int Ammunta_Aika_Tekstiksi(int kilpailija, char* teksti, int) {
  teksti[0] = '\0';
  const int rata = Rata_Kilpailijalle(kilpailija);
  if (rata < 0) return 0;
  const Ampumarata& r = ampumaradat[rata];
  // While `numero` is above 0 the time runs with the race clock; otherwise it stands at the stored
  // end time. An arrival of 1 000 and an end of 26 000 give 25 000, and an end before the arrival
  // reads as 0. The buffer needs at least 16 bytes.
  const long long loppu = r.numero > 0 ? Lue_Kisakello('@') : static_cast<long long>(r.sarja_aika);
  const std::int32_t aika = std::max(Rajaa_Aikaan(loppu - r.saapumisaika), 0);
  return Sekunnit_Yhdella_Desimaalilla(teksti, 16, aika);
}

int Patruunat_Tekstiksi(int kilpailija, char* teksti) {
  teksti[0] = '\0';
  const int rata = Rata_Kilpailijalle(kilpailija);
  if (rata < 0) return 0;
  // Shots left out of the allowed maximum: 8 allowed and 5 fired gives "3". On no lane the text
  // stays empty, which Piirra_Ammuntarivit uses as the sign to leave the box alone.
  return std::snprintf(teksti, 16, "%d", ammuntaasetukset.Laukaus_max - ampumaradat[rata].laukaukset);
}

int Piirra_Videoseina(int seina, int merkitty, int listan_pituus) {
  if (!Seina_Kelpaa(seina)) return -1;
  Videoseina& s = videoseinat[seina];
  Seinan_Dc piirto(s);
  HDC dc = piirto.dc();
  if (dc == nullptr) return -1;
  const int pituus = Listan_Pituus(s, listan_pituus);
  // Drawing starts from the marked competitor's entry when it is in the list, otherwise from the
  // top. With 10 entries and the mark at index 3, `n` becomes 7 and the window is sized for 7
  // rows.
  int alku = 0;
  for (int i = 0; i < pituus; ++i)
    if (merkitty >= 0 && s.kilpailijat[i] == merkitty) alku = i;
  const int n = pituus - alku;
  Sovita_Ja_Tyhjenna(dc, s, n);
  const bool maalissa = s.Paikka == MAALIPISTE;
  int suurin = -1;
  Jokaiselle_Kehykselle(s, [&](const Kehys& kehys, int kehysnro) {
    // Frames with either flag belong to Piirra_Saapuja, whose test is the exact opposite, so the
    // two functions share a wall without painting each other's frames.
    if ((kehys.Flags & (KEHYS_LASKEE_AIKAA | KEHYS_KAANTYVA)) != 0) return;
    Kehyksen_Fontti fontti(dc, kehys);
    Rivi yhteinen;
    const int rivit = std::min<int>(kehys.Toistot, n);
    for (int i = 0; i < rivit; ++i) {
      const int kohta = alku + i;
      const int listattu = s.kilpailijat[kohta];
      if (listattu == SEINALISTAN_LOPPU) break;
      if (!Kilpailija_Kaytossa(listattu)) continue;
      int k = listattu;
      if ((kehys.Flags & KEHYS_OSUUS) != 0) {
        // The listed entry stands for the team, and the frame picks the runner of its own leg. If
        // that slot is not in use, the listed competitor is shown instead.
        const int juoksija = Hae_Osuuden_Juoksija(listattu, kehys.Osuus);
        if (Kilpailija_Kaytossa(juoksija)) k = juoksija;
      }
      Rivi r = yhteinen;
      r.kilpailija = k;
      // A leg's runner is shown in its own (leg) class.
      r.sarja = Sarja_Kaytossa(s.sarja) && k == listattu ? s.sarja : kilpailijat[k]->ClassID;
      if (!Sarja_Kaytossa(r.sarja)) continue;
      r.paikka = s.Paikka;
      r.tarkkuus = static_cast<char>(kehys.tarkkuus);
      // At the finish the rank comes from the record, elsewhere it is counted by drawn row: with
      // `ensimmainen_sija` 4 the third row gets 6.
      r.R = maalissa ? kilpailijat[k]->Rank : s.ensimmainen_sija + i;
      // The time goes with the list entry, not with `k`, so a leg's runner is shown beside the
      // time listed for the team.
      r.rivin_aika = s.rivien_ajat[kohta];
      r.vertailuaika = s.vertailuaika;
      const int yla = Rivin_Yla(kehys, i);
      Jokaiselle_Boksille(kehysnro,
                          [&](const Boxi& b) { Piirra_Boksi(dc, b, kehys, Toiminto::Lista, r, yla, i == 0); });
      yhteinen.viimeisin_ero = r.viimeisin_ero;
      suurin = std::max(suurin, kohta);
    }
  });
  // The highest list index drawn in any frame, or -1 when no row was drawn; it is an index in the
  // list, not a row count.
  return suurin;
}

int Piirra_Saapuja(int seina, int kilpailija, int paikka, int johtajan_aika, int oma_aika, int sija) {
  if (!Seina_Kelpaa(seina) || kilpailija == -1) return 0;
  if (!Kilpailija_Kaytossa(kilpailija) || !Sarja_Kaytossa(kilpailijat[kilpailija]->ClassID)) return 0;
  Videoseina& s = videoseinat[seina];
  Seinan_Dc piirto(s);
  HDC dc = piirto.dc();
  if (dc == nullptr) return 0;
  Rivi yhteinen;
  Jokaiselle_Kehykselle(s, [&](const Kehys& kehys, int kehysnro) {
    if ((kehys.Flags & (KEHYS_LASKEE_AIKAA | KEHYS_KAANTYVA)) == 0) return;
    Kehyksen_Fontti fontti(dc, kehys);
    // The last gap passes from frame to frame, so a stage box at the first point can use a gap box
    // drawn in an earlier frame of the list.
    Rivi r = yhteinen;
    r.kilpailija = kilpailija;
    r.sarja = kilpailijat[kilpailija]->ClassID;
    r.paikka = paikka;
    r.tarkkuus = static_cast<char>(kehys.tarkkuus);
    r.R = sija;
    r.johtajan_aika = johtajan_aika;
    r.oma_aika = oma_aika;
    Jokaiselle_Boksille(kehysnro,
                        [&](const Boxi& b) { Piirra_Boksi(dc, b, kehys, Toiminto::Saapuja, r, kehys.yla, true); });
    yhteinen.viimeisin_ero = r.viimeisin_ero;
  });
  return 0;
}

int Piirra_Ammuntaseina(int seina, int paikka, int johtajan_aika, int rivit) {
  if (!Seina_Kelpaa(seina)) return rivit;
  Videoseina& s = videoseinat[seina];
  Seinan_Dc piirto(s);
  HDC dc = piirto.dc();
  if (dc == nullptr) return rivit;
  // Clears the whole wall even when `rivit` is 0, which is how an empty shooting wall gets
  // painted.
  Sovita_Ja_Tyhjenna(dc, s, rivit);
  if (rivit > 0) Piirra_Ammuntarivit(dc, s, paikka, johtajan_aika, rivit, false);
  return rivit;
}

int Paivita_Ammuntalaatikot(int seina, int paikka, int johtajan_aika, int rivit) {
  if (!Seina_Kelpaa(seina)) return rivit;
  Videoseina& s = videoseinat[seina];
  Seinan_Dc piirto(s);
  HDC dc = piirto.dc();
  if (dc == nullptr) return rivit;
  // Neither resizes nor clears, so names and other boxes stay from the last Piirra_Ammuntaseina;
  // the list must still be in the same order or the shots land beside another name.
  if (rivit > 0) Piirra_Ammuntarivit(dc, s, paikka, johtajan_aika, rivit, true);
  return rivit;
}

int Piirra_Paikan_Tapahtumat(int seina, int paikka) {
  if (!Seina_Kelpaa(seina)) return -2;
  Videoseina& s = videoseinat[seina];
  Seinan_Dc piirto(s);
  HDC dc = piirto.dc();
  if (dc == nullptr) return -2;
  // A negative count sizes the window by each frame's own Toistot, since the number of matching
  // events is not known yet.
  Sovita_Ja_Tyhjenna(dc, s, -1);
  int viimeksi_piirretty = 0;
  Jokaiselle_Kehykselle(s, [&](const Kehys& kehys, int kehysnro) {
    if ((kehys.Flags & (KEHYS_LASKEE_AIKAA | KEHYS_KAANTYVA)) != 0) return;
    Kehyksen_Fontti fontti(dc, kehys);
    // The first 19 entries shown are remembered so that a repeat is skipped.
    constexpr int MUISTETTUJA = 19;
    struct Nahty {
      int kilpailija;
      int piste;
      char laji;
    } nahdyt[MUISTETTUJA];
    int nahtyja = 0;
    int rivi = 0;
    // Entries are read one at a time, newest first, each under the ring's own lock. An event added
    // meanwhile shifts the older ones by a place, so the same entry can come up twice; the repeat
    // check below catches it while it is among those remembered.
    for (int n = 0; n < KIERTOLISTAN_KOKO && rivi < kehys.Toistot; ++n) {
      std::uint16_t piste = 0;
      std::uint8_t laji = 0;
      const int k = Lue_Kiertolistasta(static_cast<std::uint16_t>(n), &piste, &laji);
      // An entry that names nobody ends the frame's walk, whereas a deleted competitor is merely
      // passed over.
      if (k < 0) break;
      // A competitor deleted since its event is passed over.
      if (!Kilpailija_Kaytossa(k)) continue;
      bool toisto = false;
      for (int i = 0; i < nahtyja && !toisto; ++i)
        toisto = nahdyt[i].kilpailija == k && nahdyt[i].piste == piste && nahdyt[i].laji == static_cast<char>(laji);
      if (toisto) continue;
      // A negative `paikka` accepts all points. A finish event is also accepted on a finish wall
      // when its stored point is not exactly MAALIPISTE.
      if (paikka >= 0 && piste != paikka && !(laji == 'F' && paikka == MAALIPISTE)) continue;
      if (!Sarja_Kaytossa(kilpailijat[k]->ClassID)) continue;
      if (nahtyja < MUISTETTUJA) nahdyt[nahtyja++] = {k, piste, static_cast<char>(laji)};
      // A fresh row for each event, so the last gap starts from 0 and is not carried over as on
      // the other walls.
      Rivi r;
      r.kilpailija = k;
      r.sarja = kilpailijat[k]->ClassID;
      r.seinan_sarja = s.sarja;
      r.paikka = piste;
      r.laji = static_cast<char>(laji);
      r.tarkkuus = static_cast<char>(kehys.tarkkuus);
      Tapahtuman_Arvot(r, piste);
      const int yla = Rivin_Yla(kehys, rivi);
      Jokaiselle_Boksille(kehysnro,
                          [&](const Boxi& b) { Piirra_Boksi(dc, b, kehys, Toiminto::Tapahtumat, r, yla, rivi == 0); });
      ++rivi;
    }
    // Overwritten by each frame drawn, so the result is the row count of the last such frame in
    // list order, not a total.
    viimeksi_piirretty = rivi;
  });
  if (viimeksi_piirretty == 0) UpdateWindow(s.ikkuna);
  return viimeksi_piirretty;
}

int Tayta_Seinan_Tulokset(int seina, int kilpailija, int yksittainen, HWND lista) {
  if (!Seina_Kelpaa(seina)) return 0;
  Videoseina& s = videoseinat[seina];
  if (!Sarja_Kaytossa(s.sarja)) return 0;
  const int pituus = Listan_Pituus(s, SEINAN_RIVEJA);
  // The time limit handed to the ranking. It has to be worked out before the ranking runs, because
  // that call overwrites the list and the row times it is read from.
  std::int32_t raja = 0;
  if (yksittainen != 0) {
    if (Kilpailija_Kaytossa(kilpailija)) {
      const std::int32_t tulos = kilpailijat[kilpailija]->Totaltime;
      // At the finish a positive result is the limit; without one, and at every other point, the
      // wall's running time is used.
      raja = s.Paikka == MAALIPISTE && tulos > 0 ? tulos : s.juokseva_aika;
    }
  } else if (pituus > 0) {
    // The last row is the default reference, replaced by the row of `kilpailija` when it is in the
    // list. A row time below 1 counts as missing and gives way to the running time.
    int kohta = pituus - 1;
    for (int i = 0; i < pituus; ++i)
      if (kilpailija >= 0 && s.kilpailijat[i] == kilpailija) kohta = i;
    if (s.Paikka == MAALIPISTE) {
      const int k = s.kilpailijat[kohta];
      const std::int32_t tulos = Kilpailija_Kaytossa(k) ? kilpailijat[k]->Totaltime : 0;
      raja = tulos > 0 ? tulos : s.juokseva_aika;
    } else
      raja = s.rivien_ajat[kohta] < 1 ? s.juokseva_aika : s.rivien_ajat[kohta];
  }
  // The arrays hold 30 rows and the end mark.
  const int rivit = std::clamp<int>(s.rivit, 1, SEINAN_RIVEJA);
  // The ranking writes directly into the wall's own list, row times and reference time, so the
  // next Piirra_Videoseina draws the new order without any copying.
  auto* lista_karsinat = reinterpret_cast<std::int16_t*>(s.kilpailijat);
  std::int16_t johtaja = -1;
  int sija = 0;
  int maara = 0;
  if (s.Paikka == MAALIPISTE) {
    maara = Jarjesta_Maalissa(raja, s.sarja, lista_karsinat, s.rivien_ajat, &johtaja, &s.vertailuaika, &sija, rivit,
                              lista);
    // Without a finisher there is no leader's time to give the class.
    if (johtaja >= 0) sarjat[s.sarja].Leader = static_cast<std::uint32_t>(s.vertailuaika);
  } else
    maara = Jarjesta_Valiaikapisteella(raja, s.sarja, lista_karsinat, s.rivien_ajat, &johtaja, &s.vertailuaika,
                                       &sija, s.Paikka, rivit, lista);
  s.ensimmainen_sija = static_cast<std::int16_t>(sija);
  return maara;
}

int Valitse_Odotettava(HWND lista, int seina) {
  if (!Seina_Kelpaa(seina)) return -1;
  Videoseina& s = videoseinat[seina];
  const int k = Sarja_Kaytossa(s.sarja) ? Tayta_Pisteelle_Tulevat(static_cast<std::uint16_t>(s.sarja),
                                                                  static_cast<std::uint16_t>(s.Paikka), lista)
                                        : -1;
  if (!Kilpailija_Kaytossa(k)) {
    // The end mark in the first place makes Listan_Pituus return 0, so a wall with nobody to wait
    // for has no rows to draw.
    s.kilpailijat[0] = SEINALISTAN_LOPPU;
    s.kilpailija = -1;
    return -1;
  }
  s.kilpailija = static_cast<std::int16_t>(k);
  // Set before the ranking is filled, because Tayta_Seinan_Tulokset takes this running time as its
  // limit when the competitor has no finish result.
  s.juokseva_aika = Juokseva_Aika(k, s.sarja, sekunnin_kisaaika);
  Tayta_Seinan_Tulokset(seina, k, 1, nullptr);
  s.aikamerkki = 0;
  return k;
}
