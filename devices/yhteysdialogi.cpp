/*
 * Runs the modal connection dialog: it opens a device over a COM port or an IP address into a free
 * slot of kellolaitteet, and closes a running one. Alusta fills the shared state `tila` from the
 * dialog's parameter, and the button handlers work on that model and those line settings. Both
 * connecting paths check the input, take a slot through Valmistele_Paikka, open the port and end
 * the dialog with the connection kind and slot packed in one number. Closing runs in two stages:
 * Sulje_Valittu asks the reader to stop, then a timer polls until Sulkeminen_Valmis finishes the
 * work.
 */
#include "devices/yhteysdialogi.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/laitemallit.h"
#include "devices/porttien_avaus.h"
#include "devices/ubidium.h"
#include "network/osoitteet.h"
#include "platform/comm.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/sallitut.h"
#include "racedata/yhteiset.h"
#include "racedata/tilarivi.h"

// Written by Yhdista_Tcp for each address of at least 4 characters, before it is resolved; a
// longer text is cut to 63 characters.
char viimeisin_palveluosoite[64] = "";

namespace {

// Takes its port number from the address itself, without resolving it.
constexpr int CHRONOTRACK_LAN = 462;
constexpr UINT_PTR SULKEMISAJASTIN = 1;
constexpr UINT SULKEMISVALI_MS = 100;
// With 100 ms between looks, a closing is watched for about one second at most.
constexpr int SULKEMISKATSOJA = 10;

// The dialog's state: one dialog is open at a time (it is modal).
struct Yhteystila {
  // The model number from the high word of the dialog's parameter; it stays the same while the
  // dialog is open.
  int malli = 0;
  // Line settings for the next COM connection: the model's defaults from Alusta, replaced by
  // Com_Asetukset once the system has accepted new ones.
  COMMCONFIG sarja{};
  int suljettava = -1;  // the port being closed; -1 none
  int katsottu = 0;     // looks at it so far
};
// Not to be mixed up with Kellolaite::tila, the state of one port: above 0 counts as running here,
// 0 or below as stopping or closed.
Yhteystila tila;

bool Palvelumalli(int malli) { return malli == 459 || malli == 463 || malli == 477; }

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, YHTEYS_TILA, teksti); }

void Listaa(HWND d, int com) {
  Listaa_Sarjaportit(d, YHTEYS_SARJAPORTIT, com);
  Listaa_Laiteyhteydet(d, YHTEYS_KAYTOSSA);
}

// The buffer holds the longest case: 15 characters of address, a colon, 5 digits and the NUL make
// 22 of its 24 bytes.
void Nayta_Osoite(HWND d, const Kellolaite& p) {
  char osoite[INET_ADDRSTRLEN];
  Pisteosoitteeksi(p.osoite.sin_addr.s_addr, osoite);
  char teksti[INET_ADDRSTRLEN + 8];
  std::snprintf(teksti, sizeof teksti, "%s:%d", osoite, p.porttinumero);
  SetDlgItemText(d, YHTEYS_OSOITE, teksti);
}

// A new connection into a free slot: the model row, the name and the defaults.
// The slot, or -1 with the status told.
int Valmistele_Paikka(HWND d, int malli) {
  // Slot and model are both checked before anything is written, so a refusal leaves the slot as it
  // was.
  const int paikka = Vapaa_Laitepaikka();
  if (paikka < 0) {
    Tila(d, "Laitteelle ei ole enää tilaa");
    return -1;
  }
  const int rivi = Etsi_Laitemalli(malli);
  if (rivi < 0) {
    Tila(d, "Outo laite");
    return -1;
  }
  Kellolaite& p = kellolaitteet[paikka];
  p.mallirivi = rivi;
  char nimi[33] = "";
  GetDlgItemText(d, YHTEYS_LAITE, nimi, sizeof nimi);
  Aseta_Portin_Asetukset(paikka, malli, nimi);
  // The platform's path of the COM number, not one a closed port left.
  p.laitepolku[0] = '\0';
  return paikka;
}

// The list item's data packs two numbers: the slot using the port above bit 16 (negative when
// free) and the COM number below. COM5 used by slot 2 is 2 * 65536 + 5 = 131077; COM5 free is
// -65536 + 5 = -65531, which the signed shift turns back into -1 and the mask into 5.
void Yhdista_Com(HWND d) {
  LRESULT tieto = 0;
  if (!Valittu_Tieto(d, YHTEYS_SARJAPORTIT, &tieto)) {
    Tila(d, "Ongelma valinnassa");
    return;
  }
  const int kayttaja = static_cast<int>(tieto >> 16);
  const int com = static_cast<int>(tieto & 0xFFFF);
  if (kayttaja >= 0) {
    Tila(d, "Portissa on jo laite käynnissä");
    return;
  }
  const int paikka = Valmistele_Paikka(d, tila.malli);
  if (paikka < 0) return;
  Kellolaite& p = kellolaitteet[paikka];
  // The shared line settings are filled before the port is opened, with the values this dialog
  // currently holds.
  sarjaparametrit = {tila.sarja.dcb.BaudRate, tila.sarja.dcb.ByteSize, tila.sarja.dcb.Parity, tila.sarja.dcb.StopBits};
  if (Avaa_Sarjaportti(tila.malli, paikka, com) != 0) {
    Tila(d, "Palvelun käynnistys ei onnistunut");
    p.tila = -1;
    // The dialog ends on a failure too: 0xFFFF in the low word tells the caller that a COM
    // connection was tried but no port started. A success in slot 3 gives 77 * 65536 + 3 =
    // 5046275.
    EndDialog(d, (YHTEYS_COM << 16) | 0xFFFF);
    return;
  }
  Tila(d, "Laitteen palvelu on käynnistetty");
  EndDialog(d, (YHTEYS_COM << 16) | paikka);
}

void Com_Asetukset(HWND d) {
  LRESULT tieto = 0;
  if (!Valittu_Tieto(d, YHTEYS_SARJAPORTIT, &tieto)) {
    Tila(d, "Ongelma valinnassa");
    return;
  }
  // A running port's line is not changed under its reader (the system's
  // exclusive open does not hold for every user).
  if (static_cast<int>(tieto >> 16) >= 0) {
    Tila(d, "Portissa on jo laite käynnissä");
    return;
  }
  char nimi[16];
  std::snprintf(nimi, sizeof nimi, "COM%d", static_cast<int>(tieto & 0xFFFF));
  // The open handle is needed by SetCommState below; each path after a successful open runs down
  // to the one CloseHandle.
  HANDLE kahva = CreateFile(nimi, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (kahva == INVALID_HANDLE_VALUE) {
    Nayta_Jarjestelmavirhe(d, "CreateFile");
    Tila(d, "Windows can not open serial port");
    return;
  }
  // The system dialog edits a copy, so a cancelled or refused change leaves the settings of the
  // next connection untouched.
  COMMCONFIG uusi = tila.sarja;
  if (CommConfigDialog(nimi, d, &uusi)) {
    if (!SetCommState(kahva, &uusi.dcb)) {
      Tila(d, "Windows can not set new state");
      Nayta_Jarjestelmavirhe(d, "SetCommState");
    } else {
      // The next connection over COM uses the settings too.
      tila.sarja = uusi;
      Tila(d, "Laitteen asetuksia on muutettu");
    }
  } else if (GetLastError() == ERROR_CANCELLED) {
    Tila(d, "Cancelled operation");
  } else {
    Nayta_Jarjestelmavirhe(d, "CommConfigDialog");
  }
  CloseHandle(kahva);
}

// Without the library nothing is opened, and -1 takes the caller's ordinary failure path.
int Avaa_Ubidium(HWND d, int malli, int paikka, int porttinumero) {
  if (!Tarkista_Ubidium_Kirjasto(nullptr, 0)) {
    MessageBox(d, "Ubidium DLL ei ole käytettävissä", "DLL puuttuu", MB_OK | MB_ICONERROR);
    return -1;
  }
  return Avaa_Ubidium_Portti(malli, paikka, porttinumero);
}

// Everything that can be refused (model, address length, resolving) is checked before a slot is
// taken. From then on the dialog always ends, whether or not the port starts.
void Yhdista_Tcp(HWND d) {
  const int malli = tila.malli;
  if (Etsi_Laitemalli(malli) < 0 || !(Mallin_Ominaisuudet(malli) & MALLI_LAN)) {
    Tila(d, "TCP/IP-yhteyttä ei ole saatavissa");
    return;
  }
  // Sized like the slot's own field, so the whole array can be copied there later with one memcpy.
  char osoite[sizeof kellolaitteet[0].osoiteteksti] = "";
  GetDlgItemText(d, YHTEYS_OSOITE, osoite, sizeof osoite);
  if (std::strlen(osoite) < 4) {
    Tila(d, "Osoitekenttä on liian lyhyt");
    return;
  }
  std::snprintf(viimeisin_palveluosoite, sizeof viimeisin_palveluosoite, "%s", osoite);
  std::uint32_t ip = 0;
  // The resolver gets a writable copy; the address as typed is still needed for the slot and the
  // INI file.
  char selvitetty[sizeof osoite];
  std::memcpy(selvitetty, osoite, sizeof selvitetty);
  const int porttinumero = malli == CHRONOTRACK_LAN
                               ? Lue_Portti_Osoitteesta(&ip, osoite)
                               : Selvita_Lahetysosoite(0, &ip, selvitetty, nullptr, sizeof selvitetty);
  if (porttinumero < 1) {
    Tila(d, "Yhteyden osoite on virheellinen");
    return;
  }
  const int paikka = Valmistele_Paikka(d, malli);
  if (paikka < 0) return;
  Kellolaite& p = kellolaitteet[paikka];
  std::memcpy(p.osoiteteksti, osoite, sizeof p.osoiteteksti);
  p.osoite = sockaddr_in{};
  p.osoite.sin_family = AF_INET;
  p.osoite.sin_addr.s_addr = ip;
  // The port number goes into the socket address in network byte order, while the openers get it
  // as a plain number.
  p.osoite.sin_port = htons(static_cast<std::uint16_t>(porttinumero));

  int tulos;
  // The three openers share one convention: 0 is success, anything else a failure.
  if (Palvelumalli(malli))
    tulos = Avaa_Nettipalveluportti(malli, paikka, porttinumero);
  else if (malli == UBIDIUM_MALLI)
    tulos = Avaa_Ubidium(d, malli, paikka, porttinumero);
  else
    tulos = Avaa_TCP_Portti(malli, paikka, porttinumero);
  if (tulos == 0) {
    Tila(d, "Laitteen palvelu on käynnistetty");
  } else {
    Tila(d, "Palvelun käynnistys ei onnistunut");
    p.tila = -1;
  }

  char nimi[33];
  Laitemallin_Nimi(malli, nimi);
  const Yhteysosoite muisti = Mallin_Yhteysosoite(malli, nimi);
  const char* talletettava = malli == 463 || malli == 477 ? viimeisin_palveluosoite : osoite;
  // The address is remembered even when the port did not start, and Alusta offers it the next time
  // the model is chosen.
  WritePrivateProfileString(muisti.osio, muisti.avain, talletettava, ini_polku);
  // A web service's reading position and filters are stored only after a successful start. Model
  // 459 leaves out the last time, and 477 adds its channel as a one-character text.
  if (Palvelumalli(malli) && tulos == 0) {
    Kirjoita_Asetusluku(muisti.osio, "ViimeksiSaatuNro", p.ViimeksiSaatuNro);
    Kirjoita_Asetusluku(muisti.osio, "Suodata_aikaisemmat", p.Suodata_aikaisemmat);
    Kirjoita_Asetusluku(muisti.osio, "Suodata_myöhemmät", p.Suodata_myohemmat);
    if (malli != 459) Kirjoita_Asetusluku(muisti.osio, "ViimeksiSaatuAika", p.ViimeksiSaatuAika);
    if (malli == 477) {
      const char kanava[2] = {p.Vakioaikakanava, '\0'};
      WritePrivateProfileString(muisti.osio, "Vakioaikakanava", kanava, ini_polku);
    }
  }
  EndDialog(d, (YHTEYS_IP << 16) | (tulos == 0 ? paikka : 0xFFFF));
}

// The port number is taken out of the state before it is cleared, so a timer message still in the
// queue finds nothing to close. Sulje_Portti runs only when the reader has ended and the port's
// state is 0 or below; if the looks ran out with the reader still going, the port is not closed
// here.
void Sulkeminen_Valmis(HWND d) {
  KillTimer(d, SULKEMISAJASTIN);
  const int portti = tila.suljettava;
  tila.suljettava = -1;
  // A reader that has ended leaves the rest of its port to the user interface;
  // a port without a reader stays in state 0 until it is closed here.
  if (portti >= 0 && Odota_Lukijan_Loppu(portti, 0) >= 0 && kellolaitteet[portti].tila <= 0) Sulje_Portti(portti);
  Listaa(d, 0);
  Tila(d, "Valittu yhteys on nyt katkaistu");
}

// Only asks for the stop; the rest follows in Katso_Sulkemista. A web service gets state -1, a
// port that is stopped by its event gets the event set, and others get state 0.
void Sulje_Valittu(HWND d) {
  if (tila.suljettava >= 0) return;  // one closing at a time
  LRESULT tieto = 0;
  if (!Valittu_Tieto(d, YHTEYS_KAYTOSSA, &tieto)) {
    Tila(d, "Vain yksi saa ja pitää olla valittuna");
    return;
  }
  const int portti = static_cast<int>(tieto);
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  Kellolaite& p = kellolaitteet[portti];
  if (p.tila <= 0) {
    Tila(d, "Laitteen yhteys oli jo katkaistu");
    return;
  }
  if (!(p.yhteysliput & YHTEYS_SARJA)) Nayta_Osoite(d, p);
  if (Palvelumalli(p.Laitemalli))
    p.tila = -1;
  else if (p.pysaytys_tapahtumalla && p.lopetus)
    SetEvent(p.lopetus);
  else
    p.tila = 0;
  // The reader is looked at on a timer: the dialog stays responsive.
  tila.suljettava = portti;
  tila.katsottu = 0;
  SetTimer(d, SULKEMISAJASTIN, SULKEMISVALI_MS, nullptr);
}

// One look per timer tick. A web service already has state -1 and is finished on the first tick,
// after about 100 ms; another port is finished when its reader has ended, or on the tenth look
// regardless.
void Katso_Sulkemista(HWND d) {
  const int portti = tila.suljettava;
  if (portti < 0) {
    KillTimer(d, SULKEMISAJASTIN);
    return;
  }
  ++tila.katsottu;
  if (kellolaitteet[portti].tila < 0 || Odota_Lukijan_Loppu(portti, 0) >= 0 || tila.katsottu >= SULKEMISKATSOJA)
    Sulkeminen_Valmis(d);
}

// The parameter holds the model above the proposed COM number: 462 * 65536 + 3 = 30277635 gives
// model 462 and COM3. The state is reset first, since it outlives the previous dialog.
void Alusta(HWND d, LPARAM lParam) {
  tila = Yhteystila{};
  tila.malli = static_cast<int>((lParam >> 16) & 0xFFFF);
  const int com = static_cast<int>(lParam & 0xFFFF);
  Sijoita_Alle(d, GetParent(d));
  char nimi[33];
  const int rivi = Laitemallin_Nimi(tila.malli, nimi);
  SetDlgItemText(d, YHTEYS_LAITE, nimi);
  // For an unknown model the dialog stays open with only its name field set; the connecting
  // handlers refuse such a model themselves.
  if (rivi < 0) return;
  Listaa_Sarjaportit(d, YHTEYS_SARJAPORTIT, com);

  const Yhteysosoite muisti = Mallin_Yhteysosoite(tila.malli, nimi);
  char osoite[64];
  GetPrivateProfileString(muisti.osio, muisti.avain, muisti.oletus, osoite, sizeof osoite, ini_polku);
  SetDlgItemText(d, YHTEYS_OSOITE, osoite);
  // These models are left with the TCP/IP button as their only way to connect.
  switch (tila.malli) {
    case 452: case 457: case 458: case 459: case 462: case 463: case 464: case 466: case 477: case 485:
      EnableWindow(GetDlgItem(d, YHTEYS_COM_NAPPI), FALSE);
      EnableWindow(GetDlgItem(d, YHTEYS_COM_ASETUKSET), FALSE);
      break;
    default:
      break;
  }
  if (tila.malli == UBIDIUM_MALLI) {
    char polku[MAX_PATH];
    if (!Lue_Ubidium_Polku(polku)) {
      MessageBox(d, "In section [raceresult] label DLL_PATH is missing", "Ubidium DLL not found", MB_OK | MB_ICONERROR);
      // Without the library's path the dialog closes at once, and the remaining setup is skipped.
      EndDialog(d, YHTEYS_EI_YHTEYTTA);
      return;
    }
  }
  const std::uint16_t ominaisuudet = Mallin_Ominaisuudet(tila.malli);
  if (!(ominaisuudet & MALLI_LAN)) {
    // Replaces the remembered address put in the field above; Yhdista_Tcp tests the same flag
    // again.
    SetDlgItemText(d, YHTEYS_OSOITE, "Laite ei tue TCP/IP yhteyttä (vielä)");
    EnableWindow(GetDlgItem(d, YHTEYS_TCP_NAPPI), FALSE);
  }
  Aseta_Mallin_Oletukset(tila.malli, -1);
  // 9600 baud, 8 data bits, no parity and one stop bit hold wherever the model's own parameters do
  // not replace them.
  Sarjaportin_Parametrit sarja{9600, 8, NOPARITY, ONESTOPBIT};
  Laitemallin_Sarjaparametrit(tila.malli, &sarja);
  // Windows expects both structures to carry their own size before they are passed to its
  // communication functions.
  tila.sarja.dwSize = sizeof tila.sarja;
  tila.sarja.dcb.DCBlength = sizeof(DCB);
  tila.sarja.dcb.BaudRate = sarja.BaudRate;
  tila.sarja.dcb.ByteSize = sarja.ByteSize;
  tila.sarja.dcb.Parity = sarja.Parity;
  tila.sarja.dcb.StopBits = sarja.StopBits;
  if (!(ominaisuudet & MALLI_AJANOTTOKELLO)) EnableWindow(GetDlgItem(d, YHTEYS_OMINAISUUDET), FALSE);
  Listaa_Laiteyhteydet(d, YHTEYS_KAYTOSSA);
  Tila(d, tila.malli == UBIDIUM_MALLI ? "Ubidium DLL:n lataus kestää, malttia" : "Laitteet ja COM-portit listattu");
}

// The model's settings page on the device defaults.
void Laitteen_Ominaisuudet(HWND d) {
  // The negated model number selects the defaults instead of a port. A negative result means there
  // is no settings page, 0 leaves the status line alone, and a positive one reports a change.
  const int tulos = Etsi_Laitemalli(tila.malli) < 0 ? -1 : Avaa_Laitteen_Asetussivu(d, -tila.malli);
  if (tulos < 0)
    Tila(d, "Laite ei ole kellolaite");
  else if (tulos != 0)
    Tila(d, "Laitteen asetuksia on muutettu");
}

void Valitse_Yhteys(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, YHTEYS_KAYTOSSA, LB_GETCURSEL, 0, 0);
  // No selection gives LB_ERR, which is negative; the slot number is range-checked too before it
  // is used as an index.
  if (kohta < 0) return;
  const LRESULT portti = SendDlgItemMessage(d, YHTEYS_KAYTOSSA, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0);
  if (portti < 0 || portti >= KELLOLAITTEITA) return;
  const Kellolaite& p = kellolaitteet[portti];
  if (!(p.yhteysliput & YHTEYS_SARJA)) Nayta_Osoite(d, p);
}

}  // namespace

// The returned pointers are not copies: they are string literals, except that the default case
// hands back `nimi` itself, so the caller's buffer must outlive the result. Models 453 to 456
// share one entry, while 464 and 485 share a section under different keys. An empty default means
// no address is offered.
Yhteysosoite Mallin_Yhteysosoite(int malli, const char* nimi) {
  switch (malli) {
    case 452: return {"TAGREADER", "IP", "192.168.1.21:80"};
    case 453: case 454: case 455: case 456: return {"Lähtökello", "IP", ""};
    case 457: return {"URTIME", "IP", "192.168.1.21:6546"};
    case 458: return {"ELITE", "IP", "192.168.1.21:80"};
    case 459: return {"ChronoTrack", "IP", ""};
    case 460: return {"MYLAPS", "IP", "192.168.1.21:5403"};
    case 461: return {"OBID", "IP", "192.168.0.99:10001"};
    case 462: return {"MiniTrack", "IP", "(UDP, broadcast):10006"};
    case 463: return {"Emittiming", "IP", ""};
    case 464: return {"raceresult", "IP", "192.168.1.223:3601"};
    case 465: return {"MYLAPS_AMB", "IP", ""};
    case 466: return {"Trident", "IP", "192.168.0.50:10000"};
    case 469: return {"IMPINJ", "IP", "192.168.1.21:1444"};
    case 470: return {"INVELION", "IP", "192.168.0.178:4001"};
    case 472: return {"YR9701", "IP", "192.168.1.223:8900"};
    case 475: return {"Sirit", "IP", "192.168.1.224:50008"};
    case 477: return {"CloudWatch", "IP", ""};
    case 479: return {"YR8700", "IP", "192.168.0.178:4001"};
    case 480: return {"Feibot", "IP", "192.168.1.108:3334"};
    case 481: return {"Lynx", "IP", "192.168.1.114:1950"};
    case 482: return {"Optic3", "IP", "192.168.1.101:4556"};
    case 485: return {"raceresult", "UBI_IP", "192.168.1.125:443"};
    case 487: return {"FEIG", "IP", "192.168.0.99:10001"};
    default: return {"IP_Osoitteet", nimi, "192.168.1.208:1440"};
  }
}

INT_PTR DlgYhteys(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d, lParam);
      return TRUE;
    case WM_TIMER:
      if (wParam == SULKEMISAJASTIN) Katso_Sulkemista(d);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case YHTEYS_COM_NAPPI: Yhdista_Com(d); return TRUE;
        case YHTEYS_COM_ASETUKSET: Com_Asetukset(d); return TRUE;
        case YHTEYS_TCP_NAPPI: Yhdista_Tcp(d); return TRUE;
        case YHTEYS_OMINAISUUDET: Laitteen_Ominaisuudet(d); return TRUE;
        case YHTEYS_SULJE: Sulje_Valittu(d); return TRUE;
        case YHTEYS_KAYTOSSA:
          // The list sends other notifications under the same control number; only a changed
          // selection updates the address field.
          if (HIWORD(wParam) == LBN_SELCHANGE) Valitse_Yhteys(d);
          return TRUE;
        case YHTEYS_POISTU:
        case IDCANCEL:
        case IDOK:
          // Leaving during a closing ends only the watching: the stop already asked of the reader
          // stands. Esc arrives here as IDCANCEL.
          KillTimer(d, SULKEMISAJASTIN);
          tila.suljettava = -1;
          EndDialog(d, YHTEYS_EI_YHTEYTTA);
          return TRUE;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      KillTimer(d, SULKEMISAJASTIN);
      tila.suljettava = -1;
      EndDialog(d, YHTEYS_EI_YHTEYTTA);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}
