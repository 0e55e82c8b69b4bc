// The commands of dimtool and their help: what every code means, with one
// example per command, and how values are typed in each system.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace {

// Shown in the help of format and parse and again under Codes in the general help, so a change
// here appears in all three. The sample 15.5 is in inches for the feet notations: 15.5 - 12 leaves
// 3.5, hence 1'-3.50" and 1'-3 1/2".
const char units_help[] =
    "  --units N   SYS UNITS, the notation of distances (default 2); 15.5 at --prec 2:\n"
    "                1  scientific     1.55E+01\n"
    "                2  decimal        15.50\n"
    "                3  engineering    1'-3.50\"   (feet and decimal inches)\n"
    "                4  architectural  1'-3 1/2\"  (feet, inches and a fraction)\n"
    "                5  fractional     15 1/2\n";

// With P at 2 the smallest fraction is 1/4, and at the default 4 it is 1/16. This text serves
// distances only; angles have their own --prec text, because there P selects minutes and seconds
// too.
const char linear_prec_help[] =
    "  --prec P    UNIT PREC, 0 to 8 (default 4): decimals, or in architectural and\n"
    "              fractional notation the smallest fraction 1/2^P\n";

// Z packs independent choices into one number. 12 is 4 + 8, which turns 0.50 into .5, while 13 is
// 8 + 4 + 1, whose remainder modulo 4 is 1, the row with zero feet and zero inches shown.
const char zin_help[] =
    "  --zin Z     ZIN, which zeros are shown, 0 to 15 (default 0); the sum of:\n"
    "                4  decimal, engineering: no zero before the point below 1 (.50)\n"
    "                8  decimal, engineering: no trailing zeros, nor a point with\n"
    "                   nothing after it (3.50 gives 3.5, 3.00 gives 3)\n"
    "                0 to 3 (Z modulo 4) architectural feet and inches:\n"
    "                   0  no zero feet, no zero inches     2'    3\"\n"
    "                   1  zero feet and zero inches shown  2'-0\" 0'-3\"\n"
    "                   2  zero feet shown, no zero inches  2'    0'-3\"\n"
    "                   3  no zero feet, zero inches shown  2'-0\" 3\"\n";

// The degree sign is written as its two UTF-8 bytes, since help goes to the output as it stands.
// The last literal is split before the E because a hex escape takes in every hex digit that
// follows it, and E is one: joined, the escape would no longer be the byte b0. The samples are one
// angle: 45 degrees are 50 grads and about 0.785 radians, which rounds to 1r without decimals.
const char system_help[] =
    "  --system S  SYS ANGLE, the angle system (default 1); 45 degrees at --prec 0:\n"
    "                1  decimal degrees          45\n"
    "                2  degrees/minutes/seconds  45\xc2\xb0\n"
    "                3  grads                    50g\n"
    "                4  radians                  1r\n"
    "                5  surveyor's units         N45\xc2\xb0"
    "E\n";

// P does not simply count decimals in the two sexagesimal systems: 2 shows 45.5 degrees as 45
// degrees 30 minutes, as the example of the angle command has it. Both 7 and 8 give three decimals
// of a second.
const char angle_prec_help[] =
    "  --prec P    ANGL PREC, 0 to 8 (default 0): decimals; in degrees/minutes/seconds\n"
    "              and surveyor's units 0 shows degrees, 1 and 2 minutes, 3 and 4\n"
    "              seconds, 5, 6, 7 and 8 seconds with 1, 2, 3 and 3 decimals\n";

// The commands, in the order of the usage: the one place that names each
// command, its function and its usage line.
const std::vector<DimtoolCommand>& commands() {
  // Built on the first call and kept until the program ends, so pointers to its entries stay valid
  // for the callers of find_dimtool_command. The strings of an entry after the function are usage,
  // purpose, summary, options and example. Options must end with a line break when not empty,
  // while the others must not, because dimtool_help adds theirs. An example's first line is the
  // command to type, and any further lines show its result.
  static const std::vector<DimtoolCommand> table = {
      {"format", dimtool_format,
       "dimtool format [--units N] [--prec P] [--zin Z] [--width W] VALUE...",
       "distances as dimension text",
       "Each VALUE (a distance in drawing units, inches for feet and inches) as\n"
       "dimension text, one line each, as the form shows it. A VALUE that is not a\n"
       "finite number is a usage error.",
       std::string(units_help) + linear_prec_help + zin_help +
           "  --width W   the width of the text before its trailing blanks go, 1 to 34\n"
           "              (default 19); a longer text is cut\n",
       "dimtool format --units 4 --prec 2 15.5\n  1'-3 1/2\""},
      {"parse", dimtool_parse, "dimtool parse [--units N] TEXT",
       "a typed distance back to a number",
       "The number a typed distance reads as, or *SYNTAX* or *RANGE* on standard\n"
       "error and exit status 1 when the field refuses it; after *SYNTAX* a second\n"
       "line says how distances are typed in those units. Feet and inches are read\n"
       "in units 3 and 4, fractions in units 4 and 5, never with a blank inside.",
       units_help, "dimtool parse --units 4 \"1'3-1/2\\\"\"\n  15.5"},
      {"angle", dimtool_angle, "dimtool angle [--system S] [--prec P] [--base-deg] ANGLE",
       "an angle as the BASEANGLE field shows it",
       "ANGLE (in radians, or in degrees with --base-deg) as the BASEANGLE field\n"
       "shows it. An ANGLE that is not a finite number is a usage error.",
       std::string(system_help) + angle_prec_help + "  --base-deg  ANGLE is in degrees\n",
       "dimtool angle --system 2 --prec 2 --base-deg 45.5\n  45\xc2\xb0"
       "30'"},
      {"parse-angle", dimtool_parse_angle,
       "dimtool parse-angle [--system S] [--prec P] [--base RADIANS] TEXT",
       "a typed angle: the text shown and the angle stored",
       "A typed angle read as the BASEANGLE field reads it: the text the field then\n"
       "shows, a tab, and the angle stored, in radians. A refused text prints the\n"
       "angle kept and *SYNTAX* on standard error, with a second line that says how\n"
       "angles are typed in that system, exit status 1.",
       std::string(system_help) + angle_prec_help +
           "  --base RADIANS  the angle held before the entry (default 0)\n",
       "dimtool parse-angle --system 5 n45de\n  N45\xc2\xb0"
       "E\t0.78539816339744828"},
      {"batch", dimtool_batch, "dimtool batch",
       "many cases from standard input, one answer line each",
       "Cases from standard input, one per line (LF or CR LF), fields separated by\n"
       "single tabs; one answer line each, in order. Every case starts from a fresh\n"
       "variable set. Codes are those of the other commands, any 16-bit number\n"
       "allowed; numbers are written as %.17g writes them.",
       "  fd UNITS PREC ZIN WIDTH VALUE   the format text, exactly WIDTH characters\n"
       "                                  (an empty line for UNITS outside 1 to 5)\n"
       "  pd UNITS TEXT                   ok<tab>NUMBER, or SYNTAX, or RANGE\n"
       "  fa SYSTEM PREC BASE             the 16-character text<tab>BASEANGLE after\n"
       "  pa SYSTEM PREC BASE TEXT        the 16-character text<tab>ok or SYNTAX<tab>\n"
       "                                  BASEANGLE after\n"
       "  A malformed line is answered with error and named on standard error.\n",
       "printf 'fd\\t2\\t2\\t0\\t10\\t15.5\\n' | dimtool batch\n  15.50     "},
      {"picture", dimtool_picture, "dimtool picture [--picture-dir DIR] FILE.plt OUT.png",
       "a help picture drawn into a PNG",
       "Draws a help picture file into an empty screen in the form's colours and\n"
       "writes the 640 x 350 screen as a PNG. FILE.plt is looked up as the editor\n"
       "looks up its pictures: in the current directory, then in the installed\n"
       "picture directory.",
       "  --picture-dir DIR  look for FILE.plt in DIR after the current directory,\n"
       "                     instead of the installed picture directory\n",
       "dimtool picture asz.plt asz.png"},
      {"rzf", dimtool_rzf, "dimtool rzf [--labels] FILE", "a settings file as name=value lines",
       "A settings file as name=value lines: the 21 integers, the 17 reals (%.17g),\n"
       "POST and APOST; says what is wrong with a file too short or too long.",
       "  --labels    name each value by its label on the form (SE1, ASZ, POST, ...)\n"
       "              instead of ints[0], reals[0], texts[0], ...\n",
       "dimtool rzf --labels MINE.RZF\n  SE1=0\n  ..."},
      {"show", dimtool_show, "dimtool show [--labels] [--json] FILE",
       "a dim.dat, dimout.dat or settings file, value by value",
       "Every value of a dim.dat, a dimout.dat or a settings file (told apart by\n"
       "their content) as the editor holds it once it has read the file: name=value\n"
       "lines named and written as the state dump of the headless editor writes them\n"
       "(SYS ANGLE counted from 1, reals as %.17g, texts between double quotes), the\n"
       "block names only for a dim.dat or dimout.dat.",
       "  --labels    name each value by its label on the form (SE1, ASZ, POST, ...)\n"
       "              instead of ints[0], reals[0], texts[0], ...\n"
       "  --json      one JSON object of the same names and values; a real that is\n"
       "              no number (nan, inf) stands as a string\n",
       "dimtool show --labels dim.dat\n  SE1=0\n  ..."},
      {"set", dimtool_set, "dimtool set FILE NAME=VALUE... [--out OUT]",
       "values of such a file changed as the form changes them",
       "Changes the named values of a dim.dat, a dimout.dat or a settings file, in\n"
       "the order given, as the editor's form does when the VALUE is typed into the\n"
       "field: distances in the file's SYS UNITS, BASEANGLE in its SYS ANGLE, the\n"
       "codes and precisions within their ranges, switches as on or off (CLOCKWISE\n"
       "also yes or no), POST and APOST as typed, block names only when the blk.dat\n"
       "beside FILE holds them (stored in upper case). What the form changes along\n"
       "with a value changes too: TOL on turns LIM off, LIM on turns TOL off. NAME\n"
       "is a label of the form or a name of the state dump, in any case. A refused\n"
       "VALUE names the field and the status word the entry shows (*SYNTAX*,\n"
       "*RANGE*, *ERROR*), exit status 1, and nothing is written; otherwise FILE, or\n"
       "OUT, is written whole in the format it was read in.",
       "  --out OUT   write to OUT instead of FILE (a regular file or a new one)\n",
       "dimtool set --out new.dat dim.dat \"SYS UNITS=5\" ASZ=3/16 TOL=on\n"
       "  (new.dat: fractional units, ASZ 0.1875, TOL on and LIM off)"},
      {"diff", dimtool_diff, "dimtool diff A B", "the values in which two such files differ",
       "The values that differ between two dim.dat, dimout.dat or settings files, as\n"
       "the editor holds them once it has read each: one line each, the label, A's\n"
       "value and B's value as the form shows them, separated by tabs (values that\n"
       "the form shows alike in full, as show writes them). The block names count\n"
       "only when both files hold them. Exit status 0 when no value differs, 1 when\n"
       "some do, 2 on trouble.",
       "", "dimtool diff dim.dat dimout.dat\n  ASZ\t0.1800\t0.1875"},
  };
  return table;
}

// Starts with seven blanks, the width of "usage: ", to line up with the command lines above it.
const char whole_usage_end[] = "       dimtool --help | COMMAND --help | --version\n";

}  // namespace

const DimtoolCommand* find_dimtool_command(const char* name) {
  // The match is exact, including case, and name must not be null because strcmp reads it. Callers
  // with an optional name test for null first.
  for (const DimtoolCommand& command : commands())
    if (!std::strcmp(command.name, name)) return &command;
  return nullptr;
}

bool is_help_word(const char* word) {
  // The short form has to be recognised here, as is_long_option accepts only words that start with
  // two dashes.
  return !std::strcmp(word, "--help") || !std::strcmp(word, "-h");
}

std::string dimtool_usage() {
  std::string out = "usage: ";
  for (const DimtoolCommand& command : commands()) {
    // "usage: " is seven characters long, so a longer text means that a command has already been
    // added. The first command thus follows the word directly and later ones are indented by the
    // same seven columns.
    if (out.size() > 7) out += "       ";
    out += std::string(command.usage) + "\n";
  }
  return out + whole_usage_end;
}

std::string dimtool_help(const char* name) {
  // A null name selects the general help further down; a given name selects the page of that
  // command.
  if (name != nullptr) {
    const DimtoolCommand* command = find_dimtool_command(name);
    // An empty text stands for an unknown name. dimtool_run looks names up beforehand, so it asks
    // only for known commands or for the general help.
    if (command == nullptr) return "";
    std::string out = std::string("usage: ") + command->usage + "\n\n" + command->summary + "\n";
    // A command without options, such as diff, gets no section here. Otherwise the leading line
    // break makes the blank line after the summary.
    if (!command->options.empty()) out += "\n" + command->options;
    out += std::string("\nExample:\n  ") + command->example + "\n";
    return out;
  }
  std::string out = dimtool_usage() +
                    "\n"
                    "Dimension text from the command line, with the editor's own code. Texts are\n"
                    "read and written in UTF-8. Options left out take the form's defaults.\n"
                    "\n"
                    "Commands:\n";
  for (const DimtoolCommand& command : commands()) {
    char line[128];
    // Names are padded to 12 columns, which the longest, parse-angle with 11, still fits. The
    // buffer leaves 111 characters for the purpose; a longer one would be cut and lose its line
    // break.
    std::snprintf(line, sizeof line, "  %-12s %s\n", command.name, command.purpose);
    out += line;
  }
  out += "\nCodes:\n";
  // The first piece is made a std::string because two character arrays cannot be joined with +.
  out += std::string(units_help) + linear_prec_help + zin_help + system_help + angle_prec_help;
  out += "\nExamples:\n";
  for (const DimtoolCommand& command : commands()) {
    const std::string example = command.example;
    // Only the command is listed, without its result. The picture example has no line break, so
    // find gives npos and substr takes it whole. In the batch example the \n inside the printf
    // text is a backslash and a letter, which does not end the line early.
    out += "  " + example.substr(0, example.find('\n')) + "\n";
  }
  out += "\nMore on each command: dimtool COMMAND --help\n";
  return out;
}

// The result points to a string literal, so the caller neither frees it nor has to copy it. Codes
// are those of --units.
const char* typed_distance_hint(int units) {
  switch (units) {
    case 1:
      return "scientific units are typed as plain numbers: 15.5, -2 or 1.55E+01";
    case 2:
      return "decimal units are typed as plain numbers: 15.5, -2 or 1.5E3";
    case 3:
      // Typed text differs from shown text: 1'3.5" has no dash after the feet mark, where the
      // shown form is 1'-3.50". Inches may go without their mark, so 15.5" and 15.5 are both
      // offered.
      return "engineering units are typed without blanks: 1'3.5\", 2', 15.5\" or 15.5";
    case 4:
      // A dash joins whole inches to the fraction, where the shown text has a blank: 15-1/2 is
      // typed for 15 1/2, that is 15.5, and not a subtraction.
      return "architectural units are typed without blanks: 1'3-1/2\", 15-1/2, 3/4 or 15.5";
    case 5:
      return "fractional units are typed without blanks: 15-1/2, 3/4 or 15.5";
  }
  // Any other code has no hint, and the empty text, never null, can be printed or tested as it is.
  return "";
}

// The counterpart of typed_distance_hint for the codes of --system, which are numbered separately:
// 4 means radians here but architectural units there.
const char* typed_angle_hint(int system) {
  switch (system) {
    case 1:
      return "decimal degrees are typed as numbers: 45.5, -45 or 405";
    case 2:
      // The letter d is typed in place of the degree sign. 45d30'15" is 45 + 30/60 + 15/3600,
      // about 45.504 degrees, and the last two samples show that leading parts may be left out.
      return "degrees/minutes/seconds are typed with d, ' and \" marks: 45d30'15\", 45d30', 30' or "
             "12.5\"";
    case 3:
      return "grads are typed as numbers: 50, 50.5 or -50";
    case 4:
      return "radians are typed as numbers: 0.7854, 1 or -1";
    case 5:
      // A bearing names north or south, an angle and then east or west; an axis is a single
      // letter. The example of parse-angle types a bearing in small letters, n45de, and gets it
      // back in capitals.
      return "surveyor's units are typed as bearings or axes: N45d30'E, S45dW, N or W";
  }
  return "";
}
