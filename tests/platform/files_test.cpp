/*
 * Checks which kinds of path readRegularFile reads, how it treats links and its size limit, and
 * which status it reports otherwise.
 */
#include "platform/system/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace testsupport;
using plat::FileRead;
using plat::Links;

namespace {

TEST(Files, OnlyRegularFilesAreReadAndNothingBlocks) {
  ScratchDir dir;
  dir.write("file", "content");
  std::filesystem::create_symlink(dir.file("file"), dir.file("link"));
  std::filesystem::create_directory(dir.file("folder"));
  // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    Links links;
    std::size_t max;
    FileRead::Status status;
  };
  // The text "content" is 7 bytes long, so a limit of 7 still reads it and 6 is too large. The
  // link is read only when links are followed.
  const Case cases[] = {
      {"file", Links::Refuse, 7, FileRead::Status::Read},      {"file", Links::Follow, 6, FileRead::Status::TooLarge},
      {"link", Links::Follow, 7, FileRead::Status::Read},      {"link", Links::Refuse, 7, FileRead::Status::Unreadable},
      {"folder", Links::Follow, 7, FileRead::Status::Unreadable}, {"fifo", Links::Follow, 7, FileRead::Status::Unreadable},
      {"missing", Links::Follow, 7, FileRead::Status::Missing},
  };
  for (const auto& c : cases) {
    const auto r = plat::readRegularFile(dir.file(c.name), c.max, c.links);
    EXPECT_EQ(r.status, c.status) << c.name << " " << r.problem;
    EXPECT_EQ(r.text, c.status == FileRead::Status::Read ? "content" : "") << c.name;
  }
}

}  // namespace
