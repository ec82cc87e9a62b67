// The page's part for a touch screen: taps beside a small control taken as
// taps on it, the guess field's input focused by a tap (which opens a
// phone's keypad), and the picture above the keypad on a phone on its side.
// Gives the game's input (glut_input.js) the area its touches are taken
// over and where a touch's start goes.
'use strict';
if (window.tellwick) tellwick.part('touch', function(page) {
  var canvas = page.screen.canvas;
  var stage = page.screen.stage;
  var twin = document.getElementById('twin');
  var fieldForm = page.twin.form;
  var fieldInput = page.twin.input;

  // A control the size of the game's takes a finger's tap around it too,
  // where no other control is: at least 44 x 44 page pixels, and reachTouch
  // beyond its edges. A tap there is a tap at its middle.
  var reachTouch = 16;
  var touchAt = null;  // where the current touch goes, in page pixels
  function touchTarget(x, y) {
    if (page.ended !== null) return null;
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

  // A tap on the guess field (or beside it) puts the page's focus in the
  // input within the tap, which opens a phone's keypad; a tap elsewhere on
  // the game closes it.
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
  // The keypad is taken to be open while the guess field has the focus on
  // a touch screen held wider than tall and the visible height is well
  // below the tallest seen at this width.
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

  return {
    area: stage,
    // Where a touch that starts at (x, y) goes: a control's middle, or
    // null where it stays.
    point: function(x, y) {
      var point = touchTarget(x, y);
      touchAt = point || [x, y];
      return point;
    },
  };
});
