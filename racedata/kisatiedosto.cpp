/*
 * Writes the race in the global tables to one file and brings such a file back. Saving picks the
 * slots to write, copies each record with its memory addresses blanked, replaces the old file, and
 * only then has the listeners write the companion files. Opening has two halves: Lue_Kisatiedosto
 * fills a Luettu_Kisa without touching the tables, and Ota_Kisa_Kayttoon swaps it in under
 * tietolukko, then calls the listeners that read the companion files and count again. Older
 * formats branch off by the version code found from the signature. Listing another race's
 * competitors reads its file directly and leaves the tables alone.
 */
#include "racedata/kisatiedosto.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kisan_kuuntelijat.h"
#include "racedata/koodit.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/turvatallennus.h"
#include "racedata/vanhat_versiot.h"
#include "racedata/paivamaarat.h"

// Ota_Kisa_Kayttoon sets this before it calls KISA_LUE_VALIAJAT, because that listener reads the
// split-time file by this version.
std::int16_t kisatiedoston_versio = KISAVERSIO_TUNTEMATON;
// Saving writes the companion files only while this is below 1.
int osakisojen_maara = 0;
char kisatiedoston_polku[MAX_PATH + 1] = "";
int viestivalo = -1;

namespace {

struct Versiotunniste {
  const char* tunniste;
  std::int16_t koodi;
};
// Every signature here is exactly 12 characters, because the comparison takes 12 bytes and does
// not stop at a NUL. Codes must not be negative: Lue_Kisatiedosto refuses a negative code as an
// unknown file.
constexpr Versiotunniste VERSIOT[] = {
    {KISATIEDOSTON_TUNNISTE, KISAVERSIO_NYKYINEN},
    {"Vantra 10.0.", 10},
    {"Vantra 9.0.0", 9},
    {"Vantra 8.0.0", 8},
    {"Vantra 7.1.0", 7},
    {"Vantra 6.0.0", 6},
    {"Vantra 5.4.0", 540},
    {"Vantra 5.0.0", 500},
    {"RL10.10.2000", 2},
    {"RL02.01.1998", 1},
};

// Slots are signed 16-bit numbers: no race can have more.

constexpr const char* VAARA_VERSIO = "Kisatiedosto on väärää versiota !?";

// A byte view of the record, so that an offsetof value can be added to it directly.
unsigned char* Tavut(void* tietue) { return static_cast<unsigned char*>(tietue); }

// Links and handles of a class record have no meaning outside this run.
void Nollaa_Sarjan_Linkit(Sarja& s, bool ikkunat_ykkosiksi) {
  s.IntermedTable = nullptr;
  s.MemberSet = nullptr;
  // The flag chooses what the eight bytes from FinishWindow and from FollowBrush become: ones when
  // a record is read, zeros when it is written. Those from FollowWindow and FollowFont become zero
  // either way.
  std::memset(Tavut(&s) + offsetof(Sarja, FinishWindow), ikkunat_ykkosiksi ? 0xFF : 0, 8);
  std::memset(Tavut(&s) + offsetof(Sarja, FollowWindow), 0, 8);
  std::memset(Tavut(&s) + offsetof(Sarja, FollowBrush), ikkunat_ykkosiksi ? 0xFF : 0, 8);
  std::memset(Tavut(&s) + offsetof(Sarja, FollowFont), 0, 8);
}

// The copy of a class record that goes into the file: no memory addresses,
// so that saving the same race twice gives the same bytes.
Sarja Kirjoitettava_Sarja(const Sarja& s) {
  Sarja kopio;
  std::memcpy(&kopio, &s, sizeof kopio);
  Nollaa_Sarjan_Linkit(kopio, false);
  // Only records of this type have the field cleared; Valmistele_Luettu_Sarja makes the same test
  // when reading, so the two must change together.
  if (kopio.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) kopio.Ammuntapaikat = nullptr;
  return kopio;
}

// The item size is 1, so the result is a byte count and a cut record shows as a number below its
// sizeof.
std::size_t Lue_Tavut(std::FILE* tiedosto, void* kohde, std::size_t maara) {
  return std::fread(kohde, 1, maara, tiedosto);
}

// The format may use at most the two integers; a text over 159 bytes is cut.
void Viesti(HWND ikkuna, const char* otsikko, UINT tyyli, const char* muoto, int a, int b) {
  char teksti[160];
  std::snprintf(teksti, sizeof teksti, muoto, a, b);
  MessageBox(ikkuna, teksti, otsikko, tyyli);
}

// The race settings file of the path: the path with ".txt".
bool Asetustiedoston_Nimi(const char* polku, char* ulos) {
  // An empty output counts as failure. Callers give a buffer of MAX_PATH + 1 bytes.
  Vaihda_Polun_Nimi_Paate(polku, ulos, nullptr, ".txt");
  return ulos[0] != '\0';
}

void Aseta_Asetustiedosto(const char* nimi) {
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", nimi);
}

// Gives the competitor table room for `tarve` records under the data lock;
// false when memory ran out (the table is then as it was).
bool Kasvata_Kilpailijataulu(int tarve) {
  if (tarve <= Maximi) return true;
  // One slot is left spare unless the ceiling is reached: a need of 500 gives 501 slots, a need
  // equal to KARSINOITA_ENINTAAN gives just that.
  const int uusi = tarve < KARSINOITA_ENINTAAN ? tarve + 1 : KARSINOITA_ENINTAAN;
  auto* taulu = static_cast<Kilpailija**>(Varaa_Muisti(nullptr, sizeof(Kilpailija*) * static_cast<std::size_t>(uusi)));
  // One bit for each slot, rounded up, and a byte to spare: 501 slots need 63 bytes and get 516 /
  // 8 = 64. The clearing in Ota_Kisa_Kayttoon uses the same formula and must stay in step with it.
  auto* muutetut = static_cast<unsigned char*>(Varaa_Muisti(nullptr, static_cast<std::size_t>(uusi + 15) / 8));
  // Nothing global has changed yet, so when only one of the two blocks was got it is given back
  // and the old tables stay in use.
  if (taulu == nullptr || muutetut == nullptr) {
    Vapauta_Muisti(nullptr, taulu);
    Vapauta_Muisti(nullptr, muutetut);
    return false;
  }
  // Only the old slots are copied. Ota_Kisa_Kayttoon tests the new ones against null, so
  // Varaa_Muisti has to hand out zeroed memory.
  std::memcpy(taulu, kilpailijat, sizeof(Kilpailija*) * static_cast<std::size_t>(Maximi));
  std::memcpy(muutetut, muutetut_kilpailijat, static_cast<std::size_t>(Maximi + 15) / 8);
  Vapauta_Muisti(nullptr, kilpailijat);
  Vapauta_Muisti(nullptr, muutetut_kilpailijat);
  // The table pointers and Maximi belong together; the caller holds tietolukko until all three are
  // changed.
  kilpailijat = taulu;
  muutetut_kilpailijat = muutetut;
  Maximi = uusi;
  return true;
}

// Both readers must use the same result codes, since Lue_Kisatiedosto turns them into its own
// without knowing which one ran.
int Lue_Sarjat_Versiolla(std::int16_t versio, Sarja* taulu, std::FILE* tiedosto) {
  if (versio == KISAVERSIO_NYKYINEN) return Lue_Otsikko_Ja_Sarjat(taulu, tiedosto);
  return Lue_Vanhan_Version_Sarjat(versio, taulu, tiedosto);
}

// 0 when a whole record was read.
// `taulu` is the file's own class table: an old record's sport comes from its class.
int Lue_Kilpailija_Versiolla(std::int16_t versio, Kilpailija* k, std::FILE* tiedosto, const Sarja* taulu) {
  // The record goes from the file straight into the structure, so its layout in memory is the file
  // format. A change to the fields of Kilpailija needs a new signature and a reader for the old
  // layout.
  if (versio == KISAVERSIO_NYKYINEN) return Lue_Tavut(tiedosto, k, sizeof *k) == sizeof *k ? 0 : -1;
  return Lue_Vanhan_Version_Kilpailija(versio, k, tiedosto, taulu);
}

void Nayta_Kisapaiva(const Sarja& otsikko) {
  SYSTEMTIME nyt{};
  GetLocalTime(&nyt);
  // Positive when the race is in the past. The casts below drop the fraction: 259200 seconds is
  // 3.0 and shows 3 days ago, -172800 is -2.0 and shows 2 days to go. Only an exact zero reaches
  // the last branch, which keeps the red set at the start.
  const double paivia =
      Pvm_Erotus_Sekunteina(otsikko.Racedate_Year, otsikko.Racedate_Month, otsikko.Racedate_Day, nyt) / 86400.0;
  char teksti[64];
  COLORREF vari = RGB(255, 0, 0);
  if (paivia > 0) {
    std::snprintf(teksti, sizeof teksti, "Kisa oli %d päivää sitten", static_cast<int>(paivia));
    vari = RGB(0, 255, 0);
  } else if (paivia < 0) {
    std::snprintf(teksti, sizeof teksti, "Vielä %d päivää kisan alkuun", static_cast<int>(-paivia));
    vari = RGB(0, 0, 255);
  } else {
    std::snprintf(teksti, sizeof teksti, "%s", "Tänään on kisapäivä!");
  }
  Aseta_Tilarivin_Teksti_Varilla(teksti, 4, 0, vari);
}

// Nothing is put between the two parts, so kansio has to end in a path separator.
std::string Kansion_Tiedosto(const char* nimi) { return std::string(kansio) + nimi; }

void Kerro_Vajaasta_Tiedostosta(HWND ikkuna, const char* polku, int ilmoitettu, int luettu) {
  char loki[MAX_PATH + 96];
  std::snprintf(loki, sizeof loki, "%s: piti olla %d, luettiin %d", polku, ilmoitettu, luettu);
  // Logged before the message box, which waits for the operator; the log then has the counts even
  // if the program ends while the box is open.
  Kirjoita_Lokiin("Vajaa kisatiedosto:", loki);
  char teksti[MAX_PATH + 160];
  std::snprintf(teksti, sizeof teksti,
                "Kisatiedostossa piti olla %d kilpailijaa, luettiin %d. Tarkista kilpailijat ennen "
                "tallennusta.\n%s",
                ilmoitettu, luettu, polku);
  MessageBox(ikkuna, teksti, "Varoitus", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// ---- The file format ------------------------------------------------------------

std::int16_t Lue_Kisatiedoston_Versio(std::FILE* tiedosto) {
  char tunniste[KISATIEDOSTON_TUNNISTEEN_PITUUS];
  if (tiedosto == nullptr || Lue_Tavut(tiedosto, tunniste, sizeof tunniste) != sizeof tunniste)
    return KISAVERSIO_TUNTEMATON;
  for (const Versiotunniste& v : VERSIOT) {
    if (std::memcmp(tunniste, v.tunniste, KISATIEDOSTON_TUNNISTEEN_PITUUS) == 0) return v.koodi;
  }
  return KISAVERSIO_TUNTEMATON;
}

int Lue_Otsikko_Ja_Sarjat(Sarja* taulu, std::FILE* tiedosto) {
  if (taulu == nullptr || tiedosto == nullptr || MaximiSarjat < 1) return 1;
  Sarja& otsikko = taulu[0];
  if (Lue_Tavut(tiedosto, &otsikko, sizeof otsikko) != sizeof otsikko) return 2;
  // In the header Cluniqid is the number of classes, in a class record it is the record's own
  // index. The header takes slot 0, so a table of 100 records holds at most 99 classes.
  const int n = otsikko.Cluniqid;
  if (n >= MaximiSarjat) {
    Viesti(paaikkuna, "Lukeminen pysäytetty", MB_OK | MB_ICONEXCLAMATION,
           "Liikaa sarjoja, Inissä oleva limit on %d, nyt %d", MaximiSarjat, n);
    return 1;
  }
  // This has to come before the header's own settings below, which turn two of its results round:
  // FollowWindow from zeros to ones and FollowBrush from ones to zeros.
  Nollaa_Sarjan_Linkit(otsikko, true);
  otsikko.Intermedpoints = 0;
  // Both window handles of the header are "none".
  std::memset(Tavut(&otsikko) + offsetof(Sarja, FollowWindow), 0xFF, 8);
  std::memset(Tavut(&otsikko) + offsetof(Sarja, FollowBrush), 0, 8);

  int indeksivirheita = 0;
  for (int i = 1; i <= n; ++i) {
    Sarja& s = taulu[i];
    if (Lue_Tavut(tiedosto, &s, sizeof s) != sizeof s) return 2;
    // The place in the file decides the number. With records numbered 1, 2, 2, 4 the third becomes
    // 3 and one error is counted. Reading goes on, so that the operator is asked once, with the
    // total, after the last class.
    if (s.Cluniqid != i) {
      ++indeksivirheita;
      s.Cluniqid = static_cast<std::uint16_t>(i);
    }
    Valmistele_Luettu_Sarja(s);
  }
  if (indeksivirheita > 0) {
    char kysymys[96];
    std::snprintf(kysymys, sizeof kysymys, "%d sarjanumerovirhettä, jatketaanko kuitenkin?", indeksivirheita);
    if (MessageBox(paaikkuna, kysymys, "Varmistus", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return 3;
  }
  return 0;
}

void Valmistele_Luettu_Sarja(Sarja& s) {
  // The split-time file fills these again.
  s.Intermedpoints = 0;
  // Saving blanks the Ammuntapaikat pointer but writes ClassPenaltyPoints as it stood, so the
  // value has to be cleared here along with the table it came with.
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
    s.Ammuntapaikat = nullptr;
    s.ClassPenaltyPoints = 0;
  }
  Nollaa_Sarjan_Linkit(s, true);
  Muunna_Vanha_Matka(s);
}

int Lue_Kisan_Nimi_Tiedostosta(const char* polku, char* nimi) {
  if (polku == nullptr || nimi == nullptr) return 0;
  std::string tiedostonimi = polku;
  // A path such as "kisa.dat; (Syyskisa)" is cut to "kisa.dat" before the file is opened.
  const std::size_t loppu = tiedostonimi.find("; (");
  if (loppu != std::string::npos) tiedostonimi.resize(loppu);
  std::FILE* tiedosto = std::fopen(tiedostonimi.c_str(), "rb");
  if (tiedosto == nullptr) return 0;
  // The old header records and where their race name lies.
  int tietue = 0, alku = 0, pituus = 0;
  // Reading the signature leaves the file at the header record, so the offsets below count from
  // the start of that record and not of the file. A version without a case keeps the record length
  // 0, and the result is then 0.
  switch (Lue_Kisatiedoston_Versio(tiedosto)) {
    case KISAVERSIO_NYKYINEN: tietue = TIETUEEN_PITUUS; alku = offsetof(Sarja, Classname); pituus = 40; break;
    case 6:
    case 7: tietue = 152; alku = 32; pituus = 35; break;
    case 8: tietue = 200; alku = 90; pituus = 40; break;
    case 9: tietue = 216; alku = 116; pituus = 40; break;
    default: break;
  }
  int maara = 0;
  unsigned char otsikko[TIETUEEN_PITUUS];
  if (tietue > 0 && Lue_Tavut(tiedosto, otsikko, static_cast<std::size_t>(tietue)) == static_cast<std::size_t>(tietue)) {
    // The longest field is 40 bytes, which with the NUL fills the caller's 41-byte buffer exactly.
    // A larger field here would need larger buffers in the callers.
    maara = Kentta_Tekstiksi(nimi, reinterpret_cast<const char*>(otsikko) + alku, pituus);
    nimi[maara] = '\0';
  }
  std::fclose(tiedosto);
  return maara;
}

// ---- Saving -------------------------------------------------------------------------

int Tallenna_Kisatiedosto(HWND ikkuna, const char* polku, int kopioi_asetukset) {
  if (polku == nullptr || sarjat == nullptr || kilpailijat == nullptr) return -1;
  Turvatallennus tiedosto(polku);
  if (!tiedosto.Luo()) {
    MessageBox(ikkuna, polku, "Talletus ei onnistu", MB_OK);
    return -1;
  }
  // Both counts are held within their tables: the class loop runs from 0 to n inclusive, so n may
  // be at most MaximiSarjat - 1.
  const int n = Sarjojen_Maara() < MaximiSarjat ? Sarjojen_Maara() : MaximiSarjat - 1;
  const int varattu = Kilpailijoita_Varattu() < Maximi ? Kilpailijoita_Varattu() : Maximi;
  // The header in the file counts the records that follow, deleted slots not
  // included, so that a file cut short can be told from a whole one. The slots
  // are chosen once: a network thread may take a deleted slot into use or
  // delete a record while the file is written, and the count must still match.
  std::vector<int> kirjoitettavat;
  try {
    // All the room is taken here, where running out is caught. The loop below adds at most
    // `varattu` numbers, so its push_back never has to allocate outside the try.
    kirjoitettavat.reserve(static_cast<std::size_t>(varattu > 0 ? varattu : 0));
  } catch (const std::bad_alloc&) {
    MessageBox(ikkuna, polku, "Talletus ei onnistu", MB_OK | MB_ICONSTOP);
    return -1;
  }
  int ohitettuja = 0;
  // The first null slot ends the scan, so the slots in use must have no gaps. A slot whose class
  // is outside 1..n counts as deleted: of 10 slots with 2 deleted, 8 are written, the file's
  // header says 8, and `ohitettuja` is 2.
  for (int k = 0; k < varattu && kilpailijat[k] != nullptr; ++k) {
    if (kilpailijat[k]->ClassID >= 1 && kilpailijat[k]->ClassID <= n)
      kirjoitettavat.push_back(k);
    else
      ++ohitettuja;
  }
  const int kirjoitettavia = static_cast<int>(kirjoitettavat.size());
  tiedosto.Kirjoita(KISATIEDOSTON_TUNNISTE, KISATIEDOSTON_TUNNISTEEN_PITUUS);
  for (int i = 0; i <= n; ++i) {
    Sarja kopio = Kirjoitettava_Sarja(sarjat[i]);
    if (i == 0) kopio.Athletes = static_cast<std::uint16_t>(kirjoitettavia);
    const std::size_t kirjoitettu = tiedosto.Kirjoita(&kopio, sizeof kopio);
    if (kirjoitettu != sizeof kopio) {
      Viesti(ikkuna, polku, MB_OK, "Virhe %d %d", static_cast<int>(kirjoitettu), TIETUEEN_PITUUS);
      return -1;
    }
  }

  for (const int k : kirjoitettavat) {
    const Kilpailija& kilpailija = *kilpailijat[k];
    // The address is blanked in a copy, because the live record still needs its link to its time
    // records.
    Kilpailija kopio;
    std::memcpy(&kopio, &kilpailija, sizeof kopio);
    kopio.Aikatietueet = nullptr;  // a memory address, nothing to keep
    const std::size_t kirjoitettu = tiedosto.Kirjoita(&kopio, sizeof kopio);
    if (kirjoitettu != sizeof kopio) {
      Viesti(ikkuna, polku, MB_OK | MB_ICONSTOP, "Virhe %d %d ", k, static_cast<int>(kirjoitettu));
      return -1;
    }
  }
  // The returns above this point leave the old file in place. Past it the new file stands,
  // whatever happens to the companion files.
  if (!tiedosto.Valmis()) {
    MessageBox(ikkuna, polku, "Talletus ei onnistu", MB_OK | MB_ICONSTOP);
    return -1;
  }

  // The race file is on disk; without its split-time file the save is not whole.
  bool valiajat_tallessa = true;
  if (osakisojen_maara < 1) {
    const Kisatapahtuma tallennus{.ikkuna = ikkuna, .polku = polku};
    if (Kutsu_Kisan_Kuuntelija(KISA_TALLENNA_VALIAJAT, tallennus) != 0) {
      // The failure is only remembered here, so the time list, the extra classes and the cards
      // still get their turn; the result becomes -1 at the end.
      valiajat_tallessa = false;
      char valiaikatiedosto[MAX_PATH + 1];
      Valiaikatiedoston_Polku(polku, valiaikatiedosto);
      MessageBox(ikkuna, valiaikatiedosto, "Talletus ei onnistu", MB_OK | MB_ICONSTOP);
    }
    Kutsu_Kisan_Kuuntelija(KISA_TALLENNA_AIKARIVIT, tallennus);
    Kutsu_Kisan_Kuuntelija(KISA_TALLENNA_LISASARJAT, tallennus);
    // Unlike a failed split-time file, a failed card file is shown to the operator but does not
    // change the result.
    if (Kutsu_Kisan_Kuuntelija(KISA_TALLENNA_KORTIT, tallennus) != 0) {
      // The cards are still in memory: the operator can save again.
      char korttitiedosto[MAX_PATH + 1] = "";
      Vaihda_Polun_Nimi_Paate(polku, korttitiedosto, nullptr, ".EMT");
      MessageBox(ikkuna, korttitiedosto, "Talletus ei onnistu", MB_OK | MB_ICONSTOP);
    }
  }
  // What killed saves left; a save still writing keeps its own.
  Poista_Kisan_Jaaneet_Valiaikaiset(polku);

  char uusi_asetustiedosto[MAX_PATH + 1];
  if (kisa_verkosta) {
    // Already under the new name: deleting "the old one" would delete it.
    if (Asetustiedoston_Nimi(polku, uusi_asetustiedosto) && std::strcmp(asetustiedosto, uusi_asetustiedosto) != 0) {
      // MoveFile does not replace an existing file, so one already under the new name is removed
      // first.
      DeleteFile(uusi_asetustiedosto);
      MoveFile(asetustiedosto, uusi_asetustiedosto);
      Aseta_Asetustiedosto(uusi_asetustiedosto);
    }
    kisa_verkosta = false;
  } else if (kopioi_asetukset) {
    char otsikko[MAX_PATH + 1] = "";
    // The title serves as the path of the race that is open, as Ota_Kisa_Kayttoon sets it. When it
    // equals the path being saved, the settings file already has the right name and nothing is
    // copied.
    if (ikkuna != nullptr) GetWindowText(ikkuna, otsikko, sizeof otsikko);
    char vanha_asetustiedosto[MAX_PATH + 1];
    if (std::strcmp(otsikko, polku) != 0 && Asetustiedoston_Nimi(otsikko, vanha_asetustiedosto) &&
        Asetustiedoston_Nimi(polku, uusi_asetustiedosto)) {
      CopyFile(vanha_asetustiedosto, uusi_asetustiedosto, FALSE);
      // From here on the settings in use are the copy, not the file of the race that was copied
      // from.
      Aseta_Asetustiedosto(uusi_asetustiedosto);
    }
  }

  // A check on the bookkeeping only: the file is already written, and a difference is shown
  // without changing the result.
  if (ohitettuja != poistettuja) {
    Viesti(ikkuna, polku, MB_OK | MB_ICONSTOP, "Poistettuja piti olla %d, löytyi %d", poistettuja, ohitettuja);
  }
  // This counts slots, deleted ones included: with 10 slots and 2 deleted it gives 10, although
  // the file holds 8 records.
  return valiajat_tallessa ? Kilpailijoita_Varattu() : -1;
}

bool Valiaikatiedoston_Polku(const char* kisatiedosto, char (&polku)[MAX_PATH + 1]) {
  polku[0] = '\0';
  if (kisatiedosto == nullptr) return false;
  Vaihda_Polun_Nimi_Paate(kisatiedosto, polku, nullptr, ".VAJ");
  return polku[0] != '\0';
}

void Poista_Kisan_Jaaneet_Valiaikaiset(const char* polku) {
  if (polku == nullptr || *polku == '\0') return;
  Poista_Jaaneet_Valiaikaiset(polku);
  char kumppani[MAX_PATH + 1];
  if (Valiaikatiedoston_Polku(polku, kumppani)) Poista_Jaaneet_Valiaikaiset(kumppani);
  // Each name is made from the race file's path, never from the companion made before it:
  // "kisa.dat" gives "kisa.klo" and then "kisa.ESR".
  for (const char* paate : {".klo", ".ESR"}) {
    Vaihda_Polun_Nimi_Paate(polku, kumppani, nullptr, paate);
    if (kumppani[0] != '\0') Poista_Jaaneet_Valiaikaiset(kumppani);
  }
}

// The copy flag is 0, so the race goes on using its own settings file; the recovery save passes 1
// and gets a settings file of its own.
int Tallenna_Valitalletus(HWND ikkuna) {
  return Tallenna_Kisatiedosto(ikkuna, Kansion_Tiedosto(VALITALLETUKSEN_NIMI).c_str(), 0);
}

int Tallenna_Palautustalletus(HWND ikkuna) {
  const std::string polku = Kansion_Tiedosto(PALAUTUSTALLETUKSEN_NIMI);
  const int tulos = Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 1);
  // A failed save leaves the ini naming the earlier file. The test takes in 0, which is a race
  // without competitors and no failure.
  if (tulos >= 0) WritePrivateProfileString("Oletus", "File", polku.c_str(), ini_polku);
  return tulos;
}

// ---- Opening ------------------------------------------------------------------------

int Lue_Kisatiedosto(HWND ikkuna, const char* polku, Luettu_Kisa& kisa) {
  // Emptied first, so that no early return can leave the caller an earlier race.
  kisa = Luettu_Kisa{};
  if (polku == nullptr || sarjat == nullptr || MaximiSarjat < 1) return -1;
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    SetLastError(static_cast<DWORD>(errno));
    Nayta_Jarjestelmavirhe(ikkuna, polku);
    return -1;
  }
  Kirjoita_Lokiin("Avaus:", polku);

  // Closes the file on each of the many returns below; a new return needs no fclose of its own.
  struct Sulkija {
    std::FILE* f;
    ~Sulkija() { std::fclose(f); }
  } sulkija{tiedosto};

  kisa.versio = Lue_Kisatiedoston_Versio(tiedosto);
  if (kisa.versio < 0) {
    MessageBox(ikkuna, polku, VAARA_VERSIO, MB_OK);
    return -1;
  }
  try {
    // Always the full table size, however few classes the file has: Ota_Kisa_Kayttoon refuses any
    // other size and copies the whole block.
    kisa.sarjat.assign(static_cast<std::size_t>(MaximiSarjat), Sarja{});
  } catch (const std::bad_alloc&) {
    return -6;
  }
  const int sarjatulos = Lue_Sarjat_Versiolla(kisa.versio, kisa.sarjat.data(), tiedosto);
  if (sarjatulos != 0) {
    MessageBox(ikkuna, polku, VAARA_VERSIO, MB_OK);
    kisa.sarjat.clear();
    // The codes 1, 2 and 3 become -1, -2 and -3, so a result below zero is a failure and the rest
    // are competitor counts.
    return sarjatulos == 1 ? -1 : -sarjatulos;
  }

  Sarja& otsikko = kisa.sarjat[0];
  // A year before 2010, 0 among them, is taken as no date, and today stands in for it. The file
  // itself keeps the old value until the race is saved.
  if (otsikko.Racedate_Year < 2010) {
    SYSTEMTIME nyt{};
    GetLocalTime(&nyt);
    otsikko.Racedate_Year = nyt.wYear;
    otsikko.Racedate_Month = static_cast<std::uint8_t>(nyt.wMonth);
    otsikko.Racedate_Day = static_cast<std::uint8_t>(nyt.wDay);
  }

  // The header's count is a high-water mark and an upper bound: the file may
  // hold fewer records, never more are read.
  const int n = otsikko.Cluniqid;
  const int ilmoitettu = otsikko.Athletes;
  long koko = -1;
  const long alku = std::ftell(tiedosto);
  if (alku >= 0 && std::fseek(tiedosto, 0, SEEK_END) == 0) koko = std::ftell(tiedosto);
  if (alku < 0 || std::fseek(tiedosto, alku, SEEK_SET) != 0) return -1;
  std::size_t varattava = static_cast<std::size_t>(ilmoitettu);
  // The count in the header is not trusted for reserving memory. If it says 60000 but 2880 bytes
  // remain, room is taken for 2880 / 288 = 10 records. Old versions have records of other lengths,
  // so for them the header's count is used.
  if (kisa.versio == KISAVERSIO_NYKYINEN && koko >= alku) {
    const std::size_t tiedostossa = static_cast<std::size_t>(koko - alku) / sizeof(Kilpailija);
    if (tiedostossa < varattava) varattava = tiedostossa;
  }
  int luettu = 0;
  try {
    kisa.kilpailijat.reserve(varattava);
    // `luettu` counts records read, not records kept. With 8 promised and one of them in class 0,
    // 7 are kept, but `luettu` still reaches 8 and the file is not reported as cut short.
    for (; luettu < ilmoitettu; ++luettu) {
      Kilpailija k;
      std::memset(&k, 0, sizeof k);
      // A field that the reader of an old version does not set then has its empty value and not
      // whatever was on the stack.
      Tyhjenna_Kilpailija(&k);
      if (Lue_Kilpailija_Versiolla(kisa.versio, &k, tiedosto, kisa.sarjat.data()) != 0) break;
      k.Aikatietueet = nullptr;
      if (k.ClassID < 1 || k.ClassID > n) continue;
      // The split-time file counts them again.
      if (kisa.sarjat[static_cast<std::size_t>(k.ClassID)].Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) {
        k.Penalties_got = 0;
        k.Penalties_done = 0;
      }
      if (static_cast<int>(kisa.kilpailijat.size()) >= KARSINOITA_ENINTAAN) {
        Viesti(ikkuna, "Lukeminen pysäytetty", MB_OK | MB_ICONEXCLAMATION,
               "Liikaa urheilijoita, Inissä oleva limit on %d, nyt %d", KARSINOITA_ENINTAAN, ilmoitettu);
        kisa = Luettu_Kisa{};
        return -4;
      }
      kisa.kilpailijat.push_back(k);
    }
  } catch (const std::bad_alloc&) {
    kisa = Luettu_Kisa{};
    return -6;
  }
  // A save writes exactly the header's count: fewer records is a cut file,
  // e.g. a half-finished copy, which must not be saved over a whole one unnoticed.
  if (luettu < ilmoitettu) Kerro_Vajaasta_Tiedostosta(ikkuna, polku, ilmoitettu, luettu);
  return static_cast<int>(kisa.kilpailijat.size());
}

int Ota_Kisa_Kayttoon(HWND ikkuna, const char* polku, Luettu_Kisa& kisa) {
  // The size test turns away a Luettu_Kisa that was never filled or is already used up, and keeps
  // the copy into `sarjat` within its table.
  if (polku == nullptr || sarjat == nullptr || kilpailijat == nullptr ||
      kisa.sarjat.size() != static_cast<std::size_t>(MaximiSarjat))
    return -1;
  const int maara = static_cast<int>(kisa.kilpailijat.size());

  EnterCriticalSection(&tietolukko);
  // Room and records first: running out of memory must not leave half a race.
  bool muistia = Kasvata_Kilpailijataulu(maara);
  for (int k = 0; muistia && k < maara; ++k) {
    if (kilpailijat[k] == nullptr) {
      kilpailijat[k] = static_cast<Kilpailija*>(Varaa_Muisti(nullptr, sizeof(Kilpailija)));
      muistia = kilpailijat[k] != nullptr;
    }
  }
  if (!muistia) {
    LeaveCriticalSection(&tietolukko);
    return -6;
  }
  // Part results belong to the slots of the race being replaced.
  Vapauta_Kaikki_Osatulokset();
  // The time records go first, because the memcpy overwrites the link to them. With 3 competitors
  // and Maximi 5, slots 0 to 2 get new contents, while 3 and 4 are freed and set to null. Saving
  // relies on that null to end its scan.
  for (int k = 0; k < Maximi; ++k) {
    if (kilpailijat[k] != nullptr && kilpailijat[k]->Aikatietueet != nullptr)
      Kutsu_Kisan_Kuuntelija(KISA_POISTA_AIKATIETUEET, {.karsina = k});
    if (k < maara) {
      std::memcpy(kilpailijat[k], &kisa.kilpailijat[static_cast<std::size_t>(k)], sizeof(Kilpailija));
    } else if (kilpailijat[k] != nullptr) {
      Vapauta_Muisti(nullptr, kilpailijat[k]);
      kilpailijat[k] = nullptr;
    }
  }
  // The old race's member sets and point tables go with it (the sets were
  // sized for the old table).
  Vapauta_Jasenjoukot();
  Kutsu_Kisan_Kuuntelija(KISA_VAPAUTA_PISTETAULUT);
  // The new records have null links, so the old member sets and point tables must already be
  // freed; after this copy nothing in `sarjat` leads to them.
  std::memcpy(sarjat, kisa.sarjat.data(), sizeof(Sarja) * kisa.sarjat.size());
  // The header may have promised more than was kept, so the count is set to the slots really
  // filled. Records left out got no slot, which is why no deleted ones are counted either.
  sarjat[0].Athletes = static_cast<std::uint16_t>(maara);
  poistettuja = 0;
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  std::memset(muutetut_sarjat, 0, static_cast<std::size_t>(MaximiSarjat + 15) / 8);
  LeaveCriticalSection(&tietolukko);
  kisatiedoston_versio = kisa.versio;
  // The contents are in the tables now; this gives back the second copy before the listeners start
  // reading their files.
  kisa = Luettu_Kisa{};

  // The old race's light is released before a new one is reserved. One light serves the race, so
  // the search stops at the first relay class.
  if (viestivalo >= 0) viestivalo = Vapauta_Merkkivalo(viestivalo);
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    if (Sarja_Kaytossa(s) && (sarjat[s].LiputC & SARJA_C_VIESTIN_SARJA)) {
      viestivalo = Varaa_Merkkivalo(26, 2, "Viesti");
      break;
    }
  }

  const Kisatapahtuma avaus{.ikkuna = ikkuna, .polku = polku};
  // The order counts: the laps and penalties are counted from the time records, so the files are
  // read before KISA_LASKE_KIERROKSET. The lock is already released when the listeners run.
  Kutsu_Kisan_Kuuntelija(KISA_LUE_VALIAJAT, avaus);
  Kutsu_Kisan_Kuuntelija(KISA_LUE_AIKARIVIT, avaus);
  Kutsu_Kisan_Kuuntelija(KISA_LUE_LISASARJAT, avaus);
  Kutsu_Kisan_Kuuntelija(KISA_LUE_KORTIT, avaus);
  Kutsu_Kisan_Kuuntelija(KISA_LASKE_KIERROKSET);
  Kutsu_Kisan_Kuuntelija(KISA_TARKISTA_SARJAT);
  Kutsu_Kisan_Kuuntelija(KISA_NUMEROI_SARJAT);

  Unohda_Sarjojen_Jarjestykset();  // the records are the file's now
  muutoslaskuri = 0;
  talletettu_laskuri = 0;
  valitalletettu_laskuri = 0;
  tilarivin_viestilaskuri = 5;
  Nayta_Kisapaiva(sarjat[0]);

  // Saving with the copy flag reads this title back as a path, so nothing else may be added to it.
  // It also has to be set before KISA_LUE_ARVIOT below.
  if (ikkuna != nullptr) SetWindowText(ikkuna, polku);
  Aseta_Kisatiedoston_Polku(polku);
  Kutsu_Kisan_Kuuntelija(KISA_LUE_ARVIOT, avaus);
  WritePrivateProfileString("Oletus", "File", polku, ini_polku);
  if (HMENU valikko = ikkuna != nullptr ? GetMenu(ikkuna) : nullptr) {
    EnableMenuItem(valikko, 1018, MF_BYCOMMAND | MF_GRAYED);
    ModifyMenu(valikko, 3010, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 3010, polku);
    EnableMenuItem(valikko, 3012, MF_BYCOMMAND | MF_GRAYED);
  }
  char asetukset[MAX_PATH + 1];
  if (Asetustiedoston_Nimi(polku, asetukset)) Aseta_Asetustiedosto(asetukset);

  // An empty code (0) and one starting with a space (32) are below '0' (48) and get the default.
  // The cast keeps letters above 127 positive; as signed characters they would be replaced too.
  // The copy fills the field with spaces and leaves no NUL.
  if (static_cast<unsigned char>(sarjat[0].Class[0]) < '0') {
    std::memcpy(sarjat[0].Class, "Vantra  ", sizeof sarjat[0].Class);
  }
  if (ikkuna != nullptr) InvalidateRect(ikkuna, nullptr, TRUE);
  return Kilpailijoita_Varattu();
}

int Avaa_Kisatiedosto(HWND ikkuna, const char* polku) {
  Luettu_Kisa kisa;
  const int tulos = Lue_Kisatiedosto(ikkuna, polku, kisa);
  // The race in memory is given up only after the whole reading has succeeded; 0 competitors is a
  // valid race and goes on.
  if (tulos < 0) return tulos;
  return Ota_Kisa_Kayttoon(ikkuna, polku, kisa);
}

void Aseta_Kisatiedoston_Polku(const char* polku) {
  // A path too long is dropped and not cut, since a cut one would name some other file.
  if (polku == nullptr || std::strlen(polku) >= sizeof kisatiedoston_polku) {
    kisatiedoston_polku[0] = '\0';
    return;
  }
  std::memcpy(kisatiedoston_polku, polku, std::strlen(polku) + 1);
}

// ---- Another race's competitors -----------------------------------------------------------

char aiempi_kisatiedosto[MAX_PATH] = "";

int Listaa_Kisatiedoston_Kilpailijat(HWND lista, const char* polku) {
  if (polku == nullptr) return -1;
  std::FILE* tiedosto = std::fopen(polku, "rb");
  if (tiedosto == nullptr) {
    SetLastError(static_cast<DWORD>(errno));
    Nayta_Jarjestelmavirhe(lista, polku);
    return -1;
  }
  struct Sulkija {
    std::FILE* f;
    ~Sulkija() { std::fclose(f); }
  } sulkija{tiedosto};

  // The records below are read straight into the current structures, so another version cannot be
  // listed; the list box gets a line telling the operator what to do.
  if (Lue_Kisatiedoston_Versio(tiedosto) != KISAVERSIO_NYKYINEN) {
    SendMessage(lista, LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>("Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta"));
    return -1;
  }
  Sarja otsikko;
  if (Lue_Tavut(tiedosto, &otsikko, sizeof otsikko) != sizeof otsikko) {
    MessageBox(lista, polku, VAARA_VERSIO, MB_OK);
    return -4;
  }
  const int n = otsikko.Cluniqid;
  if (n >= MaximiSarjat) return -2;
  if (n < 1) return -3;
  // Records are listed one at a time, so a race saved from a larger table than
  // this PC's is listed too; only a count no table can hold is refused.
  if (otsikko.Athletes > KARSINOITA_ENINTAAN) {
    MessageBox(lista, polku, VAARA_VERSIO, MB_OK);
    return -4;
  }
  // The class code and the two bytes after it, of the header and each class.
  constexpr std::size_t KOODIN_PITUUS = 10;
  std::vector<char> koodit;
  try {
    // The code of class i starts at i * 10, the header's at 0: three classes take 40 bytes. Only
    // the codes are kept, so the listing needs no second class table.
    koodit.resize((static_cast<std::size_t>(n) + 1) * KOODIN_PITUUS);
  } catch (const std::bad_alloc&) {
    MessageBox(lista, polku, "Muistin varaamisen ongelmia", MB_OK);
    return -5;
  }
  std::memcpy(koodit.data(), otsikko.Class, KOODIN_PITUUS);
  for (int i = 1; i <= n; ++i) {
    Sarja sarja;
    // Stricter than opening, which repairs a wrong index after asking: here it ends the listing.
    if (Lue_Tavut(tiedosto, &sarja, sizeof sarja) != sizeof sarja || sarja.Cluniqid != i) {
      MessageBox(lista, polku, VAARA_VERSIO, MB_OK);
      return -4;
    }
    std::memcpy(&koodit[static_cast<std::size_t>(i) * KOODIN_PITUUS], sarja.Class, KOODIN_PITUUS);
  }

  int maara = 0;
  for (int luettu = 0; luettu < otsikko.Athletes; ++luettu) {
    Kilpailija k;
    if (Lue_Tavut(tiedosto, &k, sizeof k) != sizeof k) break;
    if (k.ClassID < 1 || k.ClassID > n) continue;
    // The address is of no use in this run, so it is cleared before the record is given to the
    // formatter.
    k.Aikatietueet = nullptr;
    char rivi[512];
    if (Muotoile_Lisenssirivi(rivi, sizeof rivi, &k, koodit.data()) > 0)
      SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // A competitor counts even when no line could be formed, so the result may exceed the number
    // of rows added.
    ++maara;
  }
  return maara;
}

int Kysy_Kisatiedosto(HWND omistaja, char (&polku)[MAX_PATH]) {
  std::snprintf(polku, sizeof polku, "%s*.dat", Kisakansio().c_str());
  // Pairs of a label and a pattern, each ended by a NUL; the literal's own NUL after the last one
  // makes the double NUL that ends the list.
  static const char suodatin[] = "dat-files\0*.dat\0Tmp-files\0*.tmp\0All files\0*.*\0";
  return Kysy_Avattava_Tiedosto(omistaja, "dat", "Mikä kisatiedosto avataan", polku, suodatin);
}

int Valitse_Aiempi_Kisa(HWND lista) {
  Lue_Lisenssirekisterin_Asetukset("Lisenssit");
  char valinta[MAX_PATH];
  if (Kysy_Kisatiedosto(lista, valinta) != 0) return 0;
  // Stored only after a choice, so cancelling keeps the earlier path. The result 0 can also come
  // from a file in which no competitor has a class.
  std::snprintf(aiempi_kisatiedosto, sizeof aiempi_kisatiedosto, "%s", valinta);
  return Listaa_Kisatiedoston_Kilpailijat(lista, aiempi_kisatiedosto);
}
