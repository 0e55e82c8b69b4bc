// The page's side of the browser backend (an emscripten JS library). Each
// function hands over to the page object of this run of the editor
// (Module.page, set up by web/page.js), which holds the event queue, the
// canvas and the drawing directory.
mergeInto(LibraryManager.library, {
  browser_take_event: function(event) {
    var next = Module['page'].takeEvent();
    if (!next) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(event >> 2) + i] = next[i] | 0;
    return 1;
  },

  // The frame, and a reader of the cells' text for the page to use while
  // it is shown.
  browser_present: function(rgba) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4);
    Module['page'].present(new ImageData(pixels, 640, 350), function(column, row, count) {
      return UTF8ToString(Module['_browser_cell_text'](column, row, count));
    });
  },

  browser_pointer_shape: function(rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module['page'].pointerShape(new ImageData(new Uint8ClampedArray(pixels), width, height));
  },

  browser_pointer: function(visible, x, y) {
    Module['page'].pointer(!!visible, x, y);
  },

  browser_set_settled: function(settled) {
    Module['page'].settled(!!settled);
  },

  browser_bell: function() {
    Module['page'].bell();
  },

  // The one place the system gives the browser its turn: the call stack is
  // unwound by Asyncify and rewound when the page wakes it.
  browser_wait__deps: ['$Asyncify'],
  browser_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].wait(ms, function() {
        try {
          wakeUp();
        } catch (e) {
          // The end of the program (exit) unwinds through here.
          if (!(e instanceof ExitStatus)) throw e;
        }
      });
    });
  },

  browser_scan_files__deps: ['$FS'],
  browser_scan_files: function() {
    Module['page'].scanFiles(FS);
  },

  browser_prepare_drawing__deps: ['$FS'],
  browser_prepare_drawing: function() {
    Module['page'].prepareDrawing(FS);
  },

  browser_ended: function() {
    Module['page'].ended();
  },
});
