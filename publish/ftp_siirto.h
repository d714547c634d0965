// FTP upload of result pages: the upload profiles, the LOGIN dialog and the
// one upload call that every producer of pages uses.
//
// Settings besides the profile sections "ftp_siirto_<server>" of Vantra.ini:
// - `Salaus` in a profile section: "0" forces plain FTP for that server;
//   otherwise (the default) TLS is used whenever the server offers it.
// - `VaadiSalaus` in a profile section: "1" requires TLS, so a server (or a
//   man in the middle) offering none never gets the user name or password.
//   Written by every login of the dialog; a profile saved first gets "1". A
//   profile stored without the key behaves as it always did (TLS when
//   offered, else plain).
// - [Tulostus] `FtpVarmennetiedosto`: a CA file (PEM) trusted besides the
//   system's certificates. Certificates are always verified under TLS.
// - [Tulostus] `FtpOletussalasana`: the installation's default FTP password,
//   stored protected (as `suojattusalasana` is), used by a profile without one.
#pragma once
#include <atomic>
#include <string>

#include "platform/types.h"

// The program's FTP state. The UI thread writes the profile fields under the
// upload lock; uploaders read them under it and may clear kirjautunut.
struct Ftp_Profiili {
  void* istunto;       // internet session, null until first needed
  void* selausyhteys;  // the LOGIN dialog's connection, null when closed
  int portti;          // -1 until a profile is loaded
  std::atomic<int> kirjautunut;
  int jaljitys;  // Trace: log every step of an upload
  char kayttaja[64];
  char salasana[64];
  char palvelin[260];
  char kansio[260];
  int salaus;        // 1: TLS when the server offers it; 0: plain FTP
  int vaadi_salaus;  // 1: TLS required (wins over salaus)
};
extern Ftp_Profiili ftp_profiili;

// Controls of the LOGIN dialog.
inline constexpr int LOGIN_PROFIILIT = 1601;
inline constexpr int LOGIN_PALVELIN = 1602;
inline constexpr int LOGIN_KAYTTAJA = 1603;
inline constexpr int LOGIN_SALASANA = 1604;
inline constexpr int LOGIN_PORTTI = 1605;
inline constexpr int LOGIN_KANSIO = 1606;
inline constexpr int LOGIN_KANSIOT = 1607;
inline constexpr int LOGIN_JALJITYS = 1608;
inline constexpr int LOGIN_AUKI = 1609;
inline constexpr int LOGIN_KIRJAUDU = 1610;
inline constexpr int LOGIN_POISTA = 1611;
inline constexpr int LOGIN_MUOKKAA = 1612;
inline constexpr int LOGIN_YLOS = 1613;
inline constexpr int LOGIN_OK = 1614;
inline constexpr int LOGIN_SULJE = 1615;
inline constexpr int LOGIN_PALAA = 1616;
inline constexpr int LOGIN_VAADI_SALAUS = 1617;
inline constexpr int LOGIN_SALAUSTILA = 1618;

// Stores the local file under its own name in the profile's folder: 1 stored,
// else 0. Callers test ftp_profiili.kirjautunut first. Any thread; errors are
// shown only after the upload lock is left.
int Laheta_Tiedosto_FTP(HWND omistaja, const char* polku);
// 1 loaded, 0 unusable.
int Lue_Ftp_Profiili(const char* nimi);
int ListFtpDir(HWND dialogi, void* yhteys, DWORD liput, HWND lista);
int Vaihda_Ftp_Kansio(HWND dialogi, void* yhteys, const char* kansio, int muokkain, int lista);
INT_PTR DlgLogin(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Closes the session at shutdown, unless an upload still holds it.
void Sulje_Ftp_Istunto(HWND omistaja);
// The trace line of a store: " %d Bytes %d msec = %7.3f Bytes/sec".
std::string Siirtonopeuden_Teksti(int tavuja, int millisekunteja);
// The dialog's line on the encryption in force: TLS required, TLS when offered
// or none.
const char* Salaustilan_Teksti(int salaus, int vaadi_salaus);
// Registers the LOGIN dialog template.
void Rekisteroi_Ftp_Kirjautumisdialogi();

// Menu command handlers (the main window's command table).
LRESULT CmdFtpPalvelin(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
LRESULT CmdSiirraFtp(HWND ikkuna, WORD komento, WPARAM wParam, LPARAM lParam);
