// Settings files and dimout.dat: the byte layout, reading back, damaged
// files refused whole, whole-or-nothing writes, and the PATH search.
#include "core/settings_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/dimdat.h"
#include "core/dimout.h"
#include "core/dimvars.h"
#include "core/file_write.h"
#include "core/path_search.h"

namespace {

// ctest runs tests side by side: each process works in a folder of its own,
// removed with everything in it when the process ends.
std::string scratch_folder() {
  // Built from the process id at each call, so a forked child would get a different folder. Tests
  // that fork work out their paths before they do.
  return testing::TempDir() + "settings_test_" + std::to_string(getpid());
}
// The destructor of this global runs at normal process exit. It takes the error_code form of
// remove_all, because an exception leaving a destructor would end the program; a folder that was
// never made is no error.
struct ScratchRemover {
  ~ScratchRemover() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder(), ignored);
  }
} scratch_remover;

std::string scratch(const std::string& name) {
  const std::string folder = scratch_folder();
  // The result is ignored because the folder already exists after the first call. Only this top
  // folder is made, so a name with further folders in it, such as "no/such/folder/X.RZF", has no
  // place to be written.
  mkdir(folder.c_str(), 0777);
  return folder + "/" + name;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // ASSERT leaves only this helper; the calling test runs on without the file.
  ASSERT_NE(nullptr, f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A file that cannot be opened reads as an empty string, just like an empty file, so a test that
// needs the difference asks exists(). Pieces are appended by length, which keeps zero bytes.
std::string read_bytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char chunk[512];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

bool exists(const std::string& path) {
  // stat follows symbolic links and succeeds for folders too, so this says only that the name
  // leads to something.
  struct stat s;
  return stat(path.c_str(), &s) == 0;
}

// Fills the values with cases that a careless conversion would lose: both ends of the 16-bit
// range, negative zero, the smallest denormal, infinity and NaN. The other elements differ from
// one another, so a swapped position shows; ints[3] is 2 and ints[20] is 53, for example.
SettingsValues sample_values() {
  SettingsValues v{};
  for (int i = 0; i < 21; ++i) v.ints[i] = static_cast<int16_t>(i * 3 - 7);
  v.ints[0] = -32768;
  v.ints[1] = 32767;
  v.ints[2] = -2;
  for (int i = 0; i < 17; ++i) v.reals[i] = 0.1 * i - 0.35;
  v.reals[0] = 1.0;
  v.reals[1] = -0.0;
  v.reals[2] = std::numeric_limits<double>::denorm_min();
  v.reals[3] = std::numeric_limits<double>::infinity();
  v.reals[4] = std::numeric_limits<double>::quiet_NaN();
  std::strcpy(v.post, "mm");
  // The leading space, backslash and quote show that a text is stored as it is, neither trimmed
  // nor escaped.
  std::strcpy(v.apost, " in\\\"x");
  return v;
}

std::string encoded(const SettingsValues& v) {
  // Room for the numbers and for two texts of full length, each with its line feed.
  unsigned char bytes[settings_fixed_size + 2 * (settings_text_max + 1)];
  const std::size_t n = encode_settings_values(&v, bytes);
  return std::string(reinterpret_cast<char*>(bytes), n);
}

// Compares the stored bytes, because == calls -0.0 and 0.0 equal and finds a NaN unequal to
// itself.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SettingsFile, LittleEndianIntegersThenDoublesThenTwoLines) {
  const SettingsValues v = sample_values();
  const std::string bytes = encoded(v);
  // 21 integers of 2 bytes and 17 doubles of 8 make 42 + 136 = 178 bytes. Two line feeds bring
  // that to 180, and the texts add 2 and 6.
  ASSERT_EQ(180u + 2 + 6, bytes.size());
  // The length is passed because these literals contain zero bytes, at which a plain C string
  // would end. -32768 is 8000h, stored low byte first as 00 80. The doubles start at offset 42,
  // right after the integers.
  EXPECT_EQ(std::string("\x00\x80", 2), bytes.substr(0, 2));                           // -32768
  EXPECT_EQ(std::string("\xFF\x7F", 2), bytes.substr(2, 2));                           // 32767
  EXPECT_EQ(std::string("\xFE\xFF", 2), bytes.substr(4, 2));                           // -2
  EXPECT_EQ(std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8), bytes.substr(42, 8));  // 1.0
  EXPECT_EQ(std::string("\x00\x00\x00\x00\x00\x00\x00\x80", 8), bytes.substr(50, 8));  // -0.0
  EXPECT_EQ(std::string("mm\n in\\\"x\n"), bytes.substr(178));
}

TEST(SettingsFile, DefaultTextsMakeA182ByteFile) {
  SettingsValues v = sample_values();
  std::strcpy(v.post, ".");
  std::strcpy(v.apost, ".");
  const std::string bytes = encoded(v);
  // 178 bytes of numbers and two lines of a dot and a line feed: 178 + 2 + 2.
  EXPECT_EQ(182u, bytes.size());
  EXPECT_EQ(".\n.\n", bytes.substr(178));
}

TEST(SettingsFile, WrittenFileReadsBackBitForBit) {
  const std::string path = scratch("ROUND.RZF");
  const SettingsValues v = sample_values();
  const std::string bytes = encoded(v);
  // Null means success here and in read_settings_values; on failure both return a text that says
  // what went wrong.
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), bytes.data(), bytes.size()));
  EXPECT_EQ(bytes, read_bytes(path));
  SettingsValues back;
  // Filled with a value the sample does not use throughout, so a field that the reader leaves
  // untouched cannot match by luck.
  std::memset(&back, 0x55, sizeof back);
  ASSERT_EQ(nullptr, read_settings_values(path.c_str(), &back));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(v.ints[i], back.ints[i]) << i;
  for (int i = 0; i < 17; ++i) EXPECT_TRUE(same_bits(v.reals[i], back.reals[i])) << i;
  EXPECT_STREQ(v.post, back.post);
  EXPECT_STREQ(v.apost, back.apost);
}

TEST(SettingsFile, LongTextLineKeepsSixteenAndTheNextLineIsApost) {
  const std::string path = scratch("LONG.RZF");
  const std::string fixed = encoded(sample_values()).substr(0, 178);
  // The first line has 30 characters. The 14 beyond the limit must be read and dropped up to the
  // line feed, or APOST would begin with "qrst". The second line is far longer, so skipping must
  // not depend on a line fitting a small buffer.
  write_bytes(path, fixed + "abcdefghijklmnopqrstuvwxyz0123\n" + std::string(5000, 'Q') + "\n");
  SettingsValues back;
  ASSERT_EQ(nullptr, read_settings_values(path.c_str(), &back));
  EXPECT_STREQ("abcdefghijklmnop", back.post);
  EXPECT_STREQ("QQQQQQQQQQQQQQQQ", back.apost);
}

TEST(SettingsFile, EmptyTextsAreEmptyLines) {
  const std::string path = scratch("EMPTY.RZF");
  // Two line feeds alone complete the file, so an empty text is valid while a missing line end is
  // not.
  write_bytes(path, encoded(sample_values()).substr(0, 178) + "\n\n");
  SettingsValues back;
  ASSERT_EQ(nullptr, read_settings_values(path.c_str(), &back));
  EXPECT_STREQ("", back.post);
  EXPECT_STREQ("", back.apost);
}

TEST(SettingsFile, DamagedFilesAreRefusedWithWhatIsWrong) {
  const std::string fixed = encoded(sample_values()).substr(0, 178);
  // The cuts fall at the places where reading changes: nothing at all, all 42 bytes of integers
  // but no double, one byte short of the numbers, then before and inside each text line. The last
  // two cases have 1 and 11 bytes too many and also check the singular and plural wording.
  const struct {
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"", "too short: 0 of the 178 bytes of numbers"},
      {fixed.substr(0, 42), "too short: 42 of the 178 bytes of numbers"},
      {fixed.substr(0, 177), "too short: 177 of the 178 bytes of numbers"},
      {fixed, "too short: no line end after POST"},
      {fixed + "mm", "too short: no line end after POST"},
      {fixed + "mm\n", "too short: no line end after APOST"},
      {fixed + "mm\nin", "too short: no line end after APOST"},
      {fixed + "mm\nin\n\n", "too long: 1 byte after the APOST line"},
      {fixed + "mm\nin\nrest of it\n", "too long: 11 bytes after the APOST line"},
  };
  const std::string path = scratch("BAD.RZF");
  for (const auto& c : cases) {
    write_bytes(path, c.bytes);
    SettingsValues back;
    const char* problem = read_settings_values(path.c_str(), &back);
    ASSERT_NE(nullptr, problem) << c.problem;
    EXPECT_STREQ(c.problem, problem);
  }
}

// As the Option panel reads a file: the fixed part and two lines, whatever
// follows them ignored.
TEST(SettingsFile, BytesAfterTheApostLineCanBeIgnored) {
  const std::string fixed = encoded(sample_values()).substr(0, 178);
  const std::string path = scratch("REST.RZF");
  for (const std::string& rest : {std::string("\x1a"), std::string("\n"),
                                  std::string("rest of it\n"), std::string(100000, 'r')}) {
    // The rest varies from a single byte to 100000, so neither its length nor a further line feed
    // may matter.
    write_bytes(path, fixed + "mm\nin\n" + rest);
    SettingsValues back;
    ASSERT_EQ(nullptr, read_settings_values(path.c_str(), &back, true));
    EXPECT_STREQ("mm", back.post);
    EXPECT_STREQ("in", back.apost);
    EXPECT_EQ(sample_values().ints[1], back.ints[1]);
    // The same file without the last argument is still refused: the strict check is the default.
    EXPECT_NE(nullptr, read_settings_values(path.c_str(), &back));
  }
}

// Only regular files are settings files: a FIFO or a device is refused at
// once, without waiting for a writer or reading without end.
TEST(SettingsFile, SpecialFilesAreNotRead) {
  const std::string fifo = scratch("FIFO.RZF");
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  SettingsValues back;
  // Passing true rules out the check for extra bytes, so the refusal can only come from the kind
  // of file.
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")})
    EXPECT_STREQ("cannot open: not a regular file", read_settings_values(path.c_str(), &back, true))
        << path;
  std::remove(fifo.c_str());
}

// Names of settings files match the case of a to z aside.
TEST(SettingsFile, NamesMatchInAnyCase) {
  const std::string folder = scratch("names");
  mkdir(folder.c_str(), 0777);
  // The content is no valid settings file, which does not matter: listing and finding go by the
  // name and the kind of file.
  for (const char* name : {"Mine.rzf", "MINE.RZF", "low.rzf", "b.Rzf", "a.RZF", ".HID.RZF", "x.txt",
                           "x.RZF.bak", "Z.RZF"})
    write_bytes(folder + "/" + name, "x");
  // A folder and a FIFO with fitting names must be left out. Of the two links, the one that leads
  // to a regular file counts and the dangling one does not.
  mkdir((folder + "/dir.rzf").c_str(), 0777);
  mkfifo((folder + "/pipe.RZF").c_str(), 0600);
  symlink("Z.RZF", (folder + "/link.RZF").c_str());
  symlink("/nonexistent", (folder + "/dangling.RZF").c_str());
  // Byte order puts capitals before small letters, so MINE.RZF comes before Mine.rzf and Z.RZF
  // before a.RZF. The name that begins with a dot is not listed.
  const std::vector<std::string> listed = {"MINE.RZF", "Mine.rzf", "Z.RZF",  "a.RZF",
                                           "b.Rzf",    "link.RZF", "low.rzf"};
  EXPECT_EQ(listed, settings_file_names(folder.c_str()));
  EXPECT_EQ(listed, settings_file_names((folder + "/").c_str()));

  const struct {
    const char* typed;
    const char* found;  // "" when none
  } cases[] = {
      {"MINE.RZF", "MINE.RZF"},                            // the exact spelling first
      {"Mine.rzf", "Mine.rzf"}, {"mine.RZF", "MINE.RZF"},  // else the first in byte order
      {"LOW.RZF", "low.rzf"},   {"B.RZF", "b.Rzf"},       {"DIR.RZF", ""}, {"PIPE.RZF", ""},
      {"DANGLING.RZF", ""},     {"LINK.RZF", "link.RZF"}, {"HID.RZF", ""}, {"NONE.RZF", ""},
  };
  for (const auto& c : cases) {
    // The result carries the spelling found in the folder, not the one typed: LOW.RZF gives the
    // path of low.rzf.
    const std::string expected = c.found[0] ? folder + "/" + c.found : "";
    EXPECT_EQ(expected, find_settings_file((folder + "/" + c.typed).c_str())) << c.typed;
  }
  // Names match whole: x.RZF.bak is no x.RZF.
  for (const char* typed : {"x.RZF", "X.RZF"})
    EXPECT_EQ("", find_settings_file((folder + "/" + typed).c_str())) << typed;
  // Finding works with any extension, unlike the listing, which takes only names ending in .RZF in
  // either case.
  EXPECT_EQ(folder + "/x.RZF.bak", find_settings_file((folder + "/X.rzf.BAK").c_str()));
  EXPECT_EQ("", find_settings_file(""));
  EXPECT_EQ("", find_settings_file((folder + "/").c_str()));
}

TEST(SettingsFile, MissingFileOrFolderIsAProblem) {
  SettingsValues back;
  const char* problem = read_settings_values(scratch("NONE.RZF").c_str(), &back);
  ASSERT_NE(nullptr, problem);
  // Compares just the 13 characters of the prefix, as the reason that follows is left open.
  EXPECT_EQ(0, std::strncmp(problem, "cannot open: ", 13)) << problem;
  const std::string folder = scratch("DIR.RZF");
  mkdir(folder.c_str(), 0777);
  EXPECT_NE(nullptr, read_settings_values(folder.c_str(), &back));
}

TEST(SettingsFile, SetTextsGoInCutToSixteenAndAtTheirLineFeed) {
  // The set is a global that other tests also fill, so it is emptied before the slots of this test
  // are set.
  clear_dim_var_set();
  std::strcpy(dim_var_set.texts[SLOT_POST], "abcdefghijklmnopqrstuvwxyz01");
  // The line feed must not reach the file as part of the text: the encoder adds its own, and a
  // second one would be read as an empty APOST line.
  std::strcpy(dim_var_set.texts[SLOT_APOST], "in\n");
  std::strcpy(dim_var_set.texts[SLOT_BLK], "ARROW");
  dim_var_set.ints[SLOT_SYS_ANGLE] = 3;
  SettingsValues v;
  current_settings_values(&v);
  EXPECT_STREQ("abcdefghijklmnop", v.post);
  EXPECT_STREQ("in", v.apost);
  EXPECT_EQ(3, v.ints[SLOT_SYS_ANGLE]);  // stored as the set counts it

  // Reading a file replaces the numbers and the suffixes, never the block
  // names.
  SettingsValues other = sample_values();
  apply_settings_values(&other);
  EXPECT_STREQ("mm", dim_var_set.texts[SLOT_POST]);
  EXPECT_STREQ(" in\\\"x", dim_var_set.texts[SLOT_APOST]);
  EXPECT_STREQ("ARROW", dim_var_set.texts[SLOT_BLK]);
  EXPECT_EQ(-32768, dim_var_set.ints[0]);
  // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
  EXPECT_TRUE(std::isnan(dim_var_set.reals[4]));
}

TEST(WriteWhole, FailureLeavesNothingBehindAndKeepsTheOldFile) {
  // A folder that does not exist: no file can be made there.
  const std::string missing = scratch("no/such/folder/X.RZF");
  EXPECT_NE(nullptr, write_file_whole(missing.c_str(), "x", 1));
  EXPECT_FALSE(exists(missing));

  // A folder standing where the file should go: the temporary file is made
  // but cannot replace it, and is removed again.
  const std::string blocked = scratch("BLOCKED.RZF");
  // A rename cannot put a file in the place of a folder, so the save fails only at its last step.
  mkdir(blocked.c_str(), 0777);
  const char* reason = write_file_whole(blocked.c_str(), "x", 1);
  ASSERT_NE(nullptr, reason);
  EXPECT_GT(std::strlen(reason), 0u);
  EXPECT_FALSE(exists(temporary_file_name(blocked.c_str(), getpid())));

  // Success replaces an existing file whole.
  const std::string path = scratch("OLD.RZF");
  // The old content has 28 bytes and the new one 3, so writing over the file in place would leave
  // a tail of the old.
  write_bytes(path, "old contents that are longer");
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), "new", 3));
  EXPECT_EQ("new", read_bytes(path));
  EXPECT_FALSE(exists(temporary_file_name(path.c_str(), getpid())));
  // The temporary file lies in the same folder as its target, because a rename works only within
  // one file system. The process id at the end tells which program made it.
  EXPECT_EQ(scratch(".OLD.RZF.tmp-") + std::to_string(getpid()),
            temporary_file_name(path.c_str(), getpid()));
  EXPECT_EQ(".A.tmp-7", temporary_file_name("A", 7));
}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  closedir(dir);
  // readdir gives names in no fixed order; sorting lets a test compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}

// The id of a process that has ended.
pid_t ended_process() {
  const pid_t child = fork();
  // _exit skips the destructors of globals and the flushing of stdio buffers inherited from the
  // parent, which would otherwise be written twice.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie whose id still counts as existing.
  waitpid(child, nullptr, 0);
  return child;
}

TEST(WriteWhole, TemporariesOfEndedProgramsAreRemovedByTheNextSave) {
  const std::string folder = scratch("stale");
  mkdir(folder.c_str(), 0777);
  const std::string path = folder + "/S.RZF";
  const pid_t gone = ended_process();
  const pid_t alive = getppid();  // the test runner's parent: running
  write_bytes(temporary_file_name(path.c_str(), gone), "left by a killed save");
  const std::string users = "S.RZF." + std::to_string(gone) + ".tmp";
  write_bytes(folder + "/" + users, "a user's file, not the writer's form of the name");
  write_bytes(temporary_file_name(path.c_str(), alive), "a save of another editor, now");
  write_bytes(temporary_file_name((folder + "/T.RZF").c_str(), gone), "another file's");
  write_bytes(folder + "/.S.RZF.tmp-x1", "not a temporary name");
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), "new", 3));
  const std::string mine = ".S.RZF.tmp-" + std::to_string(alive);
  const std::string other = ".T.RZF.tmp-" + std::to_string(gone);
  // Just one file must have gone: the one whose name has the writer's exact form, belongs to S.RZF
  // and carries the id of an ended process. Failing any one of these conditions keeps a file, and
  // so the other four are still there beside S.RZF.
  std::vector<std::string> expected = {".S.RZF.tmp-x1", mine, other, "S.RZF", users};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, folder_names(folder));
  EXPECT_EQ("new", read_bytes(path));
}

// Saves killed at any moment leave the old file or the new one, never a
// part of one, and the next save leaves no temporary file behind.
TEST(WriteWhole, KilledSavesLeaveNothingAfterTheNextSave) {
  const std::string folder = scratch("killed");
  mkdir(folder.c_str(), 0777);
  const std::string path = folder + "/K.RZF";
  // Large enough that a save takes some time, which gives the kill a chance to fall in the middle
  // of one.
  const std::string content(100000, 'k');
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), content.data(), content.size()));
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      // Never returns, so the child cannot run on into the rest of the test; SIGKILL ends it.
      for (;;) write_file_whole(path.c_str(), content.data(), content.size());
    }
    // The wait grows from 2 ms in the first round to 12.5 ms in the last, so the kills fall at
    // different points of a save.
    usleep(static_cast<useconds_t>(2000 + 1500 * round));
    kill(child, SIGKILL);
    // Waiting makes sure that the child writes no more before the file is read, and that its id no
    // longer exists when the next save looks for leftovers.
    waitpid(child, nullptr, 0);
    // Old and new content are the same, so a whole file of either kind matches and a partial one
    // does not.
    EXPECT_EQ(content, read_bytes(path)) << round;
  }
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), "last", 4));
  EXPECT_EQ(std::vector<std::string>{"K.RZF"}, folder_names(folder));
}

TEST(FindOnPath, CurrentFolderFirstThenEachPathEntry) {
  const std::string folder = scratch("");
  const std::string here = scratch("HERE.RZF");
  write_bytes(here, "x");
  const std::string along = scratch("sub");
  mkdir(along.c_str(), 0777);
  write_bytes(along + "/ALONG.RZF", "x");

  const char* saved = std::getenv("PATH");
  // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
  const std::string saved_path = saved ? saved : "";
  // Mixes both separators, semicolon and colon. The entry that matters ends in a slash, and the
  // path found must still have only one; the later PATH lacks the slash, which then has to be
  // added.
  setenv("PATH", ("/nonexistent;" + along + "/:/also/not").c_str(), 1);
  const char* found = find_on_path(here.c_str());
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(here, found);
  found = find_on_path("ALONG.RZF");
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(along + "/ALONG.RZF", found);
  setenv("PATH", (along + ";/x").c_str(), 1);
  found = find_on_path("ALONG.RZF");
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(along + "/ALONG.RZF", found);
  EXPECT_EQ(nullptr, find_on_path("NOWHERE.RZF"));
  // A folder is not a settings file.
  EXPECT_EQ(nullptr, find_on_path(folder.c_str()));
  EXPECT_EQ(nullptr, find_on_path(""));
  // The environment belongs to the whole process, so later tests would otherwise search the
  // folders of this one.
  setenv("PATH", saved_path.c_str(), 1);
}

// The text as the form keeps it once shown: cut at its last line feed.
std::string shown_text(const char* text) {
  std::string s = text;
  const auto lf = s.rfind('\n');
  if (lf != std::string::npos) s.resize(lf);
  return s;
}

TEST(DimoutDat, ReadsBackAsDimDatToTheSameValues) {
  clear_dim_var_set();
  load_dim_defaults();
  dim_var_set.ints[SLOT_SE1] = 5;
  dim_var_set.ints[SLOT_ZIN] = -3;
  dim_var_set.ints[SLOT_SYS_ANGLE] = 5;  // surveyor's units, counted from 1
  // Values that show whether the text has enough digits: 0.1 + 0.2 needs 17, since 15 would print
  // 0.3, which reads back as another double. The list also has both infinities, NaN, negative
  // zero, and the smallest and largest positive doubles.
  const double reals[17] = {0.1 + 0.2,
                            1e-300,
                            -0.0,
                            1.0 / 3.0,
                            25.4,
                            123456789.125,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            5e-324,
                            1.7976931348623157e308,
                            -2.5e-7,
                            1,
                            0,
                            100,
                            4.71238898038469,
                            0.2};
  std::memcpy(dim_var_set.reals, reals, sizeof reals);
  // Texts get a closing dot in the file, except those here that already begin with one. It lets
  // "ab.cd" keep its inner dot and "BLOCK NAME " its last space.
  const char* texts[5] = {"mm", ".", ".mm", "ab.cd", "BLOCK NAME "};
  for (int i = 0; i < 5; ++i) std::strcpy(dim_var_set.texts[i], texts[i]);

  const std::string path = scratch("dimout.dat");
  ASSERT_EQ(nullptr, write_dimout_dat(path.c_str()));
  const std::string text = read_bytes(path);
  EXPECT_EQ("5\n", text.substr(0, 2));
  EXPECT_NE(std::string::npos, text.find("\n4\n0\n0\n0.30000000000000004\n1e-300\n-0\n"));
  EXPECT_EQ("\nmm.\n.\n.mm\nab.cd.\nBLOCK NAME .\n", text.substr(text.size() - 31));

  DimVarSet before = dim_var_set;
  // Emptied so that the values compared below can only come from the file.
  clear_dim_var_set();
  ASSERT_EQ(0, load_dim_dat(path.c_str()));
  // dim.dat counts this setting from 0 and the set from 1: the 5 stored above comes back as 4.
  dim_var_set.ints[SLOT_SYS_ANGLE] = static_cast<int16_t>(dim_var_set.ints[SLOT_SYS_ANGLE] + 1);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(before.ints[i], dim_var_set.ints[i]) << i;
  // Bits are compared so that -0.0 must keep its sign. NaN is accepted in any form, because its
  // text does not carry the bits.
  for (int i = 0; i < 17; ++i)
    EXPECT_TRUE(same_bits(before.reals[i], dim_var_set.reals[i]) ||
                (std::isnan(before.reals[i]) && std::isnan(dim_var_set.reals[i])))
        << i;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(texts[i], shown_text(dim_var_set.texts[i])) << i;
}

TEST(DimoutDat, TextsAreWrittenWholeAndEmptyTextsAsEmptyLines) {
  clear_dim_var_set();
  load_dim_defaults();
  // The two long names lie on either side of what reading keeps, 31 characters: the file has all
  // 33 of this one, but it comes back without the last two, while the 31 of the next return whole.
  std::strcpy(dim_var_set.texts[SLOT_BLK], "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456");  // 33
  std::strcpy(dim_var_set.texts[SLOT_BLK1], "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345");   // 31
  std::strcpy(dim_var_set.texts[SLOT_POST], "in\n");  // a line end not yet cut
  std::strcpy(dim_var_set.texts[SLOT_APOST], "");
  // An empty text gets no closing dot, since a line with only a dot would read back as the text
  // ".".
  std::strcpy(dim_var_set.texts[SLOT_BLK2], "\n");  // an empty line of dim.dat
  char text[2048];
  const std::size_t n = dimout_text(text);
  // Built from the returned length, not from a terminating zero.
  const std::string s(text, n);
  EXPECT_EQ("\nin.\n\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456.\nABCDEFGHIJKLMNOPQRSTUVWXYZ12345.\n\n",
            s.substr(s.rfind("\nin.")));

  const std::string path = scratch("dimout.dat");
  ASSERT_EQ(nullptr, write_dimout_dat(path.c_str()));
  ASSERT_EQ(0, load_dim_dat(path.c_str()));
  EXPECT_STREQ("in", dim_var_set.texts[SLOT_POST]);
  EXPECT_STREQ("\n", dim_var_set.texts[SLOT_APOST]);  // empty, as an empty line reads
  EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", dim_var_set.texts[SLOT_BLK]);
  EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", dim_var_set.texts[SLOT_BLK1]);
  EXPECT_STREQ("\n", dim_var_set.texts[SLOT_BLK2]);
}

}  // namespace
