// The page's part for the readable panel: where the screen is taller than
// the picture (a phone upright, a narrow window), the free space below it
// shows the twin's lines as text a player reads without zooming; on a phone
// on its side with the keypad open, where the picture is too small for its
// hint, the range and the hint beside it. The same words the twin gives a
// screen reader (which is why the panel itself is hidden from one), and no
// control: it takes no input. Gives the others its element.
'use strict';
if (window.tellwick) tellwick.part('panel', function(page) {
  var panel = document.getElementById('panel');
  var twin = document.getElementById('twin');
  var screen = document.getElementById('screen');
  var stage = page.screen.stage;
  var root = document.documentElement;
  // Below this much free height, three lines of the panel would not fit.
  var leastFree = 96;
  // The hint's letters are a thirtieth of the picture's height: below this,
  // under 16 page pixels.
  var leastReadable = 480;

  // The twin's lines, in its reading order: [{text, heading, group, won}].
  function lines() {
    var byId = {};
    page.twin.items.forEach(function(item) { byId[item.id] = item; });
    var out = [];
    (function walk(container, group) {
      for (var element = container.firstElementChild; element;
           element = element.nextElementSibling) {
        if (element.getAttribute('role') == 'group') {
          walk(element, element);
        } else if ((element.tagName == 'P' || element.tagName == 'H2') &&
                   !element.classList.contains('unseen')) {
          var item = byId[element.twinId] || {facts: {}};
          out.push({text: element.textContent, heading: element.tagName == 'H2',
                    group: group, name: !!item.facts.name, won: !!item.facts.won});
        }
      }
    })(twin, null);
    return out;
  }

  function keyOf(all) {
    return JSON.stringify(all.map(function(l) {
      return [l.text, l.heading, !!l.group, l.name, l.won];
    }));
  }

  // What the panel shows now: the page comes with the title's heading in
  // it, which stays as it is when the title's lines come.
  function showing() {
    return Array.prototype.map.call(panel.querySelectorAll('.line'), function(span) {
      var kind = span.classList;
      return {text: span.textContent, heading: kind.contains('heading'),
              group: span.parentNode.className == 'contestant', name: kind.contains('name'),
              won: kind.contains('won')};
    });
  }

  // One block per line at the screen's top level, first (the range, the
  // hint or verdict), then one per contestant: the name on its own line,
  // the rest after it.
  var shown = keyOf(showing());
  function render() {
    var all = lines();
    var key = keyOf(all);
    fit();
    if (key === shown) return;
    shown = key;
    var blocks = [];
    var groups = [];
    all.forEach(function(line) {
      var span = document.createElement('span');
      span.className = 'line' + (line.name ? ' name' : '') + (line.won ? ' won' : '') +
                       (line.heading ? ' heading' : '');
      span.textContent = line.text;
      var at = line.group ? groups.indexOf(line.group) : -1;
      if (line.group && at < 0) {
        groups.push(line.group);
        var block = document.createElement('div');
        block.className = 'contestant';
        blocks.push(block);
        line.group.panelBlock = block;
      }
      if (line.group) {
        line.group.panelBlock.appendChild(span);
      } else {
        var top = document.createElement('div');
        top.className = 'top';
        top.appendChild(span);
        blocks.push(top);
      }
    });
    while (panel.firstChild) panel.removeChild(panel.firstChild);
    blocks.filter(function(b) { return b.className == 'top'; })
        .concat(blocks.filter(function(b) { return b.className != 'top'; }))
        .forEach(function(block) { panel.appendChild(block); });
  }

  // Shown where there is room below the picture, or beside it with the
  // keypad open when the picture is too small for its hint.
  function fit() {
    var box = screen.getBoundingClientRect();
    var free = stage.clientHeight - box.height;
    var keypad = root.classList.contains('keypad');
    var below = !keypad && free >= leastFree;
    var beside = keypad && box.height < leastReadable;
    if (root.classList.contains('panel-below') != below) root.classList.toggle('panel-below', below);
    if (root.classList.contains('panel-beside') != beside) {
      root.classList.toggle('panel-beside', beside);
    }
    if (!root.classList.contains('fitted')) root.classList.add('fitted');
  }

  var update = page.twin.update;
  page.twin.update = function(force) {
    update.call(page.twin, force);
    render();
  };
  window.addEventListener('resize', fit);
  if (window.visualViewport) visualViewport.addEventListener('resize', fit);
  new MutationObserver(fit).observe(root, {attributes: true, attributeFilter: ['class']});
  page.on('run', fit);
  fit();

  return {element: panel, fit: fit};
});
