/*
 * Runs the open and save dialogs, looks for a mounted medium to save to, and fills dialog controls
 * with folder lists. Each dialog works on a local name buffer that Valmis_Rakenne ties into the
 * request, and the chosen path is copied to the caller only after success. Both save functions go
 * through Kysy_Kirjoitettava and differ just in flags and error title. The medium search tries the
 * mount roots one by one and falls back on the home folder. The two list functions share
 * Kay_Alikansiot, which hands every accepted subfolder to a lambda that adds it to the control.
 * Nothing is remembered between calls.
 */
#include "racedata/tiedostodialogit.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "racedata/yhteiset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

namespace {

// The dialog's error for a name that is not a valid file name.
constexpr DWORD virheellinen_nimi = 0x3002;
constexpr const char* virhetekstien_moduuli = "Comdlg32.dll";

// Puts the current folder back as it was, whatever the dialog did with it:
// relative paths of the whole program depend on it.
class Kansio_Pysyy {
 public:
  Kansio_Pysyy() {
    DWORD n = GetCurrentDirectory(sizeof kansio_, kansio_);
    // The call gives 0 on failure and the size it needs when the buffer is too small; in both
    // cases kansio_ holds no usable path and the destructor must leave the folder alone.
    tallessa_ = n > 0 && n < sizeof kansio_;
  }
  ~Kansio_Pysyy() {
    if (!tallessa_) return;
    char nyt[sizeof kansio_];
    DWORD n = GetCurrentDirectory(sizeof nyt, nyt);
    // The folder is set again only when it differs or cannot be read now.
    if (n == 0 || n >= sizeof nyt || std::strcmp(nyt, kansio_) != 0) SetCurrentDirectory(kansio_);
  }
  // A copy would restore the folder a second time, at the end of its own scope.
  Kansio_Pysyy(const Kansio_Pysyy&) = delete;
  Kansio_Pysyy& operator=(const Kansio_Pysyy&) = delete;

 private:
  char kansio_[4096];
  bool tallessa_ = false;
};

// The target must hold MAX_PATH bytes: a longer path is cut to MAX_PATH - 1 bytes plus the NUL,
// and a null source gives an empty text.
void Kopioi_Polku(char* kohde, const char* lahde) {
  std::size_t n = lahde ? strnlen(lahde, MAX_PATH - 1) : 0;
  if (n) std::memcpy(kohde, lahde, n);
  kohde[n] = '\0';
}

// The structure holds only pointers, so every text passed in must outlive the dialog call. nimi is
// both the initial name and the place of the result, hence its MAX_PATH bytes.
OPENFILENAME Valmis_Rakenne(HWND omistaja, const char* oletuspaate, const char* otsikko, char* nimi,
                            const char* suodatin, DWORD liput) {
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = omistaja;
  ofn.lpstrFilter = suodatin;
  // Filter numbers start at 1.
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = nimi;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = otsikko;
  ofn.lpstrDefExt = oletuspaate;
  ofn.Flags = liput | OFN_NOCHANGEDIR;
  return ofn;
}

// The save dialogs. The caller's buffer changes only when a file was chosen
// (or emptied for an invalid name), never on a cancel or another failure.
int Kysy_Kirjoitettava(HWND omistaja, const char* alkukansio, const char* oletuspaate, const char* otsikko,
                       char* tiedosto, const char* suodatin, DWORD liput, const char* virheotsikko) {
  char nimi[MAX_PATH];
  Kopioi_Polku(nimi, tiedosto);
  OPENFILENAME ofn = Valmis_Rakenne(omistaja, oletuspaate, otsikko, nimi, suodatin, liput);
  ofn.lpstrInitialDir = alkukansio;
  BOOL valittu;
  {
    // The inner block ends the guard right after the dialog, so the folder is already back when
    // the result is handled or an error is shown.
    Kansio_Pysyy kansio_pysyy;
    valittu = GetSaveFileName(&ofn);
  }
  if (valittu) {
    if (tiedosto) Kopioi_Polku(tiedosto, nimi);
    return 0;
  }
  DWORD virhe = CommDlgExtendedError();
  // A false result with error code 0 means that the operator cancelled.
  if (virhe == 0) return -1;
  if (virhe == virheellinen_nimi && tiedosto) tiedosto[0] = '\0';
  Nayta_Virhekoodin_Teksti_Moduulista(omistaja, virheotsikko, virhe, virhetekstien_moduuli);
  // The codes are positive, for example 0x3002 is returned as 12290, so they cannot be mixed up
  // with 0 or -1.
  return static_cast<int>(virhe);
}

// Something mounted in a folder gives it another device number than its root has; a plain folder
// under /mnt shares the root's number and is refused. stat follows symbolic links, so a link is
// judged by its target.
bool Oma_Tiedostojarjestelma(const std::string& ehdokas, dev_t juuren_laite) {
  struct stat tiedot;
  return stat(ehdokas.c_str(), &tiedot) == 0 && S_ISDIR(tiedot.st_mode) && tiedot.st_dev != juuren_laite;
}

// HOME wins over the user database, and "/" is the last resort, so the result is never empty.
std::string Kotikansio() {
  const char* koti = std::getenv("HOME");
  if (koti && *koti) return koti;
  if (const passwd* kayttaja = getpwuid(getuid())) {
    if (kayttaja->pw_dir && *kayttaja->pw_dir) return kayttaja->pw_dir;
  }
  return "/";
}

std::string Erottimella(std::string polku) {
  if (polku.empty() || polku.back() != '/') polku += '/';
  return polku;
}

// All or nothing: a path of 10 characters needs 11 bytes, and with less room the buffer stays
// untouched and the result is 0.
int Kirjoita_Jos_Mahtuu(char* puskuri, std::size_t koko, const std::string& polku) {
  if (!puskuri || polku.size() + 1 > koko) return 0;
  std::memcpy(puskuri, polku.c_str(), polku.size() + 1);
  return static_cast<int>(polku.size());
}

}  // namespace

int Kysy_Avattava_Tiedosto(HWND omistaja, const char* oletuspaate, const char* otsikko, char* polku,
                           const char* suodatin) {
  // The folder part (with its final separator) opens the dialog, the name
  // part (often a pattern) is the initial name.
  std::string annettu = polku ? std::string(polku, strnlen(polku, MAX_PATH - 1)) : std::string();
  std::size_t erotin = annettu.find_last_of("/\\");
  std::string alkukansio = erotin == std::string::npos ? std::string() : annettu.substr(0, erotin + 1);
  char nimi[MAX_PATH];
  Kopioi_Polku(nimi, annettu.c_str() + (erotin == std::string::npos ? 0 : erotin + 1));

  OPENFILENAME ofn = Valmis_Rakenne(omistaja, oletuspaate, otsikko, nimi, suodatin,
                                    OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_READONLY);
  ofn.lpstrInitialDir = alkukansio.empty() ? nullptr : alkukansio.c_str();
  BOOL valittu;
  {
    Kansio_Pysyy kansio_pysyy;
    valittu = GetOpenFileName(&ofn);
  }
  if (valittu) {
    if (polku) Kopioi_Polku(polku, nimi);
    return 0;
  }
  DWORD virhe = CommDlgExtendedError();
  if (virhe == 0) return -1;
  Nayta_Virhekoodin_Teksti_Moduulista(paaikkuna, "GetOpenFileName", virhe, virhetekstien_moduuli);
  return static_cast<int>(virhe);
}

// The dialog itself asks about overwriting, so 0 means that the operator has already agreed to it.
int Kysy_Tallennustiedosto(HWND omistaja, const char* alkukansio, const char* oletuspaate, const char* otsikko,
                           char* tiedosto, const char* suodatin) {
  return Kysy_Kirjoitettava(omistaja, alkukansio, oletuspaate, otsikko, tiedosto, suodatin,
                            OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, "GetSaveFileName() fails");
}

int Kysy_Uusi_Tallennustiedosto(HWND omistaja, const char* alkukansio, const char* oletuspaate, const char* otsikko,
                                char* tiedosto, const char* suodatin) {
  return Kysy_Kirjoitettava(omistaja, alkukansio, oletuspaate, otsikko, tiedosto, suodatin,
                            OFN_EXPLORER | OFN_CREATEPROMPT | OFN_PATHMUSTEXIST, "GetSaveFileName");
}

std::vector<std::string> Siirrettavien_Asemien_Juuret() {
  std::string kayttaja;
  if (const passwd* tiedot = getpwuid(getuid())) kayttaja = tiedot->pw_name ? tiedot->pw_name : "";
  if (kayttaja.empty()) {
    const char* ymparisto = std::getenv("USER");
    kayttaja = ymparisto ? ymparisto : "";
  }
  std::vector<std::string> juuret;
  // Without a user name the paths would be the bare parent folders, so only /mnt is left.
  if (!kayttaja.empty()) {
    juuret.push_back("/media/" + kayttaja);
    juuret.push_back("/run/media/" + kayttaja);
  }
  juuret.push_back("/mnt");
  return juuret;
}

int Etsi_Siirrettava_Asema(char* puskuri, std::size_t koko, const std::vector<std::string>& juuret) {
  namespace fs = std::filesystem;
  // Emptied first, so that a result of 0 leaves an empty text.
  if (puskuri && koko > 0) puskuri[0] = '\0';
  for (const std::string& juuri : juuret) {
    struct stat juuren_tiedot;
    if (juuri.empty() || stat(juuri.c_str(), &juuren_tiedot) != 0 || !S_ISDIR(juuren_tiedot.st_mode)) continue;
    std::vector<std::string> ehdokkaat;
    std::error_code virhe;
    // A read error ends the listing, but the entries gathered before it are still tried.
    for (fs::directory_iterator i(juuri, virhe), loppu; !virhe && i != loppu; i.increment(virhe))
      ehdokkaat.push_back(i->path().string());
    // Directory order is unspecified; sorting makes the same medium win on each run.
    std::sort(ehdokkaat.begin(), ehdokkaat.end());
    for (const std::string& ehdokas : ehdokkaat) {
      if (!Oma_Tiedostojarjestelma(ehdokas, juuren_tiedot.st_dev) || access(ehdokas.c_str(), W_OK) != 0) continue;
      // A path too long for the buffer gives 0, and the search goes on to the next candidate.
      if (int pituus = Kirjoita_Jos_Mahtuu(puskuri, koko, Erottimella(ehdokas))) return pituus;
    }
  }
  return Kirjoita_Jos_Mahtuu(puskuri, koko, Erottimella(Kotikansio()));
}

// ---- Folder lists of the dialogs

namespace {

// A folder without its final separator gets one (within the buffer).
void Lisaa_Erotin(char* kansio, std::size_t koko) {
  const std::size_t pituus = std::strlen(kansio);
  // With 261 bytes a path of 259 characters still gets its separator, while one of 260 stays as it
  // is. An empty path becomes "/", the root folder.
  if ((pituus == 0 || kansio[pituus - 1] != '/') && pituus + 1 < koko) {
    kansio[pituus] = '/';
    kansio[pituus + 1] = '\0';
  }
}

// Subfolders of the folder (with its final separator) as full paths in
// enumeration order, each handed to lisaa until it refuses; -1 when the
// folder cannot be read, else the number added.
template <typename Lisays>
int Kay_Alikansiot(const char* kansio, Lisays lisaa) {
  namespace fs = std::filesystem;
  std::error_code virhe;
  fs::directory_iterator i(kansio, virhe);
  if (virhe) return -1;
  int lisatty = 0;
  for (fs::directory_iterator loppu; i != loppu; i.increment(virhe)) {
    if (virhe) break;
    const std::string nimi = i->path().filename().string();
    std::error_code tyyppivirhe;
    // Names starting with a dot are left out, and so is an entry whose type cannot be read.
    if (nimi.empty() || nimi[0] == '.' || !i->is_directory(tyyppivirhe)) continue;
    // The path is plain concatenation, so the folder must already end with its separator.
    if (!lisaa(std::string(kansio) + nimi)) break;
    ++lisatty;
  }
  return lisatty;
}

}  // namespace

int Tayta_Kansiolistaruutu(HWND dialogi, int lista, char* polku) {
  Lisaa_Erotin(polku, KANSIOPOLKU);
  SendDlgItemMessage(dialogi, lista, LB_RESETCONTENT, 0, 0);
  const LRESULT ylos = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]"));
  // Item data goes to the index the control returned, since a sorting list may place the text
  // anywhere.
  SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(ylos), 1);
  const int lisatty = Kay_Alikansiot(polku, [&](const std::string& alikansio) {
    const LRESULT i = SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(alikansio.c_str()));
    // A refused row stops the walk and is not counted.
    if (i == LB_ERR) return false;
    SendDlgItemMessage(dialogi, lista, LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    return true;
  });
  // The list keeps its "[..]" row even when the folder cannot be read and the result is 0; three
  // subfolders give 4.
  return lisatty < 0 ? 0 : 1 + lisatty;
}

int Tayta_Kansiolista(HWND dialogi, int lista, const char* kansio) {
  char polku[KANSIOPOLKU];
  // Works on a copy, so the caller's text stays unchanged; null is handled as an empty path.
  std::snprintf(polku, sizeof polku, "%s", kansio != nullptr ? kansio : "");
  Lisaa_Erotin(polku, sizeof polku);
  SendDlgItemMessage(dialogi, lista, CB_RESETCONTENT, 0, 0);
  const LRESULT oma = SendDlgItemMessage(dialogi, lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(polku));
  SendDlgItemMessage(dialogi, lista, CB_SETITEMDATA, static_cast<WPARAM>(oma), 1);
  const int lisatty = Kay_Alikansiot(polku, [&](const std::string& alikansio) {
    const LRESULT i = SendDlgItemMessage(dialogi, lista, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(alikansio.c_str()));
    SendDlgItemMessage(dialogi, lista, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    return true;
  });
  return lisatty < 0 ? 0 : 1 + lisatty;
}
