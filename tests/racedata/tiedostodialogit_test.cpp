/*
 * Exercises the file dialogs and the search for a removable drive without a user or real hardware.
 * A scripted responder answers each dialog from a queue filled before the call and records the
 * prompt, so the tests can check the folder, filter and flags as well as the returned path. The
 * drive search gets its mount roots as arguments and is pointed at folders inside the test folder,
 * with another file system standing in for a medium. The current folder and HOME are shared by the
 * whole process, so the tests check that the first is unchanged and the fixture restores the
 * second.
 */
#include "racedata/tiedostodialogit.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/testikansio.h"

namespace fs = std::filesystem;

namespace {

// Pairs of name and pattern, each ended by a NUL; the last explicit NUL and the literal's own one
// together form the empty entry that ends the list. The prompt shows the same list joined with
// '|'.
const char suodatin[] = "Data Files\0*.dat\0All Files\0*.*\0";

// Answers like the scripted responder but moves the current folder to the
// chosen file's folder first, as a dialog left to itself does.
class Kansiota_Vaihtava : public pftest::ScriptedResponder {
 public:
  PromptAnswer Answer(const Prompt& prompt) override {
    PromptAnswer vastaus = pftest::ScriptedResponder::Answer(prompt);
    // Message boxes and answers without a path have no folder to move to.
    if (prompt.kind != PromptKind::MessageBox && !vastaus.path.empty()) {
      std::error_code virhe;
      // The error_code overload keeps a failed move from throwing inside the dialog call.
      fs::current_path(fs::path(vastaus.path).parent_path(), virhe);
      vaihdettu = !virhe;
    }
    return vastaus;
  }
  // Lets the test confirm that the folder really moved; otherwise a failed move would look like a
  // successful restore.
  bool vaihdettu = false;
};

class Tiedostodialogit : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    muualla_ = Polku("muualla");
    fs::create_directories(muualla_);
  }
  // A folder apart from the one passed to the dialogs, so a path taken from the answer cannot be
  // confused with the starting folder.
  std::string muualla_;
};

TEST_F(Tiedostodialogit, AvattavaAlkaaAnnetustaKansiostaJaMallista) {
  pftest::ScriptedResponder vastaaja;
  const std::string valittu = muualla_ + "/kisa.dat";
  // Answers are queued before the call, since the dialog takes its answer while it runs.
  vastaaja.QueueFile(valittu);
  const fs::path ennen = fs::current_path();

  char polku[MAX_PATH];
  // The buffer works both ways: on entry it holds the starting folder and pattern, which the
  // prompt shows separately as folder and text, and on success it holds the chosen path.
  std::snprintf(polku, sizeof polku, "%s/*.dat", Kansio().c_str());
  EXPECT_EQ(Kysy_Avattava_Tiedosto(nullptr, "dat", "Avaa kilpailu", polku, suodatin), 0);

  // Fatal on purpose, because the next line takes a reference to the first prompt.
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  const Prompt& p = vastaaja.shown[0];
  EXPECT_EQ(p.kind, PromptKind::OpenFile);
  EXPECT_EQ(p.folder, Kansio() + "/");
  EXPECT_EQ(p.text, "*.dat");
  EXPECT_EQ(p.caption, "Avaa kilpailu");
  EXPECT_EQ(p.filter, "Data Files|*.dat|All Files|*.*");
  // The mask checks only these bits, so further flags may be set without failing the test.
  const UINT liput = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_READONLY | OFN_NOCHANGEDIR;
  EXPECT_EQ(p.flags & liput, liput);
  EXPECT_STREQ(polku, valittu.c_str());
  EXPECT_EQ(fs::current_path(), ennen);
}

// Without a slash the text is all pattern and the folder stays empty. The chosen name has no
// extension, so the default one is added: "tulos" becomes "tulos.csv".
TEST_F(Tiedostodialogit, AvattavaIlmanKansiotaJaOletuspaate) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(muualla_ + "/tulos");
  char polku[MAX_PATH] = "*.csv";
  EXPECT_EQ(Kysy_Avattava_Tiedosto(nullptr, "csv", "Tuo", polku, suodatin), 0);
  ASSERT_EQ(vastaaja.shown.size(), 1u);
  EXPECT_EQ(vastaaja.shown[0].folder, "");
  EXPECT_EQ(vastaaja.shown[0].text, "*.csv");
  EXPECT_EQ(std::string(polku), muualla_ + "/tulos.csv");
}

// Cancelling returns -1, leaves the caller's buffer as it was and shows no message, which sets it
// apart from a failed dialog.
TEST_F(Tiedostodialogit, PeruutusEiOleVirhe) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueCancel();
  vastaaja.QueueCancel();
  vastaaja.QueueCancel();
  char polku[MAX_PATH] = "/jokin/kansio/nimi.dat";
  char tiedosto[MAX_PATH] = "tulokset.txt";
  EXPECT_EQ(Kysy_Avattava_Tiedosto(nullptr, "dat", "Avaa", polku, suodatin), -1);
  EXPECT_EQ(Kysy_Tallennustiedosto(nullptr, Kansio().c_str(), "txt", "Tallenna", tiedosto, suodatin), -1);
  EXPECT_EQ(Kysy_Uusi_Tallennustiedosto(nullptr, Kansio().c_str(), "txt", "Uusi", tiedosto, suodatin), -1);
  EXPECT_STREQ(polku, "/jokin/kansio/nimi.dat");
  EXPECT_STREQ(tiedosto, "tulokset.txt");
  // Only the three dialogs; no message box.
  ASSERT_EQ(vastaaja.shown.size(), 3u);
  EXPECT_TRUE(vastaaja.Texts().empty());
}

// The default extension is added only where the answer has none: "kopio.dat" stays as it is,
// "uusi" becomes "uusi.dat". Here the folder is its own argument and reaches the prompt without an
// added slash.
TEST_F(Tiedostodialogit, TallennusdialogienValinnat) {
  pftest::ScriptedResponder vastaaja;
  vastaaja.QueueFile(muualla_ + "/kopio.dat");
  vastaaja.QueueFile(muualla_ + "/uusi");
  char tiedosto[MAX_PATH] = "kisa.dat";
  EXPECT_EQ(Kysy_Tallennustiedosto(nullptr, Kansio().c_str(), "dat", "Tallenna nimellä", tiedosto, suodatin), 0);
  EXPECT_EQ(std::string(tiedosto), muualla_ + "/kopio.dat");
  char uusi[MAX_PATH] = "";
  EXPECT_EQ(Kysy_Uusi_Tallennustiedosto(nullptr, muualla_.c_str(), "dat", "Uusi kilpailu", uusi, suodatin), 0);
  EXPECT_EQ(std::string(uusi), muualla_ + "/uusi.dat");

  ASSERT_EQ(vastaaja.shown.size(), 2u);
  const Prompt& tallenna = vastaaja.shown[0];
  EXPECT_EQ(tallenna.kind, PromptKind::SaveFile);
  EXPECT_EQ(tallenna.folder, Kansio());
  EXPECT_EQ(tallenna.text, "kisa.dat");
  EXPECT_EQ(tallenna.caption, "Tallenna nimellä");
  EXPECT_EQ(tallenna.filter, "Data Files|*.dat|All Files|*.*");
  const UINT tallennusliput = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
  EXPECT_EQ(tallenna.flags & tallennusliput, tallennusliput);
  // The two save dialogs differ in what they confirm: this one asks before overwriting, the other
  // before creating, and neither sets the other's flag.
  EXPECT_EQ(tallenna.flags & OFN_CREATEPROMPT, 0u);

  const Prompt& luo = vastaaja.shown[1];
  EXPECT_EQ(luo.kind, PromptKind::SaveFile);
  EXPECT_EQ(luo.folder, muualla_);
  const UINT uudet_liput = OFN_EXPLORER | OFN_CREATEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  EXPECT_EQ(luo.flags & uudet_liput, uudet_liput);
  EXPECT_EQ(luo.flags & OFN_OVERWRITEPROMPT, 0u);
}

TEST_F(Tiedostodialogit, VirheNaytetaanKerranJaKoodiPalautetaan) {
  const struct {
    // Selects the function under test in the conditional below: 0 opens, 1 saves and 2 saves a new
    // file.
    int dialogi;
    const char* otsikko;
  } rivit[] = {{0, "GetOpenFileName"}, {1, "GetSaveFileName() fails"}, {2, "GetSaveFileName"}};
  // A path the 260-byte buffer cannot hold makes the dialog fail.
  const std::string liian_pitka = muualla_ + "/" + std::string(300, 'a') + ".dat";
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.otsikko);
    // A new responder for each row restarts the list of shown prompts, so the count of two below
    // covers one call.
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(liian_pitka);
    char puskuri[MAX_PATH] = "kisa.dat";
    int tulos = r.dialogi == 0   ? Kysy_Avattava_Tiedosto(nullptr, "dat", "Avaa", puskuri, suodatin)
                : r.dialogi == 1 ? Kysy_Tallennustiedosto(nullptr, Kansio().c_str(), "dat", "T", puskuri, suodatin)
                                 : Kysy_Uusi_Tallennustiedosto(nullptr, Kansio().c_str(), "dat", "U", puskuri, suodatin);
    // The dialog's own error code is passed on, so a caller can tell it from 0 for success and -1
    // for cancel.
    EXPECT_EQ(tulos, static_cast<int>(FNERR_BUFFERTOOSMALL));
    // One dialog and exactly one message box.
    ASSERT_EQ(vastaaja.shown.size(), 2u);
    EXPECT_EQ(vastaaja.shown[1].kind, PromptKind::MessageBox);
    EXPECT_EQ(vastaaja.shown[1].caption, r.otsikko);
    // The caller's buffer is left as it was.
    EXPECT_STREQ(puskuri, "kisa.dat");
  }
}

TEST_F(Tiedostodialogit, NykyinenKansioEiMuutu) {
  // The current folder belongs to the whole process, so a dialog that left it changed would alter
  // how relative paths resolve everywhere else.
  const fs::path ennen = fs::current_path();
  {
    // The plain answer from another folder.
    pftest::ScriptedResponder vastaaja;
    vastaaja.QueueFile(muualla_ + "/a.dat");
    char polku[MAX_PATH] = "*.dat";
    ASSERT_EQ(Kysy_Avattava_Tiedosto(nullptr, "dat", "Avaa", polku, suodatin), 0);
    EXPECT_EQ(fs::current_path(), ennen);
  }
  // A dialog that moves the current folder on its own is undone.
  for (int dialogi = 0; dialogi < 3; ++dialogi) {
    SCOPED_TRACE(dialogi);
    Kansiota_Vaihtava vastaaja;
    vastaaja.QueueFile(muualla_ + "/b.dat");
    char puskuri[MAX_PATH] = "*.dat";
    int tulos = dialogi == 0   ? Kysy_Avattava_Tiedosto(nullptr, "dat", "Avaa", puskuri, suodatin)
                : dialogi == 1 ? Kysy_Tallennustiedosto(nullptr, Kansio().c_str(), "dat", "T", puskuri, suodatin)
                               : Kysy_Uusi_Tallennustiedosto(nullptr, Kansio().c_str(), "dat", "U", puskuri, suodatin);
    EXPECT_EQ(tulos, 0);
    // Without this the comparison below would also pass if the responder had never moved the
    // folder.
    EXPECT_TRUE(vastaaja.vaihdettu);
    EXPECT_EQ(fs::current_path(), ennen);
    EXPECT_EQ(std::string(puskuri), muualla_ + "/b.dat");
  }
}

// ---- The removable-drive search ---------------------------------------------------

class Siirrettava_Asema : public Testikansio {
 protected:
  void SetUp() override {
    Testikansio::SetUp();
    const char* koti = std::getenv("HOME");
    // Copied at once, because the setenv call below may invalidate the pointer that getenv
    // returned.
    aiempi_koti_ = koti ? koti : "";
    // Kept apart from the text so that an unset HOME is unset again and not left as an empty
    // string.
    oli_koti_ = koti != nullptr;
    koti_ = Polku("koti");
    fs::create_directories(koti_);
    setenv("HOME", koti_.c_str(), 1);
  }
  // Undoes the set-up from the outside in: mounts go first, in reverse order, then the folder on
  // the other file system, then HOME, and the base class last.
  void TearDown() override {
    // Detached first: the folders below go away with the test folder.
    for (auto i = liitetyt_.rbegin(); i != liitetyt_.rend(); ++i) umount2(i->c_str(), MNT_DETACH);
    // This folder lies outside the test folder, so it has to be removed separately.
    if (!toinen_.empty()) {
      std::error_code virhe;
      fs::remove_all(toinen_, virhe);
    }
    if (oli_koti_)
      setenv("HOME", aiempi_koti_.c_str(), 1);
    else
      unsetenv("HOME");
    Testikansio::TearDown();
  }

  // A folder on another file system than the test folder, as a medium
  // mounted under a mount root would be; empty when there is none.
  std::string Toisen_Laitteen_Kansio() {
    // Made on the first call and reused afterwards; the member also tells TearDown what to remove.
    if (toinen_.empty()) {
      std::string malli = "/dev/shm/vantra-asema-XXXXXX";
      // mkdtemp replaces the six X characters in place, so it needs a writable string.
      if (mkdtemp(malli.data()) == nullptr) return {};
      toinen_ = malli;
    }
    struct stat a, b;
    // Different st_dev values mean different file systems. If both lie on the same one the result
    // is empty, but the folder stays recorded and is still removed.
    if (stat(toinen_.c_str(), &a) != 0 || stat(Kansio().c_str(), &b) != 0 || a.st_dev == b.st_dev) return {};
    return toinen_;
  }

  // Mounts a small memory file system on the folder, as a medium would be;
  // false (errno telling why) when this user may not mount.
  bool Liita_Muistilevy(const std::string& kohta) {
    // Recorded only after success, so TearDown detaches nothing that was not mounted here.
    // Returning at once on failure leaves errno intact for the caller.
    if (mount("vantra-testi", kohta.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    liitetyt_.push_back(kohta);
    return true;
  }

  std::string koti_;

 private:
  std::string aiempi_koti_;
  bool oli_koti_ = false;
  std::string toinen_;
  std::vector<std::string> liitetyt_;
};

// An ordinary folder under a root lies on the same file system and does not count as a medium, and
// a missing root is passed over. The search then falls back to the home folder with a slash added.
TEST_F(Siirrettava_Asema, IlmanSiirrettavaaKotikansio) {
  fs::create_directories(Polku("media/kayttaja/tavallinen_kansio"));
  char puskuri[MAX_PATH];
  // With the buffer full of X the text ends correctly only if the function writes the terminator
  // itself.
  std::memset(puskuri, 'X', sizeof puskuri);
  const std::string odotettu = koti_ + "/";
  // The returned length includes the slash but not the NUL.
  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {Polku("media/kayttaja"), Polku("ei_ole")}),
            static_cast<int>(odotettu.size()));
  EXPECT_EQ(std::string(puskuri), odotettu);

  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {}), static_cast<int>(odotettu.size()));
  EXPECT_EQ(std::string(puskuri), odotettu);
}

TEST_F(Siirrettava_Asema, EnsimmainenLiitettyKirjoitettavaKansio) {
  const std::string toinen = Toisen_Laitteen_Kansio();
  // Skipped and not failed, since this depends on the machine and not on the code under test.
  if (toinen.empty()) GTEST_SKIP() << "no second file system for a mounted folder";
  // Root 1 holds only plain folders; root 2 a plain folder and, after it by
  // name, two mounted media.
  fs::create_directories(Polku("juuri1/aaa"));
  fs::create_directories(Polku("juuri2/a_kansio"));
  fs::create_directories(toinen + "/x");
  fs::create_directories(toinen + "/y");
  // The links are made in the order c, b while b is expected, so the choice follows the name and
  // not the order of creation.
  fs::create_directory_symlink(toinen + "/y", Polku("juuri2/c_toinen"));
  fs::create_directory_symlink(toinen + "/x", Polku("juuri2/b_tikku"));
  // The result is the path under the root, not the target of the link.
  const std::string odotettu = Polku("juuri2/b_tikku") + "/";

  char puskuri[MAX_PATH];
  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {Polku("puuttuu"), Polku("juuri1"), Polku("juuri2")}),
            static_cast<int>(odotettu.size()));
  EXPECT_EQ(std::string(puskuri), odotettu);
  // The roots are searched in the order given.
  fs::create_directory_symlink(toinen + "/y", Polku("juuri1/zzz"));
  // "zzz" sorts after "b_tikku" but wins because its root comes first: the order of the roots
  // outranks the order of names.
  EXPECT_GT(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {Polku("juuri1"), Polku("juuri2")}), 0);
  EXPECT_EQ(std::string(puskuri), Polku("juuri1/zzz") + "/");
}

TEST_F(Siirrettava_Asema, KirjoitussuojattuOhitetaan) {
  const std::string tikku = Polku("juuri/tikku");
  fs::create_directories(tikku);
  // Holds whichever way of write-protecting the medium works for the current user: a read-only
  // remount or removed permission bits.
  std::function<bool()> suojaa;
  if (Liita_Muistilevy(tikku)) {
    // Even the superuser cannot write on a file system mounted read-only.
    suojaa = [&] { return mount(nullptr, tikku.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; };
  } else {
    // Saved immediately, because the calls that follow may overwrite errno before the skip message
    // is built.
    const int syy = errno;
    if (geteuid() == 0)
      GTEST_SKIP() << "the superuser writes past permission bits, and mounting a read-only medium failed: "
                   << std::strerror(syy);
    const std::string toinen = Toisen_Laitteen_Kansio();
    if (toinen.empty())
      GTEST_SKIP() << "no permission to mount (" << std::strerror(syy)
                   << ") and no second file system for a folder without write permission";
    // The plain folder has to give up its name before the link can take it.
    fs::remove(tikku);
    fs::create_directories(toinen + "/suojattu");
    fs::create_directory_symlink(toinen + "/suojattu", tikku);
    // Captures by value because toinen ends with this block while the function is called later.
    // The lambda in the other branch can refer to tikku, which lives to the end of the test.
    suojaa = [toinen] {
      std::error_code virhe;
      fs::permissions(toinen + "/suojattu", fs::perms::owner_read | fs::perms::owner_exec, virhe);
      return !virhe;
    };
  }
  char puskuri[MAX_PATH];
  // Writable, the medium is the one found.
  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {Polku("juuri")}), static_cast<int>(tikku.size() + 1));
  EXPECT_EQ(std::string(puskuri), tikku + "/");

  ASSERT_TRUE(suojaa()) << std::strerror(errno);
  // Confirms the precondition itself; for a user who could still write, the check below would
  // prove nothing.
  ASSERT_NE(access(tikku.c_str(), W_OK), 0);
  const std::string odotettu = koti_ + "/";
  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {Polku("juuri")}), static_cast<int>(odotettu.size()));
  EXPECT_EQ(std::string(puskuri), odotettu);
}

// The home path does not fit in 8 bytes. The result is then 0 with an empty string, and no part of
// the path is written. A null buffer of size 0 is accepted as well.
TEST_F(Siirrettava_Asema, LiianPieniPuskuri) {
  char puskuri[8];
  std::memset(puskuri, 'X', sizeof puskuri);
  EXPECT_EQ(Etsi_Siirrettava_Asema(puskuri, sizeof puskuri, {}), 0);
  EXPECT_EQ(puskuri[0], '\0');
  EXPECT_EQ(puskuri[1], 'X');
  EXPECT_EQ(Etsi_Siirrettava_Asema(nullptr, 0, {}), 0);
}

TEST(Siirrettavien_Asemien_Juuret, KayttajanJaYhteisetLiitoskohdat) {
  std::vector<std::string> juuret = Siirrettavien_Asemien_Juuret();
  ASSERT_FALSE(juuret.empty());
  EXPECT_EQ(juuret.back(), "/mnt");
  // The per-user roots may be absent, so they are checked only when present. "/media/" has 7
  // characters and "/run/media/" has 11; what follows must be the same in both.
  if (juuret.size() == 3) {
    EXPECT_EQ(juuret[0].rfind("/media/", 0), 0u);
    EXPECT_EQ(juuret[1].rfind("/run/media/", 0), 0u);
    EXPECT_EQ(juuret[0].substr(7), juuret[1].substr(11));
  }
}

}  // namespace
