// The commands of dimtool, each in a file of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct FormField;

// A usage error of the named command: "dimtool COMMAND: MESSAGE", the
// command's usage line and where its help is, on standard error. For
// nullptr (no command, or a word that is none) the message, the whole usage
// and where the help is. Returns exit status 2.
int dimtool_usage_error(const char* command, const std::string& message);
// A word that looks like a long option ("--unit"); "--" itself, which ends
// the options, and a negative number ("-0.5") are none.
bool is_long_option(const char* word);

// The whole command line (argv[0] the program's name): the command's
// status, standard output left open for the caller to finish.
int dimtool_run(int argc, char** argv);

// Each command gets the words after its name and returns the exit status.
int dimtool_format(int argc, char** argv);
int dimtool_parse(int argc, char** argv);
int dimtool_angle(int argc, char** argv);
int dimtool_parse_angle(int argc, char** argv);
int dimtool_batch(int argc, char** argv);
int dimtool_picture(int argc, char** argv);
int dimtool_rzf(int argc, char** argv);
int dimtool_show(int argc, char** argv);
int dimtool_set(int argc, char** argv);
int dimtool_diff(int argc, char** argv);

// A command: its name, its function, its usage line (without "usage: "),
// what it does in a few words, and its help (a summary, the options, an
// example with what it prints). Every command has one entry in the table of
// help.cpp, and nothing else names its usage.
struct DimtoolCommand {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* usage;
  const char* purpose;
  const char* summary;
  std::string options;
  const char* example;
};
// The command of that name, or nullptr.
const DimtoolCommand* find_dimtool_command(const char* name);
// The usage of every command, each line under the first indented.
std::string dimtool_usage();
// The help of one command (its name as typed), or of dimtool as a whole for
// nullptr; an empty text for a name that is no command.
std::string dimtool_help(const char* command);
// True when the word asks for help.
bool is_help_word(const char* word);
// How values are typed in a unit system (SYS UNITS 1 to 5) or an angle
// system (SYS ANGLE 1 to 5), with examples that the readers take; empty for
// another code.
const char* typed_distance_hint(int units);
const char* typed_angle_hint(int system);

// Shared by the commands.
// A number read with the standard conversion, the whole text consumed.
bool read_number(const char* text, double& value);
// A whole number from minimum to maximum, read like any other number.
bool read_whole(const char* text, long minimum, long maximum, int& value);
// The same, quicker for the short whole numbers that settings are.
bool read_small_whole(const char* text, long minimum, long maximum, int& value);
// The value of a code option (--units, --prec, ...): a whole number from
// minimum to maximum. Returns 0, or the usage error naming the option and
// its range as a usage error of command.
int read_code_option(const char* command, const char* option, const char* text, int minimum,
                     int maximum, int& value);
// A VALUE or ANGLE word: a finite number. Returns 0, or the usage error of
// command naming the word (what says what the word is: "VALUE", "ANGLE").
int read_finite_number(const char* command, const char* what, const char* text, double& value);
// The text without its trailing blanks.
std::string trimmed(const std::string& text);
// A number as "%.17g" writes it.
std::string number_text(double value);
void append_number(std::string& out, double value);
// Splits the first count fields of a tab-separated line; the last field
// takes the rest of the line. False when the line has fewer fields.
bool split_fields(const std::string& line, int count, std::string* fields);
// The text with its control characters written as \xHH, for messages that
// repeat what was read.
std::string escaped(std::string_view text);
// A code page 437 text as UTF-8, and back: ASCII stays, a UTF-8 character of
// code page 437 becomes its code, any other byte is kept as it is.
std::string to_utf8(const char* text);
std::string from_utf8(const std::string& text);

// True when path is a regular file (or a link to one) that can be opened for
// reading; otherwise says why on standard error. Opening never blocks.
bool check_regular_file(const char* command, const char* path);

// Writes all of data to the file descriptor; false on an error (errno).
bool write_all(int fd, const char* data, std::size_t size);
// The message for an error writing standard output.
void output_error(int error);
// Flushes and closes standard output. Returns status, or 1 with a message
// when anything written could not be written.
int finish_output(int status);

// One field of a batch line: NUL-terminated in the line itself, length bytes
// (which may hold NULs of the input).
struct BatchField {
  char* text;
  std::size_t length;
  std::string_view view() const { return {text, length}; }
  bool holds(char c) const {
    for (std::size_t k = 0; k < length; ++k)
      if (text[k] == c) return true;
    return false;
  }
};

// Splits a batch line (length bytes followed by a NUL) into count fields at
// its first count - 1 tabs, which become NULs; the last field takes the rest
// of the line. False when the line has fewer fields.
bool split_batch_line(char* line, std::size_t length, int count, BatchField* fields);

// One case of `dimtool batch`: the fields of the whole line (without its
// line end), the case word already known. Appends the answer to out and
// returns true, or returns false and sets message for a malformed line.
bool batch_linear_case(char* line, std::size_t length, std::string& out, std::string& message);
bool batch_angle_case(char* line, std::size_t length, std::string& out, std::string& message);

// The files of the form's values: a dim.dat or dimout.dat (text) and a
// settings file, told apart by their content, read into the variable set as
// the editor holds them and written back by the editor's writers
// (form_files.cpp).
enum class FormFileKind {
  text,      // dim.dat or dimout.dat: every value, the block names too
  settings,  // a settings file: the integers, the reals, POST and APOST
};
// Reads path into the variable set as the editor holds it once it has read
// the file and shown its values: SYS ANGLE of a text file counted from 1,
// the set fitted to the form, BASEANGLE as its shown text reads back. False,
// with "dimtool COMMAND: PATH: why" on standard error, for a file that cannot
// be read or is damaged.
bool read_form_file(const char* command, const char* path, FormFileKind& kind);
// Writes the set to path in the format of kind, whole or not at all: a text
// file as the editor's EXIT writes dimout.dat, a settings file as its Save.
// Returns nullptr, or the reason of the failure.
const char* write_form_file(const char* path, FormFileKind kind);
// The words of rzf and show: --labels, --json (when json is given) and one
// FILE (what names it in the usage error); "--" ends the options. Returns 0,
// or the usage error of command.
int read_file_words(const char* command, const char* what, int argc, char** argv, bool& labels,
                    bool* json, const char*& path);
// How many texts a file of kind holds: 5, or 2 (POST and APOST).
int texts_held(FormFileKind kind);

// One value of the set as the state dump writes it: its field on the form,
// its name in the dump (ints[0], reals[0], texts[0], ...) and its text
// (%d, %.17g, or the text between double quotes, in UTF-8).
struct DumpedValue {
  const FormField* field;
  std::string name;
  std::string value;
};
// The values of the lines that state_lines wrote, in their order.
std::vector<DumpedValue> dumped_values(const std::string& lines);
// The values of the variable set that a file of kind holds.
std::vector<DumpedValue> dumped_set_values(FormFileKind kind);
// The field of the form that a name stands for: its label or its name in
// the state dump, in any case; nullptr when there is none.
const FormField* field_named(std::string_view name);
// The value of a field of the set as the form shows it, in UTF-8, without
// its trailing blanks; empty when the form shows no text for it (a distance
// in a SYS UNITS without a notation).
std::string shown_value(const FormField& field);
