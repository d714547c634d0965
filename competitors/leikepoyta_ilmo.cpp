// Entries from text pasted from the clipboard.
#include "competitors/leikepoyta_ilmo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "classes/sarjataulukko.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/lisenssit_dialogi.h"
#include "competitors/urheilijakortti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/haut.h"
#include "racedata/kilpailija.h"
#include "racedata/leikepoyta.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/nimet.h"
#include "racedata/salasanat.h"
#include "racedata/sarja.h"
#include "racedata/sarjasuodatin.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"
#include "timing/sarjan_tila.h"

Leikepoydan_Asetukset leikepoydan_asetukset;
int autosarjat = 0;

namespace {

constexpr const char* OSIO = "CLIPBOARD";
constexpr int VIRTUAALISARAKKEITA = 3;
constexpr int VIRTUAALIRUUTUJA = 18;

struct Sarakeasetus {
  const char* avain;
  const char* oletus;
  char alle_a;  // what a value below "A" becomes (0: stays unused)
  int ruutu;
};
const Sarakeasetus SARAKKEET[LS_SARAKKEITA] = {
    {"LISENSSI", "A", 0, LEI_SARAKE_LISENSSI}, {"NIMI", "C", 'C', LEI_SARAKE_NIMI},
    {"SVUOSI", "E", 0, LEI_SARAKE_SVUOSI},     {"SARJA", "D", 'D', LEI_SARAKE_SARJA},
    {"SEURA", "F", 0, LEI_SARAKE_SEURA},       {"FISKOODI", "G", 0, LEI_SARAKE_FISKOODI},
    {"MAAKOODI", " ", 0, LEI_SARAKE_MAA},      {"NUMERO", " ", 0, LEI_SARAKE_NUMERO},
};

// The row of 513 read last: a double click follows the selection of its
// row, and the row is not read (nor its boxes shown) twice. Anything done in
// between (a box ticked, a letter changed) lets a double click read it again.
LRESULT luettu_rivi = -1;

// A box whose value the reading of a line uses.
bool Lukuasetus(int ruutu) {
  if (ruutu == LEI_VALIT || ruutu == LEI_EROTTIMET) return true;
  for (const Sarakeasetus& s : SARAKKEET)
    if (s.ruutu == ruutu) return true;
  return false;
}

// The length of the separator written at p: "0x" and two hex digits, "\t", or one character.
int Erottimen_Pituus(const char* p) {
  if (p[0] == '0' && p[1] == 'x' && On_Heksaa(p + 2, 2)) return 4;
  if (p[0] == '\\' && p[1] == 't') return 2;
  return 1;
}

// The decimal value at the start of a field (blanks and a sign first), read
// up to the first other character; a value past `suurin` is no value (0).
long long Kentan_Luku(const char* p, long long suurin) {
  while (*p == ' ') ++p;
  const bool miinus = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long arvo = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    arvo = arvo * 10 + (*p - '0');
    if (arvo > suurin) return 0;
  }
  return miinus ? -arvo : arvo;
}

// A field of at most n characters up to ';', aligned left and ended by a NUL
// (the target holds n + 1 bytes). Its length.
int Kopioi_Sarake(char* kohde, const char* kentta, int n) {
  Kopioi_Kentta(kohde, kentta, ';', n, ' ');
  kohde[n] = '\0';
  const int pituus = Tasaa_Kentta_Vasemmalle(kohde, n);
  kohde[pituus < 0 ? 0 : pituus] = '\0';
  return pituus;
}

// The field number (0 for "A") of the column letter in the edit; -1 when it is no letter.
int Sarakkeen_Numero(HWND d, int ruutu) { return ::Sarakkeen_Numero(Ruudun_Teksti(d, ruutu).c_str()) - 1; }

// The separators of 1106 decoded; none when the box is empty.
std::string Dialogin_Erottimet(HWND d) {
  char erottimet[EROTINTEKSTI_ENINTAAN + 1];
  Pura_Erotinmerkit(Ruudun_Teksti(d, LEI_EROTTIMET).c_str(), erottimet, sizeof erottimet);
  return erottimet;
}

int Dialogin_Valit(HWND d) { return static_cast<int>(GetDlgItemInt(d, LEI_VALIT, nullptr, FALSE)); }

void Nayta_Asetukset(HWND d) {
  const Leikepoydan_Asetukset& a = leikepoydan_asetukset;
  SetDlgItemInt(d, LEI_VALIT, static_cast<UINT>(a.valit), FALSE);
  char erottimet[EROTINTEKSTI_ENINTAAN + 1];
  Pura_Erotinmerkit(a.erottimet, erottimet, sizeof erottimet);
  char teksti[4 * EROTTIMIA_NAYTETAAN + 1];
  Erotinmerkit_Tekstiksi(erottimet, teksti, sizeof teksti);
  SetDlgItemText(d, LEI_EROTTIMET, teksti);
  for (int i = 0; i < LS_SARAKKEITA; ++i) {
    const char kirjain[2] = {a.sarakkeet[i] > '@' ? a.sarakkeet[i] : '\0', '\0'};
    SetDlgItemText(d, SARAKKEET[i].ruutu, kirjain);
  }
  CheckDlgButton(d, LEI_TIIVISTYS, a.tiivistys ? BST_CHECKED : BST_UNCHECKED);
}

// The shortest run and the column letters of the dialog stay for the next opening.
void Muista_Asetukset(HWND d) {
  Leikepoydan_Asetukset& a = leikepoydan_asetukset;
  a.valit = Dialogin_Valit(d);
  for (int i = 0; i < LS_SARAKKEITA; ++i) {
    const int n = Sarakkeen_Numero(d, SARAKKEET[i].ruutu);
    a.sarakkeet[i] = n >= 0 ? static_cast<char>('A' + n) : ' ';
  }
}

// 1296 "&Vantra.iniin".
void Kirjoita_Asetukset(HWND d) {
  Muista_Asetukset(d);
  Leikepoydan_Asetukset& a = leikepoydan_asetukset;
  a.tiivistys = IsDlgButtonChecked(d, LEI_TIIVISTYS) == BST_CHECKED;
  // Cut at 31 characters between separators: the digits of a code cut in two
  // would become separators of their own and blank those digits out of every line.
  const std::string teksti = Ruudun_Teksti(d, LEI_EROTTIMET);
  std::size_t pituus = 0;
  while (pituus < teksti.size()) {
    const std::size_t seuraava = pituus + static_cast<std::size_t>(Erottimen_Pituus(teksti.c_str() + pituus));
    if (seuraava > 31) break;
    pituus = seuraava;
  }
  std::string erottimet = teksti.substr(0, pituus);
  // The settings file drops blanks around a value: a blank at either end is kept as its code.
  if (!erottimet.empty() && erottimet.back() == ' ') erottimet.replace(erottimet.size() - 1, 1, "0x20");
  if (!erottimet.empty() && erottimet.front() == ' ') erottimet.replace(0, 1, "0x20");
  std::snprintf(a.erottimet, sizeof a.erottimet, "%s", erottimet.c_str());

  Aloita_Asetusten_Kirjoitus();
  Kirjoita_Asetusluku(OSIO, "spaces", a.valit);
  Kirjoita_Asetus(OSIO, "TIIVISTYS", a.tiivistys ? "Y" : "N");
  for (int i = 0; i < LS_SARAKKEITA; ++i) {
    const char kirjain[2] = {a.sarakkeet[i], '\0'};
    Kirjoita_Asetus(OSIO, SARAKKEET[i].avain, kirjain);
  }
  Kirjoita_Asetus(OSIO, "Erottimet", a.erottimet);
  if (!Paata_Asetusten_Kirjoitus()) Ilmoita_Asetusten_Tallennusvirhe(d);
}

void Tyhjenna_Rivit(HWND d) {
  SendDlgItemMessage(d, LEI_RIVIT, LB_RESETCONTENT, 0, 0);
  luettu_rivi = -1;
}

// Reads the clipboard into 513 with the compression the dialog shows.
void Lue_Uudet_Rivit(HWND d) {
  Tyhjenna_Rivit(d);
  if (IsDlgButtonChecked(d, LEI_TIIVISTYS) == BST_CHECKED)
    Lue_Leikepoyta_Riveiksi(d, LEI_RIVIT, Dialogin_Erottimet(d).c_str(), Dialogin_Valit(d));
  else
    Lue_Leikepoyta_Riveiksi(d, LEI_RIVIT, nullptr, 0);
}

void Avaus(HWND d) {
  Aseta_Nakyva_Kilpailija(d, -1);
  Luo_Sarjojen_Valintaruudut(d, LIS_VIRTUAALIRUUDUT, VALINTARUUDUT_PAIKKA, 0, 0, 0, nullptr);
  Luo_Sarjojen_Valintaruudut(d, LIS_VIRTUAALIRUUDUT, SUODATIN_VAIN_VIRTUAALISET, VIRTUAALISARAKKEITA,
                             VIRTUAALIRUUTUJA, 0, nullptr);
  if (!leikepoydan_asetukset.luettu) Lue_Leikepoydan_Asetukset();
  Nayta_Asetukset(d);
  Nayta_Arvontaryhma(nullptr, d);
  const struct {
    int id, pituus;
  } rajat[] = {{LIS_NIMI, 33}, {LIS_SEURA, 37}, {LIS_KISAN_SARJA, 9}, {LIS_LISENSSI, 20}};
  for (const auto& r : rajat) SendDlgItemMessage(d, r.id, EM_LIMITTEXT, static_cast<WPARAM>(r.pituus), 0);
  Tayta_Sarjavalinta(GetDlgItem(d, LIS_SARJA), viimeisin_sarja > 0 ? viimeisin_sarja : 1, 0, nullptr);
  Nayta_Paikat(d);
  Lue_Uudet_Rivit(d);
  CheckDlgButton(d, LEI_AUTOSARJAT, autosarjat ? BST_CHECKED : BST_UNCHECKED);
}

void Lopetus(HWND d) {
  Muista_Asetukset(d);
  Sulje_Lisenssikanta();
  EndDialog(d, 0);
}

// A row of 513 chosen: a pasted line fills the form, a name-search row shows its competitor.
void Valitse_Rivi(HWND d, bool tuplaklikkaus) {
  const LRESULT rivi = SendDlgItemMessage(d, LEI_RIVIT, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  if (tuplaklikkaus && rivi == luettu_rivi) {
    luettu_rivi = -1;
    return;
  }
  luettu_rivi = rivi;
  const LRESULT data = SendDlgItemMessage(d, LEI_RIVIT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (data <= Kilpailijarivin_Data(0)) {
    const int karsina = Kilpailijarivin_Karsina(data);
    if (Nayta_Kisan_Kilpailija(d, karsina, 0) == 0) Aseta_Nakyva_Kilpailija(d, karsina);
    return;
  }
  autosarjat = IsDlgButtonChecked(d, LEI_AUTOSARJAT) == BST_CHECKED ? 1 : 0;
  const std::string teksti = Listaruudun_Teksti(d, LEI_RIVIT, static_cast<int>(rivi));
  Lisenssitieto tieto{};
  Pura_Leikepoytarivi(teksti.c_str(), &tieto, d, Dialogin_Valit(d), Dialogin_Erottimet(d).c_str());
}

// 1 "Hae &Lis.nroa": the register's athlete of the typed licence number.
void Hae_Lisenssilla(HWND d) {
  const long long lisenssi = Kentan_Luku(Ruudun_Teksti(d, LIS_LISENSSI).c_str(), 0xFFFFFFFFll);
  if (lisenssi < 1) return;
  Lisenssitieto tieto{};
  const int haku = Hae_Lisenssikannasta(static_cast<std::uint32_t>(lisenssi), &tieto);
  if (haku != 0) {
    // Without a register file the operator has been told already.
    if (haku != -1) MessageBox(d, "Kilpailijaa ei lisenssikannassa", "Varmista", MB_OK);
    return;
  }
  const int loytyi = Etsi_Kilpailija_Lisenssilla(static_cast<unsigned>(lisenssi), 0);
  if (loytyi >= 0) {
    Tee_Nykyiseksi(loytyi);
    Nayta_Kisan_Kilpailija(d, loytyi, 0);
  } else {
    Nayta_Kisan_Kilpailija(d, -1, 1);
  }
  Aseta_Nakyva_Kilpailija(d, loytyi);
  const char s = static_cast<char>(tieto.Sukupuoli);
  const bool nainen = s == 'N' || s == 'D' || s == 'L';
  CheckRadioButton(d, LIS_NAINEN, LIS_MIES, nainen ? LIS_NAINEN : LIS_MIES);
  SetDlgItemInt(d, LIS_VUOSI, static_cast<UINT>(tieto.Syntymavuosi), TRUE);
  int sarja = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  const int ikasarja = tieto.Ikasarja;
  if (ikasarja > 0 && Sarja_Kelpaa(ikasarja) && Sarjan_Tyyppi(sarjat[ikasarja]) != SARJATYYPPI_VIRTUAALI &&
      Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), ikasarja) > 0) {
    sarja = ikasarja;
    viimeisin_sarja = sarja;
  }
  SetDlgItemText(d, LIS_NIMI, tieto.Nimi);
  SetDlgItemText(d, LIS_SEURA, tieto.Seura);
  Ehdota_Ilmoittautujan_Numero(d, sarja);
}

// 510 "&Trim": the form's name, and outside FIS classes its club, tidied.
void Siisti_Lomake(HWND d) {
  const int sarja = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  const bool fis = sarja > 0 && Sarja_Kelpaa(sarja) && (sarjat[sarja].LiputA & SARJA_A_ON_FIS_SARJA) != 0;
  char nimi[32];
  Kopioi_Teksti_Kenttaan(nimi, Ruudun_Teksti(d, LIS_NIMI).c_str(), sizeof nimi);
  if (!fis) Poista_Keskinimet(nimi, sizeof nimi);
  Isot_Alkukirjaimet(nimi, sizeof nimi);
  SetDlgItemText(d, LIS_NIMI, Kentan_Teksti(nimi, sizeof nimi).c_str());
  if (fis) return;
  char seura[36];
  Kopioi_Teksti_Kenttaan(seura, Ruudun_Teksti(d, LIS_SEURA).c_str(), sizeof seura);
  Isot_Alkukirjaimet(seura, sizeof seura);
  Korjaa_Seuralyhenteet(seura, sizeof seura);
  SetDlgItemText(d, LIS_SEURA, Kentan_Teksti(seura, sizeof seura).c_str());
}

// 514 "&Swap": the shown competitor's first name word moves to the end.
void Vaihda_Nimen_Jarjestys(HWND d) {
  const int karsina = Nakyva_Kilpailija(d);
  Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return;
  Kaanna_Nimen_Jarjestys(k->Name, sizeof k->Name, 0);
  Kilpailijan_Kentta_Muuttui(karsina, KENTTA_NAME);
  Nayta_Kisan_Kilpailija(d, karsina, 0);
}

void Korjaa(HWND d) {
  const int karsina = Nakyva_Kilpailija(d);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return;
  Avaa_Urheilijakortti(d, karsina, 0, 0);
  Nayta_Kisan_Kilpailija(d, karsina, 0);
  if (k->ClassID > 0 && Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), k->ClassID) > 0)
    viimeisin_sarja = k->ClassID;
}

void Poista(HWND d) {
  const int karsina = Nakyva_Kilpailija(d);
  const Kilpailija* k = Kilpailija_Paikassa(karsina);
  if (k == nullptr || k->ClassID < 1) return;
  if (Poista_Kilpailija(karsina, 0, 1) < 0) return;
  Nayta_Kisan_Kilpailija(d, -1, 1);
  Aseta_Nakyva_Kilpailija(d, -1);
  Tarkista_Sarjataulukko();
  Nayta_Paikat(d);
}

// 531 "Hae &Nimellä": the race's competitors into 513 (pasted lines carry 0).
void Hae_Nimella(HWND d) {
  luettu_rivi = -1;
  Hae_Kisan_Nimella(d);
}

// No class has the line's code: refused, or created with "Autosarjat". The
// class, or 0.
int Sarja_Puuttuu(HWND d, const char* koodi) {
  if (!autosarjat) {
    MessageBox(d, koodi, "Sarjaa ei ole, valitse sopiva sarjaluettelosta", MB_OK);
    return 0;
  }
  if (static_cast<unsigned char>(koodi[0]) <= 64) {
    MessageBox(d, koodi, "Sarjatunnus ei kelpaa", MB_OK);
    return 0;
  }
  const int uusi = Perusta_Sarja(1, koodi, 0);
  if (uusi < 1) {
    MessageBox(d, koodi, "Sarjaa ei ole lisätty, valitse sopiva sarjaluettelosta", MB_OK);
    return 0;
  }
  // The peers would make a class of their own from the entry's code.
  if (tietueiden_jako) Laheta_Sarja_Lisays(uusi);
  Tarkista_Sarjataulukko();
  Tayta_Sarjavalinta(GetDlgItem(d, LIS_SARJA), uusi, 0, nullptr);
  MessageBox(d, koodi, "Uusi sarja on lisätty", MB_OK);
  return uusi;
}

}  // namespace

void Lue_Leikepoydan_Asetukset() {
  Leikepoydan_Asetukset& a = leikepoydan_asetukset;
  a.valit = Lue_Asetusluku(OSIO, "spaces", 4);
  const char tiivistys = Lue_Asetusmerkki(OSIO, "TIIVISTYS", "Y");
  a.tiivistys = tiivistys == 'Y' || tiivistys == 'y';
  for (int i = 0; i < LS_SARAKKEITA; ++i) {
    const char c = Lue_Asetusmerkki(OSIO, SARAKKEET[i].avain, SARAKKEET[i].oletus);
    a.sarakkeet[i] = c < 'A' && SARAKKEET[i].alle_a != 0 ? SARAKKEET[i].alle_a : c;
  }
  GetPrivateProfileString(OSIO, "Erottimet", "0x09, .:<>", a.erottimet, sizeof a.erottimet, ini_polku);
  a.luettu = true;
}

int Pura_Erotinmerkit(const char* teksti, char* erottimet, int n) {
  if (erottimet == nullptr || n < 1) return 0;
  int maara = 0;
  for (const char* p = teksti; p != nullptr && *p != '\0' && maara < n - 1;) {
    const int pituus = Erottimen_Pituus(p);
    const char c = pituus == 4 ? static_cast<char>(Heksanumeron_Arvo(p[2]) * 16 + Heksanumeron_Arvo(p[3]))
                   : pituus == 2 ? '\t'
                                 : *p;
    p += pituus;
    if (c == '\0' || c == ';' || std::memchr(erottimet, c, static_cast<std::size_t>(maara)) != nullptr) continue;
    erottimet[maara++] = c;
  }
  erottimet[maara] = '\0';
  return maara;
}

void Erotinmerkit_Tekstiksi(const char* erottimet, char* teksti, int n) {
  if (teksti == nullptr || n < 1) return;
  std::string tulos;
  for (int i = 0; erottimet != nullptr && erottimet[i] != '\0' && i < EROTTIMIA_NAYTETAAN; ++i) {
    const unsigned char c = static_cast<unsigned char>(erottimet[i]);
    char osa[8];
    if (c >= 32 && c != 127) std::snprintf(osa, sizeof osa, "%c", c);
    else std::snprintf(osa, sizeof osa, "0x%02X", c);
    tulos += osa;
  }
  std::snprintf(teksti, static_cast<std::size_t>(n), "%s", tulos.c_str());
}

int Lue_Leikepoyta_Riveiksi(HWND dialogi, int lista, const char* erottimet, int valit) {
  std::string teksti;
  if (!Lue_Leikepoydan_Teksti(dialogi, teksti) || teksti.empty()) return 0;
  const bool tiivista = erottimet != nullptr && erottimet[0] != '\0';
  std::size_t i = 0;
  while (true) {
    while (i < teksti.size() && static_cast<unsigned char>(teksti[i]) <= 32) ++i;
    if (i >= teksti.size()) break;
    char rivi[LEIKEPOYTARIVI_ENINTAAN + 1];
    int n = 0;
    for (; i < teksti.size() && teksti[i] != '\r' && teksti[i] != '\n'; ++i) {
      const char c = teksti[i];
      if (c == '"' || static_cast<unsigned char>(c) == 253) continue;
      // The rest of an overlong line is dropped, not made a line of its own.
      if (n < LEIKEPOYTARIVI_ENINTAAN) rivi[n++] = c == '\t' || c == ':' || c == ';' ? ';' : c;
    }
    rivi[n] = '\0';
    if (n < 4) continue;
    if (tiivista) Korvaa_Valit_Erottimella(rivi, valit < 1 ? 1 : valit, ';', erottimet);
    SendDlgItemMessage(dialogi, lista, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi));
  }
  return 20;
}

int Pura_Leikepoytarivi(const char* rivi, Lisenssitieto* tieto, HWND dialogi, int valit, const char* erottimet) {
  if (tieto == nullptr) return 0;
  *tieto = Lisenssitieto{};
  char r[LEIKEPOYTARIVI_ENINTAAN + 1];
  std::snprintf(r, sizeof r, "%s", rivi != nullptr ? rivi : "");
  if (erottimet != nullptr && erottimet[0] != '\0') Korvaa_Valit_Erottimella(r, valit < 1 ? 1 : valit, ';', erottimet);
  const int pituus = static_cast<int>(std::strlen(r));

  char koodi[9] = "";
  char* const maa = tieto->Sarjateksti + 8;  // the class code's 8 bytes, then the country
  int sarja = -1;
  for (int s = 0; s < LS_SARAKKEITA; ++s) {
    const int n = Sarakkeen_Numero(dialogi, SARAKKEET[s].ruutu);
    if (n < 0) continue;
    const char* kentta = Etsi_Kentan_Alku(r, n, ';', pituus);
    if (kentta == nullptr) continue;
    if (*kentta == '"') ++kentta;
    switch (s) {
      case LS_LISENSSI: {
        // A number past the record's 32 bits is no licence at all, not another one.
        const long long arvo = Kentan_Luku(kentta, 0xFFFFFFFFll);
        tieto->Lisenssi = arvo > 0 ? static_cast<std::uint32_t>(arvo) : 0;
        break;
      }
      case LS_NIMI: Kopioi_Sarake(tieto->Nimi, kentta, 32); break;
      case LS_SVUOSI: {
        long long vuosi = Kentan_Luku(kentta, 9999);
        if (vuosi < 0) vuosi = 1900 - vuosi;
        tieto->Syntymavuosi = static_cast<std::int16_t>(vuosi);
        break;
      }
      case LS_SARJA:
        Kopioi_Sarake(koodi, kentta, 8);
        for (char* p = koodi; *p != '\0'; ++p) *p = Isoksi(*p);
        std::memcpy(tieto->Sarjateksti, koodi, 8);
        tieto->Sukupuoli = static_cast<std::uint8_t>(koodi[0]);
        sarja = koodi[0] != '\0' ? Etsi_Sarja_Koodilla(koodi) : -1;
        break;
      case LS_SEURA: Kopioi_Sarake(tieto->Seura, kentta, 36); break;
      case LS_FISKOODI: Kopioi_Sarake(tieto->Fiskoodi, kentta, 10); break;
      case LS_MAAKOODI: Kopioi_Sarake(maa, kentta, 8); break;
      case LS_NUMERO: {
        // A bib the record's 16 bits cannot hold is left for the proposal.
        const long long numero = Kentan_Luku(kentta, 32767);
        tieto->Numero = static_cast<std::int16_t>(numero > 0 ? numero : 0);
        break;
      }
      default: break;
    }
  }

  if (sarja < 1) sarja = Sarja_Puuttuu(dialogi, koodi);
  if (sarja > 0) {
    Valitse_Sarja_Listasta(GetDlgItem(dialogi, LIS_SARJA), sarja);
    tieto->Ikasarja = static_cast<std::int16_t>(sarja);
    viimeisin_sarja = sarja;
  }

  if (tieto->Lisenssi > 0) SetDlgItemInt(dialogi, LIS_LISENSSI, tieto->Lisenssi, FALSE);
  else SetDlgItemText(dialogi, LIS_LISENSSI, "");
  SetDlgItemText(dialogi, LIS_FISKOODI, tieto->Fiskoodi);
  if (tieto->Syntymavuosi != 0) SetDlgItemInt(dialogi, LIS_VUOSI, static_cast<UINT>(tieto->Syntymavuosi), FALSE);
  else SetDlgItemText(dialogi, LIS_VUOSI, "");
  SetDlgItemText(dialogi, LIS_NIMI, tieto->Nimi);
  SetDlgItemText(dialogi, LIS_SEURA, tieto->Seura);
  SetDlgItemText(dialogi, LIS_MAA, maa);
  if (tieto->Numero >= 1) {
    SetDlgItemInt(dialogi, LIS_NUMERO, static_cast<UINT>(tieto->Numero), FALSE);
  } else {
    const int valittu = Valitun_Kohteen_Data(GetDlgItem(dialogi, LIS_SARJA));
    Ehdota_Ilmoittautujan_Numero(dialogi, sarja > 0 ? sarja : valittu);
  }
  const bool nainen = koodi[0] == 'N' || koodi[0] == 'D';
  CheckRadioButton(dialogi, LIS_NAINEN, LIS_MIES, nainen ? LIS_NAINEN : LIS_MIES);
  return 0;
}

INT_PTR DlgLeikepoyta(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaus(dialogi);
      return TRUE;
    case WM_COMMAND: {
      const WORD komento = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      // The reading of a line writes the form itself; only the operator's
      // clicks and the settings used in reading count as done in between.
      if (ilmoitus == BN_CLICKED || Lukuasetus(komento)) luettu_rivi = -1;
      if (komento == LEI_RIVIT) {
        if (ilmoitus == LBN_SELCHANGE || ilmoitus == LBN_DBLCLK) Valitse_Rivi(dialogi, ilmoitus == LBN_DBLCLK);
        return TRUE;
      }
      if (komento == LIS_SARJA) {
        if (ilmoitus == CBN_SELCHANGE) {
          const int sarja = Valitun_Kohteen_Data(GetDlgItem(dialogi, LIS_SARJA));
          if (sarja > 0) {
            viimeisin_sarja = sarja;
            Ehdota_Ilmoittautujan_Numero(dialogi, sarja);
          }
        }
        return TRUE;
      }
      if (ilmoitus != BN_CLICKED) return FALSE;
      switch (komento) {
        case LIS_HAE_LISENSSI: Hae_Lisenssilla(dialogi); return TRUE;
        case LIS_ILMOITA: Ilmoita_Lomakkeelta(dialogi); return TRUE;
        case LIS_TRIM: Siisti_Lomake(dialogi); return TRUE;
        case LEI_SWAP: Vaihda_Nimen_Jarjestys(dialogi); return TRUE;
        case LIS_KORJAA: Korjaa(dialogi); return TRUE;
        case LIS_POISTA: Poista(dialogi); return TRUE;
        case LIS_HAE_NIMELLA: Hae_Nimella(dialogi); return TRUE;
        case LEI_POISTA_RIVI: {
          const LRESULT rivi = SendDlgItemMessage(dialogi, LEI_RIVIT, LB_GETCURSEL, 0, 0);
          if (rivi >= 0) SendDlgItemMessage(dialogi, LEI_RIVIT, LB_DELETESTRING, static_cast<WPARAM>(rivi), 0);
          luettu_rivi = -1;
          return TRUE;
        }
        case LEI_VANHA_POIS: Tyhjenna_Rivit(dialogi); return TRUE;
        case LEI_UUTTA_TILALLE: Lue_Uudet_Rivit(dialogi); return TRUE;
        case LEI_INIIN: Kirjoita_Asetukset(dialogi); return TRUE;
        case LIS_VALMIS:
        case IDCANCEL: Lopetus(dialogi); return TRUE;
        default: return FALSE;
      }
    }
    case WM_CLOSE:
      Lopetus(dialogi);
      return TRUE;
    default:
      return FALSE;
  }
}
