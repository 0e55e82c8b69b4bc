// Code page 437 texts written in the source as UTF-8: "├── On∙Off ─┬"_cp437
// is the code page 437 byte string, converted at compile time through the
// platform's code page. A character that code page 437 lacks stops the build.
#pragma once

#include <cstddef>

#include "console/platform/codepage.h"

template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Cp437Text {
  char text[N] = {};
};

template <std::size_t N>
constexpr Cp437Text<N> utf8_literal_to_cp437(const Utf8Literal<N>& in) {
  Cp437Text<N> out;
  std::size_t o = 0;
  for (std::size_t i = 0; i + 1 < N;) {
    const int code = next_cp437(in.bytes, N - 1, i);
    if (code < 0) throw "character not in code page 437";
    out.text[o++] = static_cast<char>(code);
  }
  out.text[o] = '\0';
  return out;
}

template <Utf8Literal S>
struct Cp437Storage {
  static constexpr auto value = utf8_literal_to_cp437(S);
};

template <Utf8Literal S>
constexpr const char* operator""_cp437() {
  return Cp437Storage<S>::value.text;
}

// The length of a text known at compile time, for checks of fixed texts.
constexpr int text_length(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// True when every text of a fixed table has that length.
template <std::size_t N>
constexpr bool all_text_lengths_are(const char* const (&texts)[N], int length) {
  for (const char* text : texts)
    if (text_length(text) != length) return false;
  return true;
}
