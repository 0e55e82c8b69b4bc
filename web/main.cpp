// dimedit in a web page: the browser backend, the pictures built into the
// page, then start-up as everywhere.
#include "app/startup.h"
#include "console/platform/backend.h"
#include "console/platform/browser/browser.h"
#include "console/platform/mouse.h"
#include "pictures/picture.h"

int main() {
  picture_directory = "/pictures";
  mouse_driver_present = true;
  platform = open_browser_backend();
  start_up();
}
