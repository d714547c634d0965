// The REI2 and RTPro monitor: records listed line by line with their control
// bytes named, a chosen line decoded, and the requests sent to the device.
#include "devices/rtpro_monitori.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/tekstikentat.h"

// Turns the byte blocks posted from a port into list lines, decodes the chosen line into fields,
// and frames the requests typed or built in the window. A block goes through Listaa_Lohko to
// Lisaa_Rivi, which stores the control byte as the line's item data; Nayta_Valittu reads both back
// for Nayta_Rtpro_Tapahtuma. The other way, Pyyda fills the command field and picks the control
// byte, and Laheta reads them from the window again. The request number is shared by the whole
// program and restarts when a monitor opens.
std::uint16_t rtpro_pyyntolaskuri = 1;

namespace {

constexpr int DLE = 16;
constexpr int DC1 = 17;
constexpr int DC2 = 18;
constexpr int DC3 = 19;
constexpr int NAK = 21;
constexpr int SYN = 22;
constexpr int KOMENNON_PITUUS = 29;
constexpr int SUURIN_PYYNTO = 999;  // three digits in the request

// Indexed by the byte less DLE, so 18 gives "<DC2>". Each name is five characters long, and the
// column numbers in Nayta_Rtpro_Tapahtuma rest on that.
const char* const ohjausnimet[10] = {"<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>",
                                     "<NAK>", "<SYN>", "<ETB>", "<CAN>", "<STR>"};

std::string Ilman_Etuvaleja(const char* teksti) {
  while (*teksti == ' ') ++teksti;
  return teksti;
}

void Nayta_Aika(HWND dialogi, int id, std::int32_t aika) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, '@');
  SetDlgItemText(dialogi, id, Ilman_Etuvaleja(teksti).c_str());
}

// The time comes from the port's own record, not from the listed text; with no port, or a time of
// 0 or less, the field stays as it is.
void Nayta_Aikaleima(HWND dialogi) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  if (p != nullptr && p->ViimeksiSaatuAika > 0) Nayta_Aika(dialogi, MONITORI_AIKALEIMA, p->ViimeksiSaatuAika);
}

void Alusta(HWND dialogi, LPARAM parametri) {
  rtpro_pyyntolaskuri = 1;
  CheckRadioButton(dialogi, RTPRO_SYN, RTPRO_DC3, RTPRO_DC3);
  Kellolaite* p = Avaa_Monitori(dialogi, parametri);
  if (p == nullptr) return;
  // The length is bounded by the array, so a name that fills it without a closing NUL is not read
  // past its end.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(dialogi, nimi.c_str());
  if (p->Laitemalli == 445 || p->Laitemalli == 473) Nayta_Monitorin_Kytkenta(dialogi, *p, true);
  Nayta_Aikaleima(dialogi);
}

// A line goes to the top of the list with its kind; false when the list refused it.
bool Lisaa_Rivi(HWND dialogi, const std::string& rivi, int laji) {
  // Inserting at 0 keeps the newest line on top, so the trimming below, which deletes from the
  // bottom, drops the oldest.
  const LRESULT kohta =
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
  if (kohta < 0) return false;
  SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_SETITEMDATA, static_cast<WPARAM>(kohta), laji);
  // A device left running for the day must not fill the memory.
  for (LRESULT n = SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETCOUNT, 0, 0); n > RTPRO_RIVEJA; --n)
    SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_DELETESTRING, static_cast<WPARAM>(n - 1), 0);
  return true;
}

// Nothing is carried from one block to the next: bytes left without a CR at the block's end become
// a line of their own.
void Listaa_Lohko(HWND dialogi, const char* tavut, int n) {
  std::string rivi;
  int laji = 0;
  // A piece is never split: with 118 characters collected, "<CR>" would make 122, so the line is
  // listed first and "<CR>" starts the next one, with the same kind.
  auto lisaa = [&](const std::string& pala) {
    // A record longer than a line goes on in the next.
    if (rivi.size() + pala.size() > static_cast<std::size_t>(RTPRO_RIVIN_PITUUS)) {
      Lisaa_Rivi(dialogi, rivi, laji);
      rivi.clear();
    }
    rivi += pala;
  };
  for (int i = 0; i < n; ++i) {
    const auto tavu = static_cast<unsigned char>(tavut[i]);
    // A NUL in the line would cut its text short at c_str(), and an LF after a CR would start a
    // line of its own.
    if (tavu == '\n' || tavu == 0) continue;
    if (tavu >= DLE && tavu <= DLE + 9) {
      laji = tavu;
      lisaa(ohjausnimet[tavu - DLE]);
    } else if (tavu == '\r') {
      if (rivi.empty()) continue;
      lisaa("<CR>");
      Lisaa_Rivi(dialogi, rivi, laji);
      rivi.clear();
    } else {
      lisaa(std::string(1, static_cast<char>(tavu)));
    }
  }
  if (!rivi.empty()) Lisaa_Rivi(dialogi, rivi, laji);
}

void Nayta_Valittu(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  char rivi[RTPRO_RIVIN_PITUUS + 8] = "";
  const LRESULT pituus = SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(valittu), 0);
  // LB_GETTEXT takes no buffer size, so the length is checked first. Lines are kept to
  // RTPRO_RIVIN_PITUUS, which leaves room for the NUL.
  if (pituus < 0 || pituus >= static_cast<LRESULT>(sizeof rivi)) return;
  SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETTEXT, static_cast<WPARAM>(valittu), reinterpret_cast<LPARAM>(rivi));
  const auto laji =
      static_cast<int>(SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0));
  Nayta_Rtpro_Tapahtuma(rivi, static_cast<int>(pituus), dialogi, laji);
}

// The command field framed by the chosen control byte, CR and NUL, to the
// serial handle or the socket.
void Laheta(HWND dialogi) {
  const Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr) return;
  char komento[KOMENNON_PITUUS + 1] = "";
  // The text is cut to KOMENNON_PITUUS characters. An empty field still sends three bytes: the
  // control byte, CR and NUL.
  GetDlgItemText(dialogi, RTPRO_KOMENTO, komento, sizeof komento);
  const int pituus = static_cast<int>(std::strlen(komento));
  std::string kehys;
  int ohjaus = DC3;
  if (IsDlgButtonChecked(dialogi, RTPRO_SYN) == BST_CHECKED) ohjaus = SYN;
  else if (IsDlgButtonChecked(dialogi, RTPRO_NAK) == BST_CHECKED) ohjaus = NAK;
  else if (IsDlgButtonChecked(dialogi, RTPRO_DC1) == BST_CHECKED) ohjaus = DC1;
  kehys += static_cast<char>(ohjaus);
  kehys.append(komento, static_cast<std::size_t>(pituus));
  kehys += '\r';
  // Appended as a character, the NUL counts in size() and so goes out with the frame.
  kehys += '\0';
  const int n = static_cast<int>(kehys.size());
  const int portti = Monitorin_Indeksi(dialogi);
  if (p->yhteysliput & YHTEYS_SARJA) {
    Kirjoita_Porttiin(portti, kehys.data(), n);
    return;
  }
  if (p->soketti < 0) {
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Ei yhteyttä");
    return;
  }
  const int lahti = Kirjoita_Porttiin(portti, kehys.data(), n);
  // A partial write counts as an error too.
  SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, lahti == n ? "RTPro-send OK" : "RTPro-write error");
}

// With index 1, counter 7 and bib 123 the third button builds "R 100700123*255000000S", 22
// characters, which fits the command length Laheta reads back. The counter moves on whether or not
// the sending succeeded.
void Pyyda(HWND dialogi, int nappi) {
  const int indeksi = static_cast<int>(GetDlgItemInt(dialogi, MONITORI_INDEKSI, nullptr, TRUE));
  const int laskuri = rtpro_pyyntolaskuri;
  char komento[48];
  if (nappi == RTPRO_LAHTOAJAT) {
    std::snprintf(komento, sizeof komento, "R %d%03d000000000000000S", indeksi, laskuri);
  } else if (nappi == RTPRO_MAALIAJAT) {
    std::snprintf(komento, sizeof komento, "R %d%03d000000255000000S", indeksi, laskuri);
  } else {
    // Keeps the bib within its five columns: 123456 becomes 23456. A field that holds no number
    // gives 0.
    const int numero = static_cast<int>(GetDlgItemInt(dialogi, RTPRO_NUMERO, nullptr, FALSE)) % 100000;
    std::snprintf(komento, sizeof komento, "R %d%03d%05d*255000000S", indeksi, laskuri, numero);
  }
  SetDlgItemText(dialogi, RTPRO_KOMENTO, komento);
  // The text and the button must both be set before Laheta, which takes them from the window. DC1
  // stays chosen afterwards, also for the next typed command.
  CheckRadioButton(dialogi, RTPRO_SYN, RTPRO_DC3, RTPRO_DC1);
  Laheta(dialogi);
  // Wraps, so the request keeps its three digits.
  rtpro_pyyntolaskuri = static_cast<std::uint16_t>(laskuri >= SUURIN_PYYNTO ? 1 : laskuri + 1);
}

}  // namespace

// Columns count from the start of the listed line, where the control byte's name takes 0 to 4. A
// field cut by the line's end shows what is left of it: at length 18 the competitor is the two
// characters at 16 and 17.
int Nayta_Rtpro_Tapahtuma(const char* rivi, int pituus, HWND ikkuna, int laji) {
  if (rivi == nullptr || pituus < 0) return 0;
  const int n = static_cast<int>(strnlen(rivi, static_cast<std::size_t>(pituus)));
  // The text of a field; empty past the end of the line.
  auto merkit = [&](int kohta, int leveys) {
    if (kohta >= n) return std::string();
    return std::string(rivi + kohta, static_cast<std::size_t>(std::min(leveys, n - kohta)));
  };
  auto luku = [&](int id, int kohta, int leveys) {
    const std::string kentta = merkit(kohta, leveys);
    // An empty field is shown blank, as a 0 would look like a received value.
    if (kentta.empty()) {
      SetDlgItemText(ikkuna, id, "");
      return;
    }
    SetDlgItemInt(ikkuna, id, Kentta_Luvuksi(kentta.data(), static_cast<int>(kentta.size())), FALSE);
  };
  SetDlgItemText(ikkuna, RTPRO_ID, merkit(5, 1).c_str());
  // The two layouts differ only before column 16: DC2 has a status at 9 and a five-digit counter
  // at 11, DLE a six-digit counter at 10.
  if (laji == DLE) {
    SetDlgItemText(ikkuna, RTPRO_PRG, merkit(8, 1).c_str());
    SetDlgItemText(ikkuna, RTPRO_MODE, merkit(9, 1).c_str());
    SetDlgItemText(ikkuna, RTPRO_STATUS, "");
    luku(RTPRO_COUNTER, 10, 6);
  } else if (laji == DC2) {
    SetDlgItemText(ikkuna, RTPRO_PRG, merkit(7, 1).c_str());
    SetDlgItemText(ikkuna, RTPRO_MODE, merkit(8, 1).c_str());
    SetDlgItemText(ikkuna, RTPRO_STATUS, merkit(9, 1).c_str());
    luku(RTPRO_COUNTER, 11, 5);
  }
  // These columns are four more than in the raw record, since a five-character name stands for one
  // byte: Kasittele_Rei2_Rivi reads the number at 12 and the time at 30, here 16 and 34.
  luku(RTPRO_COMPETITOR, 16, 5);
  luku(RTPRO_GROUP, 21, 3);
  luku(RTPRO_RUN, 24, 3);
  luku(RTPRO_PHCHANNEL, 27, 3);
  luku(RTPRO_LOCH, 30, 3);
  SetDlgItemText(ikkuna, RTPRO_INFO, merkit(33, 1).c_str());
  const std::string aika = merkit(34, 9);
  bool numerot = aika.size() == 9;
  for (char c : aika) numerot = numerot && c >= '0' && c <= '9';
  if (numerot) {
    auto osa = [&](int alku, int leveys) { return static_cast<std::int32_t>(Kentta_Luvuksi(aika.data() + alku, leveys)); };
    // Hours, minutes, seconds and thousandths: "123456789" is 12:34:56.789, or 45296 s and 789 ms,
    // giving 45296789.
    Nayta_Aika(ikkuna, RTPRO_AIKA, ((osa(0, 2) * 60 + osa(2, 2)) * 60 + osa(4, 2)) * 1000 + osa(6, 3));
  } else {
    // Anything but nine digits is shown as it came.
    SetDlgItemText(ikkuna, RTPRO_AIKA, aika.c_str());
  }
  SetDlgItemText(ikkuna, RTPRO_PAIVA, merkit(45, 8).c_str());
  return n;
}

INT_PTR DlgRtproMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(dialogi, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT: {
      auto* lohko = reinterpret_cast<char*>(lParam);
      if (lohko == nullptr) return TRUE;
      Listaa_Lohko(dialogi, lohko, static_cast<int>(LOWORD(wParam)));
      // The window owns the posted block, so it is freed here once, after the listing has copied
      // its bytes.
      Vapauta_Muisti(dialogi, lohko);
      Nayta_Aikaleima(dialogi);
      return TRUE;
    }
    case WM_CLOSE:
      // The window is modeless, so it is destroyed rather than ended with EndDialog; WM_DESTROY
      // then detaches it from the port.
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY:
      // The port forgets the window, and blocks still on their way to it are freed.
      Irrota_Monitori(dialogi);
      return TRUE;
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  const int id = LOWORD(wParam);
  const int ilmoitus = HIWORD(wParam);
  // Handled before the BN_CLICKED test, which would turn the list's notifications away.
  if (id == MONITORI_LISTA) {
    if (ilmoitus == LBN_SELCHANGE || ilmoitus == LBN_DBLCLK) Nayta_Valittu(dialogi);
    return TRUE;
  }
  if (ilmoitus != BN_CLICKED) return FALSE;
  switch (id) {
    case RTPRO_LAHETA:
      Laheta(dialogi);
      return TRUE;
    case RTPRO_LAHTOAJAT:
    case RTPRO_MAALIAJAT:
    case RTPRO_NUMEROLLA:
      Pyyda(dialogi, id);
      return TRUE;
    case MONITORI_TYHJAA:
      SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
      return TRUE;
    case MONITORI_EXIT:
    case IDCANCEL:
      DestroyWindow(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
