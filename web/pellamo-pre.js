// Runs before the game's main(): the data folder /data lives in IndexedDB (IDBFS) and is read
// back in full before the first scene loads, so a save made in an earlier visit is there.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pellamo-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('pellamo: reading the saved data failed: ' + err);
    // The page may need the saved data first (a game that starts in Korean fetches its faces).
    var before = Module.pellamoBeforeMain ? Promise.resolve(Module.pellamoBeforeMain()) : Promise.resolve();
    before.catch(function () {}).then(function () { removeRunDependency('pellamo-data'); });
  });
});

// After each atomic write the game asks for the data folder to be copied to IndexedDB. One copy
// runs at a time; requests during it merge into one more copy afterwards, so none is lost.
// Module.pellamoDataSaved() answers a promise that resolves once no copy is running or waiting
// (the page's tests wait for it before a reload).
(function () {
  var running = false;
  var again = false;
  var waiters = [];
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      if (err) {
        console.error('pellamo: saving the data folder failed: ' + err);
        if (Module.pellamoSaveFailed) Module.pellamoSaveFailed(err); // the page tells the player
      }
      running = false;
      if (again) {
        again = false;
        run();
        return;
      }
      waiters.splice(0).forEach(function (resolve) { resolve(); });
    });
  }
  Module.pellamoSyncData = function () {
    if (running) again = true;
    else run();
  };
  Module.pellamoDataSaved = function () {
    return running ? new Promise(function (resolve) { waiters.push(resolve); }) : Promise.resolve();
  };
})();
