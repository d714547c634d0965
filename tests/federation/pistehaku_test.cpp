// The points update: one list line into a competitor, the update run from
// the dialog, and one athlete checked on the federation's web site (a local
// HTTPS server with a test certificate stands in for it).
#include "federation/pistehaku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "federation/urheilijalistat.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/lisenssiasetukset.h"
#include "racedata/sarja.h"
#include "racedata/sarjavalinnat.h"
#include "racedata/tekstikentat.h"
#include "racedata/tietokentat.h"
#include "racedata/tietuemuutokset.h"
#include "racedata/yhteiset.h"
#include "resources/tuontipohjat.h"
#include "support/dialogiruudut.h"
#include "support/odotus.h"
#include "support/python_palvelin.h"
#include "support/testikansio.h"

namespace {

using Rivit = std::vector<std::string>;

// ---- The web host ----------------------------------------------------------------------------

// Answers every GET with the status in "tila" and the body in "vastaus";
// each request's path and header lines are written to pyynnot/NNNNNN first.
// With the argument "hiljaa" it takes connections and never answers; it
// writes "yhteys" when a client has sent something and "suljettu" when that
// client drops the connection (a bare probe of the port counts for neither).
const char* const kSkripti = R"PY(
import os, ssl, sys, socket, threading, time
from http.server import HTTPServer, BaseHTTPRequestHandler

if len(sys.argv) > 1 and sys.argv[1] == "hiljaa":
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(5)
    with open("portti.tmp", "w") as f:
        f.write(str(s.getsockname()[1]))
    os.replace("portti.tmp", "portti")
    def watch(c):
        if not c.recv(4096):
            return
        open("yhteys", "w").close()
        while c.recv(4096):
            pass
        open("suljettu", "w").close()
    while True:
        c, _ = s.accept()
        threading.Thread(target=watch, args=(c,), daemon=True).start()

count = [0]

def read(name, default):
    try:
        with open(name, "rb") as f:
            return f.read()
    except Exception:
        return default

class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    def do_GET(self):
        count[0] += 1
        name = "pyynnot/%06d" % count[0]
        with open(name + ".tmp", "w") as f:
            f.write(self.path + "\n")
            for k, v in self.headers.items():
                f.write("%s: %s\n" % (k, v))
        os.replace(name + ".tmp", name)
        code = int(read("tila", b"200").strip() or b"200")
        body = read("vastaus", b"")
        self.send_response(code)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, fmt, *args):
        with open("palvelin.log", "a") as f:
            f.write((fmt % args) + "\n")

os.makedirs("pyynnot", exist_ok=True)
server = HTTPServer(("127.0.0.1", 0), Handler)
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain("varmenne.pem", "avain.pem")
server.socket = ctx.wrap_socket(server.socket, server_side=True)
with open("portti.tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace("portti.tmp", "portti")
server.serve_forever(poll_interval=0.1)
)PY";

// Runs the script in its own folder and talks to it through files there: the test writes the
// status and body to send, the script writes the requests it got. If the folder or certificate
// cannot be made, the port stays -1, which each test catches with ASSERT_GT before using the
// server.
class Verkkopalvelin {
 public:
  explicit Verkkopalvelin(bool hiljaa = false) {
    if (!palvelin_.Tee_Kansio("fis_verkko")) return;
    varmenne_ = palvelin_.Tee_Varmenne();
    if (varmenne_.empty()) return;
    portti_ = palvelin_.Kaynnista(kSkripti, hiljaa ? "hiljaa" : "");
  }
  int Portti() const { return portti_; }
  // Tells whether the script has written one of its marker files, such as "yhteys" or "suljettu"
  // in silent mode.
  bool On(const char* tiedosto) const { return std::filesystem::exists(palvelin_.Kansio() + "/" + tiedosto); }
  const std::string& Varmenne() const { return varmenne_; }
  // The script reads both files anew for each request, so this must be called before the search
  // that should get the answer. Until then it answers 200 with an empty body.
  void Vastaa(int tila, const std::string& runko) {
    Kirjoita_Tiedosto(palvelin_.Kansio() + "/vastaus", runko);
    Kirjoita_Tiedosto(palvelin_.Kansio() + "/tila", std::to_string(tila));
  }
  // Each request: its path, then its header lines.
  std::vector<std::vector<std::string>> Pyynnot() const {
    // Collects the requests in order of arrival, one inner vector per request.
    std::vector<std::string> nimet;
    std::error_code virhe;
    // With the error code given, a folder that does not exist yields an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(palvelin_.Kansio() + "/pyynnot", virhe)) {
      const std::string nimi = e.path().filename().string();
      // A name with a dot is a ".tmp" file still being written. The script renames it when
      // complete, so only whole requests are read.
      if (nimi.find('.') == std::string::npos) nimet.push_back(nimi);
    }
    // Directory order is not defined. The names are padded to six digits, so text order is arrival
    // order: 000002 sorts before 000010.
    std::sort(nimet.begin(), nimet.end());
    std::vector<std::vector<std::string>> pyynnot;
    for (const std::string& nimi : nimet) {
      std::istringstream sisalto(Lue_Tiedosto(palvelin_.Kansio() + "/pyynnot/" + nimi));
      std::vector<std::string> rivit;
      for (std::string rivi; std::getline(sisalto, rivi);) rivit.push_back(rivi);
      pyynnot.push_back(rivit);
    }
    return pyynnot;
  }

 private:
  Python_Palvelin palvelin_;
  std::string varmenne_;
  int portti_ = -1;
};

const char* const VASTAUS =
    "<html><body><athlete>"
    "<name>RINNE Aamu (SWE)</name><status>O</status>"
    "<fispoints><points type=\"DI\"><value>120.50</value><season>2026</season><number>7</number></points>"
    "<points type=\"SP\"><value>80.20</value></points></fispoints>"
    "<born><year>1998</year><month>3</month><day>5</day></born>"
    "</athlete></body></html>";

// Default columns: A sex, B FIS code, C surname, D forename, E birth date,
// F country, M club, N distance points, P sprint points.
const char* const LISTA =
    "M;3420321;RINNE;Aamu;05.03.1998;FIN;x;CC;x;x;x;x;Kalevan Kisa;120.50;x;80.20\r\n"
    "L;3420999;SADE;Kaisa;1999-11-02;SWE;x;CC;x;x;x;x;IFK Umea;45.00;x;38.10\r\n";

// Gives each test a race folder, list settings in memory and in the settings file, and one class
// to put athletes in. Tests either call the line update directly or drive the dialog through Avaa.
class Pistehaku : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here or the setup would go on without its ground.
    ASSERT_FALSE(HasFatalFailure());
    Rekisteroi_Tuontidialogit();
    Nollaa_Urheilijalistan_Asetukset();
    // Columns count from one: in LISTA the 14th field is 120.50, the same column the settings file
    // below calls "N".
    urheilijalista.FISPoints = 14;
    urheilijalista.koodaus = 0;
    std::snprintf(urheilijalista.filename, sizeof urheilijalista.filename, "%s", Polku("fislist.csv").c_str());
    // The settings are given twice because the line update uses the structure in memory, while the
    // dialog loads its values from the settings file when it opens.
    WritePrivateProfileString("FISLIST", "filename", urheilijalista.filename, ini_polku);
    WritePrivateProfileString("FISLIST", "FISPoints", "N", ini_polku);
    sarja_ = Tee_Testisarja("H21", 1);
    ASSERT_GT(sarja_, 0);
  }
  void TearDown() override {
    pftest::ClearDialogScripts();
    // Sharing and the listener are global, so they are switched off here as well, in case a test
    // stops before its own cleanup.
    tietueiden_jako = false;
    Rekisteroi_Tietuemuutokset(nullptr);
    // ExitDoesNotWaitForTheWeb leaves its request open on purpose, so the web connection is closed
    // before the next test.
    Sulje_FIS_WinHttp();
    Nollaa_Urheilijalistan_Asetukset();
    // Syntymaaika sets this to 40 for its IBU case; left in place it would change how later tests
    // read dates.
    sarjat[0].Sporttype_Family = 0;
    Kisatesti::TearDown();
  }
  // The dialog is modal: the call returns only after it has closed. Scripts may therefore capture
  // the test's locals by reference, and checks after the call see the finished state. A failed
  // ASSERT inside a script leaves only the script, not the test.
  static void Avaa(std::function<void(HWND)> skripti) {
    pftest::OnDialog("PISTEHAKU", std::move(skripti));
    DialogBoxParam(GetModuleHandle(nullptr), "PISTEHAKU", nullptr, DlgPistehaku, 1);
  }
  static std::string Teksti(HWND d, int id) { return Ruudun_Teksti(d, id); }
  int Lisaa(int sarja, int numero, const char* nimi, const char* koodi, float pisteet = 0.0f) {
    const int k = Lisaa_Kilpailija(sarja, numero, nimi, 0);
    EXPECT_GE(k, 0);
    // A negative index must not reach kilpailijat below; the failure has already been reported.
    if (k < 0) return k;
    Kopioi_Teksti_Kenttaan(kilpailijat[k]->Fiscode, koodi, 10);
    kilpailijat[k]->Fispoints = pisteet;
    return k;
  }
  // Goes into the settings file, so call it before the search starts. The port differs from run to
  // run because the script binds to port 0 and lets the system choose.
  void Web_Asetukset(int portti, const std::string& varmenne, int aikaraja = 20) {
    WritePrivateProfileString("FISWEB", "Palvelin", "127.0.0.1", ini_polku);
    WritePrivateProfileString("FISWEB", "Portti", std::to_string(portti).c_str(), ini_polku);
    WritePrivateProfileString("FISWEB", "Varmenne", varmenne.c_str(), ini_polku);
    WritePrivateProfileString("FISWEB", "Aikaraja", std::to_string(aikaraja).c_str(), ini_polku);
  }
  // Presses "Search FIS WEBsite" and waits for the answer to come back.
  static std::string Hae_Verkosta(HWND d, const char* koodi) {
    // The status is emptied so that the first text to appear belongs to this search. With an old
    // message left there, the wait below would end at once and return it.
    SetDlgItemText(d, PH_TILA, "");
    SetDlgItemText(d, PH_KOODI, koodi);
    pftest::Click(d, PH_HAE_WEB);
    // When the wait runs out the failure is reported and the caller gets an empty string, so its
    // own comparison fails too.
    EXPECT_TRUE(Odota_Ehtoa([d] { return !Teksti(d, PH_TILA).empty(); }, 60000));
    return Teksti(d, PH_TILA);
  }

  int sarja_ = 0;
};

// ---- One list line into a competitor ---------------------------------------------------------

struct Pistetapaus {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  const char* nimi;
  const char* matka;
  const char* sprintti;
  // Which of the two kinds of points the update may use; with both, the lower value wins.
  int liput;
  // With 1, points the athlete already has are kept unless they equal the default.
  int korvaa;
  float ennen;
  float pisteet;
  // The two point bits expected afterwards, whatever else is set in Flags.
  std::uint32_t bitit;
};
// GoogleTest finds this by argument lookup and prints the case's name on failure instead of the
// raw bytes of the structure.
void PrintTo(const Pistetapaus& t, std::ostream* os) { *os << t.nimi; }

class Pisteet : public Pistehaku, public ::testing::WithParamInterface<Pistetapaus> {};

TEST_P(Pisteet, LineGivesThePoints) {
  const Pistetapaus t = GetParam();
  const int k = Lisaa(sarja_, 1, "Rinne Aamu", "3420321", t.ennen);
  // Both bits are on beforehand, so a case expecting one of them proves that the update cleared
  // the other.
  kilpailijat[k]->Flags |= TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET;
  urheilijalista.Paivitysliput = t.liput;
  // The values land in fields 14 and 16, the distance and sprint columns.
  const std::string rivi = std::string("M;3420321;RINNE;Aamu;1998;FIN;x;x;x;x;x;x;Club;") + t.matka + ";x;" + t.sprintti;
  // The return value counts the changed fields: own points of 55 that stay 55 give 0, a change
  // from 0 to 38.10 gives 1.
  EXPECT_EQ(Paivita_Pisteet_Listarivilta(k, rivi.c_str(), 999.0f, t.korvaa), t.pisteet == t.ennen ? 0 : 1);
  EXPECT_FLOAT_EQ(kilpailijat[k]->Fispoints, t.pisteet);
  EXPECT_EQ(kilpailijat[k]->Flags & (TILA_DISTANSSIPISTEET | TILA_SPRINTIN_PISTEET), t.bitit);
}
constexpr int M = PAIVITA_PISTEET, S = PAIVITA_SPRINTTIPISTEET;
constexpr std::uint32_t DI = TILA_DISTANSSIPISTEET, SP = TILA_SPRINTIN_PISTEET;
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, Pisteet,
    ::testing::Values(Pistetapaus{"BothTheLowerIsSprint", "45.00", "38.10", M | S, 0, 0.0f, 38.10f, SP},
                      Pistetapaus{"BothTheLowerIsDistance", "30.00", "38.10", M | S, 0, 0.0f, 30.00f, DI},
                      Pistetapaus{"AboveTheDefault", "1200.00", "5.00", M, 0, 0.0f, 999.0f, DI},
                      Pistetapaus{"SprintOnly", "45.00", "38.10", S, 0, 0.0f, 38.10f, SP},
                      Pistetapaus{"NoneGivesTheDefault", "0", "", M, 0, 0.0f, 999.0f, 0},
                      Pistetapaus{"EmptySprintLeavesDistance", "45.00", "", M | S, 0, 0.0f, 45.0f, DI},
                      Pistetapaus{"OwnPointsKept", "45.00", "38.10", M | S, 1, 55.0f, 55.0f, DI | SP},
                      Pistetapaus{"DefaultReplaced", "45.00", "38.10", M | S, 1, 999.0f, 38.10f, SP}),
    [](const auto& info) { return std::string(info.param.nimi); });

struct Paivaystapaus {
  const char* teksti;
  bool ibu;
  int paiva, kuukausi, vuosi;
};
class Syntymaaika : public Pistehaku, public ::testing::WithParamInterface<Paivaystapaus> {};

TEST_P(Syntymaaika, DateOfTheListIsStored) {
  const Paivaystapaus t = GetParam();
  sarjat[0].Sporttype_Family = t.ibu ? 40 : 0;
  const int k = Lisaa(sarja_, 1, "Rinne Aamu", "3420321");
  // Day and month start at 9, so the cases expecting 0 show that old values are cleared and not
  // just left alone.
  kilpailijat[k]->Monthofbirth = 9;
  kilpailijat[k]->Dayofbirth = 9;
  urheilijalista.Paivitysliput = PAIVITA_SYNTYMA;
  const std::string rivi = std::string("M;3420321;RINNE;Aamu;") + t.teksti + ";FIN;x;x;x;x;x;x;Club;1;x;1";
  // Day, month and year together count as one changed field.
  EXPECT_EQ(Paivita_Pisteet_Listarivilta(k, rivi.c_str(), 999.0f, 0), 1);
  EXPECT_EQ(kilpailijat[k]->Dayofbirth, t.paiva);
  EXPECT_EQ(kilpailijat[k]->Monthofbirth, t.kuukausi);
  EXPECT_EQ(kilpailijat[k]->Yearofbirth, t.vuosi);
}
// "99" gives only the year, widened to 1999. In 45.13.1999 both day and month are out of range, so
// both become 0 while the year is still stored; 1999-00-32 does the same in the other order.
INSTANTIATE_TEST_SUITE_P(Muodot, Syntymaaika,
                         ::testing::Values(Paivaystapaus{"5 Mar 1999", true, 5, 3, 1999},
                                           Paivaystapaus{"1999-03-05", false, 5, 3, 1999},
                                           Paivaystapaus{"05.03.1999", false, 5, 3, 1999},
                                           Paivaystapaus{"99", false, 0, 0, 1999},
                                           Paivaystapaus{"45.13.1999", false, 0, 0, 1999},
                                           Paivaystapaus{"1999-00-32", false, 0, 0, 1999}));

TEST_F(Pistehaku, LineCopiesTheChosenFields) {
  const int k = Lisaa(sarja_, 1, "Vanha Nimi", "3420999");
  // Four flags, hence the count of 4 below. The points are not among them, so 45.00 and 38.10 in
  // the line add nothing. The surname flag brings the forename along: the name becomes "SADE
  // Kaisa".
  urheilijalista.Paivitysliput = PAIVITA_SUKUNIMI | PAIVITA_SEURA | PAIVITA_MAA | PAIVITA_SUKUPUOLI;
  const char* rivi = "L;3420999;SADE;Kaisa;1999-11-02;SWE;x;CC;x;x;x;x;IFK Umea;45.00;x;38.10";
  EXPECT_EQ(Paivita_Pisteet_Listarivilta(k, rivi, 999.0f, 0), 4);
  EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Name, 32), "SADE Kaisa");
  EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Clubname, 36), "IFK Umea");
  EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Nation, 8), "SWE");
  EXPECT_EQ(kilpailijat[k]->Gender, 'L');
}

// ---- The update from the dialog --------------------------------------------------------------

// The points are not reset before the list is known to open: a missing
// list leaves every athlete's points as they were.
TEST_F(Pistehaku, MissingListLeavesThePointsAlone) {
  const int k = Lisaa(sarja_, 1, "Rinne Aamu", "3420321", 50.0f);
  kilpailijat[k]->Flags |= TILA_DISTANSSIPISTEET;
  Avaa([&](HWND d) {
    // Shows that the points box is ticked from the start; otherwise unchanged points would prove
    // nothing.
    EXPECT_EQ(IsDlgButtonChecked(d, PH_KOPIO_PISTEET), BST_CHECKED);
    pftest::Click(d, PH_PAIVITA);
    EXPECT_EQ(Teksti(d, PH_TILA), "Tiedosto puuttuu/ei löydy");
  });
  EXPECT_FLOAT_EQ(kilpailijat[k]->Fispoints, 50.0f);
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_DISTANSSIPISTEET, TILA_DISTANSSIPISTEET);
}

TEST_F(Pistehaku, UpdateGivesListPointsRelaysZeroAndOthersTheDefault) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  const int viesti = Tee_Testisarja("V", 501);
  // This bit makes the class a relay, whose teams end with zero points and not with the default.
  sarjat[viesti].LiputB = SARJATYYPPI_VIESTIJOUKKUE;
  const int rinne = Lisaa(sarja_, 1, "RINNE Aamu", "3420321", 70.0f);
  const int muu = Lisaa(sarja_, 2, "Muu Mikko", "3400001", 70.0f);
  const int joukkue = Lisaa(viesti, 501, "Joukkue", "3400002", 70.0f);
  // Adding athletes may already mark them as changed, so the marks are cleared to let those seen
  // at the end come from the update alone.
  for (int k : {rinne, muu, joukkue}) Nollaa_Bitti(muutetut_kilpailijat, k);
  Rivit listassa;
  Avaa([&](HWND d) {
    SetDlgItemText(d, PH_OLETUS, "900");
    pftest::Click(d, PH_PAIVITA);
    // The three records fall one into each group of the message.
    EXPECT_EQ(Teksti(d, PH_TILA), "1 urheilijalla on pisteitä, 1 ohitettu, 1 ilman pisteitä");
    listassa = Listaruudun_Rivit(d, PH_LISTA);
  });
  // This is the distance column. The line's sprint value 80.20 is lower and would have won, so the
  // dialog does not ask for sprint points unless told to.
  EXPECT_FLOAT_EQ(kilpailijat[rinne]->Fispoints, 120.5f);
  EXPECT_FLOAT_EQ(kilpailijat[muu]->Fispoints, 900.0f);
  EXPECT_FLOAT_EQ(kilpailijat[joukkue]->Fispoints, 0.0f);
  // Every changed record is saved and shared, not only those the list matched.
  for (int k : {rinne, muu, joukkue}) EXPECT_NE(Testaa_Bitti(muutetut_kilpailijat, k), 0) << k;
  // The one not on the list, and the one whose name the list writes otherwise.
  EXPECT_EQ(listassa.size(), 2u);
  char oletus[32];
  GetPrivateProfileString("FISLIST", "missingpoints", "", oletus, sizeof oletus, ini_polku);
  // The default typed as "900" is saved by the dialog and written back with two decimals.
  EXPECT_STREQ(oletus, "900.00");
}

// The list of athletes not found shows the list's colours.
TEST_F(Pistehaku, ListShowsTheListColours) {
  // A colour value holds blue in the high byte and red in the low one, so 200, 30, 40 is written
  // as 28 1E C8 and 250, 250, 10 as 0A FA FA.
  constexpr COLORREF TAUSTA = RGB(200, 30, 40), TEKSTI = RGB(250, 250, 10);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  // Colours as written to the settings (hex of the colour value).
  WritePrivateProfileString("FISLIST", "Tausta", "281EC8", ini_polku);
  WritePrivateProfileString("FISLIST", "Teksti", "0AFAFA", ini_polku);
  Lisaa(sarja_, 1, "Poissa Olli", "3400001");
  Avaa([&](HWND d) {
    ASSERT_EQ(urheilijalista.Tausta, TAUSTA);
    pftest::Click(d, PH_PAIVITA);
    ASSERT_EQ(Listaruudun_Rivit(d, PH_LISTA).size(), 1u);
    // Waiting paint messages must be handled first, or the pixels read below could be from before
    // the row was drawn.
    pftest::Pump();
    HWND lista = GetDlgItem(d, PH_LISTA);
    const int korkeus = static_cast<int>(SendMessage(lista, LB_GETITEMHEIGHT, 0, 0));
    RECT alue{};
    GetClientRect(lista, &alue);
    // Only the first row is examined, since the list holds a single athlete.
    const RECT rivi{0, 0, alue.right, korkeus};
    EXPECT_GT(pftest::ShownPixelsOf(lista, rivi, TAUSTA), 0);
    EXPECT_GT(pftest::ShownPixelsOf(lista, rivi, TEKSTI), 0);
  });
}

// The record messages sent, as "slot:field,field,...".
std::vector<std::string> lahetetyt;
// The field list has no length and ends at KENTAT_LOPPU. A callback without context has to write
// to the file-level lahetetyt, so a test must clear that before it starts. Slot 4 with fields 13
// and 109 becomes "4:13,109,", with the trailing comma.
int Kirjaa_Muutos(int karsina, const std::uint16_t* kentat, int, int) {
  std::string rivi = std::to_string(karsina) + ":";
  for (const std::uint16_t* p = kentat; *p != KENTAT_LOPPU; ++p) rivi += std::to_string(*p) + ",";
  lahetetyt.push_back(rivi);
  return 1;
}
// The entries are matched by position: the third is the one for changed fields, and the rest stay
// null.
constexpr Tietuemuutosten_Kuuntelija MUUTOKSET = {nullptr, nullptr, Kirjaa_Muutos, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr};

// With record sharing on, every record the dialog changes goes to the other PCs.
TEST_F(Pistehaku, ChangedAthletesAreSent) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  const int rinne = Lisaa(sarja_, 1, "RINNE Aamu", "3420321", 70.0f);
  const int muu = Lisaa(sarja_, 2, "Muu Mikko", "3400001", 70.0f);
  lahetetyt.clear();
  Rekisteroi_Tietuemuutokset(&MUUTOKSET);
  tietueiden_jako = true;
  Avaa([&](HWND d) {
    SetDlgItemText(d, PH_OLETUS, "900");
    pftest::Click(d, PH_PAIVITA);
    const std::vector<int> datat = Listaruudun_Datat(d, PH_LISTA);
    // The row is found by the record index stored as its item data, so the test does not depend on
    // the order of the list.
    const auto rivi = std::find(datat.begin(), datat.end(), muu);
    ASSERT_NE(rivi, datat.end());
    SendDlgItemMessage(d, PH_LISTA, LB_SETCURSEL, static_cast<WPARAM>(rivi - datat.begin()), 0);
    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the dialog would not learn of the choice.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(PH_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, PH_LISTA)));
    SetDlgItemText(d, PH_NIMI, "Muu Mikko (SWE)");
    pftest::Click(d, PH_AKTIIVISUUS);
  });
  tietueiden_jako = false;
  Rekisteroi_Tietuemuutokset(nullptr);
  const std::string r = std::to_string(rinne), m = std::to_string(muu);
  // The order is part of the check: both records are sent, then rinne again, and last muu once
  // more after its status was set, this time with field 1 in place of 13.
  EXPECT_EQ(lahetetyt, (std::vector<std::string>{r + ":13,109,", m + ":13,109,", r + ":13,109,", m + ":1,109,"}));
}

TEST_F(Pistehaku, WithoutAKeyNothingIsRead) {
  const int k = Lisaa(sarja_, 1, "Rinne Aamu", "3420321", 50.0f);
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  Avaa([&](HWND d) {
    CheckDlgButton(d, PH_FIS_AVAIN, BST_UNCHECKED);
    CheckDlgButton(d, PH_IBU_AVAIN, BST_UNCHECKED);
    pftest::Click(d, PH_PAIVITA);
    EXPECT_EQ(Teksti(d, PH_TILA), "ID-kenttä (FIS-code/IBU-id) pitää olla rastittuna");
  });
  EXPECT_FLOAT_EQ(kilpailijat[k]->Fispoints, 50.0f);
}

TEST_F(Pistehaku, ActiveStatusOfTheSelectedAthlete) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  const int k = Lisaa(sarja_, 1, "Poissa Olli", "3400001");
  Kopioi_Teksti_Kenttaan(kilpailijat[k]->Nation, "FIN", 8);
  Avaa([&](HWND d) {
    // Pressed before any row is chosen, to show that it only reports and touches no record.
    pftest::Click(d, PH_AKTIIVISUUS);
    EXPECT_EQ(Teksti(d, PH_TILA), "Nobody is selected");
    pftest::Click(d, PH_PAIVITA);
    ASSERT_EQ(Listaruudun_Datat(d, PH_LISTA), std::vector<int>{k});
    SendDlgItemMessage(d, PH_LISTA, LB_SETCURSEL, 0, 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(PH_LISTA, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, PH_LISTA)));
    EXPECT_EQ(Teksti(d, PH_KOODI), "3400001");
    EXPECT_EQ(Teksti(d, PH_TILA), "Poissa Olli not exist on FIS-DB");
    // Without parentheses the nation stays.
    SetDlgItemText(d, PH_NIMI, "Poissa Olli");
    // Unticks the other button in the range, so exactly one status is chosen when the button is
    // pressed.
    CheckRadioButton(d, PH_AKTIIVI, PH_PASSIIVI, PH_AKTIIVI);
    pftest::Click(d, PH_AKTIIVISUUS);
    EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Nation, 8), "FIN");
    EXPECT_EQ(Teksti(d, PH_NIMI), "Poissa Olli now active");
    // The nation is taken from the parentheses, FIN becoming SWE. The name typed in capitals is
    // not stored: the message below still shows "Poissa Olli".
    SetDlgItemText(d, PH_NIMI, "POISSA Olli (SWE)");
    CheckRadioButton(d, PH_AKTIIVI, PH_PASSIIVI, PH_PASSIIVI);
    pftest::Click(d, PH_AKTIIVISUUS);
    EXPECT_EQ(Teksti(d, PH_NIMI), "Poissa Olli is passive");
  });
  EXPECT_EQ(Kentan_Teksti(kilpailijat[k]->Nation, 8), "SWE");
  EXPECT_EQ(kilpailijat[k]->Flags & TILA_FIS_TARKISTUS, 0u);
}

// ---- The web search --------------------------------------------------------------------------

TEST_F(Pistehaku, WebAnswerFillsTheFields) {
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  palvelin.Vastaa(200, VASTAUS);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne());
  Avaa([&](HWND d) {
    EXPECT_EQ(Hae_Verkosta(d, "3420321"), "Search results available");
    EXPECT_EQ(Teksti(d, PH_NIMI), "RINNE Aamu (SWE)");
    EXPECT_EQ(IsDlgButtonChecked(d, PH_AKTIIVI), BST_CHECKED);
    // Distance points come from the DI block and sprint points from the SP block. Season and list
    // number stand only in the DI block of this answer.
    EXPECT_EQ(Teksti(d, PH_WEB_PISTEET), "120.50");
    EXPECT_EQ(Teksti(d, PH_WEB_SPRINTTI), "80.20");
    EXPECT_EQ(Teksti(d, PH_KAUSI), "2026");
    EXPECT_EQ(Teksti(d, PH_LISTANRO), "7");
    EXPECT_EQ(Teksti(d, PH_VUOSI), "1998");
    EXPECT_EQ(Teksti(d, PH_KUUKAUSI), "3");
    EXPECT_EQ(Teksti(d, PH_PAIVA), "5");
  });
  const auto pyynnot = palvelin.Pyynnot();
  // The index below needs one request, and a second would mean that the dialog searched twice.
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0][0], "/DB/general/search.html?search=3420321&byfiscode=true&fispoints=true");
  // No compression is asked for: the answer is read as plain text.
  for (const std::string& otsake : pyynnot[0]) EXPECT_EQ(otsake.find("Encoding"), std::string::npos) << otsake;
}

// Season and list number of the answer are framed grey when they match the
// race's year and the list in use, red when they do not.
TEST_F(Pistehaku, SeasonAndListAreFramedByMatch) {
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  palvelin.Vastaa(200, VASTAUS);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne());
  // The answer carries list 7, so 8 here gives the red frame, while the race year 2026 set below
  // equals the answer's season and gives the grey one.
  WritePrivateProfileString("FISLIST", "Fislist", "8", ini_polku);
  const auto vuosi = sarjat[0].Racedate_Year;
  sarjat[0].Racedate_Year = 2026;
  Avaa([&](HWND d) {
    ASSERT_EQ(Hae_Verkosta(d, "3420321"), "Search results available");
    pftest::Pump();
    HWND kausi = GetDlgItem(d, PH_KAUSI_KEHYS), lista = GetDlgItem(d, PH_LISTANRO_KEHYS);
    RECT alue{};
    GetClientRect(kausi, &alue);
    EXPECT_GT(pftest::ShownPixelsOf(kausi, alue, RGB(128, 128, 128)), 0);
    EXPECT_EQ(pftest::ShownPixelsOf(kausi, alue, RGB(255, 0, 0)), 0);
    GetClientRect(lista, &alue);
    EXPECT_GT(pftest::ShownPixelsOf(lista, alue, RGB(255, 0, 0)), 0);
    EXPECT_EQ(pftest::ShownPixelsOf(lista, alue, RGB(128, 128, 128)), 0);
  });
  // Reached even if the script stops early, since a failed ASSERT there returns only from the
  // lambda.
  sarjat[0].Racedate_Year = vuosi;
}

TEST_F(Pistehaku, WebCodeIsPercentEncoded) {
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  palvelin.Vastaa(200, VASTAUS);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne());
  Avaa([&](HWND d) { EXPECT_EQ(Hae_Verkosta(d, "34 2&x=1"), "Search results available"); });
  const auto pyynnot = palvelin.Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  // The space becomes %20, & becomes %26 and = becomes %3D. Sent as they are, "&x=1" would reach
  // the host as a parameter of its own.
  EXPECT_EQ(pyynnot[0][0], "/DB/general/search.html?search=34%202%26x%3D1&byfiscode=true&fispoints=true");
}

struct Virhetapaus {
  const char* nimi;
  int tila;
  const char* teksti;
};
class Verkkovirhe : public Pistehaku, public ::testing::WithParamInterface<Virhetapaus> {};

TEST_P(Verkkovirhe, OtherAnswerIsReported) {
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  // The body is the same valid answer as in the successful search, so the empty name field shows
  // that it is ignored when the status is an error.
  palvelin.Vastaa(GetParam().tila, VASTAUS);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne());
  Avaa([&](HWND d) {
    EXPECT_EQ(Hae_Verkosta(d, "3420321"), GetParam().teksti);
    EXPECT_EQ(Teksti(d, PH_NIMI), "");
  });
}
INSTANTIATE_TEST_SUITE_P(Tilat, Verkkovirhe,
                         ::testing::Values(Virhetapaus{"NotFound", 404, "Not valid answer (404)"},
                                           Virhetapaus{"ServerError", 500, "Not valid answer (500)"}),
                         [](const auto& info) { return std::string(info.param.nimi); });

// A host whose certificate is not trusted gets no request through.
TEST_F(Pistehaku, UntrustedCertificateIsRefused) {
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  palvelin.Vastaa(200, VASTAUS);
  Web_Asetukset(palvelin.Portti(), "");
  Avaa([&](HWND d) {
    // The number in parentheses is here an error of the connection, not an HTTP status as in the
    // cases above.
    EXPECT_EQ(Hae_Verkosta(d, "3420321"), "Not valid answer (12175)");
    EXPECT_EQ(Teksti(d, PH_NIMI), "");
  });
  // The script records a request only once it has been read over the encrypted connection, so an
  // empty list means that the code never got through.
  EXPECT_TRUE(palvelin.Pyynnot().empty());
}

// A host that takes the connection and never answers ends the search at the time limit.
TEST_F(Pistehaku, SilentHostEndsAtTheTimeLimit) {
  Verkkopalvelin palvelin(true);
  ASSERT_GT(palvelin.Portti(), 0);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne(), 1);
  Avaa([&](HWND d) {
    EXPECT_EQ(Hae_Verkosta(d, "3420321"), "Not valid answer (0)");
    // The button works again after a timeout, so the user can retry without reopening the dialog.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, PH_HAE_WEB)));
  });
}

// Leaving the dialog while the host holds the search does not wait for it.
TEST_F(Pistehaku, ExitDoesNotWaitForTheWeb) {
  Verkkopalvelin palvelin(true);
  ASSERT_GT(palvelin.Portti(), 0);
  // The long limit keeps the search from ending by itself while the test runs.
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne(), 60);
  Avaa([&](HWND d) {
    SetDlgItemText(d, PH_KOODI, "3420321");
    pftest::Click(d, PH_HAE_WEB);
    // The marker appears only after the client has sent something, so the search is truly under
    // way when the dialog is left.
    ASSERT_TRUE(Odota_Ehtoa([&] { return palvelin.On("yhteys"); }, 60000));
    pftest::Click(d, PH_POISTU);
  });
  // The dialog is gone and the request is still open on the host.
  EXPECT_FALSE(palvelin.On("suljettu"));
  // This wait is meant to run out: the connection staying open shows that the exit neither waited
  // for the search nor cut it off.
  EXPECT_FALSE(Odota_Ehtoa([&] { return palvelin.On("suljettu"); }, 1000));
}

TEST_F(Pistehaku, ShortCodeIsNotSearched) {
  Avaa([&](HWND d) {
    // Two characters are too few to search for. No server or web settings are needed, as the
    // dialog refuses before connecting.
    SetDlgItemText(d, PH_KOODI, "34");
    pftest::Click(d, PH_HAE_WEB);
    EXPECT_EQ(Teksti(d, PH_TILA), "Nothing to search for");
  });
}

TEST_F(Pistehaku, Kuva) {
  ASSERT_TRUE(Kirjoita_Tiedosto(Polku("fislist.csv"), LISTA));
  Lisaa(sarja_, 1, "RINNE Aamu", "3420321", 70.0f);
  Lisaa(sarja_, 2, "Poissa Olli", "3400001", 70.0f);
  Verkkopalvelin palvelin;
  ASSERT_GT(palvelin.Portti(), 0);
  palvelin.Vastaa(200, VASTAUS);
  Web_Asetukset(palvelin.Portti(), palvelin.Varmenne());
  Avaa([&](HWND d) {
    // The update fills the list and the search fills the web fields, so the picture shows both
    // halves of the dialog in use.
    pftest::Click(d, PH_PAIVITA);
    Hae_Verkosta(d, "3420321");
    EXPECT_FALSE(pftest::SavePicture(d, "pistehaku.png").empty());
  });
}

}  // namespace
