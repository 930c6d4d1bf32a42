#include "engine/platform/BrowserStorage.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"

extern "C" {
// From BrowserGlue.js.
void sprigBrowserStorageMount(const char* folder);
int sprigBrowserStorageReady();
void sprigBrowserStorageSave();

// Called by the page when a save did not reach IndexedDB.
EMSCRIPTEN_KEEPALIVE void sprigBrowserStorageFailed() {
    sprig::log("settings: the browser did not save them; its copy stays as the last save left it");
}
}

namespace sprig::browser_storage {

void mount(const std::string& folder) { sprigBrowserStorageMount(folder.c_str()); }

bool isReady() { return sprigBrowserStorageReady() != 0; }

void saveAfterEveryFlush(KeyValueStore& store) { store.setFlushListener([] { sprigBrowserStorageSave(); }); }

}  // namespace sprig::browser_storage
