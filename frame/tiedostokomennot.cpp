#include "frame/tiedostokomennot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "classes/sarjan_ominaisuudet.h"
#include "competitors/lisenssit.h"
#include "frame/aikaruutu.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kilpailijatuonti.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tuontimaarittely.h"

namespace {

constexpr char KISATIEDOSTOT[] = "Racefiles\0*.dat\0";
constexpr char CSV_TIEDOSTOT[] = "Excel Files\0*.csv\0";

// What the window title names. A title that ends in a separator is a folder
// path of a race without a file: it names no file.
enum class Tiedoston_Tila { Tavallinen, Suojattu, Puuttuu, Virhe };

Tiedoston_Tila Tutki_Tiedosto(const std::string& polku) {
  if (polku.empty() || polku.back() == PATH_SEPARATOR) return Tiedoston_Tila::Puuttuu;
  struct stat tiedot;
  if (stat(polku.c_str(), &tiedot) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Tiedoston_Tila::Puuttuu : Tiedoston_Tila::Virhe;
  const std::string nimi = std::filesystem::path(polku).filename().string();
  // No write permission for anyone stands for a read-only file, a leading point for a hidden one.
  if (S_ISDIR(tiedot.st_mode) || (tiedot.st_mode & 0222) == 0 || (!nimi.empty() && nimi[0] == '.'))
    return Tiedoston_Tila::Suojattu;
  return Tiedoston_Tila::Tavallinen;
}

std::string Ikkunan_Otsikko(HWND ikkuna) {
  char otsikko[MAX_PATH + 1] = "";
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  return otsikko;
}

// The name offered for a save: the race's own name and extension, "*" for a
// name and ".dat" for an extension under 3 characters (the point counts).
std::string Tarjottava_Nimi(const std::string& polku) {
  const std::filesystem::path p(polku);
  std::string nimi = p.stem().string();
  std::string paate = p.extension().string();
  if (nimi.size() < 3) nimi = "*";
  if (paate.size() < 3) paate = ".dat";
  return nimi + paate;
}

std::string Kansio_Polusta(const std::string& polku) {
  const std::size_t erotin = polku.find_last_of(PATH_SEPARATOR);
  return erotin == std::string::npos ? std::string() : polku.substr(0, erotin + 1);
}

// After the race was saved under its own name: the name is remembered and
// offered in the menu, and another race may be opened or started.
void Merkitse_Tallennetuksi(HWND ikkuna, const char* polku) {
  WritePrivateProfileString("Oletus", "Save", polku, ini_polku);
  HMENU valikko = GetMenu(ikkuna);
  if (valikko == nullptr) return;
  EnableMenuItem(valikko, KOMENTO_KISATIEDOSTON_LUKU, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(valikko, KOMENTO_UUSI_KILPAILU, MF_BYCOMMAND | MF_ENABLED);
  // Choosing the item removes it; a save brings it back.
  if (!ModifyMenu(valikko, KOMENTO_VIIMEKSI_TALLENNETTU, MF_BYCOMMAND | MF_STRING, KOMENTO_VIIMEKSI_TALLENNETTU,
                  polku)) {
    if (HMENU kilpailut = GetSubMenu(valikko, 0))
      AppendMenu(kilpailut, MF_STRING, KOMENTO_VIIMEKSI_TALLENNETTU, polku);
  }
}

bool Kisa_Jo_Avattuna(HWND ikkuna) {
  if (!Kisa_Ladattu()) return false;
  MessageBox(ikkuna, "Yksi kilpailutiedosto on jo avattuna", "Valitse ensin Aloita uusi kilpailu", MB_OK);
  return true;
}

// The operator's consent to lose the race in memory; true also when there is none.
bool Vanha_Kisa_Saa_Poistua(HWND ikkuna) {
  if (!Kisa_Ladattu()) return true;
  char kysymys[128] = "";
  LoadString(GetModuleHandle(nullptr), 61451, kysymys, sizeof kysymys);
  return MessageBox(ikkuna, kysymys, "Varmistus", MB_YESNO) == IDYES;
}

}  // namespace

// 1015 saves under a new name, 40487 copies to a memory stick.
LRESULT CmdTallennaNimella(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  const std::string nykyinen = Ikkunan_Otsikko(ikkuna);
  std::string alkukansio;
  int kopioi_asetukset = 1;
  switch (Tutki_Tiedosto(nykyinen)) {
    case Tiedoston_Tila::Tavallinen:
      alkukansio = Kansio_Polusta(nykyinen);
      break;
    case Tiedoston_Tila::Suojattu:
    case Tiedoston_Tila::Puuttuu:
      alkukansio = Kisakansio();
      kopioi_asetukset = 0;
      break;
    case Tiedoston_Tila::Virhe:
      break;
  }
  const bool muistitikulle = komento == 40487;
  const char* otsikko = "Minkä nimiseksi kisatiedosto tehdään";
  if (muistitikulle) {
    otsikko = "Kopio muistitikulle";
    char asema[MAX_PATH];
    Etsi_Siirrettava_Asema(asema, sizeof asema);
    alkukansio = asema;
  }

  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "%s", Tarjottava_Nimi(nykyinen).c_str());
  if (Kysy_Tallennustiedosto(ikkuna, alkukansio.empty() ? nullptr : alkukansio.c_str(), "dat", otsikko, polku,
                             KISATIEDOSTOT) != 0)
    return 0;
  // The marks tell what is on disk: a failed save leaves them.
  if (Tallenna_Kisatiedosto(ikkuna, polku, kopioi_asetukset) < 0) return 0;
  if (!muistitikulle) {
    talletettu_laskuri = muutoslaskuri;
    Merkitse_Tallennetuksi(ikkuna, polku);
    SetWindowText(ikkuna, polku);
    Aseta_Kisatiedoston_Polku(polku);
  }
  valitalletettu_laskuri = muutoslaskuri;
  return 0;
}

LRESULT CmdTallennaEntiselleNimelle(HWND ikkuna, WORD, WPARAM, LPARAM) {
  const std::string polku = Ikkunan_Otsikko(ikkuna);
  switch (Tutki_Tiedosto(polku)) {
    case Tiedoston_Tila::Puuttuu:
    case Tiedoston_Tila::Virhe:
      return 0;
    case Tiedoston_Tila::Suojattu:
      MessageBox(ikkuna, "Ei vielä nimeä / suojattu tiedosto", "Virhe", MB_OK | MB_ICONINFORMATION);
      return 0;
    case Tiedoston_Tila::Tavallinen:
      break;
  }
  if (Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0) < 0) return 0;
  talletettu_laskuri = muutoslaskuri;
  valitalletettu_laskuri = muutoslaskuri;
  Merkitse_Tallennetuksi(ikkuna, polku.c_str());
  return 0;
}

LRESULT CmdAvaaKisatiedosto(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (Kisa_Jo_Avattuna(ikkuna)) return 0;
  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "%s*.dat", Kisakansio().c_str());
  if (Kysy_Avattava_Tiedosto(ikkuna, "dat", "Mikä kisatiedosto avataan", polku, KISATIEDOSTOT) != 0) return 0;
  Avaa_Kisatiedosto(ikkuna, polku);
  return 0;
}

// 3010 the race file opened last, 3012 the one saved last.
LRESULT CmdAvaaViimeisin(HWND ikkuna, WORD komento, WPARAM, LPARAM) {
  if (Kisa_Jo_Avattuna(ikkuna)) return 0;
  const bool tallennettu = komento == KOMENTO_VIIMEKSI_TALLENNETTU;
  char polku[MAX_PATH + 1] = "";
  GetPrivateProfileString("Oletus", tallennettu ? "Save" : "File", "", polku, sizeof polku, ini_polku);
  if (std::strlen(polku) < 2) return 0;
  if (HMENU valikko = GetMenu(ikkuna)) {
    if (tallennettu) {
      RemoveMenu(valikko, KOMENTO_VIIMEKSI_TALLENNETTU, MF_BYCOMMAND);
      EnableMenuItem(valikko, KOMENTO_VIIMEKSI_AVATTU, MF_BYCOMMAND | MF_GRAYED);
    } else {
      EnableMenuItem(valikko, KOMENTO_VIIMEKSI_AVATTU, MF_BYCOMMAND | MF_GRAYED);
      EnableMenuItem(valikko, KOMENTO_VIIMEKSI_TALLENNETTU, MF_BYCOMMAND | MF_GRAYED);
    }
  }
  Avaa_Kisatiedosto(ikkuna, polku);
  return 0;
}

// Reopens the race from its file.
LRESULT CmdUusintaAloitus(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (!Vanha_Kisa_Saa_Poistua(ikkuna)) return 0;
  std::string polku = Ikkunan_Otsikko(ikkuna);
  if (polku.size() < 2) polku = Kisakansio() + "*.dat";
  // The race in memory goes only when its file has been read whole.
  Luettu_Kisa kisa;
  if (Lue_Kisatiedosto(ikkuna, polku.c_str(), kisa) < 0) return 0;
  Poista_Kaikki_Kilpailijat(nullptr);
  Tiivista_Ja_Paivita_Aikalista(ikkuna, 1);
  if (Ota_Kisa_Kayttoon(ikkuna, polku.c_str(), kisa) < 0)
    MessageBox(ikkuna, polku.c_str(), "Muistin varaamisen ongelmia", MB_OK | MB_ICONSTOP);
  return 0;
}

LRESULT CmdAloitaUusiKilpailu(HWND ikkuna, WORD, WPARAM, LPARAM) {
  if (!Vanha_Kisa_Saa_Poistua(ikkuna)) return 0;
  const int sarjoja = Poista_Kaikki_Kilpailijat(ikkuna);
  Tiivista_Ja_Paivita_Aikalista(ikkuna, 1);
  if (sarjoja == 0 && sarjat != nullptr) {
    // A new race's id, "Vantrav" and a NUL.
    std::memcpy(sarjat[0].Class, "VantravA", sizeof sarjat[0].Class);
    sarjat[0].Class[7] = '\0';
  }
  viimeisin_sarja = 0;
  Sarjan_Ominaisuudet(ikkuna, 0, 0);
  viimeisin_sarja = 1;
  if (HMENU valikko = GetMenu(ikkuna)) {
    EnableMenuItem(valikko, KOMENTO_KISATIEDOSTON_LUKU, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(valikko, KOMENTO_VIIMEKSI_AVATTU, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(valikko, KOMENTO_VIIMEKSI_TALLENNETTU, MF_BYCOMMAND | MF_ENABLED);
  }
  InvalidateRect(ikkuna, &aikaruutu, TRUE);
  return 0;
}

LRESULT CmdSahkopostiIlmoittautumiset(HWND ikkuna, WORD, WPARAM, LPARAM) {
  Sahkopostimaarittely maarittely{4, 0, 0, {{"f", nullptr}, {"e", nullptr}, {"c", nullptr}, {"b", nullptr}}};
  Lue_Sahkopostimaarittely(ini_polku, &maarittely);
  DialogBoxParam(GetModuleHandle(nullptr), "LISENSSIT", ikkuna, DlgLisenssitSahkoposti,
                 reinterpret_cast<LPARAM>(&maarittely));
  for (Sahkopostikentta& kentta : maarittely.kentat) {
    Vapauta_Muisti(nullptr, kentta.merkki);
    kentta.merkki = nullptr;
  }
  return 0;
}

LRESULT CmdLueCsvIlmoittautumiset(HWND ikkuna, WORD, WPARAM, LPARAM) {
  char polku[MAX_PATH];
  std::snprintf(polku, sizeof polku, "%s*.csv", Kansio_Asetuksesta("Excel").c_str());
  if (Kysy_Avattava_Tiedosto(ikkuna, "csv", "Mistä CSV haetaan", polku, CSV_TIEDOSTOT) != 0) return 0;
  if (Lue_Tuontimaarittely(ini_polku, "Excel") < 0) {
    // Without a class-and-bib column the operator names the class.
    const INT_PTR sarja = DialogBoxParam(GetModuleHandle(nullptr), "SARJA_VALINTA", ikkuna, DlgSarjaValinta, 0);
    if (sarja < 1) return 0;
    viimeisin_sarja = static_cast<int>(sarja);
  }
  Tuo_Kilpailijat_Tiedostosta(ikkuna, polku, nullptr, 0);
  return 0;
}
