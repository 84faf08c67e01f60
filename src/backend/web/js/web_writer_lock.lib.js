// One writer at a time across the book's tabs (web_writer_lock.cpp): a Web Lock named after the
// file. A tab learns that another holds one from the holder's message on a BroadcastChannel and,
// when it opens, from navigator.locks.query(); it then queues a request of its own for that lock,
// granted once the holder lets go or its tab closes, however it closes. So take() can say Busy at
// once; without the Web Locks API every take is granted (one tab is all such a browser shares).
mergeInto(LibraryManager['library'], {
  $FarmWriterLock__postset: 'FarmWriterLock.install();',
  $FarmWriterLock: {
    prefix: 'farmchorus-writer:',
    next: 1,
    handles: {},  // handle -> {name, granted, release}
    others: {},   // lock name -> true while another tab holds it
    channel: null,
    install: function () {
      if (typeof navigator === 'undefined' || !navigator.locks) return;
      if (typeof BroadcastChannel !== 'undefined') {
        FarmWriterLock.channel = new BroadcastChannel('farmchorus-writer-locks');
        FarmWriterLock.channel.onmessage = function (e) {
          if (e.data && typeof e.data.held === 'string') FarmWriterLock.watch(e.data.held);
        };
      }
      navigator.locks.query().then(function (state) {
        (state.held || []).forEach(function (l) {
          if (l.name.indexOf(FarmWriterLock.prefix) === 0) FarmWriterLock.watch(l.name);
        });
      }, function () {});
    },
    // Another tab holds `name`: busy for this one until a request of its own is granted.
    watch: function (name) {
      if (FarmWriterLock.others[name]) return;
      FarmWriterLock.others[name] = true;
      navigator.locks.request(name, { mode: 'shared' }, function () { delete FarmWriterLock.others[name]; });
    },
    mine: function (name) {
      return Object.keys(FarmWriterLock.handles).some(function (h) { return FarmWriterLock.handles[h].name === name; });
    },
  },

  // A handle (> 0), or 0 while another tab holds the lock of `file`.
  farm_writer_lock_take__deps: ['$FarmWriterLock'],
  farm_writer_lock_take: function (file) {
    var name = FarmWriterLock.prefix + UTF8ToString(file);
    if (FarmWriterLock.others[name]) return 0;
    var handle = FarmWriterLock.next++;
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    var h = { name: name, granted: !locks, release: null };
    FarmWriterLock.handles[handle] = h;
    if (!locks) return handle;
    locks.request(name, { ifAvailable: true }, function (lock) {
      if (!lock) {
        // Another tab took it first: this one's take is not kept.
        FarmWriterLock.watch(name);
        return;
      }
      if (FarmWriterLock.handles[handle] !== h) return;  // let go before it was granted
      h.granted = true;
      if (FarmWriterLock.channel) FarmWriterLock.channel.postMessage({ held: name });
      return new Promise(function (resolve) { h.release = resolve; });
    });
    return handle;
  },

  farm_writer_lock_release__deps: ['$FarmWriterLock'],
  farm_writer_lock_release: function (handle) {
    var h = FarmWriterLock.handles[handle];
    delete FarmWriterLock.handles[handle];
    if (h && h.release) h.release();
  },

  // Whether a writer, in this tab or another, holds the lock of `file`.
  farm_writer_lock_held__deps: ['$FarmWriterLock'],
  farm_writer_lock_held: function (file) {
    var name = FarmWriterLock.prefix + UTF8ToString(file);
    return FarmWriterLock.others[name] || FarmWriterLock.mine(name) ? 1 : 0;
  },

  // 1 when this tab holds the lock of `file` (granted, or with no Web Locks API); 0 when it
  // went to another tab, or is not yet granted.
  farm_writer_lock_granted__deps: ['$FarmWriterLock'],
  farm_writer_lock_granted: function (file) {
    var name = FarmWriterLock.prefix + UTF8ToString(file);
    return Object.keys(FarmWriterLock.handles).some(function (k) {
      var h = FarmWriterLock.handles[k];
      return h.name === name && h.granted;
    }) ? 1 : 0;
  },
});
