/*
 * Two dialog procedures replay logged lines into the running race. In the device log window a
 * timer or a button leads to Lue_Rivi, which reads one line at the byte offset kept in a field,
 * hands it to the handler of the log's kind and moves the offset on. In the network log window the
 * operator first lists a day's time span, then picks rows, and Kayta_Valitut applies them here or
 * sends them out. Most of the working state lives in the dialog fields themselves; a device window
 * also owns a small Lokiluku record, and both kinds of window share the list of open windows.
 */
#include "frame/lokiluku.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/tunnistinrivit.h"
#include "network/lahetys.h"
#include "network/sanomalajit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"
#include "timing/kisakello.h"
#include "transponders/lukijasanomat.h"

namespace {

constexpr const char* LOKILUKU = "LOKILUKU";
// In hundredths of a second, as the pause field is: 50 becomes a 500 ms timer in Aloita.
constexpr int OLETUSTAUKO = 50;
// A pause of more than a day is taken as a day.
constexpr int PISIN_TAUKO = 8'640'000;
// The network log: the date in its first 10 characters, the time "hh:mm:ss"
// from the 12th, the message from the 26th; a line to use holds at least 32.
constexpr int PAIVAN_PITUUS = 10;
constexpr int AJAN_ALKU = 11;
constexpr int AJAN_PITUUS = 8;
constexpr int SANOMAN_ALKU = 25;
// With the message starting at offset 25, a line of 32 characters leaves at least 7 for the
// message itself.
constexpr int KAYTETTAVA_RIVI = 32;
constexpr int VAAKALAAJUUS = 480;
// An estimate in pixels for the horizontal scroll range: the starting width of 480 covers 80
// characters, and a longer line widens it.
constexpr int MERKIN_LEVEYS = 6;
constexpr int NAKYVIA_RIVEJA = 11;

// Both kinds of window add themselves when initialised and leave through Unohda in WM_DESTROY, so
// no destroyed window stays here.
std::vector<HWND> avoimet;
// Only ever counted up, so a window opened later cannot get the timer number of one still open.
int instansseja = 0;

// What a device log window keeps besides its controls.
struct Lokiluku {
  int instanssi = 0;
  bool lukee = false;  // a handler's message box lets the timer in again
  bool suljettu = false;  // closed while reading: the reader frees this
};

// Null until WM_INITDIALOG has stored the record and again after WM_DESTROY has cleared it, so
// callers must check.
Lokiluku* Tila(HWND dialogi) { return reinterpret_cast<Lokiluku*>(GetWindowLongPtr(dialogi, DWLP_USER)); }

// The first window has number 1 and so timer 13366. The bare base number comes out only when the
// window has no record, and it belongs to no window.
UINT_PTR Ajastin(HWND dialogi) {
  const Lokiluku* t = Tila(dialogi);
  return LOKILUVUN_AJASTIN + static_cast<UINT_PTR>(t ? t->instanssi : 0);
}

void Unohda(HWND dialogi) { avoimet.erase(std::remove(avoimet.begin(), avoimet.end(), dialogi), avoimet.end()); }

// An empty or non-numeric field gives 0, which Aloita takes as no pause and Tunnettu_Laji as no
// known kind.
int Luku_Kentasta(HWND dialogi, int kentta) {
  BOOL ok = FALSE;
  const int luku = static_cast<int>(GetDlgItemInt(dialogi, kentta, &ok, TRUE));
  return ok ? luku : 0;
}

void Aseta_Valo(HWND dialogi, int tila) { Aseta_Merkkivalo(Luku_Kentasta(dialogi, LOKI_VALO), tila); }

void Ota_Kayttoon(HWND dialogi, int kentta, bool kaytossa) {
  EnableWindow(GetDlgItem(dialogi, kentta), kaytossa ? TRUE : FALSE);
}

// The offset typed or stored in the field; -1 (from the start) for anything
// that is not a number of 0 or more.
long long Lue_Siirtyma(HWND dialogi) {
  char teksti[32] = {};
  GetDlgItemText(dialogi, LOKI_LUETTU, teksti, sizeof teksti);
  char* loppu = nullptr;
  const long long arvo = std::strtoll(teksti, &loppu, 10);
  // Only a text with no leading number fails here; digits followed by something else count up to
  // the first other character, so "120 x" is 120.
  if (loppu == teksti || arvo < 0) return -1;
  return arvo;
}

void Aseta_Siirtyma(HWND dialogi, long long siirtyma) {
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%lld", siirtyma);
  SetDlgItemText(dialogi, LOKI_LUETTU, teksti);
}

// The file's end, or a file that cannot be opened: a growing uRTime log is
// polled on; the others stop and start again from the beginning.
void Tiedoston_Loppu(HWND dialogi, int laji) {
  // Timer and offset stay as they are, so the next tick tries the same place again and finds what
  // has been written since.
  if (laji == LOKI_URTIME) {
    Aseta_Valo(dialogi, VALO_KELTAINEN);
    return;
  }
  Aseta_Valo(dialogi, VALO_PUNAINEN);
  // Lue_Rivi seeks only for an offset above 0, so -1 makes the next Start read the file from its
  // first byte.
  Aseta_Siirtyma(dialogi, -1);
  KillTimer(dialogi, Ajastin(dialogi));
  SetDlgItemText(dialogi, LOKI_TILA, "Tiedosto on luettu loppuun");
  Ota_Kayttoon(dialogi, LOKI_START, true);
  SetDlgItemText(dialogi, LOKI_START, "Start");
  Ota_Kayttoon(dialogi, LOKI_STOP, false);
}

// Must list the same kinds as the switch in Kasittele_Laitteen_Rivi: a kind missing here never
// reaches its handler.
bool Tunnettu_Laji(int laji) {
  return laji == LOKI_ECB || laji == LOKI_URTIME || laji == LOKI_ELITE || laji == LOKI_CHRONOTRACK;
}

// The kind's handler: negative for a line it could not use.
int Kasittele_Laitteen_Rivi(int laji, char* rivi, int pituus) {
  switch (laji) {
    case LOKI_ECB: return Kasittele_ECB_Rivi(rivi, pituus, -1);
    case LOKI_URTIME: return Kasittele_uRTime_Rivi(rivi, pituus, -1);
    case LOKI_ELITE: return Kasittele_Elite_Sanoma(rivi, pituus, -1);
    case LOKI_CHRONOTRACK:
      // This kind has two line forms, told apart by a '~' anywhere in the line.
      return std::memchr(rivi, '~', static_cast<std::size_t>(pituus)) ? Kasittele_Chronotrack_Testirivi(rivi, pituus)
                                                                        : Kasittele_Chronotrack_Lokirivi(rivi, pituus);
    default: return -1;
  }
}

// Keeps the last 11 rows in view: when a twelfth is added, the top one is deleted.
void Lisaa_Listaan(HWND dialogi, const char* rivi) {
  SendDlgItemMessage(dialogi, LOKI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  while (SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETCOUNT, 0, 0) > NAKYVIA_RIVEJA)
    SendDlgItemMessage(dialogi, LOKI_LISTA, LB_DELETESTRING, 0, 0);
}

// One line of the log from the offset in the field on.
void Lue_Rivi(HWND dialogi) {
  Lokiluku* tila = Tila(dialogi);
  if (tila == nullptr || tila->lukee) return;
  tila->lukee = true;
  // The destructor runs on every way out of the function, so the reading mark never sticks. It
  // keeps its own pointer because WM_DESTROY clears the window's, and it frees the record if the
  // window went away during the read.
  struct Vapautus {
    Lokiluku* t;
    ~Vapautus() {
      t->lukee = false;
      if (t->suljettu) delete t;
    }
  } vapautus{tila};

  const int laji = Luku_Kentasta(dialogi, LOKI_LAJI);
  char polku[MAX_PATH] = {};
  GetDlgItemText(dialogi, LOKI_TIEDOSTO, polku, sizeof polku);
  // Binary mode keeps ftell and fseek in plain bytes, which the stored offset relies on; the CR it
  // leaves in the line is trimmed below.
  std::FILE* f = polku[0] ? std::fopen(polku, "rb") : nullptr;
  if (f == nullptr) {
    Tiedoston_Loppu(dialogi, laji);
    return;
  }
  const long long alku = Lue_Siirtyma(dialogi);
  // Both -1 and 0 mean the start and need no seek. An offset past the end of the file is not
  // refused here: the read then meets EOF at once and ends as a finished file.
  if (alku > 0 && std::fseek(f, static_cast<long>(alku), SEEK_SET) != 0) {
    std::fclose(f);
    Tiedoston_Loppu(dialogi, laji);
    return;
  }
  // Up to the line end; only a line that has its end is used, a partial last
  // line waits until its writer ends it. A line too long to use is stepped over.
  // The limit is of the line without its end (CR LF).
  constexpr std::size_t TILAA = LAITELOKIN_RIVI + 2;
  // Holds up to 261 characters. A line of 259 plus its CR is stored as 260, trimmed to 259 and
  // used; one of 260 plus CR just fits, but is refused by the size check after trimming; anything
  // longer sets ylipitka.
  std::string rivi;
  bool paattyi = false, ylipitka = false;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      paattyi = true;
      break;
    }
    if (rivi.size() < TILAA)
      rivi += static_cast<char>(c);
    else
      ylipitka = true;
  }
  // The position right after the line feed, which is where the next line begins; it has to be
  // taken before the file is closed.
  const long long seuraava = std::ftell(f);
  std::fclose(f);
  if (!paattyi) {
    Tiedoston_Loppu(dialogi, laji);
    return;
  }
  while (!rivi.empty() && static_cast<unsigned char>(rivi.back()) < 14) rivi.pop_back();
  // Moved on before the line is judged or handled, so a line that is too long, empty or refused by
  // its handler is not met again at the next tick.
  Aseta_Siirtyma(dialogi, seuraava);
  if (ylipitka || rivi.size() > static_cast<std::size_t>(LAITELOKIN_RIVI)) {
    SetDlgItemText(dialogi, LOKI_TILA, "Liian pitkä lokirivi ohitettu");
    return;
  }
  if (rivi.empty()) return;

  // Stays -1 for an unknown kind, so such a line is still listed but turns the light yellow.
  int tulos = -1;
  if (Tunnettu_Laji(laji))
    tulos = Kasittele_Laitteen_Rivi(laji, rivi.data(), static_cast<int>(rivi.size()));
  else
    SetDlgItemText(dialogi, LOKI_TILA, "Lokitiedoston alkuperä tuntematon");
  // The handler may have closed the window (through a box it showed).
  if (tila->suljettu) return;
  Aseta_Valo(dialogi, tulos >= 0 ? VALO_VIHREA : VALO_KELTAINEN);
  Lisaa_Listaan(dialogi, rivi.c_str());
}

void Aloita(HWND dialogi) {
  // The cap also keeps the multiplication below in range: 8,640,000 hundredths are 86,400,000 ms.
  const int tauko = std::min(Luku_Kentasta(dialogi, LOKI_TAUKO), PISIN_TAUKO);
  SetDlgItemText(dialogi, LOKI_TILA, "Lukeminen aloitettu");
  // An empty field counts as 0 too. No timer is left running and no line is read here;
  // LOKI_LUE_RIVI still reads one line for each press.
  if (tauko < 1) {
    KillTimer(dialogi, Ajastin(dialogi));
    Ota_Kayttoon(dialogi, LOKI_STOP, false);
    Aseta_Valo(dialogi, VALO_PUNAINEN);
    return;
  }
  // Setting a timer whose number is already in use replaces it, so pressing Start again changes
  // the pause instead of adding a second timer.
  SetTimer(dialogi, Ajastin(dialogi), static_cast<UINT>(tauko) * 10u, nullptr);
  Ota_Kayttoon(dialogi, LOKI_STOP, true);
  Aseta_Valo(dialogi, VALO_VIHREA);
  // The first line does not wait for the first tick. The timer is set before this call so that
  // Tiedoston_Loppu can stop it if the file is already at its end.
  Lue_Rivi(dialogi);
}

void Hae_Tiedosto(HWND dialogi) {
  char polku[MAX_PATH] = {};
  GetDlgItemText(dialogi, LOKI_TIEDOSTO, polku, sizeof polku);
  if (Kysy_Avattava_Tiedosto(dialogi, "txt", "Missä lokitiedostot", polku,
                             "Log-files\0*.log;*.txt;*.csv\0All files\0*.*\0\0") != 0)
    return;
  SetDlgItemText(dialogi, LOKI_TIEDOSTO, polku);
  Aseta_Siirtyma(dialogi, 0);
  SendDlgItemMessage(dialogi, LOKI_LISTA, LB_RESETCONTENT, 0, 0);
  // With continuous reading off, ticks read nothing and each press of this button reads one line
  // through Aloita, hence the label.
  SetDlgItemText(dialogi, LOKI_START, "Next");
  if (IsDlgButtonChecked(dialogi, LOKI_JATKUVA) == BST_CHECKED) Aloita(dialogi);
}

// The offset field is left alone, so the next Start goes on from the line after the last one read.
void Pysayta(HWND dialogi) {
  Ota_Kayttoon(dialogi, LOKI_START, true);
  KillTimer(dialogi, Ajastin(dialogi));
  Aseta_Valo(dialogi, VALO_PUNAINEN);
  SetDlgItemText(dialogi, LOKI_TILA, "Lukeminen pysäytetty");
  SetDlgItemText(dialogi, LOKI_START, "Cont..");
  Ota_Kayttoon(dialogi, LOKI_STOP, false);
}

// First text of the file field, which Hae_Tiedosto passes to the file dialog as its starting path.
const char* Kuvio(int laji) {
  switch (laji) {
    case LOKI_ECB: return "*.log";
    case LOKI_URTIME:
    case LOKI_ELITE: return "*.txt";
    case LOKI_CHRONOTRACK: return "*.csv";
    default: return "";
  }
}

void Alusta_Lokiluku(HWND dialogi, int laji) {
  // Owned by the window through DWLP_USER. It is freed in WM_DESTROY or, if a line is being read
  // just then, by the guard in Lue_Rivi.
  auto* tila = new Lokiluku;
  tila->instanssi = ++instansseja;
  SetWindowLongPtr(dialogi, DWLP_USER, reinterpret_cast<LONG_PTR>(tila));
  avoimet.push_back(dialogi);
  SetDlgItemInt(dialogi, LOKI_LAJI, static_cast<UINT>(laji), TRUE);
  SetDlgItemText(dialogi, LOKI_TIEDOSTO, Kuvio(laji));
  Aseta_Siirtyma(dialogi, -1);
  // The light's number is kept only in this hidden field; Aseta_Valo reads it from there, and
  // WM_DESTROY gives the light back by it.
  SetDlgItemInt(dialogi, LOKI_VALO, static_cast<UINT>(Varaa_Merkkivalo(11, VALO_KELTAINEN, "LOKI")), TRUE);
  SetDlgItemInt(dialogi, LOKI_TAUKO, static_cast<UINT>(Lue_Asetusluku(LOKILUKU, "TIMER", OLETUSTAUKO)), TRUE);
  for (int piilotettu : {LOKI_VALO, LOKI_LAJI}) ShowWindow(GetDlgItem(dialogi, piilotettu), SW_HIDE);
  Ota_Kayttoon(dialogi, LOKI_START, true);
  Ota_Kayttoon(dialogi, LOKI_STOP, false);
  CheckDlgButton(dialogi, LOKI_JATKUVA, BST_CHECKED);
  if (!Tunnettu_Laji(laji)) SetDlgItemText(dialogi, LOKI_TILA, "Lokitiedoston alkuperä tuntematon");
}

// ---- The network log ---------------------------------------------------------------------

// Seconds of the time "hh:mm:ss" in the line; -1 when it is cut short or garbled.
int Rivin_Sekunnit(const char* rivi, std::size_t pituus) {
  // Needs 19 characters, the offset 11 plus the 8 of the time, before any of them is looked at.
  if (pituus < static_cast<std::size_t>(AJAN_ALKU + AJAN_PITUUS)) return -1;
  const char* t = rivi + AJAN_ALKU;
  for (int i = 0; i < AJAN_PITUUS; ++i) {
    const bool kaksoispiste = i == 2 || i == 5;
    if (kaksoispiste ? t[i] != ':' : (t[i] < '0' || t[i] > '9')) return -1;
  }
  // For example "13:05:09" gives 13 * 3600 + 5 * 60 + 9 = 47109.
  return ((t[0] - '0') * 10 + (t[1] - '0')) * 3600 + ((t[3] - '0') * 10 + (t[4] - '0')) * 60 +
         (t[6] - '0') * 10 + (t[7] - '0');
}

// The window's edges as seconds of the day: "mm:ss" below an hour and
// "hh:mm:ss" above are compared by value, not as text.
int Kentan_Sekunnit(HWND dialogi, int kentta) {
  char teksti[16] = {};
  GetDlgItemText(dialogi, kentta, teksti, sizeof teksti);
  return Lue_Sekunnit_Tekstista(teksti);
}

// Lists the lines of the given day whose time is within the two edges, both included. Returns the
// number of rows, or -1 when the file cannot be opened, in which case the old rows stay.
int Nayta_Aikavali(HWND dialogi) {
  char paiva[16] = {};
  GetDlgItemText(dialogi, VLOKI_PAIVA, paiva, sizeof paiva);
  const int alku = Kentan_Sekunnit(dialogi, VLOKI_ALKU);
  const int loppu = Kentan_Sekunnit(dialogi, VLOKI_LOPPU);
  char polku[MAX_PATH] = {};
  GetDlgItemText(dialogi, LOKI_TIEDOSTO, polku, sizeof polku);
  std::FILE* f = polku[0] ? std::fopen(polku, "rb") : nullptr;
  if (f == nullptr) {
    SetDlgItemText(dialogi, LOKI_TILA, "Tiedostoa ei ole");
    return -1;
  }
  SendDlgItemMessage(dialogi, LOKI_LISTA, LB_RESETCONTENT, 0, 0);
  int laajuus = VAAKALAAJUUS;
  SendDlgItemMessage(dialogi, LOKI_LISTA, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(laajuus), 0);
  // A date that is not exactly 10 characters matches no line; without this check a shorter one
  // would be compared past its end.
  const bool paiva_kelpaa = std::strlen(paiva) == static_cast<std::size_t>(PAIVAN_PITUUS);
  int listattu = 0;
  std::string rivi;
  for (;;) {
    rivi.clear();
    bool liian_pitka = false;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
      if (rivi.size() < static_cast<std::size_t>(VERKKOLOKIN_RIVI))
        rivi += static_cast<char>(c);
      else
        liian_pitka = true;
    }
    // A last line without its end is still being written: a cut message is
    // never offered to be applied.
    if (c == EOF) break;
    while (!rivi.empty() && static_cast<unsigned char>(rivi.back()) < 32) rivi.pop_back();
    // An empty line is taken as the end of the log: nothing after it is listed.
    if (rivi.empty()) break;
    // A line cut at the limit would be a different message: not listed.
    if (liian_pitka || !paiva_kelpaa || std::strncmp(rivi.c_str(), paiva, PAIVAN_PITUUS) != 0) continue;
    const int sekunnit = Rivin_Sekunnit(rivi.c_str(), rivi.size());
    // A line with no readable time is skipped and does not end the search.
    if (sekunnit < 0 || sekunnit < alku) continue;
    // Relies on the lines of one day being in time order: the first one past the end stops the
    // reading.
    if (sekunnit > loppu) break;
    SendDlgItemMessage(dialogi, LOKI_LISTA, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    ++listattu;
    const int leveys = static_cast<int>(rivi.size()) * MERKIN_LEVEYS;
    if (leveys > laajuus) {
      laajuus = leveys;
      SendDlgItemMessage(dialogi, LOKI_LISTA, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(laajuus), 0);
    }
  }
  std::fclose(f);
  SetDlgItemInt(dialogi, LOKI_LUETTU, static_cast<UINT>(listattu), TRUE);
  SetDlgItemText(dialogi, LOKI_TILA, "Valitse käsiteltävät rivit");
  return listattu;
}

std::string Listan_Rivi(HWND dialogi, int indeksi) {
  const LRESULT pituus = SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(indeksi), 0);
  if (pituus <= 0) return {};
  // One character more than the text, because LB_GETTEXT also writes the closing zero; the resize
  // below drops it again.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  const LRESULT saatu =
      SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETTEXT, static_cast<WPARAM>(indeksi), reinterpret_cast<LPARAM>(rivi.data()));
  rivi.resize(saatu > 0 ? std::min(static_cast<std::size_t>(saatu), rivi.size() - 1) : 0);
  return rivi;
}

// The chosen lines' messages that are a message kind of the network; the
// others are counted in *ohitettu. Empty also when the operator refused to use all.
std::vector<std::string> Valitut_Sanomat(HWND dialogi, int* ohitettu, bool* peruttu) {
  *ohitettu = 0;
  *peruttu = false;
  const int rivit = static_cast<int>(SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETCOUNT, 0, 0));
  std::vector<int> valitut;
  for (int i = 0; i < rivit; ++i)
    if (SendDlgItemMessage(dialogi, LOKI_LISTA, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) valitut.push_back(i);
  // With rows but no selection the operator is asked about using them all. An empty list asks
  // nothing and gives no messages, without counting as cancelled.
  if (valitut.empty() && rivit > 0) {
    if (MessageBox(dialogi, "Ei erikseen valittuja, käsitellään kaikki lokitapahtumat?", "Info",
                   MB_YESNO | MB_ICONINFORMATION) != IDYES) {
      *peruttu = true;
      return {};
    }
    for (int i = 0; i < rivit; ++i) valitut.push_back(i);
  }
  std::vector<std::string> sanomat;
  for (int i : valitut) {
    const std::string rivi = Listan_Rivi(dialogi, i);
    // The length is tested first, so the pointer 25 characters in is formed only for a line that
    // reaches that far.
    if (rivi.size() < static_cast<std::size_t>(KAYTETTAVA_RIVI) || Hae_Sanomalaji(rivi.c_str() + SANOMAN_ALKU) < 0) {
      ++*ohitettu;
      continue;
    }
    sanomat.push_back(rivi.substr(SANOMAN_ALKU));
  }
  return sanomat;
}

// Shared by the apply and send buttons. The connection is checked before any question, so the
// operator does not confirm a sending that cannot start.
void Kayta_Valitut(HWND dialogi, bool laheta) {
  if (laheta && !yhteys_auki) {
    SetDlgItemText(dialogi, LOKI_TILA, "Verkkolähetys ei ole päällä, mitään ei lähetetty");
    return;
  }
  int ohitettu = 0;
  bool peruttu = false;
  // The messages are copied out of the list box before the first is used, so the loop below does
  // not depend on the list or the window still being there.
  const std::vector<std::string> sanomat = Valitut_Sanomat(dialogi, &ohitettu, &peruttu);
  if (peruttu) return;
  const int n = static_cast<int>(sanomat.size());
  char teksti[160];
  if (n > 0) {
    std::snprintf(teksti, sizeof teksti,
                  laheta ? "Lähetetään %d lokiriviä uudelleen verkkoon?" : "Käsitellään %d lokiriviä tässä koneessa?", n);
    if (MessageBox(dialogi, teksti, "Info", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  }
  int kaytetty = 0;
  for (const std::string& sanoma : sanomat) {
    // The handler takes a writable buffer, so each message is given as a copy.
    std::string kopio = sanoma;
    const int pituus = static_cast<int>(kopio.size());
    if (laheta) {
      // Sending may end while the lines go out. A failed send closed its link
      // and showed why; the links it closed would take the later lines for
      // nothing, so the rest wait for the operator.
      if (!yhteys_auki || Kirjoita_Verkkoon_Heti(3, pituus, kopio.c_str()) != 0) break;  // kind 3: sent again
    } else {
      Kasittele_Verkkosanoma(kopio.data(), pituus);
    }
    ++kaytetty;
  }
  // Handling a message may have closed this window, and then there is no field left to report in.
  if (!IsWindow(dialogi)) return;
  std::snprintf(teksti, sizeof teksti,
                laheta ? "Lähetetty %d lokiriviä uudelleen" : "Käsitelty %d lokiriviä tässä koneessa", kaytetty);
  std::string tila = teksti;
  // Only the sending branch can leave the loop early. If 8 of 10 chosen rows are usable and the
  // sixth fails, the text reports 5 sent, 3 not sent and 2 passed over.
  if (kaytetty < n) {
    std::snprintf(teksti, sizeof teksti, ", %d jäi lähettämättä", n - kaytetty);
    tila += teksti;
  }
  if (ohitettu > 0) {
    std::snprintf(teksti, sizeof teksti, ", ohitettu %d muuta riviä", ohitettu);
    tila += teksti;
  }
  SetDlgItemText(dialogi, LOKI_TILA, tila.c_str());
}

void Alusta_Verkkolokiluku(HWND dialogi) {
  avoimet.push_back(dialogi);
  const std::string polku = std::string(kansio) + "Verkkotapahtumat.log";
  SetDlgItemText(dialogi, LOKI_TIEDOSTO, polku.c_str());
  const std::int32_t nyt = Lue_Kisakello('@');
  // A race date of 0 is today.
  int vuosi = 0, kuukausi = 0, paiva = 0;
  // Without a race table the date also comes from the race clock's local time.
  if (sarjat != nullptr && sarjat[0].Racedate_Year != 0) {
    vuosi = sarjat[0].Racedate_Year;
    kuukausi = sarjat[0].Racedate_Month;
    paiva = sarjat[0].Racedate_Day;
  } else {
    const SYSTEMTIME t = Kisakellon_Paikallisaika();
    vuosi = t.wYear;
    kuukausi = t.wMonth;
    paiva = t.wDay;
  }
  char teksti[32];
  // The same 10-character form that begins each log line, since Nayta_Aikavali compares the two as
  // text.
  std::snprintf(teksti, sizeof teksti, "%04d-%02d-%02d", vuosi, kuukausi, paiva);
  SetDlgItemText(dialogi, VLOKI_PAIVA, teksti);
  Kesto_Tekstiksi(teksti, nyt - 1'200'000);
  SetDlgItemText(dialogi, VLOKI_ALKU, teksti);
  Kesto_Tekstiksi(teksti, nyt);
  SetDlgItemText(dialogi, VLOKI_LOPPU, teksti);
  SetDlgItemText(dialogi, LOKI_TILA, "Rajaa ensin tapahtumia kisapäivällä (VVVV-KK-PP) ja kelloaika välillä");
}

void Hae_Verkkoloki(HWND dialogi) {
  char polku[MAX_PATH] = {};
  GetDlgItemText(dialogi, LOKI_TIEDOSTO, polku, sizeof polku);
  // A cancelled dialog leaves the file, the count and the rows as they were.
  if (Kysy_Avattava_Tiedosto(dialogi, "log", "Mistä verkkoloki haetaan", polku, "log-files\0*.log\0\0") != 0) return;
  SetDlgItemText(dialogi, LOKI_TIEDOSTO, polku);
  SetDlgItemInt(dialogi, LOKI_LUETTU, 0, TRUE);
  // Rows of the previous file must not be applied under the new name; new ones come only when the
  // time span is listed.
  SendDlgItemMessage(dialogi, LOKI_LISTA, LB_RESETCONTENT, 0, 0);
}

}  // namespace

INT_PTR DlgLokiluku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta_Lokiluku(dialogi, static_cast<int>(lParam));
      return TRUE;
    case WM_TIMER:
      // The timer runs on while the continuous box is unticked, its ticks just ignored, so ticking
      // the box again resumes the reading.
      if (wParam == Ajastin(dialogi) && IsDlgButtonChecked(dialogi, LOKI_JATKUVA) == BST_CHECKED) Lue_Rivi(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LOKI_LUE_RIVI: Lue_Rivi(dialogi); return TRUE;
        case LOKI_HAE: Hae_Tiedosto(dialogi); return TRUE;
        case LOKI_START: Aloita(dialogi); return TRUE;
        case LOKI_STOP: Pysayta(dialogi); return TRUE;
        // Only this button stores the pause for the next window; IDCANCEL and a plain close leave
        // the setting as it was.
        case LOKI_LOPETUS: {
          char tauko[16] = {};
          GetDlgItemText(dialogi, LOKI_TAUKO, tauko, sizeof tauko);
          Kirjoita_Asetus(LOKILUKU, "TIMER", tauko);
          SendMessage(dialogi, WM_CLOSE, 0, 0);
          return TRUE;
        }
        case IDCANCEL: SendMessage(dialogi, WM_CLOSE, 0, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY: {
      // Whatever closes the window, its timer and light go with it.
      KillTimer(dialogi, Ajastin(dialogi));
      // The number is read from the hidden field while the child controls still exist.
      Vapauta_Merkkivalo(Luku_Kentasta(dialogi, LOKI_VALO));
      Unohda(dialogi);
      if (Lokiluku* tila = Tila(dialogi)) {
        // A read in progress still uses the record after its handler returns, so it is only marked
        // here and freed when that read ends.
        if (tila->lukee)
          tila->suljettu = true;
        else
          delete tila;
      }
      // From here on Tila gives null, so a late call of Lue_Rivi returns at once.
      SetWindowLongPtr(dialogi, DWLP_USER, 0);
      return FALSE;
    }
    default: return FALSE;
  }
}

// Has neither timer nor record of its own. Control number 373 is VLOKI_KASITTELE here but
// LOKI_START in the device window, so the two command switches cannot be merged.
INT_PTR DlgVerkkolokiluku(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta_Verkkolokiluku(dialogi);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LOKI_HAE: Hae_Verkkoloki(dialogi); return TRUE;
        case VLOKI_NAYTA: Nayta_Aikavali(dialogi); return TRUE;
        case VLOKI_KASITTELE: Kayta_Valitut(dialogi, false); return TRUE;
        case VLOKI_LAHETA: Kayta_Valitut(dialogi, true); return TRUE;
        case LOKI_LOPETUS:
        case IDCANCEL: SendMessage(dialogi, WM_CLOSE, 0, 0); return TRUE;
        default: return FALSE;
      }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      Unohda(dialogi);
      return FALSE;
    default: return FALSE;
  }
}

// Returned as a copy, so a caller can close the windows while going through them, although each
// close changes the list here.
std::vector<HWND> Lokilukuikkunat() { return avoimet; }

UINT_PTR Lokiluvun_Ajastin(HWND dialogi) { return Ajastin(dialogi); }
