// How a run ends: through one owner, and on the signals from outside that
// end it.
//
// Usage:
//   set_exit_handler(shut_down);    // start-up, once
//   request_exit(0);                // a closed window, Esc, EXIT: never returns
//   install_end_signal_handlers();  // main, then start-up with the backend's set
//   end_if_signalled();             // in every poll and pause of a backend
//   set_host_restore(put_back);     // a backend that changed its host
//   if (take_continued()) set_up_again();
#pragma once

// The program ends through one owner. Start-up hands its shut-down to the
// platform once; a backend (a closed window, a script played to its end) or
// the system above (Esc, EXIT, QUIT) asks for the end through request_exit,
// which never returns. Without a handler (tools, tests) it simply exits.
using ExitHandler = void (*)(int status);
void set_exit_handler(ExitHandler handler);
[[noreturn]] void request_exit(int status);

// Signals from outside (a user at the shell that started the program, a
// session that closes) end a run as QUIT does, with status 128 + the
// signal's number. Their handler only notes the signal; the backends' poll
// and pause look at the note and then ask for the end through request_exit,
// so the end runs where any other end runs. The set is the backend's to
// choose before start-up installs the handlers: by default SIGINT, SIGTERM
// and SIGHUP; a backend in which Ctrl+C is a key leaves SIGINT out (it is
// then ignored, as SIGQUIT always is).
enum EndSignals : unsigned {
  END_ON_INTERRUPT = 1,  // SIGINT
  END_ON_TERMINATE = 2,  // SIGTERM
  END_ON_HANGUP = 4,     // SIGHUP
  END_ON_ALL = 7,
};
void set_end_signals(unsigned set);
// Installs the handlers of the chosen set (main does it first thing, start-up
// again once the backend has chosen). The handlers do not restart what they
// interrupt, so a signal also ends a wait in a blocking call (a write to a
// full pipe, a stalled terminal): the call fails with EINTR and the next poll
// ends the run. A second end signal while the first one's end is on its way
// (held up in such a call) ends the process at once. SIGXFSZ is ignored, so
// a write past a file-size limit fails with its error (EFBIG) like any
// other write error, instead of killing the program in the middle of it.
void install_end_signal_handlers();
// The number of the first end signal that came, or 0.
int end_signal_received();
// For the backends' poll and pause: when an end signal came, request_exit
// with 128 + its number (never returns then).
void end_if_signalled();

// A backend that changed its host (a terminal's modes, its screen, its mouse
// reporting) gives here what puts it back. put_back runs inside a signal
// handler, so it may only make async-signal-safe calls (write, tcsetattr)
// with what was made ready beforehand. It runs
//   - when a signal ends the process without the owner's end: a crash
//     (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP; on a stack
//     of its own, so that a stack overflow is covered too) and every other
//     signal whose default is to end the process (SIGUSR1, SIGUSR2, SIGALRM,
//     SIGPIPE, ...); the signal then ends the process as it would have;
//   - before a stop from outside (SIGTSTP, SIGTTIN, SIGTTOU): the process
//     stops as it would have, and once it is continued take_continued() says
//     so; a SIGCONT after any stop (SIGSTOP too) is noted the same way.
// nullptr takes the handlers of the stops away again. Signals the program
// was started with ignored stay ignored.
using HostRestore = void (*)();
void set_host_restore(HostRestore put_back);
// Whether the process was continued after a stop since the last call: the
// backend sets its host up again and shows everything anew.
bool take_continued();
