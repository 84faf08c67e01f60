// A photo leaves the page as a PNG download: the browser saves it to the reader's downloads.
mergeInto(LibraryManager['library'], {
  farm_photo_offer: function (namePtr, ptr, len) {
    try {
      var blob = new Blob([HEAPU8.slice(ptr, ptr + len)], { type: 'image/png' });
      var url = URL.createObjectURL(blob);
      var a = document.createElement('a');
      a.href = url;
      a.download = UTF8ToString(namePtr);
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      Module['farmchorusPhotos'] = (Module['farmchorusPhotos'] || 0) + 1;
      return 1;
    } catch (e) {
      console.log('photo: the download could not be offered (' + e + ')');
      return 0;
    }
  },
});
