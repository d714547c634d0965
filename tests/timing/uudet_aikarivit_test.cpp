#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "federation/fis_monitori.h"
#include "frame/asetukset.h"
#include "racedata/asetukset_muut.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "splits/valiaikapisteet.h"
#include "splits/valiaikasovitus.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/aikalista.h"
#include "timing/aikalistatesti.h"
#include "timing/historiaikkuna.h"
#include "timing/seurantaikkunat.h"
#include "timing/uudet_aikarivit.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_00_00_4 = 36000400;
constexpr std::int32_t K10_00_05 = 36005000;
constexpr std::int32_t K10_05_00 = 36300000;
constexpr std::int32_t K10_10_00 = 36600000;
constexpr std::int32_t K10_30_00 = 37800000;
constexpr std::int32_t K10_30_30 = 37830000;

constexpr UINT KANAVAKYSYMYS = MB_YESNOCANCEL | MB_DEFBUTTON2;
const char* const KANAVAOTSIKKO = "Aikakanava ei täsmää, päivitys?";

template <std::size_t N>
void Aseta_Kanavat(char (&lista)[N], const char* kanavat) {
  std::memset(lista, 0, N);
  std::strncpy(lista, kanavat, N);
}
template <std::size_t N>
std::string Kanavat(const char (&lista)[N]) {
  return std::string(lista, strnlen(lista, N));
}

// The time list's fixture (class H21 with bibs 12 and 13, placed by time)
// with a main window that has its status bar, and every setting these
// operations read at its start-up value.
class Uudet_Aikarivit : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    oletuslaite_ennen_ = oletuslaite;
    Nollaa();
    S().LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
    paaikkuna = Luo_Testi_Ikkuna("UudetAikarivitPaaikkuna", Kirjaava_Proseduuri, "Vantra", 900, 400);
    ASSERT_TRUE(IsWindow(paaikkuna));
    ASSERT_EQ(Luo_Tilarivi(paaikkuna), 1);
  }
  void TearDown() override {
    for (HWND& ikkuna : omat_ikkunat_)
      if (IsWindow(ikkuna)) DestroyWindow(ikkuna);
    // Registered over the program's own templates and forgotten: neither is left behind.
    for (const DlgTemplate* malli : {&VAIKASOVITUS_MALLI, &VAIKALISTASOVITUS_MALLI}) {
      RegisterDialogTemplate(malli);
      UnregisterDialogTemplate(malli);
    }
    Nollaa();
    oletuslaite = oletuslaite_ennen_;
    Aikalistatesti::TearDown();
  }
  static void Nollaa() {
    pftest::ClearDialogScripts();
    Autolisays = -1;
    Autosovitus = 0;
    Fisraja = 3000;
    Tarkistusraja = 30000;
    Autopois = 0;
    Haku_Startanneista = 0;
    Nollaa_Kanavat();
    Aseta_Kanavat(StartChannels, "");
    Aseta_Kanavat(StopChannels, "");
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    historiavalinnat = 0;
    historiaikkuna = nullptr;
    fis_monitori = nullptr;
    fis_jonoon_lisatty = 0;
    tilarivin_viestilaskuri = 0;
    tilarivi = nullptr;
    Lue_Tapahtumalajit();  // the built-in kinds, counters at 0
  }
  // The channel lists as the tests take them (laps on K), saved.
  static void Nollaa_Kanavat() {
    Lahto_Portti = 'D';
    Aseta_Kanavat(Maali_Portti, "N1");
    Aseta_Kanavat(Valiaikakohta_Portti, "V");
    Aseta_Kanavat(Kierros_Portti, "K");
    asetukset_tallessa = 1;
  }
  void Automaattikirjaus(bool paalla) {
    Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_NROAUTOMAATTI, paalla);
  }
  static Sarja& S(int sarja) { return sarjat[sarja]; }
  Sarja& S() { return sarjat[sarja_]; }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // A row with a time, channel and competitor, in time order.
  static Ruutuaika* Rivi(std::int32_t aika, int kilpailija, char kanava) {
    Ruutuaika* r = Lisaa_Aikarivi(aika);
    if (r != nullptr) {
      r->kanava = kanava;
      r->kilpailija = static_cast<std::int16_t>(kilpailija);
    }
    return r;
  }
  HWND Ikkuna(const char* luokka) {
    HWND ikkuna = Luo_Testi_Ikkuna(luokka, Kirjaava_Proseduuri, luokka);
    omat_ikkunat_.push_back(ikkuna);
    return ikkuna;
  }
  // Split points of the class at 1000 m steps, channel V, any elapsed time accepted.
  void Valiaikapisteet(int sarja, int maara) {
    for (int i = 0; i < maara; ++i) {
      const int p = Lisaa_Valiaikapiste(sarja, 1000 * (i + 1), 1);
      ASSERT_GE(p, 0);
      Valiaikapiste& piste = S(sarja).IntermedTable[p];
      std::memset(piste.Kanavat, 0, sizeof piste.Kanavat);
      piste.Kanavat[0] = 'V';
      piste.Nopein = 0;
      piste.Hitain = 86400000;
      ++S(sarja).Intermedpoints;
    }
  }
  void Kierroskisa(int kierroksia) {
    S().LiputA |= SARJA_A_KIERROSLASKENTA;
    S().TotalLaps = static_cast<std::uint16_t>(kierroksia);
  }
  static std::string Tilarivi(int osa) { return pftest::StatusText(tilarivi, osa); }

  static const DlgTemplate VAIKASOVITUS_MALLI;
  static const DlgTemplate VAIKALISTASOVITUS_MALLI;

  pftest::ScriptedResponder vastaaja_;
  Laiteasetukset oletuslaite_ennen_{};
  std::vector<HWND> omat_ikkunat_;
};

// Templates of the split-fitting dialogs for the tests, which pick a point as the operator would.
const DlgTemplate Uudet_Aikarivit::VAIKASOVITUS_MALLI = {
    "VAIKASOVITUS", "Väliaikapiste", 10, 10, 100, 60, DWORD{DS_MODALFRAME} | WS_CAPTION, nullptr, 0};
const DlgTemplate Uudet_Aikarivit::VAIKALISTASOVITUS_MALLI = {
    "VAIKALISTASOVITUS", "Väliaikapiste", 10, 10, 100, 60, DWORD{DS_MODALFRAME} | WS_CAPTION, nullptr, 0};

// ---- Start-gate times --------------------------------------------------------------

// Two members of one relay team wait for the same start: the gate time starts
// the first at once and its row goes to the second, whose start is set only
// with automatic recording. By the start window (no bib) or by their bib.
TEST_F(Uudet_Aikarivit, LahtoportinAikaKahdelleSamanJoukkueenJasenelle) {
  struct Tapaus {
    const char* nimi;
    int numero;
    bool automaatti;
    int tulos;
    std::uint8_t laji;
    bool toinen_lahtenyt;
  };
  const Tapaus tapaukset[] = {
      {"ikkunasta", 0, false, 0, 0, false},
      {"ikkunasta automaattisesti", 0, true, 0, 2, true},
      {"numerolla", 25, false, 0, 0, false},
      {"numerolla automaattisesti", 25, true, 2, 2, true},
  };
  const int osuus2 = Tee_Testisarja("V2");
  ASSERT_GT(osuus2, 0);
  S(osuus2).LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    Automaattikirjaus(t.automaatti);
    const int eka = Lisaa_Kilpailija(sarja_, 25, "Eka Osuus", 0);
    const int toka = Lisaa_Kilpailija(osuus2, 25, "Toka Osuus", 0);
    ASSERT_GE(eka, 0);
    ASSERT_GE(toka, 0);
    for (int k : {eka, toka}) {
      K(k).TeamID = 7;
      K(k).Starttime = K10_00_00;
    }
    K(eka).Legno = 1;
    K(toka).Legno = 2;

    const int tulos =
        t.numero == 0 ? Lisaa_Uusi_Aika(K10_00_00_4, 'D') : Lisaa_Uusi_Nro_Aika(K10_00_00_4, 'D', t.numero);
    EXPECT_EQ(tulos, t.tulos);
    EXPECT_EQ(K(eka).Starttime, 36000400u);
    EXPECT_NE(K(eka).Flags & TILA_TODELLINEN_LAHTOAIKA, 0u);
    EXPECT_EQ(K(toka).Starttime, t.toinen_lahtenyt ? 36000400u : 36000000u);
    EXPECT_EQ((K(toka).Flags & TILA_TODELLINEN_LAHTOAIKA) != 0, t.toinen_lahtenyt);
    ASSERT_NE(aikarivit, nullptr);
    EXPECT_EQ(aikarivit->seuraava, nullptr);
    EXPECT_EQ(aikarivit->kilpailija, toka);
    EXPECT_EQ(aikarivit->kanava, 'D');
    EXPECT_EQ(aikarivit->laji, t.laji);
    EXPECT_EQ(aikarivit->liput & RIVIN_VAIHTUVAT_LIPUT,
              RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA | (t.laji != 0 ? RIVI_KAYTETTY : 0));
    // The members are done with: the next case has its own.
    for (int k : {eka, toka}) K(k).ClassID = 0;
  }
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// A time without a bib on another channel goes into the row that waits for
// it; the scroll bar takes in the whole list.
TEST_F(Uudet_Aikarivit, AikaIlmanNumeroaOdottavaanRiviin) {
  nakyvat_aikarivit = 1;
  ASSERT_NE(Odottava(0, kilpailija_), nullptr);
  ASSERT_NE(Odottava(1, toinen_), nullptr);
  EXPECT_EQ(Lisaa_Uusi_Aika(K10_05_00, 'N'), 0);
  EXPECT_EQ(Ajat(), (std::vector<std::int32_t>{K10_05_00, ILMAN_AIKAA}));
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{kilpailija_, toinen_}));
  EXPECT_EQ(aikarivit->kanava, 'N');
  EXPECT_EQ(aikarivit->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA | RIVI_AIKA | RIVI_LAITTEELTA);
  SetScrollPos(paaikkuna, SB_VERT, 5, FALSE);
  EXPECT_EQ(GetScrollPos(paaikkuna, SB_VERT), 2);  // the range is 0..2 rows
}

// ---- Times with a bib --------------------------------------------------------------

// A bib no competitor has makes "U" in the Autolisäys class, told to the other
// PCs; with automatic recording its finish is accepted at once.
TEST_F(Uudet_Aikarivit, TuntematonNumeroLuoKilpailijanAutolisayksenSarjaan) {
  const int toinen_sarja = Tee_Testisarja("D21");
  ASSERT_EQ(toinen_sarja, 2);
  Autolisays = 2;
  tietueiden_jako = true;
  struct Tapaus {
    bool automaatti;
    int numero;
    int tulos;
    std::uint8_t laji;
    std::uint32_t maali;
  };
  for (const Tapaus& t : {Tapaus{false, 77, 0, 0, 0u}, Tapaus{true, 78, 1, 1, 36300000u}}) {
    SCOPED_TRACE(t.numero);
    Vapauta_Aikarivit(false);
    verkkoon_jonotetut.clear();
    Automaattikirjaus(t.automaatti);
    EXPECT_EQ(Lisaa_Uusi_Nro_Aika(K10_05_00, 'N', t.numero), t.tulos);
    ASSERT_NE(aikarivit, nullptr);
    const int uusi = aikarivit->kilpailija;
    ASSERT_GE(uusi, 0);
    EXPECT_EQ(K(uusi).ClassID, 2);
    EXPECT_EQ(K(uusi).Bib, t.numero);
    char nimi[sizeof K(uusi).Name + 1];
    nimi[Kentta_Tekstiksi(nimi, K(uusi).Name, static_cast<int>(sizeof K(uusi).Name))] = '\0';
    EXPECT_STREQ(nimi, "U");
    EXPECT_EQ(K(uusi).Finishtime, t.maali);
    EXPECT_EQ(aikarivit->laji, t.laji);
    ASSERT_FALSE(verkkoon_jonotetut.empty());
    EXPECT_EQ(Kuvaa_Tietuesanoma(verkkoon_jonotetut[0]), "kilpailija Insert D21 " + std::to_string(t.numero) + ":");
  }
  // Without a class for them the row stays without a competitor.
  Vapauta_Aikarivit(false);
  Autolisays = 3;
  const int kaytossa = Kilpailijoita_Varattu();
  EXPECT_EQ(Lisaa_Uusi_Nro_Aika(K10_10_00, 'N', 79), 0);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->kilpailija, -1);
  EXPECT_EQ(Kilpailijoita_Varattu(), kaytossa);
}

// Bib 0 is no bib: it never makes a competitor, whatever Autolisäys says.
TEST_F(Uudet_Aikarivit, NumeroNollaEiLuoKilpailijaa) {
  ASSERT_EQ(Tee_Testisarja("D21"), 2);
  Autolisays = 2;
  const int kaytossa = Kilpailijoita_Varattu();
  EXPECT_EQ(Lisaa_Tuntematon_Numero(0), -1);
  EXPECT_EQ(Lisaa_Tuntematon_Numero(-3), -1);
  EXPECT_EQ(Kilpailijoita_Varattu(), kaytossa);
}

// With automatic recording a lap past the full count is told in the status
// bar for ten seconds and the row is marked a lap; a result the row cannot
// show is reported as an event without a row of its own.
TEST_F(Uudet_Aikarivit, AutomaattikirjauksenTuloksetRivilla) {
  Automaattikirjaus(true);
  oletuslaite.LiputB |= LAITE_B_SOPIMATTOMAT;  // the report would make a row
  Kierroskisa(3);
  K(kilpailija_).Starttime = K10_00_00;
  K(kilpailija_).Flags |= TILA_YRITYKSET_TAYNNA;
  EXPECT_EQ(Lisaa_Uusi_Nro_Aika(K10_05_00, 'K', 12), TLAJI_KIERROKSET_TAYNNA);
  EXPECT_EQ(Tilarivi(4), "Kierrosnumero väärin");
  EXPECT_EQ(tilarivin_viestilaskuri, 10);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->laji, TLAJI_KIERROSAIKA);
  EXPECT_EQ(aikarivit->liput & RIVI_KAYTETTY, RIVI_KAYTETTY);

  // A split channel in a class without split points.
  Vapauta_Aikarivit(false);
  K(toinen_).Starttime = K10_00_00;
  EXPECT_EQ(Lisaa_Uusi_Nro_Aika(K10_05_00, 'V', 13), TLAJI_EI_VALIAIKOJA);
  EXPECT_EQ(tapahtumalajit[TLAJI_EI_VALIAIKOJA].laskuri, 1u);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->seuraava, nullptr);
  EXPECT_EQ(aikarivit->kilpailija, toinen_);
  EXPECT_EQ(aikarivit->laji, 0);
  EXPECT_EQ(aikarivit->liput & RIVI_KAYTETTY, 0);
}

// ---- Which competitor a bib means ---------------------------------------------------

TEST_F(Uudet_Aikarivit, NumeronKilpailijaAjalle) {
  struct Tapaus {
    const char* nimi;
    bool eka_valmis, eka_listalla, toka_valmis, toka_listalla;
    int tulos;     // 0 the first, 1 the second, -1 none
    int listattu;  // the same
  };
  const Tapaus tapaukset[] = {
      {"valmis ja kesken", true, false, false, false, 1, -1},
      {"kesken ja valmis", false, false, true, false, 0, -1},
      {"valmis ja listalla", true, false, false, true, 0, -1},
      {"molemmat listalla", false, true, false, true, -1, 1},
  };
  const int toinen_sarja = Tee_Testisarja("D21");
  ASSERT_GT(toinen_sarja, 0);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    const int eka = Lisaa_Kilpailija(sarja_, 40, "Eka", 0);
    const int toka = Lisaa_Kilpailija(toinen_sarja, 40, "Toka", 0);
    ASSERT_GE(eka, 0);
    ASSERT_GE(toka, 0);
    if (t.eka_valmis) K(eka).Finishtime = K10_30_00;
    if (t.toka_valmis) K(toka).Flags |= TILA_DNF | TILA_EI_LOPPUTULOSTA;
    if (t.eka_listalla) {
      ASSERT_NE(Odottava(0, eka), nullptr);
    }
    if (t.toka_listalla) {
      ASSERT_NE(Odottava(1, toka), nullptr);
    }
    const int kilpailijat_[] = {eka, toka};
    int listattu = 99;
    EXPECT_EQ(Etsi_Kilpailija_Ajalle(40, &listattu), t.tulos < 0 ? -1 : kilpailijat_[t.tulos]);
    EXPECT_EQ(listattu, t.listattu < 0 ? -1 : kilpailijat_[t.listattu]);
    for (int k : {eka, toka}) K(k).ClassID = 0;
  }
  // One carrier already on the list is still the bib's.
  Vapauta_Aikarivit(false);
  ASSERT_NE(Odottava(0, kilpailija_), nullptr);
  int listattu = 99;
  EXPECT_EQ(Etsi_Kilpailija_Ajalle(12, &listattu), kilpailija_);
  EXPECT_EQ(listattu, kilpailija_);
  EXPECT_EQ(Etsi_Kilpailija_Ajalle(99, &listattu), -1);
  EXPECT_EQ(listattu, -1);
}

// A typed bib goes into the row at the selection, which takes the clock's
// time as its registration with Autosovitus on.
TEST_F(Uudet_Aikarivit, NumeroRiviinValinnanKohdalle) {
  Aseta_Kisakellon_Lahde([](SYSTEMTIME* aika) { *aika = SYSTEMTIME{2024, 5, 0, 1, 10, 0, 5, 0}; }, nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_00_00), nullptr);
  ASSERT_NE(Lisaa_Aikarivi(K10_00_05), nullptr);
  valitun_rivin_sivupaikka = 1;
  Autosovitus = 1;
  EXPECT_EQ(Lisaa_Nro_Riviin(13), 0);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, toinen_}));
  EXPECT_EQ(Hae_Aikarivi(1)->rekisterointiaika, 36005000u);
  EXPECT_EQ(Lisaa_Nro_Riviin(99), TLAJI_EI_URHEILIJAA);

  // Without Autosovitus nothing is stamped; a row is added at the end.
  Autosovitus = 0;
  Ruutuaika* rivi = Lisaa_Kilpailija_Riviin(kilpailija_);
  ASSERT_NE(rivi, nullptr);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{-1, toinen_, kilpailija_}));
  EXPECT_EQ(rivi, Hae_Aikarivi(2));
  EXPECT_EQ(rivi->rekisterointiaika, 0u);
  EXPECT_EQ(rivi->liput & RIVIN_VAIHTUVAT_LIPUT, RIVI_KAYTOSSA);
}

// ---- Tag readings into the list ------------------------------------------------------

// Rows of the list (time or none, competitor by its mark) before and after a
// reading at 10:00:05.200 of a third competitor 'X'; '-' no competitor, 'A'
// bib 12, 'B' bib 13.
struct Listarivi {
  std::int32_t aika;
  char kilpailija;
  bool operator==(const Listarivi&) const = default;
};
struct Kohdistustapaus {
  const char* nimi;
  bool uusin;
  std::int32_t lukuaika;
  std::vector<Listarivi> ennen;
  std::vector<Listarivi> jalkeen;
  int rivi;  // position of the row that took the reading
};
void PrintTo(const Listarivi& r, std::ostream* os) { *os << r.aika << ":" << r.kilpailija; }

constexpr std::int32_t T0 = 36000000;  // 10:00:00
constexpr std::int32_t T5 = 36005000;
constexpr std::int32_t T10 = 36010000;
constexpr std::int32_t LUKU = 36005200;
constexpr std::int32_t EI = ILMAN_AIKAA;

const Kohdistustapaus KOHDISTUKSET[] = {
    {"tyhja lista", false, LUKU, {}, {{EI, 'X'}}, 0},
    {"vapaa rivi lukuajan kohdalla", false, LUKU, {{T0, '-'}, {T5, '-'}}, {{T0, '-'}, {T5, 'X'}}, 1},
    {"varattu rivi ikkunassa ohitetaan", false, LUKU, {{T0, 'A'}, {T5, 'B'}}, {{T0, 'A'}, {T5, 'B'}, {EI, 'X'}}, 2},
    {"varattu rivi ikkunan ulkopuolella", false, LUKU, {{T0, 'A'}, {T10, 'B'}}, {{T0, 'A'}, {EI, 'X'}, {T10, 'B'}}, 1},
    {"ensimmainen rivi myohemmin", false, T0, {{T10, 'A'}}, {{EI, 'X'}, {T10, 'A'}}, 0},
    {"odottava rivi alussa", false, LUKU, {{EI, '-'}, {T5, '-'}}, {{EI, '-'}, {T5, 'X'}}, 1},
    {"uusin ylimpana vapaa rivi", true, LUKU, {{T10, '-'}, {T5, '-'}, {T0, '-'}},
     {{T10, '-'}, {T5, 'X'}, {T0, '-'}}, 1},
    {"uusin ylimpana varattu ohitetaan", true, LUKU, {{T10, 'A'}, {T5, 'B'}, {T0, 'A'}},
     {{T10, 'A'}, {T5, 'B'}, {EI, 'X'}, {T0, 'A'}}, 2},
    {"uusin ylimpana ensimmainen aiemmin", true, 36008000, {{T5, 'B'}}, {{EI, 'X'}, {T5, 'B'}}, 0},
    {"uusin ylimpana kaikki myohemmin", true, LUKU, {{T10, 'A'}}, {{T10, 'A'}, {EI, 'X'}}, 1},
};

TEST_F(Uudet_Aikarivit, TunnistusKohdistetaanAikariviin) {
  const int x = Lisaa_Kilpailija(sarja_, 14, "Kolmas Kalle", 0);
  ASSERT_GE(x, 0);
  const auto karsina = [&](char merkki) {
    return merkki == 'A' ? kilpailija_ : merkki == 'B' ? toinen_ : merkki == 'X' ? x : -1;
  };
  const auto merkki = [&](int k) { return k == kilpailija_ ? 'A' : k == toinen_ ? 'B' : k == x ? 'X' : '-'; };
  for (const Kohdistustapaus& t : KOHDISTUKSET) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    uusin_ylimpana = t.uusin;
    // Built from the bottom up at the head, whatever the order.
    for (auto r = t.ennen.rbegin(); r != t.ennen.rend(); ++r) {
      Ruutuaika* rivi = Lisaa_Odottava_Rivi(0);
      ASSERT_NE(rivi, nullptr);
      rivi->liput |= RIVI_KAYTOSSA;
      if (r->aika != EI) {
        rivi->liput |= RIVI_AIKA;
        rivi->aika = r->aika;
      }
      rivi->kilpailija = static_cast<std::int16_t>(karsina(r->kilpailija));
    }
    const Ruutuaika* otti = Kohdista_Tunnistus_Aikariviin(x, t.lukuaika);
    std::vector<Listarivi> jalkeen;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava)
      jalkeen.push_back({(r->liput & RIVI_AIKA) ? r->aika : EI, merkki(r->kilpailija)});
    EXPECT_EQ(jalkeen, t.jalkeen);
    ASSERT_NE(otti, nullptr);
    EXPECT_EQ(otti, Hae_Aikarivi(t.rivi));
    EXPECT_EQ(otti->rekisterointiaika, static_cast<std::uint32_t>(t.lukuaika));
    EXPECT_EQ(otti->liput & RIVI_KAYTOSSA, RIVI_KAYTOSSA);
  }
}

// A competitor with a row of its own keeps that row with the earlier reading.
TEST_F(Uudet_Aikarivit, OmallaRivillaSailyyAiempiLukuaika) {
  Ruutuaika* oma = Odottava(0, kilpailija_);
  ASSERT_NE(oma, nullptr);
  EXPECT_EQ(Kohdista_Tunnistus_Aikariviin(kilpailija_, T5), nullptr);
  EXPECT_EQ(oma->rekisterointiaika, 36005000u);
  EXPECT_EQ(Kohdista_Tunnistus_Aikariviin(kilpailija_, T10), nullptr);
  EXPECT_EQ(oma->rekisterointiaika, 36005000u);
  EXPECT_EQ(Kohdista_Tunnistus_Aikariviin(kilpailija_, T0), nullptr);
  EXPECT_EQ(oma->rekisterointiaika, 36000000u);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{kilpailija_}));
  // An applied start is not such a row.
  oma->laji = TLAJI_LAHTOAIKA;
  ASSERT_NE(Kohdista_Tunnistus_Aikariviin(kilpailija_, T10), nullptr);
  EXPECT_EQ(Kilpailijat(), (std::vector<int>{kilpailija_, kilpailija_}));
}

// ---- Recording a row by hand ------------------------------------------------------

// F1 on a channel that is no finish channel: Yes adds it to the finish
// channels (saved at exit) and the next such row is not asked about.
TEST_F(Uudet_Aikarivit, VierasMaalikanavaLisataanKyllaVastauksella) {
  K(kilpailija_).Starttime = K10_00_00;
  K(toinen_).Starttime = K10_00_00;
  ASSERT_NE(Rivi(K10_30_00, kilpailija_, 'X'), nullptr);
  ASSERT_NE(Rivi(K10_30_30, toinen_, 'X'), nullptr);
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), TLAJI_MAALIAIKA);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text,
            "Kyllä/Yes = Loppuajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\nPeruuta/Cancel = Ei nyt eikä koskaan");
  EXPECT_EQ(vastaaja_.shown[0].caption, KANAVAOTSIKKO);
  EXPECT_EQ(vastaaja_.shown[0].flags & 0xFFF, KANAVAKYSYMYS);
  EXPECT_EQ(Kanavat(Maali_Portti), "N1X");
  EXPECT_EQ(asetukset_tallessa, 0);
  EXPECT_EQ(K(kilpailija_).Finishtime, 37800000u);
  EXPECT_EQ(Hae_Aikarivi(0)->laji, TLAJI_MAALIAIKA);

  EXPECT_EQ(Kirjaa_Aikarivi(1, KIRJAUS_MAALI), TLAJI_MAALIAIKA);
  EXPECT_EQ(vastaaja_.Texts().size(), 1u);  // (the class's completion beeps)
  EXPECT_EQ(K(toinen_).Finishtime, 37830000u);
}

// The channel question of each kind: Cancel refuses and records nothing, No
// records this once, Yes adds the channel to the kind's list.
TEST_F(Uudet_Aikarivit, KanavakysymysLajeittain) {
  struct Tapaus {
    const char* nimi;
    int koodi;
    const char* teksti;
    std::string (*lista)();
    const char* ennen;
    const char* lisatty;
  };
  const Tapaus tapaukset[] = {
      {"maali", KIRJAUS_MAALI,
       "Kyllä/Yes = Loppuajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\nPeruuta/Cancel = Ei nyt eikä koskaan",
       [] { return Kanavat(Maali_Portti); }, "N1", "N1X"},
      {"valiaika", KIRJAUS_VALIAIKA,
       "Kyllä/Yes = Väliajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\nPeruuta/Cancel = Ei nyt eikä koskaan",
       [] { return Kanavat(Valiaikakohta_Portti); }, "V", "VX"},
      {"kierros", KIRJAUS_KIERROS,
       "Kyllä/Yes = Kierrosajaksi, päivitä kanavia\nEi/No = Vain tämän kerran\nPeruuta/Cancel = Ei nyt eikä koskaan",
       [] { return Kanavat(Kierros_Portti); }, "K", "KX"},
      {"lahto", KIRJAUS_LAHTO,
       "Kyllä/Yes = Lähtöajaksi + vaihda lähtöportin tunnus\nEi/No = Vain tämän kerran\nPeruuta/Cancel = Ei hyväksytä",
       [] { return std::string(1, Lahto_Portti); }, "D", "X"},
  };
  Kierroskisa(5);
  Valiaikapisteet(sarja_, 1);
  S().IntermedTable[0].Kanavat[1] = 'X';
  for (const Tapaus& t : tapaukset) {
    for (int vastaus : {IDCANCEL, IDNO, IDYES}) {
      SCOPED_TRACE(std::string(t.nimi) + " " + std::to_string(vastaus));
      Nollaa_Kanavat();
      Vapauta_Aikarivit(false);
      Poista_Aikatietueet(kilpailija_, 0, 0);
      Kilpailija& k = K(kilpailija_);
      k.Starttime = K10_00_00;
      k.Finishtime = 0;
      k.Rounds = 0;
      k.Flags = 0;
      ASSERT_NE(Rivi(K10_00_05, kilpailija_, 'X'), nullptr);
      vastaaja_.shown.clear();
      vastaaja_.Queue(vastaus);
      const int tulos = Kirjaa_Aikarivi(0, t.koodi);
      ASSERT_FALSE(vastaaja_.shown.empty());
      EXPECT_EQ(vastaaja_.shown[0].text, t.teksti);
      EXPECT_EQ(vastaaja_.shown[0].caption, KANAVAOTSIKKO);
      EXPECT_EQ(vastaaja_.shown[0].flags & 0xFFF, KANAVAKYSYMYS);
      EXPECT_EQ(t.lista(), vastaus == IDYES ? t.lisatty : t.ennen);
      EXPECT_EQ(asetukset_tallessa, vastaus == IDYES ? 0 : 1);
      const Ruutuaika* r = Hae_Aikarivi(0);
      if (vastaus == IDCANCEL) {
        EXPECT_EQ(tulos, TLAJI_KAYTTAJAN_TOIMENPIDE);
        EXPECT_EQ(r->laji, 0);
      } else {
        EXPECT_NE(r->laji, 0);
        EXPECT_EQ(vastaaja_.shown.size(), 1u);
      }
    }
  }
}

// A finish that clashes with an old one or with the class's limits is asked
// about with the competitor line as caption; Yes sets it, No keeps the old.
TEST_F(Uudet_Aikarivit, MaaliajanKorvauskysymys) {
  struct Tapaus {
    const char* nimi;
    std::uint32_t vanha;
    std::int32_t nopein, hitain;
    std::int32_t aika;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {"vanha maaliaika", 37800000u, 0, 0, K10_30_30, "Vanha maaliaika 10.30.00,00, korvataanko ehdotetulla 10.30.30,00?"},
      {"liian nopea", 0u, 1200000, 0, K10_10_00, "Vaikka aika  10.00,00 on nopeampi kuin ennakkoraja  20.00,00"},
      {"liian hidas", 0u, 0, 1200000, K10_30_00, "Vaikka aika  30.00,00 on hitaampi kuin ennakkoraja  20.00,00"},
  };
  for (const Tapaus& t : tapaukset) {
    for (int vastaus : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(t.nimi) + (vastaus == IDYES ? " kylla" : " ei"));
      Vapauta_Aikarivit(false);
      vastaaja_.shown.clear();
      Kilpailija& k = K(kilpailija_);
      k.Starttime = K10_00_00;
      k.Finishtime = t.vanha;
      S().ClassFastetsTime = t.nopein;
      S().ClassSlowestTime = t.hitain;
      ASSERT_NE(Rivi(t.aika, kilpailija_, 'N'), nullptr);
      vastaaja_.Queue(vastaus);
      EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), vastaus == IDYES ? TLAJI_MAALIAIKA : TLAJI_KAYTTAJAN_TOIMENPIDE);
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, t.teksti);
      EXPECT_EQ(vastaaja_.shown[0].caption, "H21  12  Testi Teemu");
      EXPECT_EQ(vastaaja_.shown[0].flags & 0xF, MB_YESNO);
      EXPECT_EQ(k.Finishtime, vastaus == IDYES ? static_cast<std::uint32_t>(t.aika) : t.vanha);
      EXPECT_EQ(Hae_Aikarivi(0)->laji, vastaus == IDYES ? TLAJI_MAALIAIKA : 0);
    }
  }
}

// F6 in a class that counts no laps: No leaves the class as it is, Yes turns
// lap counting on and records the lap.
TEST_F(Uudet_Aikarivit, KierrosSarjaanIlmanKierroslaskentaa) {
  S().TotalLaps = 3;
  K(kilpailija_).Starttime = K10_00_00;
  ASSERT_NE(Rivi(K10_05_00, kilpailija_, 'K'), nullptr);
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_KIERROS), TLAJI_KAYTTAJAN_TOIMENPIDE);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Kyllä/Yes = Sarjaan lisätään kierroslasketa\nEi/No = Oli vahinkonäpyttely");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Sarjassa ei käytössä kierroslaskentaa, päivitys?");
  EXPECT_EQ(vastaaja_.shown[0].flags & 0xFFF, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(S().LiputA & SARJA_A_KIERROSLASKENTA, 0u);
  EXPECT_EQ(K(kilpailija_).Rounds, 0);

  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_KIERROS), TLAJI_KIERROSAIKA);
  EXPECT_EQ(S().LiputA & SARJA_A_KIERROSLASKENTA, SARJA_A_KIERROSLASKENTA);
  EXPECT_EQ(K(kilpailija_).Rounds, 1);
  EXPECT_EQ(Hae_Aikarivi(0)->laji, TLAJI_KIERROSAIKA);
}

// An applied row asks first: Yes keeps it, No undoes the recording.
TEST_F(Uudet_Aikarivit, KaytettyRiviKysytaanEnnenPurkua) {
  K(kilpailija_).Starttime = K10_00_00;
  ASSERT_NE(Rivi(K10_30_00, kilpailija_, 'N'), nullptr);
  ASSERT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), TLAJI_MAALIAIKA);
  ASSERT_TRUE(vastaaja_.shown.empty());
  vastaaja_.Queue(IDYES);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Onko aika oikealla kilpailijalla [Yes/Kyllä] \n Jos ei [No/Ei] ajan kiinnitys puretaan.");
  EXPECT_EQ(vastaaja_.shown[0].caption, "Aika on jo käytetty");
  EXPECT_EQ(K(kilpailija_).Finishtime, 37800000u);
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), TLAJI_MAALIAIKA);
  EXPECT_EQ(K(kilpailija_).Finishtime, 0u);
  EXPECT_EQ(Hae_Aikarivi(0)->laji, 0);
  EXPECT_EQ(Hae_Aikarivi(0)->liput & RIVI_KAYTETTY, 0);
}

// ---- Splits asked for ---------------------------------------------------------------

TEST_F(Uudet_Aikarivit, ValiaikaIlmanPisteitaJaEnnenLahtoa) {
  K(kilpailija_).Starttime = K10_05_00;
  Ruutuaika* rivi = Rivi(K10_00_05, kilpailija_, 'V');
  ASSERT_NE(rivi, nullptr);
  EXPECT_EQ(Kirjaa_Valiaika_Kysyen(rivi, paaikkuna), TLAJI_EI_VALIAIKOJA);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].text, "Ei väliaikapisteitä");
  EXPECT_EQ(vastaaja_.shown[0].caption, "H21");

  Valiaikapisteet(sarja_, 2);
  EXPECT_EQ(Kirjaa_Valiaika_Kysyen(rivi, paaikkuna), TLAJI_SUUREMPI_KUIN_LAHTOAIKA);
  ASSERT_EQ(vastaaja_.shown.size(), 2u);
  EXPECT_EQ(vastaaja_.shown[1].text, "Lähtö ei ole vielä tapahtunut");
  EXPECT_EQ(vastaaja_.shown[1].caption, "H21  12  Testi Teemu");

  // After the finish: No refuses.
  K(kilpailija_).Starttime = K10_00_00;
  K(kilpailija_).Finishtime = K10_00_00 + 1000;
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Valiaika_Kysyen(rivi, paaikkuna), TLAJI_KAYTTAJAN_TOIMENPIDE);
  ASSERT_EQ(vastaaja_.shown.size(), 3u);
  EXPECT_EQ(vastaaja_.shown[2].text, "Tämä uusi väli/kierrosaika on maaliintulon jälkeen?");
  EXPECT_EQ(vastaaja_.shown[2].caption, "H21  12  Testi Teemu");
  std::uint32_t arvo = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(kilpailija_), 1000, AT_VALIAIKA, &arvo), -1);
}

// A time that fits no point by itself: the operator picks the point in the
// fitting dialog (the list form from 16 points on), or the finish; without a
// choice the time is not recorded.
TEST_F(Uudet_Aikarivit, SovitusdialogiValitseeValiaikapisteen) {
  struct Tapaus {
    const char* nimi;
    int pisteita;
    bool malli;       // the test's template is there (else no dialog opens)
    INT_PTR valinta;  // what the operator picks
    const char* avattu;
    int tulos;
    std::int32_t matka;  // the split recorded, 0 none
    std::uint32_t maali;
  };
  const Tapaus tapaukset[] = {
      {"toinen piste", 2, true, 1, "VAIKASOVITUS", TLAJI_VALIAIKA, 2000, 0u},
      {"maali", 2, true, 2, "VAIKASOVITUS", TLAJI_MAALIAIKA, 0, 36600000u},
      {"peruttu", 2, true, -1, "VAIKASOVITUS", TLAJI_EI_VALIAJAKSI, 0, 0u},
      {"15 pistettä: painikkeet", 15, true, 14, "VAIKASOVITUS", TLAJI_VALIAIKA, 15000, 0u},
      {"listana", 16, true, 15, "VAIKALISTASOVITUS", TLAJI_VALIAIKA, 16000, 0u},
      {"ei dialogia", 2, false, 0, "", TLAJI_EI_VALIAJAKSI, 0, 0u},
  };
  int numero = 50;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    vastaaja_.shown.clear();
    const int sarja = Tee_Testisarja("M40");
    ASSERT_GT(sarja, 0);
    Valiaikapisteet(sarja, t.pisteita);
    const int k = Lisaa_Kilpailija(sarja, numero++, "Sovitettava", 0);
    ASSERT_GE(k, 0);
    K(k).Starttime = K10_00_00;
    // Channel W belongs to no point.
    Ruutuaika* rivi = Rivi(K10_10_00, k, 'W');
    ASSERT_NE(rivi, nullptr);
    std::string avattu;
    if (t.malli) {
      RegisterDialogTemplate(&VAIKASOVITUS_MALLI);
      RegisterDialogTemplate(&VAIKALISTASOVITUS_MALLI);
    }
    pftest::OnAnyDialog([&](HWND dialogi, const std::string& malli) {
      avattu = malli;
      EndDialog(dialogi, t.valinta);
    });
    EXPECT_EQ(Kirjaa_Valiaika_Kysyen(rivi, paaikkuna), t.tulos);
    pftest::ClearDialogScripts();
    for (const DlgTemplate* malli : {&VAIKASOVITUS_MALLI, &VAIKALISTASOVITUS_MALLI}) UnregisterDialogTemplate(malli);
    EXPECT_EQ(avattu, t.avattu);
    std::int32_t matka = 0;
    EXPECT_EQ(Viimeisin_Valiaika(k, &matka) > 0 ? matka : 0, t.matka);
    EXPECT_EQ(K(k).Finishtime, t.maali);
    if (t.tulos == TLAJI_EI_VALIAJAKSI) {
      ASSERT_EQ(vastaaja_.shown.size(), 1u);
      EXPECT_EQ(vastaaja_.shown[0].text, "Ei sopivaa väliaikapistettä");
      EXPECT_EQ(vastaaja_.shown[0].caption, "Virhe");
    } else {
      EXPECT_TRUE(vastaaja_.shown.empty());
    }
  }
}

// With the program's own dialogs: the time recorded is the one the dialog
// gives the row, the clock time typed in the list form included.
TEST_F(Uudet_Aikarivit, SovitusdialoginKelloaikaKirjataan) {
  struct Tapaus {
    const char* nimi;
    int pisteita;
    const char* kelloaika;  // typed into the list form; null: the button form
    int valinta;            // line or button
    int tulos;
    std::int32_t matka;
    std::uint32_t aika;
  };
  const Tapaus tapaukset[] = {
      {"lista, muokattu", 16, "10.20.30,5", 2, TLAJI_VALIAIKA, 3000, 37230500u},
      // The field shows tenths; the passing keeps its thousandths.
      {"lista, ennallaan", 16, "", 0, TLAJI_VALIAIKA, 1000, 36600456u},
      {"painike", 3, nullptr, 1, TLAJI_VALIAIKA, 2000, 36600456u},
  };
  Rekisteroi_Sovitusdialogit();
  const char tarkkuus = Tarkkuus;
  Tarkkuus = '>';
  int numero = 70;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    const int sarja = Tee_Testisarja("M45");
    ASSERT_GT(sarja, 0);
    Valiaikapisteet(sarja, t.pisteita);
    const int k = Lisaa_Kilpailija(sarja, numero++, "Sovitettava", 0);
    ASSERT_GE(k, 0);
    K(k).Starttime = K10_00_00;
    Ruutuaika* rivi = Rivi(K10_10_00 + 456, k, 'W');
    ASSERT_NE(rivi, nullptr);
    pftest::OnAnyDialog([&](HWND d, const std::string&) {
      if (t.kelloaika == nullptr) {
        pftest::Click(d, SOVITUS_NAPPI + t.valinta);
        return;
      }
      if (*t.kelloaika != '\0') pftest::TypeText(d, SOVITUS_KELLOAIKA, t.kelloaika);
      SendDlgItemMessage(d, SOVITUS_LISTA, LB_SETCURSEL, static_cast<WPARAM>(t.valinta), 0);
      pftest::Click(d, SOVITUS_HYVAKSY);
    });
    EXPECT_EQ(Kirjaa_Valiaika_Kysyen(rivi, paaikkuna), t.tulos);
    pftest::ClearDialogScripts();
    std::uint32_t aika = 0;
    EXPECT_EQ(Hae_Aikatietue(&K(k), t.matka, AT_VALIAIKA, &aika), 0);
    EXPECT_EQ(aika, t.aika);
    EXPECT_TRUE(vastaaja_.shown.empty());
  }
  Tarkkuus = tarkkuus;
}

// F4 on a Hyrox entry channel records the station, and undoing it removes
// the station record again.
TEST_F(Uudet_Aikarivit, HyroxAsemaVaiheenaJaSenPeruminen) {
  S().Sporttype_Family = LAJI_HYROX;
  S().HyroxPhase = 2;
  S().Distance = 1000;
  Aseta_Kanavat(StartChannels, "H");
  Aseta_Kanavat(Valiaikakohta_Portti, "VH");
  K(kilpailija_).Starttime = K10_00_00;
  ASSERT_NE(Rivi(K10_05_00, kilpailija_, 'H'), nullptr);
  EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_VALIAIKA), TLAJI_HYROX_VAIHE);
  EXPECT_TRUE(vastaaja_.shown.empty());
  Ruutuaika* rivi = Hae_Aikarivi(0);
  EXPECT_EQ(rivi->laji, TLAJI_HYROX_VAIHE);
  std::uint32_t arvo = 0;
  EXPECT_EQ(Hae_Aikatietue(&K(kilpailija_), 1000, AT_ASEMALLE, &arvo), 0);
  EXPECT_EQ(arvo, 36300000u);

  EXPECT_EQ(Peru_Aikarivin_Kirjaus(rivi), 1);
  EXPECT_EQ(Hae_Aikatietue(&K(kilpailija_), 1000, AT_ASEMALLE, &arvo), -1);
  EXPECT_EQ(rivi->laji, 0);
}

// ---- Undoing a recording ----------------------------------------------------------------

// Cancelling the competitor's last lap lowers its lap count; an earlier lap
// leaves it. The other PCs hear of the removal.
TEST_F(Uudet_Aikarivit, KierroksenPeruminenLaskeeKierrosmaaraaVainViimeiselle) {
  struct Tapaus {
    int rivi;
    std::int32_t avain;
    std::uint16_t kierroksia;
  };
  Kierroskisa(5);
  for (const Tapaus& t : {Tapaus{1, 2, 1}, Tapaus{0, 1, 2}}) {
    SCOPED_TRACE(t.rivi);
    Vapauta_Aikarivit(false);
    Poista_Aikatietueet(kilpailija_, 0, 0);
    Kilpailija& k = K(kilpailija_);
    k.Rounds = 0;
    k.Starttime = K10_00_00;
    ASSERT_NE(Rivi(K10_05_00, kilpailija_, 'K'), nullptr);
    ASSERT_NE(Rivi(K10_10_00, kilpailija_, 'K'), nullptr);
    ASSERT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_KIERROS), TLAJI_KIERROSAIKA);
    ASSERT_EQ(Kirjaa_Aikarivi(1, KIRJAUS_KIERROS), TLAJI_KIERROSAIKA);
    ASSERT_EQ(k.Rounds, 2);
    tietueiden_jako = true;
    verkkoon_jonotetut.clear();

    Ruutuaika* rivi = Hae_Aikarivi(t.rivi);
    EXPECT_EQ(Peru_Aikarivin_Kirjaus(rivi), 1);
    tietueiden_jako = false;
    EXPECT_EQ(k.Rounds, t.kierroksia);
    std::uint32_t arvo = 0;
    EXPECT_EQ(Hae_Aikatietue(&k, t.avain, AT_KIERROS, &arvo), -1);
    EXPECT_EQ(rivi->laji, 0);
    EXPECT_EQ(rivi->liput & RIVI_KAYTETTY, 0);
    ASSERT_FALSE(verkkoon_jonotetut.empty());
    EXPECT_EQ(verkkoon_jonotetut[0], "<intermediate><class>H21</class><action>Delete</action><type>C</type><point>" +
                                         std::to_string(t.avain) + "</point><bib>12</bib></intermediate>");
  }
}

// Every kind of recording is undone by its own rule; a row whose record is
// gone or whose kind is no recording is left as it is.
TEST_F(Uudet_Aikarivit, PeruminenLajeittain) {
  struct Tapaus {
    const char* nimi;
    std::uint8_t laji;
    std::int32_t rivin_aika;
    char tietue;           // the record made before, 0 none
    std::int32_t avain;
    std::uint32_t tietueen_aika;
    int tulos;
    bool purettu;  // the row lost its recording
  };
  const Tapaus tapaukset[] = {
      {"valiaika", TLAJI_VALIAIKA, K10_05_00, AT_VALIAIKA, 1000, 36300000u, 1, true},
      {"valiaika ilman tietuetta", TLAJI_VALIAIKA, K10_05_00, 0, 0, 0u, EI_PERUTTU, false},
      {"sakkokierros sekunteina", TLAJI_SAKKOKIERROS, K10_05_00 + 678, AT_SAKKOKIERROS, 500, 36300000u, 1, true},
      {"hyrox-asema", TLAJI_HYROX_VAIHE, K10_05_00, AT_ASEMALTA, 2000, 36300000u, 1, true},
      {"lahto", TLAJI_LAHTOAIKA, K10_05_00, 0, 0, 0u, TLAJI_LAHTOAIKA, true},
      {"maali", TLAJI_MAALIAIKA, K10_30_00, 0, 0, 0u, TLAJI_MAALIAIKA, true},
      {"ei kirjausta", 0, K10_05_00, 0, 0, 0u, EI_PERUTTU, false},
      {"peruttu aika", TLAJI_PERUTTU, K10_05_00, 0, 0, 0u, EI_PERUTTU, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    Vapauta_Aikarivit(false);
    Poista_Aikatietueet(kilpailija_, 0, 0);
    S().Sporttype_Family = t.laji == TLAJI_HYROX_VAIHE ? LAJI_HYROX : 0;
    Kilpailija& k = K(kilpailija_);
    k.Starttime = K10_00_00;
    k.Finishtime = K10_30_00;
    k.Flags = TILA_TODELLINEN_LAHTOAIKA | TILA_ODOTTAA_MAALIKAMERAA;
    if (t.tietue != 0) {
      ASSERT_GE(Aseta_Aikatietue(kilpailija_, t.avain, t.tietueen_aika, t.tietue), 0);
    }
    Ruutuaika* rivi = Rivi(t.rivin_aika, kilpailija_, 'N');
    ASSERT_NE(rivi, nullptr);
    rivi->liput |= RIVI_KAYTETTY;
    rivi->laji = t.laji;
    const std::uint32_t muutoksia = muutoslaskuri;

    EXPECT_EQ(Peru_Aikarivin_Kirjaus(rivi), t.tulos);
    EXPECT_EQ(rivi->laji, t.purettu ? 0 : t.laji);
    EXPECT_EQ(rivi->liput & RIVI_KAYTETTY, t.purettu ? 0 : RIVI_KAYTETTY);
    if (t.tietue != 0) {
      std::uint32_t arvo = 0;
      EXPECT_EQ(Hae_Aikatietue(&k, t.avain, t.tietue, &arvo), -1);
      EXPECT_GT(muutoslaskuri, muutoksia);
    }
    EXPECT_EQ(k.Starttime, t.laji == TLAJI_LAHTOAIKA ? 0u : 36000000u);
    EXPECT_EQ((k.Flags & TILA_TODELLINEN_LAHTOAIKA) != 0, t.laji != TLAJI_LAHTOAIKA);
    EXPECT_EQ(k.Finishtime, t.laji == TLAJI_MAALIAIKA ? 0u : 37800000u);
    EXPECT_EQ((k.Flags & TILA_ODOTTAA_MAALIKAMERAA) != 0, t.laji != TLAJI_MAALIAIKA);
  }
}

// ---- Status letters -----------------------------------------------------------------

TEST_F(Uudet_Aikarivit, TilakirjainMerkitseeTilanJaKertooSen) {
  struct Tapaus {
    char kirjain;
    std::uint32_t bitit;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {'c', TILA_CSP | TILA_EI_LOPPUTULOSTA, "CSP 12 Testi Teemu"},
      {'H', TILA_DSQ | TILA_EI_LOPPUTULOSTA, "DSQ 12 Testi Teemu"},
      {'k', TILA_DNF | TILA_EI_LOPPUTULOSTA, "DNF 12 Testi Teemu"},
      {'L', TILA_LAP, "LAP 12 Testi Teemu"},
      {'p', TILA_DNS | TILA_EI_LOPPUTULOSTA, "DNS 12 Testi Teemu"},
      {'R', TILA_RAL | TILA_EI_LOPPUTULOSTA, "RAL 12 Testi Teemu"},
      {'u', TILA_ULKOPUOLINEN | TILA_EI_LOPPUTULOSTA, "ULK 12 Testi Teemu"},
  };
  tietueiden_jako = true;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kirjain);
    K(kilpailija_).Flags = 0;
    verkkoon_jonotetut.clear();
    const std::uint32_t muutoksia = muutoslaskuri;
    EXPECT_EQ(Aseta_Tila_Kirjaimella(t.kirjain, 12), kilpailija_);
    EXPECT_EQ(K(kilpailija_).Flags, t.bitit);
    EXPECT_EQ(Tilarivi(0), t.teksti);
    EXPECT_EQ(muutoslaskuri, muutoksia + 1);
    EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), std::vector<std::string>{"kilpailija Update H21 12: 109 110"});
  }
  // Another letter changes nothing.
  K(kilpailija_).Flags = 0;
  EXPECT_EQ(Aseta_Tila_Kirjaimella('X', 12), kilpailija_);
  EXPECT_EQ(K(kilpailija_).Flags, 0u);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Uudet_Aikarivit, TilakirjainTuntemattomalleNumerolle) {
  struct Tapaus {
    char kirjain;
    const char* teksti;
  };
  for (const Tapaus& t : {Tapaus{'P', "DNS 99 virhe"}, Tapaus{'h', "DSQ 99 virhe"}, Tapaus{'U', "ULK 99 virhe"},
                          Tapaus{'C', ""}, Tapaus{'Z', ""}}) {
    SCOPED_TRACE(t.kirjain);
    Aseta_Tilarivin_Teksti("vanha", 0, 0);
    EXPECT_EQ(Aseta_Tila_Kirjaimella(t.kirjain, 99), -1);
    EXPECT_EQ(Tilarivi(0), t.teksti);
  }
}

// The history window gets the status line when it shows other changes; the
// federation's queue gets the status of a checked FIS competitor while its
// monitor is open.
TEST_F(Uudet_Aikarivit, TilakirjainHistoriaanJaLiittoon) {
  HWND historia = Ikkuna("TilaHistoria");
  HWND lista = CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 400, 300, historia,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(HISTORIA_LISTA)), nullptr, nullptr);
  ASSERT_NE(lista, nullptr);
  historiaikkuna = historia;
  fis_monitori = Ikkuna("TilaFisMonitori");
  S().LiputA |= SARJA_A_ON_FIS_SARJA;

  EXPECT_EQ(Aseta_Tila_Kirjaimella('K', 12), kilpailija_);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(fis_jonoon_lisatty, 0);

  historiavalinnat = HISTORIA_MUUT_MUUTOKSET;
  K(toinen_).Flags |= TILA_FIS_TARKISTUS;
  EXPECT_EQ(Aseta_Tila_Kirjaimella('K', 13), toinen_);
  EXPECT_EQ(SendMessage(lista, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(fis_jonoon_lisatty, 1);
}

// 'P' on a relay leg member asks about the whole team: Yes marks every member,
// No the member alone, Cancel nothing.
TEST_F(Uudet_Aikarivit, PoisjaantiViestinJasenelleKokoJoukkueelle) {
  struct Tapaus {
    int vastaus;
    int tulos;  // -1: the member's slot
    bool muut;
    bool jasen;
  };
  const int osuus1 = Tee_Testisarja("V1");
  const int osuus2 = Tee_Testisarja("V2");
  ASSERT_GT(osuus1, 0);
  ASSERT_GT(osuus2, 0);
  // The class is the team class of a two-leg relay: Yes gives legs + 1.
  S().LiputB = (S().LiputB & ~SARJA_B_TYYPPI_MASKI) | SARJATYYPPI_VIESTIJOUKKUE;
  S().LiputC |= SARJA_C_VIESTIN_SARJA;
  S().Legs = 2;
  S().RelayGroup = 7;
  for (int osuus : {1, 2}) {
    Sarja& o = S(osuus == 1 ? osuus1 : osuus2);
    o.LiputB = SARJATYYPPI_OSUUS;
    o.RelayGroup = 7;
    o.Legnumber = static_cast<std::uint8_t>(osuus);
  }
  int numero = 60;
  for (const Tapaus& t :
       {Tapaus{IDYES, 3, true, true}, Tapaus{IDNO, -1, false, true}, Tapaus{IDCANCEL, 0, false, false}}) {
    SCOPED_TRACE(t.vastaus);
    const int joukkue = Lisaa_Kilpailija(sarja_, numero, "Joukkue", 0);
    const int eka = Lisaa_Kilpailija(osuus1, numero + 1, "Eka", 0);
    const int toka = Lisaa_Kilpailija(osuus2, numero + 1, "Toka", 0);
    ASSERT_GE(joukkue, 0);
    ASSERT_GE(eka, 0);
    ASSERT_GE(toka, 0);
    const std::uint16_t tunnus = static_cast<std::uint16_t>(numero);
    for (int k : {joukkue, eka, toka}) K(k).TeamID = tunnus;
    K(eka).Legno = 1;
    K(toka).Legno = 2;
    vastaaja_.shown.clear();
    vastaaja_.Queue(t.vastaus);
    EXPECT_EQ(Aseta_Tila_Kirjaimella('P', numero + 1), t.tulos < 0 ? eka : t.tulos);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Koko joukkue?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Poisjääneitä");
    EXPECT_EQ(vastaaja_.shown[0].flags & 0xF, MB_YESNOCANCEL);
    const std::uint32_t dns = TILA_DNS | TILA_EI_LOPPUTULOSTA;
    EXPECT_EQ(K(eka).Flags & dns, t.jasen ? dns : 0u);
    EXPECT_EQ(K(toka).Flags & dns, t.muut ? dns : 0u);
    EXPECT_EQ(K(joukkue).Flags & dns, t.muut ? dns : 0u);
    numero += 2;
  }
}

}  // namespace
