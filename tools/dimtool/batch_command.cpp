// dimtool batch: cases from standard input, one per line, each answered on
// one line of standard output, in order. Input is read in large blocks and
// split into whole lines in place; answers are gathered and written in large
// blocks, and whenever the next case has not arrived yet, so a driver that
// waits for each answer is served at once.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "core/dimvars.h"

namespace {

constexpr size_t block_size = 1 << 16;

// Answers one case line (length bytes, NUL after them). Every case starts
// from a fresh variable set; after an fd case the set differs from a fresh
// one only in SYS UNITS, UNIT PREC and ZIN, which the next fd case sets again
// (the formatters only read the set), so between fd cases it is not copied.
void answer_case(char* line, size_t length, long line_number, const DimVarSet& fresh,
                 bool& after_distance, std::string& out, std::string& message) {
  bool ok = false;
  const char c0 = length >= 2 ? line[0] : '\0';
  const char c1 = length >= 2 ? line[1] : '\0';
  const bool is_word_end = length == 2 || (length > 2 && line[2] == '\t');
  const bool is_distance = is_word_end && c0 == 'f' && c1 == 'd';
  if (!(is_distance && after_distance)) dim_var_set = fresh;
  after_distance = is_distance;
  // A NUL inside a field would cut it short where it is read as text: a
  // field that holds one is malformed.
  if (std::memchr(line, '\0', length) != nullptr)
    message = "a field holds a NUL character";
  else if (is_word_end && c1 == 'd' && (c0 == 'f' || c0 == 'p'))
    ok = batch_linear_case(line, length, out, message);
  else if (is_word_end && c1 == 'a' && (c0 == 'f' || c0 == 'p'))
    ok = batch_angle_case(line, length, out, message);
  else
    message = "unknown case '" + escaped(std::string_view(line, std::strcspn(line, "\t"))) + "'";
  if (ok) {
    out += '\n';
  } else {
    out += "error\n";
    std::fprintf(stderr, "dimtool batch: line %ld: %s\n", line_number, message.c_str());
  }
}

bool send(std::string& out) {
  if (out.empty()) return true;
  const bool sent = write_all(STDOUT_FILENO, out.data(), out.size());
  out.clear();
  return sent;
}

}  // namespace

int dimtool_batch(int argc, char** argv) {
  (void)argv;
  if (argc != 0) return dimtool_usage_error("batch", "expected no arguments");
  // One byte beyond the data is always free for the NUL after the last line.
  std::vector<char> in(block_size + 1);
  size_t begin = 0, filled = 0;
  bool at_end = false;
  long line_number = 0;
  std::string out, message;
  out.reserve(2 * block_size);
  // Every case starts from the variable set as it is before anything is
  // loaded, copied whole.
  clear_dim_var_set();
  const DimVarSet fresh = dim_var_set;
  bool after_distance = false;
  for (;;) {
    char* const start = in.data() + begin;
    char* newline = static_cast<char*>(std::memchr(start, '\n', filled - begin));
    if (newline == nullptr && !at_end) {
      // The next case has not arrived whole: the answers so far go out first.
      if (!send(out)) {
        output_error(errno);
        return 1;
      }
      std::memmove(in.data(), start, filled - begin);
      filled -= begin;
      begin = 0;
      if (filled + 1 >= in.size()) in.resize(2 * in.size());
      const ssize_t n = read(STDIN_FILENO, in.data() + filled, in.size() - 1 - filled);
      if (n < 0) {
        if (errno == EINTR) continue;
        std::fprintf(stderr, "dimtool batch: cannot read standard input: %s\n",
                     std::strerror(errno));
        send(out);
        return 1;
      }
      if (n == 0)
        at_end = true;
      else
        filled += static_cast<size_t>(n);
      continue;
    }
    if (newline == nullptr && begin == filled) break;
    // A whole line (or the last one, without its line feed); a CR before the
    // line feed belongs to the line end.
    char* const end = newline != nullptr ? newline : in.data() + filled;
    size_t length = static_cast<size_t>(end - start);
    if (length > 0 && start[length - 1] == '\r') --length;
    start[length] = '\0';
    begin = newline != nullptr ? static_cast<size_t>(newline + 1 - in.data()) : filled;
    answer_case(start, length, ++line_number, fresh, after_distance, out, message);
    if (out.size() >= block_size && !send(out)) {
      output_error(errno);
      return 1;
    }
  }
  if (!send(out)) {
    output_error(errno);
    return 1;
  }
  return 0;
}
