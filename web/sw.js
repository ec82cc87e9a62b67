// The service worker: keeps every file of one build, under a name made of
// the build's content, so that after one visit the game loads and plays
// without the network. The page is taken from the network while there is
// one, and it names its files by its build, so a rebuilt site comes whole;
// the old build's files go once the new build's are all kept.
'use strict';
var VERSION = /*VERSION*/'';
var FILES = /*FILES*/[];
var CACHE = 'tellwick-' + VERSION;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES);
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('tellwick-') == 0 && name != CACHE;
    }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method != 'GET' || new URL(request.url).origin != location.origin) return;
  if (request.mode == 'navigate') {
    // Asked of the server every time (a copy the browser holds may be the
    // old build's), which answers "not modified" while it is the same.
    var fresh = fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'});
    event.respondWith(fresh.catch(function() {
      return caches.open(CACHE).then(function(cache) {
        return cache.match('./');
      }).then(function(page) {
        return page || Response.error();
      });
    }));
    return;
  }
  event.respondWith(caches.match(request).then(function(kept) {
    return kept || fetch(request);
  }));
});
