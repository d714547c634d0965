// The race|result monitors RACERESULT (decoder on TCP) and RACERESULTUSB
// (USB Timing Box on a serial port).
#include "transponders/raceresult_monitori.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/paivamaarat.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/lukijasanomat.h"
#include "transponders/tekstimonitori.h"

// "Älä näytä pollausta": kept for the run like the shared display switches.
static bool raceresult_ei_pollausta = false;

namespace {

constexpr int KOMENNON_PITUUS = 80;
// The longest unfinished line the box's monitor waits to complete; a reply
// without LF is listed as it stands beyond it.
constexpr std::size_t KESKENERAINEN_ENINTAAN = 1024;

// The fields of a line: split at ';' (and at tabs with sarkain), ending at
// the first CR or LF or after pituus characters.
std::vector<std::string> Kentat(const char* rivi, int pituus, bool sarkain) {
  std::vector<std::string> kentat(1);
  for (int i = 0; rivi && i < pituus && rivi[i] && rivi[i] != '\r' && rivi[i] != '\n'; ++i) {
    if (rivi[i] == ';' || (sarkain && rivi[i] == '\t')) kentat.emplace_back();
    else kentat.back() += rivi[i];
  }
  return kentat;
}

bool Alkaa(const char* teksti, int n, const char* alku) {
  const int m = static_cast<int>(std::strlen(alku));
  return n >= m && std::strncmp(teksti, alku, static_cast<std::size_t>(m)) == 0;
}

// A hexadecimal field: its value, false when it holds no digit first.
bool Heksa(const std::vector<std::string>& k, std::size_t i, unsigned long* arvo) {
  if (i >= k.size() || k[i].empty()) return false;
  char* loppu = nullptr;
  *arvo = std::strtoul(k[i].c_str(), &loppu, 16);
  return loppu != k[i].c_str();
}

std::string Teksti(HWND d, int id) {
  char teksti[KOMENNON_PITUUS + 1] = "";
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return teksti;
}
int Luku(HWND d, int id) { return std::atoi(Teksti(d, id).c_str()); }

void Aseta(HWND d, int id, const std::string& teksti) { SetDlgItemText(d, id, teksti.c_str()); }

std::string Muotoile(const char* muoto, long a, long b = 0) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, muoto, a, b);
  return teksti;
}

void Nayta_Viimeisin(HWND d, const Kellolaite* p) {
  if (p != nullptr && p->ViimeksiSaatuAika > 0)
    Aseta(d, MONITORI_AIKALEIMA, Aika_Tekstiksi_Taysi(p->ViimeksiSaatuAika, '@'));
}

// The caption, the port's connection and its last reader time.
Kellolaite* Alusta(HWND d, LPARAM parametri, bool kytketty_ehto_sarja, const char* kytketty, const char* ei) {
  Kellolaite* p = Avaa_Monitori(d, parametri);
  if (p == nullptr) return nullptr;
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(d, nimi.c_str());
  const bool auki = kytketty_ehto_sarja ? Sarjakahva(p->sarjaportti) : p->soketti >= 0;
  if (auki) {
    char teksti[64];
    Portin_Yhteysteksti(*p, teksti, sizeof teksti);
    Aseta(d, MONITORI_TILA, kytketty);
    Aseta(d, MONITORI_SARJAPORTTI, teksti);
  } else {
    Aseta(d, MONITORI_TILA, ei);
    Aseta(d, MONITORI_SARJAPORTTI, "Not OK");
  }
  Nayta_Viimeisin(d, p);
  return p;
}

bool Nakyvia(const char* lohko, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(lohko[i]) > ' ') return true;
  return false;
}

void Lisaa_Ylos(HWND d, const std::string& rivi) {
  if (Lisaa_Ylimmaksi(d, MONITORI_LISTA, rivi.c_str()) < 0) Aseta(d, MONITORI_TILA, "Muistin varaamisen ongelmia");
}

bool Valittu_Rivi(HWND d, WPARAM wParam, std::string* rivi) {
  if (LOWORD(wParam) != MONITORI_LISTA || (HIWORD(wParam) != LBN_SELCHANGE && HIWORD(wParam) != LBN_DBLCLK))
    return false;
  const LRESULT kohta = SendDlgItemMessage(d, MONITORI_LISTA, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return false;
  *rivi = Valittu_Listarivi(d, MONITORI_LISTA);
  return true;
}

// ---- RACERESULT ---------------------------------------------------------------------------

void Rr_Laheta(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return;
  const std::string tavut = Teksti(d, RR_KOMENTO) + "\r\n";
  const int n = static_cast<int>(tavut.size());
  if (p->soketti < 0 || Kirjoita_Porttiin(Monitorin_Indeksi(d), tavut.data(), n) != n)
    Aseta(d, MONITORI_TILA, "Tietoliikennevirhe");
}

// A reader command: into the box, then the send button pressed.
void Rr_Komento(HWND d, const std::string& komento) {
  Aseta(d, RR_KOMENTO, komento);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(RR_LAHETA, BN_CLICKED), 0);
}

std::string Settime() {
  char aika[40] = "";
  Aikaleima_Nyt_Tekstiksi(aika, 4);
  return std::string("SETTIME;") + aika;
}

std::string Aktiivilahetys(HWND d) {
  return IsDlgButtonChecked(d, RR_KAIKKI) == BST_CHECKED ? "SETPUSHPASSINGS;1;1" : "SETPUSHPASSINGS;1;0";
}

void Rr_Valilta(HWND d) {
  const int alku = Luku(d, RR_ALKU);
  const int loppu = Luku(d, RR_LOPPU);
  if (loppu == 0) {
    Rr_Komento(d, Muotoile("%ld", alku));
  } else if (loppu < alku) {
    Aseta(d, MONITORI_TILA, "Luvut väärin päin");
  } else {
    Rr_Komento(d, Muotoile("%ld:%ld", alku, loppu));
  }
}

bool Rr_Nappi(HWND d, int id) {
  switch (id) {
    case RR_LAHETA: Rr_Laheta(d); return true;
    case RR_PROTOKOLLA: Rr_Komento(d, "SETPROTOCOL;1.9"); return true;
    case RR_ASETA_AIKA: Rr_Komento(d, Settime()); return true;
    case RR_AKTIIVI: Rr_Komento(d, Aktiivilahetys(d)); return true;
    case RR_ALOITA: Rr_Komento(d, "STARTOPERATION"); return true;
    case RR_LOPETA: Rr_Komento(d, "STOPOPERATION"); return true;
    case RR_KAIKKI_KOMENNOT:
      Rr_Komento(d, "SETPROTOCOL;1.9");
      Rr_Komento(d, Settime());
      Rr_Komento(d, Aktiivilahetys(d));
      Rr_Komento(d, "STARTOPERATION");
      return true;
    case RR_KYSY_MAARA: Rr_Komento(d, "PASSINGS"); return true;
    case RR_KYSY_TILA: Rr_Komento(d, "GETSTATUS"); return true;
    case RR_KYSY_AIKA: Rr_Komento(d, "GETTIME"); return true;
    case RR_PINGAA: Rr_Komento(d, "PING"); return true;
    case RR_VALILTA: Rr_Valilta(d); return true;
    default: return false;
  }
}

// The whole block as one line at the top; its line ends are not shown.
void Rr_Lohko(HWND d, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  lohko[n] = 0;
  if (IsDlgButtonChecked(d, MONITORI_ASCII) == BST_CHECKED && Nakyvia(lohko, n)) {
    std::string rivi(lohko, static_cast<std::size_t>(n));
    while (!rivi.empty() && (rivi.back() == '\r' || rivi.back() == '\n')) rivi.pop_back();
    for (char& c : rivi)
      if (c == '\r' || c == '\n') c = ' ';
    Lisaa_Ylos(d, rivi);
  }
  if (IsDlgButtonChecked(d, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(d, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(d, lohko);
  Nayta_Viimeisin(d, Monitorin_Portti(d));
}

// ---- RACERESULTUSB -------------------------------------------------------------------------

// The unfinished last line of each open box monitor (UI thread only).
std::map<HWND, std::string>& Keskeneraiset() {
  static std::map<HWND, std::string> rivit;
  return rivit;
}

constexpr int LUKEE = 30;  // the serial reader's state while it waits in a read

// True when the command was written whole.
bool Usb_Laheta(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return false;
  if (!Sarjakahva(p->sarjaportti)) {
    Aseta(d, MONITORI_TILA, "race|result box not connected");
    return false;
  }
  // The port is written while the reader waits in its read, at once: a
  // command held back would put the synchronisation pulse after the second.
  if (p->tila == LUKEE) Aseta(d, MONITORI_TILA, "Waiting..");
  const std::string tavut = Teksti(d, RRU_KOMENTO) + "\n";
  const int n = static_cast<int>(tavut.size());
  if (Kirjoita_Porttiin(Monitorin_Indeksi(d), tavut.data(), n) != n) return false;
  Aseta(d, MONITORI_TILA, "Sent");
  return true;
}

void Usb_Komento(HWND d, const std::string& komento) {
  Aseta(d, RRU_KOMENTO, komento);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(RRU_LAHETA, BN_CLICKED), 0);
}

// True when DTR was raised.
bool Dtr_Pulssi(HANDLE kahva, DWORD kesto) {
  if (!EscapeCommFunction(kahva, SETDTR)) return false;
  Sleep(kesto);
  EscapeCommFunction(kahva, CLRDTR);
  Sleep(20);
  return true;
}

// The box's epoch set to the PC's next second, and the pulse on DTR given as
// that second begins.
void Synkronoi(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return;
  char paiva[16] = "";
  const int s = Nyt_Sekunteina_Ja_Paivays(paiva);
  Aseta(d, RRU_PAIVAMAARA, paiva);
  Aseta(d, RRU_KOMENTO, Muotoile("EPOCHREFSET;%08lX", s + 1));
  // The port's epoch and the pulse follow only a command the box was sent:
  // else the box keeps its epoch and the port's would turn every time wrong.
  if (!Usb_Laheta(d)) return;
  p->kelloviite = s + 1;
  // Bounded: a clock that stands still must not hang the window.
  for (int i = 0; i < 1500 && Nyt_Sekunteina_Ja_Paivays(nullptr, 0) == s; ++i) Sleep(1);
  if (Sarjakahva(p->sarjaportti)) Dtr_Pulssi(p->sarjaportti, 20);
}

void Resetoi(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return;
  if (MessageBox(d, "Oletko aivan varma", "Reset Timing Box", MB_YESNO) != IDYES) return;
  // A box not reset keeps its passings: counting them anew would read them
  // all again.
  if (!Sarjakahva(p->sarjaportti) || !Dtr_Pulssi(p->sarjaportti, 600)) {
    Aseta(d, MONITORI_TILA, "race|result box not connected");
    return;
  }
  p->ViimeksiSaatuNro = 0;
}

bool Usb_Nappi(HWND d, int id) {
  switch (id) {
    case RRU_LAHETA: Usb_Laheta(d); return true;
    case RRU_SYNKRONOI: Synkronoi(d); return true;
    case RRU_UUDISTA: Usb_Komento(d, "EPOCHREFADJ1D"); return true;
    case RRU_TARKISTA: Usb_Komento(d, "EPOCHREFGET"); return true;
    case RRU_TILATIEDOT: Usb_Komento(d, "BEACONGET"); return true;
    case RRU_PYYDA:
      Usb_Komento(d, Muotoile("PASSINGGET;%08lx", static_cast<long>(static_cast<unsigned>(Luku(d, RRU_ALKAEN)))));
      return true;
    case RRU_TILANNE: Usb_Komento(d, "PASSINGINFOGET;"); return true;
    case RRU_TEHO:
      Usb_Komento(d, Muotoile("CONFSET;08;%02lx", static_cast<long>(static_cast<unsigned>(Luku(d, RRU_PROSENTTI)))));
      return true;
    case RRU_RESET: Resetoi(d); return true;
    default: return false;
  }
}

// The length of an epoch reply up to its ending LF, the first LF after at
// least two ';' or LF before it; 0 when the block ends first.
int Epookkivastauksen_Pituus(const char* lohko, int n) {
  int erottimia = 0;
  for (int i = 0; i < n; ++i) {
    if (lohko[i] != ';' && lohko[i] != '\n') continue;
    if (++erottimia >= 3 && lohko[i] == '\n') return i + 1;
  }
  return 0;
}

void Usb_Lohko(HWND d, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  lohko[n] = 0;
  const int portti = Monitorin_Indeksi(d);
  if (IsDlgButtonChecked(d, RRU_EI_POLLAUSTA) == BST_CHECKED && Alkaa(lohko, n, "PASSINGGET;10")) {
    Vapauta_Muisti(d, lohko);
    return;
  }
  if (Alkaa(lohko, n, "BEAC")) Nayta_Beacon_Tiedot(lohko, n, d, portti);
  else if (Alkaa(lohko, n, "EPOCHREF")) {
    // A read may end inside the reply, and a cut field would set the port's
    // epoch wrong: only a reply that is whole here (up to the LF that ends it
    // for the reader too) is stored and shown.
    const int pituus = Epookkivastauksen_Pituus(lohko, n);
    if (pituus > 0) Aseta_RaceResult_Epookki(lohko, pituus, portti, d);
  } else if (Alkaa(lohko, n, "PASSINGINFOGET")) Nayta_Ohitusten_Tilanne(lohko, n, d, portti);
  if (IsDlgButtonChecked(d, MONITORI_ASCII) == BST_CHECKED) {
    std::string& kesken = Keskeneraiset()[d];
    kesken.append(lohko, static_cast<std::size_t>(n));
    std::size_t alku = 0;
    for (std::size_t lf; (lf = kesken.find('\n', alku)) != std::string::npos; alku = lf + 1) {
      std::string rivi = kesken.substr(alku, lf - alku);
      if (!rivi.empty() && rivi.back() == '\r') rivi.pop_back();
      if (!rivi.empty()) Lisaa_Ylos(d, rivi);
    }
    kesken.erase(0, alku);
    if (kesken.size() > KESKENERAINEN_ENINTAAN) {
      Lisaa_Ylos(d, kesken);
      kesken.clear();
    }
  }
  if (IsDlgButtonChecked(d, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(d, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(d, lohko);
  Nayta_Viimeisin(d, Monitorin_Portti(d));
}

void Aseta_Heksana(HWND d, int id, const std::vector<std::string>& k, std::size_t i) {
  unsigned long arvo = 0;
  if (Heksa(k, i, &arvo)) SetDlgItemInt(d, id, static_cast<UINT>(arvo), FALSE);
}

void Aseta_Laiteaikana(HWND d, int id, const std::vector<std::string>& k, std::size_t i, int portti) {
  unsigned long tikit = 0;
  if (Heksa(k, i, &tikit))
    Aseta(d, id, Aika_Tekstiksi_Taysi(RaceResult_Laiteaika(static_cast<std::uint32_t>(tikit), portti), '@'));
}

}  // namespace

void Nayta_RaceResult_Rivi(const char* rivi, int pituus, HWND d) {
  if (rivi == nullptr || pituus < 1) return;
  const int n = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus)));
  if (Alkaa(rivi, n, "GETSTATUS")) {
    const std::vector<std::string> k = Kentat(rivi, n, false);
    const std::pair<std::size_t, int> kohteet[] = {{1, RR_PAIVAMAARA}, {2, RR_KELLOAIKA}, {3, RR_VIRTA},
                                                   {4, RR_ANTENNIT},   {6, RR_TIEDOSTONRO}, {10, RR_STATUS},
                                                   {11, RR_LATAUS},    {13, RR_LAMPOTILA}};
    for (const auto& [i, id] : kohteet) Aseta(d, id, i < k.size() ? k[i] : std::string());
    return;
  }
  if (Alkaa(rivi, n, "SETPROTOCOL")) {
    const std::vector<std::string> k = Kentat(rivi, n, false);
    Aseta(d, RR_PROTOKOLLA_ARVO, k.size() > 1 ? k[1] : std::string());
    return;
  }
  // A passing: '#' or a digit 1-9, then digits or 'P' up to the first ';'.
  if (n < 3 || (rivi[0] != '#' && (rivi[0] < '1' || rivi[0] > '9'))) return;
  int i = 1;
  for (; i < n && rivi[i] != ';'; ++i)
    if ((rivi[i] < '0' || rivi[i] > '9') && rivi[i] != 'P') return;
  if (i >= n) return;
  const std::vector<std::string> k = Kentat(rivi + i + 1, n - i - 1, true);
  // Fields are counted from 1 after a number, from 0 after '#'.
  const std::size_t siirto = rivi[0] == '#' ? 0 : 1;
  auto kentta = [&](std::size_t nro) {
    return nro >= siirto && nro - siirto < k.size() ? k[nro - siirto] : std::string();
  };
  Aseta(d, RR_NUMERO, std::string(rivi[0] == '#' ? rivi + 1 : rivi, rivi + i));
  const std::pair<std::size_t, int> kohteet[] = {{1, RR_TOKEN},  {2, RR_PAIVAMAARA}, {3, RR_KELLOAIKA},
                                                 {6, RR_LUENNAT}, {9, RR_KANAVA},     {10, RR_LOOPID},
                                                 {13, RR_VOLTIT}};
  for (const auto& [nro, id] : kohteet) Aseta(d, id, kentta(nro));
  // The device name may stand in any of these; the last one present stays.
  std::string laite;
  for (std::size_t nro : {4, 5, 7, 11, 12})
    if (nro >= siirto && nro - siirto < k.size()) laite = k[nro - siirto];
  Aseta(d, RR_LAITENIMI, laite);
}

void Nayta_Box_Ohitus(const char* rivi, int pituus, HWND d, int portti) {
  if (rivi == nullptr || pituus < 1) return;
  const int n = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus)));
  // The replies' own lines are not passings.
  for (const char* vastaus : {"PASSING", "BEAC", "EPOCHREF", "CONFSET"})
    if (Alkaa(rivi, n, vastaus)) return;
  const std::vector<std::string> k = Kentat(rivi, n, false);
  if (k.size() < 3) return;
  auto kentta = [&](std::size_t i) { return i < k.size() ? k[i] : std::string(); };
  Aseta(d, RRU_TOKEN, k[0]);
  Aseta(d, RRU_HITS, "");
  Aseta(d, RRU_HITS2, "");
  Aseta_Heksana(d, RRU_HITS, k, 1);
  Aseta_Heksana(d, RRU_HITS2, k, 3);
  Aseta_Laiteaikana(d, RRU_LAITEAIKA, k, 2, portti);
  // The signal field may carry the strength and the noise margin as "a/b".
  if (k.size() > 4) {
    const std::string& s = k[4];
    const std::size_t kauttaviiva = s.find_first_of("/,");
    const long a = std::strtol(s.c_str(), nullptr, 10);
    const long b = kauttaviiva == std::string::npos ? 0 : std::strtol(s.c_str() + kauttaviiva + 1, nullptr, 10);
    Aseta(d, RRU_SIGNAALI, Muotoile("%-ld dBm/ %ld dB ", a, b));
  }
  if (k.size() > 5 && !k[5].empty()) {
    char v[24];
    std::snprintf(v, sizeof v, "%3.1f V", std::atoi(k[5].c_str()) / 10.0);
    Aseta(d, RRU_KESTO, v);
  }
  if (k.size() > 6 && !k[6].empty()) Aseta(d, RRU_LAMPOTILA, Muotoile("%ld C", std::atoi(k[6].c_str())));
  Aseta(d, RRU_KANAVA, kentta(8));
  Aseta(d, RRU_LOOPID, kentta(9));
}

void Nayta_Beacon_Tiedot(const char* vastaus, int pituus, HWND d, int portti) {
  if (vastaus == nullptr || pituus < 1) return;
  const std::vector<std::string> k = Kentat(vastaus, static_cast<int>(strnlen(vastaus, static_cast<std::size_t>(pituus))), false);
  Aseta_Heksana(d, RRU_LAITENUMERO, k, 3);
  Aseta_Heksana(d, RRU_STATUS, k, 4);
  if (k.size() > 5) Aseta(d, RRU_STATUS_TEKSTI, k[5]);
  Aseta_Heksana(d, RRU_PROSENTTI, k, 7);
  if (k.size() > 8) Aseta(d, RRU_KANAVA, k[8]);
  if (k.size() > 9) Aseta(d, RRU_LOOPID, k[9]);
  const char lahde = k.size() > 10 && !k[10].empty() ? k[10][0] : 0;
  if (lahde == '0') Aseta(d, RRU_LATAUS, "12 V");
  if (lahde == '1') Aseta(d, RRU_LATAUS, "USB");
  if (lahde == '2') Aseta(d, RRU_LATAUS, "Battery");
  unsigned long jannite = 0;
  if (Heksa(k, 11, &jannite)) {
    char v[24];
    if (lahde == '2') std::snprintf(v, sizeof v, "%lu", jannite);
    else std::snprintf(v, sizeof v, "%3.1f V", static_cast<double>(jannite) / 10.0);
    Aseta(d, RRU_KESTO, v);
  }
  Aseta_Heksana(d, RRU_TILATIETUE, k, 12);
  Aseta_Laiteaikana(d, RRU_LAITEAIKA, k, 13, portti);
}

void Nayta_Ohitusten_Tilanne(const char* vastaus, int pituus, HWND d, int portti) {
  if (vastaus == nullptr || pituus < 1) return;
  const std::vector<std::string> k = Kentat(vastaus, static_cast<int>(strnlen(vastaus, static_cast<std::size_t>(pituus))), false);
  Aseta_Heksana(d, RRU_OHITUKSIA, k, 2);
  Aseta_Heksana(d, RRU_ENSIMMAINEN, k, 3);
  Aseta_Laiteaikana(d, RRU_ENSIMMAINEN_AIKA, k, 4, portti);
  Aseta_Heksana(d, RRU_VIIMEINEN, k, 5);
  Aseta_Laiteaikana(d, RRU_VIIMEINEN_AIKA, k, 6, portti);
}

INT_PTR DlgRaceresult(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta(d, lParam, false, "race|result box connection OK", "race|result box not connected");
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Rr_Lohko(d, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  if (Monitorin_Yhteinen_Viesti(d, viesti, wParam)) return TRUE;
  if (viesti != WM_COMMAND) return FALSE;
  std::string rivi;
  if (Valittu_Rivi(d, wParam, &rivi)) {
    Nayta_RaceResult_Rivi(rivi.c_str(), static_cast<int>(rivi.size()), d);
    return TRUE;
  }
  return HIWORD(wParam) == BN_CLICKED && Rr_Nappi(d, LOWORD(wParam)) ? TRUE : FALSE;
}

INT_PTR DlgRaceresultusb(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Kellolaite* p = Alusta(d, lParam, true, "race|result in serial port OK", "race|result box not connected");
    CheckDlgButton(d, RRU_EI_POLLAUSTA, raceresult_ei_pollausta ? BST_CHECKED : BST_UNCHECKED);
    if (p != nullptr) SetDlgItemInt(d, RRU_ALKAEN, static_cast<UINT>(p->ViimeksiSaatuNro), FALSE);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Usb_Lohko(d, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  if (viesti == WM_DESTROY) {
    raceresult_ei_pollausta = IsDlgButtonChecked(d, RRU_EI_POLLAUSTA) == BST_CHECKED;
    Keskeneraiset().erase(d);
  }
  if (Monitorin_Yhteinen_Viesti(d, viesti, wParam)) {
    if (viesti == WM_COMMAND && LOWORD(wParam) == MONITORI_TYHJAA) Keskeneraiset().erase(d);
    return TRUE;
  }
  if (viesti != WM_COMMAND) return FALSE;
  std::string rivi;
  if (Valittu_Rivi(d, wParam, &rivi)) {
    Nayta_Box_Ohitus(rivi.c_str(), static_cast<int>(rivi.size()), d, Monitorin_Indeksi(d));
    return TRUE;
  }
  return HIWORD(wParam) == BN_CLICKED && Usb_Nappi(d, LOWORD(wParam)) ? TRUE : FALSE;
}
