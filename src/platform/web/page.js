// The game's page: checks what the browser offers, downloads the game and its files
// with a loading bar, keeps the save folder in the browser's storage (IndexedDB), and
// starts the game in the canvas. files.json (written by the build) lists the files
// with their sizes; qrnd.js is the game itself.
'use strict';

(function () {
  const SAVE_DIR = '/save';
  const canvas = document.getElementById('canvas');
  const frame = document.getElementById('frame');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const problem = document.getElementById('problem');

  function showProblem(text) {
    loading.hidden = true;
    canvas.classList.remove('running');
    problem.textContent = text;
    problem.hidden = false;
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

  // Writes of the save folder go to the browser's storage after each safe write (the
  // game asks through qrndPersist); writes that come while one is under way are
  // carried by the next.
  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err)
        console.warn('the save folder could not be stored:', err);
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  function mountSaveFolder() {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    FS.chdir(SAVE_DIR);
    addRunDependency('save-folder');
    FS.syncfs(true, (err) => {
      if (err)
        console.warn('the stored save folder could not be read:', err);
      removeRunDependency('save-folder');
    });
  }

  function start(files, contents) {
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
        mountSaveFolder();
        if (drawPath)
          ENV.QRND_DRAW = drawPath;
      }],
      onRuntimeInitialized: function () {
        status.textContent = 'Starting\u2026';
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => showProblem('The game stopped: ' + what + '. Reload the page to ' +
                                     'play again; your progress is kept.'),
      qrndPersist: persist,
      qrndEnded: () => showProblem('The game has ended. Reload the page to play again; ' +
                                   'your progress is kept.'),
      qrndSyncIdle: () => !syncing && !syncAgain,
    };
    // The canvas shows once the game has its own screen (its loading screen onwards).
    const watch = () => {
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

  fetch('files.json')
    .then((r) => {
      if (!r.ok)
        throw new Error('files.json: ' + r.status);
      return r.json();
    })
    .then((files) => {
      total = files.reduce((sum, f) => sum + f.size, 0);
      showProgress();
      return Promise.all(files.map(download)).then((contents) => start(files, contents));
    })
    .catch((e) => showProblem('The game\u2019s files could not be downloaded (' + e.message +
                              '). Reload the page to try again.'));
})();
