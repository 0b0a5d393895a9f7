// The game's page: sets up `Module` before the game's script loads, shows the loading screen,
// unlocks audio on the first touch, turns the browser's back button and Escape into the game's
// Back, opens the file chooser for "add a photo", and offers the automation channel as
// `window.pellamo.control(line)`.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loader = document.getElementById('loader');
  const fill = loader.querySelector('.fill');
  const status = loader.querySelector('.status');
  const retry = loader.querySelector('button');

  // The few words shown before the game's own texts are loaded, in the game's seven languages.
  const words = {
    en: { loading: 'Loading…', pieces: 'Sorting the pieces…', failed: 'Something went wrong.', retry: 'Try again', bye: 'See you soon!', again: 'Play again', old: 'This browser is too old for the game.' },
    ru: { loading: 'Загрузка…', pieces: 'Раскладываем кусочки…', failed: 'Что-то пошло не так.', retry: 'Ещё раз', bye: 'До скорой встречи!', again: 'Играть снова', old: 'Этот браузер слишком старый для игры.' },
    de: { loading: 'Wird geladen…', pieces: 'Die Teile werden sortiert…', failed: 'Etwas ist schiefgelaufen.', retry: 'Nochmal versuchen', bye: 'Bis bald!', again: 'Wieder spielen', old: 'Dieser Browser ist zu alt für das Spiel.' },
    fr: { loading: 'Chargement…', pieces: 'On trie les pièces…', failed: 'Un problème est survenu.', retry: 'Réessayer', bye: 'À bientôt !', again: 'Rejouer', old: 'Ce navigateur est trop ancien pour le jeu.' },
    es: { loading: 'Cargando…', pieces: 'Ordenando las piezas…', failed: 'Algo salió mal.', retry: 'Reintentar', bye: '¡Hasta pronto!', again: 'Volver a jugar', old: 'Este navegador es demasiado antiguo para el juego.' },
    pt: { loading: 'Carregando…', pieces: 'Separando as peças…', failed: 'Algo deu errado.', retry: 'Tentar de novo', bye: 'Até logo!', again: 'Jogar de novo', old: 'Este navegador é antigo demais para o jogo.' },
    ko: { loading: '불러오는 중…', pieces: '조각을 정리하는 중…', failed: '문제가 발생했어요.', retry: '다시 시도', bye: '또 만나요!', again: '다시 하기', old: '이 브라우저에서는 게임을 실행할 수 없어요.' },
  };
  const query = new URLSearchParams(location.search);
  const lang = (query.get('lang') || navigator.language || 'en').slice(0, 2).toLowerCase();
  const say = words[lang] || words.en;
  document.documentElement.lang = words[lang] ? lang : 'en';

  // Game flags from the address, e.g. ?seed=3&lang=en&scene=Scene%20Play, as the native command line takes them.
  const args = ['--control-web'];
  for (const flag of ['seed', 'lang', 'scene']) {
    const value = query.get(flag);
    if (value) args.push('--' + flag, ...value.split(' '));
  }

  // Online play: ?online=https://server points the game at a game server (the game checks it).
  if (query.get('online')) args.push('--online', query.get('online'));

  function progress(fraction, text) {
    fill.style.width = Math.round(4 + 96 * Math.min(1, Math.max(0, fraction))) + '%';
    if (text !== undefined) status.textContent = text;
  }

  function fail(text, button, action) {
    loader.classList.remove('gone');
    loader.classList.add('failed');
    status.textContent = text;
    retry.textContent = button;
    retry.onclick = action;
  }

  progress(0, say.loading);
  if (typeof WebAssembly !== 'object') {
    fail(say.old, say.retry, () => location.reload());
    return;
  }

  // Answers of the automation channel come back one per line, in order: a FIFO of resolvers.
  const waiting = [];
  let resolveStarted;
  const started = new Promise((resolve) => (resolveStarted = resolve));
  let exited = false;

  function send(line) {
    return new Promise((resolve, reject) => {
      if (exited) return reject(new Error('the game has ended'));
      waiting.push({ resolve, reject, line });
      Module.ccall('pellamo_control', null, ['string'], [String(line)]);
    });
  }

  function back() {
    if (!Module.calledRun || exited) return;
    Module.ccall('pellamo_back', null, [], []);
  }

  // File-system syncs in flight, so a test (or the page) can wait until the saves reached IndexedDB.
  let syncs = 0;
  const idleWaiters = [];
  function settle() {
    if (syncs === 0) idleWaiters.splice(0).forEach((wake) => wake());
  }
  function watchSyncs() {
    const fs = Module.FS || globalThis.FS;
    if (!fs || !fs.syncfs || fs.syncfs.pellamoWatched) return;
    const original = fs.syncfs.bind(fs);
    fs.syncfs = function (populate, done) {
      if (typeof populate === 'function') [populate, done] = [false, populate];
      ++syncs;
      return original(populate, (error) => {
        --syncs;
        settle();
        if (done) done(error);
      });
    };
    fs.syncfs.pellamoWatched = true;
  }

  window.Module = {
    canvas,
    arguments: args,
    // The game logs on stderr as it does natively; those lines are information, not page errors.
    print: (text) => console.log(text),
    printErr: (text) => console.info(text),
    preRun: [watchSyncs],
    setStatus(text) {
      // Emscripten reports "Downloading data... (done/total)" while the data package loads.
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) progress(0.85 * (Number(m[1]) / Number(m[2])), say.loading);
      else if (text === 'Running...' || text === '') progress(0.92, say.pieces);
    },
    monitorRunDependencies(left) {
      if (left === 0) progress(0.9, say.pieces);
    },
    pellamoAnswer(text) {
      const next = waiting.shift();
      if (!next) return console.warn('pellamo: an answer nobody asked for: ' + text);
      try {
        next.resolve(JSON.parse(text));
      } catch (error) {
        next.reject(new Error('pellamo: "' + next.line + '" answered something that is not JSON: ' + text));
      }
    },
    onRuntimeInitialized() {
      watchSyncs();
      resolveStarted();
    },
    onAbort(what) {
      exited = true;
      waiting.splice(0).forEach((w) => w.reject(new Error('the game stopped: ' + what)));
      fail(say.failed, say.retry, () => location.reload());
    },
    onExit() {
      Module.pellamoQuit();
    },
    // The game ran its quit path (Back twice on the menu): a goodbye, and a way back in.
    pellamoQuit() {
      exited = true;
      waiting.splice(0).forEach((w) => w.reject(new Error('the game has ended')));
      fail(say.bye, say.again, () => location.reload());
    },
  };

  // The first menu frame: one real frame has run since main() started the first scene.
  const ready = started
    .then(() => send('frames 1'))
    .then((answer) => {
      progress(1);
      loader.classList.add('gone');
      window.pellamo.readyAt = performance.now();
      return answer;
    });

  window.pellamo = {
    control: (line) => started.then(() => send(line)),
    back,
    ready,
    readyAt: null,
    // Resolves once every file-system sync that was started (or asked for) has finished.
    idle: () =>
      new Promise((wake) => {
        idleWaiters.push(wake);
        settle();
      }).then(() => (typeof Module.pellamoDataSaved === 'function' ? Module.pellamoDataSaved() : undefined)),
  };

  // Browsers keep audio silent until the player touches the page: resume SDL's context then.
  const unlockEvents = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function unlockAudio() {
    const context = (Module.SDL2 && Module.SDL2.audioContext) || null;
    if (context && context.state !== 'running') context.resume().catch(() => {});
    if (context && context.state === 'running') unlockEvents.forEach((e) => window.removeEventListener(e, unlockAudio, true));
  }
  unlockEvents.forEach((e) => window.addEventListener(e, unlockAudio, { capture: true, passive: true }));

  // The browser's back button is Back: keep one page of our own on the history (pushed on the first
  // touch, since browsers skip entries added without one) and put it back after each use.
  let trapped = false;
  function trapBack() {
    if (trapped) return;
    trapped = true;
    history.pushState({ pellamo: 'game' }, '');
  }
  ['pointerdown', 'keydown', 'touchstart'].forEach((e) => window.addEventListener(e, trapBack, { capture: true, passive: true }));
  window.addEventListener('popstate', () => {
    trapped = false;
    back();
    trapBack();
  });

  // Escape is Back; the game must see it once, so SDL's own key handler does not get it too.
  function escape(event) {
    if (event.key !== 'Escape' && event.key !== 'GoBack' && event.key !== 'BrowserBack') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.type === 'keydown' && !event.repeat) back();
  }
  window.addEventListener('keydown', escape, true);
  window.addEventListener('keyup', escape, true);

  // No page gestures: pinch zoom, double-tap zoom, long-press menus and rubber-band scrolling.
  const stop = (event) => event.preventDefault();
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop, { passive: false });
  document.addEventListener('dblclick', stop, { passive: false });
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);

  // SDL sizes the canvas on the window's resize event; some phones report the new size only after
  // orientationchange has fired, so tell it once more when the rotation has settled.
  function resizeLater() {
    setTimeout(() => window.dispatchEvent(new Event('resize')), 120);
  }
  window.addEventListener('orientationchange', resizeLater);
  if (screen.orientation) screen.orientation.addEventListener('change', resizeLater);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resizeLater);

  // "Add a photo": the game asks for the file chooser while it handles the tap on its tile. SDL
  // queues the touch and the game reads it on the next animation frame, so that call comes just
  // after the browser's event handler; the tap's user activation still lets the chooser open then.
  // Should a browser have let it lapse, the next tap on the canvas opens the chooser instead.
  const photoInput = document.createElement('input');
  photoInput.type = 'file';
  photoInput.accept = 'image/jpeg,image/png';
  photoInput.style.display = 'none';
  document.body.appendChild(photoInput);
  const maxPhotoBytes = 50 * 1024 * 1024; // the game's own limit: larger files are not even read
  const importFolder = '/tmp/import';
  let photoWanted = false;
  let photoReading = false;

  // A file name that is safe as one MEMFS name: no folders, no "..", no control characters, bounded.
  function safePhotoName(name) {
    const dot = String(name).lastIndexOf('.');
    const ending = dot > 0 ? String(name).slice(dot + 1).toLowerCase().replace(/[^a-z0-9]/g, '').slice(0, 5) : '';
    const stem = (dot > 0 ? String(name).slice(0, dot) : String(name))
      .replace(/[\u0000-\u001f\u007f/\\:*?"<>|]/g, '_')
      .replace(/\.+/g, '.')
      .replace(/^[.\s]+|[.\s]+$/g, '')
      .slice(0, 64);
    return (stem || 'photo') + '.' + (ending || 'jpg');
  }

  function openPhotoChooser() {
    photoWanted = false;
    if (photoReading) return;
    photoInput.value = ''; // choosing the same file again still fires "change"
    if (typeof photoInput.showPicker === 'function') {
      try {
        return photoInput.showPicker();
      } catch {
        // an older engine, or the activation ran out: the plain click below
      }
    }
    photoInput.click();
  }

  Module.pellamoPickPhoto = () => {
    if (photoReading) return true;
    if (navigator.userActivation && !navigator.userActivation.isActive) photoWanted = true;
    else openPhotoChooser();
    return true;
  };
  canvas.addEventListener('pointerup', () => photoWanted && openPhotoChooser());

  photoInput.addEventListener('change', async () => {
    const file = photoInput.files && photoInput.files[0];
    if (!file || exited || !Module.calledRun) return;
    if (file.size > maxPhotoBytes) return Module.ccall('pellamo_photo_too_big', null, [], []);
    const fs = Module.FS || globalThis.FS;
    const path = importFolder + '/' + Date.now() + '-' + safePhotoName(file.name);
    photoReading = true;
    try {
      // The game has finished with earlier choices: it refuses a new one while it is still busy.
      try {
        fs.readdir(importFolder).filter((n) => n !== '.' && n !== '..').forEach((n) => fs.unlink(importFolder + '/' + n));
      } catch {
        fs.mkdirTree(importFolder);
      }
      fs.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      console.warn('pellamo: the chosen photo could not be read: ' + error); // the game then says it could not open it
    } finally {
      photoReading = false;
    }
    if (!exited) Module.ccall('pellamo_import_photo', null, ['string'], [path]);
  });

  // Online play: the game's event streams, held here because the browser build cannot stream
  // with its own fetch. Every event goes to the game with its id, so a stream opened again
  // (by the game, on another server copy if it must) resumes after the last one it got.
  const onlineKinds = ['message', 'join', 'leave', 'grab', 'move', 'drop', 'release', 'finish'];
  const onlineStreams = new Map();
  function onlineReport(handle, kind, type, data, id) {
    if (!exited) Module.ccall('pellamo_online_stream', null, ['number', 'string', 'string', 'string', 'string'],
      [handle, kind, type, data, id]);
  }
  Module.pellamoOnlineOpen = (handle, url, lastId, delayMs) => {
    const timer = setTimeout(() => {
      const address = new URL(url);
      if (lastId) address.searchParams.set('lastEventId', lastId);
      const source = new EventSource(address.toString());
      onlineStreams.set(handle, { source });
      source.onopen = () => onlineReport(handle, 'open', '', '', '');
      for (const kind of onlineKinds)
        source.addEventListener(kind, (e) => onlineReport(handle, 'event', kind, e.data, e.lastEventId || ''));
      // The browser would try the same copy again by itself; the game decides where to go.
      source.onerror = () => {
        source.close();
        onlineStreams.delete(handle);
        onlineReport(handle, 'closed', 'the stream was lost', '', '');
      };
    }, Math.max(0, delayMs));
    onlineStreams.set(handle, { timer });
  };
  Module.pellamoOnlineClose = (handle) => {
    const stream = onlineStreams.get(handle);
    if (!stream) return;
    clearTimeout(stream.timer);
    if (stream.source) stream.source.close();
    onlineStreams.delete(handle);
  };

  // Keyboard input goes to the game without a click on the canvas first.
  window.addEventListener('load', () => canvas.focus());
})();
