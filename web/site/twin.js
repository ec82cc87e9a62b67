// The page's part for the accessible twin: after each repaint, the game's
// visible widgets as the page's own elements over the widgets they stand
// for (see web/Twin.cpp for the lines they come from), the focus ring, the
// guess field's input, and the live region that says what changed. Gives
// the others the input and its form, and the twin's state.
'use strict';
if (window.tellwick) tellwick.part('twin', function(page) {
  var canvas = page.screen.canvas;
  var twin = document.getElementById('twin');
  var ring = document.getElementById('ring');
  var announcer = document.getElementById('announce');
  var elements = {};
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
  var queued = false;
  var started = false;
  // Where the mouse is over the canvas, in buffer pixels, or null.
  var pointer = null;

  var self = {
    form: fieldForm,
    input: fieldInput,
    // The screen's items as the game last described them, and its field.
    items: [],
    field: null,
    // Called through self, so that a wrapper (the benchmark's timer) sees
    // every update.
    update: function(force) {
      if (page.ended !== null || !page.runtime.running()) return;
      var lines = page.runtime.call('twinDescribe', [force ? 1 : 0]);
      if (lines) applyTwin(page.runtime.text(lines));
      keepFieldFocus();
      placeRing();
    },
  };

  // The twin, once the first frame is out, and from then on after each
  // repaint.
  page.on('start', function() {
    started = true;
    self.update(true);
  });
  page.on('repaint', function() {
    if (queued || !started) return;
    queued = true;
    Promise.resolve().then(function() {
      queued = false;
      self.update(false);
    });
  });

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
            parent: f[2], x: f[3] / 10, y: f[4] / 10, w: f[5] / 10, h: f[6] / 10,
            focused: f[7] == '1', most: +f[8], colour: f[9], facts: facts(f[10]),
            text: f.slice(11).join(' ')};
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
      // Enter, Space and an assistive technology's action on the element
      // all come as a click (a pointer's presses go to the canvas): each
      // presses the widget and holds the page's focus as Enter does, so
      // that a new screen's first control takes it.
      element.addEventListener('click', function() {
        if (document.activeElement !== element) element.focus({preventScroll: true});
        var args = pointer ? [1, pointer[0], pointer[1]] : [0, 0, 0];
        page.runtime.call('twinPress', [+element.dataset.id].concat(args));
        // After Reset the keyboard's next step is a guess: the field takes
        // the focus, the game's field too, as a click on it gives it. (The
        // mouse's click on Reset reaches the canvas: the desktop's rule.)
        if (element.reset && self.field) fieldInput.focus();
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
    element.reset = item.kind == 'button' && item.facts.screen == 'game' && item.text == 'Reset';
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
  // contestant's lines in a group named by the contestant, where the first
  // of them comes (the player's scoreboard in the player's group); the rest
  // as the outline orders them. Returns [[item, children or null], ...].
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

  // Puts the elements of order into container, in order; what stays where
  // it was is not moved (moving an element would take the focus from it).
  function place(container, order) {
    var previous = null;
    order.forEach(function(entry) {
      var item = entry[0];
      var element = elements[item.id];
      if (!element) {
        element = makeElement(item);
        element.kind = item.kind;
        element.twinId = item.id;
        elements[item.id] = element;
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
    Object.keys(elements).forEach(function(id) {
      var element = elements[id];
      var want = wanted[id];
      var parentId = element.parentNode && element.parentNode !== twin ?
          element.parentNode.twinId : null;
      if (!want || want[0] != element.kind || (want[1] || null) != (parentId || null)) {
        if (element.parentNode) element.parentNode.removeChild(element);
        delete elements[id];
      }
    });
    place(twin, order);
    if (screenOf(items) == screenOf(self.items)) announce(self.items, items);
    entered = false;
    self.items = items;
    self.field = items.filter(function(i) { return i.kind == 'field'; })[0] || null;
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
  // winners. At the round's end, the secret instead of the range, and who
  // won.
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

  // Whenever the twin's input has the page's focus, the game's field has
  // the game's: a click on it gives it (at most once per event).
  var fieldPressed = false;
  function keepFieldFocus() {
    if (document.activeElement !== fieldInput || !self.field || self.field.focused ||
        fieldPressed) {
      return;
    }
    fieldPressed = true;
    setTimeout(function() { fieldPressed = false; }, 0);
    page.runtime.call('twinPress', [+self.field.id, 0, 0, 0]);
  }

  function placeRing() {
    var element = document.activeElement === fieldInput ? fieldForm : document.activeElement;
    if (!element || element.parentNode !== twin || page.ended !== null) {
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
    var was = self.field ? self.field.text : '';
    var same = 0;
    while (same < now.length && same < was.length && now[same] == was[same]) same++;
    for (var i = same; i < was.length; i++) page.runtime.call('twinKey', [8]);
    for (var j = same; j < now.length; j++) {
      var code = now.charCodeAt(j);
      if (code < 256) page.runtime.call('twinKey', [code]);
    }
    self.update(true);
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
    page.runtime.call('twinKey', [13]);
    self.update(true);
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
      if (event.clientX >= box.left && event.clientX <= box.right &&
          event.clientY >= box.top && event.clientY <= box.bottom) {
        return;
      }
    }
    document.activeElement.blur();
  }, true);

  return self;
});
