/*
 * Keeps the comments of classes and competitors in the race's settings file, one section per
 * comment and one numbered key per line. A section is named by the class code, with the bib added
 * for a competitor, and a flag bit on the class or competitor record tells that a comment exists.
 * The readers and the list writers look at the flag first and then walk the section's keys. When a
 * code, class or bib changes, the section has to be moved to its new name. The dialog edits the
 * same sections and keeps the flags in step.
 */
#include "classes/kommentit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "racedata/tietuemuutokset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_solut.h"
#include "publish/osallistujat.h"
#include "racedata/rivimallit.h"
#include "publish/sarakearvot.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostus.h"
#include "results/sivuotsikot.h"

namespace {

constexpr int OSION_KOKO = 32;          // section names: 8-character code, "-", bib
constexpr int ARVON_KOKO = 256;         // a line is read back with at most 255 characters
constexpr int KENTAN_ARVON_KOKO = 260;  // 259 in the field readers
// Holds the keys of the dialog's 50 lines with room to spare: "1" to "9" take 2 bytes each and
// "10" to "50" take 3, so 18 + 123 and the closing NUL make 142.
constexpr int AVAINLISTAN_KOKO = 300;   // a key list: at most 299 characters
constexpr int KENTTIEN_RIVEJA = 30;     // lines stored by the field setters
constexpr int DIALOGIN_RIVEJA = 50;     // lines stored by the dialog
constexpr int DIALOGIN_TEKSTI = 4096;   // the dialog's text: at most 4095 characters
constexpr int LATAUKSEN_TEKSTI = 4094;  // text loaded into the dialog
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;

// The section's key names, NUL-separated; the length (0 = no keys).
int Lue_Avaimet(const char* osio, char* avaimet, int koko) {
  // Two NULs form an empty key list, so a loop over the names ends at once even when nothing is
  // read.
  avaimet[0] = avaimet[1] = '\0';
  return static_cast<int>(GetPrivateProfileString(osio, nullptr, "", avaimet, static_cast<DWORD>(koko), asetustiedosto));
}

// A null key name removes the whole section, not just one key.
void Poista_Osio(const char* osio) { WritePrivateProfileString(osio, nullptr, nullptr, asetustiedosto); }
// With the section name null as well, the profile call flushes its cached copy to the file.
void Tyhjenna_Valimuisti() { WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto); }

// Copies every key of one section to another; the number of keys copied.
int Kopioi_Osio(const char* vanha, const char* uusi) {
  // The two names must differ, because the target is deleted before the values are read; callers
  // check this with Samat_Osiot. An empty source leaves the target untouched.
  char avaimet[AVAINLISTAN_KOKO];
  if (Lue_Avaimet(vanha, avaimet, sizeof avaimet) == 0) return 0;
  // Stale keys of an earlier comment under the new name must not mix in.
  Poista_Osio(uusi);
  int n = 0;
  for (const char* avain = avaimet; *avain != '\0'; avain += std::strlen(avain) + 1) {
    char arvo[ARVON_KOKO];
    GetPrivateProfileString(vanha, avain, "", arvo, sizeof arvo, asetustiedosto);
    // An empty value is written as a blank, so the line keeps its place in the copy.
    WritePrivateProfileString(uusi, avain, arvo[0] != '\0' ? arvo : " ", asetustiedosto);
    ++n;
  }
  return n;
}

// Profile section names ignore case, so "m20" and "M20" are one section; copying between them
// would destroy it.
bool Samat_Osiot(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// Writes the lines as keys "1".."n"; the profile keeps a lone blank, so an
// empty line holds its place.
int Kirjoita_Rivit(const char* osio, const std::vector<std::string>& rivit) {
  // Old keys are not removed here. The caller deletes the section first, or a shorter comment
  // would keep the tail of a longer one.
  int n = 0;
  for (const std::string& rivi : rivit) {
    char avain[12];
    std::snprintf(avain, sizeof avain, "%d", ++n);
    WritePrivateProfileString(osio, avain, rivi.empty() ? " " : rivi.c_str(), asetustiedosto);
  }
  return n;
}

// Field value to lines: split at CR and LF, runs of line ends count as one.
std::vector<std::string> Kentan_Rivit(const char* teksti) {
  // Blank lines vanish: "a\r\n\r\nb" gives "a" and "b". The loop also handles the closing NUL, so
  // a last line without a line end is kept. Null counts as empty text, and lines after the
  // thirtieth are dropped.
  std::vector<std::string> rivit;
  std::string rivi;
  for (const char* p = teksti != nullptr ? teksti : "";; ++p) {
    if (*p == '\r' || *p == '\n' || *p == '\0') {
      if (!rivi.empty() && static_cast<int>(rivit.size()) < KENTTIEN_RIVEJA) rivit.push_back(rivi);
      rivi.clear();
      if (*p == '\0') break;
    } else {
      rivi += *p;
    }
  }
  return rivit;
}

// The common part of the field setters; lippu is set or cleared through the callbacks.
template <typename Aseta, typename Nollaa>
int Tallenna_Kentta(int sarja, int kilpailija, const char* teksti, Aseta aseta, Nollaa nollaa) {
  const std::vector<std::string> rivit = Kentan_Rivit(teksti);
  char osio[OSION_KOKO];
  const bool nimi = Muodosta_Kommenttiavain(osio, sarja, kilpailija) > 0;
  // Text without any line means removal. The flag is cleared even when no section name can be
  // formed.
  if (rivit.empty()) {
    nollaa();
    if (nimi) {
      Poista_Osio(osio);
      Tyhjenna_Valimuisti();
    }
    return 0;
  }
  // Without a section name nothing can be stored, so the flag stays as it was.
  if (!nimi) return 0;
  Poista_Osio(osio);
  const int n = Kirjoita_Rivit(osio, rivit);
  aseta();
  return n;
}

// The common part of the field readers.
int Lue_Kentta(const char* osio, char* puskuri, int koko) {
  // Every line gets a CR LF, the last one too: the lines "a" and "b" give 6 characters. When the
  // section has no keys the buffer is not touched, so the callers empty it beforehand; they also
  // see to it that the size is at least 1.
  char avaimet[KENTAN_ARVON_KOKO];
  if (Lue_Avaimet(osio, avaimet, sizeof avaimet) == 0) return 0;
  std::string teksti;
  for (const char* avain = avaimet; *avain != '\0'; avain += std::strlen(avain) + 1) {
    char arvo[KENTAN_ARVON_KOKO];
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, asetustiedosto);
    teksti += arvo[0] != '\0' ? arvo : " ";
    teksti += "\r\n";
  }
  // A text too long is cut to leave room for the NUL: a buffer of 4 receives only "a\r\n" of those
  // 6 characters.
  const int n = std::min(static_cast<int>(teksti.size()), koko - 1);
  std::memcpy(puskuri, teksti.data(), static_cast<std::size_t>(n));
  puskuri[n] = '\0';
  return n;
}

// One line to an output file (with CR LF) or to the print sink; escaped when the
// file is an HTML page's list block.
void Tulosta_Rivi(int tuloste, const char* teksti, int n) { Tulosta_Listarivi(tuloste, teksti, n); }

void Tulosta_Rivi(int tuloste, const std::string& teksti) {
  Tulosta_Rivi(tuloste, teksti.data(), static_cast<int>(teksti.size()));
}

std::string Sarjan_Koodi(int sarja) {
  // Room for the 8 characters of a code field and a NUL. An invalid class gives an empty string.
  char koodi[9] = "";
  if (Sarja_Kelpaa(sarja)) Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  return koodi;
}

// The header line of a competitor's block: class code, " bib ", name, club.
std::string Otsikkorivi(int kilpailija) {
  // The slot must hold a competitor; the caller checks it. The number brings blanks of its own, so
  // two blanks stand on both sides of it: "M20  15  Name Club".
  const Kilpailija& k = *kilpailijat[kilpailija];
  char numero[16];
  std::snprintf(numero, sizeof numero, " %d ", static_cast<int>(k.Bib));
  return Sarjan_Koodi(k.ClassID) + " " + numero + " " + Kentan_Teksti(k.Name, sizeof k.Name) + " " +
         Kentan_Teksti(k.Clubname, sizeof k.Clubname);
}

}  // namespace

// ---- Field values ------------------------------------------------------------------------

int Tallenna_Sarjan_Kommentti(int sarja, const char* teksti) {
  // The competitor -1 asks for the class's own section, the one without a bib.
  if (!Sarja_Kelpaa(sarja)) return 0;
  Sarja& s = sarjat[sarja];
  return Tallenna_Kentta(
      sarja, -1, teksti, [&] { s.LiputA |= SARJA_A_KOMMENTTI; }, [&] { s.LiputA &= ~SARJA_A_KOMMENTTI; });
}

// The section is named by the competitor's class and bib at this moment. After either of them
// changes, the comment lies under the old name until Siirra_Kilpailijan_Kommentti moves it.
int Aseta_Kilpailijan_Kommentti(int kilpailija, const char* teksti) {
  if (!Kilpailija_Paikassa(kilpailija)) return 0;
  Kilpailija* k = kilpailijat[kilpailija];
  return Tallenna_Kentta(
      k->ClassID, kilpailija, teksti, [&] { k->Flags |= TILA_KOMMENTTI; }, [&] { k->Flags &= ~TILA_KOMMENTTI; });
}

int Lue_Sarjan_Kommentti(char* puskuri, int sarja, int koko) {
  if (koko < 1) return 0;
  // Emptied before the checks, so that each later exit leaves a valid empty string.
  puskuri[0] = '\0';
  // The flag decides: a section present in the file is not read while the flag is off.
  if (!Sarja_Kelpaa(sarja) || (sarjat[sarja].LiputA & SARJA_A_KOMMENTTI) == 0) return 0;
  char osio[OSION_KOKO];
  if (Muodosta_Kommenttiavain(osio, sarja, -1) <= 0) return 0;
  return Lue_Kentta(osio, puskuri, koko);
}

int Lue_Kilpailijan_Kommentti(char* puskuri, int kilpailija, int koko) {
  if (koko < 1) return 0;
  puskuri[0] = '\0';
  // The same order as for a class: the slot and the flag are checked before the settings file is
  // touched.
  if (!Kilpailija_Paikassa(kilpailija) || (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) == 0) return 0;
  char osio[OSION_KOKO];
  if (Muodosta_Kommenttiavain(osio, kilpailijat[kilpailija]->ClassID, kilpailija) <= 0) return 0;
  return Lue_Kentta(osio, puskuri, koko);
}

// ---- Printed and text lists ------------------------------------------------------------

int Kirjoita_Kommentin_Rivit(int tuloste, const char* avaimet, const char* osio, int kilpailija) {
  // A missing text leaves only this notice, without the header line or the closing empty line.
  if (avaimet == nullptr || avaimet[0] == '\0') {
    Tulosta_Rivi(tuloste, std::string("Varoitusteksti puuttuu"));
    return 0;
  }
  // A caller that wants no header line passes -1 as the competitor.
  if (Kilpailija_Paikassa(kilpailija)) Tulosta_Rivi(tuloste, Otsikkorivi(kilpailija));
  int n = 0;
  for (const char* avain = avaimet; *avain != '\0'; avain += std::strlen(avain) + 1) {
    char arvo[ARVON_KOKO];
    const int pituus =
        static_cast<int>(GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, asetustiedosto));
    Tulosta_Rivi(tuloste, arvo, pituus);
    ++n;
  }
  // The empty line separates this block from the next and is not counted in the result.
  Tulosta_Rivi(tuloste, "", 0);
  return n;
}

int Kirjoita_Kommentti(int tuloste, const char* osio, int kilpailija) {
  char avaimet[AVAINLISTAN_KOKO];
  // The result can be ignored, since a section without keys leaves an empty list and that brings
  // the notice.
  Lue_Avaimet(osio, avaimet, sizeof avaimet);
  return Kirjoita_Kommentin_Rivit(tuloste, avaimet, osio, kilpailija);
}

int Kirjoita_Kilpailijan_Kommentti(int tuloste, int kilpailija) {
  if (!Kilpailija_Paikassa(kilpailija) || (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) == 0) return 0;
  // With this setting the comment is not written here, and 1 reports that the competitor has one.
  // The result is 0 in the other cases, also after the comment has been written.
  if (varoitukset == 1) return 1;
  char osio[OSION_KOKO];
  if (Muodosta_Kommenttiavain(osio, kilpailijat[kilpailija]->ClassID, kilpailija) <= 0) return 0;
  // -1 leaves out the header line with the competitor's name.
  Kirjoita_Kommentti(tuloste, osio, -1);
  return 0;
}

int Kirjoita_Varoitukset(int tuloste, int maara, const int* kilpailijat_listassa) {
  int kirjoitettu = 0;
  for (int i = 0; i < maara && kilpailijat_listassa != nullptr; ++i) {
    const int kilpailija = kilpailijat_listassa[i];
    // A number outside the slots ends the list, whereas an empty slot or a competitor without a
    // comment is only passed over.
    if (kilpailija < 0 || kilpailija >= Kilpailijoita_Varattu()) break;
    if (kilpailijat[kilpailija] == nullptr || (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) == 0) continue;
    char osio[OSION_KOKO];
    if (Muodosta_Kommenttiavain(osio, kilpailijat[kilpailija]->ClassID, kilpailija) <= 0) continue;
    // The heading waits for the first comment, so a list without comments writes nothing at all.
    if (kirjoitettu == 0) Tulosta_Rivi(tuloste, std::string(Lue_Otsikko("VARO", "Varoitukset")));
    Kirjoita_Kommentti(tuloste, osio, kilpailija);
    ++kirjoitettu;
  }
  return kirjoitettu;
}

// ---- HTML class tables -----------------------------------------------------------------

int Kirjoita_Kommenttirivi_Html(int tiedosto, int kilpailija, const Rivimalli* malli, int sarakkeita,
                                int pariteetti) {
  if (!Kilpailija_Paikassa(kilpailija) || (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) == 0) return 0;
  const Kilpailija& k = *kilpailijat[kilpailija];
  char osio[OSION_KOKO];
  if (Muodosta_Kommenttiavain(osio, k.ClassID, kilpailija) <= 0) return 0;
  // The smallest of the model's columns, the table's columns and 30. A null model gives 0, and the
  // first row is then a single empty cell across the table.
  const int kaytetyt = malli != nullptr ? std::min(std::min(malli->sarakkeita, sarakkeita), 30) : 0;

  // First row: the competitor's identifying cells, the others left blank.
  Kirjoita_Rivin_Alku_HTML(tiedosto, pariteetti, kilpailija);
  // Stays -1 when no column shows field 99; of several such columns the first counts. The second
  // row uses it to place the comment.
  int nimisarake = -1;
  for (int i = 0; i < kaytetyt; ++i) {
    const Rivimalli::Sarake& sarake = malli->sarake[i];
    char avaa[200], sulje[200];
    Avaa_HTML_solu(avaa, i, malli, 0, 0);
    Sulje_HTML_solu(sulje, i, malli, 0);
    const int kentta = sarake.kentta;
    if (kentta == 99 && nimisarake < 0) nimisarake = i;
    std::string solu;
    // Only these four fields show their values. Other columns get a blank cell, which keeps the
    // cells in line with the rest of the table.
    if (kentta == 97 || kentta == 98 || kentta == 99 || kentta == 102) {
      char arvo[300];
      const int n = Muotoile_Kentan_Arvo(kentta, arvo, kilpailija, k.ClassID, 0, sarake.merkit[0], sarake.merkit[1]);
      // For an empty value the column's second mark chooses the filler: "-" when it is 'x',
      // otherwise a blank.
      solu = std::string(avaa) + (n > 0 ? Html_Teksti(arvo) : std::string(sarake.merkit[1] == 'x' ? "-" : " ")) + sulje;
    } else {
      solu = std::string(avaa) + " " + sulje;
    }
    Kirjoita_Teksti_Utf8(tiedosto, solu);
  }
  char loppu[64];
  // One cell covers the columns left over: with 10 in the table and 6 used it spans 4. When none
  // are left the row is just closed, as a span of 0 would not mean "no cell".
  if (kaytetyt < sarakkeita)
    std::snprintf(loppu, sizeof loppu, "<td colspan=%d></td></tr>\r\n", sarakkeita - kaytetyt);
  else
    std::snprintf(loppu, sizeof loppu, "</tr>\r\n");
  Kirjoita_Teksti_Utf8(tiedosto, loppu);

  // Second row: the comment under the name and everything right of it.
  Kirjoita_Kommentin_Html_Rivi(tiedosto, kilpailija, osio, sarakkeita, nimisarake, pariteetti);
  return 1;
}

int Kirjoita_Kommentti_Html(int tiedosto, const char* osio) {
  // Writes bare escaped lines without table tags, so the surrounding markup is up to the caller.
  char avaimet[AVAINLISTAN_KOKO];
  if (Lue_Avaimet(osio, avaimet, sizeof avaimet) == 0) {
    Kirjoita_Teksti_Utf8(tiedosto, "Varoitusteksti puuttuu\r\n");
    return 0;
  }
  int n = 0;
  for (const char* avain = avaimet; *avain != '\0'; avain += std::strlen(avain) + 1) {
    char arvo[ARVON_KOKO];
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, asetustiedosto);
    Kirjoita_Teksti_Utf8(tiedosto, Html_Teksti(arvo) + "\r\n");
    ++n;
  }
  return n;
}

int Kirjoita_Varoitukset_Html(int tiedosto, int maara, const int* kilpailijat_listassa, const Rivimalli* malli,
                              int sarakkeita) {
  int kirjoitettu = 0;
  for (int i = 0; i < maara && kilpailijat_listassa != nullptr; ++i) {
    const int kilpailija = kilpailijat_listassa[i];
    if (kilpailija < 0 || kilpailija >= Kilpailijoita_Varattu()) break;
    if (kilpailijat[kilpailija] == nullptr || (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) == 0) continue;
    if (kirjoitettu == 0) {
      char otsikko[400];
      std::snprintf(otsikko, sizeof otsikko, "<tr class='VARO' style='text-align:left'><td colspan=%d>%s</td></tr>\r\n",
                    sarakkeita, Html_Teksti(Lue_Otsikko("VARO", "Varoitukset")).c_str());
      Kirjoita_Teksti_Utf8(tiedosto, otsikko);
    }
    // The count so far sets the row's parity, so the competitors written alternate 0, 1, 0 and so
    // on.
    kirjoitettu += Kirjoita_Kommenttirivi_Html(tiedosto, kilpailija, malli, sarakkeita, kirjoitettu & 1);
  }
  return kirjoitettu;
}

// ---- Moving sections ----------------------------------------------------------------------

int Siirra_Sarjan_Kommentit(int sarja, const char* vanha_koodi) {
  // The class record must already hold its new code, because the target names are formed from the
  // record and only the old code comes as a parameter. The result counts the lines copied, not the
  // comments.
  if (Asetustiedosto_Otsikosta() != 0 || vanha_koodi == nullptr) return 0;
  char vanha[9];
  char koodikentta[8];
  // At most the 8 bytes of a code field, which need not end in a NUL.
  std::memset(koodikentta, 0, sizeof koodikentta);
  std::memcpy(koodikentta, vanha_koodi, strnlen(vanha_koodi, sizeof koodikentta));
  // A blank old code names no section, so there is nothing to move.
  if (Sarjakoodin_Teksti(vanha, koodikentta) == 0) return 0;
  int siirretty = 0;
  char uusi[OSION_KOKO];
  // With a negative class, or when no new name can be formed, the old class section is deleted
  // without a copy and the competitors are left alone.
  const bool luokka = sarja >= 0 && Muodosta_Kommenttiavain(uusi, sarja, -1) > 0;
  char avaimet[AVAINLISTAN_KOKO];
  if (Lue_Avaimet(vanha, avaimet, sizeof avaimet) > 0) {
    if (luokka && Samat_Osiot(vanha, uusi)) return 0;  // the code did not really change
    if (luokka) siirretty += Kopioi_Osio(vanha, uusi);
    Poista_Osio(vanha);
  }
  if (luokka) {
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = kilpailijat[i];
      if (k == nullptr || k->ClassID != sarja || (k->Flags & TILA_KOMMENTTI) == 0) continue;
      char vanha_osio[OSION_KOKO], uusi_osio[OSION_KOKO];
      // The old name is put together by hand, since the record no longer knows the old code. When
      // "M20" becomes "M21", the comment of bib 15 goes from "M20-15" to "M21-15".
      std::snprintf(vanha_osio, sizeof vanha_osio, "%s-%d", vanha, static_cast<int>(k->Bib));
      if (Lue_Avaimet(vanha_osio, avaimet, sizeof avaimet) == 0) continue;
      // Skipped when no new name can be formed or the name stays the same; the old section then
      // remains.
      if (Muodosta_Kommenttiavain(uusi_osio, sarja, i) <= 0 || Samat_Osiot(vanha_osio, uusi_osio)) continue;
      siirretty += Kopioi_Osio(vanha_osio, uusi_osio);
      Poista_Osio(vanha_osio);
    }
  }
  Tyhjenna_Valimuisti();
  return siirretty;
}

int Siirra_Kilpailijan_Kommentti(int uusi_sarja, int kilpailija, int vanha_sarja, int vanha_numero) {
  if (Asetustiedosto_Otsikosta() != 0 || !Sarja_Kelpaa(vanha_sarja)) return 0;
  // The old class number is turned into a code through the class table, so that class must still
  // be there with its code.
  const std::string koodi = Sarjan_Koodi(vanha_sarja);
  if (koodi.empty()) return 0;
  char vanha[OSION_KOKO];
  // The old bib comes as a parameter, as the record may already hold the new one.
  std::snprintf(vanha, sizeof vanha, "%s-%d", koodi.c_str(), vanha_numero);
  int siirretty = 0;
  char avaimet[AVAINLISTAN_KOKO];
  char uusi[OSION_KOKO];
  // Unless all of these hold, the old section is deleted without a copy. A negative new class
  // therefore removes the comment.
  if (uusi_sarja >= 0 && Kilpailija_Paikassa(kilpailija) && (kilpailijat[kilpailija]->Flags & TILA_KOMMENTTI) != 0 &&
      Lue_Avaimet(vanha, avaimet, sizeof avaimet) > 0 && Muodosta_Kommenttiavain(uusi, uusi_sarja, kilpailija) > 0) {
    // Nothing moved: deleting would lose the comment.
    if (Samat_Osiot(vanha, uusi)) return 0;
    siirretty = Kopioi_Osio(vanha, uusi);
  }
  Poista_Osio(vanha);
  Tyhjenna_Valimuisti();
  return siirretty;
}

// ---- The comment dialog ------------------------------------------------------------------

int Lataa_Kommentti_Kenttaan(HWND dialogi, int kentta, const char* osio, const char* polku) {
  // The path is a parameter, so the section can be read from a settings file other than the
  // current one.
  char avaimet[AVAINLISTAN_KOKO];
  avaimet[0] = avaimet[1] = '\0';
  GetPrivateProfileString(osio, nullptr, "", avaimet, sizeof avaimet, polku);
  std::string teksti;
  for (const char* avain = avaimet; *avain != '\0'; avain += std::strlen(avain) + 1) {
    char arvo[ARVON_KOKO];
    GetPrivateProfileString(osio, avain, "", arvo, sizeof arvo, polku);
    // The line end goes before each line but the first, so unlike in Lue_Kentta the text does not
    // end in one.
    std::string lisays = (avain == avaimet ? std::string() : std::string("\r\n")) + arvo;
    if (teksti.size() + lisays.size() > static_cast<std::size_t>(LATAUKSEN_TEKSTI)) {
      // Only the part that fits is taken: with 4090 characters collected and 10 to add, the first
      // 4 go in and the loading stops.
      teksti += lisays.substr(0, LATAUKSEN_TEKSTI - teksti.size());
      break;
    }
    teksti += lisays;
  }
  // Set even when nothing was found, which clears the text of the previous choice from the box.
  SetDlgItemText(dialogi, kentta, teksti.c_str());
  return static_cast<int>(teksti.size());
}

int Lisaa_Kommenttilistan_Rivi(int kilpailija, HWND dialogi, int lista) {
  if (!Kilpailija_Paikassa(kilpailija)) return -1;
  const Kilpailija& k = *kilpailijat[kilpailija];
  char numero[16];
  std::snprintf(numero, sizeof numero, "%4d ", static_cast<int>(k.Bib));
  const std::string rivi =
      numero + Kentan_Teksti(k.Name, sizeof k.Name) + " " + Kentan_Teksti(k.Clubname, sizeof k.Clubname);
  const LRESULT i = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  // List box errors are negative, and each of them becomes -1.
  if (i == LB_ERR || i < 0) return -1;
  // The row remembers its slot; Rivin_Kilpailija reads it back when the row is chosen.
  SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), kilpailija);
  // The length with one to spare, from which the callers work out the list's scroll width.
  return static_cast<int>(rivi.size()) + 1;
}

// Kept apart from the dialog's own state, which is reset at each opening, so the choice lasts
// while the program runs. When it is on, closing stores a changed text without asking.
bool kommenttien_automaattihyvaksynta = false;

namespace {

struct Kommenttidialogi {
  bool valintatila = false;  // opened from the menu: any class and competitor
  bool lataa = false;        // the program itself is filling the edit box
  bool talletettava = false; // the race has a settings file to store into
};
// A single state for the dialog, so only one may be open at a time.
Kommenttidialogi ounas;

// The button's enabled state is also the only record of an unsaved change: Sulje reads it to
// decide whether there is something to store.
void Hyvaksy_Kaytettavissa(HWND dialogi, bool kaytettavissa) {
  SetDlgItemText(dialogi, OUNAS_HYVAKSY, kaytettavissa ? "Hyväksy" : "Ennallaan");
  EnableWindow(GetDlgItem(dialogi, OUNAS_HYVAKSY), kaytettavissa);
}

void Aseta_Teksti(HWND dialogi, const char* teksti) {
  // Setting the text sends EN_CHANGE before the call returns. Without this mark the program's own
  // text would pass for the operator's edit and enable the accept button.
  ounas.lataa = true;
  SetDlgItemText(dialogi, OUNAS_KOMMENTTI, teksti);
  ounas.lataa = false;
}

// Loads a section into the edit box; true when it held text.
bool Lataa(HWND dialogi, int sarja, int kilpailija) {
  char osio[OSION_KOKO];
  ounas.lataa = true;
  bool loytyi = false;
  // When no section name can be formed the box is emptied and the result is false.
  if (Muodosta_Kommenttiavain(osio, sarja, kilpailija) > 0)
    loytyi = Lataa_Kommentti_Kenttaan(dialogi, OUNAS_KOMMENTTI, osio, asetustiedosto) > 0;
  else
    SetDlgItemText(dialogi, OUNAS_KOMMENTTI, "");
  ounas.lataa = false;
  return loytyi;
}

int Valittu_Sarja(HWND dialogi) {
  const LRESULT i = SendDlgItemMessage(dialogi, OUNAS_SARJA, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) return -1;
  // The class number comes from the item data, as the position in the box need not equal it.
  return static_cast<int>(SendDlgItemMessage(dialogi, OUNAS_SARJA, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

void Sarja_Valittu(HWND dialogi) {
  const int sarja = Valittu_Sarja(dialogi);
  if (!Sarja_Kelpaa(sarja)) return;
  // Text found in the file turns the flag on even if the record lacked it; finding none does not
  // turn it off.
  if (Lataa(dialogi, sarja, -1)) sarjat[sarja].LiputA |= SARJA_A_KOMMENTTI;
  if (ounas.valintatila) {
    SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_RESETCONTENT, 0, 0);
    int levein = 0;
    // The list is filled only when any competitor may be chosen, and for class 0 it stays empty.
    for (int i = 0; sarja > 0 && i < Kilpailijoita_Varattu(); ++i) {
      if (kilpailijat[i] == nullptr || kilpailijat[i]->ClassID != sarja) continue;
      const int n = Lisaa_Kommenttilistan_Rivi(i, dialogi, OUNAS_LISTA);
      if (n < 0) break;
      levein = std::max(levein, n);
    }
    // The width is estimated at 6 pixels a character: a longest row of 30 characters counts as 31
    // and gives 186.
    SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(6 * levein), 0);
  }
  // Freshly loaded text counts as unchanged.
  Hyvaksy_Kaytettavissa(dialogi, false);
}

int Rivin_Kilpailija(HWND dialogi, LRESULT rivi) {
  return static_cast<int>(SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0));
}

void Kilpailija_Valittu(HWND dialogi) {
  const LRESULT rivi = SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_GETCURSEL, 0, 0);
  if (rivi == LB_ERR) return;
  const int kilpailija = Rivin_Kilpailija(dialogi, rivi);
  if (!Kilpailija_Paikassa(kilpailija)) return;
  // The class is taken from the competitor's record, not from the class box. As with a class, text
  // found in the file turns the flag on.
  if (Lataa(dialogi, kilpailijat[kilpailija]->ClassID, kilpailija)) kilpailijat[kilpailija]->Flags |= TILA_KOMMENTTI;
  Hyvaksy_Kaytettavissa(dialogi, false);
}

// Dialog text to lines: split at line feeds, a CR before the LF dropped; the
// line end after the last line starts no new line.
std::vector<std::string> Dialogin_Rivit(const char* teksti) {
  // Blank lines inside the text are kept, unlike in Kentan_Rivit: "a\r\n\r\nb\r\n" gives "a", ""
  // and "b". Lines after the fiftieth are dropped.
  std::vector<std::string> rivit;
  const char* alku = teksti;
  while (*alku != '\0' && static_cast<int>(rivit.size()) < DIALOGIN_RIVEJA) {
    const char* loppu = std::strchr(alku, '\n');
    const char* rivin_loppu = loppu != nullptr ? loppu : alku + std::strlen(alku);
    std::string rivi(alku, rivin_loppu);
    if (!rivi.empty() && rivi.back() == '\r') rivi.pop_back();
    rivit.push_back(rivi);
    if (loppu == nullptr) break;
    alku = loppu + 1;
  }
  return rivit;
}

void Hyvaksy(HWND dialogi) {
  int sarja = -1;
  int kilpailija = -1;
  LRESULT rivi = SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_GETCURSEL, 0, 0);
  // A list with a single row needs no selection; that row is taken as chosen.
  if (rivi == LB_ERR && SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_GETCOUNT, 0, 0) == 1) rivi = 0;
  // A chosen competitor goes before the class: the class's own comment is stored only when no row
  // applies.
  if (rivi != LB_ERR) {
    kilpailija = Rivin_Kilpailija(dialogi, rivi);
    if (!Kilpailija_Paikassa(kilpailija)) return;
    sarja = kilpailijat[kilpailija]->ClassID;
  } else {
    sarja = Valittu_Sarja(dialogi);
    if (!Sarja_Kelpaa(sarja)) return;
  }
  char osio[OSION_KOKO];
  // Without a section name (no race file) nothing is stored, and the flag stays.
  if (Muodosta_Kommenttiavain(osio, sarja, kilpailija) <= 0) {
    Hyvaksy_Kaytettavissa(dialogi, false);
    return;
  }
  // Sets or clears the flag on the record the comment belongs to; a competitor of -1 means the
  // class.
  auto lippu = [&](bool paalla) {
    if (kilpailija >= 0) {
      Kilpailija* k = kilpailijat[kilpailija];
      k->Flags = paalla ? (k->Flags | TILA_KOMMENTTI) : (k->Flags & ~TILA_KOMMENTTI);
    } else {
      sarjat[sarja].LiputA = paalla ? (sarjat[sarja].LiputA | SARJA_A_KOMMENTTI) : (sarjat[sarja].LiputA & ~SARJA_A_KOMMENTTI);
    }
  };
  // The old section goes first, so an emptied box removes the comment and a shorter text leaves no
  // old lines behind.
  Poista_Osio(osio);
  lippu(false);
  Tyhjenna_Valimuisti();
  ++muutoslaskuri;

  char teksti[DIALOGIN_TEKSTI];
  GetDlgItemText(dialogi, OUNAS_KOMMENTTI, teksti, sizeof teksti);
  if (teksti[0] != '\0') {
    Kirjoita_Rivit(osio, Dialogin_Rivit(teksti));
    lippu(true);
    // With record sharing on, the change is reported by the field that belongs to the record,
    // after the lines and the flag are in place.
    if (tietueiden_jako) {
      if (kilpailija >= 0)
        Kilpailijan_Kentta_Muuttui(kilpailija, KENTTA_KILPAILIJAN_KOMMENTTI);
      else
        Sarjan_Kentta_Muuttui(sarja, KENTTA_SARJA_A_KOMMENTTI);
    }
    ++muutoslaskuri;
  }
  // Marks the text as stored, so closing the dialog does not ask about it again.
  Hyvaksy_Kaytettavissa(dialogi, false);
}

void Sulje(HWND dialogi) {
  // An enabled accept button means an unsaved change. Answering no closes the dialog and drops the
  // text.
  if (IsWindowEnabled(GetDlgItem(dialogi, OUNAS_HYVAKSY))) {
    if (kommenttien_automaattihyvaksynta ||
        MessageBox(dialogi, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES)
      Hyvaksy(dialogi);
  }
  EndDialog(dialogi, 1);
}

void Alusta(HWND dialogi, LPARAM parametri) {
  // The class is in the low word and the competitor in the high word, read as signed: 0xFFFF0003
  // means class 3 and no competitor (-1), 0x00050003 class 3 and slot 5.
  const int sarja = static_cast<int>(parametri & 0xFFFF);
  const int kilpailija = static_cast<std::int16_t>((parametri >> 16) & 0xFFFF);
  ounas = Kommenttidialogi{};
  // Zero asks for free choice, so class 0 with slot 0 cannot be passed as a fixed target.
  ounas.valintatila = parametri == 0;
  HWND yhdistelma = GetDlgItem(dialogi, OUNAS_SARJA);
  const bool saatavilla = Asetustiedosto_Otsikosta() == 0;
  ounas.talletettava = saatavilla;

  if (ounas.valintatila) {
    SetWindowText(dialogi, "Valitse sarja ja/tai urheilija kommentin kohteeksi");
    Tayta_Sarjavalinta(yhdistelma, viimeisin_sarja, 0, 0);
    Sarja_Valittu(dialogi);
  } else if (Sarja_Kelpaa(sarja)) {
    const std::string koodi = Sarjan_Koodi(sarja);
    const LRESULT i = SendMessage(yhdistelma, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(koodi.c_str()));
    SendMessage(yhdistelma, CB_SETITEMDATA, static_cast<WPARAM>(i), sarja);
    // A selection set by message sends no CBN_SELCHANGE, so the loading is called separately
    // below, after the selection it reads.
    SendMessage(yhdistelma, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    if (Kilpailija_Paikassa(kilpailija)) {
      const Sarja& s = sarjat[sarja];
      // Only the title depends on this; the text is stored in the same way in both cases.
      SetWindowText(dialogi, s.Sporttype_Family == 100 && s.Sporttype_Discipline == 16
                                 ? "Annat viestin kokoonpanoa"
                                 : "Annat urheilijalle kommenttia/huomautusta/varoitusta");
      const int n = Lisaa_Kommenttilistan_Rivi(kilpailija, dialogi, OUNAS_LISTA);
      // The row must be selected before Kilpailija_Valittu, which finds the competitor through the
      // selection.
      SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_SETCURSEL, 0, 0);
      // A row that could not be added gives -1, which must not become a negative width.
      SendDlgItemMessage(dialogi, OUNAS_LISTA, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(6 * std::max(n, 0)), 0);
      Kilpailija_Valittu(dialogi);
    } else {
      SetWindowText(dialogi, "Annat valitulle sarjalle kommenttia/huomautusta");
      Sarja_Valittu(dialogi);
    }
  }

  CheckDlgButton(dialogi, OUNAS_AUTOMAATTI, kommenttien_automaattihyvaksynta ? BST_CHECKED : BST_UNCHECKED);
  // Comes after the loading above, so the notice replaces whatever was put into the box.
  if (!saatavilla) {
    Aseta_Teksti(dialogi, "Kisalla ei ole tiedoston nimeä, \r\nkisa on tallettamatta");
    SetDlgItemText(dialogi, OUNAS_VALMIS, "Palaa kisatiedoston talletukseen");
  }
  // Last, so the dialog opens with nothing to accept.
  Hyvaksy_Kaytettavissa(dialogi, false);
}

}  // namespace

INT_PTR DlgOunasvaara(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      switch (id) {
        case OUNAS_SARJA:
          if (ilmoitus == CBN_SELCHANGE) Sarja_Valittu(dialogi);
          return TRUE;
        case OUNAS_LISTA:
          if (ilmoitus == LBN_SELCHANGE) Kilpailija_Valittu(dialogi);
          return TRUE;
        case OUNAS_KOMMENTTI:
          // Without a race file nothing can be stored, so there is nothing to accept.
          if (ilmoitus == EN_CHANGE && !ounas.lataa && ounas.talletettava) Hyvaksy_Kaytettavissa(dialogi, true);
          return TRUE;
        case OUNAS_HYVAKSY:
          if (ilmoitus == BN_CLICKED) Hyvaksy(dialogi);
          return TRUE;
        case OUNAS_AUTOMAATTI:
          if (ilmoitus == BN_CLICKED)
            kommenttien_automaattihyvaksynta = IsDlgButtonChecked(dialogi, OUNAS_AUTOMAATTI) == BST_CHECKED;
          return TRUE;
        case OUNAS_VALMIS:
        case IDOK:
          // The done button and Enter go through Sulje, which takes care of an unsaved change, as
          // does closing the window.
          if (ilmoitus == BN_CLICKED) Sulje(dialogi);
          return TRUE;
        case IDCANCEL:
          // Cancel leaves without asking, and an unsaved change is dropped.
          EndDialog(dialogi, 1);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
