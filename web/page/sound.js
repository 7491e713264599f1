// The game's sound and touch feedback on the page, compiled into turnery.js ahead of the game.
//
// Browsers refuse sound until the player touches the page, and the game never plays any
// before: the game's OpenAL context (an AudioContext) rests (suspended) until the first touch,
// click or key, which resumes it. A hidden page suspends it and showing the page again resumes
// it. The game calls Module.turneryAudioFrame() every frame: it keeps a context that a browser
// started on its own resting until the first touch, and returns the context's state for the
// game's status: 0 none, 1 suspended, 2 running, 3 closed.
//
// Module.turneryVibrate(ms) is the game's vibration pulse: navigator.vibrate, at most one pulse
// every 80 ms (a burst of presses gives one), where the browser has it.
(function () {
  var touched = false;
  function audioContexts() {
    var found = [];
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        if (AL.contexts[id] && AL.contexts[id].audioCtx) found.push(AL.contexts[id].audioCtx);
      }
    }
    return found;
  }
  function resume() {
    if (document.hidden) return;
    audioContexts().forEach(function (context) {
      if (context.state === 'suspended') context.resume().catch(function () {});
    });
  }
  function suspend() {
    audioContexts().forEach(function (context) {
      if (context.state === 'running') context.suspend().catch(function () {});
    });
  }
  ['touchstart', 'touchend', 'mousedown', 'pointerup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, function () {
      touched = true;
      resume();
    }, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) suspend();
    else if (touched) resume();
  });

  Module.turneryAudioFrame = function () {
    if (!touched) suspend();
    var contexts = audioContexts();
    var code = ['none', 'suspended', 'running', 'closed'].indexOf(contexts.length ? contexts[0].state : 'none');
    return code < 0 ? 0 : code;
  };

  var lastPulse = -Infinity;
  Module.turneryCanVibrate = function () { return typeof navigator.vibrate === 'function'; };
  Module.turneryVibrate = function (ms) {
    var now = performance.now();
    if (!Module.turneryCanVibrate() || now - lastPulse < 80) return;
    lastPulse = now;
    navigator.vibrate(ms);
  };
})();
