// dimtool diff A B: the values in which two dim.dat, dimout.dat or settings
// files differ, as the editor holds them once it has read each, one line
// each: the label, A's value and B's value as the form shows them, separated
// by tabs. Exit status 0 when none differ, 1 when some do, 2 on trouble, as
// diff(1) has it.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "core/dimvars.h"
#include "form/form_table.h"

namespace {

constexpr int trouble = 2;

bool same_value(const DimVarSet& a, const DimVarSet& b, const FormField& field) {
  switch (field.held) {
    case Held::ints:
      return a.ints[field.slot] == b.ints[field.slot];
    case Held::reals: {
      const double x = a.reals[field.slot], y = b.reals[field.slot];
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Held::texts:
      return std::strncmp(a.texts[field.slot], b.texts[field.slot], sizeof a.texts[0]) == 0;
    case Held::none:
      break;
  }
  return true;
}

}  // namespace

int dimtool_diff(int argc, char** argv) {
  const char* paths[2] = {};
  int count = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && is_long_option(word)) {
      return dimtool_usage_error("diff", "unknown option '" + escaped(word) + "'");
    } else {
      if (count < 2) paths[count] = word;
      ++count;
    }
  }
  if (count != 2) return dimtool_usage_error("diff", "expected two files, A and B");
  DimVarSet sets[2];
  FormFileKind kinds[2];
  for (int i = 0; i < 2; ++i) {
    if (!check_regular_file("diff", paths[i])) return trouble;
    if (!read_form_file("diff", paths[i], kinds[i])) return trouble;
    sets[i] = dim_var_set;
  }
  // The block names only when both files hold them.
  const FormFileKind held = kinds[0] == FormFileKind::text && kinds[1] == FormFileKind::text
                                ? FormFileKind::text
                                : FormFileKind::settings;
  std::vector<DumpedValue> dumped[2];
  for (int i = 0; i < 2; ++i) {
    dim_var_set = sets[i];
    dumped[i] = dumped_set_values(held);
  }
  std::string out;
  for (std::size_t k = 0; k < dumped[0].size(); ++k) {
    const FormField& field = *dumped[0][k].field;
    if (same_value(sets[0], sets[1], field)) continue;
    std::string shown[2];
    for (int i = 0; i < 2; ++i) {
      dim_var_set = sets[i];
      shown[i] = shown_value(field);
    }
    // Values that the form shows alike are told apart in full.
    if (shown[0] == shown[1])
      for (int i = 0; i < 2; ++i) shown[i] = dumped[i][k].value;
    out += std::string(field.label) + "\t" + shown[0] + "\t" + shown[1] + "\n";
  }
  // Written here, not through standard output's buffer, so that an output
  // that cannot be written is trouble (2), not a difference (1).
  if (!write_all(STDOUT_FILENO, out.data(), out.size())) {
    output_error(errno);
    return trouble;
  }
  return out.empty() ? 0 : 1;
}
