// The HuTag Tagga reader through its library: our "Basic.DLL" next to the
// test program talks to a reader simulated on a pseudo-terminal; a library
// lacking a function is refused; the service window tries the tag codings on
// received blocks.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devices/hutag.h"
#include "devices/kellolaitteet.h"
#include "devices/lukijat.h"
#include "devices/monitorit.h"
#include "devices/porttien_avaus.h"
#include "devices/vastaanotto.h"
#include "frame/asetukset.h"
#include "frame/kehys.h"
#include "racedata/saieilmoitus.h"
#include "paaikkunan_viestit.h"
#include "porttitesti.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/serial.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "racedata/apu.h"
#include "racedata/kilpailija.h"
#include "racedata/pakatut_kentat.h"
#include "support/laitesimulaattori.h"
#include "support/testikansio.h"
#include "timing/aikalista.h"

namespace {

constexpr int TAGGA = 476;
// The index of the port's record in kellolaitteet; COM below is the number of the serial port that
// this record is opened on. The two are separate numberings and differ here, so mixing them up
// makes the tests fail.
constexpr int PORTTI = 2;
constexpr int COM = 9;
constexpr UINT WM_LAITEMONITORI = WM_APP + 133;

// The reader on the device side of a pseudo-terminal: each inventory request
// (A5 'I' address) is answered with the next queued answer, or with "no tag".
class Simuloitu_Tagga {
 public:
  // The thread starts in the constructor's body, when the flag, the lock and the queue that it
  // uses are all constructed.
  explicit Simuloitu_Tagga(int laite) : laite_(laite) { saie_ = std::thread([this] { Aja(); }); }
  // Aja looks at the flag at least after each 20 ms poll, so the join is short. The descriptor is
  // left open, as it belongs to the pseudo-terminal.
  ~Simuloitu_Tagga() {
    loppu_ = true;
    saie_.join();
  }
  // Queues one answer frame: A5 FF, the state, the record count, the data length with its high
  // byte first, then the data. Seven data bytes with state 1 and count 2 give A5 FF 01 02 00 07
  // and the seven bytes. Inside the data each record starts with its own length byte.
  void Vastaa(unsigned char tila, unsigned char maara, const std::vector<unsigned char>& tiedot) {
    std::string vastaus = {'\xA5', '\xFF', static_cast<char>(tila), static_cast<char>(maara),
                           static_cast<char>(tiedot.size() >> 8), static_cast<char>(tiedot.size() & 0xFF)};
    vastaus.append(tiedot.begin(), tiedot.end());
    std::lock_guard<std::mutex> l(lukko_);
    jono_.push_back(vastaus);
  }
  std::string Kyselyt() {
    std::lock_guard<std::mutex> l(lukko_);
    return kyselyt_;
  }
  // True once the last queued answer has been taken, which happens just before it is written to
  // the device. It is also true if nothing was ever queued, so a test that needs the answer to
  // have arrived must wait for the next request as well.
  bool Vastattu() {
    std::lock_guard<std::mutex> l(lukko_);
    return jono_.empty();
  }

 private:
  // The device's side of the line: collects the bytes that come in, cuts them into requests of
  // three bytes without looking at their content, and answers each one in order.
  void Aja() {
    std::string saadut;
    while (!loppu_) {
      pollfd p{laite_, POLLIN, 0};
      // The 20 ms limit lets the loop notice loppu_ on a silent line. When the other end is
      // closed, poll returns at once with POLLHUP, and without the sleep below the loop would
      // spin.
      if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) {
        if (p.revents & (POLLHUP | POLLERR)) ::usleep(20000);
        continue;
      }
      char tavut[64];
      const ssize_t n = ::read(laite_, tavut, sizeof tavut);
      if (n <= 0) continue;
      saadut.append(tavut, static_cast<std::size_t>(n));
      // One read may bring several requests or only part of one: each whole request gets its own
      // answer, and one or two leftover bytes wait for the next read.
      while (saadut.size() >= 3) {
        std::string vastaus = {'\xA5', '\xFF', '\xFB', 0, 0, 0};
        {
          // The request is recorded and its answer taken under the same lock, before the answer is
          // written. A test that sees the effect of an answer therefore also finds its request in
          // Kyselyt.
          std::lock_guard<std::mutex> l(lukko_);
          kyselyt_ += saadut.substr(0, 3);
          if (!jono_.empty()) {
            vastaus = jono_.front();
            jono_.pop_front();
          }
        }
        saadut.erase(0, 3);
        if (::write(laite_, vastaus.data(), vastaus.size()) < 0) break;
      }
    }
  }

  const int laite_;
  std::atomic<bool> loppu_{false};
  std::mutex lukko_;
  std::deque<std::string> jono_;
  std::string kyselyt_;
  std::thread saie_;
};

// The main window's stand-in: the intake's work and the boxes of threads go
// to the real main window's handlers.
int saieilmoituksia = 0;
LRESULT Paaikkuna(HWND ikkuna, UINT viesti, WPARAM wParam, LPARAM lParam) {
  if (viesti == VIESTI_SAIEILMOITUS) ++saieilmoituksia;
  if (viesti == WM_VASTAANOTTOTYO || viesti == VIESTI_SAIEILMOITUS) {
    Viestikasittelija kasittelija = Paaikkunan_Kasittelija(viesti);
    // A message without a registered handler is answered with 0 and does not reach DefWindowProc.
    return kasittelija != nullptr ? kasittelija(ikkuna, viesti, wParam, lParam) : 0;
  }
  return DefWindowProc(ikkuna, viesti, wParam, lParam);
}

// The lines of a list box from top to bottom. LB_GETTEXT is not told the size of the buffer, so a
// line must fit in 511 characters. A failed count is negative and gives an empty result, just like
// an empty list.
std::vector<std::string> Rivit(HWND ikkuna, int lista) {
  std::vector<std::string> rivit;
  const LRESULT maara = SendDlgItemMessage(ikkuna, lista, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < maara; ++i) {
    char rivi[512] = "";
    SendDlgItemMessage(ikkuna, lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rivi));
    rivit.emplace_back(rivi);
  }
  return rivit;
}

class HuTag : public Kisatesti {
 protected:
  void SetUp() override {
    Kisatesti::SetUp();
    // Both globals are changed by the tests and put back in TearDown, so that later tests in the
    // same program start from the same values.
    oletukset_ = oletuslaite;
    nollat_ = Tunnistinetunollat;
    Nollaa_Kellolaitteet();
    Vapauta_Aikarivit(false);
    Tunnistinetunollat = 1;
    oletuslaite.Output_Hex = 0;
    Rekisteroi_Monitoridialogit();
    Rekisteroi_Taggadialogi();
    paaikkuna = Luo_Testi_Ikkuna("HuTagPaaikkuna", Paaikkuna);
    ASSERT_TRUE(IsWindow(paaikkuna));
    sarja_ = Tee_Testisarja("H21");
    ASSERT_GT(sarja_, 0);
    ASSERT_TRUE(pty_.Auki());
    // Ties the port number to the pseudo-terminal: opening COM now reaches the simulated reader.
    SetSerialPortPath(COM, pty_.polku().c_str());
    Kellolaite& p = Laite();
    p.Laitemalli = TAGGA;
    std::snprintf(p.nimi, sizeof p.nimi, "HuTag Tagga");
    p.Vakioaikakanava = '1';
    p.LiputA = LAITE_A_LUKUAJANKAYTTO;
    // With two tag bytes in binary coding, the bytes 01 02 are read as 1 * 256 + 2 = 258; a record
    // holding only 07 gives 7.
    p.Tunnistintavut = 2;
    p.Koodaus_BCD = KOODAUS_BINAARI;
    p.Polling = 10;
  }
  void TearDown() override {
    // The port is stopped first, because its reader thread uses the library and the main window,
    // which are both let go below. The pump then handles messages it left behind while the window
    // still exists.
    Pysayta_Portti(PORTTI);
    pftest::Pump();
    Vapauta_HuTag_Kirjasto();
    if (IsWindow(paaikkuna)) DestroyWindow(paaikkuna);
    paaikkuna = nullptr;
    Nollaa_Kellolaitteet();
    Vapauta_Aikarivit(false);
    SetSerialPortPath(COM, nullptr);
    oletuslaite = oletukset_;
    Tunnistinetunollat = nollat_;
    Kisatesti::TearDown();
  }
  static Kellolaite& Laite() { return kellolaitteet[PORTTI]; }
  // Adds a competitor with the next free number to the test series and packs the tag, given as
  // decimal text, into its record. The returned index is what a time row's kilpailija field must
  // hold when the tag has been recognised.
  int Kilpailija_Tagilla(const char* tagi) {
    const int k = Lisaa_Kilpailija(sarja_, ++numeroita_, "Testi", 0);
    EXPECT_GE(k, 0);
    std::string teksti = tagi;
    Pakkaa_Tunnistin(kilpailijat[k]->Tag, teksti.data(), static_cast<int>(teksti.size()));
    return k;
  }
  // Collects pointers into the program's own linked list, not copies: they are valid only until
  // Vapauta_Aikarivit frees the rows.
  static std::vector<const Ruutuaika*> Aikarivit() {
    std::vector<const Ruutuaika*> rivit;
    for (const Ruutuaika* r = aikarivit; r != nullptr; r = r->seuraava) rivit.push_back(r);
    return rivit;
  }
  std::string Loki() {
    std::ifstream f(Polku("Vantra.log"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // A key missing from the settings file gives an empty text, so a value found here was really
  // written to the file.
  std::string Asetus(const char* avain) {
    char arvo[MAX_PATH] = "";
    GetPrivateProfileString("HuTag", avain, "", arvo, sizeof arvo, ini_polku);
    return arvo;
  }

  pftest::ScriptedResponder vastaaja_;
  Pseudopaate pty_;
  Laiteasetukset oletukset_{};
  unsigned char nollat_ = 0;
  int sarja_ = 0;
  int numeroita_ = 0;
};

TEST_F(HuTag, TunnisteetKirjastostaVastaanottoon) {
  const int k258 = Kilpailija_Tagilla("258");
  const int k7 = Kilpailija_Tagilla("7");
  Simuloitu_Tagga lukija(pty_.laite());
  // A long record (its last two bytes are the tag) and a short one.
  lukija.Vastaa(1, 2, {4, 0x09, 0x09, 0x01, 0x02, 1, 0x07});
  Laite().LiputC = LAITE_C_KELLOLOKI;

  ASSERT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), 0);
  // The library opens the device itself, so the port's record holds no handle of its own.
  EXPECT_EQ(Laite().sarjaportti, nullptr);
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikarivit().size() == 2; }));
  const std::vector<const Ruutuaika*> rivit = Aikarivit();
  std::vector<std::pair<std::string, int>> saadut;
  for (const Ruutuaika* r : rivit) {
    EXPECT_EQ(r->kanava, '1');
    saadut.emplace_back(r->koodi, r->kilpailija);
  }
  // Sorted so that the order of the rows does not matter. The codes compare as text, which puts
  // \"258\" before \"7\".
  std::sort(saadut.begin(), saadut.end());
  EXPECT_EQ(saadut, (std::vector<std::pair<std::string, int>>{{"258", k258}, {"7", k7}}));
  EXPECT_EQ(lukija.Kyselyt().substr(0, 3), std::string("\xA5I\xFF"));
  // The data as received into the byte log.
  std::string tavuloki;
  // The log is found by the start of its name, as the rest of the name is not fixed here.
  for (const auto& tiedosto : std::filesystem::directory_iterator(Kansio())) {
    if (tiedosto.path().filename().string().rfind("tavuloki_", 0) != 0) continue;
    std::ifstream f(tiedosto.path(), std::ios::binary);
    tavuloki.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(tavuloki.find("<< 04090901020107"), std::string::npos) << tavuloki;
  EXPECT_GT(Laite().tila.load(), 0);
  EXPECT_EQ(Asetus("DLL"), "Basic.DLL");
  EXPECT_STREQ(HuTag_Kirjaston_Nimi(), "Basic.DLL");

  ASSERT_EQ(Pysayta_Portti(PORTTI), 0);
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_EQ(Laite().puskuri, nullptr);
  // The library let the device go: it opens again.
  ASSERT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), 0);
  // The first opening has ended, so requests beyond this count can only come from the reader that
  // was opened again.
  const std::size_t ennen = lukija.Kyselyt().size();
  EXPECT_TRUE(Odota_Ehtoa([&] { return lukija.Kyselyt().size() > ennen; }));
  EXPECT_TRUE(vastaaja_.shown.empty());
}

// The data is five bytes: a good record at 0 and 1, then at 2 a length of nine with only 01 02
// after it. Those two bytes would read as 258, and a competitor with that tag exists, so a reader
// that took them anyway would produce a row that the loop below rejects.
TEST_F(HuTag, PituustavuaPidempaaTietuettaEiLueta) {
  Kilpailija_Tagilla("258");
  const int k7 = Kilpailija_Tagilla("7");
  Simuloitu_Tagga lukija(pty_.laite());
  // The second record claims nine bytes where two are left.
  lukija.Vastaa(1, 2, {1, 0x07, 9, 0x01, 0x02});
  // A good answer after the broken one: the second row with code 7 shows that the reader goes on
  // with the next answer.
  lukija.Vastaa(1, 1, {1, 0x07});
  ASSERT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), 0);
  ASSERT_TRUE(Odota_Ehtoa([&] { return Aikarivit().size() == 2; }));
  for (const Ruutuaika* r : Aikarivit()) {
    EXPECT_STREQ(r->koodi, "7");
    EXPECT_EQ(r->kilpailija, k7);
  }
  EXPECT_NE(Loki().find("HuTag tietue kohdassa 2: pituus 9, tavuja jäljellä 2"), std::string::npos) << Loki();
}

TEST_F(HuTag, AjokiellossaTunnisteitaEiKasitella) {
  const int k7 = Kilpailija_Tagilla("7");
  Simuloitu_Tagga lukija(pty_.laite());
  lukija.Vastaa(1, 1, {1, 0x07});
  Laite().LiputC = LAITE_C_AJOKIELTO;
  ASSERT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), 0);
  // The answer was taken and the next request came after it.
  ASSERT_TRUE(Odota_Ehtoa([&] { return lukija.Vastattu() && lukija.Kyselyt().size() >= 6; }));
  // Six bytes are two requests of three. The second follows the answer to the first, so the empty
  // list means that the tag was dropped, not that it was still on its way.
  EXPECT_TRUE(Aikarivit().empty());
  // The ban lifted, the next tag comes in.
  Laite().LiputC = 0;
  lukija.Vastaa(1, 1, {1, 0x07});
  ASSERT_TRUE(Odota_Ehtoa([] { return Aikarivit().size() == 1; }));
  EXPECT_EQ(Aikarivit()[0]->kilpailija, k7);
}

TEST_F(HuTag, KirjastoIlmanInventoryaPuretaan) {
  Simuloitu_Tagga lukija(pty_.laite());
  ASSERT_TRUE(WritePrivateProfileString("HuTag", "DLL", "Vajaa.DLL", ini_polku));
  EXPECT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), -1);
  EXPECT_EQ(Laite().tila.load(), -1);
  EXPECT_STREQ(HuTag_Kirjaston_Nimi(), "");
  EXPECT_NE(Loki().find("HuTag Function Inventory_G2() not found, rc = 38"), std::string::npos) << Loki();
  // Unloaded: the system no longer has it.
  const std::string polku =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Vajaa.DLL").string();
  // RTLD_NOLOAD loads nothing: it gives a handle only if the library is still in the process, so
  // null proves that it was unloaded.
  void* vielako = dlopen(polku.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(vielako, nullptr);
  // A handle obtained with RTLD_NOLOAD also counts as a reference and has to be given back.
  if (vielako) dlclose(vielako);
  pftest::Pump();
  // A missing function is told only in the log, while a library file that cannot be found, tried
  // below, brings up a box.
  EXPECT_TRUE(vastaaja_.shown.empty());
  EXPECT_EQ(lukija.Kyselyt(), "");

  // A library that is not there: the system's text under its name.
  ASSERT_TRUE(WritePrivateProfileString("HuTag", "DLL", "EiOle.DLL", ini_polku));
  EXPECT_EQ(Avaa_Sarjaportti(TAGGA, PORTTI, COM), -1);
  ASSERT_EQ(vastaaja_.shown.size(), 1u);
  EXPECT_EQ(vastaaja_.shown[0].caption, "EiOle.DLL");
  EXPECT_EQ(vastaaja_.shown[0].text, "No such file or directory");
}

TEST_F(HuTag, AvaamatonLukijaIlmoitetaanKayttoliittymassa) {
  SetSerialPortPath(COM, "/ei/ole/laitetta");
  // The counter is shared by the tests of the file, so it starts from zero before the exact count
  // is checked.
  saieilmoituksia = 0;
  // The result is not checked: the device is opened on the reader thread, and the failure shows in
  // the box and in the state that falls to -1.
  Avaa_Sarjaportti(TAGGA, PORTTI, COM);
  ASSERT_TRUE(Odota_Ehtoa([&] { return vastaaja_.Showed("Lukijaa portissa 9 ei saatu avattua"); }));
  for (const Prompt& p : vastaaja_.shown) {
    if (p.text == "Lukijaa portissa 9 ei saatu avattua") {
      EXPECT_EQ(p.caption, "HuTag Basic.DLL");
    }
  }
  // Raised on the reader thread, shown by the main window.
  EXPECT_EQ(saieilmoituksia, 1);
  EXPECT_TRUE(Odota_Ehtoa([] { return Laite().tila.load() == -1; }));
  EXPECT_EQ(Laite().valo.load(), -1);
}

// ---- The service window --------------------------------------------------------------

class TaggaIkkuna : public HuTag {
 protected:
  // Opens the service window by calling the monitor's handler directly. The port is only marked as
  // connected and no reader thread runs, so the blocks shown come from Laheta_Lohko alone.
  HWND Avaa(int com) {
    Laite().porttinumero = com;
    Laite().yhteysliput = YHTEYS_SARJA;
    MsgLaitemonitori(paaikkuna, WM_LAITEMONITORI, TAGGA, PORTTI);
    return Laite().ikkuna;
  }
  // Rows count from 0 at the top. LB_SETCURSEL does not notify the parent window, so the
  // LBN_SELCHANGE that a user's click would cause is sent separately.
  static void Valitse_Ylempi(HWND ikkuna, int rivi) {
    SendDlgItemMessage(ikkuna, USBLUKIJA_TIETUEET, LB_SETCURSEL, static_cast<WPARAM>(rivi), 0);
    SendMessage(ikkuna, WM_COMMAND, MAKEWPARAM(USBLUKIJA_TIETUEET, LBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(ikkuna, USBLUKIJA_TIETUEET)));
  }
  // Hands a block to the window as a reader would: the length travels in wParam, so zero bytes may
  // occur in the data. Once posted, the memory belongs to the receiver and must not be freed here.
  // The block shows only after the message queue has been pumped.
  static void Laheta_Lohko(HWND ikkuna, const std::vector<unsigned char>& tavut) {
    auto* lohko = static_cast<char*>(Varaa_Muisti(nullptr, tavut.size() + 1));
    ASSERT_NE(lohko, nullptr);
    std::memcpy(lohko, tavut.data(), tavut.size());
    ASSERT_TRUE(PostMessage(ikkuna, WM_PORTIN_TAVUT, tavut.size(), reinterpret_cast<LPARAM>(lohko)));
  }
};

TEST_F(TaggaIkkuna, BinaryTallentaaKoodauksenJaAlempiListaMuuttuu) {
  Laite().Koodaus_BCD = KOODAUS_ASCII;
  Laite().Tunnistinalkupositio = 0;
  HWND ikkuna = Avaa(COM);
  ASSERT_TRUE(IsWindow(ikkuna));
  char otsikko[64] = "";
  GetWindowText(ikkuna, otsikko, sizeof otsikko);
  EXPECT_STREQ(otsikko, "HuTag Tagga");
  EXPECT_EQ(IsDlgButtonChecked(ikkuna, USBLUKIJA_ASCII), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(GetDlgItemInt(ikkuna, USBLUKIJA_TAVUT, nullptr, FALSE), 2u);
  EXPECT_EQ(GetDlgItemInt(ikkuna, USBLUKIJA_ALKU, nullptr, FALSE), 1u);
  EXPECT_EQ(GetDlgItemInt(ikkuna, USBLUKIJA_POLLING, nullptr, FALSE), 10u);

  Laheta_Lohko(ikkuna, {4, 0x09, 0x09, 0x01, 0x02, 1, 0x07});
  Laheta_Lohko(ikkuna, {1, 0x31});
  pftest::Pump();
  // The newest on top, in hexadecimal.
  EXPECT_EQ(Rivit(ikkuna, USBLUKIJA_TIETUEET), (std::vector<std::string>{"0131", "04090901020107"}));

  // Row 1 is the block sent first, since the newer one went on top of it. It holds two records, so
  // each selection adds two lines to the lower list.
  Valitse_Ylempi(ikkuna, 1);
  // Ascii: the bytes 01 02 and 07 are no digits.
  EXPECT_EQ(Rivit(ikkuna, USBLUKIJA_TUNNISTEET), (std::vector<std::string>{"0", "0"}));
  pftest::Click(ikkuna, USBLUKIJA_BINAARI);
  EXPECT_EQ(Laite().Koodaus_BCD, '4');
  // A change of coding does not decode again what is already listed. Selecting the row again adds
  // the new results after the old ones: 01 02 is now 258 and 07 is 7.
  Valitse_Ylempi(ikkuna, 1);
  EXPECT_EQ(Rivit(ikkuna, USBLUKIJA_TUNNISTEET), (std::vector<std::string>{"0", "0", "258", "7"}));
  EXPECT_FALSE(pftest::SavePicture(ikkuna, "taggamonitori").empty());
  pftest::Click(ikkuna, USBLUKIJA_TYHJAA_TUNNISTEET);
  EXPECT_TRUE(Rivit(ikkuna, USBLUKIJA_TUNNISTEET).empty());

  // The coding values mix characters and plain numbers: BCD is the character '0', Ascii the number
  // 0. Binary is in force before the loop and comes last in it, so every click must change the
  // value and a dead button is noticed.
  struct Painike {
    int id;
    std::uint8_t koodaus;
  } const painikkeet[] = {{USBLUKIJA_BCD, '0'}, {USBLUKIJA_LAITE, 16}, {USBLUKIJA_ASCII, 0}, {USBLUKIJA_BINAARI, '4'}};
  for (const Painike& p : painikkeet) {
    pftest::Click(ikkuna, p.id);
    EXPECT_EQ(Laite().Koodaus_BCD, p.koodaus);
  }

  // Fields go into the port's settings as they are typed.
  pftest::TypeText(ikkuna, USBLUKIJA_ALKU, "3");
  pftest::TypeText(ikkuna, USBLUKIJA_TAVUT, "4");
  pftest::TypeText(ikkuna, USBLUKIJA_POLLING, "250");
  pftest::TypeText(ikkuna, USBLUKIJA_SHIFT, "1");
  pftest::TypeText(ikkuna, USBLUKIJA_PITUUS, "5");
  // The window counts the start position from 1 and the port's record from 0: the 3 typed is
  // stored as 2, just as the stored 0 was shown as 1 above.
  EXPECT_EQ(Laite().Tunnistinalkupositio, 2);
  EXPECT_EQ(Laite().Tunnistintavut, 4);
  EXPECT_EQ(Laite().Polling, 250);
  EXPECT_EQ(Laite().Tunnistinshift, 1);
  EXPECT_EQ(Laite().Tunnistinpituus, 5);
  // This box changes the global setting, not the port's record: from the 1 given in SetUp to 0 and
  // back.
  pftest::Click(ikkuna, USBLUKIJA_NOLLAT);
  EXPECT_EQ(Tunnistinetunollat, 0);
  pftest::Click(ikkuna, USBLUKIJA_NOLLAT);
  EXPECT_EQ(Tunnistinetunollat, 1);

  pftest::Click(ikkuna, USBLUKIJA_TYHJAA_TIETUEET);
  EXPECT_TRUE(Rivit(ikkuna, USBLUKIJA_TIETUEET).empty());
  pftest::Click(ikkuna, USBLUKIJA_EXIT);
  EXPECT_FALSE(IsWindow(ikkuna));
  // The port's record must forget the closed window, since it is where others look up the handle.
  EXPECT_EQ(Laite().ikkuna.load(), nullptr);
}

// Windows opens COM10 and higher only by the device path with its prefix, so 12 is shown in that
// form and 9 in the short one. Port number 0 means no connection, even though the connection flag
// is set.
TEST_F(TaggaIkkuna, YhteysteksitPortinNumerosta) {
  struct Tapaus {
    int com;
    const char* teksti;
  } const tapaukset[] = {
      {9, "Tagga uses serial port COM9:"},
      {12, "Tagga uses serial port \\\\.\\COM12:"},
      {0, "Tagga is not connected"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.com);
    HWND ikkuna = Avaa(t.com);
    ASSERT_TRUE(IsWindow(ikkuna));
    char teksti[64] = "";
    GetDlgItemText(ikkuna, USBLUKIJA_YHTEYS, teksti, sizeof teksti);
    EXPECT_STREQ(teksti, t.teksti);
    // Closed on each round, so that the next port number is read by a newly opened window.
    SendMessage(ikkuna, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(ikkuna));
  }
}

}  // namespace
