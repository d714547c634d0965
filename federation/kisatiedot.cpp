/*
 * Keeps the jury, course and weather data of a race in its settings file and presents them through
 * two edit dialogs, HTML table rows and printed lines. A jury member is stored as one value,
 * "surname;first name;country", which Tallenna_Jury joins and Jaa_Tuomari splits again for the
 * dialog and both outputs. The key arrays tie a row number to its key, its dialog control and its
 * label, so their order is shared by all of these. In both dialogs the enabled state of the save
 * button is the record of unsaved edits.
 */
#include "federation/kisatiedot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "classes/kommentit.h"
#include "federation/xml_kentat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_sarjat.h"
#include "racedata/rivimallit.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/sivuotsikot.h"

namespace {

constexpr const char* JURYINFO = "JURYINFO";
constexpr const char* COURSEINFO = "COURSEINFO";
constexpr const char* WEATHERINFO = "WEATHERINFO";
// Index i is also the row in the dialog and in the label tables of both outputs, so a reordering
// here must be repeated there or persons appear under wrong titles.
constexpr const char* JURYN_AVAIMET[5] = {"TD", "ASSTD", "NATTD", "CHIEF", "SECR"};
// Indexes 0 to 5 belong to COURSEINFO and 6 to 11 to WEATHERINFO; the index is also the offset
// from RATA_KENTTA. The keys ending in _E hold the temperatures at the end of the race.
constexpr const char* RADAN_AVAIMET[RATA_KENTTIA] = {"Name", "HD",      "MC",       "TC",        "LAPLEN",
                                                     "LAPS", "WEATHER", "SNOW",     "AIRTEMP",   "SNOWTEMP",
                                                     "AIRTEMP_E", "SNOWTEMP_E"};
constexpr int RADAN_LUKUKENTAT = 3;  // HD, MC and TC are numbers
constexpr const char* RIVINVAIHTO = "\r\n";
constexpr int TULOSTELEVEYS = 80;

// The FIS flag is read from class 0, the race as a whole, and no class table counts as no FIS
// race.
bool Fis_Kilpailu() { return sarjat != nullptr && (sarjat[0].LiputA & SARJA_A_ON_FIS_SARJA) != 0; }

}  // namespace

bool Kisatiedosto_Auki() {
  // A first character below 32 means that no file name is set. The cast matters where char is
  // signed: a letter above 127 would otherwise be negative and look like an empty name.
  if (static_cast<unsigned char>(asetustiedosto[0]) >= 32) return true;
  // One attempt is made to obtain the name, and success counts only if the name is really there
  // afterwards.
  return Asetustiedosto_Otsikosta() == 0 && static_cast<unsigned char>(asetustiedosto[0]) >= 32;
}

namespace {

// ---- HTML ----------------------------------------------------------------------------------

// One cell over `leveys` columns: narrow without colspan. The text is escaped.
std::string Solu(int leveys, const std::string& teksti) {
  const std::string sisalto = Html_Teksti(teksti.c_str());
  if (leveys < 2) return "<td>" + sisalto + "</td>";
  return "<td colspan=" + std::to_string(leveys) + ">" + sisalto + "</td>";
}

std::string Henkilo(const Tuomari& t) { return std::string(t.sukunimi) + " " + t.etunimi + " (" + t.maa + ")"; }

// The end value is added only when it exists: "-5" and "-3" give "-5, at the end -3", while "-5"
// alone stays as it is.
std::string Lampotila(const char* alku, const char* loppu, const char* lopussa) {
  std::string teksti = Kilpailuasetus(WEATHERINFO, alku);
  const std::string loppuarvo = Kilpailuasetus(WEATHERINFO, loppu);
  if (!loppuarvo.empty()) teksti += lopussa + loppuarvo;
  return teksti;
}

// ---- Printed lines -------------------------------------------------------------------------

struct Tulosterivi {
  char merkit[TULOSTELEVEYS + 1];
  Tulosterivi() {
    std::memset(merkit, ' ', TULOSTELEVEYS);
    merkit[TULOSTELEVEYS] = '\0';
  }
  // A later text overwrites an earlier one from its column on; the line ends at column 80.
  void Aseta(int sarake, const std::string& teksti) {
    // Everything from the column to the end is blanked first, so a line must be filled from left
    // to right; setting column 30 after column 55 would erase the text at 55.
    for (int i = sarake; i < TULOSTELEVEYS; ++i) merkit[i] = ' ';
    for (std::size_t i = 0; i < teksti.size() && sarake + static_cast<int>(i) < TULOSTELEVEYS; ++i)
      merkit[sarake + static_cast<int>(i)] = teksti[i];
  }
  // Turns a printed heading into its own underline: characters become dashes and blanks stay, so
  // the dashes sit exactly under the words. Call it after the heading has been printed, as the
  // text is lost.
  void Alleviivaa() {
    for (int i = 0; i < TULOSTELEVEYS; ++i)
      if (static_cast<unsigned char>(merkit[i]) > ' ') merkit[i] = '-';
  }
  // Trailing blanks are cut before printing, so a line never filled goes out with length 0 as an
  // empty line. The result of the print call is kept in the shared tulostusrivi, which
  // Kirjoita_Tuomaristo_Teksti returns.
  void Tulosta() {
    int n = TULOSTELEVEYS;
    while (n > 0 && static_cast<unsigned char>(merkit[n - 1]) <= ' ') --n;
    char rivi[TULOSTELEVEYS + 1];
    std::memcpy(rivi, merkit, static_cast<std::size_t>(n));
    rivi[n] = '\0';
    tulostusrivi = Tulosta_Puskuri(1, rivi, n);
  }
};

// The format must take exactly three strings, in the order surname, first name, country. Longer
// results are cut to 255 bytes.
std::string Muotoiltu(const char* muoto, const Tuomari& t) {
  char teksti[256];
  std::snprintf(teksti, sizeof teksti, muoto, t.sukunimi, t.etunimi, t.maa);
  return teksti;
}

// ---- Dialogs -------------------------------------------------------------------------------

bool lataus_kaynnissa = false;  // texts set by the dialog itself do not count as edits

void Tallenna_Jury(HWND dialogi) {
  // A null key removes the whole section, so keys not written again below disappear from the file.
  WritePrivateProfileString(JURYINFO, nullptr, nullptr, asetustiedosto);
  for (int rivi = 0; rivi < 5; ++rivi) {
    std::string arvo;
    for (int sarake = 0; sarake < 3; ++sarake) {
      char teksti[128] = {};
      GetDlgItemText(dialogi, JURY_KENTTA + 3 * rivi + sarake, teksti, sizeof teksti);
      // The separator is added even after an empty field, so three empty fields are saved as ";;"
      // and the later parts keep their places.
      if (sarake > 0) arvo += ';';
      arvo += teksti;
    }
    WritePrivateProfileString(JURYINFO, JURYN_AVAIMET[rivi], arvo.c_str(), asetustiedosto);
  }
  // With all names null, the call asks the system to flush its cached copy of the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  EnableWindow(GetDlgItem(dialogi, JURY_TALLENNA), FALSE);
  SetDlgItemText(dialogi, JURY_TILA, "Modifications saved");
}

void Tallenna_Rata(HWND dialogi) {
  // Both sections are cleared before the loop because the fields of this one form are divided
  // between them.
  WritePrivateProfileString(COURSEINFO, nullptr, nullptr, asetustiedosto);
  WritePrivateProfileString(WEATHERINFO, nullptr, nullptr, asetustiedosto);
  for (int i = 0; i < RATA_KENTTIA; ++i) {
    char teksti[256] = {};
    GetDlgItemText(dialogi, RATA_KENTTA + i, teksti, sizeof teksti);
    WritePrivateProfileString(i < 6 ? COURSEINFO : WEATHERINFO, RADAN_AVAIMET[i], teksti, asetustiedosto);
  }
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  EnableWindow(GetDlgItem(dialogi, RATA_TALLENNA), FALSE);
  SetDlgItemText(dialogi, RATA_TILA, "Modifications saved");
}

// Closing with unsaved edits asks first; Yes saves.
void Sulje(HWND dialogi, int tallenna_nappi, void (*tallenna)(HWND)) {
  // The save button is enabled only by an edit, so an untouched form closes without a question.
  // Answering No closes it and drops the edits.
  if (IsWindowEnabled(GetDlgItem(dialogi, tallenna_nappi)) &&
      MessageBox(dialogi, "Do You want save the changes ?", "Varmistus", MB_YESNO) == IDYES)
    tallenna(dialogi);
  EndDialog(dialogi, 1);
}

// True means that the dialog has already been ended, so the caller must return at once without
// filling any fields.
bool Kieltaydy_Ilman_Kisaa(HWND dialogi) {
  if (Kisatiedosto_Auki()) return false;
  MessageBox(dialogi, "No race file open", "Please open race file first", MB_OK);
  EndDialog(dialogi, 0);
  return true;
}

}  // namespace

// Gives an empty text both for a missing key and when no race file is set. The result is cut to
// `enintaan` bytes, and limits of 255 or more all mean 255, the most the buffer holds.
std::string Kilpailuasetus(const char* osio, const char* avain, int enintaan) {
  if (static_cast<unsigned char>(asetustiedosto[0]) < 32) return {};
  char arvo[256] = {};
  GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, asetustiedosto);
  arvo[enintaan < 255 ? enintaan : 255] = '\0';
  return arvo;
}

// A missing key, a missing race file and a stored 0 all give 0, so callers can't tell them apart.
int Kilpailuasetus_Lukuna(const char* osio, const char* avain) {
  if (static_cast<unsigned char>(asetustiedosto[0]) < 32) return 0;
  return static_cast<int>(GetPrivateProfileInt(osio, avain, 0, asetustiedosto));
}

void Jaa_Tuomari(const char* arvo, Tuomari* tuomari) {
  char* osat[3] = {tuomari->sukunimi, tuomari->etunimi, tuomari->maa};
  // Parts that are absent or empty stay a single blank, not an empty text; the outputs compare the
  // surname with " " to see whether a person is named.
  for (char* osa : osat) std::strcpy(osa, " ");
  const char* p = arvo != nullptr ? arvo : "";
  // Every ";" separates, so an empty part keeps its place: the form saves an
  // empty field as an empty part and must get it back in the same field.
  for (char* osa : osat) {
    // For "A;;FIN" the lengths found are 1, 0 and 3: the surname becomes "A", the first name keeps
    // its blank and the country becomes "FIN". Anything after a third separator is ignored.
    const std::size_t pituus = std::strcspn(p, ";");
    if (pituus > 0) {
      // Too long a part is cut to fit the field, but p still moves past all of it, so the next
      // part starts in the right place.
      const std::size_t n = std::min(pituus, sizeof tuomari->sukunimi - 1);
      std::memcpy(osa, p, n);
      osa[n] = '\0';
    }
    p += pituus;
    if (*p == '\0') break;
    ++p;
  }
}

// The size is fixed here, so `arvo` must have room for 256 bytes.
int Lue_Juryn_Arvo(const char* avain, char* arvo) {
  return static_cast<int>(GetPrivateProfileString(JURYINFO, avain, "", arvo, 256, asetustiedosto));
}

// Builds all rows in one string and writes it at the end. With `taulukko` zero it gives bare rows,
// for a caller that has its own table open. Language 1 is Finnish and any other value English;
// `saa` adds the weather part.
void Kirjoita_Tuomaristo_Html(int tiedosto, const Rivimalli* malli, int sarakkeita, int kieli, int taulukko,
                              int saa) {
  const bool suomi = kieli == 1;
  // The columns are halved, then each half is split into label and value, with odd columns going
  // to the right half and, within the halves, to the jury label and the course value. With 9
  // columns, L is 4 and R is 5, and the cells span 2, 2, 2 and 3.
  const int L = sarakkeita / 2, R = sarakkeita - L;
  const int JL = L - L / 2, JV = L / 2, CL = R / 2, CV = R - CL;
  std::string ulos;
  if (taulukko) {
    ulos += "<table";
    if (malli != nullptr && malli->taulukon_leveys[0] != '\0')
      ulos += " width='" + Html_Teksti(malli->taulukon_leveys) + "'";
    if (malli != nullptr && malli->reunus > 0) ulos += " border='" + std::to_string(malli->reunus) + "'";
    ulos += std::string(">") + RIVINVAIHTO;
  }
  char nyt[32];
  Aikaleima_Nyt_Tekstiksi(nyt, 2);
  ulos += "<tr class='JURY'><td colspan=" + std::to_string(sarakkeita) + " style='szTex-align:right'>" + nyt +
          "</td>" + RIVINVAIHTO;
  const auto otsikot = [&](const char* vasen, const char* oikea) {
    ulos += "<tr class='JURY'><th colspan=" + std::to_string(L) + ">" + vasen + "</th><th colspan=" +
            std::to_string(R) + ">" + oikea + "</th></tr>" + RIVINVAIHTO;
  };
  if (suomi)
    otsikot("Tuomarineuvosto", "Kilpailuradan tiedot");
  else
    otsikot("Jury Information", "Course Information");

  const bool fis = Fis_Kilpailu();
  struct Rivi {
    const char* fi;
    const char* en;
    const char* rata_fi;
    const char* rata_en;
  };
  const Rivi rivit[5] = {
      {fis ? "FIS Tekninen asiantuntija(TD):" : "Tekninen asiantuntija(TD):",
       JL < 2 ? "FIS Technical Delegate:" : "FIS Technical Delegate(TD):", "Nimi:", "Name:"},
      {"Avustava TD:", "FIS Assistant TD:", "Korkeusero (HD):", "Height Difference (HD):"},
      {fis ? "Avustava kansallinen TD:" : "Tuomarineuvoston jäsen:", "Assistant TD Nat:", "Suurin nousu (MC):",
       "Maximum Climb (MC):"},
      {"Kilpailun johtaja:", "Chief of Competition:", "Kokonaisnousu (TC):", "Total Climb (MC):"},
      {"Kilpailusihteeri:", "Secretary of Race:", "Kierroksen pituus:", "Length of Lap:"},
  };
  // The order matches the rata labels in rivit, since row i prints both.
  const std::string radan_arvot[5] = {
      Kilpailuasetus(COURSEINFO, "Name"), std::to_string(Kilpailuasetus_Lukuna(COURSEINFO, "HD")),
      std::to_string(Kilpailuasetus_Lukuna(COURSEINFO, "MC")), std::to_string(Kilpailuasetus_Lukuna(COURSEINFO, "TC")),
      Kilpailuasetus(COURSEINFO, "LAPLEN")};
  for (int i = 0; i < 5; ++i) {
    char arvo[256];
    Lue_Juryn_Arvo(JURYN_AVAIMET[i], arvo);
    Tuomari t;
    // A value of at most 2 characters is no person; the secretary is always split.
    Jaa_Tuomari(i == 4 || std::strlen(arvo) > 2 ? arvo : "", &t);
    ulos += "<tr class='JURY'>";
    // The Finnish page leaves the third jury row blank when nobody is named; the course half of
    // the row is still written.
    if (i == 2 && suomi && std::strcmp(t.sukunimi, " ") == 0) {
      ulos += Solu(JL, "") + Solu(JV, "");
    } else {
      ulos += Solu(JL, suomi ? rivit[i].fi : rivit[i].en) + Solu(JV, Henkilo(t));
    }
    ulos += Solu(CL, suomi ? rivit[i].rata_fi : rivit[i].rata_en);
    ulos += Solu(CV, radan_arvot[i]);
    ulos += std::string("</tr>") + RIVINVAIHTO;
  }
  // There are six course values but five jury rows, so the last one gets a row whose left half is
  // a single blank cell.
  ulos += "<tr class='JURY'>" + Solu(L, "") + Solu(CL, suomi ? "Kierrosten määrä:" : "Number of Laps:") +
          Solu(CV, Kilpailuasetus(COURSEINFO, "LAPS")) + "</tr>" + RIVINVAIHTO;
  if (saa) {
    if (suomi)
      otsikot("Säätiedot", "Lumitilanne");
    else
      otsikot("Weather Information", "Snow Information");
    ulos += "<tr class='JURY'>" + Solu(JL, suomi ? "Säätila:" : "Weather:") +
            Solu(JV, Kilpailuasetus(WEATHERINFO, "WEATHER")) + Solu(CL, suomi ? "Lumiolosuhteet:" : "Snow:") +
            Solu(CV, Kilpailuasetus(WEATHERINFO, "SNOW")) + "</tr>" + RIVINVAIHTO;
    const char* lopussa = suomi ? ", lopussa " : ", at the end ";
    ulos += "<tr class='JURY'>" + Solu(JL, suomi ? "Ilman lämpötila:" : "Airtemperature:") +
            Solu(JV, Lampotila("AIRTEMP", "AIRTEMP_E", lopussa)) + "</tr>" + RIVINVAIHTO;
    ulos += "<tr class='JURY'>" + Solu(JL, suomi ? "Lumen lämpötila:" : "Snowtemperature:") +
            Solu(JV, Lampotila("SNOWTEMP", "SNOWTEMP_E", lopussa)) + "</tr>" + RIVINVAIHTO;
  }
  if (taulukko) ulos += std::string("</table>") + RIVINVAIHTO;
  Kirjoita_Teksti_Utf8(tiedosto, ulos);
}

// Prints the same data as the HTML version in fixed columns under a page heading: titles at 0,
// persons at 30 and course data at 55. The return value is the print line reached.
int Kirjoita_Tuomaristo_Teksti(int kieli, int saa) {
  const bool suomi = kieli == 1;
  const bool fis = Fis_Kilpailu();
  Tulosta_Sivun_Otsikko(TULOSTIN, 21, Lue_Otsikko("TUOT", "T U L O K S E T"));
  Tulosterivi otsikko;
  otsikko.Aseta(0, suomi ? "Tuomarineuvosto" : "Jury Information");
  otsikko.Aseta(55, suomi ? "Kilpailuradan tiedot" : "Course Information");
  otsikko.Tulosta();
  // The same line object is printed twice, first as the heading and then as its underline.
  otsikko.Alleviivaa();
  otsikko.Tulosta();
  const char* nimikkeet_fi[5] = {fis ? "FIS Tekninen asiantuntija(TD):" : "Tekninen asiantuntija(TD):",
                                 fis ? "FIS Avustava TD:" : "Avustava TD:",
                                 fis ? "Avustava kansallinen TD:" : "Avustava TD:", "Kilpailun johtaja:",
                                 "Kilpailusihteeri:"};
  const char* nimikkeet_en[5] = {"FIS Technical Delegate:", "FIS Assistant TD:", "Assistant TD Nat:",
                                 "Chief of Competition:", "Secretary of Race:"};
  // Course texts are prepared by row number, so that the loop can set each beside the jury member
  // of the same index.
  char rata[5][300];
  std::snprintf(rata[0], sizeof rata[0], suomi ? "Nimi: %s" : "Name: %s", Kilpailuasetus(COURSEINFO, "Name").c_str());
  std::snprintf(rata[1], sizeof rata[1], "HD:%d", Kilpailuasetus_Lukuna(COURSEINFO, "HD"));
  std::snprintf(rata[2], sizeof rata[2], "MC:%d", Kilpailuasetus_Lukuna(COURSEINFO, "MC"));
  std::snprintf(rata[3], sizeof rata[3], "TC:%d", Kilpailuasetus_Lukuna(COURSEINFO, "TC"));
  std::snprintf(rata[4], sizeof rata[4], suomi ? "Kierroksen pituus: %s" : "Length of Lap: %s",
                Kilpailuasetus(COURSEINFO, "LAPLEN").c_str());
  for (int i = 0; i < 5; ++i) {
    char arvo[256];
    Lue_Juryn_Arvo(JURYN_AVAIMET[i], arvo);
    Tuomari t;
    Jaa_Tuomari(arvo, &t);
    Tulosterivi rivi;
    const bool ei_sukunimea = std::strcmp(t.sukunimi, " ") == 0;
    rivi.Aseta(0, suomi ? (i == 2 && ei_sukunimea ? " " : nimikkeet_fi[i]) : nimikkeet_en[i]);
    // Without this test an empty value would print the default blanks with a pair of brackets
    // around one.
    if (arvo[0] != '\0') rivi.Aseta(30, Muotoiltu(i == 0 ? "%s %s(%s)" : "%s %s (%s)", t));
    rivi.Aseta(55, rata[i]);
    rivi.Tulosta();
  }
  if (saa) {
    // Nothing is set in this line, so it prints as an empty line before the weather part.
    Tulosterivi tyhja;
    tyhja.Tulosta();
    Tulosterivi otsake;
    otsake.Aseta(0, suomi ? "Säätiedot" : "Weather Information");
    otsake.Aseta(45, suomi ? "Lumitilanne" : "Snow Information");
    otsake.Tulosta();
    otsake.Alleviivaa();
    otsake.Tulosta();
    Tulosterivi saatila;
    saatila.Aseta(0, suomi ? "Säätila:" : "Weather:");
    saatila.Aseta(20, Kilpailuasetus(WEATHERINFO, "WEATHER"));
    saatila.Aseta(45, (suomi ? "Lumi: " : "Snow: ") + Kilpailuasetus(WEATHERINFO, "SNOW"));
    saatila.Tulosta();
    const auto loppu = [&](const char* avain) {
      const std::string arvo = Kilpailuasetus(WEATHERINFO, avain);
      if (arvo.empty()) return std::string();
      return suomi ? ", lopussa " + arvo + " " : ", at the end " + arvo;
    };
    Tulosterivi lampo;
    // Both temperatures share one running text instead of fixed columns, since the end values vary
    // in length: "Airtemperature: -5, at the end -3    Snowtemperature: -4".
    lampo.Aseta(0, (suomi ? "Ilman lämpötila: " : "Airtemperature: ") + Kilpailuasetus(WEATHERINFO, "AIRTEMP") +
                       loppu("AIRTEMP_E") + "    " + (suomi ? "Lumen lämpötila: " : "Snowtemperature: ") +
                       Kilpailuasetus(WEATHERINFO, "SNOWTEMP") + loppu("SNOWTEMP_E"));
    lampo.Tulosta();
  }
  return tulostusrivi;
}

INT_PTR DlgFisKansiJury(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      if (Kieltaydy_Ilman_Kisaa(dialogi)) return TRUE;
      // Setting a field's text sends EN_CHANGE at once, inside the call, so the flag must be up
      // during the whole filling loop.
      lataus_kaynnissa = true;
      for (int rivi = 0; rivi < 5; ++rivi) {
        char arvo[256];
        Lue_Juryn_Arvo(JURYN_AVAIMET[rivi], arvo);
        // A row saved with three empty fields is ";;", two characters long, so the first three
        // rows need more than that before their fields are filled.
        if (rivi < 3 && std::strlen(arvo) <= 2) continue;
        Tuomari t;
        Jaa_Tuomari(arvo, &t);
        SetDlgItemText(dialogi, JURY_KENTTA + 3 * rivi, t.sukunimi);
        SetDlgItemText(dialogi, JURY_KENTTA + 3 * rivi + 1, t.etunimi);
        SetDlgItemText(dialogi, JURY_KENTTA + 3 * rivi + 2, t.maa);
      }
      lataus_kaynnissa = false;
      EnableWindow(GetDlgItem(dialogi, JURY_TALLENNA), FALSE);
      SetFocus(GetDlgItem(dialogi, JURY_KENTTA));
      // FALSE tells the system to keep the focus just set on the first field; TRUE would move it
      // to the default control.
      return FALSE;
    }
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      if (tunnus >= JURY_KENTTA && tunnus < JURY_KENTTA + JURY_KENTTIA) {
        // The first real edit enables the save button, which is what Sulje looks at later.
        if (HIWORD(wParam) == EN_CHANGE && !lataus_kaynnissa)
          EnableWindow(GetDlgItem(dialogi, JURY_TALLENNA), TRUE);
        return TRUE;
      }
      switch (tunnus) {
        case JURY_TALLENNA:
          Tallenna_Jury(dialogi);
          return TRUE;
        case IDCANCEL:
          // Cancel drops the edits without asking, unlike closing the window, which goes through
          // Sulje.
          EnableWindow(GetDlgItem(dialogi, JURY_TALLENNA), FALSE);
          EndDialog(dialogi, 0);
          return TRUE;
        case JURY_POISTU:
          // Enter lands here (the default button): it moves along the form.
          if (HWND seuraava = Seuraava_Juryn_Kentta(dialogi)) SetFocus(seuraava);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi, JURY_TALLENNA, Tallenna_Jury);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR DlgFisKansiCourse(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG: {
      if (Kieltaydy_Ilman_Kisaa(dialogi)) return TRUE;
      lataus_kaynnissa = true;
      for (int i = 0; i < RATA_KENTTIA; ++i) {
        const char* osio = i < 6 ? COURSEINFO : WEATHERINFO;
        // Indexes 1 to 3 are shown as signed numbers, so a missing height appears as 0, while a
        // missing text leaves its field empty.
        if (i >= 1 && i <= RADAN_LUKUKENTAT)
          SetDlgItemInt(dialogi, RATA_KENTTA + i, static_cast<UINT>(Kilpailuasetus_Lukuna(osio, RADAN_AVAIMET[i])),
                        TRUE);
        else
          SetDlgItemText(dialogi, RATA_KENTTA + i, Kilpailuasetus(osio, RADAN_AVAIMET[i]).c_str());
      }
      lataus_kaynnissa = false;
      EnableWindow(GetDlgItem(dialogi, RATA_TALLENNA), FALSE);
      return TRUE;
    }
    case WM_COMMAND: {
      const int tunnus = LOWORD(wParam);
      if (tunnus >= RATA_KENTTA && tunnus < RATA_KENTTA + RATA_KENTTIA) {
        if (HIWORD(wParam) == EN_CHANGE && !lataus_kaynnissa)
          EnableWindow(GetDlgItem(dialogi, RATA_TALLENNA), TRUE);
        return TRUE;
      }
      switch (tunnus) {
        case RATA_TALLENNA:
          Tallenna_Rata(dialogi);
          return TRUE;
        case IDCANCEL:
          EnableWindow(GetDlgItem(dialogi, RATA_TALLENNA), FALSE);
          EndDialog(dialogi, 0);
          return TRUE;
        case RATA_POISTU:
          // This button saves pending edits without a question and then closes; an untouched form
          // leaves the file as it was.
          if (IsWindowEnabled(GetDlgItem(dialogi, RATA_TALLENNA))) Tallenna_Rata(dialogi);
          EndDialog(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi, RATA_TALLENNA, Tallenna_Rata);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT Avaa_Fis_Kansi_Jury(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The dialog is modal, so this returns only after it has closed, and its result is not passed
  // on.
  DialogBoxParam(GetModuleHandle(nullptr), "FIS_KANSI_JURY", ikkuna, DlgFisKansiJury, nykyinen_sarja);
  return 0;
}

LRESULT Avaa_Fis_Kansi_Course(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBoxParam(GetModuleHandle(nullptr), "FIS_KANSI_COURSE", ikkuna, DlgFisKansiCourse, nykyinen_sarja);
  return 0;
}
