// A scratch working directory for tests that open units on real files.
#ifndef ARRASTO_SERVICES_SCRATCH_DIR_FIXTURE_H_
#define ARRASTO_SERVICES_SCRATCH_DIR_FIXTURE_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "services/file_units.h"

namespace arrasto {

// A diagnostic's line end as a death test sees it: GoogleTest reads the
// child's standard error in text mode on Windows, which folds CR LF into LF.
#ifdef _WIN32
inline constexpr const char* kDeathLineEnd = "\n";
#else
inline constexpr const char* kDeathLineEnd = "\r\n";
#endif

class ScratchDirTest : public ::testing::Test {
 protected:
  // The directory is named after the test, so that a death test's child
  // that runs the test again from its start finds the same one.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("arrasto-" + std::string(test->test_suite_name()) + "-" + test->name());
    // Emptied rather than removed: a death test's child comes here while its
    // parent works in the directory.
    std::filesystem::create_directories(dir_);
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      remove_scratch(entry.path());
    }
    saved_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    close_all_units();
    std::filesystem::current_path(saved_cwd_);
    remove_scratch(dir_);
  }

  // A file marked read-only is not deleted on Windows until it is made
  // writable.
  static void remove_scratch(const std::filesystem::path& dir) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(dir, ignored);
  }

  std::string path(const std::string& name) const {
    return (dir_ / name).make_preferred().string();
  }
  // A name relative to the scratch directory, or a full path.
  std::string content(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
  std::filesystem::path saved_cwd_;
};

}  // namespace arrasto

#endif  // ARRASTO_SERVICES_SCRATCH_DIR_FIXTURE_H_
