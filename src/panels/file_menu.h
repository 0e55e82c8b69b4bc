// The File command of the Option panel: a menu on the dialog line that lists
// the settings files of the current directory, reads one into the form or
// saves the form's values to one.
#pragma once

#include <vector>

// Shows the menu, waits for a key or a button and runs the chosen step.
void file_menu();
// The steps of the menu.
void list_settings_files();
void read_settings_file();
void save_settings_file();
// Blanks the line below the dialog line, where the reason of a failure
// stands.
void clear_file_reason();
// Every text that the dialog line shows.
std::vector<const char*> file_dialog_messages();
