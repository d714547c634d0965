#include "publish/onlinelistat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "federation/kisatiedot.h"
#include "racedata/asetukset.h"
#include "racedata/tietokentat.h"
#include "racedata/yhteiset.h"
#include "racedata/listaasetukset.h"
#include "racedata/loki.h"
#include "racedata/saieilmoitus.h"
#include "racedata/tilarivi.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "publish/ftp_siirto.h"
#include "publish/html_otsikot.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "publish/html_tulokset.h"
#include "publish/osallistujat.h"
#include "publish/osuusrivit_html.h"
#include "racedata/rivimallit.h"
#include "publish/valiaikaistiedosto.h"
#include "racedata/ajat.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/koodit.h"
#include "racedata/otsikot.h"
#include "racedata/paivamaarat.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/sijoitus.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/vertailut.h"
#include "racedata/viestijoukkueet.h"
#include "results/sarjan_parhaat.h"
#include "publish/html_seuratilanne.h"
#include "results/tulokset.h"
#include "results/tuloslistat.h"
#include "splits/sijamuisti.h"
#include "timing/ikkunarutiinit.h"

Onlinelista onlinelistat[ONLINELISTOJA];
int tulosteiden_valinta = 3;

namespace {

constexpr int SARJOJA_ENINTAAN = 60;
// The settings dialog stores paths of up to 499 characters: read all of them.
constexpr DWORD POLUN_LUKU = 2 * MAX_PATH;
constexpr int LISTALAJI_OSUUSTILANNE = 33, LISTALAJI_TULOKSET = 34;

// What the user-interface thread made of a page request.
enum : int {
  SIVU_EI_TEHTY = 0,  // nobody answered (no main window)
  SIVU_VALMIS,
  SIVU_LOPPU,  // no class left for another file
  SIVU_EI_SARJOJA,
  SIVU_EI_KISASSA,
  SIVU_MUISTI,
  SIVU_NIMI_VAARIN,
  SIVU_EI_TMP,
  SIVU_EI_SULJETTU,  // the temporary file did not get the whole page
};

// The worker's request: the file of the run to write (0 first) in, the rest out.
struct Onlinesivu {
  int kierros = 0;
  int tulos = SIVU_EI_TEHTY;
  bool yksittain = false;  // one file per class
  bool viimeinen = true;   // no class after this file's
  char tilapainen[MAX_PATH + 1] = "";
  char kohde[MAX_PATH + 1] = "";
  char komento[MAX_PATH + 1] = "";
};

void Osio(int lista, char (&osio)[24]) { std::snprintf(osio, sizeof osio, "ONLINE_%d", lista + 1); }

std::string Lue_Arvo(const char* osio, const char* avain, DWORD koko) {
  std::vector<char> puskuri(koko + 1, '\0');
  GetPrivateProfileString(osio, avain, "", puskuri.data(), koko + 1, ini_polku);
  return puskuri.data();
}

// The target of the class's file in per-class mode; false when it cannot be made.
bool Luokan_Kohde(const char* tiedosto, int sarja, bool vakionimi, char (&kohde)[MAX_PATH + 1]) {
  kohde[0] = '\0';
  if (vakionimi) {
    char tunniste[64] = "";
    if (Muodosta_Sarjan_Tiedostotunniste(sarja, tunniste) < 1) return false;
    Vaihda_Polun_Nimi_Paate(tiedosto, kohde, tunniste, ".htm");
    return kohde[0] != '\0';
  }
  char koodi[16] = "";
  Sarjakoodin_Teksti(koodi, sarjat[sarja].Class);
  Tiedostonimeksi(koodi);
  std::string polku = tiedosto;
  const std::size_t paikka = polku.find("$SARJA$");
  polku.replace(paikka, 7, koodi);
  if (polku.size() > static_cast<std::size_t>(MAX_PATH)) return false;
  std::memcpy(kohde, polku.c_str(), polku.size() + 1);
  return true;
}

// Steps of the page that read race data; on the user-interface thread.
void Kirjoita_Sivu(int s, Onlinesivu& p) {
  // One file copied to one target: an online page never uses frames, which
  // would write its body into files beside the temporary one.
  struct Ilman_Kehyksia {
    unsigned char ennen = HTMLKehys;
    Ilman_Kehyksia() { HTMLKehys = 0; }
    ~Ilman_Kehyksia() { HTMLKehys = ennen; }
  } ilman_kehyksia;
  Onlinelista& ol = onlinelistat[s];
  char osio[24];
  Osio(s, osio);

  std::string koodit = Lue_Arvo(osio, "CLASSES", 500);
  std::vector<char> pilkottava(koodit.begin(), koodit.end());
  pilkottava.push_back('\0');
  char* sanat[SARJOJA_ENINTAAN] = {};
  const int sanoja = Pilko_Teksti(sanat, pilkottava.data(), ";", SARJOJA_ENINTAAN);
  if (sanoja < 1) {
    p.tulos = SIVU_EI_SARJOJA;
    return;
  }
  // Paths are read whole: one longer than a path can be is refused, never cut.
  const std::string tiedosto = Lue_Arvo(osio, "File", POLUN_LUKU);
  const std::string paa_polku = Lue_Arvo(osio, "HEAD", POLUN_LUKU);
  const std::string runko = Lue_Arvo(osio, "body", POLUN_LUKU);
  const std::string komento = Lue_Arvo(osio, "COMMAND", POLUN_LUKU);
  const bool yksittain = ol.jatkuva || tiedosto.find("$SARJA$") != std::string::npos;
  std::vector<std::int16_t> luokat;
  // The totals of all listed classes are needed only when they share one file.
  Tilastolaskuri kaikki[TILASTOLASKUREITA] = {};
  int summa = 0;
  for (int i = 0; i < sanoja; ++i) {
    if (sanat[i] == nullptr) continue;
    const int sarja = Etsi_Sarja_Koodilla(sanat[i]);
    if (sarja < 1) continue;
    luokat.push_back(static_cast<std::int16_t>(sarja));
    if (!yksittain) summa += Laske_Sarjan_Tilastot(sarja, 1, kaikki);
  }
  if (luokat.empty()) {
    p.tulos = SIVU_EI_KISASSA;
    return;
  }
  ol.vaihe = 200;
  std::vector<std::int16_t> lista;
  try {
    // The ranked list of a class is never longer than the competitor table.
    lista.resize(static_cast<std::size_t>(Maximi) + 2);
  } catch (const std::bad_alloc&) {
    p.tulos = SIVU_MUISTI;
    return;
  }

  const auto liian_pitka = [](const std::string& polku) { return polku.size() > static_cast<std::size_t>(MAX_PATH); };
  if (tiedosto.size() < 2 || liian_pitka(tiedosto) || liian_pitka(paa_polku) || liian_pitka(runko) ||
      liian_pitka(komento)) {
    p.tulos = SIVU_NIMI_VAARIN;
    return;
  }
  p.yksittain = yksittain;
  std::vector<std::int16_t> tiedoston_luokat;
  if (p.yksittain) {
    if (p.kierros >= static_cast<int>(luokat.size())) {
      p.tulos = SIVU_LOPPU;
      return;
    }
    const int sarja = luokat[static_cast<std::size_t>(p.kierros)];
    if (!Luokan_Kohde(tiedosto.c_str(), sarja, ol.jatkuva, p.kohde)) {
      p.tulos = SIVU_NIMI_VAARIN;
      return;
    }
    tiedoston_luokat.push_back(static_cast<std::int16_t>(sarja));
    p.viimeinen = p.kierros + 1 >= static_cast<int>(luokat.size());
  } else {
    if (p.kierros > 0) {
      p.tulos = SIVU_LOPPU;
      return;
    }
    std::memcpy(p.kohde, tiedosto.c_str(), tiedosto.size() + 1);
    tiedoston_luokat = luokat;
  }
  const int ensimmainen = tiedoston_luokat.front();

  int t = Luo_Valiaikaistiedosto(p.tilapainen);
  if (t < 0) {
    p.tulos = SIVU_EI_TMP;
    return;
  }

  const std::string osuudet = Lue_Arvo(osio, "RELAY", 100);
  unsigned char osuusjoukko[4] = {};
  const bool viesti = !osuudet.empty() && Lue_Numeroalueet_Bittijoukkoon(osuudet.c_str(), osuusjoukko) > 0;
  const int listalaji = viesti ? LISTALAJI_OSUUSTILANNE : LISTALAJI_TULOKSET;
  char mallin_osio[32];
  if (viesti)
    std::snprintf(mallin_osio, sizeof mallin_osio, "Osuustilanne");
  else
    std::snprintf(mallin_osio, sizeof mallin_osio, "Online_HTML_%d", s + 1);
  Rivimalli malli{};
  if (Lue_Rivimalli(mallin_osio, ini_polku, &malli) < 1 && !viesti) {
    Rivimalli yhteinen{};
    if (Lue_Rivimalli("Online_HTML", ini_polku, &yhteinen) >= 1) {
      malli = yhteinen;
      std::snprintf(mallin_osio, sizeof mallin_osio, "Online_HTML");
    }
  }
  if (malli.sarakkeita < 1) {
    // A new race publishes at once; the operator can set the columns later.
    malli.sarakkeita =
        viesti ? Oletusmalli_Osuustilanne(nullptr, 0, &malli) : Oletusmalli_Tulokset(&malli, nullptr, 0);
    if (!ol.oletusmalli_kirjattu) {
      char teksti[128];
      std::snprintf(teksti, sizeof teksti, "list #%d, no columns in [%s], the built-in layout used", s + 1,
                    mallin_osio);
      Kirjoita_Lokiin("Online", teksti);
      ol.oletusmalli_kirjattu = true;
    }
  } else {
    ol.oletusmalli_kirjattu = false;
  }

  // The pending competitors of the file: every listed class's, or the one class's.
  int puuttuu = kaikki[TILASTO_ODOTTAA].yhteensa;
  if (p.yksittain) {
    Tilastolaskuri luokan[TILASTOLASKUREITA] = {};
    Laske_Sarjan_Tilastot(ensimmainen, 0, luokan);
    puuttuu = luokan[TILASTO_ODOTTAA].maara;
  }
  std::string paa;
  if (GetPrivateProfileInt(osio, "ALWAYS", 0, ini_polku) >= 1 || puuttuu > 0) paa = paa_polku;
  Kirjoita_HTML_Sivun_Alku(&t, listalaji, paa.empty() ? nullptr : paa.c_str(), mallin_osio, nullptr, 1);

  char kello[16] = "";
  Aikaleima_Nyt_Tekstiksi(kello, 3);
  char tilarivi[256];
  if (puuttuu == 0)
    std::snprintf(tilarivi, sizeof tilarivi, "%s %s<br>\r\n", Html_Teksti(Lue_Otsikko("TOV", "Tuloste on valmis")).c_str(),
                  kello);
  else
    std::snprintf(tilarivi, sizeof tilarivi, "%s %s %s %d<br>\r\n",
                  Html_Teksti(Lue_Otsikko("VTULE", "Välituloste")).c_str(), kello,
                  Html_Teksti(Lue_Otsikko("KESKEN", "Sarja on kesken, puuttuu")).c_str(), puuttuu);
  Kirjoita_Teksti_Utf8(t, tilarivi);

  bool a = false, b = false, c = false;
  for (int i = 0; i < malli.sarakkeita && i < RIVIMALLIN_SARAKKEITA; ++i) {
    const int k = malli.sarake[i].kentta;
    if (k == 114 || k == 210 || k == 237 || k == 238 || k == 239) a = true;
    if (k == 204 || k == 205 || k == 212 || k == 213 || k == 220 || k == 234) b = true;
    if (k == 211) c = true;
  }
  const int nimisolu = Kentan_Sarakenumero(&malli, KENTTA_NAME);
  const int etusarakkeita = nimisolu > 0 ? nimisolu : 1;
  int sarakkeita = Laske_Rivimallin_Sarakkeet(ensimmainen, &malli);

  const bool useita = !p.yksittain && tiedoston_luokat.size() > 1;
  bool yhteinen = true;
  if (useita) {
    if (a || c) yhteinen = false;
    for (std::size_t i = 1; b && yhteinen && i < tiedoston_luokat.size(); ++i)
      if (!Sarjoilla_Sama_Reitti(tiedoston_luokat[i - 1], tiedoston_luokat[i])) yhteinen = false;
  }
  const bool otsikot_kerran = yhteinen && !malli.sarjansarakeotsikot;
  bool otsikot_odottaa = true;
  std::vector<std::int16_t> sarjaluettelo(tiedoston_luokat.begin(), tiedoston_luokat.end());
  sarjaluettelo.push_back(-1);

  bool auki = false;
  if (yhteinen) {
    Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
    auki = true;
    if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &malli, sarakkeita, 1, 0, 0);
    if (useita) Kirjoita_Sarjaluettelo_HTML(t, listalaji, sarjaluettelo.data(), 80, sarakkeita, malli.sarjahaku);
  } else {
    if (TulosRatatiedot) Kirjoita_Tuomaristo_Html(t, &malli, sarakkeita, 1, 1, 0);
    if (useita) Kirjoita_Sarjaluettelo_HTML(t, listalaji, sarjaluettelo.data(), 80, 0, malli.sarjahaku);
  }

  ol.vaihe = 300;
  const std::string tilanne = std::string(" ") + Lue_Otsikko("tilanne", "tilanne");
  bool ensimmainen_luokka = true;
  for (const int sarja : tiedoston_luokat) {
    const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
    if (maara < 1) continue;
    // The rows of the class ask places at the same points: sorted once per class.
    Sijamuisti sijat;
    if (!auki) {
      Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
      auki = true;
    }
    sarakkeita = Laske_Rivimallin_Sarakkeet(sarja, &malli);
    if (otsikot_kerran && ensimmainen_luokka) {
      Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
      otsikot_odottaa = false;
    }
    ensimmainen_luokka = false;
    auto sarakeotsikot = [&] {
      if ((!otsikot_kerran && malli.sarjansarakeotsikot) || otsikot_odottaa) {
        Kirjoita_Sarakeotsikot_HTML(t, sarja, &malli);
        otsikot_odottaa = false;
      }
    };
    if (viesti) {
      for (int k = 1; k <= sarjat[sarja].Legs && k <= 30; ++k) {
        if (!Testaa_Bitti(osuusjoukko, k)) continue;
        const int osuuden_sarja = Hae_Osuuden_Sarja(sarja, k);
        if (osuuden_sarja < 1) break;
        if (Sarjan_Paras_Aika(static_cast<std::int16_t>(osuuden_sarja), nullptr) >= 0x7FFFFFFF) continue;
        char otsikko[128];
        std::snprintf(otsikko, sizeof otsikko, "%s %d. %s ", tilanne.c_str(), k,
                      Lue_Otsikko("OJALKI", "osuuden jälkeen"));
        Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, etusarakkeita, otsikko);
        sarakeotsikot();
        Kirjoita_Osuustilanne_Online(s, t, sarja, lista.data(), maara, k, &malli);
      }
    } else {
      Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, etusarakkeita, tilanne.c_str());
      sarakeotsikot();
      if (ol.ryhma) {
        ol.vaihe = ol.vaihe + 1;
        Kirjoita_Paririvit_HTML(t, sarja, &malli, sarakkeita);
      } else {
        if ((a || b || c) && !(sarjat[sarja].LiputA & SARJA_A_VALMIS)) {
          Jarjesta_Tulosjarjestykseen(sarja, lista.data(), maara, 0);
          Aseta_Sijat(sarja, lista.data(), maara);
        }
        ol.vaihe = ol.vaihe + 1;
        Kirjoita_Sarjan_Tulokset_HTML(t, &malli, sarakkeita, Maali_Tulostustarkkuus, static_cast<std::uint16_t>(sarja),
                                      lista.data(), static_cast<std::uint32_t>(maara), s);
      }
      otsikot_odottaa = false;
    }
    if (Seurakisan_Sarja(sarja))
      Kirjoita_Seuratilanne_HTML(t, sarja, lista.data(), &malli, 0, sarakkeita);
    if (Sarjatilasto) {
      Tilastolaskuri omat[TILASTOLASKUREITA] = {};
      const int jasenia = Laske_Sarjan_Tilastot(sarja, 0, omat);
      Kirjoita_Osallistujayhteenveto(t, jasenia, omat, 2, sarakkeita, 2, 0);
    }
    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, mallin_osio, sarakkeita, 1);
    if (useita) Kirjoita_Takaisin_Sarjoihin_HTML(t, sarakkeita, false);
    if (!yhteinen) {
      Kirjoita_Teksti_Utf8(t, "</table>\r\n");
      auki = false;
    }
  }

  if (useita && Tilastot) {
    if (auki) {
      Kirjoita_Osallistujayhteenveto(t, summa, kaikki, 2, sarakkeita, 2, 1);
      Kirjoita_Teksti_Utf8(t, "</table>\r\n");
    } else {
      Kirjoita_Osallistujayhteenveto(t, summa, kaikki, 2, 0, 1, 1);
    }
  } else if (auki) {
    Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  }
  if (runko.size() > 5) Kopioi_Html_Malli(t, runko.c_str(), 1, 1);
  Kirjoita_HTML_Sivun_Loppu(t, mallin_osio, 1);

  ol.vaihe = 500;
  Sulje_Tulostiedosto(t, nullptr);
  if (Tulostiedoston_Virhe() != 0) {
    // Part of the page never reached the file (a full disk): copied over the
    // target or sent on it would replace a good page with a broken one.
    DeleteFile(p.tilapainen);
    p.tulos = SIVU_EI_SULJETTU;
    return;
  }
  std::memcpy(p.komento, komento.c_str(), komento.size() + 1);
  p.tulos = SIVU_VALMIS;
}

void Kirjaa(int lista, const char* muoto) {
  char teksti[96];
  std::snprintf(teksti, sizeof teksti, muoto, lista + 1);
  Kirjoita_Lokiin("Online", teksti);
}

// Tells what stopped the run; false when nothing did.
bool Raportoi(int s, const Onlinesivu& p) {
  switch (p.tulos) {
    case SIVU_VALMIS:
    case SIVU_LOPPU:
      return false;
    case SIVU_EI_SARJOJA:
      Nayta_Ilmoitus_Saikeesta("Tulostettavia sarjoja ei ole määritetty", "ONLINE", MB_OK | MB_ICONINFORMATION);
      break;
    case SIVU_EI_KISASSA:
      Nayta_Ilmoitus_Saikeesta("Tulostettavia sarjoja ei kisassa ole", "ONLINE", MB_OK);
      break;
    case SIVU_MUISTI:
      Kirjaa(s, "list #%d, memory allocation error");
      break;
    case SIVU_NIMI_VAARIN:
      Nayta_Ilmoitus_Saikeesta("Tiedostonimi/polku väärin", "ONLINE", MB_OK);
      break;
    case SIVU_EI_TMP:
      Kirjaa(s, "list #%d, no tmp-file name");
      break;
    case SIVU_EI_SULJETTU:
      Kirjaa(s, "list #%d, CloseHandle error");
      break;
    default:
      Kirjaa(s, "list #%d, no main window");
      break;
  }
  return true;
}

struct Tilannerivi {
  std::uint32_t summa;
  std::uint32_t toinen;
  std::uint32_t matka;
  std::int16_t tila;
  std::int16_t joukkue;
  std::int16_t sarja;
} __attribute__((packed));
static_assert(sizeof(Tilannerivi) == TILANNERIVI_KOKO);
static_assert(offsetof(Tilannerivi, matka) == 8 && offsetof(Tilannerivi, tila) == 12 &&
              offsetof(Tilannerivi, sarja) == 16);

// The team's status rank in the standings: every team still in the results
// first (finished or not), then those outside the competition, then DNF,
// DSQ, DNS and other decided statuses; never ahead of a running team.
int Tilaluokka(int joukkue) {
  const int luokka = Anna_Tilaluokka(joukkue);
  return luokka == TILALUOKKA_TULOS ? TILALUOKKA_EI_VIELA : luokka;
}

}  // namespace

int Kirjoita_Osuustilanne_Online(int lista, int tiedosto, int sarja, const std::int16_t* jarjestys, int maara,
                                 int osuus, const Rivimalli* malli) {
  const int osuuksia = Anna_Osuuksien_Maara(sarja);
  if (osuuksia > OSUUKSIA_ENINTAAN || osuuksia < 1 || jarjestys == nullptr || maara < 1) return 0;
  std::vector<Tilannerivi> rivit;
  for (int i = 0; i < maara; ++i) {
    const int joukkue = jarjestys[i];
    const Kilpailija* jk = Kilpailija_Paikassa(joukkue);
    if (jk == nullptr) continue;
    std::uint16_t jasenet[OSUUKSIA_ENINTAAN + 1];
    std::fill(std::begin(jasenet), std::end(jasenet), EI_OSUUTTA);
    if (Hae_Joukkueen_Osuudet(joukkue, jasenet, osuuksia) != osuuksia + 1) return 0;
    Tilannerivi r{};
    r.tila = static_cast<std::int16_t>(Tilaluokka(joukkue));
    r.joukkue = static_cast<std::int16_t>(joukkue);
    r.sarja = static_cast<std::int16_t>(sarja);
    for (int k = 1; k <= osuus && k <= osuuksia; ++k) {
      if (jasenet[k] == EI_OSUUTTA) break;
      const Kilpailija* j = Kilpailija_Paikassa(jasenet[k]);
      if (j == nullptr) break;
      // A team that has not come through every leg so far has no standing
      // after them: it goes to the unplaced tail.
      if ((j->Flags & TILA_EI_LOPPUTULOSTA) || j->Totaltime <= 0) {
        r.summa = 0;
        r.matka = 0;
        break;
      }
      r.summa += static_cast<std::uint32_t>(j->Totaltime);
      if (Sarja_Kelpaa(j->ClassID)) r.matka += sarjat[j->ClassID].Distance;
    }
    rivit.push_back(r);
  }
  if (rivit.empty()) return 0;
  std::qsort(rivit.data(), rivit.size(), sizeof(Tilannerivi), Vertaa_Tilannerivit);

  int kirjoitettu = 0;
  const std::int32_t karki = static_cast<std::int32_t>(rivit.front().summa);
  int sija = 0;
  std::size_t i = 0;
  for (; i < rivit.size() && rivit[i].summa >= 1; ++i) {
    // Equal times share a place; a new status group starts a new one.
    if (i == 0 || rivit[i].summa != rivit[i - 1].summa || rivit[i].tila != rivit[i - 1].tila)
      sija = static_cast<int>(i) + 1;
    Kirjoita_Joukkueen_Osuusrivi(tiedosto, sarja, rivit[i].joukkue, static_cast<std::int32_t>(rivit[i].summa), sija,
                                 osuus, malli, karki);
    ++kirjoitettu;
  }
  if (lista >= 0 && lista < ONLINELISTOJA && onlinelistat[lista].keskeneraiset) {
    for (; i < rivit.size(); ++i) {
      Kirjoita_Joukkueen_Osuusrivi(tiedosto, sarja, rivit[i].joukkue, 0, OSUUSRIVI_EI_SIJAA, osuus, malli, karki);
      ++kirjoitettu;
    }
  }
  return kirjoitettu;
}

HANDLE Kaynnista_Ohjelma(const char* komentorivi, int nayta, int odota) {
  STARTUPINFO alku{};
  alku.cb = sizeof alku;
  alku.dwFlags = STARTF_USESHOWWINDOW;
  alku.wShowWindow = static_cast<WORD>(nayta ? SW_SHOW : SW_HIDE);
  PROCESS_INFORMATION prosessi{};
  if (!CreateProcess(nullptr, komentorivi, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | CREATE_DEFAULT_ERROR_MODE,
                     nullptr, nullptr, &alku, &prosessi)) {
    Nayta_Virhekoodi_Saikeesta(static_cast<int>(GetLastError()), "CreateProcess failed");
    return INVALID_HANDLE_VALUE;
  }
  if (prosessi.hThread) CloseHandle(prosessi.hThread);
  if (!odota) return prosessi.hProcess;
  WaitForSingleObject(prosessi.hProcess, INFINITE);
  CloseHandle(prosessi.hProcess);
  return nullptr;
}

void Pysayta_Onlinelistat() {
  for (Onlinelista& ol : onlinelistat)
    if (ol.saie != nullptr) ol.keskeyta = true;
  for (int i = 0; i < 3000; ++i) {
    bool kaynnissa = false;
    for (Onlinelista& ol : onlinelistat)
      if (ol.saie != nullptr && WaitForSingleObject(ol.saie, 0) == WAIT_TIMEOUT) kaynnissa = true;
    if (!kaynnissa) break;
    // A worker may be waiting for this thread to write its page.
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    Sleep(10);
  }
  for (Onlinelista& ol : onlinelistat) {
    if (ol.saie == nullptr || WaitForSingleObject(ol.saie, 0) == WAIT_TIMEOUT) continue;
    CloseHandle(ol.saie);
    ol.saie = nullptr;
  }
}

LRESULT MsgOnlineSivu(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  auto* pyynto = reinterpret_cast<Onlinesivu*>(lParam);
  if (pyynto == nullptr || wParam >= static_cast<WPARAM>(ONLINELISTOJA)) return 0;
  Kirjoita_Sivu(static_cast<int>(wParam), *pyynto);
  return 1;
}

namespace {
// The worker's light goes through the user-interface thread, which ends slots.
void Aseta_Listan_Valo(int s, int tila) {
  PostMessage(paaikkuna, VIESTI_ONLINEVALO, static_cast<WPARAM>(s), static_cast<LPARAM>(tila));
}
}  // namespace

LRESULT MsgOnlineValo(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  if (wParam >= static_cast<WPARAM>(ONLINELISTOJA)) return 0;
  const int valo = ONLINELISTOJEN_VALOT + static_cast<int>(wParam);
  if (Anna_Merkkivalo(valo) < 0) return 0;
  Aseta_Merkkivalo(valo, static_cast<int>(lParam));
  return 1;
}

DWORD Online_Lista_saie(void* param) {
  const int s = static_cast<int>(reinterpret_cast<std::intptr_t>(param));
  if (s < 0 || s >= ONLINELISTOJA) return 0;
  Onlinelista& ol = onlinelistat[s];
  ol.kaynnissa = true;
  ol.vaihe = 100;
  bool pysahtyi = false;
  for (int kierros = 0; !ol.keskeyta; ++kierros) {
    Onlinesivu sivu;
    sivu.kierros = kierros;
    // The page is written where the race data change; the slow rest is ours.
    SendMessage(paaikkuna, VIESTI_ONLINESIVU, static_cast<WPARAM>(s), reinterpret_cast<LPARAM>(&sivu));
    if (sivu.tulos == SIVU_LOPPU) break;
    if (Raportoi(s, sivu)) {
      pysahtyi = true;
      break;
    }
    if (!ol.keskeyta) {
      ol.vaihe = 600;
      // A copy and a rename: a reader of the target never sees half a page.
      if (!CopyFile(sivu.tilapainen, sivu.kohde, FALSE)) {
        Kirjaa(s, "list #%d, CopyFile error");
        pysahtyi = true;
      }
    }
    ol.vaihe = 650;
    if (!DeleteFile(sivu.tilapainen)) Kirjaa(s, "list #%d, DeleteFile error");
    if (pysahtyi || ol.keskeyta) break;
    ol.vaihe = 700;
    if (std::strlen(sivu.komento) > 2) {
      Kaynnista_Ohjelma(sivu.komento, 0, 1);
    } else if (ftp_profiili.kirjautunut) {
      if (Laheta_Tiedosto_FTP(paaikkuna, sivu.kohde)) Aseta_Listan_Valo(s, VALO_VIHREA);
    }
    if (!sivu.yksittain || sivu.viimeinen) break;
    ol.vaihe = 200;
  }
  if (pysahtyi) Aseta_Listan_Valo(s, VALO_PUNAINEN);
  ol.vaihe = 900;
  ol.kaynnissa = false;
  return 0;
}

namespace {
// User-interface thread only. The slot's warning is open: the timer's
// starts that its message loop delivers neither wait nor warn once more.
bool varoitus_auki[ONLINELISTOJA];
// Workers started per slot, so that a Cancel stops only the run it warned of.
unsigned ajokerta[ONLINELISTOJA];
}  // namespace

LRESULT MsgOnlineLista(HWND ikkuna, UINT, WPARAM wParam, LPARAM) {
  // The seventh slot of the table is never configured: it does not exist here.
  if (wParam >= static_cast<WPARAM>(ONLINELISTOJA)) return 0;
  const int s = static_cast<int>(wParam);
  Onlinelista& ol = onlinelistat[s];
  if (ol.saie != nullptr) {
    // The thread itself tells whether the previous run has ended; the flag
    // alone would let a second worker start beside a cancelled one.
    bool paattynyt = false;
    for (int i = 0; i < (varoitus_auki[s] ? 1 : 120); ++i) {
      if (WaitForSingleObject(ol.saie, 0) != WAIT_TIMEOUT) {
        paattynyt = true;
        break;
      }
      if (!varoitus_auki[s]) {
        // The worker may be waiting for this thread to write its page.
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        Sleep(10);
      }
    }
    if (!paattynyt) {
      if (varoitus_auki[s]) return -1;
      char otsikko[64];
      std::snprintf(otsikko, sizeof otsikko, "OnLine seuranta %d on vaiheessa %d.", s + 1, static_cast<int>(ol.vaihe));
      const unsigned kerta = ajokerta[s];
      varoitus_auki[s] = true;
      const int vastaus =
          MessageBox(ikkuna, "Edellinen seuranta on kesken (Peruuta/Cancel=katkaise se)", otsikko, MB_RETRYCANCEL);
      varoitus_auki[s] = false;
      if (vastaus == IDCANCEL && ajokerta[s] == kerta) ol.keskeyta = true;
      return -1;
    }
    CloseHandle(ol.saie);
    ol.saie = nullptr;
  }
  ol.vaihe = 0;
  if (Kilpailijoita_Varattu() - poistettuja < 1) return 0;
  ol.keskeyta = false;
  ol.kaynnissa = false;
  DWORD tunnus = 0;
  ol.saie = CreateThread(nullptr, 0, Online_Lista_saie, reinterpret_cast<void*>(static_cast<std::intptr_t>(s)), 0,
                         &tunnus);
  if (ol.saie == nullptr) return -1;
  ++ajokerta[s];
  // A running list shows its light, labelled as arming labels it, yellow
  // until the worker reports.
  const int valo = ONLINELISTOJEN_VALOT + s;
  char nimi[12];
  if (Anna_Merkkivalo(valo) < 0 || Anna_Merkkivalon_Nimi(valo, nimi) < 1) {
    std::snprintf(nimi, sizeof nimi, "%d. Li", s + 1);
    Aseta_Merkkivalon_Nimi(valo, nimi);
  }
  Aseta_Merkkivalo(valo, VALO_KELTAINEN);
  Sleep(20);
  int kierros = 0;
  for (; kierros < 120 && !ol.kaynnissa && WaitForSingleObject(ol.saie, 0) == WAIT_TIMEOUT; ++kierros) Sleep(4);
  if (kierros > 100) Kirjaa(s, "Seuranta %d käynnistyksessä oli viivettä");
  return 0;
}
