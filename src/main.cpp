// dimedit: the command line, the choice of backend, then start-up.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/platform/files.h"
#include "console/platform/headless/headless.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"
#ifdef DIMEDIT_HAVE_WINDOW
#include "console/platform/window/window.h"
#endif
#include "app/startup.h"
#include "console/platform/terminal/terminal.h"
#include "dimedit_version.h"
#include "pictures/picture.h"

namespace {

const char usage[] =
    "usage: dimedit [--window | --terminal | --headless] [--script FILE] [--no-mouse] "
    "[--picture-dir DIR] [--scale N] "
    "[--fullscreen] [--font FILE] [--help] [--version] [DIRECTORY]\n";

const char help_text[] =
    "Full-screen editor for the dimensioning variables of a drawing.\n"
    "Reads dim.dat and blk.dat in DIRECTORY (a drawing's folder, or its dim.dat;\n"
    "the current directory without one); EXIT writes dimout.dat there.\n"
    "\n"
    "  --window           run in a window (the default when a display can be opened)\n"
    "  --terminal         run in this terminal (the default without a display)\n"
    "  --headless         no window: the screen stays in memory, input comes from --script\n"
    "  --script FILE      play the script FILE against the headless editor\n"
    "  --no-mouse         run as if no mouse driver were present\n"
    "  --picture-dir DIR  look for help pictures in DIR after the current directory\n"
    "  --scale N          show each pixel as N x N (1 to 8)\n"
    "  --fullscreen       start fullscreen (F11 or Alt+Enter switches)\n"
    "  --font FILE        use an 8 x 14 PSF console font instead of the built-in one\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n";

[[noreturn]] void bad_usage(const std::string& message) {
  std::fprintf(stderr, "dimedit: %s\n%s", message.c_str(), usage);
  std::exit(2);
}

// The drawing's folder that a DIRECTORY operand names: the folder itself,
// or the folder of the dim.dat file it names (as a file manager hands a
// drawing over); empty when it names neither.
std::string drawing_folder(const std::string& operand) {
  if (is_folder(operand.c_str())) return operand;
  struct stat st;
  if (stat(operand.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  const auto slash = operand.rfind('/');
  std::string name = slash == std::string::npos ? operand : operand.substr(slash + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name != "dim.dat") return "";
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : operand.substr(0, slash);
}

// A path as seen from where the program was started, so that it still
// holds once the program runs in the drawing's folder.
std::string from_start(const char* path) {
  if (path[0] == '/') return path;
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here)) return path;
  return std::string(here) + "/" + path;
}

// The end of --help and --version: what was printed must have reached
// standard output (not a full disk or a closed pipe), else it is an error.
int finish_output() {
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int flush_error = errno;
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && closed) return 0;
  std::fprintf(stderr, "dimedit: cannot write to standard output: %s\n",
               std::strerror(flushed ? errno : flush_error));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A signal from outside is noted from the first instant, so that one sent
  // while the program is still starting (or to one started with SIGINT
  // ignored, in the background) ends the run at its first poll instead of
  // being lost or killing it unannounced; start-up installs the handlers
  // again with the set the backend chose.
  install_end_signal_handlers();
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help")) {
      std::printf("%s\n%s", usage, help_text);
      return finish_output();
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::fputs(DIMEDIT_VERSION_LINE, stdout);
      return finish_output();
    }
  }
  enum class Backend { Choose, Window, Terminal, Headless } backend = Backend::Choose;
  const char* font = nullptr;
  const char* directory = nullptr;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      if (directory)
        bad_usage("more than one DIRECTORY: '" + std::string(directory) + "' and '" + arg + "'");
      directory = argv[i];
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) bad_usage("option " + arg + " needs a value");
      return argv[++i];
    };
    const Backend named = arg == "--window"     ? Backend::Window
                          : arg == "--terminal" ? Backend::Terminal
                          : arg == "--headless" ? Backend::Headless
                                                : Backend::Choose;
    if (named != Backend::Choose) {
      if (backend != Backend::Choose && backend != named)
        bad_usage("--window, --terminal and --headless exclude each other");
      backend = named;
    } else if (arg == "--fullscreen") {
      platform_options.fullscreen = true;
    } else if (arg == "--no-mouse") {
      platform_options.no_mouse = true;
    } else if (arg == "--script") {
      platform_options.script = value();
    } else if (arg == "--picture-dir") {
      platform_options.picture_dir = value();
    } else if (arg == "--font") {
      font = value();
    } else if (arg == "--scale") {
      const char* v = value();
      char* end;
      const long n = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < 1 || n > 8)
        bad_usage(std::string("bad value for --scale: '") + v + "' (1 to 8)");
      platform_options.scale = static_cast<int>(n);
    } else {
      bad_usage("unknown option '" + arg + "'");
    }
  }
  if (platform_options.script && backend != Backend::Headless)
    bad_usage("--script needs --headless");
  if (platform_options.picture_dir && !is_folder(platform_options.picture_dir))
    bad_usage(std::string("--picture-dir: '") + platform_options.picture_dir + "' is not a folder");
  std::string drawing;
  if (directory) {
    drawing = drawing_folder(directory);
    if (drawing.empty())
      bad_usage(std::string("DIRECTORY: '") + directory + "' is neither a folder nor a dim.dat");
  }
  if (font) {
    std::string error;
    if (!load_psf_font(font, error)) bad_usage("bad font for --font: " + error);
  }
  picture_directory =
      from_start(platform_options.picture_dir
                     ? platform_options.picture_dir
                     : default_picture_directory(argv[0], DIMEDIT_PICTURE_DIR_FROM_BIN).c_str());
  mouse_driver_present = !platform_options.no_mouse;

  std::string error;
  // The script is read from where the program was started.
  if (backend == Backend::Headless && !load_script(platform_options.script, error)) {
    std::fprintf(stderr, "dimedit: %s\n", error.c_str());
    return 2;
  }
  // From here on the system runs in the drawing's folder, as if started
  // there.
  if (!drawing.empty() && chdir(drawing.c_str()) != 0) {
    std::fprintf(stderr, "dimedit: cannot work in '%s': %s\n", drawing.c_str(),
                 std::strerror(errno));
    return 2;
  }
  if (backend == Backend::Headless) {
    platform = open_headless_backend();
  } else {
    // Without a choice: a window when a display can be opened, else this
    // terminal when there is one.
    const PlatformBackend* chosen = nullptr;
    std::string window_error = "built without a window";
#ifdef DIMEDIT_HAVE_WINDOW
    if (backend != Backend::Terminal) chosen = open_window_backend(window_error);
#endif
    if (!chosen && backend == Backend::Window) {
      std::fprintf(stderr, "dimedit: cannot open a window: %s\n", window_error.c_str());
      return 2;
    }
    if (!chosen && (backend == Backend::Terminal || terminal_at_hand())) {
      chosen = open_terminal_backend(TerminalDevice{}, error);
      if (!chosen && backend == Backend::Terminal) {
        std::fprintf(stderr, "dimedit: cannot run in the terminal: %s\n", error.c_str());
        return 2;
      }
    }
    if (!chosen) {
      std::fprintf(stderr,
                   "dimedit: cannot start: no window (%s) and no terminal (%s); try --headless\n",
                   window_error.c_str(),
                   error.empty() ? "standard input and output are not a terminal" : error.c_str());
      return 2;
    }
    platform = chosen;
  }
  start_up();
}
