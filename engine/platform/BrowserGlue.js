// What the browser platform side asks of the page, linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  // SDL's browser audio calls these runtime helpers from its inline JavaScript, which pulls in
  // nothing by itself; the host always asks for the page's size, so they come along with that.
  sprigBrowserPageWidth__deps: ['$autoResumeAudioContext', '$dynCall'],
  sprigBrowserPageWidth: function () { return window.innerWidth | 0; },
  sprigBrowserPageHeight: function () { return window.innerHeight | 0; },

  // The screen's rotation from the device's natural orientation, counter-clockwise.
  sprigBrowserScreenAngle: function () {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  },

  // Web pages open in a new tab with no way back into this page; mail goes to the mail handler.
  sprigBrowserOpen: function (url) {
    var address = UTF8ToString(url);
    if (/^mailto:/i.test(address)) window.location.href = address;
    else window.open(address, '_blank', 'noopener,noreferrer');
  },

  // The settings folder lives in IndexedDB. Reading it in is asynchronous: ready() tells when.
  sprigBrowserStorageMount__deps: ['$FS', '$IDBFS'],
  sprigBrowserStorageMount: function (folder) {
    var path = UTF8ToString(folder);
    Module.sprigStorage = { ready: false, saving: false, again: false };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.warn('settings: no browser storage (' + e + '); they last as long as the page');
      Module.sprigStorage.ready = true;
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) console.warn('settings: the saved copy could not be read (' + error + ')');
      Module.sprigStorage.ready = true;
    });
  },
  sprigBrowserStorageReady: function () {
    return Module.sprigStorage && Module.sprigStorage.ready ? 1 : 0;
  },

  // Saves the folder; one save at a time, and a flush during a save saves again after it.
  sprigBrowserStorageSave__deps: ['$FS'],
  sprigBrowserStorageSave: function () {
    var storage = Module.sprigStorage;
    if (!storage) return;
    if (storage.saving) { storage.again = true; return; }
    storage.saving = true;
    FS.syncfs(false, function (error) {
      storage.saving = false;
      if (error) _sprigBrowserStorageFailed();
      if (storage.again) { storage.again = false; _sprigBrowserStorageSave(); }
    });
  },
});
