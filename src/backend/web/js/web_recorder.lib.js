// The microphone through getUserMedia, captured by an audio worklet (no ScriptProcessorNode):
// the worklet posts each block of mono samples to the main thread, where the recorder takes them
// every frame. A recording starts only once the microphone is allowed: the first Record asks the
// browser (its prompt), and records nothing; refused, or with no microphone, it stays that way.
mergeInto(LibraryManager['library'], {
  $FarmMic: {
    state: 'unknown',  // unknown, prompt, granted, denied, none
    chunks: [],
    capture: null,  // {stream, source, node, sink} while recording
    failed: false,
    worklet: null,  // the promise of the worklet module, once per context
    asking: false,
    ask: function () {
      if (FarmMic.asking) return;
      FarmMic.asking = true;
      navigator.mediaDevices.getUserMedia({ audio: true }).then(function (stream) {
        stream.getTracks().forEach(function (t) { t.stop(); });
        FarmMic.state = 'granted';
      }, function (err) {
        FarmMic.state = err && err.name === 'NotFoundError' ? 'none' : 'denied';
      }).then(function () { FarmMic.asking = false; });
    },
    watching: false,
    watch: function () {
      if (FarmMic.watching) return;  // once per page, however often the book starts
      FarmMic.watching = true;
      var md = navigator.mediaDevices;
      if (!md || !md.getUserMedia) { FarmMic.state = 'none'; return; }
      if (navigator.permissions && navigator.permissions.query) {
        navigator.permissions.query({ name: 'microphone' }).then(function (p) {
          var set = function () { if (FarmMic.state !== 'none') FarmMic.state = p.state; };
          set();
          p.onchange = set;
        }, function () {});
      }
      var count = function () {
        md.enumerateDevices().then(function (list) {
          var any = list.some(function (d) { return d.kind === 'audioinput'; });
          if (!any) FarmMic.state = 'none';
          else if (FarmMic.state === 'none') FarmMic.state = 'unknown';
        }, function () {});
      };
      count();
      if (md.addEventListener) md.addEventListener('devicechange', count);
    },
    code: 'class FarmRecorder extends AudioWorkletProcessor {' +
      ' process(inputs) { const ch = inputs[0] && inputs[0][0]; if (ch) this.port.postMessage({ t: currentTime, s: ch.slice(0) }); return true; } }' +
      ' registerProcessor("farm-recorder", FarmRecorder);',
    close: function () {
      var c = FarmMic.capture;
      FarmMic.capture = null;
      if (!c) return;
      if (c.node) { c.node.port.onmessage = null; c.node.disconnect(); }
      if (c.source) c.source.disconnect();
      if (c.stream) c.stream.getTracks().forEach(function (t) { t.stop(); });
    },
  },

  farm_mic_watch__deps: ['$FarmMic'],
  farm_mic_watch: function () { FarmMic.watch(); },

  // 1 when a recording may start; 2 when the browser is being asked now; 0 with no microphone;
  // -1 when its use is refused.
  farm_mic_usable__deps: ['$FarmMic'],
  farm_mic_usable: function () {
    var ctx = Module['audioContext'];
    if (FarmMic.state === 'none' || !ctx || !ctx.audioWorklet) return 0;
    if (FarmMic.state === 'denied') return -1;
    if (FarmMic.state === 'granted') return 1;
    FarmMic.ask();
    return 2;
  },

  farm_mic_rate: function () { return Module['audioContext'].sampleRate; },

  farm_mic_start__deps: ['$FarmMic'],
  farm_mic_start: function () {
    var ctx = Module['audioContext'];
    FarmMic.close();
    FarmMic.chunks = [];
    FarmMic.failed = false;
    // startAt and firstAt: the context's time at the start and at the first block captured.
    var c = { stream: null, source: null, node: null, sink: null, startAt: ctx.currentTime, firstAt: -1 };
    FarmMic.capture = c;
    if (!FarmMic.worklet) {
      var url = URL.createObjectURL(new Blob([FarmMic.code], { type: 'application/javascript' }));
      FarmMic.worklet = ctx.audioWorklet.addModule(url);
    }
    Promise.all([navigator.mediaDevices.getUserMedia({ audio: true }), FarmMic.worklet]).then(function (got) {
      var stream = got[0];
      if (FarmMic.capture !== c) { stream.getTracks().forEach(function (t) { t.stop(); }); return; }
      FarmMic.state = 'granted';
      c.stream = stream;
      c.source = ctx.createMediaStreamSource(stream);
      c.node = new AudioWorkletNode(ctx, 'farm-recorder', { numberOfInputs: 1, numberOfOutputs: 1, channelCount: 1, channelCountMode: 'explicit' });
      c.node.port.onmessage = function (e) {
        if (FarmMic.capture !== c) return;
        if (c.firstAt < 0) c.firstAt = e.data.t;
        FarmMic.chunks.push(e.data.s);
      };
      // Silent into the output, so the graph pulls the worklet.
      c.sink = ctx.createGain();
      c.sink.gain.value = 0;
      c.source.connect(c.node);
      c.node.connect(c.sink);
      c.sink.connect(ctx.destination);
    }, function (err) {
      if (FarmMic.capture !== c) return;
      FarmMic.failed = true;
      if (err && err.name === 'NotAllowedError') FarmMic.state = 'denied';
      if (err && err.name === 'NotFoundError') FarmMic.state = 'none';
      console.log('recorder: no microphone (' + (err && err.name) + '); nothing recorded');
      FarmMic.close();
    });
  },

  // Moves up to `max` captured samples, as 16-bit, to `ptr`; returns how many.
  farm_mic_take__deps: ['$FarmMic'],
  farm_mic_take: function (ptr, max) {
    var n = 0, chunks = FarmMic.chunks;
    while (chunks.length && n < max) {
      var c = chunks[0], k = Math.min(c.length, max - n);
      for (var i = 0; i < k; i++) {
        var v = Math.max(-1, Math.min(1, c[i]));
        HEAP16[(ptr >> 1) + n + i] = v < 0 ? v * 32768 : v * 32767;
      }
      n += k;
      if (k === c.length) chunks.shift(); else chunks[0] = c.subarray(k);
    }
    return n;
  },

  // Milliseconds from the start of the recording to its first captured block, -1 before it.
  farm_mic_start_delay__deps: ['$FarmMic'],
  farm_mic_start_delay: function () {
    var c = FarmMic.capture;
    return c && c.firstAt >= 0 ? 1000 * (c.firstAt - c.startAt) : -1;
  },

  // What the browser says the microphone's track takes to deliver a sound (ms), 0 when it does not.
  farm_mic_latency__deps: ['$FarmMic'],
  farm_mic_latency: function () {
    var c = FarmMic.capture, track = c && c.stream && c.stream.getAudioTracks()[0];
    var s = track && track.getSettings ? track.getSettings().latency : 0;
    return typeof s === 'number' && s > 0 ? 1000 * s : 0;
  },

  farm_mic_failed__deps: ['$FarmMic'],
  farm_mic_failed: function () { return FarmMic.failed ? 1 : 0; },

  farm_mic_stop__deps: ['$FarmMic'],
  farm_mic_stop: function () { FarmMic.close(); },
});
