// The page around the game: the loading screen, a script to replay (?replay=URL&seed=N, with
// &start=CLASS to begin in one scene), what the first touch unlocks (sound, motion, full
// screen), and the service worker that keeps the game offline.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var replay = params.get('replay');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');

  function fail(message) {
    var line = document.createElement('div');
    line.className = 'failed';
    line.textContent = message;
    loading.appendChild(line);
  }

  // The replay script comes from this page's own site only.
  function replayUrl() {
    try {
      var url = new URL(replay, location.href);
      if (url.origin === location.origin) return url.href;
    } catch (e) { /* not an address at all */ }
    console.error('replay: only a script from this site is played: ' + replay);
    return null;
  }

  var Module = window.Module = {
    canvas: document.getElementById('canvas'),
    // The game decodes its own pictures and sounds: the browser need not decode them all first.
    noImageDecoding: true,
    noAudioDecoding: true,
    arguments: [],
    preRun: [],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten reports the download as "... (loaded/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) fill.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])) + '%';
    },
    onAbort: function () { fail('Letterbloom could not start in this browser.'); },
    onStartFailed: fail,
    // Called by the game when its first frame is on the screen.
    onFirstFrame: function () {
      window.letterbloomFirstFrame = performance.now();
      fill.style.width = '100%';
      loading.classList.add('done');
    },
  };

  if (replay !== null) {
    var url = replayUrl();
    var seed = params.get('seed');
    var start = params.get('start');
    Module.arguments = ['--replay', '/replay.txt'].concat(seed !== null ? ['--seed', seed] : [],
                                                          start !== null ? ['--start', start] : []);
    Module.preRun.push(function () {
      Module.addRunDependency('replay');
      // A script that cannot be fetched is left out: the game then reports it cannot read it.
      (url ? fetch(url, { redirect: 'error', credentials: 'same-origin' }) : Promise.reject(new Error('refused')))
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.text();
        })
        .then(function (text) { Module.FS.writeFile('/replay.txt', text); })
        .catch(function (error) { console.error('replay: cannot fetch ' + replay + ': ' + error); })
        .then(function () { Module.removeRunDependency('replay'); });
    });
  }

  // Browsers keep sound off, motion closed and full screen refused until a touch.
  function firstTouch() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume();
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(function () {});
    var root = document.documentElement;
    if (replay === null && document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
      document.removeEventListener(type, firstTouch, true);
    });
  }
  ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, firstTouch, true);
  });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('offline copy unavailable: ' + error);
    });
  }

  ['letterbloom-data.js', 'letterbloom.js'].forEach(function (name) {
    var script = document.createElement('script');
    script.src = name;
    script.async = false;  // in this order: the data package first
    script.onerror = function () { fail('Letterbloom could not be downloaded.'); };
    document.body.appendChild(script);
  });
})();
