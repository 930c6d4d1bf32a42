#pragma once
// The settings folder of a browser page. The store writes its file into the page's in-memory
// files; the folder is mounted over IndexedDB so that it outlives the page. Reading the saved copy
// in takes a moment: the game is launched (and the store first read) once isReady(). After every
// flush the folder is saved back. A save that fails is logged, and the saved copy stays as the last
// good save left it, so nothing stored is lost; the next flush saves everything again.
#include <string>

namespace sprig {

class KeyValueStore;

namespace browser_storage {

// Mounts `folder` and starts reading the saved copy into it.
void mount(const std::string& folder);
bool isReady();
void saveAfterEveryFlush(KeyValueStore& store);

}  // namespace browser_storage
}  // namespace sprig
