// The whole-file writer at the edges: a file-size limit (the write fails
// with its error, nothing is left behind, the program lives on), the
// permissions of the file replaced, and files of the user's whose names
// only look like temporaries.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/platform/exit.h"
#include "core/file_write.h"

namespace {

std::string folder_of_test(const char* name) {
  const std::string folder =
      testing::TempDir() + "file_limits_" + std::to_string(getpid()) + "_" + name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t mode_of(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FileLimits, AFileSizeLimitFailsTheWriteAndLeavesNothing) {
  const std::string folder = folder_of_test("fsize");
  const std::string path = folder + "/dimout.dat";
  write_bytes(path, "the values before");
  // In a child of its own, with the signals as the program sets them and a
  // limit of 0 bytes: the save fails with the limit's error and returns.
  const pid_t child = fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    install_end_signal_handlers();
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    const char* reason = write_file_whole(path.c_str(), "new values", 10);
    _exit(reason != nullptr && std::strcmp(reason, std::strerror(EFBIG)) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(0, WEXITSTATUS(status)) << "the reason is the limit's error";
  EXPECT_EQ(std::vector<std::string>{"dimout.dat"}, names_in(folder)) << "no temporary left";
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, f);
  char text[64] = {};
  std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  EXPECT_STREQ("the values before", text);
}

TEST(FileLimits, AReplacementKeepsThePermissionsOfTheFileItReplaces) {
  const std::string folder = folder_of_test("modes");
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
    const std::string path = folder + "/S.RZF";
    write_bytes(path, "old");
    ASSERT_EQ(0, chmod(path.c_str(), mode));
    ASSERT_EQ(nullptr, write_file_whole(path.c_str(), "new", 3));
    EXPECT_EQ(mode, mode_of(path)) << std::oct << mode;
  }
  // A new file: 0666 less the umask.
  const mode_t mask = umask(022);
  const std::string fresh = folder + "/NEW.RZF";
  ASSERT_EQ(nullptr, write_file_whole(fresh.c_str(), "x", 1));
  umask(mask);
  EXPECT_EQ(mode_t{0644}, mode_of(fresh));
}

TEST(FileLimits, OnlyTheWritersOwnTemporariesAreRemoved) {
  // Names of a user's that hold a number which is no running process, and
  // a folder in the writer's form of the name: all stay.
  const std::string folder = folder_of_test("names");
  const std::vector<std::string> users = {"dimout.dat.20240101.tmp", "dimout.dat.99999.tmp",
                                          "dimout.dat.tmp-20240101", ".dimout.dat.tmp-20240101x"};
  for (const std::string& name : users) write_bytes(folder + "/" + name, "mine");
  const std::string folder_named = folder + "/.dimout.dat.tmp-99999998";
  mkdir(folder_named.c_str(), 0777);
  const std::string path = folder + "/dimout.dat";
  ASSERT_EQ(nullptr, write_file_whole(path.c_str(), "values", 6));
  std::vector<std::string> expected = users;
  expected.push_back("dimout.dat");
  expected.push_back(".dimout.dat.tmp-99999998");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, names_in(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
