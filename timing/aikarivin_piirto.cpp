/*
 * Turns a row of the time list into text and paints it, with the competitor cells placed by a
 * layout read from the settings file. Lue_Aikarivin_Asetukset fills aikarivin_sarakkeet,
 * Laske_Aikarivin_Sarakejarjestys orders the columns that fit, and Rakenna_Aikarivin_Nayttolista
 * copies them to aikarivin_nayttolista, which the drawing functions walk up to its end mark. A
 * row's left part comes from Muotoile_Aikarivin_Alku and is handed to Piirra_Aikarivi, which
 * settles the competitor's state once and formats the cells from it. merkkileveys has to be set
 * before the settings are read, because positions given in characters are multiplied by it.
 */
#include "timing/aikarivin_piirto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "competitors/seurat.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijan_sarja.h"
#include "racedata/matkat.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikahaut.h"
#include "splits/valiaikapisteet.h"
#include "timing/aikalista.h"

int merkkileveys = 0;
Aikarivisarake aikarivin_sarakkeet[AIKARIVIN_SARAKKEITA] = {};
// Starts with the end mark in front, so drawing before the first read shows no competitor columns.
// The extra element keeps room for the mark when every column is shown.
Aikarivin_Nayttosarake aikarivin_nayttolista[AIKARIVIN_SARAKKEITA + 1] = {{AIKARIVIN_LOPPUMERKKI, 0, 0}};
std::string aikarivin_luettu_osio;

namespace {

constexpr const char* OSIO = "Aikarivi";
// A day in milliseconds, added to an elapsed time that came out negative because midnight passed
// after the start.
constexpr std::int32_t VUOROKAUSI = 86'400'000;
// Below this a position read from the file is refused.
constexpr int PIENIN_PAIKKA = 19;
// Positions all at most this are characters, else pixels.
constexpr int MERKKIPAIKKOJEN_RAJA = 200;
constexpr int KOODIN_LEVEYS = 10;

// The columns left to right by index; AIKARIVIN_LOPPUMERKKI after the last.
unsigned char sarakejarjestys[AIKARIVIN_SARAKKEITA] = {
    AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI,
    AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI, AIKARIVIN_LOPPUMERKKI};

// The default width of a column read from the file, by index.
constexpr std::uint8_t OLETUSLEVEYS[AIKARIVIN_SARAKKEITA] = {8, 24, 8, 12, 24, 4, 12, 12, 4};
// The layout without the section: position in characters, width, hidden.
constexpr Aikarivisarake SISAANRAKENNETTU[AIKARIVIN_SARAKKEITA] = {
    {22, 6, true}, {45, 20, false}, {114, 6, false}, {114, 6, false}, {25, 20, false},
    {20, 4, false}, {86, 12, false}, {57, 12, false}, {48, 4, false},
};

// A blank means the kind has no mark of its own; the colour is then taken from the row's channel.
char Lajin_Merkki(int laji) {
  switch (laji) {
    case TLAJI_MAALIAIKA: return '=';
    case TLAJI_LAHTOAIKA: return 'L';
    case TLAJI_VALIAIKA: return 'V';
    case TLAJI_KIERROSAIKA: return 'C';
    case TLAJI_SAKKOKIERROS: return 'S';
    case TLAJI_HYROX_VAIHE: return 'H';
    case TLAJI_PERUTTU: return 'x';
    default: return ' ';
  }
}

// Codes 32..127 map to 0..95 and the rest to 0: '=' (61) gives 29. Taking an unsigned char keeps
// bytes above 127 from arriving as negative numbers.
int Varin_Indeksi(unsigned char merkki) { return merkki < 32 || merkki > 127 ? 0 : merkki - 32; }

// Negative when the clock time is earlier in the day than the start; the callers decide what to
// make of that.
std::int32_t Lahdosta(std::int32_t kellonaika, const Kilpailija& k) {
  return kellonaika - static_cast<std::int32_t>(k.Starttime);
}

// With kamera false the waiting flag is ignored and the state is the plain result with its rank.
Aikarivin_Tilanne Tulos(const Kilpailija& k, bool kamera) {
  Aikarivin_Tilanne t;
  t.tila = kamera && (k.Flags & TILA_ODOTTAA_MAALIKAMERAA) ? ARIVI_ODOTTAA_KAMERAA : ARIVI_LOPPUTULOS;
  t.aika = k.Totaltime;
  t.sija = k.Rank;
  return t;
}

// At the split at the distance: the elapsed time there, the point's number
// and the rank.
Aikarivin_Tilanne Valiajalla(int karsina, int sarja, std::int32_t avain) {
  Aikarivin_Tilanne t;
  t.tila = ARIVI_VALIAJALLA;
  std::int32_t kellonaika = 0;
  std::int16_t ohi = 0;
  t.aika = Anna_Valiaika(karsina, sarja, avain, &kellonaika, &ohi);
  if (t.aika < 0) t.aika += VUOROKAUSI;
  // Without a table or past the last point neither number nor rank; between
  // two points the rank among the times at that distance, no number.
  const int indeksi = Valiaikapisteen_Indeksi(sarja, avain);
  // Index 0 is the first point and gives number 1. Index -1 gives number 0, which leaves the
  // result cell empty while the rank is still looked up; anything lower skips both.
  if (indeksi >= -1) {
    t.valinumero = indeksi + 1;
    std::int32_t paras = 0;
    t.sija = Sija_Valiajalla(karsina, sarja, t.aika, avain, &paras);
  }
  return t;
}

// The lap shown and the lap ranked on are separate arguments, because the printed line ranks on
// the competitor's Rounds and not on the lap it shows.
Aikarivin_Tilanne Kierroksella(int sarja, int kierros, std::int32_t kulunut, int sijan_kierros) {
  Aikarivin_Tilanne t;
  t.tila = ARIVI_KIERROKSELLA;
  t.aika = kulunut;
  t.numero = kierros;
  std::int32_t paras = 0;
  t.sija = Sija_Kierroksella(sarja, kulunut, sijan_kierros, &paras, 0);
  return t;
}

// The state by the row's applied time; false when the row's kind does not decide it.
bool Tilanne_Rivin_Ajasta(const Ruutuaika& rivi, int karsina, const Kilpailija& k, int sarja,
                          Aikarivin_Tilanne* t) {
  // A row whose time has not been applied says nothing about the competitor, so the caller falls
  // back on the competitor's own data.
  if (!(rivi.liput & RIVI_KAYTETTY)) return false;
  const std::uint32_t aika = static_cast<std::uint32_t>(rivi.aika);
  char tyyppi = 0;
  switch (rivi.laji) {
    case TLAJI_MAALIAIKA:
      *t = Tulos(k, true);
      return true;
    case TLAJI_VALIAIKA: {
      const int avain = Avain_Ajalle(karsina, aika, AT_VALIAIKA, &tyyppi);
      // Key 0 means the row's time was not found among the competitor's splits. The state is then
      // a result carrying the row's own time and no rank.
      if (avain == 0) {
        *t = Aikarivin_Tilanne{ARIVI_LOPPUTULOS, rivi.aika};
        return true;
      }
      *t = Valiajalla(karsina, sarja, avain);
      return true;
    }
    case TLAJI_KIERROSAIKA: {
      int kierros = Avain_Ajalle(karsina, aika, AT_KIERROS, &tyyppi);
      std::int32_t kulunut = 0;
      // When the row's time is a stored lap, the elapsed time is counted from the row; otherwise
      // the competitor's latest lap stands in for it.
      if (kierros != 0) {
        kulunut = Lahdosta(rivi.aika, k);
        // A start at 23:50 (85,800,000) and a lap at 00:10 (600,000) give -85,200,000; adding a
        // day makes it 1,200,000, or 20 minutes.
        if (kulunut < 0) kulunut += VUOROKAUSI;
      } else {
        kierros = k.Rounds;
        kulunut = Lahdosta(Kierroksen_Ohitusaika(karsina, kierros), k);
      }
      // Without a lap or a positive elapsed time there is nothing to rank, so the rank cell stays
      // empty. The result cell is empty too unless the time is positive.
      if (kulunut <= 0 || kierros == 0) {
        *t = Aikarivin_Tilanne{ARIVI_EI_MITAAN, kulunut};
        return true;
      }
      *t = Kierroksella(sarja, kierros, kulunut, kierros);
      return true;
    }
    case TLAJI_SAKKOKIERROS: {
      *t = Aikarivin_Tilanne{ARIVI_SAKKOKIERROKSET};
      // Other record types hold no loops to look up; both numbers stay 0 and the cell shows a
      // count of 0.
      if (sarjat[sarja].Lajin_Tietuetyyppi != TIETUETYYPPI_AIKA_JA_SAKOT) return true;
      const int avain = Avain_Ajalle(karsina, aika, AT_SAKKOKIERROS, &tyyppi);
      if (avain != 0) {
        t->numero = Kierretyt_Sakkokierrokset(karsina, avain);
        t->valinumero = avain;
      }
      return true;
    }
    case TLAJI_HYROX_VAIHE: {
      const int avain = Avain_Ajalle(karsina, aika, AT_ASEMALLE, &tyyppi);
      if (avain == 0) {
        *t = Aikarivin_Tilanne{ARIVI_LOPPUTULOS, rivi.aika};
        return true;
      }
      const std::uint32_t vali = sarjat[sarja].Distance;
      t->tila = ARIVI_VALIAJALLA;
      // The key is a distance and the class Distance the length of one leg, so key 3000 with
      // Distance 1000 is number 3. A Distance of 0 would divide by zero, so the key itself is used
      // then.
      t->valinumero = vali > 0 ? avain / static_cast<int>(vali) : avain;
      t->aika = std::max(Lahdosta(rivi.aika, k), 0);
      std::int32_t paras = 0;
      // A blank, a control character or '*' is no usable record type for the ranking, so the type
      // that was searched for is used instead.
      const char laji = tyyppi > ' ' && tyyppi != '*' ? tyyppi : AT_ASEMALLE;
      t->sija = Sija_Asemalla(karsina, t->aika, t->valinumero, &paras, laji);
      t->numero = 0;
      return true;
    }
    default:
      return false;
  }
}

// Starting from x, the shown column with the smallest position above x and
// below the width; the lower index wins a tie.
int Seuraava_Sarake(int x, int leveys) {
  // Both bounds are strict: a column at x itself is passed over, which lets a caller step on by
  // giving the position just found. Of two columns at the same position only the lower index is
  // therefore reached; in the built-in layout indexes 2 and 3 are both at 114 and index 2 is the
  // one shown.
  int paras = -1;
  for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) {
    const Aikarivisarake& s = aikarivin_sarakkeet[i];
    if (s.piilossa || s.paikka <= x || s.paikka >= leveys) continue;
    if (paras < 0 || s.paikka < aikarivin_sarakkeet[paras].paikka) paras = i;
  }
  return paras;
}

// The time pane's width counts first; the main window is asked only while the pane has none. With
// neither the result is 0 or less, and no column fits.
int Asiakasalueen_Leveys() {
  int leveys = aikaruutu.right - aikaruutu.left;
  RECT r{};
  if (leveys <= 0 && IsWindow(paaikkuna) && GetClientRect(paaikkuna, &r)) leveys = r.right - r.left;
  return leveys;
}

// Limits a position to what the 16-bit field can hold: 40000 becomes 32767 and does not wrap to a
// negative number.
std::int16_t Paikaksi(long arvo) {
  return static_cast<std::int16_t>(std::clamp<long>(arvo, -32768, 32767));
}

}  // namespace

Aikarivin_Tilanne Aikarivin_Tilanne_Tulosteeseen(int karsina, const Kilpailija& k) {
  // Tested before the class, so a finished competitor prints a result even when the class number
  // is not valid.
  if (k.Totaltime > 0 && !(k.Flags & TILA_EI_LOPPUTULOSTA)) return Tulos(k, false);
  const int sarja = k.ClassID;
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return {};
  if (sarjat[sarja].Intermedpoints > 0) {
    int matka = 0;
    // A class with split points stops here when no split has been recorded; its laps are not
    // tried, unlike on the screen.
    if (Viimeisin_Valiaika(karsina, &matka) < 0) return {};
    return Valiajalla(karsina, sarja, matka);
  }
  if (On_Kierroskisa(sarja)) {
    int kierros = 0;
    const std::int32_t ohitus = static_cast<std::int32_t>(Viimeisin_Kierros(karsina, &kierros));
    if (kierros < 1) return {};
    return Kierroksella(sarja, kierros, Lahdosta(ohitus, k), k.Rounds);
  }
  return {};
}

Aikarivin_Tilanne Aikarivin_Tilanne_Rivilla(const Ruutuaika& rivi, int karsina, const Kilpailija& k) {
  const int sarja = k.ClassID;
  if (!Sarja_Kelpaa(sarja) || sarja < 1) return {};
  // This family shows only finished or unfinished, so it is settled before the row's own time is
  // looked at.
  if (sarjat[sarja].Sporttype_Family == LAJI_KUNTOILU) {
    const bool kesken = k.Totaltime < 1 || (k.Flags & TILA_EI_LOPPUTULOSTA);
    return Aikarivin_Tilanne{kesken ? ARIVI_KESKEN : ARIVI_VALMIS};
  }
  Aikarivin_Tilanne t;
  // The order is the rule: the row's applied time first, then a final result, then the latest
  // split, then the latest lap.
  if (Tilanne_Rivin_Ajasta(rivi, karsina, k, sarja, &t)) return t;
  if (k.Totaltime > 0 && !(k.Flags & TILA_EI_LOPPUTULOSTA)) return Tulos(k, true);
  int matka = 0;
  if (Viimeisin_Valiaika(karsina, &matka) >= 0) return Valiajalla(karsina, sarja, matka);
  if (On_Kierroskisa(sarja)) {
    int kierros = 0;
    const std::int32_t ohitus = static_cast<std::int32_t>(Viimeisin_Kierros(karsina, &kierros));
    if (kierros > 0 && ohitus > 0) return Kierroksella(sarja, kierros, Lahdosta(ohitus, k), kierros);
  }
  // Time 0 and rank 0 leave both the result and the rank cell empty.
  return Aikarivin_Tilanne{ARIVI_LOPPUTULOS, 0};
}

int Muotoile_Aikarivin_Solu(char kirjain, char* teksti, const Kilpailija& k, Aikarivin_Tila tila, int sija,
                            std::int32_t aika, int numero, int valinumero) {
  // Cleared first, so the branches that return 0 at once leave an empty string behind.
  teksti[0] = '\0';
  const Sarja* s = Kilpailijan_Sarja(k);
  const char tarkkuus = Sarjan_Tarkkuus(s);
  char aikateksti[24];
  switch (kirjain) {
    case 'a': {
      // The first place is a star or a blank, so bib 12 reads "*12" or " 12" and the numbers stay
      // aligned.
      const bool tahti = (k.Flags & (TILA_EI_LOPPUTULOSTA | TILA_ULKOPUOLINEN)) != 0;
      return std::snprintf(teksti, AIKARIVIN_SOLU, "%c%d", tahti ? '*' : ' ', k.Bib);
    }
    case 'b':
      return s != nullptr ? Kentta_Tekstiksi(teksti, s->Class, static_cast<int>(sizeof s->Class)) : 0;
    case 'c':
      return Kentta_Tekstiksi(teksti, k.Name, 32);
    case 'f':
      return Lyhenna_Seuran_Nimi(k.Clubname, static_cast<int>(sizeof k.Clubname), teksti);
    case 'g':
    case 'h': {
      const std::int32_t kello = static_cast<std::int32_t>(kirjain == 'g' ? k.Starttime : k.Finishtime);
      if (kello < 1) return 0;
      return Aika_Tekstiksi(teksti, AIKARIVIN_SOLU, kello, tarkkuus == '@' ? '@' : '?');
    }
    case 'i': {
      switch (tila) {
        case ARIVI_VALIAJALLA:
        case ARIVI_KIERROKSELLA: {
          const int n = tila == ARIVI_VALIAJALLA ? valinumero : numero;
          if (tila == ARIVI_VALIAJALLA && n == 0) return 0;
          Aika_Tekstiksi(aikateksti, aika, tarkkuus);
          // Squeezes the blanks out of the time so that it follows the "] " directly. std::remove
          // only shifts the characters forward and returns the new end, so the terminator has to
          // be written there.
          char* loppu = std::remove(aikateksti, aikateksti + std::strlen(aikateksti), ' ');
          *loppu = '\0';
          return std::snprintf(teksti, AIKARIVIN_SOLU, "%d] %s", n, aikateksti);
        }
        case ARIVI_SAKKOKIERROKSET: {
          char matka[24];
          Sarjan_Matka_Tekstiksi(matka, valinumero, 15, k.ClassID, 0);
          return std::snprintf(teksti, AIKARIVIN_SOLU, "%s=%d", matka, numero);
        }
        case ARIVI_VALMIS: return std::snprintf(teksti, AIKARIVIN_SOLU, "Valmis");
        case ARIVI_KESKEN: return std::snprintf(teksti, AIKARIVIN_SOLU, "Kesken");
        default:
          if (aika < 1) return 0;
          if (s != nullptr && (s->LiputA & SARJA_A_AJAN_MUKAAN_SIJOITUS))
            return Aika_Tekstiksi_Kaksoispistein(teksti, AIKARIVIN_SOLU, aika, tarkkuus);
          // Without the flag the total is printed as a number in hundredths, not as a time: 12345
          // becomes "123.45".
          return std::snprintf(teksti, AIKARIVIN_SOLU, "%.02f", k.Totaltime / 100.0);
      }
    }
    case 'n':
      switch (tila) {
        case ARIVI_LOPPUTULOS:
          return sija >= 1 ? std::snprintf(teksti, AIKARIVIN_SOLU, "%d.", sija) : 0;
        case ARIVI_VALIAJALLA:
        case ARIVI_KIERROKSELLA:
          return sija >= 1 ? std::snprintf(teksti, AIKARIVIN_SOLU, "%d)", sija) : 0;
        case ARIVI_ODOTTAA_KAMERAA: return std::snprintf(teksti, AIKARIVIN_SOLU, "FF");
        case ARIVI_VALMIS: return std::snprintf(teksti, AIKARIVIN_SOLU, "(ei)");
        case ARIVI_KESKEN: return std::snprintf(teksti, AIKARIVIN_SOLU, "(-)");
        default: return 0;
      }
    default:
      return 0;
  }
}

int Aikarivin_Koodi(char* teksti, const Ruutuaika& rivi, const Kilpailija* k) {
  teksti[0] = '\0';
  // The bound covers a code that fills its field with no terminator; this is also why the copy
  // below adds its own NUL.
  const std::size_t n = strnlen(rivi.koodi, sizeof rivi.koodi);
  if (n == 0) {
    return k != nullptr ? Pura_Pakattu_Tunnus(teksti, k->Tag, KOODIN_LEVEYS) : 0;
  }
  // Compared as unsigned, since a letter above 127 would be negative in a signed char and be taken
  // for a packed code.
  if (static_cast<unsigned char>(rivi.koodi[0]) >= 32) {
    std::memcpy(teksti, rivi.koodi, n);
    teksti[n] = '\0';
    return static_cast<int>(n);
  }
  return Pura_Pakattu_Tunnus(teksti, reinterpret_cast<const unsigned char*>(rivi.koodi), KOODIN_LEVEYS);
}

int Aikarivin_Varin_Indeksi(const Ruutuaika* rivi) {
  const bool aika = (rivi->liput & RIVI_KAYTOSSA) && (rivi->liput & RIVI_AIKA);
  if (!aika) return 0;
  const char merkki = Lajin_Merkki(rivi->laji);
  // The mark goes before the channel: an 'L' row gives 76 - 32 = 44 whichever channel it came
  // from.
  return Varin_Indeksi(static_cast<unsigned char>(merkki != ' ' ? merkki : rivi->kanava));
}

int Muotoile_Aikarivin_Alku(const Ruutuaika* rivi, char* teksti) {
  int n = std::snprintf(teksti, AIKARIVIN_TEKSTI, "%3d:", rivi->rivinumero);
  const bool aika = (rivi->liput & RIVI_KAYTOSSA) && (rivi->liput & RIVI_AIKA);
  // A row without a time keeps just its number, as in "  7:", and gets colour 0.
  if (!aika) return 0;
  char aikateksti[20];
  Aika_Tekstiksi(aikateksti, rivi->aika, Vasensaraketarkkuus);
  std::snprintf(teksti + n, static_cast<std::size_t>(AIKARIVIN_TEKSTI - n), "%c %s%c", rivi->kanava, aikateksti,
                Lajin_Merkki(rivi->laji));
  return Aikarivin_Varin_Indeksi(rivi);
}

int Piirra_Aikarivi(HDC dc, const Ruutuaika* rivi, int y, char* teksti) {
  const int pituus = static_cast<int>(strnlen(teksti, AIKARIVIN_TEKSTI));
  TextOut(dc, 10, y, teksti, pituus);
  // A row not in use gets no competitor columns, whatever its other fields hold.
  if (!(rivi->liput & RIVI_KAYTOSSA)) return pituus;
  char solu[AIKARIVIN_SOLU];
  // No competitor is known for the row, so the code is the one cell that can be filled.
  if (rivi->kilpailija < 0) {
    const int n = Aikarivin_Koodi(solu, *rivi, nullptr);
    if (n <= 0) return pituus;
    for (const Aikarivin_Nayttosarake& s : aikarivin_nayttolista) {
      if (s.kirjain == AIKARIVIN_LOPPUMERKKI) break;
      if (s.kirjain == 'q') TextOut(dc, s.x, y, solu, n);
    }
    return pituus;
  }
  const Kilpailija* k = Kilpailija_Paikassa(rivi->kilpailija);
  // No record: the left part stays and the caller goes on with the next row.
  // A competitor without a class still shows its own fields.
  if (k == nullptr) return -1;
  // Worked out once for the row, so that the result and rank cells show the same state.
  const Aikarivin_Tilanne t = Aikarivin_Tilanne_Rivilla(*rivi, rivi->kilpailija, *k);
  for (const Aikarivin_Nayttosarake& s : aikarivin_nayttolista) {
    if (s.kirjain == AIKARIVIN_LOPPUMERKKI) break;
    const int n = s.kirjain == 'q' ? Aikarivin_Koodi(solu, *rivi, k)
                                   : Muotoile_Aikarivin_Solu(static_cast<char>(s.kirjain), solu, *k, t.tila, t.sija,
                                                             t.aika, t.numero, t.valinumero);
    // The column's width does not limit the text here; a long cell runs on towards the next
    // column. Only the printed line cuts to the width.
    if (n > 0) TextOut(dc, s.x, y, solu, n);
  }
  return pituus;
}

// Shows the pixel positions in force, which helps when the layout is being set up. The text buffer
// is overwritten for each column.
int Piirra_Aikarivin_Sarakenumerot(HDC dc, int y, char* teksti) {
  int sarakkeita = 0;
  for (const Aikarivin_Nayttosarake& s : aikarivin_nayttolista) {
    if (s.kirjain == AIKARIVIN_LOPPUMERKKI) break;
    const int n = std::snprintf(teksti, AIKARIVIN_TEKSTI, "%d", static_cast<int>(s.x));
    TextOut(dc, s.x, y, teksti, n);
    ++sarakkeita;
  }
  return sarakkeita;
}

int Lue_Aikarivin_Asetukset(HDC dc) {
  char arvo[64];
  GetPrivateProfileString(OSIO, "Uusin", "0", arvo, sizeof arvo, ini_polku);
  // Turning the list over under its rows would scramble their order.
  if (Aikarivien_Maara() < 1) uusin_ylimpana = arvo[0] != '\0' && arvo[0] != '0';

  char avaimet[16];
  // A null key asks for the names of the keys, so a length of 0 means the section is missing or
  // empty. The short buffer may cut the names off, but only the length matters.
  const bool osio_on = GetPrivateProfileString(OSIO, nullptr, "", avaimet, sizeof avaimet, ini_polku) > 0;
  // One unit holds for the whole layout: a single position above 200 makes all of them pixels.
  bool merkkeina = true;
  std::vector<std::string> huonot_kerrottavat;
  if (!osio_on) {
    std::copy(std::begin(SISAANRAKENNETTU), std::end(SISAANRAKENNETTU), aikarivin_sarakkeet);
  } else {
    // A missing key is told from an empty value by a default no file holds.
    constexpr const char* PUUTTUU = "\x01";
    std::string luettu;
    std::vector<std::string> huonot;
    for (int i = 0; i < AIKARIVIN_SARAKKEITA; ++i) {
      Aikarivisarake& s = aikarivin_sarakkeet[i];
      // Each column starts hidden, with its default width, and is shown only if a usable value
      // follows. Nothing is left over from an earlier read.
      s = Aikarivisarake{18, OLETUSLEVEYS[i], true};
      const char kirjain[2] = {AIKARIVIN_KIRJAIMET[i], '\0'};
      GetPrivateProfileString(OSIO, kirjain, PUUTTUU, arvo, sizeof arvo, ini_polku);
      if (std::strcmp(arvo, PUUTTUU) == 0) {
        char numero[8];
        // The second try uses the letter's code as the key name, so column 'a' is also found under
        // "97".
        std::snprintf(numero, sizeof numero, "%d", static_cast<unsigned char>(kirjain[0]));
        GetPrivateProfileString(OSIO, numero, "", arvo, sizeof arvo, ini_polku);
      }
      luettu += kirjain;
      luettu += '=';
      luettu += arvo;
      luettu += '\n';
      // A value of fewer than two characters, such as an empty one or "0", keeps the column hidden
      // and is not reported.
      if (std::strlen(arvo) < 2) continue;
      long paikka = std::strtol(arvo, nullptr, 10);
      // "12,8" is noted for the message and the column is placed at 19. Text that does not begin
      // with a number counts as 0 and goes the same way.
      if (paikka < PIENIN_PAIKKA) {
        huonot.emplace_back(arvo);
        paikka = PIENIN_PAIKKA;
      }
      if (paikka > MERKKIPAIKKOJEN_RAJA) merkkeina = false;
      s.paikka = Paikaksi(paikka);
      // The width is optional: "45,20" sets 20, while "45" or a width outside 1..31 leaves the
      // default.
      if (const char* pilkku = std::strchr(arvo, ','); pilkku != nullptr) {
        const long leveys = std::strtol(pilkku + 1, nullptr, 10);
        if (leveys >= 1 && leveys <= 31) s.leveys = static_cast<std::uint8_t>(leveys);
      }
      s.piilossa = false;
    }
    // The size handler reads the section at every resize: a bad value is
    // told once, and again only after the section has changed.
    if (luettu != aikarivin_luettu_osio) {
      // Stored before any message box opens, so a read started while one is open finds the values
      // unchanged and reports nothing more.
      aikarivin_luettu_osio = luettu;
      huonot_kerrottavat = std::move(huonot);
    }
  }
  // Character positions become pixels: 45 with a width of 8 gives 360. The array was refilled
  // above, so repeated calls never multiply twice. With merkkileveys 0 every position becomes 0
  // and no column is shown.
  if (merkkeina) {
    for (Aikarivisarake& s : aikarivin_sarakkeet) s.paikka = Paikaksi(static_cast<long>(s.paikka) * merkkileveys);
  }
  Laske_Aikarivin_Sarakejarjestys(dc);
  // Told only once the layout is whole: while a box is open the window may
  // paint or be resized, which reads the section again.
  for (const std::string& arvo : huonot_kerrottavat)
    MessageBox(paaikkuna, arvo.c_str(), "Sarakkeen oltava suurempi kuin 18", MB_OK);
  return 9;
}

int Seuraava_Aikarivin_Sarake(int x) { return Seuraava_Sarake(x, Asiakasalueen_Leveys()); }

void Laske_Aikarivin_Sarakejarjestys(HDC) {
  const int leveys = Asiakasalueen_Leveys();
  // Cleared first, so that the places after the last column found hold the end mark from which the
  // display list takes its length.
  std::fill(std::begin(sarakejarjestys), std::end(sarakejarjestys), AIKARIVIN_LOPPUMERKKI);
  int x = 0;
  for (int n = 0; n < AIKARIVIN_SARAKKEITA; ++n) {
    const int i = Seuraava_Sarake(x, leveys);
    if (i < 0) break;
    sarakejarjestys[n] = static_cast<unsigned char>(i);
    // The search goes on from the column just placed, so each round moves right and none is taken
    // twice.
    x = aikarivin_sarakkeet[i].paikka;
  }
  Rakenna_Aikarivin_Nayttolista();
}

void Rakenna_Aikarivin_Nayttolista() {
  int n = 0;
  for (; n < AIKARIVIN_SARAKKEITA && sarakejarjestys[n] != AIKARIVIN_LOPPUMERKKI; ++n) {
    const int i = sarakejarjestys[n];
    // The values are copied, so a change in aikarivin_sarakkeet reaches the screen only after the
    // list is rebuilt.
    aikarivin_nayttolista[n] = Aikarivin_Nayttosarake{static_cast<unsigned char>(AIKARIVIN_KIRJAIMET[i]),
                                                      aikarivin_sarakkeet[i].paikka, aikarivin_sarakkeet[i].leveys};
  }
  aikarivin_nayttolista[n] = Aikarivin_Nayttosarake{AIKARIVIN_LOPPUMERKKI, 0, 0};
}
