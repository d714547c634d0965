// The frame's small dialogs driven as the operator would: number entry,
// the race clock offset, the bibs the draw skips and the folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "draws/lahtojarjestys.h"
#include "frame/aikaruutu.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "frame/kehysdialogit.h"
#include "frame/komennot.h"
#include "frame/viestitaulu.h"
#include "network/verkko.h"
#include "network/verkkosanomat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/kilpailija.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "support/tietuesanomat.h"
#include "timing/aikalistatesti.h"
#include "timing/aikalista.h"
#include "timing/isokello.h"
#include "timing/kisakello.h"

namespace {

SYSTEMTIME kello_nyt{};

void Lue_Testikello(SYSTEMTIME* aika) { *aika = kello_nyt; }
void Ei_Odota(DWORD) {}
INT_PTR Tyhja_Dialogi(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

void Aseta_Kello(int h, int min, int s, int ms) {
  kello_nyt = SYSTEMTIME{};
  kello_nyt.wYear = 2026;
  kello_nyt.wMonth = 6;
  kello_nyt.wDay = 13;
  kello_nyt.wHour = static_cast<WORD>(h);
  kello_nyt.wMinute = static_cast<WORD>(min);
  kello_nyt.wSecond = static_cast<WORD>(s);
  kello_nyt.wMilliseconds = static_cast<WORD>(ms);
}

std::string Teksti(HWND dialogi, int tunnus) {
  char teksti[300] = "";
  GetDlgItemText(dialogi, tunnus, teksti, sizeof teksti);
  return teksti;
}

std::vector<std::string> Listan_Rivit(HWND dialogi, int tunnus) {
  std::vector<std::string> rivit;
  const int maara = static_cast<int>(SendDlgItemMessage(dialogi, tunnus, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < maara; ++i) {
    char rivi[300] = "";
    SendDlgItemMessage(dialogi, tunnus, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

// A list box item chosen by the operator (the selection change notifies).
void Valitse_Listasta(HWND dialogi, int tunnus, int rivi) {
  SendDlgItemMessage(dialogi, tunnus, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
  SendMessage(dialogi, WM_COMMAND, MAKEWPARAM(tunnus, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(GetDlgItem(dialogi, tunnus)));
}

std::string Asetus(const char* osio, const char* avain) {
  char arvo[300] = "";
  GetPrivateProfileString(osio, avain, "<ei>", arvo, sizeof arvo, ini_polku);
  return arvo;
}

// The time list's fixture (class H21 with bibs 12 and 13) with the clock at
// 12:00:07.300 and the frame's settings these dialogs read at their defaults.
class Kehysdialogit : public Aikalistatesti {
 protected:
  void SetUp() override {
    Aikalistatesti::SetUp();
    Rekisteroi_Resurssit();
    pftest::ClearDialogScripts();
    autolisays_ = Autolisays;
    numeroaika_ = Numeroaika;
    autosovitus_ = Autosovitus;
    verkkolahetys_ = tietueiden_jako;
    laitteen_tila_ = kellolaitteet[0].tila.load();
    laitteen_sanomaaika_ = kellolaitteet[0].sanomaaika.load();
    Nollaa();
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(kelloikkuna)) DestroyWindow(kelloikkuna);
    kelloikkuna = nullptr;
    Autolisays = autolisays_;
    Numeroaika = numeroaika_;
    Autosovitus = autosovitus_;
    tietueiden_jako = verkkolahetys_;
    verkkoon_jonotetut.clear();
    pcaikaikkuna = nullptr;
    kellolaitteet[0].tila.store(laitteen_tila_);
    kellolaitteet[0].sanomaaika.store(laitteen_sanomaaika_);
    // The draw's list goes back to empty before the settings file goes.
    WritePrivateProfileString("Arvonta", "Puuttuu", nullptr, ini_polku);
    Puuttuva_Numero(0, 1);
    Aikalistatesti::TearDown();
  }
  static void Nollaa() {
    Nollaa_Lista();
    Autolisays = -1;
    Numeroaika = 0;
    Autosovitus = 0;
    tietueiden_jako = false;
    verkkoon_jonotetut.clear();
    pcaikaikkuna = nullptr;
    Aseta_Kello(12, 0, 7, 300);
    Aseta_Kisakellon_Lahde(Lue_Testikello, Ei_Odota);
  }

  // NUMERO opened with the first digit; the script types the rest and presses
  // "Tämä CR". What the dialog returned (IDCANCEL when it stayed open).
  INT_PTR Numero(const std::string& teksti, std::string* vastaus = nullptr, HWND omistaja = nullptr) {
    pftest::OnDialog("NUMERO", [&](HWND dialogi) {
      pftest::TypeText(dialogi, NUMERO_TEKSTI, teksti);
      pftest::Click(dialogi, IDOK);
      if (vastaus != nullptr && IsWindow(dialogi)) *vastaus = Teksti(dialogi, NUMERO_VASTAUS);
    });
    return DialogBoxParam(GetModuleHandle(nullptr), "NUMERO", omistaja, DlgNumero, teksti.empty() ? 0 : teksti[0] - '0');
  }

  static std::vector<int> Rivien_Kilpailijat() {
    std::vector<int> k;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) k.push_back(r->kilpailija);
    return k;
  }

  pftest::ScriptedResponder vastaaja_;

 private:
  std::int16_t autolisays_ = -1;
  unsigned char numeroaika_ = 0;
  unsigned char autosovitus_ = 0;
  bool verkkolahetys_ = false;
  std::int32_t laitteen_tila_ = 0;
  std::uint32_t laitteen_sanomaaika_ = 0;
};

// ---- NUMERO ------------------------------------------------------------------------------

TEST_F(Kehysdialogit, NumeroAlkaaNumerollaJaAutolisayksenSarjalla) {
  Autolisays = static_cast<std::int16_t>(sarja_);
  pftest::OnDialog("NUMERO", [&](HWND dialogi) {
    EXPECT_EQ(Teksti(dialogi, NUMERO_TEKSTI), "7");
    EXPECT_EQ(Teksti(dialogi, NUMERO_VASTAUS), "H21");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialogi, NUMERO_TEKSTI));
    pftest::SavePicture(dialogi, "numero.png");
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "NUMERO", nullptr, DlgNumero, 7), IDCANCEL);
  // Without an automatic-add class the answer field is empty.
  Autolisays = -1;
  pftest::OnDialog("NUMERO", [&](HWND dialogi) { EXPECT_EQ(Teksti(dialogi, NUMERO_VASTAUS), ""); });
  DialogBoxParam(GetModuleHandle(nullptr), "NUMERO", nullptr, DlgNumero, 3);
}

TEST_F(Kehysdialogit, NumeroVieKilpailijanValitustaEteenpainEnsimmaiseenVapaaseenRiviin) {
  // Rows 0 and 1 hold competitors, row 2 is free; the selection is on row 1.
  Ruutuaika* r0 = Lisaa_Aikarivi(36000000);
  Ruutuaika* r1 = Lisaa_Aikarivi(36001000);
  Ruutuaika* r2 = Lisaa_Aikarivi(36002000);
  ASSERT_NE(r0, nullptr);
  ASSERT_NE(r1, nullptr);
  ASSERT_NE(r2, nullptr);
  r0->kilpailija = static_cast<std::int16_t>(toinen_);
  r1->kilpailija = static_cast<std::int16_t>(toinen_);
  valitun_rivin_sivupaikka = 1;
  Autosovitus = 1;
  EXPECT_EQ(Numero("12"), IDOK);
  EXPECT_EQ(Rivien_Kilpailijat(), (std::vector<int>{toinen_, toinen_, kilpailija_}));
  // The photocell fit stamps the row with the clock.
  EXPECT_EQ(r2->rekisterointiaika, 43207300u);
  EXPECT_EQ(kilpailijat[kilpailija_]->Flags, 0u);
}

TEST_F(Kehysdialogit, NumeroKirjaimellaAsettaaTilanEikaKoskeAikalistaan) {
  struct Tapaus {
    const char* teksti;
    std::uint32_t liput;
    std::vector<int> rivit;  // competitors of the rows afterwards
  };
  const std::vector<Tapaus> tapaukset = {
      {"12K", TILA_DNF | TILA_EI_LOPPUTULOSTA, {}},
      {"12k", TILA_DNF | TILA_EI_LOPPUTULOSTA, {}},
      {"12H", TILA_DSQ | TILA_EI_LOPPUTULOSTA, {}},
      {"12L", TILA_LAP, {}},
      {"12P", TILA_DNS | TILA_EI_LOPPUTULOSTA, {}},
      {"12R", TILA_RAL | TILA_EI_LOPPUTULOSTA, {}},
      {"12U", TILA_ULKOPUOLINEN | TILA_EI_LOPPUTULOSTA, {}},
      // Other letters are ignored: the bib goes into a row.
      {"12C", 0, {0}},
      {"1X2", 0, {0}},
  };
  for (const Tapaus& t : tapaukset) {
    Nollaa();
    kilpailijat[kilpailija_]->Flags = 0;
    EXPECT_EQ(Numero(t.teksti), IDOK) << t.teksti;
    EXPECT_EQ(kilpailijat[kilpailija_]->Flags, t.liput) << t.teksti;
    std::vector<int> odotetut;
    for (int r : t.rivit) odotetut.push_back(r == 0 ? kilpailija_ : r);
    EXPECT_EQ(Rivien_Kilpailijat(), odotetut) << t.teksti;
    EXPECT_EQ(kilpailijat[toinen_]->Flags, 0u) << t.teksti;
  }
}

TEST_F(Kehysdialogit, NumeroNollaSulkeeTekematta) {
  const std::uint32_t laskuri = muutoslaskuri;
  EXPECT_EQ(Numero("0"), IDOK);
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_EQ(muutoslaskuri, laskuri);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Kehysdialogit, NumeroIlmanKilpailijaaVastaaEiOleJaJaaAuki) {
  std::string vastaus;
  EXPECT_EQ(Numero("99", &vastaus), IDCANCEL);
  EXPECT_EQ(vastaus, "Ei ole");
  EXPECT_EQ(aikarivit, nullptr);
}

// Two competitors carry bib 12 and both are on the list already.
TEST_F(Kehysdialogit, NumeroListallaJoOlevalleVastaaOnJo) {
  const int d21 = Tee_Testisarja("D21");
  ASSERT_GT(d21, 0);
  const int toinen = Lisaa_Kilpailija(d21, 12, "Toinen Kaksitoista", 0);
  ASSERT_GE(toinen, 0);
  for (int k : {kilpailija_, toinen}) {
    Ruutuaika* rivi = Lisaa_Aikarivi(36000000 + k);
    ASSERT_NE(rivi, nullptr);
    rivi->kilpailija = static_cast<std::int16_t>(k);
  }
  std::string vastaus;
  EXPECT_EQ(Numero("12", &vastaus), IDCANCEL);
  EXPECT_EQ(vastaus, "On jo");
  EXPECT_EQ(Rivien_Kilpailijat(), (std::vector<int>{kilpailija_, toinen}));
}

// With one carrier already listed the bib still takes a new row for it.
TEST_F(Kehysdialogit, NumeroAinoalleListalleTulleelleUusiRivi) {
  Ruutuaika* rivi = Lisaa_Aikarivi(36000000);
  ASSERT_NE(rivi, nullptr);
  rivi->kilpailija = static_cast<std::int16_t>(kilpailija_);
  EXPECT_EQ(Numero("12"), IDOK);
  EXPECT_EQ(Rivien_Kilpailijat(), (std::vector<int>{kilpailija_, kilpailija_}));
}

TEST_F(Kehysdialogit, NumeroTuntemattomalleLisaaKilpailijanAutolisayksenSarjaan) {
  Autolisays = static_cast<std::int16_t>(sarja_);
  tietueiden_jako = true;
  const int uusi = Kilpailijoita_Varattu();
  EXPECT_EQ(Numero("99"), IDOK);
  ASSERT_EQ(Kilpailijoita_Varattu(), uusi + 1);
  const Kilpailija& k = *kilpailijat[uusi];
  EXPECT_EQ(k.Bib, 99);
  EXPECT_EQ(k.ClassID, sarja_);
  EXPECT_EQ(std::string(k.Name, 1), "U");
  EXPECT_EQ(k.Name[1], ' ');
  EXPECT_EQ(Rivien_Kilpailijat(), (std::vector<int>{uusi}));
  EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), (std::vector<std::string>{"kilpailija Insert H21 99:"}));
}

TEST_F(Kehysdialogit, NumeroaikanaTuleeUusiAikaKanavallaP) {
  Numeroaika = 1;
  EXPECT_EQ(Numero("13"), IDOK);
  ASSERT_NE(aikarivit, nullptr);
  EXPECT_EQ(aikarivit->seuraava, nullptr);
  EXPECT_EQ(aikarivit->aika, 43207300);
  EXPECT_EQ(aikarivit->kanava, 'P');
  EXPECT_EQ(aikarivit->kilpailija, toinen_);
  EXPECT_TRUE(aikarivit->liput & RIVI_AIKA);
}

TEST_F(Kehysdialogit, NumeroKellokirjaimet) {
  // 'S' goes only to a window that is open: none is.
  EXPECT_EQ(Numero("12S"), IDOK);
  EXPECT_FALSE(IsWindow(kelloikkuna));
  for (const char* teksti : {"12B", "12m"}) {
    EXPECT_EQ(Numero(teksti), IDOK) << teksti;
    EXPECT_TRUE(IsWindow(kelloikkuna)) << teksti;
    if (IsWindow(kelloikkuna)) DestroyWindow(kelloikkuna);
    EXPECT_EQ(kelloikkuna, nullptr) << teksti;
  }
  EXPECT_EQ(aikarivit, nullptr);
  EXPECT_EQ(kilpailijat[kilpailija_]->Flags, 0u);
}

TEST_F(Kehysdialogit, NumeroTilaLahteeMuillePCille) {
  tietueiden_jako = true;
  EXPECT_EQ(Numero("13H"), IDOK);
  EXPECT_EQ(kilpailijat[toinen_]->Flags, TILA_DSQ | TILA_EI_LOPPUTULOSTA);
  EXPECT_EQ(Kuvaa_Tietuesanomat(verkkoon_jonotetut), (std::vector<std::string>{"kilpailija Update H21 13: 109 110"}));
  // A bib nobody has changes nothing and sends nothing.
  verkkoon_jonotetut.clear();
  EXPECT_EQ(Numero("77K"), IDOK);
  EXPECT_TRUE(verkkoon_jonotetut.empty());
}

TEST_F(Kehysdialogit, NumeroPalaaEdellisenKerranPaikalleen) {
  HWND omistaja = Luo_Testi_Ikkuna("KehysdialogitOmistaja", DefWindowProc, "Omistaja", 700, 500);
  ASSERT_NE(omistaja, nullptr);
  pftest::OnDialog("NUMERO", [](HWND dialogi) {
    SetWindowPos(dialogi, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  DialogBoxParam(GetModuleHandle(nullptr), "NUMERO", omistaja, DlgNumero, 1);
  RECT paikka{};
  pftest::OnDialog("NUMERO", [&](HWND dialogi) { GetWindowRect(dialogi, &paikka); });
  DialogBoxParam(GetModuleHandle(nullptr), "NUMERO", omistaja, DlgNumero, 2);
  EXPECT_EQ(paikka.left, 37);
  EXPECT_EQ(paikka.top, 41);
  DestroyWindow(omistaja);
}

// ---- PC_AIKA -----------------------------------------------------------------------------

TEST(KisaajanEhdotus, SeuraavaKymmenenSekunninKerrannainenRiittavallaVaralla) {
  struct Tapaus {
    std::int32_t kello;
    std::int32_t ehdotus;
  };
  const Tapaus tapaukset[] = {
      {43207300, 43210000},  // 12:00:07.300 -> 12:00:10 (3 whole seconds left)
      {43207999, 43210000},
      {43208000, 43220000},  // 2 s would be too little
      {43209300, 43220000},
      {43200000, 43210000},
      {86399500, 10000},     // past midnight
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(Ehdota_Kisa_aikaa(t.kello), t.ehdotus) << t.kello;
}

TEST_F(Kehysdialogit, PcAikaEhdottaaKisaaikaaJaPitaaKahvansaAuki) {
  struct Tapaus {
    int s, ms;
    const char* ehdotus;
  };
  const Tapaus tapaukset[] = {{7, 300, "12:00:10"}, {9, 300, "12:00:20"}};
  for (const Tapaus& t : tapaukset) {
    Aseta_Kello(12, 0, t.s, t.ms);
    HWND auki = nullptr;
    pftest::OnDialog("PC_AIKA", [&](HWND dialogi) {
      auki = pcaikaikkuna;
      EXPECT_EQ(Teksti(dialogi, PCAIKA_AIKA), t.ehdotus);
      if (t.s == 7) pftest::SavePicture(dialogi, "pc_aika.png");
      EXPECT_EQ(auki, dialogi);
    });
    EXPECT_EQ(Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, 40153, 0), 0);
    EXPECT_NE(auki, nullptr) << t.ehdotus;
    EXPECT_EQ(pcaikaikkuna, nullptr);
  }
}

TEST_F(Kehysdialogit, PcAikaMuutaAsettaaKellonKisakellonKautta) {
  vastaaja_.Queue(IDYES);
  INT_PTR tulos = 0;
  pftest::OnDialog("PC_AIKA", [&](HWND dialogi) { pftest::Click(dialogi, PCAIKA_MUUTA); });
  tulos = DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", nullptr, DlgPcAika, 0);
  EXPECT_EQ(tulos, IDOK);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  ASSERT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"12:00:10"}));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Uusi kisa-aika, kun Yes-klik");
  // 12:00:10.000 shown at 12:00:07.300.
  EXPECT_EQ(AIKAERO, 2700);
  EXPECT_EQ(Asetus("Oletus", "AIKAERO"), "2700");
}

TEST_F(Kehysdialogit, PcAikaKieltavaVastausEiMuutaMitaanJaDialogiJaa) {
  struct Tapaus {
    int nappi;
    bool erotuksena;
  };
  const Tapaus tapaukset[] = {{PCAIKA_MUUTA, false}, {PCAIKA_MUUTA, true}, {PCAIKA_PC_AIKA, false}};
  for (const Tapaus& t : tapaukset) {
    AIKAERO = 5000;
    vastaaja_.Queue(IDNO);
    bool auki = false;
    pftest::OnDialog("PC_AIKA", [&](HWND dialogi) {
      if (t.erotuksena) CheckDlgButton(dialogi, PCAIKA_EROTUKSENA, BST_CHECKED);
      pftest::Click(dialogi, t.nappi);
      auki = IsWindow(dialogi) && pcaikaikkuna == dialogi;
    });
    EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", nullptr, DlgPcAika, 0), IDCANCEL) << t.nappi;
    EXPECT_TRUE(auki) << t.nappi;
    EXPECT_EQ(AIKAERO, 5000) << t.nappi;
    EXPECT_EQ(Asetus("Oletus", "AIKAERO"), "<ei>") << t.nappi;
  }
}

TEST_F(Kehysdialogit, PcAikaErotuksenaSiirtaaSekunneittain) {
  AIKAERO = 500;
  vastaaja_.Queue(IDYES);
  pftest::OnDialog("PC_AIKA", [&](HWND dialogi) {
    SetDlgItemText(dialogi, PCAIKA_AIKA, "-1:30");
    CheckDlgButton(dialogi, PCAIKA_EROTUKSENA, BST_CHECKED);
    pftest::Click(dialogi, PCAIKA_MUUTA);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", nullptr, DlgPcAika, 0), IDOK);
  ASSERT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"-90 sekuntia nykyisestä"}));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Aikaa siirretään");
  EXPECT_EQ(AIKAERO, -89500);
  EXPECT_EQ(Asetus("Oletus", "AIKAERO"), "-89500");
}

TEST_F(Kehysdialogit, PcAikaSamaksiKuinPcNollaaEron) {
  AIKAERO = 5000;  // the race clock shows 12:00:12.300, the PC 12:00:07.300
  vastaaja_.Queue(IDYES);
  pftest::OnDialog("PC_AIKA", [&](HWND dialogi) { pftest::Click(dialogi, PCAIKA_PC_AIKA); });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", nullptr, DlgPcAika, 0), IDOK);
  ASSERT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"12:00:08:300"}));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Kisa-aika samaksi kuin PC:n kello");
  EXPECT_EQ(AIKAERO, 0);
  EXPECT_EQ(Asetus("Oletus", "AIKAERO"), "0");
}

TEST_F(Kehysdialogit, PcAikaLaitteenAikaJaUlkoinenKelloPatee) {
  kellolaitteet[0].tila.store(1);
  kellolaitteet[0].sanomaaika.store(43204000);  // 12:00:04.000
  AIKAERO = 100;
  pftest::OnDialog("PC_AIKA", [&](HWND dialogi) {
    // Before any device time the difference field is empty: nothing to apply.
    pftest::Click(dialogi, PCAIKA_ULKOINEN);
    EXPECT_EQ(AIKAERO, 100);
    SendMessage(pcaikaikkuna, WM_COMMAND, (static_cast<WPARAM>('A') << 16) | PCAIKA_LAITEAIKA, 43205250);
    EXPECT_EQ(Teksti(dialogi, PCAIKA_LAITTEEN_AIKA), "12:00:05.250");
    EXPECT_EQ(Teksti(dialogi, PCAIKA_ERO), "0:00:01.250");
    pftest::Click(dialogi, PCAIKA_ULKOINEN);
    EXPECT_EQ(AIKAERO, 1350);
    EXPECT_TRUE(IsWindow(dialogi));
    // A stopped port's reception does not count.
    kellolaitteet[0].tila.store(0);
    SendMessage(pcaikaikkuna, WM_COMMAND, (static_cast<WPARAM>('A') << 16) | PCAIKA_LAITEAIKA, 43205250);
    EXPECT_EQ(Teksti(dialogi, PCAIKA_ERO), "0:00:00.000");
    pftest::Click(dialogi, PCAIKA_VALMIS);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PC_AIKA", nullptr, DlgPcAika, 0), IDCANCEL);
  EXPECT_EQ(Asetus("Oletus", "AIKAERO"), "1350");
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// ---- PUUTTUVATNROT -----------------------------------------------------------------------

TEST_F(Kehysdialogit, PuuttuvatLuetaanAsetuksistaJaValiLisataan) {
  WritePrivateProfileString("Arvonta", "Puuttuu", "3, 9/12-0.x", ini_polku);
  pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) {
    EXPECT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA), (std::vector<std::string>{"  3", "  9", " 12"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, PUUTTUVAT_TALLETA)));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialogi, PUUTTUVAT_NUMERO));
    // "Alku" below 1 adds nothing.
    SetDlgItemText(dialogi, PUUTTUVAT_ALKU, "0");
    SetDlgItemText(dialogi, PUUTTUVAT_LOPPU, "2");
    pftest::Click(dialogi, PUUTTUVAT_VALI);
    EXPECT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA).size(), 3u);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, PUUTTUVAT_TALLETA)));
    SetDlgItemText(dialogi, PUUTTUVAT_ALKU, "5");
    SetDlgItemText(dialogi, PUUTTUVAT_LOPPU, "7");
    pftest::Click(dialogi, PUUTTUVAT_VALI);
    EXPECT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA),
              (std::vector<std::string>{"  3", "  9", " 12", "  5", "  6", "  7"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, PUUTTUVAT_TALLETA)));
    pftest::SavePicture(dialogi, "puuttuvatnrot.png");
    pftest::Click(dialogi, PUUTTUVAT_TALLETA);
  });
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, 40015, 0), 0);
  EXPECT_EQ(Asetus("Arvonta", "Puuttuu"), "3,  9, 12,  5,  6,  7,");
  // The draw's list was read again when the dialog closed.
  EXPECT_EQ(Puuttuva_Numero(6, 0), -1);
  EXPECT_EQ(Puuttuva_Numero(4, 0), 0);
  EXPECT_TRUE(vastaaja_.shown.empty());
}

TEST_F(Kehysdialogit, PuuttuvatYksittainenPoistoJaTyhjennys) {
  pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) {
    for (const char* n : {"21", "0", "8"}) {
      pftest::TypeText(dialogi, PUUTTUVAT_NUMERO, n);
      pftest::Click(dialogi, PUUTTUVAT_LISAA);
      EXPECT_EQ(Teksti(dialogi, PUUTTUVAT_NUMERO), "") << n;
    }
    EXPECT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA), (std::vector<std::string>{"  4", " 21", "  8"}));
    SendDlgItemMessage(dialogi, PUUTTUVAT_LISTA, LB_SETCURSEL, 1, 0);
    pftest::Click(dialogi, PUUTTUVAT_POISTA);
    EXPECT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA), (std::vector<std::string>{"  4", "  8"}));
    pftest::Click(dialogi, PUUTTUVAT_TYHJAA);
    EXPECT_TRUE(Listan_Rivit(dialogi, PUUTTUVAT_LISTA).empty());
    pftest::Click(dialogi, PUUTTUVAT_TALLETA);
  });
  WritePrivateProfileString("Arvonta", "Puuttuu", "4", ini_polku);
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PUUTTUVATNROT", nullptr, DlgPuuttuvatNrot, 0), IDOK);
  // An emptied list is written empty.
  EXPECT_EQ(Asetus("Arvonta", "Puuttuu"), "");
}

TEST_F(Kehysdialogit, PuuttuvatYli40OtetaanEnsimmaiset40) {
  pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) {
    SetDlgItemText(dialogi, PUUTTUVAT_ALKU, "101");
    SetDlgItemText(dialogi, PUUTTUVAT_LOPPU, "145");
    pftest::Click(dialogi, PUUTTUVAT_VALI);
    ASSERT_EQ(Listan_Rivit(dialogi, PUUTTUVAT_LISTA).size(), 45u);
    pftest::Click(dialogi, PUUTTUVAT_TALLETA);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PUUTTUVATNROT", nullptr, DlgPuuttuvatNrot, 0), IDOK);
  ASSERT_EQ(vastaaja_.Texts(), (std::vector<std::string>{"Vain 40 otetaan"}));
  EXPECT_EQ(vastaaja_.shown[0].caption, "Liian monta");
  std::string odotettu;
  for (int n = 101; n <= 140; ++n) odotettu += std::to_string(n) + ",";
  EXPECT_EQ(Asetus("Arvonta", "Puuttuu"), odotettu);
  EXPECT_EQ(Puuttuva_Numero(0, 1), 40);
}

TEST_F(Kehysdialogit, PuuttuvatSamaNumeroPerakkainTalletetaanKerran) {
  pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) {
    for (const char* n : {"5", "5", "6", "5"}) {
      pftest::TypeText(dialogi, PUUTTUVAT_NUMERO, n);
      pftest::Click(dialogi, PUUTTUVAT_LISAA);
    }
    pftest::Click(dialogi, PUUTTUVAT_TALLETA);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PUUTTUVATNROT", nullptr, DlgPuuttuvatNrot, 0), IDOK);
  // The items' own texts; the reader drops the value's leading blanks.
  EXPECT_EQ(Asetus("Arvonta", "Puuttuu"), "5,  6,  5,");
}

TEST_F(Kehysdialogit, PuuttuvatPaluuMuutostenKanssaKysyy) {
  struct Tapaus {
    int vastaus;
    bool auki;  // still open after "Paluu"
  };
  for (const Tapaus t : {Tapaus{IDYES, true}, Tapaus{IDNO, false}}) {
    WritePrivateProfileString("Arvonta", "Puuttuu", "", ini_polku);
    ASSERT_EQ(Puuttuva_Numero(0, 1), 0);
    WritePrivateProfileString("Arvonta", "Puuttuu", "4", ini_polku);
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) {
      pftest::TypeText(dialogi, PUUTTUVAT_NUMERO, "9");
      pftest::Click(dialogi, PUUTTUVAT_LISAA);
      pftest::Click(dialogi, PUUTTUVAT_PALUU);
      // Closing reads the draw's list again: 4 is in it only after a close.
      if (Puuttuva_Numero(4, 0) == 0) EndDialog(dialogi, 77);
    });
    const bool auki = DialogBoxParam(GetModuleHandle(nullptr), "PUUTTUVATNROT", nullptr, DlgPuuttuvatNrot, 0) == 77;
    ASSERT_EQ(vastaaja.Texts(), (std::vector<std::string>{"Haluatko tallettaa muuttuneet tiedot?"})) << t.vastaus;
    EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
    EXPECT_EQ(auki, t.auki) << t.vastaus;
    // Only the save button writes.
    EXPECT_EQ(Asetus("Arvonta", "Puuttuu"), "4") << t.vastaus;
  }
  // Without changes no question.
  pftest::ScriptedResponder vastaaja;
  pftest::OnDialog("PUUTTUVATNROT", [&](HWND dialogi) { pftest::Click(dialogi, PUUTTUVAT_PALUU); });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "PUUTTUVATNROT", nullptr, DlgPuuttuvatNrot, 0), IDCANCEL);
  EXPECT_TRUE(vastaaja.shown.empty());
}

// ---- KANSIOT -----------------------------------------------------------------------------

class Kansiot : public Kehysdialogit {
 protected:
  void SetUp() override {
    Kehysdialogit::SetUp();
    std::filesystem::create_directories(Polku("kisat/b"));
    std::filesystem::create_directories(Polku("kisat/a"));
    std::filesystem::create_directories(Polku("kisat/.piilo"));
    std::ofstream(Polku("kisat/tiedosto.txt")) << "x";
    std::ofstream(Polku("mainos.txt")) << "x";
  }
  static std::vector<std::string> Jarjestyksessa(std::vector<std::string> rivit) {
    std::sort(rivit.begin(), rivit.end());
    return rivit;
  }
};

TEST_F(Kansiot, AlkuarvotAsetuksistaJaOletuksista) {
  WritePrivateProfileString("Excel", "Kansio", "/csv/", ini_polku);
  pftest::OnDialog("KANSIOT", [&](HWND dialogi) {
    const std::string oma = Kansio() + "/";
    EXPECT_EQ(Teksti(dialogi, KANSIO_KILPAILUT), oma);
    EXPECT_EQ(Teksti(dialogi, KANSIO_TULOSTEET), oma);
    EXPECT_EQ(Teksti(dialogi, KANSIO_PARAMETRIT), oma);
    EXPECT_EQ(Teksti(dialogi, KANSIO_CSV), "/csv/");
    EXPECT_EQ(Teksti(dialogi, KANSIO_WWW), oma);
    EXPECT_EQ(Teksti(dialogi, KANSIO_MAINOS), "vantra_mainos.txt");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_HYVAKSY)));
    pftest::SavePicture(dialogi, "kansiot.png");
  });
  EXPECT_EQ(Paaikkunan_Komennonvalitys(&paaikkunan_komentotaulu, nullptr, 40024, 0), 0);
  // "&Poistu" writes nothing.
  EXPECT_EQ(Asetus("Oletus", "Kansio"), "<ei>");
}

TEST_F(Kansiot, KansioValitaanListastaJaTalletetaan) {
  const std::string kisat = Polku("kisat");
  WritePrivateProfileString("Oletus", "Kansio", kisat.c_str(), ini_polku);
  pftest::OnDialog("KANSIOT", [&](HWND dialogi) {
    pftest::Click(dialogi, KANSIO_KILPAILUT_VALITSE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_HYVAKSY)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_KILPAILUT)));
    EXPECT_EQ(Teksti(dialogi, KANSIO_VALINTA), kisat);
    std::vector<std::string> rivit = Listan_Rivit(dialogi, KANSIO_LISTA);
    ASSERT_EQ(rivit.size(), 3u);
    EXPECT_EQ(rivit[0], "[..]");
    EXPECT_EQ(Jarjestyksessa({rivit[1], rivit[2]}), (std::vector<std::string>{kisat + "/a", kisat + "/b"}));
    EXPECT_EQ(SendDlgItemMessage(dialogi, KANSIO_LISTA, LB_GETITEMDATA, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialogi, KANSIO_LISTA, LB_GETITEMDATA, 1, 0), 0);
    pftest::SavePicture(dialogi, "kansiot_valinta.png");
    // Into a subfolder: it has none of its own.
    const int b = rivit[1] == kisat + "/b" ? 1 : 2;
    Valitse_Listasta(dialogi, KANSIO_LISTA, b);
    EXPECT_EQ(Teksti(dialogi, KANSIO_VALINTA), kisat + "/b");
    EXPECT_EQ(Listan_Rivit(dialogi, KANSIO_LISTA), (std::vector<std::string>{"[..]"}));
    pftest::Click(dialogi, KANSIO_HYVAKSY);
    EXPECT_EQ(Teksti(dialogi, KANSIO_KILPAILUT), kisat + "/b");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_KILPAILUT)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_HYVAKSY)));
    // "Hylkää" copies nothing.
    pftest::Click(dialogi, KANSIO_WWW_VALITSE);
    Valitse_Listasta(dialogi, KANSIO_LISTA, 0);
    pftest::Click(dialogi, KANSIO_HYLKAA);
    EXPECT_EQ(Teksti(dialogi, KANSIO_WWW), Kansio() + "/");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialogi, KANSIO_WWW)));
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "KANSIOT", nullptr, DlgKansiot, 0), IDOK);
  EXPECT_EQ(Asetus("Oletus", "Kansio"), kisat + "/b");
  EXPECT_EQ(Asetus("Tulostus", "Kansio"), Kansio() + "/");
  EXPECT_EQ(Asetus("Param", "Kansio"), Kansio() + "/");
  EXPECT_EQ(Asetus("Excel", "Kansio"), Kansio() + "/");
  EXPECT_EQ(Asetus("Tulostus", "WWWKansio"), Kansio() + "/");
  EXPECT_EQ(Asetus("Tulostus", "Mainos"), "vantra_mainos.txt");
}

TEST_F(Kansiot, YlatasolleJuurenAlaisestaKansiostaTuleeJuuri) {
  // The test folder's top component lies right below the root.
  const std::filesystem::path kansio(Kansio());
  auto osa = kansio.begin();
  ASSERT_EQ(osa->string(), "/");
  const std::string ylin = "/" + (++osa)->string();
  pftest::OnDialog("KANSIOT", [&](HWND dialogi) {
    pftest::Click(dialogi, KANSIO_CSV_VALITSE);
    SetDlgItemText(dialogi, KANSIO_VALINTA, (ylin + "/").c_str());
    Valitse_Listasta(dialogi, KANSIO_LISTA, 0);
    // A final separator goes first on its own.
    EXPECT_EQ(Teksti(dialogi, KANSIO_VALINTA), ylin);
    Valitse_Listasta(dialogi, KANSIO_LISTA, 0);
    EXPECT_EQ(Teksti(dialogi, KANSIO_VALINTA), "");
    const std::vector<std::string> rivit = Listan_Rivit(dialogi, KANSIO_LISTA);
    EXPECT_EQ(rivit.front(), "[..]");
    EXPECT_NE(std::find(rivit.begin(), rivit.end(), ylin), rivit.end());
  });
  DialogBoxParam(GetModuleHandle(nullptr), "KANSIOT", nullptr, DlgKansiot, 0);
}

TEST_F(Kansiot, MainostiedostoHaetaanTiedostodialogilla) {
  vastaaja_.QueueFile(Polku("mainos.txt"));
  pftest::OnDialog("KANSIOT", [&](HWND dialogi) {
    pftest::Click(dialogi, KANSIO_MAINOS_VALITSE);
    EXPECT_EQ(Teksti(dialogi, KANSIO_MAINOS), Polku("mainos.txt"));
    pftest::Click(dialogi, IDOK);
  });
  EXPECT_EQ(DialogBoxParam(GetModuleHandle(nullptr), "KANSIOT", nullptr, DlgKansiot, 0), IDOK);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "Mistä txt haetaan");
  EXPECT_EQ(Asetus("Tulostus", "Mainos"), Polku("mainos.txt"));
}

TEST_F(Kansiot, LukukelvotonKansioJattaaVainEnsimmaisenRivin) {
  static const DlgControl kentat[] = {
      {10, Ctl::ComboBox, "", 0, 0, 150, 80, DWORD{CBS_DROPDOWNLIST}},
      {11, Ctl::ListBox, "", 0, 20, 150, 60, 0},
  };
  const DlgTemplate malli = {"KANSIOLISTA_TESTI", "", 0, 0, 200, 100, WS_POPUP, kentat, 2};
  RegisterDialogTemplate(&malli);
  const std::string kisat = Polku("kisat");
  pftest::OnDialog("KANSIOLISTA_TESTI", [&](HWND dialogi) {
    EXPECT_EQ(Tayta_Kansiolista(dialogi, 10, kisat.c_str()), 3);
    ASSERT_EQ(SendDlgItemMessage(dialogi, 10, CB_GETCOUNT, 0, 0), 3);
    char rivi[300] = "";
    SendDlgItemMessage(dialogi, 10, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(rivi));
    EXPECT_EQ(std::string(rivi), kisat + "/");
    EXPECT_EQ(SendDlgItemMessage(dialogi, 10, CB_GETITEMDATA, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialogi, 10, CB_GETITEMDATA, 1, 0), 0);
    EXPECT_EQ(Tayta_Kansiolista(dialogi, 10, Polku("puuttuu").c_str()), 0);
    ASSERT_EQ(SendDlgItemMessage(dialogi, 10, CB_GETCOUNT, 0, 0), 1);
    SendDlgItemMessage(dialogi, 10, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(rivi));
    EXPECT_EQ(std::string(rivi), Polku("puuttuu") + "/");

    char polku[261];
    std::snprintf(polku, sizeof polku, "%s", kisat.c_str());
    EXPECT_EQ(Tayta_Kansiolistaruutu(dialogi, 11, polku), 3);
    EXPECT_EQ(std::string(polku), kisat + "/");  // the caller's text gets the separator
    std::snprintf(polku, sizeof polku, "%s", Polku("puuttuu").c_str());
    EXPECT_EQ(Tayta_Kansiolistaruutu(dialogi, 11, polku), 0);
    EXPECT_EQ(Listan_Rivit(dialogi, 11), (std::vector<std::string>{"[..]"}));
  });
  DialogBoxParam(GetModuleHandle(nullptr), "KANSIOLISTA_TESTI", nullptr, Tyhja_Dialogi, 0);
  UnregisterDialogTemplate(&malli);
}

}  // namespace
