/*
 * Sends files to an FTP server and runs the dialog in which the operator picks, edits and stores
 * server profiles. The global ftp_profiili holds the session, the dialog's browsing connection and
 * the login details. An upload copies the details under the upload lock and opens a connection of
 * its own, while the dialog browses folders over selausyhteys. Avaa_Istunto has to succeed before
 * a connection is made, and kirjautunut tells the rest of the program whether the latest login or
 * transfer worked. The upload and login paths leave the lock before they show an error box, so a
 * box left waiting does not hold up other uploads.
 */
#include "publish/ftp_siirto.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/salasanat.h"
#include "network/soketit.h"
#include "platform/tiiviste.h"
#include "platform/dialog.h"
#include "platform/ftp.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/tiedostodialogit.h"

Ftp_Profiili ftp_profiili = {nullptr, nullptr, -1, {0}, 0, {}, {}, {}, {}, 1, 0};

namespace {

constexpr const char* WININET = "wininet.dll";
constexpr const char* SIIRTO = "Data upload";
constexpr const char* KIRJAUTUMINEN = "Login";

// The upload lock exists from the first use to the end of the program, so a
// late uploader never meets a deleted one.
CRITICAL_SECTION* Ftplukko() {
  static CRITICAL_SECTION lukko;
  static std::once_flag kerran;
  // However many threads come here first, the critical section is initialised once, and the others
  // wait until it is ready.
  std::call_once(kerran, [] { InitializeCriticalSection(&lukko); });
  return &lukko;
}

// Holds the upload lock for a scope; Vapauta leaves it early, before an error box or a slow step.
// A copy would leave the same critical section a second time, so copying is ruled out.
class Lukittu {
 public:
  Lukittu() { EnterCriticalSection(Ftplukko()); }
  ~Lukittu() { Vapauta(); }
  void Vapauta() {
    // The flag lets the destructor run after an early Vapauta without leaving the lock again; a
    // critical section may be left only once per entry.
    if (pidetty_) LeaveCriticalSection(Ftplukko());
    pidetty_ = false;
  }
  Lukittu(const Lukittu&) = delete;
  Lukittu& operator=(const Lukittu&) = delete;

 private:
  bool pidetty_ = true;
};

void Jalki(const char* tagi, const char* teksti) { Kirjoita_Lokiin(tagi, teksti); }

void Jalki_Aika(const char* tagi, DWORD alku) {
  char teksti[32];
  // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 10 it gives
  // 16 ms.
  std::snprintf(teksti, sizeof teksti, "%d", static_cast<int>(GetTickCount() - alku));
  Kirjoita_Lokiin(tagi, teksti);
}

void Jalki_Palvelin(const char* tagi, const char* palvelin, const char* kayttaja) {
  char teksti[400];
  std::snprintf(teksti, sizeof teksti, "Server:%s, user:%s", palvelin, kayttaja);
  Kirjoita_Lokiin(tagi, teksti);
}

DWORD Salaustila(int salaus, int vaadi_salaus) {
  // The demand goes before the wish: with vaadi_salaus set, salaus has no effect; without it,
  // salaus chooses between trying TLS and leaving it off.
  return vaadi_salaus ? FTP_TLS_REQUIRED : salaus ? FTP_TLS_TRY : FTP_TLS_OFF;
}

// What the last upload's login used, so that the log tells each change
// without a line per page; guarded by the upload lock.
std::string& Kirjattu_Salaus() {
  static std::string kirjattu;
  return kirjattu;
}

// Whether the login went over TLS or sent the password in the clear.
void Kirjaa_Salaus(const char* palvelin, int portti, bool tls) {
  char teksti[400];
  std::snprintf(teksti, sizeof teksti, "Server:%s, %s", palvelin,
                tls ? "TLS käytössä" : "ei TLS:ää: käyttäjätunnus ja salasana lähetettiin salaamatta");
  Kirjoita_Lokiin("FTP Login", teksti);
  // Kirjaa_Salaus_Muuttui builds the same server:port:mode text for its comparison. The two must
  // stay alike, or every upload would be logged as a change.
  Kirjattu_Salaus() = std::string(palvelin) + ":" + std::to_string(portti) + (tls ? ":TLS" : ":plain");
}

void Kirjaa_Salaus_Muuttui(const char* palvelin, int portti, bool tls, bool aina) {
  const std::string nyt = std::string(palvelin) + ":" + std::to_string(portti) + (tls ? ":TLS" : ":plain");
  // With aina set the line is written even when nothing has changed, as when the trace is on.
  if (aina || nyt != Kirjattu_Salaus()) Kirjaa_Salaus(palvelin, portti, tls);
}

void Kirjaa_Salaus_Puuttuu(const char* palvelin) {
  char teksti[400];
  std::snprintf(teksti, sizeof teksti,
                "Server:%s, TLS vaaditaan, mutta palvelin ei tarjoa sitä: ei kirjauduttu, salasanaa ei lähetetty",
                palvelin);
  Kirjoita_Lokiin("FTP Login", teksti);
  // Forgetting the last mode makes the next login that succeeds leave a line, even if it is of the
  // same kind as before.
  Kirjattu_Salaus().clear();
}

// The session's TLS and CA settings follow the current profile.
void Aseta_Salaus(HINTERNET istunto, int salaus, int vaadi_salaus) {
  // These are settings of the session, so they have to be in place before InternetConnect opens a
  // connection that should follow them.
  InternetSetFtpTlsMode(istunto, Salaustila(salaus, vaadi_salaus));
  char ca[MAX_PATH] = "";
  GetPrivateProfileString("Tulostus", "FtpVarmennetiedosto", "", ca, sizeof ca, ini_polku);
  InternetSetExtraCaFile(istunto, ca);
}

// Opens the session once; any thread. False when it cannot be opened.
bool Avaa_Istunto() {
  static std::mutex istuntolukko;
  // Without this mutex two threads could both find the session missing and each open one. It is
  // not the upload lock, which the callers take only after this returns.
  std::lock_guard<std::mutex> lukko(istuntolukko);
  Ftplukko();
  if (ftp_profiili.istunto) return true;
  HINTERNET istunto = InternetOpen("Vantra", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (!istunto) return false;
  Aseta_Salaus(istunto, ftp_profiili.salaus, ftp_profiili.vaadi_salaus);
  // Published last, so that a session seen by others already has its TLS settings.
  ftp_profiili.istunto = istunto;
  return true;
}

std::string Profiilin_Osio(const char* nimi) {
  // A name that already begins with the prefix is used as the section name; otherwise "abc"
  // becomes "ftp_siirto_abc". This undoes the shortening made for the list in Listaa_Profiilit.
  if (strncasecmp(nimi, "ftp_siirto", 10) == 0) return nimi;
  return std::string("ftp_siirto_") + nimi;
}

// A value too long for the target is cut, and the result still ends in a zero.
void Kopioi(char* kohde, std::size_t koko, const char* lahde) { std::snprintf(kohde, koko, "%s", lahde); }

// The password of a profile section: its own protected one, else the
// installation's default (also protected); empty without either.
void Lue_Profiilin_Salasana(const std::string& osio, char* salasana, std::size_t koko) {
  const int n = static_cast<int>(koko);
  // Only the result SALASANA_PUUTTUU leads to the installation's default; after any other result
  // the default is not tried.
  if (Lue_Suojattu_Asetus(osio.c_str(), "suojattusalasana", 7, salasana, n) == SALASANA_PUUTTUU)
    Lue_Suojattu_Asetus("Tulostus", "FtpOletussalasana", 7, salasana, n);
}

void Ruksi(HWND d, int id, bool paalla) { CheckDlgButton(d, id, paalla ? BST_CHECKED : BST_UNCHECKED); }

void Salli_Kentat(HWND d, bool salli) {
  // The login button is not among these fields, so the callers enable it separately.
  for (int id : {LOGIN_PALVELIN, LOGIN_KAYTTAJA, LOGIN_SALASANA, LOGIN_PORTTI, LOGIN_KANSIO, LOGIN_VAADI_SALAUS})
    EnableWindow(GetDlgItem(d, id), salli ? TRUE : FALSE);
}

// Whether the typed server names a stored profile; a new one requires TLS
// until the operator says otherwise.
bool uusi_profiili = true;

bool Profiili_Tallennettu(const std::string& osio) {
  // Only whether the value is empty matters, so a small buffer will do and a longer server name is
  // just cut.
  char arvo[8] = "";
  GetPrivateProfileString(osio.c_str(), "Palvelin", "", arvo, sizeof arvo, ini_polku);
  return arvo[0] != '\0';
}

void Nayta_Salaustila(HWND d) {
  char palvelin[260] = "";
  GetDlgItemText(d, LOGIN_PALVELIN, palvelin, sizeof palvelin);
  const std::string osio = std::string("ftp_siirto_") + palvelin;
  // Read from the section of the server now in the edit, not from ftp_profiili, so the text
  // follows the typing. A section without the key counts as 1.
  const int salaus = GetPrivateProfileInt(osio.c_str(), "Salaus", 1, ini_polku) != 0;
  SetDlgItemText(d, LOGIN_SALAUSTILA,
                 Salaustilan_Teksti(salaus, IsDlgButtonChecked(d, LOGIN_VAADI_SALAUS) == BST_CHECKED));
}

void Palvelin_Muuttui(HWND d) {
  char palvelin[260] = "";
  GetDlgItemText(d, LOGIN_PALVELIN, palvelin, sizeof palvelin);
  const std::string osio = std::string("ftp_siirto_") + palvelin;
  // Runs at every change of the server edit. A stored server brings its own setting; moving from a
  // stored name to an unknown one sets the tick again. Further typing in an unknown name leaves
  // the tick as the operator put it.
  if (Profiili_Tallennettu(osio)) {
    uusi_profiili = false;
    Ruksi(d, LOGIN_VAADI_SALAUS, GetPrivateProfileInt(osio.c_str(), "VaadiSalaus", 0, ini_polku) != 0);
  } else if (!uusi_profiili) {
    uusi_profiili = true;
    Ruksi(d, LOGIN_VAADI_SALAUS, true);
  }
  Nayta_Salaustila(d);
}

void Nayta_Profiili(HWND d) {
  // Setting the text of an edit sends EN_CHANGE, which brings Palvelin_Muuttui into play and may
  // change the TLS tick. The dialog therefore sets that tick from the profile after this method,
  // not before.
  SetDlgItemText(d, LOGIN_PALVELIN, ftp_profiili.palvelin);
  SetDlgItemText(d, LOGIN_KAYTTAJA, ftp_profiili.kayttaja);
  // A password edit: the text never shows.
  SetDlgItemText(d, LOGIN_SALASANA, ftp_profiili.salasana);
  SetDlgItemInt(d, LOGIN_PORTTI, static_cast<UINT>(ftp_profiili.portti > 0 ? ftp_profiili.portti : 21), FALSE);
  SetDlgItemText(d, LOGIN_KANSIO, ftp_profiili.kansio);
}

void Listaa_Profiilit(HWND d) {
  SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_RESETCONTENT, 0, 0);
  std::string osiot(32768, '\0');
  const DWORD n = GetPrivateProfileSectionNames(osiot.data(), static_cast<DWORD>(osiot.size()), ini_polku);
  // The names come back to back, each ended by a zero. Cutting to the returned length drops the
  // unused tail, and the loop steps over one name and its zero at a time.
  osiot.resize(n);
  for (std::size_t alku = 0; alku < osiot.size();) {
    const std::string osio(osiot.c_str() + alku);
    alku += osio.size() + 1;
    if (osio.empty() || strncasecmp(osio.c_str(), "ftp_siirto", 10) != 0) continue;
    // The prefix is ten characters long and an underscore after it is dropped, so "ftp_siirto_abc"
    // is listed as "abc". A rest of less than two characters is not shown alone: "ftp_siirto_a"
    // keeps its whole name.
    std::string nakyva = osio.substr(10);
    if (!nakyva.empty() && nakyva[0] == '_') nakyva.erase(0, 1);
    if (nakyva.size() < 2) nakyva = osio;
    SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nakyva.c_str()));
  }
}

std::string Valittu_Profiili(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_GETCURSEL, 0, 0);
  if (i == LB_ERR) return {};
  const LRESULT pituus = SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  // LB_ERR is negative, so a failed length query also ends here; the upper limit keeps the buffer
  // small.
  if (pituus < 0 || pituus > 1000) return {};
  // LB_GETTEXT writes a terminating zero as well, hence one character more; the resize afterwards
  // takes it off again.
  std::string teksti(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti.data()));
  teksti.resize(std::strlen(teksti.c_str()));
  return teksti;
}

void Paivita_Kansiot(HWND d) {
  if (ftp_profiili.selausyhteys)
    ListFtpDir(d, ftp_profiili.selausyhteys, INTERNET_FLAG_RELOAD, GetDlgItem(d, LOGIN_KANSIOT));
}

// Copies the edits to the shared profile, makes the browsing connection anew and tries the folder,
// all under the upload lock. Saving the profile and listing the folders come after the lock is
// left.
void Kirjaudu(HWND d) {
  if (!Avaa_Istunto()) {
    InternetErrorOut(d, GetLastError(), WININET, "InternetOpen()", KIRJAUTUMINEN);
    return;
  }
  Lukittu lukko;
  ftp_profiili.jaljitys = IsDlgButtonChecked(d, LOGIN_JALJITYS) == BST_CHECKED;
  char palvelin[260] = "", kayttaja[64] = "", salasana[64] = "";
  GetDlgItemText(d, LOGIN_PALVELIN, palvelin, 260);
  GetDlgItemText(d, LOGIN_KAYTTAJA, kayttaja, 64);
  GetDlgItemText(d, LOGIN_SALASANA, salasana, 64);
  BOOL ok = FALSE;
  const UINT portti = GetDlgItemInt(d, LOGIN_PORTTI, &ok, FALSE);
  Kopioi(ftp_profiili.palvelin, sizeof ftp_profiili.palvelin, palvelin);
  Kopioi(ftp_profiili.kayttaja, sizeof ftp_profiili.kayttaja, kayttaja);
  Kopioi(ftp_profiili.salasana, sizeof ftp_profiili.salasana, salasana);
  // The profile has its copy now, so the local one is wiped before anything below can return.
  Pyyhi_Salaisuus(salasana, sizeof salasana);
  // A port that is unreadable or outside 1 to 65535 becomes 21; a typed 70000 is therefore
  // replaced.
  ftp_profiili.portti = ok && portti > 0 && portti < 65536 ? static_cast<int>(portti) : 21;
  const std::string osio = std::string("ftp_siirto_") + ftp_profiili.palvelin;
  ftp_profiili.salaus = GetPrivateProfileInt(osio.c_str(), "Salaus", 1, ini_polku) != 0;
  ftp_profiili.vaadi_salaus = IsDlgButtonChecked(d, LOGIN_VAADI_SALAUS) == BST_CHECKED;
  Aseta_Salaus(ftp_profiili.istunto, ftp_profiili.salaus, ftp_profiili.vaadi_salaus);
  // A connection left open from before may be to another server or user: the
  // login is made again with what the edits now say.
  if (ftp_profiili.selausyhteys) {
    InternetCloseHandle(ftp_profiili.selausyhteys);
    ftp_profiili.selausyhteys = nullptr;
  }
  ftp_profiili.selausyhteys =
      InternetConnect(ftp_profiili.istunto, ftp_profiili.palvelin, static_cast<INTERNET_PORT>(ftp_profiili.portti),
                      ftp_profiili.kayttaja, ftp_profiili.salasana, INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  if (!ftp_profiili.selausyhteys) {
    // Taken at once, because the calls before the box may replace the thread's last error.
    const DWORD virhe = GetLastError();
    ftp_profiili.kirjautunut = 0;
    Ruksi(d, LOGIN_AUKI, false);
    if (virhe == ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED) Kirjaa_Salaus_Puuttuu(ftp_profiili.palvelin);
    lukko.Vapauta();
    InternetErrorOut(d, virhe, WININET, "InternetConnect()", KIRJAUTUMINEN);
    return;
  }
  Kirjaa_Salaus(ftp_profiili.palvelin, ftp_profiili.portti, InternetFtpUsesTls(ftp_profiili.selausyhteys) != FALSE);
  ftp_profiili.kirjautunut = 1;
  Ruksi(d, LOGIN_AUKI, true);
  char uusi_kansio[260] = "";
  GetDlgItemText(d, LOGIN_KANSIO, uusi_kansio, 260);
  // An empty folder edit counts as success and leaves the connection in the directory where the
  // server put it.
  const bool kansio_ok = uusi_kansio[0] == '\0' || FtpSetCurrentDirectory(ftp_profiili.selausyhteys, uusi_kansio);
  const DWORD virhe = kansio_ok ? 0 : GetLastError();
  // The connection stays open for browsing, but without a working folder the login does not count
  // for uploads.
  if (!kansio_ok) ftp_profiili.kirjautunut = 0;
  // Saving may ask about the password and listing may tell of an empty
  // folder: neither box is shown while uploads wait for the lock.
  lukko.Vapauta();
  const char* o = osio.c_str();
  char luku[16];
  WritePrivateProfileString(o, "Palvelin", ftp_profiili.palvelin, ini_polku);
  WritePrivateProfileString(o, "User", ftp_profiili.kayttaja, ini_polku);
  std::snprintf(luku, sizeof luku, "%d", ftp_profiili.portti);
  WritePrivateProfileString(o, "Portti", luku, ini_polku);
  Tallenna_Salasana_Asetuksiin(o, ftp_profiili.salasana);
  WritePrivateProfileString(o, "Trace", ftp_profiili.jaljitys ? "1" : "0", ini_polku);
  WritePrivateProfileString(o, "VaadiSalaus", ftp_profiili.vaadi_salaus ? "1" : "0", ini_polku);
  // With all names null Windows writes its cached copy of the settings file out, so the profile is
  // on disk before the dialog goes on.
  WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
  uusi_profiili = false;
  Nayta_Salaustila(d);
  // By now the profile is saved even though the folder failed; the folder list is left
  // unrefreshed.
  if (!kansio_ok) {
    Ruksi(d, LOGIN_AUKI, false);
    InternetErrorOut(d, virhe, WININET, "FtpSetCurrentDirectory()", KIRJAUTUMINEN);
    return;
  }
  Salli_Kentat(d, false);
  Paivita_Kansiot(d);
}

void Valitse_Kansio(HWND d) {
  const LRESULT i = SendDlgItemMessage(d, LOGIN_KANSIOT, LB_GETCURSEL, 0, 0);
  if (i == LB_ERR || !ftp_profiili.selausyhteys) return;
  const LRESULT pituus = SendDlgItemMessage(d, LOGIN_KANSIOT, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  // Also catches LB_ERR, which is negative; the upper limit leaves room for the terminator in
  // nimi.
  if (pituus < 0 || pituus >= MAX_PATH) return;
  char nimi[MAX_PATH] = "";
  SendDlgItemMessage(d, LOGIN_KANSIOT, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(nimi));
  if (std::strcmp(nimi, "..") == 0) {
    // The step up is left for the server to work out, so no path is built here.
    Vaihda_Ftp_Kansio(d, ftp_profiili.selausyhteys, "..", LOGIN_KANSIO, LOGIN_KANSIOT);
  } else {
    char nykyinen[MAX_PATH] = "";
    DWORD koko = sizeof nykyinen;
    if (!FtpGetCurrentDirectory(ftp_profiili.selausyhteys, nykyinen, &koko)) {
      InternetErrorOut(d, GetLastError(), WININET, "FtpGetCurrentDirectory()", SIIRTO);
      return;
    }
    std::string polku = nykyinen;
    // The separator is added only when it is missing: "/" and "www" give "/www", while "/a" and
    // "www" give "/a/www".
    if (polku.empty() || polku.back() != '/') polku += '/';
    polku += nimi;
    // The edit shows the built path at once; when the change succeeds, Vaihda_Ftp_Kansio replaces
    // it with the path the server reports.
    SetDlgItemText(d, LOGIN_KANSIO, polku.c_str());
    Vaihda_Ftp_Kansio(d, ftp_profiili.selausyhteys, polku.c_str(), LOGIN_KANSIO, LOGIN_KANSIOT);
  }
  Paivita_Kansiot(d);
}

}  // namespace

const char* Salaustilan_Teksti(int salaus, int vaadi_salaus) {
  if (vaadi_salaus) return "Salaus: TLS vaaditaan";
  if (salaus) return "Salaus: TLS, jos palvelin tarjoaa; muuten salasana kulkee salaamatta";
  return "Salaus: ei käytössä (salasana kulkee salaamatta)";
}

std::string Siirtonopeuden_Teksti(int tavuja, int millisekunteja) {
  // A store quicker than the clock's step counts as one millisecond.
  const int ms = millisekunteja > 0 ? millisekunteja : 1;
  char teksti[96];
  // 5000 bytes in 250 msec give 5000 / 0.25 = 20000.000. A time of 0 is printed as 0 but divided
  // as 1 msec, which avoids a division by zero.
  std::snprintf(teksti, sizeof teksti, " %d Bytes %d msec = %7.3f Bytes/sec", tavuja, millisekunteja,
                static_cast<double>(tavuja) / (ms / 1000.0));
  return teksti;
}

// Sends one file over a connection of its own and returns 1 only if the transfer succeeded. The
// file is checked and the session opened before the lock is taken; from there to the closing of
// the connection everything runs under it.
int Laheta_Tiedosto_FTP(HWND omistaja, const char* polku) {
  const DWORD alku = GetTickCount();
  std::FILE* f = polku ? std::fopen(polku, "rb") : nullptr;
  if (!f) {
    if (ftp_profiili.jaljitys) Jalki("No such file", polku ? polku : "");
    return 0;
  }
  // The size is needed only for the speed line in the log; FtpPutFile opens the file again by its
  // path.
  std::fseek(f, 0, SEEK_END);
  const long koko = std::ftell(f);
  std::fclose(f);
  if (!Avaa_Istunto()) {
    InternetErrorOut(omistaja, GetLastError(), WININET, "InternetOpen()", SIIRTO);
    if (ftp_profiili.jaljitys) Jalki("FTP Login", "InternetOpen fails");
    return 0;
  }
  Lukittu lukko;
  // The profile as it is now; the UI thread changes it only under the lock.
  const int jaljitys = ftp_profiili.jaljitys;
  const int portti = ftp_profiili.portti;
  // The dialog shares this session and may have changed its settings, so they are set again from
  // the profile before connecting.
  Aseta_Salaus(ftp_profiili.istunto, ftp_profiili.salaus, ftp_profiili.vaadi_salaus);
  char palvelin[260], kayttaja[64], salasana[64], kansio[260];
  Kopioi(palvelin, sizeof palvelin, ftp_profiili.palvelin);
  Kopioi(kayttaja, sizeof kayttaja, ftp_profiili.kayttaja);
  Kopioi(salasana, sizeof salasana, ftp_profiili.salasana);
  Kopioi(kansio, sizeof kansio, ftp_profiili.kansio);
  // Without a port there is no usable profile; this is told only in the trace, not in a box.
  if (portti < 1) {
    lukko.Vapauta();
    if (jaljitys) Jalki_Aika("Port not defined", alku);
    return 0;
  }
  if (jaljitys) {
    Jalki_Aika("EnterCriticalSection, FTP connection OK", alku);
    Jalki_Palvelin("FTP Login", palvelin, kayttaja);
  }
  HINTERNET yhteys = InternetConnect(ftp_profiili.istunto, palvelin, static_cast<INTERNET_PORT>(portti), kayttaja,
                                     salasana, INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  // The password is not needed after the connection attempt, so it is wiped before the result is
  // looked at.
  Pyyhi_Salaisuus(salasana, sizeof salasana);
  if (!yhteys) {
    const DWORD virhe = GetLastError();
    // A refused login would be refused again at every page: the lists stop until the operator logs in.
    ftp_profiili.kirjautunut = 0;
    if (virhe == ERROR_INTERNET_INSECURE_FALLBACK_REQUIRED) Kirjaa_Salaus_Puuttuu(palvelin);
    lukko.Vapauta();
    InternetErrorOut(omistaja, virhe, WININET, "InternetConnect()", SIIRTO);
    if (jaljitys) Jalki("FTP Login", "InternetConnect fails");
    return 0;
  }
  Kirjaa_Salaus_Muuttui(palvelin, portti, InternetFtpUsesTls(yhteys) != FALSE, jaljitys != 0);
  // An empty folder in the profile means the root, so the upload does not depend on the directory
  // where the server puts the user.
  if (!FtpSetCurrentDirectory(yhteys, kansio[0] ? kansio : "/")) {
    const DWORD virhe = GetLastError();
    ftp_profiili.kirjautunut = 0;
    InternetCloseHandle(yhteys);
    lukko.Vapauta();
    InternetErrorOut(omistaja, virhe, WININET, "FtpSetCurrentDirectory()", SIIRTO);
    if (jaljitys) Jalki("FTP Login", "FtpSetCurrentDirectory fails");
    return 0;
  }
  ftp_profiili.kirjautunut = 1;
  if (jaljitys) Jalki_Aika("FtpSetCurrentDirectory OK", alku);
  const DWORD siirron_alku = GetTickCount();
  const char* nimi = polku;
  // The name on the server is what follows the last slash or backslash: "www/tulos.htm" is stored
  // as "tulos.htm" in the current folder.
  for (const char* p = polku; *p; ++p)
    if (*p == '/' || *p == '\\') nimi = p + 1;
  int tulos = 1;
  DWORD virhe = 0;
  if (!FtpPutFile(yhteys, polku, nimi, FTP_TRANSFER_TYPE_BINARY, 0)) {
    virhe = GetLastError();
    // A failed transfer clears the mark as a refused login does. The connection still has to be
    // closed, so there is no return here.
    ftp_profiili.kirjautunut = 0;
    tulos = 0;
  }
  // Measured before the connection is closed, so that the speed covers the transfer alone.
  const DWORD siirto_ms = GetTickCount() - siirron_alku;
  // Closed before the lock is left, so that at most one connection is open at a time.
  const BOOL suljettu = InternetCloseHandle(yhteys);
  const DWORD sulkuvirhe = suljettu ? 0 : GetLastError();
  lukko.Vapauta();
  if (!tulos) {
    InternetErrorOut(omistaja, virhe, WININET, "FtpPutFile()", SIIRTO);
  } else if (jaljitys) {
    Jalki(nimi, Siirtonopeuden_Teksti(static_cast<int>(koko), static_cast<int>(siirto_ms)).c_str());
    Jalki_Aika("LeaveCriticalSection, FtpPutFile OK", alku);
  }
  if (jaljitys) Jalki_Palvelin("FTP Logout", palvelin, kayttaja);
  // A failed close is told to the operator but does not change the result, which speaks only of
  // the transfer.
  if (!suljettu) InternetErrorOut(omistaja, sulkuvirhe, WININET, "InternetCloseHandle()", SIIRTO);
  return tulos;
}

// Loads a stored profile into ftp_profiili and returns 1, or 0 when the name is null or the
// section has no usable user name. It does not connect; it only decides whether the earlier login
// still counts.
int Lue_Ftp_Profiili(const char* nimi) {
  if (nimi == nullptr) return 0;
  const std::string osio = Profiilin_Osio(nimi);
  const char* o = osio.c_str();
  // Everything is read before the upload lock is taken: opening the protected
  // password may tell the operator of a missing key file, and no box is shown
  // while uploads wait for the lock.
  const int jaljitys = static_cast<int>(GetPrivateProfileInt(o, "Trace", 0, ini_polku));
  char palvelin[260] = "";
  GetPrivateProfileString(o, "Palvelin", "", palvelin, sizeof palvelin, ini_polku);
  char kayttaja[260] = "";
  GetPrivateProfileString(o, "User", "", kayttaja, sizeof kayttaja, ini_polku);
  // A user name of less than three characters counts as missing, and the other key is then tried
  // before giving up.
  if (std::strlen(kayttaja) < 3) GetPrivateProfileString(o, "Käyttäjä", "", kayttaja, sizeof kayttaja, ini_polku);
  const bool kelpaa = std::strlen(kayttaja) >= 3;
  // Cut to the 63 characters that the login dialog also takes, so that the comparison below does
  // not see a longer stored name as a change.
  kayttaja[63] = '\0';
  char salasana[sizeof ftp_profiili.salasana] = "";
  if (kelpaa) Lue_Profiilin_Salasana(osio, salasana, sizeof salasana);
  const int portti = static_cast<int>(GetPrivateProfileInt(o, "Portti", 21, ini_polku));
  char kohdekansio[sizeof ftp_profiili.kansio] = "";
  GetPrivateProfileString(o, "Kansio", "\\", kohdekansio, sizeof kohdekansio, ini_polku);
  const int salaus = GetPrivateProfileInt(o, "Salaus", 1, ini_polku) != 0;
  // Without the key the profile was stored before TLS could be required.
  const int vaadi_salaus = GetPrivateProfileInt(o, "VaadiSalaus", 0, ini_polku) != 0;

  Lukittu lukko;
  bool muuttui = false;
  ftp_profiili.jaljitys = jaljitys;
  if (std::strcmp(palvelin, ftp_profiili.palvelin) != 0) {
    Kopioi(ftp_profiili.palvelin, sizeof ftp_profiili.palvelin, palvelin);
    muuttui = true;
  }
  // The 0 tells the dialog not to show this profile, and with the mark cleared CmdSiirraFtp asks
  // for a login first.
  if (!kelpaa) {
    ftp_profiili.kirjautunut = 0;
    return 0;
  }
  if (std::strcmp(kayttaja, ftp_profiili.kayttaja) != 0) {
    Kopioi(ftp_profiili.kayttaja, sizeof ftp_profiili.kayttaja, kayttaja);
    muuttui = true;
  }
  Kopioi(ftp_profiili.salasana, sizeof ftp_profiili.salasana, salasana);
  Pyyhi_Salaisuus(salasana, sizeof salasana);
  if (portti != ftp_profiili.portti) {
    ftp_profiili.portti = portti;
    muuttui = true;
  }
  Kopioi(ftp_profiili.kansio, sizeof ftp_profiili.kansio, kohdekansio);
  ftp_profiili.salaus = salaus;
  ftp_profiili.vaadi_salaus = vaadi_salaus;
  // Without a session there is nothing to set yet; Avaa_Istunto applies the same fields when it
  // opens one.
  if (ftp_profiili.istunto) Aseta_Salaus(ftp_profiili.istunto, ftp_profiili.salaus, ftp_profiili.vaadi_salaus);
  // A new server, user or port ends the earlier login. A change of folder, password or TLS setting
  // alone leaves the mark as it was.
  if (muuttui) ftp_profiili.kirjautunut = 0;
  return 1;
}

int ListFtpDir(HWND dialogi, void* yhteys, DWORD liput, HWND lista) {
  char nykyinen[MAX_PATH] = "";
  DWORD koko = sizeof nykyinen;
  // Asked before the list is emptied, so a broken connection is told and the old list stays; the
  // path itself is not used further.
  if (!FtpGetCurrentDirectory(yhteys, nykyinen, &koko)) {
    InternetErrorOut(dialogi, GetLastError(), WININET, "FtpGetCurrentDirectory()", SIIRTO);
    return 0;
  }
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATA loyto{};
  HINTERNET haku = FtpFindFirstFile(yhteys, "*.*", &loyto, liput, 0);
  if (!haku) {
    const DWORD virhe = GetLastError();
    // Here this code means an empty folder rather than a failure: the list stays empty and the
    // result is 1.
    if (virhe == ERROR_NO_MORE_FILES) {
      MessageBox(dialogi, "No files found at FTP location specified.", "ListFtpDir() Problem", MB_OK | MB_ICONSTOP);
      return 1;
    }
    InternetErrorOut(dialogi, virhe, WININET, "FtpFindFirstFile()", SIIRTO);
    return 0;
  }
  int tulos = 1;
  // FtpFindFirstFile has already filled in the first entry, so the loop handles an entry before it
  // asks for the next.
  for (;;) {
    // Only folders are listed. "." is dropped, but ".." stays, because Valitse_Kansio uses it for
    // the step up.
    if ((loyto.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::strcmp(loyto.cFileName, ".") != 0)
      SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loyto.cFileName));
    if (!InternetFindNextFile(haku, &loyto)) {
      const DWORD virhe = GetLastError();
      if (virhe != ERROR_NO_MORE_FILES) {
        InternetErrorOut(dialogi, virhe, WININET, "InternetFindNextFile()", SIIRTO);
        tulos = 0;
      }
      break;
    }
  }
  // Reached after a failed search too. WinINet allows one open search per FTP connection, so an
  // unclosed handle would block the next listing.
  InternetCloseHandle(haku);
  return tulos;
}

int Vaihda_Ftp_Kansio(HWND dialogi, void* yhteys, const char* kansio, int muokkain, int) {
  if (!FtpSetCurrentDirectory(yhteys, kansio)) {
    const DWORD virhe = GetLastError();
    // This error code gives a result of 0 without a box; the other ones are shown.
    if (virhe != ERROR_INVALID_PARAMETER)
      InternetErrorOut(dialogi, virhe, WININET, "FtpSetCurrentDirectory ()", SIIRTO);
    return 0;
  }
  char nykyinen[MAX_PATH] = "";
  DWORD koko = sizeof nykyinen;
  if (!FtpGetCurrentDirectory(yhteys, nykyinen, &koko)) {
    const DWORD virhe = GetLastError();
    if (virhe != ERROR_INVALID_PARAMETER) InternetErrorOut(dialogi, virhe, WININET, "FtpGetCurrentDirectory()", SIIRTO);
    return 0;
  }
  // The edit gets the path as the server tells it, so ".." from "/a/b" shows up as "/a".
  SetDlgItemText(dialogi, muokkain, nykyinen);
  return 1;
}

INT_PTR DlgLogin(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      // A failure is only told: the dialog opens all the same, and Kirjaudu tries to open the
      // session again.
      if (!Avaa_Istunto()) InternetErrorOut(d, GetLastError(), WININET, "InternetOpen()", KIRJAUTUMINEN);
      Salli_Kentat(d, false);
      // Nothing shown yet: a name typed now is a new profile.
      uusi_profiili = true;
      Ruksi(d, LOGIN_VAADI_SALAUS, true);
      Nayta_Salaustila(d);
      if (ftp_profiili.kirjautunut) {
        Nayta_Profiili(d);
        // Set again after Nayta_Profiili, whose change of the server text may have moved the tick.
        Ruksi(d, LOGIN_VAADI_SALAUS, ftp_profiili.vaadi_salaus != 0);
        Nayta_Salaustila(d);
        Ruksi(d, LOGIN_AUKI, true);
        Ruksi(d, LOGIN_JALJITYS, ftp_profiili.jaljitys != 0);
      } else {
        Ruksi(d, LOGIN_AUKI, false);
      }
      Listaa_Profiilit(d);
      // Stays off until a profile is selected or editing is started.
      EnableWindow(GetDlgItem(d, LOGIN_KIRJAUDU), FALSE);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LOGIN_PROFIILIT:
          if (HIWORD(wParam) == LBN_SELCHANGE) {
            const std::string valittu = Valittu_Profiili(d);
            // Selecting a row already loads the shared profile, so later uploads use it even if
            // the dialog is then left without a new login.
            if (!valittu.empty() && Lue_Ftp_Profiili(valittu.c_str())) {
              Nayta_Profiili(d);
              Ruksi(d, LOGIN_VAADI_SALAUS, ftp_profiili.vaadi_salaus != 0);
              Nayta_Salaustila(d);
              Ruksi(d, LOGIN_AUKI, ftp_profiili.kirjautunut != 0);
              Ruksi(d, LOGIN_JALJITYS, ftp_profiili.jaljitys != 0);
            } else {
              Ruksi(d, LOGIN_AUKI, false);
            }
            EnableWindow(GetDlgItem(d, LOGIN_KIRJAUDU), TRUE);
          }
          return TRUE;
        case LOGIN_MUOKKAA:
          Salli_Kentat(d, true);
          EnableWindow(GetDlgItem(d, LOGIN_KIRJAUDU), TRUE);
          Ruksi(d, LOGIN_AUKI, false);
          return TRUE;
        case LOGIN_POISTA: {
          // The index is needed for the row and the text for the section, so both are fetched
          // before the question is asked.
          const LRESULT i = SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_GETCURSEL, 0, 0);
          const std::string valittu = Valittu_Profiili(d);
          if (i == LB_ERR || valittu.empty()) return TRUE;
          if (MessageBox(d, valittu.c_str(), "Poistetaanko valittu?", MB_YESNO) == IDYES) {
            SendDlgItemMessage(d, LOGIN_PROFIILIT, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
            // A null key removes the whole section, password included; Profiilin_Osio turns the
            // shown name back into the section name.
            WritePrivateProfileString(Profiilin_Osio(valittu.c_str()).c_str(), nullptr, nullptr, ini_polku);
            WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
          }
          return TRUE;
        }
        case LOGIN_KIRJAUDU:
          Kirjaudu(d);
          return TRUE;
        case LOGIN_PALVELIN:
          if (HIWORD(wParam) == EN_CHANGE) Palvelin_Muuttui(d);
          return TRUE;
        case LOGIN_VAADI_SALAUS:
          Nayta_Salaustila(d);
          return TRUE;
        case LOGIN_KANSIOT:
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Kansio(d);
          return TRUE;
        case LOGIN_YLOS:
          if (ftp_profiili.selausyhteys) {
            Vaihda_Ftp_Kansio(d, ftp_profiili.selausyhteys, "..", LOGIN_KANSIO, LOGIN_KANSIOT);
            Paivita_Kansiot(d);
          }
          return TRUE;
        case LOGIN_OK: {
          char uusi_kansio[260] = "";
          GetDlgItemText(d, LOGIN_KANSIO, uusi_kansio, 260);
          {
            // The inner braces end the lock before the settings file is written.
            Lukittu lukko;
            Kopioi(ftp_profiili.kansio, sizeof ftp_profiili.kansio, uusi_kansio);
            ftp_profiili.jaljitys = IsDlgButtonChecked(d, LOGIN_JALJITYS) == BST_CHECKED;
          }
          const std::string osio = std::string("ftp_siirto_") + ftp_profiili.palvelin;
          // The folder is stored only here; Kirjaudu saves the other fields but leaves this key as
          // it was.
          WritePrivateProfileString(osio.c_str(), "Kansio", ftp_profiili.kansio, ini_polku);
          WritePrivateProfileString(osio.c_str(), "Trace", ftp_profiili.jaljitys ? "1" : "0", ini_polku);
          WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku);
          // The browsing connection stays open after the dialog ends; a new login, LOGIN_SULJE or
          // Sulje_Ftp_Istunto closes it.
          EndDialog(d, IDOK);
          return TRUE;
        }
        case LOGIN_SULJE:
          if (ftp_profiili.selausyhteys) {
            const BOOL ok = InternetCloseHandle(ftp_profiili.selausyhteys);
            // Cleared even if the close failed, since the folder buttons take a non-null handle
            // for an open connection.
            ftp_profiili.selausyhteys = nullptr;
            if (!ok) InternetErrorOut(d, GetLastError(), WININET, "InternetCloseHandle()", KIRJAUTUMINEN);
          }
          ftp_profiili.kirjautunut = 0;
          Ruksi(d, LOGIN_AUKI, false);
          return TRUE;
        case LOGIN_PALAA:
        case IDCANCEL:
          EndDialog(d, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

void Sulje_Ftp_Istunto(HWND omistaja) {
  // Never closed under an upload: one still running at shutdown (a worker
  // that did not stop in time) keeps its session until the program ends.
  if (!TryEnterCriticalSection(Ftplukko())) return;
  // The connection was made from the session, so it is closed first.
  if (ftp_profiili.selausyhteys) {
    InternetCloseHandle(ftp_profiili.selausyhteys);
    ftp_profiili.selausyhteys = nullptr;
  }
  BOOL ok = TRUE;
  if (ftp_profiili.istunto) {
    ok = InternetCloseHandle(ftp_profiili.istunto);
    ftp_profiili.istunto = nullptr;
  }
  ftp_profiili.kirjautunut = 0;
  // After a new start of the session the first login is logged again. The text is guarded by the
  // upload lock, so it is cleared before the lock is left.
  Kirjattu_Salaus().clear();
  const DWORD virhe = ok ? 0 : GetLastError();
  LeaveCriticalSection(Ftplukko());
  if (!ok) InternetErrorOut(omistaja, virhe, WININET, "InternetCloseHandle", "final clean");
}

LRESULT CmdFtpPalvelin(HWND ikkuna, WORD, WPARAM, LPARAM) {
  DialogBox(instanssi, "LOGIN", ikkuna, DlgLogin);
  return 0;
}

LRESULT CmdSiirraFtp(HWND ikkuna, WORD, WPARAM, LPARAM) {
  // The mark is also cleared by a failed upload, so after one the operator has to log in again
  // before sending a file by hand.
  if (!ftp_profiili.kirjautunut) {
    MessageBox(ikkuna, "Palvelimeen ei ole kirjauduttu", "Siirtoa ei voida tehdä", MB_OK | MB_ICONWARNING);
    return 0;
  }
  char polku[MAX_PATH] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, polku, MAX_PATH, ini_polku);
  const std::size_t n = std::strlen(polku);
  // A separator is added only to a non-empty folder without one, and only if both it and the
  // terminator fit.
  if (n > 0 && polku[n - 1] != '/' && polku[n - 1] != '\\' && n + 1 < MAX_PATH) std::strcat(polku, "/");
  // The pattern has five characters, so the test keeps room for the terminator: 254 characters
  // still take it when MAX_PATH is 260.
  if (std::strlen(polku) + 5 < MAX_PATH) std::strcat(polku, "*.htm");
  // The pattern in polku serves as the dialog's starting value; on a result of 0 the same buffer
  // holds the chosen file.
  if (Kysy_Avattava_Tiedosto(ikkuna, "htm", "Mikä tiedosto kopioidaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0") == 0)
    Laheta_Tiedosto_FTP(ikkuna, polku);
  return 0;
}
