// The Feibot F800 monitor FEIBOT.
#include "transponders/feibot_monitori.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/tekstikentat.h"
#include "transponders/lukijamonitorit.h"
#include "transponders/tekstimonitori.h"
#include "transponders/tunnistekoodit.h"

namespace {

// Slots offered to the '@' splitter; the display code reads slots 0 to 3.
constexpr int KENTTIA = 13;
// In hexadecimal a row of 96 characters holds 48 bytes, two characters each.
constexpr std::size_t RIVIN_PITUUS = 96;
// The longest operator text taken from the message box, without the ';' that sending adds.
constexpr int VIESTIN_PITUUS = 120;
// Sequence numbers run from 0 to 9999, so "%04d" stays four digits wide.
constexpr int JARJESTYS_RAJA = 10000;

// A field the splitter left null clears its box instead of reaching the control as a null pointer.
void Aseta(HWND d, int id, const char* teksti) { SetDlgItemText(d, id, teksti ? teksti : ""); }

// The bytes as text lines of at most 96 characters, appended at the bottom.
void Nayta_Tekstina(HWND d, const char* tavut, int n, bool lippu) {
  std::string rivi;
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(tavut[i]);
    char merkki[8];
    // In a flagged block a zero byte shows as '@', the mark Nayta_Feibot_Sanoma splits at when the
    // row is later chosen; in other blocks it shows as <00>.
    if (c == 0 && lippu) std::snprintf(merkki, sizeof merkki, "@");
    else if (c < 32 || c >= 127) std::snprintf(merkki, sizeof merkki, "<%02X>", c);
    else std::snprintf(merkki, sizeof merkki, "%c", c);
    // The row is flushed before an element that would not fit, so an escape is not cut in two: at
    // 94 characters "<0A>" starts the next row.
    if (rivi.size() + std::strlen(merkki) > RIVIN_PITUUS) {
      Lisaa_Monitorin_Rivi(d, MONITORI_LISTA, rivi.c_str());
      rivi.clear();
    }
    rivi += merkki;
  }
  if (!rivi.empty()) Lisaa_Monitorin_Rivi(d, MONITORI_LISTA, rivi.c_str());
}

// A row goes out as soon as it holds 96 characters, so 100 bytes give rows of 48, 48 and 4 bytes.
void Nayta_Heksapareina(HWND d, const char* tavut, int n) {
  std::string rivi;
  for (int i = 0; i < n; ++i) {
    char pari[4];
    std::snprintf(pari, sizeof pari, "%02X", static_cast<unsigned char>(tavut[i]));
    rivi += pari;
    if (rivi.size() >= RIVIN_PITUUS) {
      Lisaa_Monitorin_Rivi(d, MONITORI_LISTA, rivi.c_str());
      rivi.clear();
    }
  }
  if (!rivi.empty()) Lisaa_Monitorin_Rivi(d, MONITORI_LISTA, rivi.c_str());
}

// The length is the low word of wParam and the flag the high word. The terminator goes to
// lohko[n], so the block must have room for one byte more than its length. The block is released
// in the last step and must not be used after it.
void Lohko(HWND d, WPARAM wParam, char* lohko) {
  const int n = static_cast<int>(LOWORD(wParam));
  const bool lippu = HIWORD(wParam) != 0;
  lohko[n] = 0;
  // A flagged block is shown as text even when the text switch is off.
  if (lippu || IsDlgButtonChecked(d, FB_ASCII) == BST_CHECKED) Nayta_Tekstina(d, lohko, n, lippu);
  if (IsDlgButtonChecked(d, FB_HEKSA) == BST_CHECKED) Nayta_Heksapareina(d, lohko, n);
  if (IsDlgButtonChecked(d, FB_AUTOMAATTI) == BST_CHECKED) Nayta_Feibot_Sanoma(lohko, n, d);
  Vapauta_Muisti(d, lohko);
}

void Alusta(HWND d, LPARAM parametri) {
  // The index is kept in the window's user data; the shared display
  // switches are not this window's.
  Kellolaite* p = Avaa_Monitori(d, parametri);
  if (p == nullptr) return;
  // The name may fill its array without a terminator, so the length is bounded by the array.
  const std::string nimi(p->nimi, strnlen(p->nimi, sizeof p->nimi));
  if (p->soketti >= 0) {
    // The address is held in network byte order, so its bytes in memory are already in dotted
    // order.
    const auto* t = reinterpret_cast<const unsigned char*>(&p->osoite.sin_addr.s_addr);
    char otsikko[96];
    std::snprintf(otsikko, sizeof otsikko, "%s  %d.%d.%d.%d:%d", nimi.c_str(), t[0], t[1], t[2], t[3],
                  p->porttinumero);
    SetWindowText(d, otsikko);
    Aseta(d, MONITORI_TILA, "Kytkentä OK");
  } else {
    SetWindowText(d, nimi.c_str());
    Aseta(d, MONITORI_TILA, "Ei yhteyttä");
    Aseta(d, FB_LAITE, "Not OK");
  }
  // The option lives in the port's flags, not in the window, so the box is set from there on
  // opening.
  CheckDlgButton(d, FB_VAIN_EPC, (p->LiputC & LAITE_C_FEIBOT_VAIN_EPC) ? BST_CHECKED : BST_UNCHECKED);
}

void Laheta(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return;
  if (p->soketti < 0) {
    Aseta(d, MONITORI_TILA, "Connect first");
    return;
  }
  char viesti[VIESTIN_PITUUS + 2] = "";
  GetDlgItemText(d, FB_VIESTI, viesti, VIESTIN_PITUUS + 1);
  // The ';' that ends a command is added here, so the operator does not type it.
  const std::string tavut = std::string(viesti) + ";";
  Kirjoita_Porttiin(Monitorin_Indeksi(d), tavut.data(), static_cast<int>(tavut.size()));
}

// The clock command for the operator to finish with the time.
void Kisa_Aika(HWND d) {
  Kellolaite* p = Monitorin_Portti(d);
  if (p == nullptr) return;
  char laite[40] = "";
  GetDlgItemText(d, FB_LAITE, laite, sizeof laite);
  // A device box with fewer than two characters counts as empty and a default identifier is used.
  if (std::strlen(laite) < 2) std::snprintf(laite, sizeof laite, "U313");
  int jarjestys = p->ViimeksiSaatuNro;
  // The stored number is the next one to use: after 9999 it becomes 10000, which the following
  // call turns back to 0.
  if (jarjestys >= JARJESTYS_RAJA || jarjestys < 0) jarjestys = 0;
  p->ViimeksiSaatuNro = jarjestys + 1;
  char viesti[80];
  // With sequence 7 and the default device the box gets "U313@setTime@0007@". Nothing is sent
  // until the operator adds the time and presses Send.
  std::snprintf(viesti, sizeof viesti, "%s@setTime@%04d@", laite, jarjestys);
  Aseta(d, FB_VIESTI, viesti);
  Aseta(d, MONITORI_TILA, "Add time ( hh,mm,ss,de  and press Send");
}

void Valittu_Tunniste(HWND d) {
  if (SendDlgItemMessage(d, FB_TRANSPONDERIT, LB_GETCURSEL, 0, 0) < 0) return;
  Aseta(d, FB_TUNNISTE_ARVO, Valittu_Listarivi(d, FB_TRANSPONDERIT).c_str());
}

// The row is decoded as it stands, so a record that the display broke over two rows is seen only
// as far as this row reaches.
void Valittu_Rivi(HWND d) {
  const std::string rivi = Valittu_Listarivi(d, MONITORI_LISTA);
  Nayta_Feibot_Sanoma(rivi.c_str(), static_cast<int>(rivi.size()), d);
}

bool Komento(HWND d, WPARAM wParam) {
  const int id = LOWORD(wParam);
  if (id == MONITORI_LISTA && (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)) {
    Valittu_Rivi(d);
    return true;
  }
  if (id == FB_TRANSPONDERIT && HIWORD(wParam) == LBN_SELCHANGE) {
    Valittu_Tunniste(d);
    return true;
  }
  // List notifications are handled above; other codes stop here, so that a control's other events
  // do not run its button action.
  if (HIWORD(wParam) != BN_CLICKED) return false;
  switch (id) {
    case FB_LAHETA: Laheta(d); return true;
    case FB_KISA_AIKA: Kisa_Aika(d); return true;
    case FB_TUNNISTE:
      DialogBoxParam(GetModuleHandle(nullptr), "TRANSPONDER_SETUP", d, DlgTransponderSetup, Monitorin_Indeksi(d));
      return true;
    case FB_VAIN_EPC:
      if (Kellolaite* p = Monitorin_Portti(d))
        Aseta_Laitelippu(p->LiputC, LAITE_C_FEIBOT_VAIN_EPC, IsDlgButtonChecked(d, FB_VAIN_EPC) == BST_CHECKED);
      return true;
    case MONITORI_TYHJAA:
      SendDlgItemMessage(d, MONITORI_LISTA, LB_RESETCONTENT, 0, 0);
      return true;
    case MONITORI_EXIT:
    case IDCANCEL:
      DestroyWindow(d);
      return true;
    default: return false;
  }
}

}  // namespace

void Nayta_Feibot_Sanoma(const char* sanoma, int pituus, HWND d) {
  if (sanoma == nullptr || pituus < 1) return;
  // The text ends at the first zero byte, even when the given length goes further.
  std::string teksti(sanoma, strnlen(sanoma, static_cast<std::size_t>(pituus)));
  // Without a ';' find gives npos, and the minimum turns that into an erase of nothing at the end.
  teksti.erase(std::min(teksti.find(';'), teksti.size()));
  std::vector<char> puskuri(teksti.begin(), teksti.end());
  puskuri.push_back(0);
  char* kentat[KENTTIA];
  if (Pilko_Kentiksi(puskuri.data(), "xxx", '@', static_cast<int>(teksti.size()), kentat, KENTTIA) < 3) return;
  Aseta(d, FB_LAITE, kentat[0]);
  Aseta(d, FB_JARJESTYS, kentat[2]);
  const std::string laji = kentat[1] ? kentat[1] : "";
  if (laji == "machineDate") Aseta(d, FB_PAIVAYS, kentat[3]);
  else if (laji == "machineTime") Aseta(d, FB_KELLO, kentat[3]);
  else if (laji == "gunStartTime") Aseta(d, FB_LAHTO, kentat[3]);
  else if (laji == "machineState") Aseta(d, MONITORI_TILA, kentat[3]);
  if (laji != "epc") return;
  // Both lists are emptied before the value is looked at, so an epc record without one leaves them
  // empty.
  SendDlgItemMessage(d, FB_AJAT, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(d, FB_TRANSPONDERIT, LB_RESETCONTENT, 0, 0);
  if (!kentat[3]) return;
  // Comma tokens in pairs: a time after '_', then the tag.
  std::vector<std::string> sanat(1);
  for (const char* c = kentat[3]; *c; ++c) {
    if (*c == ',') sanat.emplace_back();
    else sanat.back() += *c;
  }
  // "a_1,T1,a_2,T2,x" gives the pairs (1, T1) and (2, T2); the unpaired last token is dropped.
  for (std::size_t i = 0; i + 1 < sanat.size(); i += 2) {
    // A token without '_' still adds an empty time, which keeps the two lists on the same row
    // numbers.
    const std::size_t alaviiva = sanat[i].find('_');
    const std::string aika = alaviiva == std::string::npos ? std::string() : sanat[i].substr(alaviiva + 1);
    SendDlgItemMessage(d, FB_AJAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(aika.c_str()));
    SendDlgItemMessage(d, FB_TRANSPONDERIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sanat[i + 1].c_str()));
  }
}

INT_PTR DlgFeibot(HWND d, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d, lParam);
      return TRUE;
    case WM_PORTIN_TAVUT:
      if (lParam != 0) Lohko(d, wParam, reinterpret_cast<char*>(lParam));
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(d);
      return TRUE;
    case WM_DESTROY:
      // The port forgets the window and the blocks still queued are freed.
      Irrota_Monitori(d);
      return TRUE;
    case WM_COMMAND:
      return Komento(d, wParam) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}
