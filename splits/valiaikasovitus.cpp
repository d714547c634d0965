#include "splits/valiaikasovitus.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tilarivi.h"
#include "splits/valiaikahaut.h"
#include "timing/aikalista.h"
#include "timing/kisakello.h"
#include "timing/yhteislahdot.h"

namespace {

constexpr INT_PTR PERUTTU = -1;
constexpr int RIVIN_KONTROLLEJA = 5;
constexpr int RIVIN_TUNNUKSET[RIVIN_KONTROLLEJA] = {SOVITUS_MATKA, SOVITUS_NAPPI, SOVITUS_AIKA, SOVITUS_ALARAJA,
                                                   SOVITUS_YLARAJA};
constexpr COLORREF PUNAINEN = RGB(255, 0, 0);
constexpr int KEHYKSEN_PAKSUUS = 6;
constexpr int KELLOAIKATEKSTI = 16;

// The row template the button form takes from its first row; the dialogs
// are modal and one at a time, so one copy serves.
struct Sovitusrivin_Malli {
  bool otettu = false;
  char luokka[RIVIN_KONTROLLEJA][16]{};
  int x[RIVIN_KONTROLLEJA]{};
  int leveys[RIVIN_KONTROLLEJA]{};
  DWORD tyyli[RIVIN_KONTROLLEJA]{};
  int y = 0;
  int korkeus = 0;
  WPARAM fontti = 0;
};
Sovitusrivin_Malli rivimalli;

// What an open dialog holds: the row it was given and the clock time the
// passing stands for (a later day of the race adds whole days).
struct Sovitus {
  Ruutuaika* rivi = nullptr;
  std::int32_t kello = 0;
  std::string kelloteksti;  // the clock field as the list form filled it
};
Sovitus sovitus;

HWND Luo_Kontrolli(HWND dialogi, const char* luokka, const char* teksti, DWORD tyyli, int x, int y, int leveys,
                   int korkeus, int id) {
  return CreateWindowEx(0, luokka, teksti, tyyli, x, y, leveys, korkeus, dialogi,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandle(nullptr), nullptr);
}

// A time at the precision, blank below 1 ms.
std::string Aika_Tai_Tyhja(std::int32_t aika, char tarkkuus) {
  return aika >= 1 ? Aika_Tekstiksi(aika, tarkkuus) : std::string();
}

// A bound of the button form: negative ones show as 0.
std::string Raja(std::uint32_t raja) {
  const std::int32_t arvo = static_cast<std::int32_t>(raja);
  return Aika_Tekstiksi(arvo < 0 ? 0 : arvo, Tarkkuus);
}

// A bound of the list form: "-" when the class does not check it or it is not set.
std::string Listan_Raja(std::uint32_t raja, bool tarkastamatta) {
  const std::int32_t arvo = static_cast<std::int32_t>(raja);
  return tarkastamatta || arvo <= 0 ? std::string("-") : Aika_Tekstiksi(arvo, Tarkkuus);
}

INT_PTR Peru(HWND dialogi) {
  EndDialog(dialogi, PERUTTU);
  return TRUE;
}

// Opening common to both forms: the name, and the elapsed and clock times
// of the passing. A row without a competitor of a class ends the dialog
// as cancelled (false).
bool Avaa_Sovitus(HWND dialogi, LPARAM lParam, std::int32_t* kulunut, bool* myohempi_paiva) {
  sovitus = Sovitus{};
  *myohempi_paiva = false;
  Keskita_Ikkuna(dialogi, GetParent(dialogi));
  Ruutuaika* rivi = reinterpret_cast<Ruutuaika*>(lParam);
  const Kilpailija* k = rivi != nullptr ? Kilpailija_Paikassa(rivi->kilpailija) : nullptr;
  if (k == nullptr || k->ClassID < 1 || !Sarja_Kelpaa(k->ClassID)) {
    Peru(dialogi);
    return false;
  }
  const Sarja& s = sarjat[k->ClassID];
  sovitus.rivi = rivi;
  char nimi[sizeof k->Name + 1];
  nimi[Kentta_Tekstiksi(nimi, k->Name, sizeof k->Name)] = '\0';
  SetDlgItemText(dialogi, SOVITUS_NIMI, nimi);

  Lue_Kisakello('@');
  SYSTEMTIME tanaan = Kisakellon_Paikallisaika();
  if (tanaan.wYear == 0) GetLocalTime(&tanaan);
  // A race year 0 is today's race.
  if (s.Racedate_Year != 0 && tanaan.wDay != s.Racedate_Day) {
    *kulunut = Kulunut_Aika_Monipaivainen(k->ClassID, *k, rivi->aika, &sovitus.kello);
    *myohempi_paiva = true;
  } else {
    *kulunut = rivi->aika - static_cast<std::int32_t>(k->Starttime);
    sovitus.kello = rivi->aika;
  }
  SetDlgItemText(dialogi, SOVITUS_VALIAIKA, Aika_Tekstiksi(*kulunut, '@').c_str());
  SetDlgItemText(dialogi, SOVITUS_KELLOAIKA, Aika_Tekstiksi(sovitus.kello, '@').c_str());
  return true;
}

const Kilpailija& Sovitettava() { return *kilpailijat[sovitus.rivi->kilpailija]; }

// Fills the button form's rows: one per split point and the finish.
void Tayta_Rivit(HWND dialogi) {
  const int c = sovitus.rivi->kilpailija;
  const Kilpailija& k = Sovitettava();
  const Sarja& s = sarjat[k.ClassID];
  const int pisteita = s.IntermedTable != nullptr ? s.Intermedpoints : 0;
  for (int i = 0; i < pisteita && i < SOVITUSRIVEJA_ENINTAAN - 1; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    char matka[32];
    std::snprintf(matka, sizeof matka, "%d.%03d km", p.Matka / 1000, p.Matka % 1000);
    // A row that cannot be made is left out; its texts with it.
    if (Luo_Sovitusrivi(dialogi, i, matka) != 0) continue;
    char nappi[8];
    std::snprintf(nappi, sizeof nappi, "&%d", i + 1);
    SetDlgItemText(dialogi, SOVITUS_NAPPI + i, nappi);
    SetDlgItemText(dialogi, SOVITUS_AIKA + i,
                   Aika_Tai_Tyhja(Anna_Valiaika(c, k.ClassID, p.Matka, nullptr, nullptr), Tarkkuus).c_str());
    SetDlgItemText(dialogi, SOVITUS_ALARAJA + i, Raja(p.Nopein).c_str());
    SetDlgItemText(dialogi, SOVITUS_YLARAJA + i, Raja(p.Hitain).c_str());
  }
  const int n = pisteita < SOVITUSRIVEJA_ENINTAAN - 1 ? pisteita : SOVITUSRIVEJA_ENINTAAN - 1;
  if (Luo_Sovitusrivi(dialogi, n, "Maali") != 0) return;
  SetDlgItemText(dialogi, SOVITUS_NAPPI + n, "&M");
  SetDlgItemText(dialogi, SOVITUS_AIKA + n, Aika_Tai_Tyhja(k.Totaltime, Tarkkuus).c_str());
  SetDlgItemText(dialogi, SOVITUS_ALARAJA + n, Raja(s.ClassFastetsTime).c_str());
  SetDlgItemText(dialogi, SOVITUS_YLARAJA + n, Raja(s.ClassSlowestTime).c_str());

  // Rows past the template's height make the dialog taller.
  HWND viimeinen = GetDlgItem(dialogi, SOVITUS_MATKA + n);
  RECT alue{}, asiakas{}, ikkuna{};
  if (viimeinen == nullptr || !GetWindowRect(viimeinen, &alue) || !GetClientRect(dialogi, &asiakas) ||
      !GetWindowRect(dialogi, &ikkuna))
    return;
  POINT ala{alue.left, alue.bottom};
  ScreenToClient(dialogi, &ala);
  const int puuttuu = ala.y + rivimalli.korkeus - asiakas.bottom;
  if (puuttuu > 0)
    SetWindowPos(dialogi, nullptr, 0, 0, ikkuna.right - ikkuna.left, ikkuna.bottom - ikkuna.top + puuttuu,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fills the list form: a line per split point and the finish.
void Tayta_Lista(HWND dialogi) {
  HWND lista = GetDlgItem(dialogi, SOVITUS_LISTA);
  if (lista == nullptr) return;
  const int c = sovitus.rivi->kilpailija;
  const Kilpailija& k = Sovitettava();
  const Sarja& s = sarjat[k.ClassID];
  const int sarkaimet[] = {45, 90, 140, 190};
  SendMessage(lista, LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(sarkaimet));
  auto Lisaa = [lista](const std::string& rivi, LPARAM tieto) {
    const LRESULT i = SendMessage(lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    if (i >= 0) SendMessage(lista, LB_SETITEMDATA, static_cast<WPARAM>(i), tieto);
  };
  const bool valiajat_tarkastamatta = (s.LiputA & SARJA_A_VALIAJAT_TARKASTAMATTA) != 0;
  const int pisteita = s.IntermedTable != nullptr ? s.Intermedpoints : 0;
  for (int i = 0; i < pisteita && i < VALIAIKAPISTEITA_ENINTAAN; ++i) {
    const Valiaikapiste& p = s.IntermedTable[i];
    char matka[32];
    std::snprintf(matka, sizeof matka, "%3d.%03d km\t", p.Matka / 1000, p.Matka % 1000);
    const std::int32_t aika = Anna_Valiaika(c, k.ClassID, p.Matka, nullptr, nullptr);
    Lisaa(std::string(matka) + Listan_Raja(p.Nopein, valiajat_tarkastamatta) + "\t" +
              (aika >= 1 ? Aika_Tekstiksi(aika, Tarkkuus) : std::string("  - - ")) + "\t" +
              Listan_Raja(p.Hitain, valiajat_tarkastamatta),
          static_cast<LPARAM>('V') * 65536 + i);
  }
  const bool maaliajat_tarkastamatta = (s.LiputA & SARJA_A_MAALIAJAT_TARKASTAMATTA) != 0;
  Lisaa(std::string("MAALI\t") + Listan_Raja(s.ClassFastetsTime, maaliajat_tarkastamatta) + "\t" +
            Aika_Tai_Tyhja(k.Totaltime, Tarkkuus) + "\t" + Listan_Raja(s.ClassSlowestTime, maaliajat_tarkastamatta),
        static_cast<LPARAM>('M') * 65536 + MAALIPISTE);
}

// The list form's acceptance: the chosen line's point, with the clock time
// the field holds. An untouched field keeps the passing's own time (the
// field shows it cut to the results precision); a typed one that cannot
// be read, or is before the start, is refused. A typed time is read at the
// precision the field was shown at: in whole seconds "10.10.05" is
// 10:10:05, not ten minutes past midnight.
void Hyvaksy_Listasta(HWND dialogi) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, SOVITUS_LISTA, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const LRESULT tieto = SendDlgItemMessage(dialogi, SOVITUS_LISTA, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0);
  char teksti[KELLOAIKATEKSTI + 1] = "";
  GetDlgItemText(dialogi, SOVITUS_KELLOAIKA, teksti, sizeof teksti);
  std::int32_t kello = sovitus.kello;
  if (sovitus.kelloteksti != teksti) {
    std::int32_t luettu = 0;
    const bool numeroita = Lue_Lahtoaikateksti(teksti, &luettu);
    if (numeroita) kello = Lue_Aika_Tekstista(teksti, Tarkkuus);
    if (!numeroita || kello < 0) {
      MessageBox(dialogi, "Kelloaika ei kelpaa", "Virhe", MB_OK);
      return;
    }
    // A time of day typed on a later day of the race gets its days as the
    // field's own time did; none is taken from before the start.
    const Kilpailija& k = Sovitettava();
    if (Kulunut_Aika_Monipaivainen(k.ClassID, k, kello, &kello) < 0) {
      MessageBox(dialogi, "Lähtö ei ole vielä tapahtunut", "Virhe", MB_OK);
      return;
    }
  }
  sovitus.rivi->aika = kello;
  EndDialog(dialogi, static_cast<INT_PTR>(tieto & 0xFFFF));
}

}  // namespace

int Luo_Sovitusrivi(HWND dialogi, int rivi, const char* matkateksti) {
  Sovitusrivin_Malli& m = rivimalli;
  if (rivi < 0) {
    m = Sovitusrivin_Malli{};
    HWND kontrollit[RIVIN_KONTROLLEJA];
    for (int j = 0; j < RIVIN_KONTROLLEJA; ++j) {
      kontrollit[j] = GetDlgItem(dialogi, RIVIN_TUNNUKSET[j]);
      if (kontrollit[j] == nullptr) return -2;
    }
    for (int j = 0; j < RIVIN_KONTROLLEJA; ++j) {
      RECT r{};
      GetWindowRect(kontrollit[j], &r);
      POINT kulma{r.left, r.top};
      ScreenToClient(dialogi, &kulma);
      GetClassName(kontrollit[j], m.luokka[j], sizeof m.luokka[j]);
      m.x[j] = kulma.x;
      m.leveys[j] = r.right - r.left;
      m.tyyli[j] = static_cast<DWORD>(GetWindowLongPtr(kontrollit[j], GWL_STYLE));
      if (j == 0) {
        m.y = kulma.y;
        m.korkeus = r.bottom - r.top;
        m.fontti = static_cast<WPARAM>(SendMessage(kontrollit[j], WM_GETFONT, 0, 0));
      }
      DestroyWindow(kontrollit[j]);
    }
    m.otettu = true;
    return 0;
  }
  if (!m.otettu) return -2;
  if (rivi >= SOVITUSRIVEJA_ENINTAAN) return -1;
  const int y = m.y + rivi * (m.korkeus + 2);
  for (int j = 0; j < RIVIN_KONTROLLEJA; ++j) {
    const char* luokka = m.luokka[j];
    const char* teksti = "";
    DWORD tyyli = m.tyyli[j] | WS_CHILD | WS_VISIBLE;
    if (RIVIN_TUNNUKSET[j] == SOVITUS_MATKA) {
      teksti = matkateksti != nullptr ? matkateksti : "";
    } else if (RIVIN_TUNNUKSET[j] == SOVITUS_NAPPI) {
      luokka = "Button";
    } else {
      luokka = "Edit";
      tyyli |= ES_READONLY;
    }
    HWND h = Luo_Kontrolli(dialogi, luokka, teksti, tyyli, m.x[j], y, m.leveys[j], m.korkeus,
                           RIVIN_TUNNUKSET[j] + rivi);
    if (h == nullptr) return -1;
    if (m.fontti != 0) SendMessage(h, WM_SETFONT, m.fontti, TRUE);
  }
  return 0;
}

INT_PTR DlgVaikasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      bool myohempi_paiva = false;
      std::int32_t kulunut = 0;
      if (!Avaa_Sovitus(dialogi, lParam, &kulunut, &myohempi_paiva)) return TRUE;
      if (Luo_Sovitusrivi(dialogi, -1, nullptr) == 0) Tayta_Rivit(dialogi);
      // The clock time shown is not the one on the time list.
      if (myohempi_paiva) Piirra_Kontrollin_Kehys(dialogi, SOVITUS_KELLOAIKA, PUNAINEN, KEHYKSEN_PAKSUUS);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL || id == SOVITUS_HYVAKSY) return Peru(dialogi);
      if (id >= SOVITUS_NAPPI && id < SOVITUS_NAPPI + SOVITUSRIVEJA_ENINTAAN && HIWORD(wParam) == BN_CLICKED &&
          sovitus.rivi != nullptr) {
        sovitus.rivi->aika = sovitus.kello;
        EndDialog(dialogi, id - SOVITUS_NAPPI);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      return Peru(dialogi);
    default:
      return FALSE;
  }
}

INT_PTR DlgVaikalistasovitus(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG: {
      bool myohempi_paiva = false;
      std::int32_t kulunut = 0;
      if (!Avaa_Sovitus(dialogi, lParam, &kulunut, &myohempi_paiva)) return TRUE;
      SetDlgItemText(dialogi, SOVITUS_VALIAIKA, Aika_Tekstiksi(kulunut, Tarkkuus).c_str());
      sovitus.kelloteksti = Aika_Tekstiksi(sovitus.kello, Tarkkuus);
      SetDlgItemText(dialogi, SOVITUS_KELLOAIKA, sovitus.kelloteksti.c_str());
      // Compare with what the field gives back, as it may trim the text.
      char teksti[KELLOAIKATEKSTI + 1] = "";
      GetDlgItemText(dialogi, SOVITUS_KELLOAIKA, teksti, sizeof teksti);
      sovitus.kelloteksti = teksti;
      Tayta_Lista(dialogi);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) return Peru(dialogi);
      if (sovitus.rivi != nullptr &&
          (id == SOVITUS_HYVAKSY || (id == SOVITUS_LISTA && HIWORD(wParam) == LBN_DBLCLK))) {
        Hyvaksy_Listasta(dialogi);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      return Peru(dialogi);
    default:
      return FALSE;
  }
}
