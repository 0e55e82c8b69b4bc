// What the dimtool commands share: reading numbers and fields, writing
// numbers, and texts between code page 437 and UTF-8.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands.h"
#include "console/platform/codepage.h"

bool read_number(const char* text, double& value) {
  if (text == nullptr || *text == '\0') return false;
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

std::string number_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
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
