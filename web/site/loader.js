// The page's first script, run from its head: starts the three big
// downloads with the page's first bytes, watches them come whole, starts the
// page's parts once the body has them all, loads the game's script once it
// has come, and ends the start with one line when anything goes wrong. It
// needs none of the parts to say that line.
//
// The page's scripts share one object, tellwick, this file's only global
// (runtime.js builds Emscripten's Module, which the game's script takes
// from the page). Each part, run at the end of the body, registers with
//   tellwick.part(name, function(page) { ...; return what the others use; })
// Once the body is parsed, the loader starts each part in the order the
// page names them, handing it this object as page and keeping what it
// returns as page[name]. A part that did not come ends the start instead.
'use strict';
var tellwick = (function() {
  // Written by web/site.py: each download's name (made of its content), its
  // size, the game script's integrity, where each portrait lies in the
  // portraits' pack, the page's parts in order, and the build's version.
  var site = /*SITE*/null;
  // The page's bounds, from its <html> element's data-stall-seconds and
  // data-start-seconds: a download that gets no data for stallSeconds is
  // given up, and so is a game whose runtime has not started startSeconds
  // after its files came whole.
  var root = document.documentElement;
  var stallSeconds = +root.dataset.stallSeconds || 20;
  var startSeconds = +root.dataset.startSeconds || 20;
  var errorLines = [];
  var failed = false;
  var started = false;
  var received = {};
  // The downloads the service worker answered from its cache.
  var kept = {};
  var aborter = typeof AbortController == 'function' ? new AbortController() : null;
  var parts = {};
  var listeners = {};

  var page = {
    site: site,
    // The game's exit status once it has ended (also the root element's
    // data-ended, which page.css shows the message by), null until then.
    ended: null,
    // Promises of the compiled WebAssembly and of the portraits' bytes.
    downloads: {},
    part: function(name, start) { parts[name] = start; },
    // Events: 'run' (the game's main has run), 'start' (its first frame is
    // out), 'repaint' (after each of its repaints), 'end' (the status).
    on: function(event, listener) {
      (listeners[event] = listeners[event] || []).push(listener);
    },
    emit: function(event, value) {
      (listeners[event] || []).forEach(function(listener) { listener(value); });
    },
    fail: fail,
    // A line of the game's standard error: on the console, and on the page
    // if the game ends with a failure.
    error: function(text) {
      console.error(text);
      errorLines.push(text);
    },
    // exit(): Escape, Exit, or a fatal line at start-up (where a portrait
    // from the worker's cache may be what failed).
    quit: function(status) {
      if (status != 0 && !started && healable()) {
        heal(function() { end(status); });
      } else {
        end(status);
      }
    },
    end: end,
  };
  // Scripts run: the message for a browser where they cannot goes (page.css).
  root.className += ' scripted';
  page.on('start', function() { started = true; });

  function whenParsed(then) {
    if (document.readyState == 'loading') {
      document.addEventListener('DOMContentLoaded', then);
    } else {
      then();
    }
  }

  // The game's end, with the lines its standard error gave (and a reason
  // the runtime gave, if any) when it failed.
  function end(status, reason) {
    if (page.ended !== null) return;
    if (reason) errorLines.push(reason);
    page.ended = status;
    document.getElementById('fatal').textContent = status === 0 ? '' : errorLines.join('\n');
    root.dataset.ended = status;
    page.emit('end', status);
  }

  // A file served from the service worker's cache that fails the page's own
  // checks (name), or a start that fails with any file from there (no name),
  // is that build's cache gone bad: the page drops the cache and the worker
  // and loads once more from the network, once per visit.
  function healable(name) {
    var fromKept = name ? kept[name] : Object.keys(kept).length > 0;
    try {
      return !!(fromKept && navigator.serviceWorker && navigator.serviceWorker.controller &&
                window.caches && sessionStorage.getItem('tellwick-healed') != site.version);
    } catch (e) {
      return false;  // no session storage: no way to heal only once
    }
  }

  function heal(giveUp) {
    sessionStorage.setItem('tellwick-healed', site.version);
    // Bounded: a browser that will not answer still gets the line.
    var over = false;
    var timer = setTimeout(function() {
      over = true;
      giveUp();
    }, 10000);
    navigator.serviceWorker.getRegistration().then(function(registration) {
      var prefix = 'tellwick ' + (registration ? registration.scope : '') + ' ';
      return Promise.all([
        caches.keys().then(function(names) {
          return Promise.all(names.filter(function(name) {
            return name.indexOf(prefix) == 0;
          }).map(function(name) { return caches.delete(name); }));
        }),
        registration ? registration.unregister() : null,
      ]);
    }).then(function() {
      clearTimeout(timer);
      if (!over) location.reload();
    }, function() {
      clearTimeout(timer);
      if (!over) giveUp();
    });
  }

  // The start's one line, once: the first thing to go wrong is the cause
  // (with the download it is about, if it is about one).
  function fail(line, name) {
    if (failed || page.ended !== null) return;
    failed = true;
    if (aborter) aborter.abort();
    // The message comes with the page's body.
    function say() {
      whenParsed(function() {
        page.error(line);
        end(1);
      });
    }
    if (healable(name)) {
      heal(say);
    } else {
      say();
    }
  }

  function progress(name, bytes) {
    received[name] = bytes;
    var done = 0, total = 0;
    for (var file in site.sizes) {
      done += received[file] || 0;
      total += site.sizes[file];
    }
    // Data can come while the body is half parsed: the bar may be there
    // before its text. (An error here would break the download it counts.)
    var bar = document.getElementById('progress');
    var text = document.getElementById('progress-text');
    if (bar) {
      bar.max = total;
      bar.value = done;
    }
    if (text) {
      text.textContent =
          'Loading: ' + Math.round(done / 1024) + ' of ' + Math.round(total / 1024) + ' KB';
    }
  }

  // The file as a Response whose body is watched: its size must be the
  // build's, and no more than stallSeconds may pass without data.
  function download(name, type) {
    var want = site.sizes[name];
    var got = 0;
    var timer = null;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function() {
        fail('failed to load ' + name + ': no data came for ' + stallSeconds + ' seconds', name);
      }, stallSeconds * 1000);
    }
    function broken(reason) {
      clearTimeout(timer);
      fail('failed to load ' + name + ': ' + reason, name);
      throw 'failed';
    }
    watch();
    // Named by its content, so that no cache can hand out another build's
    // file under this name.
    return fetch(name, {credentials: 'same-origin', signal: aborter && aborter.signal})
        .then(function(response) {
      if (response.headers.get('Tellwick-Kept')) kept[name] = true;
      if (!response.ok) broken('HTTP ' + response.status + ' ' + response.statusText);
      if (/^text\/html/.test(response.headers.get('Content-Type') || '')) {
        broken('the server sent a web page instead');
      }
      var reader = response.body.getReader();
      watch();
      return new Response(new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(chunk) {
            if (chunk.done) {
              clearTimeout(timer);
              if (got != want) broken(got + ' bytes where ' + want + ' were expected');
              controller.close();
              return;
            }
            got += chunk.value.length;
            watch();
            progress(name, got);
            controller.enqueue(chunk.value);
          }, function() {
            broken('the connection broke off after ' + got + ' of ' + want + ' bytes');
          });
        },
      }), {headers: {'Content-Type': type}});
    }, function(reason) {
      if (reason !== 'failed') broken(String(reason));
      throw reason;
    });
  }

  // A script blocked by the site's security policy says so before its error
  // event, or just after it.
  var policyBlocked = {};
  document.addEventListener('securitypolicyviolation', function(event) {
    policyBlocked[event.blockedURI] = event.effectiveDirective || event.violatedDirective;
  });

  // The game's script, by its name and with its integrity (which verifies
  // it as the bytes the build made), once it has come whole. A script that
  // will not load or not run ends the start with its line.
  function runGameScript() {
    var name = site.files['tellwick.js'];
    var script = document.createElement('script');
    script.src = name;
    script.integrity = site.integrity['tellwick.js'];
    script.onerror = function() {
      // The violation comes in a task of its own: a moment for it.
      setTimeout(function() {
        var blocked = policyBlocked[script.src];
        fail('failed to start the game: ' + name +
             (blocked ? ' is blocked by the site\'s Content-Security-Policy (' + blocked + ')'
                      : ' would not run: the server gave other bytes than the build\'s'));
      }, 100);
    };
    window.addEventListener('error', function(event) {
      if (event.filename == script.src) {
        fail('failed to start the game: ' + (event.error || event.message));
      }
    });
    document.body.appendChild(script);
  }

  // What makes the game installable and playable without the network, once
  // the first frames are out: fetching it is no race with them. A service
  // worker runs over HTTPS or on this machine; elsewhere the game simply
  // does without.
  page.on('run', function() {
    document.getElementById('loading').hidden = true;
    setTimeout(function() {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
      if (navigator.serviceWorker) {
        navigator.serviceWorker.register('sw.js').catch(function() {});
      }
    }, 1000);
  });

  // All three downloads start with the page's first bytes; the WebAssembly
  // compiles while it arrives.
  var scriptLoaded = null;
  if (location.protocol == 'file:') {
    fail('failed to load tellwick.js: the game is played from a web server (tools/web), ' +
         'not from a file');
  } else if (typeof WebAssembly != 'object' || typeof ReadableStream != 'function') {
    fail('failed to prepare the WebAssembly: this browser has no WebAssembly');
  } else {
    var wasm = site.files['tellwick.wasm'];
    page.downloads.wasm = download(wasm, 'application/wasm').then(function(r) {
      return (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r)
                                           : r.arrayBuffer().then(WebAssembly.compile))
          .catch(function(reason) {
            if (reason !== 'failed') fail('failed to prepare the WebAssembly: ' + reason, wasm);
            throw 'failed';
          });
    });
    page.downloads.portraits = download(site.files['portraits.data'], 'application/octet-stream')
        .then(function(r) { return r.arrayBuffer(); });
    scriptLoaded = download(site.files['tellwick.js'], 'text/javascript').then(function(r) {
      return r.arrayBuffer();
    });
    var loaded = [page.downloads.wasm, page.downloads.portraits, scriptLoaded];
    // Each failure has been said by fail(); what is left is the WebAssembly
    // that would not compile.
    loaded.forEach(function(promise) {
      promise.catch(function(reason) {
        if (reason !== 'failed') fail('failed to prepare the WebAssembly: ' + reason);
      });
    });
    // Once every file has come whole, the runtime has startSeconds to start.
    Promise.all(loaded).then(function() {
      setTimeout(function() {
        if (!(page.runtime && page.runtime.running())) {
          fail('failed to start the game: it had not started ' + startSeconds +
               ' seconds after its files came');
        }
      }, startSeconds * 1000);
    }, function() {});
  }

  // Once the body is parsed, each of its scripts has run or never will: the
  // parts start, in order, and the game's script runs once it has come.
  whenParsed(function() {
    var names = site.parts.map(function(file) { return file.split('.')[0]; });
    for (var i = 0; i < names.length; i++) {
      if (!parts[names[i]]) {
        fail('failed to load ' + site.parts[i] + ': it did not come', site.parts[i]);
        return;
      }
    }
    if (failed) return;
    try {
      names.forEach(function(name) { page[name] = parts[name](page) || {}; });
    } catch (e) {
      fail('failed to start the game: ' + e);
      return;
    }
    scriptLoaded.then(function() {
      if (!failed) runGameScript();
    }, function() {});
  });

  return page;
})();
