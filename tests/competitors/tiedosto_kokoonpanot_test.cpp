// Relay line-ups from a file: the dialog TIEDOSTO_KOKOONPANOT and its reader.
#include "competitors/tiedosto_kokoonpanot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "competitors/lisenssirekisteri.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/pakatut_kentat.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "support/viestikisa_testi.h"

namespace {

using Rivit = std::vector<std::string>;

// Register lines sorted by licence number (licence, sex, year, name, club, -, -, FIS code, tag).
const char* const REKISTERI =
    "T100;M;1980;Aalto Aki;Kalevan Kisa;;;12345;\n"
    "T300;M;1985;Virtanen Matti;Muu Seura;;;;\n"
    "T310;M;1986;Virtanen Matti;Kalevan Kisa;;;3400;\n"
    "T400;N;2001;Kivi Kaisa;;;;;\n"
    "T500;N;1999;Berg Bea;Kalevan Kisa;;;777;\n";

class Kokoonpanotiedosto : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    Rekisteroi_Tuontidialogit();
    omistaja_ = Luo_Testi_Ikkuna("KokoonpanoOmistaja", Kirjaava_Proseduuri, "Vantra", 800, 600);
    ASSERT_NE(omistaja_, nullptr);
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), REKISTERI));
    viesti_ = Tee_Testiviesti(3, osuudet_);
    ASSERT_GT(viesti_, 0);
    joukkue_ = Tee_Testijoukkue(viesti_, osuudet_, 3, 1, 5, "Kalevan Kisa 1", "Kalevan Kisa", {}, jasenet_);
    ASSERT_GE(joukkue_, 0);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    DestroyWindow(omistaja_);
    Kisatesti::TearDown();
  }

  void Tiedosto(const std::string& sisalto) { ASSERT_TRUE(Kirjoita_Tiedosto(Polku("kokoonpanot.txt"), sisalto)); }

  // Opens the dialog, reads the file (the answers after the file choice are
  // queued by the caller) and runs the script before the dialog closes.
  void Lue(pftest::ScriptedResponder& vastaaja, const std::vector<int>& vastaukset,
           const std::function<void(HWND)>& ennen = {}, const std::function<void(HWND)>& jalkeen = {}) {
    vastaaja.QueueFile(Polku("kokoonpanot.txt"));
    for (int v : vastaukset) vastaaja.Queue(v);
    vastaaja.Queue(IDOK);  // "Urheilijadataa"
    pftest::OnDialog("TIEDOSTO_KOKOONPANOT", [&](HWND d) {
      if (ennen) ennen(d);
      pftest::Click(d, TK_LUE);
      kasitellyt_ = Rivit_Listasta(d, TK_KASITELLYT);
      ohitetut_ = Rivit_Listasta(d, TK_OHITETUT);
      if (jalkeen) jalkeen(d);
      pftest::Click(d, TK_PALUU);
    });
    Avaa_Tiedosto_Kokoonpanot(omistaja_);
  }

  static Rivit Rivit_Listasta(HWND d, int id) {
    Rivit rivit;
    const int n = static_cast<int>(SendDlgItemMessage(d, id, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      const int pituus = static_cast<int>(SendDlgItemMessage(d, id, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
      std::string rivi(static_cast<std::size_t>(pituus) + 1, '\0');
      SendDlgItemMessage(d, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi.data()));
      rivi.resize(std::strlen(rivi.c_str()));
      rivit.push_back(rivi);
    }
    return rivit;
  }

  static std::string Lisenssi(int k) {
    char teksti[2 * LISENSSIN_PITUUS + 1] = "";
    Pura_Pakattu_Tunnus(teksti, kilpailijat[k]->Lisence, LISENSSIN_PITUUS);
    return teksti;
  }
  static std::string Nimi(int k) { return Kentan_Teksti(kilpailijat[k]->Name, 32); }
  static std::string Fis(int k) { return Kentan_Teksti(kilpailijat[k]->Fiscode, 10); }

  // Messages shown to the operator, in order.
  static Rivit Kysymykset(const pftest::ScriptedResponder& v) {
    Rivit tulos;
    for (const Prompt& p : v.shown) tulos.push_back(p.caption + "|" + p.text);
    return tulos;
  }

  HWND omistaja_ = nullptr;
  int viesti_ = 0;
  int osuudet_[4] = {};
  int jasenet_[4] = {};
  int joukkue_ = -1;
  Rivit kasitellyt_;
  Rivit ohitetut_;
};

// A file with a byte-order mark and one header line in the default columns:
// the not-starting marker puts every record of the team out, and each is sent.
TEST_F(Kokoonpanotiedosto, PoisjaantiMerkitseeKokoJoukkueen) {
  tietueiden_jako = true;
  Tiedosto("\xEF\xBB\xBF" "Nro;Seura;Sarja;Joukkue;Muutos\r\n"
           "1;Kalevan Kisa;VIESTI;5 Kalevan Kisa 1;Ei osallistu t\xC3\xA4n\xC3\xA4\xC3\xA4n\r\n");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {}, [](HWND d) { SetDlgItemText(d, TK_OTSIKKO, "1"); });
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5  Kalevan Kisa 1  Ei osallistu tänään  Merkattu poisjääneeksi"}));
  EXPECT_EQ(ohitetut_, Rivit{});
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 2 riviä"}));
  for (int k : {joukkue_, jasenet_[1], jasenet_[2], jasenet_[3]})
    EXPECT_EQ(kilpailijat[k]->Flags & (TILA_DNS | TILA_EI_LOPPUTULOSTA), TILA_DNS | TILA_EI_LOPPUTULOSTA) << k;
  EXPECT_EQ(muutoslaskuri, laskuri + 4);
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(joukkue_, "109"), Kuvattu_Muutos(jasenet_[1], "109"),
                   Kuvattu_Muutos(jasenet_[2], "109"), Kuvattu_Muutos(jasenet_[3], "109")}));
}

TEST_F(Kokoonpanotiedosto, EnnallaanJattaaJoukkueenRauhaan) {
  Tiedosto(";;VI;5;Ei muutoksia\n");
  const std::uint32_t laskuri = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    Ei muutoksia  Ei muutoksia"}));
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_EQ(Nimi(jasenet_[1]), "Varalla");
}

// Runners found in the register take its licence, FIS code, birth year and
// name; a DNS team starts again; the register check fills in the sex.
TEST_F(Kokoonpanotiedosto, RekisteristaLoytyvatJuoksijat) {
  kilpailijat[joukkue_]->Flags |= TILA_DNS | TILA_EI_LOPPUTULOSTA;
  Pakkaa_Lisenssi(kilpailijat[jasenet_[1]]->Lisence, "999", 3);
  Kopioi_Teksti_Kenttaan(kilpailijat[jasenet_[1]]->Fiscode, "111", 10);
  tietueiden_jako = true;
  Tiedosto("x;y;VIESTI;5;aalto   aki;;virtanen matti;;BERG BEA;\n");
  pftest::ScriptedResponder vastaaja;
  Lue(vastaaja, {});
  EXPECT_EQ(vastaaja.Texts(), (Rivit{"Urheilijadataa 1 riviä"}));
  EXPECT_EQ(ohitetut_, Rivit{});
  // The first "Virtanen Matti" of the register is of another club: the next one is taken.
  EXPECT_EQ(kasitellyt_, (Rivit{"VIESTI: 5    muutoksia seuraavasti:",
                                " Os 1:  Varalla; 999; 111 <- Aalto Aki; 100; 12345; Lisenssi löytyi ",
                                " Os 2:  Varalla <- Virtanen Matti; 310; 3400; Lisenssi löytyi ",
                                " Os 3:  Varalla <- Berg Bea; 500; 777; Lisenssi löytyi "}));
  struct Odotettu {
    int k;
    const char* nimi;
    const char* lisenssi;
    const char* fis;
    int vuosi;
    char sukupuoli;
  };
  for (const Odotettu& o : {Odotettu{jasenet_[1], "Aalto Aki", "100", "12345", 1980, 'M'},
                            Odotettu{jasenet_[2], "Virtanen Matti", "310", "3400", 1986, 'M'},
                            Odotettu{jasenet_[3], "Berg Bea", "500", "777", 1999, 'N'}}) {
    EXPECT_EQ(Nimi(o.k), o.nimi);
    EXPECT_EQ(Lisenssi(o.k), o.lisenssi);
    EXPECT_EQ(Fis(o.k), o.fis);
    EXPECT_EQ(kilpailijat[o.k]->Yearofbirth, o.vuosi);
    EXPECT_EQ(kilpailijat[o.k]->Gender, o.sukupuoli);
  }
  for (int k : {joukkue_, jasenet_[1], jasenet_[2], jasenet_[3]}) EXPECT_EQ(kilpailijat[k]->Flags, 0u) << k;
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (Rivit{Kuvattu_Muutos(joukkue_, "109"), Kuvattu_Muutos(jasenet_[1], "101 12 14 99"),
                   Kuvattu_Muutos(jasenet_[2], "101 12 14 99"), Kuvattu_Muutos(jasenet_[3], "101 12 14 99"),
                   Kuvattu_Muutos(jasenet_[1], "15"), Kuvattu_Muutos(jasenet_[2], "15"),
                   Kuvattu_Muutos(jasenet_[3], "15")}));
}

}  // namespace
