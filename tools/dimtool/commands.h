// The commands of dimtool, each in a file of its own.
#pragma once

#include <string>

// Prints the usage to standard error and returns exit status 2.
int dimtool_usage_error(const char* message);

// Each command gets the words after its name.
int dimtool_format(int argc, char** argv);
int dimtool_parse(int argc, char** argv);
int dimtool_angle(int argc, char** argv);
int dimtool_parse_angle(int argc, char** argv);
int dimtool_picture(int argc, char** argv);
int dimtool_rzf(int argc, char** argv);

// Shared by the commands.
// A number read with the standard conversion, the whole text consumed.
bool read_number(const char* text, double& value);
// A whole number from minimum to maximum, read like any other number.
bool read_whole(const char* text, long minimum, long maximum, int& value);
// The text without its trailing blanks.
std::string trimmed(const std::string& text);
// A number as "%.17g" writes it.
std::string number_text(double value);
// Splits the first count fields of a tab-separated line; the last field
// takes the rest of the line. False when the line has fewer fields.
bool split_fields(const std::string& line, int count, std::string* fields);
// A code page 437 text as UTF-8, and back: ASCII stays, a UTF-8 character of
// code page 437 becomes its code, any other byte is kept as it is.
std::string to_utf8(const char* text);
std::string from_utf8(const std::string& text);

// One case of `dimtool batch`: the whole line (without its line feed), the
// case word already known. Sets answer and returns true, or returns false
// and sets answer to a message for a malformed line.
bool batch_linear_case(const std::string& line, std::string& answer);
bool batch_angle_case(const std::string& line, std::string& answer);
