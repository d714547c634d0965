// Keeping the licence register up to date from the races: the licence
// holders of the race go to a change file, and a change file is merged into
// the register through the external sort.
#include "competitors/lisenssipaivitys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "competitors/lisenssirekisteri.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/paivamaarat.h"
#include "racedata/tiedostodialogit.h"
#include "racedata/turvatallennus.h"
#include "racedata/ulkoinen_lajittelu.h"
#include "racedata/yhteiset.h"

namespace {

constexpr char OSIO[] = "Lisenssit";
constexpr char TMP_SUODATIN[] = "TMP-files\0*.tmp\0";
constexpr char DAT_SUODATIN[] = "Dat-files\0*.dat\0";
constexpr char VARMUUS_SUODATIN[] = "Backups\0*.bak;*.dat\0";

// A sort record: the licence number right-aligned in one width, so that
// numbers of any digit count sort by value; then where the line came from
// (the register before the change file) and its place there, so that of
// the lines of one licence the latest change comes last; then the line.
constexpr int NUMERO = 18;  // digits of the widest licence the record holds
constexpr int LAHDE = NUMERO;
constexpr int JARJESTYS = LAHDE + 1;
constexpr int JARJESTYS_PITUUS = 10;
constexpr int RIVI = JARJESTYS + JARJESTYS_PITUUS;
constexpr int RIVIN_TILA = LISENSSIRIVI_ENINTAAN + 1;
constexpr int TIETUE = RIVI + RIVIN_TILA;
constexpr char REKISTERISTA = '0';
constexpr char MUUTOKSISTA = '1';

// Shorter change lines hold no licence holder.
constexpr std::size_t LYHIN_MUUTOS = 10;
constexpr std::size_t MUOTOILTU = 512;

void Ilmoita(HWND omistaja, const std::string& teksti, const char* otsikko) {
  MessageBox(omistaja, teksti.c_str(), otsikko, MB_OK);
}

std::string Asetus(const char* avain, const char* oletus) {
  char arvo[MAX_PATH] = "";
  GetPrivateProfileString(OSIO, avain, oletus, arvo, sizeof arvo, ini_polku);
  return arvo;
}

void Aseta_Polku(char (&kohde)[MAX_PATH], const std::string& lahde) {
  std::snprintf(kohde, sizeof kohde, "%s", lahde.c_str());
}

// The command changes these register settings for its own lines and puts
// them back however it ends.
class Asetukset_Palautuvat {
 public:
  Asetukset_Palautuvat()
      : sort_(lisenssiasetukset.Sort),
        tulos_(lisenssiasetukset.FISPoints),
        tunnus_(lisenssiasetukset.tietuetunnus) {}
  ~Asetukset_Palautuvat() {
    lisenssiasetukset.Sort = sort_;
    lisenssiasetukset.FISPoints = tulos_;
    lisenssiasetukset.tietuetunnus = tunnus_;
  }
  Asetukset_Palautuvat(const Asetukset_Palautuvat&) = delete;
  Asetukset_Palautuvat& operator=(const Asetukset_Palautuvat&) = delete;

 private:
  int sort_;
  int tulos_;
  char tunnus_;
};

// The next line of the file as it stands, line end included; false at the
// end of the file.
bool Lue_Raaka_Rivi(std::FILE* f, std::string& raaka) {
  raaka.clear();
  int c;
  while ((c = std::getc(f)) != EOF) {
    raaka += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !raaka.empty();
}

// The line without its line end, cut to what a register line holds.
std::string Rivin_Teksti(const std::string& raaka) {
  std::size_t n = raaka.size();
  if (n > 0 && raaka[n - 1] == '\n') --n;
  if (n > 0 && raaka[n - 1] == '\r') --n;
  return raaka.substr(0, std::min<std::size_t>(n, LISENSSIRIVI_ENINTAAN));
}

// The licence number after the line's record-start character as digits
// right-aligned in NUMERO places; false when the line has none (no digits,
// only zeros, or more digits than a licence holds).
bool Numeroavain(const std::string& rivi, char* avain) {
  std::size_t i = static_cast<unsigned char>(lisenssiasetukset.tietuetunnus) > ' ' ? 1 : 0;
  while (i < rivi.size() && rivi[i] == ' ') ++i;
  while (i < rivi.size() && rivi[i] == '0') ++i;
  std::size_t loppu = i;
  while (loppu < rivi.size() && rivi[loppu] >= '0' && rivi[loppu] <= '9') ++loppu;
  const std::size_t numeroita = loppu - i;
  if (numeroita == 0 || numeroita > static_cast<std::size_t>(NUMERO)) return false;
  std::memset(avain, '0', NUMERO);
  std::memcpy(avain + NUMERO - numeroita, rivi.data() + i, numeroita);
  return true;
}

// The sort once started: ended and emptied however the merge ends, so that
// its work files do not stay behind.
class Lajittelu {
 public:
  bool Aloita() {
    Lajittelukuvaus kuvaus{};
    kuvaus.Tietueen_Pituus = TIETUE;
    kuvaus.Avaimet[0] = {1, RIVI, 'A'};
    kaynnissa_ = Aloita_Lajittelu(&kuvaus) == 0;
    syottaa_ = kaynnissa_;
    return kaynnissa_;
  }
  // Adds a line of the source; false when the sort refused it (it is over then).
  bool Lisaa(const std::string& rivi, char lahde, int jarjestys) {
    char tietue[TIETUE] = {};
    if (!Numeroavain(rivi, tietue)) return true;
    tietue[LAHDE] = lahde;
    char numero[JARJESTYS_PITUUS + 1];
    std::snprintf(numero, sizeof numero, "%0*d", JARJESTYS_PITUUS, jarjestys);
    std::memcpy(tietue + JARJESTYS, numero, JARJESTYS_PITUUS);
    std::memcpy(tietue + RIVI, rivi.data(), std::min<std::size_t>(rivi.size(), RIVIN_TILA - 1));
    if (Lisaa_Lajiteltava(tietue) != 0) {
      kaynnissa_ = syottaa_ = false;
      return false;
    }
    ++lisatty_;
    return true;
  }
  bool Lopeta_Syotto() {
    syottaa_ = false;
    if (Lisaa_Lajiteltava(nullptr) != 0) kaynnissa_ = false;
    return kaynnissa_;
  }
  const char* Seuraava() {
    if (!kaynnissa_) return nullptr;
    const char* tietue = Anna_Seuraava_Lajiteltu();
    if (tietue == nullptr) kaynnissa_ = false;
    return tietue;
  }
  int Lisatty() const { return lisatty_; }
  ~Lajittelu() {
    if (syottaa_) Lopeta_Syotto();
    while (Seuraava() != nullptr) {
    }
  }

 private:
  bool kaynnissa_ = false;
  bool syottaa_ = false;
  int lisatty_ = 0;
};

// The class code a merged line carries: that of the race's header record,
// since the record belongs to no class.
struct Otsikon_Koodi {
  char koodit[10];
  Otsikon_Koodi() {
    std::memset(koodit, ' ', sizeof koodit);
    if (sarjat != nullptr) std::memcpy(koodit, sarjat[0].Class, sizeof sarjat[0].Class);
  }
};

// The licence of the competitor as a number; 0 when its text does not begin
// with a digit.
unsigned long long Kilpailijan_Lisenssi(const Kilpailija& k) {
  char lisenssi[2 * LISENSSIN_PITUUS + 1];
  Pura_Pakattu_Tunnus(lisenssi, k.Lisence, LISENSSIN_PITUUS);
  unsigned long long luku = 0;
  for (int i = 0; lisenssi[i] >= '0' && lisenssi[i] <= '9'; ++i) luku = luku * 10 + (lisenssi[i] - '0');
  return luku;
}

// The licence field's digits, at most n, without the record-start
// character the register writes before them. NUL-terminated.
int Lue_Lisenssikentta(char* kohde, const char* p, int n) {
  if (static_cast<unsigned char>(lisenssiasetukset.tietuetunnus) <= ' ') return Lisenssirivin_Kentta(kohde, p, n);
  const int pituus = Lisenssirivin_Kentta(kohde, p, n + 1);
  if (pituus == 0) return 0;
  std::memmove(kohde, kohde + 1, static_cast<std::size_t>(pituus));
  return pituus - 1;
}

// The text into a fixed field, the rest of it zero bytes.
void Tekstikenttaan(char* kentta, int leveys, const char* teksti, int pituus) {
  std::memset(kentta, 0, static_cast<std::size_t>(leveys));
  std::memcpy(kentta, teksti, static_cast<std::size_t>(std::min(pituus, leveys)));
}

}  // namespace

int Pura_Lisenssirivi_Kilpailijaksi(const char* rivi, Kilpailija* kilpailija) {
  if (rivi == nullptr || kilpailija == nullptr) return 0;
  Kilpailija& k = *kilpailija;
  const Rekisteriasettelu& a = lisenssiasetukset;
  k.Totaltime = 0;
  int maara = 0;
  char teksti[40];
  const char* p;
  if ((p = Lisenssirivin_Sarake(rivi, a.SportID)) != nullptr) {
    ++maara;
    const int n = Lue_Lisenssikentta(teksti, p, 18);
    if (n > 0) {
      Pakkaa_Lisenssi(k.Lisence, teksti, n);
      k.Flags &= ~TILA_EI_SPORTTIID;
    }
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.Sex)) != nullptr) {
    ++maara;
    if (Lisenssirivin_Kentta(teksti, p, 1) > 0) {
      switch (teksti[0]) {
        case 'D':
        case 'F': k.Gender = 'N'; break;
        case 'H':
        case 'P': k.Gender = 'M'; break;
        default: k.Gender = static_cast<std::uint8_t>(teksti[0]);
      }
    } else if (k.Gender == 0) {
      k.Gender = 'X';
    }
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.Birthdate)) != nullptr) {
    ++maara;
    Lisenssirivin_Kentta(teksti, p, 16);
    // A year of 0 (a competitor without one) would read as 1900.
    if (std::strpbrk(teksti, "123456789") != nullptr) {
      int kuukausi = 0, paiva = 0;
      const int vuosi = Pura_Paivamaara(teksti, &kuukausi, &paiva);
      if (vuosi > 0 && vuosi <= 0xFFFF) {
        k.Yearofbirth = static_cast<std::uint16_t>(vuosi);
        k.Monthofbirth = static_cast<std::uint8_t>(kuukausi);
        k.Dayofbirth = static_cast<std::uint8_t>(paiva);
      }
    }
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.Surname)) != nullptr) {
    ++maara;
    const int n = Lisenssirivin_Kentta(teksti, p, sizeof k.Name);
    if (n > 0) Tekstikenttaan(k.Name, sizeof k.Name, teksti, n);
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.Club)) != nullptr) {
    ++maara;
    const int n = Lisenssirivin_Kentta(teksti, p, sizeof k.Clubname);
    if (n > 0) Tekstikenttaan(k.Clubname, sizeof k.Clubname, teksti, n);
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.FIScode)) != nullptr) {
    ++maara;
    const int n = Lisenssirivin_Kentta(teksti, p, sizeof k.Fiscode);
    if (n > 0) Tekstikenttaan(k.Fiscode, sizeof k.Fiscode, teksti, n);
  }
  if ((p = Lisenssirivin_Sarake(rivi, a.Tagi)) != nullptr) {
    ++maara;
    const int n = Lisenssirivin_Kentta(teksti, p, 19);
    if (n > 0) Pakkaa_Tunnistin(k.Tag, teksti, n);
  }
  return maara;
}

int Keraa_Lisenssin_Haltijat(HWND omistaja) {
  char polku[MAX_PATH];
  Aseta_Polku(polku, Asetus("Muutokset", "LISENSSI.TMP"));
  if (Kysy_Tallennustiedosto(omistaja, nullptr, "tmp", "Minne tilapäinen keruutiedosto", polku, TMP_SUODATIN) != 0)
    return -1;
  Turvatallennus muutokset(polku);
  if (!muutokset.Luo()) {
    Ilmoita(omistaja, polku, "Muutostiedoston teko ei onnistu");
    return -1;
  }
  WritePrivateProfileString(OSIO, "Muutokset", polku, ini_polku);
  Lue_Lisenssirekisterin_Asetukset(OSIO);
  Asetukset_Palautuvat palautus;
  lisenssiasetukset.Sort = 0;
  lisenssiasetukset.FISPoints = 0;
  // Change lines are told apart by their 'U'; a layout without a
  // record-start character reads the number from the line's first character.
  if (static_cast<unsigned char>(lisenssiasetukset.tietuetunnus) > ' ') lisenssiasetukset.tietuetunnus = 'U';

  int rivit = 0;
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1 || (k->Flags & TILA_EI_SPORTTIID) != 0) continue;
    if (Kilpailijan_Lisenssi(*k) < 1) continue;
    char rivi[MUOTOILTU];
    const int pituus = Muotoile_Lisenssirivi(rivi, sizeof rivi - 1, k, nullptr);
    if (pituus < static_cast<int>(LYHIN_MUUTOS)) continue;
    rivi[pituus] = '\n';
    const std::size_t koko = static_cast<std::size_t>(pituus) + 1;
    if (muutokset.Kirjoita(rivi, koko) != koko) {
      muutokset.Hylkaa();
      Ilmoita(omistaja, polku, "Kirjoitusvirhe");
      return -1;
    }
    ++rivit;
  }
  if (!muutokset.Valmis()) {
    Ilmoita(omistaja, polku, "Kirjoitusvirhe");
    return -1;
  }
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Lisenssin haltijoita oli %d kappaletta", rivit);
  Ilmoita(omistaja, teksti, "Tilanne");
  return 0;
}

int Paivita_Lisenssitiedosto(HWND omistaja) {
  char muutospolku[MAX_PATH];
  Aseta_Polku(muutospolku, Asetus("Muutokset", "LISENSSI.TMP"));
  if (Kysy_Avattava_Tiedosto(omistaja, "tmp", "Viimeinen kirjoitettu tilapäinen keruutiedosto", muutospolku,
                             TMP_SUODATIN) != 0)
    return -1;
  std::FILE* muutokset = std::fopen(muutospolku, "rb");
  if (muutokset == nullptr) {
    Ilmoita(omistaja, muutospolku, "Tiedostoa ei ole");
    return -1;
  }
  Lue_Lisenssirekisterin_Asetukset(OSIO);
  Asetukset_Palautuvat palautus;
  lisenssiasetukset.Sort = 0;
  lisenssiasetukset.FISPoints = 0;

  Lajittelu lajittelu;
  if (!lajittelu.Aloita()) {
    std::fclose(muutokset);
    Ilmoita(omistaja, muutospolku, "Lajittelu tökkii");
    return -1;
  }
  std::string raaka;
  int jarjestys = 0;
  bool lisatty = true;
  while (lisatty && Lue_Raaka_Rivi(muutokset, raaka)) {
    const std::string rivi = Rivin_Teksti(raaka);
    if (rivi.size() <= LYHIN_MUUTOS) continue;
    lisatty = lajittelu.Lisaa(rivi, MUUTOKSISTA, jarjestys++);
  }
  std::fclose(muutokset);
  if (!lisatty) {
    Ilmoita(omistaja, muutospolku, "Lajittelu tökkii");
    return -1;
  }
  const int muutoksia = lajittelu.Lisatty();
  char teksti[120];
  std::snprintf(teksti, sizeof teksti, "Lisenssimuutoksia luettu %d kappaletta", muutoksia);
  Ilmoita(omistaja, teksti, "Tilanne");

  // The handle of the lookups would go on reading the register being replaced.
  Sulje_Lisenssikanta();
  char rekisteripolku[MAX_PATH];
  Aseta_Polku(rekisteripolku, lisenssiasetukset.Kilpailijat);
  std::FILE* vanha = nullptr;
  if (Kysy_Avattava_Tiedosto(omistaja, "dat", "Missä käytössä oleva Lisenssitiedosto", rekisteripolku,
                             DAT_SUODATIN) == 0) {
    std::snprintf(lisenssiasetukset.Kilpailijat, sizeof lisenssiasetukset.Kilpailijat, "%s", rekisteripolku);
    vanha = std::fopen(rekisteripolku, "rb");
  }
  if (vanha == nullptr) Ilmoita(omistaja, rekisteripolku, "Lisenssikantaa ei ole käytössä");

  int vanhoja = 0;
  if (vanha != nullptr) {
    char varmuuspolku[MAX_PATH];
    Aseta_Polku(varmuuspolku, Asetus("Vanhat", "LISENSSI.BAK"));
    const bool valittu = Kysy_Tallennustiedosto(omistaja, nullptr, "dat", "Kopio vanhasta tänne", varmuuspolku,
                                                VARMUUS_SUODATIN) == 0;
    // A backup over the register itself would be replaced by the new
    // register, and the old lines would be gone.
    std::error_code virhe;
    const bool rekisteri_itse = valittu && std::filesystem::equivalent(varmuuspolku, rekisteripolku, virhe);
    Turvatallennus varmuus(varmuuspolku);
    if (!valittu || rekisteri_itse || !varmuus.Luo()) {
      std::fclose(vanha);
      Ilmoita(omistaja, varmuuspolku, "Tiedostoa ei voida tehdä");
      return -1;
    }
    // The backup is the old register byte for byte, whatever its lines hold.
    bool kopioitu = true;
    while (Lue_Raaka_Rivi(vanha, raaka)) {
      kopioitu = kopioitu && varmuus.Kirjoita(raaka.data(), raaka.size()) == raaka.size();
      ++vanhoja;
      if (!lajittelu.Lisaa(Rivin_Teksti(raaka), REKISTERISTA, vanhoja)) {
        // The sort is over then: without the old lines the new register
        // would lose them.
        std::fclose(vanha);
        Ilmoita(omistaja, Rivin_Teksti(raaka), "Lajittelu tökkii");
        return -1;
      }
    }
    const bool luettu = std::ferror(vanha) == 0;
    std::fclose(vanha);
    if (!luettu || !kopioitu || !varmuus.Valmis()) {
      Ilmoita(omistaja, varmuuspolku, "Tiedostoa ei voida tehdä");
      return -1;
    }
  }
  if (!lajittelu.Lopeta_Syotto()) {
    Ilmoita(omistaja, muutospolku, "Lajittelu tökkii");
    return -1;
  }
  std::snprintf(teksti, sizeof teksti, "Vanhoja lisenssitietoja oli %d kappaletta", vanhoja);
  Ilmoita(omistaja, teksti, "Tilanne");

  char uusipolku[MAX_PATH];
  Aseta_Polku(uusipolku, lisenssiasetukset.Kilpailijat);
  if (Kysy_Tallennustiedosto(paaikkuna, nullptr, "dat", "Minne uusi Lisenssitiedosto", uusipolku, DAT_SUODATIN) != 0)
    return -1;
  Turvatallennus uusi(uusipolku);
  if (!uusi.Luo()) {
    Ilmoita(omistaja, uusipolku, "Uuden lisenssitiedoston tekeminen ei onnistu !!");
    return -1;
  }

  const bool poista_maksamattomat = lisenssiasetukset.Active == 1;
  const Otsikon_Koodi koodi;
  Kilpailija tietue{};
  char nykyinen[NUMERO] = {};
  bool on_nykyinen = false;
  int otettu = 0;
  int kirjoitettu = 0;
  bool kirjoitusvirhe = false;
  auto kirjoita = [&]() {
    if (!on_nykyinen || (poista_maksamattomat && tietue.Name[0] == '*')) return;
    char rivi[MUOTOILTU];
    const int pituus = Muotoile_Lisenssirivi(rivi, sizeof rivi - 1, &tietue, koodi.koodit);
    rivi[pituus] = '\n';
    const std::size_t koko = static_cast<std::size_t>(pituus) + 1;
    kirjoitusvirhe |= uusi.Kirjoita(rivi, koko) != koko;
    ++kirjoitettu;
  };
  while (const char* t = lajittelu.Seuraava()) {
    ++otettu;
    // Every number that differs starts a record of its own: no line is
    // merged into another licence or left out.
    if (!on_nykyinen || std::memcmp(t, nykyinen, NUMERO) != 0) {
      kirjoita();
      std::memset(&tietue, 0, sizeof tietue);
      std::memcpy(nykyinen, t, NUMERO);
      on_nykyinen = true;
    }
    Pura_Lisenssirivi_Kilpailijaksi(t + RIVI, &tietue);
  }
  kirjoita();
  // Lines lost or gained on the way: the old register is better than that.
  if (otettu != lajittelu.Lisatty()) {
    Ilmoita(omistaja, "Lajitteluvirhe, lukumäärät ei täsmää", "Virhe");
    return -1;
  }
  if (kirjoitusvirhe || !uusi.Valmis()) {
    Ilmoita(omistaja, uusipolku, "Uuden lisenssitiedoston tekeminen ei onnistu !!");
    return -1;
  }
  Sulje_Lisenssikanta();
  std::snprintf(teksti, sizeof teksti, "Päivitettyjä lisenssitietoja on nyt %d kappaletta", kirjoitettu);
  Ilmoita(omistaja, teksti, uusipolku);
  return 0;
}
