#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "competitors/joukkueet.h"
#include "competitors/viestiajat.h"
#include "devices/kellolaitteet.h"
#include "devices/tapahtumalajit.h"
#include "devices/vastaanotto.h"
#include "frame/kehys.h"
#include "frame/tilarivi.h"
#include "network/verkkosanomat.h"
#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/tunnistelista.h"
#include "racedata/viestijoukkueet.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"
#include "support/tunnistelista_testi.h"
#include "support/tietuesanomat.h"
#include "timing/aikalista.h"
#include "timing/ajan_kasittely.h"
#include "timing/seurantaikkunat.h"
#include "timing/uudet_aikarivit.h"

namespace {

constexpr std::int32_t K10_00_00 = 36000000;
constexpr std::int32_t K10_05_00 = 36300000;
constexpr std::int32_t K10_10_55 = 36655000;
constexpr std::int32_t K10_10_57 = 36657000;
constexpr std::int32_t K10_11_00 = 36660000;
constexpr std::int32_t K10_11_02 = 36662000;
constexpr std::int32_t K10_11_05 = 36665000;
constexpr std::int32_t K10_20_00 = 37200000;
constexpr std::int32_t K10_30_00 = 37800000;
constexpr int VALO = 7;

constexpr char OTSIKKO[] = "Osuusajoissa on puutteita";
constexpr char KYSYMYS_3_2[] =
    "Kirjataanko aika ANNETULLE osuudelle 3, (Kyllä/Yes)\nvai ensimmäiselle puuttuvalle osuudelle 2, (Ei/No)\n"
    "tai jätetään kirjaus tekemättä (Peruuta/Cancel)";

// The thread each message box was answered on.
class Saikeen_Vastaaja : public pftest::ScriptedResponder {
 public:
  PromptAnswer Answer(const Prompt& prompt) override {
    if (prompt.kind == PromptKind::MessageBox) saikeet.push_back(GetCurrentThreadId());
    return ScriptedResponder::Answer(prompt);
  }
  std::vector<DWORD> saikeet;
};

// The main window's stand-in: it runs the handed-over work.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_VASTAANOTTOTYO) return MsgVastaanottotyo(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Viestiajat : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    oletuslaite_ = oletuslaite;
    verkkolahetys_ = tietueiden_jako;
    paaikkuna_ = paaikkuna;
    odotusraja_ = vastaanoton_odotusraja;
    historiavalinnat_ = historiavalinnat;
    historiaikkuna_ = historiaikkuna;
    tietueiden_jako = false;
    paaikkuna = nullptr;
    historiaikkuna = nullptr;
    historiavalinnat = 0;
    oletuslaite.Eriajat = 5000;
    oletuslaite.LiputB &= static_cast<std::uint8_t>(~LAITE_B_VIESTINTUNNISTEKIERTO);
    oletuslaite.Viestintunnisteosuus = 0;
    Vapauta_Merkkivalo(VALO);
    Tyhjenna_Jono();
  }
  void TearDown() override {
    Hylkaa_Vastaanottotyot();
    pftest::Pump();
    if (IsWindow(ikkuna_)) DestroyWindow(ikkuna_);
    paaikkuna = paaikkuna_;
    vastaanoton_odotusraja = odotusraja_;
    historiavalinnat = historiavalinnat_;
    historiaikkuna = historiaikkuna_;
    tietueiden_jako = verkkolahetys_;
    oletuslaite = oletuslaite_;
    Vapauta_Merkkivalo(VALO);
    Tyhjenna_Jono();
    Kisatesti::TearDown();
  }

  static void Tyhjenna_Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    verkkoon_jonotetut.clear();
  }
  static std::vector<std::string> Jono() {
    std::lock_guard<std::mutex> lukko(verkkojonon_lukko);
    return Kuvaa_Tietuesanomat(verkkoon_jonotetut);
  }

  // Results by time, as the timing screen's classes.
  static void Ajan_Mukaan(Sarja& s) {
    s.LiputA = SARJA_A_AJAN_MUKAAN_SIJOITUS;
    s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
    s.Precision = '>';
  }
  // A relay of its own relay group: legs of 5000, 7500, 10000, 2500 m.
  int Viesti(const char* koodi, int osuuksia, std::uint32_t liputA = 0, std::uint32_t liputC = 0) {
    static const std::uint32_t matkat[] = {5000, 7500, 10000, 2500};
    const int v = Tee_Testisarja(koodi);
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    Ajan_Mukaan(s);
    s.LiputA |= liputA;
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA | liputC;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    s.RelayGroup = static_cast<std::uint16_t>(++ryhma_);
    s.Sporttype_Discipline = ALALAJI_VIESTI;
    s.Firststart = K10_00_00;
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      Ajan_Mukaan(sarjat[o]);
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].LiputC |= SARJA_C_MATKA_METREINA;
      sarjat[o].RelayGroup = s.RelayGroup;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
      sarjat[o].Distance = matkat[(k - 1) % 4];
    }
    return v;
  }
  // A team of the relay (bib 10 + its number) whose first leg ended at 10:05:00,
  // the second leg started then; the team record's slot.
  int Joukkue(int viesti, std::int32_t ensimmainen_maali = K10_05_00) {
    const int t = Lisaa_Joukkue(viesti, 10 + ++joukkueita_, "Kiri", "", 0, 0);
    EXPECT_GE(t, 0);
    if (t < 0) return -1;
    if (ensimmainen_maali > 0) {
      K(J(t, 1)).Finishtime = static_cast<std::uint32_t>(ensimmainen_maali);
      K(J(t, 2)).Starttime = static_cast<std::uint32_t>(ensimmainen_maali);
    }
    return t;
  }

  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  // The runner of the team's leg (0 the team record), or -1.
  static int J(int t, int osuus) { return Hae_Osuuden_Juoksija(t, osuus); }
  static std::int64_t Maali(int t, int osuus) { return K(J(t, osuus)).Finishtime; }
  static std::int64_t Lahto(int t, int osuus) { return K(J(t, osuus)).Starttime; }
  // The team record's changeover at the distance; -1 none.
  static std::int64_t Vaihto(int t, std::int32_t matka) {
    std::uint32_t arvo = 0;
    return Hae_Aikatietue(&K(t), matka, AT_VALIAIKA, &arvo) < 0 ? -1 : static_cast<std::int64_t>(arvo);
  }
  // The records of legs 0..n as bytes, to see that nothing changed.
  static std::vector<std::string> Tietueet(int t, int osuuksia) {
    std::vector<std::string> tietueet;
    for (int osuus = 0; osuus <= osuuksia; ++osuus) {
      const Kilpailija& k = K(J(t, osuus));
      tietueet.emplace_back(reinterpret_cast<const char*>(&k), sizeof k);
    }
    return tietueet;
  }
  static void Anna_Tunnisteet(int karsina, unsigned char tunniste, unsigned char toinen) {
    std::memset(K(karsina).Tag, 0, sizeof K(karsina).Tag);
    std::memset(K(karsina).Transponder2, 0, sizeof K(karsina).Transponder2);
    K(karsina).Tag[0] = tunniste;
    K(karsina).Transponder2[0] = toinen;
  }
  static std::string Tunnisteet(int karsina) {
    const Kilpailija& k = K(karsina);
    return std::to_string(k.Tag[0]) + "/" + std::to_string(k.Transponder2[0]);
  }
  static std::string Muutos(int karsina, const char* kentat) { return Kuvattu_Muutos(karsina, kentat); }

  // The message boxes shown (a class that became complete also beeps).
  std::vector<Prompt> Kysymykset() const {
    std::vector<Prompt> kysymykset;
    for (const Prompt& p : vastaaja_.shown)
      if (p.kind == PromptKind::MessageBox) kysymykset.push_back(p);
    return kysymykset;
  }

  // A main window that runs the intake's handed-over work.
  void Paaikkuna() {
    ikkuna_ = Luo_Testi_Ikkuna("ViestiajatPaaikkuna", Paaikkunan_Proseduuri);
    ASSERT_TRUE(IsWindow(ikkuna_));
    paaikkuna = ikkuna_;
  }

  // Takes the intake's work message while the reader still waits for it:
  // false when the reader ended without handing its work over.
  bool Odota_Tyota(HANDLE palasi, MSG* viesti) {
    for (;;) {
      if (PeekMessage(viesti, ikkuna_, WM_VASTAANOTTOTYO, WM_VASTAANOTTOTYO, PM_REMOVE))
        return WaitForSingleObject(palasi, 0) == WAIT_TIMEOUT;
      if (WaitForSingleObject(palasi, 20) == WAIT_OBJECT_0) return false;
    }
  }

  Saikeen_Vastaaja vastaaja_;
  HWND ikkuna_ = nullptr;
  int ryhma_ = 0;
  int joukkueita_ = 0;
  Laiteasetukset oletuslaite_{};
  bool verkkolahetys_ = false;
  HWND paaikkuna_ = nullptr;
  DWORD odotusraja_ = 0;
  std::uint32_t historiavalinnat_ = 0;
  HWND historiaikkuna_ = nullptr;
};

// ---- The question ------------------------------------------------------------------------

struct Vastaus {
  const char* nimi;
  int nappi;
  int tulos;
  std::int64_t maali2, maali3, joukkueen_maali, lahto3, vaihto2;
  int rivin_osuus;  // the leg whose runner the row names afterwards
};

// Leg 1 ended 10:05:00; the bib of leg 3 comes at 10:11:00: the first open leg
// is 2, so the operator chooses between legs 3 and 2.
TEST_F(Viestiajat, KysymysAnnetunJaPuuttuvanOsuudenValilla) {
  const Vastaus tapaukset[] = {
      {"Kylla: ankkurille", IDYES, TLAJI_MAALIAIKA, 0, K10_11_00, K10_11_00, 0, -1, 3},
      {"Ei: puuttuvalle", IDNO, TLAJI_MAALIAIKA, K10_11_00, 0, 0, K10_11_00, K10_11_00, 2},
      {"Peruuta", IDCANCEL, TLAJI_KAYTTAJAN_TOIMENPIDE, 0, 0, 0, 0, -1, 3},
  };
  const int v = Viesti("V", 3);
  ASSERT_GE(v, 1);
  for (const Vastaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    const int kolmas = J(t, 3);
    Ruutuaika rivi{};
    rivi.kilpailija = static_cast<std::int16_t>(kolmas);
    rivi.aika = K10_11_00;
    const std::vector<std::string> ennen = Tietueet(t, 3);
    const auto laskuri = muutoslaskuri;
    vastaaja_.shown.clear();
    vastaaja_.Queue(tapaus.nappi);

    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(kolmas, K10_11_00, K(kolmas).ClassID, -1, &rivi), tapaus.tulos);

    const std::vector<Prompt> kysymykset = Kysymykset();
    ASSERT_EQ(kysymykset.size(), 1u);
    EXPECT_EQ(kysymykset[0].text, KYSYMYS_3_2);
    EXPECT_EQ(kysymykset[0].caption, OTSIKKO);
    EXPECT_EQ(kysymykset[0].flags & 0x0F, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(Maali(t, 1), K10_05_00);
    EXPECT_EQ(Maali(t, 2), tapaus.maali2);
    EXPECT_EQ(Maali(t, 3), tapaus.maali3);
    EXPECT_EQ(K(t).Finishtime, tapaus.joukkueen_maali);
    EXPECT_EQ(Lahto(t, 3), tapaus.lahto3);
    EXPECT_EQ(Vaihto(t, 12500), tapaus.vaihto2);
    EXPECT_EQ(rivi.kilpailija, J(t, tapaus.rivin_osuus));
    if (tapaus.nappi == IDCANCEL) {
      EXPECT_EQ(Tietueet(t, 3), ennen);
      EXPECT_EQ(muutoslaskuri, laskuri);
    }
  }
}

// ---- Finding the leg ----------------------------------------------------------------------

struct Toisto {
  const char* nimi;
  int osuus;  // whose bib comes
  std::int32_t aika;
  int tulos;
  std::int64_t maali2, lahto3, vaihto2;
};

// Leg 2 ended at 10:11:00 (W = 5 s): the same changeover again is refused
// whoever's bib brings it; a time up to W earlier replaces it.
TEST_F(Viestiajat, SamaVaihtoUudelleenTaiAiemminIkkunassa) {
  const Toisto tapaukset[] = {
      {"sama aika", 2, K10_11_00, TLAJI_VANHA_MAALIAIKA_PAREMPI, K10_11_00, K10_11_00, K10_11_00},
      {"5 s myohemmin", 2, K10_11_05, TLAJI_VANHA_MAALIAIKA_PAREMPI, K10_11_00, K10_11_00, K10_11_00},
      {"ankkurin numerolla 2 s myohemmin", 3, K10_11_02, TLAJI_VANHA_MAALIAIKA_PAREMPI, K10_11_00, K10_11_00,
       K10_11_00},
      {"3 s aiemmin", 2, K10_10_57, TLAJI_MAALIAIKA, K10_10_57, K10_10_57, K10_10_57},
      {"5 s aiemmin", 2, K10_10_55, TLAJI_MAALIAIKA, K10_10_55, K10_10_55, K10_10_55},
  };
  const int v = Viesti("V", 3);
  ASSERT_GE(v, 1);
  for (const Toisto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    const int toinen = J(t, 2);
    ASSERT_EQ(Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
    ASSERT_EQ(Vaihto(t, 12500), K10_11_00);
    const std::vector<std::string> ennen = Tietueet(t, 3);
    const auto laskuri = muutoslaskuri;
    const int tuoja = J(t, tapaus.osuus);

    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(tuoja, tapaus.aika, K(tuoja).ClassID, -1, nullptr), tapaus.tulos);

    EXPECT_TRUE(Kysymykset().empty());
    EXPECT_EQ(Maali(t, 2), tapaus.maali2);
    EXPECT_EQ(Lahto(t, 3), tapaus.lahto3);
    EXPECT_EQ(Vaihto(t, 12500), tapaus.vaihto2);
    EXPECT_EQ(Maali(t, 3), 0);
    if (tapaus.tulos == TLAJI_VANHA_MAALIAIKA_PAREMPI) {
      EXPECT_EQ(Tietueet(t, 3), ennen);
      EXPECT_EQ(muutoslaskuri, laskuri);
    }
  }
}

// The team's own bib is leg 1's: the changeover gives the team its split at
// the first leg's distance and leg 2 its start, sent to the other PCs.
TEST_F(Viestiajat, JoukkueenNumeroPaattaaEnsimmaisenOsuuden) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v, 0);
  ASSERT_GE(t, 0);
  tietueiden_jako = true;
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(t, K10_05_00, v, -1, nullptr), TLAJI_MAALIAIKA);
  EXPECT_TRUE(Kysymykset().empty());
  EXPECT_EQ(Maali(t, 1), K10_05_00);
  EXPECT_EQ(Lahto(t, 2), K10_05_00);
  EXPECT_EQ(K(J(t, 2)).Flags & TILA_TODELLINEN_LAHTOAIKA, TILA_TODELLINEN_LAHTOAIKA);
  EXPECT_EQ(Vaihto(t, 5000), K10_05_00);
  EXPECT_EQ(Vaihto(t, 12500), -1);
  EXPECT_EQ(K(t).Finishtime, 0u);
  const std::vector<std::string> jono = Jono();
  const std::string lahto = Muutos(J(t, 2), "103 109");
  bool lahto_lahti = false;
  for (const std::string& rivi : jono) lahto_lahti = lahto_lahti || rivi == lahto;
  EXPECT_TRUE(lahto_lahti) << lahto;
}

// A runner marked "Mukana yhteislähdössä" keeps its mass start.
TEST_F(Viestiajat, YhteislahdonJuoksijaPitaaLahtonsa) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v, 0);
  ASSERT_GE(t, 0);
  Kilpailija& toinen = K(J(t, 2));
  toinen.Flags |= TILA_YHTEISLAHTO;
  toinen.Starttime = K10_30_00;
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(J(t, 1), K10_05_00, K(J(t, 1)).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
  EXPECT_EQ(Maali(t, 1), K10_05_00);
  EXPECT_EQ(Lahto(t, 2), K10_30_00);
  EXPECT_EQ(Vaihto(t, 5000), K10_05_00);
}

struct Ankkurin_Aika {
  const char* nimi;
  std::int32_t aika;
  int tulos;
  std::int64_t maali;  // the anchor's and the team's finish afterwards
};

// Every leg ended, the anchor at 10:20:00: the anchor's bib again within W is
// the same finish, a little earlier replaces it, and later than W there is
// no leg after the anchor, so the anchor's finish is taken again.
TEST_F(Viestiajat, AnkkurinJalkeenEiOleSeuraavaaOsuutta) {
  const Ankkurin_Aika tapaukset[] = {
      {"sama maali 2 s myohemmin", K10_20_00 + 2000, TLAJI_VANHA_MAALIAIKA_PAREMPI, K10_20_00},
      {"3 s aiemmin", K10_20_00 - 3000, TLAJI_MAALIAIKA, K10_20_00 - 3000},
      {"10 min myohemmin", K10_30_00, TLAJI_MAALIAIKA, K10_30_00},
  };
  const int v = Viesti("V", 3);
  ASSERT_GE(v, 1);
  for (const Ankkurin_Aika& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    K(J(t, 2)).Finishtime = K10_11_00;
    K(J(t, 3)).Finishtime = K10_20_00;
    K(t).Finishtime = K10_20_00;
    const int ankkuri = J(t, 3);
    vastaaja_.shown.clear();

    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(ankkuri, tapaus.aika, K(ankkuri).ClassID, -1, nullptr), tapaus.tulos);

    EXPECT_TRUE(Kysymykset().empty());
    EXPECT_EQ(Maali(t, 2), K10_11_00);
    EXPECT_EQ(Maali(t, 3), tapaus.maali);
    EXPECT_EQ(K(t).Finishtime, tapaus.maali);
  }
}

// A relay of more legs than a team's leg table holds is refused whole.
TEST_F(Viestiajat, OsuuksiaEnemmanKuinTaulukossaOnVirhe) {
  const int v = Viesti("V", 21);
  ASSERT_GE(v, 1);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  const int toinen = J(t, 2);
  ASSERT_GE(toinen, 0);
  const std::vector<std::string> ennen = Tietueet(t, 3);
  const auto laskuri = muutoslaskuri;
  ASSERT_GE(Aseta_Merkkivalo(VALO, VALO_VIHREA), 0);
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, VALO, nullptr), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Anna_Merkkivalo(VALO), VALO_PUNAINEN);
  EXPECT_EQ(Kirjaa_Vaihtoaika(toinen, K10_11_00, v), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Tietueet(t, 3), ennen);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(Kysymykset().empty());
}

// ---- Classes whose legs are the competitor's own ----------------------------------------

struct Oma_Osuus {
  const char* nimi;
  std::uint32_t liputA, liputC;
  std::uint32_t erillinen;  // the bit the runner and the team get
};

// "Yhteislähtöjä" and "Osuudet kilpaillaan erillään": the time goes to the
// given leg with no question and no test of the same time again.
TEST_F(Viestiajat, OmalleOsuudelleIlmanKysymysta) {
  const Oma_Osuus tapaukset[] = {
      {"Yhteislahtoja", SARJA_A_YHTEISLAHTOJA, 0, 0},
      {"Osuudet kilpaillaan erillaan", 0, SARJA_C_OSUUDET_ERILLAAN, TILA_ERILLINEN_OSUUSAIKA},
  };
  int i = 0;
  for (const Oma_Osuus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int v = Viesti(("V" + std::to_string(++i)).c_str(), 3, tapaus.liputA, tapaus.liputC);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    const int kolmas = J(t, 3);
    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(kolmas, K10_11_00, K(kolmas).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
    EXPECT_EQ(Maali(t, 2), 0);
    EXPECT_EQ(Maali(t, 3), K10_11_00);
    EXPECT_EQ(K(t).Finishtime, static_cast<std::uint32_t>(K10_11_00));
    // Again within W: recorded again, not refused.
    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(kolmas, K10_11_02, K(kolmas).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
    EXPECT_EQ(Maali(t, 3), K10_11_02);
    EXPECT_TRUE(Kysymykset().empty());
    EXPECT_EQ(K(kolmas).Flags & TILA_ERILLINEN_OSUUSAIKA, tapaus.erillinen);
    EXPECT_EQ(K(t).Flags & TILA_ERILLINEN_OSUUSAIKA, tapaus.erillinen);
  }
}

// Legs raced separately: the first leg's finish gives the team the first
// runner's start and nothing to the second leg.
TEST_F(Viestiajat, ErillaanEnsimmainenOsuusAntaaJoukkueelleLahdon) {
  const int v = Viesti("V", 3, 0, SARJA_C_OSUUDET_ERILLAAN);
  const int t = Joukkue(v, 0);
  ASSERT_GE(t, 0);
  const int eka = J(t, 1);
  K(eka).Starttime = K10_00_00 + 60000;
  K(t).Starttime = K10_00_00;
  K(J(t, 2)).Starttime = 0;
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(eka, K10_05_00, K(eka).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
  EXPECT_EQ(K(t).Starttime, static_cast<std::uint32_t>(K10_00_00 + 60000));
  EXPECT_EQ(Maali(t, 1), K10_05_00);
  EXPECT_EQ(Lahto(t, 2), 0);
  EXPECT_EQ(Vaihto(t, 5000), -1);
  EXPECT_EQ(K(t).Flags & TILA_ERILLINEN_OSUUSAIKA, TILA_ERILLINEN_OSUUSAIKA);
  EXPECT_EQ(K(eka).Flags & TILA_ERILLINEN_OSUUSAIKA, TILA_ERILLINEN_OSUUSAIKA);
}

// ---- Tags moving on --------------------------------------------------------------------

struct Kierto {
  const char* nimi;
  bool paalla;
  int osuus;  // Viestintunnisteosuus
  const char* tunnisteet1;
  const char* tunnisteet2;
  const char* tunnisteet3;
  int antaja;  // the leg that handed its tags on; 0 none
};

// The changeover from leg 2 to leg 3 with the tags of legs 1, 2 and 3 being
// 11/12, 21/22 and 31/32: the receiver's own tags give way.
TEST_F(Viestiajat, TunnisteetSiirtyvatVaihdossa) {
  const Kierto tapaukset[] = {
      {"N = 3", true, 3, "0/0", "21/22", "11/12", 1},
      {"N = 2", true, 2, "11/12", "0/0", "21/22", 2},
      {"N = 1: oma osuus", true, 1, "11/12", "21/22", "31/32", 0},
      {"N = 4: ei osuutta 0", true, 4, "11/12", "21/22", "31/32", 0},
      {"N = 5: ei osuutta", true, 5, "11/12", "21/22", "31/32", 0},
      {"kierto pois", false, 3, "11/12", "21/22", "31/32", 0},
  };
  const int v = Viesti("V", 3);
  ASSERT_GE(v, 1);
  tietueiden_jako = true;
  for (const Kierto& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    oletuslaite.LiputB = tapaus.paalla ? LAITE_B_VIESTINTUNNISTEKIERTO : 0;
    oletuslaite.Viestintunnisteosuus = static_cast<std::uint8_t>(tapaus.osuus);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    Anna_Tunnisteet(t, 1, 2);  // the team record is no leg
    Anna_Tunnisteet(J(t, 1), 11, 12);
    Anna_Tunnisteet(J(t, 2), 21, 22);
    Anna_Tunnisteet(J(t, 3), 31, 32);
    Tyhjenna_Jono();
    const int toinen = J(t, 2);
    EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
    EXPECT_EQ(Tunnisteet(J(t, 1)), tapaus.tunnisteet1);
    EXPECT_EQ(Tunnisteet(J(t, 2)), tapaus.tunnisteet2);
    EXPECT_EQ(Tunnisteet(J(t, 3)), tapaus.tunnisteet3);
    EXPECT_EQ(Tunnisteet(t), "1/2");
    const std::vector<std::string> jono = Jono();
    int tunnisteviesteja = 0;
    for (const std::string& rivi : jono) tunnisteviesteja += rivi.find(": 113 16") != std::string::npos;
    if (tapaus.antaja == 0) {
      EXPECT_EQ(tunnisteviesteja, 0);
    } else {
      EXPECT_EQ(tunnisteviesteja, 2);
      ASSERT_GE(jono.size(), 2u);
      EXPECT_EQ(jono[jono.size() - 2], Muutos(J(t, 3), "113 16"));
      EXPECT_EQ(jono.back(), Muutos(J(t, tapaus.antaja), "113 16"));
    }
  }
}

// Tags handed on at a changeover are searched for the receiver on the follow
// list of started athletes, no more for the giver nor by the receiver's own.
TEST_F(Viestiajat, SiirretytTunnisteetTunnistelistalla) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  const Tunnistelistan_Testi lista;
  oletuslaite.LiputB = LAITE_B_VIESTINTUNNISTEKIERTO;
  oletuslaite.Viestintunnisteosuus = 3;
  Anna_Tunnisteet(J(t, 1), 11, 12);
  Anna_Tunnisteet(J(t, 2), 21, 22);
  Anna_Tunnisteet(J(t, 3), 31, 32);
  ASSERT_EQ(Lisaa_Tunnistelistaan(J(t, 1)), 0);
  ASSERT_EQ(Lisaa_Tunnistelistaan(J(t, 3)), 0);
  const int toinen = J(t, 2);
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, -1, nullptr), TLAJI_MAALIAIKA);
  ASSERT_EQ(Tunnisteet(J(t, 3)), "11/12");
  EXPECT_EQ(Tunnistelistalla(11), J(t, 3));
  EXPECT_EQ(Tunnistelistalla(12), J(t, 3));
  EXPECT_EQ(Tunnistelistalla(31), -1);
  EXPECT_EQ(Tunnistelistalla(32), -1);
}

// A giving leg without a runner sets the light red; the changeover stays.
TEST_F(Viestiajat, KiertoIlmanAntajaaOnVirheMuttaVaihtoJaa) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  oletuslaite.LiputB = LAITE_B_VIESTINTUNNISTEKIERTO;
  oletuslaite.Viestintunnisteosuus = 3;
  K(J(t, 1)).ClassID = 0;  // leg 1's slot freed
  const int toinen = J(t, 2);
  ASSERT_GE(Aseta_Merkkivalo(VALO, VALO_VIHREA), 0);
  EXPECT_EQ(Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, VALO, nullptr), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Anna_Merkkivalo(VALO), VALO_PUNAINEN);
  EXPECT_EQ(Maali(t, 2), K10_11_00);
  EXPECT_EQ(Lahto(t, 3), K10_11_00);
  EXPECT_EQ(Vaihto(t, 12500), K10_11_00);
}

// ---- Failures ------------------------------------------------------------------------------

// No relay group, no slot, no team record, no runner for the leg or the next
// leg: 16 and the light red; what was done before the missing runner stays.
TEST_F(Viestiajat, PuuttuvaJoukkueTaiJuoksijaOnVirhe) {
  const int v = Viesti("V", 3);
  const int yksilot = Tee_Testisarja("H21");
  ASSERT_GE(yksilot, 1);
  const int yksin = Lisaa_Kilpailija(yksilot, 5, "Testi", 0);
  ASSERT_GE(yksin, 0);

  struct Tapaus {
    const char* nimi;
    std::function<int()> kirjaus;
  };
  int t = -1;
  const Tapaus tapaukset[] = {
      {"ei viestiryhmaa", [&] { return Kirjaa_Osuuden_Maaliaika(yksin, K10_11_00, yksilot, VALO, nullptr); }},
      {"ei paikkaa", [&] { return Kirjaa_Osuuden_Maaliaika(Kilpailijoita_Varattu(), K10_11_00, v, VALO, nullptr); }},
      {"ei joukkueen tietuetta",
       [&] {
         K(t).ClassID = 0;
         return Kirjaa_Osuuden_Maaliaika(J(t, 1), K10_11_00, v, VALO, nullptr);
       }},
      {"ei osuuden juoksijaa",
       [&] {
         K(J(t, 2)).ClassID = 0;
         return Kirjaa_Osuuden_Maaliaika(t, K10_05_00, v, VALO, nullptr);
       }},
  };
  for (const Tapaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    t = Joukkue(v, 0);
    ASSERT_GE(t, 0);
    ASSERT_GE(Aseta_Merkkivalo(VALO, VALO_VIHREA), 0);
    EXPECT_EQ(tapaus.kirjaus(), TLAJI_EI_URHEILIJAA);
    EXPECT_EQ(Anna_Merkkivalo(VALO), VALO_PUNAINEN);
  }
  // The next runner was missing: leg 1's finish stays.
  EXPECT_EQ(Maali(t, 1), K10_05_00);
  EXPECT_TRUE(Kysymykset().empty());
}

// ---- The team's changeover -------------------------------------------------------------

struct Vaihto_Tapaus {
  const char* nimi;
  int osuuksia;
  int annettu;  // the leg whose record passes
  int tulos;
  std::int64_t maali3, lahto4, joukkueen_maali;
};

// Legs 1 and 2 ended at 10:05:00 and 10:11:00: the team's changeover at
// 10:20:00 ends leg 3 whichever record passed.
TEST_F(Viestiajat, VaihtoaikaPaattaaEnsimmaisenAvoimenOsuuden) {
  const Vaihto_Tapaus tapaukset[] = {
      {"neljä osuutta", 4, 0, TLAJI_VALIAIKA, K10_20_00, K10_20_00, 0},
      {"kolme osuutta", 3, 0, TLAJI_VALIAIKA, K10_20_00, -1, K10_20_00},
      {"ensimmaisen osuuden juoksija", 3, 1, TLAJI_VALIAIKA, K10_20_00, -1, K10_20_00},
  };
  int i = 0;
  for (const Vaihto_Tapaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int v = Viesti(("V" + std::to_string(++i)).c_str(), tapaus.osuuksia);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    K(J(t, 2)).Finishtime = K10_11_00;
    const int antaja = J(t, tapaus.annettu);
    EXPECT_EQ(Kirjaa_Vaihtoaika(antaja, K10_20_00, v), tapaus.tulos);
    EXPECT_EQ(Maali(t, 1), K10_05_00);
    EXPECT_EQ(Maali(t, 2), K10_11_00);
    EXPECT_EQ(Maali(t, 3), tapaus.maali3);
    if (tapaus.lahto4 >= 0) {
      EXPECT_EQ(Lahto(t, 4), tapaus.lahto4);
      EXPECT_EQ(Maali(t, 4), 0);
    }
    EXPECT_EQ(K(t).Finishtime, tapaus.joukkueen_maali);
    // No team split is made here.
    EXPECT_EQ(Vaihto(t, 22500), -1);
    // The same changeover again.
    EXPECT_EQ(Kirjaa_Vaihtoaika(antaja, K10_20_00 + 2000, v), TLAJI_VANHA_MAALIAIKA_PAREMPI);
    EXPECT_EQ(Maali(t, 3), tapaus.maali3);
  }
  EXPECT_TRUE(Kysymykset().empty());
}

TEST_F(Viestiajat, VaihtoaikaIlmanJoukkuettaOnVirhe) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  EXPECT_EQ(Kirjaa_Vaihtoaika(t, K10_11_00, -1), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Kirjaa_Vaihtoaika(Kilpailijoita_Varattu(), K10_11_00, v), TLAJI_EI_URHEILIJAA);
  // Leg 2 ends, leg 3 has no runner.
  K(J(t, 3)).ClassID = 0;
  EXPECT_EQ(Kirjaa_Vaihtoaika(t, K10_11_00, v), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Maali(t, 2), K10_11_00);
  K(t).ClassID = 0;
  EXPECT_EQ(Kirjaa_Vaihtoaika(J(t, 1), K10_20_00, v), TLAJI_EI_URHEILIJAA);
  EXPECT_EQ(Maali(t, 2), K10_11_00);
}

// ---- Through the finish acceptance ----------------------------------------------------------

// The finish acceptance of a leg runner: No gives the row's time to the
// first open leg and the row to its runner.
TEST_F(Viestiajat, MaaliaikaViestinJuoksijalleKysyy) {
  const int v = Viesti("V", 3);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  const int kolmas = J(t, 3);
  Ruutuaika rivi{};
  rivi.kilpailija = static_cast<std::int16_t>(kolmas);
  rivi.aika = K10_11_00;
  vastaaja_.Queue(IDNO);
  EXPECT_EQ(Kirjaa_Maaliaika(kolmas, K10_11_00, EI_PORTTIA, 1, &rivi), TLAJI_MAALIAIKA);
  ASSERT_EQ(vastaaja_.Texts(), std::vector<std::string>{KYSYMYS_3_2});
  EXPECT_EQ(rivi.kilpailija, J(t, 2));
  EXPECT_EQ(Maali(t, 2), K10_11_00);
  EXPECT_EQ(Lahto(t, 3), K10_11_00);
  EXPECT_EQ(Maali(t, 3), 0);
  EXPECT_EQ(Vaihto(t, 12500), K10_11_00);
}

struct Rivin_Kirjaus {
  const char* nimi;
  std::int32_t aika;
  int nappi;  // the answer to the question; 0 none asked
  int tulos;
  bool kaytetty;
  int laji;
  int rivin_osuus;
};

// A time-list row of leg 3's runner recorded as a finish by hand: a result of
// 1 or 8 applies the row as a finish (to the runner of the leg that took it),
// Cancel leaves it free.
TEST_F(Viestiajat, AikarivinMaaliKaytetaanTuloksilla1Ja8) {
  const Rivin_Kirjaus tapaukset[] = {
      {"Ei: puuttuvalle osuudelle", K10_11_00, IDNO, TLAJI_MAALIAIKA, true, TLAJI_MAALIAIKA, 2},
      {"sama vaihto uudelleen", K10_11_02, 0, TLAJI_VANHA_MAALIAIKA_PAREMPI, true, TLAJI_MAALIAIKA, 3},
      {"Peruuta", K10_11_00, IDCANCEL, TLAJI_KAYTTAJAN_TOIMENPIDE, false, 0, 3},
  };
  const int v = Viesti("V", 3);
  ASSERT_GE(v, 1);
  for (const Rivin_Kirjaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    Vapauta_Aikarivit(false);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    if (tapaus.nappi == 0) K(J(t, 2)).Finishtime = K10_11_00;
    Ruutuaika* rivi = Lisaa_Aikarivi(tapaus.aika);
    ASSERT_NE(rivi, nullptr);
    rivi->kanava = '*';
    rivi->kilpailija = static_cast<std::int16_t>(J(t, 3));
    vastaaja_.shown.clear();
    if (tapaus.nappi != 0) vastaaja_.Queue(tapaus.nappi);

    EXPECT_EQ(Kirjaa_Aikarivi(0, KIRJAUS_MAALI), tapaus.tulos);

    EXPECT_EQ(Kysymykset().size(), tapaus.nappi != 0 ? 1u : 0u);
    EXPECT_EQ((rivi->liput & RIVI_KAYTETTY) != 0, tapaus.kaytetty);
    EXPECT_EQ(rivi->laji, tapaus.laji);
    EXPECT_EQ(rivi->kilpailija, J(t, tapaus.rivin_osuus));
  }
  Vapauta_Aikarivit(false);
}

// ---- From a reader thread ----------------------------------------------------------------

struct Lukijan_Kirjaus {
  const char* nimi;
  std::function<int(int t)> kirjaus;
  int tulos;
  int kysymyksia;
};

// A reader thread's call runs whole on the user-interface thread: the
// question is answered there and the records change only when the main
// window runs the handed-over work; the reader gets its result.
TEST_F(Viestiajat, LukijasaikeenKirjausTehdaanKayttoliittymassa) {
  const Lukijan_Kirjaus tapaukset[] = {
      {"maaliaika, kysymykseen Ei",
       [](int t) {
         const int kolmas = J(t, 3);
         return Kirjaa_Osuuden_Maaliaika(kolmas, K10_11_00, K(kolmas).ClassID, -1, nullptr);
       },
       TLAJI_MAALIAIKA, 1},
      {"vaihtoaika", [](int t) { return Kirjaa_Vaihtoaika(t, K10_11_00, K(t).ClassID); }, TLAJI_VALIAIKA, 0},
  };
  Paaikkuna();
  vastaanoton_odotusraja = INFINITE;
  const int v = Viesti("V", 3);
  const DWORD kayttoliittyma = GetCurrentThreadId();
  for (const Lukijan_Kirjaus& tapaus : tapaukset) {
    SCOPED_TRACE(tapaus.nimi);
    const int t = Joukkue(v);
    ASSERT_GE(t, 0);
    vastaaja_.saikeet.clear();
    vastaaja_.Queue(IDNO);
    HANDLE palasi = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(palasi, nullptr);
    std::atomic<int> tulos{-1};
    std::atomic<DWORD> lukijan_saie{0};
    std::thread lukija([&] {
      lukijan_saie = GetCurrentThreadId();
      tulos = tapaus.kirjaus(t);
      SetEvent(palasi);
    });
    MSG viesti;
    const bool luovutettu = Odota_Tyota(palasi, &viesti);
    if (luovutettu) {
      EXPECT_EQ(Maali(t, 2), 0) << "changed before the hand-over";
      DispatchMessage(&viesti);
    }
    lukija.join();
    CloseHandle(palasi);
    EXPECT_TRUE(luovutettu);
    EXPECT_EQ(tulos.load(), tapaus.tulos);
    ASSERT_EQ(vastaaja_.saikeet.size(), static_cast<std::size_t>(tapaus.kysymyksia));
    for (DWORD saie : vastaaja_.saikeet) {
      EXPECT_EQ(saie, kayttoliittyma);
      EXPECT_NE(saie, lukijan_saie.load());
    }
    EXPECT_EQ(Maali(t, 2), K10_11_00);
    EXPECT_EQ(Lahto(t, 3), K10_11_00);
    vastaaja_.answers.clear();
  }
}

// A reader that gave its port's light stops waiting when the port shuts
// down; the work still runs when the main window gets to it.
TEST_F(Viestiajat, LukijanOdotusPaattyyPortinLopetukseen) {
  Paaikkuna();
  vastaanoton_odotusraja = INFINITE;
  Kellolaite& portti = kellolaitteet[3];
  const std::int32_t valo_ennen = portti.valo.load();
  const HANDLE lopetus_ennen = portti.lopetus;
  portti.valo = VALO;
  portti.lopetus = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(portti.lopetus, nullptr);
  const int v = Viesti("V", 3);
  const int t = Joukkue(v);
  ASSERT_GE(t, 0);
  const int toinen = J(t, 2);
  HANDLE palasi = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> tulos{-1};
  std::thread lukija([&] {
    tulos = Kirjaa_Osuuden_Maaliaika(toinen, K10_11_00, K(toinen).ClassID, VALO, nullptr);
    SetEvent(palasi);
  });
  MSG viesti;
  const bool saatu = Odota_Tyota(palasi, &viesti);
  EXPECT_TRUE(saatu);
  SetEvent(portti.lopetus);
  // A guard against a hang, not a timing check.
  EXPECT_EQ(WaitForSingleObject(palasi, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(Maali(t, 2), 0);
  if (saatu) DispatchMessage(&viesti);
  lukija.join();
  CloseHandle(palasi);
  CloseHandle(portti.lopetus);
  portti.lopetus = lopetus_ennen;
  portti.valo = valo_ennen;
  EXPECT_EQ(tulos.load(), TLAJI_OK);
  EXPECT_EQ(Maali(t, 2), K10_11_00);
  EXPECT_EQ(Lahto(t, 3), K10_11_00);
}

}  // namespace
