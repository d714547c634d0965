/*
 * Runs a dialog that writes one result XML file for each checked class that has an ordered result.
 * Opening it loads the "IBULIST" athlete list settings and fills the class check boxes. The write
 * button calls Tulosta, which gathers the checked classes, fetches each one's result order, looks
 * up the competitors in the athlete list and passes both the order and the lookup results to the
 * XML writer. The target folder is kept in the ini file under [FIS_LIVE], so the choice made in
 * one run is offered in the next.
 */
#include "federation/ibu_kansi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "classes/sarjalajivalinnat.h"
#include "classes/valintadialogit.h"
#include "federation/fis_tulokset_xml.h"
#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kirjasimet.h"
#include "racedata/koodit.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tilarivi.h"
#include "racedata/vertailut.h"
#include "racedata/yhteiset.h"

namespace {

// A COLORREF holds blue, green and red from the high byte down, so 0x0000FF is pure red.
constexpr COLORREF PUNAINEN = 0x0000FF;
constexpr COLORREF HARMAA = 0xF0F0F0;

void Tila(HWND d, const char* teksti) { SetDlgItemText(d, IBUK_TILA, teksti); }
void Kehys(HWND d, COLORREF vari) { Piirra_Kontrollin_Kehys(d, IBUK_TILA, vari, 2); }

// A race id or class code in a file name: safe characters, blanks inside kept.
std::string Nimen_Osa(const char* kentta, int n) {
  std::string t = Kentan_Teksti(kentta, n);
  Tiedostonimeksi(t.data());
  return t;
}

// Class 0 supplies the race part of the name: with "RACE1" there and "M20" in the class, the name
// is IBU_RACE1_M20.xml.
std::string Tiedostonimi(int sarja) {
  return "IBU_" + Nimen_Osa(sarjat[0].Class, sizeof sarjat[0].Class) + "_" +
         Nimen_Osa(sarjat[sarja].Class, sizeof sarjat[sarja].Class) + ".xml";
}

// [FIS_LIVE] Kansio with a final separator; the working folder when unset.
std::string Kohdekansio() {
  char k[MAX_PATH] = "";
  GetPrivateProfileString("FIS_LIVE", "Kansio", "", k, sizeof k, ini_polku);
  std::string kansio_ = k[0] != '\0' ? k : kansio;
  if (!kansio_.empty() && kansio_.back() != PATH_SEPARATOR && kansio_.back() != '\\') kansio_ += PATH_SEPARATOR;
  return kansio_;
}

void Tulosta(HWND d) {
  std::vector<std::int16_t> valitut;
  std::vector<long> kohdat;
  std::vector<std::int16_t> lista;
  try {
    // Class numbers start at 1, because index 0 of sarjat stands for the race.
    for (int s = 1; s <= Sarjojen_Maara(); ++s)
      if (Sarja_Kaytossa(s) && IsDlgButtonChecked(d, SVALINTA_RUUDUT + s) == BST_CHECKED)
        valitut.push_back(static_cast<std::int16_t>(s));
    // The max calls keep a negative count from becoming a huge size. Failed allocations end the
    // run before a file is asked for.
    kohdat.assign(static_cast<std::size_t>(std::max(Kilpailijoita_Varattu(), 0)) + 1, 0);
    lista.assign(static_cast<std::size_t>(std::max(Maximi, 0)) + 2, -1);
  } catch (const std::bad_alloc&) {
    Tila(d, "Problems in memory allocation");
    return;
  }
  if (!valitut.empty()) std::qsort(valitut.data(), valitut.size(), sizeof valitut[0], Vertaa_Sarjajarjestys);

  std::string kansio_ = Kohdekansio();
  bool kysytty = false;
  int riveja = 0;
  for (std::int16_t s : valitut) {
    const int maara = Hae_Sarjan_Tulosjarjestys(s, lista.data());
    // A class without results gets no file, and being skipped here it does not use up the one file
    // question either.
    if (maara < 1) continue;
    // Grey clears a red frame left by the class before.
    Kehys(d, HARMAA);
    // The lookup takes int numbers while lista holds 16-bit ones, hence the copy. The zero fill
    // keeps lookup results of the previous class from leaking into this one.
    std::vector<int> jasenet(lista.begin(), lista.begin() + maara);
    std::fill(kohdat.begin(), kohdat.end(), 0);
    const int loydetty = std::max(Etsi_Listarivit_Kilpailijoille(jasenet.data(), kohdat.data(), maara), 0);
    // Missing athletes only raise a warning and the file is still written. With 40 in the order
    // and 37 found, the text reports 3 of total 40.
    if (loydetty < maara) {
      char t[80];
      std::snprintf(t, sizeof t, "%d athletes not exist in IBU-DB, total %d", maara - loydetty, maara);
      Tila(d, t);
      Kehys(d, PUNAINEN);
      Beep(Beep_taajuus, static_cast<DWORD>(Beep_kesto));
    }
    std::string polku = kansio_ + Tiedostonimi(s);
    if (!kysytty) {
      // Only the first file is asked for; its folder takes the rest.
      char valittu[MAX_PATH];
      // The buffer carries the suggested name in and the chosen path out.
      std::snprintf(valittu, sizeof valittu, "%s", Tiedostonimi(s).c_str());
      if (Kysy_Tallennustiedosto(d, kansio_.c_str(), "xml", "Minne XML tehdään", valittu, "XML Files\0*.xml\0\0") != 0)
        return;
      polku = valittu;
      // The separator stays in the folder so that a file name can be appended directly:
      // "C:\out\a.xml" gives "C:\out\".
      const std::size_t erotin = polku.find_last_of("/\\");
      if (erotin != std::string::npos) {
        kansio_ = polku.substr(0, erotin + 1);
        WritePrivateProfileString("FIS_LIVE", "Kansio", kansio_.c_str(), ini_polku);
      }
      kysytty = true;
    }
    // A file that could not be made is reported by the writer; the count stays that of the last one made.
    const int tehty = Kirjoita_Fis_Tulokset_Xml(d, s, lista.data(), maara, polku.c_str(), 0, 0, kohdat.data());
    if (tehty >= 0) riveja = tehty;
  }
  char t[40];
  std::snprintf(t, sizeof t, "Tehty rivejä %d kpl", riveja);
  Tila(d, t);
}

}  // namespace

INT_PTR DlgIbuKansi(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialogi, DWLP_USER, lParam);
      Lue_Urheilijalistan_Asetukset("IBULIST");
      Keskita_Ikkuna(dialogi, GetParent(dialogi));
      Aseta_Yksilo_Joukkue_Valinnat(dialogi, IBUK_SARAKKEITA, IBUK_RUUTUJA_ENINTAAN, 0, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      // The marking buttons get the click first; what they don't handle falls through to the tests
      // below.
      if (Merkintanappi(dialogi, id)) return TRUE;
      if (id == SVALINTA_YKSILOSARJAT || id == SVALINTA_JOUKKUEET) {
        Lue_Yksilo_Joukkue_Valinnat(dialogi, IBUK_SARAKKEITA, IBUK_RUUTUJA_ENINTAAN, 0, 0);
        return TRUE;
      }
      if (id == IBUK_TULOSTA) {
        Tulosta(dialogi);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialogi, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      EndDialog(dialogi, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
