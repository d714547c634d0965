// The entry of whole relay teams VIESTIT run for real: entering teams, the
// club search in the licence register, the card of the team entered last and
// its deletion.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "competitors/joukkuedialogit.h"
#include "competitors/joukkueet.h"
#include "competitors/kortin_nimisivu.h"
#include "competitors/kortin_sivut.h"
#include "competitors/lisenssirekisteri.h"
#include "competitors/urheilijakortti.h"
#include "competitors/viestijoukkueet_dialogi.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/aloita_alusta.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/viestijoukkueet.h"
#include "racedata/yhteiset.h"
#include "support/dialogiruudut.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/sarjan_tila.h"

namespace {

constexpr char MALLI[] = "VIESTIT";

constexpr char LISENSSIT[] =
    "T12345;N;2008;Kivi Kaisa;Kalevan Kisa;;;;\n"
    "T20000;M;1990;Berg Bo;Kiri-Veikot;;;;\n";

class ViestitDialogi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    Sulje_Lisenssikanta();
    lisenssiasetukset = Rekisteriasettelu{};
    kirjatut_viestit.clear();
    paaikkuna = Luo_Testi_Ikkuna("ViestitPaaikkuna", Kirjaava_Proseduuri, "Vantra", 800, 600);
    Rekisteroi_Joukkuedialogit();
    Rekisteroi_Kortin_Sivut();
    viimeisin_ = viimeisin_sarja;
    kortin_viimeinen_sivu = 0;
    tietueiden_jako = true;
    Tyhjenna_Verkkojono();

    h21_ = Tee_Testisarja("H21");
    v_ = Viesti("H21V", 3, 5);
    w_ = Viesti("D21V", 3, 1);
    viimeisin_sarja = v_;
    ASSERT_TRUE(Kirjoita_Tiedosto(Polku("LISENSSI.DAT"), LISENSSIT));
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Sulje_Lisenssikanta();
    tietueiden_jako = false;
    Tyhjenna_Verkkojono();
    viimeisin_sarja = viimeisin_;
    kortin_viimeinen_sivu = 0;
    DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Kisatesti::TearDown();
  }

  // A relay class of its own relay group and its leg classes "<code>-k".
  int Viesti(const char* koodi, int osuuksia, int ensimmainen_numero) {
    const int v = Tee_Testisarja(koodi);
    EXPECT_GE(v, 1);
    if (v < 1) return -1;
    Sarja& s = sarjat[v];
    s.LiputB = SARJATYYPPI_VIESTIJOUKKUE;
    s.LiputC |= SARJA_C_VIESTIN_SARJA;
    s.Legs = static_cast<std::uint8_t>(osuuksia);
    s.RelayGroup = static_cast<std::uint16_t>(v);
    s.FirstBib = static_cast<std::uint16_t>(ensimmainen_numero);
    for (int k = 1; k <= osuuksia; ++k) {
      const std::string osa = std::string(koodi) + "-" + std::to_string(k);
      const int o = Tee_Testisarja(osa.c_str());
      EXPECT_GE(o, 1);
      if (o < 1) return -1;
      sarjat[o].LiputB = SARJATYYPPI_OSUUS;
      sarjat[o].RelayGroup = s.RelayGroup;
      sarjat[o].Legnumber = static_cast<std::uint8_t>(k);
    }
    return v;
  }

  // Opens the dialog with the script run in it; the script must have run.
  void Aja(const std::function<void(HWND)>& skripti) {
    bool ajettu = false;
    pftest::OnDialog(MALLI, [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    DialogBoxParam(nullptr, MALLI, paaikkuna, DlgViestit, 0);
    EXPECT_TRUE(ajettu);
  }
  // Fills the entry fields and presses "&Ilmoita".
  static void Ilmoita(HWND d, const char* seura, const char* nimi, const char* numero) {
    pftest::TypeText(d, VIE_SEURA, seura);
    pftest::TypeText(d, VIE_NIMI, nimi);
    pftest::TypeText(d, VIE_NUMERO, numero);
    pftest::Click(d, VIE_ILMOITA);
  }
  static std::string Teksti(HWND d, int tunnus) { return Ruudun_Teksti(d, tunnus); }
  static bool Kohdistettu(HWND d, int tunnus) { return GetFocus() == GetDlgItem(d, tunnus); }
  static Kilpailija& K(int karsina) { return *kilpailijat[karsina]; }
  static std::string Nimi(int karsina) { return Kentan_Teksti(K(karsina).Name, sizeof K(karsina).Name); }
  static std::string Seura(int karsina) { return Kentan_Teksti(K(karsina).Clubname, sizeof K(karsina).Clubname); }
  // The slots in use carrying the team id, in slot order.
  static std::vector<int> Joukkueen_Tietueet(std::uint16_t joukkue) {
    std::vector<int> karsinat;
    for (int i = 0; i < Kilpailijoita_Varattu(); ++i)
      if (kilpailijat[i] != nullptr && kilpailijat[i]->ClassID > 0 && kilpailijat[i]->TeamID == joukkue)
        karsinat.push_back(i);
    return karsinat;
  }
  // The competitors the main window was told to make current.
  static std::vector<int> Nykyiset() {
    std::vector<int> karsinat;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_COMMAND))
      if (LOWORD(v.wParam) == KILPAILIJAN_SARJATILA_KOMENTO) karsinat.push_back(static_cast<int>(v.lParam));
    return karsinat;
  }
  static int Sarjan_Kohta(HWND d, int tunnus, const char* koodi) {
    const std::vector<std::string> rivit = Valintaruudun_Rivit(d, tunnus);
    for (std::size_t i = 0; i < rivit.size(); ++i)
      if (rivit[i] == koodi) return static_cast<int>(i);
    return -1;
  }

  pftest::ScriptedResponder vastaaja_;
  int h21_ = 0, v_ = 0, w_ = 0;

 private:
  int viimeisin_ = 0;
};

TEST_F(ViestitDialogi, AvautuuJoukkuesarjoillaJaEnsimmaisellaNumerolla) {
  Aja([&](HWND d) {
    // Neither the plain class nor the leg classes take teams.
    EXPECT_EQ(Valintaruudun_Rivit(d, VIE_SARJA), (std::vector<std::string>{"H21V", "D21V"}));
    EXPECT_EQ(Teksti(d, VIE_SARJA), "H21V");
    EXPECT_EQ(Teksti(d, VIE_NUMERO), "5");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
    pftest::Click(d, VIE_VALMIS);
  });
}

// Two teams entered with bib 0: the first gets bib 1, the second, 1 being
// taken, one above the class's highest; each is the team record and a runner
// per leg, and the bib field proposes the next bib after each.
TEST_F(ViestitDialogi, IlmoitaTekeeKokonaisenJoukkueenVapaallaNumerolla) {
  const int vanha = Lisaa_Joukkue(v_, 2, "Veto", "", 0, 0);
  ASSERT_EQ(vanha, 0);
  Tyhjenna_Verkkojono();
  int eka = -1, toka = -1;
  Aja([&](HWND d) {
    Ilmoita(d, "Kalevan Kisa", "", "0");
    eka = static_cast<int>(Nykyiset().empty() ? -1 : Nykyiset().back());
    ASSERT_EQ(eka, 4);
    EXPECT_EQ(K(eka).Bib, 1);
    EXPECT_EQ(Teksti(d, VIE_NUMERO), "3");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kalevan Kisa");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "1");
    EXPECT_EQ(Teksti(d, VIE_KISAN_SARJA), "H21V");
    EXPECT_TRUE(Kohdistettu(d, VIE_SEURA));

    Ilmoita(d, "Kiri-Veikot", "Kiri 2", "0");
    toka = Nykyiset().back();
    EXPECT_EQ(toka, 8);
    EXPECT_EQ(K(toka).Bib, 3);
    EXPECT_EQ(Teksti(d, VIE_NUMERO), "4");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kiri 2");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "3");
    pftest::SavePicture(d, "viestit");
    pftest::Click(d, VIE_VALMIS);
  });
  ASSERT_EQ(eka, 4);
  EXPECT_EQ(Nykyiset(), (std::vector<int>{4, 8}));
  EXPECT_EQ(Nimi(eka), "Kalevan Kisa");  // no name given: the club
  EXPECT_EQ(Nimi(toka), "Kiri 2");
  EXPECT_EQ(Joukkueen_Tietueet(K(eka).TeamID), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(Joukkueen_Tietueet(K(toka).TeamID), (std::vector<int>{8, 9, 10, 11}));
  EXPECT_NE(K(eka).TeamID, K(toka).TeamID);
  EXPECT_EQ(Seura(7), "Kalevan Kisa");
  EXPECT_EQ(K(11).Legno, 3);
  EXPECT_EQ(sarjat[v_].Athletes, 3);
  // Both whole teams went to the other PCs.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Insert H21V 1:", "kilpailija Insert H21V-1 101:",
                                      "kilpailija Insert H21V-2 201:", "kilpailija Insert H21V-3 301:",
                                      "kilpailija Insert H21V 3:", "kilpailija Insert H21V-1 103:",
                                      "kilpailija Insert H21V-2 203:", "kilpailija Insert H21V-3 303:"}));
}

// The chosen class takes the team; a bib too large for the record is refused.
TEST_F(ViestitDialogi, ValittuSarjaJaLiianSuuriNumero) {
  Aja([&](HWND d) {
    pftest::ChooseComboItem(d, VIE_SARJA, Sarjan_Kohta(d, VIE_SARJA, "D21V"));
    Ilmoita(d, "Veto", "", "40000");
    EXPECT_EQ(Kilpailijoita_Varattu(), 0);
    EXPECT_TRUE(Kohdistettu(d, VIE_NUMERO));
    Ilmoita(d, "Veto", "", "7");
    pftest::Click(d, VIE_VALMIS);
  });
  ASSERT_EQ(Nykyiset(), (std::vector<int>{0}));
  EXPECT_EQ(K(0).ClassID, w_);
  EXPECT_EQ(K(0).Bib, 7);
}

// A relay whose leg classes are missing gets no records: "Ei enää tilaa".
TEST_F(ViestitDialogi, EpaonnistunutIlmoitusTyhjentaaKilpailunTiedot) {
  const int rikki = Tee_Testisarja("R");
  sarjat[rikki].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  sarjat[rikki].Legs = 3;
  sarjat[rikki].RelayGroup = 99;
  Aja([&](HWND d) {
    Ilmoita(d, "Veto", "", "0");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "1");
    pftest::ChooseComboItem(d, VIE_SARJA, Sarjan_Kohta(d, VIE_SARJA, "R"));
    Ilmoita(d, "Kiri", "", "0");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "");
    EXPECT_EQ(Teksti(d, VIE_KISAN_SARJA), "");
    pftest::Click(d, VIE_VALMIS);
  });
  EXPECT_TRUE(vastaaja_.Showed("Ei enää tilaa"));
  EXPECT_EQ(Kilpailijoita_Varattu(), 4);
}

struct Seurahaku {
  const char* nimi;
  const char* haku;
  const char* seura;  // the club field afterwards
  int kohdistus;      // the control with the focus afterwards
  bool virhe;         // "Liian lyhyt nimi" shown
};

TEST_F(ViestitDialogi, SeuraHaetaanRekisterista) {
  const Seurahaku tapaukset[] = {
      {"kaksi kirjainta", "Ka", "Ka", VIE_SEURA, true},
      {"alku loytyy", "kir", "Kiri-Veikot", VIE_NIMI, false},
      {"ei loydy", "Pohjan", "Pohjan", VIE_SEURA, false},
  };
  for (const Seurahaku& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    vastaaja_.shown.clear();
    Aja([&](HWND d) {
      pftest::TypeText(d, VIE_SEURA, t.haku);
      SetFocus(GetDlgItem(d, VIE_SEURA));
      pftest::Click(d, VIE_HAE_SEURA);
      EXPECT_EQ(Teksti(d, VIE_SEURA), t.seura);
      EXPECT_TRUE(Kohdistettu(d, t.kohdistus));
      pftest::Click(d, VIE_VALMIS);
    });
    ASSERT_EQ(vastaaja_.shown.size(), t.virhe ? 1u : 0u);
    if (t.virhe) {
      EXPECT_EQ(vastaaja_.shown[0].text, "Liian lyhyt nimi");
      EXPECT_EQ(vastaaja_.shown[0].caption, "Hakutiedossa virhe");
    }
  }
}

// Without a team entered the card does not open and the focus goes to the club.
TEST_F(ViestitDialogi, KorjaaIlmanJoukkuettaKohdistaaSeuraan) {
  pftest::ClearDialogScripts();
  pftest::OnAnyDialog([](HWND, const std::string&) {});
  Aja([&](HWND d) {
    SetFocus(GetDlgItem(d, VIE_NUMERO));
    pftest::Click(d, VIE_KORJAA);
    EXPECT_TRUE(Kohdistettu(d, VIE_SEURA));
    pftest::Click(d, VIE_VALMIS);
  });
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{MALLI}));
}

struct Siirto {
  const char* nimi;
  const char* numero;
  int vastaus;
  std::vector<const char*> osuussarjat;
};

// The card moves the team record into another relay; Yes moves the runners
// into its leg classes, No leaves them.
TEST_F(ViestitDialogi, KorttiSiirtaaJoukkueenJaKysyyJasenista) {
  const Siirto tapaukset[] = {
      {"kylla", "10", IDYES, {"D21V-1", "D21V-2", "D21V-3"}},
      {"ei", "20", IDNO, {"H21V-1", "H21V-2", "H21V-3"}},
  };
  for (const Siirto& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    vastaaja_.shown.clear();
    vastaaja_.Queue(t.vastaus);
    viimeisin_sarja = v_;  // the card made the new class the current one
    int karsina = -1;
    Aja([&](HWND d) {
      Ilmoita(d, "Veto", "", t.numero);
      karsina = Nykyiset().back();
      pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
        HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
        const std::vector<std::string> rivit = Valintaruudun_Rivit(sivu, NIMISIVU_SARJA);
        int kohta = -1;
        for (std::size_t i = 0; i < rivit.size(); ++i)
          if (rivit[i] == "D21V") kohta = static_cast<int>(i);
        ASSERT_GE(kohta, 0);
        pftest::ChooseComboItem(sivu, NIMISIVU_SARJA, kohta);
        pftest::Click(arkki, IDOK);
      });
      pftest::Click(d, VIE_KORJAA);
      EXPECT_EQ(Teksti(d, VIE_KISAN_SARJA), "D21V");
      pftest::Click(d, VIE_VALMIS);
    });
    ASSERT_GE(karsina, 0);
    ASSERT_EQ(vastaaja_.shown.size(), 1u);
    EXPECT_EQ(vastaaja_.shown[0].text, "Vaihdetaanko myös joukkueen jäsenten sarjat?");
    EXPECT_EQ(vastaaja_.shown[0].caption, "Varmistus");
    EXPECT_EQ(K(karsina).ClassID, w_);
    for (int osuus = 1; osuus <= 3; ++osuus) {
      const int j = Hae_Osuuden_Juoksija(karsina, osuus);
      ASSERT_GE(j, 0);
      EXPECT_EQ(Kentan_Teksti(sarjat[K(j).ClassID].Class, 8), t.osuussarjat[static_cast<std::size_t>(osuus - 1)]);
    }
  }
}

// "&Poista" deletes the team entered last, asking for each record; a record
// the operator keeps stays.
TEST_F(ViestitDialogi, PoistaPoistaaViimeisimmanJoukkueen) {
  const int muu = Lisaa_Joukkue(v_, 2, "Veto", "", 0, 0);
  ASSERT_EQ(muu, 0);
  for (int i = 0; i < 4; ++i) vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "", "0");
    Tyhjenna_Verkkojono();
    pftest::Click(d, VIE_POISTA);
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
    EXPECT_TRUE(Kohdistettu(d, VIE_SEURA));
    // Nothing left to delete: no more questions.
    pftest::Click(d, VIE_POISTA);
    pftest::Click(d, VIE_VALMIS);
  });
  // Highest slot first, each record asked for.
  EXPECT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Nro 301 (karsina=7)  U", "Nro 201 (karsina=6)  U",
                                                         "Nro 101 (karsina=5)  U", "Nro 1 (karsina=4)  Kiri"}));
  ASSERT_EQ(vastaaja_.shown.size(), 4u);
  EXPECT_EQ(vastaaja_.shown[3].caption, "Kilpailija poistetaan");
  // Each deletion went to the other PCs.
  EXPECT_EQ(Jonotetut_Tietuesanomat(),
            (std::vector<std::string>{"kilpailija Delete H21V-3 301:", "kilpailija Delete H21V-2 201:",
                                      "kilpailija Delete H21V-1 101:", "kilpailija Delete H21V 1:"}));
  EXPECT_EQ(Joukkueen_Tietueet(K(muu).TeamID), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(Joukkueen_Tietueet(K(4).TeamID).size(), 0u);
  EXPECT_EQ(sarjat[v_].Athletes, 1);
}

TEST_F(ViestitDialogi, PoistoKieltaytyenJattaaJoukkuetietueen) {
  // Highest slot first: the three runners go, the team record stays.
  for (int vastaus : {IDYES, IDYES, IDYES, IDNO}) vastaaja_.Queue(vastaus);
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "", "0");
    pftest::Click(d, VIE_POISTA);
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kiri");
    pftest::Click(d, VIE_VALMIS);
  });
  EXPECT_EQ(Joukkueen_Tietueet(K(0).TeamID), (std::vector<int>{0}));
}

struct Vaihtunut {
  const char* nimi;
  std::function<void(int karsina)> muutos;
};

// The team entered last is kept across openings only while its slot still
// holds it: a slot taken by another record is forgotten, so neither the card
// nor a deletion touches that record.
TEST_F(ViestitDialogi, VaihtunuttaKarsinaaEiKasitella) {
  const Vaihtunut tapaukset[] = {
      {"toinen joukkue samaan karsinaan",
       [&](int karsina) {
         Poista_Joukkue(karsina, 1, 0);
         ASSERT_EQ(Lisaa_Joukkue(v_, 9, "Veto", "", 0, 0), karsina);
       }},
      {"yksilo samaan karsinaan",
       [&](int karsina) {
         Poista_Joukkue(karsina, 1, 0);
         ASSERT_EQ(Lisaa_Kilpailija(h21_, 31, "Rinne Aamu", 0), karsina);
       }},
  };
  for (const Vaihtunut& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    int karsina = -1;
    Aja([&](HWND d) {
      Ilmoita(d, "Kiri", "", "0");
      karsina = Nykyiset().back();
      pftest::Click(d, VIE_VALMIS);
    });
    ASSERT_GE(karsina, 0);
    t.muutos(karsina);
    const std::uint16_t joukkue = K(karsina).TeamID;
    const std::size_t tietueita = Joukkueen_Tietueet(joukkue).size();
    vastaaja_.shown.clear();
    pftest::ClearDialogScripts();
    // A card opened by mistake closes at once and shows in the dialogs opened.
    pftest::OnAnyDialog([](HWND, const std::string&) {});
    Aja([&](HWND d) {
      EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
      pftest::Click(d, VIE_KORJAA);
      pftest::Click(d, VIE_POISTA);
      EXPECT_TRUE(Kohdistettu(d, VIE_SEURA));
      pftest::Click(d, VIE_VALMIS);
    });
    EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{MALLI}));
    EXPECT_TRUE(vastaaja_.shown.empty());
    EXPECT_EQ(Joukkueen_Tietueet(joukkue).size(), tietueita);
    EXPECT_EQ(K(karsina).ClassID > 0, true);
  }
}

struct Uusi_Kisa {
  const char* nimi;
  const char* ensin;  // the race file of the team entered last, null none
  const char* polku;  // the race file of the new race, null none
  int numero;
  const char* seura;
  const char* joukkueen_nimi;
  int joukkue;
};

// A new race soon fills the slot of the team entered last with its own first
// team, often with the same team id and bib: only the very same team is kept.
TEST_F(ViestitDialogi, UusiKisaUnohtaaViimeisimmanJoukkueen) {
  const Uusi_Kisa tapaukset[] = {
      {"toinen nimi samoin tunnuksin", nullptr, nullptr, 1, "Kiri", "Kiri 2", 1},
      {"sama nimi toisessa seurassa", nullptr, nullptr, 1, "Veto", "Kiri", 1},
      {"toinen joukkuetunnus", nullptr, nullptr, 1, "Kiri", "", 7},
      {"toinen numero", nullptr, nullptr, 2, "Kiri", "", 1},
      {"toinen kisatiedosto", "paiva1.kil", "paiva2.kil", 1, "Kiri", "", 1},
      {"kisatiedostosta uusi kisa ilman tiedostoa", "paiva1.kil", nullptr, 1, "Kiri", "", 1},
  };
  for (const Uusi_Kisa& t : tapaukset) {
    SCOPED_TRACE(t.nimi);
    vastaaja_.Queue(IDYES);  // the classes stay
    Poista_Kaikki_Kilpailijat(paaikkuna);
    pftest::ClearDialogScripts();
    if (t.ensin != nullptr) Aseta_Kisatiedoston_Polku(Polku(t.ensin).c_str());
    Aja([&](HWND d) {
      Ilmoita(d, "Kiri", "", "0");
      pftest::Click(d, VIE_VALMIS);
    });
    ASSERT_EQ(Nykyiset().back(), 0);
    ASSERT_EQ(K(0).TeamID, 1);
    ASSERT_EQ(K(0).Bib, 1);
    vastaaja_.Queue(IDYES);
    Poista_Kaikki_Kilpailijat(paaikkuna);
    if (t.polku != nullptr) Aseta_Kisatiedoston_Polku(Polku(t.polku).c_str());
    ASSERT_EQ(Lisaa_Joukkue(v_, t.numero, t.seura, t.joukkueen_nimi, t.joukkue, 0), 0);
    vastaaja_.shown.clear();
    pftest::OnAnyDialog([](HWND, const std::string&) {});
    Aja([&](HWND d) {
      EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
      pftest::Click(d, VIE_KORJAA);
      pftest::Click(d, VIE_POISTA);
      pftest::Click(d, VIE_VALMIS);
    });
    EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{MALLI, MALLI}));
    EXPECT_TRUE(vastaaja_.shown.empty());
    EXPECT_EQ(Joukkueen_Tietueet(static_cast<std::uint16_t>(t.joukkue)), (std::vector<int>{0, 1, 2, 3}));
    Aseta_Kisatiedoston_Polku(nullptr);
  }
}

// A team deleted elsewhere leaves its slot empty: nothing is shown, the card
// does not open and nothing is asked.
TEST_F(ViestitDialogi, MuuallaPoistettuJoukkueUnohtuu) {
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "", "0");
    pftest::Click(d, VIE_VALMIS);
  });
  ASSERT_EQ(Nykyiset(), (std::vector<int>{0}));
  Poista_Joukkue(0, 1, 0);
  ASSERT_EQ(K(0).ClassID, 0);
  vastaaja_.shown.clear();
  pftest::ClearDialogScripts();
  pftest::OnAnyDialog([](HWND, const std::string&) {});
  Aja([&](HWND d) {
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
    pftest::Click(d, VIE_KORJAA);
    pftest::Click(d, VIE_POISTA);
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "");
    pftest::Click(d, VIE_VALMIS);
  });
  EXPECT_EQ(pftest::OpenedDialogs(), (std::vector<std::string>{MALLI}));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// The card renames and renumbers the team: it is still the team entered last,
// shown as it now is and deleted by "&Poista".
TEST_F(ViestitDialogi, KortissaMuutettuJoukkueOnYhaViimeisin) {
  for (int i = 0; i < 4; ++i) vastaaja_.Queue(IDYES);
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "", "0");
    pftest::OnDialog(URHEILIJAN_ID_TIEDOT, [&](HWND arkki) {
      HWND sivu = PropSheet_IndexToHwnd(arkki, 0);
      pftest::TypeText(sivu, NIMISIVU_NIMI, "Kirin nuoret");
      pftest::TypeText(sivu, NIMISIVU_NUMERO, "12");
      pftest::Click(arkki, IDOK);
    });
    pftest::Click(d, VIE_KORJAA);
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kirin nuoret");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "12");
    pftest::Click(d, VIE_POISTA);
    pftest::Click(d, VIE_VALMIS);
  });
  EXPECT_EQ(vastaaja_.Texts().size(), 4u);
  EXPECT_EQ(Joukkueen_Tietueet(1).size(), 0u);
}

// The first save of a new race gives it its file: the team entered before
// is still the one entered last.
TEST_F(ViestitDialogi, EnsimmainenTallennusPitaaViimeisimmanJoukkueen) {
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "", "0");
    pftest::Click(d, VIE_VALMIS);
  });
  Aseta_Kisatiedoston_Polku(Polku("kisa.kil").c_str());
  Aja([&](HWND d) {
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kiri");
    pftest::Click(d, VIE_VALMIS);
  });
  // Bound to that file now: another race file forgets it.
  Aseta_Kisatiedoston_Polku(Polku("toinen.kil").c_str());
  Aja([&](HWND d) {
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "");
    pftest::Click(d, VIE_VALMIS);
  });
  Aseta_Kisatiedoston_Polku(nullptr);
}

// The same team is still the one entered last at the next opening.
TEST_F(ViestitDialogi, ViimeisinJoukkueNakyyUudelleenAvattaessa) {
  Aja([&](HWND d) {
    Ilmoita(d, "Kiri", "Kirin nuoret", "0");
    pftest::Click(d, VIE_VALMIS);
  });
  Aja([&](HWND d) {
    EXPECT_EQ(Teksti(d, VIE_KISAN_NIMI), "Kirin nuoret");
    EXPECT_EQ(Teksti(d, VIE_KISAN_NUMERO), "1");
    pftest::Click(d, VIE_VALMIS);
  });
}

}  // namespace
