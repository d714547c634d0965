// The MyLaps AMB service window MYLAPS_IMATRA: the decoder's commands, its
// lines newest first, and the fields of a line picked in the list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/aikakanavat.h"
#include "devices/amb.h"
#include "devices/amb_rivi.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallimonitorit.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"

namespace {

constexpr char SOH = 0x01;

// A serial port counts as connected with an open handle and a port number of 0 or more; any other
// port goes by its socket, where 0 is still valid.
bool Kytketty(const Kellolaite& p) {
  return (p.yhteysliput & YHTEYS_SARJA) ? Sarjakahva(p.sarjaportti) && p.porttinumero >= 0 : p.soketti >= 0;
}

std::string Aikana(std::int32_t aika) { return Aika_Tekstiksi_Taysi(aika, '@'); }

void Nayta_Viimeisin(HWND dialogi, const Kellolaite* p) {
  // A time of 0 or below leaves the stamp already shown untouched.
  if (p != nullptr && p->ViimeksiSaatuAika > 0)
    SetDlgItemText(dialogi, MONITORI_AIKALEIMA, Aikana(p->ViimeksiSaatuAika).c_str());
}

void Alusta(HWND dialogi, LPARAM parametri) {
  Kellolaite* p = Avaa_Monitori(dialogi, parametri);
  ShowWindow(GetDlgItem(dialogi, MONITORI_INDEKSI), SW_HIDE);
  SetDlgItemInt(dialogi, AMB_STATUSVALI_ARVO, 5, FALSE);
  if (p == nullptr) return;
  // The length is bounded by the array, so a name that fills it without a NUL is not read past its
  // end.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  SetWindowText(dialogi, nimi.c_str());
  if (Kytketty(*p)) {
    char teksti[64];
    Portin_Yhteysteksti(*p, teksti, sizeof teksti);
    SetDlgItemText(dialogi, MONITORI_TILA, "MyLaps AMB kytkentä OK");
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, teksti);
  } else {
    SetDlgItemText(dialogi, MONITORI_TILA, "MyLaps AMB box ei ole kytketty");
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Not OK");
  }
  Nayta_Viimeisin(dialogi, p);
}

// Text beyond 127 characters is cut, and a field that cannot be read gives an empty string because
// the buffer starts with a NUL.
std::string Kentta(HWND dialogi, int id) {
  char teksti[AMB_KOMENNON_PITUUS + 1] = "";
  GetDlgItemText(dialogi, id, teksti, sizeof teksti);
  return teksti;
}
int Luku(HWND dialogi, int id) { return std::atoi(Kentta(dialogi, id).c_str()); }

// The decoder of the device field; below 1 it becomes 1, and the window says so.
int Laite_Vahintaan_1(HWND dialogi) {
  const int laite = Luku(dialogi, AMB_LAITE);
  if (laite >= 1) return laite;
  SetDlgItemText(dialogi, MONITORI_TILA, "Laitenumeroa ei annettu, 1 asetettu");
  SetDlgItemInt(dialogi, AMB_LAITE, 1, FALSE);
  return 1;
}

// The command into the command field and, with CR LF, to the decoder.
void Laheta(HWND dialogi, const std::string& komento) {
  SetDlgItemText(dialogi, AMB_KOMENTO, komento.c_str());
  const std::string tavut = komento + "\r\n";
  Kirjoita_Porttiin(Monitorin_Indeksi(dialogi), tavut.data(), static_cast<int>(tavut.size()));
}

// A format with a single %d ignores b, since printf skips surplus arguments.
std::string Muotoile(const char* muoto, int a, int b = 0) {
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, muoto, a, b);
  return teksti;
}

void Pyyda_Vali(HWND dialogi) {
  const int laite = Luku(dialogi, AMB_LAITE);
  const int alku = Luku(dialogi, AMB_ALKU);
  const int loppu = Luku(dialogi, AMB_LOPPU);
  // Tested before the order check, because a last number of 0 would otherwise be refused as
  // smaller than a positive first number.
  if (loppu == 0) {
    Laheta(dialogi, Muotoile("z?;%d;0;13;3;0;", laite));
  } else if (alku > loppu) {
    SetDlgItemText(dialogi, MONITORI_TILA, "Luvut väärin päin");
  } else {
    Laheta(dialogi, Muotoile("z?;%d;0;13;2;%d;", laite, alku));
  }
}

void Aseta_Aika(HWND dialogi) {
  const std::string laite = Kentta(dialogi, AMB_LAITE);
  if (laite.empty()) SetDlgItemText(dialogi, MONITORI_TILA, "Laitenumeroa ei ole annettu");
  // Fetched as the last step before sending, since the value is the second about to begin. At
  // 12:00:00.400 the call waits 590 ms and returns 43201; the window handles no messages during
  // that wait.
  const std::int32_t sekunnit = AMB_Asetettava_Sekunti();
  Laheta(dialogi, laite.empty() ? Muotoile("z?;;0;9;%d;", sekunnit)
                                : Muotoile("z?;%d;0;9;%d;", std::atoi(laite.c_str()), sekunnit));
}

bool Komento(HWND dialogi, int id) {
  switch (id) {
    case AMB_KYSY_VERSIO:
      // The version query takes the device number as typed, with 0 for an empty field, while the
      // time and count queries raise it to at least 1.
      Laheta(dialogi, Muotoile("z?;%d;0;33;", Luku(dialogi, AMB_LAITE)));
      return true;
    case AMB_KYSY_AIKA:
      Laheta(dialogi, Muotoile("z?;%d;0;10;", Laite_Vahintaan_1(dialogi)));
      return true;
    case AMB_KYSY_MAARA:
      Laheta(dialogi, Muotoile("z?;%d;0;13;1;0;", Laite_Vahintaan_1(dialogi)));
      return true;
    case AMB_PYYDA_VALI:
      Pyyda_Vali(dialogi);
      return true;
    case AMB_ASETA_AIKA:
      Aseta_Aika(dialogi);
      return true;
    case AMB_LAHETA:
      Laheta(dialogi, Kentta(dialogi, AMB_KOMENTO));
      return true;
    case AMB_STATUSVALI:
      return true;  // the decoder's status interval is not set from here
    default:
      return false;
  }
}

// Looks for SOH directly followed by '#'. The bound i + 1 < n keeps the second byte inside the
// block, so a pair split between two blocks is not recognised.
bool Elossaolo(const char* lohko, int n) {
  for (int i = 0; i + 1 < n; ++i)
    if (lohko[i] == SOH && lohko[i + 1] == '#') return true;
  return false;
}

// Keeps blocks of nothing but blanks and control characters from adding an empty row to the list.
bool Nakyvia(const char* lohko, int n) {
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(lohko[i]);
    if (c >= 33 && c <= 127) return true;
  }
  return false;
}

// Takes over the block: both ways out must release it with Vapauta_Muisti. The sender has to leave
// room for one byte after the n bytes, as the NUL is written there.
void Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  lohko[n] = 0;
  // This comes before both displays, so a block with the alive mark appears neither as hex nor as
  // text.
  if (IsDlgButtonChecked(dialogi, AMB_EI_ELOSSA) == BST_CHECKED && Elossaolo(lohko, n)) {
    Vapauta_Muisti(dialogi, lohko);
    return;
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED && Nakyvia(lohko, n)) {
    std::string rivi;
    for (int i = 0; i < n; ++i) {
      const char c = lohko[i];
      // SOH must go, because Nayta_AMB_Rivi later tells the kind of a picked row from its first
      // character. SOH, '@', tab, 12 is stored as "@;12".
      if (c == SOH || c == '\n' || c == '\r') continue;
      rivi += c == '\t' ? ';' : c;
    }
    // Position 0 puts the newest row on top; a negative result means that the list box could not
    // take the row.
    if (SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str())) < 0)
      SetDlgItemText(dialogi, MONITORI_TILA, "Muistin varaamisen ongelmia");
  }
  Vapauta_Muisti(dialogi, lohko);
  Nayta_Viimeisin(dialogi, Monitorin_Portti(dialogi));
}

void Valittu_Rivi(HWND dialogi) {
  const LRESULT kohta = SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETCURSEL, 0, 0);
  // The list box answers -1 when no row is selected.
  if (kohta < 0) return;
  const LRESULT pituus = SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETTEXTLEN, static_cast<WPARAM>(kohta), 0);
  if (pituus < 0) return;
  // LB_GETTEXTLEN leaves out the NUL that LB_GETTEXT writes, hence the extra byte; strlen below
  // then finds the real end of the text.
  std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
  SendDlgItemMessage(dialogi, MONITORI_LISTA, LB_GETTEXT, static_cast<WPARAM>(kohta),
                     reinterpret_cast<LPARAM>(rivi.data()));
  Nayta_AMB_Rivi(rivi.c_str(), static_cast<int>(std::strlen(rivi.c_str())), dialogi, Monitorin_Indeksi(dialogi));
}

struct Komentokoodi {
  int koodi;
  const char* nimi;
  // Decides how field 4 of an answer is shown: not at all, as a whole number, or as seconds turned
  // into a time of day.
  enum { ei_arvoa, luku, aika } arvo;
};
constexpr Komentokoodi KOMENTOKOODIT[] = {
    {0, "Reset", Komentokoodi::ei_arvoa},          {1, "Reset All", Komentokoodi::ei_arvoa},
    {2, "Resend", Komentokoodi::luku},             {5, "Time Preset", Komentokoodi::aika},
    {8, "Set Status Interval", Komentokoodi::luku}, {9, "Time Set", Komentokoodi::aika},
    {10, "Time Get", Komentokoodi::ei_arvoa},      {11, "Time Reset", Komentokoodi::ei_arvoa},
    {12, "Clear Passings", Komentokoodi::ei_arvoa}, {13, "Resend Passing", Komentokoodi::luku},
    {21, "Set Decoded ID", Komentokoodi::luku},    {33, "Ask Version", Komentokoodi::ei_arvoa},
    {37, "Switch protocol", Komentokoodi::ei_arvoa},
};

}  // namespace

// Splits the line with the parser's own Jaa_AMB_Rivi and fills the fields by the kind of line. An
// empty line or an unknown kind returns before the clearing, so the previous row's fields stay.
// The fields are views into rivi, which must stay valid until the end.
void Nayta_AMB_Rivi(const char* rivi, int pituus, HWND ikkuna, int portti) {
  const Amb_Kentat k = Jaa_AMB_Rivi(rivi, pituus);
  if (k.maara == 0) return;
  // Empty tokens are skipped in the split, so the first field has at least one character.
  const char laji = k.kentat[0][0];
  if (laji != '#' && laji != '$' && laji != '?' && laji != '@') return;
  // Relies on the control numbers from AMB_RIVI_LAITE to AMB_RIVI_SIGNAALI_HEKSA being
  // consecutive.
  for (int id = AMB_RIVI_LAITE; id <= AMB_RIVI_SIGNAALI_HEKSA; ++id) SetDlgItemText(ikkuna, id, "");
  // A field the line lacks stays empty.
  auto kentta = [&](int i) { return i < k.maara ? std::string(k.kentat[i]) : std::string(); };
  if (k.maara > 1) {
    // Cut to a byte as in Pura_AMB_Rivi: 300 becomes 44.
    const int laite = AMB_Luku(k.kentat[1]) & 0xFF;
    // An index outside the port table falls back to the default settings instead of reading past
    // the array.
    const Laiteasetukset& asetukset =
        portti >= 0 && portti < KELLOLAITTEITA ? static_cast<const Laiteasetukset&>(kellolaitteet[portti]) : oletuslaite;
    const char kanava = (asetukset.LiputA & LAITE_A_KAYTAVAKIOAIKAKANAVAA) ? asetukset.Vakioaikakanava
                                                                           : Koodin_Aikakanava(laite);
    SetDlgItemInt(ikkuna, AMB_RIVI_LAITE, static_cast<UINT>(laite), FALSE);
    const char kanavateksti[2] = {kanava, 0};
    SetDlgItemText(ikkuna, AMB_RIVI_KANAVA, kanavateksti);
  }
  SetDlgItemText(ikkuna, AMB_RIVI_JARJESTYS, kentta(2).c_str());
  if (laji == '#') {
    if (k.maara > 4) {
      char tila[32];
      // The low 16 bits of each number in hex: 3 and 255 give "0003.00FF".
      std::snprintf(tila, sizeof tila, "%04X.%04X", static_cast<unsigned>(AMB_Luku(k.kentat[3])) & 0xFFFF,
                    static_cast<unsigned>(AMB_Luku(k.kentat[4])) & 0xFFFF);
      SetDlgItemText(ikkuna, AMB_RIVI_AIKA, tila);
    }
    return;
  }
  if (laji == '@') {
    SetDlgItemText(ikkuna, AMB_RIVI_KOODI, kentta(3).c_str());
    // A field of 45296.123 is 45296123 ms, that is 12:34:56.123.
    if (k.maara > 4) SetDlgItemText(ikkuna, AMB_RIVI_AIKA, Aikana(AMB_Sekunnit_Millisekunneiksi(k.kentat[4])).c_str());
    SetDlgItemText(ikkuna, AMB_RIVI_OSUMAT, kentta(5).c_str());
    if (k.maara > 6) {
      const int signaali = AMB_Luku(k.kentat[6]);
      char heksa[16];
      // The decimal field keeps the sign while the hex shows the low 16 bits: -1 appears as -1 and
      // XFFFF.
      std::snprintf(heksa, sizeof heksa, "X%04X", static_cast<unsigned>(signaali) & 0xFFFF);
      SetDlgItemInt(ikkuna, AMB_RIVI_SIGNAALI, static_cast<UINT>(signaali), TRUE);
      SetDlgItemText(ikkuna, AMB_RIVI_SIGNAALI_HEKSA, heksa);
    }
    return;
  }
  // '$' or '?': a command's answer.
  if (k.maara < 4) return;
  // For "?;3;0;9;3600;" the code is 9, shown as "9 Time Set", and the value 3600 becomes one
  // o'clock. A code not in the table shows its number alone, without a value.
  const int koodi = AMB_Luku(k.kentat[3]);
  const Komentokoodi* tunnettu = nullptr;
  for (const Komentokoodi& c : KOMENTOKOODIT)
    if (c.koodi == koodi) tunnettu = &c;
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d %s", koodi, tunnettu ? tunnettu->nimi : "");
  SetDlgItemText(ikkuna, AMB_RIVI_KOODI, teksti);
  if (tunnettu == nullptr || k.maara < 5 || tunnettu->arvo == Komentokoodi::ei_arvoa) return;
  if (tunnettu->arvo == Komentokoodi::aika)
    SetDlgItemText(ikkuna, AMB_RIVI_AIKA, Aikana(AMB_Sekunnit_Millisekunneiksi(k.kentat[4])).c_str());
  else
    SetDlgItemInt(ikkuna, AMB_RIVI_AIKA, static_cast<UINT>(AMB_Luku(k.kentat[4])), TRUE);
}

INT_PTR DlgMylapsAmb(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta(dialogi, lParam);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    // A null lParam carries no block, so there is nothing to show or release.
    if (lParam != 0) Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  if (viesti != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == MONITORI_LISTA && HIWORD(wParam) == LBN_SELCHANGE) {
    Valittu_Rivi(dialogi);
    return TRUE;
  }
  // Komento runs only for a click, so other notifications, such as edits in the number fields,
  // send nothing to the decoder.
  return HIWORD(wParam) == BN_CLICKED && Komento(dialogi, LOWORD(wParam)) ? TRUE : FALSE;
}
