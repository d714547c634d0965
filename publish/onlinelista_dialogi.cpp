/*
 * Runs the dialog that edits one online list at a time. Nayta_Paikka loads a slot's INI section
 * into the controls, the operator's edits enable the accept button, and Tallenna_Paikka writes the
 * controls back to the INI file and to the slot's record in onlinelistat. That button's enabled
 * state is the only mark of unsaved changes, and online_valinta tells which slot a save goes to.
 * Pending changes must therefore be settled by Kysy_Muutokset before another slot is shown or the
 * dialog ends.
 */
#include "publish/onlinelista_dialogi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "publish/ftp_siirto.h"
#include "publish/htmlrivin_parametrit.h"
#include "publish/onlinelistat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/viestijoukkueet.h"
#include "timing/ikkunarutiinit.h"

int online_valinta = 0;
int vakionimet_tulosteissa = 0;

namespace {

constexpr int ARVON_PITUUS = 500;        // longest INI value read
constexpr int POLUN_PITUUS = 499;        // longest path written
constexpr int SARJALISTAN_RAJA = 500;    // CLASSES must stay below this
constexpr int SARJAKOODEJA_ENINTAAN = 250;  // ";" separated codes that fit in 500 characters
constexpr WORD MUOTO_ONLINE = 40127;     // layout command of Online_HTML_%d
constexpr WORD MUOTO_OSUUSTILANNE = 40391;  // layout command of Osuustilanne

// Looks at the first letter only: "Yes" and "y" are on, while "1" and an empty value are off.
bool Kylla(const char* arvo) { return arvo[0] == 'Y' || arvo[0] == 'y'; }

// Slots count from 0 but sections from 1: slot 0 is ONLINE_1.
void Osio(char* osio, std::size_t koko, int paikka) { std::snprintf(osio, koko, "ONLINE_%d", paikka + 1); }

// The buffer arvo must hold ARVON_PITUUS + 1 bytes; its size is not passed.
void Lue(const char* osio, const char* avain, const char* oletus, char* arvo) {
  GetPrivateProfileString(osio, avain, oletus, arvo, ARVON_PITUUS + 1, ini_polku);
}

bool Lue_Kylla(const char* osio, const char* avain, const char* oletus) {
  char arvo[ARVON_PITUUS + 1];
  Lue(osio, avain, oletus, arvo);
  return Kylla(arvo);
}

void Ruksi(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }
bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
void Salli(HWND d, int id, bool sallittu) { EnableWindow(GetDlgItem(d, id), sallittu ? TRUE : FALSE); }
// Code that changes a setting must enable the accept button, or the change is dropped without a
// question.
bool Muutoksia(HWND d) { return IsWindowEnabled(GetDlgItem(d, ONL_HYVAKSY)) != FALSE; }

LRESULT Listalle(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  return SendDlgItemMessage(d, ONL_SARJAT, viesti, wParam, lParam);
}
int Listan_Pituus(HWND d) { return static_cast<int>(Listalle(d, LB_GETCOUNT, 0, 0)); }

// The listed entry of a class: its trimmed code, a blank and its trimmed name.
void Lisaa_Sarja(HWND d, int sarja, int paikka) {
  char koodi[sizeof(Sarja::Class) + 1];
  char nimi[sizeof(Sarja::Classname) + 1];
  koodi[Kentta_Tekstiksi(koodi, sarjat[sarja].Class, sizeof sarjat[sarja].Class)] = '\0';
  nimi[Kentta_Tekstiksi(nimi, sarjat[sarja].Classname, sizeof sarjat[sarja].Classname)] = '\0';
  char rivi[sizeof koodi + sizeof nimi + 1];
  std::snprintf(rivi, sizeof rivi, "%s %s", koodi, nimi);
  // Position -1 appends. LB_INSERTSTRING does not sort, so the list keeps the order in which the
  // classes are published.
  const LRESULT i = Listalle(d, LB_INSERTSTRING, static_cast<WPARAM>(paikka), reinterpret_cast<LPARAM>(rivi));
  // A negative result means the entry was not added. The class index kept as item data is what
  // moving and saving read back, never the shown text.
  if (i >= 0) Listalle(d, LB_SETITEMDATA, static_cast<WPARAM>(i), sarja);
}

int Listan_Sarja(HWND d, int i) { return static_cast<int>(Listalle(d, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)); }

// Codes that match no class in use are left out of the list, so the next save also drops them from
// CLASSES.
void Tayta_Sarjat(HWND d, char* luettelo) {
  Listalle(d, LB_RESETCONTENT, 0, 0);
  char* koodit[SARJAKOODEJA_ENINTAAN] = {};
  const int n = Pilko_Teksti(koodit, luettelo, ";", SARJAKOODEJA_ENINTAAN);
  for (int i = 0; i < n; ++i) {
    if (koodit[i] == nullptr) continue;
    const int sarja = Etsi_Sarja_Koodilla(koodit[i]);
    if (Sarja_Kaytossa(sarja)) Lisaa_Sarja(d, sarja, -1);
  }
}

// The leg edit follows "Vaihtotilanteet".
void Paivita_Osuudet(HWND d) { Salli(d, ONL_OSUUDET, Ruksattu(d, ONL_VAIHTO)); }

// Sets online_valinta at once, so edits of the previous slot must be saved or given up before the
// call.
void Nayta_Paikka(HWND d, int paikka) {
  online_valinta = paikka;
  char osio[24];
  Osio(osio, sizeof osio, paikka);
  char arvo[ARVON_PITUUS + 1];

  Lue(osio, "File", "", arvo);
  // No usable target is stored: the edit proposes the WWW folder with the pattern "*.htm" instead.
  if (std::strlen(arvo) < 2) {
    GetPrivateProfileString("Tulostus", "WWWKansio", kansio, arvo, ARVON_PITUUS + 1, ini_polku);
    std::size_t n = std::strlen(arvo);
    if (n > 0 && arvo[n - 1] != '\\' && arvo[n - 1] != PATH_SEPARATOR && n < ARVON_PITUUS) {
      arvo[n++] = PATH_SEPARATOR;
      arvo[n] = '\0';
    }
    // Five characters and the terminator must fit in the 501 bytes: a folder of 495 characters
    // still gets the pattern, one of 496 does not.
    if (n + 5 < sizeof arvo) std::strcat(arvo, "*.htm");
  }
  SetDlgItemText(d, ONL_TIEDOSTO, arvo);

  const struct {
    const char* avain;
    int kentta;
  } tekstit[] = {{"COMMAND", ONL_KOMENTO}, {"BODY", ONL_BODY}, {"HEAD", ONL_HEAD}};
  for (const auto& t : tekstit) {
    Lue(osio, t.avain, "", arvo);
    // Shorter values name no usable file.
    SetDlgItemText(d, t.kentta, std::strlen(arvo) < 5 ? "" : arvo);
  }

  // ALWAYS is kept as a number, unlike the YES/NO keys around it, so Lue_Kylla would not recognise
  // its "1".
  Ruksi(d, ONL_AINA, GetPrivateProfileInt(osio, "ALWAYS", 0, ini_polku) != 0);
  Lue(osio, "INTERVAL", "0", arvo);
  // Text that is not a number shows as 0.
  SetDlgItemInt(d, ONL_VALI, static_cast<UINT>(std::atoi(arvo)), TRUE);
  Ruksi(d, ONL_VAKIONIMI, Lue_Kylla(osio, "CONSTANT", "NO"));
  // This box comes from the FTP session, not from the slot's section, and is not saved.
  Ruksi(d, ONL_FTP_AUKI, ftp_profiili.kirjautunut.load() != 0);
  Ruksi(d, ONL_ULKOP, Lue_Kylla(osio, "ULKOP", "YES"));
  Ruksi(d, ONL_NOTREADY, Lue_Kylla(osio, "NOTREADY", "NO"));
  Ruksi(d, ONL_DNS, Lue_Kylla(osio, "DNS", "YES"));
  Ruksi(d, ONL_ALL, Lue_Kylla(osio, "ALL", "YES"));
  const bool aktiivinen = Lue_Kylla(osio, "ACTIVE", "NO");
  CheckRadioButton(d, ONL_KAYTOSSA, ONL_EI_KAYTOSSA, aktiivinen ? ONL_KAYTOSSA : ONL_EI_KAYTOSSA);

  Lue(osio, "CLASSES", "", arvo);
  Tayta_Sarjat(d, arvo);

  Lue(osio, "RELAY", "", arvo);
  // The relay choice has no key of its own: a RELAY value that is not empty means it is on.
  Ruksi(d, ONL_VAIHTO, arvo[0] != '\0');
  SetDlgItemText(d, ONL_OSUUDET, arvo);
  Paivita_Osuudet(d);

  Ruksi(d, ONL_RYHMA, Lue_Kylla(osio, "GROUP", "NO"));
  // Must stay last: setting the edits' text above sends EN_CHANGE, which enables the button as if
  // the operator had typed.
  Salli(d, ONL_HYVAKSY, false);
}

void Kirjoita(const char* osio, const char* avain, const char* arvo) {
  WritePrivateProfileString(osio, avain, arvo, ini_polku);
}
const char* Kyllaksi(bool paalla) { return paalla ? "YES" : "NO"; }

// The listed classes' codes in list order into luettelo (at least
// SARJALISTAN_RAJA + 12 bytes); the result is the most legs of a listed relay class.
int Kokoa_Sarjaluettelo(HWND d, char* luettelo) {
  int osuuksia = 0;
  std::size_t p = 0;
  luettelo[0] = '\0';
  const int n = Listan_Pituus(d);
  for (int i = 0; i < n; ++i) {
    const int sarja = Listan_Sarja(d, i);
    // A class taken out of use after it was listed is skipped.
    if (!Sarja_Kaytossa(sarja)) continue;
    const Sarja& s = sarjat[sarja];
    if (Sarja_On_Viestin_Sarja(s) && s.Legs > osuuksia) osuuksia = s.Legs;
    char koodi[sizeof s.Class + 1];
    const int pituus = Kentta_Tekstiksi(koodi, s.Class, sizeof s.Class);
    std::memcpy(luettelo + p, koodi, static_cast<std::size_t>(pituus));
    p += static_cast<std::size_t>(pituus);
    luettelo[p] = ';';
    // Here p is the index of the ';' just written. At 491 the sum reaches 500 and the rest of the
    // list is left out; at 490 one more code is tried.
    if (p + 9 >= SARJALISTAN_RAJA) {
      // Steps past the ';' as the normal path does, so that the cut after the loop removes just
      // that character.
      ++p;
      MessageBox(d, "Sarjamäärä tuli täyteen", "Tarkista sarjaluettelo", MB_OK);
      break;
    }
    ++p;
  }
  if (p > 0) --p;  // the last ';'
  luettelo[p] = '\0';
  return osuuksia;
}

// Kirjoita_Sivu reads the paths, CLASSES, RELAY and ALWAYS from the INI file at each run, so these
// need no copy in the record. The interval and the other switches are set in both places, and the
// two must stay in step.
void Tallenna_Paikka(HWND d) {
  const int paikka = online_valinta;
  // Without a valid slot nothing is saved, and the accept button stays as it was.
  if (paikka < 0 || paikka >= ONLINELISTOJA) return;
  Onlinelista& lista = onlinelistat[paikka];
  char osio[24];
  Osio(osio, sizeof osio, paikka);
  char arvo[POLUN_PITUUS + 1];

  const struct {
    const char* avain;
    int kentta;
  } tekstit[] = {{"FILE", ONL_TIEDOSTO}, {"COMMAND", ONL_KOMENTO}, {"HEAD", ONL_HEAD}, {"BODY", ONL_BODY}};
  for (const auto& t : tekstit) {
    GetDlgItemText(d, t.kentta, arvo, sizeof arvo);
    Kirjoita(osio, t.avain, arvo);
  }
  Kirjoita(osio, "ALWAYS", Ruksattu(d, ONL_AINA) ? "1" : "0");

  GetDlgItemText(d, ONL_VALI, arvo, sizeof arvo);
  Kirjoita(osio, "INTERVAL", arvo);
  // The INI file keeps the text as typed, while the record gets its number, 0 when there is none.
  lista.vali = std::atoi(arvo);

  lista.jatkuva = Ruksattu(d, ONL_VAKIONIMI);
  Kirjoita(osio, "CONSTANT", Kyllaksi(lista.jatkuva));
  // The program-wide preference follows whichever slot was saved last.
  vakionimet_tulosteissa = lista.jatkuva ? 1 : 0;

  lista.ryhma = Ruksattu(d, ONL_RYHMA);
  Kirjoita(osio, "GROUP", Kyllaksi(lista.ryhma));
  lista.ulkopuoliset = Ruksattu(d, ONL_ULKOP);
  Kirjoita(osio, "ULKOP", Kyllaksi(lista.ulkopuoliset));
  lista.keskeneraiset = Ruksattu(d, ONL_NOTREADY);
  Kirjoita(osio, "NOTREADY", Kyllaksi(lista.keskeneraiset));
  lista.dns = Ruksattu(d, ONL_DNS);
  Kirjoita(osio, "DNS", Kyllaksi(lista.dns));
  lista.kaikki = Ruksattu(d, ONL_ALL);
  Kirjoita(osio, "ALL", Kyllaksi(lista.kaikki));

  const int valo = ONLINELISTOJEN_VALOT + paikka;
  if (Ruksattu(d, ONL_KAYTOSSA)) {
    Kirjoita(osio, "ACTIVE", "YES");
    lista.aktiivinen = true;
    char nimi[16];
    // The same label as MsgOnlineLista gives a light without a name, "3. Li" for slot 2; change
    // both together.
    std::snprintf(nimi, sizeof nimi, "%d. Li", paikka + 1);
    Aseta_Merkkivalon_Nimi(valo, nimi);
    Aseta_Merkkivalo(valo, VALO_VIHREA);
  } else {
    Kirjoita(osio, "ACTIVE", "NO");
    lista.aktiivinen = false;
    Vapauta_Merkkivalo(valo);
  }

  char luettelo[SARJALISTAN_RAJA + 16];
  // No listed relay class has legs, so the relay standings are switched off. This has to come
  // before the box is read for RELAY below.
  if (Kokoa_Sarjaluettelo(d, luettelo) < 1) {
    Ruksi(d, ONL_VAIHTO, false);
    Paivita_Osuudet(d);
  }
  Kirjoita(osio, "CLASSES", luettelo);

  arvo[0] = '\0';
  if (Ruksattu(d, ONL_VAIHTO)) {
    GetDlgItemText(d, ONL_OSUUDET, arvo, sizeof arvo);
    unsigned char osuudet[4] = {};
    // The bits are only a test that the text names at least one leg; the text itself is stored. An
    // empty one means that the relay choice is off when the slot is shown again.
    if (Lue_Numeroalueet_Bittijoukkoon(arvo, osuudet) < 1) arvo[0] = '\0';
  }
  Kirjoita(osio, "RELAY", arvo);
  Salli(d, ONL_HYVAKSY, false);
}

// Asks before unsaved changes are dropped; Yes saves them.
void Kysy_Muutokset(HWND d) {
  // Both callers go on whatever the answer is. After No the INI file and the record keep their old
  // values, and the edits vanish when the next slot loads or the dialog closes.
  if (!Muutoksia(d)) return;
  if (MessageBox(d, "Hyväksytkö tehdyt muutokset", "Varmistus", MB_YESNO) == IDYES) Tallenna_Paikka(d);
}

void Ota_Mukaan(HWND d) {
  HWND kilpailun = GetDlgItem(d, ONL_KILPAILUN_SARJAT);
  const int valittu = static_cast<int>(SendMessage(kilpailun, CB_GETCURSEL, 0, 0));
  if (valittu < 0) return;
  const int sarja = static_cast<int>(SendMessage(kilpailun, CB_GETITEMDATA, static_cast<WPARAM>(valittu), 0));
  if (!Sarja_Kaytossa(sarja)) return;
  // With nothing selected this is -1 and the class goes to the end of the list; otherwise it goes
  // in front of the selected one.
  const int paikka = static_cast<int>(Listalle(d, LB_GETCURSEL, 0, 0));
  Lisaa_Sarja(d, sarja, paikka);
  // Moves on to the race's next class, so that repeated presses add classes in order; the last one
  // stays selected.
  if (valittu + 1 < static_cast<int>(SendMessage(kilpailun, CB_GETCOUNT, 0, 0)))
    SendMessage(kilpailun, CB_SETCURSEL, static_cast<WPARAM>(valittu + 1), 0);
  Salli(d, ONL_HYVAKSY, true);
}

void Poista(HWND d) {
  const int valittu = static_cast<int>(Listalle(d, LB_GETCURSEL, 0, 0));
  if (valittu < 0) return;
  Listalle(d, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  const int n = Listan_Pituus(d);
  // The entry after the deleted one has moved into its index and is selected. When the last of
  // three is deleted, 2 < 2 fails and the first is selected.
  if (n > 0) Listalle(d, LB_SETCURSEL, static_cast<WPARAM>(valittu < n ? valittu : 0), 0);
  Salli(d, ONL_HYVAKSY, true);
}

// Up for a step of 0 or less, down for a positive one.
void Siirra(HWND d, int askel) {
  const int valittu = static_cast<int>(Listalle(d, LB_GETCURSEL, 0, 0));
  const int kohde = askel < 1 ? valittu - 1 : valittu + 1;
  // The check of valittu is needed on its own: with no selection, -1 plus 1 would pass as target
  // 0. At either end the entry stays where it is.
  if (valittu < 0 || kohde < 0 || kohde >= Listan_Pituus(d)) return;
  // Read before the deletion, which takes the item data with it.
  const int sarja = Listan_Sarja(d, valittu);
  Listalle(d, LB_DELETESTRING, static_cast<WPARAM>(valittu), 0);
  // The target index is right in both directions because the entry is already gone: moving 1 down
  // to 2 puts it after the old entry 2, which has slid to 1.
  Lisaa_Sarja(d, sarja, kohde);
  Listalle(d, LB_SETCURSEL, static_cast<WPARAM>(kohde), 0);
  Salli(d, ONL_HYVAKSY, true);
}

// The folder part of a path with its final separator.
void Kansio_Polusta(const char* polku, char* kansio_, std::size_t koko) {
  std::snprintf(kansio_, koko, "%s", polku);
  char* viimeinen = nullptr;
  // Both kinds of separator count: "web\a.htm" gives "web\", and a bare "a.htm" gives an empty
  // folder.
  for (char* p = kansio_; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/') viimeinen = p;
  if (viimeinen != nullptr)
    viimeinen[1] = '\0';
  else
    kansio_[0] = '\0';
}

void Selaa_Tiedosto(HWND d) {
  char polku[MAX_PATH] = "";
  GetDlgItemText(d, ONL_TIEDOSTO, polku, sizeof polku);
  char alku[MAX_PATH];
  Kansio_Polusta(polku, alku, sizeof alku);
  char tiedosto[MAX_PATH] = "";
  // A result of 0 means a file was chosen. Setting the edit then sends EN_CHANGE, which marks the
  // slot as changed.
  if (Kysy_Tallennustiedosto(d, alku, "HTM", "Mihin HTML-tiedosto kirjoitetaan", tiedosto,
                             "HTML-files\0*.htm;*.html\0") == 0)
    SetDlgItemText(d, ONL_TIEDOSTO, tiedosto);
}

void Alusta(HWND d) {
  HWND omistaja = GetParent(d);
  if (omistaja != nullptr) Keskita_Ikkuna(d, omistaja);
  Listalle(d, LB_RESETCONTENT, 0, 0);
  Tayta_Sarjavalinta(GetDlgItem(d, ONL_KILPAILUN_SARJAT), -1, 0, nullptr);
  // The index outlives the dialog, so it is brought into range before it selects a button and a
  // section.
  if (online_valinta < 0 || online_valinta >= ONLINELISTOJA) online_valinta = 0;
  CheckRadioButton(d, ONL_S1, ONL_S1 + ONLINELISTOJA - 1, ONL_S1 + online_valinta);
  Salli(d, ONL_HYVAKSY, false);
  // Only enables or greys the box; Nayta_Paikka may still tick it from a stored RELAY value, which
  // a save without relay classes clears.
  Salli(d, ONL_VAIHTO, Kisassa_Viestisarja() != 0);
  Nayta_Paikka(d, online_valinta);
}

// Valmis, Cancel and the window's close all come here, so Cancel too offers to save the changes
// instead of dropping them silently.
void Lopeta(HWND d, INT_PTR tulos) {
  Kysy_Muutokset(d);
  EndDialog(d, tulos);
}

}  // namespace

void Selaa_Avattava(HWND d, int kentta, const char* paate, const char* otsikko, const char* suodatin) {
  char polku[MAX_PATH] = "";
  // The buffer serves both ways: the edit's path is the picker's starting point and is replaced by
  // the choice.
  GetDlgItemText(d, kentta, polku, sizeof polku);
  if (Kysy_Avattava_Tiedosto(d, paate, otsikko, polku, suodatin) == 0) SetDlgItemText(d, kentta, polku);
}

INT_PTR DlgOnLine(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_CLOSE:
      Lopeta(d, IDCANCEL);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      if (id >= ONL_S1 && id < ONL_S1 + ONLINELISTOJA) {
        if (ilmoitus != BN_CLICKED) return FALSE;
        // Order matters: the question may save, and the save goes to online_valinta, which is
        // still the old slot until Nayta_Paikka runs.
        Kysy_Muutokset(d);
        CheckRadioButton(d, ONL_S1, ONL_S1 + ONLINELISTOJA - 1, id);
        Nayta_Paikka(d, id - ONL_S1);
        return TRUE;
      }
      switch (id) {
        case ONL_TIEDOSTO:
        case ONL_KOMENTO:
        case ONL_HEAD:
        case ONL_BODY:
        case ONL_OSUUDET:
        case ONL_VALI:
          // Text set by the program arrives here as well, which suits the file pickers but obliges
          // Nayta_Paikka to disable the button at its end.
          if (ilmoitus == EN_CHANGE) Salli(d, ONL_HYVAKSY, true);
          return TRUE;
        case ONL_VAIHTO:
          Paivita_Osuudet(d);
          Salli(d, ONL_HYVAKSY, true);
          return TRUE;
        case ONL_VAKIONIMI:
        case ONL_AINA:
        case ONL_ULKOP:
        case ONL_NOTREADY:
        case ONL_DNS:
        case ONL_ALL:
        case ONL_RYHMA:
        case ONL_KAYTOSSA:
        case ONL_EI_KAYTOSSA:
          if (ilmoitus == BN_CLICKED) Salli(d, ONL_HYVAKSY, true);
          return TRUE;
        case ONL_FTP_AUKI:
          // Shows the session's state only.
          Ruksi(d, ONL_FTP_AUKI, ftp_profiili.kirjautunut.load() != 0);
          return TRUE;
        case ONL_TIEDOSTO_SELAA:
          Selaa_Tiedosto(d);
          return TRUE;
        case ONL_KOMENTO_SELAA:
          Selaa_Avattava(d, ONL_KOMENTO, "BAT", "Mitä BAT-tiedostoa käytetään", "BAT-files\0*.bat\0");
          return TRUE;
        case ONL_HEAD_SELAA:
          Selaa_Avattava(d, ONL_HEAD, "txt", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case ONL_BODY_SELAA:
          Selaa_Avattava(d, ONL_BODY, "txt", "Mistä txt haetaan", "txt-files\0*.txt\0");
          return TRUE;
        case ONL_MUKAAN:
          Ota_Mukaan(d);
          return TRUE;
        case ONL_POISTA:
          Poista(d);
          return TRUE;
        case ONL_YLOS:
          Siirra(d, 0);
          return TRUE;
        case ONL_ALAS:
          Siirra(d, 1);
          return TRUE;
        case ONL_MUOTO: {
          // Picks the layout as Kirjoita_Sivu does: Osuustilanne for relay standings, else the
          // slot's own with its number counted from 1, so slot 2 edits Online_HTML_3. The box is
          // read as it stands on screen, saved or not.
          const LPARAM malli = Ruksattu(d, ONL_VAIHTO)
                                   ? MAKELPARAM(0, MUOTO_OSUUSTILANNE)
                                   : MAKELPARAM(online_valinta + 1, MUOTO_ONLINE);
          DialogBoxParam(instanssi, "HTMLRIVIN_PARAMETRIT", d, DlgHtmlrivinParametrit, malli);
          return TRUE;
        }
        case ONL_WWW:
          DialogBoxParam(instanssi, "LOGIN", d, DlgLogin, 0);
          // The login dialog may have opened or closed the session, so the box is refreshed after
          // it.
          Ruksi(d, ONL_FTP_AUKI, ftp_profiili.kirjautunut.load() != 0);
          return TRUE;
        case ONL_HYVAKSY:
          Tallenna_Paikka(d);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          Lopeta(d, id);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

LRESULT CmdOnLine(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // Blocks until the dialog ends. Its result is not needed, since the dialog does its own saving.
  DialogBoxParam(instanssi, "ON_LINE", ikkuna, DlgOnLine, 0);
  return 0;
}
