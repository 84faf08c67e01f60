// The book's sound on Web Audio: 32 channels, each a buffer source through a fade gain and a
// volume gain into one output gain. Decoding is the browser's, asynchronous; a play that comes
// before its sound is decoded starts when it is, as far into the sound as it would have got.
// Fades and volumes are gain changes on the audio clock; ends come from `onended`.
// The engine's frame time is the audio clock read at the frame's start (farm_audio_clock_ms); a
// play asked for during the frame starts that far into the sound, so the sound keeps to the
// engine's time (and the lyric words timed from it) however long the frame's work took.
mergeInto(LibraryManager['library'], {
  $FarmAudio: {
    ctx: null,
    out: null,
    channels: [],
    sounds: {},
    finished: [],
    frameTime: -1,  // the audio clock (s) at the start of the engine's frame; -1 when unknown
    // How far the audio clock has gone past the frame's time (s): what a play started now missed.
    lateness: function () {
      var late = FarmAudio.frameTime >= 0 ? FarmAudio.ctx.currentTime - FarmAudio.frameTime : 0;
      return late > 0 && late < 0.25 ? late : 0;  // a longer gap is a stalled page, not a frame
    },
    report: function (c) {
      if (c.serial) FarmAudio.finished.push(c.serial);
      c.serial = 0;
    },
    stopSource: function (c) {
      var s = c.source;
      c.source = null;
      c.pending = null;
      if (!s) return;
      s.onended = null;
      try { s.stop(); } catch (e) { /* never started */ }
      s.disconnect();
    },
    start: function (c, buffer, loops, fadeMs, offset) {
      var A = FarmAudio, now = A.ctx.currentTime, dur = buffer.duration;
      var total = loops < 0 ? Infinity : dur * (loops + 1);
      if (!(offset < total) || dur <= 0) return A.report(c);
      var src = A.ctx.createBufferSource();
      src.buffer = buffer;
      src.connect(c.fade);
      var g = c.fade.gain;
      g.cancelScheduledValues(now);
      if (fadeMs > 0 && offset * 1000 < fadeMs) {
        g.setValueAtTime(offset * 1000 / fadeMs, now);
        g.linearRampToValueAtTime(1, now + fadeMs / 1000 - offset);
      } else {
        g.setValueAtTime(1, now);
      }
      if (loops !== 0) src.loop = true;
      src.start(now, offset % dur);
      if (loops > 0) src.stop(now + total - offset);
      src.onended = function () {
        if (c.source !== src) return;
        c.source = null;
        src.disconnect();
        A.report(c);
      };
      c.source = src;
      c.started = now - offset;  // where the sound's start lies on the audio clock
    },
  },

  farm_audio_init__deps: ['$FarmAudio'],
  farm_audio_init: function (channels) {
    var A = FarmAudio;
    if (A.ctx) return 1;
    var Ctx = typeof AudioContext !== 'undefined' ? AudioContext : (typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null);
    if (!Ctx) return 0;
    // The page may have made the context already, to resume it inside the reader's first tap.
    A.ctx = Module['audioContext'] || new Ctx({ latencyHint: 'interactive' });
    A.out = A.ctx.createGain();
    A.out.connect(A.ctx.destination);
    for (var i = 0; i < channels; i++) {
      var fade = A.ctx.createGain(), vol = A.ctx.createGain();
      fade.connect(vol);
      vol.connect(A.out);
      A.channels.push({ fade: fade, vol: vol, source: null, serial: 0, pending: null, started: 0 });
    }
    Module['audioContext'] = A.ctx;
    Module['audioOutput'] = A.out;  // where a page or a test taps the book's sound
    Module['audioChannels'] = A.channels;
    return 1;
  },

  // The device goes: every channel falls silent and the decoded sounds are let go. The context
  // and its nodes stay for the next device (the book starting again).
  farm_audio_reset__deps: ['$FarmAudio'],
  farm_audio_reset: function () {
    var A = FarmAudio;
    A.channels.forEach(function (c) {
      c.serial = 0;
      A.stopSource(c);
    });
    A.sounds = {};
    A.finished = [];
  },

  farm_audio_load__deps: ['$FarmAudio'],
  farm_audio_load: function (id, ptr, len) {
    var A = FarmAudio;
    var bytes = HEAPU8.slice(ptr, ptr + len).buffer;
    var s = { buffer: null, failed: false, bytes: 0, waiting: [] };
    A.sounds[id] = s;
    var done = function () {
      var waiting = s.waiting;
      s.waiting = [];
      waiting.forEach(function (c) {
        var p = c.pending;
        if (!p || p.sound !== s) return;
        c.pending = null;
        if (!s.buffer) return A.report(c);
        A.start(c, s.buffer, p.loops, p.fadeMs, Math.max(0, A.ctx.currentTime - p.at));
      });
    };
    A.ctx.decodeAudioData(bytes, function (buffer) {
      if (A.sounds[id] !== s) return;
      s.buffer = buffer;
      s.bytes = buffer.length * buffer.numberOfChannels * 4;
      done();
    }, function () {
      if (A.sounds[id] !== s) return;
      s.failed = true;
      console.log('audio: the browser cannot decode sound ' + id + '; it plays nothing');
      done();
    });
  },

  farm_audio_unload__deps: ['$FarmAudio'],
  farm_audio_unload: function (id) {
    var A = FarmAudio, s = A.sounds[id];
    if (!s) return;
    A.channels.forEach(function (c) {
      if ((c.source && c.source.buffer === s.buffer && s.buffer) || (c.pending && c.pending.sound === s)) {
        c.serial = 0;
        A.stopSource(c);
      }
    });
    delete A.sounds[id];
  },

  farm_audio_play__deps: ['$FarmAudio'],
  farm_audio_play: function (channel, id, loops, fadeMs, serial) {
    var A = FarmAudio, c = A.channels[channel - 1], s = A.sounds[id];
    A.stopSource(c);
    c.serial = serial;
    if (!s || s.failed) return A.report(c);
    var late = A.lateness();
    if (s.buffer) return A.start(c, s.buffer, loops, fadeMs, late);
    c.pending = { sound: s, loops: loops, fadeMs: fadeMs, at: A.ctx.currentTime - late };
    s.waiting.push(c);
  },

  farm_audio_halt__deps: ['$FarmAudio'],
  farm_audio_halt: function (channel) {
    var c = FarmAudio.channels[channel - 1];
    c.serial = 0;
    FarmAudio.stopSource(c);
    c.fade.gain.cancelScheduledValues(FarmAudio.ctx.currentTime);
  },

  farm_audio_volume__deps: ['$FarmAudio'],
  farm_audio_volume: function (channel, volume) {
    var A = FarmAudio;
    A.channels[channel - 1].vol.gain.setValueAtTime(volume, A.ctx.currentTime);
  },

  farm_audio_take_finished__deps: ['$FarmAudio'],
  farm_audio_take_finished: function (ptr, max) {
    var f = FarmAudio.finished, n = Math.min(f.length, max);
    for (var i = 0; i < n; i++) HEAPF64[(ptr >> 3) + i] = f[i];
    f.splice(0, n);
    return n;
  },

  farm_audio_held_bytes__deps: ['$FarmAudio'],
  farm_audio_held_bytes: function () {
    var n = 0, sounds = FarmAudio.sounds;
    for (var id in sounds) n += sounds[id].bytes;
    return n;
  },

  // From a sound's mixing to its being heard (ms): the context's output and base latencies.
  farm_audio_output_latency__deps: ['$FarmAudio'],
  farm_audio_output_latency: function () {
    var ctx = FarmAudio.ctx;
    return ctx ? 1000 * ((ctx.outputLatency || 0) + (ctx.baseLatency || 0)) : 0;
  },

  farm_audio_clock_ms__deps: ['$FarmAudio'],
  farm_audio_clock_ms: function () {
    var ctx = FarmAudio.ctx;
    var running = ctx && ctx.state === 'running';
    FarmAudio.frameTime = running ? ctx.currentTime : -1;
    return running ? ctx.currentTime * 1000 : -1;
  },
});
