// The game's page: checks the browser, downloads the game's files and starts the game.
'use strict';

// files.json (written by the build) lists the files with their sizes; qrnd.js is the
// game itself. The tab that plays is QrndTabs's (tabs.js), the save folder is kept by
// QrndStorage (storage.js) and exported and imported by QrndSaveFile (savefile.js).
(function () {
  const SAVE_DIR = '/save';
  // The game's single-copy lock file and its temporary files stay in memory.
  const UNSTORED = /^\.qrnd\.lock$|\.tmp$/;
  // Set by "play here instead" in a tab the game was taken from: after the reload it
  // takes the game over at once.
  const TAKE_OVER_KEY = 'qrnd-take-over';
  const canvas = document.getElementById('canvas');
  const frame = document.getElementById('frame');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const problem = document.getElementById('problem');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const takeOver = document.getElementById('take-over');
  const saveState = document.getElementById('save-state');
  const hint = document.getElementById('hint');
  const importFile = document.getElementById('import-file');

  let started = false;    // the game has its files and runs in this tab
  let held = false;       // taken over by another tab: the game is held where it is
  let importing = false;  // an imported save is going in: the game stores nothing more
  let note = '';          // what the last export or import said
  let noteTimer = 0;

  function showProblem(text) {
    loading.hidden = true;
    notice.hidden = true;
    canvas.classList.remove('running');
    problem.textContent = text;
    problem.hidden = false;
  }

  // What the page says about the player's progress when the game stops.
  function keptWords() {
    if (held)
      return 'progress made here after another tab took the game over was not kept.';
    if (QrndStorage.problem())
      return 'progress not saved yet in this browser\u2019s storage may be lost (Export ' +
             'save keeps a copy).';
    return 'your progress is kept.';
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem('This game needs WebAssembly, which this browser does not offer or has ' +
                'turned off. A current Chrome, Edge, Firefox or Safari runs it.');
    return;
  }
  const probe = document.createElement('canvas');
  const gl = probe.getContext('webgl2') || probe.getContext('webgl');
  if (!gl) {
    showProblem('This game needs WebGL, which this browser does not offer or has turned ' +
                'off (look for hardware acceleration in its settings).');
    return;
  }
  // A WebGL the processor draws (a browser without a GPU: SwiftShader, llvmpipe) is
  // slower than the game's own drawing, which then takes over, as on the desktop.
  // "?draw=gpu" or "?draw=software" in the address makes the choice.
  const rendererInfo = gl.getExtension('WEBGL_debug_renderer_info');
  const renderer = rendererInfo ? String(gl.getParameter(rendererInfo.UNMASKED_RENDERER_WEBGL))
                                : '';
  const asked = new URLSearchParams(location.search).get('draw');
  let drawPath = null;
  if (asked === 'gpu' || asked === 'software')
    drawPath = asked;
  else if (/swiftshader|llvmpipe|softpipe|software/i.test(renderer))
    drawPath = 'software';
  const lose = gl.getExtension('WEBGL_lose_context');
  if (lose)
    lose.loseContext();

  // The right button switches weapons: no menu over the game.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else if (frame.requestFullscreen)
      frame.requestFullscreen().catch(() => {});
    canvas.focus();
  });

  // Downloads one file, adding what arrives to the bar.
  let total = 0;
  let received = 0;
  function showProgress() {
    const part = total > 0 ? Math.min(1, received / total) : 0;
    fill.style.width = (100 * part).toFixed(1) + '%';
    status.textContent = 'Loading\u2026 ' + (received / 1048576).toFixed(1) + ' of ' +
                         (total / 1048576).toFixed(1) + ' MB';
  }
  async function download(file) {
    const response = await fetch(file.path);
    if (!response.ok)
      throw new Error(file.path + ': ' + response.status + ' ' + response.statusText);
    if (!response.body) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      received += bytes.length;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done)
        break;
      chunks.push(value);
      length += value.length;
      received += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  // ---- The save folder ------------------------------------------------------------

  // The folder's files as the game has them now (name -> bytes); null before it runs.
  function readFolder() {
    if (!started)
      return null;
    const files = new Map();
    for (const name of FS.readdir(SAVE_DIR)) {
      const path = SAVE_DIR + '/' + name;
      if (name !== '.' && name !== '..' && !UNSTORED.test(name) && FS.isFile(FS.stat(path).mode))
        files.set(name, FS.readFile(path));
    }
    return files;
  }

  function showSaveState() {
    const failure = QrndStorage.problem();
    let text = note || failure;
    if (!text && held) {
      text = 'Progress is saved by the other tab now.';
    } else if (!text && started && QrndStorage.usable()) {
      text = QrndStorage.lasting() === false
        ? 'Progress is kept in this browser, which may clear it if space runs low.'
        : 'Progress is kept in this browser.';
    }
    saveState.textContent = text;
    saveState.title = text;
    saveState.classList.toggle('problem', Boolean(failure) && !note);
    hint.hidden = Boolean(note || failure);
  }

  function say(text) {
    note = text;
    clearTimeout(noteTimer);
    if (text)
      noteTimer = setTimeout(() => say(''), 20000);
    showSaveState();
  }

  // A store under way holds off closing the tab: the browser asks first. The handler
  // is there only meanwhile, as one makes every reload and close wait for the page.
  function holdClosing(event) {
    event.preventDefault();
    event.returnValue = '';
  }
  let closingHeld = false;
  function storageChanged() {
    showSaveState();
    const hold = !QrndStorage.idle();
    if (hold !== closingHeld) {
      closingHeld = hold;
      if (hold)
        window.addEventListener('beforeunload', holdClosing);
      else
        window.removeEventListener('beforeunload', holdClosing);
    }
  }

  QrndStorage.setup({
    folder: readFolder,
    mayWrite: () => started && !held && !importing && QrndTabs.owns(),
    changed: storageChanged,
  });

  // Leaving or hiding the page stores what the game changed since its last store.
  window.addEventListener('pagehide', () => QrndStorage.flush());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
      QrndStorage.flush();
  });

  function refocus() {
    if (started && !held)
      canvas.focus();
  }

  document.getElementById('export').addEventListener('click', async () => {
    refocus();
    try {
      // The game's own folder is the newest while it plays here.
      const files = started && !held ? readFolder() : await QrndStorage.readStored();
      say('Save exported as ' + QrndSaveFile.download(files) + '.');
    } catch (error) {
      say('Export failed: ' + error.message);
    }
  });

  document.getElementById('import').addEventListener('click', () => {
    if (!started || held || !QrndTabs.owns())
      say('Import in the tab where the game plays.');
    else if (!QrndStorage.usable())
      say('Import needs the browser\u2019s storage, which this page cannot use.');
    else
      importFile.click();
    refocus();
  });

  importFile.addEventListener('change', async () => {
    const chosen = Array.from(importFile.files);
    importFile.value = '';
    if (!chosen.length || importing)
      return;
    try {
      const files = await QrndSaveFile.read(chosen);
      if (!started || held || !QrndTabs.owns())
        throw new Error('The game is now played in another tab; nothing was changed.');
      importing = true;
      say('Importing the save\u2026');
      await QrndStorage.replace(files);
      say('Save imported: the game starts again with it.');
      location.reload();
    } catch (error) {
      importing = false;
      say('Import failed: ' + error.message);
    }
    refocus();
  });

  // ---- The tab that plays -----------------------------------------------------------

  function showNotice(text, button) {
    loading.hidden = true;
    noticeText.textContent = text;
    takeOver.textContent = button;
    notice.hidden = false;
  }

  // Another tab took the game over: this one holds its game (qrndHeld), keeps nothing
  // more, and may take it back with a reload, which reads that tab's progress.
  QrndTabs.onLost(() => {
    held = true;
    canvas.classList.remove('running');
    if (document.pointerLockElement)
      document.exitPointerLock();
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.suspend)
      audio.suspend().catch(() => {});
    showNotice('The game is now played in another tab, so it has stopped here and keeps ' +
               'nothing more from this tab.', 'Play here instead');
    takeOver.onclick = () => {
      try {
        sessionStorage.setItem(TAKE_OVER_KEY, '1');
      } catch (e) {
        // Without session storage the reloaded page asks again.
      }
      location.reload();
    };
    showSaveState();
  });

  // The files, downloaded once whichever way the tab goes.
  let downloads = null;
  function downloadAll() {
    if (!downloads) {
      downloads = fetch('files.json')
        .then((r) => {
          if (!r.ok)
            throw new Error('files.json: ' + r.status);
          return r.json();
        })
        .then((files) => {
          total = files.reduce((sum, f) => sum + f.size, 0);
          showProgress();
          return Promise.all(files.map(download)).then((contents) => ({ files, contents }));
        });
      downloads.catch((e) => showProblem('The game\u2019s files could not be downloaded (' +
                                         e.message + '). Reload the page to try again.'));
    }
    return downloads;
  }

  // This tab plays: the stored folder is read, and the game starts with its files.
  function play() {
    notice.hidden = true;
    loading.hidden = false;
    // load itself gives up quietly (the page says why): a failure here is the lock's.
    const saved = QrndTabs.whileStoring(QrndStorage.load).catch(() => QrndStorage.load());
    Promise.all([downloadAll(), saved]).then(([got, folder]) => {
      if (!held)
        start(got.files, got.contents, folder);
    }, () => {});
  }

  let askedToTakeOver = false;
  try {
    askedToTakeOver = sessionStorage.getItem(TAKE_OVER_KEY) === '1';
    sessionStorage.removeItem(TAKE_OVER_KEY);
  } catch (e) {
    // No session storage: a plain start.
  }
  downloadAll();
  QrndTabs.claim(askedToTakeOver).then((mine) => {
    if (mine) {
      play();
      return;
    }
    showNotice('QRND -Vellmoreth- is already open in another tab or window of this ' +
               'browser. Only one of them can play and keep your progress.',
               'Play here instead');
    takeOver.onclick = () => {
      takeOver.onclick = null;
      QrndTabs.claim(true).then(play);
    };
  });

  function start(files, contents, folder) {
    window.Module = {
      canvas: canvas,
      wasmBinary: contents[files.findIndex((f) => f.path === 'qrnd.wasm')],
      preRun: [function () {
        files.forEach((file, i) => {
          if (file.path === 'qrnd.wasm')
            return;
          const slash = file.path.lastIndexOf('/');
          if (slash > 0)
            FS.mkdirTree('/' + file.path.slice(0, slash));
          FS.writeFile('/' + file.path, contents[i]);
          contents[i] = null;
        });
        FS.mkdir(SAVE_DIR);
        folder.forEach((bytes, name) => FS.writeFile(SAVE_DIR + '/' + name, bytes));
        FS.chdir(SAVE_DIR);
        started = true;
        showSaveState();
        if (drawPath)
          ENV.QRND_DRAW = drawPath;
      }],
      onRuntimeInitialized: function () {
        status.textContent = 'Starting\u2026';
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => showProblem('The game stopped: ' + what + '. Reload the page to ' +
                                     'play again; ' + keptWords()),
      qrndPersist: () => QrndStorage.store(),
      qrndEnded: () => showProblem('The game has ended. Reload the page to play again; ' +
                                   keptWords()),
      qrndSyncIdle: () => QrndStorage.idle(),
      qrndHeld: () => held,
    };
    QrndStorage.askToKeep();
    // The canvas shows once the game has its own screen (its loading screen onwards).
    const watch = () => {
      if (held)
        return;
      if (Module.calledRun && canvas.width * 9 === canvas.height * 16) {
        loading.hidden = true;
        canvas.classList.add('running');
        canvas.focus();
        return;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
    const script = document.createElement('script');
    script.src = 'qrnd.js';
    script.onerror = () => showProblem('The game could not be loaded (qrnd.js).');
    document.body.appendChild(script);
  }
})();
