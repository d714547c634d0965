/*
 * Keeps the single FIS live connection, the offline file that takes messages when there is no
 * link, and the login dialog that sets both up; they share fis_live. A login finds the server,
 * connects and only then replaces the old link. Messages pass through Laheta_Fis_Sanoma, which
 * marks the link down on a negative result, so that senders can turn to
 * Kirjoita_Fis_Varatiedostoon. The login dialog reads the settings from the FIS_LIVE section when
 * it opens without a link, and writes them back after a successful login.
 */
#include "federation/fis_yhteys.h"

#include <poll.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/salasanat.h"
#include "network/soketit.h"
#include "network/verkko.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/koodit.h"
#include "racedata/tiedostodialogit.h"

Fis_Live_Yhteys fis_live;

namespace {

constexpr const char* OSIO = "FIS_LIVE";
// No server is built in: the operator types it at the first login.
constexpr const char* OLETUSPALVELIN = "";
constexpr int OLETUSPORTTI = 1750;
constexpr int OLETUSODOTUS = 3;
// A stored protected password shorter than this is not read back.
constexpr int SUOJATUN_VAHIMMAISPITUUS = 11;
constexpr int VASTAUKSEN_ODOTUS_MS = 1000;

// Cuts a long text to fit, always terminates it, and takes null as empty. The source must not
// overlap the target, which snprintf does not allow.
void Kopioi(char* kohde, std::size_t koko, const char* teksti) {
  std::snprintf(kohde, koko, "%s", teksti != nullptr ? teksti : "");
}

// The text with the value of every passwd attribute emptied, or with each
// of its characters replaced by '*'.
std::string Ilman_Salasanaa(const char* teksti, int pituus, bool tahdet) {
  // For example passwd="abc" becomes passwd="***" for the log and passwd="" for the offline file.
  std::string t(teksti, static_cast<std::size_t>(pituus));
  const std::string avain = "passwd=\"";
  for (std::size_t p = t.find(avain); p != std::string::npos; p = t.find(avain, p)) {
    p += avain.size();
    const std::size_t loppu = t.find('"', p);
    // Without a closing quote the rest of the text is dropped in both modes, so no part of an
    // unfinished password is kept.
    if (loppu == std::string::npos) {
      t.erase(p);
      break;
    }
    if (tahdet)
      t.replace(p, loppu - p, loppu - p, '*');
    else
      t.erase(p, loppu - p);
  }
  return t;
}

void Sulje_Lukutapahtuma() {
  if (fis_live.lukutapahtuma == nullptr) return;
  // The event is unbound from the socket before it is closed, so this has to run while the socket
  // is still open.
  if (fis_live.soketti != INVALID_SOCKET) WSAEventSelect(fis_live.soketti, fis_live.lukutapahtuma, 0);
  WSACloseEvent(fis_live.lukutapahtuma);
  fis_live.lukutapahtuma = nullptr;
}

void Sulje_Lopetustapahtuma() {
  if (fis_live.lopetustapahtuma == nullptr) return;
  CloseHandle(fis_live.lopetustapahtuma);
  fis_live.lopetustapahtuma = nullptr;
}

// The folder of the offline file: key Kansio, the working folder when empty.
std::string Varatiedoston_Kansio() {
  char k[MAX_PATH] = "";
  GetPrivateProfileString(OSIO, "Kansio", "", k, sizeof k, ini_polku);
  // Trailing separators go, but a lone root "/" stays, as the loop stops at one character.
  std::string kansio_ = k[0] != '\0' ? k : kansio;
  while (kansio_.size() > 1 && (kansio_.back() == '/' || kansio_.back() == '\\')) kansio_.pop_back();
  return kansio_;
}

// "<nation><codex>.xml", the nation reduced to characters safe in a file name.
std::string Varatiedoston_Perusnimi(int codex) {
  char kansakunta[64] = "FIN";
  if (static_cast<unsigned char>(asetustiedosto[0]) >= 32)
    GetPrivateProfileString("RACEINFO", "NATION", "FIN", kansakunta, sizeof kansakunta, asetustiedosto);
  Tiedostonimeksi(kansakunta);
  char nimi[96];
  std::snprintf(nimi, sizeof nimi, "%s%d.xml", kansakunta, codex);
  return nimi;
}

// Sends the bytes whole; a full send buffer is waited for up to a second.
// Never blocks: the socket blocks until the first wait binds its event, and
// a server that reads nothing would hold the user-interface thread.
// 0 or the error code.
int Laheta_Kokonaan(SOCKET s, const char* tavut, int n) {
  int lahetetty = 0;
  while (lahetetty < n) {
    // MSG_NOSIGNAL makes a closed peer an EPIPE error here instead of a signal that would by
    // default end the process. A partial send moves lahetetty on and the rest is tried again.
    const ssize_t k =
        ::send(s, tavut + lahetetty, static_cast<std::size_t>(n - lahetetty), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (k > 0) {
      lahetetty += static_cast<int>(k);
      continue;
    }
    const int virhe = k < 0 ? WSAGetLastError() : EPIPE;
    if (virhe == EINTR) continue;
    if (virhe != EWOULDBLOCK && virhe != EAGAIN) return virhe;
    // The one-second limit is for each stall, not for the whole message, so a slow server that
    // keeps taking bytes is not cut off. A failing poll is reported as a timeout too.
    pollfd p{s, POLLOUT, 0};
    if (::poll(&p, 1, VASTAUKSEN_ODOTUS_MS) <= 0) return ETIMEDOUT;
  }
  return 0;
}

}  // namespace

// Besides reading the settings this closes both events and marks the link down, but leaves the
// socket alone, so call it only while no link is up, as the login dialog does.
int Lue_Fis_Live_Asetukset() {
  fis_live.jaljitys = GetPrivateProfileInt(OSIO, "Trace", 0, ini_polku) == 1 ? 1 : 0;
  GetPrivateProfileString(OSIO, "Palvelin", OLETUSPALVELIN, fis_live.palvelin, sizeof fis_live.palvelin, ini_polku);
  GetPrivateProfileString(OSIO, "User", "", fis_live.kayttaja, sizeof fis_live.kayttaja, ini_polku);
  // A User value shorter than 3 characters is taken as missing, and the key Käyttäjä is tried
  // instead.
  if (std::strlen(fis_live.kayttaja) < 3)
    GetPrivateProfileString(OSIO, "Käyttäjä", "", fis_live.kayttaja, sizeof fis_live.kayttaja, ini_polku);
  // No password is built in: without a stored one the password is empty
  // until the operator types it in the login dialog.
  if (Lue_Salasana_Asetuksista(OSIO, SUOJATUN_VAHIMMAISPITUUS, fis_live.salasana, sizeof fis_live.salasana) < 0)
    fis_live.salasana[0] = '\0';
  fis_live.portti = static_cast<std::int32_t>(GetPrivateProfileInt(OSIO, "Portti", OLETUSPORTTI, ini_polku));
  fis_live.odotus = static_cast<std::int32_t>(GetPrivateProfileInt(OSIO, "Wait", OLETUSODOTUS, ini_polku));
  GetPrivateProfileString(OSIO, "Kansio", "", fis_live.kansio, sizeof fis_live.kansio, ini_polku);
  char fis[16] = "";
  GetPrivateProfileString(OSIO, "FIS", "YES", fis, sizeof fis, ini_polku);
  fis_live.kirjekuori = (fis[0] == 'Y' || fis[0] == 'y') ? 1 : 0;
  Sulje_Lukutapahtuma();
  Sulje_Lopetustapahtuma();
  fis_live.yhdistetty = 0;
  return 1;
}

namespace {
// Sends a message and waits up to a second for a reply, which overwrites puskuri; when waiting,
// puskuri must hold FIS_VASTAUKSEN_KOKO + 1 bytes whatever the message length. Returns the reply's
// length, 0 when none came in time, the sent length when ei_odotusta is set, or a negative value
// on failure.
int Laheta_Ja_Odota(HWND ikkuna, char* puskuri, int pituus, int ei_odotusta) {
  if (pituus < 0) pituus = 0;
  const int lahetys = Laheta_Kokonaan(fis_live.soketti, puskuri, pituus);
  if (lahetys != 0) {
    Nayta_Virhekoodin_Teksti(ikkuna, lahetys, "send");
    return -lahetys;
  }
  if (fis_live.jaljitys) Kirjoita_Lokiin("FISsille", Ilman_Salasanaa(puskuri, pituus, true).c_str());
  if (ei_odotusta) return pituus;

  // Made at the first wait and kept for later messages until the link is cut. If it cannot be made
  // or bound, the socket is closed as well, since no reply could be awaited on it.
  if (fis_live.lukutapahtuma == nullptr) {
    fis_live.lukutapahtuma = WSACreateEvent();
    if (fis_live.lukutapahtuma == nullptr) {
      Nayta_Jarjestelmavirhe(ikkuna, "WSACreateEvent");
      fis_live.soketti = Sulje_Soketti(ikkuna, fis_live.soketti);
      return -1;
    }
    if (WSAEventSelect(fis_live.soketti, fis_live.lukutapahtuma, FD_READ | FD_CLOSE) != 0) {
      Nayta_Virhekoodin_Teksti(ikkuna, WSAGetLastError(), "WSAEventSelectRead|Close");
      WSACloseEvent(fis_live.lukutapahtuma);
      fis_live.lukutapahtuma = nullptr;
      fis_live.soketti = Sulje_Soketti(ikkuna, fis_live.soketti);
      return -1;
    }
  }
  // The event stays signalled until reset, so a signal left from an earlier reply would end this
  // wait at once.
  WSAResetEvent(fis_live.lukutapahtuma);
  const DWORD odotus = WaitForSingleObject(fis_live.lukutapahtuma, VASTAUKSEN_ODOTUS_MS);
  // Silence is no failure: the bytes went out, and 0 leaves the link marked up.
  if (odotus == WAIT_TIMEOUT) return 0;
  if (odotus != WAIT_OBJECT_0) return -1;

  char vastaus[FIS_VASTAUKSEN_KOKO + 1];
  // A single read that takes what has arrived, up to FIS_VASTAUKSEN_KOKO bytes; a wake-up with
  // nothing to read counts as no reply rather than blocking the thread.
  const ssize_t n = ::recv(fis_live.soketti, vastaus, FIS_VASTAUKSEN_KOKO, MSG_DONTWAIT);
  if (n < 0) {
    const int virhe = WSAGetLastError();
    if (virhe == EWOULDBLOCK || virhe == EAGAIN) return 0;
    Nayta_Virhekoodin_Teksti(ikkuna, virhe, "receive");
    return -virhe;
  }
  // The server closed the link: the message may not have reached it, so
  // this is a lost connection, not an empty reply.
  if (n == 0) {
    Nayta_Virhekoodin_Teksti(ikkuna, WSAECONNRESET, "receive");
    return -WSAECONNRESET;
  }
  vastaus[n] = '\0';
  std::memcpy(puskuri, vastaus, static_cast<std::size_t>(n) + 1);
  if (fis_live.jaljitys) Kirjoita_Lokiin("FIS <<--", vastaus);
  return static_cast<int>(n);
}
}  // namespace

int Laheta_Fis_Sanoma(HWND ikkuna, char* puskuri, int pituus, int ei_odotusta) {
  const int tulos = Laheta_Ja_Odota(ikkuna, puskuri, pituus, ei_odotusta);
  // Every sender then writes to the offline file instead of a dead link.
  if (tulos < 0) fis_live.yhdistetty = 0;
  return tulos;
}

int Laheta_Fis_Teksti(HWND ikkuna, const std::string& sanoma, int ei_odotusta, std::string* vastaus) {
  // The reply is copied over the sent text.
  std::vector<char> puskuri(sanoma.size() + FIS_VASTAUKSEN_KOKO + 1, '\0');
  sanoma.copy(puskuri.data(), sanoma.size());
  const int tulos = Laheta_Fis_Sanoma(ikkuna, puskuri.data(), static_cast<int>(sanoma.size()), ei_odotusta);
  // Without a wait the result is the sent length and the buffer still holds the sent text, so it
  // must not be handed out as a reply.
  if (vastaus != nullptr) *vastaus = tulos > 0 && ei_odotusta == 0 ? puskuri.data() : "";
  return tulos;
}

// polku must hold MAX_PATH characters. Without kysy it gets the full path and 0 returns at once:
// folder /data/fis, nation FIN and codex 1234 give /data/fis/FIN1234.xml. With kysy the operator
// picks the file, and a result of 0 from the dialog also makes its folder the new stored one.
int Fis_Varatiedoston_Nimi(HWND ikkuna, char* polku, int codex, int kysy) {
  const std::string kansio_ = Varatiedoston_Kansio();
  const std::string nimi = Varatiedoston_Perusnimi(codex);
  if (!kysy) {
    std::string koko = kansio_;
    if (koko.empty() || koko.back() != PATH_SEPARATOR) koko += PATH_SEPARATOR;
    Kopioi(polku, MAX_PATH, (koko + nimi).c_str());
    return 0;
  }
  Kopioi(polku, MAX_PATH, nimi.c_str());
  static constexpr char SUODATIN[] = "XML Files\0*.xml\0";
  const int tulos = Kysy_Tallennustiedosto(ikkuna, kansio_.c_str(), "xml", "Minne XML tehdään", polku, SUODATIN);
  if (tulos == 0) {
    std::string valittu = polku;
    const std::size_t erotin = valittu.find_last_of("/\\");
    // The separator is kept here and trimmed when Varatiedoston_Kansio reads the key; a bare file
    // name means the working folder.
    const std::string uusi = erotin == std::string::npos ? std::string(kansio) : valittu.substr(0, erotin + 1);
    Kopioi(fis_live.kansio, sizeof fis_live.kansio, uusi.c_str());
    WritePrivateProfileString(OSIO, "Kansio", uusi.c_str(), ini_polku);
  }
  return tulos;
}

int Kirjoita_Fis_Varatiedostoon(int codex, const char* teksti, HWND ikkuna) {
  char polku[MAX_PATH];
  Fis_Varatiedoston_Nimi(ikkuna, polku, codex, 0);
  std::FILE* f = std::fopen(polku, "ab");
  if (f == nullptr) {
    MessageBox(ikkuna, polku, "Tiedostoa ei ole", MB_OK);
    return -1;
  }
  // The password belongs to the live link only.
  const std::string rivi = Ilman_Salasanaa(teksti, static_cast<int>(std::strlen(teksti)), false) + "\n";
  // The result is only noted here, as the file must be closed in either case; the next test calls
  // fclose first, and buffered bytes may fail only then.
  const bool kirjoitettu = std::fwrite(rivi.data(), 1, rivi.size(), f) == rivi.size();
  // A full disk is no success: the queue keeps lines only until they are written.
  if (std::fclose(f) != 0 || !kirjoitettu) {
    MessageBox(ikkuna, polku, "Tiedostoa ei ole", MB_OK);
    return -1;
  }
  return 1;
}

// Returns 1 with fis_live holding the new link, or 0 with the old link untouched, since nothing in
// fis_live changes until the socket and the shutdown event both exist.
int Yhdista_Fis_Liveen(HWND ikkuna, const char* palvelin, int portti) {
  if (palvelin == nullptr || std::strlen(palvelin) < 4) {
    MessageBox(ikkuna, "Osoitekenttä on liian lyhyt", "FIS", MB_OK);
    return 0;
  }
  in_addr osoite{};
  // A numeric address skips the name lookup. Otherwise the first IPv4 result is copied out before
  // the list is freed.
  if (inet_pton(AF_INET, palvelin, &osoite) != 1) {
    addrinfo vihje{};
    vihje.ai_family = AF_INET;
    vihje.ai_socktype = SOCK_STREAM;
    addrinfo* loydetyt = nullptr;
    const int virhe = getaddrinfo(palvelin, nullptr, &vihje, &loydetyt);
    if (virhe != 0 || loydetyt == nullptr) {
      // Tell the operator, in the resolver's words, why the name failed.
      MessageBox(ikkuna, virhe != 0 ? gai_strerror(virhe) : palvelin, "getaddrinfo", MB_OK);
      if (loydetyt != nullptr) freeaddrinfo(loydetyt);
      return 0;
    }
    osoite = reinterpret_cast<const sockaddr_in*>(loydetyt->ai_addr)->sin_addr;
    freeaddrinfo(loydetyt);
  }
  const SOCKET s = MakeConnection(osoite.s_addr, portti);
  // A failed connection ends the login here; MakeConnection has told why.
  // A link already up stays as it was.
  if (s == INVALID_SOCKET) return 0;
  HANDLE lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (lopetus == nullptr) {
    Nayta_Jarjestelmavirhe(ikkuna, "CreateEvent for shutdown failed");
    Sulje_Soketti(ikkuna, s);
    return 0;
  }
  // Only now is the old link given up for the new one.
  Katkaise_Fis_Live();
  // Set after Katkaise_Fis_Live, which clears these same fields; set earlier, the new socket would
  // be closed in place of the old one.
  fis_live.soketti = s;
  fis_live.lopetustapahtuma = lopetus;
  fis_live.portti = portti;
  fis_live.yhdistetty = 1;
  return 1;
}

// Can be called with no link, as each handle is tested before it is closed. The read event goes
// before the socket it is bound to.
void Katkaise_Fis_Live() {
  Sulje_Lukutapahtuma();
  Sulje_Lopetustapahtuma();
  if (fis_live.soketti != INVALID_SOCKET) fis_live.soketti = Sulje_Soketti(nullptr, fis_live.soketti);
  fis_live.yhdistetty = 0;
}

namespace {

void Tayta_Kansiot(HWND dialogi, const char* kansio_) {
  Tayta_Kansiolista(dialogi, FISL_KANSIO, kansio_[0] != '\0' ? kansio_ : kansio);
  SendDlgItemMessage(dialogi, FISL_KANSIO, CB_SETCURSEL, 0, 0);
  SendDlgItemMessage(dialogi, FISL_KANSIO, CB_SHOWDROPDOWN, TRUE, 0);
}

std::string Kansiolistan_Teksti(HWND dialogi) {
  char t[MAX_PATH] = "";
  GetDlgItemText(dialogi, FISL_KANSIO, t, sizeof t);
  return t;
}

void Kirjaudu(HWND dialogi) {
  // The typed values replace the link's own only once the login succeeds:
  // a link that was up before a failed attempt goes on as it was.
  char kayttaja[sizeof fis_live.kayttaja] = "";
  char salasana[sizeof fis_live.salasana] = "";
  GetDlgItemText(dialogi, FISL_KAYTTAJA, kayttaja, sizeof kayttaja);
  GetDlgItemText(dialogi, FISL_SALASANA, salasana, sizeof salasana);
  BOOL ok = FALSE;
  const UINT portti = GetDlgItemInt(dialogi, FISL_PORTTI, &ok, FALSE);
  char palvelin[sizeof fis_live.palvelin] = "";
  GetDlgItemText(dialogi, FISL_PALVELIN, palvelin, sizeof palvelin);
  // The old link may still be up after a failed attempt, so the box shows the actual state. A port
  // field that is no number falls back to the current port.
  if (!Yhdista_Fis_Liveen(dialogi, palvelin, ok ? static_cast<int>(portti) : fis_live.portti)) {
    CheckDlgButton(dialogi, FISL_YHDISTETTY, fis_live.yhdistetty ? BST_CHECKED : BST_UNCHECKED);
    return;
  }
  Kopioi(fis_live.kayttaja, sizeof fis_live.kayttaja, kayttaja);
  Kopioi(fis_live.salasana, sizeof fis_live.salasana, salasana);
  CheckDlgButton(dialogi, FISL_YHDISTETTY, BST_CHECKED);
  const bool visma = IsDlgButtonChecked(dialogi, FISL_VISMA) == BST_CHECKED;
  fis_live.kirjekuori = visma ? 0 : 1;
  fis_live.jaljitys = IsDlgButtonChecked(dialogi, FISL_LOKI) == BST_CHECKED ? 1 : 0;
  Kopioi(fis_live.palvelin, sizeof fis_live.palvelin, palvelin);
  WritePrivateProfileString(OSIO, "FIS", visma ? "NO" : "YES", ini_polku);
  WritePrivateProfileString(OSIO, "Palvelin", palvelin, ini_polku);
  char luku[16];
  std::snprintf(luku, sizeof luku, "%d", fis_live.portti);
  WritePrivateProfileString(OSIO, "Portti", luku, ini_polku);
  std::snprintf(luku, sizeof luku, "%d", fis_live.odotus);
  WritePrivateProfileString(OSIO, "Wait", luku, ini_polku);
  WritePrivateProfileString(OSIO, "User", fis_live.kayttaja, ini_polku);
  Tallenna_Salasana_Asetuksiin(OSIO, fis_live.salasana);
  WritePrivateProfileString(OSIO, "Trace", fis_live.jaljitys ? "1" : "0", ini_polku);
}

// Also runs on cancel, so the folder shown is stored whichever way the dialog is left; with
// nothing selected the working folder is stored.
void Palaa(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, FISL_KANSIO, CB_GETCURSEL, 0, 0);
  std::string k = Kansiolistan_Teksti(dialogi);
  if (valittu == CB_ERR || k.empty()) k = kansio;
  Kopioi(fis_live.kansio, sizeof fis_live.kansio, k.c_str());
  WritePrivateProfileString(OSIO, "Kansio", fis_live.kansio, ini_polku);
  EndDialog(dialogi, 1);
}

// The first item (the folder itself) goes up one level, any other is entered.
void Vaihda_Kansiota(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, FISL_KANSIO, CB_GETCURSEL, 0, 0);
  if (valittu == CB_ERR) return;
  char t[MAX_PATH] = "";
  if (SendDlgItemMessage(dialogi, FISL_KANSIO, CB_GETLBTEXT, static_cast<WPARAM>(valittu),
                         reinterpret_cast<LPARAM>(t)) == CB_ERR)
    return;
  std::string k = t;
  // /data/fis/ is trimmed to /data/fis and cut to /data; /data has its only separator at 0, so one
  // character is kept and the result is /, not an empty path.
  if (valittu == 0) {
    while (k.size() > 1 && (k.back() == '/' || k.back() == '\\')) k.pop_back();
    const std::size_t erotin = k.find_last_of("/\\");
    if (erotin != std::string::npos) k.erase(erotin == 0 ? 1 : erotin);
  }
  Tayta_Kansiot(dialogi, k.c_str());
}

}  // namespace

INT_PTR DlgFislogin(HWND dialogi, UINT viesti, WPARAM wparam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta_Verkko();
      // With a link up the settings are not read again, as that would close its events and mark it
      // down.
      if (!fis_live.yhdistetty) Lue_Fis_Live_Asetukset();
      SetDlgItemText(dialogi, FISL_PALVELIN, fis_live.palvelin);
      SetDlgItemText(dialogi, FISL_KAYTTAJA, fis_live.kayttaja);
      SetDlgItemText(dialogi, FISL_SALASANA, fis_live.salasana);
      SetDlgItemInt(dialogi, FISL_PORTTI, static_cast<UINT>(fis_live.portti), TRUE);
      Tayta_Kansiot(dialogi, fis_live.kansio);
      CheckDlgButton(dialogi, FISL_YHDISTETTY, fis_live.yhdistetty ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialogi, FISL_VISMA, fis_live.kirjekuori ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialogi, FISL_LOKI, fis_live.jaljitys ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case FISL_KIRJAUDU:
          Kirjaudu(dialogi);
          return TRUE;
        case FISL_ULOS:
          Katkaise_Fis_Live();
          CheckDlgButton(dialogi, FISL_YHDISTETTY, BST_UNCHECKED);
          Palaa(dialogi);
          return TRUE;
        case FISL_PALAA:
        case IDCANCEL:
          Palaa(dialogi);
          return TRUE;
        case FISL_SELAA:
          Tayta_Kansiot(dialogi, Kansiolistan_Teksti(dialogi).c_str());
          return TRUE;
        case FISL_KANSIO:
          if (HIWORD(wparam) == CBN_DBLCLK) Vaihda_Kansiota(dialogi);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
