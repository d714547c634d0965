// The tag register file: lookups of a tag's licence, collecting the race's
// tags into the change file and merging that into the register.
#include "competitors/tunnisterekisteri.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/profile.h"
#include "platform/system.h"
#include "platform/prompt.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/turvatallennus.h"
#include "racedata/ulkoinen_lajittelu.h"
#include "racedata/yhteiset.h"

namespace {

constexpr char OSIO[] = "Tunnisteet";
constexpr int TIETUE = 255;          // a line as a record of the merge sort
constexpr int HAKURIVI = 259;        // most characters a lookup reads of a line
constexpr int AVAIMEN_PITUUS = 10;   // the licence digits after the first letter

// The register the lookups keep open.
std::FILE* rekisteri = nullptr;

std::string Asetus(const char* avain, const char* oletus) {
  char polku[MAX_PATH] = "";
  GetPrivateProfileString(OSIO, avain, oletus, polku, sizeof polku, ini_polku);
  return polku;
}
std::string Rekisterin_Polku() { return Asetus("Kilpailijat", "tunnisteet.csv"); }
std::string Muutosten_Polku() { return Asetus("Muutokset", "tunnisteet.TMP"); }

// The next line into rivi without its line end, at most koko - 1
// characters: the rest of a longer line is passed over, never read as a
// line of its own. The characters kept; -1 at the end of the file.
int Lue_Rivi(std::FILE* f, char* rivi, int koko) {
  int n = 0;
  int c;
  bool luettu = false;
  while ((c = std::getc(f)) != EOF) {
    luettu = true;
    if (c == '\n') break;
    if (n < koko - 1) rivi[n++] = static_cast<char>(c);
  }
  if (!luettu) return -1;
  if (n > 0 && rivi[n - 1] == '\r') --n;
  rivi[n] = '\0';
  return n;
}

// The licence number after a line's first letter (digits only; none is 0).
long Rivin_Lisenssi(const char* rivi) {
  long luku = 0;
  for (int i = 1; i <= 18 && rivi[i] >= '0' && rivi[i] <= '9'; ++i) luku = luku * 10 + (rivi[i] - '0');
  return luku;
}

// The field from p up to ';', CR, LF or the end, without its blanks, is the
// tag. *loppu is where the field ended.
bool Kentta_On(const char* p, const char* tunniste, const char** loppu) {
  std::string kentta;
  for (; *p != '\0' && *p != ';' && *p != '\r' && *p != '\n'; ++p)
    if (*p != ' ') kentta += *p;
  *loppu = p;
  return kentta == tunniste;
}

// The licence as a number, 0 when the text does not begin with a digit or
// the number is too long for a licence (it would wrap into another one).
unsigned Lisenssinumero(const char* teksti, int n) {
  std::uint64_t luku = 0;
  for (int i = 0; i < n && teksti[i] >= '0' && teksti[i] <= '9'; ++i) {
    luku = luku * 10 + static_cast<unsigned>(teksti[i] - '0');
    if (luku > UINT32_MAX) return 0;
  }
  return static_cast<unsigned>(luku);
}

void Ilmoita(HWND ikkuna, const std::string& teksti, const char* otsikko) {
  MessageBox(ikkuna, teksti.c_str(), otsikko, MB_OK);
}

bool Kirjoita(Turvatallennus& tiedosto, const std::string& rivi) {
  return tiedosto.Kirjoita(rivi.data(), rivi.size()) == rivi.size();
}

// A register line of the licence and its tag text.
std::string Rekisteririvi(long lisenssi, const std::string& tagit) {
  char alku[32];
  std::snprintf(alku, sizeof alku, "E%010ld;", lisenssi);
  return alku + tagit + "\n";
}

// The rest of a sort left unread (its work file goes with the last record).
void Tyhjenna_Lajittelu() {
  while (Anna_Seuraava_Lajiteltu() != nullptr) {
  }
}

// Adds the lines of the file longer than the key to the sort and counts
// them. False when the sort refused one (the operator is told; the sort is
// over then).
bool Lisaa_Rivit(HWND ikkuna, std::FILE* f, int* lisatty) {
  char rivi[TIETUE];
  char tietue[TIETUE];
  int n;
  while ((n = Lue_Rivi(f, rivi, sizeof rivi)) >= 0) {
    if (n <= AVAIMEN_PITUUS) continue;
    std::memset(tietue, 0, sizeof tietue);
    std::memcpy(tietue, rivi, static_cast<std::size_t>(n));
    if (Lisaa_Lajiteltava(tietue) != 0) {
      Ilmoita(ikkuna, rivi, "Lajittelu tökkii");
      return false;
    }
    ++*lisatty;
  }
  return true;
}

}  // namespace

void Sulje_Tunnisterekisteri() {
  if (rekisteri != nullptr) std::fclose(rekisteri);
  rekisteri = nullptr;
}

long Etsi_Tunnisteen_Lisenssi(const char* tunniste, bool* ei_rekisteria) {
  if (ei_rekisteria != nullptr) *ei_rekisteria = false;
  // An empty code would match every empty field.
  if (tunniste == nullptr || tunniste[0] == '\0') return -1;
  if (rekisteri == nullptr) {
    const std::string polku = Rekisterin_Polku();
    rekisteri = std::fopen(polku.c_str(), "rb");
    if (rekisteri == nullptr) {
      if (ei_rekisteria != nullptr) *ei_rekisteria = true;
      Ilmoita(paaikkuna, polku, "Tunnistetiedostoa ei ole ollut käytössä");
      return -1;
    }
  } else {
    std::rewind(rekisteri);
  }
  char rivi[HAKURIVI + 1];
  int n;
  while ((n = Lue_Rivi(rekisteri, rivi, sizeof rivi)) >= AVAIMEN_PITUUS) {
    const char* p = std::strchr(rivi, ';');
    if (p == nullptr) return -2;
    const char* loppu = nullptr;
    if (Kentta_On(p + 1, tunniste, &loppu)) return Rivin_Lisenssi(rivi);
    if (*loppu == ';' && Kentta_On(loppu + 1, tunniste, &loppu)) return Rivin_Lisenssi(rivi);
  }
  Sulje_Tunnisterekisteri();
  return -1;
}

int Keraa_Tunnisteet(HWND ikkuna) {
  const std::string polku = Muutosten_Polku();
  Turvatallennus muutokset(polku.c_str());
  if (!muutokset.Luo()) {
    Ilmoita(ikkuna, polku, "Muutostiedoston teko ei onnistu");
    return -1;
  }
  int rivit = 0;
  for (int karsina = 0; karsina < Kilpailijoita_Varattu(); ++karsina) {
    const Kilpailija* k = Kilpailija_Paikassa(karsina);
    if (k == nullptr || k->ClassID < 1 || (k->Flags & TILA_EI_SPORTTIID) != 0) continue;
    char lisenssi[2 * LISENSSIN_PITUUS + 1];
    const unsigned numero = Lisenssinumero(lisenssi, Pura_Pakattu_Tunnus(lisenssi, k->Lisence, LISENSSIN_PITUUS));
    if (numero < 1) continue;
    char tagi1[2 * TUNNISTEEN_PITUUS + 1];
    char tagi2[2 * TUNNISTEEN_PITUUS + 1];
    Pura_Pakattu_Tunnus(tagi1, k->Tag, TUNNISTEEN_PITUUS);
    Pura_Pakattu_Tunnus(tagi2, k->Transponder2, TUNNISTEEN_PITUUS);
    if (tagi1[0] == '\0' && tagi2[0] == '\0') continue;
    char rivi[80];
    std::snprintf(rivi, sizeof rivi, "M%010u;%s%s%s\n", numero, tagi1, tagi1[0] != '\0' ? ";" : "", tagi2);
    if (!Kirjoita(muutokset, rivi)) {
      muutokset.Hylkaa();
      Ilmoita(ikkuna, polku, "Kirjoitusvirhe");
      return -1;
    }
    ++rivit;
  }
  if (!muutokset.Valmis()) {
    Ilmoita(ikkuna, polku, "Kirjoitusvirhe");
    return -1;
  }
  char teksti[80];
  std::snprintf(teksti, sizeof teksti, "Tunnisteiden haltijoita oli %d kappaletta", rivit);
  Ilmoita(ikkuna, teksti, "Tilanne");
  Paivita_Tunnistetiedosto(ikkuna);
  return 0;
}

int Paivita_Tunnistetiedosto(HWND ikkuna) {
  const std::string muutospolku = Muutosten_Polku();
  std::FILE* muutokset = std::fopen(muutospolku.c_str(), "rb");
  if (muutokset == nullptr) {
    Ilmoita(ikkuna, muutospolku, "Tiedostoa ei ole");
    return -1;
  }
  // Ascending by the licence digits, and of one licence the register's 'E'
  // line before the change file's 'M' lines.
  Lajittelukuvaus kuvaus{};
  kuvaus.Tietueen_Pituus = TIETUE;
  kuvaus.Avaimet[0] = {2, AVAIMEN_PITUUS, 'A'};
  kuvaus.Avaimet[1] = {1, 1, 'A'};
  if (Aloita_Lajittelu(&kuvaus) != 0) {
    std::fclose(muutokset);
    Ilmoita(ikkuna, muutospolku, "Lajittelu tökkii");
    return -1;
  }
  int lisatty = 0;
  const bool muutokset_lisatty = Lisaa_Rivit(ikkuna, muutokset, &lisatty);
  std::fclose(muutokset);
  if (!muutokset_lisatty) return -1;

  // A lookup's handle would go on reading the register being replaced.
  Sulje_Tunnisterekisteri();
  const std::string polku = Rekisterin_Polku();
  if (std::FILE* vanha = std::fopen(polku.c_str(), "rb")) {
    const bool lisatty_kaikki = Lisaa_Rivit(ikkuna, vanha, &lisatty);
    std::fclose(vanha);
    if (!lisatty_kaikki) return -1;
  } else {
    Ilmoita(ikkuna, polku, "Tunnistetiedostoa ei ole ollut käytössä");
  }
  if (Lisaa_Lajiteltava(nullptr) != 0) {
    Ilmoita(ikkuna, polku, "Lajittelu tökkii");
    return -1;
  }

  Turvatallennus uusi(polku.c_str());
  if (!uusi.Luo()) {
    Tyhjenna_Lajittelu();
    Ilmoita(ikkuna, polku, "Uuden tunnistenumerotiedoston tekeminen ei onnistu !!");
    return -1;
  }
  long nykyinen = -1;
  std::string tagit;
  int otettu = 0;
  int kirjoitettu = 0;
  bool kirjoitusvirhe = false;
  while (const char* tietue = Anna_Seuraava_Lajiteltu()) {
    ++otettu;
    const long avain = Rivin_Lisenssi(tietue);
    const char* puolipiste = std::strchr(tietue, ';');
    const std::string tagiteksti = puolipiste != nullptr ? puolipiste + 1 : "";
    if (avain == nykyinen) {
      tagit = tagiteksti;
      continue;
    }
    if (avain < nykyinen) {
      // A licence written without its leading zeros sorts by its text.
      // Each licence keeps its own tags; the next merge writes it in order.
      char teksti[100];
      std::snprintf(teksti, sizeof teksti, "Lajittelussa on tapahtunut virhe %ld < %ld !!", avain, nykyinen);
      Ilmoita(ikkuna, teksti, "Virhe");
    }
    if (nykyinen >= 0) {
      kirjoitusvirhe |= !Kirjoita(uusi, Rekisteririvi(nykyinen, tagit));
      ++kirjoitettu;
    }
    nykyinen = avain;
    tagit = tagiteksti;
  }
  // Lines lost or gained on the way: the old register is better than that.
  if (otettu != lisatty) {
    Ilmoita(ikkuna, "Lajitteluvirhe, lukumäärät ei täsmää", "Virhe");
    return -1;
  }
  if (nykyinen >= 0) {
    kirjoitusvirhe |= !Kirjoita(uusi, Rekisteririvi(nykyinen, tagit));
    ++kirjoitettu;
  }
  if (kirjoitusvirhe || !uusi.Valmis()) {
    Ilmoita(ikkuna, polku, "Uuden tunnistenumerotiedoston tekeminen ei onnistu !!");
    return -1;
  }
  char teksti[100];
  std::snprintf(teksti, sizeof teksti, "Päivitettyjä tunnistenumerorivejä on nyt %d kappaletta", kirjoitettu);
  Ilmoita(ikkuna, teksti, polku.c_str());
  return 0;
}
