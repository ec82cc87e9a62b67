// Corrections to Emscripten's GLUT input handling, made before glutInit
// registers its listeners:
// - a motion callback gets where the pointer is now, not where it was at the
//   event before;
// - Backspace and Delete reach the keyboard callback as characters 8 and 127,
//   as with GLUT on the desktop, instead of as special keys that a program
//   without a special-key callback never sees;
// - Tab stays the page's, to move between its elements, and so do the keys
//   an input method is composing (keyCode 229): the page's input sends on
//   what they type;
// - keys pressed on a button of the page are that button's, Escape apart,
//   which ends the game from anywhere;
// - each repaint tells the page (Module.onRepaint), which keeps its
//   accessible twin of the screen up to date;
// - once the program has called exit(), no event reaches it any more (its
//   screens are gone), and the ExitStatus that exit() throws to unwind stays
//   out of the console;
// - the canvas keeps the size the page gave it when the window is made;
// - wheel and touch events are taken on the canvas instead of the window:
//   browsers make such listeners on the window passive, so GLUT's
//   preventDefault there only earns a console warning, and a tap would also
//   give the mouse events the browser makes of it.
mergeInto(LibraryManager.library, {
  // Every GLUT program calls glutInit, so this brings the corrections in.
  glutInit__deps: ['$Browser', '$tellwickGlutInput'],
  $tellwickGlutInput__deps: ['$GLUT', '$Browser'],
  $tellwickGlutInput__postset: 'tellwickGlutInput();',
  $tellwickGlutInput: function() {
    GLUT.onMousemove = function(event) {
      var lastX = Browser.mouseX;
      var lastY = Browser.mouseY;
      Browser.calculateMouseEvent(event);
      var x = Browser.mouseX;
      var y = Browser.mouseY;
      if (x == lastX && y == lastY) return;
      var func = 0;
      if (GLUT.buttons == 0) {
        if (event.target == Module['canvas']) func = GLUT.passiveMotionFunc;
      } else {
        func = GLUT.motionFunc;
      }
      if (!func) return;
      event.preventDefault();
      GLUT.saveModifiers(event);
      {{{ makeDynCall('vii', 'func') }}}(x, y);
    };

    var specialKey = GLUT.getSpecialKey;
    GLUT.getSpecialKey = function(keycode) {
      if (keycode == 8 || keycode == 46) return null;
      return specialKey(keycode);
    };
    var asciiKey = GLUT.getASCIIKey;
    GLUT.getASCIIKey = function(event) {
      if (event['keyCode'] == 9 || event['keyCode'] == 229) return null;
      if (!event['ctrlKey'] && !event['altKey'] && !event['metaKey']) {
        if (event['keyCode'] == 8) return 8;
        if (event['keyCode'] == 46) return 127;
      }
      return asciiKey(event);
    };

    ['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp',
     'onMouseWheel', 'touchHandler'].forEach(function(name) {
      var handler = GLUT[name];
      var keys = name == 'onKeydown' || name == 'onKeyup';
      GLUT[name] = function(event) {
        if (ABORT) return;
        if (keys && event.target && event.target.tagName == 'BUTTON' && event['keyCode'] != 27) {
          return;
        }
        try {
          handler(event);
        } catch (e) {
          if (!(e instanceof ExitStatus)) throw e;
        }
      };
    });

    var wheel = GLUT.onMouseWheel;
    GLUT.onMouseWheel = function() {};
    GLUT.touchHandler = function() {};
    var canvas = Module['canvas'];
    canvas.addEventListener('wheel', wheel, {passive: false});
    // As GLUT's own: one finger is the mouse. The browser is kept from making
    // mouse events of its own where it lets the page say so: a touchstart
    // during scrolling cannot be cancelled, and trying only earns a warning.
    // Touches are taken over the page's touch area (Module.touchArea, the
    // canvas unless told): where Module.touchPoint(x, y) gives a point for a
    // touch's start (a tap beside a small control, taken as a tap on it), all
    // of that touch goes to the canvas there; other touches off the canvas
    // are the page's.
    var mouseTypes = {touchstart: 'mousedown', touchmove: 'mousemove', touchend: 'mouseup'};
    var redirected = null;
    function touch(event) {
      if (ABORT) return;
      var main = event.changedTouches[0];
      if (event.type == 'touchstart') {
        redirected = Module['touchPoint'] ? Module['touchPoint'](main.clientX, main.clientY) : null;
      }
      var target = main.target;
      var x = main.clientX;
      var y = main.clientY;
      if (redirected) {
        target = canvas;
        x = redirected[0];
        y = redirected[1];
      } else if (target !== canvas) {
        return;
      }
      var mouse = document.createEvent('MouseEvent');
      mouse.initMouseEvent(mouseTypes[event.type], true, true, window, 1,
                           main.screenX + x - main.clientX, main.screenY + y - main.clientY, x, y,
                           false, false, false, false, 0, null);
      target.dispatchEvent(mouse);
      if (event.cancelable) event.preventDefault();
    }
    if ('ontouchstart' in document.documentElement) {
      var area = Module['touchArea'] || canvas;
      Object.keys(mouseTypes).forEach(function(type) {
        area.addEventListener(type, touch, {passive: false});
      });
    }

    var quit = quit_;
    quit_ = function(status, toThrow) {
      ABORT = true;
      quit(status, toThrow);
    };
  },

  // The page has sized the canvas already (screen.js), before the context
  // is made: the window size the game asks for is only noted.
  glutInitWindowSize__deps: ['$GLUT'],
  glutInitWindowSize: function(width, height) {
    GLUT.initWindowWidth = width;
    GLUT.initWindowHeight = height;
  },

  glutSwapBuffers: function() {
    if (Module['onRepaint']) Module['onRepaint']();
  },
});
