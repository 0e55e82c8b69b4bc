// The File command of the Option panel: a menu on the dialog line that lists
// the settings files of the current directory, reads one into the form or
// saves the form's values to one.
#pragma once

// Shows the menu, waits for a key or a button and runs the chosen step.
void file_menu();
// The steps of the menu.
void list_settings_files();
void read_settings_file();
void save_settings_file();
