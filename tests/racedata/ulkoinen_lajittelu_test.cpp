#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "racedata/ulkoinen_lajittelu.h"
#include "support/testikansio.h"

namespace fs = std::filesystem;

namespace {

constexpr int PITUUS = 255;

// A record of 255 bytes: the key as six digits first, then a payload that
// tells the key again, so a record torn apart on the way shows.
std::vector<char> Tietue(long avain) {
  std::vector<char> t(PITUUS, '.');
  char teksti[16];
  std::snprintf(teksti, sizeof teksti, "%06ld", avain);
  std::memcpy(t.data(), teksti, 6);
  std::memcpy(t.data() + PITUUS - 6, teksti, 6);
  t[100] = static_cast<char>('A' + avain % 26);
  return t;
}

long Avain(const char* t) { return std::strtol(std::string(t, 6).c_str(), nullptr, 10); }

// Whether the record taken is whole: its tail and middle agree with its key.
bool Ehja(const char* t) {
  const std::vector<char> odotettu = Tietue(Avain(t));
  return std::memcmp(t, odotettu.data(), PITUUS) == 0;
}

Lajittelukuvaus Kuvaus(const char* kansio, int pituus, std::vector<Lajitteluavain> avaimet) {
  Lajittelukuvaus k{};
  k.Tyokansio = kansio;
  k.Tietueen_Pituus = pituus;
  for (std::size_t i = 0; i < avaimet.size(); ++i) k.Avaimet[i] = avaimet[i];
  return k;
}

// Open work files of this process in the folder: they have no name, so the
// descriptors are what shows that a sort used one.
int Avoimia_Tyotiedostoja(const std::string& kansio) {
  int maara = 0;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code virhe;
    const fs::path kohde = fs::read_symlink(e.path(), virhe);
    if (virhe) continue;
    const std::string nimi = kohde.string();
    if (nimi.rfind(kansio + "/", 0) == 0 && nimi.find("(deleted)") != std::string::npos) ++maara;
  }
  return maara;
}

std::vector<std::string> Tiedostot(const std::string& kansio) {
  std::vector<std::string> nimet;
  for (const auto& e : fs::directory_iterator(kansio)) nimet.push_back(e.path().filename().string());
  return nimet;
}

class Lajittelutesti : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    tyokansio_ = Polku("tyo");
    ASSERT_TRUE(fs::create_directory(tyokansio_));
  }
  void TearDown() override {
    // A test that stopped halfway leaves no sort open for the next one.
    while (Anna_Seuraava_Lajiteltu() != nullptr) {
    }
    Testikansio::TearDown();
  }
  // Adds the keys (i * kerroin) mod n for i = 0..n-1, a permutation of 0..n-1.
  void Lisaa_Sekaisin(long n, long kerroin) {
    for (long i = 0; i < n; ++i) {
      const std::vector<char> t = Tietue(i * kerroin % n);
      ASSERT_EQ(Lisaa_Lajiteltava(t.data()), 0) << i;
    }
  }
  // Takes every record; the keys in the order taken, empty on a torn record.
  std::vector<long> Ota_Kaikki() {
    std::vector<long> avaimet;
    while (const char* t = Anna_Seuraava_Lajiteltu()) {
      if (!Ehja(t)) {
        ADD_FAILURE() << "torn record after " << avaimet.size();
        return {};
      }
      avaimet.push_back(Avain(t));
    }
    return avaimet;
  }
  std::string tyokansio_;
};

TEST_F(Lajittelutesti, TaysiMuistiLajitellaanIlmanTyotiedostoa) {
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  EXPECT_EQ(Lajittelun_Kapasiteetti(), 256);
  EXPECT_EQ(k.Avaimet[0].Paikka, 0);  // made 0-based in place
  Lisaa_Sekaisin(256, 97);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 0);
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 0);
  const std::vector<long> avaimet = Ota_Kaikki();
  ASSERT_EQ(avaimet.size(), 256u);
  for (long i = 0; i < 256; ++i) ASSERT_EQ(avaimet[i], i);
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
  EXPECT_TRUE(Tiedostot(tyokansio_).empty());
}

TEST_F(Lajittelutesti, YksiLisaaKirjoittaaEnsimmaisenJakson) {
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  Lisaa_Sekaisin(256, 1);
  ASSERT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 0);
  const std::vector<char> t = Tietue(999);
  ASSERT_EQ(Lisaa_Lajiteltava(t.data()), 0);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 1);
  // The work file has no name in the folder even while it is used.
  EXPECT_TRUE(Tiedostot(tyokansio_).empty());
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  const std::vector<long> avaimet = Ota_Kaikki();
  ASSERT_EQ(avaimet.size(), 257u);
  EXPECT_EQ(avaimet[0], 0);
  EXPECT_EQ(avaimet[255], 255);
  EXPECT_EQ(avaimet[256], 999);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 0);
}

TEST_F(Lajittelutesti, KaksisataatuhattaTietuettaTyotiedoston_Kautta) {
  // Working folder (null): the program's working folder, here the test folder.
  const std::vector<std::string> ennen = Tiedostot(Kansio());
  Lajittelukuvaus k = Kuvaus(nullptr, PITUUS, {{1, 6, 'D'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  long suurin_avoinna = 0;
  for (long i = 0; i < 200000; ++i) {
    const std::vector<char> t = Tietue(i * 7919 % 200000);
    ASSERT_EQ(Lisaa_Lajiteltava(t.data()), 0) << i;
    if (i % 5000 == 0) suurin_avoinna = std::max<long>(suurin_avoinna, Avoimia_Tyotiedostoja(Kansio()));
  }
  EXPECT_EQ(suurin_avoinna, 1);
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  const std::vector<long> avaimet = Ota_Kaikki();
  ASSERT_EQ(avaimet.size(), 200000u);
  EXPECT_EQ(avaimet[0], 199999);
  EXPECT_EQ(avaimet[1], 199998);
  EXPECT_EQ(avaimet[199999], 0);
  // Descending and each key once: key 199999 - i at place i.
  for (long i = 0; i < 200000; ++i) ASSERT_EQ(avaimet[i], 199999 - i) << i;
  EXPECT_EQ(Avoimia_Tyotiedostoja(Kansio()), 0);
  EXPECT_EQ(Tiedostot(Kansio()), ennen);
}

TEST_F(Lajittelutesti, ValilomitusKolmenkymmenenkahdenJaksonJalkeen) {
  // 33 runs' worth: the 32nd run folds all into one before the 33rd.
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  const long n = 33 * 256 + 1;
  Lisaa_Sekaisin(n, 4001);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 1);
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  const std::vector<long> avaimet = Ota_Kaikki();
  ASSERT_EQ(avaimet.size(), 8449u);
  for (long i = 0; i < n; ++i) ASSERT_EQ(avaimet[i], i) << i;
  EXPECT_TRUE(Tiedostot(tyokansio_).empty());
}

struct Avaintapaus {
  const char* nimi;
  int pituus;
  std::vector<Lajitteluavain> avaimet;
  std::vector<std::string> syote;
  std::vector<std::string> odotettu;
};

TEST_F(Lajittelutesti, AvaintenVertailu) {
  const std::vector<Avaintapaus> tapaukset = {
      {"toinen avain ratkaisee tasapelin", 9, {{2, 8, 'A'}, {1, 1, 'A'}},
       {"cSAMAAAAA", "aSAMAAAAA", "zAAAAAAAA", "bSAMAAAAA"},
       {"zAAAAAAAA", "aSAMAAAAA", "bSAMAAAAA", "cSAMAAAAA"}},
      {"laskeva", 1, {{1, 1, 'D'}}, {"A", "C", "B"}, {"C", "B", "A"}},
      {"tavut etumerkittominä", 1, {{1, 1, 'A'}}, {"\xC4", "Z", "A"}, {"A", "Z", "\xC4"}},
      {"laskeva ja nouseva", 2, {{1, 1, 'D'}, {2, 1, 'x'}}, {"A2", "B1", "A1", "B2"}, {"B1", "B2", "A1", "A2"}},
      {"ei avaimia: kaikki yhtä", 1, {}, {"Q"}, {"Q"}},
  };
  for (const Avaintapaus& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), c.pituus, c.avaimet);
    ASSERT_EQ(Aloita_Lajittelu(&k), 0);
    for (const std::string& s : c.syote) ASSERT_EQ(Lisaa_Lajiteltava(s.data()), 0);
    ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
    std::vector<std::string> tulos;
    while (const char* t = Anna_Seuraava_Lajiteltu()) tulos.emplace_back(t, static_cast<std::size_t>(c.pituus));
    EXPECT_EQ(tulos, c.odotettu);
  }
}

TEST_F(Lajittelutesti, TyhjaLajittelu) {
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), 10, {{1, 10, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
}

TEST_F(Lajittelutesti, KuvausJokaEiMahduHylataan) {
  struct Tapaus {
    const char* nimi;
    int pituus;
    Lajitteluavain avain;
  };
  const Tapaus tapaukset[] = {
      {"pituus 0", 0, {1, 1, 'A'}},
      {"avain yli tietueen", 10, {5, 7, 'A'}},
      {"avain alkaa tietueen jälkeen", 10, {11, 0, 'A'}},
      {"negatiivinen paikka", 10, {-1, 2, 'A'}},
      {"negatiivinen pituus", 10, {2, -1, 'A'}},
      // 2 048 bytes leave room for only 31 records: one per run is needed.
      {"alle 32 tietuetta alueella", 2048, {1, 1, 'A'}},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), c.pituus, {c.avain});
    EXPECT_EQ(Aloita_Lajittelu(&k), -1);
    EXPECT_EQ(Lisaa_Lajiteltava("x"), -1);
    EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
  }
  // The edges that still fit.
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), 2047, {{1, 2047, 'A'}});
  EXPECT_EQ(Aloita_Lajittelu(&k), 0);
  EXPECT_EQ(Lajittelun_Kapasiteetti(), 32);
  k = Kuvaus(tyokansio_.c_str(), 10, {{10, 1, 'A'}, {1, 10, 'A'}});
  EXPECT_EQ(Aloita_Lajittelu(&k), 0);
}

TEST_F(Lajittelutesti, TyotiedostoaEiVoiLuoda) {
  const std::string puuttuva = Polku("ei_ole");
  Lajittelukuvaus k = Kuvaus(puuttuva.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  Lisaa_Sekaisin(256, 1);
  const std::vector<char> t = Tietue(7);
  EXPECT_EQ(Lisaa_Lajiteltava(t.data()), LAJITTELU_EI_TYOTIEDOSTOA);
  // The sort is over: nothing to take, nothing open.
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
  EXPECT_EQ(Lisaa_Lajiteltava(t.data()), LAJITTELU_EI_TYOTIEDOSTOA);
}

TEST_F(Lajittelutesti, ValitiedostoaEiVoiLuodaEikaMitaanJaa) {
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  Lisaa_Sekaisin(257, 1);
  ASSERT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 1);
  // The folder moves away under the sort: the intermediate merge finds no folder.
  const std::string siirretty = Polku("siirretty");
  fs::rename(tyokansio_, siirretty);
  int tulos = 0;
  long i = 257;
  for (; i < 33 * 256 && tulos == 0; ++i) {
    const std::vector<char> t = Tietue(i);
    tulos = Lisaa_Lajiteltava(t.data());
  }
  EXPECT_EQ(tulos, LAJITTELU_EI_VALITIEDOSTOA);
  EXPECT_EQ(i, 32 * 256 + 1);  // at the record after the 32nd run
  EXPECT_EQ(Avoimia_Tyotiedostoja(siirretty), 0);
  EXPECT_TRUE(Tiedostot(siirretty).empty());
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
}

TEST_F(Lajittelutesti, KeskenJaanytLopetetaanUudenAlussa) {
  Lajittelukuvaus k = Kuvaus(tyokansio_.c_str(), PITUUS, {{1, 6, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&k), 0);
  Lisaa_Sekaisin(300, 1);
  ASSERT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 1);
  Lajittelukuvaus uusi = Kuvaus(tyokansio_.c_str(), 3, {{1, 3, 'A'}});
  ASSERT_EQ(Aloita_Lajittelu(&uusi), 0);
  EXPECT_EQ(Avoimia_Tyotiedostoja(tyokansio_), 0);
  EXPECT_EQ(Lajittelun_Kapasiteetti(), 21844);
  ASSERT_EQ(Lisaa_Lajiteltava("bbb"), 0);
  ASSERT_EQ(Lisaa_Lajiteltava("aaa"), 0);
  ASSERT_EQ(Lisaa_Lajiteltava(nullptr), 0);
  const char* t = Anna_Seuraava_Lajiteltu();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::string(t, 3), "aaa");
  t = Anna_Seuraava_Lajiteltu();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::string(t, 3), "bbb");
  EXPECT_EQ(Anna_Seuraava_Lajiteltu(), nullptr);
}

// One side of two sorts at once: adds keys of its own past the first run,
// tells the other and waits for it, then sorts on; true when its own records
// come back whole and in order.
bool Lajittele_Rinnakkain(const char* kansio, long alku, int kerro, int odota) {
  Lajittelukuvaus k = Kuvaus(kansio, PITUUS, {{1, 6, 'A'}});
  if (Aloita_Lajittelu(&k) != 0) return false;
  const long n = 20000;
  for (long i = 0; i < n; ++i) {
    if (i == 300) {
      // Both work files are open from here on.
      char merkki = 'x';
      if (write(kerro, &merkki, 1) != 1 || read(odota, &merkki, 1) != 1) return false;
    }
    const std::vector<char> t = Tietue(alku + i * 7 % n);
    if (Lisaa_Lajiteltava(t.data()) != 0) return false;
  }
  if (Lisaa_Lajiteltava(nullptr) != 0) return false;
  long odotettu = alku;
  while (const char* t = Anna_Seuraava_Lajiteltu()) {
    if (!Ehja(t) || Avain(t) != odotettu) return false;
    ++odotettu;
  }
  return odotettu == alku + n;
}

TEST_F(Lajittelutesti, KaksiLajitteluaSamassaKansiossaYhtaAikaa) {
  int lapselle[2];
  int lapselta[2];
  ASSERT_EQ(pipe(lapselle), 0);
  ASSERT_EQ(pipe(lapselta), 0);
  const pid_t lapsi = fork();
  ASSERT_GE(lapsi, 0);
  if (lapsi == 0) {
    close(lapselle[1]);
    close(lapselta[0]);
    const bool ok = Lajittele_Rinnakkain(tyokansio_.c_str(), 500000, lapselta[1], lapselle[0]);
    _exit(ok ? 0 : 1);
  }
  close(lapselle[0]);
  close(lapselta[1]);
  const bool ok = Lajittele_Rinnakkain(tyokansio_.c_str(), 100000, lapselle[1], lapselta[0]);
  // A side that stopped early closes its end, so the other never waits forever.
  close(lapselle[1]);
  int tila = 0;
  ASSERT_EQ(waitpid(lapsi, &tila, 0), lapsi);
  close(lapselta[0]);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(WIFEXITED(tila));
  EXPECT_EQ(WEXITSTATUS(tila), 0);
  EXPECT_TRUE(Tiedostot(tyokansio_).empty());
}

}  // namespace
