// The service worker: keeps one build (the kept build), each file checked
// against the size and SHA-256 the build recorded, so that after one visit
// the game loads and plays without the network. A file that does not match
// (a stale copy on a CDN, a half-finished upload) fails the install, and the
// build kept before goes on working. The page is checked only for the names
// of this build's files (hosts rewrite pages: an appended tag, a minifier).
// The page is taken from the network while there is one; its files are
// named by their content, so a rebuilt site comes whole. Cache names carry
// the worker's scope: two copies of the game on one origin keep their own.
'use strict';
var VERSION = /*VERSION*/'';
var FILES = /*FILES*/[];
var SCOPE = self.registration.scope;
var PREFIX = 'tellwick ' + SCOPE + ' ';
var CACHE = PREFIX + VERSION;
// The game's page, at either of its addresses (a bucket-style host serves
// only the second).
var PAGES = [SCOPE, SCOPE + 'index.html'];
// A navigation to the game's page that has no answer from the network
// within this long is served the kept page.
var NAVIGATION_SECONDS = 4;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
}

// The addresses a kept file answers.
function addresses(file) {
  return file.names ? PAGES : [new URL(file.url, SCOPE).href];
}

// The bytes of url from the server, never from the browser's HTTP cache
// (which may hold another build's), checked by check(bytes), which throws
// what is wrong. A response of our own: one that came by a redirect cannot
// answer a navigation. Tellwick-Kept tells the page where it came from.
function fetched(url, check) {
  return fetch(new Request(url, {cache: 'reload', credentials: 'same-origin'}))
      .then(function(response) {
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    return response.arrayBuffer().then(function(bytes) {
      return Promise.resolve(check(bytes)).then(function() {
        var headers = new Headers({'Tellwick-Kept': VERSION});
        ['Content-Type', 'Last-Modified'].forEach(function(name) {
          if (response.headers.get(name)) headers.set(name, response.headers.get(name));
        });
        return new Response(bytes, {status: 200, headers: headers});
      });
    });
  });
}

function verified(file) {
  if (file.names) {
    // The page must name every file of this build's own; the folder's
    // address first, then index.html, where the folder's answers nothing.
    var check = function(bytes) {
      var text = new TextDecoder().decode(bytes);
      file.names.forEach(function(name) {
        if (text.indexOf(name) < 0) throw new Error('the page is not this build\'s: no ' + name);
      });
    };
    return fetched(PAGES[0], check).catch(function(first) {
      return fetched(PAGES[1], check).catch(function() { throw first; });
    });
  }
  return fetched(file.url, function(bytes) {
    if (bytes.byteLength != file.size) {
      throw new Error(file.url + ': ' + bytes.byteLength + ' bytes where ' + file.size +
                      ' were expected');
    }
    return crypto.subtle.digest('SHA-256', bytes).then(function(digest) {
      if (hex(digest) != file.sha256) throw new Error(file.url + ': not this build\'s bytes');
    });
  });
}

// Nothing is stored until every file has been checked.
self.addEventListener('install', function(event) {
  event.waitUntil(Promise.all(FILES.map(verified)).then(function(responses) {
    return caches.open(CACHE).then(function(cache) {
      return Promise.all(responses.map(function(response, i) {
        return Promise.all(addresses(FILES[i]).map(function(address) {
          return cache.put(address, response.clone());
        }));
      }));
    });
  }).then(function() {
    return self.skipWaiting();
  }, function(error) {
    // Half a build is no build: what was stored goes with the install.
    return caches.delete(CACHE).then(function() { throw error; });
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) == 0 && name != CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

function kept(address) {
  return caches.open(CACHE).then(function(cache) {
    return cache.match(address);
  }).then(function(response) {
    if (!response) throw new Error('nothing kept for ' + address);
    return response;
  });
}

// A navigation to the game's page: asked of the server every time (a copy
// the browser holds may be the old build's), which answers "not modified"
// while it is the same; the kept page where the network fails or says
// nothing for NAVIGATION_SECONDS. A navigation to another kept file (the
// licences): the network's answer, or the kept copy where it fails. The
// request is made from the navigation's own, so that a redirect is the
// browser's to follow, as without a worker.
function navigation(request, address) {
  var fresh = fetch(new Request(request, {cache: 'no-cache'}));
  if (PAGES.indexOf(address) < 0) {
    return fresh.catch(function(error) {
      return kept(address).catch(function() { throw error; });
    });
  }
  return new Promise(function(resolve, reject) {
    var settled = false;
    var timer = setTimeout(function() {
      kept(address).then(function(page) {
        if (!settled) {
          settled = true;
          resolve(page);
        }
      }, function() {});
    }, NAVIGATION_SECONDS * 1000);
    fresh.then(function(response) {
      clearTimeout(timer);
      if (!settled) {
        settled = true;
        resolve(response);
      }
    }, function(error) {
      clearTimeout(timer);
      if (settled) return;
      settled = true;
      kept(address).then(resolve, function() { reject(error); });
    });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method != 'GET' || url.origin != location.origin) return;
  if (request.mode == 'navigate') {
    // Only the game's page and its kept files: every other page in the
    // scope (another app's at a site's root, a page of the site, one that
    // does not exist) goes to the network as without a worker.
    var address = url.origin + url.pathname;
    var ours = FILES.some(function(file) { return addresses(file).indexOf(address) >= 0; });
    if (ours) event.respondWith(navigation(request, address));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request);
  }).then(function(response) {
    return response || fetch(request);
  }));
});
