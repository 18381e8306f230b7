// The save folder in the browser's storage (IndexedDB), read before the game starts.
'use strict';

// The database is the game's own, "qrnd-vellmoreth-save": each file of the folder
// under its name. Only the tab that plays writes it: after each safe write of the game
// and when the page is hidden or left, what changed since the last store goes in one
// transaction. A store that fails is said on the page. Saves an earlier page kept in
// emscripten's database named after the folder ("/save", which any game of the same
// site may share) are carried over once.
const QrndStorage = (() => {
  const DB_NAME = 'qrnd-vellmoreth-save';
  const DB_VERSION = 1;
  const FILES = 'files';  // file name -> its bytes
  const META = 'meta';    // 'moved': the old database was looked at
  const OLD_DB = '/save';
  const OLD_STORE = 'FILE_DATA';
  const OLD_FOLDER = '/save/';
  const MOVED = ['Save.dat', 'Settings.ini'];

  let db = null;
  const stored = new Map();  // what the database holds, as last read or written
  let busy = null;           // the store under way, or null
  let again = false;         // a store asked for while one was under way
  let failure = '';          // what the player is told about storage that failed
  let lasting = null;        // whether the browser keeps the data when space runs low
  let folder = () => null;   // the folder's files now (null before the game has it)
  let mayWrite = () => false;
  let changed = () => {};

  function requested(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = (event) => {
        event.preventDefault();
        reject(request.error);
      };
    });
  }

  function committed(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () =>
        reject(transaction.error || new DOMException('the store was stopped', 'AbortError'));
    });
  }

  // The browser's IndexedDB, or an error where it offers none.
  function factory() {
    const idb = window.indexedDB;
    if (!idb)
      throw new DOMException('IndexedDB is not available', 'NotSupportedError');
    return idb;
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const open = factory().open(DB_NAME, DB_VERSION);
      open.onupgradeneeded = () => {
        const made = open.result;
        if (!made.objectStoreNames.contains(FILES))
          made.createObjectStore(FILES);
        if (!made.objectStoreNames.contains(META))
          made.createObjectStore(META);
      };
      open.onsuccess = () => resolve(open.result);
      open.onerror = (event) => {
        event.preventDefault();
        reject(open.error);
      };
    });
  }

  function lost(why) {
    if (db)
      db.close();
    db = null;
    fail(new DOMException(why, 'InvalidStateError'), 'closed');
  }

  function copy(contents) {
    if (ArrayBuffer.isView(contents))
      return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength).slice();
    return Uint8Array.from(contents);
  }

  // Save.dat and Settings.ini from the old database, when there is one.
  async function oldSaves() {
    const found = new Map();
    const idb = factory();
    if (typeof idb.databases === 'function') {
      const all = await idb.databases();
      if (!all.some((d) => d.name === OLD_DB))
        return found;
    }
    let absent = false;
    const old = await new Promise((resolve, reject) => {
      const open = idb.open(OLD_DB);
      // Not there: opening makes it, and stopping the making leaves nothing behind.
      open.onupgradeneeded = () => {
        absent = true;
        open.transaction.abort();
      };
      open.onsuccess = () => resolve(open.result);
      open.onerror = (event) => {
        event.preventDefault();
        if (absent)
          resolve(null);
        else
          reject(open.error);
      };
    });
    if (!old)
      return found;
    try {
      if (!old.objectStoreNames.contains(OLD_STORE))
        return found;
      const files = old.transaction([OLD_STORE], 'readonly').objectStore(OLD_STORE);
      for (const name of MOVED) {
        const entry = await requested(files.get(OLD_FOLDER + name));
        if (entry && entry.contents)
          found.set(name, copy(entry.contents));
      }
    } finally {
      old.close();
    }
    return found;
  }

  // Carries the old database's saves over once; files already here stay as they are.
  async function moveOldSaves(files) {
    let found;
    try {
      found = await oldSaves();
    } catch (error) {
      console.warn('the saves of the earlier storage could not be read:', error);
      return;
    }
    const take = [...found].filter(([name]) => !files.has(name));
    take.forEach(([name, bytes]) => files.set(name, bytes));
    const transaction = db.transaction([FILES, META], 'readwrite');
    take.forEach(([name, bytes]) => transaction.objectStore(FILES).put(bytes, name));
    transaction.objectStore(META).put(true, 'moved');
    await committed(transaction);
    take.forEach(([name, bytes]) => stored.set(name, bytes));
    if (take.length)
      console.log('saves carried over from the earlier storage:', take.map(([n]) => n).join(', '));
  }

  // The stored folder's files, to put in the game's folder before it starts. Storage
  // the browser refuses gives none, and the page says so.
  async function load() {
    const files = new Map();
    stored.clear();
    let moved = true;
    try {
      db = await openDatabase();
      db.onclose = () => lost('the browser closed the storage');
      db.onversionchange = () => lost('a newer page changed the storage');
      const transaction = db.transaction([FILES, META], 'readonly');
      const store = transaction.objectStore(FILES);
      const [names, contents, done] = await Promise.all([
        requested(store.getAllKeys()), requested(store.getAll()),
        requested(transaction.objectStore(META).get('moved'))]);
      names.forEach((name, i) => {
        files.set(name, contents[i]);
        stored.set(name, contents[i]);
      });
      moved = Boolean(done);
    } catch (error) {
      // Nothing is written over a stored folder that could not be read.
      if (db)
        db.close();
      db = null;
      stored.clear();
      fail(error, 'open');
      return new Map();
    }
    if (!moved) {
      try {
        await moveOldSaves(files);
      } catch (error) {
        fail(error, 'store');
      }
    }
    return files;
  }

  function same(a, b) {
    if (!a || a.length !== b.length)
      return false;
    for (let i = 0; i < a.length; ++i) {
      if (a[i] !== b[i])
        return false;
    }
    return true;
  }

  // What changed in the folder since the last store, in one transaction.
  function writeChanges() {
    const now = db && mayWrite() ? folder() : null;
    if (!now)
      return Promise.resolve();  // taken over meanwhile, or no folder yet
    const puts = [...now].filter(([name, bytes]) => !same(stored.get(name), bytes));
    const gone = [...stored.keys()].filter((name) => !now.has(name));
    if (!puts.length && !gone.length)
      return Promise.resolve();
    const transaction = db.transaction([FILES], 'readwrite');
    const files = transaction.objectStore(FILES);
    puts.forEach(([name, bytes]) => files.put(bytes, name));
    gone.forEach((name) => files.delete(name));
    const done = committed(transaction).then(() => {
      puts.forEach(([name, bytes]) => stored.set(name, bytes));
      gone.forEach((name) => stored.delete(name));
    });
    // Sent at once: the page may be on its way out.
    if (typeof transaction.commit === 'function')
      transaction.commit();
    return done;
  }

  // Stores the folder; a store asked for while one is under way follows it. urgent:
  // the page is being left, so no waiting for the other tabs' turn.
  function store(urgent) {
    if (busy) {
      again = true;
      return;
    }
    if (!db || !mayWrite())
      return;
    let run;
    try {
      run = urgent ? writeChanges() : QrndTabs.whileStoring(writeChanges);
    } catch (error) {
      run = Promise.reject(error);
    }
    busy = run.then(() => {
      if (failure && db)
        failure = '';  // stored again after a failure
    }, (error) => fail(error, 'store')).then(() => {
      busy = null;
      if (again) {
        again = false;
        store(false);
      }
      changed();
    });
    changed();
  }

  // Player's words for what went wrong (the technical reason goes to the console).
  function fail(error, when) {
    console.warn(when === 'open' ? 'the stored save folder could not be read:'
                                 : 'the save folder could not be stored:', error);
    const name = (error && error.name) || '';
    if (name === 'QuotaExceededError')
      failure = 'Progress not saved: this browser\u2019s storage for this site is full. ' +
                'Free some space, or use Export save to keep a copy.';
    else if (when === 'open')
      failure = 'Progress can\u2019t be kept: this browser does not let the page store data ' +
                '(a private window or blocked site data?). Use Export save.';
    else if (when === 'closed')
      failure = 'Progress no longer saved: the browser closed this site\u2019s storage. ' +
                'Use Export save, then reload.';
    else
      failure = 'Progress not saved: the browser refused to store it. ' +
                'Use Export save to keep a copy.';
    changed();
  }

  // Asks the browser to keep the data even when space runs low (once it has some).
  function askToKeep() {
    const manager = navigator.storage;
    if (!db || !manager || typeof manager.persist !== 'function')
      return;
    manager.persisted()
      .then((already) => already || manager.persist())
      .then((granted) => {
        lasting = Boolean(granted);
        changed();
      }, () => {});
  }

  // The stored files, for an export from a tab that does not play.
  async function readStored() {
    const own = !db;
    const source = db || await openDatabase();
    try {
      const store = source.transaction([FILES], 'readonly').objectStore(FILES);
      const [names, contents] = await Promise.all([requested(store.getAllKeys()),
                                                   requested(store.getAll())]);
      return new Map(names.map((name, i) => [name, contents[i]]));
    } finally {
      if (own)
        source.close();
    }
  }

  // Puts imported files in place of the stored ones once no store is under way (the
  // page has stopped the game's stores, and reloads afterwards).
  async function replace(files) {
    while (busy)
      await busy;
    if (!db)
      throw new Error(failure || 'The browser\u2019s storage is not available.');
    await QrndTabs.whileStoring(() => {
      if (!QrndTabs.owns())
        throw new Error('The game is now played in another tab; nothing was changed.');
      const transaction = db.transaction([FILES], 'readwrite');
      files.forEach((bytes, name) => transaction.objectStore(FILES).put(bytes, name));
      return committed(transaction);
    });
    files.forEach((bytes, name) => stored.set(name, bytes));
  }

  return {
    setup(hooks) {
      folder = hooks.folder;
      mayWrite = hooks.mayWrite;
      changed = hooks.changed;
    },
    load,
    store: () => store(false),
    flush: () => store(true),
    askToKeep,
    readStored,
    replace,
    idle: () => !busy && !again,
    usable: () => db !== null,
    problem: () => failure,
    lasting: () => lasting,
  };
})();
