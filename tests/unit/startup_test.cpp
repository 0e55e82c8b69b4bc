// Start-up played by the headless backend, its pauses watched on the virtual
// clock: the logo stands through a pause of 2 seconds, and the form follows
// it. The run ends the program (the script's end asks for it), so it runs in
// a child process of its own.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/platform/backend.h"
#include "console/platform/headless/headless.h"

namespace {

const PlatformBackend* headless = nullptr;
std::FILE* clock_log = nullptr;

// The headless backend with every pause and the end written to the log as
// the clock stands then.
void watched_poll() { headless->poll(); }
void watched_pause(int seconds) {
  const double before = headless_clock();
  headless->pause(seconds);
  std::fprintf(clock_log, "pause %g to %g\n", before, headless_clock());
}
void watched_bell() { headless->bell(); }
void watched_pointer_set(int x, int y) { headless->pointer_set(x, y); }
void watched_close() {
  std::fprintf(clock_log, "end %g\n", headless_clock());
  std::fclose(clock_log);
  headless->close();
}
const PlatformBackend watched = {watched_poll, watched_pause, watched_bell, watched_pointer_set,
                                 watched_close};

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 25 rows of characters of a text dump.
std::vector<std::string> rows_of(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  std::string line;
  while (rows.size() < 25 && std::getline(in, line)) rows.push_back(line);
  return rows;
}

// The UTF-8 text of a dump row from column on (each cell one character).
std::string from_column(const std::string& row, int column) {
  std::size_t i = 0;
  for (int k = 0; k < column && i < row.size(); ++k) {
    ++i;
    while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
  }
  return row.substr(i);
}

TEST(StartUp, TheLogoStandsThroughTwoSecondsOfTheClock) {
  std::string folder_template = testing::TempDir() + "dimedit-startup-XXXXXX";
  const char* made = mkdtemp(folder_template.data());
  ASSERT_NE(nullptr, made);
  const std::string folder = made;
  {
    std::ofstream script(folder + "/script.txt");
    script << "at-pause text logo.txt\ntext form.txt\nwait 3\n";
  }
  EXPECT_EXIT(
      {
        if (chdir(folder.c_str()) != 0) std::exit(3);
        clock_log = std::fopen("clock.txt", "w");
        std::string error;
        if (!clock_log || !load_script("script.txt", error)) std::exit(4);
        headless = open_headless_backend();
        platform = &watched;
        start_up();
      },
      ::testing::ExitedWithCode(0), "");
  const std::string clock = read_file(folder + "/clock.txt");
  const std::vector<std::string> logo = rows_of(read_file(folder + "/logo.txt"));
  const std::vector<std::string> form = rows_of(read_file(folder + "/form.txt"));
  for (const char* name : {"script.txt", "clock.txt", "logo.txt", "form.txt"})
    std::remove((folder + "/" + name).c_str());
  rmdir(folder.c_str());
  // One pause, the logo's, of 2 seconds; then the script's own wait of 3.
  EXPECT_EQ("pause 0 to 2\nend 5\n", clock);
  // The dump at the pause shows the logo's line and the missing dim.dat; the
  // form after it has the help area cleared of both.
  ASSERT_EQ(25u, logo.size());
  ASSERT_EQ(25u, form.size());
  EXPECT_EQ(0u, from_column(logo[1], 41).find("dimedit ")) << logo[1];
  EXPECT_NE(std::string::npos, logo[1].find(": dimension variables")) << logo[1];
  EXPECT_EQ(0u, from_column(logo[5], 41).find("dim.dat NOT found: defaults shown")) << logo[5];
  for (int row : {1, 5})
    EXPECT_EQ(std::string(38, ' ') + "│", from_column(form[row], 41)) << form[row];
}

}  // namespace
