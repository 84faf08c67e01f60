#include "shell/variables_store.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace testsupport;
using book::VariablesStore;
using nlohmann::json;

namespace {

struct Store : ::testing::Test {
  Harness h;
  plat::Documents& docs = h.engine->documents;
  VariablesStore store{docs};
  std::string file() const { return docs.read("plixVars.json").value_or("<missing>"); }
  json content() const { return json::parse(file()); }
};

TEST_F(Store, FirstRunCreatesTheInitialContentAndKnowsNothing) {
  store.open();
  EXPECT_EQ(file(), "{{}}");
  EXPECT_FALSE(store.plixVar);
  EXPECT_FALSE(store.plixVarCheck("selected_genre"));
}

TEST_F(Store, SavesStartAListReplaceInPlaceAndAppendNewNames) {
  store.open();
  store.savePlixVars({"selected_genre", 5});
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":5}])"));
  store.savePlixVars({"other", "x"});
  store.savePlixVars({"selected_genre", 2});
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":2},{"name":"other","value":"x"}])"));
  EXPECT_EQ(file().find('\n'), std::string::npos);
  ASSERT_TRUE(store.plixVar);
  EXPECT_EQ(store.plixVar->size(), 2u);
  EXPECT_EQ(store.plixVarCheck("selected_genre"), json(2));
  EXPECT_EQ(store.plixVarCheck("other"), json("x"));
  EXPECT_FALSE(store.plixVarCheck("absent"));
}

TEST_F(Store, ValuesSurviveARestart) {
  store.open();
  store.savePlixVars({"selected_genre", 4});
  VariablesStore next{docs};
  next.open();
  EXPECT_EQ(file(), R"([{"name":"selected_genre","value":4}])");
  EXPECT_EQ(next.plixVarCheck("selected_genre"), json(4));
}

TEST_F(Store, ResetForgetsEverythingAndTheNextSaveStartsAfresh) {
  store.open();
  store.savePlixVars({"a", 1});
  store.savePlixVars({"selected_genre", 5});
  store.zeroesPlixVars();
  EXPECT_EQ(file(), "{{}}");
  EXPECT_TRUE(store.plixVar);  // reset leaves the loaded content alone
  EXPECT_FALSE(store.plixVarCheck("selected_genre"));
  store.savePlixVars({"selected_genre", 1});
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":1}])"));
}

TEST_F(Store, DamagedFilesReadAsNothingAndTheNextSaveWritesOneVariable) {
  for (const char* damaged : {"", "garbage", "{\"name\":\"selected_genre\",\"value\":5}", "[{\"name\":\"selected_genre\"",
                              "5", "null", "{{}}x"}) {
    h.documents.write("plixVars.json", damaged);
    store.open();
    EXPECT_EQ(file(), damaged) << "open leaves an existing file alone";
    EXPECT_FALSE(store.plixVarCheck("selected_genre")) << damaged;
    store.savePlixVars({"selected_genre", 2});
    EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":2}])")) << damaged;
  }
}

TEST_F(Store, ElementsWithoutANameAreDroppedAndNullReadsAsNothing) {
  h.documents.write("plixVars.json", R"([1,{"value":3},{"name":7},{"name":"n"},{"name":"g","value":5}])");
  store.open();
  EXPECT_FALSE(store.plixVarCheck("n"));
  EXPECT_EQ(store.plixVarCheck("g"), json(5));
  store.savePlixVars({"g", 1});
  EXPECT_EQ(content(), json::parse(R"([{"name":"n","value":null},{"name":"g","value":1}])"));
}

TEST_F(Store, SaveWithTheFileMissingStoresTheValue) {
  store.open();
  std::remove(docs.path("plixVars.json").c_str());
  EXPECT_FALSE(store.plixVarCheck("selected_genre"));
  store.savePlixVars({"selected_genre", 5});
  EXPECT_EQ(content(), json::parse(R"([{"name":"selected_genre","value":5}])"));
  EXPECT_EQ(store.plixVarCheck("selected_genre"), json(5));
}

// Lets writes to files grow only up to `bytes`, so a longer write fails halfway through.
struct FileSizeLimit {
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit lim = old;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

TEST_F(Store, ASaveThatFailsHalfwayLeavesThePreviousContent) {
  store.open();
  store.savePlixVars({"selected_genre", 5});
  const std::string before = file();
  {
    FileSizeLimit limit(16);
    store.savePlixVars({"note", std::string(200, 'x')});
  }
  EXPECT_EQ(file(), before);
  EXPECT_TRUE(h.logged("not written"));
  EXPECT_EQ(store.plixVarCheck("selected_genre"), json(5));
  EXPECT_FALSE(store.plixVarCheck("note"));
  {
    FileSizeLimit limit(2);
    store.zeroesPlixVars();
  }
  EXPECT_EQ(file(), before);
}

}  // namespace
