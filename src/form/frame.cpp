// The frame of the form: the rules of its boxes drawn here, with the labels,
// the headings and the status word written into them from the form table.
#include "console/cp437.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "console/status.h"
#include "form/form.h"
#include "form/form_table.h"

namespace {

constexpr int frame_width = SCREEN_COLUMNS;

// Copied into rows 1 to 6, whose inside stays blank for the help texts. It has to hold 80
// characters: compose_frame copies frame_width of them without measuring, and reading past the end
// of the string is no constant expression, so a shorter one stops the build.
constexpr const char* help_frame =
    "│                                                                              │"_cp437;

// The boxes of rows 7 to 24, without their labels and headings.
constexpr int first_box_row = 7;
// Entry 0 is screen row 7 and entry 17 is row 24. Cells that take a label must be blank here, and
// cells that take a heading must be an unbroken horizontal rule, or composing the frame fails.
constexpr const char* box_rules[SCREEN_ROWS - first_box_row] = {
    "├───────────┬──────────────────────────┬────────────────────────────┬──────────┤"_cp437,
    "│           │                          │                            │          │"_cp437,
    "│           │                          │                            ├──────────┤"_cp437,
    "│           │                          │                            │≈         │"_cp437,
    "│           │                          │                            │=         │"_cp437,
    "│           │                          │ ∙ ────────────────────── ∙ ├──────────┤"_cp437,
    "│           │                          │                            │          │"_cp437,
    "│           │                          │                            │          │"_cp437,
    "│           │                          │                            │          │"_cp437,
    "│           │                          │                            │          │"_cp437,
    "│           │                          ├────────────────────────────┴──────────┤"_cp437,
    "│           │                          │                                       │"_cp437,
    "│           │                          │                                       │"_cp437,
    "│           ├──────────────────────────┼───────────────────────────────────────┤"_cp437,
    "│           │                          │                                       │"_cp437,
    "├───────────┤                          │                                       │"_cp437,
    "│           │                          │                                       │"_cp437,
    "└───────────┴──────────────────────────┴───────────────────────────────────────┘"_cp437,
};

constexpr const char* title_text =
    "┌─── Name ─── Default ──── Description ────────── ◄══ d i m ∙ d a t ══► ───────┐"_cp437;
constexpr const char* title_bar =
    " ██████████████████████████████████████████████████████████████████████████████ "_cp437;

// The rule as the single code page 437 character that a cell holds, so that write_heading can
// compare cell by cell.
constexpr char rule = "─"_cp437[0];

// The zero fill leaves a terminator after the 80 cells, and makes a row that is never written,
// such as row 0, an empty string.
struct FrameRow {
  char text[frame_width + 1] = {};
};

struct Frame {
  FrameRow rows[SCREEN_ROWS];
};

// Writes text into a row of the frame where the rules leave blanks; a text
// that would cover a rule stops the build.
constexpr void write_into_blanks(FrameRow& row, int column, const char* text) {
  // Two labels that overlap are caught as well, since the letters of the first are no longer
  // blanks when the second arrives.
  for (int k = 0; text[k] != '\0'; ++k) {
    if (row.text[column + k] != ' ') throw "a label covers a rule of the frame";
    row.text[column + k] = text[k];
  }
}

// A heading stands in a rule with one blank on either side of it.
constexpr void write_heading(FrameRow& row, int column, const char* text) {
  const int length = text_length(text);
  // The whole span is checked before anything is written. "Units" at column 52 has length 5, so
  // cells 51 to 57 must all be rule; then 51 and 57 become blanks and 52 to 56 take the text.
  for (int k = -1; k <= length; ++k)
    if (row.text[column + k] != rule) throw "a heading stands outside the rules";
  row.text[column - 1] = ' ';
  for (int k = 0; k < length; ++k) row.text[column + k] = text[k];
  row.text[column + length] = ' ';
}

// Runs during compilation, where reaching a throw means there is no constant result; that is how a
// misplaced entry of the form table becomes a build error.
constexpr Frame compose_frame() {
  Frame frame;
  for (int row = 1; row < first_box_row; ++row)
    for (int k = 0; k < frame_width; ++k) frame.rows[row].text[k] = help_frame[k];
  for (int row = first_box_row; row < SCREEN_ROWS; ++row) {
    const char* rules = box_rules[row - first_box_row];
    if (text_length(rules) != frame_width) throw "a row of the frame is not 80 cells";
    for (int k = 0; k < frame_width; ++k) frame.rows[row].text[k] = rules[k];
  }
  // The rules must be in place by now, because both writers test the cells they are about to
  // replace.
  for (const FormField& f : form_fields)
    write_into_blanks(frame.rows[f.row], f.label_column, f.label);
  for (const FormBox& b : form_boxes)
    write_heading(frame.rows[b.heading_row], b.heading_column, b.heading);
  write_into_blanks(frame.rows[status_row], status_column, status_word(Status::select));
  return frame;
}

// Being constexpr forces the checks above to run in the build, and its static storage keeps the
// row pointers in form_lines valid for the whole run.
constexpr Frame frame = compose_frame();

}  // namespace

const char* const form_lines[SCREEN_ROWS] = {
    frame.rows[0].text,  frame.rows[1].text,  frame.rows[2].text,  frame.rows[3].text,
    frame.rows[4].text,  frame.rows[5].text,  frame.rows[6].text,  frame.rows[7].text,
    frame.rows[8].text,  frame.rows[9].text,  frame.rows[10].text, frame.rows[11].text,
    frame.rows[12].text, frame.rows[13].text, frame.rows[14].text, frame.rows[15].text,
    frame.rows[16].text, frame.rows[17].text, frame.rows[18].text, frame.rows[19].text,
    frame.rows[20].text, frame.rows[21].text, frame.rows[22].text, frame.rows[23].text,
    frame.rows[24].text,
};

void draw_form_frame() {
  // Starts at 1 because draw_form_headings fills row 0. These rows already contain the headings in
  // the label colour, so the headings have to be drawn after the frame to keep their own colour.
  for (int row = 1; row < SCREEN_ROWS; ++row)
    print_at(form_lines[row], colour_label, draw_plain, 0, row);
}

void draw_form_headings() {
  print_at(title_text, colour_label, draw_plain, 0, 0);
  // XOR combines the bar with the title already on the row, so the title must be drawn first; a
  // plain draw after the bar would replace it.
  print_at(title_bar, colour_label, draw_xor, 0, 0);
  for (const FormBox& b : form_boxes)
    print_at(b.heading, colour_heading, draw_plain, b.heading_column, b.heading_row);
}
