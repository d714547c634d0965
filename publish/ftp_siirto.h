// FTP upload of result pages: the upload profiles, the LOGIN dialog and the
// one upload call that every producer of pages uses.
#pragma once
#include <atomic>

#include "platform/types.h"

// The program's FTP state. The UI thread writes the profile fields; uploaders
// read them under ftplukko and may clear kirjautunut.
struct Ftp_Profiili {
  void* istunto;        // internet session, null until first needed
  void* selausyhteys;   // the LOGIN dialog's connection, null when closed
  int portti;           // -1 until a profile is loaded
  std::atomic<int> kirjautunut;
  int jaljitys;         // Trace: log every step of an upload
  char kayttaja[64];
  char salasana[64];
  char palvelin[260];
  char kansio[260];
};
extern Ftp_Profiili ftp_profiili;

// Stores the local file under its own name in the profile's folder: 1 stored,
// else 0. Callers test ftp_profiili.kirjautunut first. Any thread.
int Laheta_Tiedosto_FTP(HWND omistaja, const char* polku);
// 1 loaded, 0 unusable.
int Lue_Ftp_Profiili(const char* nimi);
int ListFtpDir(HWND dialogi, void* yhteys, DWORD liput, HWND lista);
int Vaihda_Ftp_Kansio(HWND dialogi, void* yhteys, const char* kansio, int muokkain, int lista);
INT_PTR DlgLogin(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam);
// Closes the session at shutdown.
void Sulje_Ftp_Istunto(HWND omistaja);
