// libFuzzer target for dimtool: its batch lines and the command line of
// every command.
//
// Input: byte 0 even, the rest is standard input of `dimtool batch`. Every
// line must be answered on one line of its own, in order; a line whose case
// word is none of fd, pd, fa and pa is answered "error"; every "error" has
// one message on standard error naming its line, and no message holds a
// control character of the input; the first lines are answered as they are
// when each is the only line (every case starts from a fresh variable set).
//
// Byte 0 odd: byte 1 chooses the command word (one of the commands, a help
// word, --version, or none: the first word of the rest), the rest split at
// NULs and line feeds gives the other words. The status must be 0, 1 or 2;
// 1 and 2 come with a message (2 with the usage, but for diff, whose 2 is
// any trouble), but for diff's 1, which says that the files differ; messages
// hold no control characters but their line feeds.
//
// Standard input is an empty in-memory file, standard output and error go to
// in-memory files that are checked and emptied; libFuzzer's own messages and
// sanitizer reports still reach the terminal. The commands run in a scratch
// folder with a few files of every kind (a picture, a settings file, a
// folder, a FIFO, a link to /dev/zero, a dangling link, a dim.dat and its
// blk.dat); the words of picture, rzf, show, set and diff are kept inside it
// ("/" becomes "_"), picture's output is never one of those files but the
// FIFO and is removed after the run, and after set, which may write any file
// there, the folder is made as it was. picture without --picture-dir also
// reads the build's own pictures.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "core/dimdat.h"
#include "core/dimout.h"
#include "core/dimvars.h"
#include "core/settings_file.h"
#include "scratch.h"

namespace {

int terminal_err = -1;  // the standard error libFuzzer was started with
int in_fd = -1, out_fd = -1, err_fd = -1;

[[noreturn]] void fail(const char* why, const std::string& detail = {}) {
  dup2(terminal_err, STDERR_FILENO);
  std::fprintf(stderr, "fuzz_dimtool: %s\n%s\n", why, detail.c_str());
  std::abort();
}

int memory_file(const char* name) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) fail("memfd_create");
  return fd;
}

void fill(int fd, const char* data, size_t size) {
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) fail("ftruncate");
  if (size > 0 && !write_all(fd, data, size)) fail("write");
  if (lseek(fd, 0, SEEK_SET) != 0) fail("lseek");
}

std::string contents(int fd) {
  std::string text;
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0) fail("lseek");
  text.resize(static_cast<size_t>(size));
  if (size > 0 && pread(fd, text.data(), text.size(), 0) != size) fail("pread");
  return text;
}

struct Result {
  int status;
  std::string out, err;
};

// Runs argv (argv[0] the program) with standard input holding input.
Result run(std::vector<std::string>& words, const std::string& input) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  fill(in_fd, input.data(), input.size());
  fill(out_fd, nullptr, 0);
  fill(err_fd, nullptr, 0);
  if (dup2(in_fd, STDIN_FILENO) < 0 || dup2(out_fd, STDOUT_FILENO) < 0 ||
      dup2(err_fd, STDERR_FILENO) < 0)
    fail("dup2");
  Result result;
  {
    const fuzz::InFolder in_scratch(fuzz::scratch());
    result.status = dimtool_run(static_cast<int>(words.size()), argv.data());
  }
  std::fflush(stdout);
  std::clearerr(stdout);
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
      dup2(terminal_err, STDERR_FILENO) < 0)
    fail("dup2");
  close(null_fd);
  result.out = contents(out_fd);
  result.err = contents(err_fd);
  return result;
}

// No control character but the line feed.
void check_messages(const std::string& err) {
  for (const char c : err) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != '\n') || u == 0x7f) fail("control character in a message", err);
  }
  if (!err.empty() && err.back() != '\n') fail("message not ended by a line feed", err);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool known_case(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string word = line.substr(0, line.find('\t'));
  return word == "fd" || word == "pd" || word == "fa" || word == "pa";
}

void fuzz_batch(const std::string& input) {
  std::vector<std::string> words = {"dimtool", "batch"};
  const Result all = run(words, input);
  if (all.status != 0) fail("batch status", std::to_string(all.status));
  check_messages(all.err);
  const std::vector<std::string> cases = lines_of(input);
  if (!all.out.empty() && all.out.back() != '\n') fail("answer without its line feed", all.out);
  const std::vector<std::string> answers = lines_of(all.out);
  if (answers.size() != cases.size()) fail("not one answer per line", all.out);
  size_t errors = 0;
  for (size_t k = 0; k < cases.size(); ++k) {
    if (answers[k] == "error") {
      ++errors;
      const std::string head = "dimtool batch: line " + std::to_string(k + 1) + ": ";
      if (all.err.find(head) == std::string::npos) fail("error without its message", head);
    } else if (!known_case(cases[k])) {
      fail("unknown case answered", cases[k] + "\n" + answers[k]);
    }
  }
  if (lines_of(all.err).size() != errors) fail("not one message per error", all.err);
  // The same lines one at a time, as the only case of a batch.
  for (size_t k = 0; k < cases.size() && k < 3 && cases.size() > 1; ++k) {
    const Result alone = run(words, cases[k] + "\n");
    if (alone.out != answers[k] + "\n")
      fail("answer differs from the line's answer alone", cases[k] + "\n" + alone.out + answers[k]);
  }
}

// The fixtures in the scratch folder.
const char* const fixtures[] = {"a.plt", "s.rzf",    "d",       "fifo",
                                "zero",  "dangling", "dim.dat", "blk.dat"};

void write_fixture(const char* name, const void* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr || std::fwrite(data, 1, size, f) != size) fail("fixture", name);
  std::fclose(f);
}

// Makes the fixtures, or makes them again as they were: everything else in
// the folder but the folder d goes.
void make_fixtures() {
  const fuzz::InFolder in_scratch(fuzz::scratch());
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename() != "d") std::filesystem::remove(it->path(), error);
  static const char picture[] = "\x03\x0a\x00\x00\x00\x04\x0d\x00\x00\x00";
  write_fixture("a.plt", picture, sizeof picture - 1);
  const DimVarSet kept = dim_var_set;
  load_dim_defaults();
  dim_var_set.ints[SLOT_SYS_ANGLE] = sys_angle_from_dim_dat(dim_var_set.ints[SLOT_SYS_ANGLE]);
  SettingsValues values;
  current_settings_values(&values);
  unsigned char bytes[settings_fixed_size + 2 * (settings_text_max + 1)];
  write_fixture("s.rzf", bytes, encode_settings_values(&values, bytes));
  char text[2048];
  write_fixture("dim.dat", text, dimout_text(text));
  dim_var_set = kept;
  static const char blocks[] = "ARROW1 DOT\nOPEN30\n";
  write_fixture("blk.dat", blocks, sizeof blocks - 1);
  if ((mkdir("d", 0755) != 0 && errno != EEXIST) || mkfifo("fifo", 0644) != 0 ||
      symlink("/dev/zero", "zero") != 0 || symlink("no-such-file", "dangling") != 0)
    fail("fixture");
}

bool is_fixture(const std::string& name) {
  for (const char* f : fixtures)
    if (name == f) return true;
  return false;
}

void fuzz_command_line(const uint8_t* data, size_t size) {
  static const char* const names[] = {"format",  "parse", "angle",  "parse-angle", "batch",
                                      "picture", "rzf",   "--help", "help",        "--version",
                                      "-h",      "show",  "set",    "diff"};
  constexpr size_t name_count = sizeof names / sizeof names[0];
  std::vector<std::string> words = {"dimtool"};
  const size_t choice = size > 1 ? data[1] % (name_count + 1) : name_count;
  if (choice < name_count) words.push_back(names[choice]);
  std::string word;
  for (size_t k = 2; k < size && words.size() < 64; ++k) {
    const char c = static_cast<char>(data[k]);
    if (c == '\0' || c == '\n') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (size > 2 && words.size() < 64) words.push_back(word);
  const std::string command = words.size() > 1 ? words[1] : "";
  const bool writes = command == "picture";
  if (writes || command == "rzf" || command == "show" || command == "set" || command == "diff") {
    for (size_t k = 2; k < words.size(); ++k) {
      for (char& c : words[k])
        if (c == '/') c = '_';
      if (words[k] == "..") words[k] = "_";
    }
  }
  std::string output;
  if (writes) {
    // The PNG is the second word that is no option (nor the folder of
    // --picture-dir), as picture reads its words. A FIFO that nobody reads
    // is refused at once, and stays as it was.
    bool options_ended = false;
    int plain = 0;
    for (size_t k = 2; k < words.size(); ++k) {
      if (!options_ended && words[k] == "--") {
        options_ended = true;
      } else if (!options_ended && words[k] == "--picture-dir") {
        ++k;
      } else if (++plain == 2) {
        std::string& png = words[k];
        if ((is_fixture(png) && png != "fifo") || png.empty()) png = "out.png";
        output = png;
      }
    }
  }
  const Result r = run(words, "");
  if (!output.empty() && output != "fifo") unlink((fuzz::scratch() + "/" + output).c_str());
  if (command == "set") make_fixtures();
  check_messages(r.err);
  if (r.status < 0 || r.status > 2) fail("status", std::to_string(r.status));
  const bool files_differ = command == "diff" && r.status == 1;
  if (r.status != 0 && r.err.empty() && !files_differ) fail("failure without a message");
  if (files_differ && !r.err.empty()) fail("message with files that differ", r.err);
  // diff's 2 is any trouble, also a file it cannot read.
  if (r.status == 2 && command != "diff" && r.err.find("usage:") == std::string::npos)
    fail("usage error without usage");
  if (r.status == 0 && !r.err.empty()) fail("message with status 0", r.err);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  terminal_err = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
  if (terminal_err < 0) std::abort();
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(terminal_err)));
  in_fd = memory_file("stdin");
  out_fd = memory_file("stdout");
  err_fd = memory_file("stderr");
  // Nothing ever reads the real standard input.
  const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0 || dup2(null_fd, STDIN_FILENO) < 0 || dup2(null_fd, STDOUT_FILENO) < 0)
    std::abort();
  close(null_fd);
  make_fixtures();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0)
    fuzz_batch(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  else
    fuzz_command_line(data, size);
  return 0;
}
