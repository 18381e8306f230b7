// One running copy per browser: the tab holding the game's lock plays and stores the save.
'use strict';

// The lock is the Web Locks API's; a second tab is told it cannot have it and may take
// it over ("play here instead"), and the tab it is taken from learns so from the lock
// itself and from a BroadcastChannel message, then stops writing.

const QrndTabs = (() => {
  const GAME_LOCK = 'qrnd-vellmoreth-game';
  // Held while the save folder is read from or written to the browser's storage, so a
  // tab taking over reads only after the store the other tab had under way.
  const STORE_LOCK = 'qrnd-vellmoreth-store';
  const CHANNEL = 'qrnd-vellmoreth-tabs';
  // Without Web Locks (a page served over plain http from another machine) a running
  // tab answers a new one on the channel within this time.
  const ANSWER_MS = 400;

  const locks = navigator.locks && typeof navigator.locks.request === 'function'
                ? navigator.locks : null;
  const channel = typeof BroadcastChannel === 'function'
                  ? new BroadcastChannel(CHANNEL) : null;
  const me = Math.random().toString(36).slice(2) + Date.now().toString(36);
  let owner = false;
  const lostHandlers = [];

  function lose() {
    if (!owner)
      return;
    owner = false;
    lostHandlers.forEach((handler) => handler());
  }

  if (channel) {
    channel.onmessage = (event) => {
      const message = event.data || {};
      if (message.from === me)
        return;
      if (message.type === 'taken')
        lose();
      else if (message.type === 'who' && owner)
        channel.postMessage({ type: 'here', to: message.from, from: me });
    };
  }

  // The game's lock, held for the page's life once granted. true once it is this
  // tab's; false when another tab holds it (and steal was not asked).
  function requestLock(steal) {
    return new Promise((resolve) => {
      let granted = false;
      locks.request(GAME_LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        granted = true;
        owner = true;
        resolve(true);
        return new Promise(() => {});
      }).catch((error) => {
        if (granted) {
          lose();  // another tab's "play here instead" took the lock away
        } else {
          // Locks refused altogether (a sandboxed frame): one copy cannot be ensured.
          console.warn('the game lock could not be asked for:', error);
          owner = true;
          resolve(true);
        }
      });
    });
  }

  // Without locks: a tab that plays answers on the channel.
  function askAround() {
    return new Promise((resolve) => {
      const listen = (event) => {
        const message = event.data || {};
        if (message.type === 'here' && message.to === me) {
          channel.removeEventListener('message', listen);
          resolve(false);
        }
      };
      channel.addEventListener('message', listen);
      channel.postMessage({ type: 'who', from: me });
      setTimeout(() => {
        channel.removeEventListener('message', listen);
        resolve(true);
      }, ANSWER_MS);
    });
  }

  // Makes this tab the one that plays: true when it is; false when another tab
  // plays and takeOver was not asked. Taking over tells the other tab to stop.
  async function claim(takeOver) {
    let mine;
    if (locks)
      mine = await requestLock(takeOver);
    else if (channel && !takeOver)
      mine = await askAround();
    else
      mine = true;
    if (mine) {
      owner = true;
      if (takeOver && channel)
        channel.postMessage({ type: 'taken', from: me });
    }
    return mine;
  }

  // Runs work (which returns a promise) while no other tab of the game reads or writes
  // the stored save folder.
  function whileStoring(work) {
    if (!locks)
      return Promise.resolve().then(work);
    return locks.request(STORE_LOCK, () => work());
  }

  return {
    claim,
    whileStoring,
    owns: () => owner,
    onLost: (handler) => lostHandlers.push(handler),
  };
})();
