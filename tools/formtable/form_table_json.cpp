// form_table_json OUT: writes the form table (src/form/form_table.h) as JSON
// to OUT, texts in UTF-8, so that the tests and the soak run read the form's
// cells instead of copying them. The build runs it into build/form_table.json.
#include <cstdio>
#include <string>

#include "console/platform/video.h"
#include "form/form_table.h"

namespace {

// Indexed both by position in form_boxes and by the number of a field's box, so the order must
// match both. A box added without a name here would leave a null pointer, from which box_json
// cannot build a string.
const char* const box_names[box_count] = {
    "on_off",         "size_distance",  "scalars", "units",  "angles",
    "text_extension", "arrowhead_name", "option",  "zeroes",
};

// With no default case, a compiler that checks enum switches can point out a kind that was added
// but not named. Until then such a kind would be written as "command".
const char* kind_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::on_off_switch:
      return "on_off_switch";
    case FieldKind::distance:
      return "distance";
    case FieldKind::factor:
      return "factor";
    case FieldKind::integer:
      return "integer";
    case FieldKind::angle:
      return "angle";
    case FieldKind::yes_no_switch:
      return "yes_no_switch";
    case FieldKind::text:
      return "text";
    case FieldKind::block_name:
      return "block_name";
    case FieldKind::command:
      break;
  }
  return "command";
}

// A code page 437 text as a JSON string of its UTF-8 text.
std::string quoted(const char* text) {
  // A missing text becomes a bare null, while an empty one becomes a pair of quotes, so readers of
  // the JSON can tell them apart.
  if (text == nullptr) return "null";
  std::string out = "\"";
  for (const char* p = text; *p; ++p) {
    // The cast keeps bytes from 0x80 up out of negative indexes where char is signed: 0xF8 would
    // be -8 instead of 248.
    const char* utf8 = cp437_to_utf8[static_cast<unsigned char>(*p)];
    // Looking at the first byte is enough, since every byte of a longer UTF-8 sequence is 0x80 or
    // above and can be neither a quote nor a backslash.
    if (*utf8 == '"' || *utf8 == '\\') out += '\\';
    out += utf8;
  }
  return out + "\"";
}

std::string number(int value) { return std::to_string(value); }

// Column comes first, then row: cell(3, 5) gives [3, 5].
std::string cell(int column, int row) { return "[" + number(column) + ", " + number(row) + "]"; }

// The quotes are part of the result, so field_json inserts it as it is: slot 3 of the reals gives
// "reals[3]" and a field that holds nothing gives a bare null.
std::string variable(const FormField& f) {
  switch (f.held) {
    case Held::ints:
      return "\"ints[" + number(f.slot) + "]\"";
    case Held::reals:
      return "\"reals[" + number(f.slot) + "]\"";
    case Held::texts:
      return "\"texts[" + number(f.slot) + "]\"";
    case Held::none:
      break;
  }
  return "null";
}

std::string box_json(int index) {
  const FormBox& b = form_boxes[index];
  // The box name goes in without escaping, so the names in box_names must stay free of quotes and
  // backslashes; heading and bar pass through quoted, which also handles null.
  return "    {\"name\": \"" + std::string(box_names[index]) +
         "\", \"heading\": " + quoted(b.heading) +
         ", \"heading_cell\": " + cell(b.heading_column, b.heading_row) +
         ",\n     \"region\": {\"first_column\": " + number(b.first_column) +
         ", \"last_column\": " + number(b.last_column) + ", \"first_row\": " + number(b.first_row) +
         ", \"last_row\": " + number(b.last_row) + "},\n     \"bar\": " + quoted(b.bar) +
         ", \"bar_column\": " + number(b.bar_column) + ", \"help_width\": " + number(b.help_width) +
         "}";
}

std::string field_json(const FormField& f) {
  std::string help;
  // The separator goes before each line but the first, so a field with no help lines ends up with
  // an empty array.
  for (int i = 0; i < f.help_lines; ++i) help += (i ? ", " : "") + quoted(f.help[i]);
  // A value_column of 0 means the field shows no value and is written as null, so column 0 cannot
  // serve as a real value cell. Cursor and value both lie on the field's own row.
  return "    {\"label\": " + quoted(f.label) + ", \"box\": \"" +
         box_names[static_cast<int>(f.box)] + "\", \"row\": " + number(f.row) +
         ", \"label_column\": " + number(f.label_column) +
         ", \"cursor\": " + cell(f.cursor_column, f.row) +
         ", \"value\": " + (f.value_column ? cell(f.value_column, f.row) : "null") +
         ", \"width\": " + number(f.width) + ",\n     \"kind\": \"" + kind_name(f.kind) +
         "\", \"variable\": " + variable(f) + ", \"picture\": " + quoted(f.picture) +
         ",\n     \"help\": [" + help + "]}";
}

std::string table_json() {
  std::string out = "{\n";
  out += "  \"screen\": {\"columns\": " + number(SCREEN_COLUMNS) +
         ", \"rows\": " + number(SCREEN_ROWS) + ", \"cell_width\": " + number(CELL_WIDTH) +
         ", \"cell_height\": " + number(CELL_HEIGHT) +
         ", \"cell_pointer_drop\": " + number(CELL_POINTER_DROP) + "},\n";
  out += "  \"help_area\": {\"first_column\": " + number(help_area_first_column) +
         ", \"last_column\": " + number(help_area_last_column) +
         ", \"first_row\": " + number(help_area_first_row) +
         ", \"last_row\": " + number(help_area_last_row) +
         ", \"text_column\": " + number(help_text_column) +
         ", \"line_row\": " + number(help_line_row) + "},\n";
  out += "  \"status_cell\": " + cell(status_column, status_row) + ",\n";
  out += "  \"zero_samples\": {\"column\": " + number(zero_samples_column) +
         ", \"row\": " + number(zero_samples_row) + ", \"width\": " + number(zero_samples_width) +
         "},\n";
  out += "  \"pointer_area\": {\"left\": " + number(pointer_area.left) +
         ", \"right\": " + number(pointer_area.right) + ", \"top\": " + number(pointer_area.top) +
         ", \"bottom\": " + number(pointer_area.bottom) + "},\n";
  // The start field is given by its label, which a reader can look up among the "label" entries of
  // the fields below.
  out += "  \"start_field\": " + quoted(form_field(start_field).label) + ",\n";
  out += "  \"boxes\": [\n";
  // JSON allows no comma after the last element, hence the test for a following box; the fields
  // below are joined in the same way.
  for (int i = 0; i < box_count; ++i) out += box_json(i) + (i + 1 < box_count ? ",\n" : "\n");
  out += "  ],\n  \"fields\": [\n";
  for (int i = 0; i < FIELD_COUNT; ++i)
    out += field_json(form_fields[i]) + (i + 1 < FIELD_COUNT ? ",\n" : "\n");
  out += "  ]\n}\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Status 2 stands for a wrong call and 1 for a failed write, so the build can tell them apart.
  if (argc != 2) {
    std::fprintf(stderr, "usage: form_table_json OUT\n");
    return 2;
  }
  const std::string text = table_json();
  std::FILE* out = std::fopen(argv[1], "wb");
  // The order matters: nothing is written unless the file opened, and it is closed here only after
  // a full write. The result of fclose counts too, because buffered text may reach the disk only
  // then and a full disk would otherwise go unnoticed.
  if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
