#include "publish/sarjakisa_html.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <strings.h>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "publish/html_otsikot.h"
#include "publish/html_rivit.h"
#include "publish/html_sarjat.h"
#include "publish/html_sivu.h"
#include "publish/html_solut.h"
#include "publish/htmlrivin_parametrit.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/merkisto.h"
#include "racedata/otsikot.h"
#include "racedata/rivimallit.h"
#include "racedata/sarja.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/sijoitus.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tietokentat.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tulostila.h"
#include "racedata/yhteiset.h"
#include "results/tuloslistat.h"
#include "results/tulostesarakkeet.h"

namespace {

constexpr int KENTTA_OSAKILPAILUT = 206;
constexpr int LISTALAJI_SARJAKISA = 37;
constexpr int OTSIKKOLAJI_TULOKSET = 1;
// The layout kind of the series standings in the layout dialog.
constexpr int MALLILAJI_SARJAKISA = 1461;
constexpr const char* OMAT_MALLIT = "omatHTMLmallit";
// The row back to the class list after each class.
constexpr const char* PALUURIVI =
    "<tr class='SARJALUETTELO'><td colspan='%d'><a href='#Sarjat'>%s</a></td></tr>\r\n";

int Sarakkeita(const Rivimalli* malli) {
  if (malli == nullptr) return 0;
  return std::clamp(malli->sarakkeita, 0, RIVIMALLIN_SARAKKEITA);
}

bool Kaytossa(const Rivimalli* malli, int i) { return i < Sarakkeita(malli) && malli->sarake[i].kentta >= 1; }

const char* Parillisuus(int k) { return k % 2 == 0 ? "class='even'" : "class='odd'"; }

// The race id read from the part race's file; blanks after it dropped.
std::string Osakisan_Tunnus(int k) {
  if (k < 0 || k >= OSAKISOJA_ENINTAAN) return {};
  const char* t = osakisojen_tunnukset[k];
  std::string tunnus(t, strnlen(t, sizeof osakisojen_tunnukset[k]));
  while (!tunnus.empty() && tunnus.back() == ' ') tunnus.pop_back();
  return tunnus;
}

// The race name of the part race's file; without one the file's name and
// extension.
std::string Osakisan_Nimi(const std::string& polku) {
  char nimi[64] = "";
  if (Lue_Kisan_Nimi_Tiedostosta(polku.c_str(), nimi) > 0) return nimi;
  std::string p = polku.substr(0, polku.find("; ("));
  const std::size_t erotin = p.find_last_of("/\\");
  return erotin == std::string::npos ? p : p.substr(erotin + 1);
}

struct Lohko {
  int sarake = -1;  // the layout column of the part races; -1 none
  int ennen = 0;    // cells before it
  int jalkeen = 0;  // cells after it
  int leveys = 1;   // cells of one part race
};

Lohko Etsi_Lohko(const Rivimalli* malli) {
  Lohko l;
  for (int i = 0; Kaytossa(malli, i); ++i) {
    const Rivimalli::Sarake& s = malli->sarake[i];
    if (s.kentta == KENTTA_OSAKILPAILUT && l.sarake < 0) {
      l.sarake = i;
      l.leveys = Sarakkeen_Ryhman_Solut(malli, i);
      continue;
    }
    if (s.tasaus == 'A') continue;
    ++(l.sarake < 0 ? l.ennen : l.jalkeen);
  }
  return l;
}

std::string Muotoile(const char* muoto, int luku, const std::string& a, const std::string& b = {},
                     const std::string& c = {}) {
  std::vector<char> rivi(64 + a.size() + b.size() + c.size());
  std::snprintf(rivi.data(), rivi.size(), muoto, luku, a.c_str(), b.c_str(), c.c_str());
  return rivi.data();
}

// The rows that name the part races, an arrow over each race's own cells.
std::string Osakisarivit(const Lohko& l, const std::vector<std::string>& osakisat) {
  const int n = static_cast<int>(std::min<std::size_t>(osakisat.size(), OSAKISOJA_ENINTAAN));
  std::string r;
  for (int k = 0; k < n; ++k) {
    const std::string luokka = Parillisuus(k);
    const std::string& polku = osakisat[static_cast<std::size_t>(k)];
    const std::string nimi =
        Html_Teksti(Osakisan_Tunnus(k).c_str()) + " " + Html_Teksti(Osakisan_Nimi(polku).c_str());
    r += "<tr class='SARJALUETTELO'>\r\n";
    // A block in the first column leaves no cell before it: the name goes after it.
    if (l.ennen > 0) r += Muotoile("<td colspan='%d' %s>%s</td>\r\n", l.ennen, luokka, nimi);
    if (l.sarake >= 0) {
      std::string solu = luokka;
      if (l.leveys > 1) solu = "colspan='" + std::to_string(l.leveys) + "' " + luokka;
      for (int j = 0; j < n; ++j) r += "<td " + solu + (j == k ? ">&darr;</td>\r\n" : "> </td>\r\n");
      if (l.ennen < 1)
        r += Muotoile("<td colspan='%d' %s>%s</td>\r\n", std::max(l.jalkeen, 1), luokka, nimi);
      else if (l.jalkeen > 0)
        r += Muotoile("<td colspan='%d' %s> </td>\r\n", l.jalkeen, luokka);
    }
    r += "</tr>\r\n";
  }
  return r;
}

// One part of a part race's heading in the block's tags, with the race's
// even/odd class.
std::string Osan_Otsikko(const Rivimalli* malli, int sarake, int osa, int k, const std::string& teksti) {
  char avaus[HTML_SOLUN_KOKO + 32], sulku[HTML_SOLUN_KOKO];
  Avaa_Osasolu_HTML(avaus, sarake, osa, malli, malli->sarake[sarake].lihavoitu == 'B', 1);
  Lisaa_Tagiin_Attribuutti(avaus, sizeof avaus, Parillisuus(k));
  Sulje_Osasolu_HTML(sulku, sarake, osa, malli, 1);
  return avaus + Html_Teksti(teksti.c_str()) + sulku;
}

}  // namespace

int Kirjoita_Sarjakisan_Otsikkorivit_HTML(int tiedosto, const Rivimalli* malli,
                                          const std::vector<std::string>& osakisat) {
  const Lohko l = Etsi_Lohko(malli);
  std::string r = Osakisarivit(l, osakisat);
  const int n = static_cast<int>(std::min<std::size_t>(osakisat.size(), OSAKISOJA_ENINTAAN));
  // The labels are read into one buffer: each is copied before the next.
  const std::string sija = Lue_Otsikko("Sija", "Sija");
  const std::string ero = Lue_Otsikko("Ero", "Ero");
  const std::string plussa(1, Plussaero);
  r += "<tr>";
  int solut = 0;
  for (int i = 0; Kaytossa(malli, i); ++i) {
    const Rivimalli::Sarake& s = malli->sarake[i];
    if (i == l.sarake) {
      for (int k = 0; k < n; ++k) {
        r += Osan_Otsikko(malli, i, 1, k, Osakisan_Tunnus(k));
        if (s.optiot & SARAKEOPTIO_SIJA) {
          const std::string teksti = (s.optiot & SARAKEOPTIO_SIJA_JA_ERO) ? plussa + ero + " (" + sija + ")" : sija;
          r += Osan_Otsikko(malli, i, 2, k, teksti);
        }
        if ((s.optiot & SARAKEOPTIO_ERO) && !(s.optiot & SARAKEOPTIO_SIJA_JA_ERO))
          r += Osan_Otsikko(malli, i, 3, k, plussa + ero);
        r += "\r\n";
        solut += l.leveys;
      }
      continue;
    }
    char teksti[128];
    if (s.otsikko[0] != '\0')
      std::snprintf(teksti, sizeof teksti, "%.*s", static_cast<int>(sizeof s.otsikko), s.otsikko);
    else
      Sarakkeen_Otsikko(s.kentta, teksti);
    if (teksti[0] != '\0') {
      char avaus[HTML_SOLUN_KOKO], sulku[HTML_SOLUN_KOKO];
      Avaa_HTML_solu(avaus, i, malli, s.lihavoitu == 'B', 1);
      Sulje_HTML_solu(sulku, i, malli, 1);
      r += avaus + Html_Teksti(teksti) + sulku + "\r\n";
    }
    if (s.tasaus != 'A') ++solut;
  }
  Kirjoita_Teksti_Utf8(tiedosto, r + "</tr>\r\n");
  return solut;
}

namespace {

// The own-layout file of the series: its own key of [omatHTMLmallit], else
// the section's first key. Empty when neither names a file.
std::string Mallitiedosto(const char* tunniste) {
  char tiedosto[MAX_PATH + 1] = "";
  if (GetPrivateProfileString(OMAT_MALLIT, tunniste, "", tiedosto, sizeof tiedosto, ini_polku) > 0) return tiedosto;
  if (Lue_Osion_N_Arvo(0, OMAT_MALLIT, ini_polku, tiedosto, sizeof tiedosto) > 0) return tiedosto;
  return {};
}

bool Sama_Tiedosto(const std::string& a, const char* b) {
  std::error_code virhe;
  return strcasecmp(a.c_str(), b) == 0 || std::filesystem::equivalent(a, b, virhe);
}

// The chosen classes in use with competitors (their counts refreshed); every
// class in use without a choice.
std::vector<int> Sivun_Sarjat(const std::vector<int>& valitut) {
  std::vector<int> ehdokkaat = valitut;
  if (ehdokkaat.empty())
    for (int s = 1; s < MaximiSarjat; ++s) ehdokkaat.push_back(s);
  std::vector<int> sarjalista;
  for (int s : ehdokkaat) {
    if (s < 1 || s >= MaximiSarjat || !Sarja_Kelpaa(s)) continue;
    Tilastolaskuri laskurit[9] = {};
    const int jasenia = Laske_Sarjan_Tilastot(s, 0, laskurit);
    sarjat[s].Athletes = static_cast<std::uint16_t>(std::clamp(jasenia, 0, 65535));
    if (jasenia > 0) sarjalista.push_back(s);
  }
  return sarjalista;
}

}  // namespace

bool Sarjakisan_Tunniste_Kelpaa(HWND dialogi, const char* tunniste) {
  if (tunniste != nullptr && std::strlen(tunniste) >= 4) return true;
  MessageBox(dialogi, "Sarjakisoilla pitää olla tunniste", "Varoitus", MB_OK | MB_ICONWARNING);
  if (tunniste != nullptr && tunniste[0] != '\0')
    MessageBox(dialogi, "Tunnisteen vähimmäispituus on 4 merkkiä", "Varoitus", MB_OK | MB_ICONWARNING);
  return false;
}

int Palauta_Sarjakisan_Malli(const char* tunniste) {
  // A series named as the layout section has its part races and rules there:
  // a copy would replace them with those stored with the layout.
  if (tunniste == nullptr || tunniste[0] == '\0' || strcasecmp(tunniste, SARJAKISAN_MALLIOSIO) == 0) return 0;
  char kuvaus[MAX_PATH + 1] = "";
  if (GetPrivateProfileString(tunniste, "HTMLkuvaus", "", kuvaus, sizeof kuvaus, ini_polku) == 0) return 0;
  char tiedosto[MAX_PATH + 1] = "";
  if (GetPrivateProfileString(OMAT_MALLIT, tunniste, "", tiedosto, sizeof tiedosto, ini_polku) == 0) return 0;
  // There the series' section holds its part races and rules, not a layout.
  if (Sama_Tiedosto(tiedosto, ini_polku)) return 0;
  // A file that has lost the series' section must not empty the layout in use.
  char arvo[8];
  if (Lue_Osion_N_Arvo(0, tunniste, tiedosto, arvo, sizeof arvo) < 0) return 0;
  // Section names are compared without case: the layout section is also
  // [Sarjakisa], whose Tunniste (the series last used) the copy would empty
  // or replace with the one stored with the layout.
  char viimeisin[MAX_PATH + 1] = "";
  GetPrivateProfileString(SARJAKISAN_MALLIOSIO, "Tunniste", "", viimeisin, sizeof viimeisin, ini_polku);
  const int kopioitu = Kopioi_Ini_Osio(tunniste, tiedosto, SARJAKISAN_MALLIOSIO, ini_polku);
  WritePrivateProfileString(SARJAKISAN_MALLIOSIO, "Tunniste", viimeisin[0] != '\0' ? viimeisin : nullptr, ini_polku);
  return kopioitu;
}

int Muokkaa_Sarjakisan_Mallia(HWND dialogi, const char* tunniste) {
  if (!Sarjakisan_Tunniste_Kelpaa(dialogi, tunniste)) return -1;
  Palauta_Sarjakisan_Malli(tunniste);
  DialogBoxParam(instanssi, "HTMLRIVIN_PARAMETRIT", dialogi, DlgHtmlrivinParametrit,
                 MAKELPARAM(0, MALLILAJI_SARJAKISA));
  const std::string tiedosto = Mallitiedosto(tunniste);
  // The series' own section of the settings file holds its part races and
  // rules: a layout copied there would empty it first.
  if (tiedosto.empty() || Sama_Tiedosto(tiedosto, ini_polku)) return 0;
  char kaytossa[MAX_PATH + 1] = "", tallessa[MAX_PATH + 1] = "";
  GetPrivateProfileString(SARJAKISAN_MALLIOSIO, "Field_1", "", kaytossa, sizeof kaytossa, ini_polku);
  Kopioi_Ini_Osio(SARJAKISAN_MALLIOSIO, ini_polku, tunniste, tiedosto.c_str());
  // A file that could not be written must not be named as holding the layout.
  GetPrivateProfileString(tunniste, "Field_1", "", tallessa, sizeof tallessa, tiedosto.c_str());
  if (std::strcmp(kaytossa, tallessa) != 0) {
    MessageBox(dialogi, ("Tiedostoa ei voitu kirjoittaa:\n" + tiedosto).c_str(), "Varoitus", MB_OK | MB_ICONERROR);
    return -1;
  }
  WritePrivateProfileString(tunniste, "HTMLkuvaus", tiedosto.c_str(), ini_polku);
  // Restoring looks the file up under the series' key.
  WritePrivateProfileString(OMAT_MALLIT, tunniste, tiedosto.c_str(), ini_polku);
  return 1;
}

int Kirjoita_Sarjakisan_HTML(HWND dialogi, const char* tunniste, const std::vector<int>& valitut,
                             const std::vector<std::string>& osakisat) {
  Palauta_Sarjakisan_Malli(tunniste);
  const std::vector<int> sarjalista = Sivun_Sarjat(valitut);
  if (sarjalista.empty()) return 0;

  char alku[MAX_PATH + 1] = "";
  GetPrivateProfileString("Tulostus", "WWWKansio", kansio, alku, sizeof alku, ini_polku);
  char polku[MAX_PATH + 1] = "";
  if (Kysy_Tallennustiedosto(dialogi, alku, "htm", "Mihin HTML-tiedosto kirjoitetaan", polku,
                             "HTML-files(*.htm;*.html)\0*.htm;*.html\0") != 0)
    return 0;
  int t = Luo_Tulostiedosto(polku);
  if (t < 0) {
    MessageBox(dialogi, (std::string("Tiedostoa ei voitu luoda:\n") + polku).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
    return -1;
  }

  Rivimalli malli{};
  if (Lue_Rivimalli(SARJAKISAN_MALLIOSIO, ini_polku, &malli) < 1) {
    Sulje_Tulostiedosto(t, nullptr);
    MessageBox(dialogi, "Ei määritetty tietosarakkeita", SARJAKISAN_MALLIOSIO, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const int nimisolu = Kentan_Sarakenumero(&malli, KENTTA_NAME);
  std::vector<std::int16_t> lista;
  try {
    lista.resize(static_cast<std::size_t>(std::max(Maximi, 0)) + 2);
  } catch (const std::bad_alloc&) {
    Sulje_Tulostiedosto(t, nullptr);
    return -1;
  }

  Kirjoita_HTML_Sivun_Alku(&t, LISTALAJI_SARJAKISA, nullptr, SARJAKISAN_MALLIOSIO, nullptr, OTSIKKOLAJI_TULOKSET);
  if (sarjalista.size() > 1) {
    std::vector<std::int16_t> luettelo(sarjalista.begin(), sarjalista.end());
    luettelo.push_back(-1);
    Kirjoita_Sarjaluettelo_HTML(t, LISTALAJI_SARJAKISA, luettelo.data(), 80, 0, malli.sarjahaku);
  }
  Kirjoita_Teksti_Utf8(t, Taulukon_Alku(malli));
  int sarakkeita = 0;
  if (!malli.sarjansarakeotsikot) sarakkeita = Kirjoita_Sarjakisan_Otsikkorivit_HTML(t, &malli, osakisat);

  int riveja = 0;
  for (const int sarja : sarjalista) {
    const int maara = Hae_Sarjan_Tulosjarjestys(sarja, lista.data());
    if (maara < 1) continue;
    if (malli.sarjansarakeotsikot) sarakkeita = Kirjoita_Sarjakisan_Otsikkorivit_HTML(t, &malli, osakisat);
    // The class heading row brings the class's comment with it, escaped.
    Kirjoita_Sarjan_Otsikkorivi_HTML(t, sarja, sarakkeita, nimisolu, nullptr);
    riveja += Kirjoita_Sarjan_Tulokset_HTML(t, &malli, sarakkeita, Maali_Tulostustarkkuus,
                                            static_cast<std::uint16_t>(sarja), lista.data(),
                                            static_cast<std::uint32_t>(maara), -1);
    Kirjoita_Sarjan_Alatunniste_HTML(sarja, t, SARJAKISAN_MALLIOSIO, sarakkeita, OTSIKKOLAJI_TULOKSET);
    Kirjoita_Takaisin_Sarjoihin_HTML(t, sarakkeita, false, PALUURIVI);
  }
  Kirjoita_Teksti_Utf8(t, "</table>\r\n");
  Kirjoita_HTML_Sivun_Loppu(t, SARJAKISAN_MALLIOSIO, OTSIKKOLAJI_TULOKSET);
  char nimi[MAX_PATH + 1] = "";
  Sulje_Tulostiedosto(t, nimi);
  // A page cut short (a full disk) must not pass for a written one.
  if (Tulostiedoston_Virhe() != 0) {
    MessageBox(dialogi, (std::string("Tiedostoa ei voitu kirjoittaa:\n") + nimi).c_str(), "Tuloste",
               MB_OK | MB_ICONERROR);
    return -1;
  }
  return riveja;
}
