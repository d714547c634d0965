// The online list settings dialog ON_LINE, driven as the operator would:
// loading a slot from its INI section, editing, the class list and its
// order, saving into the section and the slot record, and the light's menu.
#include "publish/onlinelista_dialogi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/aikaruutu.h"
#include "frame/kehys.h"
#include "frame/komennot.h"
#include "frame/nappaimisto.h"
#include "frame/tilarivi.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "publish/ftp_siirto.h"
#include "publish/onlinelistat.h"
#include "racedata/kilpailija.h"
#include "racedata/sarja.h"
#include "racedata/viestijoukkueet.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"

namespace {

// Drives the online list settings dialog through its controls and checks what reaches the INI
// section and the slot record. This parent window procedure passes the context menu message on, so
// that a light's menu can open the dialog too. A test stores keys with Aseta(), and Avaa() opens
// the dialog with a script that types, clicks and has to close it; the INI file and onlinelistat
// are read after that. Slot i, chosen by online_valinta, goes with section ONLINE_ and the number
// i + 1. The slots and lights are process-wide and are cleared around each test.
LRESULT Paaikkunan_Proseduuri(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == WM_CONTEXTMENU) return MsgPikavalikko(ikkuna, viesti, wParam, lParam);
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

class Onlinelistadialogi : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // The dialog is found by its name, so the resources and the dialog itself are registered
    // before a test opens ON_LINE.
    Rekisteroi_Resurssit();
    Rekisteroi_Onlinelistadialogi();
    Nollaa();
    // A box that a test does not answer itself is answered here, so that an
    // unexpected question fails the test instead of waiting for a person.
    varavastaaja_ = std::make_unique<pftest::ScriptedResponder>();
    paaikkuna_ = Luo_Testi_Ikkuna("OnlinePaaikkuna", Paaikkunan_Proseduuri, "Vantra", 1000, 500);
    ASSERT_NE(paaikkuna_, nullptr);
    ShowWindow(paaikkuna_, SW_SHOW);
    pftest::Pump();
  }
  void TearDown() override {
    // A script left unused may refer to locals of the finished test, so the scripts go first. The
    // fallback responder must have seen no question, and its texts are checked before reset()
    // destroys it.
    pftest::ClearDialogScripts();
    if (varavastaaja_ != nullptr) {
      EXPECT_EQ(varavastaaja_->Texts(), std::vector<std::string>{});
    }
    varavastaaja_.reset();
    if (paaikkuna_ != nullptr) DestroyWindow(paaikkuna_);
    Nollaa();
    Kisatesti::TearDown();
  }
  static void Nollaa() {
    // This runs both before and after a test, since the slots, the chosen slot, the login flag and
    // the lights outlive it. A slot field that the dialog starts to write needs a reset here too,
    // or its value leaks into the next test.
    online_valinta = 0;
    vakionimet_tulosteissa = 0;
    ftp_profiili.kirjautunut = 0;
    for (Onlinelista& l : onlinelistat) {
      l.vali = 0;
      l.laskuri = 0;
      l.aktiivinen = false;
      l.jatkuva = l.ulkopuoliset = l.keskeneraiset = l.ryhma = l.dns = l.kaikki = false;
    }
    Vapauta_Merkkivalot();
  }

  static void Aseta(const char* osio, const char* avain, const char* arvo) {
    // A null arvo removes the key, as in the Win32 call; that is how a test gets a key that is not
    // there.
    WritePrivateProfileString(osio, avain, arvo, ini_polku);
  }
  static std::string Ini(const char* osio, const char* avain) {
    char arvo[1024];
    // The default text tells a missing key from an empty one. Both occur: RELAY is saved as an
    // empty text, while a COMMAND that was not saved stays missing.
    GetPrivateProfileString(osio, avain, "<puuttuu>", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  static std::string Teksti(HWND d, int id) {
    char t[600] = "";
    GetDlgItemText(d, id, t, sizeof t);
    return t;
  }
  static bool Ruksattu(HWND d, int id) { return IsDlgButtonChecked(d, id) == BST_CHECKED; }
  static bool Sallittu(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
  static std::vector<std::string> Listatut(HWND d) {
    std::vector<std::string> rivit;
    // The rows are read by index in the order shown, each as the class code, a space and the class
    // name.
    const int n = static_cast<int>(SendDlgItemMessage(d, ONL_SARJAT, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char t[128] = "";
      SendDlgItemMessage(d, ONL_SARJAT, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
      rivit.push_back(t);
    }
    return rivit;
  }
  static int Listan_Valinta(HWND d) { return static_cast<int>(SendDlgItemMessage(d, ONL_SARJAT, LB_GETCURSEL, 0, 0)); }
  static void Valitse_Listasta(HWND d, int i) {
    SendDlgItemMessage(d, ONL_SARJAT, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  static int Kilpailun_Valinta(HWND d) {
    return static_cast<int>(SendDlgItemMessage(d, ONL_KILPAILUN_SARJAT, CB_GETCURSEL, 0, 0));
  }

  // Opens the dialog as the menu command does, with the script inside it.
  void Avaa(std::function<void(HWND)> skripti) {
    // The flag catches a dialog that did not open, in which case the checks inside the script
    // would be skipped in silence. The script refers to locals of this call and of the test, which
    // works because CmdOnLine returns after the dialog has closed.
    bool ajettu = false;
    pftest::OnDialog("ON_LINE", [&](HWND d) {
      ajettu = true;
      skripti(d);
    });
    CmdOnLine(paaikkuna_, 0, 0, 0);
    EXPECT_TRUE(ajettu);
  }

  // Classes H21, D21, M35 (index 1, 2, 3).
  void Kolme_Sarjaa() {
    // The indices are asserted because the tests use them directly, such as sarjat[2] for D21 and
    // item data 3 for M35.
    ASSERT_EQ(Tee_Testisarja("H21"), 1);
    ASSERT_EQ(Tee_Testisarja("D21"), 2);
    ASSERT_EQ(Tee_Testisarja("M35"), 3);
    // Eight bytes replace the start of the name, two trailing blanks included and no terminator
    // added. The list is expected to show "D21 Naiset", so the blanks must be trimmed there.
    std::memcpy(sarjat[2].Classname, "Naiset  ", 8);
  }
  // A relay class with three legs.
  int Viestisarja(const char* koodi) {
    const int s = Tee_Testisarja(koodi);
    // The flag is what makes the class count as a relay. The leg count gives leg lists such as 2-3
    // something to refer to.
    sarjat[s].LiputC |= SARJA_C_VIESTIN_SARJA;
    sarjat[s].Legs = 3;
    return s;
  }

  HWND paaikkuna_ = nullptr;
  std::unique_ptr<pftest::ScriptedResponder> varavastaaja_;
};

TEST_F(Onlinelistadialogi, AvausLukeePaikanJaTallennusKirjoittaaSen) {
  Kolme_Sarjaa();
  // An empty file name is replaced by the race folder and *.htm when the slot is loaded, and
  // saving writes that text into the section.
  Aseta("ONLINE_1", "File", "");
  Aseta("ONLINE_1", "COMMAND", "aja.bat");
  Aseta("ONLINE_1", "HEAD", "h.tx");  // 4 characters: no usable file
  Aseta("ONLINE_1", "BODY", "runko.txt");
  Aseta("ONLINE_1", "ALWAYS", "1");
  Aseta("ONLINE_1", "INTERVAL", "15");
  // XX is no class of the race, so it is dropped from the list and then from the saved CLASSES.
  // M35 before H21 shows that the stored order is kept and not replaced by the order of the
  // classes.
  Aseta("ONLINE_1", "CLASSES", "M35;XX;H21");
  Aseta("ONLINE_1", "RELAY", "1-2");
  // The yes and no values differ in case, are read alike and are saved in capitals. ALL, CONSTANT
  // and ACTIVE are not stored, so their boxes show the defaults: on, off and off.
  Aseta("ONLINE_1", "ULKOP", "no");
  Aseta("ONLINE_1", "DNS", "NO");
  Aseta("ONLINE_1", "NOTREADY", "yes");
  Aseta("ONLINE_1", "GROUP", "Yes");
  const std::string oletus = std::string(kansio) + "*.htm";
  // While it lives, this responder takes the questions in place of the fixture's own, so the test
  // can check that none was shown.
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    EXPECT_TRUE(Ruksattu(d, ONL_S1));
    EXPECT_EQ(Teksti(d, ONL_TIEDOSTO), oletus);
    EXPECT_EQ(Teksti(d, ONL_KOMENTO), "aja.bat");
    EXPECT_EQ(Teksti(d, ONL_HEAD), "");
    EXPECT_EQ(Teksti(d, ONL_BODY), "runko.txt");
    EXPECT_TRUE(Ruksattu(d, ONL_AINA));
    EXPECT_EQ(Teksti(d, ONL_VALI), "15");
    EXPECT_FALSE(Ruksattu(d, ONL_VAKIONIMI));
    EXPECT_FALSE(Ruksattu(d, ONL_ULKOP));
    EXPECT_TRUE(Ruksattu(d, ONL_NOTREADY));
    EXPECT_FALSE(Ruksattu(d, ONL_DNS));
    EXPECT_TRUE(Ruksattu(d, ONL_ALL));
    EXPECT_TRUE(Ruksattu(d, ONL_RYHMA));
    EXPECT_TRUE(Ruksattu(d, ONL_EI_KAYTOSSA));
    EXPECT_FALSE(Ruksattu(d, ONL_KAYTOSSA));
    // The tick follows the stored RELAY text, so it is on even though the race has no relay class
    // and the box is disabled.
    EXPECT_TRUE(Ruksattu(d, ONL_VAIHTO));
    EXPECT_EQ(Teksti(d, ONL_OSUUDET), "1-2");
    EXPECT_TRUE(Sallittu(d, ONL_OSUUDET));
    // No relay class in the race.
    EXPECT_FALSE(Sallittu(d, ONL_VAIHTO));
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"M35 M35", "H21 H21"}));
    EXPECT_EQ(SendDlgItemMessage(d, ONL_SARJAT, LB_GETITEMDATA, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(d, ONL_KILPAILUN_SARJAT, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Kilpailun_Valinta(d), 0);
    // The save button follows unsaved changes: disabled after loading, enabled by the typed 20 and
    // disabled again once the click has saved.
    EXPECT_FALSE(Sallittu(d, ONL_HYVAKSY));
    pftest::TypeText(d, ONL_VALI, "20");
    EXPECT_TRUE(Sallittu(d, ONL_HYVAKSY));
    pftest::Click(d, ONL_HYVAKSY);
    EXPECT_FALSE(Sallittu(d, ONL_HYVAKSY));
    // Saving without a relay class clears "Vaihtotilanteet".
    EXPECT_FALSE(Ruksattu(d, ONL_VAIHTO));
    pftest::Click(d, IDOK);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(Ini("ONLINE_1", "FILE"), oletus);
  EXPECT_EQ(Ini("ONLINE_1", "COMMAND"), "aja.bat");
  EXPECT_EQ(Ini("ONLINE_1", "HEAD"), "");
  EXPECT_EQ(Ini("ONLINE_1", "BODY"), "runko.txt");
  EXPECT_EQ(Ini("ONLINE_1", "ALWAYS"), "1");
  EXPECT_EQ(Ini("ONLINE_1", "INTERVAL"), "20");
  EXPECT_EQ(Ini("ONLINE_1", "CONSTANT"), "NO");
  EXPECT_EQ(Ini("ONLINE_1", "GROUP"), "YES");
  EXPECT_EQ(Ini("ONLINE_1", "ULKOP"), "NO");
  EXPECT_EQ(Ini("ONLINE_1", "NOTREADY"), "YES");
  EXPECT_EQ(Ini("ONLINE_1", "DNS"), "NO");
  EXPECT_EQ(Ini("ONLINE_1", "ALL"), "YES");
  EXPECT_EQ(Ini("ONLINE_1", "ACTIVE"), "NO");
  // The unknown code is gone.
  EXPECT_EQ(Ini("ONLINE_1", "CLASSES"), "M35;H21");
  // Without a relay class the legs 1-2 are not kept: the key is there, but empty.
  EXPECT_EQ(Ini("ONLINE_1", "RELAY"), "");
  const Onlinelista& l = onlinelistat[0];
  EXPECT_EQ(l.vali, 20);
  EXPECT_TRUE(l.ryhma);
  EXPECT_FALSE(l.ulkopuoliset);
  EXPECT_TRUE(l.keskeneraiset);
  EXPECT_FALSE(l.dns);
  EXPECT_TRUE(l.kaikki);
  EXPECT_FALSE(l.jatkuva);
  EXPECT_FALSE(l.aktiivinen);
  // The slot is not in use, so the light reads -1, the value for a light that is not shown.
  EXPECT_EQ(Anna_Merkkivalo(ONLINELISTOJEN_VALOT), -1);
}

TEST_F(Onlinelistadialogi, OsuuslistaTallennetaanVainViestisarjalleJaKelvollisena) {
  Kolme_Sarjaa();
  ASSERT_EQ(Viestisarja("VIESTI"), 4);
  struct Tapaus {
    const char* luokat;  // CLASSES stored before
    const char* osuudet;
    const char* relay;   // RELAY written
    bool ruksattu;       // "Vaihtotilanteet" after saving
  };
  // The tick stays after saving if the slot's list has a relay class, and the legs are stored if
  // their text is usable as well. The texts 0 and 31,40 name none of the three legs, so RELAY is
  // empty with the tick still on. H21;D21 has no relay, so even leg 1 is dropped and the tick
  // cleared.
  const Tapaus tapaukset[] = {
      {"H21;VIESTI", "2-3", "2-3", true},
      {"VIESTI", "0", "", true},
      {"VIESTI", "31,40", "", true},
      {"H21;D21", "1", "", false},
  };
  for (const Tapaus& t : tapaukset) {
    Aseta("ONLINE_2", "CLASSES", t.luokat);
    // The first case leaves 2-3 in the section, so RELAY is emptied before each opening; the
    // script expects the tick to be off at first.
    Aseta("ONLINE_2", "RELAY", "");
    online_valinta = 1;
    Avaa([&](HWND d) {
      EXPECT_TRUE(Ruksattu(d, ONL_S1 + 1));
      EXPECT_TRUE(Sallittu(d, ONL_VAIHTO)) << t.osuudet;
      EXPECT_FALSE(Ruksattu(d, ONL_VAIHTO));
      EXPECT_FALSE(Sallittu(d, ONL_OSUUDET));
      pftest::Click(d, ONL_VAIHTO);
      EXPECT_TRUE(Ruksattu(d, ONL_VAIHTO));
      EXPECT_TRUE(Sallittu(d, ONL_OSUUDET));
      pftest::TypeText(d, ONL_OSUUDET, t.osuudet);
      pftest::Click(d, ONL_HYVAKSY);
      EXPECT_EQ(Ruksattu(d, ONL_VAIHTO), t.ruksattu) << t.osuudet;
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(Ini("ONLINE_2", "RELAY"), t.relay) << t.osuudet;
    EXPECT_EQ(Ini("ONLINE_2", "CLASSES"), t.luokat) << t.osuudet;
  }
}

TEST_F(Onlinelistadialogi, PaikanVaihtoKysyyTallentamattomista) {
  Kolme_Sarjaa();
  Aseta("ONLINE_1", "INTERVAL", "5");
  Aseta("ONLINE_2", "INTERVAL", "30");
  Aseta("ONLINE_2", "CLASSES", "D21");
  struct Tapaus {
    int vastaus;
    const char* vali1;  // INTERVAL of ONLINE_1 afterwards
    int vali_muistissa;
  };
  // After No the section keeps 5 and the record keeps 0; after Yes both have 99. The 0 also shows
  // that loading a slot into the dialog does not fill its record.
  const Tapaus tapaukset[] = {{IDNO, "5", 0}, {IDYES, "99", 99}};
  for (const Tapaus& t : tapaukset) {
    Aseta("ONLINE_1", "INTERVAL", "5");
    onlinelistat[0].vali = 0;
    online_valinta = 0;
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(t.vastaus);
    Avaa([&](HWND d) {
      pftest::TypeText(d, ONL_VALI, "99");
      pftest::Click(d, ONL_S1 + 1);
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].text, "Hyväksytkö tehdyt muutokset");
      EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
      // The low four bits of the message box flags hold the button set; the mask leaves out the
      // icon and the other bits.
      EXPECT_EQ(vastaaja.shown[0].flags & 0xF, MB_YESNO);
      EXPECT_EQ(online_valinta, 1);
      EXPECT_TRUE(Ruksattu(d, ONL_S1 + 1));
      EXPECT_FALSE(Ruksattu(d, ONL_S1));
      EXPECT_EQ(Teksti(d, ONL_VALI), "30");
      EXPECT_EQ(Listatut(d), (std::vector<std::string>{"D21 Naiset"}));
      EXPECT_FALSE(Sallittu(d, ONL_HYVAKSY));
      // Back to S 1 without changes: no question.
      pftest::Click(d, ONL_S1);
      EXPECT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(Teksti(d, ONL_VALI), t.vali1);
      pftest::Click(d, IDOK);
    });
    EXPECT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(Ini("ONLINE_1", "INTERVAL"), t.vali1);
    EXPECT_EQ(Ini("ONLINE_2", "INTERVAL"), "30");
    EXPECT_EQ(onlinelistat[0].vali, t.vali_muistissa);
    // The slot shown last is kept for the next opening.
    EXPECT_EQ(online_valinta, 0);
  }
}

TEST_F(Onlinelistadialogi, ValmisKysyyJaKyllaTallentaa) {
  Kolme_Sarjaa();
  for (int vastaus : {IDYES, IDNO}) {
    // The key is removed at the start of each round. After No it must still be missing, which
    // could not be seen if the text saved in the Yes round were left there.
    Aseta("ONLINE_1", "COMMAND", nullptr);
    pftest::ScriptedResponder vastaaja;
    vastaaja.Queue(vastaus);
    Avaa([&](HWND d) {
      pftest::TypeText(d, ONL_KOMENTO, "julkaise.bat");
      // Closing the window asks as "&Valmis" does.
      SendMessage(d, WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Hyväksytkö tehdyt muutokset");
    EXPECT_EQ(Ini("ONLINE_1", "COMMAND"), vastaus == IDYES ? "julkaise.bat" : "<puuttuu>");
  }
}

TEST_F(Onlinelistadialogi, SarjatMukaanPoistoJaJarjestysNuolilla) {
  Kolme_Sarjaa();
  Avaa([&](HWND d) {
    EXPECT_TRUE(Listatut(d).empty());
    // Nothing selected in the list: each goes to the end, the race list moves on.
    pftest::Click(d, ONL_MUKAAN);
    EXPECT_EQ(Kilpailun_Valinta(d), 1);
    pftest::Click(d, ONL_MUKAAN);
    EXPECT_EQ(Kilpailun_Valinta(d), 2);
    pftest::Click(d, ONL_MUKAAN);
    // The last one stays selected.
    EXPECT_EQ(Kilpailun_Valinta(d), 2);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"H21 H21", "D21 Naiset", "M35 M35"}));
    // Before the selected entry.
    pftest::ChooseComboItem(d, ONL_KILPAILUN_SARJAT, 0);
    // A new class goes in before the selected row, so this H21 lands at index 1, above D21. The
    // list takes the same class twice.
    Valitse_Listasta(d, 1);
    pftest::Click(d, ONL_MUKAAN);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"H21 H21", "H21 H21", "D21 Naiset", "M35 M35"}));
    Valitse_Listasta(d, 0);
    pftest::Click(d, ONL_POISTA);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"H21 H21", "D21 Naiset", "M35 M35"}));
    // The row that moved up into the removed one's place is selected, so index 0 stays.
    EXPECT_EQ(Listan_Valinta(d), 0);
    Valitse_Listasta(d, 2);
    pftest::Click(d, ONL_POISTA);
    // Removing the last one selects the first.
    EXPECT_EQ(Listan_Valinta(d), 0);
    // The list is now H21 and D21. With D21 selected, M35 goes between the two.
    Valitse_Listasta(d, 1);
    pftest::ChooseComboItem(d, ONL_KILPAILUN_SARJAT, 2);
    pftest::Click(d, ONL_MUKAAN);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"H21 H21", "M35 M35", "D21 Naiset"}));
    // The arrows: D21 up twice (the second to the top), then down once; the top cannot go up.
    Valitse_Listasta(d, 2);
    pftest::Click(d, ONL_YLOS);
    EXPECT_EQ(Listan_Valinta(d), 1);
    pftest::Click(d, ONL_YLOS);
    EXPECT_EQ(Listan_Valinta(d), 0);
    pftest::Click(d, ONL_YLOS);
    EXPECT_EQ(Listan_Valinta(d), 0);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"D21 Naiset", "H21 H21", "M35 M35"}));
    // H21 at index 1 changes places with M35 and the selection moves along with it to 2. At the
    // end of the list a further press changes nothing.
    Valitse_Listasta(d, 1);
    pftest::Click(d, ONL_ALAS);
    EXPECT_EQ(Listan_Valinta(d), 2);
    pftest::Click(d, ONL_ALAS);
    EXPECT_EQ(Listan_Valinta(d), 2);
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"D21 Naiset", "M35 M35", "H21 H21"}));
    EXPECT_TRUE(Sallittu(d, ONL_HYVAKSY));
    pftest::Click(d, ONL_HYVAKSY);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Ini("ONLINE_1", "CLASSES"), "D21;M35;H21");
}

TEST_F(Onlinelistadialogi, KeskenPoistettuSarjaEiJaaLuetteloon) {
  Kolme_Sarjaa();
  Aseta("ONLINE_1", "CLASSES", "H21;D21;M35");
  Avaa([&](HWND d) {
    EXPECT_EQ(Listatut(d).size(), 3u);
    // D21 is removed while the dialog is open.
    sarjat[2].Seqno = 0;
    // This click is here to make a change; without one the save button stays disabled and nothing
    // would be written.
    pftest::Click(d, ONL_VAKIONIMI);
    pftest::Click(d, ONL_HYVAKSY);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Ini("ONLINE_1", "CLASSES"), "H21;M35");
}

TEST_F(Onlinelistadialogi, PitkaSarjaluetteloKatkeaaIlmoitukseen) {
  // 60 classes of 8-character codes: 9 characters each with the ';'.
  for (int i = 1; i <= 60; ++i) {
    char koodi[16];
    // Seven digits after the K make every code eight characters long, such as K0000001.
    std::snprintf(koodi, sizeof koodi, "K%07d", i);
    ASSERT_EQ(Tee_Testisarja(koodi), i);
  }
  pftest::ScriptedResponder vastaaja;
  Avaa([&](HWND d) {
    // Each click also moves the race list on by one, so sixty clicks add the sixty classes once
    // each and leave the last one selected.
    for (int i = 0; i < 60; ++i) pftest::Click(d, ONL_MUKAAN);
    pftest::Click(d, ONL_MUKAAN);  // the last one again
    EXPECT_EQ(Listatut(d).size(), 61u);
    pftest::Click(d, ONL_HYVAKSY);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Sarjamäärä tuli täyteen");
    EXPECT_EQ(vastaaja.shown[0].caption, "Tarkista sarjaluettelo");
    pftest::Click(d, IDOK);
  });
  const std::string luokat = Ini("ONLINE_1", "CLASSES");
  // 55 codes: the ';' of the 55th lands at 494 and 494 + 9 reaches 500.
  EXPECT_EQ(luokat.size(), 494u);
  EXPECT_EQ(luokat.substr(0, 18), "K0000001;K0000002;");
  // Each code before it takes 9 characters with its ';', so the 54th begins at 53 * 9 = 477. The
  // 55th is the last and has no ';' after it, which makes the length 55 * 9 - 1 = 494.
  EXPECT_EQ(luokat.substr(477), "K0000054;K0000055");
}

TEST_F(Onlinelistadialogi, KaytossaViritaaPaikanJaValon) {
  Kolme_Sarjaa();
  online_valinta = 2;
  // A countdown is put under way before the dialog opens, to show that saving the slot does not
  // restart it.
  onlinelistat[2].laskuri = 7;
  Avaa([&](HWND d) {
    EXPECT_TRUE(Ruksattu(d, ONL_S1 + 2));
    pftest::Click(d, ONL_KAYTOSSA);
    EXPECT_TRUE(Sallittu(d, ONL_HYVAKSY));
    pftest::Click(d, ONL_VAKIONIMI);
    pftest::Click(d, ONL_HYVAKSY);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Ini("ONLINE_3", "ACTIVE"), "YES");
  EXPECT_EQ(Ini("ONLINE_3", "CONSTANT"), "YES");
  EXPECT_TRUE(onlinelistat[2].aktiivinen);
  EXPECT_TRUE(onlinelistat[2].jatkuva);
  // This setting is global and not kept by slot: saving with the box ticked sets it, and saving
  // with it cleared, as in the second opening, resets it.
  EXPECT_EQ(vakionimet_tulosteissa, 1);
  // The countdown goes on from where it was.
  EXPECT_EQ(onlinelistat[2].laskuri, 7);
  EXPECT_EQ(Anna_Merkkivalo(ONLINELISTOJEN_VALOT + 2), VALO_VIHREA);
  char nimi[16] = "";
  Anna_Merkkivalon_Nimi(ONLINELISTOJEN_VALOT + 2, nimi);
  EXPECT_STREQ(nimi, "3. Li");

  // The second opening loads what the first one saved, so the two ticks show the way out to the
  // section and back. Taking the slot out of use must also put out its light.
  Avaa([&](HWND d) {
    EXPECT_TRUE(Ruksattu(d, ONL_KAYTOSSA));
    EXPECT_TRUE(Ruksattu(d, ONL_VAKIONIMI));
    pftest::Click(d, ONL_EI_KAYTOSSA);
    pftest::Click(d, ONL_VAKIONIMI);
    pftest::Click(d, ONL_HYVAKSY);
    pftest::Click(d, IDOK);
  });
  EXPECT_EQ(Ini("ONLINE_3", "ACTIVE"), "NO");
  EXPECT_FALSE(onlinelistat[2].aktiivinen);
  EXPECT_EQ(vakionimet_tulosteissa, 0);
  EXPECT_EQ(Anna_Merkkivalo(ONLINELISTOJEN_VALOT + 2), -1);
}

TEST_F(Onlinelistadialogi, SelausNapitAntavatPolut) {
  const std::string tulokset = Polku("tulokset.htm");
  const std::string uusi = Polku("uusi.htm");
  const std::string bat = Polku("aja.bat");
  const std::string head = Polku("head.txt");
  // These two files answer open prompts and are created here; uusi.htm answers the save prompt and
  // does not exist yet.
  for (const std::string& t : {bat, head}) {
    std::FILE* f = std::fopen(t.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  Aseta("ONLINE_1", "File", tulokset.c_str());
  pftest::ScriptedResponder vastaaja;
  // The answers are used in the order they are queued, so they must match the four clicks in the
  // script. The last prompt is cancelled, which leaves the body field empty.
  vastaaja.QueueFile(uusi);
  vastaaja.QueueFile(bat);
  vastaaja.QueueFile(head);
  vastaaja.QueueCancel();
  Avaa([&](HWND d) {
    EXPECT_EQ(Teksti(d, ONL_TIEDOSTO), tulokset);
    pftest::Click(d, ONL_TIEDOSTO_SELAA);
    pftest::Click(d, ONL_KOMENTO_SELAA);
    pftest::Click(d, ONL_HEAD_SELAA);
    pftest::Click(d, ONL_BODY_SELAA);
    EXPECT_EQ(Teksti(d, ONL_TIEDOSTO), uusi);
    EXPECT_EQ(Teksti(d, ONL_KOMENTO), bat);
    EXPECT_EQ(Teksti(d, ONL_HEAD), head);
    EXPECT_EQ(Teksti(d, ONL_BODY), "");
    pftest::Click(d, ONL_HYVAKSY);
    pftest::Click(d, IDOK);
  });
  ASSERT_EQ(vastaaja.shown.size(), 4u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mihin HTML-tiedosto kirjoitetaan");
  EXPECT_EQ(vastaaja.shown[0].folder, Kansio() + "/");
  EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::OpenFile);
  EXPECT_EQ(vastaaja.shown[1].caption, "Mitä BAT-tiedostoa käytetään");
  EXPECT_EQ(vastaaja.shown[2].caption, "Mistä txt haetaan");
  EXPECT_EQ(vastaaja.shown[3].caption, "Mistä txt haetaan");
  EXPECT_EQ(Ini("ONLINE_1", "FILE"), uusi);
  EXPECT_EQ(Ini("ONLINE_1", "COMMAND"), bat);
  EXPECT_EQ(Ini("ONLINE_1", "HEAD"), head);
}

TEST_F(Onlinelistadialogi, WwwPalveluNayttaaKirjautumisen) {
  Rekisteroi_Ftp_Kirjautumisdialogi();
  bool kirjautumisikkuna = false;
  // The scripted login makes no connection; it just sets the session flag. The settings dialog
  // must then show the flag in its box without being opened again.
  pftest::OnDialog("LOGIN", [&](HWND) {
    kirjautumisikkuna = true;
    ftp_profiili.kirjautunut = 1;
  });
  Avaa([&](HWND d) {
    EXPECT_FALSE(Ruksattu(d, ONL_FTP_AUKI));
    pftest::Click(d, ONL_WWW);
    EXPECT_TRUE(kirjautumisikkuna);
    EXPECT_TRUE(Ruksattu(d, ONL_FTP_AUKI));
    // The box only shows the session.
    pftest::Click(d, ONL_FTP_AUKI);
    EXPECT_TRUE(Ruksattu(d, ONL_FTP_AUKI));
    // Neither the login nor the click on the box is an edit of the slot, so there is nothing to
    // save.
    EXPECT_FALSE(Sallittu(d, ONL_HYVAKSY));
    pftest::Click(d, IDOK);
  });
}

TEST_F(Onlinelistadialogi, ValonValikonOminaisuudetAvaaPaikan) {
  Kolme_Sarjaa();
  Aseta("ONLINE_4", "INTERVAL", "44");
  // The light of slot index 3 is lit first, since the menu is opened on that light.
  Aseta_Merkkivalo(ONLINELISTOJEN_VALOT + 3, VALO_VIHREA);
  int naytetty = -1;
  std::string vali;
  pftest::OnDialog("ON_LINE", [&](HWND d) {
    // The chosen slot is read inside the dialog, to show that the menu picked it before opening.
    // The fixture left it at 0, so the 3 can only come from the menu.
    naytetty = online_valinta;
    vali = Teksti(d, ONL_VALI);
    EXPECT_TRUE(Ruksattu(d, ONL_S1 + 3));
    pftest::Click(d, IDOK);
  });
  const int rivi_y_ennen = rivi_y;
  rivi_y = 40;  // the lights lie above the rows
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueMenu(40396);  // "&Ominaisuudet"
  // The point lies a few pixels inside the light of slot index 3. WM_CONTEXTMENU carries screen
  // coordinates, so the point is converted from the window's own before it is packed into lParam.
  POINT p{VALOJEN_ALKU - 1 + (ONLINELISTOJEN_VALOT + 3) * VALON_LEVEYS + 5, 2};
  ClientToScreen(paaikkuna_, &p);
  SendMessage(paaikkuna_, WM_CONTEXTMENU, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  pftest::Pump();
  rivi_y = rivi_y_ennen;
  EXPECT_EQ(naytetty, 3);
  EXPECT_EQ(vali, "44");
}

TEST_F(Onlinelistadialogi, Kuva) {
  Kolme_Sarjaa();
  Aseta("ONLINE_1", "CLASSES", "H21;D21");
  Aseta("ONLINE_1", "File", "/srv/www/tulokset.htm");
  Aseta("ONLINE_1", "INTERVAL", "10");
  Aseta("ONLINE_1", "ACTIVE", "YES");
  std::string kuva;
  Avaa([&](HWND d) {
    kuva = pftest::SavePicture(d, "onlinelista_dialogi");
    // What the picture shows: the first list's settings from [ONLINE_1], its
    // classes listed, and every control inside the dialog.
    EXPECT_TRUE(Ruksattu(d, ONL_S1));
    EXPECT_FALSE(Ruksattu(d, ONL_S1 + 1));
    EXPECT_EQ(Teksti(d, ONL_TIEDOSTO), "/srv/www/tulokset.htm");
    EXPECT_EQ(Teksti(d, ONL_VALI), "10");
    EXPECT_TRUE(Ruksattu(d, ONL_KAYTOSSA));
    EXPECT_FALSE(Ruksattu(d, ONL_EI_KAYTOSSA));
    EXPECT_EQ(Listatut(d), (std::vector<std::string>{"H21 H21", "D21 Naiset"}));
    RECT alue{};
    GetClientRect(d, &alue);
    int nahty = 0;
    // The control ids run from ONL_S1 to ONL_WWW, and a number without a control is skipped. The
    // count checked after the loop keeps the test from passing on a dialog that has almost no
    // controls to measure.
    for (int id = ONL_S1; id <= ONL_WWW; ++id) {
      HWND ohjain = GetDlgItem(d, id);
      if (!ohjain) continue;
      ++nahty;
      const RECT r = pftest::RectIn(ohjain, d);
      EXPECT_GE(r.left, 0) << id;
      EXPECT_GE(r.top, 0) << id;
      EXPECT_LE(r.right, alue.right) << id;
      EXPECT_LE(r.bottom, alue.bottom) << id;
    }
    EXPECT_GE(nahty, 30);
    // The listed classes are drawn: the list shows more than its background.
    RECT lista{};
    GetClientRect(GetDlgItem(d, ONL_SARJAT), &lista);
    // Inside its frame, where an empty list shows its background only.
    EXPECT_GT(pftest::ShownInk(GetDlgItem(d, ONL_SARJAT), RECT{4, 4, lista.right - 4, lista.bottom - 4}), 100);
    pftest::Click(d, IDOK);
  });
  EXPECT_FALSE(kuva.empty());
}

}  // namespace

namespace {

TEST_F(Onlinelistadialogi, PoistettuViestisarjaEiSalliVaihtotilanteita) {
  Kolme_Sarjaa();
  EXPECT_EQ(Kisassa_Viestisarja(), 0);
  const int viesti = Viestisarja("VIESTI");
  EXPECT_EQ(Kisassa_Viestisarja(), 1);
  // A removed class no longer counts.
  sarjat[viesti].Seqno = 0;
  // The relay flag and the legs are still set on the class, so the fall from 1 to 0 comes from its
  // Seqno alone. The dialog follows the same rule and keeps the box disabled.
  EXPECT_EQ(Kisassa_Viestisarja(), 0);
  Avaa([&](HWND d) {
    EXPECT_FALSE(Sallittu(d, ONL_VAIHTO));
    pftest::Click(d, IDOK);
  });
}

}  // namespace
