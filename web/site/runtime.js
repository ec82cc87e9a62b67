// The page's part for the game's runtime: Emscripten's Module, built here
// and nowhere else, which the game's script takes from the page when the
// loader runs it; and the way into the game for the other parts. Without the
// loader nothing starts: then this says which file did not come.
'use strict';
if (window.tellwick) {
  tellwick.part('runtime', function(page) {
    // Once the game's start has run its last step.
    var started = false;
    var Module = window.Module = {
      canvas: page.screen.canvas,
      instantiateWasm: function(imports, receiveInstance) {
        page.downloads.wasm.then(function(module) {
          return WebAssembly.instantiate(module, imports);
        }).then(function(instance) {
          // The game starts in a turn of its own, after its script's.
          page.turn().then(function() { receiveInstance(instance); });
        }, function(reason) {
          // Nothing of the game has run: its one line, and no dead canvas.
          if (reason !== 'failed') page.fail('failed to prepare the WebAssembly: ' + reason);
        });
        return {};
      },
      // The game runs once the portraits' downloads have come (asked for
      // now, if the page has not painted yet); they are made into files only
      // after its first frame (the title shows none).
      preRun: function() {
        page.downloads.needed();
        Module.addRunDependency('portraits');
        page.portraits.came.then(function() {
          Module.removeRunDependency('portraits');
        }, function() {});
      },
      // The game's main only prepares; the rest of its start is a step a
      // turn (startStep), so that no turn keeps the page busy long. The
      // last step enters the GLUT loop, which leaves by unwinding.
      postRun: function step() {
        page.turn().then(function() {
          if (page.ended !== null) return;
          try {
            if (Module._startStep()) return step();
          } catch (e) {
            if (e instanceof ExitStatus) return;
            // As an exception that ends main would.
            if (e !== 'unwind') Module.quit(1, e);
          }
          started = true;
          page.emit('run');
          requestAnimationFrame(function() {
            setTimeout(function() { page.emit('start'); }, 0);
          });
        });
      },
      // As "tellwick 0 window": the canvas is the game's window; full
      // screen is the page's button.
      arguments: ['0', 'window'],
      print: function(text) { console.log(text); },
      printErr: function(text) {
        // Emscripten's GL emulation announces itself on the same channel as
        // the game's standard error; that is no line of the game's.
        if (/^WARNING: using emscripten GL /.test(text)) return;
        page.error(text);
      },
      // exit(), or an exception that ended main: its text is the reason.
      quit: function(status, toThrow) {
        page.quit(status, toThrow instanceof ExitStatus ? null : String(toThrow));
        throw toThrow;
      },
      // The runtime gave up (no WebGL, say): no dead canvas either.
      onAbort: function(what) { page.end(1, String(what)); },
      // What glut_input.js asks of the page.
      onRepaint: function() { page.emit('repaint'); },
      touchArea: page.touch.area,
      touchPoint: page.touch.point,
    };

    // After the first frame: the portraits as files in the working
    // directory where the game opens them by name, then each decoded by the
    // game in a turn of its own, so that no turn keeps the page busy long.
    page.on('start', function() {
      page.portraits.files.then(function(files) {
        if (page.ended !== null) return;
        files.forEach(function(file) {
          Module.FS_createDataFile('/', file[0], file[1], true, false, true);
        });
        (function fill() {
          page.turn().then(function() {
            var more = call('fillPortrait');
            if (more) {
              fill();
            } else if (more === 0) {
              page.emit('ready');
            }
          });
        })();
      }, function() {});
    });

    function call(name, args) {
      if (page.ended !== null || !started) return undefined;
      try {
        return Module['_' + name].apply(null, args || []);
      } catch (e) {
        if (!(e instanceof ExitStatus)) throw e;
      }
      return undefined;
    }

    return {
      running: function() { return started; },
      // The WebGL context, once the game has made it.
      gl: function() { return Module.ctx; },
      // Calls into the game, once it runs and until it ends; exit()
      // unwinds through them as an ExitStatus.
      call: call,
      text: function(pointer) { return Module.UTF8ToString(pointer); },
    };
  });
} else {
  (function() {
    var loader = document.querySelector('script[src^="loader."]');
    var line = 'failed to load ' + (loader ? loader.getAttribute('src') : 'the page\'s loader') +
               ': it did not come';
    console.error(line);
    document.getElementById('fatal').textContent = line;
    document.documentElement.dataset.ended = 1;
  })();
}
