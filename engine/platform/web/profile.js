// The player's profile in the browser: the SQLite file lives in a folder kept in IndexedDB,
// read back before main starts and written back after every flush the store commits (one copy
// at a time; a flush during a copy is copied right after it).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/profile');
  FS.mount(IDBFS, {}, '/profile');
  ENV.XDG_DATA_HOME = '/profile';
  ENV.GLOAMDECK_ASSETS = '/assets';
  if (Module.gloamdeckLanguage) ENV.LANGUAGE = Module.gloamdeckLanguage.replace('-', '_');
  addRunDependency('gloamdeck-profile');
  FS.syncfs(true, function (err) {
    if (err) console.error('web: the saved profile could not be read from the browser: ' + err);
    removeRunDependency('gloamdeck-profile');
  });
});

// requested: flushes committed; saved: how many of them are in lasting storage.
Module.gloamdeckProfile = { requested: 0, saved: 0, failures: 0 };
(function () {
  var copying = false;
  function copy() {
    var state = Module.gloamdeckProfile;
    var upTo = state.requested;
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) {
        state.failures++;
        console.error('web: saving the profile in the browser failed: ' + err);
        if (Module.gloamdeckSaveFailed) Module.gloamdeckSaveFailed(String(err));
      } else {
        state.saved = upTo;
      }
      if (!err && state.saved < state.requested) copy();
    });
  }
  Module.gloamdeckSaveProfile = function () {
    Module.gloamdeckProfile.requested++;
    if (!copying) copy();
  };
})();
