// The end of a run: the one exit handler, and the signals from outside that
// end a run. Their handler notes the signal and nothing else; the backends
// ask for the end at their next poll or pause. The other signals that end or
// stop the process put the host back first (set_host_restore).
#include "console/platform/exit.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {
ExitHandler exit_handler = nullptr;
}  // namespace

void set_exit_handler(ExitHandler handler) { exit_handler = handler; }

void request_exit(int status) {
  if (exit_handler) exit_handler(status);
  std::exit(status);
}

namespace {

unsigned chosen_signals = END_ON_ALL;
volatile std::sig_atomic_t received_signal = 0;
volatile std::sig_atomic_t was_continued = 0;
HostRestore host_restore = nullptr;

void note_signal(int number) {
  if (received_signal == 0) {
    received_signal = number;
    return;
  }
  // The end of the first is held up (in a write that cannot go on): this
  // one ends the process now.
  _exit(128 + number);
}

void ignore_signal(int) {}

// Installs handler for number with flags (never SA_RESTART: a blocking call
// the signal interrupts fails with EINTR, so that its caller can look at the
// signal), blocking the signals of mask while it runs.
void install(int number, void (*handler)(int), int flags = 0, const int* mask = nullptr,
             int mask_count = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < mask_count; ++i) sigaddset(&action.sa_mask, mask[i]);
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

// ---------------------------------------------------------------- the host put back

// The signals that end the process by default: crashes and the others.
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
const int ending_signals[] = {SIGUSR1,  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                              SIGXCPU,  SIGPIPE, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
                              SIGSTKFLT
#endif
};
// The signals that stop it by default.
const int stop_signals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// The host put back, then the signal's own default: the process ends as it
// would have without the handler (run with the handler already reset and
// the signal not blocked, so raising it again ends the process at once).
void on_ending_signal(int number) {
  if (const HostRestore restore = host_restore) restore();
  raise(number);
}

void on_stop_signal(int number) {
  const int saved_errno = errno;
  if (const HostRestore restore = host_restore) restore();
  struct sigaction mine {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(number, &stop, &mine);
  sigset_t only, before;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, &before);
  raise(number);  // the process stops here, and goes on from here
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(number, &mine, nullptr);
  was_continued = 1;
  errno = saved_errno;
}

void on_continue(int) { was_continued = 1; }

// Whether the program was started with number ignored, as it was found the
// first time this was asked (later the handlers here stand in the way).
bool ignored_at_start(int number) {
  static bool asked[65], ignored[65];
  if (number <= 0 || number > 64) return false;
  if (!asked[number]) {
    struct sigaction now {};
    ignored[number] = sigaction(number, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
    asked[number] = true;
  }
  return ignored[number];
}

// A stack of its own for the crash handler: a stack overflow leaves none.
void use_signal_stack() {
#ifndef __EMSCRIPTEN__
  static bool done;
  if (done) return;
  done = true;
  alignas(16) static char stack[64 * 1024];
  stack_t s{};
  s.ss_sp = stack;
  s.ss_size = sizeof stack;
  sigaltstack(&s, nullptr);
#endif
}

}  // namespace

void set_end_signals(unsigned set) { chosen_signals = set; }

void install_end_signal_handlers() {
  // A handler of the program's own replaces SIG_IGN too, which a shell
  // without job control gives the programs it starts in the background.
  install(SIGINT, chosen_signals & END_ON_INTERRUPT ? note_signal : ignore_signal);
  install(SIGQUIT, ignore_signal);
  if (chosen_signals & END_ON_TERMINATE) install(SIGTERM, note_signal);
  if (chosen_signals & END_ON_HANGUP) install(SIGHUP, note_signal);
  install(SIGXFSZ, SIG_IGN);
}

int end_signal_received() { return received_signal; }

void end_if_signalled() {
  const int number = received_signal;
  if (number != 0) request_exit(128 + number);
}

void set_host_restore(HostRestore put_back) {
  host_restore = put_back;
  use_signal_stack();
  for (int s : crash_signals)
    if (!ignored_at_start(s))
      install(s, put_back ? on_ending_signal : SIG_DFL, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
  for (int s : ending_signals)
    if (!ignored_at_start(s))
      install(s, put_back ? on_ending_signal : SIG_DFL, SA_RESETHAND | SA_NODEFER);
  for (int s : stop_signals)
    if (!ignored_at_start(s)) install(s, put_back ? on_stop_signal : SIG_DFL, 0, stop_signals, 3);
  install(SIGCONT, put_back ? on_continue : SIG_DFL);
}

bool take_continued() {
  if (!was_continued) return false;
  was_continued = 0;
  return true;
}
