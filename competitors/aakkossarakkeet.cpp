// Race data read from a file by column letters.
#include "competitors/aakkossarakkeet.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/sarjataulukko.h"
#include "classes/sarjojen_perustus.h"
#include "competitors/joukkueet.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/loki.h"
#include "racedata/merkisto.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "results/tulokset.h"

namespace {

// The INI section that keeps the column map, the reading options and the last file path between
// runs.
constexpr char OSIO[] = "Aakkossara";
// The bytes kept of one line, also after further lines are joined to it. Buffers given to Lue_Rivi
// need one byte more for the terminator.
constexpr int RIVIN_PITUUS = 510;
constexpr int KENTTIA = 40;
// Discipline of a relay team class.
constexpr std::int8_t LAJI_VIESTI = 6;

// Until a table is registered this is null, and the field writes below then do nothing. Only the
// pointer is kept, so the registered table must stay alive as long as files are read.
const Aakkossarakkeiden_Asettimet* asettimet = nullptr;

// The map of the program run; the dialog reads it from the INI file on opening.
Aakkossarakkeiden_Asetukset kartta;

// The empty value is ruled out first because strchr also finds the terminating zero, which would
// make an empty setting count as true.
bool Lippu(const char* arvo) { return arvo[0] != 0 && std::strchr("1KkYy", arvo[0]) != nullptr; }

// Accepts 1..127 and 200..239 when the field table knows the number: 150 is refused, 205 is
// accepted if it has a kind. Reading, saving and showing the map all use this test, so an unknown
// number in the INI file becomes an empty column.
bool Kelpaava_Tieto(int tieto) {
  if (tieto < 1 || tieto == TYHJA_SARAKE) return false;
  if (tieto >= 128 && (tieto < 200 || tieto > 239)) return false;
  return Tietokentan_Laji(tieto) != 0;
}

// A record as it was before the line and the fields the line wrote on it.
struct Kirjattu {
  int karsina;
  bool uusi;
  // The bib and class from before the line. Laheta passes them on because a setter may have
  // changed both by the time of sending.
  int numero;
  int sarja;
  // Kept for comparison in Laheta: chaining legs and computing results change these times without
  // going through a setter, so they would not appear in kentat.
  std::uint32_t lahto, maali;
  std::int32_t tulos;
  std::vector<std::uint16_t> kentat;
  void Lisaa(int kentta) {
    // Field numbers from 128 up are not passed on as changed fields; whatever such a column
    // altered is seen only if it moved one of the three times.
    if (kentta < 0 || kentta >= 128) return;
    if (std::find(kentat.begin(), kentat.end(), kentta) == kentat.end())
      kentat.push_back(static_cast<std::uint16_t>(kentta));
  }
};

// Must be called before the line's fields are written, otherwise the old bib, class and times are
// lost. If there is no record at the place, the values are zero.
Kirjattu Kirjaa(int karsina, bool uusi) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return Kirjattu{karsina, uusi, 0, 0, 0, 0, 0, {}};
  return Kirjattu{karsina, uusi, k->Bib, k->ClassID, k->Starttime, k->Finishtime, k->Totaltime, {}};
}

// The other PCs get a new record whole and a known one's written fields,
// named by the bib and class they still know.
void Laheta(Kirjattu& t) {
  if (!tietueiden_jako) return;
  if (t.uusi) {
    Laheta_Kilpailija_Lisays(t.karsina);
    return;
  }
  // Times the line chained or recomputed count as written.
  if (const Kilpailija* k = Kilpailija_Paikassa(t.karsina); k != nullptr) {
    if (k->Starttime != t.lahto) t.Lisaa(KENTTA_STARTTIME);
    if (k->Finishtime != t.maali) t.Lisaa(KENTTA_FINISHTIME);
    if (k->Totaltime != t.tulos) t.Lisaa(KENTTA_TOTALTIME);
  }
  if (!t.kentat.empty()) {
    // The receiver gets a list ended by a mark instead of a count. The mark stays in the vector,
    // so each Kirjattu is sent once only. A record on which nothing was written and no time
    // changed sends nothing.
    t.kentat.push_back(KENTAT_LOPPU);
    Laheta_Kilpailija_Muutos(t.karsina, t.kentat.data(), t.numero, t.sarja);
  }
}

void Merkitse_Sarja_Muuttuneeksi(int sarja) {
  if (muutetut_sarjat != nullptr && Sarja_Kelpaa(sarja)) Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
}

char Tulostarkkuus(int sarja) {
  // A class precision of zero means none of its own, and the general Tarkkuus applies.
  return Sarja_Kelpaa(sarja) && sarjat[sarja].Precision != 0 ? static_cast<char>(sarjat[sarja].Precision) : Tarkkuus;
}

int Aseta_Kentta(int karsina, int kentta, const char* arvo) {
  // Zero means both "written" and "nothing to write with or to"; only a non-zero result from the
  // setter itself makes the callers stop the reading.
  if (asettimet == nullptr || asettimet->kilpailijan_kentta == nullptr) return 0;
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  return asettimet->kilpailijan_kentta(karsina, kentta, arvo, static_cast<int>(std::strlen(arvo)),
                                       Tulostarkkuus(k->ClassID), 0, 0);
}

// Moves the line left past blanks and control characters and cuts it after
// its last printable one; the new length.
int Siista(char* rivi) {
  // An example: blank, blank, "ab", blank, carriage return becomes "ab" with the result 2. The
  // comparisons are made as unsigned char, since Latin-1 letters would be negative as plain char
  // on this platform and be trimmed as blanks.
  int alku = 0;
  while (rivi[alku] != 0 && static_cast<unsigned char>(rivi[alku]) <= ' ') ++alku;
  int n = static_cast<int>(std::strlen(rivi + alku));
  // Source and target overlap, so memmove is needed; the extra byte carries the terminator along.
  std::memmove(rivi, rivi + alku, static_cast<std::size_t>(n) + 1);
  while (n > 0 && static_cast<unsigned char>(rivi[n - 1]) <= ' ') --n;
  rivi[n] = 0;
  return n;
}

// One line of the file, at most RIVIN_PITUUS bytes kept: the rest of a longer
// line is dropped so that it is not read as a line of its own. False at the end.
bool Lue_Rivi(std::FILE* f, char* rivi) {
  int n = 0;
  int c = 0;
  bool jotain = false;
  while ((c = std::fgetc(f)) != EOF) {
    // Tells an empty line from the end of the file: a lone newline gives an empty string and true,
    // and a last line without a newline is still returned.
    jotain = true;
    if (c == '\n') break;
    if (n < RIVIN_PITUUS) rivi[n++] = static_cast<char>(c);
  }
  rivi[n] = 0;
  return jotain;
}

bool Kirjain(char c) {
  const auto m = static_cast<unsigned char>(c);
  // Bytes from 0xC0 up are taken as letters whatever the C locale says, so that a code beginning
  // with Ä (0xC4 in Latin-1) can found a class.
  return std::isalpha(m) != 0 || m >= 0xC0;
}

// The class of the line: found by code, or made when allowed. -1 to stop the
// reading, 0 no usable class.
int Rivin_Sarja(HWND dialogi, const char* koodi, const char* rivi, const Aakkossarakkeiden_Asetukset& a,
                int koko) {
  if (koodi[0] == 0) return 0;
  const int loydetty = Etsi_Sarja_Tunnuksella(0, koodi);
  if (loydetty > 0) return loydetty;
  // A code that does not begin with a letter never founds a class, so a stray figure in the class
  // column, such as "12", gives 0 and the line is skipped.
  if (!a.sarjat_saa_lisata || !Kirjain(koodi[0])) return 0;
  int sarja = -1;
  if (koko == 0) {
    sarja = Perusta_Sarja(0, koodi, 0);
  } else {
    const std::uint8_t osuudet = sarjat[0].Legs;
    // The header record is the template of new classes, so it carries the team size for the
    // duration of this one call and then gets its own leg count back.
    sarjat[0].Legs = static_cast<std::uint8_t>(koko);
    sarja = Perusta_Joukkuesarja(0, koodi, LAJI_VIESTI);
    sarjat[0].Legs = osuudet;
    if (sarja > 0) {
      // The size is set on the new class itself before its leg classes are founded. If that fails,
      // the whole reading stops with -1, after the class table has been checked.
      sarjat[sarja].Legs = static_cast<std::uint8_t>(koko);
      if (Perusta_Osuussarjat(dialogi, static_cast<std::int16_t>(sarja), nullptr, 0) < 0) {
        Tarkista_Sarjataulukko();
        return -1;
      }
    }
  }
  if (sarja > 0) return sarja;
  const int vastaus = MessageBox(dialogi, rivi, "Uuden sarjan tunnus on virheellinen, katkaistaanko käsittely?",
                                 MB_YESNO);
  Kirjoita_Lokiin("Hylätty", rivi);
  // No drops only this line and the reading goes on; Yes ends it. The rejected line is logged
  // either way, and a second entry records the break.
  if (vastaus == IDNO) return 0;
  Kirjoita_Lokiin("Katkaistu", rivi);
  return -1;
}

}  // namespace

// Stores the pointer without copying the table.
void Rekisteroi_Aakkossarakkeiden_Asettimet(const Aakkossarakkeiden_Asettimet* uudet) { asettimet = uudet; }

// Fills the map from the INI file. Each column is reset first, so a missing or unusable key leaves
// it empty and not with the value of an earlier opening. sarjat_saa_lisata is not kept in the file
// and is left untouched here.
void Lue_Aakkossarakekartta(Aakkossarakkeiden_Asetukset* a) {
  char arvo[64];
  for (int i = 0; i < AAKKOSSARAKKEITA; ++i) {
    const char avain[] = {'S', 'a', 'r', 'a', '_', static_cast<char>('A' + i), 0};
    a->sarakkeet[i] = Aakkossarake{};
    GetPrivateProfileString(OSIO, avain, "", arvo, sizeof arvo, ini_polku);
    if (arvo[0] == 0) continue;
    // The value is "field;step" and strtol stops at the semicolon: "15;3" gives field 15 and step
    // 3, a plain "15" gives step 0. Step 0 means the column belongs to the line's own record, a
    // larger one that it belongs to the first runner and recurs at that distance.
    const long tieto = std::strtol(arvo, nullptr, 10);
    if (!Kelpaava_Tieto(static_cast<int>(tieto))) continue;
    a->sarakkeet[i].tieto = static_cast<std::int16_t>(tieto);
    const char* puoli = std::strchr(arvo, ';');
    if (puoli != nullptr && std::isdigit(static_cast<unsigned char>(puoli[1])) != 0)
      a->sarakkeet[i].askel = static_cast<std::int16_t>(std::clamp(std::atol(puoli + 1), 0L, 39L));
  }
  GetPrivateProfileString(OSIO, "erotin", ";", arvo, sizeof arvo, ini_polku);
  a->erotin = arvo[0] != 0 ? arvo[0] : ';';
  GetPrivateProfileString(OSIO, "Tarkista", "Y", arvo, sizeof arvo, ini_polku);
  a->numerot_saa_lisata = Lippu(arvo);
  GetPrivateProfileString(OSIO, "utf8", "N", arvo, sizeof arvo, ini_polku);
  a->utf8 = Lippu(arvo);
  GetPrivateProfileString(OSIO, "Otsikko", "N", arvo, sizeof arvo, ini_polku);
  a->otsikko = Lippu(arvo);
}

void Kirjoita_Aakkossarakekartta(const Aakkossarakkeiden_Asetukset& a) {
  char arvo[32];
  for (int i = 0; i < AAKKOSSARAKKEITA; ++i) {
    const char avain[] = {'S', 'a', 'r', 'a', '_', static_cast<char>('A' + i), 0};
    const Aakkossarake& s = a.sarakkeet[i];
    if (Kelpaava_Tieto(s.tieto)) {
      std::snprintf(arvo, sizeof arvo, "%d;%d", s.tieto, s.askel);
      WritePrivateProfileString(OSIO, avain, arvo, ini_polku);
    } else {
      // A null value removes the key, so a column that has been emptied does not come back at the
      // next opening.
      WritePrivateProfileString(OSIO, avain, nullptr, ini_polku);
    }
  }
  const char erotin[] = {a.erotin, 0};
  WritePrivateProfileString(OSIO, "erotin", erotin, ini_polku);
  WritePrivateProfileString(OSIO, "utf8", a.utf8 ? "Y" : "N", ini_polku);
  WritePrivateProfileString(OSIO, "Tarkista", a.numerot_saa_lisata ? "Y" : "N", ini_polku);
  WritePrivateProfileString(OSIO, "Otsikko", a.otsikko ? "Y" : "N", ini_polku);
}

// Reads the file line by line into the race. The result is -1 when the file cannot be opened or
// its encoding is refused, -2 when it ends within the heading, and otherwise the number of lines
// read after the heading, blank and rejected ones included.
int Lue_Aakkossarakkeet(HWND dialogi, const char* polku, Aakkossarakkeiden_Asetukset* a, int koko) {
  std::FILE* f = std::fopen(polku, "rb");
  if (f == nullptr) {
    MessageBox(dialogi, "Tiedosto puuttuu/ei löydy", polku, MB_OK);
    return -1;
  }
  const int koodaus = Tunnista_Tiedoston_Koodaus(polku);
  if (koodaus == -1 || koodaus == -3) {
    std::fclose(f);
    return -1;
  }
  // The detected encoding replaces the operator's choice, and the caller sees it in its settings
  // afterwards. Result 2 also skips three bytes, the length of the UTF-8 byte order mark, which
  // would otherwise stick to the first column.
  a->utf8 = koodaus >= 1;
  if (koodaus == 2) std::fseek(f, 3, SEEK_SET);
  // Keeps the leg numbers used below inside the osuudet array whatever size the caller gives.
  koko = std::clamp(koko, 0, OSUUKSIA_ENINTAAN - 1);

  char rivi[2 * RIVIN_PITUUS + 2];
  if (a->otsikko) {
    for (int i = 0; i < std::max(a->otsikkoriveja, 1); ++i) {
      if (!Lue_Rivi(f, rivi)) {
        std::fclose(f);
        return -2;
      }
    }
  }

  // New team ids follow the largest in use, kept as the lines add teams.
  int suurin_tunnus = Seuraava_Joukkuetunnus(0, Kilpailijoita_Varattu()) - 1;
  const char erottimet[] = "    a";
  int riveja = 0;
  bool katkaise = false;
  while (!katkaise && Lue_Rivi(f, rivi)) {
    ++riveja;
    // Further lines of one record are joined to it.
    for (int i = 1; i < a->riveja_tietueessa; ++i) {
      char jatko[RIVIN_PITUUS + 2];
      // When the file ends in the middle of a record, the part already read is still handled.
      if (!Lue_Rivi(f, jatko)) break;
      ++riveja;
      if (Siista(jatko) == 0) continue;
      const std::size_t n = std::strlen(rivi);
      // A continuation that does not fit is left out whole rather than cut: with 500 bytes in the
      // line, 9 more and the separator make exactly 510 and are joined, while 10 are not.
      if (n + 1 + std::strlen(jatko) > RIVIN_PITUUS) continue;
      rivi[n] = a->erotin;
      std::strcpy(rivi + n + 1, jatko);
    }
    int n = static_cast<int>(std::strlen(rivi));
    if (a->utf8 && n > 0) n = Muunna_Utf8_Latin1(rivi, n);
    rivi[n] = 0;
    if (Siista(rivi) < 2) continue;
    char alkuperainen[sizeof rivi];
    // The splitting works on rivi, so the line is kept here in full for the message and the log
    // entries of Rivin_Sarja.
    std::strcpy(alkuperainen, rivi);
    char* kentat[KENTTIA] = {};
    const int kenttia = Pilko_Kentiksi(rivi, erottimet, a->erotin, static_cast<int>(std::strlen(rivi)), kentat,
                                       KENTTIA);
    auto Kentta = [&](int sarake) -> const char* {
      // A column beyond the end of a short line reads as empty, and an empty value is skipped
      // everywhere below, so missing data does not erase what the race already has.
      if (sarake < 0 || sarake >= kenttia || sarake >= KENTTIA || kentat[sarake] == nullptr) return "";
      return kentat[sarake];
    };

    long long luettu = 0;
    bool numero_annettu = false;
    char koodi[9] = "";
    char nimi[33] = "";
    char seura[37] = "";
    // The first of two passes over the columns: bib, class, name and club are collected wherever
    // they stand, because the record must be found or added before any other column can be written
    // to it.
    for (int c = 0; c < AAKKOSSARAKKEITA; ++c) {
      const Aakkossarake& s = a->sarakkeet[c];
      if (s.tieto < 1 || s.askel != 0) continue;
      const char* arvo = Kentta(c);
      if (arvo[0] == 0) continue;
      switch (s.tieto) {
        case KENTTA_BIB:
          // Read into a wide type so that a large number reaches the range check intact: 70000
          // squeezed into 16 bits would become 4464 and hit another competitor. Text without
          // digits gives 0 and is refused as well.
          luettu = std::strtoll(arvo, nullptr, 10);
          numero_annettu = true;
          break;
        case KENTTA_CLASSID: {
          int i = 0;
          while (arvo[i] != 0 && i < 8) {
            koodi[i] = arvo[i];
            ++i;
          }
          koodi[Pituus_Ilman_Loppuvalit(koodi, i)] = 0;
          break;
        }
        case KENTTA_NAME:
          std::snprintf(nimi, sizeof nimi, "%s", arvo);
          break;
        case KENTTA_CLUBNAME:
          std::snprintf(seura, sizeof seura, "%s", arvo);
          break;
        default:
          break;
      }
    }
    // Without a bib on the line the next number after the present competitors is used: 120 places
    // taken and 3 of them deleted gives 118.
    if (!numero_annettu) luettu = Kilpailijoita_Varattu() - poistettuja + 1;
    // Bib 0 would find an unnumbered competitor, and one past the field
    // would wrap onto another number.
    if (luettu < 1 || luettu > INT16_MAX) {
      char viesti[64];
      if (luettu < 1)
        std::snprintf(viesti, sizeof viesti, "Nollanumero ei kelpaa");
      else
        std::snprintf(viesti, sizeof viesti, "Numero %lld ei kelpaa", luettu);
      MessageBox(dialogi, viesti, "Info", MB_OK);
      continue;
    }
    const int numero = static_cast<int>(luettu);

    const int sarja = Rivin_Sarja(dialogi, koodi, alkuperainen, *a, koko);
    // Leaves the line loop at once but still passes the closing of the file and the check of the
    // class table at the end.
    if (sarja < 0) break;
    if (sarja == 0) {
      MessageBox(dialogi, "Ei enää tilaa", "Sarjan tunnus ei kelpaa", MB_OK);
      continue;
    }

    // The bib is searched within the line's class, so the same bib in another class is no match
    // and the line is treated as a new entry.
    int karsina = Etsi_Kilpailija_Sarjasta_Numerolla(sarja, numero, 0);
    const bool uusi = karsina < 0;
    if (uusi) {
      if (!a->numerot_saa_lisata) {
        char viesti[80];
        std::snprintf(viesti, sizeof viesti, "Numeroa %d ei ole kisassa", numero);
        MessageBox(dialogi, viesti, "Info", MB_OK);
        continue;
      }
      if (koko > 0) {
        karsina = Lisaa_Joukkue(sarja, numero, seura, nimi, suurin_tunnus + 1, 0);
        // The id is used up only when the team was really added, so a failed addition leaves it
        // for the next one.
        if (karsina >= 0) ++suurin_tunnus;
      } else {
        karsina = Lisaa_Kilpailija(sarja, numero, nimi, 0);
      }
      if (karsina < 0) {
        MessageBox(dialogi, "Ei enää tilaa", "Info", MB_OK);
        continue;
      }
    }
    // The first entry is the line's own record, competitor or team, and the members follow it. The
    // snapshot is taken here because the writing starts right below.
    std::vector<Kirjattu> tietueet{Kirjaa(karsina, uusi)};

    for (int c = 0; c < AAKKOSSARAKKEITA && !katkaise; ++c) {
      const Aakkossarake& s = a->sarakkeet[c];
      // The second pass writes the remaining columns of step 0. The bib has served the search, and
      // the name went to a newly added record only, so a known competitor keeps the name it has.
      if (s.tieto < 1 || s.askel != 0 || s.tieto == KENTTA_BIB || s.tieto == KENTTA_NAME) continue;
      const char* arvo = Kentta(c);
      if (arvo[0] == 0) continue;
      if (s.tieto == SARJAKENTTA_CLASS) {
        char tunnus[9] = "";
        int i = 0;
        for (const char* p = arvo; *p != 0 && i < 8; ++p)
          if (static_cast<unsigned char>(*p) >= ' ') tunnus[i++] = *p;
        // This code goes to the header record and not to the line's class. The field is padded
        // with blanks and has no terminator, and the last line with a value decides what remains.
        std::memset(sarjat[0].Class, ' ', sizeof sarjat[0].Class);
        std::memcpy(sarjat[0].Class, tunnus, static_cast<std::size_t>(i));
        ++muutoslaskuri;
      } else if (s.tieto < 128 && (Tietokentan_Laji(s.tieto) & 0x0F) == 2) {
        unsigned char ennen[sizeof(Sarja)];
        // A byte copy of the whole class record, compared after the setter to see whether the line
        // changed anything.
        std::memcpy(ennen, &sarjat[sarja], sizeof ennen);
        if (asettimet != nullptr && asettimet->sarjan_kentta != nullptr &&
            asettimet->sarjan_kentta(sarja, s.tieto, arvo, static_cast<int>(std::strlen(arvo))) != 0)
          katkaise = true;
        Merkitse_Sarja_Muuttuneeksi(sarja);
        // Sent only when the line changed it: a class column repeats on every line.
        if (std::memcmp(ennen, &sarjat[sarja], sizeof ennen) != 0) Sarjan_Kentta_Muuttui(sarja, s.tieto);
      } else {
        if (Aseta_Kentta(karsina, s.tieto, arvo) != 0) katkaise = true;
        tietueet[0].Lisaa(s.tieto);
      }
    }
    // A failed setter stops the reading after this line is sent: what it
    // wrote stays in the race.

    std::uint16_t osuudet[OSUUKSIA_ENINTAAN + 1];
    // Legs that the lookup does not fill must read as having no member. The array is indexed by
    // leg number from 1, hence the one extra place.
    std::fill(std::begin(osuudet), std::end(osuudet), EI_OSUUTTA);
    const bool joukkue = koko > 0 && Hae_Joukkueen_Osuudet(karsina, osuudet, OSUUKSIA_ENINTAAN) > 0;
    for (int osuus = 1; joukkue && osuus <= koko && !katkaise; ++osuus) {
      const int jasen = osuudet[osuus];
      Kilpailija* k = jasen != EI_OSUUTTA ? Kilpailija_Paikassa(jasen) : nullptr;
      // The legs are chained in order, so the first missing member ends the handling of this
      // line's runners.
      if (k == nullptr) break;
      // The reference holds only until the next emplace_back, which may move the vector's
      // contents; it is taken anew for each leg.
      Kirjattu& kirjattu = tietueet.emplace_back(Kirjaa(jasen, uusi));
      for (int c = 0; c < AAKKOSSARAKKEITA; ++c) {
        const Aakkossarake& s = a->sarakkeet[c];
        if (s.tieto < 1 || s.askel < 1) continue;
        // The step moves the column by leg: a field in column D with step 3 is read from D for leg
        // 1, from G for leg 2 and from J for leg 3.
        const char* arvo = Kentta(c + (osuus - 1) * s.askel);
        if (arvo[0] == 0) continue;
        if (Aseta_Kentta(jasen, s.tieto, arvo) != 0) {
          katkaise = true;
          break;
        }
        kirjattu.Lisaa(s.tieto);
      }
      Merkitse_Sarja_Muuttuneeksi(k->ClassID);
      Merkitse_Kilpailija_Muutetuksi(jasen);
      Kilpailija* tiimi = Kilpailija_Paikassa(karsina);
      const Kilpailija* edellinen = osuus == 1 ? tiimi : Kilpailija_Paikassa(osuudet[osuus - 1]);
      // The first leg starts when the team starts, the others when the previous leg finished. This
      // relies on the legs being handled in order, as the previous finish may come from this same
      // line. An unknown time, 0, leaves the start as it was.
      const std::uint32_t lahto = edellinen == nullptr ? 0 : osuus == 1 ? edellinen->Starttime : edellinen->Finishtime;
      if (lahto != 0) k->Starttime = lahto;
      // The team takes the finish of each handled leg in turn, so after the loop it has that of
      // the last one.
      if (tiimi != nullptr) tiimi->Finishtime = k->Finishtime;
      Laske_Kilpailijan_Tulos(jasen, k->ClassID);
    }

    if (Kilpailija* k = Kilpailija_Paikassa(karsina); k != nullptr && static_cast<std::int32_t>(k->Totaltime) >= 1 &&
                                                       k->Finishtime == 0) {
      // A line that gives only a result gets its finish from it: start 1000 and total 250 give
      // 1250. It is filled in before the result is computed below; zero and negative totals are
      // left out by the signed comparison.
      k->Finishtime = k->Starttime + static_cast<std::uint32_t>(k->Totaltime);
    }
    if (Kilpailija* k = Kilpailija_Paikassa(karsina); k != nullptr) {
      Laske_Kilpailijan_Tulos(karsina, k->ClassID);
      Merkitse_Kilpailija_Muutetuksi(karsina);
    }
    // A new team goes out whole: also the legs the line did not reach.
    for (int osuus = 1; uusi && joukkue && osuus <= OSUUKSIA_ENINTAAN; ++osuus) {
      const int jasen = osuudet[osuus];
      if (jasen == EI_OSUUTTA || Kilpailija_Paikassa(jasen) == nullptr) continue;
      // Members already handled above are in tietueet and must not be sent twice; only the
      // remaining legs of the new team are added.
      if (std::none_of(tietueet.begin(), tietueet.end(), [&](const Kirjattu& t) { return t.karsina == jasen; }))
        tietueet.push_back(Kirjaa(jasen, true));
    }
    // Sent last, when all fields, chained times and results are final, since Laheta compares the
    // present times with the snapshots.
    for (Kirjattu& t : tietueet) Laheta(t);
  }
  std::fclose(f);
  Tarkista_Sarjataulukko();
  return riveja;
}

namespace {

// The step field is open and shows the step only for a runner's field.
void Nayta_Askel(HWND d, int i, bool juoksijan) {
  // Changing the text raises EN_CHANGE, which the dialog procedure ignores while the leg box is
  // not ticked. The callers therefore set the box first, and emptying the field does not alter the
  // stored step.
  EnableWindow(GetDlgItem(d, AAKK_ASKEL + i), juoksijan);
  if (juoksijan)
    SetDlgItemInt(d, AAKK_ASKEL + i, static_cast<UINT>(kartta.sarakkeet[i].askel), FALSE);
  else
    SetDlgItemText(d, AAKK_ASKEL + i, "");
}

void Nayta_Rivi(HWND d, int i) {
  const Aakkossarake& s = kartta.sarakkeet[i];
  const bool kaytossa = Kelpaava_Tieto(s.tieto);
  SetDlgItemText(d, AAKK_NIMI + i, kaytossa ? Tietokentan_Kuvaus(s.tieto) : "");
  CheckDlgButton(d, AAKK_OSUUS + i, kaytossa && s.askel >= 1 ? BST_CHECKED : BST_UNCHECKED);
  Nayta_Askel(d, i, kaytossa && s.askel >= 1);
}

void Lisaa_Tieto(HWND lista, int numero) {
  const char* kuvaus = Tietokentan_Kuvaus(numero);
  if (kuvaus == nullptr || kuvaus[0] == 0) return;
  const LRESULT kohta = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kuvaus));
  // The field number travels as item data, because the row's position tells nothing of it when the
  // list box sorts its rows or fields without a description are left out.
  if (kohta >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), numero);
}

void Avaa(HWND d) {
  Keskita_Ikkuna(d, GetParent(d));
  Lue_Aakkossarakekartta(&kartta);
  HWND lista = GetDlgItem(d, AAKK_TIEDOT);
  for (int numero = 0; numero < 128; ++numero) {
    // The low four bits give the kind: 2 is written to the class in the reading, the others to the
    // competitor. Numbers from 200 up are offered without this test, provided they have a
    // description.
    const int laji = Tietokentan_Laji(numero) & 0x0F;
    if (laji == 1 || laji == 2) Lisaa_Tieto(lista, numero);
  }
  for (int numero = 200; numero < 240; ++numero) Lisaa_Tieto(lista, numero);
  char polku[MAX_PATH];
  GetPrivateProfileString(OSIO, "viimeinen", "", polku, sizeof polku, ini_polku);
  SetDlgItemText(d, AAKK_POLKU,
                 std::strlen(polku) < 5 ? (Kansio_Asetuksesta("Excel") + "*.txt").c_str() : polku);
  for (int i = 0; i < AAKKOSSARAKKEITA; ++i) Nayta_Rivi(d, i);
  const char erotin[] = {kartta.erotin, 0};
  SetDlgItemText(d, AAKK_EROTIN, erotin);
  CheckDlgButton(d, AAKK_TARKISTA, kartta.numerot_saa_lisata ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, AAKK_UTF8, kartta.utf8 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, AAKK_OTSIKKO, kartta.otsikko ? BST_CHECKED : BST_UNCHECKED);
  // Permission to add classes is not stored, so it starts ticked at each opening; the team size
  // likewise starts from 0, which means individual competitors.
  CheckDlgButton(d, AAKK_SARJAT, BST_CHECKED);
  SetDlgItemInt(d, AAKK_KOKO, 0, FALSE);
}

// Collects only the ticks and the separator. The columns and steps are already in kartta, as the
// dialog procedure updates them at every change. Only the first character of the separator counts.
void Ota_Valinnat(HWND d) {
  kartta.numerot_saa_lisata = IsDlgButtonChecked(d, AAKK_TARKISTA) == BST_CHECKED;
  kartta.utf8 = IsDlgButtonChecked(d, AAKK_UTF8) == BST_CHECKED;
  kartta.otsikko = IsDlgButtonChecked(d, AAKK_OTSIKKO) == BST_CHECKED;
  kartta.sarjat_saa_lisata = IsDlgButtonChecked(d, AAKK_SARJAT) == BST_CHECKED;
  const std::string erotin = Ruudun_Teksti(d, AAKK_EROTIN);
  kartta.erotin = erotin.empty() ? ';' : erotin[0];
}

void Valitse_Sarake(HWND d, int i) {
  HWND lista = GetDlgItem(d, AAKK_TIEDOT);
  const LRESULT kohta = SendMessage(lista, LB_GETCURSEL, 0, 0);
  if (kohta < 0) {
    MessageBox(d, "Valitse ensin lisättävä/muutettava/poistettava tieto", "Info", MB_OK);
    return;
  }
  const int tieto = static_cast<int>(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  // The empty choice clears the step too; any other field keeps the step the column already had.
  if (tieto == TYHJA_SARAKE)
    kartta.sarakkeet[i] = Aakkossarake{};
  else
    kartta.sarakkeet[i].tieto = static_cast<std::int16_t>(tieto);
  Nayta_Rivi(d, i);
}

void Lue(HWND d) {
  kartta.joukkuesarakkeita = 0;
  kartta.juoksijasarakkeita = 0;
  for (const Aakkossarake& s : kartta.sarakkeet) {
    if (s.tieto < 1) continue;
    // The conditional picks which of the two counters is raised: step 0 counts as a team column,
    // any other as a runner column.
    ++(s.askel == 0 ? kartta.joukkuesarakkeita : kartta.juoksijasarakkeita);
  }
  BOOL ok = FALSE;
  const int koko = static_cast<int>(GetDlgItemInt(d, AAKK_KOKO, &ok, FALSE));
  // The size is demanded only when some column belongs to a runner, since without legs there is
  // nothing to spread the steps over. An empty size field makes ok false and is then read as 0
  // below.
  if (kartta.juoksijasarakkeita > 0 && (!ok || koko < 2 || koko > 8)) {
    SetDlgItemText(d, AAKK_TILA, "Joukkueen koon pitää olla välillä 2 .. 8 ");
    return;
  }
  Ota_Valinnat(d);
  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "%s", Ruudun_Teksti(d, AAKK_POLKU).c_str());
  // A non-zero answer ends the command before anything is read or the remembered path is changed.
  if (Kysy_Avattava_Tiedosto(d, "txt", "Mistä txt haetaan", polku, "txt-files\0*.txt\0") != 0) return;
  SetDlgItemText(d, AAKK_POLKU, polku);
  WritePrivateProfileString(OSIO, "viimeinen", polku, ini_polku);
  kartta.riveja_tietueessa = 1;
  kartta.otsikkoriveja = 1;
  const int riveja = Lue_Aakkossarakkeet(d, polku, &kartta, ok ? koko : 0);
  // The reading may have replaced the UTF-8 choice with what it found in the file, so the box is
  // brought up to date.
  CheckDlgButton(d, AAKK_UTF8, kartta.utf8 ? BST_CHECKED : BST_UNCHECKED);
  char tila[64];
  std::snprintf(tila, sizeof tila, "Urheilijadataa %d riviä", riveja);
  SetDlgItemText(d, AAKK_TILA, tila);
}

}  // namespace

INT_PTR DlgAakkossarakkeet(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa(d);
      return TRUE;
    case WM_CLOSE:
      // Every way out of the dialog, closing and cancelling included, stores the map and the
      // options in the INI file.
      Ota_Valinnat(d);
      Kirjoita_Aakkossarakekartta(kartta);
      EndDialog(d, IDCANCEL);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= AAKK_KIRJAIN && id < AAKK_KIRJAIN + AAKKOSSARAKKEITA) {
        Valitse_Sarake(d, id - AAKK_KIRJAIN);
        return TRUE;
      }
      if (id >= AAKK_OSUUS && id < AAKK_OSUUS + AAKKOSSARAKKEITA) {
        const int i = id - AAKK_OSUUS;
        // The box and the step are kept in agreement: clearing it sets step 0, and ticking it
        // gives at least 1 but keeps a larger step already there.
        if (IsDlgButtonChecked(d, id) != BST_CHECKED) kartta.sarakkeet[i].askel = 0;
        else if (kartta.sarakkeet[i].askel < 1) kartta.sarakkeet[i].askel = 1;
        Nayta_Askel(d, i, kartta.sarakkeet[i].askel >= 1);
        return TRUE;
      }
      if (id >= AAKK_ASKEL && id < AAKK_ASKEL + AAKKOSSARAKKEITA) {
        const int i = id - AAKK_ASKEL;
        if (HIWORD(wParam) == EN_CHANGE && IsDlgButtonChecked(d, AAKK_OSUUS + i) == BST_CHECKED) {
          BOOL ok = FALSE;
          const UINT askel = GetDlgItemInt(d, id, &ok, FALSE);
          // The upper limit is the same 39 as when the map is read, so a typed step survives
          // saving unchanged: 100 is stored as 39.
          if (ok) kartta.sarakkeet[i].askel = static_cast<std::int16_t>(std::min(askel, 39u));
        }
        return TRUE;
      }
      if (id == AAKK_LUE) {
        Lue(d);
        return TRUE;
      }
      if (id == IDCANCEL || id == IDOK) {
        Ota_Valinnat(d);
        Kirjoita_Aakkossarakekartta(kartta);
        EndDialog(d, id);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

void Avaa_Aakkossarakkeet(HWND omistaja) {
  DialogBoxParam(GetModuleHandle(nullptr), "AAKKOSSARAKKEET", omistaja, DlgAakkossarakkeet, 0);
}
