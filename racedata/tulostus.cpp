/*
 * Sends the lines of a printout either to a text file or to a Windows printer through one sink,
 * Tulosta_Puskuri, whose operation bits mean line (1), new sheet (2), end of sheet (4) and end of
 * printout (8). The sink returns the next line number and the caller stores it in tulostusrivi.
 * For a printer it passes the work to Tulosta_Rivi, which opens the document and the sheet when
 * first needed and keeps their stage in tila. Vaihda_Tulostuskohde ends the current job and
 * remembers the target, and Palauta_Tulostuskohde brings it back.
 */
#include "racedata/tulostus.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/salasanat.h"
#include "platform/win.h"
#include "racedata/apu.h"
#include "racedata/tiedostodialogit.h"

int tulostuskohde = EI_TULOSTETA;
int Sivu = 64;
// The line number on the open sheet, EI_ARKKIA between sheets. The sink reads it but does not
// change it.
int tulostusrivi = EI_ARKKIA;
FILE* tulostustiedosto = nullptr;
char rivinloppu[60] = "\r\n";
// The length goes with the bytes above and decides how many of them are written, so the two have
// to be changed together.
int rivinlopun_pituus = 2;
int tulostettuja_arkkeja = 0;
int varoitukset = 0;

namespace {

// The list must end in two NULs; the second is the one the string literal adds itself.
constexpr const char* TXT_SUODATIN = "txt-files\0*.txt\0";
constexpr const char* TIEDOSTON_VALIKKOTEKSTI = "&Tulostus tiedostoon";
constexpr const char* KIRJOITTIMEN_VALIKKOTEKSTI = "&Valitse kirjoitin";
constexpr UINT TIEDOSTON_KOMENTO = 1085;
constexpr UINT KIRJOITTIMEN_KOMENTO = 40010;

// What Vaihda_Tulostuskohde saw before the switch.
int tallennettu_sivu = 64;
// One level is kept: a second switch before Palauta_Tulostuskohde overwrites what the first one
// saved.
int tallennettu_kohde = EI_TULOSTETA;
int tallennettu_rivi = EI_ARKKIA;

// One box for a printout whose print file cannot be written, not one a line.
bool tiedostovirhe_naytetty = false;

struct Tulostintila {
  PRINTDLG pd{};
  DEVMODE laitetila{};  // the public part, for resetting after every sheet
  char nimi[MAX_PATH] = "";
  HFONT rivikirjasin = nullptr;
  HGDIOBJ vanha_kirjasin = nullptr;
  // Opening a sheet gives 1 and each line drawn adds 1, so two lines leave 3.
  int sivutila = -1;  // -1 no document; 0 document, no sheet; n: n - 1 lines on the open sheet
  unsigned arkkeja = 0;
  unsigned asiakirja = 0;
  Rivigeometria geometria{};
};
Tulostintila tila;

// The [Tulostus] value of hexadecimal digit pairs as bytes; their count.
int Lue_Tavut(const char* avain, const char* oletus, unsigned char* tavut) {
  // At most 299 characters are read, so digit pairs make at most 149 bytes, within the 160 the
  // sink provides.
  char arvo[300];
  GetPrivateProfileString("Tulostus", avain, oletus, arvo, sizeof arvo, ini_polku);
  return Heksat_Tavuiksi(arvo, tavut, static_cast<int>(std::strlen(arvo)));
}

// Nothing to write counts as written. The stream is buffered, so an error may show first at the
// fflush that ends a sheet or a printout.
bool Kirjoita(const void* tavut, int n) {
  return n <= 0 || std::fwrite(tavut, 1, static_cast<std::size_t>(n), tulostustiedosto) == static_cast<std::size_t>(n);
}

// Clears the stream's error mark and leaves the file open, so later lines are still tried. The
// flag holds back further boxes until the printout ends or the file is closed.
int Tiedostovirhe() {
  SetLastError(static_cast<DWORD>(errno ? errno : EIO));
  std::clearerr(tulostustiedosto);
  if (!tiedostovirhe_naytetty) {
    tiedostovirhe_naytetty = true;
    Nayta_Jarjestelmavirhe(paaikkuna, "Tulostustiedosto");
  }
  return EI_ARKKIA;
}

void Sulje_Tulostustiedosto() {
  if (tulostustiedosto) std::fclose(tulostustiedosto);
  tulostustiedosto = nullptr;
  tiedostovirhe_naytetty = false;
}

// [Tulostus] Kansio with a final separator (the working folder by default).
std::string Tulostuskansio() {
  char kansio_[MAX_PATH];
  GetPrivateProfileString("Tulostus", "Kansio", kansio, kansio_, sizeof kansio_, ini_polku);
  std::string k = kansio_;
  if (!k.empty() && k.back() != PATH_SEPARATOR) k += PATH_SEPARATOR;
  return k;
}

// A new print file, created anew: through the save dialog that asks before
// overwriting. 0 chosen and open (or not chosen: -1 cancelled, 1 not opened).
int Luo_Tulostustiedosto(HWND ikkuna, char* polku) {
  polku[0] = '\0';
  if (Kysy_Tallennustiedosto(ikkuna, Tulostuskansio().c_str(), "txt", "Minne txt tehdään", polku, TXT_SUODATIN) != 0)
    return -1;
  // Switched before the file is opened, because the switch closes whatever tulostustiedosto holds.
  // It comes after the dialog, so a cancelled choice leaves the old target in use. The value
  // returned is the old Sivu, which therefore stays the same.
  Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
  tulostustiedosto = std::fopen(polku, "wb");
  if (!tulostustiedosto) {
    SetLastError(static_cast<DWORD>(errno));
    Nayta_Jarjestelmavirhe(ikkuna, polku);
    Sivu = Palauta_Tulostuskohde();
    return 1;
  }
  return 0;
}

// The printer's device context is let go: the next line chooses a printer
// again and starts a new document.
void Unohda_Laite() {
  // The font stays in tila; Vapauta_Tulostin deletes it when the next printer is chosen.
  if (tila.pd.hDC) DeleteDC(tila.pd.hDC);
  tila.pd.hDC = nullptr;
  tila.sivutila = -1;
}

// The old font goes back first, since a font must not be deleted while a device context has it
// selected. Resetting tila also starts the document numbers over and clears the line geometry.
void Vapauta_Tulostin() {
  if (tila.pd.hDC && tila.vanha_kirjasin) SelectObject(tila.pd.hDC, tila.vanha_kirjasin);
  if (tila.rivikirjasin) DeleteObject(tila.rivikirjasin);
  if (tila.pd.hDevMode) GlobalFree(tila.pd.hDevMode);
  if (tila.pd.hDevNames) GlobalFree(tila.pd.hDevNames);
  if (tila.pd.hDC) DeleteDC(tila.pd.hDC);
  tila = Tulostintila{};
}

void Kirjaa_Asiakirja(const char* tagi) {
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "%3u, arkkeja: %u/%d", tila.asiakirja, tila.arkkeja, tulostettuja_arkkeja);
  Kirjoita_Lokiin(tagi, teksti);
}

// The printer's failing call: its box, the device context let go, the log line.
int Laitevirhe(const char* kutsu, const char* loki, int tulos) {
  // The box comes first, while the last error is still that of the failing call.
  Nayta_Jarjestelmavirhe(paaikkuna, kutsu);
  Unohda_Laite();
  Kirjoita_Lokiin("Tulosta_Rivi", loki);
  return tulos;
}

// After every sheet the context starts over with the kept settings.
void Palauta_Laite() {
  // Called between sheets, after EndPage, because a context cannot be reset while a page is open.
  HDC uusi = ResetDC(tila.pd.hDC, &tila.laitetila);
  if (!uusi) Unohda_Laite();
}

}  // namespace

// ---- The sink ------------------------------------------------------------------

int Tulosta_Puskuri(int toiminto, char* teksti, int n) {
  // The bits are carried out in the order 1, 4, 2, 8, so 1, 4 and 2 in one call print the last
  // line, end its sheet and open the next. Bit 2 returns at once, and bit 8 beside it is not
  // reached.
  if (tulostuskohde == EI_TULOSTETA) return EI_ARKKIA;
  const bool tiedostoon = tulostuskohde == TULOSTUSTIEDOSTOON;
  // A target without its file prints nothing.
  if (tiedostoon && !tulostustiedosto) return EI_ARKKIA;
  int vaihe = 0;
  try {
    unsigned char tavut[160];
    if (toiminto & 1) {
      // The buffer needs room for n + 1 bytes, as the printer takes the text up to its NUL. With n
      // of 0 the text is not touched and may be null.
      if (n > 0) teksti[n] = '\0';
      if (tiedostoon) {
        vaihe = 1;
        if (!Kirjoita(teksti, n) || !Kirjoita(rivinloppu, rivinlopun_pituus)) return Tiedostovirhe();
      } else {
        vaihe = 2;
        // An empty line draws nothing on the printer, but the line number returned below still
        // grows, so the next text lands one line lower.
        if (n > 0 && Tulosta_Rivi(1, tulostusrivi, teksti) < 0) return EI_ARKKIA;
      }
    }
    if (toiminto & 4) {
      if (tiedostoon) {
        vaihe = 3;
        // Read at this moment: the settings may change between printouts.
        const int pituus = Lue_Tavut("Vaihto", "0C", tavut);
        if (!Kirjoita(tavut, pituus) || std::fflush(tulostustiedosto) != 0) return Tiedostovirhe();
      } else {
        vaihe = 4;
        if (Tulosta_Rivi(4, tulostusrivi, "") < 0) return EI_ARKKIA;
      }
    }
    if (toiminto & 2) {
      if (tiedostoon) {
        vaihe = 5;
        if (!Kirjoita(tavut, Lue_Tavut("Arkki", "", tavut))) return Tiedostovirhe();
      } else {
        vaihe = 6;
        if (Tulosta_Rivi(2, 0, "") < 0) return EI_ARKKIA;
      }
      // The first line of a new sheet is number 1, whatever the old sheet had reached.
      return 1;
    }
    if (toiminto & 8) {
      if (tiedostoon) {
        vaihe = 7;
        // The file stays open for the next printout, which may then show an error box of its own.
        const bool kirjoitettu = std::fflush(tulostustiedosto) == 0;
        if (!kirjoitettu) Tiedostovirhe();
        tiedostovirhe_naytetty = false;
      } else {
        vaihe = 8;
        Tulosta_Rivi(8, tulostusrivi, "");
      }
      return EI_ARKKIA;
    }
    return tulostusrivi + 1;
  } catch (...) {
    // The number tells the step that broke off: odd ones belong to the file and even ones to the
    // printer, in the order line, end of sheet, new sheet, end of printout.
    char viesti[40];
    std::snprintf(viesti, sizeof viesti, "Ratkaisematon virhe %d", vaihe);
    MessageBox(nullptr, viesti, "Huom", MB_OK);
    return tulostusrivi + 1;
  }
}

// With tapa 1 the footer's lines are counted and nothing is printed. Tapa 3 ends the sheet without
// a footer, 0 prints the footer and ends the sheet, and 2 also opens a new one. Without an open
// sheet all but 1 do nothing.
int Tulosta_Mainos(int tapa) {
  if (tulostusrivi == EI_ARKKIA && tapa != 1) return 0;
  char rivi[260] = "";
  if (tapa == 3) {
    Tulosta_Puskuri(4, rivi, 0);
    tulostusrivi = EI_ARKKIA;
    return 0;
  }
  char nimi[MAX_PATH];
  GetPrivateProfileString("Tulostus", "Mainos", "kkmainos.txt", nimi, sizeof nimi, ini_polku);
  // Every read counts, the one that meets the end too: a final line end
  // leaves one more, empty, line.
  int riveja = 0;
  // The footer is read twice: the count from this pass tells how far down it has to start.
  FILE* f = std::fopen(nimi, "r");
  const bool avattu = f != nullptr;
  if (avattu) {
    while (!std::feof(f)) {
      if (!std::fgets(rivi, sizeof rivi, f) && std::ferror(f)) break;
      // A file of two lines, both with a line end, counts 3. A line too long for the buffer counts
      // once per piece, and the printing pass splits it the same way.
      ++riveja;
    }
    std::fclose(f);
  }
  if (tapa == 1) return riveja;
  // Without the file the sheet ends where it is.
  if (avattu && Sivu < 100) {
    rivi[0] = '\0';
    while (tulostusrivi < Sivu - riveja) tulostusrivi = Tulosta_Puskuri(1, rivi, 0);
  }
  if (riveja >= 1 && tulostusrivi <= Sivu) {
    if ((f = std::fopen(nimi, "r")) != nullptr) {
      while (!std::feof(f)) {
        if (!std::fgets(rivi, sizeof rivi, f)) {
          if (std::ferror(f)) break;
          // The read that meets the end leaves the previous line in the buffer; without this it
          // would be printed twice.
          rivi[0] = '\0';
        }
        int pituus = 0;
        for (int i = 0; rivi[i] != '\0'; ++i) {
          // Read as unsigned, or letters above 127 could look negative and be blanked as control
          // characters.
          unsigned char& c = reinterpret_cast<unsigned char&>(rivi[i]);
          if (c < 32 && c != '\t') c = ' ';
          // Remembers the last visible character, so trailing spaces, tabs and the line end are
          // cut off.
          if (c > 32) pituus = i + 1;
        }
        rivi[pituus] = '\0';
        tulostusrivi = Tulosta_Puskuri(1, rivi, pituus);
      }
      std::fclose(f);
    }
  }
  Tulosta_Puskuri(4, rivi, 0);
  tulostusrivi = EI_ARKKIA;
  if (tapa == 2) tulostusrivi = Tulosta_Puskuri(2, rivi, 0);
  return riveja;
}

// The sheet has to end before the document does, so the footer call comes first. The null text is
// allowed because bit 8 alone does not look at it.
void Lopeta_Tuloste() {
  Tulosta_Mainos(0);
  Tulosta_Puskuri(8, nullptr, 0);
  tulostusrivi = EI_ARKKIA;
}

// ---- The target --------------------------------------------------------------------

int Vaihda_Tulostuskohde(int kohde) {
  // Saved before the job is ended, since Lopeta_Tulostustyo clears the target.
  tallennettu_sivu = Sivu;
  tallennettu_kohde = tulostuskohde;
  tallennettu_rivi = tulostusrivi;
  Lopeta_Tulostustyo();
  Sulje_Tulostustiedosto();
  tulostuskohde = kohde;
  tulostusrivi = EI_ARKKIA;
  return tallennettu_sivu;
}

// A printer was released at the switch, so the default one is taken and a new sheet begins. A
// print file goes on where it was, so its line number is restored too.
int Palauta_Tulostuskohde() {
  tulostusrivi = EI_ARKKIA;
  Sivu = tallennettu_sivu;
  Sulje_Tulostustiedosto();
  if (tallennettu_kohde == KIRJOITTIMELLE) {
    if (!Valitse_Kirjoitin(PD_RETURNDEFAULT)) tulostuskohde = EI_TULOSTETA;
  } else if (tallennettu_kohde == EI_TULOSTETA) {
    // A print file that did not open leaves no target behind without its file.
    tulostuskohde = EI_TULOSTETA;
  } else if (tallennettu_kohde == TULOSTUSTIEDOSTOON) {
    // The operator names the file again; it is continued at its end.
    char polku[MAX_PATH] = "*.txt";
    // Cleared before asking, so a cancelled dialog or a file that does not open leaves no target.
    tulostuskohde = EI_TULOSTETA;
    if (Kysy_Uusi_Tallennustiedosto(paaikkuna, Tulostuskansio().c_str(), "txt",
                                    "Valitse tulostustiedosto, johon perään jatketaan", polku, TXT_SUODATIN) == 0) {
      tulostustiedosto = std::fopen(polku, "ab+");
      if (tulostustiedosto) {
        tulostusrivi = tallennettu_rivi;
        tulostuskohde = TULOSTUSTIEDOSTOON;
      }
    }
  }
  return tallennettu_sivu;
}

// A cancelled dialog is no error and gives 0; a file that could not be opened gives -1. The menu
// text and the saved setting change only after a successful opening.
LRESULT CmdTulostusTiedostoon(HWND ikkuna, WORD, WPARAM, LPARAM) {
  char polku[MAX_PATH];
  const int tulos = Luo_Tulostustiedosto(ikkuna, polku);
  if (tulos < 0) return 0;
  if (tulos > 0) return -1;
  Merkitse_Tulostustiedosto(ikkuna, polku);
  WritePrivateProfileString("Tulostus", "Tiedosto", polku, ini_polku);
  return 0;
}

void Merkitse_Valikkoon(HWND ikkuna, UINT id, const char* teksti, bool valittu) {
  HMENU valikko = GetMenu(ikkuna);
  if (!valikko) return;
  ModifyMenu(valikko, id, MF_BYCOMMAND | MF_STRING, id, teksti);
  // Comes after ModifyMenu, which replaces the item together with its check mark.
  CheckMenuItem(valikko, id, MF_BYCOMMAND | (valittu ? MF_CHECKED : MF_UNCHECKED));
}

void Merkitse_Seuranakyvyys(HWND ikkuna, bool nakyvissa) {
  if (nakyvissa)
    Merkitse_Valikkoon(ikkuna, 40321, "&Jokaisella oma seura näkyvissä", true);
  else
    Merkitse_Valikkoon(ikkuna, 40321, "&Ei omaa seuraa näkyvissä", false);
}

void Merkitse_Tulostustiedosto(HWND ikkuna, const char* polku) {
  std::string teksti = TIEDOSTON_VALIKKOTEKSTI;
  // A path that would make the text too long is left out whole, not cut: the fixed text takes 20
  // characters and the separator 2, so 237 is the longest path shown.
  if (teksti.size() + 2 + std::strlen(polku) < 260) teksti = teksti + ": " + polku;
  Merkitse_Valikkoon(ikkuna, TIEDOSTON_KOMENTO, teksti.c_str(), true);
  Merkitse_Valikkoon(ikkuna, KIRJOITTIMEN_KOMENTO, KIRJOITTIMEN_VALIKKOTEKSTI, false);
}

// ---- The printer ---------------------------------------------------------------------

int Tulosta_Rivi(int toiminto, int rivi, const char* teksti) {
  bool arkki_paattyi = false;
  // A sheet already open is ended before anything is drawn; one opened during this call is ended
  // further down. arkki_paattyi keeps the later step from logging a sheet that was never started.
  if ((toiminto & 4) && tila.pd.hDC) {
    if (tila.sivutila < 1) {
      Kirjoita_Lokiin("Tulosta_Rivi", "Sheet was empty");
    } else {
      tila.sivutila = 0;
      if (EndPage(tila.pd.hDC) <= 0) {
        Nayta_Jarjestelmavirhe(paaikkuna, "EndPage");
        Kirjoita_Lokiin("Tulosta_Rivi", "EndDoc meni pieleen");
        return -6;
      }
      Palauta_Laite();
      arkki_paattyi = true;
    }
  }
  if (!tila.pd.hDC) {
    // Takes the default printer without a dialog. When this fails, the line is given up with a
    // negative result.
    if (!Valitse_Kirjoitin(PD_RETURNDEFAULT)) return -4;
    if (!tila.pd.hDC) return -5;
  }
  if (toiminto & 3) {
    // The document begins with its first sheet, so a printer that is chosen but gets no lines
    // starts no print job.
    if (tila.sivutila < 0) {
      ++tila.asiakirja;
      char nimi[32];
      std::snprintf(nimi, sizeof nimi, "Vantra_tulostus_%03u", tila.asiakirja);
      DOCINFO asiakirja{sizeof(DOCINFO), nimi, nullptr, nullptr, 0};
      if (StartDoc(tila.pd.hDC, &asiakirja) <= 0) return Laitevirhe("StartDoc", "StartDoc failure", -6);
      tila.sivutila = 0;
    }
    if (tila.sivutila < 1) {
      ++tila.arkkeja;
      if (StartPage(tila.pd.hDC) <= 0) return Laitevirhe("StartPage", "StartPage failure", -7);
      tila.sivutila = 1;
    }
  }
  if (toiminto & 1) {
    // Selected for each line, because the context starts over after every sheet.
    SelectObject(tila.pd.hDC, tila.rivikirjasin);
    const int y = (rivi + tila.geometria.ylarivit) * tila.geometria.rivikorkeus;
    if (!TextOut(tila.pd.hDC, tila.geometria.vasen_marginaali, y, teksti, static_cast<int>(std::strlen(teksti)))) {
      // The result is not passed on: the context is gone, so the test below returns 0 and the
      // caller keeps counting lines.
      Laitevirhe("TextOut", "TextOut failure", 0);
    } else {
      ++tila.sivutila;
    }
  }
  if (!(toiminto & 12) || !tila.pd.hDC) return 0;
  // Bit 8 ends a sheet left open too, as a document can be ended only between sheets.
  if (tila.sivutila >= 1) {
    if (EndPage(tila.pd.hDC) <= 0) return Laitevirhe("EndPage", "EndPage failure", -6);
    Palauta_Laite();
    tila.sivutila = 0;
  } else if ((toiminto & 4) && !arkki_paattyi) {
    Kirjoita_Lokiin("Tulosta_Rivi", "Sheet was never started");
  }
  if (!(toiminto & 8)) return 0;
  if (tila.sivutila == 0 && tila.pd.hDC) {
    tulostettuja_arkkeja += static_cast<int>(tila.arkkeja);
    Kirjaa_Asiakirja("Tulosta_Rivi");
    if (EndDoc(tila.pd.hDC) <= 0) return Laitevirhe("EndDoc", "EndDoc failure", -6);
    tila.arkkeja = 0;
  }
  tila.sivutila = -1;
  return 0;
}

// Returns 1 only when a printer became the target; 0 also covers lines directed to a print file
// instead. The old printer is released first, so a cancelled dialog leaves no target.
int Valitse_Kirjoitin(unsigned liput) {
  const int kohde_oli = tulostuskohde;
  const int rivi_oli = tulostusrivi;
  try {
    Merkitse_Valikkoon(paaikkuna, KIRJOITTIMEN_KOMENTO, KIRJOITTIMEN_VALIKKOTEKSTI, false);
    tulostuskohde = EI_TULOSTETA;
    tulostusrivi = EI_ARKKIA;
    Vapauta_Tulostin();
    tila.pd.lStructSize = sizeof(PRINTDLG);
    tila.pd.hwndOwner = paaikkuna;
    tila.pd.Flags = liput | PD_RETURNDC | PD_USEDEVMODECOPIES;
    tila.pd.nMinPage = 0;
    tila.pd.nMaxPage = 65535;
    tila.pd.nCopies = 1;
    // The print file stays open until the dialog has answered, so that a
    // failure inside it leaves the target as it was.
    if (!PrintDlg(&tila.pd)) {
      Nayta_Jarjestelmavirhe(paaikkuna, "Printer selection");
      Sulje_Tulostustiedosto();
      return 0;
    }
    Sulje_Tulostustiedosto();
    if (auto* laitetila = static_cast<DEVMODE*>(GlobalLock(tila.pd.hDevMode))) {
      // Drivers append private data and may use another structure size, so the smaller of the two
      // sizes is copied.
      std::memcpy(&tila.laitetila, laitetila, std::min<std::size_t>(laitetila->dmSize, sizeof(DEVMODE)));
      std::snprintf(tila.nimi, sizeof tila.nimi, "%.*s", CCHDEVICENAME, reinterpret_cast<char*>(laitetila->dmDeviceName));
      GlobalUnlock(tila.pd.hDevMode);
    }
    if (auto* nimet = static_cast<char*>(GlobalLock(tila.pd.hDevNames))) {
      // Replaces the name taken above, which the device settings limit to CCHDEVICENAME
      // characters.
      std::snprintf(tila.nimi, sizeof tila.nimi, "%s", nimet + reinterpret_cast<DEVNAMES*>(nimet)->wDeviceOffset);
      GlobalUnlock(tila.pd.hDevNames);
    }
    GlobalFree(tila.pd.hDevMode);
    GlobalFree(tila.pd.hDevNames);
    // Cleared, or Vapauta_Tulostin would free the same memory again.
    tila.pd.hDevMode = tila.pd.hDevNames = nullptr;

    if (!(tila.pd.Flags & PD_PRINTTOFILE)) {
      tulostuskohde = KIRJOITTIMELLE;
      Merkitse_Valikkoon(paaikkuna, KIRJOITTIMEN_KOMENTO, tila.nimi, true);
      Merkitse_Valikkoon(paaikkuna, TIEDOSTON_KOMENTO, TIEDOSTON_VALIKKOTEKSTI, false);
      Aseta_Rivikirjasin();
      tila.sivutila = -1;
      return 1;
    }
    // Printing to a file ticked: the lines go to a print file instead; the
    // printer chosen is not needed.
    Vapauta_Tulostin();
    char polku[MAX_PATH];
    if (Luo_Tulostustiedosto(paaikkuna, polku) >= 0) {
      Merkitse_Valikkoon(paaikkuna, TIEDOSTON_KOMENTO, TIEDOSTON_VALIKKOTEKSTI, true);
      Merkitse_Valikkoon(paaikkuna, KIRJOITTIMEN_KOMENTO, KIRJOITTIMEN_VALIKKOTEKSTI, false);
    }
    return 0;
  } catch (...) {
    Kirjoita_Lokiin("except", "havaittu");
    if (tulostuskohde != KIRJOITTIMELLE) Vapauta_Tulostin();
    // The earlier target and line come back, unless the target was a print file that has been
    // closed meanwhile.
    if (kohde_oli != TULOSTUSTIEDOSTOON || tulostustiedosto) {
      tulostuskohde = kohde_oli;
      tulostusrivi = rivi_oli;
    }
    MessageBox(paaikkuna, "Ratkaisematon virhe kirjoitinta valittaessa", "Printer selection", MB_OK);
    return 0;
  }
}

int Aseta_Rivikirjasin() {
  const int marginaali = Lue_Asetusluku("Rivi", "Marginaali", 20);
  tila.geometria.ylarivit = Lue_Asetusluku("Rivi", "Ylärivit", 0);
  char laji[32];
  GetPrivateProfileString("Rivi", "Kirjasinlaji", "Courier New", laji, sizeof laji, ini_polku);
  const int korostus = Lue_Asetusluku("Rivi", "Korostus", 700);
  const int korkeus = Lue_Asetusluku("Rivi", "Korkeus", 10);
  HDC dc = tila.pd.hDC;
  // Points become pixels: 10 points at 600 dots per inch give 10 * 600 / 72 = 83.
  tila.geometria.solun_korkeus = korkeus * GetDeviceCaps(dc, LOGPIXELSY) / 72;
  tila.rivikirjasin = CreateFont(tila.geometria.solun_korkeus, 0, 0, 0, korostus, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, laji);
  if (!tila.rivikirjasin) {
    Nayta_Jarjestelmavirhe(paaikkuna, "CreateFontIndirect");
    return -5;
  }
  tila.vanha_kirjasin = SelectObject(dc, tila.rivikirjasin);
  TEXTMETRIC mitat{};
  GetTextMetrics(dc, &mitat);
  tila.geometria.rivikorkeus = mitat.tmHeight;
  // Lines are placed from the printable area's corner, so they must fit in
  // its height; the paper's whole height would run the last ones off it.
  tila.geometria.riveja_arkille =
      mitat.tmHeight > 0 ? GetDeviceCaps(dc, VERTRES) / mitat.tmHeight - tila.geometria.ylarivit : 0;
  // Sivu has to stay below the lines that fit: a height of 6600 with 83 per line holds 79, so a
  // larger wish becomes 78. This changes the shared setting itself.
  if (Sivu >= tila.geometria.riveja_arkille) {
    MessageBox(paaikkuna, "Arkin toivottu rivimäärä liian suuri", "Info", MB_OK);
    Sivu = tila.geometria.riveja_arkille - 1;
  }
  // The default 20 at 600 dots per inch gives 20 * 10 * 600 / 256 = 468 pixels.
  tila.geometria.vasen_marginaali = marginaali * 10 * GetDeviceCaps(dc, LOGPIXELSX) / 256;
  return 0;
}

// The document is ended and logged when it stands between sheets; the printer is released in any
// case. For a file target only the target is cleared, and closing the file is left to the caller.
void Lopeta_Tulostustyo() {
  if (tulostuskohde == KIRJOITTIMELLE && tila.pd.hDC) {
    if (tila.sivutila == 0) {
      if (EndDoc(tila.pd.hDC) <= 0) {
        Nayta_Jarjestelmavirhe(paaikkuna, "EndDoc");
        Unohda_Laite();
        Kirjoita_Lokiin("Tulosta_Rivi", "EndDoc meni pieleen");
      }
      tulostettuja_arkkeja += static_cast<int>(tila.arkkeja);
      Kirjaa_Asiakirja("Tulostuksia kirjoittimelle:");
      tila.arkkeja = 0;
    }
    Vapauta_Tulostin();
  }
  tulostuskohde = EI_TULOSTETA;
}

void Nollaa_Tulostintila() { Vapauta_Tulostin(); }

// All values are zero until a printer has been chosen, and again after it is released.
Rivigeometria Tulostimen_Rivigeometria() { return tila.geometria; }

LRESULT CmdValitseKirjoitin(HWND, WORD, WPARAM, LPARAM) {
  // Done first, because Valitse_Kirjoitin releases the device context without ending its document.
  Lopeta_Tulostustyo();
  return Valitse_Kirjoitin(PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_NOPAGENUMS);
}
