// Pictures decoded by the browser off the main thread (see browser_pictures.h). A worker decodes
// the picture's bytes (PNG, or lossless WebP as the build serves them) with ImageDecoder, else
// createImageBitmap and a VideoFrame, neither converting colours nor premultiplying alpha, and
// copies the frame's pixels out as they are, swapping B and R where the frame holds them so; the
// main thread only copies the pixels into the program.
mergeInto(LibraryManager['library'], {
  $farmPictures: {
    worker: null,
    // The worker's code: it answers each {id, bytes} with {id, w, h, pixels} or {id} (failed).
    decoder: function () {
      // The file's own kind, from its first bytes: its name may say otherwise.
      const typeOf = (b) => (String.fromCharCode(b[0], b[1], b[2], b[3]) === 'RIFF' &&
        String.fromCharCode(b[8], b[9], b[10], b[11]) === 'WEBP' ? 'image/webp' : 'image/png');
      async function frameOf(bytes) {
        const type = typeOf(bytes);
        if (typeof ImageDecoder !== 'undefined') {
          const decoder = new ImageDecoder({ data: bytes, type, premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
          try { return (await decoder.decode()).image; } finally { decoder.close(); }
        }
        const bitmap = await createImageBitmap(new Blob([bytes], { type }),
          { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        try { return new VideoFrame(bitmap, { timestamp: 0 }); } finally { bitmap.close(); }
      }
      self.onmessage = async (e) => {
        const id = e.data.id;
        let frame = null;
        try {
          frame = await frameOf(e.data.bytes);
          const swap = frame.format === 'BGRA' || frame.format === 'BGRX';
          if (!swap && frame.format !== 'RGBA' && frame.format !== 'RGBX') throw new Error('pixels in ' + frame.format);
          const w = frame.visibleRect.width, h = frame.visibleRect.height;
          const pixels = new Uint8Array(w * h * 4);
          await frame.copyTo(pixels, { layout: [{ offset: 0, stride: w * 4 }] });
          if (swap) {
            for (let i = 0; i < pixels.length; i += 4) {
              const b = pixels[i];
              pixels[i] = pixels[i + 2];
              pixels[i + 2] = b;
            }
          }
          self.postMessage({ id, w, h, pixels }, [pixels.buffer]);
        } catch (err) {
          self.postMessage({ id, error: String(err) });
        } finally {
          if (frame) frame.close();
        }
      };
    },
    start: function () {
      if (farmPictures.worker !== null) return farmPictures.worker;
      farmPictures.worker = false;
      const decodes = typeof ImageDecoder !== 'undefined' || (typeof VideoFrame !== 'undefined' && typeof createImageBitmap !== 'undefined');
      if (!decodes || typeof Worker === 'undefined' || typeof Blob === 'undefined') return false;
      try {
        const url = URL.createObjectURL(new Blob(['(' + farmPictures.decoder.toString() + ')()'], { type: 'text/javascript' }));
        const worker = new Worker(url);
        worker.onmessage = function (e) {
          const d = e.data;
          let ok = 0;
          if (d.pixels) {
            const at = Module['_farm_picture_pixels'](d.id, d.w, d.h);
            if (at) {
              HEAPU8.set(d.pixels, at);
              ok = 1;
            }
          } else {
            console.log('picture: the browser could not decode it (' + d.error + '); it is read by the book');
          }
          Module['_farm_picture_done'](d.id, ok);
        };
        farmPictures.worker = worker;
      } catch (e) {
        console.log('picture: no decoder worker (' + e + ')');
      }
      return farmPictures.worker;
    },
  },
  farm_picture_decode__deps: ['$farmPictures'],
  farm_picture_decode: function (id, file) {
    const worker = farmPictures.start();
    if (!worker) return 0;
    const path = UTF8ToString(file);
    const send = function () {
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return false;  // not in the page's files: read by the book, which tells
      }
      worker.postMessage({ id, bytes }, [bytes.buffer]);
      return true;
    };
    // A picture whose bytes are still on their way is decoded once they are in.
    const arrival = Module['farmchorusFiles'] && Module['farmchorusFiles'].arrival(path);
    if (!arrival) return send() ? 1 : 0;
    arrival.then(function () {
      if (!send()) Module['_farm_picture_done'](id, 0);
    });
    return 1;
  },
});
