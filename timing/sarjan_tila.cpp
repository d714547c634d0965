/*
 * Makes the texts that describe a class or a competitor and carries out the command that makes a
 * competitor current. Nayta_Kilpailijan_Sarjatila only posts the command; CmdKilpailijanSarjatila
 * then sets the nykyinen_ variables, counts the class, builds the status line and may ask for an
 * interim save. The two listings walk constant tables, so their output follows the order of the
 * table rows. The status line and the listings are written through Kirjoitin, which needs a buffer
 * of at least one byte.
 */
#include "timing/sarjan_tila.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/win.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "splits/valiaikapisteet.h"

std::uint64_t tapahtumien_talletuspyynto_ms = 0;

namespace {

// The status line shows the distances of this many split points at most.
constexpr int NAYTETTAVIA_MATKOJA = 6;

// Appends to a text of fixed room; what does not fit is cut off, the text
// stays terminated.
class Kirjoitin {
 public:
  // The room includes the terminator. The first byte is cleared at once, so a function that
  // returns before writing anything still leaves an empty text.
  Kirjoitin(char* teksti, int tila) : teksti_(teksti), tila_(tila) { teksti_[0] = '\0'; }
  template <typename... Arvot>
  void operator()(const char* muoto, Arvot... arvot) {
    // In a full text pituus_ stands on the terminator at tila_ - 1, and later pieces are dropped
    // whole.
    if (pituus_ >= tila_ - 1) return;
    const int n = std::snprintf(teksti_ + pituus_, static_cast<std::size_t>(tila_ - pituus_), muoto, arvot...);
    // snprintf returns the length the piece wanted, not what was written. With tila_ 10 and
    // pituus_ 6, a piece of 3 moves the end to 9; a piece of 8 writes 3 characters and the end is
    // also set to 9.
    if (n > 0) pituus_ = n < tila_ - pituus_ ? pituus_ + n : tila_ - 1;
  }
  int Pituus() const { return pituus_; }

 private:
  char* teksti_;
  int tila_;
  int pituus_ = 0;
};

// ---- Class flag listing ----------------------------------------------------------

enum class Milloin { Asetettu, Aina, EiNolla };

// A line of the class listing: the word, the bit or field, its text (a field
// shows its value in place of "%d") and when it is written.
struct Lippurivi {
  char sana;
  // One bit or a run of adjacent bits. It must not be zero, because its lowest set bit gives the
  // shift of the value in Tulosta_Sarjan_Liput.
  std::uint32_t maski;
  // Used as a printf format with a single int argument: it may hold "%d" once at most, and a plain
  // percent sign would have to be doubled.
  const char* teksti;
  // The listing tests only for Aina, so Asetettu and EiNolla work alike: the line is left out when
  // the value is 0.
  Milloin milloin;
};

using enum Milloin;

// In the order of the listing. Words A and B are numbered from the most
// significant bit ("n:w"); the lines of D and C both begin with "C".
constexpr Lippurivi lippurivit[] = {
    {'A', SARJA_A_EI_AIKAA, "A (0:1)Ei aikaa", Asetettu},
    {'A', SARJA_A_BRUTTOAIKA, "A (1:1)Bruttoaika", Asetettu},
    {'A', SARJA_A_VIIMEISIN_LAHTOAIKA, "A (2:1)Viimeisin lähtöaika", Asetettu},
    {'A', SARJA_A_PARHAAT_TALTEEN, "A (3:1)Parhaat talteen", Asetettu},
    {'A', SARJA_A_KIERROSLASKENTA, "A (4:1)Kierroslaskenta", Asetettu},
    {'A', SARJA_A_ERAMUOTOINEN, "A (5:1)Erämuotoinen", Asetettu},
    {'A', SARJA_A_KOKONAISLUVUT, "A (6:1)Kokonaisluvut", Asetettu},
    {'A', SARJA_A_KOMMENTTI, "A (7:1)Kommentti", Asetettu},
    {'A', SARJA_A_YHTEISLAHTOJA, "A (8:1)Yhteislähtöjä", Asetettu},
    {'A', SARJA_A_MATKAT_METREINA, "A (9:1)Matkat metreinä", Asetettu},
    {'A', SARJA_A_NAISET, "A (10:1)Naiset sallittu", Asetettu},
    {'A', SARJA_A_MIEHET, "A (11:1)Miehet sallittu", Asetettu},
    {'A', SARJA_A_RAJATTU, "A (12:1)Rajattu sarja", Asetettu},
    {'A', SARJA_A_CSV_TULOSTETTU, "A (13:1)CSV tulostettu", Asetettu},
    {'A', SARJA_A_TULOKSET_TEHTY, "A (14:1)Tulokset tehty", Asetettu},
    {'A', SARJA_A_LAHTOLISTAT_TEHTY, "A (15:1)Lähtölistat tehty", Asetettu},
    {'A', SARJA_A_OSUUKSILLA_SAMAT_NUMEROT, "A (16:1)Osuuksilla samat numerot", Asetettu},
    {'A', SARJA_A_ANKKURILLA_EI_OSUUSNUMEROA, "A (17:1)Ankkurilla ei osuusnumeroa", Asetettu},
    {'A', SARJA_A_OSUUSNUMERO_VIIMEISENA, "A (18:1)Osuusnumero on viimeinen numero", Asetettu},
    {'A', SARJA_A_SEKANUMEROINTI, "A (19:1)Sekanumerointi", Asetettu},
    {'A', SARJA_A_SUMMATAAN, "A (20:1)Sarjasta lasketaan tietoa", Asetettu},
    {'A', SARJA_A_FIS_LASKETTU, "A (21:1)FIS pisteet on laskettu", Asetettu},
    {'A', SARJA_A_ON_FIS_SARJA, "A (22:1)On FIS-sarja", Asetettu},
    {'A', SARJA_A_SEURATULOKSET, "A (23:1)Lasketaan seuratuloksia", Asetettu},
    {'A', SARJA_A_VALIAJAT_TARKASTAMATTA, "A (24:1)Väliaikoja ei tarkasteta", Asetettu},
    {'A', SARJA_A_MAALIAJAT_TARKASTAMATTA, "A (25:1)Maaliaikoja ei tarkasteta", Asetettu},
    {'A', SARJA_A_ON_TULOKSIA, "A (26:1)On tuloksia", Asetettu},
    {'A', SARJA_A_LASKEVA_TASASIJOITUS, "A (27:1)Laskeva tasasijoitus", Asetettu},
    {'A', SARJA_A_SUUREMPI_PAREMPI, "A (28:1)Suurempi tulos parempi", Asetettu},
    {'A', SARJA_A_AJAN_MUKAAN_SIJOITUS, "A (29:1)Ajan mukaan sijoitus", Asetettu},
    {'A', SARJA_A_ARVOTTU, "A (30:1)Arvottu", Asetettu},
    {'A', SARJA_A_VALMIS, "A (31:1)Sarja on valmis", Asetettu},

    {'B', SARJA_B_TILA_KOPIOITUU, "B (0:1)Tilatieto kopioituu", Asetettu},
    {'B', SARJA_B_YHDEN_TULOS, "B (1:1)Yhden tulos otetaan", Asetettu},
    {'B', SARJA_B_ERILLINEN_KOKOONPANO, "B (2:1)Erillinen kokoonpano", Asetettu},
    {'B', SARJA_B_PARISPRINTIN_JASENIA_MASKI, "B (3:3)Parisprintin jäseniä = %d ", EiNolla},
    {'B', SARJA_B_NOPEUDEN_KOODAUS_MASKI, "B (6:2)Nopeuden koodaus = %d ", Aina},
    {'B', SARJA_B_ERAN_TASO_MASKI, "B (8:4)Erän taso = %d ", EiNolla},
    {'B', SARJA_B_SUMMAUS_MASKI, "B (12:4)Summauksen koodi = %d ", Aina},
    {'B', SARJA_B_YKSILON_KOHDISTUS_MASKI, "B (16:4)Yksilön kohdistus = %d ", Aina},
    {'B', SARJA_B_JOUKKUEEN_KOHDISTUS_MASKI, "B (20:4)Joukkueen kohdistus = %d ", Aina},
    {'B', SARJA_B_PISTEKAAVA_MASKI, "B (24:4)Pisteiden kaava = %d ", Aina},
    {'B', SARJA_B_TYYPPI_MASKI, "B (28:4)Sarjan tyyppi = %d ", Aina},

    {'D', SARJA_D_KIERROSKISATYYPPI_MASKI, "C Kierroskisatyyppi = %d ", Aina},
    {'D', SARJA_D_LOPPUKIERROKSET, "C Loppukierrokset menossa ", Asetettu},
    {'D', SARJA_D_TUNNISTIN_VIESTIKAPULANA, "C Tunnistin kulkee viestikapulana ", Asetettu},
    {'D', SARJA_D_SAKON_ARVO_VAIHTELEE, "C Sakon arvo vaihtelee ", Asetettu},
    {'D', SARJA_D_TULOS_KATKAISTAAN, "C Tulos katkaistaan sek.(FIS) ", Asetettu},
    {'D', SARJA_D_TULOS_PUOLITETAAN, "C Tulos puolitetaan (IBU) ", Asetettu},
    {'D', SARJA_D_TULOS_PYORISTETAAN, "C Tulos pyöristetään (IBU) ", Asetettu},
    {'D', SARJA_D_OMA_FINAALI, "C Oma finaali ", Asetettu},
    {'D', SARJA_D_PARIVAIHE, "C Supersprintin parivaihe = %d ", Asetettu},

    {'C', SARJA_C_SEURAN_KOHDISTUS_MASKI, "C Seuran kohdistus = %d ", Aina},
    {'C', SARJA_C_SEURAN_AIKASUMMAUS_MASKI, "C Seuran aikasummaus = %d ", Aina},
    {'C', SARJA_C_OSUUDET_ERILLAAN, "C Osuudet kilpaillaan erillään ", Asetettu},
    {'C', SARJA_C_PARI_TAI_RYHMAKISA, "C Pari/ryhmäkisa ", Asetettu},
    {'C', SARJA_C_SKI_CLASSIC, "C Ski Classic/Visma ", Asetettu},
    {'C', SARJA_C_YLI_VUOROKAUDEN, "C Kesto yli vuorokauden ", Asetettu},
    {'C', SARJA_C_TOTEUTUNEITA_VALIAIKOJA, "C On toteutuneita väliaikoja ", Asetettu},
    {'C', SARJA_C_EI_TUULIMITTARIA, "C Tuulimittaria ei käytetä ", Asetettu},
    {'C', SARJA_C_PISTEIDEN_LASKENTA, "C Pisteiden laskenta ", Asetettu},
    {'C', SARJA_C_TIETUETYYPPI_MASKI, "C Lajin tietuetyyppi = %d ", Aina},
    {'C', SARJA_C_SEURAT_ERILLEEN, "C Seurat erilleen arvonnassa ", Asetettu},
    {'C', SARJA_C_VIESTIN_SARJA, "C Sarja on viestin sarja ", Asetettu},
    {'C', SARJA_C_MAARAAVA_SIJA_MASKI, "C Määräävä sijaluku = %d ", EiNolla},
    {'C', SARJA_C_NIMEN_ESITYSTAPA_MASKI, "C Nimen esitystapa = %d ", EiNolla},
};

// A letter other than A, B or C reads LiputD, so a wrong letter in the table shows up as wrong
// values and not as an error.
std::uint32_t Lippusana(const Sarja& s, char sana) {
  switch (sana) {
    case 'A': return s.LiputA;
    case 'B': return s.LiputB;
    case 'C': return s.LiputC;
    default: return s.LiputD;
  }
}

// ---- Competitor status listing ---------------------------------------------------

struct Tilarivi {
  std::uint32_t bitti;
  const char* nimi;
};

// From bit 25 down; bits 16 and 17 have no line.
constexpr Tilarivi tilarivit[] = {
    {TILA_ERILLINEN_OSUUSAIKA, "Erillinen osuusaika"},
    {TILA_SPRINTIN_PISTEET, "Sprintin pisteet"},
    {TILA_DISTANSSIPISTEET, "Distanssipisteet"},
    {TILA_EI_SPORTTIID, "Ei oikea SporttiID"},
    {TILA_YRITYKSET_TAYNNA, "Yritykset täynnä"},
    {TILA_FIS_TARKISTUS, "FIS-tarkistus tehty"},
    {TILA_OMA_HAJONTA, "Oma hajonta"},
    {TILA_ODOTTAA_MAALIKAMERAA, "Odottaa maalikameraa"},
    {TILA_FIS_PISTEET, "FIS-pisteet laskettu"},
    {TILA_KOMMENTTI, "On kommentti"},
    {TILA_TODELLINEN_LAHTOAIKA, "Todellinen lähtöaika"},
    {TILA_ULKOPUOLINEN, "Ulkopuolinen"},
    {TILA_RASTITARKISTUS, "Rastitarkistus tehty"},
    {TILA_JALKI_ILMOITTAUTUNUT, "Jälki-ilmoittautunut"},
    {TILA_SIJOITUS_PAKOTETTU, "Sijoitus pakotettu"},
    {TILA_YHTEISLAHTO, "Mukana yhteislähdössä"},
    {TILA_NPS, "NPS Ei lähtölupaa"},
    {TILA_DNS, "DNS Poisjäänyt"},
    {TILA_DSQ, "DSQ Hylätty"},
    {TILA_DNF, "DNF Keskeyttänyt"},
    {TILA_RAL, "RAL Sijoitettu viimeiseksi"},
    {TILA_CSP, "CSP Suoritus keskeytetty"},
    {TILA_LAP, "LAP Varvattu"},
    {TILA_EI_LOPPUTULOSTA, "Ei lopputulosta"},
};

// The class of the command, or the competitor's own when the command names
// none or a class outside the table; 0 when neither is a class.
int Naytettava_Sarja(int nimetty, const Kilpailija& k) {
  if (nimetty >= 1 && Sarja_Kelpaa(nimetty)) return nimetty;
  return k.ClassID >= 1 && Sarja_Kelpaa(k.ClassID) ? k.ClassID : 0;
}

}  // namespace

void Nayta_Kilpailijan_Sarjatila(int karsina, int sarja) {
  // Posted, not sent, so the caller goes on before the status line changes. The class travels in
  // the high word of wParam and must fit in 16 bits.
  if (IsWindow(paaikkuna))
    PostMessage(paaikkuna, WM_COMMAND, MAKEWPARAM(KILPAILIJAN_SARJATILA_KOMENTO, sarja), static_cast<LPARAM>(karsina));
}

LRESULT CmdKilpailijanSarjatila(HWND, WORD, WPARAM wParam, LPARAM lParam) {
  // A slot out of range becomes -1, so the former competitor does not stay current when the
  // message carries no usable slot.
  nykyinen_kilpailija = lParam < 0 || lParam > KARSINOITA_ENINTAAN ? -1 : static_cast<int>(lParam);
  const Kilpailija* k = Kilpailija_Paikassa(nykyinen_kilpailija);
  // On this way out the bib, leg and class of the former competitor stay in their variables; only
  // nykyinen_kilpailija has been set. The single blank wipes the status text.
  if (k == nullptr || k->ClassID < 1) {
    Aseta_Tilarivin_Teksti(" ", 0, 0);
    return 0;
  }
  nykyinen_numero = k->Bib;
  nykyinen_osuus = k->Legno;
  const bool tapahtumista = HIWORD(wParam) == SARJATILA_TAPAHTUMISTA;
  // SARJATILA_TAPAHTUMISTA shares the high word with the class numbers. It is turned into 0 here,
  // so that Naytettava_Sarja takes the competitor's own class and does not try 0xFFFF as a class.
  const int sarja = Naytettava_Sarja(tapahtumista ? 0 : HIWORD(wParam), *k);
  if (sarja == 0) {
    Aseta_Tilarivin_Teksti(" ", 0, 0);
    return 0;
  }
  nykyinen_sarja = sarja;
  const int pisteita = sarjat[sarja].Intermedpoints;
  // A count of VALIAIKAPISTERIVEJA or more is taken as no split points at all; it is not cut down
  // to the limit.
  nykyiset_valiaikapisteet = pisteita >= VALIAIKAPISTERIVEJA ? 0 : pisteita;

  const int maara = Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI ? Laske_Yhdistelmasarjan_Tilanne(sarja)
                                                                           : Laske_Sarjan_Tilanne(sarja);
  const Sarja& s = sarjat[sarja];
  char koodi[sizeof s.Class + 1];
  koodi[Kentta_Tekstiksi(koodi, s.Class, sizeof s.Class)] = '\0';

  char rivi[256];
  Kirjoitin kirjoita(rivi, sizeof rivi);
  kirjoita("%s %d %s,", koodi, maara, "Kpl");
  if (s.LiputA & SARJA_A_VALMIS)
    kirjoita(" %s", "Valmis");
  else
    kirjoita("Puuttuu:%d H:%d ", tilan_odottavat, tilan_poissa);
  // A leg class belongs to its team class; only the team class tells the legs.
  if (Sarja_On_Viestin_Sarja(s) && s.Legnumber == 0) kirjoita(" %s; %d %s", "Joukkue", s.Legs, "Kpl");
  if (nykyiset_valiaikapisteet > 0) {
    kirjoita(" %d %s ", nykyiset_valiaikapisteet, "väliaikaa");
    // The number written above is the full count even when the distances stop at
    // NAYTETTAVIA_MATKOJA. The table pointer is tested because a class can have a count without a
    // table.
    for (int i = 0; s.IntermedTable != nullptr && i < nykyiset_valiaikapisteet && i < NAYTETTAVIA_MATKOJA; ++i) {
      const std::int32_t matka = s.IntermedTable[i].Matka;
      // Whole thousands, then one digit of the rest, cut and not rounded: 12590 gives "12.5".
      kirjoita("%d.%0d, ", matka / 1000, matka % 1000 / 100);
    }
  }

  // Moving about the screen is a good moment for an interim save that is due.
  bool talleta = !kisa_verkosta &&
                 static_cast<std::int32_t>(muutoslaskuri - valitalletettu_laskuri) > Talletus && IsWindow(paaikkuna);
  // A move to a competitor asks for every save that is due, but a refresh from device events must
  // also wait for the interval. With the last such request at 5000 ms, one at 5900 is held back
  // and one at 6000 goes through.
  if (talleta && tapahtumista) {
    const std::uint64_t nyt = GetTickCount64();
    talleta = static_cast<std::int64_t>(nyt - tapahtumien_talletuspyynto_ms) >= TAPAHTUMIEN_TALLETUSVALI_MS;
    // The time is stored only when a request goes out. If refused refreshes stored it too, a
    // steady burst would keep pushing the next save ahead of itself.
    if (talleta) tapahtumien_talletuspyynto_ms = nyt;
  }
  // The save is only asked for here: a posted command waits in the queue while this handler goes
  // on to show the status line.
  if (talleta) PostMessage(paaikkuna, WM_COMMAND, PIKATALLETUS_KOMENTO, 0);

  Aseta_Tilarivin_Teksti(rivi, 0, 0);
  return 0;
}

int Tulosta_Sarjan_Liput(int sarja, char* teksti) {
  // Made before the class is checked, so that an unknown class leaves an empty text and not the
  // buffer's old contents.
  Kirjoitin kirjoita(teksti, SARJAN_LIPUT_ENINTAAN);
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  const Sarja& s = sarjat[sarja];
  for (const Lippurivi& r : lippurivit) {
    // The field is moved down to bit 0 by the number of zero bits below its mask. A mask of 0xF0
    // on the word 0x35 gives 0x30, shifted by 4 to the value 3; a single set bit gives 1.
    const std::uint32_t arvo = (Lippusana(s, r.sana) & r.maski) >> std::countr_zero(r.maski);
    if (arvo == 0 && r.milloin != Aina) continue;
    // The value is passed for every line; a text without "%d" ignores it, which printf formatting
    // allows.
    kirjoita(r.teksti, static_cast<int>(arvo));
    kirjoita("%c%c", 13, 10);
  }
  return kirjoita.Pituus();
}

int Tulosta_Kilpailijan_Tila(int karsina, char* teksti) {
  // As in the class listing, the text is emptied before the slot is checked.
  Kirjoitin kirjoita(teksti, KILPAILIJAN_TILA_ENINTAAN);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  for (const Tilarivi& r : tilarivit)
    if (k->Flags & r.bitti) kirjoita(">%s%c%c", r.nimi, 13, 10);
  return kirjoita.Pituus();
}
