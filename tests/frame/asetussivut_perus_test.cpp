// The settings pages "Perusasetukset" and "Ajanoton automaattisuus", driven
// through the real settings sheet: what each control stores, the checks made
// when the page is left, the clicks, the sound tests and what the file gets.
#include "frame/asetussivut_perus.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "platform/window.h"
#include "racedata/ajat.h"
#include "racedata/asetukset.h"
#include "racedata/yhteiset.h"
#include "support/kirjaava_ikkuna.h"
#include "support/testikansio.h"

namespace {

// The fixed-width channel fields have no terminator when every place is in use. All n bytes are
// therefore taken first and the result is cut at the first NUL. Without a NUL, find gives npos and
// substr keeps the whole field, so a full ten-byte Maali_Portti comes back as ten characters.
std::string Kentta(const char* kentta, std::size_t n) {
  std::string s(kentta, n);
  return s.substr(0, s.find('\0'));
}

// Every setting the two pages (and the save after the sheet) touch, put back afterwards.
struct Asetusten_Kopio {
  // The places are Tarkkuus, Seurantatarkkuus, Vasensaraketarkkuus, Maali_Tulostustarkkuus,
  // Seurat_Tulostustarkkuus. Ota writes them in this order and Palauta reads them by index, so a
  // changed order in one puts a value back into another setting.
  char tarkkuudet[5];
  int fotofinish, talletus, kausi, ennen, jalkeen;
  // A member spelled exactly like the global would hide it inside Ota and Palauta, and the copy
  // would be assigned to itself; hence the underscore after nronkaytto.
  unsigned char parhaat, juokseva, vekkien, nronkaytto_, autosovitus;
  char merkki, lahtokanava;
  std::int16_t piip, piip_kesto, beep_kesto;
  std::uint16_t beep;
  Laiteasetukset laite;
  // These sizes are repeated as plain numbers in the memcpy calls of Ota and Palauta. If a setting
  // grows, its array and both counts must grow with it, or only the front of the field is put
  // back.
  std::array<char, 8> halyt;
  std::array<char, 10> maali, pilveen, suodatus;
  std::array<char, 4> valokenno;
  std::array<char, 48> valiaika;
  unsigned char optiot;
  int tallessa;
  HWND paa;
  std::int16_t sivu;

  // Has to run before the fixture assigns its first setting: whatever the globals hold at this
  // moment is what the next test will find.
  void Ota() {
    const char t[5] = {Tarkkuus, Seurantatarkkuus, Vasensaraketarkkuus, Maali_Tulostustarkkuus,
                       Seurat_Tulostustarkkuus};
    std::memcpy(tarkkuudet, t, 5);
    fotofinish = FotoFinish, talletus = Talletus, kausi = Seuraavakausikk, ennen = Ennen, jalkeen = Jalkeen;
    parhaat = Parhaat_ajat, juokseva = Juokseva_laskuri, vekkien = Vekkien_siivous, nronkaytto_ = nronkaytto;
    autosovitus = Autosovitus, merkki = aikamerkki, lahtokanava = Lahto_Portti;
    piip = Piip, piip_kesto = Piip_kesto, beep = Beep_taajuus, beep_kesto = Beep_kesto;
    laite = oletuslaite;
    std::memcpy(halyt.data(), HALYT, 8);
    std::memcpy(maali.data(), Maali_Portti, 10);
    std::memcpy(pilveen.data(), Pilveen, 10);
    std::memcpy(suodatus.data(), Suodatus, 10);
    std::memcpy(valokenno.data(), Valokenno_Portti, 4);
    std::memcpy(valiaika.data(), Valiaikakohta_Portti, 48);
    optiot = kehyksen_optiot, tallessa = asetukset_tallessa, paa = paaikkuna, sivu = asetussivu;
  }
  // Mirror of Ota, item by item. A setting saved there but forgotten here leaks from one test into
  // the next, since they are globals of the one test process.
  void Palauta() const {
    Tarkkuus = tarkkuudet[0], Seurantatarkkuus = tarkkuudet[1], Vasensaraketarkkuus = tarkkuudet[2];
    Maali_Tulostustarkkuus = tarkkuudet[3], Seurat_Tulostustarkkuus = tarkkuudet[4];
    FotoFinish = fotofinish, Talletus = talletus, Seuraavakausikk = kausi, Ennen = ennen, Jalkeen = jalkeen;
    Parhaat_ajat = parhaat, Juokseva_laskuri = juokseva, Vekkien_siivous = vekkien, nronkaytto = nronkaytto_;
    Autosovitus = autosovitus, aikamerkki = merkki, Lahto_Portti = lahtokanava;
    Piip = piip, Piip_kesto = piip_kesto, Beep_taajuus = beep, Beep_kesto = beep_kesto;
    oletuslaite = laite;
    std::memcpy(HALYT, halyt.data(), 8);
    std::memcpy(Maali_Portti, maali.data(), 10);
    std::memcpy(Pilveen, pilveen.data(), 10);
    std::memcpy(Suodatus, suodatus.data(), 10);
    std::memcpy(Valokenno_Portti, valokenno.data(), 4);
    std::memcpy(Valiaikakohta_Portti, valiaika.data(), 48);
    kehyksen_optiot = optiot, asetukset_tallessa = tallessa, paaikkuna = paa, asetussivu = sivu;
  }
};

// Holds up to 127 characters and a terminator, more than the longest field tried here, 48. The
// buffer starts as zeros, so a control with no text reads as an empty string.
std::string Teksti(HWND sivu, int id) {
  char teksti[128] = {};
  GetDlgItemText(sivu, id, teksti, sizeof teksti);
  return teksti;
}

// Each test sets the globals, opens the real sheet through Arkki and types and clicks inside the
// script. It then compares the globals and the settings file once Arkki has returned.
class Perusasetussivut : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    // The copy comes before the assignments below; taken later it would hold the test's own
    // values, and Palauta would keep them alive.
    kopio_.Ota();
    Rekisteroi_Asetussivut();
    kehyksen_optiot = 0;
    asetussivu = ASETUSSIVU_PERUS;
    paaikkuna = Luo_Testi_Ikkuna("PerusasetustenPaaikkuna", Kirjaava_Proseduuri, "Vantra", 600, 400);
    // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; that is
    // why it asks IsWindow before destroying anything.
    ASSERT_NE(paaikkuna, nullptr);
    // Creating the window already sends it messages. They are dropped so that the tests count only
    // what arrives afterwards.
    kirjatut_viestit.clear();
    // Known values the pages start from.
    Tarkkuus = Seurantatarkkuus = Vasensaraketarkkuus = Maali_Tulostustarkkuus = Seurat_Tulostustarkkuus = '=';
    // D is not in the finish list N1 set below, so a test that leaves the channels alone can leave
    // the automation page without being stopped by the channel check.
    Lahto_Portti = 'D';
    std::memset(Maali_Portti, 0, sizeof Maali_Portti);
    // Copies two bytes and no terminator; the memset before it supplies the NUL that ends the
    // list.
    std::memcpy(Maali_Portti, "N1", 2);
    std::memset(HALYT, 0, sizeof HALYT);
    HALYT[0] = '3';
    // Kept in milliseconds while the page shows seconds: 5000 is 5 s, and 86399000 below is
    // 23:59:59. The time window starts in the right order, so an untouched page applies it as it
    // is.
    oletuslaite.Eriajat = 5000;
    oletuslaite.Limit = 5000;
    oletuslaite.Suodata_aikaisemmat = 0;
    oletuslaite.Suodata_myohemmat = 86399000;
    Autosovitus = 1;
    Ennen = 2000;
    Jalkeen = -500;
  }
  // The order matters. Scripts go first, so that none is left for a later dialog. The window is
  // destroyed while paaikkuna still names it, since Palauta puts the earlier handle back. The
  // messages sent by the destruction are cleared after that.
  void TearDown() override {
    pftest::ClearDialogScripts();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    kirjatut_viestit.clear();
    kopio_.Palauta();
    Testikansio::TearDown();
  }

  // Opens the sheet on the main window and runs the script inside it (the
  // sheet, its page 0 and, once shown, page 1); an open sheet is cancelled after.
  void Arkki(const std::function<void(HWND arkki)>& skripti) {
    // The script must be registered before the sheet is opened, because the sheet has already
    // closed when Nayta_Asetusarvot returns. That is also why the lambda may hold skripti by
    // reference.
    pftest::OnDialog("ASETUS_PERUS", [&](HWND arkki) { skripti(arkki); });
    Nayta_Asetusarvot(paaikkuna);
  }
  static HWND Perus(HWND arkki) { return PropSheet_IndexToHwnd(arkki, ASETUSSIVU_PERUS); }
  // A page gets its window when it is first shown, so it must be selected before its handle is
  // asked for. Selecting it also leaves the page in front, which runs that page's leaving check.
  static HWND Auto(HWND arkki) {
    PropSheet_SetCurSel(arkki, ASETUSSIVU_AUTO);
    return PropSheet_IndexToHwnd(arkki, ASETUSSIVU_AUTO);
  }
  // Tells a refused page change from an accepted one: after a refusal the index is still that of
  // the page the test tried to leave.
  static int Nakyva(HWND arkki) { return static_cast<int>(SendMessage(arkki, PSM_GETCURRENTINDEX, 0, 0)); }

  // The whole wParam is kept, in order of arrival. Comparing it with a bare command number
  // therefore also demands a zero notification code in the high word.
  std::vector<WPARAM> Paaikkunan_Komennot() const {
    std::vector<WPARAM> komennot;
    for (const Kirjattu_Viesti& v : Ikkunan_Viestit(paaikkuna, WM_COMMAND)) komennot.push_back(v.wParam);
    return komennot;
  }

  std::string Ini(const char* osio, const char* avain) const {
    char arvo[128] = {};
    // The default text cannot be confused with a stored value, so a key that was never written
    // differs from one written empty.
    GetPrivateProfileString(osio, avain, "(puuttuu)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  Asetusten_Kopio kopio_{};
};

// ---- Perusasetukset ---------------------------------------------------------------------

TEST_F(Perusasetussivut, SamaKaikkialleAsettaaViisiTarkkuutta) {
  // The four other precisions follow the main one when the box is ticked, '=' becoming '?'.
  // Without the tick they keep '=' and only Tarkkuus changes.
  struct Tapaus {
    bool sama;
    char odotettu_muut;
  };
  for (const Tapaus t : {Tapaus{true, '?'}, Tapaus{false, '='}}) {
    // Reset in each round: the first one leaves all five at '?', and the second would then not
    // open with the whole-second button chosen.
    Tarkkuus = Seurantatarkkuus = Vasensaraketarkkuus = Maali_Tulostustarkkuus = Seurat_Tulostustarkkuus = '=';
    Arkki([&](HWND arkki) {
      HWND sivu = Perus(arkki);
      // An ASSERT inside the script returns from the lambda alone. Arkki then cancels the sheet
      // and the expectations after it still run.
      ASSERT_NE(sivu, nullptr);
      EXPECT_EQ(IsDlgButtonChecked(sivu, PERUS_SEKUNTI), BST_CHECKED);
      // Unticked although all five values are equal at this point: the box is an order carried out
      // at OK, not a state worked out from the settings.
      EXPECT_EQ(IsDlgButtonChecked(sivu, PERUS_SAMA_KAIKKIALLE), BST_UNCHECKED);
      pftest::Click(sivu, PERUS_SADASOSA);
      if (t.sama) pftest::Click(sivu, PERUS_SAMA_KAIKKIALLE);
      pftest::Click(arkki, IDOK);
    });
    SCOPED_TRACE(t.sama);
    EXPECT_EQ(Tarkkuus, '?');
    EXPECT_EQ(Seurantatarkkuus, t.odotettu_muut);
    EXPECT_EQ(Maali_Tulostustarkkuus, t.odotettu_muut);
    EXPECT_EQ(Vasensaraketarkkuus, t.odotettu_muut);
    EXPECT_EQ(Seurat_Tulostustarkkuus, t.odotettu_muut);
  }
}

TEST_F(Perusasetussivut, TarkkuusnapinTunnusOnKoodi) {
  // The button's identifier is itself the character code that gets stored: 61 is '=', 62 is '>',
  // 63 is '?' and 64 is '@'. Renumbering these controls would change the stored settings.
  const std::vector<std::pair<int, char>> tapaukset = {{61, '='}, {62, '>'}, {63, '?'}, {64, '@'}};
  for (const auto& [nappi, koodi] : tapaukset) {
    Tarkkuus = '=';
    Arkki([&](HWND arkki) {
      pftest::Click(Perus(arkki), nappi);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(Tarkkuus, koodi) << nappi;
  }
  // Shown as stored.
  Tarkkuus = '>';
  Arkki([&](HWND arkki) { EXPECT_EQ(IsDlgButtonChecked(Perus(arkki), 62), BST_CHECKED); });
}

TEST_F(Perusasetussivut, AjokieltoLahetetaanVainKunSeMuuttuu) {
  struct Tapaus {
    bool kielto_paalla;
    bool napsauta;
    std::size_t komentoja;
  };
  // Pressing OK on an untouched box sends nothing, whether the ban is on or off. One click sends
  // one command, with the same number in both directions, so the number alone does not tell which
  // way it went.
  for (const Tapaus t : {Tapaus{false, false, 0}, Tapaus{false, true, 1}, Tapaus{true, false, 0},
                         Tapaus{true, true, 1}}) {
    kehyksen_optiot = t.kielto_paalla ? TAPAHTUMAKIELTO_BITTI : 0;
    // The same window records all four rounds, so without this the count would include the
    // commands of earlier rounds.
    kirjatut_viestit.clear();
    Arkki([&](HWND arkki) {
      HWND sivu = Perus(arkki);
      EXPECT_EQ(IsDlgButtonChecked(sivu, PERUS_AJOKIELTO), t.kielto_paalla ? BST_CHECKED : BST_UNCHECKED);
      if (t.napsauta) pftest::Click(sivu, PERUS_AJOKIELTO);
      pftest::Click(arkki, IDOK);
    });
    const std::vector<WPARAM> komennot = Paaikkunan_Komennot();
    // Fatal, so that komennot[0] is read only when that element exists.
    ASSERT_EQ(komennot.size(), t.komentoja) << t.kielto_paalla << t.napsauta;
    if (t.komentoja == 1) {
      EXPECT_EQ(komennot[0], WPARAM{40476});
    }
  }
}

TEST_F(Perusasetussivut, HalytysKanavatMahtuvatKenttaansa) {
  Arkki([&](HWND arkki) {
    HWND sivu = Perus(arkki);
    EXPECT_EQ(Teksti(sivu, PERUS_HALYT), "3");
    // Nine characters are typed and the ninth is refused by the edit itself, as the next line
    // shows before OK is pressed.
    pftest::TypeText(sivu, PERUS_HALYT, "123456789");
    EXPECT_EQ(Teksti(sivu, PERUS_HALYT), "12345678");
    pftest::Click(arkki, IDOK);
  });
  // Read by length: all eight places are in use, so there is no terminator to stop at.
  EXPECT_EQ(std::string(HALYT, 8), "12345678");

  // Text put into the edit past its limit is still cut to the field.
  Arkki([&](HWND arkki) {
    // An edit's text limit holds back typing but not text set by the program. Here the page has to
    // do the cutting when it stores the field: nine letters in, A to H kept.
    SetDlgItemText(Perus(arkki), PERUS_HALYT, "ABCDEFGHI");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(std::string(HALYT, 8), "ABCDEFGH");

  // A shorter list is terminated after its last channel.
  Arkki([&](HWND arkki) {
    pftest::TypeText(Perus(arkki), PERUS_HALYT, "3V");
    pftest::Click(arkki, IDOK);
  });
  // The field held ABCDEFGH, so the third byte shows that a NUL was written over C. The length is
  // given on both sides because a plain C string would end before that byte.
  EXPECT_EQ(std::string(HALYT, 3), std::string("3V\0", 3));
}

TEST_F(Perusasetussivut, AanitestiSoittaaKirjoitetullaAanella) {
  // Must exist before the sheet opens: it collects the prompts that appear while the script runs.
  // A sound arrives as a prompt with the frequency in flags and the length in text.
  pftest::ScriptedResponder vastaaja;
  // All four differ from the numbers typed below, so a test button that played the stored sound
  // would be noticed.
  Piip = 550, Piip_kesto = 600, Beep_taajuus = 770, Beep_kesto = 500;
  Arkki([&](HWND arkki) {
    HWND sivu = Perus(arkki);
    pftest::TypeText(sivu, PERUS_PIIP, "880");
    pftest::TypeText(sivu, PERUS_PIIP_KESTO, "120");
    pftest::TypeText(sivu, PERUS_BEEP, "1200");
    pftest::TypeText(sivu, PERUS_BEEP_KESTO, "75");
    pftest::Click(sivu, PERUS_TESTAA_PIIP);
    pftest::Click(sivu, PERUS_TESTAA_BEEP);
    pftest::Click(arkki, IDCANCEL);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].kind, PromptKind::Beep);
  EXPECT_EQ(vastaaja.shown[0].flags, 880u);
  EXPECT_EQ(vastaaja.shown[0].text, "120");
  EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::Beep);
  EXPECT_EQ(vastaaja.shown[1].flags, 1200u);
  EXPECT_EQ(vastaaja.shown[1].text, "75");
  // Only heard: Cancel keeps the sounds.
  EXPECT_EQ(Piip, 550);
  EXPECT_EQ(Piip_kesto, 600);
  EXPECT_EQ(Beep_taajuus, 770);
  EXPECT_EQ(Beep_kesto, 500);
}

TEST_F(Perusasetussivut, PeruutusEiMuutaEikaKirjoita) {
  // One typed number and one radio button are changed before Cancel. Afterwards both globals hold
  // their old values and the file reads as empty.
  FotoFinish = 10;
  Arkki([&](HWND arkki) {
    pftest::TypeText(Perus(arkki), PERUS_FOTOFINISH, "99");
    pftest::Click(Perus(arkki), PERUS_SADASOSA);
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(FotoFinish, 10);
  EXPECT_EQ(Tarkkuus, '=');
  EXPECT_EQ(Lue_Tiedosto(ini_polku), "");
}

TEST_F(Perusasetussivut, TiedostoSaaSivujenArvot) {
  pftest::ScriptedResponder vastaaja;
  aikamerkki = '.';
  // Set first so that the single click on PERUS_YHTEYSMUUTOKSET below turns the flag off, which is
  // then seen in memory but not in the file.
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_NAYTAKAIKKI, true);
  Arkki([&](HWND arkki) {
    HWND perus = Perus(arkki);
    pftest::TypeText(perus, PERUS_FOTOFINISH, "40");
    pftest::TypeText(perus, PERUS_TALLETUS, "25");
    pftest::TypeText(perus, PERUS_KAUSI, "11");
    pftest::TypeText(perus, PERUS_HALYT, "12");
    pftest::TypeText(perus, PERUS_PIIP, "880");
    pftest::Click(perus, PERUS_PILKKU);
    pftest::Click(perus, PERUS_YHTEYSMUUTOKSET);
    HWND autom = Auto(arkki);
    ASSERT_NE(autom, nullptr);
    pftest::TypeText(autom, AUTO_MAALIKANAVAT, "N1V");
    pftest::TypeText(autom, AUTO_ERIAJAT, "7");
    pftest::TypeText(autom, AUTO_LIMIT, "9");
    pftest::TypeText(autom, AUTO_TIMEOUT, "500");
    // A decimal comma is accepted: -1,250 seconds is held as -1250 ms.
    pftest::TypeText(autom, AUTO_OFFSET, "-1,250");
    pftest::TypeText(autom, AUTO_AIKAISEMMAT, "8:00:00");
    // 20:00:30 is 72030 seconds and is held as 72030000 ms; the file gets it with dots, 20.00.30.
    // In the same way 8:00:00 becomes 28800000.
    pftest::TypeText(autom, AUTO_MYOHEMMAT, "20:00:30");
    pftest::TypeText(autom, AUTO_PILVEEN, "ABC");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  // Held as the pages read them.
  EXPECT_EQ(FotoFinish, 40);
  EXPECT_EQ(aikamerkki, ',');
  EXPECT_EQ(oletuslaite.LiputA & LAITE_A_NAYTAKAIKKI, 0);
  EXPECT_EQ(oletuslaite.Eriajat, 7000);
  EXPECT_EQ(oletuslaite.Limit, 9000);
  EXPECT_EQ(oletuslaite.Offset, -1250);
  EXPECT_EQ(oletuslaite.Suodata_aikaisemmat, 28800000);
  EXPECT_EQ(oletuslaite.Suodata_myohemmat, 72030000);
  EXPECT_EQ(asetukset_tallessa, 1);
  // Written at the close.
  EXPECT_EQ(Ini("Oletus", "FotoFinish"), "40");
  EXPECT_EQ(Ini("Maali", "Talletus"), "25");
  EXPECT_EQ(Ini("Oletus", "Seuraavakausikk"), "11");
  EXPECT_EQ(Ini("Maali", "HALYT"), "12");
  EXPECT_EQ(Ini("Oletus", "Piip"), "880");
  EXPECT_EQ(Ini("Oletus", "aikamerkki"), ",");
  EXPECT_EQ(Ini("Maali", "Portti"), "N1V");
  // The file holds seconds where memory holds milliseconds: 7 is typed, 7000 kept and 7 written.
  EXPECT_EQ(Ini("Oletus", "Eriajat"), "7");
  EXPECT_EQ(Ini("Oletus", "Limit"), "9");
  EXPECT_EQ(Ini("Oletus", "TimeOut"), "500");
  EXPECT_EQ(Ini("Oletus", "Pilveen"), "ABC");
  EXPECT_EQ(Ini("Oletus", "Suodata_myöhemmät"), "20.00.30");
  // The connection-change switch lasts only while the program runs.
  EXPECT_EQ(Ini("Oletus", "Naytäkaikki"), "(puuttuu)");
}

// ---- Ajanoton automaattisuus ------------------------------------------------------------

TEST_F(Perusasetussivut, AikaikkunaNollautuuKunAlkuEiOleEnnenLoppua) {
  struct Tapaus {
    const char* alku;
    const char* loppu;
    std::int32_t odotettu_alku;
    std::int32_t odotettu_loppu;
  };
  // The start must be strictly before the end. 10:00 against 9:00 is 36000000 against 32400000,
  // and both are replaced by 0 and 86399801; equal times are replaced too. The replacement end
  // lies 801 ms after 23:59:59.
  const Tapaus tapaukset[] = {
      {"10:00:00", "9:00:00", 0, 86399801},
      {"10:00:00", "10:00:00", 0, 86399801},
      {"9:00:00", "10:00:00", 32400000, 36000000},
  };
  for (const Tapaus& t : tapaukset) {
    Arkki([&](HWND arkki) {
      HWND sivu = Auto(arkki);
      pftest::TypeText(sivu, AUTO_AIKAISEMMAT, t.alku);
      pftest::TypeText(sivu, AUTO_MYOHEMMAT, t.loppu);
      pftest::Click(arkki, IDOK);
    });
    EXPECT_EQ(oletuslaite.Suodata_aikaisemmat, t.odotettu_alku) << t.alku << " " << t.loppu;
    EXPECT_EQ(oletuslaite.Suodata_myohemmat, t.odotettu_loppu) << t.alku << " " << t.loppu;
  }
}

TEST_F(Perusasetussivut, ValokennonIkkunaDesimaalipilkuin) {
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    // Shown with a point and three decimals, right-aligned to eight characters, but typed below
    // with a comma. One decimal means tenths, so 2,5 is 2500 ms, and the minus sign of -0,5
    // survives although its whole part is zero.
    EXPECT_EQ(Teksti(sivu, AUTO_ENNEN), "   2.000");
    EXPECT_EQ(Teksti(sivu, AUTO_JALKEEN), "  -0.500");
    pftest::TypeText(sivu, AUTO_ENNEN, "-0,5");
    pftest::TypeText(sivu, AUTO_JALKEEN, "2,5");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Ennen, -500);
  EXPECT_EQ(Jalkeen, 2500);
}

TEST_F(Perusasetussivut, KoskematonValokennonIkkunaSailyy) {
  // Shown as 0.251 and -4.095: read back, the same ms.
  Ennen = 251;
  Jalkeen = -4095;
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    EXPECT_EQ(Teksti(sivu, AUTO_ENNEN), "   0.251");
    EXPECT_EQ(Teksti(sivu, AUTO_JALKEEN), "  -4.095");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Ennen, 251);
  EXPECT_EQ(Jalkeen, -4095);
  // Unlike Eriajat and Limit, these two are written to the file in milliseconds.
  EXPECT_EQ(Ini("Valokenno", "Ennen"), "251");
  EXPECT_EQ(Ini("Valokenno", "Jalkeen"), "-4095");
}

TEST_F(Perusasetussivut, LahtokanavaMaalikanavissaPitaaSivun) {
  pftest::ScriptedResponder vastaaja;
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    ASSERT_EQ(Nakyva(arkki), ASETUSSIVU_AUTO);
    // D is the start channel from SetUp. The page change and the OK each run the check and each
    // bring up one message, hence the two prompts expected at the end; the later list with a blank
    // adds none.
    pftest::TypeText(sivu, AUTO_MAALIKANAVAT, "N1D");
    PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS);
    EXPECT_EQ(Nakyva(arkki), ASETUSSIVU_AUTO);
    // OK is refused too: nothing is applied and the sheet stays.
    pftest::Click(arkki, IDOK);
    EXPECT_TRUE(IsWindow(arkki));
    // Still the old list, so the check comes before anything is stored.
    EXPECT_EQ(Kentta(Maali_Portti, sizeof Maali_Portti), "N1");
    // The list ends at its first blank: D after it is no finish channel.
    pftest::TypeText(sivu, AUTO_MAALIKANAVAT, "N1 D");
    PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS);
    EXPECT_EQ(Nakyva(arkki), ASETUSSIVU_PERUS);
    pftest::Click(arkki, IDOK);
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  for (const Prompt& p : vastaaja.shown) {
    EXPECT_EQ(p.kind, PromptKind::MessageBox);
    EXPECT_EQ(p.text, "Aikakanavatunnus (D) sekä lähdössä ja maalissa");
    EXPECT_EQ(p.caption, "Virhe");
    // The exclamation icon uses two bits, each of which is another icon by itself. The masked
    // value is therefore compared whole, not merely against zero.
    EXPECT_EQ(p.flags & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
  }
  // D after the blank is stored along with the rest, though it does not count as a finish channel;
  // the fifth byte shows where the field ends.
  EXPECT_EQ(std::string(Maali_Portti, 5), std::string("N1 D\0", 5));
}

TEST_F(Perusasetussivut, EdessaOlevaTyhjaEiPiilotaLahtokanavaa) {
  // Stored without its leading blank the list would begin with D.
  pftest::ScriptedResponder vastaaja;
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    // If the list ended at this leading blank it would be empty and D would pass. The page must
    // refuse it, and the old list N1 stays.
    pftest::TypeText(sivu, AUTO_MAALIKANAVAT, " D");
    PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS);
    EXPECT_EQ(Nakyva(arkki), ASETUSSIVU_AUTO);
  });
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].text, "Aikakanavatunnus (D) sekä lähdössä ja maalissa");
  EXPECT_EQ(Kentta(Maali_Portti, sizeof Maali_Portti), "N1");
}

TEST_F(Perusasetussivut, NumerotiedonPoistoSammuttaaAutomaatin) {
  nronkaytto = 1;
  Aseta_Laitelippu(oletuslaite.LiputA, LAITE_A_NROAUTOMAATTI, true);
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu, AUTO_NROAUTOMAATTI)));
    EXPECT_EQ(IsDlgButtonChecked(sivu, AUTO_NROAUTOMAATTI), BST_CHECKED);
    // Unticking greys the automation box while its own tick is still set. At OK the flag must be
    // cleared all the same, or it would stay on where the user cannot reach it.
    pftest::Click(sivu, AUTO_NRONKAYTTO);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, AUTO_NROAUTOMAATTI)));
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(nronkaytto, 0);
  EXPECT_EQ(oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI, 0);

  // Ticked again, the automation can be chosen again.
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    // The sheet is opened anew with nronkaytto 0, so the box must be grey from the start and not
    // merely after a click.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, AUTO_NROAUTOMAATTI)));
    pftest::Click(sivu, AUTO_NRONKAYTTO);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu, AUTO_NROAUTOMAATTI)));
    pftest::Click(sivu, AUTO_NROAUTOMAATTI);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(nronkaytto, 1);
  EXPECT_EQ(oletuslaite.LiputA & LAITE_A_NROAUTOMAATTI, LAITE_A_NROAUTOMAATTI);
}

TEST_F(Perusasetussivut, AutosovitusNayttaaValokennokentat) {
  // The two headings are listed with their three fields, so that no label is left standing alone.
  const int kentat[] = {AUTO_ENNEN, AUTO_JALKEEN, AUTO_VALOKENNOKANAVAT, AUTO_IKKUNAN_OTSIKKO,
                        AUTO_VALOKENNOJEN_OTSIKKO};
  Autosovitus = 0;
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    for (int id : kentat) EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu, id))) << id;
    // A window counts as visible only if its parents are too. This line shows that the page itself
    // is visible and the five controls were hidden one by one.
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(sivu, AUTO_MAALIKANAVAT)));
    pftest::Click(sivu, AUTO_AUTOSOVITUS);
    for (int id : kentat) EXPECT_TRUE(IsWindowVisible(GetDlgItem(sivu, id))) << id;
    pftest::Click(sivu, AUTO_AUTOSOVITUS);
    for (int id : kentat) EXPECT_FALSE(IsWindowVisible(GetDlgItem(sivu, id))) << id;
    // The third click: 0, 1, 0, 1. The sheet is therefore accepted with the box ticked.
    pftest::Click(sivu, AUTO_AUTOSOVITUS);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Autosovitus, 1);
}

TEST_F(Perusasetussivut, KanavakentatRajataanKenttiensaPituuteen) {
  struct Tapaus {
    int id;
    const char* kirjoitettu;
    const char* naytetty;
    const char* kentta;
    int pituus;
  };
  // One character more than the 48 places. It must outlive the table below, which keeps a pointer
  // into it.
  const std::string pitka(49, 'V');
  const Tapaus tapaukset[] = {
      {AUTO_MAALIKANAVAT, "N123456789X", "N123456789", Maali_Portti, 10},
      {AUTO_VALOKENNOKANAVAT, "12345", "1234", Valokenno_Portti, 4},
      {AUTO_VALIAIKAKANAVAT, pitka.c_str(), nullptr, Valiaikakohta_Portti, 48},
      {AUTO_PILVEEN, "ABCDEFGHIJKL", "ABCDEFGHIJ", Pilveen, 10},
      {AUTO_SUODATUS, "KLMNOPQRSTUV", "KLMNOPQRST", Suodatus, 10},
  };
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    // The Pilveen text contains the start channel D and the sheet is still accepted, so the
    // channel check concerns the finish list alone.
    for (const Tapaus& t : tapaukset) {
      pftest::TypeText(sivu, t.id, t.kirjoitettu);
      const std::string odotettu = t.naytetty ? t.naytetty : std::string(48, 'V');
      EXPECT_EQ(Teksti(sivu, t.id), odotettu) << t.id;
    }
    pftest::Click(arkki, IDOK);
  });
  // Every field is now full to its last byte and is compared by its exact length.
  EXPECT_EQ(std::string(Maali_Portti, 10), "N123456789");
  EXPECT_EQ(std::string(Valokenno_Portti, 4), "1234");
  EXPECT_EQ(std::string(Valiaikakohta_Portti, 48), std::string(48, 'V'));
  EXPECT_EQ(std::string(Pilveen, 10), "ABCDEFGHIJ");
  EXPECT_EQ(std::string(Suodatus, 10), "KLMNOPQRST");
}

TEST_F(Perusasetussivut, LiianSuuriSekuntimaaraTorjutaan) {
  struct Tapaus {
    int id;
    const char* teksti;
  };
  // ms beyond 2 147 483 647.
  const Tapaus tapaukset[] = {
      {AUTO_ERIAJAT, "2147484"},
      {AUTO_LIMIT, "3000000"},
      // Cut to nine digits, still too many seconds (never read as 0).
      {AUTO_LIMIT, "99999999999"},
      {AUTO_ENNEN, "2147484"},
      {AUTO_JALKEEN, "-2147484"},
  };
  // 2147484 s would be 2147484000 ms, past the 32-bit limit, while 2147483 s gives 2147483000 and
  // fits. The minus side is bounded in the same way. Each round has its own responder, so the two
  // messages, one for the page change and one for OK, are counted from zero.
  for (const Tapaus& t : tapaukset) {
    pftest::ScriptedResponder vastaaja;
    Arkki([&](HWND arkki) {
      HWND sivu = Auto(arkki);
      pftest::TypeText(sivu, t.id, t.teksti);
      PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS);
      EXPECT_EQ(Nakyva(arkki), ASETUSSIVU_AUTO) << t.id << " " << t.teksti << " [" << Teksti(sivu, t.id) << "]";
      pftest::Click(arkki, IDOK);
      EXPECT_TRUE(IsWindow(arkki));
    });
    ASSERT_EQ(vastaaja.shown.size(), 2u) << t.id;
    EXPECT_EQ(vastaaja.shown[0].text, "Luku on liian suuri tähän asetukseen.");
    // All four numbers are compared in every round, so a refusal over one field must leave the
    // others alone as well.
    EXPECT_EQ(oletuslaite.Eriajat, 5000);
    EXPECT_EQ(oletuslaite.Limit, 5000);
    EXPECT_EQ(Ennen, 2000);
    EXPECT_EQ(Jalkeen, -500);
  }

  // The largest that fits is taken.
  pftest::ScriptedResponder vastaaja;
  Arkki([&](HWND arkki) {
    HWND sivu = Auto(arkki);
    pftest::TypeText(sivu, AUTO_LIMIT, "2147483");
    pftest::TypeText(sivu, AUTO_ERIAJAT, "2147483");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_TRUE(vastaaja.shown.empty());
  EXPECT_EQ(oletuslaite.Limit, 2147483000);
  EXPECT_EQ(oletuslaite.Eriajat, 2147483000);
}

TEST_F(Perusasetussivut, SivujenKuvat) {
  Arkki([&](HWND arkki) {
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_perus").empty());
    // Called for the page change alone; the handle it returns is not needed for a picture of the
    // whole sheet.
    Auto(arkki);
    EXPECT_FALSE(pftest::SavePicture(arkki, "asetus_auto").empty());
  });
}

}  // namespace
