// The end of a run: the one exit handler, and the signals from outside
// that end a run. Their handler notes the signal and nothing else; the
// backends ask for the end at their next poll or pause.
#include "console/platform/exit.h"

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

void note_signal(int number) {
  if (received_signal == 0) received_signal = number;
}

void ignore_signal(int) {}

void install(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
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
}

int end_signal_received() { return received_signal; }

void end_if_signalled() {
  const int number = received_signal;
  if (number != 0) request_exit(128 + number);
}
