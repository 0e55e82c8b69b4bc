// The page around the editor: one run of the editor at a time (a fresh
// instance of the compiled module for each start), its input queue, the
// canvas, the drawn mouse pointer, and the drawing directory kept in the
// page's memory between runs, with the files the editor writes offered for
// download.
'use strict';
(function () {
  const WIDTH = 640, HEIGHT = 350;
  const DRAWING = '/drawing';
  const screen = document.getElementById('screen');
  const context = screen.getContext('2d');
  const frameBox = document.getElementById('frame');
  const view = document.getElementById('view');
  const endedBox = document.getElementById('ended');
  const note = document.getElementById('note');
  const downloads = document.getElementById('downloads');

  // The drawing directory between runs: name -> bytes. Filled from the
  // sample drawing at the first start.
  let folder = null;
  // Files the editor wrote: name -> object URL of the offered download.
  const offered = new Map();
  // The run in progress.
  let run = null;

  // ------------------------------------------------------------ keys
  // KeyboardEvent.code as USB HID usage ids (keyboard page).
  const USAGE = { Enter: 0x28, Escape: 0x29, Backspace: 0x2A, Tab: 0x2B, Space: 0x2C, Minus: 0x2D,
    Equal: 0x2E, BracketLeft: 0x2F, BracketRight: 0x30, Backslash: 0x31, IntlHash: 0x32,
    Semicolon: 0x33, Quote: 0x34, Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38,
    CapsLock: 0x39, PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4A,
    PageUp: 0x4B, Delete: 0x4C, End: 0x4D, PageDown: 0x4E, ArrowRight: 0x4F, ArrowLeft: 0x50,
    ArrowDown: 0x51, ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55,
    NumpadSubtract: 0x56, NumpadAdd: 0x57, NumpadEnter: 0x58, NumpadDecimal: 0x63,
    IntlBackslash: 0x64, ContextMenu: 0x65, ControlLeft: 0xE0, ShiftLeft: 0xE1, AltLeft: 0xE2,
    MetaLeft: 0xE3, ControlRight: 0xE4, ShiftRight: 0xE5, AltRight: 0xE6, MetaRight: 0xE7 };
  function usageOf(code) {
    let m;
    if ((m = /^Key([A-Z])$/.exec(code))) return 0x04 + m[1].charCodeAt(0) - 65;
    if ((m = /^Digit([0-9])$/.exec(code))) return m[1] === '0' ? 0x27 : 0x1E + (+m[1]) - 1;
    if ((m = /^F([0-9]+)$/.exec(code)) && +m[1] >= 1 && +m[1] <= 12) return 0x3A + (+m[1]) - 1;
    if ((m = /^Numpad([0-9])$/.exec(code))) return m[1] === '0' ? 0x62 : 0x59 + (+m[1]) - 1;
    return USAGE[code] || 0;
  }
  // A soft keyboard may name its keys (Enter, Backspace) without a code.
  const NAMED_KEYS = new Set(['Enter', 'Escape', 'Backspace', 'Tab', 'Home', 'End', 'PageUp',
    'PageDown', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Delete', 'Insert']);
  function usageOfKey(e) {
    return usageOf(e.code) || (NAMED_KEYS.has(e.key) ? USAGE[e.key] : 0);
  }
  // Keys left to the browser: fullscreen and its developer tools.
  const BROWSER_KEYS = new Set(['F11', 'F12']);

  function queue(event) {
    if (!run || run.ended) return;
    run.queue.push(event);
    run.settled = false;
    run.wakeForEvent();
  }

  document.addEventListener('keydown', (e) => {
    if (!run || run.ended || e.isComposing || e.metaKey || BROWSER_KEYS.has(e.code)) return;
    if (e.target instanceof HTMLElement && e.target.closest('button, label, a')) {
      if (e.code === 'Enter' || e.code === 'Space') return;
    }
    const usage = usageOfKey(e);
    const chars = Array.from(e.key);
    const character = chars.length === 1 ? chars[0].codePointAt(0) : 0;
    if (!usage && !character) return;
    e.preventDefault();
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.getModifierState('NumLock') ? 8 : 0);
    queue([1, usage, modifiers, character]);
  });
  document.addEventListener('keyup', (e) => {
    // Alt let go ends a character typed on the keypad with Alt held.
    if (e.code === 'AltLeft' || e.code === 'AltRight') queue([2, usageOf(e.code), 0, 0]);
  });

  // ------------------------------------------------------------ pointer
  // The screen pixel under a pointer event, from the canvas's content box.
  function pixelOf(e) {
    const box = screen.getBoundingClientRect();
    const style = getComputedStyle(screen);
    const left = box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
    const top = box.top + parseFloat(style.borderTopWidth) + parseFloat(style.paddingTop);
    const width = screen.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = screen.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const x = Math.floor((e.clientX - left) * WIDTH / width);
    const y = Math.floor((e.clientY - top) * HEIGHT / height);
    return [Math.min(Math.max(x, 0), WIDTH - 1), Math.min(Math.max(y, 0), HEIGHT - 1)];
  }
  let lastMove = null;
  screen.addEventListener('pointermove', (e) => {
    const [x, y] = pixelOf(e);
    if (lastMove && lastMove[0] === x && lastMove[1] === y) return;
    lastMove = [x, y];
    queue([3, x, y, 0]);
  });
  screen.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    e.preventDefault();
    const [x, y] = pixelOf(e);
    lastMove = [x, y];
    queue([4, e.button === 0 ? 0 : 1, x, y]);
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

  // The mouse driver's pointer, as the editor draws it (an arrow with its
  // hot spot at the top left, transparent around it), over the screen.
  let arrow = null;
  const arrowCanvas = document.createElement('canvas');
  function pointerShape(image) {
    arrowCanvas.width = image.width;
    arrowCanvas.height = image.height;
    arrowCanvas.getContext('2d').putImageData(image, 0, 0);
    arrow = arrowCanvas;
  }
  const pointer = { visible: false, x: 0, y: 0 };
  function drawPointer(visible, x, y) {
    Object.assign(pointer, { visible, x, y });
    screen.classList.toggle('pointer', visible);
    showLater();
  }

  // ------------------------------------------------------------ picture
  // What shows: the screen with the pointer over it, enlarged as the window
  // enlarges it, to the device pixels of its place on the page: by whole
  // factors with nearest pixels to just above that size, then smoothed
  // down to it, so that each edge between two screen pixels is smoothed
  // over one device pixel at most; whole factors alone when they fit.
  const composite = document.createElement('canvas');
  composite.width = WIDTH;
  composite.height = HEIGHT;
  const compositeContext = composite.getContext('2d');
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d');
  const viewContext = view.getContext('2d');
  let showing = 0;
  function show() {
    showing = 0;
    compositeContext.clearRect(0, 0, WIDTH, HEIGHT);
    compositeContext.drawImage(screen, 0, 0);
    if (pointer.visible && arrow) compositeContext.drawImage(arrow, pointer.x, pointer.y);
    const box = frameBox.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(box.width * ratio));
    const h = Math.max(1, Math.round(box.height * ratio));
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
    }
    const kx = Math.ceil(w / WIDTH), ky = Math.ceil(h / HEIGHT);
    let source = composite;
    if (kx * WIDTH !== w || ky * HEIGHT !== h) {
      if (enlarged.width !== kx * WIDTH || enlarged.height !== ky * HEIGHT) {
        enlarged.width = kx * WIDTH;
        enlarged.height = ky * HEIGHT;
      }
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(composite, 0, 0, enlarged.width, enlarged.height);
      source = enlarged;
      viewContext.imageSmoothingEnabled = true;
      viewContext.imageSmoothingQuality = 'low';
    } else {
      viewContext.imageSmoothingEnabled = false;
    }
    viewContext.drawImage(source, 0, 0, w, h);
  }
  function showLater() {
    if (!showing) showing = requestAnimationFrame(show);
  }
  new ResizeObserver(showLater).observe(frameBox);

  // ------------------------------------------------------------ touch
  // A touch screen lacks keys: a row of them, acting when pressed; and while
  // an entry is open (the mode label at (2, 23) reads *EDIT*, or *CLEAR*
  // after Esc), a text input that brings up the soft keyboard and hands what
  // is typed to the editor as keys.
  for (const button of document.querySelectorAll('#keyrow button')) {
    const press = () => queue([1, +button.dataset.usage, 0, 0]);
    button.addEventListener('pointerdown', (e) => {
      // The text input keeps the focus, and the soft keyboard stays.
      e.preventDefault();
      press();
    });
    // Activated otherwise than by a pointer (a screen reader).
    button.addEventListener('click', (e) => { if (e.detail === 0) press(); });
  }
  const typing = document.getElementById('typing');
  let composing = false;
  function typeWhatIsTyped() {
    if (composing) return;
    const text = typing.value;
    typing.value = '';
    for (const character of Array.from(text)) queue([1, 0, 0, character.codePointAt(0)]);
  }
  typing.addEventListener('compositionstart', () => { composing = true; });
  typing.addEventListener('compositionend', () => {
    composing = false;
    typeWhatIsTyped();
  });
  typing.addEventListener('input', typeWhatIsTyped);
  typing.addEventListener('beforeinput', (e) => {
    // The input stays empty: a deletion or a new line is a key.
    if (e.inputType === 'deleteContentBackward') {
      e.preventDefault();
      queue([1, USAGE.Backspace, 0, 0]);
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      e.preventDefault();
      queue([1, USAGE.Enter, 0, 0]);
    }
  });
  let entryOpen = false;
  function watchEntry(cellText) {
    const open = /\*(EDIT|CLEAR)\*/.test(cellText(2, 23, 9));
    if (open === entryOpen) return;
    entryOpen = open;
    typing.classList.toggle('open', open);
    if (open) {
      typing.focus({ preventScroll: true });
    } else {
      typing.value = '';
      typing.blur();
    }
    fit();
  }

  // ------------------------------------------------------------ bell
  let audio = null;
  function bell() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.2);
    } catch (e) {
      // No sound: no bell.
    }
  }

  // ------------------------------------------------------------ files
  function offer(name, bytes) {
    let link = downloads.querySelector('a[download="' + CSS.escape(name) + '"]');
    if (!link) {
      if (!downloads.firstChild) downloads.append('Written: ');
      link = document.createElement('a');
      link.download = name;
      link.textContent = name;
      // The name is set apart from the text around it, whatever its
      // directions (a right-to-left override in it turns nothing else).
      link.dir = 'auto';
      link.title = 'Download ' + name;
      downloads.append(link);
    }
    if (offered.has(name)) URL.revokeObjectURL(offered.get(name));
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    offered.set(name, url);
    link.href = url;
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // The names in the drawing directory that the editor wrote and closed,
  // renamed or removed since the last look: FS.close, FS.rename and
  // FS.unlink of this run's file system note them as the editor calls them.
  function watchWrites(FS, touched) {
    const note = (path) => {
      if (typeof path !== 'string') return;
      const full = path.startsWith('/') ? path : FS.cwd() + '/' + path.replace(/^(\.\/)+/, '');
      if (full.startsWith(DRAWING + '/')) touched.add(full.slice(DRAWING.length + 1));
    };
    const close = FS.close;
    FS.close = function (stream) {
      // Opened for writing: O_WRONLY or O_RDWR.
      const written = !!stream && (stream.flags & 3) !== 0;
      const path = stream && stream.path;
      const result = close.apply(this, arguments);
      if (written) note(path);
      return result;
    };
    for (const name of ['rename', 'unlink']) {
      const original = FS[name];
      FS[name] = function (from, to) {
        const result = original.apply(this, arguments);
        note(from);
        if (name === 'rename') note(to);
        return result;
      };
    }
  }

  // The drawing directory as the editor left it: the files it wrote since
  // the last look are read, and those new or changed are the editor's own
  // and are offered; nothing else is read.
  function scanFiles(FS, touched) {
    if (!touched.size) return;
    const names = Array.from(touched);
    touched.clear();
    for (const name of names) {
      if (!name || name.includes('/')) continue;
      const path = DRAWING + '/' + name;
      let node = null;
      try {
        node = FS.stat(path);
      } catch (e) {
        node = null;  // removed, or renamed away
      }
      if (!node || !FS.isFile(node.mode)) {
        folder.delete(name);
        continue;
      }
      const bytes = FS.readFile(path);
      if (sameBytes(bytes, folder.get(name))) continue;
      folder.set(name, bytes);
      offer(name, bytes);
    }
  }

  function prepareDrawing(FS) {
    if (!folder) {
      folder = new Map();
      for (const name of FS.readdir('/sample')) {
        const path = '/sample/' + name;
        if (FS.isFile(FS.stat(path).mode)) folder.set(name, FS.readFile(path));
      }
    }
    FS.mkdir(DRAWING);
    for (const [name, bytes] of folder) FS.writeFile(DRAWING + '/' + name, bytes);
    FS.chdir(DRAWING);
  }

  // The names the editor reads: dim.dat and blk.dat as it spells them, and
  // settings files as they are.
  function drawingName(name) {
    const lower = name.toLowerCase();
    if (lower === 'dim.dat' || lower === 'blk.dat') return lower;
    if (lower.endsWith('.rzf') && !name.includes('/')) return name;
    return null;
  }

  // Why the editor could never list a file of this name, or null: a name
  // that starts with a dot (hidden), holds a NUL, or is longer than a file
  // name may be (255 bytes).
  function unlistable(name) {
    if (name.startsWith('.')) return 'a name starting with a dot is hidden from the editor';
    if (name.includes('\0')) return 'a name holding a NUL character';
    if (new TextEncoder().encode(name).length > 255) return 'a name longer than 255 bytes';
    return null;
  }

  // The note below the bar: its sentences, each of text and file names;
  // every name is set apart (<bdi>), so that whatever directions it holds
  // turn nothing else of the note.
  function showNote(sentences) {
    note.replaceChildren();
    for (const words of sentences) {
      if (note.firstChild) note.append(' ');
      for (const word of words) {
        if (typeof word === 'string') {
          note.append(word);
          continue;
        }
        const isolated = document.createElement('bdi');
        isolated.textContent = word.name;
        note.append(isolated);
      }
    }
  }

  function listOf(names) {
    const words = [];
    names.forEach((name, i) => {
      if (i) words.push(', ');
      words.push({ name });
    });
    return words;
  }

  document.getElementById('files').addEventListener('change', async (e) => {
    const input = e.target;
    const loaded = [], refused = [], unloaded = [];
    for (const file of Array.from(input.files)) {
      const name = drawingName(file.name);
      if (!name) {
        refused.push(file.name);
        continue;
      }
      const why = unlistable(name);
      if (why) {
        unloaded.push([name, why]);
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (!folder) folder = new Map();
      folder.set(name, bytes);
      if (run && !run.ended && run.FS) {
        run.FS.writeFile(DRAWING + '/' + name, bytes);
        // Written by the page, not the editor: nothing to look at again.
        run.touched.delete(name);
      }
      loaded.push(name);
    }
    input.value = '';
    const sentences = [];
    if (loaded.length) sentences.push(['Loaded ', ...listOf(loaded), '.']);
    if (refused.length) sentences.push(['Not a drawing file: ', ...listOf(refused), '.']);
    for (const [name, why] of unloaded) sentences.push(['Not loaded: ', { name }, ' (' + why + ').']);
    // dim.dat is read at start-up: the editor starts again with it.
    if (loaded.includes('dim.dat')) {
      sentences.push(['The editor starts again with this dim.dat.']);
      start();
    }
    showNote(sentences);
  });

  // ------------------------------------------------------------ runs
  let compiled = null;
  function compiledModule() {
    if (!compiled) {
      compiled = (WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch('dimedit.wasm'))
        : fetch('dimedit.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)))
        .catch(() => fetch('dimedit.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return compiled;
  }

  function stop(old) {
    if (!old) return;
    old.ended = true;
    old.waker = null;
    clearTimeout(old.timer);
  }

  function start() {
    stop(run);
    endedBox.classList.remove('shown');
    const current = {
      queue: [], settled: false, ended: false, waker: null, timer: 0, FS: null,
      // Names the editor wrote since the page last looked (watchWrites).
      touched: new Set(),
      wakeForEvent() {
        if (!current.waker) return;
        const wake = current.waker;
        current.waker = null;
        clearTimeout(current.timer);
        wake();
      },
    };
    run = current;
    const live = () => run === current && !current.ended;
    const page = {
      takeEvent: () => (live() ? current.queue.shift() : undefined),
      present(image, cellText) {
        if (!live()) return;
        context.putImageData(image, 0, 0);
        showLater();
        watchEntry(cellText);
        if (window.dimeditFirstFrame === undefined) window.dimeditFirstFrame = performance.now();
      },
      pointerShape: (image) => pointerShape(image),
      pointer: (visible, x, y) => live() && drawPointer(visible, x, y),
      settled(flag) { current.settled = flag; },
      bell: () => live() && bell(),
      // The editor's turn ends: it goes on when an event comes, or after ms
      // milliseconds (ms < 0: only for an event).
      wait(ms, wake) {
        if (!live()) return;
        if (current.queue.length) {
          wake();
          return;
        }
        current.waker = wake;
        if (ms >= 0) current.timer = setTimeout(() => current.wakeForEvent(), ms);
      },
      scanFiles(FS) { if (live()) scanFiles(FS, current.touched); },
      prepareDrawing(FS) {
        current.FS = FS;
        watchWrites(FS, current.touched);
        prepareDrawing(FS);
        current.touched.clear();
      },
      ended() {
        if (run !== current) return;
        current.ended = true;
        drawPointer(false, 0, 0);
        watchEntry(() => '');
        endedBox.classList.add('shown');
        document.getElementById('restart').focus();
      },
    };
    createDimedit({
      page,
      instantiateWasm(imports, receive) {
        compiledModule()
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  }

  document.getElementById('restart').addEventListener('click', () => {
    note.textContent = '';
    start();
  });

  // The bars above and below leave the rest of the window to the screen.
  const bar = document.getElementById('bar');
  const touch = document.getElementById('touch');
  function fit() {
    document.documentElement.style.setProperty('--bar', bar.offsetHeight + touch.offsetHeight + 'px');
  }
  new ResizeObserver(fit).observe(bar);
  new ResizeObserver(fit).observe(touch);
  fit();

  // A test (or a user's script) can ask whether the editor has come to rest.
  window.dimeditSettled = () => !!(run && !run.ended && run.settled && run.queue.length === 0);

  start();
})();
