/*
 * Writes what surrounds the lists on an HTML page: the head, the start of the body, the links to
 * the classes and the end. Files of the operator go line by line through Kopioi_Html_Malli, which
 * cleans each line and lets Korvaa_Makrot put race data in place of the macros. With HTMLKehys a
 * page spreads over three files, so the order of calls matters: page start (frameset, then title
 * frame), class links, Vaihda_Listakehykseen, lists, page end. The steps share the name of the
 * output file created last, the INI file and the header record sarjat[0].
 */
#include "publish/html_sivu.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "platform/profile.h"
#include "publish/html_sarjat.h"
#include "publish/valiaikasarakkeet.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"
#include "racedata/tulostiedosto.h"
#include "results/lahtolistarivit.h"
#include "results/sivuotsikot.h"
#include "results/tulosrivit.h"

namespace {

constexpr int POLUN_KOKO = 261;
constexpr int MALLIN_RIVI = 260;   // characters read of a line of the operator's file
// Measured from sign to sign, so a macro name can have at most 29 characters between them.
constexpr int MAKRON_ETAISYYS = 30;  // the closing '$' at most this far from the opening one

// Macros of the operator's files, in the order the names are tried.
enum Makro { PVM = 1, KISA = 2, TANAAN = 3, NYT = 4, KAUSI = 5, KNRO = 6, OTSI = 7 };
// The entry without a name ends the table. Korvaa_Makrot takes only codes above 0 as a hit.
const Koodinimi makrot[] = {{KISA, "KISA"}, {PVM, "PVM"},  {TANAAN, "TANAAN"}, {NYT, "NYT"},
                            {OTSI, "OTSI"}, {KAUSI, "KAUSI"}, {KNRO, "KNRO"},   {-1, nullptr}};

// The string is built from the returned length, not from a NUL, so a field that fills all 64 bytes
// still comes out right. A negative length gives an empty string.
std::string Kentan_Sisalto(const char* kentta, int n) {
  char teksti[64];
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n < 64 ? n : 64);
  return std::string(teksti, static_cast<std::size_t>(pituus > 0 ? pituus : 0));
}

// The race name of the header record, escaped.
std::string Kisan_Nimi_Html() {
  // Without race data the page still gets its title element, only empty.
  if (sarjat == nullptr) return {};
  return Html_Teksti(Kentan_Sisalto(sarjat[0].Classname, sizeof sarjat[0].Classname).c_str());
}

// A path key of the section; empty unless longer than 5 characters.
std::string Lue_Polku(const char* osio, const char* avain) {
  char polku[POLUN_KOKO] = "";
  GetPrivateProfileString(osio ? osio : "", avain, "", polku, sizeof polku, ini_polku);
  // "a.htm" has 5 characters and does not count, "ab.htm" has 6 and does.
  return std::strlen(polku) > 5 ? std::string(polku) : std::string();
}

// The value goes into the page as it is returned, so the texts (KISA, KNRO, OTSI) must be escaped
// here. PVM and KAUSI are built from numbers and need no escaping. Without a header record the
// values taken from it are empty.
std::string Makron_Arvo(int makro, int otsikkolaji) {
  char teksti[64] = "";
  const Sarja* otsikko = sarjat != nullptr ? &sarjat[0] : nullptr;
  switch (makro) {
    case PVM:
      // Day and month are padded with a blank: 5 June 2024 gives " 5. 6.2024".
      if (otsikko)
        std::snprintf(teksti, sizeof teksti, "%2d.%2d.%4d", otsikko->Racedate_Day, otsikko->Racedate_Month,
                      otsikko->Racedate_Year);
      return teksti;
    case KISA: return Kisan_Nimi_Html();
    case TANAAN: Aikaleima_Nyt_Tekstiksi(teksti, 1); return teksti;
    case NYT: Aikaleima_Nyt_Tekstiksi(teksti, 5); return teksti;
    case KAUSI:
      // A race in or after the month Seuraavakausikk belongs to the next year's season: with 7
      // there, August 2024 gives 2025 and June 2024 gives 2024.
      if (otsikko)
        std::snprintf(teksti, sizeof teksti, "%4d",
                      otsikko->Racedate_Year + (otsikko->Racedate_Month >= Seuraavakausikk ? 1 : 0));
      return teksti;
    case KNRO:
      return otsikko ? Html_Teksti(Kentan_Sisalto(otsikko->Class, sizeof otsikko->Class).c_str()) : std::string();
    case OTSI:
      // The operator's own label texts: escaped like the other values.
      if (otsikkolaji == 0) return Html_Teksti(Lue_Otsikko("LAOT", "L Ä H T Ö L I S T A"));
      if (otsikkolaji == 2) return Html_Teksti(Lue_Otsikko("ILOT", "Ilmoittautuneet"));
      return Html_Teksti(Lue_Otsikko("TUOT", "T U L O K S E T"));
  }
  return {};
}

// The line with its macros replaced.
std::string Korvaa_Makrot(const char* rivi, int otsikkolaji) {
  // Copies the line byte by byte and appends a macro's value straight to the result. The value is
  // not scanned again, so a '$' in a race name cannot start another macro.
  std::string tulos;
  for (const char* p = rivi; *p != '\0'; ++p) {
    if (*p == '$') {
      const char* loppu = std::strchr(p + 1, '$');
      // A '$' that opens no known macro is copied as itself and the scan goes on from the next
      // byte. In "$5 $PVM$" the first pair encloses "5 ", which is no macro, so the second '$' is
      // still free to open PVM.
      if (loppu != nullptr && loppu - p <= MAKRON_ETAISYYS) {
        const std::string nimi(p + 1, loppu);
        const int makro = Tekstin_Koodi_Taulukosta(makrot, nimi.c_str());
        if (makro > 0) {
          tulos += Makron_Arvo(makro, otsikkolaji);
          // Leaves p on the closing '$' and the loop steps past it; otherwise that sign would be
          // tried as the opening one of the next macro.
          p = loppu;
          continue;
        }
      }
    }
    tulos += *p;
  }
  return tulos;
}

// The list title of a page of the list kind.
std::string Listan_Otsikko(int listalaji) {
  // The title is returned unescaped and the page start escapes it. A kind without a case gives an
  // empty title, which still gets its h3 element.
  switch (listalaji) {
    case 1: case 2: case 3: case 15: return Lue_Otsikko("LAOT", "L Ä H T Ö L I S T A");
    case 4: case 9: {
      std::string otsikko = Lue_Otsikko("ILOT", "Ilmoittautuneet");
      char nyt[32] = "";
      Aikaleima_Nyt_Tekstiksi(nyt, 2);
      return otsikko + " " + nyt;
    }
    case 21: case 22: case 34: return Lue_Otsikko("TUOT", "T U L O K S E T");
    case 24: return Lue_Otsikko("VAJAT", "Väliajat");
    case 28: case 29: return Lue_Otsikko("HHOT", "Hirvenhiihto/juoksu");
    case 33: return Lue_Otsikko("OSTI", "OSUUSTILANNE");
    case 35: return Lue_Otsikko("RANKISL", "Seurojen pistetilanne");
    case 37: return Lue_Otsikko("YHTEIS", "Y H T E I S T U L O S");
  }
  return {};
}

// The section's font face, empty when it does not count.
std::string Lue_Fontti(const char* osio) {
  char fontti[POLUN_KOKO] = "";
  GetPrivateProfileString(osio ? osio : "", "HTMLFont", "", fontti, sizeof fontti, ini_polku);
  // The cast matters where char is signed: a first letter above 127 would be negative and the name
  // would be refused as if it began with a blank.
  if (std::strlen(fontti) < 4 || static_cast<unsigned char>(fontti[0]) <= ' ') return {};
  return fontti;
}

// The file name part of a path (after the last separator).
const char* Tiedostonimi(const char* polku) {
  // The result points into the argument and lives only as long as that does.
  const char* erotin = std::strrchr(polku, PATH_SEPARATOR);
  return erotin ? erotin + 1 : polku;
}

// Splits the file name of the path into name and extension (with its point).
void Jaa_Nimi(const char* polku, std::string* nimi, std::string* paate) {
  const char* n = Tiedostonimi(polku);
  // The search starts at the second character, so a leading point belongs to the name: "a.b.htm"
  // splits into "a.b" and ".htm", ".htm" has no extension. The test for an empty name keeps n + 1
  // inside the string.
  const char* piste = *n != '\0' ? std::strrchr(n + 1, '.') : nullptr;
  *nimi = piste ? std::string(n, piste) : std::string(n);
  *paate = piste ? std::string(piste) : std::string();
}

// Reads one line of at most MALLIN_RIVI characters into rivi (with a NUL),
// as a text-mode read: CR LF and LF end a line and are not part of it; a
// longer line goes on as the next one. The length, -1 at the end of the file.
int Lue_Mallin_Rivi(std::FILE* f, char* rivi) {
  // The file is open in binary mode, so line ends are handled by hand. An empty line returns 0 and
  // only the end of the file -1; the caller's loop relies on that difference. rivi needs
  // MALLIN_RIVI + 1 bytes.
  int n = 0;
  int c = std::fgetc(f);
  if (c == EOF) return -1;
  while (c != EOF) {
    if (c == '\n') break;
    // Only a CR followed by LF ends the line. Another character is pushed back for the next read
    // and the lone CR is kept as text.
    if (c == '\r') {
      const int seuraava = std::fgetc(f);
      if (seuraava == '\n') break;
      if (seuraava != EOF) std::ungetc(seuraava, f);
    }
    rivi[n++] = static_cast<char>(c);
    if (n == MALLIN_RIVI) {
      // The line end right after a full line belongs to it (a lone CR there is dropped).
      const int seuraava = std::fgetc(f);
      // Without this look ahead a line of exactly 260 characters would be followed by a false
      // empty line, because its CR LF would be read as a line of its own.
      if (seuraava == '\r') {
        const int lf = std::fgetc(f);
        if (lf != '\n' && lf != EOF) std::ungetc(lf, f);
      } else if (seuraava != '\n' && seuraava != EOF) {
        std::ungetc(seuraava, f);
      }
      break;
    }
    c = std::fgetc(f);
  }
  rivi[n] = '\0';
  return n;
}

}  // namespace

// Both "kisa_o.htm" and "kisa.htm" give "kisa_t.htm". A point in a folder name, or one that begins
// the file name, is not taken for the start of the extension; the "_t" then goes to the very end.
std::string Listakehyksen_Polku(const char* otsikkokehys) {
  std::string polku = otsikkokehys;
  const std::size_t erotin = polku.find_last_of(PATH_SEPARATOR);
  const std::size_t alku = erotin == std::string::npos ? 0 : erotin + 1;
  std::size_t piste = polku.rfind('.');
  if (piste == std::string::npos || piste <= alku) piste = polku.size();
  // The test of the length comes first: for "a.htm" piste is 1, and piste - 2 would wrap round to
  // a huge position that compare answers with an exception.
  if (piste >= alku + 2 && polku.compare(piste - 2, 2, "_o") == 0) {
    polku[piste - 1] = 't';
    return polku;
  }
  return polku.insert(piste, "_t");
}

// The title frame is finished completely before the list frame exists, so everything meant for the
// title frame must be written before this call. Afterwards the old handle is closed and only the
// returned one may be used.
int Vaihda_Listakehykseen(int otsikkokehys, const char* osio, int otsikkolaji) {
  Kirjoita_Teksti_Utf8(otsikkokehys, "</body></html>");
  char polku[POLUN_KOKO] = "";
  // Asked before the list frame is created, because the answer is the name of the file created
  // last.
  Anna_Tulostiedoston_Nimi(polku);
  Sulje_Tulostiedosto(otsikkokehys, nullptr);
  const int tiedosto = Luo_Tulostiedosto(Listakehyksen_Polku(polku).c_str());
  if (tiedosto < 0) return EI_TULOSTIEDOSTOA;
  // No meta file of a caller reaches the list frame: its head uses the section's Meta or else the
  // icon link.
  Kirjoita_Html_Head(tiedosto, nullptr, osio, otsikkolaji);
  Kirjoita_Teksti_Utf8(tiedosto, "<body>\r\n");
  return tiedosto;
}

// Each line passes through fixed steps: byte order mark off, conversion, blanks trimmed, macros
// replaced, written. Nothing is written when the probe or the opening fails.
int Kopioi_Html_Malli(int tiedosto, const char* polku, int tiivista, int otsikkolaji) {
  const int koodaus = Tunnista_Tiedoston_Koodaus(polku);
  if (koodaus < 0) return koodaus;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(polku, "rb"), std::fclose);
  if (!f) return 0;
  char rivi[MALLIN_RIVI + 1];
  int riveja = 0;
  bool ensimmainen = true;
  for (int n; (n = Lue_Mallin_Rivi(f.get(), rivi)) >= 0;) {
    // The mark can stand only at the start of the file. The move takes n - 2 bytes: the n - 3 that
    // remain and the NUL.
    if (ensimmainen && n >= 3 && std::memcmp(rivi, "\xEF\xBB\xBF", 3) == 0) {
      std::memmove(rivi, rivi + 3, static_cast<std::size_t>(n - 2));
      n -= 3;
    }
    ensimmainen = false;
    // With tiivista an empty line is skipped before the count, while a line of blanks is counted
    // and dropped only further down. The result can therefore be larger than the number of lines
    // written.
    if (tiivista && n == 0) continue;
    ++riveja;
    // The conversion works in place and can shorten the line, so n must follow it before the
    // trimming looks at the end.
    if (koodaus >= 1) {
      // 0 for a line of text means the conversion had no memory: keep the bytes.
      const int m = Muunna_Utf8_Latin1(rivi, n);
      if (m > 0) n = m;
    }
    while (n > 0 && static_cast<unsigned char>(rivi[n - 1]) <= ' ') --n;
    // Trailing blanks go in both modes. The new NUL is needed because Korvaa_Makrot reads up to
    // it.
    rivi[n] = '\0';
    const char* alku = rivi;
    if (tiivista) {
      while (*alku != '\0' && static_cast<unsigned char>(*alku) <= ' ') ++alku;
      if (*alku == '\0') continue;
    }
    // Macros are replaced after the trimming, so blanks at the edge of a value, as in " 5.
    // 6.2024", survive. A source line over 260 characters comes out as several lines.
    Kirjoita_Teksti_Utf8(tiedosto, Korvaa_Makrot(alku, otsikkolaji) + "\r\n");
  }
  return riveja;
}

void Kirjoita_Html_Head(int tiedosto, const char* meta, const char* osio, int otsikkolaji) {
  Aloita_Sivun_Ilmoitukset();
  Kirjoita_Teksti_Utf8(tiedosto,
                       "<!DOCTYPE html>\r\n<html lang='fi'>\r\n<head>\r\n"
                       "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
                       "<meta name='viewport' content='width=device-width, initial-scale=1.0'>\r\n"
                       "<meta name='GENERATOR' content='Vantra'>\r\n");
  const std::string osion_meta = Lue_Polku(osio, "Meta");
  // The choice depends on the paths alone. When the chosen file cannot be opened, the next
  // alternative is not tried and the head gets neither its content nor the icon link.
  if (meta != nullptr && std::strlen(meta) > 5) {
    Kopioi_Html_Malli(tiedosto, meta, 0, 1);
  } else if (!osion_meta.empty()) {
    Kopioi_Html_Malli(tiedosto, osion_meta.c_str(), 1, otsikkolaji);
  } else {
    char ikoni[POLUN_KOKO] = "";
    GetPrivateProfileString("Oletus", "HTMLIkoni", HTML_IKONIN_OLETUS, ikoni, sizeof ikoni, ini_polku);
    Kirjoita_Teksti_Utf8(tiedosto, std::string("<link rel='icon' type='image/x-icon' href='") + ikoni + "'>\r\n");
  }
  Kirjoita_Teksti_Utf8(tiedosto, "<title>" + Kisan_Nimi_Html() + "</title>\r\n");
  const std::string tyyli = Lue_Polku(osio, "HTMLTyyli");
  // No tags are written round the content, so the file must bring its own style or link element.
  if (!tyyli.empty()) Kopioi_Html_Malli(tiedosto, tyyli.c_str(), 1, otsikkolaji);
  Kirjoita_Teksti_Utf8(tiedosto, "</head>\r\n");
}

// With HTMLKehys the head is written twice here, once for the frameset page and once for the title
// frame, since each is a document of its own. The caller must go on with the handle left in
// *tiedosto, not with a copy taken before the call.
void Kirjoita_HTML_Sivun_Alku(int* tiedosto, int listalaji, const char* meta, const char* osio, const char* onload,
                              int otsikkolaji) {
  if (tiedosto == nullptr) return;
  Kirjoita_Html_Head(*tiedosto, meta, osio, otsikkolaji);
  if (HTMLKehys) {
    char polku[POLUN_KOKO] = "";
    Anna_Tulostiedoston_Nimi(polku);
    std::string nimi, paate;
    Jaa_Nimi(polku, &nimi, &paate);
    const std::string otsikon_nimi = nimi + "_o" + paate;
    // The src values are bare file names, as the frames lie beside the frameset page: "tulos.htm"
    // refers to "tulos_o.htm" and "tulos_t.htm". The list frame's name comes from the same
    // function that Vaihda_Listakehykseen uses later, so link and file agree.
    const std::string otsikkokehys = Html_Teksti(otsikon_nimi.c_str());
    const std::string listakehys = Html_Teksti(Listakehyksen_Polku(otsikon_nimi.c_str()).c_str());
    Kirjoita_Teksti_Utf8(*tiedosto,
                         "<frameset cols=\"*\" rows=\"150,554\" frameborder=\"yes\">\r\n"
                         "<frame name=\"otsi\" src=\"" + otsikkokehys + "\" \r\n"
                         "marginWidth=\"0\" marginHeight=\"0\" frameborder=\"no\" scrolling=\"no\" noResize>\r\n"
                         "<frame name=\"kisa\" src=\"" + listakehys + "\" \r\n"
                         "marginWidth=\"0\" marginHeight=\"0\" frameborder=\"no\" scrolling=\"auto\" noResize>\r\n"
                         "</frameset></html>");
    *tiedosto = Sulje_Tulostiedosto(*tiedosto, nullptr);
    char uusi[POLUN_KOKO + 4] = "";
    Vaihda_Polun_Nimi_Paate(polku, uusi, (nimi + "_o").c_str(), nullptr);
    if (uusi[0] == '\0') return;
    *tiedosto = Luo_Tulostiedosto(uusi);
    // The frameset page is complete by now, but the title frame gets nothing; the caller sees the
    // failure from the negative handle.
    if (*tiedosto < 0) return;
    Kirjoita_Html_Head(*tiedosto, meta, osio, otsikkolaji);
  }
  const int t = *tiedosto;
  // The script text stands between single quotes as given, so it must contain none itself.
  if (onload != nullptr && onload[0] != '\0')
    Kirjoita_Teksti_Utf8(t, std::string("<body onload='") + onload + "'>\r\n");
  else
    Kirjoita_Teksti_Utf8(t, "<body>\r\n");
  // Kirjoita_HTML_Sivun_Loppu reads the same key again to decide whether a font has to be closed,
  // so the setting must stay the same while the page is written.
  const std::string fontti = Lue_Fontti(osio);
  if (!fontti.empty()) Kirjoita_Teksti_Utf8(t, "<font face=\"" + fontti + "\">\r\n");
  Kirjoita_Teksti_Utf8(t, "<div id='sarjaluettelo' class='urhe'>\r\n");
  const std::string ylatunniste = Lue_Polku(osio, "HTMLHeader");
  // A header path takes the place of both titles, even when its file turns out to be unreadable.
  if (!ylatunniste.empty()) {
    Kopioi_Html_Malli(t, ylatunniste.c_str(), 0, otsikkolaji);
    return;
  }
  if (listalaji == 0) return;
  const char* koko = HTMLKehys ? "h3" : "h1";
  Kirjoita_Teksti_Utf8(t, std::string("<") + koko + " style='text-align:center'>" + Kisan_Nimi_Html() + "</" + koko +
                              ">\r\n");
  Kirjoita_Teksti_Utf8(t, "<h3 style='text-align:center'>" + Html_Teksti(Listan_Otsikko(listalaji).c_str()) + "</h3>\r\n");
}

// The footer lies inside the div opened by the page start, so a footer file must leave that div
// open. The logo line appears only when no footer path counts.
void Kirjoita_HTML_Sivun_Loppu(int tiedosto, const char* osio, int otsikkolaji) {
  const std::string alatunniste = Lue_Polku(osio, "HTMLFooter");
  if (!alatunniste.empty())
    Kopioi_Html_Malli(tiedosto, alatunniste.c_str(), 0, otsikkolaji);
  else
    Kirjoita_Teksti_Utf8(tiedosto, "<p class='logo'>Vantra</p>");
  Kirjoita_Teksti_Utf8(tiedosto, "</div>\r\n");
  // The font opened by the page start is closed in the same file; the list
  // frame of a frameset has none.
  if (!HTMLKehys && !Lue_Fontti(osio).empty()) Kirjoita_Teksti_Utf8(tiedosto, "</font>\r\n");
  Kirjoita_Teksti_Utf8(tiedosto, Sarjaotsikkoviivat ? "<hr></body></html>" : "</body></html>");
}

// The whole list is collected into one string and written at once. lista 1 overrides leveys, as
// bullets need neither separators nor breaks.
void Kirjoita_Sarjaluettelo_HTML(int tiedosto, int listalaji, const std::int16_t* sarjalista, int leveys,
                                 int sarakkeita, int lista) {
  std::string kohde;
  if (HTMLKehys) {
    char polku[POLUN_KOKO] = "";
    Anna_Tulostiedoston_Nimi(polku);
    // The temporary path lives to the end of the statement, so the pointer into it is still valid
    // while it is escaped. Without frames kohde stays empty and the links stay within the page.
    kohde = Html_Teksti(Tiedostonimi(Listakehyksen_Polku(polku).c_str()));
  }
  std::string teksti;
  if (sarakkeita > 0)
    teksti = "<tr class='SARJALUETTELO'><td colspan='" + std::to_string(sarakkeita) + "'>";
  else
    teksti = "<div class='SARJALUETTELO'>";
  const std::string otsikko = Lue_Otsikko("Kisansarjat", "Kilpailun sarjat");
  teksti += "<a name=\"Sarjat\"><b>" + Html_Teksti(otsikko.c_str()) + ": </b></a>";
  // Counts visible characters, not markup. With the 16 characters of "Kilpailun sarjat", codes of
  // 3 letters and width 80, each code adds 5 and the break follows the 13th (16 + 65 = 81). Later
  // lines start from 0 and break after the 17th.
  int laskuri = static_cast<int>(otsikko.size());
  bool rivin_alku = true;
  bool ensimmainen = true;
  for (const std::int16_t* p = sarjalista; p != nullptr && *p >= 0; ++p) {
    const int sarja = *p;
    // Only a negative entry ends the list; a 0 or an unusable class is passed over.
    if (sarja < 1 || !Sarja_Kelpaa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    // A virtual class is judged by the result of its calculation instead of its Athletes count.
    if (Sarjan_Tyyppi(s) == SARJATYYPPI_VIRTUAALI) {
      if (Laske_Yhdistelmasarjan_Tilanne(sarja) <= 0) continue;
    } else if (s.Athletes == 0) {
      continue;
    }
    char koodi[16];
    Sarjakoodin_Teksti(koodi, s.Class);
    const std::string html_koodi = Html_Teksti(koodi);
    std::string linkki = "<a href=\"" + kohde + "#" + html_koodi + "\"";
    // "kisa" is the name the frameset gives to the list frame.
    if (HTMLKehys) linkki += " target=\"kisa\"";
    linkki += ">" + html_koodi + "</a>";
    if (lista) {
      // The list element is opened by the first class that is really shown and closed by the same
      // flag, so without such a class no empty element is left.
      if (ensimmainen) teksti += "<ul id='Sarjat' class='haku'>\r\n";
      teksti += "<li>" + linkki + "</li>\r\n";
    } else {
      if (!rivin_alku) teksti += "; ";
      teksti += linkki;
      rivin_alku = false;
      laskuri += static_cast<int>(std::strlen(koodi)) + 2;
      // The break takes the place of the separator: rivin_alku keeps "; " from starting the next
      // line.
      if (leveys > 0 && laskuri > leveys) {
        teksti += "<br>\r\n";
        laskuri = 0;
        rivin_alku = true;
      }
    }
    ensimmainen = false;
  }
  if (lista && !ensimmainen) teksti += "</ul>";
  teksti += sarakkeita > 0 ? "</td></tr>\r\n" : "</div>\r\n";
  Kirjoita_Teksti_Utf8(tiedosto, teksti);
  // The column headings go into the title frame, which does not scroll, and so stay in view while
  // the list frame moves.
  if (HTMLKehys) {
    Kirjoita_Teksti_Utf8(tiedosto, "<pre>\r\n");
    {
      // The heading line is list text: race data in it is escaped.
      Html_Listarivit html(tiedosto);
      char rivi[LISTARIVIN_LEVEYS + 2];
      std::memset(rivi, ' ', sizeof rivi);
      const auto laji = static_cast<std::uint8_t>(listalaji);
      if (listalaji <= 20)
        Lahtolistan_Sarakeotsikot(tiedosto, rivi, laji);
      else
        Tuloslistan_Sarakeotsikot(tiedosto, rivi, laji);
    }
    Kirjoita_Teksti_Utf8(tiedosto, "</pre>\r\n");
  }
}
