// The page's first script, run from its head: starts the game's downloads
// with the page's first bytes (the portraits' sheet after its first
// paint), watches them come whole, starts the page's parts once the body
// has them all, loads the game's script once it has come, and ends the
// start with the one line (on the page and on the console, naming what
// went wrong) when anything does. It needs none of the parts to say that
// line.
//
// The kept build is the build the service worker (sw.js) keeps for playing
// without the network. To heal is to delete a kept build gone bad (and its
// worker) and load once more from the network; the page does it only on
// evidence: a file that came from the kept build and failed its check here.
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
  // size, the game script's integrity, the SHA-256 of the portraits' sheet
  // and pack, where each portrait lies in the pack and on the sheet (with
  // the SHA-256 of its pixels), the page's parts in order, and the build's
  // version.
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
  var received = {};
  // The downloads asked for, each with its size: the bar counts these.
  var asked = {};
  // The downloads that came from the kept build, and each one's type.
  var fromKeptBuild = {};
  var types = {};
  // Why the browser gave the game no WebGL context, if it gave none.
  var webglRefused = null;
  var aborter = typeof AbortController == 'function' ? new AbortController() : null;
  var parts = {};
  var listeners = {};

  var page = {
    site: site,
    // Whether the start is over: the game runs with its portraits in.
    ready: false,
    // The game's exit status once it has ended (also the root element's
    // data-ended, which page.css shows the message by), null until then.
    ended: null,
    // Promises of the compiled WebAssembly and of the portraits' sheet's
    // bytes (where the site has a sheet); pack() starts the portraits'
    // pack's download, once, and gives the promise of its bytes; needed()
    // asks for the sheet at once, if the first paint has not yet.
    downloads: {needed: function() {}},
    // A part's registration (set below, where the parts are watched).
    part: null,
    // Events: 'run' (the game's start has run), 'start' (its first frame is
    // out), 'ready' (its portraits are in: the start is over), 'repaint'
    // (after each of its repaints), 'end' (the status).
    on: function(event, listener) {
      (listeners[event] = listeners[event] || []).push(listener);
    },
    emit: function(event, value) {
      (listeners[event] || []).forEach(function(listener) { listener(value); });
    },
    fail: fail,
    // A promise resolved in a task of its own, after whatever is waiting:
    // long work done a piece a turn leaves the page free to answer between.
    turn: turn,
    // A line of the game's standard error: on the console, and on the page
    // if the game ends with a failure.
    error: function(text) {
      console.error(text);
      errorLines.push(text);
    },
    // exit(): Escape, Exit, or a fatal line of the game's (with the reason
    // the runtime gave, if any).
    quit: function(status, reason) { end(status, reason); },
    end: end,
    // What became of the service worker that keeps the build: null until
    // the page has asked for it (a second after the game runs), then
    // 'registered', 'none here', 'another app\'s' (whose registration holds
    // this scope, and is left alone) or why it was refused.
    worker: null,
  };
  // Scripts run: the message for a browser where they cannot goes (page.css).
  root.className += ' scripted';
  page.on('ready', function() { page.ready = true; });

  var turns = [];
  var turnChannel = null;
  function turn() {
    return new Promise(function(resolve) {
      if (!turnChannel) {
        turnChannel = new MessageChannel();
        turnChannel.port1.onmessage = function() { turns.shift()(); };
      }
      turns.push(resolve);
      turnChannel.port2.postMessage(0);
    });
  }

  function whenParsed(then) {
    if (document.readyState == 'loading') {
      document.addEventListener('DOMContentLoaded', then);
    } else {
      then();
    }
  }

  // Once the ended message is on the page: a part that stalls holds up the
  // rest of the body, not the message before it.
  function whenShown(then) {
    if (document.getElementById('again')) {
      then();
    } else {
      whenParsed(then);
    }
  }

  function webglLine() {
    return 'failed to start the game: WebGL is not available in this browser' +
           (webglRefused ? ' (' + webglRefused + ')' : '');
  }

  // The game's end, with the lines its standard error gave (and a reason
  // the runtime gave, if any) when it failed. Lasting: a reload cannot
  // help, so the message offers none.
  function end(status, reason, lasting) {
    if (page.ended !== null) return;
    if (status !== 0 && !page.ready && webglRefused !== null && !failed) {
      // Whatever the runtime made of a missing context, that is the cause.
      failed = true;
      page.error(webglLine());
      lasting = true;
    } else if (reason) {
      errorLines.push(reason);
    }
    page.ended = status;
    document.getElementById('fatal').textContent = status === 0 ? '' : errorLines.join('\n');
    document.getElementById('again').hidden = !!lasting;
    root.dataset.ended = status;
    page.emit('end', status);
  }

  // Whether a failed check of this file is a kept build gone bad that
  // healing can mend: the file came from the kept build, the game has not
  // started, and the page has not healed this build in this tab before.
  function healable(name) {
    try {
      return !!(name && fromKeptBuild[name] && !page.ready && navigator.serviceWorker &&
                navigator.serviceWorker.controller && window.caches &&
                sessionStorage.getItem('tellwick-healed') != site.version);
    } catch (e) {
      return false;  // no session storage: no way to heal only once
    }
  }

  // A registration of the game's own worker (sw.js beside the page), not
  // another app's that holds the same scope.
  function ours(registration) {
    var worker = registration.active || registration.waiting || registration.installing;
    return !worker ||
           worker.scriptURL.split('?')[0] == new URL('sw.js', location.href).href;
  }

  // Deletes the kept build and its worker and loads once more from the
  // network, where the server answers for the file that failed: offline the
  // kept build is all there is, and stays. Bounded: a browser that will not
  // answer still gets the line (giveUp).
  function heal(name, giveUp) {
    try {
      sessionStorage.setItem('tellwick-healed', site.version);
    } catch (e) {
      giveUp();  // as above: healed once, or not at all
      return;
    }
    var over = false;
    var timer = setTimeout(function() {
      over = true;
      giveUp();
    }, 10000);
    function settle(next) {
      clearTimeout(timer);
      if (!over) next();
    }
    // A HEAD request passes the worker, which answers only GET.
    fetch(name, {method: 'HEAD', cache: 'no-store', credentials: 'same-origin'})
        .then(function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return navigator.serviceWorker.getRegistration();
    }).then(function(registration) {
      if (!registration || !ours(registration)) throw new Error('no worker of the game\'s');
      var prefix = 'tellwick ' + registration.scope + ' ';
      return Promise.all([
        caches.keys().then(function(names) {
          return Promise.all(names.filter(function(cache) {
            return cache.indexOf(prefix) == 0;
          }).map(function(cache) { return caches.delete(cache); }));
        }),
        registration.unregister(),
      ]);
    }).then(function() {
      settle(function() { location.reload(); });
    }, function() {
      settle(giveUp);
    });
  }

  // The start's one line, once: the first thing to go wrong is the cause.
  // about.bad names a file whose bytes failed their check (from the kept
  // build, that is a reason to heal); about.lasting says that a reload
  // cannot help. After the start there is no start to fail.
  function fail(line, about) {
    about = about || {};
    if (failed || page.ready || page.ended !== null) return;
    failed = true;
    if (aborter) aborter.abort();
    function say() {
      whenShown(function() {
        page.error(line);
        end(1, null, about.lasting);
        // The line is what the page has to say, in its heading's place.
        if (about.heading) {
          document.getElementById('message-title').textContent = line;
          document.getElementById('fatal').textContent = '';
        }
      });
    }
    if (healable(about.bad)) {
      heal(about.bad, say);
    } else {
      say();
    }
  }

  function progress(name, bytes) {
    received[name] = bytes;
    var done = 0, total = 0;
    for (var file in asked) {
      done += received[file] || 0;
      total += asked[file];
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
    var want = asked[name] = site.sizes[name];
    var got = 0;
    var timer = null;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function() {
        fail('failed to load ' + name + ': no data came for ' + stallSeconds + ' seconds');
      }, stallSeconds * 1000);
    }
    // bad: the bytes came and are not the build's.
    function broken(reason, bad) {
      clearTimeout(timer);
      fail('failed to load ' + name + ': ' + reason, {bad: bad ? name : null});
      throw 'failed';
    }
    watch();
    // Named by its content, so that no cache can hand out another build's
    // file under this name.
    return fetch(name, {credentials: 'same-origin', signal: aborter && aborter.signal})
        .then(function(response) {
      if (response.headers.get('Tellwick-Kept')) fromKeptBuild[name] = true;
      types[name] = response.headers.get('Content-Type') || '';
      if (!response.ok) broken('HTTP ' + response.status + ' ' + response.statusText);
      if (/^text\/html/.test(types[name])) broken('the server sent a web page instead', true);
      var reader = response.body.getReader();
      watch();
      return new Response(new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(chunk) {
            if (chunk.done) {
              clearTimeout(timer);
              if (got != want) broken(got + ' bytes where ' + want + ' were expected', true);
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

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
      return (b < 16 ? '0' : '') + b.toString(16);
    }).join('');
  }

  // The bytes, once their SHA-256 is the build's (where the browser can
  // tell: only a secure context has crypto.subtle).
  function checked(name, bytes) {
    if (!(window.crypto && crypto.subtle)) return bytes;
    return crypto.subtle.digest('SHA-256', bytes).then(function(digest) {
      if (hex(digest) != site.sha256[name]) {
        fail('failed to load ' + name + ': not this build\'s bytes', {bad: name});
        throw 'failed';
      }
      return bytes;
    });
  }

  // The game's script, by its name and with its integrity (which verifies
  // it as the bytes the build made), once it has come whole. A script that
  // will not load or not run ends the start with its line, naming why.
  function runGameScript() {
    var name = site.files['tellwick.js'];
    var script = document.createElement('script');
    var blockedBy = ' is blocked by the site\'s Content-Security-Policy ';
    try {
      script.src = name;
    } catch (e) {
      // A policy that requires Trusted Types refuses a script's address
      // given as text: the only error setting it can raise.
      fail('failed to start the game: ' + name +
           (window.trustedTypes ? blockedBy + '(require-trusted-types-for \'script\')'
                                : ': ' + e), {lasting: true});
      return;
    }
    script.integrity = site.integrity['tellwick.js'];
    script.onerror = function() {
      // The violation comes in a task of its own: a moment for it.
      setTimeout(function() {
        var blocked = policyBlocked[script.src];
        var type = types[name].split(';')[0].trim();
        if (blocked) {
          fail('failed to start the game: ' + name + blockedBy + '(' + blocked + ')',
               {lasting: true});
        } else if (type && !/^(text|application)\/(x-)?(java|ecma)script$/i.test(type)) {
          fail('failed to start the game: ' + name + ' would not run: the server sends it as ' +
               type + ', which browsers do not run as a script', {lasting: true});
        } else {
          fail('failed to start the game: ' + name +
               ' would not run: the server gave other bytes than the build\'s', {bad: name});
        }
      }, 100);
    };
    // Until the game has started, an error of its script is the start's;
    // afterwards it is the game's own, left to the console, and the game
    // and its records stay.
    function thrown(event) {
      if (event.filename == script.src) {
        fail('failed to start the game: ' + (event.error || event.message));
      }
    }
    window.addEventListener('error', thrown);
    page.on('ready', function() { window.removeEventListener('error', thrown); });
    document.body.appendChild(script);
  }

  // The browser gives no WebGL (turned off, or its graphics refused): the
  // runtime's canvas says so. That is the cause, whatever the runtime makes
  // of it.
  document.addEventListener('webglcontextcreationerror', function(event) {
    webglRefused = event.statusMessage || '';
    setTimeout(function() {
      if (!(page.runtime && page.runtime.gl())) fail(webglLine(), {lasting: true});
    }, 0);
  }, true);

  // The service worker that keeps the build, registered unless another
  // app's worker holds the page's scope (an app at the site's root): that
  // registration is not the game's to replace. A service worker runs over
  // HTTPS or on this machine; elsewhere the game simply does without.
  function keepBuild() {
    var workers = null;
    try {
      workers = navigator.serviceWorker;  // a sandboxed page may not even ask
    } catch (e) {}
    if (!workers) return Promise.resolve('none here');
    var scope = new URL('./', location.href).href;
    return workers.getRegistration(scope).then(function(registration) {
      if (registration && registration.scope == scope && !ours(registration)) {
        return 'another app\'s';
      }
      return workers.register('sw.js').then(function() { return 'registered'; });
    }).catch(function(e) { return 'refused: ' + e; });
  }

  // What makes the game installable and playable without the network, once
  // the first frames are out: fetching it is no race with them.
  page.on('run', function() {
    document.getElementById('loading').hidden = true;
    setTimeout(function() {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
      keepBuild().then(function(state) { page.worker = state; });
    }, 1000);
  });

  // Once the page's first contentful paint is on the screen (the browser
  // tells it once shown); where it cannot tell, after the first animation
  // frame. A hidden page paints nothing: three seconds at most.
  function afterFirstPaint() {
    return new Promise(function(resolve) {
      var timer = setTimeout(resolve, 3000);
      function done() {
        clearTimeout(timer);
        resolve();
      }
      var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
      if (types && types.indexOf('paint') >= 0) {
        new PerformanceObserver(function(list, observer) {
          if (list.getEntriesByName('first-contentful-paint').length) {
            observer.disconnect();
            done();
          }
        }).observe({type: 'paint', buffered: true});
      } else {
        requestAnimationFrame(function() { setTimeout(done, 0); });
      }
    });
  }

  // The game's files are asked for with the page's first bytes (the
  // WebAssembly compiles while it arrives), the portraits' sheet after the
  // first paint or when the game is about to run (below).
  var scriptLoaded = null;
  if (location.protocol == 'file:') {
    // Not a game that ended: one that never could start, and what to do.
    fail('A browser plays Tellwick only from a web server: in the unzipped folder, start ' +
         'one with python3 -m http.server and open http://localhost:8000/, or put the ' +
         'folder on any static host.', {lasting: true, heading: true});
  } else if (typeof WebAssembly != 'object' || typeof ReadableStream != 'function') {
    fail('failed to prepare the WebAssembly: this browser has no WebAssembly', {lasting: true});
  } else if (self.origin === 'null') {
    // Every file of its own would be another origin's, which a static host
    // does not share.
    fail('failed to start the game: the page is in a frame sandboxed without ' +
         'allow-same-origin, where it cannot load its own files', {lasting: true});
  } else {
    var wasm = site.files['tellwick.wasm'];
    page.downloads.wasm = download(wasm, 'application/wasm').then(function(r) {
      return (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(r)
                                           : r.arrayBuffer().then(WebAssembly.compile))
          .catch(function(reason) {
            if (reason !== 'failed') {
              fail('failed to prepare the WebAssembly: ' + reason, {bad: wasm});
            }
            throw 'failed';
          });
    });
    var fetchChecked = function(name, type) {
      return download(name, type).then(function(r) { return r.arrayBuffer(); })
          .then(function(bytes) { return checked(name, bytes); });
    };
    var loaded = [page.downloads.wasm];
    // The sheet is needed only after the title's first frame: asked for
    // once the page has painted, it leaves the network to the page and the
    // game's files until then; or sooner, once the game is about to run
    // (needed), where its files came before the page could paint. The bar
    // counts it from the start (download() would count it only then).
    var sheet = site.files['portraits.webp'];
    if (sheet) {
      asked[sheet] = site.sizes[sheet];
      var needed = new Promise(function(resolve) { page.downloads.needed = resolve; });
      loaded.push(page.downloads.sheet = Promise.race([afterFirstPaint(), needed]).then(function() {
        return fetchChecked(sheet, 'image/webp');
      }));
    }
    var pack = null;
    page.downloads.pack = function() {
      if (!pack) {
        pack = fetchChecked(site.files['portraits.data'], 'application/octet-stream');
        pack.catch(function() {});
      }
      return pack;
    };
    // A portrait that is not on the sheet is needed from the pack at once.
    if (!site.sheet || site.sheet.portraits.length < site.portraits.length) {
      loaded.push(page.downloads.pack());
    }
    scriptLoaded = download(site.files['tellwick.js'], 'text/javascript').then(function(r) {
      return r.arrayBuffer();
    });
    loaded.push(scriptLoaded);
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

  // A part that stalls holds up the body's parsing, and so the start: with
  // no part come for stallSeconds, the first one still on its way (its
  // script in the page, neither run nor failed) ends the start.
  var partsErred = {};
  document.addEventListener('error', function(event) {
    if (event.target.tagName == 'SCRIPT') partsErred[event.target.src] = true;
  }, true);
  var partsTimer = null;
  function watchParts() {
    clearTimeout(partsTimer);
    partsTimer = setTimeout(function() {
      var scripts = Array.prototype.slice.call(document.scripts);
      for (var i = 0; i < site.parts.length; i++) {
        var file = site.parts[i];
        if (parts[file.split('.')[0]]) continue;
        var script = scripts.filter(function(s) {
          return s.src.split('?')[0].slice(-file.length - 1) == '/' + file;
        })[0];
        if (script && !partsErred[script.src]) {
          fail('failed to load ' + file + ': no data came for ' + stallSeconds + ' seconds');
          return;
        }
      }
      watchParts();  // the page's own text is still coming
    }, stallSeconds * 1000);
  }
  watchParts();
  page.part = function(name, start) {
    parts[name] = start;
    watchParts();
  };

  // Once the body is parsed, each of its scripts has run or never will: the
  // parts start, in order, and the game's script runs once it has come.
  whenParsed(function() {
    clearTimeout(partsTimer);
    var names = site.parts.map(function(file) { return file.split('.')[0]; });
    for (var i = 0; i < names.length; i++) {
      if (!parts[names[i]]) {
        fail('failed to load ' + site.parts[i] + ': it did not come');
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
