// The page's own script, run at the end of its body: the game's Module, the
// canvas's drawing buffer, the accessible twin of the screen, and the game's
// script started once loader.js has it whole.
'use strict';
// The loader did not run: its file is not on the host (a new page uploaded
// before its files) or was refused. What it would have given, so that the
// page can say so in its one line (at the end).
if (typeof site == 'undefined') {
  var errorLines = [];
  var gameEnded = null;
  var scriptLoaded = null;
  var loaderMissing = document.querySelector('script[src^="loader."]');
}
var canvas = document.getElementById('canvas');
var noScript = document.getElementById('noscript');
noScript.parentNode.removeChild(noScript);
var stage = document.getElementById('stage');

// Browsers allow full screen only from a user's gesture: this button.
var fullscreenButton = document.getElementById('fullscreen');
fullscreenButton.addEventListener('click', function() {
  if (stage.requestFullscreen) {
    stage.requestFullscreen().catch(function() {});
  }
  // Keys belong to the game, not to the button: Space would press it again.
  fullscreenButton.blur();
});
canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

// A phone drops a background page's GPU context, a desktop on a driver
// reset: the browser is asked to give it back (preventDefault), the game
// draws nothing meanwhile, and on its return the OpenGL layer makes what it
// draws with again and the game repaints. Input and the twin go on.
canvas.addEventListener('webglcontextlost', function(event) {
  event.preventDefault();
  callGame('contextLost');
});
canvas.addEventListener('webglcontextrestored', function() {
  callGame('contextRestored');
  canvas.scale = null;  // the viewport and line scale, sent again
  refit(null);
});

function showEnded(status) {
  gameEnded = status;
  document.getElementById('loading').hidden = true;
  document.getElementById('message-title').textContent = 'The game has ended.';
  document.getElementById('fatal').textContent = status === 0 ? '' : errorLines.join('\n');
  document.getElementById('message').className = 'shown';
  canvas.style.visibility = 'hidden';
  twin.textContent = '';
  ring.hidden = true;
  // Nothing is left to show in full screen.
  fullscreenButton.hidden = true;
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(function() {});
  }
}

var Module = {
  canvas: canvas,
  instantiateWasm: function(imports, receiveInstance) {
    wasmCompiled.then(function(module) {
      return WebAssembly.instantiate(module, imports);
    }).then(function(instance) {
      receiveInstance(instance);
    }, function(reason) {
      // Nothing of the game has run: its one line, and no dead canvas.
      if (reason !== 'failed') fail('failed to prepare the WebAssembly: ' + reason);
    });
    return {};
  },
  // The portraits, as files in the working directory where the game opens
  // them by name.
  preRun: function() {
    Module.addRunDependency('portraits');
    portraitsLoaded.then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      site.portraits.forEach(function(entry) {
        Module.FS_createDataFile('/', entry[0], bytes.subarray(entry[1], entry[1] + entry[2]),
                                 true, false, true);
      });
      Module.removeRunDependency('portraits');
    }, function() {});
  },
  postRun: function() {
    document.getElementById('loading').hidden = true;
    refit(null);
    // The twin, once the first frame is out, and from then on after each
    // repaint.
    requestAnimationFrame(function() {
      setTimeout(function() {
        twinStarted = true;
        updateTwin(true);
      }, 0);
    });
    // What makes the game installable and playable without the network,
    // once the first frames are out: fetching it is no race with them. A
    // service worker runs over HTTPS or on this machine; elsewhere the game
    // simply does without.
    setTimeout(function() {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
      if (navigator.serviceWorker) {
        navigator.serviceWorker.register('sw.js').catch(function() {});
      }
    }, 1000);
  },
  // As "tellwick 0 window": the canvas is the game's window; full screen
  // is the page's button.
  arguments: ['0', 'window'],
  print: function(text) { console.log(text); },
  printErr: function(text) {
    // Emscripten's GL emulation announces itself on the same channel as
    // the game's standard error; that is no line of the game's.
    if (/^WARNING: using emscripten GL /.test(text)) return;
    console.error(text);
    errorLines.push(text);
  },
  // exit(): Escape, Exit, or a fatal line at start-up (where a portrait
  // from the worker's cache may be what failed).
  quit: function(status, toThrow) {
    if (status != 0 && !twinStarted && healable()) {
      heal(function() { showEnded(status); });
    } else {
      showEnded(status);
    }
    throw toThrow;
  },
  // The runtime gave up (no WebGL, say): no dead canvas either.
  onAbort: function(what) {
    errorLines.push(String(what));
    showEnded(1);
  },
};

// Calls into the game; exit() unwinds through them as an ExitStatus.
function callGame(name, args) {
  if (gameEnded !== null || !Module.calledRun) return;
  try {
    Module['_' + name].apply(null, args || []);
  } catch (e) {
    if (!(e instanceof ExitStatus)) throw e;
  }
}

// The drawing buffer follows the canvas's size on the page in device
// pixels, within what the GL can draw; the game stretches its 800 x 600
// over it, as over a desktop window.
function fitCanvas(width, height) {
  var gl = Module.ctx;
  if (!gl || gl.isContextLost() || gameEnded !== null || !(width > 0) || !(height > 0)) return;
  var viewport = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
  var most = Math.min(viewport[0], viewport[1], gl.getParameter(gl.MAX_TEXTURE_SIZE),
                      gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
  var shrink = Math.min(1, most / width, most / height);
  var w = Math.max(1, Math.floor(width * shrink));
  var h = Math.max(1, Math.floor(height * shrink));
  var cssWidth = canvas.getBoundingClientRect().width;
  var scale = cssWidth > 0 ? w / cssWidth : 1;
  if (canvas.width == w && canvas.height == h && canvas.scale == scale) return;
  // Even the same size, set again, would clear the picture.
  if (canvas.width != w) canvas.width = w;
  if (canvas.height != h) canvas.height = h;
  canvas.scale = scale;
  // The browser may grant a smaller buffer than asked (it bounds the
  // buffer's area): the picture is drawn over the buffer it has.
  var grantedW = gl.drawingBufferWidth || w;
  var grantedH = gl.drawingBufferHeight || h;
  callGame('canvasResized', [grantedW, grantedH, scale * grantedW / w]);
}
// Refitted when the canvas's size on the page or the pixel ratio changes.
// The observer's count of device pixels is taken where it agrees with the
// ratio (an emulated ratio leaves it at the page's pixels).
function refit(devicePixels) {
  if (!Module.ctx || gameEnded !== null) return;
  var box = canvas.getBoundingClientRect();
  var w = Math.round(box.width * devicePixelRatio);
  var h = Math.round(box.height * devicePixelRatio);
  if (devicePixels && Math.abs(devicePixels.inlineSize - w) <= 1 &&
      Math.abs(devicePixels.blockSize - h) <= 1) {
    w = devicePixels.inlineSize;
    h = devicePixels.blockSize;
  }
  fitCanvas(w, h);
}
if (typeof ResizeObserver == 'function') {
  var resized = function(entries) {
    var entry = entries[entries.length - 1];
    refit(entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]);
  };
  try {
    new ResizeObserver(resized).observe(canvas, {box: 'device-pixel-content-box'});
  } catch (e) {
    new ResizeObserver(resized).observe(canvas);
  }
}
window.addEventListener('resize', function() { refit(null); });
(function watchRatio() {
  if (!window.matchMedia) return;
  matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change',
      function() {
        refit(null);
        watchRatio();
      }, {once: true});
})();

// The accessible twin: after each repaint, the game's visible widgets as
// the page's own elements, over the widgets they stand for (see web/Twin.cpp
// for the lines they come from).
var twin = document.getElementById('twin');
var ring = document.getElementById('ring');
var announcer = document.getElementById('announce');
var twinElements = {};
var twinItems = [];
var fieldItem = null;
var fieldForm = document.createElement('form');
var fieldLabel = document.createElement('label');
var fieldInput = document.createElement('input');
fieldLabel.className = 'unseen';
fieldLabel.htmlFor = 'guess';
fieldLabel.textContent = 'Your guess';
fieldInput.id = 'guess';
fieldInput.type = 'text';
fieldInput.setAttribute('inputmode', 'numeric');
fieldInput.setAttribute('pattern', '[0-9]*');
fieldInput.setAttribute('autocomplete', 'off');
fieldInput.setAttribute('enterkeyhint', 'go');
fieldForm.appendChild(fieldLabel);
fieldForm.appendChild(fieldInput);
var twinQueued = false;
var pointer = null;

var twinStarted = false;
Module.onRepaint = function() {
  if (twinQueued || !twinStarted) return;
  twinQueued = true;
  Promise.resolve().then(function() {
    twinQueued = false;
    updateTwin(false);
  });
};

function updateTwin(force) {
  if (gameEnded !== null || !Module.calledRun) return;
  var lines = Module._twinDescribe(force ? 1 : 0);
  if (lines) applyTwin(Module.UTF8ToString(lines));
  keepFieldFocus();
  placeRing();
}

// "name won tries=3" as {name: true, won: true, tries: '3'}.
function facts(words) {
  var known = {};
  (words || '').split(' ').forEach(function(word) {
    if (!word) return;
    var at = word.indexOf('=');
    if (at < 0) known[word] = true;
    else known[word.slice(0, at)] = word.slice(at + 1);
  });
  return known;
}

function parseItem(line) {
  var f = line.split('\t');
  return {line: line, kind: ['text', 'button', 'avatar', 'field'][+f[0]], id: f[1],
          parent: f[2],
          x: f[3] / 10, y: f[4] / 10, w: f[5] / 10, h: f[6] / 10, focused: f[7] == '1',
          most: +f[8],
          colour: f[9], facts: facts(f[10]), text: f.slice(11).join(' ')};
}

// Each screen's heading: the title's and the avatar screen's are their
// first line; the others have none on the screen, so the twin adds one.
var HEADINGS = {game: 'Game', credits: 'Credits'};

function makeElement(item) {
  if (item.kind == 'field') return fieldForm;
  if (item.kind == 'group') {
    var group = document.createElement('div');
    group.setAttribute('role', 'group');
    return group;
  }
  var element = document.createElement(
      {text: 'p', heading: 'h2', addedHeading: 'h2'}[item.kind] || 'button');
  if (item.kind == 'addedHeading') element.className = 'unseen';
  if (item.kind == 'button' || item.kind == 'avatar') {
    element.type = 'button';
    // Enter, Space and an assistive technology's action on the element all
    // come as a click (a pointer's presses go to the canvas): each presses
    // the widget and holds the page's focus as Enter does, so that a new
    // screen's first control takes it.
    element.addEventListener('click', function() {
      if (document.activeElement !== element) element.focus({preventScroll: true});
      var args = pointer ? [1, pointer[0], pointer[1]] : [0, 0, 0];
      callGame('twinPress', [+element.dataset.id].concat(args));
    });
  }
  return element;
}

// "3-1-7-9-8.25", a contestant's record, with its meaning.
function recordText(text) {
  var parts = /^(\d+)-(\d+)-(\d+)-(\d+)-(.*)$/.exec(text);
  if (!parts) return text;
  if (!isFinite(parseFloat(parts[5]))) return 'no rounds played yet';
  return 'wins ' + parts[1] + ', losses ' + parts[2] + ', best ' + parts[3] + ', worst ' +
         parts[4] + ', average ' + parts[5];
}

// Only what changed is written: a write, even of the same value, costs
// the page a new layout.
function fill(element, item) {
  // The input may hold what the game refused.
  if (item.kind == 'field' && fieldInput.value != item.text) fieldInput.value = item.text;
  if (element.line === item.line) return;
  element.line = item.line;
  var text = item.facts.record ? recordText(item.text) : item.text;
  if (item.kind == 'group') {
    if (element.getAttribute('aria-label') != text) element.setAttribute('aria-label', text);
    return;
  }
  if (item.kind == 'addedHeading') {
    if (element.textContent != text) element.textContent = text;
    return;
  }
  element.dataset.id = item.id;
  var box = [item.x / 8 + '%', (600 - item.y - item.h) / 6 + '%', item.w / 8 + '%',
             item.h / 6 + '%'];
  if (element.box != box.join()) {
    element.box = box.join();
    element.style.left = box[0];
    element.style.top = box[1];
    element.style.width = box[2];
    element.style.height = box[3];
  }
  if (item.kind == 'field') {
    if (item.most > 0) fieldInput.maxLength = item.most;
  } else if (element.textContent != text) {
    element.textContent = text;
  }
}

// The controls on show say which screen this is.
function screenOf(items) {
  return items.filter(function(i) { return i.kind != 'text'; })
              .map(function(i) { return i.id; }).join(' ');
}

// The twin's elements in reading order: the screen's heading first; a
// contestant's lines in a group named by the contestant, where the first of
// them comes (the player's scoreboard in the player's group); the rest as
// the outline orders them. Returns [[item, children or null], ...].
function readingOrder(items) {
  var screen = null;
  items.forEach(function(item) { screen = screen || item.facts.screen; });
  var order = [];
  var groups = {};
  if (HEADINGS[screen]) {
    order.push([{kind: 'addedHeading', id: 'heading', line: screen, facts: {},
                 text: HEADINGS[screen]}, null]);
  }
  var headed = !HEADINGS[screen] && screen;
  items.forEach(function(item) {
    if (headed && item.kind == 'text' && item.facts.screen) {
      item = Object.create(item);
      item.kind = 'heading';
      headed = false;
    }
    var group = item.facts.group;
    if (!group) {
      order.push([item, null]);
      return;
    }
    if (!groups[group]) {
      groups[group] = [];
      order.push([{kind: 'group', id: 'group' + group, facts: {}, text: ''}, groups[group]]);
    }
    groups[group].push([item, null]);
    if (item.facts.name) {
      order[order.length - 1][0].text = item.text;
      order[order.length - 1][0].line = item.text;
    }
  });
  // A group's name may come after its first line: each group found again.
  order.forEach(function(entry) {
    if (entry[0].kind != 'group') return;
    entry[1].forEach(function(child) {
      if (child[0].facts.name) entry[0].line = entry[0].text = child[0].text;
    });
  });
  return order;
}

// Puts the elements of order into container, in order; what stays where it
// was is not moved (moving an element would take the focus from it).
function place(container, order) {
  var previous = null;
  order.forEach(function(entry) {
    var item = entry[0];
    var element = twinElements[item.id];
    if (!element) {
      element = makeElement(item);
      element.kind = item.kind;
      element.twinId = item.id;
      twinElements[item.id] = element;
    }
    fill(element, item);
    var next = previous ? previous.nextSibling : container.firstChild;
    if (element !== next) container.insertBefore(element, next);
    previous = element;
    if (entry[1]) place(element, entry[1]);
  });
  // Anything after the last (left by an earlier screen) goes.
  while (previous ? previous.nextSibling : container.firstChild) {
    var extra = previous ? previous.nextSibling : container.firstChild;
    container.removeChild(extra);
  }
}

function applyTwin(lines) {
  var items = lines ? lines.replace(/\n$/, '').split('\n').map(parseItem) : [];
  var hadFocus = twin.contains(document.activeElement);
  var order = readingOrder(items);
  var wanted = {};
  (function collect(entries, parent) {
    entries.forEach(function(entry) {
      wanted[entry[0].id] = [entry[0].kind, parent];
      if (entry[1]) collect(entry[1], entry[0].id);
    });
  })(order, null);
  // What went goes first, so that what stays never moves: moving an
  // element would take the focus from it.
  Object.keys(twinElements).forEach(function(id) {
    var element = twinElements[id];
    var want = wanted[id];
    var parentId = element.parentNode && element.parentNode !== twin ?
        element.parentNode.twinId : null;
    if (!want || want[0] != element.kind || (want[1] || null) != (parentId || null)) {
      if (element.parentNode) element.parentNode.removeChild(element);
      delete twinElements[id];
    }
  });
  place(twin, order);
  if (screenOf(items) == screenOf(twinItems)) announce(twinItems, items);
  entered = false;
  twinItems = items;
  fieldItem = items.filter(function(i) { return i.kind == 'field'; })[0] || null;
  // The control that had the focus went with its screen: the new screen's
  // first control takes it.
  if (hadFocus && !twin.contains(document.activeElement)) {
    var first = twin.querySelector('button, input');
    if (first) first.focus();
  }
}

// Sentences joined as sentences: a full stop where none ends them.
function sentences(parts) {
  return parts.map(function(part) {
    return /[.!?]$/.test(part) ? part : part + '.';
  }).join(' ');
}

// "A", "A and B", "A, B and C".
function names(list) {
  return list.length < 2 ? list.join('')
                         : list.slice(0, -1).join(', ') + ' and ' + list[list.length - 1];
}

// What changed on the same screen, in the game's own words: the lines at
// the screen's top level (the hint, a refusal, the verdict, the range),
// the hint again after each guess even when it is the same (a guess: the
// round's tries went up, or Enter was pressed in the field), then each
// contestant's new result, after the name, with "won" for the round's
// winners. At the round's end, the secret instead of the range, and who won.
var entered = false;
function announce(before, after) {
  var was = {};
  before.forEach(function(i) { was[i.id] = i.text; });
  var field = after.filter(function(i) { return i.kind == 'field'; })[0];
  var fieldBefore = before.filter(function(i) { return i.kind == 'field'; })[0];
  var guessed = entered ||
      !!(field && fieldBefore && field.facts.tries !== fieldBefore.facts.tries);
  var ended = !!(field && field.facts.secret !== undefined && fieldBefore &&
                 fieldBefore.facts.secret === undefined);
  var top = [], rest = [], nested = [], winners = [];
  after.forEach(function(item) {
    if (item.kind != 'text') return;
    var lettered = /[A-Za-z]/.test(item.text);
    var changed = was[item.id] !== item.text;
    if (item.facts.screen) {
      if (lettered && (changed || guessed)) top.push(item.text);
      else if (changed && !ended) rest.push(item.text);
    } else if (item.facts.name && item.facts.won && ended) {
      winners.push(item.text);
    } else if (changed && lettered && item.facts.group) {
      var name = after.filter(function(i) {
        return i.facts.name && i.facts.group == item.facts.group;
      })[0];
      if (name && name !== item) {
        nested.push(name.text + ', ' + item.text + (name.facts.won ? ', won' : ''));
      }
    }
  });
  if (ended) rest.push('The secret number was ' + field.facts.secret);
  if (winners.length) nested.push(names(winners) + ' won');
  var message = sentences(top.concat(rest, nested));
  if (!message) return;
  var line = document.createElement('p');
  line.textContent = message;
  announcer.appendChild(line);
  while (announcer.childNodes.length > 8) announcer.removeChild(announcer.firstChild);
}

// Whenever the twin's input has the page's focus, the game's field has the
// game's: a click on it gives it (at most once per event).
var fieldPressed = false;
function keepFieldFocus() {
  if (document.activeElement !== fieldInput || !fieldItem || fieldItem.focused || fieldPressed) {
    return;
  }
  fieldPressed = true;
  setTimeout(function() { fieldPressed = false; }, 0);
  callGame('twinPress', [+fieldItem.id, 0, 0, 0]);
}

function placeRing() {
  var element = document.activeElement === fieldInput ? fieldForm : document.activeElement;
  if (!element || element.parentNode !== twin || gameEnded !== null) {
    if (!ring.hidden) ring.hidden = true;
    return;
  }
  if (ring.box != element.box) {
    ring.box = element.box;
    ['left', 'top', 'width', 'height'].forEach(function(side) {
      ring.style[side] = element.style[side];
    });
  }
  ring.hidden = false;
}
twin.addEventListener('focusin', function() {
  placeRing();
  setTimeout(keepFieldFocus, 0);
});
twin.addEventListener('focusout', function() { setTimeout(placeRing, 0); });

// What a keyboard types into the input without key events the game could
// take (a phone's keypad, an input method), sent on as typed keys.
fieldInput.addEventListener('input', function() {
  var now = fieldInput.value;
  var was = fieldItem ? fieldItem.text : '';
  var same = 0;
  while (same < now.length && same < was.length && now[same] == was[same]) same++;
  for (var i = same; i < was.length; i++) callGame('twinKey', [8]);
  for (var j = same; j < now.length; j++) {
    var code = now.charCodeAt(j);
    if (code < 256) callGame('twinKey', [code]);
  }
  updateTwin(true);
});
// An assistive technology's action on the input: a click, which focuses
// no input by itself.
fieldInput.addEventListener('click', function() {
  if (document.activeElement !== fieldInput) fieldInput.focus();
});
fieldInput.addEventListener('keydown', function(event) {
  if (event.keyCode == 13) entered = true;
});
// Enter that came as no key the game took (a keypad's "go").
fieldForm.addEventListener('submit', function(event) {
  event.preventDefault();
  entered = true;
  callGame('twinKey', [13]);
  updateTwin(true);
});

canvas.addEventListener('mousemove', function(event) {
  var box = canvas.getBoundingClientRect();
  pointer = [Math.round((event.clientX - box.left) * canvas.width / box.width),
             Math.round((event.clientY - box.top) * canvas.height / box.height)];
});
canvas.addEventListener('mouseleave', function() { pointer = null; });
// The mouse on the canvas plays as it always has: the page's focus leaves
// the twin before the game sees the press (registered before the game's
// own listeners, so it runs first).
// A press on the focused field keeps it (a tap while typing leaves a
// phone's keypad open, without closing and opening it again).
window.addEventListener('mousedown', function(event) {
  if (event.target !== canvas || !twin.contains(document.activeElement)) return;
  if (document.activeElement === fieldInput) {
    var box = fieldForm.getBoundingClientRect();
    if (event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top &&
        event.clientY <= box.bottom) {
      return;
    }
  }
  document.activeElement.blur();
}, true);
// A control the size of the game's takes a finger's tap around it too,
// where no other control is: at least 44 x 44 page pixels, and reachTouch
// beyond its edges. A tap there is a tap at its middle (glut_input.js asks
// touchPoint where each touch's start goes).
var reachTouch = 16;
var touchAt = null;  // where the current touch goes, in page pixels
function touchTarget(x, y) {
  if (gameEnded !== null) return null;
  var best = null;
  var bestDistance = Infinity;
  var controls = twin.querySelectorAll('button, form');
  for (var i = 0; i < controls.length; i++) {
    var box = controls[i].getBoundingClientRect();
    if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) return null;
    var dx = Math.max(box.left - x, 0, x - box.right);
    var dy = Math.max(box.top - y, 0, y - box.bottom);
    if (dx <= Math.max(reachTouch, (44 - box.width) / 2) &&
        dy <= Math.max(reachTouch, (44 - box.height) / 2) && dx + dy < bestDistance) {
      bestDistance = dx + dy;
      best = [box.left + box.width / 2, box.top + box.height / 2];
    }
  }
  return best;
}
Module.touchArea = stage;
Module.touchPoint = function(x, y) {
  var point = touchTarget(x, y);
  touchAt = point || [x, y];
  return point;
};

// A tap on the guess field (or beside it) puts the page's focus in the
// input within the tap, which opens a phone's keypad; a tap elsewhere on the
// game closes it.
stage.addEventListener('touchend', function(event) {
  var touch = event.changedTouches[0];
  var at = touchAt;
  touchAt = null;
  if (!touch || !at || !fieldForm.parentNode) return;
  var box = fieldForm.getBoundingClientRect();
  if (at[0] >= box.left && at[0] <= box.right && at[1] >= box.top && at[1] <= box.bottom) {
    fieldInput.focus();
  } else if (document.activeElement === fieldInput &&
             (touch.target === canvas || at[0] != touch.clientX || at[1] != touch.clientY)) {
    fieldInput.blur();
  }
});

// A phone on its side with its keypad open leaves a strip of the screen:
// the header steps aside, and the picture takes the whole height the
// keypad leaves (the visual viewport), so that the hint stays readable.
// The keypad is taken to be open while the guess field has the focus on a
// touch screen held wider than tall and the visible height is well below
// the tallest seen at this width.
var tallest = {};
function fitKeypad() {
  var view = window.visualViewport;
  if (!view) return;
  var width = Math.round(view.width);
  tallest[width] = Math.max(tallest[width] || 0, view.height);
  var open = navigator.maxTouchPoints > 0 && document.activeElement === fieldInput &&
      tallest[width] < view.width && view.height < 0.8 * tallest[width];
  var root = document.documentElement;
  if (open) {
    root.style.setProperty('--visible-top', view.offsetTop + 'px');
    root.style.setProperty('--visible-height', view.height + 'px');
  }
  if (root.classList.contains('keypad') != open) root.classList.toggle('keypad', open);
}
if (window.visualViewport) {
  visualViewport.addEventListener('resize', fitKeypad);
  visualViewport.addEventListener('scroll', fitKeypad);
  fitKeypad();
}
fieldInput.addEventListener('focus', fitKeypad);
fieldInput.addEventListener('blur', fitKeypad);

if (typeof loaderMissing != 'undefined') {
  Module.printErr('failed to load ' + (loaderMissing ? loaderMissing.getAttribute('src')
                                                     : 'the page\'s loader') + ': it did not come');
  showEnded(1);
}

// The game's script runs once it has come whole.
if (scriptLoaded) {
  scriptLoaded.then(function() {
    if (!failed) runGameScript();
  }, function() {});
}
