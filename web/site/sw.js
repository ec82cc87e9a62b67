// The service worker: keeps every file of one build, each checked against
// the size and SHA-256 the build recorded, so that after one visit the game
// loads and plays without the network. A file that does not match (a stale
// copy on a CDN, a half-finished upload) fails the install, and the build
// kept before goes on working. The page is taken from the network while
// there is one; its files are named by their content, so a rebuilt site
// comes whole. Cache names carry the worker's scope: two copies of the game
// on one origin keep their own.
'use strict';
var VERSION = /*VERSION*/'';
var FILES = /*FILES*/[];
var PREFIX = 'tellwick ' + self.registration.scope + ' ';
var CACHE = PREFIX + VERSION;
// A navigation that has no answer from the network within this long is
// served the kept page.
var NAVIGATION_SECONDS = 4;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
}

// The file's bytes from the server, never from the browser's HTTP cache
// (which may hold another build's), or a rejection that names what is wrong.
function verified(file) {
  return fetch(new Request(file.url, {cache: 'reload', credentials: 'same-origin'}))
      .then(function(response) {
    if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
    return response.arrayBuffer().then(function(bytes) {
      if (bytes.byteLength != file.size) {
        throw new Error(file.url + ': ' + bytes.byteLength + ' bytes where ' + file.size +
                        ' were expected');
      }
      return crypto.subtle.digest('SHA-256', bytes).then(function(digest) {
        if (hex(digest) != file.sha256) throw new Error(file.url + ': not this build\'s bytes');
        // A response of our own: one that came by a redirect cannot answer
        // a navigation. Tellwick-Kept tells the page where it came from.
        var headers = new Headers({'Tellwick-Kept': VERSION});
        ['Content-Type', 'Last-Modified'].forEach(function(name) {
          if (response.headers.get(name)) headers.set(name, response.headers.get(name));
        });
        return new Response(bytes, {status: 200, headers: headers});
      });
    });
  });
}

// Nothing is stored until every file has been checked.
self.addEventListener('install', function(event) {
  event.waitUntil(Promise.all(FILES.map(verified)).then(function(responses) {
    return caches.open(CACHE).then(function(cache) {
      return Promise.all(responses.map(function(response, i) {
        return cache.put(new URL(FILES[i].url, self.registration.scope).href, response);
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

function keptPage() {
  return caches.open(CACHE).then(function(cache) {
    return cache.match(self.registration.scope);
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method != 'GET' || new URL(request.url).origin != location.origin) return;
  if (request.mode == 'navigate') {
    // Asked of the server every time (a copy the browser holds may be the
    // old build's), which answers "not modified" while it is the same. The
    // request is made from the navigation's own, so that a redirect is the
    // browser's to follow, as without a worker.
    var fresh = fetch(new Request(request, {cache: 'no-cache'}));
    event.respondWith(new Promise(function(resolve, reject) {
      var settled = false;
      function kept() {
        return keptPage().then(function(page) {
          if (!page) throw new Error('no page kept');
          return page;
        });
      }
      // A network that says nothing: the kept page, if there is one.
      var timer = setTimeout(function() {
        kept().then(function(page) {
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
        kept().then(resolve, function() { reject(error); });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request);
  }).then(function(kept) {
    return kept || fetch(request);
  }));
});
