// A fresh temporary folder as the current folder for each platform test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Gives each test a new empty folder as its current folder and removes it afterwards, so tests can
// use plain relative names.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char current[4096];
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    previous_ = current;
    // An array and not a pointer, because mkdtemp writes the final name into it.
    char name[] = "/tmp/vantra-platform-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    ASSERT_EQ(chdir(name), 0);
  }
  void TearDown() override {
    // Steps out before the folder is removed. An empty path means SetUp stopped before that step,
    // and removal errors are ignored.
    if (!previous_.empty()) {
      EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string previous_;
  std::string folder_;
};
