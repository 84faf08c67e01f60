/*
 * Checks how named values are kept as a JSON list in plixVars.json, and what becomes of that file
 * when it is absent, damaged, unreadable or cannot be written. Most tests open a store, set and
 * get values, then compare the file itself, since values must pass through it and not just through
 * the store object. Two failures are kept apart: damaged content is copied aside and replaced at
 * the first save, while a file that cannot be read stays untouched and the values live in memory.
 * The table-driven tests take a new scratch folder for each case, so no case sees another's files.
 */
#include "shell/variables_store.h"

#include "support/file_size_limit.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using shell::VariablesStore;
using nlohmann::json;

namespace {

// The order of the members matters: docs refers into the harness and store is built on docs.
struct Store : ::testing::Test {
  Harness h;
  plat::Documents& docs = h.engine->documents;
  VariablesStore store{docs};
  std::string file() const { return docs.read("plixVars.json").value_or("<missing>"); }
  // Throws on the initial content {{}}, which is not valid JSON, so tests that expect it compare
  // file() instead.
  json content() const { return json::parse(file()); }
};

TEST_F(Store, FirstRunCreatesTheInitialContentAndKnowsNothing) {
  store.open();
  EXPECT_EQ(file(), "{{}}");
  // The initial content counts as nothing read, so lastRead stays empty although the file now
  // exists.
  EXPECT_FALSE(store.lastRead);
  EXPECT_FALSE(store.get("selected_genre"));
}

// Two copies of the book on one documents folder: each save reads the file afresh, so neither
// drops the other's variables; of two saves of one name the last is kept.
TEST_F(Store, ASecondCopysSavesKeepTheFirstCopysValues) {
  // A separate engine on the same folder, so the two stores share nothing but the file.
  Harness second(docs.dir());
  VariablesStore other{second.engine->documents};
  store.open();
  other.open();
  store.set("selected_genre", 3);
  other.set("volume", 1);
  store.set("page", 7);
  EXPECT_EQ(other.get("selected_genre"), json(3));
  EXPECT_EQ(store.get("volume"), json(1));
  other.set("selected_genre", 5);
  EXPECT_EQ(store.get("selected_genre"), json(5));
  // The 5 takes the place of the 3 at the head of the list; the order is that in which the names
  // were first saved.
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":5},{"name":"volume","value":1},{"name":"page","value":7}])"));
}

TEST_F(Store, SavesStartAListReplaceInPlaceAndAppendNewNames) {
  store.open();
  store.set("selected_genre", 5);
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":5}])"));
  store.set("other", "x");
  store.set("selected_genre", 2);
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":2},{"name":"other","value":"x"}])"));
  // The list is written on a single line.
  EXPECT_EQ(file().find('\n'), std::string::npos);
  ASSERT_TRUE(store.lastRead);
  EXPECT_EQ(store.lastRead->size(), 2u);
  EXPECT_EQ(store.get("selected_genre"), json(2));
  EXPECT_EQ(store.get("other"), json("x"));
  EXPECT_FALSE(store.get("absent"));
}

TEST_F(Store, ValuesSurviveARestart) {
  store.open();
  store.set("selected_genre", 4);
  // A new store object holds nothing from the first, so the 4 can only come from the file, which
  // open must leave as it is.
  VariablesStore next{docs};
  next.open();
  EXPECT_EQ(file(), R"([{"name":"selected_genre","value":4}])");
  EXPECT_EQ(next.get("selected_genre"), json(4));
}

TEST_F(Store, ResetForgetsEverythingAndTheNextSaveStartsAfresh) {
  store.open();
  store.set("a", 1);
  store.set("selected_genre", 5);
  store.reset();
  EXPECT_EQ(file(), "{{}}");
  EXPECT_TRUE(store.lastRead);  // reset leaves the loaded content alone
  EXPECT_FALSE(store.get("selected_genre"));
  // Only this name may come back: had the save started from lastRead, "a" would return with it.
  store.set("selected_genre", 1);
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":1}])"));
}

// Gives depth arrays one inside the other: nested(3) is [[[]]].
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Text the reader cannot take as a list of variables, each beside a valid "selected_genre".
const std::vector<std::pair<const char*, std::string>> kDamaged = {
    {"empty", ""},
    {"garbage", "garbage"},
    {"binary", std::string("\x00\x01\xfe\xff\x80{[", 7)},
    {"truncated", R"([{"name":"selected_genre","value":5},{"name":"other","val)"},
    {"object instead of array", R"({"name":"selected_genre","value":5})"},
    {"a number", "5"},
    {"null", "null"},
    {"number out of range", R"([{"name":"selected_genre","value":5},{"name":"other","value":1e999}])"},
    {"invalid UTF-8 in another variable", "[{\"name\":\"selected_genre\",\"value\":5},{\"name\":\"other\",\"value\":\"a\xff\"}]"},
    {"initial content with more after it", "{{}}x"},
    {"extra lines after the initial content", "{{}}\n[{\"name\":\"selected_genre\",\"value\":5}]"},
    {"nested 60,000 deep", R"([{"name":"selected_genre","value":5},{"name":"other","value":)" + nested(60000) + "}]"},
    {"nested 10,000 deep", R"([{"name":"selected_genre","value":5},{"name":"other","value":)" + nested(10000) + "}]"},
    {"larger than 1 MiB", R"([{"name":"selected_genre","value":5},{"name":"other","value":")" + std::string(1 << 20, 'x') + "\"}]"},
};

// A damaged file is taken as a whole: the valid selected_genre in it is not rescued, and get finds
// nothing. The first set moves on from an empty list, but only after the old bytes are kept under
// a free name.
TEST_F(Store, ADamagedFileIsKeptBesideTheStoreOnceBeforeTheFirstSaveReplacesIt) {
  for (const auto& [what, damaged] : kDamaged) {
    SCOPED_TRACE(what);
    ScratchDir dir;
    plat::Documents here(dir.path(), h.engine->trace);
    // Occupies the first name for a kept copy, so the damaged file has to go to -2.
    dir.write("plixVars.json.damaged", "an earlier one");
    dir.write("plixVars.json", damaged);
    // The cases share one harness, so the count of lines must start from zero in each.
    h.logs.clear();
    VariablesStore s{here};
    s.open();
    EXPECT_EQ(here.read("plixVars.json"), damaged) << "start-up leaves it alone";
    EXPECT_FALSE(s.get("selected_genre"));
    ASSERT_EQ(h.logs.size(), 1u) << "one line, however often it is read";
    EXPECT_NE(h.logs[0].find(dir.file("plixVars.json") + " is damaged"), std::string::npos) << h.logs[0];

    s.set("selected_genre", 2);
    EXPECT_EQ(json::parse(*here.read("plixVars.json")), json::parse(R"([{"name":"selected_genre","value":2}])"));
    EXPECT_EQ(here.read("plixVars.json.damaged"), "an earlier one") << "never overwritten";
    EXPECT_EQ(here.read("plixVars.json.damaged-2"), damaged);
    EXPECT_TRUE(h.logged("kept as " + dir.file("plixVars.json.damaged-2")));
    s.set("selected_genre", 3);  // once: the store is sound again
    EXPECT_FALSE(here.exists("plixVars.json.damaged-3"));
    EXPECT_EQ(s.get("selected_genre"), json(3));
  }
}

TEST_F(Store, NestingUpToTheLimitIsReadAndWrittenBack) {
  // The list and its object are two levels; the value may nest the rest.
  const std::string deepest = R"([{"name":"other","value":)" + nested(shell::kVariablesFileMaxDepth - 2) + "}]";
  h.documents.write("plixVars.json", deepest);
  store.open();
  EXPECT_EQ(store.get("other"), json::parse(nested(shell::kVariablesFileMaxDepth - 2)));
  store.set("selected_genre", 1);
  // The deep value is still first, because the new name is appended after it.
  EXPECT_EQ(content()[0], json::parse(deepest)[0]);
  EXPECT_FALSE(h.logged("damaged"));
}

// Stands in for the store where a file cannot be read, as root too.
struct Unreadable {
  const char* what;
  // Puts the obstacle at the path where the store expects its file.
  std::function<void(const std::string& path)> make;
  // Permission bits do not stop root, so such a case is skipped when the tests run as root.
  bool needsOrdinaryUser;
};

// Opening a FIFO for reading normally blocks until a writer comes, so that case also shows that
// open does not hang. The link's target is relative and lies in the same scratch folder.
const std::vector<Unreadable> kUnreadable = {
    {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
    {"a symbolic link", [](const std::string& p) { std::filesystem::create_symlink("elsewhere.json", p); }, false},
    {"mode 000",
     [](const std::string& p) {
       // The content goes in first, while the file can still be opened; the temporary stream
       // closes at the end of the statement, before the permissions are taken away.
       std::ofstream(p) << R"([{"name":"other","value":1}])";
       std::filesystem::permissions(p, std::filesystem::perms::none);
     },
     true},
};

TEST_F(Store, AFileThatCannotBeReadIsNeverReplacedAndTheRunKeepsItsValuesInMemory) {
  for (const auto& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    if (c.needsOrdinaryUser && ::geteuid() == 0) {
      std::cout << "not run: " << c.what << ", which root can read\n";
      continue;
    }
    ScratchDir dir;
    plat::Documents here(dir.path(), h.engine->trace);
    const std::string path = dir.file("plixVars.json");
    // Gives the link a readable target with valid content, so it is the link itself that is
    // refused. Its "other" must stay 1 even after the set of 2.
    dir.write("elsewhere.json", R"([{"name":"other","value":1}])");
    c.make(path);
    // symlink_status looks at the link and not at its target, so a link replaced by an ordinary
    // file would show as a changed type.
    const auto before = std::filesystem::symlink_status(path);
    h.logs.clear();
    VariablesStore s{here};
    s.open();  // never blocks, never writes
    EXPECT_FALSE(s.get("selected_genre"));
    s.set("selected_genre", 4);
    s.set("other", 2);
    EXPECT_EQ(s.get("selected_genre"), json(4));
    EXPECT_EQ(s.get("other"), json(2));
    EXPECT_EQ(s.peek("selected_genre"), json(4));
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before.type());
    EXPECT_EQ(std::filesystem::symlink_status(path).permissions(), before.permissions());
    EXPECT_EQ(here.read("elsewhere.json"), R"([{"name":"other","value":1}])");
    // One line must cover the open, both saves and the reads.
    ASSERT_EQ(h.logs.size(), 1u);
    EXPECT_NE(h.logs[0].find("cannot read " + path), std::string::npos) << h.logs[0];
    EXPECT_NE(h.logs[0].find("kept in memory"), std::string::npos) << h.logs[0];
    // Comes after the checks, as it changes the permissions they compare.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  }
}

TEST_F(Store, ValuesHeldInMemoryReachTheFileOnceItCanBeReadAgain) {
  const std::string path = docs.path("plixVars.json");
  // A folder in the file's place makes it unreadable, so the next set is held in memory.
  std::filesystem::create_directory(path);
  store.open();
  store.set("held", 1);
  // Works only on an empty folder, so it would also fail had the store put something inside.
  std::filesystem::remove(path);
  h.documents.write("plixVars.json", R"([{"name":"other","value":2}])");
  store.set("selected_genre", 3);
  // The file's own entries come first, then the held value, then the one being saved.
  EXPECT_EQ(content(), json::parse(R"([{"name":"other","value":2},{"name":"held","value":1},{"name":"selected_genre","value":3}])"));
}

// A leftover is removed when its name is this store's file plus .part, or plus .tmp and the number
// of a process that is gone or is this one. Names with no number, with letters after it, or of
// another file stay.
TEST_F(Store, StartUpRemovesWhatAnInterruptedSaveLeftAndNothingElse) {
  const std::string dead = "999999999";  // above any process id the kernel gives
  // The parent process is sure to be another one still running, so its file counts as a save in
  // progress.
  const std::string alive = std::to_string(::getppid());
  for (const std::string& f : std::vector<std::string>{"plixVars.json.tmp" + dead, "plixVars.json.tmp" + std::to_string(::getpid()),
                               "plixVars.json.part", "plixVars.json.tmp" + alive, "plixVars.json.damaged",
                               "plixVars.json.tmp", "plixVars.json.tmp12x", "other.json.tmp" + dead})
    h.documents.write(f, "x");
  store.open();
  // A set, because a directory is listed in no fixed order. plixVars.json is in it since open
  // creates the file.
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(docs.dir())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"plixVars.json", "plixVars.json.tmp" + alive, "plixVars.json.damaged",
                                         "plixVars.json.tmp", "plixVars.json.tmp12x", "other.json.tmp" + dead}));
  EXPECT_TRUE(h.logged("removed what interrupted writers left in " + docs.dir() + ": plixVars.json.part, plixVars.json.tmp" +
                       std::to_string(::getpid()) + ", plixVars.json.tmp" + dead));
}

TEST_F(Store, ASaveKeepsTheFilesPermissions) {
  namespace fs = std::filesystem;
  // With 0444 the file cannot be opened for writing by an ordinary user, yet the save must go
  // through and leave it read-only.
  for (const auto mode : {fs::perms(0444), fs::perms(0600), fs::perms(0640)}) {
    store.open();
    fs::permissions(docs.path("plixVars.json"), mode);
    store.set("selected_genre", 1);
    EXPECT_EQ(fs::status(docs.path("plixVars.json")).permissions(), mode);
    EXPECT_EQ(store.get("selected_genre"), json(1)) << "written";
    // Makes the file writable again before the next round opens it.
    fs::permissions(docs.path("plixVars.json"), fs::perms(0644));
  }
}

// Of the five elements, 1 is no object, the second has no name and the third has a number for one:
// these three go at the next save. "n" stays and is written with an explicit null, though get
// reports nothing for it.
TEST_F(Store, ElementsWithoutANameAreDroppedAndNullReadsAsNothing) {
  h.documents.write("plixVars.json", R"([1,{"value":3},{"name":7},{"name":"n"},{"name":"g","value":5}])");
  store.open();
  EXPECT_FALSE(store.get("n"));
  EXPECT_EQ(store.get("g"), json(5));
  store.set("g", 1);
  EXPECT_EQ(content(), json::parse(R"([{"name":"n","value":null},{"name":"g","value":1}])"));
}

TEST_F(Store, SaveWithTheFileMissingStoresTheValue) {
  store.open();
  // Removed after open, so neither get nor set may count on the file that open made.
  std::remove(docs.path("plixVars.json").c_str());
  EXPECT_FALSE(store.get("selected_genre"));
  store.set("selected_genre", 5);
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":5}])"));
  EXPECT_EQ(store.get("selected_genre"), json(5));
}

TEST_F(Store, ASaveThatFailsHalfwayLeavesThePreviousContent) {
  store.open();
  store.set("selected_genre", 5);
  const std::string before = file();
  {
    // The list with 200 letters in it is far longer than 16 bytes, so the write breaks off
    // partway. The braces end the limit before the file is checked.
    FileSizeLimit limit(16);
    store.set("note", std::string(200, 'x'));
  }
  EXPECT_EQ(file(), before);
  EXPECT_TRUE(h.logged("not written"));
  EXPECT_EQ(store.get("selected_genre"), json(5));
  // A failed write does not keep the value in memory, unlike a save over a file that cannot be
  // read.
  EXPECT_FALSE(store.get("note"));
  {
    // The initial content is four bytes long, so even a reset cannot be written whole, and the old
    // list must stay.
    FileSizeLimit limit(2);
    store.reset();
  }
  EXPECT_EQ(file(), before);
}

}  // namespace
