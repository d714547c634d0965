/*
 * Holds the general settings with their starting values and converts them to and from the texts of
 * the INI file at ini_polku. Readers fetch a text or number with a default and turn it into the
 * stored form. Writers format a text and pass it to Kirjoita_Asetus, which notes a failure in one
 * shared flag; a save therefore starts with Aloita_Asetusten_Kirjoitus and gets its verdict from
 * Paata_Asetusten_Kirjoitus. Text settings shared between threads are copied under a single mutex.
 */
#include "racedata/asetukset.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/win.h"
#include "racedata/ajat.h"
#include "racedata/tekstikentat.h"
#include "racedata/yhteiset.h"

int asetukset_tallessa = 1;

namespace {
// One lock serves all the text settings. It is not recursive, so neither copy function may be
// called while it is held.
std::mutex tekstiasetusten_lukko;
}

// Copies exactly n bytes and adds no terminator, so both buffers must hold n bytes and must not
// overlap.
void Julkaise_Asetusteksti(char* asetus, const char* uusi, int n) {
  if (asetus == nullptr || uusi == nullptr || n < 1) return;
  const std::lock_guard<std::mutex> lukko(tekstiasetusten_lukko);
  std::memcpy(asetus, uusi, static_cast<std::size_t>(n));
}

// The copy of a full field has no terminator either; the caller must go by n, not by string
// length.
void Kopioi_Asetusteksti(char* kopio, const char* asetus, int n) {
  if (kopio == nullptr || asetus == nullptr || n < 1) return;
  const std::lock_guard<std::mutex> lukko(tekstiasetusten_lukko);
  std::memcpy(kopio, asetus, static_cast<std::size_t>(n));
}

std::int16_t Piip = 550;
std::int16_t Piip_kesto = 600;
std::uint16_t Beep_taajuus = 770;
std::int16_t Beep_kesto = 500;
std::int16_t Varanumerot = 2;
int FotoFinish = 0;
unsigned char Juokseva_laskuri = 0;
unsigned char Vekkien_siivous = 1;
unsigned char Parhaat_ajat = 0;
char aikamerkki = '.';


char Pilveen[10] = {};
char Suodatus[10] = {};
unsigned char nronkaytto = 0;
unsigned char Numeroaika = 0;
std::int16_t Apu_F1 = 107;
std::int16_t Apu_F4 = 109;

unsigned char Haku_Startanneista = 0;
std::uint8_t Emitlaskenta = 0;
unsigned char Tunnistinetunollat = 1;

char Taputtelukanava = 'T';
unsigned char Taputteluautomaatti = 1;
unsigned char Taputteluaika = 1;
unsigned char Taputteluvalinaytto = 0;
unsigned char Taputtelumaalinaytto = 1;
unsigned char Taputteluvirhe = 1;

unsigned char maalilista = 0;
unsigned char maaliseura = 1;
unsigned char maalierittely = 0;
unsigned char valiseura = 1;
unsigned char refaika = 0;
int ennuste = 0;

std::int16_t Autolisays = -1;
char Tarkkuus = '>';
char Seurantatarkkuus = '>';
char Vasensaraketarkkuus = '>';
char Maali_Tulostustarkkuus = '>';
char Seurat_Tulostustarkkuus = '>';
int Talletus = 10;
int Maali_Seuranta = 2;
int maalinaytto_min = 4000;
int maalinaytto_max = 10000;
char nayton_tunnus = 'A';
int Maali_Parhaat = 15;
// The remaining eight bytes are zero, so the list ends after its two channels.
char Maali_Portti[10] = {'N', '1'};
char HALYT[8] = {'3'};

char Lahto_Portti = 'D';
// 30 in the file's tenths.
int Fisraja = 3000;
int Tarkistusraja = 30000;
unsigned char Autokuittaus = 1;
unsigned char Piilokuittaus = 1;
unsigned char Autopois = 0;
std::uint8_t Karsinat = 5;
std::uint8_t Ratoja = 8;
int Lahto_Seuranta = 2;
int Lahto_Odotus = 150;

char Valokenno_Portti[4] = {'1'};
unsigned char Autosovitus = 0;
int Ennen = 2000;
int Jalkeen = -500;
int Valiaika_Parhaat = 10;
char Valiaikakohta_Portti[48] = {'V'};
int tunnisteiden_listavalinta = 0;

std::int16_t autokopiot = 0;
unsigned char Bonusvajat = 1;

// ---- Value forms ----------------------------------------------------------------------

char Tarkkuus_Luvusta(int luku, bool vasen_sarake) {
  // The limits map each number of Tarkkuuden_Luku back to its own code: 1 '=', 10 '>', 100 '?',
  // 1000 '@'. A value of 15 gives '?', but '>' for the left column; zero and negative numbers give
  // '='.
  if (luku < 10) return '=';
  if (luku <= (vasen_sarake ? 21 : 11)) return '>';
  if (luku <= 101) return '?';
  return '@';
}

int Tarkkuuden_Luku(char tarkkuus) {
  switch (tarkkuus) {
    case '=': return 1;
    case '>': return 10;
    case '?': return 100;
    // An unknown code counts as thousandths, as does '@'.
    default: return 1000;
  }
}

namespace {

// Shared by all writers and not locked, so only one save may be in progress at a time.
bool tallennus_onnistui = true;

}  // namespace

void Aloita_Asetusten_Kirjoitus() { tallennus_onnistui = true; }

bool Paata_Asetusten_Kirjoitus() {
  // With null section, key and text the call flushes the file; a failure here fails the save even
  // if each single write succeeded.
  if (!WritePrivateProfileString(nullptr, nullptr, nullptr, ini_polku)) tallennus_onnistui = false;
  return tallennus_onnistui;
}

void Ilmoita_Asetusten_Tallennusvirhe(HWND omistaja) {
  char teksti[400];
  std::snprintf(teksti, sizeof teksti, "Asetusten tallennus epäonnistui:\n%s", ini_polku);
  MessageBox(omistaja, teksti, "Virhe", MB_OK | MB_ICONEXCLAMATION);
}

void Kirjoita_Asetus(const char* osio, const char* avain, const char* arvo) {
  // Success never sets the flag back, so one failed write among many still shows at the end.
  if (!WritePrivateProfileString(osio, avain, arvo, ini_polku)) tallennus_onnistui = false;
}

void Kirjoita_Asetusluku(const char* osio, const char* avain, long luku) {
  // The longest 64-bit value takes 20 characters with its sign, plus the NUL.
  char teksti[24];
  std::snprintf(teksti, sizeof teksti, "%ld", luku);
  Kirjoita_Asetus(osio, avain, teksti);
}

// ---- Value forms of the settings sections ------------------------------------------------

char Lue_Asetusmerkki(const char* osio, const char* avain, const char* oletus) {
  char puskuri[8];
  GetPrivateProfileString(osio, avain, oletus, puskuri, sizeof puskuri, ini_polku);
  // An empty value gives the NUL character, not the default.
  return puskuri[0];
}

// A channel field of n bytes: cleared, then at most n characters of the text;
// made aside and published whole, as reader threads may be reading the field.
void Lue_Asetuskanavat(const char* osio, const char* avain, const char* oletus, char* kentta, int n,
                       bool tyhja_oletukseksi) {
  char puskuri[256];
  char uusi[sizeof puskuri] = {};
  // A size that the work buffer cannot hold leaves the field as it was.
  if (n < 1 || n > static_cast<int>(sizeof uusi)) return;
  GetPrivateProfileString(osio, avain, oletus, puskuri, sizeof puskuri, ini_polku);
  // The profile call uses the default only when the key is missing; a key present with an empty
  // value needs this test.
  const char* teksti = tyhja_oletukseksi && puskuri[0] == 0 ? oletus : puskuri;
  const std::size_t pituus = std::strlen(teksti);
  // With n = 10, "N1" fills two bytes and leaves eight zeros, while a text of 12 characters is cut
  // to 10 and leaves no NUL.
  std::memcpy(uusi, teksti, pituus < static_cast<std::size_t>(n) ? pituus : static_cast<std::size_t>(n));
  Julkaise_Asetusteksti(kentta, uusi, n);
}

std::int32_t Lue_Asetusaika_Sekunteina(const char* osio, const char* avain, const char* oletus) {
  char puskuri[64];
  GetPrivateProfileString(osio, avain, oletus, puskuri, sizeof puskuri, ini_polku);
  // "1:30" is 90 s and gives 90000. The product is counted in 64 bits, because more than 2147483 s
  // would overflow 32 bits; Rajaa_Aikaan then holds it at the largest time.
  return Rajaa_Aikaan(Lue_Sekunnit_Tekstista(puskuri) * 1000LL);
}

void Kirjoita_Asetuslippu(const char* osio, const char* avain, unsigned char lippu) {
  Kirjoita_Asetus(osio, avain, lippu ? "1" : "0");
}

void Kirjoita_Asetusmerkki(const char* osio, const char* avain, char merkki) {
  // The second element ends the text; a NUL merkki therefore writes an empty value.
  char teksti[2] = {merkki, 0};
  Kirjoita_Asetus(osio, avain, teksti);
}

void Kirjoita_Asetuskanavat(const char* osio, const char* avain, const char* kentta, int n) {
  char teksti[64];
  // A full field has no terminator of its own, so the returned length tells where to put one; it
  // must stay below 64.
  teksti[Kentta_Tekstiksi(teksti, kentta, n)] = 0;
  Kirjoita_Asetus(osio, avain, teksti);
}

void Kirjoita_Asetusaika(const char* osio, const char* avain, std::int32_t aika, char tarkkuus) {
  char teksti[20];
  Aika_Tekstiksi(teksti, aika, tarkkuus);
  Kirjoita_Asetus(osio, avain, teksti);
}

int Lue_Asetusluku(const char* osio, const char* avain, int oletus) {
  // The profile call returns an unsigned number; the cast brings back a negative setting such as
  // -1.
  return static_cast<int>(GetPrivateProfileInt(osio, avain, oletus, ini_polku));
}
