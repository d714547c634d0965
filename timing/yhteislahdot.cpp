/*
 * Gives a whole class, or one relay team, a common start time, and supplies what the start dialogs
 * share: the start-time text, the question on closing, the mass-start message and the grid of
 * class buttons. A class start stamps the class itself and then goes through the competitor slots,
 * handing relay members to the team start and the rest straight to Aseta_Lahtoaika. The button
 * functions find each other's controls by id alone, base id plus class index, so building,
 * rebuilding and reading the ticks must be given the same base. The grid's origin is kept between
 * builds, because building destroys the control it was measured from.
 */
#include "timing/yhteislahdot.h"

#include <cstdio>
#include <cstring>

#include "classes/valintadialogit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kirjasimet.h"
#include "racedata/loki.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tilarivi.h"
#include "racedata/tulosilmoitukset.h"
#include "racedata/yhteiset.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "timing/historia.h"
#include "timing/kisakello.h"
#include "timing/lahto_maali.h"

namespace {

// The bitmap may be absent; the mark is then dropped and the start goes on.
void Merkitse_Sarja_Muutetuksi(int sarja) {
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
}

// A virtual class is no one's ClassID here, so its members are asked for by slot; other classes
// compare the competitor's own ClassID.
bool Sarjan_Jasen(int sarja, const Sarja& s, const Kilpailija& k, int karsina) {
  if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI) return Kuuluu_Virtuaalisarjaan(sarja, karsina) != 0;
  return k.ClassID == sarja;
}

// Starts one record of a relay team and its class.
void Aloita_Osuus(int karsina, std::int32_t aika, int nollaa_maali, int laheta, int historiaan) {
  // The slot must hold a competitor: the pointer fetched after this call is used without a null
  // test.
  Aseta_Lahtoaika(karsina, aika, laheta, historiaan, 1);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (nollaa_maali && k->Finishtime > 0) Aseta_Maaliaika(karsina, 0, laheta, 0);
  // Index 0 passes Sarja_Kelpaa but is not a class to start, hence the second test. First and last
  // start become equal because the whole class leaves at one moment.
  if (Sarja_Kelpaa(k->ClassID) && k->ClassID >= 1) {
    sarjat[k->ClassID].Firststart = aika;
    sarjat[k->ClassID].Laststart = aika;
  }
}

}  // namespace

// Leg 0 is the team's own record, leg 1 its first runner. The team record is started first and is
// the one that passes the history flag, so a team start asks for one history entry, not two. When
// leg 1 is missing the result is -1 although the team record has already been started.
int Aseta_Viestin_Yhteislahto(int karsina, std::int32_t aika, int nollaa_maali, int laheta) {
  const int joukkue = Hae_Osuuden_Juoksija(karsina, 0);
  if (joukkue < 0) return -1;
  Aloita_Osuus(joukkue, aika, nollaa_maali, laheta, 1);
  const int eka = Hae_Osuuden_Juoksija(karsina, 1);
  if (eka < 0) return -1;
  Aloita_Osuus(eka, aika, nollaa_maali, laheta, 0);
  return eka;
}

int Aseta_Sarjan_Yhteislahto(int sarja, std::int32_t aika, int nollaa_maali, int vain_lahtemattomat) {
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return 0;
  Sarja& s = sarjat[sarja];
  // The class's first start and race date are written before the members are looked at, so they
  // change even when nobody ends up started.
  s.Firststart = aika;
  const SYSTEMTIME paiva = Kisakellon_Paikallisaika();
  s.Racedate_Year = paiva.wYear;
  s.Racedate_Month = static_cast<std::uint8_t>(paiva.wMonth);
  s.Racedate_Day = static_cast<std::uint8_t>(paiva.wDay);
  Merkitse_Sarja_Muutetuksi(sarja);

  const bool sprintti = s.Sporttype_Discipline == ALALAJI_SPRINTTI;
  const bool fis = (s.LiputA & SARJA_A_ON_FIS_SARJA) != 0;
  const bool ski_classic = (s.LiputC & SARJA_C_SKI_CLASSIC) != 0;
  // A sprint is left out because its starts are queued competitor by competitor in the loop below;
  // here one entry covers the whole class.
  if (!sprintti && (fis || ski_classic) && Fis_Seuranta_Auki())
    Lisaa_Fis_Tapahtumajonoon(sarja, FIS_KOHTA_ERA, aika, 0, 0, 0);

  int n = 0;
  for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
    Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID < 1 || !Sarjan_Jasen(sarja, s, *k, i)) continue;
    if (s.Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA) {
      // Every loop has its own start; those who are out get none. Not sent
      // on: the other PCs start the loop from the mass-start message.
      if (k->Flags & TILA_YRITYKSET_TAYNNA) continue;
      // Rounds counts completed loops, so with 3 behind, the record made is the start of loop 4.
      // This branch ends before the tests of vain_lahtemattomat and nollaa_maali, which have no
      // effect on a loop start. A competitor whose sector start is refused is not counted.
      const int kierros = k->Rounds + 1;
      if (Aseta_Sektorin_Alku(i, kierros, static_cast<std::uint32_t>(aika)) < 0) continue;
      Aikatietue_Muuttui(i, AT_SEKTORIN_ALKU, aika, kierros, 0, kierros, 0);
      ++muutoslaskuri;
      ++n;
      continue;
    }
    if (vain_lahtemattomat && (k->Flags & TILA_TODELLINEN_LAHTOAIKA)) continue;
    // In a combined class the competitor's own class differs from the one being started, so its
    // flags and relay type have to be read separately.
    const Sarja* oma = Sarja_Kelpaa(k->ClassID) ? &sarjat[k->ClassID] : nullptr;
    // The latest-start mark holds whether the class is started itself or
    // inside a combined class.
    if (oma == nullptr || ((s.LiputA | oma->LiputA) & SARJA_A_VIIMEISIN_LAHTOAIKA)) continue;
    // Counted before the relay and DNS branches, so the result is the number of members handled,
    // not the number of starts written.
    ++n;
    // A leg runner without a team record is started on its own, not counted
    // and left without a start.
    const bool viesti = k->Legno == 1 || Sarja_On_Viestin_Sarja(*oma);
    if (viesti && Hae_Osuuden_Juoksija(i, 0) >= 0) {
      Aseta_Viestin_Yhteislahto(i, aika, nollaa_maali, 0);
      continue;
    }
    if (k->Flags & (TILA_DNS | TILA_NPS)) continue;
    if (vain_lahtemattomat && k->Legno >= 2) k->Flags |= TILA_YHTEISLAHTO;
    // Lifts the event ban, writes the realised start, the tag list, the
    // history line, the changed mark with its count and the relay program's
    // notice.
    Aseta_Lahtoaika(i, aika, 0, 1, 1);
    // A finish of 0 or below is left alone, which saves a needless change to a competitor who has
    // none.
    if (nollaa_maali && k->Finishtime > 0) Aseta_Maaliaika(i, 0, 0, 0);
    if (Fis_Seuranta_Auki() && sprintti &&
        ((fis && (k->Flags & TILA_FIS_TARKISTUS)) || ski_classic))
      Lisaa_Fis_Tapahtumajonoon(i, 0, aika, 0, 0, 0);
  }
  // Once after the loop, so a large class causes one refresh instead of one per competitor.
  Paivita_Striimi();
  return n;
}

// ---- Shared by the start dialogs --------------------------------------------------

std::string Lahtohetken_Teksti(std::int32_t aika) {
  // A negative time is shown as zero. 36305250 ms gives 10 h, 5 min, 5 s and 250 ms, written
  // "10.05.05,250"; 65007 ms has no hours and gives "01.05,007".
  if (aika < 0) aika = 0;
  const int h = aika / 3600000, m = aika / 60000 % 60, sek = aika / 1000 % 60, ms = aika % 1000;
  char t[32];
  if (h != 0)
    std::snprintf(t, sizeof t, "%d.%02d.%02d,%03d", h, m, sek, ms);
  else
    std::snprintf(t, sizeof t, "%02d.%02d,%03d", m, sek, ms);
  return t;
}

// Checks the text first and lets the time reader parse it afterwards; on false *aika keeps its old
// value.
bool Lue_Lahtoaikateksti(const char* teksti, std::int32_t* aika) {
  if (teksti == nullptr) return false;
  // Only a digit the time reader reaches counts: it stops at a letter, at a
  // byte of 128 and above, at a blank once the text has begun and at a fourth
  // separator ("klo 10.00" would read as midnight).
  const char* p = teksti;
  while (*p == ' ') ++p;
  // Up to three separators may come before the first digit: ":./5" is accepted, ":./:5" is not.
  // Minus signs are passed over without being counted. The loop condition has already excluded the
  // terminating zero, which strchr would otherwise match.
  int erottimia = 0;
  for (; *p != '\0' && !(*p >= '0' && *p <= '9'); ++p) {
    if (*p == '-') continue;
    if (std::strchr(",./:", *p) == nullptr || ++erottimia > 3) return false;
  }
  if (*p == '\0') return false;
  *aika = Lue_Aika_Tekstista(teksti, '@');
  return true;
}

std::string Lahtoaikakentan_Teksti(HWND dialogi, int kentta) {
  // Starts empty, so a missing field yields an empty text; a longer text is cut to what fits.
  char t[LAHTOAIKATEKSTI_ENINTAAN + 1] = "";
  GetDlgItemText(dialogi, kentta, t, sizeof t);
  return t;
}

void Nayta_Lahtohetki(HWND dialogi, int kentta, std::int32_t aika, COLORREF vari) {
  SetDlgItemText(dialogi, kentta, Lahtohetken_Teksti(aika).c_str());
  Piirra_Kontrollin_Kehys(dialogi, kentta, vari, LAHTOHETKEN_KEHYS);
}

// False has three causes the caller can't tell apart: no accept button, a disabled one, or the
// answer No. The log line belongs to the last of these.
bool Kysy_Lahtoaikojen_Hyvaksynta(HWND dialogi, int kentta, int hyvaksy) {
  HWND nappi = GetDlgItem(dialogi, hyvaksy);
  if (nappi == nullptr || !IsWindowEnabled(nappi)) return false;
  if (MessageBox(dialogi, "Hyväksytäänkö lähtöajat?", "Varmistus", MB_YESNO) == IDYES) return true;
  const std::string teksti = Lahtoaikakentan_Teksti(dialogi, kentta);
  if (teksti.size() > 3) Kirjoita_Lokiin("Not used starttime:", teksti.c_str());
  return false;
}

// The param part holds two digits, the clearing of finishes first: "1;0" clears them and also
// starts those already started. A semicolon follows every class code, the last one included.
// Unusable class indexes are skipped and a null time text leaves the time empty.
std::string Yhteislahtosanoma(const char* aikateksti, int nollaa_maali, int vain_lahtemattomat,
                              const std::vector<int>& luokat) {
  std::string s = "<massstart><time>";
  s += aikateksti != nullptr ? aikateksti : "";
  s += "</time><param>";
  s += nollaa_maali ? "1" : "0";
  s += ";";
  s += vain_lahtemattomat ? "1" : "0";
  s += "</param><classes>";
  for (int sarja : luokat) {
    if (!Sarja_Kelpaa(sarja) || sarja < 1) continue;
    char koodi[9];
    Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
    s += koodi;
    s += ";";
  }
  s += "</classes></massstart>";
  return s;
}

namespace {

// The grid's first row starts here for the whole program run, in either dialog.
struct Painikkeiden_Paikka {
  // Until tiedossa is set, the next build measures the origin from its template.
  bool tiedossa = false;
  int x = 0, y = 0;
} painikkeiden_paikka;

// A class with neither a leg number nor a relay type passes whatever the filter says.
bool Lajisuodattimessa(const Sarja& s) {
  if (s.Legnumber != 0 && !(sarjalajien_valinta & NAYTA_YKSILOSARJAT)) return false;
  if (Sarja_On_Viestin_Sarja(s) && !(sarjalajien_valinta & NAYTA_JOUKKUEET)) return false;
  return true;
}

bool Erasuodattimessa(const Sarja& s) {
  return (s.LiputA & SARJA_A_ERAMUOTOINEN) && Sarjan_Eran_Taso(s) >= ERATASO_ALKUERA;
}

// Position, size and font are read from the template before it is destroyed. perus and malli are
// separate because a rebuild uses an existing class button as template, whose id is not the base
// the new ids are counted from.
int Luo_Painikkeet(HWND dialogi, int perus, int malli, int rivilla, int enintaan, int valittu, int sprintti,
                   int kaikki) {
  HWND mallikontrolli = GetDlgItem(dialogi, malli);
  if (mallikontrolli == nullptr) return 0;
  RECT alue{};
  GetWindowRect(mallikontrolli, &alue);
  POINT kulma{alue.left, alue.top};
  ScreenToClient(dialogi, &kulma);
  const int leveys = alue.right - alue.left, korkeus = alue.bottom - alue.top;
  const HFONT fontti = reinterpret_cast<HFONT>(SendMessage(mallikontrolli, WM_GETFONT, 0, 0));
  DestroyWindow(mallikontrolli);
  if (!painikkeiden_paikka.tiedossa) {
    // A template less than 31 pixels from the left edge keeps its place, so 12 stays 12; one
    // further right, say at 40, starts the grid at 26.
    painikkeiden_paikka = {true, kulma.x < 31 ? static_cast<int>(kulma.x) : 26, static_cast<int>(kulma.y)};
  }
  if (rivilla < 1) rivilla = 1;
  if (sarjat == nullptr) return 0;  // no race open: an empty grid
  const bool backyard = sarjat[0].Sporttype_Discipline == ALALAJI_BACKYARD_ULTRA;

  int maara = 0;
  const int ensimmainen = Anna_Ensimmainen_Sarja();
  if (!Sarja_Kaytossa(ensimmainen)) return 0;
  int edellinen = -1;
  // Seqno has to rise from class to class. A chain that returns to an earlier class ends the loop
  // here instead of running forever.
  for (int s = ensimmainen; Sarja_Kaytossa(s) && sarjat[s].Seqno > edellinen; s = Anna_Seuraava_Sarja(s)) {
    edellinen = sarjat[s].Seqno;
    if (!Sarja_Sarjapainikkeeksi(s, sprintti)) continue;
    if (!kaikki && (sarjat[s].LiputA & SARJA_A_VALMIS) && !backyard) continue;
    char koodi[9];
    Sarjakoodin_Teksti(koodi, sarjat[s].Class);
    // With 4 per row, the button after 5 made goes to column 1 of row 1, both counted from 0.
    // Neighbours are 2 pixels apart.
    const int x = painikkeiden_paikka.x + (maara % rivilla) * (leveys + 2);
    const int y = painikkeiden_paikka.y + (maara / rivilla) * (korkeus + 2);
    HWND nappi = CreateWindowEx(0, "BUTTON", koodi, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, x, y,
                                leveys, korkeus, dialogi,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(perus + s)),
                                GetModuleHandle(nullptr), nullptr);
    if (nappi == nullptr) return -1;
    SendMessage(nappi, WM_SETFONT, reinterpret_cast<WPARAM>(fontti), TRUE);
    if (valittu) SendMessage(nappi, BM_SETCHECK, BST_CHECKED, 0);
    // A class without athletes keeps its cell but can't be clicked.
    if (sarjat[s].Athletes == 0) EnableWindow(nappi, FALSE);
    ++maara;
    // Rows are filled to the end: with 4 per row and a maximum of 10, building stops at 12.
    if (maara % rivilla == 0 && maara >= enintaan) break;
  }
  return maara;
}

}  // namespace

bool Sarja_Sarjapainikkeeksi(int sarja, int sprintti) {
  if (!Sarja_Kaytossa(sarja)) return false;
  const Sarja& s = sarjat[sarja];
  // Comes before the filters, so a class of the mass-start discipline gets its button regardless
  // of heat format, kind filter, interval or restriction.
  if (s.Sporttype_Discipline == ALALAJI_YHTEISLAHTO) return true;
  if (!(sprintti ? Erasuodattimessa(s) : Lajisuodattimessa(s))) return false;
  if (s.Interval > 0) return false;
  return !Sarja_Rajattu(s) && Sarjan_Tyyppi(s) != SARJATYYPPI_KOKONAISTULOS;
}

int Luo_Sarjapainikkeet(HWND dialogi, int malli, int rivilla, int enintaan, int valittu, int sprintti, int kaikki) {
  return Luo_Painikkeet(dialogi, malli, malli, rivilla, enintaan, valittu, sprintti, kaikki);
}

// Keeps the existing button with the lowest class index as template and destroys the others. That
// button may sit anywhere in the grid, which follows Seqno, so the remembered origin is what holds
// the grid in place. Ticks are lost. If the filters leave no class, no button remains and the next
// rebuild returns false.
bool Rakenna_Sarjapainikkeet_Uudelleen(HWND dialogi, int malli, int rivilla, int enintaan, int sprintti, int kaikki) {
  int pidetty = -1;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    HWND nappi = GetDlgItem(dialogi, malli + s);
    if (nappi == nullptr) continue;
    if (pidetty < 0)
      pidetty = s;
    else
      DestroyWindow(nappi);
  }
  if (pidetty < 0) return false;
  Luo_Painikkeet(dialogi, malli, malli + pidetty, rivilla, enintaan, 0, sprintti, kaikki);
  return true;
}

std::vector<int> Merkityt_Sarjapainikkeet(HWND dialogi, int malli) {
  std::vector<int> luokat;
  for (int s = 1; s <= Sarjojen_Maara(); ++s) {
    // Classes left out by the filters have no control, so existence is tested before the tick.
    if (GetDlgItem(dialogi, malli + s) != nullptr && IsDlgButtonChecked(dialogi, malli + s) == BST_CHECKED)
      luokat.push_back(s);
  }
  return luokat;
}

void Unohda_Sarjapainikkeiden_Paikka() { painikkeiden_paikka = {}; }

void Ilmoita_Lahtoaika_Ilman_Numeroita() {
  constexpr int VIESTIN_OSA = 4;
  Aseta_Tilarivin_Teksti_Varilla(LAHTOAIKA_ILMAN_NUMEROITA, VIESTIN_OSA, SBT_POPOUT, RGB(255, 0, 0));
  tilarivin_viestilaskuri = 10;
}
