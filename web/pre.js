// The page's side of the game, run before the program starts:
//   - the URL's query becomes the command line (?scene=StageScene1&seed=7&autoplay
//     is --scene StageScene1 --seed 7 --autoplay);
//   - the player's folder /save is kept in IndexedDB: read before main() runs,
//     written back after every save and when the page is hidden;
//   - loading progress and a stopped game are shown over the canvas.

(function () {
  'use strict';
  const saveFolder = '/save';

  // [SECTION] command line
  // Each parameter is an option; one without a value (or with an empty one) is a flag.
  function argumentsOf(search) {
    // (Plain loops: Emscripten's JS optimiser of this version loses destructuring.)
    const args = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (!name) return;
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
    return args;
  }
  Module['arguments'] = argumentsOf(window.location.search);

  // [SECTION] status over the canvas
  const statusBox = document.getElementById('status');
  function showStatus(text) {
    if (!statusBox) return;
    statusBox.textContent = text;
    statusBox.hidden = text === '';
  }
  Module['setStatus'] = function (text) {
    // Emscripten reports the download as "Downloading data... (done/total)".
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      showStatus('Loading… ' + Math.floor((100 * Number(m[1])) / Math.max(1, Number(m[2]))) + '%');
    } else {
      showStatus(text ? 'Loading…' : '');
    }
  };
  Module['canvas'] = document.getElementById('canvas');
  Module['onAbort'] = function (what) {
    showStatus('The game stopped: ' + what + '. Reload the page to play again.');
  };
  Module['onGameEnded'] = function (status) {
    console.log('Game ended with status ' + status);
    showStatus(status === 0 ? 'The game has ended. Reload the page to play again.'
                            : 'The game stopped (status ' + status + '); the log is in the console.');
  };
  Module['onFirstFrame'] = function () {
    window.twinpostFirstFrameMs = performance.now();
    console.log('First frame at ' + Math.round(window.twinpostFirstFrameMs) + ' ms');
  };

  // [SECTION] the player's folder in IndexedDB
  let copying = false;
  let again = false;
  // Copies /save to IndexedDB; a request during a copy makes one more copy after it.
  function keepSaves() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.error('Cannot store the saves in the browser: ' + err);
      if (again) {
        again = false;
        keepSaves();
      }
    });
  }
  Module['keepSaves'] = keepSaves;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('Cannot read the saves stored in the browser: ' + err);
      removeRunDependency('saves');
    });
  });

  // A hidden page gets no frames: the game hears of it from SDL (and pauses),
  // and what it has written is stored now, before the browser may end the page.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') keepSaves();
  });
  window.addEventListener('pagehide', function () {
    if (typeof FS !== 'undefined') keepSaves();
  });
})();
