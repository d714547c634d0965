// The ATU-X service window: the Timy monitor's template with the ATU-X's own
// commands (version, clock set to the PC or to a typed time, reset).
#include <string>

#include "devices/alge_atux.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/mallimonitorit.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "timing/kisakello.h"

namespace {

constexpr const char* EI_KYTKETTY = "ATU-X:ää ei ole kytketty";

// The MONITORI buttons the ATU-X has no command for.
constexpr int TUKEMATTOMAT[] = {MONITORI_KAIKKI, MONITORI_NUMEROVALI, MONITORI_NAPPAINLUKKO, MONITORI_NOLLAA};

bool Sarjayhteys(const Kellolaite& p) { return (p.yhteysliput & YHTEYS_SARJA) && Sarjakahva(p.sarjaportti); }

// The window's own flag (its user data): the next reply is the version's.
void Versio_Pyydetty(HWND dialogi, bool pyydetty) { SetWindowLongPtr(dialogi, GWLP_USERDATA, pyydetty ? 1 : 0); }
bool Versio_Pyydetty(HWND dialogi) { return GetWindowLongPtr(dialogi, GWLP_USERDATA) != 0; }

void Nayta_Atuxin_Kytkenta(HWND dialogi, const Kellolaite& p) {
  const bool kytketty = (p.yhteysliput & YHTEYS_SARJA) ? Sarjayhteys(p) && p.porttinumero >= 0 : p.soketti >= 0;
  if (!kytketty) {
    SetDlgItemText(dialogi, MONITORI_TILA, EI_KYTKETTY);
    SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, "Not OK");
    return;
  }
  char teksti[64];
  Portin_Yhteysteksti(p, teksti, sizeof teksti);
  SetDlgItemText(dialogi, MONITORI_TILA, "ATU-X:n kytkentä OK");
  SetDlgItemText(dialogi, MONITORI_SARJAPORTTI, teksti);
}

void Alusta(HWND dialogi, LPARAM parametri) {
  Versio_Pyydetty(dialogi, false);
  Kellolaite* p = Avaa_Monitori(dialogi, parametri);
  SetDlgItemText(dialogi, MONITORI_KELLOLAITE, "ATU-X from ICcontrol");
  for (int id : TUKEMATTOMAT) EnableWindow(GetDlgItem(dialogi, id), FALSE);
  if (p != nullptr) Nayta_Atuxin_Kytkenta(dialogi, *p);
}

// To the serial handle or the socket; the status line tells what failed.
void Laheta_Atuxille(HWND dialogi, const std::string& komento) {
  if (komento.empty()) return;  // a typed time out of range
  const Kellolaite* p = Monitorin_Portti(dialogi);
  if (p == nullptr || (!Sarjayhteys(*p) && p->soketti < 0)) {
    SetDlgItemText(dialogi, MONITORI_TILA, EI_KYTKETTY);
    return;
  }
  const int n = static_cast<int>(komento.size());
  if (Kirjoita_Porttiin(Monitorin_Indeksi(dialogi), komento.data(), n) != n)
    SetDlgItemText(dialogi, MONITORI_TILA, "ATU-X-kirjoitusvirhe");
}

// The number typed in the field; -1 for an empty field or other text, which
// the command builder refuses (an empty field must not set the clock to 00).
int Kentan_Luku(HWND dialogi, int id) {
  BOOL luku = FALSE;
  const UINT arvo = GetDlgItemInt(dialogi, id, &luku, FALSE);
  return luku ? static_cast<int>(arvo) : -1;
}

// True when the button was one of the window's commands.
bool Atuxin_Komento(HWND dialogi, int id) {
  switch (id) {
    case MONITORI_OHJELMA:
      SetDlgItemText(dialogi, MONITORI_TILA, "");
      Versio_Pyydetty(dialogi, true);
      Laheta_Atuxille(dialogi, Atux_Komennon_Tavut(Atux_Komento::versio));
      return true;
    case MONITORI_SAMAAN_AIKAAN:
      SetDlgItemText(dialogi, MONITORI_TILA, "");
    {
      char kello[16] = "";
      Kisakellon_Seuraava_Sekunti(kello, true);
      Laheta_Atuxille(dialogi, Atux_Komennon_Tavut(Atux_Komento::kello_pc, kello));
    }
      return true;
    case MONITORI_AIKAAN_TAMA:
      SetDlgItemText(dialogi, MONITORI_TILA, "");
      Laheta_Atuxille(dialogi, Atux_Komennon_Tavut(Atux_Komento::kello_annettu, nullptr,
                                                    Kentan_Luku(dialogi, MONITORI_TUNNIT),
                                                    Kentan_Luku(dialogi, MONITORI_MINUUTIT),
                                                    Kentan_Luku(dialogi, MONITORI_SEKUNNIT)));
      return true;
    case MONITORI_SARJANUMERO:
      SetDlgItemText(dialogi, MONITORI_TILA, "");
      Laheta_Atuxille(dialogi, Atux_Komennon_Tavut(Atux_Komento::nollaus));
      return true;
    case MONITORI_KAIKKI:
    case MONITORI_NUMEROVALI:
    case MONITORI_NAPPAINLUKKO:
    case MONITORI_NOLLAA:
      SetDlgItemText(dialogi, MONITORI_TILA, "Ei tuettu toiminto ATU-X:llä");
      return true;
    default:
      return false;  // "Lähetä " and "Firmware" do nothing here
  }
}

void Atuxin_Lohko(HWND dialogi, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  lohko[n] = 0;
  if (IsDlgButtonChecked(dialogi, MONITORI_ASCII) == BST_CHECKED && n > 0) {
    Lisaa_Monitorin_Rivi(dialogi, MONITORI_LISTA, lohko);
    if (Versio_Pyydetty(dialogi)) {
      SetDlgItemText(dialogi, MONITORI_OHJELMA_ARVO, n > 5 ? lohko + 5 : "");
      Versio_Pyydetty(dialogi, false);
    }
  }
  if (IsDlgButtonChecked(dialogi, MONITORI_HEKSA) == BST_CHECKED) Nayta_Heksana(dialogi, MONITORI_LISTA, lohko, n);
  Vapauta_Muisti(dialogi, lohko);
}

}  // namespace

INT_PTR DlgAtuxMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_INITDIALOG) {
    Alusta(dialogi, lParam);
    return TRUE;
  }
  if (viesti == WM_PORTIN_TAVUT) {
    if (lParam != 0) Atuxin_Lohko(dialogi, wParam, reinterpret_cast<char*>(lParam));
    return TRUE;
  }
  if (Monitorin_Yhteinen_Viesti(dialogi, viesti, wParam)) return TRUE;
  if (viesti == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && Atuxin_Komento(dialogi, LOWORD(wParam))) return TRUE;
  return FALSE;
}
