// The page's side of the game, run before the program starts:
//   - the URL's query becomes the command line (?scene=StageScene1&seed=7&autoplay
//     is --scene StageScene1 --seed 7 --autoplay); an option the game refuses is
//     shown on the page and the game starts without it;
//   - the player's folder /save is kept in IndexedDB: read before main() runs,
//     written back after every save and when the page is hidden, opened again
//     when the browser's storage fails under the running page;
//   - loading progress, a failed download, the end of a game and a lost
//     picture are shown over the canvas (the shell's twinpostPage).
//
// [SECTION] command line
// [SECTION] status over the canvas
// [SECTION] the player's folder in IndexedDB
// [SECTION] starting the game

(function () {
  'use strict';
  const saveFolder = '/save';
  const page = window.twinpostPage;

  // [SECTION] command line
  // Each parameter is an option; one without a value (or with an empty one) is a flag.
  // (Plain loops: Emscripten's JS optimiser of this version loses destructuring.)
  function optionsOf(search) {
    const options = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (name) options.push({ name: name, value: value });
    });
    return options;
  }
  function argumentsOf(options) {
    const args = [];
    options.forEach(function (o) {
      args.push('--' + o.name);
      if (o.value !== '') args.push(o.value);
    });
    return args;
  }
  // The options an error message names ("--seed: ...", "unknown scene ...").
  function namedIn(message, options) {
    const text = message.toLowerCase();
    return options.filter(function (o) {
      const name = o.name.toLowerCase().replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      return new RegExp('(^|[^a-z0-9-])(--)?' + name + '([^a-z0-9-]|$)').test(text);
    });
  }

  // [SECTION] status over the canvas
  Module['canvas'] = document.getElementById('canvas');
  Module['setStatus'] = function (text) {
    page.lastProgress = Date.now();
    if (page.started || page.failed) return;
    // Emscripten reports the download as "Downloading data... (done/total)".
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      page.status('Loading… ' + Math.floor((100 * Number(m[1])) / Math.max(1, Number(m[2]))) + '%');
    } else {
      page.status(text ? 'Loading…' : '');
    }
  };
  Module['monitorRunDependencies'] = function () {
    page.lastProgress = Date.now();
  };
  const playAgain = function () {
    location.reload();
  };
  Module['onAbort'] = function (what) {
    if (!page.started) return page.loadFailed(String(what));
    page.card('The game stopped', String(what) + '\nWhat you had won is saved.', 'Play again', playAgain);
  };
  Module['onGameEnded'] = function (status) {
    console.log('Game ended with status ' + status);
    keepSaves();
    if (status === 0) {
      page.card('Thanks for playing', 'Your followers and posts are saved on this device.', 'Play again', playAgain);
    } else {
      page.card('The game stopped', 'Something went wrong (status ' + status + '); the log is in the console.',
                'Play again', playAgain);
    }
  };
  Module['onGameStarted'] = function () {
    page.started = true;
    page.status('');
  };
  Module['onFirstFrame'] = function () {
    window.twinpostFirstFrameMs = performance.now();
    console.log('First frame at ' + Math.round(window.twinpostFirstFrameMs) + ' ms');
  };
  Module['onFrameStats'] = function (line) {
    console.log(line);
    page.stats(line.replace(/^Frame stats: /, ''));
  };
  // The GL context went away: the game is held until the player taps, once it is back.
  let tappedWhileLost = false;
  function goOn() {
    if (Module['_tp_continueAfterGraphicsLoss']()) {
      page.hideCard();
    } else {
      tappedWhileLost = true;  // goes on as soon as the picture is back
    }
  }
  Module['onGraphicsLost'] = function () {
    console.log('The picture was lost; waiting for it to come back');
    tappedWhileLost = false;
    page.tapCard('Tap to continue', 'The picture went away for a moment. Your game is paused.', goOn);
  };
  Module['onGraphicsRestored'] = function () {
    console.log('The picture is back');
    if (tappedWhileLost) goOn();
  };
  const stderrLines = [];
  Module['printErr'] = function (text) {
    console.error(text);
    stderrLines.push(text);
  };

  // [SECTION] the player's folder in IndexedDB
  let askedToPersist = false;
  let failedBefore = false;
  let toldThePlayer = false;
  function copyOnce() {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (err) {
        resolve(err || null);
      });
    });
  }
  // One copy of /save to IndexedDB; when it fails (the site's storage cleared
  // under the page, say), the database is opened afresh and the copy made again.
  // The folder itself stays in memory, so nothing won is lost while the page is open.
  function store() {
    if (!askedToPersist) {
      askedToPersist = true;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(
          function (granted) { console.log('Persistent storage ' + (granted ? 'granted' : 'not granted')); },
          function () {});
      }
    }
    return copyOnce().then(function (err) {
      if (!err) return null;
      console.warn('Cannot store the saves in the browser (' + err + '); opening its storage again');
      delete IDBFS.dbs[saveFolder];
      return copyOnce();
    }).then(function (err) {
      if (err) {
        failedBefore = true;
        console.error('Cannot store the saves in the browser: ' + err);
        if (!toldThePlayer) {
          toldThePlayer = true;
          page.toast('This browser is not keeping your progress right now. It is safe while this page stays open.', 8);
        }
        return false;
      }
      if (failedBefore) {
        failedBefore = false;
        console.log('The saves are stored in the browser again');
      }
      return true;
    });
  }
  // Copies /save to IndexedDB; a request during a copy makes one more copy
  // after it. The promise tells whether the copy it waits for was stored.
  let running = null;
  let queued = null;
  function run() {
    running = store().finally(function () {
      running = null;
    });
    return running;
  }
  function keepSaves() {
    if (queued) return queued;
    if (running) {
      queued = running.then(function () {
        queued = null;
        return run();
      });
      return queued;
    }
    return run();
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
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined' && page.started) keepSaves();
  });
  window.addEventListener('pagehide', function () {
    if (typeof FS !== 'undefined' && page.started) keepSaves();
  });

  // [SECTION] starting the game
  // main() runs once the saves are read. When it refuses the options, the
  // page shows why and starts it again without the options the message names
  // (without any, when it names none).
  Module['noInitialRun'] = true;
  function start(options) {
    const from = stderrLines.length;
    const status = callMain(argumentsOf(options));
    if (page.started) return;
    // What the game said of it: its own "twinpost: ..." lines, or the option
    // parser's, never the log lines it echoes on the way.
    const lines = stderrLines.slice(from);
    const own = lines.filter(function (l) { return /^twinpost: /.test(l); }).map(function (l) { return l.slice(10); });
    const parser = lines.filter(function (l) { return /--[a-z]/.test(l) && !/^Run with --help/.test(l); });
    const said = (own.length > 0 ? own : parser.length > 0 ? parser : lines).join('\n').trim() ||
                 'the game did not start (status ' + status + ')';
    if (options.length === 0) {
      page.card('The game could not start', said.split('\n').slice(0, 4).join('\n'), 'Play again', playAgain);
      return;
    }
    const named = namedIn(said, options);
    const rest = named.length > 0 ? options.filter(function (o) { return named.indexOf(o) < 0; }) : [];
    const dropped = named.length > 0 ? named : options;
    const shown = dropped.map(function (o) { return o.value === '' ? o.name : o.name + '=' + o.value; }).join(', ');
    page.notice('The address asked for ' + shown + ', which the game refused:\n' +
                said.split('\n').slice(0, 3).join('\n') + '\nIt started with the ' +
                (rest.length > 0 ? 'default for ' + (dropped.length > 1 ? 'those' : 'that') + ' instead.' : 'defaults instead.'));
    start(rest);
  }
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    start(optionsOf(window.location.search));
  });
})();
