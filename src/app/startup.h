// Start-up, the main loop and shut-down: the one owner of the program's run.
// Start-up installs what the platform asks of the system (the keyboard
// filter, the state of the state dump, the end of the program) and then runs
// the main loop for ever; the program ends only through shut_down, which the
// platform's request_exit reaches.
#pragma once

// Start-up and the main loop; never returns.
[[noreturn]] void start_up();

// Puts the machine back and ends the program with status.
[[noreturn]] void shut_down(int status = 0);

// One turn of the main loop.
void main_loop_turn();
