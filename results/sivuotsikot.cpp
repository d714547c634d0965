/*
 * Builds fixed-width text lines in a caller's buffer and writes them to the print sink or a file,
 * along with the page, class and club headings around them. Headings blank the buffer, place texts
 * at columns without a NUL, and pass it to the line writer, which works on its own copy. All lines
 * end in one routine that picks the printer, HTML or plain file form. The shared counter
 * tulostusrivi follows the sink's answers and decides when a block needs a new page, while files
 * leave it alone.
 */
#include "results/sivuotsikot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "classes/kommentit.h"
#include "racedata/merkisto.h"
#include "racedata/tulostiedosto.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/matkat.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/lahtolistarivit.h"
#include "results/listatekstit.h"
#include "results/tulosrivit.h"
#include "splits/korkeushypyt.h"
#include "timing/kisakello.h"

bool ei_sivun_aikaleimaa = false;

namespace {

// The title and the dashes under it both start here.
constexpr int OTSIKON_SARAKE = 47;
// The date and the clock end just before this column.
constexpr int AIKALEIMAN_LOPPU = 79;
constexpr int TUULEN_SARAKE = 21;
constexpr int EROTINVIIVAN_PITUUS = 148;

// List kinds of the statistics exports: semicolon lines, no page frame.
constexpr int LAJI_TILASTOPAJA = 39;
constexpr int LAJI_PYORAILYUNIONI = 40;
constexpr int LAJI_SEURALISTA = 9;

// Below this distance the wind counts.
constexpr std::uint32_t TUULIMATKA = 250;

// Copies the text into the line from the column on, never past its end.
void Sijoita(char* rivi, int sarake, const char* teksti, std::size_t n) {
  // A negative column must be dropped before the subtraction below. Ten characters at column 145
  // are cut to five, and the bytes around the placed text stay as they were.
  if (sarake < 0 || sarake >= LISTARIVIN_LEVEYS) return;
  n = std::min<std::size_t>(n, static_cast<std::size_t>(LISTARIVIN_LEVEYS - sarake));
  std::memcpy(rivi + sarake, teksti, n);
}
void Sijoita(char* rivi, int sarake, const char* teksti) { Sijoita(rivi, sarake, teksti, std::strlen(teksti)); }

// The start-type kinds with a time stamp unless the option leaves it out,
// and the result-type kinds that always have one.
bool Aikaleima_Sivulle(int laji) {
  // Kinds 6, 12, 16 to 19 and 37 match neither row and get no stamp, whatever the option says.
  if ((laji >= 0 && laji <= 5) || (laji >= 7 && laji <= 11) || (laji >= 13 && laji <= 15)) return !ei_sivun_aikaleimaa;
  return (laji >= 20 && laji <= 36) || laji == 38;
}

// The one line of the export kinds: the race name and the race date.
int Vientirivi(char* rivi, int laji) {
  // Slot 0 of the class table supplies the race's own name and date here, not those of a class.
  const Sarja& kisa = sarjat[0];
  char nimi[sizeof kisa.Classname + 1];
  nimi[Kentta_Tekstiksi(nimi, kisa.Classname, sizeof kisa.Classname)] = '\0';
  const char* alku = laji == LAJI_PYORAILYUNIONI ? ";" : "";
  const char* loppu = laji == LAJI_PYORAILYUNIONI ? ";" : "";
  // Kind 40 gives ";Name; 5.3.2024" and kind 39 "Name 5.3.2024".
  const int n = std::snprintf(rivi, LISTARIVIN_LEVEYS, "%s%s%s %d.%d.%d", alku, nimi, loppu,
                              kisa.Racedate_Day, kisa.Racedate_Month, kisa.Racedate_Year);
  // snprintf answers the length it wanted, so a cut line must be brought back to the 149
  // characters that were stored.
  return std::clamp(n, 0, LISTARIVIN_LEVEYS - 1);
}

// "Tuuli: +0,3" of the class's wind reading (tenths of m/s) from the wind column.
void Tuuli(char* rivi, const Sarja& s) {
  char teksti[40];
  const int tuuli = s.Tuuli;
  const int itseisarvo = std::abs(tuuli);
  // The sign is written apart from the digits because -3 / 10 is 0 and would lose its minus: -3
  // gives "-0,3".
  std::snprintf(teksti, sizeof teksti, "%s: %c%d,%1d", "Tuuli", tuuli < 0 ? '-' : '+', itseisarvo / 10,
                itseisarvo % 10);
  Sijoita(rivi, TUULEN_SARAKE, teksti);
}

// Expects a blank line buffer, since only the placed columns are written. Running and walking
// disciplines show the distance from column 4, the others the class name.
void Tilastopajan_Sarjaotsikko(int tuloste, char* rivi, int sarja) {
  const Sarja& s = sarjat[sarja];
  Sijoita(rivi, 0, s.Class, 3);
  const int alalaji = s.Sporttype_Discipline;
  const bool matkana = alalaji == ALALAJI_AITAJUOKSU || alalaji == ALALAJI_KAVELY || alalaji == ALALAJI_RATAJUOKSU ||
                       alalaji == ALALAJI_MARATONJUOKSU || alalaji == ALALAJI_MAASTOJUOKSU;
  const bool eramuotoinen = (s.LiputA & SARJA_A_ERAMUOTOINEN) != 0;
  if (matkana) {
    char matka[24];
    std::snprintf(matka, sizeof matka, "%u m", s.Distance);
    Sijoita(rivi, 4, matka);
    // A class with a heat number does not get its wind on this line; for hurdles and track running
    // it goes on the heat line below.
    if (s.Distance < TUULIMATKA && (!eramuotoinen || s.Heat == 0)) Tuuli(rivi, s);
  } else {
    Sijoita(rivi, 4, s.Classname, sizeof s.Classname);
  }
  Tulosta_Listarivi(tuloste, rivi);
  if ((alalaji == ALALAJI_AITAJUOKSU || alalaji == ALALAJI_RATAJUOKSU) && eramuotoinen && s.Heat > 0) {
    // The class line is still in the buffer and would show through behind the shorter heat text.
    Tyhjenna_Listarivi(rivi);
    char era[24];
    std::snprintf(era, sizeof era, "%s %d", "Erä", s.Heat);
    Sijoita(rivi, 0, era);
    if (s.Distance < TUULIMATKA) Tuuli(rivi, s);
    Tulosta_Listarivi(tuloste, rivi);
  }
}

// The column title and the class share one semicolon line, "Sija;code distance;", with the
// distance held to 30 characters.
void Pyorailyunionin_Sarjaotsikko(int tuloste, char* rivi, int sarja) {
  const Sarja& s = sarjat[sarja];
  char matka[32] = "";
  Sarjan_Matka_Tekstiksi(matka, static_cast<std::int32_t>(s.Distance), 30, sarja, 0);
  char koodi[16];
  Sarjakoodin_Teksti(koodi, s.Class);
  char teksti[LISTARIVIN_LEVEYS + 1];
  const int n = std::snprintf(teksti, sizeof teksti, "%s;%s %.30s;", "Sija", koodi, matka);
  Sijoita(rivi, 0, teksti, static_cast<std::size_t>(std::clamp(n, 0, LISTARIVIN_LEVEYS)));
  Tulosta_Listarivi(tuloste, rivi);
}

// The file whose lines go into an HTML page; -1 none.
thread_local int html_tiedosto = -1;

}  // namespace

// Remembers the file set before, so that nested objects give the outer page back when the inner
// one ends. They must therefore end in reverse order, as scoped objects do.
Html_Listarivit::Html_Listarivit(int tiedosto) : edellinen_(html_tiedosto) { html_tiedosto = tiedosto; }
Html_Listarivit::~Html_Listarivit() { html_tiedosto = edellinen_; }

namespace {

// Writes the first pituus bytes of puskuri as a line to the sink. The buffer
// has room for 2 * (pituus + 2) + 1 bytes: the sink's end and the UTF-8 of a
// file line with its CR LF.
void Kirjoita_Puskurista(int tuloste, char* puskuri, int pituus) {
  // Tested before the HTML file: with no page open html_tiedosto is -1, the same value as
  // TULOSTIN. The printer gets no CR LF, and its answer becomes the new line counter.
  if (tuloste == TULOSTIN) {
    tulostusrivi = Tulosta_Puskuri(1, puskuri, pituus);
    return;
  }
  if (tuloste == html_tiedosto) {
    // Html_Teksti reads up to a NUL, and the entities can lengthen the text, so the result is a
    // string of its own instead of a change in the buffer.
    puskuri[pituus] = '\0';
    Kirjoita_Teksti_Utf8(tuloste, Html_Teksti(puskuri) + "\r\n");
    return;
  }
  // Overwrites the byte after the text, where callers may have had a NUL; the length passed on
  // covers both end bytes.
  puskuri[pituus] = '\r';
  puskuri[pituus + 1] = '\n';
  Kirjoita_Tiedostoon_Utf8(tuloste, puskuri, pituus + 2);
}

}  // namespace

void Tulosta_Listarivi(int tuloste, const char* rivi, int n) {
  n = std::clamp(n, 0, PISIN_LISTARIVI);
  // The copy leaves the caller's line untouched while control characters are replaced in place.
  // The size meets the room rule of Kirjoita_Puskurista for the longest line.
  char puskuri[2 * (PISIN_LISTARIVI + 2) + 1];
  std::memcpy(puskuri, rivi, static_cast<std::size_t>(n));
  puskuri[n] = '\0';
  Kirjoita_Puskurista(tuloste, puskuri, n > 0 ? Korvaa_Ohjausmerkit(puskuri, n) : 0);
}

void Tulosta_Tyhja_Rivi(int tuloste) { Tulosta_Listarivi(tuloste, "", 0); }

int Kirjoita_Listarivi(int tuloste, std::uint8_t laji, const char* teksti, int n) {
  if (tuloste == TULOSTIN) {
    char tyhja[1] = "";
    // Between sheets a new one only starts; a running one is changed first.
    if (laji == LISTARIVI_UUSI_ARKKI)
      tulostusrivi = Tulosta_Puskuri(tulostusrivi == EI_ARKKIA ? 2 : 4 | 2, tyhja, 0);
    else if (tulostusrivi != EI_ARKKIA && tulostusrivi > Sivu - 2)
      tulostusrivi = Tulosta_Puskuri(4 | 2, tyhja, 0);
  }
  // The text goes out whole, trailing blanks too: a press-text line may run
  // far past a list line. Only control bytes become blanks, so a line stays one line.
  const int pituus = teksti != nullptr ? std::max(n, 0) : 0;
  // Sized by the text because its length has no upper limit here: 100 characters reserve 2 * 102 +
  // 1 = 205 bytes.
  std::vector<char> puskuri(2 * (static_cast<std::size_t>(pituus) + 2) + 1, '\0');
  for (int i = 0; i < pituus; ++i)
    puskuri[static_cast<std::size_t>(i)] = static_cast<unsigned char>(teksti[i]) < 32 ? ' ' : teksti[i];
  Kirjoita_Puskurista(tuloste, puskuri.data(), pituus);
  return 0;
}

void Sijoita_Listariville(char* rivi, int sarake, const char* teksti, int n) {
  // A negative count would turn into a huge size in the cast, so it is dropped with zero.
  if (n > 0) Sijoita(rivi, sarake, teksti, static_cast<std::size_t>(n));
}

void Sijoita_Listariville(char* rivi, int sarake, const char* teksti) {
  Sijoita_Listariville(rivi, sarake, teksti, static_cast<int>(std::strlen(teksti)));
}

void Sijoita_Listariville_Loppuun(char* rivi, int loppu, const char* teksti) {
  int n = static_cast<int>(std::strlen(teksti));
  // The end column is included: three characters ending at column 10 start at column 8.
  int alku = loppu + 1 - n;
  // "ABCDE" ending at column 2 would start at -2, so the pointer moves on by two, the length falls
  // to three and "CDE" fills columns 0 to 2.
  if (alku < 0) {
    teksti -= alku;
    n += alku;
    alku = 0;
  }
  Sijoita_Listariville(rivi, alku, teksti, n);
}

void Listarivin_Otsikko(char* rivi, int sarake, const char* avain, const char* oletus) {
  Sijoita_Listariville(rivi, sarake, Lue_Otsikko(avain, oletus));
}
void Listarivin_Otsikko_Loppuun(char* rivi, int loppu, const char* avain, const char* oletus) {
  Sijoita_Listariville_Loppuun(rivi, loppu, Lue_Otsikko(avain, oletus));
}

// Sets no NUL at the end, so the line must be handled by length and not as a C string.
void Tyhjenna_Listarivi(char* rivi) { std::memset(rivi, ' ', LISTARIVIN_LEVEYS); }

bool Tulosta_Sivun_Otsikko(int tuloste, std::uint8_t laji, const char* otsikko) {
  if (tuloste != TULOSTIN) return false;
  char rivi[LISTARIVIN_LEVEYS + 1];
  // A running sheet is closed through the advertisement; between sheets there is nothing to close
  // and a new one is just started.
  if (tulostusrivi != EI_ARKKIA) {
    Tulosta_Mainos(2);
  } else {
    rivi[0] = '\0';
    tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  }
  // The headings count from the top of the new sheet, whatever the calls above left in the
  // counter.
  tulostusrivi = 0;
  if (otsikko == nullptr) otsikko = "";
  // At most 150 - 47 = 103 characters. The dashes use the same length, which keeps their memset
  // inside the buffer.
  const std::size_t otsikon_pituus =
      std::min<std::size_t>(std::strlen(otsikko), static_cast<std::size_t>(LISTARIVIN_LEVEYS - OTSIKON_SARAKE));

  if (laji == LAJI_TILASTOPAJA || laji == LAJI_PYORAILYUNIONI) {
    // The arguments are evaluated before the call, so Vientirivi has filled the buffer by the time
    // the line is written.
    Tulosta_Listarivi(tuloste, rivi, Vientirivi(rivi, laji));
    return false;
  }
  const bool aikaleima = Aikaleima_Sivulle(laji);
  Tyhjenna_Listarivi(rivi);
  Sijoita(rivi, 0, sarjat[0].Classname, sizeof sarjat[0].Classname);
  Sijoita(rivi, OTSIKON_SARAKE, otsikko, otsikon_pituus);
  if (aikaleima) {
    char paiva[40];
    const int n = Aikaleima_Nyt_Tekstiksi(paiva, 1);
    // The start is counted back from the end: eight characters take columns 71 to 78.
    Sijoita(rivi, AIKALEIMAN_LOPPU - n, paiva, static_cast<std::size_t>(n));
  }
  Tulosta_Listarivi(tuloste, rivi);

  Tyhjenna_Listarivi(rivi);
  std::memset(rivi + OTSIKON_SARAKE, '-', otsikon_pituus);
  if (aikaleima) {
    const std::int32_t kello = Lue_Kisakello('@');
    char aika[16];
    // The clock is in milliseconds: 49530000 gives hour 13 and 825 minutes, of which 45 are left
    // over, so "13:45". The remainder by 24 keeps a clock past midnight within the day.
    const int n = std::snprintf(aika, sizeof aika, "%02d:%02d", kello / 3600000 % 24, kello / 60000 % 60);
    Sijoita(rivi, AIKALEIMAN_LOPPU - n, aika, static_cast<std::size_t>(n));
  }
  Tulosta_Listarivi(tuloste, rivi);
  Tulosta_Tyhja_Rivi(tuloste);
  return false;
}

bool Tulosta_Sarjan_Otsikko(int tuloste, char* rivi, std::uint8_t laji, std::int16_t sarja, const char* lisateksti,
                            std::int32_t tarvittavat, std::int16_t tyhjat) {
  // The space the advertisement needs is counted only for the printer, as a file has no page foot.
  const int mainosrivit = tuloste == TULOSTIN ? Tulosta_Mainos(1) : 0;
  // A file leaves the counter at "no page": each class of a file gets its headings.
  if (tulostusrivi + mainosrivit > Sivu - tarvittavat) {
    const bool lopeta = laji > 20 ? Tuloslistan_Sarakeotsikot(tuloste, rivi, laji)
                                  : Lahtolistan_Sarakeotsikot(tuloste, rivi, laji);
    if (lopeta) return true;
  } else {
    for (int i = 0; i < tyhjat; ++i) Tulosta_Tyhja_Rivi(tuloste);
  }
  Tyhjenna_Listarivi(rivi);
  // A number outside the class table still gets the page change or empty lines above, but no class
  // heading.
  if (sarja < 1 || sarja >= MaximiSarjat) return false;
  if (laji == LAJI_TILASTOPAJA) {
    Tilastopajan_Sarjaotsikko(tuloste, rivi, sarja);
    return false;
  }
  if (laji == LAJI_PYORAILYUNIONI) {
    Pyorailyunionin_Sarjaotsikko(tuloste, rivi, sarja);
    return false;
  }
  const int sarake = laji <= 20 ? 12 : 5;
  if (lisateksti == nullptr) lisateksti = "";
  // The added text may be of any length, so its length is added to the fixed room for the rest of
  // the heading.
  std::vector<char> otsikko(160 + std::strlen(lisateksti) + 1, '\0');
  const int pituus = std::clamp(Sarjan_Otsikkoteksti(otsikko.data(), sarja, lisateksti), 0,
                                static_cast<int>(otsikko.size()) - 1);
  Sijoita(rivi, sarake, otsikko.data(), static_cast<std::size_t>(pituus));
  Tulosta_Listarivi(tuloste, rivi);
  Tyhjenna_Listarivi(rivi);
  // Cut at the line's end as Sijoita cuts the heading, so the underline is as long as the text
  // above it and never runs past the buffer.
  std::memset(rivi + sarake, '=', static_cast<std::size_t>(std::min(pituus, LISTARIVIN_LEVEYS - sarake)));
  Tulosta_Listarivi(tuloste, rivi);
  // Hands the buffer back blank, ready for the class's first row.
  Tyhjenna_Listarivi(rivi);
  if (sarjat[sarja].LiputA & SARJA_A_KOMMENTTI) {
    char avain[64];
    if (Muodosta_Kommenttiavain(avain, sarja, -1) > 0) Kirjoita_Kommentti(tuloste, avain, -1);
  }
  Tulosta_Tyhja_Rivi(tuloste);
  return false;
}

bool Tulosta_Seuran_Otsikko(int tuloste, char* rivi, const char* seura, std::int32_t rivit) {
  const int mainosrivit = Tulosta_Mainos(1);
  if (rivit > 30 || tulostusrivi + mainosrivit >= Sivu - 7) {
    if (Lahtolistan_Sarakeotsikot(tuloste, rivi, LAJI_SEURALISTA)) return true;
  }
  Tyhjenna_Listarivi(rivi);
  // The bounded length also works for a name that fills its 36 bytes without a NUL.
  if (seura != nullptr) Sijoita(rivi, 0, seura, strnlen(seura, 36));
  Sijoita(rivi, 40, Lue_Otsikko("ILOT", "Ilmoittautuneet"));
  Tulosta_Listarivi(tuloste, rivi);
  if (tuloste == TULOSTIN) Tulosta_Tyhja_Rivi(tuloste);
  return false;
}

// The whole buffer is filled but only 148 columns are written. A blank or control character gives
// an empty line, because trailing blanks are cut.
int Tulosta_Erotinviiva(int tuloste, char* rivi, std::uint8_t merkki) {
  std::memset(rivi, merkki, LISTARIVIN_LEVEYS);
  Tulosta_Listarivi(tuloste, rivi, EROTINVIIVAN_PITUUS);
  Tyhjenna_Listarivi(rivi);
  return tulostusrivi;
}
