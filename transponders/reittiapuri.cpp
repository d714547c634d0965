/*
 * Runs the modal course window, where the courses of the settings file are listed, edited, built
 * from a card, read from XML and attached to classes. Komento receives the commands and hands them
 * on. The point list box is the working copy of a course: edits change its rows and set
 * rata_muuttunut, and Talleta writes them out. Functions that would replace the shown course call
 * Kysy_Tallennus first. kirjoitetaan silences notifications caused by the window's own filling.
 * Finish codes and result kind are saved apart, with the enabled REITTI_ARKISTOI button as their
 * mark of unsaved changes.
 */
#include "transponders/reittiapuri.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "competitors/mallinnettu_xml.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "transponders/emitkortit.h"
#include "transponders/radat.h"

namespace {

constexpr COLORREF HARMAA = 0xF0F0F0;
// A COLORREF has red in its lowest byte, then green, then blue: 0x00FFFF is red and green
// together, and 0x0000FF is red alone.
constexpr COLORREF KELTAINEN = 0x00FFFF;
constexpr COLORREF PUNAINEN = 0x0000FF;
constexpr const char* KOODIVIRHE = "Rastin leimasimissa on virhe tai puute";
constexpr const char* NIMI_EI_KELPAA = "Radan nimi ei kelpaa";
constexpr const char* NIMI_KAYTOSSA = "Ratanimi on jo käytössä";
constexpr int ARKISTOITAVIA_KOODEJA = 7;  // finish codes typed at most

// The window is modal: one at a time.
bool rata_muuttunut = false;
bool kirjoitetaan = false;  // the window itself is filling its boxes

void Ilmoita(HWND d, const char* teksti, COLORREF vari = KELTAINEN) {
  SetDlgItemText(d, REITTI_TILA, teksti);
  Piirra_Kontrollin_Kehys(d, REITTI_TILA, vari, 2);
}

// An edit box reports EN_CHANGE while SetDlgItemText is still running. The flag makes Komento
// ignore it; otherwise showing the finish codes would enable REITTI_ARKISTOI as if the user had
// typed them, and the status text would be wiped.
void Aseta_Teksti(HWND d, int tunnus, const char* teksti) {
  kirjoitetaan = true;
  SetDlgItemText(d, tunnus, teksti);
  kirjoitetaan = false;
}

int Valinta(HWND d, int lista) { return static_cast<int>(SendDlgItemMessage(d, lista, LB_GETCURSEL, 0, 0)); }

// LB_INSERTSTRING keeps the row at the given place, so the item data set next goes to the same
// row. A place equal to the row count adds the row at the end.
void Aseta_Kohde(HWND d, int lista, int kohta, const char* teksti, int data) {
  SendDlgItemMessage(d, lista, LB_INSERTSTRING, static_cast<WPARAM>(kohta), reinterpret_cast<LPARAM>(teksti));
  SendDlgItemMessage(d, lista, LB_SETITEMDATA, static_cast<WPARAM>(kohta), data);
}

// The flag and the save button are changed together, so that the button can be pressed only when
// there is an edit to save.
void Rata_Muuttui(HWND d, bool muuttui) {
  rata_muuttunut = muuttui;
  EnableWindow(GetDlgItem(d, REITTI_TALLETA), muuttui ? TRUE : FALSE);
}

// The default "\x7f" comes back only when the key is missing, so a key with an empty value still
// counts as a course. Four bytes are enough: "(31,32)" is cut to "(31", which already differs from
// the default.
bool Rata_On_Olemassa(const char* nimi) {
  char arvo[4];
  GetPrivateProfileString(RATAOSIO, nimi, "\x7f", arvo, sizeof arvo, ini_polku);
  return std::strcmp(arvo, "\x7f") != 0;
}

void Nayta_Maalikoodit(HWND d) {
  char teksti[64];
  Maalikoodit_Tekstiksi(teksti, sizeof teksti);
  Aseta_Teksti(d, REITTI_MAALIKOODIT, teksti);
}

// Kunto is the answer also when no button is checked, so the result stays within 0..2, as Arkistoi
// needs for its single digit.
int Valittu_Tuloslaji(HWND d) {
  if (IsDlgButtonChecked(d, REITTI_KISA) == BST_CHECKED) return 1;
  if (IsDlgButtonChecked(d, REITTI_MC) == BST_CHECKED) return 2;
  return 0;
}

// A class in use shows the kind from its own flags, otherwise the general setting Emitlaskenta is
// shown. Flags 0x2000 give 2 and so MC; a value other than 1 or 2 is shown as Kunto.
void Nayta_Tuloslaji(HWND d, int sarja) {
  const int laji = Sarja_Kaytossa(sarja)
                       ? static_cast<int>((sarjat[sarja].LiputD & EMIT_TULOSLAJI_MASKI) >> EMIT_TULOSLAJI_SIIRTO)
                       : Emitlaskenta;
  const int nappi = laji == 1 ? REITTI_KISA : laji == 2 ? REITTI_MC : REITTI_KUNTO;
  kirjoitetaan = true;
  CheckRadioButton(d, REITTI_KUNTO, REITTI_MC, nappi);
  kirjoitetaan = false;
}

// Shows the course: its points, its name and its classes.
void Nayta_Rata(HWND d, const char* nimi) {
  Tayta_Radan_Rastit(d, REITTI_PISTEET, nimi);
  Aseta_Teksti(d, REITTI_NIMI, nimi);
  Tayta_Radan_Sarjat(d, REITTI_RADAN_SARJAT, nimi);
  // Comes last: the boxes now show the stored course, so there is nothing left to save.
  Rata_Muuttui(d, false);
}

void Tayta_Radat(HWND d) { Tayta_Osion_Avaimet(d, REITTI_RADAT, RATAOSIO, LB_RESETCONTENT, LB_ADDSTRING); }

// The search starts from the top and ignores case. A name that is not found gives -1, which clears
// the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so Radan_Valinta is not started again from
// here.
void Valitse_Rata(HWND d, const char* nimi) {
  const LRESULT kohta = SendDlgItemMessage(d, REITTI_RADAT, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(nimi));
  SendDlgItemMessage(d, REITTI_RADAT, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
}

// Saves the point list under the name; the finish codes it adds are written
// and shown. false when the name is refused.
bool Talleta(HWND d, const std::string& nimi) {
  if (!Radan_Nimi_Kelpaa(nimi.c_str())) {
    Ilmoita(d, NIMI_EI_KELPAA);
    return false;
  }
  // The name has already been accepted above, so a negative result here means that the file could
  // not be written, and the system's error is shown.
  const int lisatty = Talleta_Rata(d, REITTI_PISTEET, nimi.c_str());
  if (lisatty < 0) {
    Nayta_Jarjestelmavirhe(d, ini_polku);
    return false;
  }
  if (lisatty > 0) {
    Talleta_Maalikoodit();
    Nayta_Maalikoodit(d);
  }
  // The order matters: refilling drops the selection, the saved course is then found by name, and
  // Nayta_Rata reads it back from the settings and clears the mark of change.
  Tayta_Radat(d);
  Valitse_Rata(d, nimi.c_str());
  Nayta_Rata(d, nimi.c_str());
  return true;
}

// Asks about unsaved changes of the course shown and saves them on Yes.
// false when the save was refused: the changes stay, and so does the course.
bool Kysy_Tallennus(HWND d) {
  if (!rata_muuttunut) return true;
  // Talleta runs only after a Yes, under the name now in the name box. A No goes on below and just
  // clears the mark; the edited rows stay in the list until the caller replaces them.
  if (MessageBox(d, "Haluatko tallettaa muuttuneet tiedot?", "Varmistus", MB_YESNO) == IDYES &&
      !Talleta(d, Ruudun_Teksti(d, REITTI_NIMI)))
    return false;
  Rata_Muuttui(d, false);
  return true;
}

void Radan_Valinta(HWND d) {
  const int kohta = Valinta(d, REITTI_RADAT);
  if (kohta < 0) return;
  // The name is taken before the question, because a save refills the list and the row number may
  // then mean another course.
  const std::string nimi = Listaruudun_Teksti(d, REITTI_RADAT, kohta);
  if (!Kysy_Tallennus(d)) {
    // The points shown still belong to the unsaved course, so the row that was clicked must not
    // stay selected.
    SendDlgItemMessage(d, REITTI_RADAT, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return;
  }
  // The save refilled the list: the course chosen is found again by name.
  Valitse_Rata(d, nimi.c_str());
  Nayta_Rata(d, nimi.c_str());
}

// The row "12: 31,32" puts 12, from the item data, in the number box and " 31,32" in the code box.
// The blank in front does no harm, as Muotoile_Rastikoodit rewrites the text before it is used.
void Pisteen_Valinta(HWND d) {
  const int kohta = Valinta(d, REITTI_PISTEET);
  if (kohta < 0) return;
  const std::string rivi = Listaruudun_Teksti(d, REITTI_PISTEET, kohta);
  const std::size_t kaksoispiste = rivi.find(':');
  SetDlgItemInt(d, REITTI_PISTEEN_NUMERO,
                static_cast<UINT>(SendDlgItemMessage(d, REITTI_PISTEET, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0)),
                FALSE);
  SetDlgItemText(d, REITTI_KOODIT, kaksoispiste == std::string::npos ? "" : rivi.c_str() + kaksoispiste + 1);
}

void Sarjan_Valinta(HWND d) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, REITTI_SARJA));
  // The result kind follows the class even when its course is not shown, either because it has
  // none or because the save was refused.
  Nayta_Tuloslaji(d, sarja);
  if (!Sarja_Kaytossa(sarja) || Radan_Rastimaara(sarja) < 1) return;
  const std::string nimi = Radan_Nimi_Kentasta(sarjat[sarja].ClassTrack, sizeof sarjat[sarja].ClassTrack);
  if (!Kysy_Tallennus(d)) return;
  Valitse_Rata(d, nimi.c_str());
  Nayta_Rata(d, nimi.c_str());
}

// Each point from the position on gets the number of its place.
void Numeroi(HWND d, int alku) {
  // A list box has no message for changing a row's text, so each row is deleted and put back at
  // the same place, item data included. When point 2 of four has been removed, Numeroi(d, 1) turns
  // the rows "3:" and "4:" into "2:" and "3:" and keeps their codes.
  const int riveja = static_cast<int>(SendDlgItemMessage(d, REITTI_PISTEET, LB_GETCOUNT, 0, 0));
  for (int i = alku; i < riveja; ++i) {
    const std::string rivi = Listaruudun_Teksti(d, REITTI_PISTEET, i);
    const std::size_t kaksoispiste = rivi.find(':');
    if (kaksoispiste == std::string::npos) break;
    char uusi[620];
    std::snprintf(uusi, sizeof uusi, "%2d:%s", i + 1, rivi.c_str() + kaksoispiste + 1);
    SendDlgItemMessage(d, REITTI_PISTEET, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
    Aseta_Kohde(d, REITTI_PISTEET, i, uusi, i + 1);
  }
}

// The codes of the code box rewritten; empty when there is none (the
// message is shown).
std::string Pisteen_Koodit(HWND d) {
  char koodit[600] = "";
  GetDlgItemText(d, REITTI_KOODIT, koodit, sizeof koodit);
  if (Muotoile_Rastikoodit(koodit) < 1) {
    Ilmoita(d, KOODIVIRHE, PUNAINEN);
    return {};
  }
  // The box shows what goes into the list: "31 x 32" becomes "31,32".
  SetDlgItemText(d, REITTI_KOODIT, koodit);
  return koodit;
}

void Muuta_Piste(HWND d) {
  const int kohta = Valinta(d, REITTI_PISTEET);
  if (kohta < 0) {
    Ilmoita(d, "Rastipiste valitsematta");
    return;
  }
  const std::string koodit = Pisteen_Koodit(d);
  if (koodit.empty()) return;
  const int numero =
      static_cast<int>(SendDlgItemMessage(d, REITTI_PISTEET, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
  // The code text is at most 599 characters, so the number, the colon and the blank fit in front
  // of it.
  char rivi[620];
  std::snprintf(rivi, sizeof rivi, "%2d: %s", numero, koodit.c_str());
  SendDlgItemMessage(d, REITTI_PISTEET, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
  Aseta_Kohde(d, REITTI_PISTEET, kohta, rivi, numero);
  // Deleting the row dropped the selection. It is set again so that the next change goes to the
  // same point.
  SendDlgItemMessage(d, REITTI_PISTEET, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  Rata_Muuttui(d, true);
}

void Lisaa_Piste(HWND d) {
  // The new point takes the place of the selected one, which moves down. With point 2 of three
  // selected, the new one becomes 2 and the old 2 and 3 become 3 and 4.
  int kohta = Valinta(d, REITTI_PISTEET);
  // An empty course takes its first point without a selection.
  if (kohta < 0 && SendDlgItemMessage(d, REITTI_PISTEET, LB_GETCOUNT, 0, 0) == 0) kohta = 0;
  if (kohta < 0) {
    Ilmoita(d, "Rastipiste valitsematta");
    return;
  }
  const std::string koodit = Pisteen_Koodit(d);
  if (koodit.empty()) return;
  char rivi[620];
  std::snprintf(rivi, sizeof rivi, "%2d: %s", kohta + 1, koodit.c_str());
  Aseta_Kohde(d, REITTI_PISTEET, kohta, rivi, kohta + 1);
  // Starts after the new row, which already has its right number.
  Numeroi(d, kohta + 1);
  SendDlgItemMessage(d, REITTI_PISTEET, LB_SETCURSEL, static_cast<WPARAM>(kohta), 0);
  Rata_Muuttui(d, true);
}

void Poista_Piste(HWND d) {
  const int kohta = Valinta(d, REITTI_PISTEET);
  if (kohta < 0) {
    Ilmoita(d, "Rastipiste valitsematta");
    return;
  }
  SendDlgItemMessage(d, REITTI_PISTEET, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
  // The following row has moved up to the deleted place, so the numbering starts from that same
  // place. When the last point was removed there is nothing to number.
  Numeroi(d, kohta);
  Rata_Muuttui(d, true);
}

void Uusi_Rata(HWND d) {
  const std::string nimi = Ruudun_Teksti(d, REITTI_NIMI);
  if (!Radan_Nimi_Kelpaa(nimi.c_str())) {
    Ilmoita(d, NIMI_EI_KELPAA);
    return;
  }
  // Saving under a name in use would replace that course, so it is refused here. REITTI_TALLETA
  // makes no such check, as it is meant for writing over a course.
  if (Rata_On_Olemassa(nimi.c_str())) {
    Ilmoita(d, NIMI_KAYTOSSA);
    return;
  }
  Talleta(d, nimi);
}

void Havita_Rata(HWND d) {
  const int kohta = Valinta(d, REITTI_RADAT);
  if (kohta < 0) return;
  const std::string nimi = Listaruudun_Teksti(d, REITTI_RADAT, kohta);
  // A null value removes the whole key. The points and the name box are left as they are, so the
  // course can still be written back with Uusi_Rata.
  if (!WritePrivateProfileString(RATAOSIO, nimi.c_str(), nullptr, ini_polku)) {
    Nayta_Jarjestelmavirhe(d, ini_polku);
    return;
  }
  SendDlgItemMessage(d, REITTI_RADAT, LB_DELETESTRING, static_cast<WPARAM>(kohta), 0);
  Ilmoita(d, "Reitti on poistettu kokonaan");
}

// The punches of the chosen card as a course's points.
void Nayta_Kortti(HWND d) {
  // Asked before the card is read, as the punches replace the rows of the point list.
  if (!Kysy_Tallennus(d)) return;
  const LRESULT valittu = SendDlgItemMessage(d, REITTI_KORTTI, CB_GETCURSEL, 0, 0);
  Emitkortti kortti;
  if (valittu < 0 ||
      !Kopioi_Emitkortti(static_cast<std::int32_t>(SendDlgItemMessage(d, REITTI_KORTTI, CB_GETITEMDATA,
                                                                       static_cast<WPARAM>(valittu), 0)),
                         &kortti)) {
    Ilmoita(d, "Valitse ensin tunniste");
    return;
  }
  SendDlgItemMessage(d, REITTI_PISTEET, LB_RESETCONTENT, 0, 0);
  int numero = 0;
  // The walk begins at position 1 and ends at the first punch with time 0. A code repeated in a
  // row makes one point, but a later return to it makes a new one: 31, 31, 32, 31 gives the points
  // 31, 32, 31.
  for (int i = 1; i < EMIT_LEIMOJA && kortti.leimat[i].aika != 0; ++i) {
    if (kortti.leimat[i].koodi == kortti.leimat[i - 1].koodi) continue;
    char rivi[32];
    std::snprintf(rivi, sizeof rivi, "%2d: %d", ++numero, kortti.leimat[i].koodi);
    Aseta_Kohde(d, REITTI_PISTEET, numero - 1, rivi, numero);
  }
  // Only advice for the next step: the rows are already in place. The limit is the 11 characters
  // of a class's course name, not the 13 of the box, so that the course can also be attached.
  const std::string nimi = Ruudun_Teksti(d, REITTI_NIMI);
  if (nimi.size() < 2 || nimi.size() > static_cast<std::size_t>(SARJAN_RADAN_NIMI_ENINTAAN))
    Ilmoita(d, "Anna reitille/radalle tunnus");
  else if (Rata_On_Olemassa(nimi.c_str()))
    Ilmoita(d, NIMI_KAYTOSSA);
}

void Hae_Xml(HWND d) {
  char polku[MAX_PATH];
  GetPrivateProfileString("Excel", "Kansio", kansio, polku, sizeof polku, ini_polku);
  std::size_t pituus = std::strlen(polku);
  if (pituus > 0 && polku[pituus - 1] != '/' && pituus + 1 < sizeof polku) polku[pituus++] = '/';
  std::snprintf(polku + pituus, sizeof polku - pituus, "*.xml");
  if (Kysy_Avattava_Tiedosto(d, "xml", "Hae reitit XML-tiedostosta", polku, "XML Files\0*.xml\0\0") != 0) return;
  Lue_Radat_XML_tiedostosta(d, polku);
  Tayta_Radat(d);
}

void Kytke_Sarjaan(HWND d) {
  const int kohta = Valinta(d, REITTI_RADAT);
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, REITTI_SARJA));
  if (kohta < 0 || !Sarja_Kaytossa(sarja)) return;
  const std::string nimi = Listaruudun_Teksti(d, REITTI_RADAT, kohta);
  // ClassTrack has 12 bytes. A longer name would be cut there and no longer match its key in the
  // settings.
  if (nimi.size() > static_cast<std::size_t>(SARJAN_RADAN_NIMI_ENINTAAN)) {
    Ilmoita(d, NIMI_EI_KELPAA);
    return;
  }
  Sarja& s = sarjat[sarja];
  // Only the kind's bits are replaced and the other flags kept: 0x1005 with MC chosen becomes
  // 0x2005.
  const std::uint32_t liput = (s.LiputD & ~EMIT_TULOSLAJI_MASKI) |
                              (static_cast<std::uint32_t>(Valittu_Tuloslaji(d)) << EMIT_TULOSLAJI_SIIRTO);
  // One byte more than the field, since a full field has no terminator and the text still needs
  // one.
  char vanha[sizeof s.ClassTrack + 1];
  vanha[Kentta_Tekstiksi(vanha, s.ClassTrack, sizeof s.ClassTrack)] = '\0';
  const bool uusi_rata = nimi != vanha;
  // Attaching the same course with the same kind again changes nothing, so the class is not marked
  // and the counter stays.
  if (liput == s.LiputD && !uusi_rata) return;
  s.LiputD = liput;
  if (uusi_rata) {
    Kopioi_Teksti_Kenttaan(s.ClassTrack, nimi.c_str(), sizeof s.ClassTrack);
    Tayta_Radan_Sarjat(d, REITTI_RADAN_SARJAT, nimi.c_str());
  }
  // The table of changed classes can be missing; the change counter goes up even then.
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  ++muutoslaskuri;
}

// The typed finish codes: 1 to 7 codes of 1..255. false leaves the list as it was.
bool Lue_Maalikoodit(const std::string& teksti) {
  // The codes are gathered here first and copied over the common list only when the whole text has
  // passed, so a bad word at the end does not leave half a list behind.
  unsigned char koodit[ARKISTOITAVIA_KOODEJA];
  int maara = 0;
  const char* p = teksti.c_str();
  while (*p != '\0') {
    while (*p != '\0' && std::strchr(", ;", *p) != nullptr) ++p;
    if (*p == '\0') break;
    char* loppu = nullptr;
    const long koodi = std::strtol(p, &loppu, 10);
    // The end of the text is tested first because strchr also finds the terminator. The number
    // must end at a separator: "24x" is refused, while " 248, 249," gives 248 and 249.
    const bool sana_loppui = *loppu == '\0' || std::strchr(", ;", *loppu) != nullptr;
    // A number too large for long comes back from strtol as its greatest value and fails the test
    // against 255. An eighth code refuses the whole text; it is not just dropped.
    if (loppu == p || !sana_loppui || koodi < 1 || koodi > 255 || maara >= ARKISTOITAVIA_KOODEJA) return false;
    koodit[maara++] = static_cast<unsigned char>(koodi);
    p = loppu;
  }
  if (maara < 1) return false;
  std::memcpy(emit_koodit, koodit, static_cast<std::size_t>(maara));
  emit_koodien_maara = maara;
  return true;
}

// false when the typed codes were refused: nothing is written.
bool Arkistoi(HWND d) {
  const std::string teksti = Ruudun_Teksti(d, REITTI_MAALIKOODIT);
  // With fewer than two characters the finish codes are left alone, and only the result kind below
  // is saved.
  if (teksti.size() >= 2) {
    if (!Lue_Maalikoodit(teksti)) {
      Ilmoita(d, KOODIVIRHE, PUNAINEN);
      return false;
    }
    Nayta_Maalikoodit(d);
    Talleta_Maalikoodit();
  }
  const char laji[2] = {static_cast<char>('0' + Valittu_Tuloslaji(d)), '\0'};
  WritePrivateProfileString("EMIT", "Aikamuoto", laji, ini_polku);
  Ilmoita(d, "Maalin tunnukset on päivitetty");
  // The disabled button tells Sulje that there is nothing left to ask about.
  EnableWindow(GetDlgItem(d, REITTI_ARKISTOI), FALSE);
  return true;
}

// The course is asked about first, then the finish codes and the result kind. A refused save of
// either leaves the window open; a No drops the changes in question.
void Sulje(HWND d) {
  if (!Kysy_Tallennus(d)) return;
  // Refused finish codes keep the window open with the typed codes, as a
  // refused course does.
  if (IsWindowEnabled(GetDlgItem(d, REITTI_ARKISTOI)) &&
      MessageBox(d, "Haluatko tallettaa maalin muutokset?", "Varmistus", MB_YESNO) == IDYES && !Arkistoi(d))
    return;
  rata_muuttunut = false;
  EndDialog(d, 0);
}

void Avaa(HWND d) {
  // Both flags outlive the window, so each opening starts them afresh.
  rata_muuttunut = false;
  kirjoitetaan = false;
  Tayta_Radat(d);
  Tayta_Sarjavalinta(GetDlgItem(d, REITTI_SARJA), 0, 0, nullptr);
  // Must follow the filling of the class box, as the kind is read from the class selected there.
  Nayta_Tuloslaji(d, Valitun_Kohteen_Data(GetDlgItem(d, REITTI_SARJA)));
  Tayta_Emitkorttivalinta(d, REITTI_KORTTI);
  Nayta_Maalikoodit(d);
  SendDlgItemMessage(d, REITTI_NIMI, EM_LIMITTEXT, RADAN_NIMI_ENINTAAN, 0);
  EnableWindow(GetDlgItem(d, REITTI_TALLETA), FALSE);
  // Kept after the filling, so that the window opens with nothing marked as unsaved.
  EnableWindow(GetDlgItem(d, REITTI_ARKISTOI), FALSE);
}

void Komento(HWND d, int tunnus, WORD ilmoitus) {
  if (kirjoitetaan) return;
  // Each command first clears the message of the previous one and paints its frame grey. The
  // handlers below can then set a new message that stays until the next command.
  SetDlgItemText(d, REITTI_TILA, "");
  Piirra_Kontrollin_Kehys(d, REITTI_TILA, HARMAA, 2);
  switch (tunnus) {
    case REITTI_RADAT:
      if (ilmoitus == LBN_SELCHANGE || ilmoitus == LBN_DBLCLK) Radan_Valinta(d);
      break;
    case REITTI_PISTEET:
      if (ilmoitus == LBN_SELCHANGE) Pisteen_Valinta(d);
      break;
    case REITTI_SARJA:
      if (ilmoitus == CBN_SELCHANGE) Sarjan_Valinta(d);
      break;
    case REITTI_MUUTA: Muuta_Piste(d); break;
    case REITTI_LISAA_PISTE: Lisaa_Piste(d); break;
    case REITTI_POISTA_PISTE: Poista_Piste(d); break;
    case REITTI_UUSI_RATA: Uusi_Rata(d); break;
    case REITTI_TALLETA: {
      const std::string nimi = Ruudun_Teksti(d, REITTI_NIMI);
      // A short test only; the full check of the name is made in Talleta. A course already stored
      // under the name is written over.
      if (nimi.size() < 2) Ilmoita(d, NIMI_EI_KELPAA);
      else Talleta(d, nimi);
      break;
    }
    case REITTI_HAVITA: Havita_Rata(d); break;
    case REITTI_NAYTA_KORTTI: Nayta_Kortti(d); break;
    case REITTI_PAIVITA_KORTIT: Tayta_Emitkorttivalinta(d, REITTI_KORTTI); break;
    case REITTI_XML: Hae_Xml(d); break;
    case REITTI_KYTKE: Kytke_Sarjaan(d); break;
    case REITTI_ARKISTOI: Arkistoi(d); break;
    case REITTI_KUNTO:
    case REITTI_KISA:
    case REITTI_MC:
      // The finish codes and the result kind share one save button. A choice made by
      // Nayta_Tuloslaji does not enable it, because kirjoitetaan is then set.
      if (ilmoitus == BN_CLICKED) EnableWindow(GetDlgItem(d, REITTI_ARKISTOI), TRUE);
      break;
    case REITTI_MAALIKOODIT:
      if (ilmoitus == EN_CHANGE) EnableWindow(GetDlgItem(d, REITTI_ARKISTOI), TRUE);
      break;
    case REITTI_VALMIS:
    case IDCANCEL: Sulje(d); break;
    default: break;
  }
}

}  // namespace

INT_PTR DlgReittiapuri(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaa(dialogi);
      return TRUE;
    case WM_COMMAND:
      Komento(dialogi, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // The close box goes the same way as the buttons, so unsaved changes are asked about here
      // too.
      Sulje(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}

// The call returns when the window has been closed: 0 from EndDialog, or -1 when the dialog could
// not be created.
LRESULT CmdRatasuunnittelu(HWND ikkuna, WORD, WPARAM, LPARAM) {
  return DialogBoxParam(instanssi, "REITTIAPURI", ikkuna, DlgReittiapuri, 0);
}
