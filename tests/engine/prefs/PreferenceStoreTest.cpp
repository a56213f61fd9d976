/*
 * Exercises the preference store on real files in a temporary folder: values of each type,
 * deletion, keys full of SQL, killed writers, damaged files and the fallback to memory. Most cases
 * write through one store object, let it close, and read through a second one, so that what is
 * checked comes from the file. Helpers that use plain file streams or SQLite directly prepare
 * damage and look at the result without going through the store. The damage cases share one
 * parameterized test, which hands each damage function the path before any store of its own opens
 * it. A log capture is created before the store it watches, since opening may already write lines.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/ScopedEnv.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using namespace std::string_literals;

// A fresh folder per test, removed afterwards.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Only the folder is made here. The file stays absent, so a test starts from a first run unless
  // it writes something itself.
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, which is why it gets the string's
    // own buffer and the path is taken from the string afterwards.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = PreferenceStore::DefaultFile(dir_);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Finds what the store moved aside, by name prefix and only directly in the test folder. A moved
  // directory counts as well as a file.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with("prefs.db.damaged-")) found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

// Replaces the whole file. The length is passed explicitly, so zero bytes in the content are
// written too.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs SQL straight on a database file, as another program would.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // SQLite allocates the message only on failure; freeing a null pointer does nothing, so the
  // success path needs no check.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Reads the keys over a separate connection, so the result does not depend on the store's own
// lookup. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::set<std::string> StoredKeys(const fs::path& path) {
  std::set<std::string> keys;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &statement, nullptr), SQLITE_OK);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The byte count keeps keys with a zero byte whole: "a\0b" gives three characters, where a C
    // string would end after "a". It is asked for after the text, so it counts the UTF-8 form just
    // fetched.
    keys.insert(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))));
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return keys;
}

TEST_F(PreferenceStoreTest, ValuesOfEachTypeComeBackFromANewStoreObject) {
  const std::vector<std::int32_t> ints = {0, 1, -1, 100, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // Includes values that a detour through text or int would easily spoil: negative zero, the
  // smallest denormal and an infinity. 16777217 has no float of its own and is already 16777216
  // here, before it is stored.
  const std::vector<float> floats = {0.f, -0.f, 12.9f, -0.5f, 16777217.f, 1e9f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()};
  // The s suffix keeps all ten characters of the text with the zero byte; as a plain literal it
  // would stop after "nul".
  const std::vector<std::string> texts = {"", "0:1:3", "19:5:2017:0", "naïve ☃", "nul\0inside"s,
                                          std::string(100000, 'x')};
  {
    // This store closes at the end of the block, so the reads below cannot come from its memory.
    PreferenceStore store(file_);
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
  }
  LogCapture log;
  const PreferenceStore store(file_);
  EXPECT_TRUE(store.IsPersistent());
  // The defaults 7, 7.f and "d" occur in none of the lists, so a lost value cannot pass as a
  // stored one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), ints[i]) << i;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = store.GetFloat("float" + std::to_string(i), 7.f);
    EXPECT_EQ(read, floats[i]) << i;
    // -0.f equals 0.f, so only the sign bit shows that index 1 came back as negative zero.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store.GetString("text" + std::to_string(i), "d"), texts[i]);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, NotANumberSurvivesAsNotANumber) {
  PreferenceStore store(file_);
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result. SQLite turns a NaN
  // bound as a double into NULL, which makes this value easy to lose; the default 1.f would reveal
  // that.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.f)));
}

TEST_F(PreferenceStoreTest, AbsentKeyGivesTheDefault) {
  const PreferenceStore store(file_);
  EXPECT_FALSE(store.HasKey("Coin"));
  EXPECT_EQ(store.GetInt("Coin"), 0);
  EXPECT_EQ(store.GetInt("Coin", 100), 100);
  EXPECT_EQ(store.GetFloat("Coin"), 0.f);
  EXPECT_EQ(store.GetFloat("Coin", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("Coin"), "");
  EXPECT_EQ(store.GetString("Coin", "0:1"), "0:1");
}

TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
  PreferenceStore store(file_);
  store.SetInt("int", 5);
  store.SetFloat("float", 5.f);
  store.SetString("text", "5");
  // No conversion takes place, not even where one would be exact: the int 5 is not read as 5.f,
  // nor the text "5" as 5. The defaults differ from 5 so that a conversion would show.
  EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
  EXPECT_EQ(store.GetString("int", "d"), "d");
  EXPECT_EQ(store.GetInt("float", -1), -1);
  EXPECT_EQ(store.GetString("float", "d"), "d");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetFloat("text", -1.f), -1.f);
  // Writing another type replaces the value and its type.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -1), -1);
  EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
  PreferenceStore store(file_);
  store.SetInt("a", 1);
  store.SetFloat("b", 2.f);
  store.SetString("c", "3");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_TRUE(store.HasKey("c"));
  store.DeleteKey("b");
  // Deleting an absent key must leave the others alone.
  store.DeleteKey("never there");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetFloat("b", 9.f), 9.f);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  store.SetInt("a", 4);  // still usable after DeleteAll
  // A second store on the same file, opened while the first is still open, shows that the write
  // after DeleteAll reached the file.
  EXPECT_EQ(PreferenceStore(file_).GetInt("a"), 4);
}

TEST_F(PreferenceStoreTest, TwoStoreObjectsSeeEachOthersWritesAtOnce) {
  PreferenceStore writer(file_);
  // The reader is open before the first write, so it passes only if each read looks at the current
  // file state and not at a copy loaded at opening.
  const PreferenceStore reader(file_);
  writer.SetInt("BestJump", 3);
  EXPECT_EQ(reader.GetInt("BestJump"), 3);
  writer.SetInt("BestJump", 4);
  EXPECT_EQ(reader.GetInt("BestJump"), 4);
  writer.DeleteKey("BestJump");
  EXPECT_FALSE(reader.HasKey("BestJump"));
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
  const fs::path nested = dir_ / "a" / "b" / "c" / "prefs.db";
  // The temporary store closes at the end of the statement, before the file is looked at. Three
  // levels of folders are missing at this point.
  PreferenceStore(nested).SetInt("x", 1);
  EXPECT_TRUE(fs::is_regular_file(nested));
  EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 1);
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreStoredLiterally) {
  const std::vector<std::string> keys = {"'; DROP TABLE preferences; --",
                                         "x' OR '1'='1",
                                         "\"quoted\"",
                                         "SELECT * FROM preferences",
                                         "%",
                                         "_",
                                         "a",
                                         "a\0b"s,
                                         ""};
  {
    PreferenceStore store(file_);
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[i] + "=" + std::to_string(i));
  }
  const std::set<std::string> stored = StoredKeys(file_);
  // Comparing the whole set also proves that "a" and "a\0b" stayed two keys and that the empty key
  // was stored.
  EXPECT_EQ(stored, std::set<std::string>(keys.begin(), keys.end()));

  PreferenceStore store(file_);
  // Each value carries its key and index, such as "%=4", so a lookup that matched the wrong row
  // would return a visibly different text.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetString(keys[i]), keys[i] + "=" + std::to_string(i));
  // Neither key was stored. Pasted into the SQL text, the first would match every row; used as a
  // pattern, the second would match "a".
  EXPECT_FALSE(store.HasKey("b' OR '1'='1"));
  EXPECT_FALSE(store.HasKey("a%"));
  store.DeleteKey("x' OR '1'='1");
  EXPECT_FALSE(store.HasKey("x' OR '1'='1"));
  // One row of nine goes. If the deleted key were read as SQL, its condition would hold for every
  // row and the table would be empty.
  EXPECT_EQ(StoredKeys(file_).size(), keys.size() - 1);
}

// The child writes through its own store, tells the parent through a pipe that the call returned, and is killed
// before it can close anything: what the parent then reads was on disk when Set returned.
TEST_F(PreferenceStoreTest, WriteIsKeptWhenTheProcessIsKilledRightAfterSetReturns) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // The parent has no store open when it forks, because an SQLite connection must not be carried
  // into a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    PreferenceStore store(file_);
    store.SetInt("Coin", 4242);
    store.SetFloat("BestFlip", 12.5f);
    store.SetString("UnlockedMap", "0:1:2");
    const char done = 'w';
    if (write(pipeEnds[1], &done, 1) != 1) _exit(1);
    // The child never leaves this loop by itself, so the store's destructor cannot run and finish
    // any work late. pause returns after a handled signal, hence the loop.
    for (;;) pause();
  }
  // With the parent's own write end closed, the read below returns 0 if the child dies early,
  // instead of blocking forever.
  close(pipeEnds[1]);
  char signal = 0;
  ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
  close(pipeEnds[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the kill ended the child, not an exit of its own.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  LogCapture log;
  const PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("Coin"), 4242);
  EXPECT_EQ(store.GetFloat("BestFlip"), 12.5f);
  EXPECT_EQ(store.GetString("UnlockedMap"), "0:1:2");
  // Opening after a kill is ordinary work for the store: not even a warning is logged.
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, KillDuringWritesLeavesEarlierValuesIntact) {
  // Stored and closed before the fork, so this value does not depend on the child at all.
  PreferenceStore(file_).SetString("Stable", "kept");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    PreferenceStore store(file_);
    // Written before the start byte is sent, so the counter exists whenever the kill comes. The
    // final check can then ask for at least 0, with -1 standing for a missing key.
    store.SetInt("Counter", 0);
    const char started = 's';
    if (write(pipeEnds[1], &started, 1) != 1) _exit(1);
    // 20000 bytes need several database pages, which gives the kill a chance to land inside a
    // write. Counter and blob are set by separate calls, so they need not match afterwards.
    const std::string blob(20000, 'b');
    for (std::int32_t i = 1;; ++i) {
      store.SetInt("Counter", i);
      store.SetString("Blob", blob + std::to_string(i));
    }
  }
  close(pipeEnds[1]);
  char signal = 0;
  ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
  close(pipeEnds[0]);
  usleep(30000);  // somewhere in the middle of the writes
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  LogCapture log;
  const PreferenceStore store(file_);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetString("Stable"), "kept");
  EXPECT_GE(store.GetInt("Counter", -1), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(DamagedFiles().empty());
}

// How a database file can be found at start-up; each case must end in a working store.
struct DamageCase {
  const char* name;
  // Gets the path where the store will look and leaves the damaged item there, closed.
  void (*damage)(const fs::path& file);
  // True if the store must rename what it finds and start afresh, false if it must use the file in
  // place.
  bool isMovedAside;
};

void Garbage(const fs::path& file) {
  std::string bytes;
  // The multiplier is odd, so the low byte runs through all 256 values before it repeats: 13, 252,
  // 235 and so on. The file starts with 13, not with the "S" of SQLite's header text.
  for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xff);
  WriteFile(file, bytes);
}
void NotADatabase(const fs::path& file) { WriteFile(file, "{\"Coin\": 100}\n"); }
// A real store of many pages cut in the middle: its header promises pages that are gone.
void Truncated(const fs::path& file) {
  {
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // The extra 100 bytes make the cut fall inside a page: 24 pages of 4096 bytes would become 12
  // pages and 100 bytes. The store is closed first, so that its data is in the main file.
  fs::resize_file(file, fs::file_size(file) / 2 + 100);
}
void TruncatedToFewBytes(const fs::path& file) {
  PreferenceStore(file).SetInt("Coin", 5);
  // Shorter than SQLite's 100-byte header, though the header text at its start is still intact.
  fs::resize_file(file, 60);
}
// A sound SQLite file whose table has the expected name but no "key" column, so damage checks on
// the pages alone would not notice it.
void ForeignDatabase(const fs::path& file) { RunSql(file, "CREATE TABLE preferences (name TEXT, data BLOB)"); }
// A folder with content stands where the file should be, so it can be renamed but not simply
// removed as an empty folder.
void Directory(const fs::path& file) { fs::create_directories(file / "inside"); }
// An empty file is what SQLite leaves when a first open is interrupted before anything was written: it is a
// valid empty database and is used in place.
void Empty(const fs::path& file) { WriteFile(file, ""); }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class DamagedDatabaseTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideAndAFreshStoreWorks) {
  GetParam().damage(file_);
  // Taken before the store opens, as the path holds a different file afterwards. A directory has
  // no bytes to compare and gives an empty string.
  const std::string before = fs::is_regular_file(file_) ? ReadFile(file_) : "";
  {
    LogCapture log;
    PreferenceStore store(file_);
    EXPECT_TRUE(store.IsPersistent());
    if (GetParam().isMovedAside) {
      ASSERT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
      const auto damaged = DamagedFiles();
      ASSERT_EQ(damaged.size(), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, damaged[0].string()));
      if (fs::is_regular_file(damaged[0])) {
        EXPECT_TRUE(ReadFile(damaged[0]) == before) << "the damaged file must be kept as it was found";
      }
    } else {
      // Not moved aside, but an emptied save file is worth one line.
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "is empty (0 bytes)"));
      EXPECT_TRUE(DamagedFiles().empty());
    }
    // What came back from the damaged file is what was in it.
    if (store.HasKey("key1")) EXPECT_EQ(store.GetString("key1"), std::string(200, 'v'));
    // A recovery is reported for every item moved aside, even when no value could be read from it.
    EXPECT_EQ(store.GetRecovery().has_value(), GetParam().isMovedAside);
    store.SetInt("Coin", 77);
    EXPECT_EQ(store.GetInt("Coin"), 77);
  }
  LogCapture log;
  // The repair happens once: the next start finds the new file in order, with the value in it and
  // nothing to log.
  EXPECT_EQ(PreferenceStore(file_).GetInt("Coin"), 77);
  EXPECT_EQ(log.Lines().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDatabaseTest,
                         ::testing::Values(DamageCase{"Garbage", Garbage, true},
                                           DamageCase{"NotADatabase", NotADatabase, true},
                                           DamageCase{"Truncated", Truncated, true},
                                           DamageCase{"TruncatedToFewBytes", TruncatedToFewBytes, true},
                                           DamageCase{"ForeignDatabase", ForeignDatabase, true},
                                           DamageCase{"Directory", Directory, true},
                                           DamageCase{"Empty", Empty, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One page in the middle of a store of many pages is garbage: the rows on every other page come back into the
// fresh store, each with its value, the damaged file is kept, and the player can be told how many came back.
TEST_F(PreferenceStoreTest, ADamagedStoreKeepsTheRowsThatCanStillBeRead) {
  constexpr int kKeys = 400;
  {
    PreferenceStore store(file_);
    store.SetFloat("Coin", 20000.f);
    store.SetString("UnlockedMap", "0:1:2:5");
    // Starting at 1000 gives all keys the same length, so their text order is their number order.
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(1000 + i), std::string(200, 'v'));
  }
  const auto size = fs::file_size(file_);
  const std::uintmax_t pages = size / 4096;
  ASSERT_GT(pages, 10u);
  {
    std::fstream out(file_, std::ios::in | std::ios::out | std::ios::binary);
    // The offset is a page boundary, so exactly one page is overwritten: with 24 pages it is 12 *
    // 4096 = 49152. Opening the stream for reading as well keeps the rest of the file from being
    // truncated.
    out.seekp(static_cast<std::streamoff>((pages / 2) * 4096));
    const std::string garbage(4096, '\x5a');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  const std::string damagedBytes = ReadFile(file_);
  LogCapture log;
  {
    PreferenceStore store(file_);
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_TRUE(store.GetRecovery().has_value());
    const engine::StoreRecovery& recovery = *store.GetRecovery();
    EXPECT_EQ(store.GetFloat("Coin"), 20000.f);
    EXPECT_EQ(store.GetString("UnlockedMap"), "0:1:2:5");
    int kept = 0;
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "key" + std::to_string(1000 + i);
      if (!store.HasKey(key)) continue;
      ++kept;
      EXPECT_EQ(store.GetString(key), std::string(200, 'v')) << key;
    }
    // A page of 4096 bytes holds at most 20 values of 200 bytes, far fewer than the 100 keys this
    // bound allows to be lost. The upper bound below proves that the garbage did hit rows.
    EXPECT_GT(kept, kKeys * 3 / 4) << "only the rows of the damaged page may be lost";
    EXPECT_LT(kept, kKeys);
    // The two are Coin and UnlockedMap, which the loop does not count: 382 kept keys would mean
    // 384 recovered values.
    EXPECT_EQ(recovery.recoveredValues, kept + 2);
    EXPECT_TRUE(ReadFile(recovery.keptAt) == damagedBytes) << "the damaged file is kept as it was";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "with the " + std::to_string(kept + 2) + " values recovered"));
    RecordProperty("recovered_values", recovery.recoveredValues);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(PreferenceStore(file_).GetRecovery().has_value()) << "the fresh store is healthy";
}

TEST_F(PreferenceStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  WriteFile(dir_ / "plain-file", "x");
  // Permissions do not matter here: even root cannot create an entry below a regular file.
  const fs::path impossible = dir_ / "plain-file" / "prefs.db";  // its folder is a file
  LogCapture log;
  PreferenceStore store(impossible);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, impossible.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in-memory"));
  store.SetInt("Coin", 3);
  store.SetString("text", "t");
  EXPECT_EQ(store.GetInt("Coin"), 3);
  EXPECT_EQ(store.GetString("text"), "t");
  // The failure is logged once at opening; working in memory adds no further errors.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The folder's name is the application's (app passes the game's); the engine's own default names no product.
TEST(PreferenceStorePathsTest, DataDirFollowsXdgDataHomeThenHome) {
  ScopedEnv home("HOME", "/home/diver");
  const engine::AppNames names{.dataFolder = "cliffs"};
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(names), fs::path("/data/xdg/cliffs"));
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), fs::path("/data/xdg/engine-app"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(PreferenceStore::DefaultDataDir(names), fs::path("/home/diver/.local/share/cliffs"));
  }
  {
    // The XDG rules accept absolute paths only, so a relative one counts as not set and the folder
    // under HOME is used.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(PreferenceStore::DefaultDataDir(names), fs::path("/home/diver/.local/share/cliffs"));
  }
  EXPECT_EQ(PreferenceStore::DefaultFile("/d"), fs::path("/d/prefs.db"));
}

}  // namespace
