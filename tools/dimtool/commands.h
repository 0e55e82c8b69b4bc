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

// One case of `dimtool batch`: the whole line (without its line feed), the
// case word already known. Sets answer and returns true, or returns false
// and sets answer to a message for a malformed line.
bool batch_linear_case(const std::string& line, std::string& answer);
bool batch_angle_case(const std::string& line, std::string& answer);
