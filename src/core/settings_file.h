// Settings files (".RZF"): the integers, reals, POST and APOST of the
// variable set, saved and read back whole.
//
// A settings file holds, with no header: the 21 integers as signed 16-bit
// little-endian numbers, the 17 reals as little-endian IEEE 754 doubles, then
// POST and APOST, each followed by a line feed; 180 + n + m bytes for texts of
// n and m characters. The block names are not in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The integers and reals take the first 178 bytes of a settings file.
constexpr int settings_fixed_size = 42 + 136;
// A text in a settings file holds at most this many characters.
constexpr int settings_text_max = 16;

// What one settings file holds.
struct SettingsValues {
  int16_t ints[21];
  double reals[17];
  char post[settings_text_max + 1];
  char apost[settings_text_max + 1];
};

// Reads the settings file at path: the fixed part and the two text lines.
// Returns nullptr when every part of it was read, else a short text saying
// what is wrong (values is then left in an unspecified state; nothing else
// is touched). Each text is read as one whole line without its line end,
// keeping its first 16 characters. Bytes after the APOST line (a DOS
// end-of-file byte, say) are ignored when rest_ignored, as the Option panel
// reads a file, else they make the file too long. Only a regular file (or a
// link to one) is read.
const char* read_settings_values(const char* path, SettingsValues* values,
                                 bool rest_ignored = false);

// The integers, reals, POST and APOST of the variable set, each text cut to
// 16 characters (and at a line feed).
void current_settings_values(SettingsValues* values);
// Puts the integers, reals, POST and APOST into the variable set at once.
void apply_settings_values(const SettingsValues* values);

// The bytes of a settings file for values; returns how many (at most
// settings_fixed_size + 2 * (settings_text_max + 1)).
std::size_t encode_settings_values(const SettingsValues* values, unsigned char* bytes);

// Writes the integers, reals, POST and APOST of the variable set to path as
// a settings file, whole or not at all (write_file_whole). Returns nullptr on
// success, else the reason.
const char* write_settings_file(const char* path);

// The names of the settings files in directory: every regular file (or link
// to one) whose name ends in ".RZF" in any case, hidden ones (a name that
// begins with ".") left out, in byte order of the names.
std::vector<std::string> settings_file_names(const char* directory = ".");

// The settings file that path stands for, the case of a to z aside in its
// last part: path itself when it is a regular file, else the first in byte
// order of the regular files of its directory whose names equal that last
// part in any case; empty when there is none.
std::string find_settings_file(const char* path);
