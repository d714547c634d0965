/*
 * Builds the XML messages of the federation's live timing and sends them over the link or, while
 * it is down, writes them to an offline file. A message is a header, a body and a closing; making
 * the header takes the side's next sequence number from fis_live, so it is made once a message.
 * The event makers fill one element each and return its length, 0 when there is nothing to tell,
 * and Fis_Tapahtumasanoma joins such elements under a size limit. Race definitions and start lists
 * go piece by piece through Sanomakanava. Command templates from the ini file are filled from the
 * commands dialog.
 */
#include "federation/fis_sanomat.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <strings.h>

#include "federation/fis_yhteys.h"
#include "federation/kisatiedot.h"
#include "federation/urheilijalistat.h"
#include "competitors/urheilijakortti.h"
#include "racedata/asetukset.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "publish/html_sarjat.h"
#include "racedata/ajat.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "racedata/vertailut.h"
#include "splits/valiaikapisteet.h"
#include "timing/kisakello.h"

namespace {

constexpr char XML_JULISTUS[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The result is cut at 63 characters, so this suits short formats with a single number.
std::string Muotoile(const char* muoto, int arvo) {
  char t[64];
  std::snprintf(t, sizeof t, muoto, arvo);
  return t;
}

// 8-bit text to UTF-8.
std::string Utf8(const std::string& teksti) {
  // The conversion works in place, and a Latin-1 character takes at most two bytes in UTF-8, so
  // twice the length plus a terminator is enough. The byte E4 becomes C3 A4, for example.
  std::vector<char> t(2 * teksti.size() + 1, '\0');
  teksti.copy(t.data(), teksti.size());
  const int n = Muunna_Latin1_Utf8(t.data(), static_cast<int>(teksti.size()));
  return std::string(t.data(), static_cast<std::size_t>(n));
}

// Returns the characters copied without the terminator. Ten characters into a buffer of 8 leave 7
// and the terminator, and the result is 7.
int Kopioi_Puskuriin(char* puskuri, const std::string& teksti, int koko) {
  if (koko < 1) return 0;  // no room even for the terminator
  const int n = static_cast<int>(teksti.size()) < koko ? static_cast<int>(teksti.size()) : koko - 1;
  std::memcpy(puskuri, teksti.data(), static_cast<std::size_t>(n));
  puskuri[n] = '\0';
  return n;
}

// Run number and level (0 none) of the race definition.
void Ajon_Numero(const Sarja& s, int* ajo, int* taso) {
  const int laji = s.Sporttype_Discipline;
  const int era = Sarjan_Eran_Taso(s);
  *ajo = 1;
  *taso = 0;
  if (laji == ALALAJI_SPRINTTI || laji == ALALAJI_PARISPRINTTI) {
    // The level at which a class is plain run 1 without a level attribute: the qualification in a
    // sprint, no round at all in a pair sprint.
    const int ilman_tasoa = laji == ALALAJI_SPRINTTI ? ERATASO_KARSINTA : 0;
    if (era == ilman_tasoa) return;
    // A sprint semi-final gives run 2 and level 2, a final run 3 and level 1; the remaining rounds
    // stay run 1 with level 3.
    if (era == ERATASO_VALIERA) *ajo = 2, *taso = 2;
    else if (era == ERATASO_FINAALI) *ajo = 3, *taso = 1;
    else *taso = 3;
  } else if (laji == ALALAJI_TAKAA_AJO) {
    *ajo = 2;
  }
}

const char* Lajikoodi(int laji) {
  // A discipline without a code of its own is sent as DI.
  switch (laji) {
    case ALALAJI_SPRINTTI: return "SP";
    case ALALAJI_VIESTI: return "TE";
    case ALALAJI_PARISPRINTTI: return "TSP";
    case ALALAJI_PROLOGI: return "PRO";
    case ALALAJI_TAKAA_AJO: return "PUR";
    default: return "DI";
  }
}

const char* Sukupuoli(char kirjain) {
  // Decided by the first letter of the class name, in capitals: N21 gives L, M21 gives M, and an
  // unlisted letter also gives M.
  switch (kirjain) {
    case 'A': case 'U': return "A";
    case 'F': case 'K': case 'L': case 'N': case 'T': case 'W': return "L";
    default: return "M";
  }
}

// Kilometres with two decimals of whole metres ("1.25").
std::string Kilometreina(std::int32_t metrit) {
  char t[32];
  // The rest is cut, not rounded: 1259 m gives 1 and 259 / 10 = 25, so "1.25".
  std::snprintf(t, sizeof t, "%d.%02d", metrit / 1000, (metrit % 1000) / 10);
  return t;
}

// The race definition body of a class, 8-bit, with the closing tag.
std::string Kisatiedot(int sarja) {
  Sarja& s = sarjat[sarja];
  std::string b = "<raceinfo>\n";
  char nimi[41] = {};
  const int n = Kentta_Tekstiksi_Ascii(nimi, sarjat[0].Classname, 40);
  // A negative length is treated as an empty name.
  nimi[n > 0 ? n : 0] = '\0';
  b += "<event>" + Html_Teksti(nimi) + "</event>\n";
  const std::string rata = Kilpailuasetus("COURSEINFO", "Name", 75);
  // The slope, like the category and place further down, is left out altogether when its setting
  // is empty.
  if (!rata.empty()) b += "<slope>" + Html_Teksti(rata.c_str()) + "</slope>\n";
  const int laji = s.Sporttype_Discipline;
  b += std::string("<discipline>") + Lajikoodi(laji) + "</discipline>\n";
  b += std::string("<gender>") + Sukupuoli(s.Class[0]) + "</gender>\n";
  const std::string luokka = Kilpailuasetus("RACEINFO", "category", 255);
  if (!luokka.empty()) b += "<category>" + Html_Teksti(luokka.c_str()) + "</category>\n";
  const std::string paikka = Kilpailuasetus("RACEINFO", "PLACE", 255);
  if (!paikka.empty()) b += "<Place>" + Html_Teksti(paikka.c_str()) + "</Place>\n";
  // Decides the unit element here and the form of the finish distance at the end; the two must
  // agree.
  const bool metreina = (s.LiputA & SARJA_A_MATKAT_METREINA) != 0;
  b += metreina ? "<longunit>m</longunit>\n" : "<longunit>km</longunit>\n";
  int ajo = 0, taso = 0;
  Ajon_Numero(s, &ajo, &taso);
  b += Muotoile("<run no=\"%d\"", ajo);
  if (taso != 0) b += Muotoile(" level=\"%d\"", taso);
  b += ">\n";
  if (laji == ALALAJI_SPRINTTI)
    b += Sarjan_Eran_Taso(s) == ERATASO_KARSINTA ? "<discipline>Q</discipline>\n" : "<discipline></discipline>\n";
  b += Muotoile("<year>%d</year>\n", s.Racedate_Year);
  b += Muotoile("<month>%d</month>\n", s.Racedate_Month);
  b += Muotoile("<day>%d</day>\n", s.Racedate_Day);
  // Firststart is milliseconds of the day: 37800000 gives hour 10, and 630 - 600 = 30 minutes.
  const int tunti = s.Firststart / 3600000;
  b += Muotoile("<hour>%d</hour>\n", tunti);
  b += Muotoile("<minute>%d</minute>\n", s.Firststart / 60000 - 60 * tunti);
  const struct { const char* avain; const char* muoto; } radalta[] = {
      {"HD", "<height>%d</height>\n"}, {"MC", "<mclimb>%d</mclimb>\n"},
      {"TC", "<tclimb>%d</tclimb>\n"}, {"LAPS", "<nblaps>%d</nblaps>\n"}};
  // A setting that is missing or not above 0 leaves its element out.
  for (const auto& r : radalta) {
    const int arvo = Kilpailuasetus_Lukuna("COURSEINFO", r.avain);
    if (arvo > 0) b += Muotoile(r.muoto, arvo);
  }
  b += "<racedef>\n";
  // A relay class may not have its intermediate table yet, so it is put together before the table
  // is read below.
  if (Sarja_On_Viestin_Sarja(s) && s.IntermedTable == nullptr) Kokoa_Viestin_Valiaikapisteet(sarja, 1);
  // The count is checked against the table's maximum before it is used as a loop limit; a count
  // out of range gives no intermediates.
  if (s.IntermedTable != nullptr && s.Intermedpoints >= 1 && s.Intermedpoints <= VALIAIKAPISTEITA_ENINTAAN) {
    for (int i = 0; i < s.Intermedpoints; ++i) {
      const Valiaikapiste& p = s.IntermedTable[i];
      // A point with number 0 is not in use.
      if (p.Numero == 0) continue;
      b += Muotoile("<inter i=\"%d\"><distance>", p.Numero) + Kilometreina(p.Matka) + "</distance></inter>";
    }
  }
  char matka[32];
  // A distance of 7500 is written as "7500" in metres or "7.50" in kilometres.
  if (metreina)
    std::snprintf(matka, sizeof matka, "%d", static_cast<int>(s.Distance));
  else
    std::snprintf(matka, sizeof matka, "%.2f", s.Distance / 1000.0);
  b += std::string("<finish><distance>") + matka + "</distance></finish>";
  b += "</racedef>\n</run></raceinfo>";
  return b;
}

// Where the pieces of a message go: the live link while it is connected,
// else the offline file, one piece a line.
class Sanomakanava {
 public:
  // Only the pointer to the path is kept, so the caller's buffer must live as long as the channel.
  Sanomakanava(HWND ikkuna, const char* varatiedosto) : ikkuna_(ikkuna), varatiedosto_(varatiedosto) {}
  // Closes the file on each way out of the senders, including their early returns on an error.
  ~Sanomakanava() {
    if (tiedosto_ != nullptr) std::fclose(tiedosto_);
  }
  // Opens the offline file when the link is down; -1 (after telling) when it cannot be.
  int Avaa() {
    // With the link up no file is opened, and tiedosto_ stays null. Laheta chooses by that
    // pointer, so one message is not split between link and file if the link drops in the middle.
    if (fis_live.yhdistetty) return 0;
    const char* polku = varatiedosto_ != nullptr ? varatiedosto_ : "";
    // Opening for reading shows whether the file exists. An existing one is appended to, and a new
    // one starts with the UTF-8 byte order mark, which thus stands only at the very beginning.
    std::FILE* olemassa = std::fopen(polku, "rb");
    if (olemassa != nullptr) {
      std::fclose(olemassa);
      tiedosto_ = std::fopen(polku, "ab");
    } else {
      tiedosto_ = std::fopen(polku, "wb");
      if (tiedosto_ != nullptr) std::fputs("\xEF\xBB\xBF", tiedosto_);
    }
    if (tiedosto_ == nullptr) {
      MessageBox(ikkuna_, polku, "Tiedostoa ei ole", MB_OK);
      return -1;
    }
    return 0;
  }
  // One piece; with `odota` the reply is waited for. The link's result, 1 offline.
  int Laheta(const std::string& pala, bool odota) {
    if (tiedosto_ != nullptr) {
      std::fwrite(pala.data(), 1, pala.size(), tiedosto_);
      std::fputc('\n', tiedosto_);
      return 1;
    }
    return Laheta_Fis_Teksti(ikkuna_, pala, odota ? 0 : 1);
  }

 private:
  HWND ikkuna_;
  const char* varatiedosto_;
  std::FILE* tiedosto_ = nullptr;
};

std::string Otsake(int codex) {
  char otsake[FIS_OTSAKKEEN_KOKO];
  const int n = Kirjoita_Fis_Otsake(otsake, codex);
  return std::string(otsake, static_cast<std::size_t>(n));
}
std::string Loppu() {
  char loppu[32];
  const int n = Kirjoita_Fis_Loppu(loppu);
  return std::string(loppu, static_cast<std::size_t>(n));
}

// The FIS code of a competitor or "FIS-koodi puuttuu", for the review box.
std::string Tarkistusteksti(const Kilpailija& k) {
  std::string t = Kentan_Teksti(k.Name, sizeof k.Name) + " ";
  // A code that reads as less than 1 counts as missing.
  if (Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode) >= 1)
    t += Kentan_Teksti(k.Fiscode, sizeof k.Fiscode);
  else
    t += "FIS-koodi puuttuu";
  return t;
}

bool Jaa_Pois(const Kilpailija& k) {
  // With the DNS setting at anything but 1 nobody is left out on these flags.
  return DNS == 1 && (k.Flags & (TILA_DNS | TILA_NPS | TILA_YRITYKSET_TAYNNA)) != 0;
}

// The start list's runno and heat of a class (0 for all of a codex). Only
// sprint heats get a run other than 1 here; a pursuit's start list is run 1
// although its race definition says run 2, and the levels differ from
// Ajon_Numero's, so the two are kept apart on purpose.
void Lahtolistan_Ajo(int sarja, int* ajo, int* era) {
  *ajo = 1;
  *era = 0;
  if (sarja < 1) return;
  const Sarja& s = sarjat[sarja];
  const int laji = s.Sporttype_Discipline;
  const int taso = Sarjan_Eran_Taso(s);
  // Class 0, other disciplines and the qualification keep run 1 and no heat, so their startlist
  // element carries no heat attribute.
  if ((laji != ALALAJI_SPRINTTI && laji != ALALAJI_PARISPRINTTI) || taso == ERATASO_KARSINTA) return;
  *ajo = taso == ERATASO_VALIERA ? 2 : taso == ERATASO_FINAALI ? 3 : 1;
  *era = s.Heat;
}

// Value of a time field of the commands dialog at the results precision;
// an unreadable field gives the text of 0.
std::string Aikakentta(HWND dialogi, int kentta) {
  char teksti[64] = {};
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  return Aika_Tekstiksi_Kaksoispistein(Lue_Aikaryhmat(teksti), Tarkkuus);
}

std::string Tekstikentta(HWND dialogi, int kentta) {
  char teksti[256] = {};
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  // Typed text lands inside XML, so it goes through Html_Teksti first.
  return Html_Teksti(teksti);
}

// A number field of at least 1 as text; else nothing and the status text.
std::string Lukukentta(HWND dialogi, int kentta, const char* puuttuu) {
  const int arvo = static_cast<int>(GetDlgItemInt(dialogi, kentta, nullptr, TRUE));
  // An unreadable field reads as 0 and lands here too. The status text warns, but the template is
  // still filled, with nothing in the macro's place.
  if (arvo < 1) {
    SetDlgItemText(dialogi, FISK_TILA, puuttuu);
    return {};
  }
  return Muotoile("%d", arvo);
}

// The value of the macro, or false when the name is none of them.
bool Makron_Arvo(const std::string& nimi, HWND dialogi, std::string* arvo) {
  // Names may be shortened, and the first entry that begins with the given letters wins, whatever
  // their case: R means RUN and not RANK, IN means INTER and not INFO. The case numbers below are
  // positions in this list, so a new name belongs at the end.
  static const char* const makrot[] = {"BIB",  "RUN",  "INTER", "HEAT", "INFO",     "DATE",
                                       "DIFF", "TIME", "RANK",  "SANCTION", "CORR"};
  int loytyi = -1;
  for (int i = 0; i < static_cast<int>(std::size(makrot)) && loytyi < 0; ++i)
    if (nimi.size() <= std::strlen(makrot[i]) && strncasecmp(nimi.c_str(), makrot[i], nimi.size()) == 0) loytyi = i;
  switch (loytyi) {
    case 0: *arvo = Lukukentta(dialogi, FISK_BIB, "No BIB"); return true;
    case 1: {
      // A run may be a number or a text: "2" goes as 2, while "Q" reads as 0 and is sent as typed.
      const int ajo = static_cast<int>(GetDlgItemInt(dialogi, FISK_RUN, nullptr, TRUE));
      *arvo = ajo > 0 ? Muotoile("%d", ajo) : Tekstikentta(dialogi, FISK_RUN);
      return true;
    }
    case 2: *arvo = Lukukentta(dialogi, FISK_INTER, "No Intermediate index"); return true;
    case 3: *arvo = Lukukentta(dialogi, FISK_HEAT, "No heat number"); return true;
    case 4: *arvo = Tekstikentta(dialogi, FISK_INFO); return true;
    case 5: {
      char t[96];
      // One macro becomes three elements, with month and day padded to two digits, so March is 03.
      std::snprintf(t, sizeof t, "<year>%d</year><month>%02d</month><day>%02d</day>",
                    static_cast<int>(GetDlgItemInt(dialogi, FISK_YEAR, nullptr, TRUE)),
                    static_cast<int>(GetDlgItemInt(dialogi, FISK_MONTH, nullptr, TRUE)),
                    static_cast<int>(GetDlgItemInt(dialogi, FISK_DAY, nullptr, TRUE)));
      *arvo = t;
      return true;
    }
    case 6: *arvo = Aikakentta(dialogi, FISK_DIFF); return true;
    case 7: *arvo = Aikakentta(dialogi, FISK_TIME); return true;
    case 8: *arvo = Lukukentta(dialogi, FISK_RANK, "No rank"); return true;
    case 9: *arvo = Tekstikentta(dialogi, FISK_SANCTION); return true;
    // The text is a whole attribute with its leading space, so a template can put the macro
    // straight after an element's name or another attribute.
    case 10: *arvo = IsDlgButtonChecked(dialogi, FISK_CORR) == BST_CHECKED ? " correction=\"y\"" : ""; return true;
    default: return false;
  }
}

}  // namespace

int Kirjoita_Fis_Otsake(char* puskuri, int codex) {
  // Whatever codex is not the left side's is counted on the right side's sequence.
  const bool vasen = codex == fis_live.codex_vasen;
  // A port below 1 means the link's settings have not been read yet. They are read on the first
  // header, and that side's numbering starts from 1.
  if (fis_live.portti < 1) {
    Lue_Fis_Live_Asetukset();
    (vasen ? fis_live.sekvenssi_vasen : fis_live.sekvenssi_oikea) = 1;
    if (fis_live.jaljitys) Kirjoita_Lokiin("FIS live Parametrit luettu OK", Muotoile("%d", codex).c_str());
  }
  std::string otsake = XML_JULISTUS;
  // Without the envelope the header is just the XML declaration, and neither the last message's
  // time nor the sequence number changes.
  if (fis_live.kirjekuori) {
    const std::int32_t kello = Lue_Kisakello('?');
    // The same clock reading becomes the timestamp and the start of the monitor's keep-alive
    // interval.
    fis_live.viimeisin_sanoma = static_cast<std::uint32_t>(kello);
    int& sekvenssi = vasen ? fis_live.sekvenssi_vasen : fis_live.sekvenssi_oikea;
    // The password travels on the live link only: a message that is not
    // sent there goes to the offline file, and that is no place for it.
    const std::string salasana = fis_live.yhdistetty ? Html_Teksti(fis_live.salasana) : std::string();
    char t[FIS_OTSAKKEEN_KOKO];
    std::snprintf(t, sizeof t, "<livetiming codex=\"%d\" passwd=\"%s\" sequence=\"%d\" timestamp=\"%s\">", codex,
                  salasana.c_str(), sekvenssi, Aika_Tekstiksi_Kaksoispistein(kello, '=').c_str());
    // The number is used up by building the header, not by a successful send: a header made with 7
    // leaves 8 for the next one, even if the first is thrown away.
    ++sekvenssi;
    otsake += t;
  }
  return Kopioi_Puskuriin(puskuri, otsake, FIS_OTSAKKEEN_KOKO);
}

int Kirjoita_Fis_Loppu(char* puskuri) {
  // The envelope flag is read again here, so it must not change between a message's header and its
  // closing. The buffer must hold 32 characters.
  return Kopioi_Puskuriin(puskuri, fis_live.kirjekuori ? "</livetiming>" : "", 32);
}

std::string Fis_Sanoma(int codex, const std::string& runko) { return Otsake(codex) + runko + Loppu(); }

void Fis_Tapahtumasanoma::Aloita() {
  // The header is made at first need and then kept, so an object that is never asked for anything
  // uses no sequence number, and one that is asked repeatedly uses one.
  if (aloitettu_) return;
  aloitettu_ = true;
  otsake_ = Otsake(codex_) + "<raceevent>";
  loppu_ = "</raceevent>" + Loppu();
}

bool Fis_Tapahtumasanoma::Mahtuu(std::size_t pituus) {
  // The header and closing must exist before their lengths can be counted, so merely asking starts
  // the message. A message that exactly fills the limit still fits.
  Aloita();
  return otsake_.size() + tapahtumat_.size() + pituus + loppu_.size() <= static_cast<std::size_t>(FIS_SANOMAN_ENINTAAN);
}

std::string Fis_Tapahtumasanoma::Teksti() {
  Aloita();
  return otsake_ + tapahtumat_ + loppu_;
}

int Fis_Tapahtumasanoma::Laheta(HWND ikkuna, bool varatiedostoon) {
  // The text is made before the route is chosen, so both routes get the same message with the same
  // sequence number.
  const std::string sanoma = Teksti();
  if (varatiedostoon) return Kirjoita_Fis_Varatiedostoon(codex_, sanoma.c_str(), ikkuna);
  return Laheta_Fis_Teksti(ikkuna, sanoma);
}

int Tee_Fis_Maalitapahtuma(int karsina, char* puskuri, std::int32_t paras) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // No event without a final time: the competitor must exist, have leg number 0, carry none of the
  // flags that rule out a result, and have a total time of at least 1.
  if (k == nullptr || k->Legno != 0 || (k->Flags & TILA_EI_LOPPUTULOSTA) != 0 || k->Totaltime < 1) return 0;
  char t[FIS_ELEMENTIN_KOKO];
  // The difference is the total time less the given best: 1805300 against 1800000 gives the text
  // of 5300, and the best competitor gets the text of 0.
  const int n = std::snprintf(t, sizeof t,
                              "<finish bib=\"%d\" precision=\"%c\"><time>%s</time><diff>%s</diff><rank>%d</rank></finish>",
                              k->Bib, Tarkkuus == '?' ? '2' : '1',
                              Aika_Tekstiksi_Kaksoispistein(k->Totaltime, Tarkkuus).c_str(),
                              Aika_Tekstiksi_Kaksoispistein(k->Totaltime - paras, Tarkkuus).c_str(), k->Rank);
  return Kopioi_Puskuriin(puskuri, std::string(t, static_cast<std::size_t>(n)), FIS_ELEMENTIN_KOKO);
}

int Tee_Fis_Valiaikatapahtuma(int karsina, int i, std::int32_t aika, std::int32_t vertailu, char* puskuri,
                              int erotus) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || aika < 1) return 0;
  std::string e = Muotoile("<inter i=\"%d\"", i) + Muotoile(" bib=\"%d\" precision=\"1\">", k->Bib);
  e += "<time>" + Aika_Tekstiksi_Kaksoispistein(aika, Tarkkuus) + "</time>";
  // With erotus 0 the diff element is left out, and the value of vertailu does not matter.
  if (erotus) e += "<diff>" + Aika_Tekstiksi_Kaksoispistein(aika - vertailu, Tarkkuus) + "</diff>";
  e += "</inter>";
  return Kopioi_Puskuriin(puskuri, e, FIS_ELEMENTIN_KOKO);
}

int Tee_Fis_Lahto(int karsina, char* puskuri) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // An empty slot leaves an empty string in the buffer and gives 0, as in the other event makers.
  if (k == nullptr) return 0;
  return Kopioi_Puskuriin(puskuri, Muotoile("<start bib=\"%d\"/>", k->Bib), FIS_ELEMENTIN_KOKO);
}

int Tee_Fis_Tilatapahtuma(int karsina, int tila, char* puskuri) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const char* nimi = nullptr;
  // Codes 300 and 301 both become dq. Code 302 for bib 15 gives <dnf bib="15"/>, and a code
  // outside the list gives 0 and an empty buffer.
  switch (tila) {
    case 300: case 301: nimi = "dq"; break;
    case 302: nimi = "dnf"; break;
    case 303: nimi = "dns"; break;
    case 304: nimi = "ral"; break;
    case 305: nimi = "lapped"; break;
    case 306: nimi = "csp"; break;
    default: break;
  }
  if (k == nullptr || nimi == nullptr) return 0;
  return Kopioi_Puskuriin(puskuri, std::string("<") + nimi + Muotoile(" bib=\"%d\"/>", k->Bib), FIS_ELEMENTIN_KOKO);
}

int Tee_Fis_Kilpailija(int karsina, char* puskuri, int jarjestys, long kohta, int era) {
  puskuri[0] = '\0';
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr) return 0;
  std::string suku, etu;
  char rivi[LISTARIVIN_KOKO + 1] = {};
  // The athlete list's own spelling is preferred, because it has surname and forename in separate
  // columns. The names below are used when there is no position in the list or the line cannot be
  // read.
  if (kohta > 0 && Lue_Listarivi(kohta, rivi) > 0) {
    char kentta[33] = {};
    int n = Kopioi_Listan_Kentta(kentta, rivi, urheilijalista.Surname, 32);
    if (n > 0) suku.assign(kentta, static_cast<std::size_t>(Pituus_Ilman_Loppuvalit(kentta, n)));
    n = Kopioi_Listan_Kentta(kentta, rivi, urheilijalista.Forename, 32);
    if (n > 0) etu.assign(kentta, static_cast<std::size_t>(Pituus_Ilman_Loppuvalit(kentta, n)));
  } else if (Sarja_Kelpaa(k->ClassID) && Sarja_On_Viestin_Sarja(sarjat[k->ClassID])) {
    // A relay team's name goes whole into lastname, since splitting it at a space would break it;
    // firstname stays empty.
    suku = Kentan_Teksti(k->Name, sizeof k->Name);
  } else {
    char nimi[sizeof k->Name + 8] = {};
    const int n = Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name);
    nimi[n > 0 ? n : 0] = '\0';
    // The name is put into the federation's form in place before it is split, which the split
    // relies on for the order of the words.
    Muotoile_Fis_Nimi(nimi, 1);
    const char* p = nimi;
    while (*p == ' ') ++p;
    // The first word becomes the surname and the second the forename; further words are dropped.
    // From "AAA BBB CCC" the result is AAA and BBB, and a single word leaves the forename empty.
    const char* loppu = std::strchr(p, ' ');
    suku.assign(p, loppu != nullptr ? static_cast<std::size_t>(loppu - p) : std::strlen(p));
    if (loppu != nullptr) {
      p = loppu;
      while (*p == ' ') ++p;
      loppu = std::strchr(p, ' ');
      etu.assign(p, loppu != nullptr ? static_cast<std::size_t>(loppu - p) : std::strlen(p));
    }
  }
  std::string r = Muotoile("<racer order=\"%d\">", jarjestys) + Muotoile("<bib>%d</bib>", k->Bib);
  r += Muotoile("<fiscode>%d</fiscode>", static_cast<int>(Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode)));
  r += "<lastname>" + Html_Teksti(suku.c_str()) + "</lastname>";
  r += etu.empty() ? std::string("<firstname />") : "<firstname>" + Html_Teksti(etu.c_str()) + "</firstname>";
  r += "<nat>" + Html_Teksti(Kentan_Teksti(k->Nation, sizeof k->Nation).c_str()) + "</nat>";
  // Only a list without a heat carries start times; the racers of a heat are told apart by their
  // order.
  if (era == 0)
    r += "<starttime>" + Aika_Tekstiksi_Kaksoispistein(static_cast<std::int32_t>(k->Starttime), '=') + "</starttime>";
  r += "</racer>";
  // The conversion comes last, over the finished element, so names and nation are turned to UTF-8
  // once. The limit then applies to the longer UTF-8 text.
  return Kopioi_Puskuriin(puskuri, Utf8(r), FIS_ELEMENTIN_KOKO);
}

int Laheta_Fis_Kisatiedot(HWND ikkuna, const char* varatiedosto, int codex, int sarja, int n) {
  // Checked before the channel opens, so a bad class creates no file and uses no sequence number.
  if (sarja < 1 || !Sarja_Kelpaa(sarja)) return -1;
  Sanomakanava kanava(ikkuna, varatiedosto);
  if (kanava.Avaa() < 0) return -1;
  const std::string otsake = Otsake(codex);
  const std::string runko = Utf8(Kisatiedot(sarja)) + Loppu();
  // Two pieces make one message, so the reply is waited for only after the second; if the first
  // fails, the second is not sent.
  int tulos = kanava.Laheta(otsake, false);
  if (tulos >= 0) tulos = kanava.Laheta(runko, true);
  if (tulos < 0) return tulos;  // the send has marked the link down
  // n is the caller's count so far, and the definition adds one record to it.
  return n + 1;
}

namespace {

// The athletes of one start list in start order with their lines in the
// athlete list, once the operator has reviewed those not checked.
struct Lahtolistan_Osa {
  // Class 0 stands for all the classes of the codex.
  int sarja = 0;
  std::vector<int> karsinat;
  std::vector<long> kohdat;  // by slot
};

// False when the operator cancels.
bool Kokoa_Lahtolista(HWND ikkuna, int codex, int sarja, Lahtolistan_Osa* osa) {
  const int paikkoja = Kilpailijoita_Varattu();
  std::vector<std::int16_t> lista(static_cast<std::size_t>(paikkoja) + 1, -1);
  int tarkistamatta = 0;
  // The number of unchecked competitors that the first call reports is not used; the review below
  // makes its own count.
  int n = sarja < 1 ? Hae_Codexin_Kilpailijat(codex, lista.data(), &tarkistamatta)
                    : Hae_Sarjan_Omat_Kilpailijat(sarja, lista.data());
  if (n < 0) n = 0;
  Lajittele_Jarjestyskoodilla(n, lista.data(), 21);

  osa->sarja = sarja;
  osa->karsinat.assign(lista.begin(), lista.begin() + n);
  osa->kohdat.assign(static_cast<std::size_t>(paikkoja) + 1, 0);
  const int loydetty = Etsi_Listarivit_Kilpailijoille(osa->karsinat.data(), osa->kohdat.data(), n);
  // When each competitor has a line in the athlete list there is nothing to ask, and the review is
  // skipped.
  if (loydetty >= n) return true;
  int ei_aktiivisia = 0, poisjaaneita = 0;
  for (int i = 0; i < n; ++i) {
    Kilpailija* k = Kilpailija_Paikassa(osa->karsinat[static_cast<std::size_t>(i)]);
    if (k == nullptr) continue;
    if (Jaa_Pois(*k)) {
      ++poisjaaneita;
      continue;
    }
    // Competitors already marked as checked are sent without a question.
    if (k->Flags & TILA_FIS_TARKISTUS) continue;
    const int vastaus = MessageBox(ikkuna, Tarkistusteksti(*k).c_str(), "Ei ole FIS-aktiivi, tarkistetaanko tämä?",
                                   MB_CANCELTRYCONTINUE);
    if (vastaus == IDCANCEL) return false;
    if (vastaus == IDTRYAGAIN && Avaa_Urheilijakortti(ikkuna, osa->karsinat[static_cast<std::size_t>(i)], 3, 0) >= 1) {
      // The step back cancels the loop's increment, so the flags are read again from the changed
      // card. If the mark is still missing, the same question comes again until the operator
      // continues or cancels.
      --i;  // the same competitor again with the changed card
      continue;
    }
    // Reached by Continue, or when the card was closed without a change. The competitor lacks the
    // check mark, so Laheta_Lahtolistan_Osa leaves him out.
    ++ei_aktiivisia;
  }
  if (ei_aktiivisia + poisjaaneita > 0) {
    char otsikko[128];
    std::snprintf(otsikko, sizeof otsikko, "Sarjoissa on %d ei-aktiivia FIS kilpailijaa ja %d poisjäänyttä",
                  ei_aktiivisia, poisjaaneita);
    MessageBox(ikkuna, "He jäävät pois", otsikko, MB_OK | MB_ICONWARNING);
  }
  return true;
}

// One startlist element piece by piece; the last send's result, or the
// number of racer records sent through `lahetetty`.
int Laheta_Lahtolistan_Osa(Sanomakanava& kanava, const Lahtolistan_Osa& osa, int* lahetetty) {
  int ajo = 1, era = 0;
  Lahtolistan_Ajo(osa.sarja, &ajo, &era);
  std::string paa = Muotoile("<startlist runno=\"%d\"", ajo);
  if (era != 0) paa += Muotoile(" heat=\"%d\"", era);
  paa += ">";
  int tulos = kanava.Laheta(paa, false);
  *lahetetty = 0;
  for (std::size_t i = 0; i < osa.karsinat.size() && tulos >= 0; ++i) {
    const int karsina = osa.karsinat[i];
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    // The flags are read again at sending, so marks given during the review count. This is where
    // the competitors the operator was told about drop out.
    if (k == nullptr || (k->Flags & TILA_FIS_TARKISTUS) == 0 || Jaa_Pois(*k)) continue;
    char racer[FIS_ELEMENTIN_KOKO];
    // The order comes from the number sent, not from the list position, so there are no gaps: with
    // the second of three left out, the others get 1 and 2. The list position is looked up by
    // slot, not by i.
    const int pituus = Tee_Fis_Kilpailija(karsina, racer, *lahetetty + 1, osa.kohdat[static_cast<std::size_t>(karsina)], era);
    tulos = kanava.Laheta(std::string(racer, static_cast<std::size_t>(pituus)), false);
    ++*lahetetty;
  }
  // The pieces before this go without waiting for a reply; the closing tag is where the link's
  // answer is collected.
  if (tulos >= 0) tulos = kanava.Laheta("</startlist>", true);
  return tulos;
}

}  // namespace

int Laheta_Fis_Lahtolista(HWND ikkuna, const char* varatiedosto, int codex, int sarja) {
  return Laheta_Fis_Lahtolistat(ikkuna, varatiedosto, codex, &sarja, 1);
}

int Laheta_Fis_Lahtolistat(HWND ikkuna, const char* varatiedosto, int codex, const int* luokat, int maara) {
  // The surname and forename columns must be known before Tee_Fis_Kilpailija reads lines of the
  // athlete list.
  Lue_Urheilijalistan_Asetukset("FISLIST");
  // Every list is reviewed before anything goes: a cancel sends nothing.
  std::vector<Lahtolistan_Osa> osat(static_cast<std::size_t>(maara > 0 ? maara : 0));
  // A cancel gives 0, not an error, so the monitor reports 0 records and its count stays.
  for (int i = 0; i < maara; ++i)
    if (!Kokoa_Lahtolista(ikkuna, codex, luokat[i], &osat[static_cast<std::size_t>(i)])) return 0;

  Sanomakanava kanava(ikkuna, varatiedosto);
  if (kanava.Avaa() < 0) return -1;
  // The header is made after the reviews and after the channel has opened, so neither a cancel nor
  // a missing file uses a sequence number.
  int tulos = kanava.Laheta(Otsake(codex), false);
  int yhteensa = 0;
  for (const Lahtolistan_Osa& osa : osat) {
    if (tulos < 0) break;
    int lahetetty = 0;
    tulos = Laheta_Lahtolistan_Osa(kanava, osa, &lahetetty);
    // Each startlist element counts as a record besides its racers: two heats of six give 2 * 7 =
    // 14.
    yhteensa += lahetetty + 1;
  }
  const std::string loppu = Loppu();
  // Without the envelope the closing is empty, and an empty piece would be sent or written as a
  // blank line.
  if (tulos >= 0 && !loppu.empty()) tulos = kanava.Laheta(loppu, true);
  if (tulos < 0) return tulos;
  return yhteensa;
}

int Laajenna_Fis_Malli(char* ulos, int koko, HWND dialogi, const char* osio, const char* avain) {
  char malli[256] = {};
  // A template longer than 255 characters is cut, and a missing key gives an empty template.
  GetPrivateProfileString(osio, avain, "", malli, sizeof malli, ini_polku);
  std::string teksti;
  for (const char* p = malli; *p != '\0';) {
    if (*p != '$') {
      teksti += *p++;
      continue;
    }
    const char* sulku = std::strchr(p + 1, '$');
    // A dollar sign without a partner stops the filling with -1, and the output buffer is not
    // touched.
    if (sulku == nullptr) {
      SetDlgItemText(dialogi, FISK_TILA, "MAKRO definition not valid");
      return -1;
    }
    const std::string nimi(p + 1, static_cast<std::size_t>(sulku - p - 1));
    std::string arvo;
    if (nimi.size() > 60 || !Makron_Arvo(nimi, dialogi, &arvo)) {
      // Only the first dollar sign is taken as text, so the second may still open a macro. In "5$
      // for $BIB$" the name " for " is unknown, and $BIB$ after it is filled as usual.
      teksti += *p++;  // not a macro: the dollar sign is text
      continue;
    }
    teksti += arvo;
    p = sulku + 1;
  }
  std::string tulos;
  // The section and key decide the wrapping: a key of FIS_EVENTS becomes a race event, "message"
  // in another section goes bare, and the rest become commands.
  if (strcasecmp(osio, "FIS_EVENTS") == 0)
    tulos = "<raceevent>" + teksti + "</raceevent>";
  else if (strcasecmp(avain, "message") == 0)
    tulos = teksti;
  else
    tulos = "<command>" + teksti + "</command>";
  // Returns the length written, at most koko - 1; a longer text is cut.
  return Kopioi_Puskuriin(ulos, tulos, koko);
}
