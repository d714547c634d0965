/*
 * Tests how a race is saved to disk and opened again, checking the bytes, the tables in memory and
 * what the operator is shown. Tee_Kisa builds a race in the global tables and Tallenna writes it;
 * a test then often alters the bytes, empties the tables with Tuoreet_Taulut and opens the result.
 * The current format is a 12-byte signature, a 288-byte heading record, one 288-byte record for
 * each class and one for each competitor. The heading keeps the competitor count at byte 88 and
 * the class count at byte 108. Tables, counters and the settings path are globals, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "classes/sarjataulukko.h"
#include "frame/ajastin.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetustiedosto.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/matkat.h"
#include "racedata/tekstikentat.h"
#include "racedata/turvatallennus.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "support/testikansio.h"
#include "support/tiedostokokoraja.h"

namespace {

namespace fs = std::filesystem;
using Tavut = std::vector<unsigned char>;

// A file that cannot be opened reads as an empty vector, so a missing file shows up as a wrong
// size in the check that follows.
Tavut Lue_Tiedosto(const std::string& polku) {
  std::ifstream sisaan(polku, std::ios::binary);
  return Tavut(std::istreambuf_iterator<char>(sisaan), std::istreambuf_iterator<char>());
}

// Old content is cut away first, so a shorter file written under a used name keeps no tail of the
// longer one.
void Kirjoita_Tiedosto(const std::string& polku, const Tavut& tavut) {
  std::ofstream ulos(polku, std::ios::binary | std::ios::trunc);
  ulos.write(reinterpret_cast<const char*>(tavut.data()), static_cast<std::streamsize>(tavut.size()));
}

// Stores the low byte first, as the race file does: 32768 becomes 00 80. The vector must already
// reach kohta + 1, since nothing is grown here.
void Aseta_U16(Tavut& tavut, std::size_t kohta, std::uint16_t arvo) {
  tavut[kohta] = static_cast<unsigned char>(arvo & 0xFF);
  tavut[kohta + 1] = static_cast<unsigned char>(arvo >> 8);
}

// The inverse of Aseta_U16: the bytes 18 00 (hex) give 24.
std::uint16_t Lue_U16(const Tavut& tavut, std::size_t kohta) {
  return static_cast<std::uint16_t>(tavut[kohta] | (tavut[kohta + 1] << 8));
}

// The first byte offset in [alku, loppu) where the records differ, or -1.
int Ensimmainen_Ero(const void* a, const void* b, int alku, int loppu) {
  // The records are compared as raw bytes, so a difference in a byte that no check names is found
  // too, and the returned offset tells where it lies.
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (int i = alku; i < loppu; ++i) {
    if (x[i] != y[i]) return i;
  }
  return -1;
}

// The widest field passed here is the 40-byte class name, which fits in the buffer of 64.
// Kentta_Tekstiksi gives the length, and the padding of the field is not part of the result.
std::string Kentta(const char* kentta, int n) {
  char teksti[64];
  const int pituus = Kentta_Tekstiksi(teksti, kentta, n);
  return std::string(teksti, static_cast<std::size_t>(pituus));
}

// Status words of the competitors: one of each bit the record knows.
const std::uint32_t TILAT[] = {
    TILA_EI_LOPPUTULOSTA,   TILA_LAP,           TILA_CSP,
    TILA_RAL,               TILA_DNF,           TILA_DSQ,
    TILA_DNS,               TILA_NPS,           TILA_YHTEISLAHTO,
    TILA_SIJOITUS_PAKOTETTU, TILA_JALKI_ILMOITTAUTUNUT, TILA_RASTITARKISTUS,
    TILA_ULKOPUOLINEN,      TILA_TODELLINEN_LAHTOAIKA, TILA_KOMMENTTI,
    TILA_FIS_PISTEET,       TILA_ODOTTAA_MAALIKAMERAA, TILA_OMA_HAJONTA,
    TILA_FIS_TARKISTUS,     TILA_YRITYKSET_TAYNNA, TILA_EI_SPORTTIID,
    TILA_DISTANSSIPISTEET,  TILA_SPRINTIN_PISTEET, TILA_ERILLINEN_OSUUSAIKA,
};
// This is 24, the default size of Tee_Kisa's race, so that a race made without an argument has one
// competitor of each status.
constexpr int TILOJA = static_cast<int>(sizeof TILAT / sizeof TILAT[0]);

// A stand-in address for links that only live in memory.
unsigned char vieras_muisti[64];
// Stand-ins for a split-point table (end marks only) and time records of no
// list: saving walks them into the split-time file.
Valiaikapiste vieras_taulu[VALIAIKAPISTERIVEJA];
Aikatietue vieraat_tietueet[2] = {{36000000, 1000, nullptr, 'V'}, {36001000, 2000, nullptr, 'V'}};

// Fixture with a real window and status bar, because opening a race writes to both. The responder
// is a member, so it takes the message boxes for the whole test; its shown list grows until the
// test clears it, and an answer that matters must be queued before the call that asks.
class Kisatiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Nollaa();
    ikkuna = Luo_Testi_Ikkuna("KisatiedostotestinIkkuna", DefWindowProc);
    ASSERT_TRUE(IsWindow(ikkuna));
    ASSERT_EQ(Luo_Tilarivi(ikkuna), 1);
  }
  void TearDown() override {
    Irrota_Vieraat_Linkit();
    if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    tilarivi = nullptr;
    Nollaa();
    Kisatesti::TearDown();
  }
  // Puts the globals that saving and opening change back to their starting values. It runs before
  // and after each test, so neither an earlier test nor this one leaks into the next.
  static void Nollaa() {
    kisatiedoston_versio = KISAVERSIO_TUNTEMATON;
    osakisojen_maara = 0;
    // A negative number means that no lamp is held, so there is nothing to release.
    if (viestivalo >= 0) viestivalo = Vapauta_Merkkivalo(viestivalo);
    viestivalo = -1;
    kisa_verkosta = false;
    asetustiedosto[0] = '\0';
    talletettu_laskuri = 0;
    valitalletettu_laskuri = 0;
    tilarivin_viestilaskuri = 0;
  }
  // Links that the test put in by hand go before the records are freed.
  static void Irrota_Vieraat_Linkit() {
    // The tables can be absent, as they are after Vapauta_Kisataulut; then there are no records to
    // unlink.
    if (sarjat == nullptr) return;
    for (int i = 0; i < MaximiSarjat; ++i) {
      sarjat[i].IntermedTable = nullptr;
      sarjat[i].MemberSet = nullptr;
    }
    for (int i = 0; i < Maximi; ++i) {
      if (kilpailijat[i] != nullptr) kilpailijat[i]->Aikatietueet = nullptr;
    }
  }

  // A race of three classes (one of the time-and-penalties kind) and one
  // competitor of each status, with times and text in every field kind.
  void Tee_Kisa(int kilpailijoita = TILOJA) {
    // Record 0 of the class table describes the race itself; the classes start at 1.
    Sarja& otsikko = sarjat[0];
    Kopioi_Teksti_Kenttaan(otsikko.Classname, "Kevätkisa", sizeof otsikko.Classname);
    Kopioi_Teksti_Kenttaan(otsikko.Class, "KK26", sizeof otsikko.Class);
    otsikko.Racedate_Year = 2026;
    otsikko.Racedate_Month = 3;
    otsikko.Racedate_Day = 14;
    otsikko.Seurantauusin = 0x00112233;
    ASSERT_EQ(Tee_Testisarja("H21", 1), 1);
    ASSERT_EQ(Tee_Testisarja("D21", 101), 2);
    ASSERT_EQ(Tee_Testisarja("H50", 201), 3);
    for (int s = 1; s <= 3; ++s) {
      Sarja& sarja = sarjat[s];
      // The distances are 10001, 10002 and 10003, different for each class so that swapped records
      // are noticed. The metres bit set next keeps opening from converting them as kilometres.
      sarja.Distance = 10000u + static_cast<std::uint32_t>(s);
      sarja.LiputC |= SARJA_C_MATKA_METREINA;
      sarja.Fee = 12.5 * s;
      sarja.Firststart = 36000000 + s * 60000;
      sarja.Interval = 30;
      sarja.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS | SARJA_A_ARVOTTU;
      sarja.Precision = '>';
      std::memset(&sarja.FinishWindow, 0xFF, 8);  // as reading sets them
      std::memset(&sarja.FollowBrush, 0xFF, 8);
    }
    sarjat[2].Lajin_Tietuetyyppi = 1;
    sarjat[2].Codex = 2468;
    for (int i = 0; i < kilpailijoita; ++i) {
      const int sarja = 1 + i % 3;
      const std::int16_t karsina = Lisaa_Kilpailija(sarja, 1000 + i, ("Kilpailija " + std::to_string(i)).c_str(), 0);
      ASSERT_EQ(karsina, i);
      Kilpailija& k = *kilpailijat[karsina];
      // Races larger than the status table go round it again: slot 24 has the same status as slot
      // 0.
      k.Flags = TILAT[i % TILOJA];
      k.Starttime = static_cast<std::uint32_t>(36000000 + i * 30000);
      k.Finishtime = static_cast<std::uint32_t>(39600000 + i * 1234);
      // The start moves 30000 a slot and the finish 1234, so the time shrinks by 28766 a slot:
      // 3600000 in slot 0, 3571234 in slot 1. From slot 126 on it is below zero, and the cast to a
      // signed type keeps it so.
      k.Totaltime = static_cast<std::int32_t>(k.Finishtime - k.Starttime);
      k.Penalty = -i;
      k.Points = 1.25f * static_cast<float>(i);
      k.Rank = static_cast<std::int16_t>(i + 1);
      k.Yearofbirth = static_cast<std::uint16_t>(1960 + i);
      k.Gender = (i % 2) ? 'N' : 'M';
      // The licence is a digit count followed by digits packed two to a byte: 5, 0x12 and the slot
      // number give 12000 in slot 0 and 12010 in slot 1. The competitor listing test relies on
      // these values.
      k.Lisence[0] = 5;
      k.Lisence[1] = 0x12;
      k.Lisence[2] = static_cast<unsigned char>(i);
      k.Tag[0] = 0xAB;
      k.Tag[9] = static_cast<unsigned char>(i);
      Kopioi_Teksti_Kenttaan(k.Clubname, "Hiihtoseura Äkäs", sizeof k.Clubname);
      Kopioi_Teksti_Kenttaan(k.Nation, "FIN", sizeof k.Nation);
      if (sarja == 2) {
        k.Fispoints = 12.75f;
        k.Racepoints = 3.5f;
      }
    }
    // As the program keeps the class table: counts and start spans checked.
    Tarkista_Sarjataulukko();
    // Any value other than zero would do: it lets a test see that opening sets the counter back to
    // 0.
    muutoslaskuri = 77;
  }

  // A copy of the race as it stands, to compare with what comes back.
  struct Kuva {
    // Records are copied by value. The pointers inside them are copied as addresses and are never
    // followed through the copy.
    std::vector<Sarja> sarjat;
    std::vector<Kilpailija> kilpailijat;
    int maximi = 0;
  };
  // Takes all MaximiSarjat class records, unused ones included, but competitors up to the first
  // empty slot. That is enough because slots are filled from the bottom without gaps, and a
  // deleted competitor still has its record.
  static Kuva Ota_Kuva() {
    Kuva kuva;
    kuva.sarjat.assign(sarjat, sarjat + MaximiSarjat);
    for (int i = 0; i < Maximi; ++i) {
      if (kilpailijat[i] == nullptr) break;
      kuva.kilpailijat.push_back(*kilpailijat[i]);
    }
    kuva.maximi = Maximi;
    return kuva;
  }
  // Class records are compared on every byte that the file keeps (the links
  // and handles at 0..15 and 240..271 are reset by reading).
  static void Vertaa_Sarjat(const Kuva& odotettu, int sarjoja) {
    // The loop starts from the heading record and includes the last class, so sarjoja = 3 compares
    // four records.
    for (int s = 0; s <= sarjoja; ++s) {
      const Sarja& a = odotettu.sarjat[static_cast<std::size_t>(s)];
      EXPECT_EQ(Ensimmainen_Ero(&a, &sarjat[s], 16, 240), -1) << "class " << s;
      EXPECT_EQ(Ensimmainen_Ero(&a, &sarjat[s], 272, 288), -1) << "class " << s;
    }
  }

  // Saves under the test's own folder and hands back the full path. The check is an EXPECT because
  // an ASSERT cannot be used in a function that returns a value, so the path comes back even when
  // the save failed.
  std::string Tallenna(const std::string& nimi) {
    const std::string polku = Polku(nimi);
    EXPECT_GE(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 0);
    return polku;
  }
  // Empties the tables as a fresh start would.
  static void Tuoreet_Taulut(int maximi = 1200, int maximiSarjat = 100) {
    Irrota_Vieraat_Linkit();
    ASSERT_EQ(Varaa_Testitaulut(maximi, maximiSarjat), 0);
  }

  HWND ikkuna = nullptr;
  pftest::ScriptedResponder vastaaja;
};

// ---- Round trip --------------------------------------------------------------------

TEST_F(Kisatiedosto, TallennettuJaAvattuKisaOnSama) {
  // The full race: 24 competitors, one for each status bit, so each bit is seen to survive the
  // trip.
  Tee_Kisa();
  ASSERT_FALSE(HasFatalFailure());
  const Kuva ennen = Ota_Kuva();
  ASSERT_EQ(ennen.kilpailijat.size(), 24u);
  const std::string polku = Polku("kisa.dat");
  ASSERT_EQ(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 24);
  EXPECT_TRUE(vastaaja.shown.empty());

  const Tavut tiedosto = Lue_Tiedosto(polku);
  // 12 + 1152 + 6912 = 8076 bytes; the four class records are the heading and three classes.
  ASSERT_EQ(tiedosto.size(), 12u + 4u * 288u + 24u * 288u);
  EXPECT_EQ(std::string(tiedosto.begin(), tiedosto.begin() + 12), "Vantra 11.0.");
  EXPECT_EQ(Lue_U16(tiedosto, 12 + 108), 3);   // number of classes
  EXPECT_EQ(Lue_U16(tiedosto, 12 + 88), 24);   // competitor slots in use

  // With the tables emptied, whatever is compared below must have come from the file.
  Tuoreet_Taulut();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 24);
  // 0 stands for the current format; older files leave their own version number here.
  EXPECT_EQ(kisatiedoston_versio, 0);
  EXPECT_EQ(muutoslaskuri, 0u);
  Vertaa_Sarjat(ennen, 3);
  ASSERT_EQ(Kilpailijoita_Varattu(), 24);
  for (int i = 0; i < 24; ++i) {
    ASSERT_NE(kilpailijat[i], nullptr);
    EXPECT_EQ(Ensimmainen_Ero(&ennen.kilpailijat[static_cast<std::size_t>(i)], kilpailijat[i], 0, 288), -1)
        << "slot " << i;
  }
  // The slot after the last competitor stays empty, which is how the end of the competitors is
  // recognised.
  EXPECT_EQ(kilpailijat[24], nullptr);
  // A few fields by name, so that a layout slip cannot hide behind the copy.
  EXPECT_EQ(Kentta(sarjat[0].Classname, 40), "Kevätkisa");
  EXPECT_EQ(Kentta(sarjat[2].Class, 8), "D21");
  EXPECT_EQ(sarjat[2].Codex, 2468);
  EXPECT_EQ(kilpailijat[5]->Flags, TILA_DSQ);
  EXPECT_EQ(kilpailijat[23]->Flags, TILA_ERILLINEN_OSUUSAIKA);
  // Slot 1 by the formulas of Tee_Kisa: start 36000000 + 30000, finish 39600000 + 1234.
  EXPECT_EQ(kilpailijat[1]->Starttime, 36030000u);
  EXPECT_EQ(kilpailijat[1]->Finishtime, 39601234u);
  EXPECT_EQ(kilpailijat[1]->Fispoints, 12.75f);
  EXPECT_EQ(kilpailijat[4]->Bib, 1004);
  EXPECT_EQ(Kentta(kilpailijat[4]->Name, 32), "Kilpailija 4");
  EXPECT_EQ(Kentta(kilpailijat[4]->Clubname, 36), "Hiihtoseura Äkäs");
  // The window, the settings file and the INI follow the opened file.
  char otsikko[300];
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  EXPECT_EQ(std::string(otsikko), polku);
  // The settings file takes the name of the race file with the extension changed to .txt.
  EXPECT_EQ(std::string(asetustiedosto), Polku("kisa.txt"));
  char tiedostoasetus[300];
  GetPrivateProfileString("Oletus", "File", "", tiedostoasetus, sizeof tiedostoasetus, ini_polku);
  EXPECT_EQ(std::string(tiedostoasetus), polku);
}

TEST_F(Kisatiedosto, KahdestiTallennettunaSamatTavutEikaMuistiosoitteita) {
  Tee_Kisa(6);
  ASSERT_FALSE(HasFatalFailure());
  // Links and handles as a running program has them.
  for (int s = 0; s <= 3; ++s) {
    // Each row is an end mark, so a walk over the split points stops at the first one.
    for (Valiaikapiste& p : vieras_taulu) p.Matka = MAALIMATKA;
    sarjat[s].IntermedTable = vieras_taulu;
    // The links and handles are deliberately not zero, so that one written as it stands would show
    // in the bytes checked below.
    sarjat[s].MemberSet = vieras_muisti + 1;
    std::memset(&sarjat[s].FollowWindow, 0x5A, 8);
    std::memset(&sarjat[s].FollowFont, 0x5B, 8);
  }
  for (int i = 0; i < 6; ++i) kilpailijat[i]->Aikatietueet = &vieraat_tietueet[0];
  const std::string eka = Tallenna("eka.dat");

  // The second save has the same race but other addresses in memory. If an address reached the
  // file, the two files would differ.
  for (int s = 0; s <= 3; ++s) sarjat[s].MemberSet = vieras_muisti + 3;
  for (int i = 0; i < 6; ++i) kilpailijat[i]->Aikatietueet = &vieraat_tietueet[1];
  const std::string toka = Tallenna("toka.dat");

  const Tavut a = Lue_Tiedosto(eka);
  const Tavut b = Lue_Tiedosto(toka);
  ASSERT_EQ(a.size(), 12u + 4u * 288u + 6u * 288u);
  EXPECT_TRUE(a == b);
  for (int s = 0; s <= 3; ++s) {
    const std::size_t alku = 12 + 288 * static_cast<std::size_t>(s);
    // Bytes 0 to 15 and 240 to 271 of a class record hold links and handles, which mean nothing in
    // another run, so the file has zeros there.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(a[alku + i], 0) << "class " << s << " byte " << i;
    for (std::size_t i = 240; i < 272; ++i) EXPECT_EQ(a[alku + i], 0) << "class " << s << " byte " << i;
  }
  for (int k = 0; k < 6; ++k) {
    const std::size_t alku = 12 + 4 * 288 + 288 * static_cast<std::size_t>(k);
    // The last eight bytes of a competitor record are the Aikatietueet link, written as zeros for
    // the same reason.
    for (std::size_t i = 280; i < 288; ++i) EXPECT_EQ(a[alku + i], 0) << "competitor " << k << " byte " << i;
  }
  // Saving changes nothing in memory.
  EXPECT_EQ(sarjat[1].MemberSet, vieras_muisti + 3);
  EXPECT_EQ(kilpailijat[0]->Aikatietueet, &vieraat_tietueet[1]);

  // Reading empties the list heads and links whatever the file holds.
  Tavut likainen = a;
  // Byte 283 lies inside the time record link of the first competitor, and byte 9 of class 1
  // inside its member set link. Taken as they stand, they would become pointers to nowhere.
  likainen[12 + 4 * 288 + 283] = 0x77;
  likainen[12 + 288 + 9] = 0x66;
  Kirjoita_Tiedosto(Polku("likainen.dat"), likainen);
  Tuoreet_Taulut();
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("likainen.dat").c_str()), 6);
  EXPECT_EQ(kilpailijat[0]->Aikatietueet, nullptr);
  EXPECT_EQ(sarjat[1].MemberSet, nullptr);
}

TEST_F(Kisatiedosto, TyhjaKisaJaPoistettuPaikka) {
  // With no competitors the file is the signature and four class records, 1164 bytes, and it must
  // open again as a race of three classes.
  Tee_Kisa(0);
  ASSERT_FALSE(HasFatalFailure());
  const std::string tyhja = Tallenna("tyhja.dat");
  EXPECT_EQ(Lue_Tiedosto(tyhja).size(), 12u + 4u * 288u);

  // A deleted record among live ones is skipped, and with the count right nothing is said.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Lisaa_Kilpailija(1, 10 + i, "A", 0), i);
  ASSERT_EQ(Poista_Kilpailija(1, 1, 0), 2);
  ASSERT_EQ(poistettuja, 1);
  const std::string polku = Polku("poistettu.dat");
  // The return value counts the slots gone through, 3, although the deleted one is left out and
  // the file holds two records.
  EXPECT_EQ(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 3);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Lue_Tiedosto(polku).size(), 12u + 4u * 288u + 2u * 288u);
  // The header in the file counts the records written, not the slots in memory.
  EXPECT_EQ(Lue_U16(Lue_Tiedosto(polku), 12 + 88), 2);
  EXPECT_EQ(Kilpailijoita_Varattu(), 3);

  // A count that does not match is told, and the save stands.
  poistettuja = 0;
  EXPECT_EQ(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Poistettuja piti olla 0, löytyi 1");
  EXPECT_EQ(vastaaja.shown[0].caption, polku);
  // The mask 0xF0 leaves the icon part of the message box flags, so the check does not depend on
  // the buttons.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF0, static_cast<UINT>(MB_ICONSTOP));

  Tuoreet_Taulut();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, tyhja.c_str()), 0);
  EXPECT_EQ(Sarjojen_Maara(), 3);
  vastaaja.shown.clear();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 2);
  EXPECT_TRUE(vastaaja.shown.empty());  // a deleted competitor is no missing record
  // Reading closes the gap: bibs 10 and 12 come back in slots 0 and 1, although 12 was saved from
  // slot 2.
  EXPECT_EQ(kilpailijat[1]->Bib, 12);
  EXPECT_EQ(kilpailijat[2], nullptr);
}

// ---- Signature and limits ------------------------------------------------------------

TEST_F(Kisatiedosto, TunnisteetJaVersiot) {
  // The first twelve bytes of a file and the version number they must give. The current format
  // gives 0, versions 6 to 10 their own number, the 5 series three digits (540, 500), the two
  // dated forms 2 and 1, and anything unknown -1.
  struct Tapaus {
    std::string alku;
    int versio;
  };
  const Tapaus tapaukset[] = {
      {"Vantra 11.0.", 0},    {"Vantra 10.0.", 10},   {"Vantra 9.0.0", 9},    {"Vantra 8.0.0", 8},
      {"Vantra 7.1.0", 7},    {"Vantra 6.0.0", 6},    {"Vantra 5.4.0", 540},  {"Vantra 5.0.0", 500},
      {"RL10.10.2000", 2},    {"RL02.01.1998", 1},    {"vantra 11.0.", -1},   {"VANTRA 11.0.", -1},
      {"Vantra 11.0,", -1},   {"Vantra 11.0", -1},    {"", -1},               {"rl02.01.1998", -1},
      {"Vantra 11.0.x", 0},
  };
  for (const Tapaus& t : tapaukset) {
    const std::string polku = Polku("versio.dat");
    // The file holds nothing but the signature. Upper and lower case matter and twelve characters
    // are needed, so "Vantra 11.0" without its final dot is refused, while bytes after the twelfth
    // are ignored.
    Kirjoita_Tiedosto(polku, Tavut(t.alku.begin(), t.alku.end()));
    std::FILE* f = std::fopen(polku.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Lue_Kisatiedoston_Versio(f), t.versio) << t.alku;
    if (t.versio >= 0) {
      // The reader continues from here, so an accepted signature must leave the position exactly
      // behind itself.
      EXPECT_EQ(std::ftell(f), 12) << t.alku;
    }
    std::fclose(f);
  }
}

TEST_F(Kisatiedosto, VaaraVersioTorjutaanJaKisaSailyy) {
  Tee_Kisa(6);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("kisa.dat");
  Tavut tavut = Lue_Tiedosto(polku);
  tavut[0] = 'v';  // only the case of one letter differs
  const std::string pienella = Polku("pienella.dat");
  Kirjoita_Tiedosto(pienella, tavut);
  tavut[0] = 'V';
  tavut[4] = 'R';  // 'Vantra' with a capital R
  const std::string isolla = Polku("isolla.dat");
  Kirjoita_Tiedosto(isolla, tavut);
  const Kuva ennen = Ota_Kuva();

  // Both files are whole apart from one letter. The refusal has to come before the tables are
  // touched, because the race on screen must survive a wrong choice of file.
  for (const std::string& p : {pienella, isolla}) {
    vastaaja.shown.clear();
    EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, p.c_str()), -1) << p;
    ASSERT_EQ(vastaaja.shown.size(), 1u) << p;
    EXPECT_EQ(vastaaja.shown[0].text, p);
    EXPECT_EQ(vastaaja.shown[0].caption, "Kisatiedosto on väärää versiota !?");
    // Nothing of the race in memory moved.
    ASSERT_EQ(Kilpailijoita_Varattu(), 6);
    Vertaa_Sarjat(ennen, 3);
    EXPECT_EQ(Ensimmainen_Ero(&ennen.kilpailijat[5], kilpailijat[5], 0, 288), -1);
  }
  // An older version is not read yet: refused in the same words.
  tavut[4] = 'r';
  std::memcpy(tavut.data(), "Vantra 10.0.", 12);
  Kirjoita_Tiedosto(Polku("vanha.dat"), tavut);
  vastaaja.shown.clear();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("vanha.dat").c_str()), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kisatiedosto on väärää versiota !?");
  EXPECT_EQ(Kilpailijoita_Varattu(), 6);
}

TEST_F(Kisatiedosto, SarjojenMaaraRajalla) {
  // The smallest table that takes this race: the heading and classes 1 to 3 fill indexes 0 to 3.
  Tuoreet_Taulut(1200, 3);  // MaximiSarjat 4
  ASSERT_EQ(MaximiSarjat, 4);
  Tee_Kisa(6);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("kisa.dat");
  Tavut tavut = Lue_Tiedosto(polku);
  // n = 3 = MaximiSarjat - 1 fits.
  Tuoreet_Taulut(1200, 3);
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 6);
  EXPECT_TRUE(vastaaja.shown.empty());

  // n = 4 = MaximiSarjat does not: told, and the race stays.
  tavut.insert(tavut.begin() + 12 + 4 * 288, tavut.begin() + 12 + 288, tavut.begin() + 12 + 2 * 288);
  // The bytes now hold a fourth class record, a copy of class 1, and the count is raised to match,
  // so the file is consistent and fails on the limit alone. Index 4 would lie outside a table of
  // four.
  Aseta_U16(tavut, 12 + 108, 4);
  Kirjoita_Tiedosto(Polku("liikaa.dat"), tavut);
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("liikaa.dat").c_str()), -1);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Liikaa sarjoja, Inissä oleva limit on 4, nyt 4");
  EXPECT_EQ(vastaaja.shown[0].caption, "Lukeminen pysäytetty");
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(vastaaja.shown[1].caption, "Kisatiedosto on väärää versiota !?");
  // The race opened a moment ago, with its three classes and six competitors, is still the one in
  // memory.
  EXPECT_EQ(Sarjojen_Maara(), 3);
  EXPECT_EQ(Kilpailijoita_Varattu(), 6);
}

// A record taken into use or deleted by another thread while the race is
// being saved: the header still counts exactly the records in the file, or
// opening would drop the last one or call a whole file cut short.
TEST_F(Kisatiedosto, OtsikkoLaskeeKirjoitetutVaikkaKilpailijaMuuttuuKesken) {
  Tee_Kisa(1000);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Polku("kesken.dat");
  std::atomic<bool> loppu{false};
  // The class number of the last slot is changed while the save reads it. The slot is the last
  // one, so the count in the heading and the writing of the record lie as far apart as they can.
  std::atomic_ref<std::int16_t> luokka(kilpailijat[999]->ClassID);
  // Stops and joins the thread in its destructor. A failed ASSERT leaves the test early, and
  // destroying a thread that is still joinable would end the whole program.
  struct Vaihtaja {
    std::atomic<bool>& loppu;
    std::thread saie;
    ~Vaihtaja() {
      loppu = true;
      saie.join();
    }
  } vaihtaja{loppu, std::thread([&] {
               // The class alternates between 0, a deleted record, and 1, a live one.
               for (unsigned i = 0; !loppu.load(); ++i) luokka.store(static_cast<std::int16_t>(i & 1));
             })};
  int vaarin = 0;
  // Whether the change falls between counting and writing is a matter of timing, so the save is
  // repeated.
  for (int kerta = 0; kerta < 40; ++kerta) {
    ASSERT_GE(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 0);
    const Tavut tavut = Lue_Tiedosto(polku);
    // A file of 999 or of 1000 competitors is equally right here; what must hold is that the
    // heading and the size of the file agree.
    if (tavut.size() != 12u + 4u * 288u + 288u * Lue_U16(tavut, 12 + 88)) ++vaarin;
  }
  EXPECT_EQ(vaarin, 0);
}

TEST_F(Kisatiedosto, OtsikonKilpailijamaaraOnYlaraja) {
  Tee_Kisa(7);
  ASSERT_FALSE(HasFatalFailure());
  Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  Aseta_U16(tavut, 12 + 88, 5);  // says 5, holds 7: no more are read
  Kirjoita_Tiedosto(Polku("viisi.dat"), tavut);

  Tuoreet_Taulut();
  // More records than the heading promises pass without a warning, unlike fewer, which the next
  // test covers. Slots 0 to 4 are filled and the two extra records are ignored.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("viisi.dat").c_str()), 5);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(kilpailijat[4]->Bib, 1004);
  EXPECT_EQ(kilpailijat[5], nullptr);
}

// A copy cut short opens with what it holds, and the operator is told before
// a save could write the shorter race over a whole one.
TEST_F(Kisatiedosto, VajaaTiedostoAvautuuJaSiitaKerrotaan) {
  Tee_Kisa(10);
  ASSERT_FALSE(HasFatalFailure());
  const Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  ASSERT_EQ(tavut.size(), 12u + 4u * 288u + 10u * 288u);
  ASSERT_EQ(Lue_U16(tavut, 12 + 88), 10);
  // A file cut to pituus bytes and the number of whole competitor records left in it. The heading
  // still promises 10 in each case.
  struct Tapaus {
    const char* nimi;
    std::size_t pituus;
    int luettu;
  };
  const Tapaus tapaukset[] = {
      {"seitseman.dat", 12 + 4 * 288 + 7 * 288, 7},         // cut between records
      {"puolikas.dat", 12 + 4 * 288 + 7 * 288 + 100, 7},    // cut inside the eighth
      {"ei_yhtaan.dat", 12 + 4 * 288, 0},                   // only the classes
  };
  for (const Tapaus& t : tapaukset) {
    const std::string polku = Polku(t.nimi);
    Kirjoita_Tiedosto(polku, Tavut(tavut.begin(), tavut.begin() + static_cast<std::ptrdiff_t>(t.pituus)));
    Tuoreet_Taulut();
    vastaaja.shown.clear();
    // The log is removed for each case, so the line searched for below must come from this
    // opening.
    std::remove(Polku("Vantra.log").c_str());

    ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), t.luettu) << t.nimi;
    EXPECT_EQ(Kilpailijoita_Varattu(), t.luettu);
    // A record cut in the middle is dropped whole: 100 bytes of the eighth competitor leave slot 7
    // empty.
    EXPECT_EQ(kilpailijat[t.luettu], nullptr);
    if (t.luettu == 7) {
      EXPECT_EQ(kilpailijat[6]->Bib, 1006);
    }
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.nimi;
    EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::MessageBox);
    EXPECT_EQ(vastaaja.shown[0].caption, "Varoitus");
    EXPECT_EQ(vastaaja.shown[0].text, "Kisatiedostossa piti olla 10 kilpailijaa, luettiin " +
                                          std::to_string(t.luettu) +
                                          ". Tarkista kilpailijat ennen tallennusta.\n" + polku);
    // The icon is an exclamation mark, not a stop sign, since the race did open.
    EXPECT_EQ(vastaaja.shown[0].flags & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
    const Tavut loki = Lue_Tiedosto(Polku("Vantra.log"));
    // The log entry begins with two spaces and ends with CR LF, and the search takes both along.
    const std::string rivi = "  Vajaa kisatiedosto: " + polku + ": piti olla 10, luettiin " +
                             std::to_string(t.luettu) + "\r\n";
    EXPECT_NE(std::string(loki.begin(), loki.end()).find(rivi), std::string::npos) << t.nimi;
  }

  // The whole file says nothing.
  Tuoreet_Taulut();
  vastaaja.shown.clear();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("kisa.dat").c_str()), 10);
  EXPECT_TRUE(vastaaja.shown.empty());
}

TEST_F(Kisatiedosto, VieraanSarjanKilpailijaJaaPoisEikaVieKarsinaa) {
  Tee_Kisa(4);
  ASSERT_FALSE(HasFatalFailure());
  Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  const std::size_t kilpailijat_alkaa = 12 + 4 * 288;
  // Byte 44 of a competitor record is the class number. The file has three classes, so 4 is the
  // first number that belongs to none.
  Aseta_U16(tavut, kilpailijat_alkaa + 288 * 1 + 44, 4);  // class n + 1
  Aseta_U16(tavut, kilpailijat_alkaa + 288 * 2 + 44, 0);  // deleted
  Kirjoita_Tiedosto(Polku("vieras.dat"), tavut);
  Tuoreet_Taulut();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("vieras.dat").c_str()), 2);
  EXPECT_EQ(kilpailijat[0]->Bib, 1000);
  // Records 1 and 2 are left out and do not reserve a slot, so bib 1003 from record 3 lands in
  // slot 1.
  EXPECT_EQ(kilpailijat[1]->Bib, 1003);
  EXPECT_EQ(kilpailijat[2], nullptr);
}

TEST_F(Kisatiedosto, SarjanumerotKorjataanYhdellaKysymyksella) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  // Byte 108 of a class record is its own index, and the heading keeps the number of classes at
  // the same place. One class out of step makes one error in the question below.
  Aseta_U16(tavut, 12 + 3 * 288 + 108, 5);  // own indexes 1, 2, 5
  Kirjoita_Tiedosto(Polku("numerot.dat"), tavut);
  const Kuva ennen = Ota_Kuva();

  // Declined: nothing is taken in.
  vastaaja.Queue(IDNO);
  // Two boxes appear, the question and then the refusal, and -3 marks that the operator declined.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("numerot.dat").c_str()), -3);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "1 sarjanumerovirhettä, jatketaanko kuitenkin?");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  // The mask 0xF leaves the button part of the flags: a Yes/No question.
  EXPECT_EQ(vastaaja.shown[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(vastaaja.shown[1].caption, "Kisatiedosto on väärää versiota !?");
  Vertaa_Sarjat(ennen, 3);

  // Accepted: 1, 2, 3.
  vastaaja.shown.clear();
  Tuoreet_Taulut();
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("numerot.dat").c_str()), 3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  // The numbers follow the position of the record, so the third class becomes 3 again with its
  // other fields untouched.
  EXPECT_EQ(sarjat[1].Cluniqid, 1);
  EXPECT_EQ(sarjat[2].Cluniqid, 2);
  EXPECT_EQ(sarjat[3].Cluniqid, 3);
  EXPECT_EQ(Kentta(sarjat[3].Class, 8), "H50");
}

TEST_F(Kisatiedosto, LyhytSarjatietueTorjutaan) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  // The last class record has 100 of its 288 bytes, and no competitor follows.
  tavut.resize(12 + 3 * 288 + 100);
  Kirjoita_Tiedosto(Polku("lyhyt.dat"), tavut);
  // A class record that is cut short refuses the whole file with -2, whereas a cut among the
  // competitors still opens.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("lyhyt.dat").c_str()), -2);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kisatiedosto on väärää versiota !?");
  EXPECT_EQ(Kilpailijoita_Varattu(), 3);

  vastaaja.shown.clear();
  // A file that does not exist gives -1 as well, but the caption is then its path and not the
  // version message.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("ei_ole.dat").c_str()), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, Polku("ei_ole.dat"));
}

// ---- What reading resets or converts ---------------------------------------------------------

TEST_F(Kisatiedosto, VanhaMatkaMuunnetaanMetreiksi) {
  Tee_Kisa(0);
  ASSERT_FALSE(HasFatalFailure());
  Tavut tavut = Lue_Tiedosto(Tallenna("kisa.dat"));
  // Class 1: 1.5 km as a double, the metres bit clear; class 2 keeps its metres.
  const double km = 1.5;
  // Bytes 80 to 87 of a class record are the distance. With the metres bit clear they are read as
  // a double in kilometres, so 1.5 becomes 1500 metres.
  std::memcpy(&tavut[12 + 288 + 80], &km, 8);
  // The C flags start at byte 186 with the low byte first, so bit 23 is the top bit of the third
  // byte, at 188.
  tavut[12 + 288 + 186 + 2] &= static_cast<unsigned char>(~0x80);  // C bit 23
  Kirjoita_Tiedosto(Polku("matka.dat"), tavut);
  Tuoreet_Taulut();
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("matka.dat").c_str()), 0);
  EXPECT_EQ(sarjat[1].Distance, 1500u);
  EXPECT_NE(sarjat[1].LiputC & SARJA_C_MATKA_METREINA, 0u);
  // Class 2 still has the bit and keeps the 10002 metres of Tee_Kisa. Converting it again would
  // make a nonsense distance.
  EXPECT_EQ(sarjat[2].Distance, 10002u);
}

TEST_F(Kisatiedosto, AikaJaSakotSarjanLaskurtNollataan) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  // By the rule 1 + i % 3, slot 2 is in class 3 and slot 1 in class 2, so the two competitors show
  // the reset and the lack of it side by side.
  sarjat[3].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  sarjat[3].ClassPenaltyPoints = 4;
  sarjat[3].PenaltyBaseValue = 60;
  kilpailijat[2]->Penalties_got = 3;
  kilpailijat[2]->Penalties_done = 2;
  kilpailijat[1]->Penalties_got = 3;  // class 2 is not of that kind: kept
  sarjat[1].Intermedpoints = 5;
  const std::string polku = Tallenna("kisa.dat");
  Tuoreet_Taulut();
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 3);
  EXPECT_EQ(sarjat[3].ClassPenaltyPoints, 0);
  // The base value is a setting of the class and stays; the points counted during the race are
  // cleared.
  EXPECT_EQ(sarjat[3].PenaltyBaseValue, 60);
  EXPECT_EQ(kilpailijat[2]->Penalties_got, 0);
  EXPECT_EQ(kilpailijat[2]->Penalties_done, 0);
  EXPECT_EQ(kilpailijat[1]->Penalties_got, 3);
  // This counter is cleared for class 1 too, which is not of the time-and-penalties kind.
  EXPECT_EQ(sarjat[1].Intermedpoints, 0);
  // Handles: finish window and brush "none" (all ones), the others zero.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sarjat[1].FinishWindow), ~std::uintptr_t{0});
  EXPECT_EQ(sarjat[1].FollowWindow, nullptr);
  // The heading record differs from the classes: its follow window is all ones, where that of
  // class 1 is null.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(sarjat[0].FollowWindow), ~std::uintptr_t{0});
}

TEST_F(Kisatiedosto, KisapaivanTekstiTilarivilla) {
  SYSTEMTIME nyt{};
  GetLocalTime(&nyt);
  struct Tapaus {
    int siirto;  // days from today
    std::string teksti;
  };
  const Tapaus tapaukset[] = {
      {0, "Tänään on kisapäivä!"},
      {-1, "Kisa oli 1 päivää sitten"},
      {1, "Vielä 1 päivää kisan alkuun"},
      {-3, "Kisa oli 3 päivää sitten"},
  };
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  using namespace std::chrono;
  // Working with sys_days lets the calendar handle the ends of months and years: one day before
  // the first of March is the last of February, leap year or not.
  const sys_days tanaan{year{nyt.wYear} / month{nyt.wMonth} / day{nyt.wDay}};
  for (const Tapaus& t : tapaukset) {
    const year_month_day pvm{tanaan + days{t.siirto}};
    sarjat[0].Racedate_Year = static_cast<std::uint16_t>(static_cast<int>(pvm.year()));
    sarjat[0].Racedate_Month = static_cast<std::uint8_t>(static_cast<unsigned>(pvm.month()));
    sarjat[0].Racedate_Day = static_cast<std::uint8_t>(static_cast<unsigned>(pvm.day()));
    const std::string polku = Tallenna("paiva.dat");
    // The text left by the previous case is cleared, so what is read below was written by this
    // opening.
    Aseta_Tilarivin_Teksti("", 4, 0);
    ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 1);
    EXPECT_EQ(pftest::StatusText(tilarivi, 4), t.teksti);
    EXPECT_EQ(tilarivin_viestilaskuri, 5);
  }
  // A race dated before 2010 is dated today.
  sarjat[0].Racedate_Year = 2009;
  const std::string polku = Tallenna("vanha_paiva.dat");
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 1);
  EXPECT_EQ(sarjat[0].Racedate_Year, nyt.wYear);
  EXPECT_EQ(sarjat[0].Racedate_Month, nyt.wMonth);
  EXPECT_EQ(sarjat[0].Racedate_Day, nyt.wDay);
  EXPECT_EQ(pftest::StatusText(tilarivi, 4), "Tänään on kisapäivä!");
}

TEST_F(Kisatiedosto, ValikkoKertooAvatunTiedoston) {
  HMENU valikko = CreateMenu();
  HMENU tiedosto = CreatePopupMenu();
  // The menu has the command for opening a file, three entries of the file list and, among them,
  // 3011, which must stay as it is. It has to be attached to the window, since opening is given
  // nothing but the window handle.
  ASSERT_TRUE(AppendMenu(tiedosto, MF_STRING, 1018, "&Kilpailutiedoston luku"));
  ASSERT_TRUE(AppendMenu(tiedosto, MF_STRING, 3010, "edellinen"));
  ASSERT_TRUE(AppendMenu(tiedosto, MF_STRING, 3012, "toinen"));
  ASSERT_TRUE(AppendMenu(tiedosto, MF_STRING, 3011, "ei muutu"));
  ASSERT_TRUE(AppendMenu(valikko, MF_POPUP, reinterpret_cast<UINT_PTR>(tiedosto), "&Tiedosto"));
  ASSERT_TRUE(SetMenu(ikkuna, valikko));
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("valikko.dat");
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 1);
  EXPECT_NE(GetMenuState(valikko, 1018, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(valikko, 3010, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(GetMenuState(valikko, 3012, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(valikko, 3011, MF_BYCOMMAND) & MF_GRAYED, 0u);
  char teksti[300];
  // The first entry of the list now shows the path of the file just opened.
  GetMenuString(valikko, 3010, teksti, sizeof teksti, MF_BYCOMMAND);
  EXPECT_EQ(std::string(teksti), polku);
}

TEST_F(Kisatiedosto, TyhjaKisatunnusSaaOletuksen) {
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  // A field of spaces counts as empty. The default is padded with spaces to the full eight bytes
  // and has no terminator, hence the explicit length in the check.
  std::memset(sarjat[0].Class, ' ', sizeof sarjat[0].Class);
  const std::string polku = Tallenna("tunnus.dat");
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 1);
  EXPECT_EQ(std::string(sarjat[0].Class, 8), "Vantra  ");
}

TEST_F(Kisatiedosto, ViestisarjaSytyttaaValon) {
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  // Two files are saved from the same race, one with the relay flag on a class and one without it,
  // so the lamp can depend on nothing else.
  sarjat[2].LiputC |= SARJA_C_VIESTIN_SARJA;
  const std::string viesti = Tallenna("viesti.dat");
  sarjat[2].LiputC &= ~SARJA_C_VIESTIN_SARJA;
  const std::string tavallinen = Tallenna("tavallinen.dat");
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, viesti.c_str()), 1);
  ASSERT_EQ(viestivalo, 26);
  EXPECT_EQ(Anna_Merkkivalo(26), 2);
  char nimi[16];
  Anna_Merkkivalon_Nimi(26, nimi);
  EXPECT_STREQ(nimi, "Viesti");
  // Opening an ordinary race after a relay must also release the lamp, and the global goes back to
  // -1 so that the number is not released twice.
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, tavallinen.c_str()), 1);
  EXPECT_EQ(viestivalo, -1);
  EXPECT_EQ(Anna_Merkkivalo(26), -1);
}

// ---- Saving safely -------------------------------------------------------------------

TEST_F(Kisatiedosto, EpaonnistunutTallennusJattaaVanhanTiedostonEhjaksi) {
  struct Tapaus {
    int kilpailijoita;
    rlim_t raja;
    std::string teksti;  // what the operator is told
    std::string otsikko;
  };
  // Small races fail when the buffer goes to disk at the end; big ones while
  // the records are written: the 64 KiB buffer first spills inside slot 223,
  // of which 148 bytes fit (12 + 4 * 288 + 223 * 288 = 65388).
  const Tapaus tapaukset[] = {
      {6, 2000, "", "Talletus ei onnistu"},
      {400, 20000, "Virhe 223 148 ", ""},
  };
  for (const Tapaus& t : tapaukset) {
    Tuoreet_Taulut();
    // The good file is written with three competitors before any limit applies: 2028 bytes that
    // must come through the failed save unchanged.
    Tee_Kisa(3);
    ASSERT_FALSE(HasFatalFailure());
    const std::string polku = Tallenna("kisa.dat");
    const Tavut vanha = Lue_Tiedosto(polku);
    ASSERT_EQ(vanha.size(), 12u + 4u * 288u + 3u * 288u);
    // Competitors are added in memory until the next file cannot fit: six need 2892 bytes against
    // the limit of 2000, and 400 need 116364 against 20000.
    for (int i = 3; i < t.kilpailijoita; ++i) ASSERT_GE(Lisaa_Kilpailija(1 + i % 3, 2000 + i, "Uusi", 0), 0);

    vastaaja.shown.clear();
    int tulos = 0;
    {
      // The limit covers the save alone. It ends with this block, so the reading and checking
      // below are not affected.
      Tiedostokokoraja raja(t.raja);
      tulos = Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0);
    }
    EXPECT_EQ(tulos, -1) << t.kilpailijoita;
    EXPECT_TRUE(Lue_Tiedosto(polku) == vanha) << t.kilpailijoita;
    ASSERT_EQ(vastaaja.shown.size(), 1u) << t.kilpailijoita;
    // The two failures are told in different ways: one has the path as text under a fixed caption,
    // the other the slot and the byte count as text under the path.
    if (t.teksti.empty()) {
      EXPECT_EQ(vastaaja.shown[0].text, polku);
      EXPECT_EQ(vastaaja.shown[0].caption, t.otsikko);
    } else {
      EXPECT_EQ(vastaaja.shown[0].text, t.teksti);
      EXPECT_EQ(vastaaja.shown[0].caption, polku);
    }
    // No half-written file is left beside it.
    int tiedostoja = 0;
    for (const auto& tiedosto : fs::directory_iterator(Kansio())) {
      // Names that begin with kisa.dat are counted, so a temporary file beside the original would
      // raise the number above one.
      if (tiedosto.path().filename().string().rfind("kisa.dat", 0) == 0) ++tiedostoja;
    }
    EXPECT_EQ(tiedostoja, 1) << t.kilpailijoita;
  }
  // A folder that is not there: the file cannot be made.
  vastaaja.shown.clear();
  const std::string puuttuva = Polku("ei_kansiota/kisa.dat");
  EXPECT_EQ(Tallenna_Kisatiedosto(ikkuna, puuttuva.c_str(), 0), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, puuttuva);
  EXPECT_EQ(vastaaja.shown[0].caption, "Talletus ei onnistu");
}

TEST_F(Kisatiedosto, TaysiTaulukkoAvautuuUudelleen) {
  // A table of exactly five slots, all of which Tee_Kisa fills; the sixth competitor is refused
  // with -1.
  Tuoreet_Taulut(5, 10);
  Tee_Kisa(5);  // every slot taken: the header says 5 = Maximi
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Lisaa_Kilpailija(1, 99, "Ei mahdu", 0), -1);
  vastaaja.shown.clear();
  const std::string polku = Tallenna("taysi.dat");

  Tuoreet_Taulut(5, 10);
  // A competitor count equal to the size of the table is still a valid file and must not be taken
  // for an overflow.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 5);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_GE(Maximi, 5);
  EXPECT_EQ(kilpailijat[4]->Bib, 1004);

  // A race saved with bigger tables opens into smaller ones.
  Tuoreet_Taulut(40, 10);
  Tee_Kisa(30);
  ASSERT_FALSE(HasFatalFailure());
  const std::string iso = Tallenna("iso.dat");
  Tuoreet_Taulut(5, 10);
  // Thirty competitors do not fit in five slots, so opening has to enlarge the table before taking
  // them in.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, iso.c_str()), 30);
  EXPECT_GE(Maximi, 30);
  EXPECT_EQ(kilpailijat[29]->Bib, 1029);
  // The grown table takes new competitors as usual.
  EXPECT_EQ(Lisaa_Kilpailija(1, 3000, "Uusi", 0), 30);
}

// A virtual class's member set is sized for the table it was made for: it
// goes with the race it belongs to (the leak check at exit sees one left).
TEST_F(Kisatiedosto, JasenjoukotVapautuvatKisanMukana) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("jasenet.dat");
  // One bit for each competitor slot, rounded up with room to spare: (1200 + 15) / 8 = 151 bytes.
  const std::size_t koko = static_cast<std::size_t>(Maximi + 15) / 8;
  sarjat[2].MemberSet = static_cast<unsigned char*>(Varaa_Muisti(nullptr, koko));
  ASSERT_NE(sarjat[2].MemberSet, nullptr);
  // The opened race replaces the one whose class 2 owns the set, so the set must be released
  // before the class record is overwritten and its address lost.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, polku.c_str()), 3);
  EXPECT_EQ(sarjat[2].MemberSet, nullptr);

  sarjat[1].MemberSet = static_cast<unsigned char*>(Varaa_Muisti(nullptr, koko));
  ASSERT_NE(sarjat[1].MemberSet, nullptr);
  Vapauta_Kisataulut();
  EXPECT_EQ(sarjat, nullptr);
  // The tables are made again so that the test ends with them in place, like the others.
  ASSERT_EQ(Varaa_Testitaulut(), 0);
}

TEST_F(Kisatiedosto, EnemmanKuinKarsinoitaVoiOllaTorjutaan) {
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  const Tavut yksi = Lue_Tiedosto(Tallenna("yksi.dat"));
  ASSERT_EQ(yksi.size(), 12u + 4u * 288u + 288u);
  // Slots are 16-bit numbers: 32 768 records cannot all have one.
  Tavut tavut(yksi.begin(), yksi.end() - 288);
  // The single competitor record is repeated 32768 times behind the heading and the classes, so
  // the count in the heading is true and the file itself is not damaged.
  for (int i = 0; i < 32768; ++i) tavut.insert(tavut.end(), yksi.end() - 288, yksi.end());
  Aseta_U16(tavut, 12 + 88, 32768);
  Kirjoita_Tiedosto(Polku("liikaa.dat"), tavut);
  // Slot numbers go from 0 to 32767 and the limit told is 32767, so the file is refused with -4.
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("liikaa.dat").c_str()), -4);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Liikaa urheilijoita, Inissä oleva limit on 32767, nyt 32768");
  EXPECT_EQ(vastaaja.shown[0].caption, "Lukeminen pysäytetty");
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
  // The refusal comes before the table is enlarged: its size and the one competitor in it are as
  // they were.
  EXPECT_EQ(Maximi, 1200);
}

// An older file goes through the same opening: converted, checked, taken in,
// and saved again in the current version.
TEST_F(Kisatiedosto, VanhaVersioAvautuuJaTallentuuNykyisena) {
  // Builds a version 1 file by hand: the signature, a heading and a class record of 74 bytes each
  // and competitor records of 90 bytes.
  Tavut tavut;
  const std::string tunniste = "RL02.01.1998";
  tavut.assign(tunniste.begin(), tunniste.end());
  Tavut otsikko(74, 0);
  std::memcpy(otsikko.data(), "Vanha kisa", 10);
  otsikko[46] = 1;             // one class
  Aseta_U16(otsikko, 50, 3);   // three competitor records
  Tavut sarja(74, 0);
  std::memcpy(sarja.data(), "Miehet 21", 9);
  const float km = 1.15f;
  std::memcpy(&sarja[36], &km, 4);
  std::memcpy(&sarja[40], "H21", 3);
  sarja[46] = 1;
  // Low byte first, 40 7E 05 is 0x57E40 = 360000 hundredths of a second. In memory times are
  // thousandths, so the class start becomes 3600000.
  sarja[58] = 0x40;  // 360000 hundredths
  sarja[59] = 0x7E;
  sarja[60] = 0x05;
  tavut.insert(tavut.end(), otsikko.begin(), otsikko.end());
  tavut.insert(tavut.end(), sarja.begin(), sarja.end());
  for (int i = 0; i < 3; ++i) {
    // Text fields of this format are filled with spaces, so the record starts as spaces and the
    // numeric bytes are set one by one.
    Tavut k(90, ' ');
    std::memcpy(k.data(), "Vanha Ville", 11);
    Aseta_U16(k, 56, i == 1 ? 2 : 1);  // the second one names a class the file does not have
    Aseta_U16(k, 58, static_cast<std::uint16_t>(10 + i));
    Aseta_U16(k, 60, 0);
    Aseta_U16(k, 62, 0);
    k[68] = 0;
    k[69] = 0x05;
    for (int t = 64; t < 68; ++t) k[static_cast<std::size_t>(t)] = 0;
    for (int t = 70; t < 90; ++t) k[static_cast<std::size_t>(t)] = 0;
    k[70] = 0x40;  // start 360000 hundredths
    k[71] = 0x7E;
    k[72] = 0x05;
    tavut.insert(tavut.end(), k.begin(), k.end());
  }
  const std::string vanha = Polku("vanha.dat");
  Kirjoita_Tiedosto(vanha, tavut);

  // Three records are in the file and two are taken in. The one in the unknown class is left out
  // without a message, so bibs 10 and 12 sit in slots 0 and 1.
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, vanha.c_str()), 2);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(kisatiedoston_versio, 1);
  EXPECT_EQ(Sarjojen_Maara(), 1);
  EXPECT_EQ(Kentta(sarjat[1].Class, 8), "H21");
  // The kilometres are a 32-bit float, and the nearest one to 1.15 is slightly below it. Times
  // 1000 that is just under 1150, and the fraction is cut off, not rounded.
  EXPECT_EQ(sarjat[1].Distance, 1149u);
  EXPECT_EQ(sarjat[1].Firststart, 3600000);
  ASSERT_EQ(Kilpailijoita_Varattu(), 2);
  EXPECT_EQ(kilpailijat[0]->Bib, 10);
  EXPECT_EQ(kilpailijat[1]->Bib, 12);
  EXPECT_EQ(kilpailijat[1]->Starttime, 3600000u);
  EXPECT_EQ(kilpailijat[1]->Flags, TILA_EI_LOPPUTULOSTA | TILA_DNS);
  EXPECT_EQ(kilpailijat[2], nullptr);

  const std::string uusi = Tallenna("uusi.dat");
  const Tavut tallennettu = Lue_Tiedosto(uusi);
  // The heading and one class, then two competitors, all now in records of 288 bytes.
  ASSERT_EQ(tallennettu.size(), 12u + 2u * 288u + 2u * 288u);
  EXPECT_EQ(std::string(tallennettu.begin(), tallennettu.begin() + 12), "Vantra 11.0.");
  Tuoreet_Taulut();
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, uusi.c_str()), 2);
  EXPECT_EQ(kisatiedoston_versio, 0);
  // The distance was saved as metres with the metres bit, so the second opening does not convert
  // it and 1149 stays.
  EXPECT_EQ(sarjat[1].Distance, 1149u);
  EXPECT_EQ(kilpailijat[1]->Bib, 12);
  EXPECT_EQ(kilpailijat[1]->Starttime, 3600000u);
}

// Version 10 keeps the distance as whole metres at bytes 96-99 of its class
// record, whether or not the metres bit is set.
TEST_F(Kisatiedosto, Versio10MatkaPysyyMetreinaTallennuksenYli) {
  // Small writers for the hand-made records: u32 puts the low half first, so 7500 becomes 4C 1D 00
  // 00, and f64 copies the eight bytes of the double as they are.
  auto u16 = [](Tavut& t, std::size_t o, unsigned x) { Aseta_U16(t, o, static_cast<std::uint16_t>(x)); };
  auto u32 = [&](Tavut& t, std::size_t o, std::uint32_t x) {
    u16(t, o, x & 0xFFFFu);
    u16(t, o + 2, x >> 16);
  };
  auto f64 = [](Tavut& t, std::size_t o, double x) { std::memcpy(&t[o], &x, 8); };
  const std::string tunniste = "Vantra 10.0.";
  Tavut tavut(tunniste.begin(), tunniste.end());
  // Version 10 has 256-byte heading and class records, with the competitor count at 104 and the
  // class count at 124, not at 88 and 108.
  Tavut otsikko(256, 0);
  std::memcpy(&otsikko[128], "Kisa kymmenen", 13);
  u16(otsikko, 104, 2);  // competitors
  u16(otsikko, 120, 2026);
  u16(otsikko, 124, 2);  // classes
  Tavut h21(256, 0);
  // In this version byte 80 holds the fee, where the current format keeps the distance. A reader
  // that mixed up the two layouts would take 12.5 for a distance.
  f64(h21, 80, 12.5);
  f64(h21, 88, 15.0);
  u32(h21, 96, 7500);  // metres, C bit 23 clear
  u16(h21, 124, 1);
  u16(h21, 126, 1);
  std::memcpy(&h21[128], "Miehet 21", 9);
  std::memcpy(&h21[180], "H21", 3);
  h21[201] = 0;
  h21[202] = 0x00;
  Tavut d21(256, 0);
  u32(d21, 96, 10000);
  // Ones in the neighbouring bytes show that the distance is read as four bytes: read as eight, it
  // would no longer be 10000.
  u32(d21, 100, 0xFFFFFFFFu);  // the unused bytes after it hold anything
  u16(d21, 124, 2);
  u16(d21, 126, 2);
  std::memcpy(&d21[180], "D21", 3);
  d21[202] = 0x80;  // C bit 23 set
  for (const Tavut* t : {&otsikko, &h21, &d21}) tavut.insert(tavut.end(), t->begin(), t->end());
  for (unsigned i = 0; i < 2; ++i) {
    // Competitor records are 264 bytes in this version, and their class and bib are at 40 and 42.
    Tavut k(264, 0);
    u32(k, 8, 36000000 + i * 30000);  // start
    u16(k, 40, 1 + i);                // class
    u16(k, 42, 100 + i);              // bib
    tavut.insert(tavut.end(), k.begin(), k.end());
  }
  ASSERT_EQ(tavut.size(), 12u + 3u * 256u + 2u * 264u);
  const std::string vanha = Polku("kymmenen.dat");
  Kirjoita_Tiedosto(vanha, tavut);

  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, vanha.c_str()), 2);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(kisatiedoston_versio, 10);
  ASSERT_EQ(Sarjojen_Maara(), 2);
  EXPECT_EQ(sarjat[1].Distance, 7500u);
  // The bit was clear in the file and is set in memory, so that the distance and its unit agree
  // from here on.
  EXPECT_NE(sarjat[1].LiputC & SARJA_C_MATKA_METREINA, 0u);
  EXPECT_DOUBLE_EQ(sarjat[1].Fee, 12.5);
  EXPECT_DOUBLE_EQ(sarjat[1].LateFee, 15.0);
  EXPECT_EQ(sarjat[2].Distance, 10000u);
  EXPECT_NE(sarjat[2].LiputC & SARJA_C_MATKA_METREINA, 0u);
  EXPECT_EQ(kilpailijat[1]->Bib, 101);
  EXPECT_EQ(kilpailijat[1]->Starttime, 36030000u);

  const std::string uusi = Tallenna("uusi.dat");
  const Tavut tallennettu = Lue_Tiedosto(uusi);
  ASSERT_EQ(tallennettu.size(), 12u + 3u * 288u + 2u * 288u);
  const std::size_t h21_alku = 12 + 288;
  const std::size_t d21_alku = 12 + 2 * 288;
  EXPECT_EQ(Tavut(tallennettu.begin() + h21_alku + 80, tallennettu.begin() + h21_alku + 88),
            (Tavut{0x4C, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));  // 7500, upper half empty
  // Without this bit the next opening would read the eight bytes checked above as a double in
  // kilometres and lose the distance.
  EXPECT_EQ(tallennettu[h21_alku + 188] & 0x80, 0x80);                     // C bit 23
  EXPECT_EQ(Tavut(tallennettu.begin() + d21_alku + 80, tallennettu.begin() + d21_alku + 88),
            (Tavut{0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));  // 10000
  EXPECT_EQ(tallennettu[d21_alku + 188] & 0x80, 0x80);

  Tuoreet_Taulut();
  ASSERT_EQ(Avaa_Kisatiedosto(ikkuna, uusi.c_str()), 2);
  EXPECT_EQ(kisatiedoston_versio, 0);
  // The same metres after old file, memory, new file and memory again.
  EXPECT_EQ(sarjat[1].Distance, 7500u);
  EXPECT_NE(sarjat[1].LiputC & SARJA_C_MATKA_METREINA, 0u);
  EXPECT_EQ(sarjat[2].Distance, 10000u);
  EXPECT_EQ(Kentta(sarjat[1].Class, 8), "H21");
}

// ---- Temporary files of killed saves ------------------------------------------------------------

// A file as a killed save of an earlier run leaves it: written long before this program started.
void Tee_Vanha_Tiedosto(const std::string& polku, std::size_t koko) {
  // Opening for writing cuts an existing file but does not replace it, so a program that has it
  // open still holds the same file.
  Kirjoita_Tiedosto(polku, Tavut(koko, 0x5A));
  const timespec ajat[2] = {{1577836800, 0}, {1577836800, 0}};  // 2020-01-01
  // Both the access and the modification time are set. The link flag makes the call act on the
  // name itself and not on a file it might point to.
  ASSERT_EQ(utimensat(AT_FDCWD, polku.c_str(), ajat, AT_SYMLINK_NOFOLLOW), 0) << polku;
}

TEST_F(Kisatiedosto, TapetunTallennuksenValiaikaisetPoistetaan) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("kisa.dat");
  // Left by killed saves: the save's own name, six letters or digits.
  const std::vector<std::string> jaaneet = {"kisa.dat.kesken-Ab12Cd", "kisa.dat.kesken-000000",
                                            "kisa.dat.kesken-zzzzzz", "kisa.VAJ.kesken-Vv12Ab",
                                            "kisa.klo.kesken-Kk34Cd", "kisa.ESR.kesken-Ee56Fg"};
  // These belong to the race file and to three of its companions. They are older than this
  // process, carry the full pattern and are locked by nobody.
  for (const std::string& nimi : jaaneet) Tee_Vanha_Tiedosto(Polku(nimi), 65536);
  // Anything else stays, however alike.
  const std::vector<std::string> muut = {
      "kisa.dat.kesken-Ab12C",  "kisa.dat.kesken-Ab12Cd7", "kisa.dat.kesken-Ab_2Cd", "kisa.dat.kesken-",
      "kisa.dat.Ab12Cd",        "kisa.dat.backup",         "kisa.dat.bak",           "muu.dat.kesken-Ab12Cd",
      "Kisa.dat.kesken-Ab12Cd", "kisa.dat.kesken-Ab12Cd.tmp", "kisa.txt.kesken-Ab12Cd",
      "kisa.EMT.kesken-Ab12Cd", "muu.VAJ.kesken-Ab12Cd",
  };
  // The near misses differ by one thing each: five or seven characters at the end, an underscore,
  // no ending, another middle part, another race name, a capital letter, a further extension, or a
  // companion that this save does not clean up after.
  for (const std::string& nimi : muut) Tee_Vanha_Tiedosto(Polku(nimi), 100);
  // A matching name in a subfolder must stay, since the cleaning covers the folder of the race
  // file and does not go deeper. The folder made below fits the pattern too, Kansio being six
  // letters.
  ASSERT_TRUE(fs::create_directory(Polku("alikansio")));
  Tee_Vanha_Tiedosto(Polku("alikansio/kisa.dat.kesken-Ab12Cd"), 100);
  ASSERT_TRUE(fs::create_directory(Polku("kisa.dat.kesken-Kansio")));
  // Written since this program started: it may be a save of another program just beginning.
  Kirjoita_Tiedosto(Polku("kisa.dat.kesken-Uusi01"), Tavut(100, 1));
  // Locked as a save that is still writing holds it, here by another open file.
  Tee_Vanha_Tiedosto(Polku("kisa.dat.kesken-Lukko1"), 100);
  const int lukittu = open(Polku("kisa.dat.kesken-Lukko1").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lukittu, 0);
  // A flock lock belongs to the open file and not to the process, so it also stands against
  // another opening of the same name in this program.
  ASSERT_EQ(flock(lukittu, LOCK_EX | LOCK_NB), 0);
  // A save of this process under way to the same file, its file made to look old.
  std::vector<std::string> ennen;
  // The last six characters of the coming temporary name are not known beforehand, so the folder
  // is listed now and the new file is found as the one missing from the list.
  for (const fs::directory_entry& e : fs::directory_iterator(Kansio())) ennen.push_back(e.path().filename());
  Turvatallennus kesken(polku.c_str());
  ASSERT_TRUE(kesken.Luo());
  std::string kesken_nimi;
  for (const fs::directory_entry& e : fs::directory_iterator(Kansio())) {
    if (std::find(ennen.begin(), ennen.end(), e.path().filename().string()) == ennen.end())
      kesken_nimi = e.path().filename();
  }
  // The 16 characters of "kisa.dat.kesken-" and six more.
  ASSERT_EQ(kesken_nimi.size(), 22u) << kesken_nimi;
  EXPECT_EQ(kesken_nimi.rfind("kisa.dat.kesken-", 0), 0u) << kesken_nimi;
  // With its date set back the file looks as old as the abandoned ones, so its age no longer tells
  // that the save is still going on.
  Tee_Vanha_Tiedosto(Polku(kesken_nimi), 0);

  // This save cleans up and also puts its own kisa.dat in place while the other one is still open.
  EXPECT_EQ(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 3);
  EXPECT_TRUE(vastaaja.shown.empty());
  for (const std::string& nimi : jaaneet) EXPECT_FALSE(fs::exists(Polku(nimi))) << nimi;
  for (const std::string& nimi : muut) EXPECT_TRUE(fs::exists(Polku(nimi))) << nimi;
  EXPECT_TRUE(fs::exists(Polku("alikansio/kisa.dat.kesken-Ab12Cd")));
  EXPECT_TRUE(fs::is_directory(Polku("kisa.dat.kesken-Kansio")));
  EXPECT_TRUE(fs::exists(Polku("kisa.dat.kesken-Uusi01")));
  EXPECT_TRUE(fs::exists(Polku("kisa.dat.kesken-Lukko1")));
  EXPECT_TRUE(fs::exists(Polku(kesken_nimi)));

  // The save under way still finishes into place.
  ASSERT_EQ(kesken.Kirjoita("valmis", 6), 6u);
  ASSERT_TRUE(kesken.Valmis());
  EXPECT_EQ(Lue_Tiedosto(polku), (Tavut{'v', 'a', 'l', 'm', 'i', 's'}));
  EXPECT_FALSE(fs::exists(Polku(kesken_nimi)));

  // Once its save has ended, the next save takes the locked one too.
  close(lukittu);
  EXPECT_EQ(Tallenna_Kisatiedosto(ikkuna, polku.c_str(), 0), 3);
  EXPECT_FALSE(fs::exists(Polku("kisa.dat.kesken-Lukko1")));
  EXPECT_TRUE(fs::exists(Polku("kisa.dat.kesken-Uusi01")));
  EXPECT_EQ(Lue_Tiedosto(polku).size(), 12u + 4u * 288u + 3u * 288u);
}

// ---- Settings file, interim and recovery saves ---------------------------------------------------

TEST_F(Kisatiedosto, PalautustalletusKopioiAsetustiedoston) {
  Tee_Kisa(2);
  ASSERT_FALSE(HasFatalFailure());
  fs::create_directory(Polku("muu"));
  const std::string a_dat = Polku("muu/a.dat");
  {
    std::ofstream asetukset(Polku("muu/a.txt"), std::ios::binary);
    asetukset << "[H21]\r\n1=kommentti\r\n";
  }
  // The title of the window names the race that is open, and the settings to copy are found beside
  // it as a.txt. The global settings path is still empty at this point.
  SetWindowText(ikkuna, a_dat.c_str());
  ASSERT_EQ(Tallenna_Palautustalletus(ikkuna), 2);
  EXPECT_EQ(Lue_Tiedosto(Polku("recovery.tmp")).size(), 12u + 4u * 288u + 2u * 288u);
  const Tavut kopio = Lue_Tiedosto(Polku("recovery.txt"));
  EXPECT_EQ(std::string(kopio.begin(), kopio.end()), "[H21]\r\n1=kommentti\r\n");
  // After a recovery save the program goes on with the copy: the settings path and the File key of
  // the INI both name the recovery files.
  EXPECT_EQ(std::string(asetustiedosto), Polku("recovery.txt"));
  char tiedosto[300];
  GetPrivateProfileString("Oletus", "File", "", tiedosto, sizeof tiedosto, ini_polku);
  EXPECT_EQ(std::string(tiedosto), Polku("recovery.tmp"));

  // The interim save copies nothing.
  asetustiedosto[0] = '\0';
  ASSERT_EQ(Tallenna_Valitalletus(ikkuna), 2);
  // The two saves write the same bytes and differ in what they do around the file.
  EXPECT_EQ(Lue_Tiedosto(Polku("valitalletus.tmp")), Lue_Tiedosto(Polku("recovery.tmp")));
  EXPECT_FALSE(fs::exists(Polku("valitalletus.txt")));
  EXPECT_EQ(asetustiedosto[0], '\0');
  Tuoreet_Taulut();
  EXPECT_EQ(Avaa_Kisatiedosto(ikkuna, Polku("valitalletus.tmp").c_str()), 2);
  // Opening derives the settings name from the race file, even though no such settings file exists
  // here.
  EXPECT_EQ(std::string(asetustiedosto), Polku("valitalletus.txt"));
}

TEST_F(Kisatiedosto, VerkostaSaadunKisanAsetuksetSiirtyvat) {
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  const std::string valiaikainen = Polku("verkosta.txt");
  {
    std::ofstream asetukset(valiaikainen, std::ios::binary);
    asetukset << "[X]\r\n";
  }
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", valiaikainen.c_str());
  // The flag marks the current settings file as a temporary one that came with a race from the
  // network. Saving under a name of its own has to move it to b.txt, so that the old name is gone
  // afterwards, and then clear the flag.
  kisa_verkosta = true;
  ASSERT_EQ(Tallenna_Kisatiedosto(ikkuna, Polku("b.dat").c_str(), 1), 1);
  EXPECT_FALSE(kisa_verkosta);
  EXPECT_FALSE(fs::exists(valiaikainen));
  EXPECT_TRUE(fs::exists(Polku("b.txt")));
  EXPECT_EQ(std::string(asetustiedosto), Polku("b.txt"));
}

TEST_F(Kisatiedosto, VerkostaSaatuAsetustiedostoJoUudellaNimellaSailyy) {
  Tee_Kisa(1);
  ASSERT_FALSE(HasFatalFailure());
  const std::string asetukset = Polku("b.txt");
  {
    std::ofstream ulos(asetukset, std::ios::binary);
    ulos << "[X]\r\n1=verkosta\r\n";
  }
  // The temporary settings file already has the name that saving to b.dat would give it. Source
  // and target are one file, so a copy followed by a delete would lose the settings.
  std::snprintf(asetustiedosto, sizeof asetustiedosto, "%s", asetukset.c_str());
  kisa_verkosta = true;
  ASSERT_EQ(Tallenna_Kisatiedosto(ikkuna, Polku("b.dat").c_str(), 0), 1);
  EXPECT_FALSE(kisa_verkosta);
  const Tavut sisalto = Lue_Tiedosto(asetukset);
  EXPECT_EQ(std::string(sisalto.begin(), sisalto.end()), "[X]\r\n1=verkosta\r\n");
  EXPECT_EQ(std::string(asetustiedosto), asetukset);
}

TEST_F(Kisatiedosto, KisanNimiTiedostosta) {
  Tee_Kisa(0);
  ASSERT_FALSE(HasFatalFailure());
  const std::string polku = Tallenna("nimi.dat");
  // The name field is 40 bytes, and one more is needed for the terminator.
  char nimi[41] = "ennallaan";
  // The path may carry a remark after a semicolon, which has to be cut off before the file is
  // opened. The result is the length of the name.
  EXPECT_EQ(Lue_Kisan_Nimi_Tiedostosta((polku + "; (Kevätkisa)").c_str(), nimi), 9);
  EXPECT_STREQ(nimi, "Kevätkisa");

  // Version 8: the old header of 200 bytes, the name at 90.
  Tavut v8(12 + 200, ' ');
  std::memcpy(v8.data(), "Vantra 8.0.0", 12);
  // The two leading spaces and the padding after the name are both trimmed, which leaves the eight
  // characters of Syyskisa.
  std::memcpy(&v8[12 + 90], "  Syyskisa", 10);
  Kirjoita_Tiedosto(Polku("v8.dat"), v8);
  EXPECT_EQ(Lue_Kisan_Nimi_Tiedostosta(Polku("v8.dat").c_str(), nimi), 8);
  EXPECT_STREQ(nimi, "Syyskisa");

  // Version 10 and unknown files give nothing and leave the buffer.
  std::strcpy(nimi, "ennallaan");
  Tavut v10(12 + 256, 'x');
  std::memcpy(v10.data(), "Vantra 10.0.", 12);
  Kirjoita_Tiedosto(Polku("v10.dat"), v10);
  EXPECT_EQ(Lue_Kisan_Nimi_Tiedostosta(Polku("v10.dat").c_str(), nimi), 0);
  EXPECT_EQ(Lue_Kisan_Nimi_Tiedostosta(Polku("ei_ole.dat").c_str(), nimi), 0);
  EXPECT_STREQ(nimi, "ennallaan");
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- Another race's competitors ---------------------------------------------------------

TEST_F(Kisatiedosto, ToisenKisanKilpailijatListataan) {
  Tee_Kisa(4);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Poista_Kilpailija(2, 1, 0), 0);  // a deleted slot is not listed
  const std::string polku = Tallenna("toinen.dat");
  Tavut tavut = Lue_Tiedosto(polku);
  // Each damaged variant starts from the same good bytes and changes one thing, so each return
  // value below has a single cause.
  Tavut vanha = tavut;
  std::memcpy(vanha.data(), "Vantra 9.0.0", 12);
  Kirjoita_Tiedosto(Polku("vanha.dat"), vanha);
  Tavut numerovirhe = tavut;
  // Class 2 claims to be number 7.
  Aseta_U16(numerovirhe, 12 + 2 * 288 + 108, 7);
  Kirjoita_Tiedosto(Polku("numerovirhe.dat"), numerovirhe);
  Tavut ei_sarjoja = tavut;
  Aseta_U16(ei_sarjoja, 12 + 108, 0);
  Kirjoita_Tiedosto(Polku("ei_sarjoja.dat"), ei_sarjoja);
  // Saved from a table that had grown past this PC's [Oletus] Maximi: still listed.
  Tavut kasvanut = tavut;
  // The heading claims 1205 competitors and the file holds three.
  Aseta_U16(kasvanut, 12 + 88, static_cast<std::uint16_t>(Maximi + 5));
  Kirjoita_Tiedosto(Polku("kasvanut.dat"), kasvanut);
  // The race in memory is another one: listing leaves it alone.
  Tuoreet_Taulut();
  // A class code and a bib that are not in the file, so mixing the two races would show in the
  // lines or in the checks after them.
  ASSERT_EQ(Tee_Testisarja("OMA", 1), 1);
  ASSERT_EQ(Lisaa_Kilpailija(1, 7, "Oma", 0), 0);

  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 200, 100, ikkuna, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(lista));
  // Reads the list box back line by line through its messages, so the comparison covers the order
  // of the lines as well as their text.
  auto Rivit = [&] {
    std::vector<std::string> rivit;
    const int maara = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < maara; ++i) {
      char rivi[600] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  };

  // Register lines by the default [Lisenssit] layout, the codes of the file's own classes.
  const std::vector<std::string> rivit = {"12000;T12000;M;1960;Kilpailija 0;Hiihtoseura Äkäs; ; ;;\xAB;H21;",
                                          "12010;T12010;N;1961;Kilpailija 1;Hiihtoseura Äkäs; ; ;;\xAB;D21;",
                                          "12030;T12030;N;1963;Kilpailija 3;Hiihtoseura Äkäs; ; ;;\xAB;H21;"};
  // The numbers come from the packed licences: 5 digits from 0x12 and the slot number, so slot 3
  // gives 12030. Slot 2 was deleted and has no line.
  EXPECT_EQ(Listaa_Kisatiedoston_Kilpailijat(lista, polku.c_str()), 3);
  EXPECT_EQ(Rivit(), rivit);
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Kilpailijoita_Varattu(), 1);
  EXPECT_EQ(Kentta(sarjat[1].Class, 8), "OMA");

  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  // A count beyond the file and beyond Maximi neither refuses the listing nor warns, whereas
  // opening a file that holds fewer than promised does warn.
  EXPECT_EQ(Listaa_Kisatiedoston_Kilpailijat(lista, Polku("kasvanut.dat").c_str()), 3);
  EXPECT_EQ(Rivit(), rivit);
  EXPECT_TRUE(vastaaja.shown.empty());

  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  // The refusal of an old version is written into the list itself, and no box appears.
  EXPECT_EQ(Listaa_Kisatiedoston_Kilpailijat(lista, Polku("vanha.dat").c_str()), -1);
  EXPECT_EQ(Rivit(), (std::vector<std::string>{
                         "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta"}));
  EXPECT_EQ(Listaa_Kisatiedoston_Kilpailijat(lista, Polku("ei_sarjoja.dat").c_str()), -3);
  EXPECT_TRUE(vastaaja.shown.empty());
  // A class number error is refused here without a question, and the operator gets a box instead
  // of a line. The codes -3 and -4 mean other things than they do when a race is opened.
  EXPECT_EQ(Listaa_Kisatiedoston_Kilpailijat(lista, Polku("numerovirhe.dat").c_str()), -4);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Kisatiedosto on väärää versiota !?");

  // Chosen with the file dialog, from the folder of [Oletus] Kansio.
  SendMessage(lista, LB_RESETCONTENT, 0, 0);
  // The folder is stored without a separator at its end, to see that one is added before the
  // dialog gets it.
  WritePrivateProfileString("Oletus", "Kansio", Kansio().c_str(), ini_polku);
  vastaaja.shown.clear();
  vastaaja.QueueFile(polku);
  EXPECT_EQ(Valitse_Aiempi_Kisa(lista), 3);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mikä kisatiedosto avataan");
  EXPECT_EQ(vastaaja.shown[0].text, "*.dat");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");  // the separator added
  EXPECT_EQ(std::string(aiempi_kisatiedosto), polku);
  EXPECT_EQ(Rivit().size(), 3u);
  vastaaja.QueueCancel();
  // Cancelling gives 0, like a race without competitors, and opens nothing.
  EXPECT_EQ(Valitse_Aiempi_Kisa(lista), 0);
  // Nollaa does not cover this global, so the test clears it itself.
  aiempi_kisatiedosto[0] = '\0';
}

// ---- Damaged files ------------------------------------------------------------------

// Every prefix of a small race file and a bounded number of seeded byte
// flips: the reader never reads past what it has, a refused file leaves the
// race in memory as it was, and an accepted one is whole.
TEST_F(Kisatiedosto, KatkaistutJaTurmellutTiedostot) {
  Tee_Kisa(3);
  ASSERT_FALSE(HasFatalFailure());
  const Tavut ehja = Lue_Tiedosto(Tallenna("ehja.dat"));
  ASSERT_EQ(ehja.size(), 12u + 4u * 288u + 3u * 288u);  // 2028
  const Kuva ennen = Ota_Kuva();
  const std::string polku = Polku("vahingoittunut.dat");

  // Stricter than Vertaa_Sarjat: it compares all 288 bytes of each class record in the table,
  // links and unused places included. The text passed in tells which prefix or round failed.
  auto Race_Ennallaan = [&](const std::string& mika) {
    ASSERT_EQ(Kilpailijoita_Varattu(), 3) << mika;
    for (int s = 0; s < MaximiSarjat; ++s) {
      ASSERT_EQ(Ensimmainen_Ero(&ennen.sarjat[static_cast<std::size_t>(s)], &sarjat[s], 0, 288), -1)
          << mika << " class " << s;
    }
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(Ensimmainen_Ero(&ennen.kilpailijat[static_cast<std::size_t>(i)], kilpailijat[i], 0, 288), -1)
          << mika << " slot " << i;
    }
  };

  // Prefixes: only the reader, which never touches the race.
  int hylattyja = 0;
  for (std::size_t pituus = 0; pituus <= ehja.size(); ++pituus) {
    Kirjoita_Tiedosto(polku, Tavut(ehja.begin(), ehja.begin() + static_cast<long>(pituus)));
    // A fresh result for each prefix, so competitors left from an earlier length cannot hide that
    // a refused file should give none.
    Luettu_Kisa kisa;
    const int tulos = Lue_Kisatiedosto(ikkuna, polku.c_str(), kisa);
    Race_Ennallaan("prefix " + std::to_string(pituus));
    if (tulos < 0) {
      ++hylattyja;
      EXPECT_TRUE(kisa.kilpailijat.empty()) << pituus;
    } else {
      // A cut behind the classes is accepted, and the return value must then match the competitors
      // actually collected.
      EXPECT_EQ(static_cast<std::size_t>(tulos), kisa.kilpailijat.size());
    }
  }
  // Up to the end of the class records every prefix is refused.
  EXPECT_EQ(hylattyja, 12 + 4 * 288);
  struct Katkaisu {
    std::size_t pituus;
    int tulos;
  };
  // The lengths on both sides of each border: 12 ends the signature, 1164 the classes and 1452 the
  // first competitor. One byte less than the whole, 2027, loses the third competitor.
  const Katkaisu katkaisut[] = {{0, -1}, {11, -1}, {12, -2}, {299, -2}, {1163, -2}, {1164, 0},
                                {1451, 0}, {1452, 1}, {2027, 2}, {2028, 3}};
  for (const Katkaisu& k : katkaisut) {
    Kirjoita_Tiedosto(polku, Tavut(ehja.begin(), ehja.begin() + static_cast<long>(k.pituus)));
    Luettu_Kisa kisa;
    EXPECT_EQ(Lue_Kisatiedosto(ikkuna, polku.c_str(), kisa), k.tulos) << k.pituus;
  }

  // Byte flips: the whole opening, tables and rebuilding included.
  std::mt19937 arpa(20260314u);
  std::uniform_int_distribution<std::size_t> kohta(0, ehja.size() - 1);
  // Zero is left out because an exclusive or with it would change nothing.
  std::uniform_int_distribution<int> tavu(1, 255);
  for (int kierros = 0; kierros < 150; ++kierros) {
    // An accepted file replaces the race, so each round builds the same one again. That also keeps
    // the single snapshot taken above valid for every round.
    Tuoreet_Taulut();
    Tee_Kisa(3);
    ASSERT_FALSE(HasFatalFailure());
    Tavut turmeltu = ehja;
    // One to eight bytes are changed, going round as the rounds advance.
    const int kaantoja = 1 + kierros % 8;
    for (int i = 0; i < kaantoja; ++i) turmeltu[kohta(arpa)] ^= static_cast<unsigned char>(tavu(arpa));
    Kirjoita_Tiedosto(polku, turmeltu);
    vastaaja.shown.clear();
    const int tulos = Avaa_Kisatiedosto(ikkuna, polku.c_str());
    const std::string mika = "round " + std::to_string(kierros);
    if (tulos < 0) {
      Race_Ennallaan(mika);
      EXPECT_FALSE(vastaaja.shown.empty()) << mika;  // a refusal is told
    } else {
      // Damage can make the race smaller, through a lower count or a class number that no longer
      // exists, but the file has bytes for three competitors at most.
      ASSERT_LE(tulos, 3) << mika;
      ASSERT_EQ(Kilpailijoita_Varattu(), tulos) << mika;
      for (int i = 0; i < tulos; ++i) {
        ASSERT_NE(kilpailijat[i], nullptr) << mika;
        // Other code uses the class number as an index into the class table, so it must lie
        // between 1 and the number of classes whatever the file says.
        EXPECT_GE(kilpailijat[i]->ClassID, 1) << mika;
        EXPECT_LE(kilpailijat[i]->ClassID, Sarjojen_Maara()) << mika;
        EXPECT_EQ(kilpailijat[i]->Aikatietueet, nullptr) << mika;
      }
      // Nothing may be left behind the last competitor taken in.
      for (int i = tulos; i < Maximi; ++i) ASSERT_EQ(kilpailijat[i], nullptr) << mika << " slot " << i;
      ASSERT_LT(Sarjojen_Maara(), MaximiSarjat) << mika;
    }
    // The first bad round ends the loop, so its messages are not buried under those of later ones.
    if (HasFailure()) break;
  }
}

}  // namespace
