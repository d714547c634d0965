// The shooting-range lanes: lane messages applied to the table, the misses of
// a series recorded, the lane window's clearing sent to the other PCs, and a
// simulated range (device model 447) on a pseudo-terminal whose lines are
// applied on the user-interface thread.
#include <gtest/gtest.h>

#include "ampumaratatesti.h"

namespace {

// ---- Lane messages --------------------------------------------------------------------------

TEST_F(Ampumaradat, VaaraRatanumeroHylataanPunaisellaTilarivilla) {
  struct Tapaus {
    const char* sanoma;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {"231045", "Ratanumerona 31 ei kelpaa"},
      {"100", "Ratanumerona 0 ei kelpaa"},
      {"599000000000000", "Ratanumerona 99 ei kelpaa"},
      // A garbled digit never makes a lane: "1:" would otherwise read as 20.
      {"21:045", "Ratanumerona -1 ei kelpaa"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.sanoma);
    Aseta_Tilarivin_Teksti_Varilla("", 4, 0, CLR_DEFAULT);
    EXPECT_EQ(Kasittele_Ratasanoma(t.sanoma, 1), -4);
    EXPECT_EQ(Tilarivi(), t.teksti);
    EXPECT_EQ(Tilarivin_Vari(), PUNAINEN);
  }
  EXPECT_EQ(ratasanomalaskuri, 0u);
  EXPECT_EQ(radoilla_ampujia, 0);
}

TEST_F(Ampumaradat, SotkeutunutNumeroEiTuoAmpujaa) {
  EXPECT_EQ(Kasittele_Ratasanoma("2030:5", 1), -2);
  EXPECT_EQ(ampumaradat[2].numero, 0);
  EXPECT_EQ(ampumaradat[2].saapumisaika, 0);
}

TEST_F(Ampumaradat, AmpujaSaapuuRadalle) {
  EXPECT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  const Ampumarata& r = ampumaradat[2];
  EXPECT_EQ(r.numero, 45);
  EXPECT_EQ(r.kilpailija, ampuja_);
  EXPECT_EQ(r.ammuntapaikka, 0);
  EXPECT_EQ(r.saapumisaika, KELLO);
  EXPECT_EQ(r.sarja_aika, 0u);
  // The wait itself, not added to the clock.
  EXPECT_EQ(r.nayta_asti, 30000u);
  EXPECT_EQ(radoilla_ampujia, 1);
  EXPECT_EQ(ratasanomalaskuri, 1u);
  // The other lanes stay empty.
  EXPECT_EQ(ampumaradat[1].numero, 0);
  EXPECT_EQ(ampumaradat[3].numero, 0);

  // A bib no competitor has: no competitor link.
  EXPECT_EQ(Kasittele_Ratasanoma("230999", 1), 30);
  EXPECT_EQ(ampumaradat[29].numero, 999);
  EXPECT_EQ(ampumaradat[29].kilpailija, -1);
  EXPECT_EQ(radoilla_ampujia, 2);
}

TEST_F(Ampumaradat, LaukauksetJaOsumat) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  EXPECT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  EXPECT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  EXPECT_EQ(Kasittele_Ratasanoma("40310100", 1), 2);
  const Ampumarata& r = ampumaradat[2];
  EXPECT_EQ(r.laukaukset, 2);
  EXPECT_EQ(r.osumat, 0b00101);
  EXPECT_EQ(r.osumasanomat, 1);
  // A character other than '1' is no hit.
  EXPECT_EQ(Kasittele_Ratasanoma("9030x11x1", 1), 2);
  EXPECT_EQ(r.osumat, 0b01100);
  EXPECT_EQ(r.ohisanomat, 1);
  EXPECT_EQ(r.osumasanomat, 1);
  // '8' is ignored and not counted; an unknown kind leaves the lane and the counter.
  EXPECT_EQ(Kasittele_Ratasanoma("803", 1), -1);
  EXPECT_EQ(Kasittele_Ratasanoma("X03", 1), 2);
  EXPECT_EQ(ratasanomalaskuri, 5u);
  EXPECT_EQ(r.laukaukset, 2);
}

TEST_F(Ampumaradat, SarjanLoppuKirjaaOhilaukaukset) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  EXPECT_EQ(Kasittele_Ratasanoma("50300000001011", 1), 30);
  EXPECT_EQ(Ohilaukaukset(2500), 2);
  EXPECT_EQ(Ohilaukaukset(5000), -1);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 2);
  const Ampumarata& r = ampumaradat[2];
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(r.kilpailija, ampuja_);  // kept for the display time
  EXPECT_EQ(r.sarja_aika, KELLO);
  EXPECT_EQ(r.nayta_asti, KELLO + 30000u);
  EXPECT_EQ(radoilla_ampujia, 0);

  // The next series goes to the next place.
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  EXPECT_EQ(ampumaradat[2].ammuntapaikka, 1);
  EXPECT_EQ(Kasittele_Ratasanoma("50300000000000", 1), 30);
  EXPECT_EQ(Ohilaukaukset(2500), 2);
  EXPECT_EQ(Ohilaukaukset(5000), 5);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 7);
  EXPECT_EQ(Tilarivi(), "");

  // Every place has its misses now.
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  EXPECT_EQ(Kasittele_Ratasanoma("50300000011111", 1), 30);
  EXPECT_EQ(Tilarivi(), "Nron 45 kaikki sakot jo saatu");
  EXPECT_EQ(Tilarivin_Vari(), PUNAINEN);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 7);
}

TEST_F(Ampumaradat, MuunPcnSarjanLoppuEiKirjaaSakkoja) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045</kes>", 0), 30);
  EXPECT_EQ(ampumaradat[2].numero, 45);
  EXPECT_EQ(Kasittele_Ratasanoma("50300000001011</kes>", 0), 30);
  EXPECT_EQ(ampumaradat[2].numero, 0);
  EXPECT_EQ(ampumaradat[2].nayta_asti, KELLO + 30000u);
  EXPECT_EQ(Ohilaukaukset(2500), -1);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 0);
}

TEST_F(Ampumaradat, SakkojenKirjauksenVirheetTilarivilla) {
  struct Tapaus {
    const char* saapuu;  // nullptr: nobody on the lane
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {nullptr, "Radalla 3 ei ole ampujan numeroa"},
      {"203077", "Nroa 77 ei ole kisassa"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    Aseta_Tilarivin_Teksti_Varilla("", 4, 0, CLR_DEFAULT);
    if (t.saapuu) {
      ASSERT_EQ(Kasittele_Ratasanoma(t.saapuu, 1), 30);
    }
    EXPECT_EQ(Kasittele_Ratasanoma("50300000000000", 1), 30);
    EXPECT_EQ(Tilarivi(), t.teksti);
    EXPECT_EQ(Tilarivin_Vari(), PUNAINEN);
  }
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 0);
}

// The bib's class decides: an excluded class and a time-and-penalty class
// without shooting places refuse the misses, a class of another record type
// is passed over as if the bib were not there; a competitor with the same
// bib in such a class does not take them from the one whose class has places.
TEST_F(Ampumaradat, SakotLuokanMukaan) {
  const int rajattu = Tee_Testisarja("M35", 100);
  const int paikaton = Tee_Testisarja("M40", 200);
  const int ilman_sakkoja = Tee_Testisarja("M45", 300);
  ASSERT_GE(rajattu, 1);
  ASSERT_GE(paikaton, 1);
  ASSERT_GE(ilman_sakkoja, 1);
  sarjat[rajattu].LiputA |= SARJA_A_RAJATTU;
  sarjat[paikaton].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  ASSERT_GE(Lisaa_Kilpailija(rajattu, 46, "Rajattu Raili", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(paikaton, 47, "Paikaton Paavo", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(ilman_sakkoja, 48, "Hiihtaja Hilkka", 0), 0);
  ASSERT_GE(Lisaa_Kilpailija(rajattu, 45, "Toinen 45", 0), 0);
  struct Tapaus {
    const char* saapuu;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {"203046", "Nron 46 sarja rajattu pois"},
      {"203047", "Nron 47 sarjassa ei sakkokohtia"},
      {"203048", "Nroa 48 ei ole kisassa"},
      {"203045", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.saapuu);
    Aseta_Tilarivin_Teksti_Varilla("", 4, 0, CLR_DEFAULT);
    ASSERT_EQ(Kasittele_Ratasanoma(t.saapuu, 1), 30);
    EXPECT_EQ(Kasittele_Ratasanoma("50300000000111", 1), 30);
    EXPECT_EQ(Tilarivi(), t.teksti);
  }
  EXPECT_EQ(Ohilaukaukset(2500), 2);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 2);
}

TEST_F(Ampumaradat, TyhjennysJaVapautus) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("303", 1), 2);
  ASSERT_EQ(Kasittele_Ratasanoma("40311111", 1), 2);
  // '6' frees the lane and keeps the arrival and the competitor.
  EXPECT_EQ(Kasittele_Ratasanoma("603", 1), 30);
  Ampumarata& r = ampumaradat[2];
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(r.laukaukset, 0);
  EXPECT_EQ(r.osumat, 0);
  EXPECT_EQ(r.osumasanomat, 0);
  EXPECT_EQ(r.saapumisaika, KELLO);
  EXPECT_EQ(r.kilpailija, ampuja_);
  EXPECT_EQ(radoilla_ampujia, 0);
  // '1' clears it all.
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  EXPECT_EQ(Kasittele_Ratasanoma("103", 1), 2);
  EXPECT_EQ(r.saapumisaika, 0u);
  EXPECT_EQ(r.nayta_asti, 0u);
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(r.kilpailija, -1);
  // The lane table reset empties every lane and the count.
  ASSERT_EQ(Kasittele_Ratasanoma("211012", 1), 30);
  r.valittu = 1;
  Tyhjenna_Ampumaradat();
  EXPECT_EQ(ampumaradat[10].numero, 0);
  EXPECT_EQ(ampumaradat[10].valittu, 0);
  EXPECT_EQ(ampumaradat[2].valittu, 0);
  EXPECT_EQ(radoilla_ampujia, 0);
}

// Each kind reads only as far as the message goes: a message too short for
// its kind is dropped whole.
TEST_F(Ampumaradat, LiianLyhytSanomaHylataanLajinMukaan) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  const char* lyhyet[] = {"", "20", "20304", "4030101", "903011", "5030000000101", "5030000000101</kes>",
                          "503\r00000001011", "20", "2035\n45"};
  for (const char* sanoma : lyhyet) {
    SCOPED_TRACE(sanoma);
    // An exact copy: the sanitizer catches a read past its end.
    std::vector<char> kopio(sanoma, sanoma + std::strlen(sanoma) + 1);
    EXPECT_EQ(Kasittele_Ratasanoma(kopio.data(), 1), -2);
  }
  const Ampumarata& r = ampumaradat[2];
  EXPECT_EQ(r.numero, 45);
  EXPECT_EQ(r.osumat, 0);
  EXPECT_EQ(r.osumasanomat, 0);
  EXPECT_EQ(r.ohisanomat, 0);
  EXPECT_EQ(Ohilaukaukset(2500), -1);
  EXPECT_EQ(ratasanomalaskuri, 1u);
  EXPECT_EQ(Tilarivi(), "");
  EXPECT_EQ(Kasittele_Ratasanoma(nullptr, 1), -2);
}

// A shooter who left stays listed for the display time; after it the lane
// loses the competitor link. Only lanes chosen for display are listed.
TEST_F(Ampumaradat, AmpujatRadoillaNayttoajanLoppuun) {
  const int toinen = Lisaa_Kilpailija(sarja_, 12, "Toinen Tuuli", 0);
  ASSERT_GE(toinen, 0);
  testiaika_ = SYSTEMTIME{2024, 5, 3, 1, 12, 0, 0, 0};
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("50300000011111", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("211012", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("205012", 1), 30);
  ampumaradat[2].valittu = 1;
  ampumaradat[10].valittu = 1;
  std::uint16_t lista[8];
  struct Tapaus {
    SYSTEMTIME kello;
    std::vector<std::uint16_t> odotettu;
  };
  const Tapaus tapaukset[] = {
      {SYSTEMTIME{2024, 5, 3, 1, 12, 0, 30, 0},
       {static_cast<std::uint16_t>(ampuja_), static_cast<std::uint16_t>(toinen), 0xFFFF}},
      {SYSTEMTIME{2024, 5, 3, 1, 12, 0, 30, 1}, {static_cast<std::uint16_t>(toinen), 0xFFFF}},
      {SYSTEMTIME{2024, 5, 3, 1, 12, 0, 0, 0}, {static_cast<std::uint16_t>(toinen), 0xFFFF}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kello.wMilliseconds);
    testiaika_ = t.kello;
    const int n = Ampujat_Radoilla(8, lista);
    ASSERT_EQ(n + 1, static_cast<int>(t.odotettu.size()));
    EXPECT_EQ(std::vector<std::uint16_t>(lista, lista + n + 1), t.odotettu);
  }
  EXPECT_EQ(ampumaradat[2].kilpailija, -1);
  // Room for n - 1 competitors and the end mark.
  EXPECT_EQ(Ampujat_Radoilla(1, lista), 0);
  EXPECT_EQ(lista[0], 0xFFFF);
}

// ---- The lane window's clearing -----------------------------------------------------------

TEST_F(Ampumaradat, RadanTyhjennysLahettaaSanoman607) {
  ASSERT_EQ(Kasittele_Ratasanoma("207045", 1), 30);
  ASSERT_EQ(Kasittele_Ratasanoma("40711000", 1), 6);
  ASSERT_EQ(Kasittele_Ratasanoma("307", 1), 6);
  yhteys_auki = true;
  EXPECT_EQ(Tyhjenna_Rata_Ikkunasta(7), 0);
  EXPECT_EQ(Verkkojono(), std::vector<std::string>{"<kes>607</kes>"});
  const Ampumarata& r = ampumaradat[6];
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(r.laukaukset, 0);
  EXPECT_EQ(r.osumat, 0);
  EXPECT_EQ(r.osumasanomat, 0);
  EXPECT_EQ(radoilla_ampujia, 0);

  // Without an outgoing link nothing is sent; a bad lane is refused.
  Tyhjenna_Verkkojono();
  yhteys_auki = false;
  EXPECT_EQ(Tyhjenna_Rata_Ikkunasta(12), 0);
  yhteys_auki = true;
  EXPECT_EQ(Tyhjenna_Rata_Ikkunasta(31), -4);
  EXPECT_EQ(Tyhjenna_Rata_Ikkunasta(0), -4);
  EXPECT_TRUE(Verkkojono().empty());
}

// ---- The range on a serial port ------------------------------------------------------------

TEST_F(Ampumaradat, SimuloituRataPseudopaatteella) {
  Pseudopaate pty;
  Kaynnista_Rata(pty);
  yhteys_auki = true;
  ASSERT_TRUE(pty.Kirjoita("231045\r"));
  ASSERT_TRUE(Odota_Ehtoa([] { return Tilarivi() == "Ratanumerona 31 ei kelpaa"; })) << Tilarivi();
  EXPECT_EQ(Tilarivin_Vari(), PUNAINEN);
  ASSERT_TRUE(pty.Kirjoita("203045\r\n"));
  ASSERT_TRUE(Odota_Ehtoa([] { return ampumaradat[2].numero == 45; }));
  EXPECT_EQ(ampumaradat[2].kilpailija, ampuja_);
  // A line ended early is no series end.
  ASSERT_TRUE(pty.Kirjoita("503\r303\r"));
  ASSERT_TRUE(Odota_Ehtoa([] { return ampumaradat[2].laukaukset == 1; }));
  EXPECT_EQ(ampumaradat[2].numero, 45);
  ASSERT_TRUE(pty.Kirjoita("50300000001011\r"));
  ASSERT_TRUE(Odota_Ehtoa([] { return ampumaradat[2].numero == 0; }));
  EXPECT_EQ(Ohilaukaukset(2500), 2);
  EXPECT_EQ(kilpailijat[ampuja_]->Penalties_got, 2);
  // Every line also went to the other PCs (the reader sends it after the hand-over).
  ASSERT_TRUE(Odota_Ehtoa([] { return Verkkojono().size() >= 5; }));
  EXPECT_EQ(Verkkojono(), (std::vector<std::string>{"<kes>231045</kes>", "<kes>203045</kes>", "<kes>503</kes>",
                                                     "<kes>303</kes>", "<kes>50300000001011</kes>"}));
}

// The reader thread hands each line over: the lane changes only when the
// user-interface thread handles the posted work.
TEST_F(Ampumaradat, RatasanomaSovelletaanKayttoliittymanSaikeessa) {
  Pseudopaate pty;
  Kaynnista_Rata(pty);
  ASSERT_TRUE(pty.Kirjoita("203045\r"));
  MSG viesti{};
  const bool postattu = Odota_Ehtoa(
      [&viesti] { return PeekMessage(&viesti, paaikkuna, WM_VASTAANOTTOTYO, WM_VASTAANOTTOTYO, PM_NOREMOVE) != 0; },
      10000, [] {});
  ASSERT_TRUE(postattu);
  EXPECT_EQ(ampumaradat[2].numero, 0);
  EXPECT_EQ(radoilla_ampujia, 0);
  ASSERT_TRUE(Odota_Ehtoa([] { return ampumaradat[2].numero == 45; }));
  EXPECT_EQ(radoilla_ampujia, 1);
}

// A reader starting on a range port empties the lanes, on the user-interface thread.
TEST_F(Ampumaradat, RataporttiAlkaaTyhjinRadoin) {
  ASSERT_EQ(Kasittele_Ratasanoma("203045", 1), 30);
  ampumaradat[2].valittu = 1;
  Pseudopaate pty;
  Kaynnista_Rata(pty, false);
  MSG viesti{};
  const bool postattu = Odota_Ehtoa(
      [&viesti] { return PeekMessage(&viesti, paaikkuna, WM_VASTAANOTTOTYO, WM_VASTAANOTTOTYO, PM_NOREMOVE) != 0; },
      10000, [] {});
  ASSERT_TRUE(postattu);
  // Nothing touched the lanes before the user-interface thread's turn.
  EXPECT_EQ(ampumaradat[2].numero, 45);
  EXPECT_EQ(ampumaradat[2].valittu, 1);
  ASSERT_TRUE(Odota_Ehtoa([] { return ampumaradat[2].numero == 0; }));
  EXPECT_EQ(ampumaradat[2].valittu, 0);
  EXPECT_EQ(radoilla_ampujia, 0);
}

}  // namespace
