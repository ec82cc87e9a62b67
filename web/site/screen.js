// The page's part for the canvas: its drawing buffer sized to the canvas's
// size on the page in device pixels, the Full screen button, and the WebGL
// context lost and given back. Gives the others the canvas and the stage
// around it.
'use strict';
if (window.tellwick) tellwick.part('screen', function(page) {
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  // Page pixels to buffer pixels, as last sent to the game.
  var scale = null;

  // Browsers allow full screen only from a user's gesture: this button,
  // shown only where the page may go full screen (a Permissions-Policy, or
  // a frame without allowfullscreen, can forbid it).
  var fullscreenButton = document.getElementById('fullscreen');
  fullscreenButton.hidden = document.fullscreenEnabled === false;
  fullscreenButton.addEventListener('click', function() {
    if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function() {});
    }
    // Keys belong to the game, not to the button: Space would press it again.
    fullscreenButton.blur();
  });
  // Nothing is left to show in full screen.
  page.on('end', function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    }
  });
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });

  // A phone drops a background page's GPU context, a desktop on a driver
  // reset: the browser is asked to give it back (preventDefault), the game
  // draws nothing meanwhile, and on its return the OpenGL layer makes what
  // it draws with again and the game repaints. Input and the twin go on.
  canvas.addEventListener('webglcontextlost', function(event) {
    event.preventDefault();
    page.runtime.call('contextLost');
  });
  canvas.addEventListener('webglcontextrestored', function() {
    page.runtime.call('contextRestored');
    scale = null;  // the viewport and line scale, sent again
    refit(null);
  });

  // The drawing buffer follows the canvas's size on the page in device
  // pixels, within what the GL can draw; the game stretches its 800 x 600
  // over it, as over a desktop window.
  function fitCanvas(width, height) {
    var gl = page.runtime.gl();
    if (!gl || gl.isContextLost() || page.ended !== null || !(width > 0) || !(height > 0)) {
      return;
    }
    var viewport = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
    var most = Math.min(viewport[0], viewport[1], gl.getParameter(gl.MAX_TEXTURE_SIZE),
                        gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
    var size = within(width, height, most);
    var w = size[0], h = size[1];
    var cssWidth = canvas.getBoundingClientRect().width;
    var newScale = cssWidth > 0 ? w / cssWidth : 1;
    if (canvas.width == w && canvas.height == h && scale == newScale) return;
    // Even the same size, set again, would clear the picture.
    if (canvas.width != w) canvas.width = w;
    if (canvas.height != h) canvas.height = h;
    scale = newScale;
    // The browser may grant a smaller buffer than asked (it bounds the
    // buffer's area): the picture is drawn over the buffer it has.
    var grantedW = gl.drawingBufferWidth || w;
    var grantedH = gl.drawingBufferHeight || h;
    page.runtime.call('canvasResized', [grantedW, grantedH, scale * grantedW / w]);
  }
  // Width and height shrunk alike until neither is over most.
  function within(width, height, most) {
    var shrink = Math.min(1, most / width, most / height);
    return [Math.max(1, Math.floor(width * shrink)), Math.max(1, Math.floor(height * shrink))];
  }
  // The canvas's size on the page in device pixels. The observer's count of
  // device pixels is taken where it agrees with the ratio (an emulated ratio
  // leaves it at the page's pixels).
  function devicePixelSize(devicePixels) {
    var box = canvas.getBoundingClientRect();
    var w = Math.round(box.width * devicePixelRatio);
    var h = Math.round(box.height * devicePixelRatio);
    if (devicePixels && Math.abs(devicePixels.inlineSize - w) <= 1 &&
        Math.abs(devicePixels.blockSize - h) <= 1) {
      return [devicePixels.inlineSize, devicePixels.blockSize];
    }
    return [w, h];
  }
  // Refitted when the canvas's size on the page or the pixel ratio changes.
  function refit(devicePixels) {
    if (!page.runtime.gl() || page.ended !== null) return;
    var size = devicePixelSize(devicePixels);
    fitCanvas(size[0], size[1]);
  }
  if (typeof ResizeObserver == 'function') {
    var resized = function(entries) {
      var entry = entries[entries.length - 1];
      refit(entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]);
    };
    try {
      new ResizeObserver(resized).observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      new ResizeObserver(resized).observe(canvas);
    }
  }
  window.addEventListener('resize', function() { refit(null); });
  (function watchRatio() {
    if (!window.matchMedia) return;
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change',
        function() {
          refit(null);
          watchRatio();
        }, {once: true});
  })();
  page.on('run', function() { refit(null); });

  // The drawing buffer at its size before the game makes its WebGL context
  // (glut_input.js keeps it): resizing it afterwards waits on the GPU. The
  // GL's own limits, which only the context can tell, are checked on 'run'.
  (function() {
    var size = devicePixelSize(null);
    if (size[0] > 0 && size[1] > 0) {
      var buffer = within(size[0], size[1], 4096);
      canvas.width = buffer[0];
      canvas.height = buffer[1];
    }
  })();
  // The WebGL context made while the game still downloads, in a turn of its
  // own, as the game's GLUT asks for it (no alpha, depth, stencil or
  // antialiasing): the game's getContext then gets this one at no cost.
  page.turn().then(function() {
    if (page.ended === null) {
      canvas.getContext('webgl', {antialias: false, alpha: false, depth: false, stencil: false});
    }
  });

  return {canvas: canvas, stage: stage};
});
