// The page around the game: checks for WebGL 2, shows a loading bar while turnery.wasm and
// turnery.data download, starts the game with the URL's parameters
// (?level=3, ?replay=level.replay&dt=0.0166: see apps/turnery/WebMain.cpp), and shows what the
// game reports: a failure to start, a failure to save the progress.
//
// Where the game stands after each frame goes into the #status element, for tests and tools:
// its data-frame attribute (and window.turnery.frame) counts the frames run, its text is
// the game's JSON (frame, scene, play state, level, money, accuracy, verdict,
// the rectangles of the buttons on the screen in CSS pixels), and its data-scene,
// data-state, data-level, data-passed (the judgement: "true", "false" or empty) and
// data-verdict (the evaluation panel's verdict as shown: "COMPLETE", "GOOD", "TRY AGAIN" or empty)
// attributes carry the main figures. window.turnery holds the same object (state) with the
// page's timings: loadedAt (the files downloaded) and firstFrameAt (the first frame shown),
// milliseconds since the navigation began, and lastScrolls, the last frame's wheel scrolls;
// frameMs, the time of every frame callback so far, milliseconds, for measuring.
//
// The page registers the service worker (service-worker.js), which keeps this build's files
// for playing offline; window.turnery.worker says how far that went ("registered", "failed:
// ...", or "unsupported").
//
// A phone held sideways shows "turn your phone" over the game and holds the game's loop: in
// landscape the portrait interface would scale to the screen's short side and its touch
// targets (140 of 1920 reference pixels) would fall under 44 CSS pixels below a height of
// about 600 CSS pixels. A landscape window taller than that (a tablet, a desktop) plays.
(function () {
  'use strict';
  var turnery = (window.turnery = {
    state: null, frame: 0, loadedAt: 0, firstFrameAt: 0, frameMs: [], worker: 'unsupported'
  });
  var build = self.turneryBuild || { files: {} };
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('bar-fill');
  var loadingText = document.getElementById('loading-text');

  function fail(message) {
    var box = document.getElementById('failure');
    box.textContent = message;
    box.classList.remove('hidden');
    loading.classList.add('hidden');
    status.setAttribute('data-failure', message);
  }

  function notify(message) {
    var notice = document.getElementById('notice');
    notice.textContent = message;
    notice.classList.remove('hidden');
  }

  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    fail('Turnery needs WebGL 2, which this browser does not offer (or has turned off). ' +
         'Please open the page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  function filesLoadedAt() {
    var latest = 0;
    performance.getEntriesByType('resource').forEach(function (entry) {
      if (/turnery\.(js|wasm|data)(\?|$)/.test(entry.name)) latest = Math.max(latest, entry.responseEnd);
    });
    return latest;
  }

  var parameters = [];
  new URLSearchParams(location.search).forEach(function (value, name) {
    parameters.push(value === '' ? name : name + '=' + value);
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: parameters,
    print: function (text) { console.log(text); },
    // The game's log lines name their level: "[info] ...", "[warning] ...", "[error] ...".
    printErr: function (text) {
      if (/^\[info\]/.test(text)) console.log(text);
      else if (/^\[warning\]/.test(text)) console.warn(text);
      else console.error(text);
    },
    setStatus: function () {},  // the page shows the download itself (below)
    monitorRunDependencies: function (left) {
      if (left === 0) loadingText.textContent = 'Starting…';
    },
    turneryFrame: function (frame, milliseconds) {
      turnery.frame = frame;
      if (frame > 1 && turnery.frameMs.length < 100000) turnery.frameMs.push(milliseconds);
      status.setAttribute('data-frame', String(frame));
    },
    turneryPublish: function (json) {
      var state = JSON.parse(json);
      turnery.state = state;
      // A wheel scroll lasts one frame; the last ones stay readable.
      if (state.scrolls && state.scrolls.length) turnery.lastScrolls = state.scrolls;
      if (!turnery.firstFrameAt) {
        turnery.firstFrameAt = performance.now();
        turnery.loadedAt = filesLoadedAt();
        loading.classList.add('hidden');
        followOrientation();  // a hold asked for before the game ran
      }
      status.textContent = json;
      status.setAttribute('data-scene', String(state.scene));
      status.setAttribute('data-state', state.state || '');
      status.setAttribute('data-level', String(state.level));
      status.setAttribute('data-verdict', state.shownVerdict || '');
      status.setAttribute('data-passed', state.passed === undefined ? '' : String(state.passed));
      if (state.finished) status.setAttribute('data-finished', 'true');
    },
    turneryFail: function (message) {
      fail('Turnery could not start: ' + message);
    },
    turneryStorageFailed: function (message) {
      notify('Your progress could not be saved in this browser: ' + message);
    },
    onAbort: function (what) {
      fail('Turnery stopped: ' + what);
    }
  };

  // On a phone, the first touch asks for the whole screen in portrait; a browser that
  // refuses keeps the page as it is (it still fills the window and follows rotation).
  if (window.matchMedia('(pointer: coarse)').matches && !navigator.webdriver) {
    document.addEventListener('touchend', function once() {
      document.removeEventListener('touchend', once);
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request) return;
      Promise.resolve(request.call(root)).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {});
    });
  }

  var turn = document.getElementById('turn');
  var held = false;
  function sideways() {
    var width = window.innerWidth;
    var height = window.innerHeight;
    return width > height && (140 * height) / 1920 < 44;
  }
  function followOrientation() {
    var hold = sideways();
    turn.classList.toggle('hidden', !hold);
    status.setAttribute('data-turn', hold ? 'true' : 'false');
    if (window.Module && Module._turnery_hold && (hold !== held || hold)) {
      Module._turnery_hold(hold ? 1 : 0);
    }
    held = hold;
  }
  window.addEventListener('resize', followOrientation);
  window.addEventListener('orientationchange', followOrientation);
  followOrientation();

  // A level in progress is kept in the data folder whenever the page hides (another app, a
  // locked phone, a background tab the browser may discard) or goes away (a reload, a closed
  // tab), copied to IndexedDB at once and mirrored in localStorage, which a page going away
  // still writes (see storage.js).
  var keptFiles = ['level-in-progress.json', 'level-in-progress.png'];
  function keepLevel() {
    if (!window.Module || !Module._turnery_keep_level || !turnery.firstFrameAt) return;
    Module._turnery_keep_level();
    if (Module.turneryStorageFlush) Module.turneryStorageFlush();
    if (Module.turneryMirror) Module.turneryMirror(keptFiles);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepLevel();
    else if (window.Module && Module.turneryMirror) Module.turneryMirror(keptFiles, false);
  });
  window.addEventListener('pagehide', keepLevel);

  if ('serviceWorker' in navigator) {
    turnery.worker = 'registering';
    navigator.serviceWorker.register('service-worker.js').then(function () {
      turnery.worker = 'registered';
    }).catch(function (error) {
      turnery.worker = 'failed: ' + error.message;
      console.warn('turnery: no offline play: ' + error.message);
    });
  }

  // The two big files download together, and the bar shows both; the game then takes them
  // from memory (Module.wasmBinary, Module.getPreloadedPackage) instead of fetching them.
  var progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    var loaded = progress.wasm[0] + progress.data[0];
    var total = progress.wasm[1] + progress.data[1];
    if (total > 0) fill.style.width = (100 * loaded / total).toFixed(1) + '%';
    loadingText.textContent = 'Downloading… ' + (loaded / 1048576).toFixed(1) + ' MB';
  }
  function download(name, slot) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      // A compressed response's Content-Length is not the file's size; the build's list is.
      var listed = build.files[name];
      var total = (listed && listed.size) ||
        (response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'))) || 0;
      progress[slot] = [0, total];
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader();
      var bytes = new Uint8Array(total);
      var loaded = 0;
      return (function pump() {
        return reader.read().then(function (chunk) {
          if (chunk.done) return bytes.buffer.slice(0, loaded);
          if (loaded + chunk.value.length > bytes.length) {  // longer than announced
            var grown = new Uint8Array(2 * (loaded + chunk.value.length));
            grown.set(bytes.subarray(0, loaded));
            bytes = grown;
          }
          bytes.set(chunk.value, loaded);
          loaded += chunk.value.length;
          progress[slot] = [loaded, Math.max(total, loaded)];
          showProgress();
          return pump();
        });
      })();
    });
  }
  Promise.all([download('turnery.wasm', 'wasm'), download('turnery.data', 'data')])
    .then(function (files) {
      window.Module.wasmBinary = new Uint8Array(files[0]);
      window.Module.getPreloadedPackage = function () { return files[1]; };
      loadingText.textContent = 'Starting…';
      var script = document.createElement('script');
      script.src = 'turnery.js';
      script.onerror = function () { fail('Turnery could not be downloaded. Please reload the page.'); };
      document.body.appendChild(script);
    })
    .catch(function (error) {
      fail('Turnery could not be downloaded (' + error.message + '). Please reload the page.');
    });
})();
