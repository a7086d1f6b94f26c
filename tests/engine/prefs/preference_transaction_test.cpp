// Transactions: changes that belong together reach the file together, or not at all, even
// when the process is killed between them.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace rs::test {
namespace {

class PreferenceTransactionTest : public ::testing::Test {
 protected:
  // The store as a new run would find it on disk.
  PreferenceStore& Reopened() {
    reopened.Close();
    EXPECT_TRUE(reopened.Open(file));
    return reopened;
  }

  TempFolder folder;
  std::string file = (folder.path / "prefs.sqlite3").string();
  PreferenceStore reopened;
};

// Runs `body` in a child process that is killed with SIGKILL right after it.
template <class Body>
void KilledAfter(const std::string& file, Body body) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore store;
    if (!store.Open(file)) _exit(1);
    body(store);
    kill(getpid(), SIGKILL);
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(PreferenceTransactionTest, AKillInsideTheScopeKeepsNoneOfItsWrites) {
  KilledAfter(file, [](PreferenceStore& store) {
    store.SetInt("Money", 100);
    store.BeginTransaction();
    store.SetInt("Money", 60);
    store.SetString("SavedLevelInfo", "paid 40");
    // killed here: the payment is half done in memory only
  });
  PreferenceStore& store = Reopened();
  EXPECT_EQ(store.GetInt("Money"), 100);
  EXPECT_FALSE(store.HasKey("SavedLevelInfo"));
}

TEST_F(PreferenceTransactionTest, TheEndOfTheOutermostScopeCommitsEverything) {
  KilledAfter(file, [](PreferenceStore& store) {
    store.BeginTransaction();
    store.SetInt("Money", 60);
    store.BeginTransaction();
    store.SetInt("UnitUpgradeLevelSoldier", 3);
    store.EndTransaction();  // folds into the outer scope
    store.SetString("SavedLevelInfo", "paid 40");
    store.EndTransaction();  // the outer end commits all three, then the kill
  });
  PreferenceStore& store = Reopened();
  EXPECT_EQ(store.GetInt("Money"), 60);
  EXPECT_EQ(store.GetInt("UnitUpgradeLevelSoldier"), 3);
  EXPECT_EQ(store.GetString("SavedLevelInfo"), "paid 40");
}

TEST_F(PreferenceTransactionTest, ReadsInsideSeeTheScopesWritesAndSaveWaitsForItsEnd) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  {
    PreferenceTransaction scope(store);
    {
      PreferenceTransaction inner(store);
      store.SetInt("Oil", 7);
    }
    EXPECT_TRUE(store.InTransaction());
    EXPECT_FALSE(Reopened().HasKey("Oil"));  // the inner end committed nothing
    EXPECT_EQ(store.GetInt("Oil"), 7);
    store.DeleteKey("Steel");  // deleting saves, which waits for the scope
    EXPECT_FALSE(Reopened().HasKey("Oil"));
  }
  EXPECT_EQ(Reopened().GetInt("Oil"), 7);
}

TEST_F(PreferenceTransactionTest, AnEndWithoutABeginIsReportedAndHarmless) {
  LogCapture log;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.EndTransaction();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  store.SetInt("Money", 5);
  EXPECT_EQ(Reopened().GetInt("Money"), 5);
}

}  // namespace
}  // namespace rs::test
