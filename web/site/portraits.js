// The page's part for the portraits: the PNG files the game opens by name,
// made before it opens them. The site sends the portraits on one lossless
// WebP sheet; each is cut out of the decoded sheet, checked against the
// SHA-256 of its pixels the build recorded, and written as a PNG file of
// its own, which the game reads with its own loadPNG as on the desktop.
// Where the sheet cannot be decoded, or what was cut differs (browsers that
// blur canvas read-backs against fingerprinting), the portraits come from
// the pack of their files instead; so do any that are not on the sheet.
'use strict';
if (window.tellwick) {
  tellwick.part('portraits', function(page) {
    var site = page.site;
    var sheet = site.sheet;
    var state = {source: null, came: null, files: null};

    var crcTable = null;
    function crc32(bytes, crc) {
      if (!crcTable) {
        crcTable = new Int32Array(256);
        for (var n = 0; n < 256; n++) {
          var c = n;
          for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
          crcTable[n] = c;
        }
      }
      crc = ~crc;
      for (var i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
      return ~crc >>> 0;
    }

    function adler32(bytes) {
      var a = 1, b = 0;
      for (var i = 0; i < bytes.length;) {
        // 5552 bytes at most between the reductions keep b within 32 bits.
        for (var end = Math.min(i + 5552, bytes.length); i < end; i++) {
          a += bytes[i];
          b += a;
        }
        a %= 65521;
        b %= 65521;
      }
      return (b * 65536 + a) >>> 0;
    }

    // An 8-bit RGB PNG of the pixels (rows top first), its image data in
    // stored deflate blocks: no compression to undo, which libpng reads
    // faster than it inflates.
    function png(width, height, rgb) {
      var stride = width * 3;
      var raw = new Uint8Array(height * (stride + 1));
      for (var y = 0; y < height; y++) {
        raw.set(rgb.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
      }
      var blocks = Math.max(1, Math.ceil(raw.length / 65535));
      var zlength = 2 + raw.length + 5 * blocks + 4;
      var out = new Uint8Array(8 + 25 + 12 + zlength + 12);
      var view = new DataView(out.buffer);
      out.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
      var at = 8;
      function chunk(type, length, fill) {
        view.setUint32(at, length);
        for (var i = 0; i < 4; i++) out[at + 4 + i] = type.charCodeAt(i);
        fill(out.subarray(at + 8, at + 8 + length));
        view.setUint32(at + 8 + length, crc32(out.subarray(at + 4, at + 8 + length), 0));
        at += 12 + length;
      }
      chunk('IHDR', 13, function(body) {
        var header = new DataView(body.buffer, body.byteOffset, 13);
        header.setUint32(0, width);
        header.setUint32(4, height);
        body.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filters, no interlace
      });
      chunk('IDAT', zlength, function(body) {
        body[0] = 0x78;  // deflate, 32 KB window, no dictionary
        body[1] = 0x01;
        var to = 2;
        for (var from = 0, i = 0; i < blocks; i++) {
          var length = Math.min(65535, raw.length - from);
          body[to] = i + 1 == blocks ? 1 : 0;
          body[to + 1] = length & 255;
          body[to + 2] = length >> 8;
          body[to + 3] = ~length & 255;
          body[to + 4] = (~length >> 8) & 255;
          body.set(raw.subarray(from, from + length), to + 5);
          to += 5 + length;
          from += length;
        }
        new DataView(body.buffer, body.byteOffset + to, 4).setUint32(0, adler32(raw));
      });
      chunk('IEND', 0, function() {});
      return out;
    }

    function hex(buffer) {
      return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
        return (b < 16 ? '0' : '') + b.toString(16);
      }).join('');
    }

    // The sheet as the browser decodes it with no colour management, drawn
    // on a 2D canvas whose pixels can be read back.
    function decoded(bytes) {
      var width = sheet.size[0], height = sheet.size[1];
      if (typeof createImageBitmap != 'function') {
        return Promise.reject('this browser has no createImageBitmap');
      }
      return createImageBitmap(new Blob([bytes], {type: 'image/webp'}),
                               {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
          .then(function(bitmap) {
        if (bitmap.width != width || bitmap.height != height) {
          throw 'the sheet decodes at ' + bitmap.width + ' x ' + bitmap.height;
        }
        // Drawing it decodes it: a turn of its own.
        return page.turn().then(function() { return bitmap; });
      }).then(function(bitmap) {
        var canvas = typeof OffscreenCanvas == 'function' ? new OffscreenCanvas(width, height)
                                                         : document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        var context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(bitmap, 0, 0);
        if (bitmap.close) bitmap.close();
        return context;
      });
    }

    // Each portrait on the sheet as [name, its PNG file], once every one's
    // pixels are the build's. One a turn: the page stays free to answer.
    function cut(bytes) {
      if (!(window.crypto && crypto.subtle)) {
        // Outside a secure context nothing could check what was cut.
        return Promise.reject('no way to check the pixels here');
      }
      return decoded(bytes).then(function(context) {
        var files = [];
        return sheet.portraits.reduce(function(before, entry) {
          return before.then(page.turn).then(function() {
            var width = entry[3], height = entry[4];
            var pixels = context.getImageData(entry[1], entry[2], width, height).data;
            var rgb = new Uint8Array(width * height * 3);
            for (var from = 0, to = 0; to < rgb.length; from += 4, to += 3) {
              rgb[to] = pixels[from];
              rgb[to + 1] = pixels[from + 1];
              rgb[to + 2] = pixels[from + 2];
            }
            return crypto.subtle.digest('SHA-256', rgb).then(function(digest) {
              if (hex(digest) != entry[5]) throw entry[0] + '\'s pixels differ';
              files.push([entry[0], png(width, height, rgb)]);
            });
          });
        }, Promise.resolve()).then(function() { return files; });
      });
    }

    // The portraits named from the pack, as their files.
    function fromPack(names) {
      return page.downloads.pack().then(function(buffer) {
        var bytes = new Uint8Array(buffer);
        return site.portraits.filter(function(entry) {
          return names.indexOf(entry[0]) >= 0;
        }).map(function(entry) {
          return [entry[0], bytes.subarray(entry[1], entry[1] + entry[2])];
        });
      });
    }

    // A browser that needed the pack needs it offline too: kept with the
    // build the service worker keeps, once that is installed.
    function keepPack() {
      var workers = null;
      try {
        workers = window.caches && navigator.serviceWorker;
      } catch (e) {}
      if (!workers) return;
      var name = site.files['portraits.data'];
      Promise.all([page.downloads.pack(), workers.ready]).then(function(got) {
        var registration = got[1];
        if (registration.active.scriptURL.split('?')[0] != new URL('sw.js', location.href).href) {
          return null;  // another app's worker
        }
        return caches.open('tellwick ' + registration.scope + ' ' + site.version).then(function(cache) {
          return cache.put(new URL(name, location.href).href, new Response(got[0], {
            headers: {'Content-Type': 'application/octet-stream', 'Tellwick-Kept': site.version},
          }));
        });
      }).catch(function() {});
    }

    var all = site.portraits.map(function(entry) { return entry[0]; });
    var onSheet = sheet ? sheet.portraits.map(function(entry) { return entry[0]; }) : [];
    var rest = all.filter(function(name) { return onSheet.indexOf(name) < 0; });
    // The title shows no portrait: they are cut once its first frame is out.
    var painted = new Promise(function(resolve) { page.on('start', resolve); });
    var made = !sheet ? fromPack(all) : page.downloads.sheet.then(function(bytes) {
      return painted.then(function() { return cut(bytes); }).then(function(files) {
        state.source = 'sheet';
        return rest.length ? fromPack(rest).then(function(more) { return files.concat(more); })
                           : files;
      }, function(reason) {
        state.source = 'pack (' + reason + ')';
        keepPack();
        return fromPack(all);
      });
    });
    if (!sheet) state.source = 'pack';
    // The downloads the portraits are made from, come whole.
    state.came = !sheet ? made : rest.length ? Promise.all([page.downloads.sheet,
                                                            page.downloads.pack()])
                                             : page.downloads.sheet;
    // [[name, bytes], ...]: every portrait's file.
    state.files = made;
    made.catch(function() {});
    state.came.catch(function() {});
    return state;
  });
}
