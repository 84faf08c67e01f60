// The book's documents folder in IndexedDB (IDBFS). It is loaded before main() runs. Every
// completed write in the book ends in a rename (temporary file, then its name), so a rename in
// the folder starts a sync; a sync is one IndexedDB transaction, so the stored copy changes
// whole or not at all. Syncs never overlap: one asked for during another runs after it.
mergeInto(LibraryManager['library'], {
  $FarmStorage__postset: 'FarmStorage.install();',
  $FarmStorage: {
    dir: '/documents',
    mounted: false,
    running: false,
    again: false,
    syncs: 0,
    waiters: [],
    install: function () {
      addOnPreRun(function () {
        FS.mkdirTree(FarmStorage.dir);
        if (typeof indexedDB === 'undefined') return;
        try {
          FS.mount(IDBFS, {}, FarmStorage.dir);
        } catch (e) {
          return;
        }
        addRunDependency('farm-storage');
        FS.syncfs(true, function (err) {
          if (err) console.log('storage: the saved files could not be read (' + err + ')');
          else FarmStorage.mounted = true;
          FarmStorage.watch();
          removeRunDependency('farm-storage');
        });
      });
    },
    inFolder: function (path) {
      return typeof path === 'string' && (path === FarmStorage.dir || path.indexOf(FarmStorage.dir + '/') === 0);
    },
    watch: function () {
      if (!FarmStorage.mounted) return;
      ['rename', 'unlink'].forEach(function (op) {
        var plain = FS[op];
        FS[op] = function (a, b) {
          var r = plain.apply(FS, arguments);
          if (FarmStorage.inFolder(a) || FarmStorage.inFolder(b)) FarmStorage.sync();
          return r;
        };
      });
      var flush = function () { if (document.visibilityState === 'hidden') FarmStorage.sync(); };
      document.addEventListener('visibilitychange', flush);
    },
    sync: function () {
      if (!FarmStorage.mounted) return;
      if (FarmStorage.running) { FarmStorage.again = true; return; }
      FarmStorage.running = true;
      FS.syncfs(false, function (err) {
        FarmStorage.running = false;
        if (err) console.log('storage: the files could not be saved (' + err + ')');
        else FarmStorage.syncs++;
        if (FarmStorage.again) {
          FarmStorage.again = false;
          FarmStorage.sync();
          return;
        }
        var w = FarmStorage.waiters;
        FarmStorage.waiters = [];
        w.forEach(function (f) { f(); });
      });
    },
  },

  farm_storage_dir__deps: ['$FarmStorage', '$IDBFS'],
  farm_storage_dir: function () {
    // For the page and the tests: resolves once every write so far is in IndexedDB.
    Module['farmchorusStorage'] = {
      get syncs() { return FarmStorage.syncs; },
      settled: function () {
        return new Promise(function (resolve) {
          if (!FarmStorage.running) resolve(); else FarmStorage.waiters.push(resolve);
        });
      },
    };
    return FarmStorage.mounted ? 1 : 0;
  },
});
