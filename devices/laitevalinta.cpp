#include "devices/laitevalinta.h"

#include "devices/kellolaitteet.h"
#include "devices/laiteasetussivut.h"
#include "devices/laitemallit.h"
#include "devices/porttien_avaus.h"
#include "devices/yhteysdialogi.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/tilarivi.h"
#include "racedata/yhteiset.h"

namespace {

// The main window opens or closes the port's monitor (wParam the model code, lParam the port).
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;
constexpr int OLETUSMALLI = 444;
constexpr int ALGE_GAZ = 483;

// The dialog is modal: one is open at a time.
struct Valintatila {
  int valittu = -1;      // the port the last port button took
  // The ports being removed, looked at on the removal timer: each until it is
  // seen closed, so that one removed soon after another is not forgotten.
  bool poistettavat[KELLOLAITTEITA] = {};
};
Valintatila tila;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, LAITEVALINTA_TILA, teksti); }

void Listaa(HWND d) { Listaa_Laiteyhteydet(d, LAITEVALINTA_PORTIT); }

bool Nettipalvelu(int malli) { return malli == 459 || malli == 463; }

// The selected row's port, or the only row's when none is selected; -1 with
// the status told.
int Ota_Portti(HWND d) {
  LRESULT portti = -1;
  if (!Valittu_Tieto(d, LAITEVALINTA_PORTIT, &portti)) portti = -1;
  if (portti < 0 || portti >= KELLOLAITTEITA) {
    Tila(d, "Laite pitää ensin valita");
    return -1;
  }
  tila.valittu = static_cast<int>(portti);
  return tila.valittu;
}

// The model selected in the models list; the one saved last when none is.
int Valittu_Malli(HWND d) {
  const LRESULT kohta = SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_GETCURSEL, 0, 0);
  if (kohta < 0) return Lue_Asetusluku("Oletus", "Kellolaite", OLETUSMALLI);
  return static_cast<int>(SendDlgItemMessage(d, LAITEVALINTA_MALLIT, LB_GETITEMDATA, static_cast<WPARAM>(kohta), 0));
}

void Alusta(HWND d) {
  tila = Valintatila{};
  Listaa_Laitemallit(GetDlgItem(d, LAITEVALINTA_MALLIT), Lue_Asetusluku("Oletus", "Kellolaite", OLETUSMALLI));
  Listaa(d);
  CheckDlgButton(d, LAITEVALINTA_SULJE_MONITORILLA, BST_CHECKED);
}

void Aseta_Asetukset(HWND d) {
  const int portti = Ota_Portti(d);
  if (portti < 0) return;
  Tila(d, "");
  const int tulos = Avaa_Laitteen_Asetussivu(d, portti);
  if (tulos < 0)
    Tila(d, "Laite ei ole kellolaite");
  else if (tulos == 1)
    Tila(d, "Laitteen asetuksia on muutettu");
  // The light shows the run ban as it is now, of the port or of the defaults.
  const Kellolaite& p = kellolaitteet[portti];
  const bool kielto = ((p.LiputC | oletuslaite.LiputC) & LAITE_C_AJOKIELTO) != 0;
  Aseta_Merkkivalo(p.valo, kielto ? VALO_PYSAYTETTY : VALO_VIHREA);
}

void Katso_Poistoa(HWND d);

// A connection made now may take the slot of a port being removed, which the
// removal timer would then close: the removals are settled first, and a port
// still stopping is left to its reader, which closes it as it ends.
void Paata_Poistojen_Seuranta(HWND d) {
  Katso_Poistoa(d);
  KillTimer(d, LAITEVALINTA_POISTOAJASTIN);
  for (bool& poistettava : tila.poistettavat) poistettava = false;
}

void Valitse_Yhteys(HWND d) {
  Paata_Poistojen_Seuranta(d);
  const int malli = Valittu_Malli(d);
  const INT_PTR tulos = DialogBoxParam(nullptr, "YHTEYS", d, DlgYhteys, (static_cast<LPARAM>(malli) << 16) | 1);
  const int laji = static_cast<int>((tulos >> 16) & 0xFFFF);
  const int portti = static_cast<int>(tulos & 0xFFFF);
  const bool tehty = portti < KELLOLAITTEITA;
  if (laji == YHTEYS_COM)
    Tila(d, tehty ? "COM-port OK" : "COM-port error");
  else if (laji == YHTEYS_IP)
    Tila(d, tehty ? "TCP/IP OK" : "TCP/IP error");
  else
    Tila(d, "Ei yhteyttä");
  if ((laji == YHTEYS_COM || laji == YHTEYS_IP) && tehty) laitteet_kaytossa = true;
  Listaa(d);
}

void Sulje(HWND d) {
  KillTimer(d, LAITEVALINTA_POISTOAJASTIN);
  KillTimer(d, LAITEVALINTA_STOPPIAJASTIN);
  for (bool& poistettava : tila.poistettavat) poistettava = false;
  // The ports keep running: only their settings are saved.
  if (laitteet_kaytossa) Talleta_Kaikki_Portit(false);
  Kirjoita_Asetusluku("Oletus", "Kellolaite", Valittu_Malli(d));
  EndDialog(d, 0);
}

void Avaa_Monitori(HWND d) {
  const int portti = Ota_Portti(d);
  if (portti < 0) return;
  PostMessage(paaikkuna, WM_LAITEMONITORI, static_cast<WPARAM>(kellolaitteet[portti].Laitemalli), portti);
  if (IsDlgButtonChecked(d, LAITEVALINTA_SULJE_MONITORILLA) == BST_CHECKED) Sulje(d);
}

void Stoppaa(HWND d) {
  const int portti = Ota_Portti(d);
  if (portti < 0) return;
  Kellolaite& p = kellolaitteet[portti];
  if (p.tila < 0) {
    Tila(d, "Laitteen yhteys oli jo katkaistu");
    return;
  }
  if (!Nettipalvelu(p.Laitemalli)) {
    Tila(d, "Vain web-service voidaan stopata");
    return;
  }
  // The poller ends by itself and leaves the port open, without a reader.
  p.tila = 0;
  laitteet_kaytossa = true;
  SetTimer(d, LAITEVALINTA_STOPPIAJASTIN, LAITEVALINTA_STOPPIVALI_MS, nullptr);
}

void Stoppaus_Nakyviin(HWND d) {
  KillTimer(d, LAITEVALINTA_STOPPIAJASTIN);
  Listaa(d);
  Piirra_Merkkivalot();
}

void Jatka(HWND d) {
  const int portti = Ota_Portti(d);
  if (portti < 0) return;
  Kellolaite& p = kellolaitteet[portti];
  if (p.tila > 0) {
    Tila(d, "Laitteen palvelu on jo käynnissä");
    return;
  }
  if (!Nettipalvelu(p.Laitemalli) && p.Laitemalli != 477) {
    Tila(d, "Vain web-service voidaan käynnistää uudelleen");
    return;
  }
  if (Kilpailijoita_Varattu() < 1) {
    Tila(d, "Ei urheilijoita, ei kannata jatkaa");
    return;
  }
  laitteet_kaytossa = true;
  const bool auki = Avaa_Nettipalveluportti(p.Laitemalli, portti, p.porttinumero) == 0;
  Tila(d, auki ? "Laitteen palvelu on käynnistetty" : "Palvelun käynnistys ei onnistunut");
  Listaa(d);
  Piirra_Merkkivalot();
}

void Poista(HWND d) {
  const int portti = Ota_Portti(d);
  if (portti < 0) return;
  Kellolaite& p = kellolaitteet[portti];
  const bool ilman_lukijaa = p.tila == 0;
  if (ilman_lukijaa) {
    p.tila = -77;
  } else if (p.tila < 0) {
    Tila(d, "Laitteen yhteys oli jo katkaistu");
    return;
  }
  laitteet_kaytossa = true;
  if (Nettipalvelu(p.Laitemalli)) {
    // The poller sees the state and ends by itself; it keeps no receive buffer.
    p.tila = -1;
  } else if (p.Laitemalli == ALGE_GAZ) {
    Sulje_Portti(portti);
  } else if (p.pysaytys_tapahtumalla == 1 && p.lopetus) {
    SetEvent(p.lopetus);
  } else if (!ilman_lukijaa) {
    p.tila = -2;  // the reader obeys and ends
  }
  tila.poistettavat[portti] = true;
  SetTimer(d, LAITEVALINTA_POISTOAJASTIN, LAITEVALINTA_POISTOVALI_MS, nullptr);
}

// A removed port is closed when its state is below 1 and not -2, or when no
// reader runs for it.
bool Poisto_Valmis(int portti) {
  const int t = kellolaitteet[portti].tila;
  const bool ei_lukijaa = Odota_Lukijan_Loppu(portti, 0) >= 0;
  // A stop request (-2) is the reader's to obey; a port with no reader
  // running (a start clock or the announcer link on a serial line) has
  // nobody to obey it and is closed here.
  if ((t >= 1 || t == -2) && !ei_lukijaa) return false;
  // A port whose reader has ended (or never ran) gives back its light and handles.
  if (ei_lukijaa) Sulje_Portti(portti);
  return true;
}

void Katso_Poistoa(HWND d) {
  bool katkesi = false;
  bool odotetaan = false;
  for (int portti = 0; portti < KELLOLAITTEITA; ++portti) {
    if (!tila.poistettavat[portti]) continue;
    if (Poisto_Valmis(portti)) {
      tila.poistettavat[portti] = false;
      katkesi = true;
    } else {
      odotetaan = true;
    }
  }
  if (!odotetaan) KillTimer(d, LAITEVALINTA_POISTOAJASTIN);
  if (!katkesi) return;
  Tila(d, "Valittu yhteys on nyt katkaistu");
  Listaa(d);
}

}  // namespace

INT_PTR DlgLaiteValinta(HWND d, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Alusta(d);
      return TRUE;
    case WM_TIMER:
      if (wParam == LAITEVALINTA_POISTOAJASTIN) Katso_Poistoa(d);
      if (wParam == LAITEVALINTA_STOPPIAJASTIN) Stoppaus_Nakyviin(d);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LAITEVALINTA_ASETUKSET: Aseta_Asetukset(d); return TRUE;
        case LAITEVALINTA_YHTEYS: Valitse_Yhteys(d); return TRUE;
        case LAITEVALINTA_MONITORI: Avaa_Monitori(d); return TRUE;
        case LAITEVALINTA_STOPPAA: Stoppaa(d); return TRUE;
        case LAITEVALINTA_JATKA: Jatka(d); return TRUE;
        case LAITEVALINTA_POISTA: Poista(d); return TRUE;
        case LAITEVALINTA_VALMIS:
        case IDOK:
        case IDCANCEL:
          Sulje(d);
          return TRUE;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      Sulje(d);
      return TRUE;
    default:
      break;
  }
  return FALSE;
}
