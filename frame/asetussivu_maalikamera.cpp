// Settings page of the photo-finish camera ([Maalikamera]) and the start and
// stop of its folder watcher.
#include "frame/asetussivu_maalikamera.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "devices/lif_lukija.h"
#include "frame/asetukset.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kirjasimet.h"
#include "racedata/listaasetukset.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/yhteiset.h"

namespace {

constexpr const char* OSIO = "Maalikamera";
// About this many columns of a sample file fit the list.
constexpr int MALLIN_SARAKKEITA = 60;

struct Sarake {
  int id;
  char* asetus;
};
const Sarake sarakkeet[] = {
    {MAALIKAMERASIVU_SIJA, &Maalikamera_SIJA},   {MAALIKAMERASIVU_NRO, &Maalikamera_NRO},
    {MAALIKAMERASIVU_RATA, &Maalikamera_RATA},   {MAALIKAMERASIVU_SNIMI, &Maalikamera_SNIMI},
    {MAALIKAMERASIVU_AIKA, &Maalikamera_AIKA},   {MAALIKAMERASIVU_START, &Maalikamera_START},
};

struct Lippu {
  int id;
  unsigned char* asetus;
};
const Lippu liput[] = {
    {MAALIKAMERASIVU_AJANOTTO, &Maalikamera_Ajanotto},
    {MAALIKAMERASIVU_JUOKSEVA, &Maalikamera_Juokseva},
    {MAALIKAMERASIVU_AUTOFF, &Maalikamera_AutoFF},
};

// The fixed-pitch font of the sample list while the page is active.
HFONT mallin_kirjasin = nullptr;
int mallin_merkkileveys = 1;

void Vapauta(HWND sivu) {
  if (mallin_kirjasin == nullptr) return;
  if (sivu != nullptr && IsWindow(sivu)) SendDlgItemMessage(sivu, MAALIKAMERASIVU_MALLI, WM_SETFONT, 0, FALSE);
  DeleteObject(mallin_kirjasin);
  mallin_kirjasin = nullptr;
}

void Luo_Mallin_Kirjasin(HWND sivu) {
  Vapauta(sivu);
  RECT alue{};
  GetClientRect(GetDlgItem(sivu, MAALIKAMERASIVU_MALLI), &alue);
  mallin_merkkileveys = (alue.right - alue.left - 4) / MALLIN_SARAKKEITA;
  if (mallin_merkkileveys < 1) mallin_merkkileveys = 1;
  mallin_kirjasin = Luo_Tasavali_Kirjasin(0, mallin_merkkileveys, FW_NORMAL, "Courier New");
  if (mallin_kirjasin != nullptr)
    SendDlgItemMessage(sivu, MAALIKAMERASIVU_MALLI, WM_SETFONT, reinterpret_cast<WPARAM>(mallin_kirjasin), TRUE);
}

// The camera's folder, kept at once whatever becomes of the sheet.
void Kirjoita_Kansio(const char* polku) {
  std::snprintf(Maalikamera_Kansio, sizeof Maalikamera_Kansio, "%s", polku);
  Kirjoita_Asetus(OSIO, "Kansio", Maalikamera_Kansio);
}

// The text of an item of the folder list; false when it does not fit a path.
bool Kansiolistan_Kohta(HWND sivu, LRESULT i, char (&polku)[KANSIOPOLKU]) {
  const LRESULT pituus = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
  if (pituus < 0 || pituus >= KANSIOPOLKU) return false;
  SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(polku));
  return true;
}

// Lists the folder, chooses it and writes it as the camera's folder.
void Listaa_Kansio(HWND sivu, const char* polku) {
  Tayta_Kansiolista(sivu, MAALIKAMERASIVU_KANSIO, polku);
  SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_SETCURSEL, 0, 0);
  char listattu[KANSIOPOLKU] = "";
  if (Kansiolistan_Kohta(sivu, 0, listattu)) Kirjoita_Kansio(listattu);
}

// The folder typed in the list's edit, or the working folder.
std::string Kirjoitettu_Kansio(HWND sivu) {
  char polku[KANSIOPOLKU] = "";
  GetDlgItemText(sivu, MAALIKAMERASIVU_KANSIO, polku, sizeof polku);
  return polku[0] != '\0' ? polku : kansio;
}

// The folder above a listed one ("/a/b/" gives "/a").
std::string Ylakansio(std::string polku) {
  if (polku.size() > 1 && polku.back() == '/') polku.pop_back();
  const std::size_t erotin = polku.rfind('/');
  if (erotin == std::string::npos) return polku;
  return erotin == 0 ? "/" : polku.substr(0, erotin);
}

void Kansiota_Tuplaklikattu(HWND sivu) {
  const LRESULT i = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETCURSEL, 0, 0);
  if (i == CB_ERR) {
    Listaa_Kansio(sivu, Kirjoitettu_Kansio(sivu).c_str());
    return;
  }
  char polku[KANSIOPOLKU] = "";
  if (!Kansiolistan_Kohta(sivu, i, polku)) return;
  const bool itse = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 1;
  Listaa_Kansio(sivu, itse ? Ylakansio(polku).c_str() : polku);
}

void Avaa_Malli(HWND sivu) {
  char polku[KANSIOPOLKU] = "";
  if (!Kansiolistan_Kohta(sivu, 0, polku)) std::snprintf(polku, sizeof polku, "%s", kansio);
  const std::size_t n = std::strlen(polku);
  if (n > 0 && polku[n - 1] != '/' && n + 1 < sizeof polku) std::strcat(polku, "/");
  if (std::strlen(polku) + 5 >= sizeof polku) return;
  std::strcat(polku, "*.lif");
  if (Kysy_Avattava_Tiedosto(sivu, "lif", "Mistä maalikameran output-tiedosto", polku,
                             "Lynx lif-files\0*.lif\0Text Files\0*.txt\0All Files\0*.*\0") != 0)
    return;
  Esikatsele_Lif_Tiedosto(sivu, MAALIKAMERASIVU_MALLI, polku, mallin_merkkileveys);
  std::string valittu = polku;
  const std::size_t erotin = valittu.rfind('/');
  if (erotin != std::string::npos) Listaa_Kansio(sivu, valittu.substr(0, erotin + 1).c_str());
}

// The file time is universal; the page shows it in local date and time, so
// that the hour, the date and daylight saving all come out right.
void Nayta_Aikaleima(HWND sivu) {
  const std::time_t leima = Viimeisen_Lif_Tiedoston_Aika();
  std::tm paikallinen{};
  if (leima == 0 || localtime_r(&leima, &paikallinen) == nullptr) {
    SetDlgItemText(sivu, MAALIKAMERASIVU_LEIMAN_AIKA, "");
    SetDlgItemText(sivu, MAALIKAMERASIVU_LEIMAN_PAIVA, "");
    return;
  }
  char teksti[32];
  std::snprintf(teksti, sizeof teksti, "%2d:%2d:%2d", paikallinen.tm_hour, paikallinen.tm_min, paikallinen.tm_sec);
  SetDlgItemText(sivu, MAALIKAMERASIVU_LEIMAN_AIKA, teksti);
  std::snprintf(teksti, sizeof teksti, "%2d.%2d.%4d", paikallinen.tm_mday, paikallinen.tm_mon + 1,
                paikallinen.tm_year + 1900);
  SetDlgItemText(sivu, MAALIKAMERASIVU_LEIMAN_PAIVA, teksti);
}

void Tayta(HWND sivu) {
  EnableWindow(GetDlgItem(sivu, MAALIKAMERASIVU_KAYNNISTA), !Maalikameran_Luku_Kaynnissa());
  for (const Sarake& sarake : sarakkeet) Aseta_Sivun_Merkki(sivu, sarake.id, *sarake.asetus);
  Aseta_Sivun_Merkki(sivu, MAALIKAMERASIVU_AIKAKANAVA, Maalikamera_Aikakanava);
  const bool radoittain = KOHDISTUS == KOHDISTUS_RADOITTAIN;
  CheckRadioButton(sivu, MAALIKAMERASIVU_RADOITTAIN, MAALIKAMERASIVU_NUMEROITTAIN,
                   radoittain ? MAALIKAMERASIVU_RADOITTAIN : MAALIKAMERASIVU_NUMEROITTAIN);
  for (const Lippu& lippu : liput) Aseta_Sivun_Lippu(sivu, lippu.id, *lippu.asetus);
  Aseta_Sivun_Lippu(sivu, MAALIKAMERASIVU_SARJA, Maalikamera_Sarja);
  Aseta_Sivun_Lippu(sivu, MAALIKAMERASIVU_EI_MERKITA, Lif_Tiedostot_Merkitsematta() ? 1 : 0);
  Aseta_Sivun_Sekunnit(sivu, MAALIKAMERASIVU_ODOTUS, Maalikamera_Odotus);
  const int muoto = Maalikamera_Fileformat == TIEDOSTOMUOTO_ANSI || Maalikamera_Fileformat == TIEDOSTOMUOTO_UTF8
                        ? Maalikamera_Fileformat
                        : TIEDOSTOMUOTO_BOM;
  CheckRadioButton(sivu, MAALIKAMERASIVU_ANSI, MAALIKAMERASIVU_BOM, muoto);
  CheckRadioButton(sivu, MAALIKAMERASIVU_EVT, MAALIKAMERASIVU_XML,
                   Maalikamera_XMLformat ? MAALIKAMERASIVU_XML : MAALIKAMERASIVU_EVT);
  Tayta_Kansiolista(sivu, MAALIKAMERASIVU_KANSIO, Maalikamera_Kansio[0] != '\0' ? Maalikamera_Kansio : kansio);
  SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_SETCURSEL, 0, 0);
  Luo_Mallin_Kirjasin(sivu);
  Nayta_Aikaleima(sivu);
}

void Kayta(HWND sivu) {
  asetukset_tallessa = 0;
  for (const Sarake& sarake : sarakkeet) *sarake.asetus = Lue_Sivun_Merkki(sivu, sarake.id);
  // The loader keeps 'C' for a channel below 'A'; the page keeps what it had.
  const char kanava = Lue_Sivun_Merkki(sivu, MAALIKAMERASIVU_AIKAKANAVA);
  if (static_cast<unsigned char>(kanava) >= 'A') Maalikamera_Aikakanava = kanava;
  for (const Lippu& lippu : liput) *lippu.asetus = Lue_Sivun_Lippu(sivu, lippu.id);
  Maalikamera_Sarja = Lue_Sivun_Lippu(sivu, MAALIKAMERASIVU_SARJA);
  if (!Maalikamera_Sarja) lif_sarja = 0;
  Jata_Lif_Tiedostot_Merkitsematta(Lue_Sivun_Lippu(sivu, MAALIKAMERASIVU_EI_MERKITA) != 0);
  KOHDISTUS = IsDlgButtonChecked(sivu, MAALIKAMERASIVU_RADOITTAIN) == BST_CHECKED ? KOHDISTUS_RADOITTAIN : 97;
  // No wait at all would have the watcher read the folder without a pause.
  std::int32_t odotus = 0;
  if (Lue_Sivun_Sekunnit(sivu, MAALIKAMERASIVU_ODOTUS, &odotus)) Maalikamera_Odotus = odotus >= 1000 ? odotus : 1000;
  Maalikamera_Fileformat = IsDlgButtonChecked(sivu, MAALIKAMERASIVU_ANSI) == BST_CHECKED   ? TIEDOSTOMUOTO_ANSI
                           : IsDlgButtonChecked(sivu, MAALIKAMERASIVU_UTF8) == BST_CHECKED ? TIEDOSTOMUOTO_UTF8
                                                                                          : TIEDOSTOMUOTO_BOM;
  Maalikamera_XMLformat = IsDlgButtonChecked(sivu, MAALIKAMERASIVU_XML) == BST_CHECKED ? 1 : 0;
  const LRESULT i = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETCURSEL, 0, 0);
  char polku[KANSIOPOLKU] = "";
  if (i != CB_ERR && Kansiolistan_Kohta(sivu, i, polku)) Kirjoita_Kansio(polku);
  // This page's settings are saved at once, even if the sheet is then cancelled.
  Tallenna_Asetukset();
}

void Kaynnista(HWND sivu) {
  const LRESULT i = SendDlgItemMessage(sivu, MAALIKAMERASIVU_KANSIO, CB_GETCURSEL, 0, 0);
  char polku[KANSIOPOLKU] = "";
  if (i != CB_ERR && Kansiolistan_Kohta(sivu, i, polku)) Kirjoita_Kansio(polku);
  // The watcher gets its folder as a copy: the page may change the setting meanwhile.
  const std::string kameran_kansio = Maalikamera_Kansio[0] != '\0' ? Maalikamera_Kansio : kansio;
  // Times through the timing screen from the watcher's first read: the lines
  // it hands on while the box below is open are applied meanwhile, and a
  // file is marked read after them.
  const bool ajanotto = Lue_Sivun_Lippu(sivu, MAALIKAMERASIVU_AJANOTTO) != 0;
  const unsigned char aiempi = Maalikamera_Ajanotto;
  if (!ajanotto) Maalikamera_Ajanotto = 1;
  // A watcher that runs already keeps running; the button follows its notices.
  if (!Kaynnista_Maalikameran_Luku(kameran_kansio.c_str())) {
    Maalikamera_Ajanotto = aiempi;
    return;
  }
  if (!ajanotto) {
    MessageBox(sivu, "Aikojen luku taustatyönä aloitettu", "Varmista", MB_OK);
    Aseta_Sivun_Lippu(sivu, MAALIKAMERASIVU_AJANOTTO, 1);
  }
}

void Komento(HWND sivu, int id, WORD ilmoitus) {
  if (id == MAALIKAMERASIVU_KANSIO && ilmoitus == CBN_DBLCLK) {
    Kansiota_Tuplaklikattu(sivu);
    return;
  }
  if (ilmoitus != BN_CLICKED) return;
  switch (id) {
    case MAALIKAMERASIVU_AVAA_MALLI: Avaa_Malli(sivu); break;
    case MAALIKAMERASIVU_SELAA: Listaa_Kansio(sivu, Kirjoitettu_Kansio(sivu).c_str()); break;
    case MAALIKAMERASIVU_KAYNNISTA: Kaynnista(sivu); break;
    // The stop is asked only; the start button comes back with the watcher's notice of its end.
    case MAALIKAMERASIVU_PYSAYTA: Pysayta_Maalikameran_Luku(0); break;
    default: break;
  }
}

const Asetussivun_Toimet toimet = {ASETUSSIVU_MAALIKAMERA, Tayta, nullptr, Kayta, Vapauta, Komento};

}  // namespace

INT_PTR DlgAsetusMaalikamera(HWND sivu, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Ilmoita_Maalikameran_Luvusta(sivu, WM_MAALIKAMERAN_LUKU);
      return TRUE;
    case WM_MAALIKAMERAN_LUKU:
      EnableWindow(GetDlgItem(sivu, MAALIKAMERASIVU_KAYNNISTA), wParam == 0);
      return TRUE;
    case WM_DESTROY:
      Lopeta_Maalikameran_Ilmoitukset(sivu);
      Vapauta(sivu);
      return FALSE;
    default:
      return Asetussivun_Proseduuri(sivu, viesti, wParam, lParam, toimet);
  }
}
