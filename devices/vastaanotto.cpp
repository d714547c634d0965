#include "devices/vastaanotto.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/laitemallit.h"
#include "devices/tapahtumalajit.h"
#include "devices/valitys.h"
#include "racedata/aikaviestit.h"
#include "racedata/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "racedata/yhteiset.h"
#include "racedata/loki.h"
#include "racedata/tilarivi.h"
#include "racedata/tietuemuutokset.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/uudet_aikarivit.h"
#include "transponders/tunnistelista.h"

DWORD vastaanoton_odotusraja = 2000;

namespace {

constexpr int EHDOKKAITA_ENINTAAN = 20;
constexpr std::size_t RIVIN_KOODI_ENINTAAN = sizeof(Ruutuaika::koodi) - 1;
constexpr std::uint16_t MALLI_KOODINLUKIJA = MALLI_TUNNISTIN | MALLI_WEBPALVELU;

bool On_Laiteportti(int portti) { return portti >= 0 && portti < KELLOLAITTEITA; }

// A port index from a reader: 0..19, the tapping window, or no port.
int Tarkista_Portti(int portti) {
  return On_Laiteportti(portti) || portti == TAPUTTELUIKKUNA ? portti : EI_PORTTIA;
}

// Without a port the device defaults apply.
const Laiteasetukset& Asetukset(int portti) {
  return On_Laiteportti(portti) ? static_cast<const Laiteasetukset&>(kellolaitteet[portti]) : oletuslaite;
}

char Kanava(std::uint8_t kanava) { return static_cast<char>(kanava); }

// ---- Hand-over to the user-interface thread -----------------------------------------

// One item of intake work. Shared by the queue, the handler and a waiter:
// whichever lets go last frees it, so a waiter that gave up does no harm.
struct Tyo {
  std::function<int()> tehtava;
  std::atomic<int> tulos{0};
  HANDLE valmis = nullptr;  // set after the work ran; only when someone waits
  ~Tyo() {
    if (valmis != nullptr) CloseHandle(valmis);
  }
  // The waiter is let go whether the work ran, threw or was dropped.
  void Paasta() {
    if (valmis != nullptr) SetEvent(valmis);
  }
};

// An item of the intake queue: a time event for the window's own handler
// (viesti not 0), or work.
struct Jonossa {
  std::uint64_t numero = 0;
  HWND ikkuna = nullptr;
  UINT viesti = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::shared_ptr<Tyo> tyo;
};

// A burst is handed over with one wake-up: it is posted only when none is
// waiting for the window, and each wake-up runs what was queued before it.
std::mutex tyojonon_lukko;
std::deque<Jonossa> tyojono;
std::uint64_t viimeinen_numero = 0;
HWND heratetty = nullptr;  // the window whose wake-up is posted and not yet handled

void Kirjaa_Hylatty(const char* kutsuja, char kanava, std::int32_t aika) {
  char aikateksti[32];
  Aika_Tekstiksi_Taysi(aikateksti, sizeof aikateksti, aika, '@');
  char teksti[96];
  std::snprintf(teksti, sizeof teksti, "Pääikkunaa ei ole, tapahtuma hylätty: kanava %c aika %s",
                static_cast<unsigned char>(kanava) >= 32 ? kanava : ' ', aikateksti);
  Kirjoita_Lokiin(kutsuja, teksti);
}

// To the end of the queue for the main window; false when there is no
// window to take it.
bool Jonoon(Jonossa kohde) {
  std::lock_guard<std::mutex> lukko(tyojonon_lukko);
  kohde.ikkuna = paaikkuna;
  if (!IsWindow(kohde.ikkuna)) return false;
  kohde.numero = ++viimeinen_numero;
  const HWND ikkuna = kohde.ikkuna;
  tyojono.push_back(std::move(kohde));
  if (heratetty == ikkuna) return true;
  if (!PostMessage(ikkuna, WM_VASTAANOTTOTYO, 0, 0)) {
    tyojono.pop_back();
    return false;
  }
  heratetty = ikkuna;
  return true;
}

std::shared_ptr<Tyo> Jonota_Tyo(std::function<int()> tehtava, bool odotetaan) {
  auto tyo = std::make_shared<Tyo>();
  tyo->tehtava = std::move(tehtava);
  if (odotetaan) {
    tyo->valmis = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (tyo->valmis == nullptr) return nullptr;
  }
  Jonossa kohde;
  kohde.tyo = tyo;
  return Jonoon(std::move(kohde)) ? tyo : nullptr;
}

// The first item queued up to `raja`, taken off the queue; false when none.
// One at a time, so a handler's modal loop that runs the queue goes on in order.
bool Ota_Jonosta(std::uint64_t raja, Jonossa& kohde) {
  std::lock_guard<std::mutex> lukko(tyojonon_lukko);
  if (tyojono.empty() || tyojono.front().numero > raja) return false;
  kohde = std::move(tyojono.front());
  tyojono.pop_front();
  // What is left keeps a wake-up while this item runs, so a modal loop in
  // its handler (a question to the operator) goes on with the rest.
  if (!tyojono.empty() && heratetty == nullptr) {
    const HWND ikkuna = tyojono.front().ikkuna;
    if (PostMessage(ikkuna, WM_VASTAANOTTOTYO, 0, 0)) heratetty = ikkuna;
  }
  return true;
}

void Aja(Jonossa& kohde) {
  if (kohde.tyo == nullptr) {
    // As the posted message was: to the window it was queued for, while it is there.
    if (IsWindow(kohde.ikkuna)) {
      SendMessage(kohde.ikkuna, kohde.viesti, kohde.wParam, kohde.lParam);
    } else {
      Kirjaa_Hylatty("Vastaanota_Nro_Aika", static_cast<char>((kohde.wParam >> 16) & 0xFF),
                     static_cast<std::int32_t>(kohde.lParam));
    }
    return;
  }
  struct Paasto {
    Tyo& tyo;
    ~Paasto() { tyo.Paasta(); }
  } paasto{*kohde.tyo};
  if (IsWindow(kohde.ikkuna)) kohde.tyo->tulos.store(kohde.tyo->tehtava());
}

// Runs on the user-interface thread what was queued up to `raja`, in order.
// What is left when a handler throws gets a wake-up of its own.
int Aja_Jonosta(std::uint64_t raja) {
  struct Jatko {
    ~Jatko() {
      std::lock_guard<std::mutex> lukko(tyojonon_lukko);
      if (tyojono.empty() || heratetty != nullptr) return;
      const HWND ikkuna = tyojono.front().ikkuna;
      if (PostMessage(ikkuna, WM_VASTAANOTTOTYO, 0, 0)) heratetty = ikkuna;
    }
  } jatko;
  int ajettu = 0;
  for (Jonossa kohde; Ota_Jonosta(raja, kohde); ++ajettu) Aja(kohde);
  return ajettu;
}

HANDLE Portin_Lopetus(int portti) {
  if (!On_Laiteportti(portti)) return nullptr;
  const HANDLE lopetus = kellolaitteet[portti].lopetus;
  return lopetus == INVALID_HANDLE_VALUE ? nullptr : lopetus;
}

// The work's result on the user-interface thread at once; from another thread
// after the hand-over, or 0 when the wait ended first. `hylatty` when the
// work could not be handed over.
int Luovuta(std::function<int()> tehtava, int portti, const char* kutsuja, char kanava, std::int32_t aika,
            int hylatty) {
  if (OnUiThread()) return tehtava();
  const std::shared_ptr<Tyo> tyo = Jonota_Tyo(std::move(tehtava), true);
  if (tyo == nullptr) {
    Kirjaa_Hylatty(kutsuja, kanava, aika);
    return hylatty;
  }
  HANDLE odotettavat[2] = {tyo->valmis, Portin_Lopetus(portti)};
  const DWORD maara = odotettavat[1] != nullptr ? 2 : 1;
  return WaitForMultipleObjects(maara, odotettavat, FALSE, vastaanoton_odotusraja) == WAIT_OBJECT_0
             ? tyo->tulos.load()
             : 0;
}

// A channel list of the settings tested on a whole copy: the settings sheet
// may be publishing a new list meanwhile.
template <std::size_t N>
bool Asetuslistassa(const char (&lista)[N], char kanava, int pituus = static_cast<int>(N)) {
  char kopio[N];
  Kopioi_Asetusteksti(kopio, lista, static_cast<int>(N));
  return Kanava_Listassa(kopio, kanava, pituus);
}

// The beep of the channel list is a sound of the user interface.
void Piippaa() {
  const DWORD taajuus = static_cast<DWORD>(std::max<int>(Piip, 0));
  const DWORD kesto = static_cast<DWORD>(std::max<int>(Piip_kesto, 0));
  if (OnUiThread()) {
    Beep(taajuus, kesto);
    return;
  }
  Jonota_Tyo(
      [taajuus, kesto] {
        Beep(taajuus, kesto);
        return 0;
      },
      false);
}

}  // namespace

bool Kanavalistat(std::int32_t aika, const char* koodi, int numero, char kanava, int portti) {
  if (Asetuslistassa(Pilveen, kanava))
    Pukkaa_tapahtuma_eteenpain(aika, koodi, static_cast<std::int16_t>(numero), kanava, portti);
  if (Asetuslistassa(Suodatus, kanava)) return false;
  Halytyskanavan_Piippaus(kanava);
  return true;
}

void Halytyskanavan_Piippaus(char kanava) {
  // The last of the eight places does not count.
  if (Asetuslistassa(HALYT, kanava, static_cast<int>(sizeof HALYT) - 1)) Piippaa();
}

std::string Tunnisteen_Kaytetty_Osa(const std::string& koodi, std::int32_t alku, int pituus) {
  if (pituus > 0 && alku >= 0 && static_cast<std::size_t>(alku) + static_cast<std::size_t>(pituus) <= koodi.size())
    return koodi.substr(static_cast<std::size_t>(alku), static_cast<std::size_t>(pituus));
  return koodi;
}

namespace {

// The bib of a competitor a reader names, read under the tables' lock.
int Kilpailijan_Numero(int karsina) {
  EnterCriticalSection(&tietolukko);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  const int numero = k != nullptr ? k->Bib : 0;
  LeaveCriticalSection(&tietolukko);
  return numero;
}

const char* Koodi_Tai_Ei(const std::string& koodi) { return koodi.empty() ? nullptr : koodi.c_str(); }

bool Tapahtumat_Kielletty() { return (kehyksen_optiot & TAPAHTUMAKIELTO_BITTI) != 0; }

void Paivita_Ruutu() {
  Merkitse_Aikalista_Vanhentuneeksi(paaikkuna);
}

// ---- The work on the user-interface thread ---------------------------------------------

int Kirjaa_Urheilijan_Aika(std::int32_t aika, const std::string& koodi, char kanava, int karsina, int portti) {
  if (Tapahtumat_Kielletty()) {
    Ilmoita_Tapahtumalaji(TLAJI_KISA_EI_KAYNNISSA, -1, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
    return TLAJI_KISA_EI_KAYNNISSA;
  }
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  // A slot the race does not have cannot take a row.
  if (k == nullptr) {
    Ilmoita_Tapahtumalaji(TLAJI_EI_URHEILIJAA, -1, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
    return TLAJI_EI_URHEILIJAA;
  }
  if ((k->Flags & TILA_RASTITARKISTUS) && On_Automaattikirjaus(portti)) {
    const int laji = Kasittele_Aika(karsina, kanava, aika, portti);
    Ilmoita_Tapahtumalaji(laji, karsina, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
    return laji;
  }
  Lisaa_Laiteaika_Riviin(karsina, aika, kanava, 0, koodi.c_str(), static_cast<int>(koodi.size()), aika);
  return 0;
}

// A relay class only when the tag is the baton; a pair sprint only between
// the start and the finish.
bool Ehdokas_Kelpaa(int karsina) {
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || !Sarja_Kelpaa(k->ClassID)) return false;
  const Sarja& s = sarjat[k->ClassID];
  if ((s.LiputC & SARJA_C_VIESTIN_SARJA) && !(s.LiputD & SARJA_D_TUNNISTIN_VIESTIKAPULANA)) return false;
  return s.Sporttype_Discipline != ALALAJI_PARISPRINTTI ||
         (static_cast<std::int32_t>(k->Starttime) >= 1 && static_cast<std::int32_t>(k->Finishtime) <= 0);
}

// Ascending start; a later-found competitor goes before those with an equal start.
void Lisaa_Ehdokas(std::vector<int>& ehdokkaat, int karsina) {
  const std::int32_t lahto = static_cast<std::int32_t>(kilpailijat[karsina]->Starttime);
  const auto paikka = std::find_if(ehdokkaat.begin(), ehdokkaat.end(), [lahto](int toinen) {
    return static_cast<std::int32_t>(kilpailijat[toinen]->Starttime) >= lahto;
  });
  ehdokkaat.insert(paikka, karsina);
}

int Kirjaa_Tunnisteaika(std::int32_t aika, const std::string& koodi, char kanava, int portti) {
  if (Tapahtumat_Kielletty()) {
    Ilmoita_Tapahtumalaji(TLAJI_KISA_EI_KAYNNISSA, -1, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
    return TLAJI_KISA_EI_KAYNNISSA;
  }
  // The port's part of the code, when the code is long enough for it.
  const Laiteasetukset& asetukset = Asetukset(portti);
  const std::string kaytetty = Tunnisteen_Kaytetty_Osa(koodi, asetukset.Tunnistinalkupositio, asetukset.Tunnistinpituus);
  unsigned char tunniste[TUNNISTEEN_PITUUS];
  std::vector<char> muokattava(kaytetty.begin(), kaytetty.end());
  muokattava.push_back('\0');
  const int pakattu = Pakkaa_Tunnistin(tunniste, muokattava.data(), static_cast<int>(kaytetty.size()));
  if (pakattu < 1 || (pakattu == 1 && tunniste[1] == 0)) return -1;

  int laji = TLAJI_EI_SOPIVAA_KILPAILIJAA;
  std::vector<int> ehdokkaat;
  if (Haku_Startanneista) {
    const int karsina = Etsi_Tunnistelistalta(tunniste);
    if (karsina >= 0 && Kilpailija_Paikassa(karsina) != nullptr)
      ehdokkaat.push_back(karsina);
    else
      laji = TLAJI_EI_SOPIVAA_AKTIIVISTA;
  } else {
    int karsina = Etsi_Kilpailija_Tunnisteella(tunniste, 0, tunnisteiden_listavalinta);
    if (karsina >= 0 && !Kayttaa_Lukuaikaa(portti)) {
      if (Kohdista_Tunnistus_Aikariviin(karsina, aika) != nullptr) Paivita_Ruutu();
      return 0;
    }
    // The code was turned into its bib by the first search.
    while (karsina >= 0 && static_cast<int>(ehdokkaat.size()) < EHDOKKAITA_ENINTAAN) {
      Lisaa_Ehdokas(ehdokkaat, karsina);
      karsina = Etsi_Kilpailija_Tunnisteella(tunniste, karsina + 1, 0);
    }
  }

  if (On_Automaattikirjaus(portti)) {
    for (int karsina : ehdokkaat) {
      if (!Ehdokas_Kelpaa(karsina)) continue;
      const int tulos = Kasittele_Aika(karsina, kanava, aika, portti);
      Ilmoita_Tapahtumalaji(tulos, karsina, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
      return tulos;
    }
  } else {
    int riveja = 0;
    for (int karsina : ehdokkaat) {
      if (!Ehdokas_Kelpaa(karsina)) continue;
      Ruutuaika* rivi = Lisaa_Aikarivi(aika);
      if (rivi == nullptr) {
        if (riveja > 0) Paivita_Ruutu();
        return -1;
      }
      rivi->liput |= RIVI_LAITTEELTA;
      rivi->kanava = kanava;
      rivi->kilpailija = static_cast<std::int16_t>(karsina);
      rivi->rekisterointiaika = static_cast<std::uint32_t>(aika);
      std::memset(rivi->koodi, 0, sizeof rivi->koodi);
      std::memcpy(rivi->koodi, koodi.data(), std::min(koodi.size(), RIVIN_KOODI_ENINTAAN));
      ++riveja;
    }
    if (riveja > 0) {
      Paivita_Ruutu();
      return 0;
    }
  }

  // Nobody took it: a new competitor of the class for new ones, when there is one.
  if (Autolisays < 1 || Autolisays > Sarjojen_Maara()) {
    Ilmoita_Tapahtumalaji(laji, -1, portti, Koodi_Tai_Ei(koodi), kanava, aika, 0);
    return -1;
  }
  const int uusi = Lisaa_Kilpailija(Autolisays, Anna_Suurin_Numero(Autolisays) + 1, "Juuri Perustettu", 0);
  Kilpailija* k = Kilpailija_Paikassa(uusi);
  if (k == nullptr) return -1;
  // The tag before the insert message, so the other PCs get it too.
  std::memcpy(k->Tag, tunniste, sizeof k->Tag);
  if (tietueiden_jako) Laheta_Kilpailija_Lisays(uusi);
  if (Kayttaa_Lukuaikaa(portti)) {
    if (IsWindow(paaikkuna))
      PostMessage(paaikkuna, WM_AIKA_KILPAILIJALLE,
                  (static_cast<WPARAM>(static_cast<std::uint8_t>(kanava)) << 16) | static_cast<WPARAM>(uusi),
                  static_cast<LPARAM>(aika));
    return 0;
  }
  if (Kohdista_Tunnistus_Aikariviin(uusi, aika) != nullptr) Paivita_Ruutu();
  return 0;
}

}  // namespace

int Luovuta_Kayttoliittymalle(std::function<int()> tehtava, int portti, const char* kutsuja, char kanava,
                              std::int32_t aika, int hylatty) {
  return Luovuta(std::move(tehtava), Tarkista_Portti(portti), kutsuja, kanava, aika, hylatty);
}

bool Jata_Kayttoliittymalle(std::function<int()> tehtava) {
  if (OnUiThread()) {
    tehtava();
    return true;
  }
  return Jonota_Tyo(std::move(tehtava), false) != nullptr;
}

void Aseta_Tilarivin_Teksti_Saikeesta(int osa, const char* teksti, int pito) {
  Jata_Kayttoliittymalle([osa, pito, t = std::string(teksti ? teksti : "")] {
    Aseta_Tilarivin_Teksti(t.c_str(), osa, 0);
    if (pito >= 0) tilarivin_viestilaskuri = pito;
    return 0;
  });
}

LRESULT MsgVastaanottotyo(HWND, UINT, WPARAM, LPARAM) {
  // What comes after this point gets a wake-up of its own, behind the
  // messages posted meanwhile.
  std::uint64_t raja = 0;
  {
    std::lock_guard<std::mutex> lukko(tyojonon_lukko);
    raja = viimeinen_numero;
    heratetty = nullptr;
  }
  Aja_Jonosta(raja);
  return 0;
}

int Aja_Vastaanottojono() { return Aja_Jonosta(UINT64_MAX); }

std::size_t Vastaanottojonossa() {
  std::lock_guard<std::mutex> lukko(tyojonon_lukko);
  return tyojono.size();
}

int Hylkaa_Vastaanottotyot() {
  std::deque<Jonossa> hylatyt;
  {
    std::lock_guard<std::mutex> lukko(tyojonon_lukko);
    hylatyt.swap(tyojono);
    heratetty = nullptr;
  }
  for (const Jonossa& kohde : hylatyt)
    if (kohde.tyo != nullptr) kohde.tyo->Paasta();
  return static_cast<int>(hylatyt.size());
}

int Vastaanota_Nro_Aika(std::int32_t aika, std::uint16_t numero, std::uint8_t kanava, std::int16_t portti) {
  const int p = Tarkista_Portti(portti);
  const char ch = Kanava(kanava);
  if (!Kanavalistat(aika, nullptr, 0, ch, p)) return 0;
  if (aika == 0) {
    Aseta_Laitteen_Merkkivalo(p, VALO_PUNAINEN);
    return 0;
  }
  const bool lahtokanava = kanava >= 33 && ch == Lahto_Portti;
  if (Onko_Tuplaaika(aika, kanava, static_cast<std::int16_t>(p))) {
    Aseta_Laitteen_Merkkivalo(p, VALO_SININEN);
    return 0;
  }
  Aseta_Laitteen_Merkkivalo(p, VALO_VIHREA);
  // The start gate's time is queued too: a reader waiting for the user
  // interface while it waits for the readers would never end.
  const WPARAM kanavasana = static_cast<WPARAM>(kanava) << 16;
  Jonossa kohde;
  kohde.viesti = lahtokanava ? WM_LAHTOPORTIN_AIKA : WM_AIKA_NUMEROLLA;
  kohde.wParam = lahtokanava ? kanavasana : kanavasana | numero;
  kohde.lParam = static_cast<LPARAM>(aika);
  if (!Jonoon(std::move(kohde))) Kirjaa_Hylatty("Vastaanota_Nro_Aika", ch, aika);
  if (!lahtokanava && !Portin_Aikaikkunassa(aika, static_cast<std::int16_t>(p)))
    Aseta_Laitteen_Merkkivalo(p, VALO_KELTAINEN);
  return 0;
}

int Vastaanota_Urheilijan_Aika(std::uint32_t aika, const char* koodi, std::uint8_t kanava, std::int16_t kilpailija,
                               std::uint16_t portti) {
  const int p = Tarkista_Portti(static_cast<std::int16_t>(portti));
  const std::int32_t t = static_cast<std::int32_t>(aika);
  const char ch = Kanava(kanava);
  // The bib only goes with a forwarded event.
  const int numero = Asetuslistassa(Pilveen, ch) ? Kilpailijan_Numero(kilpailija) : 0;
  if (!Kanavalistat(t, koodi, numero, ch, p)) return 0;
  if (!Portin_Aikaikkunassa(t, static_cast<std::int16_t>(p))) Aseta_Laitteen_Merkkivalo(p, VALO_KELTAINEN);
  const std::string teksti = koodi != nullptr ? koodi : "";
  const int karsina = kilpailija;
  return Luovuta([=] { return Kirjaa_Urheilijan_Aika(t, teksti, ch, karsina, p); }, p, "Vastaanota_Urheilijan_Aika",
                 ch, t, 0);
}

int Vastaanota_Tunniste_Aika(std::int32_t aika, const char* koodi, std::uint8_t kanava, std::int16_t portti) {
  const int p = Tarkista_Portti(portti);
  const char ch = Kanava(kanava);
  if (!Kanavalistat(aika, koodi, 0, ch, p)) return 0;
  if (!Portin_Aikaikkunassa(aika, static_cast<std::int16_t>(p))) Aseta_Laitteen_Merkkivalo(p, VALO_KELTAINEN);
  const std::string teksti = koodi != nullptr ? koodi : "";
  return Luovuta([=] { return Kirjaa_Tunnisteaika(aika, teksti, ch, p); }, p, "Vastaanota_Tunniste_Aika", ch, aika,
                 -1);
}

int Onko_Tuplaaika(std::int32_t aika, std::uint8_t kanava, std::int16_t portti) {
  if (!On_Laiteportti(portti)) return 0;
  Kellolaite& laite = kellolaitteet[portti];
  if (laite.Tuplaesto < 5) return 0;
  if (kanava == laite.viimeisin_kanava &&
      std::llabs(static_cast<long long>(aika) - laite.viimeisin_aika) <= laite.Tuplaesto)
    return 1;
  laite.viimeisin_kanava = kanava;
  laite.viimeisin_aika = aika;
  return 0;
}

int Portin_Aikaikkunassa(std::int32_t aika, std::int16_t portti) {
  if (!On_Laiteportti(portti)) return 1;
  const Kellolaite& laite = kellolaitteet[portti];
  if (laite.Limit < 1) return 1;
  const long long ero = static_cast<long long>(aika) - static_cast<long long>(laite.sanomaaika.load());
  return std::llabs(ero) <= laite.Limit ? 1 : 0;
}

int On_Automaattikirjaus(int portti) {
  if (On_Laiteportti(portti)) {
    const Kellolaite& laite = kellolaitteet[portti];
    const bool koodinlukija = laite.mallirivi >= 0 && laite.mallirivi < LAITEMALLEJA &&
                              (laitemallit[laite.mallirivi].ominaisuudet & MALLI_KOODINLUKIJA) != 0;
    return (laite.LiputA & (koodinlukija ? LAITE_A_TUNNISTEAUTOMAATTI : LAITE_A_NROAUTOMAATTI)) != 0 ? 1 : 0;
  }
  if (portti == TAPUTTELUIKKUNA) return Taputteluautomaatti ? 1 : 0;
  return (oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI) != 0 ? 1 : 0;
}

int Kayttaa_Lukuaikaa(int portti) { return (Asetukset(portti).LiputA & LAITE_A_LUKUAJANKAYTTO) != 0 ? 1 : 0; }
