// What the dimtool commands share: reading numbers and fields, writing
// numbers, texts between code page 437 and UTF-8, messages and the end of
// the output.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands.h"
#include "console/platform/codepage.h"
#include "console/platform/files.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number of up to 15 digits, with or without a point and at
// most 22 decimals, optionally after one "-" or "+": its digits as a whole
// number and the power of ten are both exact as doubles, so their quotient is
// the correctly rounded value, the one that strtod reads too.
bool read_plain_decimal(const char* text, double& value) {
  static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int64_t number = 0;
  int digits = 0;
  const char* point = nullptr;
  for (; *p != '\0'; ++p) {
    if (is_digit(*p)) {
      number = number * 10 + (*p - '0');
      if (++digits > 15) return false;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      return false;
    }
  }
  const long decimals = point != nullptr ? p - point - 1 : 0;
  if (digits == 0 || decimals > 22) return false;
  const double magnitude = static_cast<double>(number) / powers_of_ten[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool read_small_whole(const char* text, long minimum, long maximum, int& value) {
  // Up to four digits, optionally after a "-": read directly.
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  int number = 0, digits = 0;
  for (; is_digit(*p) && digits < 5; ++p, ++digits) number = number * 10 + (*p - '0');
  if (*p == '\0' && digits > 0 && digits < 5) {
    if (negative) number = -number;
    if (number < minimum || number > maximum) return false;
    value = number;
    return true;
  }
  return read_whole(text, minimum, maximum, value);
}

bool read_number(const char* text, double& value) {
  if (text == nullptr || *text == '\0') return false;
  if (read_plain_decimal(text, value)) return true;
  // Any other decimal number without blanks, hex digits or names reads the
  // same with from_chars (both round correctly); it takes no "+", which is
  // skipped. Everything else, and a number out of the range of doubles, is
  // left to strtod, whose own rules are the reading.
  const char* end = text + std::strlen(text);
  const char* start = text[0] == '+' ? text + 1 : text;
  const char* digits = start[0] == '-' && start == text ? start + 1 : start;
  if (is_digit(digits[0]) || (digits[0] == '.' && is_digit(digits[1]))) {
    double number;
    const auto [stop, error] = std::from_chars(start, end, number);
    if (error == std::errc() && stop == end) {
      value = number;
      return true;
    }
  }
  char* stop = nullptr;
  value = std::strtod(text, &stop);
  return *stop == '\0';
}

bool read_whole(const char* text, long minimum, long maximum, int& value) {
  double number;
  if (!read_number(text, number)) return false;
  if (!(number >= static_cast<double>(minimum) && number <= static_cast<double>(maximum)))
    return false;
  if (number != std::floor(number)) return false;
  value = static_cast<int>(number);
  return true;
}

std::string trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string::npos ? 0 : end + 1);
}

void append_number(std::string& out, double value) {
  char text[64];
  if (std::isfinite(value)) {
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    out.append(text, result.ptr);
  } else {
    std::snprintf(text, sizeof text, "%.17g", value);
    out += text;
  }
}

std::string number_text(double value) {
  std::string out;
  append_number(out, value);
  return out;
}

bool split_fields(const std::string& line, int count, std::string* fields) {
  size_t start = 0;
  for (int k = 0; k < count - 1; ++k) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string::npos) return false;
    fields[k] = line.substr(start, tab - start);
    start = tab + 1;
  }
  fields[count - 1] = line.substr(start);
  return true;
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", u);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string to_utf8(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < 0x80)
      out += static_cast<char>(*p);
    else
      out += cp437_to_utf8[*p];
  }
  return out;
}

// A character of code page 437 beyond ASCII becomes its byte; any other
// byte (ASCII, a character the code page lacks, bytes that are not UTF-8) is
// kept as it is, for the readers to refuse.
std::string from_utf8(const std::string& text) {
  std::string out;
  size_t k = 0;
  while (k < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    size_t next = k;
    const int code = c >= 0x80 ? next_cp437(text.data(), text.size(), next) : -1;
    if (code > 0) {
      out += static_cast<char>(code);
      k = next;
    } else {
      out += static_cast<char>(c);
      ++k;
    }
  }
  return out;
}

bool check_regular_file(const char* command, const char* path) {
  bool not_regular = false;
  const int fd = open_regular_fd(path, &not_regular);
  if (fd >= 0) {
    close(fd);
    return true;
  }
  if (not_regular)
    std::fprintf(stderr, "dimtool %s: %s: not a regular file\n", command, escaped(path).c_str());
  else
    std::fprintf(stderr, "dimtool %s: %s: cannot open: %s\n", command, escaped(path).c_str(),
                 std::strerror(errno));
  return false;
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void output_error(int error) {
  std::fprintf(stderr, "dimtool: cannot write to standard output: %s\n", std::strerror(error));
}

int finish_output(int status) {
  // Whatever is still buffered goes out now, and standard output is closed,
  // so that a full disk or a closed pipe is seen here and not lost.
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int flush_error = errno;
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && closed) return status;
  output_error(flushed ? errno : flush_error);
  return 1;
}

bool split_batch_line(char* line, size_t length, int count, BatchField* fields) {
  // Fields are short: a plain scan finds their tabs.
  char* start = line;
  char* const end = line + length;
  char* p = line;
  for (int k = 0; k < count - 1; ++k) {
    while (p != end && *p != '\t') ++p;
    if (p == end) return false;
    *p = '\0';
    fields[k] = {start, static_cast<size_t>(p - start)};
    start = ++p;
  }
  fields[count - 1] = {start, static_cast<size_t>(end - start)};
  return true;
}
