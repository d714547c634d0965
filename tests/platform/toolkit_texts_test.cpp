// The toolkit's own dialogs, shown for real (no responder installed): their
// stock buttons and labels speak Finnish like the rest of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/testing.h"
#include "temp_folder.h"

namespace {

// Shows real file dialogs and message boxes and checks their titles, buttons and labels. A test
// registers a callback with pftest::OnToolkitDialog before it opens the dialog. The callback
// copies what it sees into the test's locals and presses a button, and the checks run after the
// dialog call has returned. The fixture keeps the earlier prompt responder while a test runs and
// puts it back afterwards.
class ToolkitTextsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    previousResponder_ = GetPromptResponder();
    SetPromptResponder(nullptr);
  }
  void TearDown() override {
    // The callbacks hold references to a finished test's locals, so none may stay registered for a
    // later dialog.
    pftest::ClearDialogScripts();
    SetPromptResponder(previousResponder_);
    TempFolderTest::TearDown();
  }
  PromptResponder* previousResponder_ = nullptr;
};

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One run of a file dialog. The accept text is both looked for among the buttons and pressed, and
// chosen is the expected path after folder_.
struct FileDialogCase {
  bool save;
  const char* title;
  const char* accept;
  const char* typed;
  const char* chosen;
  const char* picture;
};

TEST_F(ToolkitTextsTest, FileDialogsShowFinnishButtonsAndLabels) {
  // The open case sets OFN_FILEMUSTEXIST, so the file it names has to be there first.
  Put(folder_ + "/vanha.kis", "x");
  const FileDialogCase cases[] = {
      {true, "Tallenna nimell\xE4", "Tallenna", "tulokset", "/tulokset.kis", "tiedostodialogi"},
      {false, "Avaa", "Avaa", "vanha.kis", "/vanha.kis", "tiedostodialogi_avaa"},
  };
  for (const FileDialogCase& c : cases) {
    SCOPED_TRACE(c.title);
    char file[260] = "";
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    // Pairs of label and pattern, each ended by a NUL. The literal's own closing NUL ends the
    // list.
    ofn.lpstrFilter = "Kilpailut\0*.kis\0Kaikki\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder_.c_str();
    // The save case types "tulokset" without an extension and expects "/tulokset.kis" back.
    ofn.lpstrDefExt = "kis";
    ofn.Flags = c.save ? 0 : OFN_FILEMUSTEXIST;

    pftest::ToolkitDialog seen;
    bool pressed = false;
    pftest::OnToolkitDialog(
        [&](const pftest::ToolkitDialog& d) {
          seen = d;
          d.type(c.typed);
          pressed = d.press(c.accept);
        },
        c.picture);
    BOOL chose = c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);

    EXPECT_EQ(seen.title, c.title);
    EXPECT_TRUE(Has(seen.buttons, c.accept));
    EXPECT_TRUE(Has(seen.buttons, "Peru"));
    EXPECT_FALSE(Has(seen.buttons, "Cancel"));
    EXPECT_TRUE(Has(seen.labels, "L\xE4hde:"));
    EXPECT_TRUE(Has(seen.labels, "Tiedostonimi:"));
    EXPECT_TRUE(Has(seen.labels, "Tiedostotyyppi:"));
    EXPECT_FALSE(Has(seen.labels, "Look in:"));
    ASSERT_FALSE(seen.picture.empty());
    EXPECT_GT(std::filesystem::file_size(seen.picture), 0u);
    // The Finnish button is the one that answers.
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(chose);
    EXPECT_EQ(std::string(file), folder_ + c.chosen);
  }
}

TEST_F(ToolkitTextsTest, FinnishCancelOfAFileDialogChoosesNothing) {
  // The buffer starts with a name so that the check after the cancel can tell an untouched buffer
  // from a cleared one.
  char file[260] = "ennallaan.kis";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder_.c_str();
  ofn.lpstrTitle = "Avaa kilpailu";
  bool pressed = false;
  std::string title;
  pftest::OnToolkitDialog([&](const pftest::ToolkitDialog& d) {
    title = d.title;
    pressed = d.press("Peru");
  });
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(title, "Avaa kilpailu");  // the program's own title stays
  EXPECT_STREQ(file, "ennallaan.kis");
}

TEST_F(ToolkitTextsTest, MessageBoxButtonsAreFinnishAndAnswer) {
  std::vector<std::string> buttons;
  pftest::OnToolkitDialog([&](const pftest::ToolkitDialog& d) {
    buttons = d.buttons;
    d.press("Ei");
  });
  EXPECT_EQ(MessageBox(nullptr, "Tallennetaanko muutokset?", "Varmistus", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(Has(buttons, "Kyll\xE4"));
  EXPECT_TRUE(Has(buttons, "Ei"));
  EXPECT_TRUE(Has(buttons, "Peruuta"));
  // With the three names found above, a count of three rules out a leftover English button beside
  // them.
  EXPECT_EQ(buttons.size(), 3u);
}

}  // namespace
