// Shared libraries: loading by name from the program's folder and the
// system's search, functions by name, freeing, and the errors of each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "temp_folder.h"

namespace {

// The small library built next to this test program.
constexpr const char* KOEKIRJASTO = "Koekirjasto.DLL";
using Laskuri = int (*)();

// Tests get folder_ and Put from TempFolderTest. The "./" names in the last test resolve against
// the current folder, so they rely on it being folder_.
class LibraryTest : public TempFolderTest {
 protected:
  // The link names the running executable, so the result does not depend on the current folder.
  // read_symlink throws if the link cannot be read.
  static std::string ProgramFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  }
  // A failed lookup comes back as null, so a caller that calls the result at once needs a handle
  // that is still loaded.
  static Laskuri Counter(HMODULE module) {
    return reinterpret_cast<Laskuri>(GetProcAddress(module, "Laske_Kutsu"));
  }
};

TEST_F(LibraryTest, BareNameIsFoundInTheProgramsFolderInAnyCase) {
  // Each pass also depends on the one before: if its FreeLibrary left the library loaded, the
  // count would go on at 3 instead of starting at 1.
  for (const char* name : {"Koekirjasto.DLL", "koekirjasto.dll", "KOEKIRJASTO.DLL"}) {
    SCOPED_TRACE(name);
    HMODULE module = LoadLibrary(name);
    ASSERT_NE(module, nullptr) << GetLastError();
    Laskuri laske = Counter(module);
    ASSERT_NE(laske, nullptr);
    EXPECT_EQ(laske(), 1);
    EXPECT_EQ(laske(), 2);
    EXPECT_TRUE(FreeLibrary(module));
  }
}

TEST_F(LibraryTest, FreedLibraryIsUnloadedAndItsHandleRefused) {
  HMODULE module = LoadLibrary(KOEKIRJASTO);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(Counter(module)(), 1);
  EXPECT_EQ(Counter(module)(), 2);
  ASSERT_TRUE(FreeLibrary(module));

  // Cleared first, so that EBADF can only come from the call that follows, not from an earlier
  // failure.
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(module, "Laske_Kutsu"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(EBADF));

  // Loaded again it starts over: the first copy was really let go.
  HMODULE again = LoadLibrary(KOEKIRJASTO);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Counter(again)(), 1);
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(LibraryTest, LibraryLoadedTwiceStaysUntilFreedTwice) {
  HMODULE first = LoadLibrary(KOEKIRJASTO);
  // The full path must lead to the copy already loaded by bare name, giving the same handle and
  // one more load to be freed.
  HMODULE second = LoadLibrary((ProgramFolder() + "/" + KOEKIRJASTO).c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Counter(first)(), 1);
  ASSERT_TRUE(FreeLibrary(first));
  // The count goes on from 1 to 2, so the first free did not unload the library. The second free
  // balances the second load, and a third is refused.
  EXPECT_EQ(Counter(second)(), 2);
  ASSERT_TRUE(FreeLibrary(second));
  EXPECT_FALSE(FreeLibrary(second));
  HMODULE again = LoadLibrary(KOEKIRJASTO);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Counter(again)(), 1);
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(LibraryTest, SystemSearchFindsASystemLibrary) {
  HMODULE module = LoadLibrary("libm.so.6");
  ASSERT_NE(module, nullptr);
  auto kosini = reinterpret_cast<double (*)(double)>(GetProcAddress(module, "cos"));
  ASSERT_NE(kosini, nullptr);
  EXPECT_EQ(kosini(0.0), 1.0);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LibraryTest, FailuresSetTheirErrors) {
  // The current folder is not searched for a bare name; a path reaches it.
  std::filesystem::copy_file(ProgramFolder() + "/" + KOEKIRJASTO, folder_ + "/Paikallinen.DLL");
  // This file exists but holds plain text, so loading it must report a bad format rather than a
  // missing module.
  Put("Teksti.DLL", "ei kirjasto\n");
  struct Tapaus {
    const char* name;
    DWORD error;
  } const tapaukset[] = {
      {"Paikallinen.DLL", ERROR_MOD_NOT_FOUND},
      {"EiOleOlemassa.DLL", ERROR_MOD_NOT_FOUND},
      {"./EiOleOlemassa.DLL", ERROR_MOD_NOT_FOUND},
      {"./Teksti.DLL", ERROR_BAD_EXE_FORMAT},
      {"", ERROR_MOD_NOT_FOUND},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.name);
    // Several cases in a row expect the same error, so a value left by the previous one could hide
    // a call that sets none.
    SetLastError(0);
    EXPECT_EQ(LoadLibrary(t.name), nullptr);
    EXPECT_EQ(GetLastError(), t.error);
  }
  EXPECT_EQ(LoadLibrary(nullptr), nullptr);

  // The same copy was refused by bare name above, so that failure came from the search and not
  // from the file.
  HMODULE local = LoadLibrary("./Paikallinen.DLL");
  ASSERT_NE(local, nullptr);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(local, "Ei_Tallaista"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_FALSE(SystemErrorText(ERROR_PROC_NOT_FOUND).empty());
  EXPECT_NE(GetProcAddress(local, "Laske_Kutsu"), nullptr);
  EXPECT_TRUE(FreeLibrary(local));
}

}  // namespace
