// The clock-code table as the operator edits it: which keys of the section
// it shows, which rows it takes, what saving writes and that the run-time map
// follows at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/aikakanavat.h"
#include "devices/aikakoodidialogi.h"
#include "devices/lukijat.h"
#include "frame/komennot.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/yhteiset.h"
#include "resources/resurssit.h"
#include "support/testikansio.h"
#include "porttitesti.h"

namespace {

// The script works inside the open table; what is checked after Avaa is the state once the table
// has closed. The scripts and the channel map outlive a test, so TearDown clears both.
class Aikakoodidialogi : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    Rekisteroi_Resurssit();
    omistaja_ = Luo_Testi_Ikkuna("AikakooditOmistaja", DefWindowProc);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    DestroyWindow(omistaja_);
    Lue_Aikakoodit("Ei_asetuksia");
    Testikansio::TearDown();
  }

  // Opens the table from the menu command with the script inside it.
  void Avaa(std::function<void(HWND)> skripti) {
    // The script has to be in place before the command, because the command opens the table and
    // returns only when it has closed.
    pftest::OnDialog("AIKAKOODIT", std::move(skripti));
    CmdAikakoodit(omistaja_, 40328, 0, 0);
  }
  static std::vector<std::string> Rivit(HWND d) {
    std::vector<std::string> rivit;
    const LRESULT n = SendDlgItemMessage(d, AIKAKOODIT_LISTA, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so the buffer must simply be larger than any row; a row
      // here is five characters, such as "007=A".
      char rivi[64] = "";
      SendDlgItemMessage(d, AIKAKOODIT_LISTA, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
      rivit.emplace_back(rivi);
    }
    return rivit;
  }
  static std::string Teksti(HWND d, int id) {
    char teksti[64] = "";
    GetDlgItemText(d, id, teksti, sizeof teksti);
    return teksti;
  }
  // The button is pressed whatever the fields hold. Whether the row was taken is for the caller to
  // check.
  static void Lisaa(HWND d, const char* numero, const char* kirjain) {
    pftest::TypeText(d, AIKAKOODIT_NUMERO, numero);
    pftest::TypeText(d, AIKAKOODIT_KIRJAIN, kirjain);
    pftest::Click(d, AIKAKOODIT_LISAA);
  }
  std::string Avain(const char* avain) const {
    char arvo[64];
    // The default "(ei)" marks a missing key, which an empty string could not tell from a key with
    // an empty value.
    GetPrivateProfileString(AIKAKOODIEN_OSIO, avain, "(ei)", arvo, sizeof arvo, ini_polku);
    return arvo;
  }
  static bool Tallennus_Sallittu(HWND d) { return IsWindowEnabled(GetDlgItem(d, AIKAKOODIT_TALLETA)) != FALSE; }

  HWND omistaja_ = nullptr;
  pftest::ScriptedResponder vastaaja_;  // the leaving question of a script that ends with changes
};

// Only two of the six keys become rows. "12" is shown padded to three digits, 300 is above the
// highest code 255, '~' is not an accepted letter and "X14" is not a number. OLETUS goes to its
// own field instead of the list.
TEST_F(Aikakoodidialogi, NayttaaVainKelvollisetAvaimet) {
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "007", "A", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "12", "V", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "300", "B", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "013", "~", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "X14", "C", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "OLETUS", "K", ini_polku);
  // The checks sit inside the script, so without this flag the test would pass even if the table
  // never opened.
  bool ajettu = false;
  Avaa([&](HWND d) {
    ajettu = true;
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"007=A", "012=V"}));
    EXPECT_EQ(Teksti(d, AIKAKOODIT_OLETUS), "K");
    // Filling the table from the settings does not count as a change.
    EXPECT_FALSE(Tallennus_Sallittu(d));
    EXPECT_FALSE(pftest::SavePicture(d, "aikakoodit").empty());
  });
  EXPECT_TRUE(ajettu);
}

TEST_F(Aikakoodidialogi, OletuskanavaOnM) {
  Avaa([&](HWND d) { EXPECT_EQ(Teksti(d, AIKAKOODIT_OLETUS), "M"); });
}

// The table is stricter than the run-time map, which takes codes up to 999 and the letter '!'.
// Here 255 is the last code and '"' is accepted, while '!' just below it is not. An empty number
// or letter adds nothing.
TEST_F(Aikakoodidialogi, LisaaVainKelvollisetRivit) {
  struct Tapaus {
    const char* numero;
    const char* kirjain;
    bool lisataan;
  };
  const Tapaus tapaukset[] = {
      {"255", "A", true}, {"256", "A", false}, {"0", "\"", true}, {"5", "!", false}, {"6", "{", false},
      {"", "A", false},   {"7", "", false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.numero) + "=" + t.kirjain);
    // The table is opened again for each case and nothing is saved, so the list starts empty and
    // its size shows the one attempt.
    Avaa([&](HWND d) {
      Lisaa(d, t.numero, t.kirjain);
      EXPECT_EQ(Rivit(d).size(), t.lisataan ? 1u : 0u);
      EXPECT_EQ(Tallennus_Sallittu(d), t.lisataan);
      if (t.lisataan) {
        EXPECT_EQ(Teksti(d, AIKAKOODIT_NUMERO), "");
      }
      pftest::Click(d, AIKAKOODIT_TYHJAA);  // nothing to ask when leaving
    });
  }
}

// The list is kept in order, so 007=A stands before 007=B although it was typed later. Of rows
// with the same code the first in the list is saved, hence 'A'.
TEST_F(Aikakoodidialogi, SamanKoodinEnsimmainenRiviTallentuuJaKarttaSeuraa) {
  // A key already in the settings and in the map shows that saving replaces the whole section: 009
  // must be gone afterwards, not merely joined by the new rows.
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "009", "C", ini_polku);
  Lue_Aikakoodit(AIKAKOODIEN_OSIO);
  ASSERT_EQ(Koodin_Aikakanava(9), 'C');
  ASSERT_EQ(Koodin_Aikakanava(7), 'M');
  Avaa([&](HWND d) {
    pftest::Click(d, AIKAKOODIT_TYHJAA);
    EXPECT_FALSE(Tallennus_Sallittu(d));
    Lisaa(d, "7", "B");
    Lisaa(d, "7", "A");
    Lisaa(d, "20", "L");
    pftest::TypeText(d, AIKAKOODIT_OLETUS, "K");
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"007=A", "007=B", "020=L"}));
    pftest::Click(d, AIKAKOODIT_TALLETA);
    // Saving uses up the changes, so the way out asks nothing and the responder has shown no
    // prompt.
    EXPECT_FALSE(Tallennus_Sallittu(d));
    pftest::Click(d, AIKAKOODIT_PALUU);
    EXPECT_FALSE(IsWindowVisible(d));
  });
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(Avain("007"), "A");
  EXPECT_EQ(Avain("020"), "L");
  EXPECT_EQ(Avain("009"), "(ei)");
  EXPECT_EQ(Avain("OLETUS"), "K");
  char avaimet[256] = "";
  // A null key name returns the names of all keys, each closed by a NUL. The 15 characters are 4 +
  // 4 + 7, and the length must be given because of the NULs inside. The literal is in parts so
  // that "\0" does not join the digits after it into another octal escape.
  const DWORD n = GetPrivateProfileString(AIKAKOODIEN_OSIO, nullptr, "", avaimet, sizeof avaimet, ini_polku);
  EXPECT_EQ(std::string(avaimet, n), std::string("007\0" "020\0" "OLETUS\0", 15));
  // The map is the saved table at once.
  EXPECT_EQ(Koodin_Aikakanava(7), 'A');
  EXPECT_EQ(Koodin_Aikakanava(20), 'L');
  // Code 9 has lost its row and gets the newly saved default 'K', not its former 'C'.
  EXPECT_EQ(Koodin_Aikakanava(9), 'K');
}

// Removing a row puts it back in the fields for editing, with the number stripped of its leading
// zeros: "042" returns as "42". The removal counts as a change to be saved.
TEST_F(Aikakoodidialogi, PoistoPalauttaaRivinKenttiin) {
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "042", "V", ini_polku);
  WritePrivateProfileString(AIKAKOODIEN_OSIO, "043", "#", ini_polku);
  Avaa([&](HWND d) {
    SendDlgItemMessage(d, AIKAKOODIT_LISTA, LB_SETCURSEL, 0, 0);
    pftest::Click(d, AIKAKOODIT_POISTA);
    EXPECT_EQ(Teksti(d, AIKAKOODIT_NUMERO), "42");
    EXPECT_EQ(Teksti(d, AIKAKOODIT_KIRJAIN), "V");
    EXPECT_EQ(Rivit(d), (std::vector<std::string>{"043=#"}));
    EXPECT_TRUE(Tallennus_Sallittu(d));
    // A letter below '0' is not put back; the row goes all the same.
    SendDlgItemMessage(d, AIKAKOODIT_LISTA, LB_SETCURSEL, 0, 0);
    pftest::Click(d, AIKAKOODIT_POISTA);
    EXPECT_EQ(Teksti(d, AIKAKOODIT_NUMERO), "43");
    // The 'V' is left over from the row removed first, because '#' was not written over it.
    EXPECT_EQ(Teksti(d, AIKAKOODIT_KIRJAIN), "V");
    EXPECT_TRUE(Rivit(d).empty());
    pftest::Click(d, AIKAKOODIT_TYHJAA);
    // The list was already empty before this click, and the removals remain unsaved changes.
    EXPECT_TRUE(Tallennus_Sallittu(d));
  });
}

// The answers are used in order: No for the return button, Yes for Escape. Both ways out ask the
// same question, and leaving with Yes drops the typed default, so the key is still missing
// afterwards.
TEST_F(Aikakoodidialogi, TallettamattomistaKysytaanPoistuttaessa) {
  pftest::ScriptedResponder& vastaaja = vastaaja_;
  vastaaja.Queue(IDNO);
  vastaaja.Queue(IDYES);
  Avaa([&](HWND d) {
    pftest::TypeText(d, AIKAKOODIT_OLETUS, "X");
    ASSERT_TRUE(Tallennus_Sallittu(d));
    pftest::Click(d, AIKAKOODIT_PALUU);
    EXPECT_TRUE(IsWindowVisible(d));  // No keeps the table open
    pftest::PressKey(d, VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(d));
  });
  ASSERT_EQ(vastaaja.shown.size(), 2u);
  EXPECT_EQ(vastaaja.shown[0].text, "Muutokset asetuksiin jätetään tallettamatta");
  EXPECT_EQ(vastaaja.shown[0].caption, "Varmistus");
  EXPECT_EQ(Avain("OLETUS"), "(ei)");
}

}  // namespace

namespace {

constexpr int KELLON_PORTTI = 3;

// The saved table reaches a running clock: a RaceTime 2 message with code 7
// gets the channel saved for it.
class AikakooditKellolle : public Porttitesti {
 protected:
  AikakooditKellolle() : Porttitesti(KELLON_PORTTI) {}
  // State 10 and model 446 are set before any bytes arrive, so that they are handled as the line
  // of a running RaceTime 2 clock.
  void SetUp() override {
    Porttitesti::SetUp();
    Rekisteroi_Aikakoodidialogi();
    Laite().tila = 10;
    Laite().Laitemalli = 446;
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    Porttitesti::TearDown();
  }
  // Code and time 10:30:45.123 in a RaceTime 2 line.
  std::vector<std::pair<char, std::int32_t>> Sanoma(const char* koodi) {
    // Emptied first, so that the events returned come from this line only.
    kirjatut_viestit.clear();
    std::string rivi(29, '-');
    // The code takes columns 11 to 13 and the time columns 20 to 28 as HHMMSSmmm. The code must
    // have exactly three characters: any other length would shift the time out of its place.
    rivi.replace(11, 3, koodi);
    rivi.replace(20, 9, "103045123");
    rivi += "\r\n";
    Kasittele_Laitteen_Tavut(KELLON_PORTTI, rivi.data(), static_cast<int>(rivi.size()), 0);
    return Tapahtumat();
  }
};

// Code 7 is added twice and the row with 'A' comes first in the list, so the clock gets 'A'
// although 'B' was typed first. The default field is not touched, so its 'M' is saved and code 8
// gets it.
TEST_F(AikakooditKellolle, TallennettuKanavaKellonSanomalle) {
  pftest::OnDialog("AIKAKOODIT", [](HWND d) {
    pftest::TypeText(d, AIKAKOODIT_NUMERO, "7");
    pftest::TypeText(d, AIKAKOODIT_KIRJAIN, "B");
    pftest::Click(d, AIKAKOODIT_LISAA);
    pftest::TypeText(d, AIKAKOODIT_NUMERO, "7");
    pftest::TypeText(d, AIKAKOODIT_KIRJAIN, "A");
    pftest::Click(d, AIKAKOODIT_LISAA);
    pftest::Click(d, AIKAKOODIT_TALLETA);
    pftest::Click(d, AIKAKOODIT_PALUU);
  });
  DialogBoxParam(nullptr, "AIKAKOODIT", paaikkuna, DlgAikakoodit, 0);
  using Tapahtumat_t = std::vector<std::pair<char, std::int32_t>>;
  // 10:30:45.123 is 37845 seconds and 123 ms after midnight.
  EXPECT_EQ(Sanoma("007"), (Tapahtumat_t{{'A', 37845123}}));
  // A code not in the table gets the default channel saved with it.
  EXPECT_EQ(Sanoma("008"), (Tapahtumat_t{{'M', 37845123}}));
}

}  // namespace
