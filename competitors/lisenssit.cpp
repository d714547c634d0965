// The e-mail mode of the registration desk LISENSSIT. Everything but the
// file, its rows and the licence of a row is the ordinary desk's.
#include "competitors/lisenssit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classes/massailmo.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/lisenssit_dialogi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/merkisto.h"
#include "racedata/nimet.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/tuontimaarittely.h"
#include "racedata/yhteiset.h"
#include "timing/ikkunarutiinit.h"

namespace {

constexpr int NIMEN_PITUUS = 32;
constexpr int SEURAN_PITUUS = 36;
constexpr int SARJAKOODIN_PITUUS = 8;
// The club line is looked for in the message's header; a shorter line (an
// empty one above all) ends the header.
constexpr int OTSAKERIVI_VAHINTAAN = 15;
constexpr int RIVI_VAHINTAAN = 3;
// The row text is compressed from this index on, so a short licence number
// at the start keeps its blanks.
constexpr int TIIVISTYS_ALKAA = 5;

constexpr int LISENSSIRIVI = 1;
constexpr int NIMIRIVI = 2;
constexpr int SARJARIVI = 4;
constexpr int KAIKKI_RIVIT = LISENSSIRIVI | NIMIRIVI | SARJARIVI;

std::FILE* sahkopostitiedosto = nullptr;
const Sahkopostimaarittely* maarittely = nullptr;
// The registration at hand; the club field keeps the club of the file.
Lisenssitieto tietue{};
char tiedoston_seura[SEURAN_PITUUS + 1] = "";

// One line of at most SAHKOPOSTIRIVI_ENINTAAN characters without its line
// end (the rest of a longer line is passed over). The length of the line as
// it stands in the file, line end counted; -1 at the end of the file.
int Lue_Rivi(std::FILE* tiedosto, char* rivi, int* pituus) {
  int luettu = 0;
  int n = 0;
  int c;
  while ((c = std::fgetc(tiedosto)) != EOF) {
    ++luettu;
    if (c == '\n') break;
    if (n < SAHKOPOSTIRIVI_ENINTAAN) rivi[n++] = static_cast<char>(c);
  }
  if (luettu == 0) return -1;
  if (n > 0 && rivi[n - 1] == '\r') --n;
  rivi[n] = '\0';
  // Mail saved as UTF-8 is read as the program's 8-bit text.
  bool korkeita = false;
  for (int i = 0; i < n && !korkeita; ++i) korkeita = static_cast<unsigned char>(rivi[i]) >= 0x80;
  if (korkeita && Kelvollinen_Utf8(rivi, n)) n = Muunna_Utf8_Latin1(rivi, n);
  *pituus = n;
  return luettu;
}

// The value of a line that begins with the label (case ignored) and holds
// the delimiter: the text after the first delimiter, leading blanks skipped.
const char* Merkin_Arvo(const char* rivi, const char* merkki, char erotin) {
  // A zero delimiter would be found at the line's end and the value read past it.
  if (merkki == nullptr || merkki[0] == '\0' || erotin == '\0') return nullptr;
  for (const char* m = merkki; *m != '\0'; ++m, ++rivi)
    if (*rivi == '\0' || Isoksi(*rivi) != Isoksi(*m)) return nullptr;
  const char* arvo = std::strchr(rivi - std::strlen(merkki), erotin);
  if (arvo == nullptr) return nullptr;
  ++arvo;
  while (*arvo == ' ' || *arvo == '\t') ++arvo;
  return arvo;
}

std::string Ilman_Loppuvalilyonteja(const char* teksti) {
  std::string s = teksti;
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// The class code into the record: upper case, blanks dropped, 8 blank-padded
// characters, and its class (0 none).
void Aseta_Sarjakoodi(Lisenssitieto* tieto, const char* arvo) {
  char koodi[SARJAKOODIN_PITUUS + 1] = "";
  int n = 0;
  for (const char* p = arvo; *p != '\0' && n < SARJAKOODIN_PITUUS; ++p)
    if (*p != ' ' && *p != '\t') koodi[n++] = Isoksi(*p);
  koodi[n] = '\0';
  std::memset(tieto->Sarjateksti, 0, sizeof tieto->Sarjateksti);
  std::memset(tieto->Sarjateksti, ' ', SARJAKOODIN_PITUUS);
  std::memcpy(tieto->Sarjateksti, koodi, static_cast<std::size_t>(n));
  const int sarja = n > 0 ? Etsi_Sarja_Koodilla(koodi) : 0;
  tieto->Ikasarja = static_cast<std::int16_t>(sarja > 0 ? sarja : 0);
}

void Aseta_Nimi(Lisenssitieto* tieto, const char* arvo) {
  // A tab would end the copy and cut the name short.
  std::string nimi = arvo;
  for (char& m : nimi)
    if (m == '\t') m = ' ';
  Kopioi_Teksti_Kenttaan(tieto->Nimi, nimi.c_str(), NIMEN_PITUUS);
  tieto->Nimi[NIMEN_PITUUS] = '\0';
}

// A licence number too large for the register is no licence: cut, it would
// be another athlete's.
std::uint32_t Lisenssinumero(const char* arvo) {
  while (*arvo == ' ' || *arvo == '\t') ++arvo;
  if (*arvo < '0' || *arvo > '9') return 0;
  const unsigned long long luku = std::strtoull(arvo, nullptr, 10);
  return luku > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(luku);
}

const char* Merkki(int i) {
  if (maarittely == nullptr || i >= maarittely->maara || i >= 4) return nullptr;
  return maarittely->kentat[i].merkki;
}

bool Nimi_Ensin() { return kilpailijalistan_jarjestys == 1689; }

// The row of a registration: from the sixth character on every run of two
// or more blanks or tabs becomes one ';'.
std::string Listarivi(const Lisenssitieto& t) {
  // A ';' or a run of blanks in the name would split the row's fields when
  // it is read back, and the rest of the name would be taken for the class.
  std::string nimi;
  for (const char* m = t.Nimi; *m != '\0'; ++m) {
    const bool tyhja = *m == ' ' || *m == '\t';
    if (tyhja && !nimi.empty() && nimi.back() == ' ') continue;
    nimi += *m == ';' ? ',' : tyhja ? ' ' : *m;
  }
  nimi = Ilman_Loppuvalilyonteja(nimi.c_str());
  if (nimi.empty()) nimi = "?";
  std::string koodi = Ilman_Loppuvalilyonteja(t.Sarjateksti);
  if (koodi.empty()) koodi = "?";
  char teksti[128];
  if (Nimi_Ensin())
    std::snprintf(teksti, sizeof teksti, "%s  %u  %s", nimi.c_str(), static_cast<unsigned>(t.Lisenssi), koodi.c_str());
  else
    std::snprintf(teksti, sizeof teksti, "%u  %s  %s", static_cast<unsigned>(t.Lisenssi), nimi.c_str(), koodi.c_str());
  std::string rivi;
  const std::size_t n = std::strlen(teksti);
  for (std::size_t i = 0; i < n; ++i) {
    const bool tyhja = teksti[i] == ' ' || teksti[i] == '\t';
    if (i >= TIIVISTYS_ALKAA && tyhja && i + 1 < n && (teksti[i + 1] == ' ' || teksti[i + 1] == '\t')) {
      while (i + 1 < n && (teksti[i + 1] == ' ' || teksti[i + 1] == '\t')) ++i;
      rivi += ';';
    } else {
      rivi += teksti[i];
    }
  }
  return rivi;
}

// The fields of a row: split at ';' and, as the start of a row is never
// compressed, at runs of two or more blanks too.
std::vector<std::string> Rivin_Kentat(const std::string& rivi) {
  std::vector<std::string> kentat(1);
  for (std::size_t i = 0; i < rivi.size(); ++i) {
    const bool tyhja = rivi[i] == ' ' || rivi[i] == '\t';
    if (rivi[i] == ';' || (tyhja && i + 1 < rivi.size() && (rivi[i + 1] == ' ' || rivi[i + 1] == '\t'))) {
      while (i + 1 < rivi.size() && (rivi[i + 1] == ' ' || rivi[i + 1] == '\t')) ++i;
      kentat.emplace_back();
    } else {
      kentat.back() += rivi[i];
    }
  }
  for (std::string& k : kentat) {
    const std::size_t alku = k.find_first_not_of(" \t");
    k = alku == std::string::npos ? std::string() : Ilman_Loppuvalilyonteja(k.c_str() + alku);
  }
  return kentat;
}

void Aseta_Otsikko(HWND d, const char* teksti) {
  char otsikko[MAX_PATH + 16];
  std::snprintf(otsikko, sizeof otsikko, "Email - %s", teksti);
  SetWindowText(d, otsikko);
}

void Avaus(HWND d, LPARAM lParam) {
  Sulje_Sahkopostitiedosto();
  maarittely = reinterpret_cast<const Sahkopostimaarittely*>(lParam);
  tietue = Lisenssitieto{};
  tiedoston_seura[0] = '\0';
  DlgLisenssit(d, WM_INITDIALOG, 0, 0);
  Aseta_Otsikko(d, "Ilmoittautuminen");
  SetDlgItemText(d, LIS_HAE_SEURA, "Email");
  SetDlgItemText(d, LIS_SAHKOPOSTIRYHMA, "Sähköpostin sisältö");
  const struct {
    int id, pituus;
  } rajat[] = {{LIS_NIMI, 32}, {LIS_SEURA, 36}, {LIS_KISAN_SARJA, 9}, {LIS_SEURAHAKU, 37}, {LIS_LISENSSI, 20}};
  for (const auto& r : rajat) SendDlgItemMessage(d, r.id, EM_LIMITTEXT, static_cast<WPARAM>(r.pituus), 0);
}

// 515 "Email": a file is chosen and its registrations listed.
void Valitse_Tiedosto(HWND d) {
  SetDlgItemText(d, LIS_SEURA, "");
  SetDlgItemText(d, LIS_SEURAHAKU, "");
  SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_RESETCONTENT, 0, 0);

  char polku[MAX_PATH] = "";
  GetPrivateProfileString("Email", "Kansio", "", polku, sizeof polku, ini_polku);
  std::size_t n = std::strlen(polku);
  if (n > 0 && polku[n - 1] != PATH_SEPARATOR && polku[n - 1] != '\\' && n + 1 < sizeof polku) {
    polku[n++] = PATH_SEPARATOR;
    polku[n] = '\0';
  }
  std::snprintf(polku + n, sizeof polku - n, "*.txt");
  if (Kysy_Avattava_Tiedosto(d, "txt", "Missä ovat EMAIL-tiedostot", polku, "Text Files\0*.txt\0") != 0) return;
  Aseta_Otsikko(d, polku);

  const char erotin = static_cast<char>(maarittely != nullptr ? maarittely->erotin : ':');
  char seura[SEURAN_PITUUS + 1] = "";
  long kohta = Hae_Sahkopostikentta(d, polku, seura, Merkki(0), erotin);
  if (kohta < 0) return;
  seura[SEURAN_PITUUS] = '\0';
  const std::string seuran_nimi = Ilman_Loppuvalilyonteja(seura);
  std::snprintf(tiedoston_seura, sizeof tiedoston_seura, "%s", seuran_nimi.c_str());
  SetDlgItemText(d, LIS_SEURA, tiedoston_seura);
  SetDlgItemText(d, LIS_SEURAHAKU, tiedoston_seura);

  tietue = Lisenssitieto{};
  std::snprintf(tietue.Seura, sizeof tietue.Seura, "%s", tiedoston_seura);
  while ((kohta = Lue_Sahkopostiviesti(&tietue, Merkki(1), Merkki(2), Merkki(3), erotin, kohta)) >= 0) {
    if (naytto_optiot & 1) Kaanna_Nimen_Jarjestys(tietue.Nimi, NIMEN_PITUUS, 1);
    const std::string rivi = Listarivi(tietue);
    const LRESULT i =
        SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rivi.c_str()));
    if (i < 0) break;
    SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_SETITEMDATA, static_cast<WPARAM>(i),
                       static_cast<LPARAM>(tietue.Lisenssi));
  }
  Sulje_Sahkopostitiedosto();
}

// The form for a row the register does not know: the row's own data.
void Nayta_Rivin_Tiedot(HWND d) {
  SetDlgItemText(d, LIS_NIMI, Ilman_Loppuvalilyonteja(tietue.Nimi).c_str());
  SetDlgItemText(d, LIS_SEURA, tietue.Seura);
  SetDlgItemText(d, LIS_SEURAHAKU, tietue.Seura);
  // What the form still holds of an athlete shown before is not this one's.
  for (int id : {LIS_VUOSI, LIS_FISKOODI, LIS_TUNNISTE1, LIS_TUNNISTE2, LIS_MAA}) SetDlgItemText(d, id, "");
  int sarja = tietue.Ikasarja;
  if (sarja > 0 && Valitse_Sarja_Listasta(GetDlgItem(d, LIS_SARJA), sarja) > 0) {
    viimeisin_sarja = sarja;
    Tayta_Sarjan_Kilpailijat(d, LIS_SARJAN_KILPAILIJAT, sarja);
  } else {
    sarja = Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  }
  Ehdota_Ilmoittautujan_Numero(d, sarja > 0 ? sarja : viimeisin_sarja);
}

// Command 237: the licence of the row chosen in 513.
void Kasittele_Lisenssi(HWND d) {
  const LRESULT rivi = SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_GETCURSEL, 0, 0);
  if (rivi < 0) return;
  const LRESULT data = SendDlgItemMessage(d, LIS_REKISTERIRIVIT, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
  if (data < 0) return;
  const auto lisenssi = static_cast<std::uint32_t>(data);
  SetDlgItemText(d, LIS_LISENSSI, lisenssi == 0 ? "--" : std::to_string(lisenssi).c_str());

  if (Pura_Sahkopostirivi(d, LIS_REKISTERIRIVIT, &tietue) < 0) return;
  std::snprintf(tietue.Seura, sizeof tietue.Seura, "%s", tiedoston_seura);
  Lisenssitieto rekisterista{};
  const int haku = lisenssi > 0 ? Hae_Lisenssikannasta(lisenssi, &rekisterista) : 2;
  if (haku != 0) {
    Nayta_Rivin_Tiedot(d);
    if (lisenssi > 0) MessageBox(d, "Kilpailijaa ei lisenssikannassa", "Varmista", MB_OK);
    return;
  }
  // The register's line wins: its age class, and the message's class only
  // when no age class fits.
  const int viestin_sarja = tietue.Ikasarja > 0 ? tietue.Ikasarja : Valitun_Kohteen_Data(GetDlgItem(d, LIS_SARJA));
  tietue = rekisterista;
  const int loytyi = Nayta_Lisenssitieto(&tietue, d, viestin_sarja);
  Aseta_Nakyva_Kilpailija(d, loytyi);
  const bool nainen = tietue.Sukupuoli == 'D' || tietue.Sukupuoli == 'K' || tietue.Sukupuoli == 'N';
  CheckRadioButton(d, LIS_NAINEN, LIS_MIES, nainen ? LIS_NAINEN : LIS_MIES);
  SetDlgItemText(d, LIS_MAA, "");
}

void Lopetus() {
  Sulje_Sahkopostitiedosto();
  maarittely = nullptr;
}

}  // namespace

void Sulje_Sahkopostitiedosto() {
  if (sahkopostitiedosto != nullptr) std::fclose(sahkopostitiedosto);
  sahkopostitiedosto = nullptr;
}

long Hae_Sahkopostikentta(HWND dialogi, const char* polku, char* kentta, const char* merkki, char erotin) {
  Sulje_Sahkopostitiedosto();
  if (polku == nullptr || (sahkopostitiedosto = std::fopen(polku, "rb")) == nullptr) {
    MessageBox(dialogi, polku != nullptr ? polku : "", "Tiedostoa ei ole", MB_OK);
    return -1;
  }
  char rivi[SAHKOPOSTIRIVI_ENINTAAN + 1];
  int pituus = 0;
  int luettu;
  while ((luettu = Lue_Rivi(sahkopostitiedosto, rivi, &pituus)) >= 0) {
    // A short club line still counts: only the lines before it end the search.
    if (const char* arvo = Merkin_Arvo(rivi, merkki, erotin)) {
      Kopioi_Teksti_Kenttaan(kentta, arvo, SEURAN_PITUUS);
      return std::ftell(sahkopostitiedosto);
    }
    if (luettu < OTSAKERIVI_VAHINTAAN) break;
  }
  Sulje_Sahkopostitiedosto();
  return -2;
}

long Lue_Sahkopostiviesti(Lisenssitieto* tieto, const char* lisenssimerkki, const char* nimimerkki,
                          const char* sarjamerkki, char erotin, long kohta) {
  if (tieto == nullptr || sahkopostitiedosto == nullptr) return -1;
  tieto->Lisenssi = 0;
  std::memset(tieto->Nimi, 0, sizeof tieto->Nimi);
  std::memset(tieto->Sarjateksti, 0, sizeof tieto->Sarjateksti);
  tieto->Ikasarja = 0;
  if (kohta < 0 || std::fseek(sahkopostitiedosto, kohta, SEEK_SET) != 0) {
    Sulje_Sahkopostitiedosto();
    return -1;
  }
  int loydetyt = 0;
  long loppu = kohta;
  char rivi[SAHKOPOSTIRIVI_ENINTAAN + 1];
  int pituus = 0;
  for (;;) {
    const long alku = std::ftell(sahkopostitiedosto);
    const int luettu = Lue_Rivi(sahkopostitiedosto, rivi, &pituus);
    if (luettu < 0) break;
    if (luettu < RIVI_VAHINTAAN) continue;
    int laji = 0;
    const char* arvo = nullptr;
    if ((arvo = Merkin_Arvo(rivi, lisenssimerkki, erotin)) != nullptr) laji = LISENSSIRIVI;
    else if ((arvo = Merkin_Arvo(rivi, nimimerkki, erotin)) != nullptr) laji = NIMIRIVI;
    else if ((arvo = Merkin_Arvo(rivi, sarjamerkki, erotin)) != nullptr) laji = SARJARIVI;
    if (laji == 0) continue;
    // A kind met twice means the registration so far lacked a line: it ends
    // here and this line begins the next one.
    if (loydetyt & laji) return alku;
    switch (laji) {
      case LISENSSIRIVI: tieto->Lisenssi = Lisenssinumero(arvo); break;
      case NIMIRIVI: Aseta_Nimi(tieto, arvo); break;
      default: Aseta_Sarjakoodi(tieto, arvo); break;
    }
    loydetyt |= laji;
    loppu = std::ftell(sahkopostitiedosto);
    if (loydetyt == KAIKKI_RIVIT) return loppu;
  }
  // A registration cut short by the end of the file is listed too.
  if (loydetyt != 0) return loppu;
  Sulje_Sahkopostitiedosto();
  return -1;
}

int Pura_Sahkopostirivi(HWND dialogi, int lista, Lisenssitieto* tieto) {
  const LRESULT valittu = SendDlgItemMessage(dialogi, lista, LB_GETCURSEL, 0, 0);
  if (valittu < 0 || tieto == nullptr) return -1;
  const std::vector<std::string> kentat = Rivin_Kentat(Listaruudun_Teksti(dialogi, lista, static_cast<int>(valittu)));
  auto kentta = [&](std::size_t i) { return i < kentat.size() ? kentat[i] : std::string(); };
  const std::string nimi = kentta(Nimi_Ensin() ? 0 : 1);
  const std::string numero = kentta(Nimi_Ensin() ? 1 : 0);
  const std::string koodi = kentta(2);
  // The row already shows the name in the order wanted: it is not turned again.
  Aseta_Nimi(tieto, nimi.empty() ? "?" : nimi.c_str());
  Aseta_Sarjakoodi(tieto, koodi == "?" ? "" : koodi.c_str());
  tieto->Lisenssi = Lisenssinumero(numero.c_str());
  tieto->Syntymavuosi = -1;
  std::memset(tieto->Fiskoodi, 0, sizeof tieto->Fiskoodi);
  return 0;
}

INT_PTR DlgLisenssitSahkoposti(HWND dialogi, UINT viesti, WPARAM wParam, LPARAM lParam) {
  switch (viesti) {
    case WM_INITDIALOG:
      Avaus(dialogi, lParam);
      return TRUE;
    case WM_COMMAND: {
      const WORD komento = LOWORD(wParam);
      const WORD ilmoitus = HIWORD(wParam);
      if (komento == LIS_REKISTERIRIVIT && (ilmoitus == LBN_SELCHANGE || ilmoitus == LBN_DBLCLK)) {
        const LRESULT rivi = SendDlgItemMessage(dialogi, komento, LB_GETCURSEL, 0, 0);
        const LRESULT data =
            rivi < 0 ? -1 : SendDlgItemMessage(dialogi, komento, LB_GETITEMDATA, static_cast<WPARAM>(rivi), 0);
        // The name search lists the race's competitors here: the desk shows them.
        if (data < 0) return DlgLisenssit(dialogi, viesti, MAKEWPARAM(komento, LBN_SELCHANGE), lParam);
        SendMessage(dialogi, WM_COMMAND, LIS_KASITTELE_LISENSSI, 0);
        return TRUE;
      }
      if (komento == LIS_KASITTELE_LISENSSI) {
        Kasittele_Lisenssi(dialogi);
        return TRUE;
      }
      if (ilmoitus == BN_CLICKED && komento == LIS_HAE_SEURA) {
        Valitse_Tiedosto(dialogi);
        return TRUE;
      }
      if (ilmoitus == BN_CLICKED && komento == LIS_ILMOITA && Ruudun_Teksti(dialogi, LIS_LISENSSI) == "--")
        SetDlgItemText(dialogi, LIS_LISENSSI, "");  // a row without a licence enters none
      if (ilmoitus == BN_CLICKED && (komento == LIS_VALMIS || komento == IDCANCEL)) Lopetus();
      return DlgLisenssit(dialogi, viesti, wParam, lParam);
    }
    case WM_CLOSE:
    case WM_DESTROY:
      Lopetus();
      return DlgLisenssit(dialogi, viesti, wParam, lParam);
    default:
      return DlgLisenssit(dialogi, viesti, wParam, lParam);
  }
}
