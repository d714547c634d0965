// The service window of the MyLaps P3 decoder: the received records as
// hexadecimal lines (newest on top), one picked record's fields, and the
// queries and clock settings the decoder takes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitelokit.h"
#include "devices/lukijat.h"
#include "devices/mallimonitorit.h"
#include "devices/monitorit.h"
#include "devices/p3.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"

namespace {

// Shows the traffic of one decoder port and lets the user query the decoder or set its clock.
// Alusta ties the dialog to its port; byte blocks then arrive as WM_PORTIN_TAVUT messages, and
// Listaa_P3_Tavut turns them into list lines numbered within their record. Picking a line has
// Nayta_P3_Tietue join the record again by those numbers, unescape it and list its fields through
// Nakyma. The buttons build records with the functions of p3.cpp and pass them to Laheta.
// DWLP_USER holds the port index and GWLP_USERDATA the running line number, so neither is free for
// other use.
constexpr int RIVIN_MERKIT = 96;       // hexadecimal characters of a list line
constexpr int TIETUEEN_TAVUT = 500;    // most bytes of a record joined for its fields
// The type ends at the tenth unescaped byte. With a bare SOR and nine escaped bytes that takes 19
// received bytes, so 20 are enough.
constexpr int STATUKSEN_TUTKINTA = 20;  // bytes looked at for a Status record
constexpr int ENINTAAN_OHITUKSIA = 30;

// Null when the window was opened without a valid port, which Alusta marks with -1; callers test
// for it.
Kellolaite* Ikkunan_Portti(HWND d) {
  const LONG_PTR i = GetWindowLongPtr(d, DWLP_USER);
  return i >= 0 && i < KELLOLAITTEITA ? &kellolaitteet[i] : nullptr;
}
int Ikkunan_Indeksi(HWND d) {
  const LONG_PTR i = GetWindowLongPtr(d, DWLP_USER);
  return i >= 0 && i < KELLOLAITTEITA ? static_cast<int>(i) : -1;
}

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, P3_TILA, teksti); }

void Nayta_Aikaleima(HWND d) {
  const Kellolaite* p = Ikkunan_Portti(d);
  // Until the port has a time above 0 the field keeps what it shows.
  if (p == nullptr || p->ViimeksiSaatuAika <= 0) return;
  char teksti[16];
  Aika_Tekstiksi_Kaksoispistein(teksti, p->ViimeksiSaatuAika, '@');
  SetDlgItemText(d, P3_AIKALEIMA, teksti);
}

void Nayta_Kytkenta(HWND d, const Kellolaite& p) {
  char teksti[96];
  if (p.yhteysliput & YHTEYS_SARJA) {
    char com[32];
    Portin_Yhteysteksti(p, com, sizeof com);
    std::snprintf(teksti, sizeof teksti, "MyLaps uses serial port %s", com);
  } else if (p.soketti >= 0) {
    // The address is in network byte order, so its bytes in memory are the dotted parts from left
    // to right.
    const auto* t = reinterpret_cast<const unsigned char*>(&p.osoite.sin_addr.s_addr);
    std::snprintf(teksti, sizeof teksti, "MyLaps uses IP %d.%d.%d.%d : %d", t[0], t[1], t[2], t[3], p.porttinumero);
  } else {
    std::snprintf(teksti, sizeof teksti, "MyLaps not connected");
  }
  Tila(d, teksti);
}

// Finished once by its builder; logged as sent and written to the port
// (a network port without its socket gets nothing).
void Laheta(HWND d, const unsigned char* tietue, int n) {
  const int portti = Ikkunan_Indeksi(d);
  Kellolaite* p = Ikkunan_Portti(d);
  if (p == nullptr || n < 1) return;
  // The log comes before the connection test, so it also holds records that a port without a
  // socket was not given.
  if (p->LiputC & LAITE_C_KELLOLOKI) Kirjaa_Tavulokiin(tietue, n, false);
  if (!(p->yhteysliput & YHTEYS_SARJA) && p->soketti < 0) return;
  Kirjoita_Porttiin(portti, reinterpret_cast<const char*>(tietue), n);
}

void Kysy(HWND d, P3_Kysely kysely, const char* teksti = nullptr, std::uint32_t eka = 0, std::uint32_t vika = 0) {
  unsigned char tietue[P3_TIETUEEN_TILA];
  // The record is built while the arguments are evaluated, so tietue is filled before Laheta reads
  // it.
  Laheta(d, tietue, Tee_P3_Kysely(kysely, tietue, teksti, eka, vika));
}

void Aseta_Kello(HWND d, int sekunnit) {
  unsigned char tietue[P3_TIETUEEN_TILA];
  // Building the record waits for the next full second, up to 1000 ms, and the window stands still
  // meanwhile. The record must be written right after that wait, so nothing slow belongs between
  // the two.
  Laheta(d, tietue, Tee_P3_Aikaviesti(tietue, sekunnit));
}

void Kysy_Ohitukset(HWND d) {
  const int eka = static_cast<int>(GetDlgItemInt(d, P3_ENSIMMAINEN, nullptr, TRUE));
  int maara = static_cast<int>(GetDlgItemInt(d, P3_MAARA, nullptr, TRUE));
  if (maara < 1) return;
  // The cut count is written back, so the user sees how many are really asked for.
  if (maara > ENINTAAN_OHITUKSIA) {
    maara = ENINTAAN_OHITUKSIA;
    SetDlgItemInt(d, P3_MAARA, static_cast<UINT>(maara), TRUE);
  }
  // Both ends are included: first 1 and count 30 ask for 1 to 30. The first field then moves to
  // 31, so the next press continues from there.
  Kysy(d, P3_Kysely::ohitukset, nullptr, static_cast<std::uint32_t>(eka), static_cast<std::uint32_t>(eka + maara - 1));
  SetDlgItemInt(d, P3_ENSIMMAINEN, static_cast<UINT>(eka + maara), TRUE);
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "Asked passings between %d - %d", eka, eka + maara);
  Tila(d, teksti);
}

// hh.mm.ss typed: the seconds of day, or -1 for a text too short.
int Annettu_Aika(const char* t) {
  // Tested first, because the digits are read from fixed places up to index 7.
  if (std::strlen(t) < 8) return -1;
  auto luku = [&](int i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
  for (int i : {0, 1, 3, 4, 6, 7})
    if (t[i] < '0' || t[i] > '9') return -1;
  // The characters at 2 and 5 are not looked at, so 12.30.15 and 12:30:15 both give 12 * 3600 + 30
  // * 60 + 15 = 45015.
  return luku(0) * 3600 + luku(3) * 60 + luku(6);
}

void Aseta_Annettu_Aika(HWND d) {
  char teksti[32] = "";
  GetDlgItemText(d, P3_AIKA, teksti, sizeof teksti);
  const int s = Annettu_Aika(teksti);
  if (s < 0) return;
  char naytto[16];
  Aika_Tekstiksi_Kaksoispistein(naytto, s * 1000, '=');
  SetDlgItemText(d, P3_AIKA, naytto);
  // Set before the clock record is made, since Aseta_Kello holds this thread until the second
  // turns.
  Tila(d, "Send time to MyLaps");
  Aseta_Kello(d, s);
}

void Alusta(HWND d, LPARAM parametri) {
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  // Must come before Ikkunan_Portti is used below, which reads the index from here.
  SetWindowLongPtr(d, DWLP_USER, portti);
  ShowWindow(GetDlgItem(d, P3_INDEKSI), SW_HIDE);
  SetDlgItemInt(d, P3_INDEKSI, static_cast<UINT>(portti), TRUE);
  SetDlgItemInt(d, P3_MAARA, 1, TRUE);
  SetDlgItemInt(d, P3_ENSIMMAINEN, 1, TRUE);
  // Long enough for Annettu_Aika but with blanks where digits belong, so an untouched field is
  // rejected and nothing is sent.
  SetDlgItemText(d, P3_AIKA, "  .  .  ");
  Kellolaite* p = Ikkunan_Portti(d);
  if (p == nullptr) return;
  // From here on the port knows this window; Sulkeutuu takes it back.
  p->ikkuna = d;
  CheckDlgButton(d, P3_LOKI, (p->LiputC & LAITE_C_KELLOLOKI) ? BST_CHECKED : BST_UNCHECKED);
  // The name may fill its array without a NUL, so its length is bounded before it is used as a
  // string.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(d, nimi.c_str());
  Nayta_Kytkenta(d, *p);
  Nayta_Aikaleima(d);
}

// The port forgets the window and no block it was sent is left.
void Sulkeutuu(HWND d) {
  Kellolaite* p = Ikkunan_Portti(d);
  // The port lets go first, so that no new block is queued behind the loop that frees the waiting
  // ones. A port already tied to another window is left alone.
  if (p != nullptr && p->ikkuna == d) p->ikkuna = nullptr;
  MSG jonossa;
  while (PeekMessage(&jonossa, d, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_REMOVE))
    std::free(reinterpret_cast<void*>(jonossa.lParam));
}

// ---- One record's fields ---------------------------------------------------------------

struct Nakyma {
  HWND d;
  void Rivi(const char* teksti) const { SendDlgItemMessage(d, P3_TIETUE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(teksti)); }
  // With no further arguments the plain overload is chosen, so finished text is not read as a
  // format and a percent sign in it does no harm. Formatted lines are cut to 159 characters.
  template <typename... A>
  void Rivi(const char* muoto, A... a) const {
    char t[160];
    std::snprintf(t, sizeof t, muoto, a...);
    Rivi(t);
  }
  // Grows as needed, so a long field is not cut as in the formatted lines; a count of 0 or less
  // shows only the heading.
  void Tavut(const char* alku, const unsigned char* p, int n) const {
    std::string t(alku);
    char h[4];
    for (int i = 0; i < n; ++i) {
      std::snprintf(h, sizeof h, "%02x ", p[i]);
      t += h;
    }
    Rivi(t.c_str());
  }
  // Microseconds since 1970 as the decoder's time and date.
  void Aika(const char* nimi, std::uint64_t us) const {
    // Broken down as UTC, without the computer's time zone: 1700000000123456 shows as
    // 22:13:20.123.
    const auto s = static_cast<std::time_t>(us / 1000000);
    std::tm tm{};
    gmtime_r(&s, &tm);
    Rivi("%s %02d:%02d:%02d.%03d", nimi, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(us / 1000 % 1000));
    Rivi("%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  }
};

const char* Tietuetyyppi(unsigned tor) {
  switch (tor) {
    case 0: return "Reset:";
    case 1: return "Passing:";
    case 2: return "Status:";
    case 3: return "Version:";
    case 4: return "Resend Passing:";
    case 5: return "Clear Passing:";
    case 18: return "Timing Setting:";
    case 19: return "Server Setting:";
    case 21: return "Session:";
    case 22: return "Network Settings:";
    case 24: return "Watchdog:";
    case 28: return "Unlock:";
    case 32: return "Ping:";
    case 36: return "Get Time:";
    case 40: return "General Settings:";
    case 45: return "Signals:";
    case 47: return "Loop Trigger:";
    case 48: return "GPS:";
    case 69: return "First Contact:";
    case 74: return "Timeline:";
    case 0xFFFF: return "Error:";
    default: return nullptr;
  }
}

// The field by the record type's names: false for one it does not name.
bool Nimetty_Kentta(const Nakyma& n, unsigned tor, unsigned tagi, const unsigned char* a, int k) {
  // Holds only the first 8 bytes of a longer field; what is shown as bytes or text therefore uses
  // a and k.
  const std::uint64_t v = P3_Kentan_Arvo(a, k);
  const auto i = static_cast<long long>(v);
  // These tags read the same in every record type, so they are tried before the type is looked at.
  switch (tagi) {
    case 0x81: n.Tavut("Decoder MAC: ", a, k); return true;
    case 0x83: n.Rivi("Controller id: %lld", i); return true;
    case 0x85: n.Rivi("Request id: %lld", i); return true;
    default: break;
  }
  // The same tag means different things by type: 0x0A is a text code in a passing but a satellite
  // count in a status record.
  switch (tor) {
    case 1:
      switch (tagi) {
        case 0x01: n.Rivi("Passing number: %lld", i); return true;
        case 0x03: n.Rivi("Transponder: %lld", i); return true;
        case 0x04: n.Aika("RTC:", v); return true;
        case 0x05: n.Rivi("Angle: %lld", i); return true;
        case 0x06: n.Rivi("Hits: %lld", i); return true;
        case 0x08: n.Rivi("Flags: %04llX", i); return true;
        // The field has no NUL of its own, so its length limits the print.
        case 0x0A: n.Rivi("Transponder code: %.*s", k, reinterpret_cast<const char*>(a)); return true;
        case 0x10: n.Aika("UTC:", v); return true;
        case 0x13: n.Rivi("RTC id: %lld", i); return true;
        // The value is in tenths: 124 shows as 12.4.
        case 0x30: n.Rivi("Voltage: %4.1f", static_cast<double>(v) / 10); return true;
        case 0x31: n.Rivi("Temperature: %lld", i); return true;
        default: return false;
      }
    case 2:
      switch (tagi) {
        case 0x01: n.Rivi("Flags: %04llX", i); return true;
        case 0x06: n.Rivi("GPS: %02llx", i); return true;
        case 0x07: n.Rivi("Temperature:%lld C", i); return true;
        case 0x0A: n.Rivi("Satellites: %lld", i); return true;
        case 0x0B: n.Rivi("Loops in use: %lld", i); return true;
        case 0x0C: n.Rivi("Volts: %4.1f", static_cast<double>(v) / 10); return true;
        default: return false;
      }
    case 21:
      if (tagi == 0x03) n.Rivi("First: %lld", i);
      else if (tagi == 0x04) n.Rivi("Last: %lld", i);
      else return false;
      return true;
    case 40:
      switch (tagi) {
        case 0x01: n.Aika("RTC: ", v); return true;
        case 0x02: n.Rivi(v ? "First Contact: TRUE" : "First Contact: FALSE"); return true;
        case 0x03: n.Rivi(v ? "Decoder Mode: Drone" : "Decoder Mode: RC"); return true;
        case 0x04: n.Rivi("Interval status: %04llX", i); return true;
        default: return false;
      }
    case 36:
      switch (tagi) {
        case 0x01: n.Aika("RTC:", v); return true;
        case 0x04: n.Aika("UTC:", v); return true;
        case 0x06: n.Rivi("GPS: %02llx", i); return true;
        default: return false;
      }
    default:
      return false;
  }
}

int Heksa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Listan_Rivi(HWND d, int i) {
  const LRESULT pituus = SendDlgItemMessage(d, P3_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  // A missing line gives a negative length and so an empty string.
  if (pituus < 0) return {};
  // One byte more than the text, for the NUL that the list box writes; the resize then drops it.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(d, P3_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
  rivi.resize(std::strlen(rivi.c_str()));
  return rivi;
}

// The window's own state (its user data): the next line's continuation number.
void Jatko(HWND d, LONG_PTR n) { SetWindowLongPtr(d, GWLP_USERDATA, n); }
LONG_PTR Jatko(HWND d) { return GetWindowLongPtr(d, GWLP_USERDATA); }

void Lisaa_Rivi(HWND d, const std::string& rivi) {
  const LRESULT kohta = SendDlgItemMessage(d, P3_LISTA, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  // A line that was not added does not use up a number, so the numbers of a record stay unbroken.
  if (kohta < 0) return;
  // The number lets Nayta_P3_Tietue find the record's other lines: 0 is its first line, higher
  // numbers its continuations above it.
  SendDlgItemMessage(d, P3_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(kohta), Jatko(d));
  Jatko(d, Jatko(d) + 1);
}

}  // namespace

int Listaa_P3_Tavut(const char* lohko, int n, HWND ikkuna, bool nayta_status) {
  const auto* t = reinterpret_cast<const unsigned char*>(lohko);
  if (n < 1) return 0;
  unsigned char alku[STATUKSEN_TUTKINTA];
  const int m = Pura_P3_Escapet(t, std::min(n, STATUKSEN_TUTKINTA), alku, sizeof alku);
  // The first record's type decides for the whole block. A block that begins in the middle of a
  // record has no SOR here and is listed.
  if (!nayta_status && m >= 10 && alku[0] == P3_SOR && (alku[8] | alku[9] << 8) == 2) return 0;
  int riveja = 0;
  std::string rivi;
  char h[4];
  for (int i = 0; i < n; ++i) {
    // A received SOR byte is a record's start, as those inside a record are escaped. A record of
    // 100 bytes gives lines of 48, 48 and 4 bytes, numbered 0, 1 and 2.
    if ((t[i] == P3_SOR || rivi.size() >= RIVIN_MERKIT) && !rivi.empty()) {
      Lisaa_Rivi(ikkuna, rivi);
      ++riveja;
      rivi.clear();
    }
    // Reset only after the pending line was added above, since that line still belongs to the
    // previous record. Without a SOR the count goes on, so a record split over two blocks stays
    // one.
    if (t[i] == P3_SOR) Jatko(ikkuna, 0);
    std::snprintf(h, sizeof h, "%02X", t[i]);
    rivi += h;
  }
  if (!rivi.empty()) {
    Lisaa_Rivi(ikkuna, rivi);
    ++riveja;
  }
  return riveja;
}

void Nayta_P3_Tietue(int indeksi, HWND d) {
  SendDlgItemMessage(d, P3_TIETUE, LB_RESETCONTENT, 0, 0);
  CheckDlgButton(d, P3_CRC_OK, BST_UNCHECKED);
  const LRESULT maara = SendDlgItemMessage(d, P3_LISTA, LB_GETCOUNT, 0, 0);
  if (indeksi < 0 || indeksi >= maara) return;
  // The record's first line is below the picked one by its continuation number.
  const LRESULT jatko = SendDlgItemMessage(d, P3_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(indeksi), 0);
  int i = static_cast<int>(std::min<LRESULT>(indeksi + std::max<LRESULT>(jatko, 0), maara - 1));
  std::string heksa = Listan_Rivi(d, i);
  // Climbs towards newer lines while the number grows by one; a new record starts again at 0 and
  // ends the walk.
  for (LRESULT edellinen = SendDlgItemMessage(d, P3_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i), 0); i > 0; --i) {
    const LRESULT seuraava = SendDlgItemMessage(d, P3_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(i - 1), 0);
    if (seuraava != edellinen + 1) break;
    edellinen = seuraava;
    heksa += Listan_Rivi(d, i - 1);
  }
  std::vector<unsigned char> raaka;
  // Lines break after 48 whole bytes, so the joined text stays aligned in pairs.
  for (std::size_t k = 0; k + 1 < heksa.size() && raaka.size() < TIETUEEN_TAVUT; k += 2) {
    const int a = Heksa(heksa[k]), b = Heksa(heksa[k + 1]);
    if (a < 0 || b < 0) break;
    raaka.push_back(static_cast<unsigned char>(a << 4 | b));
  }
  unsigned char s[TIETUEEN_TAVUT];
  // Unescaping never lengthens the data, so s holds whatever raaka does.
  const int n = Pura_P3_Escapet(raaka.data(), static_cast<int>(raaka.size()), s, sizeof s);
  const Nakyma v{d};
  v.Tavut("", s, std::min(n, 7));
  // Everything below reads the ten header bytes; a shorter piece shows only its first bytes.
  if (n < 10) return;
  v.Rivi("Version: %d", s[1]);
  v.Rivi("Flags: %04X", s[6] | s[7] << 8);
  v.Rivi("CRC: %02X%02X", s[5], s[4]);
  // The sum needs the CRC bytes as 0, while s keeps them for the comparison. The box was cleared
  // at the start, so it stays empty for a wrong or partly received record.
  std::vector<unsigned char> kopio(s, s + n);
  kopio[4] = kopio[5] = 0;
  if (P3_CRC16(kopio.data(), n) == (s[4] | s[5] << 8)) CheckDlgButton(d, P3_CRC_OK, BST_CHECKED);
  v.Rivi("HEADER:");
  const unsigned tor = s[8] | s[9] << 8;
  const char* nimi = Tietuetyyppi(tor);
  // A record received in part has no EOR, and its last byte then belongs to the fields.
  const int loppu = s[n - 1] == P3_EOR ? n - 1 : n;
  if (nimi == nullptr) {
    v.Rivi("Unknown message: %04x", tor);
    char alku[40];
    std::snprintf(alku, sizeof alku, "TOF %02X, %d bytes: ", tor, loppu - 10);
    v.Tavut(alku, s + 10, loppu - 10);
    return;
  }
  v.Rivi(nimi);
  // Stops at the first field that does not fit. The step is at least 2 even for an empty field, so
  // the loop ends.
  for (int k = 10; k + 2 <= loppu && k + 2 + s[k + 1] <= loppu; k += 2 + s[k + 1]) {
    // Fields without a name for this type are still shown, as raw bytes under their tag.
    if (Nimetty_Kentta(v, tor, s[k], s + k + 2, s[k + 1])) continue;
    char alku[16];
    std::snprintf(alku, sizeof alku, "TOF 0x%02x: ", s[k]);
    v.Tavut(alku, s + k + 2, s[k + 1]);
  }
}

INT_PTR DlgMylapsP3(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT: {
      // The block belongs to this window once the message is here, so it is freed after listing;
      // Sulkeutuu frees those never handled.
      auto* lohko = reinterpret_cast<char*>(lParam);
      if (lohko == nullptr) return TRUE;
      Listaa_P3_Tavut(lohko, static_cast<int>(LOWORD(wParam)), d,
                      IsDlgButtonChecked(d, P3_STATUKSET) == BST_CHECKED);
      std::free(lohko);
      Nayta_Aikaleima(d);
      return TRUE;
    }
    case WM_CLOSE:
      // Leads to WM_DESTROY, where the port is released, so closing by the box, Exit and Escape
      // all clean up the same way.
      DestroyWindow(d);
      return TRUE;
    case WM_DESTROY:
      Sulkeutuu(d);
      return TRUE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  const int id = LOWORD(wParam);
  if (id == P3_LISTA) {
    if (HIWORD(wParam) == LBN_SELCHANGE)
      Nayta_P3_Tietue(static_cast<int>(SendDlgItemMessage(d, P3_LISTA, LB_GETCURSEL, 0, 0)), d);
    return TRUE;
  }
  // Edit fields and other controls send notifications too; only clicks go on. Escape arrives as
  // IDCANCEL with the same code 0.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (id) {
    case P3_KYSY_OHITUKSET:
      Kysy_Ohitukset(d);
      return TRUE;
    case P3_ISTUNTO:
      Kysy(d, P3_Kysely::istunto);
      Tila(d, "Number of passings asked");
      return TRUE;
    case P3_PING: {
      char teksti[64] = "";
      GetDlgItemText(d, P3_PING_TEKSTI, teksti, sizeof teksti);
      Kysy(d, P3_Kysely::ping, teksti);
      return TRUE;
    }
    case P3_KYSY_AIKA:
      Kysy(d, P3_Kysely::aika);
      return TRUE;
    case P3_VERKKO:
      Kysy(d, P3_Kysely::verkko);
      Tila(d, "Network configuration asked");
      return TRUE;
    case P3_ASETA_AIKA:
      Aseta_Annettu_Aika(d);
      return TRUE;
    case P3_KISAAIKA:
      Tila(d, "Sent racetime to MyLaps");
      // The race clock is cut to whole seconds and the record names the next one: 36000400 ms
      // gives 36000, sent as 36001 when the second turns.
      Aseta_Kello(d, Lue_Kisakello('=') / 1000);
      return TRUE;
    case P3_LOKI:
      // Works from the next record on, as Laheta and the parser in p3.cpp read this same flag.
      if (Kellolaite* p = Ikkunan_Portti(d))
        Aseta_Laitelippu(p->LiputC, LAITE_C_KELLOLOKI, IsDlgButtonChecked(d, P3_LOKI) == BST_CHECKED);
      return TRUE;
    case P3_TYHJAA:
      // Only the lines go; the running number stays, so the rest of a record still arriving is
      // numbered onwards.
      SendDlgItemMessage(d, P3_LISTA, LB_RESETCONTENT, 0, 0);
      return TRUE;
    case P3_EXIT:
    case IDCANCEL:
      DestroyWindow(d);
      return TRUE;
    default:
      return FALSE;
  }
}
