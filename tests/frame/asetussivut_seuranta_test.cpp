// The settings pages of the follow displays and of the timing-history window,
// driven through the real settings sheet.
#include "frame/asetussivut_seuranta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "devices/kellolaitteet.h"
#include "frame/asetusarkki.h"
#include "frame/asetussivut.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/kisatiedosto.h"
#include "racedata/listaasetukset.h"
#include "racedata/sarja.h"
#include "racedata/yhteiset.h"
#include "support/asetusarkki_testi.h"
#include "support/kirjaava_ikkuna.h"
#include "timing/historiaikkuna.h"
#include "timing/isokello.h"
#include "timing/seurantaikkunat.h"

namespace {

// Checks the page of the follow displays and the page of the timing-history window, from their
// controls through to the globals, the ini file and the saved race file. The fixture gives every
// test the same colours, a closed set of device ports and one series to hold the follow colours. A
// test changes what it needs, works the page inside the Arkki callback and compares the results
// once the sheet has closed. Choosers and message boxes go to a scripted responder, whose record
// shows what the user was asked or told. Messages to the history window are caught by a recording
// window procedure.
class Seurantasivut : public Asetusarkkitesti {
 protected:
  // Lists the plain globals that the pages or the tests write. The device table is not among them,
  // so SetUp and TearDown save and restore its fields themselves.
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(Lahto_Odotus),     Paikka(Lahto_Seuranta),    Paikka(Maali_Parhaat),  Paikka(Maali_Seuranta),
            Paikka(Valiaika_Parhaat), Paikka(maaliseura),        Paikka(maalierittely),  Paikka(valiseura),
            Paikka(refaika),          Paikka(maalilista),        Paikka(maalinaytto_min), Paikka(maalinaytto_max),
            Paikka(ennuste),          Paikka(logos),             Paikka(flags),          Paikka(logo_file),
            Paikka(logolink),         Paikka(flags_path),        Paikka(flagsformat),    Paikka(Seurantatarkkuus),
            Paikka(ulkoinen_naytto),  Paikka(nayttotaulun_portti), Paikka(Journal_Kirjasinlaji),
            Paikka(Journal_Korkeus),  Paikka(Journal_Varit),     Paikka(historiavalinnat), Paikka(historiaikkuna),
            Paikka(asetukset_tallessa)};
  }

  void SetUp() override {
    Asetusarkkitesti::SetUp();
    // Saves the model and state of every port, then sets them to model 0 and state -1, so the only
    // devices a page can find are those that a test opens. This comes before the assertion below,
    // because TearDown runs even if that fails and needs the saved values.
    for (int i = 0; i < KELLOLAITTEITA; ++i) {
      mallit_[i] = kellolaitteet[i].Laitemalli;
      tilat_[i] = kellolaitteet[i].tila;
      kellolaitteet[i].Laitemalli = 0;
      kellolaitteet[i].tila = -1;
    }
    kirjatut_viestit.clear();
    // The colours below are written to sarjat[0], so there must be at least one series.
    ASSERT_GE(Tee_Testisarja("H21"), 1);
    // Four different colours, so that a mix-up between the fields shows. The values are in
    // COLORREF order, with red in the lowest byte: 0x00FFFF is yellow.
    sarjat[0].Seurantauusin = 0x00FF00;
    sarjat[0].Seurantatausta = 0x000000;
    sarjat[0].Seurantateksti = 0xFFFFFF;
    sarjat[0].Seurantaennuste = 0x00FFFF;
    ulkoinen_naytto = 0;
    nayttotaulun_portti = -1;
    maalilista = 0;
    logos = 0;
    flags = 0;
    // Neither the value stored when no key field is chosen (1) nor the one used for an unknown
    // field (55), so both outcomes can be told from an untouched setting.
    logolink = 12;
    flagsformat = 1;
    std::strcpy(Journal_Kirjasinlaji, "DejaVu Sans");
    Journal_Korkeus = 12;
    // Indexed by the kind of line, 0 to 5. The expected colours of the sample lines further down
    // repeat these values, so the two must be changed together.
    const std::uint32_t varit[6] = {0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0x0000FF, 0x000080};
    std::memcpy(Journal_Varit, varit, sizeof varit);
    historiavalinnat = 0xFE;  // all but the club
    historiaikkuna = nullptr;
  }

  void TearDown() override {
    // Empties the big clock's queue, so that a finisher left by one test is not met by the next.
    Alusta_Maalijono();
    for (int i = 0; i < KELLOLAITTEITA; ++i) {
      kellolaitteet[i].Laitemalli = mallit_[i];
      kellolaitteet[i].tila = tilat_[i];
    }
    // Only a test that needs a history window creates one; otherwise this stays null.
    if (historia_ != nullptr) DestroyWindow(historia_);
    Asetusarkkitesti::TearDown();
  }

  static bool Valittu(HWND sivu, int id) { return IsDlgButtonChecked(sivu, id) == BST_CHECKED; }
  // Returns the sample lines from top to bottom, each as its text, a space and its item data, for
  // example "Maali näkyy näin 4". The number is the line's kind, so one comparison covers text,
  // order and kind.
  static std::vector<std::string> Mallirivit(HWND sivu) {
    std::vector<std::string> rivit;
    HWND lista = GetDlgItem(sivu, LOKISIVU_MALLI);
    const LRESULT n = SendMessage(lista, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT is given no length, so the buffer has to hold the longest sample line and its
      // terminating null.
      char teksti[100] = "";
      SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(teksti));
      rivit.push_back(std::string(teksti) + " " +
                      std::to_string(SendMessage(lista, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    }
    return rivit;
  }

  // Pixels of the colour on the first line of the sample list.
  static int Varin_Pisteet(HWND lista, COLORREF vari) {
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    int n = 0;
    for (int y = 0; y < korkeus; y += 2)
      for (int x = 0; x < 60; x += 3) n += pftest::ShownPixel(lista, x, y) == vari ? 1 : 0;
    return n;
  }

  // Pixels of the colour on line `rivi` of the sample list, as far as it shows.
  static int Rivin_Pisteet(HWND lista, int rivi, COLORREF vari) {
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    RECT alue{};
    GetClientRect(lista, &alue);
    const RECT r{0, rivi * korkeus, alue.right, std::min<int>((rivi + 1) * korkeus, alue.bottom)};
    return pftest::ShownPixelsOf(lista, r, vari);
  }

  HWND historia_ = nullptr;

 private:
  std::int16_t mallit_[KELLOLAITTEITA] = {};
  std::int32_t tilat_[KELLOLAITTEITA] = {};
};

// ---- The external display board ---------------------------------------------------------

struct Taulutilanne {
  // Names the case in the test output.
  const char* nimi;
  std::vector<std::vector<int>> portit;  // port, model, state
  int portti;                             // expected display port
  // Whether turning the board on must bring up the error message.
  bool viesti;
};

class Nayttotaulut : public Seurantasivut, public ::testing::WithParamInterface<Taulutilanne> {};

TEST_P(Nayttotaulut, KorkeinAvoinTauluportti) {
  const Taulutilanne& t = GetParam();
  // Opens the devices of the case. A port that is not listed keeps the closed state from SetUp.
  for (const auto& p : t.portit) {
    kellolaitteet[p[0]].Laitemalli = static_cast<std::int16_t>(p[1]);
    kellolaitteet[p[0]].tila = p[2];
  }
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    EXPECT_FALSE(Valittu(sivu, SEURANTASIVU_ULKOINEN));
    pftest::Click(sivu, SEURANTASIVU_ULKOINEN);
    pftest::Click(arkki, ID_APPLY_NOW);
    // The page, active again after Apply, shows whether the copy is on.
    EXPECT_EQ(Valittu(sivu, SEURANTASIVU_ULKOINEN), t.portti >= 0);
    // Apply has already cleared the box where no board was found, so OK has nothing to turn on.
    // That is why a single message is expected from two applications.
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(nayttotaulun_portti, t.portti);
  EXPECT_EQ(ulkoinen_naytto, t.portti >= 0 ? 1 : 0);
  ASSERT_EQ(vastaaja.shown.size(), t.viesti ? 1u : 0u);
  if (t.viesti) {
    EXPECT_EQ(vastaaja.shown[0].text, "GAZ- tai Dline-laite ei ole ulkoisena laitteena");
    EXPECT_EQ(vastaaja.shown[0].caption, "Yhteyden osoite on virheellinen");
    // The mask keeps only the icon bits of the message box flags, so the choice of buttons is not
    // tested.
    EXPECT_EQ(vastaaja.shown[0].flags & 0xF0u, static_cast<UINT>(MB_ICONSTOP));
  }
}

// Of two open boards on ports 3 and 7 the higher is taken, 7. A closed board on port 9 is passed
// over in favour of the running one on port 2. A closed board alone, or an open device of another
// model (482), leaves the port at -1 and brings the message.
INSTANTIATE_TEST_SUITE_P(
    Portit, Nayttotaulut,
    ::testing::Values(Taulutilanne{"KaksiDline", {{3, 484, 0}, {7, 484, 0}}, 7, false},
                      Taulutilanne{"GazKayntiJaSuljettuDline", {{2, 483, 10}, {9, 484, -1}}, 2, false},
                      Taulutilanne{"VainSuljettuGaz", {{5, 483, -1}}, -1, true},
                      Taulutilanne{"AvoinMuuLaite", {{4, 482, 0}}, -1, true}),
    [](const ::testing::TestParamInfo<Taulutilanne>& i) { return std::string(i.param.nimi); });

TEST_F(Seurantasivut, RuksinPoistoSammuttaaTaulun) {
  // No device is open on port 6, yet the box must be ticked: it follows ulkoinen_naytto and not
  // the state of the port.
  ulkoinen_naytto = 1;
  nayttotaulun_portti = 6;
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, SEURANTASIVU_ULKOINEN));
    pftest::Click(sivu, SEURANTASIVU_ULKOINEN);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(ulkoinen_naytto, 0);
  EXPECT_EQ(nayttotaulun_portti, -1);
}

// ---- Colours of the follow displays ---------------------------------------------------------

TEST_F(Seurantasivut, PeruttuVariUnohtuuHyvaksyttyKulkeeKisatiedostoon) {
  // The counter is compared with its value at the start, as its absolute value depends on what ran
  // before.
  const std::uint32_t muutoksia = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueColour(RGB(10, 20, 30));
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SEURANTASIVU_UUSIN);
    // The chosen colour lives only in the page until it is applied, so Cancel drops it and the
    // series keeps 0x00FF00.
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(sarjat[0].Seurantauusin, 0x00FF00u);
  EXPECT_EQ(muutoslaskuri, muutoksia);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  ASSERT_FALSE(vastaaja.shown[0].colours.empty());
  // The chooser must open with the colour in use as its starting colour.
  EXPECT_EQ(vastaaja.shown[0].colours[0], 0x00FF00u);

  // The answers are used in the order of the clicks below: latest event, background, finished,
  // forecast. Four different colours show whether each lands in its own field.
  vastaaja.QueueColour(RGB(10, 20, 30));
  vastaaja.QueueColour(RGB(0, 0, 200));
  vastaaja.QueueColour(RGB(1, 2, 3));
  vastaaja.QueueColour(RGB(4, 5, 6));
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SEURANTASIVU_UUSIN);
    pftest::Click(sivu, SEURANTASIVU_TAUSTA);
    pftest::Click(sivu, SEURANTASIVU_VALMIIT);
    pftest::Click(sivu, SEURANTASIVU_ENNUSTEVARI);
    // The samples show the chosen colours at once.
    for (int id : {SEURANTASIVU_MALLI_UUSIN, SEURANTASIVU_MALLI_VALMIS, SEURANTASIVU_MALLI_ENNUSTE})
      EXPECT_EQ(pftest::ShownPixel(GetDlgItem(sivu, id), 1, 1), RGB(0, 0, 200)) << id;
    EXPECT_EQ(Teksti(sivu, SEURANTASIVU_MALLI_UUSIN), "Uusin tapahtuma");
    // The corner pixels tested above show only the background. This checks that text is drawn over
    // it.
    EXPECT_GT(pftest::ShownInk(GetDlgItem(sivu, SEURANTASIVU_MALLI_ENNUSTE), RECT{0, 0, 200, 30}), 0);
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_seuranta").empty());
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(sarjat[0].Seurantauusin, static_cast<std::uint32_t>(RGB(10, 20, 30)));
  EXPECT_EQ(sarjat[0].Seurantatausta, static_cast<std::uint32_t>(RGB(0, 0, 200)));
  EXPECT_EQ(sarjat[0].Seurantateksti, static_cast<std::uint32_t>(RGB(1, 2, 3)));
  EXPECT_EQ(sarjat[0].Seurantaennuste, static_cast<std::uint32_t>(RGB(4, 5, 6)));
  // The header is race data: the change is counted once, so closing asks
  // about it and the interim save takes it.
  EXPECT_EQ(muutoslaskuri, muutoksia + 1);
  // Bit 0 marks the series at index 0 as changed.
  EXPECT_NE(Testaa_Bitti(muutetut_sarjat, 0), 0);

  // The next save writes them in the header record, behind the 12-byte signature.
  const std::string polku = Polku("varit.dat");
  ASSERT_GE(Tallenna_Kisatiedosto(nullptr, polku.c_str(), 0), 0);
  const std::string tavut = Lue_Tiedosto(polku);
  // The colours are the last 16 bytes of the 288-byte header record, at offset 272. A shorter file
  // would make the substr below fail for the wrong reason.
  ASSERT_GE(tavut.size(), 12u + 288u);
  // Four little-endian 32-bit values: RGB(10, 20, 30) is 0x001E140A and is stored as 0A 14 1E 00.
  // The length is given because the text contains zero bytes, at the first of which the string
  // would otherwise end.
  const std::string odotetut("\x0A\x14\x1E\x00\x00\x00\xC8\x00\x01\x02\x03\x00\x04\x05\x06\x00", 16);
  EXPECT_EQ(tavut.substr(12 + 272, 16), odotetut);
  // Reading the file back shows that the reader finds the colours at the same place as the writer
  // put them.
  Luettu_Kisa kisa;
  ASSERT_GE(Lue_Kisatiedosto(nullptr, polku.c_str(), kisa), 0);
  ASSERT_FALSE(kisa.sarjat.empty());
  EXPECT_EQ(kisa.sarjat[0].Seurantauusin, static_cast<std::uint32_t>(RGB(10, 20, 30)));
  EXPECT_EQ(kisa.sarjat[0].Seurantaennuste, static_cast<std::uint32_t>(RGB(4, 5, 6)));
}

// ---- The other values ------------------------------------------------------------------

TEST_F(Seurantasivut, ArvotTallentuvatJaLogolinkkiIlmanValintaaOnYksi) {
  const std::uint32_t muutoksia = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(Polku("logot.csv"));
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    // No logos: the link and picture controls are off.
    EXPECT_TRUE(Valittu(sivu, SEURANTASIVU_KOODIT));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_LOGOTIEDOSTO)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_KUVAKANSIO)));
    pftest::Click(sivu, SEURANTASIVU_LOGOT);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_LOGOTIEDOSTO)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_LOGOKENTTA)));
    // The PNG choice belongs to the pictures, so it stays off when logos are chosen.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_PNG)));
    // Clears the selection in the key field list. Applied like this, the link becomes 1 and does
    // not keep the earlier 12.
    SendDlgItemMessage(sivu, SEURANTASIVU_LOGOKENTTA, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    pftest::Click(sivu, SEURANTASIVU_HAKU);
    EXPECT_EQ(Teksti(sivu, SEURANTASIVU_LOGOTIEDOSTO), Polku("logot.csv"));
    pftest::TypeText(sivu, SEURANTASIVU_LAHTO_ODOTUS, "90");
    pftest::TypeText(sivu, SEURANTASIVU_VALI_PARHAAT, "7");
    // Entered in seconds and kept in milliseconds: 12 becomes 12000.
    pftest::TypeText(sivu, SEURANTASIVU_NAYTTO_MAX, "12");
    pftest::Click(sivu, SEURANTASIVU_ENNUSTE_VIIMEINEN);
    // The third of the accuracy radios, whose ids follow one another. The setting is stored as a
    // character, '?' for this one.
    pftest::Click(sivu, SEURANTASIVU_TARKKUUS_1 + 2);
    // A click on a disabled radio must change nothing, so flagsformat is still 1 afterwards.
    pftest::Click(sivu, SEURANTASIVU_PNG);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(logos, 1);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(logolink, 1);
  EXPECT_EQ(std::string(logo_file), Polku("logot.csv"));
  // The file was asked for in the working folder, CSV files first.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].caption, "Mistä CSV haetaan");
  EXPECT_EQ(vastaaja.shown[0].text, "*.csv");
  // Compares just the first name and pattern pair, which is 17 characters long; whatever filters
  // follow are left open.
  EXPECT_EQ(vastaaja.shown[0].filter.substr(0, 17), "Excel Files|*.csv");
  EXPECT_EQ(Lahto_Odotus, 90);
  EXPECT_EQ(Valiaika_Parhaat, 7);
  EXPECT_EQ(maalinaytto_max, 12000);
  EXPECT_EQ(ennuste, 2);
  EXPECT_EQ(Seurantatarkkuus, '?');
  EXPECT_EQ(flagsformat, 1);  // the PNG radio is off without the pictures
  EXPECT_EQ(muutoslaskuri, muutoksia);  // the colours stayed as they were
  EXPECT_EQ(Ini("Oletus", "logolink"), "1");
  EXPECT_EQ(Ini("Oletus", "ennuste"), "2");
  EXPECT_EQ(Ini("Lähtö", "Odotus"), "90");
}

TEST_F(Seurantasivut, LippukuvatJaTuntematonAvainkentta) {
  flags = 1;
  std::strcpy(flags_path, "liput/");
  // A key field that the list does not contain. The page shows a fallback name for it, but must
  // not store that choice over the 55.
  logolink = 55;
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    EXPECT_TRUE(Valittu(sivu, SEURANTASIVU_LIPUT));
    EXPECT_EQ(Teksti(sivu, SEURANTASIVU_KUVAKANSIO), "liput/");
    EXPECT_EQ(Teksti(sivu, SEURANTASIVU_LOGOKENTTA), "Kilpailijan nimi");
    // The button that looks for a logo file is off, because pictures and logos are alternatives
    // and pictures are chosen here.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sivu, SEURANTASIVU_HAKU)));
    pftest::Click(sivu, SEURANTASIVU_PNG);
    pftest::TypeText(sivu, SEURANTASIVU_KUVAKANSIO, "http://kuvat/");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(logos, 0);
  // The picture folder may also be a web address and is stored exactly as typed.
  EXPECT_STREQ(flags_path, "http://kuvat/");
  EXPECT_EQ(flagsformat, 2);
  EXPECT_EQ(logolink, 55);  // only the link choice stores the key field
}

struct Loppuaika {
  // The value of maalilista before the page is opened.
  unsigned char ennen;
  bool tyhjenee;
};

class Loppuaikanaytto : public Seurantasivut, public ::testing::WithParamInterface<Loppuaika> {};

// Switching the finish display on from off empties the big clock's queue; on already, it stays.
TEST_P(Loppuaikanaytto, PaalleKytkettyTyhjentaaJonon) {
  maalilista = GetParam().ennen;
  // Starts from an empty queue with the single entry 5, so the next take returns either 5 or -1
  // for an empty queue.
  Alusta_Maalijono();
  Lisaa_Maalijonoon(5);
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    // Clicks only when the box is off. In the case that starts with the display on, a click would
    // turn it off.
    if (!Valittu(sivu, SEURANTASIVU_MAALILISTA)) pftest::Click(sivu, SEURANTASIVU_MAALILISTA);
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(maalilista, 1);
  EXPECT_EQ(Ota_Maalijonosta(), GetParam().tyhjenee ? -1 : 5);
}

INSTANTIATE_TEST_SUITE_P(Tilat, Loppuaikanaytto, ::testing::Values(Loppuaika{0, true}, Loppuaika{1, false}));

// ---- The log window page ------------------------------------------------------------------

TEST_F(Seurantasivut, NegatiivinenKorkeusNakyyPisteinaJaMalliSeuraaRukseja) {
  // A negative height is in pixels. At 96 dots per inch, 16 * 72 / 96 = 12 points, which is what
  // the field shows and what OK stores, though nobody typed it.
  Journal_Korkeus = -16;
  Arkki(ASETUSSIVU_LOKISEURANTA, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Teksti(sivu, LOKISIVU_KORKEUS), "12");
    EXPECT_EQ(Teksti(sivu, LOKISIVU_KIRJASINLAJI), "DejaVu Sans");
    EXPECT_FALSE(Valittu(sivu, LOKISIVU_SEURA));
    const std::vector<std::string> alussa = {"Kyselyt netistä näkyy näin 5", "Maali näkyy näin 4",
                                             "Väliajat tällä värillä 3",      "Lähtötapahtumat näin 2",
                                             "Sakkotapahtumat näkyy näin 1",  "Kaikki muut näkyvät näin 0"};
    EXPECT_EQ(Mallirivit(sivu), alussa);
    HWND lista = GetDlgItem(sivu, LOKISIVU_MALLI);
    // The lines are as high as the text, and drawn on their colours.
    EXPECT_GE(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0), 12);
    // The first sample line is of kind 5, so it takes the last colour of the table. 0x000080 has
    // its only byte in red and equals RGB(128, 0, 0).
    EXPECT_GT(Varin_Pisteet(lista, RGB(128, 0, 0)), 20);  // Vari_5 0x000080
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_lokiseuranta").empty());

    pftest::Click(sivu, LOKISIVU_MAALI);
    pftest::Click(sivu, LOKISIVU_POLLAUS);
    pftest::Click(sivu, LOKISIVU_VAIKA);  // the relay splits still show splits
    const std::vector<std::string> muutettu = {"Kellojen pollauksia ei näytetä 5", "Maali näkyisi näin 4",
                                               "Väliajat tällä värillä 3",          "Lähtötapahtumat näin 2",
                                               "Sakkotapahtumat näkyy näin 1",      "Kaikki muut näkyvät näin 0"};
    EXPECT_EQ(Mallirivit(sivu), muutettu);
    // With both split boxes off, the line changes to say how splits would look if they were
    // chosen.
    pftest::Click(sivu, LOKISIVU_JOUKKUEVAIKA);
    EXPECT_EQ(Mallirivit(sivu)[2], "Väliajat näin, jos rasti olisi 3");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Journal_Korkeus, 12);
  // The start value 0xFE has seven bits set and four boxes were cleared above, which leaves these
  // three.
  EXPECT_EQ(historiavalinnat, HISTORIA_LAHDOT | HISTORIA_SAKOT | HISTORIA_MUUT_MUUTOKSET);
  EXPECT_EQ(Ini("Journal", "Maali"), "0");
  EXPECT_EQ(Ini("Journal", "Startti"), "1");
  EXPECT_EQ(Ini("Journal", "Korkeus"), "12");
}

struct Mallirivi {
  const char* nimi;
  int rivi;          // line of the sample, from the top
  COLORREF tausta;   // its kind's colour (the defaults)
  COLORREF teksti;   // the text over it, as the window draws it
};
class Lokimallin_Varit : public Seurantasivut, public ::testing::WithParamInterface<Mallirivi> {};
// GoogleTest finds this through the type's own namespace, so it has to stay beside Mallirivi. A
// failing case is then printed by its name and not as raw bytes.
void PrintTo(const Mallirivi& m, std::ostream* os) { *os << m.nimi; }

// Each sample line looks as the window's line of that kind: its colour across
// the line, the text over it in the colour that reads on it.
TEST_P(Lokimallin_Varit, RiviPiirtyyKuinIkkunassa) {
  const Mallirivi& m = GetParam();
  Arkki(ASETUSSIVU_LOKISEURANTA, [&](HWND arkki, HWND sivu) {
    HWND lista = GetDlgItem(sivu, LOKISIVU_MALLI);
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    // The points tested below are multiples of the line height; with a height of 0 every case
    // would look at the same line.
    ASSERT_GE(korkeus, 12);
    RECT alue{};
    GetClientRect(lista, &alue);
    // Past the text too, the line is in its colour.
    EXPECT_EQ(pftest::ShownPixel(lista, alue.right - 5, m.rivi * korkeus + 2), m.tausta);
    EXPECT_GT(Rivin_Pisteet(lista, m.rivi, m.tausta), 400);
    // Only pixels of exactly the text colour are counted, hence a much lower limit than for the
    // background.
    EXPECT_GT(Rivin_Pisteet(lista, m.rivi, m.teksti), 15);
    pftest::Click(arkki, IDCANCEL);
  });
}

// White text goes on the dark colours and on red, black text on both greys and on white.
INSTANTIATE_TEST_SUITE_P(Lajit, Lokimallin_Varit,
                         ::testing::Values(Mallirivi{"Pollaus", 0, 0x000080, 0xFFFFFF},
                                           Mallirivi{"Maali", 1, 0x0000FF, 0xFFFFFF},
                                           Mallirivi{"Valiajat", 2, 0x808080, 0x000000},
                                           Mallirivi{"Lahdot", 3, 0xC0C0C0, 0x000000},
                                           Mallirivi{"Sakot", 4, 0x000000, 0xFFFFFF},
                                           Mallirivi{"Muut", 5, 0xFFFFFF, 0x000000}));

TEST_F(Seurantasivut, LokinVariJaaPeruttaessaJaKirjasinKerrotaanIkkunalle) {
  historia_ = Luo_Testi_Ikkuna("SeurantasivunHistoria", Kirjaava_Proseduuri, "LAST5");
  // The page sends its notices to this global, so pointing it at the recording window lets the
  // test read them.
  historiaikkuna = historia_;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueColour(RGB(200, 100, 50));
  vastaaja.QueueFont("DejaVu Serif", 15, 400);
  Arkki(ASETUSSIVU_LOKISEURANTA, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, LOKISIVU_POLLAUSVARI);
    EXPECT_GT(Varin_Pisteet(GetDlgItem(sivu, LOKISIVU_MALLI), RGB(200, 100, 50)), 20);
    pftest::TypeText(sivu, LOKISIVU_KORKEUS, "9");
    pftest::Click(sivu, LOKISIVU_VAIHDA);
    // Lets waiting messages be handled before the fields are read.
    pftest::Pump();
    EXPECT_EQ(Teksti(sivu, LOKISIVU_KIRJASINLAJI), "DejaVu Serif");
    EXPECT_EQ(Teksti(sivu, LOKISIVU_KORKEUS), "15");
    pftest::Click(arkki, IDCANCEL);
  });
  // The chooser started from the size typed.
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  // The size is in tenths of a point, so the typed 9 arrives as 90.
  EXPECT_EQ(vastaaja.shown[1].size, 90);
  EXPECT_EQ(vastaaja.shown[1].text, "DejaVu Sans");
  // The colour and the chosen font stay; the window was told of the font.
  EXPECT_EQ(Journal_Varit[5], static_cast<std::uint32_t>(RGB(200, 100, 50)));
  EXPECT_STREQ(Journal_Kirjasinlaji, "DejaVu Serif");
  EXPECT_EQ(Journal_Korkeus, 15);
  auto viestit = Ikkunan_Viestit(historia_, WM_COMMAND);
  // Exactly one notice: the font choice sends it and the Cancel that follows adds no second one.
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(LOWORD(viestit[0].wParam), HISTORIA_UUSI_KIRJASIN);
  EXPECT_EQ(viestit[0].lParam, HISTORIA_PAIKALLAAN);

  // Forgets the first notice, so that the count below covers only the height typed and accepted
  // with OK.
  kirjatut_viestit.clear();
  Arkki(ASETUSSIVU_LOKISEURANTA, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, LOKISIVU_KORKEUS, "11");
    pftest::Click(arkki, IDOK);
  });
  EXPECT_EQ(Journal_Korkeus, 11);
  viestit = Ikkunan_Viestit(historia_, WM_COMMAND);
  ASSERT_EQ(viestit.size(), 1u);
  EXPECT_EQ(LOWORD(viestit[0].wParam), HISTORIA_UUSI_KIRJASIN);
  // RGB(200, 100, 50) with blue first: 50 is 32, 100 is 64 and 200 is C8. The colour was chosen in
  // the sheet that was cancelled, and this later OK writes it out.
  EXPECT_EQ(Ini("Journal", "Vari_5"), "0x3264C8");
}

}  // namespace

namespace {

// Display seconds whose ms do not fit are refused before anything is applied.
TEST_F(Seurantasivut, LiianSuuriNayttoaikaEstaaPoistumisen) {
  maalinaytto_min = 4000;
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    // 999999999 seconds would be 999999999000 milliseconds, far above the 2147483647 that a 32-bit
    // integer can hold.
    pftest::TypeText(sivu, SEURANTASIVU_NAYTTO_MIN, "999999999");
    // A valid value beside the bad one. It must not be applied while the page is refused, or half
    // of the settings would change.
    pftest::TypeText(sivu, SEURANTASIVU_LAHTO_ODOTUS, "77");
    pftest::Click(arkki, IDOK);
    // The refused OK has to leave the sheet open, with the fields ready to be corrected.
    ASSERT_TRUE(IsWindow(arkki));
    EXPECT_EQ(maalinaytto_min, 4000);
    EXPECT_NE(Lahto_Odotus, 77);
    pftest::TypeText(sivu, SEURANTASIVU_NAYTTO_MIN, "6");
    pftest::Click(arkki, IDOK);
  });
  // One message in all: the corrected 6 passes at the second OK and is stored as 6000.
  EXPECT_EQ(vastaaja.Texts(), std::vector<std::string>{"Luku on liian suuri tähän asetukseen."});
  EXPECT_EQ(maalinaytto_min, 6000);
  EXPECT_EQ(Lahto_Odotus, 77);
}

}  // namespace

namespace {

// Without race tables the page still opens and applies its own values; the
// colours have no header to go to.
TEST_F(Seurantasivut, IlmanKisataulujaSivuAvautuu) {
  const std::uint32_t muutoksia = muutoslaskuri;
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueColour(RGB(10, 20, 30));
  // The table pointer is put aside and set to null while the sheet is open, which is the state
  // with no race loaded.
  Sarja* const taulut = sarjat;
  sarjat = nullptr;
  Arkki(ASETUSSIVU_SEURANTA, [&](HWND arkki, HWND sivu) {
    pftest::Click(sivu, SEURANTASIVU_UUSIN);
    pftest::TypeText(sivu, SEURANTASIVU_LAHTO_ODOTUS, "45");
    pftest::Click(arkki, IDOK);
  });
  // Restored before the checks, since the last of them reads through the pointer.
  sarjat = taulut;
  EXPECT_EQ(Lahto_Odotus, 45);
  EXPECT_EQ(muutoslaskuri, muutoksia);
  // The colour chosen while there was no table must not turn up later in the series.
  EXPECT_EQ(sarjat[0].Seurantauusin, 0x00FF00u);
}

}  // namespace
