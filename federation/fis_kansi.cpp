// The FIS front page: race facts, result XML and HTML pages, the athletes missing from the FIS list.
#include "federation/fis_kansi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/kommentit.h"
#include "classes/valintadialogit.h"
#include "competitors/urheilijakortti.h"
#include "federation/fis_tulokset_xml.h"
#include "federation/fis_yhteys.h"
#include "federation/kisatiedot.h"
#include "federation/liittorivit.h"
#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/dialogiapu.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "publish/html_otsikot.h"
#include "publish/html_sivu.h"
#include "publish/html_tulokset.h"
#include "publish/osallistujat.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/listaasetukset.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/paivamaarat.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"

// The month itself still belongs to the old season: with Seuraavakausikk 6, June 2030 gives 2030
// and July 2030 gives 2031.
int Fis_Kauden_Oletus(int vuosi, int kuukausi) { return kuukausi > Seuraavakausikk ? vuosi + 1 : vuosi; }

namespace {

// Held for the dialog's life.
struct Fis_Kansi_Tila {
  int sarjat[FISK_SARJARUUTUJA];  // the class of each box, -1 none
  int ruutuja = 0;
  // Indexed by competitor slot: above 0 the athlete's row in the FIS list, 0 not found. An empty
  // table and a table of zeros differ: the latter means verified with nobody found.
  std::vector<long> kohdat;       // the verification table; empty when not verified
  // The HTML file of the dialog's life: written beside its target and moved
  // into place when the dialog closes.
  int html = EI_TULOSTIEDOSTOA;
  // The layout, column count and counters are set when the page is begun and then serve each class
  // printed into the same file.
  Rivimalli malli{};
  int sarakkeita = 0;
  Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
  HFONT kirjasin = nullptr;
};
Fis_Kansi_Tila fis_kansi;

// An empty or non-numeric field gives 0, which the callers treat as missing.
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
void Tila(HWND d, const char* teksti) { SetDlgItemText(d, FISK_TILA, teksti); }

// Decides which classes get a box: FIS or Ski Classic classes, and of classes run in heats only
// levels 1 and 6. Level 1 is the qualification that Tarkista looks for and level 6 the final that
// the sprint XML demands; the rounds between get no box.
bool Listattava(const Sarja& s) {
  if ((s.LiputA & SARJA_A_ON_FIS_SARJA) == 0 && (s.LiputC & SARJA_C_SKI_CLASSIC) == 0) return false;
  if ((s.LiputA & SARJA_A_ERAMUOTOINEN) == 0) return true;
  const int taso = Sarjan_Eran_Taso(s);
  return taso == 1 || taso == 6;
}

void Nayta_Sarja(HWND d, int sarja) {
  const Sarja& s = sarjat[sarja];
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "%7.2f", static_cast<double>(Fis_Sakko(s.Fis_Arvot[1])));
  SetDlgItemText(d, FISK_APPL, teksti);
  std::snprintf(teksti, sizeof teksti, "%7.2f", static_cast<double>(Fis_Sakko(s.Fis_Arvot[0])));
  SetDlgItemText(d, FISK_CALC, teksti);
  SetDlgItemInt(d, FISK_CODEX, s.Codex, FALSE);
  // The value is stored unsigned but shown signed: a typed -5 is stored as 65531 and the cast
  // shows it as -5 again.
  SetDlgItemInt(d, FISK_FVALUE, static_cast<int>(static_cast<std::int16_t>(s.Fis_Kertoimet[1])), TRUE);
  const std::string nimi = Kentan_Teksti(s.Classname, sizeof s.Classname);
  if (s.Codex > 0) {
    std::snprintf(teksti, sizeof teksti, "%s Codex %d", nimi.c_str(), s.Codex);
  } else {
    std::snprintf(teksti, sizeof teksti, "%s", nimi.c_str());
  }
  SetDlgItemText(d, FISK_SARJANIMI, teksti);
}

void Avaa(HWND d) {
  // Drops the old font and file handles without closing them, so Sulje must have released them
  // before the dialog is opened again.
  fis_kansi = Fis_Kansi_Tila{};
  SYSTEMTIME nyt{};
  paivamaarat_sisainen::lue_paikallisaika(&nyt);
  // The season saved with the race wins; the calendar is used only when that is missing or below
  // 1.
  int kausi = Kilpailuasetus_Lukuna("RACEINFO", "SEASON");
  if (kausi < 1) kausi = Fis_Kauden_Oletus(nyt.wYear, nyt.wMonth);
  SetDlgItemInt(d, FISK_KAUSI, static_cast<UINT>(kausi), FALSE);
  std::string maa = Kilpailuasetus("RACEINFO", "NATION");
  SetDlgItemText(d, FISK_MAA, maa.empty() ? "FIN" : maa.c_str());
  SetDlgItemText(d, FISK_KATEGORIA, Kilpailuasetus("RACEINFO", "Category").c_str());
  SetDlgItemText(d, FISK_LAJI, Kilpailuasetus("RACEINFO", "DISCIPLINE").c_str());
  SetDlgItemText(d, FISK_PAIKKA, Kilpailuasetus("RACEINFO", "PLACE").c_str());
  // Record 0 carries the values common to the whole race, such as its date. A missing date is
  // filled into the record itself and not just into the edits, so it remains after a cancel too.
  Sarja& otsikko = sarjat[0];
  if (otsikko.Racedate_Year == 0) {
    otsikko.Racedate_Year = nyt.wYear;
    otsikko.Racedate_Month = static_cast<std::uint8_t>(nyt.wMonth);
    otsikko.Racedate_Day = static_cast<std::uint8_t>(nyt.wDay);
  }
  SetDlgItemInt(d, FISK_PAIVA, otsikko.Racedate_Day, FALSE);
  SetDlgItemInt(d, FISK_KUUKAUSI, otsikko.Racedate_Month, FALSE);
  SetDlgItemInt(d, FISK_VUOSI, otsikko.Racedate_Year, FALSE);
  Lue_Urheilijalistan_Asetukset("FISLIST");  // the list's colours
  fis_kansi.kirjasin = Luo_Tasavali_Kirjasin(0, 0, FW_NORMAL, "Courier New");
  if (fis_kansi.kirjasin != nullptr)
    SendDlgItemMessage(d, FISK_PUUTTUVAT, WM_SETFONT, reinterpret_cast<WPARAM>(fis_kansi.kirjasin), FALSE);
  // The race's own list number goes before the program-wide one; with neither set the number is 1.
  const int oletuslista = static_cast<int>(GetPrivateProfileInt("FISLIST", "Fislist", 1, ini_polku));
  const std::string lista = Kilpailuasetus("RACEINFO", "Fislist");
  urheilijalista.Fislist = lista.empty() ? oletuslista : std::atoi(lista.c_str());
  SetDlgItemInt(d, FISK_LISTA_NRO, static_cast<UINT>(urheilijalista.Fislist), TRUE);
  for (int& s : fis_kansi.sarjat) s = -1;
  // The boxes are filled without gaps: the first listed class gets control FISK_SARJA, the next
  // FISK_SARJA + 1, and `sarjat` maps the box back to its class. Classes beyond the last box are
  // left out.
  for (int s = 1; s <= sarjat[0].Cluniqid && fis_kansi.ruutuja < FISK_SARJARUUTUJA; ++s) {
    if (!Listattava(sarjat[s])) continue;
    const int id = FISK_SARJA + fis_kansi.ruutuja;
    fis_kansi.sarjat[fis_kansi.ruutuja++] = s;
    SetDlgItemText(d, id, Kentan_Teksti(sarjat[s].Class, sizeof sarjat[s].Class).c_str());
  }
  for (int i = fis_kansi.ruutuja; i < FISK_SARJARUUTUJA; ++i) Nayta(d, FISK_SARJA + i, false);
  CheckDlgButton(d, FISK_VAIN_KOODIT, BST_CHECKED);
  CheckDlgButton(d, FISK_LISTAN_NIMET, BST_CHECKED);
  for (int i = 0; i < fis_kansi.ruutuja; ++i) {
    if (fis_kansi.sarjat[i] == nykyinen_sarja) {
      CheckDlgButton(d, FISK_SARJA + i, BST_CHECKED);
      Nayta_Sarja(d, nykyinen_sarja);
    }
  }
  // Filling the edits enabled it.
  Salli(d, FISK_TALLENNA, false);
  Tila(d, "Please update values before making XML-files");
}

// Boxes follow class order, so this is the ticked class with the lowest index; -1 when none is
// ticked.
int Ensimmainen_Valittu(HWND d) {
  for (int i = 0; i < fis_kansi.ruutuja; ++i)
    if (Valittu(d, FISK_SARJA + i)) return fis_kansi.sarjat[i];
  return -1;
}

// A class field changed here goes to the peers when records are shared.
void Jaa_Sarjan_Kentta(int sarja, std::uint16_t kentta) {
  // The change is marked whether or not records are shared; only the message to the peers depends
  // on `tietueiden_jako`.
  if (muutetut_sarjat != nullptr) Aseta_Bitti(muutetut_sarjat, sarja);
  if (!tietueiden_jako) return;
  const std::uint16_t kentat[] = {kentta, KENTAT_LOPPU};
  Laheta_Sarja_Muutos(sarja, kentat, Kentan_Teksti(sarjat[sarja].Class, sizeof sarjat[sarja].Class).c_str());
}

void Tallenna(HWND d) {
  const int s = Ensimmainen_Valittu(d);
  // With no class ticked the class fields are passed over, but the date and the race settings
  // below are still saved.
  if (s > 0) {
    const std::uint16_t codex = sarjat[s].Codex;
    // Either penalty may be typed with a decimal comma.
    const auto sakko = [d](int kentta) {
      std::string teksti = Kentta(d, kentta);
      for (char& c : teksti)
        if (c == ',') c = '.';
      return Fis_Sakon_Bitit(static_cast<float>(std::atof(teksti.c_str())));
    };
    sarjat[s].Fis_Arvot[0] = sakko(FISK_CALC);
    sarjat[s].Fis_Arvot[1] = sakko(FISK_APPL);
    sarjat[s].Codex = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_CODEX));
    sarjat[s].Fis_Kertoimet[1] = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_FVALUE));
    ++muutoslaskuri;
    if (sarjat[s].Codex != codex) Jaa_Sarjan_Kentta(s, SARJAKENTTA_CODEX);
  }
  // Kept for comparison, so that the date is announced only when one of its three parts has
  // changed.
  const Sarja ennen = sarjat[0];
  sarjat[0].Racedate_Day = static_cast<std::uint8_t>(Kentta_Lukuna(d, FISK_PAIVA));
  sarjat[0].Racedate_Month = static_cast<std::uint8_t>(Kentta_Lukuna(d, FISK_KUUKAUSI));
  sarjat[0].Racedate_Year = static_cast<std::uint16_t>(Kentta_Lukuna(d, FISK_VUOSI));
  if (sarjat[0].Racedate_Day != ennen.Racedate_Day || sarjat[0].Racedate_Month != ennen.Racedate_Month ||
      sarjat[0].Racedate_Year != ennen.Racedate_Year)
    Jaa_Sarjan_Kentta(0, SARJAKENTTA_RACEDATE);
  // These keys differ in case from those read in Avaa; profile keys are matched without regard to
  // case, so both mean the same setting.
  WritePrivateProfileString("RACEINFO", "SEASON", Kentta(d, FISK_KAUSI).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "NATION", Kentta(d, FISK_MAA).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "category", Kentta(d, FISK_KATEGORIA).c_str(), asetustiedosto);
  WritePrivateProfileString("RACEINFO", "DISCIPLINE", Kentta(d, FISK_LAJI).c_str(), asetustiedosto);
  const std::string paikka = Kentta(d, FISK_PAIKKA);
  // An empty place, like a missing list number below, gives a warning and leaves the old setting
  // in force; the other values are saved all the same.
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
  // With three null names the call writes no setting but flushes cached ones to the file.
  WritePrivateProfileString(nullptr, nullptr, nullptr, asetustiedosto);
  Salli(d, FISK_TALLENNA, false);
  Tila(d, "Modifications saved");
}

// Yes saves, No goes on; false for Cancel.
bool Tallenna_Ensin(HWND d, const char* kysymys) {
  // The enabled state of the Save button serves as the mark of unsaved changes: an edit enables it
  // and Tallenna disables it. Code that enables or disables the button also changes what is asked
  // here and in Sulje.
  if (!Sallittu(d, FISK_TALLENNA)) return true;
  const int vastaus = MessageBox(d, kysymys, "Varmistus", MB_YESNOCANCEL);
  if (vastaus == IDCANCEL) return false;
  if (vastaus == IDYES) Tallenna(d);
  return true;
}

// Gathers the athletes of the ticked classes, looks them up in the FIS list and puts those not
// found into the list box. The table it leaves in `fis_kansi.kohdat` is what the XML and HTML
// outputs later use for the names.
void Tarkista(HWND d) {
  Lue_Urheilijalistan_Asetukset("FISLIST");
  std::vector<std::int16_t> lista(static_cast<std::size_t>(Kilpailijoita_Varattu()) + 1, -1);
  int n = 0, viimeinen = -1;
  std::vector<int> kootut;
  for (int i = 0; i < fis_kansi.ruutuja; ++i) {
    if (!Valittu(d, FISK_SARJA + i)) continue;
    int sarja = fis_kansi.sarjat[i];
    if (Valittu(d, FISK_SPRINTTI)) {
      // A sprint's athletes are those of its qualification.
      sarja = Etsi_Eran_Sarja(sarja, 1, 1);
      if (sarja < 1) {
        Tila(d, "Qualification Class not found for sprint FINAL");
        break;
      }
    }
    // A qualification stands for each of its finals: gathered once.
    if (std::find(kootut.begin(), kootut.end(), sarja) != kootut.end()) continue;
    kootut.push_back(sarja);
    // `n` is both the place to append at and the new total, so the classes build up one list.
    n = Lisaa_Sarjan_Kilpailijat(n, sarja, lista.data());
    viimeinen = sarja;
  }
  // Returns before the table or the list box is touched, so an earlier verification survives an
  // empty selection.
  if (n < 1) return;
  n = Jarjesta_Sarja(viimeinen, lista.data(), n);
  // Filled with zeros before the search: the table is no longer empty, which marks the
  // verification as done even if nobody is found.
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
    // Counted before the next test, so the number reported can exceed the lines shown. If 5 of 80
    // are missing and 2 of those have a checked code, the text says 5 missing and the box lists 3.
    ++puuttuu;
    if ((p->Flags & TILA_FIS_TARKISTUS) != 0 || p->ClassID == 0) continue;
    // The line runs past its width with a long name and club.
    char rivi[72 + 121] = {};
    Kilpailijarivi_Koodeineen(k, rivi, 72, nullptr);
    const LRESULT paikka = SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
    // The slot goes along with the line so that Avaa_Kortti can open the right card from it.
    SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_SETITEMDATA, static_cast<WPARAM>(paikka), k);
  }
  char teksti[120];
  std::snprintf(teksti, sizeof teksti, "%d athletics in Race, %d found in FIS list, %d missing.", n, n - puuttuu,
                puuttuu);
  Tila(d, teksti);
}

// The verification table for the outputs: only with the list-names box.
// Slots taken after the verification count as not found.
const long* Listan_Kohdat(HWND d) {
  // Null makes the HTML rows use the competitor's own data as it stands.
  if (!Valittu(d, FISK_LISTAN_NIMET) || fis_kansi.kohdat.empty()) return nullptr;
  const std::size_t paikkoja = static_cast<std::size_t>(std::max(Maximi, Kilpailijoita_Varattu())) + 2;
  if (fis_kansi.kohdat.size() < paikkoja) fis_kansi.kohdat.resize(paikkoja, 0);
  // The pointer holds only until the table is next resized, refilled or cleared, so it is fetched
  // anew for each output.
  return fis_kansi.kohdat.data();
}

// Filled with -1, so a list ends correctly wherever the filling stops; the extra room leaves space
// for the end mark even when every slot is in use.
std::vector<std::int16_t> Kilpailijalista() {
  return std::vector<std::int16_t>(static_cast<std::size_t>(std::max(Maximi, Kilpailijoita_Varattu())) + 2, -1);
}

void Kirjoita_Xml(HWND d) {
  if (!Tallenna_Ensin(d, "Shall I save the changes before making XML ?")) return;
  // With the list names wanted but no table, all athletes would count as not found, so the writing
  // stops here.
  if (Valittu(d, FISK_LISTAN_NIMET) && fis_kansi.kohdat.empty()) {
    Tila(d, "Verification is not done !");
    return;
  }
  int codex = Kentta_Lukuna(d, FISK_CODEX);
  if (codex < 1) {
    // The warning does not stop the writing: 9999 then stands as the codex in the search for
    // competitors and in the file name.
    MessageBox(d, "Codex missing", "Warning", MB_OK);
    codex = 9999;
  }
  const bool sprintti = Valittu(d, FISK_SPRINTTI);
  int sarja = -1, maara = 0;
  for (int i = 0; i < fis_kansi.ruutuja; ++i) {
    if (!Valittu(d, FISK_SARJA + i)) continue;
    Tilastolaskuri laskurit[TILASTOLASKUREITA] = {};
    // This sum matters only for a sprint, where it shows that there is something to write. In
    // other races the count gathered by codex replaces it.
    maara += Laske_Sarjan_Tilastot(fis_kansi.sarjat[i], 0, laskurit);
    if (sarja < 0) sarja = fis_kansi.sarjat[i];
  }
  std::vector<std::int16_t> lista = Kilpailijalista();
  if (sprintti) {
    if (sarja < 0 || Sarjan_Eran_Taso(sarjat[sarja]) != 6) {
      Tila(d, "Class is not sprint FINAL");
      return;
    }
  } else if (sarja > 0) {
    int tarkistamatta = 0;
    // The search goes by codex alone, so the ticked boxes do not limit who is written. The first
    // ticked class gives the sorting and is the class handed to the writer.
    maara = Hae_Codexin_Kilpailijat(codex, lista.data(), &tarkistamatta);
    if (maara > 0) maara = Jarjesta_Sarja(sarja, lista.data(), maara);
  }
  if (sarja < 0 || maara < 1) {
    Tila(d, "No results in selected classes");
    return;
  }
  Nayta_Sarja(d, sarja);
  char polku[MAX_PATH] = {};
  char teksti[MAX_PATH + 40];
  if (Fis_Varatiedoston_Nimi(d, polku, codex, 1) != 0) {
    std::snprintf(teksti, sizeof teksti, "No file %s", polku);
    Tila(d, teksti);
    return;
  }
  const int vain_koodit = Valittu(d, FISK_VAIN_KOODIT), ilman = Valittu(d, FISK_ILMAN_TULOSTA);
  const int tuloksia =
      sprintti ? Kirjoita_Fis_Sprinttitulokset_Xml(d, sarja, polku, Kilpailijoita_Varattu(), vain_koodit, ilman,
                                                   Listan_Kohdat(d), codex)
               : Kirjoita_Fis_Tulokset_Xml(d, sarja, lista.data(), maara, polku, vain_koodit, ilman, Listan_Kohdat(d));
  std::snprintf(teksti, sizeof teksti, "%d results in %s", tuloksia, polku);
  Tila(d, teksti);
}

// Aloita_Html and Sulje both use this section and the heading kind below, so that the page's end
// matches its beginning.
constexpr char HTML_OSIO[] = "FISHTML_rivi";
constexpr int HTML_SIVULAJI = 34;
constexpr int HTML_OTSIKKOLAJI = 1;

// The file of the first print: asked, created and given its head.
bool Aloita_Html(HWND d, int ensimmainen) {
  char alku[MAX_PATH] = {};
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  // The name offered comes from the race's own texts: reduced to safe characters.
  char polku[MAX_PATH] = {};
  std::string maa = Kilpailuasetus("RACEINFO", "NATION");
  // Nation FIN and codex 1234 offer the name FIN1234.
  std::snprintf(polku, sizeof polku, "%s%d", maa.empty() ? "FIN" : maa.c_str(), sarjat[ensimmainen].Codex);
  Tiedostonimeksi(polku);
  // The filter is a row of text pairs split by null characters and ended by two: the one written
  // last and the one the literal adds itself.
  static constexpr char SUODATIN[] = "HTML-files(*.htm;*.html)\0*.htm;*.html\0";
  if (Kysy_Tallennustiedosto(d, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku, SUODATIN) != 0) return false;
  const int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    MessageBox(d, polku, "HTML-tiedostoa ei voi luoda", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Stored before anything is written, because Sulje finishes and closes the page by this handle.
  fis_kansi.html = t;
  Kirjoita_HTML_Sivun_Alku(&fis_kansi.html, HTML_SIVULAJI, nullptr, HTML_OSIO, nullptr, HTML_OTSIKKOLAJI);
  std::memset(fis_kansi.laskurit, 0, sizeof fis_kansi.laskurit);
  fis_kansi.malli = Rivimalli{};
  // Without a layout of its own the page gets the built-in result columns.
  if (Lue_Rivimalli(HTML_OSIO, ini_polku, &fis_kansi.malli) < 1) {
    fis_kansi.malli = Rivimalli{};
    fis_kansi.malli.sarakkeita = Oletusmalli_Tulokset(&fis_kansi.malli, nullptr, 0);
  }
  // Counted from the first class and kept for the life of the file; the heading rows of later
  // classes span the same number of columns.
  fis_kansi.sarakkeita = Laske_Rivimallin_Sarakkeet(ensimmainen, &fis_kansi.malli);
  if (Valittu(d, FISK_KANSILEHTI)) {
    // The block's rows need a table round them.
    Kirjoita_Teksti_Utf8(fis_kansi.html, "<table>\r\n");
    Kirjoita_Tuomaristo_Html(fis_kansi.html, &fis_kansi.malli, fis_kansi.sarakkeita,
                             Valittu(d, FISK_SUOMEKSI) ? 1 : 0, 0, 1);
    Kirjoita_Teksti_Utf8(fis_kansi.html, "</table>\r\n");
  }
  return true;
}

// Keskeyta stops the whole print. Jatka goes on with it, also when the operator has only broken
// off the examination.
enum class Tutkinta { Jatka, Keskeyta };

// Goes through the class's athletes whose FIS code is not checked; those the
// operator leaves as not active are marked in `pois`.
Tutkinta Tutki_Sarja(HWND d, const std::int16_t* lista, int maara, std::vector<char>& pois) {
  int tarkistamatta = 0;
  for (int i = 0; i < maara; ++i) {
    const Kilpailija* k = Kilpailija_Paikassa(lista[i]);
    if (k != nullptr && (k->Flags & TILA_FIS_TARKISTUS) == 0) ++tarkistamatta;
  }
  // When every code is checked the operator is asked nothing, and an existing verification table
  // is kept.
  if (tarkistamatta == 0) return Tutkinta::Jatka;
  char otsikko[120];
  std::snprintf(otsikko, sizeof otsikko, "There are %d athletes and %d have FIS-code unchecked", maara,
                tarkistamatta);
  if (MessageBox(d, "Abort ?", otsikko, MB_YESNO) == IDYES) return Tutkinta::Keskeyta;
  Lue_Urheilijalistan_Asetukset("FISLIST");
  // The table of an earlier verification gives way to one for this class. `pois` has an entry for
  // every slot, so its size suits the table as well.
  fis_kansi.kohdat.assign(pois.size(), 0);
  std::vector<int> kilpailijat(lista, lista + maara);
  if (Etsi_Listarivit_Kilpailijoille(kilpailijat.data(), fis_kansi.kohdat.data(), maara) >= maara)
    return Tutkinta::Jatka;
  int ei_aktiivisia = 0, poissa = 0;
  for (int karsina : kilpailijat) {
    const Kilpailija* alussa = Kilpailija_Paikassa(karsina);
    if (alussa == nullptr) continue;
    // Counted absent once, though examined again after its card.
    if ((alussa->Flags & (TILA_DNS | TILA_NPS)) != 0) {
      ++poissa;
      // Unless absentees are to be printed they are not asked about. They are not marked in `pois`
      // either, so they stay in the list.
      if (!Tulostus_Poissaolijat) continue;
    }
    // A saved card starts a new round, since the code may have been put right there. The record is
    // fetched again each time, and the question returns until the code counts as checked or the
    // operator gives another answer.
    for (;;) {
      const Kilpailija* k = Kilpailija_Paikassa(karsina);
      if (k == nullptr) break;
      // Found on the list, the code is in force.
      if ((k->Flags & TILA_FIS_TARKISTUS) != 0 || fis_kansi.kohdat[static_cast<std::size_t>(karsina)] > 0) break;
      const std::string nimi = Kentan_Teksti(k->Name, sizeof k->Name);
      const std::string koodi = Kentan_Teksti(k->Fiscode, sizeof k->Fiscode);
      const std::string teksti = nimi + "\r\n" + (Kentta_Luvuksi(k->Fiscode, sizeof k->Fiscode) >= 1 ? koodi
                                                                                                 : "FIS-code missing");
      const int vastaus =
          MessageBox(d, teksti.c_str(), "Not active FIS-code, try check this one?", MB_CANCELTRYCONTINUE);
      if (vastaus == IDCANCEL) {
        // Cancel ends the questions but not the print. Without the table the rows use the records'
        // own data, while athletes already marked in `pois` are still left out.
        fis_kansi.kohdat.clear();
        return Tutkinta::Jatka;
      }
      if (vastaus == IDTRYAGAIN && Avaa_Urheilijakortti(d, karsina, -1, 0) > 0) continue;
      // Reached with Continue, and also when the card was opened but did not return a value above
      // 0.
      pois[static_cast<std::size_t>(karsina)] = 1;
      ++ei_aktiivisia;
      break;
    }
  }
  if (ei_aktiivisia > 0 || poissa > 0) {
    char ilmoitus[120];
    std::snprintf(ilmoitus, sizeof ilmoitus, "In the FIS-race there are %d non-active and %d DNS athletes.",
                  ei_aktiivisia, poissa);
    MessageBox(d, "Non-active will be NOT included on the report", ilmoitus, MB_OK | MB_ICONEXCLAMATION);
  }
  return Tutkinta::Jatka;
}

// One class's block; the rows written, -1 when the operator stopped the print.
int Kirjoita_Html_Lohko(HWND d, int sarja, bool yhdista, int codex) {
  std::vector<std::int16_t> lista = Kilpailijalista();
  int maara = 0;
  if (yhdista) {
    int tarkistamatta = 0;
    // A combined block takes everyone under the codex and skips the examination; `sarja` then
    // serves for the sorting, the heading and the columns.
    maara = Hae_Codexin_Kilpailijat(codex, lista.data(), &tarkistamatta);
  } else {
    maara = Hae_Sarjan_Omat_Kilpailijat(sarja, lista.data());
  }
  if (maara > 0) maara = Jarjesta_Sarja(sarja, lista.data(), maara);
  // A failed gathering or sorting is handled as an empty list: the block still gets its heading
  // but no result rows.
  if (maara < 0) maara = 0;
  lista[static_cast<std::size_t>(maara)] = -1;
  std::vector<char> pois(lista.size(), 0);
  if (!yhdista && maara > 0 && Tutki_Sarja(d, lista.data(), maara, pois) == Tutkinta::Keskeyta) return -1;
  if (!yhdista) {
    // The athletes left as not active stay out of the page.
    int j = 0;
    // Packs the list in place. `j` never passes `i`, so nothing unread is overwritten and the
    // order holds: 7, 9, 12 with 9 marked becomes 7, 12 and then the end mark.
    for (int i = 0; i < maara; ++i)
      if (!pois[static_cast<std::size_t>(lista[i])]) lista[static_cast<std::size_t>(j++)] = lista[i];
    maara = j;
    lista[static_cast<std::size_t>(maara)] = -1;
  }
  Nayta_Sarja(d, sarja);
  const int t = fis_kansi.html;
  Kirjoita_Teksti_Utf8(t, "<table>\r\n");
  const std::string nimi = Kentan_Teksti(sarjat[sarja].Classname, sizeof sarjat[sarja].Classname);
  char codex_teksti[24];
  std::snprintf(codex_teksti, sizeof codex_teksti, " Codex %d", yhdista ? codex : sarjat[sarja].Codex);
  char alku[64];
  std::snprintf(alku, sizeof alku, "<tr class='SARJA'><td colspan=%d>", fis_kansi.sarakkeita);
  Kirjoita_Teksti_Utf8(t, alku + Html_Teksti(nimi.c_str()) + codex_teksti + "</td></tr>\r\n");
  Kirjoita_Sarakeotsikot_HTML(t, sarja, &fis_kansi.malli);
  // The surname bit is turned on for these rows only. The flags are shared with other users of the
  // athlete list, so the old value must come back right after the rows.
  const int liput = urheilijalista.Paivitysliput;
  if (Valittu(d, FISK_LISTAN_NIMET)) urheilijalista.Paivitysliput |= PAIVITA_SUKUNIMI;
  const int riveja = Kirjoita_Fis_Tulosrivit_Html(t, lista.data(), sarja, maara, &fis_kansi.malli,
                                                  fis_kansi.sarakkeita, Valittu(d, FISK_VAIN_KOODIT),
                                                  Valittu(d, FISK_ILMAN_TULOSTA), Listan_Kohdat(d));
  urheilijalista.Paivitysliput = liput;
  if (Sarjatilasto || Tilastot) {
    // With only `Tilastot` on, the counters are updated but no summary is written after the class.
    const int jasenia = Laske_Sarjan_Tilastot(sarja, 1, fis_kansi.laskurit);
    if (Sarjatilasto)
      Kirjoita_Osallistujayhteenveto(t, jasenia, fis_kansi.laskurit, 2, fis_kansi.sarakkeita, 2, 0);
  }
  Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  return riveja;
}

void Tulosta_Html(HWND d) {
  if (!Tallenna_Ensin(d, "Shall I save the changes before printing ?")) return;
  // The ticked classes come preselected.
  std::vector<std::int16_t> valitut(static_cast<std::size_t>(Sarjojen_Maara()) + 2, 0);
  int n = 0;
  for (int i = 0; i < fis_kansi.ruutuja; ++i)
    if (Valittu(d, FISK_SARJA + i)) valitut[static_cast<std::size_t>(n++)] = static_cast<std::int16_t>(fis_kansi.sarjat[i]);
  if (DialogBoxParam(GetModuleHandle(nullptr), "VALINTA_LISTAAN", d, DlgValintaListaan,
                     reinterpret_cast<LPARAM>(valitut.data())) < 1)
    return;
  std::vector<int> sarjalista;
  for (std::int16_t s : valitut) {
    if (s <= 0 || s > Sarjojen_Maara()) break;
    sarjalista.push_back(s);
  }
  if (sarjalista.empty()) return;
  std::vector<std::int16_t> lista = Kilpailijalista();
  int kilpailijoita = 0;
  // Only the counts matter here; the list is overwritten by each class. A negative result counts
  // as 0 so that it cannot hide the others.
  for (int s : sarjalista) kilpailijoita += std::max(Hae_Sarjan_Omat_Kilpailijat(s, lista.data()), 0);
  if (kilpailijoita < 1) {
    Tila(d, "No results in selection");
    return;
  }
  const bool yhdista = Valittu(d, FISK_YHDISTA);
  const int codex = Kentta_Lukuna(d, FISK_CODEX);
  if (yhdista && codex < 1) {
    char teksti[64];
    std::snprintf(teksti, sizeof teksti, "No valid codex (%d) given", codex);
    Tila(d, teksti);
    return;
  }
  // The file is asked for at the first print only; later prints during the same dialog add their
  // classes to the same page.
  if (fis_kansi.html < 0 && !Aloita_Html(d, sarjalista.front())) return;
  int riveja = 0;
  for (int s : sarjalista) {
    const int n_rivit = Kirjoita_Html_Lohko(d, s, yhdista, codex);
    // A stop leaves the blocks already written on the page and skips the remaining classes. The
    // number shown at the end covers this print, not the whole file.
    if (n_rivit < 0) break;
    riveja += n_rivit;
    if (yhdista) break;  // one block for the whole codex
  }
  char teksti[64];
  std::snprintf(teksti, sizeof teksti, "%d results in htm-file", riveja);
  Tila(d, teksti);
}

void Avaa_Kortti(HWND d) {
  const LRESULT valittu = SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETCURSEL, 0, 0);
  if (valittu < 0) return;
  const LRESULT karsina = SendDlgItemMessage(d, FISK_PUUTTUVAT, LB_GETITEMDATA, static_cast<WPARAM>(valittu), 0);
  if (karsina >= 0) Avaa_Urheilijakortti(d, static_cast<int>(karsina), -1, 0);
}

void Piirra_Puuttuva(const DRAWITEMSTRUCT& p) {
  // A list box without rows asks for drawing with item -1, and there is no text to draw then.
  if (p.itemID == static_cast<UINT>(-1)) return;
  const COLORREF tausta = static_cast<COLORREF>(urheilijalista.Tausta);
  const COLORREF vari = static_cast<COLORREF>(urheilijalista.Teksti);
  // A chosen row shows in the colours swapped.
  if ((p.itemState & ODS_SELECTED) != 0) {
    Piirra_Listaruudun_Rivi(p, vari, tausta, fis_kansi.kirjasin, 0, nullptr);
  } else {
    Piirra_Listaruudun_Rivi(p, tausta, vari, fis_kansi.kirjasin, 0, nullptr);
  }
}

// The question appears when the window is closed with unsaved changes. OK has saved before coming
// here and Cancel has disabled the Save button, so neither of them asks.
void Sulje(HWND d, int tulos) {
  if (Sallittu(d, FISK_TALLENNA) &&
      MessageBox(d, "Do You want save the changes ?", "Varmistus", MB_YESNO) == IDYES)
    Tallenna(d);
  fis_kansi.kohdat.clear();
  if (fis_kansi.html >= 0) {
    // The page gets its end only here, so until the dialog closes the file is unfinished. A write
    // error is also reported first at this point.
    Kirjoita_HTML_Sivun_Loppu(fis_kansi.html, HTML_OSIO, HTML_OTSIKKOLAJI);
    fis_kansi.html = Sulje_Tulostiedosto(fis_kansi.html, nullptr);
    if (Tulostiedoston_Virhe() != 0) MessageBox(d, "HTML-tiedoston kirjoitus epäonnistui", "FIS", MB_OK);
  }
  if (fis_kansi.kirjasin != nullptr) {
    // The list box must let go of the font before it is deleted, or it would go on using a dead
    // handle.
    SendDlgItemMessage(d, FISK_PUUTTUVAT, WM_SETFONT, 0, FALSE);
    DeleteObject(fis_kansi.kirjasin);
    fis_kansi.kirjasin = nullptr;
  }
  EndDialog(d, tulos);
}

}  // namespace

INT_PTR DlgFisKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      if (Kilpailijoita_Varattu() < 1 || !Kisatiedosto_Auki()) {
        MessageBox(dialogi, "No race file open", "Please open race file first", MB_OK);
        // Avaa is not run in this case, so no font or file is taken that Sulje would have to
        // release.
        EndDialog(dialogi, 0);
        return TRUE;
      }
      Avaa(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int koodi = HIWORD(wParam);
      // The class boxes are a range of ids whose length depends on the race, so they are tested
      // before the switch.
      if (id >= FISK_SARJA && id < FISK_SARJA + fis_kansi.ruutuja && koodi == BN_CLICKED) {
        if (Valittu(dialogi, id)) {
          nykyinen_sarja = fis_kansi.sarjat[id - FISK_SARJA];
          Nayta_Sarja(dialogi, nykyinen_sarja);
          SendDlgItemMessage(dialogi, FISK_PUUTTUVAT, LB_RESETCONTENT, 0, 0);
          // The table covered the classes ticked at the time of the verification; another class
          // makes it out of date, so it must be made again.
          fis_kansi.kohdat.clear();
        }
        return TRUE;
      }
      switch (id) {
        case FISK_KAUSI: case FISK_MAA: case FISK_KATEGORIA: case FISK_LAJI: case FISK_PAIVA:
        case FISK_KUUKAUSI: case FISK_VUOSI: case FISK_LISTA_NRO:
          if (koodi == EN_CHANGE) Salli(dialogi, FISK_TALLENNA, true);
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
        case FISK_HTML:
          Tulosta_Html(dialogi);
          return TRUE;
        case FISK_PUUTTUVAT:
          // A single click is enough to open the card, since choosing the row already sends the
          // selection notice.
          if (koodi == LBN_SELCHANGE || koodi == LBN_DBLCLK) Avaa_Kortti(dialogi);
          return TRUE;
        case IDOK:
          if (Sallittu(dialogi, FISK_TALLENNA)) Tallenna(dialogi);
          Sulje(dialogi, IDOK);
          return TRUE;
        case IDCANCEL:
          Salli(dialogi, FISK_TALLENNA, false);
          Sulje(dialogi, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_DRAWITEM: {
      const auto* p = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (p == nullptr || p->CtlType != ODT_LISTBOX || p->CtlID != FISK_PUUTTUVAT) return FALSE;
      Piirra_Puuttuva(*p);
      return TRUE;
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

namespace {

bool Kelpaa_Koodin_Puolesta(const Kilpailija& k, int vain_koodilliset) {
  return !vain_koodilliset || Fis_Koodillinen(k);
}

// One row from a copy of the record: the list's data and a zeroed Racepoints
// go into the copy, and the record is put back after the row.
void Kirjoita_Kopiosta(int tiedosto, int karsina, int sarja, int sija, int rivi, const Rivimalli* malli,
                       int sarakkeita, const long* kohdat, bool nollaa_pisteet) {
  // Not tested for null: the caller must have found the slot in use, as both loops of
  // Kirjoita_Fis_Tulosrivit_Html do.
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  // The row writer is given a slot number, not a record, so the list's data has to stand in the
  // stored record during the call. Returning before the last line would leave it there for good.
  const Kilpailija tallessa = *k;
  if (kohdat != nullptr) {
    // Three cases: a row found in the list lends its data, a 0 only puts the name into the FIS
    // form, and without a table the record is printed unchanged.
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

// Writes in two passes, first those with a final result and then, if wanted, those flagged as
// without one. A competitor who is neither is left out. The list must be in result order, since
// places are worked out by comparing neighbours.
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
    // Equal times share a place and the next one skips ahead: 600000, 605000, 605000, 610000 ms
    // give 1, 2, 2, 4. Places count the rows written, so someone left out for lack of a code takes
    // none. The first row gets 1 whatever its time.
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
      // Place 0 marks a row without a place, the row number stays at the last place given, and the
      // race points are zeroed for the printing.
      Kirjoita_Kopiosta(tiedosto, lista[i], sarja, 0, sija, malli, sarakkeita, kohdat, true);
    }
  }
  if (!kirjoitetut.empty()) {
    // The list handed on ends in -1, which is not a competitor; therefore 1 is taken off both in
    // the call and in the returned count.
    kirjoitetut.push_back(-1);
    Kirjoita_Varoitukset_Html(tiedosto, static_cast<int>(kirjoitetut.size()) - 1, kirjoitetut.data(), malli,
                              sarakkeita);
  }
  return static_cast<int>(kirjoitetut.size() > 0 ? kirjoitetut.size() - 1 : 0);
}
