// The HuTag reader's service window; the race|result decoder's is not built
// yet and acts as the generic monitor.
#include "devices/mallimonitorit.h"

#include "devices/monitorit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "devices/hutag.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "racedata/asetukset.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/apu.h"

// The HuTag reader's service window: the tag-coding settings are changed at
// once and tried on the blocks the reader has sent.
INT_PTR DlgTaggaMonitori(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR indeksi = GetWindowLongPtr(dialogi, DWLP_USER);
  Kellolaite* p = indeksi >= 0 && indeksi < KELLOLAITTEITA ? &kellolaitteet[indeksi] : nullptr;
  static constexpr int koodauspainikkeet[] = {USBLUKIJA_ASCII, USBLUKIJA_BINAARI, USBLUKIJA_BCD, USBLUKIJA_LAITE};
  static constexpr std::uint8_t koodaukset[] = {KOODAUS_ASCII, KOODAUS_BINAARI, KOODAUS_BCD, KOODAUS_EI_MUUTOSTA};
  switch (viesti) {
    case WM_INITDIALOG: {
      SetWindowLongPtr(dialogi, DWLP_USER, lParam >= 0 && lParam < KELLOLAITTEITA ? lParam : -1);
      CheckDlgButton(dialogi, USBLUKIJA_NOLLAT, Tunnistinetunollat ? BST_CHECKED : BST_UNCHECKED);
      if (lParam < 0 || lParam >= KELLOLAITTEITA) {
        SetDlgItemText(dialogi, USBLUKIJA_YHTEYS, "Tagga is not connected");
        return TRUE;
      }
      Kellolaite& l = kellolaitteet[lParam];
      l.ikkuna = dialogi;
      // Read before the fields are filled: each fill stores its field back.
      const Laiteasetukset asetukset = l;
      const std::string nimi(l.nimi, strnlen(l.nimi, sizeof l.nimi));
      SetWindowText(dialogi, nimi.c_str());
      SetDlgItemInt(dialogi, USBLUKIJA_POLLING, static_cast<UINT>(asetukset.Polling), TRUE);
      SetDlgItemInt(dialogi, USBLUKIJA_TAVUT, asetukset.Tunnistintavut, FALSE);
      SetDlgItemInt(dialogi, USBLUKIJA_SHIFT, asetukset.Tunnistinshift, FALSE);
      SetDlgItemInt(dialogi, USBLUKIJA_ALKU, static_cast<UINT>(asetukset.Tunnistinalkupositio + 1), TRUE);
      SetDlgItemInt(dialogi, USBLUKIJA_PITUUS, asetukset.Tunnistinpituus, FALSE);
      char yhteys[64] = "Tagga is not connected";
      if (l.porttinumero > 0)
        std::snprintf(yhteys, sizeof yhteys,
                      l.porttinumero > 9 ? "Tagga uses serial port \\\\.\\COM%d:" : "Tagga uses serial port COM%d:",
                      static_cast<int>(l.porttinumero));
      SetDlgItemText(dialogi, USBLUKIJA_YHTEYS, yhteys);
      int painike = USBLUKIJA_LAITE;
      for (std::size_t i = 0; i < std::size(koodaukset); ++i)
        if (asetukset.Koodaus_BCD == koodaukset[i]) painike = koodauspainikkeet[i];
      CheckRadioButton(dialogi, USBLUKIJA_ASCII, USBLUKIJA_LAITE, painike);
      return TRUE;
    }
    case WM_PORTIN_TAVUT: {
      char* lohko = reinterpret_cast<char*>(lParam);
      if (!lohko) return TRUE;
      const int n = LOWORD(wParam);
      std::string rivi;
      for (int i = 0; i < n; ++i) {
        char heksa[4];
        std::snprintf(heksa, sizeof heksa, "%02x", static_cast<unsigned char>(lohko[i]));
        rivi += heksa;
      }
      Vapauta_Muisti(dialogi, lohko);
      SendDlgItemMessage(dialogi, USBLUKIJA_TIETUEET, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(dialogi);
      return TRUE;
    case WM_DESTROY: {
      if (p && p->ikkuna == dialogi) p->ikkuna = nullptr;
      // Blocks still on their way are freed with their messages.
      MSG jonossa;
      while (PeekMessage(&jonossa, dialogi, WM_PORTIN_TAVUT, WM_PORTIN_TAVUT, PM_REMOVE))
        Vapauta_Muisti(dialogi, reinterpret_cast<void*>(jonossa.lParam));
      return TRUE;
    }
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }

  const int id = LOWORD(wParam);
  const WORD ilmoitus = HIWORD(wParam);
  if (id == USBLUKIJA_EXIT || id == IDCANCEL) {
    DestroyWindow(dialogi);
    return TRUE;
  }
  if (id == USBLUKIJA_TYHJAA_TIETUEET || id == USBLUKIJA_TYHJAA_TUNNISTEET) {
    SendDlgItemMessage(dialogi, id == USBLUKIJA_TYHJAA_TIETUEET ? USBLUKIJA_TIETUEET : USBLUKIJA_TUNNISTEET,
                       LB_RESETCONTENT, 0, 0);
    return TRUE;
  }
  if (id == USBLUKIJA_NOLLAT && ilmoitus == BN_CLICKED) {
    Tunnistinetunollat = IsDlgButtonChecked(dialogi, USBLUKIJA_NOLLAT) == BST_CHECKED ? 1 : 0;
    return TRUE;
  }
  if (!p) return FALSE;
  for (std::size_t i = 0; i < std::size(koodauspainikkeet); ++i) {
    if (id == koodauspainikkeet[i] && ilmoitus == BN_CLICKED) {
      p->Koodaus_BCD = koodaukset[i];
      return TRUE;
    }
  }
  if (ilmoitus == EN_CHANGE && id >= USBLUKIJA_POLLING && id <= USBLUKIJA_PITUUS) {
    BOOL luku = FALSE;
    const int arvo = static_cast<int>(GetDlgItemInt(dialogi, id, &luku, TRUE));
    // A field being typed that holds no number yet changes nothing.
    if (!luku) return TRUE;
    const auto tavuna = [arvo] { return static_cast<std::uint8_t>(std::clamp(arvo, 0, 255)); };
    switch (id) {
      case USBLUKIJA_POLLING: p->Polling = std::max(arvo, 0); break;
      case USBLUKIJA_TAVUT: p->Tunnistintavut = tavuna(); break;
      case USBLUKIJA_SHIFT: p->Tunnistinshift = tavuna(); break;
      case USBLUKIJA_ALKU: p->Tunnistinalkupositio = std::max(arvo - 1, 0); break;
      case USBLUKIJA_PITUUS: p->Tunnistinpituus = tavuna(); break;
      default: break;
    }
    return TRUE;
  }
  if (id == USBLUKIJA_TIETUEET && ilmoitus == LBN_SELCHANGE) {
    const LRESULT valittu = SendDlgItemMessage(dialogi, id, LB_GETCURSEL, 0, 0);
    const LRESULT pituus = valittu < 0 ? -1 : SendDlgItemMessage(dialogi, id, LB_GETTEXTLEN, valittu, 0);
    if (pituus < 0) return TRUE;
    std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
    SendDlgItemMessage(dialogi, id, LB_GETTEXT, valittu, reinterpret_cast<LPARAM>(rivi.data()));
    std::vector<unsigned char> tietueet;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(pituus); i += 2)
      tietueet.push_back(static_cast<unsigned char>(std::strtol(rivi.substr(i, 2).c_str(), nullptr, 16)));
    Listaa_Tunnistetietueet(dialogi, USBLUKIJA_TUNNISTEET, static_cast<int>(tietueet.size()), tietueet.data(),
                            p->Tunnistintavut, p->Tunnistinshift, p->Koodaus_BCD, p->Tunnistinalkupositio,
                            p->Tunnistinpituus);
    return TRUE;
  }
  return FALSE;
}
INT_PTR DlgUbidium(HWND d, UINT v, WPARAM w, LPARAM l) { return DlgVainmonitori(d, v, w, l); }
