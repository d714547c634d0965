// Device monitors: opening and closing a port's monitor, the generic monitor
// VAINMONITORI, the Timy clock's MONITORI and the two byte views.
#include "devices/monitorit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallimonitorit.h"
#include "devices/rtpro_monitori.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"
#include "transponders/lukijamonitorit.h"

// Opens, feeds and closes the monitor window of a timing device's port. MsgLaitemonitori toggles
// it, taking template and procedure from a table by model, with a generic monitor as the fallback.
// On opening, Avaa_Monitori ties window and port together: the index goes into DWLP_USER and the
// handle into the port's record. Received blocks then come as WM_PORTIN_TAVUT messages, are listed
// as text, hex or both, and are freed by the window. Irrota_Monitori undoes the tie at closing.
// The two view choices here are shared by the monitors and outlive each window.
bool monitori_ascii = true;
bool monitori_heksa = false;

namespace {

constexpr int OMEGA_POWERTIME = 439;
constexpr int ALGE_MT1 = 474;
constexpr int RIVIN_PITUUS = 96;  // characters of a byte-view line
// Characters accepted from the command box, before the CR is added.
constexpr int KOMENNON_PITUUS = 47;

// One device model and the window that serves it. The template and the procedure belong together,
// since the procedure addresses controls by the ids of that template.
struct Monitorimalli {
  int malli;
  const char* pohja;
  DLGPROC proseduuri;
  bool rakennettu;  // false: the generic monitor opens until the model's own is built
};

// Searched from the top by model number, so the first match counts. Several models may share one
// template and procedure.
const Monitorimalli monitorimallit[] = {
    {439, "MONITORI", DlgTimyMonitori, true},
    {444, "MONITORI", DlgTimyMonitori, true},
    {467, "MONITORI", DlgTimyMonitori, true},
    {474, "MONITORI", DlgTimyMonitori, true},
    {445, "RTPRO_MONITORI", DlgRtproMonitori, true},
    {473, "RTPRO_MONITORI", DlgRtproMonitori, true},
    {448, "ECB", DlgEcb, true},
    {463, "ECB", DlgEcb, true},
    {450, "MONITORI", DlgAtuxMonitori, true},
    {457, "URTIME", DlgUrtime, true},
    {460, "MYLAPS", DlgMylapsP3, true},
    {461, "OBID", DlgObid, true},
    {487, "OBID", DlgObid, true},
    {464, "RACERESULT", DlgRaceresult, true},
    {465, "MYLAPS_IMATRA", DlgMylapsAmb, true},
    {466, "TRIDENT", DlgTrident, true},
    {468, "RACERESULTUSB", DlgRaceresultusb, true},
    {475, "SIRIT", DlgSirit, true},
    {476, "USBLUKIJA_MONITORI", DlgTaggaMonitori, true},
    {480, "FEIBOT", DlgFeibot, true},
    {484, "DLINE", DlgDline, true},
    {485, "UBIDIUM", DlgUbidium, true},
};
// Returned when the search finds nothing; its model number 0 is not compared with anything.
const Monitorimalli yleinen_monitori = {0, "VAINMONITORI", DlgVainmonitori, true};

// Finds the window for a model. The result refers to a constant table row, so it stays valid and
// belongs to nobody.
const Monitorimalli& Mallin_Monitori(int malli) {
  for (const Monitorimalli& m : monitorimallit)
    if (m.malli == malli && m.rakennettu) return m;
  return yleinen_monitori;
}

}  // namespace

// The port index the window was opened with, or -1 when it has none. DWLP_USER is zero until
// WM_INITDIALOG stores the index, so the answer has meaning only after that.
int Monitorin_Indeksi(HWND dialogi) {
  const LONG_PTR portti = GetWindowLongPtr(dialogi, DWLP_USER);
  return portti >= 0 && portti < KELLOLAITTEITA ? static_cast<int>(portti) : -1;
}
// Points into the kellolaitteet table, so it must not be freed; null for a window without a port.
Kellolaite* Monitorin_Portti(HWND dialogi) {
  const int portti = Monitorin_Indeksi(dialogi);
  return portti >= 0 ? &kellolaitteet[portti] : nullptr;
}

// Returns the length of the text, so an empty line gives 0. A negative answer from the list,
// whether an error or lack of space, becomes -1, which the byte views use to stop.
int Lisaa_Monitorin_Rivi(HWND ikkuna, int lista, const char* rivi) {
  const LRESULT kohta = SendDlgItemMessage(ikkuna, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  if (kohta < 0) return -1;
  // The newest line stays in sight.
  SendDlgItemMessage(ikkuna, lista, LB_SETTOPINDEX, static_cast<WPARAM>(kohta), 0);
  return static_cast<int>(std::strlen(rivi));
}

namespace {

// Puts the shared choices into the check boxes at opening; Monitori_Sulkeutuu reads them back at
// closing.
void Nayta_Valinnat(HWND dialogi) {
  CheckDlgButton(dialogi, MONITORI_ASCII, monitori_ascii ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialogi, MONITORI_HEKSA, monitori_heksa ? BST_CHECKED : BST_UNCHECKED);
}

void Nayta_Nimi(HWND dialogi, const Kellolaite& p) {
  const std::string nimi(p.nimi, strnlen(p.nimi, sizeof p.nimi));
  SetDlgItemText(dialogi, MONITORI_KELLOLAITE, nimi.c_str());
}

// Shows the port's latest time. With no port or no time yet, the field keeps what it had.
void Nayta_Aikaleima(HWND dialogi, const Kellolaite* p) {
  if (p == nullptr || p->ViimeksiSaatuAika <= 0) return;
  char teksti[16];
  Aika_Tekstiksi_Kaksoispistein(teksti, p->ViimeksiSaatuAika, '@');
  SetDlgItemText(dialogi, MONITORI_AIKALEIMA, teksti);
}

}  // namespace

// A serial port with a negative number leaves the fields untouched. A network port without a
// socket is reported as not connected when soketti_vaaditaan is set, as the Timy monitor does; the
// generic monitor passes false and shows the address regardless.
void Nayta_Monitorin_Kytkenta(HWND dialogi, const Kellolaite& p, bool soketti_vaaditaan) {
  if ((p.yhteysliput & YHTEYS_SARJA) && p.porttinumero < 0) return;
  if (!(p.yhteysliput & YHTEYS_SARJA) && soketti_vaaditaan && p.soketti < 0) {
    SetDlgItemText(dialogi, MONITORI_TILA, "Ei yhteyttä");
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Not OK");
    return;
  }
  char teksti[64];
  Portin_Yhteysteksti(p, teksti, sizeof teksti);
  SetDlgItemText(dialogi, MONITORI_TILA, "Kytkentä OK");
  SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, teksti);
}

void Portin_Yhteysteksti(const Kellolaite& p, char* teksti, std::size_t koko) {
  if (p.yhteysliput & YHTEYS_SARJA) {
    // From COM10 on the name needs the device-path prefix.
    std::snprintf(teksti, koko, p.porttinumero < 10 ? "COM%d:" : "\\\\.\\COM%d:", p.porttinumero);
    return;
  }
  // The address is stored in network byte order, so its bytes in memory are already in the order
  // of the dotted form.
  const auto* t = reinterpret_cast<const unsigned char*>(&p.osoite.sin_addr.s_addr);
  std::snprintf(teksti, koko, "%d.%d.%d.%d :%d", t[0], t[1], t[2], t[3], p.porttinumero);
}

// Shared by monitors whose blocks come as WM_PORTIN_TAVUT. The port forgets the window first, and
// only if it still points to this one; then the blocks left in the queue are taken out and freed,
// since their messages will not be handled any more.
void Irrota_Monitori(HWND dialogi) {
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (p != nullptr && p->ikkuna == dialogi) p->ikkuna = nullptr;
  MSG jonossa;
  while (PeekMessage(&jonossa, dialogi, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_REMOVE))
    Vapauta_Muisti(dialogi, reinterpret_cast<void*>(jonossa.lParam));
}

// The common start of a monitor, called from WM_INITDIALOG with the port index. An index out of
// range is stored as -1 and gives null, and the caller must then skip what needs a port.
Kellolaite* Avaa_Monitori(HWND dialogi, LPARAM parametri) {
  const LONG_PTR portti = parametri >= 0 && parametri < KELLOLAITTEITA ? parametri : -1;
  // Must come before Monitorin_Portti, which reads the index back from here.
  SetWindowLongPtr(dialogi, DWLP_USER, portti);
  Nayta_Valinnat(dialogi);
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr) return nullptr;
  p->ikkuna = dialogi;
  SetDlgItemInt(dialogi, MONITORI_INDEKSI, static_cast<UINT>(portti), TRUE);
  Nayta_Nimi(dialogi, *p);
  return p;
}

namespace {

// However a monitor goes (its buttons, the toggle, the port closing), the
// choices are kept, the port forgets it and no block it was sent is lost.
void Monitori_Sulkeutuu(HWND dialogi) {
  // The check boxes can still be read: Windows destroys the child controls after the parent has
  // handled WM_DESTROY.
  monitori_ascii = IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED;
  monitori_heksa = IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED;
  Irrota_Monitori(dialogi);
}

// True at the first byte from 33 to 127. Spaces and line ends do not count, so a block of just CR
// and LF adds no blank line to the text view.
bool On_Nakyvia_Merkkeja(const char* tavut, int n) {
  for (int i = 0; i < n; ++i) {
    const auto tavu = static_cast<unsigned char>(tavut[i]);
    if (tavu >= 33 && tavu <= 127) return true;
  }
  return false;
}

// Lists one block in the generic monitor and frees it. With both views chosen, the block appears
// twice, first as text and then as hex.
void Vainmonitorin_Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  // Writes one byte past the data, so the sender must allocate at least n + 1 bytes.
  lohko[n] = 0;
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED && On_Nakyvia_Merkkeja(lohko, n)) {
    // With line ends shown, control codes get names and zero bytes are displayed too. Otherwise
    // the block is added as a C string, which ends at its first zero byte.
    if (IsDlgButtonChecked(dialogi, MONITORI_RIVINVAIHDOT) == BST_CHECKED)
      Nayta_Tulostettavana(dialogi, MONITORI_LISTA, lohko, n);
    else
      Lisaa_Monitorin_Rivi(dialogi, MONITORI_LISTA, lohko);
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(dialogi, lohko);
  Nayta_Aikaleima(dialogi, Monitorin_Portti(dialogi));
}

// ---- Timy -------------------------------------------------------------------------------

// The text of a reply from the offset on; empty for a shorter reply.
const char* Vastauksen_Osa(const char* lohko, int n, int alku) { return n > alku ? lohko + alku : ""; }

// Picks the clock's answers out of a block for their own fields, then lists the block and frees
// it. The terminator again needs a spare byte after the data.
void Timyn_Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  lohko[n] = 0;
  if (n > 0) {
    // The first letter decides the field, and the value starts at a fixed offset. An N reply of 10
    // characters shows those from index 4 to 9; one of 4 or fewer empties the field.
    if (lohko[0] == 'N') SetDlgItemText(dialogi, MONITORI_FIRMWARE_ARVO, Vastauksen_Osa(lohko, n, 4));
    if (lohko[0] == 'P') SetDlgItemText(dialogi, MONITORI_OHJELMA_ARVO, Vastauksen_Osa(lohko, n, 5));
    if (lohko[0] == 'T') SetDlgItemText(dialogi, MONITORI_SARJANUMERO_ARVO, Vastauksen_Osa(lohko, n, 16));
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED && n > 0) {
    int alku = 0;
    // The end of the block counts as a CR, hence i <= n. "A" CR "B" has n = 3: i = 1 lists "A" and
    // i = 3 lists "B".
    for (int i = 0; i <= n; ++i) {
      if (i < n && lohko[i] != '\r') continue;
      // Two CRs in a row leave nothing between them and add no line.
      if (i > alku) {
        // Copied to get a terminator, so the block stays whole for the hex view below.
        const std::string pala(lohko + alku, static_cast<std::size_t>(i - alku));
        Lisaa_Monitorin_Rivi(dialogi, MONITORI_LISTA, pala.c_str());
      }
      alku = i + 1;
    }
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(dialogi, lohko);
  Nayta_Aikaleima(dialogi, Monitorin_Portti(dialogi));
}

// "Lähetä ": the command box's text and CR to the clock.
void Laheta_Kellolle(HWND dialogi) {
  Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr) return;
  // Room for 47 characters and the terminator, with one byte to spare. The limit given to
  // GetDlgItemText includes the terminator.
  char komento[KOMENNON_PITUUS + 2];
  GetDlgItemText(dialogi, MONITORI_KOMENTO, komento, KOMENNON_PITUUS + 1);
  std::size_t n = std::strlen(komento);
  // The CR replaces the terminator, so from here the length n is what counts: "CLR" goes out as 4
  // bytes.
  komento[n++] = '\r';
  const int portti = Monitorin_Indeksi(dialogi);
  if (p->yhteysliput & YHTEYS_SARJA) {
    // A serial clock is written to without a word in the status line.
    Kirjoita_Porttiin(portti, komento, static_cast<int>(n));
    return;
  }
  if (p->soketti < 0) {
    SetDlgItemText(dialogi, MONITORI_TILA, "Ei yhteyttä");
    return;
  }
  // A partly written command counts as an error.
  const int lahti = Kirjoita_Porttiin(portti, komento, static_cast<int>(n));
  SetDlgItemText(dialogi, MONITORI_TILA, lahti == static_cast<int>(n) ? "Timy-send OK" : "Timy-write error");
}

// The command goes through the command box, from which Laheta_Kellolle reads it. The user sees
// what was sent, and the box's length limit applies here too.
void Laheta_Komento(HWND dialogi, const char* komento) {
  SetDlgItemText(dialogi, MONITORI_KOMENTO, komento);
  Laheta_Kellolle(dialogi);
}

// "Kello samaan aikaan kuin PC": the clock set at the next whole second of
// the race clock, whose parts also go into the time boxes.
void Aseta_Kello_Kisakelloon(HWND dialogi) {
  char aika[16];
  // Fewer than 8 characters cannot hold hh:mm:ss, so neither the boxes nor the clock are touched.
  if (Kisakellon_Seuraava_Sekunti(aika, false) < 8) return;
  // atoi stops at the colon, so "12:34:56" gives 12 here, 34 from offset 3 and 56 from offset 6.
  SetDlgItemInt(dialogi, MONITORI_TUNNIT, static_cast<UINT>(std::atoi(aika)), FALSE);
  SetDlgItemInt(dialogi, MONITORI_MINUUTIT, static_cast<UINT>(std::atoi(aika + 3)), FALSE);
  SetDlgItemInt(dialogi, MONITORI_SEKUNNIT, static_cast<UINT>(std::atoi(aika + 6)), FALSE);
  char komento[32];
  std::snprintf(komento, sizeof komento, "SYNA%s.4000", aika);
  Laheta_Komento(dialogi, komento);
}

// "Aikaan tämä: ": the typed time, sent when the PC clock's second turns.
void Aseta_Kello_Annettuun(HWND dialogi) {
  char komento[48];
  // Hours 9, minutes 5 and seconds 0 become "SYNA09:05:00.0000".
  std::snprintf(komento, sizeof komento, "SYNA%02d:%02d:%02d.0000",
                static_cast<int>(GetDlgItemInt(dialogi, MONITORI_TUNNIT, nullptr, FALSE)),
                static_cast<int>(GetDlgItemInt(dialogi, MONITORI_MINUUTIT, nullptr, FALSE)),
                static_cast<int>(GetDlgItemInt(dialogi, MONITORI_SEKUNNIT, nullptr, FALSE)));
  SetDlgItemText(dialogi, MONITORI_KOMENTO, komento);
  SYSTEMTIME alussa;
  GetLocalTime(&alussa);
  // Polls about once a millisecond until the second changes, which takes up to a second, and the
  // window handles no messages meanwhile. The command is already in its box, so little is left to
  // do when the second turns.
  for (SYSTEMTIME nyt = alussa; nyt.wSecond == alussa.wSecond; GetLocalTime(&nyt)) Sleep(1);
  Laheta_Kellolle(dialogi);
}

// Opens the Timy window and switches off the buttons the model cannot use. Without a port it stops
// after the shared part.
void Alusta_Timy(HWND dialogi, LPARAM parametri) {
  Kellolaite* p = Avaa_Monitori(dialogi, parametri);
  if (p == nullptr) return;
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(dialogi, nimi.c_str());
  if (p->Laitemalli == OMEGA_POWERTIME) {
    SetDlgItemText(dialogi, MONITORI_TILA, "Omegaa ei voi komentaa");
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Vain kuuntelu käytössä");
    // This model is only listened to, so the controls for composing and sending commands are
    // disabled.
    for (int id : {MONITORI_NAPPAINLUKKO, MONITORI_OHJELMA, MONITORI_KAIKKI, MONITORI_NUMEROVALI, MONITORI_ALKU,
                   MONITORI_LOPPU, MONITORI_NOLLAA, MONITORI_SAMAAN_AIKAAN, MONITORI_LAHETA, MONITORI_SARJANUMERO,
                   MONITORI_AIKAAN_TAMA})
      EnableWindow(GetDlgItem(dialogi, id), FALSE);
  } else {
    Nayta_Monitorin_Kytkenta(dialogi, *p, true);
    // This model keeps sending, reading the whole memory and both ways of setting the time.
    if (p->Laitemalli == ALGE_MT1)
      for (int id : {MONITORI_NAPPAINLUKKO, MONITORI_NUMEROVALI, MONITORI_OHJELMA, MONITORI_SARJANUMERO, MONITORI_ALKU,
                     MONITORI_LOPPU, MONITORI_NOLLAA})
        EnableWindow(GetDlgItem(dialogi, id), FALSE);
  }
  Nayta_Aikaleima(dialogi, p);
}

// Turns a clicked button into its command to the clock.
void Timyn_Komento(HWND dialogi, int id) {
  char komento[32];
  switch (id) {
    case MONITORI_LAHETA:
      Laheta_Kellolle(dialogi);
      break;
    case MONITORI_KAIKKI:
      Laheta_Komento(dialogi, "RSM");
      break;
    case MONITORI_NUMEROVALI:
      // Both numbers are padded to five digits: 1 to 25 is sent as "RSS0000100025".
      std::snprintf(komento, sizeof komento, "RSS%05d%05d",
                    static_cast<int>(GetDlgItemInt(dialogi, MONITORI_ALKU, nullptr, FALSE)),
                    static_cast<int>(GetDlgItemInt(dialogi, MONITORI_LOPPU, nullptr, FALSE)));
      Laheta_Komento(dialogi, komento);
      break;
    case MONITORI_NOLLAA:
      // Clearing the clock's memory is sent only after a yes.
      if (MessageBox(dialogi, "Nollataan TIMYn muisti", "Varmistus", MB_YESNO) == IDYES)
        Laheta_Komento(dialogi, "CLR");
      break;
    case MONITORI_NAPPAINLUKKO:
      Laheta_Komento(dialogi, "KL1");
      break;
    case MONITORI_SAMAAN_AIKAAN:
      Aseta_Kello_Kisakelloon(dialogi);
      break;
    case MONITORI_AIKAAN_TAMA:
      Aseta_Kello_Annettuun(dialogi);
      break;
    case MONITORI_SARJANUMERO:
      Laheta_Komento(dialogi, "TIMYINIT");
      break;
    case MONITORI_OHJELMA:
      Laheta_Komento(dialogi, "PROG?");
      break;
    case MONITORI_FIRMWARE:
      Laheta_Komento(dialogi, "NSF?");
      break;
    // Other buttons, such as the view check boxes, also arrive here and send nothing.
    default:
      break;
  }
}

}  // namespace

// Handles what the monitors have in common and tells whether the message was used. The buttons and
// WM_CLOSE just destroy the window; the cleanup follows from the WM_DESTROY this causes.
bool Monitorin_Yhteinen_Viesti(HWND dialogi, UINT viesti, WPARAM wParam) {
  if (viesti == WM_CLOSE) {
    DestroyWindow(dialogi);
    return true;
  }
  if (viesti == WM_DESTROY) {
    Monitori_Sulkeutuu(dialogi);
    return true;
  }
  if (viesti != WM_COMMAND) return false;
  switch (LOWORD(wParam)) {
    case MONITORI_TYHJAA:
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
      return true;
    case MONITORI_EXIT:
    case IDCANCEL:
      DestroyWindow(dialogi);
      return true;
    default:
      return false;
  }
}

// Toggles the monitor of a port: wParam is the device model and lParam the port index. An open
// monitor is closed and nothing else is done; otherwise the model's window is created.
LRESULT MsgLaitemonitori(HWND ikkuna, UINT, WPARAM wParam, LPARAM lParam) {
  if (lParam < 0 || lParam >= KELLOLAITTEITA) return 0;
  Kellolaite& p = kellolaitteet[lParam];
  if (IsWindow(p.ikkuna)) {
    DestroyWindow(p.ikkuna);
    // Cleared here as well, so the port holds no dead handle even if the window's procedure left
    // it in place.
    p.ikkuna = nullptr;
    return 0;
  }
  const Monitorimalli& m = Mallin_Monitori(static_cast<int>(wParam));
  // The procedure runs WM_INITDIALOG inside this call and may already have stored the handle. The
  // assignment repeats it, or leaves null when creation fails.
  p.ikkuna = CreateDialogParam(GetModuleHandle(nullptr), m.pohja, ikkuna, m.proseduuri, lParam);
  if (p.ikkuna != nullptr) ShowWindow(p.ikkuna, SW_SHOW);
  return 0;
}

// The generic monitor, for models without a window of their own. A block message with a null
// lParam is accepted but has nothing to show or free.
INT_PTR DlgVainmonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Kellolaite* p = Avaa_Monitori(dialogi, lParam);
    if (p != nullptr) {
      Nayta_Monitorin_Kytkenta(dialogi, *p, false);
      Nayta_Aikaleima(dialogi, p);
    }
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Vainmonitorin_Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  return Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam) ? TRUE : FALSE;
}

INT_PTR DlgTimyMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta_Timy(dialogi, lParam);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Timyn_Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  // Goes before the click test, because the clear and exit buttons send BN_CLICKED too and would
  // otherwise be taken by Timyn_Komento.
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  // Notifications of other kinds, such as edits in the boxes, must not send commands.
  if (viesti == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    Timyn_Komento(dialogi, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

// Lists bytes as text with unprintable ones spelled out: 02 41 0D becomes "<STX>A<CR>". Returns
// the length of the last line added, 0 for no bytes, or -1 when the list takes no more.
int Nayta_Tulostettavana(HWND ikkuna, int lista, const char* tavut, int n) {
  // Indexed by the byte value from 1 to 13. Entry 0 just holds the place, as a zero byte is
  // written "<00>" below.
  static const char* const nimet[14] = {"",     "<SOH>", "<STX>", "<EXT>", "<EOT>", "<ENQ>", "<ACK>",
                                        "<BEL>", "<BS>",  "<TAB>", "<LF>",  "<VT>",  "<FF>",  "<CR>"};
  std::string rivi;
  int viimeinen = 0;
  for (int i = 0; i < n; ++i) {
    // Tested before adding, so a name is not split between lines; a line may run to 101
    // characters, 96 and a five-character name.
    if (rivi.size() > RIVIN_PITUUS) {
      viimeinen = Lisaa_Monitorin_Rivi(ikkuna, lista, rivi.c_str());
      if (viimeinen < 0) return -1;
      rivi.clear();
    }
    const auto tavu = static_cast<unsigned char>(tavut[i]);
    if (tavu >= 1 && tavu <= 13) {
      rivi += nimet[tavu];
    } else if (tavu >= 32 && tavu <= 128) {
      rivi += static_cast<char>(tavu);
    } else {
      char koodi[8];
      std::snprintf(koodi, sizeof koodi, "<%02x>", tavu);
      rivi += koodi;
    }
  }
  if (!rivi.empty()) viimeinen = Lisaa_Monitorin_Rivi(ikkuna, lista, rivi.c_str());
  return viimeinen;
}

// Lists bytes in hex, three characters a byte with the space, so 32 bytes fill a line of 96. For
// 40 bytes it adds lines of 32 and 8 and returns 24, the length of the last one.
int Nayta_Heksana(HWND ikkuna, int lista, const char* tavut, int n) {
  std::string rivi;
  int viimeinen = 0;
  for (int i = 0; i < n; ++i) {
    char koodi[8];
    std::snprintf(koodi, sizeof koodi, "%02x ", static_cast<unsigned char>(tavut[i]));
    rivi += koodi;
    if (rivi.size() >= RIVIN_PITUUS) {
      viimeinen = Lisaa_Monitorin_Rivi(ikkuna, lista, rivi.c_str());
      if (viimeinen < 0) return -1;
      rivi.clear();
    }
  }
  // Adds the unfinished line. After exactly 32 bytes nothing is left, so no empty line follows.
  if (!rivi.empty()) viimeinen = Lisaa_Monitorin_Rivi(ikkuna, lista, rivi.c_str());
  return viimeinen;
}
