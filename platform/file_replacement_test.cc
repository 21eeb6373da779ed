// Files put in place of others, removed and told apart, and files opened for
// reading only: the same on both systems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/platform.h"

namespace arrasto::platform {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("arrasto-platform-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string content(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

TEST_F(FileReplacementTest, ReplaceFilePutsTheNewFileWhereTheOldOneWas) {
  put("old.txt", "old, and longer than the new one");
  put("new.tmp", "new");
  FileIdentity new_file;
  ASSERT_TRUE(file_identity(path("new.tmp"), new_file));

  ASSERT_TRUE(replace_file(path("new.tmp"), path("old.txt")));
  EXPECT_EQ(content("old.txt"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "new.tmp"));
  FileIdentity in_place;
  ASSERT_TRUE(file_identity(path("old.txt"), in_place));
  EXPECT_EQ(in_place, new_file);

  // Without a file of that name, it simply takes the name; a missing source
  // is refused.
  put("b.tmp", "b");
  EXPECT_TRUE(replace_file(path("b.tmp"), path("b.txt")));
  EXPECT_EQ(content("b.txt"), "b");
  EXPECT_FALSE(replace_file(path("b.tmp"), path("b.txt")));
}

TEST_F(FileReplacementTest, RemoveFile) {
  put("x.txt", "x");
  EXPECT_TRUE(remove_file(path("x.txt")));
  EXPECT_FALSE(fs::exists(dir_ / "x.txt"));
  EXPECT_FALSE(remove_file(path("x.txt")));
}

// A new file is only ever new: a file or a link already at the name (which
// another user of a shared folder could plant) is refused, never opened.
TEST_F(FileReplacementTest, CreateNewFileNeverOpensWhatIsThere) {
  put("outro.txt", "do outro");
  const OpenResult existing = create_new_file(path("outro.txt"));
  EXPECT_EQ(existing.failure, OpenFailure::kExists);
  EXPECT_EQ(content("outro.txt"), "do outro");
  std::error_code no_links;
  fs::create_symlink(dir_ / "outro.txt", dir_ / "link.txt", no_links);
  if (!no_links) {
    EXPECT_EQ(create_new_file(path("link.txt")).failure, OpenFailure::kExists);
    EXPECT_EQ(content("outro.txt"), "do outro");
  }
  const OpenResult created = create_new_file(path("novo.txt"));
  ASSERT_EQ(created.failure, OpenFailure::kNone);
  EXPECT_TRUE(write_bytes(created.handle, "novo", 4));
  EXPECT_TRUE(close_file(created.handle));
  EXPECT_EQ(content("novo.txt"), "novo");
}

TEST_F(FileReplacementTest, PrivateDirectoryAndUnpredictableBits) {
  const std::string made = make_private_directory();
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(fs::is_directory(made));
#ifndef _WIN32
  EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << "only this user";
#endif
  const std::string another = make_private_directory();
  EXPECT_NE(another, made) << "a new one each time";
  EXPECT_TRUE(remove_directory(another));
  EXPECT_TRUE(remove_directory(made));
  EXPECT_FALSE(fs::exists(made));
  EXPECT_NE(unpredictable_bits(), unpredictable_bits());
}

TEST_F(FileReplacementTest, FileIdentityTellsFilesApartWhateverTheirNames) {
  put("a.txt", "same bytes");
  put("b.txt", "same bytes");
  FileIdentity a, a_again, b, missing;
  ASSERT_TRUE(file_identity(path("a.txt"), a));
  ASSERT_TRUE(file_identity((dir_ / "." / "a.txt").string(), a_again));
  ASSERT_TRUE(file_identity(path("b.txt"), b));
  EXPECT_EQ(a, a_again);
  EXPECT_NE(a, b);
  EXPECT_FALSE(file_identity(path("missing.txt"), missing));
  // An open handle leads to the same file.
  const OpenResult opened = open_for_reading(path("a.txt"));
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  FileIdentity through_handle;
  EXPECT_TRUE(file_identity(opened.handle, through_handle));
  EXPECT_TRUE(close_file(opened.handle));
  EXPECT_EQ(through_handle, a);
#ifdef _WIN32
  FileIdentity other_case;
  ASSERT_TRUE(file_identity(path("A.TXT"), other_case));
  EXPECT_EQ(other_case, a);
#else
  fs::create_hard_link(dir_ / "a.txt", dir_ / "link.txt");
  FileIdentity link;
  ASSERT_TRUE(file_identity(path("link.txt"), link));
  EXPECT_EQ(link, a);
#endif
}

TEST_F(FileReplacementTest, OpenForReadingReadsButNeverWritesOrCreates) {
  const OpenResult missing = open_for_reading(path("missing.txt"));
  EXPECT_EQ(missing.failure, OpenFailure::kNotFound);
  EXPECT_FALSE(fs::exists(dir_ / "missing.txt"));

  put("case.txt", "line\r\n");
  const OpenResult opened = open_for_reading(path("case.txt"));
  ASSERT_EQ(opened.failure, OpenFailure::kNone);
  EXPECT_TRUE(opened.read_only);
  EXPECT_TRUE(opened.disk_file);
  char buffer[16];
  EXPECT_EQ(read_chunk(opened.handle, buffer, sizeof buffer), 6);
  EXPECT_FALSE(write_bytes(opened.handle, "x", 1));
  EXPECT_TRUE(close_file(opened.handle));
  EXPECT_EQ(content("case.txt"), "line\r\n");
}

TEST_F(FileReplacementTest, AbsoluteFileNameIsWhatTheSystemOpens) {
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  const std::string absolute = absolute_file_name("sub/../x.txt");
  const std::string full = full_path_name("sub/../x.txt");
  fs::current_path(saved);
#ifdef _WIN32
  // Windows itself takes ".." as text.
  EXPECT_EQ(absolute, full);
#else
  // Through a link "sub/.." is not the working directory: it stays.
  EXPECT_EQ(absolute, fs::canonical(dir_).string() + "/sub/../x.txt");
  EXPECT_EQ(full, fs::canonical(dir_).string() + "/x.txt");
#endif
}

}  // namespace
}  // namespace arrasto::platform
