#include "competitors/kisan_yhdistaminen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "splits/aikatietueet.h"
#include "support/testikansio.h"

namespace {

constexpr const char* VANHA_MUOTO = "Vanhaa muotoa, avaa kisa ensin tavallisesti tällä versiolla ja talleta";
constexpr const char* KYSYMYS = "lisätäänkö uuteen?";
constexpr std::int32_t VIISI_KM = 5000;

struct Henkilo {
  const char* sarja;
  int numero;
  const char* nimi;
};

class KisanYhdistaminen : public Kisatesti {
 protected:
  // The class of the code, or a new one.
  static int Sarja_Koodilla(const char* koodi) {
    for (int s = 1; s <= Sarjojen_Maara(); ++s) {
      if (std::strncmp(sarjat[s].Class, koodi, std::strlen(koodi)) == 0) return s;
    }
    return Tee_Testisarja(koodi);
  }

  // Puts the competitors into the race tables; their slots.
  static std::vector<int> Lisaa(const std::vector<Henkilo>& henkilot) {
    std::vector<int> karsinat;
    for (const Henkilo& h : henkilot) {
      const int sarja = Sarja_Koodilla(h.sarja);
      const int karsina = Lisaa_Kilpailija(sarja, h.numero, h.nimi, 0);
      EXPECT_GE(karsina, 0);
      ++sarjat[sarja].Athletes;
      karsinat.push_back(karsina);
    }
    return karsinat;
  }

  // The other race: made in the tables, saved by the program's own save,
  // then the tables are given back empty for this race.
  std::string Tallenna_Toinen(const std::vector<Henkilo>& henkilot, const std::vector<int>& valiajat = {},
                              int maximi = 1200) {
    const std::vector<int> karsinat = Lisaa(henkilot);
    for (const int i : valiajat) {
      EXPECT_GE(Aseta_Aikatietue(karsinat[static_cast<std::size_t>(i)], VIISI_KM, 1200000, AT_VALIAIKA), 0);
    }
    const std::string polku = Polku("toinen.dat");
    EXPECT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 0);
    Vapauta_Testitaulut();
    EXPECT_EQ(Varaa_Testitaulut(maximi), 0);
    return polku;
  }

  static std::string Nimi(int karsina) {
    char teksti[40];
    const int n = Kentta_Tekstiksi(teksti, kilpailijat[karsina]->Name, sizeof kilpailijat[karsina]->Name);
    return std::string(teksti, static_cast<std::size_t>(n > 0 ? n : 0));
  }

  // "code bib name" of every record in use, in slot order.
  static std::vector<std::string> Kilpailijat() {
    std::vector<std::string> rivit;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      const Kilpailija* k = Kilpailija_Paikassa(i);
      if (k == nullptr || k->ClassID < 1) continue;
      char koodi[9];
      const int n = Kentta_Tekstiksi(koodi, sarjat[k->ClassID].Class, 8);
      rivit.push_back(std::string(koodi, static_cast<std::size_t>(n)) + " " + std::to_string(k->Bib) + " " + Nimi(i));
    }
    return rivit;
  }

  // The bytes of the class table and of every record below the high-water mark.
  static std::string Kuva() {
    std::string kuva(reinterpret_cast<const char*>(sarjat), sizeof(Sarja) * static_cast<std::size_t>(MaximiSarjat));
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i) {
      kuva.append(reinterpret_cast<const char*>(kilpailijat[i]), sizeof(Kilpailija));
    }
    return kuva;
  }

  std::string Loki() const { return Lue_Tiedosto(Polku("Vantra.log")); }

  static std::uint32_t Valiaika(int karsina) {
    std::uint32_t aika = 0;
    Hae_Aikatietue(kilpailijat[karsina], VIISI_KM, AT_VALIAIKA, &aika);
    return aika;
  }
};

TEST_F(KisanYhdistaminen, VanhaVersioTorjutaanEikaMitaanMuuteta) {
  std::string polku = Tallenna_Toinen({{"H21", 1, "Aalto Antti"}, {"H35", 2, "Berg Bo"}});
  // The same race as an older version wrote it.
  std::string sisalto = Lue_Tiedosto(polku);
  sisalto.replace(0, 12, "Vantra 10.0.");
  polku = Polku("vanha.dat");
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, sisalto));
  Lisaa({{"H21", 7, "Oma Olli"}});
  const std::string ennen = Kuva();
  const std::uint32_t laskuri = muutoslaskuri;

  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), -1);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, VANHA_MUOTO);
  EXPECT_EQ(vastaaja.shown[0].caption, "Toimintaohje:");
  EXPECT_EQ(vastaaja.shown[0].flags & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_TRUE(Kuva() == ennen);
  EXPECT_EQ(muutoslaskuri, laskuri);
}

// Answer No: a name found once in a class of the same code is left out
// uncounted; found in a class of another code it is counted and logged; found
// twice it counts as several; the rest are added, a missing class created.
TEST_F(KisanYhdistaminen, EiVastausJattaaSamatNimetPoisJaLaskeeErot) {
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Aalto Antti"},
                                             {"H21", 2, "Berg Bea"},
                                             {"H21", 3, "Sama Nimi"},
                                             {"H21", 4, "Uusi Ukko"},
                                             {"H35", 5, "Muu Mies"}});
  Lisaa({{"H21", 11, "Aalto Antti"}, {"D21", 12, "Berg Bea"}, {"D21", 13, "Sama Nimi"}, {"D35", 14, "Sama Nimi"}});
  const int sarjoja = Sarjojen_Maara();

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, KYSYMYS);
  EXPECT_EQ(vastaaja.shown[0].caption, "Jos urheilija löytyy molemmista kisoista");
  EXPECT_EQ(vastaaja.shown[1].text, "Luettu 5, lisätty 2, tuplia 1, eri sarjassa 1");
  EXPECT_EQ(vastaaja.shown[1].caption, "Tilastot");
  EXPECT_EQ(Kilpailijat(), std::vector<std::string>({"H21 11 Aalto Antti", "D21 12 Berg Bea", "D21 13 Sama Nimi",
                                                     "D35 14 Sama Nimi", "H21 4 Uusi Ukko", "H35 5 Muu Mies"}));
  // H35 is new, after the last class in class order, and counts its competitor.
  ASSERT_EQ(Sarjojen_Maara(), sarjoja + 1);
  const Sarja& h35 = sarjat[sarjoja + 1];
  EXPECT_EQ(std::string(h35.Class, 3), "H35");
  EXPECT_EQ(h35.Cluniqid, sarjoja + 1);
  EXPECT_EQ(h35.Seqno, sarjoja + 1);
  EXPECT_EQ(h35.Athletes, 1);
  EXPECT_EQ(h35.IntermedTable, nullptr);
  EXPECT_EQ(sarjat[1].Athletes, 2);  // H21: its own and Uusi Ukko
  const std::string loki = Loki();
  EXPECT_NE(loki.find("Yhdistely"), std::string::npos);
  EXPECT_NE(loki.find("Sarjaero:Berg Bea"), std::string::npos);
  EXPECT_NE(loki.find("Useita  :Sama Nimi"), std::string::npos);
  EXPECT_EQ(loki.find("Aalto Antti"), std::string::npos);
}

// Answer No: two namesakes of the other race are not one athlete found in
// both races; the second is not left out because of the first merged.
TEST_F(KisanYhdistaminen, EiVastausToisenKisanKaimatLisataanMolemmat) {
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Virtanen Matti"}, {"H21", 2, "Virtanen Matti"}});
  Lisaa({{"H21", 11, "Oma Olli"}});

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  EXPECT_EQ(vastaaja.Texts().back(), "Luettu 2, lisätty 2, tuplia 0, eri sarjassa 0");
  EXPECT_EQ(Kilpailijat(),
            std::vector<std::string>({"H21 11 Oma Olli", "H21 1 Virtanen Matti", "H21 2 Virtanen Matti"}));
}

TEST_F(KisanYhdistaminen, KyllaVastausLisaaKaikki) {
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Aalto Antti"}, {"H35", 2, "Berg Bea"}});
  Lisaa({{"H21", 11, "Aalto Antti"}, {"D21", 12, "Berg Bea"}});
  std::memset(muutetut_kilpailijat, 0, static_cast<std::size_t>(Maximi + 15) / 8);
  std::memset(muutetut_sarjat, 0, static_cast<std::size_t>(MaximiSarjat + 15) / 8);

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  EXPECT_EQ(vastaaja.Texts().back(), "Luettu 2, lisätty 2, tuplia 0, eri sarjassa 0");
  EXPECT_EQ(Kilpailijat(), std::vector<std::string>(
                               {"H21 11 Aalto Antti", "D21 12 Berg Bea", "H21 1 Aalto Antti", "H35 2 Berg Bea"}));
  // Changed: the merged records, H21 whose count rose and the new H35; D21 not.
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, 0), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_kilpailijat, 1), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, 2), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, 3), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, 1), 0);
  EXPECT_EQ(Testaa_Bitti(muutetut_sarjat, 2), 0);
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, 3), 0);
}

// A class deleted in the other race keeps its code in the file; it is not
// brought back.
TEST_F(KisanYhdistaminen, PoistettuSarjaEiPalaa) {
  Tee_Testisarja("H21");
  const int poistettu = Tee_Testisarja("H90");
  sarjat[poistettu].Seqno = -1;
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Aalto Antti"}});
  Lisaa({{"H21", 11, "Oma Olli"}});

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  EXPECT_EQ(Sarjojen_Maara(), 1);
  EXPECT_EQ(Kilpailijat(), std::vector<std::string>({"H21 11 Oma Olli", "H21 1 Aalto Antti"}));
}

// The other race's split times reach only the competitors merged from it,
// not this race's competitor of the same class and bib, and this race's own
// split times stay.
TEST_F(KisanYhdistaminen, ValiajatVainYhdistetyille) {
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Vieras Ville"}, {"H21", 2, "Toinen Taisto"}}, {0});
  const std::vector<int> omat = Lisaa({{"H21", 1, "Oma Olli"}, {"H21", 3, "Oma Otto"}});
  ASSERT_GE(Aseta_Aikatietue(omat[1], VIISI_KM, 1500000, AT_VALIAIKA), 0);

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  ASSERT_EQ(Kilpailijat(), std::vector<std::string>(
                               {"H21 1 Oma Olli", "H21 3 Oma Otto", "H21 1 Vieras Ville", "H21 2 Toinen Taisto"}));
  EXPECT_EQ(Valiaika(omat[0]), 0u);
  EXPECT_EQ(Valiaika(omat[1]), 1500000u);
  EXPECT_EQ(Valiaika(2), 1200000u);
  EXPECT_EQ(Valiaika(3), 0u);
}

// The other race's combined-class memberships reach only the competitors
// merged from it: this race's competitor of the same class and bib stays out,
// and this race's own memberships stay.
TEST_F(KisanYhdistaminen, LisasarjatVainYhdistetyille) {
  const std::vector<int> vieraat = Lisaa({{"H21", 1, "Vieras Ville"}, {"V1", 50, "Vieras Veikko"}});
  const int v1 = kilpailijat[vieraat[1]]->ClassID;
  sarjat[v1].LiputB = SARJATYYPPI_VIRTUAALI;
  ASSERT_GE(Lisaa_Virtuaalisarjaan(v1, vieraat[0]), 0);
  const std::string polku = Polku("toinen.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 0);
  ASSERT_EQ(Lue_Tiedosto(Polku("toinen.ESR")), "E H21     ; 1  ;V1       \r\n");
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200), 0);

  const std::vector<int> omat = Lisaa({{"H21", 1, "Oma Olli"}, {"H21", 3, "Oma Otto"}, {"V1", 60, "Oma Veli"}});
  const int oma_v1 = kilpailijat[omat[2]]->ClassID;
  sarjat[oma_v1].LiputB = SARJATYYPPI_VIRTUAALI;
  ASSERT_GE(Lisaa_Virtuaalisarjaan(oma_v1, omat[1]), 0);

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  ASSERT_EQ(Kilpailijat(), std::vector<std::string>({"H21 1 Oma Olli", "H21 3 Oma Otto", "V1 60 Oma Veli",
                                                     "H21 1 Vieras Ville", "V1 50 Vieras Veikko"}));
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(oma_v1, 0), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(oma_v1, 1), 0);
  EXPECT_NE(Kuuluu_Virtuaalisarjaan(oma_v1, 3), 0);
  EXPECT_EQ(Kuuluu_Virtuaalisarjaan(oma_v1, 4), 0);
}

// Shooting misses and penalty loops of a competitor merged into a class of
// this race that keeps no penalties come with the competitor only: the class
// keeps its own record type and sport settings.
TEST_F(KisanYhdistaminen, SakkorivitEivatMuutaTamanKisanSarjaa) {
  const int toisen = Tee_Testisarja("H21");
  sarjat[toisen].Lajin_Tietuetyyppi = TIETUETYYPPI_AIKA_JA_SAKOT;
  const std::vector<int> vieraat = Lisaa({{"H21", 1, "Vieras Ville"}});
  ASSERT_GE(Aseta_Sakkotietue(vieraat[0], VIISI_KM, 2, 0), 0);
  ASSERT_GE(Aseta_Sakkokierros(vieraat[0], VIISI_KM, 60000), 0);
  const std::string polku = Polku("toinen.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 0);
  Vapauta_Testitaulut();
  ASSERT_EQ(Varaa_Testitaulut(1200), 0);

  Lisaa({{"H21", 7, "Oma Olli"}});
  Sarja& h21 = sarjat[1];
  h21.Lajin_Tietuetyyppi = TIETUETYYPPI_HIIHTO;
  h21.Codex = 1234;
  h21.Schema = 7;

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  ASSERT_EQ(Kilpailijat(), std::vector<std::string>({"H21 7 Oma Olli", "H21 1 Vieras Ville"}));
  EXPECT_EQ(h21.Lajin_Tietuetyyppi, TIETUETYYPPI_HIIHTO);
  EXPECT_EQ(h21.Codex, 1234);
  EXPECT_EQ(h21.Schema, 7);
}

// No slot left: the merge stops with a message and keeps what it added.
TEST_F(KisanYhdistaminen, TilanLoppuessaPysahtyyJaSailyttaaLisatyt) {
  const std::string polku =
      Tallenna_Toinen({{"H21", 1, "Eka Eero"}, {"H21", 2, "Toka Toivo"}, {"H21", 3, "Kolmas Kalle"}}, {}, 3);
  Lisaa({{"H21", 10, "Oma Olli"}});

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  EXPECT_TRUE(vastaaja.Showed("Ei enää tilaa"));
  EXPECT_EQ(vastaaja.Texts().back(), "Luettu 3, lisätty 2, tuplia 0, eri sarjassa 0");
  EXPECT_EQ(Kilpailijat(), std::vector<std::string>({"H21 10 Oma Olli", "H21 1 Eka Eero", "H21 2 Toka Toivo"}));
  EXPECT_EQ(Kilpailijoita_Varattu(), 3);
}

// A class code the other file has in lower case, or after a blank, is
// created here as a code is stored, so that its competitors find it.
TEST_F(KisanYhdistaminen, UusiSarjaTallennetaanKoodinaan) {
  const std::string polku = Tallenna_Toinen({{"H21", 1, "Aalto Antti"}, {"H35", 2, "Berg Bea"}});
  std::string sisalto = Lue_Tiedosto(polku);
  std::memcpy(&sisalto[12 + 2 * 288 + offsetof(Sarja, Class)], " h35    ", 8);
  ASSERT_TRUE(Kirjoita_Tiedosto(polku, sisalto));
  Lisaa({{"H21", 11, "Oma Olli"}});

  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDYES);
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, polku.c_str()), 0);
  EXPECT_EQ(vastaaja.Texts().back(), "Luettu 2, lisätty 2, tuplia 0, eri sarjassa 0");
  EXPECT_EQ(Kilpailijat(), std::vector<std::string>({"H21 11 Oma Olli", "H21 1 Aalto Antti", "H35 2 Berg Bea"}));
  EXPECT_EQ(std::string(sarjat[2].Class, 8), "H35     ");
}

// A damaged file changes nothing, not even a class of it before the damage.
TEST_F(KisanYhdistaminen, VirheellisetTiedostot) {
  const std::string polku = Tallenna_Toinen({{"H35", 1, "Aalto Antti"}, {"H21", 2, "Berg Bea"}});
  const std::string sisalto = Lue_Tiedosto(polku);
  struct Tapaus {
    const char* nimi;
    std::string tavut;
    int tulos;
  };
  // The second class record's own index is not its position.
  std::string vaara_indeksi = sisalto;
  vaara_indeksi[12 + 2 * 288 + offsetof(Sarja, Cluniqid)] = 7;
  std::string ei_sarjoja = sisalto.substr(0, 12 + 288);
  std::memset(&ei_sarjoja[12 + offsetof(Sarja, Cluniqid)], 0, 2);
  // Counts in the header beyond what this race's tables hold.
  auto Otsikossa = [&sisalto](std::size_t kohta, std::uint16_t arvo) {
    std::string tavut = sisalto;
    std::memcpy(&tavut[12 + kohta], &arvo, sizeof arvo);
    return tavut;
  };
  const Tapaus tapaukset[] = {
      {"sarjoja.dat", Otsikossa(offsetof(Sarja, Cluniqid), static_cast<std::uint16_t>(MaximiSarjat)), -2},
      {"paikkoja.dat", Otsikossa(offsetof(Sarja, Athletes), static_cast<std::uint16_t>(Maximi + 1)), -4},
      {"vajaa.dat", sisalto.substr(0, 12 + 288 + 100), -4},
      {"indeksi.dat", vaara_indeksi, -4},
      {"tyhja.dat", ei_sarjoja, -3},
  };
  Lisaa({{"H21", 7, "Oma Olli"}});
  const std::string ennen = Kuva();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    const std::string p = Polku(t.nimi);
    ASSERT_TRUE(Kirjoita_Tiedosto(p, t.tavut));
    pftest::ScriptedResponder vastaaja;
    EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, p.c_str()), t.tulos);
    EXPECT_FALSE(vastaaja.Showed(KYSYMYS));
    EXPECT_TRUE(Kuva() == ennen);
  }
}

// A file with more classes than this race's table holds is refused with the
// same message an opened race gets, not in silence.
TEST_F(KisanYhdistaminen, LiikaaSarjojaIlmoitetaan) {
  const std::string polku = Tallenna_Toinen({{"H35", 1, "Aalto Antti"}});
  std::string tavut = Lue_Tiedosto(polku);
  const std::uint16_t sarjoja = 250;
  std::memcpy(&tavut[12 + offsetof(Sarja, Cluniqid)], &sarjoja, sizeof sarjoja);
  const std::string p = Polku("sarjoja.dat");
  ASSERT_TRUE(Kirjoita_Tiedosto(p, tavut));
  ASSERT_EQ(MaximiSarjat, 101);
  pftest::ScriptedResponder vastaaja;
  EXPECT_EQ(Yhdista_Toinen_Kisa(nullptr, p.c_str()), -2);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Liikaa sarjoja, Inissä oleva limit on 101, nyt 250");
  EXPECT_EQ(vastaaja.shown[0].caption, "Lukeminen pysäytetty");
  EXPECT_EQ(Kilpailijoita_Varattu(), 0);
}

}  // namespace
