// The installed app's side of the page: the service worker (offline play, updates that switch
// only after the game's save reached IndexedDB), storage that is not evicted, the screen kept
// awake on a board, the music and the Korean faces fetched after the first
// menu, and plain-words notices when a save or the offline copy fails. Loaded after
// pellamo-page.js (which made `Module`) and before the game's script.
'use strict';
(function () {
  const Module = window.Module;
  if (!Module) return;

  // The notices, in the game's seven languages (the game's own texts may not be loaded yet).
  const words = {
    en: {
      saveFailed: 'Your progress could not be saved: this phone is out of storage space. Free some space and keep playing; the game tries again.',
      installFailed: 'The game could not be kept for playing offline: this phone is out of storage space. Free some space and open the game again.',
      offlineFailed: 'The game could not be kept for playing offline. It still plays while you are online.',
      close: 'OK',
    },
    ru: {
      saveFailed: 'Не удалось сохранить прогресс: на телефоне закончилось место. Освободите место и продолжайте играть — игра попробует снова.',
      installFailed: 'Не удалось сохранить игру для игры без интернета: на телефоне закончилось место. Освободите место и откройте игру снова.',
      offlineFailed: 'Не удалось сохранить игру для игры без интернета. Пока есть интернет, она работает.',
      close: 'OK',
    },
    de: {
      saveFailed: 'Dein Fortschritt konnte nicht gespeichert werden: Der Speicher des Handys ist voll. Gib etwas Speicher frei und spiel weiter, das Spiel versucht es erneut.',
      installFailed: 'Das Spiel konnte nicht für das Spielen ohne Internet gespeichert werden: Der Speicher des Handys ist voll. Gib etwas Speicher frei und öffne das Spiel erneut.',
      offlineFailed: 'Das Spiel konnte nicht für das Spielen ohne Internet gespeichert werden. Mit Internet läuft es weiter.',
      close: 'OK',
    },
    fr: {
      saveFailed: 'Ta progression n’a pas pu être enregistrée : le téléphone n’a plus d’espace libre. Libère de l’espace et continue à jouer, le jeu réessaiera.',
      installFailed: 'Le jeu n’a pas pu être gardé pour jouer hors ligne : le téléphone n’a plus d’espace libre. Libère de l’espace et rouvre le jeu.',
      offlineFailed: 'Le jeu n’a pas pu être gardé pour jouer hors ligne. Il fonctionne tant que tu es en ligne.',
      close: 'OK',
    },
    es: {
      saveFailed: 'No se pudo guardar tu progreso: el teléfono no tiene espacio libre. Libera espacio y sigue jugando; el juego lo intentará de nuevo.',
      installFailed: 'No se pudo guardar el juego para jugar sin conexión: el teléfono no tiene espacio libre. Libera espacio y vuelve a abrir el juego.',
      offlineFailed: 'No se pudo guardar el juego para jugar sin conexión. Funciona mientras tengas conexión.',
      close: 'Aceptar',
    },
    pt: {
      saveFailed: 'Não foi possível salvar seu progresso: o celular está sem espaço livre. Libere espaço e continue jogando; o jogo tentará de novo.',
      installFailed: 'Não foi possível guardar o jogo para jogar offline: o celular está sem espaço livre. Libere espaço e abra o jogo de novo.',
      offlineFailed: 'Não foi possível guardar o jogo para jogar offline. Ele funciona enquanto você estiver online.',
      close: 'OK',
    },
    ko: {
      saveFailed: '진행 상황을 저장하지 못했어요. 휴대폰의 저장 공간이 가득 찼어요. 공간을 확보하고 계속 플레이하세요. 게임이 다시 저장을 시도해요.',
      installFailed: '오프라인으로 플레이할 수 있도록 게임을 저장하지 못했어요. 휴대폰의 저장 공간이 가득 찼어요. 공간을 확보한 뒤 게임을 다시 여세요.',
      offlineFailed: '오프라인으로 플레이할 수 있도록 게임을 저장하지 못했어요. 인터넷에 연결되어 있으면 계속 플레이할 수 있어요.',
      close: '확인',
    },
  };
  const query = new URLSearchParams(location.search);
  const fs = () => Module.FS || globalThis.FS;

  // The game's language: the address's, else the one stored in the saved preferences, else the phone's.
  function language() {
    let code = query.get('lang');
    if (!code) {
      try {
        code = JSON.parse(fs().readFile('/data/prefs.json', { encoding: 'utf8' })).Language;
      } catch {
        // not read yet, or a first start
      }
    }
    code = String(code || navigator.language || 'en').slice(0, 2).toLowerCase();
    return words[code] ? code : 'en';
  }

  // ----- notices -----

  const shown = new Map(); // kind → when it was last shown, so a failing save does not nag
  function notice(kind) {
    const now = Date.now();
    if (shown.has(kind) && now - shown.get(kind) < 60000) return;
    shown.set(kind, now);
    const say = words[language()];
    let box = document.getElementById('pellamo-notice');
    if (!box) {
      box = document.createElement('div');
      box.id = 'pellamo-notice';
      box.setAttribute('role', 'alert');
      box.style.cssText =
        'position:fixed;z-index:5;left:50%;transform:translateX(-50%);top:calc(env(safe-area-inset-top, 0px) + 16px);' +
        'width:min(88vw,460px);box-sizing:border-box;padding:16px 18px;border-radius:16px;background:#fff8e1;color:#3b2a00;' +
        'box-shadow:0 6px 18px rgba(0,0,0,.35);font:16px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","Noto Sans CJK KR",sans-serif;' +
        'display:flex;gap:12px;align-items:center;touch-action:manipulation';
      const text = document.createElement('span');
      text.style.flex = '1';
      const button = document.createElement('button');
      button.type = 'button';
      button.style.cssText = 'font:inherit;font-weight:700;border:0;border-radius:18px;padding:8px 16px;background:#2f6fb5;color:#fff';
      button.addEventListener('click', () => box.remove());
      box.append(text, button);
      document.body.appendChild(box);
    }
    box.dataset.kind = kind;
    box.querySelector('span').textContent = say[kind];
    box.querySelector('button').textContent = say.close;
  }

  // pellamo-pre.js reports a copy of the data folder that IndexedDB refused.
  Module.pellamoSaveFailed = () => notice('saveFailed');

  // ----- the screen stays on while a board is open -----

  let scene = '';
  let wakeLock = null;
  async function holdScreen() {
    const wanted = scene === 'Scene Play' && document.visibilityState === 'visible';
    if (!wanted && wakeLock) {
      const lock = wakeLock;
      wakeLock = null;
      await lock.release().catch(() => {});
    } else if (wanted && !wakeLock && navigator.wakeLock) {
      try {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => {
          wakeLock = null;
          window.pellamoApp.screenKeptOn = false;
        });
      } catch {
        // refused (a battery saver, no permission): the phone dims as it likes
      }
    }
    window.pellamoApp.screenKeptOn = wakeLock !== null;
  }
  const earlierSceneHook = Module.pellamoSceneChanged;
  Module.pellamoSceneChanged = (name) => {
    scene = name;
    if (earlierSceneHook) earlierSceneHook(name);
    holdScreen();
  };
  document.addEventListener('visibilitychange', holdScreen); // the browser drops the lock when hidden

  // ----- files fetched after the first menu -----

  let listing = null;
  function files() {
    if (!listing) listing = fetch('pellamo-files.json').then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status))));
    return listing;
  }
  async function fetchInto(paths) {
    await Promise.all(
      paths.map(async (path) => {
        const target = '/assets/' + path.slice('later/'.length);
        const response = await fetch(path);
        if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
        const bytes = new Uint8Array(await response.arrayBuffer());
        fs().mkdirTree(target.slice(0, target.lastIndexOf('/')));
        fs().writeFile(target, bytes);
      }),
    );
  }
  const isKoreanFace = (path) => path.startsWith('later/Fonts/');
  // Before main(): a game that starts in Korean needs its faces for the first menu already.
  // pellamo-pre.js waits for this once the saved data is read back.
  Module.pellamoBeforeMain = async () => {
    if (language() !== 'ko') return;
    try {
      await fetchInto((await files()).later.filter(isKoreanFace));
    } catch (error) {
      console.warn('pellamo: the Korean faces could not be fetched before the menu: ' + error);
    }
  };
  async function fetchLateFiles() {
    try {
      const missing = (await files()).later.filter((path) => {
        try {
          fs().stat('/assets/' + path.slice('later/'.length));
          return false;
        } catch {
          return true;
        }
      });
      await fetchInto(missing);
      Module.ccall('pellamo_late_files_arrived', null, [], []);
      window.pellamoApp.lateFiles = 'arrived';
    } catch (error) {
      window.pellamoApp.lateFiles = 'failed';
      console.warn('pellamo: the music or the Korean faces could not be fetched: ' + error);
    }
  }

  // ----- the service worker -----

  let registration = null;
  let workerStartedNow;
  const workerStarted = new Promise((resolve) => (workerStartedNow = resolve)); // registered, or given up
  let switching = false;
  let fingerDown = false;
  window.addEventListener('pointerdown', () => (fingerDown = true), true);
  window.addEventListener('pointerup', () => (fingerDown = false), true);
  window.addEventListener('pointercancel', () => (fingerDown = false), true);

  function afterFingerLifts() {
    if (!fingerDown) return Promise.resolve();
    return new Promise((lifted) => {
      const up = () => {
        window.removeEventListener('pointerup', up, true);
        window.removeEventListener('pointercancel', up, true);
        lifted();
      };
      window.addEventListener('pointerup', up, true);
      window.addEventListener('pointercancel', up, true);
    });
  }

  // A new build is installed and waiting: the game saves, the save reaches IndexedDB, then the
  // new build takes over and the page loads again on it (the board comes back from the save).
  async function switchToWaiting() {
    if (switching || !registration || !registration.waiting || !navigator.serviceWorker.controller) return;
    switching = true;
    await afterFingerLifts();
    try {
      if (Module.calledRun) Module.ccall('pellamo_save_now', null, [], []);
      await window.pellamo.idle();
    } catch (error) {
      console.warn('pellamo: saving before the update failed: ' + error);
      switching = false;
      return; // the old build keeps running; the next check tries again
    }
    sessionStorage.setItem('pellamo-update', JSON.stringify({ savedAt: Date.now(), from: window.pellamoApp.build }));
    window.pellamoApp.updateSavedAt = Date.now();
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    registration.waiting.postMessage({ type: 'pellamo-take-over' });
  }

  function watchInstalling(worker) {
    if (!worker) return;
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') switchToWaiting();
      // Gone without being installed: the worker told why (storage full) or it could not fetch.
      if (worker.state === 'redundant' && !window.pellamoApp.installFailed && !registration.active) notice('offlineFailed');
    });
  }

  // The browser looks for a new worker only now and then; the page asks itself, on start, when
  // the player comes back to it, and every half hour.
  async function checkForUpdate() {
    await workerStarted;
    if (!registration) return null;
    try {
      await registration.update();
    } catch {
      return null; // offline: the installed build plays on
    }
    watchInstalling(registration.installing);
    if (registration.waiting) switchToWaiting();
    return registration;
  }

  async function startWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener('message', (event) => {
      const m = event.data || {};
      if (m.type === 'pellamo-install-failed') {
        window.pellamoApp.installFailed = m;
        notice(m.storageFull ? 'installFailed' : 'offlineFailed');
      }
      if (m.type === 'pellamo-activated') window.pellamoApp.activated = m.build;
    });
    // Pictures shown before the worker took the page over are handed to it to keep.
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!switching) keepShownPictures();
    });
    try {
      registration = await navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' });
    } catch (error) {
      console.warn('pellamo: no offline copy (the service worker did not start): ' + error);
      return;
    }
    registration.addEventListener('updatefound', () => watchInstalling(registration.installing));
    watchInstalling(registration.installing);
    if (registration.waiting) switchToWaiting();
    document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && checkForUpdate());
    setInterval(checkForUpdate, 30 * 60 * 1000);
  }

  // Pictures the page fetched without the worker (before it took the page over, or while it was
  // starting) are handed to it to keep, so each puzzle shown once plays offline.
  const unkept = new Set();
  function keepShownPictures() {
    const worker = navigator.serviceWorker.controller;
    if (!worker || !unkept.size) return;
    worker.postMessage({ type: 'pellamo-keep-pictures', paths: [...unkept] });
    unkept.clear();
  }
  if (typeof PerformanceObserver === 'function') {
    const base = new URL('./', location.href);
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (!entry.name.startsWith(base.href + 'pictures/') || entry.workerStart > 0) continue;
        unkept.add(decodeURIComponent(new URL(entry.name).pathname.slice(base.pathname.length)));
      }
      keepShownPictures();
    }).observe({ type: 'resource', buffered: true });
  }

  // The build this page runs, from the list its own files came with.
  async function readBuild() {
    try {
      window.pellamoApp.build = (await files()).build;
    } catch {
      // no list: a build folder not finished by tools/web_dist.py
    }
  }

  window.pellamoApp = { build: null, persisted: null, installFailed: null, lateFiles: null, screenKeptOn: false, checkForUpdate, notice };

  // After the first menu, so none of this competes with the first download.
  window.pellamo.ready.then(async () => {
    readBuild();
    fetchLateFiles();
    if (navigator.storage && navigator.storage.persist) {
      window.pellamoApp.persisted = await navigator.storage.persist().catch(() => false);
    }
    await startWorker();
    workerStartedNow();
    checkForUpdate();
  });
})();
