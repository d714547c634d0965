/*
 * Keeps the class table `sarjat`: fills slots for new classes, renames, empties and frees them,
 * and repairs the counts and flags derived from the competitors. Record 0 is no class but the
 * default model for new ones; classes start at index 1, and a Seqno below 1 marks a free slot that
 * creation can reuse. A new code is trimmed and checked before it is stored, and lookups compare
 * blank-padded upper-case keys. Deletion runs in a fixed order: remove the competitors, free the
 * slot, then recount the table, because a slot that still has competitors is refused. Changes
 * raise the shared `muutoslaskuri`; only the table check takes `tietolukko` itself.
 */
#include "classes/sarjataulukko.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classes/kommentit.h"
#include "classes/sarjan_ominaisuudet.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/lajiasetukset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "splits/sakot.h"
#include "splits/valiaikapisteet.h"
#include "timing/aikalista.h"

namespace {

// Ends a class list and also fills the legs that have no class, so it must stay outside the range
// of class indexes.
constexpr std::uint16_t LOPPUMERKKI = 0xFFFF;
// Works as the start of a minimum search: only bibs 0..31999 can replace it, and a class still
// holding it after the count gets 0.
constexpr int NUMERO_PUUTTUU = 32000;  // FirstBib while the check recomputes it

}  // namespace

// Below 0 no light is held. The table check reserves one only in that state, so repeated checks do
// not take a second light.
int rajatun_sarjan_valo = -1;

namespace {

// The highest class index that may be touched: n, kept inside the table.
int Viimeinen_Sarja() {
  // Record 0 takes one place, so with a count equal to MaximiSarjat the last index is MaximiSarjat
  // - 1.
  const int n = Sarjojen_Maara();
  return n < MaximiSarjat ? n : MaximiSarjat - 1;
}
// Tests the index only: record 0 is refused, but a free slot passes. Use Sarja_Kaytossa where the
// class must be in use.
bool Sarja_Alueella(int sarja) { return sarjat != nullptr && sarja >= 1 && sarja <= Viimeinen_Sarja(); }

// Creation stores the trimmed code in upper case, blank-padded.
void Tallenna_Tunnus(char* kentta, const char* tunnus) {
  // "h21" becomes "H21" and five blanks. No NUL is written, so the field cannot be read as a C
  // string; Sarjakoodin_Teksti makes the readable form.
  int i = 0;
  for (; i < 8 && tunnus[i] != '\0'; ++i) kentta[i] = Isoksi(tunnus[i]);
  for (; i < 8; ++i) kentta[i] = ' ';
}

// The code as it is checked and stored: the blanks around it dropped, at most
// 8 bytes cut at the first NUL. With a blank kept, " H21" would not be found
// by its own code and would share the comment section of "H21".
void Karsi_Tunnus(char* karsittu, const char* koodi) {
  // The buffer needs 9 bytes. A null code gives an empty string, which the callers then refuse as
  // too short.
  int n = 0;
  if (koodi != nullptr) {
    while (*koodi == ' ') ++koodi;
    // The cut to 8 comes before the trailing blanks go: "ABCDEFG HI" is first cut to "ABCDEFG "
    // and ends as "ABCDEFG". Blanks inside the code stay.
    for (; n < 8 && koodi[n] != '\0'; ++n) karsittu[n] = koodi[n];
  }
  while (n > 0 && karsittu[n - 1] == ' ') --n;
  karsittu[n] = '\0';
}

void Nayta_Liian_Lyhyt(const char* koodi) { MessageBox(paaikkuna, koodi, "Tunnus on liian lyhyt", MB_OK); }

// A code as a lookup key: leading blanks skipped, cut at the first control
// byte, blank-padded, upper case. False when nothing is left.
bool Hakuavain(char* avain, const char* koodi) {
  while (*koodi == ' ') ++koodi;
  int i = 0;
  // The cast matters: where char is signed, a letter above 127 would be negative and end the key
  // as if it were a control byte.
  for (; i < 8 && static_cast<unsigned char>(koodi[i]) >= 32 && koodi[i] != 127; ++i) avain[i] = Isoksi(koodi[i]);
  const bool tyhja = i == 0;
  // The padding is done for an empty code too, so the key is fully written even when the result is
  // false.
  for (; i < 8; ++i) avain[i] = ' ';
  return !tyhja;
}

// Competitors the class really holds; a virtual class counts its members.
int Kilpailijoita(int sarja) {
  // The larger of the stored count and the real one wins: with Athletes 3 and five records
  // pointing at the class the answer is 5. A stored count that is too low therefore cannot hide
  // records from a deletion.
  if (Sarjan_Tyyppi(sarjat[sarja]) == SARJATYYPPI_VIRTUAALI || kilpailijat == nullptr) return sarjat[sarja].Athletes;
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID == sarja) ++maara;
  }
  return maara > sarjat[sarja].Athletes ? maara : sarjat[sarja].Athletes;
}

// A class open in the property sheet (when arkki_estaa) or with competitors on
// the timing screen is not deleted: the box, then -2 or -3; 0 when nothing stops it.
int Poiston_Este(int sarja, bool arkki_estaa, int kilpailijoita) {
  if (arkki_estaa && sarja == ominaisuusarkin_sarja) {
    char koodi[9];
    Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
    char teksti[160];
    std::snprintf(teksti, sizeof teksti, "Sarja %s, %d kilpailijan poisto", koodi, kilpailijoita);
    MessageBox(paaikkuna, teksti, "Verkkotapahtuma", MB_OK | MB_ICONSTOP);
    return -2;
  }
  if (Onko_Sarjalla_Aikarivi(sarja)) {
    MessageBox(paaikkuna, "Osa kilpailijoista on ajanottonäytössä", "Sarjan kilpailijoiden poisto", MB_OK | MB_ICONSTOP);
    return -3;
  }
  return 0;
}

void Nayta_Taulu_Taynna() { MessageBox(paaikkuna, "Sarjojen maksimäärä saavutettu", "Uuden sarjan tekeminen", MB_OK); }

// Copies the laps of the model, or the lap settings for record 0.
void Kopioi_Kierrokset(Sarja& s, const Sarja& m, bool otsikosta) {
  if (!onoff) return;  // the record was zeroed
  if (!otsikosta) {
    s.TotalLaps = m.TotalLaps;
    s.FirstLapLen = m.FirstLapLen;
    s.LastLapLen = m.LastLapLen;
    s.LapLength = m.LapLength;
    s.FastestLap = m.FastestLap;
    s.SlowestLap = m.SlowestLap;
    return;
  }
  // The [Kierros] defaults as loaded; the lap limits are held in ms as the page saves them.
  const Kierrosasetukset& k = kierrosasetukset;
  // Used only when record 0 is the model: the lap values then come from the settings, not from
  // record 0 itself.
  s.TotalLaps = static_cast<std::uint16_t>(k.Lukumaara);
  s.FirstLapLen = static_cast<std::uint32_t>(k.Ekanpituus);
  s.LastLapLen = static_cast<std::uint32_t>(k.Viimeisenpituus);
  s.LapLength = static_cast<std::uint32_t>(k.Kierrospituus);
  s.FastestLap = static_cast<std::uint32_t>(k.Nopeinaika);
  s.SlowestLap = static_cast<std::uint32_t>(k.Hitain);
}

// The sport tail of a new class by the model's sport family.
void Kopioi_Lajiosa(Sarja& s, const Sarja& m) {
  // The ski type is the starting value, and the families with a tail of their own replace it. An
  // unlisted family keeps the ski type with a zeroed tail.
  s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  switch (m.Sporttype_Family) {
    case LAJI_HIIHTO:
      s.Schema = m.Schema;
      if (m.LiputA & SARJA_A_ON_FIS_SARJA) {
        // The FIS values of the model's race do not belong to the new class.
        s.Codex = m.Codex;
        s.Fis_Kertoimet[0] = m.Fis_Kertoimet[0];
        s.Fis_Kertoimet[1] = m.Fis_Kertoimet[1];
        s.Fis_Arvot[0] = 0;
        s.Fis_Arvot[1] = 0;
        s.Live_Laskuri = 0;
      }
      break;
    case LAJI_AIKA_JA_SAKOT:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
      s.PenaltyBaseValue = m.PenaltyBaseValue;
      // A model without a penalty lap length (0) takes the setting, or 200 when the setting is
      // missing; a model value of 150 is kept as it is.
      s.Sakkokierroksen_Pituus = m.Sakkokierroksen_Pituus >= 1
                                     ? m.Sakkokierroksen_Pituus
                                     : static_cast<std::uint16_t>(Lue_Asetusluku("AMMUNTA", "Sakkokierros", 200));
      // The shooting places stay with the model. The new class starts without a table, and so
      // without points.
      s.Ammuntapaikat = nullptr;
      s.ClassPenaltyPoints = 0;
      break;
    case LAJI_HIRVENHIIHTO:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HIRVENHIIHTO;
      std::memcpy(s.Lajiosa + 2, m.Lajiosa + 2, 14);  // +210..+223
      // Cleared after the block copy, so that the model's best time cannot come along with it.
      s.Paras_Hiihtoaika = 0;
      break;
    case LAJI_YLEISURHEILU:
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_YLEISURHEILU;
      break;
    case LAJI_HYROX:
      // A Hyrox class keeps its own tail; type 1 would lose the station count.
      s.Lajin_Tietuetyyppi = TIETUETYYPPI_HYROX;
      s.HyroxPhase = m.HyroxPhase;
      break;
    default:
      break;
  }
}

// Sex flags by the first letter of the code.
void Aseta_Sukupuolet(Sarja& s) {
  // Reads the stored code, so it must run after Tallenna_Tunnus has made it upper case. It also
  // overrides the flags copied from the model: "D21" made from a men's class gets women only, and
  // a code starting with a digit gets both.
  switch (s.Class[0]) {
    case 'D': case 'F': case 'G': case 'L': case 'N': case 'T': case 'W':
      s.LiputA = (s.LiputA & ~SARJA_A_MIEHET) | SARJA_A_NAISET;
      break;
    case 'H': case 'K': case 'M': case 'P':
      s.LiputA = (s.LiputA & ~SARJA_A_NAISET) | SARJA_A_MIEHET;
      break;
    default:
      s.LiputA |= SARJA_A_MIEHET | SARJA_A_NAISET;
      break;
  }
}

}  // namespace

// ---- Creating and finding ---------------------------------------------------------

int Perusta_Sarja(int malli, const char* koodi, int jarjestys) {
  // Everything that can fail is tested before a record is changed, so a result of -1 leaves the
  // table as it was. Whether another class already has the code is not tested here;
  // Etsi_Sarja_Tunnuksella answers that.
  if (sarjat == nullptr) return -1;
  int n = Sarjojen_Maara();
  if (n >= MaximiSarjat) {
    Nayta_Taulu_Taynna();
    return -1;
  }
  // The code becomes a section name of the settings file and part of file names.
  char tunnus[9];
  Karsi_Tunnus(tunnus, koodi);
  if (Tarkista_Tunnuksen_Merkit(tunnus, 1) != 0) return -1;
  // The character check accepts an empty code, so emptiness needs its own test.
  if (tunnus[0] == '\0') {
    Nayta_Liian_Lyhyt(tunnus);
    return -1;
  }
  if (malli < 0 || malli > n) malli = 0;

  int vapaa = 0;
  int suurin_jarjestys = 0;
  for (int i = 1; i <= n; ++i) {
    // The last free slot found wins, so the highest free index is reused before the table grows.
    if (sarjat[i].Seqno < 1) vapaa = i;
    else if (sarjat[i].Seqno > suurin_jarjestys) suurin_jarjestys = sarjat[i].Seqno;
  }
  int uusi = vapaa;
  if (uusi == 0) {
    // The new index would be n + 1, and the last usable one is MaximiSarjat - 1.
    if (n + 1 >= MaximiSarjat) {
      Nayta_Taulu_Taynna();
      return -1;
    }
    uusi = ++n;
    // In record 0 this field holds the highest class index in use as a slot; in a class record it
    // holds the class's own index.
    sarjat[0].Cluniqid = static_cast<std::uint16_t>(n);
  }

  // The model may be the very slot being reused.
  const Sarja m = sarjat[malli];
  Aseta_Bitti(muutetut_sarjat, uusi);
  Sarja& s = sarjat[uusi];
  // What is not copied below stays zero, above all the pointers. Vapauta_Sarja frees MemberSet, so
  // a plain copy of the whole model would leave two classes owning one block.
  std::memset(&s, 0, sizeof s);
  s.Cluniqid = static_cast<std::uint16_t>(uusi);

  // With orders 1, 2, 3 a request for 2 moves the old 2 and 3 to 3 and 4, while a request for 0
  // gives 4. The cap at n keeps a large request from leaving a gap beyond the last slot number.
  int paikka = jarjestys >= 1 ? jarjestys : suurin_jarjestys + 1;
  if (paikka > n) paikka = n;
  // While `kisaa_vastaanotetaan` is set the other classes keep their order numbers. Free slots are
  // not moved in either case, since their Seqno is below 1 and `paikka` is at least 1.
  if (!kisaa_vastaanotetaan) {
    for (int i = 1; i <= n; ++i) {
      if (i != uusi && sarjat[i].Seqno >= paikka) ++sarjat[i].Seqno;
    }
  }
  s.Seqno = static_cast<std::int16_t>(paikka);

  Tallenna_Tunnus(s.Class, tunnus);

  s.Sporttype_Family = m.Sporttype_Family;
  s.Sporttype_Discipline = m.Sporttype_Discipline;
  s.BestSeqFields_First = m.BestSeqFields_First;
  s.LiputA = m.LiputA;
  s.LiputB = m.LiputB;
  s.LiputC = m.LiputC;
  s.LiputD = m.LiputD;
  s.Legnumber = m.Legnumber;
  s.Fee = m.Fee;
  s.LateFee = m.LateFee;
  s.Distance = m.Distance;
  s.LiputC |= SARJA_C_MATKA_METREINA;
  s.ClassFastetsTime = m.ClassFastetsTime;
  s.ClassSlowestTime = m.ClassSlowestTime;
  s.Firststart = m.Firststart;
  s.Laststart = m.Laststart;
  s.FirstBib = m.FirstBib;
  s.Interval = m.Interval;
  s.Parallel = m.Parallel;
  s.Athletes = 0;

  Kopioi_Kierrokset(s, m, malli == 0);

  s.ClassGroup = 0;
  // Only heat sports get a class group here. A model at the qualification level shares its group,
  // say 5, with the new class unless SARJA_D_OMA_FINAALI asks for a separate one. When `ryhma` is
  // still 0, because the level is another one or the model has no group, a new group is made.
  if (Eralaji(m.Sporttype_Discipline)) {
    const int taso = Sarjan_Eran_Taso(m);
    int ryhma = 0;
    if (taso == ERATASO_KARSINTA) ryhma = (m.LiputD & SARJA_D_OMA_FINAALI) ? Anna_Uusi_Sarjaryhma(uusi) : m.ClassGroup;
    s.Heat = taso > 1 ? 1 : 0;
    if (ryhma < 1) ryhma = Anna_Uusi_Sarjaryhma(uusi);
    s.ClassGroup = static_cast<std::uint16_t>(ryhma);
  }

  s.Racedate_Year = m.Racedate_Year;
  s.Legs = m.Legs;
  s.Teamsize = m.Teamsize;
  // The name field is blank-filled first, so no zero bytes from the clearing remain behind a short
  // name.
  std::memset(s.Classname, ' ', sizeof s.Classname);
  Muodosta_Sarjan_Nimi(uusi, tunnus, 1);
  std::memcpy(s.ClassTrack, m.ClassTrack, sizeof s.ClassTrack);
  std::memcpy(s.Technique, m.Technique, sizeof s.Technique);
  // A NUL or another control byte in the model becomes a blank.
  s.Startplace = static_cast<unsigned char>(m.Startplace) < 32 ? ' ' : m.Startplace;
  s.Precision = m.Precision;
  s.Sector = m.Sector;
  s.Racedate_Month = m.Racedate_Month;
  s.Racedate_Day = m.Racedate_Day;
  s.BestSeqFields_Second = m.BestSeqFields_Second;
  // The follow windows of a new class start with the competition's colours.
  s.Seurantauusin = m.Seurantauusin;
  s.Seurantatausta = m.Seurantatausta;
  s.Seurantateksti = m.Seurantateksti;
  s.Seurantaennuste = m.Seurantaennuste;

  Kopioi_Lajiosa(s, m);
  Aseta_Sukupuolet(s);

  if (s.BestSeqFields_First == 0) s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
  // The setting decides alone; the flag copied from the model is overwritten either way.
  if (Lue_Asetusluku("Oletus", "Parhaat_ajat", 0)) s.LiputA |= SARJA_A_PARHAAT_TALTEEN;
  else s.LiputA &= ~SARJA_A_PARHAAT_TALTEEN;
  // These flags tell how far the model has come (drawn, lists made, results ready). The new class
  // has no competitors, so none of them can hold for it.
  s.LiputA &= ~(SARJA_A_VALMIS | SARJA_A_ARVOTTU | SARJA_A_LAHTOLISTAT_TEHTY | SARJA_A_TULOKSET_TEHTY |
                SARJA_A_CSV_TULOSTETTU | SARJA_A_RAJATTU);
  s.Intermedpoints = 0;
  // The split point table is not shared with the model, and the count must be 0 when there is no
  // table.
  s.IntermedTable = nullptr;
  s.WorkCount = 0;

  ++muutoslaskuri;
  return uusi;
}

int Etsi_Sarja_Tunnuksella(int ohitettava, const char* koodi) {
  if (koodi == nullptr) return -2;
  // When a class is skipped, as in a rename, the first byte must be above 64: "H21" goes on, while
  // "21H" and a code with a leading blank give -1. Without a class to skip, "21H" is searched for
  // normally.
  if (ohitettava >= 1 && static_cast<unsigned char>(koodi[0]) <= 64) return -1;
  char avain[8];
  if (!Hakuavain(avain, koodi)) return -2;
  for (int i = 1; i <= Viimeinen_Sarja(); ++i) {
    if (i == ohitettava || !Sarja_Kaytossa(i)) continue;
    // A field from an old or damaged file may end in NULs or hold blanks
    // first: it is taken as the same key the code gives.
    char kentta[sizeof sarjat[i].Class + 1] = {};
    std::memcpy(kentta, sarjat[i].Class, sizeof sarjat[i].Class);
    char sarjan_avain[8];
    // The result can be ignored: an empty field gives a key of blanks, and `avain` holds at least
    // one other character, so the two never match.
    Hakuavain(sarjan_avain, kentta);
    if (std::memcmp(sarjan_avain, avain, sizeof avain) == 0) return i;
  }
  return 0;
}

int Tarkista_Tunnuksen_Merkit(const char* koodi, int nayta) {
  if (koodi == nullptr) return 0;
  // Stays true over leading blanks, so "  ;A" is refused as well as ";A", while "A;B" is accepted.
  bool alussa = true;
  bool kelpaa = true;
  char naytettava[9];
  int pituus = 0;
  for (int i = 0; i < 8 && koodi[i] != '\0'; ++i) {
    const unsigned char m = static_cast<unsigned char>(koodi[i]);
    const bool ohjausmerkki = m < 32 || m == 127;
    if (ohjausmerkki || m == '[' || m == ']' || m == '/' || m == '\\' || m == '=' || (alussa && m == ';')) {
      kelpaa = false;
    }
    if (m != ' ') alussa = false;
    // Control bytes are shown as '?' so that they cannot break up the text of the message box.
    naytettava[pituus++] = ohjausmerkki ? '?' : static_cast<char>(m);
  }
  naytettava[pituus] = '\0';
  if (kelpaa) return 0;
  if (nayta) {
    char teksti[320];
    std::snprintf(teksti, sizeof teksti,
                  "Sarjan tunnus \"%s\" ei kelpaa.\nTunnuksessa ei saa olla merkkejä [ ] / \\ = eikä ohjausmerkkejä, "
                  "eikä se saa alkaa puolipisteellä.",
                  naytettava);
    MessageBox(paaikkuna, teksti, "Sarjan tunnus ei kelpaa", MB_OK | MB_ICONSTOP);
  }
  return -1;
}

int Vaihda_Sarjan_Tunnus(int sarja, const char* koodi) {
  if (!Sarja_Kaytossa(sarja) || koodi == nullptr) return -1;
  char tunnus[9];
  Karsi_Tunnus(tunnus, koodi);
  if (Tarkista_Tunnuksen_Merkit(tunnus, 1) != 0) return -1;
  // The class itself is skipped, so giving it its own code again does not count as taken.
  const int toinen = Etsi_Sarja_Tunnuksella(sarja, tunnus);
  char teksti[160];
  if (toinen < 0) {
    Nayta_Liian_Lyhyt(tunnus);
    return -2;
  }
  if (toinen > 0) {
    char varattu[9];
    Sarjakoodin_Teksti(varattu, sarjat[toinen].Class);
    std::snprintf(teksti, sizeof teksti, "%s on varattu sarjalle, jonka kilpailujärjestys on  %d", varattu,
                  sarjat[toinen].Seqno);
    MessageBox(paaikkuna, teksti, "Sarjan tunnus ei kelpaa", MB_OK);
    return -3;
  }
  Sarja& s = sarjat[sarja];
  char vanha[9];
  // The old code must be read before the field is overwritten, because the comments are still
  // stored under it.
  Sarjakoodin_Teksti(vanha, s.Class);
  char avain[8];
  Hakuavain(avain, tunnus);
  // An unchanged code ends here: the class is not marked as changed and its comments are not
  // moved.
  if (std::memcmp(avain, s.Class, sizeof avain) == 0) return sarja;
  std::memcpy(s.Class, avain, sizeof avain);
  Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
  // The comments live in sections named by the code.
  Siirra_Sarjan_Kommentit(sarja, vanha);
  return sarja;
}

// ---- Deleting ---------------------------------------------------------------------------

int Poista_Sarja(int sarja, int kysy, int verkosta) {
  // `kysy` turns on the questions. `verkosta` marks a deletion from another PC: it skips the
  // questions and the relay step, and the removals of competitors are not sent on.
  if (!Sarja_Alueella(sarja)) return -1;
  Sarja& s = sarjat[sarja];
  char koodi[9];
  Sarjakoodin_Teksti(koodi, s.Class);
  char teksti[160];
  int kilpailijoita = Kilpailijoita(sarja);

  if (const int este = Poiston_Este(sarja, verkosta != 0, kilpailijoita); este != 0) return este;
  if (!verkosta) {
    // A local deletion of a class with competitors is confirmed even when `kysy` is 0.
    if (kysy || kilpailijoita > 0) {
      std::snprintf(teksti, sizeof teksti, "Sarja %s poistetaan kisasta", koodi);
      if (MessageBox(paaikkuna, teksti, "Sarja poistetaan", MB_YESNO) != IDYES) return -4;
    }
    if (kysy && Sarja_On_Viestin_Sarja(s)) {
      if (MessageBox(paaikkuna, "Poistetaanko myös osuuksien sarjat", "Sarja on viestikilpailu", MB_YESNO) != IDYES)
        return -4;
    }
    // A leg class leaves its relay before it is deleted, so that the later legs are renumbered and
    // the relay's leg count and distance shrink with it.
    if (s.Legnumber > 0) {
      if (kysy &&
          MessageBox(paaikkuna, "Lyheneekö viesti yhdellä osuudella?", "Sarja on viestin osuus", MB_YESNO) != IDYES)
        return -4;
      if (Irrota_Osuussarja(sarja) < 0) return -4;
      // Yes ends the deletion with 0: the class stays in the table as an ordinary class, already
      // outside the relay.
      if (kysy && MessageBox(paaikkuna, "Jääkö sarja vielä kisaan?", "Irroitettu osuuksista",
                             MB_YESNO | MB_DEFBUTTON2) == IDYES)
        return 0;
    }
    if (kysy && kilpailijoita > 0) {
      const bool virtuaali = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
      std::snprintf(teksti, sizeof teksti, virtuaali ? "Virtuaalisarja %s, %d kilpailijan poisto" : "Sarja %s, %d kilpailijan poisto",
                    koodi, kilpailijoita);
      if (MessageBox(paaikkuna, teksti, virtuaali ? "Hyväksyt?" : "Kilpailijat poistetaan", MB_YESNO) != IDYES)
        return -5;
    }
  }

  if (kilpailijoita > 0) {
    // The user has already answered, so no second question is asked. A negative result stops the
    // deletion before the class or its legs are freed.
    const int tulos = Poista_Sarjan_Kilpailijat(sarja, 0, verkosta ? 0u : 1u);
    if (tulos < 0) return tulos;
  }

  // The relay's own record must still be in place here, since the legs are looked up through it. A
  // leg count above the table size is not followed.
  if (Sarja_On_Viestin_Sarja(s) && s.Legs <= MaximiSarjat) {
    for (int osuus = s.Legs; osuus >= 1; --osuus) {
      const int osuussarja = Hae_Osuuden_Sarja(sarja, osuus);
      if (osuussarja < 1 || osuussarja == sarja) continue;
      // A deletion that came from another PC is not sent back.
      if (Poista_Sarjan_Kilpailijat(osuussarja, 0, verkosta ? 0u : 1u) < 0) continue;
      if (Vapauta_Sarja(osuussarja) < 0) break;
    }
  }

  const int tulos = Vapauta_Sarja(sarja);
  // Run whatever the result, so the counts are right also after a deletion that stopped halfway
  // through the legs.
  Tarkista_Sarjataulukko();
  return tulos;
}

int Poista_Sarjan_Kilpailijat(int sarja, int kysy, unsigned laheta) {
  if (!Sarja_Alueella(sarja)) return -1;
  Sarja& s = sarjat[sarja];
  char koodi[9];
  Sarjakoodin_Teksti(koodi, s.Class);
  char teksti[160];
  if (const int este = Poiston_Este(sarja, true, s.Athletes); este != 0) return este;
  if (kysy && s.Athletes > 0) {
    std::snprintf(teksti, sizeof teksti, "Sarja %s, %d kilpailijan poisto", koodi, s.Athletes);
    if (MessageBox(paaikkuna, teksti, "Kilpailijat poistetaan", MB_YESNO) != IDYES) return -5;
  }

  const bool virtuaali = Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI;
  int poistettu = 0;
  for (int i = Kilpailijoita_Varattu() - 1; i >= 0; --i) {
    const Kilpailija* k = Kilpailija_Paikassa(i);
    if (k == nullptr || k->ClassID == 0) continue;
    // A record of the class itself is deleted. A member of a virtual class only loses its
    // membership and stays in its own class, so the virtual class's count is lowered here by hand.
    if (k->ClassID == sarja) {
      if (Poista_Kilpailija(i, 1, static_cast<int>(laheta)) >= 0) ++poistettu;
    } else if (virtuaali && Kuuluu_Virtuaalisarjaan(sarja, i)) {
      Poista_Lisasarjasta(sarja, i);
      if (s.Athletes > 0) --s.Athletes;
      ++poistettu;
    }
  }
  muutoslaskuri += static_cast<std::uint32_t>(poistettu);

  // Success is judged by the remaining count and not by the number removed. If anything is left,
  // the flags stay, a box is shown and the result is -6.
  if (s.Athletes < 1) {
    s.LiputA &= ~(SARJA_A_ARVOTTU | SARJA_A_VALMIS | SARJA_A_FIS_LASKETTU | SARJA_A_LAHTOLISTAT_TEHTY |
                  SARJA_A_TULOKSET_TEHTY | SARJA_A_CSV_TULOSTETTU | SARJA_A_ON_TULOKSIA);
    s.ClassFastetsTime = 0;
    s.ClassSlowestTime = 0;
    return poistettu;
  }
  std::snprintf(teksti, sizeof teksti, "Jäi vielä %d kilpailijaa?", s.Athletes);
  MessageBox(paaikkuna, teksti, "Keskeytä homma", MB_OK | MB_ICONSTOP);
  return -6;
}

int Vapauta_Sarja(int sarja) {
  if (!Sarja_Alueella(sarja)) return -1;
  Sarja& s = sarjat[sarja];
  // The competitors must be gone first. Both the stored count and, except for a virtual class, the
  // records themselves are asked.
  if (s.Athletes != 0) return -6;
  // A count that went stale must not leave records pointing at a free slot.
  if (Sarjan_Tyyppi(s) != SARJATYYPPI_VIRTUAALI && Kilpailijoita(sarja) > 0) return -6;

  if (s.LiputA & SARJA_A_KOMMENTTI) {
    char koodi[9];
    Sarjakoodin_Teksti(koodi, s.Class);
    Siirra_Sarjan_Kommentit(-1, koodi);
  }
  if (s.MemberSet != nullptr) {
    Vapauta_Muisti(nullptr, s.MemberSet);
    // The member set belongs to the class. The null keeps a second release or a virtual class
    // check from using freed memory.
    s.MemberSet = nullptr;
  }
  Poista_Valiaikapiste(sarja, 0, 1, 1);
  if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT) Poista_Ammuntapaikka(sarja, 0, 1, 1);

  s.Athletes = 0;
  // Closes the gap in the order: freeing number 2 of 1, 2, 3 turns 3 into 2. It has to happen
  // while s.Seqno still holds the old number.
  if (s.Seqno >= 1) {
    for (int i = 1; i <= Viimeinen_Sarja(); ++i) {
      if (sarjat[i].Seqno > s.Seqno) --sarjat[i].Seqno;
    }
  }
  // This is what makes the slot free; the rest of the record stays until Perusta_Sarja clears it.
  s.Seqno = -1;
  // The deletion of a leg class is not sent separately; only a class with leg number 0 is.
  if (tietueiden_jako && s.Legnumber == 0) Laheta_Sarja_Poisto(sarja);
  ++muutoslaskuri;
  return sarja;
}

// ---- Checking the table ------------------------------------------------------------------

int Tarkista_Sarjataulukko() {
  // Three passes under one lock: reset the derived values of the classes, gather them again from
  // the competitors, and turn the leftover marks into zeros. A new early exit must release the
  // lock, as the null table case does.
  EnterCriticalSection(&tietolukko);
  if (sarjat == nullptr) {
    LeaveCriticalSection(&tietolukko);
    return 0;
  }
  const int n = Viimeinen_Sarja();
  bool rajattuja = false;
  for (int i = 1; i <= n; ++i) {
    Sarja& s = sarjat[i];
    if (s.Seqno < 1) {
      if (s.Athletes < 1) {
        s.Seqno = -1;
        continue;
      }
      // A free slot that still counts competitors is taken back; its count is made again below.
      s.Seqno = static_cast<std::int16_t>(i);
      s.Athletes = 0;
      s.FirstBib = NUMERO_PUUTTUU;
    }
    if (Sarja_Rajattu(s)) rajattuja = true;
    // Points and split points without their table are set to 0, so that code trusting the count
    // does not follow a null pointer.
    if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.Ammuntapaikat == nullptr && s.ClassPenaltyPoints > 0)
      s.ClassPenaltyPoints = 0;
    if (s.IntermedTable == nullptr && s.Intermedpoints > 0) s.Intermedpoints = 0;
    if (s.Intermedpoints >= 48) s.Intermedpoints = 0;
    if (s.Cluniqid != i) s.Cluniqid = static_cast<std::uint16_t>(i);
    const int tyyppi = Sarjan_Tyyppi(s);
    if (tyyppi == SARJATYYPPI_VIRTUAALI) {
      // A virtual class is counted from its members, since their ClassID names another class. The
      // flags and start times below are left alone for it.
      s.Athletes = static_cast<std::uint16_t>(Laske_Yhdistelmasarjan_Tilanne(i));
      s.FirstBib = 0;
      continue;
    }
    // Only a class that had competitors is reset. An empty class keeps the first bib and start
    // times entered for it in advance.
    if (s.Athletes > 0) {
      if (Sarja_Arvottu(s) && !(s.LiputA & SARJA_A_BRUTTOAIKA) && tyyppi != SARJATYYPPI_JOUKKUE &&
          tyyppi != SARJATYYPPI_KOKONAISTULOS) {
        s.Firststart = SARJA_EI_LAHTOA;
        s.Laststart = 0;
      }
      s.FirstBib = NUMERO_PUUTTUU;
      s.Athletes = 0;
    }
    // Assumed finished until the second pass finds a competitor with neither a total time nor a
    // status that rules one out.
    s.LiputA |= SARJA_A_VALMIS;
    s.LiputA &= ~SARJA_A_ON_TULOKSIA;
  }

  if (rajattuja && n > 0) {
    if (rajatun_sarjan_valo < 0) rajatun_sarjan_valo = Varaa_Merkkivalo(21, 3, "-XX-");
  } else if (rajatun_sarjan_valo >= 0) {
    rajatun_sarjan_valo = Vapauta_Merkkivalo(rajatun_sarjan_valo);
  }

  // Counted anew as the records whose ClassID is outside 1..n; they are left out of the class
  // counts.
  poistettuja = 0;
  const bool otsikko_arvottu = Sarja_Arvottu(sarjat[0]);
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    Kilpailija* k = kilpailijat != nullptr ? kilpailijat[i] : nullptr;
    if (k == nullptr) continue;
    const int c = k->ClassID;
    if (c < 1 || c > n) {
      ++poistettuja;
      continue;
    }
    Sarja& s = sarjat[c];
    if (s.Seqno >= 1) ++s.Athletes;
    // Bibs 17, 12 and 30 take the value from 32000 to 17, then to 12, where it stays. Negative
    // bibs are passed over.
    if (k->Bib >= 0 && k->Bib < static_cast<int>(s.FirstBib)) s.FirstBib = static_cast<std::uint16_t>(k->Bib);
    const int tyyppi = Sarjan_Tyyppi(s);
    const bool ajastettu = s.Sporttype_Family != LAJI_PIKALUISTELU && !(s.LiputA & SARJA_A_BRUTTOAIKA) &&
                           tyyppi != SARJATYYPPI_JOUKKUE && tyyppi != SARJATYYPPI_KOKONAISTULOS;
    if (Sarja_Arvottu(s)) {
      if (ajastettu) {
        const long long lahto = k->Starttime;
        // A class drawn past midnight starts above the "none" mark.
        if (lahto != EI_AIKAA && (lahto < s.Firststart || s.Firststart == SARJA_EI_LAHTOA))
          s.Firststart = static_cast<std::int32_t>(lahto);
        if (lahto > s.Laststart) s.Laststart = static_cast<std::int32_t>(lahto);
      }
    } else if (otsikko_arvottu) {
      // Reached only when record 0 is marked drawn but this class is not: a status without a final
      // result, or a total time, then shows that the class already has results.
      if ((k->Flags & TILA_EI_LOPPUTULOSTA) || k->Totaltime >= 1) {
        s.LiputA |= SARJA_A_ON_TULOKSIA;
      } else if (ajastettu && s.Sporttype_Discipline == ALALAJI_YHTEISLAHTO && !Sarja_On_Viestin_Sarja(s) &&
                 s.Interval == 0 && !(k->Flags & TILA_TODELLINEN_LAHTOAIKA) && k->Legno == 0 && k->Finishtime == 0 &&
                 k->Penalty == 0) {
        // In a mass start the competitor follows the class's start time, but only while nothing
        // has been recorded: a real start time, a finish, a penalty or a leg number keeps the old
        // value.
        k->Starttime = static_cast<std::uint32_t>(s.Firststart);
      }
    }
    if (k->Totaltime < 1 && !(k->Flags & TILA_EI_LOPPUTULOSTA)) s.LiputA &= ~SARJA_A_VALMIS;
  }

  for (int i = 1; i <= n; ++i) {
    // No competitor supplied a value, so the search marks must not remain in the table.
    if (sarjat[i].FirstBib == NUMERO_PUUTTUU) sarjat[i].FirstBib = 0;
    if (sarjat[i].Firststart == SARJA_EI_LAHTOA) sarjat[i].Firststart = 0;
  }
  LeaveCriticalSection(&tietolukko);
  return 0;
}

int Numeroi_Sarjajarjestys() {
  if (sarjat == nullptr) return 1;
  const int n = Viimeinen_Sarja();
  auto* indeksit = static_cast<std::int16_t*>(Varaa_Muisti(nullptr, sizeof(std::int16_t) * static_cast<std::size_t>(n + 2)));
  if (indeksit == nullptr) return -1;
  int maara = 0;
  for (int i = 1; i <= n; ++i) {
    Sarja& s = sarjat[i];
    if (s.Seqno < 1) continue;
    // The record does not hold its own index, so its name goes to the log. The copy adds a NUL of
    // its own because the field may fill its whole length.
    if (s.Cluniqid != i) {
      s.Classname[sizeof s.Classname - 1] = '\0';
      char nimi[sizeof s.Classname + 1];
      std::memcpy(nimi, s.Classname, sizeof s.Classname);
      nimi[sizeof s.Classname] = '\0';
      Kirjoita_Lokiin("Indeksivirhe", nimi);
    }
    indeksit[maara++] = static_cast<std::int16_t>(i);
  }
  std::qsort(indeksit, static_cast<std::size_t>(maara), sizeof *indeksit, Vertaa_Sarjajarjestys);
  // Three classes in use get 1, 2 and 3 whatever gaps or duplicates they had, and the result is 4.
  // Free slots are not in the list and keep their mark.
  for (int j = 0; j < maara; ++j) sarjat[indeksit[j]].Seqno = static_cast<std::int16_t>(j + 1);
  Vapauta_Muisti(nullptr, indeksit);
  return maara + 1;
}

int Laske_Kierrokset_Ja_Sakot() {
  if (sarjat == nullptr) return 0;
  const int n = Viimeinen_Sarja();
  int maara = 0;
  for (int i = 0; i < Kilpailijoita_Varattu() && i < Maximi; ++i) {
    Kilpailija* k = kilpailijat != nullptr ? kilpailijat[i] : nullptr;
    if (k == nullptr || k->ClassID < 1 || k->ClassID > n) continue;
    const Sarja& s = sarjat[k->ClassID];
    // Laps are refreshed for lap races, but only competitors whose penalties were recounted add to
    // the result.
    if (On_Kierroskisa(k->ClassID)) k->Rounds = Jarjesta_Kierrosajat(i);
    if (s.Lajin_Tietuetyyppi == TIETUETYYPPI_AIKA_JA_SAKOT && s.ClassPenaltyPoints >= 1) {
      k->Penalties_got = Sakkojen_Summa(i);
      k->Penalties_done = Kierretyt_Sakkokierrokset(i, 0);
      ++maara;
    }
  }
  return maara;
}

// ---- Queries ---------------------------------------------------------------------------------

int Keraa_Osuussarjat(int sarja, std::uint16_t* osuudet, int pituus) {
  if (!Sarja_Alueella(sarja) || osuudet == nullptr || pituus < 1) return 0;
  const int ryhma = sarjat[sarja].RelayGroup;
  if (ryhma == 0) return 0;
  // Stands only until the relay class, which has leg number 0, is met in the loop and takes the
  // place.
  osuudet[0] = static_cast<std::uint16_t>(sarja);
  for (int i = 1; i < pituus; ++i) osuudet[i] = LOPPUMERKKI;
  int suurin = 0;
  for (int i = 1; i <= Viimeinen_Sarja(); ++i) {
    if (!Sarja_Kaytossa(i) || sarjat[i].RelayGroup != ryhma) continue;
    const int osuus = sarjat[i].Legnumber;
    // Legs that do not fit are not stored but still raise the result: with pituus 4 and five legs,
    // entries 1..3 are filled and 5 is returned, so a caller can see that the list was too short.
    if (osuus < pituus) osuudet[osuus] = static_cast<std::uint16_t>(i);
    if (osuus > suurin) suurin = osuus;
  }
  return suurin;
}

int Keraa_Sarjaryhman_Sarjat(int sarja, std::uint16_t* sarjalista, int pituus) {
  if (!Sarja_Alueella(sarja) || sarjalista == nullptr) return 0;
  if (pituus < 1) pituus = Viimeinen_Sarja() + 1;
  const int ryhma = sarjat[sarja].ClassGroup;
  if (ryhma == 0) {
    sarjalista[0] = LOPPUMERKKI;
    return 0;
  }
  int maara = 0;
  // A leg class gets an empty list. An index outside the table returns 0 earlier, without writing
  // even the end mark.
  if (sarjat[sarja].Legnumber == 0) {
    const int ensimmainen = Anna_Ensimmainen_Sarja();
    int i = ensimmainen;
    // Follows the display order. The step limit ends the walk even if the chain never comes back
    // to the first class.
    for (int askel = 0; Sarja_Kaytossa(i) && askel <= Viimeinen_Sarja(); ++askel) {
      // One place is kept for the end mark: with pituus 4 at most three classes are stored.
      if (sarjat[i].ClassGroup == ryhma && maara < pituus - 1) sarjalista[maara++] = static_cast<std::uint16_t>(i);
      i = Anna_Seuraava_Sarja(i);
      if (i == ensimmainen) break;
    }
  }
  sarjalista[maara] = LOPPUMERKKI;
  return maara;
}

int Viimeksi_Alkava_Sarja() {
  const int n = Viimeinen_Sarja();
  if (n < 2) return 1;
  int ehdokas = 1;
  for (int i = 2; i <= n; ++i) {
    // The strict comparison keeps the lower index on a tie.
    if (Sarja_Kaytossa(i) && sarjat[i].Firststart > sarjat[ehdokas].Firststart) ehdokas = i;
  }
  return ehdokas;
}

int Sarjan_Liput_Tekstina(int sarja, char* puskuri) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat) {
    puskuri[0] = '\0';
    return 0;
  }
  const Sarja& s = sarjat[sarja];
  // The text takes 40 characters, so the buffer needs 41 bytes.
  int pituus = std::sprintf(puskuri, "A=%08X B=%08X C=", static_cast<unsigned>(s.LiputA), static_cast<unsigned>(s.LiputB));
  const unsigned char* tavut = reinterpret_cast<const unsigned char*>(&s) + offsetof(Sarja, LiputC);
  // Reads on past LiputC into LiputD, so the two words must stay next to each other in the record.
  // The bytes come in memory order: on a little-endian machine a C word of 1 shows as 01000000,
  // unlike the A and B parts.
  for (int i = 0; i < 8; ++i) pituus += std::sprintf(puskuri + pituus, "%02X", tavut[i]);
  return pituus;
}

int Kilpailijan_Liput_Tekstina(const Kilpailija* kilpailija, char* puskuri) {
  if (kilpailija == nullptr) {
    puskuri[0] = '\0';
    return 0;
  }
  return std::sprintf(puskuri, "%08X", static_cast<unsigned>(kilpailija->Flags));
}

// ---- Relays and virtual classes ------------------------------------------------------

int Irrota_Osuussarja(int sarja) {
  if (!Sarja_Alueella(sarja)) return -1;
  Sarja& c = sarjat[sarja];
  const int ryhma = c.RelayGroup;
  if (ryhma == 0) return 0;
  const int osuus = c.Legnumber;
  if (osuus == 0) return -2;

  int muutettu = 0;
  for (int i = 1; i <= Viimeinen_Sarja(); ++i) {
    Sarja& k = sarjat[i];
    if (i == sarja || !Sarja_Kaytossa(i) || k.RelayGroup != ryhma) continue;
    // Taking leg 2 out of a four-leg relay turns legs 3 and 4 into 2 and 3, in the class and in
    // its competitors alike, so that the two keep agreeing.
    if (k.Legnumber > osuus) {
      for (int j = 0; j < Kilpailijoita_Varattu() && j < Maximi; ++j) {
        Kilpailija* kilp = kilpailijat[j];
        if (kilp == nullptr || kilp->ClassID != i) continue;
        if (kilp->Legno > 0) --kilp->Legno;
        Kilpailijan_Kentta_Muuttui(j, 100);
        ++muutettu;
      }
      --k.Legnumber;
      Sarjan_Kentta_Muuttui(i, 95);
    } else if (k.Legnumber == 0) {
      // The relay class itself: its legs go from 4 to 3, and a distance of 20000 less a leg of
      // 5000 becomes 15000. A leg longer than the whole gives 0.
      if (k.Legs > 0) --k.Legs;
      Sarjan_Kentta_Muuttui(i, 67);
      if (k.Distance >= 1) {
        k.Distance = k.Distance > c.Distance ? k.Distance - c.Distance : 0;
        Sarjan_Kentta_Muuttui(i, 71);
      }
    }
  }
  // Cleared last, because the loop above compares with the leg and the group. Afterwards the class
  // and its competitors stand alone, without leg or team.
  c.Legnumber = 0;
  Sarjan_Kentta_Muuttui(sarja, 95);
  c.RelayGroup = 0;
  Sarjan_Kentta_Muuttui(sarja, 55);
  for (int j = 0; j < Kilpailijoita_Varattu() && j < Maximi; ++j) {
    Kilpailija* kilp = kilpailijat[j];
    if (kilp == nullptr || kilp->ClassID != sarja) continue;
    kilp->Legno = 0;
    Kilpailijan_Kentta_Muuttui(j, 100);
    kilp->TeamID = 0;
    Kilpailijan_Kentta_Muuttui(j, 107);
    ++muutettu;
  }
  Numeroi_Sarjajarjestys();
  return muutettu;
}

int Poista_Lisasarjasta(int sarja, int karsina) {
  if (sarjat == nullptr || sarja < 0 || sarja >= MaximiSarjat || sarjat[sarja].MemberSet == nullptr) return -1;
  if (karsina < 0 || karsina >= Maximi) return -1;
  // Only the membership bit goes. The caller lowers the class's Athletes, as
  // Poista_Sarjan_Kilpailijat does.
  Nollaa_Bitti(sarjat[sarja].MemberSet, karsina);
  ++muutoslaskuri;
  return karsina;
}
