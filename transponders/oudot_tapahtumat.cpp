#include "transponders/oudot_tapahtumat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "racedata/ajat.h"
#include "racedata/tapahtumalajit.h"
#include "racedata/turvatallennus.h"
#include "racedata/yhteiset.h"

std::atomic<HWND> tokenit_ikkuna{nullptr};
int oudot_kirjattu = 0;

namespace {

// Reader threads append while the UI thread reads and rewrites the file.
std::mutex tiedoston_lukko;

std::string Tiedoston_Polku() { return std::string(kansio) + OUDOT_TIEDOSTO; }

const char* Lajin_Teksti(int laji) {
  if (laji < 0 || laji >= TAPAHTUMALAJEJA || tapahtumalajit[laji].teksti == nullptr) return "";
  return tapahtumalajit[laji].teksti;
}

// A code or channel from a device or peer as a field of a line: a line feed,
// TAB or ';' in it would split the event or shift its kind.
std::string Kentaksi(std::string teksti) {
  for (char& c : teksti)
    if (static_cast<unsigned char>(c) < 32 || c == ';') c = ' ';
  return teksti;
}

// A line of the file as a list item; false for a line to skip.
bool Tulkitse_Rivi(std::string rivi, Outo_Tapahtuma& tapahtuma) {
  while (!rivi.empty() && (rivi.back() == '\n' || rivi.back() == '\r')) rivi.pop_back();
  if (rivi.size() < 10) return false;
  for (char& c : rivi)
    if (c == ';') c = '\t';
  tapahtuma.laji = -1;
  const std::size_t sulku = rivi.find('(');
  if (sulku != std::string::npos) {
    char* loppu = nullptr;
    const long laji = std::strtol(rivi.c_str() + sulku + 1, &loppu, 10);
    // The number indexes the kinds: one outside them keeps the line as read.
    if (loppu != rivi.c_str() + sulku + 1 && laji >= 0 && laji < TAPAHTUMALAJEJA) {
      tapahtuma.laji = static_cast<int>(laji);
      rivi = rivi.substr(0, sulku) + Lajin_Teksti(tapahtuma.laji);
    }
  }
  tapahtuma.teksti = std::move(rivi);
  return true;
}

// The item as a line of the rewritten file: the first two TABs become ';',
// the text is cut at the third and the kind follows.
std::string Tallennusrivi(const Outo_Tapahtuma& tapahtuma) {
  std::string rivi;
  int sarkaimia = 0;
  for (char c : tapahtuma.teksti) {
    if (c == '\t' && ++sarkaimia == 3) break;
    // A line feed in a reader's code would split the event in two.
    rivi += c == '\t' ? ';' : static_cast<unsigned char>(c) < 32 ? ' ' : c;
  }
  return rivi + ";(" + std::to_string(tapahtuma.laji) + ")\n";
}

// Appends a line to the file; 1, or -1 when it cannot be opened.
int Liita_Rivi(const std::string& rivi) {
  std::lock_guard<std::mutex> lukko(tiedoston_lukko);
  std::FILE* f = std::fopen(Tiedoston_Polku().c_str(), "ab");
  if (f == nullptr) return -1;
  const bool kirjoitettu = std::fwrite(rivi.data(), 1, rivi.size(), f) == rivi.size();
  if (std::fclose(f) != 0 || !kirjoitettu) return -1;
  ++oudot_kirjattu;
  return 1;
}

}  // namespace

int Kirjaa_Outo_Tapahtuma(int laji, const char* teksti, std::int32_t aika, char kanava) {
  const std::string rivi = Aika_Tekstiksi_Taysi(aika, '@') + '\t' + Kentaksi(std::string(1, kanava)) + '\t' +
                           Kentaksi(teksti ? teksti : "") + "\t(" + std::to_string(laji) + ") " + Lajin_Teksti(laji) +
                           '\n';
  return Liita_Rivi(rivi);
}

int Kirjaa_Outo_Rivi(const Outo_Tapahtuma& tapahtuma) {
  const std::string rivi = Tallennusrivi(tapahtuma);
  return Liita_Rivi(rivi);
}

std::vector<Outo_Tapahtuma> Lue_Oudot_Tapahtumat(long* luettu) {
  std::vector<Outo_Tapahtuma> tapahtumat;
  if (luettu != nullptr) *luettu = 0;
  std::lock_guard<std::mutex> lukko(tiedoston_lukko);
  std::FILE* f = std::fopen(Tiedoston_Polku().c_str(), "rb");
  if (f == nullptr) return tapahtumat;
  std::string rivi;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    rivi += static_cast<char>(c);
    if (c != '\n') continue;
    Outo_Tapahtuma tapahtuma;
    if (Tulkitse_Rivi(rivi, tapahtuma)) tapahtumat.push_back(std::move(tapahtuma));
    rivi.clear();
  }
  Outo_Tapahtuma tapahtuma;
  if (Tulkitse_Rivi(rivi, tapahtuma)) tapahtumat.push_back(std::move(tapahtuma));
  if (luettu != nullptr) *luettu = std::ftell(f);
  std::fclose(f);
  return tapahtumat;
}

bool Talleta_Oudot_Tapahtumat(const std::vector<Outo_Tapahtuma>& tapahtumat, long luettu) {
  std::string sisalto;
  for (const Outo_Tapahtuma& tapahtuma : tapahtumat) sisalto += Tallennusrivi(tapahtuma);
  const std::string polku = Tiedoston_Polku();
  std::lock_guard<std::mutex> lukko(tiedoston_lukko);
  // Lines appended after the list was read are not in it.
  if (std::FILE* f = std::fopen(polku.c_str(), "rb"); f != nullptr) {
    // A file shorter than what was read is a new one: all of it is new.
    const long koko = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (luettu < 0 || luettu > koko || std::fseek(f, luettu, SEEK_SET) != 0) std::rewind(f);
    char puskuri[4096];
    std::size_t maara;
    while ((maara = std::fread(puskuri, 1, sizeof puskuri, f)) > 0) sisalto.append(puskuri, maara);
    const bool virhe = std::ferror(f) != 0;
    std::fclose(f);
    if (virhe) return false;
  }
  if (sisalto.empty()) return std::remove(polku.c_str()) == 0 || errno == ENOENT;
  Turvatallennus tiedosto(polku.c_str());
  if (!tiedosto.Luo()) return false;
  if (tiedosto.Kirjoita(sisalto.data(), sisalto.size()) != sisalto.size()) return false;
  return tiedosto.Valmis();
}
