// Status words at (2, 23), with the bell, and timed pauses.
#pragma once

// 1 " *ERROR*", 2 "*SYNTAX*", 3 " *RANGE*" (each with a beep), 4 " *CLEAR*".
void show_status(int number);
void pause_seconds(int seconds);
