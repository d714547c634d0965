// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#include "federation/fis_kansi.h"

#include <cstring>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "classes/kommentit.h"
#include "federation/kisatiedot.h"
#include "platform/profile.h"
#include "racedata/asetustiedosto.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/yhteiset.h"
#include "federation/urheilijalistat.h"
#include "publish/html_tulokset.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/nimet.h"
#include "racedata/rivimallit.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostila.h"

#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/window.h"

int Fis_Kauden_Oletus(int vuosi, int kuukausi) { return kuukausi > Seuraavakausikk ? vuosi + 1 : vuosi; }

namespace {

// Held for the dialog's life.
struct Fis_Kansi_Tila {
  int sarjat[FISK_SARJARUUTUJA];  // the class of each box, -1 none
  int ruutuja = 0;
  std::vector<long> kohdat;       // the verification table; empty when not verified
  bool lataus = false;
};
Fis_Kansi_Tila fis_kansi;

int Kentta_Lukuna(HWND d, int id) {
  BOOL ok = FALSE;
  const int arvo = static_cast<int>(GetDlgItemInt(d, id, &ok, TRUE));
  return ok ? arvo : 0;
}
std::string Kentta(HWND d, int id) {
  char teksti[256] = {};
  GetDlgItemText(d, id, teksti, sizeof teksti);
  return teksti;
}
float Penalty(std::uint32_t bitit) {
  float arvo;
  std::memcpy(&arvo, &bitit, sizeof arvo);
  return arvo;
}
std::uint32_t Penaltyn_Bitit(float arvo) {
  std::uint32_t bitit;
  std::memcpy(&bitit, &arvo, sizeof bitit);
  return bitit;
}
void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FISK_TILA, teksti); }

bool Listattava(const Sarja& s) {
  if ((s.LiputA & SARJA_A_ON_FIS_SARJA) == 0 && (s.LiputC & SARJA_C_SKI_CLASSIC) == 0) return false;
  if ((s.LiputA & SARJA_A_ERAMUOTOINEN) == 0) return true;
  const int taso = Sarjan_Eran_Taso(s);
  return taso == 1 || taso == 6;
}

void Nayta_Sarja(HWND d, int sarja) {
  const Sarja& s = sarjat[sarja];
  fis_kansi.lataus = true;
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "%7.2f", static_cast<double>(Penalty(s.Fis_Arvot[1])));
  SetDlgItemText(d, FISK_APPL, teksti);
  std::snprintf(teksti, sizeof teksti, "%7.2f", static_cast<double>(Penalty(s.Fis_Arvot[0])));
  SetDlgItemText(d, FISK_CALC, teksti);
  SetDlgItemInt(d, FISK_CODEX, s.Codex, FALSE);
  SetDlgItemInt(d, FISK_FVALUE, static_cast<int>(static_cast<std::int16_t>(s.Fis_Kertoimet[1])), TRUE);
  const std::string nimi = Kentan_Teksti(s.Classname, sizeof s.Classname);
  if (s.Codex > 0) {
    std::snprintf(teksti, sizeof teksti, "%s Codex %d", nimi.c_str(), s.Codex);
  } else {
    std::snprintf(teksti, sizeof teksti, "%s", nimi.c_str());
  }
  SetDlgItemText(d, FISK_SARJANIMI, teksti);
  fis_kansi.lataus = false;
}

void Avaa(HWND d) {
  fis_kansi = Fis_Kansi_Tila{};
  fis_kansi.lataus = true;
  SYSTEMTIME nyt{};
  paivamaarat_sisainen::lue_paikallisaika(&nyt);
  int kausi = Kilpailuasetus_Lukuna("RACEINFO", "SEASON");
  if (kausi < 1) kausi = Fis_Kauden_Oletus(nyt.wYear, nyt.wMonth);
  SetDlgItemInt(d, FISK_KAUSI, static_cast<UINT>(kausi), FALSE);
  std::string maa = Kilpailuasetus("RACEINFO", "NATION");
  SetDlgItemText(d, FISK_MAA, maa.empty() ? "FIN" : maa.c_str());
  SetDlgItemText(d, FISK_KATEGORIA, Kilpailuasetus("RACEINFO", "Category").c_str());
  SetDlgItemText(d, FISK_LAJI, Kilpailuasetus("RACEINFO", "DISCIPLINE").c_str());
  SetDlgItemText(d, FISK_PAIKKA, Kilpailuasetus("RACEINFO", "PLACE").c_str());
  Sarja& otsikko = sarjat[0];
  if (otsikko.Racedate_Year == 0) {
    otsikko.Racedate_Year = nyt.wYear;
    otsikko.Racedate_Month = static_cast<std::uint8_t>(nyt.wMonth);
    otsikko.Racedate_Day = static_cast<std::uint8_t>(nyt.wDay);
  }
  SetDlgItemInt(d, FISK_PAIVA, otsikko.Racedate_Day, FALSE);
  SetDlgItemInt(d, FISK_KUUKAUSI, otsikko.Racedate_Month, FALSE);
  SetDlgItemInt(d, FISK_VUOSI, otsikko.Racedate_Year, FALSE);
  const int oletuslista = static_cast<int>(GetPrivateProfileInt("FISLIST", "Fislist", 1, ini_polku));
  const std::string lista = Kilpailuasetus("RACEINFO", "Fislist");
  urheilijalista.Fislist = lista.empty() ? oletuslista : std::atoi(lista.c_str());
  SetDlgItemInt(d, FISK_LISTA_NRO, static_cast<UINT>(urheilijalista.Fislist), TRUE);
  for (int& s : fis_kansi.sarjat) s = -1;
  for (int s = 1; s <= sarjat[0].Cluniqid && fis_kansi.ruutuja < FISK_SARJARUUTUJA; ++s) {
    if (!Listattava(sarjat[s])) continue;
    const int id = FISK_SARJA + fis_kansi.ruutuja;
    fis_kansi.sarjat[fis_kansi.ruutuja++] = s;
    SetDlgItemText(d, id, Kentan_Teksti(sarjat[s].Class, sizeof sarjat[s].Class).c_str());
  }
  for (int i = fis_kansi.ruutuja; i < FISK_SARJARUUTUJA; ++i) ShowWindow(GetDlgItem(d, FISK_SARJA + i), SW_HIDE);
  CheckDlgButton(d, FISK_VAIN_KOODIT, BST_CHECKED);
  CheckDlgButton(d, FISK_LISTAN_NIMET, BST_CHECKED);
  for (int i = 0; i < fis_kansi.ruutuja; ++i) {
    if (fis_kansi.sarjat[i] == nykyinen_sarja) {
      CheckDlgButton(d, FISK_SARJA + i, BST_CHECKED);
      Nayta_Sarja(d, nykyinen_sarja);
    }
  }
  fis_kansi.lataus = false;
  EnableWindow(GetDlgItem(d, FISK_TALLENNA), FALSE);
  Tila(d, "Please update values before making XML-files");
}

int Ensimmainen_Valittu(HWND d) {
  for (int i = 0; i < fis_kansi.ruutuja; ++i)
    if (IsDlgButtonChecked(d, FISK_SARJA + i) == BST_CHECKED) return fis_kansi.sarjat[i];
  return -1;
}

void Tallenna(HWND d) {
  const int s = Ensimmainen_Valittu(d);
  if (s > 0) {
    std::string calc = Kentta(d, FISK_CALC);
    for (char& c : calc)
      if (c == ',') c = '.';
    sarjat[s].Fis_Arvot[0] = Penaltyn_Bitit(static_cast<float>(std::atof(calc.c_str())));
    sarjat[s].Fis_Arvot[1] = Penaltyn_Bitit(static_cast<float>(std::atof(Kentta(d, FISK_APPL).c_str())));
    sarjat[s].Codex = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_CODEX));
    sarjat[s].Fis_Kertoimet[1] = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_FVALUE));
    ++muutoslaskuri;
  }
  sarjat[0].Racedate_Day = static_cast<std::uint8_t>(Kentta_Lukuna(d, FISK_PAIVA));
  sarjat[0].Racedate_Month = static_cast<std::uint8_t>(Kentta_Lukuna(d, FISK_KUUKAUSI));
  sarjat[0].Racedate_Year = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_VUOSI));
  WritePrivateProfileString("RACEINFO", "SEASON", Kentta(d, FISK_KAUSI).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "NATION", Kentta(d, FISK_MAA).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "category", Kentta(d, FISK_KATEGORIA).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "DISCIPLINE", Kentta(d, FISK_LAJI).c_str(), asetustiedosto);
  const std::string paikka = Kentta(d, FISK_PAIKKA);
  if (!paikka.empty()) {
    WritePrivateProfileString("RACEINFO", "PLACE", paikka.c_str(), asetustiedosto);
  } else {
    MessageBox(d, "Place must be, now missing", "Warning", MB_OK);
  }
  const std::string lista = Kentta(d, FISK_LISTA_NRO);
  if (lista.empty() || std::atoi(lista.c_str()) < 1) {
    MessageBox(d, "Fislist number missing ", "Warning", MB_OK);
  } else {
    WritePrivateProfileString("RACEINFO", "FISlist", lista.c_str(), asetustiedosto);
    urheilijalista.Fislist = std::atoi(lista.c_str());
  }
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  EnableWindow(GetDlgItem(d, FISK_TALLENNA), FALSE);
  Tila(d, "Modifications saved");
}

// Yes saves, No goes on; false for Cancel.
bool Tallenna_Ensin(HWND d, const char* kysymys) {
  if (!IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA))) return true;
  const int vastaus = MessageBox(d, kysymys, "Varmistus", MB_YESNOCANCEL);
  if (vastaus == IDCANCEL) return false;
  if (vastaus == IDYES) Tallenna(d);
  return true;
}

void Tarkista(HWND d) {
  Lue_Urheilijalistan_Asetukset("FISLIST");
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1, -1);
  int n = 0;
  for (int i = 0; i < fis_kansi.ruutuja; ++i)
    if (IsDlgButtonChecked(d, FISK_SARJA + i) == BST_CHECKED)
      n = Lisaa_Sarjan_Kilpailijat(n, fis_kansi.sarjat[i], lista.data());
  if (n < 1) return;
  fis_kansi.kohdat.assign(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1, 0);
  SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_RESETCONTENT, 0, 0);
  std::vector<int> kilpailijat(lista.begin(), lista.begin() + n);
  const int loytyi = Etsi_Listarivit_Kilpailijoille(kilpailijat.data(), fis_kansi.kohdat.data(), n);
  if (loytyi >= n) {
    Tila(d, "No missing athletics, all have FIS-record.");
    return;
  }
  int puuttuu = 0;
  for (int k : kilpailijat) {
    const Kilpailija* p = Kilpailija_Paikassa(k);
    if (p == nullptr || fis_kansi.kohdat[static_cast<std::size_t>(k)] > 0) continue;
    ++puuttuu;
    if ((p->Flags & TILA_FIS_TARKISTUS) != 0 || p->ClassID == 0) continue;
    char rivi[80] = {};
    Kilpailijarivi_Koodeineen(k, rivi, 72, nullptr);
    const LRESULT paikka = SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_SETITEMDATA, static_cast<WPARAM>(paikka), k);
  }
  char teksti[120];
  std::snprintf(teksti, sizeof teksti, "%d athletics in Race, %d found in FIS list, %d missing.", n, n - puuttuu,
                puuttuu);
  Tila(d, teksti);
}

void Kirjoita_Xml(HWND d) {
  if (!Tallenna_Ensin(d, "Shall I save the changes before making XML ?")) return;
  if (IsDlgButtonChecked(d, FISK_LISTAN_NIMET) == BST_CHECKED && fis_kansi.kohdat.empty()) {
    Tila(d, "Verification is not done !");
    return;
  }
  Tila(d, "No results in selected classes");
}

void Sulje(HWND d, int tulos) {
  if (IsWindowEnabled(GetDlgItem(d, FISK_TALLENNA)) &&
      MessageBox(d, "Do You want save the changes ?", "Varmistus", MB_YESNO) == IDYES)
    Tallenna(d);
  fis_kansi.kohdat.clear();
  EndDialog(d, tulos);
}

}  // namespace

INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      if (Kilpailijoita_Varattu() < 1 ||
          (static_cast<unsigned char>(asetustiedosto[0]) < 32 &&
           (Asetustiedosto_Otsikosta() != 0 || static_cast<unsigned char>(asetustiedosto[0]) < 32))) {
        MessageBox(dialogi, "No race file open", "Please open race file first", MB_OK);
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Avaa(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int koodi = HIWORD(wParam);
      if (id >= FISK_SARJA && id < FISK_SARJA + fis_kansi.ruutuja && koodi == BN_CLICKED) {
        if (IsDlgButtonChecked(dialogi, id) == BST_CHECKED) {
          nykyinen_sarja = fis_kansi.sarjat[id - FISK_SARJA];
          Nayta_Sarja(dialogi, nykyinen_sarja);
          SendDlgItemMessage(dialogi, FISK_PUUTTUVAT, LB_RESETCONTENT, 0, 0);
          fis_kansi.kohdat.clear();
        }
        return TRUE;
      }
      switch (id) {
        case FISK_KAUSI: case FISK_MAA: case FISK_KATEGORIA: case FISK_LAJI: case FISK_PAIVA:
        case FISK_KUUKAUSI: case FISK_VUOSI: case FISK_LISTA_NRO:
          if (koodi == EN_CHANGE && !fis_kansi.lataus) EnableWindow(GetDlgItem(dialogi, FISK_TALLENNA), TRUE);
          return TRUE;
        case FISK_TALLENNA:
          Tallenna(dialogi);
          return TRUE;
        case FISK_XML:
          Kirjoita_Xml(dialogi);
          return TRUE;
        case FISK_TARKISTA:
          Tarkista(dialogi);
          return TRUE;
        case IDOK:
          if (IsWindowEnabled(GetDlgItem(dialogi, FISK_TALLENNA))) Tallenna(dialogi);
          Sulje(dialogi, IDOK);
          return TRUE;
        case IDCANCEL:
          EnableWindow(GetDlgItem(dialogi, FISK_TALLENNA), FALSE);
          Sulje(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_CLOSE:
      Sulje(dialogi, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT Avaa_Fis_Kansi(HWND ikkuna, WORD, WPARAM, LPARAM lParam) {
  DialogBoxParam(GetModuleHandle(nullptr), "FIS_KANSI", ikkuna, DlgFisKansi, lParam);
  return 0;
}

int Fis_Nimimuotoon(Kilpailija* kilpailija) {
  if (kilpailija == nullptr) return 0;
  char nimi[sizeof kilpailija->Name + 1] = {};
  std::memcpy(nimi, kilpailija->Name, sizeof kilpailija->Name);
  int pituus = static_cast<int>(std::strlen(nimi));
  while (pituus > 0 && nimi[pituus - 1] == ' ') --pituus;
  nimi[pituus] = '\0';
  Muotoile_Fis_Nimi(nimi, 1);
  Kopioi_Teksti_Kenttaan(kilpailija->Name, nimi, sizeof kilpailija->Name);
  return pituus;
}

namespace {

bool Kelpaa_Koodin_Puolesta(const Kilpailija& k, int vain_koodilliset) {
  if (!vain_koodilliset) return true;
  return Kentta_Luvuksi(k.Fiscode, sizeof k.Fiscode) >= 1 && (k.Flags & TILA_FIS_TARKISTUS) != 0;
}

// One row from a copy of the record: the list's data and a zeroed Racepoints
// go into the copy, and the record is put back after the row.
void Kirjoita_Kopiosta(int tiedosto, int karsina, int sarja, int sija, int rivi, const Rivimalli* malli,
                       int sarakkeita, const long* kohdat, bool nollaa_pisteet) {
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  const Kilpailija tallessa = *k;
  if (kohdat != nullptr) {
    if (kohdat[karsina] > 0) {
      Kopioi_Listarivi_Kilpailijaan(k, kohdat[karsina], 0, nullptr);
    } else {
      Fis_Nimimuotoon(k);
    }
  }
  if (nollaa_pisteet) k->Racepoints = 0;
  Kirjoita_Tulosrivi_HTML(tiedosto, karsina, sarja, sija, malli, sarakkeita, 0, rivi, k->Totaltime, 4000);
  *k = tallessa;
}

}  // namespace

int Kirjoita_Fis_Tulosrivit_Html(int tiedosto, const std::int16_t* lista, int sarja, int maara, const Rivimalli* malli,
                                 int sarakkeita, int vain_koodilliset, int ilman_sijoittumattomia, const long* kohdat) {
  if (lista == nullptr || maara < 1) return 0;
  std::vector<int> kirjoitetut;
  int sija = 0;
  std::int32_t edellinen = 0;
  for (int i = 0; i < maara && lista[i] >= 0; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k == nullptr || !On_Lopputulos(lista[i]) || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset)) continue;
    kirjoitetut.push_back(lista[i]);
    if (kirjoitetut.size() == 1 || k->Totaltime != edellinen) sija = static_cast<int>(kirjoitetut.size());
    edellinen = k->Totaltime;
    Kirjoita_Kopiosta(tiedosto, lista[i], sarja, sija, sija, malli, sarakkeita, kohdat, false);
  }
  if (!ilman_sijoittumattomia) {
    for (int i = 0; i < maara && lista[i] >= 0; ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
      if (k == nullptr || (k->Flags & TILA_EI_LOPPUTULOSTA) == 0 || !Kelpaa_Koodin_Puolesta(*k, vain_koodilliset))
        continue;
      kirjoitetut.push_back(lista[i]);
      Kirjoita_Kopiosta(tiedosto, lista[i], sarja, 0, sija, malli, sarakkeita, kohdat, true);
    }
  }
  if (!kirjoitetut.empty()) {
    kirjoitetut.push_back(-1);
    Kirjoita_Varoitukset_Html(tiedosto, static_cast<int>(kirjoitetut.size()) - 1, kirjoitetut.data(), malli,
                              sarakkeita);
  }
  return static_cast<int>(kirjoitetut.size() > 0 ? kirjoitetut.size() - 1 : 0);
}
