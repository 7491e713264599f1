// The game's data folder on IndexedDB, compiled into turnery.js ahead of the game.
//
// Before main() runs, /data is mounted on IDBFS and filled from IndexedDB, and the game is
// pointed at it (TURNERY_DATA_DIR). Every write the game makes there (a file written and
// closed, renamed or removed) is copied to IndexedDB right after the frame that made it;
// writes in one frame (a temporary file and its rename) go out together, and a write that
// arrives while a copy is under way starts another after it. Module.turneryStorage counts
// the copies made and failed; a failed copy is logged and reported through
// Module.turneryStorageFailed(message), which the page shows. Module.turneryStorageFlush()
// starts the copy of waiting writes at once, for a page that is going away.
//
// A page that is going away (a reload, a closed tab) may not live to see an IndexedDB copy
// finish, so Module.turneryMirror(names) also copies those files of the folder into
// localStorage, which writes at once (a name whose file is gone is removed there). The next
// start puts mirrored files back into the folder after it was read from IndexedDB, copies
// them there, and clears the mirror.
(function () {
  var folder = '/data';
  var state = { saved: 0, failed: 0, pending: false, busy: false, lastError: '' };
  Module.turneryStorage = state;

  function inFolder(path) {
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  }

  function save() {
    if (state.busy) return;
    state.pending = false;
    state.busy = true;
    FS.syncfs(false, function (error) {
      state.busy = false;
      if (error) {
        state.failed++;
        state.lastError = String(error && error.message || error);
        console.error('turnery: saving the progress failed: ' + state.lastError);
        if (Module.turneryStorageFailed) Module.turneryStorageFailed(state.lastError);
      } else {
        state.saved++;
      }
      if (state.pending) save();
    });
  }

  Module.turneryStorageFlush = function () {
    if (state.pending) save();
  };

  var mirrorPrefix = 'turnery-mirror:';
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  // keep false clears the mirror of those names (the page lives on: IndexedDB has them).
  Module.turneryMirror = function (names, keep) {
    try {
      names.forEach(function (name) {
        var path = folder + '/' + name;
        if (keep !== false && FS.analyzePath(path).exists) {
          localStorage.setItem(mirrorPrefix + name, toBase64(FS.readFile(path)));
        } else {
          localStorage.removeItem(mirrorPrefix + name);
        }
      });
    } catch (error) {
      console.warn('turnery: the level in progress could not be mirrored: ' + error.message);
    }
  };
  // Puts mirrored files back into the folder; true when there were any.
  function restoreMirror() {
    var restored = false;
    try {
      for (var i = localStorage.length - 1; i >= 0; --i) {
        var key = localStorage.key(i);
        if (key.indexOf(mirrorPrefix) !== 0) continue;
        var name = key.slice(mirrorPrefix.length);
        if (name.indexOf('/') < 0 && name !== '' && name !== '.' && name !== '..') {
          var binary = atob(localStorage.getItem(key));
          var bytes = new Uint8Array(binary.length);
          for (var j = 0; j < binary.length; ++j) bytes[j] = binary.charCodeAt(j);
          FS.writeFile(folder + '/' + name, bytes);
          restored = true;
        }
        localStorage.removeItem(key);
      }
    } catch (error) {
      console.warn('turnery: the mirrored level in progress could not be read: ' + error.message);
    }
    return restored;
  }

  function changed(path) {
    if (!inFolder(path) || state.pending) return;
    state.pending = true;
    // After the current frame's work, so that its writes go out in one copy.
    setTimeout(function () { if (state.pending) save(); }, 0);
  }

  function watch() {
    var close = FS.close;
    FS.close = function (stream) {
      var written = stream && (stream.flags & 3) !== 0;  // opened for writing
      var path = stream && stream.path;
      var result = close.apply(this, arguments);
      if (written) changed(path);
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      changed(to);
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      changed(path);
      return result;
    };
  }

  Module.preRun = Module.preRun || [];
  if (!Array.isArray(Module.preRun)) Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    ENV.TURNERY_DATA_DIR = folder;
    addRunDependency('turnery-data');
    FS.syncfs(true, function (error) {
      if (error) {
        state.lastError = String(error && error.message || error);
        console.error('turnery: the saved progress could not be read: ' + state.lastError);
        if (Module.turneryStorageFailed) Module.turneryStorageFailed(state.lastError);
      }
      var restored = restoreMirror();
      watch();
      if (restored) save();
      removeRunDependency('turnery-data');
    });
  });
})();
