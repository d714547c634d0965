// The fixture of the draw tests: a working folder, race tables, no skipped
// numbers, record sharing off and a fixed random seed.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "draws/arvonta.h"
#include "draws/lahtojarjestys.h"
#include "draws/takaa_ajo.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "network/lahetys.h"
#include "network/verkko.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "racedata/kilpailija.h"
#include "racedata/sarjajarjestys.h"
#include "racedata/tekstikentat.h"
#include "support/testikansio.h"

// Times of day are milliseconds from midnight: 10 x 3600000 = 36000000.
constexpr std::int32_t K10_00 = 36000000;
constexpr std::int32_t MINUUTTI = 60000;

class Arvontatesti : public Kisatesti {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the globals are saved before the tests get to change them,
    // so TearDown can put the same values back.
    Kisatesti::SetUp();
    varanumerot_ = Varanumerot;
    karsinat_ = Karsinat;
    valittu_sarja_ = valittu_sarja;
    tunnus_ = seuraava_kilpailijatunnus;
    tietueiden_jako = false;
    Tyhjenna_Lahetetyt();
    Puuttuva_Numero(0, 1);  // the new folder has no [Arvonta] Puuttuu
    Siemenna_Arvonta(20261215u);
  }
  void TearDown() override {
    tietueiden_jako = false;
    Tyhjenna_Lahetetyt();
    Varanumerot = varanumerot_;
    Karsinat = karsinat_;
    valittu_sarja = valittu_sarja_;
    seuraava_kilpailijatunnus = tunnus_;
    Kisatesti::TearDown();
    // Repeated after the base TearDown, so that skipped numbers set by one test do not carry over
    // to the next.
    Puuttuva_Numero(0, 1);
  }

  static void Aseta_Puuttuvat(const char* teksti) {
    WritePrivateProfileString("Arvonta", "Puuttuu", teksti, ini_polku);
    // The same call as in SetUp follows the write, so that the new text takes effect for the draw.
    Puuttuva_Numero(0, 1);
  }
  static std::vector<std::string> Lahetetyt() {
    // The return value is copied while the lock is held, so the caller can go through it without
    // locking.
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return verkkoon_jonotetut;
  }
  static void Tyhjenna_Lahetetyt() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  // A class with a start rule.
  static int Sarja_Saannolla(const char* koodi, int numero, std::int32_t lahto, int vali, int rinnakkain) {
    const int s = Tee_Testisarja(koodi, numero);
    EXPECT_GE(s, 1);
    // Stops before sarjat is indexed with a failed result. Callers that go on to use the class
    // check for at least 1 themselves.
    if (s < 1) return -1;
    sarjat[s].Firststart = lahto;
    // The interval is in seconds, unlike the start time: 30 means a start every half minute.
    sarjat[s].Interval = static_cast<std::uint16_t>(vali);
    sarjat[s].Parallel = static_cast<std::uint16_t>(rinnakkain);
    return s;
  }
  // A competitor of the class with a club and draw group; the slot.
  static int Lisaa(int sarja, int numero, const char* nimi, const char* seura = "", int ryhma = 0) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    if (k < 0) return -1;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Clubname, seura, sizeof kilpailijat[k]->Clubname);
    kilpailijat[k]->Drawslot = static_cast<std::uint8_t>(ryhma);
    kilpailijat[k]->Bib = static_cast<std::int16_t>(numero);
    // The count is taken anew from the reserved slots rather than incremented, so Athletes agrees
    // with the records after each addition.
    int jasenia = 0;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) jasenia += kilpailijat[i]->ClassID == sarja ? 1 : 0;
    sarjat[sarja].Athletes = static_cast<std::uint16_t>(jasenia);
    return k;
  }
  // No range check: the slot must hold a competitor, so a -1 from Lisaa must not be passed on.
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Nimi(int karsina) {
    char teksti[40] = {};
    const int pituus = Kentta_Tekstiksi(teksti, K(karsina).Name, sizeof K(karsina).Name);
    return std::string(teksti, static_cast<std::size_t>(pituus));
  }
  // The names of the list's entries up to its end mark.
  static std::vector<std::string> Nimet(const std::int16_t* lista) {
    std::vector<std::string> nimet;
    // Only a negative entry ends the loop, so the list must have one, as those built by Lista do.
    for (int i = 0; lista[i] >= 0; ++i) nimet.push_back(Nimi(lista[i]));
    return nimet;
  }
  // An order list of the slots, ended by -1.
  static std::vector<std::int16_t> Lista(std::initializer_list<int> karsinat) {
    std::vector<std::int16_t> lista;
    for (int k : karsinat) lista.push_back(static_cast<std::int16_t>(k));
    lista.push_back(-1);
    return lista;
  }
  std::vector<std::int16_t> Tyhja_Lista() const {
    // Filled with -1 throughout, so it reads as an empty list from the start and stays ended after
    // whatever is written at its beginning.
    return std::vector<std::int16_t>(static_cast<std::size_t>(Maximi) + 4, -1);
  }

  // Tests queue the answers to message boxes here beforehand and read the shown texts afterwards.
  pftest::ScriptedResponder vastaaja_;

 private:
  std::int16_t varanumerot_ = 0;
  std::uint8_t karsinat_ = 0;
  std::int16_t valittu_sarja_ = 0;
  unsigned tunnus_ = 0;
};
