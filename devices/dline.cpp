// The ALGE D-line display: the reader thread and the service window that
// writes the display's registers and shows what it answers.
#include "devices/dline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallilukijat.h"
#include "devices/mallimonitorit.h"
#include "devices/monitorit.h"
#include "devices/porttien_avaus.h"
#include "racedata/asetukset.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"

namespace {

constexpr int LUKU = 16;           // bytes asked for by one read
constexpr int NAYTETTAVIA = 16;    // bytes of a burst shown in the list
constexpr int KOMENNON_PITUUS = 23;
constexpr int DATARIVIN_PITUUS = 29;
constexpr char ESC = 0x1B;

// A copy of the burst to the service window; the copy stays with the
// reader's side only when it could not be posted.
void Laheta_Purske(const Kellolaite& l, const char* tavut, int n) {
  const HWND ikkuna = l.ikkuna.load();
  if (!IsWindow(ikkuna)) return;
  char* kopio = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
  if (kopio == nullptr) return;
  std::memcpy(kopio, tavut, static_cast<std::size_t>(n));
  kopio[n] = 0;
  const WPARAM w = MAKEWPARAM(static_cast<WORD>(DLINE_PURSKE), static_cast<WORD>(n));
  if (!PostMessage(ikkuna, WM_COMMAND, w, reinterpret_cast<LPARAM>(kopio))) std::free(kopio);
}

bool Lopetetaan(const Kellolaite& l) {
  return l.tila <= 0 || (l.lopetus && WaitForSingleObject(l.lopetus, 0) == WAIT_OBJECT_0);
}

}  // namespace

DWORD Lue_Dline_saie(void* parametri) {
  const int portti = parametri ? *static_cast<int*>(parametri) : -1;
  if (portti < 0 || portti >= KELLOLAITTEITA) return 1;
  Kellolaite& l = kellolaitteet[portti];
  const HANDLE kahva = l.sarjaportti;
  Talleta_Portin_Asetukset(portti);
  PurgeComm(kahva, PURGE_RXCLEAR | PURGE_TXCLEAR);
  l.tila = 20;
  // The burst is kept NUL-ended in the port's buffer; one that would not fit
  // is handed on as it stands and the next begins.
  char* const puskuri = l.puskuri;
  const int tilaa = puskuri ? static_cast<int>(l.kapasiteetti) - 1 : -1;
  int taytto = 0;
  if (tilaa >= LUKU) puskuri[0] = 0;
  while (tilaa >= LUKU && !Lopetetaan(l)) {
    if (taytto + LUKU > tilaa) {
      Laheta_Purske(l, puskuri, taytto);
      taytto = 0;
    }
    DWORD luettu = 0;
    if (!ReadFile(kahva, puskuri + taytto, LUKU, &luettu, nullptr)) {
      // Tried again, but not in a tight loop while the device stays away.
      Lukijan_Tauko(l, std::max<std::int32_t>(l.Polling, 10));
      continue;
    }
    if (luettu > 0) {
      taytto += static_cast<int>(luettu);
      puskuri[taytto] = 0;
      continue;
    }
    if (taytto > 0) Laheta_Purske(l, puskuri, taytto);
    taytto = 0;
    puskuri[0] = 0;
    Lukijan_Tauko(l, l.Polling);
  }
  Sulje_Portti(portti);
  l.saie = INVALID_HANDLE_VALUE;
  return 0;
}

// ---- The service window ---------------------------------------------------------------------

namespace {

// Paced, as the display wants it; nothing goes to a port whose handle is gone.
void Kirjoita_Naytolle(HWND dialogi, const std::string& tavut) {
  const int portti = Monitorin_Indeksi(dialogi);
  if (portti < 0 || tavut.empty()) return;
  const HANDLE kahva = kellolaitteet[portti].sarjaportti;
  if (!Sarjakahva(kahva)) return;
  Kirjoita_Lahtokellolle(kahva, tavut.data(), static_cast<int>(tavut.size()), false, false);
}

std::string Kentta(HWND dialogi, int id, int pituus) {
  char teksti[64] = "";
  GetDlgItemText(dialogi, id, teksti, std::min<int>(pituus + 1, sizeof teksti));
  return teksti;
}

int Heksanumero(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// "\n" LF, "\r" CR, a backslash and two hexadecimal digits that byte (a
// digit that is not hexadecimal counts 0); the rest as it stands, also a
// backslash too near the end for its two digits.
std::string Pura_Koodit(const std::string& teksti) {
  std::string tavut;
  for (std::size_t i = 0; i < teksti.size(); ++i) {
    if (teksti[i] != '\\' || i + 1 >= teksti.size()) {
      tavut += teksti[i];
    } else if (teksti[i + 1] == 'n') {
      tavut += '\n';
      ++i;
    } else if (teksti[i + 1] == 'r') {
      tavut += '\r';
      ++i;
    } else if (i + 2 < teksti.size()) {
      tavut += static_cast<char>(Heksanumero(teksti[i + 1]) * 16 + Heksanumero(teksti[i + 2]));
      i += 2;
    } else {
      tavut += teksti[i];
    }
  }
  return tavut;
}

std::string Rekisteriin(int rekisteri, int arvo) {
  char tavut[16];
  std::snprintf(tavut, sizeof tavut, "%cW0%02d%02d", ESC, rekisteri, std::clamp(arvo, 0, 99));
  return tavut;
}

int Sijainti(HWND dialogi, int id) { return static_cast<int>(GetDlgItemInt(dialogi, id, nullptr, FALSE)); }

// "Dk": register 2k + 19 from the first row, 2k + 20 from the second.
void Aseta_Sarake(HWND dialogi, int k) {
  Kirjoita_Naytolle(dialogi, Rekisteriin(2 * k + 19, Sijainti(dialogi, DLINE_RIVI1 + k - 1)));
  Kirjoita_Naytolle(dialogi, Rekisteriin(2 * k + 20, Sijainti(dialogi, DLINE_RIVI2 + k - 1)));
}

void Tyhjenna_Lista(HWND dialogi) { SendDlgItemMessage(dialogi, DLINE_LISTA, LB_RESETCONTENT, 0, 0); }

std::string Escilla(const char* komento) { return std::string(1, ESC) + komento; }

void Nayta_Purske(HWND dialogi, int n, char* kopio) {
  std::string rivi = "bytes=" + std::to_string(n) + " ";
  for (int i = 0; i < std::min(n, NAYTETTAVIA); ++i) {
    const auto tavu = static_cast<unsigned char>(kopio[i]);
    char merkki[8];
    std::snprintf(merkki, sizeof merkki, tavu < 33 ? "<%02X>" : "%c", tavu);
    rivi += merkki;
  }
  SendDlgItemMessage(dialogi, DLINE_LISTA, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  Vapauta_Muisti(dialogi, kopio);
}

bool Alusta(HWND dialogi, LPARAM parametri) {
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  SetWindowLongPtr(dialogi, DWLP_USER, portti);
  if (portti < 0) return false;
  Kellolaite& p = kellolaitteet[portti];
  if (!(p.yhteysliput & YHTEYS_SARJA) || p.porttinumero < 0 || !Sarjakahva(p.sarjaportti)) return false;
  p.ikkuna = dialogi;
  char nimi[64];
  Portin_Yhteysteksti(p, nimi, sizeof nimi);
  SetDlgItemText(dialogi, DLINE_PORTTI, nimi);
  static const int ensimmainen[DLINE_SARAKKEITA] = {1, 2, 3, 4, 5, 6, 0, 0};
  for (int k = 0; k < DLINE_SARAKKEITA; ++k) {
    SetDlgItemInt(dialogi, DLINE_RIVI1 + k, static_cast<UINT>(ensimmainen[k]), FALSE);
    SetDlgItemInt(dialogi, DLINE_RIVI2 + k, static_cast<UINT>(9 + k), FALSE);
  }
  SetDlgItemText(dialogi, DLINE_KIRKKAUS, "17");
  // The backslash and r are typed text, turned into CR when sent.
  SetDlgItemText(dialogi, DLINE_DATARIVI, Seurantatarkkuus == '?' ? "123456   : .   \\r" : "123456  : : .  \\r");
  Tyhjenna_Lista(dialogi);
  Kirjoita_Naytolle(dialogi, Escilla("TS?"));
  return true;
}

// The port forgets the window, and no burst still queued for it is lost.
void Sulkeutuu(HWND dialogi) {
  const int portti = Monitorin_Indeksi(dialogi);
  if (portti >= 0 && kellolaitteet[portti].ikkuna == dialogi) kellolaitteet[portti].ikkuna = nullptr;
  MSG jonossa;
  while (PeekMessage(&jonossa, dialogi, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    if (LOWORD(jonossa.wParam) == DLINE_PURSKE && jonossa.lParam != 0)
      Vapauta_Muisti(dialogi, reinterpret_cast<void*>(jonossa.lParam));
}

void Komento(HWND dialogi, int id) {
  if (id >= DLINE_D1 && id < DLINE_D1 + DLINE_SARAKKEITA) {
    Aseta_Sarake(dialogi, id - DLINE_D1 + 1);
    return;
  }
  switch (id) {
    case DLINE_RESET:
      Tyhjenna_Lista(dialogi);
      Kirjoita_Naytolle(dialogi, Escilla("RST"));
      break;
    case DLINE_SM5:
      Kirjoita_Naytolle(dialogi, Escilla("SM5"));
      break;
    case DLINE_ASETA:
      Kirjoita_Naytolle(dialogi, Escilla("W") + Kentta(dialogi, DLINE_OSOITE, 3) + Kentta(dialogi, DLINE_ARVO, 2));
      break;
    case DLINE_DAY_OFF:
      Kirjoita_Naytolle(dialogi, Escilla("W01810"));
      break;
    case DLINE_ASETA_KIRKKAUS:
      Kirjoita_Naytolle(dialogi, Escilla("W013") + Kentta(dialogi, DLINE_KIRKKAUS, 2));
      break;
    case DLINE_KAIKKI:
      for (int k = 1; k <= DLINE_SARAKKEITA; ++k) Aseta_Sarake(dialogi, k);
      Kirjoita_Naytolle(dialogi, Escilla("SM5"));
      break;
    case DLINE_LAHETA_KOMENTO:
      Kirjoita_Naytolle(dialogi, Pura_Koodit(Kentta(dialogi, DLINE_KOMENTO, KOMENNON_PITUUS)));
      break;
    case DLINE_LAHETA_DATARIVI:
      Kirjoita_Naytolle(dialogi, Pura_Koodit(Kentta(dialogi, DLINE_DATARIVI, DATARIVIN_PITUUS)));
      break;
    case DLINE_TYHJAA:
      Tyhjenna_Lista(dialogi);
      break;
    case DLINE_SULJE:
    case IDCANCEL:
      DestroyWindow(dialogi);
      break;
    default:
      break;
  }
}

}  // namespace

INT_PTR DlgDline(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      // Only a serial port with its COM number can talk to the display.
      if (!Alusta(dialogi, lParam)) DestroyWindow(dialogi);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == DLINE_PURSKE) {
        if (lParam != 0) Nayta_Purske(dialogi, static_cast<int>(HIWORD(wParam)), reinterpret_cast<char*>(lParam));
      } else if (HIWORD(wParam) == BN_CLICKED) {
        Komento(dialogi, LOWORD(wParam));
      }
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      Sulkeutuu(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
