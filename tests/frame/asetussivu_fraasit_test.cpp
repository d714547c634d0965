// The settings page "Käännökset": the label section and the texts of its
// label keys, written to Vantra.ini at once and read by the printers.
#include "frame/asetussivu_fraasit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/asetusarkki.h"
#include "frame/listaasetukset.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/propsheet.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/asetukset.h"
#include "racedata/kilpailija.h"
#include "racedata/otsikot.h"
#include "racedata/sarja.h"
#include "racedata/tekstikentat.h"
#include "racedata/tulostus.h"
#include "racedata/yhteiset.h"
#include "results/tuloslistat.h"
#include "results/tulosteet.h"
#include "support/asetusarkki_testi.h"

namespace {

constexpr char HYLKAYS[] = "Kieliversion TÄYTYY alkaa 'Otsikot'Ei ala 'Otsikot'";

class Fraasisivu : public Asetusarkkitesti {
 protected:
  std::vector<Asetuksen_Paikka> Asetukset() const override {
    return {Paikka(kielisivu),           Paikka(asetukset_tallessa),    Paikka(Tulostus_Ulkopuoliset),
            Paikka(Tulostus_Keskeytykset), Paikka(Tulostus_Vaintulos),  Paikka(Tulostus_Poissaolijat),
            Paikka(Tilastot),            Paikka(SPOMAERITTELY),         Paikka(tulostuksen_rivimalli),
            Paikka(tulostuksen_historia), Paikka(varoitukset),          Paikka(Sivu),
            Paikka(rivinloppu),          Paikka(rivinlopun_pituus)};
  }
  void SetUp() override {
    Asetusarkkitesti::SetUp();
    std::snprintf(kielisivu, sizeof kielisivu, "%s", "Otsikot");
  }
  void TearDown() override {
    if (tulostus_) {
      Vaihda_Tulostuskohde(EI_TULOSTETA);
      Nollaa_Tulostintila();
      tulostusrivi = EI_ARKKIA;
    }
    Asetusarkkitesti::TearDown();
  }

  static std::vector<std::string> Kielet(HWND sivu) {
    std::vector<std::string> nimet;
    const LRESULT n = SendDlgItemMessage(sivu, FRAASI_KIELI, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char nimi[200] = "";
      SendDlgItemMessage(sivu, FRAASI_KIELI, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(nimi));
      nimet.emplace_back(nimi);
    }
    return nimet;
  }
  static std::vector<std::string> Rivit(HWND sivu) {
    std::vector<std::string> rivit;
    const LRESULT n = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char rivi[200] = "";
      SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }
  static int Paikka_Listassa(HWND sivu, const char* teksti) {
    return static_cast<int>(SendDlgItemMessage(sivu, FRAASI_LISTA, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(teksti)));
  }
  // Chooses the line of the list as the operator would.
  static void Valitse_Rivi(HWND sivu, const char* teksti) {
    const int i = Paikka_Listassa(sivu, teksti);
    ASSERT_GE(i, 0) << teksti;
    SendDlgItemMessage(sivu, FRAASI_LISTA, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessage(sivu, WM_COMMAND, MAKEWPARAM(FRAASI_LISTA, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(sivu, FRAASI_LISTA)));
    pftest::Pump();
  }
  static std::string Valittu_Rivi(HWND sivu) {
    const LRESULT i = SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETCURSEL, 0, 0);
    if (i < 0) return "(ei valintaa)";
    char rivi[200] = "";
    SendDlgItemMessage(sivu, FRAASI_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    return rivi;
  }
  static bool Kaytossa(HWND sivu, int id) { return IsWindowEnabled(GetDlgItem(sivu, id)) != FALSE; }

  // The lines of a section of the file as written, "key=value".
  std::vector<std::string> Osion_Rivit(const std::string& osio) const {
    std::vector<std::string> rivit;
    bool sisalla = false;
    for (const std::string& rivi : Jaa_Riveiksi(Lue_Tiedosto(Polku("Vantra.ini")))) {
      if (!rivi.empty() && rivi[0] == '[') {
        sisalla = rivi == "[" + osio + "]";
        continue;
      }
      if (sisalla && !rivi.empty()) rivit.push_back(rivi);
    }
    return rivit;
  }

  // The result lists of a class of one finisher, printed to a print file; its text.
  std::string Tulostettu_Tuloslista() {
    if (sarja_ == 0) {
      Tulostus_Ulkopuoliset = 1;
      Tulostus_Keskeytykset = 1;
      Tulostus_Vaintulos = 0;
      Tulostus_Poissaolijat = 1;
      Tilastot = 0;
      SPOMAERITTELY = 1;
      varoitukset = 0;
      tulostuksen_rivimalli = 21;
      tulostuksen_historia = 60;
      Kopioi_Teksti_Kenttaan(sarjat[0].Classname, "Testikisat", sizeof sarjat[0].Classname);
      sarja_ = Tee_Testisarja("H21");
      EXPECT_GT(sarja_, 0);
      Sarja& s = sarjat[sarja_];
      s.LiputA |= SARJA_A_AJAN_MUKAAN_SIJOITUS;
      s.BestSeqFields_First = JARJESTYSKENTTA_TULOS;
      const int k = Lisaa_Kilpailija(sarja_, 1, "Nopea Nuutti", 0);
      EXPECT_GE(k, 0);
      Kilpailija* kilpailija = Kilpailija_Paikassa(k);
      kilpailija->Starttime = 36000000;
      kilpailija->Finishtime = 36000000 + 3600000;
      kilpailija->Totaltime = 3600000;
      kilpailija->Rank = 1;
    }
    const std::string polku = Polku("tuloste.txt");
    tulostus_ = true;
    Sivu = Vaihda_Tulostuskohde(TULOSTUSTIEDOSTOON);
    Sivu = 64;
    tulostustiedosto = std::fopen(polku.c_str(), "wb");
    EXPECT_NE(tulostustiedosto, nullptr);
    std::memcpy(rivinloppu, "\r\n", 3);
    rivinlopun_pituus = 2;
    const std::int16_t sarjalista[] = {static_cast<std::int16_t>(sarja_), 0};
    Tulosta_Tuloslistat(sarjalista, 1);
    Vaihda_Tulostuskohde(EI_TULOSTETA);
    return Lue_Tiedosto(polku);
  }

  int sarja_ = 0;
  bool tulostus_ = false;
};

}  // namespace

// The sections whose names begin with "Otsikot" are offered, the one in use chosen.
TEST_F(Fraasisivu, OffersTheLabelSectionsOnly) {
  WritePrivateProfileString("Otsikot", "TUOT", "\"TULOKSET\"", ini_polku);
  WritePrivateProfileString("OtsikotEN", "TUOT", "\"RESULTS\"", ini_polku);
  WritePrivateProfileString("Labels", "TUOT", "\"ERGEBNISSE\"", ini_polku);
  WritePrivateProfileString("otsikotfi", "Nro", "\"Nro\"", ini_polku);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Kielet(sivu), (std::vector<std::string>{"Otsikot", "OtsikotEN", "otsikotfi"}));
    EXPECT_EQ(Teksti(sivu, FRAASI_KIELI), "Otsikot");
    const std::vector<std::string> rivit = Rivit(sivu);
    ASSERT_EQ(rivit.size(), 192u);
    // Sorted, each label in its current text as the printers get it (the
    // profile read drops blanks at the end of a default).
    EXPECT_EQ(rivit.front(), "   Sarjan  Ensimmäisen   Kilpailijoita     Lähtö-");
    EXPECT_EQ(rivit[1], "   tunnus  lähtöaika    kpl  lähtönumerot    väli");
    EXPECT_EQ(rivit.back(), "Yhteistulos");
    EXPECT_NE(Paikka_Listassa(sivu, "TULOKSET"), -1);
    EXPECT_EQ(Paikka_Listassa(sivu, "T U L O K S E T"), -1);
    EXPECT_EQ(Valittu_Rivi(sivu), "(ei valintaa)");
    for (int id : {FRAASI_VAIHDA, FRAASI_MUUTA, FRAASI_POISTA}) EXPECT_FALSE(Kaytossa(sivu, id)) << id;
    pftest::Pump();
    EXPECT_FALSE(pftest::SavePicture(sivu, "asetus_fraasit").empty());
    // The fixed-pitch font lives while the page is active.
    EXPECT_NE(SendDlgItemMessage(sivu, FRAASI_LISTA, WM_GETFONT, 0, 0), 0);
    PropSheet_SetCurSel(arkki, ASETUSSIVU_PERUS);
    EXPECT_EQ(SendDlgItemMessage(sivu, FRAASI_LISTA, WM_GETFONT, 0, 0), 0);
    pftest::Click(arkki, IDCANCEL);
  });
}

// The section in use shows as itself, also before the file has it; a longer
// name beginning with it is not taken for it.
TEST_F(Fraasisivu, SectionInUseIsChosenExactly) {
  WritePrivateProfileString("OtsikotEN", "TUOT", "\"RESULTS\"", ini_polku);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Kielet(sivu), (std::vector<std::string>{"Otsikot", "OtsikotEN"}));
    EXPECT_EQ(Teksti(sivu, FRAASI_KIELI), "Otsikot");
    EXPECT_NE(Paikka_Listassa(sivu, "T U L O K S E T"), -1);
    pftest::Click(arkki, IDCANCEL);
  });
}

// A typed section becomes the label section at once, with "Nro" in it.
TEST_F(Fraasisivu, TypedSectionIsTakenAndCreated) {
  WritePrivateProfileString("Otsikot", "TUOT", "\"TULOKSET\"", ini_polku);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, FRAASI_KIELI, "OtsikotSV");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_VAIHDA));
    pftest::Click(sivu, FRAASI_VAIHDA);
    EXPECT_STREQ(kielisivu, "OtsikotSV");
    EXPECT_EQ(Ini("Oletus", "Kieli"), "OtsikotSV");
    EXPECT_EQ(Osion_Rivit("OtsikotSV"), (std::vector<std::string>{"Nro=\"Nro\""}));
    // The page shows the new section: its texts, and it among the sections.
    EXPECT_EQ(Kielet(sivu), (std::vector<std::string>{"Otsikot", "OtsikotSV"}));
    EXPECT_EQ(Teksti(sivu, FRAASI_KIELI), "OtsikotSV");
    EXPECT_NE(Paikka_Listassa(sivu, "T U L O K S E T"), -1);
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_VAIHDA));
    // Choosing an offered section takes it in the same way.
    const LRESULT i = SendDlgItemMessage(sivu, FRAASI_KIELI, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>("Otsikot"));
    pftest::ChooseComboItem(sivu, FRAASI_KIELI, static_cast<int>(i));
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_VAIHDA));
    pftest::Click(sivu, FRAASI_VAIHDA);
    EXPECT_STREQ(kielisivu, "Otsikot");
    EXPECT_NE(Paikka_Listassa(sivu, "TULOKSET"), -1);
    pftest::Click(arkki, IDCANCEL);
  });
  // Written at once: Cancel does not take it back.
  EXPECT_EQ(Ini("Oletus", "Kieli"), "Otsikot");
  EXPECT_EQ(Osion_Rivit("OtsikotSV"), (std::vector<std::string>{"Nro=\"Nro\""}));
}

// A label chosen while a typed section waits takes the section first.
TEST_F(Fraasisivu, ChoosingALabelTakesTheTypedSectionFirst) {
  WritePrivateProfileString("OtsikotEN", "TUOT", "\"RESULTS\"", ini_polku);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    pftest::TypeText(sivu, FRAASI_KIELI, "OtsikotEN");
    Valitse_Rivi(sivu, "T U L O K S E T");
    EXPECT_STREQ(kielisivu, "OtsikotEN");
    EXPECT_EQ(Ini("Oletus", "Kieli"), "OtsikotEN");
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_VAIHDA));
    // The same label, now in the new section's text.
    EXPECT_EQ(Valittu_Rivi(sivu), "RESULTS");
    EXPECT_EQ(Teksti(sivu, FRAASI_AVAIN), "TUOT");
    EXPECT_EQ(Teksti(sivu, FRAASI_MUUTETTU), "RESULTS");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_POISTA));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Osion_Rivit("OtsikotEN"), (std::vector<std::string>{"TUOT=\"RESULTS\"", "Nro=\"Nro\""}));
}

// A typed name that is no label section, or would break the file, is refused.
TEST_F(Fraasisivu, TypedNameIsRefused) {
  for (const char* nimi : {"English", "Otsikot]SV", "Otsikot[SV", "OtsikotSV=1", "Otsikot\tSV"}) {
    SCOPED_TRACE(nimi);
    pftest::ScriptedResponder vastaaja;
    Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
      if (std::strchr(nimi, '\t') == nullptr) {
        pftest::TypeText(sivu, FRAASI_KIELI, nimi);
      } else {  // pasted
        SetDlgItemText(sivu, FRAASI_KIELI, nimi);
        SendMessage(sivu, WM_COMMAND, MAKEWPARAM(FRAASI_KIELI, CBN_EDITCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(sivu, FRAASI_KIELI)));
      }
      pftest::Click(sivu, FRAASI_VAIHDA);
      ASSERT_EQ(vastaaja.shown.size(), 1u);
      EXPECT_EQ(vastaaja.shown[0].text, nimi);
      EXPECT_EQ(vastaaja.shown[0].caption, HYLKAYS);
      pftest::Click(arkki, IDCANCEL);
    });
    EXPECT_STREQ(kielisivu, "Otsikot");
    EXPECT_EQ(Ini("Oletus", "Kieli"), "(puuttuu)");
    EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.ini")).find("[Otsikot"), std::string::npos);
  }
}

// A label changed on the page heads the printed result lists; "&Poista" brings the built-in text back.
TEST_F(Fraasisivu, ChangedLabelHeadsThePrintedResultLists) {
  EXPECT_NE(Tulostettu_Tuloslista().find("T U L O K S E T"), std::string::npos);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    Valitse_Rivi(sivu, "T U L O K S E T");
    EXPECT_EQ(Teksti(sivu, FRAASI_ALKUPERAINEN), "T U L O K S E T");
    EXPECT_EQ(Teksti(sivu, FRAASI_MUUTETTU), "T U L O K S E T");
    EXPECT_EQ(Teksti(sivu, FRAASI_AVAIN), "TUOT");
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_MUUTA));
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_POISTA));
    pftest::TypeText(sivu, FRAASI_MUUTETTU, "RESULTS");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_MUUTA));
    pftest::Click(sivu, FRAASI_MUUTA);
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_MUUTA));
    EXPECT_EQ(Osion_Rivit("Otsikot"), (std::vector<std::string>{"TUOT=\"RESULTS\""}));
    // The line moved to its sorted place and stays chosen.
    EXPECT_EQ(Valittu_Rivi(sivu), "RESULTS");
    const std::vector<std::string> rivit = Rivit(sivu);
    const int paikka = Paikka_Listassa(sivu, "RESULTS");
    ASSERT_GT(paikka, 0);
    EXPECT_EQ(rivit[static_cast<std::size_t>(paikka) - 1], "Rata");
    EXPECT_EQ(rivit[static_cast<std::size_t>(paikka) + 1], "S E U R A L I S T A");
    EXPECT_EQ(Paikka_Listassa(sivu, "T U L O K S E T"), -1);

    const std::string tulostettu = Tulostettu_Tuloslista();
    EXPECT_NE(tulostettu.find("RESULTS"), std::string::npos) << tulostettu;
    EXPECT_EQ(tulostettu.find("T U L O K S E T"), std::string::npos);

    pftest::Click(sivu, FRAASI_POISTA);
    EXPECT_NE(Paikka_Listassa(sivu, "T U L O K S E T"), -1);
    EXPECT_EQ(Paikka_Listassa(sivu, "RESULTS"), -1);
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_POISTA));
    EXPECT_EQ(Ini("Otsikot", "TUOT"), "(puuttuu)");
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_NE(Tulostettu_Tuloslista().find("T U L O K S E T"), std::string::npos);
}

// Blanks at the ends of a stored text survive; a text shorter than two characters is not stored.
TEST_F(Fraasisivu, StoredTextKeepsItsBlanksAndOneCharacterIsNotStored) {
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    Valitse_Rivi(sivu, "Nro");
    pftest::TypeText(sivu, FRAASI_MUUTETTU, "X");
    pftest::Click(sivu, FRAASI_MUUTA);
    EXPECT_EQ(Ini("Otsikot", "Nro"), "(puuttuu)");
    // The label reader gives at most 127 characters: no more is stored.
    pftest::TypeText(sivu, FRAASI_MUUTETTU, std::string(130, 'n'));
    pftest::Click(sivu, FRAASI_MUUTA);
    EXPECT_EQ(Osion_Rivit("Otsikot"), (std::vector<std::string>{"Nro=\"" + std::string(127, 'n') + "\""}));
    pftest::TypeText(sivu, FRAASI_MUUTETTU, "  No. ");
    pftest::Click(sivu, FRAASI_MUUTA);
    EXPECT_STREQ(Lue_Otsikko("Nro", "Nro"), "  No. ");
    EXPECT_EQ(Valittu_Rivi(sivu), "  No. ");
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Osion_Rivit("Otsikot"), (std::vector<std::string>{"Nro=\"  No. \""}));
}

// Another label chosen with an edit not stored: No keeps the edit and the label.
TEST_F(Fraasisivu, UnstoredEditIsAskedAbout) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDYES);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    Valitse_Rivi(sivu, "T U L O K S E T");
    pftest::TypeText(sivu, FRAASI_MUUTETTU, "RESULTS");
    Valitse_Rivi(sivu, "Nro");
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "RESULTS");
    EXPECT_EQ(vastaaja.shown[0].caption, "Oliko muutos tarpeeton?");
    EXPECT_EQ(vastaaja.shown[0].flags, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_EQ(Valittu_Rivi(sivu), "T U L O K S E T");
    EXPECT_EQ(Teksti(sivu, FRAASI_MUUTETTU), "RESULTS");
    EXPECT_EQ(Teksti(sivu, FRAASI_AVAIN), "TUOT");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_MUUTA));
    // Choosing a section asks too; No leaves "&Vaihda" as it was.
    pftest::ChooseComboItem(sivu, FRAASI_KIELI, 0);
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[1].caption, "Oliko muutos tarpeeton?");
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_VAIHDA));
    // Yes drops it.
    Valitse_Rivi(sivu, "Nro");
    EXPECT_EQ(vastaaja.shown.size(), 3u);
    EXPECT_EQ(Teksti(sivu, FRAASI_AVAIN), "Nro");
    EXPECT_EQ(Teksti(sivu, FRAASI_MUUTETTU), "Nro");
    EXPECT_FALSE(Kaytossa(sivu, FRAASI_MUUTA));
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Ini("Otsikot", "TUOT"), "(puuttuu)");
}

// A section name longer than the label section's 127 characters cannot become
// the label section: it is not offered, so no cut name stands in for it.
TEST_F(Fraasisivu, SectionNameLongerThanTheStoreIsNotOffered) {
  const std::string pitka = "Otsikot" + std::string(140, 'x');
  const std::string pisin = "Otsikot" + std::string(120, 'x');
  WritePrivateProfileString(pitka.c_str(), "TUOT", "\"PITKA\"", ini_polku);
  WritePrivateProfileString(pisin.c_str(), "TUOT", "\"PISIN\"", ini_polku);
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    EXPECT_EQ(Kielet(sivu), (std::vector<std::string>{"Otsikot", pisin}));
    pftest::Click(arkki, IDCANCEL);
  });
}

// A write to Vantra.ini that fails is told, and the page shows nothing the file does not hold.
TEST_F(Fraasisivu, FailedWriteIsToldAndTheLabelStays) {
  pftest::ScriptedResponder vastaaja;
  Arkki(ASETUSSIVU_FRAASIT, [&](HWND arkki, HWND sivu) {
    Valitse_Rivi(sivu, "T U L O K S E T");
    pftest::TypeText(sivu, FRAASI_MUUTETTU, "TULOKSET");
    const std::string kansio = Polku("kansio.ini");
    std::filesystem::create_directory(kansio);
    std::snprintf(ini_polku, sizeof ini_polku, "%s", kansio.c_str());

    pftest::Click(sivu, FRAASI_MUUTA);
    ASSERT_EQ(vastaaja.shown.size(), 1u);
    EXPECT_EQ(vastaaja.shown[0].text, "Asetusten tallennus epäonnistui:\n" + kansio);
    EXPECT_EQ(vastaaja.shown[0].caption, "Virhe");
    EXPECT_EQ(Valittu_Rivi(sivu), "T U L O K S E T");
    EXPECT_EQ(Paikka_Listassa(sivu, "TULOKSET"), -1);
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_MUUTA));

    pftest::Click(sivu, FRAASI_POISTA);
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[1].caption, "Virhe");
    EXPECT_EQ(Teksti(sivu, FRAASI_AVAIN), "TUOT");
    EXPECT_EQ(Teksti(sivu, FRAASI_MUUTETTU), "TULOKSET");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_POISTA));

    pftest::TypeText(sivu, FRAASI_KIELI, "OtsikotSV");
    pftest::Click(sivu, FRAASI_VAIHDA);
    ASSERT_EQ(vastaaja.shown.size(), 3u);
    EXPECT_EQ(vastaaja.shown[2].caption, "Virhe");
    EXPECT_STREQ(kielisivu, "Otsikot");
    EXPECT_TRUE(Kaytossa(sivu, FRAASI_VAIHDA));

    std::snprintf(ini_polku, sizeof ini_polku, "%s", Polku("Vantra.ini").c_str());
    pftest::Click(arkki, IDCANCEL);
  });
  EXPECT_EQ(Ini("Oletus", "Kieli"), "(puuttuu)");
  EXPECT_EQ(Ini("Otsikot", "TUOT"), "(puuttuu)");
  EXPECT_EQ(Lue_Tiedosto(Polku("Vantra.ini")).find("[OtsikotSV]"), std::string::npos);
}
