// The book's documents folder, kept in IndexedDB in the layout of the browser runtime's IDBFS (one
// entry a path, indexed by time), so what earlier builds stored is read. It is read before main()
// runs. Each tab of the book holds the folder in memory and saves only the names it changed: every
// completed write in the book ends in a rename onto its name, so a rename or unlink in the folder
// marks its names, and a save writes those in one transaction (whole or not at all). A name this
// tab removed is deleted from the store only while the stored copy is the one this tab last saw:
// a file another tab wrote is never removed. After a save a tab tells the others on a
// BroadcastChannel; a tab told reads what changed before its next save. A save the browser
// refuses (quota, a closed database, site data cleared) leaves the stored copy as it was and
// keeps the names marked; it says so on the console once, and is tried again: on the next change
// or after a pause that doubles, with the database opened again when it was closed. A
// recording's take is stored under its name before it takes that name in the folder
// (farm_storage_keep_take), so the book hears whether it is kept.
mergeInto(LibraryManager['library'], {
  $FarmStorage__deps: ['$FS', '$MEMFS'],
  $FarmStorage__postset: 'FarmStorage.install();',
  $FarmStorage: {
    dir: '/documents',
    dbName: '/documents',  // IDBFS's database of that mount point
    dbVersion: 21,
    storeName: 'FILE_DATA',
    db: null,
    mounted: false,
    known: {},   // path -> the stored copy's time (ms) as this tab last saw it
    dirty: {},   // path -> mark: changed here since its last save
    marks: 0,
    stale: false,  // another tab stored since this one read
    running: false,
    again: false,
    failing: false,  // the last save was refused (said on the console)
    retryMs: 0,
    retryTimer: null,
    quiet: 0,  // > 0 while this library's own renames and unlinks run
    syncs: 0,
    waiters: [],
    takes: {},  // ticket -> -1 while storing, 0 refused, 1 stored
    nextTake: 1,
    takesStoring: 0,
    channel: null,
    install: function () {
      addOnPreRun(function () {
        FS.mkdirTree(FarmStorage.dir);
        if (typeof indexedDB === 'undefined') return;
        if (typeof BroadcastChannel !== 'undefined') {
          FarmStorage.channel = new BroadcastChannel('farmchorus-documents');
          FarmStorage.channel.onmessage = function () {
            FarmStorage.stale = true;
            FarmStorage.sync();
          };
        }
        addRunDependency('farm-storage');
        FarmStorage.read(function (err) {
          if (err) {
            console.log('storage: the saved files could not be read (' + FarmStorage.reason(err) + ')');
          } else {
            FarmStorage.mounted = true;
            FarmStorage.watch();
          }
          removeRunDependency('farm-storage');
        });
      });
    },
    reason: function (err) {
      return (err && (err.name || String(err))) + (err && err.message ? ': ' + err.message : '');
    },
    inFolder: function (path) {
      return typeof path === 'string' && path.indexOf(FarmStorage.dir + '/') === 0;
    },
    // The database, opened when it is not: at the start, after site data was cleared (the browser
    // closes the connection) or after another connection asked this one to make way.
    open: function (done) {
      if (FarmStorage.db) return done(null, FarmStorage.db);
      var req;
      try {
        req = indexedDB.open(FarmStorage.dbName, FarmStorage.dbVersion);
      } catch (e) {
        return done(e);
      }
      req.onupgradeneeded = function (e) {
        var db = req.result;
        var files = db.objectStoreNames.contains(FarmStorage.storeName) ? req.transaction.objectStore(FarmStorage.storeName)
          : db.createObjectStore(FarmStorage.storeName);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
        if (e.oldVersion === 0) FarmStorage.known = {};  // a new, empty store
      };
      req.onsuccess = function () {
        var db = req.result;
        var lost = function () { if (FarmStorage.db === db) FarmStorage.db = null; };
        db.onclose = lost;
        db.onversionchange = function () { db.close(); lost(); };
        FarmStorage.db = db;
        done(null, db);
      };
      req.onerror = function (e) {
        e.preventDefault();
        done(req.error);
      };
    },
    // A transaction on the files; a connection that is closing is opened once more.
    transaction: function (mode, done, reopened) {
      FarmStorage.open(function (err, db) {
        if (err) return done(err);
        var tx;
        try {
          tx = db.transaction([FarmStorage.storeName], mode);
        } catch (e) {
          if (FarmStorage.db === db) FarmStorage.db = null;
          if (!reopened && e.name === 'InvalidStateError') return FarmStorage.transaction(mode, done, true);
          return done(e);
        }
        done(null, tx, tx.objectStore(FarmStorage.storeName));
      });
    },
    // Calls done(err) once, when the transaction has ended or failed to start.
    ending: function (tx, done) {
      var ended = false;
      var end = function (err) {
        if (ended) return;
        ended = true;
        done(err);
      };
      tx.oncomplete = function () { end(null); };
      tx.onabort = function () { end(tx.error || new DOMException('the transaction was aborted', 'AbortError')); };
      return function (err) {
        try { tx.abort(); } catch (e) {}
        end(err);
      };
    },
    // A file of the folder as the store keeps it, or null.
    entry: function (path) {
      try {
        var stat = FS.stat(path);
        if (!FS.isFile(stat.mode)) return null;
        return { timestamp: stat.mtime, mode: stat.mode, contents: MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node) };
      } catch (e) {
        return null;
      }
    },
    quietly: function (fn) {
      FarmStorage.quiet++;
      try {
        fn();
      } finally {
        FarmStorage.quiet--;
      }
    },
    // Reads into the folder the stored files whose copy here is older, except those changed here.
    read: function (done) {
      FarmStorage.stale = false;
      FarmStorage.transaction('readonly', function (err, tx, store) {
        if (err) return done(err);
        var times = {}, fetched = {};
        var fail = FarmStorage.ending(tx, function (e) {
          if (e) return done(e);
          FarmStorage.merge(times, fetched);
          done(null);
        });
        try {
          var keys = store.index('timestamp').openKeyCursor();
          keys.onsuccess = function () {
            var c = keys.result;
            if (c) {
              times[c.primaryKey] = c.key.getTime();
              c.continue();
              return;
            }
            Object.keys(times).forEach(function (path) {
              if (!FarmStorage.inFolder(path) || FarmStorage.dirty[path] !== undefined) return;
              if (FarmStorage.known[path] === times[path]) return;
              var got = store.get(path);
              got.onsuccess = function () { fetched[path] = got.result; };
            });
          };
        } catch (e) {
          fail(e);
        }
      });
    },
    merge: function (times, fetched) {
      // A stored name gone from the store is only forgotten: the copy here stays, never stored
      // again unless this tab changes it.
      Object.keys(FarmStorage.known).forEach(function (path) { if (!(path in times)) delete FarmStorage.known[path]; });
      FarmStorage.quietly(function () {
        Object.keys(fetched).forEach(function (path) {
          var e = fetched[path];
          if (!e || FarmStorage.dirty[path] !== undefined) return;
          if (FS.isDir(e.mode)) {
            FS.mkdirTree(path);
          } else {
            // Written beside and renamed over: a stream open on the old copy reads it to its end.
            var beside = path + '.load';
            FS.writeFile(beside, e.contents, { canOwn: true });
            FS.utime(beside, times[path], times[path]);
            FS.rename(beside, path);
          }
          FarmStorage.known[path] = times[path];
        });
      });
    },
    // Stores the names marked here, and deletes those removed here whose stored copy is the one
    // this tab last saw.
    write: function (done) {
      var marks = {};
      Object.keys(FarmStorage.dirty).forEach(function (p) { marks[p] = FarmStorage.dirty[p]; });
      var names = Object.keys(marks);
      if (!names.length) return done(null);
      FarmStorage.transaction('readwrite', function (err, tx, store) {
        if (err) return done(err);
        var stored = {}, removed = [];
        var fail = FarmStorage.ending(tx, function (e) {
          if (e) return done(e);
          names.forEach(function (p) { if (FarmStorage.dirty[p] === marks[p]) delete FarmStorage.dirty[p]; });
          Object.keys(stored).forEach(function (p) { FarmStorage.known[p] = stored[p]; });
          removed.forEach(function (p) { delete FarmStorage.known[p]; });
          FarmStorage.tell(Object.keys(stored).concat(removed));
          done(null);
        });
        try {
          names.forEach(function (path) {
            var e = FarmStorage.entry(path);
            if (e) {
              store.put(e, path);
              stored[path] = e.timestamp.getTime();
              return;
            }
            var seen = FarmStorage.known[path];
            if (seen === undefined) return;
            var same = store.index('timestamp').getAllKeys(IDBKeyRange.only(new Date(seen)));
            same.onsuccess = function () {
              if (same.result.indexOf(path) < 0) return;  // another tab stored it since
              store.delete(path);
              removed.push(path);
            };
          });
        } catch (e) {
          fail(e);
        }
      });
    },
    tell: function (paths) {
      if (FarmStorage.channel && paths.length) FarmStorage.channel.postMessage({ stored: paths });
    },
    watch: function () {
      ['rename', 'unlink'].forEach(function (op) {
        var plain = FS[op];
        FS[op] = function (a, b) {
          var r = plain.apply(FS, arguments);
          if (FarmStorage.quiet) return r;
          var changed = (op === 'rename' ? [a, b] : [a]).filter(FarmStorage.inFolder);
          if (!changed.length) return r;
          changed.forEach(function (p) { FarmStorage.dirty[p] = ++FarmStorage.marks; });
          FarmStorage.sync();
          return r;
        };
      });
      document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') FarmStorage.sync();
      });
    },
    sync: function () {
      if (!FarmStorage.mounted) return;
      if (FarmStorage.running) {
        FarmStorage.again = true;
        return;
      }
      clearTimeout(FarmStorage.retryTimer);
      FarmStorage.retryTimer = null;
      FarmStorage.running = true;
      FarmStorage.again = false;
      var end = function (err) {
        FarmStorage.running = false;
        if (err) FarmStorage.refused(err);
        else FarmStorage.saved();
        if (FarmStorage.again && !err) return FarmStorage.sync();
        FarmStorage.settle();
      };
      if (!FarmStorage.stale) return FarmStorage.write(end);
      FarmStorage.read(function (err) {
        if (err) end(err);
        else FarmStorage.write(end);
      });
    },
    refused: function (err) {
      if (!FarmStorage.failing) {
        console.log('storage: the files could not be saved (' + FarmStorage.reason(err) +
          '); the stored copy stays as it was, and saving is tried again');
      }
      FarmStorage.failing = true;
      FarmStorage.retryMs = Math.min(FarmStorage.retryMs ? 2 * FarmStorage.retryMs : 1000, 60000);
      FarmStorage.retryTimer = setTimeout(FarmStorage.sync, FarmStorage.retryMs);
    },
    saved: function () {
      if (FarmStorage.failing && !Object.keys(FarmStorage.dirty).length) console.log('storage: the files are saved again');
      FarmStorage.failing = false;
      FarmStorage.retryMs = 0;
      FarmStorage.syncs++;
    },
    settle: function () {
      if (FarmStorage.running || FarmStorage.takesStoring) return;
      var w = FarmStorage.waiters;
      FarmStorage.waiters = [];
      w.forEach(function (f) { f(); });
    },
    // Stores the finished take at `from` as `to`, then renames it there in the folder; refused,
    // it is removed and the stored take and the one here stay as they were. A connection that
    // closed under the take is opened once more.
    storeTake: function (from, to, answer, again) {
      var e = FarmStorage.entry(from);
      var end = function (err) {
        if (err && !again && err.name !== 'QuotaExceededError') {
          if (FarmStorage.db) FarmStorage.db.close();
          FarmStorage.db = null;
          return FarmStorage.storeTake(from, to, answer, true);
        }
        FarmStorage.quietly(function () {
          try {
            if (err) FS.unlink(from);
            else FS.rename(from, to);
          } catch (x) {
            err = err || x;
          }
        });
        if (err) {
          console.log('storage: the recording could not be stored (' + FarmStorage.reason(err) +
            '); the one stored before stays');
        } else {
          FarmStorage.known[to] = e.timestamp.getTime();
          FarmStorage.tell([to]);
        }
        answer(!err);
      };
      if (!e) return end(new Error('the take is missing'));
      FarmStorage.transaction('readwrite', function (err, tx, store) {
        if (err) return end(err);
        var fail = FarmStorage.ending(tx, end);
        try {
          store.put(e, to);
        } catch (x) {
          fail(x);
        }
      });
    },
  },

  farm_storage_dir__deps: ['$FarmStorage'],
  farm_storage_dir: function () {
    // For the page and the tests: resolves once every save and take so far has been answered.
    Module['farmchorusStorage'] = {
      get syncs() { return FarmStorage.syncs; },
      get failing() { return FarmStorage.failing; },
      settled: function () {
        return new Promise(function (resolve) {
          FarmStorage.waiters.push(resolve);
          FarmStorage.settle();
        });
      },
    };
    return FarmStorage.mounted ? 1 : 0;
  },

  // Starts storing a finished take (`partial`) as `file`; a ticket for farm_storage_take_answer.
  farm_storage_keep_take__deps: ['$FarmStorage'],
  farm_storage_keep_take: function (partial, file) {
    var from = UTF8ToString(partial), to = UTF8ToString(file), ticket = FarmStorage.nextTake++;
    FarmStorage.takes[ticket] = -1;
    FarmStorage.takesStoring++;
    var answer = function (kept) {
      FarmStorage.takes[ticket] = kept ? 1 : 0;
      FarmStorage.takesStoring--;
      FarmStorage.settle();
    };
    if (FarmStorage.mounted) {
      FarmStorage.storeTake(from, to, answer);
    } else {
      var kept = true;
      FarmStorage.quietly(function () {
        try { FS.rename(from, to); } catch (e) { kept = false; }
      });
      answer(kept);
    }
    return ticket;
  },

  // -1 while the take is being stored, then 1 when it is kept, 0 when it is not (said once).
  farm_storage_take_answer__deps: ['$FarmStorage'],
  farm_storage_take_answer: function (ticket) {
    var a = FarmStorage.takes[ticket];
    if (a === undefined) return 0;
    if (a >= 0) delete FarmStorage.takes[ticket];
    return a;
  },
});
