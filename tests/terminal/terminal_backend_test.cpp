// The terminal backend against a pseudo-terminal whose other end is read by
// libvterm: the cells it shows, the keys and mouse reports it takes, and the
// terminal modes it puts back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cstring>
#include <string>

#include "console/platform/backend.h"
#include "console/platform/cells.h"
#include "console/platform/keyboard.h"
#include "console/platform/keys.h"
#include "console/platform/mouse.h"
#include "console/platform/terminal/terminal.h"
#include "console/platform/terminal/terminal_cells.h"
#include "console/platform/terminal/terminal_input.h"
#include "console/platform/video.h"

namespace {

// Draws a character of the font into a cell, in a colour on a background.
void draw(int column, int row, unsigned char code, int fg, int bg) {
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] =
          static_cast<uint8_t>((font_glyphs[code][y] & (0x80 >> x)) ? fg : bg);
  frame_changed();
}

class TerminalBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(0, openpty(&master, &slave, nullptr, nullptr, &size));
    ASSERT_EQ(0, tcgetattr(slave, &before));
    std::memset(frame_buffer, 0, sizeof frame_buffer);
    std::memcpy(palette_registers, ega_default_palette, sizeof palette_registers);
    key_buffer_clear();
    std::string error;
    TerminalDevice device;
    device.in_fd = device.out_fd = slave;
    device.term = "xterm-256color";
    device.colorterm = "";
    backend = open_terminal_backend(device, error);
    ASSERT_NE(nullptr, backend) << error;
    vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
  }

  void TearDown() override {
    if (backend) backend->close();
    vterm_free(vt);
    close(master);
    close(slave);
  }

  // Polls the backend as a waiting system does (long enough for a press to
  // follow the movement before it: the system comes to rest in between) and
  // feeds all it wrote to libvterm.
  void show() {
    for (int k = 0; k < 6; ++k) {
      backend->poll();
      usleep(15000);
    }
    char buffer[65536];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      vterm_input_write(vt, buffer, static_cast<size_t>(n));
    }
  }

  VTermScreenCell cell(int column, int row) {
    VTermScreenCell c;
    vterm_screen_get_cell(screen, VTermPos{row, column}, &c);
    return c;
  }

  int master = -1, slave = -1;
  termios before{};
  const PlatformBackend* backend = nullptr;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
};

int ansi_index(VTermColor colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -1;
}

TEST_F(TerminalBackend, CellsShowTheirReadingInTheNearestAnsiColours) {
  // Text in light cyan and yellow on blue, a frame piece, a full block, a
  // picture cell of two colours that is no glyph.
  palette_registers[0] = 0x01;
  palette_registers[3] = 0x3B;
  palette_registers[4] = 0x3E;
  const char* text = "ASZ 0.18";
  for (int k = 0; text[k]; ++k) draw(2 + k, 3, static_cast<unsigned char>(text[k]), 3, 0);
  draw(20, 3, 0xC4, 4, 0);
  draw(21, 3, 0xDB, 4, 0);
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      frame_buffer[5 * CELL_HEIGHT + y][30 * CELL_WIDTH + x] = (x == y || x == 0) ? 15 : 0;
  frame_changed();
  show();
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    for (int row : {3, 5}) {
      const CellReading r = read_cell(column, row);
      const TerminalCell t = terminal_cell(column, row, r);
      const VTermScreenCell c = cell(column, row);
      // A cell erased in its background colour holds no character: a blank.
      const uint32_t shown = c.chars[0] ? c.chars[0] : U' ';
      EXPECT_EQ(static_cast<uint32_t>(t.character), shown) << column << "," << row;
      EXPECT_EQ(terminal_colour(t.fg, TerminalColours::Ansi16), ansi_index(c.fg)) << column;
      EXPECT_EQ(terminal_colour(t.bg, TerminalColours::Ansi16), ansi_index(c.bg)) << column;
    }
  }
  EXPECT_EQ(U'A', cell(2, 3).chars[0]);
  EXPECT_EQ(14, ansi_index(cell(2, 3).fg));  // light cyan: ANSI bright cyan
  EXPECT_EQ(4, ansi_index(cell(2, 3).bg));   // blue
  EXPECT_EQ(U'─', cell(20, 3).chars[0]);
  EXPECT_EQ(U'█', cell(21, 3).chars[0]);
  EXPECT_LE(0x2800u, cell(30, 5).chars[0]);  // a picture cell: braille
  EXPECT_GE(0x28FFu, cell(30, 5).chars[0]);
  EXPECT_EQ(15, ansi_index(cell(30, 5).fg));
}

TEST_F(TerminalBackend, OnlyChangedCellsAreWrittenAgain) {
  for (int k = 0; k < 80; ++k) draw(k, 10, 'x', 15, 0);
  show();
  draw(40, 10, 'y', 14, 0);
  for (int k = 0; k < 3; ++k) {
    backend->poll();
    usleep(15000);
  }
  char buffer[4096];
  pollfd p{master, POLLIN, 0};
  size_t total = 0;
  while (::poll(&p, 1, 50) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<size_t>(n);
    vterm_input_write(vt, buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(U'y', cell(40, 10).chars[0]);
  EXPECT_LT(total, 64u) << "one cell: a cursor move, a colour and a character";
  backend->poll();
  EXPECT_EQ(0, ::poll(&p, 1, 20)) << "nothing changed, nothing written";
}

int16_t last_events, last_x, last_y, press_count;
void record(int16_t events, int16_t, int16_t x, int16_t y) {
  last_events = events;
  last_x = x;
  last_y = y;
  if (events & 0x0A) ++press_count;
}

TEST_F(TerminalBackend, KeysAndMouseReportsBecomeInput) {
  const char typed[] =
      "\033OA\033[6~\033OP\t\r\x7f\x01\x03"
      "a\xc3\xa9";
  ASSERT_EQ(static_cast<ssize_t>(sizeof typed - 1), write(master, typed, sizeof typed - 1));
  usleep(50000);
  show();
  const uint16_t expected[] = {KEY_UP,        KEY_PGDN, KEY_F1, KEY_TAB, KEY_ENTER,
                               KEY_BACKSPACE, 0x1E01,   0x2E03, 0x1E61,  0x0082};
  for (uint16_t code : expected) {
    uint16_t got = 0;
    // Keys come at a person's pace: one into the buffer at each poll.
    if (!key_buffer_peek(&got)) backend->poll();
    ASSERT_TRUE(key_buffer_pop(&got));
    EXPECT_EQ(code, got);
  }
  // Esc alone, after the short wait for a longer sequence.
  ASSERT_EQ(1, write(master, "\033", 1));
  usleep(100000);
  show();
  uint16_t got = 0;
  ASSERT_TRUE(key_buffer_pop(&got));
  EXPECT_EQ(KEY_ESC, got);

  // Alt with a key comes as Esc and the key's character at once: the key
  // with Alt, never a lone Esc (which would end the editor).
  const char alt[] = "\033x\0332\033\t";
  ASSERT_EQ(static_cast<ssize_t>(sizeof alt - 1), write(master, alt, sizeof alt - 1));
  usleep(100000);
  show();
  for (uint16_t code : {uint16_t{0x2D00}, uint16_t{0x7900}, uint16_t{0xA500}}) {
    if (!key_buffer_peek(&got)) backend->poll();
    ASSERT_TRUE(key_buffer_pop(&got));
    EXPECT_EQ(code, got);
  }

  // A motion over cell (10, 5), then a press on cell (20, 6): a movement
  // to the press's pixel comes first.
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record);
  press_count = 0;
  const char motion[] = "\033[<35;11;6M";
  ASSERT_EQ(static_cast<ssize_t>(sizeof motion - 1), write(master, motion, sizeof motion - 1));
  usleep(50000);
  show();
  EXPECT_EQ(1, last_events);
  EXPECT_EQ(80, last_x);
  EXPECT_EQ(5 * 14 + 11, last_y);
  const char press[] = "\033[<0;21;7M\033[<0;21;7m";
  ASSERT_EQ(static_cast<ssize_t>(sizeof press - 1), write(master, press, sizeof press - 1));
  usleep(50000);
  show();
  EXPECT_EQ(1, press_count);
  EXPECT_EQ(2, last_events);
  EXPECT_EQ(160, last_x);
  EXPECT_EQ(6 * 14 + 11, last_y);
  mouse_driver(0, nullptr, nullptr, nullptr);
}

TEST_F(TerminalBackend, ClosePutsTheModesBack) {
  show();
  backend->close();
  backend = nullptr;
  termios after{};
  ASSERT_EQ(0, tcgetattr(slave, &after));
  EXPECT_EQ(before.c_lflag, after.c_lflag);
  EXPECT_EQ(before.c_iflag, after.c_iflag);
  EXPECT_EQ(before.c_oflag, after.c_oflag);
  EXPECT_EQ(0, std::memcmp(before.c_cc, after.c_cc, sizeof before.c_cc));
}

TEST(TerminalInput, SgrMouseReports) {
  struct Case {
    const char* text;
    bool ok;
    int button = 0, column = 0, row = 0;
    bool motion = false, release = false, wheel = false;
  };
  const Case cases[] = {
      {"0;1;1M", true, 0, 0, 0, false, false, false},
      {"2;80;25M", true, 2, 79, 24, false, false, false},
      {"35;10;5M", true, 3, 9, 4, true, false, false},
      {"0;3;4m", true, 0, 2, 3, false, true, false},
      {"64;3;4M", true, 0, 2, 3, false, false, true},
      {"0;0;4M", false},
      {"0;3M", false},
      {"0;3;4", false},
      {"0;3;4Mx", false},
      {"a;3;4M", false},
  };
  for (const Case& c : cases) {
    SgrMouse m{};
    ASSERT_EQ(c.ok, parse_sgr_mouse(c.text, m)) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(c.button, m.button) << c.text;
    EXPECT_EQ(c.column, m.column) << c.text;
    EXPECT_EQ(c.row, m.row) << c.text;
    EXPECT_EQ(c.motion, m.motion) << c.text;
    EXPECT_EQ(c.release, m.release) << c.text;
    EXPECT_EQ(c.wheel, m.wheel) << c.text;
  }
}

TEST(TerminalColours, PaletteColoursTakeTheirNearestAnsiColour) {
  std::memcpy(palette_registers, ega_default_palette, sizeof palette_registers);
  // The PC's 16 colours in ANSI order: black, blue -> 4, green -> 2, ...
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(ansi[i], terminal_colour(i, TerminalColours::Ansi16)) << i;
  }
  palette_registers[1] = 0x3F;
  EXPECT_EQ(0xFFFFFF, terminal_colour(1, TerminalColours::Direct));
  EXPECT_EQ(0xAA0000, terminal_colour(4, TerminalColours::Direct));
  EXPECT_EQ(0, terminal_colour(4, TerminalColours::Ansi8) - 1);  // red
}

// The 14 pixel rows of a cell make the four dot rows of braille as 4, 3, 4
// and 3 rows, and its 8 pixel columns the two dot columns as 4 and 4. A
// cell is given by its pixel rows from the top: '.' a row of the background,
// a digit x one pixel of another colour in column x, '#' a whole row of it.
TEST(TerminalCells, BrailleOfCellsByTheirPixelRows) {
  const struct {
    const char* rows;
    char32_t braille;
  } cases[] = {
      {"..............", U'\u2800'},
      {"##############", U'\u28FF'},
      // The left column of dots: 1, 2, 3 and 7, each at its first and its
      // last pixel row.
      {"0.............", U'\u2801'},
      {"...3..........", U'\u2801'},
      {"....0.........", U'\u2802'},
      {"......3.......", U'\u2802'},
      {".......0......", U'\u2804'},
      {"..........3...", U'\u2804'},
      {"...........0..", U'\u2840'},
      {".............3", U'\u2840'},
      // The right column: dots 4, 5, 6 and 8.
      {"4.............", U'\u2808'},
      {"...7..........", U'\u2808'},
      {"....4.........", U'\u2810'},
      {"......7.......", U'\u2810'},
      {".......4......", U'\u2820'},
      {"..........7...", U'\u2820'},
      {"...........4..", U'\u2880'},
      {".............7", U'\u2880'},
      // Rows either side of each boundary.
      {"...##.........", U'\u281B'},
      {"......##......", U'\u2836'},
      {"..........##..", U'\u28E4'},
      // One dot row of the four, whole.
      {"####..........", U'\u2809'},
      {"....###.......", U'\u2812'},
      {".......####...", U'\u2824'},
      {"...........###", U'\u28C0'},
      // A diagonal line, pixel columns 0 to 7 down the rows.
      {"0.1.2.3.4.5.6.", U'\u28A3'},
      {".0.1.2.3.4.5.6", U'\u28A7'},
  };
  for (const auto& c : cases) {
    std::memset(frame_buffer, 0, sizeof frame_buffer);
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      const char r = c.rows[y];
      for (int x = 0; x < CELL_WIDTH; ++x)
        if (r == '#' || r == '0' + x) frame_buffer[2 * CELL_HEIGHT + y][3 * CELL_WIDTH + x] = 5;
    }
    EXPECT_EQ(static_cast<uint32_t>(c.braille), static_cast<uint32_t>(braille_for_cell(3, 2, 0)))
        << c.rows;
    // The other cells are untouched: they stay empty.
    EXPECT_EQ(U'\u2800', braille_for_cell(2, 2, 0)) << c.rows;
    EXPECT_EQ(U'\u2800', braille_for_cell(3, 3, 0)) << c.rows;
  }
}

// A dot is set wherever a pixel differs from the background asked for,
// whatever its colour; a picture cell shows its braille in its second most
// frequent colour on its most frequent one.
TEST(TerminalCells, BrailleDotsAreThePixelsOffTheBackground) {
  std::memset(frame_buffer, 2, sizeof frame_buffer);
  frame_buffer[0][0] = 5;   // dot 1
  frame_buffer[13][7] = 9;  // dot 8, a third colour
  EXPECT_EQ(static_cast<uint32_t>(U'\u2881'), static_cast<uint32_t>(braille_for_cell(0, 0, 2)));
  EXPECT_EQ(static_cast<uint32_t>(U'\u28FF'), static_cast<uint32_t>(braille_for_cell(0, 0, 5)));
  // The same cell through terminal_cell: colour 2 is the background, 5 the dots.
  frame_buffer[1][1] = 5;
  frame_buffer[5][6] = 5;
  const CellReading reading = read_cell(0, 0);
  ASSERT_LT(reading.code, 0) << "no glyph";
  const TerminalCell cell = terminal_cell(0, 0, reading);
  EXPECT_EQ(static_cast<uint32_t>(U'\u2891'), static_cast<uint32_t>(cell.character));
  EXPECT_EQ(5, cell.fg);
  EXPECT_EQ(2, cell.bg);
  std::memset(frame_buffer, 0, sizeof frame_buffer);
}

TEST(TerminalCells, BrailleDotsFollowThePixels) {
  std::memset(frame_buffer, 0, sizeof frame_buffer);
  EXPECT_EQ(U'\u2800', braille_for_cell(0, 0, 0));
  frame_buffer[0][0] = 5;  // top left: dot 1
  EXPECT_EQ(U'\u2801', braille_for_cell(0, 0, 0));
  frame_buffer[13][7] = 5;  // bottom right: dot 8
  EXPECT_EQ(U'\u2881', braille_for_cell(0, 0, 0));
  frame_buffer[7][4] = 5;  // third row of dots, right: dot 6
  EXPECT_EQ(U'\u28A1', braille_for_cell(0, 0, 0));
  EXPECT_EQ(U'\u28FF', braille_for_cell(0, 0, 9));  // all differ from 9
}

}  // namespace

namespace {

TEST(TerminalLooks, EightColoursAndNone) {
  // The form's colours: blue background, light cyan labels and bars,
  // yellow values.
  std::memcpy(palette_registers, ega_default_palette, sizeof palette_registers);
  palette_registers[0] = 0x01;
  palette_registers[3] = 0x3B;
  palette_registers[4] = 0x3E;
  struct Case {
    TerminalCell cell;
    TerminalColours colours;
    TerminalLook look;
  };
  const Case cases[] = {
      // 16 colours: as they are.
      {{U'0', 4, 0}, TerminalColours::Ansi16, {11, 4, false, false}},
      // 8: the bright ones as bold over their dark twins; a background
      // cannot be bright, and a cell of one colour is not bold.
      {{U'0', 4, 0}, TerminalColours::Ansi8, {3, 4, true, false}},
      {{U'A', 3, 0}, TerminalColours::Ansi8, {6, 4, true, false}},
      {{U'S', 0, 3}, TerminalColours::Ansi8, {4, 6, false, false}},
      {{U'█', 3, 3}, TerminalColours::Ansi8, {6, 6, false, false}},
      // None: reverse video where the background is the brighter.
      {{U'S', 0, 3}, TerminalColours::None, {-1, -1, false, true}},
      {{U'A', 3, 0}, TerminalColours::None, {-1, -1, false, false}},
      {{U'█', 3, 3}, TerminalColours::None, {-1, -1, false, false}},
  };
  for (const Case& c : cases) {
    const TerminalLook look = terminal_look(c.cell, c.colours);
    EXPECT_EQ(c.look.fg, look.fg) << static_cast<int>(c.colours) << " " << c.cell.fg;
    EXPECT_EQ(c.look.bg, look.bg) << static_cast<int>(c.colours) << " " << c.cell.fg;
    EXPECT_EQ(c.look.bold, look.bold) << static_cast<int>(c.colours) << " " << c.cell.fg;
    EXPECT_EQ(c.look.reverse, look.reverse) << static_cast<int>(c.colours) << " " << c.cell.fg;
  }
}

}  // namespace
