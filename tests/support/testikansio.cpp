/*
 * Gives each test a private temporary folder, race tables of known sizes, and small helpers for
 * files, windows and text. The folder fixture saves the current folder and the global path buffers
 * before changing them, and puts them back before it deletes the folder. The race fixture
 * allocates its tables after the folder step and frees them before the folder goes. New classes
 * are numbered from sarjat[0].Cluniqid, which holds the highest class index in use.
 */
#include "testikansio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "frame/kehys.h"
#include "network/lahetys.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjakilpailu.h"
#include "racedata/kisatiedosto.h"
#include "racedata/tulostiedosto.h"
#include "racedata/tekstikentat.h"
#include "sports/ampumaradat.h"

namespace fs = std::filesystem;

// Every test program sees what the sending path takes.
static const bool verkkojono_kaapataan = (verkkojonon_kaappaus = true);
// And every lane message given to the lane parser.
static const bool ratasanomat_kaapataan = (ratasanomien_kaappaus = true);

namespace {

// koko is the full size of the destination and must be at least 1. strncpy writes no terminator
// when the text fills the space, so the last byte is set by hand and a longer text is cut.
void Kopioi(char* kohde, std::size_t koko, const std::string& teksti) {
  std::strncpy(kohde, teksti.c_str(), koko - 1);
  kohde[koko - 1] = '\0';
}

}  // namespace

void Testikansio::SetUp() {
  Tyhjenna_Kaapatut_Ratasanomat();
  // As start-up does before any table exists.
  Alusta_Tietolukko();
  std::error_code virhe;
  // With the error_code a failure gives an empty path instead of an exception, and TearDown then
  // skips the change back.
  aiempi_kansio_ = fs::current_path(virhe).string();
  aiempi_kansio_asetus_ = kansio;
  aiempi_ini_polku_ = ini_polku;

  std::string malli = (fs::temp_directory_path() / "vantra-testi-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so malli holds the real name only after this call.
  // A failure returns from here with kansio_ still empty, and TearDown then deletes nothing.
  ASSERT_NE(mkdtemp(malli.data()), nullptr) << "no temporary folder";
  kansio_ = malli;
  fs::current_path(kansio_);

  const std::string kansio_erottimella = kansio_ + "/";
  Kopioi(kansio, sizeof kansio, kansio_erottimella);
  Kopioi(ini_polku, sizeof ini_polku, kansio_erottimella + "Vantra.ini");
}

void Testikansio::TearDown() {
  std::error_code virhe;
  if (!aiempi_kansio_.empty()) fs::current_path(aiempi_kansio_, virhe);
  Kopioi(kansio, sizeof kansio, aiempi_kansio_asetus_);
  Kopioi(ini_polku, sizeof ini_polku, aiempi_ini_polku_);
  if (!kansio_.empty()) fs::remove_all(kansio_, virhe);
}

std::string Testikansio::Polku(const std::string& nimi) const { return (fs::path(kansio_) / nimi).string(); }

int Varaa_Testitaulut(int maximi, int maximiSarjat) {
  // A test without the folder fixture takes the lock too.
  Alusta_Tietolukko();
  const int tulos = Varaa_Kisataulut(maximi, maximiSarjat);
  poistettuja = 0;
  muutoslaskuri = 0;
  return tulos;
}

void Vapauta_Testitaulut() {
  Vapauta_Kisataulut();
  poistettuja = 0;
  muutoslaskuri = 0;
}

// The index is the header's Cluniqid plus one: with 3 there, the new class gets index, Cluniqid
// and Seqno 4, and the header is moved to 4 last. Missing tables also give -1.
int Tee_Testisarja(const char* koodi, int ensimmainen_numero) {
  if (sarjat == nullptr) return -1;
  const int sarja = sarjat[0].Cluniqid + 1;
  if (sarja >= MaximiSarjat) return -1;
  Sarja& s = sarjat[sarja];
  s.Cluniqid = static_cast<std::uint16_t>(sarja);
  s.Seqno = static_cast<std::int16_t>(sarja);
  s.FirstBib = static_cast<std::uint16_t>(ensimmainen_numero);
  s.Firststart = EI_AIKAA;
  Kopioi_Teksti_Kenttaan(s.Class, koodi, sizeof s.Class);
  Kopioi_Teksti_Kenttaan(s.Classname, koodi, sizeof s.Classname);
  sarjat[0].Cluniqid = static_cast<std::uint16_t>(sarja);
  return sarja;
}

void Kisatesti::SetUp() {
  Testikansio::SetUp();
  ASSERT_EQ(Varaa_Testitaulut(), 0);
}

void Kisatesti::TearDown() {
  Vapauta_Testitaulut();
  Testikansio::TearDown();
}

HWND Luo_Testi_Ikkuna(const char* luokka, WNDPROC proseduuri, const char* otsikko, int leveys, int korkeus) {
  WNDCLASS tiedot{};
  tiedot.lpfnWndProc = proseduuri;
  tiedot.lpszClassName = luokka;
  RegisterClass(&tiedot);  // a second test in the same process finds it registered
  return CreateWindowEx(0, luokka, otsikko, WS_OVERLAPPEDWINDOW, 0, 0, leveys, korkeus, nullptr, nullptr, nullptr,
                        nullptr);
}

bool Tallenna_Testikisa(const std::string& polku, const char* nimi) {
  if (!sarjat || Tee_Testisarja("H21") < 1) return false;
  Kopioi_Teksti_Kenttaan(sarjat[0].Classname, nimi, sizeof sarjat[0].Classname);
  if (Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0) < 0) return false;
  Vapauta_Testitaulut();
  return Varaa_Testitaulut() == 0;
}

std::string Testikisan_Nimi() {
  if (!sarjat) return {};
  char teksti[64];
  // A negative length would turn into a huge size_t, so anything below 1 gives an empty text.
  const int pituus = Kentta_Tekstiksi(teksti, sarjat[0].Classname, sizeof sarjat[0].Classname);
  return std::string(teksti, static_cast<std::size_t>(pituus > 0 ? pituus : 0));
}

std::string Lue_Tiedosto(const std::string& polku) {
  std::ifstream f(polku, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool Kirjoita_Tiedosto(const std::string& polku, const std::string& sisalto) {
  std::FILE* f = std::fopen(polku.c_str(), "wb");
  if (f == nullptr) return false;
  const bool kirjoitettu = std::fwrite(sisalto.data(), 1, sisalto.size(), f) == sisalto.size();
  // fclose comes first in the condition so that the file is closed even after a short write. It
  // also flushes the buffer, so a write error may show only here.
  return std::fclose(f) == 0 && kirjoitettu;
}

std::string Tulostiedoston_Sisalto(const std::string& polku, const std::function<void(int)>& kirjoita) {
  const int tiedosto = Luo_Tulostiedosto(polku.c_str());
  EXPECT_GE(tiedosto, 0) << polku;
  if (tiedosto < 0) return "";
  kirjoita(tiedosto);
  Sulje_Tulostiedosto(tiedosto, nullptr);
  const std::string sisalto = Lue_Tiedosto(polku);
  EXPECT_EQ(sisalto.substr(0, 3), "\xEF\xBB\xBF");
  // substr(3) throws on a text shorter than 3 bytes, hence the size check.
  return sisalto.size() >= 3 ? sisalto.substr(3) : "";
}

std::vector<std::string> Jaa_Riveiksi(const std::string& teksti) {
  std::vector<std::string> rivit;
  std::size_t alku = 0;
  while (alku < teksti.size()) {
    std::size_t loppu = teksti.find("\r\n", alku);
    if (loppu == std::string::npos) loppu = teksti.size();
    rivit.push_back(teksti.substr(alku, loppu - alku));
    // For "a\r\nb" the first pass takes "a" and moves to 3; the second finds no line end, takes
    // "b" and moves to 6, past the end. A closing CR LF therefore adds no empty last line.
    alku = loppu + 2;
  }
  return rivit;
}

// Parts may come in any order, and a later one overwrites earlier text at its columns. {0, "A"},
// {4, "BC"} grows the line to 1 and then 6 characters, with three blanks between.
std::string Sarakerivi(std::initializer_list<std::pair<std::size_t, std::string>> osat) {
  std::string rivi;
  for (const auto& [sarake, teksti] : osat) {
    if (rivi.size() < sarake + teksti.size()) rivi.resize(sarake + teksti.size(), ' ');
    rivi.replace(sarake, teksti.size(), teksti);
  }
  return rivi;
}

bool Anna_Osatulokset(int karsina, const std::vector<Osakisatulos>& osat) {
  Vapauta_Osatulokset(karsina);
  if (osat.empty()) return true;
  Osakisatulos* taulu = Varmista_Osatulokset(karsina, static_cast<int>(osat.size()));
  if (taulu == nullptr) return false;
  std::copy(osat.begin(), osat.end(), taulu);
  return true;
}
