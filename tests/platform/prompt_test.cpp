// Message boxes, file dialogs and beeps through the prompt responder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/prompt.h"
#include "platform/testing.h"

namespace {

// Queued answers go out first in, first out. Once the two are used up, each box falls back to the
// first button of its set, so MB_YESNOCANCEL gives IDYES and MB_ABORTRETRYIGNORE gives IDABORT.
TEST(PromptTest, MessageBoxesAreRecordedAndAnsweredInQueueOrder) {
  pftest::ScriptedResponder responder;
  responder.Queue(IDNO);
  responder.Queue(IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Poistetaanko kilpailija?", "Varmistus", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Tallennetaanko?", "Kysymys", MB_YESNOCANCEL), IDCANCEL);
  // An empty queue answers the first button.
  EXPECT_EQ(MessageBox(nullptr, "Vain yksi kisatiedosto kerrallaan", "Varmistus", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Jatketaanko?", "Varmistus", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Yhä?", "Varmistus", MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Peruutetaanko?", "Varmistus", MB_OKCANCEL), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Levy", "Virhe", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(MessageBox(nullptr, "Laite", "Virhe", MB_ABORTRETRYIGNORE), IDABORT);

  // A fatal check, because the lines below index into shown and would read past its end if boxes
  // were missing.
  ASSERT_EQ(responder.shown.size(), 8u);
  const Prompt& first = responder.shown[0];
  EXPECT_EQ(first.kind, PromptKind::MessageBox);
  EXPECT_EQ(first.text, "Poistetaanko kilpailija?");
  EXPECT_EQ(first.caption, "Varmistus");
  EXPECT_EQ(first.flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  // The text must arrive as the single byte E4. If this source were compiled with UTF-8 literals,
  // the ä above would be the two bytes C3 A4 and the comparison would fail.
  EXPECT_EQ(responder.shown[4].text, "Yh\xE4?");  // code page 1252 as given
  EXPECT_EQ(responder.Texts().front(), "Poistetaanko kilpailija?");
  EXPECT_EQ(responder.Texts().size(), 8u);
  EXPECT_TRUE(responder.Showed("Vain yksi kisatiedosto kerrallaan"));
  // Showed compares whole texts, so the beginning of a shown message does not count as a match.
  EXPECT_FALSE(responder.Showed("Vain yksi"));
  EXPECT_TRUE(responder.answers.empty());
}

TEST(PromptTest, ResponderInstallsItselfAndRestoresThePrevious) {
  // Whatever was installed before the test is kept for the last check, which holds whether or not
  // that was null.
  PromptResponder* before = GetPromptResponder();
  {
    pftest::ScriptedResponder outer;
    EXPECT_EQ(GetPromptResponder(), &outer);
    {
      // Constructing a responder installs it and leaving its scope puts the previous one back.
      // Nested blocks guarantee that the last one installed is the first to go.
      pftest::ScriptedResponder inner;
      EXPECT_EQ(GetPromptResponder(), &inner);
      MessageBox(nullptr, "sisä", "", MB_OK);
      EXPECT_EQ(inner.shown.size(), 1u);
    }
    EXPECT_EQ(GetPromptResponder(), &outer);
    // The box was answered by the innermost responder alone; nothing is passed on to the one it
    // replaced.
    EXPECT_TRUE(outer.shown.empty());
  }
  EXPECT_EQ(GetPromptResponder(), before);
}

TEST(PromptTest, BeepsAreRecorded) {
  pftest::ScriptedResponder responder;
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_TRUE(Beep(880, 200));
  ASSERT_EQ(responder.shown.size(), 2u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::Beep);
  EXPECT_EQ(responder.shown[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(responder.shown[1].kind, PromptKind::Beep);
  // For Beep the flags field carries the frequency, while for MessageBeep above it carries the
  // icon type.
  EXPECT_EQ(responder.shown[1].flags, 880u);
  EXPECT_TRUE(responder.Texts().empty());  // beeps are not message boxes
}

TEST(PromptTest, SoundsAreRecordedWithTheirPathAndFlags) {
  pftest::ScriptedResponder responder;
  // The test never creates this file. With a responder installed the call still succeeds, and the
  // name is recorded as given.
  EXPECT_TRUE(PlaySoundA("/srv/lahtokello/nyt.wav", nullptr, SND_ASYNC | SND_FILENAME));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
  ASSERT_EQ(responder.shown.size(), 2u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::Sound);
  EXPECT_EQ(responder.shown[0].text, "/srv/lahtokello/nyt.wav");
  EXPECT_EQ(responder.shown[0].flags, static_cast<UINT>(SND_ASYNC | SND_FILENAME));
  EXPECT_EQ(responder.shown[1].kind, PromptKind::Sound);
  // A null name, which asks for silence, is still recorded as a sound, with an empty text.
  EXPECT_EQ(responder.shown[1].text, "");
  EXPECT_TRUE(responder.Texts().empty());
}

// A WAV file's bytes: the RIFF header, a format chunk and a data chunk.
std::string Wave(unsigned tag, unsigned bits, std::uint32_t dataSize, const std::string& samples) {
  // Writes the low n bytes of v, lowest first, as RIFF requires: 8000 is 0x1F40, so four bytes
  // come out as 40 1F 00 00.
  auto le = [](std::uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  // One channel at 8000 samples a second. With 16 bits the byte rate is 8000 * 16 / 8 = 16000 and
  // each sample frame takes 2 bytes.
  std::string fmt = le(tag, 2) + le(1, 2) + le(8000, 4) + le(8000 * bits / 8, 4) + le(bits / 8, 2) + le(bits, 2);
  // dataSize is written as given and not taken from samples, so a caller can make a header that
  // promises more data than follows. Without samples the body is 36 bytes and the whole file 44.
  std::string body = "WAVEfmt " + le(16, 4) + fmt + "data" + le(dataSize, 4) + samples;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Files that are not WAV files the sound card can take are refused before
// anything is played (nothing here reaches a sound device).
TEST(PromptTest, SoundRefusesWhatIsNotAPlayableWaveFile) {
  // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char folder[] = "/tmp/aanetXXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In order: plain text, a file ending after its first four bytes, format tag 2 instead of 1,
  // 24-bit samples, and a header without a data chunk. The last keeps 36 of 44 bytes, which drops
  // exactly the 8 bytes of "data" and its size.
  const Case cases[] = {
      {"teksti.wav", "Paikoillenne!\n"},
      {"lyhyt.wav", "RIFF"},
      {"kompressoitu.wav", Wave(2, 16, 4, std::string(4, '\0'))},
      {"24bittia.wav", Wave(1, 24, 6, std::string(6, '\0'))},
      {"eidataa.wav", Wave(1, 16, 4, "").substr(0, 36)},
  };
  for (const Case& c : cases) {
    const std::string path = std::string(folder) + "/" + c.name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Written by length and in binary mode, since the contents hold zero bytes that would end a C
    // string.
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    // Even the asynchronous call must report the refusal in its return value, so the file has to
    // be checked before the call returns.
    EXPECT_FALSE(PlaySound(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) << c.name;
    EXPECT_FALSE(PlaySound(path.c_str(), nullptr, SND_SYNC | SND_FILENAME)) << c.name;
    // rmdir at the end only removes an empty folder, so each file goes as soon as it has been
    // tried.
    std::remove(path.c_str());
  }
  EXPECT_FALSE(PlaySound((std::string(folder) + "/puuttuu.wav").c_str(), nullptr, SND_ASYNC | SND_FILENAME));
  // Stopping what plays needs no file.
  EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));
  ::rmdir(folder);
}

// A WAV file cut anywhere inside its header is refused, read no further
// than the file goes, and nothing is played.
TEST(PromptTest, SoundRefusesAWaveFileCutInItsHeader) {
  char folder[] = "/tmp/aanetXXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  // The uncut file would have an acceptable format and 8 bytes of samples, 52 bytes in all, so the
  // cut is the only reason for a refusal.
  const std::string whole = Wave(1, 16, 8, std::string(8, '\x10'));
  const std::string path = std::string(folder) + "/katkaistu.wav";
  // 44 bytes of RIFF, format and data headers before the first sample.
  for (std::size_t n = 0; n < 44; ++n) {
    // Opening with "wb" empties the file, so each round leaves exactly the first n bytes. Round 0
    // tries an empty file and round 43 lacks only the last byte of the data size.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(whole.data(), 1, n, f);
    std::fclose(f);
    EXPECT_FALSE(PlaySound(path.c_str(), nullptr, SND_ASYNC | SND_FILENAME)) << n;
    EXPECT_FALSE(PlaySound(path.c_str(), nullptr, SND_SYNC | SND_FILENAME)) << n;
  }
  std::remove(path.c_str());
  ::rmdir(folder);
}

// An OPENFILENAME as the program fills it.
struct FileQuestion {
  // ofn points into these two buffers of the same object. A copied FileQuestion would still write
  // to the original's buffers, so use each one in place.
  char file[260] = "vanha.kis";
  char title[64] = "";
  OPENFILENAME ofn{};
  FileQuestion() {
    ofn.lStructSize = sizeof ofn;
    // Pairs of name and patterns, each ended by a zero. The zero the compiler adds after the last
    // one makes the double zero that closes the list.
    ofn.lpstrFilter = "Kilpailut\0*.kis;*.dat\0Kaikki\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = "/srv/kisat";
    ofn.lpstrTitle = "Avaa kilpailu";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  }
};

TEST(PromptTest, ChosenFileFillsTheCallersFields) {
  pftest::ScriptedResponder responder;
  responder.QueueFile("/srv/kisat/syksy/hiihto.kis");
  FileQuestion q;
  EXPECT_TRUE(GetOpenFileName(&q.ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(q.file, "/srv/kisat/syksy/hiihto.kis");
  EXPECT_STREQ(q.title, "hiihto.kis");
  // Offsets count from the start of the path: "/srv/kisat/syksy/" is 17 characters, and "hiihto."
  // adds 7 to reach the extension at 24.
  EXPECT_EQ(q.ofn.nFileOffset, 17);
  EXPECT_EQ(q.ofn.nFileExtension, 24);
  EXPECT_STREQ(q.file + q.ofn.nFileExtension, "kis");

  ASSERT_EQ(responder.shown.size(), 1u);
  const Prompt& p = responder.shown[0];
  EXPECT_EQ(p.kind, PromptKind::OpenFile);
  // The prompt holds the name that was in the buffer before the answer overwrote it.
  EXPECT_EQ(p.text, "vanha.kis");
  EXPECT_EQ(p.caption, "Avaa kilpailu");
  EXPECT_EQ(p.folder, "/srv/kisat");
  // The zeros between the filter's parts are recorded as bars, with none at the end.
  EXPECT_EQ(p.filter, "Kilpailut|*.kis;*.dat|Kaikki|*.*");
  EXPECT_EQ(p.flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
}

TEST(PromptTest, SaveAddsTheDefaultExtensionWhenTheNameHasNone) {
  pftest::ScriptedResponder responder;
  responder.QueueFile("/tmp/tulokset");
  responder.QueueFile("/tmp/tulokset.txt");
  FileQuestion q;
  // Given without a dot. "/tmp/tulokset" becomes "/tmp/tulokset.kis", while the second answer
  // already has an extension and keeps it.
  q.ofn.lpstrDefExt = "kis";
  q.ofn.Flags = OFN_OVERWRITEPROMPT;
  EXPECT_TRUE(GetSaveFileName(&q.ofn));
  EXPECT_STREQ(q.file, "/tmp/tulokset.kis");
  EXPECT_EQ(q.ofn.nFileOffset, 5);
  EXPECT_STREQ(q.title, "tulokset.kis");
  EXPECT_TRUE(GetSaveFileName(&q.ofn));
  EXPECT_STREQ(q.file, "/tmp/tulokset.txt");
  ASSERT_EQ(responder.shown.size(), 2u);
  EXPECT_EQ(responder.shown[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(responder.shown[0].flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT));
  EXPECT_EQ(responder.shown[1].text, "/tmp/tulokset.kis");  // the previous answer is the initial name
}

TEST(PromptTest, NameWithoutExtensionPointsAtItsEnd) {
  pftest::ScriptedResponder responder;
  responder.QueueFile("/data/LISENSSI");
  FileQuestion q;
  EXPECT_TRUE(GetOpenFileName(&q.ofn));
  EXPECT_EQ(q.ofn.nFileOffset, 6);
  // With no extension the offset is that of the terminating zero, here 14. lpstrDefExt is null in
  // this record, so nothing is appended.
  EXPECT_EQ(q.ofn.nFileExtension, std::strlen(q.file));
}

TEST(PromptTest, CancelledAndTooSmallFileQuestionsFail) {
  pftest::ScriptedResponder responder;
  responder.QueueCancel();
  responder.QueueFile("/a/very/long/path/to/a/race/file.kis");
  FileQuestion q;
  EXPECT_FALSE(GetOpenFileName(&q.ofn));
  // A cancel returns FALSE just as a failure does; only the extended error, zero here, tells them
  // apart.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(q.file, "vanha.kis");  // untouched

  // The initial name just fits, 9 characters and a zero. The queued path needs 37, so this
  // question fails with an error instead of a cancel.
  q.ofn.nMaxFile = 10;
  EXPECT_FALSE(GetOpenFileName(&q.ofn));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));

  // An empty queue cancels, and the error of the last question is cleared.
  q.ofn.nMaxFile = sizeof q.file;
  EXPECT_FALSE(GetSaveFileName(&q.ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(responder.shown.size(), 3u);
}

// The font chooser shows the record's face, size and weight; the answer
// comes back as a face, a pixel height at 96 dpi and bold or regular.
TEST(PromptTest, FontChooserAnsweredFillsTheRecord) {
  pftest::ScriptedResponder responder;
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, "Courier New");
  lf.lfHeight = 16;
  lf.lfWeight = 400;
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.lpLogFont = &lf;
  cf.iPointSize = 160;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  responder.QueueFont("DejaVu Sans Mono", 12, 700);
  ASSERT_TRUE(ChooseFont(&cf));
  ASSERT_EQ(responder.shown.size(), 1u);
  const Prompt& p = responder.shown[0];
  EXPECT_EQ(p.kind, PromptKind::FontDialog);
  EXPECT_EQ(p.text, "Courier New");
  // The size shown is iPointSize, in tenths of a point, not lfHeight, which is 16 here.
  EXPECT_EQ(p.size, 160);
  EXPECT_EQ(p.weight, 400);
  EXPECT_EQ(p.flags, 0x41u);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans Mono");
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels. The negative sign means character height
  // rather than cell height, in the usual LOGFONT way.
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(cf.iPointSize, 120);
  // 0x2000 marks a screen font and is in both results; 0x0100 is added for bold, and 0x0400 for
  // the regular weight below.
  EXPECT_EQ(cf.nFontType, 0x2100);

  responder.QueueFont("DejaVu Sans", 9, 400);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(cf.nFontType, 0x2400);
  // A face longer than the record holds is cut to 31 characters.
  responder.QueueFont("Abcdefghijklmnopqrstuvwxyz0123456789", 10, 400);
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Abcdefghijklmnopqrstuvwxyz01234");
}

TEST(PromptTest, FontChooserCancelledLeavesTheRecord) {
  pftest::ScriptedResponder responder;
  LOGFONT lf{};
  std::strcpy(lf.lfFaceName, "Arial");
  lf.lfHeight = 20;
  lf.lfWeight = 700;
  CHOOSEFONT cf{};
  cf.lpLogFont = &lf;
  cf.iPointSize = 200;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  EXPECT_FALSE(ChooseFont(&cf));  // an empty queue cancels
  responder.QueueCancel();
  EXPECT_FALSE(ChooseFont(&cf));
  // Both cancelled questions were still recorded, whether the cancel was queued or came from the
  // empty queue.
  EXPECT_EQ(responder.shown.size(), 2u);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, 20);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(cf.iPointSize, 200);
  cf.lpLogFont = nullptr;  // no record: nothing to ask
  EXPECT_FALSE(ChooseFont(&cf));
  EXPECT_EQ(responder.shown.size(), 2u);
}

TEST(PromptTest, EmptyQueueDismissesMenus) {
  pftest::ScriptedResponder responder;
  // The prompt is built by hand and given straight to the installed responder, so no window or
  // menu is needed. Items are separated by line breaks.
  Prompt menu;
  menu.kind = PromptKind::PopupMenu;
  menu.text = "Avaa\nSulje";
  PromptAnswer answer = GetPromptResponder()->Answer(menu);
  // Command 0 stands for a menu closed without a choice.
  EXPECT_EQ(answer.command, 0);
  responder.QueueMenu(40279);
  // The queued command number comes back as it is, without being matched against the items in the
  // text.
  EXPECT_EQ(GetPromptResponder()->Answer(menu).command, 40279);
  EXPECT_EQ(responder.shown.size(), 2u);
}

}  // namespace
